/*
 * Translates the nine tables of the grading history between their stored records, which point to
 * other rows by IDENT, and their rows in memory, which point to them by row number. For a table,
 * Colonnes() pairs the fields of both sides, the explicit instantiation after it generates the
 * code that works from those pairs, and Instancier builds the descriptor. Plain values are copied,
 * and references go through the table they name. The promotion has its own pair of functions,
 * because its table depends on the kind held in the same row. Errors are gathered in AErreur while
 * the work goes on, so a faulty reference does not lose its row.
 */
#include "model/stockage/NetTableKS_NotationHistorique.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Eleve.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetPeriodeNotationHistorique, Ident, Annee, Libelle, IdentCalendrierNotationHistorique, DateDebut)
KS_TYPE_RECORD_DEFINIE(TypeNetModuleNotationHistorique, Ident, Annee, Libelle, GenreRessourceHistorique, IdentRessource,
               Coefficient, Ordre, NombrePointsECTS, MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationHistoriquePeriodeNotationServiceNotation, Ident, IdentServiceNotationHistorique,
               IdentPeriodeNotationHistorique, IdentCalendrierNotationHistorique)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationHistoriquePeriodeNotationModuleNotation, Ident, Annee, IdentModuleNotationHistorique,
               IdentPeriodeNotationHistorique, IdentCalendrierNotationHistorique, ArrondiEleve, ArrondiGeneral)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationHistoriqueServiceNotationModuleNotation, Ident, IdentServiceNotationHistorique,
               IdentModuleNotationHistorique, Ordre)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationHistoriqueRessourcePeriodeNotation, Ident, GenreRessourceHistorique, IdentRessource,
               IdentPeriodeNotationHistorique, IdentCalendrierNotationHistorique, Coefficient, Arrondi)
KS_TYPE_RECORD_DEFINIE(TypeNetMoyenneHistorique, Ident, Annee, Moyenne, IdentServiceNotationHistorique,
               IdentPeriodeNotationHistorique, IdentRelationHistoriqueRessourceEleve)

KS_CHAINE_RESSOURCE(NetTableKS_NotationHistorique, TableHistoriqueNonPriseEnCharge,
                    "Table historique non prise en charge")

namespace net_table_notation_historique {

// A promotion by its kind (required), read or written in the table its
// kind names; another kind gives 0 and its error.
uint32_t PromotionNTNH(const TContexteStockage& AContexte, TypeGenreTableHistorique AGenre, uint32_t AValeur,
                       bool ALecture, Ptr<IResultat>& AErreur) {
  // The kind alone selects the table, so the same IDENT can mean two different rows: 22 under the
  // live kind is a class of the current resources, 23 under the past-year kind is a row of the
  // historical ones. A null table means that the kind names no promotion. That includes TH_Eleve,
  // the value a fresh stored record starts with, so a record whose kind was never set ends up here
  // too.
  TXiClientServeur_* table = TableDuGenreHistoriqueKS(AContexte.Base, AGenre, false);
  if (!table) {
    // The error is added to AErreur and nothing is thrown here. On reading, the row therefore
    // stays in its table with promotion 0. Its kind stays as it was read, so writing that row
    // comes back to this branch and reports the error again.
    AjouterErreurStockee(AErreur,
                         Nouveau<TErreur>(NetTableKS_NotationHistorique_RS_TableHistoriqueNonPriseEnCharge()).get());
    return 0;
  }
  // One rule serves both directions, unlike the Reference columns below, which take one rule for
  // reading and another for writing.
  constexpr auto obligatoire = TypeRegleReference::RR_Obligatoire;
  // Reading turns the stored IDENT into a row number, and writing turns the row number back into
  // the IDENT. The two are different values and must not be mixed. An IDENT absent from the chosen
  // table is an error that names it: 63000000 under the past-year kind is 0x63, reported as "IDENT
  // = 99".
  return ALecture ? IdentEnNumero(table, AValeur, obligatoire, AErreur, AContexte.Convertie)
                  : NumeroEnIdent(table, AValeur, obligatoire, AErreur, AContexte.Convertie);
}

// The promotion of a module or of a promotion-period link, as a row.
template <class N, class X>
void LirePromotionNTNH(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord,
                       Ptr<IResultat>& AErreur) {
  // The kind is taken from the stored record and not from the row being filled, so the result does
  // not depend on whether the kind column has already been copied into ARecord.
  ARecord.NumeroRessource =
      PromotionNTNH(AContexte, AEnregistrement.GenreRessourceHistorique, AEnregistrement.IdentRessource, true, AErreur);
}
template <class N, class X>
void EcrirePromotionNTNH(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement,
                         Ptr<IResultat>& AErreur) {
  // Here the row is the source, so both the kind and the number come from it. A kind changed in
  // the row without its number would make the number be looked up in the wrong table.
  AEnregistrement.IdentRessource =
      PromotionNTNH(AContexte, ARecord.GenreRessourceHistorique, ARecord.NumeroRessource, false, AErreur);
}
// One column made of the two functions above, for a promotion held as a kind and a resource. It
// fits a pair N and X that uses the field names GenreRessourceHistorique, IdentRessource and
// NumeroRessource. The kind itself is not carried by this column and needs its own Copie.
template <class N, class X>
auto LignePromotionNTNH() {
  return Ligne<&LirePromotionNTNH<N, X>, &EcrirePromotionNTNH<N, X>, &N::IdentRessource>();
}

}  // namespace net_table_notation_historique

