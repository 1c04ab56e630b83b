/*
 * Converts the texts exchanged with the web spaces to and from model values, and maps web spaces
 * and resource kinds to model kinds and tabs. The Decoder functions cut one part at a time off the
 * front of a text that the caller passes again, so the order of calls decides which part is read;
 * StringToTDateTime chains them this way. The two readers of number sets share one list parser,
 * which hands numbers to a lambda while each reader picks the cap, the limit and what becomes of a
 * partial result. The colour functions build on each other, CouleurTexteSurFond deciding from the
 * hue and luminance that CouleurEnTSL computes.
 */
#include "model/web/HttpChaine.h"

#include <algorithm>
#include <vector>

#include "core/objects/Exception.h"
#include "core/text/Chaines.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/RoutinesXml.h"
#include "database/xi/ListesValeurs.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/sql/StructureSQL.h"

namespace ks {

namespace {

// A number of a list text: a non-negative integer no larger than a Cardinal
// (a larger one is refused, never wrapped).
bool LireNombreListeHttp(const QString& ATexte, uint32_t& ANombre) {
  int64_t valeur = 0;
  if (!TryStrToInt64(ATexte, valeur) || valeur < 0 || valeur > int64_t(UINT32_MAX)) return false;
  ANombre = uint32_t(valeur);
  return true;
}

// Reads a list text, handing each number to AAjouter:
//  - a text shorter than 2 characters, or not "[...]", is a flag text: the
//    0-based position of every "1";
//  - otherwise the elements between the brackets, up to each ",": "a..b"
//    every number from a to b (none when b < a), any other element one number.
// Numbers above APlafond are left out, a range being cut at APlafond before
// it is expanded. Refused (false) at the first element that does not read,
// or once more than ALimite numbers would be handed over; the caller then
// drops what it was handed.
template <class F>
bool LireListeNombresHttp(const QString& AChaine, uint32_t APlafond, uint64_t ALimite, F&& AAjouter) {
  uint64_t total = 0;
  if (AChaine.size() < 2 || !AChaine.startsWith(u'[') || !AChaine.endsWith(u']')) {
    // Positions run from 0 to APlafond inclusive, hence the + 1; the sum is made in qsizetype
    // because it would wrap to 0 in 32 bits when APlafond is UINT32_MAX.
    const qsizetype fin = std::min<qsizetype>(AChaine.size(), qsizetype(APlafond) + 1);
    for (qsizetype i = 0; i < fin; ++i)
      if (AChaine[i] == u'1') {
        if (++total > ALimite) return false;
        AAjouter(uint32_t(i));
      }
    return true;
  }
  QString reste = AChaine.mid(1, AChaine.size() - 2);
  while (!reste.isEmpty()) {
    const QString element = ExtraireJusquACaractere(reste, u',');
    const qsizetype points = element.indexOf(QStringLiteral(".."));
    uint32_t debut = 0, fin = 0;
    if (points >= 0) {
      if (!LireNombreListeHttp(element.left(points), debut) || !LireNombreListeHttp(element.mid(points + 2), fin))
        return false;
    } else {
      if (!LireNombreListeHttp(element, debut)) return false;
      fin = debut;
    }
    // Only the end is cut. With a cap of 80, "70..90" becomes 70..80, while a lone 90 becomes the
    // range 90..80, which the next test skips without refusing the list.
    fin = std::min(fin, APlafond);
    if (fin < debut) continue;
    // Counted in 64 bits, since 0..4294967295 holds 4294967296 numbers, and checked before the
    // loop so that an oversized range is refused without being expanded.
    total += uint64_t(fin) - debut + 1;
    if (total > ALimite) return false;
    // The counter is wider than the bounds: a 32-bit one would wrap to 0 after 4294967295 and the
    // loop would not end.
    for (uint64_t n = debut; n <= fin; ++n) AAjouter(uint32_t(n));
  }
  return true;
}

}  // namespace

// Apart from TypeHttpEnsembleCardinal, the text is the enumerator's own identifier, so renaming
// one of the listed enumerators also changes the text written.
QString HttpVariableEnChaine(TypeHttpVariable AGenre) {
  using enum TypeHttpVariable;
  switch (AGenre) {
    case TypeHttpEnsembleCardinal: return QStringLiteral("TypeHttpChampsDeBits");
    case TypeHttpCategorie:
    case TypeHttpCardinal:
    case TypeHttpBoolean:
    case TypeHttpString:
    case TypeHttpColor:
    case TypeHttpDateTime:
    case TypeHttpDomaine:
    case TypeHttpTraduction:
    case TypeHttpNote:
    case TypeHttpLongNote:
    case TypeHttpDouble:
    case TypeHttpArrondi:
    case TypeHttpEnsemble:
    case TypeHttpHtml: return IdentifiantEnum(AGenre);
    default: return QString();
  }
}

// The fallback also takes in kinds that are not classes, such as RessourceInternetAucune, so a
// caller that must tell them apart has to test AGenre first.
TypeGenreRessource RessourceInternetEnGenreRessource(TypeHttpRessourceInternet AGenre) {
  using enum TypeHttpRessourceInternet;
  switch (AGenre) {
    case RessourceInternetEnseignants: return TypeGenreRessource::Professeur;
    case RessourceInternetSalles: return TypeGenreRessource::Salle;
    case RessourceInternetTD: return TypeGenreRessource::TD;
    case RessourceInternetOption: return TypeGenreRessource::Option;
    case RessourceInternetGroupe: return TypeGenreRessource::Groupe;
    default: return TypeGenreRessource::Classe;
  }
}

TypeHttpOngletInternet RessourceInternetEnOnglet(TypeHttpRessourceInternet AGenre) {
  using enum TypeHttpRessourceInternet;
  switch (AGenre) {
    case RessourceInternetDiplomes: return TypeHttpOngletInternet::OngletInternetDiplomes;
    case RessourceInternetEtudiants: return TypeHttpOngletInternet::OngletInternetEtudiants;
    case RessourceInternetSalles: return TypeHttpOngletInternet::OngletInternetSalles;
    case RessourceInternetMatiere: return TypeHttpOngletInternet::OngletInternetMatiere;
    default: return TypeHttpOngletInternet::OngletInternetEnseignants;
  }
}

// A space and its mobile counterpart give the same kind; a new space falls to
// RessourceInternetAucune until it is listed here.
TypeHttpRessourceInternet THttpRessourceInternet::GenreRessourceInternetDEspace(TypeHttpEspace AEspace) {
  using enum TypeHttpEspace;
  switch (AEspace) {
    case HttpEspace_Enseignants:
    case HttpMobile_Enseignants: return TypeHttpRessourceInternet::RessourceInternetEnseignants;
    case HttpEspace_Etudiants:
    case HttpMobile_Etudiants: return TypeHttpRessourceInternet::RessourceInternetEtudiants;
    case HttpEspace_Secretariat: return TypeHttpRessourceInternet::RessourceInternetAdministratifs;
    case HttpEspace_Appariteur:
    case HttpMobile_Appariteur: return TypeHttpRessourceInternet::RessourceInternetPersonnel;
    case HttpEspace_Parents: return TypeHttpRessourceInternet::RessourceInternetParents;
    default: return TypeHttpRessourceInternet::RessourceInternetAucune;
  }
}

QString THttpChaine::SupprimerCaracteresInterditsXml(const QString& AValue) {
  // The ::ks:: prefix is required: unqualified, the name would find this member first and the call
  // would recurse without end.
  return ::ks::SupprimerCaracteresInterditsXml(AValue);
}

// The result is true even for an empty part, so it says nothing about the content. With "/" as
// separator, "12/05/2024" gives "12" and leaves "05/2024" for the next call.
bool THttpChaine::DecoderString(QString& ATexteADecoder, const QString& ASeparateur, QString& AString) {
  AString = ExtraireJusquASousChaine(ATexteADecoder, ASeparateur);
  return true;
}

bool THttpChaine::DecoderInteger(QString& ATexteADecoder, const QString& ASeparateur, int32_t& AInteger) {
  QString partie;
  // The part is removed from ATexteADecoder before it is read, so it is consumed even when the
  // reading then fails.
  DecoderString(ATexteADecoder, ASeparateur, partie);
  AInteger = 0;
  return TryStrToInt(partie, AInteger);
}

bool THttpChaine::DecoderCardinal(QString& ATexteADecoder, const QString& ASeparateur, uint32_t& ACardinal) {
  // Going through a signed 32-bit integer limits the result to 2147483647, whereas
  // StringToCardinal accepts the full Cardinal range. On failure ACardinal stays 0.
  int32_t entier = 0;
  ACardinal = 0;
  if (!DecoderInteger(ATexteADecoder, ASeparateur, entier) || entier < 0) return false;
  ACardinal = uint32_t(entier);
  return true;
}

QString THttpChaine::BooleanToString(bool AValeur) {
  return AValeur ? QStringLiteral("true") : QStringLiteral("false");
}

QString THttpChaine::CardinalToString(uint32_t AValeur, int32_t ATaille) {
  // A negative ATaille counts as 0, and a number longer than ATaille is kept whole: with a size of
  // 3, 7 gives "007" and 1234 gives "1234".
  return QString::number(AValeur).rightJustified(std::max(ATaille, 0), u'0');
}

// A result of 0 does not tell a real "0" from a text that was refused.
uint32_t THttpChaine::StringToCardinal(const QString& AValeur) {
  int64_t valeur = 0;
  if (!TryStrToInt64(AValeur, valeur) || valeur < 0 || valeur > int64_t(UINT32_MAX)) return 0;
  return uint32_t(valeur);
}

TypeArrondiNote THttpChaine::StringToTypeArrondi(const QString& AValeur) {
  int32_t valeur = 0;
  // A number that names no mode would make a value outside the enumeration.
  if (!TryStrToInt(AValeur, valeur) || valeur < 0 || valeur > int32_t(TypeArrondiNote::DixiemePointLePlusProche))
    return TypeArrondiNote::PasDArrondi;
  // Only values from 0 to DixiemePointLePlusProche reach this cast; a mode numbered above that
  // bound would read as PasDArrondi until the test names it.
  return TypeArrondiNote(valeur);
}

QString THttpChaine::TColorToString(TColor ACouleur) { return CouleurEnHtml(ACouleur); }

QString THttpChaine::TypeDomaineToString(const TypeDomaine& ADomaine) {
  // Weeks count from 1 and characters from 0, so week s sits at s - 1: weeks 1 and 3 give "101"
  // followed by 49 zeros.
  QString texte(52, u'0');
  for (int32_t s = 1; s <= 52; ++s)
    if (ADomaine.Contient(s)) texte[s - 1] = u'1';
  return texte;
}

TypeDomaine THttpChaine::StringCourteToTypeDomaine(const QString& AValeur) {
  try {
    // Local to the try block, so weeks already read are dropped with it when FromString raises.
    TypeDomaine domaine;
    domaine.FromString(AValeur);
    return domaine;
  } catch (const Exception&) {
    return TypeDomaine();
  }
}

bool THttpChaine::StringToEnsembleCardinal(const QString& AChaine, TypeEnsembleCardinal& AEnsemble) {
  AEnsemble.Clear();
  // Numbers are gathered here first and added only once the whole text has been read, which keeps
  // AEnsemble empty on failure. "[1..3,7]" gives 1, 2, 3 and 7; the flag text "0101" gives 1 and
  // 3.
  std::vector<uint32_t> nombres;
  if (!LireListeNombresHttp(AChaine, UINT32_MAX, cMaxNombresListeHttp,
                            [&nombres](uint32_t ANombre) { nombres.push_back(ANombre); }))
    return false;
  AEnsemble.Add(std::span<const uint32_t>(nombres));
  return true;
}

QString THttpChaine::EnsembleCardinalToString(const TypeEnsembleCardinal& AEnsemble) {
  QString texte(u'[');
  const uint32_t* elements = AEnsemble.begin();
  const int32_t nombre = AEnsemble.Count();
  int32_t i = 0;
  while (i < nombre) {
    // Extends j to the end of the run of consecutive numbers starting at i, which relies on
    // ascending elements. For 1, 2, 3, 5, j stops at index 2 and "1..3" is written, then i moves
    // to index 3 and ",5" follows.
    int32_t j = i;
    while (j + 1 < nombre && elements[j + 1] == elements[j] + 1) ++j;
    if (i > 0) texte += u',';
    texte += QString::number(elements[i]);
    if (j > i) texte += QStringLiteral("..") + QString::number(elements[j]);
    i = j + 1;
  }
  return texte + u']';
}

TypeEnsembleHttp THttpChaine::StringToTypeEnsemble(const QString& AChaine) {
  constexpr uint32_t cDernierElementListe = 80;
  TypeEnsembleHttp ensemble;
  // Cut at 80, a range costs at most 81 steps whatever its bounds.
  if (LireListeNombresHttp(AChaine, cDernierElementListe, UINT64_MAX,
                           [&ensemble](uint32_t ANombre) { ensemble.Inclure(uint8_t(ANombre)); }))
    return ensemble;
  // The refused reading may already have included elements, so the set is emptied before the
  // second reading. Only a bracketed text gets here, as a flag text is not refused under this
  // limit.
  ensemble = TypeEnsembleHttp();
  const qsizetype fin = std::min<qsizetype>(AChaine.size(), cDernierElementListe);
  for (qsizetype i = 0; i < fin; ++i)
    if (AChaine[i] == u'1') ensemble.Inclure(uint8_t(i + 1));
  return ensemble;
}

TDateTime THttpChaine::StringToTDateTime(const QString& ADate, bool AAvecHeure) {
  if (ADate.isEmpty()) return 0;
  QString heure = ADate;
  // Moves the day, month and year into date and leaves in heure what follows the space, empty when
  // there is no time.
  QString date = ExtraireJusquACaractere(heure, u' ');
  const QString separateur(FormatSettingsUtilisateur().DateSeparator);
  // Brings every accepted separator to a single one, since DecoderCardinal splits on just one.
  date.replace(u'.', separateur).replace(u'/', separateur);
  uint32_t jour = 0, mois = 0, annee = 0;
  if (!DecoderCardinal(date, separateur, jour) || !DecoderCardinal(date, separateur, mois) ||
      !DecoderCardinal(date, separateur, annee))
    return 0;
  uint32_t heures = 0, minutes = 0, secondes = 0;
  if (AAvecHeure) {
    const QString deuxPoints(u':');
    // Each pass cuts one part off heure, and an exhausted text leaves the remaining parts at 0:
    // "8:30" gives 8 hours, 30 minutes, 0 seconds.
    for (uint32_t* partie : {&heures, &minutes, &secondes})
      if (!heure.isEmpty() && !DecoderCardinal(heure, deuxPoints, *partie)) return 0;
  }
  try {
    // The casts lose nothing, as DecoderCardinal yields no value above 2147483647. The date counts
    // whole days and the time adds a fraction of a day, so 12:00 adds 0.5.
    return double(EncodeDate(int32_t(annee), int32_t(mois), int32_t(jour))) +
           (AAvecHeure ? double(EncodeTime(int32_t(heures), int32_t(minutes), int32_t(secondes), 0)) : 0.0);
  } catch (const Exception&) {
    return 0;
  }
}

QString CouleurEnHtml(TColor ACouleur) {
  // System colours have their top byte at 0xFF, which makes them negative as a signed TColor.
  if (ACouleur < 0) return QStringLiteral("#F0F0F0");
  const auto valeur = uint32_t(ACouleur);
  const auto octet = [](uint32_t AOctet) { return QStringLiteral("%1").arg(AOctet & 0xFF, 2, 16, QChar(u'0')).toUpper(); };
  // Red is the lowest byte of a TColor but comes first in HTML, so the bytes are written from low
  // to high: 0x00FF8000 gives "#0080FF".
  return u'#' + octet(valeur) + octet(valeur >> 8) + octet(valeur >> 16);
}

void CouleurEnTSL(TColor ARGB, int32_t& ATeinte, int32_t& ALuminance, int32_t& ASaturation) {
  const auto valeur = uint32_t(ARGB);
  const int32_t r = int32_t(valeur & 0xFF), v = int32_t((valeur >> 8) & 0xFF), b = int32_t((valeur >> 16) & 0xFF);
  const int32_t M = std::max({r, v, b}), m = std::min({r, v, b});
  // Adding half the divisor before dividing rounds to the nearest integer; the divisions below do
  // the same.
  ALuminance = ((M + m) * 240 + 255) / 510;
  if (M == m) {
    ASaturation = 0;
    // A grey has no hue, but this value matters to CouleurTexteSurFond, which tests for a hue
    // above 120: the mid grey 0x00808080, of luminance 120, therefore gets white text. Returning
    // here also avoids dividing by a zero ecart.
    ATeinte = 160;
    return;
  }
  const int32_t ecart = M - m;
  // Neither divisor can be 0, because M is greater than m here: M + m is at least 1 and M + m at
  // most 509.
  ASaturation = ALuminance <= 120 ? (ecart * 240 + (M + m) / 2) / (M + m)
                                  : (ecart * 240 + (510 - M - m) / 2) / (510 - M - m);
  // Distance of a component from the largest one, scaled to 0..40, a sixth of the hue circle; the
  // branches below offset it from red at 0, green at 80 or blue at 160.
  const auto delta = [M, ecart](int32_t AOctet) { return ((M - AOctet) * 40 + ecart / 2) / ecart; };
  if (r == M)
    ATeinte = delta(b) - delta(v);
  else if (v == M)
    ATeinte = 80 + delta(r) - delta(b);
  else
    ATeinte = 160 + delta(v) - delta(r);
  // Happens when red is largest and blue exceeds green: red 255, green 0, blue 128 gives 20 - 40 =
  // -20, brought to 220.
  if (ATeinte < 0) ATeinte += 240;
  if (ATeinte > 240) ATeinte -= 240;
}

TColor CouleurTexteSurFond(TColor ACouleur) {
  int32_t teinte = 0, luminance = 0, saturation = 0;
  // CouleurEnRGB must come first, as CouleurEnTSL ignores the top byte and would take a system
  // colour's index for a shade of red. Luminance is passed before saturation.
  CouleurEnTSL(CouleurEnRGB(ACouleur), teinte, luminance, saturation);
  // Pure blue and pure yellow both have luminance 120, but blue's hue of 160 gives white text and
  // yellow's hue of 40 gives black.
  return luminance <= 95 || (luminance < 161 && teinte > 120) ? TColor(0x00FFFFFF) : TColor(0);
}

KS_CLASSE_DEFINIE(THttpRessourceInternet)
KS_CLASSE_DEFINIE(THttpChaine)

}  // namespace ks
