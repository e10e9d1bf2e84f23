/*
 * Checks how places get their ids, weekly objects, levels and saved form, and how they are
 * registered as geofences. The Places fixture fills an empty store with two monsters and one owned
 * monster, because objects and levels are worked out from those records. Geofences adds a Zones
 * service that keeps the zones in a map, so a test can read what GeofenceManager left registered
 * after each call. The clock is moved where the week matters.
 */
#include "exploration/place.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/json.h"
#include "exploration/geofence_manager.h"
#include "records/jenkins_one_at_a_time.h"
#include "records/owned_monster.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

// The constructor takes longitude first, while the id puts latitude first. In 25.26330816305 the
// eleventh decimal is a 5, so the tenth goes up from 0 to 1, and -179.99999999995 carries all the
// way to -180.
TEST(Place, TheIdRoundsItsDecimalTextHalfUp) {
  EXPECT_EQ(Place(25.2797, 54.6872).id(), "54.6872000000;25.2797000000");
  EXPECT_EQ(Place(25.26330816305, -0.5).id(), "-0.5000000000;25.2633081631");
  EXPECT_EQ(Place(-179.99999999995, 0).id(), "0.0000000000;-180.0000000000");
}

TEST(Place, ACatalogueRecordSavesNeitherSpareNameNorWeeklyObject) {
  POIPlace place(25.286972758689, 54.685858823242);
  place.type = POIType::Gates;
  place.description = place.descriptionEn = "Gate";
  EXPECT_EQ(ToJson(place), R"({"lat":54.685858823242,"lon":25.286972758689,"type":29,"description":"Gate",)"
                           R"("_placeObjectId":-1,"conversationIdBeforeFight":0,"interactionType":0})");
  EXPECT_EQ(place.ToString(), "54.6858588232;25.2869727587; 25.286972758689; 54.685858823242; Gates; Gate");
}

// Two monsters, met one time in four and three times in four, and a player's monster of level 3.
class Places : public StoreTest {
 public:
  Places() {
    UseStore("{}");
    for (const auto [id, chance, fromLevel] : {std::array{1, 1, 1}, std::array{2, 3, 9}}) {
      const auto monster = std::make_shared<Monster>();
      monster->id = id;
      monster->name = fmt::format("Monster {}", id);
      monster->chanceToGenerate = chance;
      monster->generateFromUserLevel = fromLevel;
      store().allMonsters.Add(id, monster);
      store().allMonsters_list.push_back(monster);
    }
    store().userOwnedMonsters_list = {std::make_shared<OwnedMonster>()};
    store().userOwnedMonsters_list[0]->experience = 500;
  }

  // Moves the clock by the difference from the present local time, so it can be called again for
  // each date.
  static void SetLocalTime(DateTime local) { Singleton<Clock>().Move(local - WallClock::LocalNow()); }
};

TEST_F(Places, TheWeeklyObjectFollowsTheHashOfIdYearAndWeek) {
  // The key joins the calendar year to the ISO week number, and weeks begin on Monday. Near New
  // Year the two disagree: 2 January 2027 is still in week 53, which gives 202753, and 30 December
  // 2025 is already in week 1, which gives 202501.
  const std::pair<DateTime, const char*> kWeeks[] = {
      {DateTime::Of(2026, 2, 9), "202607"},   {DateTime::Of(2026, 2, 15, 23, 59), "202607"},
      {DateTime::Of(2026, 2, 16), "202608"},  {DateTime::Of(2027, 1, 2), "202753"},
      {DateTime::Of(2025, 12, 30), "202501"},
  };
  for (const auto& [day, week] : kWeeks) {
    SetLocalTime(day);
    for (int i = 0; i < 40; ++i) {
      const POIPlace place(25 + i * 0.01, 54.5);
      // Divides by the largest 32-bit value, so the share runs from 0 to 1. The top fifth is a
      // chest; the monsters split the other 0.8 by their chances of 1 and 3, which puts the border
      // between them at 0.8 * 1 / 4 = 0.2.
      const double share = JenkinsOneAtATime::Hash(place.id() + week) / 4294967295.0;
      EXPECT_EQ(place.placeObjectId(), share < 0.2 ? 1 : share < 0.8 ? 2 : 10001) << week;
    }
  }
}

