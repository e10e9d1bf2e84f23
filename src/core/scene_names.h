/*
 * Holds the scene names that loads and active-scene checks share.
 */
#pragma once

namespace fk {

inline constexpr char kMenuScene[] = "MenuScene";
inline constexpr char kFightScene[] = "FightScene";

}  // namespace fk
