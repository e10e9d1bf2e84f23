/*
 * Builds the store page and the content of the buy dialog, and registers both as templates. The
 * page holds a list that is given BuildOfferRow for its rows, and each row is in turn given
 * BuildOfferSlot for its slots. The builders only lay things out: they store the widgets in fields
 * of the action and item components, which fill them in, show them and hide them later. Several
 * overlays therefore start hidden, and several texts and pictures start empty.
 */
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "scenes/builders.h"
#include "scenes/scenes.h"
#include "store/dialog_content_buy_actions.h"
#include "store/dialog_store_actions.h"
#include "store/store_offer_slot_item.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr Vec2 kSlotSize{6.8f, 1.8f};
// Two slots side by side: their centres lie one step apart, and half a slot, 3.4, sticks out
// beyond each centre.
constexpr float kRowWidth = StoreListItemInfo::kSlotHorizontalStep + kSlotSize.x;

void BuildOfferSlot(SceneObject& object) {
  auto& slot = object.Add<StoreOfferSlotItem>();
  // This is the left slot of a row: half a step left of the middle, and half its height, 0.9,
  // down, so that its top lies at the row's y 0.
  Widget(object).At(-StoreListItemInfo::kSlotHorizontalStep / 2, -kSlotSize.y / 2).Z(-0.01f).SlideIn({3, 0});
  // SlideIn is what adds the tweener, so this has to follow it. The slot then waits for a call to
  // start its entrance.
  object.Get<UIAppearTweener>()->executeAutomatically = false;
  const Widget card = Panel(object, "Card", kSlotSize, theme::kPaper);

  const Widget frame =
      Picture(card, "Frame", "UI/Store/frame_green", {1.9f, 1.54f}).At(-2.32f, 0).Into(slot.iconFrameBackground);
  // The frame is built with the green picture, so green is taken from it. The other two are loaded
  // now, so that the slot can change colour by swapping sprites.
  slot.iconFrameBackgroundSpriteGreen = slot.iconFrameBackground->sprite;
  slot.iconFrameBackgroundSpriteRed = LoadSprite("UI/Store/frame_red");
  slot.iconFrameBackgroundSpritePink = LoadSprite("UI/Store/frame_pink");
  slot.storeIconRays = Picture(frame, "Rays", "UI/Store/rays");
  slot.storeIcon = Picture(frame, "Icon", "", 1.4f);
  // In the picture's lower left corner: the pictures of slots have their "+" at the top.
  const Widget corner = Picture(frame, "CornerSticker", "UI/Store/sticker_red", {1.25f, 0.46f})
                            .At(-0.42f, -0.5f)
                            .Rotate(8)
                            .Into(slot.cornerSticker);
  slot.cornerStickerText = Label(corner, "Text", theme::kValue.Sized(0.27f), {1.05f, 0.4f}).OneLine();

  // High enough that the tutorial's hand, left of the buy button, passes under its longest names' descenders.
  slot.mainText = Label(card, "Goods", theme::kStrong.Sized(0.52f), {4.3f, 0.7f}).At(0.98f, 0.48f).OneLine();
  const Widget sticker =
      Picture(card, "Sticker", "UI/Store/sticker_blue", {1.85f, 0.66f}).At(-0.25f, -0.36f).Into(slot.sticker);
  slot.stickerText = Label(sticker, "Text", theme::kValue.Sized(0.25f), {1.62f, 0.56f});
  constexpr theme::TextStyle kPrice = theme::kValue.Sized(0.4f);
  // Text with an empty string makes sure that there is a caption, set to plain text instead of a
  // translation, for Style and OneLine to work on.
  const Widget buy =
      Button(card, "Buy", theme::kConfirm, {2.45f, 0.85f}).At(2.02f, -0.36f).Text("").Style(kPrice).OneLine();
  slot.buyButton = buy;
  slot.buyButtonText = buy;
  // The price is larger than a caption of so low a button: its frame is made high enough that it keeps its size.
  const Rect priceFrame = slot.buyButtonText->frame();
  // A line is 1.2 times the text size, so 0.4 needs a height of 0.48. If the frame were 0.45 high,
  // it would grow by 0.03 and its top would rise by 0.015, which keeps the text centred on the
  // button.
  const float height = std::max(priceFrame.height, kPrice.size * 1.2f);
  slot.buyButtonText->SetFrame(
      {priceFrame.x, priceFrame.y + (height - priceFrame.height) / 2, priceFrame.width, height});

  // Unlike NoRoom below, this cover takes the touches itself, so the buy button can't be pressed
  // through it.
  const Widget cover =
      Panel(card, "NotEnabled", kSlotSize, theme::kRounded).Tint(theme::kDimmer).BlockTouches().Hidden();
  Label(cover, "Later", theme::kHeading, {4.3f, 1}).At(0.98f, 0.3f).Caption("STORE_NOT_READY");
  slot.notEnabledOverlay = cover;
  // Lets touches through, so that the buy button explains. The reason takes the place of the buy button, from the
  // icon to the edge, and leaves the name of the goods to be read.
  const Widget noRoom = Panel(card, "NoRoom", kSlotSize, theme::kRounded).Tint(theme::kDimmer).Hidden();
  // It has the height and y of the buy button, and runs from x -1.255 to 3.295 on a card that ends
  // at 3.4.
  const Widget banner = Panel(noRoom, "Banner", {4.55f, 0.85f}, theme::kRounded).Tint(theme::kInk).At(1.02f, -0.36f);
  slot.noRoomText = Label(banner, "Why", theme::kValue.Sized(0.4f), {4.25f, 0.7f}).OneLine();
  slot.noRoomOverlay = noRoom;
}

