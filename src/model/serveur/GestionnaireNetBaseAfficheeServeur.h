// The data server's operations on the displayed base's file, wired into each
// displayed-base manager (GestionnaireNetBaseAffichee.h) by the server's
// instanciator, and the server's own user interface.
//
// TIHMGestionFichierServeur (IIHMGestionFichier): the server has no screen.
// No progress display; an error and an exception handed to it are written to
// the event journals (category "Base", priority "Anomalie", the title, the
// message); a file chooser answers the name proposed (a bare name taken in
// the folder the chooser opens in) when no file of that name exists, never an
// existing file, else it cancels. So a base of an older version is saved
// under its new-format name beside the old file, and never over a file.
//
// Reading (TAuxLireBaseServeur): forced conversion on when asked and allowed;
// the file's version read from its head, then the base read with the stamps.
// A new name is needed when one is imposed, when the first two numbers of the
// file's version differ from the program's, or when its extension is not
// ".kal" (any case); unless OLB_NePasEnregistrerSous, it is asked (raised as
// EExceptionGFADDemandeEnregistrerSous with OLB_ExceptionSurDemandeEnregistrerSous
// and no imposed name) and the base saved under it ("Enregistrer la base au
// nouveau format sous", from the file's folder); a refused name abandons the
// read. Errors are told through the user interface ("Lecture de la base
// impossible"; an abandon with its own title; silent abandons and results
// without text unsaid) and answer False; the exception asking a name and a
// backup recovery go on.
//
// Saving (TAuxEnregistrerBaseServeur): the base file's disk must be ready;
// the file is set aside first (CopierVersBak); then the whole base is
// written (crash-safe: a new file beside it, flushed, renamed over it). A
// refused write is told ("Ecriture du fichier en erreur", journalled
// "Exception levée à l'ecriture" with the exception's class and message);
// then a rescue save-as is offered ("Enregistrer la copie de secours sous"),
// and when that answers False a rescue copy is written into the "Restore"
// folder of the application's data folder, named "yyyymmddhhnnss_" followed by
// the base file's name, journalled under "Sauvegarde" ("Ecriture forcée en
// local" INIT, "Tentative d'écriture", SUCCES or ECHEC). The answer stays False.
//
// Setting aside (CopierVersBak): the copy takes the base file's name with
// ".bak". When the version last written to the file (three numbers) is lower
// than the data's, "_V_" and the file's three numbers joined by "_" go before
// the extension, and the companion files (the base's companion extensions)
// and the companion folder are copied with it; otherwise the base file alone.
// What survives a crash: the base file is only read; the copy is a second
// name for the base file's present content (a link beside the ".bak", renamed
// over it: the save writes a new file and renames it over the base's name, so
// the ".bak" keeps the old content; a refused save makes it a copy of its own),
// or, where no link can be made, a copy written to a hidden file beside its
// name, flushed, then renamed over it: the earlier ".bak" or the whole new one.
//
// Saving under a name (TAuxEnregistrerSousServeur): the name imposed, else
// the base file's name with ".kal", asked unless imposed (and forced when the
// file exists); it must lie in the base's folder or a managed folder
// (archives, backups), else the save is refused. An existing file there is
// set aside first: the base's own with CopierVersBak, another with
// MettreDeCoteFichier; the base is then written under the name with its
// companion files. A refused write is told, asked once more without a name,
// and when that too answers False a rescue copy goes into "Restore".
//
// Setting an existing file aside (TAuxCreerCopieDeSauvegardeNetBase,
// MettreDeCoteFichier): moved with its commit file and users' settings to its
// name with ".bak", "VersionInconnue" before the extension when its format is
// not recognised, "_V_" and its version's three numbers when that version
// differs from the program's.
//
// Copies (TAuxCreerCopieBase): "Copie_<name>.kal" proposed in the folder
// given (which must be the base's folder or a managed folder); an existing
// file there set aside first; the copy written through a working copy of the
// base, the base staying on its file.
//
// Closing (TAuxGestionFermetureBaseServeur), by its option byte: 1 closes
// without saving, 2 asks before saving, 4 writes the users' settings at the
// close, 8 saves with a progress display at the close. The data server's is 0:
// a base holding changes is saved without asking; a failed save refuses the
// closing.
//
// Creating (TAuxCreerBaseServeur): the file given (an absolute path without
// "." or "..") or chosen; an existing one set aside; the base created with the
// parameters; a failure told ("Création base impossible").
//
// Threads: the main thread. Ownership: every object is self-freeing and
// holds its collaborators counted.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/application/InformationApplication.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"

