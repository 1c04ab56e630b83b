/*
 * Gathers the data that forbids or weighs places for a course under evaluation, then answers
 * per-coordinate queries from it. DeclarerIndispos, Appliquer and the Contribuer methods run first
 * and store intervals, weeks or counts; CalculerDiagnostic and CalculerValeur then read that
 * stored state for one coordinate, so they depend on the earlier step. Week sets are combined
 * throughout with * as intersection and - as difference, and an entry whose set ends up empty is
 * dropped. The generators at the end create one constraint object per eligible resource or course,
 * and return an empty list when the context is not a TContexteEvalCours.
 */
#include "placement/catalogue/ContraintesIndispos.h"

#include <algorithm>
#include <cstdint>

#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/grilles/InfosParPlace.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/ValeursPlace.h"

namespace ks {

// --- TContrainteIndispoKS ---

TContrainteIndispoKS::TContrainteIndispoKS(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainteIndispo(AContexte, ARessource) {}

// The constructor accepts only a TContexteEvalCours, so the context held by the base class can be
// downcast without a run-time check.
TContexteEvalCours& TContrainteIndispoKS::ContexteCours() const { return static_cast<TContexteEvalCours&>(*FContexte); }

void TContrainteIndispoKS::DeclarerIndispos() {
  TContexteEvalCours& contexte = ContexteCours();
  TBaseXiKS& base = contexte.BaseXi();
  const TContexteMaster& master = *contexte.ContexteMaster();
  const TypeDomaine& evalue = contexte.DomaineEvalue();
  // Shared by the course path and the resource path, so both turn an entry's bounds into grid
  // coordinates and fill the diagnostic in the same way. FRessource is null on the course path.
  auto declarer = [&](TypeSymptome ASymptome, int32_t APlaceDebut, int32_t APlaceFin, const TypeDomaine& ADomaine) {
    TypeIndispo indispo;
    // PlaceEnCoord takes an unsigned number: a place of -3 cast directly would become a huge
    // value, so negative bounds are raised to 0 before the cast.
    indispo.CoordDebut = master.PlaceEnCoord(uint32_t(std::max(APlaceDebut, 0)));
    indispo.CoordFin = master.PlaceEnCoord(uint32_t(std::max(APlaceFin, 0)));
    indispo.Diag.InitPourRessource(ASymptome, FRessource, ADomaine);
    AjouterIndispo(indispo);
  };

  if (!FRessource) {
    const uint32_t cours = contexte.CoursEvalue();
    uint32_t source = cours;
    // A child course takes its entries from its father. If the father lookup gives 0, source keeps
    // the child's own number.
    if (contexte.ContenuCoursEvalue().ParenteCours == TypeParenteCours::CoursFils)
      if (const uint32_t pere = base.XiRelationParenteCours()->NumeroCoursPere(cours)) source = pere;
    TXiDisponibiliteCours& table = *base.XiDisponibiliteCours();
    for (uint32_t ident : table.IdentsParCours(source)) {
      if (!table.ArticleExiste(ident)) continue;
      const TypeDisponibiliteCours& d = table.Lire(ident);
      const TypeDomaine semaines = d.DomaineDisponibilite * evalue;
      if (semaines.EstVide()) continue;
      // Only GRVoeu counts as a wish; an entry of another genre is declared as a hard
      // unavailability.
      declarer(d.Genre == TypeGenreDisponibilite::GRVoeu ? TypeSymptome::_DVoeuCours : TypeSymptome::_DIndispoCours,
               d.PlaceDebut, d.PlaceFin, semaines);
    }
    // The resource path below dereferences FRessource, so the course path has to end here.
    return;
  }

  const auto& ressource = static_cast<const TRessourceEvalueeKS&>(*FRessource);
  TypeDomaine demandees = evalue;
  // This narrows only the lookup. An entry found through one asked week is still declared on its
  // other evaluated weeks, because the intersection in the loop uses evalue and not demandees.
  if (ressource.EstGroupeSalles()) demandees = demandees - contexte.GetDomaineRessource(ressource.FDomainePresenceParEcho);
  // Weeks where the course is merely potential and the resource is not present; its entries must
  // not count there. With potential weeks 5 to 8 and presence on 1 to 6, this gives 7 and 8, so an
  // entry on weeks 1 to 10, all evaluated, is declared on 1 to 6 and 9 to 10.
  const TypeDomaine potentielAbsent =
      contexte.ContenuCoursEvalue().DomainePotentiel - ressource.FDomainePresence;
  TXiDisponibiliteRessource& table = *base.XiDisponibiliteRessource();
  for (uint32_t ident : table.IdentsParRessourceEtDomaine(ressource.FNumero, demandees)) {
    if (!table.ArticleExiste(ident)) continue;
    const TypeDisponibiliteRessource& d = table.Lire(ident);
    const TypeDomaine semaines = d.DomaineDisponibilite * evalue - potentielAbsent;
    if (semaines.EstVide()) continue;
    declarer(d.Genre == TypeGenreDisponibilite::GRVoeu ? TypeSymptome::_DVoeuRessource
                                                       : TypeSymptome::_DIndispoRessource,
             d.PlaceDebut, d.PlaceFin, semaines);
  }
}

namespace {

// Maps the symptoms set by DeclarerIndispos to value kinds. The default carries _DVoeuRessource,
// so a further symptom declared without its own case would be counted as a resource wish.
TypeGenreValPlace GenreValeurIndispo(TypeSymptome ASymptome) {
  switch (ASymptome) {
    case TypeSymptome::_DIndispoCours: return TypeGenreValPlace::GVP_IndisposDuresCours;
    case TypeSymptome::_DIndispoRessource: return TypeGenreValPlace::GVP_IndisposDuresRessource;
    case TypeSymptome::_DVoeuCours: return TypeGenreValPlace::GVP_VoeuxCours;
    default: return TypeGenreValPlace::GVP_VoeuxRessource;
  }
}

}  // namespace

void TContrainteIndispoKS::CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) {
  auto* valeur = dynamic_cast<TValeurPlaceCours*>(&ACibleValeur);
  if (!valeur || !FIndisposParPlace) return;
  // The end is inclusive, hence the -1: a course of duration 4 starting at 10 covers 10 to 13.
  const TypeCoordGrille fin{ACoord.Jour, ACoord.Horaire + FContexte->DureeEvaluee() - 1};
  for (const TInfoPlace* n = FIndisposParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante) {
    // Reference is used here as an index into FIndispos, so that list must not be reordered or
    // shortened once the per-place lists refer to it.
    const TypeIndispo& indispo = FIndispos[std::size_t(n->Reference)];
    // The value grows with the overlap: a course on 10 to 13 and an entry starting at 12 and
    // running past 13 on the same day share slots 12 and 13, so 2 is added on the entry's weeks.
    const int32_t communes = NombreCasesCommunes(ACoord, fin, indispo.CoordDebut, indispo.CoordFin);
    if (communes > 0) valeur->AjouterValeur(communes, GenreValeurIndispo(indispo.Diag.Symptome), indispo.Diag.Domaine);
  }
}

// --- TContrainteJourFerie ---

TContrainteJourFerie::TContrainteJourFerie(TContexteEvalCours& AContexte) : TContrainte(AContexte) {}

TContexteEvalCours& TContrainteJourFerie::ContexteCours() const { return static_cast<TContexteEvalCours&>(*FContexte); }

bool TContrainteJourFerie::Appliquer() {
  // Emptied first so that a repeated call does not keep holidays found by the previous one.
  for (TypeDomaine& d : FDomaineOuFerie) d.Vider();
  TBaseXiKS& base = ContexteCours().BaseXi();
  ITempsGrille& temps = *base.ParametresTemps();
  const TDateTime premiere = temps.PremiereDate();
  const int32_t nbJours = temps.JoursOuvres().Count();
  const TypeDomaine& evalue = FContexte->DomaineEvalue();
  // Only the days of weeks 1 to 52 can fall in the evaluated weeks: a
  // holiday (even a damaged one) is walked over those days only.
  const int64_t premierJour = JourDeDate(premiere);
  // Inclusive bound, 364 days in all: if the first day is number 1000, the last is 1363. A holiday
  // from 990 to 1002 is then walked from 1000 to 1002 only.
  const int64_t dernierJour = premierJour + 52 * 7 - 1;
  bool trouve = false;
  TXiJourFerie& table = *base.XiJourFerie();
  for (uint32_t numero : table.Numeros()) {
    const TypeJourFerie& ferie = table.Lire(numero);
    const int64_t debut = JourDeDate(ferie.DateDebut);
    const int64_t fin = JourDeDate(ferie.DateFin);
    if (fin < debut) continue;
    for (int64_t jour = std::max(debut, premierJour); jour <= std::min(fin, dernierJour); ++jour) {
      int32_t semaine = 0, j = 0;
      TMethodesCalendrier::DateEnSemaineEtJour(TDateTime(double(jour)), premiere, semaine, j);
      // The day index must be below the number of working days: with 5 of them, days 0 to 4 are
      // kept and 5 and 6 dropped. The separate 0 to 6 test protects the seven-entry array whatever
      // that number is.
      if (semaine < 1 || semaine > 52 || !evalue.Contient(semaine) || j >= nbJours || j < 0 || j > 6) continue;
      FDomaineOuFerie[std::size_t(j)].AjouterSemaine(semaine);
      trouve = true;
    }
  }
  return trouve;
}

void TContrainteJourFerie::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  // The day indexes a seven-entry array, so other values are refused before the access.
  if (ACoord.Jour < 0 || ACoord.Jour > 6) return;
  const TypeDomaine d = FContexte->DomaineEvalue() * FDomaineOuFerie[std::size_t(ACoord.Jour)] * ADiagCible.FDomaineDiag;
  if (d.EstVide()) return;
  TypeElementDiagnostic e;
  e.InitPourCours(TypeSymptome::_DJourFerie, d);
  ADiagCible.Ajouter(e);
}

