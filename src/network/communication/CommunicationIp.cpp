#include "network/communication/CommunicationIp.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/transport/AdresseIP.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(CommunicationIp, HeartBitAvecParametres, "Heart bit avec paramètres (taille paramètres = %d)")
KS_CHAINE_RESSOURCE(CommunicationIp, TailleErroneePourOrdre, "Taille erronée (%d hors de [%d,%d])pour ordre %s (0x%x)")
KS_CHAINE_RESSOURCE(CommunicationIp, OrdreNonTrouve, "Ordre réseau (0x%x) non trouvé")
KS_CHAINE_RESSOURCE(CommunicationIp, EmetteurEtranger, "Message au nom de la connexion #%d reçu sur la connexion #%d")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceEnvoyerOrdre, "TCommunicationIp(%x, %s/#%d).EnvoyerOrdre (Ordre : %s)")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceEnvoyerOrdreReseau,
                    "TCommunicationIp(%x, %s/#%d).EnvoyerOrdreReseau (OrdreReseau : %s)")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceRepondreOrdreReseau,
                    "TCommunicationIp(%x, %s/#%d).RepondreOrdreReseau (OrdreReseau : %s)")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceTraiterOrdreReseau,
                    "TCommunicationIp(%x, %s/#%d).TraiterOrdreReseau (Ordre : %s(%x)) !")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceActiverDebut, "TCommunicationIp(%x %s).Activer () --->")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceActiverFin, "TCommunicationIp(%x %s).Activer () <---")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceAdressesLocales, "Adresse(s) IP locale(s) : %s")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceDesactiverDebut, "TCommunicationIp(%x %s).Desactiver () --->")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceDesactiverFin, "TCommunicationIp(%x %s).Desactiver () <---")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceActiverCommunication, "TCommunicationIp(%x %s).ActiverCommunication () !")
KS_CHAINE_RESSOURCE(CommunicationIp, TraceDesactiverCommunication,
                    "TCommunicationIp(%x %s).DesactiverCommunication () !")

namespace {

const QString cNomTraceReseauCommIp = QStringLiteral("Reseau");
bool TraceReseauCommIpCreee = false;

// The program's one "Reseau" trace, made by the first communication object.
void CreerTraceReseauCommIp() {
  if (TraceReseauCommIpCreee) return;
  TraceReseauCommIpCreee = true;
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers)) dossiers = nullptr;
  const QString fichier = CheminTraceDebug(dossiers.get(), QStringLiteral(".Reseau.traces"));
  const int32_t niveau = NiveauTraceRegistre(cNomTraceReseauCommIp);
  // The trace names orders and idents only, in a folder of the program's user alone.
  if (niveau > 0 && !fichier.isEmpty()) CreerDossierPrive(QFileInfo(fichier).path());
  auto* trace = new TTraceSimple(cNomTraceReseauCommIp, fichier, true, 9, false);  // freed with the list of traces
  trace->Activer(niveau);
}

void TracerReseauCommIp(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs, int32_t ANiveau) {
  TTraceSimple::FormatterEtTracer(cNomTraceReseauCommIp, AFormat, AArgs, ANiveau);
}

}  // namespace

TCommunicationIp::TCommunicationIp(TClassBlackListageClientServeur* aBlackList)
    : FAdresseLocal(TIPAddress::Any()->ToString()),
      FAdresseDistant(TIPAddress::Loopback()->ToString()),
      FPortLocal(QStringLiteral("0")),
      FPortDistant(QStringLiteral("0")),
      FTableOrdreReseau(std::make_unique<TXiOrdreReseau>()),
      FBlackListageClientServeur(aBlackList),
      FEncodeur(std::make_unique<TEncodeurTrames>()),
      FDecodeur(std::make_unique<TDecodeurTrames>()) {
  CreerTraceReseauCommIp();
  ks::DefinirOrdreDuProtocole(*FTableOrdreReseau, CM_ENVOYER_HOST,
                          [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t o, const uint8_t* p,
                                 uint32_t t) { return RecevoirHostDistant(a, i, o, p, t); });
  ks::DefinirOrdreDuProtocole(*FTableOrdreReseau, CM_DECONNEXION,
                          [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t o, const uint8_t* p,
                                 uint32_t t) { return RecevoirDeconnexion(a, i, o, p, t); });
}

