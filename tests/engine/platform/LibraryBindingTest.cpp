/*
 * Counts how often a lazily loaded function table gets bound, once with a binder that succeeds and
 * once with one that fails. The first test holds its binder open through two flags so that other
 * loads can overlap it. Both tests share the counter, so each zeroes it before its first load.
 */
#include "engine/platform/LibraryBinding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Table {
  int (*answer)() = nullptr;
};

int FortyTwo() {
  return 42;
}

std::atomic<int> binds{0};
std::atomic<bool> started{false};
std::atomic<bool> released{false};

bool BindAfterRelease(Table& table, std::string&) {
  ++binds;
  started = true;
  // Keeps the binding in progress until the test sets the flag; without that the loop never ends.
  while (!released)
    std::this_thread::yield();
  table.answer = &FortyTwo;
  return true;
}

bool FailToBind(Table&, std::string& failure) {
  ++binds;
  failure = "libtable.so.1: cannot open shared object file";
  return false;
}

// The windowed game loads libraries on threads beside its start: a Load on another thread
// while the first binds waits for it and finds the table bound, and the binding runs once.
TEST(LazyLibrary, BindsOnceAndALoadMeanwhileWaitsForIt) {
  binds = 0;
  started = false;
  released = false;
  engine::LazyLibrary<Table> library(BindAfterRelease);
  EXPECT_EQ(library.Loaded(), nullptr);
  EXPECT_EQ(binds, 0);
  std::future<const Table*> first = std::async(std::launch::async, [&] { return library.Load(); });
  // Once this ends the binder is running, so the first load is certain to be the one binding.
  while (!started)
    std::this_thread::yield();
  std::vector<std::future<const Table*>> others;
  for (int i = 0; i < 4; ++i)
    others.push_back(std::async(std::launch::async, [&] { return library.Load(); }));
  // Has to return without waiting for the binder, which is released only afterwards.
  EXPECT_EQ(library.Loaded(), nullptr);
  released = true;
  const Table* table = first.get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->answer(), 42);
  for (auto& other : others)
    EXPECT_EQ(other.get(), table);
  EXPECT_EQ(library.Loaded(), table);
  EXPECT_EQ(library.Load(), table);
  EXPECT_EQ(binds, 1);
}

TEST(LazyLibrary, AFailureIsKeptWithItsReasonAndNotTriedAgain) {
  binds = 0;
  engine::LazyLibrary<Table> library(FailToBind);
  // Two rounds of two loads make four calls, yet the binder runs once; the pointer starts null
  // each round, so the second proves the reason is handed out again.
  for (int call = 0; call < 2; ++call) {
    const char* why = nullptr;
    EXPECT_EQ(library.Load(&why), nullptr);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(std::string(why), "libtable.so.1: cannot open shared object file");
    EXPECT_EQ(library.Load(), nullptr);
  }
  EXPECT_EQ(library.Loaded(), nullptr);
  EXPECT_EQ(binds, 1);
}

}  // namespace
