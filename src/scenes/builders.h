// What screens are made of. See docs/interface.md.
//
// Each builder adds a child to the parent, centred on its position and in front of all that the parent holds so far,
// for drawing and for touch alike. So build from back to front, and never set a z or a sorting order by hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "scenes/theme.h"
#include "scenes/widget.h"
#include "ui/gui_button_2d.h"
#include "ui/list_controller.h"

namespace fk {

class Camera;

// The camera of the interface, which every scene needs once. It draws the interface layer over the other cameras; give
// it a clear colour where it is the only one.
Camera& InterfaceCamera(SceneObject& scene);

// Structure.
Widget Group(SceneObject& parent, std::string name);
// Where the index-th of `count` things lies when they are centred on 0 and `step` apart.
constexpr float Spread(int index, int count, float step) { return (index - (count - 1) / 2.0f) * step; }

// Pictures: as drawn; fitted into a square; or at exactly that size. The last two keep their size when the code swaps
// the sprite, and an empty path leaves the sprite to the code.
Widget Picture(SceneObject& parent, std::string name, std::string_view path);
Widget Picture(SceneObject& parent, std::string name, std::string_view path, float size);
Widget Picture(SceneObject& parent, std::string name, std::string_view path, Vec2 size);
// One of the theme's grounds.
Widget Panel(SceneObject& parent, std::string name, Vec2 size, std::string_view ground = theme::kPanel);
// The same as a SpriteSliced, for code that resizes it. It cannot hold children.
Widget SlicedPanel(SceneObject& parent, std::string name, Vec2 size, std::string_view ground = theme::kPanel);
// Behind everything, and without gaps from 5:4 to 21:9. A 16:9 screen shows the middle three quarters of the picture.
Widget Background(SceneObject& parent, std::string_view path);
// Darkens the whole screen and takes its touches.
Widget Dimmer(SceneObject& parent, std::string name = "Dimmer");
// A heading on a red ribbon; give it a Caption.
Widget Ribbon(SceneObject& parent, std::string name, float width = 6);
// A panel that takes touches, with a sheet of "Paper" in it and, given a title, a "Title" ribbon on its top edge.
// Buttons look best astride the bottom edge. The paper is 0.7 narrower, and leaves 0.95 free above and below.
Widget Window(SceneObject& parent, std::string name, Vec2 size, std::string_view titleId = {});

// Text, centred in a frame in which it wraps and shrinks. It starts empty.
Widget Label(SceneObject& parent, std::string name, const theme::TextStyle& style, Vec2 frame);
// A TextMesh with the same look, for code that measures names with TextMeshWrapper.
Widget NameLabel(SceneObject& parent, std::string name, const theme::TextStyle& style);

// Buttons. The default kind is also a GUIButton2D_SecondLayer_Text and a GUIButton2D_SecondLayer; its "Caption" is the
// top text layer and its "Icon" the second layer. Further parts that should sink with it go under Part("Face").
Widget DressButton(GUIButton2D& button, const theme::ButtonStyle& style, Vec2 size);
template <std::derived_from<GUIButton2D> Kind = GUIButton2D_TextShift>
Widget Button(SceneObject& parent, std::string name, const theme::ButtonStyle& style, Vec2 size = theme::kButtonSize) {
  return DressButton(Group(parent, std::move(name))->Add<Kind>(), style, size);
}
Widget IconButton(SceneObject& parent, std::string name, std::string_view iconPath,
                  const theme::ButtonStyle& style = theme::kPlain, Vec2 size = theme::kIconButtonSize);
Widget RoundButton(SceneObject& parent, std::string name, std::string_view iconPath,
                   const theme::ButtonStyle& style = theme::kRoundPlain, float size = theme::kRoundButtonSize.x);
// Named "Close" and "Back". The second is already in the bottom left corner of the screen.
Widget CloseButton(SceneObject& parent);
Widget BackButton(SceneObject& parent);
// An invisible TouchableSceneObject.
Widget TouchArea(SceneObject& parent, std::string name, Vec2 size);

// A track whose "Fill" is a SpriteCut.
Widget Bar(SceneObject& parent, std::string name, Vec2 size, std::string_view fill = theme::kGreenFill);
// A HorizontalSlider2D.
Widget Slider(SceneObject& parent, std::string name, float width = 5);
// A NewDiscoveredItemAnimatorHandler, hidden at first. It is put on the top right corner of a parent with a picture.
Widget NewBadge(SceneObject& parent, std::string name = "NewBadge");

// A TabManager with a row of tabs. Each has a TabAttributeManager and a badge.
struct TabInfo {
  std::string name;
  // Either may be empty.
  std::string captionId;
  std::string iconPath;
};
Widget TabBar(SceneObject& parent, std::string name, const std::vector<TabInfo>& tabs, Vec2 tabSize = theme::kTabSize);

// A Scrollbar2D. Its position is the top of the track.
Widget Scrollbar(SceneObject& parent, std::string name, float height);
// A ListController whose rows are cut off at its window. Its position is the middle of the window's top edge, and the
// scrollbar stands just right of the window. It grows downwards on tall screens, unless it is to stay Fixed.
enum class ListHeight { GrowsWithScreen, Fixed };
Widget List(SceneObject& parent, std::string name, Vec2 size, Builder row,
            ListHeight height = ListHeight::GrowsWithScreen);
// Begins the builder of a row whose object has a ListItemInfo: gives it its ground, which may be empty, its touchable
// and its height, with a gap below. The result is the middle of the row, to build on.
Widget Row(ListItemInfo& row, Vec2 size, std::string_view ground = theme::kCard);
// Makes a ground as tall as the screen grows, keeping its top edge: the panel behind a list.
Widget GrowWithScreen(Widget panel);

}  // namespace fk
