/*
 * Stores, records, replays and exports the automatic import settings, held as one value per kind
 * of imported data for SQL sources and again for text files. A setter passes the array, the kind,
 * the new value and a descriptor to ModifierParametreParGenre. AppliquerParametreModifie goes the
 * other way: it reads the kind and the value from a dictionary under the descriptor's names and
 * calls the same setter. The derived classes add default values, the reading of one kind into a
 * record, and an SQL table with one row per kind.
 */
#include "model/parametres/ParametresKS_Imports.h"

namespace ks {

namespace {

using SetterParGenreImport = TParametresParGenreKS::TSetterParGenre;

// The position in the table must equal the cSet... constant of TParametresImportSQL_, since
// callers index with it; the number inside each entry repeats that position. There is no bounds
// check here, so ANumero must be below cNombreSettersImportSQL. The table is static, so the
// returned reference stays valid after the call.
const SetterParGenreImport& SetterImportSQL(uint32_t ANumero) {
  static const SetterParGenreImport setters[] = {
      {{0, QStringLiteral("ANomFormat"), QStringLiteral("SQLNOMFORMAT")}, QStringLiteral("ATypeNomFormat")},
      {{1, QStringLiteral("AActif"), QStringLiteral("SQLACTIF")}, QStringLiteral("ATypeActif")},
      {{2, QStringLiteral("AFrequence"), QStringLiteral("SQLFREQUENCE")}, QStringLiteral("ATypeFrequence")},
      {{3, QStringLiteral("AHeure"), QStringLiteral("SQLHEURE")}, QStringLiteral("ATypeHeure")},
      {{4, QStringLiteral("AIntervalle"), QStringLiteral("SQLINTERVALLE")}, QStringLiteral("ATypeIntervalle")},
  };
  return setters[ANumero];
}

// Same contract as SetterImportSQL, but the numbering differs: ARepertoire takes number 1 and
// pushes the rest up by one. Number 2 is therefore AActif here and AFrequence in the SQL table, so
// a number only has meaning together with its class.
const SetterParGenreImport& SetterImportTexte(uint32_t ANumero) {
  static const SetterParGenreImport setters[] = {
      {{0, QStringLiteral("ANomFormat"), QStringLiteral("TIMNOMFORMAT")}, QStringLiteral("ATypeNomFormat")},
      {{1, QStringLiteral("ARepertoire"), QStringLiteral("TIMREPERTOIRE")}, QStringLiteral("ATypeRepertoire")},
      {{2, QStringLiteral("AActif"), QStringLiteral("TIMACTIF")}, QStringLiteral("ATypeActif")},
      {{3, QStringLiteral("AFrequence"), QStringLiteral("TIMFREQUENCE")}, QStringLiteral("ATypeFrequence")},
      {{4, QStringLiteral("AHeure"), QStringLiteral("TIMHEURE")}, QStringLiteral("ATypeHeure")},
      {{5, QStringLiteral("AIntervalle"), QStringLiteral("TIMINTERVALLE")}, QStringLiteral("ATypeIntervalle")},
  };
  return setters[ANumero];
}

}  // namespace

// The names follow the numeric order of the enumeration, and the SQL export writes them in the
// TYPE column. Value 0 gives "Matieres" and 16 gives "Stages"; 17 or more gives an empty string. A
// negative value would turn into a huge std::size_t and also fail the comparison.
QString NomImportAsciiAutomatique(TypeImportAsciiAutomatique AType) {
  static const char* const noms[] = {"Matieres",       "Enseignants",    "Groupes",        "Promotions",   "Salles",
                                     "Etudiants",      "Cursus",         "Cours",          "Calendrier",   "BaseStatutaire",
                                     "MatieresPerso.", "LiensTDOptions", "Parents",        "Logisticiens", "Entreprises",
                                     "MaitresDeStage", "Stages"};
  const std::size_t rang = std::size_t(AType);
  return rang < std::size(noms) ? QString::fromLatin1(noms[rang]) : QString();
}

// --- SQL imports --------------------------------------------------------------------------

void TParametresImportSQL_::SetNomFormat(E AType, const QString& ANomFormat) {
  ModifierParametreParGenre<TParametreString>(FNomFormat, AType, ANomFormat, SetterImportSQL(cSetNomFormat));
}
void TParametresImportSQL_::SetActif(E AType, bool AActif) {
  ModifierParametreParGenre<TParametreBooleen>(FPlanifications.Actif, AType, AActif, SetterImportSQL(cSetActif));
}
void TParametresImportSQL_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  // The frequency is an enumeration but is handled as an integer parameter, which is why the
  // replay converts it back with EnumerationRejouee.
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Frequence, AType, AFrequence,
                                               SetterImportSQL(cSetFrequence));
}
void TParametresImportSQL_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FPlanifications.Heure, AType, AHeure, SetterImportSQL(cSetHeure));
}
void TParametresImportSQL_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Intervalle, AType, AIntervalle,
                                               SetterImportSQL(cSetIntervalle));
}

