/*
 * Builds modal message boxes, runs them and turns the way they end into a modal result. The
 * service translates the button bits into a set of kinds, has CreerDialogue make the box, fills it
 * and calls Afficher, which blocks until the box closes. A click or Escape goes through Cliquer,
 * which records the kind before ending the dialog, whereas Expirer ends it without recording one.
 * The number of a kind indexes the captions, the results and FBoutonsBarre alike, so these must
 * keep the order of TQSBDBouton. Setters that change the content call Disposer again, which
 * recomputes the whole layout.
 */
#include "ecran/controles/MessagesSkin.h"

#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "ecran/controles/Cadres.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/GestionSkin.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Canevas.h"

namespace ks {

KS_CHAINE_RESSOURCE(MessagesSkin, BoutonOui, "&Oui")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonOuiPourTous, "Oui pour tous")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonNon, "&Non")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonNonPourTous, "Non pour tous")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonAnnuler, "&Annuler")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonValider, "&Valider")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonReessayer, "&Réessayer")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonVoirDonnees, "Voir les données concernées")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonExtraireDonnees, "Extraire les données concernées")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonFermer, "&Fermer")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonCreer, "&Créer")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonInterrompre, "&Interrompre")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonExporter, "&Exporter")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonRapportErreur, "&Envoyer le rapport")
KS_CHAINE_RESSOURCE(MessagesSkin, BoutonSuppression, "Confirmer la suppression")
KS_CHAINE_RESSOURCE(MessagesSkin, TitreInformation, "Information")
KS_CHAINE_RESSOURCE(MessagesSkin, TitreConfirmation, "Confirmation")

namespace {

// Indexed by TQSBDBouton; the null entry is QSBAucun. The entries point to the resources, so the
// text is fetched at the time of each call and not when the table is set up.
const TChaineRessource* const CaptionsBoutons[16] = {
    nullptr,
    &MessagesSkin_RS_BoutonOui,
    &MessagesSkin_RS_BoutonOuiPourTous,
    &MessagesSkin_RS_BoutonNon,
    &MessagesSkin_RS_BoutonNonPourTous,
    &MessagesSkin_RS_BoutonAnnuler,
    &MessagesSkin_RS_BoutonValider,
    &MessagesSkin_RS_BoutonReessayer,
    &MessagesSkin_RS_BoutonVoirDonnees,
    &MessagesSkin_RS_BoutonExtraireDonnees,
    &MessagesSkin_RS_BoutonFermer,
    &MessagesSkin_RS_BoutonCreer,
    &MessagesSkin_RS_BoutonInterrompre,
    &MessagesSkin_RS_BoutonExporter,
    &MessagesSkin_RS_BoutonRapportErreur,
    &MessagesSkin_RS_BoutonSuppression,
};

// Same index as the captions: QSBNo is 3 and gives 7. QSBCreer (11) and QSBInterrompre (12) give
// 0, like QSBAucun, so only BoutonClique tells them from a box closed without a click.
constexpr int32_t ResultatsBoutons[16] = {0, 6, 14, 7, 13, 2, 1, 4, 1, 1, 1, 0, 0, 1, 1, 6};

// "Information" or "Confirmation", followed by " - " and the application's
// name when one is registered.
QString CaptionAvecApplication(const QString& ACaption) {
  Ptr<IInformationApplication> information;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) return ACaption;
  const QString nom = information->NomProduit();
  return nom.isEmpty() ? ACaption : ACaption + QStringLiteral(" - ") + nom;
}

// Used for the labels, the painted caption and the measures of LargeurAjustee alike: a font
// changed in just one of these places would make the computed width disagree with the text shown.
TFont PoliceMessage(bool AGras) {
  TFont police(QStringLiteral("Arial"), 0, clBlack, AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
  police.SetSize(9);
  return police;
}

}  // namespace

// The mask keeps the index inside the 16 entries: a value of 16 would wrap to 0 and give an empty
// caption.
QString CaptionBouton(TQSBDBouton ABouton) {
  const TChaineRessource* caption = CaptionsBoutons[size_t(ABouton) & 15];
  return caption ? (*caption)() : QString();
}

int32_t ModalResultBouton(TQSBDBouton ABouton) { return ResultatsBoutons[size_t(ABouton) & 15]; }

