// These draw for real, on a device that needs no display.
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/singleton.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Allows about 5 steps of 255 per channel, for rounding in blending and filtering.
MATCHER_P(Is, wanted, "") {
  const Color off = arg - wanted;
  *result_listener << fmt::format("which is ({}, {}, {}, {})", arg.r, arg.g, arg.b, arg.a);
  return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.02f;
}

// Sets up a scene with one camera that sees 16 by 9 units on 320 by 180 pixels, the origin in the
// middle. Tests place squares and quads, call Shoot to draw a frame, and then look at single
// points or count pixels of a colour. Since a unit is 20 pixels, the expected counts follow from
// the sizes.
class Drawing : public EngineTest {
 protected:
  static constexpr float kPixelsPerUnit = 20;

  Drawing() {
    Screen::SetSize(320, 180);
    camera.clearColor = kBlack;
  }

  static Camera& NewCamera() {
    auto& made = NewObject("Camera").Add<Camera>();
    // The camera looks along positive z, so among the things drawn a smaller z is nearer.
    made.object().SetLocalZ(-10);
    made.orthographic = true;
    // Half the height of the view: 9 units in 180 pixels make 20 pixels per unit.
    made.orthographicSize = 4.5f;
    return made;
  }

  // With the default sprite, side is the width in units, so a square of side 1 covers 20 by 20
  // pixels.
  static SpriteRenderer& Square(Color color, Vec3 at, float side = 1, std::shared_ptr<Sprite> sprite = WhiteSprite()) {
    auto& renderer = NewObject("Square").Add<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = color;
    renderer.object().SetPosition(at);
    renderer.object().SetLocalScale(side);
    return renderer;
  }

  static MeshRenderer& Quad(std::shared_ptr<Material> material, Vec3 at, float side = 2) {
    auto& renderer = NewObject("Quad").Add<MeshRenderer>();
    renderer.mesh = Mesh::Quad(Vec2(side));
    renderer.SetMaterial(std::move(material));
    renderer.object().SetPosition(at);
    return renderer;
  }

  // 40 pixels a side: green, with a red band of 10 on the left.
  static std::shared_ptr<Texture> Banded() {
    Image image(40, 40, Color32::Of(kGreen));
    // Runs through 10 columns and 40 rows: i = 25 is column 5 of row 2.
    for (int i = 0; i < 400; ++i) image.at(i % 10, i / 10) = Color32::Of(kRed);
    return std::make_shared<Texture>(image);
  }

  // The picture stays until the next call, so anything changed in the scene afterwards is not seen
  // by At or Count.
  void Shoot() { shot = CaptureScreen(); }
  Color At(float x, float y) const {
    // Turns units into pixels, with (0, 0) landing on pixel (160, 90) and y growing upwards. It
    // holds only for the screen size set in the constructor and for points inside the view.
    return shot.at(int((x + 8) * kPixelsPerUnit), int((y + 4.5f) * kPixelsPerUnit)).ToColor();
  }
  // Compares exactly, unlike Is, so blended edge pixels are not counted.
  int Count(Color color) const { return std::ranges::count(shot.pixels(), Color32::Of(color)); }

  // Initialized before the constructor's body, which already uses it.
  Camera& camera = NewCamera();
  Image shot;
};

// Five pairs lie on the same spots, and red must win at every one. Nearer beats farther, order
// beats depth, layer beats order, and the Back layer loses although it is nearer. Where everything
// is equal, the one made later is on top.
TEST_F(Drawing, SortsByLayerThenOrderThenDepth) {
  SetSortingLayers({"Back", "Default", "Dialogs"});
  Square(kRed, {-4, 0, -1});
  Square(kGreen, {-4, 0, 0});
  Square(kRed, {-2, 0, 1}).sortingOrder = 1;
  Square(kGreen, {-2, 0, 0});
  Square(kRed, {0, 0, 1}).SetSortingLayerName("Dialogs");
  Square(kGreen, {0, 0, 0}).sortingOrder = 9;
  Square(kRed, {2, 0, 1});
  Square(kGreen, {2, 0, 0}).SetSortingLayerName("Back");
  Square(kGreen, {4, 0, 0});
  Square(kRed, {4, 0, 0});
  Shoot();
  EXPECT_EQ(Count(kGreen), 0);
  EXPECT_EQ(Count(kRed), 5 * 20 * 20);
}

