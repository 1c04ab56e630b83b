/*
 * Answers questions about cancelled courses, calendar periods, booking requests and the grouping
 * of courses by joining rows found through table indexes. Most answers are sets of weeks: `*`
 * keeps the weeks common to two sets, `-` removes weeks, and an empty set usually drops the row
 * from the result. Cancellation queries start from a student, a course or a resource, follow the
 * link rows to the cancellations, then test them against a period. Request queries compare the
 * weeks asked for with those already served. The grouping check compares each course with the
 * first of the set and gathers the differences as flags.
 */
#include "model/requetes/RequetesAnnulationCalendrier.h"

#include <algorithm>
#include <memory>

#include "database/xi/ListesValeurs.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TempsGrille.h"
#include "model/places/SelectionPlace.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// A grid that does not offer IParametresTemps yields an empty domain, so a caller that subtracts
// the result removes no week.
TypeDomaine DomaineVerrouillageGrille(ITempsGrille& ATemps) {
  const Ptr<IParametresTemps> temps = Supports<IParametresTemps>(static_cast<IInterface*>(&ATemps));
  return temps ? temps->GetDomaineVerrouillage() : TypeDomaine();
}

namespace {

// Adds (ANumero, ADomaine) to the sorted pair set: the first pair of a number stays.
void AjouterPaireAnnulation(TypeCardinalDomaineDynArray& AEnsemble, uint32_t ANumero, const TypeDomaine& ADomaine) {
  // One search serves twice: it finds an existing pair with this number, and otherwise the
  // position where the insertion keeps the set sorted.
  auto place = std::lower_bound(AEnsemble.begin(), AEnsemble.end(), ANumero,
                                [](const TypeCardinalDomaine& APaire, uint32_t ACle) { return APaire.Numero < ACle; });
  // Weeks are not merged: adding (7, week 5) after (7, weeks 1 to 3) leaves weeks 1 to 3. A query
  // that needs the union must do it itself, as ListeAnnulationsDeRessource does.
  if (place != AEnsemble.end() && place->Numero == ANumero) return;
  TypeCardinalDomaine paire;
  paire.Init(ANumero, ADomaine);
  AEnsemble.insert(place, paire);
}

}  // namespace

// --- cancellations ---------------------------------------------------------------------------

int32_t TRequetesAnnulationCours::GetNonPlace() const { return FParametresTemps.Temps().GetNonPlace(); }

// APlace must be a real place; the callers test AvecPlace first. A Wednesday place has product day
// 3 and gives 2, which can be compared with the day bounds of a period.
int32_t TRequetesAnnulationCours::JourDeGrille(int32_t APlace) const {
  // Product days count from 1 (Monday); the days of a period from 0.
  return FParametresTemps.JourKSDePlace(APlace) - 1;
}

// Gives one pair per link, so a resource linked twice to the cancellation appears twice, each time
// with the weeks of that link alone.
TypeCardinalDomaineDynArray TRequetesAnnulationCours::ListeRessourcesEtDomainesDeCoursAnnule(
    uint32_t AAnnulation, const TypeDomaine& ADomaine, const TypeGenresRessources& AGenres) const {
  TypeCardinalDomaineDynArray resultat;
  for (uint32_t numero : FLiens.IdentsParAnnulation(AAnnulation)) {
    const TypeRelationAnnulationCoursRessource& lien = FLiens.Lire(numero);
    const TypeDomaine semaines = lien.DomaineRelation * ADomaine;
    // Links without a common week are dropped before their resource is looked up.
    if (semaines.EstVide()) continue;
    const TypeRessource* ressource = RangeeOuNil(FRessources, lien.NumeroRessource);
    // A link whose resource row does not exist is passed over like one of an unwanted kind.
    if (!ressource || !AGenres.Contient(ressource->Genre)) continue;
    TypeCardinalDomaine paire;
    paire.Init(lien.NumeroRessource, semaines);
    resultat.push_back(paire);
  }
  return resultat;
}

TCardinalDynArray TRequetesAnnulationCours::ListeRessourcesDeCoursAnnuleDansDomaine(
    uint32_t AAnnulation, const TypeDomaine& ADomaine, const TypeGenresRessources& AGenres) const {
  TCardinalDynArray resultat;
  for (const TypeCardinalDomaine& paire : ListeRessourcesEtDomainesDeCoursAnnule(AAnnulation, ADomaine, AGenres))
    resultat.push_back(paire.Numero);
  return resultat;
}

