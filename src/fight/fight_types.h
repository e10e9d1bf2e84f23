#pragma once

namespace fk {

// A side, relative to the caster of an effect: Attacker is the caster, Defender the other fighter.
enum class TPlayer { Attacker = 1, Defender = 2, Both = 3 };

enum class TAbilityType { Electric = 1, Fear = 2, Force = 3, Toxic = 4 };

// At a generated place, at a catalogue place, or against a random opponent.
enum class FightType { GPSRandomSpot = 1, GPSPOISpot = 2, RandomPlayer = 3 };

}  // namespace fk
