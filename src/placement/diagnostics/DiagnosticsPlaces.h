// The per-place answers of an evaluation of every place of a course, which
// the course service reads when a user places the course by hand:
// - TDiagnostic: per place, the weeks of each cause, and three summaries
//   (entry 0 the tolerated weeks, entry 1 the public holidays, entry 2 the
//   blocking weeks; entries 3 to 28 each cause's own weeks);
// - TDiagnostics: one TDiagnostic for the course itself, one for all its
//   resources together, one for its resources other than rooms, one for
//   everything, and one per (resource, link row);
// - TValPlaces: per place, the value week by week, the refused weeks, the
//   causes week by week, the best weeks found and whether the place is
//   possible.
// A place number outside a table reads the empty value and writes nothing.
//
// Threads: one operation, on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/diagnostics/Symptomes.h"

namespace ks {

class TBaseXiKS;

class TDiagnostic : public TObject {
  KS_CLASSE_DECLAREE(TDiagnostic, TObject)
 public:
  static constexpr int32_t cEntreeToleree = 0;
  static constexpr int32_t cEntreeFerie = 1;
  static constexpr int32_t cEntreeBloquante = 2;
  static constexpr int32_t cPremiereEntreeCause = 3;
  static constexpr int32_t cNombreEntrees = cPremiereEntreeCause + cNombreSymptomes;
  using TypeEntrees = std::array<TypeDomaine, cNombreEntrees>;

  // ANombrePlaces places, every set empty.
  explicit TDiagnostic(int32_t ANombrePlaces);

  // Every set emptied.
  void Initialiser();
  // Nothing for DAucune (or a cause out of range); else the weeks join the
  // cause's own entry and, as listed, entry 0, 1 or 2 (neither for the wishes).
  void Ajouter(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno);
  TypeDomaine DomaineFerie(int32_t APlace) const { return Entree(APlace, cEntreeFerie); }
  TypeDomaine DomaineBloquant(int32_t APlace) const { return Entree(APlace, cEntreeBloquante); }
  TypeDomaine DomaineTolere(int32_t APlace) const { return Entree(APlace, cEntreeToleree); }
  TypeDomaine DomaineCause(int32_t APlace, TypeDiagnostic ACause) const {
    return DiagnosticValide(ACause) ? Entree(APlace, cPremiereEntreeCause + int32_t(ACause)) : TypeDomaine();
  }
  // The causes whose weeks at the place meet ADomaineDiagno.
  TypeDiagnostics DiagnosticsParDomaine(int32_t APlace, const TypeDomaine& ADomaineDiagno) const;
  int32_t Nombre() const { return int32_t(FTable.size()); }

 private:
  TypeDomaine Entree(int32_t APlace, int32_t AEntree) const;
  std::vector<TypeEntrees> FTable;
};

class TDiagnostics : public TObject {
  KS_CLASSE_DECLAREE(TDiagnostics, TObject)
 public:
  // The key of a resource's own diagnostic: (resource, link row).
  using TypeCle = std::pair<uint32_t, uint32_t>;

  // The four cumulative diagnostics of ANombrePlaces places, no resource's own.
  TDiagnostics(TBaseXiKS& ABaseXi, uint32_t ANombrePlaces);
  ~TDiagnostics() override;

  // Keeps the flag; empties the four cumulative diagnostics; drops every resource's own.
  void Initialiser(bool ACoursContraintEstUnPere);
  // Nothing when ADomaine is empty. For a resource (0: the resource table's
  // current article): nothing when its article does not exist; else the
  // all-resources cumul, its own diagnostic (made on first use; key:
  // the resource and the link row, 0 for a father course, else 0 meaning
  // the link table's current article) and, unless it is a room, the cumul
  // without rooms. For the course: the course's own. Always: the cumul of
  // everything.
  void Ajouter(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno,
               TypeGenreDiagnostic AGenreDiagno, uint32_t ANumeroRessource, uint32_t ANumeroRelationCours);
  // ADomaine kept as AGenreDomaine says: within the course's weeks, outside
  // them, within its potential weeks, or whole.
  TypeDomaine FiltreDomaine(const TypeDomaine& ADomaine, TypeGenreDomaine AGenreDomaine) const;
  // The holiday (blocking) weeks of the course and of its resources at the place, filtered.
  TypeDomaine DomaineFerieCours(int32_t APlace, TypeGenreDomaine AGenreDomaine) const;
  TypeDomaine DomaineBloquantCours(int32_t APlace, TypeGenreDomaine AGenreDomaine) const;
  // The causes of everything whose weeks at the place meet ADomaineDiagno.
  TypeDiagnostics DiagnosticsCumulSurDomainePlaceParDomaine(int32_t APlace, const TypeDomaine& ADomaineDiagno) const;

