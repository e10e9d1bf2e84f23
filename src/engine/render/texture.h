#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/render/image.h"

namespace fk {

enum class WrapMode { Clamp, Repeat };

// A picture that can be drawn. It reaches the graphics device when it is first drawn and leaves it after the last
// `shared_ptr` is dropped, so all of this works without a window. Texture coordinates count from the bottom left.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  explicit Texture(Image image);
  // A picture file of known size, which is not read until its pixels are needed.
  Texture(std::filesystem::path file, int width, int height);
  virtual ~Texture() = default;

  // From the bytes of a PNG or JPEG file; null when they are neither.
  static std::shared_ptr<Texture> Decode(std::string_view bytes);

  WrapMode wrapMode = WrapMode::Clamp;

  int width() const { return width_; }
  int height() const { return height_; }

  // The pixels, which stay readable for as long as the texture lives.
  virtual const Image& image();
  // Coordinates outside the texture follow the wrap mode.
  Color GetPixel(int x, int y);
  // Replaces the pixels, and the size with them.
  void SetImage(Image image);

  // Grows whenever the pixels change.
  unsigned version() const { return version_; }
  // Whether the pixels are those of a packaged file, and so can be read again at any time.
  bool isPackaged() const { return !file_.empty(); }
  // The pixels, without keeping those of a packaged file in memory.
  Image CopyImage();

 protected:
  Texture(int width, int height) : width_(width), height_(height) {}

  int width_ = 0;
  int height_ = 0;
  unsigned version_ = 1;
  Image image_;

 private:
  std::filesystem::path file_;
};

// A texture that cameras draw into: see `Camera::targetTexture`. It starts transparent.
class RenderTexture : public Texture {
 public:
  // With no depth bits, meshes cover one another in the order in which they are drawn.
  RenderTexture(int width, int height, int depthBits = 24);

  bool hasDepth() const { return hasDepth_; }

  // Reads back what has been drawn so far.
  const Image& image() override;
  Image ReadPixels(int left, int bottom, int width, int height) { return image().Cropped(left, bottom, width, height); }

 private:
  bool hasDepth_;
};

}  // namespace fk