TEST_F(Drawing, BlendsAddsAndSkipsWhatHasNoAlpha) {
  Square(kBlue, {0, 0, 1}, 8);
  Square(kRed.WithAlpha(0.5f), {-2, 0, 0});
  Square(kRed, {0, 0, 0}).SetMaterial(MakeMaterial(Shader::Additive));
  // A negative alpha must draw nothing, rather than take colour away from the blue behind it.
  Square(kRed.WithAlpha(-1), {2, 0, 0});
  Shoot();
  EXPECT_THAT(At(-2, 0), Is(Color{0.5f, 0, 0.5f, 1}));
  EXPECT_THAT(At(0, 0), Is(Color{1, 0, 1, 1}));
  EXPECT_THAT(At(2, 0), Is(kBlue));
}

TEST_F(Drawing, BatchesRowsOfMixedThingsAndKeepsTheirStacking) {
  const auto picture = std::make_shared<Sprite>(Banded(), Vec2(0.5f), 40);
  // The grid has 7 columns and 4 rows, 2 units apart. Sorted by depth, the three kinds alternate
  // 28 times, but the groups do not touch one another, so equal kinds can be drawn together
  // without changing the picture.
  for (int i = 0; i < 28; ++i) {
    const Vec2 at(i % 7 * 2 - 6, i / 7 * 2 - 3);
    Square(kBlue, {at, -0.1f * i}, 1.6f);
    Square(kWhite, {at, -0.1f * i - 0.01f}, 1, picture);
    Square(kWhite, {at, -0.1f * i - 0.02f}, 0.2f);
  }
  Shoot();
  EXPECT_EQ(LastFrameStats().drawCalls, 3);
  // A small white square of 0.2 units is 4 by 4 pixels. The count falls short if a picture covers
  // one of them.
  EXPECT_EQ(Count(kWhite), 28 * 4 * 4);
  // A point on the picture to the right of both its red band and the small white square.
  EXPECT_THAT(At(6.3f, 3), Is(kGreen));
}

TEST_F(Drawing, SlicedBordersKeepTheirWidthAndCutsShowTheirShare) {
  const auto sprite = std::make_shared<Sprite>(Banded(), Vec2(0, 0.5f), 20);
  // The borders of 12 pixels are 0.6 units wide and contain the whole red band of 0.5. The band
  // therefore keeps its width, where plain stretching to four times would make it 2 units wide.
  sprite->border = {12, 0, 12, 0};
  auto& sliced = Square(kWhite, {-7, 3, 0}, 1, sprite);
  sliced.SetMaterial(MakeMaterial(Shader::Sliced));
  sliced.object().SetLocalScale({4, 1, 1});
  // Matches the object's own x scale, which the line above sets to 4.
  sliced.parameters.SetFloat("_ScaleX", 4);
  auto& bar = Square(kWhite, {-7, 0, 0}, 1, sprite);
  bar.size = Vec2(8, 2);
  bar.SetMaterial(MakeMaterial(Shader::Cut));
  // One share is set on the material and the other on the renderer's parameters, and both must
  // take effect together.
  bar.material()->SetFloat("_FullnessHoriz", 0.75f);
  bar.parameters.SetFloat("_FullnessVert", 0.5f);
  auto& dial = Square(kBlue, {5, 0, 0}, 4);
  dial.SetMaterial(MakeMaterial(Shader::RadialCut));
  dial.material()->SetFloat("_CutoutVal", 0.25f);
  Shoot();
  for (const float y : {3.f, 0.5f}) {
    // The left edge is at -7 and the band ends at -6.5, so these two points lie on either side of
    // its end.
    EXPECT_THAT(At(-6.6f, y), Is(kRed));
    EXPECT_THAT(At(-6.4f, y), Is(kGreen));
  }
  EXPECT_THAT(At(0.9f, 3), Is(kGreen));
  // Three quarters of 8 units reach from -7 to -1, and these two points straddle that end. Of the
  // height only the upper half remains, which leaves -0.1 black.
  EXPECT_THAT(At(-1.1f, 0.5f), Is(kGreen));
  EXPECT_THAT(At(-0.9f, 0.5f), Is(kBlack));
  EXPECT_THAT(At(-3, -0.1f), Is(kBlack));
  EXPECT_THAT(At(6.9f, 1.9f), Is(kBlue));
  // A quarter of the dial's 80 by 80 pixels, the upper right one.
  EXPECT_EQ(Count(kBlue), 40 * 40);

  // A share above 1 counts as full, and one that is not a number shows nothing.
  dial.material()->SetFloat("_CutoutVal", 1.7f);
  bar.material()->SetFloat("_FullnessHoriz", NAN);
  Shoot();
  EXPECT_EQ(Count(kBlue), 80 * 80);
  EXPECT_THAT(At(-6.6f, 0.5f), Is(kBlack));
}

