/*
 * Judges changes to a course before they are made and turns its availabilities into bit arrays and
 * back. TesterModifExistenceCours runs the requested week and lesson changes on a copy of the
 * course and answers with a numeric verdict, leaving the tables as they were. The two
 * DomaineLiberte methods instead write the change inside a transaction that is rolled back,
 * diagnose the course at its place, and subtract the conflicting weeks from those searched.
 * Occupation arrays hold one bit per place of the week: RemplirOccupationDisponibilites fills them
 * from the rows, and RecreerDisponibilites makes rows from them.
 */
#include "services/timetable/EditionCours.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/Interface.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/SuppressionArticles.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/requetes/RequetesRessources.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/catalogue/ContraintesSites.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/ProtectionSalles.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(EditionCours, MatiereAPreciser, "Matière à préciser")
KS_CHAINE_RESSOURCE(EditionCours, ReservationDeSalles, "Réservation de salles")

namespace {

// The change context of the course as it stands in the simulation.
struct TypeContexteModifExistence {
  // Lessons whose weeks can move: the number of children for a mobile father, 1 for another mobile
  // course, 0 otherwise. Zero refuses every change of potential weeks.
  int32_t Mobiles = 0;
  // Zero as long as the course has no week. A mobile father counts only its placed children, a
  // fixed one counts them all. Zero refuses adding or removing course weeks.
  int32_t Places = 0;
  // Weeks that may enter or leave the potential domain.
  TypeDomaine FenetrePotentielle;
  // Weeks that may enter or leave the course domain; it stays empty for a father and for a course
  // without weeks, so their course weeks cannot be changed directly.
  TypeDomaine FenetreCours;
  int32_t MinLecons = 0;
  int32_t MaxLecons = 0;
};

bool EditionCoursEstPlace(TypeEtatCours AEtat) { return EtatPlace(AEtat); }

// Derives the limits from the state AC passed in, not from the stored course, so a caller that has
// already accepted some steps gets limits matching them. Children and siblings are still read from
// the tables.
TypeContexteModifExistence ContexteModifExistence(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeCours& AC,
                                                  const TypeCours* APere, const TypeDomaine& AVerrou) {
  TypeContexteModifExistence x;
  const bool pere = AC.ParenteCours == TypeParenteCours::CoursPere;
  const bool fils = AC.ParenteCours == TypeParenteCours::CoursFils;
  TCardinalDynArray enfants;
  if (pere) enfants = ABaseXi.Requetes().Cours->ListeCoursFils(ACours);
  if (AC.CoursMobile) x.Mobiles = pere ? int32_t(enfants.size()) : 1;
  if (!AC.DomaineCours.EstVide()) {
    if (!pere) {
      x.Places = 1;
    } else if (AC.CoursMobile) {
      for (const uint32_t f : enfants)
        if (ABaseXi.XiCours()->ArticleExiste(f) && EditionCoursEstPlace(ABaseXi.XiCours()->Lire(f).Etat)) ++x.Places;
    } else {
      x.Places = int32_t(enfants.size());
    }
  }
  TypeDomaine domainePere;
  if (pere) domainePere = AC.DomaineCours;
  if (fils && APere) domainePere = APere->DomaineCours;
  // A mobile course that is not a child keeps its own course weeks out of the window, so they
  // can't be dropped from its potential. A child is kept off all its father's weeks instead; for a
  // fixed simple course domainePere is empty and only the locked weeks are excluded.
  if (AC.CoursMobile && !fils)
    x.FenetrePotentielle = cDomaineComplet - AVerrou - AC.DomaineCours;
  else
    x.FenetrePotentielle = cDomaineComplet - domainePere - AVerrou;
  if (!pere && !AC.DomaineCours.EstVide()) {
    const TypeDomaine base = AC.CoursMobile ? AC.DomainePotentiel : cDomaineComplet;
    // A child that is not superposable must avoid its siblings' weeks but may keep its own. With a
    // father on weeks 1 to 4 and a fixed child on week 2, the window is week 2 plus everything
    // from week 5, before the locked weeks are taken off.
    if (!fils || AC.Fractionnement == TypeGenreFractionnement::Superposable)
      x.FenetreCours = base;
    else
      x.FenetreCours = (base - domainePere) + AC.DomaineCours;
    // The lock is subtracted last, so even a week the course already holds leaves the window once
    // it is locked, and can then no longer be removed.
    x.FenetreCours = x.FenetreCours - AVerrou;
  }
  if (pere) {
    // Equal bounds freeze a father's lesson count: a different number always falls outside them.
    x.MinLecons = x.MaxLecons = AC.NombreSemaines;
  } else {
    // A placed course cannot have fewer lessons than the weeks it occupies; an unplaced one can go
    // down to 1.
    x.MinLecons = EditionCoursEstPlace(AC.Etat) ? AC.DomaineCours.NombreSemaines() : 1;
    x.MaxLecons = 999;
    // The ceiling of 999 is shared by the whole family: with siblings of 3 and 2 lessons, this
    // child can have at most 994.
    if (fils) {
      const uint32_t numeroPere = ABaseXi.Requetes().Cours->GetCoursPere(ACours);
      for (const uint32_t frere : ABaseXi.Requetes().Cours->ListeCoursFils(numeroPere))
        if (frere != ACours && ABaseXi.XiCours()->ArticleExiste(frere))
          x.MaxLecons -= ABaseXi.XiCours()->Lire(frere).NombreSemaines;
    }
  }
  return x;
}

bool EditionCoursHors(const TypeDomaine& ASemaines, const TypeDomaine& AFenetre) {
  // True as soon as one week lies outside the window; an empty set of weeks is never outside.
  return !(ASemaines - AFenetre).EstVide();
}

// Steps 2 to 8 of the test on the copy AC (changed as each step is accepted).
int32_t VerdictModifExistence(TBaseXiKS& ABaseXi, uint32_t ACours, TypeCours& AC, TypeParamModifExistenceCours& AP,
                              const TypeDomaine& AVerrou) {
  // Verdicts returned here: 0 accepted, 1 not possible in this context, 2 course protected, 3
  // imposed course under an active lock, 5 no week would remain, 6 too few potential weeks for the
  // lessons, 7 fewer lessons than weeks on a fixed course, 8 not allowed for an oral. The caller
  // adds 4. The first failing step decides, so the order of the tests matters.
  if (CoursProtegeContreUtilisateurCourant(ABaseXi, ACours)) return 2;
  if (AC.Etat == TypeEtatCours::Impose && AP.LeVerrouillageEstActif) return 3;
  const bool fils = AC.ParenteCours == TypeParenteCours::CoursFils;
  const bool superposable = AC.Fractionnement == TypeGenreFractionnement::Superposable;
  const bool oral = ABaseXi.XiOral()->IdentParCours(ACours) != 0;
  TypeCours pere;
  TypeDomaine libresPere;
  int32_t leconsPere = 0;
  if (fils) {
    const uint32_t numeroPere = ABaseXi.Requetes().Cours->GetCoursPere(ACours);
    if (numeroPere == 0 || numeroPere == ACours || !ABaseXi.XiCours()->ArticleExiste(numeroPere)) return 1;
    pere = ABaseXi.XiCours()->Lire(numeroPere);
    // Potential weeks of the father outside this child's, and the lessons that belong to its
    // siblings. Both are needed to check that the family as a whole still has enough weeks.
    libresPere = pere.DomainePotentiel - AC.DomainePotentiel;
    leconsPere = pere.NombreSemaines - AC.NombreSemaines;
  }
  // Called afresh in each step because AC changes in between; a context kept from an earlier step
  // would carry outdated windows and bounds.
  const auto contexte = [&] { return ContexteModifExistence(ABaseXi, ACours, AC, fils ? &pere : nullptr, AVerrou); };
  // Example: a father with 10 potential weeks and 8 lessons, a child with 4 of those weeks and 2
  // lessons. That leaves 6 weeks and 6 sibling lessons, so the child passes with up to 4 lessons,
  // since 6 + 4 >= 6 + 4. Outside a family both father values are empty, and the course's
  // potential weeks are simply compared with its lessons.
  const auto assez = [&](int32_t ALecons) {
    return superposable || (libresPere + AC.DomainePotentiel).NombreSemaines() >= leconsPere + ALecons;
  };
  if (!AP.DPAAjouter.EstVide()) {
    const TypeContexteModifExistence x = contexte();
    if (x.Mobiles == 0) return 1;
    // Weeks already potential are dropped from the request, so asking for them again is no error.
    // The trimmed set is written into the parameter, which the caller may hand back.
    AP.DPAAjouter = AP.DPAAjouter - AC.DomainePotentiel;
    if (EditionCoursHors(AP.DPAAjouter, x.FenetrePotentielle)) return 1;
    AC.DomainePotentiel = AC.DomainePotentiel + AP.DPAAjouter;
  }
  // The added course weeks are judged on the course as it was before the
  // removal: a change may replace every week of a course by others.
  const TypeCours avantRetrait = AC;
  if (!AP.DCAEnlever.EstVide()) {
    const TypeContexteModifExistence x = contexte();
    if (x.Places == 0) return 1;
    // Weeks the course does not have are ignored rather than refused; only the remainder must fit
    // the window.
    AP.DCAEnlever = AP.DCAEnlever * AC.DomaineCours;
    if (EditionCoursHors(AP.DCAEnlever, x.FenetreCours)) return 1;
    // Removing every week is accepted only when others are added in the same request.
    if (AP.DCAEnlever == AC.DomaineCours && AP.DCAAjouter.EstVide()) return AP.RemplacementPeriode ? 1 : 5;
    AC.DomaineCours = AC.DomaineCours - AP.DCAEnlever;
    AC.NombreSemaines = AC.DomaineCours.NombreSemaines();
  }
  if (!AP.DCAAjouter.EstVide()) {
    // DomaineCours has already lost the removed weeks here, so an oral can exchange its single
    // week for another but cannot gain a second one.
    if (oral && (AP.DCAAjouter.NombreSemaines() > 1 || !AC.DomaineCours.EstVide())) return 8;
    // Using AC here would refuse a full replacement: with all its weeks removed, Places would be 0
    // and the window empty.
    const TypeContexteModifExistence x =
        ContexteModifExistence(ABaseXi, ACours, avantRetrait, fils ? &pere : nullptr, AVerrou);
    if (x.Places == 0) return 1;
    AP.DCAAjouter = AP.DCAAjouter - AC.DomaineCours;
    if (EditionCoursHors(AP.DCAAjouter, x.FenetreCours)) return 1;
    const TypeDomaine nouveau = AC.DomaineCours + AP.DCAAjouter;
    const int32_t h = nouveau.NombreSemaines();
    if (h > x.MaxLecons || nouveau.EstVide()) return 1;
    if (AC.CoursMobile && !superposable && !assez(h)) return 6;
    AC.DomaineCours = nouveau;
  }
  // The comparison uses the count left by the removal step: a course of 3 weeks that has just lost
  // one stands at 2, so asking for 3 is a change and gets tested.
  const bool leconsDemandees = AP.NouvNbSeances > 0 && AP.NouvNbSeances != AC.NombreSemaines;
  if (leconsDemandees) {
    if (oral) return 8;
    const int32_t g = AP.NouvNbSeances;
    const TypeContexteModifExistence x = contexte();
    if (g < x.MinLecons || g > x.MaxLecons) return 1;
    // Fewer lessons than weeks means some weeks are only possible ones, which needs a mobile
    // course.
    if (g < AC.DomaineCours.NombreSemaines() && !AC.CoursMobile) return 7;
    if (!assez(g)) return 6;
    AC.NombreSemaines = g;
  }
  if (!AP.DPAEnlever.EstVide()) {
    const TypeContexteModifExistence x = contexte();
    if (x.Mobiles == 0) return 1;
    // Runs last, so that the remaining potential weeks are measured against the final lesson count
    // and include the weeks added above.
    AP.DPAEnlever = AP.DPAEnlever * AC.DomainePotentiel;
    if (EditionCoursHors(AP.DPAEnlever, x.FenetrePotentielle)) return 1;
    if (AP.DPAEnlever == AC.DomainePotentiel) return 5;
    AC.DomainePotentiel = AC.DomainePotentiel - AP.DPAEnlever;
    if (!assez(AC.NombreSemaines)) return 6;
  }
  return 0;
}

}  // namespace

