/*
 * Tells what kind of ground lies at a coordinate from the colour of the map picture there.
 * CheckPlaceForMarker finds the cell that shows the right tile and reads one pixel, and
 * GetPlaceType looks its coarsened colour up in a table. ColorizeMap puts whole pictures through
 * the same lookup and repaints them by result, which makes the classification visible. A colour
 * without a row, or a spot outside the grid, gives Unknown.
 */
#include "exploration/place_checker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "exploration/map_tile_info.h"

namespace fk {
namespace {

using PlaceType = PlaceChecker::PlaceType;
using enum PlaceType;

// The channels must be multiples of ten from 0 to 250, as Quantised makes them. A row with other
// numbers would never match.
struct Ground {
  int r, g, b;
  PlaceType type;
};

// The colours of the standard style of public tile servers, past and present.
constexpr Ground kGrounds[] = {
    {0, 200, 150, Placable},    {50, 200, 150, Placable},  {130, 210, 170, Placable}, {160, 220, 160, Placable},
    {170, 220, 160, Placable},  {180, 180, 140, Placable}, {180, 220, 200, Placable}, {190, 190, 180, Placable},
    {200, 250, 240, Placable},  {220, 190, 170, Placable}, {220, 220, 220, Placable}, {230, 200, 170, Placable},
    {230, 210, 180, Placable},  {230, 210, 230, Placable}, {240, 200, 230, Placable}, {240, 210, 210, Placable},
    {240, 230, 190, Placable},  {240, 230, 230, Placable}, {240, 240, 210, Placable}, {250, 210, 200, Placable},
    {250, 230, 210, Placable},  {250, 240, 180, Placable}, {220, 220, 230, Street},   {230, 230, 230, Street},
    {240, 230, 180, Street},    {250, 250, 250, Street},   {160, 240, 160, Park},     {200, 230, 170, Park},
    {200, 240, 170, Park},      {200, 240, 200, Park},     {200, 250, 200, Park},     {160, 200, 170, Graveyard},
    {170, 200, 170, Graveyard}, {160, 210, 150, Forest},   {170, 200, 150, Forest},   {180, 220, 180, Forest},
    {190, 220, 180, Forest},    {210, 210, 150, Forest},   {70, 150, 230, Water},     {170, 210, 220, Water},
    {180, 200, 200, Water},     {220, 230, 230, Water},    {240, 240, 240, Water},    {220, 210, 210, Hill},
    {220, 220, 210, Hill},      {230, 220, 220, Hill},     {170, 150, 140, Other},    {180, 180, 180, Other},
    {190, 190, 190, Other},     {200, 150, 250, Other},    {200, 190, 190, Other},    {200, 200, 200, Other},
    {210, 200, 200, Other},     {230, 140, 150, Other},    {230, 140, 160, Other},    {230, 200, 250, Other},
    {240, 170, 150, Other},     {240, 240, 190, Other},    {240, 250, 190, Other},    {250, 170, 150, Other},
    {250, 170, 170, Other},     {250, 170, 190, Other},    {250, 210, 160, Other},    {250, 210, 210, Other},
};

// In the order of PlaceType.
constexpr Color32 kGreen{0, 255, 0};
// The type's number is the index, so a new PlaceType needs its colour at the same position.
constexpr Color32 kDebugColors[] = {{0, 255, 255}, {255, 235, 4},   kGreen,      kGreen,       kGreen,
                                    {0, 0, 255},   {128, 128, 128}, {255, 0, 0}, {255, 0, 255}};

// The integer division drops the last digit: 0.5 becomes 127 and then 120, and a full channel of
// 255 becomes 250.
int Quantised(float channel) { return static_cast<int>(std::floor(channel * 255)) / 10 * 10; }

PlaceType TypeOf(Color color) { return PlaceChecker::GetPlaceType(color.r, color.g, color.b, color.a); }

}  // namespace

PlaceType PlaceChecker::GetPlaceType(float r, float g, float b, float /*a*/) {
  const glm::ivec3 color(Quantised(r), Quantised(g), Quantised(b));
  // All three channels must agree, and no nearest colour is sought. A blended pixel on the border
  // of two grounds can thus be Unknown, or match a third type.
  for (const Ground& ground : kGrounds) {
    if (color == glm::ivec3(ground.r, ground.g, ground.b)) return ground.type;
  }
  return Unknown;
}

PlaceType PlaceChecker::CheckPlaceForMarker(double lon, double lat, int zoom, const MapTileGrid& grid) {
  double x = 0, y = 0;
  MapTileInfo::WorldPosToTiles(x, y, lon, lat, zoom);
  const int column = MapTileInfo::TileIndex(x);
  const int row = MapTileInfo::TileIndex(y);

  for (const auto& cells : grid) {
    for (const Ref<MapTile>& cell : cells) {
      // The zoom is compared too, because the same column and row at another zoom are a different
      // part of the world.
      if (cell->xpos() != column || cell->ypos() != row || cell->zoom() != zoom) continue;
      // These can lie a pixel outside the picture, whose edges are clamped.
      constexpr double kSide = MapTileInfo::tileSize;
      const int fromLeft = RoundToInt((x - column) * kSide);
      // Tile rows count downwards but the picture's pixels count from the bottom, so the fraction
      // is turned over: a quarter of the way down the tile is three quarters of the way up the
      // picture.
      const int fromBottom = RoundToInt(kSide - (y - row) * kSide);
      return TypeOf(cell->sprite()->texture()->GetPixel(fromLeft, fromBottom));
    }
  }
  // No cell of the grid shows the tile that holds this coordinate.
  return Unknown;
}

void PlaceChecker::ColorizeMap(const MapTileGrid& grid) {
  for (const auto& cells : grid) {
    for (const Ref<MapTile>& cell : cells) {
      // Cells can share a picture, which must not be classified twice.
      Image image = cell->sprite()->CopyImage();
      // None of the debug colours has a row in kGrounds. While a cell shows its repainted picture,
      // CheckPlaceForMarker gives Unknown for it, and a second ColorizeMap paints it in the single
      // colour of Unknown.
      for (Color32& pixel : image.pixels()) pixel = kDebugColors[static_cast<int>(TypeOf(pixel.ToColor()))];
      // The cell gets a sprite of its own with the old pivot, so the picture keeps its anchor and
      // other cells keep theirs.
      cell->sprite() = std::make_shared<Sprite>(std::make_shared<Texture>(std::move(image)), cell->sprite()->pivot());
    }
  }
}

}  // namespace fk
