/*
 * Checks DBF output by building the expected bytes by hand, so that the expectation does not
 * depend on the writer under test, and by reading the file back through LecteurDbf. The table
 * tests declare fields, start the file, fill and append records, then take the finished stream
 * from Terminer and compare a copy of its bytes. Other tests work directly on the writer's limits,
 * a stored descriptor, the code page and the number of allocations. The last group drives
 * TCibleExportDBase through an engine run, with column widths coming from a table, down to a
 * stream that refuses a byte.
 */
#include "importexport/formats/FichierDBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/testing/CompteurAllocationsEssai.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/LecteurDbfEssai.h"

namespace ks {
namespace fichier_dbase_test {
using test::LecteurDbf;

using essai::ChampExport;
using essai::GroupeExport;
using essai::TChampExportEssai;
using essai::TExportEssai;

// A deep copy of the stream's contents, so the bytes stay usable after the stream is gone. A
// stream of another kind, or a null pointer, gives an empty array, which then fails the comparison
// instead of crashing.
QByteArray Octets(TStream* AFlux) {
  auto* memoire = dynamic_cast<TMemoryStream*>(AFlux);
  if (!memoire) return {};
  return QByteArray(reinterpret_cast<const char*>(memoire->Memory()), qsizetype(memoire->Contenu().size()));
}

// Little-endian: the bytes 0x62 0x00 give 98. The casts to uint8_t come first because a signed
// char of 0x80 or more would spread its sign over the upper bits. REQUIRES: APos + 1 is inside the
// array.
uint32_t U16(const QByteArray& A, int32_t APos) { return uint8_t(A[APos]) | uint32_t(uint8_t(A[APos + 1])) << 8; }

// The 32 bytes of a field descriptor, as the format lays them out.
QByteArray Descripteur(const QByteArray& ANom, char ALettre, uint8_t ALongueur, uint8_t ADecimales) {
  // The zero fill supplies the NULs after the name and the reserved bytes, so just the bytes that
  // differ are set below.
  QByteArray d(32, '\0');
  // As many bytes are replaced as are put in, which keeps the array at 32. ANom must have at most
  // 10 bytes: an eleventh would take the place of the closing NUL at offset 10, and a twelfth that
  // of the type letter.
  d.replace(0, ANom.size(), ANom);
  d[11] = ALettre;
  d[16] = char(ALongueur);
  d[17] = char(ADecimales);
  return d;
}

// The 32-byte file header expected for the given count and lengths; the caller appends the
// descriptors and the terminator. The bytes from 12 on keep the zero fill.
QByteArray Entete(uint32_t ANombre, uint16_t ALongueurEntete, uint16_t ALongueurEnregistrement) {
  QByteArray e(32, '\0');
  e[0] = 0x03;
  e[1] = 0x5F;
  e[2] = 0x04;
  e[3] = 0x1C;
  // Low byte first; the conversion to char keeps the low 8 bits of each shift. A count of 3 gives
  // 03 00 00 00.
  for (int i = 0; i < 4; ++i) e[4 + i] = char(ANombre >> (8 * i));
  e[8] = char(ALongueurEntete);
  e[9] = char(ALongueurEntete >> 8);
  e[10] = char(ALongueurEnregistrement);
  e[11] = char(ALongueurEnregistrement >> 8);
  return e;
}

// The fields as dbfread names them: name, type, length, decimals.
QJsonArray Champs(std::initializer_list<std::tuple<const char*, const char*, int, int>> AChamps) {
  // Comparing two JSON arrays takes order into account, so a match also proves the declaration
  // order of the fields.
  QJsonArray champs;
  for (const auto& [nom, type, longueur, decimales] : AChamps)
    champs.append(QJsonObject{{"nom", nom}, {"type", type}, {"longueur", longueur}, {"decimales", decimales}});
  return champs;
}

TEST(FichierDBase, FichierSansEnregistrementOctetParOctetEtRelu) {
  // Terminer without Commencer gives the same complete file.
  for (const bool commencer : {true, false}) {
    SCOPED_TRACE(commencer);
    Ptr<IExportTable> table = CreerExportDBase(QStringLiteral("VEL_CLASSES.dbf"));
    table->AjouterChampChaine(QStringLiteral("CODE"), 8, QStringLiteral("le code"));
    table->AjouterChampDate(QStringLiteral("DEBUT"), 8, QString());
    if (commencer) table->Commencer();
    const Ptr<IFluxImportExport> flux = table->Terminer();
    const QByteArray octets = Octets(flux->GetFlux());
    // Header length 98 = 32 + 2 × 32 + 2; record length 17 = 1 + 8 + 8. The terminator is given
    // with its size because a plain C string would end at its NUL.
    const QByteArray attendu = Entete(0, 98, 17) + Descripteur("CODE", 'C', 8, 0) + Descripteur("DEBUT", 'D', 8, 0) +
                               QByteArray("\x0D\x00", 2) + QByteArray("\x1A");
    EXPECT_EQ(octets, attendu);
    // The header length is the offset of the end mark; the code-page mark stays 0.
    EXPECT_EQ(U16(octets, 8), uint32_t(octets.indexOf('\x1A')));
    EXPECT_EQ(octets[29], '\0');
    EXPECT_EQ(flux->GetNom(), QStringLiteral("VEL_CLASSES.dbf"));
    EXPECT_EQ(double(flux->GetDate()), 0.0);
    // "VEL_" and the extension are dropped from the file name. DEBUT was declared without a
    // description, so its line ends with a blank after the last semicolon.
    EXPECT_EQ(flux->GetDescription(), QStringLiteral("CLASSES; Nom; Genre; Description\r\n"
                                                     "; CODE; Chaîne de Caractère; le code\r\n"
                                                     "; DEBUT; Date; \r\n"));
    // The export handed the file over: it refuses to go on.
    EXPECT_THROW(table->EcrireEnregistrement(), EDBError);
    LecteurDbf lecteur;
    const QJsonObject lu = lecteur.Lire(QStringLiteral("vide.dbf"), octets);
    EXPECT_EQ(lu.value("nombre").toInt(), 0);
    EXPECT_EQ(lu.value("version").toInt(), 3);
    // The header's date bytes in decimal: 0x5F = 95, 0x04 = 4, 0x1C = 28.
    EXPECT_EQ(lu.value("date").toArray(), (QJsonArray{95, 4, 28}));
    EXPECT_EQ(lu.value("champs").toArray(), Champs({{"CODE", "C", 8, 0}, {"DEBUT", "D", 8, 0}}));
    EXPECT_EQ(lu.value("enregistrements").toArray(), QJsonArray());
  }
}

// Three records cover the value rules: one that fits apart from a cut text, one with a negative
// number and an empty date, one with an overflow. Fields left unset in the later records must come
// out blank, which shows that NouvelEnregistrement clears what the previous record left in the
// shared buffer.
TEST(FichierDBase, ValeursDeChaqueGenreOctetParOctetEtRelues) {
  Ptr<IExportTable> table = CreerExportDBase(QStringLiteral("ELEVES.dbf"));
  IChampExportChaine* nom = table->AjouterChampChaine(QStringLiteral("NOM"), 10, QString());
  IChampExportNum* note = table->AjouterChampNum(QStringLiteral("NOTE"), 5, 2, QString());
  IChampExportDate* naissance = table->AjouterChampDate(QStringLiteral("NAISSANCE"), 8, QString());
  IChampExportBool* boursier = table->AjouterChampBool(QStringLiteral("BOURSIER"), 1, QString());
  // A name of 12 characters keeps its first 10.
  IChampExportChaine* long_ = table->AjouterChampChaine(QStringLiteral("COMMENTAIRE"), 4, QString());
  table->Commencer();

  table->NouvelEnregistrement();
  nom->SetValeur(QStringLiteral("Hélène"), true);
  note->SetValeur(3.5);
  naissance->SetDate(EncodeDate(2015, 9, 1));
  boursier->SetValeur(true);
  long_->SetValeur(QStringLiteral("abcdef"), true);
  table->EcrireEnregistrement();

  table->NouvelEnregistrement();
  nom->SetValeur(QStringLiteral("Zoé"), false);  // Windows-1252
  // Two decimals make six characters, one more than the field holds; the cut leaves "-12.3"
  // however the last digit is rounded.
  note->SetValeur(-12.345);
  naissance->SetDate(0);
  boursier->SetValeur(false);
  table->EcrireEnregistrement();

  table->NouvelEnregistrement();
  // "123456.00" is cut on the right to "12345": the number that is read back is a different one,
  // and no error is raised.
  note->SetValeur(123456.0);  // wider than its field: its leftmost characters
  // The 17 digits "20010203040506007" are cut to the field's 8, which leaves the date alone.
  naissance->SetDateHeure(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 7));
  table->EcrireEnregistrement();

