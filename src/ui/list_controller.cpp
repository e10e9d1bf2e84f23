/*
 * Lays out rows top to bottom under one parent, scrolls by moving that parent, and fills a row's
 * content when it comes near the view. Layout measures the rows, updates the scrollbar's range and
 * then sets its value; the scrollbar answers through onScroll, so AdjustScroll moves the parent
 * and FillVisibleRows does the filling. A drag on a row brings up a catcher that takes over the
 * finger, and its release leaves a speed that OnFrame spends as a glide. InitializeList has to
 * come before UpdateList, since it supplies the item count that Layout asks for.
 */
#include "ui/list_controller.h"

#include <algorithm>
#include <cmath>

#include "core/manager_component.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "ui/camera_2d_positioner.h"
#include "ui/input_manager.h"
#include "ui/scrollbar_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

// Pixels a second, and pixels a second lost in each second.
constexpr float kSlowestFling = 400;
constexpr float kFastestFling = 4000;
// From the fastest fling the glide lasts 4000 / 2000 = 2 seconds.
constexpr float kDeceleration = 2000;
constexpr float kEndTolerance = 0.0001f;
// Negative, so a positive wheel value moves the list back towards its first row.
constexpr float kUnitsPerWheelUnit = -10;
constexpr float kSecondsUntilSeen = 3;

// Linear, so it converts speeds as well as distances: half the screen's height in pixels gives
// half the view's height in units.
float PixelsToUnits(float pixels) { return pixels * Camera2DPositioner::viewHeight() / Screen::height(); }

// It runs on the hub and may outlive the list.
Routine DisableNewAttributeLater(Ref<ListController> list, size_t which) {
  co_await Seconds(kSecondsUntilSeen);
  // Checked after the wait, because in those seconds the list may have been destroyed or rebuilt
  // with fewer rows.
  if (!list || which >= list->listItems().size()) co_return;
  if (ListItemInfo* row = list->listItems()[which]) row->DisableNewAttribute();
}

}  // namespace

void ListController::OnCreate() {
  // The height has to be read before UpdateScrollRange stretches the bar. Layout makes the same
  // check in case it runs first.
  if (!scrollbarHeight_) scrollbarHeight_ = scrollbar->height();
  Camera2DPositioner::AddOnReposition({this, &ListController::OnReposition});
}

void ListController::OnRemove() {
  Camera2DPositioner::RemoveOnReposition({this, &ListController::OnReposition});
  DestroyList();
  DestroyCatcher();
  // With no count source, OnReposition, AdjustScroll and OnFrame leave the rows alone from here
  // on.
  getItemCount_ = nullptr;
}

void ListController::InitializeList(Delegate<int()> getItemCount, TouchHandler itemClick,
                                    TabAttributeManager* tabAttributes, int scrollToItem) {
  getItemCount_ = std::move(getItemCount);
  itemClick_ = std::move(itemClick);
  tabAttributeManager = tabAttributes;
  Layout(true, scrollToItem);
}

void ListController::UpdateList(int scrollToItem) { Layout(false, scrollToItem); }

// The count source is kept, so a later UpdateList builds the rows afresh and initializes them all
// as new.
void ListController::DestroyList() {
  for (; !listItems_.empty(); listItems_.pop_back()) {
    if (listItems_.back()) listItems_.back()->object().Destroy();
  }
  itemCount_ = 0;
  allItemsHeight_ = 0;
  rowOffsets_.clear();
}