TEST_F(Drawing, NestedClipsCutTheirDescendantsAlone) {
  SceneObject& outer = NewObject("Outer");
  // In the world this clip spans x from -2 to 2 and y from -1 to 1. The inner one, moved by 1,
  // spans x from 1 to 6, so together they leave 1 by 2 units.
  outer.Add<ClipRect>().rect = {-2, -1, 4, 2};
  SceneObject& inner = outer.AddChild("Inner");
  inner.SetLocalX(1);
  inner.Add<ClipRect>().rect = {0, -3, 5, 6};
  // The parent between the square and the inner clip has no clip of its own, so clips must be
  // found further up the tree.
  Square(kRed, {0, 0, 0}, 9).object().SetParent(&inner.AddChild("Row"));
  Square(kGreen, {-5, 0, -1});
  Shoot();
  EXPECT_EQ(Count(kRed), 20 * 40);
  EXPECT_THAT(At(1.5f, 0), Is(kRed));
  // This square lies outside both rectangles but is a descendant of neither.
  EXPECT_THAT(At(-5, 0), Is(kGreen));
}

TEST_F(Drawing, APackagedSpriteLooksTheSameFromTheAtlasAtEverySize) {
  const std::shared_ptr<Sprite> flag = LoadSprite("Flags/FR");
  ASSERT_TRUE(flag);
  auto& renderer = Square(kWhite, {0, 0, 0}, 1, flag);
  // Goes up and down in size, so that a version prepared for one size would show if it were
  // wrongly kept for the next.
  for (const float scale : {1.5f, 9.f, 3.f, 5.f}) {
    renderer.object().SetLocalScale(scale);
    Shoot();
    for (const float x : {0.2f, 0.8f}) {
      const Color wanted = flag->texture()->GetPixel(x * flag->rect().width, flag->rect().height * 0.4f);
      // The sampled point is at 0.4 of the height, which is 0.1 below the middle. Multiplied by
      // size and scale, it gives the same point in units.
      const Vec2 at = Vec2(x - 0.5f, -0.1f) * flag->size() * scale;
      EXPECT_THAT(At(at.x, at.y), Is(wanted)) << scale;
    }
  }
}

TEST_F(Drawing, AMostlyTransparentPictureIsDrawnAsItsVisiblePartsAndLooksTheSame) {
  // Large enough for the ring to be read at full size.
  Screen::SetSize(700, 700);
  const std::shared_ptr<Sprite> ring = LoadSprite("UI/Camera/ring");
  ASSERT_TRUE(ring);
  // A sprite made from a bare copy of the pixels is drawn as one full rectangle and serves as the
  // reference picture.
  const auto loose = std::make_shared<Sprite>(std::make_shared<Texture>(ring->texture()->CopyImage()), ring->pivot(),
                                              ring->pixelsPerUnit());
  Square(kBlue, {0, 0, 1}, 9);
  auto& drawn = Square(kRed, {0, 0, 0}, 2, loose);
  Shoot();
  const Image whole = shot;
  // Two triangles for the blue background and two for the picture.
  EXPECT_EQ(LastFrameStats().triangles, 4);

  drawn.sprite = ring;
  Shoot();
  EXPECT_GT(LastFrameStats().triangles, 20);
  int differing = 0;
  for (size_t i = 0; i < shot.pixels().size(); ++i) {
    const Color off = shot.pixels()[i].ToColor() - whole.pixels()[i].ToColor();
    // Lets a channel differ by one step of 255, which rounding may cause, but not by two.
    differing += std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) > 1.5f / 255;
  }
  EXPECT_EQ(differing, 0);
  // More than 300,000 of the 490,000 pixels show the background, so the picture really is mostly
  // transparent.
  EXPECT_GT(std::ranges::count(shot.pixels(), Color32::Of(kBlue)), 300'000);
}