  const Ptr<IFluxImportExport> flux = table->Terminer();
  const QByteArray octets = Octets(flux->GetFlux());
  const uint16_t longueurEnregistrement = 1 + 10 + 5 + 8 + 1 + 4;
  // The record literals follow the layout blank, 10, 5, 8, 1, 4, so their runs of blanks count. In
  // the first, the five blanks before "3.50" are four that pad the name and one that right-aligns
  // the number.
  const QByteArray attendu =
      Entete(3, 34 + 5 * 32, longueurEnregistrement) + Descripteur("NOM", 'C', 10, 0) +
      Descripteur("NOTE", 'N', 5, 2) + Descripteur("NAISSANCE", 'D', 8, 0) + Descripteur("BOURSIER", 'L', 1, 0) +
      Descripteur("COMMENTAIR", 'C', 4, 0) + QByteArray("\x0D\x00", 2) +
      QByteArray(" H\x82l\x8Ane     3.5020150901Tabcd") + QByteArray(" Zo\xE9       -12.3        F    ") +
      QByteArray("           1234520010203     ") + QByteArray("\x1A");
  EXPECT_EQ(octets, attendu);

  LecteurDbf lecteur;
  const QJsonObject lu = lecteur.Lire(QStringLiteral("eleves.dbf"), octets);
  EXPECT_EQ(lu.value("longueurEntete").toInt(), 194);
  EXPECT_EQ(lu.value("longueurEnregistrement").toInt(), longueurEnregistrement);
  EXPECT_EQ(lu.value("champs").toArray(), Champs({{"NOM", "C", 10, 0},
                                                  {"NOTE", "N", 5, 2},
                                                  {"NAISSANCE", "D", 8, 0},
                                                  {"BOURSIER", "L", 1, 0},
                                                  {"COMMENTAIR", "C", 4, 0}}));
  const QJsonArray enregistrements = lu.value("enregistrements").toArray();
  ASSERT_EQ(enregistrements.size(), 3);
  EXPECT_EQ(enregistrements[0].toArray(), (QJsonArray{"Hélène", 3.5, "2015-09-01", true, "abcd"}));
  // Read in code page 850, the Windows-1252 byte of "é" is another letter.
  EXPECT_EQ(enregistrements[1].toArray(), (QJsonArray{"Zo\u00DA", -12.3, QJsonValue::Null, false, ""}));
  // A blank logical field reads as null and a blank character field as an empty string, so an
  // unset text cannot be told from an empty one.
  EXPECT_EQ(enregistrements[2].toArray(), (QJsonArray{"", 12345, "2001-02-03", QJsonValue::Null, ""}));
}

TEST(FichierDBase, LongueursEtLimitesDesDeclarations) {
  TFichierDBase_ fichier(QStringLiteral("t.dbf"));
  // A length is taken into 1..255 once; descriptor and layout agree.
  struct Cas {
    int32_t demandee, retenue;
  } const cas[] = {{0, 1}, {-4, 1}, {255, 255}, {256, 255}, {300, 255}};
  // The first field starts at offset 1, since byte 0 of a record is the deletion mark. The five
  // fields then lie at 1, 2, 3, 258 and 513, and the record ends at 768.
  int32_t longueur = 1;
  for (const Cas& c : cas) {
    // The five fields share one name: duplicates are accepted.
    TInfoChampDBase* champ = fichier.AjouterChamp(QStringLiteral("C"), 3, {}, 0, c.demandee);
    EXPECT_EQ(champ->Longueur(), c.retenue) << c.demandee;
    EXPECT_EQ(champ->Descripteur()[16], c.retenue) << c.demandee;
    EXPECT_EQ(champ->Offset(), longueur);
    longueur += c.retenue;
  }
  EXPECT_EQ(fichier.LongueurEnregistrement(), longueur);

  // A record over 65535 bytes is refused at the field that would pass it.
  TFichierDBase_ large(QStringLiteral("large.dbf"));
  // 256 fields of 255 bytes make a record of 1 + 65280 = 65281 bytes; the next would make 65536,
  // one over the limit.
  for (int32_t i = 0; i < 257; ++i) {
    if (i == 256) {
      EXPECT_THROW(large.AjouterChamp(QStringLiteral("X"), 3, {}, 0, 255), EDBError);
      break;
    }
    large.AjouterChamp(QStringLiteral("X"), 3, {}, 0, 255);
  }
  // The refused declaration left neither a field nor a longer record behind.
  EXPECT_EQ(large.NbChamps(), 256);
  EXPECT_EQ(large.LongueurEnregistrement(), 1 + 256 * 255);
  // 2046 fields fill the 16-bit header length; one more is refused.
  TFichierDBase_ nombreux(QStringLiteral("nombreux.dbf"));
  // One-byte fields keep the record at 2047 bytes, so the header length is the limit that is
  // reached: 34 + 2046 × 32 = 65506 fits in 16 bits, while one more field would give 65538.
  for (int32_t i = 0; i < 2046; ++i) nombreux.AjouterChamp(QStringLiteral("L"), 1, {}, 0, 1);
  EXPECT_EQ(nombreux.LongueurEntete(), 34 + 2046 * 32);
  EXPECT_THROW(nombreux.AjouterChamp(QStringLiteral("L"), 1, {}, 0, 1), EDBError);
  EXPECT_EQ(nombreux.NbChamps(), 2046);
}

TEST(FichierDBase, ReleveDUnDescripteurStocke) {
  const QByteArray d = Descripteur("NUMERO", 'N', 6, 1);
  TInfoChampDBase::TDescripteur descripteur{};
  std::copy(d.begin(), d.end(), descripteur.begin());
  // Built from the stored bytes with no file behind it; the offset is not part of the descriptor
  // and has to be passed in.
  TChampDBaseNum champ(descripteur, 12);
  EXPECT_EQ(champ.Nom(), QStringLiteral("NUMERO"));
  EXPECT_EQ(champ.Longueur(), 6);
  EXPECT_EQ(champ.Decimales(), 1);
  EXPECT_EQ(champ.Offset(), 12);
  // A name of 11 bytes without NUL reads as its first 10.
  descripteur.fill('A');
  // The fill also overwrites the NUL at offset 10, so the stop after 10 bytes comes from the
  // reader's own limit.
  EXPECT_EQ(TChampDBaseMemo(descripteur, 1).Nom(), QStringLiteral("AAAAAAAAAA"));
}

TEST(FichierDBase, EncodageDBase) {
  const TEncodageDBase encodage;
  const QString texte = QStringLiteral("éÉç€");
  uint8_t octets[8] = {};
  // One byte per character. Code page 850 has no euro sign, hence the final '?'.
  EXPECT_EQ(encodage.CharToBytes(texte.constData(), int32_t(texte.size()), octets, 8), 4);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(octets), 4), QByteArray("\x82\x90\x87?"));
  QChar caracteres[8];
  // Three bytes are decoded, not four: the '?' can no longer be turned back into the euro sign.
  EXPECT_EQ(encodage.BytesToChars(octets, 3, caracteres, 8), 3);
  EXPECT_EQ(QString(caracteres, 3), QStringLiteral("éÉç"));
}

