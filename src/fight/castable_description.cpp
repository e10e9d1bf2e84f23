/*
 * Builds the player's text for an ability or cookie out of translated fragments. GetDescription
 * passes each of the four actions to GenerateAction, which picks a generator by the action's stat
 * and the sign of its magnitude. The generator puts together a translation key and fills it with
 * the amount, target and stat pieces. An empty string means "nothing to say" at every level, and
 * the joining step leaves it out. Nothing is stored between calls.
 */
#include "fight/castable_description.h"

#include <cmath>

#include "engine/text.h"
#include "fight/castable_in_fight.h"
#include "protocol/number_text.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"

namespace fk::CastableDescription {
namespace {

// Just below 1, so that a luck change meant to make every hit critical is not lost to rounding.
constexpr float kCertainCriticalChance = 0.9999f;

template <class... Args>
std::string Word(std::string_view name, const Args&... args) {
  return Translate("ABIL_DESC_" + std::string(name), args...);
}

// A family has four sentences, for now or later and for one turn or more. The duration comes last in all of them.
template <class... Args>
std::string Sentence(const std::string& family, const FightAction& action, bool isInstant, const Args&... args) {
  // An action with no turns left has no sentence, whatever its stat.
  if (action.duration < 1) return "";
  const std::string timing = family + (isInstant ? "_INSTANT" : "_DELAYED");
  // The turn count is an extra last argument of the long form only. An instant "DMG" over 3 turns
  // uses ABIL_DESC_DMG_INSTANT_LONG with 3 at the end, and over 1 turn ABIL_DESC_DMG_INSTANT_SHORT
  // without a number.
  return action.duration == 1 ? Word(timing + "_SHORT", args...) : Word(timing + "_LONG", args..., action.duration);
}

// PERCC_ marks a share of current health, or of missing health for a heal, and PERCM_ a share of
// the maximum. Flat amounts have no prefix.
std::string PercentPrefix(const FightAction& action) {
  if (!action.isPercent) return "";
  return action.isFromCurrent ? "PERCC_" : "PERCM_";
}

std::string GenerateHPDmg(const ICastableInFight& castable, const FightAction& action, bool isInstant) {
  const std::string amount = GetMagnitudeAmount(action, true);
  const std::string type = GetCastableDamageType(castable);
  // Arguments are matched by position, so their order is a contract with the translations. Flat
  // damage does not name the stat, and percentage damage adds it after the target.
  if (!action.isPercent) return Sentence("DMG", action, isInstant, amount, type, GetTarget(action));
  return Sentence(PercentPrefix(action) + "DMG", action, isInstant, amount, type, GetTarget(action), GetStat(action));
}

std::string GenerateHPHeal(const FightAction& action, bool isInstant) {
  return Sentence(PercentPrefix(action) + "HEAL", action, isInstant, GetTarget(action),
                  GetMagnitudeAmount(action, true), GetStat(action));
}

std::string GenerateATKorDEForLCK(const FightAction& action, bool isInstant) {
  // A flat luck gain that reaches certainty is told without a number. With a luckPointImpact of
  // 0.01, a magnitude of 100 gives 1.0 and takes this branch, while 50 gives 0.5 and is shown as
  // an amount.
  if (!action.isPercent && action.stat() == "LCK" &&
      action.magnitude * AllPersistentInfo::instance().luckPointImpact >= kCertainCriticalChance) {
    return Sentence("MAXLCK", action, isInstant);
  }
  const std::string amount = GetMagnitudeAmount(action, false);
  // Flat and percentage changes share the ADL family, so the percent sign has to come inside the
  // amount.
  return Sentence("ADL", action, isInstant, GetTarget(action), GetStat(action),
                  action.isPercent ? Translate("NUMBER_WITH_PERCENT", amount) : amount);
}

// The key tells the direction, so the amount is given without a sign. Neither duration nor timing
// is mentioned.
std::string GenerateCLD(const FightAction& action) {
  if (action.magnitude == 0) return "";
  return Word(action.magnitude > 0 ? "CLD_INCREASE" : "CLD_DECREASE", GetTarget(action),
              GetMagnitudeAmount(action, true));
}

bool IsBuff(const FightAction& action) {
  return action.stat() == "ATK" || action.stat() == "DEF" || action.stat() == "LCK";
}

}  // namespace

std::string GetDescription(const ICastableInFight& castable) {
  std::string text;
  const auto append = [&](const FightAction& action, bool isInstant) {
    std::string sentence = GenerateAction(castable, action, isInstant);
    // Skipping empty sentences here keeps stray " + " separators out of the text.
    if (sentence.empty()) return;
    // An inline icon stays attached to the sign that follows it.
    sentence = ReplaceAll(ReplaceAll(std::move(sentence), "</img> +", "</img>+"), "</img> -", "</img>-");
    text += (text.empty() ? "" : " + ") + sentence;
  };
  append(castable.action1_instant, true);
  append(castable.action1_delayed, false);
  append(castable.action2_instant, true);
  append(castable.action2_delayed, false);

  // Works on whole characters, because raising the first byte of a multi-byte UTF-8 letter would
  // damage it.
  std::u32string characters = ToUtf32(text);
  // Empty pieces, such as the missing target of ordinary damage, can leave several spaces in a
  // row. Each run shrinks to one.
  const auto repeats = std::ranges::unique(characters, [](char32_t a, char32_t b) { return a == ' ' && b == ' '; });
  characters.erase(repeats.begin(), repeats.end());
  if (characters.size() >= 2) characters[0] = ToUpper(characters[0]);
  return ToUtf8(characters);
}

// Health with a magnitude of 0 matches neither of the first two tests and ends as an empty string,
// as does a dispel.
std::string GenerateAction(const ICastableInFight& castable, const FightAction& fightAction, bool isInstant) {
  if (fightAction.stat() == "HP" && fightAction.magnitude < 0) return GenerateHPDmg(castable, fightAction, isInstant);
  if (fightAction.stat() == "HP" && fightAction.magnitude > 0) return GenerateHPHeal(fightAction, isInstant);
  if (IsBuff(fightAction)) return GenerateATKorDEForLCK(fightAction, isInstant);
  return fightAction.stat() == "CLD" ? GenerateCLD(fightAction) : "";
}

// With a magnitude of -14 and a range of 5, the absolute form is 14 - 5 to 14 + 5, "9–19". A
// signed magnitude of 10 with the same range gives "+5–+15", and without a range "+10".
std::string GetMagnitudeAmount(const FightAction& fightAction, bool takeAbsValue) {
  using protocol::FloatText;
  const float amount = takeAbsValue ? std::abs(fightAction.magnitude) : fightAction.magnitude;
  const float range = fightAction.magnitudeRange;
  if (range == 0) return (!takeAbsValue && amount >= 0 ? "+" : "") + FloatText(amount);
  if (takeAbsValue) return FloatText(amount - range) + "–" + FloatText(amount + range);
  // The three sections of the format are for positive, negative and zero, so both ends carry a
  // sign: -3 with a range of 5 becomes "-8–+2".
  return FormatText("{0:+0;-0;+0}–{1:+0;-0;+0}", amount - range, amount + range);
}

std::string GetCastableDamageType(const ICastableInFight& castable) {
  switch (castable.type) {
    case TAbilityType::Electric: return Word("ELECTRIC");
    case TAbilityType::Fear: return Word("FEAR");
    case TAbilityType::Force: return Word("FORCE");
    case TAbilityType::Toxic: return Word("TOXIC");
  }
  return "";
}

std::string GetTarget(const FightAction& fightAction) {
  std::string family;
  if (fightAction.stat() == "HP" && fightAction.magnitude != 0) {
    family = fightAction.magnitude < 0 ? "DMG" : "HEAL";
  } else if (IsBuff(fightAction) || fightAction.stat() == "CLD") {
    // Buffs and cooldown changes share one set of target words.
    family = "ADLC";
  } else {
    return "";
  }
  switch (fightAction.target) {
    case TPlayer::Attacker: return Word(family + "_TARGET_ATTACKER");
    case TPlayer::Defender: return family == "DMG" ? "" : Word(family + "_TARGET_DEFENDER");
    case TPlayer::Both: return Word(family + "_TARGET_BOTH");
  }
  return "";
}

std::string GetStat(const FightAction& fightAction) {
  const std::string& stat = fightAction.stat();
  return stat == "HP" || stat == "CLD" || IsBuff(fightAction) ? Word(stat + "_STAT") : "";
}

}  // namespace fk::CastableDescription
