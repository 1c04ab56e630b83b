/*
 * Holds the half-board settings of a planning base: the switch, the start, end and duration as
 * places of the daily grid, the kinds of resources concerned, the minimum spacings and the pauses.
 * Each change passes through a setter that records it under a number and argument names, and
 * AppliquerParametreModifie replays such a record by calling the same setter again. Loading,
 * defaults and grid conversion write the fields directly, so they record no command. The defaults
 * are derived from the grid in FTemps and the labels in FLibellesHeure, in a fixed order, because
 * the end depends on the start and the duration on both. The binary image and the SQL columns are
 * two separate outputs of the same fields.
 */
#include "model/parametres/ParametresKS_DemiPension.h"

#include <algorithm>
#include <limits>

#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

// --- the values ---------------------------------------------------------------------

std::size_t TParametresDemiPension_::RangPause(int64_t APause) {
  // Pauses are numbered from 1 for callers and in recorded changes, but stored from 0: pause 1 is
  // rank 0. The check comes before the subtraction, so that a pause 0 is judged as 0 and not as a
  // huge unsigned rank.
  VerifierIndiceParametre(APause, 1, cNombrePausesGrille, QStringLiteral("APause"));
  return std::size_t(APause - 1);
}

bool TParametresDemiPension_::GetPauseActive(int32_t APause) { return FPauseActive[RangPause(APause)]; }
int32_t TParametresDemiPension_::GetPausePlace(int32_t APause) { return FPausePlace[RangPause(APause)]; }

// The braces give the setter number, the name of the recorded argument and the event key. The
// argument name has to stay identical to the one AppliquerParametreModifie looks up for this
// number, otherwise a replayed change no longer finds its value. The same holds for the setters
// below.
void TParametresDemiPension_::SetActivation(bool AActivation) {
  ModifierParametre<TParametreBooleen>(FActivation, AActivation,
                                       {cSetActivation, QStringLiteral("AActivation"), QStringLiteral("ACTIVATIONDP")});
}

void TParametresDemiPension_::SetDebut(int32_t ADebut) {
  ModifierParametre<TParametreInteger>(FDebut, ADebut, {cSetDebut, QStringLiteral("ADebut"), QStringLiteral("DEBUTDP")});
}

void TParametresDemiPension_::SetFin(int32_t AFin) {
  ModifierParametre<TParametreInteger>(FFin, AFin, {cSetFin, QStringLiteral("AFin"), QStringLiteral("FINDP")});
}

void TParametresDemiPension_::SetDuree(int32_t ADuree) {
  ModifierParametre<TParametreInteger>(FDuree, ADuree, {cSetDuree, QStringLiteral("ADuree"), {}});
}

void TParametresDemiPension_::SetGenresRessources(const TypeGenresRessourcesEx& AGenresRessources) {
  // Recorded as the Cardinal of its bits: the protocol of the frame by hand.
  if (FGenresRessources == AGenresRessources) return;
  // The rollback image is taken while the field still has its old value; after the assignment it
  // would keep the new one.
  MemoriserPourRollback();
  FGenresRessources = AGenresRessources;
  if (!SansCommandeModification()) {
    // Built from the field after its assignment, so the record carries the new set. The replay
    // turns the Cardinal back into a set with CardinalEnGenresRessourcesEx.
    const Ptr<ICustomParametre> parametres[] = {TParametreCardinal::Creer(
        TMethodesGenresRessources::GenresRessourcesExEnCardinal(FGenresRessources), QStringLiteral("AGenresRessources"))};
    EnregistrerModification(cSetGenresRessources, parametres, false);
  }
  // The event does not depend on the command: it is sent even when recording is switched off,
  // provided there is a publisher, and it points at the field already changed.
  if (Publisher())
    Publisher()->NotifierParametreBase(this, TypeOperation::cNotifApresModification, &FGenresRessources,
                                       QStringLiteral("GENRERESS"));
}

