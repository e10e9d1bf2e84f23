/*
 * Drives the panel that shows one monster's name, type and health. SetInfoOfMonster picks the
 * monster and draws everything once; after that OnFrame refreshes the health of an owned one
 * whenever timer_ falls due. Touches lead to renaming, to the drinks popup or to the AR screen,
 * and a used drink comes back to UpdateHPBar. The records are looked up by monsterId rather than
 * kept, so a replaced record is picked up at the next lookup. On the main screen the same refresh
 * also raises and clears the speech bubble of a tired monster.
 */
#include "screens/monster_widgets/monster_name_and_hp_actions.h"

#include <fmt/format.h>

#include "backend/action_steps.h"
#include "challenges/challenges_manager.h"
#include "core/devices/permissions.h"
#include "core/devices/popups.h"
#include "core/global_game_state_manager.h"
#include "dialogs/speech_bubble.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/text.h"
#include "exploration/ar_screen_actions.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_popup.h"
#include "screens/monster_widgets/monster_display.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using namespace MonsterDisplay;

constexpr float kUntilHidden = -1;

// Empty stands for the default name.
std::string TidyName(const std::string& typed) {
  // The limit counts UTF-16 units, so a character outside the basic plane takes two of them.
  std::u16string name = ToUtf16(typed);
  if (std::ssize(name) > AllPersistentInfo::MONSTER_NAME_MAX_LENGHT) {
    name.resize(AllPersistentInfo::MONSTER_NAME_MAX_LENGHT);
    // The cut may fall inside a surrogate pair. 0xd83d & 0xfc00 is 0xd800, a first half left
    // without its second, so it goes too and the name ends one unit shorter.
    const bool endsInHalfAPair = (name.back() & 0xfc00) == 0xd800;
    if (endsInHalfAPair) name.pop_back();
  }
  // A name of nothing but spaces counts as empty; spaces around other text are kept.
  return name.find_first_not_of(u' ') == name.npos ? "" : ToUtf8(name);
}

}  // namespace

void MonsterNameAndHPActions::SetInfoOfMonster(int shownMonsterId, bool isOwned) {
  // Both fields come first, because UpdateHPBar reads them.
  monsterId = shownMonsterId;
  isOwnedMonster = isOwned;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const Monster& species = *store.allMonsters.at(monsterId);
  ShowType(*monsterTypeIcon, *monsterTypeIconBackground, species.type);
  ARButton->SetActive(isOwned && ARScreenActions::IsSupported());
  healIconObject->SetActive(isOwned);
  SetName(isOwned ? store.userOwnedMonsters.at(monsterId)->displayName() : species.name);
  UpdateHPBar(true);
  timer_ = Time::unscaled() + GetTimerDeltaUpdate();
}

void MonsterNameAndHPActions::SetName(const std::string& newName) {
  if (!nameTextWrapper_) nameTextWrapper_.emplace(*nameTextMesh);
  nameTextMesh->text = nameTextWrapper_->SubstringWithReplacedEnd(newName, maxVisualNameWidth, kNameEnding);
  BoxCollider& touchArea = *nameTextMesh->object().Get<BoxCollider>();
  // The bounds are read after the text is set. The text begins at the origin, so a width of 3
  // needs its centre at 1.5 for the touch area to cover 0 to 3.
  touchArea.size.x = nameTextMesh->localBounds().size.x;
  touchArea.center.x = touchArea.size.x / 2;
}

void MonsterNameAndHPActions::UpdateHPBar(bool forceUpdate) {
  if (monsterId == -1 || !hpBarFill) return;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  if (!isOwnedMonster) {
    SetFullness(*hpBarFill, 1);
    hpBarFill->color = hpBarRed;
    tiredMarker->SetActive(false);
    hpText->SetText(std::to_string(store.allMonsters.at(monsterId)->health));
    return;
  }

  const auto monster = store.userOwnedMonsters.Find(monsterId);
  if (!monster) return;
  // Read before HealthRegen, which may end the tiredness.
  const bool wasTired = monster->isTired();
  // HealthRegen stands first so that a forced call regenerates too; the other way round, && would
  // skip it.
  if (!monster->HealthRegen(false) && !forceUpdate) return;
  ShowHealth(*hpBarFill, *tiredMarker, *monster);
  hpText->SetText(fmt::format("{}/{}", RoundToInt(monster->currentHealth), monster->maxHealth()));
  UpdateTiredBubble(monster->isTired(), wasTired, forceUpdate);
}

