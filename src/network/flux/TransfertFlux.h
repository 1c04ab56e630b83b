// Stream transfers between the data server and its clients: a whole byte
// stream (a base, a user's parameter file) is built in server memory, then
// read or written in pieces at positions the client chooses, and ended by a
// termination that triggers its use.
//
//  - TInfosFlux: the description of a stream (its kinds are in FluxBase.h);
//    it selects the stream manager (IGestionFlux) that builds or uses it.
//  - TGestionnaireTransfertFluxServeur (registered under
//    IGestionnaireTransfertFluxServeur): the open transfers by ident, each a
//    TEnvoi (server to client, TF_Production) or a TReception (client to
//    server, TF_Exploitation). Idents start at 1 and are never given twice
//    while the manager lives.
//
// What a client may do with a transfer (the server's rules):
//  - A transfer belongs to the connection that opened it: a piece, a
//    termination or a cancellation naming another connection's ident is
//    answered as for an ident that does not exist ("Transfert de flux %u non
//    trouvé"), and nothing of that transfer is read or changed.
//  - A piece moves at most TailleMaxMorceauFlux bytes (1 MiB); a larger count
//    is refused before anything is allocated.
//  - A read answers the bytes the stream holds from the position, never more
//    (the answer carries that count, no padding); a position past the end is
//    refused.
//  - A write starts at most at the stream's current end (no hole) and ends
//    at most at the size announced at opening; anything else is refused and
//    leaves the stream as it was.
//  - A termination with completion uses the stream (an upload only when all
//    the announced bytes arrived, else "Flux incomplet" and the transfer is
//    dropped); a termination without completion drops it unused, as the
//    closing of the connection does.
//  - Before anything is produced or received the chosen manager checks the
//    requesting connection (VerifierDemandeur): a refusal opens nothing.
//
// Compression: a description whose FSansCompression is False travels
// compressed with zlib (default level): a download is compressed once, when
// it is produced; an upload is inflated while its manager reads it.
//
// Threads: the main thread (orders and connection events arrive there).
// Ownership: the manager and the stream managers are counted; the manager
// owns its transfers and their streams; descriptions are self-freeing.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"

namespace ks {

class TNoeudXml;
class TQsServeur;
struct IServeur;
struct TypeChangementsClientsConnectes;

// The largest piece one order moves.
inline constexpr uint32_t TailleMaxMorceauFlux = 1024u * 1024u;
// Positions are 32-bit: a stream holds at most this many bytes.
inline constexpr int64_t TailleMaxFluxTransfere = int64_t(UINT32_MAX);

// What a transfer does with its stream on the server.
enum class TypeTraitementFlux : uint8_t { TF_Production, TF_Exploitation };
KS_TYPE_ENUM(TypeTraitementFlux, TF_Production, TF_Exploitation)

// A request about a transfer that the server refuses (its message says why).
class ETransfertFluxRefuse : public Exception {
  KS_CLASSE_DECLAREE(ETransfertFluxRefuse, Exception)
 public:
  using Exception::Exception;
};

// The description of a stream. Wire form: FSansCompression (one Boolean
// byte), then the fields of the kind. Always self-freeing.
class TInfosFlux : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TInfosFlux, TObjetSerialisable)
 public:
  explicit TInfosFlux(bool AutoLiberation = true) : TObjetSerialisable(true) {}

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // The words a client shows while the transfer starts and runs.
  virtual QString TexteDebut() const;
  virtual QString TexteProgression() const;

  bool FSansCompression = false;
};

// A stream manager: builds (TF_Production) or uses (TF_Exploitation) the
// streams of the descriptions it accepts.
struct IGestionFlux : virtual IInterface {
  KS_INTERFACE(IGestionFlux, "{5B8E2D14-7C39-4A61-B0F5-9E12D7A3C846}")
  // The manager's class name.
  virtual QString GetNom() = 0;
  virtual bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) = 0;
  // A transfer ended complete: AOctets bytes moved in ADuree (days).
  virtual void EnregistrerTransfert(uint32_t AIdentClient, TInfosFlux* AInfos, int64_t AOctets, TDateTime ADuree) = 0;
  // Writes the whole stream into AFlux; AInfosProduit: what was produced (may stay nil).
  virtual void Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) = 0;
  virtual void ApresProduction(uint32_t AIdentClient, TInfosFlux* AInfos) = 0;
  // Uses a received stream (read from its position); answers what was made of it (may be nil).
  virtual Ptr<TInfosFlux> Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos, TStream* AFlux) = 0;
  virtual void ApresExploitation(uint32_t AIdentClient, TInfosFlux* AInfos) = 0;
  // Whether connection AIdentClient may open this transfer; raises
  // ETransfertFluxRefuse when it may not (nothing opened then).
  virtual void VerifierDemandeur(uint32_t AIdentClient, TInfosFlux* AInfos, TypeTraitementFlux ATraitement) = 0;

 protected:
  ~IGestionFlux() = default;
};