// The order of the list is the priority: with both no and cancel present, cancel wins. QSBFermer
// is the answer even when the set does not hold it, so a box with yes alone closes with result 1.
TQSBDBouton BoutonFermeture(const TQSBDBoutons& ABoutons) {
  for (TQSBDBouton bouton : {TQSBDBouton::QSBCancel, TQSBDBouton::QSBNoToAll, TQSBDBouton::QSBNo})
    if (ABoutons.Contient(bouton)) return bouton;
  return TQSBDBouton::QSBFermer;
}

TQSBDBoutons TraduireBoutonsMessage(const TypeBoutonsMessage& ABoutons) {
  const auto bit = [&ABoutons](int ABit) { return ABoutons.Contient(TypeBoutonMessage(ABit)); };
  TQSBDBoutons boutons;
  if (bit(0)) boutons.Inclure(TQSBDBouton::QSBYes);
  if (bit(1)) boutons.Inclure(TQSBDBouton::QSBNo);
  if (bit(2)) boutons.Inclure(TQSBDBouton::QSBCancel);
  // Bits 2 and 3 alone give cancel and OK; bits 0 and 3 give yes and "&Fermer". Both readings of
  // bit 3 end with result 1, but the kind differs, and with it the caption and the place on the
  // bar.
  if (bit(3)) {
    const TypeBoutonsMessage exactement{TypeBoutonMessage(2), TypeBoutonMessage(3)};
    boutons.Inclure(ABoutons == exactement ? TQSBDBouton::QSBOK : TQSBDBouton::QSBFermer);
  }
  if (bit(4)) boutons.Inclure(TQSBDBouton::QSBRetry);
  if (bit(6)) boutons.Inclure(TQSBDBouton::QSBYesToAll);
  if (bit(7)) boutons.Inclure(TQSBDBouton::QSBNoToAll);
  return boutons;
}

// ---------------------------------------------------------------------------

TQSDialogueMessage::TQSDialogueMessage(QWidget* AOwner, TQSbsSkinData* ASkinData, TypeDialogueMessage AGenre,
                                       const QString& ACaption, const TQSBDBoutons& ABoutons)
    : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint), TSkinnableParCompagnon(this), FGenre(AGenre) {
  switch (AGenre) {
    case TypeDialogueMessage::tdmInformation:
      FCaption = CaptionAvecApplication(MessagesSkin_RS_TitreInformation());
      FBoutons = {TQSBDBouton::QSBFermer};
      break;
    case TypeDialogueMessage::tdmConfirmation:
      FCaption = CaptionAvecApplication(MessagesSkin_RS_TitreConfirmation());
      FBoutons = ABoutons;
      break;
    case TypeDialogueMessage::tdmMrBrindel:
      FCaption = ACaption;
      FBoutons = {TQSBDBouton::QSBFermer};
      break;
    case TypeDialogueMessage::tdmBoiteDeDialogue:
      FCaption = ACaption;
      FBoutons = ABoutons;
      break;
  }
  // QSBAucun has no button. Left in a set of its own, it would make the set non-empty and Disposer
  // would show a bar with nothing on it.
  FBoutons.Exclure(TQSBDBouton::QSBAucun);
  setWindowTitle(FCaption);

  FCadre = NouveauCadre<TQSFrame>(this);
  FTitreMessage = new QLabel(FCadre);
  FTitreMessage->setFont(PoliceMessage(true).EnQFont());
  // Plain text stops Qt from guessing at rich text, so a message holding angle brackets is shown
  // as written.
  FTitreMessage->setTextFormat(Qt::PlainText);
  FTitreMessage->setWordWrap(true);
  FTexteMessage = new QLabel(FCadre);
  FTexteMessage->setFont(PoliceMessage(false).EnQFont());
  FTexteMessage->setTextFormat(Qt::PlainText);
  FTexteMessage->setWordWrap(true);
  FCaseBas = new TQSSkinCheckBox(this);
  FCaseBas->hide();
  FBarre = new QWidget(this);
  CreerBoutons();

  // The callback is in place before the skin data is given. Disposer comes last because it uses
  // the frame, the labels, the check box and the bar.
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
  if (ASkinData) SetQSSkinData(ASkinData);
  Disposer();
}

