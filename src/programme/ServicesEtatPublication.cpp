/*
 * Answers the administration console's SOAP calls on the server's state, its publication and its
 * stop. FabriqueServiceAdminServeur turns a port's name into a factory; for the state and
 * publication ports the object built holds nothing and passes each call to a delegate fetched from
 * the extension dictionary. The delegates read the server's client tables and the users base, or
 * drive the publication administration and turn certain refusals into the console's faults. They
 * keep no state between calls: it lives in the registered extensions, which must therefore be in
 * place before the calls that need them.
 */
#include "programme/ServicesEtatPublication.h"

#include <QTimer>
#include <arpa/inet.h>

#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/InformationApplication.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "programme/AdminServeurJournalEvenement.h"
#include "programme/AdminServeurPublication.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/ServiceArchivageSauvegarde.h"
#include "programme/ServicesInfosSurveillance.h"
#include "programme/ServiceAntiVirus.h"
#include "programme/ServicesGestionFichierBase.h"
#include "programme/ServicesUtilisateursSecurite.h"

namespace ks {

// Each text holds a single %s, which Format fills with the StrUtilisateur sent by the console; a
// second one would have no argument in DeconnecterClient. The macro's two names make the accessor,
// here ServicesEtatPublication_RS_DeconnexionUtilisateur().
KS_CHAINE_RESSOURCE(ServicesEtatPublication, DeconnexionUtilisateur, "Déconnexion de l'utilisateur %s")
KS_CHAINE_RESSOURCE(ServicesEtatPublication, EchecDeconnexionUtilisateur,
                    "Echec lors de la déconnexion de l'utilisateur %s")

KS_CLASSE_DEFINIE(TAuxSWEtatServeur)
KS_CLASSE_DEFINIE(TAuxSWPublicationServeur)
KS_CLASSE_DEFINIE(TSWEtatServeur)
KS_CLASSE_DEFINIE(TSWPublicationServeur)
KS_CLASSE_DEFINIE(TSWDebogage)

namespace {

// Looked up again at each use instead of being cached, so a call works with the administration
// registered at that moment. Without one the lookup throws, so callers do not test the result for
// null.
Ptr<IAdministrationGestionPublication> Publication() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAdministrationGestionPublication>();
}

template <class I, class T>
TFabriqueServiceSoap Fabrique() {
  return [] {
    Ptr<I> service(Nouveau<T>());
    void* interface = static_cast<I*>(service.get());
    // The Ptr keeps the object alive; the raw pointer beside it owns nothing and is valid only as
    // long as that Ptr is held.
    return TInstanceServiceSoap{Ptr<IInterface>(std::move(service)), interface};
  };
}

// What a TCP connection's row and a UDP client's row give alike: idents,
// machine, address and port in host order, status and kind (the first value
// when out of range), the connection's time and now.
TInfosClientConnecte InfosCommunesClient(const TypeClientIP& AClient, TDateTime AMaintenant) {
  TInfosClientConnecte infos;
  infos.IdentConnexion = uint32_t(AClient.IdentConnexion);
  infos.IdentConnexionParent = uint32_t(AClient.IdentConnexionParent);
  infos.Poste = AClient.Host;
  infos.AdresseIp = ntohl(AClient.Adresse.sin_addr.s_addr);
  // Port 49500 is stored as the bytes C1 5C; without ntohs a little-endian host would read 23745.
  // Going through the unsigned 16-bit value also keeps ports above 32767 positive in the int32_t.
  infos.PortTcp = int32_t(ntohs(AClient.Adresse.sin_port));
  // Only a value up to the last enumerator is converted; a larger one leaves the field as
  // TInfosClientConnecte initialises it. An enumerator added after SCC_DemandeAutomatique needs
  // this bound moved, or its rows would show the default status.
  if (uint8_t(AClient.Statut) <= uint8_t(TypeStatutClientConnecte::SCC_DemandeAutomatique))
    infos.Statut = TypeStatutClientConnecte(uint8_t(AClient.Statut));
  if (uint8_t(AClient.GenreClient) <= uint8_t(TypeGenreClient::GC_ServiceWeb))
    infos.Genre = TypeGenreClient(uint8_t(AClient.GenreClient));
  // Both times go out together, so the reader can work out how long the connection has lasted from
  // the server's clock alone, without using its own.
  infos.HeureConnexion.DateHeure = AClient.HeureConnexion;
  infos.HeureCourante.DateHeure = AMaintenant;
  return infos;
}

// A login's clear text; empty when its block does not decipher.
QString LoginEnClair(const TypeLoginChiffre& ALogin) {
  // One unreadable login must not cost the console the whole list, so the failure is confined to
  // this field and the row is still sent.
  try {
    return ALogin.GetValeurEnClair();
  } catch (const Exception&) {
    return {};
  }
}

// The user of that ident as the users base shows him; empty when not found.
QString NomAffichageUtilisateur(TBaseXiUTI* ABase, uint32_t AIdent) {
  // Ident 0 stands for no user, and a null base means that no users base is at hand; both give an
  // empty name without any lookup.
  if (!ABase || AIdent == 0) return {};
  // The lookup has two steps: the ident is turned into the record's number, and that number gives
  // the display name. A number of 0 means not found and must not reach GetNomAffichage.
  const uint32_t numero = ABase->Utilisateurs()->NumeroDepuisIdent(AIdent);
  return numero ? ABase->Utilisateurs()->GetNomAffichage(numero) : QString();
}

}  // namespace

