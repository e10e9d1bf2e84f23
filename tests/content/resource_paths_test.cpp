// Every picture, figure and sound path that the game forms, from its own loaders and the real catalogues, loads.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "challenges/challenge_chains.h"
#include "challenges/challenges_provider.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "records/item_types.h"
#include "records/monster.h"
#include "scenes/scenes.h"
#include "social/leaderboard_data_holder.h"
#include "state/all_persistent_info.h"
#include "tests/support/engine_test.h"
#include "tests/support/source_scan.h"
#include "ui/translation_loader.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Loader = VisualItemsLoader;

// Lets a test call the game's loaders and ask afterwards what was missing. The loaders' results
// can mostly be ignored, since the listener gathers the log's complaints until
// ExpectNothingMissing turns them into failures.
class ResourcePaths : public EngineTest {
 protected:
  // The members are initialised before this body runs, so the listener already hears whatever is
  // logged while the scenes register.
  ResourcePaths() { RegisterScenes(); }

  static nlohmann::json Catalogue(std::string_view name) {
    const std::string text = ReadFile(fmt::format("{}/content/{}.json", FENDRAKE_SOURCE_DIR, name)).value();
    return nlohmann::json::parse(text).at("items");
  }

  // The paths that were asked for and missing since the last call.
  std::vector<std::string> TakeMissing() {
    std::scoped_lock lock(mutex_);
    // Swapping in an empty list means that each line is reported once, under the first check that
    // follows it. The lock ends with this function, so failures are raised without holding it.
    return std::exchange(missing_, {});
  }
  // Call it after each group of loads: lines left untaken would be reported under the next group's
  // label.
  void ExpectNothingMissing(std::string_view what) {
    for (const std::string& line : TakeMissing()) ADD_FAILURE() << what << ": " << line;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> missing_;
  // Declared last, so the mutex and the list exist before the listener can be called and are
  // destroyed after it.
  LogListener listener_{[this](LogLevel, std::string_view line) {
    // These texts must match the wording that the log uses for a missing path. If that wording
    // changes, nothing is collected and the checks that rely on it pass without testing anything.
    if (line.find("Missing sprite") == line.npos && line.find("Missing resource") == line.npos) return;
    std::scoped_lock lock(mutex_);
    missing_.emplace_back(line);
  }};
};

TEST_F(ResourcePaths, LoadForEveryItemAbilityAndOfferOfTheCatalogues) {
  const std::pair<const char*, ItemType> kinds[] = {
      {"ingredients", ItemType::Ingredient}, {"cookies", ItemType::Cookie}, {"drinks", ItemType::Drink}};
  for (const auto& [catalogue, type] : kinds) {
    for (const auto& item : Catalogue(catalogue)) Loader::LoadItemIcon(item.at("icon").get<std::string>(), type);
  }
  ExpectNothingMissing("item icons");

  // An ability's own icon, not the one that its family falls back on.
  for (const auto& ability : Catalogue("abilities")) {
    const std::string icon = ability.at("icon");
    // For the icon "el_0" the sprite's name must be "Abilities/el_0"; a fallback would load
    // without complaint but carry another name.
    EXPECT_EQ(Loader::LoadAbilityIcon(icon)->name, "Abilities/" + icon);
  }
  for (const char* offers : {"store_offers", "daily_offers"}) {
    for (const auto& list : Catalogue(offers)) {
      for (const auto& offer : list.at("items")) Loader::LoadStoreIcon(offer.at("icon").get<std::string>());
    }
  }
  // Takes everything logged since the item icons, so it also covers lines from the ability loads
  // above.
  ExpectNothingMissing("offer icons");
}

TEST_F(ResourcePaths, LoadForEveryMonsterInEveryWayThatItIsShown) {
  std::set<int> types;
  for (const auto& monster : Catalogue("monsters")) {
    const int id = monster.at("id");
    // Adds the id to failures raised in this round of the loop, including those that don't mention
    // it.
    SCOPED_TRACE(id);
    types.insert(monster.at("type").get<int>());
    Loader::LoadMonsterIcon(id, true);
    Loader::LoadMonsterIcon(id, false);
    Loader::LoadMapObjectIcon(id);
    Loader::LoadMonsterIconForNotification(std::to_string(id));
    Ref<Animator> animator;
    // Only the load matters here, so the figure is destroyed straight away and the animator is
    // never read.
    Loader::LoadMonster3DVisual(id, animator).Destroy();
    // Checked inside the loop, so that each missing path is reported with the monster that needs
    // it.
    ExpectNothingMissing(fmt::format("monster {}", id));
  }
  for (const int type : types) EXPECT_TRUE(Loader::LoadMonsterTypeIcon(static_cast<TMonsterType>(type))) << type;
  // The leaderboards show a monster for a player without a picture.
  for (std::uint32_t standIn = 1; standIn <= LeaderboardDataHolder::kPlaceholderCount; ++standIn)
    Loader::LoadMonsterIconForNotification(std::to_string(standIn));
  Loader::LoadMonsterIconForNotification("default");
  Loader::LoadMonsterIconForNotification("unidentified");
  ExpectNothingMissing("notification pictures");
}

TEST_F(ResourcePaths, LoadForEveryCompanionThatTheCatalogueIsMadeOf) {
  // Ids start at 1, so the count itself is the last id.
  for (int id = 1; id <= AllPersistentInfo::companionVisualsCount; ++id) {
    Loader::LoadCompanionIcon(id, true);
    Loader::LoadCompanionIcon(id, false);
    Ref<Animator> animator;
    Loader::LoadCompanion3DVisual(id, animator).Destroy();
    ExpectNothingMissing(fmt::format("companion {}", id));
  }
}

TEST_F(ResourcePaths, LoadForEveryChallengeOfTheBuiltInCatalogue) {
  RecordList<ChallengeBase> challenges;
  ChallengeBase::DeserializeList(ChallengesProvider::AllChallengesIniterTEMP(), challenges);
  std::set<std::string> icons;
  // A std::function, because the lambda calls itself for the challenges inside a chain, and a
  // lambda held in an auto variable can't name itself in its own initialiser. The set keeps an
  // icon shared by several challenges from being checked twice.
  const std::function<void(const RecordList<ChallengeBase>&)> collect = [&](const auto& list) {
    for (const auto& challenge : list) {
      if (!challenge->icon.empty()) icons.insert(challenge->icon);
      if (const auto* chain = dynamic_cast<const ChallengeContinuous*>(challenge.get())) collect(chain->allChallenges);
    }
  };
  collect(challenges);
  // Guards against a catalogue that yields few or no icons, for which the loop below would pass
  // with little or nothing checked.
  EXPECT_GT(icons.size(), 5u);
  // A challenge's own icon, not the default that stands in for a missing one.
  for (const std::string& icon : icons) EXPECT_EQ(Loader::LoadChallengeIcon(icon)->name, "Challenges/" + icon);
}

TEST_F(ResourcePaths, LoadForEveryLanguageFightBackgroundAndChest) {
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) Loader::LoadFlag(language.code);
  for (int number = 1; number <= AllPersistentInfo::fightBackgroundsCount; ++number)
    Resources::LoadTemplate(fmt::format("Backgrounds/{:03}/FightBackground", number));
  constexpr int kChest = 1;
  Loader::LoadTreasureChestIcon(kChest);
  // The notification loader takes the chest number raised by 10000, so chest 1 is asked for as
  // 10001.
  Loader::LoadTresureChestIconForNotification(10000 + kChest);
  Ref<Animator> animator;
  Loader::LoadTreasureChest3DVisual(kChest, animator).Destroy();
  ExpectNothingMissing("flags, backgrounds and chests");
}

