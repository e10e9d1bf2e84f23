// The choice and its controls. The bar's dialogs and hints are in user_action_select_help.cpp.
#include "fight/presentation/user_action_select_actions.h"

#include "backend/backend_calls.h"
#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "fight/player.h"
#include "fight/presentation/cookie_box_controller.h"
#include "fight/presentation/cooldown_visual_effects.h"
#include "fight/presentation/power_bar_controller.h"
#include "records/ability.h"
#include "records/item_types.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kDimmedButtonAlpha = 0.5f;
constexpr float kDimmedIconAlpha = 0.25f;
// Up to this spread the power makes no difference, and the bar is skipped.
constexpr float kNegligibleRange = 0.001f;
constexpr float kPowerBarLingerSeconds = 0.5f;
constexpr int kCoinsCurrency = 1;

bool NeedsPowerBar(const Ability& ability) {
  return std::ranges::any_of(ability.actions(),
                             [](const FightAction* action) { return action->magnitudeRange > kNegligibleRange; });
}

}  // namespace

GUIButton2D_SecondLayer& UserActionSelectActions::ButtonOf(int slot) const {
  return *std::array{ability1Button, ability2Button, ability3Button}[slot];
}

// Reads the player afresh, so the result is the cooldown of this moment. Needs InitializeScreen
// first, and a slot from 0 to 2.
int UserActionSelectActions::CooldownOf(int slot) const {
  return std::array{player_->ability1_cd, player_->ability2_cd, player_->ability3_cd}[slot];
}

// Keeps a bare pointer to the user, who must outlive its use here. An id that is not found leaves
// its slot null, which the other methods treat as an empty slot. The controls stay closed until
// StartUserActionSelect.
void UserActionSelectActions::InitializeScreen(IPlayer& user) {
  player_ = &user;
  const std::array ids{user.ability1_id, user.ability2_id, user.ability3_id};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto& ability = abilities_[slot] = AllPersistentInfo::instance().allAbilities.Find(ids[slot]);
    GUIButton2D_SecondLayer& button = ButtonOf(slot);
    button.secondLayer->sprite = button.secondLayerUpSprite = button.secondLayerDownSprite =
        VisualItemsLoader::LoadAbilityIcon(ability ? ability->icon : "none");
  }
  UpdateCooldownMarkers();
  cookieBox->InitializeCookies({this, &UserActionSelectActions::CookieUsageHandler});
  CloseControls();
  powerBar->object().SetActive(false);
}

// Clears the last choice before any button opens, so that an old one is not taken for this turn's.
// Resetting powerBarActive lets the power bar be used again.
void UserActionSelectActions::StartUserActionSelect() {
  userActionType = TurnAction::None;
  userAction = 0;
  userPower = 0;
  powerBarActive = false;

  std::vector<Ref<TouchableSceneObject>> readyButtons;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const bool isReady = abilities_[slot] && CooldownOf(slot) == 0;
    // A slot that is empty or cooling down stays touchable, because a tap on it opens a dialog
    // that explains.
    EnableAbilityButton(ButtonOf(slot), isReady ? EnableType::Enabled : EnableType::DisabledClickable);
    if (isReady) readyButtons.emplace_back(ButtonOf(slot));
  }
  EnableAbilityButton(*cookieBoxButton, EnableType::Enabled);
  skipTurnButton->object().SetActive(true);
  secondClickCatcher->object().SetActive(false);

  // A hint of the last choice that was never tapped leaves them hidden.
  ShowInfoButtons(true);
  if (!readyButtons.empty()) ShowAbilityTutorial(readyButtons);
  ShowCookieTutorials();
}

void UserActionSelectActions::EndUserActionSelect() { CloseControls(); }

// The cookie box closes too: a cookie tapped now would be eaten without counting as the turn's choice.
void UserActionSelectActions::CloseControls() {
  for (int slot = 0; slot < kSlotCount; ++slot) EnableAbilityButton(ButtonOf(slot), EnableType::Disabled);
  EnableAbilityButton(*cookieBoxButton, EnableType::Disabled);
  skipTurnButton->object().SetActive(false);
  secondClickCatcher->object().SetActive(false);
  cookieBox->object().SetActive(false);
}

