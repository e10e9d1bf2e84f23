/*
 * Shows the tutorial's popups, takes them down again and records finished chapters. Hints for
 * buttons and areas go through `Show`, which stops time if asked and starts a routine that waits
 * for dialogs to clear before it opens the popup. The power bar has its own path: its button loses
 * its touch handler until the bar has rested, then carries the tutorial's handler until the tap.
 * `shownTutorials_` lists the open popups, and `Forget` takes one off it, restarts time and gives
 * the button its handler back.
 */
#include "tutorial/tutorial_manager.h"

#include <bit>

#include <fmt/format.h>

#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/render/renderer.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/presentation/power_bar_controller.h"
#include "platform/analytics.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_popup.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

// The first opponent, and the one for a player who has that monster too.
constexpr int kFirstEnemyId = 1;
constexpr int kOtherFirstEnemyId = 13;

// A hint over a dialog that the tutorial did not open would leave the dialog's buttons out of reach.
bool MustWaitForDialogs(bool waitForNoDialogs) {
  const DialogsManager& dialogs = DialogsManager::instance();
  if (dialogs.HoldsBackTutorialHints()) return true;
  // The store does not count against the hint: alone it gives 1 > 1 and the hint may show, while
  // with a second dialog 2 > 1 makes it wait.
  return waitForNoDialogs && dialogs.activeDialogs().size() > (dialogs.IsDialogStoreVisible() ? 1 : 0);
}

}  // namespace

void TutorialManager::CompleteChapter(TutorialStates chapter) {
  static constexpr std::array kNames = {"Fight1", "Crafting", "Fight2", "HealthRestore", "BuySlot", "ManageMonster"};
  UserInfo& user = *AllPersistentInfo::instance().userInfo;
  user.FinishTutorial(chapter);
  tutorialStep = 0;
  // The chapter must be a single bit, whose position picks the name: 4 has two trailing zeros and
  // gives "Fight2". A position past the last name makes `at` throw.
  Analytics::DesignEvent(
      fmt::format("Tutorial:{}:_Done", kNames.at(std::countr_zero(static_cast<std::uint64_t>(chapter)))));
  BackendCalls::instance().SendTutorialProgress();
}

void TutorialManager::StartFirstFight() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // A player whose first monster is 1 meets 13, and one with any other meets 1. The list must not
  // be empty here.
  const int id = store.userOwnedMonsters_list.at(0)->monsterId() == kFirstEnemyId ? kOtherFirstEnemyId : kFirstEnemyId;
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = -1;
  store.fightType = FightType::RandomPlayer;
  store.chosenEnemyMonster = OwnedMonster::GetRandomStatsOwnedMonster(id, 1, store.allMonsters.at(id)->name);
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightScreen;
}

void TutorialManager::ShowTutorialForButtons(const std::vector<Ref<TouchableSceneObject>>& buttons, const Hint& hint) {
  // The buttons are captured by value, because the popup may open frames later, when the caller's
  // vector is gone.
  Show(hint, [buttons](TutorialPopup& popup, const Hint& shown) { popup.IsolateButtons(buttons, shown); });
}

void TutorialManager::ShowTutorialForArea(SceneObject* areaCenter, Vec3 areaCenterOffset, Vec3 areaSize,
                                          const Hint& hint) {
  TutorialPopup::Area area{.offset = areaCenterOffset, .size = areaSize};
  if (areaCenter) area.center = Ref(areaCenter);
  Show(hint, [area](TutorialPopup& popup, const Hint& shown) { popup.IsolateArea(area, shown, false); });
}

