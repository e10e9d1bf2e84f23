/*
 * Works out what stands at a place and at which level, and turns places into ids, geofence keys
 * and JSON. The range in which an object id lies tells its type. A POIPlace with no fixed object
 * hashes its id with the year and week, so the same place, date and monster list give the same
 * object, while a GeneratedPlace stores its own. Apart from a catalogue chest's level of 1, levels
 * follow the current monster in AllPersistentInfo, which must be there before they are read.
 */
#include "exploration/place.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/json.h"
#include "engine/random.h"
#include "exploration/geofence_manager.h"
#include "protocol/number_text.h"
#include "records/jenkins_one_at_a_time.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr int kChestBase = static_cast<int>(PlaceObjectType::TreasureChest);
constexpr int kWeeklyChest = kChestBase + 1;
constexpr int kIdDecimals = 10;
constexpr int kKeysPerRange = 10000;

// POIType's number is the index, so the order must follow the enum. The assertion below compares
// the count and would not notice two swapped names.
constexpr std::string_view kPOITypeNames[] = {"Other",
                                              "Stone",
                                              "SacredHill",
                                              "ObservationSite",
                                              "ObservationTower",
                                              "PlaceOfWorship",
                                              "Hollow",
                                              "Street",
                                              "Hill",
                                              "Cemetery",
                                              "Chapel",
                                              "Mill",
                                              "Tree",
                                              "Museum",
                                              "House",
                                              "Cave",
                                              "Monument",
                                              "Park",
                                              "HillFort",
                                              "Castle",
                                              "BurialMound",
                                              "Cape",
                                              "TownHall",
                                              "Palace",
                                              "Sculpture",
                                              "Manor",
                                              "Dam",
                                              "Lighthouse",
                                              "Bridge",
                                              "Gates"};
static_assert(std::size(kPOITypeNames) == static_cast<size_t>(POIType::Gates) + 1);

int CurrentMonsterLevel() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  return store.userOwnedMonsters_list.at(store.currentUserMonster)->level();
}

// ISO 8601: a week belongs to the year of its Thursday.
int WeekOfYear(DateTime day) {
  // Day 0 of the calendar is a Monday.
  const int daysSinceMonday = static_cast<int>(day.ticks / kTicksPerDay % 7);
  // Monday moves 3 days on and Sunday 3 back, so a whole week meets at one Thursday. If 1 January
  // is a Friday, it moves to 31 December, which is 364 days after the start of a common year: 364
  // / 7 + 1 makes it week 53.
  const DateTime thursday = day.date().AddDays(3 - daysSinceMonday);
  return static_cast<int>((thursday - DateTime::Of(thursday.year(), 1, 1)) / kTicksPerDay / 7) + 1;
}

}  // namespace

std::string POITypeName(POIType type) {
  const auto index = static_cast<size_t>(type);
  // A negative number turns into a huge index here, so it also ends up as digits.
  return index < std::size(kPOITypeNames) ? std::string(kPOITypeNames[index]) : std::to_string(static_cast<int>(type));
}

std::optional<POIType> POITypeNamed(std::string_view name) {
  // The match is exact, including case, and the position found is the enum's value: "Stone" gives
  // 1.
  const auto* found = std::ranges::find(kPOITypeNames, name);
  if (found == std::end(kPOITypeNames)) return std::nullopt;
  return static_cast<POIType>(found - kPOITypeNames);
}

PlaceObjectType IPlaceContent::placeObjectType() const { return Place::GetPlaceObjectTypeForId(placeObjectId()); }

PlaceObjectType Place::GetPlaceObjectTypeForId(int placeObjectId) {
  // Any id below 10000 is a monster's, negative ones included.
  return placeObjectId < kChestBase ? PlaceObjectType::Monster : PlaceObjectType::TreasureChest;
}

int Place::GetPlaceObjectIdWithinTypeRangeForId(int placeObjectId) {
  // 10003 gives 3 for a chest, and 42 stays 42 for a monster.
  return placeObjectId - static_cast<int>(GetPlaceObjectTypeForId(placeObjectId));
}

std::string Place::id() const {
  // The hashes for geofence keys and weekly objects are taken from this text, so another number of
  // decimals would change them as well as the ids.
  return protocol::FixedText(lat, kIdDecimals) + ';' + protocol::FixedText(lon, kIdDecimals);
}

