// The one modal run of the screens' windows: the window is shown
// application-modal and the program's messages are handled (its idle
// services and timers with them) until it hides, never in a nested
// QDialog::exec. The answer is the window's modal result: a dialog's
// result() as done() or setResult() left it, the result of a window holding
// one (IResultatModal, controles/ResultatModal.h: the run also ends, the
// window hidden, as soon as it is not 0), 0 (none) for another window or
// when the application terminates first (the window is then hidden).
//
// Threads: the main thread.
#pragma once

class QWidget;

namespace ks {

int ExecuterModal(QWidget& AFenetre);

}  // namespace ks
