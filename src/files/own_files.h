// The files of a data folder, opened so that nothing put at one of their names leads anywhere else: no link is
// followed, only regular files are read, and at most a bounded size of them, and what is made belongs to the user who
// runs the program alone. The game and fendrake-server share these, so they use nothing but the system. Any thread may
// use them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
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

// A regular file at that very name. What the call makes is readable and writable by its owner alone. A pipe is neither
// waited for nor opened.
OpenFile OpenOwnFile(const std::filesystem::path& path, Opening opening, std::error_code& error);

// All of a regular file at that very name, of at most `limit` bytes. A missing file gives
// std::errc::no_such_file_or_directory.
std::error_code ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit = kReadLimit);

// The same for a file that the program is given rather than one that it keeps, such as what ships with it: a link to
// it is followed.
std::error_code ReadGivenFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit = kReadLimit);

// Readable and writable by its owner alone; a link at the name is refused, not followed.
std::error_code MakeOwnerOnly(const std::filesystem::path& path);

// Makes the folder, and any missing folder above it, for the user alone (0700). A folder that exists must belong to
// the user who runs the program, and no other user may write to it, or another could put files into it.
std::error_code MakeOwnFolder(const std::filesystem::path& folder);

}  // namespace fk::files

template <>
struct std::is_error_code_enum<fk::files::FileError> : std::true_type {};
