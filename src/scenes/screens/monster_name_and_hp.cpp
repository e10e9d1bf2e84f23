#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "screens/monster_name_and_hp_actions.h"

namespace fk {

// TODO: the type, the level, the AR button and the health. The tutorial needs the entrance to stay on the root.
void BuildMonsterNameAndHP(SceneObject& root) {
  auto& actions = root.Add<MonsterNameAndHPActions>();
  Widget(root).Anchor(Edge::Bottom).SlideIn({0, -2});
  const Widget panel = Panel(root, "NamePanel", {5.3f, 1.5f}).At(0, -3.55f);
  actions.monsterName = Label(panel, "MonsterName", theme::kHeading, {4.4f, 0.6f}).At(0, 0.32f).OneLine();
  Bar(panel, "HealthBar", {4.5f, 0.5f}).At(0, -0.3f);
  actions.hpBarButton = TouchArea(panel, "HealthButton", {4.5f, 0.6f}).At(0, -0.3f);
}

}  // namespace fk
