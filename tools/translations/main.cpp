// fendrake-translations SOURCE_FOLDER OUTPUT_FOLDER CODE...
//
// Bakes the .toml files, in which a key has all its languages together, into one table for each language: its code,
// and then each id and its text, with a zero byte between any two.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include <toml++/toml.h>

namespace {

namespace fs = std::filesystem;
using Tables = std::map<std::string, std::string, std::less<>>;

void AddTexts(const fs::path& file, Tables& tables) {
  const toml::table entries = toml::parse_file(file.string());
  for (const auto& [key, entry] : entries) {
    const std::string id(key.str());
    if (!entry.is_table()) throw std::runtime_error(file.string() + ": " + id + " is not a [table] of languages");
    for (const auto& [code, text] : *entry.as_table()) {
      const auto table = tables.find(code.str());
      if (table == tables.end() || !text.is_string()) {
        throw std::runtime_error(file.string() + ": " + id + "." + std::string(code.str()) + " is no language's text");
      }
      table->second += '\0' + id + '\0' + text.as_string()->get();
    }
  }
}

void Bake(const fs::path& sourceFolder, const fs::path& outputFolder, Tables tables) {
  const std::set<fs::path> files(fs::directory_iterator(sourceFolder), fs::directory_iterator{});
  for (const fs::path& file : files) {
    if (file.extension() == ".toml") AddTexts(file, tables);
  }
  fs::create_directories(outputFolder);
  for (const auto& [code, bytes] : tables) {
    std::ofstream output(outputFolder / (code + ".translation"), std::ios::binary);
    if (!(output << bytes << std::flush)) throw std::runtime_error("cannot write the table " + code);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: fendrake-translations SOURCE_FOLDER OUTPUT_FOLDER CODE...\n";
    return 2;
  }
  try {
    Tables tables;
    for (int i = 3; i < argc; ++i) tables[argv[i]] = argv[i];
    Bake(argv[1], argv[2], std::move(tables));
    return 0;
  } catch (const toml::parse_error& error) {
    std::cerr << "error: " << error << '\n';
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
  }
  return 1;
}
