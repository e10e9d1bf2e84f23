// The files of a data folder, opened so that nothing put at one of their names leads anywhere else: no link is
// followed, only regular files are read, and at most a bounded size of them, and what is made belongs to the user who
// runs the program alone. The game and fendrake-server share these, so they use nothing but the system. Any thread may
// use them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fk::files {

// Refusals of these functions, beside the system's own errors.
enum class FileError {
  // A link stands at the name. It is not followed.
  Link = 1,
  // A folder, a pipe, a device or a socket stands at the name.
  NotRegular,
  // The file holds more than the reader takes.
  TooLarge,
  // The folder belongs to another user.
  NotOwned,
  // Users other than the owner may write to the folder.
  WritableByOthers,
  // The mode of a private file lets users other than its owner in: it has group or other bits.
  OpenToOthers,
};
std::error_code make_error_code(FileError error);

// The most that a read takes unless its caller says otherwise. A save, a table or a picture stays far below it.
constexpr std::size_t kReadLimit = std::size_t{64} << 20;

// An open file, closed with the object.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  ~OpenFile();

  int descriptor() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

enum class Opening {
  // An existing file, for reading.
  Read,
  // Made when missing; for reading and writing.
  ReadWrite,
  // Made when missing; every write goes to the end.
  Append,
};

// A regular file at that very name, of the user who runs the program: one of another owner gives FileError::NotOwned,
// since that user put it there. What the call makes is readable and writable by its owner alone. A pipe is neither
// waited for nor opened.
OpenFile OpenOwnFile(const std::filesystem::path& path, Opening opening, std::error_code& error);

// All of a regular file at that very name, of at most `limit` bytes. A missing file gives
// std::errc::no_such_file_or_directory.
std::error_code ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit = kReadLimit);

// The same for a file that the program is given rather than one that it keeps, such as what ships with it: a link to
// it is followed.
std::error_code ReadGivenFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit = kReadLimit);

// As ReadOwnFile, for a file that holds a secret: its mode must let no one in but its owner (no group or other bits),
// or it gives FileError::OpenToOthers. What is checked is the file that was opened, not whatever the name leads to
// later.
std::error_code ReadPrivateFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit = kReadLimit);

// Readable and writable by its owner alone; a link at the name is refused, not followed.
std::error_code MakeOwnerOnly(const std::filesystem::path& path);

// Makes the folder, and any missing folder above it, for the user alone (0700). A folder that exists must belong to
// the user who runs the program, and no other user may write to it, or another could put files into it; one that
// others may only read is made the user's alone.
std::error_code MakeOwnFolder(const std::filesystem::path& folder);

// Folders inside the data folder, and the files in them, reached from an open folder one name at a time, so that a
// link put at a folder's name leads nowhere: it is refused, not followed.

// The folder `below` (a relative path such as "storage/DCIM/Camera") inside `base`. Missing folders are made 0700; each
// must be a folder of the user's, and is made the user's alone. `base` is held to MakeOwnFolder's rule, and may itself
// be a link, as the data folder may.
OpenFile OpenOwnFolder(const std::filesystem::path& base, const std::filesystem::path& below, std::error_code& error);
// As ReadOwnFile, for a plain name in an open folder.
std::error_code ReadOwnFile(const OpenFile& folder, const std::string& name, std::string& bytes,
                            std::size_t limit = kReadLimit);
// Replaces the file of that plain name in an open folder, as a whole and durably, with a file readable and writable by
// its owner alone. No temporary file is left behind by a failure.
std::error_code WriteOwnFile(const OpenFile& folder, const std::string& name, std::string_view bytes);
// Moves a file between open folders. A file at the new name is never replaced: that gives std::errc::file_exists.
std::error_code MoveOwnFile(const OpenFile& from, const std::string& name, const OpenFile& to,
                            const std::string& newName);

}  // namespace fk::files

template <>
struct std::is_error_code_enum<fk::files::FileError> : std::true_type {};
