#pragma once

#include <string>

namespace fk {

// Where the challenges are authored. The game never calls it: the build writes its text into the content pack, and the
// game gets that from the backend.
class ChallengesProvider {
 public:
  // Raise it with every change to the catalogue, or games that have the old one will keep it.
  static constexpr int kVersion = 2;

  static std::string AllChallengesIniterTEMP();
};

}  // namespace fk