// The sources' own paths: a literal argument of the calls that take a resource path, after the folder that the call
// puts in front of it.
TEST_F(ResourcePaths, LoadForEveryLiteralPathInTheSources) {
  // One function whose calls are scanned: the zero-based position of its path argument, the prefix
  // for the literal, and the lookup that decides whether the path exists. The prefix is joined as
  // it stands, so it must be empty or end in a slash.
  struct PathTaker {
    std::string name;
    size_t argument;
    std::string folder;
    std::function<bool(const std::string&)> loads;
  };
  const auto sprite = [](const std::string& path) { return FindSprite(path) != nullptr; };
  const auto figure = [](const std::string& path) { return bool(Resources::FindTemplate(path)); };
  const auto sound = [](const std::string& path) { return FindAudioClip(path) != nullptr; };
  // With these rows LoadIcon("buy") is checked as the sprite "Icons/buy", while for Picture the
  // third argument is read.
  const PathTaker takers[] = {
      {"LoadSprite", 0, "", sprite},          {"FindSprite", 0, "", sprite},
      {"LoadTexture", 0, "", sprite},         {"Picture", 2, "", sprite},
      {"LoadIcon", 0, "Icons/", sprite},      {"Notice", 0, "Icons/", sprite},
      {"LoadStoreIcon", 0, "Store/", sprite}, {"LoadChallengeIcon", 0, "Challenges/", sprite},
      {"LoadTemplate", 0, "", figure},        {"FindTemplate", 0, "", figure},
      {"LoadAudioClip", 0, "", sound},
  };
  int checked = 0;
  for (const auto& [file, code] : Sources()) {
    for (const PathTaker& taker : takers) {
      ForEachCall(code, taker.name, [&](size_t, const std::vector<std::string>& arguments) {
        // Matches with too few arguments hold no path at that position and are passed over.
        if (taker.argument >= arguments.size()) return;
        // One argument may contain several literals, and each is checked as a path of its own.
        // Paths built at run time are not fully covered here.
        for (const std::string& literal : LiteralsIn(arguments[taker.argument])) {
          if (literal.empty()) continue;
          ++checked;
          EXPECT_TRUE(taker.loads(taker.folder + literal)) << taker.folder + literal << " in " << file;
        }
      });
    }
  }
  // If the scan stopped finding sources or calls, no expectation above would run, so a minimum
  // number of checked literals is required.
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace fk
