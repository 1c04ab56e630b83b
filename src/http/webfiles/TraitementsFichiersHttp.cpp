#include "http/webfiles/TraitementsFichiersHttp.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/application/OptionsWrapper.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/FluxTexte.h"
#include "http/server/CodageUrl.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/TypesMIME.h"
#include "http/webfiles/DeclarationFichiersInternet.h"

namespace ks {

namespace {

// Dates as the headers carry them: whole seconds, the fraction dropped (a
// date read back from its header may fall a hair short of its second).
int64_t Secondes(TDateTime ADate) { return int64_t(std::floor(double(ADate) * 86400.0 + 1e-4)); }

bool ModeRessource() { return OptionsCommunProduitsFichiersInternet.ActiverLectureRessource; }

bool EstScriptOuFeuilleDeStyle(const QString& ANom) {
  return ANom.endsWith(QLatin1String(".js"), Qt::CaseInsensitive) ||
         ANom.endsWith(QLatin1String(".css"), Qt::CaseInsensitive);
}

// The date of an RFC 1123 header text; false when it is empty or cannot be read.
bool LireDateEntete(const QString& ATexte, TDateTime& ADate) {
  const QString texte = ATexte.trimmed();
  if (texte.isEmpty()) return false;
  try {
    ADate = TUtilitaireConnexionHttp::RFC1123_StrToDate(texte);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

TTraitementRequeteHttpFichier::TTraitementRequeteHttpFichier(QString ARacine) : FRacine(std::move(ARacine)) {}

QString TTraitementRequeteHttpFichier::CheminDansRacine(const QString& ANom) const {
  const QString racineDonnee = Racine();
  if (racineDonnee.isEmpty() || ANom.contains(QChar(0))) return {};
  const QString racine = QDir::cleanPath(QFileInfo(racineDonnee).absoluteFilePath());
  QString relatif = ANom;
  relatif.replace(u'\\', u'/');
  // Each ".." is resolved against the root itself: a name that climbs above
  // it does not start with it any more.
  const QString chemin = QDir::cleanPath(racine + u'/' + relatif);
  if (!chemin.startsWith(racine + u'/')) return {};
  // Nor may a link inside lead out of it.
  const QFileInfo info(chemin);
  if (info.exists()) {
    const QString reel = info.canonicalFilePath();
    const QString racineReelle = QFileInfo(racine).canonicalFilePath();
    if (reel.isEmpty() || racineReelle.isEmpty() || !reel.startsWith(racineReelle + u'/')) return {};
  }
  return chemin;
}

QString TTraitementRequeteHttpFichier::GetNomFichier(IConnexionHttp* aConnexion) {
  QString url = aConnexion->GetUrlTraitement();
  url.replace(u'\\', u'/');
  return DecoderUrl(url);
}

bool TTraitementRequeteHttpFichier::EstModifie(IConnexionHttp* aConnexion, TDateTime ADateFichier) {
  TDateTime depuis;
  if (!LireDateEntete(aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderIfModifiedSince), depuis)) return true;
  return Secondes(ADateFichier) > Secondes(depuis);
}

QString TTraitementRequeteHttpFichier::GetTypeMime(const QString& AExtension) {
  return TTypesMIMECourants::StrMIMEPourLExtension(AExtension);
}

void TTraitementRequeteHttpFichier::DefinirTypeMime(IConnexionHttp* aConnexion, const QString& AType) {
  aConnexion->SetContentType(AType);
}

void TTraitementRequeteHttpFichier::ReponseCachable(IConnexionHttp* aConnexion, const QString&) {
  aConnexion->InterdireCache();
}

QString TTraitementRequeteHttpFichier::ExtensionUrl(const QString& AUrl) {
  const qsizetype separateur = std::max(AUrl.lastIndexOf(u'/'), AUrl.lastIndexOf(u'\\'));
  const qsizetype point = AUrl.lastIndexOf(u'.');
  if (point < 0 || point < separateur) return {};
  return AUrl.mid(point + 1).left(20);
}

void TTraitementRequeteHttpFichier::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->SetCharset(QString());
  const QString nom = GetNomFichier(aConnexion);
  const QString chemin = CheminDansRacine(nom);
  if (chemin.isEmpty() || !TFile::Exists(chemin)) {
    aConnexion->RepondreNonTrouve();
    return;
  }
  std::unique_ptr<TStream> flux;
  try {
    flux = std::make_unique<TFileStream>(chemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  } catch (const EFOpenError&) {
    aConnexion->RepondreNonTrouve();
    return;
  }
  const TDateTime date = TFile::LastWriteTime(chemin);
  if (!EstModifie(aConnexion, date)) {
    aConnexion->RepondreNonModifie();
    return;
  }
  aConnexion->SetFluxReponse(std::move(flux));
  DefinirTypeMime(aConnexion, GetTypeMime(ExtensionUrl(chemin)));
  aConnexion->SetLastModified(date);
  ReponseCachable(aConnexion, nom);
}

// ---------------------------------------------------------------------------

TTraitementRequeteFichierHttp::TTraitementRequeteFichierHttp() : TTraitementRequeteHttpFichier(QString()) {
  FDateApplication = TDateTime(double(Secondes(TFile::LastWriteTime(CheminExecutable()))) / 86400.0);
}

void TTraitementRequeteFichierHttp::DecomposerUrl(const QString& AUrl, QString& ANom, QString& ACRC,
                                                  uint8_t& AEspace) {
  ANom = AUrl;
  ANom.replace(u'/', u'\\');
  AEspace = 0;
  ACRC = QStringLiteral("0");
  const qsizetype debut = ANom.indexOf(u'\\');
  QString segment, reste;
  if (debut >= 0) {
    const qsizetype fin = ANom.indexOf(u'\\', debut + 1);
    segment = fin < 0 ? ANom.mid(debut + 1) : ANom.mid(debut + 1, fin - debut - 1);
    reste = fin < 0 ? QString() : ANom.mid(fin + 1);
  }
  if (segment.startsWith(QLatin1String("E_"))) {
    const qsizetype valeur = segment.indexOf(QLatin1String("_C_"));
    if (valeur >= 0) {
      ACRC = segment.mid(valeur + 3);
      segment.truncate(valeur);
    }
    segment.remove(0, 2);
    bool nombre = !segment.isEmpty();
    for (const QChar c : segment) nombre = nombre && c >= u'0' && c <= u'9';
    // A space is a Byte: a longer number names none.
    if (nombre && segment.size() <= 3 && segment.toInt() <= 255) {
      AEspace = uint8_t(segment.toInt());
      ANom = reste;
    }
  } else if (ANom.startsWith(u'\\')) {
    ANom.remove(0, 1);
  }
}

bool TTraitementRequeteFichierHttp::ReponseAEnvoyer(IConnexionHttp* aConnexion, const QString& ACRC) const {
  if (!ModeRessource()) return true;
  if (!ACRC.isEmpty()) {
    const QString etiquettes = aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderIfNoneMatch).trimmed();
    if (!etiquettes.isEmpty() && !etiquettes.contains(ACRC, Qt::CaseInsensitive)) return true;
  }
  TDateTime depuis;
  if (!LireDateEntete(aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderIfModifiedSince), depuis)) return true;
  return Secondes(depuis) < Secondes(FDateApplication);
}

void TTraitementRequeteFichierHttp::ReponseCachable(IConnexionHttp* aConnexion, const QString& aNomFichier) {
  if (ModeRessource() && EstScriptOuFeuilleDeStyle(aNomFichier))
    aConnexion->AutoriserCacheJusquA(TDateTime(double(FDateApplication) + 365));
  else
    aConnexion->InterdireCache();
}

// ---------------------------------------------------------------------------

bool TTraitementRequeteFichierHttpPublie::Verifier(IConnexionHttp* aConnexion) {
  if (!TTraitementRequeteFichierHttp::Verifier(aConnexion)) return false;
  QString nom, crc;
  uint8_t espace = 0;
  DecomposerUrl(aConnexion->GetUrlTraitement(), nom, crc, espace);
  TInfosPublicationFichierEspaces* infos = nullptr;
  if (FDeclarationFichiers && FDeclarationFichiers->GetFichier(nom.toLower(), infos)) return true;
  aConnexion->RepondreNonTrouve();
  return false;
}

void TTraitementRequeteFichierHttpPublie::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->SetCharset(QString());
  QString nom, crc;
  uint8_t espace = 0;
  const QString url = aConnexion->GetUrlTraitement();
  DecomposerUrl(url, nom, crc, espace);
  aConnexion->GetSuivi().NomAppel = nom;
  TInfosPublicationFichierEspaces* infos = nullptr;
  if (!FDeclarationFichiers || !FDeclarationFichiers->GetFichier(nom, infos)) infos = nullptr;
  const QString valeur = infos ? FDeclarationFichiers->GetCRC32Fichier(infos, espace) : QString();
  if (!ReponseAEnvoyer(aConnexion, valeur)) {
    aConnexion->RepondreNonModifie();
    return;
  }
  std::unique_ptr<TStream> flux = infos ? FDeclarationFichiers->GetStreamFichier(nom, espace) : nullptr;
  if (!flux) {
    aConnexion->RepondreNonTrouve();
    return;
  }
  aConnexion->SetFluxReponse(std::move(flux));
  DefinirTypeMime(aConnexion, GetTypeMime(ExtensionUrl(url)));
  aConnexion->SetLastModified(FDateApplication);
  if (!ModeRessource()) {
    aConnexion->InterdireCache();
  } else if (infos->EstUnFichierJsCss()) {
    aConnexion->AutoriserCacheJusquA(TDateTime(double(FDateApplication) + 365));
  } else {
    aConnexion->AutoriserCache();
    if (!valeur.isEmpty()) aConnexion->SetETag(u'"' + valeur + u'"');
  }
  if (infos->Extension() == QLatin1String(".js")) aConnexion->SetCharset(QStringLiteral("utf-8"));
  aConnexion->SetVary(QStringLiteral("Accept-Encoding"));
}