void TParametresImportSQL_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The order of the arguments is the order of the stored bytes, so it must stay the same as in
  // Deserialiser.
  SerialiserTableaux(AFormateur, AFormat, FNomFormat, FPlanifications);
}

void TParametresImportSQL_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableaux(AFormateur, AFormat, FNomFormat, FPlanifications);
}

// Replays one recorded change. The descriptor gives two names: Selecteur, under which the kind is
// found, and Argument, under which the value is found. Number 3, for example, reads the kind from
// "ATypeHeure" and the date-time from "AHeure", then calls SetHeure, so a replay follows the same
// path as a direct change.
void TParametresImportSQL_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                      const TDictionnaireParametres& AParametres) {
  // This test has to come before SetterImportSQL, which indexes its table unchecked.
  if (ANumeroSetter >= cNombreSettersImportSQL) return;
  const SetterParGenreImport& setter = SetterImportSQL(ANumeroSetter);
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  const QString& a = setter.Setter.Argument;
  switch (ANumeroSetter) {
    case cSetNomFormat: SetNomFormat(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(type, EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    default: break;
  }
}

// Writes into the arrays directly instead of calling the setters, so nothing passes through
// ModifierParametreParGenre.
void TParametresImportSQL::InitialiserValeursParDefaut() {
  FPlanifications.ParDefaut();
  for (std::size_t i = 0; i < FNomFormat.size(); ++i) {
    FNomFormat[i] = QStringLiteral("ImportAutoSQL.xml");
  }
}

void TParametresImportSQL::GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoSQL& AValeurs) {
  AValeurs.NomFormat = GetNomFormat(AType);
  FPlanifications.Lire(AType, AValeurs);
}

// Builds the column list on the first call and keeps it. The value functions capture this and read
// the arrays when they are called, so later changes to the settings show up without rebuilding the
// list.
const std::vector<TColonneParametreSQL>& TParametresImportSQL::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    // Rows count from 1 and kinds from 0: row 1 is kind 0, "Matieres". The value functions capture
    // k by copy because they outlive this call.
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomImportAsciiAutomatique(TypeImportAsciiAutomatique(k(l))); }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 255, [this, k](int32_t l) { return FNomFormat.at(k(l)); }),
    };
    FPlanifications.AjouterColonnesSQL(FColonnesSQL);
  }
  return FColonnesSQL;
}

bool TParametresImportSQL::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_IMPORT_SQL"), ColonnesSQL());
}

// Rows outside 1 to NombreLignesSQL() leave the dictionary untouched. The check also protects the
// row-to-kind conversion, where row 0 would give a huge index.
void TParametresImportSQL::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- text imports -------------------------------------------------------------------------

