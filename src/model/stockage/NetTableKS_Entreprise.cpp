/*
 * Maps stored companies and internship masters to the rows of their tables and to SQL columns. For
 * each of the two, a column list pairs every stored field with its row field and its SQL
 * declaration, and the template bases work from that list. References are stored as Idents and
 * held in the rows as row numbers, so each one names the table that translates between them. The
 * descriptors of older files build on the current ones and so share these lists. The explicit
 * instantiations have to follow the definition of the Colonnes() they use, whose return type is
 * deduced.
 */
#include "model/stockage/NetTableKS_Entreprise.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetResponsableEntreprise, IdentCivilite, Nom, Prenoms, IdentFonction, Email, TelephoneFixe,
               TelephonePortable, Fax)
KS_TYPE_RECORD_DEFINIE(TypeNetEntreprise, Ident, Nom, Adresse, TelephoneFixe, Fax, TelephonePortable, IdentActiviteEntreprise,
               APE, Responsable, IdentProprietaire)
KS_TYPE_RECORD_DEFINIE(TypeNetEntrepriseAvant11_0_0, Ident, Nom, Adresse, TelephoneFixe, Fax, TelephonePortable,
               IdentActiviteEntreprise, APE, Responsable)
KS_TYPE_RECORD_DEFINIE(TypeNetMaitreDeStage, Ident, NumeroCivilite, Nom, Prenoms, Email, TelephoneFixe, TelephonePortable, Fax,
               NumeroEntreprise, NumeroFonction, IdentProprietaire)
KS_TYPE_RECORD_DEFINIE(TypeNetMaitreDeStageAvant11_0_4, Ident, NumeroCivilite, Nom, Prenoms, Email, TelephoneFixe,
               TelephonePortable, Fax, NumeroEntreprise, NumeroFonction)

// --- companies -------------------------------------------------------------------------------

const auto& TNetEntreprise::Colonnes() {
  using N = TypeNetEntreprise;
  using X = TypeEntreprise;
  using NR = TypeNetResponsableEntreprise;
  using XR = TypeResponsableEntreprise;
  using enum TypeRegleReference;
  // Built at the first call and then shared. The order here is that of the SQL columns, not of the
  // stored bytes: the list puts the mobile number before the fax, while the stored record has the
  // fax first. One entry may give several columns: the address gives eight, the mobile number two.
  // In each reference the first rule is for reading and the second for writing; both being
  // optional, 0 passes without an error and is exported as NULL.
  static const auto colonnes = ColonnesStockees<X, N>(
      // Not unique: two companies may share a name, and the export must not refuse them.
      TableSQL("KAL_ENTREPRISE").Index("IX_KAL_ENTREPRISE", "NOM", false), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30)),
      AdresseStockee<&N::Adresse, &X::Adresse>(RR_Optionnelle, RR_Optionnelle, 5, Cle("FK_ENTREPRISELIEU", "TXiLieu"),
                                               Cle("FK_ENTREPRISEPAYS", "TXiPays"),
                                               Cle("FK_ENTREPRISEPROVINCE", "TXiProvince")),
      Copie<&N::TelephoneFixe, &X::TelephoneFixe>(SqlTexte("TELEPHONEFIXE", 20)),
      TelephonePortableStocke<&N::TelephonePortable, &X::TelephonePortable>("TELEPHONEPORTABLEINDICATIF",
                                                                            "TELEPHONEPORTABLENUMERO"),
      Copie<&N::Fax, &X::Fax>(SqlTexte("FAX", 20)),
      Reference<&N::IdentActiviteEntreprise, &X::NumeroActiviteEntreprise, &TBaseXiKS::XiActiviteEntreprise>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTACTIVITEENTREPRISE"),
          Cle("FK_ENTREPRISEACTIVITE", "TXiActiviteEntreprise")),
      Copie<&N::APE, &X::APE>(SqlTexte("APE", 5)),
      SousRecord<&N::Responsable, &X::Responsable>(
          Reference<&NR::IdentCivilite, &XR::NumeroCivilite, &TBaseXiKS::XiCivilite>(
              RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTRESPONSABLECIVILITE"),
              Cle("FK_RESPONSABLEENTREPRISECIV", "TXiCivilite")),
          Copie<&NR::Nom, &XR::Nom>(SqlTexte("RESPONSABLENOM", 30)),
          Copie<&NR::Prenoms, &XR::Prenoms>(SqlTexte("RESPONSABLEPRENOMS", 30)),
          Reference<&NR::IdentFonction, &XR::NumeroFonction, &TBaseXiKS::XiFonctionDansEntreprise>(
              RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTRESPONSABLEFONCTION"),
              Cle("FK_RESPONSABLEENTREPRISEFONCT", "TXiFonctionDansEntreprise")),
          Copie<&NR::Email, &XR::Email>(SqlTexte("RESPONSABLEMAIL", 30)),
          Copie<&NR::TelephoneFixe, &XR::TelephoneFixe>(SqlTexte("RESPONSABLETELEPHONEFIXE", 20)),
          TelephonePortableStocke<&NR::TelephonePortable, &XR::TelephonePortable>("RESPONSABLETELPORTINDICATIF",
                                                                                  "RESPONSABLETELPORTNUMERO"),
          Copie<&NR::Fax, &XR::Fax>(SqlTexte("RESPONSABLEFAX", 20))),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_ENTREPRISEPROPRIO", "TXiCopieUtilisateur")));
  // The reference stays valid after the return because the list is static; a plain local would be
  // gone.
  return colonnes;
}
// Colonnes() returns const auto&, a type known only once its body has been seen. Placed above that
// body, this instantiation would not compile.
template class TNetXiKSColonnes<TNetEntreprise, TypeEntreprise, TypeNetEntreprise>;
// The older layout takes the current descriptor as its model. The field it lacks is named by
// ChampsCompletes() in the class, and the row's owner then reads as 0.
template class TNetXiKSAncien<TNetEntrepriseAvant11_0_0, TNetEntreprise, TypeNetEntrepriseAvant11_0_0>;