// --- TContrainteSuperpositionCours ---

TContrainteSuperpositionCours::TContrainteSuperpositionCours(TContexteEvalCours& AContexte,
                                                             TRessourceEvalueeKS* ARessource)
    : TContrainteSuperposition(AContexte, ARessource, true) {}

TypeSymptomes TContrainteSuperpositionCours::SymptomesCousin(const TCousinage& ACousinage) const {
  TypeSymptomes s;
  const auto* cousin = dynamic_cast<const TCousinageKS*>(&ACousinage);
  // A cousin that is not a TCousinageKS gives no access to a state or protection, so it is
  // reported as plainly occupied.
  if (!cousin) {
    s.Inclure(TypeSymptome::_DOccupe);
    return s;
  }
  switch (cousin->FContenuCours.Etat) {
    case TypeEtatCours::Impose: s.Inclure(TypeSymptome::_DOccupeVerrouille); break;
    case TypeEtatCours::TjsPose: s.Inclure(TypeSymptome::_DOccupeVerrouilleSouple); break;
    default: s.Inclure(TypeSymptome::_DOccupe); break;
  }
  // Added to the state symptom rather than replacing it: a protected imposed course yields both
  // _DOccupeVerrouille and _DOccupeProtege.
  if (cousin->FCousinProtege) s.Inclure(TypeSymptome::_DOccupeProtege);
  return s;
}

