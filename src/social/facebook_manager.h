#pragma once

#include <string>

#include "engine/singleton.h"
#include "social/facebook.h"

namespace fk {

// The game's one entry to the social network, which it initialises when it is made.
class FacebookManager : public Object {
 public:
  using Facade = qrvPlugin::Facebook::CrossPlatform;
  using OnDone = qrvPlugin::Facebook::OnDone;

  enum class PostMessageType { Victory, Discover, LevelUp };

  FacebookManager();
  static FacebookManager& instance() { return Singleton<FacebookManager>(); }
  void InitFacebookManager() {}

  const qrvPlugin::Facebook::Permissions readPermissions{"public_profile", "user_friends", "email"};
  const std::string appId;
  // While the network's own interface may be over the game, which then ignores the back key.
  bool visible() const { return visible_; }

  void Login(OnDone callback, bool silentLogin);
  void Logout(OnDone callback = {}) { Facade::Logout(std::move(callback)); }
  bool IsLoggedIn() const { return Facade::IsLoggedIn(); }
  void GetUserInfo(qrvPlugin::Facebook::OnUserInfo callback) { Facade::GetUserInfo(std::move(callback)); }
  void GetFriends(int friendCount, qrvPlugin::Facebook::OnFriends onResult, const std::string& pagingToken,
                  bool nextPage);

  // Sharing. All but PostMessageToFeed wait behind the loading overlay.
  void PostCapturedImage(std::string_view textureInBytes, OnDone onResult);
  void PostMessageToFeed(qrvPlugin::Facebook::FeedPost post, OnDone callback);
  // Reports the empty text when it has been posted, else "not posted" or "not supported".
  void PostMessage(int monsterId, PostMessageType messageType, Delegate<void(const std::string&)> onResult);

 private:
  // Shows the overlay, and gives the answer's handler, which hides it.
  OnDone BeginPost(OnDone onResult);

  bool visible_ = false;
};

}  // namespace fk