// --- internship masters ----------------------------------------------------------------------

const auto& TNetMaitreDeStage::Colonnes() {
  using N = TypeNetMaitreDeStage;
  using X = TypeMaitreDeStage;
  using enum TypeRegleReference;
  // Several members have the same name on both sides but not the same meaning: N::NumeroEntreprise
  // is an Ident, X::NumeroEntreprise a row number. A stored 9 becomes the number of the company
  // whose Ident is 9. That company must already be in its table when the master is read, otherwise
  // the reference becomes 0 with a conversion error. The same holds for the civility, the function
  // and the owner.
  static const auto colonnes = ColonnesStockees<X, N>(
      // Not unique: masters of two companies (or two first names) may share a name.
      TableSQL("KAL_MAITREDESTAGE").Index("IX_KAL_MAITREDESTAGE", "NOM", false), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::NumeroCivilite, &X::NumeroCivilite, &TBaseXiKS::XiCivilite>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCIVILITE"), Cle("FK_MAITREDESTAGECIVILITE", "TXiCivilite")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30)), Copie<&N::Prenoms, &X::Prenoms>(SqlTexte("PRENOMS", 30)),
      Copie<&N::Email, &X::Email>(SqlTexte("EMAIL", 30)),
      Copie<&N::TelephoneFixe, &X::TelephoneFixe>(SqlTexte("TELEPHONEFIXE", 20)),
      TelephonePortableStocke<&N::TelephonePortable, &X::TelephonePortable>("TELEPHONEPORTABLEINDICATIF",
                                                                            "TELEPHONEPORTABLENUMERO"),
      Copie<&N::Fax, &X::Fax>(SqlTexte("FAX", 20)),
      Reference<&N::NumeroEntreprise, &X::NumeroEntreprise, &TBaseXiKS::XiEntreprise>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENTREPRISE"),
          Cle("FK_MAITREDESTAGEENTREPRISE", "TXiEntreprise")),
      Reference<&N::NumeroFonction, &X::NumeroFonction, &TBaseXiKS::XiFonctionDansEntreprise>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTFONCTION"),
          Cle("FK_MAITREDESTAGEFONCTION", "TXiFonctionDansEntreprise")),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_MAITREDESTAGEPROPRIO", "TXiCopieUtilisateur")));
  return colonnes;
}
// As for the companies, these two instantiations need the body of Colonnes() above them.
template class TNetXiKSColonnes<TNetMaitreDeStage, TypeMaitreDeStage, TypeNetMaitreDeStage>;
template class TNetXiKSAncien<TNetMaitreDeStageAvant11_0_4, TNetMaitreDeStage, TypeNetMaitreDeStageAvant11_0_4>;

// --- instanciators ---------------------------------------------------------------------------

TNetXi* TInstanciateurEntreprise::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Names the current descriptor and makes no version choice of its own: the base and the table's
  // line are passed on as they came. The first template argument is the instanciator itself, which
  // has to match the class this method belongs to.
  return InstancierTableKS<TInstanciateurEntreprise, TNetEntreprise>(ANetBase, ALigne);
}

TNetXi* TInstanciateurMaitreDeStage::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Same path as for the companies; a descriptor of the wrong record type here would read the
  // table's block with another layout.
  return InstancierTableKS<TInstanciateurMaitreDeStage, TNetMaitreDeStage>(ANetBase, ALigne);
}

}  // namespace ks
