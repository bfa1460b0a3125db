// Feeds arbitrary answers to the reader of the backend's answers: the first two bytes are the
// HTTP status, the rest the body. It must never crash, accept only a JSON object with a 2xx
// status, and leave only one of the game's own messages, never the server's words.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/HttpGameBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const long status = (data[0] << 8 | data[1]) % 1000;
  const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  const engine::BackendResult result = engine::HttpGameBackend::ReadAnswer(status, body);
  if (result.ok && (status < 200 || status >= 300)) __builtin_trap();
  if (result.status != status || result.message.empty()) __builtin_trap();
  const std::string_view message = result.message;
  if (message != "ok" && message != "unreadable answer" && message != "refused") __builtin_trap();
  return 0;
}
