// Test doubles of the communication objects: a transport that records the
// frames it is given (EmettreTrame) and every report, with the receive side
// open to the tests; a black-list that counts the "EchangeDonnées" reports.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "network/acces/BlackListageClientServeur.h"
#include "network/communication/CommunicationIp.h"
#include "network/transport/BufferDynamique.h"

namespace ks::test {

class TCommunicationEnregistreuse : public TCommunicationIp {
 public:
  explicit TCommunicationEnregistreuse(TClassBlackListageClientServeur* ABlackList = nullptr)
      : TCommunicationIp(ABlackList) {
    SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in&, const QString& AMachine, const QString& ARaison) {
      Rapports.push_back(ARaison);
      MachinesRapportees.push_back(AMachine);
    };
  }

  struct TEmission {
    TypeInfosEchange Infos;
    QByteArray Trame;
  };
  std::vector<TEmission> Emissions;  // what EmettreTrame was given, in order
  std::vector<QString> Rapports;     // the reasons of the reports, in order
  std::vector<QString> MachinesRapportees;

  QString GetPortServeur() const override { return PortLocal(); }
  void SetProtocole(TypeDefinitionProtocole AProtocole) { FProtocole = AProtocole; }

  using TCommunicationIp::AutoriserCreationInfosDistant;
  using TCommunicationIp::EncoderPourFlux;
  using TCommunicationIp::EstProduitCompatible;
  using TCommunicationIp::LireEnvoyerOrdreReseau;
  using TCommunicationIp::LireRepondreOrdreReseau;
  using TCommunicationIp::TraiterDonneesRecues;

 protected:
  void EmettreTrame(const TypeInfosEchange& AInfos, const QByteArray& ATrame) override {
    Emissions.push_back({AInfos, ATrame});
  }
};

// A black-list where every "EchangeDonnées" failure counts one point
// against the address.
inline std::unique_ptr<TClassBlackListageClientServeur> NouvelleBlackListeEchanges() {
  auto liste = std::make_unique<TClassBlackListageClientServeur>();
  TClassBlackListageClientServeur::TypeDeclarationEvenement valeurs;
  valeurs.Ip = true;
  valeurs.Malus = 1;
  liste->DeclarerEvenement(cEvenementEchangeDonnees, valeurs);
  return liste;
}

// The points counted against the dotted address AIp (0 when no row).
inline uint32_t PointsEchanges(const TClassBlackListageClientServeur& AListe, uint32_t AIp1, uint32_t AIp2,
                               uint32_t AIp3, uint32_t AIp4) {
  for (const TypeBlackListageCSIP& ligne : AListe.LignesParAnciennete())
    if (ligne.IdentifiantMachine.isEmpty() && ligne.IP_1 == AIp1 && ligne.IP_2 == AIp2 && ligne.IP_3 == AIp3 &&
        ligne.IP_4 == AIp4)
      return ligne.PointBlackList;
  return 0;
}

}  // namespace ks::test
