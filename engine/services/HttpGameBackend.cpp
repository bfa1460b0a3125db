/*
 * Posts sign-ups through curl's multi interface and turns each outcome into a BackendResult.
 * Initialize checks the settings and creates the multi handle, FederatedSignUp attaches one easy
 * handle per request to it, and DeliverCallbacks advances the transfers and hands each ended one
 * to Finish, which drops the Request and runs its callback. While a transfer runs, curl holds raw
 * pointers into its Request, so requests_ must keep it alive until the easy handle is detached.
 */
#include "engine/services/HttpGameBackend.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/services/CurlLibrary.h"

namespace engine {

// Held by unique_ptr so that its address stays the same when requests_ grows; curl keeps that
// address for Receive and for DeliverCallbacks.
struct HttpGameBackend::Request {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string answer;
  bool overflow = false;
  std::size_t cap = 0;
  Done done;

  // A request holds curl's handles only once the library is loaded.
  ~Request() {
    if (headers) LoadedCurl()->slist_free_all(headers);
    if (easy) LoadedCurl()->easy_cleanup(easy);
  }

  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<Request*>(self);
    const std::size_t n = size * count;
    // Curl hands the answer over in pieces. With a cap of 65536 and 65000 bytes stored, a piece of
    // 536 still fits; one of 537 sets the flag and is not stored.
    if (r.answer.size() + n > r.cap) {
      r.overflow = true;
      return 0;  // curl ends the transfer with a write error
    }
    r.answer.append(data, n);
    return n;
  }
};

HttpGameBackend::HttpGameBackend(BackendSettings settings) : settings_(std::move(settings)) {}

HttpGameBackend::~HttpGameBackend() {
  // Easy handles leave the multi handle first, then the requests free them, then the multi handle
  // goes. Callbacks still waiting are dropped without being called.
  if (multi_) {
    for (auto& r : requests_)
      if (r->easy) curl_->multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
  }
  requests_.clear();
  if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool HttpGameBackend::Initialize(std::string* error) {
  const auto url = SignUpUrl(settings_, error);
  if (!url) return false;
  // A repeated call keeps the handle it has, since running transfers are attached to it.
  if (multi_) return true;
  url_ = *url;
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  curl_ = LoadCurl();
  if (!curl_) return fail("the HTTP client could not start");
  multi_ = curl_->multi_init();
  if (!multi_) return fail("the HTTP client could not start");
  return true;
}

void HttpGameBackend::FederatedSignUp(const std::string& token, const std::string& federation,
                                      const std::string& memo, Done done) {
  auto r = std::make_unique<Request>();
  r->done = std::move(done);
  r->cap = settings_.maxResponseBytes;
  // The library escapes the strings, but dump throws on text that is not valid UTF-8; nothing has
  // been queued or given to curl by then.
  r->body = nlohmann::json{{"token", token}, {"federation", federation}, {"memo", memo}}.dump();
  r->easy = multi_ ? curl_->easy_init() : nullptr;
  if (!r->easy) {
    Request& failed = *r;
    requests_.push_back(std::move(r));
    Finish(failed, CURLE_FAILED_INIT);
    return;
  }
  CURL* e = r->easy;
  curl_->easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 3xx answer therefore ends the exchange and ReadAnswer reports it as refused, while the key
  // headers go to the checked address only.
  curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
  curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
  curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Stops a transfer whose announced length is over the cap; Receive bounds an answer that
  // announces none.
  curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxResponseBytes));
  r->headers = curl_->slist_append(r->headers, "Content-Type: application/json");
  r->headers = curl_->slist_append(r->headers, ("X-App-Id: " + settings_.appId).c_str());
  r->headers = curl_->slist_append(r->headers, ("X-App-Key: " + settings_.appKey).c_str());
  curl_->easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);
  // Curl copies neither this body nor the header list above, so both live in the Request. Setting
  // the body also makes the request a POST.
  curl_->easy_setopt(e, CURLOPT_POSTFIELDS, r->body.c_str());
  curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->body.size()));
  curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::Receive);
  curl_->easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_->easy_setopt(e, CURLOPT_PRIVATE, r.get());
  curl_->multi_add_handle(static_cast<CURLM*>(multi_), e);
  requests_.push_back(std::move(r));
}

void HttpGameBackend::DeliverCallbacks() {
  if (!multi_) {
    // Requests refused before they started (no client) are all that can be waiting.
    while (!requests_.empty())
      Finish(*requests_.front(), CURLE_FAILED_INIT);
    return;
  }
  int running = 0;
  curl_->multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_->multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Request* r = nullptr;
    // The way back from curl's handle to the Request stored under CURLOPT_PRIVATE.
    curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
    // Copied now because msg is no longer valid once its handle is removed, and the removal must
    // come before Finish, which frees the handle.
    const int code = msg->data.result;
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), msg->easy_handle);
    if (r) Finish(*r, code);
  }
}

void HttpGameBackend::Finish(Request& request, int curlCode) {
  BackendResult result;
  if (curlCode == CURLE_OK) {
    long status = 0;
    curl_->easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
    result = ReadAnswer(status, request.answer);
  } else if (request.overflow || curlCode == CURLE_FILESIZE_EXCEEDED) {
    result.message = "answer too large";
  } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
    result.message = "timed out";
  } else {
    // Curl's own fixed texts; without the library (never initialised) a request can only have
    // failed to start.
    result.message =
        curl_ ? curl_->easy_strerror(static_cast<CURLcode>(curlCode)) : "Failed initialization";
  }
  // Erasing destroys the request, so the callback is moved out first. It runs last, when Busy no
  // longer counts this request and a new sign-up may be started from inside it.
  Done done = std::move(request.done);
  const auto it = std::find_if(requests_.begin(), requests_.end(),
                               [&](const auto& r) { return r.get() == &request; });
  if (it != requests_.end()) requests_.erase(it);
  if (done) done(std::move(result));
}

}  // namespace engine
