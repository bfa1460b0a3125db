/*
 * Checks that BindLibrary fills every pointer in a table of functions or leaves them all null,
 * with the reason in a string. One array serves all the cases, and the length of the span over it
 * decides whether the missing function is asked for.
 */
#include <math.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LibraryBinding.h"

namespace {

using Unary = double (*)(double);

struct Maths {
  Unary cosine = nullptr;
  Unary root = nullptr;
};

// A library or function that is not there is a reason to report, never a crash, and leaves no
// half-bound table behind.
TEST(OpenedLibrary, BindsEveryFunctionOrNoneWithTheReason) {
  struct Case {
    const char* soname;
    bool withMissingFunction;
    bool binds;
    const char* reasonNames;
  };
  const Case cases[] = {
      {"libm.so.6", false, true, ""},
      {"libm.so.6", true, false, "no_such_function"},
      {"libno-such-library.so.0", false, false, "libno-such-library.so.0"},
  };
  for (const Case& c : cases) {
    Maths m;
    Unary missing = nullptr;
    std::string failure;
    const engine::LibraryFunction all[] = {
        CASTLE_LIBRARY_FUNCTION(LIBM, m.cosine, cos),
        CASTLE_LIBRARY_FUNCTION(LIBM, m.root, sqrt),
        CASTLE_LIBRARY_FUNCTION(LIBM, missing, no_such_function),
    };
    // The missing function comes last, so a binder working in order has already found cos and sqrt
    // when it fails, and must clear them again.
    const std::span<const engine::LibraryFunction> table(all, c.withMissingFunction ? 3 : 2);
    EXPECT_EQ(engine::BindLibrary(c.soname, table, failure), c.binds) << c.soname;
    EXPECT_NE(failure.find(c.reasonNames), std::string::npos) << failure;
    if (c.binds) {
      EXPECT_TRUE(failure.empty()) << failure;
      // Fatal, so that a null pointer is not called below.
      ASSERT_TRUE(m.cosine && m.root);
      EXPECT_EQ(m.cosine(0.0), 1.0);
      EXPECT_EQ(m.root(81.0), 9.0);
    } else {
      EXPECT_EQ(m.cosine, nullptr) << c.soname;
      EXPECT_EQ(m.root, nullptr) << c.soname;
    }
  }
}

}  // namespace
