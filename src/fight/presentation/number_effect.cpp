/*
 * Turns a stat code and a signed number into texture offsets for five atlas cells, then plays the
 * result once. The number is clamped first, and the sign, the digits and the percent sign are
 * derived from the clamped value, so they agree. Cells fill from the left, and a routine waits for
 * the animation before it switches the object off.
 */
#include "fight/presentation/number_effect.h"

#include <optional>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

constexpr int kAtlasCells = 6;
constexpr int kLargestNumber = 999;
constexpr int kLargestPercentage = 100;

// From the top left of an atlas. Both atlases repeat, so row -5 is row 1.
struct Cell {
  int column;
  int row;
};

constexpr Cell kPlus{5, 1};
constexpr Cell kMinus{4, 1};
constexpr Cell kPercentagePlus{5, -5};
constexpr Cell kPercentageMinus{4, -5};
// "+1" and "-1": the sign and the hundreds in one cell, which leaves room for the percent sign.
constexpr Cell kPlusHundred{3, -3};
constexpr Cell kMinusHundred{2, -3};
constexpr Cell kPercent{0, 3};
constexpr Cell kBlank{0, 5};

constexpr Cell kDamageIcon{0, 0};
constexpr Cell kDamageOverTimeIcon{1, 0};
constexpr Cell kHealIcon{4, 0};
constexpr std::pair<std::string_view, Cell> kStatIcons[] = {
    {"ATK", {2, 0}}, {"DEF", {3, 0}}, {"LCK", {5, 0}}, {"CLD", {1, 1}}, {"-", kDamageIcon}};

// Rows count downwards while the offset's v runs the other way, hence the minus: column 3, row 1
// becomes (0.5, -1/6).
void Show(Renderer& renderer, Cell cell) {
  renderer.material()->textureOffset = Vec2(cell.column, -cell.row) / static_cast<float>(kAtlasCells);
}

// The atlas runs from 1 to 9, and then has 0.
Cell DigitCell(int digit) {
  // Adding 9 instead of subtracting 1 keeps 0 from going negative: 0 gives index 9, column 3 of
  // row 1, and 1 gives index 0.
  const int index = (digit + 9) % 10;
  return {index % kAtlasCells, index / kAtlasCells};
}

// A code that matches nothing gives no cell, and the caller then leaves the icon as it was. For
// HP, 0 counts as a heal, and isInstant matters only below 0.
std::optional<Cell> IconCell(std::string_view stat, int number, bool isInstant) {
  if (stat == "HP") return number >= 0 ? kHealIcon : isInstant ? kDamageIcon : kDamageOverTimeIcon;
  for (const auto& [code, cell] : kStatIcons) {
    if (code == stat) return cell;
  }
  return std::nullopt;
}

Cell SignCell(int number, bool percentage) {
  if (number == 0) return kBlank;
  if (!percentage) return number > 0 ? kPlus : kMinus;
  if (std::abs(number) == kLargestPercentage) return number > 0 ? kPlusHundred : kMinusHundred;
  return number > 0 ? kPercentagePlus : kPercentageMinus;
}

}  // namespace

void NumberEffect::SetTextureOffset(Renderer& digitRenderer, int digit) { Show(digitRenderer, DigitCell(digit)); }

void NumberEffect::PreSetNumbers() {
  Show(*icon, kHealIcon);
  int digit = 1;
  for (const auto& cell : {digit1, digit2, digit3, digit4}) SetTextureOffset(*cell, digit++);
}

void NumberEffect::SetAndStartNumberEffect(std::string_view stat, int number, bool isInstant, bool isCritical,
                                           bool percentage) {
  criticalText->SetActive(isCritical);
  if (const auto cell = IconCell(stat, number, isInstant)) Show(*icon, *cell);

  const int limit = percentage ? kLargestPercentage : kLargestNumber;
  number = std::clamp(number, -limit, limit);
  Show(*digit1, SignCell(number, percentage));

  std::string digits = std::to_string(std::abs(number));
  // Drops the leading 1, which the sign cell already holds: 100 leaves "00", and with the percent
  // sign that fills the three cells exactly.
  if (percentage && std::abs(number) == kLargestPercentage) digits.erase(0, 1);
  std::vector<Cell> cells;
  for (const char digit : digits) cells.push_back(DigitCell(digit - '0'));
  if (percentage) cells.push_back(kPercent);
  // This only pads, as the steps above give at most three cells: 7 becomes 7, blank, blank.
  cells.resize(3, kBlank);
  Show(*digit2, cells[0]);
  Show(*digit3, cells[1]);
  Show(*digit4, cells[2]);

  StartRoutine(StartEffect());
}

Routine NumberEffect::StartEffect() {
  const Ref<Animator> animator = animatedNumberObject->Get<Animator>();
  co_await NextFrame();
  co_await Seconds(animator->GetCurrentAnimatorStateInfo().length);
  // Rewinds before the switch-off, so a pooled object is not put away at the end of its clip.
  animator->Play("appear", 0);
  object().SetActive(false);
}

}  // namespace fk
