#include "framework/tools/ProgramStarter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vesk {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's file: a name with a slash as it is, otherwise the first
// executable file of that name on PATH; empty when there is none.
std::string Resolve(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

class PosixProgramStarter final : public ProgramStarter {
 public:
  // Forks twice so the program is no child of ours (nothing is left to
  // reap); a close-on-exec pipe tells whether the exec itself succeeded.
  // Everything the children use is prepared before the first fork: between
  // fork and exec they only call async-signal-safe functions.
  bool Start(const ProgramStart& start) override {
    const std::string file = Resolve(start.program);
    if (file.empty()) return false;
    std::vector<std::string> words;
    words.reserve(start.arguments.size() + 1);
    words.push_back(start.program);
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullDevice < 0) return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      ::close(nullDevice);
      return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      ::close(nullDevice);
      ::close(report[0]);
      ::close(report[1]);
      return false;
    }
    if (child == 0) {
      ::close(report[0]);
      const pid_t grandchild = ::fork();
      if (grandchild < 0) {
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(1);
      }
      if (grandchild > 0) ::_exit(0);
      ::setsid();
      ::dup2(nullDevice, STDIN_FILENO);
      ::dup2(nullDevice, STDOUT_FILENO);
      ::dup2(nullDevice, STDERR_FILENO);
      ::execve(file.c_str(), argv.data(), environ);
      const int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    ::close(report[1]);
    ::close(nullDevice);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
      got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
  }
};

}  // namespace

ProgramStarter& ProgramStarter::Platform() {
  static PosixProgramStarter starter;
  return starter;
}

}  // namespace vesk
