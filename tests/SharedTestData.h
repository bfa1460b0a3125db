#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

namespace castle::testing {

// The JSONTestSuite parsing cases, kept beside the clone in ../shared/testdata, never in it.
inline std::filesystem::path JsonTestSuiteCases() {
  return std::filesystem::path(CASTLE_SHARED_TESTDATA) / "JSONTestSuite" / "test_parsing";
}

// CI always has the shared test data beside its clone: a missing suite there is a fault.
inline bool RunByCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace castle::testing

// Skips the test in a bare clone without the suite, saying why, and fails it under CI=true.
#define CASTLE_NEED_JSON_TEST_SUITE(folder)                                                        \
  do {                                                                                             \
    if (!std::filesystem::is_directory(folder)) {                                                  \
      if (::castle::testing::RunByCi())                                                            \
        FAIL() << "CI=true, but the suite is missing: " << (folder);                               \
      GTEST_SKIP() << "the JSONTestSuite cases are missing (a clone without ../shared/testdata): " \
                   << (folder);                                                                    \
    }                                                                                              \
  } while (false)
