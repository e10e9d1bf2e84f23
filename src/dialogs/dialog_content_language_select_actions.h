#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;

// A flag with the language's own name for itself.
class LanguageButton : public Component {
 public:
  using OnAction = Delegate<void(const std::string&)>;

  // Its own sprite is the flag, and its second layer the mark of the chosen language.
  Ref<GUIButton2D_SecondLayer_Text> button;

  void Init(bool selected, std::string languageCode, std::string languageName, std::shared_ptr<Sprite> flag,
            OnAction onAction);
  void LanguageClick();

 private:
  void ShowMark(bool shown);

  std::string languageCode_;
  OnAction onAction_;
};

// A button for each supported language, in one or two lines. A tap gives its code to "onLanguageSelected". The
// panel is at least "minWidth" wide, with the buttons in the middle.
class DialogContentLanguageSelectActions : public DialogContentActionsBase {
 public:
  static constexpr float kButtonWidth = 2.221f;

  float firstX = 0;
  float distanceX = 2.693f;
  float row1Y = 0;
  float row2Y = 0;
  Ref<SceneObject> parent;
  // In the order of the supported languages.
  std::vector<std::shared_ptr<Sprite>> flags;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override;
  float GetContentHeight(float maxContentWidth) override;

  // For up to seven.
  Vec2 RepositionElement(int whichElement, int howManyElements) const;

 private:
  float ButtonsWidth() const;

  float minWidth_ = 0;
};

}  // namespace fk
