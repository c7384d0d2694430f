#pragma once
// One program to start, as the desktop tools describe it: the program name
// (looked up on the search path), its arguments as one text, the way the
// desktop's own launchers take them, and the same arguments as a vector, the
// form a program is really started with (no shell, so no character of an
// argument is interpreted).

#include <string>
#include <vector>

namespace vesk {

struct ProgramStart {
  std::string program;
  std::string argumentText;
  std::vector<std::string> arguments;

  friend bool operator==(const ProgramStart&, const ProgramStart&) = default;
};

}  // namespace vesk
