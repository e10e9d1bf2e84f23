// Every payload travels in an envelope with a time stamp, on the backend's clock, and a hash over its text form. Each
// side uses them to reject what is stale or garbled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/backend_api.h"
#include "engine/json.h"
#include "protocol/envelope.h"
#include "protocol/hash_text.h"
#include "records/time_delta.h"

namespace fk {

template <class T>
class RequestResponse {
 public:
  virtual ~RequestResponse() = default;

  static std::string Hash(std::string_view text) { return protocol::Hash(text); }
  virtual void UpdateHash() {
    timestamp = TimeDelta::ServerNow();
    hash = Hash(ToString());
  }
  bool IsHashValid() const { return hash == Hash(ToString()); }

  virtual std::string ToString() const { return protocol::HashText(timestamp, theObject); }
  void MapJson(JsonMapper& json) { JSON_MEMBERS(json, theObject, timestamp, hash); }

  T theObject;
  Ticks timestamp = 0;
  std::string hash;

 protected:
  explicit RequestResponse(T payload) : theObject(std::move(payload)) {}
  RequestResponse(const RequestResponse&) = default;
  RequestResponse& operator=(const RequestResponse&) = default;
};

// Who sends a request. What comes from the store is absent while none is loaded.
struct RequestSender {
  static RequestSender Current();
  void MapJson(JsonMapper& json);

  std::optional<std::string> deviceId;
  int clientVersion = 0;
  std::string clientPlatform;
  std::optional<std::string> deviceInstanceId;
  std::optional<std::string> language;
  std::optional<std::string> sandbox;
};

// The sender is read once for each stamp, so that the hash and the JSON of one send cannot disagree.
template <class T>
class Request final : public RequestResponse<T>, public RequestSender {
 public:
  explicit Request(T payload) : RequestResponse<T>(std::move(payload)) { UpdateHash(); }

  void UpdateHash() override {
    static_cast<RequestSender&>(*this) = Current();
    RequestResponse<T>::UpdateHash();
  }

  std::string ToString() const override {
    return protocol::RequestText(deviceId, clientVersion, clientPlatform, this->timestamp,
                                 protocol::ElementText(this->theObject), sandbox);
  }
  void MapJson(JsonMapper& json) {
    RequestResponse<T>::MapJson(json);
    RequestSender::MapJson(json);
  }
};

template <class T>
class Response final : public RequestResponse<T> {
 public:
  Response() : RequestResponse<T>(T{}) {}
  explicit Response(T payload, Ticks prevUpdateTimestamp = protocol::kNoStamp)
      : RequestResponse<T>(std::move(payload)), prevUpdateTimestamp(prevUpdateTimestamp) {
    this->UpdateHash();
  }

  std::string ToString() const override {
    return protocol::ResponseText(prevUpdateTimestamp, this->timestamp, protocol::ElementText(this->theObject));
  }
  void MapJson(JsonMapper& json) {
    RequestResponse<T>::MapJson(json);
    JSON_MEMBERS(json, prevUpdateTimestamp);
  }

  // When the player's data last changed on the backend, or protocol::kReloadOrder.
  Ticks prevUpdateTimestamp = 0;
};

// An answer from the future passes.
template <class T>
BackendAPI::ValidationResult BackendAPI::IsValid(const Response<T>& response) {
  constexpr Ticks kMaxAge = 10 * kTicksPerSecond;
  if (!response.IsHashValid()) return ValidationResult::BadHash;
  return response.timestamp < TimeDelta::ServerNow() - kMaxAge ? ValidationResult::BadTime : ValidationResult::Valid;
}

}  // namespace fk
