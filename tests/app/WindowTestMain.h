#pragma once
// main() of a main-window test program. Without a GL context no window of the viewer
// can be shown (Qt itself crashes composing one, under QT_QPA_PLATFORM=offscreen for
// one), so the program then stops before its first test with a message: a skip, or a
// failure where PSIVIEW_REQUIRE_GL=1.
#include "app/PsiApplication.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/GlTestContext.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdio>

template <class Test> int RunWindowTests(int argc, char **argv) {
  psiview::PsiApplication app(argc, argv);
  if (!GlContextAvailable()) {
    std::printf("%s: no window can be shown on the \"%s\" platform\n",
                GlRequired() ? PSIVIEW_NO_GL_FAIL : PSIVIEW_NO_GL_SKIP,
                qPrintable(QGuiApplication::platformName()));
    return GlRequired() ? 1 : 0;
  }
  Test test;
  return QTest::qExec(&test, argc, argv);
}
