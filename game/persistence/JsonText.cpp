/*
 * Turns a JSON tree into compact text and reads text back into a tree. Writing walks the value
 * recursively: AppendValue appends to one shared output string and passes strings and numbers to
 * their own helpers. Reading first measures the nesting with a flat scan and only then calls the
 * parser, so the depth limit applies before a tree is built. A text that is too deep or does not
 * parse comes back as an empty optional.
 */
#include "game/persistence/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/NumberChars.h"
#include "engine/platform/Utf8.h"

namespace game::json_text {

namespace {

template <class Number>
void AppendNumber(std::string& out, Number value) {
  // A 64-bit integer takes at most 20 characters and a double in shortest form 24, so both fit.
  // The result has no terminating null, which is why its end is taken from the returned pointer.
  char buffer[64];
  const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendString(std::string& out, std::string_view raw) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string text = engine::utf8::Sanitized(raw);
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        AppendValue(out, member);
      }
      out += '}';
      break;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        AppendValue(out, element);
      }
      out += ']';
      break;
    }
    case Type::string:
      AppendString(out, value.get_ref<const std::string&>());
      break;
    case Type::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Type::number_integer:
      AppendNumber(out, value.get<std::int64_t>());
      break;
    // Kept apart from the signed case because values above the signed 64-bit maximum would change
    // if read as int64.
    case Type::number_unsigned:
      AppendNumber(out, value.get<std::uint64_t>());
      break;
    case Type::number_float: {
      const double number = value.get<double>();
      // Infinities and NaN have no JSON spelling; writing them as digits or names would make the
      // whole text unparsable.
      if (std::isfinite(number)) {
        AppendNumber(out, number);
      } else {
        out += "null";
      }
      break;
    }
    // A null value lands here, and so do the library's binary and discarded kinds, which have no
    // JSON text.
    default:
      out += "null";
      break;
  }
}

// Deepest nesting of arrays and objects, counted outside strings. Malformed text may be counted
// loosely; the parser rejects it afterwards anyway.
int NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is passed over whatever it is, so an escaped quote does
      // not end the string and the brackets behind it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // One level past the limit settles the answer: with a limit of 64, the 65th nested bracket
      // ends the scan and 65 is returned.
      if (deepest > stopAbove) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string Write(const nlohmann::ordered_json& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

std::optional<nlohmann::ordered_json> Parse(std::string_view text, SaveError* error, int maxDepth) {
  if (NestingDepth(text, maxDepth) > maxDepth) {
    if (error)
      *error = {SaveError::Kind::kBadJson,
                "the JSON text nests deeper than " + std::to_string(maxDepth) + " levels"};
    return std::nullopt;
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception& e) {
    if (error)
      *error = {SaveError::Kind::kBadJson,
                std::string("the JSON text does not parse: ") + e.what()};
    return std::nullopt;
  }
}

}  // namespace game::json_text
