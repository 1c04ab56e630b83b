/*
 * Keeps four arrays of week-grid places, the default unavailabilities and wishes of teachers and
 * classes, and exports them as an SQL table. One number identifies an array everywhere: its index
 * in FListes, its setter, its recorded argument name and its Boolean column. All four setters and
 * the replay go through SetListe, which handles rollback and recording. The export turns the
 * arrays around, giving one row per distinct place with four membership flags.
 */
#include "model/parametres/ParametresKS_IndispoParDefaut.h"

#include <algorithm>
#include <memory>

namespace ks {

namespace {

// Indexed without a check, so ANumero must be below cNombreSettersIndispoParDefaut. The order must
// follow the setter constants, because both recording and replay find the array by this name.
const QString& ArgumentIndispoParDefaut(uint32_t ANumero) {
  static const QString noms[] = {QStringLiteral("AIndispoParDefautProfesseur"), QStringLiteral("AVoeuParDefautProfesseur"),
                                 QStringLiteral("AIndispoParDefautClasse"), QStringLiteral("AVoeuParDefautClasse")};
  return noms[ANumero];
}

// The Boolean columns of the SQL table, in setter order.
const char* ColonneIndispoParDefaut(std::size_t ANumero) {
  static const char* const colonnes[] = {"ENSEIGNANT_INDISPO", "ENSEIGNANT_VOEU", "PROMOTION_INDISPO", "PROMOTION_VOEU"};
  return colonnes[ANumero];
}

}  // namespace

void TParametresIndispoParDefaut_::SetListe(uint32_t ANumero, const TIntegerDynArray& AListe) {
  TIntegerDynArray& liste = FListes[ANumero];
  // The same array only when it is the one held (the same storage).
  if (&AListe == &liste) return;
  // Called before the assignment, while the array still holds its old content.
  MemoriserPourRollback();
  liste = AListe;
  if (!SansCommandeModification()) {
    // Built from liste after the assignment, so the recorded argument carries the new content.
    const Ptr<ICustomParametre> parametres[] = {TParametreIntegerArray::Creer(liste, ArgumentIndispoParDefaut(ANumero))};
    EnregistrerModification(ANumero, parametres, false);
  }
}

void TParametresIndispoParDefaut_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (const TIntegerDynArray& liste : FListes) TMethodesIntegerArray::Serialiser(liste, AFormateur, AFormat);
}

void TParametresIndispoParDefaut_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (TIntegerDynArray& liste : FListes) TMethodesIntegerArray::Deserialiser(liste, AFormateur, AFormat);
}

void TParametresIndispoParDefaut_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                             const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersIndispoParDefaut) return;
  // The setter number selects both the argument to read and the array to replace.
  SetListe(ANumeroSetter, AParametres.GetIntegerArray(ArgumentIndispoParDefaut(ANumeroSetter)));
}

// Returns a copy, unlike the getters of the base class, which return a reference. Handing this
// result back to a setter therefore counts as a change even when the content is equal.
TIntegerDynArray TParametresIndispoParDefaut::GetIndispoParDefaut(TypeGenreRessourceEx AGenreRessource) {
  if (AGenreRessource == TypeGenreRessourceEx::ProfesseurEx) return FListes[cSetIndispoParDefautProfesseur];
  if (AGenreRessource == TypeGenreRessourceEx::ClasseEx) return FListes[cSetIndispoParDefautClasse];
  return {};
}

TIntegerDynArray TParametresIndispoParDefaut::GetVoeuParDefaut(TypeGenreRessourceEx AGenreRessource) {
  if (AGenreRessource == TypeGenreRessourceEx::ProfesseurEx) return FListes[cSetVoeuParDefautProfesseur];
  if (AGenreRessource == TypeGenreRessourceEx::ClasseEx) return FListes[cSetVoeuParDefautClasse];
  return {};
}

void TParametresIndispoParDefaut::InitialiserValeursParDefaut() {
  // Clears the arrays without SetListe, so no rollback image is requested and no modification is
  // recorded.
  for (TIntegerDynArray& liste : FListes) liste.clear();
}

// Merges the four arrays into one ascending list without duplicates. For {3, 1}, {3}, {} and {7,
// 1} the result is 1, 3, 7. The sort is required because std::unique only removes equal
// neighbours.
std::vector<int32_t> TParametresIndispoParDefaut::PlacesDistinctes() const {
  std::vector<int32_t> places;
  for (const TIntegerDynArray& liste : FListes) places.insert(places.end(), liste.begin(), liste.end());
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

bool TParametresIndispoParDefaut::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  AStructure->SetNomTable(QStringLiteral("KAL_PARAM_BASES_INDISPODEFAUT"));
  // The returned pointer is kept for the primary key below. PLACE can serve as the key because
  // each distinct place gives a single row.
  TStructureChamp* place = AStructure->AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("PLACE")));
  for (std::size_t i = 0; i < FListes.size(); ++i)
    AStructure->AjouterChamp(std::make_unique<TStructureChampBoolean>(QLatin1String(ColonneIndispoParDefaut(i))));
  AStructure->SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_PB_INDISPODEFAUT"),
                                                                       std::initializer_list<TStructureChamp*>{place}));
  return true;
}

// With the arrays {3, 1}, {3}, {} and {7, 1}, row 2 is place 3 and its flags are true, true,
// false, false. The list of places is recomputed on each call, so the arrays must not change
// between NombreLignesSQL and the last row.
void TParametresIndispoParDefaut::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  const std::vector<int32_t> places = PlacesDistinctes();
  // Raising the row to at least 1 before subtracting keeps the unsigned conversion from wrapping:
  // rows 0 and 1 both give rank 0.
  const std::size_t rang = std::size_t(std::max(ALigne, 1) - 1);
  if (rang >= places.size()) return;
  const int32_t place = places[rang];
  // A column that the dictionary does not return is skipped, here and in the loop below.
  if (TStructureChamp* champ = ADictionnaire.GetItem(QStringLiteral("PLACE"))) champ->SetValeur(place);
  for (std::size_t i = 0; i < FListes.size(); ++i)
    if (TStructureChamp* champ = ADictionnaire.GetItem(QLatin1String(ColonneIndispoParDefaut(i))))
      champ->SetValeur(std::find(FListes[i].begin(), FListes[i].end(), place) != FListes[i].end());
}

int32_t TParametresIndispoParDefaut::NombreLignesSQL() { return int32_t(PlacesDistinctes().size()); }

KS_CLASSE_DEFINIE(TParametresIndispoParDefaut_)
KS_CLASSE_DEFINIE(TParametresIndispoParDefaut)

}  // namespace ks
