/*
 * Runs the store dialog: it filters the offers into one list for each tab, shows the list of the
 * chosen tab and sends purchases to BackendCalls. SetDialogParams starts it through StoreOnEnter,
 * which subscribes to both currencies; StoreOnExit has to undo that. The shown list and the time
 * of entry live in one record outside the dialog, so each change of tab and each new filtering
 * must update it. While the slot lesson is due, the tutorial points at the mutagens and then at
 * the buy button, and a click there completes a chapter instead of buying.
 */
#include "store/dialog_store_actions.h"

#include <algorithm>

#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "state/all_persistent_info.h"
#include "store/store_offer.h"
#include "store/store_offer_slot_item.h"
#include "tutorial/tutorial_manager.h"
#include "ui/audio_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// The tabs before it are shown even when they are empty.
constexpr int kSpecialOffersTab = 3;
constexpr float kDialogX = -8;

// There is one record for all stores, so it belongs to the store that opened or changed its tab
// last. The time is -1 until a store has been opened.
struct SharedWithRows {
  std::shared_ptr<StoreOffersList> offers;
  float enterTime = -1;
};

// The status comes first, so the lesson is not judged by player data that is out of date.
bool IsTeaching() {
  return AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate &&
         StoreOfferSlotItem::IsSlotTutorialDue();
}

}  // namespace

std::shared_ptr<StoreOffersList>& DialogStoreActions::currentStoreOffers() {
  return Singleton<SharedWithRows>().offers;
}

float DialogStoreActions::screenEnterTime() { return Singleton<SharedWithRows>().enterTime; }

void DialogStoreActions::SetDialogParams(const Parameters& dialogParameters) {
  using qrvPlugin::Helpers::GetParameter;
  SetLocalPosition({kDialogX, 0, localPosition().z});
  cancelButton->Get<TouchableSceneObject>()->onClick = {this, &DialogStoreActions::OnCancelClick};
  isImportant = GetParameter<bool>(dialogParameters, "isImportant");
  StoreOnEnter(GetParameter<StoreOffersListType>(dialogParameters, "selectedTab"));
}

void DialogStoreActions::StoreOnEnter(StoreOffersListType selectedTab) {
  Singleton<SharedWithRows>().enterTime = Time::unscaled();
  // The slot of a store that this one replaces lives until the end of the frame.
  StoreOfferSlotItem::tutorialInstance() = nullptr;
  wallet_ = AllPersistentInfo::instance();
  wallet_->currency1.AddTextChanged({this, &DialogStoreActions::Currency1Changed});
  wallet_->currency2.AddTextChanged({this, &DialogStoreActions::Currency2Changed});
  // Must run before the loop below, which reads the lists and the active tabs that it sets up.
  FilterStoreItemsAndEnableNeededTabs(false);

  if (IsTeaching()) selectedTab = StoreOffersListType::MonsterSlots;
  // The first tab is opened when the wanted one is hidden or does not exist.
  int tabToSelect = 0;
  for (int i = 0; i < std::ssize(tabManager->tabs); ++i) {
    auto& tab = dynamic_cast<GUIButton2D_TextShift&>(*tabManager->tabs[i]);
    // This also guards the index below, as the filter switches off each tab that has no list.
    if (!tab.object().activeSelf()) continue;
    const StoreOffersList& list = *allStoreOffers_list_filtered[i];
    tab.topTextLayer->SetText(TranslationManager::instance().Adjusted(list.caption()));
    if (list.offersListType == selectedTab) tabToSelect = i;
  }
  tabManager->ActivateTab(tabToSelect);
  // The instance was cleared above, so one that is set by now belongs to this store and not to the
  // one before it.
  if (IsTeaching() && StoreOfferSlotItem::tutorialInstance()) StartRoutine(WaitUntilActive());
}

void DialogStoreActions::StoreOnExit() {
  AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  const int tab = tabManager->currentTabId();
  if (store && tab >= 0 && tab < std::ssize(store->allStoreOffers_list)) {
    // Remembered by its type, not its position. The index fits the unfiltered lists because
    // filtering keeps every list, even an empty one.
    store->previousStoreTab = static_cast<int>(store->allStoreOffers_list[tab]->offersListType);
  }
  allStoreOffers_list_filtered.clear();
  // Another store may have opened over this one.
  if (currentStoreOffers() == shownOffers_) currentStoreOffers() = nullptr;
  tabManager->DeactivateTabs();
  if (wallet_) wallet_->currency1.RemoveTextChanged({this, &DialogStoreActions::Currency1Changed});
  if (wallet_) wallet_->currency2.RemoveTextChanged({this, &DialogStoreActions::Currency2Changed});
}

