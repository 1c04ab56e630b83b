/*
 * Lets the user switch an automatic export on and choose when it runs. Two pairs of radio buttons
 * share the frame, and FMonoposte decides which is shown: at closing or at saving, or else at a
 * fixed time or at an interval. Initialiser must come before the setters of those choices, which
 * do nothing when their pair is not the active one. User actions on the boxes end in
 * ParamsAutomatiqueClick, which copies the controls into the fields before calling the owner's
 * event. The time panel has its own path through an event filter and an entry in place.
 */
#include "ecran/impression/FrameParametresAutomatique.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/Saisies.h"

namespace ks {

KS_CHAINE_RESSOURCE(FrameParametresAutomatique, ActiverExport, "Activer l'export automatique")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, TesterMaintenant, "Tester maintenant")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, AChaqueFermeture, "A chaque fermeture")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, AChaqueEnregistrement, "A chaque enregistrement")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, AHeureFixe, "A heure fixe")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, ToutesLes, "Toutes les")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, CinqMinutes, "5 minutes")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, QuartDHeure, "1/4 d'heure")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, DemiHeure, "1/2 heure")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, UneHeure, "1 heure")
KS_CHAINE_RESSOURCE(FrameParametresAutomatique, Heures, "Heures")

namespace {

// Left margin and indent of the controls, then the tops of the two lines that follow the
// activation box.
constexpr int cMargeAuto = 8;
constexpr int cRetraitAuto = 24;
constexpr int cLigneAuto1 = 26;
constexpr int cLigneAuto2 = 48;

// Calls AClic when the watched widget is released under the left button.
class TFiltreClic : public QObject {
 public:
  // Holds a copy of the action. What the action captures must live as long as the filter stays
  // installed.
  explicit TFiltreClic(std::function<void()> AClic) : FClic(std::move(AClic)) {}
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    // The event type is tested first because it makes the cast to QMouseEvent valid. The enabled
    // test is needed since a filter sees mouse events before the widget does, even those a
    // disabled widget would ignore.
    if (AEvenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton && static_cast<QWidget*>(AObjet)->isEnabled()) {
      FClic();
      // Stops the release here, so the watched widget does not handle it as well.
      return true;
    }
    return QObject::eventFilter(AObjet, AEvenement);
  }

 private:
  std::function<void()> FClic;
};

// First x to the right of the control, in its parent's coordinates; the layout chains the controls
// with it.
int DroiteControle(const QWidget* AControle) { return AControle->x() + AControle->width(); }

}  // namespace

// Creates the controls with provisional positions: the radio buttons overlap two by two, and the
// time panel and the list start at x = 0. Initialiser sets the captions, the final places and what
// is visible.
TFrameParametresAuto::TFrameParametresAuto(QWidget* AOwner) : TQSSkinFrame(AOwner) {
  resize(420, 72);
  FPanelAuto = new QWidget(this);
  FPanelAuto->setGeometry(0, 0, width(), height());
  FCheckBoxActiver = new TQSSkinCheckBox(FPanelAuto);
  FCheckBoxActiver->setGeometry(cMargeAuto, 4, 300, 17);
  FCheckBoxActiver->OnClick = [this](QWidget*) { CheckBoxActiverClick(); };
  // The four radio buttons share one handler, which reads the state of all the controls instead of
  // asking which one was clicked.
  const auto radio = [this](int AY) {
    auto* r = new TQSSkinRadioButton(FPanelAuto);
    r->setGeometry(cRetraitAuto, AY, 100, 17);
    r->SetAutoSize(true);
    r->OnClick = [this](QWidget*) { ParamsAutomatiqueClick(); };
    return r;
  };
  FRadioHeureFixe = radio(cLigneAuto1);
  FRadioIntervalleHeures = radio(cLigneAuto2);
  FRadioFermeture = radio(cLigneAuto1);
  FRadioSave = radio(cLigneAuto2);
  FPanelHeureExport = new TQSbsSkinPanelEdit(FPanelAuto);
  FPanelHeureExport->setGeometry(0, cLigneAuto1, 50, HauteurBoiteSaisie);
  FPanelHeureExport->SetCaption(QStringLiteral("08h00"));
  // The panel's click is caught by a filter, which the frame owns through a unique_ptr and not as
  // a Qt child.
  FFiltreClic = std::make_unique<TFiltreClic>([this] { PanelHeureExportClick(); });
  FPanelHeureExport->installEventFilter(FFiltreClic.get());
  FCBFrequence = new TQSbsSkinComboBox(FPanelAuto);
  FCBFrequence->setGeometry(0, cLigneAuto2, 90, HauteurBoiteSaisie);
  FCBFrequence->OnChange = [this](QWidget*) { ParamsAutomatiqueClick(); };
  FButtonTester = new TQSbsSkinButton(FPanelAuto);
  FButtonTester->resize(110, 21);
  // FTest is read at the time of the click, so a later Initialiser can replace it without touching
  // the button.
  FButtonTester->OnClick = [this](QWidget* ASender) {
    if (FTest) FTest(ASender);
  };
}

