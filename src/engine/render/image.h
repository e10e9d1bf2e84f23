#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color32.h"

namespace fk {

// Pixels in memory: 8-bit RGBA with straight (not premultiplied) alpha. Like the screen, an image counts from the
// bottom left. Images and their codecs may be used on any thread.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  Color32& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color32& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Row after row, the bottom one first.
  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }

  // The part of the rectangle that lies inside the image.
  Image Cropped(int left, int bottom, int width, int height) const;
  // Filtered, for scaling down as well as up.
  Image Resized(int width, int height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

// The widest or tallest picture that DecodeImage takes unless told otherwise.
constexpr int kLargestImageSide = 8192;

// Reads the bytes of a PNG or JPEG file. Gives none for anything else, and for a picture above `largestSide` pixels a
// side, which is refused before its pixels are unpacked.
std::optional<Image> DecodeImage(std::string_view bytes, int largestSide = kLargestImageSide);
// The bytes of a file; empty for an empty image.
std::string EncodePng(const Image& image);
std::string EncodeJpeg(const Image& image, int quality = 85);

}  // namespace fk
