/*
 * Finds and repairs contradictions in the grading data: period dates, the links of classes to
 * periods and services, the place and order of services in modules, and the options of report
 * templates. A test reads its rows from the base and returns an error, or null when all is well;
 * its correction then edits the record it is handed or writes to the tables itself. Several
 * corrections use what the preceding test left in the fields of the same object, so they must
 * follow it. The functions at the end attach the checks to their tables, in an order that some of
 * them depend on.
 */
#include "model/verification/VerificationsNotation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"

namespace ks {

// Each entry is read in this file through a function named VerificationsNotation_RS_ plus its
// second argument. The two Ligne texts take their numbers by position: service then resource for
// the first, module then parent service for the second.
KS_CHAINE_RESSOURCE(VerificationsNotation, DateDebutPosterieure, "Date de début postérieur à la date de fin")
KS_CHAINE_RESSOURCE(VerificationsNotation, DatesPeriodeIncompatibles,
                    "Dates incompatibles avec les dates des autres périodes du calendrier")
KS_CHAINE_RESSOURCE(VerificationsNotation, PeriodeLaissee,
                    "Période laissée telle quelle : ses dates ne peuvent être réduites sans rencontrer une autre "
                    "période du calendrier")
KS_CHAINE_RESSOURCE(VerificationsNotation, CalendrierUnique, "Une ressource ne peut être liée qu'à un seul calendrier")
KS_CHAINE_RESSOURCE(VerificationsNotation, PeriodesDeCalendrier,
                    "Une ressource n' est pas liée à toutes les périodes de son calendrier")
KS_CHAINE_RESSOURCE(VerificationsNotation, DatesPersonnaliseesIncompatibles,
                    "Dates personnalisées incompatibles avec les dates des autres périodes du calendrier")
KS_CHAINE_RESSOURCE(VerificationsNotation, DevraitEtreCloturee, "Cette période devrait être cloturée")
KS_CHAINE_RESSOURCE(VerificationsNotation, DevraitEtreCloturable,
                    "Toute période avec date de fin après maintenant doit être cloturable automatiquement")
KS_CHAINE_RESSOURCE(VerificationsNotation, RelationManquante, "Relation service module manquante")
KS_CHAINE_RESSOURCE(VerificationsNotation, RelationManquantePere, "Relation service module manquante sur père")
KS_CHAINE_RESSOURCE(VerificationsNotation, LigneAffectation, " - Service de notation %d pour la ressource %d")
KS_CHAINE_RESSOURCE(VerificationsNotation, LigneOrdre, " - Module notation %d Service notation père %d")
KS_CHAINE_RESSOURCE(VerificationsNotation, ClassementErrone,
                    "Classement des services de notation erroné, éléments manquants :")
KS_CHAINE_RESSOURCE(VerificationsNotation, AffectationMultiple,
                    "Affectation multiple des services de notation aux modules de notation :")
KS_CHAINE_RESSOURCE(VerificationsNotation, CorrectionEchouee, "Correction échouée pour les éléments :")
KS_CHAINE_RESSOURCE(VerificationsNotation, OptionsMaquette, "Problème avec les options de la maquette")

namespace verifications_notation {

const QString kSautLigneNotation = QStringLiteral("\r\n");

// The closed intervals [ADebut1, AFin1] and [ADebut2, AFin2] share a moment.
bool DatesSeRencontrentNotation(double ADebut1, double AFin1, double ADebut2, double AFin2) {
  // Touching bounds count as a meeting: 1..5 and 5..9 meet, 1..5 and 6..9 do not. This is why the
  // date correction steps a full day past the other period's bound.
  return ADebut1 <= AFin2 && ADebut2 <= AFin1;
}

// The day of ADate (its whole part).
double JourNotation(TDateTime ADate) { return std::floor(double(ADate)); }

// The cast is not checked at run time, so these checks can only be attached to a verifier whose
// base is a TBaseXiKS.
TBaseXiKS& BaseNotation(const TVerificationUnitaire& ACheck) { return *static_cast<TBaseXiKS*>(ACheck.BaseXi()); }

// The module service of the base's proxy list; nil without one.
Ptr<IServiceModuleNotation> ServiceModuleNotationVerif(TBaseXi* ABase) {
  // The list is asked whether the service is registered before the service is requested. Callers
  // must handle null: one falls back to the inherited correction, the other leaves the service
  // unplaced.
  TListeProxiesServicesInvocables* liste = ABase ? ABase->ListeProxies() : nullptr;
  return liste && liste->ProxyRecense(IServiceModuleNotation::IID) ? liste->GetService<IServiceModuleNotation>()
                                                                    : Ptr<IServiceModuleNotation>();
}

// The label of the subject of grading service AService.
QString LibelleMatiereDuServiceNotation(TBaseXiKS& ABase, uint32_t AService) {
  // Serves as the name of a module made for the service, and as the key for finding a module of
  // that name that already exists.
  return ABase.XiMatiere()->Libelle(ABase.XiServiceNotation()->NumeroMatiere(AService));
}

// Places AService in AModule under APere, after the services already there.
void PlacerServiceDansModuleNotation(TBaseXiKS& ABase, uint32_t AService, uint32_t AModule, uint32_t APere) {
  // APere is 0 for a service at the top of the module. Orders are counted separately for each
  // module and parent.
  TXiRelationServiceNotationModuleNotation& liens = *ABase.XiRelationServiceNotationModuleNotation();
  TypeRelationServiceNotationModuleNotation lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroServiceNotation = AService;
  lien.NumeroModuleNotation = AModule;
  lien.NumeroServicePere = APere;
  // Orders start at 0, so the number of services already there is the next free one: with 0 and 1
  // taken, the new row gets 2. It must be counted before the row is created, or the row would
  // count itself.
  lien.Ordre = uint32_t(liens.IdentsParModuleEtPere(AModule, APere).size());
  liens.CreerArticle(lien);
}

}  // namespace verifications_notation

using namespace verifications_notation;

// ---------------------------------------------------------------------------
// Grading periods

Ptr<IErreur> TVerificateurDateDebutAvantDateFin::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Periods attached to no calendar are not examined, and equal dates are accepted.
  const TypePeriodeNotation& p = BaseNotation(*this).XiPeriodeNotation()->Lire(ANumeroArticle);
  if (p.NumeroCalendrierNotation != 0 && double(p.DateDebut) > double(p.DateFin))
    return GenerationErreurStandard(VerificationsNotation_RS_DateDebutPosterieure(), ANumeroArticle);
  return {};
}

