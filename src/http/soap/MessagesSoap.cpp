/*
 * Turns SOAP messages into the values of a call and back, for both ends of it. On the serving side
 * LireRequeteSoap finds the port and operation and fills a TValeursAppelSoap, whose Trame gives
 * the pointers for the call, and EcrireReponseSoap then writes from that same storage. On the
 * calling side EcrireRequeteSoap writes from the caller's frame and LireReponseSoap reads into
 * separate storage before it touches that frame. Values are reached through untyped pointers
 * described by TTypeSoap, so description and memory must agree. Refused input raises ESoapErreur,
 * and a fault received raises ERemotableException.
 */
#include "http/soap/MessagesSoap.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/EntitesCaracteres.h"
#include "http/soap/TypesSoap.h"

namespace ks {

// The code below calls each text as MessagesSoap_RS_ followed by its name. The numbered markers
// are filled in the order of the arg calls, so a reworded text must keep the meaning of each
// number.
KS_CHAINE_RESSOURCE(MessagesSoap, PasUneEnveloppe, "Le message n'est pas une enveloppe SOAP (élément %1)")
KS_CHAINE_RESSOURCE(MessagesSoap, SansCorps, "Enveloppe SOAP sans corps (Body)")
KS_CHAINE_RESSOURCE(MessagesSoap, CorpsSansAppel, "Corps SOAP sans appel")
KS_CHAINE_RESSOURCE(MessagesSoap, ServiceInconnu, "Aucun service SOAP pour l'action \"%1\" ni pour l'espace de noms \"%2\"")
KS_CHAINE_RESSOURCE(MessagesSoap, OperationInconnue, "Opération %1 inconnue du service %2")
KS_CHAINE_RESSOURCE(MessagesSoap, ParametreManquant, "Paramètre %1 manquant pour l'opération %2")
KS_CHAINE_RESSOURCE(MessagesSoap, ValeurIncorrecte, "Valeur \"%1\" incorrecte pour %2 (%3 attendu)")
KS_CHAINE_RESSOURCE(MessagesSoap, ReferenceInconnue, "%1 : la référence \"%2\" ne désigne aucun élément")
KS_CHAINE_RESSOURCE(MessagesSoap, ReferencesTropProfondes, "%1 : plus de %2 références imbriquées")
KS_CHAINE_RESSOURCE(MessagesSoap, TropDeValeurs, "Message SOAP refusé : plus de %1 valeurs")
KS_CHAINE_RESSOURCE(MessagesSoap, TableauMalAnnonce, "%1 : le tableau annonce %2 éléments et en contient %3")
KS_CHAINE_RESSOURCE(MessagesSoap, TypeTableauIncorrect, "%1 : type de tableau \"%2\" incorrect")
KS_CHAINE_RESSOURCE(MessagesSoap, ResultatManquant, "Réponse SOAP sans résultat pour l'opération %1")
KS_CHAINE_RESSOURCE(MessagesSoap, FauteSansTexte, "Faute SOAP sans message (%1)")
KS_CHAINE_RESSOURCE(MessagesSoap, CaractereInterdit, "Caractère interdit en XML (U+%1) dans la réponse SOAP")

namespace {

// Bounds the href hops on the way to one value. It is also what ends a cycle: an element whose
// href names its own id is refused at the 33rd hop.
constexpr int cReferencesMaxSoap = 32;
// A nil attribute is recognised in any of these namespaces, since senders may use an older draft
// of XML Schema.
constexpr std::string_view cEspacesXsiSoap[] = {"http://www.w3.org/2001/XMLSchema-instance",
                                                "http://www.w3.org/2000/10/XMLSchema-instance",
                                                "http://www.w3.org/1999/XMLSchema-instance"};

// The result is a view into the same characters, valid only as long as they are; a text of blanks
// alone gives an empty view.
std::string_view SansBlancsSoap(std::string_view ATexte) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!ATexte.empty() && blanc(ATexte.front())) ATexte.remove_prefix(1);
  while (!ATexte.empty() && blanc(ATexte.back())) ATexte.remove_suffix(1);
  return ATexte;
}

QString TexteSoap(std::string_view ATexte) { return QString::fromUtf8(ATexte.data(), qsizetype(ATexte.size())); }

// Where a value is in the request, for messages: "AFiches[2].Nom".
struct TCheminSoap {
  // Points to the path of the calling Lire, on the stack. A path therefore lives only during the
  // read it was made for, and costs no text unless a message needs it.
  const TCheminSoap* Parent;
  std::string_view Nom;
  // Negative for a named step; an array element has an index from 0 and no name.
  int64_t Indice = -1;

  QString Texte() const {
    QString texte = Parent ? Parent->Texte() : QString();
    // An index follows its array directly, without the dot that separates names.
    if (Indice >= 0) return texte + QStringLiteral("[%1]").arg(Indice);
    if (!texte.isEmpty()) texte += u'.';
    return texte + TexteSoap(Nom);
  }
};

// A decimal integer of XML Schema (sign, digits) within [AMin, AMax].
bool LireEntierSoap(std::string_view ATexte, int64_t AMin, int64_t AMax, int64_t& AValeur) {
  // Blanks around the number are accepted, blanks within it are not.
  ATexte = SansBlancsSoap(ATexte);
  bool negatif = false;
  if (!ATexte.empty() && (ATexte.front() == '+' || ATexte.front() == '-')) {
    negatif = ATexte.front() == '-';
    ATexte.remove_prefix(1);
  }
  // Reached with nothing left for an empty text, blanks alone or a lone sign.
  if (ATexte.empty()) return false;
  uint64_t absolu = 0;
  for (const char c : ATexte) {
    if (c < '0' || c > '9') return false;
    // Checked before multiplying, so that absolu * 10 + 9 still fits in 64 bits and a long run of
    // digits cannot wrap round into the range.
    if (absolu > (std::numeric_limits<uint64_t>::max() - 9) / 10) return false;
    absolu = absolu * 10 + uint64_t(c - '0');
  }
  if (negatif) {
    // The magnitude of AMin, computed without negating AMin itself, which would overflow for
    // INT64_MIN. With AMin = -128 it is 127 + 1 = 128; with AMin = 0 the sum wraps to 0, so "-0"
    // passes and "-1" does not.
    if (absolu > uint64_t(-(AMin + 1)) + 1) return false;
    // Goes through absolu - 1 because 2^63 does not fit in int64_t: for that magnitude the result
    // is -(2^63 - 1) - 1, the lowest value.
    AValeur = absolu == 0 ? 0 : -int64_t(absolu - 1) - 1;
  } else {
    if (absolu > uint64_t(AMax)) return false;
    AValeur = int64_t(absolu);
  }
  return AValeur >= AMin && AValeur <= AMax;
}

