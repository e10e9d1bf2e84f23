/*
 * Builds the strip of monster slots: a tray, two arrows, five spots in a holder, and the templates
 * for the tiles and the swipe catcher. BuildCarousel stores these in the CharSelectActions that it
 * adds, which also receives the touches on the arrows. The three tile builders end in FinishTile,
 * which fills in what the kinds of tile have in common.
 */
#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "scenes/widget_parts.h"
#include "screens/monster_widgets/char_select_actions.h"

namespace fk {
namespace {

constexpr Vec2 kTileSize{1.14f, 1.14f};
// 0.06 more than a tile is wide, which leaves that gap between neighbours.
constexpr float kStep = 1.2f;

// Call it last, when the tile's parts exist, since it collects the sprite renderers that it finds
// at that moment. GetOrAdd keeps the component that BuildMonsterTile has already added for its
// icon.
void FinishTile(SceneObject& object, Widget button) {
  auto& tile = object.GetOrAdd<CharSelectItemActions>();
  tile.button = button;
  for (SpriteRenderer* renderer : object.GetAllInChildren<SpriteRenderer>()) {
    tile.allSpriteRenderers.emplace_back(renderer);
  }
}

void BuildMonsterTile(SceneObject& tile) {
  Panel(tile, "Ground", kTileSize, theme::kCard);
  const Widget portrait = Picture(tile, "PickMonster", "", kTileSize.x - 0.1f).At(0, 0.04f);
  portrait->Add<BoxCollider>(Vec3(kTileSize, 0));
  tile.Add<CharSelectItemActions>().icon = portrait.Sound(theme::kClickSound);
  FinishTile(tile, portrait);
}

void BuildEmptyTile(SceneObject& tile) {
  FinishTile(tile, IconButton(tile, "EmptySlot", "UI/Monsters/paw", theme::kPlain, kTileSize));
}

void BuildBuyTile(SceneObject& tile) {
  FinishTile(tile, IconButton(tile, "BuySlot", "UI/Glyphs/plus", theme::kConfirm, kTileSize));
}

}  // namespace

void BuildCarousel(SceneObject& carousel) {
  auto& actions = carousel.Add<CharSelectActions>();
  Widget(carousel).SlideIn({-5, 0});
  Panel(carousel, "Tray", {4.7f, 1.4f}, theme::kPill);

  // The arrows lie behind the tiles, which fade out over them.
  const auto arrow = [&](const char* name, const char* glyph, float x) {
    const Widget picture = Picture(carousel, name, glyph, 0.5f).At(x, 0);
    // Wider than the 0.5 picture and as high as the tray, so a touch beside the glyph counts too.
    picture->Add<BoxCollider>(Vec3(0.65f, 1.4f, 0));
    return picture.OnClick(actions, &CharSelectActions::ArrowIsBeingTouched);
  };
  actions.arrowToLeft = arrow("EarlierSlots", "UI/Glyphs/left", -2.06f);
  actions.arrowToRight = arrow("LaterSlots", "UI/Glyphs/right", 2.06f);

  const Widget holder = Group(carousel, "Tiles").Into(actions.listItemsHolder);
  constexpr int kSpots = 5;
  for (int i = 0; i < kSpots; ++i) {
    actions.spotPositions.push_back(Group(holder, "Spot").At(Spread(i, kSpots, kStep), 0).Z(0));
  }
  actions.template_CharSelect_monster = {"MonsterTile", BuildMonsterTile};
  actions.template_CharSelect_empty = {"EmptyTile", BuildEmptyTile};
  actions.template_CharSelect_buy = {"BuyTile", BuildBuyTile};
  actions.slotSwipeCatcher = {"SlotSwipeCatcher", parts::BuildScrollCatcher};
}

}  // namespace fk
