/*
 * Implements the archiving and backup parameters of a base: setters, byte form, replay, defaults,
 * folders and SQL columns. A setter looks up its number, argument name and event key in a static
 * table, then stores, records and announces the change; replay reads the argument under the name
 * from that same table and calls the same setter. Defaults, folder checks and deserialising write
 * the fields directly, without the setters' commands and events. Default folders come from the
 * folder manager, or else from the folder of the base's file.
 */
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"

#include "core/application/GestionnaireRepertoires.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// What each archive setter records and announces, by number.
const TParametresBaseKS::TSetter& SetterArchivage(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  // The position of an entry must equal its number, because the lookup below indexes by position.
  // An entry inserted in the middle would shift the later ones and change the meaning of commands
  // already recorded. The table is static, so the strings are built once and the returned
  // references stay valid.
  static const S setters[] = {
      {0, QStringLiteral("AArchivageActif"), QStringLiteral("ARCHIVAGEACTIF")},
      {1, QStringLiteral("AOptionsArchivage"), QStringLiteral("OPTIONSARCHIVAGE")},
      {2, QStringLiteral("AHeureArchivage"), QStringLiteral("HEUREARCHIVAGE")},
      {3, QStringLiteral("ANombreArchivesMax"), QStringLiteral("NOMBREARCHIVESMAX")},
      {4, QStringLiteral("ARepertoireArchivage"), QStringLiteral("REPERTOIREARCHIVAGE")},
      {5, QStringLiteral("ADateProchainArchivage"), QStringLiteral("DATEPROCHAINARCHIVAGE")},
      {6, QStringLiteral("AAvecPhoto"), QStringLiteral("AVECPHOTO")},
      {7, QStringLiteral("AAvecDocJoint"), QStringLiteral("AVECDOCJOINT")},
      {8, QStringLiteral("AAvecLettreType"), QStringLiteral("AVECLETTRETYPE")},
  };
  // No bounds check is made here: ANumero must be a position in the table. The setters pass
  // constants, and the replay tests the number first.
  return setters[ANumero];
}

// What each backup setter records and announces, by number.
const TParametresBaseKS::TSetter& SetterSauvegarde(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  // Numbers start again from 0, so a number has a meaning only together with its set: 2 is the
  // folder in this table and the archiving hour in the other.
  static const S setters[] = {
      {0, QStringLiteral("ASauvegardeActive"), QStringLiteral("SAUVEGARDEACTIVE")},
      {1, QStringLiteral("AFrequenceSauvegarde"), QStringLiteral("FREQUENCESAUVEGARDE")},
      {2, QStringLiteral("ARepertoireSauvegarde"), QStringLiteral("REPERTOIRESAUVEGARDE")},
      {3, QStringLiteral("ACompteurDerniereSauvegarde"), QStringLiteral("COMPTEURDERNIERESAUVEGARDE")},
      {4, QStringLiteral("ADateDerniereSauvegarde"), QStringLiteral("DATEDERNIERESAUVEGARDE")},
  };
  return setters[ANumero];
}

// The folder manager's folder under AClef, else the folder of the base's
// file that APersistance names (without its final separator).
QString RepertoireParDefautArchivageSauvegarde(IPersistanceParametresBase* APersistance, const QString& AClef) {
  // The folder set in the manager wins; the folder of the base's file is used only when the
  // manager gives an empty one.
  const QString gestionnaire = GetRepertoireGestionnaire(AClef);
  if (!gestionnaire.isEmpty()) return gestionnaire;
  return RepertoireDuFichierBase(APersistance);
}

}  // namespace

QString RepertoireDuFichierBase(IPersistanceParametresBase* APersistance) {
  // A null persistence gives an empty name, in which no separator is found, so the result is empty
  // too. With /srv/bases/ecole.kal the last separator is at index 10 and the first 10 characters,
  // /srv/bases, are returned.
  const QString fichier = APersistance ? APersistance->NomFichierBase() : QString();
  const qsizetype separateur = fichier.lastIndexOf(QLatin1Char('/'));
  return separateur < 0 ? QString() : fichier.left(separateur);
}

