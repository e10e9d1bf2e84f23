/*
 * Fills the reward panels of the fight and chest dialogs. Both build a row of tiles from the
 * dropped items and keep the height it adds, which their GetContentHeight then counts in, so the
 * parameters must be set before the height is asked for. The fight panel also writes the boosted
 * experience and coins, each with the figures behind it.
 */
#include "dialogs/reward_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// A tolerance, so that a boost that misses 1 by a rounding error does not show as one.
bool IsBoosted(float boost) { return std::abs(boost - 1) > 1e-6f; }

// In single precision, as the reward itself is worked out.
std::string Gain(int amount, float boost) {
  // The cast drops the fraction: 15 at a boost of 1.5 gives "+22". The wide integer leaves room
  // for a product beyond the range of int.
  return "+" + std::to_string(static_cast<std::int64_t>(static_cast<float>(amount) * boost));
}

}  // namespace

void DroppedItemInDialogs::SetDroppedItemVisualValues(const DroppedItem& droppedItem) {
  auto& visuals = droppedItemVisuals;
  const bool isFramed = droppedItem.type == DroppedItemType::Framed;
  const bool isCoins = droppedItem.type == DroppedItemType::Coins;
  // Each part is switched on or off explicitly, so the result does not depend on how the template
  // was left.
  visuals.allVisuals->SetActive(true);
  visuals.monsterFrame->SetActive(isFramed);
  visuals.genericItem->SetActive(!isFramed);
  visuals.coin->SetActive(isCoins);
  visuals.genericIcon->object().SetActive(!isCoins);
  (isFramed ? visuals.monsterIcon : visuals.genericIcon)->sprite = droppedItem.icon;
  if (!isFramed) visuals.itemText2D->SetText("+" + std::to_string(droppedItem.amount));
}

float DialogContentDroppedItemsActions::BuildRow(const Parameters& contentParameters) {
  const auto items = GetParameter<DroppedItems>(contentParameters, "droppedItems");
  // Items past the limit are left out without notice; the first ones win.
  const int count = std::min(static_cast<int>(items.size()), maxDroppedItemCount);
  const Template tileTemplate = Resources::LoadTemplate("DroppedItemInDialogs");
  for (int i = 0; i < count; ++i) {
    // Tiles are added and none are removed, so a panel should build its row once.
    SceneObject& tile = Instantiate(tileTemplate, droppedItemsTopCenteredHolder);
    // Centres the row on the holder: three tiles at a spacing of 3 stand at -3, 0 and 3, two at
    // -1.5 and 1.5. They hang half a tile below its origin.
    tile.SetLocalPosition(
        {(i - (count - 1) * 0.5f) * distanceBetweenDroppedItemVisuals, -DroppedItemInDialogs::_height / 2, 0});
    tile.Get<DroppedItemInDialogs>()->SetDroppedItemVisualValues(items[i]);
  }
  return count > 0 ? DroppedItemInDialogs::_height : 0;
}

void DialogContentChestRewardsActions::SetContentParams(const Parameters& contentParameters) {
  additionalHeightForDroppedItems_ = BuildRow(contentParameters);
}

void DialogContentFightRewardsActions::SetContentParams(const Parameters& contentParameters) {
  const int xp = GetParameter<int>(contentParameters, "xp");
  const float xpBoost = GetParameter<float>(contentParameters, "xpBoost");
  contentXpText2D->SetText(Gain(xp, xpBoost));
  if (IsBoosted(xpBoost)) {
    // The detail line is filled just for a boost, and the number then moves level with the coins,
    // which have such a line in either case.
    contentXpText2D->object().SetLocalY(contentCoinsText2D->object().localPosition().y);
    contentXpInfoText2D->SetText(FormatText("{0} x{1:0.#}", xp, xpBoost));
  }

  const int collected = GetParameter<int>(contentParameters, "coinsCollected");
  const int bonus = GetParameter<int>(contentParameters, "coinsBonus");
  const float coinsBoost = GetParameter<float>(contentParameters, "coinsBoost");
  // The boost applies to the sum, so that the fraction is dropped once: 31 and 5 at 1.5 give 54,
  // where rounding each down would give 53.
  contentCoinsText2D->SetText(Gain(collected + bonus, coinsBoost));
  contentCoinsInfoText2D->SetText(Translate("DIALOG_GAME_END_COINS_INFO", collected, bonus) +
                                  (IsBoosted(coinsBoost) ? FormatText(" x{0:0.#}", coinsBoost) : ""));

  const float rowHeight = BuildRow(contentParameters) * droppedItemsHolder->localScale().y;
  droppedItemsHolder->SetActive(rowHeight > 0);
  // The holder's y is negative when it lies below the origin, so subtracting it adds that
  // distance. With a scale of 0.8 and a y of -1.5, the row adds 1.16 + 1.5 = 2.66.
  if (rowHeight > 0) additionalHeightForDroppedItems_ = rowHeight - droppedItemsHolder->localPosition().y;
}

}  // namespace fk
