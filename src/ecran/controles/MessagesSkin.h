// The program's message boxes on the skin, and the simple-message service
// that shows them (TGestionMessageSimpleSkin, which the screen layer's start
// gives the graphical application).
//
// A message box (TQSDialogueMessage) is a borderless dialog drawn in the
// colours of its skin data (the set's CouleurLight, a title band and a border
// in CouleurFoncee; "Souris" without skin data): a title band with the
// caption, a content frame holding the message's title and text (or a
// control of the caller's, fitted to it), a check box at the bottom when it
// has a text, and a bar of standard buttons (TQSBDBouton), each a
// TQSbsSkinButton at the charter width, packed to the right in one alignment
// group, the highest kind rightmost. Its kind sets its caption and buttons:
//  - information: "Information" (- the application's name), "&Fermer" only;
//  - confirmation: "Confirmation" (- the application's name), the buttons given;
//  - the assistant's box: the caption given, "&Fermer" only;
//  - the general box: the caption and the buttons given.
// A click ends it with its kind's modal result; Escape with the kind
// BoutonFermeture answers. A delay (IDelai) closes it without a click (modal
// result 0) on the program's timers (CreerMinuterie). INCheckBoxable sets the
// message's title, text, bottom check box and width; IGestionEmpilable keeps
// the stacking flag (no queue of waiting messages is kept here).
//
// TGestionMessageSimpleSkin: the skin is the skin manager's number 1 (none
// without a manager: the boxes are drawn unskinned). Button bits of the
// simple messages: 0 yes, 1 no, 2 cancel, 3 OK when the set is exactly bits 2
// and 3 else "&Fermer", 4 retry, 6 yes to all, 7 no to all; 5 and 8 none.
// Message kinds: 0 information, 1 confirmation, 3 error (information), 4 the
// assistant, any other the general box. Not shown (the show flag False), a
// message answers 1 for kinds 3 and 4, else 6.
//
// Threads: the interface thread. Ownership: the service frees each box once
// it has its answer; a caller's control goes back to its parent.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/application/MessagesSimples.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/Skinnable.h"

class QLabel;

namespace ks {

class TMinuterie;
class TQSbsSkinButton;
class TQSFrame;
class TQSSkinCheckBox;

enum class TQSBDBouton : uint8_t {
  QSBAucun,
  QSBYes,
  QSBYesToAll,
  QSBNo,
  QSBNoToAll,
  QSBCancel,
  QSBOK,
  QSBRetry,
  QSBVoirDonnees,
  QSBExtraireDonnees,
  QSBFermer,
  QSBCreer,
  QSBInterrompre,
  QSBExporter,
  QSBRappErr,
  QSBSuppression,
};
using TQSBDBoutons = TSet<TQSBDBouton, 0, 15>;

// The caption of a kind ("&Oui", "&Fermer"...; empty for QSBAucun).
QString CaptionBouton(TQSBDBouton ABouton);
// The modal result of a kind (mrOk 1, mrCancel 2, mrRetry 4, mrYes 6, mrNo 7,
// mrNoToAll 13, mrYesToAll 14, or 0).
int32_t ModalResultBouton(TQSBDBouton ABouton);
// The kind Escape and the title's close answer: QSBCancel, else QSBNoToAll,
// else QSBNo when ABoutons holds it, else QSBFermer.
TQSBDBouton BoutonFermeture(const TQSBDBoutons& ABoutons);
// The buttons of a simple message's button bits (above).
TQSBDBoutons TraduireBoutonsMessage(const TypeBoutonsMessage& ABoutons);

struct INCheckBoxable : virtual IInterface {
  KS_INTERFACE(INCheckBoxable, "{3C1E2F7A-64B8-4D0E-9A35-7F2C8B1D6E04}")
  virtual QString GetTexteMessage() = 0;
  virtual QString GetTitreMessage() = 0;
  virtual QString GetTexteCheckBoxBas() = 0;
  virtual void SetTexteMessage(const QString& ATexte) = 0;
  virtual void SetTitreMessage(const QString& ATitre) = 0;
  // A text shows the bottom check box; empty hides it.
  virtual void SetTexteCheckBoxBas(const QString& ATexte) = 0;
  virtual bool GetCheckBoxBasChecked() = 0;
  virtual void SetCheckBoxBasChecked(bool AValeur) = 0;
  // The width of the message's content.
  virtual int GetLargeur() = 0;
  virtual void SetLargeur(int ALargeur) = 0;

 protected:
  ~INCheckBoxable() = default;
};

struct IDelai : virtual IInterface {
  KS_INTERFACE(IDelai, "{8E4B0D62-19F3-4C7A-B25E-6A0D3F9C1B57}")
  virtual uint32_t GetDelai() = 0;
  // Milliseconds from the box's showing; 0: none.
  virtual void SetDelai(uint32_t ADelaiMs) = 0;
  // Ends the box without a click: modal result 0 (QSBAucun).
  virtual void Expirer() = 0;

 protected:
  ~IDelai() = default;
};

struct IGestionEmpilable : virtual IInterface {
  KS_INTERFACE(IGestionEmpilable, "{D5A7163E-0B2C-4F98-8E41-C93B27F6A0D8}")
  virtual void SetEmpilable(bool AEmpilable) = 0;

