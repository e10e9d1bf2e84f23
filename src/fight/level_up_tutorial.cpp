#include "fight/level_up_tutorial.h"

#include <fmt/format.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_content_levelup_actions.h"
#include "dialogs/dialog_with_fancy_header_actions.h"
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
// What the level brings, in the panel's own units: the level with its star, the health, and the points to spend.
constexpr Vec3 kGainsOffset{4, -0.27f, 0};
constexpr Vec3 kGainsArea{7.6f, 1.6f, 0};
// Each stat's window frames its whole row, the symbol, the value and the "+", from a point this far from the value's
// origin. The arrow comes from below, where it covers neither the stat's name nor the line about the points.
constexpr Vec3 kRowOffset{-0.16f, -0.35f, 0};
constexpr Vec3 kRowArea{2.42f, 0.975f, 0};
constexpr float kArrowGap = 0.04f;
// The three buttons, with a narrow margin round them; the hand also points up at them from below.
constexpr Vec3 kButtonsWindow{1.04f, 1.12f, 1};
constexpr float kHandOffset = 1.12f;
// The text stands at the top of the screen, above the dialog's title, on every shape of screen: beside the dialog there
// is no room for it at 21:9, and beside the stats it would cover the monster's level and the title.
constexpr float kTextToTheTop = 12;
// Above the dialog there is less room than the usual card takes at 16:9 and wider. These sentences are short: a wider,
// lower card holds each in two lines at full size, and stays clear of the title's banner.
constexpr Vec2 kCardAboveTheDialog{8.3f, 1.6f};

// The dialog's title and banners, which no card of these hints covers.
std::vector<Ref<SceneObject>> TitleOf(const DialogContentLevelupActions& content) {
  SceneObject* root = &content.object();
  while (root->parent()) root = root->parent();
  std::vector<Ref<SceneObject>> parts;
  if (auto* frame = root->GetInChildren<DialogWithFancyHeaderActions>()) parts = frame->topBox;
  if (SceneObject* title = root->FindDescendant("Title")) parts.emplace_back(title);
  return parts;
}

// First what the level brings, then each stat, and last the three buttons together.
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
        .neighbours = {"AddAttack", "AddDefence", "AddLuck", "Face/Name", "PointsLeft"},
        .neighbourObjects = TitleOf(*content),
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
    // The level, the health that it brings and the points to spend; the arrow points at them from the left.
    TutorialManager::Hint gains = hint(PointerAxis::Left, kGainsArea.x / 2 + kArrowGap, PointerAxis::Up, kTextToTheTop);
    gains.cardSize = kCardAboveTheDialog;
    tutorial.ShowTutorialForArea(&content->object(), kGainsOffset, kGainsArea, gains);
  } else if (step < kLastStep) {
    TutorialManager::Hint row = hint(PointerAxis::Down, kRowArea.y / 2 + kArrowGap, PointerAxis::Up, kTextToTheTop);
    row.cardSize = kCardAboveTheDialog;
    SceneObject& face = *labels[step - 2]->parent();
    for (const char* part : {"Symbol", "Value", "Plus"}) row.ownParts.emplace_back(face.FindChild(part));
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