// AParam is trimmed to the weeks that really change while the test runs. With ANormaliser the
// caller receives that form, possibly only partly trimmed after a refusal; without it the
// parameter comes back as given.
int32_t TesterModifExistenceCours(TBaseXiKS& ABaseXi, uint32_t ACours, TypeParamModifExistenceCours& AParam,
                                  bool ANormaliser) {
  if (!ABaseXi.XiCours()->ArticleExiste(ACours)) return 1;
  const TypeParamModifExistenceCours donne = AParam;
  TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  ITempsGrille* temps = ABaseXi.ParametresTemps();
  const TypeDomaine verrou = temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
  int32_t verdict = VerdictModifExistence(ABaseXi, ACours, c, AParam, verrou);
  // When no unlocked potential week is left, changing the number of lessons would not help, so the
  // shortage is reported as the general refusal.
  if ((verdict == 6 || verdict == 7) && (c.DomainePotentiel - verrou).EstVide()) verdict = 1;
  if (verdict == 0) {
    // Something must still hold the course on the weeks concerned.
    const bool potentiel = !AParam.DPAAjouter.EstVide() || !AParam.DPAEnlever.EstVide();
    // Weeks on which a resource link or a reservation request must exist. A change of potential
    // weeks looks at the potential domain, and adding some widens it to all weeks; added course
    // weeks bring in the display period. If the result is empty, nothing is checked.
    TypeDomaine k = potentiel ? c.DomainePotentiel : c.DomaineCours;
    if (!AParam.DPAAjouter.EstVide()) k = cDomaineComplet;
    if (!AParam.DCAAjouter.EstVide()) k = k + AParam.PeriodeAffichage;
    if (!k.EstVide()) {
      bool tenu = false;
      TXiRelationCours& relations = *ABaseXi.XiRelationCours();
      for (const uint32_t r : relations.IdentsParCours(ACours))
        if (!(relations.Lire(r).DomaineRelation * k).EstVide()) tenu = true;
      TXiDemandeReservation& demandes = *ABaseXi.XiDemandeReservation();
      for (const uint32_t d : demandes.IdentsParCours(ACours))
        if (!(demandes.Lire(d).DomaineDemande * k).EstVide()) tenu = true;
      // Neither a link nor a request touches those weeks, so the change would leave the course
      // without anything attached there.
      if (!tenu) verdict = 4;
    }
  }
  if (!ANormaliser) AParam = donne;
  return verdict;
}

