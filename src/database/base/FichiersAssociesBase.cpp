#include "database/base/FichiersAssociesBase.h"

#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"

namespace ks {

namespace {

constexpr QChar cSeparateur = QLatin1Char('/');

QString Joindre(const QString& ARepertoire, const QString& ANom) {
  return (ARepertoire.endsWith(cSeparateur) ? ARepertoire : ARepertoire + cSeparateur) + ANom;
}

// The folder part of a path, with its final '/' (empty when there is none).
QString PartieRepertoire(const QString& AChemin) { return AChemin.left(AChemin.lastIndexOf(cSeparateur) + 1); }

// The file name part of a path without its extension (from the last '.').
QString NomSansExtension(const QString& AChemin) {
  const QString nom = AChemin.mid(AChemin.lastIndexOf(cSeparateur) + 1);
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? nom : nom.left(point);
}

QString Hexa(uint32_t AValeur, int AChiffres) {
  return QString::number(AValeur, 16).rightJustified(AChiffres, QLatin1Char('0'));
}

QString NomFichierUtilisateur(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                              const QString& AExtension) {
  const QString repertoire = Joindre(RepertoireAssocieBase(ANomFichierBase), QStringLiteral("UTILISATEURS"));
  const QString genreNumero = Joindre(repertoire, Hexa(AGenre, 2) + QLatin1Char('_') + Hexa(ANumero, 8));
  const QString nom = genreNumero + QLatin1Char('_') + Hexa(AVariante, 2) + QLatin1Char('.') + AExtension;
  const QString ancien = genreNumero + QLatin1Char('.') + AExtension;
  if (TFile::Exists(ancien) && !TPath::Exists(nom)) DeplacerFichier(ancien, nom);
  return nom;
}

}  // namespace

QString RepertoireAssocieBase(const QString& ANomFichierBase) {
  return PartieRepertoire(ANomFichierBase) + NomRepertoireAssocieBase(ANomFichierBase);
}

QString NomRepertoireAssocieBase(const QString& ANomFichierBase) { return NomSansExtension(ANomFichierBase).trimmed(); }

QString MasqueFichiersParametresUtilisateurs(const QString& ANomFichierBase) {
  return Joindre(Joindre(RepertoireAssocieBase(ANomFichierBase), QStringLiteral("UTILISATEURS")),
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
  const QString sansExtension = PartieRepertoire(ANomFichierBase) + NomSansExtension(ANomFichierBase);
  const QString repertoire = Joindre(sansExtension, QStringLiteral("ICAL"));
  if (ACreerRepertoire) TDirectory::CreateDirectory(repertoire);
  return Joindre(repertoire, QStringLiteral("ExportAutoIcal.xml"));
}

bool SupprimerFichierBase(const QString& ANomFichierBase) {
  const bool fichier = TFile::Delete(ANomFichierBase);
  const QString repertoire = RepertoireAssocieBase(ANomFichierBase);
  if (TDirectory::Exists(repertoire)) TDirectory::Delete(repertoire, true);
  return fichier && !TPath::Exists(repertoire);
}

bool EstExtensionArchive(const QString& AExtension) {
  for (const char* extension :
       {".zip", ".KNOT", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement", ".KKAL"})
    if (AExtension.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace ks
