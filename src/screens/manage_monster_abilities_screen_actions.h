#pragma once

#include <array>
#include <optional>

#include "core/screen_actions_base.h"
#include "records/record_map.h"
#include "ui/fwd.h"
#include "ui/text_mesh_wrapper.h"
#include "ui/touchable.h"

namespace fk {

class Ability;
class ManageAbilitiesInfoBoxController;
class OwnedMonster;
class SpriteRenderer;

// The screen on which one of an owned monster's three slots gets another ability. It has a tab for each kind.
class ManageMonsterAbilitiesScreenActions : public ScreenActionsBase {
 public:
  // What the monster can learn comes first; then by the level as the catalogue has it, and by id.
  struct AbilityListSorter {
    const ManageMonsterAbilitiesScreenActions& screen;
    bool operator()(const std::shared_ptr<Ability>& x, const std::shared_ptr<Ability>& y) const;
  };

  Ref<ListController> typeAbilityList;
  Ref<TextMesh> nameTextMesh;
  float maxVisualNameWidth = 0;
  Ref<TabManager> tabManager;
  Ref<ManageAbilitiesInfoBoxController> infoBox;
  Ref<SpriteRenderer> monsterTypeIconBackground;
  Ref<SpriteRenderer> monsterTypeIcon;

  // Set before the switch to this screen: the monster, its slot from 1 to 3, and what is in it, below 1 for nothing.
  int monsterId = -1;
  int currentAbilitySlot = 1;
  int currentSelectedAbilityId = -1;
  // Unscaled. Only rows that are filled at this time make an entrance.
  float screenEnterTime = -1;

  // The controller while its screen is the current one; null otherwise.
  static ManageMonsterAbilitiesScreenActions* IfCurrent();

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  // Of the open tab.
  const RecordList<Ability>& abilityTypeList() const { return abilityTypeLists_[tab_]; }
  void UpdateLists();

  // These three are for while the screen is shown. A monster's own default abilities are never locked.
  int UnlockLevelOf(const Ability& ability) const;
  bool IsAbilityLocked(const Ability& ability) const;
  bool IsAbilityAlreadyInUse(const Ability& ability) const;

  void OnTabChange(int newTab);
  void OnAbilityItemClick(ITouchable* sender, TouchAndMouse touch);

 private:
  // In the order of the tabs: Force, Fear, Toxic, Electric.
  static constexpr int kTabCount = 4;

  // The store's present record: a merge may have replaced the one that the screen was entered with.
  const OwnedMonster& monster() const;
  void SortAbilitiesIntoTabs();
  void OfferSwap(const std::shared_ptr<Ability>& ability);
  static void OnSwapped(int changedMonsterId, int slot, bool succeeded);

  std::shared_ptr<OwnedMonster> ownedMonster_;
  std::optional<TextMeshWrapper> nameTextWrapper_;
  std::array<RecordList<Ability>, kTabCount> abilityTypeLists_;
  int tab_ = 0;
};

}  // namespace fk
