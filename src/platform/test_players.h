// What the stand-ins for the games service and the social network share.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/delegate.h"

namespace fk {

struct TestPlayer {
  char letter;

  std::string name() const { return std::string("Test player ") + letter; }
  std::string email() const { return std::string("player-") + letter + "@example.invalid"; }
  // The same at every run, and another for each service.
  std::string IdWith(std::string_view service) const { return std::string(service) + "-player-" + letter; }
};

inline constexpr std::array kTestPlayers{TestPlayer{'A'}, TestPlayer{'B'}, TestPlayer{'C'}};

// Opens a sheet that offers the three. It answers once: with an index, or with none for Cancel and Fail.
void ChooseTestPlayer(std::string service, std::function<void(std::optional<int> index, bool cancelled)> answer);

// In a later frame, after that many unscaled seconds.
void AnswerLater(Object& service, double delaySeconds, std::function<void()> answer);

}  // namespace fk
