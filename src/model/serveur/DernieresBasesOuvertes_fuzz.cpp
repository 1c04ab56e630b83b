// Fuzz target of the recent bases' stored node: any configuration file gives
// a list within its bounds (at most the maximum kept, a visible count no
// higher), and the list written back reads the same.
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/testing/Fuzz.h"
#include "model/serveur/DernieresBasesOuvertes.h"

namespace ks::dernieres_bases_fuzz {

// Goes through the public accessors only, so two lists compare equal when a caller would see the
// same paths in the same order.
QStringList BasesFuzzDBO(IGestionDernieresBasesOuvertes& AListe) {
  QStringList bases;
  for (int32_t i = 0; i < AListe.GetNbBases(); ++i) bases << AListe.GetBase(i);
  return bases;
}

}  // namespace ks::dernieres_bases_fuzz

KS_FUZZ_GRAINES(DernieresBasesOuvertes) {
  // The literal is cut after \xa9 because a hex escape takes in each hex digit that follows it:
  // the "e" of the name would otherwise become part of the escape.
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><DernieresBasesLues><NbMaxBasesVisibles>7</NbMaxBasesVisibles>"
      "<NbBasesMemorisees>2</NbBasesMemorisees><BasesMemorisees0>/bases/Lyc\xc3\xa9" "e.kal</BasesMemorisees0>"
      "<BasesMemorisees1>/bases/Ancienne.kal</BasesMemorisees1></DernieresBasesLues></ROOT>"));
  // The announced count, 999999, is far above the maximum of 20 given below and no path backs it,
  // so the bound checks are exercised from the first seeds.
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\"?><ROOT><DernieresBasesLues><NbBasesMemorisees>999999</NbBasesMemorisees>"
      "</DernieresBasesLues></ROOT>"));
}

KS_FUZZ(DernieresBasesOuvertes) {
  using namespace ks;
  // One folder serves the whole process; each input overwrites the same file, hence Truncate.
  static QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  {
    // The scope closes the file, so its bytes are written out before the store opens it by name.
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(fuzz::Octets(Donnees, Taille));
  }
  QStringList lues;
  int32_t visibles = 0;
  {
    // This pair is released at the end of the block, before the second is made: relue can then
    // only know what reached the file.
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TGestionDernieresBasesOuvertes> liste = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 20);
    KS_FUZZ_VERIFIER(liste->GetNbBases() <= liste->GetNbMaxBasesMemorisees());
    KS_FUZZ_VERIFIER(liste->GetNbMaxBasesVisibles() >= 0 &&
                     liste->GetNbMaxBasesVisibles() <= liste->GetNbMaxBasesMemorisees());
    lues = dernieres_bases_fuzz::BasesFuzzDBO(*liste);
    visibles = liste->GetNbMaxBasesVisibles();
    // Written back as it stands.
    liste->SetNbMaxBasesVisibles(visibles);
  }
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  Ptr<TGestionDernieresBasesOuvertes> relue = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 20);
  KS_FUZZ_VERIFIER(dernieres_bases_fuzz::BasesFuzzDBO(*relue) == lues);
  KS_FUZZ_VERIFIER(relue->GetNbMaxBasesVisibles() == visibles);
}
