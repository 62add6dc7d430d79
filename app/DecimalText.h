#pragma once
// Decimal numbers from text, as std::from_chars reads them: an optional '-', digits with an
// optional point, an optional exponent; nothing before or after. Where the C++ library has no
// floating-point from_chars (the browser build's), the C library reads the same shapes (the
// program never changes the C locale, so the point is always '.').
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tiltopia::app {

template <class T>
bool ParseDecimalText(std::string_view inText, T& out) {
#if defined(_LIBCPP_VERSION)
  if (inText.empty()) return false;
  if (inText.front() != '-' && inText.front() != '.' && (inText.front() < '0' || inText.front() > '9')) return false;
  for (const char c : inText) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  const std::string text(inText);
  char* stop = nullptr;
  const double value = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return false;
  out = static_cast<T>(value);
  return true;
#else
  const char* end = inText.data() + inText.size();
  auto [ptr, ec] = std::from_chars(inText.data(), end, out);
  return ec == std::errc{} && ptr == end;
#endif
}

}  // namespace tiltopia::app
