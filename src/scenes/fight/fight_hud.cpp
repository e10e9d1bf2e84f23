// Names, health bars, running effects and the pause button, along the top of the screen.
#include "engine/clock.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "fight/fight_back_button_handler.h"
#include "fight/presentation/active_effects_controller.h"
#include "fight/presentation/active_effects_icons.h"
#include "fight/presentation/coin_drop_controller.h"
#include "fight/presentation/general_ui_actions.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"
#include "scenes/widget_parts.h"

namespace fk {
namespace {

constexpr float kBarWidth = GeneralUIActions::healthBarWidthWhenMax;
constexpr float kFillHeight = 0.42f;
// From the middle of the screen: the bars' inner ends, and the outer ends of the names.
constexpr float kBarsInner = 0.87f;
constexpr float kNamesOuter = 6.8f;
constexpr float kNamesY = 4.02f;
constexpr float kBarsY = 3.36f;
constexpr float kEffectsY = 2.66f;

// Draws the span of a health bar with round ends at any length. It turns red when little is left, and what a hit has
// just taken lingers for a moment in white.
class HealthGauge : public Component {
 public:
  // The object that the HUD moves and scales.
  Ref<SceneObject> span;
  Ref<SpriteRenderer> fill;
  Ref<SpriteRenderer> loss;
  // -1 when the bar hangs from its right end.
  float direction = 1;

  void OnFirstFrame() override { share_ = lingering_ = span->localScale().x; }

  void OnLateFrame() override {
    constexpr float kLowShare = 0.3f, kLingerSeconds = 0.4f, kDrainSpeed = 0.6f;
    const float share = span->localScale().x;
    if (share < share_) drainFrom_ = Time::game() + kLingerSeconds;
    if (Time::game() >= drainFrom_) lingering_ -= kDrainSpeed * Time::delta();
    lingering_ = std::max(lingering_, share);
    share_ = share;

    const float fixedEnd = span->localPosition().x + (direction < 0 ? share * kBarWidth : 0);
    Draw(*fill, fixedEnd, share);
    Draw(*loss, fixedEnd, lingering_ > share ? lingering_ : 0);
    fill->sprite = share <= kLowShare ? lowFill_ : healthyFill_;
  }

 private:
  void Draw(SpriteRenderer& bar, float fixedEnd, float share) const {
    const float width = std::max(share * kBarWidth, kFillHeight);
    bar.SetEnabled(share > 0);
    bar.size = Vec2(width, kFillHeight);
    bar.object().SetLocalX(fixedEnd + direction * width / 2);
  }

