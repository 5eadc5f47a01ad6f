#pragma once
// What a drawing or GUI test does when it gets no GL context: it skips, printing a
// marker that ctest reports as a skip, unless PSIVIEW_REQUIRE_GL=1 is set (the test
// script sets it), where it fails, so that no test passes in CI by skipping.
#include <cstdlib>
#include <cstring>

inline bool GlRequired() {
  const char *value = std::getenv("PSIVIEW_REQUIRE_GL");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The skip text; tests/CMakeLists.txt gives ctest the same words.
#define PSIVIEW_NO_GL_SKIP "skipped: no GL context"
#define PSIVIEW_NO_GL_FAIL "no GL context, and PSIVIEW_REQUIRE_GL=1 makes that a failure"

// In a GoogleTest test or SetUp: fails or skips the test for want of a context.
#define PSIVIEW_GTEST_NO_GL(reason)                                                                \
  do {                                                                                             \
    if (GlRequired())                                                                              \
      GTEST_FAIL() << PSIVIEW_NO_GL_FAIL ": " << (reason);                                         \
    else                                                                                           \
      GTEST_SKIP() << PSIVIEW_NO_GL_SKIP ": " << (reason);                                         \
  } while (0)

// In a Qt Test function or init(): the same.
#define PSIVIEW_QTEST_NO_GL(reason)                                                                \
  do {                                                                                             \
    if (GlRequired())                                                                              \
      QFAIL(qPrintable(QString(PSIVIEW_NO_GL_FAIL ": ") + (reason)));                              \
    else                                                                                           \
      QSKIP(qPrintable(QString(PSIVIEW_NO_GL_SKIP ": ") + (reason)));                              \
  } while (0)
