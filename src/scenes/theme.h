// The colours, sizes and pictures that all screens share. Sizes are interface units: the design is 16 by 9.
#pragma once

#include <string_view>

#include "engine/math.h"

namespace fk::theme {

// Colours.
inline constexpr Color kInk = Color::Hex(0x1d1340);
inline constexpr Color kPanelColor = Color::Hex(0x553cab);
inline constexpr Color kPaperColor = Color::Hex(0xfff6e3);
inline constexpr Color kGold = Color::Hex(0xffd65c);
inline constexpr Color kOrange = Color::Hex(0xffab1f);
inline constexpr Color kGreen = Color::Hex(0x4fb32a);
inline constexpr Color kRed = Color::Hex(0xef4a4a);
inline constexpr Color kToxic = Color::Hex(0x57c734);
inline constexpr Color kFear = Color::Hex(0x833db9);
inline constexpr Color kElectric = Color::Hex(0x2b92e6);
// Quiet text on paper, and on panels.
inline constexpr Color kFadedInk = Color::Hex(0x6b5f8f);
inline constexpr Color kLilac = Color::Hex(0xd9ceff);
inline constexpr Color kDimmer = kInk.WithAlpha(0.68f);
// A factor on a pressed picture that has no pressed look of its own.
inline constexpr Color kPressedTint{0.72f, 0.7f, 0.8f, 1};

// Text. The size is the em; a line is 1.2 times as high.
struct TextStyle {
  float size;
  Color color;
  bool heavy;
  bool outlined;

  constexpr TextStyle Sized(float newSize) const { return {newSize, color, heavy, outlined}; }
  constexpr TextStyle Colored(Color newColor) const { return {size, newColor, heavy, outlined}; }
};
// White with the ink outline, for any ground.
inline constexpr TextStyle kTitle{0.7f, kWhite, true, true};
inline constexpr TextStyle kHeading{0.48f, kWhite, true, true};
inline constexpr TextStyle kValue{0.36f, kWhite, true, true};
// On paper, cards and slots.
inline constexpr TextStyle kStrong{0.42f, kInk, true, false};
inline constexpr TextStyle kBody{0.38f, kInk, false, false};
inline constexpr TextStyle kNote{0.29f, kFadedInk, false, false};
// On panels and other dark grounds.
inline constexpr TextStyle kLightBody{0.38f, kWhite, false, false};
inline constexpr TextStyle kLightNote{0.29f, kLilac, false, false};
// In ems.
inline constexpr float kOutlineWidth = 0.12f;
// The least room between a caption and either side of its button, in ems: what a short caption has.
inline constexpr float kCaptionMargin = 0.75f;

// Buttons. The pressed picture has "_down" after the path; without one, the button darkens.
struct ButtonStyle {
  std::string_view sprite;
  std::string_view disabledSprite;
  // Raised buttons stand on a lip, and sink into it.
  bool raised = true;
};
inline constexpr ButtonStyle kMainAction{"UI/Buttons/gold", "UI/Buttons/grey"};
inline constexpr ButtonStyle kConfirm{"UI/Buttons/green", "UI/Buttons/grey"};
inline constexpr ButtonStyle kDanger{"UI/Buttons/red", "UI/Buttons/grey"};
inline constexpr ButtonStyle kPlain{"UI/Buttons/purple", "UI/Buttons/grey"};
inline constexpr ButtonStyle kBlue{"UI/Buttons/blue", "UI/Buttons/grey"};
inline constexpr ButtonStyle kViolet{"UI/Buttons/violet", "UI/Buttons/grey"};
inline constexpr ButtonStyle kGrey{"UI/Buttons/grey", "UI/Buttons/grey"};
inline constexpr ButtonStyle kRoundMainAction{"UI/Buttons/round_gold", "UI/Buttons/round_grey"};
inline constexpr ButtonStyle kRoundConfirm{"UI/Buttons/round_green", "UI/Buttons/round_grey"};
inline constexpr ButtonStyle kRoundDanger{"UI/Buttons/round_red", "UI/Buttons/round_grey"};
inline constexpr ButtonStyle kRoundPlain{"UI/Buttons/round_purple", "UI/Buttons/round_grey"};
inline constexpr ButtonStyle kRoundBlue{"UI/Buttons/round_blue", "UI/Buttons/round_grey"};
inline constexpr ButtonStyle kRoundViolet{"UI/Buttons/round_violet", "UI/Buttons/round_grey"};
// These light up in gold while pressed or selected.
inline constexpr ButtonStyle kTab{"UI/Buttons/tab", "", false};
inline constexpr ButtonStyle kCardButton{"UI/Panels/card", "", false};
inline constexpr ButtonStyle kSlotButton{"UI/Panels/slot", "", false};

inline constexpr Vec2 kButtonSize{3.6f, 1.3f};
inline constexpr Vec2 kSmallButtonSize{2.4f, 0.9f};
inline constexpr Vec2 kIconButtonSize{1.2f, 1.3f};
inline constexpr Vec2 kRoundButtonSize{1.1f, 1.1f};
inline constexpr Vec2 kTabSize{3, 0.95f};
inline constexpr std::string_view kClickSound = "ButtonClick";

// Grounds, which stretch to any size.
inline constexpr std::string_view kPanel = "UI/Panels/panel";
inline constexpr std::string_view kPaper = "UI/Panels/paper";
inline constexpr std::string_view kCard = "UI/Panels/card";
inline constexpr std::string_view kSlot = "UI/Panels/slot";
// A dark well in a panel, for lists.
inline constexpr std::string_view kInset = "UI/Panels/inset";
// Dark and translucent, for counters over scenery.
inline constexpr std::string_view kPill = "UI/Panels/pill";
// White, to be tinted.
inline constexpr std::string_view kRounded = "UI/Panels/plain";
// A gold frame around what is chosen.
inline constexpr std::string_view kSelection = "UI/Panels/outline";

// The fills of bars.
inline constexpr std::string_view kGreenFill = "UI/Bars/green";
inline constexpr std::string_view kRedFill = "UI/Bars/red";
inline constexpr std::string_view kBlueFill = "UI/Bars/blue";
inline constexpr std::string_view kGoldFill = "UI/Bars/gold";
inline constexpr std::string_view kVioletFill = "UI/Bars/violet";

// Small pictures. "UI/Glyphs/" also has close, back, left, right, up, down, plus, minus, pause and info.
inline constexpr std::string_view kCheck = "UI/Glyphs/check";
inline constexpr std::string_view kLock = "UI/Badges/lock";
inline constexpr std::string_view kStar = "UI/Badges/star";
inline constexpr std::string_view kAlertBadge = "UI/Badges/alert";
inline constexpr std::string_view kCountBadge = "UI/Badges/count";
inline constexpr std::string_view kGlow = "UI/Effects/glow";
inline constexpr std::string_view kSparkle = "UI/Effects/sparkle";

// Depth. Smaller z is nearer; screens lie around 0.
inline constexpr std::string_view kInterfaceLayer = "UI";
inline constexpr float kCameraZ = -100;
inline constexpr float kBackgroundZ = 50;
// The bars that lie over every screen, the first dialog, and what covers even the dialogs.
inline constexpr float kBarsZ = -20;
inline constexpr float kDialogsZ = -40;
inline constexpr float kOverlayZ = -80;
// Sorting layers, in front of "Default" in this order.
inline constexpr std::string_view kDialogsSorting = "Dialogs";
inline constexpr std::string_view kOverlaySorting = "Overlay";

}  // namespace fk::theme
