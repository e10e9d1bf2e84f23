// What this machine takes with no game at all. It is plain GL, so that a slow renderer cannot raise its own floor.
#include <GLES3/gl3.h>

#include <stdexcept>

#include "bench/bench.h"

namespace fk::bench {
namespace {

constexpr int kLayers = 3;

// Needs no vertex buffer: the ids 0 to 3 give uv (0,0), (1,0), (0,1) and (1,1), whose positions
// are the corners of the window, in the order of a triangle strip. The #version must come first in
// the source, so no line break may precede it.
constexpr char kVertexShader[] = R"(#version 300 es
out vec2 uv;
void main() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr char kFragmentShader[] = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })";

// Uploads to the default texture on unit 0, where a sampler that was never set also reads, so
// nothing has to be generated or bound. The program, texture and blending stay in force for the
// draws that follow.
void PrepareLayer() {
  const GLuint program = glCreateProgram();
  for (const auto& [stage, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, kVertexShader},
                                      std::pair<GLenum, const char*>{GL_FRAGMENT_SHADER, kFragmentShader}}) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  glUseProgram(program);

  const Window::Options size;
  const std::vector<uint32_t> halfClear(size.width * size.height, 0x80402010);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, halfClear.data());
  // The default filter expects mipmaps. With just this one level the texture would be incomplete
  // and read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
  glEnable(GL_BLEND);
  // For colours already multiplied by their alpha. With alpha 0x80, about half of what lies
  // beneath shows through, so no layer hides another.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void MeasureFloors(Run& run) {
  // The start and memory figures are taken before PrepareLayer, so that they contain neither
  // shaders nor the texture.
  glClear(GL_COLOR_BUFFER_BIT);
  run.Present();
  run.figures["floor_start_ms"] = run.MillisecondsSinceLaunch();
  run.figures["floor_rss_mb"] = ResidentMegabytes();

  PrepareLayer();
  std::vector<double> frames;
  for (int frame = -Run::kWarmUpFrames; frame < Run::kFrames; ++frame) {
    const auto start = SteadyClock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    for (int layer = 0; layer < kLayers; ++layer) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    run.Present();
    if (frame >= 0) frames.push_back(MillisecondsSince(start));
  }
  // GL keeps an error until it is asked for, so one query after the loop covers the preparation
  // and the frames without slowing them.
  if (glGetError() != GL_NO_ERROR) throw std::runtime_error("the layers could not be drawn");
  run.figures["floor_frame_ms"] = Percentile(frames, 0.5);
  // How unsteady the machine itself is, for comparison with the screens' 99th percentiles.
  run.figures["floor_p99_ms"] = Percentile(frames, 0.99);
}

}  // namespace fk::bench
