/*
 * Keeps the settings of four sets of automatic exports, two with one value per kind (iCalendar and
 * text) and two with a single value per setting. A class whose name ends in an underscore changes
 * the values, writes and reads their image and replays a recorded change; the class of the same
 * name without it works on the same fields to give the defaults, a filled record and the SQL rows.
 * A setter hands its field, the new value and a table entry to a helper, and
 * AppliquerParametreModifie uses that same entry to find the recorded value before calling the
 * setter again. The setter number ties the table, the switch and the cSet constants together, so
 * they must change together.
 */
#include "model/parametres/ParametresKS_Exports.h"

#include "core/system/Fichiers.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"

namespace ks {

namespace {

using SetterParGenreExport = TParametresParGenreKS::TSetterParGenre;
using SetterSimpleExport = TParametresBaseKS::TSetter;

// What each iCalendar setter records and announces, by number.
const SetterParGenreExport& SetterExportICAL(uint32_t ANumero) {
  // An entry is picked by its place in the array, not by the number written inside it, so the two
  // must agree with the cSet constant. As a local static, the table is built at the first call and
  // lasts until the program ends, which lets callers keep references to its strings.
  static const SetterParGenreExport setters[] = {
      {{0, QStringLiteral("ARepertoire"), QStringLiteral("REPERTOIRE")}, QStringLiteral("ATypeRepertoire")},
      {{1, QStringLiteral("ANomFichier"), QStringLiteral("NOMFICHIER")}, QStringLiteral("ATypeNomFichier")},
      {{2, QStringLiteral("AExtension"), QStringLiteral("EXTENSION")}, QStringLiteral("ATypeExtension")},
      {{3, QStringLiteral("AActif"), QStringLiteral("ACTIF")}, QStringLiteral("ATypeActif")},
      {{4, QStringLiteral("AFrequence"), QStringLiteral("FREQUENCE")}, QStringLiteral("ATypeFrequence")},
      {{5, QStringLiteral("AHeure"), QStringLiteral("HEURE")}, QStringLiteral("ATypeHeure")},
      {{6, QStringLiteral("AIntervalle"), QStringLiteral("INTERVALLE")}, QStringLiteral("ATypeIntervalle")},
      {{7, QStringLiteral("ANomFichierAvecUID"), QStringLiteral("NOMFICHIERAVECUID")},
       QStringLiteral("ATypeNomFichierAvecUID")},
      {{8, QStringLiteral("ANomFichierAvecCleUnique"), QStringLiteral("NOMFICHIERAVECCLEUNIQUE")},
       QStringLiteral("ATypeNomFichierAvecCleUnique")},
  };
  // There is no bound check here: the nine entries answer 0 to 8, and 9 would read past the end.
  // The setters pass their own constant, and AppliquerParametreModifie turns away larger numbers
  // before it calls.
  return setters[ANumero];
}

// An entry has no selector here, because a setting of this set has one value and not one per kind.
// The argument name is what a replay searches for: a change recorded under another name would not
// be found.
const SetterSimpleExport& SetterExportVelmara(uint32_t ANumero) {
  // The order follows the setter constants of this set alone. Adding a setting in the middle would
  // shift the later numbers, and a change recorded under an old number would then replay into
  // another setting.
  static const SetterSimpleExport setters[] = {
      {0, QStringLiteral("ARepertoire"), QStringLiteral("PEXNREPERTOIRE")},
      {1, QStringLiteral("AActif"), QStringLiteral("EXVMECTIF")},
      {2, QStringLiteral("AFrequence"), QStringLiteral("EXVMFREQUENCE")},
      {3, QStringLiteral("AHeure"), QStringLiteral("EXVMHEURE")},
      {4, QStringLiteral("AIntervalle"), QStringLiteral("EXVMINTERVALLE")},
      {5, QStringLiteral("AGestionGroupe"), QStringLiteral("EXVMGESTIONGROUPE")},
  };
  return setters[ANumero];
}

// Setter numbers are local to a set: 5 is AFormat here and AGestionGroupe in the table before. A
// number means something only together with the class that receives it.
const SetterSimpleExport& SetterExportSQL(uint32_t ANumero) {
  static const SetterSimpleExport setters[] = {
      {0, QStringLiteral("ARepertoire"), QStringLiteral("SQLEXREPERTOIRE")},
      {1, QStringLiteral("AActif"), QStringLiteral("SQLEXACTIF")},
      {2, QStringLiteral("AFrequence"), QStringLiteral("SQLEXFREQUENCE")},
      {3, QStringLiteral("AHeure"), QStringLiteral("SQLEXHEURE")},
      {4, QStringLiteral("AIntervalle"), QStringLiteral("SQLEXINTERVALLE")},
      {5, QStringLiteral("AFormat"), QStringLiteral("SQLEXFORMAT")},
      {6, QStringLiteral("ANomFichier"), QStringLiteral("SQLEXNOMFICHIER")},
      {7, QStringLiteral("AEncodage"), QStringLiteral("SQLEXENCODAGE")},
  };
  return setters[ANumero];
}

// ANomFormat takes number 0, which moves the settings shared with the iCalendar table up by one:
// number 1 is the folder here and the file name there. The two tables cannot stand in for each
// other.
const SetterParGenreExport& SetterExportTexte(uint32_t ANumero) {
  static const SetterParGenreExport setters[] = {
      {{0, QStringLiteral("ANomFormat"), QStringLiteral("TEXNOMFORMAT")}, QStringLiteral("ATypeNomFormat")},
      {{1, QStringLiteral("ARepertoire"), QStringLiteral("TEXREPERTOIRE")}, QStringLiteral("ATypeRepertoire")},
      {{2, QStringLiteral("ANomFichier"), QStringLiteral("TEXNOMFICHIER")}, QStringLiteral("ATypeNomFichier")},
      {{3, QStringLiteral("AExtension"), QStringLiteral("TEXEXTENSION")}, QStringLiteral("ATypeExtension")},
      {{4, QStringLiteral("AActif"), QStringLiteral("TEXACTIF")}, QStringLiteral("ATypeActif")},
      {{5, QStringLiteral("AFrequence"), QStringLiteral("TEXFREQUENCE")}, QStringLiteral("ATypeFrequence")},
      {{6, QStringLiteral("AHeure"), QStringLiteral("TEXHEURE")}, QStringLiteral("ATypeHeure")},
      {{7, QStringLiteral("AIntervalle"), QStringLiteral("TEXINTERVALLE")}, QStringLiteral("ATypeIntervalle")},
  };
  return setters[ANumero];
}

}  // namespace

// The text has two uses: the TYPE column of the text exports, and the end of their default file
// names. Changing a name therefore changes both the exported rows and the names given to a new
// set.
QString NomExportAsciiAutomatique(TypeExportAsciiAutomatique AType) {
  // The position in this list is the numeric value of the kind, from 0 "Matieres" to 15 "Stages".
  // A kind inserted in the enumeration needs its name at the same place, or the names after it
  // slip by one.
  static const char* const noms[] = {"Matieres",       "Enseignants",    "Groupes",       "Promotions",
                                     "Salles",         "Etudiants",      "Cursus",        "Cours",
                                     "Calendrier",     "BaseStatutaire", "MatieresPerso.", "Parents",
                                     "Logisticiens",   "Entreprises",    "MaitresDeStage", "Stages"};
  // The conversion to an unsigned type lets one comparison cover both ends: a negative value
  // becomes a very large rank and fails the test like one that is too high.
  const std::size_t rang = std::size_t(AType);
  // A kind beyond the list gets a null string instead of a read past the end. For example, 16 is
  // not below the 16 names, so it yields QString().
  return rang < std::size(noms) ? QString::fromLatin1(noms[rang]) : QString();
}

// --- iCalendar ----------------------------------------------------------------------------

void TParametresExportICAL_::SetRepertoire(E AType, const QString& ARepertoire) {
  // The entry carries two argument names, "ATypeRepertoire" for the kind and "ARepertoire" for the
  // value. A replay needs both, since the kind tells which element of the array has changed.
  ModifierParametreParGenre<TParametreString>(FRepertoire, AType, ARepertoire, SetterExportICAL(cSetRepertoire));
}
void TParametresExportICAL_::SetNomFichier(E AType, const QString& ANomFichier) {
  ModifierParametreParGenre<TParametreString>(FNomFichier, AType, ANomFichier, SetterExportICAL(cSetNomFichier));
}
void TParametresExportICAL_::SetExtension(E AType, const QString& AExtension) {
  ModifierParametreParGenre<TParametreString>(FExtension, AType, AExtension, SetterExportICAL(cSetExtension));
}
// Activity, frequency, hour and interval are held in FPlanifications, not in arrays of this class.
// They still have their own setter numbers and go through the same helper as the other settings.
void TParametresExportICAL_::SetActif(E AType, bool AActif) {
  ModifierParametreParGenre<TParametreBooleen>(FPlanifications.Actif, AType, AActif, SetterExportICAL(cSetActif));
}
// The enumeration is handed over under the integer parameter type, so its numeric values are what
// a recorded change relies on. AppliquerParametreModifie turns the number back with
// EnumerationRejouee; reordering the enumeration would change the meaning of earlier records.
void TParametresExportICAL_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Frequence, AType, AFrequence,
                                               SetterExportICAL(cSetFrequence));
}
void TParametresExportICAL_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FPlanifications.Heure, AType, AHeure, SetterExportICAL(cSetHeure));
}
void TParametresExportICAL_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Intervalle, AType, AIntervalle,
                                               SetterExportICAL(cSetIntervalle));
}
void TParametresExportICAL_::SetNomFichierAvecUID(E AType, bool ANomFichierAvecUID) {
  ModifierParametreParGenre<TParametreBooleen>(FNomFichierAvecUID, AType, ANomFichierAvecUID,
                                               SetterExportICAL(cSetNomFichierAvecUID));
}
void TParametresExportICAL_::SetNomFichierAvecCleUnique(E AType, bool ANomFichierAvecCleUnique) {
  ModifierParametreParGenre<TParametreBooleen>(FNomFichierAvecCleUnique, AType, ANomFichierAvecCleUnique,
                                               SetterExportICAL(cSetNomFichierAvecCleUnique));
}

