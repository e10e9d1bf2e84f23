/*
 * Opens the phone's message boxes, text entry and store page, answers them by caption or key, and
 * checks what reaches the callbacks and on which thread. It also follows how music is switched on
 * and off as audio focus changes or another player is running. Answers are given on the sheet and
 * followed by a frame.
 */
#include "core/devices/popups.h"

#include <thread>

#include "core/devices/native_proxies.h"
#include "core/devices/utils.h"
#include "engine/singleton.h"
#include "platform/bridge/java_object.h"
#include "platform/simulated_phone.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk::qrvPlugin {
namespace {

using testing::ElementsAre;
using Result = Popups::MessageBoxResult;
using Bridge = Native::Android;

class NativePopups : public EngineTest {
 public:
  // A caption, or "Escape" or "Enter" for the key.
  void Answer(std::string_view how) {
    const std::optional<Key> key = KeyNamed(how);
    key ? TapKey(*key) : TapOnSheet(*this, how);
    Step();
  }
};

TEST_F(NativePopups, ReportOkOnlyForTheFirstButtonAndOnTheMainThread) {
  Popups::buttonCancelText() = "Atšaukti";
  std::vector<Result> results;
  for (const char* how : {"OK", "Atšaukti", "Escape"}) {
    Popups::ShowMessageBox("Sure?", "Title", Popups::MessageBoxButton::OKCancel,
                           [&, main = std::this_thread::get_id()](Result result) {
                             // The thread id was captured when the box was opened, and the answer
                             // must come back on that same thread.
                             EXPECT_EQ(std::this_thread::get_id(), main);
                             results.push_back(result);
                           });
    Answer(how);
  }
  // A box without a callback must still close on its answer, and by default it has no cancel
  // button.
  Popups::ShowMessageBox("Nobody listens");
  EXPECT_FALSE(FindOnSheet("Atšaukti"));
  Answer("OK");
  EXPECT_THAT(results, ElementsAre(Result::OK, Result::Cancel, Result::Cancel));
}

TEST_F(NativePopups, GiveRawIndexesOnThePhonesThread) {
  std::vector<std::optional<int>> indexes;
  const auto record = [&, main = std::this_thread::get_id()](std::optional<int> index) {
    EXPECT_NE(std::this_thread::get_id(), main);
    indexes.push_back(index);
  };
  for (const char* how : {"One", "Two", "Three", "Escape"}) {
    Popups::ShowMessageBox("", "", {"One", "Two", "Three"}, record, 0, Popups::MessageBoxIcon::None);
    Answer(how);
  }
  // With two buttons the second one gives 2, while among three buttons "Two" gave 1. Callers of
  // this overload have to allow for that.
  Popups::ShowMessageBox("", "", {"One", "Two"}, record, 0, Popups::MessageBoxIcon::None);
  Answer("Two");
  // An index that belongs to no button is dropped: the five results below are the four from the
  // loop and the 2 from the box with two buttons.
  Native::MessageBoxOnClickCallback(record).Call("onClick", JavaObject(), 3322);
  EXPECT_THAT(indexes, ElementsAre(0, 1, 2, std::nullopt, 2));
}

TEST_F(NativePopups, TellAnEmptyTextFromACancelledEntry) {
  std::vector<std::optional<std::string>> texts;
  const auto record = [&](const std::optional<std::string>& text) { texts.push_back(text); };
  Popups::ShowKeyboardInput("Name", "", "Boš", record, true);
  // Backspace takes away the whole "š", though it is two bytes in UTF-8. "Bo" and the two typed
  // letters then show as four dots.
  TapKey(Key::Backspace);
  TypeOnSheet(*this, "яė");
  EXPECT_EQ(FindOnSheet("TextField")->text, "••••");
  Answer("Enter");
  // OK on an empty field gives an empty text, while Cancel and Escape give no text at all.
  for (const char* how : {"OK", "Cancel", "Escape"}) {
    Popups::ShowKeyboardInput("Name", "", "", record);
    Answer(how);
  }
  EXPECT_THAT(texts, ElementsAre("Boяė", "", std::nullopt, std::nullopt));
}

TEST_F(NativePopups, ShareOneBridgeBetweenThreadsThatAskForItAtOnce) {
  CurrentActivity();
  // With the instance destroyed, both threads may try to make it. Each writes to its own slot, and
  // the slots are read only after both joins.
  DestroySingleton<Bridge>();
  const Bridge* seen[2] = {};
  std::thread first([&] { seen[0] = &Bridge::instance(); });
  std::thread second([&] { seen[1] = &Bridge::instance(); });
  first.join();
  second.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], &Bridge::instance());
}

TEST_F(NativePopups, ShowTheStorePageAsANotice) {
  EXPECT_FALSE(Popups::ShowMarketplaceReview());
  EXPECT_THAT(SimulatedPhone::instance().record.openedAddresses, ElementsAre("market://details?id=org.fendrake.game"));
  EXPECT_TRUE(FindOnSheet("Notice"));
}

TEST_F(NativePopups, MusicFollowsTheAudioFocusUntilItIsLost) {
  std::vector<bool> told;
  Utils::turnMusicOn().Add([&](bool on) { told.push_back(on); });
  Utils::TryTurnMusicOn();
  Utils::TryTurnMusicOn();
  using enum Bridge::AudioFocus;
  // The two requests and GainTransient tell "on" only once between them. Ducking tells "off" and
  // Gain tells "on" again, but after a full Loss the last Gain tells nothing.
  for (const auto change : {GainTransient, LossTransientCanDuck, Gain, Loss, Gain}) {
    SimulatedPhone::instance().audio.focusChanged.Raise(static_cast<int>(change));
    Step();
  }
  EXPECT_THAT(told, ElementsAre(true, false, true, false));
}

TEST_F(NativePopups, OtherMusicIsStoppedOnlyWithThePlayersLeave) {
  bool& otherMusic = SimulatedPhone::instance().audio.otherMusicPlaying;
  otherMusic = true;
  std::vector<bool> told;
  Utils::turnMusicOn().Add([&](bool on) { told.push_back(on); });
  for (const char* how : {"Cancel", "OK"}) {
    // In the second round this shows that Cancel left the other music playing; only OK stops it.
    EXPECT_TRUE(otherMusic);
    Utils::TryTurnMusicOn();
    EXPECT_TRUE(FindOnSheet("Media Player is currently playing!"));
    Answer(how);
  }
  EXPECT_THAT(told, ElementsAre(false, true));
  EXPECT_FALSE(otherMusic);
}

}  // namespace
}  // namespace fk::qrvPlugin
