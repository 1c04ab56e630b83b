/*
 * Keeps the rules for changing site during a day, from recording a change to replaying, saving and
 * exporting it. Each setter hands its field and the new value to ModifierParametre under a setter
 * number and argument names; AppliquerParametreModifie looks up those same names and calls the
 * same setters, so both sides must change together. The image methods and the defaults write the
 * fields without going through a setter. The defaults derive from the places of a day held by the
 * time parameters, so that grid has to be filled first.
 */
#include "model/parametres/ParametresKS_Site.h"

#include <algorithm>

#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

QString NomGenreActivation(TypeGenreActivation AGenre) { return NomValeurEnumeration(AGenre); }

// --- the values ---------------------------------------------------------------------

std::size_t TParametresSite_::RangPauseSite(TypeGenrePauseSite AGenre) {
  // An enumeration can carry a byte that names no value: 3 raises here instead of indexing past
  // the three slots.
  VerifierIndiceParametre(int64_t(AGenre), 0, cNombrePausesSite - 1, QStringLiteral("AGenre"));
  return std::size_t(AGenre);
}

std::size_t TParametresSite_::RangGenreSite(TypeGenreRessourceSite AGenre) {
  VerifierIndiceParametre(int64_t(AGenre), 0, cNombreGenresRessourceSite - 1, QStringLiteral("AGenre"));
  return std::size_t(AGenre);
}

void TParametresSite_::SetGenreActivation(TypeGenreActivation AGenreActivation) {
  ModifierParametre<TParametreInteger>(FGenreActivation, AGenreActivation,
                                       {cSetGenreActivation, QStringLiteral("AGenreActivation"), {}});
}

// The break is recorded next to the value as an Integer argument with its own name, since replay
// needs both to find the slot. RangPauseSite runs while the arguments are being built, so a bad
// break raises before ModifierParametre is entered.
void TParametresSite_::SetActivationPause(TypeGenrePauseSite AGenre, bool AActivationPause) {
  ModifierParametre<TParametreBooleen>(
      FActivationPause[RangPauseSite(AGenre)], AActivationPause,
      {cSetActivationPause, QStringLiteral("AActivationPause"), {}},
      {TParametreInteger::Creer(int32_t(AGenre), QStringLiteral("AGenreActivationPause"))});
}

void TParametresSite_::SetPositionPause(TypeGenrePauseSite AGenre, int32_t APositionPause) {
  ModifierParametre<TParametreInteger>(
      FPositionPause[RangPauseSite(AGenre)], APositionPause, {cSetPositionPause, QStringLiteral("APositionPause"), {}},
      {TParametreInteger::Creer(int32_t(AGenre), QStringLiteral("AGenrePositionPause"))});
}

// The kind travels as "AGenreMaxChangements", distinct from the name used by the weekly setter;
// replay asks for exactly this spelling.
void TParametresSite_::SetMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMaxChangements) {
  ModifierParametre<TParametreInteger>(
      FMaxChangements[RangGenreSite(AGenre)], AMaxChangements,
      {cSetMaxChangements, QStringLiteral("AMaxChangements"), {}},
      {TParametreInteger::Creer(int32_t(AGenre), QStringLiteral("AGenreMaxChangements"))});
}

void TParametresSite_::SetMaxChangementsHebdo(TypeGenreRessourceSite AGenre, int32_t AMaxChangementsHebdo) {
  ModifierParametre<TParametreInteger>(
      FMaxChangementsHebdo[RangGenreSite(AGenre)], AMaxChangementsHebdo,
      {cSetMaxChangementsHebdo, QStringLiteral("AMaxChangementsHebdo"), {}},
      {TParametreInteger::Creer(int32_t(AGenre), QStringLiteral("AGenreMaxChangementsHebdo"))});
}

// Writes no element counts, so the array lengths are part of the layout: 4 + 3 + 12 + 8 + 8 = 35
// bytes. Adding a break or a kind, or moving a line, shifts whatever follows for Deserialiser.
void TParametresSite_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserEnumeration(FGenreActivation, AFormateur, AFormat);
  for (bool active : FActivationPause) TMethodesBooleen::Serialiser(active, AFormateur, AFormat);
  for (int32_t position : FPositionPause) TMethodesInteger::Serialiser(position, AFormateur, AFormat);
  for (int32_t maximum : FMaxChangements) TMethodesInteger::Serialiser(maximum, AFormateur, AFormat);
  for (int32_t maximum : FMaxChangementsHebdo) TMethodesInteger::Serialiser(maximum, AFormateur, AFormat);
}

void TParametresSite_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserEnumeration(FGenreActivation, AFormateur, AFormat);
  // The loops bind references here; with copies the bytes would be consumed but the fields would
  // keep their old values.
  for (bool& active : FActivationPause) TMethodesBooleen::Deserialiser(active, AFormateur, AFormat);
  for (int32_t& position : FPositionPause) TMethodesInteger::Deserialiser(position, AFormateur, AFormat);
  for (int32_t& maximum : FMaxChangements) TMethodesInteger::Deserialiser(maximum, AFormateur, AFormat);
  for (int32_t& maximum : FMaxChangementsHebdo) TMethodesInteger::Deserialiser(maximum, AFormateur, AFormat);
}

