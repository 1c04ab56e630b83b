// The streams of a base: what the transfer protocol (TransfertFlux.h) moves
// for the planning. Four managers, registered in this order, each choosing
// the descriptions of its class (or a subclass) in its directions:
//
//   manager                              description                          direction
//   TGestionProductionFluxNetBase        TInfosProductionFluxNetBase          production
//   TGestionExploitationFluxNetBaseKS    TInfosExploitationFluxNetBase        exploitation
//   TGestionFluxParametresUtilisateur    TInfosFluxParametresUtilisateur      both
//   TGestionFluxBaseArchivee             TInfosProductionFluxBaseArchivee     production
//
// Wire form of the descriptions (after FSansCompression; binary formatter,
// integers little-endian, strings counted UTF-8, enumerations as Integer):
//   TInfosProductionFluxNetBase       fingerprints (Integer count, bytes), elements (Integer count, strings)
//   TInfosFluxNetBaseProduit          base name, partial (Boolean)
//   TInfosExploitationFluxNetBase     elements, with external files (Boolean)
//   TInfosFluxParametresUtilisateur   kind (Byte), number, second number (Cardinal), product, kind of base, base name
//   TInfosProductionFluxBaseArchivee  path, kind of base
//   TInfosFluxBaseArchiveProduit      entry name, date text, path
// A count beyond the bytes left and an enumeration out of its range are read
// errors.
//
// The published base's production traces its steps (asked, made, fallen
// back, inefficient) into a file of its own when the traces are asked on the
// command line (the switch "traces"): "Journaux/FabricationFluxMinimal/
// <dd_mm_yyyy_hh_nn_ss_zzz>.txt" in the application's data folder, a file
// per production named by its time (to the millisecond). What survives a crash: the lines written before it (each
// goes to the file as it is traced).
//
// A whole base received (the exclusive-use holder's, below): through a sized
// binary formatter (UTF-8), the base as one counted block, as the base's
// writer writes it, then, when the description says external files come
// with it, their block (ReceptionFichiersExternes.h). It is first read
// into a fresh base of the open bases' instanciator, at a free rank, never
// published: bytes that do not read as a base leave the published base and
// its file as they were; the sender is disconnected (reason 2, by the
// administrator) and the failure answered. Read through, the same bytes are
// read into the published base (EtatNetBaseSansInitiaux21 on for the
// duration: no initial records of its own), the external files that follow
// committed (what could not be applied is written to the debugger output and
// to the event journals, category "Base"), the base saved
// whole to its file (what survives a crash: the earlier file or the new one,
// whole), the skeleton of its file made again, and the exclusive-use state
// told the changes are validated. Should the second reading fail all the
// same, the published base is closed and its file released, as a failed
// reading of a received stream leaves any base. A save that fails is
// answered as an error (the base in memory is the received one, its file the
// earlier one).
//
// Who may ask what (the server's rules):
//  - A user's parameter file only of the connected user: the number the
//    description chooses must be the sending connection's user (its user
//    ident or its extended ident); a file that cannot be written is an
//    error to the sender, and the earlier file stays whole.
//  - A whole base is received only from the connection that holds the
//    exclusive use of the published base with a status that may modify,
//    checked at the opening and again before the base is used.
//  - An archived base is named by a coded path, "|CODE|" and a path under
//    that folder, CODE the backup folder's or the archives' one
//    (GestionnaireRepertoires.h); the path is resolved under that folder
//    (no "..", no rooted path) and must name a regular file of a backup,
//    archive or base extension. A base of a previous year (the kind of base
//    asked GBD_BaseAnneePrecedente) is named by its name, which the
//    registered IGestionBasesAnneesPrecedentes resolves
//    (BasesAnneesPrecedentes.h). Anything else is refused before any file is
//    opened.
//  - A user's parameter file of a previous year's base lies beside the base
//    that IGestionBasesAnneesPrecedentes gives for FNomBase; a name it does
//    not resolve names no file (nothing is produced or written).
//
// Threads: the main thread. Ownership: the managers are counted.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/application/InformationApplication.h"
#include "network/communication/ClientsIP.h"
#include "network/flux/TransfertFlux.h"

namespace ks {

class TCustomTraceur;
class TNetBase;

// --- Descriptions --------------------------------------------------------------------

class TInfosProductionFluxNetBase : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosProductionFluxNetBase, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  QString TexteProgression() const override;

