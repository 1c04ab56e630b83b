// Stored bases written before the tables were declared by their column
// tables must read, write back and export the same. testdata/stockage holds
// files of every older version path (9.5, 10.0.1, 11.0.3, 12.0.0 and the
// current one), each with two rows in every table its version holds, filled
// with patterned values (zeros, ones, large values and long texts), written
// by the former hand-written descriptors; attendu.txt holds what those
// descriptors made of them: the reading's report, the SQL declarations and
// rows of every table, the bytes written back. Each file is read through the
// base's own reader here and must give the same: attendu.txt keeps, per
// file, a digest of each table's SQL declaration, of each table's SQL rows
// and of each table's written bytes, so that a difference names its table
// (the reading's report and the logins' ciphered bytes vary from one run to
// the next: only their start is kept; the tables' own tests check reports).
//
// KS_ECRIRE_REFERENCE_STOCKAGE=<folder> writes the files and attendu.txt
// there instead (only on a deliberate change of a stored layout).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/testing/BaseCompleteKSEssai.h"

namespace ks {
namespace fichiers_reference_stockage_test {

void RemplirEq(const TTypeInfo* AType, char* AValeur, int AVariante) {
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkWChar:
    case TTypeKind::tkChar: {
      uint32_t v = AType->Kind == TTypeKind::tkWChar ? uint32_t(u'x') : (AVariante == 1 ? 1u : 7u);
      if (AType->MinValue < 0 && AVariante == 2) v = uint32_t(-3);
      std::memcpy(AValeur, &v, std::min<std::size_t>(AType->Taille, 4));
      break;
    }
    case TTypeKind::tkInt64: {
      int64_t v = AVariante == 1 ? 1 : 123456789012;
      std::memcpy(AValeur, &v, 8);
      break;
    }
    case TTypeKind::tkEnumeration: {
      uint32_t v = AVariante == 1 ? uint32_t(std::min<int64_t>(1, AType->MaxValue)) : uint32_t(AType->MaxValue);
      std::memcpy(AValeur, &v, std::min<std::size_t>(AType->Taille, 4));
      break;
    }
    case TTypeKind::tkFloat:
      if (AType->FloatType == TFloatType::ftDouble) {
        double v = AVariante == 1 ? 1.5 : 45000.25;
        std::memcpy(AValeur, &v, 8);
      } else if (AType->FloatType == TFloatType::ftSingle) {
        float v = 2.5f;
        std::memcpy(AValeur, &v, 4);
      }
      break;
    case TTypeKind::tkUString:
      *reinterpret_cast<QString*>(AValeur) =
          AVariante == 1 ? QStringLiteral("x") : QStringLiteral("Texte é plus long que trente caractères, vraiment");
      break;
    case TTypeKind::tkSet:
      AValeur[0] = AVariante == 1 ? 0x01 : 0x06;
      break;
    case TTypeKind::tkRecord:
      if (AType->AFinaliser || true)
        for (const TChampInfo& c : AType->Champs) RemplirEq(c.Type, AValeur + c.Offset, AVariante);
      break;
    case TTypeKind::tkArray:
      if (AType->NombreElements > 0 && AType->TypeElement) {
        const std::size_t t = AType->Taille / std::size_t(AType->NombreElements);
        for (int64_t i = 0; i < AType->NombreElements; ++i) RemplirEq(AType->TypeElement, AValeur + i * t, AVariante);
      }
      break;
    case TTypeKind::tkDynArray:
      if (AType->SetLongueurTableau && AType->TypeElement) {
        AType->SetLongueurTableau(AValeur, 2);
        for (int64_t i = 0; i < 2; ++i)
          RemplirEq(AType->TypeElement, static_cast<char*>(AType->ElementTableau(AValeur, i)), AVariante);
      }
      break;
    default:
      break;
  }
}

QByteArray EnregistrementEq(TNetXi* ADescripteur, uint32_t AIdent, int AVariante) {
  const Ptr<ISerialisateurParametre> serialisateur = ADescripteur->CreerSerialisateurEnregistrement(false);
  auto* stocke = dynamic_cast<TSerialisateurEnregistrementStocke*>(serialisateur.get());
  if (!stocke) return {};
  TConteneurParametre* valeur = stocke->CreerConteneur(QStringLiteral("essai"));
  if (AVariante > 0) RemplirEq(stocke->TypeStocke(), static_cast<char*>(valeur->AdresseValeur()), AVariante);
  std::memcpy(valeur->AdresseValeur(), &AIdent, sizeof AIdent);
  std::vector<uint8_t> octets;
  stocke->Disposition().Ecrire(valeur->AdresseValeur(), TypeEncodageFormateur::UTF8, octets);
  stocke->DetruireConteneur(valeur, true);
  return QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
}

QByteArray FichierEq(const TypeVersion& AVersion, int AVariante) {
  essai::TStandNetBaseKS ecrivain(true, AVersion);
  for (const TLigneTableKS& ligne : TablesKS())
    if (TNetXi* d = ecrivain.NetBase->NetTableKS(ligne.Rang); d && d->Table()) d->Table()->Vider();
  essai::TFichierDecoupeKS fichier = essai::DecouperFichierKS(essai::OctetsFluxEssai(*ecrivain.NetBase));
  for (essai::TDonneeFichierKS& donnee : fichier.Donnees) {
    const QString nom = QString::fromUtf8(donnee.Nom);
    for (const TLigneTableKS& ligne : TablesKS()) {
      if (!ligne.Instancier || nom != QString::fromLatin1(ligne.NomInscrit)) continue;
      TNetXi* d = ecrivain.NetBase->NetTableKS(ligne.Rang);
      if (!d) break;
      const QByteArray un = EnregistrementEq(d, 1, AVariante);
      const QByteArray deux = EnregistrementEq(d, 2, AVariante == 0 ? 0 : 3 - AVariante);
      if (un.isEmpty()) break;
      const uint32_t tete[2] = {2, 2};
      const uint32_t marque = MarqueurArticleEcrit;
      donnee.Contenu = QByteArray(reinterpret_cast<const char*>(tete), sizeof tete) +
                       QByteArray(reinterpret_cast<const char*>(&marque), 4) + un +
                       QByteArray(reinterpret_cast<const char*>(&marque), 4) + deux;
      break;
    }
  }
  return essai::RecomposerFichierKS(fichier);
}

QString MessageEq(IResultat* AErreur) {
  return AErreur ? MessageResultatComplet(AErreur, true, QStringLiteral(" / ")) : QString();
}

void DumperEq(QStringList& ALignes, essai::TStandBaseCompleteKS& AStand) {
  ALignes << QStringLiteral("== SQL") << essai::DeclarationsSQL(AStand.NetBase());
  for (const TLigneTableKS& ligne : TablesKS()) {
    TNetXi* d = AStand.NetBase().NetTableKS(ligne.Rang);
    if (!d) continue;
    ALignes << QStringLiteral("== %1 %2 %3").arg(QString::fromLatin1(ligne.NomInscrit), d->ClassName())
                   .arg(d->Table() ? d->Table()->NombreArticles() : -1);
    try {
      ALignes << essai::LignesSQL(d);
    } catch (const std::exception& e) {
      ALignes << QStringLiteral("SQL raises %1").arg(QString::fromUtf8(e.what()));
    }
  }
  try {
    const essai::TFichierDecoupeKS ecrit = essai::DecouperFichierKS(essai::OctetsFluxEssai(AStand.NetBase()));
    for (const auto& donnee : ecrit.Donnees)
      ALignes << QStringLiteral("DATA %1 %2 %3")
                     .arg(QString::fromUtf8(donnee.Nom), QString::fromUtf8(donnee.Classe),
                          donnee.Nom.startsWith("PROPRIETES") ? QString() : QString::fromLatin1(donnee.Contenu.toHex()));
  } catch (const std::exception& e) {
    ALignes << QStringLiteral("write raises %1").arg(QString::fromUtf8(e.what()));
  }
}

// The cases: the version of the file's data, the version of the program reading it.
struct TCasEq {
  const char* Cas;
  TypeVersion Donnees;
  TypeVersion Programme;
};
std::vector<TCasEq> CasEq() {
  return {
      {"9.5", {9, 5, 0, 0}, {12, 5, 0, 0}},
      {"10.0.1", {10, 0, 1, 0}, essai::VersionProgrammeKSEssai()},
      {"11.0.3", {11, 0, 3, 0}, essai::VersionProgrammeKSEssai()},
      {"12.0.0", {12, 0, 0, 0}, essai::VersionProgrammeKSEssai()},
      {"courant", essai::VersionProgrammeKSEssai(), essai::VersionProgrammeKSEssai()},
  };
}

QString NomFichierEq(const TCasEq& ACas, int AVariante) {
  return QStringLiteral("%1_%2.kal").arg(QString::fromLatin1(ACas.Cas)).arg(AVariante);
}

// What the base makes of the file AChemin read by the program AProgramme;
// a line above 160 characters as its SHA-1 and its start (AEntieres: as it is).
QStringList LignesEq(const QString& AChemin, const TypeVersion& AProgramme, bool AEntieres) {
  QStringList lignes;
  essai::TStandBaseCompleteKS stand(AProgramme);
  Ptr<IResultat> erreur;
  try {
    stand.NetBase().LireBaseDepuisFichiers(AChemin, {}, erreur, nullptr, nullptr, nullptr);
  } catch (EResultat& e) {
    lignes << QStringLiteral("read raises %1").arg(MessageEq(e.GetResultat().get()));
  } catch (const std::exception& e) {
    lignes << QStringLiteral("read raises %1").arg(QString::fromUtf8(e.what()));
  }
  lignes << QStringLiteral("message: %1").arg(MessageEq(erreur.get()));
  if (stand.NetBase().EstChargee()) DumperEq(lignes, stand);
  QStringList resultat;
  for (const QString& bloc : lignes)
    for (const QString& ligne : bloc.split(QLatin1Char('\n'))) {
      if (ligne.size() <= 160 || AEntieres) {
        resultat << ligne;
        continue;
      }
      const QByteArray empreinte = QCryptographicHash::hash(ligne.toUtf8(), QCryptographicHash::Sha1).toHex();
      resultat << QStringLiteral("sha1 %1 %2").arg(QString::fromLatin1(empreinte), ligne.left(60));
    }
  return resultat;
}

// The first 8 hexadecimal digits of the SHA-1 of AText.
QString EmpreinteEq(const QString& ATexte) {
  return QString::fromLatin1(QCryptographicHash::hash(ATexte.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}
QString CourteEq(const QString& ALigne) {
  return ALigne.size() <= 60 ? ALigne : ALigne.left(40) + QLatin1Char(' ') + EmpreinteEq(ALigne);
}
bool FinSectionEq(const QString& ALigne) {
  return ALigne.startsWith(QStringLiteral("== ")) || ALigne.startsWith(QStringLiteral("######## ")) ||
         ALigne.startsWith(QStringLiteral("DATA ")) ||
         (ALigne.startsWith(QStringLiteral("sha1 ")) && ALigne.mid(46).startsWith(QStringLiteral("DATA ")));
}

// ALignes as attendu.txt keeps them: the headers and short lines as they
// are, a long line as its start and its digest, each SQL table declaration
// and each table's rows as their digest.
QStringList CompacterEq(const QStringList& ALignes) {
  QStringList sortie;
  const auto bloc = [&](qsizetype ADebut, qsizetype AFin) { return EmpreinteEq(ALignes.mid(ADebut, AFin - ADebut).join('\n')); };
  qsizetype i = 0;
  while (i < ALignes.size()) {
    const QString& ligne = ALignes[i];
    if (ligne.startsWith(QStringLiteral("######## "))) {
      sortie << ligne;
      ++i;
    } else if (ligne == QStringLiteral("== SQL")) {
      ++i;
      while (i < ALignes.size() && !ALignes[i].startsWith(QStringLiteral("== ")) &&
             !ALignes[i].startsWith(QStringLiteral("######## "))) {
        qsizetype j = i + 1;
        while (j < ALignes.size() && ALignes[j].startsWith(QLatin1Char(' '))) ++j;
        sortie << QStringLiteral("SQL %1 %2").arg(CourteEq(ALignes[i]), bloc(i, j));
        i = j;
      }
    } else if (ligne.startsWith(QStringLiteral("== "))) {
      qsizetype j = i + 1;
      while (j < ALignes.size() && !FinSectionEq(ALignes[j])) ++j;
      sortie << ligne + QLatin1Char(' ') + bloc(i + 1, j);
      i = j;
    } else if (const QString reste = ligne.startsWith(QStringLiteral("sha1 ")) ? ligne.mid(46) : ligne;
               reste.startsWith(QStringLiteral("message: ")) || reste.startsWith(QStringLiteral("DATA AUTHENTIFIANT "))) {
      // Not the same from one run to the next (the logins made with random
      // passwords, the temporary folder): their start only.
      sortie << reste.left(40) + QStringLiteral(" (varies)");
      ++i;
    } else {
      sortie << CourteEq(ligne);
      ++i;
    }
  }
  return sortie;
}

}  // namespace fichiers_reference_stockage_test

using namespace fichiers_reference_stockage_test;

TEST(FichiersReferenceStockage, LesBasesEcritesAvantSeLisentSEcriventEtSExportentPareil) {
  test::TChiffreurValeursEssai chiffreur;
  const QString ecrire = QString::fromLocal8Bit(qgetenv("KS_ECRIRE_REFERENCE_STOCKAGE"));
  const QDir dossier(ecrire.isEmpty() ? RepertoireExecutable() + QStringLiteral("testdata/stockage") : ecrire);
  QStringList attendu;
  if (ecrire.isEmpty()) {
    QFile f(dossier.filePath(QStringLiteral("attendu.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    attendu = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  } else {
    ASSERT_TRUE(QDir().mkpath(ecrire));
  }
  QStringList obtenu;
  // KS_SORTIE_STOCKAGE=<file>: every line in full (the reading's whole
  // report), to compare a change of the descriptors with the former code's.
  const QString sortie = QString::fromLocal8Bit(qgetenv("KS_SORTIE_STOCKAGE"));
  QStringList complet;
  for (const TCasEq& c : CasEq())
    for (int variante = 0; variante < 3; ++variante) {
      const QString chemin = dossier.filePath(NomFichierEq(c, variante));
      if (!ecrire.isEmpty()) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FichierEq(c.Donnees, variante));
      }
      obtenu << QStringLiteral("######## %1").arg(NomFichierEq(c, variante));
      // The reading works on a copy: a base file is opened for writing.
      QTemporaryDir temporaire;
      const QString copie = temporaire.filePath(QStringLiteral("base.kal"));
      ASSERT_TRUE(QFile::copy(chemin, copie)) << chemin.toStdString();
      const QStringList lignes = LignesEq(copie, c.Programme, false);
      obtenu << CompacterEq(lignes);
      if (!sortie.isEmpty()) {
        QTemporaryDir autre;
        const QString seconde = autre.filePath(QStringLiteral("base.kal"));
        ASSERT_TRUE(QFile::copy(chemin, seconde)) << chemin.toStdString();
        complet << QStringLiteral("######## %1").arg(NomFichierEq(c, variante)) << LignesEq(seconde, c.Programme, true);
      }
    }
  if (!ecrire.isEmpty()) {
    QFile f(dossier.filePath(QStringLiteral("attendu.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obtenu.join(QLatin1Char('\n')).toUtf8());
    return;
  }
  if (!sortie.isEmpty()) {
    QFile f(sortie);
    if (f.open(QIODevice::WriteOnly)) f.write(complet.join(QLatin1Char('\n')).toUtf8());
  }
  // The first difference, with the case it falls in.
  QString cas;
  for (qsizetype i = 0; i < std::max(attendu.size(), obtenu.size()); ++i) {
    const QString a = i < attendu.size() ? attendu[i] : QStringLiteral("<end>");
    const QString o = i < obtenu.size() ? obtenu[i] : QStringLiteral("<end>");
    if (a.startsWith(QStringLiteral("########"))) cas = a;
    ASSERT_EQ(o.toStdString(), a.toStdString()) << cas.toStdString() << ", line " << i + 1;
  }
}

}  // namespace ks