// The order of the arguments is the order of the image, with the schedule between the extensions
// and the two file name options. It differs from the setter order only in that the four schedule
// settings travel as one block.
void TParametresExportICAL_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserTableaux(AFormateur, AFormat, FRepertoire, FNomFichier, FExtension, FPlanifications, FNomFichierAvecUID,
                     FNomFichierAvecCleUnique);
}

// The arguments must be listed exactly as in Serialiser. No field name is passed, so swapping two
// arrays of the same type, such as folder and file name, would exchange their contents without any
// type error.
void TParametresExportICAL_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableaux(AFormateur, AFormat, FRepertoire, FNomFichier, FExtension, FPlanifications, FNomFichierAvecUID,
                       FNomFichierAvecCleUnique);
}

// Replays one recorded change through the public setter, so it takes the same path as a direct
// call. With number 4, the kind is read under "ATypeFrequence" and the value under "AFrequence",
// then SetFrequence is called.
void TParametresExportICAL_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                       const TDictionnaireParametres& AParametres) {
  // This test must stay ahead of the table access, which does no check of its own. An unknown
  // number is ignored without an error and changes nothing.
  if (ANumeroSetter >= cNombreSettersExportICAL) return;
  const SetterParGenreExport& setter = SetterExportICAL(ANumeroSetter);
  // The name of the kind argument differs from one setter to the next ("ATypeHeure",
  // "ATypeActif"), so it has to come from the entry of this number and cannot be a constant.
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  const QString& a = setter.Setter.Argument;
  // The reader used in a case has to match the parameter type given in the setter: GetString for
  // TParametreString, GetBooleen for TParametreBooleen, GetDateTime for TParametreDateTime.
  // Changing one side means changing the other.
  switch (ANumeroSetter) {
    case cSetRepertoire: SetRepertoire(type, AParametres.GetString(a)); break;
    case cSetNomFichier: SetNomFichier(type, AParametres.GetString(a)); break;
    case cSetExtension: SetExtension(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(type, EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    case cSetNomFichierAvecUID: SetNomFichierAvecUID(type, AParametres.GetBooleen(a)); break;
    case cSetNomFichierAvecCleUnique: SetNomFichierAvecCleUnique(type, AParametres.GetBooleen(a)); break;
    default: break;
  }
}

// The folder is worked out anew at each call from the persistence object, as an "ICAL" entry under
// the folder obtained for the base. It is not kept in step afterwards: InitialiserValeursParDefaut
// stores the text as it is at that moment.
QString TParametresExportICAL::GetRepertoireParDefaut() {
  return TPath::Make(RepertoireDuFichierBase(Persistance()), QStringLiteral("ICAL"));
}

// Fields are written directly, so no setter entry is used and no change is handed to
// ModifierParametreParGenre. The schedule resets itself through ParDefaut; the loop covers the
// remaining arrays.
void TParametresExportICAL::InitialiserValeursParDefaut() {
  const QString repertoire = GetRepertoireParDefaut();
  FPlanifications.ParDefaut();
  // One index runs over five arrays with the size of the first as its limit, so the others must
  // have at least as many elements.
  for (std::size_t i = 0; i < FRepertoire.size(); ++i) {
    FRepertoire[i] = repertoire;
    FNomFichier[i].clear();
    FExtension[i] = QStringLiteral(".ics");
    FNomFichierAvecUID[i] = false;
    // Of the two file name options, the unique key starts on and the UID off. Since the file name
    // itself starts empty, these options begin with different values on purpose of the defaults,
    // not by omission.
    FNomFichierAvecCleUnique[i] = true;
  }
}

// Fills a record supplied by the caller with the settings of one kind. The values are read at the
// time of the call, so a later setter call does not reach a record already filled.
void TParametresExportICAL::GetRec(TypeGenreRessourceImp AType, TParametresExportAutoICAL& AValeurs) {
  AValeurs.Repertoire = GetRepertoire(AType);
  AValeurs.NomFichier = GetNomFichier(AType);
  AValeurs.Extension = GetExtension(AType);
  // The schedule part of the record is filled by FPlanifications itself, which receives the whole
  // record. A schedule setting added there needs no extra line here.
  FPlanifications.Lire(AType, AValeurs);
  AValeurs.NomFichierAvecUID = GetNomFichierAvecUID(AType);
  AValeurs.NomFichierAvecCleUnique = GetNomFichierAvecCleUnique(AType);
}

// The list is built at the first request and then reused for both the declaration and the rows. It
// holds functions and not values: they read the fields when a row is filled, so the kept list
// still gives current settings. The functions hold this object's address and are valid only for
// this object.
const std::vector<TColonneParametreSQL>& TParametresExportICAL::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    // Rows count from 1 and arrays from 0: row 1 gives index 0, row 3 index 2. Row 0 would wrap to
    // the largest size_t, which is why RemplirValeursSQL checks the row first.
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomValeurEnumeration(TypeGenreRessourceImp(k(l))); }),
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this, k](int32_t l) { return FRepertoire.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("NOMFICHIER"), 255, [this, k](int32_t l) { return FNomFichier.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("EXTENSION"), 255, [this, k](int32_t l) { return FExtension.at(k(l)); }),
    };
    // The schedule columns are added after the assignment above, which replaces the whole list.
    // Calling this earlier would lose them.
    FPlanifications.AjouterColonnesSQL(FColonnesSQL);
    // The last two columns are appended separately so that they follow the schedule columns, as in
    // the image. Placed in the initial list, they would come before them.
    FColonnesSQL.push_back(ColonneBooleenSQL(QStringLiteral("NOMFICHIERAVECUID"),
                                             [this, k](int32_t l) { return FNomFichierAvecUID.at(k(l)); }));
    FColonnesSQL.push_back(ColonneBooleenSQL(QStringLiteral("NOMFICHIERAVECCLEUNIQUE"),
                                             [this, k](int32_t l) { return FNomFichierAvecCleUnique.at(k(l)); }));
  }
  return FColonnesSQL;
}

