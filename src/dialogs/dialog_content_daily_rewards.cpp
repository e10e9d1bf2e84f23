/*
 * Fills a row with one tile per offer and animates today's. SetContentParams places each tile
 * before handing it its offer; the tile then picks an icon, styles itself by its place in time
 * and, if it is today's, starts its tweens and a delayed routine for glitter and sound. That order
 * matters, because the celebration reads which icon has a sprite and where it stands in the world.
 */
#include "dialogs/dialog_content_daily_rewards.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "records/item.h"
#include "state/all_persistent_info.h"
#include "store/store_offer.h"
#include "ui/audio_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using FrameType = RewardFrame::DailyRewardFrameType;

constexpr float kFutureAlpha = 0.5f;
constexpr float kTodayScale = 1.2f;
constexpr float kShakeDelay = 0.4f;
constexpr float kRevealDelay = 1;

// Null for what the catalogue lacks.
std::shared_ptr<Sprite> ItemIcon(const StoreGoodsCraftingItem& goods) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  std::shared_ptr<Item> item;
  if (goods.itemType == ItemType::Drink) item = store.allItemDrinks.Find(goods.itemId);
  if (goods.itemType == ItemType::Cookie) item = store.allItemCookies.Find(goods.itemId);
  if (goods.itemType == ItemType::Ingredient) item = store.allItemIngredients.Find(goods.itemId);
  return item ? VisualItemsLoader::LoadItemIcon(*item) : nullptr;
}

// Null goods fail each cast and so give null, as do goods of any other kind.
const char* StoreIconName(const StoreGoodsBase* goods) {
  if (dynamic_cast<const StoreGoodsCurrency1*>(goods)) return "coins1";
  if (dynamic_cast<const StoreGoodsCurrency2*>(goods)) return "mutagens1";
  return dynamic_cast<const StoreGoodsMonsterSlot*>(goods) ? "slots1" : nullptr;
}

}  // namespace

void RewardFrame::SetRewardFrame(const std::string& dayText, const StoreOffer& storeOffer, FrameType frameType,
                                 SceneObject* glitterObj) {
  dayX->SetText(dayText);
  dayX->SetColor(frameType == FrameType::Today ? todayColor : otherDayColor);
  if (storeOffer.getStoreGoods) itemCount->SetText(storeOffer.getStoreGoods->GetCaption(" ", false));
  // An icon named by the offer wins, and the goods are then not searched for one.
  if (storeOffer.icon.empty()) {
    SetStoreGoodsInfo(storeOffer.getStoreGoods.get());
  } else {
    storeIcon->sprite = VisualItemsLoader::LoadStoreIcon(storeOffer.icon);
  }

  // Past days and today share the green background and the tick; a future day has neither, and its
  // icons are half transparent.
  const bool isFuture = frameType == FrameType::FutureDays;
  frameBackground->sprite = isFuture ? nullptr : frameBackgroundGreen;
  tickObject->SetActive(!isFuture);
  if (isFuture) {
    for (const auto& icon : {craftingIcon, monsterIcon, storeIcon}) icon->color.a = kFutureAlpha;
  }
  if (frameType == FrameType::Today) Celebrate(glitterObj);
}

// Tries the goods themselves, then the parts of a pack in order, calling itself for each. any_of
// stops at the first part that answers true, so a pack shows one icon, and a pack within a pack is
// searched the same way. Null goods end in false.
bool RewardFrame::SetStoreGoodsInfo(const StoreGoodsBase* storeGoodsBase) {
  if (const char* name = StoreIconName(storeGoodsBase)) {
    storeIcon->sprite = VisualItemsLoader::LoadStoreIcon(name);
    return true;
  }
  if (const auto* item = dynamic_cast<const StoreGoodsCraftingItem*>(storeGoodsBase)) {
    craftingIcon->sprite = ItemIcon(*item);
    return true;
  }
  const auto* pack = dynamic_cast<const StoreGoodsPack*>(storeGoodsBase);
  return pack &&
         std::ranges::any_of(pack->listOfItems, [this](const auto& part) { return SetStoreGoodsInfo(part.get()); });
}

