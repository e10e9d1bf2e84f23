/*
 * Goes through the contents of the game's dialogs: settings, languages, rewards, level-ups,
 * sign-in, conversations and speech bubbles. Each test opens a dialog through the manager, taps or
 * calls its panel, and then checks what is shown, what the callbacks received and whether the
 * dialog closed. References to a panel are valid only while its dialog is open. Some checks read
 * places and sizes, so the dialog is given time to grow in first.
 */
#include <optional>

#include "dialogs/dialog_content_daily_rewards.h"
#include "dialogs/dialog_content_language_select_actions.h"
#include "dialogs/dialog_content_levelup_actions.h"
#include "dialogs/dialog_content_settings_actions.h"
#include "dialogs/dialog_conversation_actions.h"
#include "dialogs/reward_panels.h"
#include "dialogs/speech_bubble.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "platform/analytics.h"
#include "records/owned_monster.h"
#include "store/store_offer.h"
#include "tests/dialogs/dialogs_test.h"
#include "ui/audio_manager.h"
#include "ui/horizontal_slider_2d.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

using DialogPanels = DialogsTest;

TEST_F(DialogPanels, UsageSharingStopsAndStartsAtOnce) {
  dialogs().ShowDialogSettings();
  // Escape only closes the question about sharing. The settings stay open and nothing is switched
  // off.
  Play("wait UsageSharing\ntap UsageSharing\nwait DialogAction\nkey Escape");
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(store().analyticsEnabled);

  Play("tap UsageSharing\nwait DialogAction\ntap \"Disable\"");
  EXPECT_FALSE(store().analyticsEnabled);
  EXPECT_EQ(Top<DialogContentSettingsActions>().usageSharingButton->secondLayer->sprite, nullptr);
  // Sent while sharing is off. Had it been kept, it would stand between the Deny and the Allow
  // expected below.
  Analytics::DesignEvent("Unwanted");
  Play("tap UsageSharing\nwait DialogAction\ntap DialogAction");
  const std::vector<std::string> events = Analytics::ReadEvents();
  EXPECT_THAT(std::vector(events.end() - 2, events.end()),
              ElementsAre(EndsWith("Analytics:Deny"), EndsWith("Analytics:Allow")));
  EXPECT_TRUE(store().analyticsEnabled);
}

TEST_F(DialogPanels, SettingsTakeEffectWithoutConfirming) {
  dialogs().ShowDialogSettings();
  Play("wait MusicVolume\npress MusicVolume\nmove 500 298\nmove 440 298\nrelease\ntap Notifications");
  EXPECT_LT(AudioManager::instance().musicVolume(), 0.9f);
  // The two volumes are separate, so dragging the music slider leaves the sound at full.
  EXPECT_EQ(AudioManager::instance().soundVolume(), 1);
  EXPECT_FALSE(store().generalNotifications);

  // Picking the language already in use just returns to the settings, while picking another one
  // closes both dialogs.
  Play("tap ChangeLanguage\nwait LanguageEN\ntap LanguageEN");
  EXPECT_EQ(Top().dialogName, "Settings");
  Play("tap ChangeLanguage\nwait LanguageLT\ntap LanguageLT");
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(store().language, "LT");
}

// Gives the box around everything the dialog draws, skipping inactive parts. The depth is set to 0
// so that only the outline on the screen counts. A dialog that draws nothing makes value() throw.
Bounds DrawnFlat(const IDialog& dialog) {
  // Starts empty rather than as a zero box, which would pull the origin into the result.
  std::optional<Bounds> drawn;
  for (const Renderer* renderer : dialog.dialogObject().GetAllInChildren<Renderer>(Inactive::Skip)) {
    Bounds part = renderer->bounds();
    part.center.z = part.size.z = 0;
    if (drawn) {
      drawn->Encapsulate(part);
    } else {
      drawn = part;
    }
  }
  return drawn.value();
}

