/*
 * Checks byte by byte how WrapString encloses a text in a binary stream and how UnwrapString gets
 * it back. The tests put streams together from raw bytes, then compare them with the writer's
 * output or feed them to the reader. A good stream must yield the root text; a bad one must yield
 * no value and fill in a SaveError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/NrbfString.h"

namespace {

using game::SaveError;
using game::nrbf::UnwrapString;
using game::nrbf::WrapString;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out += static_cast<char>(v);
  return out;
}

// 17 bytes. A string record adds one byte of type and four of id before its length, which puts the
// length at offset 22.
const std::string kHeader =
    Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});

TEST(NrbfString, WrapsTextAsHeaderStringObjectAndMessageEnd) {
  const std::string expected = kHeader + Bytes({0x06, 1, 0, 0, 0, 0x02}) + "{}" + Bytes({0x0B});
  EXPECT_EQ(WrapString("{}"), expected);
}

TEST(NrbfString, LengthIsSevenBitVariableLengthLowBitsFirst) {
  struct Case {
    std::uint32_t length;
    std::string prefix;
  };
  // A byte carries seven bits, and 0x80 marks that more follow. 300 is 2 * 128 + 44: 44 is 0x2C,
  // with the mark 0xAC, and then comes 2. The largest length takes four full bytes and has 3 bits
  // left, 0x07.
  const std::vector<Case> cases = {
      {0, Bytes({0x00})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {300, Bytes({0xAC, 0x02})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
      {0x7FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
  };
  for (const Case& c : cases) {
    std::string prefix;
    game::nrbf::AppendLength(prefix, c.length);
    EXPECT_EQ(prefix, c.prefix) << c.length;
  }
  // The prefix of a whole file sits at offset 22, right before the text.
  for (const std::size_t size : {std::size_t{127}, std::size_t{128}}) {
    const std::string text(size, 'x');
    const std::string file = WrapString(text);
    std::string prefix;
    game::nrbf::AppendLength(prefix, static_cast<std::uint32_t>(size));
    EXPECT_EQ(file.substr(22, prefix.size()), prefix) << size;
    // 22 + 1 + 127 + 1 = 151 bytes for the first size and 153 for the second, whose prefix is one
    // byte longer.
    EXPECT_EQ(file.size(), 22 + prefix.size() + size + 1) << size;
    EXPECT_EQ(UnwrapString(file), text) << size;
  }
}

TEST(NrbfString, ReaderAcceptsLibrariesOtherStringsAndBytesAfterTheEnd) {
  const std::string library = Bytes({0x0C, 5, 0, 0, 0, 3}) + "lib";
  const std::string other = Bytes({0x06, 2, 0, 0, 0, 2}) + "no";
  const std::string root = Bytes({0x06, 1, 0, 0, 0, 3}) + "yes";
  // A non-minimal length (0x83 0x00 is 3) is still a length.
  const std::string longPrefix = Bytes({0x06, 1, 0, 0, 0, 0x83, 0x00}) + "yes";
  // The reader has to pass over the library and the string with id 2, take the one with id 1 and
  // ignore the 0x42 after the end.
  EXPECT_EQ(UnwrapString(kHeader + library + other + root + Bytes({0x0B, 0x42})), "yes");
  EXPECT_EQ(UnwrapString(kHeader + longPrefix + Bytes({0x0B})), "yes");
}

TEST(NrbfString, ReaderRejectsWhatIsNotAStreamWithAStringRoot) {
  using Kind = SaveError::Kind;
  const std::string root = Bytes({0x06, 1, 0, 0, 0, 2}) + "{}";
  struct Case {
    const char* name;
    std::string bytes;
    Kind kind;
  };
  // kRootNotString is kept for streams whose root is no string; other damage is kNotNrbf. One row
  // claims 2147483647 bytes with three present, so a length has to be checked against what is
  // left.
  const std::vector<Case> cases = {
      {"empty", "", Kind::kNotNrbf},
      {"plain JSON", "{\"_day\":3}", Kind::kNotNrbf},
      {"header cut short", kHeader.substr(0, 9), Kind::kNotNrbf},
      {"version 2.0",
       Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}) + root +
           Bytes({0x0B}),
       Kind::kNotNrbf},
      {"no MessageEnd", kHeader + root, Kind::kNotNrbf},
      {"length beyond the bytes present",
       kHeader + Bytes({0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "{}" + Bytes({0x0B}),
       Kind::kNotNrbf},
      {"length prefix of six bytes",
       kHeader + Bytes({0x06, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + Bytes({0x0B}),
       Kind::kNotNrbf},
      {"root is a class", kHeader + Bytes({0x05, 1, 0, 0, 0, 0}) + Bytes({0x0B}),
       Kind::kRootNotString},
      {"root is a primitive array", kHeader + Bytes({0x0F, 1, 0, 0, 0, 0, 0, 0, 0, 8, 0x0B}),
       Kind::kRootNotString},
      {"only a string that is not the root", kHeader + Bytes({0x06, 2, 0, 0, 0, 0, 0x0B}),
       Kind::kRootNotString},
      {"root string twice", kHeader + root + root + Bytes({0x0B}), Kind::kNotNrbf},
  };
  for (const Case& c : cases) {
    SaveError error;
    EXPECT_FALSE(UnwrapString(c.bytes, &error)) << c.name;
    EXPECT_EQ(error.kind, c.kind) << c.name << ": " << error.message;
    EXPECT_FALSE(error.message.empty()) << c.name;
  }
}

TEST(NrbfString, EveryTruncationOfAFileIsAnError) {
  // 200 needs a two-byte length, so one cut falls inside the prefix. The file has 22 + 2 + 200 + 1
  // = 225 bytes, and the longest cut, 224, lacks just the end byte.
  const std::string file = WrapString(std::string(200, 'a'));
  for (std::size_t size = 0; size < file.size(); ++size) {
    SaveError error;
    EXPECT_FALSE(UnwrapString(file.substr(0, size), &error)) << size;
    EXPECT_EQ(error.kind, SaveError::Kind::kNotNrbf) << size;
  }
}

}  // namespace