// The child controls are deleted by the Qt base class, after this class's own members are gone.
// Both links are cut first, so that neither the filter nor the list's handler can reach members
// already destroyed.
TFrameParametresAuto::~TFrameParametresAuto() {
  FPanelHeureExport->removeEventFilter(FFiltreClic.get());
  FCBFrequence->OnChange = nullptr;
}

// Can be called again: texts, places, visibility and events are replaced. The activation box and
// the radio buttons keep their checked state, since nothing here sets it.
void TFrameParametresAuto::Initialiser(bool AMonoposte, bool AHorizontal, const TFrameEvent& AOnChange,
                                       const std::function<bool(bool AActiver)>& AVerifierActivation,
                                       const std::function<void(QObject* ASender)>& ATest, bool AAvecMinutes) {
  FMonoposte = AMonoposte;
  FOnChange = AOnChange;
  FVerifierActivation = AVerifierActivation;
  FTest = ATest;
  FAvecMinutes = AAvecMinutes;
  // Captions come before the layout, which reads the widths of the radio buttons; these are set to
  // size themselves automatically.
  FCheckBoxActiver->SetCaption(FrameParametresAutomatique_RS_ActiverExport());
  FButtonTester->SetCaption(FrameParametresAutomatique_RS_TesterMaintenant());
  FButtonTester->setVisible(bool(ATest));
  FRadioFermeture->SetCaption(FrameParametresAutomatique_RS_AChaqueFermeture());
  FRadioSave->SetCaption(FrameParametresAutomatique_RS_AChaqueEnregistrement());
  FRadioHeureFixe->SetCaption(FrameParametresAutomatique_RS_AHeureFixe());
  FRadioIntervalleHeures->SetCaption(FrameParametresAutomatique_RS_ToutesLes());
  if (AHorizontal) {
    FRadioHeureFixe->move(cRetraitAuto, cLigneAuto1);
    FPanelHeureExport->move(DroiteControle(FRadioHeureFixe) + 5, cLigneAuto1);
    FRadioIntervalleHeures->move(DroiteControle(FPanelHeureExport) + 40, cLigneAuto1);
    FCBFrequence->move(DroiteControle(FRadioIntervalleHeures) + 5, cLigneAuto1);
    // Takes the same place as the fixed time button. Only one of the two pairs is shown, so they
    // cannot cover each other.
    FRadioFermeture->move(FRadioHeureFixe->pos());
    FRadioSave->move(FRadioIntervalleHeures->pos());
    // The button anchored on the right, the frame widened when the line needs it.
    const int bouton = DroiteControle(FCBFrequence) + cMargeAuto;
    // Example with a button 110 wide: if the list ends at x = 330, the line needs 338 + 110 + 8 =
    // 456 pixels. A frame of 420 is widened to 456, and the button then lands at x = 338.
    if (bouton + FButtonTester->width() + cMargeAuto > width()) {
      resize(bouton + FButtonTester->width() + cMargeAuto, height());
      FPanelAuto->resize(width(), height());
    }
    FButtonTester->move(width() - cMargeAuto - FButtonTester->width(), cLigneAuto1 - 2);
  } else {
    FRadioHeureFixe->move(cRetraitAuto, cLigneAuto1);
    FRadioIntervalleHeures->move(cRetraitAuto, cLigneAuto2);
    // The wider of the two radio buttons fixes one common left edge for the time panel and the
    // list.
    const int apres = std::max(DroiteControle(FRadioHeureFixe), DroiteControle(FRadioIntervalleHeures)) + 5;
    FPanelHeureExport->move(apres, cLigneAuto1);
    FCBFrequence->move(apres, cLigneAuto2);
    FRadioFermeture->move(cRetraitAuto, cLigneAuto1);
    FRadioSave->move(cRetraitAuto, cLigneAuto2);
    FButtonTester->move(width() - cMargeAuto - FButtonTester->width(), cLigneAuto2 - 2);
  }
  FRadioFermeture->setVisible(AMonoposte);
  FRadioSave->setVisible(AMonoposte);
  FRadioHeureFixe->setVisible(!AMonoposte);
  FPanelHeureExport->setVisible(!AMonoposte);
  FRadioIntervalleHeures->setVisible(!AMonoposte);
  FCBFrequence->setVisible(!AMonoposte);
  if (!AMonoposte) {
    // Emptied first, so that a second call does not add the lines twice.
    FCBFrequence->ViderSansEvenement();
    if (AAvecMinutes) {
      for (const QString& texte : {FrameParametresAutomatique_RS_CinqMinutes(), FrameParametresAutomatique_RS_QuartDHeure(),
                                   FrameParametresAutomatique_RS_DemiHeure(), FrameParametresAutomatique_RS_UneHeure()})
        FCBFrequence->AjouterSansEvenement(texte);
    }
    // Eleven lines, from 2 to 12 hours. They start at index 4 after the short intervals, otherwise
    // at index 0; ParamsAutomatiqueClick relies on this shift.
    for (int heures = 2; heures <= 12; ++heures)
      FCBFrequence->AjouterSansEvenement(QString::number(heures) + u' ' + FrameParametresAutomatique_RS_Heures());
    // Both indexes stand for "2 Heures".
    FCBFrequence->SetItemIndexSansEvenement(AAvecMinutes ? 4 : 0);
  }
  MettreAJourActivation();
}

