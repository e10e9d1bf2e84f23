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
};

// From back to front.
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
    {"MonsterNameAndHP", &Registry::screenMonsterNameAndHP, BuildMonsterNameAndHP},
    {"UserMonsterSelector", &Registry::screenUserMonsterSelector, BuildUserMonsterSelector},
    {"TopRow", &Registry::screenTopRow, BuildTopRow},
    {"TopCurrency", &Registry::screenTopCurrency, BuildCurrencyBar},
    {"HolidayOverlay", &Registry::screenHolidayOverlay, BuildHolidayOverlaySlot},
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

  for (const Root& root : kRoots) root.build(Group(scene, root.name).Hidden().Into(registry.*root.slot));
  BuildScreenBlocker(scene);
}

}  // namespace fk
