#pragma once

#include <filesystem>

namespace fk {

// Draws the game's art side by side, to be judged by eye: monsters.png, companions.png, clips.png (a strip of frames of
// each action for one monster of each body plan), icons.png and stages.png.
void DrawContactSheets(const std::filesystem::path& models, const std::filesystem::path& sprites,
                       const std::filesystem::path& output);

}  // namespace fk
