/*
 * Registers the simulated phone's state, and the network, as named switches with a line on what
 * each means. The constructor takes the one phone instance and hands it to the helpers, which
 * group the switches by subject. The functions registered here keep references to that phone and
 * act on it when a switch is used, so it must outlive the switches.
 */
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/http.h"
#include "engine/text.h"
#include "platform/phone_switches.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

void AddPose(PhoneSwitches& switches, SimulatedPhone& phone) {
  // Six decimals are steps of about 0.11 m in latitude, so a position read here and set again
  // loses what is finer.
  switches.Add({"position",
                "Latitude and longitude",
                {},
                [&] { return fmt::format("{:.6f},{:.6f}", phone.position().latitude, phone.position().longitude); },
                [&](const std::string& text) {
                  // Parsed before the jump, so a text that is no position leaves the phone where
                  // it was.
                  const std::optional<GeoPoint> position = GeoPoint::Parse(text);
                  if (!position) throw std::invalid_argument("a latitude, a comma and a longitude");
                  phone.JumpTo(*position);
                }});
  // A heading of 359.6 is shown as 360, which is why the range admits 360 beside 0.
  switches.AddNumber(
      "heading", "Heading, in degrees from north", [&] { return RoundToInt(phone.heading()); },
      [&](int degrees) { phone.SetHeading(degrees); }, 0, 360);
  // Positive values look down. The range stops one degree short of straight down and straight up.
  switches.AddNumber(
      "pitch", "Downward tilt, in degrees", [&] { return RoundToInt(phone.pitch()); },
      [&](int degrees) { phone.SetPitch(degrees); }, -89, 89);
}

void AddPermissions(PhoneSwitches& switches, SimulatedPhone& phone) {
  constexpr std::pair<const char*, PhonePermission> kPermissions[] = {{"location", PhonePermission::Location},
                                                                      {"camera", PhonePermission::Camera},
                                                                      {"storage", PhonePermission::Storage}};
  for (const auto& [name, which] : kPermissions) {
    // The index of a label is converted directly to and from PermissionState, so the three labels
    // must stay in the order of that enum's values. `which` is captured by value because the
    // loop's variables are gone by the time the functions run.
    switches.AddChoice(
        fmt::format("permission.{}", name), fmt::format("The game's {} permission", name),
        {"granted", "denied", "blocked"}, [&phone, which] { return static_cast<int>(phone.permission(which)); },
        [&phone, which](int state) { phone.SetPermission(which, PermissionState{state}); });
  }
}

void AddHardware(PhoneSwitches& switches, SimulatedPhone& phone) {
  switches.AddFlag("steps.available", "Has a step counter", phone.hasStepCounter);
  switches.AddNumber(
      "steps.count", "Steps on the counter", [&] { return phone.stepCounter(); },
      [&](int steps) { phone.SetStepCounter(steps); }, 0, INT32_MAX);
  switches.AddFlag("mock.enabled", "Allows mock locations", phone.mockLocationsOn);
  switches.AddFlag("mock.app", "Has an application that fakes the position", phone.hasMockLocationApp);
  switches.AddFlag("motion.full", "Senses its full orientation", phone.motion.full);
  switches.AddFlag("motion.partial", "Senses its orientation as three angles", phone.motion.partial);
  switches.AddFlag("compass.changed", "The compass has reported", phone.motion.compassChanged);
  switches.AddNumber("compass.accuracy", "Compass accuracy; calibrated from 1", phone.motion.compassAccuracy, -1, 3);
  switches.AddNumber("cameras", "Number of cameras", phone.cameraCount, 0, 2);
}

void OpenNotification(SimulatedPhone& phone, const std::string& which) {
  const std::vector<PhoneNotification>& showing = phone.notifications.showing();
  // With an empty tray "first" is parsed as a number like any other text, yields no id and ends in
  // the exception below, which then reports 0 notifications.
  const std::optional<int> id = which == "first" && !showing.empty() ? showing.front().id : ParseNumber<int>(which);
  if (!id || !phone.OpenNotification(*id)) {
    throw std::invalid_argument(
        fmt::format("\"first\" or the id of a notification in the tray, which has {}", showing.size()));
  }
}

}  // namespace

PhoneSwitches::PhoneSwitches() {
  SimulatedPhone& phone = SimulatedPhone::instance();
  AddFlag("network", "Network", Http::isNetworkOn, Http::SetNetworkOn);
  AddFlag(
      "location", "Location service", [&] { return phone.locationOn(); }, [&](bool on) { phone.SetLocationOn(on); });
  AddPose(*this, phone);
  AddPermissions(*this, phone);
  // As with the permissions, the index is the enum's value: "EN" is 0 and "other" is 7, so a new
  // language must take the same place in both.
  AddChoice(
      "language", "Language of the system", {"EN", "ES", "DE", "RU", "IT", "FR", "LT", "other"},
      [&] { return static_cast<int>(phone.language); },
      [&](int language) { phone.language = SystemLanguage{language}; });
  AddHardware(*this, phone);
  // An action and not a state, so there is no function to read it.
  Add({.name = "notification.open",
       .meaning = "Opens the game from a notification in the tray",
       .set = [&](const std::string& which) { OpenNotification(phone, which); }});
}

}  // namespace fk
