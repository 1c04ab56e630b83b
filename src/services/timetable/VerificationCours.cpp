// The run of the timetable verification and the checks of the courses (see
// VerificationCours.h); the relation checks are in VerificationRelationsCours.cpp.
#include "services/timetable/VerificationCours.h"

#include <algorithm>
#include <span>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/EtatMoteur.h"

namespace ks {

// Compares course rows with what the time grid, the family and the resource links imply, and turns
// the differences into causes. Field corrections pass through Fixer, which has SignalerCause
// record the cause and, with repair, writes the row and reads it back, so the next step works on
// what the table holds. ControlerCours fixes the order of the steps, and a family's place, state
// and weeks are settled at its father's turn, from the children upwards. Compactions and deletions
// can remove the course being examined, so rows are read again or tested for existence between
// steps. Etat carries the mode and the causes found through the whole run.
KS_CHAINE_RESSOURCE(VerificationCours, RunEnCours, "Une vérification de la base est déjà en cours")
KS_CHAINE_RESSOURCE(VerificationCours, PlaceDemiJournee,
                    "Demi-pension : la place de la demi-journée (%d) diffère du début de la demi-pension (%d)")
KS_CHAINE_RESSOURCE(VerificationCours, EspacementClasse,
                    "Demi-pension : l'espacement minimum des classes (%d) est hors de 0 à %d")
KS_CHAINE_RESSOURCE(VerificationCours, EspacementProfesseur,
                    "Demi-pension : l'espacement minimum des professeurs (%d) est hors de 0 à %d")

namespace {

using E = TypeEtatCours;
using C = TypeCauseReparation;

// Set and cleared by TRunBaseEnCours alone. It belongs to the program and not to one verification
// object, so VerifierCours on another object or another base also answers true while it is set.
bool g_VerificationBaseEnCours = false;

bool EstPlace(TypeEtatCours AEtat) { return AEtat == E::Impose || AEtat == E::TjsPose || AEtat == E::Pose; }

// A row can hold a byte outside the enumeration. The test goes by the numeric value, so it depends
// on NonPlacable staying the highest enumerator.
bool EtatConnu(TypeEtatCours AEtat) { return uint8_t(AEtat) <= uint8_t(E::NonPlacable); }

// The rank of a state among a father's children: the highest wins.
int RangEtat(TypeEtatCours AEtat) {
  // Example: children in Pose, APoser and Impose rank 3, 4 and 1, so the father becomes APoser; a
  // single child in EnEchec outranks them all.
  switch (AEtat) {
    case E::NonPlacable: return 0;
    case E::Impose: return 1;
    case E::TjsPose: return 2;
    case E::Pose: return 3;
    case E::APoser: return 4;
    case E::EnEchec: return 5;
  }
  // An unknown state ranks below NonPlacable, so it can never become the father's state.
  return -1;
}

// Stamping of the user operations on courses off for the frame's length.
class TSansStampage {
 public:
  explicit TSansStampage(const TBaseXi& ABase) : FBase(ABase) { TGestionDerniereOperationCours::Activer(FBase, false); }
  // The destructor switches stamping on without restoring an earlier setting. Two nested frames on
  // one base would therefore have stamping on again as soon as the inner one ends, so a frame must
  // close before a called step opens its own.
  ~TSansStampage() { TGestionDerniereOperationCours::Activer(FBase, true); }
  TSansStampage(const TSansStampage&) = delete;
  TSansStampage& operator=(const TSansStampage&) = delete;