void TFrameParametresAuto::SetTexteActivation(const QString& ATexte) { FCheckBoxActiver->SetCaption(ATexte); }

void TFrameParametresAuto::SetTexteTest(const QString& ATexte) { FButtonTester->SetCaption(ATexte); }

// Set by the program, so neither the owner's verification nor its change event is called.
void TFrameParametresAuto::SetActif(bool AValeur) {
  FCheckBoxActiver->SetCheckedSansEvenement(AValeur);
  MettreAJourActivation();
}

// Checks one button of the pair and unchecks the other: false therefore means at each saving.
void TFrameParametresAuto::SetAChaqueFermeture(bool AValeur) {
  if (!FMonoposte) return;
  FRadioFermeture->SetCheckedSansEvenement(AValeur);
  FRadioSave->SetCheckedSansEvenement(!AValeur);
  // Read back from the button once both are set, so the field matches what is displayed.
  FAChaqueFermeture = FRadioFermeture->Checked();
}

// The counterpart for the other pair, where false means the interval.
void TFrameParametresAuto::SetHeureFixe(bool AValeur) {
  if (FMonoposte) return;
  FRadioHeureFixe->SetCheckedSansEvenement(AValeur);
  FRadioIntervalleHeures->SetCheckedSansEvenement(!AValeur);
  FAHeureFixe = FRadioHeureFixe->Checked();
  // The choice decides which of the time panel and the list is enabled.
  MettreAJourActivation();
}

