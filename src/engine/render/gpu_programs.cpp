/*
 * Builds GL programs from the GLSL text below, each when it is first wanted, and keeps their names
 * until the GpuPrograms is destroyed. Use and Prepare share one path: the Program value indexes
 * both the stored names and kSources, and Build compiles and links the row it finds there. Vertex
 * and fragment bodies meet by the names of their outputs and inputs, so a rename must be made on
 * both sides. All of it needs a current GL context.
 */
#include "engine/render/gpu_programs.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace fk {
namespace {

// The clamp holds the linear term at 1 for depths nearer than x. With x = 10, y = 0.05 and z and w
// at zero, a depth of 20 gives 1 - 10 * 0.05 = 0.5, and from 30 on only fog is left. With y, z and
// w all zero the air is clear at every depth.
constexpr std::string_view kPreamble = R"(
precision highp float;
uniform vec3 fogColor;
// How clear the air is at a depth d: (1 - (d - x) * y) * exp(-z * d - (w * d)^2). Each mode uses one of the terms.
uniform vec4 fogTerms;
float Clearness(float d) {
  return clamp(1.0 - (d - fogTerms.x) * fogTerms.y, 0.0, 1.0) * exp(-fogTerms.z * d - fogTerms.w * fogTerms.w * d * d);
}
)";

// Positions arrive in clip space, so no matrix is applied. The extra pair leaves twice: x is
// interpolated as the depth, while the flat ramp takes one corner's value for the whole triangle,
// so a glyph's corners must carry the same pair.
constexpr std::string_view kBatchVertex = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec2 inExtra;
out vec2 uv;
out vec4 color;
out float depth;
flat out vec2 ramp;
void main() {
  gl_Position = inPosition;
  uv = inUv;
  color = inColor;
  depth = inExtra.x;
  ramp = inExtra;
})";

// Also the fragment stage of the outline hull, whose vertex stage writes `color` only with OUTLINE
// defined.
constexpr std::string_view kSolid = R"(
in vec4 color;
out vec4 result;
void main() { result = color; })";

constexpr std::string_view kPicture = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

// The fog colour is scaled by alpha because the result is premultiplied: a texel with alpha 0
// stays at zero, where plain fog colour would make the empty parts of a picture glow.
constexpr std::string_view kFoggedPicture = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
in float depth;
out vec4 result;
void main() {
  result = texture(picture, uv) * color;
  result.rgb = mix(fogColor * result.a, result.rgb, Clearness(depth));
})";

// With a ramp of (8, -3.5), a distance of 0.5 gives half coverage, 0.4375 or less gives none and
// 0.5625 or more gives all. Scaling all four channels alike keeps the colour premultiplied.
constexpr std::string_view kGlyph = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
flat in vec2 ramp;
out vec4 result;
void main() { result = color * clamp(texture(picture, uv).r * ramp.x + ramp.y, 0.0, 1.0); })";

// Serves the surface and, with OUTLINE defined, the hull: the back faces, pushed out along their normals.
constexpr std::string_view kModelVertex = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inStyle;  // node, outline, shading, gloss
uniform vec4 nodeRows[3 * MAX_NODES];  // from each node's space to the camera's
uniform mat4 projection;
#ifdef OUTLINE
uniform vec4 outlineColor;
uniform float outlineWidth;
out vec4 color;
#else
uniform vec3 tint;
out vec3 normal;
out vec3 lit;
out vec3 shaded;
out float gloss;
const vec3 kShade = vec3(0.86, 0.8, 0.9);
const float kShadeDepth = 1.3;
const float kHighlight = 0.55;
#endif
void main() {
  int row = 3 * int(inStyle.x * 255.0 + 0.5);
  vec4 x = nodeRows[row], y = nodeRows[row + 1], z = nodeRows[row + 2];
  vec3 position = vec4(inPosition, 1.0) * mat3x4(x, y, z);
  // The cofactors keep normals true under squash and stretch.
  mat3 cofactors = mat3(cross(y.xyz, z.xyz), cross(z.xyz, x.xyz), cross(x.xyz, y.xyz));
  vec3 n = inNormal * cofactors * sign(dot(x.xyz, cofactors[0]));
  n *= inversesqrt(max(dot(n, n), 1e-30));
  float clearness = Clearness(position.z);
#ifdef OUTLINE
  position += n * outlineWidth * inStyle.y;
  // A step away from the eye keeps the hull from speckling the surface where the two meet.
  position += (projection[2][3] == 0.0 ? vec3(0.0, 0.0, 1.0) : normalize(position + 1e-6)) * outlineWidth * 0.25;
  color = vec4(mix(fogColor, outlineColor.rgb, clearness), 1.0) * outlineColor.a;
#else
  normal = n;
  lit = mix(fogColor, inColor.rgb + tint, clearness);
  // Raised to a power, a colour darkens without turning grey.
  shaded = lit + (pow(inColor.rgb, vec3(kShadeDepth)) * kShade - inColor.rgb) * inStyle.z * clearness;
  gloss = kHighlight * inStyle.z * inStyle.w * clearness;
#endif
  gl_Position = projection * vec4(position, 1.0);
})";