// Reads the values of a request's parameters from its elements.
class TLecteurValeursSoap {
 public:
  TLecteurValeursSoap(const TDocumentSoap& ADocument, const TLimitesSoap& ALimites)
      : FDocument(ADocument), FLimites(ALimites) {}

  // Reads one element into AValeur, which must already hold a constructed value of AType, and
  // recurses for fields and array items. AReferences is passed by value: it counts the hops from
  // the parameter down to this value, and siblings do not add to each other.
  void Lire(int32_t AElement, const TTypeSoap& AType, void* AValeur, const TCheminSoap& AChemin, int AReferences = 0) {
    // Counted over all the parameters read by this object. Several href may name the same element,
    // which is then read again each time, so the size of the document alone does not bound the
    // work.
    if (++FValeurs > FLimites.NombreMaxNoeuds) throw ESoapErreur(MessagesSoap_RS_TropDeValeurs().arg(FLimites.NombreMaxNoeuds));
    const int32_t e = Dereferencer(AElement, AChemin, AReferences);
    // Tested on the element the reference leads to. A nil value leaves AValeur as it was, which is
    // its initial value in a fresh TValeursAppelSoap.
    if (EstNul(e)) return;
    const TDocumentSoap::TElement& element = FDocument.Element(e);
    switch (AType.Genre) {
      case TypeGenreSoap::gsBooleen: {
        const std::string_view t = SansBlancsSoap(element.Texte);
        if (t == "true" || t == "1")
          *static_cast<bool*>(AValeur) = true;
        else if (t == "false" || t == "0")
          *static_cast<bool*>(AValeur) = false;
        else
          Refuser(element.Texte, AChemin, AType);
        break;
      }
      case TypeGenreSoap::gsEntier:
        *static_cast<int32_t*>(AValeur) = int32_t(Entier(element.Texte, INT32_MIN, INT32_MAX, AChemin, AType));
        break;
      case TypeGenreSoap::gsCardinal:
        *static_cast<uint32_t*>(AValeur) = uint32_t(Entier(element.Texte, 0, UINT32_MAX, AChemin, AType));
        break;
      case TypeGenreSoap::gsMot:
        *static_cast<uint16_t*>(AValeur) = uint16_t(Entier(element.Texte, 0, UINT16_MAX, AChemin, AType));
        break;
      // Kept exactly as received, blanks included, unlike the other scalar kinds.
      case TypeGenreSoap::gsTexte:
        *static_cast<QString*>(AValeur) = TexteSoap(element.Texte);
        break;
      case TypeGenreSoap::gsOctets: {
        QByteArray base64;
        base64.reserve(qsizetype(element.Texte.size()));
        // Blanks are taken out first because base64 is often broken into lines, and the strict
        // decoding below refuses any character outside its alphabet.
        for (const char c : element.Texte)
          if (c != ' ' && c != '\t' && c != '\r' && c != '\n') base64 += c;
        const auto decode = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decode) Refuser(element.Texte, AChemin, AType);
        static_cast<TByteDynArray*>(AValeur)->assign(decode.decoded.begin(), decode.decoded.end());
        break;
      }
      case TypeGenreSoap::gsDateHeure:
        // A conversion error is turned into the same refusal as for other kinds, so that the
        // message gives the path and the expected type.
        try {
          *static_cast<TXSDateTime*>(AValeur) = LireXSDateTime(TexteSoap(element.Texte));
        } catch (const EConvertError&) {
          Refuser(element.Texte, AChemin, AType);
        }
        break;
      case TypeGenreSoap::gsHeure:
        try {
          *static_cast<TXSTime*>(AValeur) = LireXSTime(TexteSoap(element.Texte));
        } catch (const EConvertError&) {
          Refuser(element.Texte, AChemin, AType);
        }
        break;
      case TypeGenreSoap::gsEnumeration: {
        const std::string_view t = SansBlancsSoap(element.Texte);
        // The position of the name in Valeurs8 is the ordinal. The comparison is case-sensitive,
        // unlike the one for field names.
        std::size_t k = 0;
        while (k < AType.Valeurs8.size() && AType.Valeurs8[k] != t) ++k;
        if (k == AType.Valeurs8.size()) Refuser(element.Texte, AChemin, AType);
        AType.Type->SetOrdinal(AValeur, uint32_t(k));
        break;
      }
      case TypeGenreSoap::gsRecord:
        // Driven by the elements present, in any order: an unknown one is skipped, a field without
        // an element keeps its value, and a repeated one is read again into the same field.
        for (int32_t c = element.PremierEnfant; c != TDocumentSoap::cAucun; c = FDocument.Element(c).Suivant) {
          const std::string& nom = FDocument.Element(c).Local;
          const TTypeSoap::TChamp* champ = nullptr;
          for (const auto& candidat : AType.Champs)
            if (candidat.Nom8 == nom) champ = &candidat;
          // Case is ignored only when no field has the exact name, so two fields that differ by
          // case alone stay distinct.
          if (!champ)
            for (const auto& candidat : AType.Champs)
              if (QString::compare(candidat.Nom, TexteSoap(nom), Qt::CaseInsensitive) == 0) champ = &candidat;
          if (champ)
            Lire(c, *champ->Type, static_cast<char*>(AValeur) + champ->Offset, TCheminSoap{&AChemin, champ->Nom8},
                 AReferences);
        }
        break;
      case TypeGenreSoap::gsTableau: {
        int64_t nombre = 0;
        // Items are counted first, whatever their names, so that the array is sized once and from
        // what the message really holds, never from the length it announces.
        for (int32_t c = element.PremierEnfant; c != TDocumentSoap::cAucun; c = FDocument.Element(c).Suivant) ++nombre;
        if (const std::string* annonce = FDocument.Attribut(e, cEspaceEncodageSoap, "arrayType")) {
          // The last pair of brackets holds the length: "xsd:int[3]" gives 3. The closing one must
          // end the text, and an empty pair or several dimensions such as "[2,3]" are refused, as
          // neither is an integer.
          const std::size_t ouvre = annonce->rfind('['), ferme = annonce->rfind(']');
          int64_t annonces = 0;
          if (ouvre == std::string::npos || ferme != annonce->size() - 1 ||
              !LireEntierSoap(std::string_view(*annonce).substr(ouvre + 1, ferme - ouvre - 1), 0, INT64_MAX, annonces))
            throw ESoapErreur(MessagesSoap_RS_TypeTableauIncorrect().arg(AChemin.Texte(), TexteSoap(*annonce)));
          if (annonces != nombre)
            throw ESoapErreur(MessagesSoap_RS_TableauMalAnnonce().arg(AChemin.Texte()).arg(annonces).arg(nombre));
        }
        const TTypeInfo& type = *AType.Type;
        // Must come before the loop: ElementTableau gives the place of an item in the array as
        // sized here.
        type.SetLongueurTableau(AValeur, nombre);
        int64_t k = 0;
        for (int32_t c = element.PremierEnfant; c != TDocumentSoap::cAucun; c = FDocument.Element(c).Suivant, ++k)
          Lire(c, *AType.Element, type.ElementTableau(AValeur, k), TCheminSoap{&AChemin, {}, k}, AReferences);
        break;
      }
    }
  }

 private:
  // Follows href from element to element until one has no local reference, and returns that one.
  // An href that does not start with '#' is not followed, and the element is read as it stands.
  int32_t Dereferencer(int32_t AElement, const TCheminSoap& AChemin, int& AReferences) {
    for (;;) {
      const std::string* reference = FDocument.Attribut(AElement, {}, "href");
      if (!reference || reference->empty() || reference->front() != '#') return AElement;
      if (++AReferences > cReferencesMaxSoap)
        throw ESoapErreur(MessagesSoap_RS_ReferencesTropProfondes().arg(AChemin.Texte()).arg(cReferencesMaxSoap));
      // Built at the first reference only, so a message without any does not pay for it.
      if (!FIdentifiantsFaits) {
        FIdentifiantsFaits = true;
        // emplace keeps the first entry, so when an id is repeated the first element in the
        // document's numbering is the one referred to.
        for (int32_t k = 0; k < FDocument.NombreElements(); ++k)
          if (const std::string* id = FDocument.Attribut(k, {}, "id")) FIdentifiants.emplace(*id, k);
      }
      auto cible = FIdentifiants.find(std::string_view(*reference).substr(1));
      if (cible == FIdentifiants.end())
        throw ESoapErreur(MessagesSoap_RS_ReferenceInconnue().arg(AChemin.Texte(), TexteSoap(*reference)));
      AElement = cible->second;
    }
  }
  bool EstNul(int32_t AElement) const {
    for (const std::string_view espace : cEspacesXsiSoap)
      if (const std::string* nul = FDocument.Attribut(AElement, espace, "nil")) {
        // The first namespace that has the attribute decides: nil="false" there ends the search.
        const std::string_view t = SansBlancsSoap(*nul);
        return t == "true" || t == "1";
      }
    return false;
  }
  int64_t Entier(const std::string& ATexte, int64_t AMin, int64_t AMax, const TCheminSoap& AChemin,
                 const TTypeSoap& AType) const {
    int64_t valeur = 0;
    if (!LireEntierSoap(ATexte, AMin, AMax, valeur)) Refuser(ATexte, AChemin, AType);
    return valeur;
  }
  // Does not return, which lets callers go on as if the value were valid after the test that leads
  // here.
  [[noreturn]] static void Refuser(const std::string& ATexte, const TCheminSoap& AChemin, const TTypeSoap& AType) {
    QString texte = TexteSoap(ATexte);
    // A text over 64 characters is cut to 61 and three dots, 64 in all, so that a large value does
    // not fill the message.
    if (texte.size() > 64) texte = texte.left(61) + QStringLiteral("...");
    throw ESoapErreur(MessagesSoap_RS_ValeurIncorrecte().arg(texte, AChemin.Texte(),
                                                             (AType.EspaceXsd ? QStringLiteral("xsd:") : QString()) + AType.Nom));
  }

  // Only references are kept: the document and the limits must outlive the reader.
  const TDocumentSoap& FDocument;
  const TLimitesSoap& FLimites;
  int64_t FValeurs = 0;
  bool FIdentifiantsFaits = false;
  // The keys are views of the id attributes held by FDocument, not copies.
  std::unordered_map<std::string_view, int32_t> FIdentifiants;
};

