// The test controller as the owner of the users base: it answers each
// users-base fetch (TCommandeRecupererBaseUtilisateurs) with the transfer
// stream of the part asked, written by the owner's users-base manager, and
// sends the change orders of the users base to a connection, as the
// controller broadcasts them (special authorisation 32 for the servers, 64
// for the rest; party 8, the controller link).
//
// It answers the copy's calls of the owner's users-base services
// (TOrdreInvocationService, ProxiesServicesDistantsUTI.h) through its own
// services (TServicesBaseUtilisateursEssai): the state reports and the data
// servers' changes are recorded ("ServeurDonneesLance 3 41 poste", ...) and
// taken, or refused with "Refusé par le contrôleur d'essai" when asked; the
// other services refuse every call.
//
// What it received is recorded: the names of the orders and the special
// authorisations of the last one. An order of another class is recorded and
// left unanswered.
//
// Threads: main thread only; everything runs from the main loop.
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/testing/ServicesBaseUtilisateurs_Refus.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ControleurEssai.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks::test {

// The owner's users-base services of the test controller.
class TServicesBaseUtilisateursEssai : public TObjetInterfacable,
                                       public TRefusEssai<IServiceEtatServeurDonnees>,
                                       public TRefusEssai<IServiceServeurDonnees>,
                                       public TRefusEssai<IServiceUtilisateur>,
                                       public TRefusEssai<IServiceGroupeUtilisateurs>,
                                       public TRefusEssai<IServiceServeurSecondaire>,
                                       public TRefusEssai<IServiceAffectationUtilisateur> {
  KS_CLASSE(TServicesBaseUtilisateursEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtatServeurDonnees, IServiceServeurDonnees, IServiceUtilisateur, IServiceGroupeUtilisateurs,
                IServiceServeurSecondaire, IServiceAffectationUtilisateur)
 public:
  TServicesBaseUtilisateursEssai() : TObjetInterfacable(true) {}

  QStringList Appels;
  bool Refuser = false;

  void ServeurDonneesArrete(uint32_t ANumero, int32_t AIdent) override {
    Noter(QStringLiteral("ServeurDonneesArrete %1 %2").arg(ANumero).arg(AIdent));
  }
  void ServeurDonneesLance(uint32_t ANumero, int32_t AIdent, const QString& ANomPosteHote) override {
    Noter(QStringLiteral("ServeurDonneesLance %1 %2 %3").arg(ANumero).arg(AIdent).arg(ANomPosteHote));
  }
  void ServeurDonneesEnService(uint32_t ANumero, int32_t AIdent) override {
    Noter(QStringLiteral("ServeurDonneesEnService %1 %2").arg(ANumero).arg(AIdent));
  }
  void ModifierAdresseIpEcoute(uint32_t ANumero, const QString& AAdresse) override {
    Noter(QStringLiteral("ModifierAdresseIpEcoute %1 %2").arg(ANumero).arg(AAdresse));
  }
  void SupprimerAssociationPosteHote(uint32_t ANumero) override {
    Noter(QStringLiteral("SupprimerAssociationPosteHote %1").arg(ANumero));
  }

 private:
  void Noter(const QString& AAppel) {
    if (Refuser) throw Exception(QStringLiteral("Refusé par le contrôleur d'essai"));
    Appels << AAppel;
  }
};

// The controller's side of the link, for the calls that come from it: it
// runs them on its lists; it calls nothing itself.
class TPartieControleurUTIEssai : public TInterlocuteurDistant {
  KS_CLASSE(TPartieControleurUTIEssai, TInterlocuteurDistant)
 public:
  TPartieControleurUTIEssai() : TInterlocuteurDistant(IdentifiantInterlocuteurControleurUTI) {}
  void Transporter(TByteDynArray&, int32_t, TByteDynArray&, bool) override {
    throw Exception(QStringLiteral("Le contrôleur d'essai n'appelle rien"));
  }
};

class TControleurBaseUtilisateursEssai {
 public:
  // Wires AControleur's TCP server (any order accepted before a login);
  // AProprietaire writes the users base handed out (not owned).
  TControleurBaseUtilisateursEssai(TControleurEssai& AControleur, IGestionNetBaseUtilisateurs* AProprietaire)
      : FControleur(AControleur), FProprietaire(AProprietaire) {
    TCommunicationTcpServeur& tcp = FControleur.Tcp();
    tcp.SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString&, int32_t, int32_t) { return true; };
    tcp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange& AInfos,
                                     const TypeChaineCourte128& ANom, int32_t AAutorisations, int32_t,
                                     QByteArray& AOctets) { Servir(AInfos, QString(ANom), AAutorisations, AOctets); };
    FListeServices.SetIdentifiantReseau(ClefServicesBaseUtilisateurs);
    for (const TGUID& service : {IServiceEtatServeurDonnees::IID, IServiceUtilisateur::IID,
                                 IServiceGroupeUtilisateurs::IID, IServiceServeurDonnees::IID,
                                 IServiceServeurSecondaire::IID, IServiceAffectationUtilisateur::IID}) {
      Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
          Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(service)->Declaration), false);
      proxy->SetImplementation(static_cast<IServiceEtatServeurDonnees*>(Services.get()));
      FListeServices.AjouterProxy(proxy.get());
    }
    FPartie->AjouterListeProxies(&FListeServices);
  }
  ~TControleurBaseUtilisateursEssai() { FPartie->RetirerListeProxies(&FListeServices); }

  // The orders a copy sends before its login: the fetch of the servers part
  // and the calls of the owner's services (its state reports).
  static bool EstOrdreAvantLoginEssai(const QString& ANom) {
    return ANom == TCommandeRecupererBaseUtilisateurs::Class().ClassName() ||
           ANom == TOrdreInvocationService::Class().ClassName();
  }
  TControleurBaseUtilisateursEssai(const TControleurBaseUtilisateursEssai&) = delete;
  TControleurBaseUtilisateursEssai& operator=(const TControleurBaseUtilisateursEssai&) = delete;

  // Sends AOrdre (a change order of the users base) to the connection AIdent.
  void EnvoyerChangement(int32_t AIdent, TOrdreModificationBaseUtilisateurs* AOrdre) {
    const bool serveur = dynamic_cast<TOrdreModificationServeurDonnees*>(AOrdre) ||
                         dynamic_cast<TOrdreModificationServeurSecondaire*>(AOrdre);
    QByteArray octets = EcrireOrdreRequete(AOrdre);
    FControleur.Tcp().EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(AIdent), AOrdre->ClassName(),
                                         serveur ? 32 : 64, int32_t(IdentifiantInterlocuteurControleurUTI), octets);
  }

  // Bytes the next answers carry in place of the owner's stream (empty: the owner's).
  QByteArray FluxImpose;
  QStringList Recues;
  int32_t AutorisationsRecues = -1;

  // Serves one order the controller received (another side of the test
  // controller, the login's, hands it what it does not run itself).
  void Servir(const TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations, const QByteArray& AOctets) {
    Recues << ANom;
    AutorisationsRecues = AAutorisations;
    if (ANom == TOrdreInvocationService::Class().ClassName()) return ServirAppel(AInfos, ANom, AOctets);
    if (ANom != TCommandeRecupererBaseUtilisateurs::Class().ClassName()) return;
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(AOctets, nullptr);
    auto* commande = static_cast<TCommandeRecupererBaseUtilisateurs*>(ordre.get());
    commande->FFlux = std::make_unique<TMemoryStream>();
    if (!FluxImpose.isEmpty())
      commande->FFlux->Write(FluxImpose.constData(), int32_t(FluxImpose.size()));
    else
      FProprietaire->EcrireDansFlux(commande->FFlux.get(), commande->FPartie == PartieUTISansUtilisateurs);
    const QByteArray reponse = EcrireOrdreReponse(commande);
    FControleur.Tcp().RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(AInfos.IdentConnexion), ANom,
                                          reponse.constData(), uint32_t(reponse.size()));
  }

  Ptr<TServicesBaseUtilisateursEssai> Services = Nouveau<TServicesBaseUtilisateursEssai>();

 private:
  // A call of the owner's services: run on its list, the answer block (the
  // outputs, or the refusal as an exception) sent back.
  void ServirAppel(const TypeInfosEchange& AInfos, const QString& ANom, const QByteArray& AOctets) {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(AOctets, FPartie.get());
    Ptr<IResultat> resultat;
    ordre->Traiter(resultat);
    const QByteArray reponse = EcrireOrdreReponse(ordre.get());
    FControleur.Tcp().RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(AInfos.IdentConnexion), ANom,
                                          reponse.constData(), uint32_t(reponse.size()));
  }

  TControleurEssai& FControleur;
  IGestionNetBaseUtilisateurs* FProprietaire;
  Ptr<TPartieControleurUTIEssai> FPartie = Nouveau<TPartieControleurUTIEssai>();
  TListeProxiesServicesInvocables FListeServices;
};

}  // namespace ks::test
