#include <string_view>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "state/all_persistent_info.h"
#include "store/store_offer_slot_item.h"
#include "tests/support/game_test.h"
#include "ui/text_2d.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

// The green "+" of the pictures of monster slots, as drawn in their 128 by 128 sources: centre, y down, and radius
// with its outline.
struct Plus {
  std::string_view picture;
  Vec2 centre;
  float radius;
};
constexpr Plus kPluses[] = {
    {"slots1", {40, -36}, 22.5f}, {"slots2", {0, -38}, 22.5f}, {"slots3", {43.6f, -40.24f}, 19.2f}};
constexpr float kSourceSize = 128;

class StoreRibbons : public GameTest {};

// The ribbon of an offer ("Popular", "Free") lies in a corner of its picture, clear of the "+" that the picture of
// slots has, in every language; and whole on its card.
TEST_F(StoreRibbons, LeaveThePicturesPlusUncoveredInEveryLanguage) {
  LaunchAsPlayer();
  int ribbons = 0, pluses = 0;
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    AllPersistentInfo::instance().language = language.code;
    TranslationLoader::SetTranslation(language.code, true);
    for (const char* tab : {"CoinsTab", "MutagensTab", "SlotsTab", "SpecialTab"}) {
      Play(std::string("wait Store\ntap Store\nwait ") + tab + "\ntap " + tab + "\nwait 1.5");
      for (StoreOfferSlotItem* slot : FindComponents<StoreOfferSlotItem>()) {
        const SpriteRenderer& ribbon = *slot->cornerSticker;
        if (!ribbon.object().activeInHierarchy() || slot->cornerStickerText->shownText().empty()) continue;
        ++ribbons;
        const std::string where = std::string(language.code) + " " + tab + ": " + slot->cornerStickerText->shownText();
        const Bounds card = slot->object().FindChild("Card")->Get<SpriteRenderer>()->bounds();
        const Bounds drawn = ribbon.bounds();
        EXPECT_TRUE(drawn.min().x >= card.min().x && drawn.max().x <= card.max().x && drawn.min().y >= card.min().y &&
                    drawn.max().y <= card.max().y)
            << where << " leaves its card";

        const SpriteRenderer& icon = *slot->storeIcon;
        if (!icon.sprite) continue;
        for (const Plus& plus : kPluses) {
          if (!icon.sprite->name.ends_with(plus.picture)) continue;
          ++pluses;
          // Into the ribbon's own frame, where it is an upright rectangle.
          const float unit = icon.localBounds().size.x / kSourceSize;
          const Vec3 centre = icon.object().worldMatrix() *
                              Vec4(Vec2(icon.localBounds().center) + Vec2(plus.centre.x, -plus.centre.y) * unit, 0, 1);
          const Vec3 local = glm::inverse(ribbon.object().worldMatrix()) * Vec4(centre, 1);
          const Bounds own = ribbon.localBounds();
          const Vec2 nearest = glm::clamp(Vec2(local), Vec2(own.min()), Vec2(own.max()));
          const float scale = glm::length(Vec3(ribbon.object().worldMatrix()[0]));
          EXPECT_GT(glm::distance(nearest, Vec2(local)) * scale, plus.radius * unit) << where << " covers the +";
        }
      }
      Play("key Escape\nwait 0.5");
    }
  }
  EXPECT_GT(ribbons, 7 * 4);
  EXPECT_GT(pluses, 7);
}

}  // namespace
}  // namespace fk
