// Internal to the renderer.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/color32.h"
#include "engine/render/coverage.h"
#include "engine/render/gpu_programs.h"
#include "engine/render/graphics.h"

namespace fk {

class Mesh;
class RenderTexture;
class Texture;

// A corner of a batched triangle.
struct BatchVertex {
  Vec4 clipPosition;
  Vec2 uv;
  // Premultiplied.
  Color32 color;
  // For a glyph, the factor and the offset that turn its distance into coverage. Under fog, x is the view depth.
  Vec2 extra;
};

// Pixels from `low` up to, but not including, `high`.
struct PixelBox {
  glm::ivec2 low{0, 0};
  glm::ivec2 high{0, 0};

  bool empty() const { return low.x >= high.x || low.y >= high.y; }
  PixelBox Within(const PixelBox& other) const { return {glm::max(low, other.low), glm::min(high, other.high)}; }
  bool operator==(const PixelBox&) const = default;
};

// Where a picture lies on the device, which keeps all pictures premultiplied.
struct Placement {
  GLuint texture = 0;
  Vec2 uvOrigin{0, 0};
  Vec2 uvScale{1, 1};
  // Known to have no transparency, and large enough for that to matter.
  bool opaque = false;
};

// The graphics device's copies of textures and meshes: made when first drawn, and dropped when their original has
// died.
class Gpu {
 public:
  // A packaged picture is kept at full size, a half, a quarter and an eighth, as far as they are asked for.
  static constexpr int kLevels = Coverage::kLevels;

  Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;
  ~Gpu();

  // A packaged picture at one of its sizes; small ones share atlas pages. Picking the size here lets sprites be drawn
  // with plain bilinear filtering, which is much the cheapest on a software rasteriser.
  Placement Packed(Texture& texture, int level);
  // Of a packaged picture that has been packed, and is large and transparent enough for its parts to matter.
  const Coverage* CoverageOf(const Texture& texture) const;
  // Any texture as a whole, up to date and with its wrap mode.
  Placement Whole(Texture& texture);

  // Null for the window.
  void BindTarget(RenderTexture* target);
  // Copies parts of the target to the same places in a scratch texture, so that they can be drawn over while they are
  // being read. Leaves the target bound.
  Texture& CopyToScratch(RenderTexture* target, glm::ivec2 targetSize, std::span<const PixelBox> parts);
  // With straight alpha.
  Image Read(RenderTexture& target);

  void BindMesh(const Mesh& mesh);
  void UploadBatches(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);
  void BindBatches() { glBindVertexArray(batches_.layout); }
  GpuPrograms programs;
  const bool isSoftware;

  // Not while a picture is being put together, since it may move what has been placed.
  void DropUnused();
  // The same, and resets the statistics.
  void BeginFrame();
  RenderStats stats;
  bool isProfiled = false;

 private:
  struct Level {
    Placement placement;
    bool inAtlas = false;
  };
  struct TextureCopy {
    std::weak_ptr<const Texture> original;
    unsigned version = 0;
    unsigned lastUsedFrame = 0;
    std::array<Level, kLevels> levels;
    Placement whole;
    std::optional<Coverage> coverage;
    std::optional<GLint> wrap;
    GLuint framebuffer = 0;
    GLuint depthBuffer = 0;
  };
  struct Buffers {
    GLuint layout = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
  };
  struct MeshCopy {
    std::weak_ptr<const Mesh> original;
    unsigned version = 0;
    Buffers buffers;
  };
  struct Shelf {
    GLuint page;
    int bottom;
    int height;
    int used;
  };

  TextureCopy& CopyOf(Texture& texture);
  void CreateTarget(const RenderTexture& target, TextureCopy& copy);
  Placement AddToAtlas(const Image& image);
  Shelf& ShelfFor(int width, int height);
  void ClearAtlas();
  static void Release(const TextureCopy& copy);
  static Buffers CreateBuffers();
  static void Release(const Buffers& buffers);

  std::unordered_map<const Texture*, TextureCopy> textures_;
  std::unordered_map<const Mesh*, MeshCopy> meshes_;
  std::vector<GLuint> pages_;
  std::vector<Shelf> shelves_;
  Buffers batches_;
  std::shared_ptr<RenderTexture> scratch_;
  unsigned frame_ = 0;
};

// Opens the device at the first call: that of the window or, when there is no window, one that needs no display.
Gpu& OpenGpu();
// Null until then.
Gpu* FindGpu();

}  // namespace fk
