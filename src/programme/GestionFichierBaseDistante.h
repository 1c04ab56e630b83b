// The base files of the hosted data server as the web console manages them:
// the bases of the managed folders listed, created, loaded, renamed and
// deleted, the current base replaced by another one (an old working base, a
// backup, an archive or an uploaded file), an inconsistent current base set
// aside, a base uploaded, a base's identity card read. The console's SOAP
// services hand every call to the object registered under
// IAuxSWGestionFichierBase (TAuxSWGestionFichierBaseKS).
//
// Managed folders, by code of the folder manager (IGestionnaireRepertoire):
// "BASECOURANTE" (the current base's folder), "SAUVEGARDE", "ARCHIVAGE",
// "ANCIENNESBASESDETRAVAIL" (category "CATANCIENNESBASESDETRAVAIL") and
// "TELECHARGEMENT". "BASECOURANTE", "ANCIENNESBASESDETRAVAIL" and
// "TELECHARGEMENT" are registered under the data folder at the first start
// (EnregistrerRepertoiresGeres) when the manager has none of that code; the
// folders of backups and archives are the backup model's
// (model/serveur/ModeleSauvegardeArchivage.h). Paths
// travel as the manager's coded paths ("|CODE|\rest"); the journal shows them
// so too.
//
// Paths and names from the console are outside input: a path must be coded,
// name a registered folder and stay under it (absolute paths, "..", unknown
// codes refused before any file is touched); a file name must be a bare name
// with the extension of a base file (".kal", ".kkal", ".sauv", ".zip",
// ".arch"). GererRepertoire registers only an existing folder under the data
// folder or under a folder already registered, and never moves nor removes
// one of the five managed codes. An uploaded file is kept only when it reads
// as a base, or as an archive holding one.
//
// Journal: categories "HIST" (the administrator's history), "TRACE"
// (technical detail), "RlBC" (the steps and rollback of a replacement);
// levels 0 information, 1 detail, 2 error. Every refusal is journalled and
// leaves the files and the served base as they were.
//
// Replacement of the current base: undoable steps (TActionGestionFichierBase)
// on a TPileActions, undone in reverse order when a step fails: closing the
// current base, creating the dated folder of old working bases, moving the
// base there, setting its creation date, placing the replacement in
// "BASECOURANTE", loading it. After a failure the previous base is back in
// "BASECOURANTE" and loaded.
//
// Creation dates: the file's "user.creation_time" attribute
// (TFile::ModifierDateDeCreationDuFichier), read before the birth time.
//
// What survives a crash: an upload is written beside its name (".~tel"),
// flushed to the disk, checked, then renamed to its name: after a crash the
// file is whole or absent (a stray ".~tel" may stay, never taken for a
// base). A move is a rename. During a replacement a crash may leave the
// previous base in the dated folder of old working bases and "BASECOURANTE"
// empty or holding the replacement: both files are whole.
//
// Threads: the main thread, inside a SOAP call. Ownership: self-freeing; the
// folder manager, the journal and the server are held counted.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "http/console/GestionFichierBase.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"

namespace ks {

class TStream;
struct IAdminJournalEvenement;
struct IDossierSpecial;
struct IGestionnaireRepertoire;
struct IListeNetBases;
struct IServeur;

// A new base that would take an existing file's name raises the console's
// fault REFichierDejaExistant (http/console/TypesAdminServeur.h).

// ---------------------------------------------------------------------------

// The user interface of remote operations: nobody to ask. No progress
// display, exceptions not handled, an error raised as
// EExceptionGestionFichierADistance, both file choosers answer the preset name.
class TIHMGestionFichierADistance : public TObjetInterfacable, public virtual IIHMGestionFichier {
  KS_CLASSE_DECLAREE(TIHMGestionFichierADistance, TObjetInterfacable)
  KS_INTERFACES(IIHMGestionFichier)
 public:
  explicit TIHMGestionFichierADistance(const QString& ANomFichier) : TObjetInterfacable(true), FNomFichier(ANomFichier) {}
  void CreerProgression(const QString&, uint8_t, Ptr<IProgression>& AProgression) override;
  bool GererException(const Exception&) override { return false; }
  void SignalerErreur(const QString& AMessage, const QString& ATitre) override;
  bool ChoisirFichierAEnregistrer(QString& ANomFichier, const QString&, const QString&, const QString&,
                                  uint32_t) override;
  bool ChoisirFichierAOuvrir(QString& ANomFichier, const QString&, const QString&, const QString&, uint32_t) override;

 private:
  QString FNomFichier;
};

// Kinds of file.
enum : uint8_t { GenreFichierBase = 1, GenreFichierSauvegarde = 2, GenreFichierArchive = 3, GenreFichierHeberge = 4 };

class TAuxSWGestionFichierBase : public TObjetInterfacable, public virtual IAuxSWGestionFichierBase {
  KS_CLASSE_DECLAREE(TAuxSWGestionFichierBase, TObjetInterfacable)
  KS_INTERFACES(IAuxSWGestionFichierBase)
 public:
  // AJournal nil: the one registered, when there is one, at each entry.
  TAuxSWGestionFichierBase(IGestionnaireRepertoire* ARepertoires, IAdminJournalEvenement* AJournal, IServeur* AServeur);
  ~TAuxSWGestionFichierBase() override;

