// Kept out of the unity build: the X headers define macros.
#include "ecran/testing/ClavierX11Essai.h"

#include <QStandardPaths>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace ks::test {

// The connection is closed while the server still runs, because Xlib ends the process by default
// when it finds its server gone. The server then gets 5 seconds to stop by itself before it is
// killed.
TServeurX11Essai::~TServeurX11Essai() {
  if (FDisplay) XCloseDisplay(static_cast<::Display*>(FDisplay));
  if (FProcessus.state() != QProcess::NotRunning) {
    FProcessus.terminate();
    if (!FProcessus.waitForFinished(5000)) FProcessus.kill();
    FProcessus.waitForFinished(5000);
  }
}

bool TServeurX11Essai::Demarrer() {
  const QString programme = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (programme.isEmpty()) {
    FErreur = QStringLiteral("Xvfb is not installed (package xvfb)");
    return false;
  }
  // -displayfd: the server picks a free display and writes its number when ready.
  FProcessus.start(programme, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("320x240x24")});
  if (!FProcessus.waitForStarted(10000)) {
    FErreur = QStringLiteral("Xvfb does not start");
    return false;
  }
  // The number may arrive in pieces, so reading goes on until the line break, the end of the
  // output or 15 seconds of silence. "99" and a line break become display ":99".
  QByteArray numero;
  while (!numero.contains('\n') && FProcessus.waitForReadyRead(15000)) numero += FProcessus.readAllStandardOutput();
  numero = numero.trimmed();
  if (numero.isEmpty()) {
    FErreur = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(FProcessus.readAllStandardError());
    return false;
  }
  FDisplay = XOpenDisplay((":" + numero).constData());
  if (!FDisplay) {
    FErreur = QStringLiteral("cannot connect to display :") + QString::fromLatin1(numero);
    return false;
  }
  return true;
}

void TServeurX11Essai::VerrouillerMajuscules(bool AVerrouiller) {
  auto* display = static_cast<::Display*>(FDisplay);
  // Only the Lock bit is in the mask, so the other modifiers keep their state.
  XkbLockModifiers(display, XkbUseCoreKbd, LockMask, AVerrouiller ? LockMask : 0);
  // Waits until the server has handled the request, so that a read made afterwards sees the new
  // state.
  XSync(display, False);
}

}  // namespace ks::test
