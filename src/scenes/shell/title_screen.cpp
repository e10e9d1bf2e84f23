/*
 * Builds the title screen: background, three monsters on lily pads, a bobbing logo and the buttons
 * for start, about and settings. A table gives each monster's place, size and turn, and one loop
 * makes both pad and figure from it. The models themselves load later, through a component on each
 * figure holder.
 */
#include "core/title_screen_actions.h"
#include "engine/animation/animator.h"
#include "scenes/bobbing.h"
#include "scenes/builders.h"
#include "scenes/figure.h"
#include "scenes/menu_scene.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Loads its monster when the title is first shown, which after a fight it may never be.
class Greeter : public Component {
 public:
  explicit Greeter(int monsterId) : monsterId_(monsterId) {}

  void OnCreate() override {
    Ref<Animator> animator;
    SceneObject& model = VisualItemsLoader::LoadMonster3DVisual(monsterId_, animator);
    // Keeping the model's own local pose lets the holder's place, scale and turn act on it. The
    // layer is then passed down to every part of the model, as the parts have layers of their own.
    model.SetParent(&object(), Keep::LocalPose);
    model.SetLayerRecursively(object().layer);
  }

 private:
  int monsterId_;
};

// The pad and the figure share feet and scale, so they stay together when a spot is changed. Feet
// are measured from the middle of the screen; the turn is negative on the left and positive on the
// right.
struct GreeterSpot {
  int monsterId;
  Vec2 feet;
  float scale;
  float turn;
};

// The three starters, looking in at the start button.
constexpr GreeterSpot kGreeters[] = {
    {1, {-4.9f, -3.3f}, 1.35f, -24},
    {14, {6.35f, -2.3f}, 1.05f, 26},
    {13, {4.1f, -3.65f}, 1.1f, 20},
};

}  // namespace

void BuildTitleScreen(SceneObject& screen) {
  auto& actions = screen.Add<TitleScreenActions>();
  Background(screen, "UI/Backgrounds/title");

  const Widget middle = Group(screen, "Middle").Anchor(Edge::Middle);
  for (const GreeterSpot& spot : kGreeters) {
    Picture(middle, "LilyPad", "UI/Title/lilyPad").At(spot.feet).Scale(spot.scale).Z(kUnderFigureZ);
    FigureHolder(middle, "Greeter", spot.feet, spot.scale, spot.turn).Add<Greeter>(spot.monsterId);
  }

  const Widget heading = Group(middle, "Heading").At(0, 1.75f).PopIn();
  Picture(heading, "Logo", "UI/Title/logo")->Add<Bobbing>(0.06f, 0.6f, 4.0f);

  Button(middle, "Start", theme::kMainAction, {4.4f, 1.6f})
      .At(0, -2.5f)
      .Caption("TITLE_START")
      .Style(theme::kTitle)
      .OnClick(actions, &TitleScreenActions::StartClick)
      .PopIn(0.15f);

  const Widget left = Group(screen, "Left").At(-7.1f, 3.6f).Anchor(Edge::Left);
  IconButton(left, "About", "Icons/about").OnClick(actions, &TitleScreenActions::InfoClick).PopIn(0.25f);
  const Widget right = Group(screen, "Right").At(7.1f, 3.6f).Anchor(Edge::Right);
  IconButton(right, "Settings", "Icons/settings").OnClick(actions, &TitleScreenActions::SettingsClick).PopIn(0.25f);
}

}  // namespace fk
