/*
 * Builds JSON text in one growing string, placing commas and escapes itself. A value first passes
 * through BeforeValue, which consults a stack with one flag per open container to decide on a
 * comma. Key goes through the same check and then raises m_AfterKey, so the value that follows
 * gets no comma. The caller must pair each Begin with its matching End, as the nesting is not
 * checked.
 */
#include "engine/automation/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tt {

void JsonWriter::BeforeValue() {
  // For {"a":1,"b":2}, key a finds the flag false and writes no comma, the value 1 only clears
  // m_AfterKey, and key b finds the flag true and writes one.
  if (m_AfterKey) {
    m_AfterKey = false;
    return;
  }
  if (!m_HasValue.empty()) {
    if (m_HasValue.back()) m_Out += ',';
    m_HasValue.back() = true;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_Out += '{';
  m_HasValue.push_back(false);
}

void JsonWriter::EndObject() {
  // Needs an open container, since pop_back on an empty vector is undefined.
  m_HasValue.pop_back();
  m_Out += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  m_Out += '[';
  m_HasValue.push_back(false);
}

void JsonWriter::EndArray() {
  m_HasValue.pop_back();
  m_Out += ']';
}

JsonWriter& JsonWriter::Key(std::string_view inKey) {
  BeforeValue();
  WriteQuoted(inKey);
  m_Out += ':';
  m_AfterKey = true;
  return *this;
}

void JsonWriter::String(std::string_view inValue) {
  BeforeValue();
  WriteQuoted(inValue);
}

void JsonWriter::WriteQuoted(std::string_view inText) {
  m_Out += '"';
  for (const char c : inText) {
    switch (c) {
      case '"': m_Out += "\\\""; break;
      case '\\': m_Out += "\\\\"; break;
      case '\n': m_Out += "\\n"; break;
      case '\r': m_Out += "\\r"; break;
      case '\t': m_Out += "\\t"; break;
      default:
        // Bytes from 0x80 up are copied unchanged, which keeps UTF-8 text intact; the cast stops
        // them from comparing as negative where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          m_Out += buf;
        } else {
          m_Out += c;
        }
    }
  }
  m_Out += '"';
}

void JsonWriter::Number(double inValue) {
  BeforeValue();
  if (!std::isfinite(inValue)) {
    m_Out += "null";  // JSON has no infinities
    return;
  }
  if (inValue == 0.0) inValue = 0.0;  // no "-0"
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, inValue);
  m_Out.append(buf, r.ptr);
}

// Separate from the double version so that the shortest form is that of a float: 0.1f prints as
// 0.1, not 0.10000000149011612.
void JsonWriter::Number(float inValue) {
  BeforeValue();
  if (!std::isfinite(inValue)) {
    m_Out += "null";
    return;
  }
  if (inValue == 0.f) inValue = 0.f;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, inValue);
  m_Out.append(buf, r.ptr);
}

void JsonWriter::Int(long long inValue) {
  BeforeValue();
  m_Out += std::to_string(inValue);
}

void JsonWriter::Bool(bool inValue) {
  BeforeValue();
  m_Out += inValue ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  m_Out += "null";
}

void JsonWriter::Vec(const Vec3& inValue) {
  BeginArray();
  Number(inValue.x);
  Number(inValue.y);
  Number(inValue.z);
  EndArray();
}

}  // namespace tt
