// The making of courses: a new course with its resources, a room-booking
// course, copies of courses on reference weeks, the links to curricula and
// the settings of a course model applied to a course's family.
//
// Bad input is refused before anything is made (a duration of 0, a subject
// of 0, arrays of different lengths, weeks outside the year, a resource of
// the wrong kind for a booking course); the rights are checked first.
//
// What survives a crash: each method runs in a nested transaction of the
// base (a copy of each course of DupliquerTableau in its own), committed at
// its end and rolled back when anything raises.
#include <QString>
#include <algorithm>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/parametres/ParametresKS_Site.h"
#include "placement/catalogue/ContraintesSites.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/ProtectionSalles.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

namespace {

using OC = TypeOperationUtilisateur;
using FC = TypeGenreFractionnement;
using PC = TypeParenteCours;

// Every resource kind.
TypeGenresRessources TousGenres() {
  // DupliquerCours passes this set when it looks for a resource worth copying; a kind left out
  // here would no longer count there, and a course holding only that kind would not be copied.
  TypeGenresRessources g;
  for (const TypeGenreRessource r : {TypeGenreRessource::Professeur, TypeGenreRessource::Groupe,
                                     TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option,
                                     TypeGenreRessource::Salle})
    g.Inclure(r);
  return g;
}

// The weeks a bulk caller may not give, and a number of weeks outside the year.
void ControlerSemainesCreation(const TDomaineDynArray& ADomaines, const TypeDomaine& ADomaineCours,
                               const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaines) {
  // Both week sets of the course and the weeks of each resource pass the same control, before the
  // caller opens its transaction.
  ControlerSemainesAnnee(ADomaineCours);
  ControlerSemainesAnnee(ADomainePotentiel);
  for (const TypeDomaine& d : ADomaines) ControlerSemainesAnnee(d);
  // 0 and 52 are both accepted; -1 and 53 are refused.
  if (ANombreSemaines < 0 || ANombreSemaines > 52) LeverContexteOperationCours();
}

// The lessons of a mobile course's copy on the reference weeks (one course, not a father).
int32_t LeconsCopie(const TypeCours& S, const TypeDomaine& AReference) {
  // A placed course counts its own weeks inside the reference: weeks 3 to 12 against 1 to 6 give
  // 4. An unplaced superposable course keeps its full number, as several lessons may share a week.
  // Any other is capped by the weeks available: 10 lessons possible on weeks 1 to 20, against 1 to
  // 6, give 6.
  if (EtatPlace(S.Etat)) return (S.DomaineCours * AReference).NombreSemaines();
  if (S.Fractionnement == FC::Superposable) return S.NombreSemaines;
  return std::min(S.NombreSemaines, (S.DomainePotentiel * AReference).NombreSemaines());
}

// Whether the base manages sites.
bool SitesGeresCours(TBaseXiKS& ABaseXi) {
  // A base without site parameters counts as one that does not manage sites.
  IParametresSite* parametres = ParametresSiteDe(ABaseXi);
  return parametres && parametres->GetGenreActivation() != TypeGenreActivation::Aucune;
}

}  // namespace

// --- creation ---------------------------------------------------------------------------------

void TServiceCours::Creer(uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource,
                          const TDomaineDynArray& AListeDomaine, bool AEstVariable, const TypeDomaine& ADomaineCours,
                          const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstMobile,
                          bool AEstCumulable, const TypeOptionsOrdreCours& AOptionOrdre, uint32_t& ANumeroCree) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OC::TO_CoursCreation);
  // An empty resource list passes only with the option that allows it. CreerCoursSimple makes no
  // such test, so this is the one place where the rule is kept.
  if (!AOptionOrdre.Contient(TypeOptionOrdreCours::OOC_AutoriserCoursSansRessource) && AListeRessource.empty())
    LeverContexteOperationCours();
  if (AListeDomaine.size() != AListeRessource.size()) LeverContexteOperationCours();
  Exiger(Droit::CreerCours);
  const uint32_t cree = CreerCoursSimple(ANumeroMatiere, ADuree, AListeRessource, AListeDomaine, AEstVariable,
                                         ADomaineCours, ADomainePotentiel, ANombreSemaine, AEstMobile, AEstCumulable);
  Journaliser(OC::TO_CoursCreation, cree);
  // Written last, so a caller whose creation raises keeps the value it had.
  ANumeroCree = cree;
}

