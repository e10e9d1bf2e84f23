/*
 * Simulates rewarded videos with a countdown sheet. Initialize and the end of a video both start a
 * timed load, whose end IsReady compares with unscaled time. Show opens the sheet, and its three
 * ways out all meet in End, which starts the next load before it posts the result.
 */
#include "platform/advert_service.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/http.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "platform/phone_switches.h"
#include "platform/sheets/sheet.h"

namespace fk {
namespace {

constexpr float kLoadSeconds = 2;
constexpr float kVideoSeconds = 5;

}  // namespace

class AdvertService::VideoSheet : public Sheet {
 public:
  explicit VideoSheet(std::function<void(ShowResult)> callback)
      : Sheet("AdvertSheet", "Local stand-in"), callback_(std::move(callback)) {}

  void Fill(SheetForm& form) override {
    // Rounds up, so 3.2 seconds left reads 4, and 0 appears once the whole time has passed.
    const int secondsLeft = std::max(static_cast<int>(std::ceil(endsAt_ - Time::unscaled())), 0);
    form.Label("Test video: no advert is shown");
    form.Entry("Countdown", "Seconds left", "", std::to_string(secondsLeft));
    form.Buttons({{"Close", [this] { End(ShowResult::Finished); }, secondsLeft == 0},
                  {"Skip", [this] { OnBack(); }},
                  {"Fail", [this] { End(ShowResult::Failed); }}});
  }
  void OnBack() override { End(ShowResult::Skipped); }

 private:
  void End(ShowResult result) {
    Close();
    instance().LoadNextVideo();
    // The callback and result are copied into the posted work, so it needs nothing from the sheet,
    // which is closed by then.
    if (callback_) PostToMainThread([callback = callback_, result] { callback(result); });
  }

  const float endsAt_ = Time::unscaled() + kVideoSeconds;
  std::function<void(ShowResult)> callback_;
};

AdvertService::AdvertService() {
  PhoneSwitches::instance().AddFlag("adverts.unsupported", "The phone cannot show adverts; read at launch",
                                    unsupported_);
  PhoneSwitches::instance().AddFlag("adverts.never_ready", "No video is ever ready", neverReady_);
}

AdvertService& AdvertService::instance() { return Singleton<AdvertService>(); }

void AdvertService::Initialize(std::string_view /*gameId*/, bool /*testMode*/) { LoadNextVideo(); }

bool AdvertService::IsReady(std::string_view /*placementId*/) const {
  // The first test guards the dereference, as there is no time before Initialize.
  return readyAt_ && Time::unscaled() >= *readyAt_ && !neverReady_ && Http::isNetworkOn();
}

void AdvertService::Show(std::string_view /*placementId*/, ShowOptions options) {
  // Infinity keeps isInitialized true while IsReady is false, until End sets a real time.
  readyAt_ = std::numeric_limits<float>::infinity();
  Sheets::Open<VideoSheet>(std::move(options.resultCallback));
}

void AdvertService::LoadNextVideo() { readyAt_ = Time::unscaled() + kLoadSeconds; }

}  // namespace fk
