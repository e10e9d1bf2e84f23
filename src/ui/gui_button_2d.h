#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/fwd.h"
#include "ui/touchable_scene_object.h"

namespace fk {

class Sprite;
class SpriteRenderer;

// A touchable that looks down while it is pressed or selected. The look changes only when one of the two does.
class GUIButton2D : public TouchableSceneObject {
 public:
  // They default to the renderer's sprite, and to the up sprite.
  std::shared_ptr<Sprite> upSprite;
  std::shared_ptr<Sprite> downSprite;
  std::shared_ptr<Sprite> disabledSprite;
  // Holds what is drawn on the button, and sinks by the shift while it is down.
  Ref<SceneObject> face;
  Vec3 faceDownShift;
  // Multiplies the renderer's colour while it is down, for a picture without a down sprite.
  std::optional<Color> downTint;

  void SetHighlighted(bool highlighted) override;
  bool selected() const { return selected_; }
  void SetSelected(bool selected);
  // Switched off, it shows the disabled sprite and swallows touches.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  virtual void SetUpState();
  virtual void SetDownState();
  void UpdateHighlighted();
  // To be called after a renderer's sprite has changed.
  static void UpdateSpriteRenderer(SpriteRenderer& renderer);

  void TouchBegan(TouchAndMouse touch) override;
  void TouchEnded(TouchAndMouse touch) override;
  void OnCreate() override;

 private:
  void ShowPressed(bool pressed);

  Ref<SpriteRenderer> spriteRenderer_;
  bool selected_ = false;
  bool interactable_ = true;
  bool showsPressed_ = false;
  Color upColor_;
};

class GUIButton2D_SecondLayer : public GUIButton2D {
 public:
  Ref<SpriteRenderer> secondLayer;
  std::shared_ptr<Sprite> secondLayerUpSprite;
  std::shared_ptr<Sprite> secondLayerDownSprite;

  void SetUpState() override;
  void SetDownState() override;
  void OnCreate() override;
};

class GUIButton2D_ThirdLayer : public GUIButton2D_SecondLayer {
 public:
  Ref<SpriteRenderer> thirdLayer;
  std::shared_ptr<Sprite> thirdLayerUpSprite;
  std::shared_ptr<Sprite> thirdLayerDownSprite;

  void SetUpState() override;
  void SetDownState() override;
  void OnCreate() override;
};

// The labels of a button, one or a list for each layer, and their colours in the two states.
template <class Labels>
struct ButtonTextLayers {
  Labels topTextLayer;
  Color topTextLayerUpColor;
  Color topTextLayerDownColor;
  Labels bottomTextLayer;
  Color bottomTextLayerUpColor;
  Color bottomTextLayerDownColor;

  void ColorTexts(bool down);
};

// Adds text layers to a kind of button.
template <class Base, class Labels = Ref<Text2D>>
class WithTextLayers : public Base, public ButtonTextLayers<Labels> {
 public:
  void SetUpState() override {
    Base::SetUpState();
    this->ColorTexts(false);
  }
  void SetDownState() override {
    Base::SetDownState();
    this->ColorTexts(true);
  }
  void OnCreate() override {
    Base::OnCreate();
    this->ColorTexts(this->selected());
  }
};

class GUIButton2D_Text : public WithTextLayers<GUIButton2D> {};
class GUIButton2D_SecondLayer_Text : public WithTextLayers<GUIButton2D_SecondLayer> {};
class GUIButton2D_MultipleTexts : public WithTextLayers<GUIButton2D_ThirdLayer, std::vector<Ref<Text2D>>> {};

// While it is down the top text moves by the shift, and the bottom text, its shadow, hides under it.
class GUIButton2D_TextShift : public GUIButton2D_SecondLayer_Text {
 public:
  Vec3 downStateTextShift;

  void SetUpState() override;
  void SetDownState() override;
  void OnCreate() override;

 private:
  void RecordUpPositions();

  std::optional<Vec3> originalUpPosition_;
  std::optional<Vec3> originalBottomPosition_;
};

}  // namespace fk
