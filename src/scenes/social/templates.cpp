/*
 * Registers two row templates for lists of players, which differ in height and in how a long name
 * is fitted. BuildRow makes the picture and labels and hands them to the LeaderboardEntry on the
 * same object, so that it can fill the row later.
 */
#include "engine/resources.h"
#include "scenes/builders.h"
#include "scenes/scenes.h"
#include "social/leaderboard_entry.h"

namespace fk {
namespace {

constexpr float kRowWidth = 4.5f;
constexpr theme::TextStyle kRowText = theme::kLightBody.Sized(0.26f);

// Its origin is the middle of its left edge.
void BuildRow(SceneObject& object, float height) {
  auto& row = object.Add<LeaderboardEntry>();
  row.userIcon = Picture(object, "Picture", "Icons/defaultPortrait", height - 0.04f).At(height / 2, 0);
  row.defaultImage = row.userIcon->sprite;
  // At a height of 0.353 the name starts at x 0.453 and is 4.047 wide, so it ends at the row's
  // edge, 4.5.
  row.userName =
      Label(object, "Name", kRowText, {kRowWidth - height - 0.1f, height}).At(height + 0.1f, 0).AlignLeft().OneLine();
  row.userName->showsMarkupAsText = true;
  row.userPlace = Label(object, "Place", kRowText.Colored(kWhite.WithAlpha(0.7f)), {2, height})
                      .At(kRowWidth, 0)
                      .AlignRight()
                      .OneLine();
  // Read after At has placed the label, so it holds x 4.5.
  row.startingUserPlacePosition = row.userPlace->object().localPosition();
  row.userScore =
      Label(object, "Score", theme::kValue.Sized(0.26f), {2, height}).At(kRowWidth, 0).AlignRight().OneLine();
}

}  // namespace

void RegisterSocialTemplates() {
  Resources::RegisterTemplate("LeaderboardEntry", [](SceneObject& object) {
    BuildRow(object, 0.353f);
    // It is cropped instead.
    object.Get<LeaderboardEntry>()->userName->SetFitToFrameText(false);
  });
  Resources::RegisterTemplate("FriendEntry", [](SceneObject& object) { BuildRow(object, 0.32f); });
}

}  // namespace fk