TEST_F(Places, LevelsFollowThePlayersMonster) {
  POIPlace place;
  // Monster 1 takes the level 3 of the player's monster, monster 2 is raised to the 9 it starts
  // from, and a chest stays at 1.
  for (const auto [objectId, level] : {std::pair{1, 3}, {2, 9}, {10001, 1}}) {
    place._placeObjectId = objectId;
    place.SetPlaceObjectId(7);
    EXPECT_EQ(place.placeObjectLevel(), level);
  }

  std::set<int> levels;
  // A generated place draws its level, here 3 or 4, so twenty draws are made to see both. The
  // drawn level has to be saved, or a reloaded place could come back with another.
  for (int i = 0; i < 20; ++i) {
    const GeneratedPlace drawn(25, 54, 2);
    levels.insert(drawn.placeObjectLevel());
    GeneratedPlace reloaded;
    FromJson(ToJson(drawn), reloaded);
    EXPECT_EQ(reloaded.placeObjectLevel(), drawn.placeObjectLevel());
  }
  EXPECT_THAT(levels, testing::ElementsAre(3, 4));
}

// A phone that does keep zones.
struct Zones : GeofenceManager::Service {
  void Create(const std::string& key, const Place&, const GeofenceManager::Notice& thisWeek,
              const GeofenceManager::Notice& afterWeek) override {
    EXPECT_TRUE(thisWeek.imageFile.starts_with("\x89PNG"));
    byKey[key] = fmt::format("{} {}, then {}", thisWeek.name, thisWeek.imageName, afterWeek.imageName);
  }
  void RemoveRange(int minKey, int maxKey) override {
    // Both ends are included. Keys compare as text, which agrees with the order of numbers as long
    // as they have equally many digits.
    byKey.erase(byKey.lower_bound(std::to_string(minKey)), byKey.upper_bound(std::to_string(maxKey)));
  }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, notice] : byKey) keys.push_back(key);
    return keys;
  }

  std::map<std::string, std::string> byKey;
};

class Geofences : public Places {
 public:
  Geofences() { manager.service = zones; }

  GeofenceManager& manager = GeofenceManager::instance();
  const std::shared_ptr<Zones> zones = std::make_shared<Zones>();
};

TEST_F(Geofences, AScanRegistersTheNinetyNearestAndReplacesTheLastScans) {
  RecordList<POIPlace> farthestFirst;
  std::set<std::string> nearestKeys;
  // The list runs from the farthest to the nearest, so taking its first ninety without sorting by
  // distance would fail.
  for (int i = 120; i > 0; --i) {
    farthestFirst.push_back(std::make_shared<POIPlace>(25, 54 + i * 0.0001));
    farthestFirst.back()->_placeObjectId = 2;
    if (i <= 90) nearestKeys.insert(farthestFirst.back()->GeofencingPlaceId());
  }
  // Latitude comes first here, unlike in the constructors of places.
  manager.AddPOIGeofences(farthestFirst, 54, 25);
  EXPECT_THAT(zones->Keys(), testing::ElementsAreArray(nearestKeys));

  const POIPlace& only = *farthestFirst[0];
  manager.AddPOIGeofences({farthestFirst[0]}, 54, 25);
  EXPECT_THAT(zones->byKey,
              testing::ElementsAre(testing::Pair(only.GeofencingPlaceId(), "Monster 2 2.png, then unidentified.png")));

  // A place can own two zones, its own and one for a challenge, and removing the place has to
  // clear both.
  zones->byKey[only.GeofencingPlaceId(true)] = "its challenge";
  manager.RemoveAnyGeofence(only);
  EXPECT_THAT(zones->byKey, testing::IsEmpty());
}

TEST_F(Geofences, GeneratedPlacesHaveACapAndARangeOfTheirOwn) {
  // These keys lie just outside the range of generated places, one on each side, and must survive
  // both the cap and the clearing.
  zones->byKey["19999"] = zones->byKey["30000"] = "another kind";
  for (int i = 0; i < 8; ++i) manager.AddRandomMonsterGeofence(GeneratedPlace(25, 54 + i * 0.001, 10001));
  EXPECT_EQ(zones->byKey.size(), 2u + 5);
  // The key follows from the position and not from the object: a place with object 1 at the spot
  // of the first chest finds the chest's zone. It also shows that the first of the eight is among
  // the five kept.
  EXPECT_THAT(zones->byKey.at(GeneratedPlace(25, 54, 1).GeofencingPlaceId()),
              testing::EndsWith("10001.png, then 10001.png"));

  manager.ClearRandomGeofences();
  EXPECT_THAT(zones->Keys(), testing::ElementsAre("19999", "30000"));
}

}  // namespace
}  // namespace fk
