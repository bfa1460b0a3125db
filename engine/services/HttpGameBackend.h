#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GameBackendClient.h"

namespace engine {

struct CurlLibrary;

// Where the backend is and how this build is known to it: settings of the install, never part
// of the program. The keys are secrets: they go into request headers and nowhere else.
struct BackendSettings {
  std::string endpoint;  // "https://host/path"; plain http only to a loopback host (tests)
  std::string appId;
  std::string appKey;
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxResponseBytes = std::size_t{64} << 10;
};

// The endpoint as the client will be given it: https anywhere, plain http only to this machine
// (a test's server); nothing, with the reason in `why`, when it is not used.
std::optional<std::string> AcceptedBackendEndpoint(const std::string& endpoint, std::string* why);

// The backend over HTTP with libcurl. Requests run on curl's multi interface, advanced by
// DeliverCallbacks on the main loop, so nothing blocks a frame and every callback arrives
// there. Certificates and host names are verified, redirects are not followed, and an answer
// larger than the cap fails the request. A failure's message is a fixed text of the game's or of
// curl's, never the server's words, so that nothing it echoes of the secrets reaches a log.
// A web page has no libcurl: its requests go through the browser's fetch, with the same checks
// and the same fixed texts (HttpGameBackendPage.cpp).
class HttpGameBackend final : public GameBackendClient {
 public:
  explicit HttpGameBackend(BackendSettings settings);
  ~HttpGameBackend() override;
  HttpGameBackend(const HttpGameBackend&) = delete;
  HttpGameBackend& operator=(const HttpGameBackend&) = delete;

  bool Initialize(std::string* error) override;
  void FederatedSignUp(const std::string& token, const std::string& federation,
                       const std::string& memo, Done done) override;
  void DeliverCallbacks() override;

  bool Busy() const { return !requests_.empty(); }

  // What a finished exchange's answer means, from the HTTP status and the body whatever its
  // bytes; the message is always one of the game's own fixed texts.
  static BackendResult ReadAnswer(long status, std::string_view body);

 private:
  // The sign-up's address when the settings can be used, else nothing with the reason in `error`
  // (both builds check the same way; the desktop's and the page's clients differ only after).
  static std::optional<std::string> SignUpUrl(const BackendSettings& settings, std::string* error);
  struct Request;
  void Finish(Request& request, int curlCode);

  BackendSettings settings_;
  std::string url_;                    // of the sign-up, from the endpoint as it was checked
  const CurlLibrary* curl_ = nullptr;  // loaded by Initialize
  void* multi_ = nullptr;              // CURLM*
  std::vector<std::unique_ptr<Request>> requests_;
};

}  // namespace engine
