// Fuzz target of the external files that follow a received base: any bytes
// are committed to a planning base whose kinds have their roots in a
// temporary folder. The commit never raises, counts no more files than it
// applied, and never touches anything outside the roots: the folder beside
// them (and its sentinel file) stays as it was. The roots are emptied after
// each input.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/testing/Fuzz.h"
#include "network/flux/ReceptionFichiersExternes.h"
#include "network/testing/FichiersExternesRecusEssai.h"

namespace {

using namespace ks;

int32_t CompterFichiersRFE(const QString& ADossier) {
  int32_t nombre = 0;
  const QFileInfoList entrees = QDir(ADossier).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& entree : entrees) nombre += entree.isDir() && !entree.isSymLink() ? CompterFichiersRFE(entree.filePath()) : 1;
  return nombre;
}

}  // namespace

KS_FUZZ(ReceptionFichiersExternes) {
  static QTemporaryDir dossier;
  static const bool pret = [] {
    QDir().mkpath(dossier.filePath("dehors"));
    QFile f(dossier.filePath("dehors/temoin.txt"));
    return f.open(QIODevice::WriteOnly) && f.write("temoin") == 6;
  }();
  KS_FUZZ_VERIFIER(pret);
  test::TBaseFichiersExternesEssai base(dossier.filePath("base"));
  TMemoryStream flux(std::vector<uint8_t>(Donnees, Donnees + Taille));
  const TypeBilanFichiersExternesRecus bilan = TGestionTransactionnelFichierExterneServeur(base.Base()).Commit(&flux);
  KS_FUZZ_VERIFIER(bilan.Nombre >= 0);
  KS_FUZZ_VERIFIER(CompterFichiersRFE(dossier.filePath("base")) <= bilan.Nombre);
  KS_FUZZ_VERIFIER(QDir(dossier.filePath("dehors")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                   QStringList{"temoin.txt"});
  QFile temoin(dossier.filePath("dehors/temoin.txt"));
  KS_FUZZ_VERIFIER(temoin.open(QIODevice::ReadOnly) && temoin.readAll() == "temoin");
  KS_FUZZ_VERIFIER(QDir(dossier.filePath("base")).removeRecursively());
}

KS_FUZZ_GRAINES(ReceptionFichiersExternes) {
  using test::TFichierExterneEnvoye;
  Graines.append(test::FluxFichiersExternesEnvoyes({}, {}));
  Graines.append(test::FluxFichiersExternesEnvoyes(
      {{GenreDocumentJoint, "a.txt"}}, {{GenreDocumentJoint, "sous\\b.txt", "b"}, {GenreDocumentJoint, "c.txt", "cc"}}));
  Graines.append(test::FluxFichiersExternesEnvoyes({}, {{GenreDocumentJoint, "..\\..\\dehors\\temoin.txt", "x"}}));
}
