/*
 * Keeps the hour labels of the day grid and their four visibility flags in fixed arrays indexed by
 * position and place, the flags first by kind. The base class checks indexes, changes values
 * through ModifierParametre under named arguments, and replays such a change by rebuilding the
 * names and calling the same setters. The derived class fills whole ranges directly from the time
 * parameters, aligns the flags after a read, lists the visible places and gives one SQL row per
 * place. The time parameters must therefore hold the grid before defaults, normalisation, lists or
 * rows are asked for.
 */
#include "model/parametres/ParametresKS_LibelleHeure.h"

#include <algorithm>

#include "model/calendrier/Calendrier.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

namespace {

// The value names of the four flags, in setter order.
const QString& NomVisibiliteLibelleHeure(int AGenre) {
  static const QString noms[] = {QStringLiteral("VisibleEcranZol"), QStringLiteral("VisibleImpressionZol"),
                                 QStringLiteral("VisibleEcranPlanning"), QStringLiteral("VisibleImpressionPlanning")};
  // AGenre is not checked here and must lie in 0..3. The array is static, so the returned
  // reference stays valid and SetVisible can hold it.
  return noms[AGenre];
}

std::size_t RangPosition(TypePositionPlage APosition) { return std::size_t(APosition); }

}  // namespace

// --- the values ---------------------------------------------------------------------

void TParametresLibelleHeure_::VerifierPlaceLibelle(int64_t APosition, int64_t APlace) {
  VerifierIndiceParametre(APosition, 0, 1, QStringLiteral("APosition"));
  VerifierIndiceParametre(APlace, 0, cNombrePlacesLibelleHeure - 1, QStringLiteral("APlace"));
}

QString TParametresLibelleHeure_::GetHoraire(TypePositionPlage APosition, int32_t APlace) {
  VerifierPlaceLibelle(int64_t(APosition), APlace);
  return FHoraire[RangPosition(APosition)][std::size_t(APlace)];
}

bool TParametresLibelleHeure_::Visible(int AGenre, TypePositionPlage APosition, int32_t APlace) {
  VerifierPlaceLibelle(int64_t(APosition), APlace);
  return FVisible[std::size_t(AGenre)][RangPosition(APosition)][std::size_t(APlace)];
}

void TParametresLibelleHeure_::SetHoraire(TypePositionPlage APosition, int32_t APlace, const QString& AHoraire) {
  VerifierPlaceLibelle(int64_t(APosition), APlace);
  // The two selector names must equal those AppliquerParametreModifie builds with
  // NomArgumentSelecteur for Horaire, or the recorded change cannot be read back.
  ModifierParametre<TParametreString>(
      FHoraire[RangPosition(APosition)][std::size_t(APlace)], AHoraire,
      {cSetHoraire, QStringLiteral("AHoraire"), {}},
      {TParametreInteger::Creer(int32_t(APosition), QStringLiteral("APositionHoraire")),
       TParametreInteger::Creer(APlace, QStringLiteral("APlaceHoraire"))});
}

void TParametresLibelleHeure_::SetVisible(int AGenre, TypePositionPlage APosition, int32_t APlace, bool AValeur) {
  VerifierPlaceLibelle(int64_t(APosition), APlace);
  const QString& nom = NomVisibiliteLibelleHeure(AGenre);
  // Flag k is recorded under setter k + 1: flag 2 gives number 3, the value name
  // AVisibleEcranPlanning and the selectors APositionVisibleEcranPlanning and
  // APlaceVisibleEcranPlanning.
  ModifierParametre<TParametreBooleen>(
      FVisible[std::size_t(AGenre)][RangPosition(APosition)][std::size_t(APlace)], AValeur,
      {uint32_t(cSetVisibleEcranZol + AGenre), QStringLiteral("A") + nom, {}},
      {TParametreInteger::Creer(int32_t(APosition), NomArgumentSelecteur(QStringLiteral("APosition"), nom)),
       TParametreInteger::Creer(APlace, NomArgumentSelecteur(QStringLiteral("APlace"), nom))});
}