// --- TContraintePicOccupation ---

TContraintePicOccupation::TContraintePicOccupation(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainteCousins(AContexte, ARessource, true,
                         {TypeDependanceCousinage::cFixe, TypeDependanceCousinage::cSynchrone,
                          TypeDependanceCousinage::cSynchroneSelf},
                         true),
      FNombreSalles(ARessource ? ARessource->FContenu.NombreSalles : 0) {}

TContraintePicOccupation::~TContraintePicOccupation() = default;

void TContraintePicOccupation::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TypeGrille& master = FContexte->GrilleMaster();
  // Created with the first fixed cousin, so it stays null when there is none; CalculerDiagnostic
  // tests for that.
  if (!FOccupation) FOccupation = std::make_unique<TCumulParPlace>(master, FRessource, true);
  const TypeCoordGrille c = ACousinage.CoordCousin;
  if (!master.ContientJour(c.Jour)) return;
  // Clips the cousin to the hours of the master grid. A cousin at 6 with duration 4 covers 6 to 9;
  // on a grid running from 8 to 20 only slots 8 and 9 are counted. A cousin wholly outside gives
  // debut above fin and the loop does not run.
  const int32_t debut = std::max(c.Horaire, master.FCoordDebut.Horaire);
  const int32_t fin = std::min(c.Horaire + ACousinage.DureeCousin - 1, master.FCoordFin.Horaire);
  for (int32_t h = debut; h <= fin; ++h) {
    FOccupation->IncrementerCumul({c.Jour, h}, ACousinage, ACousinage.DomaineCousinageMemeJour, 1);
    DomaineContribution({c.Jour, h}, ACousinage);
  }
}

