/*
 * Obtains the backend's secret from a file or the environment, and compares secrets. Both readers
 * pass the text to WhyNoSecret, the one place that decides what a secret may look like, and turn a
 * reason it gives into an exception through Unreadable. Those reasons tell at most the length of
 * the text, so a message can be shown or logged without giving the secret away.
 */
#include "protocol/backend_secret.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "files/own_files.h"
#include "protocol/call_signature.h"

namespace fk::protocol {
namespace {

// Far more than any secret; a larger file is no secret file.
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::string_view kSecretSymbols = "-._~+/=";

std::runtime_error Unreadable(std::string_view where, std::string_view reason) {
  return std::runtime_error(fmt::format("cannot read the backend's secret from {}: {}", where, reason));
}

// What is wrong with the file, and how its owner mends it.
std::string WhyNotPrivate(const std::filesystem::path& file, std::error_code error) {
  const std::string name = file.string();
  // A file over kMaxFileBytes gets the same words as one whose text is malformed.
  if (error == files::FileError::TooLarge) return "it holds no secret";
  if (error == files::FileError::Link) {
    return "it is a link, which is not followed for a secret: name the file itself, one of yours that only you may "
           "read";
  }
  if (error == files::FileError::NotRegular) return "it is not a regular file: name the file that holds the secret";
  if (error == files::FileError::NotOwned) {
    return fmt::format(
        "it belongs to another user, who could change it or let others read it: copy the secret into a file of your "
        "own, make that readable by you alone with chmod 600, and name it in place of {}",
        name);
  }
  if (error == files::FileError::OpenToOthers) {
    return fmt::format(
        "users other than you may read or change it, so it may be no secret any more: make it yours alone with chmod "
        "600 {}, and if others could have read it, have the server make a new secret (stop it, delete its {}, start it "
        "again)",
        name, kSecretFileName);
  }
  // Other errors, such as a missing file, keep their own message.
  return error.message();
}

}  // namespace

std::string WhyNoSecret(std::string_view secret) {
  const bool wellFormed = !secret.empty() && std::ranges::all_of(secret, [](char c) {
    // std::isalnum is undefined for a negative value other than EOF, which a plain char above 127
    // can be.
    const auto symbol = static_cast<unsigned char>(c);
    return std::isalnum(symbol) || kSecretSymbols.find(c) != std::string_view::npos;
  });
  if (!wellFormed) return "it holds no secret";
  // Reached only when every symbol is allowed, so the length is reported just for a text that
  // otherwise fits. The minimum is 64: 63 hexadecimal digits are refused, 64 pass.
  if (secret.size() < kMinSecretLength) {
    return fmt::format("its secret has {} characters, and one of fewer than {} is refused as too easy to guess",
                       secret.size(), kMinSecretLength);
  }
  return {};
}

bool IsWellFormedSecret(std::string_view secret) { return WhyNoSecret(secret).empty(); }

bool SameSecret(std::string_view a, std::string_view b) {
  // The sizes come first because CRYPTO_memcmp reads the same number of bytes from both and would
  // run past the end of a shorter text.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ReadSecretFile(const std::filesystem::path& file) {
  // The file that was opened is checked, not the name: a link is refused rather than followed, so that nothing can
  // be swapped in between, and a FIFO in its place cannot hang the start.
  std::string text;
  if (const std::error_code error = files::ReadPrivateFile(file, text, kMaxFileBytes)) {
    throw Unreadable(file.string(), WhyNotPrivate(file, error));
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Checked after the line ends are gone, since a newline is no allowed symbol: 64 digits and a
  // newline are 65 bytes in the file and pass as 64.
  if (const std::string reason = WhyNoSecret(text); !reason.empty()) throw Unreadable(file.string(), reason);
  return text;
}

std::optional<std::string> ReadSecretVariable() {
  const char* value = std::getenv(kSecretVariable);
  // An empty variable counts as unset and gives none, while a malformed one throws, so a mistyped
  // secret is not taken for a missing one.
  if (!value || *value == '\0') return std::nullopt;
  if (const std::string reason = WhyNoSecret(value); !reason.empty()) {
    throw Unreadable(fmt::format("the environment variable {}", kSecretVariable), reason);
  }
  return std::string(value);
}

}  // namespace fk::protocol
