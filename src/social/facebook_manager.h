#pragma once

#include "engine/object.h"
#include "engine/singleton.h"

namespace fk {

// TODO: the social network.
class FacebookManager : public Object {
 public:
  static FacebookManager& instance() { return Singleton<FacebookManager>(); }

  // While the network's own interface is shown over the game.
  bool visible() const { return false; }
};

}  // namespace fk
