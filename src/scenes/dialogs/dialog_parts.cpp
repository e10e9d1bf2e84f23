/*
 * Builds the pieces that several dialogs share: speech bubbles, the tile of a sign-in service and
 * turning rays. Each function makes its objects under the given parent and wires the components to
 * them, so a caller only has to place the result. Parts are found again by name, so the names
 * given here must match the later lookups.
 */
#include "scenes/dialogs/dialog_parts.h"

#include "dialogs/dialog_content_sign_in.h"
#include "dialogs/speech_bubble.h"
#include "engine/tween.h"

namespace fk {

Widget BubblePicture(SceneObject& parent, std::string name, Vec2 size, float tailOffset,
                     const theme::TextStyle& style) {
  constexpr float kTailLength = 0.34f;
  const Widget bubble = Group(parent, std::move(name));
  // The origin stays at the tail's tip, so the body is raised by the tail and half its own height:
  // a height of 2.8 gives 0.34 + 1.4 = 1.74.
  const Widget body = Panel(bubble, "Body", size, "UI/Dialogs/bubble").At(tailOffset, kTailLength + size.y / 2);
  Picture(bubble, "Tail", "UI/Dialogs/bubble_tail").As<SpriteRenderer>().flipX = tailOffset < 0;
  Label(body, "Text", style, size - Vec2(0.6f, 0.3f));
  return bubble;
}

Widget Bubble(SceneObject& parent, std::string name, Vec2 size, float tailOffset, const theme::TextStyle& style) {
  // It starts at scale 0 as well as hidden, so showing the object is not enough: its scale must
  // grow too.
  const Widget widget = BubblePicture(parent, std::move(name), size, tailOffset, style).Scale(0).Hidden();
  auto& bubble = widget->Add<SpeechBubble>();
  bubble.text2D = widget.Part("Text");
  widget.Part("Body").BlockTouches().OnClick(bubble, &SpeechBubble::OnBubbleClick);
  return widget;
}

void BuildSignInTile(SceneObject& tile) {
  using Tile = SignInOptionController;
  auto& actions = tile.Add<Tile>();
  // The card is shifted by half its size, which puts the tile's origin at the card's top left
  // corner.
  const Widget card =
      Panel(tile, "Card", {Tile::width, Tile::height}, theme::kSlot).At(Tile::width / 2, -Tile::height / 2);
  actions.signInOptionIcon = Picture(card, "Icon", "", 1.15f).At(0, 0.76f);
  actions.signInOptionText = Label(card, "Service", theme::kStrong.Sized(0.38f), {3, 0.5f}).At(0, -0.08f).OneLine();
  // The text and the button below take the same place on the card, so only one of them should show
  // at a time; the text is the one that starts hidden.
  actions.alreadySignedInText = Label(card, "SignedIn", theme::kValue.Colored(theme::kGold), {3, 0.8f})
                                    .At(0, -0.86f)
                                    .Caption("ALREADY_SIGNED_IN")
                                    .Hidden();
  actions.signInButton = Button(card, "SignIn", theme::kBlue, {3, 0.92f})
                             .At(0, -0.86f)
                             .Caption("SIGN_IN")
                             .OneLine()
                             .OnClick(actions, &Tile::SignInClick);
  actions.signInButton->secondLayer = actions.signInOptionIcon;
}

Widget Rays(SceneObject& parent, std::string name, float size, Color color) {
  constexpr float kSecondsForATurn = 24;
  const Widget rays = Group(parent, std::move(name));
  const Widget light = Picture(rays, "Light", "UI/Dialogs/rays", size).Tint(color);
  // A full turn in 24 seconds is 15 degrees a second. The tween turns the inner picture, which
  // leaves the group's own rotation and scale free for the caller.
  Tween::Of(light.object(), kSecondsForATurn).LocalEulerAngles({0, 0, -360}).Loop(Tween::kForever).RealTime();
  return rays;
}

}  // namespace fk
