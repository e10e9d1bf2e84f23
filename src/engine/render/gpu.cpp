/*
 * Keeps OpenGL copies of textures and meshes, keyed by address and checked against a weak pointer
 * to the original. Packed serves pictures in halved sizes, from shared atlas pages or from
 * textures of their own; Whole keeps one full-size texture per original and also serves render
 * targets and glyph sheets. Pictures are uploaded with premultiplied alpha, which the blend
 * function expects. BeginFrame drops copies whose original is gone and may delete the atlas pages,
 * so a Placement must not be kept across frames. The calls need a current OpenGL context, which
 * OpenGpu sees to.
 */
#include "engine/render/gpu.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/render/glyph_sheet.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/singleton.h"
#include "engine/window.h"

namespace fk {
namespace {

constexpr int kPageSize = 2048;
constexpr int kLargestAtlasSide = 640;
// With more pages than this the atlas starts afresh, and fills again with what is really on screen.
constexpr size_t kPageBudget = 3;
constexpr int kShelfStep = 16;
// A large packaged picture that has not been drawn for so many frames gives its memory back.
constexpr unsigned kIdleFrames = 1800;
// Smaller pictures are drawn whole, transparent or not: their parts would save less than their triangles cost.
constexpr int kLeastCoveredSide = 96;

// The window comes first, so that the Gpu is destroyed while the window's context still exists.
struct Device {
  std::optional<Window> hiddenWindow;
  std::optional<Gpu> gpu;
};

// Says whether the image is opaque.
bool Premultiply(Image& image) {
  bool opaque = true;
  for (Color32& pixel : image.pixels()) {
    if (pixel.a == 255) continue;
    opaque = false;
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
  }
  return opaque;
}

void Unpremultiply(Image& image) {
  for (Color32& pixel : image.pixels()) {
    if (pixel.a == 255 || pixel.a == 0) continue;
    // A channel above its alpha would pass 255, so it is capped. The way there and back can lose a
    // step: 200 at alpha 128 is stored as 100 and returns as 199.
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a);
    }
  }
}

const Color32& Clamped(const Image& image, int x, int y) {
  return image.at(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

// An odd side is rounded up.
Image Halved(const Image& image) {
  Image half((image.width() + 1) / 2, (image.height() + 1) / 2);
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      // A side of 5 becomes 3, and the last texel counts column 4 twice. Colours must be
      // premultiplied by now, or the hidden colour of clear texels would tint the mean.
      const Color32 &a = image.at(2 * x, 2 * y), &b = Clamped(image, 2 * x + 1, 2 * y),
                    &c = Clamped(image, 2 * x, 2 * y + 1), &d = Clamped(image, 2 * x + 1, 2 * y + 1);
      const auto mean = [&](uint8_t Color32::* channel) {
        return static_cast<uint8_t>((a.*channel + b.*channel + c.*channel + d.*channel + 2) / 4);
      };
      half.at(x, y) = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
    }
  }
  return half;
}

// Leaves the texture bound.
GLuint CreateTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // The default filter asks for mipmaps, and without them the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

void Store(int width, int height, const Color32* pixels) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

bool IsSoftwareRasteriser() {
  const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

void Attribute(GLuint location, GLint count, GLenum type, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  // Bytes are normalised, so 255 reaches the shader as 1. The pointer is stored in the bound
  // vertex array and refers to the bound array buffer.
  glVertexAttribPointer(location, count, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

Gpu& OpenGpu() {
  Device& device = Singleton<Device>();
  if (!device.gpu) {
    // A context that is already current is used as it is. The Gpu's constructor calls OpenGL, so
    // the window has to come before it.
    if (!SDL_GL_GetCurrentContext()) {
      device.hiddenWindow.emplace(Window::Options{.width = 1, .height = 1, .offscreen = true});
    }
    device.gpu.emplace();
  }
  return *device.gpu;
}

Gpu* FindGpu() {
  auto& gpu = Singleton<Device>().gpu;
  return gpu ? &*gpu : nullptr;
}

// CreateBuffers leaves the batch buffers bound, and the Attribute calls below rely on that.
Gpu::Gpu() : isSoftware(IsSoftwareRasteriser()), batches_(CreateBuffers()) {
  Attribute(0, 4, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, clipPosition));
  Attribute(1, 2, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, uv));
  Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), offsetof(BatchVertex, color));
  Attribute(3, 2, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, extra));
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
}

