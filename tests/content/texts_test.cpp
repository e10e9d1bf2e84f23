// Every text and picture that the game can ask for is there: the keys named in the sources, the texts and pictures of
// every template and of both scenes, the sentences that describe abilities and cookies, and the sounds that are played.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "fight/castable_description.h"
#include "fight/castable_in_fight.h"
#include "records/item.h"
#include "scenes/fight/fight_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scenes.h"
#include "scenes/sounds.h"
#include "server/settings.h"
#include "social/leaderboard_data_holder.h"
#include "tests/support/engine_test.h"
#include "tests/support/source_scan.h"
#include "ui/audio_player.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"
#include "ui/translation_strings.h"

namespace fk {
namespace {

// The texts and resources that were asked for and not found while it lives.
class MissingThings {
 public:
  std::vector<std::string> Take() {
    std::scoped_lock lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  LogListener listener_{[this](LogLevel, std::string_view line) {
    for (const std::string_view sign : {"Translation not found", "Missing sprite", "Missing resource"}) {
      if (line.find(sign) == line.npos) continue;
      std::scoped_lock lock(mutex_);
      lines_.emplace_back(line);
    }
  }};
};

class Texts : public EngineTest {
 protected:
  static void ExpectInEveryLanguage(const std::set<std::string>& keys, std::string_view where) {
    for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
      const auto table = TranslationLoader::LoadTranslationStrings(language.code);
      ASSERT_TRUE(table);
      for (const std::string& key : keys) EXPECT_TRUE(table->Find(key)) << language.code << " lacks " << key << where;
    }
  }

  // Runs the function once in each language, and expects that nothing it asked for was missing.
  template <class F>
  void ExpectAllFoundInEveryLanguage(F&& function) {
    for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
      TranslationLoader::SetTranslation(language.code, false);
      function();
      for (const std::string& line : missing_.Take()) ADD_FAILURE() << language.code << ": " << line;
    }
  }

  MissingThings missing_;
};

// The functions that take a translation key, with the positions of their key arguments.
struct KeyTaker {
  std::string name;
  std::vector<size_t> keyArguments;
};
const KeyTaker kKeyTakers[] = {
    {"Translate", {0}},       {"GetTranslationString", {0}},   {"GetTranslationStringFormated", {0}},
    {"Caption", {0}},         {"SetTranslationStringId", {0}}, {"Window", {3}},
    {"ItemScreenFrame", {1}}, {"PriceCaption", {0}},           {"ShowInfo", {0}},
    {"ShowFailure", {0, 1}},  {"UnidentifiedNotice", {0}},
};

// Literal arguments of the named calls in the game's sources, by key, with a place where each is named.
std::map<std::string, std::string> KeysNamedInSources() {
  std::map<std::string, std::string> keys;
  for (const auto& [path, code] : Sources()) {
    for (const KeyTaker& taker : kKeyTakers) {
      ForEachCall(code, taker.name, [&](size_t open, const std::vector<std::string>& arguments) {
        const auto line = std::count(code.begin(), code.begin() + open, '\n') + 1;
        for (const size_t index : taker.keyArguments) {
          if (index >= arguments.size()) continue;
          for (const std::string& key : LiteralsIn(arguments[index]))
            keys.emplace(key, fmt::format("{}:{}", path, line));
        }
      });
    }
  }
  return keys;
}

TEST(TextKeys, AreFoundInLiteralsAndChoicesButNotInPiecesOrComments) {
  const std::string code = WithoutComments(R"cpp(
    // Translate("IN_A_COMMENT")
    Translate(isOn ? "ON" : "OFF", fmt::format("{}", x));
    Caption("PREFIX_" + name);
    Window(parent, "Window", {4, fn(2, 3)}, "TITLE");
    Translate(A::B ? "SCOPED" : std::string("MADE"));
  )cpp");
  std::vector<std::string> found;
  for (const char* name : {"Translate(isOn", "Caption(", "Window(", "Translate(A"}) {
    const size_t open = code.find('(', code.find(name));
    for (const std::string& argument : ArgumentsAt(code, open)) {
      for (const std::string& key : LiteralsIn(argument)) found.push_back(key);
    }
  }
  EXPECT_THAT(found, testing::ElementsAre("ON", "OFF", "Window", "TITLE", "SCOPED"));
}

TEST_F(Texts, ExistInEveryLanguageForEveryKeyThatTheSourcesName) {
  const std::map<std::string, std::string> named = KeysNamedInSources();
  // A scan that finds nothing would prove nothing.
  EXPECT_GT(named.size(), 200u);
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    const auto table = TranslationLoader::LoadTranslationStrings(language.code);
    for (const auto& [key, where] : named)
      EXPECT_TRUE(table->Find(key)) << language.code << " lacks " << key << ", " << where;
  }
}

