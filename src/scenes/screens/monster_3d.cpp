#include "scenes/builders.h"
#include "scenes/figure.h"
#include "scenes/menu_scene.h"
#include "screens/monster_3d_screen_actions.h"

namespace fk {

// TODO: the companion's holder, the dust and the touch area.
void BuildMonster3D(SceneObject& root) {
  auto& actions = root.Add<Monster3DScreenActions>();
  const Widget stage = Group(root, "Stage").At(0, -1.95f).Anchor(Edge::Middle);
  Picture(stage, "Pedestal", "UI/Main/pedestal").Z(kUnderFigureZ);
  actions.monsterHolder = FigureHolder(stage, "MonsterHolder", {0, 0}, 1.7f, 12);
}

}  // namespace fk
