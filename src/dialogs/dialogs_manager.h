#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dropped_item.h"
#include "dialogs/holiday_type.h"
#include "dialogs/popup_anchor.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "records/record_map.h"

namespace fk {

class Ability;
class DialogActionsBase;
class InventoryPopup;
class ItemCookie;
class ItemDrink;
class OwnedMonster;
class Routine;
class Sprite;
class StoreOffersList;
class Texture;
enum class ItemBoxType;
enum class ItemType;
enum class SignInOptions;
enum class StoreOffersListType;

// The stack of open dialogs, with a show operation for each kind. A new dialog goes on top, one unit nearer, with the
// shared background directly under it. Dialogs survive scene loads.
//
// A tutorial hint blocks every touch outside its window, so a dialog that arrives unasked (not from a touch) while a
// hint is on the stack waits, laid out but hidden and off the stack, until no hint is left there; then the waiting
// dialogs go on top in the order they came. A hint in turn waits while such a dialog, or an important one, is open.
// What the hint's own tap opens goes up at once, over or under later hints as the tutorial has them. In the same way an
// unasked dialog that is not important waits for a new player's terms: while they are open, and while the player's
// data is not loaded yet and no acceptance is known, since the terms may then still come.
//
// Texts are passed translated, and a button without a text is left out. `onCancel` is the cancel button and `onAction`
// the action button; unless said otherwise, the back key and a tap on the background act as the cancel button.
class DialogsManager : public Object {
 public:
  enum class BackButtonAndBackgroundAction { none, onCancel, onAction, closeDialog };

  using OnResult = Delegate<void(const std::string&)>;
  // The points spent on attack, defence and luck.
  using OnAllAssigned = Delegate<void(int, int, int)>;
  using OnLanguageSelect = Delegate<void(const std::string& languageCode)>;
  // Signs in, and tells the second argument whether that worked.
  using OnSignIn = Delegate<void(SignInOptions, Delegate<void(bool)>)>;
  using OnItemUsed = Delegate<void(int itemId, ItemType)>;
  using AppearTweener = Delegate<void(SceneObject&)>;

  struct Message {
    DialogAction onCancel{};
    DialogAction onAction{};
    std::shared_ptr<Sprite> headerIcon{};
    std::string headerText{};
    std::string subheaderText{};
    std::string contentLeftText{};
    std::string contentRightText{};
    std::string cancelButtonText{};
    std::string actionButtonText{};
    float minContentWidth = 7.15f;
    // Absent for the usual click, empty for none.
    std::optional<std::string> actionButtonSound{};
    bool thickHeaderIcon = false;
    float headerIconScale = 1;
    BackButtonAndBackgroundAction backButtonAndBackgroundAction = BackButtonAndBackgroundAction::onCancel;
    bool isImportant = false;
  };

  struct DisappearingMessage {
    DialogAction onCancel{};
    DialogAction onAction{};
    // Asked every frame; true closes the dialog, with a vibration. Leaving the game closes it too.
    Delegate<bool()> autoDisappearCheck{};
    std::shared_ptr<Sprite> headerIcon{};
    std::string headerText{};
    std::string subheaderText{};
    std::shared_ptr<Sprite> contentImage{};
    std::string cancelButtonText{};
    std::string actionButtonText{};
  };

  struct FightResult {
    DialogAction onCancel{};
    DialogAction onAction{};
    bool isVictory = false;
    // Amounts before their boosts.
    int xp = 0;
    float xpBoost = 1;
    int coinsCollected = 0;
    int coinsBonus = 0;
    float coinsBoost = 1;
    DroppedItems droppedItems{};
    std::string cancelButtonText{};
    std::string actionButtonText{};
  };

  static DialogsManager& instance();
  DialogsManager();

