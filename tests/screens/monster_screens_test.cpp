#include "tests/support/monster_screens_test.h"

#include "core/top_row_actions.h"
#include "platform/analytics.h"
#include "records/ability.h"
#include "records/user_info.h"
#include "screens/abilities_list_item_info.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "screens/manage_monster_screen_actions.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/vadaruzuziva_screen_actions.h"
#include "ui/gui_button_2d.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using MonsterDisplay::Viewer;

// Bo is the second monster of the encyclopaedia.
constexpr char kOpenBo[] = "tap Encyclopaedia\nwait Monster2\ntap Monster2\nwait Hire\n";

using MonsterScreen = MonsterScreensTest;

TEST_F(MonsterScreen, MarksTheTopLevelAndKeepsTheLastMonster) {
  Play("tap Manage\nwait Back\nexpect not Release\nexpect not Hire\nexpect not MaxLevel\ntap Back\nwait Manage");
  Advance({.monsters = {{kTrunkle, 25}, {kBo}}});
  Play("tap Manage\nwait Release\nexpect MaxLevel");
  EXPECT_EQ(The<ManageMonsterScreenActions>().levelText->text(), "25");
}

TEST_F(MonsterScreen, HiresOnceAndShowsTheNewMonsterPerforming) {
  Advance({.coins = 5000, .mutagens = 500});
  Play(kOpenBo);
  Play("backend fault BuyItem hold\ntap Hire\nwait 0.1");
  EXPECT_FALSE(The<ManageMonsterScreenActions>().hireButton->Get<BoxCollider>()->enabled());
  Play("backend release\nwait screen main\nwait 0.4");
  EXPECT_EQ(Viewer().currentMonsterId(), kBo);
  EXPECT_TRUE(Viewer().currentMonsterVisual()->GetInChildren<Animator>()->GetCurrentAnimatorStateInfo().IsName("self"));
  EXPECT_EQ(store().currency1.intValue(), 5000 - store().allMonsters.at(kBo)->priceCurrency1);
}

TEST_F(MonsterScreen, PromisesHealingOnlyForAMonsterOfThePlayers) {
  Play("expect Health/Heal\n");
  Play(kOpenBo);
  Play("expect not Health/Heal\ntap Back\nwait Monster1\ntap Monster1\nwait ExperienceButton\nexpect Health/Heal");
}

TEST_F(MonsterScreen, ALateHireLeavesTheScreenOfAnotherMonsterAlone) {
  Advance({.coins = 5000, .mutagens = 500});
  Play(kOpenBo);
  Play("backend fault BuyItem hold\ntap Hire\ntap Back\nwait Monster1\ntap Monster1\nwait ExperienceButton");
  Play("backend release\nwait Release\nexpect screen manageMonster");
  EXPECT_EQ(The<ManageMonsterScreenActions>().monsterId, kTrunkle);
  EXPECT_EQ(CurrentMonsterId(), kTrunkle);
}

TEST_F(MonsterScreen, AReleaseLeadsBackFromWhereverItIsAnswered) {
  const struct {
    const char* meanwhile;
    const char* screenAfter;
  } kCases[] = {{"", "vadaruzuziva"},
                {"tap Ability1/AbilityTile\nwait FearTab", "main"},
                {"tap Back\nwait Monster1\ntap Back\nwait Manage", "main"}};
  for (const auto& [meanwhile, screenAfter] : kCases) {
    Advance({.monsters = {{kBo}}});
    Play("tap Encyclopaedia\nwait Monster2\ntap Monster2\nwait Release\ntap Release\nwait \"Let it go\"");
    Play("backend fault RemoveUserOwnedMonster hold\ntap \"Let it go\"\nwait 0.5");
    Play(meanwhile);
    Play(fmt::format("backend release\nwait 0.5\nexpect sound Dismiss\nexpect screen {}", screenAfter));
    EXPECT_FALSE(store().userOwnedMonsters.contains(kBo));
    if (!IsOn(MenuStates::i().main)) continue;
    EXPECT_EQ(Viewer().currentMonsterId(), kTrunkle);
    Play("wait Tile2/EmptySlot");
  }
}

using AbilityScreen = MonsterScreensTest;

TEST_F(AbilityScreen, PutsWhatCanBeLearntFirstAndGivesEachRowOneState) {
  Advance({.monsters = {{kTrunkle, 6}}});
  Play("tap Manage\nwait Ability1/AbilityTile\ntap Ability1/AbilityTile\nwait FearTab");
  const auto& screen = The<ManageMonsterAbilitiesScreenActions>();
  int inUse = 0, locked = 0;
  size_t listed = 0;
  for (const std::string tab : {"FearTab", "ToxicTab", "ElectricTab", "ForceTab"}) {
    Play("tap " + tab);
    bool pastTheAvailable = false;
    for (size_t i = 0; i < screen.abilityTypeList().size(); ++i, ++listed) {
      const auto& row = dynamic_cast<AbilitiesListItemInfo&>(*screen.typeAbilityList->listItems()[i]);
      const bool isLocked = row.locked->activeSelf();
      EXPECT_EQ(isLocked + row.alreadyUsed->activeSelf() + row.changeAbilityButton->object().activeSelf(), 1);
      EXPECT_TRUE(isLocked || !pastTheAvailable) << row.ability->name();
      pastTheAvailable = isLocked;
      locked += isLocked;
      inUse += row.alreadyUsed->activeSelf();
    }
  }
  EXPECT_EQ(listed, store().allAbilities.size());
  EXPECT_EQ(inUse, 3);
  EXPECT_GT(locked, 0);
}

