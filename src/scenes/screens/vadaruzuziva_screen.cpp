/*
 * Builds the encyclopaedia screen: a frame, a tab bar and two lists, one of monsters and one of
 * companions. Each list makes rows that carry a slot template, and both kinds of slot end in the
 * same finishing step, so they differ only in their ground and in how they take touches. Tab
 * changes go to VadaruzuzivaScreenActions, which holds both lists.
 */
#include "scenes/menu_scene.h"
#include "scenes/screens/item_slots.h"
#include "scenes/screens/monster_parts.h"
#include "scenes/widget_parts.h"
#include "screens/creature_slot_item.h"
#include "screens/vadaruzuziva_list_item_info.h"
#include "screens/vadaruzuziva_screen_actions.h"
#include "ui/tab_manager.h"

namespace fk {
namespace {

constexpr int kColumns = VadaruzuzivaListItemInfo::_horizontalSlotCount;
constexpr float kStep = VadaruzuzivaListItemInfo::_slotHorizontalStep;
constexpr Vec2 kSlotSize{1.94f, 1.94f};
// The columns and their step come from the row's class, so the width here follows any change
// there.
constexpr Vec2 kRowSize{kColumns * kStep, kSlotSize.y};

// Fills a slot that has its ground and its touchable.
void FinishSlot(Widget widget) {
  // Places the slot in the first column and hangs it by its top edge, half of 1.94 below the row's
  // origin. The step in depth puts it in front of the row.
  widget.At(Spread(0, kColumns, kStep), -kSlotSize.y / 2).Z(-parts::kDepthStep);
  PopInOnDemand(widget);
  auto& slot = widget->Add<CreatureSlotItem>();
  slot.icon = Picture(widget, "Portrait", "", 1.66f).At(0, 0.06f);
  // The same disc goes into two fields, one for the object and one for its tint.
  const Widget type = TypeBadge(widget, 0.6f).At(-0.58f, -0.54f).Into(slot.typeIconObject);
  slot.typeIconBackground = type;
  slot.typeIcon = type.Part("Emblem");
  const Widget owned = Picture(widget, "Owned", kDisc, 0.6f).At(0.58f, -0.54f).Tint(theme::kOrange).Hidden();
  slot.isOwnedObject = owned.Icon(theme::kCheck);
  slot.isNewObject = NewBadge(widget).At(0.62f, 0.6f);
}

void BuildMonsterSlot(SceneObject& object) {
  FinishSlot(DressButton(object.Add<GUIButton2D>(), theme::kCardButton, kSlotSize));
}

// It takes touches only to scroll the list.
void BuildCompanionSlot(SceneObject& object) {
  parts::JoinInterface(object);
  parts::AddSprite(object, theme::kCard, kSlotSize);
  FinishSlot(Widget(object).BlockTouches());
}

// RowInfo picks the class that fills the rows. The slot template is copied into each row, not
// moved, because the builder runs once for every row that the list makes.
template <class RowInfo>
Widget CreatureList(SceneObject& screen, std::string name, Template slot) {
  const auto buildRow = [slot = std::move(slot)](SceneObject& object) {
    auto& row = object.Add<RowInfo>();
    row.slotTemplate = slot;
    // Silent: a tap between the slots does nothing.
    object.Add<TouchableSceneObject>();
    Row(row, kRowSize, "");
  };
  return List(screen, std::move(name), {kRowSize.x, 5.85f}, buildRow).At(-0.14f, 1.7f).Hidden();
}

}  // namespace

void BuildVadaruzuzivaScreen(SceneObject& screen) {
  auto& actions = screen.Add<VadaruzuzivaScreenActions>();
  GrowWithScreen(ItemScreenFrame(screen, "ENCYCLOPAEDIA_TITLE"));
  actions.monstersList =
      CreatureList<VadaruzuzivaMonsterListItemInfo>(screen, "Monsters", {"Monster", BuildMonsterSlot});
  actions.companionsList =
      CreatureList<VadaruzuzivaCompanionsListItemInfo>(screen, "Companions", {"Companion", BuildCompanionSlot});

  // Both lists start hidden, so what shows first is left to the tabs and the actions.
  actions.tabManager =
      TabBar(screen, "Tabs",
             {{"MonstersTab", "ENCYCLOPAEDIA_MONSTERS", ""}, {"CompanionsTab", "ENCYCLOPAEDIA_COMPANIONS", ""}},
             {3.26f, 0.825f})
          .At(-0.98f, 2.28f);
  actions.tabManager->onTabChange = {&actions, &VadaruzuzivaScreenActions::OnTabChange};
}

}  // namespace fk