TEST_F(Texts, AndPicturesExistForEveryTemplateAndBothScenes) {
  RegisterScenes();
  SceneObject& shelf = Instantiate({"Shelf", [](SceneObject&) {}});
  // Built and never woken, so that nothing needs the game's data.
  shelf.SetActive(false);
  const std::vector<std::string> templates = Resources::List<Template>("");
  EXPECT_GT(templates.size(), 100u);
  bool isBuilt = false;
  // Labels that follow the language ask for their texts again at each change.
  ExpectAllFoundInEveryLanguage([&] {
    if (std::exchange(isBuilt, true)) return;
    for (const std::string& path : templates) Instantiate(Resources::LoadTemplate(path), &shelf);
    Instantiate({"MenuScene", BuildMenuScene}, &shelf);
    Instantiate({"FightScene", BuildFightScene}, &shelf);
  });
}

TEST_F(Texts, DescribeEveryActionThatAnAbilityOrCookieCanHave) {
  struct Castable : ICastableInFight {};
  constexpr TAbilityType kTypes[] = {TAbilityType::Electric, TAbilityType::Fear, TAbilityType::Force,
                                     TAbilityType::Toxic};
  const auto describeAll = [&] {
    size_t made = 0;
    for (const char* stat : {"HP", "ATK", "DEF", "LCK", "CLD", "DSP"}) {
      // The largest luck makes every hit critical, which has its own sentence.
      for (const float magnitude : {-10.0f, 10.0f, 1000.0f}) {
        for (const int percent : {0, 1, 2}) {
          for (const TPlayer target : {TPlayer::Attacker, TPlayer::Defender, TPlayer::Both}) {
            for (const int duration : {1, 2}) {
              Castable castable;
              // The kind of damage is named only in its sentence, so every kind comes round in turn.
              castable.type = kTypes[made++ % std::size(kTypes)];
              FightAction& action = castable.action1_instant;
              action.SetStat(stat);
              action.target = target;
              action.magnitude = magnitude;
              action.isPercent = percent > 0;
              action.isFromCurrent = percent > 1;
              action.duration = duration;
              castable.action2_delayed = action;
              CastableDescription::GetDescription(castable);
            }
          }
        }
      }
    }
  };
  ExpectAllFoundInEveryLanguage(describeAll);
}

TEST_F(Texts, NameEveryKindOfItemThatTheCatalogueHolds) {
  std::set<std::string> keys;
  const auto addKind = [&](const Item& item, std::string_view catalogue) {
    const std::string text = ReadFile(fmt::format("{}/content/{}.json", FENDRAKE_SOURCE_DIR, catalogue)).value();
    if (text.find("\"id\"") != text.npos) keys.insert("ITEM_NAME_" + item.entityType());
  };
  addKind(ItemIngredient(), "ingredients");
  addKind(ItemCookie(), "cookies");
  addKind(ItemDrink(), "drinks");
  EXPECT_EQ(keys.size(), 3u);
  ExpectInEveryLanguage(keys, " for its item kind");
}

TEST_F(Texts, NameEveryRegionThatTheBackendGivesAPlayer) {
  std::set<std::string> keys;
  for (const std::string_view region : server::Settings::kRegions)
    keys.insert(LeaderboardDataHolder::RegionTextId(region));
  ExpectInEveryLanguage(keys, " for its region");
}

TEST_F(Texts, AndSoundsExistForEveryNameThatIsPlayed) {
  SceneObject& shelf = Instantiate({"Shelf", [](SceneObject&) {}});
  shelf.SetActive(false);
  SceneObject& menu = Instantiate({"Menu", AddMenuSounds}, &shelf);
  SceneObject& fight = Instantiate({"Fight", AddFightSounds}, &shelf);
  for (const std::string& line : missing_.Take()) ADD_FAILURE() << line;
  const auto holds = [](const SceneObject& scene, const std::string& name) {
    return std::ranges::any_of(scene.Get<AudioPlayer>()->audioEffects,
                               [&](const AudioEffect& effect) { return effect.clip && effect.clip->name == name; });
  };

  int played = 0;
  for (const auto& [path, code] : Sources()) {
    ForEachCall(code, "PlaySound", [&](size_t, const std::vector<std::string>& arguments) {
      for (const std::string& name : LiteralsIn(arguments[0])) {
        ++played;
        EXPECT_TRUE(holds(menu, name) || holds(fight, name)) << name << " in " << path;
      }
    });
  }
  EXPECT_GT(played, 15);
}

}  // namespace
}  // namespace fk