// The association argument is left unnamed because the structure does not depend on it.
// Declaration and filling share ColonnesSQL, so a column added there appears in both.
bool TParametresExportICAL::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_EXPORT_ICAL"), ColonnesSQL());
}

void TParametresExportICAL::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  // Valid rows run from 1 to NombreLignesSQL, one per kind. Outside that range the method returns
  // before any column function runs, and the dictionary is left as it was.
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- Velmara ------------------------------------------------------------------------------

void TParametresExportVelmara_::SetRepertoire(const QString& ARepertoire) {
  ModifierParametre<TParametreString>(FRepertoire, ARepertoire, SetterExportVelmara(cSetRepertoire));
}
void TParametresExportVelmara_::SetActif(bool AActif) {
  ModifierParametre<TParametreBooleen>(FActif, AActif, SetterExportVelmara(cSetActif));
}
// Unlike the iCalendar setter, no kind is passed: the helper receives the field itself. The value
// is again handed over as an integer and must be replayed as an enumeration.
void TParametresExportVelmara_::SetFrequence(TypeFrequenceImportExport AFrequence) {
  ModifierParametre<TParametreInteger>(FFrequence, AFrequence, SetterExportVelmara(cSetFrequence));
}
void TParametresExportVelmara_::SetHeure(TDateTime AHeure) {
  ModifierParametre<TParametreDateTime>(FHeure, AHeure, SetterExportVelmara(cSetHeure));
}
void TParametresExportVelmara_::SetIntervalle(int32_t AIntervalle) {
  ModifierParametre<TParametreInteger>(FIntervalle, AIntervalle, SetterExportVelmara(cSetIntervalle));
}
// This setting has its own enumeration, so its replay case must name
// TypeGestionGroupeExportVersVelmara; using the frequency type there would not suit this setter.
void TParametresExportVelmara_::SetGestionGroupe(TypeGestionGroupeExportVersVelmara AGestionGroupe) {
  ModifierParametre<TParametreInteger>(FGestionGroupe, AGestionGroupe, SetterExportVelmara(cSetGestionGroupe));
}

