/*
 * Links a list of resource kinds, a check box for their parts and two owner events. Initialiser
 * stores the events, fills the list and selects the line of FGenre without raising any event. A
 * later choice in the list runs CBTypeDonneesChange, which calls the first event, changes FGenre,
 * refreshes the box and calls the second event. The flag FAvecParties lives apart from the box, so
 * it outlasts the times when the box is hidden and unchecked.
 */
#include "ecran/impression/FrameGenreDonnees.h"

#include <QLabel>
#include <array>

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"

namespace ks {

// The label joins the first two texts. DeuxPoints carries its own spaces, which gives "Type de
// données à exporter : ".
KS_CHAINE_RESSOURCE(FrameGenreDonnees, TypeDonneesExport, "Type de données à exporter")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, DeuxPoints, " : ")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Matieres, "Matières")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Enseignants, "Enseignants")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Promotion, "Promotion")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Regroupement, "Regroupement")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Salles, "Salles")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, Etudiants, "Etudiants")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, AvecLesComposantes, "avec les composantes")
KS_CHAINE_RESSOURCE(FrameGenreDonnees, AvecLesTDOptions, "avec les TD/Options")

namespace {

using enum TypeGenreRessourceImp;

// The kinds of the list's lines, in order (students last, when managed).
constexpr std::array<TypeGenreRessourceImp, 6> cGenresLignes{MatiereImp, ProfesseurImp, ClasseImp,
                                                              GroupeImp,  SalleImp,      EleveImp};

}  // namespace

// Builds the controls only. The list stays empty and the label blank until Initialiser is called.
TFrameGenreDonnees::TFrameGenreDonnees(QWidget* AOwner) : TQSSkinFrame(AOwner) {
  resize(260, 64);
  FLabel = new QLabel(this);
  FLabel->setGeometry(8, 4, 244, 16);
  FCBTypeDonnees = new TQSbsSkinComboBox(this);
  FCBTypeDonnees->setGeometry(8, 22, 160, HauteurBoiteSaisie);
  FCBTypeDonnees->SetDropDownCount(16);
  FCBTypeDonnees->OnChange = [this](QObject*) { CBTypeDonneesChange(); };
  FCBAvecLesParties = new TQSSkinCheckBox(this);
  FCBAvecLesParties->setGeometry(8, 44, 200, 17);
  FCBAvecLesParties->OnClick = [this](QObject*) { CBAvecLesPartiesClick(); };
  FCBAvecLesParties->hide();
}

void TFrameGenreDonnees::Initialiser(bool AAvecParties, const TFrameEvent& AApresChangement,
                                     const std::function<void(QObject* ASender)>& AAvantChangement,
                                     bool AGestionParEleves) {
  FApresChangement = AApresChangement;
  FAvantChangement = AAvantChangement;
  FPartiesPermises = AAvecParties;
  FLabel->setText(FrameGenreDonnees_RS_TypeDonneesExport() + FrameGenreDonnees_RS_DeuxPoints());
  // Must come before the line is looked up: with five lines EleveImp would match none and the list
  // would show no selection.
  if (!AGestionParEleves && FGenre == EleveImp) FGenre = ProfesseurImp;
  FCBTypeDonnees->ViderSansEvenement();
  // Same order as cGenresLignes, because the index is the only link between a text and its kind.
  // Students stand last in both, so stopping at 5 lines drops them and moves no other index.
  const QString textes[] = {FrameGenreDonnees_RS_Matieres(), FrameGenreDonnees_RS_Enseignants(),
                            FrameGenreDonnees_RS_Promotion(), FrameGenreDonnees_RS_Regroupement(),
                            FrameGenreDonnees_RS_Salles(),    FrameGenreDonnees_RS_Etudiants()};
  const int lignes = AGestionParEleves ? 6 : 5;
  for (int i = 0; i < lignes; ++i) FCBTypeDonnees->AjouterSansEvenement(textes[i]);
  // Stays -1 when FGenre has no line, for example PartieImp given through SetGenre: nothing is
  // selected and FGenre keeps that value.
  int ligne = -1;
  for (int i = 0; i < lignes; ++i)
    if (cGenresLignes[std::size_t(i)] == FGenre) ligne = i;
  FCBTypeDonnees->SetItemIndexSansEvenement(ligne);
  MettreAJourCaseACocher();
}

// The flag is stored even when the box is hidden, and MettreAJourCaseACocher applies it when the
// box returns. isHidden reads the box's own state, so the answer does not depend on the window
// being on screen.
void TFrameGenreDonnees::MettreAvecParties(bool AValeur) {
  FAvecParties = AValeur;
  FCBAvecLesParties->SetCheckedSansEvenement(!FCBAvecLesParties->isHidden() && AValeur);
}

// The order matters to the owner: during FAvantChangement, Genre() still answers the old kind;
// during FApresChangement, the kind and the box are both up to date.
void TFrameGenreDonnees::CBTypeDonneesChange() {
  if (FAvantChangement) FAvantChangement(FCBTypeDonnees);
  const int ligne = FCBTypeDonnees->ItemIndex();
  // Index -1 (no selection) and an index past the filled lines leave FGenre alone. With five
  // lines, index 5 is below the array's size but fails the count test. Both events are called even
  // then.
  if (ligne >= 0 && ligne < int(cGenresLignes.size()) && ligne < FCBTypeDonnees->count())
    FGenre = cGenresLignes[std::size_t(ligne)];
  MettreAJourCaseACocher();
  if (FApresChangement) FApresChangement();
}

// Changes the flag alone; neither owner event is called for the box.
void TFrameGenreDonnees::CBAvecLesPartiesClick() {
  FAvecParties = FCBAvecLesParties->Checked() && !FCBAvecLesParties->isHidden();
}

// Reads FAvecParties without writing it. With the flag on, going from groups to rooms hides and
// unchecks the box, then going on to promotions shows it checked again.
void TFrameGenreDonnees::MettreAJourCaseACocher() {
  const bool visible = FPartiesPermises && (FGenre == GroupeImp || FGenre == ClasseImp);
  FCBAvecLesParties->setVisible(visible);
  FCBAvecLesParties->SetCaption(FGenre == GroupeImp ? FrameGenreDonnees_RS_AvecLesComposantes()
                                                    : FrameGenreDonnees_RS_AvecLesTDOptions());
  FCBAvecLesParties->SetCheckedSansEvenement(visible && FAvecParties);
}

}  // namespace ks
