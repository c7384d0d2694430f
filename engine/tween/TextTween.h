#pragma once
// A tween that reveals an end text over the text a label has when the tween
// starts. Characters are UTF-8 code points. At a fraction f of the (eased)
// time the first round-down(f * n) characters of the end text show (n: its
// character count); after them comes, without scrambling, the rest of the
// start text beyond that many characters, or, with scrambling, one scramble
// character per end character still hidden. With `richText`, markup tags
// ("<...>") of the end text are not characters: each shows as soon as the
// reveal reaches it, and the tags after the reveal point are kept (without
// their text) so open tags still close. Labels plug in with a getter and a
// setter. Owned by the TweenManager; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/ScrambleKind.h"
#include "engine/tween/TweenBase.h"

namespace engine {

class TextTween : public TweenBase {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<void(const std::string&)>;

  // `scrambleChars` is used with ScrambleKind::Custom; empty falls back to All.
  TextTween(TweenManager& manager, Getter getter, Setter setter, std::string endValue, float duration,
            bool richText, ScrambleKind scramble, std::string scrambleChars, std::uint32_t seed);

  // The text shown at `fraction` (0..1) of the reveal.
  std::string TextAt(float fraction);

 protected:
  void Startup() override;
  void Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward, bool callbacks) override;

 private:
  struct Fragment {
    std::string text;
    bool isTag = false;
  };
  static std::vector<Fragment> Split(const std::string& text, bool richText);
  char ScrambleChar();

  Getter _getter;
  Setter _setter;
  std::string _endValue;
  bool _richText;
  ScrambleKind _scramble;
  std::string _scrambleChars;
  std::uint32_t _random;
  std::vector<Fragment> _end;    // characters and tags of the end text
  std::vector<Fragment> _start;  // characters of the start text
  int _endCharacters = 0;
};

}  // namespace engine
