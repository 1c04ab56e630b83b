// BaseVersionEssai: a planning base file of an earlier data version, its
// tables empty, as an older program left it (programme/testing/
// FichierBaseEssai.h), for the end-to-end test of its conversion when
// KsServeur opens it (scripts/bout_en_bout_conversion.py).
//
//     BaseVersionEssai <file> <version a.b.c.d>
//
// A file already there is replaced. Ends with 0 once the file is written, 1
// when it cannot be (the reason on the error output), 2 for a command line
// it does not read.
//
// Built with the tests, never installed.
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/Exception.h"
#include "programme/InformationApplicationKS.h"
#include "programme/Programme.h"
#include "programme/ServeurProgramme.h"
#include "programme/testing/FichierBaseEssai.h"
#include "VersionEssai.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: BaseVersionEssai <fichier> <version a.b.c.d>\n");
    return 2;
  }
  const QString chemin = QString::fromLocal8Bit(argv[1]);
  const ks::TypeVersion version = ks::test::LireVersionEssai(QString::fromLocal8Bit(argv[2]));
  if (version.Numeros.empty()) {
    std::fprintf(stderr, "usage: BaseVersionEssai <fichier> <version a.b.c.d>\n");
    return 2;
  }
  return ks::ExecuterProgramme(argc, argv, "BaseVersionEssai", [&] {
    try {
      ks::Ptr<ks::IInformationApplication> information =
          ks::Nouveau<ks::TInformationApplicationKS>(ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
      ks::TSingletonDictionnaireExtensions::AjouterExtension(ks::IInformationApplication::IID, information.get());
      int statut = 0;
      try {
        ks::TReglagesEcouteTcp reglages;
        reglages.PortTcp = QStringLiteral("0");
        reglages.AdresseTcp = QStringLiteral("127.0.0.1");
        ks::TServeurProgramme fabrique(reglages);
        ks::test::CreerFichierBaseVersionEssai(fabrique.Bases(), chemin, version);
      } catch (const ks::Exception& e) {
        std::fprintf(stderr, "BaseVersionEssai: %s\n", e.what());
        statut = 1;
      }
      ks::TSingletonDictionnaireExtensions::SupprimerExtension(ks::IInformationApplication::IID);
      return statut;
    } catch (const ks::Exception& e) {
      std::fprintf(stderr, "BaseVersionEssai: %s\n", e.what());
      return 1;
    }
  });
}
