#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "ui/action_assigner.h"

namespace fk {

class ActiveEffects_IconAbstractController;
class ActiveEffects_IconStackController;
class ActiveEffects_IconWithTextController;

// One fighter's row of running effects. Icons with nothing to show take no room.
class ActiveEffectsController : public Component, public IBindable {
 public:
  // Damage and healing over time.
  Ref<ActiveEffects_IconStackController> damageIndicator;
  Ref<ActiveEffects_IconStackController> healIndicator;
  Ref<ActiveEffects_IconWithTextController> attackIndicator;
  Ref<ActiveEffects_IconWithTextController> defenceIndicator;
  Ref<ActiveEffects_IconWithTextController> luckIndicator;
  // The row grows to the left of its origin.
  bool isOnRightSide = false;

  // Absent values stay as they are. Luck is a percentage.
  void UpdateValues(std::optional<float> attackDelta, std::optional<float> defenceDelta, std::optional<float> luckDelta,
                    std::optional<int> dotCount, std::optional<int> hotCount);

  bool showsAnything() const;
  void Realign();

  // "+2", "-3.4"; empty for what rounds to 0.
  static std::string DeltaText(float delta);

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;

 private:
  // In the order of the row.
  std::array<ActiveEffects_IconAbstractController*, 5> Icons() const;
};

}  // namespace fk
