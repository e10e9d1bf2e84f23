// What client and backend agree on about the envelopes around every call. The hash has no secret: it catches
// garbled messages, and proves nothing about the sender.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/ticks.h"

namespace fk::protocol {

inline constexpr int kClientVersion = 23;

// As an answer's prevUpdateTimestamp: the client must reload everything.
inline constexpr Ticks kReloadOrder = -2;
// As a request's prevUserDataUpdateTimestamp: the client holds no user data, or only asks for the time.
inline constexpr Ticks kNoStamp = -1;

// The body of a 500 for a call whose account the backend holds but cannot read. Sending it again does not help.
inline constexpr char kDamagedAccount[] = "the account is damaged";

// Every send of one call carries the same id in this header, so that the backend applies the call once.
inline constexpr char kRequestIdHeader[] = "X-Request-Id";
// How long the backend keeps a call's answer to give it again to a resend of that call.
inline constexpr Ticks kReplayLifetime = 7 * kTicksPerDay;

// Padded Base64 of the SHA-1 digest.
std::string Hash(std::string_view text);

// The texts that a request and an answer hash. `payloadText` is the payload's form (hash_text.h).
std::string RequestText(const std::optional<std::string>& deviceId, int clientVersion, std::string_view clientPlatform,
                        Ticks timestamp, std::string_view payloadText, const std::optional<std::string>& sandbox);
std::string ResponseText(Ticks prevUpdateTimestamp, Ticks timestamp, std::string_view payloadText);

}  // namespace fk::protocol