void TVerificateurDateDebutAvantDateFin::CorrigerArticle(void* ARecord) {
  auto& p = *static_cast<TypePeriodeNotation*>(ARecord);
  // The end date is kept and the start joins it: a period from 120 to 100 becomes 100 to 100. This
  // satisfies the test above and gives the overlap check, which comes next, an interval in order.
  p.DateDebut = p.DateFin;
}

Ptr<IErreur> TVerificateurCoherencesDatePeriodeNotation::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  const TypePeriodeNotation& p = base.XiPeriodeNotation()->Lire(ANumeroArticle);
  // The comparison with the calendar's other periods is left to the query; the correction asks the
  // same query before it accepts new dates.
  if (p.NumeroCalendrierNotation != 0 &&
      !base.Requetes().Notation->DatesPeriodeValides(ANumeroArticle, p.DateDebut, p.DateFin))
    return GenerationErreurStandard(VerificationsNotation_RS_DatesPeriodeIncompatibles(), ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurCoherencesDatePeriodeNotation::Corriger(uint32_t ANumeroArticle,
                                                                 IOptionsVerification* AOptions) {
  // Options of another type, or none, give null here, and then no repair is tried at all. The
  // repair is also limited to the moment when FCorrections is 1.
  auto* options = dynamic_cast<TOptionsVerificationArticle*>(AOptions);
  if (options && options->FCorrections == 1 && FXiObj->ArticleExiste(ANumeroArticle)) {
    // A trial on a copy: the inherited correction runs only if trimming is known to succeed, so a
    // period that cannot be trimmed goes to the refusal below with its row unchanged.
    TypePeriodeNotation essai = BaseNotation(*this).XiPeriodeNotation()->Lire(ANumeroArticle);
    if (CorrigerArticleNumero(&essai, ANumeroArticle))
      return TVerificationArticleKSCorrectionModificationAvecNumero::Corriger(ANumeroArticle, AOptions);
  }
  // Never deleted: reported, left for a person to decide.
  if (options) options->FContinuer = false;
  return Nouveau<TErreur>(VerificationsNotation_RS_PeriodeLaissee());
}

bool TVerificateurCoherencesDatePeriodeNotation::CorrigerArticleNumero(void* ARecord, uint32_t ANumeroArticle) {
  // Trims the period until it meets no other period of its calendar. It works on local dates and
  // writes to the record only at the very end, so a false result leaves the record untouched. For
  // 10..30 with neighbours 1..15 and 25..40, the start moves to 16 and the end to 24.
  TBaseXiKS& base = BaseNotation(*this);
  auto& p = *static_cast<TypePeriodeNotation*>(ARecord);
  if (p.NumeroCalendrierNotation == 0) return false;
  TXiPeriodeNotation& periodes = *base.XiPeriodeNotation();
  double debut = p.DateDebut, fin = p.DateFin;
  // Trimming makes no sense on reversed dates; the check registered before this one deals with
  // those.
  if (debut > fin) return false;
  // One pass is enough: the interval only shrinks, so a period it no longer meets cannot meet it
  // again later in the loop.
  for (uint32_t autre : periodes.IdentsParCalendrierNotation(p.NumeroCalendrierNotation)) {
    // The row being corrected belongs to the calendar too, and would otherwise always collide with
    // itself.
    if (autre == ANumeroArticle) continue;
    const double autreDebut = periodes.DateDebut(autre), autreFin = periodes.DateFin(autre);
    if (!DatesSeRencontrentNotation(debut, fin, autreDebut, autreFin)) continue;
    // The other period covers the start, or the end; one inside would split it.
    if (autreDebut <= debut) debut = autreFin + 1;
    else if (autreFin >= fin) fin = autreDebut - 1;
    else return false;
    // Nothing is left of the period, so there are no dates to propose.
    if (debut > fin) return false;
  }
  // Same query as in the test, so dates that would be reported again are refused here.
  if (!base.Requetes().Notation->DatesPeriodeValides(ANumeroArticle, debut, fin)) return false;
  p.DateDebut = debut;
  p.DateFin = fin;
  return true;
}

// ---------------------------------------------------------------------------
// Links of resources to grading periods

Ptr<IErreur> TVerificateurAffectationCalendrierUnique::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // The tested link decides: the calendar of its period is taken as the right one, and the
  // resource's other periods are compared with it.
  TBaseXiKS& base = BaseNotation(*this);
  const TypeRelationRessourcePeriodeNotation& lien = base.XiRelationRessourcePeriodeNotation()->Lire(ANumeroArticle);
  // Kept in the field because the correction deletes by comparison with this value; it must be the
  // one found for the same link.
  FCalendrier = base.XiPeriodeNotation()->NumeroCalendrierNotation(lien.NumeroPeriodeNotation);
  // A period without a calendar gives no reference to compare with, so the link passes.
  if (FCalendrier == 0) return {};
  for (uint32_t periode : base.XiRelationRessourcePeriodeNotation()->NumerosPeriodesDeClasse(lien.NumeroRessource))
    if (base.XiPeriodeNotation()->NumeroCalendrierNotation(periode) != FCalendrier)
      return GenerationErreurStandard(VerificationsNotation_RS_CalendrierUnique(), ANumeroArticle);
  return {};
}

