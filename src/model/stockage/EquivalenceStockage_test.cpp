// TEMPORARY (not committed): dumps what every stored table reads, writes and
// exports, for files of every version filled with patterned rows, so that a
// refactoring of the descriptors can be compared before and after.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/serialisation/Resultat.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/testing/BaseCompleteKSEssai.h"

namespace ks {
namespace equivalence_stockage_test {

// Fills the value at AValeur with a fixed pattern by walking its type description, calling itself
// for record fields and array elements. The value must already be constructed, because texts are
// assigned and dynamic arrays resized in place. The same type and variant give the same content,
// which is what makes two dumps comparable.
void RemplirEq(const TTypeInfo* AType, char* AValeur, int AVariante) {
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkWChar:
    case TTypeKind::tkChar: {
      uint32_t v = AType->Kind == TTypeKind::tkWChar ? uint32_t(u'x') : (AVariante == 1 ? 1u : 7u);
      // Still -3 when cut to a narrower type: the low two bytes of FFFFFFFD are FFFD.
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
      // Variant 1 takes ordinal 1, or 0 when the enumeration has a single value; the other variant
      // takes the last ordinal.
      uint32_t v = AVariante == 1 ? uint32_t(std::min<int64_t>(1, AType->MaxValue)) : uint32_t(AType->MaxValue);
      std::memcpy(AValeur, &v, std::min<std::size_t>(AType->Taille, 4));
      break;
    }
    case TTypeKind::tkFloat:
      if (AType->FloatType == TFloatType::ftDouble) {
        // Like 2.5 below, both numbers are exact in binary, so no rounding enters the comparison.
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
      // Only the first byte is set: bit 0 for variant 1, bits 1 and 2 otherwise. The other bytes
      // keep what they held.
      AValeur[0] = AVariante == 1 ? 0x01 : 0x06;
      break;
    case TTypeKind::tkRecord:
      if (AType->AFinaliser || true)
        for (const TChampInfo& c : AType->Champs) RemplirEq(c.Type, AValeur + c.Offset, AVariante);
      break;
    case TTypeKind::tkArray:
      if (AType->NombreElements > 0 && AType->TypeElement) {
        // The element size comes from the whole size; the test above keeps the divisor from being
        // 0.
        const std::size_t t = AType->Taille / std::size_t(AType->NombreElements);
        for (int64_t i = 0; i < AType->NombreElements; ++i) RemplirEq(AType->TypeElement, AValeur + i * t, AVariante);
      }
      break;
    case TTypeKind::tkDynArray:
      if (AType->SetLongueurTableau && AType->TypeElement) {
        // The length is set before any element address is asked for, since resizing may move the
        // elements.
        AType->SetLongueurTableau(AValeur, 2);
        for (int64_t i = 0; i < 2; ++i)
          RemplirEq(AType->TypeElement, static_cast<char*>(AType->ElementTableau(AValeur, i)), AVariante);
      }
      break;
    default:
      break;
  }
}

// The stored bytes of one patterned record. An empty result means that the descriptor's serialiser
// is not the stored-record one, and the caller then leaves that table's content alone.
QByteArray EnregistrementEq(TNetXi* ADescripteur, uint32_t AIdent, int AVariante) {
  const Ptr<ISerialisateurParametre> serialisateur = ADescripteur->CreerSerialisateurEnregistrement(false);
  auto* stocke = dynamic_cast<TSerialisateurEnregistrementStocke*>(serialisateur.get());
  if (!stocke) return {};
  TConteneurParametre* valeur = stocke->CreerConteneur(QStringLiteral("essai"));
  if (AVariante > 0) RemplirEq(stocke->TypeStocke(), static_cast<char*>(valeur->AdresseValeur()), AVariante);
  // Comes after the filling, which would overwrite it. It relies on the record starting with its
  // 32-bit Ident, and keeps the two rows of a table distinct.
  std::memcpy(valeur->AdresseValeur(), &AIdent, sizeof AIdent);
  std::vector<uint8_t> octets;
  stocke->Disposition().Ecrire(valeur->AdresseValeur(), TypeEncodageFormateur::UTF8, octets);
  stocke->DetruireConteneur(valeur, true);
  return QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
}

// Writes a base with emptied tables, cuts the file into its pieces, replaces the content of each
// table it can build records for, and puts the file together again.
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
      // The second row takes the opposite pattern, 3 - 1 = 2 or 3 - 2 = 1, so both appear in one
      // table; variant 0 keeps two unfilled rows.
      const QByteArray deux = EnregistrementEq(d, 2, AVariante == 0 ? 0 : 3 - AVariante);
      if (un.isEmpty()) break;
      const uint32_t tete[2] = {2, 2};
      const uint32_t marque = MarqueurArticleEcrit;
      // The two header words, then a marker before each record: with records of 10 bytes, 8 + 4 +
      // 10 + 4 + 10 = 36 bytes.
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
    // -1 tells a descriptor without a table from one whose table is empty.
    ALignes << QStringLiteral("== %1 %2 %3").arg(QString::fromLatin1(ligne.NomInscrit), d->ClassName())
                   .arg(d->Table() ? d->Table()->NombreArticles() : -1);
    // Caught table by table, so that an exception becomes a line to compare and the following
    // tables are still dumped.
    try {
      ALignes << essai::LignesSQL(d);
    } catch (const std::exception& e) {
      ALignes << QStringLiteral("SQL raises %1").arg(QString::fromUtf8(e.what()));
    }
  }
  try {
    const essai::TFichierDecoupeKS ecrit = essai::DecouperFichierKS(essai::OctetsFluxEssai(AStand.NetBase()));
    // Contents go out in hexadecimal, except for names starting with PROPRIETES, which keep their
    // name and class but an empty content.
    for (const auto& donnee : ecrit.Donnees)
      ALignes << QStringLiteral("DATA %1 %2 %3")
                     .arg(QString::fromUtf8(donnee.Nom), QString::fromUtf8(donnee.Classe),
                          donnee.Nom.startsWith("PROPRIETES") ? QString() : QString::fromLatin1(donnee.Contenu.toHex()));
  } catch (const std::exception& e) {
    ALignes << QStringLiteral("write raises %1").arg(QString::fromUtf8(e.what()));
  }
}

}  // namespace equivalence_stockage_test

