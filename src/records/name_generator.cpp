/*
 * Builds a two-part name from two fixed word lists. GetFullName keeps the parts it is given, has
 * Draw pick the others independently of each other, and joins them with a space. No drawn name is
 * remembered, so the same one can come up again.
 */
#include "records/name_generator.h"

#include <span>

#include <fmt/format.h>

#include "engine/random.h"

namespace fk::NameGenerator {
namespace {

// The 114 entries here and the 93 in secondNames give 114 * 93 = 10602 pairs. "The Last" and "The
// First" contain a space themselves, so a full name cannot be split back into its parts at the
// first space.
constexpr std::string_view firstNames[] = {
    "Mighty",       "Space",    "Universe",    "The Last",    "The First",    "Tiny",       "Covert",      "Luminous",
    "Educated",     "Dark",     "White",       "Black",       "Red",          "Green",      "Blue",        "Grey",
    "Spiritual",    "Bold",     "Adventurous", "Ambitious",   "Ambient",      "Brave",      "Cowardly",    "Heroic",
    "Lucky",        "Unlucky",  "Busted",      "Enlightened", "Steel",        "Golden",     "Silver",      "Courageous",
    "Vanishing",    "Wondrous", "Boasty",      "Young",       "Old",          "Smart",      "Skillful",    "Ingenious",
    "Astute",       "Tricksy",  "Nutty",       "Splendid",    "Gorgeous",     "Fancy",      "Fashionable", "Classy",
    "Stylish",      "Nifty",    "Nimble",      "Agile",       "Strong",       "Canny",      "Shifty",      "Witty",
    "Snappy",       "Fierce",   "Ruthless",    "Experienced", "Free",         "Tenacious",  "Monstrous",   "Fearsome",
    "Savage",       "Furious",  "Evil",        "Sharp",       "Raging",       "Wicked",     "Giant",       "Brutal",
    "Daring",       "Valiant",  "Valorous",    "Fearless",    "Enthusiastic", "Stainless",  "Armed",       "Ironclad",
    "Professional", "Undead",   "Western",     "Eastern",     "Rocky",        "Arcane",     "Ice",         "Icy",
    "Primal",       "Frosty",   "Cool",        "Infinite",    "Limitless",    "Obscure",    "Shapeless",   "Formless",
    "Amorphous",    "Bodiless", "Faceless",    "Anonymous",   "Nameless",     "Inglorious", "Unlawful",    "Spurious",
    "Hopeful",      "Greedy",   "Selfish",     "Merciful",    "Gracious",     "Kind",       "Polite",      "Squeaky",
    "Squishy",      "Beefy"};

constexpr std::string_view secondNames[] = {
    "Explorer",  "Bandit",       "Invader",     "Captain",   "Beaver",     "Monkey",     "Master",     "Traveler",
    "Wizard",    "Monk",         "Troll",       "Jammer",    "Ninja",      "Spirit",     "Specter",    "Phantom",
    "Shadow",    "Cowboy",       "Jack",        "Hawk",      "Eagle",      "Hammerhead", "Mongoose",   "Goblin",
    "Nemesis",   "Destroyer",    "Wrecker",     "Blaster",   "Eradicator", "Protector",  "Guardian",   "Warden",
    "Fighter",   "Defeater",     "Padawan",     "Warrior",   "Champion",   "Conqueror",  "Vanquisher", "Enthusiast",
    "Rogue",     "Prankster",    "Joker",       "Spoiler",   "Intruder",   "Plunderer",  "Snatcher",   "Raider",
    "Beast",     "Deamon",       "Hunter",      "Elemental", "Basilisk",   "Mummy",      "Walker",     "Investigator",
    "Seeker",    "Trapper",      "Stalker",     "Predator",  "Huntsman",   "Bastard",    "Pretender",  "Leader",
    "Chief",     "Pathfinder",   "Frontman",    "Chieftain", "Boss",       "Ringleader", "Initiator",  "Tracker",
    "Voyager",   "Pilgrim",      "Wanderer",    "Surveyor",  "Collector",  "Mercenary",  "Journeyman", "Bard",
    "Merchant",  "Executioner",  "Officer",     "Admiral",   "Marshal",    "Gunner",     "Vagabond",   "Beggar",
    "Alchemist", "Cartographer", "Philosopher", "Professor", "Scribe"};

// Takes a span so that lists of different lengths share one function. The list must not be empty,
// as there would be no index to draw. The returned view points at a string literal, which lives as
// long as the program, so it stays valid after the call.
std::string_view Draw(std::span<const std::string_view> words) {
  // The upper bound is not drawn itself: for the 114 first names the index runs from 0 to 113.
  return words[Random::Exclusive(0, static_cast<int>(words.size()))];
}

}  // namespace

std::string GetFullName(std::optional<std::string_view> firstName, std::optional<std::string_view> secondName) {
  // Only an absent part is drawn. An empty text counts as given, so "" with "Wizard" yields "
  // Wizard".
  if (!firstName) firstName = Draw(firstNames);
  if (!secondName) secondName = Draw(secondNames);
  // The result is a new string that owns its characters, so views passed in by the caller need to
  // last only until this returns.
  return fmt::format("{} {}", *firstName, *secondName);
}

}  // namespace fk::NameGenerator