void TParametresDemiPension_::SetRegroupementAutourDP(bool ARegroupementAutourDP) {
  ModifierParametre<TParametreBooleen>(FRegroupementAutourDP, ARegroupementAutourDP,
                                       {cSetRegroupementAutourDP, QStringLiteral("ARegroupementAutourDP"), {}});
}

void TParametresDemiPension_::SetEspacementMinimumClasse(int32_t AEspacementMinimumClasse) {
  ModifierParametre<TParametreInteger>(FEspacementMinimumClasse, AEspacementMinimumClasse,
                                       {cSetEspacementMinimumClasse, QStringLiteral("AEspacementMinimumClasse"), {}});
}

void TParametresDemiPension_::SetEspacementMinimumProfesseur(int32_t AEspacementMinimumProfesseur) {
  ModifierParametre<TParametreInteger>(
      FEspacementMinimumProfesseur, AEspacementMinimumProfesseur,
      {cSetEspacementMinimumProfesseur, QStringLiteral("AEspacementMinimumProfesseur"), {}});
}

void TParametresDemiPension_::SetPlaceDemiJournee(int32_t APlaceDemiJournee) {
  ModifierParametre<TParametreInteger>(FPlaceDemiJournee, APlaceDemiJournee,
                                       {cSetPlaceDemiJournee, QStringLiteral("APlaceDemiJournee"), QStringLiteral("PLACEDJ")});
}

// A pause change needs two recorded arguments: the new value, and the pause number as an extra
// one. The number's name joins APause and the property, giving "APausePauseActive", which keeps it
// distinct from the value's "APauseActive".
void TParametresDemiPension_::SetPauseActive(int32_t APause, bool APauseActive) {
  ModifierParametre<TParametreBooleen>(FPauseActive[RangPause(APause)], APauseActive,
                                       {cSetPauseActive, QStringLiteral("APauseActive"), QStringLiteral("PAUSEACTIVE")},
                                       {TParametreInteger::Creer(APause, QStringLiteral("APausePauseActive"))});
}

void TParametresDemiPension_::SetPausePlace(int32_t APause, int32_t APausePlace) {
  ModifierParametre<TParametreInteger>(FPausePlace[RangPause(APause)], APausePlace,
                                       {cSetPausePlace, QStringLiteral("APausePlace"), QStringLiteral("PAUSEPLACE")},
                                       {TParametreInteger::Creer(APause, QStringLiteral("APausePausePlace"))});
}

// The image has no field names and no count for the pauses, so the order, the types and
// cNombrePausesGrille are the format itself. Any change here must be mirrored in Deserialiser. All
// the pause switches come first, then all the pause places.
void TParametresDemiPension_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Serialiser(FActivation, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FDebut, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FFin, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FDuree, AFormateur, AFormat);
  TMethodesCardinal::Serialiser(TMethodesGenresRessources::GenresRessourcesExEnCardinal(FGenresRessources), AFormateur,
                                AFormat);
  TMethodesBooleen::Serialiser(FRegroupementAutourDP, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FEspacementMinimumClasse, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FEspacementMinimumProfesseur, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FPlaceDemiJournee, AFormateur, AFormat);
  for (bool active : FPauseActive) TMethodesBooleen::Serialiser(active, AFormateur, AFormat);
  for (int32_t place : FPausePlace) TMethodesInteger::Serialiser(place, AFormateur, AFormat);
}

void TParametresDemiPension_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FActivation, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FDebut, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FFin, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FDuree, AFormateur, AFormat);
  uint32_t genres = 0;
  // The set is read through a local Cardinal and replaced only when the read returns zero or more;
  // on a negative result the field keeps its previous set.
  if (TMethodesCardinal::Deserialiser(genres, AFormateur, AFormat) >= 0)
    FGenresRessources = TMethodesGenresRessources::CardinalEnGenresRessourcesEx(genres);
  TMethodesBooleen::Deserialiser(FRegroupementAutourDP, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FEspacementMinimumClasse, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FEspacementMinimumProfesseur, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FPlaceDemiJournee, AFormateur, AFormat);
  for (bool& active : FPauseActive) TMethodesBooleen::Deserialiser(active, AFormateur, AFormat);
  for (int32_t& place : FPausePlace) TMethodesInteger::Deserialiser(place, AFormateur, AFormat);
}

