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

// The path made absolute (against the working folder) and lexically
// normalised; the path as given when the working folder cannot be read.
std::filesystem::path Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) absolute = std::filesystem::path(path);
  return absolute.lexically_normal();
}

// A file: address of an absolute local path: every byte outside the
// unreserved characters and "/" percent-encoded, so no character of the path
// reads as address syntax.
std::string FileAddress(const std::filesystem::path& absolute) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : absolute.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      address.push_back(c);
    } else {
      address.push_back('%');
      address.push_back(kHex[byte >> 4]);
      address.push_back(kHex[byte & 0x0F]);
    }
  }
  return address;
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
  // The opener takes options and addresses before the path: made absolute,
  // the path starts with "/", so it reads as neither.
  if (!argument.empty() && !argument.starts_with('/')) argument = Absolute(argument).string();
  ProgramStart start{"open", folder ? quoted : "-R " + quoted, {}};
  if (!folder) start.arguments.push_back("-R");
  start.arguments.push_back(std::move(argument));
  return start;
}

ProgramStart OpenInBrowser::DesktopStart(const std::string& path) {
  // The opener takes addresses as well as paths: an absolute file: address
  // keeps a path that looks like one (https://host/..., smb://host/...) a
  // local path, and never starts with a dash, so it cannot read as an option.
  std::filesystem::path folder = Absolute(path);
  if (!IsFolder(path)) folder = folder.parent_path();
  const std::string address = FileAddress(folder);
  return ProgramStart{"xdg-open", address, {address}};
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
