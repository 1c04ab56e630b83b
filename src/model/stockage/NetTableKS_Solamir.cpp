#include "model/stockage/NetTableKS_Solamir.h"

#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"

namespace ks {

void TNetSolamirCP::ConvertirLecture(const TypeNetSolamir& AEnregistrement, TypeSolamir& ARecord,
                                     Ptr<IResultat>& AErreur) {
  TGestionNetTableSolamir::DeserialiserArticle(AEnregistrement, ARecord, AErreur, false);
}

void TNetSolamirCP::ConvertirEcriture(const TypeSolamir& ARecord, uint32_t ANumero, bool AMode,
                                      TypeNetSolamir& AEnregistrement, Ptr<IResultat>& AErreur) {
  TGestionNetTableSolamir::SerialiserArticle(ARecord, AEnregistrement, AErreur, ANumero, AMode);
}

bool TNetSolamir::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SOLAMIR"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "EMAIL", 255);
  ColonneTexteSQL(AStructure, "MOTDEPASSE", 255);
  ColonneTexteSQL(AStructure, "GUID", 255);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "ETAT", false);
  ColonneTexteSQL(AStructure, "DETAILS", 255);
  ClePrimaireSQL(AStructure, "PK_KAL_SOLAMIR", ident);
  return true;
}

void TNetSolamir::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSolamir*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("EMAIL"))->SetValeur(e.Email);
  // A password is never exported in clear (nor deciphered for the export):
  // the column stays empty.
  AChamps.GetItem(QStringLiteral("MOTDEPASSE"))->SetValeur(QString());
  AChamps.GetItem(QStringLiteral("GUID"))->SetValeur(e.Guid);
  AChamps.GetItem(QStringLiteral("ETAT"))->SetValeur(uint32_t(e.Etat));
  AChamps.GetItem(QStringLiteral("DETAILS"))->SetValeur(e.Details);
}

TNetXi* TInstanciateurSolamir::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurSolamir, TNetSolamir>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TNetSolamirCP)
KS_CLASSE_DEFINIE(TNetSolamir)

}  // namespace ks