// Leaves the record alone and deletes the resource's other links. If the tested link leads to
// calendar 4 and the others to 4 and 7, only the link to 7 goes. The tested link survives because
// its own calendar is the reference.
void TVerificateurAffectationCalendrierUnique::CorrigerArticle(void* ARecord) {
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationRessourcePeriodeNotation& liens = *base.XiRelationRessourcePeriodeNotation();
  const auto& lien = *static_cast<const TypeRelationRessourcePeriodeNotation*>(ARecord);
  for (uint32_t autre : liens.IdentsParRessource(lien.NumeroRessource))
    if (base.XiPeriodeNotation()->NumeroCalendrierNotation(liens.Lire(autre).NumeroPeriodeNotation) != FCalendrier)
      liens.SupprimerArticle(autre);
}

Ptr<IErreur> TVerificateurAffectationPeriodesDeCalendrier::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationRessourcePeriodeNotation& liens = *base.XiRelationRessourcePeriodeNotation();
  const TypeRelationRessourcePeriodeNotation& lien = liens.Lire(ANumeroArticle);
  // Also read by the correction, which fills in the periods of this calendar.
  FCalendrier = base.XiPeriodeNotation()->NumeroCalendrierNotation(lien.NumeroPeriodeNotation);
  // Only a class answers its periods (see the header).
  if (FCalendrier == 0 || base.XiRessource()->Genre(lien.NumeroRessource) != TypeGenreRessource::Classe) return {};
  // Put in a set so that each of the calendar's periods can be looked up directly; one missing
  // period is enough for the error.
  const TCardinalDynArray periodesClasse = liens.NumerosPeriodesDeClasse(lien.NumeroRessource);
  const std::set<uint32_t> dejaLiees(periodesClasse.begin(), periodesClasse.end());
  for (uint32_t periode : base.XiPeriodeNotation()->IdentsParCalendrierNotation(FCalendrier))
    if (!dejaLiees.contains(periode))
      return GenerationErreurStandard(VerificationsNotation_RS_PeriodesDeCalendrier(), ANumeroArticle);
  return {};
}

