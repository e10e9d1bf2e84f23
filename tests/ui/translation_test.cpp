/*
 * Follows a text from pattern to screen: numbers and word forms are put into patterns, a table
 * turns ids into such patterns, and labels show the result and change with the language. The
 * formatter tests pass their values and language directly, while the Translation tests go through
 * the shared TranslationManager. They start in English, and one that needs another language or a
 * table of its own sets it first. The table tests load the supported languages and hold them to
 * the English table.
 */
#include <regex>
#include <set>

#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/text.h"
#include "tests/support/interface_test.h"
#include "ui/auto_translators.h"
#include "ui/texture_font.h"
#include "ui/translation_manager.h"
#include "ui/translation_strings.h"

namespace fk {
namespace {

using Translation = InterfaceTest;
using TranslationTables = EngineTest;

TEST(TextFormat, WritesNumbersAsThePatternAsks) {
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. As a float 0.145 lies just
  // below the half, yet it rounds by its written digits to 0.15. What rounds to zero loses its
  // minus: -0.04 gives 0, and -0.2 takes the third section, +0. D3 counts digits without the sign,
  // and text ignores the pattern.
  const std::tuple<FormatArg, const char*, const char*> cases[] = {
      {7, "D2", "07"},          {1234, "D3", "1234"},     {-7, "D3", "-007"},           {42, "0000", "0042"},
      {0.1f, "", "0.1"},        {2.0f, "0.#", "2"},       {2.25f, "0.#", "2.3"},        {0.145f, "0.##", "0.15"},
      {-0.04, "0.#", "0"},      {2.5, "F0", "3"},         {1234567, "N0", "1,234,567"}, {2.5, "+0;-0;+0", "+3"},
      {-2.5, "+0;-0;+0", "-3"}, {-0.2, "+0;-0;+0", "+0"}, {"text", "D3", "text"},
  };
  for (const auto& [value, format, expected] : cases) EXPECT_EQ(value.ToString(format), expected) << format;
}

TEST(TextFormat, SubstitutesOnceAndLeavesWhatItCannotFill) {
  // The inserted "{1}" is not searched again, and doubled braces become single ones. An index
  // without an argument, a name and a lone brace stay as they are.
  EXPECT_EQ(FormatText("{1}{0} {{0}} {2} {x} {", "{1}", 5), "5{1} {0} {2} {x} {");
  // The format is applied before the padding: 4 becomes 04, then fills three places from the left.
  // A positive width aligns to the right.
  EXPECT_EQ(FormatText("{0,3}|{0,-3:D2}|", 4), "  4|04 |");
}

TEST(TextFormat, GivesAWordTheFormThatAgreesWithItsNumberInItsLanguage) {
  constexpr const char* kSlots = "{0} {0|vieta|vietos|vietų}";
  // The same three words stand for the forms in each language. In Lithuanian a last digit of 1
  // takes the first form, 2 to 9 the second, and 0 or an ending from 11 to 19 the third: 21 vieta,
  // 29 vietos, 111 vietų. Russian takes the second for 2 to 4 only, hence 5 vietų. French counts 0
  // as singular, and an argument that is no number takes the last form.
  const std::tuple<const char*, FormatArg, std::string> cases[] = {
      {"LT", 1, "1 vieta"},       {"LT", 3, "3 vietos"},   {"LT", 10, "10 vietų"},   {"LT", 12, "12 vietų"},
      {"LT", 21, "21 vieta"},     {"LT", 29, "29 vietos"}, {"LT", 111, "111 vietų"}, {"LT", 1.5, "1.5 vietos"},
      {"RU", 1, "1 vieta"},       {"RU", 3, "3 vietos"},   {"RU", 5, "5 vietų"},     {"RU", 11, "11 vietų"},
      {"RU", 14, "14 vietų"},     {"RU", 22, "22 vietos"}, {"RU", 101, "101 vieta"}, {"EN", 1, "1 vieta"},
      {"EN", 0, "0 vietos"},      {"EN", 2, "2 vietos"},   {"FR", 0, "0 vieta"},     {"XX", 1, "1 vieta"},
      {"EN", "two", "two vietų"},
  };
  for (const auto& [language, count, expected] : cases) {
    EXPECT_EQ(FormatList(kSlots, std::span(&count, 1), language), expected) << language;
  }
  // A word with fewer forms than the language has takes its last.
  EXPECT_EQ(FormatText("{0} {0|slot|slots}", 5), "5 slots");
  // Has to be a named variable, because the span points at it.
  const FormatArg five = 5;
  EXPECT_EQ(FormatList("{0|место}", std::span(&five, 1), "RU"), "место");
}

TEST_F(Translation, AdjustsFoundTextsBeforeFormattingAndShowsTheIdOfOthers) {
  auto table = std::make_shared<TranslationStrings>();
  table->languageName = "XX";
  // The doubled backslash leaves a backslash and an n in the text, as a table holds them, and
  // looking the text up turns them into a line break. The second PRICE does not replace the first
  // but is found as PRICE_1.
  table->stringsInfo = {{{"PRICE", "{0} $s$\\n$h$"}, {"PRICE", "again"}}};
  table->OnLoad();
  TranslationManager::instance().SetTranslation(table, false);

  // The table's own $s$ becomes a picture, while the $s$ given as an argument stays, because the
  // marks are replaced before the arguments go in.
  EXPECT_EQ(Translate("PRICE", "$s$"), "$s$ <img>Icons/currencySoft</img>\n<img>Icons/currencyHard</img>");
  EXPECT_EQ(Translate("PRICE_1"), "again");
  // An id that is not found is shown itself, with its arguments filled in but its marks left
  // alone.
  EXPECT_EQ(Translate("$s$ {0}", 3), "$s$ 3");
  EXPECT_TRUE(Logged("Translation not found for language (XX) and stringId ($s$ {0})."));
}

TEST_F(Translation, AnnouncesOnlyRealOrForcedChangesAndABadCodeLeavesNoTable) {
  int changes = 0;
  TranslationManager::instance().languageChangedEvent.Add([&] { ++changes; });
  // English is already the current language, so nothing is announced unless forced.
  TranslationLoader::SetTranslation("EN", false);
  EXPECT_EQ(changes, 0);
  TranslationLoader::SetTranslation("EN", true);
  TranslationLoader::SetTranslation("../Translations/EN", false);
  // One for the forced English and one for the bad code, which is a real change from English to no
  // table.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Logged("Bad translation resource name: ../Translations/EN"));
  EXPECT_EQ(Translate("CANCEL"), "CANCEL");
  EXPECT_EQ(TranslationManager::instance().GetTranslationLanguageName(), "");
}

TEST_F(Translation, LabelsAndAutomaticTranslatorsFollowTheLanguage) {
  Ref<Text2D> label;
  Ref<TextMesh> plain;
  Ref<SpriteRenderer> flag;
  Build([&](SceneObject& screen) {
    label = Label(screen, "Label", theme::kBody, {4, 1}).Caption("YES");
    NameLabel(screen, "Plain", theme::kBody).Into(plain)->Add<AutoTextTranslator>().SetTranslationStringId("NO");
    // The placeholder takes the language code, so RU loads Flags/RU.
    Picture(screen, "Flag", "").Into(flag)->Add<AutoImageTranslator>().fileNameInResources = "Flags/{0}";
  });
  EXPECT_EQ(label->text() + plain->text, "YesNo");
  // Nothing below touches the label, the text or the flag, so they have to react to the change
  // themselves.
  TranslationLoader::SetTranslation("RU", false);
  EXPECT_EQ(label->text() + plain->text, "ДаНет");
  ASSERT_TRUE(flag->sprite);
  EXPECT_EQ(flag->sprite->name, "Flags/RU");
}

// A word's forms are the language's own: only the number that they follow is compared.
std::set<std::string> PlaceholdersOf(const std::string& text) {
  // The bar is excluded inside the braces, so {0|slot|slots} does not match here while {0:D2}
  // does, format included.
  static const std::regex kPlaceholder(R"(\{\d[^}|]*\}|\$[sh]\$|<img>[^<]*</img>)");
  static const std::regex kWord(R"(\{(\d+)\|[^}]*\})");
  std::set<std::string> found(std::sregex_token_iterator(text.begin(), text.end(), kPlaceholder),
                              std::sregex_token_iterator());
  for (auto word = std::sregex_iterator(text.begin(), text.end(), kWord); word != std::sregex_iterator(); ++word) {
    // A word with forms counts as its bare number: "{0} {0|slot|slots}" yields just {0}. As this
    // is a set, order and repeats do not matter.
    found.insert("{" + (*word)[1].str() + "}");
  }
  return found;
}

TEST_F(TranslationTables, HaveTheSameKeysAndPlaceholdersAndOnlyLettersOfTheFonts) {
  const auto english = TranslationLoader::LoadTranslationStrings("EN");
  const std::array fonts{TextureFont::Load(Font::kExtraBold), TextureFont::Load(Font::kSemibold)};
  // With an empty English table the comparisons below would have nothing to compare.
  ASSERT_FALSE(english->stringsInfo->empty());
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    const auto table = TranslationLoader::LoadTranslationStrings(language.code);
    EXPECT_EQ(table->languageName, language.code);
    for (const auto& [id, text] : *english->stringsInfo)
      EXPECT_TRUE(table->Find(id)) << language.code << " lacks " << id;

    std::set<std::string> seen;
    for (const auto& [id, text] : *table->stringsInfo) {
      // Adds the language and id to any failure below, which would otherwise not tell which text
      // it concerns.
      SCOPED_TRACE(table->languageName + " " + id);
      // Of a repeated id only the first text is compared; the rest are passed over.
      if (!seen.insert(id).second) {
        if (table == english) ADD_FAILURE() << "defined twice";
        continue;
      }
      // The opposite direction of the loop above: the table may have no id that English lacks. It
      // ends the test, as the next line reads through the result.
      ASSERT_TRUE(english->Find(id));
      EXPECT_EQ(PlaceholdersOf(text), PlaceholdersOf(*english->Find(id)));
      for (const char16_t letter : ToUtf16(text)) {
        // Both fonts need the letter as a glyph of their own. A line break is let through below,
        // since it draws nothing.
        const bool isDrawn = std::ranges::all_of(fonts, [&](const auto& font) { return font->HasOwnGlyph(letter); });
        EXPECT_TRUE(isDrawn || letter == u'\n') << fmt::format("U+{:04X}", static_cast<int>(letter));
      }
    }
  }
}

// French keeps its quotation marks on the words they hold, so that no line ends with one.
TEST_F(TranslationTables, HoldFrenchQuotationMarksToTheirWordsWithNoBreakSpaces) {
  const auto french = TranslationLoader::LoadTranslationStrings("FR");
  int quoted = 0;
  for (const auto& [id, text] : *french->stringsInfo) {
    if (text.find("«") == std::string::npos && text.find("»") == std::string::npos) continue;
    ++quoted;
    EXPECT_EQ(text.find("« "), std::string::npos) << id;
    EXPECT_EQ(text.find(" »"), std::string::npos) << id;
    // With each correct pair of mark and no-break space removed, a mark that is left has no such
    // space beside it. This also finds marks that touch their word directly.
    EXPECT_EQ(ReplaceAll(text, "«\u00a0", "").find("«"), std::string::npos) << id;
    EXPECT_EQ(ReplaceAll(text, "\u00a0»", "").find("»"), std::string::npos) << id;
  }
  // Keeps the test from passing merely because no text has quotation marks.
  EXPECT_GT(quoted, 0);
}

TEST_F(Translation, CountsBesideANounTakeTheFormsOfTheirLanguage) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"LT", 1, "1 vieta"}, {"LT", 3, "3 vietos"}, {"LT", 10, "10 vietų"}, {"RU", 1, "1 место"},
      {"RU", 3, "3 места"}, {"RU", 5, "5 мест"},   {"RU", 21, "21 место"}, {"EN", 3, "Slot ×3"},
  };
  for (const auto& [language, count, expected] : cases) {
    TranslationLoader::SetTranslation(language, false);
    // Russian 21 goes with 1, while Lithuanian 10 takes the third form. The English text has no
    // noun form to choose, so its count simply follows.
    EXPECT_EQ(Translate("BUY_MONSTER_SLOT_COUNT", count), expected) << language;
  }
  TranslationLoader::SetTranslation("RU", false);
  // The same choice inside a sentence: 2 takes the second Russian form, and below 10 takes the
  // third Lithuanian one.
  EXPECT_EQ(Translate("DIALOG_THANK_YOU_RATE_TEXT_CURRENCY", 2), "Держи 2 монеты за оценку игры.");
  TranslationLoader::SetTranslation("LT", false);
  EXPECT_EQ(Translate("ABIL_DESC_MAXLCK_INSTANT_LONG", 10), "užtikrina kritinius smūgius 10 ėjimų");
}

}  // namespace
}  // namespace fk
