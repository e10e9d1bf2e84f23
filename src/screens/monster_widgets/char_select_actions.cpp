/*
 * Builds the strip of monster tiles and moves it by arrow, drag or fling. Two numbers drive it:
 * the whole position to reach and the fractional one where the strip stands now. An arrow changes
 * the target, a routine carries the current position towards it frame by frame, and a layout step
 * places and fades the tiles from the two. A drag stops the routine, moves the current position
 * directly and picks a target on release. The tiles are built for the slots and monsters of that
 * moment, so a change in either needs InitializeList again.
 */
#include "screens/monster_widgets/char_select_actions.h"

#include <cmath>

#include <fmt/format.h>

#include "core/global_game_state_manager.h"
#include "core/main_screen_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "store/store_offers_list_type.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr int kTilesInView = 3;
// Positions a second, and as much again for each position still to go.
constexpr float kSlideSpeed = 3;
// Negative because a finger moving left brings in tiles from the right, which raises the position.
constexpr float kPositionsPerScreenWidth = -7;
// Pixels a second.
constexpr float kSlowestFling = 400;
constexpr float kFastestFling = 4000;
constexpr float kHintDelaySeconds = 1;

int Sign(float value) { return (value > 0) - (value < 0); }

int MonsterSlots() { return AllPersistentInfo::instance().userInfo->monsterSlots(); }

// There the last two slots and the tile that sells more are in view.
int LastPosition() { return std::max(0, MonsterSlots() - (kTilesInView - 1)); }

// A tile shows only once it has come three eighths of the way in.
float EdgeAlpha(float shareInView) { return 1.6f * shareInView - 0.6f; }

}  // namespace

void CharSelectActions::InitializeList(int currentLeftItem) {
  // Both belong to the old strip: a routine left running would go on moving the position that is
  // set below.
  StopAllRoutinesProperly();
  DestroyCatcher();
  for (const Ref<SceneObject>& tile : std::exchange(allListItems, {})) {
    tile->SetActive(false);
    tile->Destroy();
  }
  const int slots = MonsterSlots();
  for (int index = 0; index <= slots; ++index) allListItems.emplace_back(MakeTile(index, index == slots));

  // With monster 3 current, -1 gives position 2, so tiles 2, 3 and 4 show. Monster 0 would give
  // -1, which the setter clamps to 0, so it stands on the left instead.
  SetLeftMostItemNumberInOwnedMonstersList(currentLeftItem < 0 ? AllPersistentInfo::instance().currentUserMonster - 1
                                                               : currentLeftItem);
  // The strip starts at its target, so nothing slides after a rebuild.
  currentInterpolatedPosition_ = static_cast<float>(leftMostItemNumberInOwnedMonstersList_);
  CalculateInterpolatedPositions();
  ShowBuySlotHintIfDue();
}

SceneObject& CharSelectActions::MakeTile(int index, bool isLast) {
  const RecordList<OwnedMonster>& monsters = AllPersistentInfo::instance().userOwnedMonsters_list;
  const bool holdsMonster = index < std::ssize(monsters);
  // With 2 monsters and 4 slots, tiles 0 and 1 hold monsters, 2 and 3 are empty, and 4 sells more.
  const Template& kind = holdsMonster ? template_CharSelect_monster
                         : isLast     ? template_CharSelect_buy
                                      : template_CharSelect_empty;
  return Instantiate(kind, listItemsHolder, [&](SceneObject& object) {
    object.name = fmt::format("Tile{}", index + 1);
    CharSelectItemActions& tile = *object.Get<CharSelectItemActions>();
    tile.idInList = index;
    GUIButton2D& button = *tile.button;
    if (holdsMonster) {
      tile.icon->sprite = button.upSprite = button.downSprite =
          VisualItemsLoader::LoadMonsterIcon(monsters[index]->monsterId(), true);
      button.onClick = {this, &CharSelectActions::SelectMonsterClick};
    } else {
      button.onClick = {this, isLast ? &CharSelectActions::AddSlotClick : &CharSelectActions::AddMonsterClick};
    }
    // A swipe may begin on a tile of any kind, so all three kinds get the drag handlers.
    button.sendDragEvents = true;
    button.onDragStart = {this, &CharSelectActions::SlotDragStart};
    button.onDragMove = {this, &CharSelectActions::SlotDragMove};
    button.onDragEnd = {this, &CharSelectActions::SlotDragEnd};
  });
}

