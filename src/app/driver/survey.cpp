/*
 * Finds what can be seen and touched now, in pixels, for commands that look at the screen or aim
 * at a thing on it. Sheets::VisibleItems supplies the phone's own items, and a Surveyor turns the
 * game's objects into sightings by projecting their bounds through the cameras and asking the
 * InputManager what a touch would reach. An open sheet hides the game, so the three searches then
 * stop at the phone's items. Nothing is kept between calls, and a result describes the present
 * moment only.
 */
#include "app/driver/survey.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/global_game_state_manager.h"
#include "dialogs/dialog.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "platform/sheets/sheet.h"
#include "ui/input_manager.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

// Line breaks go first, since they can make the double spaces that the second replacement closes:
// "Buy " above "now" becomes "Buy now".
std::string OnOneLine(const std::string& text) {
  return std::string(Trim(ReplaceAll(ReplaceAll(text, "\n", " "), "  ", " ")));
}

// Rectangles that are apart give a negative width or height, and further overlaps keep it
// negative, so OnScreen need test the size only once, at the end.
Rect Overlap(Rect a, Rect b) {
  const Vec2 low = glm::max(a.min(), b.min());
  const Vec2 size = glm::min(a.max(), b.max()) - low;
  return {low.x, low.y, size.x, size.y};
}

