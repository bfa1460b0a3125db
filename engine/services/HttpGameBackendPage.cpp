#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/services/HttpGameBackend.h"

namespace engine {

// A page's request goes through the browser's fetch. Its answer arrives between two frames; it
// waits here until DeliverCallbacks hands it over on the main loop, as curl's do on the desktop.
// The browser follows no redirect across origins without CORS, and checks certificates itself.
struct HttpGameBackend::Request {
  std::string body;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., nullptr
  emscripten_fetch_t* fetch = nullptr;
  bool finished = false;
  long status = 0;
  bool overflow = false;
  std::string answer;
  Done done;

  ~Request() {
    if (fetch) emscripten_fetch_close(fetch);
  }
};

namespace {

// Why no answer came, if none did; the fixed texts are the desktop's where there is one.
constexpr int kNotStarted = 1;
constexpr int kNoAnswer = 2;

}  // namespace

HttpGameBackend::HttpGameBackend(BackendSettings settings) : settings_(std::move(settings)) {}

HttpGameBackend::~HttpGameBackend() {
  requests_.clear();
}

bool HttpGameBackend::Initialize(std::string* error) {
  const auto url = SignUpUrl(settings_, error);
  if (!url) return false;
  url_ = *url;
  multi_ = this;  // started: a page's fetch needs nothing more
  return true;
}

void HttpGameBackend::FederatedSignUp(const std::string& token, const std::string& federation,
                                      const std::string& memo, Done done) {
  auto r = std::make_unique<Request>();
  r->done = std::move(done);
  r->body = nlohmann::json{{"token", token}, {"federation", federation}, {"memo", memo}}.dump();
  Request& request = *r;
  requests_.push_back(std::move(r));
  if (!multi_) return;  // refused in DeliverCallbacks, as on the desktop
  request.headerTexts = {"Content-Type",  "application/json", "X-App-Id",
                         settings_.appId, "X-App-Key",        settings_.appKey};
  for (const std::string& text : request.headerTexts)
    request.headers.push_back(text.c_str());
  request.headers.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = request.headers.data();
  attr.requestData = request.body.data();
  attr.requestDataSize = request.body.size();
  attr.timeoutMSecs = static_cast<unsigned long>(settings_.totalTimeoutMs);
  attr.userData = &request;
  attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
    auto& landed = *static_cast<Request*>(fetch->userData);
    landed.finished = true;
    landed.status = fetch->status;
    landed.answer.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  };
  request.fetch = emscripten_fetch(&attr, url_.c_str());
}

void HttpGameBackend::DeliverCallbacks() {
  std::vector<Request*> finished;
  for (const auto& r : requests_)
    if (!multi_ || r->finished) finished.push_back(r.get());
  for (Request* r : finished) {
    const int why = !multi_ ? kNotStarted : r->status == 0 ? kNoAnswer : 0;
    if (r->answer.size() > settings_.maxResponseBytes) r->overflow = true;
    Finish(*r, why);
  }
}

void HttpGameBackend::Finish(Request& request, int failure) {
  BackendResult result;
  if (request.overflow) {
    result.message = "answer too large";
  } else if (failure == 0) {
    result = ReadAnswer(request.status, request.answer);
  } else if (failure == kNoAnswer) {
    result.message = "no answer";
  } else {
    result.message = "Failed initialization";
  }
  Done done = std::move(request.done);
  const auto it = std::find_if(requests_.begin(), requests_.end(),
                               [&](const auto& r) { return r.get() == &request; });
  if (it != requests_.end()) requests_.erase(it);
  if (done) done(std::move(result));
}

}  // namespace engine
