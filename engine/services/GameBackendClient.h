#pragma once

#include <functional>
#include <string>

namespace engine {

// The answer of a backend request. `message` is short and safe to log: a fixed text chosen by the
// provider, never what the server said, which may echo a secret in any disguise.
struct BackendResult {
  bool ok = false;
  long status = 0;  // the HTTP status, or 0 when no answer came
  std::string message;
};

// The game's backend service: an initialisation and a federated sign-up with the identity
// token of the game services. Callbacks come only from DeliverCallbacks, on the main loop.
class GameBackendClient {
 public:
  using Done = std::function<void(BackendResult result)>;

  virtual ~GameBackendClient() = default;

  // Synchronous; false with `error` set when the client cannot be used (no endpoint set).
  virtual bool Initialize(std::string* error) = 0;
  virtual void FederatedSignUp(const std::string& token, const std::string& federation,
                               const std::string& memo, Done done) = 0;
  virtual void DeliverCallbacks() = 0;
};

}  // namespace engine
