// The base-saving check: a program writes a base it holds, as it holds it,
// into a file, so that the copy a client holds in memory can be compared
// with the server's, and with a copy that went through a write and a read.
//
// The work, as plain functions the two orders call:
//  - EnregistrerBaseOuverte: the base of a rank of the list of open bases
//    written through a sized binary formatter (UTF-8), EtatNetBaseSansIdentifiant
//    on during the write (the identifier answered empty: two copies of one base compare
//    equal), into "<base>_<machine>_<label>.SAV" of the diagnostics folder;
//  - RelireBaseCouranteEtEnregistrer: the planning (rank 0) written into
//    memory, read back into a free rank made current, handed to a save of
//    that rank, then closed and removed, the current rank restored.
//
// Safety: both write a whole copy of a base to disk, so they need the
// connected user to be the administrator (the connected-user holder of the
// extension dictionary; none registered is a refusal). The file goes only
// into the program's own diagnostics folder ("Diagnostics" in the
// application's data folder, owner only), never into a folder a peer names
// nor into the world-writable temporary folder; what comes from a peer (the
// label) is reduced to a plain file name first.
//
// The orders:
//  - TCommandeEnregistrerBaseClientEtServeur (a command): saves the base of a
//    rank under a label. Request fields after the inherited part: Integer
//    (the rank), string (the folder), string (the label). The folder travels
//    as peers speak it but does not choose where the file goes.
//  - TOrdreDemanderEnregistrementBaseClientEtServeur (a request): sends the
//    command (rank 0, "MEMOIRE") asynchronously through interlocutor 1 of the
//    interlocutor manager, special authorisations 128, so that the other side
//    saves the base it holds, and executes it here too; with a reread, then
//    saves the planning as read back ("FICHIER"). Request fields after the
//    inherited part: string (the folder), Boolean (with a reread).
//
// Threads: the main thread (the bases and the list of open bases).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/objects/Interface.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

struct IInterlocuteur;
struct IResultat;

// The labels of the two saves: the base as held in memory, and as read back.
inline constexpr char cLibelleEnregistrementMemoire[] = "MEMOIRE";
inline constexpr char cLibelleEnregistrementFichier[] = "FICHIER";

// The program's diagnostics folder, with its final '/': "Diagnostics" in the
// application's data folder (IDossierSpecial), created when missing with mode
// 0700. Raises Exception when no data folder is known or it cannot be made.
QString DossierDiagnostics();

// Whether a file can be written into ARepertoire: the folder exists, or the
// path is not empty and the folder can be created with its parents; then a
// file "fichierTest_<machine>.txt" holding the machine's full network name
// can be created there. The test file is deleted in any case (the folder may
// have been created by then).
bool PeutEcrireDansRepertoire(const QString& ARepertoire);

// ATexte reduced to a plain file name: '/', '\' and control characters
// become '_', and every ".." becomes "__"; nothing of it can name another
// folder.
QString ReduireANomDeFichier(const QString& ATexte);

// "<base>_<machine>_<label>.SAV": the base file's name without folder and
// extension, the machine's name and the label, each reduced to a plain file
// name. ("Plan 2015.kal", "srv", "MEMOIRE": "Plan 2015_srv_MEMOIRE.SAV".)
QString NomFichierEnregistrementBase(const QString& ANomFichierBase, const QString& AMachine,
                                     const QString& ALibelle);

// Whether the connected-user holder registered in the extension dictionary
// says the connected user is the administrator; False without a holder.
bool UtilisateurConnecteEstAdministrateur();

// Saves the base of ARang of the list of open bases into the diagnostics
// folder under NomFichierEnregistrementBase (the machine's full network name)
// and answers nil, or an error carrying the message: the user is not the
// administrator, the rank is empty, the folder cannot be written, the write
// answered errors (nothing is written then), or an Exception was raised. The
// base's EtatNetBaseSansIdentifiant is on during the write and off afterwards in every case.
// A file of that name is replaced whole. The copy is no save of the base: its
// changes still count as unsaved afterwards (its work session is kept).
Ptr<IResultat> EnregistrerBaseOuverte(int32_t ARang, const QString& ALibelle);

// The save of the base read back, given its rank.
using TEnregistrementBaseRelue = std::function<Ptr<IResultat>(int32_t ARang)>;

// Inside the application's unit-test context: the planning (rank 0) is
// written into memory; a free rank is made current, a base is created there
// with the planning's file name (kept only: its file is not touched), read
// from the memory copy and handed to AEnregistrer, whose answer is answered.
// Then, also when a step fails, the base read is closed and removed, the
// current rank restored and the context left. A write of the planning that
// answers errors is answered without reading anything. Needs the list of
// open bases and the application object; raises Exception when the planning
// is not there, and lets a failed read go on.
Ptr<IResultat> RelireBaseCouranteEtEnregistrer(const TEnregistrementBaseRelue& AEnregistrer);

// ---------------------------------------------------------------------------

class TCommandeEnregistrerBaseClientEtServeur : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeEnregistrerBaseClientEtServeur, TCommandeReseau)
 public:
  // The virtual constructor (an order re-created by its name).
  explicit TCommandeEnregistrerBaseClientEtServeur(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  TCommandeEnregistrerBaseClientEtServeur(const QString& ARepertoire, int32_t ARang, IInterlocuteur* AContexte,
                                          const QString& ALibelle);

  // EnregistrerBaseOuverte(rank, label): nil, or the error.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  const QString& Repertoire() const { return FRepertoire; }
  const QString& Libelle() const { return FLibelle; }
  int32_t Rang() const { return FRang; }

 private:
  QString FRepertoire;  // the peer's folder: carried, never used to place the file
  QString FLibelle;     // "MEMOIRE" or "FICHIER"
  int32_t FRang = 0;    // the rank in the list of open bases (0: the planning)
};

class TOrdreDemanderEnregistrementBaseClientEtServeur : public TRequeteReseau {
  KS_CLASSE_DECLAREE(TOrdreDemanderEnregistrementBaseClientEtServeur, TRequeteReseau)
 public:
  explicit TOrdreDemanderEnregistrementBaseClientEtServeur(bool AutoLiberation = false)
      : TRequeteReseau(AutoLiberation) {}
  TOrdreDemanderEnregistrementBaseClientEtServeur(const QString& ARepertoire, bool AAvecRelecture,
                                                  IInterlocuteur* AContexte);

  // Not the administrator: the refusal, nothing sent or written. Otherwise
  // the command is sent, executed here, then, with a reread, the planning read
  // back is saved (RelireBaseCouranteEtEnregistrer; a failed read raises).
  // Answers nil, or the first error of: the save here, the save of the base
  // read back, the sending.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  const QString& Repertoire() const { return FRepertoire; }
  bool AvecRelecture() const { return FAvecRelecture; }

 private:
  QString FRepertoire;
  bool FAvecRelecture = false;
};

// Declares the two orders' meta-information (InitialiserNetwork): a peer
// re-creates them by name.
void DeclarerMetaInfoEnregistrementBase();

}  // namespace ks