// Must run after the tiles are made, since it points at the last one. With fewer than two slots
// the strip rests at position 0, where that tile is in view.
void CharSelectActions::ShowBuySlotHintIfDue() {
  using Steps = TutorialStates_BuySlot;
  TutorialManager& tutorial = TutorialManager::instance();
  if (AllPersistentInfo::userDataStatus() != AllPersistentInfo::UserDataStatus::UpToDate || MonsterSlots() >= 2 ||
      !TutorialManager::NextState(AllPersistentInfo::instance().userInfo->tutorialProgress, TutorialStates::BuySlot) ||
      !TutorialManager::NextState(tutorial.tutorialStep, Steps::ClickOnAddSlot)) {
    return;
  }
  tutorial.ShowTutorialForButtons(
      {allListItems.back()->GetInChildren<TouchableSceneObject>()},
      {
          .windowBoundScale = {1.2f, 1.2f, 1.2f},
          .pointerAxis = PointerAxis::Up,
          .pointerOffset = 0.3f,
          .infoText = Translate("TUTORIAL_BUYSLOT_CLICKONADDSLOT"),
          .textOffset = 3.15f,
          .callbackAfterClick = [] { TutorialManager::instance().MarkStep(Steps::ClickOnAddSlot); },
          .waitForNoDialogs = true,
          .popupAppearDelay = object().Get<UIAppearTweener>()->duration + kHintDelaySeconds,
      });
}

// Sets only the target and the arrows; the tiles stay put until a layout or the routine follows.
// With 5 slots there are 6 tiles and the target stays within 0 to 3.
void CharSelectActions::SetLeftMostItemNumberInOwnedMonstersList(int target) {
  leftMostItemNumberInOwnedMonstersList_ = std::clamp(target, 0, LastPosition());
  arrowToLeft->Get<Renderer>()->SetEnabled(leftMostItemNumberInOwnedMonstersList_ > 0);
  arrowToRight->Get<Renderer>()->SetEnabled(leftMostItemNumberInOwnedMonstersList_ < LastPosition());
}

void CharSelectActions::CalculateInterpolatedPositions() {
  // With target 3 and current position 1.25, toGo is 1.75, next is 2 and remaining is 0.75. Tiles
  // 1 to 4 are then active: 1 is leaving on the left and 4 is entering on the right. At rest toGo
  // is 0 and just three tiles are active.
  const float toGo = static_cast<float>(leftMostItemNumberInOwnedMonstersList_) - currentInterpolatedPosition_;
  const int direction = Sign(toGo);
  // The next whole position on the way, and the share of the step to it that is still to go.
  const int next = leftMostItemNumberInOwnedMonstersList_ - static_cast<int>(toGo);
  const float remaining = std::abs(toGo - std::trunc(toGo));
  const int first = direction > 0 ? next - 1 : next;
  const int last = direction < 0 ? next + kTilesInView : next + kTilesInView - 1;
  const int leaving = direction > 0 ? first : last;
  const int entering = direction > 0 ? last : first;

  for (int index = 0; index < std::ssize(allListItems); ++index) {
    SceneObject& tile = *allListItems[index];
    tile.SetActive(index >= first && index <= last);
    if (!tile.activeSelf()) continue;
    // Spots 1 to 3 are the ones in view. In the example above tile 1 gets spot 0 and is drawn
    // three quarters of the way back to spot 1, as it has only begun to leave.
    const int spot = index - next + 1;
    tile.SetLocalPosition(
        Lerp(spotPositions.at(spot)->localPosition(), spotPositions.at(spot + direction)->localPosition(), remaining));

    // Tiles that do not fade go back to full white, because an earlier frame may have left them
    // half transparent.
    const bool fades = direction != 0 && (index == leaving || index == entering);
    const float alpha = EdgeAlpha(index == leaving ? remaining : 1 - remaining);
    for (SpriteRenderer* renderer : tile.Get<CharSelectItemActions>()->allSpriteRenderers) {
      renderer->color = fades ? renderer->color.WithAlpha(alpha) : kWhite;
    }
  }
}

