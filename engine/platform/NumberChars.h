#pragma once

#include <charconv>
#include <concepts>

namespace engine {

// Number to text and back, as std::to_chars / std::from_chars. Emscripten's C++ library has only
// the integer forms, so there the floating-point ones are built from the C library's correctly
// rounded printf and strtod and write exactly the desktop's bytes: a save moves between the two
// builds unchanged.

template <std::integral T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}
template <std::integral T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

// The shortest text that reads back as the same number.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// As printf's %.*g.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format,
                             int precision);
// The general format: no leading space or '+', no hexadecimal.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The C library's forms, built on every platform so that a desktop test can hold them to the
// standard library's.
namespace portable_chars {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable_chars

}  // namespace engine