// ---------------------------------------------------------------------------
// Writing.

// ATexte in UTF-8 with what XML must escape escaped (the double quote too in
// an attribute, CR as a reference so that it reads back); a character XML
// cannot hold raises.
void AjouterTexteXmlSoap(QByteArray& ASortie, const QByteArray& ATexte, bool AAttribut = false) {
  const char* debut = ATexte.constData();
  const char* fin = debut + ATexte.size();
  // Start of the characters not yet copied. Plain runs are appended in one go: for "ab&c", "ab"
  // goes out when '&' is met, then the replacement, and "c" after the loop.
  const char* morceau = debut;
  for (const char* p = debut; p < fin; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const char* remplacement = nullptr;
    switch (c) {
      case '&': remplacement = "&amp;"; break;
      case '<': remplacement = "&lt;"; break;
      case '>': remplacement = "&gt;"; break;
      case '\r': remplacement = "&#13;"; break;
      case '"': remplacement = AAttribut ? "&quot;" : nullptr; break;
      case '\t': remplacement = AAttribut ? "&#9;" : nullptr; break;
      case '\n': remplacement = AAttribut ? "&#10;" : nullptr; break;
      default:
        // Tab, line feed and CR have their own cases above, so c < 0x20 is a forbidden control
        // character here. U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8: masking the low
        // bit of the third byte catches both, and that bit then tells which one to report.
        if (c < 0x20 || (c == 0xEF && fin - p >= 3 && static_cast<unsigned char>(p[1]) == 0xBF &&
                         (static_cast<unsigned char>(p[2]) & 0xFE) == 0xBE))
          throw ESoapErreur(MessagesSoap_RS_CaractereInterdit().arg(
              c < 0x20 ? uint32_t(c) : 0xFFFEu + (static_cast<unsigned char>(p[2]) & 1u), 4, 16, QLatin1Char('0')));
        break;
    }
    if (!remplacement) continue;
    ASortie.append(morceau, p - morceau);
    ASortie.append(remplacement);
    morceau = p + 1;
  }
  ASortie.append(morceau, fin - morceau);
}

