/*
 * Reveals an end text character by character over the start text or over scramble characters.
 * Startup cuts both texts into fragments and must run before TextAt has anything to show. From
 * then on Render turns the loop position into an eased fraction, TextAt builds the whole string
 * for it, and the setter receives the result. The random state advances with each scramble
 * character, so two calls with the same fraction can give different text.
 */
#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNumerals = "0123456789";
constexpr std::string_view kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Length of the UTF-8 sequence starting with `lead`; a stray continuation or
// invalid byte counts as one character of its own.
size_t SequenceLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 110 starts two bytes, 1110 three and 11110
  // four.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

TextTween::TextTween(TweenManager& manager, Getter getter, Setter setter, std::string endValue, float duration,
                     bool richText, ScrambleKind scramble, std::string scrambleChars, std::uint32_t seed)
    : TweenBase(manager),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _endValue(std::move(endValue)),
      _richText(richText),
      _scramble(scramble),
      _scrambleChars(std::move(scrambleChars)),
      _random(seed != 0 ? seed : 0x9E3779B9u) {
  // Negative and NaN durations become 0, which Render handles without dividing.
  _duration = duration > 0.0f ? duration : 0.0f;
}

std::vector<TextTween::Fragment> TextTween::Split(const std::string& text, bool richText) {
  std::vector<Fragment> fragments;
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      // A '<' with no '>' after it falls through and counts as an ordinary character.
      if (close != std::string::npos) {
        fragments.push_back(Fragment{text.substr(i, close - i + 1), true});
        i = close + 1;
        continue;
      }
    }
    // Capped at the bytes left, so a sequence cut off at the end of the text stays in range.
    const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    fragments.push_back(Fragment{text.substr(i, length), false});
    i += length;
  }
  return fragments;
}

void TextTween::Startup() {
  _end = Split(_endValue, _richText);
  // Split without tag handling, so any markup in the start text counts as characters. A missing
  // getter gives an empty start text.
  _start = Split(_getter ? _getter() : std::string(), false);
  _endCharacters = static_cast<int>(std::count_if(_end.begin(), _end.end(), [](const Fragment& p) { return !p.isTag; }));
  if (_speedBased) {
    // Until here the duration holds a speed: 20 characters at 10 per second become 2 seconds. Tags
    // do not count.
    const float speed = _duration;  // characters per second
    _duration = speed > 0.0f ? static_cast<float>(_endCharacters) / speed : 0.0f;
  }
}

char TextTween::ScrambleChar() {
  std::string_view set = kAll;
  switch (_scramble) {
    case ScrambleKind::Uppercase: set = kUppercase; break;
    case ScrambleKind::Lowercase: set = kLowercase; break;
    case ScrambleKind::Numerals: set = kNumerals; break;
    case ScrambleKind::Custom:
      if (!_scrambleChars.empty()) set = _scrambleChars;
      break;
    default: break;
  }
  // A xorshift step. A state of zero would stay zero for good, which is why the constructor
  // replaces a zero seed.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return set[_random % set.size()];
}

std::string TextTween::TextAt(float fraction) {
  // An ease may go below 0 or above 1; clamping keeps the character counts in range.
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Rounds down, so 5 characters at 0.5 show 2. The full count is taken directly at 1, free of
  // float rounding.
  const int shown = f >= 1.0f ? _endCharacters : static_cast<int>(std::floor(f * static_cast<float>(_endCharacters)));
  std::string text;
  int characters = 0;
  for (const Fragment& fragment : _end) {
    if (fragment.isTag) {
      text += fragment.text;  // tags before and after the reveal point alike
      continue;
    }
    if (characters < shown) text += fragment.text;
    ++characters;
  }
  // `text` now holds the revealed characters with every tag; the hidden part
  // follows the revealed part.
  if (_scramble != ScrambleKind::None) {
    for (int i = shown; i < _endCharacters; ++i) text += ScrambleChar();
  } else {
    // The start text's own tail shrinks toward the end text's length, so the
    // text is exactly the end text once everything shows.
    const float startCount = static_cast<float>(_start.size());
    // With 10 start and 4 end characters at 0.5, keep is 7 and shown is 2, so start characters 2
    // to 6 follow the revealed ones.
    const auto keep = static_cast<size_t>(
        std::lround(startCount + (static_cast<float>(_endCharacters) - startCount) * f));
    // When the end text is longer, keep can exceed the start text, hence the second bound.
    for (size_t i = static_cast<size_t>(shown); i < std::min(keep, _start.size()); ++i) text += _start[i].text;
  }
  return text;
}

void TextTween::Render(int, float, int toLoop, float toPos, bool, bool) {
  float fraction;
  if (_duration > 0.0f) {
    fraction = TimelineAt(toLoop, toPos) / _duration;
  } else {
    // With no duration there is nothing to divide by, so the text jumps from start to end on
    // completion.
    fraction = _flags.isComplete ? 1.0f : 0.0f;
  }
  if (!_setter || !TargetAlive()) return;
  _setter(TextAt(EvaluateEase(fraction)));
}

}  // namespace engine
