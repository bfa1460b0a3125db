/*
 * Holds the portable number writing and reading against std::to_chars and std::from_chars as the
 * reference. Numbers builds one repeatable set of values, which the text tests write both ways and
 * compare as strings. The reading tests parse one text both ways and compare the error code, the
 * stopping place and the result. Results are compared by their bits, so 0 and -0 count as
 * different.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/NumberChars.h"

// The web page writes and reads numbers through the C library (its C++ library has no
// floating-point to_chars/from_chars); a save written by one build must read the same in the other,
// so those forms are held here to the standard library's, byte for byte.

namespace {

namespace portable = engine::portable_chars;

// The unsigned integer as wide as T, since std::bit_cast needs both sizes equal.
template <class T>
using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;

// Without a format or precision, std::to_chars writes the shortest text that reads back to the
// same value. It adds no terminating null, so the string is cut at result.ptr.
template <class T>
std::string StdText(T value) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The check is an EXPECT because the fatal ASSERT macros cannot be used in a function that returns
// a value.
template <class T>
std::string PortableText(T value) {
  char buffer[512];
  const auto result = portable::ToChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

template <class T>
std::vector<T> Numbers() {
  using L = std::numeric_limits<T>;
  // The float literals matter for double too: 0.1f widened is written 0.10000000149011612, a much
  // longer text than that of 0.1.
  std::vector<T> numbers = {0,
                            -0.0f,
                            1,
                            -1,
                            0.1f,
                            0.5,
                            2,
                            10,
                            100,
                            1000,
                            1e4,
                            1e5,
                            1e6,
                            123456,
                            1234567,
                            1e15,
                            1e16,
                            1e17,
                            1e21,
                            1e22,
                            1e23,
                            9007199254740992.0,
                            123456789012345678.0,
                            0.3,
                            1.0 / 3,
                            2.0 / 3,
                            1e-3,
                            1e-4,
                            1e-5,
                            1e-7,
                            1.5e-10,
                            3.14159265358979,
                            0.1f + 0.2f,
                            100.25,
                            -42.125,
                            65536,
                            4294967296.0,
                            L::min(),
                            L::max(),
                            L::lowest(),
                            L::denorm_min(),
                            L::epsilon(),
                            L::infinity(),
                            -L::infinity(),
                            L::quiet_NaN()};
  // Every power of two, where the interval that reads back is lopsided, and its neighbours.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) {
    // For double, e runs from -1021 - 53 = -1074, the smallest subnormal, to 1023, the largest
    // finite power of two.
    const T p = std::ldexp(T(1), e);
    numbers.insert(numbers.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, L::infinity())});
  }
  for (int e = L::min_exponent10; e <= L::max_exponent10; ++e)
    numbers.push_back(static_cast<T>(std::pow(10.0L, e)));
  // Any bit pattern, and the short decimals a game writes (money, seconds, factors).
  std::mt19937_64 random(7);
  // Random bits also give subnormals, infinities and NaNs. For float, the cast keeps the low 32
  // bits. The fixed seed makes a mismatch come back on the next run.
  for (int i = 0; i < 100000; ++i)
    numbers.push_back(std::bit_cast<T>(static_cast<Bits<T>>(random())));
  // Gives 0.00 to 19999.99 in steps of 0.01.
  for (int i = 0; i < 20000; ++i)
    numbers.push_back(static_cast<T>(static_cast<double>(random() % 2000000) / 100.0));
  return numbers;
}

template <class T>
void ExpectShortestTextsMatch() {
  int mismatches = 0;
  for (const T value : Numbers<T>()) {
    const std::string expected = StdText(value);
    const std::string actual = PortableText(value);
    // Mismatches past the twentieth are counted but not printed. Comparing texts rather than
    // values lets NaN be checked as well, since it never equals itself.
    if (expected != actual && ++mismatches <= 20)
      ADD_FAILURE() << "value with bits " << std::bit_cast<Bits<T>>(value) << ": standard "
                    << expected << ", portable " << actual;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberChars, ShortestTextsAreTheStandardLibrarysForDoublesAndFloats) {
  ExpectShortestTextsMatch<double>();
  ExpectShortestTextsMatch<float>();
}

TEST(NumberChars, PrecisionTextsAreTheStandardLibrarys) {
  int mismatches = 0;
  for (const float value : Numbers<float>()) {
    for (const int precision : {1, 7, 9}) {
      for (const auto format :
           {std::chars_format::general, std::chars_format::scientific, std::chars_format::fixed}) {
        // The longest text is the fixed form of the largest float with nine decimals: a sign, 39
        // digits, the point and nine more digits, 50 characters in all.
        char a[512];
        char b[512];
        const auto ra = std::to_chars(a, a + sizeof a, value, format, precision);
        // Widening a float to double is exact, so both sides format the same number.
        const auto rc =
            portable::ToChars(b, b + sizeof b, static_cast<double>(value), format, precision);
        if (std::string(a, ra.ptr) != std::string(b, rc.ptr) && ++mismatches <= 20)
          ADD_FAILURE() << "precision " << precision << ": standard " << std::string(a, ra.ptr)
                        << ", portable " << std::string(b, rc.ptr);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

template <class T>
void ExpectSameReading(const std::string& text) {
  // Both start from the same unlikely value, so when a reading fails, the bit comparison below
  // shows whether the two functions left their output in the same state.
  T expected = T(-12345);
  T actual = T(-12345);
  const auto a = std::from_chars(text.data(), text.data() + text.size(), expected);
  const auto b = portable::FromChars(text.data(), text.data() + text.size(), actual);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  // Offsets show how much was consumed: "1e5x" stops after three characters, and "1e+" after one,
  // because an exponent without digits is not part of the number.
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  // NaN bits may differ between the two, so only being NaN and the sign are compared.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << '"' << text << '"';
    EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << '"' << text << '"';
  } else {
    EXPECT_EQ(std::bit_cast<Bits<T>>(expected), std::bit_cast<Bits<T>>(actual))
        << '"' << text << '"';
  }
}

TEST(NumberChars, ReadingMatchesTheStandardLibraryOnOddAndBrokenTexts) {
  // The C library's strtod accepts "+1" and " 1", which std::from_chars refuses, and reads "0x10"
  // as 16 where std::from_chars stops after the 0. 3.4028235e38 still rounds to the largest float
  // while 3.4028236e38 overflows it. The long 1.000...203125 lies exactly halfway between 1 and
  // the next double and goes to the even one, 1; the text after it is a trace larger and must
  // round up.
  const char* const texts[] = {
      "",
      "-",
      "+1",
      " 1",
      ".",
      "-.",
      ".5",
      "5.",
      "-0",
      "0",
      "00012",
      "1e",
      "1e+",
      "1e-",
      "1E5",
      "1e5x",
      "1.5.5",
      "1..5",
      "e5",
      "-e5",
      "1,5",
      "12px",
      "3.25 4",
      "0x1p3",
      "0x10",
      "inf",
      "-inf",
      "INF",
      "Infinity",
      "infinit",
      "infinityx",
      "nan",
      "-nan",
      "NaN",
      "nan(123)",
      "nan(",
      "nan()",
      "nan(ab_c)",
      "nanx",
      "1e400",
      "-1e400",
      "1e-400",
      "-1e-400",
      "1e-320",
      "4.9e-324",
      "2.4e-324",
      "2.5e-324",
      "1e39",
      "1e-46",
      "1e-40",
      "3.4028235e38",
      "3.4028236e38",
      "0.000000000000000000000000000000000000000000001",
      "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
      "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
      "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
      "559699508093042880177904174497791",
      "0.30000000000000004441",
      "123456789012345678901234567890",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.000000000000000111022302462515654042363166809082031250000001",
      "-0.0e0",
      "0e999999",
      "1e-999999",
  };
  for (const char* text : texts) {
    ExpectSameReading<double>(text);
    ExpectSameReading<float>(text);
  }
}

TEST(NumberChars, EveryWrittenNumberReadsBackTheSame) {
  // The standard reader recovers the exact number from its shortest text, so agreeing with it bit
  // for bit means the value survived. Using StdText keeps a fault in the portable writer from
  // hiding one in the reader.
  for (const double value : Numbers<double>())
    ExpectSameReading<double>(StdText(value));
  for (const float value : Numbers<float>())
    ExpectSameReading<float>(StdText(value));
}

TEST(NumberChars, TooSmallABufferIsRefused) {
  // 123.456 needs seven characters and must be refused; 1.5 needs three and fits.
  char buffer[4];
  EXPECT_EQ(portable::ToChars(buffer, buffer + sizeof buffer, 123.456).ec,
            std::errc::value_too_large);
  EXPECT_EQ(portable::ToChars(buffer, buffer + sizeof buffer, 1.5).ec, std::errc());
}

}  // namespace
