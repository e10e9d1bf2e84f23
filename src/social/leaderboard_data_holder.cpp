/*
 * Fills one board panel through a chain of delayed answers: LoadData asks for a page of scores,
 * OnScores retries failures, OnLeaderboardDataCollected asks for the players' profiles and
 * ShowRows lays out the rows. Each request takes a new number from request_, and an answer
 * carrying an older number is dropped. ShowView sets the buttons and texts for a state and hides
 * the special ones, so whatever a state needs beyond that is switched on after it. The choices of
 * top or centred and global or regional are kept in the store, and changing one unloads the panel
 * and starts again from the first page.
 */
#include "social/leaderboard_data_holder.h"

#include <algorithm>

#include "core/manager_component.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "platform/bridge/java_object.h"
#include "records/jenkins_one_at_a_time.h"
#include "records/user_info.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;

constexpr float kRowPitch = 0.353f;
constexpr int kMostFaultyTries = 10;
constexpr float kRetrySeconds = 0.2f;
// From here on only the player's own place is shown.
constexpr int kFirstHiddenRank = 100;

const UserInfo& User() { return *AllPersistentInfo::instance().userInfo; }

void SetLook(GUIButton2D_SecondLayer& toggle, const LeaderboardDataHolder::Look& look) {
  // Both the picture on show and the one kept for the released state change, so the new look
  // appears at once and not only after the next press.
  toggle.secondLayer->sprite = toggle.secondLayerUpSprite = look.up;
  toggle.secondLayerDownSprite = look.down;
}

}  // namespace

void LeaderboardDataHolder::OnCreate() {
  leaderboardEntryTemplate_ = Resources::LoadTemplate("LeaderboardEntry");
  leaderboardID_Global_ = leaderboardType == LeaderboardType::experience
                              ? SocialPlatformLeaderboards::leaderboard_experience()
                              : SocialPlatformLeaderboards::leaderboard_monsters_defeated();
  FindRegionalBoard();
  // Without a regional board there is nothing to switch to (the toggle stays hidden).
  if (leaderboardID_Region_.empty()) globalScores() = true;
  ++howManyEntriesToLoad;
}

void LeaderboardDataHolder::FindRegionalBoard() {
  leaderboardID_Region_ =
      SocialPlatformLeaderboards::GetRegionLeaderboardID(leaderboardID_Global_, User().region.value_or(""));
}

void LeaderboardDataHolder::OnShow() {
  Account::onSocialPlatformLogin().Add(this, &LeaderboardDataHolder::OnSocialPlatformLogin);
  Account::onSocialPlatformLogout().Add(this, &LeaderboardDataHolder::OnSocialPlatformLogout);
  manageAccountInfoScreenActions->onNameChanged.Add(this, &LeaderboardDataHolder::OnNameChanged);
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this,
                                                               &LeaderboardDataHolder::OnApplicationFocusOrUnpause);
  // Signed out, the panel takes the same path as a logout: it is emptied and shows the player's
  // own row.
  SocialPlatformManager::IsLoggedIn() ? StartDataLoad(false, std::nullopt) : OnSocialPlatformLogout();
}

void LeaderboardDataHolder::OnHide() {
  Account::onSocialPlatformLogin().RemoveAllOf(*this);
  Account::onSocialPlatformLogout().RemoveAllOf(*this);
  manageAccountInfoScreenActions->onNameChanged.RemoveAllOf(*this);
  ManagerComponent::instance().onApplicationFocusOrUnpause.RemoveAllOf(*this);
  // Besides emptying the panel, this makes answers still on their way count as outdated.
  Unload();
}

bool& LeaderboardDataHolder::topScores() const {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // The result is a reference into the store, so an assignment through it, as in the toggle
  // handlers, changes the stored choice itself. Each kind of board has its own pair of choices.
  return leaderboardType == LeaderboardType::experience ? store.experience_topScores : store.monstersDefeated_topScores;
}

bool& LeaderboardDataHolder::globalScores() const {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  return leaderboardType == LeaderboardType::experience ? store.experience_globalScores
                                                        : store.monstersDefeated_globalScores;
}

void LeaderboardDataHolder::StartDataLoad(bool errorOnPreviousTry, std::optional<bool> loadNextPage) {
  // Only one load runs at a time. A retry that is still waiting is dropped when the player asks
  // for something else.
  loadDataRoutine_.Stop();
  loadDataRoutine_ = StartRoutine(LoadData(errorOnPreviousTry, loadNextPage));
}

