#pragma once
// The system clipboard's text. This implementation keeps the text inside the
// process (a headless run has no system clipboard); the windowed presenter
// derives from it to reach the desktop's. Main thread.

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // "" when nothing was copied.
  virtual std::string GetText() const { return _text; }
  virtual void SetText(std::string_view text) { _text = std::string(text); }

 private:
  std::string _text;
};

}  // namespace engine
