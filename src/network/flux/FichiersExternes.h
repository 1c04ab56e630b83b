// The download of a stored external file in pieces: the order a client sends
// (TOrdreTelechargementFichierExterne) and the provider of the served base
// that answers it (TFournisseurFichiersExternes).
//
// The provider keeps a file in memory while connections download it: the
// first piece a connection asks loads the file whole, its size and digest
// checked (TXiFichierExterne::ChargerFichier), and every later piece, of any
// connection, is copied from that one copy. The copy is dropped when every
// connection that asked for it has read its last piece or has closed, when
// a piece fails, and when its row's size or digest changes or the row is
// deleted (a change of its name alone keeps it).
//
// A piece: from a position, the smaller of the bytes left and the count
// asked, at most TailleMaxMorceauFlux (1 MiB); the last piece is the one
// that reaches the end of the file. A position outside the file or a
// negative count is a failed copy (code 5). A row the calling connection's
// user may not read (LectureFichierExterneAutorisee) is answered as a row
// that does not exist (code 6) and nothing is loaded. A file missing on the
// disk (code 2) marks its row empty (GestionFichierPhysiqueAbsent). The
// download never raises to the requester: every failure is a report code.
//
// Wire form (binary formatter, integers little-endian, strings UTF-8 with
// their byte count; after the order's own fields):
//   request  base slot (Cardinal), row Ident (Cardinal), file name (string,
//            carried back unchanged), position (Int64), count (Int64)
//   answer   base slot, row Ident, file name, the piece (Cardinal byte
//            count, then the bytes), the report code (Cardinal)
// A piece longer than TailleMaxMorceauFlux, or beyond the bytes left, is a
// read error before anything is allocated.
//
// Threads: the main thread. Ownership: the base owns its provider (one
// companion under TCustomFournisseurFichiersExternes); the provider owns the
// copies it keeps; an order owns its piece.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "core/objects/ObjetInterfacable.h"
#include "core/system/Stream.h"
#include "model/objets/FluxSerialisable.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TBaseXiKS;
class TPublisher;
class TQsServeur;
struct TypeChangementsClientsConnectes;

// The provider of a base, as the download order finds it.
class TCustomFournisseurFichiersExternes : public TObject {
  KS_CLASSE_DECLAREE(TCustomFournisseurFichiersExternes, TObject)
 public:
  // The piece of the file of row Ident ACle for connection AIdentConnexion
  // appended to AStream; ACompteRendu the report code (0: success).
  virtual void GetStream(uint32_t AIdentConnexion, uint32_t ACle, uint8_t& ACompteRendu, TStream* AStream,
                         int64_t ATailleATelecharger, int64_t APosition) = 0;
};

class TFournisseurFichiersExternes : public TCustomFournisseurFichiersExternes {
  KS_CLASSE_DECLAREE(TFournisseurFichiersExternes, TCustomFournisseurFichiersExternes)
 public:
  // Follows ABase's external-file table and, when given, AServeur's closed
  // connections (neither owned).
  TFournisseurFichiersExternes(TBaseXiKS* ABase, TQsServeur* AServeur);
  ~TFournisseurFichiersExternes() override;

  // A new provider made the companion of ABase (which owns it).
  static TFournisseurFichiersExternes* Creer(TBaseXiKS& ABase, TQsServeur* AServeur);
  // The provider of ABase; nil when it has none.
  static TCustomFournisseurFichiersExternes* De(const TBaseXiKS& ABase);

  void GetStream(uint32_t AIdentConnexion, uint32_t ACle, uint8_t& ACompteRendu, TStream* AStream,
                 int64_t ATailleATelecharger, int64_t APosition) override;
  // Stops following the server (before the server goes).
  void Detacher();

  // The files kept in memory, and the connections reading one (tests).
  int32_t NombreFichiersEnMemoire() const { return int32_t(FAssociationIdentStream.size()); }
  int32_t NombreConnexions(uint32_t ACle) const;
  // How many times a file was loaded from the disk (tests).
  int32_t NombreChargements() const { return FNombreChargements; }

 private:
  struct TInfosStream {
    Ptr<TFluxSerialisable> FStream;
    QSet<uint32_t> FEnsIdentsConnexion;
  };
  // The code of a piece (its bytes appended to AStream).
  uint8_t Servir(uint32_t AIdentConnexion, uint32_t ACle, TStream* AStream, int64_t ATailleATelecharger,
                 int64_t APosition);
  void Oublier(uint32_t ACle) { FAssociationIdentStream.erase(ACle); }
  void AbonnerTable(bool AAbonner);
  void AbonnerServeur(bool AAbonner);
  void SurEvenementFichier(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement);

  std::map<uint32_t, std::unique_ptr<TInfosStream>> FAssociationIdentStream;
  TBaseXiKS* FBaseXi;       // not owned
  TQsServeur* FServeur;     // not owned; nil without server
  int32_t FNombreChargements = 0;
};

class TOrdreTelechargementFichierExterne : public TRequeteReseau {
  KS_CLASSE_DECLAREE(TOrdreTelechargementFichierExterne, TRequeteReseau)
 public:
  explicit TOrdreTelechargementFichierExterne(bool AutoLiberation = false);
  TOrdreTelechargementFichierExterne(IInterlocuteur* AContexte, uint32_t AIndiceBase, uint32_t AIdentFichierExterne,
                                     const QString& ANomFichier, int64_t APosition, int64_t ATailleATelecharger);

  // On the server: the piece from the provider of the base of slot
  // FIndiceBase; no loaded base there, or no provider: code 0 and no byte.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  uint32_t FIdentFichierExterne = 0;
  int64_t FPosition = 0;
  int64_t FTailleATelecharger = 0;
  uint32_t FIndiceBase = 0;
  TMemoryStream FFlux;
  uint8_t FCompteRendu = 0;
  QString FNomFichier;
};

// Declares the order under its name (the network's start-up).
void DeclarerMetaInfoFichiersExternes();

}  // namespace ks
