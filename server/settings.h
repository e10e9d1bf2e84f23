#pragma once

#include <array>
#include <string>
#include <string_view>

#include "protocol/envelope.h"

namespace fk::server {

// What whoever runs the backend may tune. Settings files and --set name these "server.<key>".
struct Settings {
  // min_client_version: older games are told to update.
  int minClientVersion = protocol::kClientVersion;
  // blocking_message, blocking_link: a notice that, unless empty, stops every game at its start.
  std::string blockingMessage;
  std::string blockingLink;
  // region: given to new accounts. One of these:
  static constexpr std::array<std::string_view, 6> kRegions{"Europe", "N.America", "S.America",
                                                            "Africa", "Oceania",   "Asia"};
  std::string region = "Europe";
  // adverts_per_break: after this many rewarded adverts a player gets no more for six hours.
  int advertsPerBreak = 5;

  // Sets a member from its key (without "server.") and a text. Returns false for a key that is not one of these, and
  // throws std::invalid_argument for a value that does not fit.
  bool Set(std::string_view key, const std::string& value);
};

}  // namespace fk::server
