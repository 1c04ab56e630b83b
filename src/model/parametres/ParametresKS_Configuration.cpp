/*
 * Keeps a set of configuration values and gives them four ways out: recorded changes, a serialised
 * image, a rollback image and SQL columns. A setter passes its field and its entry of one shared
 * table to ModifierParametre, and AppliquerParametreModifie replays a recorded change by finding
 * the same entry by number and calling the same setter. The images and the defaults bypass the
 * setters and touch the fields directly. The product's class adds what depends on the country, the
 * program folder and the base's file, and describes the values as columns read from the live
 * fields.
 */
#include "model/parametres/ParametresKS_Configuration.h"

#include <QFileInfo>

#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// What each setter records and announces, by number.
const TParametresBaseKS::TSetter& SetterConfiguration(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  // The position in the array is the setter number, so the first member of an entry must equal its
  // index and the order must follow the cSet constants. The second member is the argument name
  // under which a value is recorded and later looked up. The third is the event key, left empty
  // for setters that name none. The table is built on the first call and lives until the program
  // ends, so references to its entries stay valid.
  static const S setters[] = {
      {0, QStringLiteral("ALienSelonElevesAutresClasses"), QStringLiteral("LIENSAUTRESCLASSES")},
      {1, QStringLiteral("AModulesEtCursusActives"), {}},
      {2, QStringLiteral("ASuiviModificationPageHTML"), {}},
      {3, QStringLiteral("ACFAActive"), {}},
      {4, QStringLiteral("ANomEtablissementSPR"), {}},
      {5, QStringLiteral("ANomFichierHTML"), {}},
      {6, QStringLiteral("AGestionParEleves"), QStringLiteral("GESTELEVES")},
      {7, QStringLiteral("AGestionEffectif"), QStringLiteral("GESTEFFECTIF")},
      {8, QStringLiteral("AConserverTrace"), {}},
      {9, QStringLiteral("AJoursConservationJournaux"), {}},
      {10, QStringLiteral("AIndicatifSMSDefaut"), {}},
      {11, QStringLiteral("AGestionDesStages"), QStringLiteral("GESTSTAGES")},
      {12, QStringLiteral("ADeviseCoutHoraire"), {}},
      {13, QStringLiteral("AGenreLibelleGrille"), {}},
      {14, QStringLiteral("ATailleMaximalePieceJointe"), {}},
      {15, {}, {}, false},
      {16, {}, {}, false},
  };
  // The index is used as it comes: a caller must pass a number that has an entry, 0 to 16. The
  // setters pass their own constant, and AppliquerParametreModifie tests the number first.
  return setters[ANumero];
}

}  // namespace

// --- the values ---------------------------------------------------------------------

