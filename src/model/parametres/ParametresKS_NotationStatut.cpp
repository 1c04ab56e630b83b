/*
 * Holds two independent sets of plain values, one for grading and one for teacher statuses, with
 * their defaults, change recording, images and SQL columns. In both, a setter hands its field and
 * an entry of a static table to ModifierParametre, and replay takes the argument name from that
 * same table before calling the setter again. Defaults and image reading assign the fields
 * directly. The status set also has two values that stay out of its plain image, its replay and
 * its SQL columns, and travel only in the rollback image.
 */
#include "model/parametres/ParametresKS_NotationStatut.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// Supplies the default of FHintRattrapage, which is an ordinary value afterwards: a setter or an
// image read can replace it.
KS_CHAINE_RESSOURCE(ParametresKS_NotationStatut, HintRattrapage, "ECTS accordés sur la base de la moyenne générale")

namespace {

// Gives the number and argument name under which a grading change is recorded. Setters and replay
// both read it, so the name used for writing and the one used for reading cannot drift apart.
const TParametresBaseKS::TSetter& SetterNotation(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  // An entry's position must equal its number, because the lookup uses ANumero as the index. A new
  // setter goes at the end, with the enum and the replay switch extended to match.
  static const S setters[] = {
      {0, QStringLiteral("ABaremeNotation"), {}},
      {1, QStringLiteral("AProfService"), {}},
      {2, QStringLiteral("AMoyenneMatiere"), {}},
      {3, QStringLiteral("AAvecSousService"), {}},
      {4, QStringLiteral("AMoyenneSousService"), {}},
      {5, QStringLiteral("AAppreciationSousService"), {}},
      {6, QStringLiteral("AProfSousService"), {}},
      {7, QStringLiteral("AMatiereSousService"), {}},
      {8, QStringLiteral("AHintRattrapage"), {}},
  };
  // No bounds check: setters pass their own constants, and replay rejects larger numbers
  // beforehand. The reference stays valid because the table is static.
  return setters[ANumero];
}

// By recorded number (2 to 8), then the two values kept for the clients.
const TParametresBaseKS::TSetter& SetterStatutProfesseur(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  // Entries 9 and 10 have an empty argument name and an explicit false as their last member, which
  // the others leave at its default. Replay stops before them, so the empty names are not looked
  // up.
  static const S setters[] = {
      {2, QStringLiteral("ANbMoisParDefaut"), {}},
      {3, QStringLiteral("AT3MinParDefaut"), {}},
      {4, QStringLiteral("ACycleT1"), {}},
      {5, QStringLiteral("ASeuilHSS"), {}},
      {6, QStringLiteral("AMaxHSS"), {}},
      {7, QStringLiteral("ASeuilHSA"), {}},
      {8, QStringLiteral("AMaxHSA"), {}},
      {9, {}, {}, false},
      {10, {}, {}, false},
  };
  // Numbers start at 2, so number 2 is slot 0 and number 10 is slot 8. ANumero is unsigned: 0 or 1
  // would wrap round to a huge index, so callers must stay within 2..10.
  return setters[ANumero - 2];
}

}  // namespace

// --- grading ------------------------------------------------------------------------------

void TParametresNotation_::SetBaremeNotation(int32_t ABaremeNotation) {
  // As in the setters below, the value is passed on without any range check, and the template
  // argument must fit both the field and the getter used for this number in replay: Integer here,
  // then Booleans, and a String for the hint.
  ModifierParametre<TParametreInteger>(FBaremeNotation, ABaremeNotation, SetterNotation(cSetBaremeNotation));
}
void TParametresNotation_::SetProfService(bool AProfService) {
  ModifierParametre<TParametreBooleen>(FProfService, AProfService, SetterNotation(cSetProfService));
}
void TParametresNotation_::SetMoyenneMatiere(bool AMoyenneMatiere) {
  ModifierParametre<TParametreBooleen>(FMoyenneMatiere, AMoyenneMatiere, SetterNotation(cSetMoyenneMatiere));
}
void TParametresNotation_::SetAvecSousService(bool AAvecSousService) {
  ModifierParametre<TParametreBooleen>(FAvecSousService, AAvecSousService, SetterNotation(cSetAvecSousService));
}
void TParametresNotation_::SetMoyenneSousService(bool AMoyenneSousService) {
  ModifierParametre<TParametreBooleen>(FMoyenneSousService, AMoyenneSousService,
                                       SetterNotation(cSetMoyenneSousService));
}
void TParametresNotation_::SetAppreciationSousService(bool AAppreciationSousService) {
  ModifierParametre<TParametreBooleen>(FAppreciationSousService, AAppreciationSousService,
                                       SetterNotation(cSetAppreciationSousService));
}
void TParametresNotation_::SetProfSousService(bool AProfSousService) {
  ModifierParametre<TParametreBooleen>(FProfSousService, AProfSousService, SetterNotation(cSetProfSousService));
}
void TParametresNotation_::SetMatiereSousService(bool AMatiereSousService) {
  ModifierParametre<TParametreBooleen>(FMatiereSousService, AMatiereSousService,
                                       SetterNotation(cSetMatiereSousService));
}
void TParametresNotation_::SetHintRattrapage(const QString& AHintRattrapage) {
  ModifierParametre<TParametreString>(FHintRattrapage, AHintRattrapage, SetterNotation(cSetHintRattrapage));
}

