#pragma once

#include "engine/application.h"
#include "engine/render/camera.h"
#include "scenes/builders.h"
#include "tests/support/engine_test.h"
#include "ui/translation_loader.h"

namespace fk {

// An engine with the interface camera and English texts, on a screen of 100 pixels to the unit.
class InterfaceTest : public EngineTest {
 public:
  InterfaceTest() {
    Screen::SetSize(1600, 900);
    TranslationLoader::SetTranslation("EN", true);
    Build([this](SceneObject& root) { camera = InterfaceCamera(root); });
    // The mouse is ignored at the very start.
    StepSeconds(0.1);
  }

  // A new topmost object, built whole as a screen is.
  SceneObject& Build(Builder build) { return Instantiate({"Screen", std::move(build)}); }

  Vec2 PixelAt(float x, float y) const { return Vec2(camera->WorldToScreenPoint({x, y, 0})); }
  Vec2 PixelOf(const SceneObject& object) const { return Vec2(camera->WorldToScreenPoint(object.position())); }
  void Resize(int width, int height) {
    Screen::SetSize(width, height);
    Step();
  }

  Ref<Camera> camera;
};

}  // namespace fk