void AjouterSoap(QByteArray& ASortie, std::string_view ATexte) { ASortie.append(ATexte.data(), qsizetype(ATexte.size())); }

class TEcrivainValeursSoap {
 public:
  // Writes straight into ASortie, which the caller goes on extending; what the caller appends
  // between two calls lands between their outputs.
  TEcrivainValeursSoap(QByteArray& ASortie, TOptionsSoap AOptions, bool AReferences)
      : S(ASortie),
        FReferences(AReferences),
        FTableauxLitteraux(AOptions.Contient(TOptionSoap::soLiteralArray)),
        FChampsQualifies(AOptions.Contient(TOptionSoap::soChampsStructAvecNS)) {}

  // One accessor and its value.
  void Valeur(std::string_view ANom, bool AQualifie, const TTypeSoap& AType, const void* AValeur) {
    Ouvrir(ANom, AQualifie);
    switch (AType.Genre) {
      case TypeGenreSoap::gsRecord:
        // The element is closed on the spot and the record itself is left for References. Items of
        // an array come through here too, so an array of records becomes a list of href.
        if (FReferences) {
          S += " href=\"#";
          S += QByteArray::number(FProchain);
          S += "\"/>";
          // Keeps the address and not a copy: the value must stay alive and in place until
          // References has run. The id stored is the number just written in the href.
          FEnAttente.push_back({&AType, AValeur, FProchain++});
          return;
        }
        Type(AType);
        S += '>';
        Champs(AType, AValeur);
        break;
      case TypeGenreSoap::gsTableau: {
        const TTypeInfo& type = *AType.Type;
        const int64_t nombre = type.LongueurTableau(AValeur);
        // In literal mode an array carries neither its type nor its length, just its items.
        if (!FTableauxLitteraux) {
          Type(AType);
          S += " SOAP-ENC:arrayType=\"";
          Prefixe(*AType.Element);
          AjouterSoap(S, AType.Element->Nom8);
          S += '[';
          S += QByteArray::number(nombre);
          S += "]\"";
        }
        S += '>';
        for (int64_t k = 0; k < nombre; ++k)
          Valeur("item", false, *AType.Element, type.ElementTableau(const_cast<void*>(AValeur), k));
        break;
      }
      default:
        Type(AType);
        S += '>';
        Scalaire(AType, AValeur);
        break;
    }
    Fermer(ANom, AQualifie);
  }

  // The multi-reference values waiting, and those they refer to in turn.
  void References() {
    // By index and with the size read anew each time, because writing a record may queue the
    // records it contains.
    for (std::size_t k = 0; k < FEnAttente.size(); ++k) {
      // A copy, since Champs may grow FEnAttente and move its entries while this one is in use.
      const TEnAttente attente = FEnAttente[k];
      S += '<';
      Prefixe(*attente.Type);
      AjouterSoap(S, attente.Type->Nom8);
      S += " id=\"";
      S += QByteArray::number(attente.Id);
      S += '"';
      Type(*attente.Type);
      S += '>';
      Champs(*attente.Type, attente.Valeur);
      S += "</";
      Prefixe(*attente.Type);
      AjouterSoap(S, attente.Type->Nom8);
      S += '>';
    }
    FEnAttente.clear();
  }
  bool ReferencesEnAttente() const { return !FEnAttente.empty(); }

  // Writes the fields without an element around them, for callers that have already opened one.
  void Champs(const TTypeSoap& AType, const void* AValeur) {
    for (const TTypeSoap::TChamp& c : AType.Champs)
      Valeur(c.Nom8, FChampsQualifies, *c.Type, static_cast<const char*>(AValeur) + c.Offset);
  }

 private:
  struct TEnAttente {
    const TTypeSoap* Type;
    const void* Valeur;
    int Id;
  };

