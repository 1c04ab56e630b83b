// An X server for the tests of what reads the keyboard from X11: Xvfb on a
// display it picks itself, a connection to it and the Caps Lock lock.
#pragma once

#include <QProcess>
#include <QString>

namespace ks::test {

class TServeurX11Essai {
 public:
  TServeurX11Essai() = default;
  ~TServeurX11Essai();
  TServeurX11Essai(const TServeurX11Essai&) = delete;
  TServeurX11Essai& operator=(const TServeurX11Essai&) = delete;

  // Starts Xvfb and connects; false (Erreur says why) when it cannot.
  bool Demarrer();
  const QString& Erreur() const { return FErreur; }
  // The connection (a Display*).
  void* Display() const { return FDisplay; }
  // Locks or unlocks the Lock modifier of the core keyboard.
  void VerrouillerMajuscules(bool AVerrouiller);

 private:
  QProcess FProcessus;
  void* FDisplay = nullptr;
  QString FErreur;
};

}  // namespace ks::test