void TParametresImportTexte_::SetNomFormat(E AType, const QString& ANomFormat) {
  ModifierParametreParGenre<TParametreString>(FNomFormat, AType, ANomFormat, SetterImportTexte(cSetNomFormat));
}
void TParametresImportTexte_::SetRepertoire(E AType, const QString& ARepertoire) {
  // The folder is specific to text imports; it is kept per kind like the format name, in an array
  // of its own.
  ModifierParametreParGenre<TParametreString>(FRepertoire, AType, ARepertoire, SetterImportTexte(cSetRepertoire));
}
void TParametresImportTexte_::SetActif(E AType, bool AActif) {
  ModifierParametreParGenre<TParametreBooleen>(FPlanifications.Actif, AType, AActif, SetterImportTexte(cSetActif));
}
void TParametresImportTexte_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Frequence, AType, AFrequence,
                                               SetterImportTexte(cSetFrequence));
}
void TParametresImportTexte_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FPlanifications.Heure, AType, AHeure, SetterImportTexte(cSetHeure));
}
void TParametresImportTexte_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Intervalle, AType, AIntervalle,
                                               SetterImportTexte(cSetIntervalle));
}

void TParametresImportTexte_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // FRepertoire sits between the format names and the schedules, matching its setter number 1.
  // Deserialiser must list the arrays in the same order.
  SerialiserTableaux(AFormateur, AFormat, FNomFormat, FRepertoire, FPlanifications);
}

void TParametresImportTexte_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableaux(AFormateur, AFormat, FNomFormat, FRepertoire, FPlanifications);
}

// Works as in the SQL class, with this class's own table and numbering. Number 1, for example,
// reads the kind from "ATypeRepertoire" and the folder from "ARepertoire", then calls
// SetRepertoire.
void TParametresImportTexte_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                        const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersImportTexte) return;
  const SetterParGenreImport& setter = SetterImportTexte(ANumeroSetter);
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  // The reference points into the static setter table, so it remains valid throughout the switch.
  const QString& a = setter.Setter.Argument;
  switch (ANumeroSetter) {
    case cSetNomFormat: SetNomFormat(type, AParametres.GetString(a)); break;
    case cSetRepertoire: SetRepertoire(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(type, EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    default: break;
  }
}

void TParametresImportTexte::InitialiserValeursParDefaut() {
  FPlanifications.ParDefaut();
  // One index serves both arrays, because they have the same type and are indexed by the same
  // kinds.
  for (std::size_t i = 0; i < FNomFormat.size(); ++i) {
    FNomFormat[i] = QStringLiteral("ImportAuto.xml");
    FRepertoire[i].clear();
  }
}

// Fills the caller's record for one kind: the two strings come from the getters, the schedule from
// FPlanifications.
void TParametresImportTexte::GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoASCII& AValeurs) {
  AValeurs.NomFormat = GetNomFormat(AType);
  AValeurs.Repertoire = GetRepertoire(AType);
  FPlanifications.Lire(AType, AValeurs);
}

// Kept after the first call, as for the SQL imports, with REPERTOIRE added after FORMAT. The
// schedule columns are appended last, by FPlanifications.
const std::vector<TColonneParametreSQL>& TParametresImportTexte::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomImportAsciiAutomatique(TypeImportAsciiAutomatique(k(l))); }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 255, [this, k](int32_t l) { return FNomFormat.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this, k](int32_t l) { return FRepertoire.at(k(l)); }),
    };
    FPlanifications.AjouterColonnesSQL(FColonnesSQL);
  }
  return FColonnesSQL;
}

// Declares the table from the same column list that RemplirValeursSQL fills from, so a column
// added in ColonnesSQL reaches both.
bool TParametresImportTexte::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_IMPORT_TEXTE"), ColonnesSQL());
}

void TParametresImportTexte::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// These lines pair with the KS_CLASSE_DECLAREE of the four classes in the header.
KS_CLASSE_DEFINIE(TParametresImportSQL_)
KS_CLASSE_DEFINIE(TParametresImportSQL)
KS_CLASSE_DEFINIE(TParametresImportTexte_)
KS_CLASSE_DEFINIE(TParametresImportTexte)

}  // namespace ks
