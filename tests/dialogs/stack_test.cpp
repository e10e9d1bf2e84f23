/*
 * Drives the dialog manager with scripted taps and keys and checks which dialogs stay open, at
 * what depth, and where their shared background stands. A test opens dialogs, lets layout and
 * closing run with Settle or Step, and then reads OpenCount, Top or positions in the scene. Depth
 * counts down from kFirstZ, so a dialog stacked on another has the smaller z. Later tests measure
 * dialog frames in world units, and the last one resizes the window to see when the screen blocker
 * takes over.
 */
#include "dialogs/dialog_headers.h"
#include "dialogs/screen_blocker_overlay_controller.h"
#include "engine/clock.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "records/ability.h"
#include "records/item_types.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "scenes/theme.h"
#include "screens/inventory/inventory_popup.h"
#include "store/store_offers_list_type.h"
#include "tests/dialogs/dialogs_test.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

using Back = DialogsManager::BackButtonAndBackgroundAction;
constexpr float kFirstZ = theme::kDialogsZ;

class DialogStack : public DialogsTest {
 public:
  static IDialog* ShowMessage() {
    return dialogs().ShowDialog({.onCancel = &CloseDialog, .headerText = "Hello", .cancelButtonText = "OK"});
  }
  // None while it is hidden.
  static std::optional<float> BackgroundZ() {
    // The background is looked up in the scene by its path, not asked of the manager, so a lookup
    // that finds nothing is what counts as hidden.
    const SceneObject* background = FindObject("/Dialog_Background");
    return background ? std::optional(background->localPosition().z) : std::nullopt;
  }
};

// Three messages take the depths kFirstZ, kFirstZ - 1 and kFirstZ - 2, and the background shares
// the depth of the topmost. Closing the middle one closes the gap, so c ends at kFirstZ - 1 and
// the background goes with it.
TEST_F(DialogStack, KeepsTheBackgroundUnderTheTopDialog) {
  // The test outlives b, so it holds a Ref, which turns false once the dialog is destroyed; a raw
  // pointer would dangle.
  const Ref a(ShowMessage()), b(ShowMessage()), c(ShowMessage());
  EXPECT_EQ(c->localPosition().z, kFirstZ - 2);
  EXPECT_EQ(BackgroundZ(), kFirstZ - 2);

  dialogs().HideDialog(b);
  // The second call meets a dialog that is already closing and must not shift the stack twice.
  dialogs().HideDialog(b);
  Settle();
  EXPECT_FALSE(b);
  EXPECT_EQ(c->localPosition().z, kFirstZ - 1);
  EXPECT_EQ(BackgroundZ(), kFirstZ - 1);

  dialogs().HideDialog(c);
  // Read without settling: the background has its new place as soon as HideDialog returns.
  EXPECT_EQ(BackgroundZ(), kFirstZ);
  EXPECT_TRUE(dialogs().HasActiveDialogWithName("Simple Message"));
  dialogs().HideDialog(a);
  EXPECT_EQ(BackgroundZ(), std::nullopt);
  // With no dialog open, the back action reports false, meaning that nothing here took it.
  EXPECT_FALSE(dialogs().HandleBackAction());
}

TEST_F(DialogStack, PopupsNeedNoBackground) {
  IDialog* const message = ShowMessage();
  // The tutorial takes a slot of its own but asks for no background, which therefore stays with
  // the message below and disappears together with it.
  IDialog* const tutorial = dialogs().ShowTutorial();
  EXPECT_EQ(tutorial->localPosition().z, kFirstZ - 1);
  EXPECT_EQ(BackgroundZ(), kFirstZ);
  dialogs().HideDialog(message);
  EXPECT_EQ(BackgroundZ(), std::nullopt);
  dialogs().HideAllDialogs();

  // Hiding this popup does not destroy it: the Ref is still followed after the step below to see
  // that it is invisible.
  const Ref popup(dialogs().BuildInventoryPopup());
  dialogs().ShowDrinksInventoryPopup(*popup, {}, {}, {}, true);
  dialogs().HideDialog(ShowMessage());
  EXPECT_EQ(BackgroundZ(), std::nullopt);

  IDialog* const above = ShowMessage();
  dialogs().HideDialog(popup);
  Step();
  EXPECT_FALSE(popup->isVisible());
  // One step after the lower slot is freed, the message still stands at its old depth while the
  // background is already at the depth of the first slot.
  EXPECT_EQ(above->localPosition().z, kFirstZ - 1);
  EXPECT_EQ(BackgroundZ(), kFirstZ);
}

