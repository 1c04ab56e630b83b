// The system service of a planning's data server, on this system's service
// manager (systemd): what describes it, its unit, the control of the
// manager's services over systemctl, and the refusal to serve from a plain
// process while the planning's service is declared.
//
// The service of a planning (TypeParametresServiceNT, made by
// ParametresServiceNTServeurDonnees from the program's version, the planning
// name (the GUID of its data-server row) and the users base):
//  - Identifiant: "SERVEURKS" + the version's first and second numbers +
//    the CRC-32 of the planning name in upper-case hexadecimal (no leading
//    zeros) + "Service"; the CRC is the reflected 0xEDB88320 one over the
//    name's UTF-16 little-endian bytes, initial value 0, no final inversion
//    (TMath::Crc32, not zlib's), so names differing in case differ;
//  - Titre: "Serveur KS" + the two numbers + " " + the planning's display
//    name (the NomSysteme of its row when a users base is given: an
//    Exception "TParametresServicesNTServeurDonnees : Serveur de données
//    introuvable" without that row; the planning name without users base;
//    "en cours de dev" for an empty name);
//  - Description (the product's), Executable (the program's path),
//    LigneDeCommande ' -Serveur "<planning>"', Groupe "Kalostrennium", no
//    dependencies.
// Its unit "<Identifiant>.service" (TexteUniteServiceNT): Description
// "Quarn - " + the title; Type=notify (the program reports READY=1 once in
// service, core/application/HoteServiceSysteme.h); the command line the
// executable quoted, the parameters, then " -svc" (each word quoted and
// escaped as the manager reads it: a planning name cannot add a word, a
// variable or a specifier); run as the dedicated unprivileged account
// (never the system's own) with the hardening of the package's
// ksserveur@.service; restarted 60 s after a failure, within a limit window
// of 1800 s. The other system's load-order group and delayed start have no
// counterpart here.
//
// TServiceControlManager, over the settings of TReglagesServicesSysteme
// (the program's store, section "SERVICESSYSTEME": "SYSTEMCTL" the manager's
// command, "DOSSIERUNITES" the folder of the units, "COMPTE" the account;
// tests point them at a stand-in and a temporary folder). A service is
// installed when its unit file is in the units folder. Installing and
// deleting need the super user (refused with a text otherwise): install
// writes the unit whole under a temporary name, flushed, then renamed over
// it (a crash leaves the former unit or none, never half of one), reloads
// the manager and enables the unit; delete disables it, removes the file and
// reloads. The commands run without a shell, bounded in time; a command that
// fails answers false with its output as the text. The list of the maker's
// services reads the units of the folder (LireUniteServiceNT): those whose
// Description begins with "Quarn - ", whose title holds the title criterion
// and whose command line (quotes dropped, letter case ignored) begins with
// the executable criterion, sorted by title (case ignored, in the order met
// for equal titles); their states and start modes from the manager.
//
// States (as numbers): 1 stopped, 2 start pending, 3 stop pending, 4
// running, 5 continue pending (reloading), 6 pause pending, 7 paused, 0 when
// the service is not there; start modes: 2 automatic (enabled), 3 manual
// (disabled, static), 4 disabled (masked), 5 when unread.
//
// TControleurServiceNTServeurTCP follows the data server object's
// query-activation event: a process not started as a service whose
// planning's service is installed (its unit, or the package's template
// instance "ksserveur@<planning>" enabled) refuses to serve with
// EErreurMiseEnServiceServiceNTPresent.
//
// Threads: main thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TBaseXiUTI;
struct IGestionBaseUtilisateurs;
struct IInformationApplication;
class TQsServeurDonnees;
struct IPersistanceParametresApplicatif;
struct TypeVersion;

struct TypeParametresServiceNT {
  QString Identifiant;
  QString Titre;
  QString Description;
  QString Executable;
  QString LigneDeCommande;
  QString Groupe;
  QStringList Dependances;
  // The words of LigneDeCommande as given (the unit quotes each; empty: the
  // words read from LigneDeCommande).
  QStringList Parametres;
};

struct TypeInfosServiceNT {
  QString Ident;
  QString Titre;
  QString Description;
  QString Executable;  // the registered command line
  uint32_t Etat = 0;
  uint32_t ModeDemarrage = 5;
};

// "SERVEURKS%d%d%XService".
QString IdentifiantServiceNT(const TypeVersion& AVersion, const QString& APlanning);
TypeParametresServiceNT ParametresServiceNTServeurDonnees(const TypeVersion& AVersion, const QString& APlanning,
                                                          const TBaseXiUTI* ABaseUtilisateurs,
                                                          const QString& AExecutable);

// The service parameters of any planning, as the launcher shows and
// manages the services of every planning: TypeParametresServiceNT of a
// planning name (the GUID of its data-server row) from the program's
// version and path and the users base of the manager given (the row's
// system name as the title; no users base: the planning name), made anew
// at each call so that a row renamed since is seen. A planning the users
// base does not hold raises ParametresServiceNTServeurDonnees' Exception.
struct IInstanciateurParametresServiceNT : virtual IInterface {
  KS_INTERFACE(IInstanciateurParametresServiceNT, "{41868A29-1388-422E-BD67-9E253D0592D6}")
  virtual TypeParametresServiceNT ParametresServiceNT(const QString& APlanning) = 0;

