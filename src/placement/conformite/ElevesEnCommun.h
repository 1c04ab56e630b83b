// Students in common between linked parts whose courses meet.
//
// Two parts (classes, TD or option groups) are linked when students belong
// to both (the links cache keeps these computed links, automatic or manual,
// with their dates). When a course of one part is placed at the same time,
// in the same weeks, as a course of the other, the students in common would
// attend two courses at once. TDonneesEleveEnCommun finds such pairs of
// parts, under a heading row per promotion ("Interaction entre promotions"
// for pairs across promotions, class 0), lists the students in common of each
// pair, lets the user take a student out of one part (in every pair showing
// that part) or take a manual link away, then applies those choices: the
// students are taken out of the parts through the student service, the
// manual links removed through the resource service, and the courses that
// still conflict are taken off the timetable through the course service.
//
// The search. The courses in links: for each link considered, each course of
// either part whose dates for that part meet the link's dates, with the links
// of the part it falls under. Then, course by course, an overlap-only
// evaluation of the course at its place lists the resources of the courses
// it overlaps; a linked part among them, in the relation's weeks, makes the
// pair (when the two parts share students over the year). With the stop
// option the search ends at the first pair.
//
// Tables. Plain arrays whose row numbers start at 1 (the screen's lines and
// the students' rows refer to them); the display order of the pairs (class,
// partition and part of each side, the heading first) and of a pair's
// students (by label, French collation) are computed when asked.
//
// Validation (Valider) runs the removals, the link removals and the courses
// taken off in one nested transaction of the base: the first refusal (an
// exception, or a result in error) rolls every row back, and its text names
// the student, link or course refused; nothing is half applied. Rows that
// went stale since the search (a part, a student or a membership gone) refuse
// the validation before anything is written. The edited states stay as the
// user left them, so the screen can show the refusal and stay open.
//
// Bad input: parts that are not linked, missing links, relations or courses
// are skipped (an empty search); a row number outside a table reads as
// nothing and changes nothing.
//
// Threads: the main thread. Ownership: the data object owns its tables and
// borrows the base; the screen borrows the data object.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "database/xi/ListesValeurs.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/requetes/RequetesVisu.h"

namespace ks {

class TBaseXiKS;
class TSuperpositionsConformite;

enum class TypeEtatDuLien : uint8_t {
  Rien,                // no icon
  Main,                // a manual link only
  BonhommeNoir,        // an automatic link over the whole year
  BonhommeGris,        // an automatic link over part of the year
  MainEtBonhommeNoir,  // both, the automatic one over the whole year
  MainEtBonhommeGris,  // both, the automatic one over part of it
};

// The state a manual link and an automatic one (over the whole year or not) give.
TypeEtatDuLien EtatDuLienDe(bool AManuel, bool AAuto, bool AAutoToutelAnnee);
// The state holds a manual link.
bool EtatAvecLienManuel(TypeEtatDuLien AEtat);

// One heading (a promotion) or one pair of linked parts.
struct TypePartieEleveEnCommun {
  uint32_t NumeroClasse = 0;  // 0: parts of different promotions
  uint32_t NumeroPartition1 = 0;
  uint32_t NumeroPartie1 = 0;
  uint32_t NumeroPartition2 = 0;
  uint32_t NumeroPartie2 = 0;
  TIntervalDatetimeDynArray IntervallesDatesLien;  // the automatic link's validity
  bool EstLienManuel = false;
  bool EstLienAuto = false;
  bool EstUneClasse = false;  // a heading row
  TypeEtatDuLien EtatDuLienDepart = TypeEtatDuLien::Rien;
  TypeEtatDuLien EtatDuLien = TypeEtatDuLien::Rien;
  TypeParametresAffichage ParamsAffichage;
  TypeNomEtCouleurPromo NomEtCouleurClasse;
  TypeNomEtCouleurPromo NomEtCouleurPartie1;
  TypeNomEtCouleurPromo NomEtCouleurPartie2;
  QString StrNomPartie1;
  QString StrNomPartie2;
};

// The two bits of a student's membership: part 1, part 2.
inline constexpr uint32_t cCochePartie1 = 2;
inline constexpr uint32_t cCochePartie2 = 1;
inline constexpr uint32_t cCochesDeuxParties = 3;

// One student of a pair.
struct TypeEleveEnCommun {
  uint32_t NumeroPartieEleve = 0;  // the pair row
  uint32_t EtatCoches = cCochesDeuxParties;
  uint32_t NumeroEleve = 0;
  uint32_t EtatCochesEdites = cCochesDeuxParties;
  TIntervalDatetimeDynArray IntervallesDatesLien;  // the dates the student is in both parts
  QString StrEleve;
};

// The two tables the data object fills, row n at n - 1: the pairs of parts
// (with the promotions' headings) and the students of each pair.
using TXiPartieEleveEnCommun = std::vector<TypePartieEleveEnCommun>;
using TXiEleveEnCommun = std::vector<TypeEleveEnCommun>;

// The computed links (ascending) of one part of a course whose dates meet
// the course's dates for that part.
struct TypeLiensDePartie {
  uint32_t Partie = 0;
  std::span<const uint32_t> Liens;
};

// A course's links by part, parts ascending. It reads in place the storage
// of the data object that made it, valid until that object builds its
// courses in links again or goes.
class TDictLiensRessources {
 public:
  TDictLiensRessources() = default;
  explicit TDictLiensRessources(std::span<const TypeLiensDePartie> AParties) : FParties(AParties) {}
  const TypeLiensDePartie* begin() const { return FParties.data(); }
  const TypeLiensDePartie* end() const { return FParties.data() + FParties.size(); }
  std::size_t size() const { return FParties.size(); }
  // The links under APartie; empty when the part is not there.
  std::span<const uint32_t> Liens(uint32_t APartie) const;

