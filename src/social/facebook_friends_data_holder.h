#pragma once

#include "social/facebook.h"
#include "social/leaderboard_entry.h"

namespace fk {

class BoxCollider;

// The account screen's panel of friends from the social network, a page at a time.
class FacebookFriendsDataHolder : public Component {
 public:
  int howManyFriendsToLoad = 7;
  // Shown while logged out, and with another caption while a page is on its way.
  Ref<GUIButton2D> loginButton;
  Ref<Text2D> loginButtonText;
  Ref<BoxCollider> loginButtonCollider;
  Ref<SceneObject> friendEntryParent;
  Ref<GUIButton2D> previousPage, nextPage;

  // An empty token loads the first page.
  void LoadFriends(const std::string& pagingToken, bool loadNextPage);
  void UnloadFriends();
  void NextPage_ButtonClick() { LoadFriends(std::string(nextPageToken_), true); }
  void PreviousPage_ButtonClick() { LoadFriends(std::string(previousPageToken_), false); }

  void OnShow() override;
  void OnHide() override { UnloadFriends(); }

 private:
  void ShowPage(const qrvPlugin::Facebook::FriendsPage& page);
  void SetPaging(const qrvPlugin::Facebook::FBPaging& paging);

  LeaderboardRows rows_;
  // Empty when there is no such page.
  std::string previousPageToken_, nextPageToken_;
  // Only the latest request's answer counts.
  int request_ = 0;
};

}  // namespace fk
