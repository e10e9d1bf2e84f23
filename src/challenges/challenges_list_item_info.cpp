/*
 * Lays out and fills one row of the challenges list, either for a running challenge or for the
 * placeholder after the last one. The height is worked out from the description first, and the
 * content then relies on it to place the placeholder's caption. Content is fetched by the row's
 * index, but the id of the shown challenge is kept, so that later clicks and marks still reach the
 * same challenge after the list has been reordered.
 */
#include "challenges/challenges_list_item_info.h"

#include <fmt/format.h>

#include "challenges/challenge_chains.h"
#include "challenges/challenges_manager.h"
#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kHeightWithoutDescription = 0.96f;
constexpr float kEntrancesPerSecond = 30;

void SetLocalY(SceneObject& object, float y) {
  const Vec3 position = object.localPosition();
  object.SetLocalPosition({position.x, y, position.z});
}

// A single challenge reads "Title (2/5)". A chain puts its own progress and caption in front, "40%
// Chain: Title (2/5)", and drops the colon when the step has no caption. Without a current step,
// the bare caption is used.
std::string RowCaption(ChallengeBase& challenge) {
  const ChallengeSingle* step = challenge.GetChallengeSingle();
  if (!step) return challenge.caption;
  std::string title = step->caption;
  if (const auto* chain = dynamic_cast<const ChallengeContinuous*>(&challenge)) {
    title = fmt::format("{}% {}{}{}", chain->GetProgressInPercent(), chain->caption, title.empty() ? "" : ": ", title);
  }
  return fmt::format("{} ({}/{})", title, step->progressCount(), step->targetCount);
}

}  // namespace

// Two running challenges, neither of them random, give 3 rows; if one is random, they give 2. A
// completed random challenge that is still uncollected also keeps the placeholder away.
int ChallengesListItemInfo::GetChallengesCount() {
  const RecordList<ChallengeBase> running = ChallengesManager::instance().RunningChallenges();
  const bool hasRandom = std::ranges::any_of(running, &ChallengeBase::Is<IActivateChallengeRandomly>);
  return static_cast<int>(running.size()) + (hasRandom ? 0 : 1);
}

int ChallengesListItemInfo::challengeIndex() const {
  // The placeholder has no id to look up, so it answers with its own row index.
  return shownId_ ? ChallengesManager::instance().IndexOfRunning(*shownId_) : idInList;
}

void ChallengesListItemInfo::InitializeItem() {
  ListItemInfo::InitializeItem();
  listScript->ScrollBy(*closeButton);
  _listItemCreationTime = Time::unscaled();
  // Staggers the rows: row 0 starts at once, and row 3 after 3 / 30 = 0.1 seconds.
  if (auto* entrance = object().Get<UIAppearTweener>()) entrance->initialDelay = idInList / kEntrancesPerSecond;
}

void ChallengesListItemInfo::UpdateItemHeight() {
  float height = kHeightWithoutDescription;
  if (const auto challenge = ChallengesManager::instance().RunningAt(idInList)) {
    // The text must be set before it is measured, as the height depends on how it wraps in the
    // frame's width.
    descriptionText->SetText(challenge->ShownPart().description);
    height += descriptionText->MeasureStringHeight(descriptionText->frame().width);
  }
  // A description 0.5 high asks for 0.96 + 0.5 = 1.46. The minimum is applied last, so it wins
  // should it exceed the maximum.
  _itemHeight = std::max(_minimumItemHeight, std::min(height, _maximumItemHeight));

  // The lower piece keeps its size and the upper one takes up the rest. For a row 1.85 high, the
  // upper piece is 1.334375, about 37% of its full height, and the lower piece is moved down by
  // that much.
  const float upperHeight = _itemHeight - kBottomHeight;
  background->object().Get<SpriteCut>()->SetFullnessVert(upperHeight / kBackgroundHeight);
  SetLocalY(background_bottom->object(), -upperHeight);
  BoxCollider& collider = *background->object().Get<BoxCollider>();
  collider.size.y = _itemHeight;
  // The row extends downwards from its origin, so the centre of the touch area lies half the
  // height below it.
  collider.center.y = -_itemHeight / 2;
}

void ChallengesListItemInfo::UpdateItemContent() {
  if (const auto challenge = ChallengesManager::instance().RunningAt(idInList)) {
    ShowChallenge(*challenge);
  } else {
    ShowPlaceholder();
  }
  if (auto* entrance = object().Get<UIAppearTweener>()) {
    entrance->onlyStartTweenIfTime = _listItemCreationTime;
    entrance->EnableTweens();
  }
}

void ChallengesListItemInfo::ShowPlaceholder() {
  shownId_.reset();
  // With no description, the caption is centred: in a row 1.85 high, a caption 0.35 high goes to
  // -0.75.
  SetLocalY(*captionSceneObject, (_itemHeight - captionText->frame().height) * -0.5f);
  background->color = background_bottom->color = spriteColorForSingle;
  captionText->SetText(Translate("DAILY_CHALLENGE_TOMORROW"));
  descriptionText->SetText("");
  icon->sprite = VisualItemsLoader::LoadChallengeIcon("default");
  closeButton->object().SetActive(false);
  completedIcon->SetActive(false);
  newIcon->SetActive(false);
}

void ChallengesListItemInfo::ShowChallenge(ChallengeBase& challenge) {
  shownId_ = challenge.id;
  // Undoes the centring, since the same row may have shown the placeholder before.
  SetLocalY(*captionSceneObject, captionSceneObject_positionOriginalY);
  background->color = background_bottom->color =
      challenge.Is<ChallengeContinuous>() ? spriteColorForContinuous : spriteColorForSingle;
  captionText->SetText(RowCaption(challenge));
  const ChallengeBase& shown = challenge.ShownPart();
  descriptionText->SetText(shown.description);
  icon->sprite = VisualItemsLoader::LoadChallengeIcon(shown.icon);
  closeButton->object().SetActive(challenge.canCancel);
  ShowMarks(challenge);
}

void ChallengesListItemInfo::ShowMarks(const ChallengeBase& challenge) {
  const bool isCompleted = challenge.IsCompleted();
  completedIcon->SetActive(isCompleted);
  // Completion takes precedence: a challenge that is both new and completed shows only the
  // completed mark.
  newIcon->SetActive(challenge.newlyAdded && !isCompleted);
}

void ChallengesListItemInfo::DisableNewAttribute() {
  // Looked up afresh through the id, because the row's index may belong to another challenge by
  // now.
  const auto challenge = ChallengesManager::instance().RunningAt(challengeIndex());
  if (!challenge || !newIcon || !newIcon->activeSelf()) return;
  challenge->newlyAdded = false;
  newIcon->SetActive(false);
  // The tab's own mark may depend on this one, so it is refreshed after the flag is cleared, not
  // before.
  if (listScript->tabAttributeManager) listScript->tabAttributeManager->SetAttributeVisibility();
}

void ChallengesListItemInfo::CloseButtonClick() {
  ChallengesManager::instance().ShowChallengeCancelDialog(challengeIndex());
}

}  // namespace fk