// Six values are written one after the other without names, in setter order. The reader knows them
// by position only, so a new value or a change of order has to be made in Deserialiser too.
void TParametresExportVelmara_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesString::Serialiser(FRepertoire, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FActif, AFormateur, AFormat);
  SerialiserEnumeration(FFrequence, AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FHeure, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FIntervalle, AFormateur, AFormat);
  SerialiserEnumeration(FGestionGroupe, AFormateur, AFormat);
}

// Each read mirrors the write at the same position, with the same type of helper. One missing read
// would make the following values start at the wrong place in the image.
void TParametresExportVelmara_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesString::Deserialiser(FRepertoire, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FActif, AFormateur, AFormat);
  DeserialiserEnumeration(FFrequence, AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FHeure, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FIntervalle, AFormateur, AFormat);
  DeserialiserEnumeration(FGestionGroupe, AFormateur, AFormat);
}

// With no kind to find, only the value is read from the dictionary. Number 4 gives "AIntervalle",
// read as an integer and passed to SetIntervalle.
void TParametresExportVelmara_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                          const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersExportVelmara) return;
  // The reference points into the static table, so it stays valid while the setter runs.
  const QString& a = SetterExportVelmara(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    case cSetRepertoire: SetRepertoire(AParametres.GetString(a)); break;
    case cSetActif: SetActif(AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(AParametres.GetInteger(a)); break;
    case cSetGestionGroupe:
      SetGestionGroupe(EnumerationRejouee<TypeGestionGroupeExportVersVelmara>(AParametres, a));
      break;
    default: break;
  }
}

