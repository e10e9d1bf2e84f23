#include "server/secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/rand.h>

#include "files/own_files.h"
#include "protocol/backend_secret.h"

namespace fk::server {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kMaxFileBytes = 256;

// The secret of a file that only this user can read, and that is not a link; none otherwise.
std::optional<std::string> ReadOwnSecret(const std::filesystem::path& file) {
  std::error_code error;
  const files::OpenFile opened = files::OpenOwnFile(file, files::Opening::Read, error);
  if (error) return std::nullopt;
  struct stat status{};
  if (fstat(opened.descriptor(), &status) != 0 || status.st_uid != geteuid() ||
      (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return std::nullopt;
  }
  std::array<char, kMaxFileBytes + 1> text{};
  const ssize_t length = read(opened.descriptor(), text.data(), text.size());
  if (length < 0 || static_cast<std::size_t>(length) > kMaxFileBytes) return std::nullopt;
  std::string secret(text.data(), static_cast<std::size_t>(length));
  while (!secret.empty() && secret.back() == '\n') secret.pop_back();
  if (!protocol::IsWellFormedSecret(secret)) return std::nullopt;
  return secret;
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
