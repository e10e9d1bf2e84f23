#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fk {

// The local stand-in for a rewarded-video service: a countdown on a sheet. It contacts nothing and keeps nothing of
// what it is given. Its switches start with "adverts.".
class AdvertService {
 public:
  enum class ShowResult { Failed, Skipped, Finished };

  struct ShowOptions {
    std::string serverSidePlayerId;
    // Once, on the main thread, in a later frame.
    std::function<void(ShowResult)> resultCallback;
  };

  AdvertService();
  static AdvertService& instance();

  bool isSupported() const { return !unsupported_; }
  bool isInitialized() const { return readyAt_.has_value(); }
  void Initialize(std::string_view gameId, bool testMode);
  bool IsReady(std::string_view placementId) const;
  void Show(std::string_view placementId, ShowOptions options);

 private:
  class VideoSheet;

  void LoadNextVideo();

  // In unscaled time.
  std::optional<float> readyAt_;
  bool unsupported_ = false;
  bool neverReady_ = false;
};

}  // namespace fk