void CharSelectActions::UpdateListItemPositions() {
  // Set before the check for a running routine, so that one already under way turns round at its
  // next frame instead of a second one being started.
  slotAnimationDirection_ =
      Sign(static_cast<float>(leftMostItemNumberInOwnedMonstersList_) - currentInterpolatedPosition_);
  if (slotAnimation_.IsRunning()) return;
  if (slotAnimationDirection_ == 0) return CalculateInterpolatedPositions();
  slotAnimation_ = StartRoutine(AnimateToNeededPosition());
}

// The target and the direction may change between its frames.
Routine CharSelectActions::AnimateToNeededPosition() {
  float& position = currentInterpolatedPosition_;
  while (true) {
    const auto target = static_cast<float>(leftMostItemNumberInOwnedMonstersList_);
    const auto direction = static_cast<float>(slotAnimationDirection_);
    // Two positions away the strip moves at 9 positions a second, and it slows towards 3 as it
    // arrives, so it never creeps.
    position += Time::delta() * direction * kSlideSpeed * (std::abs(target - position) + 1);
    // Multiplying by the direction makes one test serve both ways. A direction of 0 also counts as
    // arrived, which ends the routine.
    const bool hasArrived = position * direction >= target * direction;
    if (hasArrived) position = target;
    CalculateInterpolatedPositions();
    if (hasArrived) co_return;
    co_await NextFrame();
  }
}

void CharSelectActions::ArrowIsBeingTouched(ITouchable* sender, TouchAndMouse touch) {
  if (!touch.touchDownWasInThisElement) return;
  const int wanted = &TouchableSceneObject::ObjectOf(sender) == arrowToLeft.get() ? -1 : 1;
  const int moving = slotAnimation_.IsRunning() ? slotAnimationDirection_ : 0;
  // At rest an arrow moves the target by one. During a slide the same way the target stays, so
  // touches do not pile up. Against the slide, the left arrow at 1.4 on the way to 3 turns the
  // strip back to 1.
  if (moving == 0) {
    SetLeftMostItemNumberInOwnedMonstersList(leftMostItemNumberInOwnedMonstersList_ + wanted);
  } else if (moving != wanted) {
    // Back to the position that it has just passed.
    SetLeftMostItemNumberInOwnedMonstersList(static_cast<int>(currentInterpolatedPosition_) + (wanted > 0 ? 1 : 0));
  }
  UpdateListItemPositions();
}

void CharSelectActions::SlotDragStart(ITouchable*, TouchAndMouse touch) {
  dragEndedSpeed_ = 0;
  if (listScrollCatcherInstance_) return;
  listScrollCatcherInstance_ = Instantiate(slotSwipeCatcher).Get<TouchableSceneObject>();
  listScrollCatcherInstance_->onTouchDown = {this, &CharSelectActions::ListScrollCatcher_DragStart};
  listScrollCatcherInstance_->onTouchMove = {this, &CharSelectActions::ListScrollCatcher_DragMove};
  listScrollCatcherInstance_->onTouchUp = {this, &CharSelectActions::ListScrollCatcher_DragEnd};
  StopAllRoutinesProperly();

  // Start values are taken from before this touch's latest movement, so the pixels already covered
  // count: at 300 after a move of 20, the drag starts from 280.
  dragStartPosX_ = dragPrevPosX_ = touch.position.x - touch.deltaPosition.x;
  scrolledSlotsPosStartValue_ = currentInterpolatedPosition_;
  dragStartTime_ = Time::unscaled();
  dragPrevTime_ = Time::unscaled() - touch.deltaTime;
  FollowFinger(touch.position.x);
}

