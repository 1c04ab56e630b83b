/*
 * Turns article identifiers into the check-and-cipher text of the web exchange and back. The
 * constructor reads the random text, the main key and the key mode once from the JSON object and
 * keeps no pointer to it. Both directions then take their cipher from ChiffreurDe and their check
 * from ControleDe, so a change to either alters writing and reading together and makes texts
 * already sent undecipherable. GetJSON gives back the same three settings.
 */
#include "services/saisiesweb/CryptageXml.h"

#include <array>
#include <nlohmann/json.hpp>

#include "core/objects/Exception.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "network/transport/Chiffrement.h"

namespace ks {

KS_CHAINE_RESSOURCE(CryptageXml, ErreurCreation, "Erreur création TCryptageXml")
KS_CHAINE_RESSOURCE(CryptageXml, DechiffrementIdent, "DeChiffrementIdent")

namespace {

constexpr qsizetype cTailleControle = 4;
constexpr qsizetype cTailleDonnees = 8;

// Lowest byte first whatever the machine, the order DechiffrerIdent puts back together: 12 gives
// 0C 00 00 00.
std::array<uint8_t, 4> OctetsIdent(uint32_t AIdent) {
  return {uint8_t(AIdent), uint8_t(AIdent >> 8), uint8_t(AIdent >> 16), uint8_t(AIdent >> 24)};
}

}  // namespace

TCryptageXml::TCryptageXml(const TJSONValeur* AJSON) : TObjetInterfacable(true) {
  if (!AJSON || !AJSON->is_object()) throw EExceptionCryptageDechiffrement(CryptageXml_RS_ErreurCreation());
  TJSONUtilitaire::GetString(AJSON, QStringLiteral("Alea"), cTailleMaxChaineJSON, FAlea);
  QString cle;
  TJSONUtilitaire::GetString(AJSON, QStringLiteral("Cle"), 0, cle);
  bool commune = false;
  TJSONUtilitaire::GetBoolean(AJSON, QStringLiteral("ChiffCom"), commune);
  FParTable = !commune;
  std::array<uint8_t, TailleCleChiffrement> octets{};
  // Raises on a malformed key before the cipher is made, so no object starts with a partial key.
  HexaEnOctets(cle, octets.data(), int64_t(octets.size()));
  TGUID guid;
  static_assert(sizeof guid == TailleCleChiffrement);
  std::memcpy(&guid, octets.data(), sizeof guid);
  EffacerMemoireSensible(octets.data(), octets.size());
  FChiffreur = std::make_unique<TChiffreurRC4>(guid);
  EffacerMemoireSensible(&guid, sizeof guid);
}

TCryptageXml::~TCryptageXml() = default;

QString TCryptageXml::CleEnHexa() const {
  TGUID cle = FChiffreur->Cle();
  QString texte;
  OctetsEnHexa(&cle, sizeof cle, texte);
  EffacerMemoireSensible(&cle, sizeof cle);
  return texte;
}

// With per-table keys the reference points into AParTable, which the caller must keep alive while
// it uses the cipher.
TChiffreurRC4& TCryptageXml::ChiffreurDe(const QString& ANomTable, std::unique_ptr<TChiffreurRC4>& AParTable) {
  if (!FParTable) return *FChiffreur;
  AParTable = std::make_unique<TChiffreurRC4>(ANomTable + CleEnHexa());
  return *AParTable;
}

// With "alea-7f3c" as random text, 12 in TXiCours hashes "alea-7f3c12TXiCours" and gives F0BD.
QString TCryptageXml::ControleDe(uint32_t AValeur, const QString& ANomTable) const {
  QString texte = FAlea + QString::number(AValeur);
  if (FParTable) texte += ANomTable;
  return OctetsEnHexa(HacherMD5Chaine(texte)).left(cTailleControle);
}

QString TCryptageXml::ChiffrerIdent(uint32_t AIdent, const QString& ANomTable) {
  if (AIdent == 0) return QStringLiteral("0");
  std::unique_ptr<TChiffreurRC4> parTable;
  const std::array<uint8_t, 4> clair = OctetsIdent(AIdent);
  std::array<uint8_t, 4> chiffre{};
  ChiffreurDe(ANomTable, parTable)
      .Chiffrer(clair.data(), int32_t(clair.size()), chiffre.data(), int32_t(chiffre.size()));
  QString donnees;
  OctetsEnHexa(chiffre.data(), int64_t(chiffre.size()), donnees);
  return ControleDe(AIdent, ANomTable) + donnees;
}

uint32_t TCryptageXml::DechiffrerIdent(const QString& ATexte, const QString& ANomTable) {
  if (ATexte.startsWith(u'-') || ATexte == QStringLiteral("0")) return 0;
  if (ATexte.size() >= cTailleControle + cTailleDonnees) {
    std::array<uint8_t, 4> chiffre{};
    if (TryHexaEnOctets(ATexte.mid(cTailleControle, cTailleDonnees), chiffre.data(), int64_t(chiffre.size()))) {
      std::unique_ptr<TChiffreurRC4> parTable;
      std::array<uint8_t, 4> clair{};
      if (ChiffreurDe(ANomTable, parTable).TryDechiffrer(chiffre.data(), clair.data(), int32_t(clair.size()))) {
        const uint32_t valeur =
            uint32_t(clair[0]) | uint32_t(clair[1]) << 8 | uint32_t(clair[2]) << 16 | uint32_t(clair[3]) << 24;
        // RC4 turns any four bytes into some value, so a wrong table or a changed digit shows only
        // here, where the check is computed again from the value found.
        if (ControleDe(valeur, ANomTable).compare(ATexte.left(cTailleControle), Qt::CaseInsensitive) == 0)
          return valeur;
      }
    }
  }
  // Reached by a text that is too short, not hexadecimal, not decipherable or of the wrong check.
  throw EExceptionCryptageDechiffrement(CryptageXml_RS_DechiffrementIdent());
}

TJSONValeur TCryptageXml::GetJSON() {
  TJSONValeur objet = TJSONValeur::object();
  TJSONUtilitaire::SetString(&objet, QStringLiteral("Alea"), FAlea);
  TJSONUtilitaire::SetString(&objet, QStringLiteral("Cle"), CleEnHexa());
  if (!FParTable) TJSONUtilitaire::SetBoolean(&objet, QStringLiteral("ChiffCom"), true);
  return objet;
}

KS_CLASSE_DEFINIE(EExceptionCryptageDechiffrement)
KS_CLASSE_DEFINIE(TCryptageXml)

}  // namespace ks