// AHeure is kept whole, while only its hours and minutes are displayed: 0.25 shows 06 and 00
// around the user's separator.
void TFrameParametresAuto::SetHeure(TDateTime AHeure) {
  if (FMonoposte) return;
  FPanelHeureExport->SetCaption(FormatDateTime(QStringLiteral("hh:nn"), AHeure, FormatSettingsUtilisateur()).trimmed());
  FHeure = AHeure;
}

// Brings the enabled states in line with the boxes and changes no field, so it can be called at
// any time once the controls exist.
void TFrameParametresAuto::MettreAJourActivation() {
  const bool actif = FCheckBoxActiver->Checked();
  for (TQSSkinRadioButton* r : {FRadioFermeture, FRadioSave, FRadioHeureFixe, FRadioIntervalleHeures}) r->setEnabled(actif);
  // A choice's detail is open only when the export is active and that choice is checked; the time
  // panel's filter relies on this state to ignore clicks.
  FPanelHeureExport->setEnabled(actif && FRadioHeureFixe->Checked());
  FCBFrequence->setEnabled(actif && FRadioIntervalleHeures->Checked());
}

// The box has already changed when this runs, so the owner is asked about the new state, for
// switching off as well as on.
void TFrameParametresAuto::CheckBoxActiverClick() {
  const bool nouvelEtat = FCheckBoxActiver->Checked();
  if (FVerifierActivation && !FVerifierActivation(nouvelEtat)) {
    // A refusal puts the box back silently. Returning here leaves the fields unchanged and the
    // change event uncalled.
    FCheckBoxActiver->SetCheckedSansEvenement(!nouvelEtat);
    return;
  }
  ParamsAutomatiqueClick();
}

// Takes the whole state from the controls on every call, whichever one was used.
void TFrameParametresAuto::ParamsAutomatiqueClick() {
  MettreAJourActivation();
  FActif = FCheckBoxActiver->Checked();
  // A hidden button may still be checked from an earlier Initialiser, so it counts only when its
  // pair is shown.
  FAChaqueFermeture = FRadioFermeture->Checked() && !FRadioFermeture->isHidden();
  FAHeureFixe = FRadioHeureFixe->Checked() && !FRadioHeureFixe->isHidden();
  // FIntervalle keeps its last value while the other choices are in force.
  if (!FMonoposte && !FAHeureFixe) {
    int position = FCBFrequence->ItemIndex();
    if (FAvecMinutes) {
      if (position < 0) position = 4;
      constexpr int cMinutes[] = {5, 15, 30};
      FIntervalle = position < 3 ? DureeDepuisUnites(1440, cMinutes[position]) : DureeDepuisUnites(24, position - 2);
    } else {
      FIntervalle = DureeDepuisUnites(24, std::max(position, 0) + 2);
    }
  }
  // Last, so the owner reads fields that already agree with the controls.
  if (FOnChange) FOnChange();
}

// Opens the entry over the time panel, and changes the time and the text only when the entry
// succeeds.
void TFrameParametresAuto::PanelHeureExportClick() {
  TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
  // Keeps the time of day and drops the whole days: 2.25 gives 0.25, which is 6 hours.
  TDateTime heure = double(FHeure) - std::floor(double(FHeure));
  QString texte;
  if (!SaisieHeureDansFacade(FPanelHeureExport, FormatSettingsUtilisateur().TimeSeparator, false, false, nullptr,
                             touche, heure, texte))
    return;
  // The time and the text come from the same entry, so the field and the panel stay in agreement.
  FHeure = heure;
  FPanelHeureExport->SetCaption(texte);
}

}  // namespace ks
