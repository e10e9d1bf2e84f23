/*
 * Converts between UTF-8, UTF-16 and UTF-32, and changes, trims and splits text. Conversions
 * replace broken input with U+FFFD. ToUpper goes through UTF-32 to see whole characters, while
 * ToLowerAscii and Trim can work on bytes, because ASCII bytes never occur inside a longer UTF-8
 * character.
 */
#include "engine/text.h"

#include <iterator>

#include <utf8cpp/utf8.h>

namespace fk {
namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr char32_t kLastCharacter = 0x10ffff;

bool IsSurrogate(char32_t unit) { return unit >= 0xd800 && unit <= 0xdfff; }
bool IsLeadSurrogate(char32_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }

}  // namespace

std::u16string ToUtf16(std::string_view text) { return utf8::utf8to16(utf8::replace_invalid(text)); }

std::u32string ToUtf32(std::string_view text) { return utf8::utf8to32(utf8::replace_invalid(text)); }

std::string ToUtf8(std::u16string_view text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    // Half of a pair without its partner is passed on as it is, for the UTF-32 overload to
    // replace.
    if (IsLeadSurrogate(character) && i + 1 < text.size() && IsSurrogate(text[i + 1]) &&
        !IsLeadSurrogate(text[i + 1])) {
      // 0xd83d 0xde00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, and ++i skips the second
      // half.
      character = 0x10000 + ((character - 0xd800) << 10) + (text[++i] - 0xdc00);
    }
    characters += character;
  }
  return ToUtf8(characters);
}

std::string ToUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t character : text) {
    // utf8::append throws on invalid characters, so they are replaced first.
    utf8::append(IsSurrogate(character) || character > kLastCharacter ? kReplacement : character, bytes);
  }
  return bytes;
}

bool IsWhiteSpace(char32_t c) {
  constexpr std::u32string_view kOthers = U" \x85\xa0\x1680\x2028\x2029\x202f\x205f\x3000";
  return (c >= '\t' && c <= '\r') || (c >= 0x2000 && c <= 0x200a) || kOthers.find(c) != std::u32string_view::npos;
}

char32_t ToUpper(char32_t character) {
  // Every `stride`th character from `first` to `last` is a small letter whose capital lies `offset` away.
  struct Block {
    char32_t first, last;
    int stride, offset;
  };
  constexpr Block kBlocks[] = {
      {U'a', U'z', 1, -32}, {U'à', U'ö', 1, -32}, {U'ø', U'þ', 1, -32}, {U'ÿ', U'ÿ', 1, 121},
      {U'ā', U'į', 2, -1},  {U'ĳ', U'ķ', 2, -1},  {U'ĺ', U'ň', 2, -1},  {U'ŋ', U'ŷ', 2, -1},
      {U'ź', U'ž', 2, -1},  {U'а', U'я', 1, -32}, {U'ѐ', U'џ', 1, -80},
  };
  for (const Block& block : kBlocks) {
    // The range check comes first, so that the subtraction cannot wrap. From U+0101 with stride 2,
    // U+0103 is taken, while U+0102, a capital, stays.
    if (character >= block.first && character <= block.last && (character - block.first) % block.stride == 0) {
      return character + block.offset;
    }
  }
  return character;
}

std::string ToUpper(std::string_view text) {
  std::u32string characters = ToUtf32(text);
  for (char32_t& character : characters) character = ToUpper(character);
  return ToUtf8(characters);
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // The result points into the caller's text, which must outlive it. With two blanks before "ab",
  // first is 2 and the last index is 3, so the length is 3 + 1 - 2 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// Gives one piece more than there are separators: "a,,b" becomes "a", "" and "b", and empty text
// becomes one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would be found again at every position, and the loop would not end.
  if (from.empty()) return text;
  // Goes on behind the inserted text, so replacing "a" with "aa" does not find its own result
  // again.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace fk
