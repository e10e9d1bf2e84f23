/*
 * Tries to put a finished JPEG into the phone's gallery, then opens a dialog with the photo and a
 * note on how that went. The dialog is requested in either case, so a failed save does not keep
 * the photo from the player.
 */
#include "exploration/photo.h"

#include "core/devices/permissions.h"
#include "core/devices/save_to_gallery.h"
#include "dialogs/dialog_headers.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "ui/fade_out.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

bool SaveToGallery(const std::string& photoBytes) {
  using namespace qrvPlugin::Permissions;
  const PermissionStatus status = CrossPlatform::IsPermissionGranted(Permission::WRITE_EXTERNAL_STORAGE);
  // These two statuses go on to the attempt, and an exception from it becomes false below.
  if (status != PermissionStatus::GRANTED && status != PermissionStatus::BLOCKEDORNEVERASKED) return false;
  try {
    qrvPlugin::SaveToGallery::CrossPlatform::SaveImageToGallery(PhotoFileName(WallClock::LocalNow()), photoBytes);
    return true;
  } catch (const std::exception& error) {
    LogWarning("The photo was not saved: {}", error.what());
    return false;
  }
}

}  // namespace

std::string PhotoFileName(DateTime localTime) {
  // Year 2024, month 3, day 5 and the time 7:08:09 give "FK_202435789.jpg".
  return fmt::format("FK_{}{}{}{}{}{}.jpg", localTime.year(), localTime.month(), localTime.day(), localTime.hour(),
                     localTime.minute(), localTime.second());
}

void SaveAndShowPhoto(const std::shared_ptr<Texture>& photo, const std::string& photoBytes, Vec2 size,
                      DialogAction onCancel, DialogAction onAction) {
  const char* const note = SaveToGallery(photoBytes) ? "IMAGE_SAVED_TO_GALLERY" : "IMAGE_CHANGE_IOS_APP_SETTINGS";
  IDialog* const dialog = DialogsManager::instance().ShowCapture(Translate(note), photo, size, onCancel, onAction);
  // The note can fade only in a dialog of this type. For another type, or for null, the cast gives
  // null and the fade is skipped.
  if (auto* const frame = dynamic_cast<DialogWithImageActions*>(dialog)) {
    frame->notifyText->Get<TextFadeOut>()->FadeInOut();
  }
}

}  // namespace fk
