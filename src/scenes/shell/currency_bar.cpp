/*
 * Builds the bar at the top right: two currency counters, the store button and the player's
 * portrait. Both counters come from one function that names their parts after the currency, and
 * the builder then looks the parts up by name to give them to TopCurrencyActions and to connect
 * the clicks. While the bar lives, a component on each pill fits it to its number.
 */
#include "core/top_currency_actions.h"
#include "scenes/bobbing.h"
#include "scenes/builders.h"
#include "scenes/menu_scene.h"

namespace fk {
namespace {

constexpr float kPillHeight = 0.72f;
constexpr float kAddButtonX = 0.5f;

// Keeps the pill reaching from under the icon, which moves with the number's width, to under the add button.
class PillFitter : public Component {
 public:
  explicit PillFitter(SceneObject& icon) : icon_(icon) {}

  // Runs late in each frame, to use the icon's place after it has moved. With the icon at -1.3,
  // left is -1.48, the width 1.98 and the centre -0.49, so the right end stays at 0.5, the middle
  // of the add button. The icon and the pill must share a parent, because their local positions
  // are compared.
  void OnLateFrame() override {
    const float left = icon_->localPosition().x - kPillHeight / 4;
    object().Get<SpriteRenderer>()->size = Vec2(kAddButtonX - left, kPillHeight);
    object().SetLocalX((left + kAddButtonX) / 2);
  }

 private:
  Ref<SceneObject> icon_;
};

// The number ends at the counter's origin.
Widget Counter(SceneObject& parent, const std::string& name, std::string_view iconPath, float numberWidth) {
  const Widget counter = Group(parent, name);
  // Made first, so that the number, icon and button lie over it. The width of 1 lasts only until
  // the fitter first runs.
  const Widget pill = Panel(counter, "Pill", {1, kPillHeight}, theme::kPill);
  Label(counter, name + "Amount", theme::kValue.Sized(0.4f), {numberWidth, kPillHeight}).AlignRight().OneLine();
  // Its pivot is off centre, to leave a gap before the number.
  pill->Add<PillFitter>(Picture(counter, name + "Icon", iconPath, 0.86f).Pivot(0.62f, 0.5f));
  IconButton(counter, "Add" + name, "UI/Glyphs/plus", theme::kConfirm, {0.74f, 0.82f}).At(kAddButtonX, 0);
  return counter;
}

}  // namespace

void BuildCurrencyBar(SceneObject& root) {
  auto& actions = root.Add<TopCurrencyActions>();
  const Widget corner = Group(root, "Corner").At(0, 3.7f).Anchor(Edge::Right);
  const Widget bar = Group(corner, "Bar").SlideIn({0, 1.6f});

  const Widget coins = Counter(bar, "Coins", "Icons/currencySoft", 1.45f).At(1.5f, 0.05f);
  // The names must match those that Counter puts together: "Coins" gives "CoinsAmount",
  // "CoinsIcon" and "AddCoins".
  actions.currency1Text = coins.Part("CoinsAmount");
  actions.currency1Icon = coins.Part("CoinsIcon");
  coins.Part("AddCoins").OnClick(actions, &TopCurrencyActions::Currency1AddClick);

  const Widget mutagens = Counter(bar, "Mutagens", "Icons/currencyHard", 0.85f).At(4.15f, 0.05f);
  actions.currency2Text = mutagens.Part("MutagensAmount");
  actions.currency2Icon = mutagens.Part("MutagensIcon");
  mutagens.Part("AddMutagens").OnClick(actions, &TopCurrencyActions::Currency2AddClick);

  IconButton(bar, "Store", "Icons/buy", theme::kMainAction)
      .At(5.8f, 0)
      .OnClick(actions, &TopCurrencyActions::CurrencyAddClick);

  const Widget portrait = IconButton(bar, "Portrait", "", theme::kBlue).At(7.15f, 0);
  portrait.OnClick(actions, &TopCurrencyActions::PortraitClick);
  // The picture, frame and boost mark are children of the button's face, so they move with it, and
  // their order puts the frame over the picture.
  actions.portraitSpriteRenderer = Picture(portrait.Part("Face"), "PortraitPicture", "Icons/defaultPortrait", 0.86f);
  Picture(portrait.Part("Face"), "PortraitFrame", "UI/TopRow/portraitFrame");
  actions.iconBoost = Picture(portrait.Part("Face"), "Boost", "UI/TopRow/boost", 0.62f).At(-0.48f, -0.48f).Hidden();
  actions.iconBoost->Add<Bobbing>(0.03f, 6.0f, 1.6f);
}

}  // namespace fk