  void Ouvrir(std::string_view ANom, bool AQualifie) {
    S += '<';
    if (AQualifie) S += "NS2:";
    AjouterSoap(S, ANom);
  }
  void Fermer(std::string_view ANom, bool AQualifie) {
    S += "</";
    if (AQualifie) S += "NS2:";
    AjouterSoap(S, ANom);
    S += '>';
  }
  void Prefixe(const TTypeSoap& AType) { S += AType.EspaceXsd ? "xsd:" : "NS2:"; }
  void Type(const TTypeSoap& AType) {
    if (FTableauxLitteraux && AType.Genre == TypeGenreSoap::gsTableau) return;
    S += " xsi:type=\"";
    Prefixe(AType);
    AjouterSoap(S, AType.Nom8);
    S += '"';
  }
  void Scalaire(const TTypeSoap& AType, const void* AValeur) {
    switch (AType.Genre) {
      case TypeGenreSoap::gsBooleen: S += *static_cast<const bool*>(AValeur) ? "true" : "false"; break;
      case TypeGenreSoap::gsEntier: S += QByteArray::number(*static_cast<const int32_t*>(AValeur)); break;
      case TypeGenreSoap::gsCardinal: S += QByteArray::number(*static_cast<const uint32_t*>(AValeur)); break;
      case TypeGenreSoap::gsMot: S += QByteArray::number(*static_cast<const uint16_t*>(AValeur)); break;
      case TypeGenreSoap::gsTexte: AjouterTexteXmlSoap(S, static_cast<const QString*>(AValeur)->toUtf8()); break;
      case TypeGenreSoap::gsOctets: {
        const auto& octets = *static_cast<const TByteDynArray*>(AValeur);
        // fromRawData only borrows the bytes, which is enough as toBase64 makes its own result
        // within the same expression.
        S += QByteArray::fromRawData(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size())).toBase64();
        break;
      }
      case TypeGenreSoap::gsDateHeure: {
        char tampon[cTailleMaxTexteXsd];
        S.append(tampon, qsizetype(EcrireXSDateTime(*static_cast<const TXSDateTime*>(AValeur), tampon)));
        break;
      }
      case TypeGenreSoap::gsHeure: {
        char tampon[cTailleMaxTexteXsd];
        S.append(tampon, qsizetype(EcrireXSTime(*static_cast<const TXSTime*>(AValeur), tampon)));
        break;
      }
      case TypeGenreSoap::gsEnumeration: {
        const uint32_t ordinal = AType.Type->OrdinalNonSigne(AValeur);
        // The ordinal is checked before it is used as an index; one without a name writes no text.
        if (ordinal < AType.Valeurs8.size()) AjouterSoap(S, AType.Valeurs8[ordinal]);
        break;
      }
      default: break;
    }
  }

  QByteArray& S;
  bool FReferences;
  bool FTableauxLitteraux;
  bool FChampsQualifies;
  // Numbers run over the whole message, since one writer serves all its parameters; the ids are
  // thus unique in it.
  int FProchain = 1;
  std::vector<TEnAttente> FEnAttente;
};

// Declares the prefixes that TEcrivainValeursSoap writes without declaring them, so its output
// must stand inside an element that has these. The types' namespace is escaped as it is not a
// constant.
void DeclarationsEspacesSoap(QByteArray& ASortie, const QString& AEspaceTypes) {
  ASortie += " xmlns:xsd=\"";
  ASortie += cEspaceXsd;
  ASortie += "\" xmlns:xsi=\"";
  ASortie += cEspaceXsi;
  ASortie += "\" xmlns:SOAP-ENC=\"";
  ASortie += cEspaceEncodageSoap;
  ASortie += "\" xmlns:NS2=\"";
  AjouterTexteXmlSoap(ASortie, AEspaceTypes.toUtf8(), true);
  ASortie += '"';
}

// The envelope and its Body of a message read; raises ESoapErreur.
int32_t CorpsSoap(const TDocumentSoap& ADocument, std::string_view& AEspace) {
  const TDocumentSoap::TElement& enveloppe = ADocument.Element(0);
  // AEspace is a view into the document. Body is then sought in this same namespace, so an
  // envelope that mixes SOAP 1.1 and 1.2 is refused.
  AEspace = ADocument.EspaceDe(enveloppe.Espace);
  if (enveloppe.Local != "Envelope" || (AEspace != cEspaceEnveloppeSoap11 && AEspace != cEspaceEnveloppeSoap12))
    throw ESoapErreur(MessagesSoap_RS_PasUneEnveloppe().arg(TexteSoap(enveloppe.Local)));
  const int32_t corps = ADocument.Enfant(0, AEspace, "Body");
  if (corps == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_SansCorps());
  return corps;
}

// The child of AParent named ANom (exactly, else without regard to ASCII case).
int32_t EnfantNommeSoap(const TDocumentSoap& ADocument, int32_t AParent, const TParametreSoap& AParametre) {
  // Two passes, so that an exact name wins even when a child differing only by case comes before
  // it. Among equals the first child wins.
  for (int32_t c = ADocument.Element(AParent).PremierEnfant; c != TDocumentSoap::cAucun; c = ADocument.Element(c).Suivant)
    if (ADocument.Element(c).Local == AParametre.Nom8) return c;
  for (int32_t c = ADocument.Element(AParent).PremierEnfant; c != TDocumentSoap::cAucun; c = ADocument.Element(c).Suivant)
    if (QString::compare(TexteSoap(ADocument.Element(c).Local), AParametre.Nom, Qt::CaseInsensitive) == 0) return c;
  return TDocumentSoap::cAucun;
}

