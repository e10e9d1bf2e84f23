// The rows of the encyclopaedia.
#pragma once

#include <vector>

#include "ui/list_controller.h"

namespace fk {

class CreatureSlotItem;

// Seven slots, made when the row first comes into view. They begin where their template stands.
class VadaruzuzivaListItemInfo : public ListItemInfo {
 public:
  static constexpr int _horizontalSlotCount = 7;
  static constexpr float _slotHorizontalStep = 2.078613f;

  Template slotTemplate;
  std::vector<Ref<CreatureSlotItem>> slots;

  void InitializeItem() override;
  void UpdateItemContent() override;
  bool IsNewItem(int whichSlot) override;
  void DisableNewAttribute() override;

 protected:
  static int RowsFor(size_t creatureCount);
  // Shows the creature at that place in the catalogue. False when the catalogue ends before it.
  virtual bool Fill(CreatureSlotItem& slot, size_t index) const = 0;

 private:
  void CreateSlots();
  TabAttributeManager* newMarks() const;

  // Unscaled. Only slots that are filled at this time make an entrance.
  float listItemCreationTime_ = -1;
};

class VadaruzuzivaMonsterListItemInfo : public VadaruzuzivaListItemInfo {
 public:
  static int ItemCount();

 protected:
  bool Fill(CreatureSlotItem& slot, size_t index) const override;
};

class VadaruzuzivaCompanionsListItemInfo : public VadaruzuzivaListItemInfo {
 public:
  static int ItemCount();

 protected:
  bool Fill(CreatureSlotItem& slot, size_t index) const override;
};

}  // namespace fk