// Shared by Creer and the booking method, which is why it checks its arguments again. It creates
// the course row first, then links the resources one by one, by a short path when it can and by
// the general AjouterRessourceCours otherwise. Its own transaction covers the row and the links
// together.
uint32_t TServiceCours::CreerCoursSimple(uint32_t AMatiere, int32_t ADuree, std::span<const uint32_t> ARessources,
                                         const TDomaineDynArray& ADomaines, bool AEstVariable,
                                         const TypeDomaine& ADomaineCours, const TypeDomaine& ADomainePotentiel,
                                         int32_t ANombreSemaines, bool AEstMobile, bool AEstCumulable) {
  if (ADuree <= 0 || AMatiere == 0 || ADomaines.size() != ARessources.size()) LeverContexteOperationCours();
  ControlerSemainesCreation(ADomaines, ADomaineCours, ADomainePotentiel, ANombreSemaines);
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  base.XiMatiere()->ControlerArticleExiste(AMatiere);
  for (const uint32_t r : ARessources) base.XiRessource()->ControlerArticleExiste(r);
  TypeCours c;
  base.XiCours()->InitialiserNouvelArticle(c);
  c.ParenteCours = PC::CoursSimple;
  c.Etat = TypeEtatCours::APoser;
  // AEstCumulable counts only for a variable course; when AEstVariable is false the course cannot
  // be split, whatever the other flag says.
  c.Fractionnement = !AEstVariable ? FC::NonFractionnable : AEstCumulable ? FC::Superposable : FC::SansSuperposition;
  c.Place = c.AnciennePlace = base.ParametresTemps()->GetNonPlace();
  c.Protection = TypeProtectionAcces::AccesLibre;
  c.Proprietaire = base.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
  c.NumeroSite = 0;
  c.Persistance = TypePersistance::epBase;
  c.NumeroCoursCopie = 0;
  // Without a follow-up object in the base, the creator keeps the value set by
  // InitialiserNouvelArticle.
  if (const TGestionDerniereOperationCours* suivi = TGestionDerniereOperationCours::De(base))
    c.Createur = suivi->Modifiant();
  c.DomaineCours = ADomaineCours;
  c.DomainePotentiel = ADomainePotentiel;
  c.CoursMobile = AEstMobile;
  c.Duree = ADuree;
  c.NombreSemaines = ANombreSemaines;
  c.NumeroMatiere = AMatiere;
  const uint32_t cree = base.XiCours()->CreerArticle(c);
  TypeParametresDiagnostic parametres;
  parametres.Clear();
  // Accepts the symptoms from value 0 up to _DPauses, both included, for the general path below. A
  // symptom declared after _DPauses would stay outside this set.
  for (int32_t v = 0; v <= int32_t(TypeSymptome::_DPauses); ++v)
    parametres.FSymptomesAcceptes.Inclure(TypeSymptome(v));
  // The weeks on which the short path may link a resource. A fixed course on weeks 1 to 10,
  // possible on 5 to 20, with weeks 5 and 6 locked, leaves 7 to 10; a mobile course starts from
  // its possible weeks instead.
  const TypeDomaine libres = (c.CoursMobile ? c.DomainePotentiel : c.DomaineCours * c.DomainePotentiel) -
                             SemainesVerrouillees(base);
  // Without a student group or a room group, a resource attends the new
  // course before its own relation only when it was given already, or
  // through a class, TD or option given before it (attachments).
  bool general = false, avecPartie = false;
  const auto partie = [](TypeGenreRessource AGenre) {
    return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
           AGenre == TypeGenreRessource::Option;
  };
  for (std::size_t i = 0; i < ARessources.size(); ++i) {
    const TypeRessource& lue = base.XiRessource()->Lire(ARessources[i]);
    const TypeGenreRessource genre = lue.Genre;  // the row may move with the additions
    // Once set, this stays set for the rest of the list. A group, a room row standing for several
    // rooms, or a number given twice sends that resource and those after it through the general
    // path. With resources 4, 7, 4, 9, the short path may serve the first two only.
    general = general || genre == TypeGenreRessource::Groupe ||
              (genre == TypeGenreRessource::Salle && lue.NombreSalles > 1) ||
              std::find(ARessources.begin(), ARessources.begin() + std::ptrdiff_t(i), ARessources[i]) !=
                  ARessources.begin() + std::ptrdiff_t(i);
    // The short path gets the weeks already reduced to the free ones, while the general path gets
    // them as the caller gave them. The second is also the fallback when the first answers false.
    // The presence search is asked for only when this resource is a class, TD or option and
    // another of these kinds came before it.
    if (general || !AjouterRessourceNouveauCours(cree, ARessources[i], ADomaines[i] * libres,
                                                 avecPartie && partie(genre)))
      AjouterRessourceCours(cree, ARessources[i], ADomaines[i], parametres, false);
    // Updated after the addition, so a first class is not treated as following itself.
    avecPartie = avecPartie || partie(genre);
  }
  // Checked once the last resource is in and before the transaction ends, so an incoherent course
  // is undone with its links.
  if (!ControlerCoherenceCours(base, cree)) LeverContexteOperationCours();
  transaction.Terminer(nullptr);
  return cree;
}

