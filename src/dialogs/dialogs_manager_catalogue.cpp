// The show operations, except those about buying and the inventory.
#include <set>

#include "dialogs/dialog_conversation_actions.h"
#include "dialogs/dialog_greeting_card_actions.h"
#include "dialogs/dialog_with_fancy_header_actions.h"
#include "dialogs/dialogs_manager.h"
#include "dialogs/message_panels.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using BackAction = DialogsManager::BackButtonAndBackgroundAction;
using Fancy = DialogWithFancyHeaderActions;
using Loader = VisualItemsLoader;

constexpr std::string_view kGenericFrame = "Dialog_Generic";
constexpr std::string_view kFancyFrame = "Dialog_Fancy";
constexpr int kMascotId = 1;
// Negative, because 0 is a real delay: ShowDialogChestReward passes it.
constexpr float kNoRays = -1;

// Lets a panel close its dialog, which does not exist yet when the panel's callbacks are made.
class DialogCell {
 public:
  // Const although it stores the dialog, because the change is made in the shared slot and not in
  // the cell itself. It returns its argument so that a show operation can end with it.
  IDialog* Hold(IDialog* dialog) const { return *dialog_ = dialog; }
  void Hide() const { DialogsManager::instance().HideDialog(*dialog_); }

 private:
  // Shared, so that the copies captured in callbacks see the dialog that Hold stores later. A
  // plain member would leave each copy with the empty reference it was made with.
  std::shared_ptr<Ref<IDialog>> dialog_ = std::make_shared<Ref<IDialog>>();
};

// Where both have a member, the first counts.
Parameters operator+(Parameters first, Parameters second) {
  // Merge moves over just the keys that first lacks, so in a + b + c the leftmost value of a key
  // wins. An override must therefore stand to the left of what it overrides. Second is a copy, so
  // emptying it does not touch the caller's record.
  first.merge(second);
  return first;
}

Parameters Header(std::shared_ptr<Sprite> icon, std::string title, std::string subtitle) {
  return {{"headerIcon", std::move(icon)}, {"headerText", std::move(title)}, {"subheaderText", std::move(subtitle)}};
}

Parameters MonsterFrame() {
  return {{"showMonsterHeaderFrame", true}, {"showHeaderIconShadow", true}, {"headerIconScale", 0.64f}};
}

Parameters FancyHeader(std::string_view titleId, Fancy::TopBoxType box, Fancy::DecorationType decoration,
                       Fancy::WingsType wings, float showRaysInSeconds) {
  return {{"headerText", Translate(titleId)},
          {"topBoxType", box},
          {"decorationType", decoration},
          {"wingsType", wings},
          {"showRaysInSeconds", showRaysInSeconds}};
}

// The panel name completes a template name: "Message" gives "Dialog_Content_Message". The panel's
// parameters sit in a record of their own under contentParameters, so they cannot clash with the
// frame's keys; a setting meant for the panel has to go in here and not be added with +.
Parameters Content(const std::string& panel, Parameters parameters = {}) {
  return {{"contentTemplateStr", "Dialog_Content_" + panel}, {"contentParameters", std::move(parameters)}};
}

// Without an action text the key is still set, to an empty string, so a record added on the right
// cannot supply that text later.
Parameters Buttons(std::string cancelText, std::string actionText = {}) {
  return {{"cancelButtonText", std::move(cancelText)}, {"actionButtonText", std::move(actionText)}};
}

// The part that ShowDialog and ShowDialogMonster share. The frame and scale of the header icon are
// left out, because each of the two adds its own.
Parameters MessageRecord(const DialogsManager::Message& message) {
  return Header(message.headerIcon, message.headerText, message.subheaderText) +
         Buttons(message.cancelButtonText, message.actionButtonText) +
         Content("Message", {{"contentLeftText", message.contentLeftText},
                             {"contentRightText", message.contentRightText},
                             {"minWidth", message.minContentWidth}}) +
         Parameters{{"isImportant", message.isImportant}};
}