void DialogStoreActions::OnCancelClick() {
  if (onCancel()) DialogsManager::instance().HideDialog(this);
}

void DialogStoreActions::OnTabChange(int newTab) {
  const bool exists = newTab < std::ssize(allStoreOffers_list_filtered);
  // Both are set together, because StoreOnExit compares them to tell whether the shared list is
  // still its own. It must happen before the list is built, as the counting function is not given
  // the dialog.
  currentStoreOffers() = shownOffers_ = exists ? allStoreOffers_list_filtered[newTab] : nullptr;
  offersList->InitializeList(&StoreListItemInfo::GetStoreOffersCount,
                             {this, &DialogStoreActions::OnListItemButtonClick}, nullptr, 0);
  ShowNoActiveOffersIfNeeded();
}

void DialogStoreActions::FilterStoreItemsAndEnableNeededTabs(bool showSpecialOffersTabEvenIfEmpty) {
  RecordList<StoreOffersList>& lists = allStoreOffers_list_filtered;
  lists.clear();
  // The lists are copied, so removing offers from them leaves the player's data whole.
  for (const auto& whole : AllPersistentInfo::instance().allStoreOffers_list) {
    std::erase_if(lists.emplace_back(std::make_shared<StoreOffersList>(*whole))->items, [](const auto& offer) {
      return !offer->getStoreGoods || !offer->forStoreGoods || !offer->IsAvailable();
    });
  }
  const int selected = tabManager->currentTabId();
  // The list on display was just replaced by a new copy. Without this the rows would go on showing
  // the old one, with its used-up offers.
  if (selected >= 0 && selected < std::ssize(lists)) currentStoreOffers() = shownOffers_ = lists[selected];

  const auto& tabs = tabManager->tabs;
  for (int i = 0; i < std::ssize(tabs); ++i) {
    // Tabs 0 to 2 stay whenever they have a list, tab 3 also stays empty after a purchase, and
    // later tabs need at least one offer.
    const bool evenIfEmpty = i < kSpecialOffersTab || (i == kSpecialOffersTab && showSpecialOffersTabEvenIfEmpty);
    tabs[i]->object().SetActive(i < std::ssize(lists) && (evenIfEmpty || !lists[i]->items.empty()));
  }
  // If tab 3 is hidden while it or a later tab is selected, the store falls back to tab 2, the
  // last one that may be empty.
  if (selected >= kSpecialOffersTab && !tabs[kSpecialOffersTab]->object().activeSelf())
    tabManager->ActivateTab(kSpecialOffersTab - 1);
}

void DialogStoreActions::ShowNoActiveOffersIfNeeded() {
  constexpr float kEmptyListHeight = 1.5f;
  const bool empty = StoreListItemInfo::GetStoreOffersCount() == 0;
  // With no rows to fill it, the background gets a fixed height between its two borders.
  if (empty && offersList->listBackground) {
    offersList->listBackground->Get<SpriteSliced>()->SetHeight(offersList->topBorderHeight + kEmptyListHeight +
                                                               offersList->botBorderHeight);
  }
  if (!infoTextWhenEmpty) return;
  if (empty) infoTextWhenEmpty->SetText(Translate("NO_ACTIVE_OFFERS"));
  // Also hides the text again, as this runs after each change of the list.
  infoTextWhenEmpty->object().SetActive(empty);
}

void DialogStoreActions::OnListItemButtonClick(ITouchable* sender, TouchAndMouse) {
  auto* touched = dynamic_cast<TouchableSceneObject*>(sender);
  if (!touched) return LogError("OnListItemButtonClick(): tgo == null");
  auto* slot = touched->object().GetInParents<StoreOfferSlotItem>();
  // Other parts of a row may be touched too, but only its own buy button buys.
  if (!slot || slot->buyButton != touched) return;
  slot->IsTutorialOffer() ? GrantTutorialSlot() : Buy(*slot);
}

void DialogStoreActions::Buy(StoreOfferSlotItem& slot) {
  const Ref<BoxCollider> collider = slot.buyButton->collider();
  // Keeps a second tap from starting another purchase while this one runs.
  collider->SetEnabled(false);
  const auto refresh = [this, slot = Ref(slot), limited = slot.storeOffer()->maxPurchases >= 0] {
    // The answer may come after the store was closed.
    if (object().isDestroyed()) return;
    // An offer without a limit is not used up by buying, so its row stays and the list need not be
    // filtered again.
    if (!limited) return slot->UpdateItemEnabledState();
    // What is used up disappears, but its tab stays.
    FilterStoreItemsAndEnableNeededTabs(true);
    offersList->UpdateList();
    ShowNoActiveOffersIfNeeded();
  };
  // The refresh needs a result word, but the button is switched on at any end, even when the
  // player broke off the payment. The null says that nothing has been paid yet.
  BackendCalls::instance().BuyStoreOffer(std::shared_ptr(slot.storeOffer()), {this, refresh}, nullptr,
                                         {collider, [collider] { collider->SetEnabled(true); }});
}

