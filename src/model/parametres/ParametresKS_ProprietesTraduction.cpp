/*
 * Changes to the two parameter sets go through setters, most of them handing the field, the new
 * value and a setter description to ModifierParametre. AppliquerParametreModifie is the way back:
 * it takes a setter number and a dictionary of arguments, and calls the same setter again. Number
 * and argument name therefore have to agree between the descriptions and the replay. Images are
 * written and read field by field in one fixed order, with a longer form for rollback. Default
 * values and image reading write the fields directly, without passing through the setters.
 */
#include "model/parametres/ParametresKS_ProprietesTraduction.h"

namespace ks {

namespace {

// The number is used as a plain index, with no range check: callers pass an enum constant or test
// against cNombreSettersProprietes first. Entries must stay in enum order, so a new setter needs
// its entry at the same position.
const TParametresBaseKS::TSetter& SetterProprietes(uint32_t ANumero) {
  using S = TParametresBaseKS::TSetter;
  static const S setters[] = {
      {0, QStringLiteral("AVersionHebergee"), {}},
      {1, QStringLiteral("AOptionsVS"), {}},
      {2, QStringLiteral("AVerificationBaseNecessaire"), {}},
      {3, {}, {}, false},
      {4, {}, {}, false},
  };
  return setters[ANumero];
}

const TParametresBaseKS::TSetter cSetterAvecRemplacement{0, QStringLiteral("AAvecRemplacement"), {}};

}  // namespace

// --- properties ---------------------------------------------------------------------------

void TParametresProprietes_::SetVersionHebergee(bool AVersionHebergee) {
  ModifierParametre<TParametreBooleen>(FVersionHebergee, AVersionHebergee, SetterProprietes(cSetVersionHebergee));
}
// Does by hand what the other setters leave to ModifierParametre, because the field is a set while
// the recorded parameter is a Cardinal. An equal value returns early, so it neither saves an image
// nor records a change.
void TParametresProprietes_::SetOptionsVS(TypeOptionsVS AOptionsVS) {
  if (FOptionsVS == AOptionsVS) return;
  // The set travels as the Cardinal of its bits.
  MemoriserPourRollback();
  // The field changes only after MemoriserPourRollback, so that the saved image holds the old
  // options. The recorded parameter is built from the new ones: with both OVS_EmploiDuTemps and
  // OVS_VieScolaire present, bits 0 and 1 give 1 + 2 = 3.
  FOptionsVS = AOptionsVS;
  if (!SansCommandeModification()) {
    const TSetter& setter = SetterProprietes(cSetOptionsVS);
    const Ptr<ICustomParametre> parametres[] = {TParametreCardinal::Creer(EnsembleEnCardinal(FOptionsVS), setter.Argument)};
    EnregistrerModification(setter.Numero, parametres, false);
  }
}
void TParametresProprietes_::SetVerificationBaseNecessaire(bool AVerificationBaseNecessaire) {
  ModifierParametre<TParametreBooleen>(FVerificationBaseNecessaire, AVerificationBaseNecessaire,
                                       SetterProprietes(cSetVerificationBaseNecessaire));
}
// The description of this setter has no argument name and carries False, as does that of the
// identity card. An undo restores both values through DeserialiserRollback; the replay cannot.
void TParametresProprietes_::SetDateDerniereModification(TDateTime ADateDerniereModification) {
  ModifierParametre<TParametreDateTime>(FDateDerniereModification, ADateDerniereModification,
                                        SetterProprietes(cSetDateDerniereModification));
}
void TParametresProprietes_::SetCarteIdentite(const QString& ACarteIdentite) {
  ModifierParametre<TParametreString>(FCarteIdentite, ACarteIdentite, SetterProprietes(cSetCarteIdentite));
}

// Writes 1 + 4 + 1 = 6 bytes. Deserialiser must read in the same order, or each later field would
// start at the wrong byte.
void TParametresProprietes_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Serialiser(FVersionHebergee, AFormateur, AFormat);
  TMethodesCardinal::Serialiser(EnsembleEnCardinal(FOptionsVS), AFormateur, AFormat);
  TMethodesBooleen::Serialiser(FVerificationBaseNecessaire, AFormateur, AFormat);
}

