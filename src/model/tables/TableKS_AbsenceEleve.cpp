#include "model/tables/TableKS_AbsenceEleve.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeAbsenceEleve, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, NumeroEleve, Reglee,
               NumeroMotifAbsence, NumeroLettreTypeEleve, NumeroLettreTypeResponsable, NumeroLettreTypeTuteur,
               NumeroLettreTypeMaitreDeStage, NumeroLettreTypeResponsableDeStage, NumeroSMSTypeEleve,
               NumeroSMSTypeResponsable, CompteurLettresEnvoyees, CompteurSMSEnvoyes, Modifiant)
KS_TYPE_RECORD_DEFINIE(TypeAppel, Ident, NumeroCours, Semaine)

const TSchemaTable& TXiAbsenceEleve_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAbsenceEleve"),
      .Index = {IndexUnique({"NumeroEleve", "SemaineFin", "PlaceFin"}), IndexNonUnique({"SemaineDebut", "PlaceDebut"}),
                IndexNonUnique({"SemaineFin", "PlaceFin"}), IndexNonUnique({"Modifiant.Genre", "Modifiant.Numero"}),
                IndexNonUnique({"NumeroLettreTypeEleve"}), IndexNonUnique({"NumeroLettreTypeMaitreDeStage"}),
                IndexNonUnique({"NumeroLettreTypeResponsable"}), IndexNonUnique({"NumeroLettreTypeResponsableDeStage"}),
                IndexNonUnique({"NumeroLettreTypeTuteur"}), IndexNonUnique({"NumeroMotifAbsence"}),
                IndexNonUnique({"NumeroSMSTypeEleve"}), IndexNonUnique({"NumeroSMSTypeResponsable"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroLettreTypeEleve", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("NumeroLettreTypeMaitreDeStage", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("NumeroLettreTypeResponsable", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("NumeroLettreTypeResponsableDeStage", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("NumeroLettreTypeTuteur", "TXiLettreTypeCP", ZeroAutorise),
                     Reference("NumeroMotifAbsence", "TXiMotifAbsence", ZeroAutorise),
                     Reference("NumeroSMSTypeEleve", "TXiSMSTypeCP", ZeroAutorise),
                     Reference("NumeroSMSTypeResponsable", "TXiSMSTypeCP", ZeroAutorise),
                     ReferenceModifiant(QStringLiteral("Modifiant"), ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur", "TXiEleve", "TXiLettreTypeCP", "TXiMotifAbsence", "TXiRessource",
                        "TXiSMSTypeCP"},
      // A lost author leaves the absence without one: the student's absence is kept.
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"), CorrecteurZero("NumeroMotifAbsence"),
                      CorrecteurZero("NumeroLettreTypeEleve"), CorrecteurZero("NumeroLettreTypeResponsable"),
                      CorrecteurZero("NumeroLettreTypeTuteur"), CorrecteurZero("NumeroLettreTypeMaitreDeStage"),
                      CorrecteurZero("NumeroLettreTypeResponsableDeStage"), CorrecteurZero("NumeroSMSTypeEleve"),
                      CorrecteurZero("NumeroSMSTypeResponsable"), CorrecteurZero("Modifiant.Numero")},
  };
  return schema;
}

// The span and each absence are compared as week-and-place intervals (weeks
// first, then places), on the rows' full 32-bit weeks.
TCardinalDynArray TXiAbsenceEleve_Base::IdentsParEleveSurIntervalle(uint32_t ANumeroEleve, uint32_t ASemaineDebut,
                                                                    int32_t APlaceDebut, uint32_t ASemaineFin,
                                                                    int32_t APlaceFin, bool AAvecReglees,
                                                                    bool AAvecNonReglees) {
  TCardinalDynArray numeros;
  if (!AAvecReglees && !AAvecNonReglees) return numeros;
  const auto avantOuEgal = [](uint32_t ASemaineA, int32_t APlaceA, uint32_t ASemaineB, int32_t APlaceB) {
    return ASemaineA < ASemaineB || (ASemaineA == ASemaineB && APlaceA <= APlaceB);
  };
  // The walk starts at the student's first absence ending in the span's
  // first week or later: the index's two leading fields are compared on its
  // own keys, without reading rows; those ending earlier in that week are
  // left out below with the absences that do not meet the span.
  TypeAbsenceEleve cle{};
  cle.NumeroEleve = ANumeroEleve;
  cle.SemaineFin = ASemaineDebut;
  IndexEleveFin()->ParcourirDepuisCle(&cle, 2, [&](uint32_t ANumero, const void* ARecord) {
    const auto& a = *static_cast<const TypeAbsenceEleve*>(ARecord);
    if (a.NumeroEleve != ANumeroEleve) return false;
    // The span's start is at or before the absence's end (the walk's start
    // sees to that) and its end at or after the absence's start.
    if (avantOuEgal(a.SemaineDebut, a.PlaceDebut, ASemaineFin, APlaceFin) &&
        avantOuEgal(ASemaineDebut, APlaceDebut, a.SemaineFin, a.PlaceFin) &&
        (bool(a.Reglee) ? AAvecReglees : AAvecNonReglees))
      numeros.push_back(ANumero);
    return true;
  });
  return numeros;
}

const TSchemaTable& TXiAppel_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAppel"),
      .Index = {IndexUnique({"NumeroCours", "Semaine"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse)},
      .TablesGardees = {"TXiCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours")},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeAbsenceEleve)
KS_TABLE_INSTANCES(TypeAppel)

}  // namespace ks
