#include "model/parametres/ParametresKS_Imports.h"

namespace ks {

namespace {

using SetterParGenreImport = TParametresParGenreKS::TSetterParGenre;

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

constexpr double cHeureImportParDefaut = 0.75;  // 18:00
constexpr int32_t cIntervalleImportParDefaut = 12;

TypeFrequenceImportExport FrequenceRejoueeImport(const TDictionnaireParametres& AParametres, const QString& ANom) {
  return TypeFrequenceImportExport(uint8_t(AParametres.GetInteger(ANom)));  // the low byte, as in the bytes
}

}  // namespace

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
  ModifierParametreParGenre<TParametreBooleen>(FActif, AType, AActif, SetterImportSQL(cSetActif));
}
void TParametresImportSQL_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  ModifierParametreParGenre<TParametreInteger>(FFrequence, AType, AFrequence, SetterImportSQL(cSetFrequence));
}
void TParametresImportSQL_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FHeure, AType, AHeure, SetterImportSQL(cSetHeure));
}
void TParametresImportSQL_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FIntervalle, AType, AIntervalle, SetterImportSQL(cSetIntervalle));
}

void TParametresImportSQL_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserTableau(FNomFormat, AFormateur, AFormat);
  SerialiserTableau(FActif, AFormateur, AFormat);
  SerialiserTableau(FFrequence, AFormateur, AFormat);
  SerialiserTableau(FHeure, AFormateur, AFormat);
  SerialiserTableau(FIntervalle, AFormateur, AFormat);
}

void TParametresImportSQL_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableau(FNomFormat, AFormateur, AFormat);
  DeserialiserTableau(FActif, AFormateur, AFormat);
  DeserialiserTableau(FFrequence, AFormateur, AFormat);
  DeserialiserTableau(FHeure, AFormateur, AFormat);
  DeserialiserTableau(FIntervalle, AFormateur, AFormat);
}

void TParametresImportSQL_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                      const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersImportSQL) return;
  const SetterParGenreImport& setter = SetterImportSQL(ANumeroSetter);
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  const QString& a = setter.Setter.Argument;
  switch (ANumeroSetter) {
    case cSetNomFormat: SetNomFormat(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence: SetFrequence(type, FrequenceRejoueeImport(AParametres, a)); break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    default: break;
  }
}

void TParametresImportSQL::InitialiserValeursParDefaut() {
  for (std::size_t i = 0; i < FNomFormat.size(); ++i) {
    FNomFormat[i] = QStringLiteral("ImportAutoSQL.xml");
    FActif[i] = false;
    FFrequence[i] = TypeFrequenceImportExport::FE_Fermeture;
    FHeure[i] = cHeureImportParDefaut;
    FIntervalle[i] = cIntervalleImportParDefaut;
  }
}

void TParametresImportSQL::GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoSQL& AValeurs) {
  AValeurs.NomFormat = GetNomFormat(AType);
  AValeurs.Actif = GetActif(AType);
  AValeurs.Frequence = GetFrequence(AType);
  AValeurs.Heure = GetHeure(AType);
  AValeurs.Intervalle = GetIntervalle(AType);
}

const std::vector<TColonneParametreSQL>& TParametresImportSQL::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomImportAsciiAutomatique(TypeImportAsciiAutomatique(k(l))); }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 255, [this, k](int32_t l) { return FNomFormat.at(k(l)); }),
        ColonneBooleenSQL(QStringLiteral("ACTIF"), [this, k](int32_t l) { return FActif.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("FREQUENCE"), 50,
                         [this, k](int32_t l) { return NomValeurEnumeration(FFrequence.at(k(l))); }),
        ColonneDateSQL(QStringLiteral("HEURE"), [this, k](int32_t l) { return FHeure.at(k(l)); }),
        ColonneIntegerSQL(QStringLiteral("INTERVALLE"), [this, k](int32_t l) { return FIntervalle.at(k(l)); }),
    };
  }
  return FColonnesSQL;
}

bool TParametresImportSQL::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_IMPORT_SQL"), ColonnesSQL());
}

void TParametresImportSQL::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- text imports -------------------------------------------------------------------------