void TServiceCours::CreerPourReservationSalle(TypeDemandeurDemandeReservation AGenreDemandeur,
                                              uint32_t ANumeroDemandeur, uint32_t ANumeroMatiere, int32_t ADuree,
                                              std::span<const uint32_t> AListeRessource,
                                              const TDomaineDynArray& AListeDomaine, const TypeDomaine& ADomaineCours,
                                              uint32_t ANumeroSite, uint32_t AEffectif,
                                              std::span<const uint32_t> ATableauSousFamille,
                                              TCardinalDynArray& ATableauDemandeCrees, uint32_t& ANumeroCree) {
  // Emptied before the first check, so a refused call never leaves the requests of an earlier one
  // in the caller's list.
  ATableauDemandeCrees.clear();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OC::TO_CoursCreationPourReservation);
  TBaseXiKS& base = *BaseXiKS();
  if (AListeRessource.empty() || AListeDomaine.size() != AListeRessource.size()) LeverContexteOperationCours();
  // Only an existing resource of another kind is refused here; a number without a row passes this
  // loop and is left to the steps that follow.
  for (const uint32_t r : AListeRessource)
    if (base.XiRessource()->ArticleExiste(r) && base.XiRessource()->Lire(r).Genre != TypeGenreRessource::Salle)
      LeverContexteOperationCours();
  Exiger(Droit::ReservationDeSalles);
  // The subject is recognised by its label, not by its number, so renaming it in the base would
  // make bookings fail here.
  if (base.XiMatiere()->Lire(ANumeroMatiere).Libelle != LibelleReservationDeSalles()) LeverContexteOperationCours();
  std::vector<uint32_t> salles, demandees;
  TDomaineDynArray semainesSalles, semainesDemandees;
  // Splits the resources into two pairs of lists kept in step, so each room keeps its own weeks.
  // With rooms 5, 8 and 9 where only 8 is protected, 5 and 9 are linked at once and 8 is
  // requested.
  for (std::size_t i = 0; i < AListeRessource.size(); ++i) {
    const bool protegee = SalleProtegeeContreUtilisateurCourant(base, AListeRessource[i]);
    (protegee ? demandees : salles).push_back(AListeRessource[i]);
    (protegee ? semainesDemandees : semainesSalles).push_back(AListeDomaine[i]);
  }
  // Opened around both the creation and the requests: if the request service raises, the course
  // already made by the inner transaction goes too.
  TTransactionService transaction(*this);
  // The list of free rooms may be empty when every room is protected; the course is then made
  // without a resource and only carries the requests. It is fixed and cannot be split, and its
  // possible weeks are exactly its weeks.
  const uint32_t cree = CreerCoursSimple(ANumeroMatiere, ADuree, salles, semainesSalles, false, ADomaineCours,
                                         ADomaineCours, ADomaineCours.NombreSemaines(), false, false);
  // The rooms the caller may not take go to booking requests for the new course.
  if (!demandees.empty())
    ServiceDemandeReservation(base)->CreerAvecCoursExistant(AGenreDemandeur, ANumeroDemandeur, cree, ANumeroSite, 0,
                                                            AEffectif, TypeEtatLorsDemande::eld_Libre, demandees,
                                                            semainesDemandees, ATableauSousFamille, QString(),
                                                            ATableauDemandeCrees);
  Journaliser(OC::TO_CoursCreationPourReservation, cree);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// Links one resource directly, without the diagnosis of the general path. False means that nothing