 private:
  const TBaseXi& FBase;
};

// The program's one whole-base run.
class TRunBaseEnCours {
 public:
  TRunBaseEnCours() {
    // A throw from the constructor means the destructor never runs, so a refused second run leaves
    // the flag of the first one set.
    if (g_VerificationBaseEnCours) throw Exception(VerificationCours_RS_RunEnCours());
    g_VerificationBaseEnCours = true;
  }
  ~TRunBaseEnCours() { g_VerificationBaseEnCours = false; }
  TRunBaseEnCours(const TRunBaseEnCours&) = delete;
  TRunBaseEnCours& operator=(const TRunBaseEnCours&) = delete;
};

}  // namespace

bool EtatDeGenreVerification(TypeGenreVerification AGenre, TypeEtatVerificationCours& AEtat) {
  // A value outside the three modes leaves AEtat untouched. CoursExtraits and CausesTrouvees are
  // not set here in any case: the caller supplies the extraction set itself.
  switch (AGenre) {
    case TypeGenreVerification::AvecReparation:
      AEtat.Reparer = true;
      AEtat.Exhaustif = true;
      return true;
    case TypeGenreVerification::AvecExtraction:
      AEtat.Reparer = false;
      AEtat.Exhaustif = true;
      return true;
    case TypeGenreVerification::AvecArret:
      AEtat.Reparer = false;
      AEtat.Exhaustif = false;
      return true;
  }
  return false;
}

// The family accumulator: filled while the children of a father are examined.
struct TVerificationCoursKS::TAccumulateurFamille {
  TypeDomaine Potentiel;     // union of the children's potential weeks
  TypeDomaine Cours;         // union of their course weeks
  TypeDomaine CoursPlaces;   // union of the course weeks of the placed children
  int32_t SommePlaces = 0;   // their NombreSemaines
  int32_t SommeAutres = 0;   // the other children's
  bool Superposition = false;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  bool Mobile = false;
};

TVerificationCoursKS::TVerificationCoursKS(TBaseXiKS& ABase, IParametresDemiPensionVerification* ADemiPension)
    : FBase(ABase), FDemiPension(ADemiPension) {
  // Without a time grid the three sizes stay 0. The steps test FPlacesParJour and FPlacesParHeure
  // for being positive before using them, which skips the duration bounds and avoids a modulo by
  // zero in ControlerPlace.
  ITempsGrille* temps = ABase.ParametresTemps();
  if (temps) {
    FNonPlace = temps->GetNonPlace();
    FPlacesParJour = temps->GetPlacesParJour();
    FPlacesParHeure = temps->GetPlacesParHeure();
  }
}

bool TVerificationCoursKS::VerificationBaseEnCours() { return g_VerificationBaseEnCours; }

Ptr<IServiceCours> TVerificationCoursKS::ServiceCours() { return ServiceDeBase<IServiceCours>(FBase); }

bool TVerificationCoursKS::Lire(uint32_t ACours, TCoursVerifie& AC) const {
  // The number is set even when the read fails, so after a false result AC.Numero names the course
  // asked for while AC.R is not to be relied on.
  AC.Numero = ACours;
  if (ACours == 0) return false;
  if (const TypeCours* rangee = RangeeOuNil(*FBase.XiCours(), ACours)) {
    AC.R = *rangee;
    return true;
  }
  return FBase.XiCours()->TryLireArticle(ACours, &AC.R);  // the empty record
}

uint32_t TVerificationCoursKS::PereExistant(uint32_t ACours) const {
  // A kinship row can name a father whose course is gone; that case gives 0 just like a course
  // without a father, so callers test one value only.
  const uint32_t pere = FBase.XiRelationParenteCours()->NumeroCoursPere(ACours);
  return pere != 0 && FBase.XiCours()->ArticleExiste(pere) ? pere : 0;
}

// --- recording a cause ---

void TVerificationCoursKS::SignalerCause(TypeCauseReparation ACause, TCoursVerifie& AC, bool AExtraction) {
  Etat.CausesTrouvees.Inclure(ACause);
  Rapport.CausesParCours[AC.Numero].Inclure(ACause);
  // A cause already on the row costs no second write. The bit is added to a freshly read row and
  // then to AC.R as well: Fixer writes back a copy of AC.R, which would otherwise erase the cause
  // just stored.
  if (Etat.Reparer && !AC.R.CauseReparation.Contient(ACause)) {
    TypeCours ecrit = FBase.XiCours()->Lire(AC.Numero);
    ecrit.CauseReparation.Inclure(ACause);
    try {
      FBase.XiCours()->ModifierArticle(AC.Numero, ecrit);
      AC.R.CauseReparation.Inclure(ACause);
    } catch (const Exception&) {
      // The table refused the row: the cause stays in the run and its report.
    }
  }
  // From here on only the extraction is concerned. It needs an exhaustive run, a caller that wants
  // this cause extracted, and a set to fill.
  if (!Etat.Exhaustif || !AExtraction || !Etat.CoursExtraits) return;
  const bool mobile = bool(AC.R.CoursMobile);
  const bool exclue = ACause == C::RelationRessourceInvalide || ACause == C::NumeroCoursPereNul ||
                      (!mobile && (ACause == C::DomainePotentielInvalide || ACause == C::NombreSeancesInvalide));
  if (exclue) return;
  // A child is replaced by its father, and the set drops repeats: anomalies on two children of
  // course 40 list 40 once. The report above keeps the child's own number.
  uint32_t extrait = AC.Numero;
  if (AC.R.ParenteCours == TypeParenteCours::CoursFils) {
    const uint32_t pere = FBase.XiRelationParenteCours()->NumeroCoursPere(AC.Numero);
    if (pere != 0) extrait = pere;
  }
  Etat.CoursExtraits->insert(extrait);
}

void TVerificationCoursKS::SignalerCauseCours(TypeCauseReparation ACause, uint32_t ACours, bool AExtraction) {
  TCoursVerifie c;
  if (!Lire(ACours, c)) {
    // With no row there is nothing to mark or extract, but the cause still counts for Arreter and
    // for the verdict of VerifierCours.
    Etat.CausesTrouvees.Inclure(ACause);
    return;
  }
  SignalerCause(ACause, c, AExtraction);
}

// --- the field setters ---

template <class F>
void TVerificationCoursKS::Fixer(TCoursVerifie& AC, bool AEgal, TypeCauseReparation ACause, F&& AModifier) {
  if (AEgal) return;
  // Recording comes before the copy of AC.R is taken, so that the row written below carries the
  // new cause together with the corrected field.
  SignalerCause(ACause, AC);
  if (!Etat.Reparer) return;
  TypeCours voulu = AC.R;
  AModifier(voulu);
  try {
    FBase.XiCours()->ModifierArticle(AC.Numero, voulu);
  } catch (const Exception&) {
    // Refused by the table's checks: the row stays as it was.
  }
  // The read puts into AC.R what the table really holds, whether the write was accepted or
  // refused. Callers must not assume that AC.R has the wanted value afterwards: a refusal leaves
  // the old one, and without repair this line is not reached and AC.R is unchanged.
  FBase.XiCours()->TryLireArticle(AC.Numero, &AC.R);
}

void TVerificationCoursKS::FixerParente(TCoursVerifie& AC, TypeParenteCours AValeur) {
  Fixer(AC, AC.R.ParenteCours == AValeur, C::ParenteInvalide, [&](TypeCours& r) {
    // ControlerCours keeps a father at FNonPlace. If it became a simple course while still in a
    // placed state, ControlerPlace would see a state without a place and turn it into EnEchec;
    // APoser agrees with the missing place.
    if (r.ParenteCours == TypeParenteCours::CoursPere && AValeur == TypeParenteCours::CoursSimple && EstPlace(r.Etat))
      r.Etat = E::APoser;
    r.ParenteCours = AValeur;
  });
}

void TVerificationCoursKS::FixerDuree(TCoursVerifie& AC, int32_t AValeur) {
  Fixer(AC, AC.R.Duree == AValeur, C::DureeInvalide, [&](TypeCours& r) { r.Duree = AValeur; });
}

void TVerificationCoursKS::FixerEtat(TCoursVerifie& AC, TypeEtatCours AValeur) {
  const bool pere = AC.R.ParenteCours == TypeParenteCours::CoursPere;
  Fixer(AC, AC.R.Etat == AValeur, pere ? C::EtatPereInvalide : C::EtatInvalide, [&](TypeCours& r) {
    r.Etat = AValeur;
    // The reason is reset with the state, so one left from an earlier failure does not stay
    // attached to the new one.
    if (AValeur == E::EnEchec) r.RaisonEchec = TypeRaisonEchec(0);
  });
}

void TVerificationCoursKS::FixerPlace(TCoursVerifie& AC, int32_t AValeur) {
  const bool pere = AC.R.ParenteCours == TypeParenteCours::CoursPere;
  Fixer(AC, AC.R.Place == AValeur, pere ? C::PlacePereInvalide : C::PlaceInvalide,
        [&](TypeCours& r) { r.Place = AValeur; });
}

void TVerificationCoursKS::FixerDomaineCours(TCoursVerifie& AC, const TypeDomaine& AValeur) {
  Fixer(AC, AC.R.DomaineCours == AValeur, C::DomaineCoursInvalide, [&](TypeCours& r) { r.DomaineCours = AValeur; });
}

void TVerificationCoursKS::FixerDomainePotentiel(TCoursVerifie& AC, const TypeDomaine& AValeur) {
  Fixer(AC, AC.R.DomainePotentiel == AValeur, C::DomainePotentielInvalide,
        [&](TypeCours& r) { r.DomainePotentiel = AValeur; });
}

void TVerificationCoursKS::FixerNombreSemaines(TCoursVerifie& AC, int32_t AValeur) {
  Fixer(AC, AC.R.NombreSemaines == AValeur, C::NombreSeancesInvalide,
        [&](TypeCours& r) { r.NombreSemaines = AValeur; });
}

void TVerificationCoursKS::FixerFractionnement(TCoursVerifie& AC, TypeGenreFractionnement AValeur) {
  Fixer(AC, AC.R.Fractionnement == AValeur, C::FractionnementInvalide,
        [&](TypeCours& r) { r.Fractionnement = AValeur; });
}

void TVerificationCoursKS::FixerMobilite(TCoursVerifie& AC, bool AValeur) {
  // A stray byte (neither 0 nor 1) differs from both values.
  Fixer(AC, AC.R.CoursMobile.Octet == (AValeur ? 1 : 0), C::MobiliteInvalide,
        [&](TypeCours& r) { r.CoursMobile = AValeur; });
}

void TVerificationCoursKS::FixerCompactabilite(TCoursVerifie& AC, const TypeEnsembleCompactabilite& AValeur) {
  Fixer(AC, AC.R.Compactabilite == AValeur, C::CompactabiliteInvalide,
        [&](TypeCours& r) { r.Compactabilite = AValeur; });
}

void TVerificationCoursKS::FixerProtection(TCoursVerifie& AC, TypeProtectionAcces AProtection,
                                           uint32_t AProprietaire) {
  // Protection and owner are compared and written as a pair: one cause and one row write, with no
  // moment where the row holds the new protection with the old owner.
  Fixer(AC, AC.R.Protection == AProtection && AC.R.Proprietaire == AProprietaire, C::ProtectionInvalide,
        [&](TypeCours& r) {
          r.Protection = AProtection;
          r.Proprietaire = AProprietaire;
        });
}

// --- repairs through the course service ---

void TVerificationCoursKS::ReparerParCompactage(TCoursVerifie& AC) {
  SignalerCause(C::CompactageInvalide, AC);
  // The cause is recorded in every mode, but the compaction itself waits for a run with repair and
  // no placement under way.
  if (!Etat.Reparer || EtatMoteurPlacement().PlacementEnCours()) return;
  uint32_t survivant = AC.Numero;
  try {
    TCardinalDynArray restants;
    const uint32_t cours[] = {AC.Numero};
    ServiceCours()->CompacterTableau(cours, restants, TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    // The compaction may leave a course with another number. AC then moves to the first remaining
    // one, so callers that kept the old number must check that it still exists; an empty result
    // keeps the same number.
    if (!restants.empty()) survivant = restants[0];
  } catch (const Exception&) {
    // A compaction that fails keeps the same course.
  }
  if (!Lire(survivant, AC)) AC.Numero = survivant;
}

void TVerificationCoursKS::SupprimerCours(uint32_t ACours) {
  const TNiveauPlacementEleve niveau;
  const uint32_t cours[] = {ACours};
  ServiceCours()->SupprimerTableau(cours, cDomaineComplet, false, true, false, 0,
                                  TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
}

// --- the half-board parameters ---

void TVerificationCoursKS::NormaliserParametresDemiPension() {
  if (!FDemiPension || FPlacesParHeure <= 0) return;
  IParametresDemiPensionVerification& d = *FDemiPension;
  // Each text is added to the report before the change is applied, so it shows the value found.
  // These differences are not added to CausesTrouvees and so do not stop a run that halts at the
  // first cause.
  auto appliquer = [&](auto&& AModification) {
    if (!Etat.Reparer) return;
    try {
      AModification();
    } catch (const Exception&) {
      // The parameter keeps its value; the run goes on.
    }
  };
  if (d.RegleDemiPensionActive() && d.GetPlaceDemiJournee() != d.GetDebut()) {
    Rapport.ParametresSignales << Format(VerificationCours_RS_PlaceDemiJournee(), d.GetPlaceDemiJournee(), d.GetDebut());
    appliquer([&] { d.ModifierPlaceDemiJournee(d.GetDebut()); });
  }
  const int32_t classe = d.GetEspacementMinimumClasse();
  // The spacing is brought to the nearest bound. With 4 places per hour, 6 becomes 4 and -1
  // becomes 0.
  if (classe > FPlacesParHeure || classe < 0) {
    Rapport.ParametresSignales << Format(VerificationCours_RS_EspacementClasse(), classe, FPlacesParHeure);
    appliquer([&] { d.ModifierEspacementMinimumClasse(classe < 0 ? 0 : FPlacesParHeure); });
  }
  const int32_t professeur = d.GetEspacementMinimumProfesseur();
  if (professeur > FPlacesParHeure || professeur < 0) {
    Rapport.ParametresSignales << Format(VerificationCours_RS_EspacementProfesseur(), professeur, FPlacesParHeure);
    appliquer([&] { d.ModifierEspacementMinimumProfesseur(professeur < 0 ? 0 : FPlacesParHeure); });
  }
}

// --- the runs ---

void TVerificationCoursKS::ExecuterVerificationBase() {
  const TRunBaseEnCours enCours;
  Etat.CausesTrouvees = {};
  Rapport.CoursEnCours = 0;
  NormaliserParametresDemiPension();
  TXiCours& tous = *FBase.XiCours();
  // The list is taken before any repair. Courses deleted meanwhile are skipped by the existence
  // test in the loop, and courses created by a repair are not visited in this run.
  const TCardinalDynArray numeros = tous.GetNumerosArticles();
  if (Etat.Reparer) {
    // Without repair the rows keep the causes of the last repair: the run's
    // causes are in its report.
    const TSansStampage sansStampage(FBase);
    for (const uint32_t n : numeros) {
      TypeCours r = tous.Lire(n);
      if (r.CauseReparation.EstVide()) continue;
      r.CauseReparation = {};
      tous.ModifierArticle(n, r);
    }
  }
  ControlerIndisposCours();
  if (!Arreter()) ControlerIndisposRessources();
  for (const uint32_t n : numeros) {
    if (Arreter()) break;
    if (!tous.ArticleExiste(n)) continue;  // deleted by a repair of its family
    Rapport.CoursEnCours = n;
    ControlerCours(n);
  }
  // Reached only when no exception has left the loop; after a failure the number stays in the
  // report for the caller.
  Rapport.CoursEnCours = 0;
  // A run that stops at the first cause examines the resources only if neither the
  // unavailabilities nor the courses gave one.
  if (Etat.Exhaustif || Etat.CausesTrouvees.EstVide()) ControlerRessources();
}

bool TVerificationCoursKS::VerifierCours(uint32_t ACours, bool AReparer) {
  if (g_VerificationBaseEnCours || ACours == 0 || !FBase.XiCours()->ArticleExiste(ACours)) return true;
  // The mode the caller had put in Etat is overwritten and not restored, so Etat must be set again
  // before a whole-base run on the same object.
  Etat.Reparer = AReparer;
  Etat.Exhaustif = AReparer;
  Etat.CausesTrouvees = {};
  Etat.CoursExtraits = nullptr;
  if (AReparer) {
    const TSansStampage sansStampage(FBase);
    TypeCours r = FBase.XiCours()->Lire(ACours);
    if (!r.CauseReparation.EstVide()) {
      r.CauseReparation = {};
      FBase.XiCours()->ModifierArticle(ACours, r);
    }
  }
  Rapport.CoursEnCours = ACours;
  ControlerCours(ACours);
  Rapport.CoursEnCours = 0;
  return Etat.CausesTrouvees.EstVide();
}

bool ControlerCoherenceCours(TBaseXiKS& ABase, uint32_t ACours) {
  TVerificationCoursKS verification(ABase);
  return verification.VerifierCours(ACours, false);
}

// --- the check of one course ---

void TVerificationCoursKS::ControlerCours(uint32_t ACours) {
  TCoursVerifie c;
  // A course already deleted ends here as well, without a cause.
  if (!Lire(ACours, c) || c.R.Persistance == TypePersistance::epLocale) return;
  const TSansStampage sansStampage(FBase);
  const TRequetesCours& requetes = *FBase.Requetes().Cours;
  if (c.R.ParenteCours == TypeParenteCours::CoursPere && requetes.NombreCoursFils(ACours) < 2)
    ReparerParCompactage(c);
  if (!FBase.XiCours()->ArticleExiste(ACours)) return;
  ControlerRelationsParente(ACours);
  // The kinship checks can change the kind of the course or remove it, and the choices below
  // depend on that kind.
  if (!Lire(ACours, c)) return;
  {
    // The resource check covers the whole family whichever member is visited: a child leads to its
    // father, then to all the father's children. A child without an existing father is checked
    // alone.
    uint32_t tete = ACours;
    if (c.R.ParenteCours == TypeParenteCours::CoursFils) {
      const uint32_t pere = PereExistant(ACours);
      if (pere != 0) tete = pere;
    }
    const TypeCours* t = RangeeOuNil(*FBase.XiCours(), tete);
    // Taken before the next call because that call can delete the row t points at.
    const bool estPere = t && t->ParenteCours == TypeParenteCours::CoursPere;
    ControlerSansRessource(tete);
    if (estPere)
      for (const uint32_t fils : requetes.ListeCoursFils(tete)) ControlerSansRessource(fils);
  }
  if (!Lire(ACours, c)) return;
  // Duration.
  if (c.R.Duree == 0 && FPlacesParHeure > 0)
    FixerDuree(c, FPlacesParHeure);
  else if (FPlacesParJour > 0 && c.R.Duree > FPlacesParJour)
    FixerDuree(c, FPlacesParJour);
  // Protection.
  const bool pere = c.R.ParenteCours == TypeParenteCours::CoursPere;
  // The father is settled before its children, which then receive its corrected protection and
  // owner. Without repair they are compared with the father's values as stored.
  if (c.R.ParenteCours != TypeParenteCours::CoursFils && c.R.Proprietaire == 0)
    FixerProtection(c, TypeProtectionAcces::AccesLibre, 0);
  if (pere)
    for (const uint32_t n : requetes.ListeCoursFils(ACours)) {
      TCoursVerifie f;
      if (Lire(n, f)) FixerProtection(f, c.R.Protection, c.R.Proprietaire);
    }
  // Place and state.
  if (c.R.ParenteCours == TypeParenteCours::CoursSimple) {
    ControlerPlace(c);
  } else if (pere) {
    FixerPlace(c, FNonPlace);
    // The search starts from the lowest rank, and each child goes through ControlerPlace first, so
    // the father's state is derived from corrected children. A child's own turn does not repeat
    // the place and week checks.
    TypeEtatCours etat = E::NonPlacable;
    for (const uint32_t n : requetes.ListeCoursFils(ACours)) {
      TCoursVerifie f;
      if (!Lire(n, f)) continue;
      ControlerPlace(f);
      if (RangEtat(f.R.Etat) > RangEtat(etat)) etat = f.R.Etat;
    }
    FixerEtat(c, etat);
  }
  // Weeks.
  if (c.R.ParenteCours == TypeParenteCours::CoursSimple)
    ControlerSemaines(c, nullptr);
  else if (pere)
    ControlerSemainesFamille(c);
  if (!FBase.XiCours()->ArticleExiste(ACours)) return;
  ControlerRelationsCours(ACours);
  if (!Lire(ACours, c)) return;
  // This comes after the relation checks because resource links can be changed by them. It is done
  // again at each child's turn, since that child's links have just been examined.
  if (c.R.ParenteCours == TypeParenteCours::CoursPere)
    ControlerCompactabiliteFamille(ACours);
  else if (c.R.ParenteCours == TypeParenteCours::CoursFils) {
    const uint32_t p = PereExistant(ACours);
    if (p != 0) ControlerCompactabiliteFamille(p);
  }
}

void TVerificationCoursKS::ControlerSansRessource(uint32_t ACours) {
  const TypeCours* lu = ACours != 0 ? RangeeOuNil(*FBase.XiCours(), ACours) : nullptr;
  if (!lu || !lu->DomainePotentiel.EstVide()) return;  // mostly: no copy of the row
  TCoursVerifie c;
  if (!Lire(ACours, c)) return;
  TXiRelationCours& liens = *FBase.XiRelationCours();
  TypeDomaine semaines;
  // The union of the weeks of all the links is then limited to the complete domain, so a course
  // whose links cover only weeks outside it counts as having no resource.
  for (const uint32_t l : liens.IdentsParCours(ACours)) semaines = semaines + liens.Lire(l).DomaineRelation;
  if (!(semaines * cDomaineComplet).EstVide()) return;
  SignalerCause(C::CoursSansRessource, c);
  if (!Etat.Reparer) return;
  // Impose and TjsPose are lowered to Pose by a direct write before the service is asked to
  // delete. Neither that write nor the deletion is caught here, so a failure ends the run.
  if (c.R.Etat == E::Impose || c.R.Etat == E::TjsPose) {
    TypeCours r = c.R;
    r.Etat = E::Pose;
    FBase.XiCours()->ModifierArticle(ACours, r);
  }
  SupprimerCours(ACours);
}

void TVerificationCoursKS::ControlerPlace(TCoursVerifie& AC) {
  auto deplacer = [&] {
    FixerPlace(AC, FNonPlace);
    FixerEtat(AC, E::EnEchec);
  };
  const int32_t place = AC.R.Place;
  // Places below FNonPlace lie in the week, and FNonPlace itself stands for no place. A course
  // must also end on its starting day: with 10 places per day, place 27 is rank 7, and a duration
  // of 4 gives 11, so the course is unplaced and set to EnEchec.
  const bool placeDitPlace = place < FNonPlace;
  const bool etatDitPlace = EstPlace(AC.R.Etat);
  // A negative place is no place of the grid: it is unplaced like one past the week.
  if (placeDitPlace != etatDitPlace ||
      (placeDitPlace && place >= 0 && FPlacesParJour > 0 && place % FPlacesParJour + AC.R.Duree > FPlacesParJour))
    deplacer();
  // Catches what the comparison lets through: a negative place with a placed state, a place beyond
  // FNonPlace with an unplaced state, or an unknown state byte. After a successful repair above,
  // AC.R is already correct and nothing more happens.
  if (AC.R.Place > FNonPlace || AC.R.Place < 0 || !EtatConnu(AC.R.Etat)) deplacer();
}

void TVerificationCoursKS::ControlerSemaines(TCoursVerifie& AC, TAccumulateurFamille* AFamille) {
  // Both week sets are first cut to the complete domain, then the potential weeks are widened to
  // contain the course weeks. The order matters: widening first could bring weeks outside the
  // domain back in.
  FixerDomaineCours(AC, AC.R.DomaineCours * cDomaineComplet);
  FixerDomainePotentiel(AC, AC.R.DomainePotentiel * cDomaineComplet);
  FixerDomainePotentiel(AC, AC.R.DomainePotentiel + AC.R.DomaineCours);
  const bool place = EstPlace(AC.R.Etat);
  if (!AFamille) {
    const bool superposable = AC.R.Fractionnement == TypeGenreFractionnement::Superposable;
    if (!superposable && AC.R.DomainePotentiel.NombreSemaines() < AC.R.NombreSemaines)
      FixerNombreSemaines(AC, AC.R.DomainePotentiel.NombreSemaines());
    // A superposable course must be mobile. If its course weeks equal its count, say 10 and 10,
    // superposition serves no purpose and is removed; with 10 weeks and a count of 12 it is kept
    // and the course becomes mobile.
    if (superposable && !bool(AC.R.CoursMobile)) {
      if (AC.R.DomaineCours.NombreSemaines() == AC.R.NombreSemaines)
        FixerFractionnement(AC, TypeGenreFractionnement::SansSuperposition);
      else
        FixerMobilite(AC, true);
    }
    // A fixed course has equal potential and course weeks, and a count that follows from them.
    // Course weeks {3,4} with potential {3,4,5} give potential {3,4} and a count of 2; empty
    // course weeks take over the potential ones instead.
    if (!bool(AC.R.CoursMobile)) {
      if (AC.R.DomaineCours.EstVide() && !AC.R.DomainePotentiel.EstVide())
        FixerDomaineCours(AC, AC.R.DomainePotentiel);
      else
        FixerDomainePotentiel(AC, AC.R.DomaineCours);
      FixerNombreSemaines(AC, AC.R.DomaineCours.NombreSemaines());
    } else if (place) {
      FixerNombreSemaines(AC, AC.R.DomaineCours.NombreSemaines());
    } else {
      // A mobile course that is not placed holds no course weeks yet, only a count, which is kept
      // between 1 and 999.
      FixerDomaineCours(AC, TypeDomaine());
      if (AC.R.NombreSemaines <= 0)
        FixerNombreSemaines(AC, 1);
      else if (AC.R.NombreSemaines > 999)
        FixerNombreSemaines(AC, 999);
    }
    return;
  }
  TAccumulateurFamille& a = *AFamille;
  a.Potentiel = a.Potentiel + AC.R.DomainePotentiel;
  a.Superposition = !(AC.R.DomaineCours * a.Cours).EstVide();
  a.Cours = a.Cours + AC.R.DomaineCours;
  if (place) {
    // The count is corrected before it is added, so with repair SommePlaces is the sum of the
    // weeks the placed children really occupy.
    FixerNombreSemaines(AC, AC.R.DomaineCours.NombreSemaines());
    a.CoursPlaces = a.CoursPlaces + AC.R.DomaineCours;
    a.SommePlaces += AC.R.NombreSemaines;
  } else {
    if (AC.R.NombreSemaines == 0) FixerNombreSemaines(AC, 1);
    a.SommeAutres += AC.R.NombreSemaines;
  }
  const bool mobile = bool(AC.R.CoursMobile);
  if (mobile == (AC.R.DomaineCours != AC.R.DomainePotentiel)) a.Mobile = a.Mobile || mobile;
  if (uint8_t(a.Fractionnement) < uint8_t(AC.R.Fractionnement)) a.Fractionnement = AC.R.Fractionnement;
}

void TVerificationCoursKS::ControlerSemainesFamille(TCoursVerifie& F) {
  const TRequetesCours& requetes = *FBase.Requetes().Cours;
  TAccumulateurFamille a;
  for (const uint32_t n : requetes.ListeCoursFils(F.Numero)) {
    TCoursVerifie f;
    if (Lire(n, f)) ControlerSemaines(f, &a);
  }
  // Fewer distinct weeks than the sum means placed children share a week: {1,2} and {2,3} give 3
  // distinct weeks for a sum of 4, so the family becomes superposable.
  const int32_t p = a.CoursPlaces.NombreSemaines();
  const bool superposees = p < a.SommePlaces || a.Superposition;
  // The family total is held to 999 at the expense of the unplaced children: 600 placed and 500
  // others leave 399 for the others.
  if (a.SommePlaces + a.SommeAutres >= 1000) a.SommeAutres = 999 - a.SommePlaces;
  const int32_t total = a.SommePlaces + a.SommeAutres;
  // Superposition is also needed when the potential weeks of all the children together are fewer
  // than the total to be given. It makes the family mobile in turn.
  const TypeGenreFractionnement fractionnement =
      superposees || a.Potentiel.NombreSemaines() < total ? TypeGenreFractionnement::Superposable : F.R.Fractionnement;
  const bool superposable = fractionnement == TypeGenreFractionnement::Superposable;
  const bool mobile = a.Mobile || bool(F.R.CoursMobile) || superposable;
  FixerFractionnement(F, fractionnement);
  FixerMobilite(F, mobile);
  FixerDomaineCours(F, a.Cours);
  if (mobile) {
    FixerNombreSemaines(F, total);
    FixerDomainePotentiel(F, a.Potentiel);
  } else {
    FixerDomainePotentiel(F, a.Cours);
    FixerNombreSemaines(F, F.R.DomaineCours.NombreSemaines());
  }
  int32_t reste = a.SommeAutres;
  for (const uint32_t n : requetes.ListeCoursFils(F.Numero)) {
    TCoursVerifie c;
    if (!Lire(n, c)) continue;
    FixerFractionnement(c, fractionnement);
    FixerMobilite(c, mobile);
    const bool place = EstPlace(c.R.Etat);
    // The children's potential weeks follow the family's kind. Without superposition, potential
    // weeks 1 to 10 of which the children hold 1 to 4 leave 5 to 10 for an unplaced child, while a
    // child placed in 1 and 2 gets those two as well.
    if (!mobile)
      FixerDomainePotentiel(c, c.R.DomaineCours);
    else if (superposable)
      FixerDomainePotentiel(c, a.Potentiel);
    else
      FixerDomainePotentiel(c, place ? (a.Potentiel - a.Cours) + c.R.DomaineCours : a.Potentiel - a.Cours);
    if (!mobile || place || !EtatConnu(c.R.Etat)) {
      FixerNombreSemaines(c, c.R.DomaineCours.NombreSemaines());
    } else if (!Etat.Reparer || reste > 0) {
      FixerDomaineCours(c, TypeDomaine());
      if (reste < c.R.NombreSemaines)
        FixerNombreSemaines(c, reste);
      else
        reste -= c.R.NombreSemaines;
    } else {
      SupprimerCours(n);
      continue;
    }
    // Read from the table again, because the setters above may have brought the count to zero; a
    // child with no week left is deleted.
    if (Etat.Reparer && FBase.XiCours()->ArticleExiste(n) && FBase.XiCours()->Lire(n).NombreSemaines == 0)
      SupprimerCours(n);
  }
  // Deleting children goes through the course service, which can change or remove the father, so
  // its row is read again and its fields are set a second time.
  if (!Lire(F.Numero, F)) return;
  if (mobile) {
    FixerNombreSemaines(F, total);
    // The unplaced children of a mobile family had their course weeks emptied above, so the father
    // now keeps only those of its placed children.
    FixerDomaineCours(F, a.CoursPlaces);
  } else {
    FixerNombreSemaines(F, F.R.DomaineCours.NombreSemaines());
    FixerDomaineCours(F, F.R.DomainePotentiel);
  }
}

void TVerificationCoursKS::ControlerCompactabiliteFamille(uint32_t APere) {
  const TCardinalDynArray fils = FBase.Requetes().Cours->ListeCoursFils(APere);
  TypeEnsembleCompactabilite jointe;
  for (size_t i = 0; i < fils.size(); ++i)
    for (size_t j = i + 1; j < fils.size(); ++j) {
      // Once a pair cannot be evaluated, the remaining pairs are not compared: the outer loop goes
      // on, but each inner loop ends at its first step.
      if (jointe.Contient(TypeGenreCompactabilite::NonEvaluable)) break;
      const TypeEnsembleCompactabilite raisons =
          CompactabiliteEntreCours(FBase, fils[i], fils[j], uint16_t(0xFFFF));
      jointe.Octets()[0] = uint8_t(jointe.Octets()[0] | raisons.Octets()[0]);
    }
  // NonIdentique is left out of what the rows store but still counts in jointe, so children that
  // merely differ are not compacted.
  TypeEnsembleCompactabilite retenue = jointe;
  retenue.Exclure(TypeGenreCompactabilite::NonIdentique);
  TCoursVerifie p;
  if (Lire(APere, p)) {
    FixerCompactabilite(p, retenue);
    // No reason at all between any two children means they can be merged. A father with fewer than
    // two children has no pair to compare and arrives here too.
    if (jointe.EstVide()) ReparerParCompactage(p);
  }
  // The list dates from before the compaction, so children it removed are skipped by the failed
  // read.
  for (const uint32_t n : fils) {
    TCoursVerifie f;
    if (Lire(n, f)) FixerCompactabilite(f, retenue);
  }
}

}  // namespace ks