// The fields are written bare, with no name or number beside them, so the order is the only thing
// that identifies them. The seven Booleans in a row make this delicate: swapping two would raise
// no type mismatch yet exchange their meaning on reading.
void TParametresNotation_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesInteger::Serialiser(FBaremeNotation, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FProfService, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FMoyenneMatiere, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAvecSousService, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FMoyenneSousService, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAppreciationSousService, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FProfSousService, AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FMatiereSousService, AFormateur, AFormat);
  TMethodesString::Serialiser(FHintRattrapage, AFormateur, AFormat);
}

// Must follow Serialiser field for field. The fields are assigned without ModifierParametre, so
// reading an image does not go through the setters.
void TParametresNotation_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesInteger::Deserialiser(FBaremeNotation, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FProfService, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FMoyenneMatiere, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAvecSousService, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FMoyenneSousService, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAppreciationSousService, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FProfSousService, AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FMatiereSousService, AFormateur, AFormat);
  TMethodesString::Deserialiser(FHintRattrapage, AFormateur, AFormat);
}

// Replays one recorded change through the matching setter, so the replayed value takes the same
// path as a direct call. Number 8, for instance, reads the string AHintRattrapage and calls
// SetHintRattrapage.
void TParametresNotation_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                     const TDictionnaireParametres& AParametres) {
  // Has to come before the table lookup, which does not check its index. An unknown number leaves
  // the set unchanged.
  if (ANumeroSetter >= cNombreSettersNotation) return;
  const QString& a = SetterNotation(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    // Each case must read the type its setter records: GetInteger for the scale, GetBooleen for
    // the flags, GetString for the hint.
    case cSetBaremeNotation: SetBaremeNotation(AParametres.GetInteger(a)); break;
    case cSetProfService: SetProfService(AParametres.GetBooleen(a)); break;
    case cSetMoyenneMatiere: SetMoyenneMatiere(AParametres.GetBooleen(a)); break;
    case cSetAvecSousService: SetAvecSousService(AParametres.GetBooleen(a)); break;
    case cSetMoyenneSousService: SetMoyenneSousService(AParametres.GetBooleen(a)); break;
    case cSetAppreciationSousService: SetAppreciationSousService(AParametres.GetBooleen(a)); break;
    case cSetProfSousService: SetProfSousService(AParametres.GetBooleen(a)); break;
    case cSetMatiereSousService: SetMatiereSousService(AParametres.GetBooleen(a)); break;
    case cSetHintRattrapage: SetHintRattrapage(AParametres.GetString(a)); break;
    default: break;
  }
}

// Overwrites all nine values directly, so nothing passes through the setters. FPays must be set
// beforehand, since the scale depends on it.
void TParametresNotation::InitialiserValeursParDefaut() {
  // France starts with a scale of 20 and any other country value with 30.
  FBaremeNotation = FPays == TypePaysDistribution::FRANCE ? 20 : 30;
  FProfService = true;
  FMoyenneMatiere = true;
  FAvecSousService = true;
  FMoyenneSousService = true;
  // The one flag that starts off.
  FAppreciationSousService = false;
  FProfSousService = true;
  FMatiereSousService = true;
  FHintRattrapage = ParametresKS_NotationStatut_RS_HintRattrapage();
}