// These counts carry no coordinate. CalculerDiagnostic takes them as the starting total of each
// slot and adds the fixed cousins of that slot on top.
void TContraintePicOccupation::ContribuerCousinageSynchrone(const TCousinage& ACousinage) {
  FOccupationSynchrone.Incrementer(ACousinage.RessourceCousine, ACousinage.DomaineCousinageMemeJour, 1);
}

// Closes the open run, if there is one, and writes its elements. Callers may call it
// unconditionally: FOuvert is cleared at once, so a second call writes nothing.
void TContraintePicOccupation::Emettre(TDiagnosticPlace& ADiagCible) {
  if (!FOuvert) return;
  FOuvert = false;
  const auto* groupe = static_cast<const TRessourceEvalueeKS*>(FRessource);
  const auto& contexte = static_cast<const TContexteEvalCours&>(*FContexte);
  for (TRessourceEvalueeKS* salle : groupe->SallesReportGroupe()) {
    // Weeks in which a resource is present only by echo are taken out, so each one is reported on
    // its own weeks of the run, and skipped when none is left.
    const TypeDomaine semaines =
        FDomaineOuvert * contexte.GetDomaineRessource(salle->FDomainePresence - salle->FDomainePresenceParEcho);
    if (semaines.EstVide()) continue;
    TypeElementDiagnostic e;
    e.InitPourRessource(TypeSymptome::_DGroupeSature, salle, semaines);
    // AjouterGenant needs the index returned here to attach the cousins, so the element has to be
    // added before them.
    const int32_t indice = ADiagCible.Ajouter(e);
    for (uint32_t cousin : FCousinsOuverts) ADiagCible.AjouterGenant(indice, cousin, semaines, 1);
  }
}

// Walks the slots the course would cover and merges neighbouring slots with the same saturated
// weeks into one run. If slots 10, 11 and 12 are saturated on weeks {3,4}, {3,4} and {3}, slots 10
// and 11 form one run and slot 12 another. The run in progress lives in FOuvert, FDomaineOuvert
// and FCousinsOuverts, which Emettre reads.
void TContraintePicOccupation::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FRessource || ADiagCible.FDomaineDiag.EstVide()) return;
  FOuvert = false;
  const TypeGrille& master = FContexte->GrilleMaster();
  const int32_t fin = std::min(ACoord.Horaire + FContexte->DureeEvaluee() - 1, master.FCoordFin.Horaire);
  for (int32_t h = ACoord.Horaire; h <= fin; ++h) {
    const TypeCoordGrille place{ACoord.Jour, h};
    // Restarts the working total from the synchronous counts at each slot; without this, the fixed
    // cousins of the previous slot would be counted again.
    FCumulTravail.SetCumul(FOccupationSynchrone);
    if (FOccupation)
      if (const TCumul* cumul = FOccupation->GetCumul(place))
        FCumulTravail.Cumuler(nullptr, cumul->CumulParSemaine, ADiagCible.FDomaineDiag);
    const TypeDomaine sature = FCumulTravail.DomaineDepassantSeuil(FNombreSalles, ADiagCible.FDomaineDiag);
    if (sature.EstVide()) {
      // A slot without saturation ends the run, so saturated slots on either side of it give
      // separate elements even when their weeks are equal.
      Emettre(ADiagCible);
      continue;
    }
    if (!FOuvert || FDomaineOuvert != sature) {
      // The previous run must be written before its weeks and cousins are overwritten below.
      Emettre(ADiagCible);
      FOuvert = true;
      FDomaineOuvert = sature;
      FCousinsOuverts.clear();
    }
    // Without recorded cousins the run is still reported, just without names.
    if (!FGenantsParPlace) continue;
    for (const TInfoPlace* n = FGenantsParPlace->GetInfo(place); n; n = n->FInfoSuivante) {
      if (!n->Concerne(sature)) continue;
      // Reference holds the address of a TCousinage here, not an index as in
      // TContrainteIndispoKS::CalculerValeur, so the cousin objects must stay alive and in place
      // while the list is used.
      const uint32_t cousin = NumeroCousin(*reinterpret_cast<const TCousinage*>(n->Reference));
      // A cousin covering several slots of the run is met once per slot but named once.
      if (std::find(FCousinsOuverts.begin(), FCousinsOuverts.end(), cousin) == FCousinsOuverts.end())
        FCousinsOuverts.push_back(cousin);
    }
  }
  // Writes a run that reaches the last slot, which no later slot would close.
  Emettre(ADiagCible);
}

