/*
 * Moves pictures between files and memory and makes cropped or resized copies. Files start at the
 * top row and an Image at the bottom one, so decoding and both encoders go through Flipped.
 * Failure shows as an empty optional when decoding and as an empty string when encoding.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace fk {
namespace {

constexpr int kChannels = 4;

// Files count their rows from the top.
Image Flipped(const void* pixels, int width, int height) {
  // In a picture three rows high, source row 0 lands at y = 2. Turning twice restores the order,
  // so one function serves both directions.
  Image image(width, height);
  const size_t rowBytes = static_cast<size_t>(width) * kChannels;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&image.at(0, height - 1 - y), static_cast<const char*>(pixels) + y * rowBytes, rowBytes);
  }
  return image;
}

// The encoders may hand over a file in several pieces, so each is added to the end.
void Append(void* bytes, void* data, int size) {
  static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), size);
}

}  // namespace

Image::Image(int width, int height, Color32 fill) {
  // A size of zero or less gives an image of 0 by 0, which Cropped relies on when the rectangle
  // misses the picture.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, fill);
}

Image Image::Cropped(int left, int bottom, int width, int height) const {
  // The far edges are worked out before left and bottom are clamped. A left of -2 with a width of
  // 5 ends at 3 and keeps 3 columns; clamped first, it would wrongly keep 5.
  const int right = std::min(left + width, width_), top = std::min(bottom + height, height_);
  left = std::max(left, 0);
  bottom = std::max(bottom, 0);
  Image part(right - left, top - bottom);
  for (int y = 0; y < part.height_; ++y) std::copy_n(&at(left, bottom + y), part.width_, &part.at(0, y));
  return part;
}

Image Image::Resized(int width, int height) const {
  Image result(width, height);
  if (empty() || result.empty()) return result;
  constexpr int kAlphaChannel = 3;
  // Naming the alpha channel weights colours by alpha, so the hidden colour of clear pixels does
  // not bleed into the edges.
  stbir_resize_uint8_generic(&pixels_[0].r, width_, height_, 0, &result.pixels_[0].r, width, height, 0, kChannels,
                             kAlphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                             nullptr);
  return result;
}

std::optional<Image> DecodeImage(std::string_view bytes, int largestSide) {
  // The library knows more formats, but pictures from the network are kept to these two.
  if (!(bytes.starts_with("\x89PNG") || bytes.starts_with("\xff\xd8")) || bytes.size() > INT_MAX) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0;
  // Reads the size from the header alone, so a small file that claims huge dimensions costs no
  // memory.
  if (!stbi_info_from_memory(data, size, &width, &height, nullptr) || std::max(width, height) > largestSide) {
    return std::nullopt;
  }
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(data, size, &width, &height, nullptr, kChannels), stbi_image_free);
  if (!pixels) return std::nullopt;
  return Flipped(pixels.get(), width, height);
}

std::string EncodePng(const Image& image) {
  std::string bytes;
  if (image.empty()) return bytes;
  const Image rows = Flipped(image.pixels().data(), image.width(), image.height());
  stbi_write_png_to_func(Append, &bytes, rows.width(), rows.height(), kChannels, rows.pixels().data(), 0);
  return bytes;
}

std::string EncodeJpeg(const Image& image, int quality) {
  std::string bytes;
  if (image.empty()) return bytes;
  const Image rows = Flipped(image.pixels().data(), image.width(), image.height());
  // JPEG has no alpha, so the encoder leaves that channel out.
  stbi_write_jpg_to_func(Append, &bytes, rows.width(), rows.height(), kChannels, rows.pixels().data(), quality);
  return bytes;
}

}  // namespace fk
