#include "core/application/HoteServiceSysteme.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(HoteServiceSysteme, RaisonNonSpecifiee, "Arrêt du service")
KS_CHAINE_RESSOURCE(HoteServiceSysteme, RaisonMiseAJour, "Arrêt du service pour une mise à jour")
KS_CHAINE_RESSOURCE(HoteServiceSysteme, RaisonTropInstances, "Arrêt du service : trop d'instances lancées")
KS_CHAINE_RESSOURCE(HoteServiceSysteme, RaisonMemeContexte,
                    "Arrêt du service : un serveur du même planning est déjà lancé sur ce poste")
KS_CHAINE_RESSOURCE(HoteServiceSysteme, RaisonFichierControle, "Arrêt du service : fichier de contrôle incorrect")

namespace {

struct TEtatHoteHSS {
  bool Cree = false;
  bool EnService = false;
  uint32_t Estimation = 0;
  TypeEtatHoteService Etat = TypeEtatHoteService::Aucun;
  TypeRaisonArretServiceNT Raison = TypeRaisonArretServiceNT::RA_NonSpecifiee;
};

TEtatHoteHSS& HoteHSS() {
  static TEtatHoteHSS hote;
  return hote;
}

void EnvoyerHSS(const QByteArray& AEtat) {
  if (!HoteHSS().EnService) return;
  NotifierGestionnaireServices(qgetenv("NOTIFY_SOCKET"), AEtat);
}

// One line of a report: no line break inside a value.
QByteArray LigneHSS(const QString& ATexte) {
  QString texte = ATexte;
  texte.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texte.toUtf8();
}

}  // namespace

uint32_t CodeSpecifiqueRaisonArret(TypeRaisonArretServiceNT ARaison) {
  return ARaison == TypeRaisonArretServiceNT::RA_NonSpecifiee ? 0 : 999 + uint32_t(ARaison);
}

int StatutSortieRaisonArret(TypeRaisonArretServiceNT ARaison) {
  return ARaison == TypeRaisonArretServiceNT::RA_NonSpecifiee ? 0 : 9 + int(ARaison);
}

QString TexteRaisonArret(TypeRaisonArretServiceNT ARaison) {
  switch (ARaison) {
    case TypeRaisonArretServiceNT::RA_MiseAJour:
      return HoteServiceSysteme_RS_RaisonMiseAJour();
    case TypeRaisonArretServiceNT::RA_TropInstancesLancees:
      return HoteServiceSysteme_RS_RaisonTropInstances();
    case TypeRaisonArretServiceNT::RA_ServeurMemeContexteExecution:
      return HoteServiceSysteme_RS_RaisonMemeContexte();
    case TypeRaisonArretServiceNT::RA_FichierControleIncorrect:
      return HoteServiceSysteme_RS_RaisonFichierControle();
    case TypeRaisonArretServiceNT::RA_NonSpecifiee:
      break;
  }
  return HoteServiceSysteme_RS_RaisonNonSpecifiee();
}

bool NotifierGestionnaireServices(const QByteArray& ASocket, const QByteArray& AEtat) {
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // An absolute path, or an abstract name ("@" for its leading zero byte).
  if (ASocket.size() < 2 || (ASocket[0] != '/' && ASocket[0] != '@') ||
      std::size_t(ASocket.size()) >= sizeof(adresse.sun_path))
    return false;
  std::memcpy(adresse.sun_path, ASocket.constData(), std::size_t(ASocket.size()));
  if (adresse.sun_path[0] == '@') adresse.sun_path[0] = '\0';
  const socklen_t taille = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(ASocket.size()));
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const ssize_t envoye = ::sendto(fd, AEtat.constData(), std::size_t(AEtat.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&adresse), taille);
  ::close(fd);
  return envoye == AEtat.size();
}

bool TSingletonServiceNTQuarn::CommutateurSvc() {
  const int32_t nombre = TLigneDeCommande::ParamCount();
  for (int32_t i = 1; i <= nombre; ++i) {
    const QString p = TLigneDeCommande::ParamStr(i);
    if (p.size() == 4 && (p[0] == u'-' || p[0] == u'/') && p.mid(1).compare(QLatin1String("svc"), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void TSingletonServiceNTQuarn::Demarrer(uint32_t AEstimationTempsArret) {
  TEtatHoteHSS& hote = HoteHSS();
  hote.Estimation = AEstimationTempsArret;
  if (hote.Cree) return;
  hote.Cree = true;
  hote.EnService = CommutateurSvc();
  hote.Etat = TypeEtatHoteService::DemarrageEnCours;
}

bool TSingletonServiceNTQuarn::EstLance() { return HoteHSS().Cree ? HoteHSS().EnService : CommutateurSvc(); }

void TSingletonServiceNTQuarn::SetStatutDemarre() {
  TEtatHoteHSS& hote = HoteHSS();
  if (hote.Etat != TypeEtatHoteService::DemarrageEnCours) return;
  hote.Etat = TypeEtatHoteService::Demarre;
  EnvoyerHSS("READY=1");
}

void TSingletonServiceNTQuarn::SetStatutArretEnCours(uint32_t AAttenteMs) {
  TEtatHoteHSS& hote = HoteHSS();
  if (!hote.Cree || hote.Etat == TypeEtatHoteService::ArretEnCours || hote.Etat == TypeEtatHoteService::Arrete) return;
  hote.Etat = TypeEtatHoteService::ArretEnCours;
  const uint64_t attente = uint64_t(AAttenteMs ? AAttenteMs : hote.Estimation) * 1000;
  EnvoyerHSS(attente ? QByteArrayLiteral("STOPPING=1\nEXTEND_TIMEOUT_USEC=") + QByteArray::number(attente)
                     : QByteArrayLiteral("STOPPING=1"));
}

void TSingletonServiceNTQuarn::SignalerStatut(const QString& ATexte) {
  if (!HoteHSS().Cree || HoteHSS().Etat == TypeEtatHoteService::Arrete) return;
  EnvoyerHSS(QByteArrayLiteral("STATUS=") + LigneHSS(ATexte));
}

void TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT ARaison) { HoteHSS().Raison = ARaison; }

TypeRaisonArretServiceNT TSingletonServiceNTQuarn::RaisonArret() { return HoteHSS().Raison; }

void TSingletonServiceNTQuarn::SignalerFinApplicationAuServiceControlManager() {
  TEtatHoteHSS& hote = HoteHSS();
  if (!hote.Cree || hote.Etat == TypeEtatHoteService::Arrete) return;
  if (hote.Raison != TypeRaisonArretServiceNT::RA_NonSpecifiee)
    EnvoyerHSS(QByteArrayLiteral("STATUS=") + LigneHSS(TexteRaisonArret(hote.Raison)));
  hote.Etat = TypeEtatHoteService::Arrete;
}

int TSingletonServiceNTQuarn::StatutSortie() {
  return HoteHSS().Cree && HoteHSS().EnService ? StatutSortieRaisonArret(HoteHSS().Raison) : 0;
}

TypeEtatHoteService TSingletonServiceNTQuarn::Etat() { return HoteHSS().Etat; }

void TSingletonServiceNTQuarn::Reinitialiser() { HoteHSS() = TEtatHoteHSS{}; }

}  // namespace ks
