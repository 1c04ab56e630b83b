// What the students-in-common screen decides, apart from its widgets: the
// lines of its two lists (the pairs under their promotion, the students of
// the selected pair), which lines may be selected, the title of the student
// list, the link cell (its icon, its background, a click that takes a
// manual link away and gives it back), the presence cells (their ticks, a
// click that takes the student out of a part), the hints of the part
// columns, the validation, and the summary shown once the screen has closed.
//
// The widgets call the model on each event and repaint from it; the modal
// run itself is handed in (AExecuterModal), so that the whole screen runs
// without a display. A refused validation keeps the screen open with the
// refusal's text (Refus) and changes nothing; "Annuler" applies nothing.
//
// Threads: the main thread. Ownership: the model borrows the data object,
// which its creator (the conformity routine) frees after the run.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "placement/conformite/ElevesEnCommun.h"

namespace ks {

class TBaseXiKS;

// The picture of a link cell.
enum class TypeImageLien : uint8_t {
  Aucune,
  LienAutoNoir,
  LienAutoGris,
  LienManuel,
  LienManuelEtAutoNoir,
  LienManuelEtAutoGris,
};
// The name of the picture in the program's images ("" for none).
QString NomImageLien(TypeImageLien AImage);

class TModeleFicheElevesEnCommun : public IFicheElevesEnCommuns {
 public:
  // AExecuterModal shows the screen and answers true when it closed with
  // "Valider" (OK), false with "Annuler" or the close button.
  explicit TModeleFicheElevesEnCommun(std::function<bool(TModeleFicheElevesEnCommun&)> AExecuterModal);
  virtual ~TModeleFicheElevesEnCommun() = default;

  void AfficherMiseEnConformite(TypeResultMiseEnConformite& AResultat) override;
  void SetDonneesElevesEnCommun(TDonneesEleveEnCommunPourAffichage* ADonnees) override { FDonnees = ADonnees; }
  TDonneesEleveEnCommunPourAffichage* Donnees() const { return FDonnees; }

  // --- the list of pairs (lines from 1) ---
  int32_t NombreLignesParties() const;
  // The pair row of a line; 0 outside the list.
  uint32_t PartieDeLigne(int32_t ALigne) const;
  // A heading line (or a line outside the list) may not be selected.
  bool LigneSelectionnable(int32_t ALigne) const;
  // Selects the line when it may be, then shows its students; false when refused.
  bool SelectionnerLigne(int32_t ALigne);
  // No line selected (the student list gives way to the "no selection" label).
  void DeselectionnerLigne();
  int32_t LigneSelectionnee() const { return FLigneSelectionnee; }
  // The hint of a part cell (ACote 1 or 2): the part's whole label; empty elsewhere.
  QString HintPartie(int32_t ALigne, int32_t ACote) const;
  // The hint is shown when the text's width is at least the column's less 30 pixels.
  static bool HintAutorise(int32_t ALargeurTexte, int32_t ALargeurColonne) {
    return ALargeurTexte >= ALargeurColonne - 30;
  }
  // The link cell: its picture, and whether it takes the non-editable background.
  TypeImageLien ImageLien(int32_t ALigne) const;
  bool FondNonEditableLien(int32_t ALigne) const;
  // A click in the link cell: a manual link taken away, or given back.
  void CliquerLien(int32_t ALigne);

  // --- the list of students of the selected pair ---
  // Shown when exactly one pair is selected (else the "no selection" label).
  bool ListeElevesVisible() const { return PartieDeLigne(FLigneSelectionnee) != 0; }
  // "Étudiants concernés : <in both>/<all>".
  QString TitreEleveConcerne() const;
  // The label of part ACote (1 or 2) of the selected pair, promotion and
  // name ("" without a selection): the title of its presence column.
  QString LibellePartieSelectionnee(int32_t ACote) const;
  int32_t NombreLignesEleves() const { return int32_t(FEleves.size()); }
  // The student row of a line (from 1); 0 outside the list.
  uint32_t EleveDeLigne(int32_t ALigne) const;
  // The tick of a presence cell (ACote 1: part 1, 2: part 2).
  bool CocheVisible(int32_t ALigne, int32_t ACote) const;
  // A click in a presence cell: the student taken out of (or back into) the part.
  void CliquerPresence(int32_t ALigne, int32_t ACote);

  // --- "Valider" ---
  // Applies the choices under the waiting window; true when done (the
  // screen closes with OK), false with the refusal in Refus (it stays open).
  bool Valider(IFenetreAttenteConformite* AFenetreAttente);
  const QString& Refus() const { return FRefus; }

 private:
  void InitialiserAffichageListeEleveEnCommun();

  std::function<bool(TModeleFicheElevesEnCommun&)> FExecuterModal;
  TDonneesEleveEnCommunPourAffichage* FDonnees = nullptr;
  int32_t FLigneSelectionnee = 0;
  std::vector<uint32_t> FEleves;  // the student rows of the selected pair, by label
  QString FRefus;
};

// The summary of what the conformity changed; empty when nothing was.
QString TexteBilanMiseEnConformite(const TypeResultMiseEnConformite& AResultat);
// Shows the summary as an error without title; nothing when it is empty.
void AfficherBilanMiseEnConformite(const TypeResultMiseEnConformite& AResultat);

// Runs the conformity with the screen (its data handed over when there are
// conflicts); true when conflicts were found.
bool MettreEnConformiteElevesEnCommunAvecFiche(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               TypeResultMiseEnConformite& AResultat, IFicheElevesEnCommuns& AFiche,
                                               IFenetreAttenteConformite* AFenetreAttente);
// The same, then the summary; AModifie tells whether something changed.
// True unless the user cancelled.
bool MettreEnConformiteElevesEnCommunAvecBilan(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               bool& AModifie, IFicheElevesEnCommuns& AFiche,
                                               IFenetreAttenteConformite* AFenetreAttente);

}  // namespace ks