// The cancellation falls on one weekday, so only the first and last weeks of the period need a day
// test. With a Tuesday place (day 1), weeks 10 to 12, and a period from Wednesday (day 2) of week
// 10 to Friday of week 12, week 10 is removed and weeks 11 and 12 remain. Weeks outside the period
// are not removed here: ADomaine must exclude them.
bool TRequetesAnnulationCours::AnnulationDansPeriode(uint32_t AAnnulation, const TypeDomaine& ADomaine,
                                                     int32_t ASemaineDebut, int32_t ASemaineFin, int32_t AJourDebut,
                                                     int32_t AJourFin) const {
  const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, AAnnulation);
  if (!annulation) return false;
  TypeDomaine semaines = annulation->DomaineAnnulation;
  // Without a place there is no day to compare, so the border weeks count whole.
  if (AvecPlace(annulation->Place)) {
    const int32_t jour = JourDeGrille(annulation->Place);
    if (semaines.Contient(ASemaineDebut) && jour < AJourDebut) semaines.EnleverSemaine(ASemaineDebut);
    if (semaines.Contient(ASemaineFin) && jour > AJourFin) semaines.EnleverSemaine(ASemaineFin);
  }
  return !(semaines * ADomaine).EstVide();
}

// Makes the same border test as AnnulationDansPeriode, but takes the period as dates and the row
// as already read, which suits the list queries that have it in hand.
bool TRequetesAnnulationCours::DansPeriode(const TypeAnnulationCours& AAnnulation, const TypeDomaine& ADomaine,
                                           TDateTime ADebut, TDateTime AFin) const {
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  int32_t semaineDebut = 0, jourDebut = 0, semaineFin = 0, jourFin = 0;
  // Weeks and days are counted from the grid's first date, so both ends of the period use the
  // numbering of the cancellation's weeks.
  TMethodesCalendrier::DateEnSemaineEtJour(ADebut, premiere, semaineDebut, jourDebut);
  TMethodesCalendrier::DateEnSemaineEtJour(AFin, premiere, semaineFin, jourFin);
  TypeDomaine semaines = AAnnulation.DomaineAnnulation;
  if (AvecPlace(AAnnulation.Place)) {
    const int32_t jour = JourDeGrille(AAnnulation.Place);
    if (semaines.Contient(semaineDebut) && jour < jourDebut) semaines.EnleverSemaine(semaineDebut);
    if (semaines.Contient(semaineFin) && jour > jourFin) semaines.EnleverSemaine(semaineFin);
  }
  return !(semaines * ADomaine).EstVide();
}

// Gives the weeks when the cancellation really touches the student through this resource: weeks of
// the cancellation, covered by at least one of its links to the resource, in which the student
// belongs to the resource.
TypeDomaine TRequetesAnnulationCours::DomaineEleveDansAnnulation(uint32_t AEleve, uint32_t ARessource,
                                                                 uint32_t AAnnulation) const {
  const TCardinalDynArray liens = FLiens.IdentsParAnnulationEtRessource(AAnnulation, ARessource);
  if (liens.empty()) return TypeDomaine();
  // Read without an existence test, so the cancellation must exist once links to it are found;
  // ListeAnnulationsDEleve checks this before calling.
  const TypeAnnulationCours& annulation = FAnnulations.Lire(AAnnulation);
  TypeDomaine semainesLiens;
  for (uint32_t numero : liens) semainesLiens.AjouterDomaine(FLiens.Lire(numero).DomaineRelation);
  const TypeDomaine semaines = annulation.DomaineAnnulation * semainesLiens;
  // With no place there is no exact date, so presence is judged by whole weeks.
  if (!AvecPlace(annulation.Place)) return semaines * FEleves.DomainePresenceEleveDansRessource(AEleve, ARessource);
  const int32_t jourKS = FParametresTemps.JourKSDePlace(annulation.Place);
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  TypeDomaine resultat;
  // Presence is tested on the date of the cancelled place, because a student may join or leave in
  // mid-week. Someone who joins on the Wednesday of week 10 is not touched by a Tuesday
  // cancellation that week, but is from week 11.
  for (int32_t semaine = 1; semaine <= 52; ++semaine) {
    if (!semaines.Contient(semaine)) continue;
    const TDateTime date = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, jourKS, semaine);
    if (FEleves.EleveDansRessourceALaDate(AEleve, ARessource, date)) resultat.AjouterSemaine(semaine);
  }
  return resultat;
}

