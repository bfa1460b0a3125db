/*
 * Ends the requests recorded in the header, oldest first: each Finish method moves a callback from
 * its pending list to finished_, and does nothing when that list is empty.
 */
#include "engine/services/TestGameServices.h"

namespace engine {

void TestGameServices::DeliverCallbacks() {
  std::vector<std::function<void()>> due;
  // Callbacks may finish further requests; those land in the emptied list and run next time.
  due.swap(finished_);
  for (auto& call : due)
    call();
}

void TestGameServices::FinishSignIn(bool ok) {
  if (pendingSignIns.empty()) return;
  Done done = std::move(pendingSignIns.front());
  pendingSignIns.erase(pendingSignIns.begin());
  // Takes effect before the callback is delivered; a failure leaves an earlier sign-in standing.
  if (ok) signedIn = true;
  finished_.push_back([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void TestGameServices::FinishWrite(bool ok) {
  if (writes.empty()) return;
  Done done = std::move(writes.front().done);
  writes.erase(writes.begin());
  finished_.push_back([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void TestGameServices::FinishRead(bool ok, std::string text) {
  if (reads.empty()) return;
  TextDone done = std::move(reads.front().done);
  reads.erase(reads.begin());
  finished_.push_back([done = std::move(done), ok, text = std::move(text)] {
    if (done) done(ok, text);
  });
}

}  // namespace engine
