/*
 * Converts the references between rows in both directions: a stored Ident into an article number
 * on reading, and the number back into an Ident on writing. A rule is first turned into two flags
 * plus a default, then the conversion tries the referenced table, and only a miss reaches the
 * default or the error. Reading has an extra short path through the ident index, tried before the
 * table itself. No conversion error is thrown: the result is 0 and the error goes into the report
 * passed by the caller, so the following fields are still converted. The postal address
 * conversions apply this to three references sharing one report.
 */
#include "model/stockage/ReferencesStockees.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "database/donnees/NetDonnee.h"
#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetAdresse, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, IdentLieu, IdentPays, IdentProvince)

KS_CHAINE_RESSOURCE(ReferencesStockees, ErreurConversionDeserialisation, "Erreur conversion déserialisation %s")
KS_CHAINE_RESSOURCE(ReferencesStockees, ErreurConversionSerialisation, "Erreur conversion sérialisation %s")
KS_CHAINE_RESSOURCE(ReferencesStockees, TableObsolete, "Table obsolète et supprimée")
KS_CHAINE_RESSOURCE(ReferencesStockees, ArticleInexistant, "Article inexistant %s")
KS_CHAINE_RESSOURCE(ReferencesStockees, TableInexistante, "Table inexistante")
KS_CHAINE_RESSOURCE(ReferencesStockees, DetailIdent, "%s - IDENT = %d")
KS_CHAINE_RESSOURCE(ReferencesStockees, DetailNumero, "%s - Numero = %d")

namespace {

QString ReferenceNomTableConvertie(const TObject* ATableConvertie) {
  return ATableConvertie ? ATableConvertie->ClassName() : ReferencesStockees_RS_TableObsolete();
}

// A null table has no class to name, so it gets its own text; the caller then appends the Ident or
// number looked for.
QString ReferenceArticleManquant(TXiClientServeur_* ATable) {
  return ATable ? Format(ReferencesStockees_RS_ArticleInexistant(), ATable->ClassName())
                : ReferencesStockees_RS_TableInexistante();
}

// The two decisions a rule makes: whether 0 counts as a missing row, and whether a missing row
// yields the default instead of an error.
struct TDrapeauxReference {
  bool ZeroManquant;
  bool UtiliserDefaut;
};

// Some rules share flags and differ only by the default passed with them. RR_Tolerante and
// RR_ZeroGardeSinonX both give {false, true}: for an unknown 99 the first yields 0 and the second
// X, because the callers force the default to 0 for RR_Tolerante.
TDrapeauxReference DrapeauxRegleReference(TypeRegleReference ARegle) {
  switch (ARegle) {
    case TypeRegleReference::RR_Tolerante: return {false, true};
    case TypeRegleReference::RR_ToleranteAvecDefaut: return {true, true};
    case TypeRegleReference::RR_Optionnelle: return {false, false};
    case TypeRegleReference::RR_Obligatoire: return {true, false};
    case TypeRegleReference::RR_DefautX: return {true, true};
    case TypeRegleReference::RR_ZeroGardeSinonX: return {false, true};
  }
  // Reached only by a value outside the enum, which is then handled like RR_Optionnelle.
  return {false, false};
}

// Most references a read converts were asked a moment ago (the same subject,
// course or resource): the ident index remembers them (0: ask the table).
uint32_t NumeroRetenu(TXiClientServeur_* ATable, uint32_t AIdent) {
  TIndexComparaison_* index = AIdent != 0 && ATable ? ATable->IndexIdent() : nullptr;
  uint32_t retenu;
  // retenu has no initial value, so it is read only once the index has reported a hit.
  return index && index->PremierParEntierRetenu(AIdent, retenu) ? retenu : 0;
}

// The table's answer, the default or the error: out of the remembered path.
[[gnu::noinline]] uint32_t ChercherIdentEnNumero(TXiClientServeur_* ATable, uint32_t AIdent, uint32_t ADefaut,
                                                 bool AUtiliserDefaut, Ptr<IResultat>& AErreur,
                                                 const TObject* ATableConvertie) {
  // Ident 0 and a null table skip the lookup and count as a miss.
  const uint32_t numero = (AIdent != 0 && ATable) ? ATable->NumeroDepuisIdent(AIdent) : 0;
  if (numero != 0) return numero;
  // The default is already an article number, so it is returned as given, without checking that
  // its row exists.
  if (AUtiliserDefaut) return ADefaut;
  const Ptr<IResultat> detail = Nouveau<TErreur>(
      Format(ReferencesStockees_RS_DetailIdent(), ReferenceArticleManquant(ATable), int32_t(AIdent)));
  AjouterErreurFormat(detail.get(), AErreur, ReferencesStockees_RS_ErreurConversionDeserialisation(),
                      ReferenceNomTableConvertie(ATableConvertie));
  return 0;
}

}  // namespace

uint32_t ConvertirIdentEnNumero(TXiClientServeur_* ATable, uint32_t AIdent, bool AZeroManquant, uint32_t ADefaut,
                                bool AUtiliserDefaut, Ptr<IResultat>& AErreur, const TObject* ATableConvertie) {
  // Must come before the default is considered: under RR_ZeroGardeSinonX a stored 0 stays 0, and
  // without this line it would become X.
  if (AIdent == 0 && !AZeroManquant) return 0;
  if (const uint32_t numero = NumeroRetenu(ATable, AIdent)) return numero;
  return ChercherIdentEnNumero(ATable, AIdent, ADefaut, AUtiliserDefaut, AErreur, ATableConvertie);
}

