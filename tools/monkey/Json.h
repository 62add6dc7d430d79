#pragma once
// A small JSON reader for the app's state dumps: objects, arrays, numbers, strings, true, false and
// null. The monkey reads the dumps as an outside observer would, so it has its own reader instead of
// borrowing the app's writer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace monkey {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  /// The value of inText, or nullopt with outError set (where and what).
  static std::optional<Json> Parse(std::string_view inText, std::string& outError);

  Kind kind() const { return m_Kind; }
  bool IsNull() const { return m_Kind == Kind::Null; }
  bool IsNumber() const { return m_Kind == Kind::Number; }
  bool IsArray() const { return m_Kind == Kind::Array; }
  bool IsObject() const { return m_Kind == Kind::Object; }

  double Number(double inOtherwise = 0.0) const { return m_Kind == Kind::Number ? m_Number : inOtherwise; }
  bool Bool(bool inOtherwise = false) const { return m_Kind == Kind::Bool ? m_Bool : inOtherwise; }
  const std::string& String() const { return m_String; }
  const std::vector<Json>& Items() const { return m_Items; }
  /// The member inKey of an object, or null (the shared null value) when there is none.
  const Json& operator[](std::string_view inKey) const;
  bool Has(std::string_view inKey) const;
  const std::vector<std::pair<std::string, Json>>& Members() const { return m_Members; }

 private:
  friend class JsonReader;
  Kind m_Kind = Kind::Null;
  bool m_Bool = false;
  double m_Number = 0.0;
  std::string m_String;
  std::vector<Json> m_Items;
  std::vector<std::pair<std::string, Json>> m_Members;
};

}  // namespace monkey
