/*
 * Keeps configuration models named by program version in one folder and picks the closest earlier
 * one to fill a new store. Construction first gathers stray models there. ChargerModele then lists
 * the folder, compares the versions parsed from the file names and loads the winner, while
 * EnregistrerModele writes under the running version's own name. DocumentSource keeps the first
 * load, so a model saved later does not change what this object gives as a source. Failures end in
 * an empty path, a null document or a silent return.
 */
#include "programme/RecuperateurConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>
#include <utility>

#include "core/objects/Exception.h"
#include "core/text/Xml.h"

namespace ks {

namespace {

const QString& SousDossierModeles() {
  static const QString nom = QStringLiteral("Modeles");
  return nom;
}

// The two numbers of a model's name ("11-3", "12- 0"); none for another name.
std::optional<std::pair<int, int>> VersionDeModele(const QString& ANomSansExtension) {
  // Counting the parts rejects "11" (one part) and "1-2-3" (three); trimming lets "12- 0" give
  // {12, 0}.
  const QStringList parties = ANomSansExtension.split(u'-');
  if (parties.size() != 2) return std::nullopt;
  bool okMajeure = false;
  bool okMineure = false;
  const int majeure = parties[0].trimmed().toInt(&okMajeure);
  const int mineure = parties[1].trimmed().toInt(&okMineure);
  // toInt also fails on an empty part or a number beyond int, so "12-" names no version.
  if (!okMajeure || !okMineure || majeure < 0 || mineure < 0) return std::nullopt;
  return std::pair{majeure, mineure};
}

}  // namespace

TRecuperateurConfiguration::TRecuperateurConfiguration(IInformationApplication* AInformation,
                                                       IDossierSpecial* ADossiers)
    : TObjetInterfacable(true), FInformation(AInformation), FDossiers(ADossiers) {
  // The models left in the application's folder join the others.
  const QString modeles = DossierModeles();
  if (modeles.isEmpty() || !FDossiers) return;
  const QString application =
      FDossiers->Dossier(cRacineDonneesCommunes, TypeNiveauDossierSpecial::NDS_Application, 0, QString());
  if (application.isEmpty() || !QFileInfo(application).isDir()) return;
  const QStringList fichiers = QDir(application).entryList({QStringLiteral("*.mxcfg")}, QDir::Files);
  if (fichiers.isEmpty() || !CreerDossierProtege(modeles)) return;
  for (const QString& fichier : fichiers) {
    // Neither QFile::rename nor QFile::copy overwrites an existing file, so a model of the same
    // name has to go first.
    QFile::remove(modeles + fichier);
    // A rename across volumes fails: copy, then remove the original.
    if (!QFile::rename(application + fichier, modeles + fichier) &&
        QFile::copy(application + fichier, modeles + fichier))
      QFile::remove(application + fichier);
  }
}

// Defined here because the header only forward-declares TDocumentXml, and unique_ptr needs the
// full type to destroy FSource.
TRecuperateurConfiguration::~TRecuperateurConfiguration() = default;

QString TRecuperateurConfiguration::DossierModeles() const {
  if (!FDossiers) return {};
  QString dossier =
      FDossiers->Dossier(cRacineDonneesCommunes, TypeNiveauDossierSpecial::NDS_Application, 0, SousDossierModeles());
  if (!dossier.isEmpty() && !dossier.endsWith(u'/')) dossier += u'/';
  return dossier;
}

QString TRecuperateurConfiguration::FichierModeleVersion() const {
  const QString dossier = DossierModeles();
  if (dossier.isEmpty() || !FInformation) return {};
  const TypeVersion version = FInformation->Version();
  const int majeure = version.Numeros.size() > 0 ? version.Numeros[0] : 0;
  const int mineure = version.Numeros.size() > 1 ? version.Numeros[1] : 0;
  return dossier + QStringLiteral("%1-%2.mxcfg").arg(majeure).arg(mineure, 2, 10, QLatin1Char(' '));
}

void TRecuperateurConfiguration::EnregistrerModele(const TDocumentXml& ADocument) {
  const QString fichier = FichierModeleVersion();
  if (fichier.isEmpty() || !CreerDossierProtege(DossierModeles())) return;
  // Written whole beside the former model, then renamed over it.
  QSaveFile sortie(fichier);
  if (!sortie.open(QIODevice::WriteOnly)) return;
  sortie.write(ADocument.EnOctets());
  // After a failed write, commit() drops the temporary file and the former model stays; the caller
  // is not told.
  sortie.commit();
}

std::unique_ptr<TDocumentXml> TRecuperateurConfiguration::ChargerModele() {
  const QString dossier = DossierModeles();
  if (dossier.isEmpty() || !FInformation) return nullptr;
  const TypeVersion version = FInformation->Version();
  const std::pair<int, int> programme{version.Numeros.size() > 0 ? version.Numeros[0] : 0,
                                      version.Numeros.size() > 1 ? version.Numeros[1] : 0};
  std::optional<std::pair<int, int>> meilleure;
  QString choisi;
  for (const QFileInfo& info : QDir(dossier).entryInfoList({QStringLiteral("*.mxcfg")}, QDir::Files)) {
    // completeBaseName cuts at the last dot: "11-3.old.mxcfg" yields "11-3.old", which parses to
    // no version.
    const std::optional<std::pair<int, int>> modele = VersionDeModele(info.completeBaseName());
    // Pairs compare the major number first, then the minor. For program 12.1, {11, 10} and {12, 0}
    // pass, while {12, 1} is dropped as not strictly lower.
    if (!modele || *modele <= std::pair{0, 0} || *modele >= programme) continue;
    // The comparison is strict, so of two files naming one version ("12-0" and "12- 0") the first
    // listed is kept.
    if (!meilleure || *modele > *meilleure) {
      meilleure = modele;
      choisi = info.filePath();
    }
  }
  if (choisi.isEmpty()) return nullptr;
  try {
    // The winner alone is tried: when it is unusable, there is no step back to the next lower
    // version.
    std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerFichier(choisi);
    const TNoeudXml racine = document->ElementDocument();
    if (!racine || racine.Nom() != QLatin1String("ROOT")) return nullptr;
    return document;
  } catch (const Exception&) {
    return nullptr;  // not well-formed, or unreadable: no model
  }
}

TDocumentXml* TRecuperateurConfiguration::DocumentSource() {
  if (!FSourceLue) {
    // Set before loading, so a null result is remembered too and the folder is not listed again.
    FSourceLue = true;
    FSource = ChargerModele();
  }
  // The document stays owned by FSource; callers must not delete it or use it after this object is
  // gone.
  return FSource.get();
}

void TRecuperateurConfiguration::DocumentEnregistre(TDocumentXml& ADocument) { EnregistrerModele(ADocument); }

KS_CLASSE_DEFINIE(TRecuperateurConfiguration)

}  // namespace ks
