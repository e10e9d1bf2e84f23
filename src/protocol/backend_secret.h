// The secret that lets a program call the backend. Each data folder of a backend has its own, in a file that only its
// owner may read. Over a TCP port every call and answer is signed with it (protocol/call_signature.h), so a process of
// another user, or a web page, makes no call however it reaches the port. docs/backend.md says how a second program
// of the owner's gets it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fk::protocol {

// In the backend's data folder.
inline constexpr char kSecretFileName[] = "backend.secret";
// The header that carries it, as "Bearer SECRET".
inline constexpr char kSecretHeader[] = "Authorization";
inline constexpr std::string_view kSecretScheme = "Bearer ";
// Where a game may be handed the secret in place of a file. Never on the command line: any user of the machine can
// read a process's, while its environment is its owner's alone.
inline constexpr char kSecretVariable[] = "FENDRAKE_BACKEND_SECRET";

// Letters, digits and "-._~+/=", which a header carries as they are, and no fewer than kMinSecretLength of them: the
// backend makes 64 hexadecimal digits, and a shorter secret is one that someone chose, and could be guessed.
bool IsWellFormedSecret(std::string_view secret);
// Why a text can be no secret, in words that never quote it; empty when it can.
std::string WhyNoSecret(std::string_view secret);
// Takes as long whatever the texts hold, so that the time of a refusal tells nothing of the secret.
bool SameSecret(std::string_view a, std::string_view b);

// The secret in a file that its owner names, without the line end. The file must be a regular file of the user who
// runs the program that no one else may read or write (no group or other bits in its mode), at the name itself, not
// reached through a link. Throws std::runtime_error, with a message that names the file, says how to mend it and
// never shows what it holds, for one that is not so, cannot be read, or holds no secret.
std::string ReadSecretFile(const std::filesystem::path& file);
// The secret in kSecretVariable; none when that is unset or empty. Throws std::runtime_error, likewise, for one that
// holds no secret.
std::optional<std::string> ReadSecretVariable();

}  // namespace fk::protocol
