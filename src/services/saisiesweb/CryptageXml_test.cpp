// The identifier cipher against vectors computed apart
// (vecteurs_cryptage_xml.py: its own RC4, hashlib's MD5), per-table and
// common keys, the check read without case, the texts that do not decipher,
// the malformed keys, and the "Cryptage" object given back.
#include "services/saisiesweb/CryptageXml.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/objects/Exception.h"
#include "core/system/Hexa.h"

namespace ks {
namespace cryptage_xml_test {

// The exchange of vecteurs_cryptage_xml.py.
const char* const cAlea = "alea-7f3c";
// Upper case on purpose: GetJSON writes the key back in upper case, and the last test compares the
// texts.
const char* const cCle = "00112233445566778899AABBCCDDEEFF";

// The JSON object dies when this returns, so each test using the cipher afterwards also shows that
// the constructor copied what it needs.
Ptr<TCryptageXml> Cryptage(bool ACommune, const QString& ACle = QString::fromLatin1(cCle)) {
  TJSONValeur objet = TJSONValeur::object();
  TJSONUtilitaire::SetString(&objet, QStringLiteral("Alea"), QString::fromLatin1(cAlea));
  TJSONUtilitaire::SetString(&objet, QStringLiteral("Cle"), ACle);
  if (ACommune) TJSONUtilitaire::SetBoolean(&objet, QStringLiteral("ChiffCom"), true);
  return Nouveau<TCryptageXml>(&objet);
}

// The prefix tells which class was raised, so a conversion error cannot pass for a deciphering one
// with the same text. An empty answer means that nothing was raised; an exception of another
// family goes through and fails the test.
template <class F>
QString MessageDe(F&& AFaire) {
  try {
    AFaire();
  } catch (const EExceptionCryptageDechiffrement& e) {
    return QStringLiteral("dechiffrement:") + e.Message();
  } catch (const EConvertError& e) {
    return QStringLiteral("conversion:") + e.Message();
  }
  return QString();
}

// The data digits can be followed by hand, RC4 being an exclusive or with a key stream. For the
// common key the stream is 85 5B AC 57: 1 is 01 00 00 00 and gives 845BAC57, 12 gives 895BAC57,
// 4294967295 (four bytes FF) gives 7AA453A8. For TXiRessource it is 48 9E 31 18: 305419896 is 78
// 56 34 12 and gives 30C8050A. The accented table name makes its UTF-8 bytes count in both key and
// check.
TEST(CryptageXml, VecteursCalculesAPart) {
  struct TCas {
    const char* Table;  // empty: common key
    uint32_t Ident;
    const char* Texte;
  } cas[] = {
      {"", 1, "F589845BAC57"},
      {"", 12, "1B1B895BAC57"},
      {"", 4294967295u, "821D7AA453A8"},
      {"TXiCours", 12, "F0BD6CB95D5A"},
      {"TXiRessource", 12, "6821449E3118"},
      {"TXiRessource", 305419896, "7DEA30C8050A"},
      {"TXiÉlève", 7, "6C4CAC672A2F"},
  };
  const Ptr<TCryptageXml> commune = Cryptage(true);
  const Ptr<TCryptageXml> parTable = Cryptage(false);
  for (const TCas& c : cas) {
    // An empty table name in the list picks the common-key cipher; the name is then replaced below
    // by an arbitrary one, which must not change the result.
    const QString table = QString::fromUtf8(c.Table);
    ICryptageXml& cryptage = table.isEmpty() ? *commune : *parTable;
    // The common key takes any table name.
    const QString nom = table.isEmpty() ? QStringLiteral("TXiMatiere") : table;
    EXPECT_EQ(cryptage.ChiffrerIdent(c.Ident, nom), QString::fromLatin1(c.Texte)) << c.Table << " " << c.Ident;
    EXPECT_EQ(cryptage.DechiffrerIdent(QString::fromLatin1(c.Texte), nom), c.Ident);
  }
}

TEST(CryptageXml, ClesParTableOuCommune) {
  const Ptr<TCryptageXml> parTable = Cryptage(false);
  const Ptr<TCryptageXml> commune = Cryptage(true);
  const QString cours = QStringLiteral("TXiCours");
  const QString salles = QStringLiteral("TXiRessource");
  // One low byte, a value whose two low bytes are zero, and all bits set: each of the four bytes
  // gets exercised.
  for (const uint32_t ident : {1u, 12u, 65536u, 4294967295u}) {
    const QString texte = parTable->ChiffrerIdent(ident, cours);
    ASSERT_EQ(texte.size(), 12);
    EXPECT_NE(texte, parTable->ChiffrerIdent(ident, salles));
    EXPECT_EQ(parTable->DechiffrerIdent(texte, cours), ident);
    // The other table's key gives another number, whose check does not match the first four
    // characters; hence a refusal, not a wrong ident.
    EXPECT_EQ(MessageDe([&] { parTable->DechiffrerIdent(texte, salles); }),
              QStringLiteral("dechiffrement:DeChiffrementIdent"));
    // With the common key neither the cipher nor the check takes in the table name, so the texts
    // are equal and can be read back under another table.
    EXPECT_EQ(commune->ChiffrerIdent(ident, cours), commune->ChiffrerIdent(ident, salles));
    EXPECT_EQ(commune->DechiffrerIdent(commune->ChiffrerIdent(ident, cours), salles), ident);
  }
  // The key stream starts afresh for each value: the same value, the same text.
  EXPECT_EQ(parTable->ChiffrerIdent(5, cours), parTable->ChiffrerIdent(5, cours));
}

// The refused texts each stop at a different step. "00" is not "0" and is too short; lower-case or
// non-hexadecimal data fail the conversion; F0BD6CB95D5B deciphers to 16777228 (its last byte
// gives 1 in place of 0), for which F0BD is no longer the check.
TEST(CryptageXml, TextesLusEtRefuses) {
  const Ptr<TCryptageXml> c = Cryptage(false);
  const QString table = QStringLiteral("TXiCours");
  const QString texte = QStringLiteral("F0BD6CB95D5A");  // 12 in TXiCours
  struct TCas {
    QString Texte;
    int64_t Ident;  // -1: refused
  } cas[] = {
      {QStringLiteral("0"), 0},
      {QStringLiteral("-5"), 0},
      {QStringLiteral("-"), 0},
      {texte, 12},
      {texte.left(4).toLower() + texte.mid(4), 12},  // the check without case
      {texte + QStringLiteral("XYZ"), 12},           // what follows the 12 characters is not read
      {texte.left(4) + texte.mid(4).toLower(), -1},  // the data digits in upper case only
      {texte.left(11), -1},
      {QString(), -1},
      {QStringLiteral("00"), -1},
      {QStringLiteral("F0BE6CB95D5A"), -1},  // check changed
      {QStringLiteral("F0BD6CB95D5B"), -1},  // data changed
      {QStringLiteral("F0BD6CB95DZZ"), -1},
      {QStringLiteral("F0BD\u00e9CB95D5A"), -1},
  };
  for (const TCas& cas : cas) {
    if (cas.Ident < 0)
      EXPECT_EQ(MessageDe([&] { c->DechiffrerIdent(cas.Texte, table); }),
                QStringLiteral("dechiffrement:DeChiffrementIdent"))
          << cas.Texte.toStdString();
    else
      EXPECT_EQ(c->DechiffrerIdent(cas.Texte, table), uint32_t(cas.Ident)) << cas.Texte.toStdString();
  }
  // Zero skips the cipher and the check, so it reads the same in each table.
  EXPECT_EQ(c->ChiffrerIdent(0, table), QStringLiteral("0"));
}

// The five bad keys are lower case, too short, one byte too long, empty, and ended by a letter
// that is not a hexadecimal digit.
TEST(CryptageXml, CreationEtObjetRendu) {
  const QString hexaIncorrecte = QStringLiteral("conversion:") + QString(Hexa_RS_ValeurHexaIncorrecte());
  for (const QString& cle : {QStringLiteral("00112233445566778899aabbccddeeff"), QStringLiteral("0011"),
                             QStringLiteral("00112233445566778899AABBCCDDEEFF00"), QString(),
                             QStringLiteral("00112233445566778899AABBCCDDEEFG")})
    EXPECT_EQ(MessageDe([&] { Cryptage(false, cle); }), hexaIncorrecte) << cle.toStdString();
  EXPECT_EQ(MessageDe([] { Nouveau<TCryptageXml>(nullptr); }),
            QStringLiteral("dechiffrement:Erreur création TCryptageXml"));
  // A "Cle" that is a number and not a text ends in the same conversion error as a malformed one.
  TJSONValeur sansCle = TJSONValeur::object();
  TJSONUtilitaire::SetCardinal(&sansCle, QStringLiteral("Cle"), 12);
  EXPECT_EQ(MessageDe([&] { Nouveau<TCryptageXml>(&sansCle); }), hexaIncorrecte);

  // Given back as read, "ChiffCom" only for a common key.
  const std::unique_ptr<TJSONValeur> lu =
      TJSONUtilitaire::Parse(QStringLiteral(R"({"Alea":"x","Cle":"00112233445566778899AABBCCDDEEFF"})"));
  const Ptr<TCryptageXml> c = Nouveau<TCryptageXml>(lu.get());
  TJSONValeur rendu = c->GetJSON();
  EXPECT_EQ(rendu, *lu);
  // The text comparison also fixes the order in which GetJSON sets its members; the one below
  // expects "ChiffCom" after "Cle", which an alphabetical order would not give.
  EXPECT_EQ(TJSONUtilitaire::ToStr(&rendu), QStringLiteral(R"({"Alea":"x","Cle":"00112233445566778899AABBCCDDEEFF"})"));
  rendu = Cryptage(true)->GetJSON();
  EXPECT_EQ(TJSONUtilitaire::ToStr(&rendu),
            QStringLiteral(R"({"Alea":"alea-7f3c","Cle":"00112233445566778899AABBCCDDEEFF","ChiffCom":true})"));
  // "ChiffCom" false is a key per table.
  const std::unique_ptr<TJSONValeur> faux = TJSONUtilitaire::Parse(
      QStringLiteral(R"({"Alea":"alea-7f3c","Cle":"00112233445566778899AABBCCDDEEFF","ChiffCom":false})"));
  // The text expected is the one of 12 in TXiCours from the vectors with per-table keys.
  EXPECT_EQ(Nouveau<TCryptageXml>(faux.get())->ChiffrerIdent(12, QStringLiteral("TXiCours")),
            QStringLiteral("F0BD6CB95D5A"));
}

}  // namespace cryptage_xml_test
}  // namespace ks