// The callbacks of the timer and of the skin companion capture this. Both go first, while the
// child widgets they reach still exist; the QDialog base deletes those afterwards.
TQSDialogueMessage::~TQSDialogueMessage() {
  FMinuterie.reset();
  FQSSkinInformations.reset();
}

// IInterface itself is answered through the ISkinnable base, so that repeated queries give the
// same pointer. Obj is written in both cases, with null when nothing matches. The box is not
// reference counted, so a pointer obtained here does not keep it alive.
HRESULT TQSDialogueMessage::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSDialogueMessage, ISkinnable, INCheckBoxable, IDelai, IGestionEmpilable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

void TQSDialogueMessage::CreerBoutons() {
  for (int genre = 15; genre >= 1; --genre) {
    const auto bouton = TQSBDBouton(genre);
    if (!FBoutons.Contient(bouton)) continue;
    auto* skinButton = new TQSbsSkinButton(FBarre);
    skinButton->SetCaption(CaptionBouton(bouton));
    skinButton->SetGroupeAlignement(TLeftRight::taRightJustify);
    // The kind is captured by value, so each button reports its own and not the last one of the
    // loop.
    skinButton->OnClick = [this, bouton](QWidget*) { Cliquer(bouton); };
    FBoutonsBarre[size_t(genre)] = skinButton;
  }
  // The tab order runs in kind order.
  QWidget* precedent = nullptr;
  // Walks the array upwards, skipping the null entries of absent kinds. Yes (1), no (3) and cancel
  // (5) are chained in that order, which is also left to right on the bar.
  for (TQSbsSkinButton* bouton : FBoutonsBarre) {
    if (!bouton) continue;
    if (precedent) QWidget::setTabOrder(precedent, bouton);
    precedent = bouton;
  }
}

TJeuxCouleurs TQSDialogueMessage::JeuCouleurs() const {
  // The companion is null once the destructor has reset it, hence the test before its use.
  TQSbsSkinData* skin = FQSSkinInformations ? FQSSkinInformations->GetQSSkinData() : nullptr;
  return skin && !skin->SkinJeuxCouleurs().EstVide() ? skin->SkinJeuxCouleurs() : JeuCouleursSouris();
}

// Only the frame stores a colour; the title band and the border read theirs from JeuCouleurs at
// each paint, so a repaint is enough for them.
void TQSDialogueMessage::AppliquerSkin(TQSbsSkinData*) {
  FCadre->SetColor(JeuCouleurs().CouleurLight);
  update();
}

// Works from top to bottom. With the default width of 418, a title 16 high and a text 32 high, y
// goes 8, 32, 72, so the frame is 72 high at y 26. The next element starts at 102, a bar without
// check box takes it to 132, and the box measures 434 by 140.
void TQSDialogueMessage::Disposer() {
  int largeur = FLargeur;
  int hauteur = 0;
  if (FControle) {
    largeur = FControle->width();
    hauteur = FControle->height();
    FControle->setGeometry(0, 0, largeur, hauteur);
    FTitreMessage->hide();
    FTexteMessage->hide();
  } else {
    int y = 8;
    const int largeurTexte = std::max(1, largeur - 16);
    for (QLabel* label : {FTitreMessage, FTexteMessage}) {
      label->setVisible(!label->text().isEmpty());
      if (label->text().isEmpty()) continue;
      const int h = label->heightForWidth(largeurTexte);
      label->setGeometry(8, y, largeurTexte, h);
      y += h + 8;
    }
    hauteur = std::max(y, 40);
  }
  FCadre->setGeometry(Bord, HauteurTitre + 4, largeur, hauteur);
  // QRect's bottom is the last row inside the rectangle, hence the 1 added before the gap of 4.
  int y = FCadre->geometry().bottom() + 1 + 4;
  if (!FCaseBas->Caption().isEmpty()) {
    FCaseBas->move(Bord + 8, y);
    FCaseBas->show();
    y += FCaseBas->height() + 4;
  } else {
    FCaseBas->hide();
  }

  // The bar: at least the buttons' widths, the highest kind rightmost.
  int largeurBoutons = 0;
  for (TQSbsSkinButton* bouton : FBoutonsBarre)
    if (bouton) largeurBoutons += bouton->width();
  // Wide buttons widen this layout only: FLargeur keeps the requested value. The labels were
  // measured before this and keep their narrower width, while the frame and a lent control are
  // resized below.
  largeur = std::max(largeur, largeurBoutons);
  if (FBoutons.EstVide()) {
    FBarre->hide();
  } else {
    FBarre->setGeometry(Bord, y, largeur, 30);
    FBarre->show();
    // Fills from the right edge towards the left: in a bar of 418, buttons 80 wide would stand at
    // 338, then 258.
    int x = largeur;
    for (int genre = 15; genre >= 1; --genre) {
      TQSbsSkinButton* bouton = FBoutonsBarre[size_t(genre)];
      if (!bouton) continue;
      bouton->move(x - bouton->width(), 2);
      x = bouton->x();
      bouton->SetGroupeAlignementIndex(1);
    }
    y += 30;
  }
  FCadre->resize(largeur, hauteur);
  if (FControle) FControle->resize(largeur, hauteur);
  setFixedSize(largeur + 2 * Bord, y + Bord);
}