// A manager that keeps statistics writes them under the node given.
struct IStatistiquesFlux : virtual IInterface {
  KS_INTERFACE(IStatistiquesFlux, "{C2947A5E-1D83-4F60-8B7C-3A5E09F1D472}")
  virtual void EcrireStatistiques(TNoeudXml& ANoeud) = 0;

 protected:
  ~IStatistiquesFlux() = default;
};

// The base of the managers: the name is the class name, Accepte is the
// subclass's, the others do nothing (Exploiter answers nil, every requester
// passes). Self-freeing.
class TGestionFlux : public TObjetInterfacable, public virtual IGestionFlux {
  KS_CLASSE_DECLAREE(TGestionFlux, TObjetInterfacable)
  KS_INTERFACES(IGestionFlux)
 public:
  TGestionFlux() : TObjetInterfacable(true) {}

  QString GetNom() override { return ClassName(); }
  void EnregistrerTransfert(uint32_t, TInfosFlux*, int64_t, TDateTime) override {}
  void Produire(TInfosFlux*, TStream*, Ptr<TInfosFlux>&) override {}
  void ApresProduction(uint32_t, TInfosFlux*) override {}
  Ptr<TInfosFlux> Exploiter(uint32_t, TInfosFlux*, TStream*) override { return nullptr; }
  void ApresExploitation(uint32_t, TInfosFlux*) override {}
  void VerifierDemandeur(uint32_t, TInfosFlux*, TypeTraitementFlux) override {}
};

// One line of the list of open transfers.
struct TypeInfosTransfert {
  QString NomGestionFlux;
  uint32_t IdentClient = 0;
  QString VersionClient;  // the numbers joined with "."
  TypeTraitementFlux Traitement = TypeTraitementFlux::TF_Production;
  TDateTime DateCreation = 0;
  int64_t Taille = 0;
  int64_t Position = 0;
};
using TypeTableauInfosTransferts = std::vector<TypeInfosTransfert>;

struct IGestionnaireTransfertFluxServeur : virtual IInterface {
  KS_INTERFACE(IGestionnaireTransfertFluxServeur, "{8D61F3B7-2A4C-4E95-9C08-B7E5A1D2F369}")
  // Opens a transfer towards AIdentClient: the stream is produced whole.
  // Answers its ident, its size (compressed when it travels compressed) and
  // what was produced.
  virtual uint32_t DemanderInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos, Ptr<TInfosFlux>& AInfosProduit,
                                     int64_t& ATaille) = 0;
  // Reads at most ANombre bytes at APosition of AIdentClient's transfer
  // AIdent into ATampon (resized to what was read).
  virtual uint32_t DemanderFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition, QByteArray& ATampon,
                                uint32_t ANombre) = 0;
  // Opens a transfer from AIdentClient of ATailleAnnoncee bytes.
  virtual uint32_t EnvoyerInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos, int64_t ATailleAnnoncee) = 0;
  // Writes ANombre bytes of ADonnees at APosition.
  virtual uint32_t EnvoyerFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition, const uint8_t* ADonnees,
                               uint32_t ANombre) = 0;
  // Ends a transfer; answers what its use made (nil when not complete, or
  // for an ident AIdentClient has no transfer under).
  virtual Ptr<TInfosFlux> SignalerTransfertTermine(uint32_t AIdentClient, uint32_t AIdent, bool AComplet) = 0;
  // Ends every transfer of AIdentClient unused.
  virtual void AnnulerTransfertsClient(uint32_t AIdentClient) = 0;
  virtual int32_t NombreTransferts() = 0;
  virtual void EcrireStatistiques(TNoeudXml& ANoeud) = 0;
  // The transfers opened strictly before ADate.
  virtual int32_t ListerTransferts(TypeTableauInfosTransferts& ATableau, TDateTime ADate) = 0;
  // The bytes held by every open transfer's stream.
  virtual int64_t TailleTotaleTransferts() = 0;

 protected:
  ~IGestionnaireTransfertFluxServeur() = default;
};

