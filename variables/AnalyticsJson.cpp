/*
 * Builds a JSON object by appending to one growing string. Every member writer first calls Name,
 * which places the comma, quoted name and colon, then appends its value, so one call always leaves
 * a complete member. Quote turns UTF-8 text into pure ASCII through the code-point helpers, and
 * Number formats doubles without regard to the device's culture.
 */
#include "variables/AnalyticsJson.h"

#include <cmath>
#include <cstdio>

#include "engine/services/Culture.h"

namespace vesk::VeskAnalytics {

namespace {

void AppendUnit(std::string& out, std::uint32_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(unit));
  out += buffer;
}

// JSON escapes hold 16 bits, so larger code points become a surrogate pair: U+1F600 less 0x10000
// is 0xF600, whose upper bits give D83D and lower ten bits DE00.
void AppendCodePoint(std::string& out, std::uint32_t codePoint) {
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    AppendUnit(out, 0xD800 + (codePoint >> 10));
    AppendUnit(out, 0xDC00 + (codePoint & 0x3FF));
  } else {
    AppendUnit(out, codePoint);
  }
}

// Decodes one UTF-8 sequence at `i`; an invalid one yields U+FFFD and
// consumes one byte.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  int length = 0;
  std::uint32_t codePoint = 0;
  // Leads C0 and C1 are left out because they could only begin overlong forms; stray continuation
  // bytes and leads above F4 also reach the final branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // Must precede the loop, which reads the continuation bytes without checking the end of the
  // text.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // Only the lead is consumed, so the offending byte is examined afresh: E2 followed by 'A'
    // gives U+FFFD and then 'A'.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Two-byte forms need no test here, since a lead of at least C2 already gives 0x80 or more.
  const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
  if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(length);
  return codePoint;
}

}  // namespace

std::string AnalyticsJson::Quote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c >= 32 && c <= 126) {
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x80) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default: AppendUnit(out, c); break;
      }
      ++i;
    } else {
      // NextCodePoint moves the index itself, by at least one byte, so the loop always advances.
      AppendCodePoint(out, NextCodePoint(text, i));
    }
  }
  out += '"';
  return out;
}

std::string AnalyticsJson::Number(double value) {
  if (!std::isfinite(value)) return "null";
  std::string text = engine::Culture::Invariant().ToString(value, "G15");
  // Looking for the exponent too keeps a form such as 1E+20 from gaining ".0", which would not be
  // valid JSON.
  if (text.find_first_of(".Ee") == std::string::npos) text += ".0";
  return text;
}

void AnalyticsJson::Name(std::string_view name) {
  if (!_first) _text += ',';
  _first = false;
  _text += Quote(name);
  _text += ':';
}

void AnalyticsJson::Text(std::string_view name, const std::optional<std::string>& value) {
  Name(name);
  _text += value ? Quote(*value) : std::string("null");
}

void AnalyticsJson::Int(std::string_view name, std::int32_t value) {
  Name(name);
  _text += std::to_string(value);
}

void AnalyticsJson::Double(std::string_view name, double value) {
  Name(name);
  _text += Number(value);
}

void AnalyticsJson::TextObject(std::string_view name, const std::vector<std::pair<std::string, std::string>>& members) {
  Name(name);
  _text += '{';
  bool first = true;
  for (const auto& [key, value] : members) {
    if (!first) _text += ',';
    first = false;
    _text += Quote(key);
    _text += ':';
    _text += Quote(value);
  }
  _text += '}';
}

void AnalyticsJson::Raw(std::string_view name, std::string_view json) {
  Name(name);
  _text += json;
}

}  // namespace vesk::VeskAnalytics