// Replays through the public setters, so a value equal to the current one changes nothing for the
// resource kinds, and rollback and events work as for a direct change.
void TParametresDemiPension_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                        const TDictionnaireParametres& AParametres) {
  const auto entier = [&](const char* ANom) { return AParametres.GetInteger(QLatin1String(ANom)); };
  const auto booleen = [&](const char* ANom) { return AParametres.GetBooleen(QLatin1String(ANom)); };
  switch (ANumeroSetter) {
    case cSetActivation: SetActivation(booleen("AActivation")); break;
    case cSetDebut: SetDebut(entier("ADebut")); break;
    case cSetFin: SetFin(entier("AFin")); break;
    case cSetDuree: SetDuree(entier("ADuree")); break;
    case cSetGenresRessources:
      SetGenresRessources(TMethodesGenresRessources::CardinalEnGenresRessourcesEx(
          AParametres.GetCardinal(QStringLiteral("AGenresRessources"))));
      break;
    case cSetRegroupementAutourDP: SetRegroupementAutourDP(booleen("ARegroupementAutourDP")); break;
    case cSetEspacementMinimumClasse: SetEspacementMinimumClasse(entier("AEspacementMinimumClasse")); break;
    case cSetEspacementMinimumProfesseur: SetEspacementMinimumProfesseur(entier("AEspacementMinimumProfesseur")); break;
    case cSetPlaceDemiJournee: SetPlaceDemiJournee(entier("APlaceDemiJournee")); break;
    // The first name is the pause number, the second its value; swapping these near-identical
    // names would use the value as a pause number.
    case cSetPauseActive: SetPauseActive(entier("APausePauseActive"), booleen("APauseActive")); break;
    case cSetPausePlace: SetPausePlace(entier("APausePausePlace"), entier("APausePlace")); break;
    default: break;  // no such setter
  }
}

// --- the product's set ----------------------------------------------------------------

TParametresDemiPension::TParametresDemiPension(TParametresLibelleHeure& ALibellesHeure, TParametresTemps& ATemps)
    : FLibellesHeure(ALibellesHeure), FTemps(ATemps) {}

TypeGenresRessourcesEx TParametresDemiPension::GenresRessourcesParDefaut() {
  using enum TypeGenreRessourceEx;
  TypeGenresRessourcesEx genres;
  for (TypeGenreRessourceEx genre : {ProfesseurEx, GroupeEx, ClasseEx, PartieEx, EleveEx}) genres.Inclure(genre);
  return genres;
}

// One hour before the middle of the day, in places. With 20 places a day and 2 an hour: 10 - 2 =
// 8. When an hour is as long as the half day or longer, as with 4 places a day and 2 an hour, the
// middle itself is kept, here 2, so the start never falls to 0 that way.
int32_t TParametresDemiPension::DebutParDefaut() {
  const int32_t milieu = FTemps.GetPlacesParJour() / 2, parHeure = FTemps.GetPlacesParHeure();
  return parHeure < milieu ? milieu - parHeure : milieu;
}

// Reads FDebut, which must be settled first. With 20 places a day and 2 an hour the end is 10 + 2
// = 12. A start at 14 is already past that, so the end becomes 14 + 2 = 16. A start at 18 would
// give 20, outside the day, so the end falls back to 18 + 1 = 19.
int32_t TParametresDemiPension::FinParDefaut() {
  const int64_t places = FTemps.GetPlacesParJour(), parHeure = FTemps.GetPlacesParHeure();
  int64_t fin = places / 2 + parHeure;
  if (FDebut >= fin) fin = int64_t(FDebut) + parHeure;
  return int32_t(fin < places ? fin : int64_t(FDebut) + 1);
}

