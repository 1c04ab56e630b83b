// The update clients of the program's modes, over the low-level client of
// the update service (ClientBasNiveauSvcMaj.h).
//
// Low-level clients: each gives the call policy and decides whether the
// program may stop for an installation (ArretPossiblePourMaj, asked by the
// service before its stop request):
//  - TClientBasNiveauSvcMajNonGraphique: a synchronous call gives up after
//    30000 ms; the stop is always possible;
//  - TClientBasNiveauSvcMajNonGraphiqueAvecBase: refused with "Le serveur est
//    en mode exclusif." while the exclusive-use state registered under
//    IConsultationEtatModeExclusif says it is on;
//  - TClientBasNiveauSvcMajGraphique: a waiting window the user may
//    interrupt (from the IInstanciateurProgression registered, none without);
//    connects at creation with reconnection; refused with "Une saisie est en
//    cours." while the input state registered under ISaisieEnCoursSvcMaj says
//    an input is in progress; when interactive, then asks the user through
//    the box registered under IConfirmationArretPourMaj, which closes itself
//    after 5000 ms, and a cancellation refuses with "L'installation a été
//    annulée par l'utilisateur." (no box registered: not cancelled);
//  - TClientBasNiveauSvcMajGraphiqueAvecBase: first refused with "La base a
//    été modidiée et doit être enregistrée." while the displayed base (number
//    0 of the open bases) has unsaved modifications.
// When the stop request comes, the decision is taken again without the box:
// the user is not asked twice, but a base modified or an input begun since
// still refuses.
//
// Update clients (TClientSvcMaj and subclasses): the journal, the settings,
// and the update procedure (find the latest or a given version, download it
// when the service has not, ask, install). Non-graphical ones show nothing:
// an automatic run swallows every error, the user's run raises it. Graphical
// ones ask through the message stack (MessagesSimples.h) and show errors as
// error boxes without title, nothing while the application ends; a question
// that closes itself (automatic runs with QuestionTemporisee) accepts unless
// the answer is No (7): a time-out, or no one to show it to, accepts. A
// refused response of the service's download (a proxy's page: the MIME-type
// error) goes to the window registered under IFenetreMiseAJourImpossible as
// text, which shows it without scripts nor remote loads; without one, its
// first 4000 characters are journalled ("Application").
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/InformationApplication.h"
#include "core/serialisation/EvenementJournal.h"
#include "messaging/miseajour/ClientBasNiveauSvcMaj.h"
#include "network/controleur/ModuleClientControleur.h"

namespace ks {

struct IListeNetBases;

// What the screens register for the low-level and update clients.
struct ISaisieEnCoursSvcMaj : virtual IInterface {
  KS_INTERFACE(ISaisieEnCoursSvcMaj, "{93777D89-1209-432E-A7DA-C5BB4990597E}")
  // An in-place input is in progress.
  virtual bool SaisieEnCours() = 0;

 protected:
  ~ISaisieEnCoursSvcMaj() = default;
};

// The answer of the confirmation box when the user cancelled.
inline constexpr int32_t ResultatConfirmationAnnulee = 5;

struct IConfirmationArretPourMaj : virtual IInterface {
  KS_INTERFACE(IConfirmationArretPourMaj, "{80882669-CF6A-4F93-9EBF-B17AA9FF651F}")
  // Shows ATexte with the buttons OK and Cancel, closed by itself after
  // ADelaiMs (as OK); ResultatConfirmationAnnulee when cancelled.
  virtual int32_t ConfirmerAvecDelai(const QString& ATexte, uint32_t ADelaiMs) = 0;

 protected:
  ~IConfirmationArretPourMaj() = default;
};

struct IFenetreMiseAJourImpossible : virtual IInterface {
  KS_INTERFACE(IFenetreMiseAJourImpossible, "{E0D3C854-E7E1-4350-A1BB-83F735FBCDC7}")
  // The window "Mise à jour impossible": the error's message, and the refused
  // response (outside text, shown without scripts nor remote loads).
  virtual void AfficherMiseAJourImpossible(const QString& AMessageErreur, const QString& AContenuReponse) = 0;

