// Texts and integers by key, kept in one file of the data folder. Changes reach the disk on Flush, on a pause and at
// shutdown. A file that cannot be understood is set aside under another name, never overwritten.
#pragma once

#include <string>

namespace fk::Preferences {

// Reads the file now rather than at the first use. A file that is there but cannot be read (no right to it, a folder
// or a link in its place, a failing disk) throws std::runtime_error naming it, here and at every use, and is left as it
// is: such a save is not to be taken for a new player's.
void Open();

bool HasKey(const std::string& key);
// The fallback also stands for a value of the other kind.
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);

void SetString(const std::string& key, std::string value);
void SetInt(const std::string& key, int value);
void DeleteAll();

// A failure is logged, leaves the old file as it was, and gives false.
bool Flush();

}  // namespace fk::Preferences
