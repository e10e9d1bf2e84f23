/*
 * Builds the contents of the settings and language dialogs, and the button for a single language.
 * RegisterSettingsPanels ties each builder to a template name. A builder first gets its component
 * from DialogRoot, then hangs widgets on the object and stores them in the component's fields,
 * through which the component reaches them later. The row helpers take the handler as a pointer to
 * a member of the panel, so one helper serves several settings.
 */
#include "dialogs/dialog_content_language_select_actions.h"
#include "dialogs/dialog_content_settings_actions.h"
#include "engine/resources.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/widget_parts.h"
#include "ui/horizontal_slider_2d.h"
#include "ui/translation_loader.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Options = DialogContentSettingsActions;

// The settings stand in two columns. A row's origin is the middle of its left end.
constexpr float kColumnX[] = {0, 5.7f};
constexpr float kColumnWidth = 5.2f;
// From the left end of the first column to the right end of the second: 5.7 + 5.2 = 10.9.
constexpr float kRowWidth = kColumnX[1] + kColumnWidth;
constexpr theme::TextStyle kRowText = theme::kStrong.Sized(0.34f);

// The language's name is short in every language, and the reload's caption long in some: the row of the two buttons
// is shared unevenly, so that each caption has room to spare on either side. Each may still widen a little into the
// gap between them.
struct ButtonPlace {
  float left;
  float width;
  float widest;
  Edge keptEdge;
};
constexpr float kButtonsGap = 0.5f;
constexpr float kLanguageWidth = 4.4f;
constexpr float kGrowth = 0.2f;
constexpr ButtonPlace kLanguagePlace{0, kLanguageWidth, kLanguageWidth + kGrowth, Edge::Left};
// With the present numbers it starts at 4.9 and is 6 wide, which ends it at 10.9, level with the
// second column. It keeps that right edge and may grow leftwards to 6.2, just as the language
// button keeps its left edge and grows rightwards.
constexpr ButtonPlace kReloadPlace{kLanguageWidth + kButtonsGap, kRowWidth - kLanguageWidth - kButtonsGap,
                                   kRowWidth - kLanguageWidth - kButtonsGap + kGrowth, Edge::Right};

Widget SliderRow(Options& panel, int column, const char* name, const char* captionId, void (Options::*change)(float)) {
  constexpr float kWidth = 3.3f;
  const Widget row = Group(panel.object(), std::string(name) + "Row").At(kColumnX[column], -0.1f);
  Label(row, "Name", kRowText, {1.7f, 0.7f}).AlignLeft().OneLine().Caption(captionId);
  // Widgets are placed by their middle, so half the width is taken off to end the slider at the
  // column's right end: 5.2 - 1.65 = 3.55, covering 1.9 to 5.2 and leaving the 1.7 of the caption
  // free.
  const Widget slider = Slider(row, name, kWidth).At(kColumnWidth - kWidth / 2, 0);
  slider.As<HorizontalSlider2D>().onChangeFromSlide = {&panel, change};
  return slider;
}

Widget ButtonRow(Options& panel, const ButtonPlace& place, const char* name, void (Options::*click)()) {
  return Button<GUIButton2D_Text>(panel.object(), name, theme::kBlue, {place.width, 0.95f})
      .At(place.left + place.width / 2, -1.13f)
      .Text("")
      .OneLine()
      .GrowsForCaption(place.widest, place.keptEdge)
      .OnClick(panel, click);
}

// The text is part of the button.
void TickRow(Options& panel, Ref<GUIButton2D_SecondLayer>& button, Ref<SceneObject>& content, const char* name,
             const char* captionId, void (Options::*click)()) {
  constexpr float kBox = 0.76f;
  const Widget row = Group(panel.object(), std::string(name) + "Row").Hidden().Into(content);
  const Widget box = Button<GUIButton2D_SecondLayer>(row, name, theme::kSlotButton, Vec2(kBox))
                         .At(kBox / 2, 0)
                         .Icon("", 0.8f)
                         .OnClick(panel, click)
                         .Into(button);
  box.As<BoxCollider>().size = {kColumnWidth, 0.86f, 0};
  // The centre is relative to the box, which itself stands at 0.38. 2.22 further on is 2.6, half
  // the column, so the touch area runs from 0 to 5.2 and a touch on the caption works the box too.
  box.As<BoxCollider>().center = {(kColumnWidth - kBox) / 2, 0, 0};
  Label(box, "Name", kRowText, {kColumnWidth - kBox - 0.2f, 0.84f})
      .At(kBox / 2 + 0.2f, 0)
      .AlignLeft()
      .Caption(captionId);
}