 protected:
  ~IFenetreMiseAJourImpossible() = default;
};

// ---------------------------------------------------------------------------
// Low-level clients

// How long a synchronous call of the non-graphical clients may wait (ms), and
// how long the stop confirmation waits before it closes (ms).
inline constexpr uint32_t cDureeMaxAppelSvcMajNonGraphique = 30000;
inline constexpr uint32_t cDelaiConfirmationArretPourMaj = 5000;

class TClientBasNiveauSvcMajNonGraphique : public TClientBasNiveauSvcMaj {
  KS_CLASSE_DECLAREE(TClientBasNiveauSvcMajNonGraphique, TClientBasNiveauSvcMaj)
 public:
  TClientBasNiveauSvcMajNonGraphique(IInformationApplication* AInformation, bool AConnecterMaintenant,
                                     const TypeParamClientSvcMaj& ADefauts, IPersistanceParametresApplicatif* AStore);
};

class TClientBasNiveauSvcMajNonGraphiqueAvecBase : public TClientBasNiveauSvcMajNonGraphique {
  KS_CLASSE_DECLAREE(TClientBasNiveauSvcMajNonGraphiqueAvecBase, TClientBasNiveauSvcMajNonGraphique)
 public:
  using TClientBasNiveauSvcMajNonGraphique::TClientBasNiveauSvcMajNonGraphique;

 protected:
  bool ArretPossiblePourMaj(QString& ARaisonRefus) override;
};

class TClientBasNiveauSvcMajGraphique : public TClientBasNiveauSvcMaj {
  KS_CLASSE_DECLAREE(TClientBasNiveauSvcMajGraphique, TClientBasNiveauSvcMaj)
 public:
  TClientBasNiveauSvcMajGraphique(IInformationApplication* AInformation, bool AInteractif,
                                  const TypeParamClientSvcMaj& ADefauts, IPersistanceParametresApplicatif* AStore);
  bool Interactif() const { return FInteractif; }

 protected:
  bool ArretPossiblePourMaj(QString& ARaisonRefus) override;
  bool ArretEncorePossiblePourMaj(QString& ARaisonRefus) override;
  // The program's state alone (no box): an input in progress refuses.
  virtual bool EtatPermetArret(QString& ARaisonRefus);

 private:
  bool FInteractif;
};

class TClientBasNiveauSvcMajGraphiqueAvecBase : public TClientBasNiveauSvcMajGraphique {
  KS_CLASSE_DECLAREE(TClientBasNiveauSvcMajGraphiqueAvecBase, TClientBasNiveauSvcMajGraphique)
 public:
  using TClientBasNiveauSvcMajGraphique::TClientBasNiveauSvcMajGraphique;

 protected:
  // The displayed base unsaved refuses first.
  bool EtatPermetArret(QString& ARaisonRefus) override;
};

// ---------------------------------------------------------------------------
// Update clients

// The update client of the running mode, in slot order after the journal.
struct IClientSvcMaj : virtual ISourceJournalEvenements {
  KS_INTERFACE(IClientSvcMaj, "{14738EB6-C3B0-4310-806A-6C8BD55C010B}")
  virtual bool EstConnecte() = 0;
  virtual bool ServiceTelechargementAccessible() = 0;
  virtual TypeParamClientSvcMaj GetParametres() = 0;
  virtual void SetParametres(const TypeParamClientSvcMaj& AParametres) = 0;
  virtual Ptr<IInformationApplication> GetInformationApplication() = 0;
  virtual void GetVersionTrouvee(TypeVersion& AVersion) = 0;
  virtual void ConnecterAvecReconnexion() = 0;
  virtual void Connecter() = 0;
  // The user's request to look for updates now: the latest version when the
  // settings say osmDerniereVersion, else the version found last.
  virtual void MettreAJour() = 0;

 protected:
  ~IClientSvcMaj() = default;
};

class TClientSvcMaj : public TObjetInterfacable, public virtual IClientSvcMaj {
  KS_CLASSE_DECLAREE(TClientSvcMaj, TObjetInterfacable)
  KS_INTERFACES(IClientSvcMaj, ISourceJournalEvenements)
 public:
  // Self-freeing; ABasNiveau counted.
  explicit TClientSvcMaj(IClientBasNiveauSvcMaj* ABasNiveau);

