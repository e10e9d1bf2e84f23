// The layer of coins and bombs over the HUD.
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "fight/presentation/coin_drop_controller.h"
#include "fight/presentation/droppable_object.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"

namespace fk {
namespace {

// As many as the largest drop has.
constexpr int kPooledCoins = 9;
// Wider than the coin's 0.86, so that a tap just beside a moving coin still counts. It is flat, as
// taps come from the front.
constexpr Vec3 kTapArea{1.15f, 1.15f, 0};

void MakeTappable(SceneObject& object) {
  object.Add<BoxCollider>(kTapArea);
  object.Add<TouchableSceneObject>();
}

// Two faces with a rim between them, so that it keeps some body as it turns edge-on.
void BuildCoin(SceneObject& object) {
  // The faces stand at -0.065 and 0.065. The rim is turned by 90 degrees about the vertical, so
  // its width of 0.19 runs along the depth and reaches 0.03 past each face.
  constexpr float kSize = 0.86f, kThickness = 0.13f;
  auto& coin = object.Add<Coin>();
  MakeTappable(object);
  coin.glitterTemplate = {"CoinGlitter", BuildCoinGlitter};
  coin.coinContainer = Group(object, "Container");
  // The glow hangs on the container, not on the visual, so it does not turn with the faces. At 0.1
  // it lies behind the back face, which is at 0.065.
  coin.coinGlow = Picture(*coin.coinContainer, "Glow", theme::kGlow, 1.5f).Tint(theme::kGold.WithAlpha(0.7f)).Z(0.1f);
  coin.coinVisual = Group(*coin.coinContainer, "Visual");
  Picture(*coin.coinVisual, "Edge", "Fight/Drops/coin_edge", {kThickness + 0.06f, kSize})
      ->SetLocalEulerAngles({0, 90, 0});
  for (const float side : {-1.0f, 1.0f}) {
    Picture(*coin.coinVisual, "Face", "Icons/currencySoft", kSize).Z(side * kThickness / 2);
  }
}

// A ball looks the same from every side, so only the skull on it goes round.
void BuildBomb(SceneObject& object) {
  auto& bomb = object.Add<Bomb>();
  MakeTappable(object);
  bomb.explosionTemplate = {"BombExplosion", BuildBombExplosion};
  bomb.bombContainer = Group(object, "Container");
  Picture(*bomb.bombContainer, "Ball", "Fight/Drops/bomb");
  // The ball stays outside this group, so turning the group moves only the two skulls, one in
  // front of the ball and one behind it.
  bomb.bombVisual = Group(*bomb.bombContainer, "Visual");
  for (const float side : {-1.0f, 1.0f}) Picture(*bomb.bombVisual, "Skull", "Fight/Drops/skull").Z(side * 0.26f);
}

Camera& OffscreenCamera(SceneObject& parent, Vec2 position) {
  constexpr int kPixels = 64;
  auto& camera = Group(parent, "OffscreenCamera").At(position).Z(theme::kCameraZ)->Add<Camera>();
  // A disabled camera does not draw by itself every frame; it has to be told to render.
  camera.SetEnabled(false);
  camera.orthographic = true;
  // Half the height of the view, so only 0.2 units are seen, a small patch inside a coin that lies
  // in the pool.
  camera.orthographicSize = 0.1f;
  camera.cullingMask = MaskOf(theme::kInterfaceLayer);
  camera.targetTexture = std::make_shared<RenderTexture>(kPixels, kPixels, 0);
  return camera;
}

}  // namespace

SceneObject& BuildCoinDrops(SceneObject& hud) {
  constexpr Vec2 kOutOfSight{0, 60};
  const Widget layer = Group(hud, "CoinDrops").Z(-3).Anchor(Edge::Middle);
  auto& drops = layer->Add<CoinDropController>();
  drops.droppableAreaCenter = Group(layer, "DropArea").At(1, -0.55f);
  drops.droppableAreaSize = {8.5f, 2.9f};
  drops.droppableObjectOriginSpot = Group(layer, "Origin").At(4.3f, -0.3f);
  drops.coin = {"Coin", BuildCoin};
  drops.bomb = {"Bomb", BuildBomb};

  // The pool and the offscreen camera share one spot, 60 units above the layer's middle, so the
  // camera looks at the pooled objects while the player does not see them.
  drops.droppableObjectPoolHolder = Group(layer, "Pool").At(kOutOfSight);
  // The names come from the templates, which must therefore be set before the pool is filled.
  for (int i = 0; i < kPooledCoins; ++i) BuildCoin(drops.droppableObjectPoolHolder->AddChild(drops.coin.name));
  BuildBomb(drops.droppableObjectPoolHolder->AddChild(drops.bomb.name));
  drops.offscreenCamera = OffscreenCamera(layer, kOutOfSight);
  return layer;
}

}  // namespace fk
