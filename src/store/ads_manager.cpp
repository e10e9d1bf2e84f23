/*
 * Shows rewarded video adverts through AdvertService and reports how each one ended. The
 * constructor registers the provider and starts the service, and the availability and readiness
 * checks build on that registration. Showing an advert creates an id for it, which goes to the
 * service with the player's data and back to the caller with the result.
 */
#include "store/ads_manager.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/random.h"
#include "platform/advert_service.h"
#include "platform/settings.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr char kPlacementId[] = "rewardedVideo";

}  // namespace

AdsManager::AdsManager() {
  AdvertService& service = AdvertService::instance();
  if (!service.isSupported() || service.isInitialized()) return;
  availableAdsProviders.insert(AdsProvider::RewardedVideo);
  service.Initialize(Singleton<Settings>().advertsAndroidGameId, false);
}

bool AdsManager::Available(AdType adType) const {
  return adType == AdType::Rewarded && availableAdsProviders.contains(AdsProvider::RewardedVideo);
}

bool AdsManager::IsReady(AdType adType) const {
  // The moment of limitAdsUntil itself already counts as allowed, and a limit of 0 does not hold
  // anything back.
  return Available(adType) && WallClock::UtcNow().ticks >= AllPersistentInfo::instance().limitAdsUntil &&
         AdvertService::instance().IsReady(kPlacementId);
}

void AdsManager::ShowAd(AdType adType, OnShown callback) {
  AdvertService& service = AdvertService::instance();
  // On this path the callback runs before ShowAd returns, and gets no advert id.
  if (!Available(adType) || !service.IsReady(kPlacementId)) return callback(AdShowResult::Failed, std::nullopt);

  const DateTime today{TimeDelta::ServerNow()};
  // The date is padded to eight digits, so 7 March 2024 gives "20240307_" followed by the random
  // id.
  const std::string adId = fmt::format("{:04}{:02}{:02}_{}", today.year(), today.month(), today.day(), RandomId());
  const std::string playerId =
      fmt::format(R"(v{}_{{"deviceid":"{}","adid":"{}"}})", AllPersistentInfo::thisClientVersion,
                  AllPersistentInfo::instance().userInfo->deviceId.value_or(""), adId);
  // The callback and the id are captured by copy, because the result may come after ShowAd has
  // returned. The cast requires both result enums to keep the same numeric values.
  service.Show(kPlacementId, {playerId, [callback, adId](AdvertService::ShowResult result) {
                                callback(static_cast<AdShowResult>(result), adId);
                              }});
}

}  // namespace fk
