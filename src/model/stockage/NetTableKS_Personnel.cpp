#include "model/stockage/NetTableKS_Personnel.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/sql/TextesCours.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetPersonnel, Ident, Genre, IdentTableExterne, EspacePNet, IdentCivilite, Nom, Prenoms, Email,
               TelephoneFixe, TelephonePortable)
KS_TYPE_RECORD_DEFINIE(TypeNetPersonnelAvant11_0_0, Ident, Genre, IdentTableExterne, EspacePNet, IdentCivilite, Nom, Prenoms,
               Email, TelephoneFixe, TelephonePortable, IdentifiantCAS, IdentifiantConnexion, MotDePasse)

const auto& TNetPersonnel::Colonnes() {
  using N = TypeNetPersonnel;
  using X = TypePersonnel;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PERSONNEL")
          .Index("IX_KAL_PERSONNEL", "NOM, PRENOMS", false)
          .Colonnes("IDENT, NOM, PRENOMS, IDENTCIVILITE, IDENTCUTILISATEUR, GENRE, ESPACEPNET, MAIL, TELFIXE, "
                    "TELPORTINDICATIF, TELPORTNUMERO")
          .Cles("FK_PERSONNELCIV, FK_PERSONNELCUTIL"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_PERSONNEL"),
      Copie<&N::Genre, &X::Genre>(SqlTexte("GENRE", 50, &GenrePersonnelEnChaine)),
      Reference<&N::IdentTableExterne, &X::NoTableExterne, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCUTILISATEUR"),
          Cle("FK_PERSONNELCUTIL", "TXiCopieUtilisateur")),
      Copie<&N::EspacePNet, &X::EspacePNet>(SqlTexte("ESPACEPNET", 50, &EspaceDuruvOvoEnChaine)),
      Reference<&N::IdentCivilite, &X::NumeroCivilite, &TBaseXiKS::XiCivilite>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCIVILITE"), Cle("FK_PERSONNELCIV", "TXiCivilite")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30)), Copie<&N::Prenoms, &X::Prenoms>(SqlTexte("PRENOMS", 30)),
      Copie<&N::Email, &X::Email>(SqlTexte("MAIL", 60)),
      Copie<&N::TelephoneFixe, &X::TelephoneFixe>(SqlTexte("TELFIXE", 20)),
      TelephonePortableStocke<&N::TelephonePortable, &X::TelephonePortable>("TELPORTINDICATIF", "TELPORTNUMERO"));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPersonnel, TypePersonnel, TypeNetPersonnel>;

void TNetPersonnelAvant11_0_0::ApresLectureArticle(const TypeNetPersonnelAvant11_0_0& AAncien, const TypeNetPersonnel&,
                                                   TypePersonnel&, Ptr<IResultat>& AErreur) {
  if (!ActionIdentifiants) return;
  try {
    ActionIdentifiants->SetInfos(AAncien.IdentifiantConnexion, AAncien.IdentifiantCAS, AAncien.MotDePasse);
  } catch (const Exception& ex) {
    // The row keeps no login; the reading goes on.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(ex.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
  }
}
template class TNetXiKSAncien<TNetPersonnelAvant11_0_0, TNetPersonnel, TypeNetPersonnelAvant11_0_0>;

// --- the logins of a file below 11.0.0 ------------------------------------------------------------

void TActionPLAIdentifiantsPersonnelAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiPersonnel* personnels = BaseXiKS() ? BaseXiKS()->XiPersonnel() : nullptr;
  if (!personnels || !personnels->ArticleExiste(ANumero)) return;
  constexpr auto connexion = TypeGenreConnexion::GConnex_Personnel;
  CreerIdentifiants(ANumero, connexion, LoginUnique(personnels->Lire(ANumero).Nom, connexion), false);
}

// --- the staff synchronisation ------------------------------------------------------------------

void TSynchronisationPersonnel::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  if (const Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(FBase))
    service->SynchroniserPersonnel(false);
}

void TGestionnaireArticlesInitiauxPersonnel::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0) return;
  try {
    if (const Ptr<IServiceAdministreUtilisateur> service = ServiceBase<IServiceAdministreUtilisateur>(BaseXiKS()))
      service->SynchroniserPersonnel(false);
  } catch (const Exception&) {
    // A new base keeps an empty staff list; the users' copies get their rows
    // at the next synchronisation.
  }
}

// --- instanciator -------------------------------------------------------------------------------

// The descriptor of the file's layout, the logins' action below 11.0.0,
// the initial-rows manager and, with a converters' dictionary, the
// synchronisation after the staff table.
TNetXi* TInstanciateurPersonnel::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurPersonnel, TNetPersonnel>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!descripteur || !base) return descripteur;
  if (auto* ancien = dynamic_cast<TNetPersonnelAvant11_0_0*>(descripteur)) {
    auto action = std::make_unique<TActionPLAIdentifiantsPersonnelAvant11_0_0>(base);
    ancien->ActionIdentifiants = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  base->DeclarerGestionnaireArticlesInitiaux(TXiPersonnel::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxPersonnel>(base).get());
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs())
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("SynchronisationPersonnel"),
                                                  NouveauDetenu<TSynchronisationPersonnel>(base),
                                                  {&TXiPersonnel::Class()});
  return descripteur;
}

KS_CLASSE_DEFINIE(TActionPLAIdentifiantsPersonnelAvant11_0_0)
KS_CLASSE_DEFINIE(TSynchronisationPersonnel)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxPersonnel)

}  // namespace ks
