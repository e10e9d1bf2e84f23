/*
 * Keeps a picture's pixels in memory, or only the path of its file until they are asked for.
 * image() stores what it reads, while CopyImage reads a packaged file without storing it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <fstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/gpu.h"

namespace fk {

Texture::Texture(Image image) : width_(image.width()), height_(image.height()), image_(std::move(image)) {}

Texture::Texture(std::filesystem::path file, int width, int height)
    : width_(width), height_(height), file_(std::move(file)) {}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
  std::optional<Image> image = DecodeImage(bytes);
  return image ? std::make_shared<Texture>(std::move(*image)) : nullptr;
}

const Image& Texture::image() {
  if (image_.empty() && isPackaged()) image_ = CopyImage();
  return image_;
}

Image Texture::CopyImage() {
  // image() calls back only when a packaged picture has no stored pixels, the very case excluded
  // here, so the two never recurse endlessly.
  if (!isPackaged() || !image_.empty()) return image();
  // The build leaves the pixels of a large picture beside it, unpacked.
  if (std::ifstream raw{std::filesystem::path(file_).replace_extension(".pixels"), std::ios::binary}) {
    Image image(width_, height_);
    // A file that is too short fails the read and falls through to decoding the picture itself.
    if (raw.read(reinterpret_cast<char*>(image.pixels().data()), image.pixels().size_bytes())) return image;
  }
  if (auto decoded = DecodeImage(ReadFile(file_).value_or(""))) return std::move(*decoded);
  LogWarning("Cannot read the picture {}", file_.string());
  return {width_, height_};
}

Color Texture::GetPixel(int x, int y) {
  const Image& pixels = image();
  if (pixels.empty()) return kClear;
  const auto wrap = [this](int index, int count) {
    // With a count of 4, index -1 repeats to 3 and clamps to 0. Adding the count corrects the
    // negative remainder.
    return wrapMode == WrapMode::Repeat ? (index % count + count) % count : std::clamp(index, 0, count - 1);
  };
  return pixels.at(wrap(x, pixels.width()), wrap(y, pixels.height())).ToColor();
}

void Texture::SetImage(Image image) {
  width_ = image.width();
  height_ = image.height();
  image_ = std::move(image);
  // Otherwise isPackaged would still promise that the file holds these pixels.
  file_.clear();
  ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(std::max(width, 1), std::max(height, 1)), hasDepth_(depthBits > 0) {}

const Image& RenderTexture::image() {
  Gpu* const gpu = FindGpu();
  // Every call overwrites the image that earlier references point to, and GetPixel comes through
  // here for each pixel.
  image_ = gpu ? gpu->Read(*this) : Image(width_, height_);
  return image_;
}

}  // namespace fk