// Replays one recorded change by calling the matching setter, so the change takes the same path as
// a direct one. The selector is converted while the setter's arguments are evaluated, hence before
// any field is touched.
void TParametresSite_::AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) {
  const auto entier = [&](const char* ANom) { return AParametres.GetInteger(QLatin1String(ANom)); };
  // A replayed selector is checked before it becomes an enumeration.
  const auto pause = [&](const char* ANom) {
    const int32_t rang = entier(ANom);
    // Must come before the cast: the enumeration is one byte wide, so a recorded 256 would turn
    // into 0 and pass RangPauseSite as gpsPause1. The error also names the recorded argument
    // rather than "AGenre".
    VerifierIndiceParametre(rang, 0, cNombrePausesSite - 1, QLatin1String(ANom));
    return TypeGenrePauseSite(rang);
  };
  const auto genre = [&](const char* ANom) {
    const int32_t rang = entier(ANom);
    // Same order as for the breaks: 257 cast first would become 1 and be taken for grsEleve.
    VerifierIndiceParametre(rang, 0, cNombreGenresRessourceSite - 1, QLatin1String(ANom));
    return TypeGenreRessourceSite(rang);
  };
  switch (ANumeroSetter) {
    // Only the low byte of the recorded ordinal counts: 258 becomes 2, SurPauses.
    case cSetGenreActivation:
      // The low byte, as every enumeration read back.
      SetGenreActivation(TypeGenreActivation(uint8_t(entier("AGenreActivation"))));
      break;
    case cSetActivationPause:
      SetActivationPause(pause("AGenreActivationPause"), AParametres.GetBooleen(QStringLiteral("AActivationPause")));
      break;
    case cSetPositionPause: SetPositionPause(pause("AGenrePositionPause"), entier("APositionPause")); break;
    case cSetMaxChangements: SetMaxChangements(genre("AGenreMaxChangements"), entier("AMaxChangements")); break;
    case cSetMaxChangementsHebdo:
      SetMaxChangementsHebdo(genre("AGenreMaxChangementsHebdo"), entier("AMaxChangementsHebdo"));
      break;
    default: break;  // no such setter
  }
}

// --- the product's set ----------------------------------------------------------------

TParametresSite::TParametresSite(TParametresTemps& ATemps) : FTemps(ATemps) {}

// Takes the places of a day at the moment of the call; a later change of the grid does not move
// the breaks until this runs again.
void TParametresSite::InitialiserValeursParDefaut() {
  const int32_t places = FTemps.GetPlacesParJour();
  FGenreActivation = TypeGenreActivation::Aucune;
  FActivationPause.fill(false);
  FPositionPause[0] = 1;
  // The floors keep the three breaks in increasing order however short the day is. With 8 places
  // they lie at 1, max(4, 3) = 4 and max(8, 7) - 1 = 7; with 0 places, at 1, 3 and 5. The third is
  // computed from the second, so it has to be assigned after it.
  FPositionPause[1] = std::max(places / 2, 3);
  FPositionPause[2] = std::max(places, FPositionPause[1] + 3) - 1;
  FMaxChangements.fill(3);
}

// Indexes the array directly, without RangGenreSite, because the two slots are named constants.
// The fallback is read from the time parameters at each call and so follows the current grid.
int32_t TParametresSite::MaxChangementsPourGenre(TypeGenreRessource AGenre) {
  switch (AGenre) {
    case TypeGenreRessource::Professeur: return FMaxChangements[std::size_t(TypeGenreRessourceSite::grsProfesseur)];
    case TypeGenreRessource::Groupe:
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option: return FMaxChangements[std::size_t(TypeGenreRessourceSite::grsEleve)];
    default: return FTemps.GetPlacesParJour();
  }
}

// Builds the columns on the first call and keeps them; an empty list means not built yet. The
// readers capture this and fetch the fields when a row is filled, so later changes are seen
// without rebuilding, but the list is tied to this very object.
const std::vector<TColonneParametreSQL>& TParametresSite::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL.push_back(ColonneChaineSQL(QStringLiteral("ACTIVATION"), 50,
                                            [this](int32_t) { return NomGenreActivation(FGenreActivation); }));
    // The index is captured by value because the readers outlive the loop. Column names count from
    // 1: slot 0 gives PAUSE1ACTIVATION and PAUSE1POSITION.
    for (std::size_t i = 0; i < cNombrePausesSite; ++i) {
      const QString prefixe = QStringLiteral("PAUSE") + QString::number(i + 1);
      FColonnesSQL.push_back(
          ColonneBooleenSQL(prefixe + QStringLiteral("ACTIVATION"), [this, i](int32_t) { return FActivationPause[i]; }));
      FColonnesSQL.push_back(
          ColonneIntegerSQL(prefixe + QStringLiteral("POSITION"), [this, i](int32_t) { return FPositionPause[i]; }));
    }
    FColonnesSQL.push_back(ColonneIntegerSQL(QStringLiteral("MAXCHANGEMENTPROF"), [this](int32_t) {
      return FMaxChangements[std::size_t(TypeGenreRessourceSite::grsProfesseur)];
    }));
    FColonnesSQL.push_back(ColonneIntegerSQL(QStringLiteral("MAXCHANGEMENTELEVES"), [this](int32_t) {
      return FMaxChangements[std::size_t(TypeGenreRessourceSite::grsEleve)];
    }));
  }
  return FColonnesSQL;
}

// Declaration and filling share ColonnesSQL, which keeps the declared columns and the values
// written to them in step.
bool TParametresSite::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_SITE"), ColonnesSQL());
}

void TParametresSite::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresSite_)
KS_CLASSE_DEFINIE(TParametresSite)

}  // namespace ks