// was written and that the caller must use the general path; a forbidden resource raises instead.
bool TServiceCours::AjouterRessourceNouveauCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines,
                                                 bool AChercherPresence) {
  TBaseXiKS& base = *BaseXiKS();
  if (ASemaines.EstVide()) return false;
  const uint32_t ressource = ARessource;
  // Looks for the resource already being in the course through another one, such as a class given
  // before its part. Any week found gives the case back to the general path.
  if (AChercherPresence &&
      !DomaineRessourcesDansCours(base, std::span<const uint32_t>(&ressource, 1), ACours, true, false, false, false)
           .EstVide())
    return false;
  if (AjoutRessourceInterdite(base, ARessource, ACours)) LeverDroitsInsuffisants();
  TypeRelationCours l;
  base.XiRelationCours()->InitialiserNouvelArticle(l);
  l.NumeroCours = ACours;
  l.NumeroRessource = ARessource;
  // Rank 1 is right only because the caller sends a resource given twice to the general path, so
  // no earlier link with it exists here.
  l.NumeroOrdre = 1;
  l.DomaineRelation = ASemaines;
  const uint32_t creee = base.XiRelationCours()->CreerArticle(l);
  MarquerDomaineModifieRelation(base, creee, TypeMarquageDomaine{1, {}}, false);
  Journaliser(OC::To_CoursAjoutRessource, ACours);
  return true;
}

// --- duplication ------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::DupliquerTableau(std::span<const uint32_t> ATableauCours,
                                               const TypeDomaine& ADomaineDeReference,
                                               TCardinalDynArray& ATableauCoursDupliques,
                                               TypeOptionOperationTableau AOption) {
  // Stands outside the loop over the courses, so bad reference weeks raise to the caller before
  // any course is copied.
  ControlerSemainesAnnee(ADomaineDeReference);
  TCardinalDynArray copies;
  Ptr<IResultat> resultat = ExecuterTableauCours(
      OC::TO_CoursDuplication, ATableauCours, AOption, &ATableauCoursDupliques, false, true, [&](uint32_t ACours) {
        Exiger(Droit::CreerCours);
        const uint32_t copie = DupliquerCours(ACours, ADomaineDeReference, 0);
        // DupliquerCours answers 0 when it has nothing it may copy, whether for lack of weeks, of
        // lessons or of usable resources; all of these are reported as a lack of rights.
        if (copie == 0) LeverDroitsInsuffisants();
        // Compacting may answer another number than the copy's, so the coherence check and the
        // returned value use the new one.
        const uint32_t compacte = CompacterSiFamille(*this, copie);
        if (!ControlerCoherenceCours(*BaseXiKS(), compacte)) LeverContexteOperationCours();
        return compacte;
      });
  return resultat;
}

