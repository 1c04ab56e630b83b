// The texts of the web spaces: the kinds of spaces, resources, values and
// tabs they name, and THttpChaine, which turns the texts a web space sends
// into the model's values (integers, week sets, sets of numbers, dates,
// rounding modes) and writes those values back as text. Colours as HTML
// texts, and the text colour readable on a background.
//
// Reading is tolerant: a text that does not read gives a neutral value (0,
// an empty set, False) instead of an error, so a bad request never raises.
// Every text comes from a browser, so every reader is bounded by the text it
// is given: a list never holds numbers above 4294967295 (refused, never
// wrapped), nor more than cMaxNombresListeHttp numbers (refused before a
// range is expanded); a web set never expands beyond its elements.
//
// Threads: static operations, no state; dates read with the user's regional
// settings (core/text/ReglagesRegionaux.h).
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/valeurs/TypeArrondiNote.h"

namespace ks {

class TypeEnsembleCardinal;
enum class TypeGenreRessource : uint8_t;
// A colour: 0x00BBGGRR, or a system colour 0xFF0000nn.
using TColor = int32_t;

// The web spaces.
enum class TypeHttpEspace : uint8_t {
  HttpEspace_Enseignants,
  HttpEspace_Etudiants,
  HttpEspace_Invites,
  HttpEspace_Accueil,
  HttpEspace_ZOL,
  HttpMobile_Enseignants,
  HttpMobile_Etudiants,
  HttpEspace_Secretariat,
  HttpEspace_Appariteur,
  HttpMobile_Appariteur,
  HttpMobile_ZOL,
  HttpEspace_PanneauInformations,
  HttpMobile_Accueil,
  HttpEspace_Parents
};
KS_TYPE_ENUM(TypeHttpEspace, HttpEspace_Enseignants, HttpEspace_Etudiants, HttpEspace_Invites, HttpEspace_Accueil,
             HttpEspace_ZOL, HttpMobile_Enseignants, HttpMobile_Etudiants, HttpEspace_Secretariat,
             HttpEspace_Appariteur, HttpMobile_Appariteur, HttpMobile_ZOL, HttpEspace_PanneauInformations,
             HttpMobile_Accueil, HttpEspace_Parents)

// The kinds of resources the web spaces show.
enum class TypeHttpRessourceInternet : uint8_t {
  RessourceInternetEnseignants,
  RessourceInternetDiplomes,
  RessourceInternetEtudiants,
  RessourceInternetSalles,
  RessourceInternetTD,
  RessourceInternetOption,
  RessourceInternetAdministratifs,
  RessourceInternetMatiere,
  RessourceInternetPersonnel,
  RessourceInternetAucune,
  RessourceInternetDocumentJoint,
  RessourceInternetCalendrierNotation,
  RessourceInternetPeriodeNotation,
  RessourceInternetServiceNotation,
  RessourceInternetPartition,
  RessourceInternetGroupe,
  RessourceInternetCalendrierNotationHistorique,
  RessourceInternetPeriodeNotationHistorique,
  RessourceInternetParents
};
KS_TYPE_ENUM(TypeHttpRessourceInternet, RessourceInternetEnseignants, RessourceInternetDiplomes,
             RessourceInternetEtudiants, RessourceInternetSalles, RessourceInternetTD, RessourceInternetOption,
             RessourceInternetAdministratifs, RessourceInternetMatiere, RessourceInternetPersonnel,
             RessourceInternetAucune, RessourceInternetDocumentJoint, RessourceInternetCalendrierNotation,
             RessourceInternetPeriodeNotation, RessourceInternetServiceNotation, RessourceInternetPartition,
             RessourceInternetGroupe, RessourceInternetCalendrierNotationHistorique,
             RessourceInternetPeriodeNotationHistorique, RessourceInternetParents)

// The kinds of values of web data (the nodes of the publication settings):
// a category holds other values; each other kind is written as the text
// THttpChaine gives it. One byte.
enum class TypeHttpVariable : uint8_t {
  TypeHttpCategorie,
  TypeHttpCardinal,
  TypeHttpBoolean,
  TypeHttpString,
  TypeHttpColor,
  TypeHttpAlignment_Inutilise,
  TypeHttpFontStyles_Inutilise,
  TypeHttpDateTime,
  TypeHttpDomaine,
  TypeHttpTraduction,
  TypeHttpNote,
  TypeHttpEnsembleCardinal,
  TypeHttpLongNote,
  TypeHttpDouble,
  TypeHttpArrondi,
  TypeHttpEnsemble,
  TypeHttpIP,
  TypeHttpUrl,
  TypeHttpSetOf,
  TypeHttpDoubleNote,
  TypeHttpInteger,
  TypeHttpHtml,
  TypeHttpJSON,
  TypeHttpChaineBrute,
  TypeHttpElement,
  TypeHttpFichierBase64,
  TypeHttpEnsembleNombre
};
KS_TYPE_ENUM(TypeHttpVariable, TypeHttpCategorie, TypeHttpCardinal, TypeHttpBoolean, TypeHttpString, TypeHttpColor,
             TypeHttpAlignment_Inutilise, TypeHttpFontStyles_Inutilise, TypeHttpDateTime, TypeHttpDomaine,
             TypeHttpTraduction, TypeHttpNote, TypeHttpEnsembleCardinal, TypeHttpLongNote, TypeHttpDouble,
             TypeHttpArrondi, TypeHttpEnsemble, TypeHttpIP, TypeHttpUrl, TypeHttpSetOf, TypeHttpDoubleNote,
             TypeHttpInteger, TypeHttpHtml, TypeHttpJSON, TypeHttpChaineBrute, TypeHttpElement,
             TypeHttpFichierBase64, TypeHttpEnsembleNombre)

// The tabs of the web spaces, 0 to 39 (the values the model uses). The
// values marked (*) are the server's own numbering of tabs whose value no
// peer has fixed yet: the default publication rows store them as the Indice
// of their "Onglet" rows.
enum class TypeHttpOngletInternet : uint8_t {
  OngletInternetMesDonnees = 0,
  OngletInternetSaisieProgramme = 1,  // (*)
  OngletInternetEnseignants = 2,
  OngletInternetDiplomes = 3,
  OngletInternetEtudiants = 4,
  OngletInternetSalles = 5,
  OngletInternetSaisieIndisponibilites = 6,         // (*)
  OngletIndisponibilitesEnGrille = 7,               // (*)
  OngletInternetDemandesEnCours = 8,                // (*)
  OngletInternetInformationsPersonnelles = 9,       // (*)
  OngletInternetCompte = 10,                        // (*)
  OngletInternetDebutDesCours = 11,
  OngletInternetServicesDeNotation = 12,            // (*)
  OngletInternetSaisieDesNotes = 13,                // (*)
  OngletInternetReleveAbsence = 14,
  OngletInternetBulletin = 15,                      // (*)
  OngletInternetSaisieAppreciationsBulletin = 16,   // (*)
  OngletInternetListeIntervenants = 17,
  OngletAccueil = 18,
  OngletInternetResultats = 19,                     // (*)
  OngletSuiviPluriAnnuel = 20,                      // (*)
  OngletInternetMatiere = 21,
  OngletSallesAOuvrir = 22,
  OngletInternetSaisieAbsence = 23,                 // (*)
  OngletInternetCoursAnnules = 24,
  OngletInternetAbsences = 25,
  OngletInternetSallesAttitrees = 26,
  OngletInternetSallesLibresMaintenant = 27,
  OngletInternetNotation = 28,
  OngletInternetListeEtudiants = 29,                // (*)
  OngletInternetSallesLibres = 30,                  // (*)
  OngletInternetReleveDeNotes = 31,
  OngletSallesAOuvrirDetail = 32,                   // (*)
  OngletScolarite = 33,                             // (*)
  OngletInternetTrombinoscope = 39
};

// What a course shows in the web spaces (the values the model uses).
enum class TypeHttpContenuCours : uint8_t {
  HttpContenuCours_Matiere = 0,
  HttpContenuCours_Enseignant = 1,
  HttpContenuCours_Public = 2,
  HttpContenuCours_Salle = 3,
  HttpContenuCours_Ponderation = 4,
  HttpContenuCours_Memo = 5,
  HttpContenuCours_NumSeance = 6,
  HttpContenuCours_Typologie = 7,
  HttpContenuCours_Dates = 8,
  HttpContenuCours_Horaires = 9,
  HttpContenuCours_Site = 10,
  HttpContenuCours_Programme = 11,
  HttpContenuCours_AutrePublic = 16
};

// How a web timetable is shown.
enum class TypeHttpAffichageZOL : uint8_t {
  HttpAffichageZOL_EnGrille,
  HttpAffichageZOL_EnListe,
  HttpAffichageZOL_EnPlanning,
  HttpAffichageZOL_EnListeDeroulante
};

// A web set: elements 0 to 87.
using TypeEnsembleHttp = TSet<uint8_t, 0, 87>;

// The most numbers a list text may hold once its ranges are expanded.
inline constexpr uint32_t cMaxNombresListeHttp = 100000;

// The name of a value kind as the publication settings write it
// ("TypeHttpCardinal"; "TypeHttpChampsDeBits" for TypeHttpEnsembleCardinal);
// empty for the kinds that have none.
QString HttpVariableEnChaine(TypeHttpVariable AGenre);

// The resource kind read from web data: teachers, rooms, TD and option
// groups, groups; every other kind is a class.
TypeGenreRessource RessourceInternetEnGenreRessource(TypeHttpRessourceInternet AGenre);
// The tab of a resource kind (default publication rows): diplomas,
// students, rooms, subjects; every other kind the teachers' tab.
TypeHttpOngletInternet RessourceInternetEnOnglet(TypeHttpRessourceInternet AGenre);

class THttpRessourceInternet : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(THttpRessourceInternet, TClasseNonInstanciable)
 public:
  // The kind of resource a web space shows for its user (RessourceInternetAucune
  // for the spaces of no resource).
  static TypeHttpRessourceInternet GenreRessourceInternetDEspace(TypeHttpEspace AEspace);
};

