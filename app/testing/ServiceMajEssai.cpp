// ServiceMajEssai: the scripted update service (messaging/testing/
// ServiceMajEssai.h) as a program of its own, for the end-to-end test of the
// update mode (scripts/bout_en_bout_maj.py). It serves the program's pipe in
// the machine's folder of the pipes (/run/quarnsolvane/pipe: the test gives
// it a folder of its own, in a mount namespace of its own), answers that
// <version> is the latest one and available, and records the calls.
//
//     ServiceMajEssai <version a.b.c.d>
//
// Prints "ServiceMajEssai: prêt" once it serves; ends when its first client
// has gone (or after 60 s), printing each call recorded on a line
// "ServiceMajEssai: <call>". 0 then, 1 when it cannot serve (the reason on
// the error output), 2 for a command line it does not read.
//
// Built with the tests, never installed.
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "messaging/testing/ServiceMajEssai.h"
#include "programme/InformationApplicationKS.h"
#include "programme/Programme.h"
#include "VersionEssai.h"

namespace {

constexpr int cDureeMaxMs = 60000;

}  // namespace

int main(int argc, char** argv) {
  const ks::TypeVersion version =
      argc == 2 ? ks::test::LireVersionEssai(QString::fromLocal8Bit(argv[1])) : ks::TypeVersion();
  if (version.Numeros.empty()) {
    std::fprintf(stderr, "usage: ServiceMajEssai <version a.b.c.d>\n");
    return 2;
  }
  return ks::ExecuterProgramme(argc, argv, "ServiceMajEssai", [&] {
    try {
      ks::Ptr<ks::IInformationApplication> information =
          ks::Nouveau<ks::TInformationApplicationKS>(ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
      ks::TSingletonDictionnaireExtensions::AjouterExtension(ks::IInformationApplication::IID, information.get());
      ks::test::TServiceMajEssai service;
      service.Service->Derniere = version;
      std::printf("ServiceMajEssai: prêt\n");
      std::fflush(stdout);
      QElapsedTimer chrono;
      chrono.start();
      QTimer fin;
      QObject::connect(&fin, &QTimer::timeout, [&] {
        if (service.Abonne->Deconnexions > 0 || chrono.elapsed() > cDureeMaxMs) ks::TBouclePrincipale::Terminer();
      });
      fin.start(50);
      ks::TBouclePrincipale::Executer();
      for (const QString& appel : service.Service->Appels)
        std::printf("ServiceMajEssai: %s\n", appel.toLocal8Bit().constData());
      std::fflush(stdout);
      ks::TSingletonDictionnaireExtensions::SupprimerExtension(ks::IInformationApplication::IID);
      return 0;
    } catch (const ks::Exception& e) {
      std::fprintf(stderr, "ServiceMajEssai: %s\n", e.Message().toLocal8Bit().constData());
      return 1;
    }
  });
}