void ListController::Layout(bool isInitial, int scrollToItem) {
  // Taken before rows are added, so that an update initializes just the new ones: with 5 rows made
  // and 8 items, rows 5 to 7.
  const auto previousCount = std::ssize(listItems_);
  itemCount_ = std::max(0, getItemCount_());
  while (std::ssize(listItems_) < itemCount_) {
    SceneObject& row = Instantiate(listItemTemplate, listSceneObject,
                                   [this](SceneObject& built) { built.SetLocalPosition(initialPosition); });
    listItems_.emplace_back(row.Get<ListItemInfo>());
  }

  rowOffsets_.clear();
  allItemsHeight_ = tallestRow_ = 0;
  // A row's height is read after PlaceRow, which updates it. Heights 2, 3 and 1 give offsets 0, 2
  // and 5, a total of 6 and a tallest row of 3.
  for (int index = 0; index < itemCount_; ++index) {
    PlaceRow(index, allItemsHeight_, isInitial || index >= previousCount);
    const float rowHeight = listItems_[index]->ItemHeight();
    rowOffsets_.push_back(allItemsHeight_);
    allItemsHeight_ += rowHeight;
    tallestRow_ = std::max(tallestRow_, rowHeight);
  }
  if (listBotBorder) listBotBorder->SetLocalY(initialPosition.y - allItemsHeight_);
  if (listBackground) Ref(listBackground->Get<SpriteSliced>())->SetHeight(height());

  // Surplus rows are switched off and kept, so a list that grows again reuses them.
  for (int index = itemCount_; index < std::ssize(listItems_); ++index) listItems_[index]->object().SetActive(false);
  // Has the rows and their badges run OnShow again.
  for (int index = 0; !isInitial && index < itemCount_; ++index) {
    listItems_[index]->object().SetActive(false);
    listItems_[index]->object().SetActive(true);
  }

  if (!scrollbarHeight_) scrollbarHeight_ = scrollbar->height();
  // Hooked up before the value is set, since that call is what moves the parent and fills the
  // rows. The range comes before the value too, because the scrollbar clamps to it.
  scrollbar->onScroll = {this, &ListController::AdjustScroll};
  allRowsWereChecked_ = false;
  UpdateScrollRange();
  float target = scrollToItem == kKeepScroll ? scrollbar->currentValue() : 0;
  if (scrollToItem != kKeepScroll && scrollToItem != 0) {
    // With a top border of 1 and offsets 0, 2 and 5, item 2 scrolls to 6. An index outside the
    // list stops just past the border, while item 0 keeps the border in view.
    target = topBorderHeight + (scrollToItem > 0 && scrollToItem < itemCount_ ? rowOffsets_[scrollToItem] : 0);
  }
  scrollbar->SetCurrentValue(target);
}

void ListController::PlaceRow(int index, float offset, bool initialize) {
  ListItemInfo& row = *listItems_[index];
  // The list and the index are set before the row's virtual methods run, so that overrides can
  // look up their data.
  row.listScript = this;
  row.idInList = index;
  row.wasInitiallyUpdated = false;
  if (initialize) row.InitializeItem();
  row.UpdateItemHeight();

  SceneObject& rowObject = row.object();
  rowObject.SetLocalPosition(initialPosition - Vec3(0, offset, 0));
  if (auto* tweener = rowObject.Get<UIAppearTweener>()) tweener->ExternalRepositionOrScale();
  if (auto* touchable = rowObject.Get<TouchableSceneObject>()) {
    if (!touchable->onClick) touchable->onClick = itemClick_;
    ScrollBy(*touchable);
  }
  // A row that an earlier, shorter layout switched off comes back here.
  rowObject.SetActive(true);
}

void ListController::ScrollBy(TouchableSceneObject& touchable) {
  touchable.sendDragEvents = true;
  touchable.onDragStart = {this, &ListController::DragStart};
  touchable.onDragMove = {this, &ListController::DragMove};
  touchable.onDragEnd = {this, &ListController::DragEnd};
}

// The bar is stretched from its built height, not its current one, so repeated calls do not add
// up.
void ListController::UpdateScrollRange() {
  if (resizeHeightWithScreenHeight) scrollbar->SetHeight(*scrollbarHeight_ + 2 * Camera2DPositioner::deltaY());
  if (ClipRect* window = object().Get<ClipRect>()) {
    // Moves the lower edge and keeps the upper one: y -10 with height 10 becomes y -12 with height
    // 12, and the top stays at 0.
    window->rect.y += window->rect.height - scrollbar->height();
    window->rect.height = scrollbar->height();
  }
  // A list shorter than the view gets a range of 0, and the scrollbar then hides itself.
  scrollbar->SetMaxValue(std::max(0.0f, height() - scrollbar->height()));
}

