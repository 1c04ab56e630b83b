/*
 * Manages grading periods: their own rows, the rows that tie them to classes with dates and
 * closing, and the per-student records of a class and period. Creation, calendar assignment and
 * deletion meet in DonnerPeriode and ReprendrePeriode, which keep grading services and modules in
 * step with the class through the other services of the proxy list. Array methods mostly run a
 * step per element, with a transaction in each step that writes. State lives in the base's tables.
 * The two helpers demand no right themselves, so their callers must do so first.
 */
#include "services/grading/ServicePeriodeNotation.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServicePeriodeNotation, LiaisonSansParametre,
                    "Liaison du service des périodes de notation sans paramètre : %s")

namespace {

void FabriquerServicePeriodeNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePeriodeNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Turns a result class into the exception raised for it. Raising rather than returning a refusal
// is what leaves the enclosing transactions unfinished.
template <class R>
[[noreturn]] void LeverRefusPeriode() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The calendar day of a date.
double JourPeriode(TDateTime ADate) { return std::floor(double(ADate)); }

// Most characters of an abbreviation.
constexpr int32_t LongueurAbreviationPeriode = 5;

// Passed to the array calls this service makes on the module, service and calendar services; the
// batch methods below follow their own caller's option instead.
const TypeOptionOperationTableau cContinuerPeriode = TypeOptionOperationTableau::OOT_ContinuerSiErreur;

}  // namespace

TServicePeriodeNotation::TServicePeriodeNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServicePeriodeNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  // Ties parameter names to the tables their numbers refer to. The suffix .Elements marks an array
  // parameter, whose members are the row numbers; ANumeroCree is the number Creer hands back. A
  // new numeric parameter of the interface that names a row belongs in this list.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServicePeriodeNotation::IID, ServicePeriodeNotation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCalendrierNotation", b.XiCalendrierNotation()},
                          {"ANumeroCree", b.XiPeriodeNotation()},
                          {"ANumeroPeriodeNotation", b.XiPeriodeNotation()},
                          {"ATableauPeriodesNotation.Elements", b.XiPeriodeNotation()},
                          {"ANumerosPeriodesNotation.Elements", b.XiPeriodeNotation()},
                          {"ANumeroCopieUtilisateur", b.XiCopieUtilisateur()},
                          {"ANumerosRessources.Elements", b.XiRessource()},
                          {"ANumeroRessource", b.XiRessource()},
                          {"ANumeroEleve", b.XiEleve()},
                          {"ANumeroDecision", b.XiDecision()},
                      });
  RecenserProxyPlanning(*this, description);
}

// --- rules --------------------------------------------------------------------------------------

bool TServicePeriodeNotation::AppliquerCloture(TypeRelationRessourcePeriodeNotation& ARangee, TDateTime AFin,
                                               TDateTime AAujourdhui) {
  // Works on the row in memory alone and returns true when the caller has something to write. An
  // end of 0 means no date. The row closes from the day after its end: with an end on 10 June it
  // stays open on the 10th and closes on the 11th. Nothing here reopens a row.
  if (double(AFin) == 0 || !bool(ARangee.EstClotureAuto) || bool(ARangee.EstCloture)) return false;
  if (!(JourPeriode(AFin) < JourPeriode(AAujourdhui))) return false;
  ARangee.EstCloture = true;
  return true;
}

// Equal dates pass the first test, so a one-day period is accepted. With an end of 0, a start
// above 0 is already refused by that test, before the query is asked.
void TServicePeriodeNotation::ControlerDatesPeriode(uint32_t APeriode, TDateTime ADebut, TDateTime AFin) {
  // A period outside any calendar is not tested against others, but ending
  // before it starts is refused for every period.
  if (double(ADebut) > double(AFin) || !BaseXiKS()->Requetes().Notation->DatesPeriodeValides(APeriode, ADebut, AFin))
    LeverRefusPeriode<TResultatBaseModificationImpossible>();
}

// The class's own end comes before the period's, and 0 in the row means it has none. The result
// can still be 0 when the period has no end either, which is why callers test for it.
TDateTime TServicePeriodeNotation::FinPourRangee(const TypeRelationRessourcePeriodeNotation& ARangee) {
  return double(ARangee.DateFin) != 0 ? ARangee.DateFin : BaseXiKS()->XiPeriodeNotation()->DateFin(ARangee.NumeroPeriodeNotation);
}

// Brings the closing flags in line with the row's end as it stands in memory, so new dates must be
// put in the row first. An end before today closes an armed row; an end after today arms automatic
// closing again, for instance after a reopening by hand. An end today does neither, and a closed
// row stays closed even when its end moves forward.
bool TServicePeriodeNotation::ClotureEtReamorcage(TypeRelationRessourcePeriodeNotation& ARangee) {
  const TDateTime fin = FinPourRangee(ARangee);
  bool change = AppliquerCloture(ARangee, fin, Today());
  if (double(fin) != 0 && JourPeriode(fin) > JourPeriode(Today()) && !bool(ARangee.EstClotureAuto)) {
    ARangee.EstClotureAuto = true;
    change = true;
  }
  return change;
}

void TServicePeriodeNotation::VerifierClotureEtReamorcage(uint32_t ARangee) {
  TXiRelationRessourcePeriodeNotation& rangees = *BaseXiKS()->XiRelationRessourcePeriodeNotation();
  TypeRelationRessourcePeriodeNotation r = rangees.Lire(ARangee);
  // Written only on a change, so rows already in line record no modification.
  if (ClotureEtReamorcage(r)) rangees.ModifierArticle(ARangee, r);
}

// --- one period ---------------------------------------------------------------------------------