class THttpChaine : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(THttpChaine, TClasseNonInstanciable)
 public:
  // core/text's SupprimerCaracteresInterditsXml (RoutinesXml.h).
  static QString SupprimerCaracteresInterditsXml(const QString& AValue);

  // AString: the text before the first ASeparateur (all of it when absent);
  // ATexteADecoder keeps what follows the separator (empty when absent).
  static bool DecoderString(QString& ATexteADecoder, const QString& ASeparateur, QString& AString);
  // The same split, the part read as an Integer; false when it is not one.
  static bool DecoderInteger(QString& ATexteADecoder, const QString& ASeparateur, int32_t& AInteger);
  // DecoderInteger; false too when the integer is negative.
  static bool DecoderCardinal(QString& ATexteADecoder, const QString& ASeparateur, uint32_t& ACardinal);

  // "true" or "false".
  static QString BooleanToString(bool AValeur);
  // AValeur in decimal, left-padded with "0" to ATaille characters.
  static QString CardinalToString(uint32_t AValeur, int32_t ATaille);
  // The integer of the text; 0 when it is not one, is negative or is above 4294967295.
  static uint32_t StringToCardinal(const QString& AValeur);
  // The rounding mode of that number; PasDArrondi when the text is not an
  // integer or names no mode.
  static TypeArrondiNote StringToTypeArrondi(const QString& AValeur);
  // CouleurEnHtml.
  static QString TColorToString(TColor ACouleur);
  // 52 characters, "1" for a week of the set and "0" otherwise, week 1 first.
  static QString TypeDomaineToString(const TypeDomaine& ADomaine);
  // The week set of the list text (TypeDomaine::FromString): the weeks read
  // before a faulty element; empty when the reading raises.
  static TypeDomaine StringCourteToTypeDomaine(const QString& AValeur);
  // The numbers of a list text (see the .cpp); false and an empty set when it
  // does not read, holds a number above 4294967295 or more than
  // cMaxNombresListeHttp numbers.
  static bool StringToEnsembleCardinal(const QString& AChaine, TypeEnsembleCardinal& AEnsemble);
  // "[1..3,5,7..8]": ascending, runs of two or more as "first..last"; "[]".
  static QString EnsembleCardinalToString(const TypeEnsembleCardinal& AEnsemble);
  // A web set: the numbers 0 to 80 of the list text (a range is cut at 80
  // before it is expanded); when the list does not read, element i + 1 for
  // each "1" at position i of the first 80 characters.
  static TypeEnsembleHttp StringToTypeEnsemble(const QString& AChaine);
  // "dd/mm/yyyy[ hh:nn:ss]" with "/", "." or the user's date separator
  // between day, month and year; the time read only with AAvecHeure (missing
  // parts 0). 0 for an empty text and for any text that does not make a date.
  static TDateTime StringToTDateTime(const QString& ADate, bool AAvecHeure);
};

// "#RRGGBB" in upper-case hexadecimal; "#F0F0F0" for a system colour.
QString CouleurEnHtml(TColor ACouleur);
// Hue, luminance and saturation of an RGB colour (0x00BBGGRR) on a 0..240 scale.
void CouleurEnTSL(TColor ARGB, int32_t& ATeinte, int32_t& ALuminance, int32_t& ASaturation);
// White (0x00FFFFFF) on a dark colour (luminance at most 95, or below 161
// with a hue above 120), else black; system colours are taken at their RGB value.
TColor CouleurTexteSurFond(TColor ACouleur);

}  // namespace ks
