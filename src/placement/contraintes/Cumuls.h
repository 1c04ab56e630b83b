// Amounts accumulated per place for the threshold constraints: at each start
// place, per week, what the cousins contribute (slots, counts, or bits of a
// mask), the greatest weekly amount, the weeks that received something, and
// optionally the detail of each contribution (the cousinage, its weeks, its
// amount; last added first), from which the diagnostic names the courses
// that exceed the threshold.
//
// A cumul is homogeneous while every contribution covered the evaluated
// resource, or came from at most one cousin resource that did not (a part
// of the resource: one TD of a class); a second such cousin resource makes
// it not homogeneous.
//
// Amounts saturate at plus or minus 2147483647 instead of wrapping.
//
// Ownership: a table owns its cumuls and details through two block
// allocators (blocks of the table's size) and frees them all with itself.
// Threads: one evaluation, on the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"
#include "database/xi/AllocateurParBloc.h"
#include "model/calendrier/Domaine.h"
#include "placement/grilles/Grilles.h"

namespace ks {

class TCousinage;
class TRessourceCousine;
class TRessourceEvaluee;

// One contribution to a cumul.
struct TDetailCumul {
  TDetailCumul* DetailSuivant = nullptr;
  const TCousinage* Cousinage = nullptr;
  TypeDomaine Domaine;
  int32_t Contrib = 0;
};

// The amount accumulated at one place.
struct TCumul {
  TDetailCumul* RefPremierDetail = nullptr;  // last added first
  // The evaluated resource while the cumul is homogeneous; nil after that.
  TRessourceEvaluee* FRessource = nullptr;
  // The first cousin resource that did not cover the evaluated resource.
  const TRessourceCousine* FRessourcePartielle = nullptr;
  int32_t CumulMax = 0;
  TypeDomaine Domaine;
  TypeIntegerParSemaine CumulParSemaine = {};  // [n - 1] is week n
  int32_t NbElems = 0;

  // Puts ADetail first (nil ignored).
  void AjouterDetail(TDetailCumul* ADetail);
  // No contribution yet, or the evaluated resource still stands.
  bool Homogene() const { return NbElems == 0 || FRessource != nullptr; }
  // AContribution added to each week of ADomaine (nothing for 0 or no week).
  void Incrementer(const TRessourceCousine* ACousine, const TypeDomaine& ADomaine, int32_t AContribution);
  // AMasque or-ed into each week of ADomaine (nothing for 0 or no week); the
  // greatest amount becomes infinite.
  void Disjonction(const TRessourceCousine* ACousine, const TypeDomaine& ADomaine, int32_t AMasque);
  // The non-zero values of ACumul on the weeks of ADomaine added.
  void Cumuler(const TRessourceCousine* ACousine, const TypeIntegerParSemaine& ACumul, const TypeDomaine& ADomaine);
  // The weeks of ADomaine that received something and whose amount is above ASeuil.
  TypeDomaine DomaineDepassantSeuil(int32_t ASeuil, const TypeDomaine& ADomaine) const;
  // The amounts, weeks, resource and count of AModele; no detail.
  void SetCumul(const TCumul& AModele);

 private:
  // Clears FRessource when ACousine does not cover it.
  void PerdreRessourceSiNonCouverte(const TRessourceCousine* ACousine);
};

class TCumuls : public TObject {
  KS_CLASSE_DECLAREE(TCumuls, TObject)
 public:
  // ATaille cumuls, none made yet; with or without details.
  TCumuls(int32_t ATaille, TRessourceEvaluee* ARessource, bool AAvecDetails = true);
  ~TCumuls() override;
  TCumuls(const TCumuls&) = delete;
  TCumuls& operator=(const TCumuls&) = delete;

  // Nil when absent or outside the table.
  TCumul* GetCumul(int32_t AIndex) const;
  // Made on first request for the table's resource; nil outside the table.
  TCumul* GetOrCreateCumul(int32_t AIndex);
  // The contribution (and its detail) added to the cumul AIndex.
  void IncrementerCumul(int32_t AIndex, const TCousinage& ACousinage, const TypeDomaine& ADomaine,
                        int32_t AContribution);
  void DisjonctionCumul(int32_t AIndex, const TCousinage& ACousinage, const TypeDomaine& ADomaine, int32_t AMasque);
  // No cumul was made yet.
  bool EstVide() const { return FEstVide; }
  bool AvecDetails() const { return FAvecDetails; }
  int32_t Taille() const { return int32_t(FCumuls.size()); }

 private:
  TDetailCumul* NouveauDetail(const TCousinage& ACousinage, const TypeDomaine& ADomaine, int32_t AContrib);

  bool FAvecDetails;
  TAllocateurObjets<TCumul> FAllocateurCumul;
  TAllocateurObjets<TDetailCumul> FAllocateurDetails;
  std::vector<TCumul*> FCumuls;
  bool FEstVide = true;
  TRessourceEvaluee* FRessource;
};

// One cumul per cell of a grid, addressed by coordinates; nothing outside.
class TCumulParPlace : public TCumuls {
  KS_CLASSE_DECLAREE(TCumulParPlace, TCumuls)
 public:
  TCumulParPlace(const TypeGrille& AGrille, TRessourceEvaluee* ARessource, bool AAvecDetails = true)
      : TCumuls(AGrille.NbCases(), ARessource, AAvecDetails), FGrille(AGrille) {}

  using TCumuls::DisjonctionCumul;
  using TCumuls::GetCumul;
  using TCumuls::IncrementerCumul;
  TCumul* GetCumul(const TypeCoordGrille& ACoord) const;
  void IncrementerCumul(const TypeCoordGrille& ACoord, const TCousinage& ACousinage, const TypeDomaine& ADomaine,
                        int32_t AContribution);
  void DisjonctionCumul(const TypeCoordGrille& ACoord, const TCousinage& ACousinage, const TypeDomaine& ADomaine,
                        int32_t AMasque);
  const TypeGrille& Grille() const { return FGrille; }

 private:
  TypeGrille FGrille;
};

}  // namespace ks