// Adds the missing links beside the tested one, whose record only supplies the resource. With
// periods 1, 2 and 3 in the calendar and a link to 2, links to 1 and 3 are created.
void TVerificateurAffectationPeriodesDeCalendrier::CorrigerArticle(void* ARecord) {
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationRessourcePeriodeNotation& liens = *base.XiRelationRessourcePeriodeNotation();
  const uint32_t ressource = static_cast<const TypeRelationRessourcePeriodeNotation*>(ARecord)->NumeroRessource;
  for (uint32_t periode : base.XiPeriodeNotation()->IdentsParCalendrierNotation(FCalendrier)) {
    // Periods already linked are skipped, which avoids duplicates both now and when several links
    // of the same class are corrected in turn.
    if (liens.NumeroParRessourceEtPeriode(ressource, periode) != 0) continue;
    TypeRelationRessourcePeriodeNotation nouveau;
    liens.InitialiserNouvelArticle(nouveau);
    nouveau.NumeroRessource = ressource;
    // The link stores the calendar as well as the period, so both must be set together and agree.
    nouveau.NumeroCalendrierNotation = FCalendrier;
    nouveau.NumeroPeriodeNotation = periode;
    liens.CreerArticle(nouveau);
  }
}

Ptr<IErreur> TVerificateurCoherencesDateAffectation::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  // Unlike the check on the periods themselves, this one looks at the dates carried by the link,
  // for that resource in particular.
  const TypeRelationRessourcePeriodeNotation& lien = base.XiRelationRessourcePeriodeNotation()->Lire(ANumeroArticle);
  if (!base.Requetes().Notation->DatesPeriodePourRessourceValides(lien.NumeroPeriodeNotation, lien.NumeroRessource,
                                                                  lien.DateDebut, lien.DateFin))
    return GenerationErreurStandard(VerificationsNotation_RS_DatesPersonnaliseesIncompatibles(), ANumeroArticle);
  return {};
}

// The resource's own dates are given up, not trimmed: the link takes back the two dates of its
// period.
void TVerificateurCoherencesDateAffectation::CorrigerArticle(void* ARecord) {
  TXiPeriodeNotation& periodes = *BaseNotation(*this).XiPeriodeNotation();
  auto& lien = *static_cast<TypeRelationRessourcePeriodeNotation*>(ARecord);
  lien.DateDebut = periodes.DateDebut(lien.NumeroPeriodeNotation);
  lien.DateFin = periodes.DateFin(lien.NumeroPeriodeNotation);
}

Ptr<IErreur> TVerificateurEstCloture::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  const TypeRelationRessourcePeriodeNotation& lien = base.XiRelationRessourcePeriodeNotation()->Lire(ANumeroArticle);
  // Only a link set to close automatically and still open can be overdue.
  if (!bool(lien.EstClotureAuto) || bool(lien.EstCloture)) return {};
  // The query gives the end date that applies to this resource, which need not be the period's
  // general one.
  const TDateTime fin =
      base.Requetes().Notation->GetDateFinPeriodePourRessource(lien.NumeroRessource, lien.NumeroPeriodeNotation);
  // An end date of 0 counts as no date. Whole days are compared, so a period is due from the day
  // after its end: with an end at 100.75 it is not due on day 100, but is on day 101.
  if (double(fin) != 0 && JourNotation(fin) < JourNotation(Today()))
    return GenerationErreurStandard(VerificationsNotation_RS_DevraitEtreCloturee(), ANumeroArticle);
  return {};
}

void TVerificateurEstCloture::CorrigerArticle(void* ARecord) {
  static_cast<TypeRelationRessourcePeriodeNotation*>(ARecord)->EstCloture = true;
}

Ptr<IErreur> TVerificateurEstClotureAuto::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  const TypeRelationRessourcePeriodeNotation& lien = base.XiRelationRessourcePeriodeNotation()->Lire(ANumeroArticle);
  // A link already set to close automatically has nothing to correct, whether it is closed or not.
  if (bool(lien.EstClotureAuto)) return {};
  const TDateTime fin =
      base.Requetes().Notation->GetDateFinPeriodePourRessource(lien.NumeroRessource, lien.NumeroPeriodeNotation);
  // The mirror of the closing check: only an end strictly after today counts, so a period ending
  // today triggers neither. A date of 0 needs no separate test, since its day is never later than
  // today.
  if (JourNotation(fin) > JourNotation(Today()))
    return GenerationErreurStandard(VerificationsNotation_RS_DevraitEtreCloturable(), ANumeroArticle);
  return {};
}

