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

}  // namespace

std::string WhyNoSecret(std::string_view secret) {
  const bool wellFormed = !secret.empty() && std::ranges::all_of(secret, [](char c) {
    const auto symbol = static_cast<unsigned char>(c);
    return std::isalnum(symbol) || kSecretSymbols.find(c) != std::string_view::npos;
  });
  if (!wellFormed) return "it holds no secret";
  if (secret.size() < kMinSecretLength) {
    return fmt::format("its secret has {} characters, and one of fewer than {} is refused as too easy to guess",
                       secret.size(), kMinSecretLength);
  }
  return {};
}

bool IsWellFormedSecret(std::string_view secret) { return WhyNoSecret(secret).empty(); }

bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ReadSecretFile(const std::filesystem::path& file) {
  // A regular file alone, so that a FIFO in its place cannot hang the start.
  std::string text;
  if (const std::error_code error = files::ReadGivenFile(file, text, kMaxFileBytes)) {
    throw Unreadable(file.string(), error == files::FileError::TooLarge ? "it holds no secret" : error.message());
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (const std::string reason = WhyNoSecret(text); !reason.empty()) throw Unreadable(file.string(), reason);
  return text;
}

std::optional<std::string> ReadSecretVariable() {
  const char* value = std::getenv(kSecretVariable);
  if (!value || *value == '\0') return std::nullopt;
  if (const std::string reason = WhyNoSecret(value); !reason.empty()) {
    throw Unreadable(fmt::format("the environment variable {}", kSecretVariable), reason);
  }
  return std::string(value);
}

}  // namespace fk::protocol
