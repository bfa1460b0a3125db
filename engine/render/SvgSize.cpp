/*
 * Works on the text of an SVG's root tag, cut from the first "<svg" to the next ">", without
 * parsing XML. ReadSvgSize finds a size there, and SvgStretchedTo needs that size before it writes
 * a new root tag in front of the untouched rest of the document. Both search a copy of the tag
 * text that begins with a space, because an attribute name counts only after white space.
 */
#include "engine/render/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/NumberChars.h"

namespace engine {

namespace {

// The value of attribute `name` inside the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // The name is searched as plain text, so "width" also turns up inside "stroke-width"; the
  // character before it and the "=" after it decide whether this is the attribute, and if not the
  // search goes on past it.
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                       tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ')
      ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && tag[p] == ' ')
        ++p;
      if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
      const char quote = tag[p];
      const std::size_t end = tag.find(quote, p + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return tag.substr(p + 1, end - p - 1);
    }
    at += name.size();
  }
  return std::nullopt;
}

// A length in pixels: a plain number or one with "px"; relative lengths give nothing.
std::optional<float> Length(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
  // Zero and negative lengths count as no length. "24" and "24px" both give 24, while "50%" fails
  // on its unit below.
  if (ec != std::errc() || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
  while (!unit.empty() && unit.back() == ' ')
    unit.remove_suffix(1);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

// Takes the last two of four numbers parted by spaces or commas: "0 0 24 12" gives 24 x 12. All
// four must be readable, though the first two are not used.
std::optional<Vec2> ViewBoxSize(std::string_view box) {
  float v[4] = {};
  const char* p = box.data();
  const char* end = box.data() + box.size();
  for (float& f : v) {
    while (p < end && (*p == ' ' || *p == ','))
      ++p;
    const auto [next, ec] = engine::FromChars(p, end, f);
    if (ec != std::errc() || !std::isfinite(f)) return std::nullopt;
    p = next;
  }
  if (v[2] <= 0.0f || v[3] <= 0.0f) return std::nullopt;
  return Vec2{v[2], v[3]};
}

// Removes attribute `name` (with its value) from the tag text, when it is there.
void EraseAttribute(std::string& tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ')
      ++p;
    if (!startsWord || p >= tag.size() || tag[p] != '=') {
      at += name.size();
      continue;
    }
    ++p;
    while (p < tag.size() && tag[p] == ' ')
      ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return;
    const std::size_t end = tag.find(tag[p], p + 1);
    if (end == std::string::npos) return;
    // The search resumes at the same place, where the following text has moved up; the space
    // before it remains, so the next attribute still starts a word.
    tag.erase(at, end + 1 - at);
  }
}

}  // namespace

std::optional<std::string> SvgStretchedTo(std::string_view svg, int width, int height) {
  const auto size = ReadSvgSize(svg);
  const std::size_t open = svg.find("<svg");
  if (!size || open == std::string_view::npos) return std::nullopt;
  // Needs no check for a missing ">", since ReadSvgSize gives a size only when it found one after
  // the same "<svg".
  const std::size_t close = svg.find('>', open);
  std::string tag = " " + std::string(svg.substr(open + 4, close - open - 4));
  const bool hasBox = Attribute(tag, "viewBox").has_value();
  for (const char* name : {"width", "height", "preserveAspectRatio"})
    EraseAttribute(tag, name);
  std::string out(svg.substr(0, open));
  // The new attributes go before the old ones, so that the slash of a self-closing tag, kept at
  // the end of the tag text, stays next to its ">".
  out += "<svg width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"";
  // Without a view box the drawing's own size is the box that is stretched.
  if (!hasBox) {
    out += " viewBox=\"0 0 " + std::to_string(size->x) + " " + std::to_string(size->y) + "\"";
  }
  out += tag;
  out += svg.substr(close);
  return out;
}

std::optional<Vec2> ReadSvgSize(std::string_view svg) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  // Start the tag text with a space so the first attribute is found like the others.
  const std::string tag = " " + std::string(svg.substr(open + 4, close - open - 4));
  const auto width = Attribute(tag, "width");
  const auto height = Attribute(tag, "height");
  const std::optional<float> w = width ? Length(*width) : std::nullopt;
  const std::optional<float> h = height ? Length(*height) : std::nullopt;
  // Both lengths must be usable or neither is taken: a width of "100%" and a height of "50" with
  // the view box "0 0 24 12" give 24 x 12, not a mix.
  if (w && h) return Vec2{*w, *h};
  const auto box = Attribute(tag, "viewBox");
  return box ? ViewBoxSize(*box) : std::nullopt;
}

}  // namespace engine
