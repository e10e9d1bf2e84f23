#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/delegate.h"
#include "engine/singleton.h"

namespace fk {

// The game's only contact with the rewarded-video service, which it initialises when it is made.
class AdsManager : public Object {
 public:
  enum class AdType { Rewarded = 1 };
  enum class AdShowResult { Failed, Skipped, Finished };
  enum class AdsProvider { RewardedVideo = 1 };

  // The advert id is absent when no video was shown.
  using OnShown = Delegate<void(AdShowResult, const std::optional<std::string>& adId)>;

  AdsManager();
  static AdsManager& instance() { return Singleton<AdsManager>(); }
  // For callers that only want the manager to exist.
  void Init() {}

  // Whether this phone shows videos at all, and whether one may be offered now.
  bool Available(AdType adType) const;
  bool IsReady(AdType adType) const;
  // Fails at once when no video is loaded. It does not look at the player's limit.
  void ShowAd(AdType adType, OnShown callback);

  std::set<AdsProvider> availableAdsProviders;
};

}  // namespace fk
