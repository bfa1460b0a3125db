/*
 * Opens shared libraries by name at run time and binds one function from each, checking both the
 * success and the reason given for a failure. OpenLibrary hands the library's handle to a
 * callback, and the callback's BindSymbol result decides whether the opening counts as a success.
 */
#include "engine/platform/LibrarySymbol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Ticks = unsigned (*)();

// A library or function that is not there is a reason to report, never a crash.
TEST(OpenLibrary, AMissingLibraryOrFunctionGivesTheReason) {
  struct Case {
    const char* soname;
    const char* function;
    bool opens;
    const char* reasonNames;
  };
  const Case cases[] = {
      {"libSDL2-2.0.so.0", "SDL_GetTicks", true, ""},
      {"libSDL2-2.0.so.0", "SDL_NoSuchFunction", false, "SDL_NoSuchFunction"},
      {"libno-such-library.so.0", "SDL_GetTicks", false, "libno-such-library.so.0"},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a pointer bound by an earlier one cannot pass for a result here.
    Ticks ticks = nullptr;
    std::string failure;
    const bool opens = engine::OpenLibrary(
        c.soname, [&](void* h) { return engine::BindSymbol(h, c.function, ticks); }, failure);
    EXPECT_EQ(opens, c.opens) << c.soname << " " << c.function;
    EXPECT_EQ(ticks != nullptr, c.opens) << c.function;
    EXPECT_NE(failure.find(c.reasonNames), std::string::npos) << failure;
    if (c.opens) {
      EXPECT_TRUE(failure.empty()) << failure;
    }
  }
}

}  // namespace