void TServicePeriodeNotation::Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrierNotation,
                                    const TDateTime& ADateDebut, const TDateTime& ADateFin, uint32_t& ANumeroCree) {
  // Zeroed first and filled after the transaction has ended, so a refusal on the way leaves the
  // caller with 0 and not with the number of a row that was rolled back.
  ANumeroCree = 0;
  const uint32_t calendrier = ANumeroCalendrierNotation;
  Exiger(Droit::GererCalendrierNotation);
  TBaseXiKS& b = *BaseXiKS();
  // 0 is a legal calendar here: it makes a period outside any calendar, and the steps that spread
  // the period further down are then skipped.
  b.XiCalendrierNotation()->ControlerArticleExiste(calendrier, true);
  TTransactionService transaction(*this);
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  // The calendar's period of lowest number, before the new one: its sub-families.
  TCardinalDynArray anciennes = calendrier != 0 ? periodes.IdentsParCalendrierNotation(calendrier) : TCardinalDynArray{};
  TypePeriodeNotation periode;
  periodes.InitialiserNouvelArticle(periode);
  periode.Libelle = ALibelle;
  periode.NumeroCalendrierNotation = calendrier;
  periode.DateDebut = ADateDebut;
  periode.DateFin = ADateFin;
  periode.Abrev = TXiPeriodeNotation::AbreviationParDefaut(ALibelle);
  const uint32_t cree = periodes.CreerArticle(periode);
  // Comes after the insertion because the query identifies the period by its number. A refusal
  // raises before Terminer, so the row just created is not kept.
  ControlerDatesPeriode(cree, ADateDebut, ADateFin);
  if (calendrier != 0) {
    // Classes that already follow the calendar receive the new period like the others.
    // DonnerPeriode also refuses a resource that is not a class, and such a refusal abandons the
    // whole creation.
    for (const uint32_t classe : b.XiRelationRessourcePeriodeNotation()->NumerosRessourcesDuCalendrier(calendrier))
      DonnerPeriode(classe, cree);
    const TCardinalDynArray nouvelle{cree};
    // Starts from the period rows of modules in the calendar, whereas DonnerPeriode starts from
    // the modules of a class, so modules outside those classes are reached too. A module found
    // both ways is handed the period twice.
    const TCardinalDynArray modules = b.XiRelationPeriodeNotationModuleNotation()->NumerosModulesDuCalendrier(calendrier);
    if (!modules.empty()) {
      Ptr<IServiceModuleNotation> service = ListeProxies()->GetService<IServiceModuleNotation>();
      for (const uint32_t m : modules) service->AjouterPeriodesNotation(TCardinalDynArray{m}, nouvelle, cContinuerPeriode);
    }
    const TCardinalDynArray services = b.XiRelationPeriodeNotationServiceNotation()->NumerosServicesDuCalendrier(calendrier);
    if (!services.empty()) {
      Ptr<IServiceServiceNotation> service = ListeProxies()->GetService<IServiceServiceNotation>();
      for (const uint32_t s : services)
        service->AjouterPeriodesNotation(TCardinalDynArray{s}, nouvelle, cContinuerPeriode);
    }
    // Reads the stored row back rather than reusing the draft, then gives it the calendar's owner.
    // A period outside any calendar keeps the owner set at its initialisation.
    TypePeriodeNotation r = periodes.Lire(cree);
    r.Proprietaire = b.XiCalendrierNotation()->Proprietaire(calendrier);
    periodes.ModifierArticle(cree, r);
    if (!anciennes.empty()) {
      // With earlier periods 12, 7 and 9, period 7 is the model whose sub-families the new one
      // receives. A calendar that had no period yet offers no model, and nothing is linked.
      const uint32_t premiere = *std::min_element(anciennes.begin(), anciennes.end());
      const TCardinalDynArray sousFamilles =
          b.XiRelationFamille()->NumerosSousFamillesDeElement(premiere, TypeGenreFamilles::GF_PeriodesNotation);
      if (!sousFamilles.empty()) {
        Ptr<IServiceFamille> familles = ListeProxies()->GetService<IServiceFamille>();
        for (const uint32_t sf : sousFamilles) {
          uint32_t lien = 0;
          familles->AjouterSousFamilleAElement(sf, TypeGenreFamilles::GF_PeriodesNotation, cree, lien);
        }
      }
    }
  }
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// Leaves the abbreviation alone, although Creer derived it from the label; it changes through
// ModifierAbreviation.
void TServicePeriodeNotation::ModifierLibelle(uint32_t ANumeroPeriodeNotation, const QString& ALibelle) {
  Exiger(Droit::GererCalendrierNotation);
  TXiPeriodeNotation& periodes = *BaseXiKS()->XiPeriodeNotation();
  VerifierArticleModifiable(&periodes, ANumeroPeriodeNotation);
  TypePeriodeNotation r = periodes.Lire(ANumeroPeriodeNotation);
  r.Libelle = ALibelle;
  periodes.ModifierArticle(ANumeroPeriodeNotation, r);
}

void TServicePeriodeNotation::ModifierDateDebut(uint32_t ANumeroPeriodeNotation, const TDateTime& ADateDebut) {
  Exiger(Droit::GererCalendrierNotation);
  TXiPeriodeNotation& periodes = *BaseXiKS()->XiPeriodeNotation();
  VerifierArticleModifiable(&periodes, ANumeroPeriodeNotation);
  TypePeriodeNotation r = periodes.Lire(ANumeroPeriodeNotation);
  // The new start is tested against the stored end. Moving a period from June to July therefore
  // needs the end moved first: a start of 1 July against an end of 30 June is refused. Moving it
  // earlier needs the start first.
  ControlerDatesPeriode(ANumeroPeriodeNotation, ADateDebut, r.DateFin);
  r.DateDebut = ADateDebut;
  periodes.ModifierArticle(ANumeroPeriodeNotation, r);
}

void TServicePeriodeNotation::ModifierDateFin(uint32_t ANumeroPeriodeNotation, const TDateTime& ADateFin) {
  Exiger(Droit::GererCalendrierNotation);
  TBaseXiKS& b = *BaseXiKS();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  VerifierArticleModifiable(&periodes, ANumeroPeriodeNotation);
  TypePeriodeNotation r = periodes.Lire(ANumeroPeriodeNotation);
  ControlerDatesPeriode(ANumeroPeriodeNotation, r.DateDebut, ADateFin);
  r.DateFin = ADateFin;
  periodes.ModifierArticle(ANumeroPeriodeNotation, r);
  // Must follow the write above, because FinPourRangee reads the period's end from the table. Rows
  // with an end of their own are still judged on that one; the others may close or be armed again
  // with the new date.
  for (const uint32_t n : b.XiRelationRessourcePeriodeNotation()->IdentsParPeriodeNotation(ANumeroPeriodeNotation))
    VerifierClotureEtReamorcage(n);
}

void TServicePeriodeNotation::ModifierAbreviation(uint32_t ANumeroPeriodeNotation, const QString& AAbreviation) {
  Exiger(Droit::GererCalendrierNotation);
  TXiPeriodeNotation& periodes = *BaseXiKS()->XiPeriodeNotation();
  VerifierArticleModifiable(&periodes, ANumeroPeriodeNotation);
  TypePeriodeNotation r = periodes.Lire(ANumeroPeriodeNotation);
  // Keeps the leading 5 characters and takes shorter text whole.
  r.Abrev = AAbreviation.left(LongueurAbreviationPeriode);
  periodes.ModifierArticle(ANumeroPeriodeNotation, r);
}

Ptr<IResultat> TServicePeriodeNotation::ModifierProprioPeriodesHorsCalendrier(
    std::span<const uint32_t> ATableauPeriodesNotation, uint32_t ANumeroCopieUtilisateur,
    TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  // The periods of a calendar take their calendar's owner: skipped, not recorded.
  TCardinalDynArray retenues;
  for (const uint32_t q : ATableauPeriodesNotation)
    if (periodes.NumeroCalendrierNotation(q) == 0) retenues.push_back(q);
  // The runner sees the retained periods alone, so the result says nothing of those skipped. The
  // step checks the right, the row and the new owner for each period inside its own transaction,
  // so a refusal concerns that period and leaves the changes already made to the others.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, &periodes,
                                  retenues, AOption, [&](uint32_t AQ) -> Ptr<IResultat> {
                                    TTransactionService transaction(*this);
                                    Exiger(Droit::GererCalendrierNotation);
                                    VerifierArticleModifiable(&periodes, AQ);
                                    b.XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
                                    TypePeriodeNotation r = periodes.Lire(AQ);
                                    r.Proprietaire = ANumeroCopieUtilisateur;
                                    periodes.ModifierArticle(AQ, r);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

// Unlike the owner, the colour can be changed for periods inside a calendar as well, so the list
// goes to the runner unfiltered.
Ptr<IResultat> TServicePeriodeNotation::ModifierCouleur(std::span<const uint32_t> ATableauPeriodesNotation,
                                                        TColor ACouleur, TypeOptionOperationTableau AOption) {
  TXiPeriodeNotation& periodes = *BaseXiKS()->XiPeriodeNotation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, &periodes,
                                  ATableauPeriodesNotation, AOption, [&](uint32_t AQ) -> Ptr<IResultat> {
                                    TTransactionService transaction(*this);
                                    Exiger(Droit::GererCalendrierNotation);
                                    VerifierArticleModifiable(&periodes, AQ);
                                    TypePeriodeNotation r = periodes.Lire(AQ);
                                    r.Couleur = ACouleur;
                                    periodes.ModifierArticle(AQ, r);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

// --- giving and taking back ---------------------------------------------------------------------

void TServicePeriodeNotation::DonnerPeriode(uint32_t ARessource, uint32_t APeriode) {
  // Creates the row tying the class to the period, then extends the period to the grading services
  // and modules concerned. Both numbers and the kind of resource are checked before the
  // transaction opens. The transaction nests in the caller's where there is one, as in Creer and
  // AffecterCalendrierAuxRessources.
  TBaseXiKS& b = *BaseXiKS();
  VerifierArticleModifiable(b.XiRessource(), ARessource);
  VerifierArticleModifiable(b.XiPeriodeNotation(), APeriode);
  if (b.XiRessource()->Genre(ARessource) != TypeGenreRessource::Classe)
    LeverRefusPeriode<TResultatBaseModificationImpossible>();
  TTransactionService transaction(*this);
  TXiRelationRessourcePeriodeNotation& rangees = *b.XiRelationRessourcePeriodeNotation();
  TypeRelationRessourcePeriodeNotation rangee;
  rangees.InitialiserNouvelArticle(rangee);
  rangee.NumeroRessource = ARessource;
  rangee.NumeroPeriodeNotation = APeriode;
  // The row carries its period's calendar, 0 outside any.
  rangee.NumeroCalendrierNotation = b.XiPeriodeNotation()->NumeroCalendrierNotation(APeriode);
  // A period that is already over is given closed when the new row has automatic closing set. The
  // return value is not needed, since the row is first written on the next line. The period's end
  // is used directly, as the class has not been given dates of its own here.
  AppliquerCloture(rangee, b.XiPeriodeNotation()->DateFin(APeriode), Today());
  rangees.CreerArticle(rangee);

  const TCardinalDynArray periode{APeriode};
  // The class comes first, followed by its components, so services taught to a part of the class
  // are covered too.
  TCardinalDynArray ressources{ARessource};
  for (const uint32_t c : b.Requetes().Ressources->ListeComposantesDeRessource(ARessource)) ressources.push_back(c);
  TXiModuleNotation& modules = *b.XiModuleNotation();
  TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
  TXiRelationRessourceServiceNotation& publics = *b.XiRelationRessourceServiceNotation();
  Ptr<IServiceServiceNotation> services;
  for (const uint32_t r : ressources) {
    TCardinalDynArray siens = modules.IdentsParRessource(r);
    // Sorting makes the order of the calls follow the module numbers instead of the order in which
    // the table returns them.
    std::sort(siens.begin(), siens.end());
    for (const uint32_t m : siens)
      for (const uint32_t p : placements.IdentsParModule(m)) {
        const uint32_t s = placements.Lire(p).NumeroServiceNotation;
        // A service can sit in a module of this resource without having the resource in its
        // audience; it is left out. If a module of the class holds services 5 and 8 and the class
        // follows just 5, the period goes to 5.
        if (publics.NumeroParRessourceEtService(r, s) == 0) continue;
        // Fetched at the first service that needs it, so a class without any such service asks
        // nothing of the proxy list.
        if (!services) services = ListeProxies()->GetService<IServiceServiceNotation>();
        const TCardinalDynArray service{s};
        // The period is added before it is made active: the second call works on the period that
        // the first one attaches.
        services->AjouterPeriodesNotation(service, periode, cContinuerPeriode);
        services->ModifierPeriodesActives(service, periode, true, cContinuerPeriode);
      }
  }
  // Here the class's own modules alone receive the period. Those of its components were used above
  // to find services and are not extended themselves.
  TCardinalDynArray siens = modules.IdentsParRessource(ARessource);
  if (!siens.empty()) {
    std::sort(siens.begin(), siens.end());
    Ptr<IServiceModuleNotation> service = ListeProxies()->GetService<IServiceModuleNotation>();
    for (const uint32_t m : siens) service->AjouterPeriodesNotation(TCardinalDynArray{m}, periode, cContinuerPeriode);
  }
  transaction.Terminer(nullptr);
}

// Undoes DonnerPeriode for one class and period, and also deletes the student records they share.
// A pair without a row returns quietly, so taking back a period the class does not have counts as
// a success in the batch methods.
void TServicePeriodeNotation::ReprendrePeriode(uint32_t ARessource, uint32_t APeriode) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationRessourcePeriodeNotation& rangees = *b.XiRelationRessourcePeriodeNotation();
  const uint32_t rangee = rangees.NumeroParRessourceEtPeriode(ARessource, APeriode);
  if (rangee == 0) return;
  VerifierArticleSupprimable(&rangees, rangee);
  TTransactionService transaction(*this);
  // The row goes first although a refusal may still come below. The exception then leaves before
  // Terminer, and the transaction brings the row back along with the services already treated.
  rangees.SupprimerArticle(rangee);

  const TCardinalDynArray periode{APeriode};
  TCardinalDynArray ressources{ARessource};
  for (const uint32_t c : b.Requetes().Ressources->ListeComposantesDeRessource(ARessource)) ressources.push_back(c);
  TXiRelationDevoirRessourcePeriodeNotation& devoirsPeriodes = *b.XiRelationDevoirRessourcePeriodeNotation();
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  TCardinalDynArray servicesDevoirs;  // the services of the assessments tied to the period
  // Collected once per call for the whole period, whatever resource the assessment belongs to. An
  // assessment made for another class that shares a service therefore blocks the withdrawal as
  // well.
  for (const uint32_t n : devoirsPeriodes.IdentsParPeriode(APeriode))
    servicesDevoirs.push_back(b.XiDevoir()->NumeroServiceNotation(devoirsPeriodes.Lire(n).NumeroDevoir));
  const auto aDesDevoirs = [&](uint32_t AService) {
    return std::find(servicesDevoirs.begin(), servicesDevoirs.end(), AService) != servicesDevoirs.end();
  };
  Ptr<IServiceServiceNotation> services;
  for (const uint32_t r : ressources)
    for (const uint32_t s : b.XiRelationRessourceServiceNotation()->NumerosServicesDeRessource(r)) {
      // Three things block a service: an assessment of its own tied to the period, one on a child
      // service, or an appreciation on its line for the period. A missing line (0) cannot hold
      // appreciations. The tests must come before EnleverPeriodesNotation, which takes the period
      // off the service.
      bool bloque = aDesDevoirs(s);
      for (const uint32_t fils : b.XiRelationServicesNotation()->NumerosFils(s)) bloque = bloque || aDesDevoirs(fils);
      const uint32_t ligne = lignes.NumeroParPeriodeEtService(APeriode, s);
      if (ligne != 0 && !b.XiAppreciation()->IdentsParRelationPeriodeService(ligne).empty()) bloque = true;
      // One blocked service refuses the whole withdrawal for the class, even when earlier services
      // had nothing against it.
      if (bloque) LeverRefusPeriode<TResultatBaseSuppressionImpossible>();
      if (!services) services = ListeProxies()->GetService<IServiceServiceNotation>();
      services->EnleverPeriodesNotation(TCardinalDynArray{s}, periode, cContinuerPeriode);
    }
  TCardinalDynArray modules = b.XiModuleNotation()->IdentsParRessource(ARessource);
  if (!modules.empty()) {
    std::sort(modules.begin(), modules.end());
    Ptr<IServiceModuleNotation> service = ListeProxies()->GetService<IServiceModuleNotation>();
    for (const uint32_t m : modules) service->EnleverPeriodesNotation(TCardinalDynArray{m}, periode, cContinuerPeriode);
  }
  TXiRelationEleveRessourcePeriodeNotation& eleves = *b.XiRelationEleveRessourcePeriodeNotation();
  // The index goes by class, so the period is filtered here; the class's records for its other
  // periods stay.
  for (const uint32_t n : eleves.IdentsParRessource(ARessource))
    if (eleves.NumeroPeriodeNotation(n) == APeriode) eleves.SupprimerArticle(n);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePeriodeNotation::AffecterCalendrierAuxRessources(std::span<const uint32_t> ANumerosRessources,
                                                                        const uint32_t& ANumeroCalendrierNotation,
                                                                        TypeOptionOperationTableau AOption) {
  const uint32_t calendrier = ANumeroCalendrierNotation;
  TBaseXiKS& b = *BaseXiKS();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation, b.XiRessource(), ANumerosRessources,
      AOption, [&](uint32_t AR) -> Ptr<IResultat> {
        Exiger(Droit::GererCalendrierNotation);
        // No second argument here, unlike in Creer: an assignment needs a real calendar.
        b.XiCalendrierNotation()->ControlerArticleExiste(calendrier);
        TTransactionService transaction(*this);
        // A class follows one calendar at a time, so even assigning the same calendar again is
        // refused. EnleverCalendrierDesRessources has to come first.
        if (b.XiRelationRessourcePeriodeNotation()->NumeroCalendrierNotationDeClasse(AR) != 0)
          LeverRefusPeriode<TResultatBaseModificationImpossible>();
        // All or nothing for a class: if the third of three periods is refused, the first two are
        // rolled back with it. A calendar without periods succeeds and writes nothing.
        for (const uint32_t q : b.XiPeriodeNotation()->IdentsParCalendrierNotation(calendrier)) DonnerPeriode(AR, q);
        transaction.Terminer(nullptr);
        return {};
      });
}

Ptr<IResultat> TServicePeriodeNotation::EnleverCalendrierDesRessources(std::span<const uint32_t> ANumerosRessources,
                                                                       TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  b.XiRessource(), ANumerosRessources, AOption, [&](uint32_t AR) -> Ptr<IResultat> {
                                    Exiger(Droit::GererCalendrierNotation);
                                    TTransactionService transaction(*this);
                                    // Takes back the periods that belong to a calendar and leaves
                                    // those given outside one. A single period blocked by
                                    // assessments or appreciations keeps the class's whole
                                    // calendar in place.
                                    for (const uint32_t q : b.XiRelationRessourcePeriodeNotation()->NumerosPeriodesDeRessource(AR))
                                      if (b.XiPeriodeNotation()->NumeroCalendrierNotation(q) != 0) ReprendrePeriode(AR, q);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

Ptr<IResultat> TServicePeriodeNotation::PeriodesHorsCalendrier(TypeOperationTableau AOperation,
                                                               std::span<const uint32_t> ARessources,
                                                               std::span<const uint32_t> APeriodes,
                                                               TypeOptionOperationTableau AOption, bool ADonner) {
  // Checked by hand because this method builds its result itself instead of going through
  // ExecuterOperationTableau.
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& b = *BaseXiKS();
  // Periods of a calendar are dropped without a trace in the result. If nothing remains, each
  // resource just has its right checked and adds no success.
  TCardinalDynArray horsCalendrier;
  for (const uint32_t q : APeriodes)
    if (b.XiPeriodeNotation()->NumeroCalendrierNotation(q) == 0) horsCalendrier.push_back(q);
  // One success per period given for a resource, a failure ending the
  // resource: the runner's one outcome per element does not say that.
  Ptr<IEditionResultatOperationTableau> resultat = CreerResultatTableau(AOperation, false, b.XiRessource());
  for (const uint32_t r : ARessources) {
    // Each period has its own transaction inside the helper. With periods 3, 4 and 5 and a refusal
    // on 4, the resource keeps the change for 3 and one success, gets one exception, and 5 is not
    // tried. If AjouterException returns, the loop moves on to the next resource.
    try {
      Exiger(Droit::GererCalendrierNotation);
      for (const uint32_t q : horsCalendrier) {
        if (ADonner) DonnerPeriode(r, q);
        else ReprendrePeriode(r, q);
        resultat->AjouterSucces();
      }
    } catch (const Exception& e) {
      resultat->AjouterException(e, r, AOption);
    }
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

Ptr<IResultat> TServicePeriodeNotation::AffecterPeriodesHorsCalendrierAuxRessources(
    std::span<const uint32_t> ANumerosRessources, std::span<const uint32_t> ANumerosPeriodesNotation,
    TypeOptionOperationTableau AOption) {
  return PeriodesHorsCalendrier(TypeOperationTableau::Creation, ANumerosRessources, ANumerosPeriodesNotation, AOption,
                                true);
}

Ptr<IResultat> TServicePeriodeNotation::EnleverPeriodesHorsCalendrierDesRessources(
    std::span<const uint32_t> ANumerosRessources, std::span<const uint32_t> ANumerosPeriodesNotation,
    TypeOptionOperationTableau AOption) {
  return PeriodesHorsCalendrier(TypeOperationTableau::Suppression, ANumerosRessources, ANumerosPeriodesNotation,
                                AOption, false);
}

// --- the settings of a class for a period ------------------------------------------------------

Ptr<IResultat> TServicePeriodeNotation::ParRessource(uint32_t APeriode, std::span<const uint32_t> ARessources,
                                                     TypeOptionOperationTableau AOption, bool AAbsentePermise,
                                                     const FEtapeRangee& AEtape) {
  // Common path of the per-class settings: find the row of the class and period, let AEtape change
  // a copy, then write it. AEtape may raise to refuse; as the write comes after it, the stored row
  // is untouched.
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationRessourcePeriodeNotation& rangees = *b.XiRelationRessourcePeriodeNotation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  b.XiRessource(), ARessources, AOption, [&](uint32_t AR) -> Ptr<IResultat> {
                                    Exiger(Droit::GererCalendrierNotation);
                                    const uint32_t n = rangees.NumeroParRessourceEtPeriode(AR, APeriode);
                                    // Just the coefficient passes true here, so a class without
                                    // the period then succeeds with nothing written. For the other
                                    // settings the number 0 goes on to VerifierArticleModifiable.
                                    if (n == 0 && AAbsentePermise) return {};
                                    VerifierArticleModifiable(&rangees, n);
                                    TTransactionService transaction(*this);
                                    TypeRelationRessourcePeriodeNotation r = rangees.Lire(n);
                                    AEtape(r);
                                    rangees.ModifierArticle(n, r);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

Ptr<IResultat> TServicePeriodeNotation::ModifierDateDebutDeRessources(uint32_t ANumeroPeriodeNotation,
                                                                      std::span<const uint32_t> ANumerosRessources,
                                                                      TDateTime ADateDebut,
                                                                      TypeOptionOperationTableau AOption) {
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, false,
                      [&](TypeRelationRessourcePeriodeNotation& r) {
                        // The new start is tested with the end stored in the class's own row,
                        // which is 0 when the class follows the period's end.
                        if (!BaseXiKS()->Requetes().Notation->DatesPeriodePourRessourceValides(
                                ANumeroPeriodeNotation, r.NumeroRessource, ADateDebut, r.DateFin))
                          LeverRefusPeriode<TResultatBaseModificationImpossible>();
                        r.DateDebut = ADateDebut;
                        // The result is ignored because ParRessource writes the row in any case.
                        // The start plays no part in closing, but the flags are brought up to date
                        // on the way.
                        ClotureEtReamorcage(r);
                      });
}

Ptr<IResultat> TServicePeriodeNotation::ModifierDateFinDeRessources(uint32_t ANumeroPeriodeNotation,
                                                                    std::span<const uint32_t> ANumerosRessources,
                                                                    TDateTime ADateFin,
                                                                    TypeOptionOperationTableau AOption) {
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, false,
                      [&](TypeRelationRessourcePeriodeNotation& r) {
                        if (!BaseXiKS()->Requetes().Notation->DatesPeriodePourRessourceValides(
                                ANumeroPeriodeNotation, r.NumeroRessource, r.DateDebut, ADateFin))
                          LeverRefusPeriode<TResultatBaseModificationImpossible>();
                        // Has to precede the closing test, which reads the end from this row. If
                        // an end of 0 is accepted, the class loses its own end and the period's is
                        // used from then on. An end moved to a later day arms automatic closing
                        // again but does not reopen a closed row.
                        r.DateFin = ADateFin;
                        ClotureEtReamorcage(r);
                      });
}

Ptr<IResultat> TServicePeriodeNotation::ModifierDatePublicationReleveDeRessources(
    uint32_t ANumeroPeriodeNotation, std::span<const uint32_t> ANumerosRessources, TDateTime ADatePublicationReleve,
    TypeOptionOperationTableau AOption) {
  // The publication dates are stored as given: they are not compared with the period's dates and
  // do not affect closing.
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, false,
                      [&](TypeRelationRessourcePeriodeNotation& r) { r.DatePublicationReleve = ADatePublicationReleve; });
}

Ptr<IResultat> TServicePeriodeNotation::ModifierDatePublicationBulletinDeRessources(
    uint32_t ANumeroPeriodeNotation, std::span<const uint32_t> ANumerosRessources, TDateTime ADatePublicationBulletin,
    TypeOptionOperationTableau AOption) {
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, false,
                      [&](TypeRelationRessourcePeriodeNotation& r) {
                        r.DatePublicationBulletin = ADatePublicationBulletin;
                      });
}

Ptr<IResultat> TServicePeriodeNotation::ModifierCoefficientDeRessources(uint32_t ANumeroPeriodeNotation,
                                                                        std::span<const uint32_t> ANumerosRessources,
                                                                        uint16_t ACoefficient,
                                                                        TypeOptionOperationTableau AOption) {
  // Outside any calendar the coefficient means nothing: every class a success, nothing written.
  if (BaseXiKS()->XiPeriodeNotation()->NumeroCalendrierNotation(ANumeroPeriodeNotation) == 0)
    return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                    BaseXiKS()->XiRessource(), ANumerosRessources, AOption,
                                    [&](uint32_t) -> Ptr<IResultat> {
                                      // The right is demanded even though nothing will be written,
                                      // so a caller without it gets the same refusal as inside a
                                      // calendar.
                                      Exiger(Droit::GererCalendrierNotation);
                                      return {};
                                    });
  // The true lets classes that do not have the period pass as successes instead of being refused.
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, true,
                      [&](TypeRelationRessourcePeriodeNotation& r) { r.Coefficient = ACoefficient; });
}

// Handles a single class, so a refusal reaches the caller as an exception and not as an entry in
// an array result.
void TServicePeriodeNotation::ModifierArrondiDeRessource(uint32_t ANumeroPeriodeNotation, uint32_t ANumeroRessource,
                                                         TypeArrondiNote AArrondi) {
  Exiger(Droit::GererCalendrierNotation);
  TXiRelationRessourcePeriodeNotation& rangees = *BaseXiKS()->XiRelationRessourcePeriodeNotation();
  const uint32_t n = rangees.NumeroParRessourceEtPeriode(ANumeroRessource, ANumeroPeriodeNotation);
  VerifierArticleModifiable(&rangees, n);
  TypeRelationRessourcePeriodeNotation r = rangees.Lire(n);
  r.Arrondi = AArrondi;
  rangees.ModifierArticle(n, r);
}

Ptr<IResultat> TServicePeriodeNotation::ModifierClotureDeRessources(uint32_t ANumeroPeriodeNotation,
                                                                    std::span<const uint32_t> ANumerosRessources,
                                                                    bool ACloture, TypeOptionOperationTableau AOption) {
  return ParRessource(ANumeroPeriodeNotation, ANumerosRessources, AOption, false,
                      [&](TypeRelationRessourcePeriodeNotation& r) {
                        // Set before the date test, which decides on the automatic flag alone.
                        // Reopening a period that ended yesterday also switches automatic closing
                        // off, so CloturerPeriodesEcoulees passes over it; reopening one that ends
                        // today leaves it armed and it closes tomorrow. Closing by hand does not
                        // change the automatic flag.
                        r.EstCloture = ACloture;
                        // Reopened by hand once finished: the automatic closing would close it again.
                        const TDateTime fin = FinPourRangee(r);
                        if (!ACloture && double(fin) != 0 && JourPeriode(fin) < JourPeriode(Today()))
                          r.EstClotureAuto = false;
                      });
}

// Sweeps the rows of all classes and closes those whose end has passed. It demands no right and
// opens no transaction of its own; each row is written separately.
void TServicePeriodeNotation::CloturerPeriodesEcoulees() {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationRessourcePeriodeNotation& rangees = *b.XiRelationRessourcePeriodeNotation();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  // Read once, so that the whole sweep judges by the same day even if it runs past midnight.
  const TDateTime aujourdhui = Today();
  for (const uint32_t n : rangees.GetNumerosArticles()) {
    TypeRelationRessourcePeriodeNotation r;
    // A number whose row can no longer be read is passed over instead of stopping the sweep.
    if (!rangees.TryLireArticle(n, &r)) continue;
    // Repeats part of AppliquerCloture's test to spare the lookup of the period's end for rows
    // that could not close anyway.
    if (bool(r.EstCloture) || !bool(r.EstClotureAuto)) continue;
    // Same rule as FinPourRangee: the class's own end first, then the period's.
    const TDateTime fin = double(r.DateFin) != 0 ? r.DateFin : periodes.DateFin(r.NumeroPeriodeNotation);
    if (AppliquerCloture(r, fin, aujourdhui)) rangees.ModifierArticle(n, r);
  }
}

// --- the students' records ----------------------------------------------------------------------

Ptr<IResultat> TServicePeriodeNotation::ModifierObservationGeneraleDEleveRessourcePeriodeNotation(
    uint32_t ANumeroPeriodeNotation, uint32_t ANumeroEleve, uint32_t ANumeroRessource, const QString& AObsGenerale) {
  // A student's record for a class and period is shared by the observation, the decision and the
  // correction. It is created when there is a text to store and none exists yet, and clearing a
  // text that was never recorded writes nothing.
  Exiger(Droit::CreerAppreciation);
  TXiRelationEleveRessourcePeriodeNotation& eleves = *BaseXiKS()->XiRelationEleveRessourcePeriodeNotation();
  const uint32_t n = eleves.NumeroParEleveRessourceEtPeriode(ANumeroEleve, ANumeroRessource, ANumeroPeriodeNotation);
  if (!AObsGenerale.isEmpty()) {
    TypeRelationEleveRessourcePeriodeNotation r;
    if (n != 0) r = eleves.Lire(n);
    else {
      eleves.InitialiserNouvelArticle(r);
      r.NumeroEleve = ANumeroEleve;
      r.NumeroRessource = ANumeroRessource;
      r.NumeroPeriodeNotation = ANumeroPeriodeNotation;
    }
    r.ObservationGenerale = AObsGenerale;
    if (n != 0) eleves.ModifierArticle(n, r);
    else eleves.CreerArticle(r);
  } else if (n != 0) {
    // The record is deleted when it has no decision and its correction is the no-mark value.
    // Otherwise the text alone is emptied, so that the other contents survive.
    if (eleves.NumeroDecision(n) == 0 && eleves.Correction(n) == ValeurNoteAucune) {
      eleves.SupprimerArticle(n);
    } else {
      TypeRelationEleveRessourcePeriodeNotation r = eleves.Lire(n);
      r.ObservationGenerale.clear();
      eleves.ModifierArticle(n, r);
    }
  }
  return {};
}

Ptr<IResultat> TServicePeriodeNotation::ModifierDecisionDEleveRessourcePeriodeNotation(uint32_t ANumeroPeriodeNotation,
                                                                                       uint32_t ANumeroEleve,
                                                                                       uint32_t ANumeroRessource,
                                                                                       uint32_t ANumeroDecision) {
  Exiger(Droit::CreerAppreciation);
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationEleveRessourcePeriodeNotation& eleves = *b.XiRelationEleveRessourcePeriodeNotation();
  const uint32_t n = eleves.NumeroParEleveRessourceEtPeriode(ANumeroEleve, ANumeroRessource, ANumeroPeriodeNotation);
  // 0 stands for no decision and leads to the clearing branch. Any other number must exist in the
  // decision table; that refusal is returned as a result, whereas a missing right raises.
  if (ANumeroDecision != 0) {
    // A decision that does not exist: refused, the record as it was.
    if (!b.XiDecision()->ArticleExiste(ANumeroDecision)) return Nouveau<TResultatBaseModificationElementImpossible>();
    TypeRelationEleveRessourcePeriodeNotation r;
    if (n != 0) r = eleves.Lire(n);
    else {
      eleves.InitialiserNouvelArticle(r);
      r.NumeroEleve = ANumeroEleve;
      r.NumeroRessource = ANumeroRessource;
      r.NumeroPeriodeNotation = ANumeroPeriodeNotation;
    }
    r.NumeroDecision = ANumeroDecision;
    if (n != 0) eleves.ModifierArticle(n, r);
    else eleves.CreerArticle(r);
  } else if (n != 0) {
    // Mirror of the test for the observation: the record goes when it has no text and its
    // correction is the no-mark value, and otherwise loses just its decision.
    if (eleves.ObservationGenerale(n).isEmpty() && eleves.Correction(n) == ValeurNoteAucune) {
      eleves.SupprimerArticle(n);
    } else {
      TypeRelationEleveRessourcePeriodeNotation r = eleves.Lire(n);
      r.NumeroDecision = 0;
      eleves.ModifierArticle(n, r);
    }
  }
  return {};
}

Ptr<IResultat> TServicePeriodeNotation::ModifierCorrectionDEleveRessourcePeriodeNotation(
    uint32_t ANumeroPeriodeNotation, uint32_t ANumeroEleve, uint32_t ANumeroRessource, uint16_t ACorrection) {
  Exiger(Droit::CreerAppreciation);
  // Codes other than the no-mark value, such as absent, are ignored: the call returns an empty
  // result and the record stays as it was.
  if (ACorrection != ValeurNoteAucune && !EstValeurNote(int16_t(ACorrection))) return {};
  TXiRelationEleveRessourcePeriodeNotation& eleves = *BaseXiKS()->XiRelationEleveRessourcePeriodeNotation();
  const uint32_t n = eleves.NumeroParEleveRessourceEtPeriode(ANumeroEleve, ANumeroRessource, ANumeroPeriodeNotation);
  if (ACorrection != 0) {
    TypeRelationEleveRessourcePeriodeNotation r;
    if (n != 0) r = eleves.Lire(n);
    else {
      eleves.InitialiserNouvelArticle(r);
      r.NumeroEleve = ANumeroEleve;
      r.NumeroRessource = ANumeroRessource;
      r.NumeroPeriodeNotation = ANumeroPeriodeNotation;
    }
    r.Correction = ACorrection;
    if (n != 0) eleves.ModifierArticle(n, r);
    else eleves.CreerArticle(r);
  } else if (n != 0) {
    if (eleves.NumeroDecision(n) == 0 && eleves.ObservationGenerale(n).isEmpty()) {
      eleves.SupprimerArticle(n);
    } else {
      TypeRelationEleveRessourcePeriodeNotation r = eleves.Lire(n);
      r.Correction = 0;
      eleves.ModifierArticle(n, r);
    }
  }
  return {};
}

// --- deletion -----------------------------------------------------------------------------------

void TServicePeriodeNotation::SupprimerElement(uint32_t APeriode) {
  // Deletes one period from its dependents inwards: classes, sub-families, modules, services,
  // student records, then the row itself. The transaction covers all of it, so a refusal at any
  // step leaves the period as it was.
  TBaseXiKS& b = *BaseXiKS();
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  VerifierArticleSupprimable(&periodes, APeriode);
  TTransactionService transaction(*this);
  Exiger(Droit::GererCalendrierNotation);
  // Read now because the period's row is gone by the time the calendar is examined at the end.
  const uint32_t calendrier = periodes.NumeroCalendrierNotation(APeriode);
  TXiRelationRessourcePeriodeNotation& rangees = *b.XiRelationRessourcePeriodeNotation();
  const TCardinalDynArray classes = rangees.NumerosRessourcesDePeriode(APeriode);
  // A period of a calendar is taken back from its classes here, and assessments or appreciations
  // found by ReprendrePeriode stop the deletion. Outside a calendar the period must already have
  // been taken back from all classes; one remaining class is enough to refuse.
  if (calendrier != 0) {
    for (const uint32_t r : classes) ReprendrePeriode(r, APeriode);
  } else if (!classes.empty()) {
    LeverRefusPeriode<TResultatBaseSuppressionElementImpossible>();
  }
  const TCardinalDynArray sousFamilles =
      b.XiRelationFamille()->NumerosSousFamillesDeElement(APeriode, TypeGenreFamilles::GF_PeriodesNotation);
  if (!sousFamilles.empty()) {
    Ptr<IServiceFamille> familles = ListeProxies()->GetService<IServiceFamille>();
    for (const uint32_t sf : sousFamilles)
      familles->EnleverSousFamilleAElement(sf, TypeGenreFamilles::GF_PeriodesNotation, APeriode);
  }
  const TCardinalDynArray periode{APeriode};
  // Read after the withdrawals above, so the list holds the modules still tied to the period once
  // its classes have let go of it. The services are treated the same way next.
  const TCardinalDynArray modules = b.XiRelationPeriodeNotationModuleNotation()->NumerosModulesDePeriode(APeriode);
  if (!modules.empty())
    ListeProxies()->GetService<IServiceModuleNotation>()->EnleverPeriodesNotation(modules, periode, cContinuerPeriode);
  const TCardinalDynArray services = b.XiRelationPeriodeNotationServiceNotation()->NumerosServicesDePeriode(APeriode);
  if (!services.empty())
    ListeProxies()->GetService<IServiceServiceNotation>()->EnleverPeriodesNotation(services, periode, cContinuerPeriode);
  TXiRelationEleveRessourcePeriodeNotation& eleves = *b.XiRelationEleveRessourcePeriodeNotation();
  // ReprendrePeriode removed the records of the classes it treated; this removes those left for
  // the period under any other resource.
  for (const uint32_t n : eleves.IdentsParPeriode(APeriode)) eleves.SupprimerArticle(n);
  periodes.SupprimerArticle(APeriode);
  // A calendar does not outlive its last period. With periods 7 and 9, deleting 7 leaves the
  // calendar and deleting 9 removes it. The test must follow the deletion above, or the period
  // itself would still be counted, and ArticleExiste spares a call for a calendar already gone.
  if (calendrier != 0 && periodes.IdentsParCalendrierNotation(calendrier).empty() &&
      b.XiCalendrierNotation()->ArticleExiste(calendrier))
    ListeProxies()->GetService<IServiceCalendrierNotation>()->Supprimer(TCardinalDynArray{calendrier},
                                                                        cContinuerPeriode);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePeriodeNotation::Supprimer(std::span<const uint32_t> ANumerosPeriodesNotation,
                                                  TypeOptionOperationTableau AOption) {
  // The transaction is opened inside SupprimerElement for each period, so one that is refused does
  // not bring back those deleted before it.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiPeriodeNotation(), ANumerosPeriodesNotation, AOption,
                                  [&](uint32_t AQ) -> Ptr<IResultat> {
                                    SupprimerElement(AQ);
                                    return {};
                                  });
}

void EnregistrerServicePeriodeNotation() {
  EnregistrerFabriqueServiceKS("TServicePeriodeNotation", &FabriquerServicePeriodeNotation);
}

// The name must be the one used at registration, since it is all that identifies the maker.
void RetirerServicePeriodeNotation() { RetirerFabriqueServiceKS("TServicePeriodeNotation"); }

KS_CLASSE_DEFINIE(TServicePeriodeNotation)

}  // namespace ks