// Without a registered journal the event is dropped silently, so callers need no test of their
// own. The disconnection below uses status 0 for success and 2 for failure.
void JournaliserAdministration(const QString& ACategorie, int32_t AStatut, const QString& AMessage) {
  Ptr<IAdminJournalEvenement> journal;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal) && journal)
    journal->AjouterEvenement(ACategorie, AStatut, AMessage);
}

QString VersionDepuisPremierBlanc(const QString& AVersion) {
  // Only the space character counts. "Produit 6.0.1" gives "6.0.1", and "A B 6.0" gives "B 6.0"
  // because the cut is at the first space. A text without a space is returned untouched.
  const qsizetype blanc = AVersion.indexOf(u' ');
  return blanc < 0 ? AVersion : AVersion.mid(blanc).trimmed();
}

// The table's product codes are mapped one by one rather than cast, as the two numberings need not
// agree. Code 3 gives GPQS_VELMARA, while 0, 1 or 5 fall to the default, GPQS_BRIVOLA.
TypeGenreProduitQuarnSolvane GenreProduitClient(uint8_t AProduit) {
  switch (AProduit) {
    case 2: return TypeGenreProduitQuarnSolvane::GPQS_ZOL;
    case 3: return TypeGenreProduitQuarnSolvane::GPQS_VELMARA;
    case 4: return TypeGenreProduitQuarnSolvane::GPQS_KS;
    default: return TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA;
  }
}

TInfosEtatServeur TAuxSWEtatServeur::GetInfosEtatServeur() {
  TInfosEtatServeur infos;
  Ptr<IServeur> serveur;
  // TryGetParTypeInfo reports a missing extension by its result instead of throwing, so a program
  // without a data server still gets an answer, with Actif false.
  infos.Actif = TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) && serveur && serveur->EstActif();
  TNetBase* base = GetNetBaseOuverte(0);
  // Rank 0 may hold no base, hence the null test before EstChargee. NomBaseChargee stays empty
  // unless this flag is true.
  infos.BaseChargee = base && base->EstChargee();
  if (infos.BaseChargee) {
    Ptr<IGestionnaireRepertoire> repertoires;
    // The coded path is preferred; with no folder manager registered, the plain file name is sent
    // instead.
    infos.NomBaseChargee = TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires) && repertoires
                               ? repertoires->CoderChemin(base->NomFichier())
                               : base->NomFichier();
  }
  Ptr<IConsultationEtatModeExclusif> exclusif;
  infos.ModeExclusif =
      TSingletonDictionnaireExtensions::TryGetParTypeInfo(exclusif) && exclusif && exclusif->ExclusifOn();
  return infos;
}

