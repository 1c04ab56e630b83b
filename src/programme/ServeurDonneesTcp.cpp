#include "programme/ServeurDonneesTcp.h"

#include "core/application/InformationApplication.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {

TServeurDonneesTcp::TServeurDonneesTcp(const TReglagesEcouteTcp& AReglages)
    : FBlackList(std::make_unique<TClassBlackListageClientServeur>()),
      FServeur(std::make_unique<TCommunicationTcpServeur>(FBlackList.get())) {
  TCommunicationTcpServeur& serveur = *FServeur;
  serveur.SetNomApplication(QStringLiteral("KS"));
  serveur.SetGenreApplication(TypeGenreProcess::GP_Serveur);
  serveur.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  serveur.SetPortLocal(AReglages.PortTcp);
  serveur.SetAdresseLocal(!AReglages.AdresseTcp.isEmpty() && EstUneAdresseIPLocale(AReglages.AdresseTcp)
                              ? AReglages.AdresseTcp
                              : QString());
  serveur.SetNombreMaxRelayes(AReglages.NombreMaxRelayes);
  serveur.SetTailleMaxTrameNonLogue(AReglages.TailleMaxTrameNonLogue);
  serveur.SetDeconnecterClientsMorts(AReglages.DeconnecterClientsMorts);
  // Without a controller link the connection's own ident stands for the three others.
  serveur.SurConnexion = [&serveur](TCommunicationTcp*, int32_t AIdent, int32_t) {
    serveur.EnvoyerIdentConnexion(AIdent, 0, AIdent, AIdent, AIdent);
  };
}

TServeurDonneesTcp::~TServeurDonneesTcp() = default;

void TServeurDonneesTcp::Demarrer() { FServeur->Activer(true); }

void TServeurDonneesTcp::Arreter() { FServeur->Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true); }

uint16_t TServeurDonneesTcp::Port() const { return FServeur->GetPortNum(); }

}  // namespace ks
