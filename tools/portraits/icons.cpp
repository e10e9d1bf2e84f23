#include "tools/portraits/icons.h"

#include <optional>

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/models/figure.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "scenes/models/models.h"
#include "tools/portraits/studio.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

// At 200 pixels to the unit, an icon is as large as the other icons of the game: 1.28 units.
constexpr int kIconPixels = 256;
constexpr int kPortraitPixels = 192;
constexpr std::string_view kPortraitScale = "pixelsPerUnit 150\n";
// An icon is seen small, beside drawn icons with a bold line.
constexpr float kOutlineBoost = 1.55f;
constexpr Color32 kSilhouette{0x1d, 0x13, 0x40};

Image Silhouette(Image icon) {
  for (Color32& pixel : icon.pixels()) pixel = {kSilhouette.r, kSilhouette.g, kSilhouette.b, pixel.a};
  return icon;
}

// A bright, pale tone of the picture's average colour.
Color BackdropFor(const Image& picture) {
  Color sum = kClear;
  for (Color32 pixel : picture.pixels()) sum = sum + pixel.ToColor().WithAlpha(1) * (pixel.a / 255.f);
  return Lerp(sum * (1 / std::max({sum.r, sum.g, sum.b})), kWhite, 0.45f).WithAlpha(1);
}

// The face close up, on an opaque square like a player's photo.
Image Portrait(Studio& studio, const Figure& figure, Studio::View view) {
  Vec3 eyes(0);
  float count = 0;
  for (const Figure::Joint& joint : figure.joints()) {
    if (joint.name != "eye") continue;
    eyes += joint.position;
    ++count;
  }
  view.centre =
      glm::mix(view.centre, Vec2(glm::conjugate(Studio::Orientation(view)) * (eyes / std::max(count, 1.f))), 0.75f);
  view.size = 2.25f;
  const Image face = studio.Shoot(view, kPortraitPixels);
  Image portrait(kPortraitPixels, kPortraitPixels, Color32::Of(BackdropFor(face)));
  Overlay(portrait, face, 0, 0);
  return portrait;
}

void Draw(Studio& studio, const ModelSource& source, const fs::path& sprites) {
  studio.Show(source.TemplatePath()).GetInChildren<MeshRenderer>()->material()->outlineWidth *= kOutlineBoost;
  const Studio::View view = studio.Fitted({});
  const Image icon = studio.Shoot(view, kIconPixels);
  Save(sprites / source.folder / "icon.png", EncodePng(icon));
  const std::string id = source.file.stem().string();
  if (source.kind == ModelSource::Kind::Chest) {
    // Notifications name a chest by its id among all that can stand at a place.
    Save(sprites / fmt::format("NotificationIcons/TreasureChests/1{:0>4}.png", id), EncodePng(icon));
    return;
  }
  Save(sprites / source.folder / "icon_hid.png", EncodePng(Silhouette(icon)));
  if (source.kind != ModelSource::Kind::Monster) return;
  const fs::path portraits = sprites / "NotificationIcons/Monsters";
  Save(portraits / (id + ".png"), EncodePng(Portrait(studio, *Resources::Load<Figure>(source.folder), view)));
  Save(portraits / (id + ".sprite"), kPortraitScale);
}

}  // namespace

void DrawIcons(const fs::path& models, const fs::path& sprites, const fs::path& records,
               std::span<const fs::path> recipe) {
  std::string recipeText;
  for (const fs::path& file : recipe) recipeText += ReadFile(file).value_or("");

  // Opening the graphics device is most of the cost of a run that has nothing to draw.
  std::optional<Studio> studio;
  for (const ModelSource& source : ListModels(models)) {
    const std::string digest =
        std::to_string(std::hash<std::string>()(recipeText + ReadFile(source.file).value_or("")));
    if (ReadFile(records / source.folder) == digest && fs::exists(sprites / source.folder / "icon.png")) continue;
    if (!studio) studio.emplace(models);
    Draw(*studio, source, sprites);
    Save(records / source.folder, digest);
  }
}

}  // namespace fk
