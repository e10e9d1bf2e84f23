/*
 * Turns a fighter's running effects into a row of icons. UpdateValues passes new values to the
 * icons, which report whether they changed, and Realign then places them one after another by the
 * width that they ask for. OnCreate has to set the icons up before their pop animations can run.
 */
#include "fight/presentation/active_effects_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "fight/presentation/active_effects_icons.h"

namespace fk {

std::array<ActiveEffects_IconAbstractController*, 5> ActiveEffectsController::Icons() const {
  return {&*damageIndicator, &*healIndicator, &*attackIndicator, &*defenceIndicator, &*luckIndicator};
}

void ActiveEffectsController::OnCreate() {
  for (auto* icon : Icons()) icon->Init();
}

void ActiveEffectsController::ListMembers(MemberTable& members) {
  members.AddMethod("Realign", this, &ActiveEffectsController::Realign);
}

std::string ActiveEffectsController::DeltaText(float delta) {
  // The product is a float too, so that 0.35 counts as the half that it was meant to be.
  const long tenths = std::lround(std::abs(delta) * 10);
  if (tenths == 0) return "";
  // The sign is written separately, because 3 / 10 is 0 and would lose it: -0.3 gives 3 tenths and
  // then "-0.3".
  const std::string whole = fmt::format("{}{}", delta < 0 ? '-' : '+', tenths / 10);
  return tenths % 10 == 0 ? whole : fmt::format("{}.{}", whole, tenths % 10);
}

void ActiveEffectsController::UpdateValues(std::optional<float> attackDelta, std::optional<float> defenceDelta,
                                           std::optional<float> luckDelta, std::optional<int> dotCount,
                                           std::optional<int> hotCount) {
  bool changed = false;
  // The |= evaluates its right side even when changed is already true, so no icon misses its
  // update.
  if (attackDelta) changed |= attackIndicator->SetIconText(DeltaText(*attackDelta));
  if (defenceDelta) changed |= defenceIndicator->SetIconText(DeltaText(*defenceDelta));
  if (luckDelta) {
    const std::string number = DeltaText(*luckDelta);
    // A lone percent sign would keep the icon visible, so an empty text stays empty.
    changed |= luckIndicator->SetIconText(number.empty() ? number : number + "%");
  }
  if (dotCount) changed |= damageIndicator->SetIconStackCount(*dotCount);
  if (hotCount) changed |= healIndicator->SetIconStackCount(*hotCount);
  if (changed) Realign();
}

bool ActiveEffectsController::showsAnything() const {
  return std::ranges::any_of(Icons(), &ActiveEffects_IconAbstractController::visible);
}

void ActiveEffectsController::Realign() {
  float taken = 0;
  for (auto* icon : Icons()) {
    // On the right side an icon is shifted by its own width too: two of 0.79 lie at -0.79 and
    // -1.58. The last non-zero width keeps an emptied icon from jumping while it pops out.
    icon->object().SetLocalX(isOnRightSide ? -taken - icon->LastNonZeroWidth() : taken);
    taken += icon->NeededWidth();
  }
}

}  // namespace fk
