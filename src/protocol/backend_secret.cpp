#include "protocol/backend_secret.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "files/own_files.h"

namespace fk::protocol {
namespace {

// Far more than any secret; a larger file is no secret file.
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::string_view kSecretSymbols = "-._~+/=";

std::runtime_error Unreadable(const std::filesystem::path& file, std::string_view reason) {
  return std::runtime_error(fmt::format("cannot read the backend's secret from {}: {}", file.string(), reason));
}

}  // namespace

bool IsWellFormedSecret(std::string_view secret) {
  return !secret.empty() && std::ranges::all_of(secret, [](char c) {
    const auto symbol = static_cast<unsigned char>(c);
    return std::isalnum(symbol) || kSecretSymbols.find(c) != std::string_view::npos;
  });
}

bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ReadSecretFile(const std::filesystem::path& file) {
  // A regular file alone, so that a FIFO in its place cannot hang the start.
  std::string text;
  if (const std::error_code error = files::ReadGivenFile(file, text, kMaxFileBytes)) {
    throw Unreadable(file, error == files::FileError::TooLarge ? "it holds no secret" : error.message());
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!IsWellFormedSecret(text)) throw Unreadable(file, "it holds no secret");
  return text;
}

}  // namespace fk::protocol
