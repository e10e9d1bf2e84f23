#include "core/main_screen_actions.h"
#include "dialogs/speech_bubble.h"
#include "scenes/builders.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/menu_scene.h"
#include "screens/monster_widgets/char_select_actions.h"

namespace fk {

// The monster and its name panel are roots of their own, which other screens show too.
void BuildMainScreen(SceneObject& screen) {
  auto& actions = screen.Add<MainScreenActions>();

  constexpr Vec2 kArrowSize{1, 1.3f};
  // Up to the monster's name panel in the middle.
  constexpr float kManageWidest = 4.3f;
  constexpr float kFightWidest = 4.9f;
  const Widget arrows = Group(screen, "Arrows").At(0, 0.1f).Anchor(Edge::Middle);
  IconButton(arrows, "PreviousMonster", "UI/Glyphs/left", theme::kPlain, kArrowSize)
      .At(-4.1f, 0)
      .OnClick(actions, &MainScreenActions::OnPrevMonsterClick)
      .PopIn();
  IconButton(arrows, "NextMonster", "UI/Glyphs/right", theme::kPlain, kArrowSize)
      .At(4.1f, 0)
      .OnClick(actions, &MainScreenActions::OnNextMonsterClick)
      .PopIn();

  const Widget speech = Group(screen, "Speech").At(2.3f, 1).Anchor(Edge::Middle);
  actions.speechBubble = Bubble(speech, "SpeechBubble", {4.8f, 1.4f}, 1.7f);

  const Widget left = Group(screen, "Left").Anchor(Edge::BottomLeft);
  const Widget carousel = Group(left, "Carousel").At(-5.4f, -2.05f);
  BuildCarousel(carousel);
  actions.CharSelect = carousel;
  Button(left, "Manage", theme::kPlain)
      .At(-5.95f, -3.6f)
      .Caption("MAIN_MANAGE")
      .GrowsForCaption(kManageWidest, Edge::Left)
      .OnClick(actions, &MainScreenActions::GoToManageMonsterClick)
      .SlideIn({-4, 0});

  const Widget right = Group(screen, "Right").Anchor(Edge::BottomRight);
  Button(right, "Fight", theme::kMainAction, {3.9f, 1.6f})
      .At(5.8f, -3.45f)
      .Caption("MAIN_FIGHT")
      .Style(theme::kTitle)
      .OneLine()
      .GrowsForCaption(kFightWidest, Edge::Right)
      .OnClick(actions, &MainScreenActions::GoToScannerClick)
      .SlideIn({4, 0});
}

}  // namespace fk
