/*
 * Tracks the bases on which the server's own code is forcing calls, and builds the service base
 * class whose rights checks go through a facade over the connected user. A TForcageServeur enters
 * its base in a shared list when built and takes it out when destroyed, so the list mirrors the
 * scopes open now. RecalculerCoursPere rebuilds a father course's row from its children's rows.
 */
#include "model/services/ServiceKS.h"

#include <algorithm>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

// The bases a TForcageServeur covers now (the main thread's calls nest).
std::vector<const TBaseXi*>& BasesForcees() {
  static std::vector<const TBaseXi*> bases;
  return bases;
}

}  // namespace

TForcageServeur::TForcageServeur(const TBaseXi& ABaseXi) : FBaseXi(&ABaseXi) { BasesForcees().push_back(FBaseXi); }

TForcageServeur::~TForcageServeur() {
  std::vector<const TBaseXi*>& bases = BasesForcees();
  // Drops the latest entry of this base, so an outer scope over the same base keeps its own. With
  // A, B, A the reverse search stops at index 2, where base() points at 3, hence the - 1.
  bases.erase(std::find(bases.rbegin(), bases.rend(), FBaseXi).base() - 1);
}

bool TForcageServeur::ForcageServeur(const TBaseXi& ABaseXi) {
  const std::vector<const TBaseXi*>& bases = BasesForcees();
  return std::find(bases.begin(), bases.end(), &ABaseXi) != bases.end();
}

TServiceKS::TServiceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceBaseTransactionnel(AListeProxies, ABaseXiKS),
      FBaseXiKS(ABaseXiKS),
      FNetBase(ANetBase),
      FDroitsUtilisateur(Nouveau<TDroitsServiceKS>(ABaseXiKS ? ABaseXiKS->GestionUtilisateurConnecte() : nullptr, ABaseXiKS)) {
  SetDroits(FDroitsUtilisateur.get());
}

void TServiceKS::Destroy() {
  FDroitsUtilisateur = nullptr;
  TServiceBaseTransactionnel::Destroy();
}

void TServiceKS::RecalculerCoursPere(uint32_t ANumeroCoursPere, bool ANotifier) {
  TXiCours& cours = *FBaseXiKS->XiCours();
  TypeDomaine domaineCours, domainePotentiel;
  int32_t nombreSemaines = 0;
  for (uint32_t fils : FBaseXiKS->Requetes().Cours->ListeCoursFils(ANumeroCoursPere)) {
    const TypeCours& c = cours.Lire(fils);
    domaineCours.AjouterDomaine(c.DomaineCours);
    domainePotentiel.AjouterDomaine(c.DomainePotentiel);
    // Summed, not united: children of 3 and 5 weeks give 8 even where their domains overlap.
    nombreSemaines += c.NombreSemaines;
  }
  // Starts from a copy of the stored row, so the fields not recomputed here keep their values.
  TypeCours pere = cours.Lire(ANumeroCoursPere);
  pere.DomaineCours = domaineCours;
  pere.DomainePotentiel = domainePotentiel;
  pere.NombreSemaines = nombreSemaines;
  cours.ModifierArticle(ANumeroCoursPere, pere);
  if (!ANotifier) return;
  // An unregistered course service raises; the one registered answers IServiceCours.
  if (Ptr<IServiceCours> service = ListeProxies()->GetService<IServiceCours>())
    service->MAJRelationsCoursPourPere(ANumeroCoursPere);
}

KS_CLASSE_DEFINIE(TServiceKS)

}  // namespace ks