void TQSDialogueMessage::paintEvent(QPaintEvent*) {
  const TJeuxCouleurs jeu = JeuCouleurs();
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush().Color = jeu.CouleurLight;
  canevas.FillRect(rect());
  canevas.Brush().Color = jeu.CouleurFoncee;
  canevas.FillRect(QRect(0, 0, width(), HauteurTitre));
  // The frame is drawn with the current brush, so this must come before the brush is made clear
  // for the text.
  canevas.FrameRgn(QRegion(rect()), 2, 2);
  canevas.Font() = PoliceMessage(true);
  canevas.Font().SetColor(clWhite);
  canevas.Brush().Style = TBrushStyle::bsClear;
  QRect titre(Bord, 0, width() - 2 * Bord, HauteurTitre);
  // DT_NOPREFIX keeps an ampersand of the caption visible, as in a product name, and a caption too
  // long for the band ends in an ellipsis.
  canevas.DrawText(FCaption, titre, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS);
}

void TQSDialogueMessage::showEvent(QShowEvent* AEvenement) {
  QDialog::showEvent(AEvenement);
  // The delay counts from the showing: SetDelai called on a hidden box only prepares the timer,
  // and this starts it.
  if (FMinuterie && FDelai > 0) {
    FMinuterie->SetInterval(FDelai);
    FMinuterie->SetEnabled(true);
  }
  // The default answer has the focus: the highest kind, rightmost.
  for (int genre = 15; genre >= 1; --genre)
    if (TQSbsSkinButton* bouton = FBoutonsBarre[size_t(genre)]) {
      // With yes, no and cancel, the focus goes to cancel (5).
      bouton->setFocus();
      break;
    }
}

// The kind is recorded before done, because Afficher reads it as soon as exec returns. The timer
// is stopped so that it cannot expire on an answered box.
void TQSDialogueMessage::Cliquer(TQSBDBouton ABouton) {
  FBoutonClique = ABouton;
  if (FMinuterie) FMinuterie->SetEnabled(false);
  done(ModalResultBouton(ABouton));
}

// QDialog calls this for Escape and for a close request. Going through Cliquer records a kind; the
// base version would leave QSBAucun, and Afficher would return 0.
void TQSDialogueMessage::reject() { Cliquer(BoutonFermeture(FBoutons)); }

void TQSDialogueMessage::SetDelai(uint32_t ADelaiMs) {
  FDelai = ADelaiMs;
  if (ADelaiMs == 0) {
    if (FMinuterie) FMinuterie->SetEnabled(false);
    return;
  }
  // The timer is created at the first non-zero delay and then reused, so a box without a delay
  // never has one.
  if (!FMinuterie) {
    FMinuterie = CreerMinuterie(ADelaiMs);
    FMinuterie->OnTimer = [this] { Expirer(); };
  }
  FMinuterie->SetInterval(ADelaiMs);
  // On a visible box the timer runs at once; otherwise it waits for showEvent.
  FMinuterie->SetEnabled(isVisible());
}

void TQSDialogueMessage::Expirer() {
  if (FMinuterie) FMinuterie->SetEnabled(false);
  // Closed without a click: the kind stays QSBAucun.
  if (isVisible()) done(ModalResultBouton(TQSBDBouton::QSBAucun));
}

