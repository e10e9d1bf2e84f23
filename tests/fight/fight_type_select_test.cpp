// The cards of the fight-type choice.

#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "fight/fight_type_select_menu_positioner.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

class FightTypeSelect : public GameTest {};

// Whichever kinds of fight are offered, and in every language, the cards that are shown have one width, at least their
// own, and stand apart from each other and inside the screen.
TEST_F(FightTypeSelect, TheCardsHaveOneWidthInEveryLanguage) {
  constexpr float kTolerance = 0.01f;
  constexpr float kCardWidth = 4.6f;
  LaunchAsPlayer();
  for (const bool network : {false, true}) {
    // The positioner reads the kinds of fight on offer when the screen is shown.
    FindComponents<FightTypeSelectMenuPositioner>(Inactive::Include).at(0)->supportsNetwork = network;
    Play("tap Fight\nwait screen fightTypeSelect\nwait Seek\nwait 1");
    const auto& positioner = *FindComponents<FightTypeSelectMenuPositioner>().at(0);
    for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
      AllPersistentInfo::instance().language = language.code;
      TranslationLoader::SetTranslation(language.code, true);
      Play("wait 0.5");
      std::vector<Bounds> cards;
      for (const SceneObject* card :
           {&*positioner.seekClickButton, &*positioner.quickFightButton, &*positioner.networkFightButton}) {
        if (card->activeInHierarchy()) cards.push_back(card->Get<SpriteRenderer>()->bounds());
      }
      const std::string where = fmt::format("{} with {} cards", language.code, cards.size());
      ASSERT_EQ(cards.size(), network ? 3u : 2u) << where;
      EXPECT_GE(cards[0].size.x, kCardWidth - kTolerance) << where;
      for (size_t i = 1; i < cards.size(); ++i) {
        EXPECT_NEAR(cards[i].size.x, cards[0].size.x, kTolerance) << where << ": card " << i;
        EXPECT_GT(cards[i].min().x, cards[i - 1].max().x) << where << ": card " << i;
      }
      EXPECT_GE(cards.front().min().x, -8) << where;
      EXPECT_LE(cards.back().max().x, 8) << where;
    }
    Play("key Escape\nwait screen main");
  }
}

}  // namespace
}  // namespace fk
