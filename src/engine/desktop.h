// What the engine knows of, and asks of, the desktop that it runs on.
#pragma once

#include <string>

namespace fk::Desktop {

// The user's language as a lower-case ISO 639 code; empty when the desktop does not say.
std::string language();

// Hands an http, https or mailto address to the user's own program, with no shell in between. False for any other
// address, and when no program could be started.
bool OpenAddress(const std::string& address);

}  // namespace fk::Desktop
