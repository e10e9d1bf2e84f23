// The texts of the item, monster and challenge screens, as they are written.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <toml++/toml.h>

namespace fk {
namespace {

constexpr std::array kTables = {"items", "monsters", "challenges"};

// The words of a text, split at ASCII spaces and punctuation. Bytes of other scripts stay inside words.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words(1);
  for (const char c : text) {
    const bool isWordByte = static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
    if (isWordByte) {
      words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The formal or plural "you" and its imperatives ("Нажмите", "Повышайте").
bool IsFormal(const std::string& word) {
  static const std::array kPronouns = {"Вы",   "вы",   "Вас",  "вас",  "Вам",  "вам",  "Ваш",  "ваш",
                                       "Ваша", "ваша", "Ваше", "ваше", "Ваши", "ваши", "Вами", "вами"};
  for (const std::string_view pronoun : kPronouns) {
    if (word == pronoun) return true;
  }
  return word.ends_with("йте") || word.ends_with("ите");
}

TEST(ScreenTexts, SpeakToTheRussianPlayerAsAFriend) {
  for (const char* name : kTables) {
    const std::string path = std::string(FENDRAKE_SOURCE_DIR) + "/assets/translations/" + name + ".toml";
    const toml::table table = toml::parse_file(path);
    for (const auto& [key, entry] : table) {
      const std::string russian = entry.as_table() ? (*entry.as_table())["RU"].value_or(std::string()) : "";
      for (const std::string& word : WordsOf(russian)) {
        EXPECT_FALSE(IsFormal(word)) << name << ": " << key.str() << ": " << russian;
      }
    }
  }
}

}  // namespace
}  // namespace fk
