#include "model/utilisateurs/GestionNetTableSolamir.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetSolamir, Ident, Email, MotDePasse, Guid, Etat, Details)

void TGestionNetTableSolamir::DeserialiserArticle(const TypeNetSolamir& ANetArticle, TypeSolamir& AXiArticle,
                                                  Ptr<IResultat>&, bool) {
  AXiArticle.Ident = ANetArticle.Ident;
  AXiArticle.Email = ANetArticle.Email;
  AXiArticle.MotDePasse = ANetArticle.MotDePasse;
  AXiArticle.Guid = ANetArticle.Guid;
  AXiArticle.Etat = ANetArticle.Etat;
  AXiArticle.Details = ANetArticle.Details;
  AXiArticle.Synchronise = true;
}

void TGestionNetTableSolamir::SerialiserArticle(const TypeSolamir& AXiArticle, TypeNetSolamir& ANetArticle,
                                                Ptr<IResultat>&, uint32_t, bool) {
  ANetArticle.Ident = AXiArticle.Ident;
  ANetArticle.Email = AXiArticle.Email;
  ANetArticle.MotDePasse = AXiArticle.MotDePasse;
  ANetArticle.Guid = AXiArticle.Guid;
  ANetArticle.Etat = AXiArticle.Etat;
  ANetArticle.Details = AXiArticle.Details;
}

}  // namespace ks
