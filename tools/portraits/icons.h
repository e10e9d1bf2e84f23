#pragma once

#include <filesystem>
#include <span>

namespace fk {

// Draws the icon, the silhouette and the notification icon of each model into the sprites folder. `records` is a folder
// that remembers what each was drawn from: a model is passed over while it and the `recipe` files stay the same.
void DrawIcons(const std::filesystem::path& models, const std::filesystem::path& sprites,
               const std::filesystem::path& records, std::span<const std::filesystem::path> recipe);

}  // namespace fk
