/*
 * Moves rows between the stored record TypeNetSolamir and the table row TypeSolamir, and fills
 * their SQL columns from the stored form, leaving the field work to TGestionNetTableSolamir.
 */
#include "model/stockage/NetTableKS_Solamir.h"

#include "model/stockage/InstanciateurTableKS.h"

namespace ks {

void TNetSolamirCP::ConvertirLecture(const TypeNetSolamir& AEnregistrement, TypeSolamir& ARecord,
                                     Ptr<IResultat>& AErreur) {
  TGestionNetTableSolamir::DeserialiserArticle(AEnregistrement, ARecord, AErreur, false);
}

void TNetSolamirCP::ConvertirEcriture(const TypeSolamir& ARecord, uint32_t ANumero, bool AMode,
                                      TypeNetSolamir& AEnregistrement, Ptr<IResultat>& AErreur) {
  // The number and the mode follow the error here, unlike in this method's own parameters.
  TGestionNetTableSolamir::SerialiserArticle(ARecord, AEnregistrement, AErreur, ANumero, AMode);
}

bool TNetSolamir::DeclarerStructureSQL(TStructureTable& AStructure) {
  TGestionNetTableSolamir::DeclarerStructureSQL(AStructure);
  // The answer is true whatever the call above declares.
  return true;
}

void TNetSolamir::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  // The pointer must address a TypeNetSolamir, not a TypeSolamir: the cast checks nothing at run
  // time.
  TGestionNetTableSolamir::RemplirValeursSQL(AChamps, *static_cast<const TypeNetSolamir*>(AEnregistrement));
}

TNetXi* TInstanciateurSolamir::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurSolamir, TNetSolamir>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TNetSolamirCP)
KS_CLASSE_DEFINIE(TNetSolamir)

}  // namespace ks