struct TCommunicationIp::TDescripteursEnvoyes {
  TEnvoiHostClient Client;
  TypeVersionHostClient VersionClient{};
  QByteArray OctetsClient;  // empty: none yet
  TEnvoiHostServeur Serveur;
  TypeVersionHostServeur VersionServeur{};
  QByteArray OctetsServeur;
};

TCommunicationIp::~TCommunicationIp() { *FVivant = false; }


void TCommunicationIp::DefinirOrdreReseau(uint32_t aOrdreID, const QString& aNom, uint32_t aTailleMin,
                                          uint32_t aTailleMax, TypeTraitementOrdre aTraitement) {
  FTableOrdreReseau->DefinirOrdreReseau(aOrdreID, aNom, aTailleMin, aTailleMax, std::move(aTraitement));
}

void TCommunicationIp::DefinirOrdreDuProtocole(uint32_t aOrdreID, TypeTraitementOrdre aTraitement) {
  ks::DefinirOrdreDuProtocole(*FTableOrdreReseau, aOrdreID, std::move(aTraitement));
}

QString TCommunicationIp::StrOrdreReseau(uint32_t aOrdreId) const { return FTableOrdreReseau->StrOrdreReseau(aOrdreId); }

QString TCommunicationIp::NomProtocole() const {
  switch (FProtocole) {
    case TypeDefinitionProtocole::UDP:
      return QStringLiteral("UDP");
    case TypeDefinitionProtocole::TCP:
      return QStringLiteral("TCP");
  }
  return QStringLiteral("???");
}

void TCommunicationIp::SetTailleMaxTrame(int32_t AValeur) {
  FTailleMaxTrame = std::clamp(AValeur, 1, TailleMaxDonneesTrame);
}

TypeInfosEchange TCommunicationIp::AToutLeMondeConnecte() const {
  return TypeInfosEchange{0, TypeGenreEchange::GE_TousConnectes};
}

// ---------------------------------------------------------------------------
// Activation

bool TCommunicationIp::Activer(bool aForcer) {
  if (FActif) return true;
  const quintptr objet = quintptr(this);
  TracerReseauCommIp(CommunicationIp_RS_TraceActiverDebut(), {objet, NomProtocole()}, 1);
  TracerReseauCommIp(CommunicationIp_RS_TraceAdressesLocales(), {GetAdressesIPLocalesEnTexte()}, 1);
  if (aForcer || !SurRequeteActivation || SurRequeteActivation(this)) FActif = ActiverCommunication();
  if (FActif && SurActivation) SurActivation(this);
  TracerReseauCommIp(CommunicationIp_RS_TraceActiverFin(), {objet, NomProtocole()}, 1);
  return FActif;
}

bool TCommunicationIp::Desactiver(TypeModeDeconnexionApplicatif aMode, bool aForcer) {
  if (!FActif) return true;
  const quintptr objet = quintptr(this);
  TracerReseauCommIp(CommunicationIp_RS_TraceDesactiverDebut(), {objet, NomProtocole()}, 1);
  if (aForcer || !SurRequeteDesactivation || SurRequeteDesactivation(this))
    FActif = !DesactiverCommunication(aMode);
  if (!FActif && SurDesactivation) SurDesactivation(this);
  TracerReseauCommIp(CommunicationIp_RS_TraceDesactiverFin(), {objet, NomProtocole()}, 1);
  return !FActif;
}

bool TCommunicationIp::ActiverCommunication() {
  FActif = true;
  TracerReseauCommIp(CommunicationIp_RS_TraceActiverCommunication(), {quintptr(this), NomProtocole()}, 1);
  return true;
}

bool TCommunicationIp::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  if (aMode != TypeModeDeconnexionApplicatif::MDA_Aucun) SignalerArretImminent(AToutLeMondeConnecte(), aMode, 0);
  FActif = false;
  TracerReseauCommIp(CommunicationIp_RS_TraceDesactiverCommunication(), {quintptr(this), NomProtocole()}, 1);
  return true;
}


// ---------------------------------------------------------------------------
// Sending

void TCommunicationIp::Envoyer(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID,
                               std::vector<QByteArray>& aPieces, uint8_t aVersion) {
  // Every order passes here: its line is built only when the trace takes it.
  if (TTraceSimple::Ecrirait(cNomTraceReseauCommIp, 9))
    TracerReseauCommIp(CommunicationIp_RS_TraceEnvoyerOrdre(),
                       {quintptr(this), NomProtocole(), aInfosEchange.IdentConnexion, StrOrdreReseau(aOrdreID)}, 9);
  QByteArray trame;
  try {
    trame = FEncodeur->TrameMessage(aVersion ? aVersion : 1, aOrdreID, aInfosEchange, aPieces);
  } catch (const Exception&) {  // a frame that cannot be built is not sent
    return;
  }
  EmettreTrame(aInfosEchange, trame);
}

