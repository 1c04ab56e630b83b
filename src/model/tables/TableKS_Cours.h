// The courses of the planning: one row per course, a teaching activity of a
// duration (Duree, in places of the grid) that is placed at one place of
// the week grid on a set of weeks, or waits to be placed (its Place is then
// the grid's non-place, the number of places of a week). A course may be a
// father holding child courses (the kinship rows), a child, or simple; its
// resources are linked by the course-resource links.
//
// Who created and who last changed a course is a TypeModifiant pair whose
// Genre chooses the users' copies or the resources; the base's kind map
// resolves both. Owner and authors allow 0, and a lost one is set to 0 by
// the verifier rather than deleting the course.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's time parameters (not counted: the base owns them for
// longer than its tables).
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct ITempsGrille;

struct TypeCours {
  uint32_t Ident = 0;
  TypeParenteCours ParenteCours = TypeParenteCours::CoursPere;
  TypeEtatCours Etat = TypeEtatCours::EnEchec;
  TypeDomaine DomaineCours;         // weeks placed (in the placed states)
  TypeDomaine DomainePotentiel;     // weeks the course is to take place
  Boolean CoursMobile;              // on NombreSemaines weeks among the potential ones
  TypeEnsembleCompactabilite Compactabilite;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  int32_t AnciennePlace = 0;
  int32_t Place = 0;                // the non-place when not placed
  int32_t Duree = 0;                // in places of the grid
  int32_t NombreSemaines = 0;       // of a mobile course
  uint32_t NumeroMatiere = 0;
  uint32_t NumeroPonderationAvantApport = 0;
  uint32_t NumeroPonderationApresApport = 0;
  uint32_t NumeroPonderationT2 = 0;
  uint32_t NumeroTypologie = 0;
  uint32_t NumeroRegroupement = 0;  // 0 for none
  uint32_t NumeroRessourceEchec = 0;  // the resource that blocks the placement, 0 for none
  TColor CouleurRegroupement = 0;
  TypeRaisonEchec RaisonEchec = TypeRaisonEchec::Indetermine;
  TColor Couleur = 0;
  TypeSmallSet Familles;
  TypeProtectionAcces Protection = TypeProtectionAcces::AccesLibre;
  uint32_t Proprietaire = 0;        // owning user copy, 0 for none
  QString Memo;                     // several lines
  uint32_t EffectifCours = 0;
  TypeModifiant Createur;
  TypeModifiant DernierModifiant;
  TDateTime DateModif = 0;
  uint32_t DerniereModif = 0;
  TypeCausesReparation CauseReparation;
  uint32_t NumeroSite = 0;          // 0 for none
  TypePersistance Persistance = TypePersistance::epBase;
  uint32_t NumeroCoursCopie = 0;    // a working copy: the course it copies
  TypeStatusExportationVelmara StatusExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  Boolean RespecterPauses;
  Boolean AppelOblig;               // a roll call is mandatory
};
KS_TYPE_RECORD_DECLAREE(TypeCours)

