/*
 * Keeps calendars and their periods in step for the planning's clients. The calendars' rows are
 * read and written in their table directly; the periods' rows are read from theirs but made,
 * coloured and deleted through IServicePeriode. The methods that work on a single calendar demand
 * the user's right before touching any row, then check the state, then write, and open a
 * transaction where several rows must change together. DupliquerTableau builds on Creer, and the
 * bulk forms repeat the single ones for each number. A refusal is raised as an exception, a null
 * result means success, and ModifierParDefaut also has an outcome it answers without raising.
 */
#include "services/timetable/ServiceCalendrier.h"

#include <algorithm>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/services/ArticleParDefaut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// The three labels are written into the periods' rows by Creer, so a calendar keeps the text that
// was in force when it was made.
KS_CHAINE_RESSOURCE(ServiceCalendrier, LiaisonSansParametre, "Liaison du service des calendriers sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceCalendrier, Semestre1, "Semestre 1")
KS_CHAINE_RESSOURCE(ServiceCalendrier, Semestre2, "Semestre 2")
KS_CHAINE_RESSOURCE(ServiceCalendrier, AnneeComplete, "Année complète")

namespace {

// The pointer to the new service is dropped here, since the proxy is what holds it.
void FabriquerServiceCalendrier(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCalendrier>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is a result class that makes its own exception. Being noreturn, it lets the callers go on
// without a return after a refusal.
template <class R>
[[noreturn]] void LeverCalendrier() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Copy names: at most this many characters, after at most this many tries.
constexpr int32_t cLongueurCopieCalendrierPeriodes = 30;
constexpr int32_t cEssaisCopieCalendrierPeriodes = 100;

// The periods' service of the base; refused when the base has none.
Ptr<IServicePeriode> ServicePeriodes(TListeProxiesServicesInvocables* AListe) {
  // Asked before the service is fetched, so that a base without one gives a result the client can
  // name.
  if (!AListe->ProxyRecense(IServicePeriode::IID)) LeverCalendrier<TResultatBaseContexteIncorrect>();
  return AListe->GetService<IServicePeriode>();
}

// The periods of a calendar, in number order.
TCardinalDynArray PeriodesDeCalendrier(TBaseXiKS& ABase, uint32_t ACalendrier) {
  // The array is the caller's own, so periods can be created or deleted while it is walked.
  TCardinalDynArray periodes = ABase.XiPeriode()->IdentsParCalendrier(ACalendrier);
  std::sort(periodes.begin(), periodes.end());
  return periodes;
}

// A period of ACalendrier made through the periods' service, then coloured.
void CreerPeriode(IServicePeriode& APeriodes, uint32_t ACalendrier, const QString& ALibelle,
                  const TypeDomaine& ADomaine, uint32_t AOrdre, TColor ACouleur) {
  // Creer of the periods' service takes no colour, hence the second call on the number it hands
  // back. Both calls rely on the caller's transaction: a failure while colouring must also take
  // back the period just made.
  uint32_t cree = 0;
  APeriodes.Creer(ALibelle, ACalendrier, ADomaine, AOrdre, cree);
  APeriodes.ModifierCouleur(cree, ACouleur);
}

}  // namespace

void TServiceCalendrier::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  // The keys are the parameter names of the interface's methods and must follow them letter for
  // letter. ATableauCalendrier is the sources' list of DupliquerTableau, while
  // ATableauCalendriers, with its final s, is the list of the bulk owner change and the bulk
  // deletion.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceCalendrier::IID, ServiceCalendrier_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroModele", b.XiCalendrier()},
                          {"ANumeroCree", b.XiCalendrier()},
                          {"ATableauCalendrier.Elements", b.XiCalendrier()},
                          {"ATableauCalendrierDupliques.Elements", b.XiCalendrier()},
                          {"ANumeroCalendrier", b.XiCalendrier()},
                          {"ATableauCalendriers.Elements", b.XiCalendrier()},
                          {"ANumeroProprietaire", b.XiCopieUtilisateur()},
                      });
  SetSerialisateurArticle(description.get(), QStringLiteral("Modifier"), QStringLiteral("ACalendrier"),
                          b.XiCalendrier());
  RecenserProxyPlanning(*this, description);
}

