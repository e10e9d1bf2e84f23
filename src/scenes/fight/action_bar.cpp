// The player's controls, along the bottom of the screen.
#include "engine/render/sprite_renderer.h"

#include <fmt/format.h>

#include "fight/presentation/cookie_box_controller.h"
#include "fight/presentation/cooldown_visual_effects.h"
#include "fight/presentation/power_bar_controller.h"
#include "fight/presentation/turn_time_visual_effects.h"
#include "fight/presentation/user_action_select_actions.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"
#include "scenes/screens/item_slots.h"

namespace fk {
namespace {

using Actions = UserActionSelectActions;

// The icon is the whole face of these buttons; their own picture is only the lip under it.
constexpr theme::ButtonStyle kSocket{"Fight/Hud/socket", ""};
// Neighbouring tiles keep 1.98 - 1.66 = 0.32 between them, so a change to the size or the step
// alone changes that gap.
constexpr float kTileSize = 1.66f;
constexpr float kTileStep = 1.98f;
constexpr float kTilesY = -3.55f;
constexpr int kTileCount = 4;
constexpr float kDockWidth = 8.7f;

// The one source of tile positions: the buttons, their info buttons and the cooldown markers all
// ask here, which keeps them lined up when the constants change. The index runs from 0 to
// kTileCount - 1, and the last place belongs to the cookie box.
Vec2 TilePosition(int index) { return {Spread(index, kTileCount, kTileStep), kTilesY}; }

// The button is 0.1 taller than its icon, which leaves the room for the lip.
Widget Tile(SceneObject& parent, std::string name, int index, std::string_view icon) {
  return Button<GUIButton2D_SecondLayer>(parent, std::move(name), kSocket, {kTileSize, kTileSize + 0.1f})
      .At(TilePosition(index))
      .Icon(icon, kTileSize);
}

Widget InfoButton(SceneObject& parent, std::string name, Vec2 position) {
  return RoundButton(parent, std::move(name), "UI/Glyphs/info", theme::kRoundBlue, 0.6f).At(position);
}

Widget TileInfo(SceneObject& parent, std::string name, int index) {
  // Against half a tile, 0.83, the offset puts the button's centre just inside the tile's upper
  // right corner.
  return InfoButton(parent, std::move(name), TilePosition(index) + Vec2(0.68f, 0.76f));
}

// The slot counts from 0 and the object's name from 1, so slot 0 gives "Ability1Cooldown". The
// group is hidden and the badge in it has scale 0, so showing the group is not enough: the badge
// must also be scaled up through the tweener.
CooldownVisualEffects& CooldownMarker(SceneObject& parent, int slot) {
  const Widget object = Group(parent, fmt::format("Ability{}Cooldown", slot + 1)).At(TilePosition(slot)).Hidden();
  auto& marker = object->Add<CooldownVisualEffects>();
  marker.tweener = Picture(object, "Badge", "Fight/Hud/cooldown").At(0, 0.05f).Scale(0);
  marker.cooldownText = Label(*marker.tweener, "Turns", theme::kTitle.Sized(0.62f), {0.8f, 0.8f}).OneLine();
  return marker;
}

TurnTimeVisualEffects& TurnTimer(SceneObject& parent) {
  // The dock's left edge is at -8.7 / 2 = -4.35, so at -5.2 the timer stands to the left of it,
  // level with the tiles.
  const Widget object = Picture(parent, "TurnTimer", "Fight/Hud/cooldown").At(-5.2f, kTilesY).Hidden();
  auto& timer = object->Add<TurnTimeVisualEffects>();
  const Widget dial = Picture(object, "Dial", "Fight/Hud/badge", 0.8f).Tint(theme::kGold).Into(timer.timerVisual);
  // The radial cut goes on the dial alone, and the picture behind it stays whole. The dial is also
  // what the timer gets as its visual.
  dial.As<SpriteRenderer>().SetMaterial(MakeMaterial(Shader::RadialCut));
  return timer;
}

// Serves as the builder of the cookie button template, so it runs for a slot object that already
// exists. The item button has to be built first, because its "Info" part is looked up by that name
// and then renamed.
void BuildCookieSlot(SceneObject& slot) {
  BuildItemButton(slot, 1.78f);
  // Larger, because the whole box is scaled down.
  Widget(slot).Part("Info").Scale(1.2f)->name = "CookieInfoButton";
}

// In the units of its controller's constants, and scaled to end above its button.
CookieBoxController& CookieBox(SceneObject& parent) {
  using Box = CookieBoxController;
  constexpr float kEndPadding = Box::CookieBoxLeftPartMinWidth / 2;
  constexpr float kRowY = 0.97f;
  // The background reaches 4.5 / 2 * 0.72 = 1.62 below the group's origin, to -0.78 - 1.62 =
  // -2.40. The dock's panel ends at -3.83 + 1.4 = -2.43, so the box clears it by 0.03; a change to
  // scale, height or position has to keep that.
  const Widget object = Group(parent, "CookieBox").At(-0.95f, -0.78f).Scale(0.72f).Hidden();
  auto& box = object->Add<Box>();
  // With the pivot on its left edge the background grows to the right only, and the start of the
  // row stays where it is.
  box.cookieBoxBackground = SlicedPanel(object, "Background", {Box::CookieBoxLeftPartMinWidth, 4.5f}).Pivot(0, 0.5f);
  // The start is in the upper row and the end in the lower one, 2 * 0.97 = 1.94 apart, a little
  // more than the 1.78 of a slot.
  box.cookieButtonStart = Group(object, "Start").At(Box::CookieBoxLeftPartLeftmostXPosition + kEndPadding, kRowY);
  box.cookieButtonEnd = Group(object, "End").At(Box::CookieBoxLeftPartRigthmostXPosition + kEndPadding, -kRowY);
  box.cookies = Group(object, "Cookies");
  box.cookieButtonTemplate = {"CookieButton", BuildCookieSlot};
  return box;
}

}  // namespace

SceneObject& BuildActionBar(SceneObject& scene) {
  const Widget root = Group(scene, "UserActionSelect").Z(kActionBarZ).Hidden();
  auto& bar = root->Add<Actions>();
  // Far larger than the view, so that while it is shown a click beside the controls lands on it
  // too.
  bar.secondClickCatcher = TouchArea(root, "SecondClickCatcher", {80, 60}).Hidden();
  bar.powerBar = BuildPowerBar(root).Get<PowerBarController>();

  const Widget dock = Group(root, "Dock").Anchor(Edge::Bottom);
  Panel(dock, "Panel", {kDockWidth, 2.8f}).At(0, -3.83f);
  // Holds the ability tiles and their cooldown markers, so hiding this group hides both. The
  // cookie box button and the info buttons hang on the dock itself and are not affected.
  const Widget abilities = Group(dock, "AbilityButtons").Into(bar.abilityButtons);
  bar.ability1Button = Tile(abilities, "Ability1Button", 0, "").OnClick(bar, &Actions::AbilityButton1Click);
  bar.ability2Button = Tile(abilities, "Ability2Button", 1, "").OnClick(bar, &Actions::AbilityButton2Click);
  bar.ability3Button = Tile(abilities, "Ability3Button", 2, "").OnClick(bar, &Actions::AbilityButton3Click);
  bar.ability1CooldownMarker = CooldownMarker(abilities, 0);
  bar.ability2CooldownMarker = CooldownMarker(abilities, 1);
  bar.ability3CooldownMarker = CooldownMarker(abilities, 2);
  bar.cookieBoxButton = Tile(dock, "CookieBoxButton", 3, "Fight/Hud/cookie_box").OnClick(bar, &Actions::CookieBoxClick);

  // The array index, the tile index and the number of the click handler have to agree: entry 0
  // sits on tile 0 and calls InfoButton1Click.
  bar.infoButtons[0] = TileInfo(dock, "Info1Button", 0).OnClick(bar, &Actions::InfoButton1Click);
  bar.infoButtons[1] = TileInfo(dock, "Info2Button", 1).OnClick(bar, &Actions::InfoButton2Click);
  bar.infoButtons[2] = TileInfo(dock, "Info3Button", 2).OnClick(bar, &Actions::InfoButton3Click);
  TileInfo(dock, "CookieBoxInfoButton", 3).OnClick(bar, &Actions::CookieBoxInfoClick);

  // Beside the dock, from which it keeps a gap as it widens for a long caption. Its caption is a little smaller than
  // the button's height would give, so that the longest of them is drawn at that size in the room there is.
  constexpr Vec2 kSkipSize{2.5f, 1.05f};
  constexpr float kSkipRightEdge = 7.7f;
  // 7.7 - 4.35 - 0.25 = 3.1: the button may grow from 2.5 to 3.1 with its right edge fixed, and
  // its left edge then stops at 4.6, 0.25 from the dock.
  constexpr float kSkipWidest = kSkipRightEdge - kDockWidth / 2 - 0.25f;
  bar.skipTurnButton = Button(dock, "SkipTurnButton", theme::kPlain, kSkipSize)
                           .At(kSkipRightEdge - kSkipSize.x / 2, -3.72f)
                           .Caption("FIGHT_SKIP_TURN")
                           .Style(theme::kHeading.Sized(0.39f))
                           .OneLine()
                           .GrowsForCaption(kSkipWidest, Edge::Right)
                           .OnClick(bar, &Actions::SkipTurnClick);
  bar.turnTimer = TurnTimer(dock);
  bar.cookieBox = CookieBox(dock);
  return root;
}

}  // namespace fk