// --- protections ---------------------------------------------------------------------------

namespace {

bool EditionCoursEstSalle(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  return ABaseXi.XiRessource()->ArticleExiste(ARessource) &&
         ABaseXi.XiRessource()->Lire(ARessource).Genre == TypeGenreRessource::Salle;
}

bool DroitSallesCoursProteges(TBaseXiKS& ABaseXi) {
  const Ptr<TDroitsServiceKS> droits = Nouveau<TDroitsServiceKS>(ABaseXi.GestionUtilisateurConnecte(), &ABaseXi);
  return droits->DroitAccesSallesDesCoursProteges();
}

}  // namespace

bool AjoutRessourceInterdite(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours) {
  // For anything but a room, the course's protection alone decides. A protected room is always
  // refused; a free room can still enter a protected course if the user holds the right on the
  // rooms of protected courses.
  const bool protege = CoursProtegeContreUtilisateurCourant(ABaseXi, ACours);
  if (!EditionCoursEstSalle(ABaseXi, ARessource)) return protege;
  return SalleProtegeeContreUtilisateurCourant(ABaseXi, ARessource) || (protege && !DroitSallesCoursProteges(ABaseXi));
}

bool RetraitRessourceInterdit(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours) {
  const bool protege = CoursProtegeContreUtilisateurCourant(ABaseXi, ACours);
  if (!EditionCoursEstSalle(ABaseXi, ARessource)) return protege;
  // Unlike adding, a protected room can be taken off an unprotected course. On a protected course,
  // both an unprotected room and the user's right are required.
  return protege && !(!SalleProtegeeContreUtilisateurCourant(ABaseXi, ARessource) && DroitSallesCoursProteges(ABaseXi));
}