 protected:
  ~IGestionEmpilable() = default;
};

enum class TypeDialogueMessage : uint8_t {
  tdmBoiteDeDialogue,  // the general box: caption and buttons given
  tdmInformation,      // "Information", "&Fermer"
  tdmConfirmation,     // "Confirmation", the buttons given
  tdmMrBrindel,        // the assistant's box: caption given, "&Fermer"
};

class TQSDialogueMessage : public QDialog,
                           public TSkinnableParCompagnon<TQSCustomSkinnable>,
                           public TInterfacesWidget<INCheckBoxable, IDelai, IGestionEmpilable> {
 public:
  // ASkinData may be nil (drawn in "Souris"); ACaption is used by the
  // general box and the assistant's, ABoutons by the general box and the
  // confirmation. A top-level window when AOwner is nil.
  TQSDialogueMessage(QWidget* AOwner, TQSbsSkinData* ASkinData, TypeDialogueMessage AGenre, const QString& ACaption,
                     const TQSBDBoutons& ABoutons);
  ~TQSDialogueMessage() override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  QString GetTexteMessage() override;
  QString GetTitreMessage() override;
  QString GetTexteCheckBoxBas() override;
  void SetTexteMessage(const QString& ATexte) override;
  void SetTitreMessage(const QString& ATitre) override;
  void SetTexteCheckBoxBas(const QString& ATexte) override;
  bool GetCheckBoxBasChecked() override;
  void SetCheckBoxBasChecked(bool AValeur) override;
  int GetLargeur() override;
  void SetLargeur(int ALargeur) override;
  uint32_t GetDelai() override { return FDelai; }
  void SetDelai(uint32_t ADelaiMs) override;
  void Expirer() override;
  void SetEmpilable(bool AEmpilable) override { FEmpilable = AEmpilable; }

  TypeDialogueMessage Genre() const { return FGenre; }
  const QString& Caption() const { return FCaption; }
  const TQSBDBoutons& Boutons() const { return FBoutons; }
  // The button of a kind; nil when the box has none.
  TQSbsSkinButton* Bouton(TQSBDBouton ABouton) const { return FBoutonsBarre[size_t(ABouton)]; }
  // The kind clicked (or answered by Escape); QSBAucun until then.
  TQSBDBouton BoutonClique() const { return FBoutonClique; }
  bool Empilable() const { return FEmpilable; }
  bool LibererApres() const { return FLibererApres; }
  void SetLibererApres(bool AValeur) { FLibererApres = AValeur; }
  // The content frame.
  TQSFrame* Cadre() const { return FCadre; }
  // Shows AControle (not owned) in place of the message, the content fitted
  // to its size; nil takes it out (its parent is then the caller's business).
  void SetControle(QWidget* AControle);
  QWidget* Controle() const { return FControle; }
  // The colours drawn: the skin's current set, else "Souris".
  TJeuxCouleurs JeuCouleurs() const;

  // Shows the box modally; the modal result of the kind clicked.
  int32_t Afficher();
  // Escape and closing: ends the box with the kind BoutonFermeture answers.
  void reject() override;

  // The height of the title band.
  static constexpr int HauteurTitre = 22;
  static constexpr int Bord = 8;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;

 private:
  void CreerBoutons();
  void AppliquerSkin(TQSbsSkinData* ASkinData);
  // Places the content, the check box and the bar, and sizes the box.
  void Disposer();
  void Cliquer(TQSBDBouton ABouton);

  TypeDialogueMessage FGenre;
  QString FCaption;
  TQSBDBoutons FBoutons;
  std::array<TQSbsSkinButton*, 16> FBoutonsBarre{};
  TQSBDBouton FBoutonClique = TQSBDBouton::QSBAucun;
  TQSFrame* FCadre = nullptr;
  QLabel* FTitreMessage = nullptr;
  QLabel* FTexteMessage = nullptr;
  TQSSkinCheckBox* FCaseBas = nullptr;
  QWidget* FBarre = nullptr;
  QWidget* FControle = nullptr;
  int FLargeur = 418;
  uint32_t FDelai = 0;
  std::unique_ptr<TMinuterie> FMinuterie;
  bool FEmpilable = false;
  bool FLibererApres = true;
};

class TGestionMessageSimpleSkin : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE_DECLAREE(TGestionMessageSimpleSkin, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  // AInteractif is GetOption's answer; the program gives True. Counted.
  explicit TGestionMessageSimpleSkin(bool AInteractif = true);

  // ATitre goes to the message's title (kinds 0, 1 and 3) or to the caption
  // (the assistant, the general box); AOptionCaseACocher is the stacking
  // choice: 0 unchanged, 1 off, 2 on. With AAjusterLargeur, the width is the
  // largest of 300 and each line of the text + 30 (Arial 9), and the title +
  // 30 (bold).
  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage ABoutons, QObject* AControle, bool AAjusterLargeur, bool ALibererApres,
                          uint8_t AOptionCaseACocher) override;
  // Always shown (AAfficher, AControle and AAjusterLargeur are not read);
  // ADelaiMs above 0 closes it after that many milliseconds.
  int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                   bool AAjusterLargeur, bool ALibererApres, uint8_t AOptionCaseACocher,
                                   uint32_t ADelaiMs) override;
  bool GetOption() override { return FInteractif; }

  // What a message answers when it is not shown: 1 for kinds 3 and 4, else 6.
  static int32_t ResultatParDefaut(TypeMessageSimple AType);
  // The box a message of kind AType makes (AAvecControle: the variant
  // without check box that holds a control).
  static TQSDialogueMessage* CreerDialogue(TypeMessageSimple AType, const QString& ATitre,
                                           const TQSBDBoutons& ABoutons);
  // The width AAjusterLargeur gives ATexte under ATitre.
  static int LargeurAjustee(const QString& ATexte, const QString& ATitre);

 private:
  bool FInteractif;
};

}  // namespace ks