TEST(FichierDBase, AucuneAllocationParEnregistrement) {
  test::TCompteurAllocationsEssai compteur;
  if (!compteur.Disponible()) GTEST_SKIP() << "allocation hooks of the sanitized builds only";
  Ptr<IExportTable> table = CreerExportDBase(QStringLiteral("t.dbf"));
  IChampExportChaine* nom = table->AjouterChampChaine(QStringLiteral("NOM"), 20, QString());
  IChampExportDate* date = table->AjouterChampDate(QStringLiteral("DATE"), 8, QString());
  IChampExportBool* logique = table->AjouterChampBool(QStringLiteral("OUI"), 1, QString());
  IChampExportNum* nombre = table->AjouterChampNum(QStringLiteral("NOTE"), 8, 2, QString());
  // Built before counting starts, so its own allocation is not charged to the records.
  const QString valeur = QStringLiteral("Élodie Müller");
  {
    // The code page's tables are made on first use: before counting, so
    // that the count does not depend on the tests that ran before.
    Ptr<IExportTable> chauffe = CreerExportDBase(QStringLiteral("chauffe.dbf"));
    IChampExportChaine* texte = chauffe->AjouterChampChaine(QStringLiteral("NOM"), 20, QString());
    chauffe->Commencer();
    chauffe->NouvelEnregistrement();
    texte->SetValeur(valeur, true);
    chauffe->EcrireEnregistrement();
    chauffe->Terminer();
  }
  table->Commencer();
  // Started after Commencer: the stream's creation and the header are left out of the count.
  compteur.Demarrer();
  for (int32_t i = 0; i < 10000; ++i) {
    table->NouvelEnregistrement();
    nom->SetValeur(valeur, true);
    date->SetDate(TDateTime(40000 + i));
    logique->SetValeur(i % 2 == 0);
    nombre->SetValeur(i / 7.0);
    table->EcrireEnregistrement();
  }
  // Only the memory stream's growth allocates: a few dozen times for 380 kB.
  EXPECT_LT(compteur.Arreter(), 64);
  // A record is 1 + 20 + 8 + 1 + 8 = 38 bytes. The file returned by Terminer is a temporary that
  // lives to the end of this statement, long enough for Octets to copy its bytes.
  EXPECT_EQ(Octets(table->Terminer()->GetFlux()).size(), 32 + 4 * 32 + 2 + 10000 * 38 + 1);
}