// A dialog of about the same size over another would show the edges of the one under it as a second frame.
TEST_F(DialogPanels, TheLanguagesOpenedFromTheSettingsCoverThemWhole) {
  dialogs().ShowDialogSettings();
  Play("wait ChangeLanguage\ntap ChangeLanguage\nwait LanguageLT\nwait 1");
  // Stops the test here, because the lines below index the second dialog.
  ASSERT_EQ(OpenCount(), 2u);
  const Bounds settings = DrawnFlat(*dialogs().activeDialogs()[0]);
  const Bounds languages = DrawnFlat(*dialogs().activeDialogs()[1]);
  constexpr float kTolerance = 0.01f;
  EXPECT_GE(settings.min().x, languages.min().x - kTolerance);
  EXPECT_LE(settings.max().x, languages.max().x + kTolerance);
  EXPECT_GE(settings.min().y, languages.min().y - kTolerance);
  EXPECT_LE(settings.max().y, languages.max().y + kTolerance);
  // The flags stay in the middle of the wider frame.
  const auto flag = [](const char* name) { return FindObject(name)->Get<SpriteRenderer>()->bounds(); };
  // Halfway between the left edge of the first flag and the right edge of the last one.
  const float flagsMiddle = (flag("LanguageEN").min().x + flag("LanguageRU").max().x) / 2;
  EXPECT_NEAR(flagsMiddle, languages.center.x, 0.05f);
}

TEST_F(DialogPanels, FlagsFillOneLineUpToFourAndThenTwoWithTheLargerHalfOnTop) {
  dialogs().ShowDialogLanguageSelect({});
  Settle();
  const auto& panel = Top<DialogContentLanguageSelectActions>();
  const float x = panel.firstX, step = panel.distanceX, top = panel.row1Y, bottom = panel.row2Y;
  EXPECT_LT(bottom, top);
  // Count, index, place.
  const std::tuple<int, int, Vec2> kCases[] = {
      {1, 0, {x, top}},
      {4, 3, {x + 3 * step, top}},
      {5, 2, {x + 2 * step, top}},
      {5, 3, {x + 0.5f * step, bottom}},
      {6, 5, {x + 2 * step, bottom}},
      {7, 3, {x + 3 * step, top}},
      {7, 4, {x + 0.5f * step, bottom}},
      {7, 6, {x + 2.5f * step, bottom}},
      {8, 5, {x, top}},
      {0, 0, {x, top}},
  };
  for (const auto& [count, index, place] : kCases) {
    EXPECT_EQ(panel.RepositionElement(index, count), place) << count << " " << index;
  }
  EXPECT_NEAR(Top<DialogContentLanguageSelectActions>().GetContentWidth(), 10.3f, 0.001f);
  Play("expect LanguageLT\nkey Escape");
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogPanels, AboutOpensItsThreeAddresses) {
  dialogs().ShowDialogAbout();
  Play("wait WebSite\ntap WebSite\ntap Terms\ntap Support");
  EXPECT_THAT(phoneRecord().openedAddresses,
              ElementsAre("http://127.0.0.1/fendrake", "https://quorvane.example/t-and-p",
                          StartsWith("mailto:support@quorvane.example?subject=Regarding%20Fendrake%20%28v%3A%20")));
}

TEST_F(DialogPanels, ADisappearingDialogVibratesOnlyWhenItsConditionCloses) {
  bool ready = false;
  dialogs().ShowDisappearingDialog({.autoDisappearCheck = [&] { return ready; }});
  Settle();
  // Pausing the game closes the dialog too, but its condition was not met, so the phone must not
  // vibrate.
  Play("pause\nresume");
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(phoneRecord().vibrations, 0);

  ready = true;
  dialogs().ShowDisappearingDialog({.autoDisappearCheck = [&] { return ready; }});
  Step(3);
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(phoneRecord().vibrations, 1);
}

