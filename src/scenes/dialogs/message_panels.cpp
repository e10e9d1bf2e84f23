/*
 * Registers the contents that go inside a dialog's frame when it mainly has something to say:
 * plain text, text with a speech bubble, the about page, a lone image, the sign-in choices and an
 * empty one. Each builder adds its component to the root and fills the component's fields with the
 * labels and pictures it makes. Texts left without a caption here are for the component to set.
 */
#include "dialogs/message_panels.h"

#include "dialogs/dialog_content_sign_in.h"
#include "engine/resources.h"
#include "scenes/bobbing.h"
#include "scenes/dialogs/dialog_parts.h"

namespace fk {
namespace {

// Its width comes with the layout.
Widget Paragraph(SceneObject& parent, std::string name, const theme::TextStyle& style) {
  // Without shrinking, a long text keeps its letter size and runs on below its box, so the box's
  // height of 1 does not limit it.
  return Label(parent, std::move(name), style, {14, 1}).AlignLeft().AlignTop().NoShrink();
}

void BuildMessage(SceneObject& root) {
  auto& panel = DialogRoot<DialogContentMessageActions>(root);
  // The strong style is brought to the body's size, so that the left and right texts match in
  // height.
  panel.contentLeftText2D = Paragraph(root, "LeftText", theme::kStrong.Sized(theme::kBody.size)).OneLine();
  panel.contentRightText2D = Paragraph(root, "RightText", theme::kBody);
}

// The bubble stands in the header, as if the monster there were speaking.
void BuildMessageWithSpeechBubble(SceneObject& root) {
  using Panel = DialogContentMessageWithSpeechBubbleActions;
  auto& panel = DialogRoot<Panel>(root);
  panel.messageText2D = Paragraph(root, "Message", theme::kBody);
  // The group holds the place in the header, while the bubble inside it stays at the origin and
  // carries the bobbing.
  const Widget place = Group(root, "BubblePlace").At(1.1f, 2.3f);
  const Widget bubble =
      BubblePicture(place, "Bubble", {6.4f, 1.3f}, 2.4f, theme::kStrong.Sized(0.36f).Colored(theme::kPanelColor));
  bubble->Add<Bobbing>(0.04f, 0.0f, 1.8f);
  panel.speechBubble = bubble;
  panel.speechBubbleText2D = bubble.Part("Text");
  // The body is renamed only after it has been looked up. From here on, a search for a part called
  // Body in this bubble would fail.
  bubble.Part("Body").OnClick(panel, &Panel::OnSpeechBubbleClick)->name = "TermsLink";
}

void BuildAbout(SceneObject& root) {
  using Panel = DialogContentAboutActions;
  auto& panel = DialogRoot<Panel>(root);
  const Widget middle = Group(root, "Middle").At(Panel::kSize.x / 2, 0);
  Picture(middle, "Logo", "UI/Title/logo", 5).At(-4.5f, -1.1f);
  Label(middle, "Story", theme::kBody, {8.6f, 2.6f}).At(-1.6f, -1.1f).AlignLeft().Caption("ABOUT_TEXT");
  // The handler is a pointer to a member of the panel, so the three buttons differ only in name,
  // caption, handler and index. The index counts from 0 to 2 for a row of three.
  const auto link = [&](int index, const char* name, const char* captionId, void (Panel::*open)()) {
    Button(middle, name, theme::kBlue, {4.4f, 1.05f})
        .At(Spread(index, 3, 4.85f), -3.3f)
        .Caption(captionId)
        .OneLine()
        .GrowsForCaption(4.9f)
        .OnClick(panel, open);
  };
  link(0, "WebSite", "ABOUT_WEB_SITE", &Panel::WwwClick);
  link(1, "Terms", "ABOUT_TERMS", &Panel::PolicyClick);
  link(2, "Support", "ABOUT_SUPPORT", &Panel::EmailClick);
}

}  // namespace

void RegisterMessagePanels() {
  // An empty content needs only its component and the sorting layer, so DialogRoot itself serves
  // as the builder.
  Resources::RegisterTemplate("Dialog_Content_Empty", DialogRoot<DialogContentActionsBase>);
  Resources::RegisterTemplate("Dialog_Content_Message", BuildMessage);
  Resources::RegisterTemplate("Dialog_Content_MessageWithSpeechBubble", BuildMessageWithSpeechBubble);
  Resources::RegisterTemplate("Dialog_Content_About", BuildAbout);
  Resources::RegisterTemplate("Dialog_Content_AutoDisappear", [](SceneObject& root) {
    auto& panel = DialogRoot<DialogContentAutoDisappearActions>(root);
    panel.contentImagePlace = Picture(root, "Image", "");
  });
  Resources::RegisterTemplate("Dialog_Content_SignIn", [](SceneObject& root) {
    // The tile's template is given straight to the panel and not registered by name. The lift of
    // 0.15 comes after BuildSignInTile, so other users of that tile are not affected.
    DialogRoot<DialogContentSignIn>(root).signInOptionTemplate = {"SignInOption", [](SceneObject& tile) {
                                                                    BuildSignInTile(tile);
                                                                    tile.SetLocalY(0.15f);
                                                                  }};
  });
}

}  // namespace fk