void TServiceCalendrier::Creer(const QString& ALibelle, uint32_t ANumeroModele, bool AEstParDefaut,
                               uint32_t& ANumeroCree) {
  // Set first and filled in only after the transaction has ended, so a caller whose creation is
  // refused reads 0.
  ANumeroCree = 0;
  Exiger(Droit::CreerCalendriers);
  if (ALibelle.isEmpty()) LeverCalendrier<TResultatBaseContexteIncorrect>();
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrier& calendriers = *b.XiCalendrier();
  // Asking for the default is refused only when a calendar already holds it. The first calendar of
  // an empty base may be the default, and so may a new one among calendars of which none is.
  if (AEstParDefaut && calendriers.NombreArticles() > 0 && calendriers.NumeroCalendrierParDefaut() != 0)
    LeverCalendrier<TResultatBaseModificationElementImpossible>();
  // The model gives its row only: its periods are not copied, and the new calendar gets the three
  // standard ones whatever the model holds. Label and default flag are overwritten just below, so
  // a default model does not pass its flag on.
  TypeCalendrier calendrier;
  if (ANumeroModele != 0)
    calendrier = calendriers.Lire(ANumeroModele);  // raises when missing
  else
    calendriers.InitialiserNouvelArticle(calendrier);
  calendrier.Libelle = ALibelle;
  calendrier.EstParDefaut = AEstParDefaut;
  // Fetched before the transaction opens, so a base without periods is refused before any write.
  const Ptr<IServicePeriode> periodes = ServicePeriodes(ListeProxies());
  // The calendar and its periods together: a refused period keeps no calendar.
  TTransactionService transaction(*this);
  // The row comes first because its number is what the periods refer to.
  const uint32_t cree = calendriers.CreerArticle(calendrier);
  // The whole year is the union of the two semesters: 15 weeks from 1 to 15 and 15 from 19 to 33,
  // 30 in all. Weeks 16 to 18 belong to none of the three periods.
  TypeDomaine annee;
  annee.AjouterIntervalle(1, 15);
  annee.AjouterIntervalle(19, 33);
  TypeDomaine premier, second;
  premier.AjouterIntervalle(1, 15);
  second.AjouterIntervalle(19, 33);
  CreerPeriode(*periodes, cree, ServiceCalendrier_RS_Semestre1(), premier, 1, 0xB5F3B5);
  CreerPeriode(*periodes, cree, ServiceCalendrier_RS_Semestre2(), second, 2, 0xFFCC99);
  CreerPeriode(*periodes, cree, ServiceCalendrier_RS_AnneeComplete(), annee, 3, 0xFFFF99);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// The option is ignored: even with OOT_ContinuerSiErreur the first failure ends the call. The
// right is demanded by Creer, for each source.
Ptr<IResultat> TServiceCalendrier::DupliquerTableau(std::span<const uint32_t> ATableauCalendrier,
                                                    TCardinalDynArray& ATableauCalendrierDupliques,
                                                    TypeOptionOperationTableau) {
  ATableauCalendrierDupliques.clear();
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrier& calendriers = *b.XiCalendrier();
  TXiPeriode& tablePeriodes = *b.XiPeriode();
  for (const uint32_t source : ATableauCalendrier) {
    TTransactionService transaction(*this);
    const TypeCalendrier calendrier = calendriers.Lire(source);  // raises when missing
    TNomCopie copie;
    copie.Init(calendrier.Libelle, QString(), QString(), cLongueurCopieCalendrierPeriodes, cEssaisCopieCalendrierPeriodes, false);
    QString nom = copie.ProchainNomDestination();
    // With "Collège - Copie" free, "Collège" gets that name at once; with "Lycée - Copie" taken,
    // "Lycée" goes on to a name ending in "(2)". Copies made earlier in the same call count as
    // taken too.
    while (calendriers.NumeroParLibelle(nom) != 0 && !copie.NombreMaximalEssaiAtteint())
      nom = copie.ProchainNomDestination();
    uint32_t cree = 0;
    // Model 0 means that only the label and the periods come from the source; the other fields are
    // those of a new row. The flag is false because copying the default calendar would otherwise
    // be refused as a second default.
    Creer(nom, 0, false, cree);
    const Ptr<IServicePeriode> periodes = ServicePeriodes(ListeProxies());
    // The standard periods give way to the source's own.
    periodes->SupprimerTableau(PeriodesDeCalendrier(b, cree), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    // Orders are carried over, not renumbered: a source left with orders 1 and 3 gives a copy with
    // orders 1 and 3.
    for (const uint32_t p : PeriodesDeCalendrier(b, source)) {
      const TypePeriode periode = tablePeriodes.Lire(p);
      CreerPeriode(*periodes, cree, periode.Libelle, periode.Domaine, periode.Ordre, periode.Couleur);
    }
    transaction.Terminer(nullptr);
    // Only a copy made whole is answered: a failed one went with its transaction.
    ATableauCalendrierDupliques.insert(
        std::lower_bound(ATableauCalendrierDupliques.begin(), ATableauCalendrierDupliques.end(), cree), cree);
  }
  return nullptr;
}

void TServiceCalendrier::Modifier(uint32_t ANumeroCalendrier, TypeCalendrier& ACalendrier) {
  Exiger(Droit::ModifierCalendriers);
  TXiCalendrier& calendriers = *BaseXiKS()->XiCalendrier();
  VerifierArticleModifiable(&calendriers, ANumeroCalendrier);
  const TypeCalendrier stocke = calendriers.Lire(ANumeroCalendrier);
  // The record is the caller's own and is corrected in place. One sent with ident 999 and the flag
  // set is written, and handed back, with the row's stored ident and flag.
  ACalendrier.Ident = stocke.Ident;
  ACalendrier.EstParDefaut = stocke.EstParDefaut;
  // The true lets 0 through, for a calendar without owner.
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ACalendrier.Proprietaire, true);
  calendriers.ModifierArticle(ANumeroCalendrier, ACalendrier);
}

void TServiceCalendrier::ModifierLibelle(uint32_t ANumeroCalendrier, const QString& ALibelle) {
  Exiger(Droit::ModifierCalendriers);
  TXiCalendrier& calendriers = *BaseXiKS()->XiCalendrier();
  VerifierArticleModifiable(&calendriers, ANumeroCalendrier);
  // The whole row is read back so that only the label differs when it is written.
  TypeCalendrier calendrier = calendriers.Lire(ANumeroCalendrier);
  calendrier.Libelle = ALibelle;
  calendriers.ModifierArticle(ANumeroCalendrier, calendrier);
}

Ptr<IResultat> TServiceCalendrier::ModifierParDefaut(uint32_t ANumeroCalendrier) {
  // An administrator of this data server, answered from the users base (the
  // server's own work, with nobody connected, passes).
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // Without a connection manager this is false, so the administrator check below still applies.
  const bool travailServeur = gestion && gestion->NumeroUtilisateurConnecte() == 0;
  if (!travailServeur && !EstAdministrateurServeur()) LeverDroitsInsuffisants();
  Exiger(Droit::ModifierCalendriers);
  TXiCalendrier& calendriers = *BaseXiKS()->XiCalendrier();
  calendriers.ControlerArticleExiste(ANumeroCalendrier);
  // Answered before the transaction, so naming the current default writes nothing.
  if (calendriers.NumeroCalendrierParDefaut() == ANumeroCalendrier)
    return Nouveau<TResultatBaseAffectationCalendrierParDefaut>();
  // If 4 is the default and 9 is asked for, clearing 4 and setting 9 stand or fall together; a
  // failure between them leaves 4 the default.
  TTransactionService transaction(*this);
  // The others' flags cleared, this one set; a base without a default gets one.
  DefinirArticleParDefaut(calendriers, ANumeroCalendrier, &TypeCalendrier::EstParDefaut);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceCalendrier::ModifierProprietaire(uint32_t ANumeroCalendrier, uint32_t ANumeroProprietaire) {
  Exiger(Droit::ModifierCalendriers);
  TXiCalendrier& calendriers = *BaseXiKS()->XiCalendrier();
  VerifierArticleModifiable(&calendriers, ANumeroCalendrier);
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroProprietaire, true);
  TypeCalendrier calendrier = calendriers.Lire(ANumeroCalendrier);
  // The same owner again counts as success and writes nothing.
  if (calendrier.Proprietaire == ANumeroProprietaire) return nullptr;
  calendrier.Proprietaire = ANumeroProprietaire;
  calendriers.ModifierArticle(ANumeroCalendrier, calendrier);
  return nullptr;
}

Ptr<IResultat> TServiceCalendrier::ModifierProprietaireTableau(std::span<const uint32_t> ATableauCalendriers,
                                                               uint32_t ANumeroProprietaire,
                                                               TypeOptionOperationTableau AOption) {
  // The right and the checks are those of ModifierProprietaire, run for each number. With two
  // existing calendars and an unknown 4242, under OOT_ContinuerSiErreur, the two change owner and
  // the answer is an error result.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiCalendrier(), ATableauCalendriers, AOption,
                                  [&](uint32_t ACalendrier) -> Ptr<IResultat> {
                                    return ModifierProprietaire(ACalendrier, ANumeroProprietaire);
                                  });
}

