// The stack. The show operations are in the files dialogs_manager_*.cpp.
#include "dialogs/dialogs_manager.h"

#include <algorithm>

#include "core/manager_component.h"
#include "dialogs/dialog_helper.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/input_manager.h"
#include "ui/touchable_scene_object.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

using Role = IDialog::Role;

constexpr float kAppearSeconds = 0.3f;
constexpr std::string_view kTermsDialogName = "TermsAndPrivacy";

// Until the player's data is loaded it is not known whether the terms will be asked for.
bool TermsMayBeAskedFor() {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  return store && AllPersistentInfo::userDataStatus() != AllPersistentInfo::UserDataStatus::UpToDate &&
         !store->userInfo->tosTimestamp && !AllPersistentInfo::tempTosTimestamp();
}

constexpr std::string_view kPreloadedTemplates[] = {
    "Dialog_Generic",
    "Dialog_Fancy",
    "Dialog_AbilitySwap",
    "Dialog_Capture",
    "Dialog_Content_Message",
    "Dialog_Content_Buy",
    "Dialog_Content_FightRewards",
    "Dialog_Content_Levelup",
    "Dialog_Content_ChestRewards",
    "Dialog_Content_Empty",
    "Dialog_Content_AbilityBox",
    "Dialog_Store",
    "InventoryPopup",
    "TutorialPopup",
};

SceneObject& NewDialogObject(std::string_view templateStr) {
  SceneObject& object = Instantiate(DialogHelper::GetDialogTemplate(templateStr));
  object.KeepAcrossScenes();
  return object;
}

// Popups do without it when they are alone, or when a tutorial popup points into an inventory popup.
bool NeedsBackground(const std::vector<Ref<IDialog>>& stack) {
  if (stack.size() == 1) return stack[0]->role() == Role::Modal;
  if (stack.size() == 2) return stack[0]->role() != Role::InventoryPopup || stack[1]->role() != Role::TutorialPopup;
  return !stack.empty();
}

}  // namespace

DialogsManager& DialogsManager::instance() { return Singleton<DialogsManager>(); }

DialogsManager::DialogsManager() {
  for (const std::string_view name : kPreloadedTemplates) DialogHelper::GetDialogTemplate(name);

  // Where no templates are registered the stack can still be asked about, and is always empty.
  if (const Template background = Resources::FindTemplate("Dialog_Background")) {
    dialogBackground_ = Instantiate(background);
    dialogBackground_->KeepAcrossScenes();
    dialogBackground_->Get<TouchableSceneObject>()->onClick = {this, &DialogsManager::CancelTopMostDialog};
    initialBackgroundZ_ = dialogBackground_->localPosition().z;
  }
}

const std::vector<Ref<IDialog>>& DialogsManager::activeDialogs() const {
  std::erase_if(activeDialogs_, [](const Ref<IDialog>& dialog) { return !dialog; });
  return activeDialogs_;
}

bool DialogsManager::HasImportantDialogs() const {
  return std::ranges::any_of(activeDialogs(), [](const IDialog* dialog) { return dialog->isImportant; });
}

bool DialogsManager::HasActiveDialogWithName(const std::string& dialogName) const {
  const auto named = [&](const IDialog* dialog) { return dialog && dialog->dialogName == dialogName; };
  return std::ranges::any_of(activeDialogs(), named) ||
         std::ranges::any_of(waiting_, [&](const Waiting& waiting) { return named(waiting.dialog); });
}

bool DialogsManager::HoldsBackTutorialHints() const {
  std::erase_if(waited_, [](const Ref<IDialog>& dialog) { return !dialog; });
  return !waited_.empty() || HasImportantDialogs();
}

bool DialogsManager::HintHoldsScreen() const {
  return std::ranges::any_of(activeDialogs(),
                             [](const IDialog* dialog) { return dialog->role() == Role::TutorialPopup; });
}

// A new player sees the terms before anything else, and an important dialog must be seen at once.
bool DialogsManager::TermsHoldBack(const IDialog& dialog) const {
  if (dialog.isImportant || dialog.dialogName == kTermsDialogName) return false;
  return TermsMayBeAskedFor() ||
         std::ranges::any_of(activeDialogs(), [](const IDialog* open) { return open->dialogName == kTermsDialogName; });
}

bool DialogsManager::MustWait(const IDialog& dialog) const { return HintHoldsScreen() || TermsHoldBack(dialog); }

IDialog& DialogsManager::Show(std::string_view dialogTemplateStr, DialogAction onAction1, DialogAction onAction2,
                              DialogAction onCancel, std::string dialogName, const Parameters& dialogParameters) {
  SceneObject& object = NewDialogObject(dialogTemplateStr);
  IDialog& dialog = *Ref(object.Get<IDialog>());
  auto& actions = dynamic_cast<IDialogActions&>(dialog);
  dialog.onCancel = std::move(onCancel);
  actions.onAction1 = std::move(onAction1);
  actions.onAction2 = std::move(onAction2);
  dialog.dialogName = std::move(dialogName);
  try {
    dialog.SetDialogParams(dialogParameters);
  } catch (...) {
    // Off the stack, nothing could ever close it.
    object.SetActive(false);
    object.Destroy();
    throw;
  }

  const auto appear = qrvPlugin::Helpers::GetParameter<AppearTweener>(dialogParameters, "appearTweener");
  // Under the hint's blocker its buttons could not be reached, and over it the next hint would cover it. Under the
  // terms it would stick out around them, or stand over them.
  if (!TouchableSceneObject::handlingTouch() && MustWait(dialog)) {
    object.SetActive(false);
    if (waiting_.empty()) ManagerComponent::instance().StartRoutine(StackWaitingDialogsWhenFree());
    waiting_.push_back({dialog, appear});
    return dialog;
  }
  Stack(dialog, appear);
  return dialog;
}

