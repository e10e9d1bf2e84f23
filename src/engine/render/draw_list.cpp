/*
 * Gathers one camera's shapes as clip-space vertices in a single array, and hands them with their
 * draw state, pixel box and indices to the batcher. Sprites and flat meshes go there at once,
 * glyphs wait in two lists until `FinishText`, and models wait in a list of their own for
 * `Submit`. A shape is known by the index of its first vertex, so vertices are appended and not
 * removed, even when an opaque sprite drops the batches before it. The order of the calls is the
 * order of painting, apart from waiting glyphs and from models, which `Submit` draws after the
 * batches up to the last depth mask.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/glyph_sheet.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {
namespace {

// Needs static storage, since a glyph shape keeps a span over these indices until `FinishText`.
constexpr uint32_t kQuadTriangles[] = {0, 1, 2, 0, 2, 3};
// Bilinear filtering skips texels, and shimmers, when a pixel spans about two of them.
constexpr float kMostTexelsPerPixel = 1.75f;

bool IsUnlit(Shader shader) { return shader == Shader::Unlit || shader == Shader::UnlitTransparent; }

Vec2 SizeOf(const Texture& texture) { return {texture.width(), texture.height()}; }

// Steps to a coarser level while a pixel would still span more than 1.75 of the current level's
// texels. At 0.2 pixels per texel the products are 0.35, 0.7 and 1.4, so level 2 is taken, unless
// the levels end sooner.
int LevelFor(float pixelsPerTexel) {
  int level = 0;
  while (level + 1 < Gpu::kLevels && pixelsPerTexel * (1 << level) * kMostTexelsPerPixel < 1) ++level;
  return level;
}

// The width is a fraction of the font's native size. A negative one becomes 0, which `AddGlyphs`
// takes as no outline.
float OutlineTexels(const Material& material) {
  return std::clamp(material.outlineWidth, 0.f, Font::kMaxOutline) * Font::kNativeSize;
}

// Coverage rises from 0 to 1 within a pixel, centred that many texels outside the glyph's contour.
Vec2 CoverageRamp(float outside, float pixelsPerTexel) {
  // However small the glyph, the ramp must end within the distances that the sheet holds.
  const float room = std::min(GlyphSheet::kOutside - outside, GlyphSheet::kInside + outside);
  // The ramp is 1 / slope texels wide, half of it on either side of its centre. With 4 texels of
  // room the slope is at least 0.125, so the ramp is at most 8 wide and just fits.
  const float slope = std::max(pixelsPerTexel, 0.5f / room);
  // Scale and offset of a straight line: for s from 0 to 1 across the kOutside + kInside texels, s
  // * x + y is 0.5 at kOutside - outside texels along, and climbs by the slope with each texel.
  return {slope * (GlyphSheet::kOutside + GlyphSheet::kInside), slope * (outside - GlyphSheet::kOutside) + 0.5f};
}

}  // namespace

// The matrices, size and fog are taken once, here, so moving the camera later does not affect this
// list. Its other settings are read through the reference when needed. `toClip_` and `batcher_`
// rely on members declared before them.
DrawList::DrawList(Gpu& gpu, const Camera& camera)
    : gpu_(gpu),
      camera_(camera),
      fog_(Singleton<Fog>()),
      size_(camera.pixelWidth(), camera.pixelHeight()),
      view_(camera.viewMatrix()),
      projection_(camera.projectionMatrix()),
      toClip_(projection_ * view_),
      white_(WhiteSprite()->texture().get()),
      batcher_(size_) {
  clip.high = size_;
}

// `AddModel` keeps the address of the result, so a shared material must outlive `Submit`; the
// plain one lives as long as the list.
const Material& DrawList::MaterialOf(const Renderer& renderer) const {
  return renderer.sharedMaterial() ? *renderer.sharedMaterial() : plainMaterial_;
}

DrawState DrawList::StateFor(Shader shader, const Placement& picture, bool opaqueTint) const {
  DrawState state{.texture = picture.texture, .writesDepth = IsOpaque(shader), .clip = clip};
  if (picture.texture) state.program = fog_.enabled && IsUnlit(shader) ? Program::FoggedPicture : Program::Picture;
  // These two keep the default of `DrawState` for blending, whatever the picture and tint.
  if (shader == Shader::Additive || shader == Shader::DepthMask) return state;
  // Blending is spared when nothing can show through: `VertexColor` gives Unlit full alpha, and
  // other shaders need both the picture and the tint to be opaque.
  state.blends = shader != Shader::Unlit && !(picture.opaque && opaqueTint);
  return state;
}

// Gives premultiplied bytes. An additive (1, 0.5, 0) at alpha 0.5 becomes (128, 64, 0, 0). A depth
// mask is answered before the replacement shader is looked at, so it stays black without alpha
// even when everything else turns plain black.
Color32 DrawList::VertexColor(Shader shader, Color color) const {
  if (shader == Shader::DepthMask) return {0, 0, 0, 0};
  const float alpha = shader == Shader::Unlit ? 1 : Clamp01(color.a);
  if (camera_.replacementShader.value_or(shader) == Shader::PlainBlack) return Color32::Of(kBlack.WithAlpha(alpha));
  // Under premultiplied blending, light without alpha is added.
  return Color32::Of((color * alpha).WithAlpha(shader == Shader::Additive ? 0 : alpha));
}

// Clip space is 2 wide, hence half the size. With w = 1, a view 1920 wide and 0.1 in the first
// column, a unit covers 96 pixels. The floor under w keeps an origin at or behind the eye from
// dividing by zero or turning the sign.
Vec2 DrawList::PixelsPerUnit(const Mat4& toClip) const {
  const Vec2 scale = Vec2(size_) * 0.5f / std::max(toClip[3].w, 1e-3f);
  return {glm::length(Vec2(toClip[0]) * scale), glm::length(Vec2(toClip[1]) * scale)};
}

PixelBox DrawList::PixelsOf(std::span<const BatchVertex> vertices) const {
  // Starts inside out, so that no vertices at all, or only ones beyond an edge of the view, give a
  // box without pixels.
  Vec2 low(1), high(-1);
  for (const BatchVertex& vertex : vertices) {
    const Vec4& position = vertex.clipPosition;
    // Written as a negation so that NaN also ends here.
    if (!(position.w > 0)) return {{0, 0}, size_};  // Behind the eye, where the projection turns inside out.
    const float x = position.x / position.w, y = position.y / position.w;
    low = {std::min(low.x, x), std::min(low.y, y)};
    high = {std::max(high.x, x), std::max(high.y, y)};
  }
  // A pixel is drawn when its centre is covered.
  const auto pixel = [](float position, int size) {
    // Yields the first pixel whose centre is not before the position: 10.4 gives 10, and 10.6
    // gives 11. The same rounding suits the high end, which is exclusive.
    return static_cast<int>(std::floor((std::clamp(position, -1.f, 1.f) + 1) * 0.5f * size + 0.5f));
  };
  return {{pixel(low.x, size_.x), pixel(low.y, size_.y)}, {pixel(high.x, size_.x), pixel(high.y, size_.y)}};
}

PixelBox DrawList::PixelsOf(const Rect& rect, const Mat4& toWorld) const {
  std::array<BatchVertex, 4> corners;
  for (int i = 0; i < 4; ++i) {
    corners[i].clipPosition = toClip_ * (toWorld * Vec4(rect.min() + Vec2(i / 2, i % 2) * rect.size(), 0, 1));
  }
  return PixelsOf(corners);
}

// Measures from the first vertex to the end of the array, so it must be called after the shape's
// own vertices are added and before any others are.
DrawList::Shape DrawList::ShapeFrom(const DrawState& state, size_t firstVertex,
                                    std::span<const uint32_t> triangles) const {
  return {state, PixelsOf(std::span(vertices_).subspan(firstVertex)), static_cast<uint32_t>(firstVertex), triangles};
}

// Must place its shape before returning, because the next sprite rebuilds `spriteShape_`, whose
// triangles the shape merely points to.
void DrawList::AddSprite(const Sprite& sprite, Vec2 size, const Mat4& toWorld, Color tint, const Renderer& renderer) {
  const Material& material = MaterialOf(renderer);
  const Shader shader = material.shader;
  tint = tint * material.color;
  if (tint.a <= 0 || sprite.rect().width <= 0 || sprite.rect().height <= 0) return;
  Texture& texture = *sprite.texture();
  // The tint passed on already holds the material's colour. The size is dropped, since a glyph's
  // quad follows from its rectangle and pixels per unit.
  if (auto* sheet = dynamic_cast<GlyphSheet*>(&texture)) return AddGlyphSprite(*sheet, sprite, toWorld, tint, renderer);

  spriteShape_.Build(sprite, size, renderer);
  if (spriteShape_.triangles.empty()) return;
  const Mat4 toClip = toClip_ * toWorld;
  Placement picture{.opaque = true};
  if (IsUnlit(shader)) {
    picture = gpu_.Whole(material.mainTexture ? *material.mainTexture : texture);
    picture.uvOrigin = material.textureOffset;
    picture.uvScale = material.textureScale;
  } else if (texture.isPackaged()) {
    const Vec2 pixelsPerTexel = PixelsPerUnit(toClip) * spriteShape_.pixelSize;
    // The axis with more pixels per texel decides, so that a squeezed sprite does not blur along
    // the other.
    const int level = LevelFor(std::max(pixelsPerTexel.x, pixelsPerTexel.y));
    picture = gpu_.Packed(texture, level);
    const Coverage* coverage = gpu_.CoverageOf(texture);
    // The parts are fractions of the whole picture, so they fit only a sprite that shows all of it
    // as one plain rectangle.
    if (coverage && spriteShape_.IsWhole() && sprite.rect() == Rect{0, 0, SizeOf(texture).x, SizeOf(texture).y}) {
      const Vec2 pixels = PixelsPerUnit(toClip) * size;
      if (const Coverage::Shape* parts = coverage->Cheapest(level, std::abs(pixels.x * pixels.y))) {
        spriteShape_.KeepParts(*parts, sprite, size);
      }
    }
  } else if (&texture != white_) {
    picture = gpu_.Whole(texture);
  }

  // Converts texels to the placement's coordinates. For a texture 256 wide placed at 0.5 with
  // scale 0.25, a rectangle from 64 and 32 wide starts at 0.5 + 64 * 0.25 / 256 = 0.5625 and spans
  // 0.03125.
  const Vec2 perTexel = picture.uvScale / SizeOf(texture);
  const Vec2 uvOrigin = picture.uvOrigin + sprite.rect().min() * perTexel, uvSize = sprite.rect().size() * perTexel;
  const Color32 color = VertexColor(shader, tint);
  const size_t first = vertices_.size();
  for (const auto& [position, uv] : spriteShape_.corners) {
    // The sprite lies at z = 0, so the third column drops out.
    const Vec4 clipPosition = toClip[0] * position.x + toClip[1] * position.y + toClip[3];
    const float depth = fog_.enabled ? (view_ * (toWorld * Vec4(position, 0, 1))).z : 0;
    vertices_.push_back({clipPosition, uvOrigin + uv * uvSize, color, {depth, 0}});
  }
  const Shape shape = ShapeFrom(StateFor(shader, picture, tint.a >= 1), first, spriteShape_.triangles);
  if (gpu_.isProfiled) CountPixels(renderer, shape);
  // Whatever was placed or still waits would be painted over, so it is forgotten. The old vertices
  // stay, because this shape's indices count from `first`. `IsWhole` must be asked first, since
  // the test reads exactly four corners.
  if (spriteShape_.IsWhole() && HidesAllBefore(shape)) {
    batcher_ = Batcher(size_);
    glyphOutlines_.clear();
    glyphFaces_.clear();
  }
  Place(shape);
}

bool DrawList::HidesAllBefore(const Shape& shape) const {
  // Models are not in the batcher, and a mask's position in it is remembered, so neither allows a
  // restart. Batches that write depth may hide this shape instead.
  if (shape.state.blends || shape.state.clip != PixelBox{{0, 0}, size_} || !models_.empty() ||
      firstBatchAfterModels_ > 0 ||
      std::ranges::any_of(batcher_.batches(), [](const auto& batch) { return batch.state.writesDepth; })) {
    return false;
  }
  // The shape is whole, and its corners go row by row; round its edges they are these.
  std::array<Vec2, 4> around;
  for (int i = 0; i < 4; ++i) {
    const Vec4& position = vertices_[shape.firstVertex + std::array{0, 1, 3, 2}[i]].clipPosition;
    if (!(position.w > 0)) return false;
    around[i] = Vec2(position) / position.w;
  }
  // It hides the view when every corner of the view lies on the same side of each of its edges.
  float turn = 0;
  // The sign of the cross product tells the side, and the first one sets which side counts, so
  // either winding works. For a quad from -2 to 2, the first edge (4, 0) and the offset (1, 1)
  // give 4. A corner exactly on an edge gives 0 and fails, as does a collapsed quad.
  for (int i = 0; i < 4; ++i) {
    const Vec2 edge = around[(i + 1) % 4] - around[i];
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      const Vec2 to = corner - around[i];
      const float side = edge.x * to.y - edge.y * to.x;
      if (turn == 0) turn = side;
      if (!(side * turn > 0)) return false;
    }
  }
  return true;
}

// Counts the box, not the covered pixels, and ignores the clip. Shapes that a later sprite makes
// needless remain counted.
void DrawList::CountPixels(const Renderer& renderer, const Shape& shape) {
  const glm::ivec2 size = glm::max(shape.box.high - shape.box.low, glm::ivec2(0));
  const std::string name =
      camera_.object().name + ": " + renderer.object().name + (shape.state.blends ? ", blended" : "");
  gpu_.stats.pixels[name] += size.x * size.y;
}

void DrawList::AddGlyphSprite(GlyphSheet& sheet, const Sprite& sprite, const Mat4& toWorld, Color tint,
                              const Renderer& renderer) {
  const Vec2 pixelsPerUnit = PixelsPerUnit(toClip_ * toWorld);
  const float pixelsPerTexel = (pixelsPerUnit.x + pixelsPerUnit.y) / 2 / sprite.pixelsPerUnit();
  // Also leaves on NaN. Past this line it is safe to divide by the scale.
  if (!(pixelsPerTexel > 0)) return;
  const Rect& rect = sprite.rect();
  sheet.Rasterise(rect);

  // The part of the margin that the outline does not need would only cost fill rate.
  const float inset = std::max(GlyphSheet::kOutside - OutlineTexels(MaterialOf(renderer)) - 1 / pixelsPerTexel, 0.5f);
  const Color32 color = Color32::Of(tint);
  const auto corner = [&](float x, float y) {
    // Position and texture coordinates come from the same inset texel, so trimming neither moves
    // nor stretches the glyph. With a rectangle 40 wide and an inset of 3, the corners fall at 3
    // and 37.
    const Vec2 texel = inset + Vec2(x, y) * (rect.size() - 2 * inset);
    return MeshVertex{.position = Vec3((texel - sprite.pivot() * rect.size()) / sprite.pixelsPerUnit(), 0),
                      .uv = (rect.min() + texel) / SizeOf(sheet),
                      .color = color};
  };
  const MeshVertex corners[] = {corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)};
  AddGlyphs(sheet, corners, kQuadTriangles, toWorld, pixelsPerTexel, renderer);
}

void DrawList::AddGlyphs(GlyphSheet& sheet, std::span<const MeshVertex> vertices, std::span<const uint32_t> triangles,
                         const Mat4& toWorld, float pixelsPerTexel, const Renderer& renderer) {
  const Material& material = MaterialOf(renderer);
  const DrawState state{.program = Program::Glyph, .sheet = &sheet, .clip = clip};
  const size_t first = vertices_.size();
  const Vec2 ramp = CoverageRamp(0, pixelsPerTexel);
  for (const MeshVertex& vertex : vertices) {
    const Vec4 world = toWorld * Vec4(vertex.position, 1);
    Color color = vertex.color.ToColor();
    if (material.shader == Shader::DecoratedText) {
      // With `_WorldY` at 10 and a gradient height of 4, a vertex at y = 8 is half way to the
      // gradient's colour.
      const float below = renderer.ShaderValue("_WorldY", 0) - world.y;
      color = color * Lerp(kWhite, material.gradientColor, below / material.gradientHeight);
    }
    vertices_.push_back({toClip_ * world, vertex.uv, VertexColor(material.shader, color), ramp});
  }
  // Must precede the outline's vertices, which `ShapeFrom` would otherwise measure too.
  glyphFaces_.push_back(ShapeFrom(state, first, triangles));

  const float outline = OutlineTexels(material);
  if (outline <= 0) return;
  glyphOutlines_.push_back(glyphFaces_.back());
  // Indices count from the first vertex, so moving it lets the outline reuse the face's triangles
  // and box.
  glyphOutlines_.back().firstVertex = static_cast<uint32_t>(vertices_.size());
  const Vec2 outlineRamp = CoverageRamp(outline, pixelsPerTexel);
  for (size_t i = 0; i < vertices.size(); ++i) {
    // The outline fades faster than the face, through which it would otherwise show.
    const float alpha = vertices[i].color.a / 255.f;
    // A face at half alpha gets its outline at a quarter.
    const Color color = material.outlineColor.WithAlpha(material.outlineColor.a * alpha * alpha);
    vertices_.push_back(
        {vertices_[first + i].clipPosition, vertices[i].uv, VertexColor(material.shader, color), outlineRamp});
  }
}

// Ends a run of text: sprites added before this call lie beneath the waiting glyphs. The lists are
// emptied, so it can be called again for later text.
void DrawList::FinishText() {
  for (auto* shapes : {&glyphOutlines_, &glyphFaces_}) {
    for (const Shape& shape : *shapes) Place(shape);
    shapes->clear();
  }
}

void DrawList::AddMesh(const Mesh& mesh, const Mat4& toWorld, const Renderer& renderer) {
  const Material& material = MaterialOf(renderer);
  const Mat4 toClip = toClip_ * toWorld;
  if (auto* sheet = dynamic_cast<GlyphSheet*>(material.mainTexture.get())) {
    sheet->RasteriseAll();
    // The first edge of the first triangle sets the scale for the whole text. If it spans 64
    // texels of the sheet and 32 pixels, the scale is 0.5.
    const MeshVertex &a = mesh.vertices()[mesh.triangles()[0]], &b = mesh.vertices()[mesh.triangles()[1]];
    const float texels = glm::length((a.uv - b.uv) * SizeOf(*sheet));
    const float pixels = glm::length(Vec2(a.position - b.position) * PixelsPerUnit(toClip));
    if (texels > 0) AddGlyphs(*sheet, mesh.vertices(), mesh.triangles(), toWorld, pixels / texels, renderer);
    return;
  }

  Placement picture{.opaque = true};
  if (material.mainTexture) {
    picture = gpu_.Whole(*material.mainTexture);
  } else if (fog_.enabled && IsUnlit(material.shader)) {
    picture = gpu_.Whole(*WhiteSprite()->texture());  // Only the program for pictures knows fog.
  }
  // Column 2 of the transpose is the row that yields view-space z, so one dot product per vertex
  // gives the depth.
  const Vec4 toDepth = glm::transpose(view_ * toWorld)[2];
  const size_t first = vertices_.size();
  bool opaqueTint = true;
  for (const MeshVertex& vertex : mesh.vertices()) {
    const Vec4 position(vertex.position, 1);
    const Color color = vertex.color.ToColor() * material.color;
    // A single translucent vertex makes the whole mesh blend.
    opaqueTint = opaqueTint && color.a >= 1;
    vertices_.push_back({toClip * position,
                         vertex.uv * material.textureScale + material.textureOffset,
                         VertexColor(material.shader, color),
                         {glm::dot(toDepth, position), 0}});
  }
  Place(ShapeFrom(StateFor(material.shader, picture, opaqueTint), first, mesh.triangles()));
  // Counted after `Place`, so that the mask's own batch comes before the models, along with those
  // already there.
  if (material.shader == Shader::DepthMask) firstBatchAfterModels_ = batcher_.batches().size();
}

void DrawList::AddModel(const Mesh& mesh, std::span<const Mat4> poses, const Renderer& renderer) {
  const Material& material = MaterialOf(renderer);
  // The cube root of the volume is the mean scale: doubling each axis gives 8, and so an outline
  // twice as wide. A negative volume means that the object is mirrored, which reverses its
  // triangles' winding.
  const float volume = glm::determinant(glm::mat3(renderer.object().worldMatrix()));
  Model model{&mesh, &material, {}, material.outlineWidth * std::cbrt(std::abs(volume)), volume < 0, {}, clip};
  std::vector<BatchVertex> corners;
  for (size_t node = 0; node < poses.size(); ++node) {
    const Mat4 rows = glm::transpose(view_ * poses[node]), toClip = toClip_ * poses[node];
    // Stored even for nodes that are skipped below, so that node n's rows always start at 3n. The
    // fourth row of an affine matrix is constant and is left out.
    model.nodeRows.insert(model.nodeRows.end(), {rows[0], rows[1], rows[2]});
    const std::optional<Bounds>& part = mesh.nodeBounds()[node];
    if (!part || poses[node] == Mat4(0)) continue;
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the signs: 5 gives (1, -1, 1).
      const Vec3 side = Vec3(i & 1, i >> 1 & 1, i >> 2) * 2.f - 1.f;
      // The box grows by the outline, so that smoothing reaches the rim as well.
      corners.push_back({toClip * Vec4(part->center + side * (part->extents() + material.outlineWidth), 1)});
    }
  }
  model.box = PixelsOf(corners).Within(clip);
  models_.push_back(std::move(model));
}

}  // namespace fk
