#pragma once

#include "engine/component.h"

namespace fk {

// Starts the menu's music, from the AudioPlayer on its own object, and handles the back key for all menu screens.
class GeneralActions : public Component {
 public:
  static constexpr char kMenuMusic[] = "MenuMusic";

  // The key goes to the first that can use it: the loading overlay, the dialogs, the screen.
  static void ManageBackButton();
  // For back buttons on the screen, which go back whatever is open.
  static void BackClick();

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace fk
