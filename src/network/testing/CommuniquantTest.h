// A client/server object for the tests of the parties: it records what it is
// asked to send, answers what the test sets, and fires the connection events
// the test asks for. It sends nothing anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Resultat.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks::test {

class TCommuniquantTest : public TObjetInterfacable, public virtual ICommuniquantReseau {
  KS_CLASSE(TCommuniquantTest, TObjetInterfacable)
  KS_INTERFACES(ICommuniquantReseau)
 public:
  TCommuniquantTest() : TObjetInterfacable(true) {}

  // One order handed to the object.
  struct TEnvoi {
    bool Synchrone;
    uint8_t Protocole;
    TypeInfosEchange Infos;
    int32_t Autorisations;
    TOrdreReseau* Ordre;  // the caller's, alive only during the send
  };
  std::vector<TEnvoi> Envois;
  bool Udp = false;
  bool Tcp = true;
  // Called for each order sent, once recorded: the test plays the other
  // side there (fills the order's answer, sets the result).
  std::function<void(const TEnvoi&, Ptr<IResultat>&)> AuEnvoi;
  TGestionnaireInvocateursMultiples Gestionnaire;

  void EnvoyerOrdreSynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, Ptr<IResultat>& AResultat,
                             int32_t AAutorisations, TOrdreReseau* AOrdre) override {
    Recevoir({true, AProtocole, AInfosEchange, AAutorisations, AOrdre}, AResultat);
  }
  void EnvoyerOrdreAsynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, Ptr<IResultat>& AResultat,
                              int32_t AAutorisations, TOrdreReseau* AOrdre) override {
    Recevoir({false, AProtocole, AInfosEchange, AAutorisations, AOrdre}, AResultat);
  }
  TGestionnaireInvocateursMultiples* GestionnaireInvocateursMultiples() override { return &Gestionnaire; }
  bool UdpActif() override { return Udp; }
  bool TcpActif() override { return Tcp; }

  // The object's connection closed / got its idents.
  void Deconnecter(int32_t AIdentConnexion = 0) {
    Tcp = false;
    Gestionnaire.GetInvocateurMultiple<TEvenementDeconnexionServeur>().Invoquer(
        TypeDeconnexionServeur{false, AIdentConnexion, 0});
  }
  void AttribuerIdents(const TypeIdentConnexionAttribue& AIdents) {
    Tcp = true;
    Gestionnaire.GetInvocateurMultiple<TEvenementIdentConnexionAttribue>().Invoquer(AIdents);
  }

 private:
  void Recevoir(const TEnvoi& AEnvoi, Ptr<IResultat>& AResultat) {
    AResultat = nullptr;
    Envois.push_back(AEnvoi);
    if (AuEnvoi) AuEnvoi(AEnvoi, AResultat);
  }
};

}  // namespace ks::test