void TParametresConfiguration_::SetLienSelonElevesAutresClasses(bool ALienSelonElevesAutresClasses) {
  // As in the other setters, the assignment is left to ModifierParametre, which receives the field
  // itself, the new value and the table entry. The template argument fixes the type of the
  // recorded value and must agree with the getter AppliquerParametreModifie uses for the same
  // number, here TParametreBooleen with GetBooleen.
  ModifierParametre<TParametreBooleen>(FLienSelonElevesAutresClasses, ALienSelonElevesAutresClasses,
                                       SetterConfiguration(cSetLienSelonElevesAutresClasses));
}
void TParametresConfiguration_::SetModulesEtCursusActives(bool AModulesEtCursusActives) {
  ModifierParametre<TParametreBooleen>(FModulesEtCursusActives, AModulesEtCursusActives,
                                       SetterConfiguration(cSetModulesEtCursusActives));
}
void TParametresConfiguration_::SetSuiviModificationPageHTML(bool ASuiviModificationPageHTML) {
  ModifierParametre<TParametreBooleen>(FSuiviModificationPageHTML, ASuiviModificationPageHTML,
                                       SetterConfiguration(cSetSuiviModificationPageHTML));
}
void TParametresConfiguration_::SetCFAActive(bool ACFAActive) {
  ModifierParametre<TParametreBooleen>(FCFAActive, ACFAActive, SetterConfiguration(cSetCFAActive));
}
void TParametresConfiguration_::SetNomEtablissementSPR(const QString& ANomEtablissementSPR) {
  ModifierParametre<TParametreString>(FNomEtablissementSPR, ANomEtablissementSPR,
                                      SetterConfiguration(cSetNomEtablissementSPR));
}
void TParametresConfiguration_::SetNomFichierHTML(const QString& ANomFichierHTML) {
  ModifierParametre<TParametreString>(FNomFichierHTML, ANomFichierHTML, SetterConfiguration(cSetNomFichierHTML));
}
void TParametresConfiguration_::SetGestionParEleves(bool AGestionParEleves) {
  ModifierParametre<TParametreBooleen>(FGestionParEleves, AGestionParEleves,
                                       SetterConfiguration(cSetGestionParEleves));
}
void TParametresConfiguration_::SetGestionEffectif(bool AGestionEffectif) {
  ModifierParametre<TParametreBooleen>(FGestionEffectif, AGestionEffectif, SetterConfiguration(cSetGestionEffectif));
}
void TParametresConfiguration_::SetConserverTrace(bool AConserverTrace) {
  ModifierParametre<TParametreBooleen>(FConserverTrace, AConserverTrace, SetterConfiguration(cSetConserverTrace));
}
void TParametresConfiguration_::SetJoursConservationJournaux(uint32_t AJoursConservationJournaux) {
  // Unsigned, hence recorded as a Cardinal and read back with GetCardinal; changing the type here
  // means changing it in the replay and in both directions of the image.
  ModifierParametre<TParametreCardinal>(FJoursConservationJournaux, AJoursConservationJournaux,
                                        SetterConfiguration(cSetJoursConservationJournaux));
}
void TParametresConfiguration_::SetIndicatifSMSDefaut(const QString& AIndicatifSMSDefaut) {
  ModifierParametre<TParametreString>(FIndicatifSMSDefaut, AIndicatifSMSDefaut,
                                      SetterConfiguration(cSetIndicatifSMSDefaut));
}
void TParametresConfiguration_::SetGestionDesStages(bool AGestionDesStages) {
  ModifierParametre<TParametreBooleen>(FGestionDesStages, AGestionDesStages,
                                       SetterConfiguration(cSetGestionDesStages));
}
void TParametresConfiguration_::SetDeviseCoutHoraire(TypeDevise ADeviseCoutHoraire) {
  // The enumeration is recorded as an Integer under its numeric value, so renumbering TypeDevise
  // would change the meaning of changes already recorded.
  ModifierParametre<TParametreInteger>(FDeviseCoutHoraire, ADeviseCoutHoraire,
                                       SetterConfiguration(cSetDeviseCoutHoraire));
}
void TParametresConfiguration_::SetGenreLibelleGrille(TypeGenreLibelleGrille AGenreLibelleGrille) {
  ModifierParametre<TParametreInteger>(FGenreLibelleGrille, AGenreLibelleGrille,
                                       SetterConfiguration(cSetGenreLibelleGrille));
}
void TParametresConfiguration_::SetTailleMaximalePieceJointe(int32_t ATailleMaximalePieceJointe) {
  ModifierParametre<TParametreInteger>(FTailleMaximalePieceJointe, ATailleMaximalePieceJointe,
                                       SetterConfiguration(cSetTailleMaximalePieceJointe));
}
void TParametresConfiguration_::SetOldEffectifDesCoursCalcule(bool AOldEffectifDesCoursCalcule) {
  // Entry 15 has no argument name and ends with false: this value, like FBaseConsultable below, is
  // not recorded, so the replay has no case for it.
  ModifierParametre<TParametreBooleen>(FOldEffectifDesCoursCalcule, AOldEffectifDesCoursCalcule,
                                       SetterConfiguration(cSetOldEffectifDesCoursCalcule));
}
void TParametresConfiguration_::SetBaseConsultable(bool ABaseConsultable) {
  ModifierParametre<TParametreBooleen>(FBaseConsultable, ABaseConsultable, SetterConfiguration(cSetBaseConsultable));
}

