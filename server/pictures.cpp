/*
 * Draws an 80 by 80 picture of concentric rings from the number in the first group and returns it
 * as a PNG held in memory, or nothing for 0; the same number gives the same picture.
 */
#include "server/pictures.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <stb/stb_image_write.h>

namespace fk::server {

std::optional<Route::Page> ServePicture(const std::vector<std::string>& groups) {
  using Rgb = std::array<std::uint8_t, 3>;
  constexpr int kSide = 80;
  constexpr Rgb kColours[] = {{255, 171, 31}, {79, 179, 42},   {239, 74, 74},  {43, 146, 230},
                              {131, 61, 185}, {255, 246, 227}, {255, 140, 200}};
  const int number = std::stoi(groups.at(0));
  if (number == 0) return std::nullopt;

  // Rings in two colours.
  const int count = std::size(kColours);
  // For a positive number the second index lies 1 to 6 steps past the first, so the two colours
  // differ: 9 gives entries 2 and 4.
  const std::array pair{kColours[number % count], kColours[(number + 1 + number / count % (count - 1)) % count]};
  std::vector<Rgb> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      pixels.push_back(pair[static_cast<int>(std::hypot(x - kSide / 2, y - kSide / 2)) / 16 % 2]);
  }
  Route::Page page{"image/png"};
  const auto append = [](void* file, void* bytes, int size) {
    static_cast<std::string*>(file)->append(static_cast<char*>(bytes), size);
  };
  stbi_write_png_to_func(append, &page.body, kSide, kSide, sizeof(Rgb), pixels.data(), 0);
  return page;
}

}  // namespace fk::server
