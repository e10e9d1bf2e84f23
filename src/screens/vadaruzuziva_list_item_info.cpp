/*
 * Draws catalogue rows, seven creatures to a row, and manages their marks for new items. The base
 * class makes a row's slots, refills them and clears the marks, while a subclass's Fill chooses
 * the catalogue and draws one slot. Row and column together give the catalogue index, and
 * CreateSlots and UpdateItemContent must work it out alike. Player data is read from the store at
 * each refill, so a reused row shows the current state.
 */
#include "screens/vadaruzuziva_list_item_info.h"

#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "records/companion.h"
#include "records/monster.h"
#include "screens/creature_slot_item.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/row_input.h"
#include "state/all_persistent_info.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kEntrancesPerSecond = 100;

}  // namespace

int VadaruzuzivaListItemInfo::RowsFor(size_t creatureCount) {
  // Rounds up, so that a part-filled last row counts: 15 creatures give (15 + 6) / 7 = 3 rows, 14
  // give 2 and none gives 0.
  return (static_cast<int>(creatureCount) + _horizontalSlotCount - 1) / _horizontalSlotCount;
}

TabAttributeManager* VadaruzuzivaListItemInfo::newMarks() const {
  return listScript ? listScript->tabAttributeManager.get() : nullptr;
}

void VadaruzuzivaListItemInfo::InitializeItem() { listItemCreationTime_ = Time::unscaled(); }

void VadaruzuzivaListItemInfo::CreateSlots() {
  for (int i = 0; i < _horizontalSlotCount; ++i) {
    // Row 2, column 3 gives index 17, so the object's name ends in 18.
    const int index = idInList * _horizontalSlotCount + i;
    SceneObject& slot = Instantiate(slotTemplate, &object(), [&](SceneObject& built) {
      built.name += std::to_string(index + 1);
      built.SetLocalX(built.localPosition().x + static_cast<float>(i) * _slotHorizontalStep);
    });
    AssignInputEvents(object(), slot);
    if (auto* entrance = slot.Get<UIAppearTweener>()) {
      // The delay follows the place in the whole catalogue, not in the row: index 17 starts 0.17
      // seconds in, which makes the entrance run on from row to row.
      entrance->initialDelay = static_cast<float>(index) / kEntrancesPerSecond;
    }
    slots.emplace_back(slot.Get<CreatureSlotItem>());
  }
}

void VadaruzuzivaListItemInfo::UpdateItemContent() {
  // Slots are made once per row and refilled by later updates.
  if (slots.empty()) CreateSlots();
  for (int i = 0; i < _horizontalSlotCount; ++i) {
    CreatureSlotItem& slot = *slots[i];
    const bool isFilled = Fill(slot, idInList * _horizontalSlotCount + i);
    // With 15 creatures, row 2 fills only its first slot and hides the other six.
    slot.object().SetActive(isFilled);
    if (!isFilled) continue;
    slot.isNewObject->SetActive(IsNewItem(i));
    if (auto* entrance = slot.object().Get<UIAppearTweener>()) {
      entrance->onlyStartTweenIfTime = listItemCreationTime_;
      entrance->EnableTweens();
    }
  }
}

bool VadaruzuzivaListItemInfo::IsNewItem(int whichSlot) {
  // ssize is signed, so the comparison with an int stays signed.
  return newMarks() && whichSlot < std::ssize(slots) && newMarks()->IsNew(slots[whichSlot]->creatureId);
}

void VadaruzuzivaListItemInfo::DisableNewAttribute() {
  TabAttributeManager* const marks = newMarks();
  for (const CreatureSlotItem* slot : slots) {
    // A slot's id is marked as seen even if its badge is already hidden, but the tab is refreshed
    // only after a badge was really switched off.
    if (marks) marks->MarkSeen(slot->creatureId);
    if (!slot->isNewObject->activeSelf()) continue;
    slot->isNewObject->SetActive(false);
    if (marks) marks->SetAttributeVisibility();
  }
}

int VadaruzuzivaMonsterListItemInfo::ItemCount() { return RowsFor(AllPersistentInfo::instance().allMonsters.size()); }

bool VadaruzuzivaMonsterListItemInfo::Fill(CreatureSlotItem& slot, size_t index) const {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  if (index >= store.allMonsters_list.size()) return false;
  const Monster& species = *store.allMonsters_list[index];
  const bool isDiscovered = store.userDiscoveredMonsters.contains(species.id);
  slot.creatureId = species.id;
  slot.icon->sprite = VisualItemsLoader::LoadMonsterIcon(species.id, isDiscovered);
  slot.isOwnedObject->SetActive(store.userOwnedMonsters.contains(species.id));
  slot.typeIconObject->SetActive(isDiscovered);
  // Set even while the type icon is hidden, which does no harm because the line before has
  // switched its object off.
  MonsterDisplay::ShowType(*slot.typeIcon, *slot.typeIconBackground, species.type);
  return true;
}

int VadaruzuzivaCompanionsListItemInfo::ItemCount() {
  return RowsFor(AllPersistentInfo::instance().allCompanions.size());
}

bool VadaruzuzivaCompanionsListItemInfo::Fill(CreatureSlotItem& slot, size_t index) const {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  if (index >= store.allCompanions_list.size()) return false;
  const int id = store.allCompanions_list[index]->id;
  slot.creatureId = id;
  // For companions, being owned decides which icon is loaded; there is no separate discovered
  // state as with monsters.
  slot.icon->sprite = VisualItemsLoader::LoadCompanionIcon(id, store.userOwnedCompanions.contains(id));
  slot.typeIconObject->SetActive(false);
  return true;
}

}  // namespace fk
