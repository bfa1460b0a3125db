#include "engine/services/HttpGameBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Distinctive values, so that a search of a failure message finds them if they leak into it.
constexpr const char* kToken = "tok-3f9a-secret";
constexpr const char* kKey = "key-77-secret";

// A backend server on 127.0.0.1 with an ephemeral port, for one test.
class LocalServer {
 public:
  explicit LocalServer(httplib::Server::Handler handler) {
    server_.Post("/federation/signup", std::move(handler));
    // Binding happens before the thread starts, so the port is known by the time Endpoint() is
    // called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to about a second (500 times 2 ms) for the server to run, so that requests and the
    // destructor's stop() meet a running server.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~LocalServer() {
    // stop() makes the listening call return, which lets join() finish; destroying a thread that
    // is still joinable would end the process.
    server_.stop();
    thread_.join();
  }
  std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

BackendSettings Settings(const std::string& endpoint) {
  BackendSettings s;
  s.endpoint = endpoint;
  s.appId = "app-1";
  s.appKey = kKey;
  s.connectTimeoutMs = 1000;
  s.totalTimeoutMs = 5000;
  return s;
}

// Drives the client as the main loop would until the answer comes (bounded).
std::optional<BackendResult> SignUp(HttpGameBackend& backend) {
  // Stays empty if no callback comes. The loop sleeps for at least 10 s in total, longer than the
  // 5 s limit in Settings, so a request that times out still shows up as an answer.
  std::optional<BackendResult> answer;
  backend.FederatedSignUp(kToken, "desktop", "memo", [&](BackendResult r) { answer = r; });
  for (int i = 0; i < 5000 && !answer; ++i) {
    backend.DeliverCallbacks();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return answer;
}

TEST(HttpGameBackend, InitialisationFailsCleanlyWithoutAnUsableEndpoint) {
  for (const std::string endpoint :
       {"", "http://example.org/api", "ftp://127.0.0.1/", "http://localhost:@127.0.0.1:1",
        "http://127.0.0.1.example.org/", "http://0x7f.1/", "https://user:pass@example.org/"}) {
    HttpGameBackend backend(Settings(endpoint));
    std::string error;
    EXPECT_FALSE(backend.Initialize(&error)) << endpoint;
    EXPECT_FALSE(error.empty());
  }
  // A sign-up on a client that never started fails at once, in the words curl has for it.
  HttpGameBackend idle(Settings(""));
  const auto answer = SignUp(idle);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->message, "Failed initialization");
}

TEST(HttpGameBackend, SignUpPostsTheTokenKindAndMemoAndSucceedsOnAJsonAnswer) {
  // Declared before the server, so that they outlive the thread whose handler writes to them.
  nlohmann::json seen;
  std::string key;
  LocalServer server([&](const httplib::Request& req, httplib::Response& res) {
    // With exceptions turned off, a malformed body gives a discarded value instead of throwing on
    // the server's thread.
    seen = nlohmann::json::parse(req.body, nullptr, false);
    key = req.get_header_value("X-App-Key");
    res.set_content(R"({"player":"p1"})", "application/json");
  });
  HttpGameBackend backend(Settings(server.Endpoint()));
  ASSERT_TRUE(backend.Initialize(nullptr));
  const auto answer = SignUp(backend);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(seen["token"], kToken);
  EXPECT_EQ(seen["federation"], "desktop");
  EXPECT_EQ(seen["memo"], "memo");
  EXPECT_EQ(key, kKey);
}

TEST(HttpGameBackend, FailuresComeBackShortAndWithoutSecrets) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    int delayMs;
    const char* message;
  };
  const Case cases[] = {
      {"error status echoing the secrets", 401,
       std::string(R"({"message":"bad token )") + kToken + " for key " + kKey + R"("})", 0,
       "refused"},
      {"secrets split by a zero-width space", 403, R"({"message":"bad token tok-3f9a​-secret"})",
       0, "refused"},
      {"key in upper case", 400, R"({"message":"bad key KEY-77-SECRET"})", 0, "refused"},
      {"the words of the server", 500, R"({"message":"Server exploded"})", 0, "refused"},
      {"garbage body", 200, "<html>not json", 0, "unreadable answer"},
      {"timeout", 200, "{}", 1500, "timed out"},
      {"oversized answer", 200, std::string(100000, 'x'), 0, "answer too large"},
  };
  for (const Case& c : cases) {
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
      if (c.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
      res.status = c.status;
      res.set_content(c.body, "application/json");
    });
    BackendSettings settings = Settings(server.Endpoint());
    if (c.delayMs) settings.totalTimeoutMs = 300;
    HttpGameBackend backend(settings);
    ASSERT_TRUE(backend.Initialize(nullptr));
    const auto answer = SignUp(backend);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_FALSE(answer->ok) << c.what;
    EXPECT_EQ(answer->message, c.message) << c.what;
    if (c.status != 200) {
      EXPECT_EQ(answer->status, c.status) << c.what;
    }
  }
}

TEST(HttpGameBackend, ARedirectIsNotFollowed) {
  // Status 302 in the result shows that the first answer itself was reported; following it would
  // have led to another port.
  LocalServer server([](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://127.0.0.1:1/elsewhere");
  });
  HttpGameBackend backend(Settings(server.Endpoint()));
  ASSERT_TRUE(backend.Initialize(nullptr));
  const auto answer = SignUp(backend);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 302);
}

}  // namespace
}  // namespace engine
