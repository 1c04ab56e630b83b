/*
 * Builds the columns of a parameter set's SQL table and routes the engine's rollback, persistence
 * and replay calls to the set's own virtual methods. A column is a pair of closures, one that
 * creates the field and one that fills it for a row; the same vector of columns first declares the
 * table and later fills its fields by name. The frame methods hold no state and only forward, so a
 * set changes one operation by overriding one virtual method.
 */
#include "model/parametres/CadreParametresKS.h"

#include <memory>
#include <type_traits>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// --- SQL columns ----------------------------------------------------------------------

namespace {

// A column of kind C whose value for a row is AValeur(row), handed to the column as V.
template <class C, class V, class... TArgs>
TColonneParametreSQL ColonneParametreSQLDeGenre(const QString& ANom, std::function<V(int32_t)> AValeur,
                                                TArgs... AArgs) {
  // The closures keep copies of the name and the extra arguments, so the column can outlive the
  // caller's values. What AValeur itself captures by pointer must still be alive when Remplir
  // runs.
  TColonneParametreSQL colonne;
  colonne.Nom = ANom;
  // Each call makes a new field, so one column description can serve several declarations.
  colonne.Creer = [ANom, AArgs...]() -> std::unique_ptr<TStructureChamp> { return std::make_unique<C>(ANom, AArgs...); };
  colonne.Remplir = [AValeur = std::move(AValeur)](TStructureChamp& AChamp, int32_t ALigne) {
    // A date reaches the field as a plain double; the other kinds are passed as they are.
    if constexpr (std::is_same_v<V, TDateTime>)
      AChamp.SetValeur(double(AValeur(ALigne)));
    else
      AChamp.SetValeur(AValeur(ALigne));
  };
  return colonne;
}

}  // namespace

TColonneParametreSQL ColonneChaineSQL(const QString& ANom, int32_t ATaille, std::function<QString(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampChaine>(ANom, std::move(AValeur), ATaille);
}
TColonneParametreSQL ColonneBooleenSQL(const QString& ANom, std::function<bool(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampBoolean>(ANom, std::move(AValeur));
}
TColonneParametreSQL ColonneDateSQL(const QString& ANom, std::function<TDateTime(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampDate>(ANom, std::move(AValeur));
}
TColonneParametreSQL ColonneIntegerSQL(const QString& ANom, std::function<int32_t(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampInteger>(ANom, std::move(AValeur));
}
TColonneParametreSQL ColonneCardinalSQL(const QString& ANom, std::function<uint32_t(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampCardinal>(ANom, std::move(AValeur));
}
TColonneParametreSQL ColonneDomaineSQL(const QString& ANom, std::function<TypeDomaine(int32_t)> AValeur) {
  return ColonneParametreSQLDeGenre<TStructureChampDomaine>(ANom, std::move(AValeur));
}

bool DeclarerColonnesSQL(TStructureTable* AStructure, const QString& ANomTable,
                         const std::vector<TColonneParametreSQL>& AColonnes) {
  AStructure->SetNomTable(ANomTable);
  // The order of the vector becomes the order in which the fields are added to the table.
  for (const TColonneParametreSQL& colonne : AColonnes) AStructure->AjouterChamp(colonne.Creer());
  return true;
}

void RemplirColonnesSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne,
                        const std::vector<TColonneParametreSQL>& AColonnes) {
  // Goes through the columns, not the dictionary: a column whose name has no field there is
  // skipped.
  for (const TColonneParametreSQL& colonne : AColonnes)
    if (TStructureChamp* champ = ADictionnaire.GetItem(colonne.Nom)) colonne.Remplir(*champ, ALigne);
}

// --- indexes ------------------------------------------------------------------------

KS_CHAINE_RESSOURCE(CadreParametresKS, IndiceInvalide, "Indice %s refusé : %d (il faut de %d à %d)")

void VerifierIndiceParametre(int64_t AIndice, int64_t AMin, int64_t AMax, const QString& ANom) {
  // Both bounds are accepted: with 0 to 4, the indexes 0 and 4 pass and 5 raises. The 64-bit
  // comparison lets an unsigned 32-bit index such as 4294967295 stay above the maximum instead of
  // turning into -1.
  if (AIndice < AMin || AIndice > AMax)
    throw EIndiceParametreInvalide(Format(CadreParametresKS_RS_IndiceInvalide(), ANom, AIndice, AMin, AMax));
}

// --- the frame ------------------------------------------------------------------------

void TParametresBaseKS::SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
}

void TParametresBaseKS::DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
}

void TParametresBaseKS::DeserialiserPersistance(IFormatter* AFormateur,
                                                const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
}

void TParametresBaseKS::EcrirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // Goes through the virtual method and not straight to Serialiser, so that what a set adds to its
  // rollback image is written too.
  SerialiserRollback(AFormateur, AFormat);
}

void TParametresBaseKS::LirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserRollback(AFormateur, AFormat);
}

void TParametresBaseKS::LirePourPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserPersistance(AFormateur, AFormat);
}

void TParametresBaseKS::AppliquerModification(uint32_t ANumeroModification,
                                              const TDictionnaireParametres& AParametres) {
  // The modification number is passed unchanged as the setter's number, so renumbering a set's
  // setters changes what recorded commands replay.
  AppliquerParametreModifie(ANumeroModification, AParametres);
}

KS_CLASSE_DEFINIE(EIndiceParametreInvalide)
KS_CLASSE_DEFINIE(TParametresBaseKS)

}  // namespace ks
