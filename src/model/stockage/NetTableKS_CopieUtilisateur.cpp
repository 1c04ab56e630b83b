#include "model/stockage/NetTableKS_CopieUtilisateur.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/IdentsBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCopieGroupeUtilisateur, Ident, IdentOriginal, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetCopieUtilisateur, Ident, IdentOriginal, Nom, Prenom, IdentCopieGroupe)
KS_TYPE_RECORD_DEFINIE(TypeNetCopieUtilisateurAvant10_0_0, Ident, IdentOriginal, Nom, IdentCopieGroupe)
KS_TYPE_RECORD_DEFINIE(TypeNetAuthentifiant, Ident, IdentIndividu, GenreConnexion, GenreAuthentifiant, Login, MotDePasse,
               MD5MotDePasse, MasquerMDP, GenreModifMDP, DateModifMDP)

KS_CHAINE_RESSOURCE(NetTableKS_CopieUtilisateur, GenreConnexionNonPrisEnCharge,
                    "Le genre connexion n'est pas pris en charge")

namespace {

// The users base of ABase; nil without one.
IBaseUtilisateurs* BaseUtilisateursNCU(TBaseXiKS* ABase) {
  IGestionUtilisateurConnecte* gestion = ABase ? ABase->GestionUtilisateurConnecte() : nullptr;
  return gestion ? gestion->BaseUtilisateurs() : nullptr;
}

// Its rows by Ident; nil without users base or when it cannot name them.
Ptr<IIdentsBaseUtilisateurs> IdentsNCU(TBaseXiKS* ABase) {
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursNCU(ABase);
  return utilisateurs ? Supports<IIdentsBaseUtilisateurs>(static_cast<IInterface*>(utilisateurs))
                      : Ptr<IIdentsBaseUtilisateurs>();
}

// The source of a group copy: its number in the users base (0 for none).
void LireOriginalGroupeNCU(const TContexteStockage& AContexte, const TypeNetCopieGroupeUtilisateur& AEnr,
                           TypeCopieGroupeUtilisateur& ARecord, Ptr<IResultat>&) {
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(AContexte.Base);
  ARecord.NoOriginal =
      idents && AEnr.IdentOriginal != 0 ? idents->NumeroGroupeUtilisateursDepuisIdent(AEnr.IdentOriginal) : 0;
}
void EcrireOriginalGroupeNCU(const TContexteStockage& AContexte, const TypeCopieGroupeUtilisateur& ARecord,
                             TypeNetCopieGroupeUtilisateur& AEnr, Ptr<IResultat>&) {
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(AContexte.Base);
  AEnr.IdentOriginal = idents && ARecord.NoOriginal != 0 ? idents->IdentGroupeUtilisateurs(ARecord.NoOriginal) : 0;
}

// The source of a user copy, the same way.
void LireOriginalUtilisateurNCU(const TContexteStockage& AContexte, const TypeNetCopieUtilisateur& AEnr,
                                TypeCopieUtilisateur& ARecord, Ptr<IResultat>&) {
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(AContexte.Base);
  ARecord.NoOriginal = idents && AEnr.IdentOriginal != 0 ? idents->NumeroUtilisateurDepuisIdent(AEnr.IdentOriginal) : 0;
}
void EcrireOriginalUtilisateurNCU(const TContexteStockage& AContexte, const TypeCopieUtilisateur& ARecord,
                                  TypeNetCopieUtilisateur& AEnr, Ptr<IResultat>&) {
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(AContexte.Base);
  AEnr.IdentOriginal = idents && ARecord.NoOriginal != 0 ? idents->IdentUtilisateur(ARecord.NoOriginal) : 0;
}

// A user copy read (unless AModification) is detached from a source whose
// name or first name differs.
void DetacherCopieUtilisateurNCU(TBaseXiKS* ABase, bool AModification, TypeCopieUtilisateur& ARecord) {
  if (ARecord.NoOriginal == 0 || AModification) return;
  QString nom, prenom;
  const bool existe = BaseUtilisateursNCU(ABase)->NomEtPrenomUtilisateur(ARecord.NoOriginal, nom, prenom);
  if (existe && (nom != ARecord.Nom || prenom != ARecord.Prenom)) ARecord.NoOriginal = 0;
}

bool GenreConnexionConnuNCU(TypeGenreConnexion AGenre) {
  return uint8_t(AGenre) <= uint8_t(TypeGenreConnexion::GConnex_Responsable);
}

// The person of a credential, in the table of its connection kind (another
// kind: 0 and its error).
void LireIndividuAuthentifiantNCU(const TContexteStockage& AContexte, const TypeNetAuthentifiant& AEnr,
                                  TypeAuthentifiant& ARecord, Ptr<IResultat>& AErreur) {
  if (!GenreConnexionConnuNCU(AEnr.GenreConnexion)) {
    ARecord.NumeroIndividu = 0;
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(NetTableKS_CopieUtilisateur_RS_GenreConnexionNonPrisEnCharge()).get());
    return;
  }
  ARecord.NumeroIndividu = IdentEnNumero(TableIndividuAuthentifiant(AContexte.Base, AEnr.GenreConnexion),
                                         AEnr.IdentIndividu, TypeRegleReference::RR_Obligatoire, AErreur,
                                         AContexte.Convertie);
}
void EcrireIndividuAuthentifiantNCU(const TContexteStockage& AContexte, const TypeAuthentifiant& ARecord,
                                    TypeNetAuthentifiant& AEnr, Ptr<IResultat>& AErreur) {
  if (!GenreConnexionConnuNCU(ARecord.GenreConnexion)) {
    AEnr.IdentIndividu = 0;
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(NetTableKS_CopieUtilisateur_RS_GenreConnexionNonPrisEnCharge()).get());
    return;
  }
  AEnr.IdentIndividu = NumeroEnIdent(TableIndividuAuthentifiant(AContexte.Base, ARecord.GenreConnexion),
                                     ARecord.NumeroIndividu, TypeRegleReference::RR_Obligatoire, AErreur,
                                     AContexte.Convertie);
}

}  // namespace