// The button that the back key stands for, if any.
DialogAction BackButtonOf(const DialogsManager::Message& message) {
  // Reuses the button's own callback, so the back key and that button have the same effect. The
  // closeDialog choice yields null here, which is why ShowDialog tests for it before it asks.
  if (message.backButtonAndBackgroundAction == BackAction::onCancel) return message.onCancel;
  return message.backButtonAndBackgroundAction == BackAction::onAction ? message.onAction : nullptr;
}

Parameters PointsContent(const DialogCell& cell, const DialogsManager::OnAllAssigned& onAllAssigned,
                         const std::shared_ptr<OwnedMonster>& monster, int level, int skillPoints) {
  // Here cell is a reference, but the capture copies the object behind it. The copy shares the
  // slot, so the callback stays valid after the show operation's local cell is gone. The points
  // are reported before the dialog is hidden.
  const DialogsManager::OnAllAssigned assign = [=](int attack, int defence, int luck) {
    onAllAssigned(attack, defence, luck);
    cell.Hide();
  };
  return Content("Levelup",
                 {{"monster", monster}, {"level", level}, {"skillPoints", skillPoints}, {"onAllAssigned", assign}});
}

// The language goes both into the event name and into the address: with "de" they end in "Link:de"
// and "/?lang=de". The slash is added here, so TermsAddress is expected to come without one.
void OpenTerms() {
  const std::string& language = AllPersistentInfo::instance().language;
  Analytics::DesignEvent("Clicks:Permission:TOS:Link:" + language);
  Device::OpenUrl(DialogContentAboutActions::TermsAddress() + "/?lang=" + language);
}

}  // namespace

// Most show operations end here. They pass the cancel button's callback as onAction1, the action
// button's as onAction2, and what the back key runs as onCancel; an empty onCancel leaves that key
// without a callback.
DialogActionsBase* DialogsManager::ShowFrame(std::string_view frame, std::string dialogName, DialogAction onAction1,
                                             DialogAction onAction2, DialogAction onCancel, Parameters parameters) {
  // Emplace does nothing if the key is there already, so a caller can bring its own tweener, as
  // ShowDialogDailyReward does. Plain assignment would drop that one and its sound.
  parameters.emplace("appearTweener", AppearTweener(&_DialogAppearTweener));
  return ShowDialog<DialogActionsBase>(frame, onAction1, onAction2, onCancel, std::move(dialogName), parameters);
}

IDialog* DialogsManager::ShowDialog(const Message& message) {
  // With closeDialog the back key closes the dialog and runs neither of the message's callbacks.
  // With onCancel or onAction it runs that button's callback, and otherwise it gets null.
  const bool backCloses = message.backButtonAndBackgroundAction == BackAction::closeDialog;
  return ShowFrame(kGenericFrame, "Simple Message", message.onCancel, message.onAction,
                   backCloses ? &CloseDialog : BackButtonOf(message),
                   MessageRecord(message) + Parameters{{"actionButtonSound", message.actionButtonSound},
                                                       {"showMonsterHeaderFrame", message.thickHeaderIcon},
                                                       {"headerIconScale", message.headerIconScale}});
}

DialogActionsBase* DialogsManager::ShowDialogMonster(const Message& message) {
  // MonsterFrame fixes the frame, the shadow and the icon scale of 0.64, so the message's
  // thickHeaderIcon and headerIconScale play no part here.
  return ShowFrame(kGenericFrame, "Monster", message.onCancel, message.onAction, BackButtonOf(message),
                   MessageRecord(message) + MonsterFrame());
}

IDialog* DialogsManager::ShowDisappearingDialog(const DisappearingMessage& message) {
  const DialogCell cell;
  // The panel calls this when its check tells it to disappear. The device vibrates unless lost
  // focus was the cause.
  const Delegate<void(bool)> disappear = [cell](bool disappearOnFocusLost) {
    cell.Hide();
    if (!disappearOnFocusLost) Device::Vibrate();
  };
  // Hold gets the dialog only once ShowFrame has returned. Until then the cell is empty, and Hide
  // would find no dialog to close.
  return cell.Hold(ShowFrame(kGenericFrame, "DisappearingDialog", message.onCancel, message.onAction, message.onCancel,
                             Header(message.headerIcon, message.headerText, message.subheaderText) +
                                 Buttons(message.cancelButtonText, message.actionButtonText) +
                                 Content("AutoDisappear", {{"autoDisappearCheck", message.autoDisappearCheck},
                                                           {"autoDisappearCheckAction", disappear},
                                                           {"contentImage", message.contentImage}})));
}