// The export target over the engine's run.
class CibleExportDBase : public ::testing::Test {
 protected:
  static void Declarer(TExportEssai& AExport) {
    AExport.AjouterChamp(ChampExport("NOM", "Nom"));
    AExport.AjouterChamp(ChampExport("PRENOM", "Prénom"));
    // A column inside a group, reached by the path "ADR~VILLE"; it lets a test give a width to the
    // group alone.
    AExport.AjouterChamp(GroupeExport("ADR", "Adresse", ChampExport("VILLE", "Ville de résidence")));
  }
  static void Valeurs(TExportEssai& AExport, int32_t ANumero) {
    const auto valeur = [&](const char* APath, const QString& AValeur) {
      // Unchecked cast: the path must be one that Declarer added, with a field of the test type.
      static_cast<TChampExportEssai*>(AExport.GetChampParPath(APath))->FValeur = AValeur;
    };
    valeur("NOM", ANumero == 1 ? QStringLiteral("Dupont-Lefèvre") : QStringLiteral("Noël"));
    valeur("PRENOM", ANumero == 1 ? QStringLiteral("Zoé") : QString());
    valeur("ADR~VILLE", QStringLiteral("Besançon"));
  }
  // Runs the engine over the three columns in the order that becomes the field order of the file,
  // and answers the number of records exported.
  int32_t Exporter(TCibleExport& ACible) {
    TCorrespondanceExport correspondance(QStringLiteral("Élèves"));
    for (const char* chemin : {"NOM", "PRENOM", "ADR~VILLE"})
      correspondance.AjouterChampAExporter(Export->GetChampParPath(chemin));
    return Export->LancerExport(ACible, correspondance, {}, nullptr);
  }