// Goes from the student to the classes, groups and options attended, then to their links and
// cancellations. The period test comes before DomaineEleveDansAnnulation, which may have to check
// presence week by week.
TypeCardinalDomaineDynArray TRequetesAnnulationCours::ListeAnnulationsDEleve(uint32_t AEleve,
                                                                             const TypeDomaine& ADomaine,
                                                                             TDateTime ADebut, TDateTime AFin) const {
  TypeCardinalDomaineDynArray resultat;
  const TypeGenresRessources genres{TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option};
  for (uint32_t ressource : FEleves.ListeRessourcesDEleve(AEleve, genres, 0)) {
    for (uint32_t numero : FLiens.IdentsParRessource(ressource)) {
      const TypeRelationAnnulationCoursRessource& lien = FLiens.Lire(numero);
      const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, lien.NumeroAnnulationCours);
      if (!annulation || !DansPeriode(*annulation, ADomaine, ADebut, AFin)) continue;
      // DomaineEleveDansAnnulation unites the weeks of the links between this resource and the
      // cancellation, so the product with this link's own weeks narrows the result back to the
      // link being read.
      const TypeDomaine semaines =
          DomaineEleveDansAnnulation(AEleve, ressource, lien.NumeroAnnulationCours) * lien.DomaineRelation * ADomaine;
      // A cancellation reached through several links or resources is listed once, with the weeks
      // of the first one that gave any.
      if (!semaines.EstVide()) AjouterPaireAnnulation(resultat, lien.NumeroAnnulationCours, semaines);
    }
  }
  return resultat;
}

TypeCardinalDomaineDynArray TRequetesAnnulationCours::ListeAnnulationsDeCours(uint32_t ACours,
                                                                              const TypeDomaine& ADomaine,
                                                                              TDateTime ADebut, TDateTime AFin) const {
  TypeCardinalDomaineDynArray resultat;
  for (uint32_t numero : FAnnulations.IdentsParCours(ACours)) {
    const TypeAnnulationCours& annulation = FAnnulations.Lire(numero);
    // DansPeriode only decides whether the cancellation is listed. The weeks stored are those
    // common to it and ADomaine, without the day test on the border weeks.
    if (DansPeriode(annulation, ADomaine, ADebut, AFin))
      AjouterPaireAnnulation(resultat, numero, annulation.DomaineAnnulation * ADomaine);
  }
  return resultat;
}

// Lists each cancellation once, in ascending number, with the weeks of its links to the resource
// united: links for weeks 1 to 2 and for week 5 give one pair holding weeks 1, 2 and 5.
TypeCardinalDomaineDynArray TRequetesAnnulationCours::ListeAnnulationsDeRessource(uint32_t ARessource,
                                                                                  const TypeDomaine& ADomaine,
                                                                                  TDateTime ADebut,
                                                                                  TDateTime AFin) const {
  TypeCardinalDomaineDynArray resultat;
  for (uint32_t numero : FLiens.IdentsParRessource(ARessource)) {
    const TypeRelationAnnulationCoursRessource& lien = FLiens.Lire(numero);
    const TypeDomaine semaines = lien.DomaineRelation * ADomaine;
    if (semaines.EstVide()) continue;
    const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, lien.NumeroAnnulationCours);
    if (!annulation || !DansPeriode(*annulation, ADomaine, ADebut, AFin)) continue;
    // The result stays sorted after each insertion, which this binary search depends on.
    auto place = std::lower_bound(resultat.begin(), resultat.end(), lien.NumeroAnnulationCours,
                                  [](const TypeCardinalDomaine& APaire, uint32_t ACle) { return APaire.Numero < ACle; });
    if (place != resultat.end() && place->Numero == lien.NumeroAnnulationCours) {
      place->Domaine.AjouterDomaine(semaines);  // the weeks of every link, united
    } else {
      TypeCardinalDomaine paire;
      paire.Init(lien.NumeroAnnulationCours, semaines);
      resultat.insert(place, paire);
    }
  }
  return resultat;
}

// Works from the links alone: neither the cancellation row nor a period is consulted. When two
// resources share a cancellation, the one that comes first in ARessources with common weeks
// decides the weeks kept.
TypeCardinalDomaineDynArray TRequetesAnnulationCours::ListeAnnulationsDeRessourcesDansDomaine(
    std::span<const uint32_t> ARessources, const TypeDomaine& ADomaine) const {
  TypeCardinalDomaineDynArray resultat;
  for (uint32_t ressource : ARessources) {
    for (uint32_t numero : FLiens.IdentsParRessource(ressource)) {
      const TypeRelationAnnulationCoursRessource& lien = FLiens.Lire(numero);
      const TypeDomaine semaines = lien.DomaineRelation * ADomaine;
      if (!semaines.EstVide()) AjouterPaireAnnulation(resultat, lien.NumeroAnnulationCours, semaines);
    }
  }
  return resultat;
}