IDialog* DialogsManager::ShowMockLocations(DialogAction onCancel) {
  // A missing onCancel counts as true, the same answer a callback gives when it agrees; a given
  // one decides by its own result.
  return ShowDialog({
      .onCancel = [onCancel] { return !onCancel || onCancel(); },
      .headerIcon = Loader::LoadIcon("error"),
      .headerText = Translate("MOCK_LOCATION_TITLE"),
      .subheaderText = Translate("MOCK_LOCATION_SUBTITLE"),
      .contentRightText = Translate("MOCK_LOCATION_MESSAGE"),
      .cancelButtonText = Translate("OK"),
  });
}

IDialog* DialogsManager::ShowDialogAbout() {
  using About = DialogContentAboutActions;
  const std::string subtitle = Translate("ABOUT_GAME", About::kCompany, AllPersistentInfo::FormattedVersion()) + '\n' +
                               Translate("USER_ID") + ' ' + AllPersistentInfo::instance().userInfo->ShownDeviceId();
  return ShowFrame(kGenericFrame, "About", &CloseDialog, {}, &CloseDialog,
                   Header(Loader::LoadMonsterIcon(kMascotId, true), About::kGameTitle, subtitle) + MonsterFrame() +
                       Buttons(Translate("OK")) + Content("About"));
}

IDialog* DialogsManager::ShowDialogSettings() {
  const DialogCell cell;
  // The settings panel can close the dialog it sits in through hideDialog, which holds a copy of
  // the cell.
  return cell.Hold(
      ShowFrame(kGenericFrame, "Settings", &CloseDialog, {}, &CloseDialog,
                Header(Loader::LoadIcon("settings"), Translate("SETTINGS_TITLE"), Translate("SETTINGS_SUBTITLE")) +
                    Buttons(Translate("OK")) + Content("Settings", {{"hideDialog", Action([cell] { cell.Hide(); })}})));
}

IDialog* DialogsManager::ShowDialogLanguageSelect(OnLanguageSelect onLanguageSelect, float minContentWidth) {
  const DialogCell cell;
  // The choice is reported first and the dialog hidden after it, so the dialog is still open while
  // onLanguageSelect runs.
  const OnLanguageSelect select = [=](const std::string& language) {
    onLanguageSelect(language);
    cell.Hide();
  };
  // Both buttons and the back key just close the dialog. A language is reported through the
  // panel's callback alone, so leaving by any other way reports nothing.
  return cell.Hold(
      ShowFrame(kGenericFrame, "LanguageSelect", &CloseDialog, &CloseDialog, &CloseDialog,
                Header(Loader::LoadIcon("settings"), Translate("LANGUAGE"), Translate("CHOOSE_LANGUAGE")) +
                    Buttons(Translate("CANCEL")) +
                    Content("Language_Select", {{"onLanguageSelected", select}, {"minWidth", minContentWidth}})));
}

IDialog* DialogsManager::ShowDialogTermsAndPrivacy(DialogAction onAccept) {
  // Accepting sits in the cancel button's place, and both the action button and the back key are
  // left without a callback, so no other button leads on. Tapping the speech bubble opens the
  // terms and leaves the dialog as it is.
  return ShowFrame(
      kGenericFrame, "TermsAndPrivacy", onAccept, {}, {},
      Header(Loader::LoadMonsterIcon(kMascotId, true), Translate("HI"), "") + MonsterFrame() +
          Buttons(Translate("ACCEPT")) +
          Content("MessageWithSpeechBubble", {{"messageText", Translate("YOU_MUST_ACCEPT_TOS")},
                                              {"speechBubbleText", Translate("TAP_HERE_TO_SEE_TOS_AND_PRIVACY")},
                                              {"minWidth", 8.5f},
                                              {"onSpeechBubbleClick", Action(&OpenTerms)}}) +
          Parameters{{"isImportant", true}});
}

