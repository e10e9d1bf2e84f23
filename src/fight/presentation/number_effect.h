#pragma once

#include <string_view>

#include "engine/component.h"

namespace fk {

class Renderer;

// The number that rises over a fighter: a stat's icon, a sign and three more cells. Each shows a cell of a 6 by 6
// atlas, chosen by its material's texture offset. When it has played it switches itself off, which returns it to its
// pool.
class NumberEffect : public Component {
 public:
  // Its animator has the state "appear".
  Ref<SceneObject> animatedNumberObject;
  Ref<Renderer> icon;
  // The first is the sign.
  Ref<Renderer> digit1;
  Ref<Renderer> digit2;
  Ref<Renderer> digit3;
  Ref<Renderer> digit4;
  Ref<SceneObject> criticalText;

  void PreSetNumbers();
  static void SetTextureOffset(Renderer& digitRenderer, int digit);

  // Shows at most 999, or 100 %, either way.
  void SetAndStartNumberEffect(std::string_view stat, int number, bool isInstant, bool isCritical, bool percentage);

 private:
  Routine StartEffect();
};

}  // namespace fk