void TVerificateurEstClotureAuto::CorrigerArticle(void* ARecord) {
  // This cannot make the closing check fire at once, because the end date is still to come
  // whenever the flag is set here.
  static_cast<TypeRelationRessourcePeriodeNotation*>(ARecord)->EstClotureAuto = true;
}

// ---------------------------------------------------------------------------
// Links of resources to grading services

Ptr<IErreur> TVerificateurModuleDeRessource::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // For classes, TD groups and options, a service linked to the resource must have a module there,
  // and so must its parent service if it has one. Links of other kinds of resource pass
  // unexamined.
  TBaseXiKS& base = BaseNotation(*this);
  const TypeRelationRessourceServiceNotation& lien = base.XiRelationRessourceServiceNotation()->Lire(ANumeroArticle);
  const TypeGenreRessource genre = base.XiRessource()->Genre(lien.NumeroRessource);
  if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::TD && genre != TypeGenreRessource::Option)
    return {};
  TRequetesNotation& notation = *base.Requetes().Notation;
  Ptr<IErreur> erreur;
  // The query answers 0 when the service is in no module for that resource.
  if (notation.GetModuleNotationDeServicePourRessource(lien.NumeroRessource, lien.NumeroServiceNotation) == 0)
    erreur = GenerationErreurStandard(VerificationsNotation_RS_RelationManquante(), ANumeroArticle);
  const uint32_t pere = base.XiRelationServicesNotation()->NumeroPere(lien.NumeroServiceNotation);
  // When both are missing, this error replaces the first one. The correction does not depend on
  // which was reported, as it handles the service and its parent together.
  if (pere != 0 && notation.GetModuleNotationDeServicePourRessource(lien.NumeroRessource, pere) == 0)
    erreur = GenerationErreurStandard(VerificationsNotation_RS_RelationManquantePere(), ANumeroArticle);
  return erreur;
}

// Finds or makes the module, then adds the missing placements. It works everything out again from
// the link and uses no field set by the test.
Ptr<IErreur> TVerificateurModuleDeRessource::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationServiceNotationModuleNotation& placements = *base.XiRelationServiceNotationModuleNotation();
  const TypeRelationRessourceServiceNotation lien = base.XiRelationRessourceServiceNotation()->Lire(ANumeroArticle);
  const uint32_t service = lien.NumeroServiceNotation;
  // The module is looked up, and if need be created, on the resource this one is attached to, not
  // on the link's own resource.
  const uint32_t rattachement = base.Requetes().Ressources->GetRessourceDeRattachement(lien.NumeroRessource);
  const uint32_t pere = base.XiRelationServicesNotation()->NumeroPere(service);
  // Nonzero when only the parent is missing: the search by name and the creation are then skipped,
  // and the parent joins the module the service is already in.
  uint32_t module = base.Requetes().Notation->GetModuleNotationDeServicePourRessource(rattachement, service);
  if (module == 0) {
    const QString libelle = LibelleMatiereDuServiceNotation(base, service);
    // A module of the same name is reused before a new one is made, so correcting several links of
    // the same subject does not pile up modules with equal names.
    module = base.XiModuleNotation()->NumeroParRessourceEtLibelle(rattachement, libelle);
    if (module == 0) {
      const Ptr<IServiceModuleNotation> modules = ServiceModuleNotationVerif(FBaseXi);
      if (!modules) return TVerificationArticleKS::Corriger(ANumeroArticle, AOptions);  // reported only
      // The service returns the new module's number through its last argument, which the
      // placements below then use.
      modules->Creer(libelle, rattachement, module);
    }
  }
  // Looking first keeps the service from getting a second row in the same module.
  if (placements.NumeroParServiceEtModule(service, module) == 0)
    PlacerServiceDansModuleNotation(base, service, module, pere);
  // The parent goes into the same module as its child, at the top level, hence the 0 given as its
  // own parent.
  if (pere != 0 && placements.NumeroParServiceEtModule(pere, module) == 0)
    PlacerServiceDansModuleNotation(base, pere, module, 0);
  return {};  // tested again by the engine
}

// ---------------------------------------------------------------------------
// Services in modules (the whole table)