// --- shared ------------------------------------------------------------------------------

bool CheminWindowsAbsolu(const QString& AChemin) {
  // The escaped literal is two backslashes, the start of a network path such as \\serveur\partage.
  if (AChemin.startsWith(QStringLiteral("\\\\"))) return true;
  // A drive letter and a colon are enough, as in D:\Archives. The size is tested first because
  // both characters are then read by index. The limit of 128 keeps only ASCII letters, since
  // isLetter also accepts letters such as é.
  return AChemin.size() >= 2 && AChemin[1] == QLatin1Char(':') && AChemin[0].isLetter() && AChemin[0].unicode() < 128;
}

bool RepertoireStockeAccessible(const QString& AChemin) {
  // A Windows path would be taken here for a relative name under the
  // current folder: it names no folder of this host.
  if (AChemin.isEmpty() || CheminWindowsAbsolu(AChemin)) return false;
  // The write test runs only on a folder that exists. Both must hold, so a folder that can be read
  // but not written counts as not accessible.
  return TDirectory::Exists(AChemin) && TFile::DroitReelDEcrireDansRepertoire(AChemin);
}

// --- archive values -----------------------------------------------------------------------

void TParametresArchivage_::SetArchivageActif(bool AArchivageActif) {
  // ModifierParametre does the whole work and ignores a value equal to the stored one. The
  // template argument fixes the type of the recorded parameter, which must be the type that the
  // replay reads for this number.
  ModifierParametre<TParametreBooleen>(FArchivageActif, AArchivageActif, SetterArchivage(cSetArchivageActif));
}
void TParametresArchivage_::SetOptionsArchivage(TypeOptionsArchivage AOptionsArchivage) {
  // The steps of ModifierParametre are written out here because that template would hand the set
  // itself to the parameter's Creer, which needs the bits instead. Their order must stay the same:
  // comparison, rollback image, value, command, event.
  if (FOptionsArchivage == AOptionsArchivage) return;
  // The set travels as the Cardinal of its bits.
  MemoriserPourRollback();
  // Assigned only after MemoriserPourRollback, so that the image can still hold the old value.
  FOptionsArchivage = AOptionsArchivage;
  const TSetter& setter = SetterArchivage(cSetOptionsArchivage);
  if (!SansCommandeModification()) {
    // The field already has its new value at this point, so the command carries the new bits.
    const Ptr<ICustomParametre> parametres[] = {
        TParametreCardinal::Creer(EnsembleEnCardinal(FOptionsArchivage), setter.Argument)};
    EnregistrerModification(setter.Numero, parametres, false);
  }
  // The event gives the address of the field and not of the argument, so a receiver reads the
  // stored value. The key needs no test for being empty, since the table gives this setter one.
  if (Publisher())
    Publisher()->NotifierParametreBase(this, TypeOperation::cNotifApresModification, &FOptionsArchivage, setter.Cle);
}
void TParametresArchivage_::SetHeureArchivage(TDateTime AHeureArchivage) {
  // Times are compared as exact doubles, so a value that differs only in its last bits counts as a
  // change.
  ModifierParametre<TParametreDateTime>(FHeureArchivage, AHeureArchivage, SetterArchivage(cSetHeureArchivage));
}
void TParametresArchivage_::SetNombreArchivesMax(int32_t ANombreArchivesMax) {
  ModifierParametre<TParametreInteger>(FNombreArchivesMax, ANombreArchivesMax, SetterArchivage(cSetNombreArchivesMax));
}
void TParametresArchivage_::SetRepertoireArchivage(const QString& ARepertoireArchivage) {
  // Only the path is stored. The folder is neither tested nor created here;
  // GetRepertoireArchivageAccessible does that when a usable folder is asked for.
  ModifierParametre<TParametreString>(FRepertoireArchivage, ARepertoireArchivage,
                                      SetterArchivage(cSetRepertoireArchivage));
}
void TParametresArchivage_::SetDateProchainArchivage(TDateTime ADateProchainArchivage) {
  ModifierParametre<TParametreDateTime>(FDateProchainArchivage, ADateProchainArchivage,
                                        SetterArchivage(cSetDateProchainArchivage));
}
void TParametresArchivage_::SetAvecPhoto(bool AAvecPhoto) {
  ModifierParametre<TParametreBooleen>(FAvecPhoto, AAvecPhoto, SetterArchivage(cSetAvecPhoto));
}
void TParametresArchivage_::SetAvecDocJoint(bool AAvecDocJoint) {
  ModifierParametre<TParametreBooleen>(FAvecDocJoint, AAvecDocJoint, SetterArchivage(cSetAvecDocJoint));
}
void TParametresArchivage_::SetAvecLettreType(bool AAvecLettreType) {
  ModifierParametre<TParametreBooleen>(FAvecLettreType, AAvecLettreType, SetterArchivage(cSetAvecLettreType));
}