using namespace net_table_notation_historique;

// --- services and calendars: plain copies ----------------------------------------------------

const auto& TNetServiceNotationHistorique::Colonnes() {
  using N = TypeNetServiceNotationHistorique;
  using X = TypeServiceNotationHistorique;
  using enum TypeRegleReference;
  // The list is built at the first call and lives until the program ends, so the reference
  // returned stays valid. N and X are the same type here, which is why this table has no record
  // description at the top. The columns follow the order of the stored bytes. Marks and
  // coefficients are words in 256ths: the bytes 00 01 give 0x0100, which is 1.00, and 00 08 give
  // 0x0800, which is 8.00.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::LibelleMatiere, &X::LibelleMatiere>(),
      Copie<&N::Facultatif, &X::Facultatif>(), Copie<&N::Coefficient, &X::Coefficient>(),
      Copie<&N::MoyenneEliminatoireECTS, &X::MoyenneEliminatoireECTS>(),
      Copie<&N::NombrePointsECTS, &X::NombrePointsECTS>(), Copie<&N::MoyenneSeuilECTS, &X::MoyenneSeuilECTS>());
  return colonnes;
}
// Colonnes() has a deduced return type, so code that calls it must come after its body. The
// instantiation therefore stands below the definition, in this source file, and the same order
// holds for the tables that follow.
template class TNetXiKSColonnes<TNetServiceNotationHistorique, TypeServiceNotationHistorique,
                                TypeNetServiceNotationHistorique>;