Ptr<IErreur> TVerificateurOrdreServiceNotation::Tester(IOptionsVerification*) {
  // The lists survive between runs for the correction to read. Without clearing, it would act
  // again on faults that an earlier run had already dealt with.
  FAffectations.clear();
  FOrdres.clear();
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationServiceNotationModuleNotation& placements = *base.XiRelationServiceNotationModuleNotation();
  TXiModuleNotation& modules = *base.XiModuleNotation();
  TXiRelationServicesNotation& arbre = *base.XiRelationServicesNotation();

  // One walk of the table: the resources of its modules, and how many of
  // each resource's modules hold each service.
  std::set<uint32_t> ressources;
  // The key packs the service in the upper 32 bits and the resource in the lower ones, so service
  // 3 for resource 7 becomes 3 * 2^32 + 7 and no two pairs share a key.
  std::unordered_map<uint64_t, uint32_t> modulesParServiceEtRessource;
  for (uint32_t placement : placements.GetNumerosArticles()) {
    const TypeRelationServiceNotationModuleNotation& p = placements.Lire(placement);
    // A placement names only its module; the resource it concerns is the one that owns the module.
    const uint32_t ressource = modules.NumeroRessource(p.NumeroModuleNotation);
    ressources.insert(ressource);
    ++modulesParServiceEtRessource[uint64_t(p.NumeroServiceNotation) << 32 | ressource];
  }
  std::set<uint32_t> peres;
  // Every service that appears as a parent in the tree, gathered once to avoid a search for each
  // service below.
  for (uint32_t lien : arbre.GetNumerosArticles()) peres.insert(arbre.Lire(lien).NumeroPere);

  QString texteAffectations, texteOrdres;
  // Only resources owning a module with at least one placement get here; one whose modules are all
  // empty is not examined.
  for (uint32_t ressource : ressources) {
    // The services with children first, in their order, then the others ascending.
    const TCardinalDynArray services =
        base.XiRelationRessourceServiceNotation()->NumerosServicesDeRessource(ressource);
    // This order carries over to FAffectations and so to the correction: a parent gets its module
    // before its children look for it. With services 5, 9 and 2, where 9 has children, the result
    // is 9, 2, 5.
    TCardinalDynArray ordonnes, autres;
    for (uint32_t service : services) (peres.contains(service) ? ordonnes : autres).push_back(service);
    std::sort(autres.begin(), autres.end());
    ordonnes.insert(ordonnes.end(), autres.begin(), autres.end());
    for (uint32_t service : ordonnes) {
      // A pair the walk never met is absent from the map and counts as 0 modules.
      const auto trouve = modulesParServiceEtRessource.find(uint64_t(service) << 32 | ressource);
      const uint32_t n = trouve == modulesParServiceEtRessource.end() ? 0 : trouve->second;
      // Exactly one module is right. Zero and several are both recorded with their count, which
      // later decides whether the correction adds a placement or removes some.
      if (n == 1) continue;
      FAffectations.push_back({service, ressource, n});
      texteAffectations += Format(VerificationsNotation_RS_LigneAffectation(), service, ressource) + kSautLigneNotation;
    }
    for (uint32_t module : modules.IdentsParRessource(ressource)) {
      // Orders are grouped by the parent given in the services tree, while the expected number
      // below is counted from the parent written in the placement rows.
      std::map<uint32_t, std::set<uint32_t>> ordresParPere;
      for (uint32_t placement : placements.IdentsParModule(module)) {
        // The service's one row in the module holds its order there.
        const TypeRelationServiceNotationModuleNotation& p = placements.Lire(placement);
        ordresParPere[arbre.NumeroPere(p.NumeroServiceNotation)].insert(p.Ordre);
      }
      for (const auto& [pere, ordres] : ordresParPere) {
        const uint32_t c = uint32_t(placements.IdentsParModuleEtPere(module, pere).size());
        // The c services under one parent must carry the orders 0 to c - 1. With orders 0, 0 and
        // 2, c is 3 and 1 is missing, which also reveals the duplicate. Each missing number adds
        // an entry, so a group can be listed more than once.
        for (uint32_t i = 0; i < c; ++i)
          if (!ordres.contains(i)) FOrdres.push_back({module, pere});
      }
    }
  }
  for (const TOrdre& o : FOrdres)
    texteOrdres += Format(VerificationsNotation_RS_LigneOrdre(), o.Module, o.Pere) + kSautLigneNotation;
  if (texteAffectations.isEmpty() && texteOrdres.isEmpty()) return {};
  if (!texteOrdres.isEmpty()) texteOrdres = VerificationsNotation_RS_ClassementErrone() + kSautLigneNotation + texteOrdres;
  if (!texteAffectations.isEmpty())
    texteAffectations = VerificationsNotation_RS_AffectationMultiple() + kSautLigneNotation + texteAffectations;
  // Order faults come first in the text, then the assignments. The row number is 0 because the
  // error concerns the table and not one row.
  return GenerationErreurStandard(texteOrdres + kSautLigneNotation + texteAffectations, 0);
}