// Gives every field a value, so the result does not depend on what the object held before. The
// export starts inactive and without a folder.
void TParametresExportVelmara::InitialiserValeursParDefaut() {
  FRepertoire.clear();
  FActif = false;
  FFrequence = TypeFrequenceImportExport::FE_Fermeture;
  // The hour and interval come from the same two constants as in the SQL script set. Changing a
  // constant changes the starting schedule of both.
  FHeure = cHeureTacheAutoParDefaut;
  FIntervalle = cIntervalleTacheAutoParDefaut;
  FGestionGroupe = TypeGestionGroupeExportVersVelmara::GGEP_ConservationDansListeGroupe;
}

// Copies the six settings, none of which depends on a kind. A setting added to the class has to be
// copied here too, or the record keeps whatever the caller had in it.
void TParametresExportVelmara::GetRec(TParametresExportAutoVelmara& AValeurs) {
  AValeurs.Repertoire = GetRepertoire();
  AValeurs.Actif = GetActif();
  AValeurs.Frequence = GetFrequence();
  AValeurs.Heure = GetHeure();
  AValeurs.Intervalle = GetIntervalle();
  AValeurs.GestionGroupe = GetGestionGroupe();
}

const std::vector<TColonneParametreSQL>& TParametresExportVelmara::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    // The functions ignore the row number, since the set has a single line of values. The two
    // enumerations are given as text through NomValeurEnumeration, whereas the image and the
    // recorded changes hold them in other forms.
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this](int32_t) { return FRepertoire; }),
        ColonneBooleenSQL(QStringLiteral("ACTIF"), [this](int32_t) { return FActif; }),
        ColonneChaineSQL(QStringLiteral("FREQUENCE"), 50, [this](int32_t) { return NomValeurEnumeration(FFrequence); }),
        ColonneDateSQL(QStringLiteral("HEURE"), [this](int32_t) { return FHeure; }),
        ColonneIntegerSQL(QStringLiteral("INTERVALLE"), [this](int32_t) { return FIntervalle; }),
        ColonneChaineSQL(QStringLiteral("GESTIONGP"), 50, [this](int32_t) { return NomValeurEnumeration(FGestionGroupe); }),
    };
  }
  return FColonnesSQL;
}

bool TParametresExportVelmara::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_EXPORT_VELMARA"), ColonnesSQL());
}

// No row check is needed, as it is for iCalendar: the column functions do not use the row to index
// anything.
void TParametresExportVelmara::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- SQL script ---------------------------------------------------------------------------

