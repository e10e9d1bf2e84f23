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
// Each stat's window frames its whole row, the symbol, the value and the "+", from a point this far from the value's
// origin. The arrow comes from below, where it covers neither the stat's name nor the line about the points.
constexpr Vec3 kRowOffset{-0.16f, -0.35f, 0};
constexpr Vec3 kRowArea{2.42f, 0.975f, 0};
constexpr float kArrowGap = 0.04f;
// The three buttons, with a narrow margin round them; the hand also points up at them from below.
constexpr Vec3 kButtonsWindow{1.04f, 1.12f, 1};
constexpr float kHandOffset = 1.12f;
// After the first step the text stands at the top of the screen, above the dialog's title, on every shape of screen:
// beside the stats it would cover the monster's level and the title.
constexpr float kTextToTheTop = 12;
// Above the dialog there is less room than the usual card takes at 16:9 and wider. These sentences are short: a wider,
// lower card holds each in two lines at full size, and stays clear of the title's banner.
constexpr Vec2 kCardAboveTheDialog{8.3f, 1.6f};

// First the whole panel, then each stat, and last the three buttons together.
void ShowStep(Ref<DialogContentLevelupActions> content, int step) {
  if (!content) return;
  TutorialManager& tutorial = TutorialManager::instance();
  const auto hint = [&](PointerAxis axis, float pointerOffset, PointerAxis textAxis, float textOffset) {
    return TutorialManager::Hint{
        .pointerAxis = axis,
        .pointerOffset = pointerOffset,
        .infoText = Translate(fmt::format("TUTORIAL_FIGHT1_LEVELUP{}", step)),
        .textOffset = textOffset,
        .textAxis = textAxis,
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
    // The arrow points at the panel from the left, past the dialog's edge, and stays off the stat buttons.
    constexpr Vec3 kPanelSize{9.4f, 3.9f, 0};
    tutorial.ShowTutorialForArea(&content->object(), {4.25f, 0.8f, 0}, kPanelSize,
                                 hint(PointerAxis::Left, kPanelSize.x / 2 + kArrowGap, PointerAxis::DownLeft, 6));
  } else if (step < kLastStep) {
    TutorialManager::Hint row = hint(PointerAxis::Down, kRowArea.y / 2 + kArrowGap, PointerAxis::Up, kTextToTheTop);
    row.cardSize = kCardAboveTheDialog;
    tutorial.ShowTutorialForArea(labels[step - 2], kRowOffset, kRowArea, row);
  } else {
    std::vector<Ref<TouchableSceneObject>> buttons;
    for (const SceneObject* label : labels) buttons.emplace_back(label->GetInParents<TouchableSceneObject>());
    TutorialManager::Hint last = hint(PointerAxis::Down, kHandOffset, PointerAxis::Up, kTextToTheTop);
    last.windowBoundScale = kButtonsWindow;
    last.cardSize = kCardAboveTheDialog;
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