void TCommunicationIp::EnvoyerOrdre(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, uint8_t aVersion) {
  std::vector<QByteArray> aucune;
  Envoyer(aInfosEchange, aOrdreID, aucune, aVersion);
}

void TCommunicationIp::EnvoyerOrdre(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID,
                                    std::vector<QByteArray>& aBuffer, uint8_t aVersion) {
  Envoyer(aInfosEchange, aOrdreID, aBuffer, aVersion);
}

void TCommunicationIp::EnvoyerOrdreRecord(const TypeInfosEchange& AInfosEchange, uint32_t AOrdreID,
                                          const void* ABuffer, uint32_t ATaille, uint8_t AVersion) {
  std::vector<QByteArray> pieces;
  pieces.push_back(QByteArray(static_cast<const char*>(ABuffer), qsizetype(ATaille)));
  Envoyer(AInfosEchange, AOrdreID, pieces, AVersion);
}

void TCommunicationIp::EnvoyerOrdreReseau(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre,
                                          int32_t AAutorisations, int32_t AIdentifiantInterlocuteur,
                                          QByteArray& aBuffer) {
  // Per order: the line's text is fetched only when the trace takes it.
  if (TTraceSimple::Ecrirait(cNomTraceReseauCommIp, 9))
    TracerReseauCommIp(CommunicationIp_RS_TraceEnvoyerOrdreReseau(),
                       {quintptr(this), NomProtocole(), aInfosEchange.IdentConnexion, ANomOrdre}, 9);
  std::vector<QByteArray> pieces;
  pieces.push_back(std::move(aBuffer));
  aBuffer = QByteArray();
  // Joined last to first: the header comes first.
  pieces.push_back(EnteteEnvoyerOrdreReseau(aInfosEchange, ANomOrdre, AAutorisations, AIdentifiantInterlocuteur,
                                            uint32_t(pieces.front().size())));
  Envoyer(aInfosEchange, CM_ENVOYER_OrdreReseau, pieces, 1);
}

void TCommunicationIp::RepondreOrdreReseau(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre,
                                           const void* aBuffer, uint32_t aTailleBuffer) {
  if (TTraceSimple::Ecrirait(cNomTraceReseauCommIp, 9))
    TracerReseauCommIp(CommunicationIp_RS_TraceRepondreOrdreReseau(),
                       {quintptr(this), NomProtocole(), aInfosEchange.IdentConnexion, ANomOrdre}, 9);
  // One piece, the header and the bytes: the encoder takes it as it is.
  TypeEnteteRepondreOrdreReseau entete;
  entete.SetNomOrdre(ANomOrdre);
  entete.TailleReponse = aTailleBuffer;
  QByteArray parametres;
  parametres.reserve(qsizetype(sizeof entete + aTailleBuffer));
  parametres.append(reinterpret_cast<const char*>(&entete), sizeof entete);
  parametres.append(static_cast<const char*>(aBuffer), qsizetype(aTailleBuffer));
  std::vector<QByteArray> pieces;
  pieces.push_back(std::move(parametres));
  Envoyer(aInfosEchange, CM_REPONDRE_OrdreReseau, pieces, 1);
}

void TCommunicationIp::RepondreOrdreReseauEnPlace(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre,
                                                  uint8_t* ABloc, uint32_t ATailleBloc) {
  if (ATailleBloc < sizeof(TypeEnteteRepondreOrdreReseau)) return;  // no room for the header: nothing to send
  if (TTraceSimple::Ecrirait(cNomTraceReseauCommIp, 9))
    TracerReseauCommIp(CommunicationIp_RS_TraceRepondreOrdreReseau(),
                       {quintptr(this), NomProtocole(), aInfosEchange.IdentConnexion, ANomOrdre}, 9);
  TypeEnteteRepondreOrdreReseau entete;
  entete.SetNomOrdre(ANomOrdre);
  entete.TailleReponse = ATailleBloc - uint32_t(sizeof entete);
  std::memcpy(ABloc, &entete, sizeof entete);
  // Not owned: the encoder reads these bytes, or copies those it keeps,
  // before Envoyer returns.
  std::vector<QByteArray> pieces;
  pieces.push_back(QByteArray::fromRawData(reinterpret_cast<const char*>(ABloc), qsizetype(ATailleBloc)));
  Envoyer(aInfosEchange, CM_REPONDRE_OrdreReseau, pieces, 1);
}