void BuildOfferRow(SceneObject& object) {
  auto& row = object.Add<StoreListItemInfo>();
  Row(row, {kRowWidth, kSlotSize.y}, "");
  // Done after Row has set up the row, so that a touch on the row itself, outside the buttons of
  // its slots, makes no click.
  object.Get<TouchableSceneObject>()->clickSound.clear();
  row.slotTemplate = {"Offer", BuildOfferSlot};
}

void BuildCounters(SceneObject& page, DialogStoreActions& actions) {
  constexpr theme::TextStyle kAmount = theme::kValue.Sized(0.44f);
  const Widget counters = Group(page, "Counters").At(7.2f, 3.85f).Anchor(Edge::Right);
  actions.currency1Icon = Picture(counters, "CoinIcon", "Icons/currencySoft", 0.66f);
  actions.currency1Text = Label(counters, "StoreCoins", kAmount, {2, 0.6f}).AlignRight().OneLine();
  // AlignRight has put the frame at x -2 to 0. This moves it to 0 to 2 while the text stays
  // aligned to its right end, so it has to come after AlignRight. A y of 0.3 is half the height,
  // which centres the frame.
  actions.currency1Text->SetFrame({0, 0.3f, 2, 0.6f});
  actions.currency2Icon = Picture(counters, "MutagenIcon", "Icons/currencyHard", 0.66f);
  actions.currency2Text = Label(counters, "StoreMutagens", kAmount, {2, 0.6f}).AlignRight().OneLine();
}

// A whole page, whose origin is the left edge of the design.
void BuildStore(SceneObject& root) {
  auto& actions = root.Add<DialogStoreActions>();
  // The root has no children yet, so the name is kept for them by the SortingLayerRoot that this
  // call leaves on it.
  Widget(root).SortingLayer(theme::kDialogsSorting);
  // The design is 16 wide, so x 8 is its middle, and the children are placed around that.
  const Widget page = Group(root, "Store").At(8, 0);
  Picture(page, "Backdrop", "UI/Backgrounds/pattern", {24, 13.8f}).At(0, -1.5f).BlockTouches();

  const Widget left = Group(page, "Left").At(-7.1f, 3.8f).Anchor(Edge::Left);
  actions.cancelButton = CloseButton(left);
  Label(left, "Title", theme::kTitle, {6, 1}).At(0.9f, 0.05f).AlignLeft().Caption("STORE_TITLE");
  BuildCounters(page, actions);

  GrowWithScreen(Panel(page, "Frame", {15, 6.6f}).At(0, -1.05f));
  actions.tabManager =
      TabBar(page, "StoreTabs", {{"CoinsTab"}, {"MutagensTab"}, {"SlotsTab"}, {"SpecialTab"}}, {3.5f, 0.95f})
          .At(0, 2.62f);
  // Each tab gets an empty caption in plain text mode, to be filled in once its text is known.
  for (GUIButton2D* tab : actions.tabManager->tabs) Widget(tab->object()).Text("");
  // The handler points to a component of the root, which the tab bar lies under.
  actions.tabManager->onTabChange = {&actions, &DialogStoreActions::OnTabChange};
  actions.offersList = List(page, "Offers", {kRowWidth, 5.95f}, BuildOfferRow).At(-0.15f, 1.9f);
  actions.infoTextWhenEmpty = Label(page, "Empty", theme::kHeading, {12, 1.2f}).At(0, 0.6f).Hidden();
}

void BuildBuyContent(SceneObject& root) {
  auto& actions = root.Add<DialogContentBuyActions>();
  Widget(root).SortingLayer(theme::kDialogsSorting);
  actions.contentLeftText2D = Label(root, "Left", theme::kStrong, {12, 1}).AlignLeft().AlignTop().NoShrink();
  actions.contentRightTextMesh = NameLabel(root, "Right", theme::kStrong);
  // An x of 0 makes the text start at its position and run to the right, like the left-aligned
  // label.
  actions.contentRightTextMesh->anchor = {0, 1};
}

}  // namespace

void RegisterStoreTemplates() {
  Resources::RegisterTemplate("Dialog_Store", BuildStore);
  Resources::RegisterTemplate("Dialog_Content_Buy", BuildBuyContent);
}

}  // namespace fk