TArrayOfInfosClientConnecte TAuxSWEtatServeur::GetClientsConnectes() {
  TArrayOfInfosClientConnecte clients;
  Ptr<IServeur> serveur;
  // No server means an empty list, not a fault.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) || !serveur) return clients;
  Ptr<IConsultationDetailleeModeExclusif> exclusif;
  // The result is ignored on purpose of the later test: exclusif stays null when nothing is
  // registered, and the rows then keep their default exclusive-use fields.
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(exclusif);
  Ptr<IGestionBaseUtilisateurs> gestion;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion);
  // A raw pointer obtained from gestion, which stays in scope until the end of the method and so
  // covers both loops.
  TBaseXiUTI* utilisateurs = gestion ? gestion->GetBaseXiUTI() : nullptr;
  // Read once, so that all the rows carry the same current time and their durations can be
  // compared.
  const TDateTime maintenant = Now();
  // Either table may be null; its rows are then left out and the other table is still read. TCP
  // rows come first in the answer.
  if (const TXiClientConnecte* table = serveur->TableClientsConnectes()) {
    for (const TypeClientIP& client : table->Parcours()) {
      TInfosClientConnecte infos = InfosCommunesClient(client, maintenant);
      infos.Protocole = TypeGenreProtocole::GP_Tcp;
      infos.StrBaseDemandee = client.StrBaseDemandee;
      infos.StrVersion = VersionDepuisPremierBlanc(client.StrVersion);
      infos.GenreProduit = GenreProduitClient(uint8_t(client.GenreProduit));
      if (uint8_t(client.GenreBaseDemandee) <= uint8_t(TypeGenreBaseDemandeePourConnexion::GBDPC_BaseSauvegarde))
        infos.GenreBaseDemandee = TypeGenreBaseDemandeePourConnexion(uint8_t(client.GenreBaseDemandee));
      infos.GenreUtilisateur = client.GenreUtilisateur;
      // A failed decipherment empties the one login concerned; the two are deciphered separately,
      // so the other can still be shown.
      infos.CodeUtilisateur = LoginEnClair(client.Login);
      infos.CodeUtilisateurEtendu = LoginEnClair(client.LoginEtendu);
      infos.NomUtilisateur = NomAffichageUtilisateur(utilisateurs, client.IdentUtilisateur);
      infos.Information = client.StrIdentiteClient;
      if (exclusif) {
        infos.ModeExclusif = exclusif->GetModeExclusifConnexion(client.IdentConnexion);
        infos.ModeExclusifVerrouille = exclusif->GetVerrouConnexion(client.IdentConnexion);
      }
      clients.push_back(std::move(infos));
    }
  }
  if (const TXiClientPresent* table = serveur->TableClientsPresents()) {
    for (const TypeClientIP& client : table->Parcours()) {
      TInfosClientConnecte infos = InfosCommunesClient(client, maintenant);
      infos.Protocole = TypeGenreProtocole::GP_Udp;
      // A UDP row has only the common fields; the dash fills the information column, and the user,
      // version and base fields keep their defaults.
      infos.Information = QStringLiteral("-");
      clients.push_back(std::move(infos));
    }
  }
  return clients;
}

TInfosVersion TAuxSWEtatServeur::GetInfosVersion() {
  const Ptr<IInformationApplication> information =
      TSingletonDictionnaireExtensions::GetParTypeInfo<IInformationApplication>();
  const TypeVersion version(information->Version(), 4);
  TInfosVersion infos;
  infos.NoVersion = version.Numeros[0];
  infos.NoSousVersion = version.Numeros[1];
  infos.NoRelease = version.Numeros[2];
  infos.NoSousRelease = version.Numeros[3];
  infos.Millesime = information->LibelleAnnee();
  return infos;
}