namespace ks {

struct IJournauxEvenements;
struct IListeNetFormatterClass;

KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, EcritureForceeEnLocal)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, EnregistrerCopieDeSecoursSous)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, ExceptionLeveeALEcriture)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, CopieImpossible)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, CreationImpossible)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAfficheeServeur, NomHorsDossiers)

// The folder of the rescue copies, under the application's data folder.
inline const QString cDossierCopiesDeSecours = QStringLiteral("Restore");

// ---------------------------------------------------------------------------

class TIHMGestionFichierServeur : public TObjetInterfacable, public virtual IIHMGestionFichier {
  KS_CLASSE_DECLAREE(TIHMGestionFichierServeur, TObjetInterfacable)
  KS_INTERFACES(IIHMGestionFichier)
 public:
  TIHMGestionFichierServeur() : TObjetInterfacable(true) {}

  // None.
  void CreerProgression(const QString& ATexte, uint8_t AOptions, Ptr<IProgression>& AProgression) override;
  // Journalled (its title when it has one); True.
  bool GererException(const Exception& AException) override;
  void SignalerErreur(const QString& AMessage, const QString& ATitre) override;
  bool ChoisirFichierAEnregistrer(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                                  const QString& ATitre, uint32_t AOptions) override;
  bool ChoisirFichierAOuvrir(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                             const QString& ATitre, uint32_t AOptions) override;
};

// ---------------------------------------------------------------------------

// What both saves share: the person, the stamps, the journals, the folders,
// the copier of the rescue copy.
class TAuxEnregistrementFichier : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TAuxEnregistrementFichier, TObjetInterfacable)
 public:
  TAuxEnregistrementFichier(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                            IJournauxEvenements* AJournaux, IInformationApplication* AInformation,
                            IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase);

  // Sets the base file aside (see the header); raises EExceptionEcritureFichier when the copy fails.
  // The base file itself is set aside by a second name for its content when the file system
  // allows it (the whole save that follows renames a new file over the base's name): the save
  // then either confirms it or makes it a copy of its own (DetacherCopieLiee).
  void CopierVersBak(TNetBase* ABase);
  // After a refused save: the set-aside that still names the base file's content becomes a
  // copy of its own (deleted when no copy can be made).
  void DetacherCopieLiee(TNetBase* ABase);
  // The rescue copy into "Restore" (see the header); never raises.
  void EcrireCopieDeSecoursLocale(TNetBase* ABase);
  // The folder of the rescue copies ("Restore/" of the data folder); empty without special folders.
  QString DossierCopiesDeSecours();

 protected:
  // A line of the journals under "Sauvegarde", level 1; nothing without journals.
  void Journaliser(const QString& APriorite, const QString& ATitre, const QString& ADetail);
  TypeTamponsNetBase Tampons() const;
  TypeVersion VersionProgramme() const;

  Ptr<IIHMGestionFichier> FIHM;
  Ptr<IGestionUtilisateurConnecte> FUtilisateur;
  Ptr<IJournauxEvenements> FJournaux;
  Ptr<IInformationApplication> FInformation;
  Ptr<IDossierSpecial> FDossierSpecial;
  Ptr<ICreerCopieBase> FCopieBase;
  QString FCopieLiee;  // the set-aside naming the base file's content until the save replaces it
};

