/*
 * Builds the challenges screen: a list of rows that open and close on the left, and a box on the
 * right with the details of a challenge. Everything is created empty or hidden, and the builders
 * store the parts in the fields of ChallengesListItemInfo, ChallengesInfoBoxController and
 * ChallengesScreenActions, which fill and show them at run time. The list and the box share one
 * top edge and height, and the box is given the list so that it can update it.
 */
#include "challenges/challenges_info_box_controller.h"
#include "challenges/challenges_list_item_info.h"
#include "challenges/challenges_screen_actions.h"
#include "engine/render/material.h"
#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "scenes/screens/item_slots.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr Color kChainColor = Color::Hex(0xb5e2ff);
constexpr float kRowWidth = 9.6f;
constexpr float kContentTop = 1.7f;
constexpr float kContentHeight = 5.85f;

void BuildRowGround(ChallengesListItemInfo& row) {
  SceneObject& object = row.object();
  Row(row, {kRowWidth, ChallengesListItemInfo::kBackgroundHeight}, "UI/Challenges/row");
  // Must follow Row, which sets the minimum height from the full ground. The row takes up 1.45
  // when closed and 4.13 at most.
  row._minimumItemHeight = 1.45f;
  row._maximumItemHeight = 4.13f;
  // This is the renderer that Row has just added. Its material and the SpriteCut below let the
  // ground be shown in part.
  row.background = object.Get<SpriteRenderer>();
  row.background->SetMaterial(MakeMaterial(Shader::Cut));
  object.Add<SpriteCut>();
  // The pivot at the top makes the lower edge hang down from its position, so it can be moved
  // along with the cut.
  row.background_bottom =
      Picture(object, "Bottom", "UI/Challenges/row_bottom", {kRowWidth, ChallengesListItemInfo::kBottomHeight})
          .Pivot(0.5f, 1);
  row.spriteColorForSingle = theme::kPaperColor;
  row.spriteColorForContinuous = kChainColor;
}

void BuildChallengeRow(SceneObject& object) {
  constexpr float kTextLeft = -3.4f;
  constexpr Vec2 kIconAt{-4.1f, -0.64f};
  auto& row = object.Add<ChallengesListItemInfo>();
  BuildRowGround(row);

  // The sprite depends on the challenge, so only a square of 1 is set aside for it.
  row.icon = Picture(object, "Icon", "", 1).At(kIconAt);
  row.newIcon = Picture(object, "New", theme::kAlertBadge, 0.5f).At(kIconAt + Vec2(-0.38f, 0.34f)).Hidden();
  row.completedIcon = Picture(object, "Completed", theme::kRoundConfirm.sprite, 0.58f)
                          .At(kIconAt + Vec2(0.32f, -0.28f))
                          .Icon(theme::kCheck, 0.36f)
                          .Hidden();

  // The row keeps the heading's resting height, and the heading is placed from that same value, so
  // the two cannot drift apart.
  row.captionSceneObject_positionOriginalY = -0.12f;
  const Widget caption = Group(object, "Heading").At(0, row.captionSceneObject_positionOriginalY);
  row.captionSceneObject = caption;
  row.captionText =
      Label(caption, "Caption", theme::kStrong.Sized(0.35f), {7.3f, 0.5f}).At(kTextLeft, -0.25f).AlignLeft().OneLine();
  // Keeps its letter size, unlike other labels, so long texts don't become smaller than those of
  // the neighbouring rows.
  row.descriptionText = Label(object, "Description", theme::kBody.Sized(0.29f), {7.4f, 3.1f})
                            .At(kTextLeft, -0.62f)
                            .AlignLeft()
                            .AlignTop()
                            .NoShrink();
  row.closeButton = RoundButton(object, "Dismiss", "UI/Glyphs/close", theme::kRoundDanger, 0.68f)
                        .At(4.33f, -0.47f)
                        .OnClick(row, &ChallengesListItemInfo::CloseButtonClick);
  // The slide from the left waits until it is started, instead of running by itself whenever a row
  // is made.
  Widget(object).SlideIn({-kRowWidth / 2, 0})->Get<UIAppearTweener>()->executeAutomatically = false;
}

ChallengesInfoBoxController& BuildInfoBox(SceneObject& screen) {
  constexpr float kTextWidth = 4.3f;
  constexpr float kFootY = -2.15f;
  // As tall as the list beside it, with the foot at its bottom.
  const Widget box = GrowWithScreen(
      Panel(screen, "InfoBox", {4.85f, kContentHeight}, theme::kPaper).At(5.15f, kContentTop - kContentHeight / 2));
  auto& info = box->Add<ChallengesInfoBoxController>();
  info.infoBoxIcon = Picture(box, "InfoIcon", "", 1.35f).At(0, 2.05f);
  info.infoBoxCaption = Label(box, "InfoCaption", theme::kStrong, {kTextWidth, 0.6f}).At(0, 1.05f).OneLine();
  info.infoBoxText = Label(box, "InfoText", theme::kBody.Sized(0.32f), {kTextWidth, 2.1f}).At(0, 0.7f).AlignTop();

  // This panel and the group below share one place at the foot, and both start hidden; the
  // controller is to show one at a time. The panel ends at -2.725, which is 0.2 above the box's
  // bottom edge at -2.925.
  const Widget running =
      Panel(box, "InProgress", {kTextWidth, 1.15f}, theme::kSlot).At(0, kFootY).Anchor(Edge::Bottom).Hidden();
  info.infoBoxNotCompletedStuff = running;
  info.infoBoxNotCompletedStatus = Label(running, "Status", theme::kHeading.Sized(0.42f), {3.9f, 0.52f}).At(0, 0.22f);
  info.infoBoxNotCompletedReward =
      Label(running, "Reward", theme::kStrong.Sized(0.3f), {3.9f, 0.4f}).At(0, -0.25f).OneLine();

  const Widget completed = Group(box, "Finished").At(0, kFootY).Anchor(Edge::Bottom).Hidden();
  info.infoBoxCompletedStuff = completed;
  // Its text starts empty, like the other texts of the box, and is left to the controller.
  info.infoBoxCompletedButton = Button<GUIButton2D_Text>(completed, "Collect", theme::kConfirm, {kTextWidth, 1.15f})
                                    .Text("")
                                    .OneLine()
                                    .OnClick(info, &ChallengesInfoBoxController::ButtonClick);
  return info;
}

}  // namespace

void BuildChallengesScreen(SceneObject& screen) {
  auto& actions = screen.Add<ChallengesScreenActions>();
  // The frame comes first, so that the list and the box are built in front of it.
  GrowWithScreen(ItemScreenFrame(screen, "CHALLENGES_INFO_CAPTION"));
  actions.tabAttributeManager = screen.Add<TabAttributeManager>();
  // The position is the middle of the top edge. The rows end at x 2.05 and the box begins at
  // 2.725, which leaves room for the scrollbar at 2.31.
  actions.challengesList =
      List(screen, "ChallengeList", {kRowWidth, kContentHeight}, BuildChallengeRow).At(-2.75f, kContentTop);
  actions.infoBox = BuildInfoBox(screen);
  // Linked last, when both the list and the box exist.
  actions.infoBox->listToUpdate = actions.challengesList;
}

}  // namespace fk
