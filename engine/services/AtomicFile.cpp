#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Copies kept of damaged files before SetAside gives up.
constexpr int kDamagedNames = 100;
// Names tried for one temporary file before Replace gives up.
constexpr int kTemporaryAttempts = 16;

std::string Reason(std::string_view step, const std::filesystem::path& path, int code) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(code);
}

bool Fail(std::string* error, std::string_view step, const std::filesystem::path& path) {
  if (error) *error = Reason(step, path, errno);
  return false;
}

bool WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// "<name>.tmp-<pid>-<n>": the process id keeps two programs apart, the
// counter two writes of one program (threads included).
std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp"; }

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned long long> counter{0};
  std::filesystem::path temporary = path;
  temporary.replace_filename(TemporaryPrefix(path) + "-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)));
  return temporary;
}

std::filesystem::path DamagedName(const std::filesystem::path& path, int n) {
  std::filesystem::path name = path;
  name += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
  return name;
}

// Renames without replacing an existing `to`: EEXIST when it exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary = TemporaryName(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(error, "cannot create", temporary);
  if (!WriteFully(fd, bytes) || ::fsync(fd) != 0) {
    Fail(error, "cannot write", temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "cannot close", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot rename over", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name is only durable once the folder's entry is on the disk.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Fail(error, "cannot open folder", folder);
  const bool synced = ::fsync(dirFd) == 0;
  ::close(dirFd);
  if (!synced) return Fail(error, "cannot flush folder", folder);
  return true;
}

bool AtomicFile::ReadAll(const std::filesystem::path& path, std::string& bytes, std::string* error) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO returns at once; the type is then
  // checked on what was opened, not on a name that may change in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail(error, "cannot open", path);
  struct stat facts {};
  if (::fstat(fd, &facts) != 0) {
    Fail(error, "cannot examine", path);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(facts.st_mode)) {
    if (error) *error = path.string() + " is not a regular file";
    ::close(fd);
    return false;
  }
  std::string read;
  read.reserve(static_cast<size_t>(facts.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, "cannot read", path);
      ::close(fd);
      return false;
    }
    read.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes = std::move(read);
  return true;
}

bool AtomicFile::SetAside(const std::filesystem::path& path, std::filesystem::path& aside, std::string& error) {
  for (int n = 1; n <= kDamagedNames; ++n) {
    const std::filesystem::path candidate = DamagedName(path, n);
    const int code = RenameNoReplace(path, candidate);
    if (code == 0) {
      aside = candidate;
      return true;
    }
    if (code != EEXIST) {
      error = Reason("cannot move aside", path, code);
      return false;
    }
  }
  error = "every name for a damaged copy of " + path.string() + " is taken";
  return false;
}

std::vector<std::filesystem::path> AtomicFile::LeftoverTemporaries(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The older single name "<name>.tmp" is one of them too.
    if (name == prefix || name.starts_with(prefix + "-")) found.push_back(it->path());
  }
  return found;
}

}  // namespace engine