void TServiceCalendrier::Supprimer(uint32_t ANumeroCalendrier) {
  Exiger(Droit::SupprimerCalendriers);
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrier& calendriers = *b.XiCalendrier();
  // The refusals decided here come before the transaction: a missing calendar, one still followed,
  // then the default one.
  calendriers.ControlerArticleExiste(ANumeroCalendrier);
  // The classes, TDs and options that follow it keep it.
  if (!b.XiRessource()->IdentsParCalendrier(ANumeroCalendrier).empty())
    LeverCalendrier<TResultatBaseElementAffecteAAutreElement>();
  VerifierArticleSupprimable(&calendriers, ANumeroCalendrier);
  // The periods and the row together: a refusal keeps both.
  TTransactionService transaction(*this);
  const TCardinalDynArray periodes = PeriodesDeCalendrier(b, ANumeroCalendrier);
  // A calendar without periods can be deleted even in a base that has no periods' service.
  if (!periodes.empty())
    ServicePeriodes(ListeProxies())->SupprimerTableau(periodes, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  // A teacher or a room may still name the calendar: it stops naming it.
  for (const uint32_t r : b.XiRessource()->GetNumerosArticles()) {
    // Teachers and rooms are not found by the search by calendar used above, or they would have
    // blocked the deletion, so every resource is looked at.
    if (b.XiRessource()->Lire(r).NumeroCalendrier != ANumeroCalendrier) continue;
    TypeRessource ressource = b.XiRessource()->Lire(r);
    ressource.NumeroCalendrier = 0;
    b.XiRessource()->ModifierArticle(r, ressource);
  }
  calendriers.SupprimerArticle(ANumeroCalendrier);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCalendrier::SupprimerTableau(std::span<const uint32_t> ATableauCalendriers,
                                                    TypeOptionOperationTableau AOption) {
  // Demanded once for the whole call: without the right an exception leaves at once, instead of a
  // result listing each calendar as failed.
  Exiger(Droit::SupprimerCalendriers);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiCalendrier(), ATableauCalendriers, AOption,
                                  [&](uint32_t ACalendrier) -> Ptr<IResultat> {
                                    // A refusal leaves as an exception, for this calendar alone.
                                    // With A free and B followed by a class, under
                                    // OOT_ContinuerSiErreur, A is deleted, B stays and the answer
                                    // is an error result.
                                    Supprimer(ACalendrier);
                                    return nullptr;
                                  });
}

// The name is the key in the creation table; the removal below must use the same one.
void EnregistrerServiceCalendrier() { EnregistrerFabriqueServiceKS("TServiceCalendrier", &FabriquerServiceCalendrier); }

void RetirerServiceCalendrier() { RetirerFabriqueServiceKS("TServiceCalendrier"); }

KS_CLASSE_DEFINIE(TServiceCalendrier)

}  // namespace ks