// Creates the nine columns on first use and returns the same list afterwards. The readers capture
// this, not the values, so a row filled after a change shows the new content, and the list belongs
// to this object alone.
const std::vector<TColonneParametreSQL>& TParametresNotation::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneIntegerSQL(QStringLiteral("BAREMENOTATION"), [this](int32_t) { return FBaremeNotation; }),
        ColonneBooleenSQL(QStringLiteral("PROFSERVICE"), [this](int32_t) { return FProfService; }),
        ColonneBooleenSQL(QStringLiteral("MOYENNEMATIERE"), [this](int32_t) { return FMoyenneMatiere; }),
        ColonneBooleenSQL(QStringLiteral("AVECSOUSSERVICE"), [this](int32_t) { return FAvecSousService; }),
        ColonneBooleenSQL(QStringLiteral("MOYENNESOUSSERVICE"), [this](int32_t) { return FMoyenneSousService; }),
        ColonneBooleenSQL(QStringLiteral("APPRECIATIONSOUSSERVICE"), [this](int32_t) { return FAppreciationSousService; }),
        ColonneBooleenSQL(QStringLiteral("PROFSOUSSERVICE"), [this](int32_t) { return FProfSousService; }),
        ColonneBooleenSQL(QStringLiteral("MATIERESOUSSERVICE"), [this](int32_t) { return FMatiereSousService; }),
        ColonneChaineSQL(QStringLiteral("HINTRATTRAPAGE"), 255, [this](int32_t) { return FHintRattrapage; }),
    };
  }
  return FColonnesSQL;
}

bool TParametresNotation::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_NOTATION"), ColonnesSQL());
}

// No row test is needed, unlike in the label sets: the readers ignore their row argument and index
// nothing, so any row number gives the same values.
void TParametresNotation::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

// --- teacher statuses ---------------------------------------------------------------------

void TParametresStatutProfesseur_::SetNbMoisParDefaut(int32_t ANbMoisParDefaut) {
  // The enum constant selects the table entry, and with it the argument name replay will ask for.
  // The seven recorded values are Integers and follow this pattern, with no relation between them
  // enforced, such as a threshold against its maximum.
  ModifierParametre<TParametreInteger>(FNbMoisParDefaut, ANbMoisParDefaut, SetterStatutProfesseur(cSetNbMoisParDefaut));
}
void TParametresStatutProfesseur_::SetT3MinParDefaut(int32_t AT3MinParDefaut) {
  ModifierParametre<TParametreInteger>(FT3MinParDefaut, AT3MinParDefaut, SetterStatutProfesseur(cSetT3MinParDefaut));
}
void TParametresStatutProfesseur_::SetCycleT1(int32_t ACycleT1) {
  ModifierParametre<TParametreInteger>(FCycleT1, ACycleT1, SetterStatutProfesseur(cSetCycleT1));
}
void TParametresStatutProfesseur_::SetSeuilHSS(int32_t ASeuilHSS) {
  ModifierParametre<TParametreInteger>(FSeuilHSS, ASeuilHSS, SetterStatutProfesseur(cSetSeuilHSS));
}
void TParametresStatutProfesseur_::SetMaxHSS(int32_t AMaxHSS) {
  ModifierParametre<TParametreInteger>(FMaxHSS, AMaxHSS, SetterStatutProfesseur(cSetMaxHSS));
}
void TParametresStatutProfesseur_::SetSeuilHSA(int32_t ASeuilHSA) {
  ModifierParametre<TParametreInteger>(FSeuilHSA, ASeuilHSA, SetterStatutProfesseur(cSetSeuilHSA));
}
void TParametresStatutProfesseur_::SetMaxHSA(int32_t AMaxHSA) {
  ModifierParametre<TParametreInteger>(FMaxHSA, AMaxHSA, SetterStatutProfesseur(cSetMaxHSA));
}
// Uses the literal number 9, past the range that replay accepts. The change still goes through
// ModifierParametre, but with a table entry that has no argument name.
void TParametresStatutProfesseur_::SetAncienApportEnAnnuel(bool AAncienApportEnAnnuel) {
  ModifierParametre<TParametreBooleen>(FAncienApportEnAnnuel, AAncienApportEnAnnuel, SetterStatutProfesseur(9));
}
// Same arrangement as the setter above, under number 10, for an Integer.
void TParametresStatutProfesseur_::SetAncienApportParDefautProfesseur(int32_t AAncienApportParDefautProfesseur) {
  ModifierParametre<TParametreInteger>(FAncienApportParDefautProfesseur, AAncienApportParDefautProfesseur,
                                       SetterStatutProfesseur(10));
}

// Writes the seven recorded values only. FAncienApportEnAnnuel and
// FAncienApportParDefautProfesseur are left out, and SerialiserRollback adds them.
void TParametresStatutProfesseur_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesInteger::Serialiser(FNbMoisParDefaut, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FT3MinParDefaut, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FCycleT1, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FSeuilHSS, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FMaxHSS, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FSeuilHSA, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FMaxHSA, AFormateur, AFormat);
}

// Reads seven Integers in the order written. The two values outside the plain image keep what they
// held before the call.
void TParametresStatutProfesseur_::Deserialiser(IFormatter* AFormateur,
                                                const TCustomFormatSerialisationClass& AFormat) {
  TMethodesInteger::Deserialiser(FNbMoisParDefaut, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FT3MinParDefaut, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FCycleT1, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FSeuilHSS, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FMaxHSS, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FSeuilHSA, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FMaxHSA, AFormateur, AFormat);
}