void TAuxSWPublicationServeur::ArreterMiseEnService(const TContexteArretMiseEnService& AContexte) {
  TypeContexteDesactivation contexte;
  // The console says whether to force, the context whether to check the clients, hence the
  // negation: ForcerArret false asks for the check, true skips it. The empty first argument names
  // no protocol.
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, !AContexte.ForcerArret);
  try {
    Publication()->ArreterMiseEnService(contexte);
  } catch (const EErreurArretMiseEnServiceClientsConnectes& e) {
    throw REDesactivationImpossibleClientsConnectes(e.Message());
  }
}

void TAuxSWPublicationServeur::MettreEnService(const TContexteMiseEnService&) {
  TypeContexteActivation contexte;
  // The two true values ask for the checks of the base's location and of the backup's settings.
  // The console's context is not read, so nothing it sends can turn these checks off.
  contexte.Init({}, true, true);
  try {
    Publication()->MettreEnService(contexte);
  } catch (const EErreurMiseEnServiceMdPAdminNonValide&) {
    throw REMiseEnServiceImpossibleMdpSPRNonValide(QString());
  }
}

TInfosPublication TAuxSWPublicationServeur::GetParametresPublication() {
  const Ptr<IAdministrationGestionPublication> publication = Publication();
  TInfosPublication infos;
  infos.ActiverUdp = publication->GetUdpActif();
  // GetPortLocal2 is the UDP port and GetPortLocal the TCP one; SetParametresPublication must keep
  // the same pairing.
  infos.PortUdp = publication->GetPortLocal2();
  infos.PortTcp = publication->GetPortLocal();
  infos.RechargerDerniereBase = publication->GetChargementBase();
  return infos;
}

void TAuxSWPublicationServeur::SetParametresPublication(const TInfosPublication& AParam) {
  const Ptr<IAdministrationGestionPublication> publication = Publication();
  // The settings are written one after the other with no rollback: if a setter throws, those
  // before it stay written and those after it are not tried.
  if (publication->GetUdpActif() != AParam.ActiverUdp) publication->SetUdpActif(AParam.ActiverUdp);
  if (publication->GetPortLocal2() != AParam.PortUdp) publication->SetPortLocal2(AParam.PortUdp);
  if (publication->GetPortLocal() != AParam.PortTcp) publication->SetPortLocal(AParam.PortTcp);
  if (publication->GetChargementBase() != AParam.RechargerDerniereBase)
    publication->SetChargementBase(AParam.RechargerDerniereBase);
}

void TAuxSWPublicationServeur::DeconnecterClient(const TInfosDeconnexionClient& AParam) {
  try {
    // Publication() is called inside the try, so an Exception raised by the lookup is journalled
    // like a refused disconnection.
    Publication()->DeconnecterClient(int32_t(AParam.IdentClient));
    JournaliserAdministration(QStringLiteral("HIST"), 0, Format(ServicesEtatPublication_RS_DeconnexionUtilisateur(), AParam.StrUtilisateur));
  } catch (const Exception& e) {
    // The readable line goes to HIST and the technical cause to TRACE. The exception is not thrown
    // again, so the console learns of the failure from the journal and not from the answer.
    JournaliserAdministration(QStringLiteral("HIST"), 2,
                Format(ServicesEtatPublication_RS_EchecDeconnexionUtilisateur(), AParam.StrUtilisateur));
    JournaliserAdministration(QStringLiteral("TRACE"), 2, e.Message());
  }
}

void TAuxSWPublicationServeur::InitialiserParametres() { Publication()->InitialiserParametres(); }

// The delegate is looked up at each call, and the temporary pointer holds it until the call
// returns. A missing delegate makes the lookup throw, which reaches the console as a fault.
TInfosEtatServeur TSWEtatServeur::GetInfosEtatServeur() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWEtatServeur>()->GetInfosEtatServeur();
}

TArrayOfInfosClientConnecte TSWEtatServeur::GetClientsConnectes() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWEtatServeur>()->GetClientsConnectes();
}

