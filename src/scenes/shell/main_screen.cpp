#include <algorithm>

#include "core/main_screen_actions.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/speech_bubble.h"
#include "scenes/builders.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/menu_scene.h"
#include "scenes/widget_parts.h"
#include "screens/monster_widgets/char_select_actions.h"
#include "ui/camera_2d_positioner.h"
#include "ui/grows_with_caption.h"

namespace fk {
namespace {

// The monster's name panel stands in the middle of the bottom row, between the two buttons that keep the row's ends.
// Where a long caption widens a button so far that the panel would touch it, the panel moves aside on this screen, as
// far as the other button lets it; the other screens that show it have it in the middle.
class NamePanelBetweenButtons : public Component {
 public:
  Ref<GrowsWithCaption> left;
  Ref<GrowsWithCaption> right;
  // Where the buttons' outer edges lie at 16:9. They keep them on wider screens, with the screen's edges.
  float leftEdge = 0;
  float rightEdge = 0;

  // Each frame, as the buttons fit themselves to their captions when they are made and when a caption changes.
  void OnLateFrame() override { Place(); }
  void OnHide() override {
    if (SceneObject* panel = Panel()) panel->SetLocalX(0);
  }

 private:
  static constexpr float kGap = 0.2f;

  static SceneObject* Panel() {
    const Ref<MenuScreenToSceneObjectLinker> linker = MenuScreenToSceneObjectLinker::instance();
    if (!linker || !linker->screenMonsterNameAndHP) return nullptr;
    return linker->screenMonsterNameAndHP->FindChild("NamePanel");
  }

  void Place() {
    SceneObject* const panel = Panel();
    if (!panel || !left || !right) return;
    const float halfWidth = parts::ExtentOf(*panel).size.x / 2;
    const float side = Camera2DPositioner::deltaX();
    const float leftmost = leftEdge - side + left->width() + kGap + halfWidth;
    const float rightmost = rightEdge + side - right->width() - kGap - halfWidth;
    panel->SetLocalX(leftmost <= rightmost ? std::clamp(0.0f, leftmost, rightmost) : (leftmost + rightmost) / 2);
  }
};

}  // namespace

// The monster and its name panel are roots of their own, which other screens show too.
void BuildMainScreen(SceneObject& screen) {
  auto& actions = screen.Add<MainScreenActions>();

  constexpr Vec2 kArrowSize{1, 1.3f};
  // The name panel in the middle moves aside for the longest captions at their size.
  constexpr float kManageWidest = 4.3f;
  constexpr float kFightWidest = 6;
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

  auto& namePanel = screen.Add<NamePanelBetweenButtons>();
  const Widget left = Group(screen, "Left").Anchor(Edge::BottomLeft);
  // High enough that the name panel's type badge, which rises above the panel, passes under it when the panel moves
  // aside for a long caption of the fight button.
  const Widget carousel = Group(left, "Carousel").At(-5.4f, -1.65f);
  BuildCarousel(carousel);
  actions.CharSelect = carousel;
  constexpr float kManageX = -5.95f;
  namePanel.left = Button(left, "Manage", theme::kPlain)
                       .At(kManageX, -3.6f)
                       .Caption("MAIN_MANAGE")
                       .GrowsForCaption(kManageWidest, Edge::Left)
                       .OnClick(actions, &MainScreenActions::GoToManageMonsterClick)
                       .SlideIn({-4, 0})
                       .As<GrowsWithCaption>();
  namePanel.leftEdge = kManageX - theme::kButtonSize.x / 2;

  const Widget right = Group(screen, "Right").Anchor(Edge::BottomRight);
  constexpr Vec2 kFightAt{5.8f, -3.45f};
  constexpr Vec2 kFightSize{3.9f, 1.6f};
  namePanel.right = Button(right, "Fight", theme::kMainAction, kFightSize)
                        .At(kFightAt)
                        .Caption("MAIN_FIGHT")
                        .Style(theme::kTitle)
                        .OneLine()
                        .GrowsForCaption(kFightWidest, Edge::Right)
                        .OnClick(actions, &MainScreenActions::GoToScannerClick)
                        .SlideIn({4, 0})
                        .As<GrowsWithCaption>();
  namePanel.rightEdge = kFightAt.x + kFightSize.x / 2;
}

}  // namespace fk
