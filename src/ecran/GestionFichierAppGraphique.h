// The base-file user interface of the program's own windows
// (TIHMGestionFichierAppGraphique, IIHMGestionFichier): what the displayed
// base's file operations ask a person sitting at the screen.
//
// - CreerProgression: a plain waiting window (TProgressionFenetre, below)
//   showing the text, with the given options.
// - GererException: the exception's text (the full text of its result for a
//   network exception, else its message) in an information message; True.
// - SignalerErreur: an information message with the title when the text is
//   not empty; while it is up, the base utilities work on rank 0, and their
//   rank is given back afterwards.
// - ChoisirFichierAEnregistrer: the save dialog on the base-file filter
//   "Bases (*<ext>)", in the initial folder, proposing the file name; an
//   existing file is confirmed before it is chosen.
// - ChoisirFichierAOuvrir: the open dialog on the same filter, in the folder
//   of the given file name, the default suffix the extension without its
//   dot; only an existing file can be chosen.
// Both dialogs are Qt's own (not the platform's), run by ExecuterModal; the
// option bits the callers add have no counterpart there and are not read:
// the working folder of the program never changes, a read-only choice is
// never offered, the folder of the file must exist.
//
// The headless server neither links nor registers this class (it has
// TIHMGestionFichierServeur).
//
// Threads: the main thread. Ownership: both classes are counted; the waiting
// window lives as long as its IProgression.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/application/Progression.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ks {

// A plain waiting window: frameless, above the program's windows, which it
// blocks while it is shown (application-modal); a request to close it is
// refused. It shows the text, the second text (QSPOInfoSecondaire), either
// an endless gauge (QSPOInfinie) or a bar from the minimum to the maximum
// (its percentage with QSPOPourcentageProgression, its value with
// QSPOChiffreProgression), "Veuillez patienter." and, with
// QSPOAvecInterruption, an "&Interrompre" button, whose click sets the
// interrupted flag (cleared by Afficher).
class TProgressionFenetre : public TObjetInterfacable, public virtual IProgression {
  KS_CLASSE_DECLAREE(TProgressionFenetre, TObjetInterfacable)
  KS_INTERFACES(IProgression)
 public:
  TProgressionFenetre(const QString& ATexte, uint8_t AOptions);

  bool GetInterrompu() override { return FInterrompu; }
  void ChangeTitre(const QString& ATexte) override;
  void SetTexteInfoProgression(const QString& ATexte) override;
  uint32_t GetValeur() override { return FValeur; }
  void SetValeur(uint32_t AValeur) override;
  uint32_t GetValeurMin() override { return FMin; }
  void SetValeurMin(uint32_t AValeur) override;
  uint32_t GetValeurMax() override { return FMax; }
  void SetValeurMax(uint32_t AValeur) override;
  void Progresser(uint32_t APas) override { SetValeur(FValeur + APas); }
  void SetOptions(uint8_t AOptions) override;
  uint8_t GetOptions() override { return FOptions; }
  bool GetVisible() override;
  void Afficher() override;
  void Masquer() override;

  // The window (for the tests).
  QWidget* Fenetre() const { return FFenetre.get(); }
  QProgressBar* Barre() const { return FBarre; }
  QPushButton* BoutonInterrompre() const { return FBouton; }

 private:
  void AppliquerOptions();
  void Rafraichir();
  bool Option(TQSPatienceOption AOption) const { return (FOptions >> uint8_t(AOption)) & 1u; }

  struct TSupprimeur {
    void operator()(QWidget* AFenetre) const;
  };
  std::unique_ptr<QWidget, TSupprimeur> FFenetre;
  QLabel* FTexte = nullptr;
  QLabel* FTexteSecondaire = nullptr;
  QProgressBar* FBarre = nullptr;
  QPushButton* FBouton = nullptr;
  uint8_t FOptions = 0;
  bool FInterrompu = false;
  uint32_t FMin = 0;
  uint32_t FMax = 100;
  uint32_t FValeur = 0;
};

class TIHMGestionFichierAppGraphique : public TObjetInterfacable, public virtual IIHMGestionFichier {
  KS_CLASSE_DECLAREE(TIHMGestionFichierAppGraphique, TObjetInterfacable)
  KS_INTERFACES(IIHMGestionFichier)
 public:
  TIHMGestionFichierAppGraphique() : TObjetInterfacable(true) {}

  void CreerProgression(const QString& ATexte, uint8_t AOptions, Ptr<IProgression>& AProgression) override;
  bool GererException(const Exception& AException) override;
  void SignalerErreur(const QString& AMessage, const QString& ATitre) override;
  bool ChoisirFichierAEnregistrer(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                                  const QString& ATitre, uint32_t AOptions) override;
  bool ChoisirFichierAOuvrir(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                             const QString& ATitre, uint32_t AOptions) override;

  // The dialogs' filter for AExtension (".kal"): "Bases (*.kal)".
  static QString FiltreBases(const QString& AExtension);
};

}  // namespace ks