TEST_F(AbilityScreen, LearnsForTheHirePriceAndCountsTheSpendingOnce) {
  Advance({.coins = 5000, .monsters = {{kTrunkle, 6}}});
  Play("tap Manage\nwait Ability1/AbilityTile\ntap Ability1/AbilityTile\nwait \"Headbutt\"\ntap \"Headbutt\"");
  Play("wait \"Already in use\"\ntap \"OK\"\nwait 0.5\ntap \"Face Slap\"\nwait \"Cancel\"");
  Play(fmt::format("tap \"{}\"", store().allMonsters.at(kTrunkle)->priceCurrency1));
  Play("wait screen manageMonster\nwait \"Face Slap\"");
  EXPECT_EQ(store().currency1.intValue(), 5000 - store().allMonsters.at(kTrunkle)->priceCurrency1);
  const auto isSpending = [](const std::string& event) { return event.find("ChangeAbility") != event.npos; };
  EXPECT_EQ(std::ranges::count_if(Analytics::ReadEvents(), isSpending), 1);
}

TEST_F(AbilityScreen, ALateChangeChangesTheMonsterButNotTheScreen) {
  Advance({.coins = 5000, .monsters = {{kTrunkle, 6}}});
  Play("tap Manage\nwait Ability1/AbilityTile\ntap Ability1/AbilityTile\nwait \"Face Slap\"\ntap \"Face Slap\"");
  Play("wait \"Cancel\"\nbackend fault User/UpdateUserOwnedMonster hold");
  Play(fmt::format("tap \"{}\"", store().allMonsters.at(kTrunkle)->priceCurrency1));
  Play("wait 0.5\ntap Back\nwait ExperienceButton\ntap Back\nwait Manage\nbackend release\nwait 1");
  EXPECT_TRUE(IsOn(MenuStates::i().main));
  Play("tap Manage\nwait screen manageMonster\nwait \"Face Slap\"");
}

TEST_F(AbilityScreen, FinishesItsChapterOfTheTutorial) {
  store().userInfo->tutorialProgress &= ~static_cast<std::int64_t>(TutorialStates::ManageMonster);
  Play("tap Manage\nwait \"Tap an ability\"\ntap Ability2/AbilityTile\nwait \"four kinds\"\ntap 800 176");
  Play("wait \"More of them\"\ntap 800 500\nwait 0.5\nexpect event \"Tutorial:ManageMonster:ClickOnAbility:Ability2\"");
  EXPECT_TRUE(store().userInfo->HasFinishedTutorial(TutorialStates::ManageMonster));
}

TEST_F(AbilityScreen, FramesTheWholeListOnANarrowerScreen) {
  store().userInfo->tutorialProgress &= ~static_cast<std::int64_t>(TutorialStates::ManageMonster);
  Play("resize 1024 768\nwait 0.5\ntap Manage\nwait \"Tap an ability\"\ntap Ability2/AbilityTile\nwait \"four kinds\"");
  Play("tap ClickCatcher\nwait \"More of them\"\nwait 1\ntap 640 690\nwait 0.5");
  EXPECT_TRUE(store().userInfo->HasFinishedTutorial(TutorialStates::ManageMonster));
}

TEST_F(AbilityScreen, OffersToAddToAnEmptySlot) {
  store().allMonsters.at(kTrunkle)->ability3 = -1;
  Play("tap Manage\nwait \"Empty slot\"\ntap Ability3/AbilityTile\nwait AddAbility\nexpect not ChangeAbility");
}

TEST_F(MonsterScreen, ShowsAnEmptyTileForAMissingDefaultOfAMonsterForHire) {
  store().allMonsters.at(kBo)->ability2 = 0;
  store().allMonsters.at(kBo)->ability3 = -1;
  Play(kOpenBo);
  Play("wait \"Empty slot\"\ntap Ability3/AbilityTile\nwait 0.5\nexpect not DialogCancel\nexpect screen monsterInfo");
}

using Encyclopaedia = MonsterScreensTest;

TEST_F(Encyclopaedia, ClearsNewMarksOnceSeenAndAlwaysOpensOnTheMonsters) {
  const int lastMonster = store().allMonsters_list.back()->id;
  store().newMonstersDiscovered = {kBo, lastMonster};
  Play("tap Encyclopaedia\nwait Monster2/NewBadge\nwait 3.1\nexpect not Monster2/NewBadge");
  EXPECT_EQ(store().newMonstersDiscovered, std::vector{lastMonster});
  EXPECT_EQ(The<VadaruzuzivaScreenActions>().monstersList->itemCount(), 6);
  EXPECT_TRUE(The<TopRowActions>().vadaruzuzivaAttn->object().activeSelf());

  Play("wheel -20\nwait Monster42\ntap CompanionsTab\nwait Companion20\nexpect not Companion21\ntap Companion1");
  Play("expect screen vadaruzuziva\ntap Back\nwait Manage");
  EXPECT_TRUE(store().newMonstersDiscovered.empty());
  EXPECT_FALSE(The<TopRowActions>().vadaruzuzivaAttn->object().activeSelf());
  Play("tap Encyclopaedia\nwait Monster1");
}

}  // namespace
}  // namespace fk