Gpu::~Gpu() {
  ClearAtlas();
  for (auto& [texture, copy] : textures_) Release(copy);
  for (auto& [mesh, copy] : meshes_) Release(copy.buffers);
  Release(batches_);
}

void Gpu::BeginFrame() {
  ++frame_;
  stats = {};
  DropUnused();
}

void Gpu::DropUnused() {
  // The budget is checked between frames and not in ShelfFor, so placements handed out during a
  // frame hold until it ends, even if the atlas passes the budget meanwhile.
  if (pages_.size() > kPageBudget) ClearAtlas();
  std::erase_if(textures_, [this](const auto& entry) {
    const TextureCopy& copy = entry.second;
    const auto original = copy.original.lock();
    // A picture with a level in the atlas never counts as idle: its release would free no page.
    const bool idle = original && original->isPackaged() && frame_ - copy.lastUsedFrame > kIdleFrames &&
                      std::ranges::none_of(copy.levels, &Level::inAtlas);
    if (original && !idle) return false;
    Release(copy);
    return true;
  });
  std::erase_if(meshes_, [](const auto& entry) {
    if (!entry.second.original.expired()) return false;
    Release(entry.second.buffers);
    return true;
  });
}

Gpu::TextureCopy& Gpu::CopyOf(Texture& texture) {
  TextureCopy& copy = textures_[&texture];
  if (copy.original.expired()) {  // New, or left by a dead texture at the same address.
    Release(copy);
    // The texture has to be owned by a shared_ptr. With an empty weak pointer, each call would
    // start a new copy.
    copy = {texture.weak_from_this()};
  }
  copy.lastUsedFrame = frame_;
  return copy;
}

void Gpu::Release(const TextureCopy& copy) {
  for (const Level& level : copy.levels) {
    if (!level.inAtlas) glDeleteTextures(1, &level.placement.texture);
  }
  glDeleteTextures(1, &copy.whole.texture);
  glDeleteFramebuffers(1, &copy.framebuffer);
  glDeleteRenderbuffers(1, &copy.depthBuffer);
}

Placement Gpu::Packed(Texture& texture, int wanted) {
  auto& levels = CopyOf(texture).levels;
  if (levels[wanted].placement.texture) return levels[wanted].placement;

  Image image = texture.CopyImage();
  const bool opaque = Premultiply(image);
  // Built from the full size, before any halving. ClearAtlas leaves it alone, so a refill finds it
  // there.
  if (TextureCopy& copy = CopyOf(texture);
      !opaque && !copy.coverage && std::max(image.width(), image.height()) >= kLeastCoveredSide) {
    copy.coverage.emplace(image);
  }
  Vec2 exactSize(image.width(), image.height());
  for (int index = 0; index < kLevels; ++index, exactSize /= 2) {
    // Larger sizes get a texture of their own. A picture 1200 wide with level 1 wanted skips its
    // full size and puts 600 and the sizes that follow in the atlas.
    const bool small = std::max(image.width(), image.height()) <= kLargestAtlasSide;
    // The reduced sizes are cheap, and having them spares a growing sprite a reading of its file for each.
    if (Level& level = levels[index]; !level.placement.texture && (index == wanted || (index > 0 && small))) {
      if (small) {
        level = {AddToAtlas(image), true};
      } else {
        level.placement = {.texture = CreateTexture(), .opaque = opaque};
        Store(image.width(), image.height(), image.pixels().data());
      }
      // An odd side was rounded up, so part of the last texel lies beyond the picture: 5 wide is
      // stored as 3 but covers 2.5, and uvScale shrinks by 2.5 / 3.
      level.placement.uvScale *= exactSize / Vec2(image.width(), image.height());
    }
    if (index >= wanted && !small) break;
    image = Halved(image);
  }
  return levels[wanted].placement;
}