IDialog* DialogsManager::ShowDialogSignIn(DialogAction onCancel, OnSignIn onSignIn) {
  const std::set<SignInOptions>& options = AllPersistentInfo::instance().availableSignInOptions;
  // With nothing to choose from, a plain message takes the panel's place. Its OK button runs
  // onCancel, and onSignIn is never called on this path.
  if (options.empty()) {
    return ShowDialog({
        .onCancel = onCancel,
        .headerIcon = Loader::LoadIcon("error"),
        .headerText = Translate("SIGN_IN"),
        .subheaderText = Translate("NO_SIGN_IN_OPTIONS"),
        .cancelButtonText = Translate("OK"),
    });
  }
  return ShowFrame(
      kGenericFrame, "SignIn", onCancel, {}, onCancel,
      Header(Loader::LoadIcon("defaultPortrait"), Translate("SIGN_IN"), Translate("SIGN_IN_INFO_OR_RESTORE")) +
          Buttons(Translate("CANCEL")) +
          Content("SignIn", {{"availableSignInOptions", options}, {"onSignIn", onSignIn}}) +
          Parameters{{"showMonsterHeaderFrame", true}, {"headerIconScale", 0.85f}});
}

IDialog* DialogsManager::ShowDialogGreetingCard(HolidayType cardType) {
  // The card shares storeDialog_ with the store, so a later ShowDialogStore hides the card before
  // it opens.
  return storeDialog_ =
             ShowDialog<DialogGreetingCardActions>("Dialog_GreetingCard", {}, {}, &CloseDialog, "GreetingCard",
                                                   {{"cardType", cardType}, {"showShareFacebookButton", true}});
}

IDialog* DialogsManager::ShowDialogFightResult(const FightResult& result) {
  using enum Fancy::TopBoxType;
  using enum Fancy::DecorationType;
  using enum Fancy::WingsType;
  // A win is given rays after half a second, a defeat none. The rest of the record is the same for
  // both.
  const Parameters header = result.isVictory
                                ? FancyHeader("DIALOG_GAME_END_WIN_CAPTION", Green, Star, Wings, 0.5f)
                                : FancyHeader("DIALOG_GAME_END_LOSE_CAPTION", Blue, Rhombus, DownBoxes, kNoRays);
  return ShowFrame(kFancyFrame, "FightResult", result.onCancel, result.onAction, result.onCancel,
                   header + Buttons(result.cancelButtonText, result.actionButtonText) +
                       Content("FightRewards", {{"xp", result.xp},
                                                {"xpBoost", result.xpBoost},
                                                {"coinsCollected", result.coinsCollected},
                                                {"coinsBonus", result.coinsBonus},
                                                {"coinsBoost", result.coinsBoost},
                                                {"droppedItems", result.droppedItems}}));
}

IDialog* DialogsManager::ShowDialogChestReward(DialogAction onCancel, DialogAction onAction,
                                               const DroppedItems& droppedItems, const std::string& cancelButtonText,
                                               const std::string& actionButtonText) {
  // The 0 asks for the rays without delay, unlike kNoRays, which asks for none.
  return ShowFrame(kFancyFrame, "ChestReward", onCancel, onAction, onCancel,
                   FancyHeader("DIALOG_CHESTREWARD_CAPTION", Fancy::TopBoxType::Yellow, Fancy::DecorationType::Star,
                               Fancy::WingsType::Wings, 0) +
                       Buttons(cancelButtonText, actionButtonText) +
                       Content("ChestRewards", {{"droppedItems", droppedItems}}));
}

IDialog* DialogsManager::ShowDialogDailyReward(const std::shared_ptr<StoreOffersList>& storeOffersList,
                                               int currentRewardStep) {
  // The sound comes with the dialog, which may wait for the tutorial's hints.
  const AppearTweener appear = [](SceneObject& dialog) {
    AudioManager::instance().PlaySound("DailyRewards");
    _DialogAppearTweener(dialog);
  };
  // This record already has an appearTweener, so ShowFrame keeps it. The back key gets no
  // callback, which leaves the NICE button to close the dialog.
  return ShowFrame(
      kGenericFrame, "DailyReward", &CloseDialog, {}, {},
      Parameters{{"appearTweener", appear}} +
          Header(Loader::LoadStoreIcon("generic1"), Translate("DAILY_LOGIN_HEADER"),
                 Translate("DAILY_LOGIN_SUBHEADER")) +
          Buttons(Translate("NICE")) +
          Content("DailyRewards", {{"storeOffersList", storeOffersList}, {"currentRewardStep", currentRewardStep}}));
}

