/*
 * Describes four linked tables: grading modules, the place of services inside them, and the period
 * settings of modules and of services. Most methods are searches: they find row numbers through an
 * index, read each row, and return the number at the other end of the relation. Results therefore
 * take their order from the index used, except for the calendar searches, which gather numbers in
 * a set. The remaining methods read a setting with a fallback for a missing row, or prepare new
 * rows.
 */
#include "model/tables/TableKS_ModuleNotation.h"

#include "database/xi/ListesValeurs.h"
#include "model/parametres/NotationModele.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeModuleNotation, Ident, Libelle, NumeroRessource, Coefficient, Ordre, NombrePointsECTS,
               MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeRelationServiceNotationModuleNotation, Ident, NumeroServiceNotation, NumeroModuleNotation,
               NumeroServicePere, Ordre)
KS_TYPE_RECORD_DEFINIE(TypeRelationPeriodeNotationModuleNotation, Ident, NumeroModuleNotation, NumeroPeriodeNotation,
               NumeroCalendrierNotation, ArrondiEleve, ArrondiGeneral)
KS_TYPE_RECORD_DEFINIE(TypeRelationPeriodeNotationServiceNotation, Ident, NumeroServiceNotation, NumeroPeriodeNotation,
               NumeroCalendrierNotation, PeriodeActive, MoyenneParSousMatiere, AvecBonus, CoefficientService,
               CoefficientNoteBasse, CoefficientNoteHaute, Arrondi, ArrondiMoyClasseGroupe)

const TSchemaTable& TXiModuleNotation_Base::Schema() {
  // The header reaches these indexes by position: 0 is resource and order, 1 is resource and
  // label. Both are unique, so two modules of one resource can share neither an order nor a label,
  // while different resources may reuse them.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiModuleNotation"),
      .Index = {IndexUnique({"NumeroRessource", "Ordre"}), IndexUnique({"NumeroRessource", "Libelle"})},
      .References = {Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

uint32_t TXiModuleNotation_Base::NumeroParRessourceEtLibelle(uint32_t ARessource, const QString& ALibelle) {
  // The index compares labels without case; the answer is the label as written.
  const uint32_t numero = TrouverPremier(IndexRessourceLibelle(), ARessource, ALibelle);
  // If the stored label is "Algebra" and the caller asks for "algebra", the index finds the row
  // but this comparison rejects it and the answer is 0. Testing one row is enough, because the
  // unique index leaves no second row differing only by case.
  return numero != 0 && Lire(numero).Libelle == ALibelle ? numero : 0;
}

void TXiModuleNotation::InitialiserNouveau(TypeModuleNotation& ARecord) {
  TXiModuleNotation_Base::InitialiserNouveau(ARecord);
  ARecord.Coefficient = 256;  // 1.00
  // BaremeNotation is in whole points, so it is multiplied by 256 to become a grading value. A
  // scale of 20 gives 5120, and its half is 2560, which is 10.00. The half must fit in 16 bits:
  // 511 gives 65408, the last whole scale that does.
  const int32_t bareme = FNotation ? FNotation->BaremeNotation() : 0;
  ARecord.MoyenneSeuilECTS = uint16_t(DiviserValeurNote(bareme * 256, 2));
}

const TSchemaTable& TXiRelationServiceNotationModuleNotation_Base::Schema() {
  // The first index keeps one service per position under a parent; the second keeps a service from
  // appearing twice in a module. Its leading field also serves searches by service alone. Parent 0
  // is accepted and means the top of the module, whereas a parent that no longer exists removes
  // the row instead of moving it to the top.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationServiceNotationModuleNotation"),
      .Index = {IndexUnique({"NumeroModuleNotation", "NumeroServicePere", "Ordre"}),
                IndexUnique({"NumeroServiceNotation", "NumeroModuleNotation"}), IndexNonUnique({"NumeroServicePere"})},
      .References = {Reference("NumeroModuleNotation", "TXiModuleNotation", ZeroRefuse),
                     Reference("NumeroServiceNotation", "TXiServiceNotation", ZeroRefuse),
                     Reference("NumeroServicePere", "TXiServiceNotation", ZeroAutorise)},
      .TablesGardees = {"TXiModuleNotation", "TXiServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotation"), CorrecteurSuppression("NumeroModuleNotation"),
                      CorrecteurSuppression("NumeroServicePere")},
  };
  return schema;
}

