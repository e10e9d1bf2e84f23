/*
 * Fills the box beside the challenges list and handles its collect button. Each way of showing
 * something first clears the box, then sets the texts, and only a running challenge leaves its id
 * behind. That id, not the list index, is what the button, the per-frame check and the callback
 * after collecting work with, since the list can change in between.
 */
#include "challenges/challenges_info_box_controller.h"

#include <fmt/format.h>

#include "challenges/challenge_base.h"
#include "challenges/challenges_list_item_info.h"
#include "challenges/challenges_manager.h"
#include "challenges/challenges_screen_actions.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {

void ChallengesInfoBoxController::ClearInfo() {
  // Without an id the button does nothing, so a cleared box cannot collect the challenge it showed
  // before.
  shownId_.reset();
  infoBoxNotCompletedStuff->SetActive(false);
  infoBoxCompletedStuff->SetActive(false);
  for (const Ref<Text2D>& label : {infoBoxCaption, infoBoxText, infoBoxNotCompletedStatus, infoBoxNotCompletedReward,
                                   infoBoxCompletedButton->topTextLayer}) {
    label->SetText("");
  }
}

void ChallengesInfoBoxController::ShowTexts(const std::string& icon, std::string caption, std::string text) {
  ClearInfo();
  infoBoxIcon->sprite = VisualItemsLoader::LoadChallengeIcon(icon);
  infoBoxCaption->SetText(std::move(caption));
  infoBoxText->SetText(std::move(text));
}

void ChallengesInfoBoxController::ShowGenericInfo() {
  ShowTexts("default", Translate("CHALLENGES_INFO_CAPTION"), Translate("CHALLENGES_INFO_TEXT"));
}

void ChallengesInfoBoxController::ShowChallengeInfo(int challengeIdInList) {
  // A negative index leaves the box as it is, while one past the running challenges shows the
  // placeholder text.
  if (challengeIdInList < 0) return LogWarning("There is no challenge at index {}", challengeIdInList);
  const auto challenge = ChallengesManager::instance().RunningAt(challengeIdInList);
  if (!challenge) return ShowTexts("default", "", Translate("DAILY_CHALLENGE_TOMORROW"));

  // Showing a challenge counts as seeing it: the mark is read and cleared in one go, so the notice
  // goes out only the first time.
  if (std::exchange(challenge->newlyAdded, false)) {
    ChallengesScreenActions::NotifyAboutNewAttributeChanges();
    const auto& rows = listToUpdate->listItems();
    // The list on screen may have fewer rows than there are challenges, hence the bounds check
    // before the row is refreshed.
    if (challengeIdInList < std::ssize(rows)) {
      if (auto* row = dynamic_cast<ChallengesListItemInfo*>(rows[challengeIdInList].get())) row->ShowMarks(*challenge);
    }
  }

  const ChallengeBase& shown = challenge->ShownPart();
  ShowTexts(shown.icon, shown.caption.empty() ? challenge->caption : shown.caption, shown.description);
  // Has to follow ShowTexts, which resets the id by way of ClearInfo.
  shownId_ = challenge->id;
  const ChallengeSingle* step = challenge->GetChallengeSingle();
  // A step with progress 3 and target 5 shows "3/5" and its reward. A completed step, or no step
  // at all, gets the button instead, with a reward of 0 when there is no step.
  if (step && !step->IsCompleted()) {
    infoBoxNotCompletedStuff->SetActive(true);
    infoBoxNotCompletedStatus->SetText(fmt::format("{}/{}", step->progressCount(), step->targetCount));
    infoBoxNotCompletedReward->SetText(Translate("CHALLENGES_REWARD_TEXT", step->rewardCurrency1));
  } else {
    infoBoxCompletedStuff->SetActive(true);
    infoBoxCompletedButton->topTextLayer->SetText(
        Translate("CHALLENGES_COLLECT_TEXT", step ? step->rewardCurrency1 : 0));
  }
  UpdateButton();
}

void ChallengesInfoBoxController::ButtonClick() {
  if (!shownId_) return;
  // The id is copied into the callback because the box may show another challenge by the time the
  // grant is answered.
  ChallengesManager::instance().Collect(*shownId_, {this, [this, id = *shownId_] { OnCollected(id); }});
  UpdateButton();
}

void ChallengesInfoBoxController::OnCollected(std::int64_t id) {
  if (!object().activeInHierarchy()) return;
  listToUpdate->UpdateList();
  // The list is refreshed in either case, but the box is left alone if it has moved on to another
  // challenge.
  if (shownId_ != id) return;
  const int index = ChallengesManager::instance().IndexOfRunning(id);
  // A challenge that has left the list gives way to the general text; one that is still there,
  // such as a chain with a further step, is shown again at its present index.
  if (index < 0) return ShowGenericInfo();
  ShowChallengeInfo(index);
}

// Asked every frame, because a grant that is given up never calls back.
void ChallengesInfoBoxController::OnFrame() { UpdateButton(); }

void ChallengesInfoBoxController::UpdateButton() {
  auto* const hitArea = infoBoxCompletedButton->object().Get<BoxCollider>();
  if (hitArea && shownId_) hitArea->SetEnabled(!ChallengesManager::instance().IsBeingCollected(*shownId_));
}

}  // namespace fk
