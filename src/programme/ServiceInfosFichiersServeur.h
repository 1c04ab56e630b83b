// The server-files service (IServiceInfosFichiersServeurCP) on the data
// server's server-level list (ServeurDonneesTcp.h): what an administrator's
// screens ask of the server's own disks before they name a folder or a file
// to it (a backup folder, a base file).
//
// ExisteRepertoireOuFichier examines the folder (the name's own folder with
// eTAV_NomFichierComplet, else the name) and answers what falls short:
// {eTEC_NomRepertoireVide} for an empty folder name; else
// eTEC_RepertoireNotExiste when the folder is absent (with
// eTAV_CreerRepertoire it is made with its parents first, and the mark goes
// when it then exists; a folder to make outside the folders the server
// manages is refused with "Chemin hors des dossiers gérés par le serveur :
// %s", nothing examined or made), eTEC_FichierNotExiste when eTAV_ExisteFichier is
// asked and the file is absent; eTEC_NotLocal when eTAV_Local is asked and
// the path is a UNC one ("//" or "\\" first) or lies on a remote disk;
// eTEC_PasDroitEcriture when eTAV_DroitReelDEcrire is asked, the folder
// exists and a file cannot really be made and deleted there. With
// eTAV_UNCOuLocalSiEnServiceWindows, eTAV_Local is asked only for a path
// other than UNC while the program runs under the system's service manager
// (SetEnServiceSysteme). Failures of the disks are answered as
// eTEC_ErreurLorsDuTraitement, never raised.
// SupprimerFichier deletes a file named with its folder: a bare name (or a
// folder's name, ending with its separator) is refused with "Action refusée
// par le serveur", a file that is there and cannot be deleted with
// "Impossible de supprimer le fichier %s"; an absent file is no failure. A
// name outside the folders the server manages (SystemeFichiersADistance.h:
// CheminSousRacinesGerees) is refused with "Chemin hors des dossiers gérés
// par le serveur : %s" and nothing is deleted.
// DateHeureDerniereModifFichier answers the file's last modification time
// (local time), true when there is one (false, 0, for an absent file).
//
// Every method carries the special authorisations 12 (it passes whoever
// holds the exclusive use) and is for an administrator only (the connected
// user of the call is the super user): anybody else gets "Droits
// insuffisants", nothing examined, made or deleted.
//
// Threads: main thread only. Ownership: held by its proxy in the list it
// was made on.
#pragma once

#include <QStringList>
#include <functional>

#include "core/invocation/ServiceInvocable.h"
#include "programme/IServiceInfosFichiersServeurCP.h"

namespace ks {

constexpr uint32_t AutorisationsInfosFichiersServeur = 12;

class TServiceInfosFichiersServeurCP : public TServiceInvocable, public virtual IServiceInfosFichiersServeurCP {
  KS_CLASSE(TServiceInfosFichiersServeurCP, TServiceInvocable)
  KS_INTERFACES(IServiceInfosFichiersServeurCP, IInvokable)
 public:
  using TServiceInvocable::TServiceInvocable;

  void ExisteRepertoireOuFichier(const TypesExisteAVerifier& AVerifier, const QString& ANomFichierCompletOuRepertoire,
                                 TypesExisteCptr& ACptr) override;
  void SupprimerFichier(const QString& ANomFichierComplet) override;
  bool DateHeureDerniereModifFichier(const QString& ANomFichierComplet, TDateTime& ADateHeure) override;

  // Whether the program runs under the system's service manager ("-svc").
  void SetEnServiceSysteme(bool AEnService) { FEnServiceSysteme = AEnService; }
  // The folders a deletion may reach (tests); by default
  // RacinesSystemeFichiersGerees.
  void SetRacines(std::function<QStringList()> ARacines) { FRacines = std::move(ARacines); }

 protected:
  void DeclarerProxies() override;

 private:
  bool FEnServiceSysteme = false;
  std::function<QStringList()> FRacines;
};

}  // namespace ks