  QByteArray FEmpreintes;  // the peer's fingerprints of the copy it holds; empty for none
  QStringList FElements;   // data items left out of the stream
};

class TInfosFluxNetBaseProduit : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosFluxNetBaseProduit, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  QString FNomBase;
  bool FPartiel = false;
};

class TInfosExploitationFluxNetBase : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosExploitationFluxNetBase, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  QString TexteProgression() const override;

  QStringList FElements;
  bool FAvecFichiersExternes = false;
};

class TInfosFluxParametresUtilisateur : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosFluxParametresUtilisateur, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  QString TexteProgression() const override;

  // The owner's number: FNumero for kind 0, FNumeroBis otherwise.
  uint32_t NumeroChoisi() const { return FGenre == 0 ? FNumero : FNumeroBis; }

  uint8_t FGenre = 0;
  uint32_t FNumero = 0;
  uint32_t FNumeroBis = 0;
  TypeProduitQuarnSolvane FProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  TypeGenreBaseDemandee FGenreBase = TypeGenreBaseDemandee::GBD_Nul;
  QString FNomBase;
};

class TInfosProductionFluxBaseArchivee : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosProductionFluxBaseArchivee, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  QString TexteProgression() const override;

  QString FChemin;  // coded path
  TypeGenreBaseDemandee FGenreBase = TypeGenreBaseDemandee::GBD_Nul;
};

class TInfosFluxBaseArchiveProduit : public TInfosFlux {
  KS_CLASSE_DECLAREE(TInfosFluxBaseArchiveProduit, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  QString FNomFichier;
  QString FDate;  // "dd/mm/yyyy hh:mm"
  QString FChemin;
};

// --- Managers ------------------------------------------------------------------------

// What makes the reduced stream of a base for a peer that holds a copy of
// it (the base's skeleton manager): the bytes for the peer whose
// fingerprints are AEmpreintes, the items AFiltres left out; AComplet says
// whether what was made is in fact the whole base. Empty: nothing made.
// ATrace (may be nil) is told what the making met.
struct IFabriqueFluxMinimalNetBase : virtual IInterface {
  KS_INTERFACE(IFabriqueFluxMinimalNetBase, "{A7C31E90-5B24-4F8D-9D16-2E0B7F4C8A53}")
  virtual QByteArray FabriquerFluxMinimal(TNetBase* ABase, const QByteArray& AEmpreintes, const QStringList& AFiltres,
                                          TCustomTraceur* ATrace, bool& AComplet) = 0;
  // Drops what it keeps of ABase's file and makes it again from the file as
  // it now is (after the base was rewritten whole).
  virtual void ReconstruireSquelette(TNetBase* ABase) = 0;

 protected:
  ~IFabriqueFluxMinimalNetBase() = default;
};

// The statistics the base producer keeps from the server's start.
struct TypeStatistiquesFluxNetBase {
  int32_t NbTransferts = 0;
  int32_t NbDemandesTransfertsPartiels = 0;
  int32_t NbTransfertsPartiels = 0;
  int32_t NbErreursFluxMinimal = 0;
  int32_t NbTransfertsPartielsPeuEfficaces = 0;
  int64_t TailleMaxTransfertsComplets = 0;
  int64_t TailleTotaleTransfertsComplets = 0;
  int64_t TailleMaxTransfertsPartiels = 0;
  int64_t TailleTotaleTransfertsPartiels = 0;
  TDateTime DureeTransfertLePlusLong = 0;
  int64_t TailleTransfertLePlusLong = 0;
  TDateTime DureeTotaleTransferts = 0;
  int64_t TailleTotaleTransferts = 0;
};

// The published base (rank 0 of the open bases): the single-file stream of
// the whole base (the items FElements names left out), or, for a peer that
// sent fingerprints and when a maker of reduced streams is given, the
// reduced stream; a reduced stream that cannot be made (nothing, or an
// error) falls back to the whole one, unseen by the peer.
class TGestionProductionFluxNetBase : public TGestionFlux, public virtual IStatistiquesFlux {
  KS_CLASSE_DECLAREE(TGestionProductionFluxNetBase, TGestionFlux)
  KS_INTERFACES(IStatistiquesFlux)
 public:
  // AFabrique may be nil (no reduced stream).
  explicit TGestionProductionFluxNetBase(IFabriqueFluxMinimalNetBase* AFabrique = nullptr) : FFabrique(AFabrique) {}

  bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  void EnregistrerTransfert(uint32_t AIdentClient, TInfosFlux* AInfos, int64_t AOctets, TDateTime ADuree) override;
  void Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) override;
  void ApresProduction(uint32_t AIdentClient, TInfosFlux* AInfos) override;
  void EcrireStatistiques(TNoeudXml& ANoeud) override;

  const TypeStatistiquesFluxNetBase& Statistiques() const { return FStatistiques; }

 private:
  Ptr<IFabriqueFluxMinimalNetBase> FFabrique;
  TypeStatistiquesFluxNetBase FStatistiques;
};

// A whole base sent by a client (see the top of this file), read into the
// published base.
class TGestionExploitationFluxNetBase : public TGestionFlux {
  KS_CLASSE_DECLAREE(TGestionExploitationFluxNetBase, TGestionFlux)
 public:
  bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  void VerifierDemandeur(uint32_t AIdentClient, TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  // Reads AFlux into the published base, with the external files that
  // follow it when AInfos says so; raises (the sender disconnected) when it
  // does not read. Answers nil.
  Ptr<TInfosFlux> Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos, TStream* AFlux) override;
  // Tells the exclusive-use state the changes are validated.
  void ApresExploitation(uint32_t AIdentClient, TInfosFlux* AInfos) override;
};

// The planning product's receiver: the base read, it is saved whole to its
// file and the skeleton of the file made again.
class TGestionExploitationFluxNetBaseKS : public TGestionExploitationFluxNetBase {
  KS_CLASSE_DECLAREE(TGestionExploitationFluxNetBaseKS, TGestionExploitationFluxNetBase)
 public:
  // AFabrique (may be nil) keeps the skeleton of the published base's file.
  explicit TGestionExploitationFluxNetBaseKS(IFabriqueFluxMinimalNetBase* AFabrique = nullptr) : FFabrique(AFabrique) {}
  Ptr<TInfosFlux> Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos, TStream* AFlux) override;

 private:
  Ptr<IFabriqueFluxMinimalNetBase> FFabrique;
};

// One user's parameter file of the published base or of a previous year's base.
class TGestionFluxParametresUtilisateur : public TGestionFlux {
  KS_CLASSE_DECLAREE(TGestionFluxParametresUtilisateur, TGestionFlux)
 public:
  bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  void VerifierDemandeur(uint32_t AIdentClient, TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  // The file whole; an empty stream when it is absent or unreadable.
  void Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) override;
  // Releases the sender's exclusive-use lock.
  void ApresProduction(uint32_t AIdentClient, TInfosFlux* AInfos) override;
  // Replaces the file whole (only beside an existing base file); raises
  // when it cannot be written.
  Ptr<TInfosFlux> Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos, TStream* AFlux) override;

  // The file of AInfos; empty when it names no base this server holds.
  static QString NomFichier(TInfosFluxParametresUtilisateur* AInfos);
};

// The base file kept in a backup or an archive, or a base file as it lies.
class TGestionFluxBaseArchivee : public TGestionFlux {
  KS_CLASSE_DECLAREE(TGestionFluxBaseArchivee, TGestionFlux)
 public:
  bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  void VerifierDemandeur(uint32_t AIdentClient, TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override;
  void Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) override;
  void ApresProduction(uint32_t AIdentClient, TInfosFlux* AInfos) override;

  // The file a coded path names (see the top of this file); raises
  // ETransfertFluxRefuse for anything else.
  static QString ResoudreCheminArchive(const QString& ACheminCode);
  // The file AInfos names: a coded path, or a previous year's base by its name.
  static QString ResoudreChemin(TInfosProductionFluxBaseArchivee* AInfos);
};

// Declares the descriptions (the network library's start-up).
void DeclarerMetaInfoFluxBase();
// Adds the four managers to AGestionnaire in their order; AFabrique (may be
// nil) makes the reduced streams and keeps the skeleton of the base's file.
void AjouterGestionsFluxBase(TGestionnaireTransfertFluxServeur* AGestionnaire,
                             IFabriqueFluxMinimalNetBase* AFabrique = nullptr);

}  // namespace ks