void TParametresArchivage_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The order of these calls is the layout: Deserialiser reads the same nine values in the same
  // sequence, so a field added or moved here must be added or moved there too.
  TMethodesBooleen::Serialiser(FArchivageActif, AFormateur, AFormat);
  TMethodesCardinal::Serialiser(EnsembleEnCardinal(FOptionsArchivage), AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FHeureArchivage, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FNombreArchivesMax, AFormateur, AFormat);
  TMethodesString::Serialiser(FRepertoireArchivage, AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FDateProchainArchivage, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAvecPhoto, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAvecDocJoint, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAvecLettreType, AFormateur, AFormat);
}

void TParametresArchivage_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FArchivageActif, AFormateur, AFormat);
  uint32_t options = 0;
  // The set is replaced only when the read returns 0 or more; after a negative result it keeps its
  // former value.
  if (TMethodesCardinal::Deserialiser(options, AFormateur, AFormat) >= 0) CardinalEnEnsemble(options, FOptionsArchivage);
  TMethodesDateTime::Deserialiser(FHeureArchivage, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FNombreArchivesMax, AFormateur, AFormat);
  TMethodesString::Deserialiser(FRepertoireArchivage, AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FDateProchainArchivage, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAvecPhoto, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAvecDocJoint, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAvecLettreType, AFormateur, AFormat);
}

void TParametresArchivage_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                      const TDictionnaireParametres& AParametres) {
  // A number outside the table does nothing. It must be refused before the next line, which
  // indexes the table without a check.
  if (ANumeroSetter >= cNombreSettersArchivage) return;
  // The name comes from the entry that the setter used for recording, so writing and replaying
  // cannot use different names.
  const QString& a = SetterArchivage(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    // Each case must read the type that its setter recorded. Because the setter is called, a value
    // equal to the present one changes nothing.
    case cSetArchivageActif: SetArchivageActif(AParametres.GetBooleen(a)); break;
    case cSetOptionsArchivage: {
      TypeOptionsArchivage options;
      // Turns the recorded bits back into a set. Each byte of the set is written, so options needs
      // no earlier content.
      CardinalEnEnsemble(AParametres.GetCardinal(a), options);
      SetOptionsArchivage(options);
      break;
    }
    case cSetHeureArchivage: SetHeureArchivage(AParametres.GetDateTime(a)); break;
    case cSetNombreArchivesMax: SetNombreArchivesMax(AParametres.GetInteger(a)); break;
    case cSetRepertoireArchivage: SetRepertoireArchivage(AParametres.GetString(a)); break;
    case cSetDateProchainArchivage: SetDateProchainArchivage(AParametres.GetDateTime(a)); break;
    case cSetAvecPhoto: SetAvecPhoto(AParametres.GetBooleen(a)); break;
    case cSetAvecDocJoint: SetAvecDocJoint(AParametres.GetBooleen(a)); break;
    case cSetAvecLettreType: SetAvecLettreType(AParametres.GetBooleen(a)); break;
    default: break;
  }
}

