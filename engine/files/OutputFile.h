#pragma once
// Writing a file so that a reader never sees half of it and nothing but a regular file is replaced.
//
// The bytes go to a temporary file of this write's own beside the target ("<name>.tmp.<pid>.<n>"),
// which is flushed and synced and then renamed over the target in one step, so a failed or cut-short
// write leaves the old file (or nothing) and never a cut one. A target that exists and is not a
// regular file (a device such as /dev/null or /dev/full, a named pipe, a socket, a folder) is left
// untouched and the write is refused: the path is only looked at (stat), never opened, so a pipe with
// no reader cannot hang the caller. When the target is a symbolic link (or a chain of them), the
// file it ends at is replaced and the link stays a link. A file that is replaced keeps its mode and,
// where the system lets us, its owner and group.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

/// What is at a path, found without opening it (so it cannot block).
enum class PathKind { Missing, Regular, Folder, Other, Unknown };

/// The kind of the file a path ends at, following symbolic links. Unknown (with errno set) when the
/// path cannot be looked at (no permission, a loop of links).
PathKind KindOfPath(const std::filesystem::path& inPath);

/// The file a write through inPath replaces: inPath itself, or the file its chain of symbolic links
/// ends at. A relative link target is taken from the link's own folder; a chain longer than the
/// system allows (a loop) ends where it stopped.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& inPath);

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an uncommitted temporary file is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Starts writing inPath. False, with a message that completes "cannot write <path>: ..." in
  /// outError, when the target is not a regular file or the temporary file cannot be made (a
  /// missing folder is not created).
  bool Open(const std::filesystem::path& inPath, std::string* outError);
  bool IsOpen() const { return m_Fd >= 0; }

  /// Appends bytes. False once any write has failed (a full disk); the failure is kept and
  /// reported again by Commit.
  bool Write(const void* inData, std::size_t inBytes);
  bool Write(std::string_view inText) { return Write(inText.data(), inText.size()); }
  /// Overwrites bytes already written, at inOffset from the start (a header whose sizes are known
  /// only at the end).
  bool WriteAt(std::uint64_t inOffset, const void* inData, std::size_t inBytes);

  /// Syncs the temporary file and renames it over the target. False, with the reason, when any
  /// write failed or the target turned into something that is not a regular file meanwhile; the
  /// temporary file is then removed and the target left as it was.
  bool Commit(std::string* outError);
  /// Gives up: the temporary file is removed, the target left as it was.
  void Abandon();

  /// Test seam: syncs and closes the temporary file and leaves it where it is, as a crash before
  /// the rename would.
  void KeepTemporaryForTest();

  /// The file that will be replaced (the end of the link chain).
  const std::filesystem::path& Target() const { return m_Target; }

  /// Writes inData to inPath in one go, as above. False with the reason in outError.
  static bool WriteWhole(const std::filesystem::path& inPath, std::string_view inData, std::string* outError);

 private:
  bool Fail(std::string* outError, const std::string& inWhat, int inErrno);
  /// Writes every byte, at the end (inOffset below 0) or at inOffset; keeps the first failure.
  bool WriteBytes(std::int64_t inOffset, const void* inData, std::size_t inBytes);

  int m_Fd = -1;
  std::filesystem::path m_Path;    // as given, for messages
  std::filesystem::path m_Target;  // the file replaced
  std::filesystem::path m_Temp;
  int m_WriteErrno = 0;            // first write failure, 0 when none
  bool m_KeepMode = false;
  std::uint32_t m_Mode = 0;
  std::uint32_t m_Owner = 0, m_Group = 0;
};

}  // namespace tt