void TParametresImportTexte_::SetNomFormat(E AType, const QString& ANomFormat) {
  ModifierParametreParGenre<TParametreString>(FNomFormat, AType, ANomFormat, SetterImportTexte(cSetNomFormat));
}
void TParametresImportTexte_::SetRepertoire(E AType, const QString& ARepertoire) {
  ModifierParametreParGenre<TParametreString>(FRepertoire, AType, ARepertoire, SetterImportTexte(cSetRepertoire));
}
void TParametresImportTexte_::SetActif(E AType, bool AActif) {
  ModifierParametreParGenre<TParametreBooleen>(FActif, AType, AActif, SetterImportTexte(cSetActif));
}
void TParametresImportTexte_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  ModifierParametreParGenre<TParametreInteger>(FFrequence, AType, AFrequence, SetterImportTexte(cSetFrequence));
}
void TParametresImportTexte_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FHeure, AType, AHeure, SetterImportTexte(cSetHeure));
}
void TParametresImportTexte_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FIntervalle, AType, AIntervalle, SetterImportTexte(cSetIntervalle));
}

void TParametresImportTexte_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserTableau(FNomFormat, AFormateur, AFormat);
  SerialiserTableau(FRepertoire, AFormateur, AFormat);
  SerialiserTableau(FActif, AFormateur, AFormat);
  SerialiserTableau(FFrequence, AFormateur, AFormat);
  SerialiserTableau(FHeure, AFormateur, AFormat);
  SerialiserTableau(FIntervalle, AFormateur, AFormat);
}

void TParametresImportTexte_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableau(FNomFormat, AFormateur, AFormat);
  DeserialiserTableau(FRepertoire, AFormateur, AFormat);
  DeserialiserTableau(FActif, AFormateur, AFormat);
  DeserialiserTableau(FFrequence, AFormateur, AFormat);
  DeserialiserTableau(FHeure, AFormateur, AFormat);
  DeserialiserTableau(FIntervalle, AFormateur, AFormat);
}

void TParametresImportTexte_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                        const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersImportTexte) return;
  const SetterParGenreImport& setter = SetterImportTexte(ANumeroSetter);
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  const QString& a = setter.Setter.Argument;
  switch (ANumeroSetter) {
    case cSetNomFormat: SetNomFormat(type, AParametres.GetString(a)); break;
    case cSetRepertoire: SetRepertoire(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence: SetFrequence(type, FrequenceRejoueeImport(AParametres, a)); break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    default: break;
  }
}

void TParametresImportTexte::InitialiserValeursParDefaut() {
  for (std::size_t i = 0; i < FNomFormat.size(); ++i) {
    FNomFormat[i] = QStringLiteral("ImportAuto.xml");
    FRepertoire[i].clear();
    FActif[i] = false;
    FFrequence[i] = TypeFrequenceImportExport::FE_Fermeture;
    FHeure[i] = cHeureImportParDefaut;
    FIntervalle[i] = cIntervalleImportParDefaut;
  }
}

void TParametresImportTexte::GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoASCII& AValeurs) {
  AValeurs.NomFormat = GetNomFormat(AType);
  AValeurs.Repertoire = GetRepertoire(AType);
  AValeurs.Actif = GetActif(AType);
  AValeurs.Frequence = GetFrequence(AType);
  AValeurs.Heure = GetHeure(AType);
  AValeurs.Intervalle = GetIntervalle(AType);
}

const std::vector<TColonneParametreSQL>& TParametresImportTexte::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomImportAsciiAutomatique(TypeImportAsciiAutomatique(k(l))); }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 255, [this, k](int32_t l) { return FNomFormat.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this, k](int32_t l) { return FRepertoire.at(k(l)); }),
        ColonneBooleenSQL(QStringLiteral("ACTIF"), [this, k](int32_t l) { return FActif.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("FREQUENCE"), 50,
                         [this, k](int32_t l) { return NomValeurEnumeration(FFrequence.at(k(l))); }),
        ColonneDateSQL(QStringLiteral("HEURE"), [this, k](int32_t l) { return FHeure.at(k(l)); }),
        ColonneIntegerSQL(QStringLiteral("INTERVALLE"), [this, k](int32_t l) { return FIntervalle.at(k(l)); }),
    };
  }
  return FColonnesSQL;
}

bool TParametresImportTexte::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_IMPORT_TEXTE"), ColonnesSQL());
}

void TParametresImportTexte::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresImportSQL_)
KS_CLASSE_DEFINIE(TParametresImportSQL)
KS_CLASSE_DEFINIE(TParametresImportTexte_)
KS_CLASSE_DEFINIE(TParametresImportTexte)

}  // namespace ks
