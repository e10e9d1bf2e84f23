#include "protocol/backend_secret.h"

#include <sys/stat.h>
#include <unistd.h>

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

namespace fs = std::filesystem;

// With that mode, which is the owner's alone unless another is given.
void Write(const fs::path& file, const std::string& text,
           fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
  std::ofstream(file) << text;
  fs::permissions(file, mode);
}

TEST(BackendSecret, IsReadFromTheFileThatItsOwnerNames) {
  const TemporaryFolder folder;
  const fs::path file = folder.path() / "secret";
  const std::string secret = std::string(60, 'a') + "0123";
  Write(file, secret + "\n");
  EXPECT_EQ(ReadSecretFile(file), secret);
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(ReadSecretFile(file), secret) << "read-only is private too";

  // A FIFO would hang the start, and a text with a line break in it would add a header line to every call.
  mkfifo((folder.path() / "fifo").c_str(), 0600);
  Write(folder.path() / "two lines", "abc\r\nX-Other: 1\n");
  Write(folder.path() / "large", std::string(5000, 'a'));
  Write(folder.path() / "short", secret.substr(1) + "\n");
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

// As the server's own secret is: a copy made with the usual mask, a link that another could turn elsewhere, or a file
// that another user put there is refused, with what to do about it, and nothing of the secret is shown.
TEST(BackendSecret, IsTakenOnlyFromAFileThatIsTheUsersOwnAndThatNoOneElseMayRead) {
  const TemporaryFolder folder;
  const std::string secret = std::string(64, 'c');
  const fs::path own = folder.path() / "own";
  Write(own, secret + "\n");
  fs::create_symlink(own, folder.path() / "link");
  const std::pair<std::string, fs::perms> modes[] = {
      {"copied", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
      {"group", fs::perms::owner_read | fs::perms::group_read},
      {"others may write", fs::perms::owner_read | fs::perms::others_write},
      {"others may run", fs::perms::owner_read | fs::perms::others_exec},
  };
  for (const auto& [name, mode] : modes) {
    const fs::path file = folder.path() / name;
    Write(file, secret + "\n", mode);
    EXPECT_THAT([&] { ReadSecretFile(file); }, ThrowsMessage<std::runtime_error>(AllOf(
                                                   HasSubstr("users other than you may read or change it"),
                                                   HasSubstr("chmod 600 " + file.string()), Not(HasSubstr(secret)))))
        << name;
  }
  EXPECT_THAT([&] { ReadSecretFile(folder.path() / "link"); },
              ThrowsMessage<std::runtime_error>(
                  AllOf(HasSubstr((folder.path() / "link").string()), HasSubstr("link"), Not(HasSubstr(secret)))));
  EXPECT_EQ(ReadSecretFile(own), secret) << "what the link leads to is fine by itself";

  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
  ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
  EXPECT_THAT([&] { ReadSecretFile(own); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(own.string()), HasSubstr("another user"),
                                                      HasSubstr("chmod 600"), Not(HasSubstr(secret)))));
}

TEST(BackendSecret, IsComparedWhole) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  for (const char* other : {"", "ab", "abd", "abcd", "ABC"}) EXPECT_FALSE(SameSecret("abc", other)) << other;
}

}  // namespace
}  // namespace fk::protocol