void TParametresExportSQL_::SetRepertoire(const QString& ARepertoire) {
  ModifierParametre<TParametreString>(FRepertoire, ARepertoire, SetterExportSQL(cSetRepertoire));
}
void TParametresExportSQL_::SetActif(bool AActif) {
  ModifierParametre<TParametreBooleen>(FActif, AActif, SetterExportSQL(cSetActif));
}
void TParametresExportSQL_::SetFrequence(TypeFrequenceImportExport AFrequence) {
  ModifierParametre<TParametreInteger>(FFrequence, AFrequence, SetterExportSQL(cSetFrequence));
}
void TParametresExportSQL_::SetHeure(TDateTime AHeure) {
  ModifierParametre<TParametreDateTime>(FHeure, AHeure, SetterExportSQL(cSetHeure));
}
void TParametresExportSQL_::SetIntervalle(int32_t AIntervalle) {
  ModifierParametre<TParametreInteger>(FIntervalle, AIntervalle, SetterExportSQL(cSetIntervalle));
}
// The format and the encoding follow the pattern of the frequency: passed as integers here, and
// brought back by EnumerationRejouee with their own type during a replay.
void TParametresExportSQL_::SetFormat(TypeFormatSpecifiqueSQL AFormat) {
  ModifierParametre<TParametreInteger>(FFormat, AFormat, SetterExportSQL(cSetFormat));
}
void TParametresExportSQL_::SetNomFichier(const QString& ANomFichier) {
  ModifierParametre<TParametreString>(FNomFichier, ANomFichier, SetterExportSQL(cSetNomFichier));
}
void TParametresExportSQL_::SetEncodage(TypeEncodageFichier AEncodage) {
  ModifierParametre<TParametreInteger>(FEncodage, AEncodage, SetterExportSQL(cSetEncodage));
}

// The image follows setter order, so the file name sits between the two enumerations for format
// and encoding. That position matters because the reader has no name to go by.
void TParametresExportSQL_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesString::Serialiser(FRepertoire, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FActif, AFormateur, AFormat);
  SerialiserEnumeration(FFrequence, AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FHeure, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FIntervalle, AFormateur, AFormat);
  SerialiserEnumeration(FFormat, AFormateur, AFormat);
  TMethodesString::Serialiser(FNomFichier, AFormateur, AFormat);
  SerialiserEnumeration(FEncodage, AFormateur, AFormat);
}

// Eight reads answer the eight writes. The types of neighbouring values differ in size or form, so
// a shift by one would spoil everything read after it.
void TParametresExportSQL_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesString::Deserialiser(FRepertoire, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FActif, AFormateur, AFormat);
  DeserialiserEnumeration(FFrequence, AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FHeure, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FIntervalle, AFormateur, AFormat);
  DeserialiserEnumeration(FFormat, AFormateur, AFormat);
  TMethodesString::Deserialiser(FNomFichier, AFormateur, AFormat);
  DeserialiserEnumeration(FEncodage, AFormateur, AFormat);
}

// The cases cover numbers 0 to 7. For instance, 6 selects "ANomFichier" and calls SetNomFichier,
// while 7 selects "AEncodage" and goes through the enumeration reader.
void TParametresExportSQL_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                      const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersExportSQL) return;
  const QString& a = SetterExportSQL(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    case cSetRepertoire: SetRepertoire(AParametres.GetString(a)); break;
    case cSetActif: SetActif(AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(AParametres.GetInteger(a)); break;
    case cSetFormat:
      SetFormat(EnumerationRejouee<TypeFormatSpecifiqueSQL>(AParametres, a));
      break;
    case cSetNomFichier: SetNomFichier(AParametres.GetString(a)); break;
    case cSetEncodage:
      SetEncodage(EnumerationRejouee<TypeEncodageFichier>(AParametres, a));
      break;
    default: break;
  }
}

// Assigns the eight fields directly, leaving the export inactive with an empty folder but with a
// file name already set.
void TParametresExportSQL::InitialiserValeursParDefaut() {
  FRepertoire.clear();
  FActif = false;
  FFrequence = TypeFrequenceImportExport::FE_Fermeture;
  FHeure = cHeureTacheAutoParDefaut;
  FIntervalle = cIntervalleTacheAutoParDefaut;
  FFormat = TypeFormatSpecifiqueSQL::FSSQL_Aucun;
  FNomFichier = QStringLiteral("_KS_SQL.sql");
  FEncodage = TypeEncodageFichier::TEF_Utf8;
}

// The record also receives the encoding, which completes the eight settings held by the class.
void TParametresExportSQL::GetRec(TParametresExportAutoSQL& AValeurs) {
  AValeurs.Repertoire = GetRepertoire();
  AValeurs.Actif = GetActif();
  AValeurs.Frequence = GetFrequence();
  AValeurs.Heure = GetHeure();
  AValeurs.Intervalle = GetIntervalle();
  AValeurs.Format = GetFormat();
  AValeurs.NomFichier = GetNomFichier();
  AValeurs.Encodage = GetEncodage();
}

