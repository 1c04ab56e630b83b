#include "model/tables/TableKS_Site.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSite, Ident, Nom, Couleur, EstParDefaut)

const TSchemaTable& TXiSite_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSite"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"EstParDefaut"})},
  };
  return schema;
}

void TXiSite::InitialiserNouveau(TypeSite& ARecord) {
  TXiSite_Base::InitialiserNouveau(ARecord);
  ARecord.Couleur = clBtnFace;
}

bool TXiSite::ArticleSupprimable(uint32_t ANumero) { return !EstSiteParDefaut(ANumero); }

bool TXiSite::EstSiteParDefaut(uint32_t ANumero) const {
  const TypeSite* site = static_cast<const TypeSite*>(GetDonneesArticle(ANumero));
  return site && bool(site->EstParDefaut);
}

uint32_t TXiSite::NumeroSiteParDefaut(TypeSitePour APour) {
  if (APour == TypeSitePour::spCours) return 0;
  // From the key True on: a byte other than 0 and 1 sorts after True and is set too.
  TypeSite cle{};
  cle.EstParDefaut = true;
  TParcoursIndexXi<TypeSite> parcours;
  IndexEstParDefaut()->PositionnerSurCle(cle, 1, parcours);
  for (TArticle<TypeSite>* site : parcours)
    if (site->Contenu.EstParDefaut) return site->Entete.FNumero;
  return 0;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeSite)

}  // namespace ks