// Needs both FDebut and FFin. The duration is one hour, or half the span when the span is shorter
// than an hour. From 8 to 12 with 2 places an hour it is 2; from 18 to 19 the half of 1 truncates
// to 0 and is raised to 1, as ConvertirGrille takes 0 for an unusable duration.
int32_t TParametresDemiPension::DureeParDefaut() {
  const int64_t parHeure = FTemps.GetPlacesParHeure(), etendue = int64_t(FFin) - FDebut;
  const int64_t duree = etendue < parHeure ? etendue / 2 : parHeure;
  return duree == 0 ? 1 : int32_t(duree);
}

int32_t TParametresDemiPension::PlaceDemiJourneeParDefaut() {
  const int32_t places = FTemps.GetPlacesParJour();
  const int32_t dernier = std::min(places, cNombrePlacesLibelleHeure);  // the labels end at place 144
  // The first place whose start label begins with "12" wins, so the result follows the labels'
  // text and not a computed hour. If no label matches, the middle of the day is used.
  for (int32_t i = 0; i < dernier; ++i)
    if (FLibellesHeure.GetHoraire(TypePositionPlage::H_Debut, i).startsWith(QLatin1String("12"))) return i;
  return places / 2;
}

void TParametresDemiPension::InitialiserValeursParDefaut() {
  FRegroupementAutourDP = true;
  FActivation = false;
  FGenresRessources = GenresRessourcesParDefaut();
  // Start, end, duration: each of these calls reads the fields set by the ones before it, so the
  // three lines cannot be reordered.
  FDebut = DebutParDefaut();
  FFin = FinParDefaut();
  FDuree = DureeParDefaut();
  FPlaceDemiJournee = PlaceDemiJourneeParDefaut();
  FEspacementMinimumClasse = 0;
  FEspacementMinimumProfesseur = 0;
  FPauseActive.fill(false);
  FPausePlace.fill(0);
}

