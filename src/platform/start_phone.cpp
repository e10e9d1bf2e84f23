#include "platform/start_phone.h"
#include "platform/advert_service.h"
#include "platform/billing_service.h"
#include "platform/games_service.h"
#include "platform/social_network.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/desktop.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "platform/phone_panel.h"
#include "platform/phone_switches.h"
#include "platform/settings.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr double kRunningFactor = 10;
// Degrees a second. A turn starts slowly, so that a short press can stop on what is in view, and speeds up for a
// key that is held on, to look round.
constexpr float kSlowTurnSpeed = 20;
constexpr float kFastTurnSpeed = 90;
// Seconds of holding: slow up to the first, fast from the second.
constexpr float kSlowTurnFor = 0.5f;
constexpr float kFastTurnFrom = 1.5f;
constexpr float kTiltSpeed = 45;

// How far a turn goes in a frame, for a key held for so long up to its end.
float TurnDegrees(float heldBefore, float seconds) {
  const auto speedAt = [](float held) {
    const float rising = std::clamp((held - kSlowTurnFor) / (kFastTurnFrom - kSlowTurnFor), 0.0f, 1.0f);
    return kSlowTurnSpeed + (kFastTurnSpeed - kSlowTurnSpeed) * rising * rising * (3 - 2 * rising);
  };
  // The middle of the frame stands for all of it.
  return speedAt(heldBefore + seconds / 2) * seconds;
}

// Moves the phone by the keyboard, and opens its panel.
class PhoneKeys : public Component {
 public:
  void OnCreate() override {
    object().KeepAcrossScenes();
    Engine::whilePaused().Add(this, &PhoneKeys::TogglePanel);
  }

  void OnFrame() override {
    TogglePanel();
    if (!Input::isCaptured()) Move(Input::Game(), Time::unscaledDelta());
  }

  void OnPause(bool paused) override {
    // A game in the background may be ended without another word.
    if (paused) SimulatedPhone::instance().Save();
  }

 private:
  void TogglePanel() {
    if (!Input::System().Pressed(Key::F1)) return;
    if (!Sheets::top()) {
      Sheets::Open<PhonePanel>();
    } else if (auto* panel = dynamic_cast<PhonePanel*>(Sheets::top())) {
      panel->OnBack();
    }
  }

  void Move(const InputState& input, float seconds) {
    const auto axis = [&](Key less, Key more) { return static_cast<float>(input.Held(more) - input.Held(less)); };
    SimulatedPhone& phone = SimulatedPhone::instance();
    const float turn = axis(Key::Left, Key::Right);
    if (turn != turning_) turnHeld_ = 0;
    turning_ = turn;
    if (turn) {
      phone.Turn(turn * TurnDegrees(turnHeld_, seconds));
      turnHeld_ += seconds;
    }
    if (const float tilt = axis(Key::PageUp, Key::PageDown))
      phone.SetPitch(phone.pitch() + tilt * kTiltSpeed * seconds);

    // East and north. Keys that cancel each other leave a rest of rounding errors.
    const float heading = glm::radians(phone.heading());
    const Vec2 way = Vec2(axis(Key::A, Key::D), axis(Key::S, Key::W)) +
                     axis(Key::Down, Key::Up) * Vec2(std::sin(heading), std::cos(heading));
    if (glm::length(way) < 0.01f) return;
    const double speed = SimulatedPhone::kWalkingSpeed * (input.Held(Key::Shift) ? kRunningFactor : 1);
    phone.Walk(speed * seconds, glm::degrees(std::atan2(way.x, way.y)));
  }

  // The way that the arrow keys turn, and how long they have turned it so.
  float turning_ = 0;
  float turnHeld_ = 0;
};

void AdoptDesktopLanguage(PhoneSwitches& switches) {
  const std::string language = ToUpper(Desktop::language());
  if (language.empty()) return;
  switches.Set("language", std::ranges::count(switches.Named("language").choices, language) ? language : "other");
}

}  // namespace

void StartPhone(PhoneUser user) {
  SimulatedPhone& phone = SimulatedPhone::instance();
  PhoneSwitches& switches = PhoneSwitches::instance();
  BillingService::instance();
  AdvertService::instance();
  GamesService::instance();
  SocialNetwork::instance();
  phone.onDesktop = user == PhoneUser::Person;
  if (phone.onDesktop) AdoptDesktopLanguage(switches);
  for (const auto& [name, value] : Singleton<Settings>().phoneSwitches) switches.Set(name, value);

  NewObject("PhoneKeys").Add<PhoneKeys>();
  if (phone.onDesktop && phone.TakeFirstUse())
    Sheets::ShowNotice("F1 shows the keys and switches of the simulated phone");
}

}  // namespace fk
