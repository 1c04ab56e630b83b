/*
 * Builds the course filter from a table: Panneaux describes the panels, the constructor turns them
 * into widgets, and FCases ties each option box to its bit. Initialiser stores the kind and the
 * choices, then MettreAJourPanneaux shows and stacks the panels that apply, and AfficherFiltre
 * checks the boxes. A click only notifies the owner, which gets the new set by calling LireFiltre.
 * The position of a panel in the table is its identity: the visibility array and the header's
 * accessors use the same indexes 0 to 5.
 */
#include "ecran/impression/FrameImpKS_FiltreCours.h"

#include <QLabel>
#include <QScrollBar>

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/ControlesSkin.h"

namespace ks {

// Some texts serve several boxes: "Cours de la promotion" appears in four places, each with its
// own bit. The caption therefore cannot identify an option.
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursAnnules, "Cours annulés")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, PourUnRegroupement, "Pour un regroupement")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesComposantes, "Cours des composantes")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, PourUnDiplome, "Pour une promotion")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDuDiplome, "Cours de la promotion")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesTD, "Cours des TD")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesOptions, "Cours des options")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesDiplomesLies, "Cours des promotions liées")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, PourUnTD, "Pour un TD")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesPartiesLiees, "Cours des TD et options lié(e)s")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, PourUneOption, "Pour une option")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, PourUnePartition, "Pour une partition")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, CoursDesTDEtOptions, "Cours des TD et options")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, FusionCoursPartie, "Regrouper les cours des TD et Options")
KS_CHAINE_RESSOURCE(FrameImpKS_FiltreCours, DemandesReservation, "Demandes de réservation")

namespace {

using enum TypeOptionFiltreCours;
using enum TypeGenreRessourceImp;

// The panel heights in Panneaux are written by hand to fit these values. The group panel has 4 +
// 14 + 16 = 34 pixels; the promotion panel has 4 + 3 x 14 + 10 x 16 = 206, within its 215.
// Changing a value here means checking those heights again.
constexpr int cHauteurLibelle = 14;
constexpr int cHauteurCase = 16;
constexpr int cMargeFiltre = 4;

// A line of a panel: a label (no option) or a box and its bit.
struct TLigne {
  // Points to the resource text, which is called for its string when the control is built. The
  // object must outlive the table, so a temporary cannot be passed to the two helpers below.
  const TChaineRessource* Texte;
  bool Case;
  TypeOptionFiltreCours Option;
};

// Hauteur is not computed from Lignes: a line added without raising it may be cut off at the
// panel's bottom edge.
struct TPanneau {
  int Hauteur;
  std::vector<TLigne> Lignes;
};

// Keep the order, and add new panels at the end: FPanels is filled in this order and read by fixed
// index. The panel without lines holds index 4, which keeps the booking requests at 5.
std::vector<TPanneau> Panneaux() {
  using R = const TChaineRessource&;
  // The option given to a label is a filler: the constructor reads Option only for lines where
  // Case is true.
  const auto libelle = [](R ATexte) { return TLigne{&ATexte, false, impQueCoursDuDomaine}; };
  const auto boite = [](R ATexte, TypeOptionFiltreCours AOption) { return TLigne{&ATexte, true, AOption}; };
  return {
      {22, {boite(FrameImpKS_FiltreCours_RS_CoursAnnules, impAvecCoursAnnules)}},
      {34,
       {libelle(FrameImpKS_FiltreCours_RS_PourUnRegroupement),
        boite(FrameImpKS_FiltreCours_RS_CoursDesComposantes, impAvecComposantePourGroupe)}},
      {215,
       {libelle(FrameImpKS_FiltreCours_RS_PourUnDiplome),
        boite(FrameImpKS_FiltreCours_RS_CoursDuDiplome, impAvecClassePourClasse),
        boite(FrameImpKS_FiltreCours_RS_CoursDesTD, impAvecPartiePourClasse),
        boite(FrameImpKS_FiltreCours_RS_CoursDesOptions, impAvecOptionPourClasse),
        boite(FrameImpKS_FiltreCours_RS_CoursDesDiplomesLies, impAvecClasseLieePourClasse),
        libelle(FrameImpKS_FiltreCours_RS_PourUnTD),
        boite(FrameImpKS_FiltreCours_RS_CoursDuDiplome, impAvecClassePourPartie),
        boite(FrameImpKS_FiltreCours_RS_CoursDesPartiesLiees, impAvecPartiePourPartie),
        boite(FrameImpKS_FiltreCours_RS_CoursDesDiplomesLies, impAvecClasseLieePourPartie),
        libelle(FrameImpKS_FiltreCours_RS_PourUneOption),
        boite(FrameImpKS_FiltreCours_RS_CoursDuDiplome, impAvecClassePourOption),
        boite(FrameImpKS_FiltreCours_RS_CoursDesPartiesLiees, impAvecPartiePourOption),
        boite(FrameImpKS_FiltreCours_RS_CoursDesDiplomesLies, impAvecClasseLieePourOption)}},
      {50,
       {libelle(FrameImpKS_FiltreCours_RS_PourUnePartition),
        boite(FrameImpKS_FiltreCours_RS_CoursDuDiplome, impAvecClassePourPartition),
        boite(FrameImpKS_FiltreCours_RS_CoursDesTDEtOptions, impAvecTDPourPartition)}},
      {33, {}},  // the grouping of TD and option courses, never shown
      {22, {boite(FrameImpKS_FiltreCours_RS_DemandesReservation, impAvecDemandeReservation)}},
  };
}

}  // namespace

