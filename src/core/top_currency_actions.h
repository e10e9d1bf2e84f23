#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "ui/fwd.h"

namespace fk {

class AllPersistentInfo;
class SpriteRenderer;
class Texture;

// The bar with the player's coins (currency 1) and mutagens (currency 2), the portrait, and the sign of a running
// boost.
class TopCurrencyActions : public Component {
 public:
  // The store: on the tab that was open last, on the coins, on the mutagens.
  void CurrencyAddClick();
  void Currency1AddClick();
  void Currency2AddClick();
  void PortraitClick();

  void Currency1Changed(const std::string& newValue);
  void Currency2Changed(const std::string& newValue);
  // A picture of any resolution takes the width of the one that it replaces.
  void UpdateProfilePicture(const std::shared_ptr<Texture>& userPortraitTex);

  void OnShow() override;
  void OnFirstFrame() override { FollowCurrentStore(); }
  void OnFrame() override;
  void OnRemove() override { StopFollowing(); }

  // A label ends at x = 0 of its icon's parent; the icon is kept just left of the number.
  Ref<Text2D> currency1Text;
  Ref<Text2D> currency2Text;
  Ref<SceneObject> currency1Icon;
  Ref<SceneObject> currency2Icon;
  Ref<SceneObject> iconBoost;
  Ref<SpriteRenderer> portraitSpriteRenderer;

 private:
  void FollowCurrentStore();
  void StopFollowing();

  // The store whose counters it has subscribed to. A sign-out or a reload makes another one current.
  Ref<AllPersistentInfo> followed_;
  bool firstTimeProfilePictureLoad_ = false;
};

}  // namespace fk
