/*
 * Ties the dialog interface to the scene object beneath it, and keeps a modal dialog in place from
 * its creation to its removal by listening for camera repositioning.
 */
#include "dialogs/dialog.h"

#include "dialogs/dialogs_manager.h"
#include "engine/scene_object.h"
#include "ui/camera_2d_positioner.h"

namespace fk {

void IDialog::Dismiss() {
  dialogObject().SetActive(false);
  dialogObject().Destroy();
}

// IDialog is no Component itself, so this casts across to the other base. A class that implements
// IDialog without being a Component makes the cast throw std::bad_cast.
SceneObject& IDialog::dialogObject() const { return dynamic_cast<const Component&>(*this).object(); }
Vec3 IDialog::localPosition() const { return dialogObject().localPosition(); }
void IDialog::SetLocalPosition(Vec3 position) const { dialogObject().SetLocalPosition(position); }

void ModalDialog::OnReposition() { object().SetLocalY(defaultPosY - Camera2DPositioner::deltaY()); }

void ModalDialog::OnCreate() {
  defaultPosY = object().localPosition().y;
  Camera2DPositioner::AddOnReposition({this, &ModalDialog::OnReposition});
}

void ModalDialog::OnRemove() { Camera2DPositioner::RemoveOnReposition({this, &ModalDialog::OnReposition}); }

// The action is taken by value: it may replace the member that it was copied from while it is
// still running.
void ModalDialog::CloseIf(DialogAction action) {
  if (action()) DialogsManager::instance().HideDialog(this);
}

}  // namespace fk
