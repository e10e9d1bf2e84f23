#pragma once

#include "engine/object.h"
#include "engine/singleton.h"

namespace fk {

// TODO: rewarded adverts.
class AdsManager : public Object {
 public:
  static AdsManager& instance() { return Singleton<AdsManager>(); }

  // For callers that only want the manager to exist.
  void Init() {}
};

}  // namespace fk
