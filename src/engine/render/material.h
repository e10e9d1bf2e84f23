#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace fk {

class Texture;

// The ways in which a material can draw. All but `Toon` serve sprites and meshes alike, and all but the last four
// blend and leave the depth buffer alone. Only `Toon` hides the backs of faces.
enum class Shader {
  // "Sprites/Default": the picture times the tint.
  Sprite,
  // "Sprites/Default with Text Support": the same; glyphs get the material's outline.
  Text,
  // "Sprites/Decorated Text": text that shades from its tint at "_WorldY" to `gradientColor`, `gradientHeight` lower.
  DecoratedText,
  // "Sprites/Sprite Sliced": the sprite's borders keep their size under the scale "_ScaleX", "_ScaleY". "_LeftEdge",
  // "_RightEdge", "_TopEdge" and "_BottomEdge" are factors on the drawn borders, 1 for the size they were drawn at.
  Sliced,
  // "Sprites/SpriteCut": shows the share "_FullnessHoriz" from the left and "_FullnessVert" from the top.
  Cut,
  // "Sprites/Radial Cut": shows the share "_CutoutVal" of a turn, clockwise from the top. Sprites only.
  RadialCut,
  // "Sprites/Additive": adds its light to what is behind it.
  Additive,
  // "Unlit/Transparent": the main texture with its scale and offset, times the main colour.
  UnlitTransparent,
  // "Unlit/Texture": the same, opaque.
  Unlit,
  // "Toon/Outlined": vertex colours in bands of light, with an outline. The main colour is added. Meshes only.
  Toon,
  // "Unlit/Plain Black"
  PlainBlack,
  // "Unlit/Depth Mask": invisible, but hides what the same camera draws behind it.
  DepthMask,
};

// Whether it writes the depth buffer, and is drawn ahead of all that blends.
constexpr bool IsOpaque(Shader shader) { return shader >= Shader::Unlit; }

std::optional<Shader> FindShader(std::string_view name);

// The shaders that a scene draws with, so that they can be made ready before it is shown.
struct ShaderVariantCollection {
  std::vector<Shader> shaders;
};

// Shader values by name.
class ParameterBlock {
 public:
  void SetFloat(std::string_view name, float value);
  std::optional<float> FindFloat(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0) const { return FindFloat(name).value_or(fallback); }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

// A shader and its values. Materials are shared through `shared_ptr` and copied like any value. Different materials
// do not break a batch, so a copy for each renderer costs no draw calls.
class Material : public ParameterBlock {
 public:
  explicit Material(Shader shader = Shader::Sprite);

  std::string name;
  Shader shader;
  // The main colour: a factor, white at first; for `Shader::Toon` an added tint, black at first.
  Color color;

  // What a mesh shows, at `uv * textureScale + textureOffset`; plain white when null. A sprite has its own texture.
  std::shared_ptr<Texture> mainTexture;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};

  // For glyphs the width is in ems, up to `Font::kMaxOutline`; for `Shader::Toon` it is in the mesh's units.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  // For `Shader::DecoratedText`: a factor on the tint, and world units.
  Color gradientColor{1, 1, 1, 1};
  float gradientHeight = 1;

  void EnableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 private:
  std::vector<std::string> keywords_;
};

std::shared_ptr<Material> MakeMaterial(Shader shader, std::shared_ptr<Texture> mainTexture = nullptr);
// A `Shader::Text` or `Shader::Toon` material with an outline.
std::shared_ptr<Material> MakeOutlinedMaterial(Shader shader, Color outlineColor, float outlineWidth);

}  // namespace fk
