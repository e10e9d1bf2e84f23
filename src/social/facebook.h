// The social network's facade, and the layer that talks to its client library. Every callback may be empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/devices/selection.h"
#include "engine/delegate.h"
#include "social/fb_user_info.h"

namespace fk::qrvPlugin {

namespace Facebook {

// The cursors of a page, and the addresses of its neighbours, which only tell that those exist.
struct FBPaging {
  std::string before, after, next, previous;
};

struct FriendsPage {
  std::vector<FBUserInfo> friends;
  FBPaging paging;
};

struct FeedPost {
  std::string app_id, display, link, picture, name, caption, description;
};

using Permissions = std::vector<std::string>;
using OnDone = Delegate<void(bool)>;
// These get nothing when the player is logged out or the request fails.
using OnUserInfo = Delegate<void(const std::shared_ptr<FBUserInfo>&)>;
using OnFriends = Delegate<void(const std::optional<FriendsPage>&)>;

}  // namespace Facebook

namespace Native {

struct FacebookAndroidIOS {
  static void Initialize();
  static void InitCallback();
  static void OnHideGame(bool isGameShown);

  static void Login(const Facebook::Permissions& permissions, Facebook::OnDone response);
  static bool IsLoggedIn();
  // Reports whether a log-in was ended.
  static void Logout(Facebook::OnDone callback);

  static void GetUserInfo(Facebook::OnUserInfo action);
  static Facebook::FBUserInfo GetFacebookUserFromDictionary(const nlohmann::json& person);
  // An empty token asks for the first page.
  static void GetFriends(int howManyFriends, Facebook::OnFriends callback, const std::string& pagingToken,
                         bool nextPage);

  // Each logs in first if it has to. No image is ever sent, so posting one always fails.
  static void LoginAndPostImage(const Facebook::Permissions& permissions, std::string_view bytes,
                                Facebook::OnDone callback);
  static void PostImage(std::string_view bytes, Facebook::OnDone callback);
  static void LoginAndShareFeed(const Facebook::Permissions& permissions, const Facebook::FeedPost& post,
                                Facebook::OnDone callback);
  static void ShareFeed(const Facebook::FeedPost& post, Facebook::OnDone callback);
  static void LoginAndShareLink(const Facebook::Permissions& permissions, const std::string& link,
                                const std::string& title, const std::string& description, const std::string& picture,
                                Facebook::OnDone callback);
  static void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                        const std::string& picture, Facebook::OnDone callback);

  // The failed log-ins, one after another.
  static const std::string& ErrorLog();
  static void ClearErrorLog();
};

}  // namespace Native

namespace Facebook {

struct AndroidIOS {
  using Layer = Native::FacebookAndroidIOS;

  static Permissions& readPermissions();

  static bool IsFacebookSupported() { return true; }
  // The library has the application id in its own configuration.
  static void Initialize(const std::string& /*appId*/) { Layer::Initialize(); }
  static void SetPermissions(Permissions permissions) { readPermissions() = std::move(permissions); }
  static void Login(OnDone callback, bool /*silentLogin*/) { Layer::Login(readPermissions(), callback); }
  static void Logout(OnDone callback) { Layer::Logout(callback); }
  static bool IsLoggedIn() { return Layer::IsLoggedIn(); }
  static void GetUserInfo(OnUserInfo callback) { Layer::GetUserInfo(callback); }
  static void PostImage(std::string_view bytes, OnDone callback) {
    Layer::LoginAndPostImage(readPermissions(), bytes, callback);
  }
  static void PostMessageToFeed(const FeedPost& post, OnDone callback) {
    Layer::LoginAndShareFeed(readPermissions(), post, callback);
  }
  static void GetFriends(int friendCount, OnFriends callback, const std::string& pagingToken, bool nextPage) {
    Layer::GetFriends(friendCount, callback, pagingToken, nextPage);
  }
};

struct Fake {
  static bool IsFacebookSupported() { return false; }
  static void Initialize(const std::string&) {}
  static void SetPermissions(const Permissions&) {}
  static void Login(OnDone callback, bool) { callback(false); }
  static void Logout(OnDone callback) { callback(true); }
  static bool IsLoggedIn() { return false; }
  static void GetUserInfo(OnUserInfo callback) { callback(nullptr); }
  static void PostImage(std::string_view, OnDone callback) { callback(false); }
  static void PostMessageToFeed(const FeedPost&, OnDone) {}
  static void PostMessage(std::string_view, std::string_view, std::string_view, std::string_view, OnDone callback) {
    callback(false);
  }
  static void GetFriends(int, OnFriends callback, const std::string&, bool) { callback(std::nullopt); }
};

struct CrossPlatform : Selected {};

}  // namespace Facebook

}  // namespace fk::qrvPlugin
