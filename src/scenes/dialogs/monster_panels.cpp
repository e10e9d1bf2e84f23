/*
 * Builds two contents about monsters: the choice of a stat to raise at a new level, and the swap
 * of one ability for another. The builders lay out the labels, buttons and boxes and store them in
 * their panel's fields, through which the panel can fill in the values. Clicks on the stat buttons
 * go straight to the panel's methods.
 */
#include "dialogs/dialog_content_ability_swap.h"
#include "dialogs/dialog_content_levelup_actions.h"
#include "engine/resources.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/screens/ability_info_box.h"
#include "screens/manage_abilities_info_box_controller.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using Levelup = DialogContentLevelupActions;

// The tutorial frames each stat from a point this far above its value, so the label's origin lies there.
constexpr float kValueHintLift = 0.35f;

Widget StatValue(SceneObject& face) {
  const Widget value =
      Label(face, "Value", theme::kTitle.Sized(0.56f), {0.85f, 0.75f}).At(0.16f, -0.25f + kValueHintLift).OneLine();
  // The label's origin is at -0.25 + 0.35 = 0.1, and its frame is lowered by the same 0.35, so the
  // number still shows around -0.25. Both shifts must use the same constant, or the number would
  // leave its place beside the symbol.
  Text2D& label = *value->Get<Text2D>();
  Rect frame = label.frame();
  frame.y -= kValueHintLift;
  // The frame was changed in a copy, so it has to be set back to take effect.
  label.SetFrame(frame);
  return value;
}

void BuildLevelup(SceneObject& root) {
  auto& panel = DialogRoot<Levelup>(root);
  const Widget gains = Group(root, "Gains").At(4, -0.02f);
  Label(gains, "LevelName", theme::kStrong, {1.9f, 0.6f})
      .At(-1.55f, 0)
      .AlignRight()
      .OneLine()
      .Caption("DIALOG_LEVELUP_LEVEL");
  // The level is a child of the star, so it moves and scales with it.
  panel.levelText =
      Label(Picture(gains, "Star", theme::kStar, 0.95f).At(-0.95f, 0.02f), "Level", theme::kValue, {0.6f, 0.5f})
          .At(0, -0.03f)
          .OneLine();
  Picture(gains, "Heart", "Icons/IconSmallHeart", 0.72f).At(1, 0);
  panel.healthIncreaseText = Label(gains, "Health", theme::kHeading, {1.6f, 0.65f}).At(1.5f, 0).AlignLeft().OneLine();
  panel.pointsLeftText = Label(root, "PointsLeft", theme::kBody.Sized(0.34f), {8, 0.46f}).At(4, -0.76f).OneLine();

  // Makes one button and returns the label of its value, which the caller stores in the panel. The
  // index orders the three around x 4, the middle that the gains and the points left share.
  const auto stat = [&](int index, const char* name, const char* icon, const char* captionId, void (Levelup::*add)()) {
    const Widget button =
        Button(root, name, theme::kConfirm, {2.55f, 1.85f}).At(4 + Spread(index, 3, 2.75f), -2.06f).OnClick(panel, add);
    const Widget face = button.Part("Face");
    Label(face, "Name", theme::kValue, {2.2f, 0.5f}).At(0, 0.48f).OneLine().Caption(captionId);
    Picture(face, "Symbol", icon, 0.8f).At(-0.68f, -0.25f);
    Picture(face, "Plus", "UI/Glyphs/plus", 0.46f).At(0.86f, -0.25f);
    return StatValue(face);
  };
  panel.attackText = stat(0, "AddAttack", "Icons/attack", "MONSTER_ATTACK", &Levelup::AttackAddClick);
  panel.defenceText = stat(1, "AddDefence", "Icons/defence", "MONSTER_DEFENCE", &Levelup::DefenseAddClick);
  panel.luckText = stat(2, "AddLuck", "Icons/luck", "MONSTER_LUCK", &Levelup::LuckAddClick);
}

void BuildAbilityBoxes(SceneObject& root) {
  using Swap = DialogContentAbilitySwap;
  constexpr Vec2 kSize{Swap::abilityInfoBoxWidth, 5.5f};
  constexpr float kY = -Swap::kHeight / 2;
  auto& panel = DialogRoot<Swap>(root);
  // Both boxes and the arrow start at x 0, one on top of the other; only their height is settled
  // here. It is half the content's height below the origin, as the content extends downwards from
  // there.
  panel.abilityInfoBox1 = AbilityInfoBox(root, "FirstAbility", kSize).At(0, kY);
  panel.abilityInfoBox2 = AbilityInfoBox(root, "SecondAbility", kSize).At(0, kY);
  panel.swapArrow = Picture(root, "Arrow", "UI/Dialogs/arrow", 1.15f).At(0, kY).Rotate(-135);
}

}  // namespace

void RegisterMonsterPanels() {
  Resources::RegisterTemplate("Dialog_Content_Levelup", BuildLevelup);
  Resources::RegisterTemplate("Dialog_Content_AbilityBox", BuildAbilityBoxes);
}

}  // namespace fk