void RewardFrame::Celebrate(Ref<SceneObject> glitter) {
  itemRays->SetActive(true);
  frameObj->SetLocalScale(frameObj->localScale() * Vec3(kTodayScale, kTodayScale, 1));
  // The icon that was given a sprite is the one to animate, so this must run after the icons are
  // set. The store icon is the fallback.
  SceneObject& icon = (craftingIcon->sprite ? craftingIcon : monsterIcon->sprite ? monsterIcon : storeIcon)->object();

  // Kept before the tween starts, so that the icon returns to exactly the size it had.
  const Vec3 scale = icon.localScale();
  chainScaleTween_ = Tween::Chain()
                         .ThenWait(kShakeDelay)
                         .Then(Tween::Of(icon, 0.5f).Scale(scale / 2.0f).WithEase(Ease::SineOut))
                         .ThenWait(0.1f)
                         .Then(Tween::Of(icon, 0.25f).Scale(scale).WithEase(Ease::BackOut));

  const auto turn = [&icon](float degrees, float seconds, TweenMode mode = TweenMode::By) {
    return Tween::Of(icon, seconds).LocalEulerAngles({0, 0, degrees}, mode).WithEase(Ease::QuadInOut);
  };
  constexpr float kSwing = 1.0f / 7;
  // Runs in step with the scale chain. The swings take 1/14 + 3/7 = 0.5 s, like the shrinking, so
  // both chains pause from 0.9 to 1.0 s and end at 1.25 s. The angle goes -15, 15, -15, 15, then
  // -15, and the last turn is absolute, which leaves the icon upright whatever the relative turns
  // add up to.
  chainRotationTween_ = Tween::Chain()
                            .ThenWait(kShakeDelay)
                            .Then(turn(-15, kSwing / 2))
                            .Then(turn(30, kSwing))
                            .Then(turn(-30, kSwing))
                            .Then(turn(30, kSwing))
                            .ThenWait(0.1f)
                            .Then(turn(-30, 0.125f))
                            .Then(turn(360, 0.125f, TweenMode::To));

  // The rays open at 1 s, just as the icon springs back to full size. Their z scale is left alone.
  raysTween_ =
      Tween::Of(*itemRays, 0.25f).Scale({1, 1, itemRays->localScale().z}).WithEase(Ease::BackOut).Delay(kRevealDelay);

  // Takes the icon's x and y but keeps the glitter's own depth.
  if (glitter) glitter->SetPosition({Vec2(icon.position()), glitter->position().z});
  // The glitter is captured by value and tested again after the delay, since it is used long after
  // this method has returned. The sound plays with or without it.
  StartRoutine(RunAfter(kRevealDelay, [glitter] {
    if (glitter) glitter->SetActive(true);
    AudioManager::instance().PlaySound("ChallengeComplete");
  }));
}

// Both parameters are by value so that they live in the coroutine's own frame; a reference to the
// caller's temporary lambda would dangle after the first wait.
Routine RewardFrame::RunAfter(float time, Action callback) {
  co_await Seconds(time);
  callback();
}

void RewardFrame::OnRemove() {
  // Only today's tile ever assigns these; on the others Destroy is called on default-made tweens.
  for (const Tween& tween : {chainScaleTween_, chainRotationTween_, raysTween_}) tween.Destroy();
}

void DialogContentDailyRewards::SetContentParams(const Parameters& contentParameters) {
  // Adds to the height of the tiles, so it counts on being called once, and before the height is
  // asked for. A text 0.8 high gives 3.3 + 0.8 = 4.1.
  height_ += loginNextDayText->MeasureStringHeight(kWidth);
  const auto list = GetParameter<std::shared_ptr<StoreOffersList>>(contentParameters, "storeOffersList");
  const int today = GetParameter<int>(contentParameters, "currentRewardStep");
  // Without a list the panel has no tiles but keeps its size.
  for (int i = 0; list && i < std::ssize(list->items); ++i) {
    SceneObject& tile = Instantiate(rewardFrameTemplate, frameParent);
    tile.SetLocalPosition({i * frameXOffset, 0, 0});
    // The step counts from 0 and the label from 1. With step 2, tiles 0 and 1 are past, tile 2 is
    // today and tile 3 is a future one labelled with day 4. A step beyond the end makes all of
    // them past, and nothing is celebrated.
    const FrameType type = i < today ? FrameType::PreviousDays : i == today ? FrameType::Today : FrameType::FutureDays;
    tile.Get<RewardFrame>()->SetRewardFrame(Translate(i == today ? "DAILY_LOGIN_TODAY" : "DAILY_LOGIN_DAY_X", i + 1),
                                            *list->items[i], type, glitterObject);
  }
}

}  // namespace fk
