#pragma once
// Reveals a file or folder in the desktop's file browser: a folder is
// opened, a file is shown selected in its folder. Windows uses
// "explorer.exe", a Mac "open"; any other system "xdg-open", which opens the
// folder (a file's own folder). The commands are started with their
// argument vectors and no shell (ProgramStarter), so no character of the path
// is interpreted; the argument texts are those of the desktops' launchers.
// The openers of the Mac and the other desktops also take options and
// addresses: they are given the path made absolute (xdg-open as a file:
// address), so a path that looks like an address (https://host/notes.txt)
// or an option (-R) is still the local path it names.
//
// A failure to start the program is ignored, silently; other failures pass
// to the caller. Which system runs is read from the operating-system text:
// the current engine context's device facts when they name one, else the
// kernel's.
//
// Thread: main thread (it reads the current engine context).

#include <string>

#include "framework/tools/ProgramStart.h"

namespace vesk {

class ProgramStarter;

class OpenInBrowser {
 public:
  OpenInBrowser() = delete;

  // The operating-system text contains "Windows" / "Mac OS".
  static bool IsInWinOS();
  static bool IsInMacOS();

  // Windows: OpenInWin; a Mac: OpenInMac; any other system: OpenInDesktop.
  static void Open(const std::string& path);
  static void Open(const std::string& path, ProgramStarter& starter);
  // "explorer.exe" with "/root,<path>" for a folder, else "/select,<path>",
  // every "/" of the path turned into a backslash first.
  static void OpenInWin(const std::string& path);
  static void OpenInWin(const std::string& path, ProgramStarter& starter);
  // "open" with the quoted path for a folder, else "-R " and the quoted path;
  // every backslash turned into "/" first, the folder test made before
  // quoting, a double quote added in front and behind unless already there.
  // The argument started is the path inside the quotes, made absolute.
  static void OpenInMac(const std::string& path);
  static void OpenInMac(const std::string& path, ProgramStarter& starter);
  // "xdg-open" with the file: address of the folder itself, or of the
  // folder that holds the file, made absolute against the working folder.
  static void OpenInDesktop(const std::string& path);
  static void OpenInDesktop(const std::string& path, ProgramStarter& starter);

  // What the operations above start, without starting it.
  static ProgramStart WinStart(const std::string& path);
  static ProgramStart MacStart(const std::string& path);
  static ProgramStart DesktopStart(const std::string& path);

 private:
  static std::string OperatingSystem();
};

}  // namespace vesk