QString TQSDialogueMessage::GetTexteMessage() { return FTexteMessage->text(); }
QString TQSDialogueMessage::GetTitreMessage() { return FTitreMessage->text(); }
QString TQSDialogueMessage::GetTexteCheckBoxBas() { return FCaseBas->Caption(); }

// The height of the wrapped text decides the size of the box, so a new text needs a new layout.
void TQSDialogueMessage::SetTexteMessage(const QString& ATexte) {
  FTexteMessage->setText(ATexte);
  Disposer();
}

void TQSDialogueMessage::SetTitreMessage(const QString& ATitre) {
  FTitreMessage->setText(ATitre);
  Disposer();
}

void TQSDialogueMessage::SetTexteCheckBoxBas(const QString& ATexte) {
  FCaseBas->SetCaption(ATexte);
  Disposer();
}

bool TQSDialogueMessage::GetCheckBoxBasChecked() { return FCaseBas->Checked(); }
void TQSDialogueMessage::SetCheckBoxBasChecked(bool AValeur) { FCaseBas->SetChecked(AValeur); }
int TQSDialogueMessage::GetLargeur() { return FLargeur; }

// Disposer takes 16 from this for the margins and keeps the text at least 1 wide. While a control
// is held, its own width is used and this value has no effect until it is taken out.
void TQSDialogueMessage::SetLargeur(int ALargeur) {
  FLargeur = std::max(1, ALargeur);
  Disposer();
}

void TQSDialogueMessage::SetControle(QWidget* AControle) {
  // The previous control is detached only if it is still in the frame; one that its owner has
  // already moved elsewhere keeps its new parent.
  if (FControle && FControle->parentWidget() == FCadre) FControle->setParent(nullptr);
  FControle = AControle;
  if (FControle) {
    // Qt hides a widget when its parent changes, hence the explicit show. The size is saved first
    // because Disposer fits the box to it. From here on the frame would delete the control along
    // with itself, so it must be taken out before the box is destroyed.
    const QSize taille = FControle->size();
    FControle->setParent(FCadre);
    FControle->resize(taille);
    FControle->show();
  }
  Disposer();
}

// The kind is reset so that the same box can be shown again without keeping an earlier answer. The
// result comes from the recorded kind, not from exec; a box that expired gives 0 either way.
int32_t TQSDialogueMessage::Afficher() {
  FBoutonClique = TQSBDBouton::QSBAucun;
  exec();
  return ModalResultBouton(FBoutonClique);
}

// ---------------------------------------------------------------------------

TGestionMessageSimpleSkin::TGestionMessageSimpleSkin(bool AInteractif)
    : TObjetInterfacable(true), FInteractif(AInteractif) {}

// The values are those of OK (1) and yes (6), so a confirmation that is not shown counts as
// accepted.
int32_t TGestionMessageSimpleSkin::ResultatParDefaut(TypeMessageSimple AType) {
  const auto genre = uint8_t(AType);
  return genre == 3 || genre == 4 ? 1 : 6;
}

// The box has no parent, so the caller must delete it. Kinds 0, 1 and 3 do not use ATitre here;
// the caller passes it on with SetTitreMessage.
TQSDialogueMessage* TGestionMessageSimpleSkin::CreerDialogue(TypeMessageSimple AType, const QString& ATitre,
                                                             const TQSBDBoutons& ABoutons) {
  // Without a skin manager the boxes are drawn unskinned.
  TQSbsSkinData* skin = nullptr;
  if (const Ptr<IGestionSkin> gestion = ExtensionGestionSkin()) skin = gestion->GetSkinDataPrincipal();
  switch (uint8_t(AType)) {
    case 0:
    case 3:
      return new TQSDialogueMessage(nullptr, skin, TypeDialogueMessage::tdmInformation, QString(), {});
    case 1:
      return new TQSDialogueMessage(nullptr, skin, TypeDialogueMessage::tdmConfirmation, QString(), ABoutons);
    case 4:
      return new TQSDialogueMessage(nullptr, skin, TypeDialogueMessage::tdmMrBrindel, ATitre, {});
    default:
      return new TQSDialogueMessage(nullptr, skin, TypeDialogueMessage::tdmBoiteDeDialogue, ATitre, ABoutons);
  }
}

