#pragma once

#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "server/backend.h"
#include "server/endpoint.h"
#include "server/taken_calls.h"

namespace fk::server {

// Turns the body of a call into the body of its answer: the envelope's checks, one transaction around the endpoint's
// handler, replays and reload orders. Any thread may call it; calls are applied one after another.
class Api {
 public:
  // The options must have their clock and their log.
  explicit Api(const BackendOptions& options);
  // Stores what is remembered of the last signed calls in the process alone.
  ~Api();

  // Returns once the call is committed. Throws a Rejection for a bad request or an account that cannot be read (a 500
  // with protocol::kDamagedAccount, and the damage logged), and std::exception if the storage fails; either way
  // nothing has changed. An empty id means that the call is not protected against resends, and so
  // does a call without a deviceId: its stored answer would go to anyone who names the id.
  // A call that came signed through a port is applied at most once, whatever comes between (see TakenCalls): a
  // repeat gets its stored answer, a reload order, or 409, and a call that cannot be told apart from one applied
  // before gets 503.
  std::string Serve(const Endpoint& endpoint, std::string_view body, const std::string& requestId,
                    std::optional<SignedCall> signedCall = std::nullopt);
  // Between calls.
  std::optional<std::string> AccountJson(const std::string& deviceId);

 private:
  struct Answer {
    Ticks stamp = 0;
    Payload payload;
  };

  void StoreTakenCalls();
  Answer Transact(const Endpoint& endpoint, const Envelope& envelope, const Endpoint::Action& action,
                  const std::string& requestId, const std::optional<SignedCall>& signedCall);
  Answer Apply(const Endpoint& endpoint, const Endpoint::Action& action, Call& call, const std::string& requestId,
               const std::optional<SignedCall>& signedCall);
  Answer Repeat(const Endpoint& endpoint, Replay replay, Call& call);
  Answer ApplyLogin(const Endpoint::Action& action, Call& call);
  Answer ApplyToAccount(const Endpoint::Action& action, Call& call, const Account& stored);

  const Content content_;
  const Settings settings_;
  const std::function<Ticks()> clock_;
  const std::function<void(const std::string&)> log_;

  std::mutex mutex_;
  Storage storage_;
  TakenCalls taken_;
  std::mt19937_64 random_;
};

}  // namespace fk::server
