#pragma once
// What the X server shows of a top-level window's frame, measured outside Qt with
// xwininfo: the geometry of the window manager's frame window that holds it (the
// window itself when nothing framed it). An empty rectangle when it cannot be measured.
// Under tests/support/with-window-manager.sh (PSIVIEW_TEST_FRAMED set) a window must
// get a frame; FrameExpected() says so.
#include <QRect>
#include <qwindowdefs.h>

QRect MeasuredFrame(WId window);
bool FrameExpected();
