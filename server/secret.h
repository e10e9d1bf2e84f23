#pragma once

#include <filesystem>
#include <string>

namespace fk::server {

// The data folder's secret, which every call must carry (protocol/backend_secret.h). The first start makes it, and
// later ones read it again, so that a program that was let in stays in. A file in its place that is not this user's
// own, that others may read, or that holds no secret is replaced by a new secret; a link there is replaced, never
// followed. Throws std::runtime_error, with a message that names the file, when it can be neither read nor made.
std::string LoadOrMakeSecret(const std::filesystem::path& folder);

}  // namespace fk::server