class TGestionnaireTransfertFluxServeur : public TObjetInterfacable,
                                          public virtual IGestionnaireTransfertFluxServeur {
  KS_CLASSE_DECLAREE(TGestionnaireTransfertFluxServeur, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireTransfertFluxServeur)
 public:
  // Follows AServeur's closed connections (AServeur not owned; nil: no
  // connection is ever found). Self-freeing.
  explicit TGestionnaireTransfertFluxServeur(TQsServeur* AServeur);

  void AjouterGestionFlux(IGestionFlux* AGestion);
  // Stops following the server (before the server goes).
  void Detacher();

  uint32_t DemanderInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos, Ptr<TInfosFlux>& AInfosProduit,
                             int64_t& ATaille) override;
  uint32_t DemanderFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition, QByteArray& ATampon,
                        uint32_t ANombre) override;
  uint32_t EnvoyerInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos, int64_t ATailleAnnoncee) override;
  uint32_t EnvoyerFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition, const uint8_t* ADonnees,
                       uint32_t ANombre) override;
  Ptr<TInfosFlux> SignalerTransfertTermine(uint32_t AIdentClient, uint32_t AIdent, bool AComplet) override;
  void AnnulerTransfertsClient(uint32_t AIdentClient) override;
  int32_t NombreTransferts() override { return int32_t(FTransferts.size()); }
  void EcrireStatistiques(TNoeudXml& ANoeud) override;
  int32_t ListerTransferts(TypeTableauInfosTransferts& ATableau, TDateTime ADate) override;
  int64_t TailleTotaleTransferts() override;

  class TTransfert;
  class TEnvoi;
  class TReception;

 protected:
  void Destroy() override;

 private:
  Ptr<IGestionFlux> ChoisirGestionFlux(TInfosFlux* AInfos, TypeTraitementFlux ATraitement);
  // The client's version; raises "Client non trouvé" for a connection the server does not hold.
  TypeVersion VersionClient(uint32_t AIdentClient);
  // AIdentClient's transfer AIdent; raises for any other.
  TTransfert& TrouverTransfert(uint32_t AIdentClient, uint32_t AIdent);
  uint32_t Classer(std::unique_ptr<TTransfert> ATransfert);
  void Abonner(bool AAbonner);
  void SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement);

  std::vector<Ptr<IGestionFlux>> FGestionsFlux;
  uint32_t FDernierIdent = 0;
  std::map<uint32_t, std::unique_ptr<TTransfert>> FTransferts;
  TQsServeur* FServeur;
};

// One transfer (owned by the manager's table).
class TGestionnaireTransfertFluxServeur::TTransfert {
 public:
  TTransfert(TypeTraitementFlux ATraitement, uint32_t AIdentClient, const TypeVersion& AVersionClient,
             IGestionFlux* AGestionFlux);
  virtual ~TTransfert() = default;

  // Base: the stream is ready now.
  virtual void Produire();
  // Base: the manager records the transfer.
  virtual void Exploiter();
  void OctetsTransferes(int64_t ANombre) { FNbOctetsTansferes += ANombre; }

  TypeTraitementFlux FTraitement;
  uint32_t FIdentClient;
  TypeVersion FVersionClient;
  TMemoryStream FFlux;
  Ptr<TInfosFlux> FInfosProductionFlux;
  Ptr<TInfosFlux> FInfosFluxProduit;
  Ptr<TInfosFlux> FInfosFluxExploite;
  Ptr<IGestionFlux> FGestionFlux;
  bool FTransfertComplet = false;
  TDateTime FDateCreation = 0;
  TDateTime FDebutTransfert = 0;
  int64_t FNbOctetsTansferes = 0;
  int64_t FTailleAnnoncee = 0;  // a reception's announced size
};

class TGestionnaireTransfertFluxServeur::TEnvoi : public TTransfert {
 public:
  TEnvoi(uint32_t AIdentClient, const TypeVersion& AVersionClient, IGestionFlux* AGestionFlux, TInfosFlux* AInfos);
  // The manager writes the stream (through zlib unless FSansCompression).
  void Produire() override;
};

class TGestionnaireTransfertFluxServeur::TReception : public TTransfert {
 public:
  TReception(uint32_t AIdentClient, const TypeVersion& AVersionClient, IGestionFlux* AGestionFlux, TInfosFlux* AInfos,
             int64_t ATailleAnnoncee);
  // The manager uses the stream (inflated unless FSansCompression).
  void Exploiter() override;
};

// The transfer manager registered in the extension dictionary; raises
// "Erreur interne : Pas de gestionnaire de transfert de flux" when none is.
Ptr<IGestionnaireTransfertFluxServeur> GestionnaireTransfertFlux();

// A write-only stream that deflates what it is given into ACible (not
// owned); Terminer writes the end of the zlib stream.
class TFluxCompressionZlib : public TStream {
  KS_CLASSE_DECLAREE(TFluxCompressionZlib, TStream)
 public:
  explicit TFluxCompressionZlib(TStream* ACible);
  ~TFluxCompressionZlib() override;
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* ABuffer, int32_t ACount) override;
  int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
  void SetSize(int64_t) override {}
  void Terminer();

 private:
  struct TEtatZlib;
  std::unique_ptr<TEtatZlib> FEtat;
};

// A read-only stream that inflates ASource (not owned) from its position,
// into at most ATailleMax bytes (a stream of a transfer holds no more).
// Bytes that are not a zlib stream, a stream cut short, or one that inflates
// beyond ATailleMax raise EReadError.
class TFluxDecompressionZlib : public TStream {
  KS_CLASSE_DECLAREE(TFluxDecompressionZlib, TStream)
 public:
  explicit TFluxDecompressionZlib(TStream* ASource, int64_t ATailleMax = TailleMaxFluxTransfere);
  ~TFluxDecompressionZlib() override;
  int32_t Read(void* ABuffer, int32_t ACount) override;
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
  int64_t Size() override { return -1; }
  void SetSize(int64_t) override {}

 private:
  struct TEtatZlib;
  std::unique_ptr<TEtatZlib> FEtat;
};

}  // namespace ks
