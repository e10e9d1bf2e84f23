/*
 * Builds the contents that show what the player has won: a chest's items, the gains of a fight and
 * the week of daily rewards, along with the tiles for one item and one day. The panels of items
 * hold empty groups as parents for tiles that are made later. Parts that only some rewards need
 * are all built at once and stored in fields, so a tile can switch between them without making new
 * objects.
 */
#include "dialogs/reward_panels.h"

#include "dialogs/dialog_content_daily_rewards.h"
#include "engine/render/particle_system.h"
#include "engine/resources.h"
#include "scenes/dialogs/dialog_parts.h"

namespace fk {
namespace {

// Of the content in the fancy frame.
constexpr float kMiddleX = 4.25f;

void BuildDroppedItem(SceneObject& root) {
  constexpr Vec2 kSize{2.5f, DroppedItemInDialogs::_height};
  auto& visuals = DialogRoot<DroppedItemInDialogs>(root).droppedItemVisuals;
  // Everything hangs from this panel, so hiding allVisuals hides the whole item.
  const Widget all = Panel(root, "Tile", kSize, theme::kSlot).Into(visuals.allVisuals);
  const Widget portrait = Picture(all, "MonsterFrame", "UI/Dialogs/monster_frame", 1.3f).Into(visuals.monsterFrame);
  visuals.monsterIcon = Picture(portrait, "MonsterIcon", "", 1.05f);
  // The other half of the tile: a monster shows in the portrait above, and anything else in this
  // group. Both start visible in the same place, so one has to be hidden when the item is set.
  const Widget item = Group(all, "Item").Into(visuals.genericItem);
  // The icon and the coin overlap to the left of the amount, so they too are alternatives to each
  // other.
  visuals.genericIcon = Picture(item, "Icon", "", 1.1f).At(-0.52f, 0);
  visuals.coin = Picture(item, "Coin", "Icons/currencySoft", 1).At(-0.54f, 0);
  visuals.itemText2D = Label(item, "Amount", theme::kHeading, {1.1f, 0.7f}).At(0.58f, 0).OneLine();
}

void BuildChestRewards(SceneObject& root) {
  auto& panel = DialogRoot<DialogContentChestRewardsActions>(root);
  panel.droppedItemsTopCenteredHolder = Group(root, "Items").At(kMiddleX, -0.05f);
}

void BuildFightRewards(SceneObject& root) {
  auto& panel = DialogRoot<DialogContentFightRewardsActions>(root);
  // An amount with a note below it; the experience has a note only when it is boosted.
  const auto gain = [&](const char* name, float x, const char* icon, Ref<Text2D>& amount, float amountY,
                        Ref<Text2D>& note) {
    // The cards are centred at 4.25 - 2.2 = 2.05 and 4.25 + 2.2 = 6.45. With a width of 4.1 they
    // span 0 to 4.1 and 4.4 to 8.5, which leaves a gap of 0.3 around the middle.
    const Widget card = Panel(root, name, {4.1f, 1.45f}, theme::kSlot).At(kMiddleX + x, -0.52f);
    Picture(card, "Icon", icon, 1.05f).At(-1.35f, 0);
    amount = Label(card, "Amount", theme::kTitle.Sized(0.62f), {2.6f, 0.8f}).At(0.58f, amountY).OneLine();
    note = Label(card, "Note", theme::kNote, {2.65f, 0.4f}).At(0.58f, -0.4f).OneLine();
  };
  // The experience is centred on its card at y 0, as it usually stands alone. The coins are raised
  // to 0.18 to make room for their note.
  gain("Experience", -2.2f, "UI/Dialogs/experience", panel.contentXpText2D, 0, panel.contentXpInfoText2D);
  gain("Coins", 2.2f, "Icons/currencySoft", panel.contentCoinsText2D, 0.18f, panel.contentCoinsInfoText2D);

  // The outer group takes along all that belongs to the items, and the inner one is the parent of
  // the tiles. Their offsets add up to -1.53, below the cards, which end at about -1.25.
  const Widget items = Group(root, "DroppedItems").At(kMiddleX, -0.2f).Into(panel.droppedItemsHolder);
  panel.droppedItemsTopCenteredHolder = Group(items, "Items").At(0, -1.33f);
}

void BuildRewardFrame(SceneObject& root) {
  constexpr Vec2 kSize{1.62f, 2.1f};
  auto& tile = root.Add<RewardFrame>();
  // The colours and the sprite for a taken day are handed to the tile here, so it can change its
  // look without knowing the theme.
  tile.todayColor = theme::kGreen;
  tile.otherDayColor = theme::kFadedInk;
  tile.frameBackgroundGreen = LoadSprite("UI/Dialogs/day_taken");
  tile.dayX = Label(root, "Day", theme::kStrong.Sized(0.36f), {1.8f, 0.5f}).At(0, 1.6f).OneLine();
  const Widget frame = Panel(root, "Frame", kSize, theme::kSlot).Into(tile.frameObj);
  // The ground is as large as the frame and has no picture yet.
  tile.frameBackground = Panel(frame, "Ground", kSize, "");
  const Widget icons = Group(frame, "Icons").At(0, 0.25f);
  // The rays are made before the icons that they shine behind. They start at scale 0 and hidden,
  // so both must change for them to show.
  tile.itemRays = Rays(icons, "Rays", 2.6f, Color::Hex(0xfff3b0)).Scale(0).Hidden();
  // The three icons share one place, one for each kind of reward, so no more than one should have
  // a picture showing.
  tile.craftingIcon = Picture(icons, "CraftingIcon", "", 1.2f);
  tile.monsterIcon = Picture(icons, "MonsterIcon", "", 1.2f);
  tile.storeIcon = Picture(icons, "StoreIcon", "", 1.25f);
  tile.itemCount = Label(frame, "Count", theme::kValue, {1.42f, 0.62f}).At(0, -0.66f);
  tile.tickObject = Picture(frame, "Tick", "UI/Dialogs/tick", 0.66f).At(0.58f, 0.84f).Hidden();
}

Widget Glitter(SceneObject& parent) {
  // In front of the tiles, which are made later.
  const Widget glitter = Group(parent, "Glitter").Z(-0.1f).Hidden();
  auto& sparkles = glitter->Add<ParticleSystem>();
  // The particle system is given its sorting layer by name, so that it is drawn with the dialogs
  // too.
  sparkles.SetSortingLayerName(theme::kDialogsSorting);
  sparkles.bursts = {{0, 22}};
  sparkles.rate = 10;
  sparkles.shape = ParticleSystem::Shape::Circle;
  sparkles.radius = 0.4f;
  sparkles.startLifetime = {0.6f, 1.1f};
  sparkles.startSpeed = {1.5f, 4};
  sparkles.startSize = {0.25f, 0.55f};
  sparkles.drag = 2.5f;
  sparkles.sprites = {LoadSprite(theme::kSparkle)};
  sparkles.startColors = {theme::kGold, theme::kOrange, kWhite};
  // A sparkle begins at half its size, grows to the full size and shrinks to nothing, so it does
  // not vanish abruptly.
  sparkles.sizeOverLife = {0.5f, 1, 0};
  return glitter;
}

void BuildDailyRewards(SceneObject& root) {
  using Daily = DialogContentDailyRewards;
  constexpr int kDays = 7;
  auto& panel = DialogRoot<Daily>(root);
  // The width is shared out among seven days. The first tile's middle is half a step in, so tiles
  // set one step apart have their middles at 0.5, 1.5 and up to 6.5 sevenths of the width, with
  // equal margins at both ends.
  panel.frameXOffset = Daily::kWidth / kDays;
  panel.rewardFrameTemplate = {"RewardFrame", BuildRewardFrame};
  // The text starts just under the tiles and is aligned to the top without shrinking, so a long
  // translation grows downwards and not into them.
  panel.loginNextDayText = Label(root, "ComeBack", theme::kBody, {Daily::kWidth, 1})
                               .At(Daily::kWidth / 2, -Daily::kTilesHeight + 0.05f)
                               .AlignTop()
                               .NoShrink()
                               .Caption("DAILY_LOGIN_NEXT_DAY");
  panel.frameParent = Group(root, "Days").At(panel.frameXOffset / 2, -1.65f);
  panel.glitterObject = Glitter(root);
}

}  // namespace

// The tile of a dropped item is registered by name like the panels, while the tile of a day is
// not: it reaches its panel through rewardFrameTemplate.
void RegisterRewardPanels() {
  Resources::RegisterTemplate("DroppedItemInDialogs", BuildDroppedItem);
  Resources::RegisterTemplate("Dialog_Content_ChestRewards", BuildChestRewards);
  Resources::RegisterTemplate("Dialog_Content_FightRewards", BuildFightRewards);
  Resources::RegisterTemplate("Dialog_Content_DailyRewards", BuildDailyRewards);
}

}  // namespace fk