void MonsterNameAndHPActions::UpdateTiredBubble(bool isTired, bool wasTired, bool forceUpdate) {
  SpeechBubble* const bubble = MainScreenBubble();
  if (!bubble) return;
  const Action offerDrinks{this, &MonsterNameAndHPActions::ShowHealthInventoryPopup};
  // A tired monster speaks up only if no bubble is showing. Once it is fit, a forced update clears
  // whatever bubble is up, while a timed one clears just the bubble whose click offers the drinks,
  // so that other speech stays.
  if (isTired) {
    if (!bubble->visible()) bubble->ShowSpeech(Translate("BUBBLE_MONSTER_TIRED"), offerDrinks, kUntilHidden);
  } else if (forceUpdate || (wasTired && bubble->onClick() == offerDrinks)) {
    bubble->HideSpeech();
  }
}

float MonsterNameAndHPActions::GetTimerDeltaUpdate() const {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const int drinkId = store.userInfo->activeDrinkId;
  const bool heals = drinkId == DrinkIDs::HealOverTimeSmall || drinkId == DrinkIDs::HealOverTimeLarge;
  if (!heals || store.userInfo->activeDrinkTimestamp <= TimeDelta::ServerNow()) return kHealthRefreshSeconds;
  const auto drink = store.allItemDrinks.Find(drinkId);
  // A paramDouble of 4 turns the 2 seconds into 0.5.
  return drink ? kHealthRefreshSeconds / static_cast<float>(drink->paramDouble) : 0;
}

void MonsterNameAndHPActions::OnFrame() {
  if (!isOwnedMonster || timer_ >= Time::unscaled()) return;
  UpdateHPBar(false);
  // Counts on from the due time, not from now: due at 10 with steps of 2 and now 15, three frames
  // in a row refresh, until timer_ is 16.
  timer_ += GetTimerDeltaUpdate();
}

void MonsterNameAndHPActions::OnRemove() {
  if (healthInventory_) healthInventory_->Discard();
}

void MonsterNameAndHPActions::ChangeNameClick() {
  const auto monster = isOwnedMonster ? AllPersistentInfo::instance().userOwnedMonsters.Find(monsterId) : nullptr;
  // The monster is tested first, so that a tap on one that is not owned does not ask for a
  // connection.
  if (!monster || !ActionSteps::RequireConnection()) return;
  qrvPlugin::Popups::ShowKeyboardInput(Translate("DIALOG_ENTER_NAME_MSG"), Translate("DIALOG_ENTER_NAME_TITLE"),
                                       monster->displayName(),
                                       {this, &MonsterNameAndHPActions::MonsterNameInputCallback});
}

void MonsterNameAndHPActions::MonsterNameInputCallback(const std::optional<std::string>& returnedString) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  const auto monster = store.userOwnedMonsters.Find(monsterId);
  if (!returnedString || !monster) return;
  const std::string name = TidyName(*returnedString);
  monster->SetDisplayName(name);
  // Read back through displayName(), since an empty name stands for the default one.
  SetName(monster->displayName());
  store.UpdateUserOwnedMonster({.monsterId = monsterId, .displayName = name});
}

void MonsterNameAndHPActions::HealthBarClick() {
  if (healthInventory_ && healthInventory_->isVisible()) {
    healthInventory_->HideInventory();
  } else if (isOwnedMonster) {
    ShowHealthInventoryPopup();
  }
}

void MonsterNameAndHPActions::ShowHealthInventoryPopup() {
  DialogsManager& dialogs = DialogsManager::instance();
  // Built on first use and then reused, hence the null test in OnRemove.
  if (!healthInventory_) {
    healthInventory_ =
        dialogs.BuildInventoryPopup(inventoryPopupAnchor, HorizontalAnchorPoint::Left, VerticalAnchorPoint::Top,
                                    kDrinksPopupHeight, hpElements, inventoryPopupArrow);
  }
  if (!healthInventory_) return;

  const auto onUsed = [this](int itemId, ItemType itemType) {
    UpdateHPBar(true);
    if (itemType == ItemType::Drink && itemId == DrinkIDs::DefaultMonsterHealthRestore) ReportRestoredHealth();
  };
  const auto& healthDrink =
      AllPersistentInfo::instance().allItemDrinks.at(static_cast<int>(DrinkIDs::DefaultMonsterHealthRestore));
  dialogs.ShowDrinksInventoryPopup(*healthInventory_, &InventoryPopup::IsDrinkHealingFilter, {this, onUsed},
                                   {healthDrink}, false);
}

void MonsterNameAndHPActions::ReportRestoredHealth() {
  ChallengesManager& challenges = ChallengesManager::instance();
  // Speaks of CurrentMonster(), not of monsterId, as the panel may show another monster when the
  // fight check ends here.
  if (challenges.UserRestoredMonsterHealth(*CurrentMonster())) challenges.ShowChallengeCompletedDialog({}, {});
}

void MonsterNameAndHPActions::GoToARClick() {
  qrvPlugin::Permissions::CrossPlatform::RequestPermission(qrvPlugin::Permissions::Permission::CAMERA);
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowARScreen;
}

}  // namespace fk
