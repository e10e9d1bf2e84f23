#pragma once

#include <string>

#include "engine/delegate.h"
#include "engine/object.h"
#include "engine/singleton.h"

namespace fk {

// TODO: the social network.
class FacebookManager : public Object {
 public:
  enum class PostMessageType { Victory, Discover, LevelUp };

  static FacebookManager& instance() { return Singleton<FacebookManager>(); }

  // While the network's own interface is shown over the game.
  bool visible() const { return false; }

  struct FeedPost {
    std::string link;
  };
  void PostMessageToFeed(FeedPost /*post*/, Delegate<void(bool)> callback) { callback(false); }
  // Reports the empty text when it has been posted.
  void PostMessage(int /*monsterId*/, PostMessageType /*messageType*/, Delegate<void(const std::string&)> onResult) {
    onResult("not supported");
  }
};

}  // namespace fk