// --- group copies ----------------------------------------------------------------------

const auto& TNetCopieGroupeUtilisateur::Colonnes() {
  using N = TypeNetCopieGroupeUtilisateur;
  using X = TypeCopieGroupeUtilisateur;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_CopieGroupeUtilisateur").Index("IX_KAL_CopieGroupeUtilisateur", "NOM"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_CopieGroupeUtilisateur"), Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 80)),
      Ligne<&LireOriginalGroupeNCU, &EcrireOriginalGroupeNCU, &N::IdentOriginal>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetCopieGroupeUtilisateur, TypeCopieGroupeUtilisateur, TypeNetCopieGroupeUtilisateur>;

void TNetCopieGroupeUtilisateur::ApresLectureArticle(const TypeNetCopieGroupeUtilisateur&,
                                                     TypeCopieGroupeUtilisateur& ARecord, Ptr<IResultat>&) {
  if (ARecord.NoOriginal == 0 || FModification) return;
  QString nom;
  if (BaseUtilisateursNCU(BaseXiKS())->NomGroupeUtilisateurs(ARecord.NoOriginal, nom) && nom != ARecord.Nom)
    ARecord.NoOriginal = 0;
}

// --- user copies -----------------------------------------------------------------------

const auto& TNetCopieUtilisateur::Colonnes() {
  using N = TypeNetCopieUtilisateur;
  using X = TypeCopieUtilisateur;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_COPIEUTILISATEUR").Index("IX_KAL_COPIEUTILISATEUR", "NOM", false),
      Ident<&N::Ident, &X::Ident>("PK_KAL_COPIEUTILISATEUR"), Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 80)),
      Copie<&N::Prenom, &X::Prenom>(SqlTexte("PRENOM", 80)),
      Ligne<&LireOriginalUtilisateurNCU, &EcrireOriginalUtilisateurNCU, &N::IdentOriginal>(),
      // A reference without foreign key: the group copies' table may not be exported.
      Reference<&N::IdentCopieGroupe, &X::NoCopieGroupe, &TBaseXiKS::XiCopieGroupeUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTCOPIEGROUPEUTILISATEUR")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetCopieUtilisateur, TypeCopieUtilisateur, TypeNetCopieUtilisateur>;

void TNetCopieUtilisateur::ApresLectureArticle(const TypeNetCopieUtilisateur&, TypeCopieUtilisateur& ARecord,
                                               Ptr<IResultat>&) {
  DetacherCopieUtilisateurNCU(BaseXiKS(), FModification, ARecord);
}

void TNetCopieUtilisateurAvant10_0_0::ApresLectureArticle(const TypeNetCopieUtilisateurAvant10_0_0&,
                                                          const TypeNetCopieUtilisateur&,
                                                          TypeCopieUtilisateur& ARecord, Ptr<IResultat>&) {
  DetacherCopieUtilisateurNCU(BaseXiKS(), FModification, ARecord);
}
template class TNetXiKSAncien<TNetCopieUtilisateurAvant10_0_0, TNetCopieUtilisateur,
                              TypeNetCopieUtilisateurAvant10_0_0>;

// --- credentials -----------------------------------------------------------------------

TXiClientServeur_* TableIndividuAuthentifiant(TBaseXiKS* ABase, TypeGenreConnexion AGenre) {
  if (!ABase) return nullptr;
  switch (AGenre) {
    case TypeGenreConnexion::GConnex_Eleve: return ABase->XiEleve();
    case TypeGenreConnexion::GConnex_Personnel: return ABase->XiPersonnel();
    case TypeGenreConnexion::GConnex_Professeur:
    case TypeGenreConnexion::GConnex_Salle: return ABase->XiRessource();
    case TypeGenreConnexion::GConnex_PanneauLumineux: return ABase->XiPanneauLumineux();
    case TypeGenreConnexion::GConnex_Responsable: return ABase->XiResponsable();
  }
  return nullptr;
}

