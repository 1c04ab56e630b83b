/*
 * Guards the week grid, records changes to the time parameters, computes dates of the year and
 * moves the values to and from images and SQL. The grid check is made by creation and by replay
 * before they store anything; the setters themselves only pass the value to ModifierParametre.
 * Names recorded by a setter and names looked up by replay come from one table indexed by setter
 * number. Dates are computed from a small cache of week 1 that notices a new first date by itself,
 * whichever path wrote it.
 */
#include "model/parametres/ParametresKS_Temps.h"

#include <bit>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ParametresKS_Temps, GrilleInvalide,
                    "Grille horaire refusée : %d heures par jour et %d places par jour (il faut de 1 à 24 heures par "
                    "jour et, par jour, de ce nombre de places à 144 places)")

bool GrilleTempsValide(int64_t APlacesParJour, int64_t AHeuresParJour) {
  // Requiring at least as many places as hours keeps GetPlacesParHeure at 1 or more. 48 places
  // over 8 hours pass; 6 places over 8 hours are refused.
  return AHeuresParJour >= 1 && AHeuresParJour <= cHeuresParJourMax && APlacesParJour >= AHeuresParJour &&
         APlacesParJour <= cPlacesParJourMax;
}

void VerifierGrilleTemps(int64_t APlacesParJour, int64_t AHeuresParJour) {
  // The message names the hours first, so the arguments are given in that order, the reverse of
  // this function's parameters.
  if (!GrilleTempsValide(APlacesParJour, AHeuresParJour))
    throw EGrilleTempsInvalide(Format(ParametresKS_Temps_RS_GrilleInvalide(), AHeuresParJour, APlacesParJour));
}

// Casting the first factor makes the whole product 64-bit. 178956972 places an hour over 24 hours
// give 4294967328, which is refused; in 32 bits the product would wrap to 32 and be accepted.
void VerifierParametresCreationTemps(const TypeParametresCreationTemps& AParametres) {
  // In 64 bits: two large counts must not wrap into a sound-looking grid.
  VerifierGrilleTemps(int64_t(AParametres.PlacesParHeure) * AParametres.HeuresParJour, AParametres.HeuresParJour);
}

// --- the values ---------------------------------------------------------------------

namespace {
// The table follows the order of the setter enumeration, and a new setter needs its name at the
// same rank. The index is not tested here: callers pass a number below cNombreSettersTemps. The
// strings are static, so the returned reference stays valid.
const QString& ArgumentTemps(uint32_t ANumero) {
  static const QString noms[] = {QStringLiteral("APremiereDate"),      QStringLiteral("ADomaineVerrouillage"),
                                 QStringLiteral("AClotureAutomatique"), QStringLiteral("ADateMajSMS"),
                                 QStringLiteral("APlacesParJour"),      QStringLiteral("AHeuresParJour")};
  return noms[ANumero];
}
}  // namespace

void TParametresTemps_::SetPremiereDate(TDateTime APremiereDate) {
  ModifierParametre<TParametreDateTime>(
      FPremiereDate, APremiereDate, {cSetPremiereDate, ArgumentTemps(cSetPremiereDate), QStringLiteral("PREMDATE")});
}

// Recorded as a signed 64-bit value; replay casts it back to unsigned and rebuilds the domain with
// DepuisValeur.
void TParametresTemps_::SetDomaineVerrouillage(const TypeDomaine& ADomaineVerrouillage) {
  ModifierParametre<TParametreInt64>(FDomaineVerrouillage, ADomaineVerrouillage,
                                     {cSetDomaineVerrouillage, ArgumentTemps(cSetDomaineVerrouillage),
                                      QStringLiteral("DOMAINEVERROU")});
}

void TParametresTemps_::SetClotureAutomatique(bool AClotureAutomatique) {
  ModifierParametre<TParametreBooleen>(
      FClotureAutomatique, AClotureAutomatique,
      {cSetClotureAutomatique, ArgumentTemps(cSetClotureAutomatique), QStringLiteral("CLOTUREAUTO")});
}

void TParametresTemps_::SetDateMajSMS(TDateTime ADateMajSMS) {
  ModifierParametre<TParametreDateTime>(FDateMajSMS, ADateMajSMS, {cSetDateMajSMS, ArgumentTemps(cSetDateMajSMS), {}});
}

