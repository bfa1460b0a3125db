#include <array>
#include <string_view>

#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

// The faces a web page carries, cut at build time to the characters its texts use
// (tools/web_fonts.py) and packed with its data under /fonts: a page has no fontconfig and no
// system fonts to ask.
struct PageFace {
  std::string_view family;
  std::string_view regular;
  std::string_view bold;
};

constexpr std::array kPageFaces{
    PageFace{"DejaVu Sans", "/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"},
    PageFace{"Noto Sans CJK JP", "/fonts/NotoSansCJKjp-Regular.otf",
             "/fonts/NotoSansCJKjp-Bold.otf"},
    PageFace{"Noto Sans CJK KR", "/fonts/NotoSansCJKkr-Regular.otf",
             "/fonts/NotoSansCJKkr-Bold.otf"},
    PageFace{"Noto Sans CJK SC", "/fonts/NotoSansCJKsc-Regular.otf",
             "/fonts/NotoSansCJKsc-Bold.otf"},
};

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
  for (const PageFace& face : kPageFaces) {
    if (face.family == family)
      return FontFile{std::string(bold ? face.bold : face.regular), 0, bold};
  }
  return std::nullopt;
}

}  // namespace engine
