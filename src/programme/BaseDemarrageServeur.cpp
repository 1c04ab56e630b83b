/*
 * Keeps the data server's start-up choice in step with the base it has open and with the
 * configuration store. Events of the list of open bases reach SurEvenementBase, which hands the
 * path to SetNomBase; a changed value goes on to Enregistrer, which rewrites the section and saves
 * the store. Charger works the other way and has to be called from outside, since the constructor
 * reads nothing. The list of open bases must be registered before construction.
 */
#include "programme/BaseDemarrageServeur.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(BaseDemarrageServeur, MauvaisOrdreInitialisation, "Mauvais ordre d'initialisation")

namespace {
const QString& BaliseParametresBaseDemarrage() {
  static const QString balise = QStringLiteral("ParametresBaseDemarrage");
  return balise;
}
}  // namespace

TImplGestionBaseDemarrageServeur::TImplGestionBaseDemarrageServeur(IPersistanceParametresApplicatif* APersistance)
    : TObjetInterfacable(true), FPersistance(APersistance) {
  // The list is looked up only to prove that it is registered; the subscription below does not
  // receive it.
  Ptr<IListeNetBases> liste;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) || !liste)
    throw Exception(BaseDemarrageServeur_RS_MauvaisOrdreInitialisation());
  FAbonneur = std::make_unique<TAbonneurEvenementListeNetBase>(
      0, TEvenementListeNetBase{}, Methode<&TImplGestionBaseDemarrageServeur::SurEvenementBase>(this),
      TSessionDeTravailAbonne{});
}

TImplGestionBaseDemarrageServeur::~TImplGestionBaseDemarrageServeur() = default;

void TImplGestionBaseDemarrageServeur::SetChargementBase(bool AValeur) {
  if (AValeur == FChargementBase) return;
  FChargementBase = AValeur;
  Enregistrer();
}

void TImplGestionBaseDemarrageServeur::SetNomBase(const QString& AValeur) {
  // The same base loaded again brings the same path and stops here, without a write of the store.
  if (AValeur == FNomBase) return;
  FNomBase = AValeur;
  Enregistrer();
}

// Fills the fields directly instead of through the setters, which would write the store back while
// it is being read.
void TImplGestionBaseDemarrageServeur::Charger() {
  if (!FPersistance) return;
  const TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return;
  const TNoeudXml section = racine.PremierElementEnfant(BaliseParametresBaseDemarrage());
  if (!section) return;
  // Only the exact text "true" switches the loading on.
  if (const TNoeudXml chargement = section.PremierElementEnfant(QStringLiteral("ChargementBase")))
    FChargementBase = chargement.Texte() == QLatin1String("true");
  if (const TNoeudXml nom = section.PremierElementEnfant(QStringLiteral("NomBase"))) FNomBase = nom.Texte();
}

void TImplGestionBaseDemarrageServeur::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml racine = FPersistance->GetRacine();
  if (!racine) return;
  // Charger reads the first section of that name only, so the former one is removed before the new
  // one is added.
  if (TNoeudXml ancienne = racine.PremierElementEnfant(BaliseParametresBaseDemarrage())) ancienne.Supprimer();
  TNoeudXml section = racine.AjouterElement(BaliseParametresBaseDemarrage());
  section.SetAttribut(QStringLiteral("VERSION"), QStringLiteral("1"));
  section.AjouterElement(QStringLiteral("ChargementBase"))
      .SetTexte(FChargementBase ? QStringLiteral("true") : QStringLiteral("false"));
  section.AjouterElement(QStringLiteral("NomBase")).SetTexte(FNomBase);
  FPersistance->Sauvegarder();
}

void TImplGestionBaseDemarrageServeur::SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  if (!ANetBase) return;
  switch (AEvenement) {
    case TypeEvenementNetBase::evt_NomBaseChange:
      // A new path counts while the base's files are swapped (a save under
      // another name).
      if (ANetBase->EtatActif(EtatNetBasePermutationFichiers) && !ANetBase->NomFichier().isEmpty())
        SetNomBase(ANetBase->NomFichier());
      break;
    case TypeEvenementNetBase::evt_ChargementBaseChange:
      // A change that leaves the base unloaded is ignored: closing a base keeps its path for the
      // next start.
      if (ANetBase->EstChargee()) SetNomBase(ANetBase->NomFichier());
      break;
    default:
      break;
  }
}

KS_CLASSE_DEFINIE(TImplGestionBaseDemarrageServeur)

}  // namespace ks