void CharSelectActions::SlotDragEnd(ITouchable* sender, TouchAndMouse touch) {
  // Otherwise the finger has only passed from the tile to the catcher.
  if (dragStartTime_ == Time::unscaled() || touch.touchWasReal) ListScrollCatcher_DragEnd(sender, touch);
}

void CharSelectActions::FollowFinger(float touchX) {
  // On a screen 700 pixels wide, a finger that goes 100 to the right takes the position from 2 to
  // 1. Measuring from the start of the drag keeps rounding errors from adding up.
  const float moved = (touchX - dragStartPosX_) * kPositionsPerScreenWidth / static_cast<float>(Screen::width());
  currentInterpolatedPosition_ =
      std::clamp(scrolledSlotsPosStartValue_ + moved, 0.0f, static_cast<float>(LastPosition()));
  CalculateInterpolatedPositions();
}

void CharSelectActions::ListScrollCatcher_DragMove(ITouchable*, TouchAndMouse touch) {
  FollowFinger(touch.position.x);
  // Kept for the release, whose speed is measured over the stretch since the last move.
  dragPrevPosX_ = touch.position.x;
  dragPrevTime_ = Time::unscaled();
}

void CharSelectActions::ListScrollCatcher_DragEnd(ITouchable*, TouchAndMouse touch) {
  // The tile and the catcher can both report the end of a drag; once the catcher is gone, a
  // further report does nothing.
  if (!listScrollCatcherInstance_) return;
  const float seconds = Time::unscaled() - dragPrevTime_;
  const float speed = seconds > 0 ? (touch.position.x - dragPrevPosX_) / seconds : 0;
  dragEndedSpeed_ = std::abs(speed) <= kSlowestFling ? 0 : std::clamp(speed, -kFastestFling, kFastestFling);
  FollowFinger(touch.position.x);

  // A fling carries one position, and one more for each screen width a second.
  const int carried = Sign(dragEndedSpeed_) + static_cast<int>(dragEndedSpeed_ / static_cast<float>(Screen::width()));
  // A release at position 2.3 with 1500 pixels a second to the right, on a screen 1000 wide,
  // carries 1 + 1 positions, so the target is 2 - 2 = 0.
  SetLeftMostItemNumberInOwnedMonstersList(RoundToInt(currentInterpolatedPosition_) - carried);
  UpdateListItemPositions();
  DestroyCatcher();
}

void CharSelectActions::DestroyCatcher() {
  if (listScrollCatcherInstance_) listScrollCatcherInstance_->object().Destroy();
  listScrollCatcherInstance_ = nullptr;
}

void CharSelectActions::SelectMonsterClick(ITouchable* sender, TouchAndMouse) {
  const SceneObject* const parent = TouchableSceneObject::ObjectOf(sender).parent();
  const auto* const tile = parent ? parent->Get<CharSelectItemActions>() : nullptr;
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // The current monster is kept as an index into the owned list, the same number as the tile's, so
  // tapping the current one changes nothing.
  if (!tile || tile->idInList == store.currentUserMonster) return;
  store.currentUserMonster = tile->idInList;
  MainScreenActions::ShowCurrentMonster();
}

void CharSelectActions::AddMonsterClick() {
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowVadaruzuzivaScreen;
}

void CharSelectActions::AddSlotClick() {
  DialogsManager::instance().ShowDialogStore(StoreOffersListType::MonsterSlots);
}

}  // namespace fk
