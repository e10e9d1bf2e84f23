// Where a backend takes calls: a Unix socket in its data folder, as the game and fendrake-server use by default, or a
// TCP port on this machine, when one is asked for. A game reaches either with the same HTTP, and signs its calls only
// on a port (protocol/call_signature.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fk::protocol {

// In the backend's data folder, beside its secret.
inline constexpr char kSocketFileName[] = "backend.socket";
// A socket's address is this and the socket's path, as in "unix:/home/ann/.local/share/fendrake/backend.socket".
inline constexpr std::string_view kUnixScheme = "unix:";

struct BackendAddress {
  // Set for a socket; the requests then go to "http://localhost" through it.
  std::filesystem::path socket;
  // "http://HOST[:PORT]" with no path, for a port, or "http://localhost" for a socket.
  std::string baseUrl;

  bool IsSocket() const { return !socket.empty(); }
};

// "unix:PATH", with an absolute path, or "http://..." / "https://...". None for anything else.
std::optional<BackendAddress> ParseBackendAddress(std::string_view text);
std::string SocketAddress(const std::filesystem::path& socket);

}  // namespace fk::protocol
