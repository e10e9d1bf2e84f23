#pragma once

namespace fk {

enum class PhoneUser {
  // Plays in a window: the phone speaks the desktop's language, really opens addresses and mentions F1 once.
  Person,
  // A test or the benchmark: nothing depends on the desktop or reaches it.
  Script,
};

// Makes the phone and the stand-ins, sets the switches of the settings, and begins to listen to the phone's keys. Call
// it once the engine and the settings are there, before the first scene. Throws std::runtime_error for a bad switch.
void StartPhone(PhoneUser user);

}  // namespace fk
