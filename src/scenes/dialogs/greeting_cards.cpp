/*
 * Registers the greeting card dialog and one card template for each holiday. The dialog has a
 * panel, two buttons for sending and sharing, a close button and an empty CardPlace, which is
 * where a card can be put. The cards are separate templates, so a new holiday needs an entry in
 * the list, its picture and its translation, but no change to the dialog.
 */
#include "dialogs/dialog_greeting_card_actions.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "scenes/dialogs/dialog_parts.h"

namespace fk {
namespace {

// Its origin is the middle of the left edge of a 16:9 screen.
void BuildGreetingCard(SceneObject& root) {
  using Card = DialogGreetingCardActions;
  auto& dialog = DialogRoot<Card>(root);
  const Widget window = Group(root, "Window").At(8, 0.3f).PopIn();
  Panel(window, "Panel", {10.9f, 7.3f}).At(0, -0.1f).BlockTouches();
  dialog.shareEmailButton = Button(window, "SendEmail", theme::kMainAction, {4.6f, 1.15f})
                                .At(-2.45f, -3.8f)
                                .Caption("HOLIDAY_SEND_EMAIL")
                                .OneLine()
                                .OnClick(dialog, &Card::SendEmailClick);
  dialog.shareFacebookButton = Button(window, "ShareCard", theme::kBlue, {4.6f, 1.15f})
                                   .At(2.45f, -3.8f)
                                   .Caption("HOLIDAY_SHARE")
                                   .OneLine()
                                   .OnClick(dialog, &Card::ShareClick);
  dialog.cardPlace = Group(window, "CardPlace").At(0, 0.05f);
  // The small negative z puts the button in front of the panel whose corner it overlaps.
  dialog.cancelButton = CloseButton(window).At(5.25f, 3.35f).Z(-0.1f);
}

}  // namespace

void RegisterGreetingCards() {
  Resources::RegisterTemplate("Dialog_GreetingCard", BuildGreetingCard);
  for (const std::string holiday : {"Christmas", "Easter", "Halloween"}) {
    const std::string folder = "Holiday/" + holiday + '/';
    // The strings are captured by value, since the builder outlives this pass of the loop. For
    // Christmas it is registered as Holiday/Christmas/ChristmasCard, shows Holiday/Christmas/card
    // and has the caption HOLIDAY_GREETING_CHRISTMAS.
    Resources::RegisterTemplate(folder + holiday + "Card", [=](SceneObject& root) {
      const Widget card = Picture(root, "Picture", folder + "card", 10.2f);
      Label(card, "Greeting", theme::kTitle.Sized(0.9f), {8.6f, 1.3f})
          .At(0, 2.1f)
          .OneLine()
          .Caption("HOLIDAY_GREETING_" + ToUpper(holiday));
    });
  }
}

}  // namespace fk