// The text of a fault: SOAP 1.1's faultstring, SOAP 1.2's Reason/Text.
QString TexteFauteSoap(const TDocumentSoap& ADocument, int32_t AFaute, std::string_view AEspace) {
  // Tried in order: faultstring without a namespace, faultstring in that of the envelope, then
  // Reason/Text.
  int32_t texte = ADocument.Enfant(AFaute, {}, "faultstring");
  if (texte == TDocumentSoap::cAucun) texte = ADocument.Enfant(AFaute, AEspace, "faultstring");
  if (texte == TDocumentSoap::cAucun) {
    const int32_t raison = ADocument.Enfant(AFaute, AEspace, "Reason");
    if (raison != TDocumentSoap::cAucun) texte = ADocument.Enfant(raison, AEspace, "Text");
  }
  // A blank text counts as none: the message then gives the fault code, which says more to the
  // caller.
  if (texte != TDocumentSoap::cAucun && !SansBlancsSoap(ADocument.Element(texte).Texte).empty())
    return TexteSoap(ADocument.Element(texte).Texte);
  int32_t code = ADocument.Enfant(AFaute, {}, "faultcode");
  if (code == TDocumentSoap::cAucun) {
    const int32_t code12 = ADocument.Enfant(AFaute, AEspace, "Code");
    if (code12 != TDocumentSoap::cAucun) code = ADocument.Enfant(code12, AEspace, "Value");
  }
  return MessagesSoap_RS_FauteSansTexte().arg(code == TDocumentSoap::cAucun ? QString()
                                                                           : TexteSoap(ADocument.Element(code).Texte));
}

// A value of the frame takes the one read (swapped: the read one is freed with its holder).
void RemplacerValeurSoap(const TTypeInfo& AType, void* ADestination, void* ASource) {
  // With operations the values are exchanged, so the old one ends up in ASource and is destroyed
  // there. A type without them owns nothing to free, and copying its bytes is enough.
  if (AType.Operations)
    AType.Operations->Echanger(ADestination, ASource);
  else
    std::memcpy(ADestination, ASource, AType.Taille);
}

}  // namespace

QByteArray EcrireRequeteSoap(const TRegistreSoap& ARegistre, const TPortSoap& APort, const TOperationSoap& AOperation,
                             void* const* ATrame, TOptionsSoap AOptions) {
  QByteArray s;
  s.reserve(2048);
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<soapenv:Envelope xmlns:soapenv=\"";
  s += cEspaceEnveloppeSoap11;
  s += '"';
  DeclarationsEspacesSoap(s, ARegistre.EspaceTypes());
  s += "><soapenv:Body soapenv:encodingStyle=\"";
  s += cEspaceEncodageSoap;
  s += "\"><NS1:";
  AjouterSoap(s, AOperation.Nom8);
  s += " xmlns:NS1=\"";
  AjouterTexteXmlSoap(s, APort.EspaceInterface.toUtf8(), true);
  s += "\">";
  TEcrivainValeursSoap ecrivain(s, AOptions, AOptions.Contient(TOptionSoap::soSendMultiRefObj));
  // ATrame holds the result's place if there is one, then the interface, then the parameters. With
  // a result, parameter 0 is thus at ATrame[2]; without one, at ATrame[1].
  const std::size_t premier = AOperation.Resultat ? 2 : 1;
  // k counts all the parameters, those not sent included, because each has its place in the frame.
  for (std::size_t k = 0; k < AOperation.Parametres.size(); ++k)
    if (AOperation.Parametres[k].Entree)
      ecrivain.Valeur(AOperation.Parametres[k].Nom8, false, *AOperation.Parametres[k].Type, ATrame[premier + k]);
  // Decides where the queued records go: inside the call element, or after it as its siblings in
  // Body. One of the two calls must run, or the href already written would lead nowhere.
  const bool dansLeCorps = AOptions.Contient(TOptionSoap::soRootRefNodesToBody);
  if (!dansLeCorps) ecrivain.References();
  s += "</NS1:";
  AjouterSoap(s, AOperation.Nom8);
  s += '>';
  if (dansLeCorps) ecrivain.References();
  s += "</soapenv:Body></soapenv:Envelope>";
  return s;
}

void LireReponseSoap(const TRegistreSoap&, const TOperationSoap& AOperation, const QByteArray& AOctets,
                     void* const* ATrame, const TLimitesSoap& ALimites) {
  const TDocumentSoap document = TDocumentSoap::Lire(AOctets, ALimites);
  std::string_view espace;
  const int32_t corps = CorpsSoap(document, espace);
  const int32_t reponse = document.Element(corps).PremierEnfant;
  if (reponse == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_CorpsSansAppel());
  // Looked at before any value is read. The namespace must be the envelope's, so an operation's
  // own element called Fault is not taken for one.
  if (document.Element(reponse).Local == "Fault" && document.EspaceDe(document.Element(reponse).Espace) == espace)
    throw ERemotableException(TexteFauteSoap(document, reponse, espace));

  // Everything is read here first: if any value is refused, the exception leaves the caller's
  // frame untouched.
  TValeursAppelSoap valeurs(AOperation);
  std::vector<bool> lus(AOperation.Parametres.size(), false);
  TLecteurValeursSoap lecteur(document, ALimites);
  if (AOperation.Resultat) {
    // Only its names are used by EnfantNommeSoap, hence the null type.
    static const TParametreSoap cRetour{QStringLiteral("return"), "return", nullptr, false, true};
    int32_t element = EnfantNommeSoap(document, reponse, cRetour);
    // Without a child named "return", the result is the first child that is not named like an out
    // parameter. For a response with ATotal and then Reponse, where ATotal is an out parameter,
    // Reponse is taken.
    for (int32_t c = document.Element(reponse).PremierEnfant; c != TDocumentSoap::cAucun && element == TDocumentSoap::cAucun;
         c = document.Element(c).Suivant) {
      bool parametre = false;
      for (const TParametreSoap& p : AOperation.Parametres)
        if (p.Sortie && QString::compare(TexteSoap(document.Element(c).Local), p.Nom, Qt::CaseInsensitive) == 0)
          parametre = true;
      if (!parametre) element = c;
    }
    if (element == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_ResultatManquant().arg(AOperation.Nom));
    lecteur.Lire(element, *AOperation.Resultat, valeurs.Resultat(), TCheminSoap{nullptr, "return"});
  }
  for (std::size_t k = 0; k < AOperation.Parametres.size(); ++k) {
    const TParametreSoap& p = AOperation.Parametres[k];
    if (!p.Sortie) continue;
    const int32_t element = EnfantNommeSoap(document, reponse, p);
    // Unlike the result, an out parameter may be absent: lus[k] stays false and the caller's
    // variable keeps its value.
    if (element == TDocumentSoap::cAucun) continue;
    lecteur.Lire(element, *p.Type, valeurs.Parametre(k), TCheminSoap{nullptr, p.Nom8});
    lus[k] = true;
  }
  // Everything read: the frame takes it.
  const std::size_t premier = AOperation.Resultat ? 2 : 1;
  if (AOperation.Resultat) RemplacerValeurSoap(*AOperation.Resultat->Type, ATrame[0], valeurs.Resultat());
  for (std::size_t k = 0; k < AOperation.Parametres.size(); ++k)
    if (lus[k]) RemplacerValeurSoap(*AOperation.Parametres[k].Type->Type, ATrame[premier + k], valeurs.Parametre(k));
}