QString TParametresArchivage_::GetRepertoireParDefaut(const QString& AClef) {
  // Supplies this set's own persistence, from which the base's file name is read if the folder
  // manager has nothing under AClef.
  return RepertoireParDefautArchivageSauvegarde(Persistance(), AClef);
}

// --- archive defaults and folders ---------------------------------------------------------

void TParametresCPArchivage::ValeursParDefaut(bool AAjuster, TypeParametresArchivage& AValeurs) {
  // Starts from a new record, so fields not named below, such as AvecPhoto, get the record's own
  // defaults and nothing of what the caller passed in.
  AValeurs = TypeParametresArchivage();
  AValeurs.ArchivageActif = true;
  AValeurs.OptionsArchivage = TypeOptionsArchivage{TypeOptionArchivage::oaQuotidien};
  AValeurs.HeureArchivage = 1.0 / 3.0;  // 08:00
  AValeurs.NombreArchivesMax = 15;
  AValeurs.RepertoireArchivage = GetRepertoireArchivageParDefaut();
  // Today is a whole number of days and the hour a fraction of one, so the sum is today at 08:00.
  // If it is now 10:00, that moment has passed and AAjuster moves the date one day, to tomorrow at
  // 08:00; at 07:00 it stays today. Without AAjuster a past date is kept.
  AValeurs.DateProchainArchivage = double(Today()) + double(AValeurs.HeureArchivage);
  if (AAjuster && double(AValeurs.DateProchainArchivage) < double(Now()))
    AValeurs.DateProchainArchivage = double(AValeurs.DateProchainArchivage) + 1.0;
}

void TParametresCPArchivage::InitialiserAvecValeursParDefaut(bool AAjuster) {
  // The defaults go through a record and then straight into the fields. A parameter added to the
  // record must be copied here as well, or the field keeps its previous value.
  TypeParametresArchivage v;
  ValeursParDefaut(AAjuster, v);
  FArchivageActif = v.ArchivageActif;
  FOptionsArchivage = v.OptionsArchivage;
  FHeureArchivage = v.HeureArchivage;
  FNombreArchivesMax = v.NombreArchivesMax;
  FRepertoireArchivage = v.RepertoireArchivage;
  FDateProchainArchivage = v.DateProchainArchivage;
  FAvecPhoto = v.AvecPhoto;
  FAvecDocJoint = v.AvecDocJoint;
  FAvecLettreType = v.AvecLettreType;
}

QString TParametresCPArchivage::GetRepertoireArchivageParDefaut() {
  // The folder is only named here, not created; the callers that need it on disk create it.
  return TPath::Make(GetRepertoireParDefaut(cClefRepertoireArchivage), FNomRepertoire);
}

void TParametresCPArchivage::VerifierRepertoireArchivage() {
  // Acts only on an empty path. A stored path is kept even when it cannot be reached;
  // GetRepertoireArchivageAccessible handles that case without changing the parameter.
  if (!FRepertoireArchivage.isEmpty()) return;
  FRepertoireArchivage = GetRepertoireArchivageParDefaut();
  if (!FRepertoireArchivage.isEmpty()) TDirectory::CreateDirectory(FRepertoireArchivage);
}

QString TParametresCPArchivage::GetRepertoireArchivageAccessible() {
  // The stored folder is returned only if it exists and can be written. A stored D:\Archives, for
  // example, is refused as a Windows path and leads to the default folder, while
  // FRepertoireArchivage keeps its value.
  if (RepertoireStockeAccessible(FRepertoireArchivage)) return FRepertoireArchivage;
  const QString defaut = GetRepertoireArchivageParDefaut();
  // The default folder is created on demand, so the caller may get a path that did not exist
  // before the call.
  if (!defaut.isEmpty()) TDirectory::CreateDirectory(defaut);
  return defaut;
}

