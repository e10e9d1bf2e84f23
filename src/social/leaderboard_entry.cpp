/*
 * Lays out a single row and keeps the pool of rows for a panel. Texts are set before they are
 * measured, because the score's width places the rank and both decide how much of the name fits.
 * The pool hands out rows from the top down, and clearing it resets and hides them for the next
 * page.
 */
#include "social/leaderboard_entry.h"

#include "core/manager_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr int kLastNumberedRank = 99;

std::string PlaceText(int rank, std::uint64_t rankCount) {
  // Without a count there is nothing to divide by, so even a high rank is shown as a number.
  // Otherwise rank 250 of 1000 gives 25, with any fraction cut off.
  if (rank <= kLastNumberedRank || rankCount == 0) return Translate("LEADERBOARD_PLACE", rank);
  return Translate("LEADERBOARD_IN_TOP",
                   static_cast<int>(static_cast<float>(rank) / static_cast<float>(rankCount) * 100));
}

}  // namespace

void LeaderboardEntry::SetNameNScore(const std::string& username, const std::string& score, bool showPlace,
                                     std::optional<int> rank, std::optional<std::uint64_t> rankCount) {
  userScore->SetText(score);
  if (!showPlace) userPlace->SetText("");
  if (showPlace && rank && rankCount) userPlace->SetText(PlaceText(*rank, *rankCount));
  const float scoreWidth = userScore->MeasureStringWidth();
  userPlace->object().SetLocalPosition(startingUserPlacePosition - kRight * (scoreWidth + placeToScorePadding));

  userName->SetText(username);
  const float placeRoom = showPlace ? userPlace->MeasureStringWidth() + placeToScorePadding : 0;
  // In a frame 5 wide, a score of 1 and a place of 0.8, with both paddings at 0.2, leave 2.8 for
  // the name.
  CropName("...", userName->frame().width - (scoreWidth + placeRoom + nameToPlacePadding));
}

void LeaderboardEntry::CropName(const std::string& append, float targetWidth) {
  const std::u32string marker = ToUtf32(append);
  std::u32string name = ToUtf32(userName->text());
  while (userName->MeasureStringWidth() > targetWidth && name.size() > marker.size()) {
    // Each pass drops one character before the marker: "Samantha" becomes "Sama...", then
    // "Sam...". Working in UTF-32 keeps a multi-byte character from being split, and the loop ends
    // at the bare marker.
    name.replace(name.size() - marker.size() - 1, marker.size() + 1, marker);
    userName->SetText(ToUtf8(name));
  }
}

void LeaderboardEntry::ShowPicture(const std::shared_ptr<Texture>& picture) {
  if (!picture) return;
  // The icon's present width sets the scale before the sprite is replaced: 128 pixels over a width
  // of 0.32 gives 400.
  userIcon->sprite = std::make_shared<Sprite>(picture, Vec2(0.5f),
                                              static_cast<float>(picture->width()) / userIcon->localBounds().size.x);
}

void LeaderboardEntry::UpdateEntry(bool localEntry) {
  const Color color = localEntry ? localPlayerTextColor : otherPlayersTextColor;
  userName->SetColor(color);
  userScore->SetColor(color);
  userPlace->SetColor(color.WithAlpha(userPlace->color().a));
}

void LeaderboardEntry::ClearData() {
  userIcon->sprite = defaultImage;
  for (Text2D* label : {userName, userPlace, userScore}) label->SetText("");
  UpdateEntry(false);
}

LeaderboardEntry& LeaderboardRows::Add(const Template& from, SceneObject& parent, float pitch) {
  if (used_ == rows_.size()) rows_.emplace_back(Instantiate(from, &parent).Get<LeaderboardEntry>());
  LeaderboardEntry& row = *rows_[used_];
  // With a pitch of 0.353 the third row, used_ being 2, sits at -0.706.
  row.object().SetLocalPosition({row.localPosition.x, -pitch * static_cast<float>(used_++), row.localPosition.z});
  row.object().SetActive(true);
  return row;
}

void LeaderboardRows::StartPictureWait(Routine wait) {
  runningRoutines_.push_back(ManagerComponent::instance().StartRoutine(std::move(wait)));
}

void LeaderboardRows::Clear() {
  // The waits stop before the rows are reset, so none can put a picture into a cleared row.
  for (const RoutineHandle& wait : std::exchange(runningRoutines_, {})) wait.Stop();
  for (; used_ > 0; --used_) {
    rows_[used_ - 1]->ClearData();
    rows_[used_ - 1]->object().SetActive(false);
  }
}

}  // namespace fk