// Looks at the new value alone, not at the hours; the test of the pair is done by the replay
// before it calls this.
void TParametresTemps_::SetPlacesParJour(int32_t APlacesParJour) {
  ModifierParametre<TParametreInteger>(FPlacesParJour, APlacesParJour,
                                       {cSetPlacesParJour, ArgumentTemps(cSetPlacesParJour), {}});
}

void TParametresTemps_::SetHeuresParJour(int32_t AHeuresParJour) {
  ModifierParametre<TParametreInteger>(FHeuresParJour, AHeuresParJour,
                                       {cSetHeuresParJour, ArgumentTemps(cSetHeuresParJour), {}});
}

// The order is the format: 8 + 8 + 1 + 8 + 4 + 4 = 33 bytes with no tags between them, so
// Deserialiser must read in exactly this sequence.
void TParametresTemps_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesDateTime::Serialiser(FPremiereDate, AFormateur, AFormat);
  TMethodesInt64::Serialiser(FDomaineVerrouillage.FValeur, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FClotureAutomatique, AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FDateMajSMS, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FPlacesParJour, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FHeuresParJour, AFormateur, AFormat);
}

// Writes the fields directly, so nothing is recorded as a change. The first date can change here
// without its setter, and DateDuJourEtDeLaSemaine relies on comparing dates to notice it.
void TParametresTemps_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesDateTime::Deserialiser(FPremiereDate, AFormateur, AFormat);
  TMethodesInt64::Deserialiser(FDomaineVerrouillage.FValeur, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FClotureAutomatique, AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FDateMajSMS, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FPlacesParJour, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FHeuresParJour, AFormateur, AFormat);
}

void TParametresTemps_::AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) {
  // Has to precede the name lookup, which would otherwise read past the end of the table for an
  // unknown number.
  if (ANumeroSetter >= cNombreSettersTemps) return;
  const QString& argument = ArgumentTemps(ANumeroSetter);
  switch (ANumeroSetter) {
    case cSetPremiereDate: SetPremiereDate(AParametres.GetDateTime(argument)); break;
    case cSetDomaineVerrouillage:
      SetDomaineVerrouillage(TypeDomaine::DepuisValeur(uint64_t(AParametres.GetInt64(argument))));
      break;
    case cSetClotureAutomatique: SetClotureAutomatique(AParametres.GetBooleen(argument)); break;
    case cSetDateMajSMS: SetDateMajSMS(AParametres.GetDateTime(argument)); break;
    case cSetPlacesParJour: {
      const int32_t places = AParametres.GetInteger(argument);
      // Each half of the grid is tested against the current value of the other, so the order of
      // replay matters. From 8 places and 8 hours to 12 and 12, places first passes both tests,
      // while hours first is refused because 8 places are fewer than 12 hours.
      VerifierGrilleTemps(places, FHeuresParJour);
      SetPlacesParJour(places);
      break;
    }
    case cSetHeuresParJour: {
      const int32_t heures = AParametres.GetInteger(argument);
      VerifierGrilleTemps(FPlacesParJour, heures);
      SetHeuresParJour(heures);
      break;
    }
    default: break;
  }
}

// --- the product's set --------------------------------------------------------------

TParametresTemps::TParametresTemps() = default;

// Integer division, rounded down: 48 places over 8 hours give 6, and so do 50. The guard covers a
// new set, whose hours are still 0.
int32_t TParametresTemps::GetPlacesParHeure() { return FHeuresParJour >= 1 ? FPlacesParJour / FHeuresParJour : 0; }

void TParametresTemps::InitialiserDepuisParametresCreation(const TypeParametresCreationTemps& AParametres) {
  // Comes first so that a refusal leaves every field as it was. It also bounds the product below
  // to 144, so the 32-bit multiplication cannot overflow.
  VerifierParametresCreationTemps(AParametres);
  FPremiereDate = AParametres.PremiereDate;
  FDomaineVerrouillage = TypeDomaine();
  FClotureAutomatique = false;
  FDateMajSMS = Now();
  FPlacesParJour = AParametres.PlacesParHeure * AParametres.HeuresParJour;
  FHeuresParJour = AParametres.HeuresParJour;
  // The size of the week follows from these days: 48 places over 5 working days make 240, which is
  // also the value of GetNonPlace.
  FJoursOuvres.SetValeur(AParametres.JoursOuvres);
}

