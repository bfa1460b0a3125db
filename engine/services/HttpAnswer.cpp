#include <nlohmann/json.hpp>

#include "engine/services/HttpGameBackend.h"
#include "engine/services/Url.h"

namespace engine {

// The endpoint as the client will be given it: https anywhere, plain http only to this machine
// (a test's server). The setting's own text never goes into an error: it may hold a secret.
std::optional<std::string> AcceptedBackendEndpoint(const std::string& endpoint, std::string* why) {
  const std::optional<Url> url = ParseUrl(endpoint, why);
  if (!url) return std::nullopt;
  if (url->scheme == "https" || (url->scheme == "http" && IsLoopbackHost(url->host)))
    return url->Text();
  *why = url->scheme == "http" ? "plain http goes only to this machine" : "the scheme is not https";
  return std::nullopt;
}

std::optional<std::string> HttpGameBackend::SignUpUrl(const BackendSettings& settings,
                                                      std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (settings.endpoint.empty()) return fail("no backend endpoint is set");
  std::string why;
  const auto endpoint = AcceptedBackendEndpoint(settings.endpoint, &why);
  if (!endpoint) return fail("the backend endpoint is not used: " + why);
  if (settings.appId.empty() || settings.appKey.empty())
    return fail("the backend application keys are not set");
  return *endpoint + "/federation/signup";
}

BackendResult HttpGameBackend::ReadAnswer(long status, std::string_view answer) {
  BackendResult result;
  result.status = status;
  const bool object = nlohmann::json::parse(answer, nullptr, false).is_object();
  if (status >= 200 && status < 300 && object) {
    result.ok = true;
    result.message = "ok";
  } else if (status >= 200 && status < 300) {
    result.message = "unreadable answer";
  } else {
    // Never the server's own words: they may echo the token or the keys in any disguise.
    result.message = "refused";
  }
  return result;
}

}  // namespace engine