void TutorialManager::Show(Hint hint, Delegate<void(TutorialPopup&, const Hint&)> isolate) {
  // Time stops at the request, not when the popup opens, so the game also stands still while
  // dialogs hold the hint back.
  if (hint.pause) {
    PauseTime();
    // It would never be over.
    hint.popupAppearDelay = 0;
  }
  ManagerComponent::instance().StartRoutine(DoActionAfterCondition(
      hint.waitForNoDialogs, &MustWaitForDialogs, {this, [this, hint, isolate] { isolate(NewPopup(), hint); }}));
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// condition is tested before the first wait, so with nothing in the way no frame is lost.
Routine TutorialManager::DoActionAfterCondition(bool conditionBool, Delegate<bool(bool)> condition, Action action) {
  while (condition(conditionBool)) co_await NextFrame();
  action();
}

TutorialPopup& TutorialManager::NewPopup() {
  return *shownTutorials_.emplace_back(dynamic_cast<TutorialPopup&>(*DialogsManager::instance().ShowTutorial()));
}

void TutorialManager::ShowTutorialForPowerBar(PowerBarController& powerBar, TouchableSceneObject& button,
                                              std::string infoText, Delegate<void(SceneObject*)> callbackAfterClick) {
  powerBarAfterClickCallback_ = std::move(callbackAfterClick);
  powerBarButton_ = button;
  // Until the bar has rested the button has no handler, so an early tap cannot stop the bar.
  powerBarTouchdown_ = std::exchange(button.onTouchDown, nullptr);
  const auto whenRested = [this, bar = Ref(powerBar), infoText = std::move(infoText)](bool rested) {
    rested ? IsolatePowerBar(*bar, infoText) : ReturnPowerBarButton();
  };
  ManagerComponent::instance().StartRoutine(powerBar.WaitForPerfectValue({this, whenRested}));
}

void TutorialManager::IsolatePowerBar(PowerBarController& powerBar, const std::string& infoText) {
  // Added to the whole size, not to each side: a bar of 2 by 1 gets an area of 2.8 by 2.
  constexpr Vec3 kMargin{0.8f, 1, 0};
  powerBarPopup_ = NewPopup();
  powerBarButton_->onTouchDown = {this, &TutorialManager::OnPowerBarClick};
  powerBarPopup_->IsolateArea(
      {.center = Ref(powerBar.object()), .size = powerBar.powerBarInsideRenderer->bounds().size + kMargin},
      {.pointerAxis = PointerAxis::UpRight, .pointerOffset = 1.1f, .infoText = infoText, .textOffset = 4.6f}, true);
}

void TutorialManager::OnPowerBarClick(ITouchable* sender, TouchAndMouse touch) {
  // Copied first, because both hiding the popup and returning the button clear the member.
  const TouchHandler stopTheBar = powerBarTouchdown_;
  powerBarAfterClickCallback_(&TouchableSceneObject::ObjectOf(sender));
  if (powerBarPopup_) HideTutorial(*powerBarPopup_);
  ReturnPowerBarButton();
  stopTheBar(sender, touch);
}

void TutorialManager::ReturnPowerBarButton() {
  if (powerBarButton_) powerBarButton_->onTouchDown = powerBarTouchdown_;
  powerBarButton_ = nullptr;
  powerBarPopup_ = nullptr;
  powerBarTouchdown_ = nullptr;
}

void TutorialManager::HideTutorial(TutorialPopup& popup) {
  // Taken off the list first, so that if hiding leads back to `Forget`, it finds nothing and
  // returns at once.
  Forget(popup);
  DialogsManager::instance().HideDialog(&popup);
}

void TutorialManager::Forget(TutorialPopup& popup) {
  if (std::erase(shownTutorials_, &popup) == 0) return;
  // Time that was stopped already, by a fight's pause, is started again by whatever stopped it, and may have been.
  if (std::exchange(paused_, false) && prevTimeScale_ > 0) Time::SetScale(prevTimeScale_);
  if (powerBarPopup_ == &popup) ReturnPowerBarButton();
}

void TutorialManager::PauseTime() {
  // A second pause must keep the first scale. Otherwise it would save the 0 set by the first, and
  // `Forget`, which skips a saved 0, would leave time stopped.
  if (std::exchange(paused_, true)) return;
  prevTimeScale_ = Time::scale();
  Time::SetScale(0);
}

}  // namespace fk
