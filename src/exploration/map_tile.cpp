/*
 * Turns the renderer's visibility events and changes of tile id into requests to the loader. An id
 * set out of view is only stored, and the request goes out when the renderer next becomes visible.
 */
#include "exploration/map_tile.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "exploration/map_tiles_loader.h"

namespace fk {

void MapTile::OnCreate() {
  auto& renderer = *object().Get<SpriteRenderer>();
  renderer.becameVisible().Add(this, [this] { SetVisible(true); });
  renderer.becameInvisible().Add(this, [this] { SetVisible(false); });
}

std::shared_ptr<Sprite>& MapTile::sprite() const { return object().Get<SpriteRenderer>()->sprite; }

void MapTile::SetTileId(int x, int y, int zoom) {
  if (x == xpos_ && y == ypos_ && zoom == zoom_) return;
  xpos_ = x;
  ypos_ = y;
  zoom_ = zoom;
  if (isVisible_) UpdateTileTexture();
}

void MapTile::UpdateTileTexture() {
  if (!loader || zoom_ == -1) return;
  // Ends the request for the earlier id, whose late answer would otherwise put the wrong picture
  // here.
  StopAllRoutines();
  failed_ = false;
  StartRoutine(loader->GetTile(xpos_, ypos_, zoom_, {this, &MapTile::OnTile}));
}

void MapTile::SetVisible(bool visible) {
  isVisible_ = visible;
  if (visible) UpdateTileTexture();
}

void MapTile::OnTile(const std::shared_ptr<MapTileInfo>& info) {
  failed_ = info->status == MapTileStatus::FailedDownload;
  if (info->status == MapTileStatus::Loaded) sprite() = info->sprite;
}

}  // namespace fk