void TParametresCPArchivage::GetRec(TypeParametresArchivage& AValeurs) {
  // Fills the same nine fields that InitialiserAvecValeursParDefaut copies, here through the
  // getters; a new parameter has to be added in both places.
  AValeurs.ArchivageActif = GetArchivageActif();
  AValeurs.OptionsArchivage = GetOptionsArchivage();
  AValeurs.HeureArchivage = GetHeureArchivage();
  AValeurs.NombreArchivesMax = GetNombreArchivesMax();
  AValeurs.RepertoireArchivage = GetRepertoireArchivage();
  AValeurs.DateProchainArchivage = GetDateProchainArchivage();
  AValeurs.AvecPhoto = GetAvecPhoto();
  AValeurs.AvecDocJoint = GetAvecDocJoint();
  AValeurs.AvecLettreType = GetAvecLettreType();
}

// --- archive SQL --------------------------------------------------------------------------

const std::vector<TColonneParametreSQL>& TParametresArchivage::ColonnesSQL() {
  // The columns are built at the first call and kept. Their closures capture this and read the
  // fields when they run, so they give current values after a change. They are tied to this object
  // and must not be used once it is destroyed.
  if (FColonnesSQL.empty()) {
    // Column names are separate from event keys: the folder is REPERTOIREARCH here and
    // REPERTOIREARCHIVAGE in its event. The closures ignore the row number, since the set holds
    // single values.
    FColonnesSQL = {
        ColonneBooleenSQL(QStringLiteral("ARCHIVAGEACTIF"), [this](int32_t) { return FArchivageActif; }),
        ColonneCardinalSQL(QStringLiteral("OPTIONS"), [this](int32_t) { return EnsembleEnCardinal(FOptionsArchivage); }),
        ColonneDateSQL(QStringLiteral("HEUREARCHIVAGE"), [this](int32_t) { return FHeureArchivage; }),
        ColonneIntegerSQL(QStringLiteral("NOMBREARCHIVESMAX"), [this](int32_t) { return FNombreArchivesMax; }),
        ColonneChaineSQL(QStringLiteral("REPERTOIREARCH"), 255, [this](int32_t) { return FRepertoireArchivage; }),
        ColonneDateSQL(QStringLiteral("DATEPROCHAINARCH"), [this](int32_t) { return FDateProchainArchivage; }),
        ColonneBooleenSQL(QStringLiteral("AVECPHOTO"), [this](int32_t) { return FAvecPhoto; }),
        ColonneBooleenSQL(QStringLiteral("AVECDOCJOINT"), [this](int32_t) { return FAvecDocJoint; }),
        ColonneBooleenSQL(QStringLiteral("AVECLETTRETYPE"), [this](int32_t) { return FAvecLettreType; }),
    };
  }
  return FColonnesSQL;
}

bool TParametresArchivage::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_ARCHIVAGE"), ColonnesSQL());
}

void TParametresArchivage::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  // Filling uses the same vector as declaring, so the names looked up here are the ones that were
  // declared.
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- backup values ------------------------------------------------------------------------

void TParametresSauvegarde_::SetSauvegardeActive(bool ASauvegardeActive) {
  ModifierParametre<TParametreBooleen>(FSauvegardeActive, ASauvegardeActive, SetterSauvegarde(cSetSauvegardeActive));
}
void TParametresSauvegarde_::SetFrequenceSauvegarde(int32_t AFrequenceSauvegarde) {
  ModifierParametre<TParametreInteger>(FFrequenceSauvegarde, AFrequenceSauvegarde,
                                       SetterSauvegarde(cSetFrequenceSauvegarde));
}
void TParametresSauvegarde_::SetRepertoireSauvegarde(const QString& ARepertoireSauvegarde) {
  ModifierParametre<TParametreString>(FRepertoireSauvegarde, ARepertoireSauvegarde,
                                      SetterSauvegarde(cSetRepertoireSauvegarde));
}
void TParametresSauvegarde_::SetCompteurDerniereSauvegarde(int32_t ACompteurDerniereSauvegarde) {
  // The counter and the date of the last backup have a setter each. Updating both can record two
  // commands and send two events, so a listener may see the new counter with the old date.
  ModifierParametre<TParametreInteger>(FCompteurDerniereSauvegarde, ACompteurDerniereSauvegarde,
                                       SetterSauvegarde(cSetCompteurDerniereSauvegarde));
}
void TParametresSauvegarde_::SetDateDerniereSauvegarde(TDateTime ADateDerniereSauvegarde) {
  ModifierParametre<TParametreDateTime>(FDateDerniereSauvegarde, ADateDerniereSauvegarde,
                                        SetterSauvegarde(cSetDateDerniereSauvegarde));
}