  const std::shared_ptr<Sprite> healthyFill_ = LoadSprite(theme::kGreenFill);
  const std::shared_ptr<Sprite> lowFill_ = LoadSprite(theme::kRedFill);
  float share_ = 1;
  float lingering_ = 1;
  float drainFrom_ = 0;
};

// `side` is -1 for the player, on the left, and 1 for the opponent.
SceneObject& HealthBar(SceneObject& panel, float side) {
  const Widget bar = Group(panel, "HealthBar").At(side < 0 ? -kBarsInner - kBarWidth : kBarsInner, kBarsY);
  Picture(bar, "Track", "UI/Bars/track", {kBarWidth + 0.18f, kFillHeight + 0.18f}).At(kBarWidth / 2, 0);
  auto& gauge = bar->Add<HealthGauge>();
  gauge.direction = side;
  gauge.loss = Picture(bar, "Loss", "Fight/Hud/loss");
  gauge.fill = Picture(bar, "Fill", theme::kGreenFill);
  gauge.span = Group(bar, "HealthProgressBar");
  return *gauge.span;
}

// The HUD sets the x of these, from the outer end of the name.
void NameAndHealth(SceneObject& panel, float side, Ref<TextMesh>& name, Ref<Text2D>& health, Ref<Text2D>& shadow) {
  constexpr Vec2 kFrame{3, 0.6f};
  constexpr float kShadowDrop = 0.05f;
  const Widget line = Group(panel, "NameLine").At(side * kNamesOuter, kNamesY);
  name = NameLabel(line, "Name", theme::kHeading).AlignLeft();
  shadow = Label(line, "HealthShadow", theme::kValue.Colored(theme::kInk), kFrame).AlignLeft().OneLine();
  shadow->SetFrame({0, kFrame.y / 2 - kShadowDrop, kFrame.x, kFrame.y});
  health = Label(line, "Health", theme::kValue.Colored(theme::kGold), kFrame).AlignLeft().OneLine();
  shadow->otherText = {health->object(), *health};
  shadow->SetTextProvider(TTextProvider::OtherText);
}

void TypeBadge(SceneObject& panel, float side, Ref<SpriteRenderer>& badge, Ref<SpriteRenderer>& icon) {
  const Widget disc =
      Picture(panel, "TypeBadge", "Fight/Hud/badge", 0.8f).At(side * (kNamesOuter + 0.56f), kNamesY + 0.02f);
  badge = disc;
  icon = Picture(disc, "TypeIcon", "", 0.54f);
}

constexpr float kEffectPictureSize = 0.68f;

// The picture of a stack of effects, which the stack copies for each further effect.
Template StackPicture(std::string_view path) {
  return {"Image", [path = std::string(path)](SceneObject& image) {
            auto& renderer = parts::AddSprite(image, path);
            const Vec2 shape = renderer.sprite ? renderer.sprite->size() : Vec2(1);
            renderer.size = shape * kEffectPictureSize / std::max(shape.x, shape.y);
          }};
}

// An icon starts at its origin, and pops about the middle of its picture.
template <class Kind>
Kind& EffectIcon(ActiveEffectsController& row, std::string name, std::string_view picture) {
  const Widget object = Group(row.object(), std::move(name));
  auto& icon = object->Add<Kind>();
  icon.tweener = Group(object, "Tweener").At(Kind::ICON_WIDTH / 2, 0);
  if constexpr (std::same_as<Kind, ActiveEffects_IconStackController>) {
    icon.baseIconTemplate = StackPicture(picture);
    icon.baseIconObject = Widget(Instantiate(icon.baseIconTemplate, icon.tweener.get())).Z(-parts::kDepthStep);
  } else {
    Picture(*icon.tweener, "Image", picture, kEffectPictureSize);
    icon.text2D = Label(*icon.tweener, "Value", theme::kValue, {3, 0.6f}).At(0.35f, 0).AlignLeft().OneLine();
  }
  BindByName(icon, "onRealign", row, "Realign");
  return icon;
}

ActiveEffectsController& EffectRow(SceneObject& panel, float side) {
  using Stack = ActiveEffects_IconStackController;
  using Number = ActiveEffects_IconWithTextController;
  const float x = side < 0 ? -7.55f : 7.55f + Stack::SPACING_WIDTH;
  auto& row = Group(panel, "ActiveEffects").At(x, kEffectsY)->Add<ActiveEffectsController>();
  row.isOnRightSide = side > 0;
  row.damageIndicator = EffectIcon<Stack>(row, "DamageOverTime", "Fight/Hud/damage_over_time");
  row.healIndicator = EffectIcon<Stack>(row, "HealOverTime", "Icons/heal");
  row.attackIndicator = EffectIcon<Number>(row, "Attack", "Icons/attack");
  row.defenceIndicator = EffectIcon<Number>(row, "Defence", "Icons/defence");
  row.luckIndicator = EffectIcon<Number>(row, "Luck", "Icons/luck");
  return row;
}

}  // namespace

SceneObject& BuildFightHud(SceneObject& scene, FightBackButtonHandler& backButton) {
  const Widget root = Group(scene, "GeneralUI").Z(0).Hidden();
  auto& hud = root->Add<GeneralUIActions>();

  const Widget left = Group(root, "Player1");
  hud.player1_HealthProgressBar = HealthBar(left, -1);
  NameAndHealth(left, -1, hud.player1_NameTextMesh, hud.player1_HealthText, hud.player1_HealthText_shadow);
  TypeBadge(left, -1, hud.player1_MonsterTypeIconBackground, hud.player1_MonsterTypeIcon);
  hud.player1_ActiveEffects = EffectRow(left, -1);

  const Widget right = Group(root, "Player2");
  hud.player2_HealthProgressBar = HealthBar(right, 1);
  NameAndHealth(right, 1, hud.player2_NameTextMesh, hud.player2_HealthText, hud.player2_HealthText_shadow);
  TypeBadge(right, 1, hud.player2_MonsterTypeIconBackground, hud.player2_MonsterTypeIcon);
  hud.player2_ActiveEffects = EffectRow(right, 1);

  hud.coinDropController = BuildCoinDrops(root).Get<CoinDropController>();
  IconButton(root, "PauseButton", "UI/Glyphs/pause", theme::kPlain, {1.05f, 1.15f})
      .At(0, 3.7f)
      .Z(kPauseButtonZ)
      .OnClick(backButton, &FightBackButtonHandler::PauseClick);
  return root;
}

}  // namespace fk
