// What the monster widgets and screens share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace fk {

class Monster;
class Monster3DScreenActions;
class MonsterNameAndHPActions;
class OwnedMonster;
class SceneObject;
class SpeechBubble;
class SpriteRenderer;
class UserMonsterSelectorActions;
enum class TMonsterType;

namespace MonsterDisplay {

inline constexpr Color hpBarRed{0.85546875f, 0.328125f, 0.2734375f, 1};
inline constexpr Color hpBarGrey{0.3515625f, 0.3515625f, 0.3515625f, 1};
// Unscaled seconds between two looks at a health that is regenerating.
inline constexpr float kHealthRefreshSeconds = 2;
// The most that a popup of drinks grows before it scrolls.
inline constexpr float kDrinksPopupHeight = 4.8f;

// The widgets of the menu scene, shown or not. These throw while that scene is not loaded.
Monster3DScreenActions& Viewer();
MonsterNameAndHPActions& NamePanel();
UserMonsterSelectorActions& PartyBox();
bool IsOnMainScreen();
// Null on any other screen.
SpeechBubble* MainScreenBubble();

std::shared_ptr<OwnedMonster> CurrentMonster();

// A name that is too wide ends in dots.
inline constexpr std::string_view kNameEnding = "...";

void ShowType(SpriteRenderer& icon, SpriteRenderer& background, TMonsterType type);
// The fill's object has a SpriteCut.
void SetFullness(SpriteRenderer& fill, float share);
void ShowHealth(SpriteRenderer& fill, SceneObject& tiredMarker, const OwnedMonster& monster);

// A caption whose {0} is the currency's icon and whose {1} is the amount.
std::string PriceCaption(std::string_view translationId, bool inMutagens, int amount);
// With the price of hiring that monster, which is also that of changing one of its abilities.
std::string PriceCaption(std::string_view translationId, const Monster& species);

}  // namespace MonsterDisplay
}  // namespace fk