// Rescales every place and length by ANouvelles / AAnciennes, then repairs what no longer fits.
// The repairs read FTemps, so it must already describe the new grid when this is called. Both
// counts must be at least 1, which also rules out a division by zero.
void TParametresDemiPension::ConvertirGrille(int32_t ANouvelles, int32_t AAnciennes) {
  VerifierIndiceParametre(ANouvelles, 1, std::numeric_limits<int32_t>::max(), QStringLiteral("ANouvelles"));
  VerifierIndiceParametre(AAnciennes, 1, std::numeric_limits<int32_t>::max(), QStringLiteral("AAnciennes"));
  // Scaled in 64 bits; a result past the Integer range is kept at its bound,
  // which the checks below treat as outside the day.
  const auto echelle = [&](int32_t& AValeur) {
    // Multiplying before dividing keeps precision: 9 from 2 to 4 gives 36 / 2 = 18. The product of
    // two 32-bit values fits in 64 bits. Division truncates, so 9 from 2 to 1 gives 4, and a 1
    // becomes 0, which is why the checks below look for zero.
    const int64_t v = int64_t(AValeur) * ANouvelles / AAnciennes;
    AValeur = int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  for (int32_t* valeur : {&FDebut, &FFin, &FDuree, &FPlaceDemiJournee, &FEspacementMinimumClasse,
                          &FEspacementMinimumProfesseur})
    echelle(*valeur);
  for (int32_t& place : FPausePlace) echelle(place);

  const int64_t places = FTemps.GetPlacesParJour(), parHeure = FTemps.GetPlacesParHeure();
  // The end has to stay below the number of places, so the start may be at most places - 2 to
  // leave room for an end after it. The repairs run in the order start, end, duration, since each
  // default relies on the fields already corrected.
  if (FDebut == 0 || FDebut > places - 2) FDebut = DebutParDefaut();
  if (FDebut >= FFin || FFin >= places) FFin = FinParDefaut();
  if (FDuree == 0 || int64_t(FFin) - FDebut < FDuree) FDuree = DureeParDefaut();
  // A half-day place equal to the number of places is still accepted, unlike the end of the meal
  // period; only 0 or a place beyond it brings back the default.
  if (FPlaceDemiJournee == 0 || FPlaceDemiJournee > places) FPlaceDemiJournee = PlaceDemiJourneeParDefaut();
  // A spacing is capped at one hour: 3 places on a grid of 2 an hour become 2. Zero is valid here
  // and stays.
  for (int32_t* espacement : {&FEspacementMinimumClasse, &FEspacementMinimumProfesseur})
    if (*espacement > parHeure) *espacement = int32_t(parHeure);

  std::array<bool, cNombrePausesGrille> actives{};
  std::array<int32_t, cNombrePausesGrille> placesPauses{};
  std::size_t gardees = 0;
  // Pauses that fall outside the day are dropped and the others move up, in order: on a 20-place
  // day, places 5, 25, 8 become 5, 8, 0. A pause can therefore change number. Its switch moves
  // with its place, and the freed ranks at the end are inactive at place 0.
  for (std::size_t i = 0; i < FPausePlace.size(); ++i)
    if (FPausePlace[i] >= 0 && FPausePlace[i] <= places) {
      actives[gardees] = FPauseActive[i];
      placesPauses[gardees] = FPausePlace[i];
      ++gardees;
    }
  FPauseActive = actives;
  FPausePlace = placesPauses;
}

const std::vector<TColonneParametreSQL>& TParametresDemiPension::ColonnesSQL() {
  // Built on first use and then reused. The functions capture this and read the fields when
  // called, so the cached list still yields current values, but it belongs to this object alone.
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneBooleenSQL(QStringLiteral("ACTIVATION"), [this](int32_t) { return FActivation; }),
        ColonneIntegerSQL(QStringLiteral("DEBUT"), [this](int32_t) { return FDebut; }),
        ColonneIntegerSQL(QStringLiteral("FIN"), [this](int32_t) { return FFin; }),
        ColonneIntegerSQL(QStringLiteral("DUREE"), [this](int32_t) { return FDuree; }),
        ColonneChaineSQL(QStringLiteral("GENRESRESSOURCES"), 100,
                         [this](int32_t) { return GenresRessourcesExEnChaine(FGenresRessources); }),
        ColonneBooleenSQL(QStringLiteral("REGROUPEMENTAUTOURDP"), [this](int32_t) { return FRegroupementAutourDP; }),
        ColonneIntegerSQL(QStringLiteral("ESPACEMENTMINIMUMCLASSE"), [this](int32_t) { return FEspacementMinimumClasse; }),
        ColonneIntegerSQL(QStringLiteral("ESPACEMENTMINIMUMPROFESSEUR"),
                          [this](int32_t) { return FEspacementMinimumProfesseur; }),
        ColonneIntegerSQL(QStringLiteral("PLACEDEMIJOURNEE"), [this](int32_t) { return FPlaceDemiJournee; }),
    };
    // Each pause adds two neighbouring columns numbered from 1, PAUSEACTIVE1 and PAUSEPLACE1 for
    // rank 0. The rank is captured by value because the loop variable is gone by the time the
    // functions run.
    for (std::size_t i = 0; i < FPauseActive.size(); ++i) {
      const QString numero = QString::number(i + 1);
      FColonnesSQL.push_back(
          ColonneBooleenSQL(QStringLiteral("PAUSEACTIVE") + numero, [this, i](int32_t) { return FPauseActive[i]; }));
      FColonnesSQL.push_back(
          ColonneIntegerSQL(QStringLiteral("PAUSEPLACE") + numero, [this, i](int32_t) { return FPausePlace[i]; }));
    }
  }
  return FColonnesSQL;
}

bool TParametresDemiPension::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_DEMIPENS"), ColonnesSQL());
}

// Uses the same list as the table's declaration, so declared and filled columns cannot drift
// apart. The column functions ignore the row number.
void TParametresDemiPension::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresDemiPension_)
KS_CLASSE_DEFINIE(TParametresDemiPension)

}  // namespace ks