TIntervalDatetimeDynArray TRequetesAnnulationCours::ListeDatesAnnulationAvecRessource(uint32_t AAnnulation,
                                                                                      uint32_t ARessource) const {
  TIntervalDatetimeDynArray dates;
  const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, AAnnulation);
  // Without a place a cancellation has no day, hence no date.
  if (!annulation || !AvecPlace(annulation->Place)) return dates;
  const int32_t jourKS = FParametresTemps.JourKSDePlace(annulation->Place);
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  std::vector<TDateTime> vues;
  for (uint32_t numero : FLiens.IdentsParAnnulationEtRessource(AAnnulation, ARessource)) {
    // A week counts only when both the link and the cancellation hold it.
    const TypeDomaine semaines = FLiens.Lire(numero).DomaineRelation * annulation->DomaineAnnulation;
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      if (!semaines.Contient(semaine)) continue;
      const TDateTime date = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, jourKS, semaine);
      // Several links may cover the same week and so give the same date again. There is one date
      // per week, hence at most 52 to search, and the dates keep the order in which they were
      // found.
      if (std::find(vues.begin(), vues.end(), date) != vues.end()) continue;
      vues.push_back(date);
      // Start and end are the same date, so each interval stands for a single day.
      dates.push_back(CreerIntervalleDateTime(date, date));
    }
  }
  return dates;
}

bool TRequetesAnnulationCours::AnnulationAvecRessourceDansIntervalles(
    uint32_t AAnnulation, uint32_t ARessource, std::span<const TypeIntervalDateTime> AIntervalles) const {
  // Testing DateDebut is enough, as these intervals begin and end on the same date. A cancellation
  // without a place has no dates and answers false.
  for (const TypeIntervalDateTime& date : ListeDatesAnnulationAvecRessource(AAnnulation, ARessource))
    if (DateDansIntervalles(AIntervalles, date.DateDebut)) return true;
  return false;
}

// --- calendars -------------------------------------------------------------------------------

TCardinalDynArray TRequetesCalendrier::ListePeriodesDeCalendrier(uint32_t ACalendrier) const {
  TCardinalDynArray periodes = FPeriodes.IdentsParCalendrier(ACalendrier);
  // Sorting makes the ascending order of the result independent of the order in which the index
  // gives the periods.
  std::sort(periodes.begin(), periodes.end());
  return periodes;
}

int32_t TRequetesCalendrier::NombrePeriodesDeCalendrier(uint32_t ACalendrier, bool ATous) const {
  int32_t nombre = 0;
  // With ATous the rows are counted without being read; otherwise a period with no week is left
  // out.
  for (uint32_t periode : FPeriodes.IdentsParCalendrier(ACalendrier))
    if (ATous || !FPeriodes.Lire(periode).Domaine.EstVide()) ++nombre;
  return nombre;
}

// --- booking requests ------------------------------------------------------------------------

uint32_t TRequetesDemandeReservation::GetHistoriqueCoursDeDemande(uint32_t ADemande) const {
  return T.Historiques.NumeroParDemande(ADemande);
}

// Returns the numbers of the relation rows, not of the resources they name; the resource is read
// only to filter by kind.
TCardinalDynArray TRequetesDemandeReservation::ListeRelationsHistoriqueRessourcesDeDemande(
    uint32_t ADemande, const TypeGenresRessources& AGenres) const {
  TCardinalDynArray resultat;
  const uint32_t historique = GetHistoriqueCoursDeDemande(ADemande);
  // Zero means that the request has no course history, hence no relations to list.
  if (historique == 0) return resultat;
  for (uint32_t numero : T.HistoriqueRessources.IdentsParHistoriqueCours(historique)) {
    const TypeRessource* r = RangeeOuNil(T.Ressources, T.HistoriqueRessources.Lire(numero).NumeroRessource);
    if (r && AGenres.Contient(r->Genre)) resultat.push_back(numero);
  }
  TrierSansDoublons(resultat);
  return resultat;
}

TCardinalDynArray TRequetesDemandeReservation::ListeSousFamillesDeDemande(uint32_t ADemande) const {
  TCardinalDynArray resultat;
  for (uint32_t numero : T.SousFamilles.IdentsParDemande(ADemande))
    resultat.push_back(T.SousFamilles.Lire(numero).NumeroSousFamille);
  // Several rows may name the same sub-family, so the numbers are sorted and repeats removed.
  TrierSansDoublons(resultat);
  return resultat;
}

// Each link leads to a course relation and contributes the weeks held by both the course and that
// relation. The union over the links is what has been granted; a link whose relation row does not
// exist adds nothing.
TypeDomaine TRequetesDemandeReservation::DomaineSatisfaitDeDemande(uint32_t ADemande) const {
  TypeDomaine resultat;
  for (uint32_t numero : T.LiensCours.IdentsParDemande(ADemande)) {
    const TypeRelationCours* lien = RangeeOuNil(T.RelationsCours, T.LiensCours.Lire(numero).NumeroRelationCours);
    if (lien) resultat.AjouterDomaine(T.Cours.DomaineDuCours(lien->NumeroCours) * lien->DomaineRelation);
  }
  return resultat;
}

