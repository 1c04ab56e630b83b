// The JSON of the web-space entries: what the web publication program sends
// and what the data server answers, read and written through TJSONUtilitaire.
//
// Values are nlohmann ordered_json values (TJSONValeur): an object prints its
// pairs in the order they were added; adding a pair of a name already there
// removes the old pair and appends the new one at the end, so the printed
// order is the order of the last additions.
//
// Conventions of the web JSON:
//  - numbers that are identifiers, kinds or positions are written as
//    integers; GetCardinal reads an integer (signed or not) and keeps its low
//    32 bits (-1 gives 4294967295), GetInteger reads one of -2^31..2^31-1; a
//    number with a fraction or an exponent (1.5, -0.0, 2^64) is absent for
//    both;
//  - a typed value is {"_T": kind, "V": value}, kind a TypeHttpVariable
//    (valid below 27);
//  - an item of a list carries "G" (kind), "L" (label), "P" (position), "N"
//    (identifier text) and "E" (editing state, TypeXmlEtatNoeud; a missing
//    or out-of-range "E" is state 0);
//  - a string read from the web gets CR LF line breaks (every lone CR, lone
//    LF or CR LF becomes CR LF) and is cut to a maximum length.
//
// "Absent" is a nil value, a missing pair or a value of another JSON type:
// every getter then answers false (or nil) with a zero, empty or nil out
// value. No getter raises, whatever the value holds.
//
// Bad input (the web side is another program): Parse refuses (nil) a text
// that is not a JSON object, a text nested deeper than cProfondeurMaxJSON
// levels (refused before it is parsed, without recursion) and a text larger
// than a frame of the transport; duplicate keys: the last one counts (at the
// place of the first). Texts go to UTF-8 and back with invalid sequences
// replaced (U+FFFD), so ToStr never raises.
//
// Pointers: a pointer into an object (SetObjet, CreerTableau, the getters)
// stays valid until that object gains or loses a pair; fill a child before
// adding further pairs to its parent, or read it again.
//
// Threads: static operations, no state.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/valeurs/TypeArrondiNote.h"
#include "model/web/HttpChaine.h"