uint32_t ConvertirNumeroEnIdent(TXiClientServeur_* ATable, uint32_t ANumero, bool AZeroManquant, uint32_t ADefaut,
                                bool AUtiliserDefaut, Ptr<IResultat>& AErreur, const TObject* ATableConvertie) {
  if (ANumero == 0 && !AZeroManquant) return 0;
  // Existence is checked before the Ident is asked for. A row whose Ident is 0 is treated as
  // missing too.
  const uint32_t ident = (ANumero != 0 && ATable && ATable->ArticleExiste(ANumero)) ? ATable->IdentDepuisNumero(ANumero) : 0;
  if (ident != 0) return ident;
  if (AUtiliserDefaut) {
    // Unlike on reading, the default must be converted: a default row with Ident 6 is written as
    // 6. A default absent from the table gives 0 without an error.
    if (ADefaut == 0 || !ATable || !ATable->ArticleExiste(ADefaut)) return 0;
    return ATable->IdentDepuisNumero(ADefaut);
  }
  const Ptr<IResultat> detail = Nouveau<TErreur>(
      Format(ReferencesStockees_RS_DetailNumero(), ReferenceArticleManquant(ATable), int32_t(ANumero)));
  AjouterErreurFormat(detail.get(), AErreur, ReferencesStockees_RS_ErreurConversionSerialisation(),
                      ReferenceNomTableConvertie(ATableConvertie));
  return 0;
}

void AjouterErreurStockee(Ptr<IResultat>& AErreur, IResultat* AResultat) {
  if (!AResultat) return;
  // The first result becomes the root of the report and later ones are attached under it: A then B
  // gives A with B beneath.
  if (!AErreur) AErreur = AResultat;
  else AErreur->AjouterResultat(AResultat);
}

uint32_t IdentEnNumero(TXiClientServeur_* ATable, uint32_t AIdent, TypeRegleReference ARegle, Ptr<IResultat>& AErreur,
                       const TObject* ATableConvertie, uint32_t AX) {
  // A remembered answer holds whatever the rule (the rule only decides for
  // a null or missing ident): asked first, without a call.
  if (const uint32_t numero = NumeroRetenu(ATable, AIdent)) return numero;
  const TDrapeauxReference d = DrapeauxRegleReference(ARegle);
  // RR_Tolerante ignores AX, so a caller passing a default still gets 0 for an unknown Ident.
  const uint32_t defaut = ARegle == TypeRegleReference::RR_Tolerante ? 0 : AX;
  return ConvertirIdentEnNumero(ATable, AIdent, d.ZeroManquant, defaut, d.UtiliserDefaut, AErreur, ATableConvertie);
}

uint32_t NumeroEnIdent(TXiClientServeur_* ATable, uint32_t ANumero, TypeRegleReference ARegle, Ptr<IResultat>& AErreur,
                       const TObject* ATableConvertie, uint32_t AX) {
  const TDrapeauxReference d = DrapeauxRegleReference(ARegle);
  const uint32_t defaut = ARegle == TypeRegleReference::RR_Tolerante ? 0 : AX;
  return ConvertirNumeroEnIdent(ATable, ANumero, d.ZeroManquant, defaut, d.UtiliserDefaut, AErreur, ATableConvertie);
}

// ---------------------------------------------------------------------------

void TAdresseNetHelper::NetAdresseToAdresse(TBaseXiKS* ABaseXiKS, const TObject* AXiObj, Ptr<IResultat>& AErreur,
                                            TypeAdresse& AAdresse, const TypeNetAdresse& ANetAdresse) {
  AAdresse.Adresse1 = ANetAdresse.Adresse1;
  AAdresse.Adresse2 = ANetAdresse.Adresse2;
  AAdresse.Adresse3 = ANetAdresse.Adresse3;
  AAdresse.Adresse4 = ANetAdresse.Adresse4;
  AAdresse.CodePostal = ANetAdresse.CodePostal;
  constexpr auto regle = TypeRegleReference::RR_Tolerante;
  // This rule never produces an error, so AErreur stays as received: an unknown place 42 simply
  // becomes 0.
  AAdresse.Ville = IdentEnNumero(ABaseXiKS->XiLieu(), ANetAdresse.IdentLieu, regle, AErreur, AXiObj);
  AAdresse.NumeroPays = IdentEnNumero(ABaseXiKS->XiPays(), ANetAdresse.IdentPays, regle, AErreur, AXiObj);
  AAdresse.NumeroProvince = IdentEnNumero(ABaseXiKS->XiProvince(), ANetAdresse.IdentProvince, regle, AErreur, AXiObj);
}

void TAdresseNetHelper::AdresseToNetAdresse(TBaseXiKS* ABaseXiKS, const TObject* AXiObj, Ptr<IResultat>& AErreur,
                                            TypeNetAdresse& ANetAdresse, const TypeAdresse& AAdresse) {
  ANetAdresse.Adresse1 = AAdresse.Adresse1;
  ANetAdresse.Adresse2 = AAdresse.Adresse2;
  ANetAdresse.Adresse3 = AAdresse.Adresse3;
  ANetAdresse.Adresse4 = AAdresse.Adresse4;
  ANetAdresse.CodePostal = AAdresse.CodePostal;
  constexpr auto regle = TypeRegleReference::RR_Optionnelle;
  // An unknown place number 3 writes 0 and adds an error, and the country and province are still
  // converted, adding their own errors to the same report.
  ANetAdresse.IdentLieu = NumeroEnIdent(ABaseXiKS->XiLieu(), AAdresse.Ville, regle, AErreur, AXiObj);
  ANetAdresse.IdentPays = NumeroEnIdent(ABaseXiKS->XiPays(), AAdresse.NumeroPays, regle, AErreur, AXiObj);
  ANetAdresse.IdentProvince = NumeroEnIdent(ABaseXiKS->XiProvince(), AAdresse.NumeroProvince, regle, AErreur, AXiObj);
}

}  // namespace ks
