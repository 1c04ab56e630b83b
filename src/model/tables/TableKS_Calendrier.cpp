#include "model/tables/TableKS_Calendrier.h"

#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCalendrier, Ident, Libelle, EstParDefaut, Proprietaire)

const TSchemaTable& TXiCalendrier_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCalendrier"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"EstParDefaut"}), IndexNonUnique({"Proprietaire"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // A lost user copy leaves its calendars without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
  return schema;
}

bool TXiCalendrier::ArticleSupprimable(uint32_t ANumero) {
  const uint32_t parDefaut = NumeroCalendrierParDefaut();
  return parDefaut == 0 || ANumero != parDefaut;
}

uint32_t TXiCalendrier::NumeroCalendrierParDefaut() {
  // From the key True on: a byte other than 0 and 1 sorts after True and is set too.
  TypeCalendrier cle{};
  cle.EstParDefaut = true;
  TParcoursIndexXi<TypeCalendrier> parcours;
  IndexEstParDefaut()->PositionnerSurCle(cle, 1, parcours);
  for (TArticle<TypeCalendrier>* calendrier : parcours)
    if (calendrier->Contenu.EstParDefaut) return calendrier->Entete.FNumero;
  return 0;
}

void TXiCalendrier::InitialiserNouveau(TypeCalendrier& ARecord) {
  TXiCalendrier_Base::InitialiserNouveau(ARecord);
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCalendrier)

}  // namespace ks