  // The stack, bottom first. Dialogs that wait for the tutorial's hints are not on it.
  const std::vector<Ref<IDialog>>& activeDialogs() const;
  bool HasImportantDialogs() const;
  // Waiting ones too, so that a caller that opens a dialog once does not open it twice.
  bool HasActiveDialogWithName(const std::string& dialogName) const;
  // Whether a dialog is open that a tutorial hint must not cover: one that has waited for the hints, or an important
  // one.
  bool HoldsBackTutorialHints() const;
  // The store, or a greeting card in its place.
  bool IsDialogStoreVisible() const { return storeDialog_ != nullptr; }

  // Harmless for null and for a dialog that is closed already. While the stack is empty it does nothing at all.
  void HideDialog(IDialog* dialog);
  void HideAllDialogs();
  void CancelTopMostDialog();
  // Cancels the topmost dialog. False when none is open.
  bool HandleBackAction();

  // Any template whose root is a T. The parameter "appearTweener", an AppearTweener, brings it in.
  template <class T>
  T* ShowDialog(std::string_view dialogTemplateStr, DialogAction onAction1, DialogAction onAction2,
                DialogAction onCancel, std::string dialogName, const Parameters& dialogParameters) {
    return &dynamic_cast<T&>(
        Show(dialogTemplateStr, onAction1, onAction2, onCancel, std::move(dialogName), dialogParameters));
  }
  // Grows a dialog from the centre to its place, in real time.
  static void _DialogAppearTweener(SceneObject& transform);

  // Messages.
  IDialog* ShowDialog(const Message& message);
  // The icon is a monster's portrait, so the sound and the icon's frame and scale are not read. Here closeDialog
  // counts as none.
  DialogActionsBase* ShowDialogMonster(const Message& message);
  IDialog* ShowDisappearingDialog(const DisappearingMessage& message);
  // Without an action, OK simply closes it.
  IDialog* ShowMockLocations(DialogAction onCancel);

  // The game and the account. The terms ignore the back key.
  IDialog* ShowDialogAbout();
  IDialog* ShowDialogSettings();
  // Opened from another dialog, it is made as wide as that one's content, which it then covers whole.
  IDialog* ShowDialogLanguageSelect(OnLanguageSelect onLanguageSelect, float minContentWidth = 0);
  IDialog* ShowDialogTermsAndPrivacy(DialogAction onAccept);
  IDialog* ShowDialogSignIn(DialogAction onCancel, OnSignIn onSignIn);
  IDialog* ShowDialogGreetingCard(HolidayType cardType);

  // Rewards. The daily reward ignores the back key.
  IDialog* ShowDialogFightResult(const FightResult& result);
  IDialog* ShowDialogChestReward(DialogAction onCancel, DialogAction onAction, const DroppedItems& droppedItems,
                                 const std::string& cancelButtonText, const std::string& actionButtonText);
  IDialog* ShowDialogDailyReward(const std::shared_ptr<StoreOffersList>& storeOffersList, int currentRewardStep);

  // Monsters. The first two close when the last point is spent; a level-up shows one level more for each point.
  IDialog* ShowDialogLevelup(DialogAction onCancel, OnAllAssigned onAllAssigned,
                             const std::shared_ptr<OwnedMonster>& monster, int skillPoints,
                             const std::string& cancelButtonText, const std::string& actionButtonText);
  IDialog* ShowDialogSkillPoints(DialogAction onCancel, OnAllAssigned onAllAssigned,
                                 const std::shared_ptr<OwnedMonster>& monster, int skillPoints,
                                 const std::string& cancelButtonText, const std::string& actionButtonText);
  // The second ability may be null.
  IDialog* ShowDialogAbilitySwap(DialogAction onCancel, DialogAction onAction, const std::string& headerText,
                                 const std::shared_ptr<Ability>& ability1, const std::shared_ptr<Ability>& ability2,
                                 const std::string& cancelButtonText, const std::string& actionButtonText);

