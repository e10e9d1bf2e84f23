// What the builders share among themselves.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/widget.h"

namespace fk::parts {

// The depth between one widget and the next. A dialog's unit has room for a thousand.
inline constexpr float kDepthStep = 0.001f;

using fk::SortingLayerRoot;
std::string SortingLayerOf(const SceneObject& object);

// Sets up the sorting layers and registers the widgets' templates, once.
void RegisterResources();
Template NewBadgeParticles();
// A touchable in front of everything, which takes over the finger during a drag.
void BuildScrollCatcher(SceneObject& catcher);

// Puts an object of the default layer on that of the interface.
void JoinInterface(SceneObject& object);
SpriteRenderer& AddSprite(SceneObject& object, std::string_view path, std::optional<Vec2> size = {});
// The box of the object's own picture, or else of its collider.
Bounds ExtentOf(const SceneObject& object);
// Adds a flat collider of that extent, unless it has one.
void AddCollider(SceneObject& object);
void ApplyStyle(Text2D& label, const theme::TextStyle& style);
std::shared_ptr<Material> TextMaterial(const theme::TextStyle& style);

}  // namespace fk::parts
