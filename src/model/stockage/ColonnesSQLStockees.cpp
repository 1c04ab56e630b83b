#include "model/stockage/ColonnesSQLStockees.h"

#include "model/colonnes/ColonnesDeclarees.h"

namespace ks {

TStructureChamp* ColonneIdentSQLStockee(TStructureTable& AStructure, const char* ANomCle) {
  TStructureChamp* ident = ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENT", true);
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QString::fromLatin1(ANomCle),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  return ident;
}

void IndexSQLStockee(TStructureTable& AStructure, const char* ANom, std::initializer_list<TStructureChamp*> AChamps,
                     bool AUnique) {
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QString::fromLatin1(ANom), AChamps, AUnique));
}

void CleEtrangereSQLStockee(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                            const char* ANom, const char* AColonne, const char* AClasseCible) {
  DeclarerCleSQLStockee(AStructure, AStructures, Cle(ANom, AClasseCible), AColonne);
}

}  // namespace ks
