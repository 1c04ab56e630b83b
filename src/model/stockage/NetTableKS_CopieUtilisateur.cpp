#include "model/stockage/NetTableKS_CopieUtilisateur.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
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

// A user copy of either layout read: the source looked up, then the copy
// detached when the source's names differ (unless AModification).
void LireCopieUtilisateurNCU(TNetXiKS& ADescripteur, bool AModification, uint32_t AIdent, uint32_t AIdentOriginal,
                             const QString& ANom, const QString& APrenom, uint32_t AIdentCopieGroupe,
                             TypeCopieUtilisateur& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  ARecord.Ident = AIdent;
  ARecord.Nom = ANom;
  ARecord.Prenom = APrenom;
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(base);
  ARecord.NoOriginal = idents && AIdentOriginal != 0 ? idents->NumeroUtilisateurDepuisIdent(AIdentOriginal) : 0;
  if (ARecord.NoOriginal != 0 && !AModification) {
    QString nom, prenom;
    const bool existe = BaseUtilisateursNCU(base)->NomEtPrenomUtilisateur(ARecord.NoOriginal, nom, prenom);
    if (existe && (nom != ARecord.Nom || prenom != ARecord.Prenom)) ARecord.NoOriginal = 0;
  }
  ARecord.NoCopieGroupe = IdentEnNumero(base ? base->XiCopieGroupeUtilisateur() : nullptr, AIdentCopieGroupe,
                                        TypeRegleReference::RR_Tolerante, AErreur, ADescripteur.TableConvertie());
}

}  // namespace

// --- group copies ----------------------------------------------------------------------

void TNetCopieGroupeUtilisateur::ConvertirLecture(const TypeNetCopieGroupeUtilisateur& AEnr,
                                                  TypeCopieGroupeUtilisateur& ARecord, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(base);
  ARecord.NoOriginal =
      idents && AEnr.IdentOriginal != 0 ? idents->NumeroGroupeUtilisateursDepuisIdent(AEnr.IdentOriginal) : 0;
  if (ARecord.NoOriginal != 0 && !FModification) {
    QString nom;
    if (BaseUtilisateursNCU(base)->NomGroupeUtilisateurs(ARecord.NoOriginal, nom) && nom != ARecord.Nom)
      ARecord.NoOriginal = 0;
  }
}

void TNetCopieGroupeUtilisateur::ConvertirEcriture(const TypeCopieGroupeUtilisateur& ARecord, uint32_t, bool,
                                                   TypeNetCopieGroupeUtilisateur& AEnr, Ptr<IResultat>&) {
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(BaseXiKS());
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentOriginal = idents && ARecord.NoOriginal != 0 ? idents->IdentGroupeUtilisateurs(ARecord.NoOriginal) : 0;
  AEnr.Nom = ARecord.Nom;
}

bool TNetCopieGroupeUtilisateur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_CopieGroupeUtilisateur"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 80);
  ClePrimaireSQL(AStructure, "PK_KAL_CopieGroupeUtilisateur", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_CopieGroupeUtilisateur", {nom});
  return true;
}

void TNetCopieGroupeUtilisateur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                   const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCopieGroupeUtilisateur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
}

// --- user copies -----------------------------------------------------------------------

void TNetCopieUtilisateur::ConvertirLecture(const TypeNetCopieUtilisateur& AEnr, TypeCopieUtilisateur& ARecord,
                                            Ptr<IResultat>& AErreur) {
  LireCopieUtilisateurNCU(*this, FModification, AEnr.Ident, AEnr.IdentOriginal, AEnr.Nom, AEnr.Prenom,
                          AEnr.IdentCopieGroupe, ARecord, AErreur);
}

void TNetCopieUtilisateurAvant10_0_0::ConvertirLecture(const TypeNetCopieUtilisateurAvant10_0_0& AEnr,
                                                       TypeCopieUtilisateur& ARecord, Ptr<IResultat>& AErreur) {
  LireCopieUtilisateurNCU(*this, FModification, AEnr.Ident, AEnr.IdentOriginal, AEnr.Nom, QString(),
                          AEnr.IdentCopieGroupe, ARecord, AErreur);
}

