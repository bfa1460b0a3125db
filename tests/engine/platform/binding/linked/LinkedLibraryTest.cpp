#include <math.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LibraryBinding.h"

namespace {

using Unary = double (*)(double);

// The build links the maths library (CASTLE_LINKS_LIBM) and leaves out another
// (CASTLE_LINKS_ABSENT), whose function this program never names: it would not link otherwise.
TEST(LinkedLibrary, AFunctionIsTheLinkedOneAndALibraryLeftOutBindsNone) {
  struct Case {
    const char* soname;
    bool linked;
  };
  for (const Case c : {Case{"libm.so.6", true}, Case{"libabsent.so.1", false}}) {
    Unary first = &::floor;  // a stale value that a failure clears
    Unary second = &::floor;
    std::string failure;
    const engine::LibraryFunction linked[] = {
        CASTLE_LIBRARY_FUNCTION(LIBM, first, cos),
        CASTLE_LIBRARY_FUNCTION(LIBM, second, sqrt),
    };
    const engine::LibraryFunction absent[] = {
        CASTLE_LIBRARY_FUNCTION(ABSENT, first, absent_cosine),
        CASTLE_LIBRARY_FUNCTION(ABSENT, second, absent_root),
    };
    const bool binds = c.linked ? engine::BindLibrary(c.soname, linked, failure)
                                : engine::BindLibrary(c.soname, absent, failure);
    EXPECT_EQ(binds, c.linked) << c.soname;
    if (c.linked) {
      EXPECT_TRUE(failure.empty()) << failure;
      EXPECT_EQ(first, static_cast<Unary>(&::cos));
      EXPECT_EQ(second, static_cast<Unary>(&::sqrt));
    } else {
      EXPECT_EQ(failure, "libabsent.so.1: not linked into this build");
      EXPECT_EQ(first, nullptr);
      EXPECT_EQ(second, nullptr);
    }
  }
}

}  // namespace
