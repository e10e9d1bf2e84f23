/*
 * Looks up shaders by name and stores what a material adds to its shader: named floats, keywords
 * and starting colours. Floats and keywords sit in plain vectors that are searched from the front
 * and hold each name once.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace fk {
namespace {

constexpr std::pair<Shader, std::string_view> kShaderNames[] = {
    {Shader::Sprite, "Sprites/Default"},
    {Shader::Text, "Sprites/Default with Text Support"},
    {Shader::DecoratedText, "Sprites/Decorated Text"},
    {Shader::Sliced, "Sprites/Sprite Sliced"},
    {Shader::Cut, "Sprites/SpriteCut"},
    {Shader::RadialCut, "Sprites/Radial Cut"},
    {Shader::Additive, "Sprites/Additive"},
    {Shader::UnlitTransparent, "Unlit/Transparent"},
    {Shader::Unlit, "Unlit/Texture"},
    {Shader::Toon, "Toon/Outlined"},
    {Shader::PlainBlack, "Unlit/Plain Black"},
    {Shader::DepthMask, "Unlit/Depth Mask"},
};

}  // namespace

// The match is exact, including case and spaces.
std::optional<Shader> FindShader(std::string_view name) {
  for (const auto& [shader, known] : kShaderNames) {
    if (known == name) return shader;
  }
  return std::nullopt;
}

// Overwrites the value in place if the name is known, so FindFloat, which stops at the first
// match, gives the latest one.
void ParameterBlock::SetFloat(std::string_view name, float value) {
  for (auto& [known, stored] : floats_) {
    if (known != name) continue;
    stored = value;
    return;
  }
  floats_.emplace_back(name, value);
}

std::optional<float> ParameterBlock::FindFloat(std::string_view name) const {
  for (const auto& [known, value] : floats_) {
    if (known == name) return value;
  }
  // None differs from a stored 0: GetFloat uses its fallback only for a name that was never set.
  return std::nullopt;
}

// Each start leaves the picture unchanged: Toon adds its colour, so black does nothing, and the
// others multiply by it, so white does nothing.
Material::Material(Shader shader) : shader(shader), color(shader == Shader::Toon ? kBlack : kWhite) {}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::shared_ptr<Material> MakeMaterial(Shader shader, std::shared_ptr<Texture> mainTexture) {
  auto material = std::make_shared<Material>(shader);
  material->mainTexture = std::move(mainTexture);
  return material;
}

std::shared_ptr<Material> MakeOutlinedMaterial(Shader shader, Color outlineColor, float outlineWidth) {
  auto material = std::make_shared<Material>(shader);
  material->outlineColor = outlineColor;
  material->outlineWidth = outlineWidth;
  return material;
}

}  // namespace fk
