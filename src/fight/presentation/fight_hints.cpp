/*
 * Tells whether a hint of the two fight tutorials may be raised, and builds the callback that ends
 * it. Chapter progress comes from the user's record and step progress from TutorialManager, both
 * read anew at each call.
 */
#include "fight/presentation/fight_hints.h"

#include <fmt/format.h>

#include "engine/scene_object.h"
#include "platform/analytics.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk::FightHints {
namespace {

bool IsChapterDue(TutorialStates chapter) {
  return TutorialManager::NextState(AllPersistentInfo::instance().userInfo->tutorialProgress, chapter);
}

std::int64_t StepsDone() { return TutorialManager::instance().tutorialStep; }

template <class Step>
Delegate<void(SceneObject*)> Completing(const char* chapterName, Step step, std::string stepName) {
  // Captures by copy, as the callback outlives this call. Of chapterName only the pointer is
  // copied, so pass a literal.
  return [=](const SceneObject* tapped) {
    if (!stepName.empty()) {
      Analytics::DesignEvent(fmt::format("Tutorial:{}:{}:{}", chapterName, stepName, tapped ? tapped->name : ""));
    }
    TutorialManager::instance().MarkStep(step);
  };
}

}  // namespace

bool IsDue(Fight1 step) {
  return IsChapterDue(TutorialStates::Fight1) && TutorialManager::NextState(StepsDone(), step);
}

bool IsDue(Fight2 step) {
  return IsChapterDue(TutorialStates::Fight2) && TutorialManager::NextState(StepsDone(), step);
}

bool IsOpen(Fight2 step) {
  // Tests the step's own bit alone: with 3 stored, a step of value 8 is open although 4 is not
  // done.
  return IsChapterDue(TutorialStates::Fight2) && !(StepsDone() & static_cast<std::int64_t>(step));
}

Delegate<void(SceneObject*)> Completing(Fight1 step, std::string_view reportedName) {
  return Completing("Fight1", step, std::string(reportedName));
}

Delegate<void(SceneObject*)> Completing(Fight2 step, std::string_view reportedName) {
  return Completing("Fight2", step, std::string(reportedName));
}

}  // namespace fk::FightHints
