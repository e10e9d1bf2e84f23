#include "engine/desktop.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <SDL.h>

#include "engine/text.h"

namespace fk {

std::string Desktop::language() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
  return locales && locales->language ? ToLowerAscii(locales->language) : "";
}

bool Desktop::OpenAddress(const std::string& address) {
  constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};
  const std::string lower = ToLowerAscii(address);
  return std::ranges::any_of(kSchemes, [&](std::string_view scheme) { return lower.starts_with(scheme); }) &&
         SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace fk
