#include "core/top_currency_actions.h"

#include "core/global_game_state_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/sprite_renderer.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "store/store_offers_list_type.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// From the start of a number to the middle of its icon.
constexpr float kIconDistance = 0.35f;

void ShowAmount(Text2D* label, SceneObject& icon, const std::string& amount) {
  if (!label) return;
  label->SetText(amount);
  icon.SetLocalX(-kIconDistance - label->MeasureStringWidth());
}

}  // namespace

void TopCurrencyActions::CurrencyAddClick() {
  const int tab = AllPersistentInfo::instance().previousStoreTab;
  DialogsManager::instance().ShowDialogStore(static_cast<StoreOffersListType>(tab));
}

void TopCurrencyActions::Currency1AddClick() {
  DialogsManager::instance().ShowDialogStore(StoreOffersListType::SoftCurency);
}

void TopCurrencyActions::Currency2AddClick() {
  DialogsManager::instance().ShowDialogStore(StoreOffersListType::HardCurrency);
}

void TopCurrencyActions::PortraitClick() {
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowAccountInfoScreen;
}

void TopCurrencyActions::Currency1Changed(const std::string& newValue) {
  ShowAmount(currency1Text, *currency1Icon, newValue);
}

void TopCurrencyActions::Currency2Changed(const std::string& newValue) {
  ShowAmount(currency2Text, *currency2Icon, newValue);
}

// The width is taken in the renderer's own space, so that it also holds while an entrance scales the bar.
void TopCurrencyActions::UpdateProfilePicture(const std::shared_ptr<Texture>& userPortraitTex) {
  const float pixelsPerUnit =
      static_cast<float>(userPortraitTex->width()) / portraitSpriteRenderer->localBounds().size.x;
  portraitSpriteRenderer->sprite = std::make_shared<Sprite>(userPortraitTex, Vec2(0.5f), pixelsPerUnit);
  // Drawn at its own size, not at the one the first picture was given, so that it keeps its shape.
  portraitSpriteRenderer->size = portraitSpriteRenderer->sprite->size();
}

void TopCurrencyActions::OnShow() {
  if (std::exchange(firstTimeProfilePictureLoad_, true)) return;
  UpdateProfilePicture(ManageAccountInfoScreenActions::userPortraitTex());
}

void TopCurrencyActions::OnFrame() {
  if (!followed_) FollowCurrentStore();
  iconBoost->SetActive(followed_->userInfo->activeDrinkTimestamp > TimeDelta::ServerNow());
}

void TopCurrencyActions::FollowCurrentStore() {
  StopFollowing();
  followed_ = AllPersistentInfo::instance();
  followed_->currency1.AddTextChanged({this, &TopCurrencyActions::Currency1Changed});
  followed_->currency2.AddTextChanged({this, &TopCurrencyActions::Currency2Changed});
}

void TopCurrencyActions::StopFollowing() {
  if (!followed_) return;
  followed_->currency1.RemoveTextChanged({this, &TopCurrencyActions::Currency1Changed});
  followed_->currency2.RemoveTextChanged({this, &TopCurrencyActions::Currency2Changed});
}

}  // namespace fk