// The order of these calls is the format: nothing in the stream names a value, so Deserialiser
// must read the same types in the same order. In binary, the four leading Booleans take one byte
// each, so the byte count of FNomEtablissementSPR starts at offset 4; after that string the
// offsets depend on its length. FOldEffectifDesCoursCalcule and FBaseConsultable are left out here
// and added by SerialiserRollback.
void TParametresConfiguration_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Serialiser(FLienSelonElevesAutresClasses, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FModulesEtCursusActives, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FSuiviModificationPageHTML, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FCFAActive, AFormateur, AFormat);
  TMethodesString::Serialiser(FNomEtablissementSPR, AFormateur, AFormat);
  TMethodesString::Serialiser(FNomFichierHTML, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FGestionParEleves, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FGestionEffectif, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FConserverTrace, AFormateur, AFormat);
  TMethodesCardinal::Serialiser(FJoursConservationJournaux, AFormateur, AFormat);
  TMethodesString::Serialiser(FIndicatifSMSDefaut, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FGestionDesStages, AFormateur, AFormat);
  SerialiserEnumeration(FDeviseCoutHoraire, AFormateur, AFormat);
  SerialiserEnumeration(FGenreLibelleGrille, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FTailleMaximalePieceJointe, AFormateur, AFormat);
}

// Mirrors Serialiser call for call. The fields are filled directly, without going through the
// setters, so loading an image records no change. The two values absent from the image keep what
// they held before the call.
void TParametresConfiguration_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FLienSelonElevesAutresClasses, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FModulesEtCursusActives, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FSuiviModificationPageHTML, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FCFAActive, AFormateur, AFormat);
  TMethodesString::Deserialiser(FNomEtablissementSPR, AFormateur, AFormat);
  TMethodesString::Deserialiser(FNomFichierHTML, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FGestionParEleves, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FGestionEffectif, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FConserverTrace, AFormateur, AFormat);
  TMethodesCardinal::Deserialiser(FJoursConservationJournaux, AFormateur, AFormat);
  TMethodesString::Deserialiser(FIndicatifSMSDefaut, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FGestionDesStages, AFormateur, AFormat);
  DeserialiserEnumeration(FDeviseCoutHoraire, AFormateur, AFormat);
  DeserialiserEnumeration(FGenreLibelleGrille, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FTailleMaximalePieceJointe, AFormateur, AFormat);
}

// The rollback image is the ordinary image followed by the two values it lacks, so that a rollback
// restores them too. A value added to Serialiser is therefore covered here without further change.
void TParametresConfiguration_::SerialiserRollback(IFormatter* AFormateur,
                                                   const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FOldEffectifDesCoursCalcule, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FBaseConsultable, AFormateur, AFormat);
}

// Reads the common part first, because the two extra Booleans sit at the end of the stream. An
// image written by Serialiser alone must not be given to this method: it ends before those two
// values.
void TParametresConfiguration_::DeserialiserRollback(IFormatter* AFormateur,
                                                     const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FOldEffectifDesCoursCalcule, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FBaseConsultable, AFormateur, AFormat);
}