void TCommunicationIp::SignalerArretImminent(const TypeInfosEchange& aInfosEchange,
                                             TypeModeDeconnexionApplicatif aMode, TDateTime aParam) {
  TypeParamDeconnexion parametres;
  parametres.Cause = aMode;
  parametres.FinBlacklistage = aParam;
  EnvoyerOrdreRecord(aInfosEchange, CM_DECONNEXION, &parametres, sizeof parametres);
}

void TCommunicationIp::EnvoyerHostClient_(const TypeInfosEchange& aInfosEchange, QByteArray& aHost) {
  std::vector<QByteArray> pieces;
  pieces.push_back(std::move(aHost));
  aHost = QByteArray();
  Envoyer(aInfosEchange, CM_ENVOYER_HOST, pieces, 1);
}

void TCommunicationIp::EnvoyerHostServeur_(const TypeInfosEchange& aInfosEchange, QByteArray& aHost) {
  EnvoyerHostClient_(aInfosEchange, aHost);
}

void TCommunicationIp::EnvoyerHostClient(const TypeInfosEchange& aInfosEchange, const TEnvoiHostClient& aHostClient,
                                         TypeVersionHostClient aVersion) {
  QByteArray octets;
  aHostClient.Serialiser(aVersion, octets);
  EnvoyerHostClient_(aInfosEchange, octets);
}

void TCommunicationIp::EnvoyerHostServeur(const TypeInfosEchange& aInfosEchange,
                                          const TEnvoiHostServeur& aHostServeur, TypeVersionHostServeur aVersion) {
  QByteArray octets;
  aHostServeur.Serialiser(aVersion, octets);
  EnvoyerHostServeur_(aInfosEchange, octets);
}

void TCommunicationIp::EnvoyerHostClient(const TypeInfosEchange& aInfosEchange, TypeVersionHostClient aVersion) {
  TEnvoiHostClient host;
  if (OnRemplirInfosHostClient) OnRemplirInfosHostClient(this, aInfosEchange.IdentConnexion, host);
  TypeInfosMachineLocale machine = InfosMachineLocale();
  host.FHost = std::move(machine.NomComplet);
  host.FAdressesIpLocales = std::move(machine.Adresses);
  if (!FDescripteursEnvoyes) FDescripteursEnvoyes = std::make_unique<TDescripteursEnvoyes>();
  TDescripteursEnvoyes& envoyes = *FDescripteursEnvoyes;
  if (envoyes.OctetsClient.isEmpty() || envoyes.VersionClient != aVersion || !envoyes.Client.MemeContenu(host)) {
    envoyes.OctetsClient.clear();
    host.Serialiser(aVersion, envoyes.OctetsClient);
    envoyes.Client = host;
    envoyes.VersionClient = aVersion;
  }
  QByteArray octets = envoyes.OctetsClient;  // shared, not copied
  EnvoyerHostClient_(aInfosEchange, octets);
}

void TCommunicationIp::EnvoyerHostServeur(const TypeInfosEchange& aInfosEchange, TypeVersionHostServeur aVersion) {
  TEnvoiHostServeur host;
  if (OnRemplirInfosHostServeur) OnRemplirInfosHostServeur(this, aInfosEchange.IdentConnexion, host);
  host.FHost = InfosMachineLocale().NomComplet;
  host.FGenreProduit = FGenreProduit;
  host.FGenreProcess = FGenreApplication;
  if (!FDescripteursEnvoyes) FDescripteursEnvoyes = std::make_unique<TDescripteursEnvoyes>();
  TDescripteursEnvoyes& envoyes = *FDescripteursEnvoyes;
  if (envoyes.OctetsServeur.isEmpty() || envoyes.VersionServeur != aVersion || !envoyes.Serveur.MemeContenu(host)) {
    envoyes.OctetsServeur.clear();
    host.Serialiser(aVersion, envoyes.OctetsServeur);
    envoyes.Serveur = host;
    envoyes.VersionServeur = aVersion;
  }
  QByteArray octets = envoyes.OctetsServeur;  // shared, not copied
  EnvoyerHostServeur_(aInfosEchange, octets);
}

QByteArray TCommunicationIp::EncoderPourFlux(const QByteArray& aTrame, const TypeFormatFluxDonnees& aEmission) {
  return ks::EncoderPourFlux(aTrame, aEmission);
}

// ---------------------------------------------------------------------------
// Receiving

