// What the renderer does without drawing.
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/text.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

MATCHER_P(IsNear, wanted, "") {
  *result_listener << fmt::format("which is ({}, {}, {})", arg.x, arg.y, arg.z);
  // Matrix maths rounds, so a hundredth of a unit is let through, or of a pixel for screen points.
  return glm::distance(arg, wanted) < 0.01f;
}

using Cameras = EngineTest;

TEST_F(Cameras, ConvertBetweenTheScreenAndTheWorld) {
  auto& camera = NewObject("Camera").Add<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 4.5f;
  // The orthographic size is half the view's height. At 1280 by 720 half the width is 4.5 * 1280 /
  // 720 = 8, so the top left corner is (-8, 4.5); z is the distance from the camera.
  EXPECT_THAT(camera.ScreenToWorldPoint(Vec3(0, 720, 3)), IsNear(Vec3(-8, 4.5f, 3)));
  EXPECT_THAT(camera.ScreenPointToRay({100, 100}).direction, IsNear(kForward));

  camera.orthographic = false;
  camera.fieldOfView = 90;
  camera.object().SetLocalPosition({1, 0, 0});
  camera.object().SetLocalEulerAngles({0, 90, 0});
  // A zero scale must stay out of the view matrix, which could not be inverted with it.
  camera.object().SetLocalScale(0);
  // The camera looks along +X with -Z on its right, so the point is 5 ahead, 5 up and 5 right. At
  // 90 degrees half the view's height equals the depth: the point lands on the top edge at x = 640
  // + 360.
  EXPECT_THAT(camera.WorldToScreenPoint({6, 5, -5}), IsNear(Vec3(1000, 720, 5)));
  EXPECT_THAT(camera.ScreenToWorldPoint(Vec3(1000, 720, 5)), IsNear(Vec3(6, 5, -5)));
  EXPECT_THAT(camera.ScreenPointToRay({640, 720}).direction, IsNear(Normalized({1, 1, 0})));
  EXPECT_LT(camera.WorldToScreenPoint({-3, 0, 0}).z, 0);
  // Boxes are a centre and a full size. The first reaches down to 4.9, within the half height of 5
  // at its centre's depth; the second stops at 5.6, above the 5.5 at its far side.
  EXPECT_TRUE(camera.viewPlanes().Intersects({{6, 5.4f, 0}, Vec3(1)}));
  EXPECT_FALSE(camera.viewPlanes().Intersects({{6, 6.1f, 0}, Vec3(1)}));

  Mat4 shift(1);
  // glm indexes columns first, so this adds half of w to clip x and shifts the picture by 320
  // pixels. Pixel 960 then shows what the centre, 640, showed before.
  shift[3].x = 0.5f;
  camera.customProjection = shift * camera.projectionMatrix();
  EXPECT_THAT(camera.ScreenToWorldPoint(Vec3(960, 360, 5)), IsNear(Vec3(6, 0, 0)));
}

using Renderers = EngineTest;

TEST_F(Renderers, ReportComingIntoViewAndLeavingIt) {
  auto& camera = NewObject("Camera").Add<Camera>();
  auto& tile = NewObject("Tile").Add<SpriteRenderer>();
  tile.sprite = WhiteSprite();
  std::string seen;
  tile.becameVisible().Add(&tile, [&] { seen += '+'; });
  tile.becameInvisible().Add(&tile, [&] { seen += '-'; });
  // The comma runs two frames first, then a copy of the story so far is returned.
  const auto after = [&] { return Step(2), seen; };

  EXPECT_EQ(after(), "");
  tile.object().SetLocalZ(5);
  EXPECT_EQ(after(), "+");
  // Both switches happen between two frames, yet the short absence must still be reported as a
  // leave and a return.
  tile.object().SetActive(false);
  tile.object().SetActive(true);
  EXPECT_EQ(after(), "+-+");
  camera.cullingMask = MaskOf("Other");
  EXPECT_EQ(after(), "+-+-");
}

