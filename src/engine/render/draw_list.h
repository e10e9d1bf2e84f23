// Internal to the renderer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_shape.h"

namespace fk {

class GlyphSheet;
class Renderer;
class Sprite;
struct MeshVertex;

// One camera's picture. Renderers add their shapes back to front, and `Submit` hands it all to the device.
class DrawList {
 public:
  DrawList(Gpu& gpu, const Camera& camera);

  const Mat4& view() const { return view_; }
  // The pixels that a box in an object's space covers.
  PixelBox PixelsOf(const Rect& rect, const Mat4& toWorld) const;
  // For the shapes that follow.
  PixelBox clip;

  // Each is drawn with the renderer's material.
  void AddSprite(const Sprite& sprite, Vec2 size, const Mat4& toWorld, Color tint, const Renderer& renderer);
  void AddMesh(const Mesh& mesh, const Mat4& toWorld, const Renderer& renderer);
  // A toon mesh, with the world matrix of each of its nodes.
  void AddModel(const Mesh& mesh, std::span<const Mat4> poses, const Renderer& renderer);

  // Glyphs wait for this call, so that all their outlines can go beneath all their faces.
  void FinishText();
  void Submit(RenderTexture* target, std::optional<Color> clearColor);

 private:
  // Its indices count from `firstVertex`, and must live until the shape has gone to the batcher.
  struct Shape {
    DrawState state;
    PixelBox box;
    uint32_t firstVertex;
    std::span<const uint32_t> triangles;
  };
  struct Model {
    const Mesh* mesh;
    const Material* material;
    std::vector<Vec4> nodeRows;
    float outlineWidth;
    bool mirrored;
    PixelBox box;
    PixelBox clip;
  };

  const Material& MaterialOf(const Renderer& renderer) const;
  DrawState StateFor(Shader shader, const Placement& picture, bool opaqueTint) const;
  Color32 VertexColor(Shader shader, Color color) const;
  // How many pixels one unit along x and along y covers, near the origin of a space.
  Vec2 PixelsPerUnit(const Mat4& toClip) const;
  PixelBox PixelsOf(std::span<const BatchVertex> vertices) const;
  Shape ShapeFrom(const DrawState& state, size_t firstVertex, std::span<const uint32_t> triangles) const;
  // The pixels of the shape's box, by camera and object, while drawing is profiled.
  void CountPixels(const Renderer& renderer, const Shape& shape);
  // Whether the shape is opaque, and covers the whole view over what is drawn before it.
  bool HidesAllBefore(const Shape& shape) const;
  void Place(const Shape& shape) { batcher_.Add(shape.state, shape.box, shape.triangles, shape.firstVertex); }

  void AddGlyphSprite(GlyphSheet& sheet, const Sprite& sprite, const Mat4& toWorld, Color tint,
                      const Renderer& renderer);
  // The vertices carry their position in the renderer's space, and the tint of the glyph's face.
  void AddGlyphs(GlyphSheet& sheet, std::span<const MeshVertex> vertices, std::span<const uint32_t> triangles,
                 const Mat4& toWorld, float pixelsPerTexel, const Renderer& renderer);

  void Apply(const DrawState& state);
  void DrawModel(const Model& model);
  void StartFilling();
  // Adds the rectangles for `SmoothEdges`, and gives the parts of the target that they read.
  std::vector<PixelBox> AddSmoothingQuads(std::vector<uint32_t>& indices);
  void SmoothEdges(RenderTexture* target, std::span<const PixelBox> parts, size_t firstIndex, size_t count);
  void DrawTriangles(size_t firstIndex, size_t count);
  // Runs the work, and enters its time under this kind of call when drawing is profiled.
  template <typename Work>
  decltype(auto) Profiled(std::string_view kind, Work&& work);

  Gpu& gpu_;
  const Camera& camera_;
  const Fog fog_;
  const glm::ivec2 size_;
  const Mat4 view_;
  const Mat4 projection_;
  const Mat4 toClip_;
  const Material plainMaterial_;
  const Texture* const white_;

  std::vector<BatchVertex> vertices_;
  Batcher batcher_;
  SpriteShape spriteShape_;
  std::vector<Shape> glyphOutlines_;
  std::vector<Shape> glyphFaces_;
  std::vector<Model> models_;
  // The batches before this one are masks, which must precede the models.
  size_t firstBatchAfterModels_ = 0;
  GLuint program_ = 0;
  std::string callKind_;
};

}  // namespace fk
