#include "engine/platform/Page.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

namespace engine::page {

namespace {

struct Handlers {
  std::function<std::string()> state;
  std::function<void(bool visible)> visibility;
  std::function<void(bool stored, const std::string& error)> store;
  UploadChosen upload;
  std::size_t uploadMaxBytes = 0;
  std::string uploadBuffer;  // where the page's script writes the chosen file's bytes
};

Handlers& Current() {
  static Handlers handlers;
  return handlers;
}

}  // namespace

void SetState(std::function<std::string()> state) {
  Current().state = std::move(state);
}

void SetVisibility(std::function<void(bool visible)> changed) {
  Current().visibility = std::move(changed);
}

void SetStoreReport(std::function<void(bool stored, const std::string& error)> report) {
  Current().store = std::move(report);
}

#ifdef __EMSCRIPTEN__

// Called by the page's script (app/web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* castle_state() {
  static std::string text;
  text = Current().state ? Current().state() : std::string("null");
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void castle_visibility(int visible) {
  if (Current().visibility) Current().visibility(visible != 0);
}

// The browser's back (a phone's back gesture) is the game's back key, as on a phone.
EMSCRIPTEN_KEEPALIVE void castle_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
  }
}

EMSCRIPTEN_KEEPALIVE void castle_stored(int stored, const char* error) {
  if (Current().store) Current().store(stored != 0, error ? error : "");
}

// Room for the `size` bytes of a chosen file, which the page's script copies in before
// castle_uploaded; nothing past the size asked for.
EMSCRIPTEN_KEEPALIVE char* castle_upload_buffer(double size) {
  Handlers& h = Current();
  if (!h.upload || size < 0 || size > static_cast<double>(h.uploadMaxBytes)) return nullptr;
  h.uploadBuffer.assign(static_cast<std::size_t>(size), '\0');
  return h.uploadBuffer.data();
}

// The file the player chose: 0 its bytes are in the buffer, 1 it is larger than asked for
// (`size` bytes), 2 the browser could not read it (`error`).
EMSCRIPTEN_KEEPALIVE void castle_uploaded(int status, double size, const char* name,
                                          const char* error, double modifiedSeconds) {
  Handlers& h = Current();
  auto chosen = std::move(h.upload);
  h.upload = nullptr;
  if (!chosen) return;
  files::ReadResult read;
  const std::string file = name ? name : "";
  if (status == 0) {
    read.status = files::ReadResult::Status::kOk;
    read.bytes = std::move(h.uploadBuffer);
  } else if (status == 1) {
    read.status = files::ReadResult::Status::kTooLarge;
    read.error = file + " is too large (" + std::to_string(static_cast<long long>(size)) +
                 " bytes, at most " + std::to_string(h.uploadMaxBytes) + ")";
  } else {
    read.error = file + ": " + (error ? error : "the browser could not read it");
  }
  h.uploadBuffer.clear();
  chosen(std::move(read), file, modifiedSeconds);
}

}  // extern "C"

void DataWritten() {
  EM_ASM({
    if (Module.castleStore) Module.castleStore();
  });
}

bool Storing() {
  return EM_ASM_INT({ return Module.castleStoring && Module.castleStoring() ? 1 : 0; }) != 0;
}

void Download(const std::string& name, std::string_view bytes) {
  EM_ASM(
      {
        if (Module.castleDownload)
          Module.castleDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
      },
      name.c_str(), bytes.data(), bytes.size());
}

void ChooseUpload(std::size_t maxBytes, UploadChosen chosen) {
  Current().upload = std::move(chosen);
  Current().uploadMaxBytes = maxBytes;
  EM_ASM(
      {
        if (Module.castleChooseUpload) Module.castleChooseUpload($0);
      },
      static_cast<double>(maxBytes));
}

void ShowNotice(const std::string& text) {
  EM_ASM(
      {
        if (Module.castleNotice) Module.castleNotice(UTF8ToString($0));
      },
      text.c_str());
}

#else

void DataWritten() {}

bool Storing() {
  return false;
}

void ShowNotice(const std::string&) {}

void Download(const std::string&, std::string_view) {}

void ChooseUpload(std::size_t, UploadChosen) {}

#endif

}  // namespace engine::page