TEST_F(Drawing, AnOpaquePictureOverTheWholeViewSparesWhatItHides) {
  Square(kRed, {-2, 0, 0}, 2);
  Square(kGreen.WithAlpha(0.5f), {2, 0, 0}, 2);
  const auto opaque = std::make_shared<Sprite>(std::make_shared<Texture>(Image(4, 4, Color32::Of(kBlue))));
  auto& cover = Square(kWhite, {0, 0, -1}, 1, opaque);
  // Slightly larger than the view of 16 by 9 units, so no edge of it is visible.
  cover.size = {17, 10};
  Square(kWhite, {0, 0, -2}, 1);
  Shoot();
  EXPECT_EQ(Count(kBlue), 320 * 180 - 20 * 20);
  // Only the cover and the white square in front of it are drawn. The red and green ones behind
  // are left out.
  EXPECT_EQ(LastFrameStats().drawCalls, 2);

  // One that leaves a strip of the view, or lets it show through, hides nothing.
  cover.object().SetLocalX(1);
  Shoot();
  EXPECT_THAT(At(-7.9f, 0), Is(kBlack));
  EXPECT_GE(LastFrameStats().drawCalls, 3);
  cover.object().SetLocalX(0);
  cover.color = kWhite.WithAlpha(0.9f);
  Shoot();
  // Nine tenths of blue over the red square, which must be drawn again now that it shows through.
  EXPECT_THAT(At(-2, 0), Is(Color{0.1f, 0, 0.9f, 1}));
}

TEST_F(Drawing, AnOutlineNeverCoversTheLetterBesideIt) {
  auto& label = NewObject("Label").Add<TextMesh>();
  // Letters with slanting sides come close together, so an outline drawn after its neighbour's
  // face would cover part of it.
  label.text = "VVAM";
  label.characterSize = 4;
  Shoot();
  const int face = Count(kWhite);
  EXPECT_GT(face, 3000);
  label.SetMaterial(MakeOutlinedMaterial(Shader::Text, kRed, Font::kMaxOutline));
  Shoot();
  // The white pixels must be the same in number as without the outline: not one may be lost to
  // red.
  EXPECT_EQ(Count(kWhite), face);
  EXPECT_GT(Count(kRed), face);
  EXPECT_EQ(LastFrameStats().drawCalls, 1);
}

TEST_F(Drawing, MeshesScrollTheirTextureAndFollowNewPixels) {
  const std::shared_ptr<Texture> texture = Banded();
  texture->wrapMode = WrapMode::Repeat;
  // The shift of half a texture moves the red band from the left edge to the range from 0 to 1. At
  // x = -1.5 the texture coordinate is negative, which only gives green because the texture
  // repeats.
  Quad(MakeMaterial(Shader::Unlit, texture), {0, 0, 0}, 4).material()->textureOffset = {-0.5f, 0};
  Shoot();
  EXPECT_THAT(At(-1.5f, 0), Is(kGreen));
  EXPECT_THAT(At(0.5f, 0), Is(kRed));
  // The material keeps the same texture object, so new pixels, even of another size, must reach
  // the device without setting it again.
  texture->SetImage(Image(2, 2, Color32::Of(kBlue)));
  Shoot();
  EXPECT_THAT(At(0.5f, 0), Is(kBlue));
}