// An item popup opened while a dialog shows goes under it; the background must stay under the dialog, or it takes the
// dialog's touches and the dialog can no longer be left.
TEST_F(DialogStack, APopupStackedUnderADialogLeavesTheBackgroundUnderTheDialog) {
  IDialog* const message = ShowMessage();
  const Ref popup(dialogs().BuildInventoryPopup());
  dialogs().ShowDrinksInventoryPopup(*popup, {}, {}, {}, true);
  // Opening and closing a further message makes the background find its place again while the
  // popup is open.
  dialogs().HideDialog(ShowMessage());
  EXPECT_EQ(BackgroundZ(), message->localPosition().z);
}

TEST_F(DialogStack, TheBackKeyAndTheBackgroundDoWhatTheMessageSays) {
  // Columns are the mapping, the callback text expected and the number of dialogs left. With none
  // the input does nothing and the dialog stays; closeDialog closes it without running either
  // callback.
  const std::tuple<Back, std::string, size_t> kCases[] = {
      {Back::none, "", 1}, {Back::onCancel, "cancel", 0}, {Back::onAction, "action", 0}, {Back::closeDialog, "", 0}};
  for (const auto& [mapping, expected, stillOpen] : kCases) {
    for (const bool byKey : {true, false}) {
      std::string ran;
      const auto note = [&ran](const char* what) -> DialogAction {
        // Appending a word leaves the string non-empty, so the callback notes its name and returns
        // true; the dialog is then expected to close.
        return [&ran, what] { return !(ran += what).empty(); };
      };
      dialogs().ShowDialog(
          {.onCancel = note("cancel"), .onAction = note("action"), .backButtonAndBackgroundAction = mapping});
      Settle();
      byKey ? TapKey(Key::Escape) : TapBackground();
      EXPECT_EQ(ran, expected);
      EXPECT_EQ(OpenCount(), stillOpen);
      // The none case leaves its dialog open, and its callbacks refer to this round's string, so
      // it is cleared before the next round.
      dialogs().HideAllDialogs();
    }
  }
  // Escape was pressed once per mapping, and none of those presses may have reached the screen
  // below the dialogs.
  Play("expect screen main");
}

