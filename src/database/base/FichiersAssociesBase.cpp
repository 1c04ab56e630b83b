/*
 * Derives the companion paths from the path of the base file by text work, and changes the disk in
 * three places: the renaming of an old settings file, the creation of the ICAL folder and the
 * deletion of a base. The users' files, their mask and the deletion share RepertoireAssocieBase,
 * so they agree on the trimmed folder name. The iCalendar path is built apart, from the untrimmed
 * name.
 */
#include "database/base/FichiersAssociesBase.h"

#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

constexpr QChar cSeparateurChemin = QLatin1Char('/');

// Adds the '/' only when it is missing: "/Bases/Plan" and "/Bases/Plan/" both give
// "/Bases/Plan/ICAL" for "ICAL".
QString JoindreAuDossier(const QString& ARepertoire, const QString& ANom) {
  return (ARepertoire.endsWith(cSeparateurChemin) ? ARepertoire : ARepertoire + cSeparateurChemin) + ANom;
}

// The folder part of a path, with its final '/' (empty when there is none).
QString DossierDuChemin(const QString& AChemin) { return AChemin.left(AChemin.lastIndexOf(cSeparateurChemin) + 1); }

// The file name part of a path without its extension (from the last '.').
QString NomSansExtensionDuChemin(const QString& AChemin) {
  // Without a '/', lastIndexOf gives -1 and the whole text is the name. The dot is then searched
  // in the name alone, so one in a folder is not taken for an extension.
  const QString nom = AChemin.mid(AChemin.lastIndexOf(cSeparateurChemin) + 1);
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? nom : nom.left(point);
}

// The width is a minimum: 255 on 8 digits gives "000000ff".
QString EnHexaMinuscule(uint32_t AValeur, int AChiffres) {
  return QString::number(AValeur, 16).rightJustified(AChiffres, QLatin1Char('0'));
}

QString NomFichierUtilisateur(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                              const QString& AExtension) {
  const QString repertoire =
      JoindreAuDossier(RepertoireAssocieBase(ANomFichierBase), QStringLiteral("UTILISATEURS"));
  // The start common to the new and old names: kind 3 and number 255 end it with "03_000000ff".
  const QString genreNumero =
      JoindreAuDossier(repertoire, EnHexaMinuscule(AGenre, 2) + QLatin1Char('_') + EnHexaMinuscule(ANumero, 8));
  const QString nom =
      genreNumero + QLatin1Char('_') + EnHexaMinuscule(AVariante, 2) + QLatin1Char('.') + AExtension;
  const QString ancien = genreNumero + QLatin1Char('.') + AExtension;
  // The old name carries no variant, so the first variant asked for takes the file: after a
  // renaming to "_01", a request for variant 2 finds no old file left.
  if (TFile::Exists(ancien) && !TPath::Exists(nom)) DeplacerFichier(ancien, nom);
  return nom;
}

}  // namespace

QString RepertoireAssocieBase(const QString& ANomFichierBase) {
  return DossierDuChemin(ANomFichierBase) + NomRepertoireAssocieBase(ANomFichierBase);
}

QString NomRepertoireAssocieBase(const QString& ANomFichierBase) {
  // Blanks and control characters at either end go (Trim).
  return Trim(NomSansExtensionDuChemin(ANomFichierBase));
}

QString MasqueFichiersParametresUtilisateurs(const QString& ANomFichierBase) {
  return JoindreAuDossier(JoindreAuDossier(RepertoireAssocieBase(ANomFichierBase), QStringLiteral("UTILISATEURS")),
                 QStringLiteral("*.*"));
}

QString NomFichierParametresUtilisateur(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero,
                                        uint8_t AVariante) {
  return NomFichierUtilisateur(ANomFichierBase, AGenre, ANumero, AVariante, QStringLiteral("util"));
}

QString NomFichierDesImpressions(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  return NomFichierUtilisateur(ANomFichierBase, AGenre, ANumero, AVariante, QStringLiteral("imp"));
}

QString NomFichierExportAutoIcal(const QString& ANomFichierBase, bool ACreerRepertoire) {
  const QString sansExtension = DossierDuChemin(ANomFichierBase) + NomSansExtensionDuChemin(ANomFichierBase);
  const QString repertoire = JoindreAuDossier(sansExtension, QStringLiteral("ICAL"));
  if (ACreerRepertoire) TDirectory::CreateDirectory(repertoire);
  return JoindreAuDossier(repertoire, QStringLiteral("ExportAutoIcal.xml"));
}

bool SupprimerFichierBase(const QString& ANomFichierBase) {
  // The outcome is only kept here: the folder is removed even when the file could not be deleted.
  const bool fichier = TFile::Delete(ANomFichierBase);
  const QString repertoire = RepertoireAssocieBase(ANomFichierBase);
  if (TDirectory::Exists(repertoire)) TDirectory::Delete(repertoire, true);
  // A base that had no companion folder passes this test too.
  return fichier && !TPath::Exists(repertoire);
}

bool EstExtensionArchive(const QString& AExtension) {
  // The whole text is compared, dot included, so "zip" and ".zip2" do not match.
  for (const char* extension :
       {".zip", ".KNOT", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement", ".KKAL"})
    if (AExtension.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace ks