Routine LeaderboardDataHolder::LoadData(bool errorOnPreviousTry, std::optional<bool> loadNextPage) {
  const int request = ++request_;
  // A retry only waits and then asks again: the loading view stays and the count of failures goes
  // on. A fresh load resets that count, without which the limit in OnScores would carry over from
  // earlier loads.
  if (errorOnPreviousTry) {
    co_await Seconds(kRetrySeconds);
  } else {
    faultyTries_ = 0;
    ShowView(View::Loading);
    ClearRows();
  }
  if (boardID().empty()) co_return;

  const qrvPlugin::OnScores onScores{this, [this, request, loadNextPage](const qrvPlugin::ScorePage& page) {
                                       // The number was taken when this load began. If another
                                       // load or an unload has raised request_ since, the scores
                                       // belong to a page no longer wanted.
                                       if (request == request_) OnScores(page, loadNextPage);
                                     }};
  if (loadNextPage) {
    SocialPlatformManager::GetNextScorePage(boardID(), howManyEntriesToLoad, *loadNextPage, onScores);
  } else {
    SocialPlatformManager::GetScores(boardID(), topScores(), howManyEntriesToLoad, LeaderboardUserScope::Global,
                                     LeaderboardTimeScope::AllTime, onScores);
  }
}

void LeaderboardDataHolder::OnScores(const qrvPlugin::ScorePage& page, std::optional<bool> loadNextPage) {
  // The count from the first page is kept for the later ones, which fall back on it when they
  // report 0. It serves to turn high ranks into percentages.
  if (!loadNextPage) aproxRowCount_ = page.aproxRowCount;
  const bool failed = page.errorRetrievingData || !page.scores;
  // The count starts at 0 and is compared before it is raised, so eleven failures in a row are
  // retried, each after 0.2 seconds, and the twelfth is given up.
  if (failed && faultyTries_ <= kMostFaultyTries) {
    ++faultyTries_;
    return StartDataLoad(true, loadNextPage);
  }
  // After the last failure an empty page is passed on, which has no scores and so leads to the
  // error view.
  OnLeaderboardDataCollected(failed ? qrvPlugin::ScorePage() : page,
                             page.aproxRowCount ? page.aproxRowCount : aproxRowCount_, !loadNextPage);
}

void LeaderboardDataHolder::OnLeaderboardDataCollected(const qrvPlugin::ScorePage& page, std::uint64_t count,
                                                       bool firstPage) {
  if (page.scores && page.isDataValid) {
    // The profiles are a second wait, during which the player may have moved on, so the request
    // number is compared once more.
    const auto onProfiles = [=, this, request = request_](const qrvPlugin::ScoreProfiles& scores) {
      if (request == request_) ShowRows(scores, count, firstPage);
    };
    return SocialPlatformManager::GetUsersForScores(*page.scores, {this, onProfiles});
  }
  // This must come first, since it hides the retry button and may show the login button and its
  // text, all of which are overruled below. The own row lands at the top because the load had
  // already cleared the rows.
  ShowView(View::SignedOut);
  ShowOwnRow();
  ShowInfo("LEADERBOARD_DOWNLOAD_FAILED");
  retryButton->object().SetActive(true);
  loginButton->object().SetActive(false);
}