TEST_F(DialogStack, ATapOnTheDialogItselfDoesNotCancelIt) {
  ShowMessage();
  Settle();
  Play("tap \"Hello\"");
  EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(DialogStack, ADialogOpenedByAButtonTakesItsPlaceAndWorksWhileTimeIsStopped) {
  // Dialogs must open, settle and close with the time scale at zero, so their movements cannot
  // depend on scaled time.
  Time::SetScale(0);
  // The callback opens a message while its own dialog is still open. Once the first has closed,
  // the message is alone and has moved into the first slot, kFirstZ.
  dialogs().ShowDialog({.onAction = [] { return ShowMessage() != nullptr; }, .actionButtonText = "Go"});
  Settle();
  Play("tap DialogAction");
  Settle();
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(Top().localPosition().z, kFirstZ);
  Play("tap DialogCancel");
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogStack, AFailedShowLeavesNothingBehind) {
  // The content template does not exist, so the show throws partway. After one step neither the
  // count nor the scene may hold a half-built dialog.
  EXPECT_ANY_THROW(
      dialogs().ShowDialog<IDialog>("Dialog_Generic", {}, {}, {}, "", {{"contentTemplateStr", "Missing"}}));
  Step();
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(FindObject("/Dialog_Generic"), nullptr);
}

TEST_F(DialogStack, ThereIsOneStoreAndACardTakesOverItsSlot) {
  dialogs().ShowNotEnoughDialog(StoreOffersListType::SpecialOffers);
  EXPECT_EQ(OpenCount(), 0u);
  dialogs().ShowNotEnoughDialog(StoreOffersListType::HardCurrency);
  Settle();
  Play("tap DialogAction");
  // The store is asked for again after the action button was tapped, and the count must still be
  // one.
  dialogs().ShowDialogStore(StoreOffersListType::SoftCurency);
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(dialogs().IsDialogStoreVisible());

  dialogs().HideDialog(dialogs().ShowDialogGreetingCard(HolidayType::Easter));
  EXPECT_TRUE(dialogs().HasActiveDialogWithName("Store"));
  // Active and visible differ here: right after the card is hidden the store is still listed as
  // active but is not shown.
  EXPECT_FALSE(dialogs().IsDialogStoreVisible());
}

TEST_F(DialogStack, BoxSlotsAreOfferedOnlyAtAServedPrice) {
  std::string result;
  const auto offer = [&] {
    dialogs().ShowDialogOfferBuyBoxSlots(ItemBoxType::CookieBox, [&](const std::string& word) { result = word; }, {});
    Settle();
  };
  // With 6 slots owned, the price looked up is the entry at index 3, so the dialog must show 517.
  // Leaving it with Escape reports "no".
  store().userInfo->cookieSlots = 6;
  store().cookieSlotPrices->at(3) = std::make_shared<UserCurrencies>(517, 0);
  offer();
  Play("expect \"517\"\nkey Escape");
  EXPECT_EQ(result, "no");

  // Entries 0 to 2 remain, so index 3 has no price. The callback is still told, but no dialog
  // opens.
  store().cookieSlotPrices->resize(3);
  offer();
  EXPECT_EQ(result, "not available");
  EXPECT_EQ(OpenCount(), 0u);
}

using DialogFrame = DialogsTest;

TEST_F(DialogFrame, FitsItsButtonsAndStaysInTheMiddle) {
  dialogs().ShowDialog({.cancelButtonText = "No", .actionButtonText = "Yes", .minContentWidth = 0});
  Play("resize 1024 768");
  Settle();
  // With no minimum content width the buttons decide: margin 0.5, "No" 2.6851563, gap 0.25, "Yes"
  // 4.71875 and margin 0.5 add up to 8.6539063.
  EXPECT_NEAR(Top().size().x, 8.6539063f, 1e-5f);
  EXPECT_NEAR(Top().size().y, 3.4f, 1e-5f);
  EXPECT_NEAR(Top().localPosition().y, 1.7f - 1.5f, 1e-4f);
  // The same sum up to the middle of the right button, measured from the frame's left edge.
  EXPECT_NEAR(Top().actionButton->localPosition().x, 0.5f + 2.6851563f + 0.25f + 4.71875f / 2, 1e-5f);

  dialogs().ShowDialog({.actionButtonText = "Yes"});
  Settle();
  EXPECT_FALSE(Top().cancelButton->activeSelf());
  // A button left alone is centred, in world coordinates, instead of keeping its place on the
  // right.
  EXPECT_NEAR(Top().actionButton->position().x, 0, 1e-4f);
}

TEST_F(DialogFrame, AVeryLongNoticeKeepsItsButtonInReach) {
  std::string notice;
  for (int line = 0; line < 30; ++line) notice += "More news.\n";
  dialogs().ShowDialog({.onCancel = &CloseDialog, .contentRightText = notice, .cancelButtonText = "OK"});
  Settle();
  Play("tap DialogCancel");
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogFrame, AHeaderWithNothingUnderItReachesDownToItsButton) {
  // Gives the gap between the header box's lower edge and the top of the button's touch area; a
  // negative result would mean that they overlap. It settles first because the bounds follow the
  // layout.
  const auto headerToButton = [this] {
    Settle();
    const auto& frame = Top<DialogWithSimpleHeaderActions>();
    const float buttonTop = frame.cancelButton->Get<TouchableSceneObject>()->collider()->bounds().max().y;
    return frame.headerBox->Get<Renderer>()->bounds().min().y - buttonTop;
  };
  dialogs().ShowDialog({.headerText = "Done", .subheaderText = "All of it", .cancelButtonText = "Nice"});
  EXPECT_NEAR(Top().size().y, 3.4f, 1e-5f);
  EXPECT_GT(headerToButton(), 0);
  EXPECT_LT(headerToButton(), 0.25f);
  const Vec3 iconAt = Top<DialogWithSimpleHeaderActions>().headerIcon->object().position();
  EXPECT_NEAR(iconAt.y, Top<DialogWithSimpleHeaderActions>().headerBox->Get<Renderer>()->bounds().center.y, 0.1f);

  // Content keeps the header as it is.
  dialogs().ShowDialog({.headerText = "Done", .contentRightText = "All of it", .cancelButtonText = "Nice"});
  Settle();
  EXPECT_NEAR(Top<DialogWithSimpleHeaderActions>().headerBox->Get<Renderer>()->bounds().size.y,
              DialogWithSimpleHeaderActions::Header_visual_height, 1e-4f);
}

TEST_F(DialogFrame, AnAbilitySwapStandsClearOfTheCurrencyBar) {
  const auto ability = store().allAbilities.begin()->second;
  dialogs().ShowDialogAbilitySwap(&CloseDialog, &CloseDialog, "Swap?", ability, ability, "No", "Yes");
  Settle();
  const SceneObject& dialog = Top().object();
  // Bounds are in world space, so the dialog's ribbon and the currency bar can be compared
  // although they hang under different parents.
  const float ribbonTop = dialog.FindDescendant("Title")->FindDescendant("Plate")->Get<Renderer>()->bounds().max().y;
  const float barBottom = FindObject("TopCurrency/Corner/Bar/Coins/Pill")->Get<Renderer>()->bounds().min().y;
  EXPECT_LT(ribbonTop, barBottom);
  const Bounds button = Top().actionButton->Get<TouchableSceneObject>()->collider()->bounds();
  EXPECT_GT(button.min().y, -4.5f);
  Play("tap DialogAction");
  EXPECT_EQ(OpenCount(), 0u);
}

TEST_F(DialogFrame, APhotoIsCroppedToTheCamerasShape) {
  // The texture is 4:3 and the requested shape 16:9. The holder becomes 360 / 640 = 0.5625 as high
  // as wide, and 0.5625 / 0.75 = 0.75 of the texture's height is shown. The remaining quarter is
  // split evenly, which puts the offset at 0.125.
  dialogs().ShowCapture("", std::make_shared<RenderTexture>(64, 48), {640, 360}, {}, {});
  const SceneObject& photo = *Top<DialogWithImageActions>().photoHolder;
  EXPECT_FLOAT_EQ(photo.localScale().y / photo.localScale().x, 0.5625f);
  EXPECT_FLOAT_EQ(photo.Get<Renderer>()->sharedMaterial()->textureScale.y, 0.75f);
  EXPECT_FLOAT_EQ(photo.Get<Renderer>()->sharedMaterial()->textureOffset.y, 0.125f);
}

using ScreenBlocker = DialogStack;

TEST_F(ScreenBlocker, CoversOnlyExtremeShapesAndTakesAllInput) {
  // Width over height brackets the limits: 3200 / 600 = 5.33 passes and 5.5 is blocked, 0.4 passes
  // and 0.39 is blocked. A passing shape after a blocked one also shows that the blocker lifts
  // again.
  const std::pair<const char*, bool> kShapes[] = {
      {"2340 1080", false}, {"3200 600", false}, {"3300 600", true}, {"400 1000", false}, {"390 1000", true}};
  for (const auto& [shape, blocked] : kShapes) {
    SCOPED_TRACE(shape);
    // A blocked round ends with its message still open.
    dialogs().HideAllDialogs();
    ShowMessage();
    Play(std::string("resize ") + shape);
    Settle();
    EXPECT_EQ(ScreenBlockerOverlayController::isScreenBlocked(), blocked);
    TapBackground();
    // Without the blocker the tap has already closed the message, so Escape is sent just in
    // blocked rounds, where it must be swallowed too.
    if (blocked) TapKey(Key::Escape);
    EXPECT_EQ(OpenCount(), blocked ? 1u : 0u);
  }
}

}  // namespace
}  // namespace fk