// --- occupation arrays -------------------------------------------------------------------

TOccupationCours AllouerOccupation(TBaseXiKS& ABaseXi) {
  const int32_t places = ABaseXi.ParametresTemps() ? ABaseXi.ParametresTemps()->GetNbPlacesSemaine() : 0;
  // One bit per place, 32 to a word, plus one word so the array is never empty, even without a
  // grid: 40 places take 2 words and 64 take 3.
  return TOccupationCours(std::size_t(std::max(places, 0) / 32 + 1), 0u);
}

void ViderOccupation(TOccupationCours& AOccupation) { std::fill(AOccupation.begin(), AOccupation.end(), 0u); }

void RemplirOccupationDisponibilites(TBaseXiKS& ABaseXi, uint32_t ACours, TOccupationCours& AOccupation,
                                     TypeGenreDisponibilite AGenre) {
  ViderOccupation(AOccupation);
  const int32_t bits = int32_t(AOccupation.size()) * 32;
  TXiDisponibiliteCours& dispos = *ABaseXi.XiDisponibiliteCours();
  for (const uint32_t numero : dispos.IdentsParCoursEtGenre(ACours, AGenre)) {
    const TypeDisponibiliteCours d = dispos.Lire(numero);
    // Place 37 is bit 5 of word 1. Rows starting below 0 or running past the array are clipped, so
    // a row wider than the grid cannot write out of bounds.
    for (int32_t p = std::max(d.PlaceDebut, 0); p <= d.PlaceFin && p < bits; ++p)
      AOccupation[std::size_t(p / 32)] |= 1u << (p % 32);
  }
}