// No price is taken and BuyStoreOffer is not called, though the player sees the same dialog as
// after a real purchase.
void DialogStoreActions::GrantTutorialSlot() {
  TutorialManager::instance().CompleteChapter(TutorialStates::BuySlot);
  ActionSteps::UpdateMonsterCarousel(-1);
  BackendCalls::ShowPurchaseSuccessDialog();
  AudioManager::instance().PlaySound("MutagensSpend");
}

Routine DialogStoreActions::WaitUntilActive() {
  co_await NextFrame();
  // Read after the wait, since another store that opened during that frame has reset it.
  const StoreOfferSlotItem* slot = StoreOfferSlotItem::tutorialInstance();
  if (!slot) co_return;
  // On the label, which keeps to the right edge of a wide screen and goes when the store does. The arrow points from
  // the left, in the room left between the two counters: under the label the tabs begin at once.
  constexpr Vec3 kMutagensArea{1.7f, 1.1f, 1};
  // The arrow sits just outside the area: 1.7 / 2 + 0.05 = 0.9 from its middle.
  constexpr float kArrowGap = 0.05f;
  TutorialManager::instance().ShowTutorialForArea(
      &currency2Text->object(), {-0.67f, 0, 0}, kMutagensArea,
      {.pointerAxis = PointerAxis::Left,
       .pointerOffset = kMutagensArea.x / 2 + kArrowGap,
       .infoText = Translate("TUTORIAL_BUYSLOT_GETMUTAGENS", slot->storeOffer()->forStoreGoods->amount()),
       .textOffset = 4.3f,
       .textAxis = PointerAxis::Down,
       .callbackAfterClick = {this, &DialogStoreActions::PointAtBuyButton},
       .waitForNoDialogs = true,
       .popupAppearDelay = 1});
}

// The gift is only for show: the label alone changes.
void DialogStoreActions::PointAtBuyButton() {
  const StoreOfferSlotItem* slot = StoreOfferSlotItem::tutorialInstance();
  // The row or the player's data may be gone by the time the player clicks.
  if (!slot || !wallet_) return;
  // With 5 mutagens and a slot for 20 the label shows 25 while the wallet still holds 5. The
  // callback below puts the real amount back.
  Currency2Changed(std::to_string(wallet_->currency2.intValue() + slot->storeOffer()->forStoreGoods->amount()));
  // The hand comes from the left, over the empty middle of the offer: below the button the next offer's name begins.
  constexpr float kHandOffset = 1.5f;
  TutorialManager::instance().ShowTutorialForButtons(
      {slot->buyButton}, {.windowBoundScale = Vec3(1.2f),
                          .pointerAxis = PointerAxis::Left,
                          .pointerOffset = kHandOffset,
                          .infoText = Translate("TUTORIAL_BUYSLOT_BUYSLOT"),
                          .textOffset = 3.15f,
                          .textAxis = PointerAxis::Down,
                          .callbackAfterClick = {this, [this] { Currency2Changed(wallet_->currency2.text()); }},
                          .waitForNoDialogs = true});
}

void DialogStoreActions::Currency1Changed(const std::string& newValue) {
  currency1Text->SetText(newValue);
  // A longer mutagens text pushes the coins to the left, and a longer coins text pushes its icon,
  // so a change of either places them all anew.
  UpdateCurrencyPositions();
}

void DialogStoreActions::Currency2Changed(const std::string& newValue) {
  currency2Text->SetText(newValue);
  UpdateCurrencyPositions();
}

// From the right: the mutagens end at 0, and the coins' label is right-aligned in a frame that starts at its origin.
void DialogStoreActions::UpdateCurrencyPositions() {
  // The gap between the counters leaves room for the tutorial's arrow at the mutagens.
  constexpr float kIconGap = 0.35f, kCounterGap = 2.1f, kCoinFrameWidth = 2;
  // With a mutagens text 0.5 wide and a coins text 0.8 wide, the mutagens icon is at -0.85. The
  // coins' frame starts at -4.95 and so ends at -2.95, and the coins icon is at -4.1, a gap of
  // 0.35 left of its text.
  const float mutagenIconX = -kIconGap - currency2Text->MeasureStringWidth();
  currency2Icon->SetLocalX(mutagenIconX);
  currency1Text->object().SetLocalX(mutagenIconX - kCounterGap - kCoinFrameWidth);
  currency1Icon->SetLocalX(mutagenIconX - kCounterGap - currency1Text->MeasureStringWidth() - kIconGap);
}

}  // namespace fk
