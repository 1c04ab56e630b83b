/*
 * Answers questions about the machine on the network and words the exceptions raised when that
 * network fails. Host name, interface addresses, port owners and service ports are asked of the
 * platform functions, then turned into texts, numbers or result codes. The name and addresses also
 * pass through one process-wide cache under a mutex, which callers read, invalidate or feed from
 * another reader. Each exception stores its data first, then composes its message from them in its
 * constructor.
 */
#include "network/transport/UtilitairesReseau.h"

#include <arpa/inet.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/text/PageCodeAnsi.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "network/plateforme/ExceptionSysteme.h"
#include "network/plateforme/InfosReseau.h"
#include "network/transport/AdresseIP.h"

namespace ks {

KS_CHAINE_RESSOURCE(UtilitairesReseau, ParametresReseauInaccessibles,
                    "Impossible d'accéder aux paramètres réseau (0x%.8x) : %s")
KS_CHAINE_RESSOURCE(UtilitairesReseau, ConversionPortImpossible,
                    "Impossible d'activer l'application sur le port '%s'. Vérifier votre configuration réseau ou "
                    "essayer avec le n° de port correspondant.")
KS_CHAINE_RESSOURCE(UtilitairesReseau, PortUtiliseParApplication,
                    "Impossible d'activer l'application sur le port %s %d car l'application %s utilise ce port.")
KS_CHAINE_RESSOURCE(UtilitairesReseau, PortPeutEtreUtilise,
                    "Impossible d'activer l'application sur le port %s %d. Vérifier qu'il n'est pas déjà utilisé "
                    "par une autre application.")
KS_CHAINE_RESSOURCE(UtilitairesReseau, ErreurReseauAvecAdresse, "Une erreur réseau est survenue (%0:d, %1:s) : %2:s")
KS_CHAINE_RESSOURCE(UtilitairesReseau, ErreurReseau, "Une erreur réseau est survenue (%0:d) : %1:s")

QString GetNomCompletMachine() {
  QString hote;
  if (!NomHoteMachine(hote)) throw CreerExceptionDerniereErreur(UtilitairesReseau_RS_ParametresReseauInaccessibles());
  if (hote.contains(QLatin1Char('.'))) return hote;
  const QString canonique = NomCanoniqueHote(hote);
  // The canonical name is kept only if it extends the host name: for "poste", "Poste.exemple" is
  // accepted, while "localhost" or "poste2.exemple" is dropped and "poste" returned.
  return canonique.startsWith(hote + QLatin1Char('.'), Qt::CaseInsensitive) ? canonique : hote;
}

std::vector<uint32_t> GetAdressesIPLocalesNumeriques() { return AdressesIPv4Interfaces(); }

namespace {

// Verrou guards the other fields; Infos and LuA have a meaning only while Valide is true.
struct TCacheMachineLocale {
  std::mutex Verrou;
  std::function<TypeInfosMachineLocale()> Releve;  // empty: the system
  TypeInfosMachineLocale Infos;
  uint32_t LuA = 0;  // ticks of the last read
  bool Valide = false;
};

TCacheMachineLocale& CacheMachineLocale() {
  static TCacheMachineLocale cache;
  return cache;
}

}  // namespace

TypeInfosMachineLocale InfosMachineLocale() {
  TCacheMachineLocale& cache = CacheMachineLocale();
  // Held during the reading too, so threads arriving together wait for one reading instead of
  // starting several. Releve therefore runs under a non-recursive mutex and must not call back any
  // function that uses this cache.
  const std::lock_guard<std::mutex> garde(cache.Verrou);
  const uint32_t maintenant = Horloge().Ticks();
  // Unsigned subtraction gives the right age across a wrap of the ticks: read at 4294967000 and
  // asked at 1704, the age is 296 + 1704 = 2000, so the values are read again.
  if (!cache.Valide || maintenant - cache.LuA >= PeriodeRelectureMachineLocale) {
    cache.Infos = cache.Releve ? cache.Releve()
                               : TypeInfosMachineLocale{GetNomCompletMachine(), GetAdressesIPLocalesNumeriques()};
    // Reached only if the reading did not throw, so a failed one is never dated as fresh and the
    // next call tries again.
    cache.LuA = maintenant;
    cache.Valide = true;
  }
  return cache.Infos;
}

void OublierInfosMachineLocale() {
  TCacheMachineLocale& cache = CacheMachineLocale();
  const std::lock_guard<std::mutex> garde(cache.Verrou);
  cache.Valide = false;
}

void DefinirReleveMachineLocale(std::function<TypeInfosMachineLocale()> AReleve) {
  TCacheMachineLocale& cache = CacheMachineLocale();
  const std::lock_guard<std::mutex> garde(cache.Verrou);
  cache.Releve = std::move(AReleve);
  // Cleared under the same lock as the change of reader, so no value of the former reader is
  // served afterwards.
  cache.Valide = false;
}

QStringList GetAdressesIPLocales() {
  QStringList textes;
  for (const uint32_t adresse : AdressesIPv4Interfaces()) textes.append(TexteIPv4(adresse));
  return textes;
}

QString GetAdressesIPLocalesEnTexte() { return GetAdressesIPLocales().join(QStringLiteral(", ")); }

bool EstUneAdresseIPLocale(const QString& AChaine) {
  const std::unique_ptr<TIPAddress> adresse = TIPAddress::Parse(AChaine);
  if (!adresse) return false;
  // Read from the interfaces at each call, not from the cache, so a new address counts at once.
  const std::vector<uint32_t> locales = AdressesIPv4Interfaces();
  return std::find(locales.begin(), locales.end(), adresse->GetAddressBytes()) != locales.end();
}

bool SontDesAdressesIPLocales(const QStringList& AChaines) {
  return std::all_of(AChaines.begin(), AChaines.end(), [](const QString& c) { return EstUneAdresseIPLocale(c); });
}

bool ApplicationUtilisantPortTcp(uint16_t APort, QString& ANom) { return ProgrammeUtilisantPortIPv4(true, APort, ANom); }
bool ApplicationUtilisantPortUdp(uint16_t APort, QString& ANom) { return ProgrammeUtilisantPortIPv4(false, APort, ANom); }

int32_t ChercherService(const QString& ANom, const QString& AProtocole) {
  return PortDuService(ChaineEnAnsi(ANom), ChaineEnAnsi(AProtocole));
}

int32_t ConvertirPort(const QString& AChaine, uint8_t AProtocole, int32_t& APort) {
  bool entier = false;
  // Read on 64 bits so that "4000000000" is still a number and gives PasUnNumeroDePort, not a
  // service look-up. APort keeps the caller's value when ServiceNonTrouve is returned.
  int64_t port = AChaine.toLongLong(&entier);
  if (!entier) {
    const bool tcp = AProtocole == ProtocoleTcp;
    port = ChercherService(AChaine, tcp ? QStringLiteral("tcp") : QStringLiteral("udp"));
    if (port < 0) port = ChercherService(AChaine, tcp ? QStringLiteral("6") : QStringLiteral("17"));
    if (port < 0) return ServiceNonTrouve;
  }
  // Clamped because a plain narrowing would turn 4294967376 into 80; the tests below use the
  // unclamped value.
  APort = int32_t(std::clamp<int64_t>(port, INT32_MIN, INT32_MAX));
  if (port >= 1 && port <= 49151) return PortUtilisable;
  if (port >= 49152 && port <= 65535) return PortDynamique;
  return PasUnNumeroDePort;
}

// ---------------------------------------------------------------------------

EConversionPortImpossible::EConversionPortImpossible(const QString& APort) : FPort(APort) {
  // Called from a constructor, GetTexte resolves to this class's version, and it needs FPort
  // already set.
  SetMessage(GetTexte());
}

QString EConversionPortImpossible::GetTexte() const {
  return Format(UtilitairesReseau_RS_ConversionPortImpossible(), FPort);
}

EActivationImpossible::EActivationImpossible(uint8_t AProtocole, int32_t APortNum)
    : FProtocole(AProtocole), FPortNum(APortNum) {
  SetMessage(GetTexte());
}

// Looks for the port's owner at every call, so a later call may differ from the message stored by
// the constructor.
QString EActivationImpossible::GetTexte() const {
  const QString protocole = FProtocole == ProtocoleTcp ? QStringLiteral("TCP") : QStringLiteral("UDP");
  QString application;
  // The range is tested before the 16-bit cast, which would turn 65616 into port 80.
  const bool trouvee = FPortNum >= 0 && FPortNum <= 65535 &&
                       (FProtocole == ProtocoleTcp ? ApplicationUtilisantPortTcp(uint16_t(FPortNum), application)
                                                   : ApplicationUtilisantPortUdp(uint16_t(FPortNum), application));
  if (trouvee) return Format(UtilitairesReseau_RS_PortUtiliseParApplication(), protocole, FPortNum, application);
  return Format(UtilitairesReseau_RS_PortPeutEtreUtilise(), protocole, FPortNum);
}

EErreurReseau::EErreurReseau(int32_t aErreur, const sockaddr_in* aPtrAdresse) : FCodeErreur(aErreur) {
  // Without an IPv4 address FAdrDistant stays empty, which makes GetTexte choose the message
  // without a peer.
  if (aPtrAdresse && aPtrAdresse->sin_family == AF_INET)
    FAdrDistant = TexteIPv4(aPtrAdresse->sin_addr.s_addr) + QLatin1Char(':') +
                  QString::number(ntohs(aPtrAdresse->sin_port));
  SetMessage(GetTexte());
}

QString EErreurReseau::GetTexte() const {
  if (!FAdrDistant.isEmpty())
    return Format(UtilitairesReseau_RS_ErreurReseauAvecAdresse(), FCodeErreur, FAdrDistant,
                  SysErrorMessage(FCodeErreur));
  return Format(UtilitairesReseau_RS_ErreurReseau(), FCodeErreur, SysErrorMessage(FCodeErreur));
}

KS_CLASSE_DEFINIE(EExceptionReseau)
KS_CLASSE_DEFINIE(EConversionPortImpossible)
KS_CLASSE_DEFINIE(EActivationImpossible)
KS_CLASSE_DEFINIE(EErreurReseau)

}  // namespace ks