// The rows come from the (service, module) index, so the modules are ascending and without
// duplicates.
TCardinalDynArray TXiRelationServiceNotationModuleNotation_Base::NumerosModulesDuService(uint32_t AService) {
  TCardinalDynArray modules;
  for (uint32_t numero : IdentsParService(AService)) modules.push_back(Lire(numero).NumeroModuleNotation);
  return modules;
}

// The list is not a depth-first walk. With services 8 and 5 at the top and 9 under 8, the keys
// sort as (0, 0), (0, 1), (8, 0) and the result is 8, 5, 9: the top level comes first and children
// do not directly follow their parent.
TCardinalDynArray TXiRelationServiceNotationModuleNotation_Base::NumerosServicesDuModule(uint32_t AModule) {
  TCardinalDynArray services;
  for (uint32_t numero : IdentsParModule(AModule)) services.push_back(Lire(numero).NumeroServiceNotation);
  return services;
}

TCardinalDynArray TXiRelationServiceNotationModuleNotation_Base::NumerosServicesDuModuleEtDuPere(uint32_t AModule,
                                                                                                 uint32_t APere) {
  // Only direct children are returned, not their own children. Passing 0 as APere gives the
  // services at the top of the module.
  TCardinalDynArray services;
  for (uint32_t numero : IdentsParModuleEtPere(AModule, APere)) services.push_back(Lire(numero).NumeroServiceNotation);
  return services;
}

const TSchemaTable& TXiRelationPeriodeNotationModuleNotation_Base::Schema() {
  // One row at most exists for a period and module pair. The calendar number is repeated in the
  // row so that a calendar's rows can be found without going through its periods; it has to agree
  // with the period's own calendar.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationPeriodeNotationModuleNotation"),
      .Index = {IndexUnique({"NumeroPeriodeNotation", "NumeroModuleNotation"}),
                IndexNonUnique({"NumeroCalendrierNotation"}), IndexNonUnique({"NumeroModuleNotation"})},
      .References = {Reference("NumeroCalendrierNotation", "TXiCalendrierNotation", ZeroAutorise),
                     Reference("NumeroModuleNotation", "TXiModuleNotation", ZeroAutorise),
                     Reference("NumeroPeriodeNotation", "TXiPeriodeNotation", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrierNotation", "TXiPeriodeNotation", "TXiModuleNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroModuleNotation"), CorrecteurSuppression("NumeroPeriodeNotation"),
                      CorrecteurSuppression("NumeroCalendrierNotation")},
  };
  return schema;
}

TCardinalDynArray TXiRelationPeriodeNotationModuleNotation_Base::NumerosModulesDePeriode(uint32_t APeriode) {
  TCardinalDynArray modules;
  for (uint32_t numero : TrouverNumeros(IndexPeriodeModule(), APeriode))
    modules.push_back(Lire(numero).NumeroModuleNotation);
  return modules;
}

// The index used holds the module alone, so the periods are not promised in ascending order,
// unlike those of NumerosPeriodesDuService.
TCardinalDynArray TXiRelationPeriodeNotationModuleNotation_Base::NumerosPeriodesDuModule(uint32_t AModule) {
  TCardinalDynArray periodes;
  for (uint32_t numero : TrouverNumeros(IndexModule(), AModule)) periodes.push_back(Lire(numero).NumeroPeriodeNotation);
  return periodes;
}

TCardinalDynArray TXiRelationPeriodeNotationModuleNotation_Base::NumerosModulesDuCalendrier(uint32_t ACalendrier) {
  // A module graded in three periods of the calendar has three rows there; the set reduces them to
  // one number.
  TypeEnsembleCardinal modules;
  for (uint32_t numero : IdentsParCalendrierNotation(ACalendrier)) modules.Add(Lire(numero).NumeroModuleNotation);
  return modules.Items();
}

