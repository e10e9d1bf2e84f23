// How the game and the backend prove to each other, over a TCP port, that each holds the data folder's secret without
// sending it. Any local user can listen on a loopback port while the backend is down, so a call there carries only a
// signature of itself, and its answer a signature of the answer and of the call it answers: a stranger on the port
// learns nothing that lets it call for the player, and cannot feed the game. On the Unix socket in the data folder the
// peer's user is checked instead, and nothing is signed. docs/backend.md names what is signed.
#pragma once

#include <string>
#include <string_view>

#include "protocol/ticks.h"

namespace fk::protocol {

// The request's time, as decimal ticks, and its signature; the answer's signature, over the request's.
inline constexpr char kCallTimeHeader[] = "X-Call-Time";
inline constexpr char kCallSignatureHeader[] = "X-Call-Signature";
inline constexpr char kAnswerSignatureHeader[] = "X-Answer-Signature";
// A signed call whose time is further than this from the backend's clock is refused, so that one caught on a port
// cannot be sent much later.
inline constexpr Ticks kCallTimeTolerance = 60 * kTicksPerSecond;
// Shorter secrets are refused on both sides: the backend makes 64 hexadecimal digits.
inline constexpr std::size_t kMinSecretLength = 64;

// The reason that a 403 gives for a signed call that the backend cannot verify: the game does not hold this backend's
// secret, and waiting will not mend that.
inline constexpr char kWrongSignature[] = "the call's signature is missing or wrong";
// The reason that a 403 gives for a signed call whose time is outside kCallTimeTolerance of the backend's clock: the
// secret may well be right, but the two clocks disagree, and waiting will not mend that either.
inline constexpr char kCallTimeOff[] = "the call's time is too far from the backend's clock";

struct CallToSign {
  std::string_view method;
  // With its query, as it stands in the request line.
  std::string_view path;
  // X-Request-Id, or empty.
  std::string_view requestId;
  Ticks time = 0;
  std::string_view body;
};

// Lower-case hexadecimal HMAC-SHA-256 of "METHOD\nPATH\nREQUEST-ID\nTIME\n" and the body.
std::string SignCall(std::string_view secret, const CallToSign& call);
// Of "answer\nSTATUS\nCALL-SIGNATURE\n" and the answer's body.
std::string SignAnswer(std::string_view secret, int status, std::string_view callSignature, std::string_view body);
// In constant time, as signatures are compared.
bool SameSignature(std::string_view a, std::string_view b);

}  // namespace fk::protocol
