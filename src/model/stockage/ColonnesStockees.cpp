#include "model/stockage/ColonnesStockees.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "database/xi/XiClientServeur.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TypesMessages.h"

namespace ks {

QString TexteChaineCourteStockee(uint16_t ALongueur, const char16_t* ACaracteres, int32_t ACapacite,
                                 Ptr<IResultat>& AErreur) {
  try {
    return ChaineCourteEnChaine(ALongueur, ACaracteres, ACapacite);
  } catch (const Exception& e) {
    // The row's conversion stops at this field; the row is still kept.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(e.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
    return {};
  }
}

uint32_t CalendrierDeLaPeriodeNotationStocke(TBaseXiKS* ABase, uint32_t APeriode) {
  TXiPeriodeNotation* periodes = ABase ? ABase->XiPeriodeNotation() : nullptr;
  return APeriode != 0 && periodes ? periodes->NumeroCalendrierNotation(APeriode) : 0;
}

QString GenreAdministreSQL(const TypeNetAdministre& AAdministre) { return GenreAdministreEnChaine(AAdministre.Genre); }
uint32_t IdentUtilisateurSQL(const TypeNetAdministre& AAdministre) {
  return AAdministre.Genre == TypeGenreAdministre::User ? AAdministre.IdentAdministre : 0u;
}
uint32_t IdentGroupeSQL(const TypeNetAdministre& AAdministre) {
  return AAdministre.Genre == TypeGenreAdministre::Grp ? AAdministre.IdentAdministre : 0u;
}

uint32_t IndividuParGenreStocke(const TContexteStockage& AContexte, int32_t AGenre, uint32_t AValeur,
                                TypeRegleReference ARegle, bool ALecture, Ptr<IResultat>& AErreur) {
  if (!EntierEnGenreIndividu(AGenre)) return 0;
  TXiClientServeur_* table = nullptr;
  if (AContexte.Base) {
    const std::vector<TXiClientServeur_*>& tables = AContexte.Base->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>());
    if (std::size_t(AGenre) < tables.size()) table = tables[std::size_t(AGenre)];
  }
  return ALecture ? IdentEnNumero(table, AValeur, ARegle, AErreur, AContexte.Convertie)
                  : NumeroEnIdent(table, AValeur, ARegle, AErreur, AContexte.Convertie);
}

}  // namespace ks