class TAuxEnregistrerBaseServeur : public TAuxEnregistrementFichier, public virtual IEnregistrerBase {
  KS_CLASSE_DECLAREE(TAuxEnregistrerBaseServeur, TAuxEnregistrementFichier)
  KS_INTERFACES(IEnregistrerBase)
 public:
  TAuxEnregistrerBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                             IJournauxEvenements* AJournaux, IInformationApplication* AInformation,
                             IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase, bool ACopierVersBak,
                             IEnregistrerSous* AEnregistrerSous);

  bool EnregistrerNetBase(TNetBase* ABase, IProgression* AProgression) override;

 private:
  bool FCopierVersBak;
  Ptr<IEnregistrerSous> FEnregistrerSous;
};

class TAuxEnregistrerSousServeur : public TAuxEnregistrementFichier, public virtual IEnregistrerSous {
  KS_CLASSE_DECLAREE(TAuxEnregistrerSousServeur, TAuxEnregistrementFichier)
  KS_INTERFACES(IEnregistrerSous)
 public:
  TAuxEnregistrerSousServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                             IJournauxEvenements* AJournaux, IInformationApplication* AInformation,
                             IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase,
                             ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde);

  bool EnregistrerNetBaseSous(TNetBase* ABase, const QString& ATitre, const QString& ARepertoireInitial,
                              IProgression* AProgression, const QString& ANomFichierImpose, bool AForcer) override;

 private:
  bool EnregistrerSousInterne(TNetBase* ABase, const QString& ATitre, IProgression* AProgression,
                              const QString& ANomFichierImpose, bool AForcer, bool AReessai);

  Ptr<ICreerCopieDeSauvegardeNetBase> FCopieDeSauvegarde;
};

class TAuxCreerCopieDeSauvegardeNetBase : public TObjetInterfacable, public virtual ICreerCopieDeSauvegardeNetBase {
  KS_CLASSE_DECLAREE(TAuxCreerCopieDeSauvegardeNetBase, TObjetInterfacable)
  KS_INTERFACES(ICreerCopieDeSauvegardeNetBase)
 public:
  // AListeFormats: the base files' formats (reads a file's version; nil: never recognised).
  explicit TAuxCreerCopieDeSauvegardeNetBase(IListeNetFormatterClass* AListeFormats);

  bool MettreDeCoteFichier(const QString& ANomFichier, const TypeVersion& AVersion) override;
  // The name a file of that version would be set aside under (AReconnu: its format is known).
  static QString NomMiseDeCote(const QString& ANomFichier, bool AReconnu, const TypeVersion& AVersionFichier,
                               const TypeVersion& AVersion);

 private:
  Ptr<IListeNetFormatterClass> FListeFormats;
};

class TAuxCreerCopieBase : public TObjetInterfacable, public virtual ICreerCopieBase {
  KS_CLASSE_DECLAREE(TAuxCreerCopieBase, TObjetInterfacable)
  KS_INTERFACES(ICreerCopieBase)
 public:
  TAuxCreerCopieBase(IIHMGestionFichier* AIHM, IInformationApplication* AInformation,
                     ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde);

  bool ProposerCopie(TNetBase* ABase, QString& ARepertoire) override;
  bool CopierNetBase(TNetBase* ABase, const QString& ANomFichier, QString& AErreur) override;

 private:
  Ptr<IIHMGestionFichier> FIHM;
  Ptr<IInformationApplication> FInformation;
  Ptr<ICreerCopieDeSauvegardeNetBase> FCopieDeSauvegarde;
};

// The closing options.
inline constexpr uint8_t cFermetureSansEnregistrer = 1;
inline constexpr uint8_t cFermetureQuestionEnregistrer = 2;
inline constexpr uint8_t cFermetureParametresUtilisateurs = 4;
inline constexpr uint8_t cFermetureEnregistrerAvecProgression = 8;

class TAuxGestionFermetureBaseServeur : public TObjetInterfacable, public virtual IGestionFermetureBase {
  KS_CLASSE_DECLAREE(TAuxGestionFermetureBaseServeur, TObjetInterfacable)
  KS_INTERFACES(IGestionFermetureBase)
 public:
  TAuxGestionFermetureBaseServeur(IIHMGestionFichier* AIHM, IEnregistrerBase* AEnregistrerBase, uint8_t AOptions,
                                  IGestionUtilisateurConnecte* AUtilisateur, IInformationApplication* AInformation);

