/*
 * Lets the game query and request the simulated phone's permissions, and opens the system pages on
 * which the player changes them. A request is answered by a message to the game: at once if the
 * state already decides it, otherwise from the prompt that GrantPermission opens. The two settings
 * pages write to the phone directly and send no message. All three pages end through Leave, which
 * closes the page and then interrupts the game.
 */
#include <string>

#include "engine/main_thread.h"
#include "platform/bridge/java_bridge.h"
#include "platform/sheets/sheet.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr int kStatusError = 3;

struct PermissionTexts {
  const char* name;
  const char* purpose;
};

// In the order of PhonePermission.
constexpr PermissionTexts kTexts[] = {
    {"Storage", "save photos on this phone"},
    {"Location", "know where this phone is"},
    {"Camera", "use the camera"},
};

// To be checked before a number is used as an index or cast to a PhonePermission: 0 to 2 pass, -1
// and 3 do not.
bool IsKnown(int permission) { return permission >= 0 && permission < std::ssize(kTexts); }

void SendAnswer(bool granted) {
  PostMessage("AndroidPermissionGranter", "PermissionRequestCallbackInternal", granted ? "true" : "false");
}

// A page of the system, which takes the game's place until it is left.
class SystemPage : public Sheet {
 public:
  using Sheet::Sheet;

  void OnBack() override { Leave(); }

 protected:
  void Leave() {
    Close();
    SimulatedPhone::InterruptGame();
  }
};

class PermissionPrompt : public SystemPage {
 public:
  explicit PermissionPrompt(PhonePermission which) : SystemPage("PermissionPrompt", "Permission"), which_(which) {}

  void Fill(SheetForm& form) override {
    form.Label(std::string("Allow Fendrake to ") + kTexts[static_cast<int>(which_)].purpose + "?");
    form.Note("This concerns only the simulated phone, not your computer.");
    form.Buttons({{"Allow", [this] { Answer(PermissionState::Granted); }},
                  {"Deny", [this] { Answer(PermissionState::Denied); }},
                  {"Don't ask again", [this] { Answer(PermissionState::Blocked); }}});
  }

  // Going back counts as a refusal. The inherited version would close the page without an answer,
  // and the game would go on waiting for one.
  void OnBack() override { Answer(PermissionState::Denied); }

 private:
  // The state is stored before the answer is sent, so a game that reacts by calling
  // PermissionGranted reads the new state.
  void Answer(PermissionState state) {
    SimulatedPhone::instance().SetPermission(which_, state);
    SendAnswer(state == PermissionState::Granted);
    Leave();
  }

  PhonePermission which_;
};

class AppSettingsPage : public SystemPage {
 public:
  AppSettingsPage() : SystemPage("AppSettings", "Permissions of Fendrake") {}

  void Fill(SheetForm& form) override {
    SimulatedPhone& phone = SimulatedPhone::instance();
    for (int i = 0; IsKnown(i); ++i) {
      const auto which = static_cast<PhonePermission>(i);
      // A blocked permission shows as off, like a denied one. Switching it on and off again leaves
      // it Denied, so GrantPermission can prompt for it once more.
      const auto set = [&phone, which](bool on) {
        phone.SetPermission(which, on ? PermissionState::Granted : PermissionState::Denied);
      };
      form.Switch(kTexts[i].name, kTexts[i].name, std::string("The game may ") + kTexts[i].purpose,
                  phone.permission(which) == PermissionState::Granted, set);
    }
    form.Buttons({{"Done", [this] { Leave(); }}});
  }
};

class LocationSettingsPage : public SystemPage {
 public:
  LocationSettingsPage() : SystemPage("LocationSettings", "Location settings") {}

  void Fill(SheetForm& form) override {
    SimulatedPhone& phone = SimulatedPhone::instance();
    form.Switch("Location", "Use location", "For every application on the simulated phone", phone.locationOn(),
                [&phone](bool on) { phone.SetLocationOn(on); });
    form.Buttons({{"Done", [this] { Leave(); }}});
  }
};

// For a known permission the result is the numeric value of its PermissionState, so reordering
// that enum would change what the game receives.
int PermissionGranted(JavaActivity, int permission) {
  if (!IsKnown(permission)) return kStatusError;
  return static_cast<int>(SimulatedPhone::instance().permission(static_cast<PhonePermission>(permission)));
}

// Only Denied opens the prompt. Granted answers true at once, while Blocked and an unknown number
// answer false without showing anything.
void GrantPermission(JavaActivity, int permission) {
  if (!IsKnown(permission)) return SendAnswer(false);
  const auto which = static_cast<PhonePermission>(permission);
  const PermissionState state = SimulatedPhone::instance().permission(which);
  if (state != PermissionState::Denied) return SendAnswer(state == PermissionState::Granted);
  Sheets::Open<PermissionPrompt>(which);
}

}  // namespace

void DefinePermissionsPlugin(JavaBridge& bridge) {
  bridge.Define("com.qrvplugin.permissions.Permissions")
      .Static("permissionGranted", PermissionGranted)
      .Static("grantPermission", GrantPermission)
      .Static("openAppSettings", [](JavaActivity) { Sheets::Open<AppSettingsPage>(); })
      .Static("openLocationSettings", [](JavaActivity) { Sheets::Open<LocationSettingsPage>(); });
}

}  // namespace fk
