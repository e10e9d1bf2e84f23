/*
 * Builds the screen on which the player picks one of three monsters. Each column has a pedestal, a
 * touch area and a button with the name and stats, and its parts go into the entry of the same
 * index in the actions' starters. The monsters themselves stand on a separate stage with its own
 * camera, which BuildView lays over the columns by using the same spacing and feet height.
 */
#include "core/general_actions.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "scenes/builders.h"
#include "scenes/figure.h"
#include "scenes/menu_scene.h"
#include "tutorial/tutorial_select_monster_screen_actions.h"

namespace fk {
namespace {

using Actions = TutorialSelectMonsterScreenActions;

constexpr float kColumnStep = 4.3f;
constexpr float kFeetY = -0.35f;
constexpr Vec2 kViewSize{12.8f, 6.4f};
constexpr float kViewY = 1;

Widget Stat(SceneObject& card, std::string name, std::string_view icon, float x, float y) {
  // The name is still needed here, so it is moved from only in the next statement.
  Picture(card, name + "Icon", icon, 0.55f).At(x, y);
  return Label(card, std::move(name), theme::kValue.Sized(0.42f), {1.05f, 0.55f}).At(x + 0.38f, y).AlignLeft();
}

// The monsters stand on a layer of their own, whose picture is shown on a quad.
void BuildView(SceneObject& middle, Actions& actions) {
  const Widget stage = Group(middle, "Stage");
  Camera& camera = Group(stage, "StarterCamera").At(0, kViewY)->Add<Camera>();
  camera.orthographic = true;
  // This is half of the visible height: 6.4 / 2 = 3.2. The quad below has the full size and the
  // same centre, so a monster appears just where it stands on the stage. Changing one without the
  // other would shift or scale the monsters against their pedestals.
  camera.orthographicSize = kViewSize.y / 2;
  camera.cullingMask = MaskOf("Starters");
  // Filtering blends the outlines with this colour.
  camera.clearColor = theme::kInk.WithAlpha(0);
  actions.main3DCamera = camera;
  for (int i = 0; i < 3; ++i) {
    actions.starters[i].holder =
        FigureHolder(stage, "Holder", {Spread(i, 3, kColumnStep), kFeetY}, 1.2f, Spread(i, 3, 18));
  }
  // Has to follow the loop, as it reaches only the holders that exist by now, and the camera draws
  // nothing outside this layer.
  stage->SetLayerRecursively(LayerNamed("Starters"));

  auto& view = Group(middle, "StarterView").At(0, kViewY)->Add<MeshRenderer>();
  view.mesh = Mesh::Quad(kViewSize);
  // Nothing here joins the camera's picture to this material; the actions get hold of both.
  view.SetMaterial(actions.monster3DForTutorial = MakeMaterial(Shader::UnlitTransparent));
}

}  // namespace

void BuildTutorialSelectMonsterScreen(SceneObject& screen) {
  auto& actions = screen.Add<Actions>();
  const Widget middle = Group(screen, "Middle").Anchor(Edge::Middle);

  // Both arrays run parallel to the starters, so a fourth one would need a handler and a style
  // here as well as a higher count in the loops.
  constexpr std::array kClicks{&Actions::Select1Click, &Actions::Select2Click, &Actions::Select3Click};
  constexpr std::array kStyles{theme::kConfirm, theme::kBlue, theme::kViolet};
  for (int i = 0; i < 3; ++i) {
    Actions::Starter& starter = actions.starters[i];
    const Widget column = Group(middle, fmt::format("Column{}", i + 1)).At(Spread(i, 3, kColumnStep), kFeetY);
    Picture(column, "Pedestal", "UI/Main/pedestal", 3.7f).At(0, -0.05f);
    // A touch on the monster does the same as its button, through the same handler.
    TouchArea(column, fmt::format("Monster{}", i + 1), {3.6f, 3.6f})
        .At(0, 1.4f)
        .OnClick(actions, kClicks[i])
        .Sound(theme::kClickSound);
    // Part comes last because it goes from the button to its face: the calls before it are for the
    // button, and the labels below are put on the face so that they sink with it. The entrances
    // start 0, 0.1 and 0.2 after one another's base time.
    const Widget face = Button(column, fmt::format("Starter{}", i + 1), kStyles[i], {3.8f, 2.35f})
                            .At(0, -1.6f)
                            .OnClick(actions, kClicks[i])
                            .PopIn(0.1f * i)
                            .Part("Face");
    starter.name = Label(face, "Name", theme::kHeading, {3.3f, 0.65f}).At(0, 0.62f);
    // The left stats have their text from x -0.87 to 0.18, which leaves the icons of the right
    // ones, centred at 0.45, their place.
    starter.attack = Stat(face, "Attack", "Icons/attack", -1.25f, -0.02f);
    starter.defence = Stat(face, "Defence", "Icons/defence", 0.45f, -0.02f);
    starter.luck = Stat(face, "Luck", "Icons/luck", -1.25f, -0.62f);
    starter.health = Stat(face, "Health", "Icons/IconSmallHeart", 0.45f, -0.62f);
  }
  BuildView(middle, actions);

  Ribbon(screen, "Title", 9.5f).At(0, 3.6f).Caption("TUTORIAL_CHOOSE_MONSTER").PopIn();
  BackButton(screen).OnClick(&GeneralActions::BackClick);
  const Widget offer =
      Group(screen, "SignInOffer").At(6.3f, -3.85f).Anchor(Edge::BottomRight).Into(actions.hideWhenSignedIn);
  Label(offer, "Question", theme::kValue, {6, 0.6f}).At(-1.6f, 0).AlignRight().Caption("TUTORIAL_PLAYED_BEFORE");
  Button(offer, "SignIn", theme::kPlain, {2.8f, 0.95f})
      .Caption("TUTORIAL_SIGN_IN")
      .OnClick(actions, &Actions::SignInClick);
}

}  // namespace fk