// --- subjects ---------------------------------------------------------------------------

QString LibelleMatiereAPreciser() {
  const QString texte = EditionCours_RS_MatiereAPreciser();
  return texte.isEmpty() ? QStringLiteral("Matière à preciser") : texte;
}

QString LibelleReservationDeSalles() {
  const QString texte = EditionCours_RS_ReservationDeSalles();
  return texte.isEmpty() ? QStringLiteral("Réservation de salles") : texte;
}

// --- the course service's editing routines ------------------------------------------------

void TServiceCours::RecreerDisponibilites(uint32_t ACours, const TOccupationCours& AOccupation,
                                          const TypeDomaine& ASemaines, TypeGenreDisponibilite AGenre) {
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  if (!temps) return;
  const int32_t parJour = std::max(temps->GetPlacesParJour(), 1);
  const int32_t derniere = temps->GetNbPlacesSemaine() - 1;
  Ptr<IResultat> ignore;
  try {
    // Old rows must go before the new ones are made, or places cleared in the array would stay.
    // For all weeks, every row of this kind is deleted; otherwise places 0 to the last are cleared
    // on the given weeks only, leaving the others untouched.
    if (ASemaines == cDomaineComplet)
      SupprimerDisponibilitesDeGenre(ACours, AGenre, ignore);
    else
      EnleverDisponibiliteCours(ACours, 0, ignore, AGenre, ASemaines, derniere);
  } catch (const Exception&) {
    // what cannot be removed stays
  }
  // The array can have more bits than the week has places, so reading stops at the last real
  // place.
  const int32_t bits = std::min(int32_t(AOccupation.size()) * 32, derniere + 1);
  const auto pose = [&](int32_t p) { return (AOccupation[std::size_t(p / 32)] >> (p % 32)) & 1u; };
  // Each run of set places within one day becomes one row: none spans two days.
  for (int32_t p = 0; p < bits; ++p) {
    if (!pose(p)) continue;
    // With 10 places a day and places 8 to 11 set, the run stops at 9 because 10 starts a new day,
    // giving rows 8-9 and 10-11.
    const int32_t debut = p;
    while (p + 1 < bits && pose(p + 1) && (p + 1) % parJour != 0) ++p;
    try {
      AjouterDisponibiliteCours(ACours, debut, ignore, AGenre, ASemaines, p);
    } catch (const Exception&) {
      // a row the table refuses is left out
    }
  }
}

bool TServiceCours::ChercherMatiere(const QString& ACode, const QString& ALibelle, uint32_t& ANumero) {
  ANumero = BaseXiKS()->XiMatiere()->NumeroParLibelleEtCode(ALibelle, ACode);
  return ANumero != 0;
}