// --- TContrainteSuperposerTD ---

TContrainteSuperposerTD::TContrainteSuperposerTD(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainte(AContexte),
      FRessource(ARessource),
      FNumeroRelation(ARessource && !ARessource->FRelationsAssociees.empty() ? ARessource->FRelationsAssociees[0]
                                                                              : 0) {}

TContrainteSuperposerTD::~TContrainteSuperposerTD() = default;

bool TContrainteSuperposerTD::Appliquer() {
  auto& contexte = static_cast<TContexteEvalCours&>(*FContexte);
  // Built before the early returns, so a rebuilt table replaces older counts even when nothing is
  // found.
  FCumulCousinsAttracteurs = std::make_unique<TIntegerParSemaineParPlace>(contexte.GrilleEval());
  if (!FRessource) return false;
  TBaseXiKS& base = contexte.BaseXi();
  const uint32_t partition = base.XiRelationRessourcePartition()->NumeroPartitionDeRessource(FRessource->FNumero);
  if (partition == 0) return false;
  const TContexteMasterKS& master = contexte.ContexteMasterKS();
  const TypeDomaine& evalue = contexte.DomaineEvalue();
  TXiRelationCours& relations = *base.XiRelationCours();
  TXiCours& cours = *base.XiCours();
  TypeListeNumerosEtDomaines placements;
  bool trouve = false;
  for (uint32_t autre : base.XiRelationRessourcePartition()->NumerosRessourcesDePartition(partition)) {
    if (autre == FRessource->FNumero) continue;
    for (uint32_t relation : relations.IdentsParRessourceSurDomaine(autre, evalue)) {
      // The group's own first link may also be found through a sibling resource; it is skipped so
      // that the group is not drawn towards itself.
      if (relation == FNumeroRelation || !relations.ArticleExiste(relation)) continue;
      const TypeRelationCours& r = relations.Lire(relation);
      if (r.NumeroCours == contexte.CoursEvalue() || !cours.ArticleExiste(r.NumeroCours)) continue;
      const TypeCours& c = cours.Lire(r.NumeroCours);
      if (c.ParenteCours == TypeParenteCours::CoursPere || c.Duree != contexte.DureeEvaluee()) continue;
      // The sibling's course only attracts in weeks when its link, this group's presence and the
      // evaluation all hold: link weeks 1 to 10, presence 4 to 12 and evaluated weeks 1 to 6 leave
      // 4 to 6.
      const TypeDomaine semaines = r.DomaineRelation * FRessource->FDomainePresence * evalue;
      if (semaines.EstVide()) continue;
      TypeDomaine nonPlace;
      master.GetPlacements(r.NumeroCours, semaines, nonPlace, placements);
      for (const TypeNumeroEtDomaine& p : placements.Items()) {
        trouve = true;
        const TypeCoordGrille coord = master.PlaceEnCoord(p.Numero);
        // Counts add up per place and week: two sibling courses placed at the same coordinate in
        // week 4, one of them also in week 5, give 2 for week 4 and 1 for week 5.
        if (contexte.GrilleEval().Contient(coord)) FCumulCousinsAttracteurs->Add(coord, p.Domaine, 1);
      }
    }
  }
  return trouve;
}

void TContrainteSuperposerTD::CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) {
  auto* valeur = dynamic_cast<TValeurPlaceCours*>(&ACibleValeur);
  // The table is null until Appliquer has run, and only a TValeurPlaceCours can receive the
  // counts.
  if (!valeur || !FCumulCousinsAttracteurs) return;
  valeur->AjouterValeurs(FCumulCousinsAttracteurs->GetVals(ACoord), TypeGenreValPlace::GVP_NbTDMemeDuree,
                         FContexte->DomaineEvalue());
}