  void NouvelleBase(const QString& ANomFichier, bool AForcerEcrasement) override;
  void ChargerBase(const QString& ACheminRelatif) override;
  void Enregistrer() override;
  void EnregistrerSous(const QString& ACheminRelatif) override;
  void Renommer(const QString& AAncienCheminRelatif, const QString& ANouveauNom) override;
  void EcrireCopieBase(QByteArray& AOctets) override;
  void GetBases(const QStringList& ACategories, QString& AXml) override;
  void GererRepertoire(const QString& ACode, const QString& ACategorie, const QString& ACheminAbsolu) override;
  void SupprimerRepertoire(const QString& ACode) override;
  void SupprimerBase(const QString& ACheminRelatif) override;
  void RemplacerBaseCourante(const QString& ABaseCourante, const QString& ABaseRemplacement,
                             const QString& ARepertoireSauvegarde) override;
  void GererErreurBaseCourante(const QString& AMessage) override;
  void TelechargerBase(const QString& ANomFichier, TStream* AFlux, QString& ACheminRelatif) override;
  bool PreparerNouvelleBaseCourante(TPileActions& APile) override;

  // The product's operations.
  virtual void ExtraireArchive(const QString& AArchive, const QString& ARepertoireCible, QString& ACheminBase) = 0;
  virtual bool FermerBaseCourante() = 0;
  virtual bool CreerNouvelleBase(IIHMGestionFichier* AIHM, const QString& ACheminAbsolu) = 0;
  virtual bool ChargerBaseCourante(const QString& ACheminAbsolu, IIHMGestionFichier* AIHM) = 0;
  virtual bool EnregistrerBaseCourante(TNetBase* ABase, IIHMGestionFichier* AIHM) = 0;
  virtual bool EnregistrerBaseCouranteSous(TNetBase* ABase, const QString& AChemin, IIHMGestionFichier* AIHM) = 0;
  // The kind of a file by its extension (with its dot, any letter case);
  // raises Exception for any other.
  virtual uint8_t GenreFichier(const QString& AExtension) = 0;
  // Raises Exception when the file AFichier is neither a base nor an archive
  // holding one.
  virtual void VerifierFichierTelecharge(const QString& AFichier) = 0;

  // The shown name of a file: a backup's two digits before the extension dropped.
  QString NomAffichage(const QString& ANomFichier);
  // "de la sauvegarde", "de l'archive"...
  QString DescriptionGenre(const QString& ANomFichier);
  // The native path of a coded path from outside; raises Exception otherwise.
  QString CheminAbsolu(const QString& ACheminRelatif);
  // The coded path of a native path (the journal's form).
  QString CheminRelatif(const QString& ACheminAbsolu);
  // The native path of a managed folder's code ("" when unregistered).
  QString RepertoireGere(const QString& ACode);
  void Journaliser(const QString& ACategorie, int32_t AGenre, const QString& ATexte);

  // The clock (Now unless a test sets one).
  void SetHorloge(std::function<TDateTime()> AHorloge) { FHorloge = std::move(AHorloge); }
  TDateTime Maintenant() const { return FHorloge(); }
  // A test's failure point: called with a step's name ("deplacer", "date",
  // "mise en place", "chargement") before it; raising there fails the step.
  std::function<void(const QString&)> PointEchec;

  // The dated folder name of now: "dd_mm_yyyy hh_nn".
  QString NomDossierDate() const;
  IServeur* Serveur() const { return FServeur.get(); }

 protected:
  // The loaded current base (nil when none).
  TNetBase* BaseCourante();
  // The list of open bases (nil when none is registered).
  IListeNetBases* ListeBases();

 private:
  void GererCasBaseCouranteChargee(const QString& ASource, const QString& ACategorie, TPileActions& APile);
  QString GererMiseEnPlaceBaseDeRemplacement(const QString& ARemplacement);
  void Echec(const QString& AEtape);

  Ptr<IGestionnaireRepertoire> FRepertoires;
  Ptr<IAdminJournalEvenement> FJournal;
  Ptr<IServeur> FServeur;
  std::function<TDateTime()> FHorloge;
};

class TAuxSWGestionFichierBaseKS : public TAuxSWGestionFichierBase {
  KS_CLASSE_DECLAREE(TAuxSWGestionFichierBaseKS, TAuxSWGestionFichierBase)
 public:
  using TAuxSWGestionFichierBase::TAuxSWGestionFichierBase;

  void GetCarteIdentiteBase(const QString& ACheminRelatif, QString& AXml) override;
  void FabriquerZipPreparationAnneeSuivante() override {}
  void ExtraireArchive(const QString& AArchive, const QString& ARepertoireCible, QString& ACheminBase) override;
  bool FermerBaseCourante() override;
  bool CreerNouvelleBase(IIHMGestionFichier*, const QString&) override { return false; }
  bool ChargerBaseCourante(const QString& ACheminAbsolu, IIHMGestionFichier* AIHM) override;
  bool EnregistrerBaseCourante(TNetBase*, IIHMGestionFichier*) override { return false; }
  bool EnregistrerBaseCouranteSous(TNetBase*, const QString&, IIHMGestionFichier*) override { return false; }
  uint8_t GenreFichier(const QString& AExtension) override;
  void VerifierFichierTelecharge(const QString& AFichier) override;
};

// The managed folders of this file registered under ADossierDonnees (those
// whose code the manager does not hold yet), their folders made.
void EnregistrerRepertoiresGeres(IGestionnaireRepertoire* ARepertoires, const QString& ADossierDonnees);

// Whether the file AFichier reads as a base or as an archive holding one
// (the check of an uploaded file); its text says why not.
bool FichierTelechargeValide(const QString& AFichier, QString& APourquoi);

}  // namespace ks
