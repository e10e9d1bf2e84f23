#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/backend.h"

namespace fk::server {

// The geometric profile picture of that number, for the social network's stand-in. There is none of number 0.
std::optional<Route::Page> ServePicture(const std::vector<std::string>& groups);

}  // namespace fk::server