// Writes every slot, also those past the day's last place, so the number of values does not depend
// on the grid.
void TParametresLibelleHeure_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (const auto& position : FHoraire)
    for (const QString& horaire : position) TMethodesString::Serialiser(horaire, AFormateur, AFormat);
  for (const auto& genre : FVisible)
    for (const auto& position : genre)
      for (bool visible : position) TMethodesBooleen::Serialiser(visible, AFormateur, AFormat);
}

// Fills the slots in the order Serialiser writes them, without going through ModifierParametre.
// Changing a loop order on one side only would move values to other slots.
void TParametresLibelleHeure_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (auto& position : FHoraire)
    for (QString& horaire : position) TMethodesString::Deserialiser(horaire, AFormateur, AFormat);
  for (auto& genre : FVisible)
    for (auto& position : genre)
      for (bool& visible : position) TMethodesBooleen::Deserialiser(visible, AFormateur, AFormat);
}

void TParametresLibelleHeure_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                         const TDictionnaireParametres& AParametres) {
  // Must precede the name lookup, whose table ends at flag 3, reached by setter 4.
  if (ANumeroSetter >= cNombreSettersLibelleHeure) return;
  const QString nom = ANumeroSetter == cSetHoraire ? QStringLiteral("Horaire")
                                                   : NomVisibiliteLibelleHeure(int(ANumeroSetter) - 1);
  const int32_t position = AParametres.GetInteger(NomArgumentSelecteur(QStringLiteral("APosition"), nom));
  const int32_t place = AParametres.GetInteger(NomArgumentSelecteur(QStringLiteral("APlace"), nom));
  // The raw integer is checked before the cast: the enum is one byte wide, so a recorded 256 would
  // otherwise become 0 and pass for H_Debut.
  VerifierPlaceLibelle(position, place);
  const auto positionPlage = TypePositionPlage(position);
  if (ANumeroSetter == cSetHoraire)
    SetHoraire(positionPlage, place, AParametres.GetString(QStringLiteral("AHoraire")));
  else
    SetVisible(int(ANumeroSetter) - 1, positionPlage, place, AParametres.GetBooleen(QStringLiteral("A") + nom));
}

// --- the product's set ----------------------------------------------------------------

TParametresLibelleHeure::TParametresLibelleHeure(TParametresTemps& ATemps) : FTemps(ATemps) {}

// Texts follow the distance k from AFirst, flags the place number i itself. With 2 places an hour,
// AFirst 0 and "8h", place 0 runs from 8:00 to 8:30 with its start flag on, and place 1 from 8:30
// to 9:00 with its end flag on. A first place beyond PlacesParJour changes nothing.
void TParametresLibelleHeure::InitialiserLibelles(int32_t AFirst, const QString& AStart) {
  VerifierIndiceParametre(AFirst, 0, cNombrePlacesLibelleHeure - 1, QStringLiteral("APremierePlace"));
  // The labels go up to place PlacesParJour: a sound grid keeps it within the 145 places.
  VerifierGrilleTemps(FTemps.GetPlacesParJour(), FTemps.GetHeuresParJour());
  const int64_t parHeure = FTemps.GetPlacesParHeure();
  const int64_t pas = 60 / parHeure;
  int32_t heures = 0, minutes = 0;
  LireHeuresMinutes(AStart, heures, minutes);
  const auto debut = std::size_t(TypePositionPlage::H_Debut), fin = std::size_t(TypePositionPlage::H_Fin);
  for (int64_t i = AFirst; i <= FTemps.GetPlacesParJour(); ++i) {
    const int64_t k = i - AFirst;
    const auto place = std::size_t(i);
    for (auto& genre : FVisible) {
      genre[debut][place] = i % parHeure == 0;
      genre[fin][place] = (i + 1) % parHeure == 0;
    }
    // Minutes are summed first, then split: from 8:45 with a step of 30, k = 1 starts at 45 + 30 =
    // 75 minutes, so hour 8 + 1 and minute 15. The hour is not brought back under 24.
    const int64_t ecartDebut = minutes + pas * k, ecartFin = minutes + pas * (k + 1);
    FHoraire[debut][place] = FormaterHeure(heures + ecartDebut / 60, ecartDebut % 60, true);
    FHoraire[fin][place] = FormaterHeure(heures + ecartFin / 60, ecartFin % 60, true);
  }
}