TypeDomaine TRequetesDemandeReservation::DomaineNonSatisfaitDeDemande(uint32_t ADemande) const {
  TypeDemandeReservation demande;
  T.Demandes.LireArticle(ADemande, demande);
  // A request with no course, or whose course no longer exists, has nothing left to satisfy.
  if (demande.NumeroCours == 0 || !T.Cours.ArticleExiste(demande.NumeroCours)) return TypeDomaine();
  // For a course on weeks 1 to 10, a request for weeks 5 to 12 and weeks 5 and 6 already granted,
  // the common weeks are 5 to 10 and the answer is 7 to 10.
  return (T.Cours.DomaineDuCours(demande.NumeroCours) * demande.DomaineDemande) - DomaineSatisfaitDeDemande(ADemande);
}

TypeDomaine TRequetesDemandeReservation::DomaineNonSatisfaitHorsVerrouillage(const TypeDomaine& ADomaine,
                                                                            uint32_t ADemande) const {
  // Locked weeks are taken out of ADomaine first. If 7 to 10 are unsatisfied and 1 to 7 are
  // locked, asking for 1 to 52 gives 8 to 10.
  const TypeDomaine libres = ADomaine - DomaineVerrouillageGrille(FParametresTemps.Temps());
  return libres * DomaineNonSatisfaitDeDemande(ADemande);
}

// Lists the requests made on the course and, when AAvecPere is set and the course is a child,
// those made on its father. An unknown course gives an empty list.
TCardinalDynArray TRequetesDemandeReservation::ListeDemandesDeCours(uint32_t ACours, const TypeDomaine& ADomaine,
                                                                    bool APremiereSeulement, bool ADansDomaineCours,
                                                                    bool AAvecPere) const {
  TCardinalDynArray resultat;
  const TypeCours* cours = RangeeOuNil(T.Cours, ACours);
  if (!cours) return resultat;
  // The requests of one course; false once the first is found and only it is asked.
  const auto examiner = [&](uint32_t ANumeroCours, const TypeCours& ARangee) {
    for (uint32_t numero : T.Demandes.IdentsParCours(ANumeroCours)) {
      TypeDomaine semaines = T.Demandes.Lire(numero).DomaineDemande * ADomaine;
      // ARangee is the row of the course being examined, so the father's requests are limited by
      // the father's potential weeks, not the child's.
      if (ADansDomaineCours) semaines = semaines * ARangee.DomainePotentiel;
      if (semaines.EstVide()) continue;
      resultat.push_back(numero);
      if (APremiereSeulement) return false;
    }
    return true;
  };
  // The order of the conditions matters: examiner runs first, and its false answer, given when one
  // request was enough, keeps the father from being searched and a second number from being added.
  if (examiner(ACours, *cours) && AAvecPere && cours->ParenteCours == TypeParenteCours::CoursFils) {
    const uint32_t pere = FCours.GetCoursPere(ACours);
    // The comparison with ACours avoids listing the same course's requests a second time.
    if (const TypeCours* rangeePere = RangeeOuNil(T.Cours, pere); rangeePere && pere != ACours)
      examiner(pere, *rangeePere);
  }
  TrierSansDoublons(resultat);
  return resultat;
}

// Builds a bit code where 0 means the user may handle the request: 1 when the user is not among
// the recipients, 2 when the request is no longer pending. A non-recipient facing a validated
// request gets 3.
int32_t TRequetesDemandeReservation::CodeDroitDestinataire(const TypeTableauAdministre& ADestinataires,
                                                           TypeEtatDemandeReservation AEtat,
                                                           uint32_t ACopieUtilisateur) const {
  int32_t code = 0;
  const TypeCopieUtilisateur* copie = RangeeOuNil(T.CopiesUtilisateurs, ACopieUtilisateur);
  // An administrator passes the recipient test without being listed, but the state of the request
  // still counts.
  const bool administrateur = copie && FAdministreUtilisateur.EstAdministrateur(copie->NoOriginal);
  if (!administrateur) {
    const uint32_t groupe = copie ? copie->NoCopieGroupe : 0;
    const bool destinataire = std::any_of(ADestinataires.begin(), ADestinataires.end(), [&](const TypeAdministre& A) {
      if (A.Genre == TypeGenreAdministre::User) return ACopieUtilisateur != 0 && A.NumeroAdministre == ACopieUtilisateur;
      // Recipients that are not users are compared as groups, so the list must hold only these two
      // kinds. The tests against 0 keep a missing user or group from matching a recipient numbered
      // 0.
      return groupe != 0 && A.NumeroAdministre == groupe;
    });
    if (!destinataire) code |= 1;
  }
  if (AEtat != TypeEtatDemandeReservation::tdrDemandeAttente) code += 2;
  return code;
}