// Dividing by fwidth makes each border between bands about a pixel wide at any distance. If
// `facing` changes by 0.02 a pixel, shade is 1 at 0.05, a half at 0.06 and 0 at 0.07. The floor of
// 1e-4 avoids a division by zero where the normal does not change. `light` must be a unit vector
// in the camera's space, like the normals.
constexpr std::string_view kToon = R"(
uniform vec3 light;
in vec3 normal;
in vec3 lit;
in vec3 shaded;
in float gloss;
out vec4 result;
const float kShadeBelow = 0.06;
const float kHighlightAbove = 0.9;
void main() {
  float facing = dot(normalize(normal), light);
  float perPixel = 1.0 / max(fwidth(facing), 1e-4);
  float shade = clamp((kShadeBelow - facing) * perPixel + 0.5, 0.0, 1.0);
  float highlight = clamp((facing - kHighlightAbove) * perPixel + 0.5, 0.0, 1.0) * gloss;
  result = vec4(mix(mix(lit, shaded, shade), vec3(1.0), highlight), 1.0);
})";

// Blurs a finished picture along its edges, never across them, which takes the steps out of slopes.
constexpr std::string_view kSmooth = R"(
uniform sampler2D picture;
uniform vec2 texel;
out vec4 result;
const float kFaintestEdge = 0.02;
const float kLongestReach = 1.6;
float Brightness(ivec2 at) { return dot(texelFetch(picture, at, 0).rgb, vec3(0.3, 0.55, 0.15)); }
// The slope comes from the four diagonal neighbours, read whole: a filtered read costs a software rasteriser four.
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  float rising = 0.5 * (Brightness(pixel + ivec2(1, 1)) - Brightness(pixel - ivec2(1, 1)));
  float falling = 0.5 * (Brightness(pixel + ivec2(1, -1)) - Brightness(pixel - ivec2(1, -1)));
  vec2 along = vec2(falling - rising, falling + rising);
  vec2 reach = along * 0.4 / (min(abs(along.x), abs(along.y)) + 0.2 * length(along) + kFaintestEdge);
  reach = clamp(reach, -kLongestReach, kLongestReach) * texel;
  vec2 at = gl_FragCoord.xy * texel;
  result = 0.5 * (texture(picture, at + reach) + texture(picture, at - reach));
})";

struct Source {
  std::string_view vertex;
  std::string_view fragment;
  // Goes into both stages, ahead of the preamble, whose leading line break ends the last
  // definition. Empty when a row leaves it out.
  std::string_view definitions;
};

// In the order of `Program`.
constexpr Source kSources[] = {
    {kBatchVertex, kSolid},  {kBatchVertex, kPicture}, {kBatchVertex, kFoggedPicture},
    {kBatchVertex, kGlyph},  {kModelVertex, kToon},    {kModelVertex, kSolid, "#define OUTLINE"},
    {kBatchVertex, kSmooth},
};

void Attach(GLuint program, GLenum stage, std::string_view definitions, std::string_view body) {
  // The version must be the first line of the text. MAX_NODES sizes the node array in the model's
  // vertex stage, so it follows the limit that Mesh sets.
  const std::string text =
      fmt::format("#version 300 es\n#define MAX_NODES {}\n{}{}{}", Mesh::kMaxNodes, definitions, kPreamble, body);
  const char* source = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(fmt::format("A shader does not compile: {}", log));
  }
  glAttachShader(program, shader);
  // Only marks the shader: GL keeps it while it is attached and frees it along with the program.
  glDeleteShader(shader);
}

GLuint Build(const Source& source) {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, source.definitions, source.vertex);
  Attach(program, GL_FRAGMENT_SHADER, source.definitions, source.fragment);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(fmt::format("A shader does not link: {}", log));
  }
  return program;
}

}  // namespace

GpuPrograms::~GpuPrograms() {
  // Programs that were never built have the name zero, which GL ignores here.
  for (const GLuint name : names_) glDeleteProgram(name);
}

GLuint GpuPrograms::Use(Program program) {
  Prepare(program);
  const GLuint name = names_[static_cast<size_t>(program)];
  glUseProgram(name);
  return name;
}

// `Program::Count` is not a valid argument, since it lies one past the end of both arrays.
void GpuPrograms::Prepare(Program program) {
  const auto index = static_cast<size_t>(program);
  // If Build throws, the name stays zero and the next request tries again.
  if (!names_[index]) names_[index] = Build(kSources[index]);
}

}  // namespace fk
