/*
 * Builds the screen on which a monster's abilities are managed: on the left its type, its name and
 * an ability card, on the right four tabs over a list of abilities. BuildAbilityRow is the
 * template of the list and calls BuildRowState for the column on the right of a row. Both fill the
 * fields of AbilitiesListItemInfo with the parts for every state, not for one ability. The
 * screen's own parts go to ManageMonsterAbilitiesScreenActions, which also hears of tab changes.
 */
#include "core/general_actions.h"
#include "engine/render/text_mesh.h"
#include "scenes/menu_scene.h"
#include "scenes/screens/ability_info_box.h"
#include "scenes/screens/monster_parts.h"
#include "screens/abilities_list_item_info.h"
#include "screens/manage_abilities_info_box_controller.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

using RowInfo = AbilitiesListItemInfo;

constexpr float kRowWidth = 10;
// The icon ends at -3.52 and the text runs from -3.35 to 2.5; the state column, 2.2 wide around
// 3.72, begins at 2.62.
constexpr float kTextLeft = -3.35f;
constexpr float kTextWidth = 5.85f;
// The column on the right, which says what can be done with the ability.
constexpr Vec2 kStatePlace{3.72f, -RowInfo::kButtonsDepth};
constexpr float kStateWidth = 2.2f;

// The two buttons and the two groups stand on the same place, so the row has to show one of them
// at a time.
void BuildRowState(RowInfo& row) {
  SceneObject& object = row.object();
  const auto button = [&](const char* name, const char* captionId) {
    return Button(object, name, theme::kConfirm, {kStateWidth, 0.95f}).At(kStatePlace).Caption(captionId).OneLine();
  };
  row.changeAbilityButton = button("ChangeAbility", "ABILITY_MANAGE_CHANGE");
  row.addAbilityButton = button("AddAbility", "ABILITY_MANAGE_ADD");

  const theme::TextStyle strong = theme::kStrong.Sized(0.32f);
  const Widget used = Group(object, "InUse").At(kStatePlace).Into(row.alreadyUsed);
  Picture(used, "Check", theme::kCheck, 0.65f).At(0, 0.3f).Tint(theme::kToxic);
  Label(used, "Caption", strong, {kStateWidth, 0.45f}).At(0, -0.28f).Caption("ABILITY_MANAGE_IN_USE").OneLine();

  const Widget locked = Group(object, "Locked").At(kStatePlace).Into(row.locked);
  Picture(locked, "Lock", theme::kLock, 0.6f).At(0, 0.44f);
  // These two lines and the centred text below them overlap, so they are alternatives.
  row.lockedTextFirstPart =
      Label(locked, "From", theme::kBody.Sized(0.25f), {kStateWidth, 0.34f}).At(0, -0.05f).OneLine();
  row.lockedTextSecondPart = Label(locked, "Level", strong, {kStateWidth, 0.42f}).At(0, -0.38f).OneLine();
  row.lockedTextCentered = Label(locked, "Never", strong.Sized(0.27f), {kStateWidth, 0.7f}).At(0, -0.24f);
}

void BuildAbilityRow(SceneObject& object) {
  auto& row = object.Add<RowInfo>();
  Row(row, {kRowWidth, RowInfo::kBodyHeight}, "UI/Monsters/rowTop");
  row._minimumItemHeight = 1.85f;
  row._maximumItemHeight = 4.13f;
  // The row's own sprite serves as the background, so the Cut material and the SpriteCut go on the
  // row's object and not on a child.
  row.background = Widget(object);
  row.background->SetMaterial(MakeMaterial(Shader::Cut));
  object.Add<SpriteCut>();
  row.background_bottom = Picture(object, "Bottom", "UI/Monsters/rowBottom", {kRowWidth, 0.42f});
  // The slide of 11 exceeds the row's width of 10, so the row starts clear of its place. It does
  // not start by itself.
  Widget(object).SlideIn({11, 0}).As<UIAppearTweener>().executeAutomatically = false;

  row.iconImage = Picture(object, "AbilityIcon", "", 1.3f).At(-4.17f, -0.84f);
  row.captionText =
      Label(object, "AbilityName", theme::kStrong, {kTextWidth, 0.55f}).AlignLeft().At(kTextLeft, -0.41f).OneLine();
  // Places in a row count down from its top edge. At its full 2.8 the description reaches from
  // -0.66 to -3.46, which fits in the greatest row height of 4.13.
  row.descriptionText = Label(object, "Description", theme::kBody.Sized(0.3f), {kTextWidth, 2.8f})
                            .NoShrink()
                            .AlignLeft()
                            .AlignTop()
                            .At(kTextLeft, -0.66f);
  // With 0.8 of height it ends at -1.8, just inside the least row height of 1.85.
  row.cooldownText = Label(object, "Cooldowns", theme::kNote.Sized(0.26f), {kTextWidth, 0.8f})
                         .OneLine()
                         .AlignLeft()
                         .AlignTop()
                         .At(kTextLeft, -1);
  BuildRowState(row);

  row.defaultTints = {kWhite, theme::kInk, kWhite, theme::kInk, theme::kFadedInk};
  constexpr Color kGreyedInk = Color::Hex(0x463a70);
  // Matched with defaultTints by position, so the five entries of both need the same order.
  row.lockedTints = {Color::Hex(0xc9c2ee), kGreyedInk, Color::Hex(0xb9b4cc), kGreyedInk, kGreyedInk};
}

}  // namespace

// The tutorial frames the tabs and the list by their places in the world, so those follow no edge.
void BuildManageMonsterAbilitiesScreen(SceneObject& screen) {
  using Actions = ManageMonsterAbilitiesScreenActions;
  auto& actions = screen.Add<Actions>();

  const Widget slot = Panel(screen, "Slot", {4.3f, 5.55f}).At(-5.65f, 0).SlideIn({-5, 0});
  const Widget type = TypeBadge(slot, 0.8f).At(-1.58f, 2.2f).Into(actions.monsterTypeIconBackground);
  actions.monsterTypeIcon = type.Part("Emblem");
  actions.nameTextMesh = NameLabel(slot, "MonsterName", theme::kValue).At(-1.08f, 2.2f).AlignLeft();
  // The name starts at -1.08, so at this width it ends at 1.97, inside the panel's half width of
  // 2.15.
  actions.maxVisualNameWidth = 3.05f;
  actions.infoBox = AbilityInfoBox(slot, "InfoBox", {4, 4.3f}).At(0, -0.45f);

  GrowWithScreen(Panel(screen, "Shelf", {10.8f, 5.7f}).At(2, -0.85f));
  actions.typeAbilityList = List(screen, "Abilities", {kRowWidth, 5.25f}, BuildAbilityRow).At(1.8f, 1.72f);
  actions.tabManager = TabBar(screen, "Kinds",
                              {{"ForceTab", "ABILITY_KIND_FORCE", "UI/Monsters/attack"},
                               {"FearTab", "ABILITY_KIND_FEAR", "Icons/monsterGangSpooks"},
                               {"ToxicTab", "ABILITY_KIND_TOXIC", "Icons/monsterGangSlimes"},
                               {"ElectricTab", "ABILITY_KIND_ELECTRIC", "Icons/monsterGangFunkies"}},
                              {2.535f, 0.95f})
                           .At(2, 2.3f);
  actions.tabManager->onTabChange = {&actions, &Actions::OnTabChange};
  BackButton(screen).OnClick(&GeneralActions::BackClick);
}

}  // namespace fk