void LeaderboardDataHolder::ShowRows(const qrvPlugin::ScoreProfiles& scores, std::uint64_t count, bool firstPage) {
  ShowView(View::SignedIn);
  RefreshToggles();
  const auto isOwn = [ownId = SocialPlatformManager::localUser()->id](const auto& pair) {
    return pair.first.userID == ownId;
  };
  // A page centred on the player should hold the player's own score. When the first one does not,
  // the profile is taken to be private, and the local score is shown with the button to make it
  // public. A page from the top, or a later page, may well lack the player and is shown as it is.
  if (firstPage && !topScores() && std::ranges::none_of(scores, isOwn)) {
    ShowOwnRow();
    for (GUIButton2D* button : {previousPage, nextPage}) button->object().SetActive(false);
    ShowInfo("LEADERBOARDS_PRIVATE_PROFILE");
    makePublicButton->object().SetActive(true);
    return;
  }

  for (const auto& pair : scores) {
    const auto& [score, profile] = pair;
    // A name missing from the profile, or a missing profile, leaves the text empty, except for the
    // player's own row, which takes the name from the store.
    const std::string name =
        (profile ? profile->userName : std::nullopt).value_or(isOwn(pair) ? User().displayName() : "");
    LeaderboardEntry& row = LoadLeaderboardEntry(name, score.formattedValue, isOwn(pair), true, score.rank, count);
    if (!profile) continue;
    if (profile->image) {
      row.ShowPicture(profile->image);
      continue;
    }
    // The remainder runs from 0 to 34 and the 1 moves it to 1 to 35: a hash of 70 gives monster 1,
    // a hash of 34 gives monster 35. As it depends on the id alone, a player keeps the same
    // monster from one load to the next.
    const std::uint32_t placeholder = JenkinsOneAtATime::Hash(profile->id) % kPlaceholderCount + 1;
    row.userIcon->sprite = VisualItemsLoader::LoadMonsterIconForNotification(std::to_string(placeholder));
    // The placeholder stays until the picture arrives. The wait is handed to rows_ because
    // clearing them stops it; otherwise a late picture could land in a row that by then shows
    // someone else.
    rows_.StartPictureWait(Account::DownloadGPGSPicture(profile, {&row, &LeaderboardEntry::ShowPicture}));
  }
}

LeaderboardEntry& LeaderboardDataHolder::LoadLeaderboardEntry(const std::string& name, const std::string& score,
                                                              bool myEntry, bool connected, std::optional<int> rank,
                                                              std::optional<std::uint64_t> count) {
  LeaderboardEntry& row = rows_.Add(leaderboardEntryTemplate_, *leaderboardEntryParent, kRowPitch);
  // Rank 99 still shows its place, while rank 100 does so only in the player's own row. ShowOwnRow
  // passes connected as false and no rank, so a score taken from the device has no place.
  row.SetNameNScore(name, score, (myEntry && connected) || (rank && *rank < kFirstHiddenRank), rank, count);
  row.UpdateEntry(myEntry);
  return row;
}

void LeaderboardDataHolder::ShowOwnRow() {
  localLeaderboardEntry_ = LoadLeaderboardEntry(User().displayName(), localLeaderboardScoreImplementation->GetScore(),
                                                true, false, std::nullopt, std::nullopt);
}

void LeaderboardDataHolder::ClearRows() {
  // Rows are used again for other players, so a reference kept here would let OnNameChanged write
  // the player's name over a stranger's.
  localLeaderboardEntry_ = nullptr;
  rows_.Clear();
}

void LeaderboardDataHolder::Unload() {
  // Stopping the routine ends only its own waiting. Raising the number is what discards answers to
  // requests already sent.
  ++request_;
  loadDataRoutine_.Stop();
  ShowView(View::SignedOut);
  ClearRows();
}

void LeaderboardDataHolder::Reload() {
  Unload();
  StartDataLoad(false, std::nullopt);
}

void LeaderboardDataHolder::ShowView(View view) {
  // Where there is no games service at all, the signed-out view offers neither the login button
  // nor the text that goes with it.
  const bool invites = view == View::SignedOut && SocialPlatformManager::Platform() != SocialPlatform::None;
  const bool hasControls = view != View::SignedOut;
  const bool touchable = view == View::SignedIn;
  loginButton->object().SetActive(invites);
  loginInfoText->object().SetActive(false);
  if (invites) ShowInfo("LEADERBOARDS_SIGN_IN_INFO");
  if (view == View::Loading) ShowInfo("LOADING");
  retryButton->object().SetActive(false);
  makePublicButton->object().SetActive(false);
  globalRegionalTextLabel->object().SetActive(hasControls);

  ShowControl(*showMoreButton, hasControls, touchable);
  ShowControl(*topScoresButton, hasControls, touchable);
  ShowControl(*globalScoresButton, hasControls && !leaderboardID_Region_.empty(), touchable);
  const auto showPager = [&](GUIButton2D_SecondLayer& pager, bool (*isAvailable)(const std::string&)) {
    // Whether a neighbouring page exists is asked only once a page has been loaded. While loading,
    // each pager stays as it was, greyed out if it was shown, so it does not vanish and come back
    // between pages.
    ShowControl(pager, touchable ? isAvailable(boardID()) : hasControls && pager.object().activeSelf(), touchable);
  };
  showPager(*previousPage, SocialPlatformManager::IsPreviousPageAvailable);
  showPager(*nextPage, SocialPlatformManager::IsNextPageAvailable);
}