// The 30 covers the 16 of margins that Disposer removes and leaves 14 spare: a line measuring 400
// gives a width of 430 and a label of 414, so it does not wrap.
int TGestionMessageSimpleSkin::LargeurAjustee(const QString& ATexte, const QString& ATitre) {
  TCanvas mesure;
  mesure.Font() = PoliceMessage(false);
  int largeur = 300;
  for (const QString& ligne : ATexte.split(QLatin1Char('\n')))
    largeur = std::max(largeur, mesure.TextWidth(ligne) + 30);
  mesure.Font() = PoliceMessage(true);
  return std::max(largeur, mesure.TextWidth(ATitre) + 30);
}

int32_t TGestionMessageSimpleSkin::AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons,
                                                   QObject* AControle, bool AAjusterLargeur, bool,
                                                   uint8_t AOptionCaseACocher) {
  if (!AAfficher) return ResultatParDefaut(AType);
  const std::unique_ptr<TQSDialogueMessage> dialogue(CreerDialogue(AType, ATitre, TraduireBoutonsMessage(ABoutons)));
  const bool titreDansLeMessage = AType == TypeMessageSimple::tmsInformation ||
                                  AType == TypeMessageSimple::tmsQuestion || AType == TypeMessageSimple::tmsErreur;
  // A lent control replaces the message: this branch returns before the texts, the stacking choice
  // and the width are applied.
  if (QWidget* controle = qobject_cast<QWidget*>(AControle)) {
    // The control is lent: it goes back to its parent, where it was.
    const QPointer<QWidget> garde(controle);
    QWidget* parent = controle->parentWidget();
    const QRect geometrie = controle->geometry();
    // Asked relative to the parent, so a control that is shown inside a currently hidden parent is
    // still restored as visible.
    const bool visible = controle->isVisibleTo(parent);
    dialogue->SetControle(controle);
    const int32_t resultat = dialogue->Afficher();
    // The modal loop can run code that deletes the control; the QPointer is then null and nothing
    // is restored.
    if (garde) {
      // Taken out while the box still exists, since its frame would delete the control as a child.
      // The geometry and the visibility follow setParent, which hides the widget.
      dialogue->SetControle(nullptr);
      controle->setParent(parent);
      controle->setGeometry(geometrie);
      controle->setVisible(visible);
    }
    return resultat;
  }
  // Other values leave the flag as the box was created, which is off.
  if (AOptionCaseACocher == 1 || AOptionCaseACocher == 2) dialogue->SetEmpilable(AOptionCaseACocher == 2);
  if (AAjusterLargeur) dialogue->SetLargeur(LargeurAjustee(ATexte, ATitre));
  if (titreDansLeMessage) dialogue->SetTitreMessage(ATitre);
  dialogue->SetTexteMessage(ATexte);
  return dialogue->Afficher();
}

int32_t TGestionMessageSimpleSkin::AfficherMessageTemporise(bool, const QString& ATexte, const QString& ATitre,
                                                            TypeMessageSimple AType, TypeBoutonsMessage ABoutons,
                                                            QObject*, bool, bool, uint8_t AOptionCaseACocher,
                                                            uint32_t ADelaiMs) {
  const std::unique_ptr<TQSDialogueMessage> dialogue(CreerDialogue(AType, ATitre, TraduireBoutonsMessage(ABoutons)));
  if (AOptionCaseACocher == 1 || AOptionCaseACocher == 2) dialogue->SetEmpilable(AOptionCaseACocher == 2);
  // Set before the showing, so showEvent starts the countdown. With 0 the box waits for an answer
  // like an ordinary one.
  if (ADelaiMs > 0) dialogue->SetDelai(ADelaiMs);
  if (AType == TypeMessageSimple::tmsInformation || AType == TypeMessageSimple::tmsQuestion ||
      AType == TypeMessageSimple::tmsErreur)
    dialogue->SetTitreMessage(ATitre);
  dialogue->SetTexteMessage(ATexte);
  // The kinds these boxes can hold have non-zero results, and so does Escape, so a 0 here tells
  // the caller that the delay ran out.
  return dialogue->Afficher();
}

KS_CLASSE_DEFINIE(TGestionMessageSimpleSkin)

}  // namespace ks
