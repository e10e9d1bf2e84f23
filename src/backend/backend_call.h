// Internal to BackendAPI.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/backend_api.h"

namespace fk {

class AllPersistentInfo;

// An answer as the retry logic sees it, whatever its payload.
struct BackendAnswer {
  qrvPlugin::AzureServices::AzureStatus status;
  // A 200 that parsed; the members below mean nothing without one.
  bool hasData = false;
  Ticks prevUpdateTimestamp = 0;
  bool lacksPayload = false;
  Delegate<BackendAPI::ValidationResult()> validate;
  // Hands the payload to the caller.
  Action deliver;
};

// One call, from its making until it succeeds or is given up.
struct BackendCall {
  // Notes the current store and account, and draws the request id.
  BackendCall();

  // After a sign-out, a restore or a reload, the answer's totals and stamp are not about the store that is current.
  bool OutlivedItsStore() const;
  // Sending it now would apply it to someone else's account.
  bool OutlivedItsAccount() const;
  // It was sent so long ago that the backend may have forgotten its answer, and would apply it again.
  bool OutlivedItsReplay() const;
  // Notes a send at this moment.
  void NoteSend();

  std::string endpoint;
  // The earliest stamp that it was sent with, on the backend's clock; none until it is first sent. A stamp that the
  // backend takes lies within a minute of its own clock, so a send that it applied was not made before this.
  std::optional<Ticks> firstSent;
  std::string requestId;
  bool check = false;
  // Asks for the time on behalf of the call behind it.
  bool isResync = false;
  // Stamps the request anew and posts it.
  Delegate<void(const BackendCall& call, Delegate<void(BackendAnswer)> onAnswer)> post;

 private:
  // None for a call made before any store was loaded.
  std::optional<Ref<AllPersistentInfo>> store_;
  std::string account_;
};

}  // namespace fk