bool TCommunicationIp::RecevoirHostDistant(const sockaddr_in&, const TypeInfosEchange&, uint32_t, const uint8_t*,
                                           uint32_t) {
  return true;
}

bool TCommunicationIp::RecevoirDeconnexion(const sockaddr_in&, const TypeInfosEchange&, uint32_t, const uint8_t*,
                                           uint32_t) {
  return false;
}

bool TCommunicationIp::TraiterDonneesRecues(TBufferDynamique& aBuffer, const sockaddr_in& aAdresse,
                                            const TypeFormatFluxDonnees& aReception, int32_t aIdentConnexion,
                                            const QString& aMachine, int32_t aTailleMaxTrame,
                                            int32_t aMaxMessages) {
  const int32_t limite = aTailleMaxTrame > 0 ? std::min(aTailleMaxTrame, TailleMaxDonneesTrame) : FTailleMaxTrame;
  // A handler or a report may free this object: nothing of it is touched then.
  const std::shared_ptr<bool> vivant = FVivant;
  int32_t messages = 0;
  while (*vivant && FActif) {
    if (messages >= aMaxMessages) return !aBuffer.EstVide();
    TypeTrameDecodee trame = FDecodeur->Decoder(aBuffer, aReception, limite);
    switch (trame.Issue) {
      case TypeIssueDecodage::ID_AttendrePlus:
        return false;
      case TypeIssueDecodage::ID_Refus:
        SignalerMauvaisFormat(aAdresse, aMachine, trame.Raison);
        return false;
      case TypeIssueDecodage::ID_EnClairRefuse:
        ++messages;
        if (AdmettreEmetteur(aIdentConnexion, trame.OrdreID, trame.InfosEchange) == TypeAdmissionEmetteur::AE_Admis)
          RefuserOrdreEnClair(aAdresse, aMachine, trame);
        break;
      case TypeIssueDecodage::ID_Ignore:
        break;
      case TypeIssueDecodage::ID_Battement:
      case TypeIssueDecodage::ID_Message:
        ++messages;
        switch (AdmettreEmetteur(aIdentConnexion, trame.OrdreID, trame.InfosEchange)) {
          case TypeAdmissionEmetteur::AE_Admis:
            break;
          case TypeAdmissionEmetteur::AE_Ignore:
            continue;
          case TypeAdmissionEmetteur::AE_Etranger:
            SignalerMauvaisFormat(aAdresse, aMachine,
                                  Format(CommunicationIp_RS_EmetteurEtranger(), trame.InfosEchange.IdentConnexion,
                                         aIdentConnexion));
            continue;
        }
        if (!TraiterOrdreReseau(aAdresse, aMachine, trame.Parametres, trame.OrdreID, trame.InfosEchange)) return false;
        break;
    }
  }
  return false;
}

bool TCommunicationIp::TraiterOrdreReseau(const sockaddr_in& aAdresse, const QString& aMachine,
                                          QByteArray& aParametres, uint32_t aOrdreId,
                                          const TypeInfosEchange& aInfosEchange) {
  SurOrdreRecu(aAdresse, aInfosEchange, aOrdreId);
  if (aOrdreId == 0) {
    if (!aParametres.isEmpty())
      SignalerMauvaisFormat(aAdresse, aMachine, Format(CommunicationIp_RS_HeartBitAvecParametres(), aParametres.size()));
    return true;
  }
  const TypeOrdreReseau* ordre = FTableOrdreReseau->Ordre(aOrdreId);
  if (!ordre) {
    if (aOrdreId != 3)  // id 3 is never declared and dropped without a word
      SignalerMauvaisFormat(aAdresse, aMachine, Format(CommunicationIp_RS_OrdreNonTrouve(), aOrdreId));
    return true;
  }
  if (TTraceSimple::Ecrirait(cNomTraceReseauCommIp, 9))
    TracerReseauCommIp(CommunicationIp_RS_TraceTraiterOrdreReseau(),
                       {quintptr(this), NomProtocole(), aInfosEchange.IdentConnexion, ordre->Nom, aOrdreId}, 9);
  const uint32_t taille = uint32_t(aParametres.size());
  if (!TailleOrdreAdmise(*ordre, taille)) {
    SignalerMauvaisFormat(aAdresse, aMachine,
                          Format(CommunicationIp_RS_TailleErroneePourOrdre(), taille, ordre->TailleMin,
                                 ordre->TailleMax, ordre->Nom, aOrdreId));
    return true;
  }
  // A copy of the row: a handler may declare orders meanwhile.
  const TypeOrdreReseau copie = *ordre;
  return AppelerTraitementOrdre(copie, aAdresse, aInfosEchange, aParametres, aOrdreId);
}