uint32_t TServiceCours::ChercherOuCreerMatiere(const QString& ALibelle, TColor ACouleur) {
  if (ALibelle.isEmpty()) return 0;
  uint32_t numero = 0;
  // The search comes first so that an existing subject is reused; ACouleur only serves a new one.
  // An empty label or a failed creation gives 0, which callers must treat as no subject.
  if (ChercherMatiere(QString(), ALibelle, numero)) return numero;
  try {
    ListeProxies()->GetService<IServiceMatiere>()->Creer(QString(), ALibelle, ACouleur, numero);
  } catch (const Exception&) {
    return 0;
  }
  return numero;
}

// --- the weeks a resource is free to join a course ---------------------------------------

namespace {

// These symptoms always take weeks away, whatever the parameters accept.
constexpr TypeSymptomes cSymptomesOccupation{TypeSymptome::_DOccupe, TypeSymptome::_DOccupeVerrouille,
                                             TypeSymptome::_DOccupeVerrouilleSouple, TypeSymptome::_DOccupeProtege,
                                             TypeSymptome::_DGroupeSature};

// The site symptoms, and those that concern the course itself.
constexpr TypeSymptomes cSymptomesSites{TypeSymptome::_DSitesHeureTransition, TypeSymptome::_DSitesDureeTrajet,
                                        TypeSymptome::_DSitesNbTransitions};
constexpr TypeSymptomes cSymptomesDuCours{TypeSymptome::_DIndispoCours, TypeSymptome::_DVoeuCours,
                                          TypeSymptome::_DMatieresIncompatibles, TypeSymptome::_DMaxHeureJourMatiere,
                                          TypeSymptome::_DMaxHeureHebdoMatiere};

bool SitesGeres(TBaseXiKS& ABaseXi) {
  IParametresSite* parametres = ParametresSiteDe(ABaseXi);
  return parametres && parametres->GetGenreActivation() != TypeGenreActivation::Aucune;
}

bool TousAcceptes(const TypeParametresDiagnostic& AParametres, const TypeSymptomes& ASymptomes) {
  // Walks the symptom values up to _DPauses, so a value placed after it would not be checked.
  for (int32_t v = 0; v <= int32_t(TypeSymptome::_DPauses); ++v)
    if (ASymptomes.Contient(TypeSymptome(v)) && !AParametres.FSymptomesAcceptes.Contient(TypeSymptome(v))) return false;
  return true;
}

bool SymptomeLiberteAccepte(const TypeParametresDiagnostic& AParametres, TypeSymptome ASymptome) {
  // Wishes never block, even when they are absent from the accepted symptoms.
  return AParametres.FSymptomesAcceptes.Contient(ASymptome) || ASymptome == TypeSymptome::_DAucune ||
         ASymptome == TypeSymptome::_DVoeuCours || ASymptome == TypeSymptome::_DVoeuRessource;
}

uint32_t NumeroRessourceEvaluee(const TypeElementDiagnostic& AElement) {
  const auto* r = dynamic_cast<const TRessourceEvalueeKS*>(AElement.Ressource);
  return r ? r->FNumero : 0;
}

// One element of a diagnosis, kept after the evaluation goes.
struct TypeElementLiberte {
  TypeSymptome Symptome;
  uint32_t Ressource;  // 0: the course's own
  TypeDomaine Domaine;
};

TypeDomaine SemainesSymptomesSites(const std::vector<TypeElementLiberte>& AElements) {
  TypeDomaine semaines;
  for (const TypeElementLiberte& e : AElements)
    if (cSymptomesSites.Contient(e.Symptome)) semaines = semaines + e.Domaine;
  return semaines;
}

// The diagnosis of course ACours (placed) at its place over ASemaines.
std::vector<TypeElementLiberte> DiagnosticEnPlace(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& ASemaines) {
  // The course must have a valid place, since only that one is evaluated. An empty result means no
  // symptom or no diagnosis available, and the callers then remove nothing.
  const TypeCours k = ABaseXi.XiCours()->Lire(ACours);
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  const int32_t horaires = std::max(temps.GetPlacesParJour(), 1);
  const int32_t jours = temps.GetNbPlacesSemaine() / horaires;
  std::vector<TypeElementLiberte> elements;
  std::unique_ptr<TEvaluationCours> evaluation;
  {
    const std::unique_ptr<TEvaluateurCours> evaluateur =
        TEvaluateurCours::CreateComplet(ABaseXi, {}, OptionsContrainte(false, false, false));
    auto master = std::make_unique<TContexteMasterKS>(ABaseXi, jours, horaires, ASemaines);
    master->SetGrillePlaceUnique(uint32_t(k.Place));
    evaluation = evaluateur->CreerEvaluation(ACours, std::move(master), 0);
  }
  TDiagnosticPlaceCours diagnostic(ASemaines, false);
  if (!evaluation || !evaluation->GetDiagnosticPlace(k.Place, diagnostic, false)) return elements;
  // Elements are copied with the resource's number because the pointers they hold must not be used
  // once the evaluation is destroyed.
  for (const TypeElementDiagnostic& e : diagnostic.TousElements())
    elements.push_back({e.Symptome, NumeroRessourceEvaluee(e), e.Domaine});
  return elements;
}

}  // namespace

