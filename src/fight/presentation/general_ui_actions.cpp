/*
 * Fills the HUD from the two fighters and lays it out by measured text widths. InitializeScreen
 * does names, health and types once; the health setters then serve for later changes as well. The
 * two sides are mirrored, although texts and bars have their origin at the left, so each side
 * needs its own arithmetic.
 */
#include "fight/presentation/general_ui_actions.h"

#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene_object.h"
#include "fight/player.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"
#include "ui/text_mesh_wrapper.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Between a name and its health text.
constexpr float kGap = 0.2f;

// Gives the width of what is shown.
float ShowName(TextMesh& label, const OwnedMonster& monster) {
  TextMeshWrapper wrapper(label);
  label.text = wrapper.SubstringWithReplacedEnd(monster.displayName(), GeneralUIActions::maxDisplayNameWidth, "...");
  // Read after the label has its shortened text, so that the width is that of what is seen.
  return wrapper.width();
}

void ShowType(SpriteRenderer& icon, SpriteRenderer& badge, const OwnedMonster& monster) {
  const TMonsterType type = AllPersistentInfo::instance().allMonsters.at(monster.monsterId())->type;
  icon.sprite = VisualItemsLoader::LoadMonsterTypeIcon(type);
  badge.color = VisualItemsLoader::LoadMonsterTypeColor(type);
}

// Gives the share of the bar that is filled.
float ShowHealth(Text2D& label, SceneObject& bar, float current, float max) {
  label.SetText(fmt::format("{}/{}", RoundToInt(current), max));
  // A maximum of 0 gives an empty bar instead of a division by zero.
  const float share = max > 0 ? current / max : 0;
  bar.SetLocalScale({share, bar.localScale().y, bar.localScale().z});
  return share;
}

}  // namespace

void GeneralUIActions::InitializeScreen(IPlayer& player1, IPlayer& player2) {
  object().SetActive(true);

  const OwnedMonster& local = *player1.monster();
  SceneObject& healthText = player1_HealthText->object();
  healthText.SetLocalX(ShowName(*player1_NameTextMesh, local) + kGap);
  player1_HealthText_shadow->object().SetLocalX(healthText.localPosition().x);
  player1_HealthText_shadow->object().SetLocalY(healthText.localPosition().y);
  SetPlayer1Health(player1.currentHealth(), static_cast<float>(local.maxHealth()));
  ShowType(*player1_MonsterTypeIcon, *player1_MonsterTypeIconBackground, local);

  const OwnedMonster& opponent = *player2.monster();
  // Moved left by its own width, the name ends at x = 0.
  player2_NameTextMesh->object().SetLocalX(-ShowName(*player2_NameTextMesh, opponent));
  // Must follow the placing of the name, from whose position the health text is placed.
  SetPlayer2Health(player2.currentHealth(), static_cast<float>(opponent.maxHealth()));
  ShowType(*player2_MonsterTypeIcon, *player2_MonsterTypeIconBackground, opponent);
}

void GeneralUIActions::SetPlayer1Health(float current, float max) {
  const float share = ShowHealth(*player1_HealthText, *player1_HealthProgressBar, current, max);
  // Shifts the bar by the part that is missing, so its right end stays put: at a share of 0.25 it
  // starts at 5.109375 and still ends at 6.8125.
  player1_HealthProgressBar->SetLocalX(healthBarWidthWhenMax * (1 - share));
}

void GeneralUIActions::SetPlayer2Health(float current, float max) {
  ShowHealth(*player2_HealthText, *player2_HealthProgressBar, current, max);
  // Worked out at each change, since the text's width varies with its digits. A name at -3 and a
  // text 1.5 wide give -4.7.
  const float x = player2_NameTextMesh->object().localPosition().x - kGap - player2_HealthText->MeasureStringWidth();
  player2_HealthText->object().SetLocalX(x);
  player2_HealthText_shadow->object().SetLocalX(x);
}

}  // namespace fk
