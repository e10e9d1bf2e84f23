/*
 * Lays out a row of sign-in tiles and passes taps on to whoever opened the dialog. The panel hands
 * the same callback to each tile; a tile calls it with its service and a way to report back, and
 * the result swaps the button for the signed-in note or the other way round. The width is summed
 * up while the tiles are made, so it is known only after SetContentParams.
 */
#include "dialogs/dialog_content_sign_in.h"

#include <algorithm>
#include <set>

#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

struct Service {
  SignInOptions option;
  const char* name;
};

constexpr Service kServices[] = {
    {SignInOptions::Facebook, "Facebook"},
    {SignInOptions::GooglePlay, "GooglePlay"},
    {SignInOptions::GameCenter, "GameCenter"},
};

}  // namespace

void SignInOptionController::SetSignInOption(SignInOptions signInOption, OnSignIn onSignIn,
                                             std::string_view sortingLayerName) {
  signInOption_ = signInOption;
  onSignIn_ = std::move(onSignIn);
  const Service* const service = std::ranges::find(kServices, signInOption, &Service::option);
  // An option without an entry in the table leaves the tile's looks as the template has them.
  if (service == std::end(kServices)) return;

  if (!sortingLayerName.empty()) {
    for (Renderer* renderer : object().GetAllInChildren<Renderer>()) renderer->SetSortingLayerName(sortingLayerName);
    for (Text2D* label : object().GetAllInChildren<Text2D>()) label->SetSortingLayerName(std::string(sortingLayerName));
  }
  // The table's name is part of the resource path: GameCenter gives SignIn/SignInIconGameCenter,
  // and the same with _down for the pressed state.
  const std::string icon = std::string("SignIn/SignInIcon") + service->name;
  signInButton->object().name = std::string("SignIn") + service->name;
  signInOptionIcon->sprite = signInButton->secondLayerUpSprite = VisualItemsLoader::LoadIcon(icon);
  signInButton->secondLayerDownSprite = VisualItemsLoader::LoadIcon(icon + "_down");
  signInOptionText->SetText(ManageAccountInfoScreenActions::SignInOptionName(signInOption));
  UpdateSignInStatus(ManageAccountInfoScreenActions::IsSignedInWith(signInOption));
}

void SignInOptionController::UpdateSignInStatus(bool signInResult) {
  alreadySignedInText->object().SetActive(signInResult);
  signInButton->object().SetActive(!signInResult);
}

void SignInOptionController::SignInClick() {
  // The answer may come later; it goes to UpdateSignInStatus of this very tile.
  onSignIn_(signInOption_, {this, &SignInOptionController::UpdateSignInStatus});
}

void DialogContentSignIn::SetContentParams(const Parameters& contentParameters) {
  const auto onSignIn = GetParameter<SignInOptionController::OnSignIn>(contentParameters, "onSignIn");
  contentWidth_ = signInOptionOuterSideMargin;
  // The set has no duplicates and gives the tiles in the order of the enum's values.
  for (const SignInOptions option :
       GetParameter<std::set<SignInOptions>>(contentParameters, "availableSignInOptions")) {
    SceneObject& tile = Instantiate(signInOptionTemplate, &object());
    tile.SetLocalX(tile.localPosition().x + contentWidth_);
    tile.Get<SignInOptionController>()->SetSignInOption(option, onSignIn, "Dialogs");
    contentWidth_ += signInOptionSpaceInBetween + SignInOptionController::width;
  }
  // The last tile needs no gap after it, so that is exchanged for the margin. Two tiles: 0.4 + 2 *
  // 4.3 = 9.0, then 0.4 - 0.9 gives 8.5.
  contentWidth_ += signInOptionOuterSideMargin - signInOptionSpaceInBetween;
}

float DialogContentSignIn::GetContentHeight(float maxContentWidth) {
  CenterIn(maxContentWidth);
  return SignInOptionController::height;
}

}  // namespace fk