void LeaderboardDataHolder::ShowControl(GUIButton2D_SecondLayer& control, bool shown, bool touchable) const {
  control.object().SetActive(shown);
  control.collider()->SetEnabled(touchable);
  control.secondLayer->color = touchable ? enabledItemColor : disabledItemColor;
}

void LeaderboardDataHolder::ShowInfo(std::string_view translationId) const {
  loginInfoText->SetText(Translate(translationId, Account::SignInOptionName(Account::PlatformOption())));
  loginInfoText->object().SetActive(true);
}

void LeaderboardDataHolder::RefreshToggles() const {
  SetLook(*topScoresButton, topScores() ? leaderboardStart_Top : leaderboardStart_UserCentered);
  SetLook(*globalScoresButton, globalScores() ? leaderboard_Global : leaderboard_Region);
  globalRegionalTextLabel->SetText(
      Translate(globalScores() ? "LEADERBOARDS_GLOBAL" : RegionTextId(User().region.value_or(""))));
}

std::string LeaderboardDataHolder::RegionTextId(std::string_view region) {
  // "N.America" becomes "N.AMERICA" and then "REGION_N_AMERICA".
  return "REGION_" + ReplaceAll(ToUpper(region), ".", "_");
}

void LeaderboardDataHolder::ShowMore_ButtonClick() {
  FindRegionalBoard();
  // The region may have changed to one without a board since the panel was made; an empty board cannot be shown.
  if (leaderboardID_Region_.empty()) globalScores() = true;
  SocialPlatformManager::ShowLeaderboardUI(boardID(), LeaderboardTimeScope::AllTime);
}

void LeaderboardDataHolder::LeaderboardGlobality_ButtonClick() {
  globalScores() = !globalScores();
  Reload();
}

void LeaderboardDataHolder::LeaderboardStart_ButtonClick() {
  topScores() = !topScores();
  Reload();
}

void LeaderboardDataHolder::NextPage_ButtonClick() {
  // Starting a load clears the rows, so a press without a further page must stop here or it would
  // empty the panel.
  if (SocialPlatformManager::IsNextPageAvailable(boardID())) StartDataLoad(false, true);
}

void LeaderboardDataHolder::PreviousPage_ButtonClick() {
  if (SocialPlatformManager::IsPreviousPageAvailable(boardID())) StartDataLoad(false, false);
}

void LeaderboardDataHolder::ShowPlayGamesProfile() {
  const JavaObject activity = CurrentActivity();
  const auto packages = activity.Call<JavaObject>("getPackageManager");
  // Android gives no launch intent for an app that is not installed. A JavaError raised by the
  // launch ends here as a warning in the log.
  try {
    activity.Call("startActivity",
                  packages.Call<JavaObject>("getLaunchIntentForPackage", std::string("com.google.android.play.games")));
  } catch (const JavaError& error) {
    LogWarning("exception{}", error.what());
  }
}

void LeaderboardDataHolder::OnSocialPlatformLogin(bool success) {
  success ? StartDataLoad(false, std::nullopt) : ShowInfo("LEADERBOARDS_LOGIN_FAILED");
}

void LeaderboardDataHolder::OnSocialPlatformLogout() {
  Unload();
  // Unload clears the rows, so the own row can only be added after it.
  ShowOwnRow();
}

void LeaderboardDataHolder::OnNameChanged(const std::string& newName) {
  // The reference is set only while the row built from local data is shown: signed out, after a
  // failed download or with a private profile. Rows from the service keep the name they came with.
  if (!localLeaderboardEntry_) return;
  localLeaderboardEntry_->SetNameNScore(newName, localLeaderboardScoreImplementation->GetScore(), false, std::nullopt,
                                        std::nullopt);
}

// The player may have made the profile public in the meantime.
void LeaderboardDataHolder::OnApplicationFocusOrUnpause(bool activated) {
  if (!activated) {
    // The old value is kept in the condition because several such events may come before the
    // return, and a later one must not cancel the reload.
    forceReloadData_ = forceReloadData_ || makePublicButton->object().activeSelf();
  } else if (std::exchange(forceReloadData_, false) && SocialPlatformManager::IsLoggedIn()) {
    Reload();
  }
}

}  // namespace fk
