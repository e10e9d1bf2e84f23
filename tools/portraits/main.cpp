// Draws pictures of the models: the icons that the game ships, and contact sheets for those who make the art.
#include <exception>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "tools/portraits/icons.h"
#include "tools/portraits/sheets.h"

int main(int argc, char** argv) try {
  const std::vector<std::filesystem::path> words(argv + 1, argv + argc);
  if (words.size() >= 4 && words[0] == "icons") {
    fk::DrawIcons(words[1], words[2], words[3], std::span(words).subspan(4));
  } else if (words.size() == 4 && words[0] == "sheets") {
    fk::DrawContactSheets(words[1], words[2], words[3]);
  } else {
    fmt::print(stderr,
               "usage: fendrake-portraits icons MODELS SPRITES RECORDS [RECIPE_FILE...]\n"
               "       fendrake-portraits sheets MODELS SPRITES OUTPUT\n");
    return 2;
  }
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-portraits: {}\n", error.what());
  return 1;
}