  bool AutoriserFermeture(TNetBase* ABase) override;
  void FermerNetBase(TNetBase* ABase, bool AEcrireParametresUtilisateurs) override;

 private:
  Ptr<IIHMGestionFichier> FIHM;
  Ptr<IEnregistrerBase> FEnregistrerBase;
  uint8_t FOptions;
  Ptr<IGestionUtilisateurConnecte> FUtilisateur;
  Ptr<IInformationApplication> FInformation;
};

class TAuxLireBaseServeur : public TObjetInterfacable, public virtual ILireBase {
  KS_CLASSE_DECLAREE(TAuxLireBaseServeur, TObjetInterfacable)
  KS_INTERFACES(ILireBase)
 public:
  TAuxLireBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                      IInformationApplication* AInformation, IEnregistrerSous* AEnregistrerSous,
                      bool AComparerVersions);

  bool LireNetBase(TNetBase* ABase, const QString& ANomFichier, TypeOptionsLireBase AOptions,
                   const QString& ANomFichierEnregistrerSous, IProgression* AProgression) override;

 private:
  Ptr<IIHMGestionFichier> FIHM;
  Ptr<IGestionUtilisateurConnecte> FUtilisateur;
  Ptr<IInformationApplication> FInformation;
  Ptr<IEnregistrerSous> FEnregistrerSous;
  bool FComparerVersions;
};

class TAuxCreerBaseServeur : public TObjetInterfacable, public virtual ICreerBase {
  KS_CLASSE_DECLAREE(TAuxCreerBaseServeur, TObjetInterfacable)
  KS_INTERFACES(ICreerBase)
 public:
  TAuxCreerBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                       IInformationApplication* AInformation, ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde);

  bool CreerNetBase(TNetBase* ABase, IParametrageCreationBase* AParametres, const QString& ANomFichierOuRepInitial,
                    IProgression* AProgression) override;

 private:
  Ptr<IIHMGestionFichier> FIHM;
  Ptr<IGestionUtilisateurConnecte> FUtilisateur;
  Ptr<IInformationApplication> FInformation;
  Ptr<ICreerCopieDeSauvegardeNetBase> FCopieDeSauvegarde;
};

// ---------------------------------------------------------------------------

// Wires the server's operation objects into each manager: the connected-user
// holder and the event journals registered when the manager is made, the
// formats of the list's base instanciator; its closing option 2 when its own
// options hold 8, 8 when they hold 4 (the data server's: 0).
class TInstanciateurGestionNetBaseAfficheeServeur : public TInstanciateurGestionNetBaseAffichee {
  KS_CLASSE_DECLAREE(TInstanciateurGestionNetBaseAfficheeServeur, TInstanciateurGestionNetBaseAffichee)
 public:
  using TInstanciateurGestionNetBaseAffichee::TInstanciateurGestionNetBaseAffichee;

 protected:
  void InitialiserGestionnaire(IIHMGestionFichier* AIHMGestionFichier, IListeNetBases* AListeNetBases,
                               TGestionnaireNetBaseAffichee& AGestionnaire) override;
};

// What the start-up reads: rank 0 read from ANomFichier through the
// registered instanciator (its default user interface); an exception of the
// read told under "Lecture de la base impossible"; a base read that holds
// changes (the users' copies the end of the reading brought in step, a
// patched base) or was converted in place (a file whose version differs from
// the third number on) saved at once (BaseAEnregistrer), a failed save making
// a failed read (rank 0 emptied). Answers as LireBaseAffichee.
int32_t LireBaseAfficheeServeur(const QString& ANomFichier);

// Whether AChemin, made absolute, is a clean path (no "." or "..", no control
// character) lying in one of ADossiers (each ending with '/').
bool CheminDansDossiers(const QString& AChemin, const QStringList& ADossiers);

}  // namespace ks
