// Fuzz target of the web entries' JSON: any bytes through Parse, then every
// getter over every pair of the object read and of its first level, and the
// identifier cipher built from it and fed its texts. Nothing raises but the
// cipher's own errors; what Parse reads prints and reads back the same; an
// enciphered ident deciphers back to itself.
#include <nlohmann/json.hpp>

#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "database/xi/ListesValeurs.h"
#include "services/saisiesweb/CryptageXml.h"
#include "services/saisiesweb/JSONUtilitaire.h"
#include "services/saisiesweb/JSONUtilitaireProduit.h"

namespace {

using namespace ks;
using J = TJSONUtilitaire;

// Most results are ignored on purpose: the point is that no getter raises, whatever the type of
// the pair. A value that is not an object is skipped, so callers may pass anything.
void LireTout(const TJSONValeur* AObjet, const TJSONUtilitaireProduit& AProduit) {
  if (!AObjet || !AObjet->is_object()) return;
  for (auto it = AObjet->begin(); it != AObjet->end(); ++it) {
    const QString nom = QString::fromStdString(it.key());
    QString texte;
    int32_t entier;
    uint32_t cardinal;
    bool booleen;
    const TJSONValeur* valeur;
    J::GetString(AObjet, nom, -1, texte);
    // The limit holds after the line breaks grow: 600 lone LF become 1200 characters and are then
    // cut to 1000.
    KS_FUZZ_VERIFIER(texte.size() <= cTailleMaxChaineJSON);
    J::GetString(AObjet, nom, 0, texte);
    J::GetInteger(AObjet, nom, entier);
    J::GetCardinal(AObjet, nom, cardinal);
    J::GetBoolean(AObjet, nom, booleen);
    J::GetObjet(AObjet, nom, valeur);
    const TJSONValeur* tableau = J::GetTableau(AObjet, nom);
    // A pair that is not an array gives nil, hence an empty list. An item {"E":9} is kept, being
    // out of range and so state 0, while {"E":1} is filtered out.
    for (const TJSONValeur* item : J::GetItemsObjectParEtats(tableau, {TypeXmlEtatNoeud::XmlEtatNoeud_Aucun})) {
      TypeXmlEtatNoeud etat;
      J::GetEtat(item, etat);
      KS_FUZZ_VERIFIER(etat == TypeXmlEtatNoeud::XmlEtatNoeud_Aucun);
      J::GetLibelle(item, texte);
    }
    // Goes one past 26, the last valid kind, to try an invalid one as well.
    for (int genre = 0; genre <= 27; ++genre) J::GetVariable(AObjet, nom, valeur, TypeHttpVariable(genre));
    TypeDomaine domaine;
    J::GetDomaine(AObjet, nom, domaine);
    TypeEnsembleCardinal ensemble;
    J::GetEnsembleNombre(AObjet, nom, ensemble);
    TDateTime date;
    J::GetDateTime(AObjet, nom, true, date);
    TypeArrondiNote arrondi;
    J::GetArrondi(AObjet, nom, arrondi);
    uint16_t note;
    AProduit.GetNote(AObjet, nom, note);
  }
}

}  // namespace

// Invalid UTF-8 is replaced before Parse sees the text, and a refused text ends the run.
KS_FUZZ(JSONUtilitaire) {
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  const std::unique_ptr<TJSONValeur> objet = J::Parse(texte);
  if (!objet) return;
  KS_FUZZ_VERIFIER(objet->is_object());
  const QString imprime = J::ToStr(objet.get());
  const std::unique_ptr<TJSONValeur> relu = J::Parse(imprime);
  // Compares values, not texts: the input may differ from its print in spacing or duplicate keys.
  KS_FUZZ_VERIFIER(relu && *relu == *objet);
  // A null query object is enough, since StringToTypeNote does not use that parameter.
  const TJSONUtilitaireProduit produit(nullptr);
  LireTout(objet.get(), produit);
  for (const auto& paire : objet->items()) LireTout(&paire.value(), produit);

  // The cipher of a "Cryptage" object, and its texts read back.
  try {
    const Ptr<TCryptageXml> cryptage = Nouveau<TCryptageXml>(J::GetObjet(objet.get(), QStringLiteral("Cryptage")));
    QString n;
    J::GetString(objet.get(), QStringLiteral("N"), n);
    // The inner try keeps a refused "N" from skipping the round trip below.
    try {
      cryptage->DechiffrerIdent(n, QStringLiteral("TXiCours"));
    } catch (const EExceptionCryptageDechiffrement&) {
    }
    // A missing "I" leaves 0, so the round trip runs anyway.
    uint32_t ident = 0;
    J::GetCardinal(objet.get(), QStringLiteral("I"), ident);
    // Here "N" serves as the table name, which tries the cipher with arbitrary names.
    const QString chiffre = cryptage->ChiffrerIdent(ident, n);
    KS_FUZZ_VERIFIER(cryptage->DechiffrerIdent(chiffre, n) == ident);
  } catch (const EExceptionCryptageDechiffrement&) {
  } catch (const EConvertError&) {
  }
}

// The seeds include edge cases: the largest 32-bit and 64-bit cardinals, an array at the top,
// which Parse refuses, and six levels of nesting, which it takes.
KS_FUZZ_GRAINES(JSONUtilitaire) {
  for (const char* texte :
       {R"({"a":1,"b":[{"E":1,"L":"x"},{"E":9}],"c":{"_T":8,"V":"[1..3]"}})", R"({"m":{"_T":10,"V":"12,5"}})",
        R"({"d":{"_T":7,"V":"05/01/2015 08:30:00"},"e":{"_T":26,"V":"[1,4..6]"},"r":{"_T":14,"V":"2"}})",
        R"({"Cryptage":{"Alea":"x","Cle":"00112233445566778899AABBCCDDEEFF"},"N":"F0BD6CB95D5A","I":12})",
        R"({"Cryptage":{"Alea":"y","Cle":"00112233445566778899AABBCCDDEEFF","ChiffCom":true},"N":"-1","I":4294967295})",
        R"({"n":-1,"u":18446744073709551615,"f":1.5,"s":"a\r\nb","t":true})", "[1,2]", "{\"a\":[[[[[]]]]]}"})
    Graines.append(QByteArray(texte));
}