std::string Place::ToString() const { return fmt::format("{}; {:.15G}; {:.15G}", id(), lon, lat); }

std::string Place::GeofenceKey(int rangeStart) const {
  // A range start of 20000 and a hash with the remainder 42 give "20042". Different places can
  // share a key, as there are just 10000 remainders.
  return fmt::format("{}{:04}", rangeStart / kKeysPerRange, JenkinsOneAtATime::Hash(id()) % kKeysPerRange);
}

void Place::MapJson(JsonMapper& json) { JSON_MEMBERS(json, lat, lon); }

int POIPlace::placeObjectLevel() const {
  const int objectId = placeObjectId();
  // Chests leave here, before their id could be looked up among the monsters.
  if (GetPlaceObjectTypeForId(objectId) == PlaceObjectType::TreasureChest) return 1;
  // A monster that starts at level 12 stays at 12 for a current monster of level 7, and rises to
  // 15 for one of level 15.
  return std::max(AllPersistentInfo::instance().allMonsters.at(objectId)->generateFromUserLevel, CurrentMonsterLevel());
}

int POIPlace::SemiPersistentPlaceObjectId() const {
  const DateTime today = WallClock::LocalNow();
  const std::uint32_t hash =
      JenkinsOneAtATime::Hash(fmt::format("{}{:04}{:02}", id(), today.year(), WeekOfYear(today)));

  constexpr int kMonsterChance = AllPersistentInfo::chanceToGenerateMonsterInMap;
  constexpr int kAllChances = kMonsterChance + AllPersistentInfo::chanceToGenerateTreasureChestInMap;
  // Spreads the hash over 0 to kAllChances. With chances of 80 and 20, a hash halfway up its range
  // rolls 50, which is below 80 and so means a monster.
  const double roll = kAllChances * static_cast<double>(hash) / std::numeric_limits<std::uint32_t>::max();
  if (roll >= kMonsterChance) return kWeeklyChest;

  // What is left of the same roll picks the monster.
  const RecordList<Monster>& monsters = AllPersistentInfo::instance().allMonsters_list;
  int total = 0;
  for (const auto& monster : monsters) total += monster->chanceToGenerate;
  // Continuing with 50 of 80 and weights of 10, 20 and 10: 40 * 0.625 + 1 = 26. Taking off 10
  // leaves 16, and taking off 20 passes zero, so the second monster is picked. The order of the
  // list therefore matters. The lower bound of 1 keeps a monster of weight 0 from being picked.
  int left = std::max(1, std::min(static_cast<int>(total * (roll / kMonsterChance)) + 1, total));
  for (const auto& monster : monsters) {
    left -= monster->chanceToGenerate;
    if (left <= 0) return monster->id;
  }
  // Reached when the list is empty or its weights add up to 0.
  return kWeeklyChest;
}

std::string POIPlace::ToString() const {
  return fmt::format("{}; {}; {}", Place::ToString(), POITypeName(type), descriptionEn);
}

std::string POIPlace::GeofencingPlaceId(bool isChallenge) const {
  return GeofenceKey(isChallenge ? GeofenceManager::CHALLENGE_GEOFENCE_STARTING_ID
                                 : GeofenceManager::POI_GEOFENCE_STARTING_ID);
}

void POIPlace::MapJson(JsonMapper& json) {
  Place::MapJson(json);
  JSON_MEMBERS(json, type, description, _placeObjectId, conversationIdBeforeFight, interactionType);
}

int GeneratedPlace::placeObjectLevel() const {
  // Drawn once and mapped to JSON with the place, so the modifier holds while the current
  // monster's level may still move the sum.
  if (!_levelModifier) _levelModifier = Random::Inclusive(0, 1);
  return CurrentMonsterLevel() + *_levelModifier;
}

std::string GeneratedPlace::GeofencingPlaceId() const {
  return GeofenceKey(GeofenceManager::GENERATED_GEOFENCE_STARTING_ID);
}

void GeneratedPlace::MapJson(JsonMapper& json) {
  Place::MapJson(json);
  // The id is accepted under two keys. "placeObjectId" is handled second, so it has the last word.
  json.ReadOnly("monsterId", placeObjectId_);
  json.Member("placeObjectId", placeObjectId_);
  JSON_MEMBERS(json, _levelModifier, conversationIdBeforeFight, interactionType);
}

}  // namespace fk
