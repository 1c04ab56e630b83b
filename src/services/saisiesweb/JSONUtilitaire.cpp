/*
 * Reads and writes the JSON trees exchanged with the web spaces, as static helpers working on
 * plain tree nodes. A text goes through Parse, which bounds its size and depth before building a
 * tree. The getters then look names up through Paire, and typed variables through VariableDe. They
 * don't throw on a missing or mistyped value: they reset their output to a default and return
 * false or null. The setters go through AddPair, and ToStr turns the tree back into text. The
 * pointers the getters return point inside the tree, so they last no longer than the nodes they
 * designate.
 */
#include "services/saisiesweb/JSONUtilitaire.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "database/xi/ListesValeurs.h"
#include "network/transport/Trames.h"

namespace ks {

namespace {

std::string EnUtf8(const QString& ATexte) {
  const QByteArray octets = ATexte.toUtf8();
  return std::string(octets.constData(), std::size_t(octets.size()));
}

QString DepuisUtf8(const std::string& ATexte) { return QString::fromUtf8(ATexte.data(), qsizetype(ATexte.size())); }

// The deepest nesting of the text's arrays and objects, counted outside its
// strings, stopping once it passes AMax (a text that is not JSON gives some
// depth: the parser refuses it anyway).
bool ProfondeurAuPlus(const QByteArray& ATexte, int32_t AMax) {
  int32_t profondeur = 0;
  bool dansChaine = false;
  bool echappement = false;
  for (const char c : ATexte) {
    if (dansChaine) {
      // An escaped character can't end the string: in "a\"[" the second quote is skipped, so the
      // bracket after it is still text and isn't counted.
      if (echappement)
        echappement = false;
      else if (c == '\\')
        echappement = true;
      else if (c == '"')
        dansChaine = false;
      continue;
    }
    if (c == '"') {
      dansChaine = true;
    } else if (c == '[' || c == '{') {
      // The depth AMax itself is accepted: with AMax at 2, "[[" passes and the third "[" stops the
      // scan.
      if (++profondeur > AMax) return false;
    } else if (c == ']' || c == '}') {
      --profondeur;
    }
  }
  return true;
}

// Accepts a null or non-object AObjet and answers null, so lookups can be chained without testing
// each level.
const TJSONValeur* Paire(const TJSONValeur* AObjet, const QString& ANom) {
  if (!AObjet || !AObjet->is_object()) return nullptr;
  const auto it = AObjet->find(EnUtf8(ANom));
  return it == AObjet->end() ? nullptr : &*it;
}

// The integer of a JSON number without fraction nor exponent, as 64 bits
// (an unsigned above 2^63 - 1 keeps its bits).
bool Entier64(const TJSONValeur* AValeur, int64_t& AEntier) {
  AEntier = 0;
  if (!AValeur) return false;
  if (AValeur->is_number_unsigned()) {
    // The largest 64-bit unsigned value therefore comes out as -1; callers that need a range must
    // test it themselves.
    AEntier = int64_t(AValeur->get<uint64_t>());
    return true;
  }
  if (AValeur->is_number_integer()) {
    AEntier = AValeur->get<int64_t>();
    return true;
  }
  return false;
}

// A variable is an object holding its type under "_T" and its value under "V". With an empty ANom,
// AObjet is itself the variable; otherwise it is the pair of that name.
const TJSONValeur* VariableDe(const TJSONValeur* AObjet, const QString& ANom, TypeHttpVariable AType) {
  const TJSONValeur* variable = ANom.isEmpty() ? AObjet : Paire(AObjet, ANom);
  if (!variable || !variable->is_object()) return nullptr;
  TypeHttpVariable type;
  // The result must be tested as well as the type: on a missing or invalid "_T", GetTypeVariable
  // sets TypeHttpCategorie, which would otherwise match a caller asking for that type.
  if (!TJSONUtilitaire::GetTypeVariable(variable, type) || type != AType) return nullptr;
  return TJSONUtilitaire::GetValueVariable(variable);
}

}  // namespace

std::unique_ptr<TJSONValeur> TJSONUtilitaire::Parse(const QString& AChaine) {
  const QByteArray octets = AChaine.toUtf8();
  // The size is counted in UTF-8 bytes, not in characters, and a text of exactly the maximum
  // passes.
  if (octets.size() > TailleMaxDonneesTrame || !ProfondeurAuPlus(octets, cProfondeurMaxJSON)) return nullptr;
  try {
    auto valeur = std::make_unique<TJSONValeur>(
        TJSONValeur::parse(octets.constData(), octets.constData() + octets.size(), nullptr, false));
    // With exceptions turned off, the parser gives a discarded value for malformed text. It isn't
    // an object, so this test refuses both bad JSON and a valid array or scalar at the root.
    if (!valeur->is_object()) return nullptr;
    return valeur;
  } catch (const std::exception&) {
    return nullptr;
  }
}

QString TJSONUtilitaire::ToStr(const TJSONValeur* AObjet) {
  if (!AObjet) return QString();
  try {
    // Compact output with non-ASCII characters left as they are. The replace handler puts a
    // replacement character for invalid UTF-8, where the default one would throw.
    return DepuisUtf8(AObjet->dump(-1, ' ', false, TJSONValeur::error_handler_t::replace));
  } catch (const std::exception&) {
    return QString();
  }
}

// Returns AObjet itself, not the value added, or null when AObjet can't hold pairs.
TJSONValeur* TJSONUtilitaire::AddPair(TJSONValeur* AObjet, const QString& ANom, TJSONValeur AValeur) {
  if (!AObjet || !AObjet->is_object()) return nullptr;
  const std::string nom = EnUtf8(ANom);
  // emplace keeps the existing value when the name is already there, so the old pair must go
  // first. The new pair is then added last, which SetObjet and CreerTableau rely on when they
  // return back().
  AObjet->erase(nom);
  AObjet->emplace(nom, std::move(AValeur));
  return AObjet;
}

// A negative AGenre or APosition and an empty ALibelle leave their pair out, while 0 is written:
// (0, "", -1) gives {"G":0}.
TJSONValeur TJSONUtilitaire::CreerObjet(int32_t AGenre, const QString& ALibelle, int32_t APosition) {
  TJSONValeur objet = TJSONValeur::object();
  if (AGenre >= 0) objet.emplace("G", AGenre);
  if (!ALibelle.isEmpty()) objet.emplace("L", EnUtf8(ALibelle));
  if (APosition >= 0) objet.emplace("P", APosition);
  return objet;
}

// Returns the new inner object, ready to be filled. Setting the same name again destroys it, and
// the pointer with it.
TJSONValeur* TJSONUtilitaire::SetObjet(TJSONValeur* AObjet, const QString& ANom, const QString& ALibelle,
                                       int32_t AGenre) {
  if (!AddPair(AObjet, ANom, CreerObjet(AGenre, ALibelle, -1))) return nullptr;
  return &AObjet->back();
}

TJSONValeur* TJSONUtilitaire::AjouterObjet(TJSONValeur* AObjet, const QString& ANom, const TJSONValeur* AValeur) {
  // The value is copied when the argument is built, before AddPair erases anything, so AValeur may
  // even be the pair being replaced.
  return AValeur ? AddPair(AObjet, ANom, *AValeur) : nullptr;
}

TJSONValeur* TJSONUtilitaire::CreerTableau(TJSONValeur* AObjet, const QString& ANom) {
  if (!AddPair(AObjet, ANom, TJSONValeur::array())) return nullptr;
  return &AObjet->back();
}

void TJSONUtilitaire::SetString(TJSONValeur* AObjet, const QString& ANom, const QString& AValeur) {
  AddPair(AObjet, ANom, EnUtf8(AValeur));
}

void TJSONUtilitaire::SetInteger(TJSONValeur* AObjet, const QString& ANom, int32_t AValeur) {
  AddPair(AObjet, ANom, int64_t(AValeur));
}

void TJSONUtilitaire::SetCardinal(TJSONValeur* AObjet, const QString& ANom, uint32_t AValeur) {
  // A signed 64-bit integer holds the whole unsigned range, so 4294967295 is written as such and
  // not as -1.
  AddPair(AObjet, ANom, int64_t(AValeur));
}

void TJSONUtilitaire::SetBoolean(TJSONValeur* AObjet, const QString& ANom, bool AValeur) {
  AddPair(AObjet, ANom, AValeur);
}

const TJSONValeur* TJSONUtilitaire::GetValeur(const TJSONValeur* AObjet, const QString& ANom) {
  return Paire(AObjet, ANom);
}

bool TJSONUtilitaire::GetObjet(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& AValeur) {
  const TJSONValeur* v = Paire(AObjet, ANom);
  AValeur = v && v->is_object() ? v : nullptr;
  return AValeur != nullptr;
}

const TJSONValeur* TJSONUtilitaire::GetObjet(const TJSONValeur* AObjet, const QString& ANom) {
  const TJSONValeur* valeur;
  GetObjet(AObjet, ANom, valeur);
  return valeur;
}

bool TJSONUtilitaire::GetTableau(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& ATableau) {
  const TJSONValeur* v = Paire(AObjet, ANom);
  ATableau = v && v->is_array() ? v : nullptr;
  return ATableau != nullptr;
}

const TJSONValeur* TJSONUtilitaire::GetTableau(const TJSONValeur* AObjet, const QString& ANom) {
  const TJSONValeur* tableau;
  GetTableau(AObjet, ANom, tableau);
  return tableau;
}

std::vector<const TJSONValeur*> TJSONUtilitaire::GetItemsObject(const TJSONValeur* ATableau) {
  std::vector<const TJSONValeur*> items;
  if (!ATableau || !ATableau->is_array()) return items;
  // Elements that aren't objects are skipped, so a position in the result may differ from the
  // position in the array.
  for (const TJSONValeur& element : *ATableau)
    if (element.is_object()) items.push_back(&element);
  return items;
}

std::vector<const TJSONValeur*> TJSONUtilitaire::GetItemsObjectParEtats(const TJSONValeur* ATableau,
                                                                        const TypeXmlEtatsNoeud& AEtats) {
  std::vector<const TJSONValeur*> items = GetItemsObject(ATableau);
  // An empty set means no filter, not an empty result.
  if (AEtats.EstVide()) return items;
  std::erase_if(items, [&](const TJSONValeur* AItem) {
    TypeXmlEtatNoeud etat;
    // An item without a valid "E" counts as XmlEtatNoeud_Aucun, so it stays only if AEtats
    // contains that state.
    GetEtat(AItem, etat);
    return !AEtats.Contient(etat);
  });
  return items;
}

// Returns true even when "E" is absent or out of range; only AEtat, then XmlEtatNoeud_Aucun,
// tells.
bool TJSONUtilitaire::GetEtat(const TJSONValeur* AObjet, TypeXmlEtatNoeud& AEtat) {
  uint32_t etat = 0;
  const bool lu = GetCardinal(AObjet, QStringLiteral("E"), etat);
  AEtat = lu && etat <= uint32_t(TypeXmlEtatNoeud::XmlEtatNoeud_FilsModification)
              ? TypeXmlEtatNoeud(etat)
              : TypeXmlEtatNoeud::XmlEtatNoeud_Aucun;
  return true;
}

bool TJSONUtilitaire::GetLibelle(const TJSONValeur* AObjet, QString& ALibelle) {
  return GetString(AObjet, QStringLiteral("L"), cTailleMaxChaineJSON, ALibelle);
}

// Turns each lone CR, lone LF or CR LF pair into one CR LF, then cuts to ATailleMax. A negative
// size means the default maximum, and 0 means no limit.
QString TJSONUtilitaire::NormaliserChaine(const QString& AValeur, int32_t ATailleMax) {
  QString texte;
  texte.reserve(AValeur.size());
  for (qsizetype i = 0; i < AValeur.size(); ++i) {
    const QChar c = AValeur[i];
    if (c == u'\r') {
      texte += QStringLiteral("\r\n");
      if (i + 1 < AValeur.size() && AValeur[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      texte += QStringLiteral("\r\n");
    } else {
      texte += c;
    }
  }
  // The limit applies after the line breaks have grown: "a\nb" counts as 4 characters, not 3.
  const qsizetype limite = ATailleMax < 0 ? cTailleMaxChaineJSON : ATailleMax;
  if (limite > 0 && texte.size() > limite) {
    texte.truncate(limite);
    // The cut may fall inside a surrogate pair: a letter and an emoji take 3 units, and a limit of
    // 2 would leave half the emoji, so the result is the letter alone.
    if (texte.back().isHighSurrogate()) texte.chop(1);
  }
  return texte;
}

bool TJSONUtilitaire::GetString(const TJSONValeur* AObjet, const QString& ANom, int32_t ATailleMax, QString& AValeur) {
  AValeur.clear();
  const TJSONValeur* v = Paire(AObjet, ANom);
  if (!v || !v->is_string()) return false;
  AValeur = NormaliserChaine(DepuisUtf8(v->get_ref<const std::string&>()), ATailleMax);
  return true;
}

bool TJSONUtilitaire::GetInteger(const TJSONValeur* AObjet, const QString& ANom, int32_t& AValeur) {
  AValeur = 0;
  const TJSONValeur* v = Paire(AObjet, ANom);
  if (!v || !v->is_number_integer()) return false;
  // Parsed numbers of 0 or more are unsigned, while those stored by the setters are signed, hence
  // two checks. Testing the unsigned value before any conversion matters: the largest one would
  // become -1 and pass as in range.
  if (v->is_number_unsigned()) {
    if (v->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
  } else {
    const int64_t entier = v->get<int64_t>();
    if (entier < std::numeric_limits<int32_t>::min() || entier > std::numeric_limits<int32_t>::max()) return false;
  }
  AValeur = int32_t(v->get<int64_t>());
  return true;
}

bool TJSONUtilitaire::GetCardinal(const TJSONValeur* AObjet, const QString& ANom, uint32_t& AValeur) {
  int64_t entier;
  const bool lu = Entier64(Paire(AObjet, ANom), entier);
  // Keeps the low 32 bits where GetInteger refuses: -1 reads as 4294967295, and 4294967296 as 0,
  // both with true.
  AValeur = lu ? uint32_t(uint64_t(entier) & 0xFFFFFFFFu) : 0;
  return lu;
}

// The result tells a real false from an absent pair; 1 or "true" isn't a boolean here.
bool TJSONUtilitaire::GetBoolean(const TJSONValeur* AObjet, const QString& ANom, bool& AValeur) {
  const TJSONValeur* v = Paire(AObjet, ANom);
  AValeur = v && v->is_boolean() && v->get<bool>();
  return v && v->is_boolean();
}

bool TJSONUtilitaire::GetTypeVariable(const TJSONValeur* AObjet, TypeHttpVariable& AType) {
  int64_t type;
  const bool valide = Entier64(Paire(AObjet, QStringLiteral("_T")), type) && type >= 0 &&
                      type <= int64_t(TypeHttpVariable::TypeHttpEnsembleNombre);
  AType = valide ? TypeHttpVariable(type) : TypeHttpVariable::TypeHttpCategorie;
  return valide;
}

const TJSONValeur* TJSONUtilitaire::GetValueVariable(const TJSONValeur* AObjet) {
  return Paire(AObjet, QStringLiteral("V"));
}

bool TJSONUtilitaire::GetVariable(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& AValeur,
                                  TypeHttpVariable AType) {
  AValeur = VariableDe(AObjet, ANom, AType);
  return AValeur != nullptr;
}

// Unlike GetString, gives the text as received, with no line break conversion or length limit.
bool TJSONUtilitaire::GetVariable(const TJSONValeur* AObjet, const QString& ANom, QString& AValeur,
                                  TypeHttpVariable AType) {
  AValeur.clear();
  const TJSONValeur* v = VariableDe(AObjet, ANom, AType);
  if (!v || !v->is_string()) return false;
  AValeur = DepuisUtf8(v->get_ref<const std::string&>());
  return true;
}

// True means that a string of the right type was found; it says nothing of how its conversion
// went. GetDateTime and GetArrondi work the same way.
bool TJSONUtilitaire::GetDomaine(const TJSONValeur* AObjet, const QString& ANom, TypeDomaine& AValeur) {
  QString texte;
  const bool lu = GetVariable(AObjet, ANom, texte, TypeHttpVariable::TypeHttpDomaine);
  AValeur = lu ? THttpChaine::StringCourteToTypeDomaine(texte) : TypeDomaine();
  return lu;
}

bool TJSONUtilitaire::GetEnsembleNombre(const TJSONValeur* AObjet, const QString& ANom, TypeEnsembleCardinal& AValeur) {
  AValeur = TypeEnsembleCardinal();
  QString texte;
  // Here the conversion's own result counts too, so a text it refuses gives false.
  return GetVariable(AObjet, ANom, texte, TypeHttpVariable::TypeHttpEnsembleNombre) &&
         THttpChaine::StringToEnsembleCardinal(texte, AValeur);
}

bool TJSONUtilitaire::GetDateTime(const TJSONValeur* AObjet, const QString& ANom, bool AAvecHeure, TDateTime& AValeur) {
  QString texte;
  const bool lu = GetVariable(AObjet, ANom, texte, TypeHttpVariable::TypeHttpDateTime);
  AValeur = lu ? THttpChaine::StringToTDateTime(texte, AAvecHeure) : TDateTime(0);
  return lu;
}

bool TJSONUtilitaire::GetArrondi(const TJSONValeur* AObjet, const QString& ANom, TypeArrondiNote& AValeur) {
  QString texte;
  const bool lu = GetVariable(AObjet, ANom, texte, TypeHttpVariable::TypeHttpArrondi);
  AValeur = lu ? THttpChaine::StringToTypeArrondi(texte) : TypeArrondiNote::PasDArrondi;
  return lu;
}

KS_CLASSE_DEFINIE(TJSONUtilitaire)

}  // namespace ks
