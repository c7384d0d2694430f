#include "framework/tools/OpenInBrowser.h"

#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "framework/tools/ProgramStarter.h"

namespace vesk {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(path), error);
}

}  // namespace

std::string OpenInBrowser::OperatingSystem() {
  if (engine::Engine::Current() != nullptr) {
    const std::string& described = engine::Services::Current().Device().operatingSystem;
    if (!described.empty()) return described;
  }
  utsname names{};
  if (::uname(&names) != 0) return {};
  return std::string(names.sysname) + " " + names.release;
}

bool OpenInBrowser::IsInWinOS() { return OperatingSystem().find("Windows") != std::string::npos; }

bool OpenInBrowser::IsInMacOS() { return OperatingSystem().find("Mac OS") != std::string::npos; }

void OpenInBrowser::Open(const std::string& path) { Open(path, ProgramStarter::Platform()); }

void OpenInBrowser::Open(const std::string& path, ProgramStarter& starter) {
  if (IsInWinOS()) {
    OpenInWin(path, starter);
  } else if (IsInMacOS()) {
    OpenInMac(path, starter);
  } else {
    OpenInDesktop(path, starter);
  }
}

ProgramStart OpenInBrowser::WinStart(const std::string& path) {
  std::string windowsPath = path;
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  const std::string text = (IsFolder(windowsPath) ? "/root," : "/select,") + windowsPath;
  return ProgramStart{"explorer.exe", text, {text}};
}

ProgramStart OpenInBrowser::MacStart(const std::string& path) {
  std::string macPath = path;
  std::replace(macPath.begin(), macPath.end(), '\\', '/');
  const bool folder = IsFolder(macPath);
  std::string quoted = macPath;
  if (!quoted.starts_with('"')) quoted.insert(quoted.begin(), '"');
  if (!quoted.ends_with('"')) quoted.push_back('"');
  // The argument the launcher's text stands for: the quoted path without its
  // outer quotes. As one vector element, quotes inside it stay plain text.
  std::string argument = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
  ProgramStart start{"open", folder ? quoted : "-R " + quoted, {}};
  if (!folder) start.arguments.push_back("-R");
  start.arguments.push_back(std::move(argument));
  return start;
}

ProgramStart OpenInBrowser::DesktopStart(const std::string& path) {
  std::string folder = path;
  if (!IsFolder(path)) {
    folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
  }
  // A leading dash would read as an option of the launcher.
  if (folder.starts_with('-')) folder = "./" + folder;
  return ProgramStart{"xdg-open", folder, {folder}};
}

void OpenInBrowser::OpenInWin(const std::string& path) { OpenInWin(path, ProgramStarter::Platform()); }

void OpenInBrowser::OpenInWin(const std::string& path, ProgramStarter& starter) {
  (void)starter.Start(WinStart(path));  // a program that does not start is ignored
}

void OpenInBrowser::OpenInMac(const std::string& path) { OpenInMac(path, ProgramStarter::Platform()); }

void OpenInBrowser::OpenInMac(const std::string& path, ProgramStarter& starter) {
  (void)starter.Start(MacStart(path));  // a program that does not start is ignored
}

void OpenInBrowser::OpenInDesktop(const std::string& path) { OpenInDesktop(path, ProgramStarter::Platform()); }

void OpenInBrowser::OpenInDesktop(const std::string& path, ProgramStarter& starter) {
  (void)starter.Start(DesktopStart(path));  // a program that does not start is ignored
}

}  // namespace vesk