// Answers true as soon as one request can be handled, not when the whole list can. ARaison then is
// 0; on failure it holds the reason of the last existing request examined. An empty list, or one
// with no existing request, answers false with ARaison at 0, so the return value must be read
// first.
bool TRequetesDemandeReservation::PeutTraiterDemandesAvecRaison(bool ACommeDestinataire,
                                                                std::span<const uint32_t> ADemandes,
                                                                uint32_t ACopieUtilisateur, uint32_t AProfesseur,
                                                                uint8_t& ARaison) const {
  ARaison = 0;
  for (uint32_t numero : ADemandes) {
    const TypeDemandeReservation* demande = RangeeOuNil(T.Demandes, numero);
    if (!demande) continue;
    uint8_t raison = 0;
    if (!ACommeDestinataire) {
      // Bit 4 marks a request made by another user or another teacher. A teacher looking at a
      // colleague's request that is no longer pending gets 4 + 2 = 6.
      if ((demande->GenreDemandeur == TypeDemandeurDemandeReservation::ddrUtilisateur &&
           demande->NumeroDemandeur != ACopieUtilisateur) ||
          (demande->GenreDemandeur == TypeDemandeurDemandeReservation::ddrProfesseur &&
           demande->NumeroDemandeur != AProfesseur))
        raison |= 4;
      if (demande->EtatDemande != TypeEtatDemandeReservation::tdrDemandeAttente) raison |= 2;
    } else {
      TypeTableauAdministre destinataires;
      // Only groups and users are loaded, as CodeDroitDestinataire takes whatever is not a user
      // for a group.
      for (uint32_t d : T.Destinataires.IdentsParDemandeEtGenres(
               numero, TypeGenresAdministre{TypeGenreAdministre::Grp, TypeGenreAdministre::User}))
        destinataires.push_back(T.Destinataires.Lire(d).Destinataire);
      raison = uint8_t(CodeDroitDestinataire(destinataires, demande->EtatDemande, ACopieUtilisateur));
    }
    ARaison = raison;
    if (raison == 0) return true;
  }
  return false;
}

bool TRequetesDemandeReservation::PeutTraiterDemandes(bool ACommeDestinataire, std::span<const uint32_t> ADemandes,
                                                      uint32_t ACopieUtilisateur, uint32_t AProfesseur) const {
  uint8_t raison = 0;
  return PeutTraiterDemandesAvecRaison(ACommeDestinataire, ADemandes, ACopieUtilisateur, AProfesseur, raison);
}

// Collects the objections to the new state over the whole list; an empty result means none was
// found. Entries do not say which request they come from, and one request may add several.
TResultatChangementEtatDemandeDynArray TRequetesDemandeReservation::ControlerChangementEtatDemandes(
    std::span<const uint32_t> ADemandes, TypeEtatDemandeReservation AEtat, bool AForcer) const {
  using R = TypeResultatChangementEtatDemande;
  TResultatChangementEtatDemandeDynArray resultats;
  const TypeEtatsCours nonPlaces{TypeEtatCours::EnEchec, TypeEtatCours::APoser, TypeEtatCours::NonPlacable};
  for (uint32_t numero : ADemandes) {
    const TypeDemandeReservation* demande = RangeeOuNil(T.Demandes, numero);
    if (!demande) continue;
    const bool avecLiens = !T.LiensCours.IdentsParDemande(numero).empty();
    // AForcer lifts only this objection, against cancelling a request that still has links; those
    // against validation remain.
    if (!AForcer && AEtat == TypeEtatDemandeReservation::tdrDemandeAnnulee && avecLiens)
      resultats.push_back(R::ece_ErreurAnnulation_SallePresenteReponse);
    if (AEtat != TypeEtatDemandeReservation::tdrDemandeValidee) continue;
    if (const TypeCours* cours = RangeeOuNil(T.Cours, demande->NumeroCours)) {
      if (cours->ParenteCours != TypeParenteCours::CoursPere) {
        if (cours->Place == FParametresTemps.Temps().GetNonPlace()) resultats.push_back(R::ece_ErreurValidation_CoursNonPlacer);
      } else {
        // A father is judged through its children: each one that is unplaced and could fall in a
        // requested week adds its own entry. Other courses are judged by their place alone.
        for (uint32_t fils : FCours.ListeCoursFils(demande->NumeroCours)) {
          const TypeCours* rangee = RangeeOuNil(T.Cours, fils);
          if (rangee && nonPlaces.Contient(rangee->Etat) && !(rangee->DomainePotentiel * demande->DomaineDemande).EstVide())
            resultats.push_back(R::ece_ErreurValidation_CoursNonPlacer);
        }
      }
    }
    // Stands outside the course test, so a request whose course does not exist is still checked
    // for links.
    if (!avecLiens) resultats.push_back(R::ece_ErreurValidation_AucuneSalle);
  }
  return resultats;
}

