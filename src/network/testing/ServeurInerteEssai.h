// A server object for tests that ask only a few of its operations: every
// operation answers as an idle, listening server with nobody connected;
// a test derives and redefines what it looks at.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "network/clientserveur/Serveur.h"

namespace ks {

// Gives fixed answers to the server interface: the class has no fields, so no call affects a later
// one and calls may come in any order. Setters drop their argument, and getters return constants.
// A test that needs a value to be read back after it is set must redefine both the setter and the
// getter, with a field of its own.
class TServeurInerteEssai : public TObjetInterfacable, public virtual IServeur {
  KS_CLASSE(TServeurInerteEssai, TObjetInterfacable)
  KS_INTERFACES(IServeur)
 public:
  TServeurInerteEssai() : TObjetInterfacable(true) {}

  // Stays true even after Desactiver, whose body is empty; code that waits for the server to stop
  // needs a derived class that tracks the state.
  bool EstActif() override { return true; }
  bool CommunicationTcpActive() override { return true; }
  bool TrouverClientDUtilisateur(uint8_t, uint32_t) override { return false; }
  void SetNomApplication(const QString&) override {}
  uint32_t GetIdentServeurDonnees() override { return 0; }
  void SetIdentServeurDonnees(uint32_t) override {}
  bool GetDeconnecterClientsMorts() override { return false; }
  void SetDeconnecterClientsMorts(bool) override {}
  bool GetUdpVoulu() override { return false; }
  void SetUdpVoulu(bool) override {}
  // SetTcpVoulu(false) followed by this call still gives true.
  bool GetTcpVoulu() override { return true; }
  void SetTcpVoulu(bool) override {}
  QString GetPortUdp() override { return {}; }
  void SetPortUdp(const QString&) override {}
  QString GetPortTcp() override { return {}; }
  void SetPortTcp(const QString&) override {}
  QString GetPortLocalUdp() override { return {}; }
  void SetPortLocalUdp(const QString&) override {}
  // A null QString, not "0", so converting it with toInt() yields 0 with ok set to false.
  QString GetPortLocalTcp() override { return {}; }
  void SetPortLocalTcp(const QString&) override {}
  QString GetAdresseLocale() override { return {}; }
  void SetAdresseLocale(const QString&) override {}
  // There is no table behind the null, not an empty one: redefine this before running code that
  // dereferences the result.
  const TXiClientConnecte* TableClientsConnectes() override { return nullptr; }
  const TXiClientPresent* TableClientsPresents() override { return nullptr; }
  TClassBlackListageClientServeur* BlackList() override { return nullptr; }
  void EffacerBlacklist() override {}
  void Activer(TypeContexteActivation&, bool) override {}
  void Desactiver(TypeContexteDesactivation&, bool) override {}
  void InitialiserPorts() override {}
  void DeconnecterClient(int32_t, TypeModeDeconnexionApplicatif) override {}
  void AffecterServeurDonnees(int32_t, uint32_t) override {}
  void AffecterServeurSecondaire(int32_t, uint32_t) override {}
  // The record passed by reference is left untouched, so after false it still holds whatever the
  // caller put there.
  bool LireClientConnecte(int32_t, TypeClientIP&) override { return false; }
  void ModifierClientConnecte(int32_t, const TypeClientIP&, bool) override {}
  void GererGenreBaseDemandee(int32_t, TypeGenreBaseDemandee, const QString&) override {}
  bool RelaisDe(int32_t, int32_t) override { return false; }
};

}  // namespace ks
