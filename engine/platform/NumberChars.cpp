#include "engine/platform/NumberChars.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace portable_chars {

namespace {

std::to_chars_result Copy(char* first, char* last, const char* text, std::size_t size) {
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest decimal digits that read back as `value` (finite, not zero), with the decimal
// exponent of the first digit. The correctly rounded n-digit form is the nearest n-digit decimal;
// next to a power of two the interval that reads back is lopsided, so its neighbour on the far
// side may read back where it does not.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char text[64];
  for (int n = 1; n <= kMaxDigits; ++n) {
    std::snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
    const char* e = std::strchr(text, 'e');
    std::string mantissa;
    for (const char* p = text; p < e; ++p)
      if (*p >= '0' && *p <= '9') mantissa += *p;
    const int exp = std::atoi(e + 1);
    if (ReadBack<T>(text) == value) {
      digits = mantissa;
      exponent = exp;
      return;
    }
    const std::uint64_t m = std::stoull(mantissa);
    for (const std::uint64_t candidate : {m - 1, m + 1}) {
      if (candidate == 0) continue;
      std::snprintf(text, sizeof text, "%s%llue%d", value < 0 ? "-" : "",
                    static_cast<unsigned long long>(candidate), exp - (n - 1));
      if (ReadBack<T>(text) != value) continue;
      std::string d = std::to_string(candidate);
      exponent = exp + static_cast<int>(d.size()) - n;
      while (d.size() > 1 && d.back() == '0')
        d.pop_back();
      digits = d;
      return;
    }
  }
  // Not reached: max_digits10 digits always read back.
  std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, static_cast<double>(value));
  digits.clear();
  const char* e = std::strchr(text, 'e');
  for (const char* p = text; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  exponent = std::atoi(e + 1);
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  if (std::isnan(value))
    return std::signbit(value) ? Copy(first, last, "-nan", 4) : Copy(first, last, "nan", 3);
  if (std::isinf(value))
    return value < 0 ? Copy(first, last, "-inf", 4) : Copy(first, last, "inf", 3);
  if (value == 0)
    return std::signbit(value) ? Copy(first, last, "-0", 2) : Copy(first, last, "0", 1);

  std::string digits;
  int exponent = 0;
  ShortestDigits(value, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int n = static_cast<int>(digits.size());
  const std::string sign = value < 0 ? "-" : "";

  std::string scientific = sign + digits[0];
  if (n > 1) scientific += '.' + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;

  std::string fixed;
  if (exponent >= n - 1) {
    // A whole number: among the texts of that length, the one nearest the value, which is the
    // value itself.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed = sign + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
  return Copy(first, last, best.data(), best.size());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

// The end of the longest prefix that is a number in the general format, or nullptr; `nonzero`
// tells whether a digit of its mantissa is not 0, `special` whether it spells inf or nan.
const char* MatchNumber(const char* first, const char* last, bool& nonzero, bool& special) {
  const char* p = first;
  nonzero = false;
  special = false;
  if (p != last && *p == '-') ++p;
  if (StartsWithNoCase(p, last, "inf")) {
    special = true;
    return StartsWithNoCase(p, last, "infinity") ? p + 8 : p + 3;
  }
  if (StartsWithNoCase(p, last, "nan")) {
    special = true;
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  bool any = false;
  while (p != last && IsDigit(*p)) {
    nonzero = nonzero || *p != '0';
    any = true;
    ++p;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      nonzero = nonzero || *p != '0';
      any = true;
      ++p;
    }
  }
  if (!any) return nullptr;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q))
        ++q;
      p = q;
    }
  }
  return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  bool nonzero = false;
  bool special = false;
  const char* end = MatchNumber(first, last, nonzero, special);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  const T parsed = ReadBack<T>(text.c_str());
  // Out of range: too large for the type, or so small that it reads as zero.
  if (!special && (std::isinf(parsed) || (parsed == 0 && nonzero)))
    return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
  const char* spec = format == std::chars_format::fixed        ? "%.*f"
                     : format == std::chars_format::scientific ? "%.*e"
                                                               : "%.*g";
  if (precision < 0) precision = 6;
  const int size = std::snprintf(nullptr, 0, spec, precision, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec, precision, value);
  return Copy(first, last, text.data(), static_cast<std::size_t>(size));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

}  // namespace portable_chars

// Emscripten's library lacks these; elsewhere the standard library's are the reference.
std::to_chars_result ToChars(char* first, char* last, double value) {
#ifdef __EMSCRIPTEN__
  return portable_chars::ToChars(first, last, value);
#else
  return std::to_chars(first, last, value);
#endif
}

std::to_chars_result ToChars(char* first, char* last, float value) {
#ifdef __EMSCRIPTEN__
  return portable_chars::ToChars(first, last, value);
#else
  return std::to_chars(first, last, value);
#endif
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
#ifdef __EMSCRIPTEN__
  return portable_chars::ToChars(first, last, value, format, precision);
#else
  return std::to_chars(first, last, value, format, precision);
#endif
}

std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format,
                             int precision) {
#ifdef __EMSCRIPTEN__
  // printf takes a float as the double of the same value, as the standard library does.
  return portable_chars::ToChars(first, last, static_cast<double>(value), format, precision);
#else
  return std::to_chars(first, last, value, format, precision);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#ifdef __EMSCRIPTEN__
  return portable_chars::FromChars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#ifdef __EMSCRIPTEN__
  return portable_chars::FromChars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
