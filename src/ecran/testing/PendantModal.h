// Gestures played in the next modal window the code under test shows:
// PendantModal(gestes) before the call that runs the window; the gestures
// get the window once it is the active modal one. A window still not shown
// after 10 seconds fails the test; one still open 10 seconds after it showed
// is closed (the test fails) so that the run ends.
//
// Threads: the main thread.
#pragma once

#include <functional>

class QWidget;

namespace ks::test {

void PendantModal(std::function<void(QWidget& AFenetre)> AGestes);

}  // namespace ks::test
