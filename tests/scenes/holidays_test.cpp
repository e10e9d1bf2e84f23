#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "scenes/theme.h"
#include "tests/support/game_test.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// Of a text's box, the most that the flakes over it may hide at once, each counted by its opacity. A hand-sized flake
// of full white over a figure hides all of it.
constexpr float kMostHidden = 0.2f;
constexpr double kWatchedSeconds = 30;
constexpr double kSampleSeconds = 0.2;

struct Flake {
  Bounds box;
  float opacity;
};

// Where each flake is drawn, as the particle system draws it on the interface, whose view is not turned.
std::vector<Flake> Flakes() {
  std::vector<Flake> flakes;
  SceneObject& overlay = *MenuScreenToSceneObjectLinker::instance()->screenHolidayOverlay;
  for (ParticleSystem* snow : overlay.GetAllInChildren<ParticleSystem>(Inactive::Skip)) {
    const Mat4 toWorld = snow->object().worldMatrix();
    const float scale = std::abs(snow->object().worldScale().x);
    for (const Particle& particle : snow->particles()) {
      const Sprite& sprite = *snow->sprites[particle.seed % snow->sprites.size()];
      const float swing = snow->sway * scale *
                          std::sin(2 * std::numbers::pi_v<float> * snow->swayFrequency * particle.age +
                                   static_cast<float>(particle.seed % 97));
      const Vec3 centre = Vec3(toWorld * Vec4(particle.position, 1)) + Vec3(swing, 0, 0);
      const float width = particle.size * scale;
      // Turned, a flake reaches as far as its diagonal.
      const float reach = std::hypot(width, width * sprite.size().y / sprite.size().x);
      flakes.push_back({{Vec3(Vec2(centre), 0), Vec3(reach, reach, 0)}, particle.color.a});
    }
  }
  return flakes;
}

float Overlap(const Bounds& a, const Bounds& b) {
  const Vec3 low = glm::max(a.min(), b.min());
  const Vec3 high = glm::min(a.max(), b.max());
  return std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y);
}

class HolidaySnow : public GameTest {
 public:
  // The worst share of a text that the snow hid while it was watched, with what it was.
  std::pair<float, std::string> WorstHidden() {
    std::pair<float, std::string> worst{0, ""};
    int flakesSeen = 0;
    for (double watched = 0; watched < kWatchedSeconds; watched += kSampleSeconds) {
      StepSeconds(kSampleSeconds);
      const std::vector<Flake> flakes = Flakes();
      flakesSeen = std::max(flakesSeen, static_cast<int>(flakes.size()));
      for (Text2D* label : FindComponents<Text2D>()) {
        if (label->shownText().empty()) continue;
        Bounds text = label->worldBounds();
        text.center.z = 0;
        text.size.z = 0;
        // A single narrow figure counts as a letter's square, as large as the text is drawn.
        const float em = label->internalScaleFactor() * std::abs(label->object().worldScale().y);
        const float area = std::max(text.size.x, em) * std::max(text.size.y, em);
        if (area <= 0) continue;
        float hidden = 0;
        for (const Flake& flake : flakes) hidden += flake.opacity * Overlap(flake.box, text) / area;
        if (hidden > worst.first) worst = {hidden, label->object().Path() + " '" + label->shownText() + "'"};
      }
    }
    EXPECT_GT(flakesSeen, 10) << "no snow fell";
    return worst;
  }
};

// A figure such as the monster's Defence, or a caption, stays readable through the flakes that fall over it.
TEST_F(HolidaySnow, LeavesEveryFigureAndCaptionOnTheMenusReadable) {
  LaunchAsPlayer();
  Play("clock 2025-12-20\nwait Manage\ntap Manage\nwait screen manageMonster\nwait 1");
  const auto [onMonster, whereOnMonster] = WorstHidden();
  EXPECT_LT(onMonster, kMostHidden) << whereOnMonster;
  Play("key Escape\nwait screen main\nwait 1");
  const auto [onMain, whereOnMain] = WorstHidden();
  EXPECT_LT(onMain, kMostHidden) << whereOnMain;
}

// What is drawn later lies in front: by sorting layer, then sorting order, then from far to near.
std::tuple<int, int, float> DrawingPlace(const Renderer& renderer) {
  const std::string_view layers[] = {"Default", theme::kDialogsSorting, theme::kOverlaySorting};
  const auto layer = std::ranges::find(layers, renderer.sortingLayerName()) - std::begin(layers);
  return {layer == std::size(layers) ? 0 : static_cast<int>(layer), renderer.sortingOrder,
          -renderer.object().position().z};
}

// The snow falls over the background and the monster on its stand, and behind every screen, panel, bar and dialog.
TEST_F(HolidaySnow, FallsBehindTheMenusAndTheirDialogsAndOverTheScene) {
  LaunchAsPlayer();
  // The season shows from the next screen on.
  Play("clock 2025-12-20\nwait Manage\ntap Manage\nwait screen manageMonster\nkey Escape\nwait screen main\nwait 1");
  const MenuScreenToSceneObjectLinker& menu = *MenuScreenToSceneObjectLinker::instance();
  const auto check = [&](const char* when) {
    const std::vector<ParticleSystem*> snow =
        menu.screenHolidayOverlay->GetAllInChildren<ParticleSystem>(Inactive::Skip);
    ASSERT_FALSE(snow.empty()) << when;
    int scene = 0, interface = 0;
    for (const Renderer* renderer : FindComponents<Renderer>()) {
      const SceneObject& object = renderer->object();
      if (object.layer != LayerNamed(theme::kInterfaceLayer) || object.IsUnder(*menu.screenHolidayOverlay)) continue;
      // The monster's motes rise in front of it and behind the screens, either side of the snow.
      if (object.IsUnder(*menu.screenMonster3D) && object.Get<ParticleSystem>()) continue;
      const bool isScene = object.IsUnder(*menu.screenBackground) || object.IsUnder(*menu.screenMonster3D);
      (isScene ? scene : interface)++;
      for (const ParticleSystem* flakes : snow) {
        if (isScene) {
          EXPECT_GT(DrawingPlace(*flakes), DrawingPlace(*renderer)) << when << ": under " << object.Path();
        } else {
          EXPECT_LT(DrawingPlace(*flakes), DrawingPlace(*renderer)) << when << ": over " << object.Path();
        }
      }
    }
    EXPECT_GT(scene, 1) << when;
    EXPECT_GT(interface, 50) << when;
  };
  check("on the main screen");
  DialogsManager::instance().ShowDialogSettings();
  Play("wait 1");
  check("with the settings open");
  Play("key Escape\nwait 1");
  DialogsManager::instance().ShowDialogGreetingCard(HolidayType::Christmas);
  Play("wait 1");
  check("with the greeting card open");
  Play("key Escape\nwait 1\ntap Store\nwait CoinsTab\nwait 1");
  check("in the store");
}

}  // namespace
}  // namespace fk
