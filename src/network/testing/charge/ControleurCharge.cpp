// ControleurCharge: the test controller as a program of its own, for the
// presence load test. Its UDP and TCP servers take free ports (the UDP one
// given when there is an argument); it prints "ports <UDP> <TCP>" and runs
// until its standard input closes, then prints
//   presences <requests heard> connexions <accepted> descripteurs <over TCP> <over UDP>
// Its limiter lets a whole load through (the load is what is measured).
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/application/BouclePrincipale.h"
#include "model/Model.h"
#include "network/testing/ControleurEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserModel();
  int resultat = 0;
  {
    ks::test::TControleurEssai controleur;
    controleur.Limitation().SetNombreSignalerPresenceParSecondeMaximum(1000000);
    if (argc > 1) controleur.Udp().SetPortLocal(QString::fromLatin1(argv[1]));
    try {
      controleur.Activer();
    } catch (const ks::EExceptionReseau& e) {
      std::fprintf(stderr, "ControleurCharge: %s\n", qPrintable(e.GetTexte()));
      return 1;
    }
    std::printf("ports %u %u\n", unsigned(controleur.PortUdp()), unsigned(controleur.PortTcp()));
    std::fflush(stdout);
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
      char tampon[64];
      if (::read(STDIN_FILENO, tampon, sizeof tampon) <= 0) {
        entree.setEnabled(false);
        QCoreApplication::quit();
      }
    });
    application.exec();
    const auto presences = std::count(controleur.OrdresUdp.begin(), controleur.OrdresUdp.end(),
                                      ks::CM_DEMANDER_PRESENCE);
    std::printf("presences %lld connexions %d descripteurs %d %d\n", static_cast<long long>(presences),
                controleur.Connexions, int(controleur.DescripteursTcp.size()),
                int(controleur.DescripteursUdp.size()));
    std::fflush(stdout);
    controleur.Desactiver();
  }
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserModel();
  return resultat;
}