  const TDiagnostic& DiagnosticCours() const { return *FDiagnosticCours; }
  const TDiagnostic& CumulDiagnosticsRessources() const { return *FCumulDiagnosticsRessources; }
  const TDiagnostic& CumulDiagnosticsRessourcesSansSalle() const { return *FCumulDiagnosticsRessourcesSansSalle; }
  const TDiagnostic& CumulTousDiagnoSurDomaineCours() const { return *FCumulTousDiagnoSurDomaineCours; }
  // The own diagnostic of (resource, link row); nil when it has none.
  const TDiagnostic* DiagnosticRessource(uint32_t ANumeroRessource, uint32_t ANumeroRelationCours) const;
  // Every resource's own diagnostic, by ascending key.
  const std::map<TypeCle, std::unique_ptr<TDiagnostic>>& TableDiagnosticsRessources() const {
    return FTableDiagnosticsRessources;
  }
  bool CoursContraintEstUnPere() const { return FCoursContraintEstUnPere; }

  // The course's placed and potential weeks, set by the caller before filtering.
  TypeDomaine FDomaineCours;
  TypeDomaine FDomainePotentiel;

 private:
  TBaseXiKS& FBaseXi;
  uint32_t FNombrePlaces;
  bool FCoursContraintEstUnPere = false;
  std::unique_ptr<TDiagnostic> FDiagnosticCours;
  std::unique_ptr<TDiagnostic> FCumulDiagnosticsRessources;
  std::unique_ptr<TDiagnostic> FCumulDiagnosticsRessourcesSansSalle;
  std::unique_ptr<TDiagnostic> FCumulTousDiagnoSurDomaineCours;
  std::map<TypeCle, std::unique_ptr<TDiagnostic>> FTableDiagnosticsRessources;
};

// The causes of each week: [n - 1] is week n.
using TypeDiagnosticsHebdo = std::array<TypeDiagnostics, 52>;

struct TypeValPlace {
  TypeIntegerParSemaine ValInt = {};
  TypeDomaine Impossible;
  TypeDiagnosticsHebdo Diagnostics{};
  TypeDomaine MeilleurDomaine;
  bool PlacePossible = false;
  TypeCategorieSymptome CategorieMeilleurDomaine = cCategorieLibre;
};

class TValPlaces : public TObject {
  KS_CLASSE_DECLAREE(TValPlaces, TObject)
 public:
  // ANombrePlaces places, zeroed; the whole year counts.
  explicit TValPlaces(int32_t ANombrePlaces);

  // Every place zeroed; the whole year counts.
  void Init();
  // The refused weeks of the place within the weeks that count.
  TypeDomaine DomaineImpossible(int32_t APlace) const;
  // The best weeks and the refused weeks, each within the weeks that count;
  // the place is possible when the best weeks are not empty, do not meet the
  // refused ones and number at least ANbSemainesRequises.
  void SetMeilleurDomaine(int32_t APlace, int32_t ANbSemainesRequises, const TypeDomaine& AMeilleurDomaine,
                          const TypeDomaine& ADomaineImpossible, TypeCategorieSymptome ACategorieMeilleurDomaine);
  // Unless the cause is DAucune or a wish, the weeks become refused; the
  // cause joins each week's causes; then, when ADiagnostics is given, its
  // Ajouter with the same arguments.
  void Interdire(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno,
                 TypeGenreDiagnostic AGenreDiagno, TDiagnostics* ADiagnostics, uint32_t ANumeroRessource,
                 uint32_t ANumeroRelationCours);
  // For each week w of ADomaine, the value of w + AValeurs[w], saturating at
  // plus or minus 2147483647 (which stay).
  void IntegrerNouvelleValeur(int32_t APlace, const TypeIntegerParSemaine& AValeurs, const TypeDomaine& ADomaine);

  // The place's record; nil outside the table.
  const TypeValPlace* Place(int32_t APlace) const;
  int32_t Nombre() const { return int32_t(FTable.size()); }
  TypeDomaine FDomaineEvaluation;

 private:
  TypeValPlace* PlaceModifiable(int32_t APlace);
  std::vector<TypeValPlace> FTable;
};

}  // namespace ks