bool TCommunicationIp::LireEnvoyerOrdreReseau(const sockaddr_in& aAdresse, const uint8_t* aParametre,
                                              uint32_t aTaille, TypeEnteteEnvoyerOrdreReseau& AEntete) {
  switch (LireEnteteEnvoyerOrdreReseau(aParametre, aTaille, AEntete)) {
    case TypeLectureEnteteOrdre::LEO_Valide:
      return true;
    case TypeLectureEnteteOrdre::LEO_AutreVersion:
      return false;
    case TypeLectureEnteteOrdre::LEO_Invalide:
      break;
  }
  const uint64_t annonce = uint64_t(sizeof AEntete) + AEntete.TailleOrdre;
  SignalerMauvaisFormat(aAdresse, QString(),
                        Format(CommunicationIp_RS_TailleErroneePourOrdre(), aTaille, annonce, annonce,
                               StrOrdreReseau(CM_ENVOYER_OrdreReseau), CM_ENVOYER_OrdreReseau));
  return false;
}

bool TCommunicationIp::LireRepondreOrdreReseau(const sockaddr_in& aAdresse, const uint8_t* aParametre,
                                               uint32_t aTaille, TypeEnteteRepondreOrdreReseau& AEntete) {
  if (LireEnteteRepondreOrdreReseau(aParametre, aTaille, AEntete) == TypeLectureEnteteOrdre::LEO_Valide) return true;
  const uint64_t annonce = uint64_t(sizeof AEntete) + AEntete.TailleReponse;
  SignalerMauvaisFormat(aAdresse, QString(),
                        Format(CommunicationIp_RS_TailleErroneePourOrdre(), aTaille, annonce, annonce,
                               StrOrdreReseau(CM_REPONDRE_OrdreReseau), CM_REPONDRE_OrdreReseau));
  return false;
}

void TCommunicationIp::RefuserOrdreEnClair(const sockaddr_in& aAdresse, const QString& aMachine,
                                           const TypeTrameDecodee& aTrame) {
  if (SurMauvaisFormatEchangeDonnees) SurMauvaisFormatEchangeDonnees(aAdresse, aMachine, aTrame.Raison);
}

void TCommunicationIp::SignalerMauvaisFormat(const sockaddr_in& aAdresse, const QString& aMachine,
                                             const QString& aRaison) {
  ++FNombreSignalements;
  if (FBlackListageClientServeur)
    FBlackListageClientServeur->EnregistrerResultatEvenement(cEvenementEchangeDonnees,
                                                             TIPAddress::EnChaine(aAdresse.sin_addr.s_addr), aMachine,
                                                             true, aRaison);
  if (SurMauvaisFormatEchangeDonnees) SurMauvaisFormatEchangeDonnees(aAdresse, aMachine, aRaison);
}

bool TCommunicationIp::EstProduitCompatible(TypeProduitQuarnSolvane aGenreProduit) const {
  const auto genre = uint8_t(aGenreProduit);
  if (genre == 0 || aGenreProduit == FGenreProduit) return true;
  return genre <= 15 && (FProduitsCompatibles & (1u << genre)) != 0;
}

bool TCommunicationIp::AutoriserCreationInfosDistant(const sockaddr_in& aAdresse) {
  return !SurDemandeCreationInfosDistant || SurDemandeCreationInfosDistant(aAdresse);
}

void TCommunicationIp::SignalerSuppressionInfosDistant(int32_t aIdentConnexion, int32_t aIdentConnexionServeur) {
  if (SurSuppressionInfosDistant) SurSuppressionInfosDistant(aIdentConnexion, aIdentConnexionServeur);
}

bool TCommunicationIp::SignalerReceptionHostClient(int32_t aIdentConnexion, TEnvoiHostClient& aHostClient) {
  return !OnReceptionHostClient || OnReceptionHostClient(this, aIdentConnexion, aHostClient);
}

bool TCommunicationIp::SignalerReceptionHostServeur(int32_t aIdentConnexion, const sockaddr_in& aAdresse,
                                                    TEnvoiHostServeur& aHostServeur) {
  return !OnReceptionHostServeur || OnReceptionHostServeur(this, aIdentConnexion, aAdresse, aHostServeur);
}

KS_CLASSE_DEFINIE(TCommunicationIp)

}  // namespace ks
