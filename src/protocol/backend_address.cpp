/*
 * Splits a backend's address into the socket to connect to and the base URL of its requests, and
 * writes a socket's address back as text.
 */
#include "protocol/backend_address.h"

namespace fk::protocol {

std::optional<BackendAddress> ParseBackendAddress(std::string_view text) {
  if (text.starts_with(kUnixScheme)) {
    const std::filesystem::path socket(text.substr(kUnixScheme.size()));
    // A relative path would lead elsewhere in a program with another working directory.
    if (!socket.is_absolute()) return std::nullopt;
    return BackendAddress{.socket = socket, .baseUrl = "http://localhost"};
  }
  if (!text.starts_with("http://") && !text.starts_with("https://")) return std::nullopt;
  std::string base(text);
  while (base.ends_with('/')) base.pop_back();
  return BackendAddress{.baseUrl = std::move(base)};
}

std::string SocketAddress(const std::filesystem::path& socket) { return std::string(kUnixScheme) + socket.string(); }

}  // namespace fk::protocol