TFrameFiltreCoursAImprimer::TFrameFiltreCoursAImprimer(QWidget* AOwner) : TQSSkinFrame(AOwner) {
  resize(260, 300);
  FScrollBoxFiltre = new TQSbsSkinScrollBox(this);
  FScrollBoxFiltre->setGeometry(0, 0, width(), height());
  FScrollBoxFiltre->setFrameShape(QFrame::NoFrame);
  // Created without a parent, because setVerticalScrollBar gives it to the scroll box. The filter
  // panel is likewise handed over by setWidget.
  FVScrollBar = new TQSbsSkinScrollBar(Qt::Vertical);
  FScrollBoxFiltre->setVerticalScrollBar(FVScrollBar);
  FScrollBoxFiltre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* panelFiltre = new TQSSkinPanel;
  panelFiltre->setFrameShape(QFrame::NoFrame);
  FPanelFiltreCours = panelFiltre;
  // The scroll bar's width is left free on the right, so the panel fits beside it; the horizontal
  // bar is turned off.
  FPanelFiltreCours->setFixedWidth(width() - FVScrollBar->sizeHint().width());
  const int largeur = FPanelFiltreCours->width();
  for (const TPanneau& panneau : Panneaux()) {
    auto* panel = new TQSSkinPanel(FPanelFiltreCours);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(0, 0, largeur, panneau.Hauteur);
    int y = cMargeFiltre;
    for (const TLigne& ligne : panneau.Lignes) {
      if (ligne.Case) {
        auto* boite = new TQSSkinCheckBox(panel);
        boite->setGeometry(16, y, largeur - 24, cHauteurCase - 1);
        boite->SetCaption((*ligne.Texte)());
        // One handler for all the boxes, with the clicked box passed on as sender.
        boite->OnClick = [this](QObject* ASender) { CheckBoxFiltreCoursClick(ASender); };
        // Only boxes recorded here take part in AfficherFiltre, LireFiltre and CaseDe.
        FCases.push_back({boite, ligne.Option});
        y += cHauteurCase;
      } else {
        auto* label = new QLabel((*ligne.Texte)(), panel);
        label->setGeometry(4, y, largeur - 8, cHauteurLibelle);
        y += cHauteurLibelle;
      }
    }
    FPanels.push_back(panel);
  }
  // Needs the loop to be finished, as it uses the fifth panel. The box is not added to FCases, so
  // it has no bit and does not affect the filter.
  FFusionCoursPartie = new TQSSkinCheckBox(FPanels[4]);
  FFusionCoursPartie->setGeometry(16, cMargeFiltre, largeur - 24, cHauteurCase - 1);
  FFusionCoursPartie->SetCaption(FrameImpKS_FiltreCours_RS_FusionCoursPartie());
  FFusionCoursPartie->OnClick = [this](QObject* ASender) { CheckBoxFiltreCoursClick(ASender); };
  FScrollBoxFiltre->setWidget(FPanelFiltreCours);
  // Qt asks for this explicit call when a widget is given to a scroll area that is already
  // visible.
  FPanelFiltreCours->show();
  // With the initial values no panel applies, so the filter panel starts empty and 5 pixels high.
  MettreAJourPanneaux();
}