TEST_F(Renderers, HaveCurrentBoundsWhileInactive) {
  auto& renderer = NewObject("Picture").Add<SpriteRenderer>();
  renderer.object().SetActive(false);
  renderer.sprite = std::make_shared<Sprite>(std::make_shared<Texture>(Image(200, 100)), Vec2(0, 1));
  renderer.flipX = true;
  // At 100 pixels per unit with the pivot at the top left, the sprite spans x 0 to 2 and y -1 to
  // 0. The flip mirrors x about the pivot and the scale doubles it, giving -4 to 0; the negative y
  // scale gives 0 to 1, with min still below max.
  renderer.object().SetLocalScale({2, -1, 0});
  EXPECT_THAT(renderer.bounds().min(), IsNear(Vec3(-4, 0, 0)));
  EXPECT_THAT(renderer.bounds().max(), IsNear(Vec3(0, 1, 0)));
}

TEST_F(Renderers, CopyASharedMaterialOnceBeforeChangingIt) {
  const std::shared_ptr<Material> shared = MakeMaterial(FindShader("Sprites/SpriteCut").value());
  auto& renderer = NewObject("Bar").Add<SpriteRenderer>();
  renderer.SetMaterial(shared);
  // The first call gives the renderer its own copy. Later calls must return that same copy, or the
  // value set here would be lost.
  renderer.material()->SetFloat("_FullnessHoriz", 0.5f);
  EXPECT_EQ(renderer.material()->GetFloat("_FullnessHoriz"), 0.5f);
  EXPECT_EQ(renderer.shader(), Shader::Cut);
  EXPECT_FALSE(shared->FindFloat("_FullnessHoriz"));
}

using Sprites = EngineTest;

TEST_F(Sprites, AreFoundByPathInsideTheirFolderOnly) {
  const std::shared_ptr<Sprite> flag = LoadSprite("Flags/FR");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->size(), Vec2(1.28f, 0.92f));
  EXPECT_EQ(LoadSprite("Flags/FR"), flag);
  // This path leads back to the same picture by way of the parent folder, and must be refused all
  // the same.
  EXPECT_FALSE(FindSprite("../sprites/Flags/FR"));
  EXPECT_FALSE(LoadSprite("Flags/XX"));
  EXPECT_TRUE(Logged("Flags/XX"));
}

TEST_F(Sprites, ABackgroundsUnpackedPixelsAreThoseOfItsPicture) {
  const std::filesystem::path folder = Application::assetFolder() / "sprites/Backgrounds/001";
  // Without this file the comparison below would say nothing about unpacked pixels.
  ASSERT_TRUE(std::filesystem::exists(folder / "picture.pixels"));
  EXPECT_TRUE(std::ranges::equal(LoadTexture("Backgrounds/001/picture")->image().pixels(),
                                 DecodeImage(ReadFile(folder / "picture.png").value()).value().pixels()));
}

TEST(Images, SurviveEncodingTheRightWayUp) {
  Image image(16, 32, {200, 0, 0, 255});
  // The first 16 of 32 rows turn blue and the rest stay red, so a picture that comes back upside
  // down is noticed.
  std::ranges::fill(image.pixels().first(16 * 16), Color32{0, 0, 200, 255});
  image.at(3, 4).a = 7;
  EXPECT_TRUE(std::ranges::equal(DecodeImage(EncodePng(image)).value().pixels(), image.pixels()));
  const Image lossy = DecodeImage(EncodeJpeg(image)).value();
  EXPECT_NEAR(lossy.at(8, 2).b, 200, 5);
  EXPECT_NEAR(lossy.at(8, 29).r, 200, 5);

  // Cropping keeps only the overlap: columns 0 to 3 and rows 30 and 31, hence 4 by 2.
  const Image corner = image.Cropped(-2, 30, 6, 10);
  EXPECT_EQ(std::pair(corner.width(), corner.height()), std::pair(4, 2));
  EXPECT_TRUE(image.Cropped(20, 0, 4, 4).empty());
}

TEST(Images, RefuseWhatIsNotAWholePicture) {
  const std::string png = EncodePng(Image(8, 8));
  // Half a PNG must fail as a whole rather than give a partly filled image. The last two are well
  // formed, but one is in another format and the other is too wide.
  for (const std::string& bytes : {std::string(), std::string("<html>"), png.substr(0, png.size() / 2),
                                   std::string("P5 1 1 255 x"), EncodePng(Image(8193, 1))}) {
    EXPECT_FALSE(DecodeImage(bytes));
  }
}

using Fonts = EngineTest;

