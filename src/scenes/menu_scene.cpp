#include "scenes/menu_scene.h"

#include "core/game_state_initializer.h"
#include "core/general_actions.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/camera.h"
#include "scenes/builders.h"
#include "scenes/dialogs/screen_blocker.h"
#include "scenes/sounds.h"

namespace fk {
namespace {

using Registry = MenuScreenToSceneObjectLinker;

struct Root {
  const char* name;
  Ref<SceneObject> Registry::* slot;
  void (*build)(SceneObject&);
  float z = 0;
};

// Only one screen is up at a time, so they share a depth. What several of them show lies in front.
constexpr float kPanelsZ = -10;
// A holiday's snow or bats go over the background and the figures (from 25 back), and behind every screen: the
// scanner's buttons lie as far back as 5.5.
constexpr float kHolidayZ = 10;

constexpr Root kRoots[] = {
    {"Background", &Registry::screenBackground, BuildMenuBackground},
    {"Monster3D", &Registry::screenMonster3D, BuildMonster3D},
    {"TitleScreen", &Registry::screenTitle, BuildTitleScreen},
    {"MainScreen", &Registry::screenMain, BuildMainScreen},
    {"ChallengesScreen", &Registry::screenChallenges, BuildChallengesScreen},
    {"VadaruzuzivaScreen", &Registry::screenVadaruzuziva, BuildVadaruzuzivaScreen},
    {"CraftingScreen", &Registry::screenCrafting, BuildCraftingScreen},
    {"InventoryScreen", &Registry::screenInventory, BuildInventoryScreen},
    {"ScannerScreen", &Registry::screenScanner, BuildScannerScreen},
    {"CameraScreen", &Registry::screenCamera, BuildCameraScreen},
    {"ARScreen", &Registry::screenAR, BuildARScreen},
    {"TutorialSelectMonsterScreen", &Registry::screenTutorialSelectMonster, BuildTutorialSelectMonsterScreen},
    {"FightTypeSelectScreen", &Registry::screenFightTypeSelect, BuildFightTypeSelectScreen},
    {"ManageMonsterScreen", &Registry::screenManageMonster, BuildManageMonsterScreen},
    {"ManageMonsterAbilitiesScreen", &Registry::screenManageMonsterAbilities, BuildManageMonsterAbilitiesScreen},
    {"AccountInfoScreen", &Registry::screenAccountInfo, BuildAccountInfoScreen},
    {"MonsterNameAndHP", &Registry::screenMonsterNameAndHP, BuildMonsterNameAndHP, kPanelsZ},
    {"UserMonsterSelector", &Registry::screenUserMonsterSelector, BuildUserMonsterSelector, kPanelsZ},
    {"TopRow", &Registry::screenTopRow, BuildTopRow, theme::kBarsZ},
    {"TopCurrency", &Registry::screenTopCurrency, BuildCurrencyBar, theme::kBarsZ},
    {"HolidayOverlay", &Registry::screenHolidayOverlay, [](SceneObject&) {}, kHolidayZ},
};

}  // namespace

void BuildMenuScene(SceneObject& scene) {
  scene.AddChild("GameStateInitializer").Add<GameStateInitializer>();

  SceneObject& menu = scene.AddChild("Menu");
  auto& registry = menu.Add<Registry>();
  AddMenuSounds(menu);
  menu.Add<GeneralActions>();

  // The map, the camera screen and the AR screen have cameras of their own, which draw between these two.
  auto& backdrop = scene.AddChild("Backdrop").Add<Camera>();
  backdrop.depth = -100;
  backdrop.cullingMask = 0;
  backdrop.clearColor = theme::kInk;
  InterfaceCamera(scene);

  for (const Root& root : kRoots) root.build(Group(scene, root.name).Z(root.z).Hidden().Into(registry.*root.slot));
  BuildScreenBlocker(scene);
}

}  // namespace fk
