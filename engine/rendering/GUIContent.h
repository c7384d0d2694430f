#pragma once
// What an immediate-mode GUI label shows: its text (UTF-8). Callers keep one
// and change its text rather than making one per draw.

#include <string>

namespace engine {

struct GUIContent {
  std::string text;
};

}  // namespace engine
