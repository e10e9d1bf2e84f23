/*
 * Gives the monster widgets and screens one way to reach the menu scene's shared widgets, the
 * player's current monster, and the drawing of types, health bars and prices. The accessors go
 * through the scene linker on each call and keep no pointers. The drawing helpers write straight
 * into the renderers they are handed and hold no state of their own.
 */
#include "screens/monster_widgets/monster_display.h"

#include "core/global_game_state_manager.h"
#include "core/main_screen_actions.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/sprite_renderer.h"
#include "records/owned_monster.h"
#include "screens/item_message.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "state/all_persistent_info.h"
#include "ui/sprite_widgets.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk::MonsterDisplay {

Monster3DScreenActions& Viewer() {
  return *MenuScreenToSceneObjectLinker::instance()->screenMonster3D->Get<Monster3DScreenActions>();
}

MonsterNameAndHPActions& NamePanel() {
  return *MenuScreenToSceneObjectLinker::instance()->screenMonsterNameAndHP->Get<MonsterNameAndHPActions>();
}

UserMonsterSelectorActions& PartyBox() {
  return *MenuScreenToSceneObjectLinker::instance()->screenUserMonsterSelector->Get<UserMonsterSelectorActions>();
}

bool IsOnMainScreen() { return GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().main); }

SpeechBubble* MainScreenBubble() {
  // The state is tested before the linker is touched, so callers may ask on other screens, even
  // with no menu scene.
  if (!IsOnMainScreen()) return nullptr;
  return MenuScreenToSceneObjectLinker::instance()->screenMain->Get<MainScreenActions>()->speechBubble;
}

std::shared_ptr<OwnedMonster> CurrentMonster() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // currentUserMonster is a position in the owned list, not a monster id.
  return store.userOwnedMonsters_list.at(store.currentUserMonster);
}

void ShowType(SpriteRenderer& icon, SpriteRenderer& background, TMonsterType type) {
  icon.sprite = VisualItemsLoader::LoadMonsterTypeIcon(type);
  background.color = VisualItemsLoader::LoadMonsterTypeColor(type);
}

void SetFullness(SpriteRenderer& fill, float share) { fill.object().Get<SpriteCut>()->SetFullnessHoriz(share); }

void ShowHealth(SpriteRenderer& fill, SceneObject& tiredMarker, const OwnedMonster& monster) {
  // The floor of 1 keeps a maximum of 0 from dividing by zero. A health of 30 out of 120 fills
  // 0.25 of the bar.
  SetFullness(fill, static_cast<float>(monster.currentHealth / std::max(1, monster.maxHealth())));
  fill.color = monster.isTired() ? hpBarGrey : hpBarRed;
  tiredMarker.SetActive(monster.isTired());
}

std::string PriceCaption(std::string_view translationId, bool inMutagens, int amount) {
  return Translate(translationId, CurrencyIcon(inMutagens ? "$h$" : "$s$"), amount);
}

std::string PriceCaption(std::string_view translationId, const Monster& species) {
  // A second price of 1 or more wins over the first: prices of 500 and 3 give 3 in mutagens, 500
  // and 0 give 500 in the other currency.
  const bool inMutagens = species.priceCurrency2 >= 1;
  return PriceCaption(translationId, inMutagens, inMutagens ? species.priceCurrency2 : species.priceCurrency1);
}

}  // namespace fk::MonsterDisplay
