#pragma once

#include <string_view>

#include "engine/component.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class UserMonsterListItem;

// The party box of the screens that lead to a fight: the current monster, and a button that drops down the others.
class UserMonsterSelectorActions : public Component {
 public:
  // A touch that begins on anything without this tag closes the list.
  static constexpr std::string_view kKeepOpenTag = "NotDisappear";
  // The background slides out from behind the box, by the height of the rows but no more than this.
  static constexpr float kLongestBackground = 12.55f;

  Ref<ListController> userMonstersList;
  Ref<UserMonsterListItem> currentUserMonster;
  Ref<SceneObject> topPartBox;
  Ref<SceneObject> listBackground;
  Ref<Scrollbar2D> scrollbar;
  // Selected while the list is open.
  Ref<GUIButton2D> swapButton;

  bool isVisible() const { return isVisible_; }
  void ShowList();
  void HideList();
  // Closes the list and reads the party anew.
  void ShowCurrentMonster();

  void SwapClick();
  void OtherMonsterClick(ITouchable* sender, TouchAndMouse touch);
  void TouchAnywhere(ITouchable* sender, TouchAndMouse touch);
  void OnReposition();

  void OnShow() override { ShowCurrentMonster(); }
  void OnHide() override { HideList(); }
  void OnFrame() override;

 private:
  bool isVisible_ = false;
};

}  // namespace fk
