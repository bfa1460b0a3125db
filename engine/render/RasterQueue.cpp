/*
 * Submit wraps a job in a packaged task and queues it under the mutex; workers take tasks from the
 * front, and the shared future carries the result, or a thrown exception, to the caller.
 */
#include "engine/render/RasterQueue.h"

#include <algorithm>

#include "engine/platform/Work.h"

namespace engine {

RasterQueue::RasterQueue(unsigned workers) {
  if (!kThreadsAvailable) return;  // each job is done as it is asked for
  for (unsigned i = 0; i < std::max(workers, 1u); ++i)
    threads_.emplace_back([this] { Work(); });
}

RasterQueue::~RasterQueue() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker about to sleep cannot miss the wake and leave join waiting
    // forever.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    t.join();
}

unsigned RasterQueue::DefaultWorkers() {
  const unsigned cores = std::thread::hardware_concurrency();
  // An unknown core count is reported as 0 and gives 1 worker; 4 cores give 3, 16 give 8.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
}

std::shared_future<RasterisedPicture> RasterQueue::Submit(Job job) {
  std::packaged_task<RasterisedPicture()> task(std::move(job));
  std::shared_future<RasterisedPicture> result = task.get_future().share();
  if (threads_.empty()) {
    task();
    return result;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(task));
  }
  wake_.notify_one();
  return result;
}

void RasterQueue::Work() {
  for (;;) {
    std::packaged_task<RasterisedPicture()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      task = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run with the mutex released, so other workers and Submit can use the queue meanwhile.
    task();
  }
}

}  // namespace engine