const auto& TNetAuthentifiant::Colonnes() {
  using N = TypeNetAuthentifiant;
  using X = TypeAuthentifiant;
  // The enciphered blocks and the digest as they are: nothing is deciphered.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::GenreConnexion, &X::GenreConnexion>(),
      Copie<&N::GenreAuthentifiant, &X::GenreAuthentifiant>(), Copie<&N::Login, &X::Login>(),
      Copie<&N::MotDePasse, &X::MotDePasse>(), Copie<&N::MD5MotDePasse, &X::MD5MotDePasse>(),
      Copie<&N::MasquerMDP, &X::MasquerMDP>(), Copie<&N::GenreModifMDP, &X::GenreModifMDP>(),
      Copie<&N::DateModifMDP, &X::DateModifMDP>(),
      Ligne<&LireIndividuAuthentifiantNCU, &EcrireIndividuAuthentifiantNCU, &N::IdentIndividu>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetAuthentifiant, TypeAuthentifiant, TypeNetAuthentifiant>;

// --- synchronisations ------------------------------------------------------------------

void TSynchronisationCopieGroupeUtilisateur::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  const Ptr<IServiceAdministreUtilisateur> service =
      FBase ? GetService<IServiceAdministreUtilisateur>(FBase->ListeProxies()) : Ptr<IServiceAdministreUtilisateur>();
  if (!service) return;
  try {
    service->SynchroniserCopieGroupeUtilisateur();
  } catch (const Exception& e) {
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}

void TSynchronisationCopieUtilisateur::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  const Ptr<IServiceAdministreUtilisateur> service =
      FBase ? GetService<IServiceAdministreUtilisateur>(FBase->ListeProxies()) : Ptr<IServiceAdministreUtilisateur>();
  if (!service) return;
  try {
    service->SynchroniserCopieUtilisateur(FVersionLue);
  } catch (const Exception& e) {
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}

// --- initial rows ----------------------------------------------------------------------

void TGestionnaireArticlesInitiauxCopieGroupeUtilisateur::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  const Ptr<IServiceAdministreUtilisateur> service =
      GetService<IServiceAdministreUtilisateur>(BaseXiKS()->ListeProxies());
  if (!service) return;
  try {
    service->SynchroniserCopieGroupeUtilisateur();
  } catch (const Exception&) {
    // The copies come with the next synchronisation.
  }
}

void TGestionnaireArticlesInitiauxCopieUtilisateur::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  const Ptr<IServiceAdministreUtilisateur> service =
      GetService<IServiceAdministreUtilisateur>(BaseXiKS()->ListeProxies());
  if (!service) return;
  try {
    service->SynchroniserCopieUtilisateur(FVersion);
  } catch (const Exception&) {
    // The copies come with the next synchronisation.
  }
}

// --- instanciators ---------------------------------------------------------------------

TNetXi* TInstanciateurCopieGroupeUtilisateur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur =
      InstancierTableKS<TInstanciateurCopieGroupeUtilisateur, TNetCopieGroupeUtilisateur>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(
      TXiCopieGroupeUtilisateur::Class(), Nouveau<TGestionnaireArticlesInitiauxCopieGroupeUtilisateur>(base).get());
  // The dictionary exists only while a file of another version is read.
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs())
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("SynchronisationCopieGroupeUtilisteur"),
                                                  NouveauDetenu<TSynchronisationCopieGroupeUtilisateur>(base),
                                                  {&TXiCopieGroupeUtilisateur::Class()});
  return descripteur;
}

TNetXi* TInstanciateurCopieUtilisateur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurCopieUtilisateur, TNetCopieUtilisateur>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  const TypeVersion version = ANetBase->GetVersionDonnees();
  base->DeclarerGestionnaireArticlesInitiaux(
      TXiCopieUtilisateur::Class(), Nouveau<TGestionnaireArticlesInitiauxCopieUtilisateur>(base, version).get());
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs())
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("SynchronisationCopieUtilisteur"),
                                                  NouveauDetenu<TSynchronisationCopieUtilisateur>(base, version),
                                                  {&TXiCopieUtilisateur::Class()});
  return descripteur;
}

TNetXi* TInstanciateurAuthentifiant::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAuthentifiant, TNetAuthentifiant>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TNetCopieGroupeUtilisateur)
KS_CLASSE_DEFINIE(TNetCopieUtilisateur)
KS_CLASSE_DEFINIE(TNetCopieUtilisateurAvant10_0_0)
KS_CLASSE_DEFINIE(TSynchronisationCopieGroupeUtilisateur)
KS_CLASSE_DEFINIE(TSynchronisationCopieUtilisateur)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxCopieGroupeUtilisateur)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxCopieUtilisateur)

}  // namespace ks