std::optional<Rect> Project(const Camera& camera, const Bounds& bounds) {
  if (!camera.viewPlanes().Intersects(bounds)) return std::nullopt;
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high = -low;
  // The three bits of the number choose the low or high end of x, y and z: corner 5, binary 101,
  // has high x, low y and high z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec2 pixel =
        camera.WorldToScreenPoint(bounds.min() + bounds.size * Vec3(corner & 1, corner >> 1 & 1, corner >> 2));
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Looks at the game's objects as they are now.
class Surveyor {
 public:
  std::optional<Sighting> Label(SceneObject& object) const {
    auto* label = object.Get<Text2D>();
    const auto* mesh = object.Get<TextMesh>();
    if (label && label->color().a > 0) return Text(object, label->shownText(), label->worldBounds());
    if (mesh && mesh->enabled() && mesh->color.a > 0) return Text(object, mesh->text, mesh->bounds());
    return std::nullopt;
  }

  std::optional<Sighting> Touchable(SceneObject& object) const {
    if (!object.Get<TouchableSceneObject>() || !object.Get<BoxCollider>()) return std::nullopt;
    const std::optional<Rect> rect = OnScreen(object, object.Get<BoxCollider>()->bounds());
    if (!rect) return std::nullopt;
    Sighting seen{object.Path(), "", *rect, true, TouchPoint(object, *rect)};
    // A button that is both switched off and not drawn is not there.
    return seen.touchPoint || Drawn(object) ? std::optional(seen) : std::nullopt;
  }

  // Anything that is drawn or can be touched, or has such a thing under it.
  std::optional<Sighting> Anything(SceneObject& object) const {
    if (std::optional<Sighting> seen = Touchable(object)) return seen;
    const std::optional<Rect> rect = Drawn(object);
    if (!rect) return std::nullopt;
    return Sighting{object.Path(), "", *rect, false, TouchPoint(object, *rect)};
  }

 private:
  std::optional<Sighting> Text(SceneObject& object, const std::string& text, const Bounds& bounds) const {
    const std::optional<Rect> rect = Trim(text).empty() ? std::nullopt : OnScreen(object, bounds);
    if (!rect) return std::nullopt;
    return Sighting{object.Path(), OnOneLine(text), *rect, false, TouchPoint(object, *rect)};
  }

  std::optional<Rect> Drawn(SceneObject& object) const {
    std::optional<Rect> all;
    // Each renderer is judged by its own object's layer and clips, not those of the object asked
    // about. The first visible one starts the union, through value_or.
    for (const Renderer* renderer : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
      const std::optional<Rect> rect =
          renderer->enabled() ? OnScreen(renderer->object(), renderer->bounds()) : std::nullopt;
      if (!rect) continue;
      const Vec2 low = glm::min(rect->min(), all.value_or(*rect).min());
      const Vec2 size = glm::max(rect->max(), all.value_or(*rect).max()) - low;
      all = Rect{low.x, low.y, size.x, size.y};
    }
    return all;
  }

  // What the window and the lists' windows leave of the box, through the last camera that draws it.
  std::optional<Rect> OnScreen(const SceneObject& object, const Bounds& bounds) const {
    for (auto camera = cameras_.rbegin(); camera != cameras_.rend(); ++camera) {
      // A camera that draws into a texture puts nothing at these pixels of the window. If too
      // little is left through one camera, the loop tries the one before it.
      if ((*camera)->targetTexture || !((*camera)->cullingMask & MaskOf(object.layer))) continue;
      std::optional<Rect> rect = Project(**camera, bounds);
      if (!rect) continue;
      rect = Overlap(*rect, {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
      for (const SceneObject* above = &object; above; above = above->parent()) {
        const auto* clip = above->Get<ClipRect>();
        if (!clip || !clip->enabled()) continue;
        const Bounds window{Vec3(clip->rect.center(), 0), Vec3(clip->rect.size(), 0)};
        // A list's window out of the camera's view counts as an empty rectangle, which leaves
        // nothing. A row from y 90 to 130 in a window from 100 to 400 keeps 30 pixels.
        rect = Overlap(*rect, Project(**camera, window.Transformed(above->worldMatrix())).value_or(Rect()));
      }
      if (rect->width >= 1 && rect->height >= 1) return rect;
    }
    return std::nullopt;
  }

  // Through the touchable that the object is, is part of, or holds.
  std::optional<Vec2> TouchPoint(const SceneObject& object, const Rect& rect) const {
    auto* own = object.GetInParents<TouchableSceneObject>();
    if (ITouchable* hit = InputManager::instance().getButtonForScreenPosition(rect.center())) {
      // A touch at the centre counts if it reaches the object's own button, or one inside an
      // object that is no button itself. For a button, a hit on another one inside it does not
      // count, since that one would take the touch.
      if (hit == own || (!object.Get<TouchableSceneObject>() && TouchableSceneObject::ObjectOf(hit).IsUnder(object))) {
        return rect.center();
      }
    }
    if (!own) return std::nullopt;
    const std::optional<InputManager::Hittable> hittable = InputManager::instance().HittableAt(*own);
    return hittable ? std::optional(hittable->pixel) : std::nullopt;
  }

  // Taken once when the Surveyor is made, so one must not be kept after the cameras change.
  const std::vector<Ref<Camera>> cameras_ = Camera::All();
};

std::vector<SceneObject*> GameObjectsWhere(const std::function<bool(const SceneObject&)>& wanted) {
  const int phoneLayer = LayerNamed(Sheets::kLayer);
  std::vector<SceneObject*> objects;
  for (SceneObject* root : RootObjects()) {
    root->Visit(Inactive::Skip, [&](SceneObject& object) {
      // The phone's layer is left out because SurveyPhone reports its items.
      if (object.layer != phoneLayer && wanted(object)) objects.push_back(&object);
    });
  }
  return objects;
}

std::vector<Sighting> SurveyPhone() {
  std::vector<Sighting> all;
  for (const SheetItem& item : Sheets::VisibleItems()) {
    const std::string text = OnOneLine(item.value.empty() ? item.text : item.text + ": " + item.value);
    all.push_back({item.name, text, item.rect, item.touchable,
                   item.touchable ? std::optional(item.rect.center()) : std::nullopt});
  }
  return all;
}

// The slash keeps Button from matching Menu/PlayButton, while PlayButton and the whole path match.
bool NameMatches(std::string_view path, const std::string& name) { return path == name || path.ends_with("/" + name); }

bool ContainsWords(std::string_view text, std::string_view words) {
  const auto isLetterAt = [&](std::size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]));
  };
  for (std::size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
    // A match fails if letters or digits run on across either end: for "play" in "Display, play"
    // the first hit follows an s, and the second passes. At the start of the text, at - 1 wraps to
    // the largest number, which isLetterAt finds out of range.
    if (!(isLetterAt(at) && isLetterAt(at - 1)) &&
        !(isLetterAt(at + words.size() - 1) && isLetterAt(at + words.size())))
      return true;
  }
  return false;
}