void TParametresProprietes_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FVersionHebergee, AFormateur, AFormat);
  uint32_t options = 0;
  // The bits go through a local variable because the field is a set. A negative result from the
  // read leaves the current options as they were.
  if (TMethodesCardinal::Deserialiser(options, AFormateur, AFormat) >= 0) CardinalEnEnsemble(options, FOptionsVS);
  TMethodesBooleen::Deserialiser(FVerificationBaseNecessaire, AFormateur, AFormat);
}

// The ordinary image comes first and the two extra fields follow, so a field added to Serialiser
// also enters the rollback image. DeserialiserRollback mirrors this order.
void TParametresProprietes_::SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
  TMethodesDateTime::Serialiser(FDateDerniereModification, AFormateur, AFormat);
  TMethodesString::Serialiser(FCarteIdentite, AFormateur, AFormat);
}

void TParametresProprietes_::DeserialiserRollback(IFormatter* AFormateur,
                                                  const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
  TMethodesDateTime::Deserialiser(FDateDerniereModification, AFormateur, AFormat);
  TMethodesString::Deserialiser(FCarteIdentite, AFormateur, AFormat);
}

void TParametresProprietes_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                       const TDictionnaireParametres& AParametres) {
  // Must come before the table lookup, which would otherwise read past its five entries. Numbers 3
  // and 4 pass this test and end in the default case.
  if (ANumeroSetter >= cNombreSettersProprietes) return;
  const QString& a = SetterProprietes(ANumeroSetter).Argument;
  switch (ANumeroSetter) {
    case cSetVersionHebergee: SetVersionHebergee(AParametres.GetBooleen(a)); break;
    case cSetOptionsVS: {
      TypeOptionsVS options;
      CardinalEnEnsemble(AParametres.GetCardinal(a), options);
      SetOptionsVS(options);
      break;
    }
    case cSetVerificationBaseNecessaire: SetVerificationBaseNecessaire(AParametres.GetBooleen(a)); break;
    default: break;  // the date and the identity card are never recorded
  }
}

// Verification starts as True here, while the field initialiser says False: an object on which
// this has not run answers False.
void TParametresProprietes::InitialiserValeursParDefaut() {
  FVersionHebergee = false;
  FOptionsVS = TypeOptionsVS();
  FVerificationBaseNecessaire = true;
  FDateDerniereModification = 0;
  FCarteIdentite.clear();
}

// --- translation changes ------------------------------------------------------------------

void TParametresModificationTraduction_::SetAvecRemplacement(bool AAvecRemplacement) {
  ModifierParametre<TParametreBooleen>(FAvecRemplacement, AAvecRemplacement, cSetterAvecRemplacement);
}

void TParametresModificationTraduction_::Serialiser(IFormatter* AFormateur,
                                                    const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Serialiser(FAvecRemplacement, AFormateur, AFormat);
}

void TParametresModificationTraduction_::Deserialiser(IFormatter* AFormateur,
                                                      const TCustomFormatSerialisationClass& AFormat) {
  TMethodesBooleen::Deserialiser(FAvecRemplacement, AFormateur, AFormat);
}

void TParametresModificationTraduction_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                                   const TDictionnaireParametres& AParametres) {
  // Any other number is ignored.
  if (ANumeroSetter == cSetAvecRemplacement)
    SetAvecRemplacement(AParametres.GetBooleen(cSetterAvecRemplacement.Argument));
}

// The list is built on the first call and then kept. Its function captures this and reads the
// field when called, so a later change of FAvecRemplacement still shows; it ignores the row
// number, as the table has one row.
const std::vector<TColonneParametreSQL>& TParametresModificationTraduction::ColonnesSQL() {
  if (FColonnesSQL.empty())
    FColonnesSQL = {ColonneBooleenSQL(QStringLiteral("AVECREMPLACEMENT"), [this](int32_t) { return FAvecRemplacement; })};
  return FColonnesSQL;
}

bool TParametresModificationTraduction::DeclarerStructureSQL(const TAssociationStructuresSQL&,
                                                             TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_MODIFTRADUC"), ColonnesSQL());
}

// Uses the same column list as DeclarerStructureSQL, which keeps the declared and the filled
// columns in step.
void TParametresModificationTraduction::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire,
                                                          int32_t ALigne) {
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresProprietes_)
KS_CLASSE_DEFINIE(TParametresProprietes)
KS_CLASSE_DEFINIE(TParametresModificationTraduction_)
KS_CLASSE_DEFINIE(TParametresModificationTraduction)

}  // namespace ks