TInfosVersion TSWEtatServeur::GetInfosVersion() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWEtatServeur>()->GetInfosVersion();
}

// Nothing is caught here, so the console faults raised by the delegate reach the SOAP layer as
// they were thrown.
void TSWPublicationServeur::ArreterMiseEnService(const TContexteArretMiseEnService& AContexte) {
  TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->ArreterMiseEnService(AContexte);
}

void TSWPublicationServeur::MettreEnService(const TContexteMiseEnService& AContexte) {
  TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->MettreEnService(AContexte);
}

void TSWPublicationServeur::InitialiserParametres() {
  TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->InitialiserParametres();
}

TInfosPublication TSWPublicationServeur::GetParametresPublication() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->GetParametresPublication();
}

void TSWPublicationServeur::SetParametresPublication(const TInfosPublication& AParam) {
  TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->SetParametresPublication(AParam);
}

void TSWPublicationServeur::DeconnecterClient(const TInfosDeconnexionClient& AParam) {
  TSingletonDictionnaireExtensions::GetParTypeInfo<IAuxSWPublicationServeur>()->DeconnecterClient(AParam);
}

void TSWDebogage::ArreterServeur() {
  // The listener sends the answer on its own thread once this pass hands it
  // back: the loop ends a while after, and the stop closes what remains.
  QTimer::singleShot(int(cDelaiArretServeurMs), [] { TBouclePrincipale::Terminer(); });
}

// Names are compared exactly, case included. An unknown name gives an empty factory rather than an
// exception, so the caller has to test for it.
TFabriqueServiceSoap FabriqueServiceAdminServeur(const QString& ANomPort) {
  if (ANomPort == QStringLiteral("PortHistoriqueAdministration"))
    return Fabrique<ISWHistoriqueAdministration, TSWHistoriqueAdministration>();
  if (ANomPort == QStringLiteral("PortEtatServeur")) return Fabrique<ISWEtatServeur, TSWEtatServeur>();
  if (ANomPort == QStringLiteral("PortPublicationServeur"))
    return Fabrique<ISWPublicationServeur, TSWPublicationServeur>();
  if (ANomPort == QStringLiteral("PortDebogage")) return Fabrique<ISWDebogage, TSWDebogage>();
  if (ANomPort == QStringLiteral("PortInfosServeurDonnees"))
    return Fabrique<ISWInfosServeurDonnees, TSWInfosServeurDonnees>();
  if (ANomPort == QStringLiteral("PortSurveillanceServeur"))
    return Fabrique<ISWSurveillanceServeur, TSWAdminSurveillance>();
  if (ANomPort == QStringLiteral("PortArchivageSauvegarde"))
    return Fabrique<ISWArchivageSauvegarde, TSWArchivageSauvegarde>();
  if (ANomPort == QStringLiteral("PortGestionUtilisateurs"))
    return Fabrique<ISWGestionUtilisateurs, TSWGestionUtilisateurs>();
  if (ANomPort == QStringLiteral("PortParametresSecurite"))
    return Fabrique<ISWParametresSecurite, TSWParametresSecurite>();
  if (ANomPort == QStringLiteral("PortParametresConnexionServiceNTClient"))
    return Fabrique<ISWParametresConnexionServiceNTClient, TSWParametresConnexionServiceNTClient>();
  if (ANomPort == QStringLiteral("PortParametresMiseAJourAutomatique"))
    return Fabrique<ISWParametresMiseAJourAutomatique, TSWParametresMiseAJourAutomatique>();
  if (ANomPort == QStringLiteral("PortAntiVirus")) return Fabrique<ISWAntiVirus, TSWAntiVirus>();
  if (ANomPort == QStringLiteral("PortGestionFichierBase"))
    return Fabrique<ISWGestionFichierBase, TSWGestionFichierBase>();
  if (ANomPort == QStringLiteral("PortGestionFichierBaseKS"))
    return Fabrique<ISWGestionFichierBaseKS, TSWGestionFichierBaseKS>();
  return {};
}

}  // namespace ks