bool Shows(const SceneObject& object, std::string_view words) {
  if (const auto* label = object.Get<Text2D>()) return ContainsWords(OnOneLine(label->shownText()), words);
  const auto* mesh = object.Get<TextMesh>();
  return mesh && ContainsWords(OnOneLine(mesh->text), words);
}

}  // namespace

std::vector<Sighting> SurveyScreen() {
  std::vector<Sighting> all = SurveyPhone();
  if (Sheets::top()) return all;
  const Surveyor surveyor;
  for (SceneObject* object : GameObjectsWhere([](const SceneObject&) { return true; })) {
    for (const auto& seen : {surveyor.Label(*object), surveyor.Touchable(*object)}) {
      if (seen) all.push_back(*seen);
    }
  }
  return all;
}

std::optional<Vec2> RandomTouchPoint(RandomGenerator& chance) {
  std::vector<Sighting> phone = SurveyPhone();
  if (Sheets::top()) {
    std::erase_if(phone, [](const Sighting& each) { return !each.touchPoint; });
    if (phone.empty()) return std::nullopt;
    return phone[chance.Exclusive(0, static_cast<int>(phone.size()))].touchPoint;
  }
  // Drawn without putting back until one can be touched: as fair as choosing among all that can, at a fraction of
  // the cost of finding them all.
  std::vector<SceneObject*> touchables = GameObjectsWhere(
      [](const SceneObject& object) { return object.Get<TouchableSceneObject>() && object.Get<BoxCollider>(); });
  const Surveyor surveyor;
  while (!touchables.empty()) {
    const int drawn = chance.Exclusive(0, static_cast<int>(touchables.size()));
    // Moved to the end so that pop_back can drop it without shifting the rest if it turns out
    // untouchable.
    std::swap(touchables[drawn], touchables.back());
    const std::optional<Sighting> seen = surveyor.Touchable(*touchables.back());
    if (seen && seen->touchPoint) return seen->touchPoint;
    touchables.pop_back();
  }
  return std::nullopt;
}

std::optional<Sighting> FindTarget(const Word& target) {
  std::vector<Sighting> matches = SurveyPhone();
  std::erase_if(matches, [&](const Sighting& seen) {
    return target.quoted ? !ContainsWords(seen.text, target.text) : seen.name != target.text;
  });
  if (!Sheets::top()) {
    const Surveyor surveyor;
    const auto wanted = [&](const SceneObject& object) {
      // Both filters run before any projection. A path ends with the object's name, so a target
      // that does not end with that name cannot match, and no path need be built for it.
      return target.quoted ? Shows(object, target.text)
                           : target.text.ends_with(object.name) && NameMatches(object.Path(), target.text);
    };
    for (SceneObject* object : GameObjectsWhere(wanted)) {
      if (const auto seen = target.quoted ? surveyor.Label(*object) : surveyor.Anything(*object))
        matches.push_back(*seen);
    }
  }
  if (matches.empty()) return std::nullopt;
  // An exact text outweighs a touch point: for a quoted "Play", a covered label "Play" beats a
  // touchable "Play now". For a bare word the first half is false throughout, so the touch point
  // decides. Among equals the first found wins, phone items before the game's.
  return std::ranges::max(matches, {}, [&](const Sighting& seen) {
    return std::pair(seen.text == target.text && target.quoted, seen.touchPoint.has_value());
  });
}

std::string CurrentScreenName() {
  // The longer ending goes first: MapScreenState gives Map, where removing State first would leave
  // MapScreen.
  return ReplaceAll(ReplaceAll(GlobalGameStateManager::instance().stateMachine.State()->ToString(), "ScreenState", ""),
                    "State", "");
}

std::vector<std::string> OpenDialogNames() {
  std::vector<const SceneObject*> dialogs;
  for (IDialog* dialog : FindComponents<IDialog>()) dialogs.push_back(&dynamic_cast<Component&>(*dialog).object());
  // A greater z is farther back, so descending order goes from the lowest dialog up; the phone's
  // sheet lies over them all and comes last.
  std::ranges::sort(dialogs, std::greater(), [](const SceneObject* dialog) { return dialog->position().z; });
  std::vector<std::string> names;
  for (const SceneObject* dialog : dialogs) names.push_back(dialog->name);
  if (const Sheet* sheet = Sheets::top()) names.push_back(sheet->name);
  return names;
}

}  // namespace fk
