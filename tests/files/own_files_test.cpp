/*
 * Tries the file helpers on real files, links, pipes and folders. What the program keeps for
 * itself is reached through the helpers with "Own" in their names, which refuse links and other
 * users' files, while ReadGivenFile follows a link and takes any owner. Most helpers return an
 * error code, so EXPECT_FALSE around them expects success. OpenOwnFile and OpenOwnFolder return
 * the open file instead, which is true on success, and put the error in their last argument.
 */
#include "files/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gmock/gmock.h>

#include "engine/temporary_folder.h"

namespace fk::files {
namespace {

namespace fs = std::filesystem;

class OwnFiles : public testing::Test {
 public:
  // The stream is a temporary that closes at the end of its statement, so the text is in the file
  // before the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
    return folder.path() / name;
  }
  // Reads the mode of the name itself: for a link that is the link's own and not its target's.
  static fs::perms Mode(const fs::path& path) { return fs::symlink_status(path).permissions(); }

  const TemporaryFolder folder;
  // Stands for a file of the user's elsewhere, which a link put into the folder by another user leads to.
  const TemporaryFolder elsewhere;
  // Must stay below elsewhere, since members are initialised in the order of their declaration.
  const fs::path victim = elsewhere.path() / "victim";
};

TEST_F(OwnFiles, ReadOnlyARegularFileAtTheNameItselfOfABoundedSize) {
  std::ofstream(victim) << "the user's own";
  fs::create_symlink(victim, folder.path() / "link");
  // Reading this device never comes to an end, so a reader that followed the link would have only
  // its size limit to stop it.
  fs::create_symlink("/dev/zero", folder.path() / "zero");
  // Opening a pipe that nobody writes to would normally block, so the helper has to refuse it
  // without waiting.
  mkfifo((folder.path() / "pipe").c_str(), 0600);
  fs::create_directory(folder.path() / "folder");
  // The limit passed below is 100 and counts as allowed: 101 bytes are refused, 100 are read.
  Write("large", std::string(101, 'x'));
  Write("small", std::string(100, 'x'));

  const struct {
    const char* name;
    std::error_code error;
  } kCases[] = {
      {"link", FileError::Link},
      {"zero", FileError::Link},
      {"pipe", FileError::NotRegular},
      {"folder", FileError::NotRegular},
      {"large", FileError::TooLarge},
      {"missing", std::make_error_code(std::errc::no_such_file_or_directory)},
      {"small", {}},
  };
  for (const auto& [name, error] : kCases) {
    // Filled beforehand to show that a refused read empties the buffer and leaves nothing old in
    // it.
    std::string bytes = "left over";
    EXPECT_EQ(ReadOwnFile(folder.path() / name, bytes, 100), error) << name;
    EXPECT_EQ(bytes, error ? "" : std::string(100, 'x')) << name;
  }
  // What the program is given may be a link, but still only to a regular file.
  std::string bytes;
  EXPECT_FALSE(ReadGivenFile(folder.path() / "link", bytes));
  EXPECT_EQ(bytes, "the user's own");
  EXPECT_EQ(ReadGivenFile(folder.path() / "zero", bytes), FileError::NotRegular);
}

TEST_F(OwnFiles, MakeAndChangeNothingThroughALink) {
  std::ofstream(victim) << "the user's own";
  // Others may read the victim, which MakeOwnerOnly would take away, so a change made through the
  // link would show in its mode.
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const fs::perms before = Mode(victim);
  for (const char* name : {"lock", "analytics.log"}) fs::create_symlink(victim, folder.path() / name);
  // Leads to a name that does not exist yet. An opening that creates files would make it there,
  // outside the folder, if it followed the link.
  fs::create_symlink(elsewhere.path() / "new", folder.path() / "dangling");

  for (const Opening opening : {Opening::Read, Opening::ReadWrite, Opening::Append}) {
    for (const char* name : {"lock", "analytics.log", "dangling"}) {
      std::error_code error;
      EXPECT_FALSE(OpenOwnFile(folder.path() / name, opening, error));
      EXPECT_EQ(error, FileError::Link) << name;
    }
  }
  EXPECT_EQ(MakeOwnerOnly(folder.path() / "lock"), FileError::Link);
  EXPECT_EQ(Mode(victim), before);
  EXPECT_FALSE(fs::exists(elsewhere.path() / "new"));
  std::string text;
  ASSERT_FALSE(ReadGivenFile(victim, text));
  EXPECT_EQ(text, "the user's own");

  std::error_code error;
  EXPECT_TRUE(OpenOwnFile(folder.path() / "made", Opening::Append, error));
  EXPECT_FALSE(error);
  EXPECT_EQ(Mode(folder.path() / "made") & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  const fs::path shared = Write("shared", "from an older version");
  fs::permissions(shared, fs::perms::all);
  EXPECT_FALSE(MakeOwnerOnly(shared));
  // The right to execute goes as well, the owner's included.
  EXPECT_EQ(Mode(shared), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(OwnFiles, AFolderIsMadeForItsUserAloneAndOneThatOthersCouldFillIsRefused) {
  // Two levels are missing, and both must be made with the owner's rights alone, not just the
  // last.
  const fs::path made = folder.path() / "not" / "yet";
  EXPECT_FALSE(MakeOwnFolder(made));
  EXPECT_EQ(Mode(made), fs::perms::owner_all);
  EXPECT_EQ(Mode(folder.path() / "not"), fs::perms::owner_all);
  EXPECT_FALSE(MakeOwnFolder(made));

  fs::permissions(made, fs::perms::group_write, fs::perm_options::add);
  EXPECT_EQ(MakeOwnFolder(made), FileError::WritableByOthers);
  // The sticky bit, as on a shared temporary folder, keeps others from removing files but not from
  // adding them, so it is no excuse.
  fs::permissions(made, fs::perms::owner_all | fs::perms::others_all | fs::perms::sticky_bit);
  EXPECT_EQ(MakeOwnFolder(made), FileError::WritableByOthers);
  // Put right again, so that the owner is the only thing left to refuse below.
  fs::permissions(made, fs::perms::owner_all);
  // Only root can give a folder away, and so make one that another user made first.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(made.c_str(), 4321, 4321), 0);
    EXPECT_EQ(MakeOwnFolder(made), FileError::NotOwned);
  }
  EXPECT_EQ(MakeOwnFolder(Write("file", "in the way")), std::errc::not_a_directory);
}

// Another user who could once write to the folder left these there. Only root can give a file away.
TEST_F(OwnFiles, AFileOfAnotherUserIsRefusedThoughItIsReadable) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
  constexpr uid_t kAnotherUser = 65534;
  for (const char* name : {"lock", "analytics.log", "preferences.json"}) {
    const fs::path planted = Write(name, "{}");
    // Everyone may do everything with the file, so its owner is the only reason left for a
    // refusal.
    fs::permissions(planted, fs::perms::all);
    ASSERT_EQ(chown(planted.c_str(), kAnotherUser, kAnotherUser), 0);
    for (const Opening opening : {Opening::Read, Opening::ReadWrite, Opening::Append}) {
      std::error_code error;
      EXPECT_FALSE(OpenOwnFile(planted, opening, error));
      EXPECT_EQ(error, FileError::NotOwned) << name;
    }
    std::string bytes;
    EXPECT_EQ(ReadOwnFile(planted, bytes), FileError::NotOwned) << name;
    EXPECT_EQ(MakeOwnerOnly(planted), FileError::NotOwned) << name;
    EXPECT_EQ(Mode(planted), fs::perms::all);
    EXPECT_EQ(make_error_code(FileError::NotOwned).message(), "it belongs to another user");
  }
  // What the program is given, such as what ships with it, may belong to anyone.
  std::string bytes;
  EXPECT_FALSE(ReadGivenFile(folder.path() / "lock", bytes));
}

TEST_F(OwnFiles, AFolderThatOthersCanReadBecomesTheUsersAlone) {
  const fs::path shared = folder.path() / "shared";
  fs::create_directory(shared);
  // Others can read but not write here, so nobody else can have put anything in: the folder is
  // narrowed and accepted, where a writable one is refused.
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  EXPECT_FALSE(MakeOwnFolder(shared));
  EXPECT_EQ(Mode(shared), fs::perms::owner_all);
}

TEST_F(OwnFiles, SubFoldersAreReachedThroughNoLinkAndWrittenForTheUserAlone) {
  std::error_code error;
  // Makes the missing levels and returns the last one open. The calls below name files relative to
  // that handle and not by a full path.
  const OpenFile camera = OpenOwnFolder(folder.path(), "storage/DCIM/Camera", error);
  ASSERT_FALSE(error);
  EXPECT_EQ(Mode(folder.path() / "storage"), fs::perms::owner_all);
  EXPECT_EQ(Mode(folder.path() / "storage/DCIM/Camera"), fs::perms::owner_all);
  ASSERT_FALSE(WriteOwnFile(camera, "a.jpg", "photo"));
  EXPECT_EQ(Mode(folder.path() / "storage/DCIM/Camera/a.jpg"), fs::perms::owner_read | fs::perms::owner_write);
  std::string bytes;
  EXPECT_FALSE(ReadOwnFile(camera, "a.jpg", bytes));
  EXPECT_EQ(bytes, "photo");
  ASSERT_FALSE(WriteOwnFile(camera, "a.jpg", "again"));
  EXPECT_EQ(fs::directory_iterator(folder.path() / "storage/DCIM/Camera")->path().filename(), "a.jpg");

  // Moving never replaces.
  const OpenFile top = OpenOwnFolder(folder.path(), "", error);
  ASSERT_FALSE(WriteOwnFile(top, "b.jpg", "other"));
  EXPECT_EQ(MoveOwnFile(top, "b.jpg", camera, "a.jpg"), std::errc::file_exists);
  // Works only because the refused move left b.jpg where it was.
  EXPECT_FALSE(MoveOwnFile(top, "b.jpg", camera, "b.jpg"));
  EXPECT_FALSE(fs::exists(folder.path() / "b.jpg"));

  // A link at any folder's name, even one that leads to a folder of the user's, is refused.
  fs::create_directory(elsewhere.path() / "DCIM");
  fs::create_symlink(elsewhere.path(), folder.path() / "facebook");
  fs::create_directory(folder.path() / "other");
  fs::create_symlink(elsewhere.path() / "DCIM", folder.path() / "other" / "DCIM");
  // The link stands last, in the middle, and above a folder that does not exist yet, which must
  // not be made on the other side.
  for (const char* below : {"facebook", "facebook/DCIM", "other/DCIM/Camera"}) {
    EXPECT_FALSE(OpenOwnFolder(folder.path(), below, error));
    EXPECT_EQ(error, FileError::Link) << below;
  }
  EXPECT_FALSE(fs::exists(elsewhere.path() / "DCIM" / "Camera"));
  EXPECT_FALSE(OpenOwnFolder(folder.path(), "../escape", error));
  EXPECT_EQ(error, std::errc::invalid_argument);

  // A folder of the user's that others could read or write, as an older version made them, becomes the user's alone;
  // one that is another user's is refused, as is a data folder that others may write to.
  fs::permissions(folder.path() / "storage/DCIM", fs::perms::group_all | fs::perms::others_all, fs::perm_options::add);
  EXPECT_TRUE(OpenOwnFolder(folder.path(), "storage/DCIM/Camera", error));
  EXPECT_EQ(Mode(folder.path() / "storage/DCIM"), fs::perms::owner_all);
  fs::permissions(folder.path(), fs::perms::group_write, fs::perm_options::add);
  // The comma runs the call first and then yields the error it has set; the returned file is
  // dropped.
  EXPECT_EQ((OpenOwnFolder(folder.path(), "storage", error), error), FileError::WritableByOthers);
  // Taken back, or the next opening would be refused for this and never get as far as the owner.
  fs::permissions(folder.path(), fs::perms::group_write, fs::perm_options::remove);
  if (geteuid() == 0) {
    // Only the middle level changes hands. Camera below it is still the user's, so each level on
    // the way has to be checked.
    ASSERT_EQ(chown((folder.path() / "storage/DCIM").c_str(), 65534, 65534), 0);
    EXPECT_EQ((OpenOwnFolder(folder.path(), "storage/DCIM/Camera", error), error), FileError::NotOwned);
  }
}

}  // namespace
}  // namespace fk::files
