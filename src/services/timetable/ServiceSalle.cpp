/*
 * Applies changes to rooms and room groups on the server: creation, number of rooms, site, group
 * membership, booking flag and hourly cost. The modifying methods check the caller's rights and
 * the room's state first and raise a result class to refuse. Apart from creation and hourly cost,
 * the writes sit in a transaction closed by Terminer on the success path, so a refusal raised
 * midway leaves the base as it was. The bulk methods hand a per-room lambda to
 * ExecuterOperationTableau, except the group change, which runs as one all-or-nothing step.
 */
#include "services/timetable/ServiceSalle.h"

#include <set>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/pose/ProtectionSalles.h"
#include "placement/pose/RoutinesCours.h"
#include "placement/ressources/AnalyseSalles.h"

namespace ks {

namespace {

using GRS = TypeGenreRessource;
using ANS = TypeAnalyseNombreSalles;

// Matches the signature the creation table expects. The new service receives the list, the NetBase
// and the XiKS base through the constructor inherited from TServiceRessource; nothing here holds
// on to it afterwards.
void FabriquerServiceSalle(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSalle>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Turns a result class into a raised exception. Being noreturn, it lets a check stand on one line
// with no return after it, and the code below such a check may rely on the condition having been
// met.
template <class R>
[[noreturn]] void LeverSalle() {
  Nouveau<R>()->CreerException()->Declencher();
}

// A room protected against the connected user; the server's own work
// (nobody connected) passes.
bool SalleProtegeePourAppelant(TBaseXiKS& ABase, uint32_t ASalle) {
  IGestionUtilisateurConnecte* gestion = ABase.GestionUtilisateurConnecte();
  // A missing user manager and user number 0 both count as the server's own work, so the
  // protection test below runs just for a connected user.
  if (!gestion || gestion->NumeroUtilisateurConnecte() == 0) return false;
  return SalleProtegeeContreUtilisateurCourant(ABase, ASalle);
}

// The refusal of each analysis code the number of rooms may not take.
[[noreturn]] void LeverAnalyseSalles(ANS ACode) {
  // The cases need no break: LeverSalle does not return, so control cannot fall into the next one.
  // A code without a case of its own, such as that of a room still tied to its logisticians, ends
  // as TResultatBaseModificationImpossible.
  switch (ACode) {
    case ANS::ANS_SalleDansUnGroupe: LeverSalle<TResultatBaseRessourceDansGroupe>();
    case ANS::ANS_PasUneSalle: LeverSalle<TResultatBaseRessourceErronnee>();
    case ANS::ANS_TropPeuDeSalles: LeverSalle<TResultatBaseNombreSallesTropFaible>();
    case ANS::ANS_PlusieursSallesParCours: LeverSalle<TResultatBasePlusDUneSalleUtilisee>();
    case ANS::ANS_UtiliseSimultanement: LeverSalle<TResultatBasePlusDUneSalleSimultanee>();
    case ANS::ANS_GroupeAvecSalles: LeverSalle<TResultatBaseGroupeDeSalleNonVide>();
    default: LeverSalle<TResultatBaseModificationImpossible>();
  }
}

}  // namespace

void TServiceSalle::DeclarerProxies() {
  // The resources' bindings first (rooms' numbers and arrays by name), then the rooms' own.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceSalle::IID)->Declaration);
  // Must come before the loop below, which adds the rooms' own parameters to the same description.
  DeclarerSerialisateursArticles(description.get());
  TBaseXiKS* base = BaseXiKS();
  struct Liaison {
    const char* Methode;
    const char* Parametre;
    TXiClientServeur_* Table;
  };
  // Pairs a method's parameter with the table its number belongs to, so that the number is
  // serialised as an article of that table. The names are matched as text: renaming a method or
  // parameter in the interface means changing it here too. "ATableauSalles.Elements" addresses the
  // elements of the array, not the array itself.
  const Liaison liaisons[] = {
      {"Creer", "ANumeroCree", base->XiRessource()},
      {"ModifierGroupeDeSalleDuTableau", "ATableauSalles.Elements", base->XiRessource()},
      {"ModifierGroupeDeSalleDuTableau", "ANumeroGroupe", base->XiRessource()},
      {"ModifierSite", "ANumeroSite", base->XiSite()},
      {"ModifierSiteDuTableau", "ANumeroSite", base->XiSite()},
      {"ModifierCoutHoraire", "ANumeroCout", base->XiCoutHoraire()},
      {"ModifierCoutHoraireTableau", "ANumeroCout", base->XiCoutHoraire()},
  };
  for (const Liaison& l : liaisons)
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre),
                                  l.Table);
  // Registered last, once the description holds its serialisers.
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

TypeRessource TServiceSalle::LireSalleModifiable(uint32_t ASalle) {
  // The order decides which refusal the caller sees: missing right, then unknown number, then
  // protection, then wrong kind. Existence is checked before the protection test and the read,
  // which both take the number as given.
  Exiger(Droit::ModifierSalle);
  TBaseXiKS& base = *BaseXiKS();
  base.XiRessource()->ControlerArticleExiste(ASalle);
  if (SalleProtegeePourAppelant(base, ASalle)) LeverSalle<TResultatBaseArticleProtege>();
  const TypeRessource salle = base.XiRessource()->Lire(ASalle);
  if (salle.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
  return salle;
}

void TServiceSalle::Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, uint32_t& ANumeroCree) {
  // Creation is the inherited one with the kind fixed to a room and the colour to the default
  // grey; the number of the new row comes back through ANumeroCree.
  CreerRessource(GRS::Salle, ACode, ANom, QString(), cCouleurNouvelleSalle, 0, true, AEffectif, 0, false, ANumeroCree);
}

// --- the number of rooms ---------------------------------------------------------------------

void TServiceSalle::ModifierNombreSalles(uint32_t ANumeroRessource, int32_t ANombreSalles) {
  // Refusals come before the transaction opens, except the analysis, which has to see the base
  // after the logisticians have been taken off.
  Exiger(Droit::ModifierSalle);
  TBaseXiKS& base = *BaseXiKS();
  if (SalleProtegeePourAppelant(base, ANumeroRessource)) LeverSalle<TResultatBaseArticleProtege>();
  VerifierArticleModifiable(base.XiRessource(), ANumeroRessource);
  TypeRessource salle = base.XiRessource()->Lire(ANumeroRessource);
  // Tested before the kind, so a count of 0 on a teacher answers
  // TResultatBaseModificationImpossible rather than TResultatBaseContexteIncorrect.
  if (ANombreSalles <= 0) LeverSalle<TResultatBaseModificationImpossible>();
  if (salle.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
  // Covers both the staff service's removals and the new number: if the analysis refuses, the
  // logisticians already detached are put back with the rest.
  TTransactionService transaction(*this);
  // A room becoming a group is first taken from its logisticians.
  if (ANombreSalles > 1) {
    const TCardinalDynArray logisticiens =
        base.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(ANumeroRessource);
    if (!logisticiens.empty()) {
      // The staff service, when the base has one (else the analysis below refuses).
      if (ListeProxies()->ProxyRecense(IServicePersonnel::IID)) {
        const Ptr<IServicePersonnel> personnel = ListeProxies()->GetService<IServicePersonnel>();
        const uint32_t salles[] = {ANumeroRessource};
        // With OOT_ContinuerSiErreur a logistician who keeps the room does not stop the others
        // from being detached. The outcome is not read here, because the analysis that follows
        // looks at the links that remain.
        personnel->EnleverLesSallesAssocieesPourTableau(logisticiens, salles,
                                                        TypeOptionOperationTableau::OOT_ContinuerSiErreur);
      }
    }
  }
  // Runs after the removal above on purpose: run earlier, it would refuse a room whose
  // logisticians were about to be detached.
  const ANS code = AnalyserModificationNombreSalles(base, ANumeroRessource, ANombreSalles);
  // A room that keeps logisticians is refused (the change is not made, and said so).
  if (code > ANS::ANS_GroupeDevientSalle) LeverAnalyseSalles(code);
  // Read again because the staff service has run since the first read; the write below then starts
  // from the current row instead of an older copy.
  salle = base.XiRessource()->Lire(ANumeroRessource);
  // An unchanged number writes nothing, though the checks above have still been made.
  if (salle.NombreSalles != ANombreSalles) {
    salle.NombreSalles = ANombreSalles;
    // In the call's transaction: a crash before its commit keeps the former number.
    base.XiRessource()->ModifierArticle(ANumeroRessource, salle);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceSalle::ModifierNBSalleDuTableau(std::span<const uint32_t> ATableauRessources, int32_t ANbSalle,
                                                       TypeOptionOperationTableau AOption) {
  // Aucune means no transaction around the whole table: ModifierNombreSalles opens one per room,
  // so a refused room does not undo those already changed when the option is to continue.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [this, ANbSalle](uint32_t ASalle) -> Ptr<IResultat> {
                                    ModifierNombreSalles(ASalle, ANbSalle);
                                    // A null result stands for success; a refusal leaves the
                                    // lambda as an exception.
                                    return nullptr;
                                  });
}

// --- the site --------------------------------------------------------------------------------

void TServiceSalle::ModifierSite(uint32_t ANumeroRessource, uint32_t ANumeroSite) {
  Exiger(Droit::ModifierSalle);
  TBaseXiKS& base = *BaseXiKS();
  if (SalleProtegeePourAppelant(base, ANumeroRessource)) LeverSalle<TResultatBaseArticleProtege>();
  // Checked before the room is read, so a missing site is refused whatever the room.
  base.XiSite()->ControlerArticleExiste(ANumeroSite);
  TypeRessource salle = base.XiRessource()->Lire(ANumeroRessource);
  if (salle.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
  // Returns before the transaction, so asking for the current site writes nothing, marks no course
  // and does not visit the rooms of a group.
  if (salle.NumeroSite == ANumeroSite) return;
  TTransactionService transaction(*this);
  salle.NumeroSite = ANumeroSite;
  base.XiRessource()->ModifierArticle(ANumeroRessource, salle);
  // The room's courses without a site of their own now take place elsewhere.
  std::set<uint32_t> cours;
  // A course may hold several links to one group, for instance three links for three rooms. The
  // set keeps its number once, so it is marked once.
  for (const uint32_t lien : base.XiRelationCours()->IdentsParRessource(ANumeroRessource))
    cours.insert(base.XiRelationCours()->Lire(lien).NumeroCours);
  const TypeMarquageDomaine marquage{};
  // A course with its own site (NumeroSite other than 0) does not move with the room and is left
  // alone. The existence test comes first because the link may name a course that cannot be read.
  for (const uint32_t c : cours)
    if (base.XiCours()->ArticleExiste(c) && base.XiCours()->Lire(c).NumeroSite == 0)
      MarquerDomaineModifieCours(base, c, marquage, true);
  // A group's rooms follow it.
  if (TRequetesSalles::EstGroupeDeSallesArticle(salle))
    for (const uint32_t membre : base.Requetes().Salles->ListeSallesDuGroupe(ANumeroRessource))
      ModifierSite(membre, ANumeroSite);
  // The calls made for the group's rooms go through the same checks as the group, so a member that
  // refuses raises from here and the group's own change is not kept.
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceSalle::ModifierSiteDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroSite,
                                                    TypeOptionOperationTableau AOption) {
  // One transaction per room, opened inside ModifierSite. A group in the table brings its rooms
  // along; a member listed later in the same table then already has the site and returns at once.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [this, ANumeroSite](uint32_t ASalle) -> Ptr<IResultat> {
                                    ModifierSite(ASalle, ANumeroSite);
                                    return nullptr;
                                  });
}

// --- room groups -----------------------------------------------------------------------------

void TServiceSalle::ModifierGroupeDeSalleDuTableau(std::span<const uint32_t> ATableauSalles, uint32_t ANumeroGroupe,
                                                   TypeOptionOperationTableau) {
  // What a group is made of is a change of rooms: their right.
  Exiger(Droit::ModifierSalle);
  TBaseXiKS& base = *BaseXiKS();
  const TRequetesSalles& requetes = *base.Requetes().Salles;
  // Stays at its default when ANumeroGroupe is 0; the loop leaves by continue before reading it in
  // that case.
  TypeRessource groupe;
  if (ANumeroGroupe != 0) {
    groupe = base.XiRessource()->Lire(ANumeroGroupe);
    if (groupe.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
    if (groupe.NombreSalles <= 1) LeverSalle<TResultatBaseNombreSallesTropFaible>();
    // Signed 64-bit arithmetic keeps the difference from wrapping below zero. A group of 3 with no
    // rooms yet has 3 places, so 4 rooms are refused before the first one is touched.
    const int64_t libres = int64_t(groupe.NombreSalles) - int64_t(requetes.ListeSallesDuGroupe(ANumeroGroupe).size());
    if (libres < int64_t(ATableauSalles.size())) LeverSalle<TResultatBaseNombreSallesTropFaible>();
  }
  // One transaction: a room refused leaves every room where it was.
  TTransactionService transaction(*this);
  for (const uint32_t salle : ATableauSalles) {
    const TypeRessource ligne = base.XiRessource()->Lire(salle);
    // The second test keeps a group from becoming a member of itself.
    if (ligne.Genre != GRS::Salle || salle == ANumeroGroupe) LeverSalle<TResultatBaseContexteIncorrect>();
    const uint32_t ancien = requetes.GetGroupeDeSalles(salle);
    // The room leaves its former group before its capacity and site are checked; the transaction
    // puts it back if one of these checks refuses.
    if (ancien != 0) SupprimerRelationsEntreLesRessources(ancien, salle);
    if (ANumeroGroupe == 0) continue;
    // Compares through GetCapaciteSalle, not the raw field, since an entered 0 means no limit:
    // such a room may join a group of 30, while a room of 20 may not.
    if (requetes.GetCapaciteSalle(salle) < requetes.GetCapaciteSalle(ANumeroGroupe))
      LeverSalle<TResultatBaseCapaciteSalleInsuffisante>();
    // A group's rooms share its site (a group's site change reaches them all).
    if (ligne.NumeroSite != groupe.NumeroSite) LeverSalle<TResultatBaseModificationImpossible>();
    // The group comes first and the room second, the same order as in the removals.
    AjouterRelation(ANumeroGroupe, salle);
  }
  transaction.Terminer(nullptr);
}

void TServiceSalle::DissocierLesSallesDuGroupe(uint32_t ANumeroRessource) {
  Exiger(Droit::ModifierSalle);
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource groupe = base.XiRessource()->Lire(ANumeroRessource);
  if (groupe.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
  // A number of 1 is a single room, which has nothing to dissolve.
  if (groupe.NombreSalles == 1) LeverSalle<TResultatBaseModificationImpossible>();
  TTransactionService transaction(*this);
  // Takes away the relations and leaves the group's row alone: it keeps its number of rooms and
  // can be filled again.
  for (const uint32_t salle : base.Requetes().Salles->ListeSallesDuGroupe(ANumeroRessource))
    SupprimerRelationsEntreLesRessources(ANumeroRessource, salle);
  transaction.Terminer(nullptr);
}

// --- booking and hourly cost -----------------------------------------------------------------

Ptr<IResultat> TServiceSalle::ModifierAccessibleALaReservationTableau(std::span<const uint32_t> ATableauRessources,
                                                                      bool AAccessible,
                                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [this, AAccessible](uint32_t ASalle) -> Ptr<IResultat> {
                                    // Reads through the checked reader, so a protected room or
                                    // another kind of resource raises before the flag is compared.
                                    TypeRessource salle = LireSalleModifiable(ASalle);
                                    // A room that already has the asked value counts as a success,
                                    // with no transaction and no write.
                                    if (bool(salle.AccessibleALAReservation) == AAccessible) return nullptr;
                                    TTransactionService transaction(*this);
                                    salle.AccessibleALAReservation = AAccessible;
                                    BaseXiKS()->XiRessource()->ModifierArticle(ASalle, salle);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceSalle::ModifierCoutHoraire(uint32_t ANumeroRessource, uint32_t ANumeroCout) {
  Exiger(Droit::ModifierSalle);
  // Both rights are needed: holding the rooms' right alone is refused here.
  Exiger(Droit::ModifierCoutHoraireSalles);
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiRessource(), ANumeroRessource);
  TypeRessource salle = base.XiRessource()->Lire(ANumeroRessource);
  if (salle.Genre != GRS::Salle) LeverSalle<TResultatBaseContexteIncorrect>();
  // The second argument lets 0 through, which is how a room's hourly cost is cleared; another
  // number must exist in the table.
  base.XiCoutHoraire()->ControlerArticleExiste(ANumeroCout, true);
  salle.CoutHoraire = ANumeroCout;
  base.XiRessource()->ModifierArticle(ANumeroRessource, salle);
  return nullptr;
}

Ptr<IResultat> TServiceSalle::ModifierCoutHoraireTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroCout,
                                                         TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableau, AOption,
                                  [this, ANumeroCout](uint32_t ASalle) -> Ptr<IResultat> {
                                    // The single call already answers with a result, so it is
                                    // passed on as it is.
                                    return ModifierCoutHoraire(ASalle, ANumeroCout);
                                  });
}

// The name is the key of the creation table, and RetirerServiceSalle must use the same one to find
// the entry.
void EnregistrerServiceSalle() { EnregistrerFabriqueServiceKS("TServiceSalle", &FabriquerServiceSalle); }

void RetirerServiceSalle() { RetirerFabriqueServiceKS("TServiceSalle"); }

KS_CLASSE_DEFINIE(TServiceSalle)

}  // namespace ks
