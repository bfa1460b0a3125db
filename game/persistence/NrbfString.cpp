/*
 * Packs one UTF-8 text into an MS-NRBF stream and gets the root string back out of one. Wrapping
 * appends fixed header fields, the length-prefixed text and an end marker. Unwrapping moves a
 * cursor over the bytes, checks the header, then takes record after record until the end marker,
 * keeping the string whose object id equals the header's root id. Other strings and library
 * records are read only to step past them. Failures go through one helper that fills the optional
 * error and returns an empty optional.
 */
#include "game/persistence/NrbfString.h"

#include <cassert>
#include <cstdint>
#include <limits>

namespace game::nrbf {

namespace {

enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Records that begin with the object id of what they define.
bool DefinesObject(std::uint8_t type) {
  // kBinaryObjectString starts with an id too, but it is left out because UnwrapString handles it
  // before asking here.
  return (type >= kClassWithId && type <= kClassWithMembersAndTypes) || type == kBinaryArray ||
         (type >= kArraySinglePrimitive && type <= kArraySingleString);
}

void AppendInt32(std::string& out, std::int32_t value) {
  // Least significant byte first, whatever the machine's own order: 1 becomes 01 00 00 00 and -1
  // becomes FF FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((bits >> shift) & 0xFF);
}

// Reads the stream front to back; every read checks the bytes that are left first.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }

  bool Byte(std::uint8_t& out) {
    if (AtEnd()) return false;
    out = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }

  bool Int32(std::int32_t& out) {
    // pos_ never passes the end, so this unsigned difference cannot wrap. A failed read consumes
    // nothing.
    if (bytes_.size() - pos_ < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      // The inner cast to an unsigned byte keeps values from 0x80 up from spreading sign bits over
      // the higher bytes.
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    }
    pos_ += 4;
    out = static_cast<std::int32_t>(bits);
    return true;
  }

  // A length-prefixed string; the error says what was wrong with it.
  bool String(std::string_view& out, std::string& error) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) {
        error = "the stream ends inside a string length";
        return false;
      }
      // The fifth byte supplies bits 28 to 30, so 0x07 is the largest that fits. The test also
      // refuses a fifth byte with its high bit set, which bounds the loop at five bytes.
      if (i == 4 && b > 0x07) {
        error = "a string length does not fit in 31 bits";
        return false;
      }
      // Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Checked first because substr would quietly return a shorter piece instead of failing.
    if (length > bytes_.size() - pos_) {
      error = "a string declares " + std::to_string(length) + " bytes but only " +
              std::to_string(bytes_.size() - pos_) + " remain";
      return false;
    }
    // A view into the caller's bytes, not a copy; it is valid only as long as they are.
    out = bytes_.substr(pos_, length);
    pos_ += length;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::optional<std::string> Fail(SaveError* error, SaveError::Kind kind, std::string message) {
  if (error) *error = {kind, std::move(message)};
  return std::nullopt;
}

}  // namespace

void AppendLength(std::string& out, std::uint32_t length) {
  // For 300, the low seven bits are 44, written as AC with the high bit set; 300 >> 7 = 2 then
  // ends the number. A length of 0 writes a single zero byte.
  while (length >= 0x80) {
    out += static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  out += static_cast<char>(length);
}

std::string WrapString(std::string_view utf8) {
  assert(utf8.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  std::string out;
  // 28 is the most the framing can take: 1 type byte, 16 for the four header numbers, 1 type byte,
  // 4 for the object id, up to 5 for the length and 1 for the end marker.
  out.reserve(utf8.size() + 28);
  out += static_cast<char>(kSerializedStreamHeader);
  AppendInt32(out, 1);   // root id
  AppendInt32(out, -1);  // header id
  AppendInt32(out, 1);   // major version
  AppendInt32(out, 0);   // minor version
  out += static_cast<char>(kBinaryObjectString);
  AppendInt32(out, 1);  // object id
  AppendLength(out, static_cast<std::uint32_t>(utf8.size()));
  out.append(utf8);
  out += static_cast<char>(kMessageEnd);
  return out;
}

std::optional<std::string> UnwrapString(std::string_view stream, SaveError* error) {
  using Kind = SaveError::Kind;
  Reader in(stream);
  std::uint8_t type = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Byte(type) || type != kSerializedStreamHeader)
    return Fail(error, Kind::kNotNrbf, "not an MS-NRBF stream: no serialization header");
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor))
    return Fail(error, Kind::kNotNrbf, "not an MS-NRBF stream: the header is cut short");
  if (major != 1 || minor != 0)
    return Fail(
        error, Kind::kNotNrbf,
        "not an MS-NRBF stream: version " + std::to_string(major) + "." + std::to_string(minor));

  std::optional<std::string> root;
  for (;;) {
    // Taken before the type byte is read, so error messages give the start of the record.
    const std::size_t at = in.Position();
    if (!in.Byte(type))
      return Fail(error, Kind::kNotNrbf, "the MS-NRBF stream ends without MessageEnd");
    if (type == kMessageEnd) break;
    std::string why;
    std::int32_t id = 0;
    std::string_view text;
    if (type == kBinaryObjectString) {
      if (!in.Int32(id) || !in.String(text, why)) {
        // `why` is still empty when the id was cut short, since only String fills it.
        return Fail(error, Kind::kNotNrbf,
                    "the MS-NRBF string at byte " + std::to_string(at) +
                        " is broken: " + (why.empty() ? "the stream ends inside it" : why));
      }
      if (id == rootId) {
        if (root) return Fail(error, Kind::kNotNrbf, "the MS-NRBF root object appears twice");
        // An empty text also engages the optional, so an empty root string differs from a missing
        // one.
        root.emplace(text);
      }
    } else if (type == kBinaryLibrary) {
      if (!in.Int32(id) || !in.String(text, why))
        return Fail(error, Kind::kNotNrbf, "the MS-NRBF library record is broken");
    } else if (DefinesObject(type) && in.Int32(id) && id == rootId) {
      // Testing the condition may already have consumed the id; that does not matter, as this
      // branch and the next both end the reading.
      return Fail(
          error, Kind::kRootNotString,
          "the MS-NRBF root object is not a string (record type " + std::to_string(type) + ")");
    } else {
      return Fail(error, Kind::kNotNrbf,
                  "unsupported MS-NRBF record type " + std::to_string(type) + " at byte " +
                      std::to_string(at));
    }
  }
  if (!root) return Fail(error, Kind::kRootNotString, "the MS-NRBF stream has no root string");
  return root;
}

}  // namespace game::nrbf
