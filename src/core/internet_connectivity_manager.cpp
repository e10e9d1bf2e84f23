#include "core/internet_connectivity_manager.h"

#include <utility>

#include "core/manager_component.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "platform/settings.h"

namespace fk::qrvPlugin {
namespace {

// An activation earlier than this is the one that follows start-up.
constexpr double kStartUpSeconds = 2;
constexpr double kSecondsBetweenRechecks = 1;
constexpr double kProbeTimeoutSeconds = 10;

}  // namespace

InternetConnectivityManager& InternetConnectivityManager::instance() {
  return Singleton<InternetConnectivityManager>();
}

InternetConnectivityManager::InternetConnectivityManager()
    : checkWwwAddress_(Singleton<Settings>().connectivityHost + "/ncsi.txt"),
      checkResponseContent_(ToUpper("Microsoft NCSI")) {}

void InternetConnectivityManager::AddOnChange(Handler handler) {
  if (onChange_.empty()) {
    ManagerComponent& hub = ManagerComponent::instance();
    hub.StartRoutine(CheckConnectionState());
    hub.onUpdate.Add(this, &InternetConnectivityManager::OnUpdate);
    hub.onApplicationFocusOrUnpause.Add(this, &InternetConnectivityManager::OnApplicationFocusOrUnpause);
  }
  onChange_.Add(handler);
  if (currentState_ != ConnectionState::Initializing) handler(currentState_);
}

// The probe and its report run on the hub by themselves, so that stopping the routine that asked loses neither.
Routine InternetConnectivityManager::CheckConnectionState() {
  if (isCheckingNow_) {
    co_await Until([this] { return !isCheckingNow_; });
  } else {
    co_await ManagerComponent::instance().StartRoutine(ProbeAndReport());
  }
}

Routine InternetConnectivityManager::ProbeAndReport() {
  const ConnectionState before = currentState_;
  co_await CheckConnectionState_internal();
  if (currentState_ != before) onChange_.Raise(currentState_);
}

Routine InternetConnectivityManager::CheckConnectionState_internal() {
  if (!std::exchange(isCheckingNow_, true)) {
    if (replacementProbe) {
      co_await NextFrame();
      currentState_ = replacementProbe();
    } else {
      HttpOptions options;
      options.timeoutSeconds = kProbeTimeoutSeconds;
      const HttpRequest request = Http::Get(checkWwwAddress_, options);
      co_await request;
      currentState_ = Judge(request.response());
    }
    lastTimeChecked_ = Time::real();
    isCheckingNow_ = false;
  }
  co_await NextFrame();
}

ConnectionState InternetConnectivityManager::Judge(const HttpResponse& answer) const {
  // The connection was made, to another user's process: the network is there, and the backend's calls, which go
  // there too and are not sent either, tell the player that this is not their server.
  if (answer.foreignPeer) return ConnectionState::Connected;
  if (answer.transportFailed()) return ConnectionState::NotConnected;
  const bool isExpected = ToUpper(answer.body).find(checkResponseContent_) != std::string::npos;
  return isExpected ? ConnectionState::Connected : ConnectionState::LimitedAccess;
}

void InternetConnectivityManager::OnUpdate() {
  const float period = isConnected() ? checkIntervalWhenAvailable : checkIntervalWhenNotAvailable;
  if (Time::real() > lastTimeChecked_ + period && !isCheckingNow_) {
    ManagerComponent::instance().StartRoutine(CheckConnectionState());
  }
}

void InternetConnectivityManager::OnApplicationFocusOrUnpause(bool activated) {
  if (!activated) return;
  if (Time::real() < kStartUpSeconds) {
    ManagerComponent::instance().StartRoutine(CheckConnectionState());
  } else if (std::exchange(checksLeft_, onReturnToAppInitialCheckCount) == 0) {
    ManagerComponent::instance().StartRoutine(SmartCheckerAfterFocusOrUnpause());
  }
}

// A phone often needs some seconds to reconnect after sleeping, so nothing is reported until the series is over.
Routine InternetConnectivityManager::SmartCheckerAfterFocusOrUnpause() {
  const ConnectionState initialState = currentState_;
  co_await CheckConnectionState_internal();
  for (; !isConnected() && checksLeft_ > 0; --checksLeft_) {
    co_await Seconds(kSecondsBetweenRechecks);
    co_await CheckConnectionState_internal();
  }
  checksLeft_ = 0;
  if (currentState_ != initialState) onChange_.Raise(currentState_);
}

}  // namespace fk::qrvPlugin