KS_TABLE_EXTERNE(TypeCours)
class TXiCours_Base : public TXiSchema<TypeCours> {
  KS_TABLE_SCHEMA(TXiCours_Base, TypeCours)
  TCardinalDynArray IdentsParCreateur(uint32_t ANumero, TypeGenreModifiant AGenre) {
    return TrouverNumeros(IndexCreateur(), AGenre, ANumero);
  }
  TCardinalDynArray IdentsParDernierModifiant(uint32_t ANumero, TypeGenreModifiant AGenre) {
    return TrouverNumeros(IndexDernierModifiant(), AGenre, ANumero);
  }
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) {
    return TrouverNumeros(IndexProprietaireProtection(), AProprietaire);
  }
  // The working copies of a course.
  TCardinalDynArray IdentsParCoursCopie(uint32_t ACours) { return TrouverNumeros(IndexCoursCopie(), ACours); }
  TCardinalDynArray IdentsParMatiere(uint32_t AMatiere) { return TrouverNumeros(IndexMatiere(), AMatiere); }
  TCardinalDynArray IdentsParPonderationApresApport(uint32_t APonderation) {
    return TrouverNumeros(Index(9), APonderation);
  }
  TCardinalDynArray IdentsParPonderationAvantApport(uint32_t APonderation) {
    return TrouverNumeros(Index(10), APonderation);
  }
  TCardinalDynArray IdentsParPonderationT2(uint32_t APonderation) { return TrouverNumeros(Index(11), APonderation); }
  TCardinalDynArray IdentsParRegroupement(uint32_t ARegroupement) { return TrouverNumeros(Index(12), ARegroupement); }
  TCardinalDynArray IdentsParSite(uint32_t ASite) { return TrouverNumeros(Index(14), ASite); }

  TIndexComparaison<TypeCours>* IndexEtatParente() const { return Index(0); }
  TIndexComparaison<TypeCours>* IndexMatiere() const { return Index(1); }
  TIndexComparaison<TypeCours>* IndexPlace() const { return Index(2); }
  TIndexComparaison<TypeCours>* IndexParente() const { return Index(4); }
  TIndexComparaison<TypeCours>* IndexProprietaireProtection() const { return Index(5); }
  TIndexComparaison<TypeCours>* IndexCreateur() const { return Index(6); }
  TIndexComparaison<TypeCours>* IndexDernierModifiant() const { return Index(7); }
  TIndexComparaison<TypeCours>* IndexCoursCopie() const { return Index(8); }
};

class TXiCours : public TXiCours_Base {
  KS_CLASSE_DECLAREE(TXiCours, TXiCours_Base)
 public:
  // ATemps: the base's time parameters (nil: a new course's place is 0).
  TXiCours(TBaseXi* ABase, ITempsGrille* ATemps) : TXiCours_Base(ABase), FTemps(ATemps) {}

  // Predicates on one course; false when it does not exist.
  bool EstImposeOuTjsPose(uint32_t ANumero) const;
  // In a placed state: Impose, TjsPose or Pose.
  bool EstPose(uint32_t ANumero) const;
  bool EstCoursPere(uint32_t ANumero) const { return EstDeParente(ANumero, TypeParenteCours::CoursPere); }
  bool EstCoursFils(uint32_t ANumero) const { return EstDeParente(ANumero, TypeParenteCours::CoursFils); }
  bool EstCoursSimple(uint32_t ANumero) const { return EstDeParente(ANumero, TypeParenteCours::CoursSimple); }
  bool EstSuperposable(uint32_t ANumero) const;
  // DomaineCours holds exactly one week.
  bool EstSurUneSemaine(uint32_t ANumero) const;
  // Every father course (index ParenteCours).
  TCardinalDynArray IdentsCoursPeres() { return TrouverNumeros(IndexParente(), TypeParenteCours::CoursPere); }
  int32_t NombreParParente(TypeParenteCours AParente);
  // DomaineCours in a placed state, else DomainePotentiel; empty when the
  // course does not exist.
  TypeDomaine DomaineDuCours(uint32_t ANumero) const;
  // By AGenre: 0 weeks 1 to 52; 1 the weeks 1 to 52 not in DomaineCours; 2
  // DomaineCours; 3 DomainePotentiel; empty for another value or a missing course.
  TypeDomaine DomaineSelonGenre(uint32_t ANumero, int32_t AGenre) const;
  // The lines of Memo (CR, LF or CR LF); 0 when the course does not exist.
  int32_t NombreLignesMemo(uint32_t ANumero) const;
  // Memo in form AForme (TexteMultiLigne); empty when the course does not exist.
  void TexteMemo(uint32_t ANumero, int32_t AForme, bool& ATronque, QString& ATexte, const QString& ASeparateur,
                 int32_t ANumeroLigne) const;
  void TexteMemo(uint32_t ANumero, int32_t AForme, QString& ATexte, const QString& ASeparateur,
                 int32_t ANumeroLigne) const;

 protected:
  // A simple course to be placed at the non-place, subject 1, the default
  // weighting three times, the default typology, no site, open, of the base.
  void InitialiserNouveau(TypeCours& ARecord) override;

 private:
  bool EstDeParente(uint32_t ANumero, TypeParenteCours AParente) const;

  ITempsGrille* FTemps;
};

}  // namespace ks
