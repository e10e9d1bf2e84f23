// The shared background and the four frames. A frame's origin is its top left corner.
#include "dialogs/dialog_content_ability_swap.h"
#include "dialogs/dialog_headers.h"
#include "dialogs/dialog_with_fancy_header_actions.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/widget_parts.h"
#include "ui/fade_out.h"

namespace fk {
namespace {

using Fancy = DialogWithFancyHeaderActions;

constexpr float kButtonHeight = 1.15f;
// The margins of the content box and of the content.
constexpr float kContentX = 0.75f;

// The pivot is the top left corner, so a change of size moves only the right and bottom edges. The
// width of 1 is a start that the layout can stretch.
Widget CornerPanel(SceneObject& parent, std::string name, std::string_view ground, float height = 1) {
  return SlicedPanel(parent, std::move(name), {1, height}, ground).Pivot(0, 1);
}

// Keeps a tap on the dialog itself from reaching the background, which would cancel it. A sliced panel is stretched by
// its scale, and so is the collider.
Widget BackPanel(SceneObject& frame, float top, float height = 1) {
  const Widget panel = CornerPanel(frame, "Panel", theme::kPanel, height).At(0, top);
  // The collider is measured in the sprite's own units, before scaling. As the pivot is the top
  // left corner, its centre lies half a width to the right and half a height down. The panel must
  // have its sprite by now, since the size is read from it.
  const Vec2 size = panel.As<SpriteRenderer>().sprite->size();
  panel->Add<BoxCollider>(Vec3(size, 0), Vec3(size.x / 2, -size.y / 2, 0));
  return panel.BlockTouches();
}

// The buttons stand astride the bottom edge. The content comes last, in front of everything. A button widens for a
// long caption as far as the frame lets it, which it tells the button when it lays the dialog out.
void AddButtonsAndContent(DialogActionsBase& frame, float buttonY) {
  // The buttons are made under contentVisuals, so a frame must set that field before it calls this
  // function. Both start at x 0 with an empty text, and the width given here is also the one that
  // GrowsForCaption receives.
  const auto button = [&](const char* name, const theme::ButtonStyle& style, float width) {
    return Button<GUIButton2D_Text>(*frame.contentVisuals, name, style, {width, kButtonHeight})
        .At(0, buttonY)
        .Text("")
        .OneLine()
        .GrowsForCaption(width);
  };
  frame.cancelButton = button("DialogCancel", theme::kMainAction, DialogActionsBase::CancelButton_width);
  frame.actionButton = button("DialogAction", theme::kConfirm, DialogActionsBase::ActionButton_width);
  // The holder hangs from the frame itself and not from contentVisuals, so moving or hiding the
  // box and buttons leaves the content alone.
  frame.contentHolder = Group(frame.object(), "ContentHolder").At(kContentX, 0);
}

// Sets contentVisuals, which AddButtonsAndContent dereferences, so this has to run first.
void AddContentBox(DialogWithContentBoxActions& frame) {
  frame.contentVisuals = Group(frame.object(), "ContentVisuals");
  frame.contentBox = CornerPanel(*frame.contentVisuals, "ContentBox", theme::kPaper);
}

// One white sprite takes its colour and transparency from the tint. It blocks touches, so while it
// shows, taps do not reach what lies behind it.
void BuildBackground(SceneObject& root) {
  // Larger than the view of any window that is not blocked.
  constexpr Vec2 kSize{80, 60};
  parts::JoinInterface(root);
  SpriteRenderer& shade = parts::AddSprite(root, "", kSize);
  shade.sprite = WhiteSprite();
  Widget(root).Z(theme::kDialogsZ).SortingLayer(theme::kDialogsSorting).Tint(theme::kDimmer).BlockTouches().Hidden();
}

void BuildGeneric(SceneObject& root) {
  using Frame = DialogWithSimpleHeaderActions;
  // Positions count from the top left corner, so going down means a negative y. The icon, its
  // frame, its shadow and the title all derive from this point and move together when it changes.
  constexpr Vec2 kIconAt{1.16f, -1.06f};
  // The title is centred on the icon, and moves up to make room for a subtitle.
  constexpr float kTextX = Frame::HeaderTextLeftMarginToHeaderBox_width;
  auto& frame = DialogRoot<Frame>(root);
  frame.backPanel = BackPanel(root, 0);
  frame.headerBox = CornerPanel(root, "HeaderBox", "UI/Dialogs/header", Frame::Header_visual_height);
  frame.headerIconFrame = Picture(root, "IconFrame", "UI/Dialogs/icon_frame").At(kIconAt);
  // Only the sprite is loaded here, with no object made for it: it is the other look that the
  // icon's frame can take for a monster.
  frame.headerIconFrameMonsterSprite = LoadSprite("UI/Dialogs/monster_frame");
  frame.headerIconShadow = Picture(root, "IconShadow", "UI/Dialogs/shadow").At(kIconAt + Vec2(0, -0.5f));
  frame.headerIcon = Picture(root, "Icon", "", 1.25f).At(kIconAt);
  frame.figureIconSize = Vec2(1.95f);
  frame.headerText2D =
      Label(root, "Title", theme::kTitle.Sized(0.6f), {12.5f, 0.8f}).At(kTextX, kIconAt.y).AlignLeft().OneLine();
  // The subtitle's position is 0.36 below the title's, at -1.06 - 0.36 = -1.42. Its text is
  // aligned to the top, so a second line goes downwards, away from the title.
  frame.subheaderText2D = Label(root, "Subtitle", theme::kLightBody.Sized(0.34f).Colored(theme::kLilac), {8.2f, 0.86f})
                              .At(kTextX, kIconAt.y - 0.36f)
                              .AlignLeft()
                              .AlignTop();
  AddContentBox(frame);
  AddButtonsAndContent(frame, -0.02f);
}

void AddWings(Fancy& frame, Widget header) {
  // The fields are taken by reference, so one call fills both sides. The position given is that of
  // the right one, and only x is mirrored: {2.9, -0.1} puts the left wing at {-2.9, -0.1}. All of
  // them start hidden.
  const auto pair = [&](Ref<SceneObject>& left, Ref<SceneObject>& right, const std::string& name, const char* picture,
                        Vec2 at) {
    left = Picture(header, name + "Left", picture).At(-at.x, at.y).Hidden();
    right = Picture(header, name + "Right", picture).At(at).Hidden();
  };
  pair(frame.headerVictoryWingLeft, frame.headerVictoryWingRight, "Wing", "UI/Dialogs/wing", {2.9f, -0.1f});
  pair(frame.headerDefeatWingLeft, frame.headerDefeatWingRight, "Pennant", "UI/Dialogs/pennant", {2.8f, 0});
  pair(frame.headerLevelupDownLeftArrow, frame.headerLevelupDownRightArrow, "LowArrow", "UI/Dialogs/arrow",
       {4.3f, -0.3f});
  pair(frame.headerLevelupUpLeftArrow, frame.headerLevelupUpRightArrow, "HighArrow", "UI/Dialogs/arrow",
       {3.55f, 0.55f});
}

void BuildFancy(SceneObject& root) {
  struct Banner {
    const char* name;
    theme::ButtonStyle style;
    Color outline;
  };
  // The order matters: the loop below pushes a panel and an outline material for each entry, so
  // the same index gives the banner and its outline in both lists.
  static constexpr Banner kBanners[] = {{"Green", theme::kConfirm, Color::Hex(0x17470a)},
                                        {"Blue", theme::kBlue, Color::Hex(0x12305e)},
                                        {"Yellow", theme::kMainAction, Color::Hex(0x5e2c00)}};
  // The middle of the header, from which the rays and the panel are placed too: the rays are
  // centred at y -2.2 and the panel's top edge is at -1.1, just above the banner's middle.
  constexpr Vec2 kMiddle{Fancy::kWidth / 2, -1.2f};
  auto& frame = DialogRoot<Fancy>(root);
  frame.backgroundRays = Rays(root, "Rays", 13, theme::kGold.WithAlpha(0.75f)).At(kMiddle + Vec2(0, -1)).Hidden();
  frame.backPanel = BackPanel(root, kMiddle.y + 0.1f);
  AddContentBox(frame);

  const Widget header = Group(root, "Header").At(kMiddle);
  AddWings(frame, header);
  // The slot of a decoration is the sum of its box and type values, so each sum used must be below
  // 9 and differ from the others, or one picture would take another's place. Four slots are
  // filled; the rest stay empty.
  frame.decoration.resize(9);
  const auto decorate = [&](Fancy::TopBoxType box, Fancy::DecorationType type, const std::string& picture) {
    frame.decoration[static_cast<int>(box) + static_cast<int>(type)] =
        Picture(header, "Decoration", "UI/Dialogs/" + picture).At(0, 1.08f).Hidden();
  };
  decorate(Fancy::TopBoxType::Green, Fancy::DecorationType::Star, "crest_stars");
  decorate(Fancy::TopBoxType::Yellow, Fancy::DecorationType::Star, "crest_stars");
  decorate(Fancy::TopBoxType::Blue, Fancy::DecorationType::Rhombus, "crest_rhombus");
  decorate(Fancy::TopBoxType::Yellow, Fancy::DecorationType::UpArrow, "crest_arrow");
  for (const Banner& banner : kBanners) {
    frame.topBox.push_back(Panel(header, banner.name, {6.4f, 1.45f}, banner.style.sprite).BlockTouches().Hidden());
    frame.headerTextOutlineMaterial.push_back(MakeOutlinedMaterial(Shader::Text, banner.outline, theme::kOutlineWidth));
  }
  // The coloured outline shows below the title's own, as its shadow.
  const auto title = [&](const char* name) {
    return Label(header, name, theme::kTitle.Sized(0.78f), {5.7f, 1.05f}).OneLine();
  };
  // Both labels have the same size and style. The shadow is made first and lies 0.06 lower than
  // the title, so a change of the title must be given to both texts.
  frame.headerTextOutline = title("TitleShadow").At(0, 0.02f);
  frame.headerText = title("Title").At(0, 0.08f);
  AddButtonsAndContent(frame, -0.02f);
}

void BuildCapture(SceneObject& root) {
  constexpr float kPhotoWidth = 8.6f;
  constexpr float kRim = 0.22f;
  auto& frame = DialogRoot<DialogWithImageActions>(root);
  const Widget header = Group(root, "HeaderVisuals").Into(frame.headerVisuals);
  // The photo is 16:9, so its height is 8.6 * 9 / 16, about 4.84. The rim is added on both sides,
  // which makes the border about 9.04 by 5.28.
  frame.imageBorder =
      Panel(header, "Border", Vec2(kPhotoWidth, kPhotoWidth * 9 / 16) + 2 * kRim, theme::kPaper).BlockTouches();
  const Widget photo = Group(header, "Photo").Scale(kPhotoWidth).Into(frame.photoHolder);
  auto& renderer = photo->Add<MeshRenderer>();
  renderer.mesh = Mesh::Quad();
  // An unlit material shows the photo in its own colours, whatever lights the scene has.
  renderer.SetMaterial(MakeMaterial(Shader::Unlit));

  const Widget notice = Label(root, "Notice", theme::kHeading, {12, 0.7f}).At(0, 0.7f).OneLine();
  frame.notifyText = notice;
  // One label serves as the notice, as the frame's header text and as the text that fades, so
  // writing to any of them changes what the others show.
  notice->Add<TextFadeOut>().text = frame.headerText = notice;
  // There is no content box here, so the group that AddButtonsAndContent needs is made by hand.
  frame.contentVisuals = Group(root, "ContentVisuals");
  AddButtonsAndContent(frame, -0.45f);
}

void BuildAbilitySwap(SceneObject& root) {
  // The title bar, the content and the buttons' margin.
  constexpr float kHeight = 0.79f + DialogContentAbilitySwap::kHeight + 1;
  constexpr float kTop = -0.3f;
  auto& frame = DialogRoot<DialogWithSwapAbilityHeaderActions>(root);
  // The panel starts at -0.3 and its height is kHeight - 0.65, so its bottom edge is at -kHeight +
  // 0.35. The buttons below get the same 0.35, which sets them astride that edge when
  // ContentVisuals is at -kHeight. Change both numbers together.
  frame.contentBackground = BackPanel(root, kTop, kHeight + kTop - 0.35f);
  const Widget header = Group(root, "HeaderVisuals").At(0, -0.2f).Into(frame.headerVisuals);
  // The frame keeps only the ribbon's caption, found by its part name. The scale brings the
  // ribbon's width of 6.4 down to 5.12.
  frame.headerText2D = Ribbon(header, "Title", 6.4f).Scale(0.8f).Part("Caption");
  frame.contentVisuals = Group(root, "ContentVisuals");
  AddButtonsAndContent(frame, 0.35f);
}

}  // namespace

// The names are the keys by which the templates are found, so a renamed one must be changed
// wherever it is asked for.
void RegisterDialogFrames() {
  Resources::RegisterTemplate("Dialog_Background", BuildBackground);
  Resources::RegisterTemplate("Dialog_Generic", BuildGeneric);
  Resources::RegisterTemplate("Dialog_Fancy", BuildFancy);
  Resources::RegisterTemplate("Dialog_Capture", BuildCapture);
  Resources::RegisterTemplate("Dialog_AbilitySwap", BuildAbilitySwap);
}

}  // namespace fk