// The fields are set first because MettreAJourPanneaux reads them. The boxes are then checked
// silently, so AOnChange is not called from here.
void TFrameFiltreCoursAImprimer::Initialiser(TypeGenreRessourceImp AGenre, const TypeOptionsFiltreCours& AFiltre,
                                             bool AAvecCoursAnnules, bool /*AInutilise*/,
                                             const std::function<void(QObject* ASender)>& AOnChange,
                                             bool AAvecPartitions) {
  FGenre = AGenre;
  FAvecCoursAnnules = AAvecCoursAnnules;
  FOnChange = AOnChange;
  // Asking for partitions is not enough: for a group or a teacher the field becomes false, and
  // AvecPartitions answers this filtered value.
  FAvecPartitions = AAvecPartitions && (AGenre == ClasseImp || AGenre == PartieImp);
  MettreAJourPanneaux();
  AfficherFiltre(AFiltre);
}

// One entry per panel, in the order of Panneaux. For a group without cancelled courses, panel 1
// goes to y = 0 and panel 2 to y = 34, and the height is 34 + 215 + 5 = 254.
void TFrameFiltreCoursAImprimer::MettreAJourPanneaux() {
  const bool montres[] = {FAvecCoursAnnules,
                          FGenre == GroupeImp,
                          FGenre == GroupeImp || FGenre == ClasseImp || FGenre == PartieImp,
                          FAvecPartitions,
                          false,
                          FGenre == SalleImp};
  int y = 0;
  for (std::size_t i = 0; i < FPanels.size(); ++i) {
    FPanels[i]->setVisible(montres[i]);
    // A hidden panel keeps its old position and takes no room, so the next one shown moves up into
    // its place.
    if (!montres[i]) continue;
    FPanels[i]->move(0, y);
    y += FPanels[i]->height();
  }
  FPanelFiltreCours->setFixedHeight(y + 5);
}

void TFrameFiltreCoursAImprimer::AfficherFiltre(const TypeOptionsFiltreCours& AFiltre) {
  for (const TCase& c : FCases) c.Case->SetCheckedSansEvenement(AFiltre.Contient(c.Option));
}

// The tests look at the box itself, not at what contains it. isHidden stays false for a box whose
// panel is hidden, and isEnabledTo the parent ignores a disabled panel or frame, so neither of
// these empties the filter.
TypeOptionsFiltreCours TFrameFiltreCoursAImprimer::LireFiltre() const {
  TypeOptionsFiltreCours filtre;
  for (const TCase& c : FCases)
    if (c.Case->Checked() && c.Case->isEnabledTo(c.Case->parentWidget()) && !c.Case->isHidden())
      filtre.Inclure(c.Option);
  return filtre;
}

// Each option occurs once in the table, so the first match is the only one. Test the result before
// using it: the filler option of the labels, for instance, has no box.
TQSSkinCheckBox* TFrameFiltreCoursAImprimer::CaseDe(TypeOptionFiltreCours AOption) const {
  for (const TCase& c : FCases)
    if (c.Option == AOption) return c.Case;
  return nullptr;
}

// Also receives the clicks of FFusionCoursPartie. An empty event is allowed and makes the click
// silent.
void TFrameFiltreCoursAImprimer::CheckBoxFiltreCoursClick(QObject* ASender) {
  if (FOnChange) FOnChange(ASender);
}

}  // namespace ks
