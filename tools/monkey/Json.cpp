/*
 * A recursive-descent parser over a single forward-moving cursor, plus the member lookups of Json.
 * Value picks the kind from the first character and hands over to the method for it; Array and
 * Object call Value again one level deeper. A failure travels up as false through each caller, and
 * Document turns it into nullopt with the message and the byte the cursor had reached.
 */
#include "tools/monkey/Json.h"

#include <charconv>
#include <cstdlib>

namespace monkey {

// Serves one text once, as the cursor is never reset. It holds only a view, so the text must
// outlive it.
class JsonReader {
 public:
  explicit JsonReader(std::string_view inText) : m_Text(inText) {}

  std::optional<Json> Document(std::string& outError) {
    Json value;
    if (!Value(value, 0)) {
      outError = m_Error + " at byte " + std::to_string(m_At);
      return std::nullopt;
    }
    Space();
    if (m_At != m_Text.size()) {
      outError = "text after the value at byte " + std::to_string(m_At);
      return std::nullopt;
    }
    return value;
  }

 private:
  // Bounds the recursion, and with it the stack used. The outermost value has depth 0, so 65
  // nested empty arrays parse and a 66th fails.
  static constexpr int kMaxDepth = 64;

  void Space() {
    while (m_At < m_Text.size() && (m_Text[m_At] == ' ' || m_Text[m_At] == '\n' || m_Text[m_At] == '\r' ||
                                    m_Text[m_At] == '\t'))
      ++m_At;
  }
  bool Fail(const char* inWhat) {
    m_Error = inWhat;
    return false;
  }
  // Leaves the cursor alone on a mismatch, so the next word can be tried at the same place.
  bool Word(std::string_view inWord) {
    if (m_Text.substr(m_At, inWord.size()) != inWord) return false;
    m_At += inWord.size();
    return true;
  }

  bool Value(Json& outValue, int inDepth) {
    if (inDepth > kMaxDepth) return Fail("nested too deeply");
    Space();
    if (m_At >= m_Text.size()) return Fail("unexpected end");
    const char c = m_Text[m_At];
    if (c == '{') return Object(outValue, inDepth);
    if (c == '[') return Array(outValue, inDepth);
    if (c == '"') {
      outValue.m_Kind = Json::Kind::String;
      return String(outValue.m_String);
    }
    if (Word("true")) {
      outValue.m_Kind = Json::Kind::Bool;
      outValue.m_Bool = true;
      return true;
    }
    if (Word("false")) {
      // m_Bool keeps its default of false, which relies on callers passing a fresh Json.
      outValue.m_Kind = Json::Kind::Bool;
      return true;
    }
    if (Word("null")) {
      outValue.m_Kind = Json::Kind::Null;
      return true;
    }
    return Number(outValue);
  }

  // Gathers the longest run of number characters, then requires from_chars to use all of it: "1-2"
  // stops after the 1 and is refused, as is 1e999, which overflows a double.
  bool Number(Json& outValue) {
    const size_t start = m_At;
    while (m_At < m_Text.size()) {
      const char c = m_Text[m_At];
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
        ++m_At;
      } else {
        break;
      }
    }
    if (m_At == start) return Fail("not a value");
    double v = 0;
    const char* first = m_Text.data() + start;
    const char* last = m_Text.data() + m_At;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc{} || ptr != last) return Fail("bad number");
    outValue.m_Kind = Json::Kind::Number;
    outValue.m_Number = v;
    return true;
  }

  // Expects the cursor on the opening quote and appends to outText, so callers pass an empty
  // string. Bytes outside escapes are copied unchanged.
  bool String(std::string& outText) {
    ++m_At;  // the opening quote
    while (m_At < m_Text.size()) {
      const char c = m_Text[m_At++];
      if (c == '"') return true;
      if (c != '\\') {
        outText += c;
        continue;
      }
      if (m_At >= m_Text.size()) break;
      const char e = m_Text[m_At++];
      switch (e) {
        case 'n': outText += '\n'; break;
        case 't': outText += '\t'; break;
        case 'r': outText += '\r'; break;
        case 'b': outText += '\b'; break;
        case 'f': outText += '\f'; break;
        case 'u': {
          // Must come before from_chars, which would otherwise be given a range past the end of
          // the text.
          if (m_At + 4 > m_Text.size()) return Fail("short \\u escape");
          unsigned code = 0;
          const auto [ptr, ec] = std::from_chars(m_Text.data() + m_At, m_Text.data() + m_At + 4, code, 16);
          // The ptr test catches a bad digit midway: "00g1" converts two digits and stops.
          if (ec != std::errc{} || ptr != m_Text.data() + m_At + 4) return Fail("bad \\u escape");
          m_At += 4;
          // Names in the dumps are ASCII; anything else is kept as a marker.
          outText += code < 0x80 ? static_cast<char>(code) : '?';
          break;
        }
        // Covers the escaped quote, backslash and slash, which stand for themselves; an unknown
        // escape likewise yields its own letter.
        default: outText += e; break;
      }
    }
    return Fail("unterminated string");
  }

  bool Array(Json& outValue, int inDepth) {
    outValue.m_Kind = Json::Kind::Array;
    ++m_At;
    Space();
    // The empty array is settled here because the loop demands a value after the bracket and after
    // each comma; thus "[1,]" fails.
    if (m_At < m_Text.size() && m_Text[m_At] == ']') {
      ++m_At;
      return true;
    }
    while (true) {
      Json item;
      if (!Value(item, inDepth + 1)) return false;
      outValue.m_Items.push_back(std::move(item));
      Space();
      if (m_At >= m_Text.size()) return Fail("unterminated array");
      const char c = m_Text[m_At++];
      if (c == ']') return true;
      if (c != ',') return Fail("want , or ] in an array");
    }
  }

  bool Object(Json& outValue, int inDepth) {
    outValue.m_Kind = Json::Kind::Object;
    ++m_At;
    Space();
    if (m_At < m_Text.size() && m_Text[m_At] == '}') {
      ++m_At;
      return true;
    }
    while (true) {
      Space();
      if (m_At >= m_Text.size() || m_Text[m_At] != '"') return Fail("want a member name");
      std::string key;
      if (!String(key)) return false;
      Space();
      if (m_At >= m_Text.size() || m_Text[m_At++] != ':') return Fail("want : after a member name");
      Json item;
      if (!Value(item, inDepth + 1)) return false;
      // Members keep the order of the text, and duplicate names are all stored.
      outValue.m_Members.emplace_back(std::move(key), std::move(item));
      Space();
      if (m_At >= m_Text.size()) return Fail("unterminated object");
      const char c = m_Text[m_At++];
      if (c == '}') return true;
      if (c != ',') return Fail("want , or } in an object");
    }
  }

  std::string_view m_Text;
  size_t m_At = 0;
  std::string m_Error;
};

std::optional<Json> Json::Parse(std::string_view inText, std::string& outError) {
  return JsonReader(inText).Document(outError);
}

// The first of duplicate names wins. A miss returns a static null, so chained lookups such as
// ["bubbles"]["pooled"] need no checks in between; a value that isn't an object has no members and
// gives the same null.
const Json& Json::operator[](std::string_view inKey) const {
  static const Json kNull;
  for (const auto& [key, value] : m_Members) {
    if (key == inKey) return value;
  }
  return kNull;
}

// Tells a member that is present but null from an absent one, which operator[] can't.
bool Json::Has(std::string_view inKey) const {
  for (const auto& member : m_Members) {
    if (member.first == inKey) return true;
  }
  return false;
}

}  // namespace monkey
