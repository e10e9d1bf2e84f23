// The half of DrawList that talks to the device.
#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// See `Clearness` in the programs.
Vec4 FogTerms(const Fog& fog, float nearPlane) {
  // Each mode fills its own terms and leaves the rest at 0. Linear fog from 10 to 60 with the near
  // plane at 0.3 gives (10.3, 0.02, 0, 0). The lower bound keeps equal distances from dividing by
  // zero.
  if (!fog.enabled) return Vec4(0);
  switch (fog.mode) {
    case FogMode::Linear:
      return {nearPlane + fog.startDistance, 1 / std::max(fog.endDistance - fog.startDistance, 1e-4f), 0, 0};
    case FogMode::Exponential: return {0, 0, fog.density, 0};
    case FogMode::ExponentialSquared: return {0, 0, 0, fog.density};
  }
  return Vec4(0);
}

// In the order of `Program`.
constexpr const char* kProgramNames[] = {"solid", "picture", "fogged picture", "glyph", "toon", "outline", "smooth"};

}  // namespace

template <typename Work>
decltype(auto) DrawList::Profiled(std::string_view kind, Work&& work) {
  if (!gpu_.isProfiled) return work();
  using Clock = std::chrono::steady_clock;
  // Waits for earlier work, so that its time is not charged to this call.
  glFinish();
  const auto start = Clock::now();
  struct Entry {
    double& milliseconds;
    Clock::time_point start;
    // Runs after the work has returned, which lets the result pass through whether it is void, a
    // value or a reference.
    ~Entry() {
      glFinish();
      milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  } entry{gpu_.stats.drawMilliseconds[fmt::format("{}: {}", camera_.object().name, kind)], start};
  return work();
}

void DrawList::Submit(RenderTexture* target, std::optional<Color> clearColor) {
  // Must come first, since it can still add batches, which decide the use of depth below.
  FinishText();
  const auto& batches = batcher_.batches();
  // A picture of sprites alone is spared the depth buffer.
  const bool usesDepth =
      !models_.empty() || std::ranges::any_of(batches, [](const auto& batch) { return batch.state.writesDepth; });

  gpu_.BindTarget(target);
  glViewport(0, 0, size_.x, size_.y);
  // Clearing obeys the scissor and the depth mask, and both may be left over from an earlier
  // `Apply`.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (clearColor) {
    // The picture holds premultiplied colours, so the clear colour must too: red at alpha 0.5 is
    // cleared as (0.5, 0, 0, 0.5).
    const Color premultiplied = *clearColor * clearColor->a;
    glClearColor(premultiplied.r, premultiplied.g, premultiplied.b, clearColor->a);
  }
  // Without a clear colour the target keeps its picture, and only depth starts afresh.
  Profiled("clear", [&] { glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (usesDepth ? GL_DEPTH_BUFFER_BIT : 0)); });
  Switch(GL_DEPTH_TEST, usesDepth);

  std::vector<uint32_t> indices;
  for (const auto& batch : batches) indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
  // Appends to both the indices and `vertices_`, so it has to run before the upload.
  const std::vector<PixelBox> smoothed = AddSmoothingQuads(indices);
  if (!indices.empty()) gpu_.UploadBatches(vertices_, indices);

  size_t firstIndex = 0;
  const auto drawBatches = [&](size_t from, size_t to) {
    // Bound anew on each call, because `DrawModel` binds a mesh and turns culling on.
    gpu_.BindBatches();
    glDisable(GL_CULL_FACE);
    for (const auto& batch : std::span(batches).subspan(from, to - from)) {
      Apply(batch.state);
      // Batches lie end to end in one index buffer. After batches of 6 and 12 indices, drawn from
      // 0 and 6, `firstIndex` is 18, where the smoothing quads begin.
      DrawTriangles(std::exchange(firstIndex, firstIndex + batch.indices.size()), batch.indices.size());
    }
  };
  drawBatches(0, firstBatchAfterModels_);
  if (!models_.empty()) StartFilling();
  for (const Model& model : models_) {
    DrawModel(model);
    StartFilling();
  }
  drawBatches(firstBatchAfterModels_, batches.size());
  if (!smoothed.empty()) SmoothEdges(target, smoothed, firstIndex, indices.size() - firstIndex);
  StartFilling();
}

// A software rasteriser fills nothing until it is flushed, and this thread spends long on each mesh's triangles. A
// flush before and after each mesh lets its threads fill what came before while this one sets up what follows. A flush
// for every few hundred triangles costs more than it saves, and a tiled GPU would pay for any flush before the end.
void DrawList::StartFilling() {
  if (gpu_.isSoftware) glFlush();
}

std::vector<PixelBox> DrawList::AddSmoothingQuads(std::vector<uint32_t>& indices) {
  // The filter reads this far around a pixel.
  constexpr int kReach = 3;
  const PixelBox whole{{0, 0}, size_};
  std::vector<PixelBox> parts;
  if (camera_.smoothing == Smoothing::Never || (camera_.smoothing == Smoothing::OnHardware && gpu_.isSoftware))
    return parts;
  for (const Model& model : models_) {
    // Kept away from the view's border, so that the filter's reach stays inside the target. In a
    // view 100 wide, a box from 0 to 50 becomes 3 to 50, and the part read is 0 to 53.
    const PixelBox box = model.box.Within({whole.low + kReach, whole.high - kReach});
    if (box.empty()) continue;
    parts.push_back({box.low - kReach, box.high + kReach});
    // Uses the vertex count before the four corners are added. They follow in the order low-low,
    // low-high, high-low, high-high, so the two triangles share the edge from 1 to 2. Their
    // windings differ, which needs culling to be off.
    for (const uint32_t corner : {0, 1, 2, 1, 2, 3}) indices.push_back(vertices_.size() + corner);
    for (const int x : {box.low.x, box.high.x}) {
      for (const int y : {box.low.y, box.high.y})
        vertices_.push_back({Vec4(Vec2(x, y) / Vec2(size_) * 2.f - 1.f, 0, 1)});
    }
  }
  return parts;
}

