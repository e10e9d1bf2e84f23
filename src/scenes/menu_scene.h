// The menu scene and its root objects. Each builder has a file of its own, and fills a root that is inactive, at the
// origin and on the interface layer; a screen's controller goes on that root.
#pragma once

namespace fk {

class SceneObject;

void BuildMenuScene(SceneObject& scene);

// scenes/shell/
void BuildTitleScreen(SceneObject& screen);
void BuildMainScreen(SceneObject& screen);
void BuildMenuBackground(SceneObject& root);
void BuildTopRow(SceneObject& root);
void BuildCurrencyBar(SceneObject& root);

// scenes/screens/
void BuildMonster3D(SceneObject& root);
void BuildMonsterNameAndHP(SceneObject& root);
void BuildUserMonsterSelector(SceneObject& root);
void BuildVadaruzuzivaScreen(SceneObject& screen);
void BuildCraftingScreen(SceneObject& screen);
void BuildInventoryScreen(SceneObject& screen);
void BuildManageMonsterScreen(SceneObject& screen);
void BuildManageMonsterAbilitiesScreen(SceneObject& screen);
// Not a root: the main screen places it.
void BuildCarousel(SceneObject& carousel);

// scenes/exploration/
void BuildScannerScreen(SceneObject& screen);
void BuildCameraScreen(SceneObject& screen);
void BuildARScreen(SceneObject& screen);

// scenes/tutorial/, fight/, challenges/ and social/
void BuildTutorialSelectMonsterScreen(SceneObject& screen);
void BuildFightTypeSelectScreen(SceneObject& screen);
void BuildChallengesScreen(SceneObject& screen);
void BuildAccountInfoScreen(SceneObject& screen);

}  // namespace fk
