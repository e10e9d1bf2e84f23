#include "server/secret.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/rand.h>

#include "protocol/backend_secret.h"

namespace fk::server {
namespace {

constexpr std::size_t kSecretBytes = 32;

// The secret of a file that only this user can read, and that is not a link, by the rule that holds for every reader
// of the file; none otherwise.
std::optional<std::string> ReadOwnSecret(const std::filesystem::path& file) {
  try {
    return protocol::ReadSecretFile(file);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

std::string NewSecret() {
  std::array<unsigned char, kSecretBytes> bytes{};
  if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("cannot make the backend's secret");
  std::string secret;
  for (const unsigned char byte : bytes) secret += fmt::format("{:02x}", byte);
  return secret;
}

// Written beside it and renamed into place, so that a reader finds the old secret or the new one, and a link in its
// place is replaced rather than followed.
void WriteSecret(const std::filesystem::path& file, const std::string& secret) {
  const auto fail = [&](int error) {
    return std::runtime_error(
        fmt::format("cannot write the backend's secret to {}: {}", file.string(), std::strerror(error)));
  };
  std::string temporary = file.string() + ".XXXXXX";
  // Made with O_EXCL and mode 0600.
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) throw fail(errno);
  const std::string text = secret + '\n';
  const bool written = write(descriptor, text.data(), text.size()) == std::ssize(text) && fsync(descriptor) == 0;
  const int error = errno;
  close(descriptor);
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
    const int failure = written ? errno : error;
    unlink(temporary.c_str());
    throw fail(failure);
  }
  if (const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace

std::string LoadOrMakeSecret(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / protocol::kSecretFileName;
  if (std::optional<std::string> secret = ReadOwnSecret(file)) return *secret;
  std::string secret = NewSecret();
  WriteSecret(file, secret);
  return secret;
}

}  // namespace fk::server