// Null until Packed has read the picture, and afterwards if it is opaque or small.
const Coverage* Gpu::CoverageOf(const Texture& texture) const {
  const auto copy = textures_.find(&texture);
  return copy != textures_.end() && copy->second.coverage ? &*copy->second.coverage : nullptr;
}

Placement Gpu::AddToAtlas(const Image& image) {
  // A gutter that repeats the edge keeps the neighbours out of the filter.
  Image framed(image.width() + 2, image.height() + 2);
  for (int y = 0; y < framed.height(); ++y) {
    for (int x = 0; x < framed.width(); ++x) framed.at(x, y) = Clamped(image, x - 1, y - 1);
  }
  Shelf& shelf = ShelfFor(framed.width(), framed.height());
  const int left = std::exchange(shelf.used, shelf.used + framed.width());
  // Bound after ShelfFor, which leaves a fresh page bound when it adds one, while the shelf may
  // also be on an older page.
  glBindTexture(GL_TEXTURE_2D, shelf.page);
  glTexSubImage2D(GL_TEXTURE_2D, 0, left, shelf.bottom, framed.width(), framed.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  framed.pixels().data());
  return {shelf.page, Vec2(left + 1, shelf.bottom + 1) / float{kPageSize},
          Vec2(image.width(), image.height()) / float{kPageSize}};
}

Gpu::Shelf& Gpu::ShelfFor(int width, int height) {
  height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves_) {
    // A height of 50 counts as 64 and accepts shelves from 64 to 96, so a low picture does not use
    // up a tall shelf.
    if (shelf.height >= height && shelf.height <= height * 3 / 2 && shelf.used + width <= kPageSize) return shelf;
  }
  // Without shelves the bottom is the page's end, which forces a first page below. New shelves go
  // on the last page only, though those of older pages still take pictures.
  int bottom = shelves_.empty() ? kPageSize : shelves_.back().bottom + shelves_.back().height;
  if (bottom + height > kPageSize) {
    pages_.push_back(CreateTexture());
    Store(kPageSize, kPageSize, nullptr);
    bottom = 0;
  }
  return shelves_.emplace_back(pages_.back(), bottom, height, 0);
}

void Gpu::ClearAtlas() {
  glDeleteTextures(pages_.size(), pages_.data());
  pages_.clear();
  shelves_.clear();
  for (auto& [texture, copy] : textures_) {
    for (Level& level : copy.levels) {
      // Forgets the deleted page, so that Packed fills the level again when it is next wanted.
      // Levels with a texture of their own survive.
      if (level.inAtlas) level = {};
    }
  }
}