void ListController::OnReposition() {
  if (!getItemCount_) return;
  UpdateScrollRange();
  // A new range raises onScroll just when it cuts the value, yet a taller view can show more rows
  // without that.
  AdjustScroll(scrollbar);
}

void ListController::AdjustScroll(Scrollbar2D* sender) {
  listSceneObject->SetLocalY(sender->currentValue());
  if (getItemCount_) FillVisibleRows();
}

bool ListController::IsVisible(const Renderer& renderer) {
  const Camera* const camera = InputManager::instance().cameraForInputDepth();
  return camera && camera->viewPlanes().Intersects(renderer.bounds());
}

void ListController::FillVisibleRows() {
  const Camera* const camera = InputManager::instance().cameraForInputDepth();
  if (!camera) return;
  const ViewPlanes view = camera->viewPlanes();
  // OnFrame compares against this pose, so a list that stays put is not searched again.
  poseWhenFilled_ = listSceneObject->worldMatrix();

  // The first pass after a layout also finds the rows without a renderer; later ones need only look near the view.
  size_t first = 0;
  size_t end = rowOffsets_.size();
  if (std::exchange(allRowsWereChecked_, true)) {
    // Turns a height in the viewport, 1 at the top and 0 at the bottom, into a distance below the
    // first row's top edge, the measure that rowOffsets_ uses.
    const auto offsetAt = [&](float viewportY) {
      return initialPosition.y -
             listSceneObject->InverseTransformPoint(camera->ViewportToWorldPoint({0, viewportY, 0})).y;
    };
    // A row's origin is its top edge, so one that starts above the view can still reach into it.
    // With rows 2 high and a view from 20 to 30, the margin is 4 and rows 8 to 17 are looked at.
    const float margin = 2 * tallestRow_;
    first = std::ranges::lower_bound(rowOffsets_, offsetAt(1) - margin) - rowOffsets_.begin();
    end = std::ranges::upper_bound(rowOffsets_, offsetAt(0) + margin) - rowOffsets_.begin();
  }

  // Filling a row may change the list.
  for (size_t index = first; index < std::min(end, rowOffsets_.size()); ++index) {
    ListItemInfo& row = *listItems_[index];
    if (row.wasInitiallyUpdated) continue;
    const Renderer* const renderer = row.object().Get<Renderer>();
    if (renderer && !view.Intersects(renderer->bounds())) continue;
    row.UpdateItemContent();
    StartNewAttributeDisableProcess(static_cast<int>(index));
    row.wasInitiallyUpdated = true;
  }
}

void ListController::StartNewAttributeDisableProcess(int which) {
  // Drops finished handles, so the vector does not grow with each row filled.
  std::erase_if(runningRoutines_, [](const RoutineHandle& routine) { return routine.IsDone(); });
  runningRoutines_.push_back(ManagerComponent::instance().StartRoutine(DisableNewAttributeLater(this, which)));
}

void ListController::DisableAllVisibleNewAttributes() {
  for (const RoutineHandle& routine : std::exchange(runningRoutines_, {})) routine.Stop();
  // Works on a copy, so a row that changes the list in its override does not upset the loop.
  for (ListItemInfo* row : std::vector(listItems_)) {
    if (row && row->wasInitiallyUpdated) row->DisableNewAttribute();
  }
}

void ListController::DragStart(ITouchable*, TouchAndMouse touch) {
  dragEndedSpeed_ = 0;
  // A second finger's drag joins the one under way instead of making another catcher.
  if (listScrollCatcherInstance_) return;
  listScrollCatcherInstance_ = Instantiate(listScrollCatcher).Get<TouchableSceneObject>();
  listScrollCatcherInstance_->onTouchDown = {this, &ListController::ListScrollCatcher_DragStart};
  listScrollCatcherInstance_->onTouchMove = {this, &ListController::ListScrollCatcher_DragMove};
  listScrollCatcherInstance_->onTouchUp = {this, &ListController::ListScrollCatcher_DragEnd};
  InputManager::instance().onTouchEnded.Add(this, &ListController::AnyTouchEnded);

  // Steps back by this frame's movement so that it counts: a finger at 520 that moved 20 starts
  // from 500, and FollowFinger scrolls those 20 pixels at once.
  dragStartPosY_ = dragPrevPosY_ = touch.position.y - touch.deltaPosition.y;
  scrollbarStartValue_ = scrollbar->currentValue();
  dragStartTime_ = Time::unscaled();
  dragPrevTime_ = Time::unscaled() - touch.deltaTime;
  FollowFinger(touch.position.y);
  onDragStart();
}

