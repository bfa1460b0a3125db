/*
 * Turns a language, weight, size and outline into an open font, and a character into measured or
 * coloured glyphs. Get answers from a cache or goes through Find, which picks the family, has
 * Lookup find its file and has Open share one font per file and style. An early lookup on another
 * thread can have the files ready, and Lookup waits for it if it is still running. Failures are
 * cached like successes, so a missing font costs one search and one log line, not one per frame.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <mutex>

#include "engine/platform/Log.h"
#include "engine/platform/Work.h"
#include "engine/render/FontLibraries.h"

namespace engine {

namespace {

// Encodes one code point by its size: U+00E9 gives C3 A9. Surrogates and values past U+10FFFF are
// not checked for.
std::string Utf8Of(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

// LookUpEarly stores under this key and Lookup searches by it, so both have to build it here.
std::string SourceKey(const std::string& family, bool bold) {
  return family + (bold ? "|bold" : "|regular");
}

// The answers of LookUpEarly, by SourceKey, once its thread is done.
using EarlyAnswers = std::map<std::string, std::optional<FontFile>, std::less<>>;

// Shared by every FontLibrary of the process; the mutex guards the future itself, not the wait for
// its result.
struct EarlyLookup {
  std::mutex mutex;
  std::shared_future<EarlyAnswers> answers;
};

EarlyLookup& Early() {
  static EarlyLookup early;
  return early;
}

// Returns a copy, so the caller waits for the answers without holding the lock. It is not valid
// when no early lookup was started.
std::shared_future<EarlyAnswers> EarlyAnswersIfAny() {
  EarlyLookup& early = Early();
  const std::lock_guard lock(early.mutex);
  return early.answers;
}

}  // namespace

FontLibrary::FontLibrary(Log& log, SDL_Renderer* renderer) : log_(log), renderer_(renderer) {}

// The textures belong to the renderer, so this has to run before the renderer is destroyed. Fonts
// are closed before Quit, and ttf_ is set whenever fonts_ has entries, since Find gets it before
// opening one.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    for (auto& [ch, glyph] : font->glyphs)
      if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    for (auto& [key, glyph] : font->coloured)
      if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    ttf_->CloseFont(font->ttf);
  }
  if (ttf_) ttf_->Quit();
}

std::string FontLibrary::FamilyFor(std::string_view language) {
  if (language == "Korean") return "Noto Sans CJK KR";
  if (language == "Japanese") return "Noto Sans CJK JP";
  if (language == "ChineseSimplified") return "Noto Sans CJK SC";
  return kLatinFamily;
}

void FontLibrary::SetFamily(std::string language, std::string family) {
  families_[std::move(language)] = std::move(family);
  // Cached answers may come from the old family. The fonts themselves stay in fonts_, so pointers
  // already handed out remain good.
  found_.clear();
}

void FontLibrary::LookUpEarly(std::string_view language) {
  std::vector<std::string> families{kLatinFamily};
  if (FamilyFor(language) != kLatinFamily) families.push_back(FamilyFor(language));
  EarlyLookup& early = Early();
  const std::lock_guard lock(early.mutex);
  // Only the first call in the process starts a lookup; families it did not cover are searched for
  // by Lookup when needed.
  if (early.answers.valid()) return;
  // The families are captured by copy because the work can outlast this call.
  early.answers = StartWork([families] {
                    // The first lookup loads the font libraries here, beside the start.
                    EarlyAnswers answers;
                    for (const std::string& family : families) {
                      for (const bool bold : {false, true})
                        answers[SourceKey(family, bold)] = FindFontFile(family, bold);
                    }
                    return answers;
                  }).share();
}

const std::optional<FontFile>& FontLibrary::Lookup(const std::string& family, bool bold) {
  const std::string key = SourceKey(family, bold);
  Source& source = sources_[key];
  // The flag is separate from the file so that a search that found nothing is not repeated.
  if (!source.looked) {
    source.looked = true;
    const std::shared_future<EarlyAnswers> early = EarlyAnswersIfAny();
    // get() blocks until the early thread is done. The pointer refers to the future's shared
    // state, which the local copy `early` keeps alive.
    const EarlyAnswers* answers = early.valid() ? &early.get() : nullptr;
    const auto found = answers ? answers->find(key) : EarlyAnswers::const_iterator{};
    // An early answer of "not found" is taken as it is; only a family missing from the answers is
    // searched for here.
    source.file = answers && found != answers->end() ? found->second : FindFontFile(family, bold);
  }
  return source.file;
}

const TtfFunctions* FontLibrary::Ttf() {
  // After a failed load this returns null without trying again.
  if (ttfAsked_) return ttf_;
  ttfAsked_ = true;
  const char* why = nullptr;
  const FontLibraries* libraries = LoadFontLibraries(&why);
  if (!libraries) {
    Report(std::string("fonts cannot be drawn: ") + why);
    return nullptr;
  }
  // Counted by the library: every library instance pairs its own init and quit.
  libraries->ttf.Init();
  ttf_ = &libraries->ttf;
  return ttf_;
}

void FontLibrary::Report(const std::string& report) {
  if (std::find(reported_.begin(), reported_.end(), report) != reported_.end()) return;
  reported_.push_back(report);
  log_.Write(report);
}

Font* FontLibrary::Get(std::string_view language, bool bold, int pixelSize, int outline) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  outline = std::clamp(outline, 0, 100);
  // The key holds a view, so a hit, the usual case, needs no string built for the language.
  const Key<std::string_view> key{bold, pixelSize, outline, language};
  if (const auto it = found_.find(key); it != found_.end()) return it->second;
  Font* font = Find(language, bold, pixelSize, outline);
  // A null font is stored too, and stays the answer until SetFamily clears the cache.
  found_.emplace(FoundKey{bold, pixelSize, outline, std::string(language)}, font);
  return font;
}

Font* FontLibrary::Find(std::string_view language, bool bold, int pixelSize, int outline) {
  if (!Ttf()) return nullptr;
  const auto custom = families_.find(language);
  std::string family = custom != families_.end() ? custom->second : FamilyFor(language);
  std::optional<FontFile> file = Lookup(family, bold);
  if (!file) {
    Report("font not found for " + std::string(language) + ": " + family + "; using " +
           kLatinFamily);
    if (family == kLatinFamily) return nullptr;
    family = kLatinFamily;
    file = Lookup(family, bold);
    if (!file) return nullptr;
  }
  // Bold is imitated only when the file found is not bold already, to avoid thickening it twice.
  const bool embolden = bold && !file->bold;
  return Open(*file, embolden, pixelSize, outline);
}

Font* FontLibrary::Open(const FontFile& file, bool embolden, int pixelSize, int outline) {
  // Style and outline are state of the TTF_Font, so each combination needs a font of its own:
  // index 0, emboldened, size 24, outline 2 ends the key with "#0b@24o2". Languages that share a
  // file share the font.
  const std::string key = file.path + "#" + std::to_string(file.index) + (embolden ? "b" : "") +
                          "@" + std::to_string(pixelSize) + "o" + std::to_string(outline);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  TTF_Font* ttf = ttf_->OpenFontIndex(file.path.c_str(), pixelSize, file.index);
  if (!ttf) {
    Report("font cannot be opened: " + file.path + ": " + SDL_GetError());
    return nullptr;
  }
  if (embolden) ttf_->SetFontStyle(ttf, TTF_STYLE_BOLD);
  ttf_->SetFontHinting(ttf, TTF_HINTING_LIGHT);
  if (outline > 0) ttf_->SetFontOutline(ttf, outline);
  // Held by pointer, so its address stays the same while fonts_ grows; found_ and callers keep
  // that address.
  auto font = std::make_unique<Font>();
  font->ttf = ttf;
  font->pixelSize = pixelSize;
  font->outline = outline;
  font->ascent = ttf_->FontAscent(ttf);
  font->height = ttf_->FontHeight(ttf);
  font->lineSkip = ttf_->FontLineSkip(ttf);
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

const Font::Glyph& FontLibrary::GlyphOf(Font& font, char32_t ch) {
  if (const auto it = font.glyphs.find(ch); it != font.glyphs.end()) return it->second;
  Font::Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (ttf_->GlyphMetrics32(font.ttf, ch, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.minX = minX;
    glyph.advance = advance;
  }
  // If the metrics call fails, maxX and minX are both 0 and the character counts as blank. A blank
  // keeps its advance but has zero width, so no texture is made for it.
  const bool blank = ch == U' ' || ch == U'\t' || ch == 0x3000 || maxX <= minX;
  // The size of the glyph drawn alone is measured, not drawn: texts are laid out for every
  // record of a frame, and only their coloured glyphs are ever copied.
  int w = 0, h = 0;
  if (!blank && ttf_->SizeUTF8(font.ttf, Utf8Of(ch).c_str(), &w, &h) == 0) {
    glyph.width = w;
    glyph.height = h;
  }
  return font.glyphs.emplace(ch, glyph).first->second;
}

const Font::Glyph& FontLibrary::ColouredGlyphOf(Font& font, char32_t ch, std::uint32_t rgb) {
  // The character sits above 24 bits of colour: 'A' (0x41) in FF8000 gives 0x41FF8000. It is
  // widened first, as a 32-bit shift would lose its upper bits.
  const std::uint64_t key = (static_cast<std::uint64_t>(ch) << 24) | (rgb & 0xFFFFFFu);
  if (const auto it = font.coloured.find(key); it != font.coloured.end()) return it->second;
  // This is a copy, so the texture goes into the coloured entry and the measured one stays
  // without.
  Font::Glyph glyph = GlyphOf(font, ch);
  if (glyph.width > 0 && glyph.height > 0) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = ttf_->RenderGlyph32_Blended(font.ttf, ch, white);
    // The fixed format puts alpha in the top byte of a 32-bit pixel, which the masks below rely
    // on.
    SDL_Surface* surface =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (surface) {
      // White tinted by a colour is that colour: only the coverage (alpha) stays per pixel.
      for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, because they may be padded beyond the width.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
          row[x] = (row[x] & 0xFF000000u) | (rgb & 0xFFFFFFu);
      }
      glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
      if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Stored even when drawing failed; the texture is then null and is not tried again.
  return font.coloured.emplace(key, glyph).first->second;
}

int FontLibrary::Kerning(Font& font, char32_t previous, char32_t ch) const {
  // Zero stands for no previous character, as at the start of a text.
  if (previous == 0) return 0;
  return ttf_->GetFontKerningSizeGlyphs32(font.ttf, previous, ch);
}

}  // namespace engine
