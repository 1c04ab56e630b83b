#include "core/translation/ModuleDeRessources.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <atomic>

#include "core/http/ClientHttp.h"
#include "core/http/UrlDecomposee.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Hachage.h"

namespace ks {

KS_CHAINE_RESSOURCE(ModuleDeRessources, HttpsRequis,
                    "Mise à jour du module de langue refusée : %1 n'est pas une adresse https")
KS_CHAINE_RESSOURCE(ModuleDeRessources, CleAbsente,
                    "Mise à jour du module de langue refusée : aucune clé de vérification n'est configurée")
KS_CHAINE_RESSOURCE(ModuleDeRessources, SignatureInvalide,
                    "Mise à jour du module de langue refusée : la signature de %1 n'est pas valide")
KS_CHAINE_RESSOURCE(ModuleDeRessources, EcritureImpossible, "Impossible d'écrire le module de langue %1 (%2)")

namespace {

std::atomic<bool> httpLocalAutoriseModules{false};

bool AdresseBoucleLocale(const QString& AServeur) {
  return AServeur.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         QRegularExpression(QStringLiteral("^127(\\.[0-9]{1,3}){3}$")).match(AServeur).hasMatch() ||
         AServeur == QLatin1String("::1") ||
         AServeur == QLatin1String("[::1]");
}

// One GET of AChemin; AReponse gets the body of a "200" answer.
bool TelechargerPourModule(TClientHttp& AClient, const TypeUrlDecomposee& AUrl, const QString& AChemin,
                           QByteArray& AReponse) {
  TRequeteHttp requete(&AClient, QStringLiteral("GET"), AChemin, AUrl.Https, false, QStringLiteral("HTTP/1.1"));
  // Credentials only ever travel over TLS.
  requete.Executer({}, AUrl.Https ? AUrl.AutentificationBasique() : QString(), true);
  if (requete.StatutReponse() != QLatin1String("200")) return false;
  AReponse = requete.FReponse;
  return true;
}

}  // namespace

TModuleDeRessources::TModuleDeRessources(const QString& ANomFichier) : FNomFichier(ANomFichier) {}

TModuleDeRessources::~TModuleDeRessources() {
  if (FDernierHandle) LibererModule(FDernierHandle);
}

THandleModule TModuleDeRessources::Handle(bool AAppelantProprietaire) {
  if (!FDernierHandle) FDernierHandle = ChargerModuleDonnees(FNomFichier);
  const THandleModule handle = FDernierHandle;
  if (AAppelantProprietaire) FDernierHandle = 0;
  return handle;
}

void TModuleDeRessources::AttacherATousLesModules() {
  for (const THandleModule module : ModulesDuProgramme()) {
    const THandleModule ressources = ChargerModuleDonnees(FNomFichier);
    if (!ressources) continue;
    const THandleModule ancien = DefinirModuleRessources(module, ressources);
    if (ancien && ancien != module) LibererModule(ancien);
  }
}

bool TModuleDeRessources::DefinirHttpLocalAutorise(bool AAutorise) { return httpLocalAutoriseModules.exchange(AAutorise); }

bool TModuleDeRessources::MettreAJour(const QString& ACheminMiseAJour, const QByteArray& AClePublique) {
  const QString nom = QFileInfo(FNomFichier).fileName();
  TypeUrlDecomposee url;
  url.SetUrlComplete(ACheminMiseAJour + nom);
  if (!url.Https && !(httpLocalAutoriseModules.load() && AdresseBoucleLocale(url.NomServeur)))
    throw Exception(ModuleDeRessources_RS_HttpsRequis().arg(url.NomServeur + url.ParamUrl));
  if (AClePublique.isEmpty()) throw Exception(ModuleDeRessources_RS_CleAbsente());
  TClientHttp client(nullptr, url.NomServeur, url.PortTcp);

  QFile local(FNomFichier);
  if (local.open(QIODevice::ReadOnly)) {
    const QByteArray empreinte = HacherMD5Tampon(local.readAll().constData(), local.size()).toHex().toUpper();
    local.close();
    QByteArray publiee;
    // Compared as published, without trimming: a digest followed by a line
    // break never matches, and the module is then downloaded.
    if (TelechargerPourModule(client, url, url.ParamUrl + QStringLiteral(".md5"), publiee) &&
        QString::fromUtf8(publiee).compare(QString::fromLatin1(empreinte), Qt::CaseInsensitive) == 0)
      return true;
  }

  QByteArray module;
  if (!TelechargerPourModule(client, url, url.ParamUrl, module)) return false;
  QByteArray signature;
  if (!TelechargerPourModule(client, url, url.ParamUrl + QStringLiteral(".sig"), signature) ||
      !VerifierSignatureDetachee(AClePublique, module, signature))
    throw Exception(ModuleDeRessources_RS_SignatureInvalide().arg(url.NomServeur + url.ParamUrl));

  // Written beside, flushed, then renamed over the module: after a crash the
  // file is the old module or the new one, whole.
  QSaveFile fichier(FNomFichier);
  if (!fichier.open(QIODevice::WriteOnly) || fichier.write(module) != module.size() || !fichier.commit())
    throw Exception(ModuleDeRessources_RS_EcritureImpossible().arg(FNomFichier, fichier.errorString()));
  return true;
}

KS_CLASSE_DEFINIE(TModuleDeRessources)

}  // namespace ks
