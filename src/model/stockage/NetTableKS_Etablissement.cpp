/*
 * Takes an establishment between its stored record, its row in memory and its SQL columns, and
 * gives the table a default main establishment. Instancier builds the table's descriptor and
 * declares the manager of initial rows to the base. That manager looks for a row of rank 0,
 * creates one when there is none and the base is not being read, and hands the resulting number to
 * the table.
 */
#include "model/stockage/NetTableKS_Etablissement.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetEtablissement, Ident, Nom, RangEtablissement, Adresse, IdentGenreEtablissement, NumeroRNE, CP,
               Ville, TelSecretariat, Fax, Sensible, OrigineConstruction, CheminExportationVelmara, NumeroHebergement)

namespace net_table_etablissement {

// Used for the SQL column alone; an origin above 1 gives a null text, not an error.
QString OrigineConstructionEnTexteNTE(uint32_t AOrigine) {
  switch (AOrigine) {
    case 0: return QStringLiteral("NouvelleBase");
    case 1: return QStringLiteral("Autre");
    default: return {};
  }
}

// The stored origin is a Cardinal holding the ordinal: reading keeps its low byte.
TypeOrigineConstruction OrigineConstructionLueNTE(uint32_t AOrigine) {
  // A stored 0x00000101 reads as ordinal 1, for instance.
  return TypeOrigineConstruction(uint8_t(AOrigine & 0xFF));
}
uint32_t OrigineConstructionEcriteNTE(TypeOrigineConstruction AOrigine) { return uint32_t(AOrigine); }

}  // namespace net_table_etablissement

const auto& TNetEtablissement::Colonnes() {
  using namespace net_table_etablissement;
  using N = TypeNetEtablissement;
  using X = TypeEtablissement;
  using enum TypeRegleReference;
  // Built once, on the first call, then shared by reference. The pointers to members are template
  // arguments, so a stored field and its row field are paired at compile time. OrigineConstruction
  // alone goes through a pair of functions, as its type differs on the two sides.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_ETABLISSEMENT").Index("IX_KAL_NUMERORNE", "NUMERORNE"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 255)),
      Copie<&N::RangEtablissement, &X::RangEtablissement>(
          SqlTexte("RANGETABLISSEMENT", 50, &LibelleRangEtablissement)),
      Copie<&N::Adresse, &X::Adresse>(SqlTexte("ADRESSE", 255)),
      Reference<&N::IdentGenreEtablissement, &X::NumeroGenreEtablissement, &TBaseXiKS::XiGenreEtablissement>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTGENREETABLISSEMENT"),
          Cle("FK_ETABLISSEMENTGENREETABL", "TXiGenreEtablissement")),
      Copie<&N::NumeroRNE, &X::NumeroRNE>(SqlTexte("NUMERORNE", 8)), Copie<&N::CP, &X::CP>(SqlTexte("CP", 8)),
      Copie<&N::Ville, &X::Ville>(SqlTexte("VILLE", 30)),
      Copie<&N::TelSecretariat, &X::TelSecretariat>(SqlTexte("TELSECRETARIAT", 20)),
      Copie<&N::Fax, &X::Fax>(SqlTexte("FAX", 20)), Copie<&N::Sensible, &X::Sensible>(SqlBooleen("SENSIBLE")),
      Conversion<&N::OrigineConstruction, &X::OrigineConstruction, &OrigineConstructionLueNTE,
                 &OrigineConstructionEcriteNTE>(SqlTexte("ORIGINECONSTRUCTION", 50, &OrigineConstructionEnTexteNTE)),
      Copie<&N::CheminExportationVelmara, &X::CheminExportationVelmara>(SqlTexte("CHEMINEXPORTATIONVELMARA", 255)),
      Copie<&N::NumeroHebergement, &X::NumeroHebergement>(SqlTexte("NUMEROHEBERGEMENT", 255)));
  return colonnes;
}
// Stays below Colonnes(): its return type is deduced from its body, which must be seen before any
// use.
template class TNetXiKSColonnes<TNetEtablissement, TypeEtablissement, TypeNetEtablissement>;

void TGestionnaireArticlesInitiauxEtablissement::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  TXiEtablissement* table = base ? base->XiEtablissement() : nullptr;
  if (!table) return;
  // Several rows may have rank 0; the first one listed is taken.
  const TCardinalDynArray principaux = table->IdentsParRang(0);
  uint32_t numero = principaux.empty() ? 0 : principaux.front();
  if (numero == 0 && !ALecture) {
    TypeEtablissement e;
    table->InitialiserNouvelArticle(&e);
    QString nom;
    // A base without this configuration leaves the name empty, which leads to the default name
    // below.
    if (auto* configuration =
            dynamic_cast<IParametresConfiguration*>(base->Parametres(TypeParametresKS::pkConfiguration)))
      nom = configuration->GetNomEtablissementSPR();
    e.Nom = nom.isEmpty() ? TXiEtablissement::NomParDefaut() : nom;
    e.RangEtablissement = 0;
    e.NumeroGenreEtablissement = 0;
    e.Sensible = false;
    e.OrigineConstruction = TypeOrigineConstruction::OC_NouvelleBase;
    numero = table->CreerArticle(e);
  }
  // Reached on every run with a table, so an existing main establishment is declared again, and a
  // reading that finds none sets 0.
  table->SetNumeroEtablissementParDefaut(numero);
}

TNetXi* TInstanciateurEtablissement::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurEtablissement, TNetEtablissement>(ANetBase, ALigne);
  // The descriptor is returned even when the base is not a TBaseXiKS; only the manager is then
  // left out.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiEtablissement::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxEtablissement>(base).get());
  return descripteur;
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxEtablissement)

}  // namespace ks
