/*
 * Keeps the history of imports: reports, each tied to an external file, and one row per run of an
 * automatic import. A report operation changes the row and its file inside one transaction,
 * reaching the file through the file service found in the proxies' list. Runs are plain rows
 * without a file, and old ones are purged by data type and date. Both creations share the same
 * check of the product set. The two makers at the end are registered and withdrawn as a pair.
 */
#include "services/administration/ServicesRapportsImport.h"

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_RapportDImport.h"

namespace ks {

// Defines the text returned by ServicesRapportsImport_RS_HorsLimites(), used for the range error
// of VerifierProduitsMessage.
KS_CHAINE_RESSOURCE(ServicesRapportsImport, HorsLimites, "Valeur hors limites")

namespace {

using OOT = TypeOptionOperationTableau;

constexpr TypeLiaisonParametre LiaisonsRapportDImport[] = {
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroRapportDImport"},
    {"Supprimer", "ANumeroRapportDImport"},
    {"RecupererStreamFichier", "ANumeroRapportDImport"},
};

// SupprimerAnciennes has no entry, because it selects its rows by data type and date and receives
// no article number.
constexpr TypeLiaisonParametre LiaisonsSourceImportAuto[] = {
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroSourceImportAuto"},
};

void FabriquerServiceRapportDImport(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceRapportDImport>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceSourceImportAuto(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSourceImportAuto>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Callers use the tested pointer right after calling this, without a return of their own. They
// depend on Declencher raising; if it ever returned, the [[noreturn]] promise would be broken and
// the behaviour undefined.
[[noreturn]] void LeverContexteIncorrectImports() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

}  // namespace

// Accepts a set made only of the four products listed below, the empty set included, and raises
// ERangeError for any other bit of the first byte.
void VerifierProduitsMessage(const TypeProduitsMessage& AProduits) {
  // Mask of the accepted products: each takes the bit at its distance from Base. For example, a
  // product at Base + 2 contributes 1 << 2 = 4. The mask is 8 bits wide, so a product added to the
  // list must lie less than 8 above Base.
  uint8_t clients = 0;
  for (const TypeProduitMessage p : {TypeProduitMessage::PQS_BRIVOLA, TypeProduitMessage::PQS_ZOL,
                                     TypeProduitMessage::PQS_VELMARA, TypeProduitMessage::PQS_KS})
    clients = uint8_t(clients | (1u << (int(p) - TypeProduitsMessage::Base)));
  // The complement leaves the bits outside the mask. With a mask of 0x0F, a byte 0x05 gives 0 and
  // passes, while 0x15 leaves 0x10 and raises.
  if (AProduits.Octets()[0] & ~clients) throw ERangeError(ServicesRapportsImport_RS_HorsLimites());
}

// --- import reports -----------------------------------------------------------------------

TServiceRapportDImport::TServiceRapportDImport(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                               TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiRapportDImport(),
                          IServiceRapportDImport::IID, LiaisonsRapportDImport, TousTypesDeClient),
      FRapports(ABaseXiKS->XiRapportDImport()) {}

std::span<const TypeLiaisonParametre> TServiceRapportDImport::LiaisonsDeclarees() { return LiaisonsRapportDImport; }

// The method is found by its name as text. If no method answers to that name, the description is
// left as it was, so a rename must be carried over here.
void TServiceRapportDImport::CompleterDescription(IInfoServiceInvocable* ADescription) {
  // The read may run while another connection holds the exclusive use.
  if (TInfoMethodeServiceInvocable* m = ADescription->GetInfoMethodeDeNom(QStringLiteral("RecupererStreamFichier")))
    m->AutorisationsSpeciales = 4;
}

Ptr<IServiceFichierExterne> TServiceRapportDImport::Fichiers() {
  // The null test must come first, as the second test goes through the list. An absent list or an
  // unregistered file service ends in the incorrect-context exception instead of a call on a
  // missing service.
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID)) LeverContexteIncorrectImports();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

// Does nothing here. Supprimer calls it inside its transaction, after its check and while the row
// still exists; a result placed in the reference is handed to Terminer and returned to the caller.
void TServiceRapportDImport::AvantSuppression(uint32_t, Ptr<IResultat>&) {}

Ptr<IResultat> TServiceRapportDImport::Creer(const QString& ALibelle, TDateTime ADate, uint32_t ACreateur,
                                             TFluxSerialisable* AStreamFichier,
                                             const TypeProduitsMessage& AProduitsUtilisateurs, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  if (ALibelle.isEmpty() || !AStreamFichier) LeverContexteIncorrectImports();
  // The file name is derived from the label and the products are checked before the transaction
  // opens, so bad arguments are refused before anything is written.
  const QString nom = TXiRapportDImport::CheminRelatifDuFichier(ALibelle);
  VerifierProduitsMessage(AProduitsUtilisateurs);
  TypeRapportDImport rapport;
  FRapports->InitialiserNouvelArticle(rapport);
  rapport.Libelle = ALibelle;
  rapport.Date = ADate;
  rapport.Createur = ACreateur;
  rapport.ProduitsUtilisateurs = AProduitsUtilisateurs;
  TTransactionService transaction(*this);
  // The file has to be created first: this call fills rapport.NumeroFichierExterne, which the row
  // written next must contain.
  Fichiers()->CreerFichier(nom, GenreRapportDImport, AStreamFichier, rapport.NumeroFichierExterne);
  const uint32_t numero = FRapports->CreerArticle(rapport);
  transaction.Terminer(nullptr);
  // Copied out only after Terminer, so a failure at any earlier step leaves the caller with 0 and
  // not the number of an abandoned row.
  ANumeroCree = numero;
  return nullptr;
}

Ptr<IResultat> TServiceRapportDImport::Modifier(uint32_t ANumeroRapportDImport, TDateTime ADate, uint32_t ACreateur,
                                                TFluxSerialisable* AStreamFichier) {
  FRapports->ControlerArticleExiste(ANumeroRapportDImport);
  if (!AStreamFichier) LeverContexteIncorrectImports();
  // Works on the stored record, so the label, the products and the file number stay as they are;
  // only the date, the creator and the file's content are replaced.
  TypeRapportDImport rapport = FRapports->Lire(ANumeroRapportDImport);
  TTransactionService transaction(*this);
  Fichiers()->ModifierFichier(rapport.NumeroFichierExterne, AStreamFichier, false);
  rapport.Date = ADate;
  rapport.Createur = ACreateur;
  FRapports->ModifierArticle(ANumeroRapportDImport, rapport);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceRapportDImport::Supprimer(uint32_t ANumeroRapportDImport) {
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(FRapports, ANumeroRapportDImport);
  Ptr<IResultat> resultat;
  AvantSuppression(ANumeroRapportDImport, resultat);
  // Read before the row is deleted, since the link to the file is lost with it.
  const uint32_t fichier = FRapports->Lire(ANumeroRapportDImport).NumeroFichierExterne;
  FRapports->SupprimerArticle(ANumeroRapportDImport);
  // The report row goes first, so it no longer points at the file when the file is removed. A
  // number of 0, or one whose file row has already gone, skips this step, and the report can still
  // be deleted.
  if (fichier != 0 && BaseXiKS()->XiFichierExterne()->ArticleExiste(fichier)) Fichiers()->SupprimerFichier(fichier, true);
  transaction.Terminer(resultat.get());
  return resultat;
}

void TServiceRapportDImport::RecupererStreamFichier(uint32_t ANumeroRapportDImport, TFluxSerialisable* AStream) {
  // Both checks precede the file service, so neither a null stream nor an unknown report reaches
  // it.
  if (!AStream) LeverContexteIncorrectImports();
  FRapports->ControlerArticleExiste(ANumeroRapportDImport);
  Fichiers()->GetStreamFichier(FRapports->Lire(ANumeroRapportDImport).NumeroFichierExterne, AStream);
}

// --- runs of the automatic imports --------------------------------------------------------

TServiceSourceImportAuto::TServiceSourceImportAuto(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSourceImportAuto(),
                          IServiceSourceImportAuto::IID, LiaisonsSourceImportAuto, TousTypesDeClient),
      FSources(ABaseXiKS->XiSourceImportAuto()) {}

std::span<const TypeLiaisonParametre> TServiceSourceImportAuto::LiaisonsDeclarees() { return LiaisonsSourceImportAuto; }

Ptr<IResultat> TServiceSourceImportAuto::Creer(const QString& ATypeDonnees, TDateTime ADateDImport, bool ASansErreur,
                                               int32_t ALignesOK, const QString& ACauseErreur,
                                               const QString& ACheminFichier, const QString& ANomFichier,
                                               TDateTime ADateModifFichier,
                                               const TypeProduitsMessage& AProduitsUtilisateurs,
                                               uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  VerifierProduitsMessage(AProduitsUtilisateurs);
  TypeSourceImportAuto source;
  FSources->InitialiserNouvelArticle(source);
  source.TypeDonnees = ATypeDonnees;
  source.DateDImport = ADateDImport;
  source.SansErreur = Boolean(ASansErreur);
  source.LignesOK = ALignesOK;
  source.CauseErreur = ACauseErreur;
  source.CheminFichier = ACheminFichier;
  source.NomFichier = ANomFichier;
  source.DateModifFichier = ADateModifFichier;
  source.ProduitsUtilisateurs = AProduitsUtilisateurs;
  // A single write, hence no transaction here. If CreerArticle raises, the assignment does not
  // happen and the output stays 0.
  ANumeroCree = FSources->CreerArticle(source);
  return nullptr;
}

Ptr<IResultat> TServiceSourceImportAuto::SupprimerAnciennes(const QString& ATypeDonnees, TDateTime ADateLimite) {
  // The numbers are gathered first and deleted afterwards, so the table is not changed while its
  // runs are being listed. The comparison is strict: with a limit of 1 March 00:00, a run of 28
  // February 23:59 goes and one dated exactly 1 March 00:00 stays.
  TCardinalDynArray anciennes;
  for (const uint32_t n : FSources->IdentsParTypeDonnees(ATypeDonnees))
    if (FSources->Lire(n).DateDImport < ADateLimite) anciennes.push_back(n);
  // Each run on its own: one that cannot go is named and the others still go.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FSources,
                                  anciennes, OOT::OOT_ContinuerSiErreur, [&](uint32_t n) { return Supprimer(n); });
}

Ptr<IResultat> TServiceSourceImportAuto::Supprimer(uint32_t ANumeroSourceImportAuto) {
  // Also runs for each element of SupprimerAnciennes, which deletes through this method; a refusal
  // here concerns that one run.
  VerifierArticleSupprimable(FSources, ANumeroSourceImportAuto);
  FSources->SupprimerArticle(ANumeroSourceImportAuto);
  return nullptr;
}

void EnregistrerServicesRapportsImport() {
  EnregistrerFabriqueServiceKS("TServiceRapportDImport", &FabriquerServiceRapportDImport);
  EnregistrerFabriqueServiceKS("TServiceSourceImportAuto", &FabriquerServiceSourceImportAuto);
}

// Withdraws in the reverse order of registration. The names must match those given to
// EnregistrerFabriqueServiceKS, as they are the only link between the two.
void RetirerServicesRapportsImport() {
  RetirerFabriqueServiceKS("TServiceSourceImportAuto");
  RetirerFabriqueServiceKS("TServiceRapportDImport");
}

KS_CLASSE_DEFINIE(TServiceRapportDImport)
KS_CLASSE_DEFINIE(TServiceSourceImportAuto)

}  // namespace ks