void TParametresSauvegarde_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // These five values have a fixed order that Deserialiser repeats.
  TMethodesBooleen::Serialiser(FSauvegardeActive, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FFrequenceSauvegarde, AFormateur, AFormat);
  TMethodesString::Serialiser(FRepertoireSauvegarde, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FCompteurDerniereSauvegarde, AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FDateDerniereSauvegarde, AFormateur, AFormat);
}

void TParametresSauvegarde_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FSauvegardeActive, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FFrequenceSauvegarde, AFormateur, AFormat);
  TMethodesString::Deserialiser(FRepertoireSauvegarde, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FCompteurDerniereSauvegarde, AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FDateDerniereSauvegarde, AFormateur, AFormat);
}

void TParametresSauvegarde_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                       const TDictionnaireParametres& AParametres) {
  // This test must come before the table lookup on the next line, which accepts only valid
  // positions.
  if (ANumeroSetter >= cNombreSettersSauvegarde) return;
  const QString& a = SetterSauvegarde(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    // The frequency and the counter are read as Integers and the date as a DateTime, as their
    // setters record them.
    case cSetSauvegardeActive: SetSauvegardeActive(AParametres.GetBooleen(a)); break;
    case cSetFrequenceSauvegarde: SetFrequenceSauvegarde(AParametres.GetInteger(a)); break;
    case cSetRepertoireSauvegarde: SetRepertoireSauvegarde(AParametres.GetString(a)); break;
    case cSetCompteurDerniereSauvegarde: SetCompteurDerniereSauvegarde(AParametres.GetInteger(a)); break;
    case cSetDateDerniereSauvegarde: SetDateDerniereSauvegarde(AParametres.GetDateTime(a)); break;
    default: break;
  }
}

QString TParametresSauvegarde_::GetRepertoireParDefaut(const QString& AClef) {
  return RepertoireParDefautArchivageSauvegarde(Persistance(), AClef);
}

// --- backup defaults and folders ----------------------------------------------------------

void TParametresCPSauvegarde::ValeursParDefaut(TypeParametresSauvegarde& AValeurs) {
  // The counter and the date of the last backup are not set below: they keep the record's own
  // defaults.
  AValeurs = TypeParametresSauvegarde();
  AValeurs.SauvegardeActive = true;
  AValeurs.FrequenceSauvegarde = 24;
  AValeurs.RepertoireSauvegarde = GetRepertoireSauvegardeParDefaut();
}

void TParametresCPSauvegarde::InitialiserValeursParDefaut() {
  // Works like the archive defaults, but there is no date to move forward and so no AAjuster.
  TypeParametresSauvegarde v;
  ValeursParDefaut(v);
  FSauvegardeActive = v.SauvegardeActive;
  FFrequenceSauvegarde = v.FrequenceSauvegarde;
  FRepertoireSauvegarde = v.RepertoireSauvegarde;
  FCompteurDerniereSauvegarde = v.CompteurDerniereSauvegarde;
  FDateDerniereSauvegarde = v.DateDerniereSauvegarde;
}

QString TParametresCPSauvegarde::GetRepertoireSauvegardeDans(const QString& ADirectory) {
  // Takes the parent folder as an argument, so the same subfolder name can be applied to a folder
  // other than the default one.
  return TPath::Make(ADirectory, FNomRepertoire);
}

QString TParametresCPSauvegarde::GetRepertoireSauvegardeParDefaut() {
  // The key gives the parent folder, then the subfolder name is added. With a base in /srv/bases
  // and nothing in the folder manager, the parent is /srv/bases.
  return GetRepertoireSauvegardeDans(GetRepertoireParDefaut(cClefRepertoireSauvegarde));
}

