/*
 * Builds the screen of one monster: stats and experience on the left, abilities on the right, and
 * the release and hire buttons in a corner below. ManageMonsterScreenActions receives the labels,
 * the bar and the buttons, and handles the clicks on them. For the abilities it gets empty holders
 * and a tile template instead of finished tiles.
 */
#include "core/general_actions.h"

#include <fmt/format.h>

#include "scenes/menu_scene.h"
#include "scenes/screens/monster_parts.h"
#include "screens/manage_monster_screen_actions.h"

namespace fk {
namespace {

using Actions = ManageMonsterScreenActions;

// The tutorial lights the three tiles with a margin of a tenth of their height, which must stay clear of the heading.
constexpr float kAbilityTileHeight = 1.3f;
constexpr float kAbilityTileStep = 1.42f;
// The tiles' centres are 0.89, -0.53 and -1.95. Together they are 4.14 high, so the lit margin is
// 0.414 and reaches from the top tile's edge at 1.54 up to 1.954, while the heading ends at 1.955.
// A higher place or a larger step would run into it.
constexpr float kTopAbilityTileY = 0.89f;

void BuildAbilityTile(SceneObject& object) {
  auto& box = object.Add<AbilityBox>();
  box.button = DressButton(object.Add<GUIButton2D>(), theme::kCardButton, {3.9f, kAbilityTileHeight});
  // Read after DressButton has set the button up; the icon and the name become children of the
  // face.
  SceneObject& face = *box.button->face;
  box.icon = Picture(face, "AbilityIcon", "", 1.05f).At(-1.25f, 0.05f);
  box.nameText = Label(face, "AbilityName", theme::kStrong.Sized(0.37f), {2.35f, 1}).AlignLeft().At(-0.6f, 0.05f);
}

// The heading's place is taken from the top edge, so it keeps its distance of 0.47 whatever the
// panel's height.
Widget SidePanel(SceneObject& parent, std::string name, Vec2 size, std::string_view headingId) {
  const Widget panel = Panel(parent, std::move(name), size);
  Label(panel, "Heading", theme::kHeading, {size.x - 0.6f, 0.6f})
      .At(0, size.y / 2 - 0.47f)
      .Caption(headingId)
      .OneLine();
  return panel;
}

void BuildStats(Actions& actions, SceneObject& side) {
  const Widget panel = SidePanel(side, "Stats", {4.3f, 3.85f}, "MONSTER_STATS").At(0, 0.85f);
  const auto stat = [&](int place, const char* name, const char* icon, const char* captionId) {
    const Widget line = Panel(panel, name, {3.9f, 0.86f}, theme::kInset).At(0, 0.6f - 0.94f * place);
    Picture(line, "Icon", icon, 0.7f).At(-1.45f, 0);
    Label(line, "Caption", theme::kLightBody, {1.85f, 0.6f}).AlignLeft().At(-0.98f, 0).Caption(captionId).OneLine();
    return Label(line, "Value", theme::kHeading.Colored(theme::kGold), {0.85f, 0.6f})
        .AlignRight()
        .At(1.72f, 0)
        .OneLine();
  };
  actions.attackText = stat(0, "Attack", "UI/Monsters/attack", "MONSTER_ATTACK");
  actions.defenceText = stat(1, "Defence", "UI/Monsters/defence", "MONSTER_DEFENCE");
  actions.luckText = stat(2, "Luck", "UI/Monsters/luck", "MONSTER_LUCK");
}

void BuildExperience(Actions& actions, SceneObject& side) {
  // The whole group goes to xpBar and the plate inside it to xpElements. The popup's anchor hangs
  // on the group, so hiding the plate would not affect it.
  const Widget group = Group(side, "Experience").At(0, -1.85f).Into(actions.xpBar);
  const Widget plate =
      Panel(group, "ExperienceButton", {4.3f, 1.15f}).OnClick(actions, &Actions::XPBarClick).Into(actions.xpElements);
  actions.xpBarFill = Bar(plate, "Bar", {3.1f, 0.54f}, theme::kBlueFill).At(0.3f, 0.02f).Part("Fill");
  actions.xpText = Label(plate, "Progress", theme::kValue.Sized(0.3f), {2.2f, 0.5f}).At(0.25f, 0.02f).OneLine();
  Picture(plate, "More", "UI/Glyphs/plus", 0.5f).At(1.72f, 0.02f);
  const Widget star = Picture(plate, "Level", theme::kStar, 1.25f).At(-1.55f, 0.08f);
  actions.levelText = Label(star, "Number", theme::kValue, {0.6f, 0.5f}).At(0, -0.06f).OneLine();
  actions.maxLevelReached =
      Panel(plate, "MaxLevel", {2.4f, 0.56f}, theme::kPill).At(0.3f, -0.58f).Caption("MONSTER_MAX_LEVEL").Hidden();
  actions.inventoryPopupArrow = PopupArrow(plate).At(-0.6f, 0.7f);
  actions.inventoryPopupAnchor = Group(group, "PopupAnchor").At(-2.15f, 0.88f);
}

}  // namespace

// The monster and its name panel, in the middle, are roots of their own.
void BuildManageMonsterScreen(SceneObject& screen) {
  auto& actions = screen.Add<Actions>();

  const Widget left = Group(screen, "Left").At(-5.55f, 0).Anchor(Edge::Middle).SlideIn({-5, 0});
  BuildStats(actions, left);
  BuildExperience(actions, left);

  const Widget right = Group(screen, "Right").At(5.55f, 0).Anchor(Edge::Middle).SlideIn({5, 0});
  const Widget abilities = SidePanel(right, "Abilities", {4.3f, 5.45f}, "MONSTER_ABILITIES").At(0, 0.05f);
  for (int i = 0; i < Actions::kAbilitySlots; ++i) {
    actions.abilityHolders[i] =
        Group(abilities, fmt::format("Ability{}", i + 1)).At(0, kTopAbilityTileY - kAbilityTileStep * i);
  }
  actions.abilityTemplate = {"AbilityTile", BuildAbilityTile};

  // No child of the right side, so it follows the bottom edge and does not slide in. Both buttons
  // stand on its origin and overlap, so they are alternatives.
  const Widget corner = Group(screen, "Corner").At(5.55f, -3.6f).Anchor(Edge::Bottom);
  actions.releaseButton = Button(corner, "Release", theme::kDanger, {3.6f, 1.15f})
                              .Caption("MONSTER_RELEASE")
                              .OnClick(actions, &Actions::ReleaseMonsterClick);
  // One chain fills two fields: Into stores the button, and the assignment its text.
  actions.hireButtonText = Button(corner, "Hire", theme::kMainAction, {4.3f, 1.3f})
                               .Text("")
                               .OneLine()
                               .OnClick(actions, &Actions::HireMonsterClick)
                               .Into(actions.hireButton);
  BackButton(screen).OnClick(&GeneralActions::BackClick);
}

}  // namespace fk
