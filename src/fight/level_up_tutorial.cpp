#include "fight/level_up_tutorial.h"

#include <fmt/format.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_content_levelup_actions.h"
#include "engine/scene_object.h"
#include "platform/analytics.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr int kLastStep = 5;
constexpr Vec3 kLabelArea{1.5f, 0.975f, 0};

// First the whole panel, then each stat, and last the three buttons together.
void ShowStep(Ref<DialogContentLevelupActions> content, int step) {
  if (!content) return;
  TutorialManager& tutorial = TutorialManager::instance();
  const auto hint = [&](PointerAxis axis, float pointerOffset, float textOffset) {
    return TutorialManager::Hint{
        .pointerAxis = axis,
        .pointerOffset = pointerOffset,
        .infoText = Translate(fmt::format("TUTORIAL_FIGHT1_LEVELUP{}", step)),
        .textOffset = textOffset,
        .callbackAfterClick =
            [content, step](SceneObject* tapped) {
              Analytics::DesignEvent(fmt::format("Tutorial:Fight1:LevelUp{}:{}", step, tapped ? tapped->name : ""));
              if (step < kLastStep) return ShowStep(content, step + 1);
              TutorialManager::instance().MarkStep(TutorialStates_Fight1::LevelUp);
            },
        .popupAppearDelay = step == 1 ? 1.0f : 0.0f,
    };
  };

  SceneObject* const labels[] = {&content->attackText->object(), &content->defenceText->object(),
                                 &content->luckText->object()};
  if (step == 1) {
    tutorial.ShowTutorialForArea(&content->object(), {4.25f, 0.8f, 0}, {9.4f, 3.9f, 0},
                                 hint(PointerAxis::DownLeft, 2.4f, 6));
  } else if (step < kLastStep) {
    tutorial.ShowTutorialForArea(labels[step - 2], {step == 2 ? 0.05f : 0, -0.35f, 0}, kLabelArea,
                                 hint(step == 4 ? PointerAxis::UpRight : PointerAxis::UpLeft, 0.4f, 4));
  } else {
    std::vector<Ref<TouchableSceneObject>> buttons;
    for (const SceneObject* label : labels) buttons.emplace_back(label->GetInParents<TouchableSceneObject>());
    TutorialManager::Hint last = hint(PointerAxis::UpLeft, 1.3f, 5.2f);
    last.windowBoundScale = {1.6f, 1.83f, 1};
    tutorial.ShowTutorialForButtons(buttons, last);
  }
}

}  // namespace

void ExplainLevelUpIfDue(IDialog& levelUpDialog) {
  const bool isExplained =
      TutorialManager::instance().tutorialStep & static_cast<std::int64_t>(TutorialStates_Fight1::LevelUp);
  if (isExplained || AllPersistentInfo::instance().userInfo->HasFinishedTutorial(TutorialStates::Fight1)) return;
  ShowStep(levelUpDialog.dialogObject().GetInChildren<DialogContentLevelupActions>(), 1);
}

}  // namespace fk
