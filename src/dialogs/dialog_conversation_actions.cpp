/*
 * Puts an animated monster on the stage and steps through its lines as the player taps. A tap
 * reaches NextConversationLine through onAction1, and the line index decides between another line
 * and the end.
 */
#include "dialogs/dialog_conversation_actions.h"

#include "dialogs/dialogs_manager.h"
#include "dialogs/speech_bubble.h"
#include "engine/animation/animator.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "ui/camera_2d_positioner.h"
#include "ui/touchable_scene_object.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

// The share of lines that come without a gesture.
constexpr float kCalmShare = 0.66f;
constexpr float kGestureFadeSeconds = 0.1f;

}  // namespace

void DialogConversationActions::SetDialogParams(const Parameters& dialogParameters) {
  isImportant = GetParameter<bool>(dialogParameters, "isImportant");

  SceneObject& monster =
      VisualItemsLoader::LoadMonster3DVisual(GetParameter<int>(dialogParameters, "monsterId"), monsterAnimator_);
  monsterAnimator_->Play("idle");
  monster.SetParent(monsterHolder, Keep::LocalPose);
  monster.SetLocalPosition({0, 0, 0});
  monster.SetLocalRotation({});
  monster.SetLocalScale(1);
  monster.SetLayerRecursively(monsterHolder->layer);

  const int index = GetParameter<int>(dialogParameters, "conversationIndex");
  // An index out of range leaves lines_ empty: nothing is said, and the first tap ends the dialog.
  if (index >= 0 && index < std::ssize(conversations)) lines_ = conversations[index].conversationLines;
  if (!lines_.empty()) speechBubble->ShowSpeech(lines_.front());

  // Returns false because NextConversationLine hides the dialog itself after the last line.
  onAction1 = {this, [this] {
                 NextConversationLine();
                 return false;
               }};
  actionButton->Get<TouchableSceneObject>()->onClick = {this, &DialogConversationActions::OnCancelClick};

  object().SetLocalX(-Camera2DPositioner::kDesignWidth / 2);
  // Has to be set before OnReposition, which places the dialog.
  defaultPosY = Camera2DPositioner::kDesignHeight / 2;
  OnReposition();
}

void DialogConversationActions::NextConversationLine() {
  if (++conversationLineIndex_ >= lines_.size()) {
    onAction2();
    return DialogsManager::instance().HideDialog(this);
  }
  if (Random::Range(0, 1) > kCalmShare) monsterAnimator_->CrossFadeInFixedTime("self", kGestureFadeSeconds);
  speechBubble->ShowSpeech(lines_[conversationLineIndex_]);
}

}  // namespace fk