// Works from the two lists left by the test, in three steps: place what is missing, remove what is
// in excess, then renumber. Renumbering comes last because it has to count the rows left by the
// first two steps.
Ptr<IErreur> TVerificateurOrdreServiceNotation::Corriger(IOptionsVerification*) {
  TBaseXiKS& base = BaseNotation(*this);
  TXiRelationServiceNotationModuleNotation& placements = *base.XiRelationServiceNotationModuleNotation();
  TXiModuleNotation& modules = *base.XiModuleNotation();
  TXiRelationServicesNotation& arbre = *base.XiRelationServicesNotation();
  TRequetesNotation& notation = *base.Requetes().Notation;

  // Services in no module of the resource: under their parent's module, or in a new module.
  for (const TAffectation& a : FAffectations) {
    if (a.NombreModules != 0) continue;
    const uint32_t pere = arbre.NumeroPere(a.Service);
    uint32_t module = 0;
    if (pere != 0) {
      // The parent may have received its module a moment ago in this same loop, since parents come
      // first in the list.
      module = notation.GetModuleNotationDeServicePourRessource(a.Ressource, pere);
    } else if (const Ptr<IServiceModuleNotation> service = ServiceModuleNotationVerif(FBaseXi)) {
      // Only a service without a parent gets a new module, named after its subject. A child waits
      // for its parent's module instead.
      service->Creer(LibelleMatiereDuServiceNotation(base, a.Service), a.Ressource, module);
    }
    // Without the parent's module or the module service, the next test reports it again.
    if (module != 0) PlacerServiceDansModuleNotation(base, a.Service, module, pere);
  }
  // Services in several modules of the resource: one kept.
  for (const TAffectation& a : FAffectations) {
    if (a.NombreModules <= 1) continue;
    const uint32_t pere = arbre.NumeroPere(a.Service);
    // The parent's module is preferred, so that both stay together. Otherwise the value is 0 and
    // the first module met for this resource is kept.
    uint32_t garde = pere != 0 ? notation.GetModuleNotationDeServicePourRessource(a.Ressource, pere) : 0;
    for (uint32_t placement : placements.IdentsParService(a.Service)) {
      const uint32_t module = placements.Lire(placement).NumeroModuleNotation;
      // The same service may rightly be in the modules of other resources; those placements must
      // not be touched.
      if (modules.NumeroRessource(module) != a.Ressource) continue;
      if (garde == 0) garde = module;
      // With no parent and placements in modules 4 and 6, met in that order, 4 is kept and the row
      // in 6 is deleted.
      if (module != garde) placements.SupprimerArticle(placement);
    }
  }
  // Orders renumbered in the module's order.
  QString echecs;
  // A group listed twice does no harm: the second time its orders already match and no row is
  // written.
  for (const TOrdre& o : FOrdres) {
    uint32_t j = 0;
    for (uint32_t placement : placements.IdentsParModule(o.Module)) {
      TypeRelationServiceNotationModuleNotation p = placements.Lire(placement);
      // Here the parent is the one stored in the placement, and j advances only for its rows:
      // orders 0, 2 and 5 become 0, 1 and 2 in the sequence the module gives them.
      if (p.NumeroServicePere != o.Pere) continue;
      // Rows that already have the right order are not written again.
      if (p.Ordre != j) {
        p.Ordre = j;
        placements.ModifierArticle(placement, p);
      }
      ++j;
    }
    // The rows renumbered must be as many as the table counts for this module and parent; if not,
    // the pair is named in the failure report.
    if (placements.IdentsParModuleEtPere(o.Module, o.Pere).size() != j)
      echecs += Format(VerificationsNotation_RS_LigneOrdre(), o.Module, o.Pere) + kSautLigneNotation;
  }
  // Null means that no group failed this count, not that all is well: a service left without a
  // module only shows up in the next test.
  if (echecs.isEmpty()) return {};  // tested again by the engine
  return GenerationErreurStandard(VerificationsNotation_RS_CorrectionEchouee() + kSautLigneNotation + echecs, 0);
}

// ---------------------------------------------------------------------------
// Templates

namespace verifications_notation {

// Missed hours may be shown only together with absences of at least one sort. Justified or
// unjustified absences alone are enough; the fault needs both to be hidden.
bool OptionsVieScolaireIncoherentes(const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptions) {
  using O = TypeOptionsVieScolairePourReleveEtBulletin;
  return AOptions.Contient(O::TOVSRB_AfficherHeuresCoursObligatoireManques) &&
         !AOptions.Contient(O::TOVSRB_AfficherAbsencesJustifiees) &&
         !AOptions.Contient(O::TOVSRB_AfficherAbsencesInjustifiees);
}

}  // namespace verifications_notation

