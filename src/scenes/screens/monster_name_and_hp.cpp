/*
 * Builds the panel with the current monster's name, type badge and health row, and hands each
 * changing part to MonsterNameAndHPActions. That component is added first because the builder
 * fills its fields as it goes. Taps on the name, the health row and the compass button all go back
 * to it as clicks.
 */
#include "engine/render/text_mesh.h"
#include "scenes/menu_scene.h"
#include "scenes/screens/monster_parts.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"

namespace fk {

void BuildMonsterNameAndHP(SceneObject& root) {
  using Actions = MonsterNameAndHPActions;
  auto& actions = root.Add<Actions>();
  // The tutorial times its hint by this entrance.
  Widget(root).Anchor(Edge::Bottom).SlideIn({0, -2});
  // Just clear of the stand above, with its type badge, on the lowest screens.
  const Widget panel = Panel(root, "NamePanel", {5.3f, 1.6f}).At(0, -3.6f);

  const Widget type = TypeBadge(panel, 1).At(-2.3f, 0.6f).Into(actions.monsterTypeIconBackground);
  // The disc and its emblem are kept apart, so that one can be tinted while the other changes its
  // picture.
  actions.monsterTypeIcon = type.Part("Emblem");
  const Widget name = NameLabel(panel, "MonsterName", theme::kHeading.Sized(0.42f)).At(-1.7f, 0.36f).AlignLeft();
  name->Add<BoxCollider>(Vec3(1, 0.65f, 0));
  actions.nameTextMesh = name.OnClick(actions, &Actions::ChangeNameClick);
  // From its left end at -1.7 the widest name reaches 2.35, which stays 0.3 inside the panel's
  // right edge at 2.65.
  actions.maxVisualNameWidth = 4.05f;

  const Widget health = Group(panel, "Health").At(0, -0.3f).Into(actions.hpElements);
  actions.hpBarFill = HealthBar(health, {4.2f, 0.54f}).At(-0.2f, 0).Part("Fill");
  actions.hpText = Label(health, "HealthText", theme::kValue.Sized(0.32f), {3, 0.5f}).At(-0.2f, 0).OneLine();
  actions.healIconObject = Picture(health, "Heal", "Icons/heal", 0.72f).At(2.02f, 0);
  actions.tiredMarker = TiredMarker(health, 0.66f).At(1.25f, 0.02f);
  // Covers the whole row from -2.4 to 2.4, so a tap on the heal picture counts as one on the bar.
  actions.hpBarButton = TouchArea(health, "HealthButton", {4.8f, 0.66f})
                            .Sound(theme::kClickSound)
                            .OnClick(actions, &Actions::HealthBarClick);
  actions.inventoryPopupArrow = PopupArrow(health).At(-1.4f, 0.58f);
  // The healing drinks fill one row, which then ends just above the arrow.
  actions.inventoryPopupAnchor = Group(health, "PopupAnchor").At(-2.65f, 3.24f);

  actions.ARButton = RoundButton(panel, "ShowInAR", "Icons/compass", theme::kRoundBlue, 0.95f)
                         .At(2.5f, 0.85f)
                         .OnClick(actions, &Actions::GoToARClick)
                         .Hidden();
}

}  // namespace fk
