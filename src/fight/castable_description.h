// What an ability or a cookie does, in the player's language, generated from its actions.
#pragma once

#include <string>

namespace fk {

class ICastableInFight;

namespace CastableDescription {

// TODO: a sentence for each action.
inline std::string GetDescription(const ICastableInFight& /*castable*/) { return ""; }

}  // namespace CastableDescription
}  // namespace fk