  QStringList Journal;
  TOptionsFormatImportExport Options;
  // Must stay declared after Journal: members are initialised in declaration order, and this
  // initialiser passes Journal on.
  std::unique_ptr<TExportEssai> Export = [this] {
    auto export_ = CreerImportExport<TExportEssai>(Journal, 2, Declarer, Valeurs);
    export_->SetNombreTuple(-1);
    return export_;
  }();
};

TEST_F(CibleExportDBase, UnChampCaractereParColonneRelu) {
  // Declared before the target, which does not own it: locals are destroyed in reverse order, so
  // the stream outlives its user.
  TMemoryStream flux;
  TCibleExportDBase cible(flux, Options);
  // The town has no width of its own: it takes its address's.
  cible.SetTableLongueur({{"NOM", {}, "Nom", 12}, {"PRENOM", {}, "Prénom", 6}, {"ADR", {}, "Adresse", 9}});
  EXPECT_EQ(Exporter(cible), 2);
  const QByteArray octets = Octets(&flux);
  EXPECT_EQ(octets.left(32), Entete(2, 34 + 3 * 32, 1 + 12 + 6 + 9));
  // Field names are in Windows-1252 ("é" is 0xE9) while the values below are in code page 850 ("é"
  // is 0x82). The town's label is cut to 10 characters and its width 9 is that of "ADR".
  EXPECT_EQ(octets.mid(32, 96), Descripteur("Nom", 'C', 12, 0) + Descripteur("Pr\xE9nom", 'C', 6, 0) +
                                     Descripteur("Ville de r", 'C', 9, 0));
  // 130 = 32 + 3 × 32 + 2, the first byte after the header. "Dupont-Lefèvre" has 14 characters and
  // keeps 12, so the first name follows it without a blank.
  EXPECT_EQ(octets.mid(130), QByteArray(" Dupont-Lef\x8AvZo\x82   Besan\x87on ") +
                                 QByteArray(" No\x89l              Besan\x87on ") + QByteArray("\x1A"));

  LecteurDbf lecteur;
  const QJsonObject lu = lecteur.Lire(QStringLiteral("eleves.dbf"), octets);
  EXPECT_EQ(lu.value("champs").toArray(),
            Champs({{"Nom", "C", 12, 0}, {"Pr\u00DAnom", "C", 6, 0}, {"Ville de r", "C", 9, 0}}));
  const QJsonArray enregistrements = lu.value("enregistrements").toArray();
  ASSERT_EQ(enregistrements.size(), 2);
  EXPECT_EQ(enregistrements[0].toArray(), (QJsonArray{"Dupont-Lefèv", "Zoé", "Besançon"}));
  EXPECT_EQ(enregistrements[1].toArray(), (QJsonArray{"Noël", "", "Besançon"}));
}

