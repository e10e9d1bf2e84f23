#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/template.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class Renderer;

// The base of every row. The row's origin is its top edge, and its object carries a TouchableSceneObject. A row whose
// own object has no renderer is filled at once, in view or not.
class ListItemInfo : public Component {
 public:
  Ref<ListController> listScript;
  // A surplus row keeps its old index, so check it against the data.
  int idInList = -1;
  // The content has been filled since the last layout.
  bool wasInitiallyUpdated = false;
  float _minimumItemHeight = 1;

  // Read after UpdateItemHeight.
  virtual float ItemHeight() { return _minimumItemHeight; }
  // For a new row, and for every row in InitializeList.
  virtual void InitializeItem() {}
  // Once for each layout, when the row first comes into view.
  virtual void UpdateItemContent() {}
  virtual void UpdateItemHeight() {}
  virtual bool IsNewItem(int /*whichSlot*/) { return false; }
  // Three seconds after the content was filled: the player has seen what was new.
  virtual void DisableNewAttribute() {}
};

// A vertical list that scrolls by drag, fling and wheel. Rows are made from one template and reused.
class ListController : public Component {
 public:
  // For scrollToItem.
  static constexpr int kKeepScroll = -1;

  Template listItemTemplate;
  // The parent of the rows. Its local y is the scroll value.
  Ref<SceneObject> listSceneObject;
  // Where the first row lies under that parent.
  Vec3 initialPosition;
  // Optional decorations. The bottom border follows the last row, and the background, a SpriteSliced, the height.
  Ref<SceneObject> listTopBorder;
  Ref<SceneObject> listBotBorder;
  Ref<SceneObject> listBackground;
  float topBorderHeight = 0;
  float botBorderHeight = 0;
  // Its height is the height of the view. A ClipRect on the list's own object is kept at that height too.
  Ref<Scrollbar2D> scrollbar;
  bool resizeHeightWithScreenHeight = true;
  // A touchable in front of everything, which takes over the finger during a drag.
  Template listScrollCatcher;
  Action onDragStart;
  Ref<TabAttributeManager> tabAttributeManager;

  // For a new set of data. The click handler goes to the rows that have none.
  void InitializeList(Delegate<int()> getItemCount, TouchHandler itemClick = {},
                      TabAttributeManager* tabAttributes = nullptr, int scrollToItem = kKeepScroll);
  // After the data has changed.
  void UpdateList(int scrollToItem = kKeepScroll);
  void DestroyList();
  // On leaving the screen or the tab.
  void DisableAllVisibleNewAttributes();

  // Every row made so far; those beyond the count are inactive.
  const std::vector<Ref<ListItemInfo>>& listItems() const { return listItems_; }
  int itemCount() const { return itemCount_; }
  float height() const { return allItemsHeight_ + topBorderHeight + botBorderHeight; }
  // Pixels a second; 0 unless the list is gliding.
  float dragEndedSpeed() const { return dragEndedSpeed_; }
  // Whether the renderer's bounds touch the view of the interface camera.
  static bool IsVisible(const Renderer& renderer);

  // Lets a drag that begins on the touchable scroll the list. Rows get this by themselves; buttons in them do not.
  void ScrollBy(TouchableSceneObject& touchable);

  void AdjustScroll(Scrollbar2D* sender);
  void OnReposition();
  void DragStart(ITouchable* sender, TouchAndMouse touch);
  void DragMove(ITouchable*, TouchAndMouse) {}
  void DragEnd(ITouchable* sender, TouchAndMouse touch);
  void ListScrollCatcher_DragStart(ITouchable* sender, TouchAndMouse touch);
  void ListScrollCatcher_DragMove(ITouchable* sender, TouchAndMouse touch);
  void ListScrollCatcher_DragEnd(ITouchable* sender, TouchAndMouse touch);

  void OnCreate() override;
  void OnFrame() override;
  void OnRemove() override;

 private:
  void AnyTouchEnded(ITouchable* sender, TouchAndMouse touch);
  void Layout(bool isInitial, int scrollToItem);
  void PlaceRow(int index, float offset, bool initialize);
  void UpdateScrollRange();
  void FillVisibleRows();
  void StartNewAttributeDisableProcess(int which);
  void FollowFinger(float touchY);
  void DestroyCatcher();

  std::vector<Ref<ListItemInfo>> listItems_;
  // How far below the first each row begins, so that those near the view are found without looking at the others.
  std::vector<float> rowOffsets_;
  float tallestRow_ = 0;
  bool allRowsWereChecked_ = false;
  Mat4 poseWhenFilled_;
  Delegate<int()> getItemCount_;
  TouchHandler itemClick_;
  int itemCount_ = 0;
  float allItemsHeight_ = 0;
  // As built, for a 16:9 screen.
  std::optional<float> scrollbarHeight_;
  std::vector<RoutineHandle> runningRoutines_;

  // Pixels and unscaled seconds.
  float dragStartPosY_ = 0;
  float scrollbarStartValue_ = 0;
  float dragPrevPosY_ = 0;
  float dragPrevTime_ = 0;
  float dragStartTime_ = 0;
  float dragEndedSpeed_ = 0;
  Ref<TouchableSceneObject> listScrollCatcherInstance_;
};

}  // namespace fk
