#pragma once

#include <string>

#include "engine/component.h"
#include "engine/delegate.h"

namespace fk {

class Text2D;

// On the root of the overlay's template.
class LoadingScreenActions : public Component {
 public:
  Ref<Text2D> infoText2D;
};

// Covers the screen with a line of text while the game waits for something long, also across scene loads. The overlay
// gives way to important dialogs, and comes back when they close.
class LoadingScreenManager : public Object {
 public:
  static constexpr char kTemplatePath[] = "Screen_DataLoading";

  static LoadingScreenManager& instance();
  LoadingScreenManager();

  // Until this has run nothing is shown, though the on-hide action is kept and run all the same.
  void InitLoadingScreen();

  // `infoText` is translated already. The action replaces any that was left before.
  void ShowLoadingScreen(const std::string& infoText, Action executeOnHide = nullptr);
  // An action that the running on-hide action leaves is dropped.
  void HideLoadingScreen(bool cancelExecuteOnHide);
  // Also while an important dialog has taken the overlay's place.
  bool visible() const { return visible_; }

 private:
  void OnFrame();

  Ref<SceneObject> loadingScreen_;
  Ref<Text2D> infoText2D_;
  bool visible_ = false;
  Action executeOnHide_;
};

}  // namespace fk