Ptr<IErreur> TVerificateurOptionVieScolairePourBulletin::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  if (OptionsVieScolaireIncoherentes(BaseNotation(*this).XiMaquetteBulletin()->Lire(ANumeroArticle).OptionsAffichageVieScolaire))
    return GenerationErreurStandard(VerificationsNotation_RS_OptionsMaquette(), ANumeroArticle);
  return {};
}

// The contradiction is resolved by hiding the missed hours, not by showing absences that the
// template left out. With that option gone the test can no longer fail.
void TVerificateurOptionVieScolairePourBulletin::CorrigerArticle(void* ARecord) {
  static_cast<TypeMaquetteBulletin*>(ARecord)->OptionsAffichageVieScolaire.Exclure(
      TypeOptionsVieScolairePourReleveEtBulletin::TOVSRB_AfficherHeuresCoursObligatoireManques);
}

// Same rule as for the other kind of template; only the table that is read changes.
Ptr<IErreur> TVerificateurOptionVieScolairePourReleve::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  if (OptionsVieScolaireIncoherentes(BaseNotation(*this).XiMaquetteReleve()->Lire(ANumeroArticle).OptionsAffichageVieScolaire))
    return GenerationErreurStandard(VerificationsNotation_RS_OptionsMaquette(), ANumeroArticle);
  return {};
}

// Takes the same option away as the correction above, on a record of the other template type.
void TVerificateurOptionVieScolairePourReleve::CorrigerArticle(void* ARecord) {
  static_cast<TypeMaquetteReleve*>(ARecord)->OptionsAffichageVieScolaire.Exclure(
      TypeOptionsVieScolairePourReleveEtBulletin::TOVSRB_AfficherHeuresCoursObligatoireManques);
}

// ---------------------------------------------------------------------------
// The checks of each table

void AjouterVerificationsPeriodeNotation(TVerificateurTableKS& AVerificateur) {
  // Must stay ahead of the overlap check, whose correction gives up on a period that starts after
  // it ends.
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurDateDebutAvantDateFin>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCoherencesDatePeriodeNotation>());
}

void AjouterVerificationsRelationRessourcePeriodeNotation(TVerificateurTableKS& AVerificateur) {
  // Comes before the check that completes the periods: links to a second calendar have to go
  // first, or each of the two calendars would be completed for the same class.
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurAffectationCalendrierUnique>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurAffectationPeriodesDeCalendrier>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCoherencesDateAffectation>());
  // The two closing checks follow the one on dates, because the end date they compare with today
  // may depend on dates it has just corrected.
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurEstCloture>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurEstClotureAuto>());
}

void AjouterVerificationsRelationRessourceServiceNotation(TVerificateurTableKS& AVerificateur) {
  // Checked link by link; the order of the services inside a module is left to the check on the
  // placement table.
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurModuleDeRessource>());
}

void AjouterVerificationsRelationServiceNotationModuleNotation(TVerificateurTableKS& AVerificateur) {
  // Attached to the table as a whole: gaps in the orders and services placed twice only show when
  // many rows are compared, not one row alone.
  AVerificateur.AjouterVerificationTable(std::make_unique<TVerificateurOrdreServiceNotation>());
}

void AjouterVerificationsMaquetteBulletin(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurOptionVieScolairePourBulletin>());
}

void AjouterVerificationsMaquetteReleve(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurOptionVieScolairePourReleve>());
}

KS_CLASSE_DEFINIE(TVerificateurDateDebutAvantDateFin)
KS_CLASSE_DEFINIE(TVerificateurCoherencesDatePeriodeNotation)
KS_CLASSE_DEFINIE(TVerificateurAffectationCalendrierUnique)
KS_CLASSE_DEFINIE(TVerificateurAffectationPeriodesDeCalendrier)
KS_CLASSE_DEFINIE(TVerificateurCoherencesDateAffectation)
KS_CLASSE_DEFINIE(TVerificateurEstCloture)
KS_CLASSE_DEFINIE(TVerificateurEstClotureAuto)
KS_CLASSE_DEFINIE(TVerificateurModuleDeRessource)
KS_CLASSE_DEFINIE(TVerificateurOrdreServiceNotation)
KS_CLASSE_DEFINIE(TVerificateurOptionVieScolairePourBulletin)
KS_CLASSE_DEFINIE(TVerificateurOptionVieScolairePourReleve)

}  // namespace ks
