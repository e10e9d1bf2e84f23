#include "protocol/backend_secret.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/temporary_folder.h"

namespace fk::protocol {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST(BackendSecret, IsReadFromTheFileThatItsOwnerNames) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "secret";
  const std::string secret = std::string(60, 'a') + "0123";
  std::ofstream(file) << secret << "\n";
  EXPECT_EQ(ReadSecretFile(file), secret);

  // A FIFO would hang the start, and a text with a line break in it would add a header line to every call.
  mkfifo((folder.path() / "fifo").c_str(), 0600);
  std::ofstream(folder.path() / "two lines") << "abc\r\nX-Other: 1\n";
  std::ofstream(folder.path() / "large") << std::string(5000, 'a');
  std::ofstream(folder.path() / "short") << secret.substr(1) << "\n";
  const std::pair<std::string, std::string> cases[] = {
      {"absent", "No such file"},       {"fifo", "not a regular file"}, {".", "not a regular file"},
      {"two lines", "holds no secret"}, {"large", "holds no secret"},   {"short", "63 characters"},
  };
  for (const auto& [name, reason] : cases) {
    EXPECT_THAT([&] { ReadSecretFile(folder.path() / name); },
                ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr((folder.path() / name).string()), HasSubstr(reason), Not(HasSubstr("X-Other")))))
        << name;
  }
}

TEST(BackendSecret, IsComparedWhole) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  for (const char* other : {"", "ab", "abd", "abcd", "ABC"}) EXPECT_FALSE(SameSecret("abc", other)) << other;
}

}  // namespace
}  // namespace fk::protocol