namespace ks {

class TypeEnsembleCardinal;

// A JSON value of the web entries (an object, an array, a string, a number,
// true, false or null).
using TJSONValeur = nlohmann::ordered_json;

// The deepest nesting Parse takes.
inline constexpr int32_t cProfondeurMaxJSON = 64;
// The length GetString cuts to when asked for -1.
inline constexpr int32_t cTailleMaxChaineJSON = 1000;

// The editing state of an item of a list.
enum class TypeXmlEtatNoeud : uint8_t {
  XmlEtatNoeud_Aucun,
  XmlEtatNoeud_Creation,
  XmlEtatNoeud_Modification,
  XmlEtatNoeud_Suppression,
  XmlEtatNoeud_FilsModification
};
KS_TYPE_ENUM(TypeXmlEtatNoeud, XmlEtatNoeud_Aucun, XmlEtatNoeud_Creation, XmlEtatNoeud_Modification,
             XmlEtatNoeud_Suppression, XmlEtatNoeud_FilsModification)
// A set of editing states (states 0 to 7; above 4 none is ever read).
using TypeXmlEtatsNoeud = TSet<TypeXmlEtatNoeud, 0, 7>;

class TJSONUtilitaire : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TJSONUtilitaire, TClasseNonInstanciable)
 public:
  // --- text ---
  // The object of the text; nil when the text is not JSON, is not an
  // object, is nested too deep or is larger than a frame.
  static std::unique_ptr<TJSONValeur> Parse(const QString& AChaine);
  // The compact form of AObjet (UTF-8 decoded back); empty for nil.
  static QString ToStr(const TJSONValeur* AObjet);

  // --- building ---
  // Adds the pair ANom (an old pair of that name removed first, the new one
  // at the end); nothing and nil when AObjet is nil or not an object; else AObjet.
  static TJSONValeur* AddPair(TJSONValeur* AObjet, const QString& ANom, TJSONValeur AValeur);
  // A new object: "G" AGenre when AGenre >= 0, "L" ALibelle when not empty,
  // "P" APosition when >= 0, in that order.
  static TJSONValeur CreerObjet(int32_t AGenre, const QString& ALibelle, int32_t APosition);
  // Adds CreerObjet(AGenre, ALibelle, -1) under ANom; the object added (nil when AObjet is not an object).
  static TJSONValeur* SetObjet(TJSONValeur* AObjet, const QString& ANom, const QString& ALibelle, int32_t AGenre);
  // AddPair when AValeur is not nil; else nothing and nil.
  static TJSONValeur* AjouterObjet(TJSONValeur* AObjet, const QString& ANom, const TJSONValeur* AValeur);
  // A new empty array under ANom; the array (nil when AObjet is not an object).
  static TJSONValeur* CreerTableau(TJSONValeur* AObjet, const QString& ANom);
  static void SetString(TJSONValeur* AObjet, const QString& ANom, const QString& AValeur);
  static void SetInteger(TJSONValeur* AObjet, const QString& ANom, int32_t AValeur);
  // Written as a 64-bit integer.
  static void SetCardinal(TJSONValeur* AObjet, const QString& ANom, uint32_t AValeur);
  static void SetBoolean(TJSONValeur* AObjet, const QString& ANom, bool AValeur);

  // --- reading (never raises) ---
  // The pair ANom of an object (nil when absent).
  static const TJSONValeur* GetValeur(const TJSONValeur* AObjet, const QString& ANom);
  static bool GetObjet(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& AValeur);
  static const TJSONValeur* GetObjet(const TJSONValeur* AObjet, const QString& ANom);
  static bool GetTableau(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& ATableau);
  static const TJSONValeur* GetTableau(const TJSONValeur* AObjet, const QString& ANom);
  // The elements of the array that are objects, in order; empty for nil.
  static std::vector<const TJSONValeur*> GetItemsObject(const TJSONValeur* ATableau);
  // AEtats empty: GetItemsObject; else only the objects whose editing state
  // is in AEtats, in order.
  static std::vector<const TJSONValeur*> GetItemsObjectParEtats(const TJSONValeur* ATableau,
                                                                const TypeXmlEtatsNoeud& AEtats);
  // The editing state of an item ("E"; 0 when missing or out of range). Always true.
  static bool GetEtat(const TJSONValeur* AObjet, TypeXmlEtatNoeud& AEtat);
  // "L", at most cTailleMaxChaineJSON characters.
  static bool GetLibelle(const TJSONValeur* AObjet, QString& ALibelle);
  // True only when the pair is a string: its value with CR LF line breaks,
  // cut to ATailleMax characters (0: no limit; -1: cTailleMaxChaineJSON).
  static bool GetString(const TJSONValeur* AObjet, const QString& ANom, int32_t ATailleMax, QString& AValeur);
  static bool GetString(const TJSONValeur* AObjet, const QString& ANom, QString& AValeur) {
    return GetString(AObjet, ANom, -1, AValeur);
  }
  static bool GetInteger(const TJSONValeur* AObjet, const QString& ANom, int32_t& AValeur);
  static bool GetCardinal(const TJSONValeur* AObjet, const QString& ANom, uint32_t& AValeur);
  // True only for the literals true and false.
  static bool GetBoolean(const TJSONValeur* AObjet, const QString& ANom, bool& AValeur);

  // --- typed values ---
  // "_T" of a typed value; true when it is below 27.
  static bool GetTypeVariable(const TJSONValeur* AObjet, TypeHttpVariable& AType);
  // Its "V" (nil when absent).
  static const TJSONValeur* GetValueVariable(const TJSONValeur* AObjet);
  // The typed value under ANom (AObjet itself when ANom is empty): true when
  // it exists, its kind is AType and it has a "V" (a string "V" for the text form).
  static bool GetVariable(const TJSONValeur* AObjet, const QString& ANom, const TJSONValeur*& AValeur,
                          TypeHttpVariable AType);
  static bool GetVariable(const TJSONValeur* AObjet, const QString& ANom, QString& AValeur, TypeHttpVariable AType);
  // Kind 8, "V" read by THttpChaine::StringCourteToTypeDomaine; the empty set when absent.
  static bool GetDomaine(const TJSONValeur* AObjet, const QString& ANom, TypeDomaine& AValeur);
  // Kind 26, "V" read by THttpChaine::StringToEnsembleCardinal; false also when it does not read.
  static bool GetEnsembleNombre(const TJSONValeur* AObjet, const QString& ANom, TypeEnsembleCardinal& AValeur);
  // Kind 7, "V" read by THttpChaine::StringToTDateTime (with the time when AAvecHeure); 0 when absent.
  static bool GetDateTime(const TJSONValeur* AObjet, const QString& ANom, bool AAvecHeure, TDateTime& AValeur);
  // Kind 14, "V" read by THttpChaine::StringToTypeArrondi; PasDArrondi when absent.
  static bool GetArrondi(const TJSONValeur* AObjet, const QString& ANom, TypeArrondiNote& AValeur);

  // Line breaks made CR LF, then cut to ATailleMax characters (0: no limit;
  // -1: cTailleMaxChaineJSON); a cut never leaves half a surrogate pair.
  static QString NormaliserChaine(const QString& AValeur, int32_t ATailleMax);
};

}  // namespace ks
