/*
 * Finds packaged sprites by path and describes how a picture maps to units. `LoadTexture` goes
 * through `LoadSprite`, and that through `FindSprite`, which asks a shared cache and calls
 * `ReadSprite` only on the first request for a path.
 */
#include "engine/render/sprite.h"

#include <stb/stb_image.h>

#include <fstream>
#include <map>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/singleton.h"

namespace fk {
namespace {

// For a picture that comes without a file of measures.
constexpr float kDefaultPixelsPerUnit = 200;

struct PackagedSprites {
  const std::filesystem::path folder = Application::assetFolder() / "sprites";
  // Null for a path that is known to name nothing.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byPath;
  const std::shared_ptr<Sprite> white =
      std::make_shared<Sprite>(std::make_shared<Texture>(Image(1, 1, Color32{})), Vec2(0.5f), 1);
};

// Paths may come from the backend's catalogue and from markup in texts, and must stay inside the folder.
bool IsResourcePath(std::string_view path) {
  // A leading slash would make the joined path drop the folder altogether, and a zero character
  // would cut it short before ".png" when passed as a C string. Names with two dots in a row, such
  // as "a..b", are refused as well.
  return !path.empty() && !path.starts_with('/') && path.find("..") == path.npos && path.find('\0') == path.npos;
}

std::shared_ptr<Sprite> ReadSprite(const std::filesystem::path& folder, const std::string& path) {
  const std::filesystem::path picture = folder / (path + ".png");
  int width = 0, height = 0;
  // The path is tested before any file is touched. `stbi_info` reads just the size from the
  // header, without decoding the picture.
  if (!IsResourcePath(path) || !stbi_info(picture.c_str(), &width, &height, nullptr)) return nullptr;

  float pixelsPerUnit = kDefaultPixelsPerUnit;
  Vec2 pivot(0.5f);
  SpriteBorder border;
  std::ifstream measures(folder / (path + ".sprite"));
  // Words that are no key are skipped, and without a file the loop does not run, so the defaults
  // stand.
  for (std::string key; measures >> key;) {
    if (key == "pixelsPerUnit") measures >> pixelsPerUnit;
    if (key == "pivot") measures >> pivot.x >> pivot.y;
    if (key == "border") measures >> border.left >> border.bottom >> border.right >> border.top;
  }
  auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(picture, width, height), pivot, pixelsPerUnit);
  sprite->name = path;
  sprite->border = border;
  return sprite;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

Sprite::Sprite(const std::shared_ptr<Texture>& texture, Vec2 pivot, float pixelsPerUnit)
    : Sprite(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, pivot,
             pixelsPerUnit) {}

// The pivot lies at the origin: a sprite of 2 by 4 with the pivot (0.5, 0) has its centre at (0,
// 2).
Bounds Sprite::bounds() const { return {Vec3((0.5f - pivot_) * size(), 0), Vec3(size(), 0)}; }

Image Sprite::CopyImage() const {
  return texture_->CopyImage().Cropped(RoundToInt(rect_.x), RoundToInt(rect_.y), RoundToInt(rect_.width),
                                       RoundToInt(rect_.height));
}

std::shared_ptr<Sprite> FindSprite(std::string_view path) {
  auto& sprites = Singleton<PackagedSprites>();
  auto found = sprites.byPath.find(path);
  if (found == sprites.byPath.end()) {
    // A failed read is stored as null too, so a missing file is looked for once and not found if
    // it appears later.
    found = sprites.byPath.emplace(path, ReadSprite(sprites.folder, std::string(path))).first;
  }
  return found->second;
}

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
  std::shared_ptr<Sprite> sprite = FindSprite(path);
  if (!sprite) LogWarning("Missing sprite: {}", path);
  return sprite;
}

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
  const std::shared_ptr<Sprite> sprite = LoadSprite(path);
  return sprite ? sprite->texture() : nullptr;
}

std::shared_ptr<Sprite> WhiteSprite() { return Singleton<PackagedSprites>().white; }

}  // namespace fk