 private:
  std::span<const TypeLiensDePartie> FParties;
};

// One course concerned by a link, with its links by part.
struct TypeCoursDansLiensRessources {
  uint32_t NumeroCours = 0;
  TDictLiensRessources DictLiensRessources;
};

// What the conformity gives back.
struct TypeResultMiseEnConformite {
  bool AActionAnnulee = false;
  uint32_t ANombreCoursDepositionnes = 0;
  uint32_t ANombreGroupesModifies = 0;
  uint32_t ANombreCoursModifies = 0;
  TypeEnsembleCardinal AListeGroupeAExtraire;
  TypeEnsembleCardinal AListeCoursAExtraire;
  // Counts 0, not cancelled, both sets empty.
  void Init();
};

class TDonneesEleveEnCommunPourAffichage;

// The screen as the conformity sees it.
class IFicheElevesEnCommuns {
 public:
  // Shows the screen modally and fills AResultat.
  virtual void AfficherMiseEnConformite(TypeResultMiseEnConformite& AResultat) = 0;
  virtual void SetDonneesElevesEnCommun(TDonneesEleveEnCommunPourAffichage* ADonnees) = 0;

 protected:
  ~IFicheElevesEnCommuns() = default;
};

// A window that tells the user to wait (shown, then hidden).
class IFenetreAttenteConformite {
 public:
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;

 protected:
  ~IFenetreAttenteConformite() = default;
};

class TDonneesEleveEnCommun {
 public:
  TDonneesEleveEnCommun(TBaseXiKS& ABaseXi, const TypeParametresAffichage& AParamsAffEtudiant,
                        const TypeParametresAffichage& AParamsAffPromo);
  virtual ~TDonneesEleveEnCommun();
  TDonneesEleveEnCommun(const TDonneesEleveEnCommun&) = delete;
  TDonneesEleveEnCommun& operator=(const TDonneesEleveEnCommun&) = delete;

  // Searches the pairs (see the header); true when one was found.
  bool Initialiser(std::span<const uint32_t> ATabClasses, bool AUniquementPromoDuTableau,
                   bool AArretPremierPartieEleveEnCommun, bool AUniquementLiensAuto);
  // Rows of the pair table, headings included.
  int32_t NombreElementPartieEleveEnCommun() const { return int32_t(FPaires.size()); }
  TBaseXiKS& BaseXi() const { return FXiB; }

  // --- the tables ---
  // Row ANumero (from 1); nil outside the table.
  const TypePartieEleveEnCommun* PartieEleveEnCommun(uint32_t ANumero) const;
  const TypeEleveEnCommun* EleveEnCommun(uint32_t ANumero) const;
  // The pair rows in display order (line n of the screen: element n - 1).
  const std::vector<uint32_t>& PartiesDansOrdreAffichage() const;
  // The student rows of a pair ordered by label.
  std::vector<uint32_t> ElevesDePartie(uint32_t ANumeroPartieEleve) const;
  const std::vector<TypeCoursDansLiensRessources>& CoursDansLiens() const { return FCoursDansLiens; }
  // The link state of a pair row, set by the screen's link cell (nothing outside the table).
  void SetEtatDuLien(uint32_t ANumeroPartie, TypeEtatDuLien AEtat);

  // --- the user's choices ---
  // Toggles the student of row ANumeroEleveEnCommun in the part of side
  // ADroiteOuGauche (1: part 1, else part 2) of pair ANumeroPartie, in every
  // pair that shows that part; the link states follow.
  void ModifierRelationElevePartie(uint32_t ANumeroPartie, uint32_t ANumeroEleveEnCommun, int32_t ADroiteOuGauche);
  bool IlExisteAuMoinsUnEleveEnCommunPourPartieNumero(uint32_t ANumeroPartieEleve) const;
  int32_t NombreElevesCommunPourLaPartieNumero(uint32_t ANumeroPartieSelectionne) const;
  int32_t NombreElementsTableElevesEnCommunPourPartieNumero(uint32_t ANumeroPartieSelectionne) const;

