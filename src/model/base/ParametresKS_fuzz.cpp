// Fuzz target of the parameter sets' readers: the first byte chooses the set
// (even: time parameters, odd: configuration); the rollback image of that set
// is read from the bytes that follow, then whatever remains is replayed as a
// block of "MP" commands on a base that holds both sets. Checks: what is read
// writes back to bytes that a fresh set reads and writes again the same; the
// replay answers an error exactly when the base ends marked for
// verification; a grid that was sound after the image stays sound.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/testing/ParametresKSEssai.h"

using namespace ks;

namespace {

// The rollback image of ASet, as its transactions keep it.
QByteArray ImageRollbackFuzz(TParametresBase& ASet) {
  test::Banc<TBinaryFormatter> banc;
  TFSRollbackTransaction::Class().SerialiserObjet(ASet.AsIInterface(), banc.formateur);
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

// Reads AOctets as the rollback image of ASet; the bytes read, -1 when the read raised.
int64_t LireImageRollbackFuzz(TParametresBase& ASet, const QByteArray& AOctets) {
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(AOctets);
  try {
    TFSRollbackTransaction::Class().DeserialiserObjet(ASet.AsIInterface(), banc.formateur);
  } catch (const Exception&) {
    return -1;
  }
  return banc.flux->Position();
}

}  // namespace

KS_FUZZ(ParametresKS) {
  if (Taille == 0) return;
  test::CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  const bool temps = (Donnees[0] & 1) == 0;
  TParametresBase& set = temps ? static_cast<TParametresBase&>(*cote.Temps()) : *cote.Configuration();
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  const int64_t lus = LireImageRollbackFuzz(set, octets);
  if (lus < 0) return;

  const QByteArray image = ImageRollbackFuzz(set);
  test::CoteParametresKS relu;
  TParametresBase& autre = temps ? static_cast<TParametresBase&>(*relu.Temps()) : *relu.Configuration();
  KS_FUZZ_VERIFIER(LireImageRollbackFuzz(autre, image) == image.size());
  KS_FUZZ_VERIFIER(ImageRollbackFuzz(autre) == image);

  const bool grilleSaine =
      GrilleTempsValide(cote.Temps()->GetPlacesParJour(), cote.Temps()->GetHeuresParJour());
  const QByteArray reste = octets.mid(qsizetype(lus));
  Ptr<IResultat> erreurs = cote.lecteur->LireCommandes(TByteDynArray(reste.begin(), reste.end()));
  KS_FUZZ_VERIFIER(bool(erreurs) == cote.base->MarqueePourVerification());
  if (grilleSaine)
    KS_FUZZ_VERIFIER(GrilleTempsValide(cote.Temps()->GetPlacesParJour(), cote.Temps()->GetHeuresParJour()));
  const QByteArray apres = ImageRollbackFuzz(set);
  KS_FUZZ_VERIFIER(LireImageRollbackFuzz(autre, apres) == apres.size());
  KS_FUZZ_VERIFIER(ImageRollbackFuzz(autre) == apres);
}

KS_FUZZ_GRAINES(ParametresKS) {
  for (const bool temps : {true, false}) {
    test::CoteParametresKS serveur;
    serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresBase& set = temps ? static_cast<TParametresBase&>(*serveur.Temps()) : *serveur.Configuration();
    QByteArray graine(1, temps ? '\0' : '\1');
    graine += ImageRollbackFuzz(set);
    if (temps) {
      serveur.Temps()->SetPremiereDate(45369.0);
      serveur.Temps()->SetPlacesParJour(40);
      serveur.Temps()->SetHeuresParJour(8);
    } else {
      serveur.Configuration()->SetDeviseCoutHoraire(TypeDevise::DCH_Dollar);
      serveur.Configuration()->SetIndicatifSMSDefaut(QStringLiteral("+41"));
      serveur.Configuration()->SetGestionParEleves(false);
    }
    const auto& modifications =
        temps ? serveur.persistanceTemps->Modifications : serveur.persistanceConfiguration->Modifications;
    for (const auto& m : modifications) {
      const TByteDynArray o =
          serveur.Octets(serveur.Commande(m, temps ? QStringLiteral("TPS") : QStringLiteral("CFG")).get());
      graine.append(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    }
    Graines.append(graine);
  }
}
