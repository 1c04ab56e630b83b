// The five orders of a stream transfer (TransfertFlux.h). Each runs on the
// server through the registered transfer manager, for the connection that
// sent it (its sender's ident).
//
// Fields after the order's own (binary formatter: Cardinal 4 bytes and Int64
// 8 bytes little-endian, Boolean one byte, a description as an object: its
// meta-information name, "NIL" for none, then its fields; bytes raw):
//
//   order                                   request                        answer
//   TCommandeDemanderInfosFlux              description                    ident, size (Int64), description produced
//   TCommandeDemanderFlux                   ident, position, count N       n (at most N), n bytes
//   TCommandeEnvoyerInfosFlux               description, size (Int64)      ident
//   TCommandeEnvoyerFlux                    ident, position, N, N bytes    (none)
//   TCommandeSignalerTransfertFluxTermine   ident, completion (Boolean)    description of the use
//
// Reading from a peer: a description must be a TInfosFlux (another class is
// refused before anything is made), and a byte count above
// TailleMaxMorceauFlux or beyond the bytes left is a read error, before
// anything is allocated for it.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "network/flux/TransfertFlux.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TCommandeDemanderInfosFlux : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeDemanderInfosFlux, TCommandeReseau)
 public:
  explicit TCommandeDemanderInfosFlux(bool AutoLiberation = false);
  TCommandeDemanderInfosFlux(IInterlocuteur* AContexte, TInfosFlux* AInfos);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  Ptr<TInfosFlux> FInfos;
  uint32_t FIdentTransfert = 0;
  int64_t FTaille = 0;
  Ptr<TInfosFlux> FInfosProduit;
};

class TCommandeDemanderFlux : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeDemanderFlux, TCommandeReseau)
 public:
  explicit TCommandeDemanderFlux(bool AutoLiberation = false);
  TCommandeDemanderFlux(IInterlocuteur* AContexte, uint32_t AIdent, uint32_t APosition, uint32_t ANombre);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  uint32_t FIdentTransfert = 0;
  uint32_t FPosition = 0;
  uint32_t FNombre = 0;
  QByteArray FDonnees;  // the answer's bytes
};

class TCommandeEnvoyerInfosFlux : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeEnvoyerInfosFlux, TCommandeReseau)
 public:
  explicit TCommandeEnvoyerInfosFlux(bool AutoLiberation = false);
  TCommandeEnvoyerInfosFlux(IInterlocuteur* AContexte, TInfosFlux* AInfos, int64_t ATaille);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  Ptr<TInfosFlux> FInfos;
  int64_t FTaille = 0;
  uint32_t FIdentTransfert = 0;
};

class TCommandeEnvoyerFlux : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeEnvoyerFlux, TCommandeReseau)
 public:
  explicit TCommandeEnvoyerFlux(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  TCommandeEnvoyerFlux(IInterlocuteur* AContexte, uint32_t AIdent, uint32_t APosition, const QByteArray& ADonnees);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  uint32_t FIdentTransfert = 0;
  uint32_t FPosition = 0;
  QByteArray FDonnees;
};

class TCommandeSignalerTransfertFluxTermine : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeSignalerTransfertFluxTermine, TCommandeReseau)
 public:
  explicit TCommandeSignalerTransfertFluxTermine(bool AutoLiberation = false);
  TCommandeSignalerTransfertFluxTermine(IInterlocuteur* AContexte, uint32_t AIdent, bool AComplet);

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  uint32_t FIdentTransfert = 0;
  bool FComplet = true;
  Ptr<TInfosFlux> FInfosExploite;
};

// Declares the five orders and the base description (the network library's start-up).
void DeclarerMetaInfoCommandesTransfertFlux();

}  // namespace ks