  // --- applying them ---
  // Takes the unticked students out of their parts, then rebuilds the
  // courses in links. Raises on the first refusal.
  void ValiderLesModificationsSurLesEleves();
  // Takes the conflicting courses of each linked pair off the timetable and
  // removes the manual links the user took away. Raises on the first refusal.
  void MettreLesCoursEnConformite();
  // Both, in one transaction of the base, after checking every row still
  // stands; empty when done, else the refusal (and nothing changed).
  QString Valider();

  uint32_t NbCoursDepositionnes = 0;
  TypeEnsembleCardinal LstCoursAExt;

 protected:
  TDonneesEleveEnCommun(TBaseXiKS& ABaseXi, const TypeParametresAffichage& AParamsAffEtudiant,
                        const TypeParametresAffichage& AParamsAffPromo, bool APourAffichage);

 private:
  // Over a base at rest: the placed courses of the parts are read once
  // through ASuperpositions, which answers the overlaps.
  void ConstruireCoursDansLiens(TSuperpositionsConformite& ASuperpositions);
  bool ConstruireCouples(bool AArretPremierPartieEleveEnCommun, TSuperpositionsConformite& ASuperpositions);
  void AjouterCoupleEtEleves(uint32_t APromo, uint32_t APartie1, std::span<const uint32_t> AEleves,
                             uint32_t APartie2);
  // The year grid as the links cache reads it (first to last date).
  TIntervalDatetimeDynArray AnneeGrille() const;
  // The intervals cover the year AAnnee in one piece.
  static bool AutoToutelAnnee(std::span<const TypeIntervalDateTime> AIntervalles,
                              std::span<const TypeIntervalDateTime> AAnnee);
  // The course row of the courses in links; nil when none.
  const TypeCoursDansLiensRessources* CoursDansLiensDe(uint32_t ACours) const;
  // The course, through APartieDuCours, meets a course of the pair's other part at its place.
  bool CoursEnConflit(uint32_t ACours, uint32_t APartieDuCours, const TypeDomaine& ADomaineRelation,
                      uint32_t APartie1, uint32_t APartie2);
  // Empty when every row the validation would write still stands.
  QString VerifierRangees() const;

  TBaseXiKS& FXiB;
  TypeParametresAffichage FParamsAffEtudiant;
  TypeParametresAffichage FParamsAffPromo;
  bool FPourAffichage;
  std::vector<TypeCoursDansLiensRessources> FCoursDansLiens;
  std::vector<uint32_t> FIndexCoursDansLiens;  // by course: its position in FCoursDansLiens plus 1 (0: none)
  // What the dictionaries of the courses in links read: each row's parts
  // side by side, each part's links side by side.
  std::vector<TypeLiensDePartie> FPartiesDansLiens;
  std::vector<uint32_t> FLiensDansLiens;
  TXiPartieEleveEnCommun FPaires;  // the table of the pairs
  TXiEleveEnCommun FEleves;        // the table of the pairs' students
  // The search's: the promotions with a heading, the pairs (part 1, part 2)
  // with a row, the year read at its start.
  std::unordered_set<uint32_t> FPromosAvecEntete;
  std::unordered_set<uint64_t> FPairesDansTable;
  TIntervalDatetimeDynArray FAnneeRecherche;
  mutable std::vector<uint32_t> FOrdreAffichage;       // computed when asked
  mutable bool FOrdreAJour = false;
  std::vector<uint32_t> FTabPromos;
  bool FUniquementPromoDuTableau = false;
  bool FUniquementLiensAuto = false;
};

// The data object of the screen: it also counts what validation changed.
class TDonneesEleveEnCommunPourAffichage : public TDonneesEleveEnCommun {
 public:
  TDonneesEleveEnCommunPourAffichage(TBaseXiKS& ABaseXi, const TypeParametresAffichage& AParamsAffEtudiant,
                                     const TypeParametresAffichage& AParamsAffPromo)
      : TDonneesEleveEnCommun(ABaseXi, AParamsAffEtudiant, AParamsAffPromo, true) {}

  int32_t NbCoursModifies = 0;
  int32_t NbGroupesModifies = 0;
  TypeEnsembleCardinal LstGroupeAExt;
};

// Whether students in common have conflicting courses (stops at the first pair).
bool IlExisteDesElevesEnCommunEnConflit(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                        bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                        IFenetreAttenteConformite* AFenetreAttente);
// Searches the pairs and, with a screen, lets it run; true when conflicts were found.
bool MettreEnConformiteElevesEnCommun(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                      IFicheElevesEnCommuns* AFiche, bool AUniquementPromoDuTableau,
                                      bool AUniquementLiensAuto, TypeResultMiseEnConformite& AResultat,
                                      IFenetreAttenteConformite* AFenetreAttente);

}  // namespace ks