void ListController::DragEnd(ITouchable* sender, TouchAndMouse touch) {
  // Otherwise the finger has only passed from the row to the catcher.
  if (dragStartTime_ == Time::unscaled() || touch.touchWasReal) ListScrollCatcher_DragEnd(sender, touch);
}

// Measured from the start of the drag, not from the last step. A finger that overshoots an end by
// 100 pixels has to come back 100 before the list moves.
void ListController::FollowFinger(float touchY) {
  scrollbar->SetCurrentValue(scrollbarStartValue_ + PixelsToUnits(touchY - dragStartPosY_));
}

void ListController::ListScrollCatcher_DragStart(ITouchable*, TouchAndMouse) { dragEndedSpeed_ = 0; }

void ListController::ListScrollCatcher_DragMove(ITouchable*, TouchAndMouse touch) {
  FollowFinger(touch.position.y);
  // Position and time are stored together, as the release speed is taken from the last move to the
  // lift.
  dragPrevPosY_ = touch.position.y;
  dragPrevTime_ = Time::unscaled();
}

void ListController::ListScrollCatcher_DragEnd(ITouchable*, TouchAndMouse touch) {
  const float seconds = Time::unscaled() - dragPrevTime_;
  const float speed = seconds > 0 ? (touch.position.y - dragPrevPosY_) / seconds : 0;
  // In 0.05 seconds, 15 pixels make 300 and no glide, 30 make 600 and glide at that, and 250 make
  // 5000, cut to 4000.
  dragEndedSpeed_ = std::abs(speed) <= kSlowestFling ? 0 : std::clamp(speed, -kFastestFling, kFastestFling);
  DestroyCatcher();
}

// A finger lifted over something that came up over the catcher in mid-drag, such as a hint's blocker, ends the drag all
// the same: otherwise the catcher would stay, covering every row for good.
void ListController::AnyTouchEnded(ITouchable* sender, TouchAndMouse touch) {
  // The global event follows the touchable's own, so a lift that the catcher received has already
  // cleared the instance and is not handled twice.
  if (touch.touchWasReal && listScrollCatcherInstance_) ListScrollCatcher_DragEnd(sender, touch);
}

void ListController::DestroyCatcher() {
  if (listScrollCatcherInstance_) listScrollCatcherInstance_->object().Destroy();
  // Cleared so that the next DragStart can make a new catcher.
  listScrollCatcherInstance_ = nullptr;
  InputManager::instance().onTouchEnded.Remove(this, &ListController::AnyTouchEnded);
}

void ListController::OnFrame() {
  // Rows also come into view when the whole list moves, as it does in a dialog that slides in.
  if (getItemCount_ && listSceneObject->worldMatrix() != poseWhenFilled_) FillVisibleRows();

  if (const float wheel = Input::Game().wheel; wheel != 0) {
    dragEndedSpeed_ = 0;
    scrollbar->SetCurrentValue(scrollbar->currentValue() + wheel * kUnitsPerWheelUnit);
  }
  if (dragEndedSpeed_ == 0) return;
  scrollbar->SetCurrentValue(scrollbar->currentValue() + PixelsToUnits(dragEndedSpeed_ * Time::delta()));
  const float value = scrollbar->currentValue();
  const bool isAtEnd = value < kEndTolerance || value > scrollbar->maxValue() - kEndTolerance;
  // At 600 pixels a second, a frame of 0.02 seconds moves 12 pixels and leaves 560. The floor of 0
  // keeps the slowing from reversing the glide.
  const float slowed = std::max(0.0f, std::abs(dragEndedSpeed_) - Time::delta() * kDeceleration);
  dragEndedSpeed_ = isAtEnd ? 0 : std::copysign(slowed, dragEndedSpeed_);
}

}  // namespace fk