// Multisampling would cost a software rasteriser far more, since it cannot be kept to a part of the picture.
void DrawList::SmoothEdges(RenderTexture* target, std::span<const PixelBox> parts, size_t firstIndex, size_t count) {
  // The filter needs a copy, since a target cannot reliably be read while it is drawn to.
  Texture& copy =
      Profiled("copy for smoothing", [&]() -> Texture& { return gpu_.CopyToScratch(target, size_, parts); });
  glDisable(GL_DEPTH_TEST);
  Apply({.program = Program::Smooth, .texture = gpu_.Whole(copy).texture, .blends = false, .clip = {{0, 0}, size_}});
  // One texel of the copy, whose size need not be the view's.
  glUniform2f(glGetUniformLocation(program_, "texel"), 1.f / copy.width(), 1.f / copy.height());
  DrawTriangles(firstIndex, count);
}

void DrawList::Apply(const DrawState& state) {
  // Comes first: uniforms go to the program in use, and their locations are looked up in
  // `program_`.
  program_ = gpu_.programs.Use(state.program);
  if (gpu_.isProfiled) {
    callKind_ = fmt::format("{}{}", kProgramNames[static_cast<int>(state.program)], state.blends ? ", blended" : "");
  }
  if (state.program == Program::FoggedPicture || state.program == Program::Toon || state.program == Program::Outline) {
    const Vec4 terms = FogTerms(fog_, camera_.nearClipPlane);
    glUniform4fv(glGetUniformLocation(program_, "fogTerms"), 1, &terms.x);
    glUniform3f(glGetUniformLocation(program_, "fogColor"), fog_.color.r, fog_.color.g, fog_.color.b);
  }
  // A glyph sheet is resolved to its texture only now, after the Add calls have asked it to
  // rasterise their glyphs.
  glBindTexture(GL_TEXTURE_2D, state.sheet ? gpu_.Whole(*state.sheet).texture : state.texture);
  Switch(GL_BLEND, state.blends);
  glDepthMask(state.writesDepth);
  Switch(GL_SCISSOR_TEST, state.clip != PixelBox{{0, 0}, size_});
  const glm::ivec2 size = state.clip.high - state.clip.low;
  glScissor(state.clip.low.x, state.clip.low.y, size.x, size.y);
}

void DrawList::DrawModel(const Model& model) {
  const auto uniform = [this](const char* name) { return glGetUniformLocation(program_, name); };
  // Starts a pass. The uniforms belong to a program, so the body and the outline must each set the
  // nodes and projection again.
  const auto begin = [&](Program program, GLenum hiddenFaces) {
    Apply({.program = program, .blends = false, .writesDepth = true, .clip = model.clip});
    glUniform4fv(uniform("nodeRows"), model.nodeRows.size(), &model.nodeRows[0].x);
    glUniformMatrix4fv(uniform("projection"), 1, GL_FALSE, &projection_[0].x);
    glCullFace(hiddenFaces);
  };
  const auto drawFlat = [&](GLenum hiddenFaces, Color color, float width) {
    begin(Program::Outline, hiddenFaces);
    glUniform4f(uniform("outlineColor"), color.r, color.g, color.b, 1);
    glUniform1f(uniform("outlineWidth"), width);
    DrawTriangles(0, model.mesh->triangles().size());
  };

  gpu_.BindMesh(*model.mesh);
  glEnable(GL_CULL_FACE);
  // Mirroring reverses the winding, so the front must be reversed with it, or culling would hide
  // the wrong side.
  glFrontFace(model.mirrored ? GL_CCW : GL_CW);
  const bool black = camera_.replacementShader == Shader::PlainBlack;
  if (black) {
    // The outline program at width 0 serves as a flat fill for the silhouette.
    drawFlat(GL_BACK, kBlack, 0);
  } else {
    begin(Program::Toon, GL_BACK);
    const Vec3 light = Normalized(camera_.lightDirection);
    const Color tint = model.material->color;
    glUniform3fv(uniform("light"), 1, &light.x);
    glUniform3f(uniform("tint"), tint.r, tint.g, tint.b);
    DrawTriangles(0, model.mesh->triangles().size());
  }
  // The widened shell shows only its far side, which the body covers by depth except for a rim
  // around it.
  if (model.outlineWidth > 0) drawFlat(GL_FRONT, black ? kBlack : model.material->outlineColor, model.outlineWidth);
}

void DrawList::DrawTriangles(size_t firstIndex, size_t count) {
  Profiled(callKind_, [&] {
    // The offset is in bytes: index 18 starts at byte 72.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
  });
  ++gpu_.stats.drawCalls;
  gpu_.stats.triangles += count / 3;
}

}  // namespace fk
