#pragma once

#include "social/leaderboard_entry.h"
#include "social/social_platform_leaderboards.h"
#include "social/social_platform_manager.h"

namespace fk {

class GUIButton2D_SecondLayer;
class ManageAccountInfoScreenActions;

// One of the account screen's two boards. Signed in to the games service it shows a page of the global or the regional
// board, from the top or around the player; otherwise only the player's own score.
class LeaderboardDataHolder : public Component {
 public:
  using LeaderboardType = SocialPlatformLeaderboards::LeaderboardType;
  // A toggle's picture, up and down.
  struct Look {
    std::shared_ptr<Sprite> up, down;
  };

  Ref<ManageAccountInfoScreenActions> manageAccountInfoScreenActions;
  LeaderboardType leaderboardType{};
  // A page has one more.
  int howManyEntriesToLoad = 7;
  Ref<LocalLeaderboardAbstractImplementation> localLeaderboardScoreImplementation;
  Ref<GUIButton2D> loginButton, retryButton, makePublicButton;
  Ref<Text2D> loginInfoText;
  Ref<GUIButton2D_SecondLayer> showMoreButton, previousPage, nextPage, topScoresButton, globalScoresButton;
  Ref<Text2D> globalRegionalTextLabel;
  Ref<SceneObject> leaderboardEntryParent;
  Look leaderboardStart_Top, leaderboardStart_UserCentered, leaderboard_Global, leaderboard_Region;
  Color enabledItemColor = kWhite;
  Color disabledItemColor;

  void ShowMore_ButtonClick();
  void LeaderboardGlobality_ButtonClick();
  void LeaderboardStart_ButtonClick();
  void NextPage_ButtonClick();
  void PreviousPage_ButtonClick();
  void Retry_ButtonClick() { StartDataLoad(false, std::nullopt); }
  static void MakePublic_ButtonClick() { ShowPlayGamesProfile(); }

  // With no direction, the first page.
  void StartDataLoad(bool errorOnPreviousTry, std::optional<bool> loadNextPage);
  static void ShowPlayGamesProfile();

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

  // Players without a picture are shown as one of the monsters from 1 to this.
  static constexpr std::uint32_t kPlaceholderCount = 35;
  // The key of the name of a region that the backend gives, such as "N.America".
  static std::string RegionTextId(std::string_view region);

 private:
  enum class View { SignedOut, Loading, SignedIn };

  // The two choices live in the store.
  bool& topScores() const;
  bool& globalScores() const;
  const std::string& boardID() const { return globalScores() ? leaderboardID_Global_ : leaderboardID_Region_; }
  // Sets the regional board of this kind for the player's region, empty when there is none. It changes no view flag.
  void FindRegionalBoard();

  Routine LoadData(bool errorOnPreviousTry, std::optional<bool> loadNextPage);
  void OnScores(const qrvPlugin::ScorePage& page, std::optional<bool> loadNextPage);
  void OnLeaderboardDataCollected(const qrvPlugin::ScorePage& page, std::uint64_t count, bool firstPage);
  void ShowRows(const qrvPlugin::ScoreProfiles& scores, std::uint64_t count, bool firstPage);
  LeaderboardEntry& LoadLeaderboardEntry(const std::string& name, const std::string& score, bool myEntry,
                                         bool connected, std::optional<int> rank, std::optional<std::uint64_t> count);
  void ShowOwnRow();
  void ClearRows();
  void Unload();
  void Reload();

  void ShowView(View view);
  void ShowControl(GUIButton2D_SecondLayer& control, bool shown, bool touchable) const;
  void ShowInfo(std::string_view translationId) const;
  void RefreshToggles() const;

  void OnSocialPlatformLogin(bool success);
  void OnSocialPlatformLogout();
  void OnNameChanged(const std::string& newName);
  void OnApplicationFocusOrUnpause(bool activated);

  std::string leaderboardID_Global_;
  // Empty when the player has none.
  std::string leaderboardID_Region_;
  Template leaderboardEntryTemplate_;
  LeaderboardRows rows_;
  Ref<LeaderboardEntry> localLeaderboardEntry_;
  // Only the answers to the latest request count.
  int request_ = 0;
  int faultyTries_ = 0;
  RoutineHandle loadDataRoutine_;
  bool forceReloadData_ = false;
  std::uint64_t aproxRowCount_ = 0;
};

}  // namespace fk