const auto& TNetCalendrierNotationHistorique::Colonnes() {
  using N = TypeNetCalendrierNotationHistorique;
  using X = TypeCalendrierNotationHistorique;
  using enum TypeRegleReference;
  // Another table whose record is its own row type. The year is a plain 32-bit number: E7070000 is
  // 0x07E7, or 2023.
  static const auto colonnes = ColonnesStockees<X, N>(SansSQL(), Ident<&N::Ident, &X::Ident>(),
                                                      Copie<&N::Annee, &X::Annee>(), Copie<&N::Libelle, &X::Libelle>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetCalendrierNotationHistorique, TypeCalendrierNotationHistorique,
                                TypeNetCalendrierNotationHistorique>;

// --- periods -----------------------------------------------------------------------------

const auto& TNetPeriodeNotationHistorique::Colonnes() {
  using N = TypeNetPeriodeNotationHistorique;
  using X = TypePeriodeNotationHistorique;
  using enum TypeRegleReference;
  // The stored field holds the calendar's IDENT, for example 3D000000 for 61, while the row holds
  // the number of that calendar in XiCalendrierNotationHistorique. Both rules are optional, so a
  // period may stand without a calendar. The start date comes after the reference, as it does in
  // the stored bytes.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Annee, &X::Annee>(), Copie<&N::Libelle, &X::Libelle>(),
      Reference<&N::IdentCalendrierNotationHistorique, &X::NumeroCalendrierNotationHistorique,
                &TBaseXiKS::XiCalendrierNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::DateDebut, &X::DateDebut>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetPeriodeNotationHistorique, TypePeriodeNotationHistorique,
                                TypeNetPeriodeNotationHistorique>;

// --- modules -----------------------------------------------------------------------------

const auto& TNetModuleNotationHistorique::Colonnes() {
  using N = TypeNetModuleNotationHistorique;
  using X = TypeModuleNotationHistorique;
  using enum TypeRegleReference;
  // The promotion cannot be a Reference column, since that one is bound to a single table when
  // compiled. The kind is copied by its own column, and LignePromotionNTNH uses it to find the
  // table. In the stored bytes 03 17000000, kind 03 is the past-year resources and 0x17 is IDENT
  // 23. With 02 16000000 the class 22 is sought in the live resources.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Annee, &X::Annee>(), Copie<&N::Libelle, &X::Libelle>(),
      Copie<&N::GenreRessourceHistorique, &X::GenreRessourceHistorique>(), LignePromotionNTNH<N, X>(),
      Copie<&N::Coefficient, &X::Coefficient>(), Copie<&N::Ordre, &X::Ordre>(),
      Copie<&N::NombrePointsECTS, &X::NombrePointsECTS>(), Copie<&N::MoyenneSeuilECTS, &X::MoyenneSeuilECTS>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetModuleNotationHistorique, TypeModuleNotationHistorique,
                                TypeNetModuleNotationHistorique>;

// --- a service in a period ---------------------------------------------------------------

const auto& TNetRelationHistoriquePeriodeNotationServiceNotation::Colonnes() {
  using N = TypeNetRelationHistoriquePeriodeNotationServiceNotation;
  using X = TypeRelationHistoriquePeriodeNotationServiceNotation;
  using enum TypeRegleReference;
  // Only the service is required: the link describes a service, and the period and calendar merely
  // place it. Each reference names its own table, because an IDENT has a meaning only within one
  // table. The bytes 29, 33 and 3D are service 41, period 51 and calendar 61.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentServiceNotationHistorique, &X::NumeroServiceNotationHistorique,
                &TBaseXiKS::XiServiceNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentPeriodeNotationHistorique, &X::NumeroPeriodeNotationHistorique,
                &TBaseXiKS::XiPeriodeNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Reference<&N::IdentCalendrierNotationHistorique, &X::NumeroCalendrierNotationHistorique,
                &TBaseXiKS::XiCalendrierNotationHistorique>(RR_Optionnelle, RR_Optionnelle));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationHistoriquePeriodeNotationServiceNotation,
                                TypeRelationHistoriquePeriodeNotationServiceNotation,
                                TypeNetRelationHistoriquePeriodeNotationServiceNotation>;

// --- a module in a period ----------------------------------------------------------------

const auto& TNetRelationHistoriquePeriodeNotationModuleNotation::Colonnes() {
  using N = TypeNetRelationHistoriquePeriodeNotationModuleNotation;
  using X = TypeRelationHistoriquePeriodeNotationModuleNotation;
  using enum TypeRegleReference;
  // All three references are optional here, even the module, whereas the service of the preceding
  // link is required. The two roundings share one type, so swapping them would still compile and
  // would exchange the student's rounding with the general one.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Annee, &X::Annee>(),
      Reference<&N::IdentModuleNotationHistorique, &X::NumeroModuleNotationHistorique,
                &TBaseXiKS::XiModuleNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Reference<&N::IdentPeriodeNotationHistorique, &X::NumeroPeriodeNotationHistorique,
                &TBaseXiKS::XiPeriodeNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Reference<&N::IdentCalendrierNotationHistorique, &X::NumeroCalendrierNotationHistorique,
                &TBaseXiKS::XiCalendrierNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::ArrondiEleve, &X::ArrondiEleve>(), Copie<&N::ArrondiGeneral, &X::ArrondiGeneral>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationHistoriquePeriodeNotationModuleNotation,
                                TypeRelationHistoriquePeriodeNotationModuleNotation,
                                TypeNetRelationHistoriquePeriodeNotationModuleNotation>;

// --- a service in a module ---------------------------------------------------------------

const auto& TNetRelationHistoriqueServiceNotationModuleNotation::Colonnes() {
  using N = TypeNetRelationHistoriqueServiceNotationModuleNotation;
  using X = TypeRelationHistoriqueServiceNotationModuleNotation;
  using enum TypeRegleReference;
  // Both ends are required, since a link between a service and a module means nothing with one of
  // them absent. Ordre is a plain rank and is copied as it is, without being turned into a row
  // number.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentServiceNotationHistorique, &X::NumeroServiceNotationHistorique,
                &TBaseXiKS::XiServiceNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentModuleNotationHistorique, &X::NumeroModuleNotationHistorique,
                &TBaseXiKS::XiModuleNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Copie<&N::Ordre, &X::Ordre>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationHistoriqueServiceNotationModuleNotation,
                                TypeRelationHistoriqueServiceNotationModuleNotation,
                                TypeNetRelationHistoriqueServiceNotationModuleNotation>;

// --- a promotion in a period -------------------------------------------------------------

const auto& TNetRelationHistoriqueRessourcePeriodeNotation::Colonnes() {
  using N = TypeNetRelationHistoriqueRessourcePeriodeNotation;
  using X = TypeRelationHistoriqueRessourcePeriodeNotation;
  using enum TypeRegleReference;
  // The promotion is resolved by kind, as for a module. The period is required here although it is
  // optional in the two other links to a period, so these rules should not be aligned by habit.
  // The calendar may be absent.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::GenreRessourceHistorique, &X::GenreRessourceHistorique>(),
      LignePromotionNTNH<N, X>(),
      Reference<&N::IdentPeriodeNotationHistorique, &X::NumeroPeriodeNotationHistorique,
                &TBaseXiKS::XiPeriodeNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentCalendrierNotationHistorique, &X::NumeroCalendrierNotationHistorique,
                &TBaseXiKS::XiCalendrierNotationHistorique>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::Coefficient, &X::Coefficient>(), Copie<&N::Arrondi, &X::Arrondi>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationHistoriqueRessourcePeriodeNotation,
                                TypeRelationHistoriqueRessourcePeriodeNotation,
                                TypeNetRelationHistoriqueRessourcePeriodeNotation>;

// --- averages ----------------------------------------------------------------------------

const auto& TNetMoyenneHistorique::Colonnes() {
  using N = TypeNetMoyenneHistorique;
  using X = TypeMoyenneHistorique;
  using enum TypeRegleReference;
  // An average needs its service, its period and the student's membership. A membership of 0 gives
  // an error, but the other columns are still filled: the row is kept with membership 0, its
  // service resolved and its average intact. The average is a word in 256ths, so 12.00 is 0x0C00,
  // or 3072.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Annee, &X::Annee>(), Copie<&N::Moyenne, &X::Moyenne>(),
      Reference<&N::IdentServiceNotationHistorique, &X::NumeroServiceNotationHistorique,
                &TBaseXiKS::XiServiceNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentPeriodeNotationHistorique, &X::NumeroPeriodeNotationHistorique,
                &TBaseXiKS::XiPeriodeNotationHistorique>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentRelationHistoriqueRessourceEleve, &X::NumeroRelationHistoriqueRessourceEleve,
                &TBaseXiKS::XiRelationHistoriqueRessourceEleve>(RR_Obligatoire, RR_Obligatoire));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMoyenneHistorique, TypeMoyenneHistorique, TypeNetMoyenneHistorique>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurServiceNotationHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The template arguments are the instanciator itself, then the descriptor to build for this
  // table. The functions below differ only in that pair, and the caller receives the descriptor
  // through its base type TNetXi.
  return InstancierTableKS<TInstanciateurServiceNotationHistorique, TNetServiceNotationHistorique>(ANetBase, ALigne);
}
TNetXi* TInstanciateurCalendrierNotationHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurCalendrierNotationHistorique, TNetCalendrierNotationHistorique>(ANetBase,
                                                                                                         ALigne);
}
TNetXi* TInstanciateurPeriodeNotationHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPeriodeNotationHistorique, TNetPeriodeNotationHistorique>(ANetBase, ALigne);
}
TNetXi* TInstanciateurModuleNotationHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModuleNotationHistorique, TNetModuleNotationHistorique>(ANetBase, ALigne);
}
TNetXi* TInstanciateurRelationHistoriquePeriodeNotationServiceNotation::Instancier(TNetBase* ANetBase,
                                                                                   const TLigneTableKS& ALigne) {
  // The names of the link tables differ by a single word, so both arguments have to be checked
  // together: here a period with a service, next a period with a module, then a service with a
  // module.
  return InstancierTableKS<TInstanciateurRelationHistoriquePeriodeNotationServiceNotation,
                           TNetRelationHistoriquePeriodeNotationServiceNotation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurRelationHistoriquePeriodeNotationModuleNotation::Instancier(TNetBase* ANetBase,
                                                                                  const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationHistoriquePeriodeNotationModuleNotation,
                           TNetRelationHistoriquePeriodeNotationModuleNotation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurRelationHistoriqueServiceNotationModuleNotation::Instancier(TNetBase* ANetBase,
                                                                                  const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationHistoriqueServiceNotationModuleNotation,
                           TNetRelationHistoriqueServiceNotationModuleNotation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurRelationHistoriqueRessourcePeriodeNotation::Instancier(TNetBase* ANetBase,
                                                                             const TLigneTableKS& ALigne) {
  // The descriptor built here resolves its promotion through the kind, so its reading and writing
  // also depend on the two resource tables and not only on the history tables.
  return InstancierTableKS<TInstanciateurRelationHistoriqueRessourcePeriodeNotation,
                           TNetRelationHistoriqueRessourcePeriodeNotation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurMoyenneHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // A further table in this family needs its KS_NET_HISTORIQUE line in the header, its Colonnes()
  // with the instantiation after it, and an Instancier like this one. It also needs a record
  // description at the top when its stored record is not simply its row type.
  return InstancierTableKS<TInstanciateurMoyenneHistorique, TNetMoyenneHistorique>(ANetBase, ALigne);
}

}  // namespace ks
