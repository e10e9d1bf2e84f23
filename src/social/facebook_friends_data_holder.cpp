/*
 * Shows the player's Facebook friends one page at a time. Each load empties the panel through
 * UnloadFriends, asks FacebookManager for a page and lets ShowPage build the rows when it arrives.
 * A request number shared by these steps weeds out answers that come too late.
 */
#include "social/facebook_friends_data_holder.h"

#include "engine/resources.h"
#include "records/user_info.h"
#include "social/facebook_manager.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using namespace qrvPlugin::Facebook;

constexpr float kRowPitch = 0.32f;

}  // namespace

void FacebookFriendsDataHolder::OnShow() {
  if (FacebookManager::instance().IsLoggedIn()) LoadFriends("", false);
}

void FacebookFriendsDataHolder::LoadFriends(const std::string& pagingToken, bool loadNextPage) {
  UnloadFriends();
  // Follows UnloadFriends, which would otherwise reset the text and enable the button again.
  loginButtonText->SetText(Translate("LOADING"));
  loginButtonCollider->SetEnabled(false);
  // If UnloadFriends raised the number to 5, this request holds 5. Another load makes it 6, and
  // the answer to 5 is dropped.
  const auto onPage = [this, request = request_](const std::optional<FriendsPage>& page) {
    if (request != request_) return;
    // Removes the loading state first, so a failed request leaves a usable log-in button.
    UnloadFriends();
    if (page) ShowPage(*page);
  };
  FacebookManager::instance().GetFriends(howManyFriendsToLoad, {this, onPage}, pagingToken, loadNextPage);
}

void FacebookFriendsDataHolder::UnloadFriends() {
  ++request_;
  SetPaging({});
  loginButton->object().SetActive(true);
  loginButtonText->SetText(Translate("LOG_IN"));
  loginButtonCollider->SetEnabled(true);
  rows_.Clear();
}

void FacebookFriendsDataHolder::ShowPage(const FriendsPage& page) {
  const Template rowTemplate = Resources::LoadTemplate("FriendEntry");
  for (const FBUserInfo& person : page.friends) {
    LeaderboardEntry& row = rows_.Add(rowTemplate, *friendEntryParent, kRowPitch);
    row.userName->SetText(person.name.value_or(""));
    // A person without an id is not taken for the player.
    row.UpdateEntry(person.id && person.id == AllPersistentInfo::instance().userInfo->facebookId);
    // Guards the url, which is dereferenced below.
    if (!person.HasValidPicture()) continue;
    rows_.StartPictureWait(ManageAccountInfoScreenActions::DownloadFBPicture(*person.picture.data.url,
                                                                             {&row, &LeaderboardEntry::ShowPicture}));
  }
  SetPaging(page.paging);
  loginButton->object().SetActive(false);
}

void FacebookFriendsDataHolder::SetPaging(const FBPaging& paging) {
  // The last page can still have an after cursor, so the token is kept only if a next page exists.
  // The buttons follow the tokens.
  nextPageToken_ = paging.next.empty() ? "" : paging.after;
  previousPageToken_ = paging.previous.empty() ? "" : paging.before;
  nextPage->object().SetActive(!nextPageToken_.empty());
  previousPage->object().SetActive(!previousPageToken_.empty());
}

}  // namespace fk
