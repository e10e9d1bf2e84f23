// The secret that lets a program call the backend. Each data folder of a backend has its own, in a file that only its
// owner may read, and every call carries it; so a process of another user, or a web page, makes no call however it
// reaches the port. docs/backend.md says how a second program of the owner's gets it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fk::protocol {

// In the backend's data folder.
inline constexpr char kSecretFileName[] = "backend.secret";
// The header that carries it, as "Bearer SECRET".
inline constexpr char kSecretHeader[] = "Authorization";
inline constexpr std::string_view kSecretScheme = "Bearer ";

// Letters, digits and "-._~+/=", which a header carries as they are; the backend makes 64 hexadecimal digits.
bool IsWellFormedSecret(std::string_view secret);
// Takes as long whatever the texts hold, so that the time of a refusal tells nothing of the secret.
bool SameSecret(std::string_view a, std::string_view b);

// The secret in a file that its owner names, without the line end. Throws std::runtime_error, with a message that
// names the file and never shows what it holds, for a file that cannot be read or holds no secret.
std::string ReadSecretFile(const std::filesystem::path& file);

}  // namespace fk::protocol