// ---------------------------------------------------------------------------

TValeursAppelSoap::TValeursAppelSoap(const TOperationSoap& AOperation) : FDecalage(AOperation.Resultat ? 1 : 0) {
  // The result, when there is one, comes first, so FDecalage is the index of parameter 0.
  if (AOperation.Resultat) FValeurs.emplace_back(AOperation.Resultat->Type, nullptr);
  for (const TParametreSoap& p : AOperation.Parametres) FValeurs.emplace_back(p.Type->Type, nullptr);
  // Rounds a size up to whole max_align_t slots, so that each value starts suitably aligned. With
  // slots of 16 bytes, 24 bytes take (24 + 15) / 16 = 2.
  const auto emplacements = [](std::size_t ATaille) {
    return (ATaille + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  };
  std::size_t total = 0;
  for (const auto& v : FValeurs) total += emplacements(v.first->Taille);
  FMemoire = std::make_unique<std::max_align_t[]>(total ? total : 1);  // zeroed: the empty value of plain types
  std::size_t place = 0;
  for (auto& v : FValeurs) {
    v.second = &FMemoire[place];
    place += emplacements(v.first->Taille);
  }
  // A value that cannot be made (no memory) leaves those made before freed.
  struct TGardeValeurs {
    // The destructor of TValeursAppelSoap does not run when its constructor throws, so this guard
    // destroys what was built, last first. FMemoire frees the memory itself.
    std::vector<std::pair<const TTypeInfo*, void*>>& Valeurs;
    std::size_t Faites = 0;
    ~TGardeValeurs() {
      while (Faites-- > 0)
        if (const TOperationsValeur* o = Valeurs[Faites].first->Operations) o->Detruire(Valeurs[Faites].second);
    }
  } garde{FValeurs};
  // Faites goes up only after Construire has returned, so a value whose construction fails is not
  // destroyed.
  for (; garde.Faites < FValeurs.size(); ++garde.Faites)
    if (const TOperationsValeur* o = FValeurs[garde.Faites].first->Operations) o->Construire(FValeurs[garde.Faites].second);
  // All is built: the guard has nothing left to undo, and the values now belong to the object's
  // own destructor.
  garde.Faites = 0;
}

TValeursAppelSoap::~TValeursAppelSoap() {
  for (auto& v : FValeurs)
    if (const TOperationsValeur* o = v.first->Operations) o->Detruire(v.second);
}

// The layout is the one EcrireRequeteSoap expects: result, interface, parameters. Its pointers
// lead into this object, so what the call writes is what EcrireReponseSoap reads. The returned
// array is good until the next call of Trame or the end of the object.
void* const* TValeursAppelSoap::Trame(void* AInterface) {
  FTrame.clear();
  if (FDecalage) FTrame.push_back(FValeurs[0].second);
  FTrame.push_back(AInterface);
  for (std::size_t k = FDecalage; k < FValeurs.size(); ++k) FTrame.push_back(FValeurs[k].second);
  return FTrame.data();
}

TRequeteSoap LireRequeteSoap(const TRegistreSoap& ARegistre, const QString& AAction, const QByteArray& AOctets,
                             const TLimitesSoap& ALimites) {
  const TDocumentSoap document = TDocumentSoap::Lire(AOctets, ALimites);
  const TDocumentSoap::TElement& enveloppe = document.Element(0);
  const std::string_view espace = document.EspaceDe(enveloppe.Espace);
  if (enveloppe.Local != "Envelope" || (espace != cEspaceEnveloppeSoap11 && espace != cEspaceEnveloppeSoap12))
    throw ESoapErreur(MessagesSoap_RS_PasUneEnveloppe().arg(TexteSoap(enveloppe.Local)));
  const int32_t corps = document.Enfant(0, espace, "Body");
  if (corps == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_SansCorps());
  const int32_t appel = document.Element(corps).PremierEnfant;
  if (appel == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_CorpsSansAppel());
  const TDocumentSoap::TElement& elementAppel = document.Element(appel);

  QString action = AAction.trimmed();
  // The action may arrive between quotes, as SOAP 1.1 has it in the HTTP header. The size test
  // keeps a lone quote, which both starts and ends the text, from being cut as a pair.
  if (action.size() >= 2 && action.startsWith(u'"') && action.endsWith(u'"')) action = action.mid(1, action.size() - 2).trimmed();
  const TPortSoap* port = action.isEmpty() ? nullptr : ARegistre.PortParAction(action);
  // Also the way out when an action is given but matches no port.
  if (!port) port = ARegistre.PortParEspace(document.EspaceDe(elementAppel.Espace));
  if (!port)
    throw ESoapErreur(MessagesSoap_RS_ServiceInconnu().arg(action, TexteSoap(document.EspaceDe(elementAppel.Espace))));
  // The operation comes from the name of the body's element; the action has served only to choose
  // the port.
  const TOperationSoap* operation = port->Operation(elementAppel.Local);
  if (!operation) throw ESoapErreur(MessagesSoap_RS_OperationInconnue().arg(TexteSoap(elementAppel.Local), port->NomPort));

  // The values are made before reading, so that parameters which are not read, the out ones among
  // them, already hold a valid value for the call.
  TRequeteSoap requete{port, operation, std::make_unique<TValeursAppelSoap>(*operation)};
  TLecteurValeursSoap lecteur(document, ALimites);
  for (std::size_t k = 0; k < operation->Parametres.size(); ++k) {
    const TParametreSoap& p = operation->Parametres[k];
    if (!p.Entree) continue;
    int32_t element = TDocumentSoap::cAucun;
    // Exact name first, then without regard to case, as for the children of a response.
    for (int32_t c = elementAppel.PremierEnfant; c != TDocumentSoap::cAucun && element == TDocumentSoap::cAucun;
         c = document.Element(c).Suivant)
      if (document.Element(c).Local == p.Nom8) element = c;
    for (int32_t c = elementAppel.PremierEnfant; c != TDocumentSoap::cAucun && element == TDocumentSoap::cAucun;
         c = document.Element(c).Suivant)
      if (QString::compare(TexteSoap(document.Element(c).Local), p.Nom, Qt::CaseInsensitive) == 0) element = c;
    // An in parameter must be present. To pass no value, a sender marks the element nil, and the
    // initial value is used.
    if (element == TDocumentSoap::cAucun) throw ESoapErreur(MessagesSoap_RS_ParametreManquant().arg(p.Nom, operation->Nom));
    lecteur.Lire(element, *p.Type, requete.Valeurs->Parametre(k), TCheminSoap{nullptr, p.Nom8});
  }
  return requete;
}

// To be called once the operation has run on the frame of ARequete.Valeurs, since the result and
// the out parameters are taken from there.
QByteArray EcrireReponseSoap(const TRegistreSoap& ARegistre, const TRequeteSoap& ARequete, TOptionsSoap AOptions) {
  const TOperationSoap& operation = *ARequete.Operation;
  QByteArray s;
  s.reserve(4096);
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<soapenv:Envelope xmlns:soapenv=\"";
  s += cEspaceEnveloppeSoap11;
  s += '"';
  DeclarationsEspacesSoap(s, ARegistre.EspaceTypes());
  s += "><soapenv:Body soapenv:encodingStyle=\"";
  s += cEspaceEncodageSoap;
  s += "\"><NS1:";
  AjouterSoap(s, operation.Nom8);
  s += "Response xmlns:NS1=\"";
  AjouterTexteXmlSoap(s, ARequete.Port->EspaceInterface.toUtf8(), true);
  s += "\">";
  TEcrivainValeursSoap ecrivain(s, AOptions, AOptions.Contient(TOptionSoap::soSendMultiRefObj));
  // The result comes first under the name "return", the one LireReponseSoap looks for before any
  // other.
  if (operation.Resultat) ecrivain.Valeur("return", false, *operation.Resultat, ARequete.Valeurs->Resultat());
  for (std::size_t k = 0; k < operation.Parametres.size(); ++k)
    if (operation.Parametres[k].Sortie)
      ecrivain.Valeur(operation.Parametres[k].Nom8, false, *operation.Parametres[k].Type, ARequete.Valeurs->Parametre(k));
  const bool dansLeCorps = AOptions.Contient(TOptionSoap::soRootRefNodesToBody);
  if (!dansLeCorps) ecrivain.References();
  s += "</NS1:";
  AjouterSoap(s, operation.Nom8);
  s += "Response>";
  if (dansLeCorps) ecrivain.References();
  s += "</soapenv:Body></soapenv:Envelope>";
  return s;
}

// AMessage alone makes a complete fault; the detail is added only when both ARegistre and AFaute
// are given.
QByteArray EcrireFauteSoap(const QString& AMessage, const TRegistreSoap* ARegistre, const ERemotableException* AFaute) {
  QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<soapenv:Envelope xmlns:soapenv=\"";
  s += cEspaceEnveloppeSoap11;
  s += "\" >\r\n  <soapenv:Body>\r\n    <soapenv:Fault>\r\n      <faultcode>soapenv:Server</faultcode>\r\n"
       "      <faultstring>";
  // A character XML cannot hold would spoil the whole envelope: it stands as U+FFFD.
  QString message = EchapperCaracteresXml(AMessage, false);
  // Changed and not refused, unlike in AjouterTexteXmlSoap, because raising here would lose the
  // very message to report.
  for (QChar& c : message)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = QChar(0xFFFD);
  s += message.toUtf8();
  s += "</faultstring>\r\n";
  if (AFaute && ARegistre) {
    // The exception's class name serves as both the element and its type.
    const QByteArray nom = AFaute->ClassName().toUtf8();
    s += "      <detail>\r\n        <NS2:";
    s += nom;
    // The envelope of a fault declares only soapenv, so this element has to bring the NS2 and xsi
    // prefixes that it uses.
    DeclarationsEspacesSoap(s, ARegistre->EspaceTypes());
    s += " xsi:type=\"NS2:";
    s += nom;
    s += "\">";
    // An exception without described properties, or whose type the registry does not know, still
    // gets its detail element, which is then empty.
    const TTypeSoap* proprietes = AFaute->TypeProprietes() ? ARegistre->TypeSoap(AFaute->TypeProprietes()) : nullptr;
    if (proprietes && AFaute->ValeurProprietes()) {
      // Without references: records are written in place, since nothing here calls References to
      // write them afterwards.
      TEcrivainValeursSoap ecrivain(s, {}, false);
      ecrivain.Champs(*proprietes, AFaute->ValeurProprietes());
    }
    s += "</NS2:";
    s += nom;
    s += ">\r\n      </detail>\r\n";
  }
  s += "    </soapenv:Fault>\r\n  </soapenv:Body>\r\n</soapenv:Envelope>";
  return s;
}

}  // namespace ks
