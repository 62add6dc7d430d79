#pragma once
// A small streaming JSON writer for the state dump. Output is deterministic: keys in the order they
// are written, floats in their shortest round-trip form, no locale involved.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"

namespace tt {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The key of the next value inside an object.
  JsonWriter& Key(std::string_view inKey);

  void String(std::string_view inValue);
  void Number(double inValue);
  void Number(float inValue);
  void Int(long long inValue);
  void Bool(bool inValue);
  void Null();
  void Vec(const Vec3& inValue);

  const std::string& Text() const { return m_Out; }

 private:
  void BeforeValue();
  void WriteQuoted(std::string_view inText);
  std::string m_Out;
  // Per open container: whether it already holds a value (for commas).
  std::vector<bool> m_HasValue;
  bool m_AfterKey = false;
};

}  // namespace tt
