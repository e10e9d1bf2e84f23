/*
 * Loads creature templates, drives their animators and measures the result, either from renderer
 * bounds and transforms or from captured frames. The fixture registers the models before a test
 * body runs, since the templates are looked up by path afterwards. Its helpers build a monster
 * with its own clips and follow the effect marker through one animation state. Some tests advance
 * the animator by hand, frame by frame, while others let the engine's clock run.
 */
#include "scenes/models/models.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

constexpr int kMonsters = 42;
constexpr int kCompanions = 20;

class Creatures : public EngineTest {
 protected:
  Creatures() { RegisterModels(); }

  // The controller is copied by value and the monster's clips are overridden in that copy, not in
  // the loaded resource that other monsters start from. Clips replace one another by name, so a
  // folder's clip names have to match those of the controller.
  static SceneObject& Monster(int id) {
    const std::string folder = fmt::format("Monsters/{:03}/", id);
    SceneObject& monster = Instantiate(Resources::LoadTemplate(folder + "Monster"));
    AnimatorController controller = *Resources::Load<AnimatorController>("Monsters/MonsterOverrideAnimatorController");
    for (const ClipPtr& clip : LoadAnimationClips(folder)) controller.Override(clip->name, clip);
    monster.Get<Animator>()->SetController(controller);
    return monster;
  }

  static void ExpectReleaseOfEffect(SceneObject& monster, const char* state) {
    SCOPED_TRACE(state);
    auto& animator = *monster.Get<Animator>();
    SceneObject* marker = monster.child(0).FindChild("hlp_effect");
    // A failed assertion here returns from this helper only; the calling loop goes on with the
    // next state.
    ASSERT_TRUE(marker);
    animator.CrossFadeInFixedTime(state, 0.1f);
    int raisedFrames = 0;
    for (int frame = 0; frame < 80; ++frame) {
      animator.Update(kFrameSeconds);
      // The marker's scale serves as a switch: from 0.5 up the effect counts as raised, below that
      // the frame is skipped.
      if (marker->localScale().x < 0.5f) continue;
      ++raisedFrames;
      // The z of a unit vector above 0.999 allows the effect to stray about 2.6 degrees from the
      // +z axis.
      ASSERT_GT((marker->rotation() * Euler(90, 0, 0) * kForward).z, 0.999f);
    }
    // Between 11 and 15 raised frames pass. The 80 frames must also suffice to get back to idle,
    // from where the next state is started.
    EXPECT_NEAR(raisedFrames, 13, 2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_LT(marker->localScale().x, 0.5f);
  }
};

TEST_F(Creatures, EveryMonsterFitsTheStageAndReleasesItsEffectsAtTheOpponent) {
  for (int id = 1; id <= kMonsters; ++id) {
    SCOPED_TRACE(id);
    SceneObject& monster = Monster(id);
    const auto renderers = monster.GetAllInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const Bounds bounds = renderers[0]->bounds();
    EXPECT_GT(bounds.min().y, -0.15f);
    // The top of the model may lie anywhere from 1.9 to 2.8.
    EXPECT_NEAR(bounds.max().y, 2.35f, 0.45f);
    EXPECT_EQ(LoadAnimationClips(fmt::format("Monsters/{:03}", id)).size(), 7u);
    for (const char* state : {"attack_melee", "attack_range", "self"}) ExpectReleaseOfEffect(monster, state);
  }
}

TEST_F(Creatures, ATintLightsUpOneMonsterAndNotItsTwin) {
  SceneObject& eye = NewObject("Camera");
  eye.SetPosition({0, 1.2f, -8});
  auto& camera = eye.Add<Camera>();
  camera.clearColor = kBlack;
  SceneObject &hurt = Monster(13), &twin = Monster(13);
  hurt.SetLocalX(-2);
  twin.SetLocalX(2);
  const auto redAt = [&](const Image& picture, const SceneObject& monster) {
    const Vec3 pixel = camera.WorldToScreenPoint(monster.position() + kUp);
    return picture.at(RoundToInt(pixel.x), RoundToInt(pixel.y)).r;
  };
  const Image before = CaptureScreen();
  EXPECT_LE(LastFrameStats().drawCalls, 2 * 4);

  // The tint is expected to add light: 0.5 of 255 is about 128 more red at the same pixel. The
  // twin comes from the same template, so its unchanged pixel shows that the colour was not
  // written to a shared material.
  hurt.GetInChildren<MeshRenderer>()->material()->color = {0.5f, 0, 0, 1};
  const Image after = CaptureScreen();
  EXPECT_NEAR(redAt(after, hurt) - redAt(before, hurt), 128, 2);
  EXPECT_EQ(redAt(after, twin), redAt(before, twin));
}

TEST_F(Creatures, AFallenMonsterStaysDownWithItsEyesShut) {
  SceneObject& monster = Monster(2);
  // Bounds are read anew at each call because they follow the pose.
  const auto height = [&] { return monster.GetInChildren<MeshRenderer>()->bounds().max().y; };
  const float standing = height();
  monster.Get<Animator>()->CrossFadeInFixedTime("death", 0.1f);
  StepSeconds(4);
  EXPECT_LT(height(), standing / 2);
  EXPECT_EQ(monster.FindDescendant("eye")->localScale().y, 0);
}

TEST_F(Creatures, EveryCompanionHasOneIdleOfItsOwnThatIsAlsoAmongTheSharedOnes) {
  for (int id = 1; id <= kCompanions; ++id) {
    SCOPED_TRACE(id);
    const std::string folder = fmt::format("Companions/{:03}/", id);
    EXPECT_TRUE(Instantiate(Resources::LoadTemplate(folder + "Companion")).Get<Animator>());
    const std::vector<ClipPtr> own = LoadAnimationClips(folder);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(Resources::Find<AnimationClip>("Companions/General Animations/" + own[0]->name));
  }
}

TEST_F(Creatures, TheChestFloats) {
  SceneObject& chest = Instantiate(Resources::LoadTemplate("VariousObjects/TreasureChest01/TreasureChest"));
  const ClipPtr clip = chest.Get<Animator>()->controller().ClipOf("float");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->loops);
}

}  // namespace
}  // namespace fk
