#include "protocol/backend_secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>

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
  // Without waiting, so that a FIFO in its place cannot hang the start.
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) throw Unreadable(file, std::strerror(errno));
  struct stat status{};
  std::string text(kMaxFileBytes + 1, '\0');
  ssize_t length = -1;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) length = read(descriptor, text.data(), text.size());
  const int error = errno;
  close(descriptor);
  if (!S_ISREG(status.st_mode)) throw Unreadable(file, "it is not a regular file");
  if (length < 0) throw Unreadable(file, std::strerror(error));
  text.resize(static_cast<std::size_t>(length));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.size() > kMaxFileBytes || !IsWellFormedSecret(text)) throw Unreadable(file, "it holds no secret");
  return text;
}

}  // namespace fk::protocol
