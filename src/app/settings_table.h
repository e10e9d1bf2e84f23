// The keys of the settings. Every failure here throws std::runtime_error with one line for the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace fk {

// The defaults with the shipped settings.toml applied.
Settings ShippedSettings();

void ApplySettingsFile(Settings& settings, const std::filesystem::path& file);
// "KEY=VALUE".
void ApplySetting(Settings& settings, std::string_view assignment);
// Of what has no default, or depends on several keys.
void CheckSettings(const Settings& settings);

// Every key with its meaning and default, for --help.
std::string DescribeSettings();

}  // namespace fk
