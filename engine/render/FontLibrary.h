#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;
struct TtfFunctions;

// Where a face lives on disk: a file and the index of the face inside it (a .ttc holds several).
struct FontFile {
  std::string path;
  int index = 0;
  bool bold = false;  // the file is a bold face (else bold is drawn by emboldening)
};

// Asks fontconfig for the face of `family` (render/FontFiles.cpp; a web page looks in the table
// of the faces it carries, render/FontFilesPage.cpp); nothing unless the family itself is found
// (no look-alike substitute, so that Japanese never comes out in Chinese glyph shapes).
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);

// One face at one pixel size, with the glyphs measured so far and those drawn in a colour as
// textures.
struct Font {
  struct Glyph {
    SDL_Texture* texture = nullptr;  // coloured glyphs only; nullptr for blanks
    int width = 0;
    int height = 0;
    int minX = 0;  // left bearing; the texture starts at min(0, minX) from the pen
    int advance = 0;
  };
  TTF_Font* ttf = nullptr;
  int pixelSize = 0;
  int outline = 0;  // pixels
  int ascent = 0;
  int height = 0;    // ascent + descent
  int lineSkip = 0;  // distance between baselines
  std::unordered_map<char32_t, Glyph> glyphs;
  // The same glyphs in a colour of their own, by character and colour (0xRRGGBB in the low
  // bits): drawn without a colour tint they take SDL's fast copy.
  std::unordered_map<std::uint64_t, Glyph> coloured;
};

// The faces of the five languages: Korean, Japanese and Simplified Chinese each in their own
// regional face, Spanish and English (and anything else) in the Latin face. A language whose
// face is missing is reported once in the log and falls back to the Latin face.
class FontLibrary {
 public:
  FontLibrary(Log& log, SDL_Renderer* renderer);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The family fontconfig is asked for, by language name; others use the Latin family.
  static std::string FamilyFor(std::string_view language);
  static constexpr const char* kLatinFamily = "DejaVu Sans";
  // Loads the font libraries, starts fontconfig and looks up the faces of `language` and of the
  // Latin family, both weights, on a thread of their own, so that the first texts drawn find
  // them ready: fontconfig's start reads its whole configuration and font caches (several
  // milliseconds). Every library made afterwards takes these answers as its own lookups would
  // have found them.
  static void LookUpEarly(std::string_view language);
  // Replaces the family of a language (tests use it to simulate a missing font).
  void SetFamily(std::string language, std::string family);

  // The face for the language at the pixel size, or nullptr when not even the Latin face opens.
  // With an outline (pixels) its glyphs are the outline around the plain glyphs' shapes, drawn
  // under them to edge the text.
  Font* Get(std::string_view language, bool bold, int pixelSize, int outline = 0);
  // The glyph's metrics and the size it is drawn at (no texture: see ColouredGlyphOf).
  const Font::Glyph& GlyphOf(Font& font, char32_t ch);
  // The glyph with its pixels in the colour `rgb` (0xRRGGBB) and its own coverage as alpha:
  // the same pixels as the white glyph tinted by that colour.
  const Font::Glyph& ColouredGlyphOf(Font& font, char32_t ch, std::uint32_t rgb);
  int Kerning(Font& font, char32_t previous, char32_t ch) const;

 private:
  struct Source {
    std::optional<FontFile> file;
    bool looked = false;
  };
  // Get's answers by language, weight and sizes: texts ask for their face on every frame.
  template <class Text>
  struct Key {
    bool bold = false;
    int pixelSize = 0;
    int outline = 0;
    Text language;
  };
  using FoundKey = Key<std::string>;
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const Key<A>& a, const Key<B>& b) const {
      if (a.bold != b.bold) return a.bold < b.bold;
      if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
      if (a.outline != b.outline) return a.outline < b.outline;
      return std::string_view(a.language) < std::string_view(b.language);
    }
  };
  // SDL_ttf, loaded and started on first use; nullptr (reported once) when it cannot be loaded.
  const TtfFunctions* Ttf();
  // Writes the line to the log unless it was written before.
  void Report(const std::string& report);
  Font* Find(std::string_view language, bool bold, int pixelSize, int outline);
  const std::optional<FontFile>& Lookup(const std::string& family, bool bold);
  Font* Open(const FontFile& file, bool embolden, int pixelSize, int outline);

  Log& log_;
  SDL_Renderer* renderer_ = nullptr;
  const TtfFunctions* ttf_ = nullptr;
  bool ttfAsked_ = false;
  std::map<std::string, std::string, std::less<>> families_;
  std::map<std::string, Source, std::less<>> sources_;  // by family and weight
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
  std::vector<std::string> reported_;
  std::map<FoundKey, Font*, KeyOrder> found_;
};

}  // namespace engine