// PRENOM has no entry and no ancestor to take a width from. The stream must still be empty, which
// holds as long as all widths are checked before the header is written.
TEST_F(CibleExportDBase, ColonneSansLongueurRefuseeAvantToutOctet) {
  TMemoryStream flux;
  TCibleExportDBase cible(flux, Options);
  cible.SetTableLongueur({{"NOM", {}, "Nom", 12}});
  EXPECT_THROW(Exporter(cible), EDBError);
  EXPECT_EQ(flux.Size(), 0);
}

TEST_F(CibleExportDBase, FluxDefaillantPropageEtLibereLEcrivain) {
  // The stream refuses the end mark: the run ends with EWriteError, and the
  // target holds no writer any more (a second end does nothing).
  const int64_t taille = 32 + 3 * 32 + 2 + 2 * 28;
  // Room for 186 bytes: the 130 of the header and two records of 28. The first byte past that is
  // the end mark, so the failure falls in FinaliserCible and not in a record.
  TFluxDefaillant flux(taille);
  TCibleExportDBase cible(flux, Options);
  cible.SetTableLongueur({{"NOM", {}, "Nom", 12}, {"PRENOM", {}, "Prénom", 6}, {"ADR", {}, "Adresse", 9}});
  EXPECT_THROW(Exporter(cible), EWriteError);
  EXPECT_NO_THROW(cible.FinaliserCible());
  EXPECT_EQ(flux.Size(), taille);
}

}  // namespace fichier_dbase_test
}  // namespace ks
