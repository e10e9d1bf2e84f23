#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object.h"

namespace fk {

// The local stand-in for the social network's client library. The log-in is kept in "social.json", pictures come from
// the backend, and nothing is published. Answers come in a later frame. Its switches start with "social.".
class SocialNetwork : public Object {
 public:
  struct Result {
    bool cancelled = false;
    std::string error;
  };
  using OnResult = std::function<void(const Result&)>;

  struct Post {
    std::string recipientId;
    std::optional<std::string> link;
    std::string title;
    std::string caption;
    std::string description;
    std::optional<std::string> picture;
    std::string mediaSource;
  };

  SocialNetwork();
  static SocialNetwork& instance();

  // `onHideGame` gets false when a sheet covers the game, and true when it is gone.
  void Init(std::function<void()> onComplete, std::function<void(bool isGameShown)> onHideGame);
  bool isInitialized() const { return initialized_; }
  void ActivateApp() {}

  bool isLoggedIn() const { return initialized_ && player_ >= 0; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, OnResult answer);
  void LogOut() { SetPlayer(-1); }

  // "/me?fields=...", with or without "friends.limit(N)". The body is null after a failure.
  void Get(const std::string& path, std::function<void(const nlohmann::json& body)> answer);
  // The dialog of both the feed share and the link share.
  void Share(Post post, OnResult answer);

 private:
  class ShareSheet;

  void SetPlayer(int index);
  void Uncover(const OnResult& answer, Result result);
  nlohmann::json Person(const std::string& id, const std::string& name, std::optional<int> picture) const;
  nlohmann::json FriendsPage(const std::string& path) const;

  bool initialized_ = false;
  // An index into kTestPlayers, or -1.
  int player_ = -1;
  std::function<void(bool)> onHideGame_;

  bool initFails_ = false;
  bool graphFails_ = false;
  bool noFriends_ = false;
  bool picturesFail_ = false;
  double answerDelay_ = 0;
};

}  // namespace fk