// Copies one course and, for a father, its children by calling itself with the new father's
// number. APere is 0 for the course asked for, and the copied father for a child. Answers 0,
// before any row is made, when there is nothing to copy.
uint32_t TServiceCours::DupliquerCours(uint32_t ASource, const TypeDomaine& AReference, uint32_t APere) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours s = base.XiCours()->Lire(ASource);
  if (APere != 0 && s.ParenteCours != PC::CoursFils) LeverContexteOperationCours();
  // Reads the copied father, not the original, so its possible weeks are already cut to the
  // reference.
  const TypeCours f = APere != 0 ? base.XiCours()->Lire(APere) : TypeCours();
  const TypeDomaine d = s.DomainePotentiel * AReference;
  if (d.EstVide()) return 0;
  // One resource on the kept weeks that is not a room protected against the user is enough to go
  // on. A course with no resource on those weeks, or with protected rooms only, is not copied.
  bool aCopier = false;
  for (const uint32_t r : base.Requetes().Cours->ListeRessourcesDeCoursDansDomaine(ASource, d, TousGenres(), false))
    if (!SalleProtegeeContreUtilisateurCourant(base, r)) aCopier = true;
  if (!aCopier) return 0;
  if (s.NombreSemaines == 0) return 0;
  TOccupationCours indispos = AllouerOccupation(base), voeux = AllouerOccupation(base);
  if (s.ParenteCours != PC::CoursFils) {
    RemplirOccupationDisponibilites(base, ASource, indispos, TypeGenreDisponibilite::GRDisponibilite);
    RemplirOccupationDisponibilites(base, ASource, voeux, TypeGenreDisponibilite::GRVoeu);
  }
  TypeCours c = s;
  c.Ident = 0;
  if (s.CoursMobile) {
    // A mobile father has as many lessons as its children's copies together: children giving 4 and
    // 3 make 7.
    if (s.ParenteCours == PC::CoursPere) {
      int32_t lecons = 0;
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ASource))
        lecons += LeconsCopie(base.XiCours()->Lire(fils), AReference);
      c.NombreSemaines = lecons;
    } else if (EtatPlace(s.Etat) || s.Fractionnement != FC::Superposable) {
      c.NombreSemaines = LeconsCopie(s, AReference);
    }
    c.DomaineCours = TypeDomaine();
    // A mobile child takes all the possible weeks of its copied father, not only those it had
    // itself.
    c.DomainePotentiel = APere != 0 ? f.DomainePotentiel : d;
  } else {
    // For a fixed course the weeks kept are both its possible weeks and its own, and the lessons
    // are their count: possible on 1 to 20 with a reference of 15 to 25, it gets weeks 15 to 20
    // and 6 lessons.
    c.DomaineCours = c.DomainePotentiel = d;
    c.NombreSemaines = d.NombreSemaines();
  }
  // A child copied without its father becomes a simple course, and from here on the tests on c,
  // not on s, decide what the copy receives.
  if (APere == 0 && s.ParenteCours == PC::CoursFils) c.ParenteCours = PC::CoursSimple;
  c.Etat = TypeEtatCours::APoser;
  c.Place = base.ParametresTemps()->GetNonPlace();
  c.Familles = {};
  c.Proprietaire = base.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
  if (c.ParenteCours == PC::CoursSimple) c.Compactabilite = {};
  const uint32_t copie = base.XiCours()->CreerArticle(c);
  // Wishes and unavailabilities are written on a simple course or a father only; a child gets its
  // tie to the father instead.
  if (c.ParenteCours != PC::CoursFils) {
    RecreerDisponibilites(copie, indispos, cDomaineComplet, TypeGenreDisponibilite::GRDisponibilite);
    RecreerDisponibilites(copie, voeux, cDomaineComplet, TypeGenreDisponibilite::GRVoeu);
  } else {
    CreerRelationParente(APere, copie);
  }
  // Uses the father's possible weeks for a child and the copy's own otherwise, both met with the
  // reference, so no link reaches outside it.
  const TypeDomaine liens = c.ParenteCours == PC::CoursFils ? AReference * f.DomainePotentiel
                                                            : AReference * c.DomainePotentiel;
  CopierRelationsCours(ASource, copie, true, liens);
  // The father's row must exist before this loop, as each child reads it and ties itself to it. A
  // child that answers 0 is left out and the others are still copied.
  if (c.ParenteCours == PC::CoursPere)
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ASource)) DupliquerCours(fils, AReference, copie);
  if (c.ParenteCours != PC::CoursFils) {
    // Protections are taken from the father when a child is copied alone.
    const uint32_t modele = s.ParenteCours == PC::CoursFils ? base.Requetes().Cours->GetCoursPere(ASource) : ASource;
    bool protege = false;
    IGestionUtilisateurConnecte* gestion = base.GestionUtilisateurConnecte();
    // The test is made only with a connected user. When the source is protected against that user
    // its protections are not copied; without a connected user they are.
    if (gestion && gestion->NumeroUtilisateurConnecte() != 0)
      protege = CoursProtegeContreUtilisateurCourant(base, modele);
    if (!protege) CopierProtectionsCours(modele, copie);
  }
  // The copy is made unplaced (to be placed, at the non-place): no pose is needed to take it out.
  return copie;
}

