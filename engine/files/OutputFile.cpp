#include "engine/files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace tt {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int inErrno) { return std::error_code(inErrno, std::generic_category()).message(); }

std::string Quoted(const fs::path& inPath) { return "\"" + inPath.string() + "\""; }

// What a path that is not a regular file holds, for messages.
std::string WhatItIs(mode_t inMode) {
  if (S_ISDIR(inMode)) return "a folder";
  if (S_ISFIFO(inMode)) return "a named pipe";
  if (S_ISCHR(inMode) || S_ISBLK(inMode)) return "a device";
  if (S_ISSOCK(inMode)) return "a socket";
  return "not a regular file";
}

// Makes a rename inside inFolder durable. Filesystems that cannot sync a folder say EINVAL.
void SyncFolder(const fs::path& inFolder) {
  const int fd = ::open(inFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PathKind KindOfPath(const fs::path& inPath) {
  struct stat info {};
  if (::stat(inPath.c_str(), &info) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Unknown;
  if (S_ISREG(info.st_mode)) return PathKind::Regular;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  return PathKind::Other;
}

fs::path FinalLinkTarget(const fs::path& inPath) {
  constexpr int kMaxLinks = 40;
  fs::path at = inPath;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error)) || error) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;
}

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Fail(std::string* outError, const std::string& inWhat, int inErrno) {
  Abandon();
  if (outError != nullptr) {
    *outError = Quoted(m_Path) + " " + inWhat;
    if (inErrno != 0) *outError += " (" + ErrnoText(inErrno) + ")";
  }
  return false;
}

bool OutputFile::Open(const fs::path& inPath, std::string* outError) {
  Abandon();
  m_Path = inPath;
  m_WriteErrno = 0;
  m_KeepMode = false;
  if (inPath.empty()) return Fail(outError, "is no file name", 0);
  m_Target = FinalLinkTarget(inPath);

  // Only looked at, never opened: a pipe with no reader would block an open for writing for ever,
  // and a device must not be written at all.
  struct stat info {};
  if (::stat(m_Target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      return Fail(outError, "is " + WhatItIs(info.st_mode) + ", not a regular file; left it untouched", 0);
    }
    m_KeepMode = true;
    m_Mode = info.st_mode & 07777;
    m_Owner = info.st_uid;
    m_Group = info.st_gid;
  } else if (errno != ENOENT) {
    return Fail(outError, "cannot be looked at", errno);
  }

  // A name of this process's and this write's own, so two runs writing the same file never share a
  // temporary file; O_EXCL makes sure nothing (not even a link) is already there.
  static std::atomic<unsigned> writes{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path temp = m_Target;
    temp += ".tmp." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(writes.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      m_Fd = fd;
      m_Temp = std::move(temp);
      break;
    }
    if (errno != EEXIST) return Fail(outError, "cannot be written: no temporary file beside it", errno);
  }
  if (m_Fd < 0) return Fail(outError, "cannot be written: every temporary name beside it is taken", 0);
  if (m_KeepMode) {
    // The new file takes the old one's place: its owner (only possible for root, and then only
    // needed), its group and its permissions.
    if (::fchown(m_Fd, m_Owner, m_Group) != 0) (void)::fchown(m_Fd, static_cast<uid_t>(-1), m_Group);
    ::fchmod(m_Fd, static_cast<mode_t>(m_Mode));
  }
  return true;
}

bool OutputFile::Write(const void* inData, std::size_t inBytes) { return WriteBytes(-1, inData, inBytes); }

bool OutputFile::WriteAt(std::uint64_t inOffset, const void* inData, std::size_t inBytes) {
  return WriteBytes(static_cast<std::int64_t>(inOffset), inData, inBytes);
}

bool OutputFile::WriteBytes(std::int64_t inOffset, const void* inData, std::size_t inBytes) {
  if (m_Fd < 0 || m_WriteErrno != 0) return false;
  const auto* at = static_cast<const char*>(inData);
  auto offset = static_cast<off_t>(inOffset);
  while (inBytes > 0) {
    const ssize_t wrote = inOffset < 0 ? ::write(m_Fd, at, inBytes) : ::pwrite(m_Fd, at, inBytes, offset);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      m_WriteErrno = errno;
      return false;
    }
    if (wrote == 0) {
      m_WriteErrno = ENOSPC;
      return false;
    }
    at += wrote;
    offset += wrote;
    inBytes -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool OutputFile::Commit(std::string* outError) {
  if (m_Fd < 0) return Fail(outError, "was not opened for writing", 0);
  if (m_WriteErrno != 0) return Fail(outError, "could not be written completely", m_WriteErrno);
  if (::fsync(m_Fd) != 0) return Fail(outError, "could not be written completely", errno);
  const int fd = std::exchange(m_Fd, -1);
  if (::close(fd) != 0) return Fail(outError, "could not be written completely", errno);
  // Something may have been put at the target while we wrote: still only a regular file is replaced.
  if (const PathKind kind = KindOfPath(m_Target); kind != PathKind::Missing && kind != PathKind::Regular) {
    return Fail(outError, "is no longer a regular file; left it untouched", 0);
  }
  if (::rename(m_Temp.c_str(), m_Target.c_str()) != 0) return Fail(outError, "could not be replaced", errno);
  m_Temp.clear();
  SyncFolder(m_Target.has_parent_path() ? m_Target.parent_path() : fs::path("."));
  return true;
}

void OutputFile::Abandon() {
  if (m_Fd >= 0) ::close(std::exchange(m_Fd, -1));
  if (!m_Temp.empty()) {
    ::unlink(m_Temp.c_str());
    m_Temp.clear();
  }
}

void OutputFile::KeepTemporaryForTest() {
  if (m_Fd >= 0) {
    ::fsync(m_Fd);
    ::close(std::exchange(m_Fd, -1));
  }
  m_Temp.clear();
}

bool OutputFile::WriteWhole(const fs::path& inPath, std::string_view inData, std::string* outError) {
  OutputFile file;
  if (!file.Open(inPath, outError)) return false;
  file.Write(inData);
  return file.Commit(outError);
}

}  // namespace tt