void TNetCopieUtilisateur::ConvertirEcriture(const TypeCopieUtilisateur& ARecord, uint32_t, bool,
                                             TypeNetCopieUtilisateur& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const Ptr<IIdentsBaseUtilisateurs> idents = IdentsNCU(base);
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentOriginal = idents && ARecord.NoOriginal != 0 ? idents->IdentUtilisateur(ARecord.NoOriginal) : 0;
  AEnr.Nom = ARecord.Nom;
  AEnr.Prenom = ARecord.Prenom;
  AEnr.IdentCopieGroupe = NumeroEnIdent(base ? base->XiCopieGroupeUtilisateur() : nullptr, ARecord.NoCopieGroupe,
                                        TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

bool TNetCopieUtilisateur::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_COPIEUTILISATEUR"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* nom = ColonneTexteSQL(AStructure, "NOM", 80);
  ColonneTexteSQL(AStructure, "PRENOM", 80);
  // A reference without foreign key: the group copies' table may not be exported.
  ColonneReferenceSQL(AStructure, "IDENTCOPIEGROUPEUTILISATEUR", false);
  ClePrimaireSQL(AStructure, "PK_KAL_COPIEUTILISATEUR", ident);
  IndexSQLStockee(AStructure, "IX_KAL_COPIEUTILISATEUR", {nom}, false);
  return true;
}

void TNetCopieUtilisateur::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCopieUtilisateur*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("PRENOM"))->SetValeur(e.Prenom);
  AChamps.GetItem(QStringLiteral("IDENTCOPIEGROUPEUTILISATEUR"))->SetValeur(e.IdentCopieGroupe);
}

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

namespace {

bool GenreConnexionConnuNCU(TypeGenreConnexion AGenre) {
  return uint8_t(AGenre) <= uint8_t(TypeGenreConnexion::GConnex_Responsable);
}

}  // namespace

void TNetAuthentifiant::ConvertirLecture(const TypeNetAuthentifiant& AEnr, TypeAuthentifiant& ARecord,
                                         Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreConnexion = AEnr.GenreConnexion;
  ARecord.GenreAuthentifiant = AEnr.GenreAuthentifiant;
  // The enciphered blocks and the digest as they are: nothing is deciphered.
  ARecord.Login = AEnr.Login;
  ARecord.MotDePasse = AEnr.MotDePasse;
  ARecord.MD5MotDePasse = AEnr.MD5MotDePasse;
  ARecord.MasquerMDP = AEnr.MasquerMDP;
  ARecord.GenreModifMDP = AEnr.GenreModifMDP;
  ARecord.DateModifMDP = AEnr.DateModifMDP;
  if (!GenreConnexionConnuNCU(AEnr.GenreConnexion)) {
    ARecord.NumeroIndividu = 0;
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(NetTableKS_CopieUtilisateur_RS_GenreConnexionNonPrisEnCharge()).get());
    return;
  }
  ARecord.NumeroIndividu = IdentEnNumero(TableIndividuAuthentifiant(BaseXiKS(), AEnr.GenreConnexion),
                                         AEnr.IdentIndividu, TypeRegleReference::RR_Obligatoire, AErreur,
                                         TableConvertie());
}

void TNetAuthentifiant::ConvertirEcriture(const TypeAuthentifiant& ARecord, uint32_t, bool,
                                          TypeNetAuthentifiant& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreConnexion = ARecord.GenreConnexion;
  AEnr.GenreAuthentifiant = ARecord.GenreAuthentifiant;
  AEnr.Login = ARecord.Login;
  AEnr.MotDePasse = ARecord.MotDePasse;
  AEnr.MD5MotDePasse = ARecord.MD5MotDePasse;
  AEnr.MasquerMDP = ARecord.MasquerMDP;
  AEnr.GenreModifMDP = ARecord.GenreModifMDP;
  AEnr.DateModifMDP = ARecord.DateModifMDP;
  if (!GenreConnexionConnuNCU(ARecord.GenreConnexion)) {
    AEnr.IdentIndividu = 0;
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(NetTableKS_CopieUtilisateur_RS_GenreConnexionNonPrisEnCharge()).get());
    return;
  }
  AEnr.IdentIndividu = NumeroEnIdent(TableIndividuAuthentifiant(BaseXiKS(), ARecord.GenreConnexion),
                                     ARecord.NumeroIndividu, TypeRegleReference::RR_Obligatoire, AErreur,
                                     TableConvertie());
}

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

TNetXi* TInstanciateursCopieUtilisateur::CopieGroupeUtilisateur(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(7), {}, &FabriqueNetXiKS<TNetCopieGroupeUtilisateur>,
                                          &TXiCopieGroupeUtilisateur::Class());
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

TNetXi* TInstanciateursCopieUtilisateur::CopieUtilisateur(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(8), {&FabriqueNetXiKS<TNetCopieUtilisateurAvant10_0_0>},
                        &FabriqueNetXiKS<TNetCopieUtilisateur>, &TXiCopieUtilisateur::Class());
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

TNetXi* TInstanciateursCopieUtilisateur::Authentifiant(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(77), {}, &FabriqueNetXiKS<TNetAuthentifiant>,
                           &TXiAuthentifiant::Class());
}

}  // namespace ks