const std::vector<TColonneParametreSQL>& TParametresExportSQL::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    // The captured object supplies the values at filling time, so the list needs no rebuild after
    // a setter call or a new reading of the image.
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this](int32_t) { return FRepertoire; }),
        ColonneBooleenSQL(QStringLiteral("ACTIF"), [this](int32_t) { return FActif; }),
        ColonneChaineSQL(QStringLiteral("FREQUENCE"), 50, [this](int32_t) { return NomValeurEnumeration(FFrequence); }),
        ColonneDateSQL(QStringLiteral("HEURE"), [this](int32_t) { return FHeure; }),
        ColonneIntegerSQL(QStringLiteral("INTERVALLE"), [this](int32_t) { return FIntervalle; }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 50, [this](int32_t) { return NomValeurEnumeration(FFormat); }),
        ColonneChaineSQL(QStringLiteral("NOMFICHIER"), 255, [this](int32_t) { return FNomFichier; }),
    };
  }
  return FColonnesSQL;
}

// Besides the shared list, one field is added straight to the structure. It is absent from
// ColonnesSQL, so RemplirValeursSQL has no function to fill it. AStructure is dereferenced here
// and must not be null.
bool TParametresExportSQL::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_EXPORT_SQL"), ColonnesSQL());
  // Declared and left without value, spelled so.
  AStructure->AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("EXTENTION"), 255));
  return true;
}

void TParametresExportSQL::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- text exports -------------------------------------------------------------------------

void TParametresExportTexte_::SetNomFormat(E AType, const QString& ANomFormat) {
  // The format name is a free text per kind, unlike the format of the SQL script set, which is an
  // enumeration. It is therefore recorded and replayed as a string.
  ModifierParametreParGenre<TParametreString>(FNomFormat, AType, ANomFormat, SetterExportTexte(cSetNomFormat));
}
void TParametresExportTexte_::SetRepertoire(E AType, const QString& ARepertoire) {
  ModifierParametreParGenre<TParametreString>(FRepertoire, AType, ARepertoire, SetterExportTexte(cSetRepertoire));
}
void TParametresExportTexte_::SetNomFichier(E AType, const QString& ANomFichier) {
  ModifierParametreParGenre<TParametreString>(FNomFichier, AType, ANomFichier, SetterExportTexte(cSetNomFichier));
}
void TParametresExportTexte_::SetExtension(E AType, const QString& AExtension) {
  ModifierParametreParGenre<TParametreString>(FExtension, AType, AExtension, SetterExportTexte(cSetExtension));
}
void TParametresExportTexte_::SetActif(E AType, bool AActif) {
  ModifierParametreParGenre<TParametreBooleen>(FPlanifications.Actif, AType, AActif, SetterExportTexte(cSetActif));
}
// The target is the frequency array of this object's own schedule; the iCalendar set has a
// separate one. Only the type of the schedule values is common to both.
void TParametresExportTexte_::SetFrequence(E AType, TypeFrequenceImportExport AFrequence) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Frequence, AType, AFrequence,
                                               SetterExportTexte(cSetFrequence));
}
void TParametresExportTexte_::SetHeure(E AType, TDateTime AHeure) {
  ModifierParametreParGenre<TParametreDateTime>(FPlanifications.Heure, AType, AHeure, SetterExportTexte(cSetHeure));
}
void TParametresExportTexte_::SetIntervalle(E AType, int32_t AIntervalle) {
  ModifierParametreParGenre<TParametreInteger>(FPlanifications.Intervalle, AType, AIntervalle,
                                               SetterExportTexte(cSetIntervalle));
}

// The schedule comes last in this image, since no setting follows it in setter order either.
// Deserialiser depends on this exact sequence.
void TParametresExportTexte_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialiserTableaux(AFormateur, AFormat, FNomFormat, FRepertoire, FNomFichier, FExtension, FPlanifications);
}

void TParametresExportTexte_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  DeserialiserTableaux(AFormateur, AFormat, FNomFormat, FRepertoire, FNomFichier, FExtension, FPlanifications);
}