Placement Gpu::Whole(Texture& texture) {
  TextureCopy& copy = CopyOf(texture);
  const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  if (copy.version == texture.version() && copy.wrap == wrap) return copy.whole;

  if (!copy.whole.texture) copy.whole.texture = CreateTexture();
  glBindTexture(GL_TEXTURE_2D, copy.whole.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  copy.wrap = wrap;
  // Records the new version and compares the old one: if they are equal, only the wrap mode has
  // changed and the pixels need no upload.
  if (std::exchange(copy.version, texture.version()) == texture.version()) return copy.whole;

  if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
    CreateTarget(*target, copy);
  } else if (const auto* sheet = dynamic_cast<const GlyphSheet*>(&texture)) {
    // Rasterise must have run since the sheet last grew, for distances() gets its size there and
    // not in Allocate. Rows of 1024 bytes fit the default unpack alignment of 4.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, sheet->width(), sheet->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 sheet->distances().data());
  } else {
    Image image = texture.CopyImage();
    copy.whole.opaque = Premultiply(image);
    Store(image.width(), image.height(), image.pixels().data());
    if (texture.isPackaged()) glGenerateMipmap(GL_TEXTURE_2D);
    // The filter has to follow the mipmaps: one that asks for missing levels would make the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.isPackaged() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  }
  return copy.whole;
}

void Gpu::CreateTarget(const RenderTexture& target, TextureCopy& copy) {
  Store(target.width(), target.height(), nullptr);
  // On a later version the framebuffer stays, since the texture attached to it keeps its name.
  if (copy.framebuffer) return;
  glGenFramebuffers(1, &copy.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.whole.texture, 0);
  if (target.hasDepth()) {
    glGenRenderbuffers(1, &copy.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, copy.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, copy.depthBuffer);
  }
  // A scissor left on would limit the clear, and the new storage has undefined content until it is
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::BindTarget(RenderTexture* target) {
  if (target) Whole(*target);
  glBindFramebuffer(GL_FRAMEBUFFER, target ? CopyOf(*target).framebuffer : 0);
}

Texture& Gpu::CopyToScratch(RenderTexture* target, glm::ivec2 targetSize, std::span<const PixelBox> parts) {
  const glm::ivec2 size = scratch_ ? glm::ivec2(scratch_->width(), scratch_->height()) : glm::ivec2(0);
  // Grows on each axis by itself and never shrinks: 800 by 600 and then 600 by 900 give 800 by
  // 900.
  if (const glm::ivec2 needed = glm::max(size, targetSize); needed != size) {
    scratch_ = std::make_shared<RenderTexture>(needed.x, needed.y, 0);
  }
  BindTarget(scratch_.get());
  // BindTarget has set both the read and the draw binding to the scratch, so the source must be
  // set after it. CopyOf makes no framebuffer: the target must have been bound before.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target ? CopyOf(*target).framebuffer : 0);
  // Blits obey the scissor too. It stays off on return.
  glDisable(GL_SCISSOR_TEST);
  for (const auto& [low, high] : parts) {
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  BindTarget(target);
  return *scratch_;
}

Image Gpu::Read(RenderTexture& target) {
  BindTarget(&target);
  Image image(target.width(), target.height());
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  // The blend function leaves premultiplied colours in a target, and Packed or Whole would
  // multiply them a second time if the image were uploaded.
  Unpremultiply(image);
  return image;
}

Gpu::Buffers Gpu::CreateBuffers() {
  Buffers buffers;
  glGenVertexArrays(1, &buffers.layout);
  glGenBuffers(1, &buffers.vertices);
  glGenBuffers(1, &buffers.indices);
  glBindVertexArray(buffers.layout);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  // This binding is kept in the vertex array, so binding the layout brings the indices back. The
  // array buffer's is not.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
  return buffers;
}

void Gpu::Release(const Buffers& buffers) {
  glDeleteVertexArrays(1, &buffers.layout);
  glDeleteBuffers(1, &buffers.vertices);
  glDeleteBuffers(1, &buffers.indices);
}

void Gpu::BindMesh(const Mesh& mesh) {
  MeshCopy& copy = meshes_[&mesh];
  // The weak pointer rules out a dead mesh at the same address with an equal version number.
  if (!copy.original.expired() && copy.version == mesh.version()) {
    glBindVertexArray(copy.buffers.layout);
    return;
  }
  Release(copy.buffers);
  copy = {mesh.weak_from_this(), mesh.version(), CreateBuffers()};
  const std::span vertices(mesh.vertices());
  const std::span indices(mesh.triangles());
  glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STATIC_DRAW);
  Attribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
  Attribute(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
  Attribute(3, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, node));
}

void Gpu::UploadBatches(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) {
  BindBatches();
  // The array buffer is not part of a vertex array, and BindMesh may have left its own bound. Each
  // upload replaces the whole contents of the last one.
  glBindBuffer(GL_ARRAY_BUFFER, batches_.vertices);
  glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
}

}  // namespace fk