// --- generators ---

namespace {

// Selects on GetCategorie, as GenererPicsOccupation does with a different category, so a resource
// never gets both a superposition and a peak constraint.
TypeListeContraintes GenererSuperpositions(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    if (r->GetCategorie() == TypeCategorieCousinage::cParSuperposition)
      AjouterContrainteALaListe(std::make_unique<TContrainteSuperpositionCours>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererPicsOccupation(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    // Both tests are needed: a resource counted by occurrences that is not a room group gets no
    // peak constraint.
    if (r->GetCategorie() == TypeCategorieCousinage::cParOccurrences && r->EstGroupeSalles())
      AjouterContrainteALaListe(std::make_unique<TContraintePicOccupation>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererIndispos(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  // The null resource selects the course's own entries in DeclarerIndispos; the loop then adds one
  // constraint per resource.
  AjouterContrainteALaListe(std::make_unique<TContrainteIndispoKS>(*contexte, nullptr), liste);
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i)
    AjouterContrainteALaListe(std::make_unique<TContrainteIndispoKS>(*contexte, contexte->RessourceEvalueeKS(i)),
                              liste);
  return liste;
}

TypeListeContraintes GenererJoursFeries(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  if (auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte))
    AjouterContrainteALaListe(std::make_unique<TContrainteJourFerie>(*contexte), liste);
  return liste;
}

TypeListeContraintes GenererSuperposerTD(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  // This constraint has an empty CalculerDiagnostic and contributes place values only, so it is
  // not created when the master context does not evaluate them.
  if (!contexte || !contexte->ContexteMaster()->EvaluerValeursPlaces()) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    if (r->FContenu.Genre == TypeGenreRessource::TD)
      AjouterContrainteALaListe(std::make_unique<TContrainteSuperposerTD>(*contexte, r), liste);
  }
  return liste;
}

}  // namespace

// A const object at namespace scope has internal linkage by default; the extern declarations in
// the included header are what make these descriptors visible to other translation units.
const TMetaContrainte TMetaContrainteSuperposition{"TMetaContrainteSuperposition", &GenererSuperpositions};
const TMetaContrainte TMetaContraintePicOccupation{"TMetaContraintePicOccupation", &GenererPicsOccupation};
const TMetaContrainte TMetaContrainteIndispo{"TMetaContrainteIndispo", &GenererIndispos};
const TMetaContrainte TMetaContrainteJourFerie{"TMetaContrainteJourFerie", &GenererJoursFeries};
const TMetaContrainte TMetaContrainteSuperposerTD{"TMetaContrainteSuperposerTD", &GenererSuperposerTD};

// Each entry pairs with a KS_CLASSE_DECLAREE in the class body in the header.
KS_CLASSE_DEFINIE(TContrainteIndispoKS)
KS_CLASSE_DEFINIE(TContrainteJourFerie)
KS_CLASSE_DEFINIE(TContrainteSuperpositionCours)
KS_CLASSE_DEFINIE(TContraintePicOccupation)
KS_CLASSE_DEFINIE(TContrainteSuperposerTD)

}  // namespace ks