void TParametresLibelleHeure::InitialiserValeursParDefaut() {
  InitialiserLibelles(0, QStringLiteral("8") + RS_LettreHeure());
}

void TParametresLibelleHeure::NormaliserVisibilites() {
  VerifierGrilleTemps(FTemps.GetPlacesParJour(), FTemps.GetHeuresParJour());
  const int32_t places = FTemps.GetPlacesParJour();
  const auto debut = std::size_t(TypePositionPlage::H_Debut), fin = std::size_t(TypePositionPlage::H_Fin);
  for (auto& genre : FVisible) {
    genre[debut][0] = true;
    genre[fin][std::size_t(places - 1)] = true;
    // With 4 places, end flags 0, 1 and 2 copy start flags 1, 2 and 3, and end flag 3 keeps the
    // true set just above. With a single place the loop does not run.
    for (int32_t i = 0; i <= places - 2; ++i) genre[fin][std::size_t(i)] = genre[debut][std::size_t(i + 1)];
  }
}

// Clamps where the filling methods raise, so lists and SQL rows can be asked for on any grid and
// never index past the arrays.
int32_t TParametresLibelleHeure::PlacesDuJourBornees() const {
  return std::clamp(FTemps.GetPlacesParJour(), 0, cNombrePlacesLibelleHeure);
}

std::vector<int32_t> TParametresLibelleHeure::PlacesVisibles(int AGenre) {
  std::vector<int32_t> places;
  // A place whose end alone is visible is not listed.
  const auto& debuts = FVisible[std::size_t(AGenre)][std::size_t(TypePositionPlage::H_Debut)];
  for (int32_t i = 0; i < PlacesDuJourBornees(); ++i)
    if (debuts[std::size_t(i)]) places.push_back(i);
  return places;
}

std::vector<int32_t> TParametresLibelleHeure::GetPlacesVisiblesEcranZol() { return PlacesVisibles(0); }
std::vector<int32_t> TParametresLibelleHeure::GetPlacesVisiblesEcranPlanning() { return PlacesVisibles(2); }

// Built once, on first use, and shared by the declaration and the filling of rows, which keeps
// both in step. The columns read the arrays when called, so later changes show up. They capture
// this and are tied to this object.
const std::vector<TColonneParametreSQL>& TParametresLibelleHeure::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL.push_back(ColonneIntegerSQL(QStringLiteral("H_PLACE"), [](int32_t ALigne) { return ALigne - 1; }));
    // Indexed by flag number, so the order must stay that of the flags: flag 2 of the end gives
    // H_FIN_VISIBLEECRANPLAN.
    static const char* const suffixes[] = {"_VISIBLEECRAN", "_VISIBLEIMPRESSION", "_VISIBLEECRANPLAN",
                                           "_VISIBLEIMPRESSIONPLAN"};
    for (const auto position : {TypePositionPlage::H_Debut, TypePositionPlage::H_Fin}) {
      const QString prefixe = position == TypePositionPlage::H_Debut ? QStringLiteral("H_DEBUT") : QStringLiteral("H_FIN");
      const auto p = std::size_t(position);
      FColonnesSQL.push_back(ColonneChaineSQL(prefixe, 6, [this, p](int32_t ALigne) {
        return FHoraire[p][std::size_t(ALigne - 1)];
      }));
      for (int genre = 0; genre < cNombreVisibilites; ++genre)
        FColonnesSQL.push_back(ColonneBooleenSQL(prefixe + QLatin1String(suffixes[genre]), [this, genre, p](int32_t ALigne) {
          return FVisible[std::size_t(genre)][p][std::size_t(ALigne - 1)];
        }));
    }
  }
  return FColonnesSQL;
}

bool TParametresLibelleHeure::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_LIBELHEURE"), ColonnesSQL());
}

void TParametresLibelleHeure::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  // The columns read slot ALigne - 1 without a check, so row 0 and rows past the day are turned
  // away here, leaving the dictionary as it was.
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

int32_t TParametresLibelleHeure::NombreLignesSQL() { return PlacesDuJourBornees(); }

KS_CLASSE_DEFINIE(TParametresLibelleHeure_)
KS_CLASSE_DEFINIE(TParametresLibelleHeure)

}  // namespace ks
