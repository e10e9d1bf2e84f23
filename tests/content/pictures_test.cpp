/*
 * Looks up the pictures that catalogue records, fixed name lists and numbered creature folders
 * call for, and fails for those that are absent. Catalogue supplies the records, ExpectIcons takes
 * the icon name out of each, and ExpectPictures does the lookup, so a path is always folder,
 * slash, name. Those lookups use non-fatal checks, so one run reports every gap. Two further tests
 * measure the pictures themselves, comparing monster silhouettes in pairs and fight backgrounds
 * with screen sizes.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "scenes/models/models.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

class Pictures : public EngineTest {
 protected:
  // Returns by value, so the items are copied out before the temporary parsed document is
  // destroyed. A document without "items" makes at() throw, which fails the test.
  static nlohmann::json Catalogue(std::string_view name) {
    const std::string text = ReadFile(fmt::format("{}/content/{}.json", FENDRAKE_SOURCE_DIR, name)).value();
    return nlohmann::json::parse(text).at("items");
  }

  static void ExpectPictures(std::string_view folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const std::string path = fmt::format("{}/{}", folder, name);
      EXPECT_TRUE(FindSprite(path)) << path;
    }
  }

  static void ExpectIcons(std::string_view folder, const nlohmann::json& records) {
    // With no records the loop below would check nothing and pass, so an empty list is a failure
    // in itself.
    EXPECT_FALSE(records.empty()) << folder;
    for (const auto& record : records) ExpectPictures(folder, {record.at("icon").get<std::string>()});
  }
};

TEST_F(Pictures, ExistForEveryAbilityItemAndOffer) {
  ExpectIcons("Abilities", Catalogue("abilities"));
  ExpectIcons("Items/Ingredients", Catalogue("ingredients"));
  ExpectIcons("Items/Cookies", Catalogue("cookies"));
  ExpectIcons("Items/Drinks", Catalogue("drinks"));
  for (const char* offers : {"store_offers", "daily_offers"}) {
    // Offers are nested one level deeper than the other catalogues: each item is a list with its
    // own "items".
    for (const auto& list : Catalogue(offers)) ExpectIcons("Store", list.at("items"));
  }
}

TEST_F(Pictures, ExistForEveryNameThatTheGameAsksFor) {
  ExpectPictures("Icons", {"about", "buy", "compass", "CompassCalibrate", "defaultPortrait", "error", "fullHealth",
                           "heal", "like", "pause", "placeObjectTooFar", "settings", "stars", "warning"});
  ExpectPictures("Icons", {"currencySoft", "currencyHard", "IconSmallHeart", "star", "watchVideo"});
  ExpectPictures("Icons", {"monsterGangSlimes", "monsterGangSpooks", "monsterGangFunkies"});
  // The loop variable is a std::string because "SignInIcon" + service has to join text; two C
  // strings can't be added.
  for (const std::string service : {"Facebook", "GooglePlay", "GameCenter"}) {
    ExpectPictures("Icons/SignIn", {"SignInIcon" + service, "SignInIcon" + service + "_down"});
  }
  ExpectPictures("Abilities", {"el_0", "fe_0", "fo_0", "to_0", "none"});
  ExpectPictures("Store", {"coins1", "mutagens1", "slots1", "generic1"});
  ExpectPictures("Challenges",
                 {"default", "levelUp", "hireMonster", "coinCollector", "worldDefender", "petDefeater", "trunkle", "bo",
                  "slender", "quickDefeat", "morning", "nightCreature", "bomb", "monsterHater", "lowHealth", "sword"});
  ExpectPictures("Flags", {"EN", "ES", "DE", "RU", "IT", "FR", "LT"});
  ExpectPictures("NotificationIcons", {"Monsters/default", "Monsters/unidentified", "TreasureChests/10001"});
  ExpectPictures("VariousObjects", {"TreasureChest01/icon"});
}

TEST_F(Pictures, AndModelsExistForEveryMonsterAndCompanion) {
  constexpr int kCompanions = 20;
  RegisterModels();
  const auto expectCreature = [](const std::string& kind, int id) {
    // Monster 7 gives the folder "Monsters/007" and the template "Monsters/007/Monster".
    const std::string folder = fmt::format("{}s/{:03}", kind, id);
    ExpectPictures(folder, {"icon", "icon_hid"});
    EXPECT_TRUE(Resources::FindTemplate(folder + "/" + kind)) << folder;
  };
  for (const auto& monster : Catalogue("monsters")) {
    expectCreature("Monster", monster.at("id"));
    ExpectPictures("NotificationIcons/Monsters", {fmt::format("{:03}", monster.at("id").get<int>())});
  }
  for (int id = 1; id <= kCompanions; ++id) expectCreature("Companion", id);
}

TEST_F(Pictures, ShowNoTwoMonstersWithOneSilhouette) {
  constexpr int kPixels = 48;
  constexpr float kMostOverlap = 0.85f;
  std::vector<std::pair<int, Image>> shapes;
  for (const auto& monster : Catalogue("monsters")) {
    const int id = monster.at("id");
    const auto sprite = FindSprite(fmt::format("Monsters/{:03}/icon_hid", id));
    // Stops the test at once, because the sprite is dereferenced below.
    ASSERT_TRUE(sprite) << id;
    // One common size makes index i mean the same spot in both shapes and keeps the loop within
    // both pixel arrays.
    const Image shape = sprite->CopyImage().Resized(kPixels, kPixels);
    // Only earlier shapes are compared, and the new one is stored after the loop, so each pair is
    // checked once and none against itself.
    for (const auto& [otherId, other] : shapes) {
      float both = 0, either = 0;
      for (size_t i = 0; i < shape.pixels().size(); ++i) {
        // Shared alpha over combined alpha. Two opaque shapes of 1000 pixels sharing 900 give 900
        // / 1100 = 0.82 and pass; sharing 930 gives 930 / 1070 = 0.87 and fails. Two fully
        // transparent shapes give 0 / 0, which is not less than the limit and fails too.
        both += std::min(shape.pixels()[i].a, other.pixels()[i].a);
        either += std::max(shape.pixels()[i].a, other.pixels()[i].a);
      }
      EXPECT_LT(both / either, kMostOverlap) << id << " and " << otherId;
    }
    shapes.emplace_back(id, shape);
  }
}

TEST_F(Pictures, OfFightBackgroundsFillUsualScreensEvenWhileShaking) {
  constexpr float kShake = 0.16f;
  constexpr float kWidthAt21By9 = 21;
  constexpr float kHeightAt4By3 = 12;
  for (const char* number : {"001", "002", "003"}) {
    const auto sprite = FindSprite(fmt::format("Backgrounds/{}/picture", number));
    ASSERT_TRUE(sprite) << number;
    // The shake can move the picture either way, so the margin counts on both sides: 21 + 2 * 0.16
    // = 21.32 wide and, below, 12.32 high.
    EXPECT_GE(sprite->size().x, kWidthAt21By9 + 2 * kShake) << number;
    EXPECT_GE(sprite->size().y, kHeightAt4By3 + 2 * kShake) << number;
  }
}

}  // namespace
}  // namespace fk