TEST_F(DialogPanels, AFightResultCutsBoostedAmountsAndShowsThreeItems) {
  dialogs().ShowDialogFightResult({.xp = 10,
                                   .xpBoost = 1.25f,
                                   .coinsCollected = 4,
                                   .coinsBonus = 5,
                                   .droppedItems = DroppedItems(5, {DroppedItemType::Coins, nullptr, 7})});
  auto& panel = Top<DialogContentFightRewardsActions>();
  // 10 times 1.25 is 12.5, and the amount is cut to 12, while the factor beside it is rounded to
  // 1.3.
  EXPECT_EQ(panel.contentXpText2D->text(), "+12");
  EXPECT_EQ(panel.contentXpInfoText2D->text(), "10 x1.3");
  EXPECT_EQ(panel.contentCoinsText2D->text(), "+9");
  EXPECT_EQ(panel.contentCoinsInfoText2D->text(), "4 + 5 bonus");
  std::vector<float> places;
  for (const SceneObject* tile : panel.droppedItemsTopCenteredHolder->children())
    places.push_back(tile->localPosition().x);
  // Five items were dropped but only three tiles fit, centred round 0.
  EXPECT_THAT(places, ElementsAre(-3, 0, 3));
}

TEST_F(DialogPanels, DailyTilesShowThePastAndSurviveUnknownGoods) {
  const auto pack = std::make_shared<StoreGoodsPack>();
  // The pack starts with an item other than coins, yet its tile is expected to show the coin
  // picture.
  pack->listOfItems = {std::make_shared<StoreGoodsRewardedAd>(), std::make_shared<StoreGoodsCurrency1>(5)};
  const auto list = std::make_shared<StoreOffersList>();
  // The middle offer names an unknown item and the last has no goods at all. Both must still get a
  // tile.
  for (const std::shared_ptr<StoreGoodsBase>& goods :
       RecordList<StoreGoodsBase>{pack, std::make_shared<StoreGoodsCraftingItem>(9999, ItemType::Drink, 1), nullptr}) {
    list->items.emplace_back(std::make_shared<StoreOffer>())->getStoreGoods = goods;
  }
  // The 1 is the index of today's tile, so tile 0 is past and ticked, and tile 2 is still to come.
  dialogs().ShowDialogDailyReward(list, 1);
  const std::vector<RewardFrame*> tiles = Top().object().GetAllInChildren<RewardFrame>();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0]->storeIcon->sprite->name, "Store/coins1");
  EXPECT_EQ(tiles[1]->craftingIcon->sprite, nullptr);
  EXPECT_EQ(tiles[1]->dayX->text(), "Today");
  EXPECT_TRUE(tiles[0]->tickObject->activeSelf());
  EXPECT_FALSE(tiles[2]->tickObject->activeSelf());

  Play("wait 1.2\nexpect sound ChallengeComplete\nkey Escape");
  // Escape does not close this dialog.
  EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(DialogPanels, ALevelUpReportsOnceWhenTheLastPointIsSpent) {
  const std::shared_ptr<OwnedMonster> monster = store().userOwnedMonsters_list.front();
  std::vector<std::array<int, 3>> reports;
  const auto show = [&](int points) {
    dialogs().ShowDialogLevelup(
        {}, [&](int attack, int defence, int luck) { reports.push_back({attack, defence, luck}); }, monster, points, "",
        "");
    Settle();
  };
  show(3);
  auto& panel = Top<DialogContentLevelupActions>();
  EXPECT_EQ(panel.levelText->text(), "4");
  Play("tap AddAttack\ntap AddAttack");
  EXPECT_EQ(panel.attackText->text(), std::to_string(monster->baseMonster()->baseAttack + 2));
  EXPECT_TRUE(reports.empty());
  panel.LuckAddClick();
  // Three points were given, two went to attack and the first call spent the last. This extra one
  // must neither add luck nor report a second time.
  panel.LuckAddClick();

  show(0);
  // With no points to spend, a tap adds nothing but still reports zeros and closes the dialog, so
  // the player is not stuck in it.
  Play("tap AddDefence");
  EXPECT_THAT(reports, ElementsAre(std::array{2, 0, 1}, std::array{0, 0, 0}));
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogPanels, SkillPointsShowTheLevelReachedAndCloseWhenSpentOrCancelled) {
  const std::shared_ptr<OwnedMonster> monster = store().userOwnedMonsters_list.front();
  std::vector<std::array<int, 3>> reports;
  const auto show = [&] {
    dialogs().ShowDialogSkillPoints(
        &CloseDialog, [&](int attack, int defence, int luck) { reports.push_back({attack, defence, luck}); }, monster,
        2, "Later", "");
    Settle();
  };
  show();
  // Here the panel shows the level the monster already has.
  EXPECT_EQ(Top<DialogContentLevelupActions>().levelText->text(), std::to_string(monster->level()));
  Play("expect \"Later\"\nexpect not DialogAction\ntap AddDefence\nexpect \"Later\"\ntap AddLuck");
  EXPECT_THAT(reports, ElementsAre(std::array{0, 1, 1}));
  EXPECT_EQ(OpenCount(), 0u);

  show();
  // A point spent before cancelling is not reported, so the number of reports stays at 1 through
  // both ways out.
  Play("tap AddAttack\nkey Escape");
  show();
  Play("tap DialogCancel");
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogPanels, ASignInTileShowsTheAnswerUnlessItComesTooLate) {
  store().availableSignInOptions = {SignInOptions::GameCenter};
  Delegate<void(bool)> answer;
  // Keeps the result callback, so the test decides when the sign-in is answered.
  dialogs().ShowDialogSignIn(&CloseDialog, [&](SignInOptions, Delegate<void(bool)> onResult) { answer = onResult; });
  Play("wait SignInGameCenter\ntap SignInGameCenter");
  answer(true);
  Play("expect SignedIn\nexpect not SignInGameCenter\nkey Escape");
  Step();
  // Once the dialog is gone the kept callback tests as empty, so a late answer has no tile to
  // reach.
  EXPECT_FALSE(answer);

  store().availableSignInOptions.clear();
  EXPECT_EQ(dialogs().ShowDialogSignIn({}, {})->dialogName, "Simple Message");
}

