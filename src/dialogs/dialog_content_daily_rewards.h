#pragma once

#include <memory>
#include <string>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/math.h"
#include "engine/template.h"
#include "engine/tween.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;
class SpriteRenderer;
class StoreGoodsBase;
class StoreOffer;

// The tile of one day's reward. Today's is larger, and shakes its icon open.
class RewardFrame : public Component {
 public:
  enum class DailyRewardFrameType { PreviousDays = 1, Today, FutureDays };

  Ref<Text2D> dayX;
  Ref<Text2D> itemCount;
  Ref<SceneObject> frameObj;
  Ref<SceneObject> tickObject;
  // Starts at scale 0.
  Ref<SceneObject> itemRays;
  Ref<SpriteRenderer> frameBackground;
  Ref<SpriteRenderer> craftingIcon, monsterIcon, storeIcon;
  std::shared_ptr<Sprite> frameBackgroundGreen;
  Color todayColor;
  Color otherDayColor;

  // Only today's tile uses the glitter.
  void SetRewardFrame(const std::string& dayText, const StoreOffer& storeOffer, DailyRewardFrameType frameType,
                      SceneObject* glitterObj);
  // Shows the icon that stands for the goods. False for goods that have none.
  bool SetStoreGoodsInfo(const StoreGoodsBase* storeGoodsBase);
  static Routine RunAfter(float time, Action callback);

  void OnRemove() override;

 private:
  void Celebrate(Ref<SceneObject> glitter);

  Tween chainScaleTween_, chainRotationTween_, raysTween_;
};

// A tile for each day of the "storeOffersList", with today's at "currentRewardStep".
class DialogContentDailyRewards : public DialogContentActionsBase {
 public:
  static constexpr float kWidth = 13.3f;
  static constexpr float kTilesHeight = 3.3f;

  Ref<Text2D> loginNextDayText;
  Ref<SceneObject> glitterObject;
  Template rewardFrameTemplate;
  Ref<SceneObject> frameParent;
  float frameXOffset = 0;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return kWidth; }
  float GetContentHeight(float) override { return height_; }

 private:
  float height_ = kTilesHeight;
};

}  // namespace fk