void TParametresTemps::ReinitialiserParDefaut() { InitialiserDepuisParametresCreation(ParametresCreationParDefaut()); }

// Finds the day in week 1, then adds whole weeks: week 3 is 14 days later, and week 0 would be 7
// days earlier, as the week number is not limited here.
TDateTime TParametresTemps::DateDuJourEtDeLaSemaine(int32_t AJourKS, int32_t ANoSemaine) {
  const double premiere = FPremiereDate;
  // Compared as bits: a NaN first date must not make every call recompute.
  if (!FCacheValide || std::bit_cast<uint64_t>(premiere) != std::bit_cast<uint64_t>(FDateCache)) {
    // All seven days are refreshed together, and the date and flag are stored only afterwards, so
    // a failure midway leaves the cache marked as stale.
    for (int32_t jour = 1; jour <= 7; ++jour)
      FDatesSemaine1[std::size_t(jour)] = TJourKS::DateDuJourKSEtDeLaSemaineNumero(FPremiereDate, jour, 1);
    FDateCache = premiere;
    FCacheValide = true;
  }
  // A day outside 1 to 7 is read as 7, Sunday. This keeps the index within the array and away from
  // its unused slot 0.
  const int32_t jour = AJourKS >= 1 && AJourKS <= 7 ? AJourKS : 7;
  return FDatesSemaine1[std::size_t(jour)] + 7.0 * (double(ANoSemaine) - 1.0);
}

// Week 52 lies 51 weeks, or 357 days, after the same day of week 1. Both the first date and the
// working days move the result.
TDateTime TParametresTemps::GetDerniereDate() {
  return DateDuJourEtDeLaSemaine(FJoursOuvres.RecupererLeDernierJour(), 52);
}

void TParametresTemps::GetIntervallesAnnee(TIntervalDatetimeDynArray& AIntervalles) {
  // Assigns the array rather than appending, so whatever the caller had in it is replaced.
  AIntervalles = {CreerIntervalleDateTime(FPremiereDate, GetDerniereDate())};
}

void TParametresTemps::SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
  TMethodesCardinal::Serialiser(TJourKS::EnsembleJoursKSEnCardinal(FJoursOuvres.GetValeur()), AFormateur, AFormat);
}

void TParametresTemps::DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
  uint32_t jours = 0;
  // A negative result from the read leaves the current working days in place instead of replacing
  // them with an empty set built from 0. This read must stay after the values, as
  // SerialiserRollback wrote them.
  if (TMethodesCardinal::Deserialiser(jours, AFormateur, AFormat) >= 0)
    FJoursOuvres.SetValeur(TJourKS::CardinalEnEnsembleJoursKS(jours));
}

// Filled once, on first use. The readers capture this and return the fields as they stand when a
// row is written, so changed values need no rebuild. They ignore their row argument, since the set
// has a single row.
const std::vector<TColonneParametreSQL>& TParametresTemps::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneDateSQL(QStringLiteral("PREMIEREDATE"), [this](int32_t) { return FPremiereDate; }),
        ColonneDomaineSQL(QStringLiteral("DOMAINEVERROUILLAGE"), [this](int32_t) { return FDomaineVerrouillage; }),
        ColonneBooleenSQL(QStringLiteral("CLOTUREAUTOMATIQUE"), [this](int32_t) { return FClotureAutomatique; }),
        ColonneChaineSQL(QStringLiteral("JOURSOUVRES"), 84, [this](int32_t) { return FJoursOuvres.EnChaine(); }),
        ColonneDateSQL(QStringLiteral("DATEMAJSMS"), [this](int32_t) { return FDateMajSMS; }),
        ColonneIntegerSQL(QStringLiteral("PLACESPARJOUR"), [this](int32_t) { return FPlacesParJour; }),
        ColonneIntegerSQL(QStringLiteral("HEURESPARJOUR"), [this](int32_t) { return FHeuresParJour; }),
    };
  }
  return FColonnesSQL;
}

bool TParametresTemps::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_TEMPS"), ColonnesSQL());
}

// Uses the list that DeclarerStructureSQL declared, so a column added in ColonnesSQL is both
// declared and filled.
void TParametresTemps::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(EGrilleTempsInvalide)
KS_CLASSE_DEFINIE(TParametresTemps_)
KS_CLASSE_DEFINIE(TParametresTemps)

}  // namespace ks