// --- grouping of courses ---------------------------------------------------------------------

uint32_t TRequetesCoursProtectionDemande::TesterFusionCours(TypeEnsembleCardinal& ACours, uint16_t& AFlags) const {
  namespace M = RegroupementCours;
  // Fathers stand for their children; children and simple courses stay.
  const TCardinalDynArray cours = FRequetesCours.FiltrerCoursSelonParente(
      ACours.Items(), TypeParentesCours{TypeParenteCours::CoursFils, TypeParenteCours::CoursSimple}, true);
  // The caller's set is rewritten with the filtered courses, so it no longer holds the fathers
  // that were passed in.
  ACours.Assign(cours);
  // Set before the early exits, so that fewer than two courses or an unreadable first course
  // report an invalid set.
  AFlags = M::EnsembleInvalide;
  if (cours.size() < 2) return 0;
  const uint32_t numeroReference = cours.front();
  const TypeCours* reference = RangeeOuNil(FCours, numeroReference);
  if (!reference) return 0;

  // The courses are read in ascending order (the set's), so each table's rows
  // by course are read by a cursor that steps from one course to the next.
  // The place marks of one course alone (what its selection would hold: the
  // rows of the course that carries them, a child's father) compare as runs
  // of places, one buffer reused for each course.
  const TVoeuxEtIndispoCours voeux(&FParametresTemps.Temps(), &FRequetesCours, &FDisponibilites);
  TCurseurCle<TypeDisponibiliteCours> curseurDisponibilites(FDisponibilites.Index(1), 1);
  // Only the course number is filled in, because the cursor compares just one field of the key.
  TypeDisponibiliteCours cleDisponibilite;
  const auto marquesDu = [&](uint32_t APorteur, TVoeuxEtIndispoCours::TypePlagesMarques& APlages) {
    APlages.Couleur1.clear();
    APlages.Couleur2.clear();
    cleDisponibilite.NumeroCours = APorteur;
    curseurDisponibilites.Parcourir(cleDisponibilite,
                                    [&](uint32_t, const TypeDisponibiliteCours& ARangee) { voeux.AjouterPlage(ARangee, APlages); });
    // Joining waits until the course's rows have been added, since the comparison further down is
    // made on the resulting runs.
    TVoeuxEtIndispoCours::JoindrePlages(APlages);
  };
  const auto porteur = [&](uint32_t ACours, const TypeCours& ARangee) {
    return ARangee.ParenteCours == TypeParenteCours::CoursFils ? FRequetesCours.GetCoursPere(ACours) : ACours;
  };
  TVoeuxEtIndispoCours::TypePlagesMarques marquesReference, marques;
  const uint32_t porteurReference = porteur(numeroReference, *reference);
  marquesDu(porteurReference, marquesReference);
  // The protection rows (users' and groups') of a course in the key's order
  // (course, then kind and copy): two courses compare row for row.
  TCurseurCle<TypeProtectionCours> curseurProtections(FProtections.Index(0), 1);
  TypeProtectionCours cleProtection;
  std::vector<TypeAdministre> protectionsReference;
  cleProtection.NumeroCours = numeroReference;
  // Read before the loop: the reference is the front of the ascending list, so the cursor then
  // moves forward to the other courses.
  curseurProtections.Parcourir(
      cleProtection, [&](uint32_t, const TypeProtectionCours& ARangee) { protectionsReference.push_back(ARangee.Administre); });
  const auto memesProtections = [&](uint32_t ACours) {
    std::size_t rang = 0;
    bool memes = true;
    cleProtection.NumeroCours = ACours;
    curseurProtections.Parcourir(cleProtection, [&](uint32_t, const TypeProtectionCours& ARangee) {
      // The size is tested first, so a course with more rows than the reference fails without
      // reading past the vector. The false answer also stops the walk at the first difference.
      memes = rang < protectionsReference.size() && ARangee.Administre == protectionsReference[rang++];
      return memes;
    });
    // Catches the course with fewer rows: if the reference has three and the first two match,
    // memes is still true but rang is 2.
    return memes && rang == protectionsReference.size();
  };
  // Which courses are orals: the orals between the set's smallest and largest
  // course by one walk (few, as a rule), else a descent per course.
  TCardinalDynArray coursOraux;
  const auto [plusPetit, plusGrand] = std::minmax_element(cours.begin(), cours.end());
  const bool orauxParcourus = FOraux.CoursOrauxEntre(*plusPetit, *plusGrand, cours.size(), coursOraux);
  const auto estOral = [&](uint32_t ACours) {
    // When the walk was not made, coursOraux is not consulted and each course is looked up by
    // itself.
    return orauxParcourus ? std::binary_search(coursOraux.begin(), coursOraux.end(), ACours)
                          : FOraux.IdentParCours(ACours) != 0;
  };
  const bool superposable = reference->Fractionnement == TypeGenreFractionnement::Superposable;
  const bool mobile = bool(reference->CoursMobile);

  uint16_t masque = 0;
  uint32_t pereCommun = 0;
  bool simpleVu = false;
  TypeDomaine semaines, potentielles;
  int32_t totalSemaines = 0;
  for (uint32_t numero : cours) {
    const TypeCours* c = RangeeOuNil(FCours, numero);
    if (!c || c->Persistance == TypePersistance::epLocale) {
      // A missing or local course invalidates the set, but the loop goes on so that the flags of
      // the other courses are gathered too.
      masque |= M::EnsembleInvalide;
      continue;
    }
    const uint32_t porteurCours = porteur(numero, *c);
    if (c->ParenteCours != TypeParenteCours::CoursSimple) {
      const uint32_t pere = porteurCours;
      if (pereCommun == 0) {
        // The first father met is kept and returned, even if a later child has another one; the
        // flag tells the caller of the difference.
        pereCommun = pere;
      } else if (pere != pereCommun) {
        masque |= M::PeresDifferents;
      }
      // From here the father's row stands for the child in the comparisons.
      if (const TypeCours* rangeePere = RangeeOuNil(FCours, pere)) c = rangeePere;
    }
    // Uses the course's own number, as does the protection test below, because c may now be the
    // father's row.
    if (estOral(numero)) masque |= M::AvecOral;
    if (bool(c->CoursMobile) != mobile || c->Fractionnement != reference->Fractionnement)
      masque |= M::MobiliteDifferente;
    if (c->NumeroRegroupement != reference->NumeroRegroupement) masque |= M::RegroupementDifferent;
    if (c->Proprietaire != reference->Proprietaire) masque |= M::ProprietaireDifferent;
    if (c->Protection != reference->Protection || (numero != numeroReference && !memesProtections(numero)))
      masque |= M::ProtectionDifferente;
    if (c->StatusExportationVelmara != reference->StatusExportationVelmara) masque |= M::ExportationDifferente;
    // Superposable courses may share weeks, so the week tests apply only to the other kinds.
    if (!superposable) {
      // Tested before the weeks are added; in the other order, a course would clash with itself.
      if (!(c->DomaineCours * semaines).EstVide()) masque |= M::SemainesCommunes;
      semaines.AjouterDomaine(c->DomaineCours);
      if (mobile) {
        potentielles.AjouterDomaine(c->DomainePotentiel);
        // Mobile courses need enough distinct potential weeks between them. Two courses of 3 weeks
        // each, with potential weeks 1 to 4 and 2 to 5, have 5 weeks for the 6 required, which
        // raises the flag on the second.
        if (potentielles.NombreSemaines() < totalSemaines + c->NombreSemaines)
          masque |= M::SemainesPotentiellesInsuffisantes;
        totalSemaines += c->NombreSemaines;
      }
    }
    // Children of the reference's father carry its very rows.
    if (numero != numeroReference && porteurCours != porteurReference) {
      marquesDu(porteurCours, marques);
      if (marques != marquesReference) masque |= M::DisponibilitesDifferentes;
    }
    if (c->ParenteCours == TypeParenteCours::CoursSimple) simpleVu = true;
  }
  // A group needs at least one simple course to bring in; a set made only of children gets this
  // flag.
  if (!simpleVu) masque |= M::AucunCoursSimple;
  // Possible is given only when no flag was raised, so it does not appear beside a difference.
  AFlags = masque == 0 ? M::Possible : masque;
  return pereCommun;
}

uint16_t TRequetesCoursProtectionDemande::ControlerRegroupementCours(std::span<const uint32_t> ACours,
                                                                     uint32_t& APere) const {
  TypeEnsembleCardinal cours;
  // TesterFusionCours rewrites the set it receives, so it is given a local one and the caller's
  // numbers stay untouched. APere is 0 when no child course was met or the check ended early.
  cours.Add(ACours);
  uint16_t drapeaux = 0;
  APere = TesterFusionCours(cours, drapeaux);
  return drapeaux;
}

KS_CLASSE_DEFINIE(TRequetesAnnulationCours)
KS_CLASSE_DEFINIE(TRequetesCalendrier)
KS_CLASSE_DEFINIE(TRequetesDemandeReservation)
KS_CLASSE_DEFINIE(TRequetesCoursProtectionDemande)

}  // namespace ks
