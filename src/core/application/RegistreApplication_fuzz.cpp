// Fuzz target of the window placements saved in the registry: any saved text
// is applied or ignored, never overflows, and a placement applied to a window
// that is not maximised lies on the screens. The first byte chooses the
// screens and the positioning mode; the rest is the saved text.
#include <QTemporaryDir>

#include "core/application/InformationApplication.h"
#include "core/application/RegistreApplication.h"
#include "core/system/Registre.h"
#include "core/testing/Fuzz.h"

KS_FUZZ(RegistreApplication) {
  using namespace ks;
  if (Taille == 0) return;
  static QTemporaryDir dossier;
  TFichiersRegistre::DefinirFichiers(dossier.filePath(QStringLiteral("HKCU.ini")),
                                     dossier.filePath(QStringLiteral("HKLM.ini")));
  static const bool branche = [] {
    TRegistreApplication::Creer({13, 0}, QStringLiteral("KALOSTRENNIUM"));
    return true;
  }();
  (void)branche;
  TRegistre registre;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));
  registre.EcrireUserClef(TRegistreApplication::Branche() + QStringLiteral("Windows\\Liste"),
                          QStringLiteral("TFiche"), texte);
  const QList<QRect> ecrans = (Donnees[0] & 1) ? QList<QRect>{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)}
                                               : QList<QRect>{QRect(0, 0, 1920, 1080)};
  TypeFenetre fenetre{QStringLiteral("TFiche"), QRect(10, 10, 400, 300), false};
  const auto mode = TypeModePosition(Donnees[0] >> 1 & 7);
  const bool applique = RestaurerPlacementFenetre(fenetre, mode, {QStringLiteral("Liste")}, {}, ecrans,
                                                  QRect(100, 100, 500, 400));
  if (applique && !fenetre.Maximisee) {
    QRect bureau;
    for (const QRect& ecran : ecrans) bureau |= ecran;
    KS_FUZZ_VERIFIER(fenetre.Normal.isEmpty() || bureau.contains(fenetre.Normal));
  }
}

KS_FUZZ_GRAINES(RegistreApplication) {
  for (const char* texte : {"0;100;2000;600;2500", "1;100;5000;600;5500", "0;-10;100;500;600", "0;1;2;3",
                            "1;-2147483648;0;5;0"})
    for (const char premier : {'\x00', '\x03', '\x05'}) Graines.append(premier + QByteArray(texte));
}
