/*
 * Describes the fields of the shared stored records and converts some of them to the forms used by
 * the base and by SQL. The two administered-party conversions mirror each other: both set their
 * output first, then ask the base's user-administration queries for the matching Ident and chain
 * the outcome into AErreur instead of returning it. The postal address is copied value by value
 * into an SQL dictionary.
 */
#include "model/stockage/EnregistrementsPartages.h"

#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/sql/StructureSQL.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetDisponibilite, Ident, IdentArticle, Genre, PlaceDebut, PlaceFin, DomaineDisponibilite)
KS_TYPE_RECORD_DEFINIE(TypeNetAdministre, Genre, IdentAdministre)
KS_TYPE_RECORD_DEFINIE(TypeNetTelephonePortable, Indicatif, Numero)

void NetAdministreEnAdministre(TBaseXiKS* ABase, const TypeNetAdministre& ANet, TypeAdministre& AAdministre,
                               Ptr<IResultat>& AErreur) {
  // Set before the exit below, so that without a base or its queries the caller gets the kind with
  // Ident 0 and no error.
  AAdministre = TypeAdministre{ANet.Genre, 0};
  TRequetesAdministreUtilisateur* requetes = ABase ? ABase->Requetes().AdministreUtilisateur : nullptr;
  if (!requetes) return;
  AjouterErreurStockee(AErreur, requetes->ArticleDepuisAdministre(TypeAdministre{ANet.Genre, ANet.IdentAdministre},
                                                              AAdministre).get());
}

void AdministreEnNetAdministre(TBaseXiKS* ABase, const TypeAdministre& AAdministre, TypeNetAdministre& ANet,
                               Ptr<IResultat>& AErreur) {
  ANet = TypeNetAdministre{AAdministre.Genre, 0};
  TRequetesAdministreUtilisateur* requetes = ABase ? ABase->Requetes().AdministreUtilisateur : nullptr;
  if (!requetes) return;
  TypeAdministre parIdent;
  AjouterErreurStockee(AErreur, requetes->AdministreDepuisArticle(AAdministre, parIdent).get());
  // Runs even when the query's result was chained as an error. Only the number is taken from
  // parIdent; the kind stays the article's.
  ANet.IdentAdministre = parIdent.NumeroAdministre;
}

// Entries are found by column name, so these spellings must match the table's declared columns.
void RemplirAdresseSQL(TDictionnaireStructureChamp& AChamps, const TypeNetAdresse& AAdresse) {
  AChamps.GetItem(QStringLiteral("ADRESSE1"))->SetValeur(AAdresse.Adresse1);
  AChamps.GetItem(QStringLiteral("ADRESSE2"))->SetValeur(AAdresse.Adresse2);
  AChamps.GetItem(QStringLiteral("ADRESSE3"))->SetValeur(AAdresse.Adresse3);
  AChamps.GetItem(QStringLiteral("ADRESSE4"))->SetValeur(AAdresse.Adresse4);
  AChamps.GetItem(QStringLiteral("CODEPOSTAL"))->SetValeur(AAdresse.CodePostal);
  AChamps.GetItem(QStringLiteral("IDENTLIEU"))->SetValeur(AAdresse.IdentLieu);
  AChamps.GetItem(QStringLiteral("IDENTPAYS"))->SetValeur(AAdresse.IdentPays);
  AChamps.GetItem(QStringLiteral("IDENTPROVINCE"))->SetValeur(AAdresse.IdentProvince);
}

}  // namespace ks