void DialogsManager::Stack(IDialog& dialog, const AppearTweener& appear) {
  SceneObject& object = dialog.dialogObject();
  const float z = DepthAt(activeDialogs().size());
  object.SetLocalZ(z);
  if (dialogBackground_) dialogBackground_->SetLocalZ(z);
  InputManager::instance().UpdateZSorting();
  if (dialogBackground_) dialogBackground_->SetActive(true);
  object.SetActive(true);
  appear(object);
  activeDialogs_.push_back(dialog);
}

// A frame later at the soonest, since a hint that is tapped may hand over to the next one. In the order they came,
// except that one held back by the terms lets the others by.
Routine DialogsManager::StackWaitingDialogsWhenFree() {
  // Started before the first of them is put in the list.
  do {
    co_await NextFrame();
    for (size_t i = 0; i < waiting_.size();) {
      const Waiting waiting = waiting_[i];
      if (waiting.dialog && MustWait(*waiting.dialog)) {
        ++i;
        continue;
      }
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!waiting.dialog) continue;
      Stack(*waiting.dialog, waiting.appear);
      waited_.push_back(waiting.dialog);
    }
  } while (!waiting_.empty());
}

// Neither the depth nor the scale of z changes: the stack may move the dialog meanwhile, and flattened buttons would
// tie with the background when the touchables are sorted.
void DialogsManager::_DialogAppearTweener(SceneObject& transform) {
  const Vec3 scale = transform.localScale();
  const Vec3 position = transform.localPosition();
  transform.SetLocalScale({0, 0, scale.z});
  transform.SetLocalPosition({0, 0, position.z});
  const Tween tween = Tween::Of(transform, kAppearSeconds)
                          .Scale(scale)
                          .With(std::make_unique<Vector3XYTweenProperty>(transform, "localPosition", Vec2(position)))
                          .WithEase(Ease::BackOut)
                          .RealTime();
  // The window may have been resized on the way.
  if (auto* dialog = transform.Get<ModalDialog>()) tween.OnComplete({dialog, &ModalDialog::OnReposition});
}

IDialog* DialogsManager::ShowTutorial() {
  SceneObject& object = NewDialogObject("TutorialPopup");
  const Ref popup(object.Get<IDialog>());
  popup->onCancel = [] { return !TutorialManager::instance().active(); };
  object.SetLocalZ(DepthAt(activeDialogs().size()));
  activeDialogs_.push_back(popup);
  object.SetActive(true);
  InputManager::instance().UpdateZSorting();
  return popup;
}

void DialogsManager::StackAtBottom(IDialog& popup) {
  popup.onCancel = &CloseDialog;
  popup.dialogObject().KeepAcrossScenes();
  InputManager::instance().UpdateZSorting();
  // A popup that is filled anew while it shows stays where it is.
  if (std::ranges::count(activeDialogs(), &popup, &Ref<IDialog>::get) == 0) {
    activeDialogs_.insert(activeDialogs_.begin(), popup);
  }
}

void DialogsManager::HideDialog(IDialog* dialog) {
  if (!dialog) return;
  if (std::erase_if(waiting_, [dialog](const Waiting& waiting) { return waiting.dialog == dialog; }) > 0) {
    if (dialog == storeDialog_) storeDialog_ = nullptr;
    return dialog->Dismiss();
  }
  if (activeDialogs().empty()) return;
  const bool isInventory = dialog->role() == Role::InventoryPopup;

  if (const auto found = std::ranges::find(activeDialogs_, dialog, &Ref<IDialog>::get); found != activeDialogs_.end()) {
    const auto position = static_cast<size_t>(found - activeDialogs_.begin());
    activeDialogs_.erase(found);
    for (size_t i = position; !isInventory && i < activeDialogs_.size(); ++i) {
      activeDialogs_[i]->dialogObject().SetLocalZ(DepthAt(i));
    }
    PlaceBackground();
  }
  if (dialog == storeDialog_) storeDialog_ = nullptr;
  dialog->Dismiss();
}

void DialogsManager::PlaceBackground() {
  if (!dialogBackground_) return;
  size_t under = activeDialogs_.empty() ? 0 : activeDialogs_.size() - 1;
  while (under > 0 && activeDialogs_[under]->role() == Role::TutorialPopup) --under;
  // Never in front of the dialog that it lies under: a popup stacked beneath a dialog moves the dialog's place in the
  // stack, but not its depth.
  float z = DepthAt(under);
  if (!activeDialogs_.empty()) z = std::max(z, activeDialogs_[under]->dialogObject().localPosition().z);
  dialogBackground_->SetLocalZ(z);
  InputManager::instance().UpdateZSorting();
  if (!NeedsBackground(activeDialogs_)) dialogBackground_->SetActive(false);
}

void DialogsManager::HideAllDialogs() {
  while (!activeDialogs().empty()) HideDialog(activeDialogs_.back());
}

void DialogsManager::CancelTopMostDialog() {
  // Also clears away a background whose dialogs were destroyed from outside.
  if (activeDialogs().empty()) return PlaceBackground();
  const Ref<IDialog> top = activeDialogs_.back();
  if (top->onCancel()) HideDialog(top);
}

bool DialogsManager::HandleBackAction() {
  if (activeDialogs().empty()) return false;
  CancelTopMostDialog();
  return true;
}

}  // namespace fk