// Works like the iCalendar replay but with its own numbering: 4 is the activity here, read as a
// Boolean, and the frequency there, read as an enumeration.
void TParametresExportTexte_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                        const TDictionnaireParametres& AParametres) {
  if (ANumeroSetter >= cNombreSettersExportTexte) return;
  const SetterParGenreExport& setter = SetterExportTexte(ANumeroSetter);
  // The kind is read before the switch because every case needs it to choose the array element.
  const E type = GenreRejoue<E>(AParametres, setter.Selecteur);
  const QString& a = setter.Setter.Argument;
  switch (ANumeroSetter) {
    case cSetNomFormat: SetNomFormat(type, AParametres.GetString(a)); break;
    case cSetRepertoire: SetRepertoire(type, AParametres.GetString(a)); break;
    case cSetNomFichier: SetNomFichier(type, AParametres.GetString(a)); break;
    case cSetExtension: SetExtension(type, AParametres.GetString(a)); break;
    case cSetActif: SetActif(type, AParametres.GetBooleen(a)); break;
    case cSetFrequence:
      SetFrequence(type, EnumerationRejouee<TypeFrequenceImportExport>(AParametres, a));
      break;
    case cSetHeure: SetHeure(type, AParametres.GetDateTime(a)); break;
    case cSetIntervalle: SetIntervalle(type, AParametres.GetInteger(a)); break;
    default: break;
  }
}

void TParametresExportTexte::InitialiserValeursParDefaut() {
  FPlanifications.ParDefaut();
  // The size of FNomFormat bounds the loop, and the same index is used in the three other arrays,
  // which must be as long.
  for (std::size_t i = 0; i < FNomFormat.size(); ++i) {
    FNomFormat[i] = QStringLiteral("ExportAuto.xml");
    FRepertoire[i].clear();
    // The file name is built from the kind, so that kinds do not share one: kind 1 gives
    // "EXPAUTO_Enseignants". A kind without an entry in NomExportAsciiAutomatique would get
    // "EXPAUTO_" alone, and two such kinds would have the same name.
    FNomFichier[i] = QStringLiteral("EXPAUTO_") + NomExportAsciiAutomatique(E(i));
    FExtension[i] = QStringLiteral(".txt");
  }
}

// The four texts are read through the getters and the rest through FPlanifications, so together
// they cover the eight settings of the kind asked for.
void TParametresExportTexte::GetRec(TypeExportAsciiAutomatique AType, TParametresExportAutoASCII& AValeurs) {
  AValeurs.NomFormat = GetNomFormat(AType);
  AValeurs.Repertoire = GetRepertoire(AType);
  AValeurs.NomFichier = GetNomFichier(AType);
  AValeurs.Extension = GetExtension(AType);
  FPlanifications.Lire(AType, AValeurs);
}

const std::vector<TColonneParametreSQL>& TParametresExportTexte::ColonnesSQL() {
  // Row r describes kind r - 1.
  if (FColonnesSQL.empty()) {
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    // TYPE is computed from the row alone and reads no field: row 2 gives kind 1, "Enseignants".
    // The FORMAT column holds the format name text, not an enumeration name as in the SQL script
    // table.
    FColonnesSQL = {
        ColonneChaineSQL(QStringLiteral("TYPE"), 255,
                         [k](int32_t l) { return NomExportAsciiAutomatique(TypeExportAsciiAutomatique(k(l))); }),
        ColonneChaineSQL(QStringLiteral("FORMAT"), 255, [this, k](int32_t l) { return FNomFormat.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("REPERTOIRE"), 255, [this, k](int32_t l) { return FRepertoire.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("NOMFICHIER"), 255, [this, k](int32_t l) { return FNomFichier.at(k(l)); }),
        ColonneChaineSQL(QStringLiteral("EXTENSION"), 255, [this, k](int32_t l) { return FExtension.at(k(l)); }),
    };
    // Appending inside the test for an empty list matters: done on every call, it would add the
    // schedule columns again each time.
    FPlanifications.AjouterColonnesSQL(FColonnesSQL);
  }
  return FColonnesSQL;
}

bool TParametresExportTexte::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_EXPORT_TEXTE"), ColonnesSQL());
}

void TParametresExportTexte::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  // Keeps the row within the arrays before the column functions subtract 1 from it; a row past the
  // last kind is skipped without an error.
  if (ALigne < 1 || ALigne > NombreLignesSQL()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// The underscore classes and the derived ones both need their own line, eight in total for the
// four sets. A class added above needs one as well if it is declared with the matching macro.
KS_CLASSE_DEFINIE(TParametresExportICAL_)
KS_CLASSE_DEFINIE(TParametresExportICAL)
KS_CLASSE_DEFINIE(TParametresExportVelmara_)
KS_CLASSE_DEFINIE(TParametresExportVelmara)
KS_CLASSE_DEFINIE(TParametresExportSQL_)
KS_CLASSE_DEFINIE(TParametresExportSQL)
KS_CLASSE_DEFINIE(TParametresExportTexte_)
KS_CLASSE_DEFINIE(TParametresExportTexte)

}  // namespace ks
