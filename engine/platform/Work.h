#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace engine {

// Whether the program can start threads of its own. A web page built without them (the simpler
// page: no pool to size and no isolation headers for the server to send) cannot: there
// std::thread throws and std::async(std::launch::async) never runs its work, so the workers'
// jobs are done in the frame that asks for them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// Starts `work` on a thread of its own, or does it now where there are none; either way the
// answer comes through the future.
template <class Work>
std::future<std::invoke_result_t<Work>> StartWork(Work&& work) {
  if constexpr (kThreadsAvailable) {
    return std::async(std::launch::async, std::forward<Work>(work));
  } else {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::forward<Work>(work));
    auto answer = task.get_future();
    task();
    return answer;
  }
}

}  // namespace engine
