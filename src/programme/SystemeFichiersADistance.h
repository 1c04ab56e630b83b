// The remote file system service (IServiceSystemeFichierADistance) on the
// data server's server-level list (ServeurDonneesTcp.h): what an
// administrator's client asks of the server's folders when it picks where
// backups go or which base file to open, and the small files it reads or
// writes there.
//
// The folders it reaches are the ones the server manages, its roots: the
// data root (DossiersSpeciaux.h), the automatic tasks' roots
// (model/parametres/RacinesTachesAuto.h) and the folders of the directory
// manager. Every path a client names must be absolute, made of plain names
// (no ".", "..", empty component or control character) and lie under a root,
// also once its links are resolved; anything else is refused before any file
// operation ("Chemin hors des dossiers gérés par le serveur"), nothing on disk
// touched. The "disks" of GetInfosServeur are those roots; the user and the
// domain are the server process's account and host. Hidden entries (a name
// starting with ".") and symbolic links are left out of listings.
//
// Quick calls answer at once; the slow ones (a path's accessibility, the
// sub-folders, a listing, a whole file read or written) run each on a
// thread of its own and answer later through INotifSystemeFichierADistance
// with the caller's identifier, to the calling connection only (a local
// call's answers go to the local subscribers of the server-level multicast
// manager). A listing's failure, a refused path included, answers
// SurException with its message; a file that cannot be read answers an empty
// content, a file that cannot be written answers False.
//
// Remembered shares live in the application's store: the element
// "PARTAGESRESEAUX" (VERSION 1) with one "PARTAGE" per share, its text the
// share's path; a share is declared once, moved to the end when declared
// again; shares are compared in code, never through a query built from
// their text. Each change saves the store (what survives a crash: the store
// file as it was before or after the change, whole).
//
// Every method needs an administrator (the connected user of the call is the
// super user): anybody else gets "Droits insuffisants", nothing examined,
// made or sent. Its methods carry the special authorisations 12, as the
// server-files service's.
//
// Threads: the service on the main thread; the jobs touch only the disk and
// their own fields. Ownership: held by its proxy in the list it was made on;
// each slow call's job lives until its answer is sent.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/invocation/ServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "programme/ISystemeFichierADistance.h"

namespace ks {

class TGestionnaireInvocateursMultiplesCS;
struct ICommuniquantReseau;
struct IPersistanceParametresApplicatif;

KS_CHAINE_RESSOURCE_EXTERNE(SystemeFichiersADistance, CheminHorsRacines)

// The folders the server manages now (see the top of this file), without
// final separator, each once.
QStringList RacinesSystemeFichiersGerees();

// Whether AChemin is absolute, of plain names, and lies under one of
// ARacines, its links resolved as far as it exists; ACheminNormalise gets
// it without final separator.
bool CheminSousRacinesGerees(const QString& AChemin, const QStringList& ARacines, QString& ACheminNormalise);

// The jobs, run by the service's threads; any thread. AFiltres: the ends of
// the file names listed (a mask's "*" first); with none, folders only.
TStringDynArray RepertoiresFils(const QString& ARepertoire);
TFichierOuRepertoireDynArray RepertoiresEtFichiers(const QString& ARepertoire, const std::vector<QString>& AFiltres);
// An empty content when the file cannot be read.
TByteDynArray LireContenuFichier(const QString& AChemin);
// The file's folder made with its parents, the file replaced through a
// temporary file renamed over it (a crash leaves the former file or the new
// one, whole); false on any failure.
bool EcrireContenuFichier(const QString& AChemin, const TByteDynArray& AContenu);

class TServiceSystemeFichiersADistance : public TServiceInvocable, public virtual IServiceSystemeFichierADistance {
  KS_CLASSE(TServiceSystemeFichiersADistance, TServiceInvocable)
  KS_INTERFACES(IServiceSystemeFichierADistance, IInvokable)
 public:
  // APersistance: the store of the remembered shares (nil: none kept);
  // AInvocateursCS: the server-level multicast manager (a local call's
  // answers); ACommuniquant: the server the callers' connections are on
  // (nil: every answer local). None is owned.
  TServiceSystemeFichiersADistance(TListeProxiesServicesInvocables* AListe, IPersistanceParametresApplicatif* APersistance,
                                   TGestionnaireInvocateursMultiplesCS* AInvocateursCS,
                                   ICommuniquantReseau* ACommuniquant);
  ~TServiceSystemeFichiersADistance() override;

  void GetInfosServeur(QString& ANomUtilisateur, QString& ANomDomaine, QString& ANomMachineServeur,
                       TDisqueOuPartageDynArray& ADisquesLocaux, TDisqueOuPartageDynArray& APartagesMemorises) override;
  TDisqueOuPartageDynArray GetPartageMemorises() override;
  void EstUnCheminAccessibleAsync(const TGUID& AIdentifiantAppel, const QString& AChemin,
                                  bool ACheminEstUnFichier) override;
  void GetRepertoiresFilsAsync(const TGUID& AIdentifiantAppel, const QString& ARepertoirePere) override;
  void GetRepertoiresEtFichiersAsync(const TGUID& AIdentifiantAppel, const QString& ARepertoirePere,
                                     std::span<const QString> AFiltres) override;
  void CreerDossier(const QString& ADossierPere, const QString& ANouveauRepertoire) override;
  void RenommerDossier(const QString& ADossierPere, const QString& AAncienNom, const QString& ANouveauNom) override;
  void DeclarerPartage(const QString& APartage) override;
  void SupprimerDeclarationPartage(const QString& APartage) override;
  void RecupererContenuFichierAsync(const TGUID& AIdentifiantAppel, const QString& AChemin) override;
  void EnregistrerContenuFichierAsync(const TGUID& AIdentifiantAppel, const QString& AChemin,
                                      const TByteDynArray& AContenu) override;

  void SetPersistance(IPersistanceParametresApplicatif* APersistance);
  void SetInvocateursCS(TGestionnaireInvocateursMultiplesCS* AInvocateursCS) { FInvocateursCS = AInvocateursCS; }
  // The roots used (tests); by default RacinesSystemeFichiersGerees.
  void SetRacines(std::function<QStringList()> ARacines) { FRacines = std::move(ARacines); }
  // The slow calls under way (tests wait for none).
  int NombreAppelsEnCours();

  class TServiceSystemeFichiers;

 protected:
  void DeclarerProxies() override;
  void Destroy() override;

 private:
  // The caller's answers: to its connection, or local.
  Ptr<INotifSystemeFichierADistance> NotificationAppelant();
  // Refuses a path outside the roots; the path normalised.
  QString Confiner(const QString& AChemin);
  void Lancer(uint8_t AGenre, const TGUID& AIdentifiant, std::function<void(class TJobSystemeFichiers&)> AJob,
              Ptr<INotifSystemeFichierADistance> ANotification, const QString& AErreur);
  void ModifierPartage(const QString& APartage, bool ADeclarer);

  Ptr<IPersistanceParametresApplicatif> FPersistance;
  TGestionnaireInvocateursMultiplesCS* FInvocateursCS;
  ICommuniquantReseau* FCommuniquant;
  std::function<QStringList()> FRacines;
  std::vector<Ptr<TServiceSystemeFichiers>> FAppels;
};

}  // namespace ks
