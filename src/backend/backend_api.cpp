// The queue of calls: sending, checking, resending and giving up. The endpoints are in backend_api_endpoints.cpp.
#include "backend/backend_api.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "backend/backend_call.h"
#include "backend/server_busy_note.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scope_exit.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "protocol/backend_address.h"
#include "protocol/call_signature.h"
#include "records/date_helper.h"
#include "records/time_delta.h"
#include "state/all_persistent_info.h"
#include "state/fatal_messages.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using qrvPlugin::AzureServices::AzureStatus;

constexpr int kForbidden = 403;
constexpr int kServiceUnavailable = 503;

constexpr float kResendDelaySeconds = 0.5f;
// A busy backend is asked again after this, twice as long each time it is still busy, up to the longest pause.
constexpr float kFirstBusyPauseSeconds = 0.5f;
constexpr float kLongestBusyPauseSeconds = 4;
constexpr char kFetchEndpoint[] = "User/GetUserData";

// Nothing came back, or the connection broke in the middle of the answer.
bool IsConnectionFailure(const AzureStatus& status) {
  return status.IsError && (status.StatusCode == 0 || status.StatusCode == AzureStatus::kOk);
}

// Waiting does not mend that, so it is not sent again.
bool IsDamagedAccount(const AzureStatus& status) {
  return status.StatusCode == AzureStatus::kInternalServerError && status.Reason == protocol::kDamagedAccount;
}

// The backend cannot verify the call: the game does not hold its secret. A stranger on the port could answer so too;
// it is told apart from an answer without the backend's signature only to say what to check.
bool IsRefusedSecret(const AzureStatus& status) {
  return status.StatusCode == kForbidden && status.Reason == protocol::kWrongSignature;
}

// The backend refused the call's time, not its signature: its clock and the one that signs are too far apart. The game
// signs with the machine's true time, which a backend on the same machine keeps too, so waiting does not mend this.
bool IsRefusedTime(const AzureStatus& status) {
  return status.StatusCode == kForbidden && status.Reason == protocol::kCallTimeOff;
}

// The backend had no room for the call, or is stopping, and applied nothing: it is asked again later, as often as it
// takes, like a backend that cannot be reached.
bool IsBusy(const AzureStatus& status) { return !status.IsError && status.StatusCode == kServiceUnavailable; }

}  // namespace

BackendAPI& BackendAPI::instance() { return Singleton<BackendAPI>(); }

BackendAPI::BackendAPI() : azureWebApp(AzureEndPoint()) {
  azureWebApp.secret = Singleton<Settings>().backendSecret;
  ManagerComponent::instance().Init();
}

std::string BackendAPI::AzureEndPoint() {
  const std::string& host = Singleton<Settings>().backendHost;
  const std::regex loopback(R"(http://(127(\.\d{1,3}){3}|localhost|\[::1\])(:\d+)?(/.*)?)");
  if (!host.starts_with("https://") && !host.starts_with(protocol::kUnixScheme) && !std::regex_match(host, loopback)) {
    throw std::invalid_argument("the backend's address must start with https://, unless it is on this machine");
  }
  return fmt::format("{}/api/v{}/", host, AllPersistentInfo::thisClientVersion);
}

bool BackendAPI::HasUnconfirmedCalls() {
  const BackendAPI* api = SingletonIfAny<BackendAPI>();
  return api && (!api->isIdle() || api->abandonedSinceMerge_);
}

std::string BackendAPI::Describe() const {
  if (calls_.empty()) return "no call waits";
  const InternetConnectivityManager& watcher = InternetConnectivityManager::instance();
  return fmt::format("{} calls wait, the first {} ({}), after {} failures; the connection is {}", calls_.size(),
                     calls_.front()->endpoint, busy_ ? "on its way or about to be sent again" : "not yet sent",
                     errorCount, watcher.isConnected() ? "up" : "down");
}

void BackendAPI::Enqueue(std::shared_ptr<BackendCall> call) {
  calls_.push_back(std::move(call));
  SendNext();
}

void BackendAPI::SendNext() {
  if (busy_) return;
  while (!calls_.empty() && calls_.front()->OutlivedItsAccount()) calls_.pop_front();
  if (calls_.empty()) return;
  if (calls_.front()->OutlivedItsReplay()) return GiveUpOldCall();

  busy_ = true;
  BackendCall& call = *calls_.front();
  call.NoteSend();
  call.post(call, [this](BackendAnswer answer) {
    ManagerComponent::instance().QueueEvent({this, [this, answer] { HandleAnswer(answer); }});
  });
}