// The rollback image is the plain image followed by the two extra values, so undoing a change
// restores them too. A value added to Serialiser is carried here without further work.
void TParametresStatutProfesseur_::SerialiserRollback(IFormatter* AFormateur,
                                                      const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FAncienApportEnAnnuel, AFormateur, AFormat);
  TMethodesInteger::Serialiser(FAncienApportParDefautProfesseur, AFormateur, AFormat);
}

// The plain part must be read first, as it was written first. Starting with the Boolean would
// consume the bytes of FNbMoisParDefaut.
void TParametresStatutProfesseur_::DeserialiserRollback(IFormatter* AFormateur,
                                                        const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
  TMethodesBooleen::Deserialiser(FAncienApportEnAnnuel, AFormateur, AFormat);
  TMethodesInteger::Deserialiser(FAncienApportParDefautProfesseur, AFormateur, AFormat);
}

void TParametresStatutProfesseur_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                             const TDictionnaireParametres& AParametres) {
  // Commands carry the numbers 2 to 8; any other does nothing.
  if (ANumeroSetter < cSetNbMoisParDefaut || ANumeroSetter >= cFinSettersStatutProfesseur) return;
  // One read serves every case because the seven recorded values are all Integers; a value of
  // another type would need its own read inside the switch. The range test above must stay first,
  // as the lookup subtracts 2 from the number.
  const int32_t valeur = AParametres.GetInteger(SetterStatutProfesseur(ANumeroSetter).Argument);
  switch (ANumeroSetter) {
    case cSetNbMoisParDefaut: SetNbMoisParDefaut(valeur); break;
    case cSetT3MinParDefaut: SetT3MinParDefaut(valeur); break;
    case cSetCycleT1: SetCycleT1(valeur); break;
    case cSetSeuilHSS: SetSeuilHSS(valeur); break;
    case cSetMaxHSS: SetMaxHSS(valeur); break;
    case cSetSeuilHSA: SetSeuilHSA(valeur); break;
    case cSetMaxHSA: SetMaxHSA(valeur); break;
    default: break;
  }
}

// Sets all nine values directly, including the two that the plain image and replay leave out.
// After a plain image is read, those two still hold what was set here unless a setter or a
// rollback changed them.
void TParametresStatutProfesseur::InitialiserValeursParDefaut() {
  FNbMoisParDefaut = 12;
  FT3MinParDefaut = 11090;
  FCycleT1 = 3;
  FSeuilHSS = 2100;
  FMaxHSS = 180;
  FSeuilHSA = 86100;
  FMaxHSA = 7800;
  FAncienApportEnAnnuel = true;
  FAncienApportParDefautProfesseur = 0;
}

// Seven columns, built on the first call and reused. The two values missing from the plain image
// have no column either. Names do not always mirror the fields: FT3MinParDefaut is published as
// T3MIN, while FNbMoisParDefaut keeps its full name.
const std::vector<TColonneParametreSQL>& TParametresStatutProfesseur::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneIntegerSQL(QStringLiteral("NBMOISPARDEFAUT"), [this](int32_t) { return FNbMoisParDefaut; }),
        ColonneIntegerSQL(QStringLiteral("T3MIN"), [this](int32_t) { return FT3MinParDefaut; }),
        ColonneIntegerSQL(QStringLiteral("CYCLET1"), [this](int32_t) { return FCycleT1; }),
        ColonneIntegerSQL(QStringLiteral("SEUILHSS"), [this](int32_t) { return FSeuilHSS; }),
        ColonneIntegerSQL(QStringLiteral("MAXHSS"), [this](int32_t) { return FMaxHSS; }),
        ColonneIntegerSQL(QStringLiteral("SEUILHSA"), [this](int32_t) { return FSeuilHSA; }),
        ColonneIntegerSQL(QStringLiteral("MAXHSA"), [this](int32_t) { return FMaxHSA; }),
    };
  }
  return FColonnesSQL;
}

bool TParametresStatutProfesseur::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  // Declares from the same list that RemplirValeursSQL fills from, so adding a column in
  // ColonnesSQL is enough for both.
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_STATUTENS"), ColonnesSQL());
}

// Gives the current seven values whatever the row number, since the column readers do not use it.
void TParametresStatutProfesseur::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresNotation_)
KS_CLASSE_DEFINIE(TParametresNotation)
KS_CLASSE_DEFINIE(TParametresStatutProfesseur_)
KS_CLASSE_DEFINIE(TParametresStatutProfesseur)

}  // namespace ks
