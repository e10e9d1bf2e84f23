#pragma once

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/template.h"
#include "ui/fwd.h"

namespace fk {

class InventoryItemController;

// The action bar's box of cookies: one button for each bought slot, in two rows that end at the last anchor. It is
// filled once, and counts down by itself from then on.
class CookieBoxController : public Component {
 public:
  // The left edge and the width of the background, with one column and with all seven.
  static constexpr float CookieBoxLeftPartRigthmostXPosition = 5.285f;
  static constexpr float CookieBoxLeftPartLeftmostXPosition = -6.33f;
  static constexpr float CookieBoxLeftPartMinWidth = 2.5f;
  static constexpr float CookieBoxLeftPartMaxWidth = 14.1f;

  // Has a SpriteSliced.
  Ref<SceneObject> cookieBoxBackground;
  // The upper place of the first column, and the lower place of the last.
  Ref<SceneObject> cookieButtonStart;
  Ref<SceneObject> cookieButtonEnd;
  Ref<SceneObject> cookies;
  // A GUIButton2D_SecondLayer with an InventoryItemController.
  Template cookieButtonTemplate;

  // The handler is given the id of each cookie that is eaten.
  void InitializeCookies(Delegate<void(int)> cookieUsageHandler);
  void FormCookieBox(int cookieCount);

  void OnShow() override;

 private:
  void AddSlot(int index, int cookieCount);
  void OnCookieUseClick(ITouchable* sender, TouchAndMouse touch);
  void OnCookieInfoClick(ITouchable* sender, TouchAndMouse touch);
  void UseCookie(InventoryItemController& cookieController);

  void ShowCookieInfoAndUseDialog(InventoryItemController& cookieController);
  static void ShowCookieInfoDialog(const InventoryItemController& cookieController);
  static void ShowEatenCookieDialog(const InventoryItemController& cookieController);

  Delegate<void(int)> cookieUsageHandler_;
  // The first slot with a cookie that is no heal.
  Ref<GUIButton2D_SecondLayer> tutorialCookieButton_;
};

}  // namespace fk
