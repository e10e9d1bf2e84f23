#include "server/api.h"

#include <utf8cpp/utf8.h>

#include "protocol/envelope.h"

namespace fk::server {
namespace {

constexpr int kMaxNesting = 64;
constexpr Ticks kMaxClockError = 60 * protocol::kTicksPerSecond;
// In bytes, for the ids that a request carries and the backend keeps: the account's and the request's, which are 32 hex
// digits, and the installation's, which is 17 digits.
constexpr std::size_t kMaxIdBytes = 64;

// Measured on the text, so that no deep structure is ever built.
int NestingDepth(std::string_view json) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      if (c == '\\') ++i;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

std::pair<Envelope, Endpoint::Action> ReadRequest(const Endpoint& endpoint, std::string_view body) try {
  Require(utf8::is_valid(body.begin(), body.end()), "not UTF-8");
  Require(NestingDepth(body) <= kMaxNesting, "nested too deep");
  const Json json = Json::parse(body, nullptr, false);
  // The parser takes a zero byte for the end of the text.
  Require(json.is_object() && body.find('\0') == std::string_view::npos, "not a JSON object");

  auto envelope = FromJson<Envelope>(json);
  RequireAtMost(envelope.deviceId, kMaxIdBytes, "the device id is too long");
  RequireAtMost(envelope.deviceInstanceId, kMaxIdBytes, "the installation id is too long");
  Endpoint::Action action = endpoint.read(json);
  const std::string text = protocol::RequestText(envelope.deviceId, envelope.clientVersion, envelope.clientPlatform,
                                                 envelope.timestamp, action.payloadText, envelope.sandbox);
  Require(envelope.hash == protocol::Hash(text), "wrong hash");
  return {std::move(envelope), std::move(action)};
} catch (const ShapeError& error) {
  throw Rejection{400, error.what()};
}

// Refusals and replays carry the true totals too: the client undoes its own spending with them.
void AddTotals(const Endpoint& endpoint, const Account& account, Payload& payload) {
  if (endpoint.kind != EndpointKind::WithCurrencies) return;
  payload.object.update(ToJson(account.currencies));
  payload.text = protocol::HashText(account.currencies.currency1, account.currencies.currency2, payload.text);
}

}  // namespace

Api::Api(const BackendOptions& options)
    : content_(Content::Load(options.contentFolder)),
      settings_(options.settings),
      clock_(options.clock),
      log_(options.log),
      storage_(options.dataFolder),
      taken_(storage_),
      random_(options.seed ? *options.seed : std::random_device()()) {
  auto transaction = storage_.Begin();
  storage_.RecordContentVersions(content_.Versions());
  transaction.Commit();
}

std::string Api::Serve(const Endpoint& endpoint, std::string_view body, const std::string& requestId,
                       std::optional<SignedCall> signedCall) {
  // It is stored in JSON too, which holds nothing else.
  if (!utf8::is_valid(requestId.begin(), requestId.end())) throw Rejection{400, "the request id is not UTF-8"};
  if (requestId.size() > kMaxIdBytes) throw Rejection{400, "the request id is too long"};
  const auto [envelope, action] = ReadRequest(endpoint, body);
  Answer answer;
  try {
    answer = Transact(endpoint, envelope, action, requestId, signedCall);
  } catch (const DamagedAccount& damage) {
    log_(damage.what());
    throw Rejection{500, protocol::kDamagedAccount};
  }

  const Ticks sentAt = clock_();
  Json json = {{"timestamp", sentAt},
               {"prevUpdateTimestamp", answer.stamp},
               {"hash", protocol::Hash(protocol::ResponseText(answer.stamp, sentAt, answer.payload.text))}};
  if (!answer.payload.object.is_null()) json["theObject"] = std::move(answer.payload.object);
  return json.dump();
}

std::optional<std::string> Api::AccountJson(const std::string& deviceId) {
  const std::scoped_lock lock(mutex_);
  auto transaction = storage_.Begin();
  const std::optional<Account> account = storage_.FindAccount(deviceId);
  transaction.Commit();
  return account ? std::optional(ToJson(*account).dump()) : std::nullopt;
}

Api::~Api() {
  const std::scoped_lock lock(mutex_);
  try {
    StoreTakenCalls();
  } catch (const std::exception& error) {
    log_(fmt::format("The memory of the last signed calls could not be stored: {}", error.what()));
  }
}

void Api::StoreTakenCalls() {
  auto transaction = storage_.Begin();
  taken_.Store();
  transaction.Commit();
}

Api::Answer Api::Transact(const Endpoint& endpoint, const Envelope& envelope, const Endpoint::Action& action,
                          const std::string& requestId, const std::optional<SignedCall>& signedCall) {
  const std::scoped_lock lock(mutex_);
  Call call{content_, settings_, storage_, random_, log_, envelope, clock_(), requestId};
  // General calls are exempt: it is they that teach the client the time.
  if (endpoint.kind != EndpointKind::General &&
      (envelope.timestamp < call.now - kMaxClockError || envelope.timestamp > call.now + kMaxClockError)) {
    throw Rejection{401, "too late"};
  }
  if (taken_.StoreIsDue(call.now)) StoreTakenCalls();
  Answer answer;
  {
    auto transaction = storage_.Begin();
    answer = Apply(endpoint, action, call, requestId, signedCall);
    transaction.Commit();
  }
  return answer;
}

Api::Answer Api::Apply(const Endpoint& endpoint, const Endpoint::Action& action, Call& call,
                       const std::string& requestId, const std::optional<SignedCall>& signedCall) {
  const std::optional<std::string>& caller = call.envelope.deviceId;
  std::optional<Account> stored;
  if (endpoint.kind == EndpointKind::Plain || endpoint.kind == EndpointKind::WithCurrencies) {
    stored = storage_.FindAccount(caller);
    if (!stored) throw Rejection{403, "unknown account"};
  }
  // A stored answer goes back only to the deviceId that made the call, which no one else knows. A caller without one
  // cannot show that the call was its own, so its calls are applied again, unless they are the same signed bytes.
  const bool isReplayed = !requestId.empty() && caller && !caller->empty();
  // Such a call is applied once under its request id, whatever its signature; the others once under their signature.
  const std::string requestKey =
      signedCall && isReplayed && stored ? TakenCalls::RequestKey(*caller, requestId) : std::string();
  // The General calls mostly change nothing, and are remembered without a write of their own.
  const auto memory =
      endpoint.kind == EndpointKind::General ? TakenCalls::Memory::InProcess : TakenCalls::Memory::Stored;
  const TakenCalls::Seen seen =
      signedCall ? taken_.Look(*signedCall, requestKey, call.now, memory) : TakenCalls::Seen::Never;
  if (auto replay = isReplayed ? storage_.FindReplay(*caller, requestId, call.now) : std::nullopt) {
    if (signedCall) taken_.Take(*signedCall, requestKey, call.now, memory);
    return Repeat(endpoint, std::move(*replay), call);
  }
  // Applied within the window, and its answer given up for newer ones: the account says what became of it.
  if (seen == TakenCalls::Seen::Request) return {protocol::kReloadOrder, {}};
  if (seen == TakenCalls::Seen::Signature) throw Rejection{409, "this call has been applied already"};
  if (signedCall) taken_.RequireRoom(call.now, memory);

  Answer answer;
  if (endpoint.kind == EndpointKind::General) {
    answer = {0, action.apply(call)};
  } else {
    answer = endpoint.kind == EndpointKind::Login ? ApplyLogin(action, call) : ApplyToAccount(action, call, *stored);
    if (answer.stamp == protocol::kReloadOrder) return answer;
    if (isReplayed) {
      const Replay replay{std::string(endpoint.path), call.account.info.deviceId, answer.stamp, answer.payload};
      storage_.SaveReplay(*caller, requestId, replay, call.now);
    }
    AddTotals(endpoint, call.account, answer.payload);
  }
  if (signedCall) taken_.Take(*signedCall, requestKey, call.now, memory);
  return answer;
}

Api::Answer Api::Repeat(const Endpoint& endpoint, Replay replay, Call& call) {
  if (replay.endpoint != endpoint.path) throw Rejection{409, "this request id was used for another endpoint"};

  // The client has added an announced reward by now, so totals without it would take it away again.
  Account account = storage_.FindAccount(replay.deviceId).value();
  if (account.daily.pending && !account.daily.awaitsFetch.value_or(false) &&
      account.installation == call.envelope.deviceInstanceId) {
    account.CreditPendingReward(call.now);
    storage_.Save(account);
  }
  AddTotals(endpoint, account, replay.payload);
  return {replay.stamp, std::move(replay.payload)};
}

// The client adds an announced reward on top of this answer, so it is credited only afterwards.
Api::Answer Api::ApplyLogin(const Endpoint::Action& action, Call& call) {
  Payload payload = action.apply(call);
  const Ticks stamp = call.account.stamp;
  call.account.CreditPendingReward(call.now);
  storage_.Save(call.account);
  return {stamp, std::move(payload)};
}

Api::Answer Api::ApplyToAccount(const Endpoint::Action& action, Call& call, const Account& stored) {
  if (stored.installation != call.envelope.deviceInstanceId) return {protocol::kReloadOrder, {}};

  Account& account = call.account;
  account = stored;
  account.CreditPendingRewardUnlessAwaitingFetch(call.now);
  const Account before = account;
  Payload payload;
  try {
    payload = action.apply(call);
  } catch (const Refusal& refusal) {
    account = before;
    payload = Word(refusal.word);
  }
  if (account != before && account.stamp == before.stamp) account.Touch(call.now);
  if (account.stamp != stored.stamp) storage_.Save(account);
  return {account.stamp, std::move(payload)};
}

}  // namespace fk::server