TypeDomaine TServiceCours::DomaineLibertePourRessourceDansCours(uint32_t ARessource, uint32_t ALienRemplace,
                                                                const TypeParametresDiagnostic& AParametres,
                                                                const TypeDomaine& ARecherche, uint32_t ACours) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    TypeDomaine reponse;
    // A father is free wherever at least one child is; the answers are united, not intersected.
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
      reponse = reponse + DomaineLibertePourRessourceDansCours(ARessource, ALienRemplace, AParametres, ARecherche, fils);
    return reponse;
  }
  TypeDomaine reponse = ARecherche;
  TXiRelationCours& relations = *base.XiRelationCours();
  if (!reponse.EstVide())
    for (const uint32_t lien : relations.IdentsParCoursEtRessource(ACours, ARessource))
      if (lien != ALienRemplace) reponse = reponse - relations.Lire(lien).DomaineRelation;
  if (reponse.EstVide() || !EtatPlace(k.Etat)) return reponse;
  // Only weeks on which the course takes place can conflict; the rest of the search is returned
  // unjudged. Searching weeks 1 to 10 for a course on 3 to 5 evaluates 3 to 5, and a conflict on 4
  // leaves 1 to 3 and 5 to 10.
  const TypeDomaine evalue = k.DomaineCours * reponse;
  if (evalue.EstVide()) return reponse;
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  const bool groupe = r.Genre == TypeGenreRessource::Groupe;
  // A room may bring the course to another site: the trips of everyone in
  // the course are then judged, unless every site symptom is accepted.
  const bool testSites = r.Genre == TypeGenreRessource::Salle && SitesGeres(base) &&
                         !TousAcceptes(AParametres, cSymptomesSites);
  // Components join with their group, so that their own conflicts count too.
  std::vector<uint32_t> concernees{ARessource};
  if (groupe)
    for (const uint32_t c : base.Requetes().Ressources->ListeComposantesDeRessource(ARessource)) concernees.push_back(c);
  std::vector<TypeElementLiberte> avant;
  // Taken before the simulation, as the reference that tells existing conflicts from new ones; the
  // other cases have no use for it.
  if (groupe || testSites) avant = DiagnosticEnPlace(base, ACours, evalue);
  std::vector<TypeElementLiberte> apres;
  {
    // The course with the resource, in a transaction always rolled back.
    TTransactionService simulation(*this);
    // Must precede the reading of the links below, or the replaced link would count as one the
    // course keeps.
    if (ALienRemplace != 0 && relations.ArticleExiste(ALienRemplace)) TServiceDonnee::SupprimerRelationCours(ALienRemplace);
    for (const uint32_t x : concernees) {
      const TCardinalDynArray siens = relations.IdentsParCoursEtRessource(ACours, x);
      const bool groupeSalles = base.XiRessource()->ArticleExiste(x) &&
                                base.XiRessource()->Lire(x).Genre == TypeGenreRessource::Salle &&
                                base.XiRessource()->Lire(x).NombreSalles > 1;
      // An entry standing for several rooms gets an additional link, numbered after the existing
      // ones, since the course can use more than one of them. Any other resource already present
      // has its first link widened to all weeks instead of being duplicated.
      if (groupeSalles || siens.empty()) {
        TypeRelationCours lien;
        relations.InitialiserNouvelArticle(lien);
        lien.NumeroCours = ACours;
        lien.NumeroRessource = x;
        lien.NumeroOrdre = int32_t(siens.size()) + 1;
        lien.DomaineRelation = cDomaineComplet;
        relations.CreerArticle(lien);
      } else {
        TypeRelationCours lien = relations.Lire(siens.front());
        lien.DomaineRelation = cDomaineComplet;
        relations.ModifierArticle(siens.front(), lien);
      }
    }
    // Has to run inside this block: once the transaction is rolled back, the added links are no
    // longer there to be diagnosed.
    apres = DiagnosticEnPlace(base, ACours, evalue);
  }
  for (const TypeElementLiberte& e : apres) {
    // Occupation counts whoever it concerns, and before the filters below, which would skip the
    // course's own elements and those of other resources.
    if (cSymptomesOccupation.Contient(e.Symptome)) reponse = reponse - e.Domaine;
    if (e.Ressource == 0) continue;
    const bool concernee = std::find(concernees.begin(), concernees.end(), e.Ressource) != concernees.end();
    // Elements of resources other than the added ones are ignored, except site symptoms when trips
    // are judged.
    if ((!cSymptomesSites.Contient(e.Symptome) || testSites) && !concernee) continue;
    if (SymptomeLiberteAccepte(AParametres, e.Symptome)) continue;
    // For a group, conflicts the same resource already had are not blamed on the change: weeks 3
    // to 5 after and 3 before leave 4 and 5 to subtract.
    TypeDomaine w = e.Domaine;
    if (groupe)
      for (const TypeElementLiberte& b : avant)
        if (b.Symptome == e.Symptome && b.Ressource == e.Ressource) w = w - b.Domaine;
    reponse = reponse - w;
  }
  if (testSites) {
    // The weeks on which the room brings a site conflict that was not there.
    const TypeDomaine sitesApres = SemainesSymptomesSites(apres);
    const TypeDomaine sitesAvant = SemainesSymptomesSites(avant);
    // Compares the course as a whole, including elements without a resource, which the loop above
    // skipped.
    if (sitesApres != sitesAvant) reponse = reponse - (sitesApres - sitesAvant);
  }
  return reponse;
}

