// The engine alone, under a load that is heavier than any screen's.
#include <stdexcept>

#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "engine/tween.h"

namespace fk::bench {
namespace {

constexpr int kGroups = 100;
constexpr int kObjectsInGroup = 20;
constexpr int kVisibleSprites = 500;
constexpr int kTweens = 200;
constexpr int kColumns = 25;
constexpr const char* kPictures[] = {"Icons/currencySoft", "Icons/currencyHard", "Icons/star", "Icons/heal",
                                     "Icons/like"};

// 2,000 objects. All but the groups have a sprite, and those beyond the first 500 lie outside the view.
void BuildCrowd() {
  auto& camera = NewObject("Camera").Add<Camera>();
  camera.object().SetLocalZ(-10);
  camera.orthographic = true;
  camera.orthographicSize = 4.5f;
  camera.clearColor = Color::Hex(0x553cab);

  int count = 0;
  for (int group = 0; group < kGroups; ++group) {
    SceneObject& parent = NewObject("Group");
    // Starts at 1 because the group itself is one of its 20 objects. That leaves 19 sprites in
    // each, 1,900 in all.
    for (int member = 1; member < kObjectsInGroup; ++member, ++count) {
      SceneObject& object = parent.AddChild("Sprite");
      auto& renderer = object.Add<SpriteRenderer>();
      renderer.sprite = LoadSprite(kPictures[count % std::size(kPictures)]);
      if (!renderer.sprite) throw std::runtime_error("the crowd's pictures are missing");
      // Makes each picture 0.45 wide whatever its own size, which is less than the 0.6 between
      // columns: one that is 1.5 wide is scaled by 0.3.
      object.SetLocalScale(0.45f / renderer.sprite->size().x);
      // Rows of 25. The first 500 fill x from -7.2 to 7.2 and y from -4 to 3.98; sprite 500 starts
      // the next row at x = 32.8, as the rest are moved 40 to the right.
      object.SetLocalPosition({count % kColumns * 0.6f - 7.2f + (count < kVisibleSprites ? 0 : 40),
                               count / kColumns * 0.42f - 4, count % 7 * 0.1f});
      if (count >= kTweens) continue;
      // Durations run from 0.5 to 1.495, so the tweens drift apart instead of all turning in the
      // same frame.
      Tween::Of(object, 0.5f + count * 0.005f)
          .LocalPosition({0.3f, 0.2f, 0}, TweenMode::By)
          .WithEase(Ease::SineInOut)
          .PingPong(Tween::kForever);
    }
  }
}

}  // namespace

void MeasureCrowd(Run& run) {
  const TemporaryFolder folder;
  const Engine engine(folder.path());
  BuildCrowd();
  run.MeasureScreen("crowd");
  // Checked on the last frame drawn. With another count the figures would describe a different
  // load.
  if (LastFrameStats().renderers != kVisibleSprites) throw std::runtime_error("the crowd is not all in view");
}

}  // namespace fk::bench