// Replays one recorded change: the number selects the argument name, the typed getter and the
// setter. For number 9 the name is "AJoursConservationJournaux", its Cardinal is read and
// SetJoursConservationJournaux is called, so the replay takes the same path as a direct change.
void TParametresConfiguration_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                          const TDictionnaireParametres& AParametres) {
  // Must come before the table is read, since SetterConfiguration does not test its index. An
  // unknown number is ignored without an error.
  if (ANumeroSetter >= cNombreSettersConfiguration) return;
  // A reference is enough, as the table is static. The name must be the one the setter recorded
  // under, which holds because both read the same entry.
  const QString& a = SetterConfiguration(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    case cSetLienSelonElevesAutresClasses: SetLienSelonElevesAutresClasses(AParametres.GetBooleen(a)); break;
    case cSetModulesEtCursusActives: SetModulesEtCursusActives(AParametres.GetBooleen(a)); break;
    case cSetSuiviModificationPageHTML: SetSuiviModificationPageHTML(AParametres.GetBooleen(a)); break;
    case cSetCFAActive: SetCFAActive(AParametres.GetBooleen(a)); break;
    case cSetNomEtablissementSPR: SetNomEtablissementSPR(AParametres.GetString(a)); break;
    case cSetNomFichierHTML: SetNomFichierHTML(AParametres.GetString(a)); break;
    case cSetGestionParEleves: SetGestionParEleves(AParametres.GetBooleen(a)); break;
    case cSetGestionEffectif: SetGestionEffectif(AParametres.GetBooleen(a)); break;
    case cSetConserverTrace: SetConserverTrace(AParametres.GetBooleen(a)); break;
    case cSetJoursConservationJournaux: SetJoursConservationJournaux(AParametres.GetCardinal(a)); break;
    case cSetIndicatifSMSDefaut: SetIndicatifSMSDefaut(AParametres.GetString(a)); break;
    case cSetGestionDesStages: SetGestionDesStages(AParametres.GetBooleen(a)); break;
    // An enumeration travels as an Integer; its low byte is kept.
    case cSetDeviseCoutHoraire: SetDeviseCoutHoraire(TypeDevise(uint8_t(AParametres.GetInteger(a)))); break;
    // Same narrowing as for the currency: a recorded 2 gives value 2, and 258 (256 + 2) would give
    // 2 as well.
    case cSetGenreLibelleGrille:
      SetGenreLibelleGrille(TypeGenreLibelleGrille(uint8_t(AParametres.GetInteger(a))));
      break;
    case cSetTailleMaximalePieceJointe: SetTailleMaximalePieceJointe(AParametres.GetInteger(a)); break;
    default: break;  // the two values kept for the clients are never recorded
  }
}

// --- the product's set --------------------------------------------------------------

TParametresConfiguration::TParametresConfiguration(TypePaysDistribution APays, const QString& ARepertoireProgramme)
    : FPays(APays), FRepertoireProgramme(ARepertoireProgramme) {}

QString TParametresConfiguration::RepertoireProgrammeConfiguration() { return RepertoireExecutable(); }

// Builds the path from the program folder and the name of the base's file, so each base name gets
// a folder of its own. With "/opt/ks/" and a base "/srv/bases/Lycee.v2.dat", the result is
// "/opt/ks/Dossier_HTML/Lycee.v2/index.htm".
QString TParametresConfiguration::NomFichierHTMLParDefaut() {
  // A set not yet attached to a persistence is accepted and treated like a base without a file:
  // the name stays empty.
  const QString fichier = Persistance() ? Persistance()->NomFichierBase() : QString();
  // completeBaseName drops the folder and only the last extension, so "Lycee.v2.dat" keeps
  // "Lycee.v2". Trailing blanks are removed because the name becomes a folder name.
  const QString nom = fichier.isEmpty() ? QString() : TrimRight(QFileInfo(fichier).completeBaseName());
  // The folder name is appended with no separator, so FRepertoireProgramme must already end with
  // one.
  return FRepertoireProgramme + QStringLiteral("Dossier_HTML/") + nom + QStringLiteral("/index.htm");
}

// Assigns the fields directly, so no change is recorded. It sets the two values outside the
// ordinary image as well, which gives them a known state before an image is loaded.
void TParametresConfiguration::InitialiserValeursParDefaut() {
  FLienSelonElevesAutresClasses = false;
  FModulesEtCursusActives = false;
  FSuiviModificationPageHTML = false;
  FCFAActive = false;
  FNomEtablissementSPR.clear();
  // Depends on the base's file at the time of the call: the persistence must already be in place
  // for its name to appear in the path, and a later change of file does not update the value.
  FNomFichierHTML = NomFichierHTMLParDefaut();
  FGestionParEleves = true;
  FGestionEffectif = false;
  FConserverTrace = false;
  FJoursConservationJournaux = 5;
  // The dialling code follows the country given to the constructor; a country without a case of
  // its own gets "+33".
  switch (FPays) {
    case TypePaysDistribution::ITALIE: FIndicatifSMSDefaut = QStringLiteral("+39"); break;
    case TypePaysDistribution::ANGLETERRE: FIndicatifSMSDefaut = QStringLiteral("+44"); break;
    default: FIndicatifSMSDefaut = QStringLiteral("+33"); break;
  }
  FGestionDesStages = true;
  FDeviseCoutHoraire = TypeDevise::DCH_Euro;
  FGenreLibelleGrille = TypeGenreLibelleGrille::glg_Horaire;
  FTailleMaximalePieceJointe = 5000;
  FOldEffectifDesCoursCalcule = true;
  FBaseConsultable = false;
}