TypeDomaine TServiceCours::DomaineLibertePourMatiereDansCours(uint32_t AMatiere,
                                                              const TypeParametresDiagnostic& AParametres,
                                                              const TypeDomaine& ARecherche, uint32_t ACours) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  // A father gets an empty answer here, whereas the resource search unites its children; callers
  // must ask for each child.
  if (k.ParenteCours == TypeParenteCours::CoursPere) return TypeDomaine();
  TypeDomaine reponse = ARecherche;
  if (reponse.EstVide() || !EtatPlace(k.Etat)) return reponse;
  const TypeDomaine evalue = k.DomaineCours * reponse;
  if (evalue.EstVide()) return reponse;
  std::vector<TypeElementLiberte> apres;
  {
    // The course with the subject, in a transaction always rolled back.
    TTransactionService simulation(*this);
    TypeCours avecMatiere = k;
    avecMatiere.NumeroMatiere = AMatiere;
    base.XiCours()->ModifierArticle(ACours, avecMatiere);
    apres = DiagnosticEnPlace(base, ACours, evalue);
  }
  for (const TypeElementLiberte& e : apres) {
    // Occupation is subtracted unconditionally, the course's own symptoms only when not accepted.
    // Other symptoms are ignored, as a change of subject is not judged on them.
    if (cSymptomesOccupation.Contient(e.Symptome)) reponse = reponse - e.Domaine;
    else if (cSymptomesDuCours.Contient(e.Symptome) && !SymptomeLiberteAccepte(AParametres, e.Symptome))
      reponse = reponse - e.Domaine;
  }
  return reponse;
}

bool MatiereSupprimable(TBaseXiKS& ABaseXi, uint32_t AMatiere) {
  const uint32_t un[] = {AMatiere};
  // Runs the general deletion analysis on this single subject; it can be deleted only if the
  // analysis lists it as such.
  const TypeAnalyseSuppression analyse = AnalyserSuppressionArticles(un, *ABaseXi.XiMatiere());
  return std::find(analyse.ArticlesSupprimables.begin(), analyse.ArticlesSupprimables.end(), AMatiere) !=
         analyse.ArticlesSupprimables.end();
}

}  // namespace ks