const TSchemaTable& TXiRelationPeriodeNotationServiceNotation_Base::Schema() {
  // The first two indexes hold the same pair in opposite orders, because a search on one field
  // needs that field to lead: period first for IdentsParPeriode, service first for
  // NumerosPeriodesDuService. Uniqueness of the pair is already ensured by the first.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationPeriodeNotationServiceNotation"),
      .Index = {IndexUnique({"NumeroPeriodeNotation", "NumeroServiceNotation"}),
                IndexNonUnique({"NumeroServiceNotation", "NumeroPeriodeNotation"}), IndexNonUnique({"PeriodeActive"}),
                IndexNonUnique({"NumeroCalendrierNotation"})},
      .References = {Reference("NumeroCalendrierNotation", "TXiCalendrierNotation", ZeroAutorise),
                     Reference("NumeroPeriodeNotation", "TXiPeriodeNotation", ZeroAutorise),
                     Reference("NumeroServiceNotation", "TXiServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiCalendrierNotation", "TXiServiceNotation", "TXiPeriodeNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotation"), CorrecteurSuppression("NumeroPeriodeNotation"),
                      CorrecteurSuppression("NumeroCalendrierNotation")},
  };
  return schema;
}

TCardinalDynArray TXiRelationPeriodeNotationServiceNotation_Base::NumerosServicesDePeriode(uint32_t APeriode) {
  TCardinalDynArray services;
  for (uint32_t numero : IdentsParPeriode(APeriode)) services.push_back(Lire(numero).NumeroServiceNotation);
  return services;
}

// Reading the (service, period) index is what makes the periods ascending.
TCardinalDynArray TXiRelationPeriodeNotationServiceNotation_Base::NumerosPeriodesDuService(uint32_t AService) {
  TCardinalDynArray periodes;
  for (uint32_t numero : TrouverNumeros(IndexServicePeriode(), AService))
    periodes.push_back(Lire(numero).NumeroPeriodeNotation);
  return periodes;
}

TCardinalDynArray TXiRelationPeriodeNotationServiceNotation_Base::NumerosServicesDuCalendrier(uint32_t ACalendrier) {
  // A service has one row per period, so it can occur several times in a calendar; the set keeps
  // it once.
  TypeEnsembleCardinal services;
  for (uint32_t numero : IdentsParCalendrierNotation(ACalendrier)) services.Add(Lire(numero).NumeroServiceNotation);
  return services.Items();
}

bool TXiRelationPeriodeNotationServiceNotation::EstPeriodeActive(uint32_t APeriode, uint32_t AService) {
  // A missing row gives number 0, for which ChampDe yields the field's default, hence False.
  return bool(ChampDe(NumeroParPeriodeEtService(APeriode, AService),
                      &TypeRelationPeriodeNotationServiceNotation::PeriodeActive));
}

bool TXiRelationPeriodeNotationServiceNotation::SansMoyenneParSousMatiere(uint32_t APeriode, uint32_t AService) {
  const uint32_t numero = NumeroParPeriodeEtService(APeriode, AService);
  // The test on 0 is needed because of the negation: a default False read for a missing row would
  // otherwise turn into True.
  return numero != 0 && !Lire(numero).MoyenneParSousMatiere;
}

uint16_t TXiRelationPeriodeNotationServiceNotation::CoefficientService(uint32_t APeriode, uint32_t AService) {
  const uint32_t numero = NumeroParPeriodeEtService(APeriode, AService);
  // ChampDe would give 0 for a missing row, which would cancel the service's weight; 256 keeps it
  // neutral, as in a new row.
  return numero != 0 ? Lire(numero).CoefficientService : uint16_t(256);
}

void TXiRelationPeriodeNotationServiceNotation::InitialiserNouveau(TypeRelationPeriodeNotationServiceNotation& ARecord) {
  TXiRelationPeriodeNotationServiceNotation_Base::InitialiserNouveau(ARecord);
  ARecord.PeriodeActive = false;
  // With this value a new row and a missing row give the same answer in SansMoyenneParSousMatiere.
  // The two roundings are not set here; they keep the record's PasDArrondi.
  ARecord.MoyenneParSousMatiere = true;
  ARecord.AvecBonus = false;
  ARecord.CoefficientService = 256;  // 1.00 each
  ARecord.CoefficientNoteBasse = 256;
  ARecord.CoefficientNoteHaute = 256;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeModuleNotation)
KS_TABLE_INSTANCES(TypeRelationServiceNotationModuleNotation)
KS_TABLE_INSTANCES(TypeRelationPeriodeNotationModuleNotation)
KS_TABLE_INSTANCES(TypeRelationPeriodeNotationServiceNotation)

KS_CLASSE_DEFINIE(TXiModuleNotation)

}  // namespace ks