TEST_F(Fonts, CoverEveryLanguageAndAnnounceGrowth) {
  for (const std::string_view face : {Font::kExtraBold, Font::kSemibold}) {
    Font font({std::string(face)});
    for (const char32_t character : ToUtf32("ąčęėįšųūžĄČĘĖĮŠŲŪŽćłķĺ–„“”ñ¿ßœЩё×")) {
      EXPECT_GT(font.RequestGlyph(character).value().ink.width, 0) << face << int(character);
    }
    EXPECT_FALSE(font.RequestGlyph(U'日'));
  }

  Font font({std::string(Font::kUniversal)}, 25);
  const Object listener;
  int rebuilds = 0;
  // The event is shared by all fonts, so only rebuilds of this one are counted.
  Font::textureRebuilt().Add(&listener, [&](Font& rebuilt) { rebuilds += &rebuilt == &font; });
  font.RequestGlyph('I');
  for (char32_t character = U'А'; character <= U'я'; ++character) font.RequestGlyph(character);
  EXPECT_GT(rebuilds, 0);
  // Growing the texture can move glyphs, so the stem is requested again instead of using the
  // coordinates from before.
  const Glyph stem = font.RequestGlyph('I').value();
  EXPECT_NEAR(stem.ink.height, 0.73f * 25, 1);
  const Vec2 texel = stem.uv.center() * Vec2(font.texture()->width(), font.texture()->height());
  EXPECT_EQ(font.texture()->GetPixel(texel.x, texel.y).a, 1);
  EXPECT_EQ(font.texture()->GetPixel(texel.x + 8, texel.y).a, 0);
}

TEST_F(Fonts, ALabelIsAsWideAsItsCharactersAtOnce) {
  auto& label = NewObject("Name").Add<TextMesh>();
  const auto size = [&](std::string text) { return label.text = std::move(text), label.bounds().size; };
  EXPECT_EQ(size("").x, 0);
  // A character the font lacks and a broken byte still take up room.
  EXPECT_GT(size("日\xff").x, 0);
  EXPECT_FLOAT_EQ(size("AV").x, size("A").x + size("V").x);
  EXPECT_THAT(size("AV\nA"), IsNear(size("AV") * Vec3(1, 2, 1)));
  // Without rich text the tags count as ordinary characters.
  EXPECT_GT(size("<i>A</i>").x, 4 * size("A").x);
  label.richText = true;
  EXPECT_EQ(size("<i>A</i>").x, size("A").x);
}

using Particles = EngineTest;

TEST_F(Particles, EmitOnGameTimeAndFinishAfterTheEmissionEnds) {
  auto& system = NewObject("Sparks").Add<ParticleSystem>();
  system.bursts = {{0, 5}, {0.5f, 3}};
  system.rate = 10;
  system.startLifetime = 2;
  Step();
  EXPECT_EQ(system.particles().size(), 5);
  Time::SetScale(0);
  StepSeconds(1);
  EXPECT_EQ(system.particles().size(), 5);
  Time::SetScale(1);
  StepSeconds(0.64);
  // About 0.65 seconds of game time have passed: 5 and 3 from the bursts, and 6 at ten a second.
  EXPECT_EQ(system.particles().size(), 5 + 3 + 6);
  system.emissionEnabled = false;
  StepSeconds(1);
  EXPECT_EQ(system.particles().size(), 14);
  // The last particle was born at about 0.6 and lives for 2 seconds, so by 2.75 none is left and
  // the system stops.
  StepSeconds(1.1);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(Particles, LoopWithinTheirLimitAndCanBePutBackAfterAHide) {
  auto& system = NewObject("Dust").Add<ParticleSystem>();
  system.loop = system.prewarm = system.worldSpace = true;
  system.duration = 0.3f;
  system.rate = 10;
  system.startLifetime = 5;
  system.startSpeed = 0;
  system.maxParticles = 20;
  Step();
  const std::vector<Particle> saved = system.particles();
  // Ten a second living for 5 seconds would make 50, so a prewarmed system starts out close to its
  // limit of 20.
  EXPECT_THAT(saved.size(), testing::AllOf(testing::Ge(18), testing::Le(20)));

  system.object().SetActive(false);
  EXPECT_FALSE(system.isPlaying());
  system.object().SetLocalX(9);
  system.object().SetActive(true);
  // Particles put back after the object is shown again must replace those of the prewarming, not
  // join them.
  system.SetParticles({saved.back()});
  Step();
  ASSERT_EQ(system.particles().size(), 1);
  // In world space the particle stays at the origin although its object has moved to x = 9.
  EXPECT_THAT(system.bounds().center, IsNear(Vec3(0)));
}

}  // namespace
}  // namespace fk