const std::vector<TColonneParametreSQL>& TParametresConfiguration::ColonnesSQL() {
  // The list is built once, on first use, and then kept; its being empty is the sign that it has
  // not been built.
  if (FColonnesSQL.empty()) {
    // Each lambda holds this and reads the field when called, so the cached list gives current
    // values, not those of the moment it was built. For the same reason the list must not be used
    // after this object or copied into another one, where it would still read this one. The row
    // number is ignored because the values do not vary by row. The two enumerations are given as
    // text, not as numbers.
    FColonnesSQL = {
        ColonneBooleenSQL(QStringLiteral("LIENSELONAUTRESCLASSES"), [this](int32_t) { return FLienSelonElevesAutresClasses; }),
        ColonneBooleenSQL(QStringLiteral("MODULESETCURSUSACTIVES"), [this](int32_t) { return FModulesEtCursusActives; }),
        ColonneBooleenSQL(QStringLiteral("SUIVIMODIFICATIONPAGEHTML"), [this](int32_t) { return FSuiviModificationPageHTML; }),
        ColonneBooleenSQL(QStringLiteral("ACTIVATIONCFA"), [this](int32_t) { return FCFAActive; }),
        ColonneChaineSQL(QStringLiteral("NOMETABLISSEMENTSPR"), 255, [this](int32_t) { return FNomEtablissementSPR; }),
        ColonneChaineSQL(QStringLiteral("NOMFICHIERCOMPLETHTML"), 255, [this](int32_t) { return FNomFichierHTML; }),
        ColonneBooleenSQL(QStringLiteral("CONSERVERTRACE"), [this](int32_t) { return FConserverTrace; }),
        ColonneCardinalSQL(QStringLiteral("JOURSCONSERVATIONJOURNAUX"), [this](int32_t) { return FJoursConservationJournaux; }),
        ColonneBooleenSQL(QStringLiteral("OLDEFFECTIFDESCOURSCALCULE"), [this](int32_t) { return FOldEffectifDesCoursCalcule; }),
        ColonneBooleenSQL(QStringLiteral("GESTIONPARELEVES"), [this](int32_t) { return FGestionParEleves; }),
        ColonneBooleenSQL(QStringLiteral("GESTIONEFFECTIFSAISI"), [this](int32_t) { return FGestionEffectif; }),
        ColonneChaineSQL(QStringLiteral("INDICATIFSMSDEFAUT"), 50, [this](int32_t) { return FIndicatifSMSDefaut; }),
        ColonneBooleenSQL(QStringLiteral("BASECONSULTABLE"), [this](int32_t) { return FBaseConsultable; }),
        ColonneBooleenSQL(QStringLiteral("GESTIONDESSTAGES"), [this](int32_t) { return FGestionDesStages; }),
        ColonneChaineSQL(QStringLiteral("DEVISECOUTHORAIRE"), 50, [this](int32_t) { return LibelleDevise(FDeviseCoutHoraire); }),
        ColonneChaineSQL(QStringLiteral("GENRELIBELLEGRILLE"), 50,
                         [this](int32_t) { return GenreLibelleGrilleEnTexte(FGenreLibelleGrille); }),
    };
  }
  return FColonnesSQL;
}

// The association is not used: the table name and columns are fixed. Declaring and filling share
// ColonnesSQL, so a column added there appears in both.
bool TParametresConfiguration::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_CONFIG"), ColonnesSQL());
}

void TParametresConfiguration::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresConfiguration_)
KS_CLASSE_DEFINIE(TParametresConfiguration)

}  // namespace ks