TEST_F(Drawing, ToonPartsFollowTheirNodesTakeTheTintAndHideWhatIsBehind) {
  auto& model = Quad(MakeMaterial(Shader::Toon), {0, 0, 0});
  std::vector<MeshVertex> vertices;
  // Copies the quad's four corners once per node. The first copy follows node 0 and the second
  // node 1, and the index list below draws them as separate squares.
  for (const uint8_t node : {0, 1}) {
    for (MeshVertex vertex : model.mesh->vertices()) {
      vertex.node = node;
      vertex.shading = 0;
      vertex.color = Color32::Of(kRed);
      vertices.push_back(vertex);
    }
    model.nodes.emplace_back(model.object().AddChild("Node"));
  }
  model.mesh->Set(vertices, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  model.nodes[1]->SetLocalX(4);
  Square(kGreen, {0, 0, 1}, 3);
  Square(kWhite, {0.5f, 0, -1}, 0.5f);
  Shoot();
  EXPECT_THAT(At(4, 0), Is(kRed));
  EXPECT_THAT(At(-0.5f, 0), Is(kRed));
  EXPECT_THAT(At(0.5f, 0), Is(kWhite));
  EXPECT_THAT(At(1.3f, 0), Is(kGreen));
  // The bounds follow the nodes as well: node 1 is moved by 4 and its square reaches 1 further.
  EXPECT_FLOAT_EQ(model.bounds().max().x, 5);

  model.nodes[1]->SetActive(false);
  model.material()->color = kBlue;
  model.object().SetLocalScale({-1, 1, 1});
  Shoot();
  // Mirrored, the second part would stand at -4, but its node is inactive and takes the part with
  // it.
  EXPECT_THAT(At(-4, 0), Is(kBlack));
  // The blue tint joins the red of the vertices, where multiplying them would give black.
  // Mirroring also turns the triangles round, and they must still be visible.
  EXPECT_THAT(At(-0.5f, 0), Is(Color{1, 0, 1, 1}));
}

TEST_F(Drawing, SmoothingTakesTheStepsOutOfAModelsSlopes) {
  auto& model = Quad(MakeMaterial(Shader::Toon), {0, 0, 0}, 4);
  // Tilted, because the edges of an upright square fall on whole pixels and have no steps to
  // smooth.
  model.object().SetLocalEulerAngles({0, 0, 20});
  const auto countBetween = [&](Smoothing smoothing) {
    camera.smoothing = smoothing;
    Shoot();
    // Counts the pixels that are neither background nor the colour at the middle of the quad,
    // which leaves the blended ones along the edge.
    return std::ssize(shot.pixels()) - Count(kBlack) - Count(At(0, 0));
  };
  EXPECT_EQ(countBetween(Smoothing::Never), 0);
  // Its edge is 320 pixels long, and must not spread.
  EXPECT_THAT(countBetween(Smoothing::Always), testing::AllOf(testing::Gt(200), testing::Lt(3 * 320)));
}

TEST_F(Drawing, StacksCamerasAndShowsATargetTextureInTheSameFrame) {
  Camera& shadow = NewCamera();
  // The highest depth of the three, and yet its texture must be finished before the main camera
  // shows it.
  shadow.depth = 5;
  shadow.targetTexture = std::make_shared<RenderTexture>(32, 32);
  shadow.cullingMask = MaskOf("Caster");
  shadow.clearColor = kClear;
  shadow.replacementShader = Shader::PlainBlack;
  // Covers y from 0 to 4.5, the upper half of what the shadow camera sees.
  Square(kRed, {0, 2.25f, 0}, 4.5f).object().layer = LayerNamed("Caster");
  Camera& overlay = NewCamera();
  overlay.depth = 1;
  overlay.cullingMask = MaskOf("Overlay");
  // Lies behind the white quad in depth and is still visible, as the overlay is drawn after the
  // main camera and does not compare depths with it.
  Square(kGreen, {3, 0, 5}).object().layer = LayerNamed("Overlay");
  camera.cullingMask = MaskOf("Default");
  Quad(MakeMaterial(Shader::Unlit), {0, 0, 1}, 8);
  Quad(MakeMaterial(Shader::UnlitTransparent, shadow.targetTexture), {0, 0, 0}, 4);
  Shoot();
  // The red square appears black through the replacement shader. The lower half of the texture
  // stays clear and lets the white quad through.
  EXPECT_THAT(At(0, 1), Is(kBlack));
  EXPECT_THAT(At(0, -1), Is(kWhite));
  EXPECT_THAT(At(3, 0), Is(kGreen));

  shadow.replacementShader.reset();
  // Draws at once, outside a frame, so the texture can be read straight away.
  shadow.Render();
  EXPECT_THAT(shadow.targetTexture->GetPixel(16, 24), Is(kRed));
  EXPECT_THAT(shadow.targetTexture->GetPixel(16, 8), Is(kClear));
}

TEST_F(Drawing, AHookCanGiveItsCameraFog) {
  Quad(MakeMaterial(Shader::Unlit), {0, 0, 0});
  camera.nearClipPlane = 2;
  camera.beforeRender.Add(&camera, [] {
    // Fog is counted from the near plane: the quad is 10 away from the camera, less 2, which is 8.
    // That is halfway between 4 and 12, so white becomes half red.
    Singleton<Fog>() = {.enabled = true, .color = kRed, .mode = FogMode::Linear, .startDistance = 4, .endDistance = 12};
  });
  // The fog is shared by everything that draws, so it has to be reset, or later cameras would be
  // drawn in it too.
  camera.afterRender.Add(&camera, [] { Singleton<Fog>() = {}; });
  Shoot();
  EXPECT_THAT(At(0, 0), Is(Color{1, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(Singleton<Fog>().enabled);
}

}  // namespace
}  // namespace fk