// ---------------------------------------------------------------------------

void TTraitementRequeteHttpAvecReponsePrechargee::ComposerReponse(IConnexionHttp* aConnexion) {
  aConnexion->SetContenuReponse(FReponse);
}

TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource::TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource(
    const QString& aNomRessource) {
  TRessourceTexte ressource(QStringLiteral(":/rcdata/") + aNomRessource);
  ressource.LireContenu(FReponse, nullptr);
}

bool TTraitementRequeteWsdl::HoteAcceptable(const QString& AHote) {
  if (AHote.isEmpty()) return false;
  for (const QChar c : AHote) {
    const bool permis = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'.' || c == u'-' || c == u':' || c == u'[' || c == u']';
    if (!permis) return false;
  }
  return true;
}

void TTraitementRequeteWsdl::ComposerReponse(IConnexionHttp* aConnexion) {
  // The Host header goes into the served XML: only a host and port may.
  QString hote = aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderHost).trimmed();
  if (!HoteAcceptable(hote)) {
    const QString adresse = aConnexion->GetAdresseIpLocale();
    hote = (adresse.contains(u':') ? u'[' + adresse + u']' : adresse) + u':' + aConnexion->GetPortLocal();
  }
  QString reponse = FReponse;
  reponse.replace(QLatin1String("{RequestHost}"), hote);
  aConnexion->SetContenuReponse(reponse);
  aConnexion->SetContentType(QStringLiteral("text/xml"));
  aConnexion->SetCharset(QStringLiteral("utf-8"));
}

KS_CLASSE_DEFINIE(TTraitementRequeteHttpFichier)
KS_CLASSE_DEFINIE(TTraitementRequeteFichierHttp)
KS_CLASSE_DEFINIE(TTraitementRequeteFichierHttpPublie)
KS_CLASSE_DEFINIE(TTraitementRequeteHttpAvecReponsePrechargee)
KS_CLASSE_DEFINIE(TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource)
KS_CLASSE_DEFINIE(TTraitementRequeteWsdl)

}  // namespace ks