// --- curricula --------------------------------------------------------------------------------

void TServiceCours::AffecterCursus(uint32_t ANumeroCours, uint32_t ANumeroCursus, uint32_t ANumeroModule) {
  TTransactionService transaction(*this);
  ExigerModificationCours(ANumeroCours);
  AffecterCursusCours(ANumeroCours, ANumeroCursus, ANumeroModule);
  transaction.Terminer(nullptr);
}

// Adds the link without asking for rights or opening a transaction: both callers do so first. It
// does not look for an existing link either, which ModifierCursus does before calling.
void TServiceCours::AffecterCursusCours(uint32_t ACours, uint32_t ACursus, uint32_t AModule) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  // Refuses a course whose possible weeks are all locked; one unlocked week is enough. Possible on
  // 3 to 5 with 1 to 4 locked, it passes thanks to week 5.
  if ((k.DomainePotentiel - SemainesVerrouillees(base)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  base.XiCursus()->ControlerArticleExiste(ACursus);
  base.XiModule()->ControlerArticleExiste(AModule, true);
  TypeRelationCoursCursus r;
  base.XiRelationCoursCursus()->InitialiserNouvelArticle(r);
  r.NumeroCours = ACours;
  r.NumeroCursus = ACursus;
  r.NumeroModule = AModule;
  base.XiRelationCoursCursus()->CreerArticle(r);
}

void TServiceCours::ModifierCursus(uint32_t ANumeroCours, std::span<const uint32_t> ATableauCursusAjoutes,
                                   std::span<const uint32_t> AModulesAjoutes,
                                   std::span<const uint32_t> ATableauCursusEnleves,
                                   std::span<const uint32_t> AModulesEnleves) {
  // Curricula and modules are read in pairs by position, so unequal lengths are refused before
  // anything is looked up.
  if (ATableauCursusAjoutes.size() != AModulesAjoutes.size() || ATableauCursusEnleves.size() != AModulesEnleves.size())
    LeverContexteOperationCours();
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ANumeroCours);
  if ((k.DomainePotentiel - SemainesVerrouillees(base)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  ExecuterSurCours(OC::TO_CoursCursusAssocies, [&] {
    ExigerModificationCours(ANumeroCours);
    if (TGestionDerniereOperationCours* suivi = TGestionDerniereOperationCours::De(base))
      suivi->NotifierChangementCoursIndirect(ANumeroCours);
    TXiRelationCoursCursus& liens = *base.XiRelationCoursCursus();
    // Removals go first, so a pair present in both lists ends up linked. A pair that has no link
    // is passed over without error.
    for (std::size_t i = 0; i < ATableauCursusEnleves.size(); ++i) {
      const uint32_t lien = liens.IdentParCoursCursusModule(ANumeroCours, ATableauCursusEnleves[i], AModulesEnleves[i]);
      if (lien != 0) liens.SupprimerArticle(lien);
    }
    // A pair already linked is skipped, which also covers one given twice: the second time it
    // finds the link just made.
    for (std::size_t i = 0; i < ATableauCursusAjoutes.size(); ++i)
      if (liens.IdentParCoursCursusModule(ANumeroCours, ATableauCursusAjoutes[i], AModulesAjoutes[i]) == 0)
        AffecterCursusCours(ANumeroCours, ATableauCursusAjoutes[i], AModulesAjoutes[i]);
    Journaliser(OC::TO_CoursCursusAssocies, ANumeroCours);
  });
}

Ptr<IResultat> TServiceCours::ModifierCursusTableau(std::span<const uint32_t> ATableauCours,
                                                    std::span<const uint32_t> ATableauCursusAjoutes,
                                                    std::span<const uint32_t> AModulesAjoutes,
                                                    std::span<const uint32_t> ATableauCursusEnleves,
                                                    std::span<const uint32_t> AModulesEnleves,
                                                    TypeOptionOperationTableau AOption) {
  // ModifierCursus makes this check too, but for each course; here it raises once, before the loop
  // starts.
  if (ATableauCursusAjoutes.size() != AModulesAjoutes.size() || ATableauCursusEnleves.size() != AModulesEnleves.size())
    LeverContexteOperationCours();
  return ExecuterTableauCours(OC::TO_CoursCursusAssocies, ATableauCours, AOption, nullptr, false, false,
                              [&](uint32_t ACours) {
                                ModifierCursus(ACours, ATableauCursusAjoutes, AModulesAjoutes, ATableauCursusEnleves,
                                               AModulesEnleves);
                                return ACours;
                              });
}

// --- course models ----------------------------------------------------------------------------

void TServiceCours::AppliquerModeleCours(uint32_t ANumeroCours, uint32_t ANumeroModeleCours,
                                         const TypeDomaine& ADomaine, bool AAppliquerType,
                                         bool AAppliquerProprietesPlacement, bool AAppliquerDuree) {
  // Applies the model to the whole family of the course given, even when that course is a child.
  // Most settings go through the array methods with the option that cancels on error. Since these
  // may change which courses exist, the family is rebuilt from its father between steps, and a
  // list taken before such a step must not be reused after it.
  ControlerSemainesAnnee(ADomaine);
  // A refusal anywhere undoes the whole model and goes to the caller.
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ANumeroCours);
  TCardinalDynArray famille;
  uint32_t pere = ANumeroCours;
  if (k.ParenteCours == PC::CoursSimple) {
    famille.push_back(ANumeroCours);
  } else {
    if (k.ParenteCours == PC::CoursFils) pere = base.Requetes().Cours->GetCoursPere(ANumeroCours);
    // The father is added after its children, so the list holds the complete family whichever
    // member was given.
    famille = base.Requetes().Cours->ListeCoursFils(pere);
    famille.push_back(pere);
  }
  const TypeModeleCours m = base.XiModeleCours()->Lire(ANumeroModeleCours);
  constexpr TypeOptionOperationTableau tout = TypeOptionOperationTableau::OOT_AnnulerSiErreur;
  TCardinalDynArray ignore;
  if (AAppliquerDuree) ModifierDureeTableau(famille, m.Duree, false, false, ADomaine, ignore, tout);
  if (AAppliquerType) ModifierTypologieTableau(famille, m.NumeroTypologie, ADomaine, ignore, tout);
  // A model that is neither mobile nor splittable leaves the placement properties as they are; it
  // does not turn a mobile course into a fixed one.
  if (AAppliquerProprietesPlacement && (m.CoursMobile || m.Fractionnement != FC::NonFractionnable)) {
    const bool fractionnable = m.Fractionnement != FC::NonFractionnable;
    const TypeMobiliteCours mobilite =
        TypeMobiliteCours((m.CoursMobile ? 1 : 0) + (m.Fractionnement == FC::Superposable ? 1 : 0));
    for (const uint32_t x : famille) {
      // The duration and type steps may have removed a course of this list, so existence is tested
      // before the row is read. Children are skipped, and only a father or a simple course
      // receives these properties.
      if (!base.XiCours()->ArticleExiste(x) || base.XiCours()->Lire(x).ParenteCours == PC::CoursFils) continue;
      const uint32_t un = x;
      ModifierProprietesPlacementTableau(std::span<const uint32_t>(&un, 1), fractionnable, mobilite, tout);
    }
  }
  // The changes above may split or merge courses: the family is read again.
  const auto familleCourante = [&] {
    // Empty when the starting course has gone; the course alone when it is no longer a father;
    // otherwise its current children followed by itself.
    TCardinalDynArray l;
    if (!base.XiCours()->ArticleExiste(pere)) return l;
    if (base.XiCours()->Lire(pere).ParenteCours == PC::CoursPere) l = base.Requetes().Cours->ListeCoursFils(pere);
    l.push_back(pere);
    return l;
  };
  famille = familleCourante();
  ModifierPonderationAvantApportTableau(famille, m.NumeroPonderationAvantApport, ADomaine, ignore, tout);
  famille = familleCourante();
  ModifierPonderationApresApportTableau(famille, m.NumeroPonderationApresApport, ADomaine, ignore, tout);
  famille = familleCourante();
  // The model has no third weighting: the first one stands for it.
  ModifierPonderationT2Tableau(famille, m.NumeroPonderationAvantApport, ADomaine, ignore, tout);
  famille = familleCourante();
  // The model's site is left aside when the base does not manage sites.
  if (SitesGeresCours(base)) {
    ModifierSiteTableau(famille, m.NumeroSite, ADomaine, ignore, tout);
    famille = familleCourante();
  }
  // Takes no weeks, unlike the memo step after it, so the headcount applies to the family as a
  // whole whatever ADomaine holds.
  ModifierEffectifTableau(famille, m.Effectif, tout);
  ModifierMemoTableau(famille, m.Memo, ADomaine, ignore, tout);
  famille = familleCourante();
  ModifierAppelObligTableau(famille, bool(m.PresenceObligatoire), tout);
  ModifierRespecterPausesCours(pere, bool(m.RespectDesPauses));
  ModifierStatusExportVelmaraTableau(famille, m.StatutExportationVelmara, tout);
  const TCardinalDynArray sousFamilles = base.XiRelationModeleCoursFamille()->IdentsParModeleCours(ANumeroModeleCours);
  if (!sousFamilles.empty()) {
    const Ptr<IServiceFamille> familles = ListeProxies()->GetService<IServiceFamille>();
    // The steps above may have removed the course given; its father then receives the
    // sub-families.
    const uint32_t cible = base.XiCours()->ArticleExiste(ANumeroCours) ? ANumeroCours : pere;
    for (const uint32_t lien : sousFamilles) {
      uint32_t cree = 0;
      familles->AjouterSousFamilleAElement(base.XiRelationModeleCoursFamille()->Lire(lien).NumeroSousFamille,
                                           TypeGenreFamilles::GF_Cours, cible, cree);
    }
  }
  famille = familleCourante();
  // Every member of the family, father included, gets the model's default unavailabilities and
  // wishes. They are set on the complete domain, so ADomaine does not limit them.
  for (const uint32_t x : famille) {
    Ptr<IResultat> r;
    for (const int32_t p : m.IndispoParDefaut)
      AjouterDisponibiliteCours(x, p, r, TypeGenreDisponibilite::GRDisponibilite, cDomaineComplet, p);
    for (const int32_t p : m.VoeuParDefaut)
      AjouterDisponibiliteCours(x, p, r, TypeGenreDisponibilite::GRVoeu, cDomaineComplet, p);
  }
  // Protection is set on a father or a simple course, and only when the model is itself protected;
  // a free model leaves existing protections untouched. The course keeps its present owner.
  for (const uint32_t x : famille) {
    if (base.XiCours()->Lire(x).ParenteCours == PC::CoursFils) continue;
    if (m.ProtectionCours != TypeProtectionAcces::AccesProtege) continue;
    ModifierProtection(x, TypeProtectionAcces::AccesProtege, base.XiCours()->Lire(x).Proprietaire);
    const auto accorder = [&](TypeGenreAdministre AGenre, uint32_t ANumero) {
      // The exception stops here on purpose, so one refused grant undoes neither the other grants
      // nor the model's settings. Only Exception and its derived types are held back.
      try {
        CreerProtection(x, AGenre, ANumero);
      } catch (const Exception&) {
        // a grant that cannot be made is left out, as for a copy of a course
      }
    };
    // Two sources of grants that exclude each other: the group of the current user when the model
    // limits access to the profile, or else the model's own list. With no current user copy, or no
    // group for it, the first gives no grant.
    if (m.AccesLimiteUtilProfil) {
      const uint32_t copie = base.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
      const uint32_t groupe = copie != 0 ? base.XiCopieUtilisateur()->Lire(copie).NoCopieGroupe : 0;
      if (groupe != 0) accorder(TypeGenreAdministre::Grp, groupe);
    } else {
      for (const uint32_t n : base.XiProtectionModeleCours()->IdentsParModeleCours(ANumeroModeleCours)) {
        const TypeProtectionModeleCours p = base.XiProtectionModeleCours()->Lire(n);
        accorder(p.Administre.Genre, p.Administre.NumeroAdministre);
      }
    }
  }
  // Reached only when no step raised; until then the settings applied above can still be undone
  // together.
  transaction.Terminer(nullptr);
}

}  // namespace ks