using namespace equivalence_stockage_test;

TEST(EquivalenceStockage, Dump) {
  const QByteArray sortie = qgetenv("KS_DUMP_STOCKAGE");
  // Runs only when the environment variable names the output file, so an ordinary test run skips
  // it.
  if (sortie.isEmpty()) GTEST_SKIP();
  QTemporaryDir dossier;
  test::TChiffreurValeursEssai chiffreur;
  QStringList lignes;
  const struct {
    const char* cas;
    TypeVersion donnees;
    TypeVersion programme;
  } cas[] = {
      {"9.5", {9, 5, 0, 0}, {12, 5, 0, 0}},
      {"10.0.1", {10, 0, 1, 0}, essai::VersionProgrammeKSEssai()},
      {"11.0.3", {11, 0, 3, 0}, essai::VersionProgrammeKSEssai()},
      {"12.0.0", {12, 0, 0, 0}, essai::VersionProgrammeKSEssai()},
      {"courant", essai::VersionProgrammeKSEssai(), essai::VersionProgrammeKSEssai()},
  };
  // Five cases by three variants give fifteen sections, each under its own heading line.
  for (const auto& c : cas)
    for (int variante = 0; variante < 3; ++variante) {
      lignes << QStringLiteral("######## %1 variante %2").arg(QString::fromLatin1(c.cas)).arg(variante);
      const QByteArray fichier = FichierEq(c.donnees, variante);
      const QString chemin = dossier.filePath(QStringLiteral("f%1.kal").arg(variante));
      {
        // The inner block closes the file, and so flushes it, before the base reads it. The name
        // depends on the variant alone; opening for writing empties what the previous case left
        // there.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fichier);
      }
      // A new base for each file, so no row read earlier can show up in this section.
      essai::TStandBaseCompleteKS stand(c.programme);
      Ptr<IResultat> erreur;
      try {
        stand.NetBase().LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
      } catch (EResultat& e) {
        // Caught ahead of the general handler to print the whole chain of results rather than the
        // exception's own text.
        lignes << QStringLiteral("read raises %1").arg(MessageEq(e.GetResultat().get()));
      } catch (const std::exception& e) {
        lignes << QStringLiteral("read raises %1").arg(QString::fromUtf8(e.what()));
      }
      lignes << QStringLiteral("message: %1").arg(MessageEq(erreur.get()));
      // A base that did not load leaves just its heading and messages in the dump.
      if (stand.NetBase().EstChargee()) DumperEq(lignes, stand);
    }
  // Written once at the end, so a failed assertion above leaves the output file untouched.
  QFile f(QString::fromLocal8Bit(sortie));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lignes.join('\n').toUtf8());
}

}  // namespace ks