// Looks and touch are set apart: Enabled is lit and touchable, DisabledClickable dim but
// touchable, Disabled dim and dead to touch.
void UserActionSelectActions::EnableAbilityButton(GUIButton2D_SecondLayer& button, EnableType enable) {
  const bool isLit = enable == EnableType::Enabled;
  button.collider()->SetEnabled(enable != EnableType::Disabled);
  Ref(button.object().Get<SpriteRenderer>())->color = kWhite.WithAlpha(isLit ? 1 : kDimmedButtonAlpha);
  button.secondLayer->color = kWhite.WithAlpha(isLit ? 1 : kDimmedIconAlpha);
}

void UserActionSelectActions::UpdateCooldownMarkers() {
  for (int slot = 0; slot < kSlotCount; ++slot) UpdateCooldownMarker(slot);
}

void UserActionSelectActions::UpdateCooldownMarker(int slot) {
  auto& marker = *std::array{ability1CooldownMarker, ability2CooldownMarker, ability3CooldownMarker}[slot];
  // The endless cooldown of an empty slot is no number to show.
  const int cooldown = abilities_[slot] ? CooldownOf(slot) : 0;
  marker.cooldownText->SetText(std::to_string(cooldown));
  if (cooldown != 0) {
    marker.Show();
  } else {
    marker.PlayPopOut();
  }
}

void UserActionSelectActions::AbilityButtonClick(int slot) {
  if (!player_) return;
  // The empty slot is tested first, since the later branches read the ability's id.
  if (!abilities_[slot]) {
    ShowEmptyAbilityInfoDialog();
  } else if (CooldownOf(slot) >= 1) {
    ShowCooldownInfoDialog(abilities_[slot]->id, CooldownOf(slot));
  } else {
    GenericAbilityClickHandler(abilities_[slot]->id, ButtonOf(slot));
  }
}

// Chooses in one step or two. Without a spread the ability is the turn's choice at once, and
// userPower keeps the 0 from the start of the turn. Otherwise the choice waits until a tap on the
// catcher or the bar's own timeout brings a power.
void UserActionSelectActions::GenericAbilityClickHandler(int abilityId, GUIButton2D_SecondLayer& button) {
  if (!NeedsPowerBar(*AllPersistentInfo::instance().allAbilities.at(abilityId))) {
    userActionType = TurnAction::Ability;
    userAction = abilityId;
    return;
  }
  // The chosen ability's button stays lit and touchable while the bar runs, so a second tap on it
  // must not restart the bar.
  if (powerBarActive) return;

  CloseControls();
  EnableAbilityButton(button, EnableType::Enabled);
  secondClickCatcher->object().SetActive(true);
  secondClickCatcher->onTouchDown = {this, [this, abilityId] { AbilityStrengthChosen(abilityId); }};

  powerBar->object().SetActive(true);
  // Show freezes the pointer and StartPointer frees it, so the other order would leave it standing
  // still.
  powerBar->Show();
  powerBar->StartPointer({this, [this](int id, float power) { AbilityStrengthChosen(id, power); }}, abilityId);
  powerBarActive = true;
  ShowPowerBarTutorial();
}

// The way in for a tap: reading the pointer also ends the bar's wait, so its delegate will not
// report a second power.
void UserActionSelectActions::AbilityStrengthChosen(int abilityId) {
  if (!powerBarActive) return;
  const float power = powerBar->StopPointer(PowerBarController::kReadPointer);
  powerBar->Hide(kPowerBarLingerSeconds);
  AbilityStrengthChosen(abilityId, power);
}

void UserActionSelectActions::AbilityStrengthChosen(int abilityId, float power) {
  if (!powerBarActive) return;
  userPower = power;
  userActionType = TurnAction::Ability;
  userAction = abilityId;
  // powerBarActive stays true until the next StartUserActionSelect, so the guard above would let
  // another tap through; removing the handler is what stops it.
  secondClickCatcher->onTouchDown = nullptr;
}

void UserActionSelectActions::CookieBoxClick() { cookieBox->object().SetActive(!cookieBox->object().activeSelf()); }

void UserActionSelectActions::CookieUsageHandler(int id) {
  BackendCalls::instance().UseConsumableItem(id, ItemType::Cookie, kCoinsCurrency);
  userActionType = TurnAction::Cookie;
  userAction = id;
}

void UserActionSelectActions::SkipTurnClick() {
  userActionType = TurnAction::Skip;
  // Not 0, which is the value while nothing is chosen.
  userAction = -1;
}

}  // namespace fk
