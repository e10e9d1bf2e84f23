/*
 * Builds the screen on which the player picks a kind of fight: three cards in a centred group, and
 * a back button. A click on a card goes to the actions component, while the positioner receives
 * each card twice, as a button and as an appear tweener, along with the places for a row of three
 * or of two. The cards are made first and then tied together, so that they share one width.
 */
#include "core/general_actions.h"
#include "fight/fight_type_select_menu_positioner.h"
#include "fight/fight_type_select_screen_actions.h"
#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "ui/grows_with_caption.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr Vec2 kCardSize{4.6f, 4.9f};
// A card whose title needs it widens up to this, which three cards side by side still have room for.
constexpr float kCardWidest = 5.0f;
constexpr theme::TextStyle kCardTitle = theme::kTitle.Sized(0.6f);
// Between the bars at the top and the monster selector at the bottom.
constexpr float kCardsY = 0.3f;

Widget Card(SceneObject& parent, std::string name, const theme::ButtonStyle& style, std::string_view picture,
            const std::string& captionId) {
  const Widget card = Button(parent, std::move(name), style, kCardSize);
  const Widget face = card.Part("Face");
  Picture(face, "Glow", theme::kGlow, 3.9f).At(0, 0.85f);
  Picture(face, "Picture", picture, 2.5f).At(0, 0.85f);
  Label(face, "Title", kCardTitle, {kCardSize.x - 2 * theme::kCaptionMargin * kCardTitle.size, 0.8f})
      .At(0, -0.8f)
      .Caption(captionId)
      .OneLine();
  // The note's text id derives from the title's: FIGHT_TYPE_SEEK gives FIGHT_TYPE_SEEK_NOTE, so a
  // new card needs both texts.
  Label(face, "Note", theme::kValue.Sized(0.3f), {3.9f, 0.8f}).At(0, -1.6f).Caption(captionId + "_NOTE");
  // Only the title is named here, so a long note does not widen the card.
  return card.GrowsForCaption(kCardWidest, Edge::Middle, "Title").SlideIn({0, -8});
}

// The cards keep one width, that of the card whose title needs the most room.
void MatchWidths(const std::vector<Widget>& cards) {
  for (const Widget& card : cards) {
    // Relies on the GrowsForCaption call in Card having come first.
    auto& grows = card.As<GrowsWithCaption>();
    for (const Widget& other : cards) {
      // Objects are compared by address so that a card never lists itself; each of three cards
      // ends up with the other two.
      if (&other.object() != &card.object()) grows.sameWidthAs.emplace_back(other.As<GrowsWithCaption>());
    }
  }
}

}  // namespace

void BuildFightTypeSelectScreen(SceneObject& screen) {
  using Actions = FightTypeSelectScreenActions;
  auto& actions = screen.Add<Actions>();
  auto& positioner = screen.Add<FightTypeSelectMenuPositioner>();

  const Widget cards = Group(screen, "Cards").At(0, kCardsY).Anchor(Edge::Middle);
  MatchWidths({Card(cards, "Seek", theme::kConfirm, "UI/FightTypes/seek", "FIGHT_TYPE_SEEK")
                   .OnClick(actions, &Actions::SeekClick)
                   .Into(positioner.seekClickButton)
                   .Into(positioner.seekUIAppearTweener),
               Card(cards, "QuickFight", theme::kMainAction, "UI/FightTypes/quick", "FIGHT_TYPE_QUICK")
                   .OnClick(actions, &Actions::QuickFightClick)
                   .Into(positioner.quickFightButton)
                   .Into(positioner.quickFightUIAppearTweener),
               Card(cards, "NetworkFight", theme::kBlue, "UI/FightTypes/network", "FIGHT_TYPE_NETWORK")
                   .OnClick(actions, &Actions::NetworkFightClick)
                   .Into(positioner.networkFightButton)
                   .Into(positioner.networkFightUIAppearTweener)});

  // Centres 5.1 apart leave a gap of 0.5 between cards of the normal width 4.6, and 0.1 at the
  // widest, 5.0. Two cards stand 5.4 apart. Raising kCardWidest above 5.1 would make three cards
  // overlap.
  positioner.itemPosition1of3 = {{-5.1f, 0}};
  positioner.itemPosition2of3 = {{0, 0}};
  positioner.itemPosition3of3 = {{5.1f, 0}};
  positioner.itemPosition1of2 = {{-2.7f, 0}};
  positioner.itemPosition2of2 = {{2.7f, 0}};
  // Listed from left to right like the places above: the outer cards get 8 units towards their own
  // side, and the middle one of three gets 8 downwards.
  positioner.UIAppearTweenerPositionsFor3Items = {{-8, 0, 0}, {0, -8, 0}, {8, 0, 0}};
  positioner.UIAppearTweenerPositionsFor2Items = {{-8, 0, 0}, {8, 0, 0}};

  BackButton(screen).OnClick(&GeneralActions::BackClick);
}

}  // namespace fk