void BuildSettings(SceneObject& root) {
  auto& panel = DialogRoot<Options>(root);
  panel.musicSlider = SliderRow(panel, 0, "MusicVolume", "SETTINGS_MUSIC", &Options::MusicSliderChange);
  panel.soundFXSlider = SliderRow(panel, 1, "SoundVolume", "SETTINGS_SOUNDS", &Options::SoundFXSliderChange);
  panel.languageSelectButton = ButtonRow(panel, kLanguagePlace, "ChangeLanguage", &Options::ChangeLanguageClick);
  panel.reloadDataButton =
      ButtonRow(panel, kReloadPlace, "ReloadData", &Options::ReloadDataClick).Caption("SETTINGS_RELOAD");

  TickRow(panel, panel.locationServicesButton, panel.locationServicesContent, "LocationServices", "SETTINGS_LOCATION",
          &Options::ChangeLocationServicesClick);
  TickRow(panel, panel.generalNotificationsButton, panel.generalNotificationsContent, "Notifications",
          "SETTINGS_NOTIFICATIONS", &Options::GeneralNotificationsClick);
  TickRow(panel, panel.locationNotificationsButton, panel.locationNotificationsContent, "LocationNotifications",
          "SETTINGS_LOCATION_NOTIFICATIONS", &Options::LocationNotificationsClick);
  TickRow(panel, panel.fullScreenButton, panel.fullScreenContent, "FullScreen", "SETTINGS_FULL_SCREEN",
          &Options::ChangeFullScreenClick);
  TickRow(panel, panel.usageSharingButton, panel.usageSharingContent, "UsageSharing", "USAGE_SHARING",
          &Options::ChangeUsageSharingClick);
  // Rows outside, columns inside: the places run left to right and then down, as (0, -2.25), (5.7,
  // -2.25), (0, -3.15), (5.7, -3.15).
  for (const float y : {-2.25f, -3.15f}) {
    for (const float x : kColumnX) panel.optionalPositions.emplace_back(x, y);
  }
  panel.tick_up = panel.tick_down = LoadSprite("UI/Dialogs/tick");
}

void BuildLanguageSelect(SceneObject& root) {
  auto& panel = DialogRoot<DialogContentLanguageSelectActions>(root);
  // Half a button's width puts the left edge of the first button at 0, as the button is centred on
  // its position.
  panel.firstX = panel.kButtonWidth / 2;
  panel.row1Y = -0.55f;
  panel.row2Y = -2.65f;
  panel.parent = Group(root, "Languages");
  // The flags take the order of supportedLanguages, so an index means the same language in both
  // lists.
  for (const auto& language : TranslationLoader::supportedLanguages)
    panel.flags.push_back(VisualItemsLoader::LoadFlag(language.code));
}

void BuildLanguageButton(SceneObject& root) {
  auto& entry = DialogRoot<LanguageButton>(root);
  parts::JoinInterface(root);
  parts::AddSprite(root, "", Vec2(1.8f, 1.3f));
  // Reaches lower than the flag to take in the name: it spans -1.225 to 0.725, while the label's
  // box ends at -1.15.
  root.Add<BoxCollider>(Vec3(2.4f, 1.95f, 0), Vec3(0, -0.25f, 0));
  auto& button = root.Add<GUIButton2D_SecondLayer_Text>();
  entry.button = button;
  button.downTint = theme::kPressedTint;
  button.secondLayer = Picture(root, "Mark", "UI/Dialogs/tick", 0.95f).At(0.78f, 0.42f);
  button.topTextLayer = Label(root, "Name", kRowText, {2.5f, 0.5f}).At(0, -0.9f).OneLine();
  // The name keeps one colour, pressed or not; downTint is what marks the press.
  button.topTextLayerUpColor = button.topTextLayerDownColor = kRowText.color;
  Widget(root).OnClick(entry, &LanguageButton::LanguageClick).Sound(theme::kClickSound);
}

}  // namespace

// The builders are handed over as functions and not run here. The names are lookup keys, so
// whoever asks for a template must use the same spelling.
void RegisterSettingsPanels() {
  Resources::RegisterTemplate("Dialog_Content_Settings", BuildSettings);
  Resources::RegisterTemplate("Dialog_Content_Language_Select", BuildLanguageSelect);
  Resources::RegisterTemplate("LanguageButton", BuildLanguageButton);
}

}  // namespace fk