  // A new document of the service's journal text (EXmlErreur when it is no
  // XML).
  void Journal(std::span<const QString> ACategories, int32_t AIndiceJournal,
               std::unique_ptr<TDocumentXml>& ADocument) override;
  bool EstConnecte() override { return FBasNiveau->EstConnecte(); }
  bool ServiceTelechargementAccessible() override { return FBasNiveau->ServiceTelechargementAccessible(); }
  TypeParamClientSvcMaj GetParametres() override { return FBasNiveau->GetParametres(); }
  void SetParametres(const TypeParamClientSvcMaj& AParametres) override { FBasNiveau->SetParametres(AParametres); }
  Ptr<IInformationApplication> GetInformationApplication() override { return FBasNiveau->GetInformationApplication(); }
  void GetVersionTrouvee(TypeVersion& AVersion) override { FBasNiveau->GetVersionTrouvee(AVersion); }
  void ConnecterAvecReconnexion() override { FBasNiveau->ConnecterAvecReconnexion(); }
  void Connecter() override { FBasNiveau->Connecter(); }
  void MettreAJour() override;

  virtual void InstallerDerniereVersion(bool AAutomatique) = 0;
  virtual void InstallerVersionDonnee(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) = 0;

  IClientBasNiveauSvcMaj* BasNiveau() const { return FBasNiveau.get(); }

 protected:
  // Downloads AVersion unless the service has it, then installs it.
  void Installer(const TypeVersion& AVersion, bool ADisponible);
  TypeVersion VersionCourante();

  void Destroy() override;

 private:
  Ptr<IClientBasNiveauSvcMaj> FBasNiveau;
};

class TClientSvcMajNonGraphique : public TClientSvcMaj {
  KS_CLASSE_DECLAREE(TClientSvcMajNonGraphique, TClientSvcMaj)
 public:
  using TClientSvcMaj::TClientSvcMaj;
  void InstallerDerniereVersion(bool AAutomatique) override;
  void InstallerVersionDonnee(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) override;
};

class TClientSvcMajNonGraphiqueSecondaire : public TClientSvcMajNonGraphique, public virtual IClientSvcMajSecondaire {
  KS_CLASSE_DECLAREE(TClientSvcMajNonGraphiqueSecondaire, TClientSvcMajNonGraphique)
  KS_INTERFACES(IClientSvcMajSecondaire)
 public:
  using TClientSvcMajNonGraphique::TClientSvcMajNonGraphique;
  bool InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) override;
};

class TClientSvcMajGraphique : public TClientSvcMaj {
  KS_CLASSE_DECLAREE(TClientSvcMajGraphique, TClientSvcMaj)
 public:
  TClientSvcMajGraphique(IClientBasNiveauSvcMaj* ABasNiveau, bool AQuestionTemporisee, bool AAccepterSansDemander);
  void InstallerDerniereVersion(bool AAutomatique) override;
  void InstallerVersionDonnee(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) override;

  // Whether to go on: never while the application ends; an automatic run
  // accepts without asking (AccepterSansDemander) or asks a question that
  // closes itself after 20000 ms (QuestionTemporisee: anything but No
  // accepts) or accepts; the user's run asks a Yes/No question.
  bool Confirmer(const QString& ATexte, bool AAutomatique);

  bool QuestionTemporisee = false;
  bool AccepterSansDemander = false;

 private:
  // Asks, downloads when needed, asks again when other processes of the
  // executable run, installs; errors shown (or the window of a refused
  // response).
  void ProposerEtInstaller(const TypeVersion& AVersion, QString AQuestion, bool AAutomatique, bool ADisponible,
                           bool AChercherDisponibilite);
  void Signaler(const QString& AMessage);
};

class TClientSvcMajGraphiqueSecondaire : public TClientSvcMajGraphique, public virtual IClientSvcMajSecondaire {
  KS_CLASSE_DECLAREE(TClientSvcMajGraphiqueSecondaire, TClientSvcMajGraphique)
  KS_INTERFACES(IClientSvcMajSecondaire)
 public:
  using TClientSvcMajGraphique::TClientSvcMajGraphique;
  bool InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) override;
};

// Registers AClient under IClientSvcMaj (and IClientSvcMajSecondaire when it
// is one); RetirerClientSvcMaj takes both out.
void RecenserClientSvcMaj(TClientSvcMaj* AClient);
void RetirerClientSvcMaj();

// The data server's pair: the graphical low-level client with base,
// interactive unless AEnService, the data server's defaults, AStore; the
// graphical secondary update client, QuestionTemporisee True,
// AccepterSansDemander when AEnService. Not registered.
Ptr<TClientSvcMajGraphiqueSecondaire> CreerClientsSvcMajServeur(IInformationApplication* AInformation, bool AEnService,
                                                                IPersistanceParametresApplicatif* AStore);

}  // namespace ks
