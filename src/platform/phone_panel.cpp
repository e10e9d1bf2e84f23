/*
 * Draws the panel that controls the simulated phone, and the small editor for switches with free
 * values. Fill draws the tabs and then calls the method of the chosen one; the handlers it hands
 * out run later, on a press. Changes to the game's pause go through BetweenFrames, and changes to
 * a switch through ChangeSwitch, which either steps to the next choice or opens the editor.
 */
#include "platform/phone_panel.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "platform/phone_switches.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr std::pair<const char*, const char*> kKeys[] = {
    {"Touch the screen", "Mouse"},
    {"Go back", "Escape"},
    {"Walk north, west, south, east", "W  A  S  D"},
    {"Walk ahead and backwards", "Up  Down"},
    {"Run, at ten times the pace", "Shift"},
    {"Turn", "Left  Right"},
    {"Look up and down", "Page Up  Page Down"},
    {"Pause the game", "Minimise the window"},
    {"Open and close this panel", "F1"},
};

// Pausing and resuming must not happen in the middle of a frame's callbacks.
void BetweenFrames(std::function<void()> change) {
  // A paused game is changed at once; a running one has the change posted to the main thread.
  Application::isPaused() ? change() : PostToMainThread(std::move(change));
}

std::string LocalTimeText(Ticks utc) {
  const DateTime time = WallClock::ToLocal({utc});
  return fmt::format("{}-{:02}-{:02} {:02}:{:02}", time.year(), time.month(), time.day(), time.hour(), time.minute());
}

// Has the value of a switch typed in.
class SwitchEditor : public Sheet {
 public:
  // The meaning and value are copied, so the editor does not depend on the switch staying where it
  // is in memory. The switch's name becomes the title, which Apply uses to find the switch again.
  explicit SwitchEditor(const PhoneSwitch& edited)
      : Sheet("SwitchEditor", edited.name), meaning_(edited.meaning), value_(edited.get()) {}

  void Fill(SheetForm& form) override {
    form.Label(meaning_);
    form.TextField(value_, false, [this] { Apply(); });
    form.Note(complaint_);
    form.Buttons({{"Set", [this] { Apply(); }}, {"Cancel", [this] { Close(); }}});
  }

 private:
  // Closes the editor when the value is taken. Otherwise it stays open with the typed text and a
  // complaint, such as "Not set: the phone switch games.reads_time_out must be a whole number from
  // 0 to 1000."
  void Apply() {
    try {
      PhoneSwitches::instance().Set(title, value_);
      Close();
    } catch (const std::runtime_error& error) {
      complaint_ = fmt::format("Not set: {}.", error.what());
    }
  }

  std::string meaning_;
  std::string value_;
  std::string complaint_;
};

// Without choices the value has to be typed. Otherwise the one after the current is set, and the
// last wraps to the first: for "none", A, B, C, the C at index 3 leads to 4 % 4 = 0, "none".
void ChangeSwitch(const PhoneSwitch& changed) {
  if (changed.choices.empty()) {
    Sheets::Open<SwitchEditor>(changed);
    return;
  }
  const auto current = std::ranges::find(changed.choices, changed.get()) - changed.choices.begin();
  changed.set(changed.choices[(current + 1) % changed.choices.size()]);
}

}  // namespace

PhonePanel::PhonePanel() : Sheet("PhonePanel", "Simulated phone") { large = true; }

void PhonePanel::Fill(SheetForm& form) {
  static constexpr std::pair<const char*, void (PhonePanel::*)(SheetForm&)> kTabs[] = {
      {"Keys", &PhonePanel::FillKeys},
      {"Notifications", &PhonePanel::FillNotifications},
      {"Switches", &PhonePanel::FillSwitches},
  };
  std::vector<SheetButton> tabs;
  for (int i = 0; i < std::ssize(kTabs); ++i) {
    // The index is captured by value because the press comes after the loop has ended. The page
    // goes back to 0, as the old one belongs to another tab's list.
    tabs.push_back({kTabs[i].first, [this, i] {
                      tab_ = i;
                      page = 0;
                    }});
  }
  form.Tabs(std::move(tabs), tab_);
  (this->*kTabs[tab_].second)(form);

  const bool inBackground = Application::isPaused();
  form.Buttons({{"Back to the game", [this] { OnBack(); }},
                {inBackground ? "The game is in the background" : "Put the game in the background",
                 [] { BetweenFrames([] { Engine::SetPaused(true); }); }, !inBackground}});
}

void PhonePanel::OnBack() {
  // The panel is closed first, and then the game resumes. This also runs for the "Back to the
  // game" button.
  Close();
  BetweenFrames([] { Engine::SetPaused(false); });
}

void PhonePanel::FillKeys(SheetForm& form) {
  for (const auto& [effect, keys] : kKeys) form.Entry("Key", effect, "", keys);
}

void PhonePanel::FillNotifications(SheetForm& form) {
  NotificationTray& tray = SimulatedPhone::instance().notifications;
  if (tray.showing().empty()) form.Label("The tray is empty.");
  for (const PhoneNotification& shown : tray.showing()) {
    // The handler takes a copy of the id, since the notification may have moved or gone from the
    // tray by the time "Open" is pressed.
    form.Entry(fmt::format("Notification{}", shown.id), shown.message,
               fmt::format("{}, {}", shown.title, LocalTimeText(shown.due)), "Open", [this, id = shown.id] {
                 Close();
                 BetweenFrames([id] { SimulatedPhone::instance().OpenNotification(id); });
               });
  }
  if (tray.pending().empty()) form.Note("The game schedules its reminders when it goes to the background.");
  for (const PhoneNotification& pending : tray.pending()) {
    form.Entry(fmt::format("Pending{}", pending.id), pending.message, "Due " + LocalTimeText(pending.due), "Scheduled");
  }
}

void PhonePanel::FillSwitches(SheetForm& form) {
  for (const PhoneSwitch& listed : PhoneSwitches::instance().all()) {
    // A switch without a getter has no value to show, so it is left out of the list.
    if (!listed.get) continue;
    // Looks the switch up by name at the press, so no reference to the listed one has to last that
    // long.
    const auto change = [name = listed.name] { ChangeSwitch(PhoneSwitches::instance().Named(name)); };
    if (listed.isFlag()) {
      // The new state is ignored: with two choices, stepping to the next is the same as flipping.
      form.Switch(listed.name, listed.meaning, listed.name, listed.get() == "on", [change](bool) { change(); });
    } else {
      const std::string value = listed.get();
      form.Entry(listed.name, listed.meaning, listed.name, value.empty() ? "(none)" : value, change);
    }
  }
}

}  // namespace fk
