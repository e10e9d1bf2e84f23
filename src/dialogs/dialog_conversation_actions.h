#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog.h"

namespace fk {

class Animator;
class SpeechBubble;

// A monster says the lines of a conversation, one for each tap. After the last, `onAction2` runs and the dialog closes.
// Its origin is the top left corner of a 16:9 screen.
//
// Parameters: "monsterId", "conversationIndex", "isImportant".
class DialogConversationActions : public ModalDialog {
 public:
  struct Conversation {
    // Translated already.
    std::vector<std::string> conversationLines;
  };

  // Has a touchable.
  Ref<SceneObject> actionButton;
  Ref<SceneObject> monsterHolder;
  Ref<SpeechBubble> speechBubble;
  std::vector<Conversation> conversations;

  void SetDialogParams(const Parameters& dialogParameters) override;
  void OnCancelClick() { CloseIf(onAction1); }
  void NextConversationLine();

 private:
  // Empty for a conversation that this version of the game does not have.
  std::vector<std::string> lines_;
  size_t conversationLineIndex_ = 0;
  Ref<Animator> monsterAnimator_;
};

}  // namespace fk
