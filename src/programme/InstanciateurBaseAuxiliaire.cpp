/*
 * Builds the pair of objects behind an auxiliary base, the base in memory and its persisted side,
 * and supplies the verifier for it. A provider is first declared on the list of open bases under
 * its interface's IID; later the list is asked for that interface and the provider makes a new
 * instantiator. Instancier then creates and wires the pair, for reading only.
 */
#include "programme/InstanciateurBaseAuxiliaire.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/system/OuvertureFichierBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/CachesBaseKS.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/base/GlobaleBaseXiKS.h"
#include "model/caches/RequetesGestionLiensEleves.h"
#include "model/serveur/CompactageNetBase.h"
#include "model/serveur/DebugNetBase.h"
#include "model/serveur/ResultatVerrouillageFichier.h"
#include "model/stockage/NetBaseKS.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/verification/VerificateurBaseKS.h"
#include "placement/pose/EvaluationPourVerification.h"

namespace ks {

namespace {

// The verifier's default options.
constexpr uint8_t cOptionsVerificateurBaseAuxiliaire = 4;
// An auxiliary base grants every right (and so is never published).
constexpr int32_t cTousDroitsBaseAuxiliaire = 1;

}  // namespace

// ---------------------------------------------------------------------------
// TInstanciateurBaseAuxiliaire

TInstanciateurBaseAuxiliaire::TInstanciateurBaseAuxiliaire(TGestionnaireInvocateursMultiples* AGestionnaireApplication)
    : TCustomInstanciateurBaseKS(false),
      FGestionnaireApplication(AGestionnaireApplication),
      FFabriqueParametres(Nouveau<TFabriqueParametresKS>()) {}

TInstanciateurBaseAuxiliaire::~TInstanciateurBaseAuxiliaire() = default;

// Works on local holders and fills the two output parameters at the very end, so an exception in a
// step before that leaves what the caller held unchanged.
void TInstanciateurBaseAuxiliaire::Instancier(int32_t ARang, std::unique_ptr<TBaseXi>& ABaseXi,
                                              Detenu<TNetBase>& ANetBase) {
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  // The result is not tested: the lack of a registered connected user does not stop the creation
  // here.
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur);
  // Declared in this order, the persisted base goes first when a step raises.
  std::unique_ptr<TBaseXiKS> baseXi = NouvelleBaseXiKS(ARang, utilisateur.get(), FFabriqueParametres.get());
  // Receives baseXi as a raw pointer, hence the order of destruction noted above. The 1 passed
  // first is the constant that grants every right.
  Detenu<TNetBaseClientServeurKS> netBase = NouveauDetenu<TNetBaseClientServeurKS>(
      cTousDroitsBaseAuxiliaire, FGestionnaireApplication, this, 0u, baseXi.get());
  netBase->SetCompactage(Nouveau<TCompactageNetBase>().get());
  netBase->SetGestionVerrouillage(Nouveau<TGestionnaireResultatVerrouillageFichierAuxiliaire>().get());
  netBase->SetAutoriserPatchsForces(false);
  TDebugNetBase::Creer(*baseXi, *netBase, false);
  // Needs the persisted base's manager, so it comes after netBase is made; the link cache it
  // returns is in turn needed by the pupil-link requests created next.
  TCacheLiens* liens = CreerCacheLiensKS(*baseXi, &netBase->Gestionnaire(), FGestionnaireApplication, nullptr);
  TRequetesGestionLiensEleves::Creer(*baseXi, liens);
  CreerListeProxies(netBase.get(), false);
  // Ownership passes to the caller only now that every part is wired.
  ABaseXi = std::move(baseXi);
  ANetBase = Detenu<TNetBase>(netBase.release());
}

// Null because there is no interlocutor to publish such a base through.
Ptr<IInterlocuteur> TInstanciateurBaseAuxiliaire::GetInterlocuteurPublication() { return nullptr; }

// Read-only is the single mode offered, so the list holds no writing mode to try before or after
// it.
std::vector<TypeModeOuvertureFichier> TInstanciateurBaseAuxiliaire::ModesOuverture() {
  return {TypeModeOuvertureFichier::GOF_LectureSeule};
}

Detenu<TVerificateurBase> TInstanciateurBaseAuxiliaire::CreerVerificateur(TBaseXi* ABaseXi) {
  // Without a base there is nothing to verify: the caller gets null and has to test for it.
  if (!ABaseXi) return nullptr;
  Detenu<TVerificateurBaseKS> verificateur =
      NouveauDetenu<TVerificateurBaseKS>(ABaseXi, false, cOptionsVerificateurBaseAuxiliaire);
  // Set before the verifier is returned, so the caller receives it with the placement evaluation
  // already in place.
  verificateur->SetEvaluation(&EvaluationPlacementPourVerification());
  return verificateur;
}

// ---------------------------------------------------------------------------

Ptr<IInstanciateurBase> TFournisseurInstanciateurBaseAuxiliaireKS::NouvelInstanciateur() {
  // Each call makes a separate instantiator, and with it a separate parameter factory, since the
  // constructor creates one.
  return Nouveau<TInstanciateurBaseAuxiliaire>(FGestionnaireApplication);
}

bool DeclarerFournisseurBaseAuxiliaire(TListeNetBases& AListe, TGestionnaireInvocateursMultiples* AGestionnaireApplication) {
  Ptr<TFournisseurInstanciateurBaseAuxiliaireKS> fournisseur =
      Nouveau<TFournisseurInstanciateurBaseAuxiliaireKS>(AGestionnaireApplication);
  // The IID given here must be that of the interface InstanciateurBaseAuxiliaire asks for, or the
  // provider would not be found. The local reference ends on return, so the provider then lasts
  // only as long as others hold it.
  return AListe.DeclarerExtension(IFournisseurInstanciateurBaseAuxiliaire::IID, fournisseur.get());
}

Ptr<IInstanciateurBase> InstanciateurBaseAuxiliaire(IListeNetBases* AListe) {
  Ptr<IFournisseurInstanciateurBaseAuxiliaire> fournisseur = Supports<IFournisseurInstanciateurBaseAuxiliaire>(AListe);
  // Null when the list does not give the interface, for instance if no provider was declared on
  // it.
  return fournisseur ? fournisseur->NouvelInstanciateur() : nullptr;
}

// ---------------------------------------------------------------------------

void TMajGlobalesTablesXiKS::DeclarerGlobales() { Ajouter(0, EmplacementBaseXiKSGlobale()); }

KS_CLASSE_DEFINIE(TInstanciateurBaseAuxiliaire)
KS_CLASSE_DEFINIE(TFournisseurInstanciateurBaseAuxiliaireKS)
KS_CLASSE_DEFINIE(TMajGlobalesTablesXiKS)

}  // namespace ks
