/*
 * Drives the phone's sheets through the engine's input queue. A small list sheet reports its taps
 * in the fixture's vector, and a spy component in the scene tells whether the game saw any of the
 * same input. Targets are looked up by name and tapped at their rectangles, so the tests follow
 * the real layout. The last two tests open the phone's own panel with F1, after StartPhone.
 */
#include "platform/sheets/sheet.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/singleton.h"
#include "platform/simulated_phone.h"
#include "platform/start_phone.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk {
namespace {

using testing::ElementsAre;

class ListSheet : public Sheet {
 public:
  // The vector is held by reference and must outlive the sheet.
  ListSheet(std::vector<std::string>& tapped, int rows) : Sheet("List", "A list"), tapped_(tapped), rows_(rows) {}

  void Fill(SheetForm& form) override {
    for (int i = 0; i < rows_; ++i) {
      form.Entry("Row", std::to_string(i), "", "", [this, i] { tapped_.push_back(std::to_string(i)); });
    }
    // The false disables Off, but its action still records, so a tap that got through would show.
    form.Buttons({{"Done", [this] { Close(); }}, {"Off", [this] { tapped_.push_back("Off"); }, false}});
  }

 private:
  std::vector<std::string>& tapped_;
  int rows_;
};

// Stays set once a frame has shown a press or release; pointer movement alone does not count.
class InputSpy : public Component {
 public:
  bool sawInput = false;

  void OnFrame() override {
    const InputState& input = Input::Game();
    sawInput |= input.mouseWentDown || input.mouseWentUp || input.pressed.any() || input.released.any();
  }
};

class PhoneSheets : public EngineTest {
 public:
  // As the window does while the game is paused.
  void TapWhilePaused(std::string_view target) {
    Input::Push(Input::MouseMove{FindOnSheet(target).value().rect.center()});
    for (const bool down : {true, false}) {
      Input::Push(Input::MouseButton{down});
      Engine::StepPaused();
    }
  }

  std::vector<std::string> tapped;
};

TEST_F(PhoneSheets, TakeAllInputUpToTheReleaseThatClosesThem) {
  const InputSpy& game = NewObject("Game").Add<InputSpy>();
  Time::SetScale(0);
  Sheets::Open<ListSheet>(tapped, 1);
  // Only this upper sheet has a row 1, so finding that row tells which sheet is on top.
  Sheets::Open<ListSheet>(tapped, 2);
  Tap({5, 5});
  TapOnSheet(*this, "1");
  TapKey(Key::Escape);
  EXPECT_FALSE(FindOnSheet("1"));
  TapOnSheet(*this, "Done");
  // One more frame, in which a release leaking from the closing tap would reach the spy.
  Step();
  EXPECT_THAT(tapped, ElementsAre("1"));
  EXPECT_FALSE(Sheets::top());
  EXPECT_FALSE(game.sawInput);
  // The same tap now gets through, which proves that the spy works.
  Tap({5, 5});
  EXPECT_TRUE(game.sawInput);
}

TEST_F(PhoneSheets, IgnoreDisabledButtonsAndPressesThatBeganElsewhere) {
  // Escape goes down before the sheet opens, so its release must not close the sheet.
  Input::Push(Input::KeyChange{Key::Escape, true});
  Step();
  Sheets::Open<ListSheet>(tapped, 2);
  Input::Push(Input::KeyChange{Key::Escape, false});
  TapOnSheet(*this, "Off");
  Press(FindOnSheet("0")->rect.center());
  MoveTo(FindOnSheet("1")->rect.center());
  Release();
  EXPECT_THAT(tapped, ElementsAre());
  EXPECT_EQ(OpenSheetName(), "List");
}

TEST_F(PhoneSheets, ShowEveryRowOfALongListInsideAWindowOfAnyShape) {
  Screen::SetSize(600, 900);
  Sheets::Open<ListSheet>(tapped, 150);
  for (int row = 0; row < 150; ++row) {
    // One tap on Next must bring the row into view, or value() below throws.
    if (!FindOnSheet(std::to_string(row))) TapOnSheet(*this, "Next");
    const Rect rect = FindOnSheet(std::to_string(row)).value().rect;
    EXPECT_TRUE(Rect(0, 0, 600, 900).Contains(rect.min()) && Rect(0, 0, 600, 900).Contains(rect.max()));
  }
  EXPECT_FALSE(FindOnSheet("Next")->touchable);
  TapOnSheet(*this, "149");
  EXPECT_THAT(tapped, ElementsAre("149"));
}

TEST_F(PhoneSheets, AreDrawnOverTheGameWhereTheySayTheyAre) {
  // The clear colour has no green, so green comes from the sheet: bright 3 pixels inside the
  // panel's left edge, nearly none 3 pixels outside.
  NewObject("Camera").Add<Camera>().clearColor = Color{1, 0, 0};
  Screen::SetSize(640, 480);
  Sheets::Open<ListSheet>(tapped, 1);
  Step();
  const Rect panel = FindOnSheet("List")->rect;
  const auto greenAt = [&](float offset) { return CaptureScreen().at(panel.x + offset, panel.center().y).g; };
  EXPECT_GT(greenAt(3), 240);
  EXPECT_LT(greenAt(-3), 20);
  TapKey(Key::Escape);
  EXPECT_EQ(greenAt(3), 0);
}

TEST_F(PhoneSheets, PanelSetsSwitchesAndRefusesBadValues) {
  StartPhone(PhoneUser::Script);
  TapKey(Key::F1);
  for (const char* target : {"Switches", "network", "permission.location", "heading"}) TapOnSheet(*this, target);
  EXPECT_FALSE(Http::isNetworkOn());
  EXPECT_EQ(SimulatedPhone::instance().permission(PhonePermission::Location), PermissionState::Blocked);

  // A refused value leaves the editor open with its text, so deleting the x is enough for 45 to
  // pass.
  TypeOnSheet(*this, "45x");
  TapKey(Key::Enter);
  EXPECT_EQ(OpenSheetName(), "SwitchEditor");
  TapKey(Key::Backspace);
  TapKey(Key::Enter);
  EXPECT_EQ(FindOnSheet("heading")->value, "45");
  TapKey(Key::F1);
  EXPECT_FALSE(Sheets::top() || Input::isCaptured());
}

TEST_F(PhoneSheets, PanelPutsTheGameInTheBackgroundAndOpensItFromANotification) {
  StartPhone(PhoneUser::Script);
  SimulatedPhone& phone = SimulatedPhone::instance();
  phone.notifications.Schedule({.id = 3, .due = WallClock::UtcNow().AddDays(3).ticks, .launchParams = "idle"});
  TapKey(Key::F1);
  TapOnSheet(*this, "Put the game in the background");
  Step();
  ASSERT_TRUE(Application::isPaused());

  TapWhilePaused("Notifications");
  EXPECT_FALSE(FindOnSheet("Notification3"));
  // The notification is due in three days, so four make it appear in the list.
  Singleton<Clock>().Move(4 * kTicksPerDay);
  TapWhilePaused("Notification3");
  EXPECT_FALSE(Application::isPaused() || Input::isCaptured());
  EXPECT_EQ(phone.launchParams, "idle");
  EXPECT_TRUE(phone.notifications.showing().empty());
}

}  // namespace
}  // namespace fk
