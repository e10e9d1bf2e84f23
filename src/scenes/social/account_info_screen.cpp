/*
 * Builds the account screen in three columns: the profile on the left, a leaderboard over the
 * friends in the middle, and a second leaderboard over the boost on the right. Every block is a
 * section whose contents are placed from the middle of its top edge, so they hang at negative
 * heights. One ManageAccountInfoScreenActions is made first and passed to all the builders, which
 * fill its fields and point their buttons at it. The boards and the friends list also have
 * components of their own, which handle their paging.
 */
#include "core/general_actions.h"
#include "scenes/builders.h"
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/menu_scene.h"
#include "social/facebook_friends_data_holder.h"
#include "social/leaderboard_data_holder.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/cropped_to_frame.h"
#include "ui/sprite_widgets.h"

namespace fk {
namespace {

using Actions = ManageAccountInfoScreenActions;
using Board = LeaderboardDataHolder;

constexpr float kColumnWidth = 5.1f;
// Leaves a gap of 0.12 between columns, so three of them reach from -7.77 to 7.77.
constexpr float kColumnStep = 5.22f;
constexpr float kTop = 2.95f;
constexpr float kBoardHeight = 4.1f;
// The boards end at 2.95 - 4.1 = -1.15, and the lower sections start 0.08 below that, at -1.23. A
// change of the board height therefore moves friends and boost too.
constexpr float kLowerTop = kTop - kBoardHeight - 0.08f;
constexpr float kLowerHeight = 3.2f;
constexpr Vec2 kControlSize{0.6f, 0.6f};
constexpr Vec2 kPanelButtonSize{3.3f, 0.85f};

// A panel with a heading. The result's origin is the middle of its top edge.
Widget Section(SceneObject& parent, std::string name, Vec2 top, float height, std::string_view titleId) {
  const Widget section = Group(parent, std::move(name)).At(top);
  Panel(section, "Ground", {kColumnWidth, height}).At(0, -height / 2);
  Label(section, "Heading", theme::kValue, {2.7f, 0.5f}).At(-2.3f, -0.38f).AlignLeft().OneLine().Caption(titleId);
  return section;
}

// Hidden at first, so the component that gets the control must show it when it applies.
Widget Control(SceneObject& parent, std::string name, std::string_view icon, float x, float y) {
  return IconButton(parent, std::move(name), icon, theme::kBlue, kControlSize).At(x, y).Hidden();
}

// Loads a pair of pictures, the second for the pressed state: "top" gives "UI/Account/top" and
// "UI/Account/top_down". Both files must exist for each name used.
Board::Look LookOf(const std::string& name) {
  return {LoadSprite("UI/Account/" + name), LoadSprite("UI/Account/" + name + "_down")};
}

// Builds one leaderboard. LocalScore is the component that supplies the player's own score, and it
// has to suit the type passed beside it, since nothing here checks that experience goes with
// experience.
template <class LocalScore>
void BuildBoard(SceneObject& parent, Actions& actions, std::string name, float x, Board::LeaderboardType type,
                std::string_view titleId) {
  const Widget section = Section(parent, std::move(name), {x, kTop}, kBoardHeight, titleId);
  auto& board = section->Add<Board>();
  board.manageAccountInfoScreenActions = actions;
  board.leaderboardType = type;
  board.localLeaderboardScoreImplementation = section->Add<LocalScore>();
  board.disabledItemColor = kWhite.WithAlpha(0.35f);
  // Two pairs of looks, one for where the list starts and one for its reach, let the board redraw
  // its toggles as they switch.
  board.leaderboardStart_Top = LookOf("top");
  board.leaderboardStart_UserCentered = LookOf("centred");
  board.leaderboard_Global = LookOf("global");
  board.leaderboard_Region = LookOf("region");

  Panel(section, "Well", {4.76f, 2.98f}, theme::kInset).At(0, -2.17f);
  board.leaderboardEntryParent = Group(section, "Rows").At(-2.25f, -0.93f);
  board.loginInfoText = Label(section, "Info", theme::kLightBody.Sized(0.3f), {4.3f, 1.3f}).At(0, -1.9f);
  // This button and the next two share one spot, so the board may show only one of them at a time.
  // They lie inside the well, over the place of the lower rows.
  board.loginButton = Button(section, "BoardSignIn", theme::kConfirm, kPanelButtonSize)
                          .At(0, -3.05f)
                          .Caption("LOG_IN")
                          .OnClick(actions, &Actions::SignInSocialPlatformClick);
  board.retryButton = Button(section, "Retry", theme::kMainAction, kPanelButtonSize)
                          .At(0, -3.05f)
                          .Caption("LEADERBOARDS_RETRY")
                          .OnClick(board, &Board::Retry_ButtonClick);
  // The handler is given without an object, unlike the one for retrying, so it does not learn
  // which board was clicked.
  board.makePublicButton = Button(section, "MakePublic", theme::kMainAction, kPanelButtonSize)
                               .At(0, -3.05f)
                               .Caption("LEADERBOARDS_MAKE_PUBLIC")
                               .OnClick(&Board::MakePublic_ButtonClick);

  // The three controls are 0.64 apart and 0.6 wide. The last ends at 2.38, in line with the right
  // edge of the well.
  board.topScoresButton = Control(section, "TopToggle", "UI/Account/centred", 0.8f, -0.39f)
                              .OnClick(board, &Board::LeaderboardStart_ButtonClick);
  board.globalScoresButton = Control(section, "GlobalToggle", "UI/Account/region", 1.44f, -0.39f)
                                 .OnClick(board, &Board::LeaderboardGlobality_ButtonClick);
  board.showMoreButton =
      Control(section, "ShowMore", "UI/Account/list", 2.08f, -0.39f).OnClick(board, &Board::ShowMore_ButtonClick);
  board.globalRegionalTextLabel =
      Label(section, "Scope", theme::kLightNote.Sized(0.25f), {3, 0.32f}).At(0, -3.81f).OneLine();
  // Paging sits under the well, with the note on the board's scope between the two arrows.
  board.previousPage = Control(section, "PreviousPage", "UI/Glyphs/left", -1.9f, -3.88f)
                           .Scale(0.85f)
                           .OnClick(board, &Board::PreviousPage_ButtonClick);
  board.nextPage = Control(section, "NextPage", "UI/Glyphs/right", 1.9f, -3.88f)
                       .Scale(0.85f)
                       .OnClick(board, &Board::NextPage_ButtonClick);
}

// Builds the friends list, whose component keeps the rows' parent, the paging and the login
// button. The section hangs under the first leaderboard.
void BuildFriends(SceneObject& parent, Actions& actions) {
  using Friends = FacebookFriendsDataHolder;
  const Widget section = Section(parent, "Friends", {0, kLowerTop}, kLowerHeight, "ACCOUNT_FRIENDS");
  auto& friends = section->Add<Friends>();
  actions.friendsFrame = friends;
  Panel(section, "Well", {4.76f, 2.36f}, theme::kInset).At(0, -1.86f);
  friends.friendEntryParent = Group(section, "Rows").At(-2.25f, -0.9f);
  // The click is wrapped to choose Facebook as the way to sign in. The wrapper holds a plain
  // reference, so the actions must live as long as the button; both belong to this screen. The
  // button is then stored in three fields, because the friends component handles the object, its
  // text and its collider separately.
  Button(section, "FriendsLogIn", theme::kBlue, kPanelButtonSize)
      .At(0, -1.86f)
      .Caption("LOG_IN")
      .OnClick(actions, [&actions] { actions.OnSignInClickCallback(SignInOptions::Facebook, nullptr); })
      .Into(friends.loginButton)
      .Into(friends.loginButtonText)
      .Into(friends.loginButtonCollider);
  friends.previousPage = Control(section, "PreviousPage", "UI/Glyphs/left", 1.44f, -0.39f)
                             .OnClick(friends, &Friends::PreviousPage_ButtonClick);
  friends.nextPage =
      Control(section, "NextPage", "UI/Glyphs/right", 2.08f, -0.39f).OnClick(friends, &Friends::NextPage_ButtonClick);
}

// Builds the player's card, the sign-in options and the sign-out button. Its height of 5.9 is its
// own, as nothing stands below it in this column.
void BuildProfile(SceneObject& parent, Actions& actions) {
  constexpr float kHeight = 5.9f;
  constexpr Vec2 kOptionsSize{4.76f, 3.1f};
  const Widget section = Section(parent, "Profile", {-kColumnStep, kTop}, kHeight, "ACCOUNT_TITLE");
  const Widget card = Panel(section, "Card", {4.76f, 1.1f}, theme::kPaper).At(0, -1.23f);
  actions.facebookUserNameText =
      Label(card, "PlayerName", theme::kStrong, {3.55f, 0.55f}).At(-2.18f, 0.16f).AlignLeft().OneLine();
  // Players choose their names, so tags typed into one must appear as plain characters and not
  // change the text's style.
  actions.facebookUserNameText->showsMarkupAsText = true;
  // A long name shrinks a little at most, and then loses its end, as a monster's name does.
  actions.facebookUserNameText->object().Add<CroppedToFrame>();
  actions.userIDText =
      Label(card, "PlayerId", theme::kNote.Sized(0.2f), {3.55f, 0.3f}).At(-2.18f, -0.27f).AlignLeft().OneLine();
  IconButton(card, "Rename", "UI/Account/rename", theme::kMainAction, {0.8f, 0.85f})
      .At(1.85f, 0)
      .OnClick(actions, &Actions::ChangeNameClick);

  actions.signInPanel = SlicedPanel(section, "Options", kOptionsSize, theme::kPaper).At(0, -3.4f);
  // The upper left corner of the options panel: half of 4.76 to the left, and -3.4 + 1.55 = -1.85
  // in height. Tiles are laid out from there, so it has to follow the panel if that moves or
  // changes size.
  actions.signInOptionsHolder = Group(section, "Tiles").At(-kOptionsSize.x / 2, -1.85f);
  // No tile is made here; the actions get the name and the builder, to make one for each option.
  actions.signInOptionTemplate = {"SignInTile", BuildSignInTile};
  actions.signInInfoText =
      Label(section, "Info", theme::kNote.Sized(0.25f), {4.4f, 0.65f}).At(0, -4.5f).Caption("ACCOUNT_STAND_IN");
  actions.signOutButton = Button(section, "SignOut", theme::kDanger, {2.8f, 0.72f})
                              .At(0, -5.37f)
                              .Caption("SIGN_OUT")
                              .OnClick(&Actions::SignOutClick);
}

// Builds the slot for a boosting drink, its info button, the bar for the time left, and the fixed
// points that the popup of drinks needs.
void BuildBoost(SceneObject& parent, Actions& actions) {
  const Widget section = Section(parent, "Boost", {kColumnStep, kLowerTop}, kLowerHeight, "ACCOUNT_BOOST");
  Label(section, "Hint", theme::kLightBody.Sized(0.29f), {2.5f, 1.6f}).At(0.98f, -1.5f).Caption("ACCOUNT_BOOST_INFO");
  const Widget slot = IconButton(section, "BoostSlot", "UI/Account/plus", theme::kSlotButton, {1.7f, 1.7f})
                          .At(-1.4f, -1.55f)
                          .OnClick(actions, &Actions::BoostSlotClick);
  actions.drinkSlotButton = slot;
  // The slot's empty look is kept, so that the plus can come back after a drink's picture has
  // replaced it.
  actions.plusIconUp = LookOf("plus").up;
  actions.plusIconDown = LookOf("plus").down;
  actions.drinkSlotInfoIcon = RoundButton(section, "BoostInfo", "UI/Glyphs/info", theme::kRoundBlue, 0.6f)
                                  .At(-0.62f, -0.85f)
                                  .OnClick(&Actions::BoostInfoClick);
  // One bar fills two fields, one for its value and one for its visuals.
  Bar(section, "BoostTime", {4.5f, 0.4f}, theme::kGoldFill)
      .At(0, -2.73f)
      .Into(actions.boostExpirationBar)
      .Into(actions.boostExpirationBarVisuals);
  // Left of the section's edge at -2.55 and above its top, so the popup opens beside the panel.
  // The arrow belongs to the slot instead, and points from it towards the popup.
  actions.inventoryPopupAnchor = Group(section, "PopupAnchor").At(-2.75f, 0.75f);
  actions.inventoryPopupArrow = Picture(slot, "PopupArrow", "UI/Glyphs/left", 0.5f).At(-1.1f, 0.45f).Hidden();
}

}  // namespace

void BuildAccountInfoScreen(SceneObject& screen) {
  auto& actions = screen.Add<Actions>();
  const Widget page = Group(screen, "Page").Anchor(Edge::Middle);
  BuildProfile(page, actions);
  BuildBoard<ExperienceLocalLeaderboardImplementation>(page, actions, "ExperienceBoard", 0,
                                                       Board::LeaderboardType::experience, "LEADERBOARDS_EXPERIENCE");
  BuildBoard<FightWonLocalLeaderboardImplementation>(
      page, actions, "VictoriesBoard", kColumnStep, Board::LeaderboardType::monstersDefeated, "LEADERBOARDS_VICTORIES");
  BuildFriends(page, actions);
  BuildBoost(page, actions);
  // Attached to the screen and not to the page, so it does not depend on the page's anchor in the
  // middle.
  BackButton(screen).OnClick(&GeneralActions::BackClick);
}

}  // namespace fk
