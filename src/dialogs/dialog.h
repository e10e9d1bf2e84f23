// What the dialog stack asks of the things that stand on it.
#pragma once

#include <string>

#include "core/parameters.h"
#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"

namespace fk {

// A dialog's button or its cancel. Answering true closes the dialog; an empty one leaves it open.
using DialogAction = Delegate<bool()>;

// The action of a control that only closes its dialog.
inline bool CloseDialog() { return true; }

// A component on the root of its own object, with everything that it shows less than one unit in front of that root.
// It never destroys itself: it is closed through DialogsManager::HideDialog. Keep one as a Ref<IDialog>.
class IDialog {
 public:
  enum class Role {
    Modal,
    // Lies under all others, and is kept for its next use when it is closed.
    InventoryPopup,
    // Dims the screen by itself, so the shared background is never directly under it.
    TutorialPopup,
  };

  virtual ~IDialog() = default;

  // An important dialog is seen even while the loading overlay is up.
  bool isImportant = false;
  // For the back key and for a tap on the background.
  DialogAction onCancel;
  std::string dialogName;

  virtual Role role() const { return Role::Modal; }
  // Builds the contents and sets x and y. The depth belongs to the stack.
  virtual void SetDialogParams(const Parameters& dialogParameters) = 0;
  // For the stack, once the dialog is off it: destroys the object. An inventory popup only hides instead.
  virtual void Dismiss();

  SceneObject& dialogObject() const;
  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 position) const;
};

class IDialogActions {
 public:
  virtual ~IDialogActions() = default;

  // The cancel button, on the left, and the action button, on the right.
  DialogAction onAction1;
  DialogAction onAction2;
};

// The base of the modal dialogs. It keeps its place relative to the middle of the view, whatever the screen's height.
class ModalDialog : public Component, public IDialog, public IDialogActions {
 public:
  // The local y on a 16:9 screen. It starts as the template's.
  float defaultPosY = 0;

  void OnReposition();

  void OnCreate() override;
  void OnRemove() override;

 protected:
  // Runs the action, which may replace itself or close the dialog, and closes the dialog if it says so.
  void CloseIf(DialogAction action);
};

}  // namespace fk
