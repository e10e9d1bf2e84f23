/*
 * Builds the party selector: the current monster's row on top, a swap button beside it, and under
 * it a list of the others with a background that slides out. The current row and the list rows
 * share one builder, so they keep the same layout. UserMonsterSelectorActions gets the rows, list,
 * scrollbar and background, and takes the click of the swap button.
 */
#include "engine/render/text_mesh.h"
#include "scenes/menu_scene.h"
#include "scenes/screens/monster_parts.h"
#include "scenes/widget_parts.h"
#include "screens/monster_widgets/user_monster_list_item.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "ui/scrollbar_2d.h"

namespace fk {
namespace {

using Actions = UserMonsterSelectorActions;

constexpr Vec2 kRowSize{5, 1.2f};
constexpr float kRim = 0.16f;

// Fills one row and leaves its portrait, level, name and health to UserMonsterListItem. The ground
// is a parameter because the current monster's row looks different from those in the list.
void BuildPartyRow(SceneObject& object, std::string_view ground) {
  auto& row = object.Add<UserMonsterListItem>();
  const Widget content = Row(row, kRowSize, ground);
  row.iconRenderer = Picture(content, "Portrait", "", 1.1f).At(-1.82f, 0.04f);
  const Widget level = Picture(content, "Level", kDisc, 0.56f).At(-1.24f, -0.22f).Into(row.levelTextBackground);
  row.levelText = Label(level, "Number", theme::kValue.Sized(0.27f), {0.44f, 0.4f}).OneLine();
  row.nameTextMesh = NameLabel(content, "Name", theme::kValue.Sized(0.33f)).At(-1, 0.26f).AlignLeft();
  row.progressBarSlimHP_fill_Renderer = HealthBar(content, {3.1f, 0.28f}).At(0.68f, -0.22f).Part("Fill");
  row.tiredMarker = TiredMarker(content, 0.55f).At(2.05f, -0.17f);
}

void BuildListRow(SceneObject& object) {
  BuildPartyRow(object, theme::kCard);
  // Rows, scroll catcher and scrollbar all carry this tag; a new touchable part of the list needs
  // it too, to be treated alike.
  object.tag = Actions::kKeepOpenTag;
}

void BuildListCatcher(SceneObject& catcher) {
  parts::BuildScrollCatcher(catcher);
  catcher.tag = Actions::kKeepOpenTag;
}

}  // namespace

void BuildUserMonsterSelector(SceneObject& root) {
  auto& actions = root.Add<Actions>();
  // Its origin is the middle of the top edge of the current monster's row.
  const Widget box = Group(root, "Party").At(-5.2f, 4.25f).Anchor(Edge::Left);
  // Just below the top part: -1.2 - 0.32 = -1.52.
  constexpr float kListTop = -kRowSize.y - 2 * kRim;
  constexpr float kWidth = kRowSize.x + 2 * kRim;

  // The background is longer than any list. What it has not slid out is cut off under the current monster.
  const Widget drawer = Group(box, "Drawer").At(0, kListTop);
  constexpr float kLength = Actions::kLongestBackground + 2;
  // The upper edge is 1 above the drawer's origin, at -0.52 in the box, and so lies behind the
  // current monster's row.
  drawer->Add<ClipRect>().rect = {-kWidth, 1 - kLength, 2 * kWidth, kLength};
  const Widget background = Group(drawer, "ListBackground").Hidden().Into(actions.listBackground);
  // Raised by half its length, so that only the rim of 0.16 hangs below the origin of the
  // background, which therefore marks the lower end.
  Panel(background, "Ground", {kWidth, kLength}).At(0, kLength / 2 - kRim);
  actions.topPartBox = Panel(box, "TopPart", {kWidth, kRowSize.y + 2 * kRim}).At(0, -kRowSize.y / 2).Hidden();

  // The list reaches the bottom of the screen.
  const Widget list = List(box, "Others", {kRowSize.x, 8.75f + kListTop}, BuildListRow).At(0, kListTop);
  actions.userMonstersList = list;
  actions.userMonstersList->listScrollCatcher.build = BuildListCatcher;
  actions.scrollbar = list;
  actions.scrollbar->object().tag = Actions::kKeepOpenTag;

  const Widget current = Group(box, "CurrentMonster");
  BuildPartyRow(current, theme::kPanel);
  actions.currentUserMonster = current;
  // Its middle is at 2.66 + 0.55 = 3.21, which leaves a gap of 0.025 to the top part.
  actions.swapButton = IconButton(box, "SwapMonster", "UI/Glyphs/down", theme::kBlue, {1.05f, kRowSize.y})
                           .At(kWidth / 2 + 0.55f, -kRowSize.y / 2)
                           .OnClick(actions, &Actions::SwapClick);
}

}  // namespace fk