 protected:
  ~IInstanciateurParametresServiceNT() = default;
};

class TInstanciateurParametresServiceNTServeurKSModeLanceur : public TObjetInterfacable,
                                                              public virtual IInstanciateurParametresServiceNT {
  KS_CLASSE_DECLAREE(TInstanciateurParametresServiceNTServeurKSModeLanceur, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurParametresServiceNT)
 public:
  // Self-freeing; both counted; AUtilisateurs may be nil. AExecutable: the
  // program's path (empty: this process's).
  TInstanciateurParametresServiceNTServeurKSModeLanceur(IInformationApplication* AInformation,
                                                        IGestionBaseUtilisateurs* AUtilisateurs,
                                                        QString AExecutable = {});
  ~TInstanciateurParametresServiceNTServeurKSModeLanceur() override;
  TypeParametresServiceNT ParametresServiceNT(const QString& APlanning) override;

 private:
  Ptr<IInformationApplication> FInformation;
  Ptr<IGestionBaseUtilisateurs> FUtilisateurs;
  QString FExecutable;
};

struct TReglagesServicesSysteme {
  QString Systemctl = QStringLiteral("systemctl");
  QString DossierUnites = QStringLiteral("/etc/systemd/system");
  QString Compte = QStringLiteral("ksserveur");
  // The program's store's section (the defaults for what it lacks).
  static TReglagesServicesSysteme Lire(IPersistanceParametresApplicatif* AStore);
};

// The unit's text.
QString TexteUniteServiceNT(const TypeParametresServiceNT& AParametres, const QString& ACompte);
// What a unit's text says of the service (its Description as the title with
// "Quarn - " dropped, its ExecStart as the command line); false when it has
// no Description beginning "Quarn - ".
bool LireUniteServiceNT(const QByteArray& ATexte, TypeInfosServiceNT& AInfos);

class TServiceControlManager {
 public:
  explicit TServiceControlManager(TReglagesServicesSysteme AReglages) : FReglages(std::move(AReglages)) {}

  bool InstallerServiceNT(const TypeParametresServiceNT& AParametres, QString& AErreur);
  bool DesinstallerServiceNT(const QString& AIdentService, QString& AErreur);
  bool IlExisteUnServiceQuarn(const QString& ACritereTitre, const QString& AFichierExe);
  // Deletes each listed service the criterion selects; the report (lines
  // joined by CR LF) of the state each had.
  QString DesinstallerServicesQuarn(const QString& ACritereTitre);
  bool GetInfosServiceNT(const QString& AIdentService, TypeInfosServiceNT& AInfos);
  std::vector<TypeInfosServiceNT> ListerServicesQuarn(const QString& ACritereTitre, const QString& AFichierExe);
  // Its unit file is in the units folder (nothing asked of the manager: the
  // program's start asks it).
  bool ServiceNTEstInstalle(const QString& AIdentService) const;
  uint32_t EtatDuServiceNT(const QString& AIdentService);
  // 0 deletes, 1 stops, 4 starts (anything else: false); then waits while the
  // state is pending (each second; the wait restarts on progress, at most
  // AAttenteMaxMs without). ANouvelEtat: the state reached; true when it is
  // the one asked. AExitCodeSpecifique: the service's exit status when a
  // start did not reach running.
  bool ChangerEtatServiceNT(const QString& AIdentService, uint32_t& ANouvelEtat, uint32_t& AExitCodeSpecifique,
                            int32_t AAttenteMaxMs = 10000);

  static QString TexteEtat(uint32_t AEtat);
  static QString TexteModeDemarrage(uint32_t AMode);

  const TReglagesServicesSysteme& Reglages() const { return FReglages; }
  // The last command's output (its error output first).
  const QString& DerniereSortie() const { return FSortie; }

 private:
  bool Executer(const QStringList& AArguments, QString* ASortie = nullptr);
  QString CheminUnite(const QString& AIdentService) const;
  void LireEtat(const QString& AIdentService, TypeInfosServiceNT& AInfos);

  TReglagesServicesSysteme FReglages;
  QString FSortie;
};

class TControleurServiceNTServeurTCP {
 public:
  // AEstInstalle: whether the planning's service is installed.
  TControleurServiceNTServeurTCP(TQsServeurDonnees* AServeur, std::function<bool()> AEstInstalle);
  ~TControleurServiceNTServeurTCP();
  TControleurServiceNTServeurTCP(const TControleurServiceNTServeurTCP&) = delete;
  TControleurServiceNTServeurTCP& operator=(const TControleurServiceNTServeurTCP&) = delete;

  // Whether this process must refuse to serve.
  bool Refuser() const;
  void ControlerActivation(TypeContexteActivation& AContexte);

 private:
  TQsServeurDonnees* FServeur;
  std::function<bool()> FEstInstalle;
};

}  // namespace ks
