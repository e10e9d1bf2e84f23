#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk::NameGenerator {

// Two words, such as "Brave Wizard". A part that is not given is drawn at random.
std::string GetFullName(std::optional<std::string_view> firstName = std::nullopt,
                        std::optional<std::string_view> secondName = std::nullopt);

}  // namespace fk::NameGenerator
