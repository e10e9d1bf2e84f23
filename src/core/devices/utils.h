#pragma once

#include <string>

#include "engine/event.h"

namespace fk::qrvPlugin {

// Keeping the screen on, and finding out whether the game may play its music or the phone is playing some of its own.
struct Utils {
  static bool keepScreenOn();
  static void SetKeepScreenOn(bool on);

  static std::string& tryTurnMusicOnMessageBoxTitle();
  static std::string& tryTurnMusicOnMessageBoxText();

  // Raised on the main thread with whether the game's music may play.
  static Event<bool>& turnMusicOn();
  // Asks for the audio focus; if other music is playing, the player is asked first. Works once a frame at most.
  static void TryTurnMusicOn();
  static void TryTurnMusicOn(const std::string& messageBoxText, const std::string& messageBoxTitle);
  // Gives the audio focus up.
  static void Dispose();
};

}  // namespace fk::qrvPlugin
