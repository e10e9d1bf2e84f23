/*
 * Measures objects of the scene for the hints. `DrawnBox` collects the enabled renderers under an
 * object, finds the camera that draws each one's layer, carries its bounds through screen space
 * into the world of the interface's camera and joins the pieces into one rectangle.
 * `ShownObjectsAt` walks down from the active roots and tests each object by climbing its parents.
 * Neither keeps any state, so a box is out of date once an object or a camera moves.
 */
#include "tutorial/hint_boxes.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "ui/input_manager.h"

namespace fk {
namespace {

// A "*" in the pattern stands for any run of letters.
bool NameMatches(std::string_view name, std::string_view pattern) {
  // The first star is the wildcard; a second one is compared as an ordinary letter.
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  const std::string_view before = pattern.substr(0, star), after = pattern.substr(star + 1);
  // The size test keeps the two ends from sharing letters: "aba" does not match "ab*ba", though it
  // starts and ends that way.
  return name.size() >= before.size() + after.size() && name.starts_with(before) && name.ends_with(after);
}

// Whether the object's path ends in the names, the last of which is its own.
bool PathEndsIn(const SceneObject& object, std::string_view path) {
  const SceneObject* at = &object;
  // Names are taken from the back: for "Card2/Buy" the object itself must be "Buy" and its parent
  // "Card2". An empty path fits any object.
  while (!path.empty()) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || !NameMatches(at->name, name)) return false;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    at = at->parent();
  }
  return true;
}

// The camera that draws the layer, when the interface's does not: the stage's, for a figure or a wheel that stands on
// it.
const Camera* StageCameraFor(int layer) {
  for (const Camera* camera : Camera::All()) {
    if (camera && camera->enabled() && camera->object().activeInHierarchy() && (camera->cullingMask & MaskOf(layer))) {
      return camera;
    }
  }
  return nullptr;
}

// Where the box is seen in the interface's world.
Rect SeenInTheInterface(const Bounds& bounds, const Camera* stage, const Camera* interface) {
  if (!stage || !interface || stage == interface) {
    return {bounds.min().x, bounds.min().y, bounds.size.x, bounds.size.y};
  }
  Vec2 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of the number pick the corner: 5 is binary 101, which gives (1, -1, 1). All eight
    // are projected, since a turned camera can put any of them outermost.
    const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec3 onScreen = stage->WorldToScreenPoint(bounds.center + sign * bounds.extents());
    const Vec2 seen(interface->ScreenToWorldPoint(Vec2(onScreen)));
    min = glm::min(min, seen);
    max = glm::max(max, seen);
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace

std::optional<Rect> DrawnBox(const SceneObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  const Camera* interface = InputManager::instance().cameraForInputDepth();
  std::optional<Rect> box;
  for (const Renderer* renderer : const_cast<SceneObject&>(object).GetAllInChildren<Renderer>(Inactive::Skip)) {
    if (!renderer->enabled()) continue;
    const int layer = renderer->object().layer;
    const bool onTheInterface = interface && (interface->cullingMask & MaskOf(layer));
    const Rect part =
        SeenInTheInterface(renderer->bounds(), onTheInterface ? nullptr : StageCameraFor(layer), interface);
    // A part that is flat in one direction still counts, such as a thin line.
    if (part.width <= 0 && part.height <= 0) continue;
    if (!box) box = part;
    const Vec2 min = glm::min(box->min(), part.min()), max = glm::max(box->max(), part.max());
    box = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
  }
  return box;
}

std::vector<SceneObject*> ShownObjectsAt(std::string_view path) {
  std::vector<SceneObject*> found;
  for (SceneObject* root : RootObjects()) {
    if (!root->activeInHierarchy()) continue;
    root->Visit(Inactive::Skip, [&](SceneObject& object) {
      if (PathEndsIn(object, path)) found.push_back(&object);
    });
  }
  return found;
}

}  // namespace fk