void TParametresCPSauvegarde::VerifierRepertoireSauvegarde() {
  // A path already stored is left alone and its folder is not checked. Only a path filled in here
  // is created on disk.
  if (!FRepertoireSauvegarde.isEmpty()) return;
  FRepertoireSauvegarde = GetRepertoireSauvegardeParDefaut();
  if (!FRepertoireSauvegarde.isEmpty()) TDirectory::CreateDirectory(FRepertoireSauvegarde);
}

void TParametresCPSauvegarde::GetRec(TypeParametresSauvegarde& AValeurs) {
  AValeurs.SauvegardeActive = GetSauvegardeActive();
  AValeurs.FrequenceSauvegarde = GetFrequenceSauvegarde();
  AValeurs.RepertoireSauvegarde = GetRepertoireSauvegarde();
  AValeurs.CompteurDerniereSauvegarde = GetCompteurDerniereSauvegarde();
  AValeurs.DateDerniereSauvegarde = GetDateDerniereSauvegarde();
}

const std::vector<TColonneParametreSQL>& TParametresCPSauvegarde::ColonnesSQL() {
  // An empty vector means not built yet. A change of a parameter needs no rebuilding, because the
  // closures read the fields each time.
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneBooleenSQL(QStringLiteral("SAUVEGARDEACTIVE"), [this](int32_t) { return FSauvegardeActive; }),
        ColonneIntegerSQL(QStringLiteral("FREQUENCESAUV"), [this](int32_t) { return FFrequenceSauvegarde; }),
        ColonneChaineSQL(QStringLiteral("REPERTOIRESAUV"), 255, [this](int32_t) { return FRepertoireSauvegarde; }),
        ColonneIntegerSQL(QStringLiteral("COMPTEURSAUV"), [this](int32_t) { return FCompteurDerniereSauvegarde; }),
        ColonneDateSQL(QStringLiteral("DATEDERNIERESAUV"), [this](int32_t) { return FDateDerniereSauvegarde; }),
    };
  }
  return FColonnesSQL;
}

bool TParametresCPSauvegarde::DeclarerStructureSauvegardeSQL(TStructureTable* AStructure, const QString& ANomTable) {
  // The table name is a parameter because the two classes below declare the same five columns
  // under different names.
  return DeclarerColonnesSQL(AStructure, ANomTable, ColonnesSQL());
}

void TParametresCPSauvegarde::RemplirValeursSauvegardeSQL(const TDictionnaireStructureChamp& ADictionnaire,
                                                          int32_t ALigne) {
  // Fields are found by column name alone; the table name plays no part, so both derived classes
  // can share this method.
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

bool TParametresSauvegarde::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerStructureSauvegardeSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_SAUVEGARDE"));
}
void TParametresSauvegarde::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirValeursSauvegardeSQL(ADictionnaire, ALigne);
}

bool TParametresSauvegardeMonoposte::DeclarerStructureSQL(const TAssociationStructuresSQL&,
                                                          TStructureTable* AStructure) {
  // Only the table name differs from TParametresSauvegarde, which keeps the values of the two sets
  // in separate tables.
  return DeclarerStructureSauvegardeSQL(AStructure, QStringLiteral("KAL_PARAM_BASE_SAUVEGARDE_MONOPOSTE"));
}
void TParametresSauvegardeMonoposte::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire,
                                                       int32_t ALigne) {
  RemplirValeursSauvegardeSQL(ADictionnaire, ALigne);
}

KS_CLASSE_DEFINIE(TParametresArchivage_)
KS_CLASSE_DEFINIE(TParametresCPArchivage)
KS_CLASSE_DEFINIE(TParametresArchivage)
KS_CLASSE_DEFINIE(TParametresSauvegarde_)
KS_CLASSE_DEFINIE(TParametresCPSauvegarde)
KS_CLASSE_DEFINIE(TParametresSauvegarde)
KS_CLASSE_DEFINIE(TParametresSauvegardeMonoposte)

}  // namespace ks