using Conversation = DialogsTest;

TEST_F(Conversation, EndsAfterItsLastLineOrAtOnceWhenItIsUnknown) {
  // Pairs of conversation index and taps needed: the first has three lines, and the unknown
  // indexes 99 and -1 end on the first tap.
  for (const auto& [index, taps] : {std::pair{0, 3}, {3, 1}, {99, 1}, {-1, 1}}) {
    int ends = 0;
    // Counts the calls and returns false each time, as ends is never below 0.
    dialogs().ShowDialogConversation([&] { return ++ends < 0; }, 13, index);
    // The key must not end the conversation, which the check for 0 ends before each tap confirms.
    Play("wait NextLine\nkey Escape");
    for (int tap = 0; tap < taps; ++tap) {
      EXPECT_EQ(ends, 0);
      Play("tap NextLine");
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(OpenCount(), 0u);
  }
}

TEST_F(Conversation, ABubbleKeepsItsTimerAndCanBeCalledBackWhileLeaving) {
  dialogs().ShowDialogConversation({}, 1, 0);
  SpeechBubble& bubble = Top<SpeechBubble>();
  bubble.ShowSpeech("First", {}, 2);
  StepSeconds(1);
  // No time is given, so the two seconds of the first speech go on: one has passed, and the bubble
  // is gone 1.3 seconds later. The scale starts from 0 again, so the new text pops in afresh.
  bubble.ShowSpeech("Second");
  EXPECT_EQ(bubble.object().localScale(), Vec3(0, 0, 1));
  StepSeconds(1.3);
  EXPECT_FALSE(bubble.object().activeSelf());

  // Calls the bubble back at each of the first eight frames after hiding. A pop-out still running
  // would shrink it or switch it off again after the new speech has begun.
  for (int framesIntoPopOut = 1; framesIntoPopOut < 9; ++framesIntoPopOut) {
    bubble.HideSpeech();
    Step(framesIntoPopOut);
    bubble.ShowSpeech("Again");
    Settle();
    EXPECT_TRUE(bubble.object().activeSelf());
    EXPECT_EQ(bubble.object().localScale(), Vec3(1));
  }
}

}  // namespace
}  // namespace fk
