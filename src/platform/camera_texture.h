#pragma once

#include <optional>

#include "engine/render/texture.h"

namespace fk {

// The live picture of the phone's back camera: sky, ground and a skyline that is fixed to the compass.
class CameraTexture : public Texture {
 public:
  // The one format that the device has, and its view angles in degrees.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr float kHorizontalAngle = 60;
  static constexpr float kVerticalAngle = 47;

  // The device picks the nearest format to the one that is asked for.
  CameraTexture(int /*width*/, int /*height*/, int /*fps*/) : Texture(Image(kWidth, kHeight, {0, 0, 0})) {}

  void Play();
  void Stop() { isPlaying_ = false; }
  bool isPlaying() const { return isPlaying_; }
  bool videoVerticallyMirrored() const { return false; }
  // Takes the next picture, if it is playing. That costs nothing while the phone is held still.
  void Update();

 private:
  bool isPlaying_ = false;
  // Heading and pitch.
  std::optional<Vec2> drawnPose_;
};

}  // namespace fk
