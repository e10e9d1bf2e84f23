// What the camera screen and the AR screen do alike with a finished photo.
#pragma once

#include <memory>
#include <string>

#include "dialogs/dialog.h"
#include "engine/date_time.h"
#include "engine/math.h"

namespace fk {

class Texture;

inline constexpr int kPhotoQuality = 85;

// "FK_202435789.jpg": the numbers are not padded.
std::string PhotoFileName(DateTime localTime);
// Saves the JPEG to the gallery if it may, and shows the photo with a note that says whether it did.
void SaveAndShowPhoto(const std::shared_ptr<Texture>& photo, const std::string& photoBytes, Vec2 size,
                      DialogAction onCancel, DialogAction onAction);

}  // namespace fk
