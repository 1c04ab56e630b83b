// The orders that tell a server which base a connection relayed through
// another process asked for, or that it left it, so that the server keeps
// the connection's requested base (IServeur::GererGenreBaseDemandee): a data
// server sends the first to a relay about a connection it carries, and a
// relay sends both to the data server.
//
// Wire fields (request part, after those of TOrdreReseau):
//   TCommandeModificationChargementBase:
//     FIdentConnexion  32-bit unsigned  the connection whose base changes
//     FNomBase         string           the base's name (empty from the data server)
//     FGenreBase       32-bit unsigned  TypeGenreBaseDemandee, 0 to 4 (any other refused)
//   TCommandeSignalerDechargementBase: none (the sender's own connection).
// Neither expects an answer.
//
// Who may send them: a relay (a direct connection logged in as a relay),
// about the connections it carries only; from anyone else they change
// nothing. Without a server registered (IServeur) they do nothing.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "network/communication/ClientsIP.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TCommandeModificationChargementBase : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeModificationChargementBase, TCommandeReseau)
 public:
  explicit TCommandeModificationChargementBase(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TCommandeModificationChargementBase(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  // The server's GererGenreBaseDemandee for the connection, when the sender
  // is a relay that carries it; the answer is nil.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  uint32_t FIdentConnexion = 0;
  QString FNomBase;
  TypeGenreBaseDemandee FGenreBase = TypeGenreBaseDemandee::GBD_Nul;
};

class TCommandeSignalerDechargementBase : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeSignalerDechargementBase, TCommandeReseau)
 public:
  explicit TCommandeSignalerDechargementBase(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TCommandeSignalerDechargementBase(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  // The sender's connection asks for no base any more (GBD_Nul), when it is
  // carried by a relay; the answer is nil.
  void Traiter(Ptr<IResultat>& AResultat) override;
};

// Declares the two orders (the network library's start-up).
void DeclarerMetaInfoOrdresChargementBase();

}  // namespace ks