void BackendAPI::HandleAnswer(const BackendAnswer& answer) {
  const BackendCall& call = *calls_.front();
  // The next call goes out also when a caller's callback throws.
  const ScopeExit goOn([this] { SendNext(); });

  // Only a row of busy answers keeps the note up.
  if (!IsBusy(answer.status)) ServerBusyNote::instance().OnOtherOutcome();
  const bool isStale = call.OutlivedItsStore() || call.OutlivedItsAccount();
  if (call.OutlivedItsAccount() || (isStale && answer.hasData)) return DropFirst();
  // Before anything else of the answer is looked at. A refusal of the game's secret, or of its call's time, cannot bear
  // a signature that the game can check, so it is told apart first.
  if (IsRefusedSecret(answer.status)) {
    LogWarning("{} failed: the backend does not take this game's secret", call.endpoint);
    Abandon();
    return ShowBackendRefusalDialog(BackendRefusal::WrongSecret);
  }
  if (IsRefusedTime(answer.status)) {
    LogWarning("{} failed: the backend's clock and this machine's are too far apart", call.endpoint);
    Abandon();
    return ShowBackendRefusalDialog(BackendRefusal::ClockOff);
  }
  // Nothing of a busy answer is used, signed or not, and the backend's own may be unsigned when it drops a connection
  // that it has no room to read.
  if (IsBusy(answer.status)) return WaitWhileBusy();
  if (answer.status.NotFromOwnBackend) {
    LogWarning("{} failed: the answer does not bear the backend's signature, so another program answered",
               call.endpoint);
    Abandon();
    return ShowBackendRefusalDialog(BackendRefusal::NotOwnBackend);
  }
  busyPauseSeconds_ = 0;
  if (answer.hasData && answer.prevUpdateTimestamp == protocol::kReloadOrder) return Reload();
  if (IsConnectionFailure(answer.status)) {
    ManagerComponent::instance().StartRoutine(ProbeThenResend());
    return;
  }

  if (IsDamagedAccount(answer.status)) {
    LogWarning("{} failed: the backend cannot read this account", call.endpoint);
    Abandon();
    return AllPersistentInfo::HandleDamagedAccount();
  }

  const ValidationResult verdict = answer.hasData && call.check ? answer.validate() : ValidationResult::Undefined;
  if (answer.hasData && !answer.lacksPayload && (!call.check || verdict == ValidationResult::Valid)) {
    return Succeed(answer);
  }
  LogWarning("{} failed: {}{}", call.endpoint, answer.status.StatusDescription,
             answer.hasData ? ", but not valid" : "");
  Fail(verdict == ValidationResult::BadTime || answer.status.StatusCode == AzureStatus::kUnauthorized);
}

void BackendAPI::Succeed(const BackendAnswer& answer) {
  if (calls_.front()->check) errorCount = 0;
  const bool isFetch = calls_.front()->endpoint == kFetchEndpoint;
  DropFirst();
  if (AllPersistentInfo* store = AllPersistentInfo::loadedInstance()) {
    Ticks& held = store->prevUserDataUpdateTimestamp;
    // A fetch replaces the account, so its stamp replaces the held one, even a later one that the backend has lost:
    // otherwise every start would find the two apart and fetch again.
    if (isFetch && answer.prevUpdateTimestamp < held) {
      LogWarning(
          "The backend's account stands at stamp {}, before the {} that this game had seen: it is taken as it is",
          answer.prevUpdateTimestamp, held);
    }
    held = isFetch ? answer.prevUpdateTimestamp : std::max(held, answer.prevUpdateTimestamp);
  }
  answer.deliver();
}

void BackendAPI::Fail(bool clockIsOff) {
  if (++errorCount >= MAX_ERRORS) {
    Abandon();
    AllPersistentInfo::HandleTotalFail();
  } else if (clockIsOff) {
    ResyncClock();
  } else {
    ManagerComponent::instance().QueueEvent({this, &BackendAPI::Resend}, kResendDelaySeconds);
  }
}

void BackendAPI::Reload() {
  Abandon();
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  AllPersistentInfo::instance().LoadInfo(true, false);
}

// Sent again, it might be applied again; whether the backend applied it, the account that it holds now tells.
void BackendAPI::GiveUpOldCall() {
  LogWarning("{} has waited longer than the backend keeps answers, so the account is fetched in its place",
             calls_.front()->endpoint);
  Reload();
  SendNext();
}

// A resync takes with it the call that was waiting for it.
void BackendAPI::Abandon() {
  abandonedSinceMerge_ = true;
  while (calls_.front()->isResync) calls_.pop_front();
  DropFirst();
}

void BackendAPI::DropFirst() {
  calls_.pop_front();
  busy_ = false;
}

void BackendAPI::Resend() {
  calls_.front()->check = true;
  busy_ = false;
  SendNext();
}

// The question for the time jumps the queue, and the failed call, now second, follows with a corrected stamp.
void BackendAPI::ResyncClock() {
  calls_.front()->check = true;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  GetGeneralData(store.allMonstersVersion, store.allAbilitiesVersion, store.allOtherItemsVersion, store.allItemsVersion,
                 store.allRecipesVersion, store.allStoreOffersVersion, store.allDailyOffersVersion,
                 store.allChallengesVersion, protocol::kNoStamp,
                 [](const std::shared_ptr<GeneralDataResponse>& answer) {
                   TimeDelta::SetTimeDelta(DateHelper::WithinCalendar(answer->t) - WallClock::UtcNow().ticks);
                 });
  std::rotate(calls_.begin(), std::prev(calls_.end()), calls_.end());
  calls_.front()->isResync = true;
  busy_ = false;
}

void BackendAPI::WaitWhileBusy() {
  busyPauseSeconds_ =
      busyPauseSeconds_ == 0 ? kFirstBusyPauseSeconds : std::min(2 * busyPauseSeconds_, kLongestBusyPauseSeconds);
  LogWarning("{} is asked again in {} s: the backend is busy", calls_.front()->endpoint, busyPauseSeconds_);
  ServerBusyNote::instance().OnBusy();
  ManagerComponent::instance().QueueEvent({this, &BackendAPI::Resend}, busyPauseSeconds_);
}

// Tells a failing backend, which counts, from a lost connection, which is waited out.
Routine BackendAPI::ProbeThenResend() {
  InternetConnectivityManager& watcher = InternetConnectivityManager::instance();
  // A probe that began before the failure may know nothing of it.
  co_await Until([&watcher] { return !watcher.isCheckingNow(); });
  co_await watcher.CheckConnectionState();

  if (watcher.isConnected()) {
    LogWarning("{} failed: no answer", calls_.front()->endpoint);
    Fail(false);
    SendNext();
  } else {
    co_await Until([&watcher] { return watcher.isConnected(); });
    Resend();
  }
}

}  // namespace fk
