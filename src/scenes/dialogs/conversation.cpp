/*
 * Builds the template of the conversation dialog: a stage with a figure, a speech bubble and a
 * button for the next line, all put into the fields of DialogConversationActions. The lines are
 * translated while the dialog is built, so the component gets finished strings. A small component
 * on the figure's group squeezes its depth while another dialog is on top.
 */
#include <fmt/format.h>

#include "dialogs/dialog_conversation_actions.h"
#include "dialogs/dialogs_manager.h"
#include "dialogs/speech_bubble.h"
#include "engine/resources.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/figure.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// By conversation index: a stranger's challenge, a guard's warning, a friendly tip and a thank-you.
constexpr int kLineCounts[] = {3, 3, 3, 1};

constexpr float kFigureDepth = 12;

// A figure needs its depth for its shading, but must fit into its dialog's one unit when another lies on top.
class FlattenWhenCovered : public Component {
 public:
  // The check runs anew each frame, so the depth comes back once the covering dialog has left the
  // stack. An empty stack counts as not covered, which also keeps back() from being called on it.
  void OnLateFrame() override {
    const auto& stack = DialogsManager::instance().activeDialogs();
    const bool isCovered = !stack.empty() && !object().IsUnder(stack.back()->dialogObject());
    object().SetLocalScale({1, 1, isCovered ? 0.8f / kFigureDepth : 1});
  }
};

void BuildConversation(SceneObject& root) {
  constexpr Vec2 kFeet{-4, -2.7f};
  constexpr float kScale = 1.8f;
  auto& dialog = DialogRoot<DialogConversationActions>(root);
  for (size_t index = 0; index < std::size(kLineCounts); ++index) {
    auto& lines = dialog.conversations.emplace_back().conversationLines;
    // Conversations count from 0 but lines from 1, so the keys run from CONVERSATION_0_1 to
    // CONVERSATION_3_1. A longer conversation needs both a new translation and a higher count in
    // kLineCounts.
    for (int line = 1; line <= kLineCounts[index]; ++line)
      lines.push_back(Translate(fmt::format("CONVERSATION_{}_{}", index, line)));
  }

  const Widget stage = Group(root, "Stage").At(8, -4.5f);
  Picture(stage, "Glow", theme::kGlow, 10).At(kFeet + Vec2(0, 2.1f)).Tint(theme::kLilac.WithAlpha(0.55f));
  Picture(stage, "Shadow", "UI/Dialogs/shadow", 4.6f).At(kFeet);

  dialog.speechBubble = Bubble(stage, "Speech", {8, 2.8f}, 3.2f, theme::kBody.Sized(0.5f)).At(-0.6f, 0.3f);
  dialog.actionButton =
      Button(stage, "NextLine", theme::kMainAction).At(4.8f, -2.8f).Caption("CONVERSATION_NEXT").OneLine();

  const Widget relief = Group(stage, "Relief");
  relief->Add<FlattenWhenCovered>();
  dialog.monsterHolder = FigureHolder(relief, "Monster", kFeet, kScale, -22);
  // Half the depth is 6, so the figure is centred 6 units forward. The group above scales this
  // too: when covered, 6 * 0.8 / 12 leaves 0.4.
  dialog.monsterHolder->parent()->SetLocalZ(-kFigureDepth / 2);
  dialog.monsterHolder->parent()->SetLocalScale(kScale);
}

}  // namespace

void RegisterConversation() { Resources::RegisterTemplate("Dialog_Conversation", BuildConversation); }

}  // namespace fk