IDialog* DialogsManager::ShowDialogLevelup(DialogAction onCancel, OnAllAssigned onAllAssigned,
                                           const std::shared_ptr<OwnedMonster>& monster, int skillPoints,
                                           const std::string& cancelButtonText, const std::string& actionButtonText) {
  const DialogCell cell;
  // The panel gets the level reached once the points are counted in, one level for each: a monster
  // at level 7 with 2 points is passed as 9. The monster is dereferenced here and must not be
  // null. The points come back through onAllAssigned, not through a button.
  return cell.Hold(
      ShowFrame(kFancyFrame, "Levelup", onCancel, {}, onCancel,
                FancyHeader("DIALOG_LEVELUP_CAPTION", Fancy::TopBoxType::Yellow, Fancy::DecorationType::UpArrow,
                            Fancy::WingsType::Arrows, kNoRays) +
                    Buttons(cancelButtonText, actionButtonText) +
                    PointsContent(cell, onAllAssigned, monster, monster->level() + skillPoints, skillPoints)));
}

IDialog* DialogsManager::ShowDialogSkillPoints(DialogAction onCancel, OnAllAssigned onAllAssigned,
                                               const std::shared_ptr<OwnedMonster>& monster, int skillPoints,
                                               const std::string& cancelButtonText,
                                               const std::string& actionButtonText) {
  const DialogCell cell;
  // Unlike ShowDialogLevelup, this passes the monster's level as it stands, because spending
  // points left over does not raise it. The monster must not be null here either.
  return cell.Hold(
      ShowFrame(kGenericFrame, "SkillPoints", onCancel, {}, onCancel,
                Header(Loader::LoadMonsterIcon(monster->monsterId(), true), Translate("DIALOG_ASSIGN_STATS_CAPTION"),
                       Translate("DIALOG_ASSIGN_STATS_SUBCAPTION", monster->displayName())) +
                    Buttons(cancelButtonText, actionButtonText) +
                    PointsContent(cell, onAllAssigned, monster, monster->level(), skillPoints)));
}

IDialog* DialogsManager::ShowDialogAbilitySwap(DialogAction onCancel, DialogAction onAction,
                                               const std::string& headerText, const std::shared_ptr<Ability>& ability1,
                                               const std::shared_ptr<Ability>& ability2,
                                               const std::string& cancelButtonText,
                                               const std::string& actionButtonText) {
  // Just headerText is set instead of a full Header, so the record carries neither icon nor
  // subtitle.
  return ShowFrame("Dialog_AbilitySwap", "AbilitySwap", onCancel, onAction, onCancel,
                   Parameters{{"headerText", headerText}} + Buttons(cancelButtonText, actionButtonText) +
                       Content("AbilityBox", {{"ability1", ability1}, {"ability2", ability2}}));
}

IDialog* DialogsManager::ShowDialogConversation(DialogAction onEnds, int monsterId, int conversationIndex) {
  // Goes past ShowFrame, so no default appearTweener is added. The end of the conversation takes
  // the second action's place, and the back key has no callback, so it cannot cut the conversation
  // short through onCancel.
  return ShowDialog<DialogConversationActions>("Dialog_Conversation", {}, onEnds, {}, "Conversation",
                                               {{"monsterId", monsterId}, {"conversationIndex", conversationIndex}});
}

IDialog* DialogsManager::ShowCapture(const std::string& headerText, const std::shared_ptr<Texture>& photoTexture,
                                     Vec2 currentWebCamTextureSize, DialogAction onCancel, DialogAction onAction) {
  // The photo and its size are parameters of the frame itself, so the content panel is the "Empty"
  // one. The action button gets a callback but no text.
  return ShowFrame(
      "Dialog_Capture", "Capture", onCancel, onAction, onCancel,
      Parameters{
          {"headerText", headerText}, {"photoTexture", photoTexture}, {"webCamTextureSize", currentWebCamTextureSize}} +
          Buttons(Translate("CANCEL")) + Content("Empty"));
}

}  // namespace fk