  // Exploration. Only its last line closes a conversation, whatever `onEnds` answers.
  IDialog* ShowDialogConversation(DialogAction onEnds, int monsterId, int conversationIndex);
  IDialog* ShowCapture(const std::string& headerText, const std::shared_ptr<Texture>& photoTexture,
                       Vec2 currentWebCamTextureSize, DialogAction onCancel, DialogAction onAction);

  // Buying. There is one store at a time.
  IDialog* ShowDialogStore(StoreOffersListType selectedTab);
  IDialog* ShowPurchaseErrorDialog();
  void ShowNotEnoughDialog(StoreOffersListType notEnoughWhat);
  // Reports "not available", "no", or the result of the purchase.
  void ShowDialogOfferBuyBoxSlots(ItemBoxType boxType, OnResult onResult, Action onUpdateVisuals);

  // Inventory popups are built once, hidden, and then shown as often as their owner likes.
  InventoryPopup* BuildInventoryPopup(SceneObject* anchor = nullptr,
                                      HorizontalAnchorPoint horizontalAnchorPoint = HorizontalAnchorPoint::Left,
                                      VerticalAnchorPoint verticalAnchorPoint = VerticalAnchorPoint::Top,
                                      float maxInventoryHeightWithoutScrolling = 5,
                                      SceneObject* pullOutVisualElement = nullptr,
                                      SceneObject* additionalEnabledVisualElement = nullptr);
  void ShowCookiesInventoryPopup(InventoryPopup& inventoryPopup,
                                 Delegate<bool(const ItemCookie&)> cookieVisibilityCheck,
                                 OnItemUsed onSuccessfullAction,
                                 const RecordList<ItemCookie>& defaultPurchasableCookies,
                                 bool useOriginalVisualStructure);
  void ShowDrinksInventoryPopup(InventoryPopup& inventoryPopup, Delegate<bool(const ItemDrink&)> drinkVisibilityCheck,
                                OnItemUsed onSuccessfullAction, const RecordList<ItemDrink>& defaultPurchasableDrinks,
                                bool useOriginalVisualStructure);
  void ShowCompanionsInventoryPopup(InventoryPopup& inventoryPopup);

  // A new "TutorialPopup", which can be cancelled only while the tutorial is not active.
  IDialog* ShowTutorial();

 private:
  IDialog& Show(std::string_view dialogTemplateStr, DialogAction onAction1, DialogAction onAction2,
                DialogAction onCancel, std::string dialogName, const Parameters& dialogParameters);
  // A frame, which grows in. Its cancel button is the first action.
  DialogActionsBase* ShowFrame(std::string_view frame, std::string dialogName, DialogAction onAction1,
                               DialogAction onAction2, DialogAction onCancel, Parameters parameters);
  struct Waiting {
    Ref<IDialog> dialog;
    AppearTweener appear;
  };

  // Puts a dialog that is laid out on top of the stack, with the background under it, and brings it in.
  void Stack(IDialog& dialog, const AppearTweener& appear);
  bool HintHoldsScreen() const;
  bool TermsHoldBack(const IDialog& dialog) const;
  // Whether a dialog that arrives unasked must wait before it goes on the stack.
  bool MustWait(const IDialog& dialog) const;
  Routine StackWaitingDialogsWhenFree();
  void StackAtBottom(IDialog& popup);
  void PlaceBackground();
  float DepthAt(size_t position) const { return initialBackgroundZ_ - static_cast<float>(position); }

  Ref<SceneObject> dialogBackground_;
  float initialBackgroundZ_ = 0;
  // Mutable so that a dialog whose object was destroyed from outside drops out at the next look.
  mutable std::vector<Ref<IDialog>> activeDialogs_;
  // Oldest first.
  std::vector<Waiting> waiting_;
  // Those that have waited and are on the stack now.
  mutable std::vector<Ref<IDialog>> waited_;
  Ref<IDialog> storeDialog_;
};

}  // namespace fk
