// Fuzz target of the parameter sets' readers: the first byte chooses the set
// (modulo 7: time parameters, configuration, then the grid's sets: hour
// labels, lunch break, default unavailabilities, sequence labels, sites);
// the rollback image of that set
// is read from the bytes that follow, then whatever remains is replayed as a
// block of "MP" commands on a base that holds both sets. Checks: what is read
// writes back to bytes that a fresh set reads and writes again the same; the
// replay answers an error exactly when the base ends marked for
// verification; a grid that was sound after the image stays sound.
#include <iterator>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/testing/ParametresKSEssai.h"

using namespace ks;

namespace {

// The sets the first byte chooses from, with their block names.
struct JeuParametresFuzz {
  TypeParametresKS Slot;
  const char* Bloc;
};
constexpr JeuParametresFuzz cJeuxParametresFuzz[] = {
    {TypeParametresKS::pkTemps, "TPS"},           {TypeParametresKS::pkConfiguration, "CFG"},
    {TypeParametresKS::pkLibelleHeure, "LIBH"},   {TypeParametresKS::pkDemiPension, "DP"},
    {TypeParametresKS::pkIndispoParDefaut, "INDISPO"}, {TypeParametresKS::pkLibelleSequence, "LIBS"},
    {TypeParametresKS::pkSite, "SIT"},
};

// The changes recorded by the set of ASlot.
std::vector<essai::TPersistanceParametresEssai::TModification>& ModificationsFuzz(test::CoteParametresKS& ACote,
                                                                                 TypeParametresKS ASlot) {
  if (ASlot == TypeParametresKS::pkTemps) return ACote.persistanceTemps->Modifications;
  if (ASlot == TypeParametresKS::pkConfiguration) return ACote.persistanceConfiguration->Modifications;
  return ACote.Modifications(ASlot);
}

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
  const TypeParametresKS slot = cJeuxParametresFuzz[Donnees[0] % std::size(cJeuxParametresFuzz)].Slot;
  TParametresBase& set = *cote.base->Parametres(slot);
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  const int64_t lus = LireImageRollbackFuzz(set, octets);
  if (lus < 0) return;

  const QByteArray image = ImageRollbackFuzz(set);
  test::CoteParametresKS relu;
  TParametresBase& autre = *relu.base->Parametres(slot);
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
  for (std::size_t i = 0; i < std::size(cJeuxParametresFuzz); ++i) {
    const TypeParametresKS slot = cJeuxParametresFuzz[i].Slot;
    test::CoteParametresKS serveur;
    serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    QByteArray graine(1, char(i));
    graine += ImageRollbackFuzz(*serveur.base->Parametres(slot));
    switch (slot) {
      case TypeParametresKS::pkTemps:
        serveur.Temps()->SetPremiereDate(45369.0);
        serveur.Temps()->SetPlacesParJour(40);
        serveur.Temps()->SetHeuresParJour(8);
        break;
      case TypeParametresKS::pkConfiguration:
        serveur.Configuration()->SetDeviseCoutHoraire(TypeDevise::DCH_Dollar);
        serveur.Configuration()->SetIndicatifSMSDefaut(QStringLiteral("+41"));
        serveur.Configuration()->SetGestionParEleves(false);
        break;
      case TypeParametresKS::pkLibelleHeure:
        serveur.LibelleHeure()->SetHoraire(TypePositionPlage::H_Fin, 144, QStringLiteral("23h59"));
        serveur.LibelleHeure()->SetVisibleEcranPlanning(TypePositionPlage::H_Debut, 1, true);
        break;
      case TypeParametresKS::pkDemiPension:
        serveur.DemiPension()->SetPausePlace(4, 13);
        serveur.DemiPension()->SetPauseActive(4, true);
        serveur.DemiPension()->SetGenresRessources(TypeGenresRessourcesEx());
        break;
      case TypeParametresKS::pkIndispoParDefaut:
        serveur.IndispoParDefaut()->SetVoeuParDefautClasse({1, 2, 119});
        break;
      case TypeParametresKS::pkLibelleSequence:
        serveur.LibelleSequence()->SetHoraire(23, QStringLiteral("S24"));
        serveur.LibelleSequence()->SetVisibleImpressionPlanning(0, false);
        break;
      case TypeParametresKS::pkSite:
        serveur.Site()->SetGenreActivation(TypeGenreActivation::SurPauses);
        serveur.Site()->SetMaxChangementsHebdo(TypeGenreRessourceSite::grsEleve, 5);
        break;
      default: break;
    }
    for (const auto& m : ModificationsFuzz(serveur, slot)) {
      const TByteDynArray o = serveur.Octets(serveur.Commande(m, QLatin1String(cJeuxParametresFuzz[i].Bloc)).get());
      graine.append(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    }
    Graines.append(graine);
  }
}
