#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/screen_actions_base.h"
#include "engine/delegate.h"
#include "ui/fwd.h"

namespace fk {

class Camera;
class IDialog;
class Material;
class SceneObject;
struct SimpleResponse;
struct UserDataChange;
struct UserDataResponse;
enum class SignInOptions;

// Where a new player chooses and names a first monster, which makes the account and starts the first fight; or signs in
// to an account that exists.
class TutorialSelectMonsterScreenActions : public ScreenActionsBase {
 public:
  struct Starter {
    Ref<SceneObject> holder;
    Ref<Text2D> name, attack, defence, luck, health;
    Ref<SceneObject> visual;
  };

  std::array<Starter, 3> starters;
  // Draws the three monsters into the material's texture.
  Ref<Camera> main3DCamera;
  std::shared_ptr<Material> monster3DForTutorial;
  Ref<SceneObject> hideWhenSignedIn;

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  void Select1Click() { Select(0); }
  void Select2Click() { Select(1); }
  void Select3Click() { Select(2); }
  void SignInClick();

  void SelectMonster(int monsterId);
  // No text means that the player cancelled.
  void MonsterNameInputCallback(const std::optional<std::string>& returnedString);
  void Callback_AddFirstUserOwnedMonster(const std::shared_ptr<SimpleResponse>& response);

 private:
  static constexpr int kNoMonster = -1;

  void Select(int starter);
  void CreateMonster();
  // False when the answer is unusable, in which case the game is already ending.
  static bool AdoptAccount(const UserDataResponse& account);
  void OnSignIn(SignInOptions whereToSignIn, Delegate<void(bool)> onSignInCallback);
  void OnSignedIn(SignInOptions where);

  int selectedMonsterId_ = kNoMonster;
  std::string selectedMonsterDisplayName_;
  Ref<IDialog> signInDialog_;
};

}  // namespace fk
