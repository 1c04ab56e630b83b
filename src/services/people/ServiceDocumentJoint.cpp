/*
 * Manages the documents teachers attach to programme contents. A document article points to a
 * teacher and to an external file, and separate link articles join it to contents, so one document
 * can serve several. File work is delegated to the external file service, found through the list
 * of proxies. Creation, replacement and deletion put the file step and the table writes in one
 * transaction, ended by Terminer only when all steps have passed. Reading a document back goes
 * through a second interface with its own proxy.
 */
#include "services/people/ServiceDocumentJoint.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/pose/ProtectionSalles.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// A teacher is a number in the resources table, hence the Ressource kind. The numbers without a
// kind are documents. RecupererDocumentJointClient has no entry because it belongs to the other
// interface and is bound in DeclarerProxies.
constexpr TypeLiaisonParametre LiaisonsDocumentJoint[] = {
    {"Creer", "ANumeroProfesseur", TTL::Ressource},
    {"Creer", "ANumeroProgrammeContenu", TTL::ProgrammeContenu},
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroDocumentJoint"},
    {"ModifierNom", "ANumeroDocumentJoint"},
    {"AjouterAuProgrammeContenu", "ANumeroDocumentJoint"},
    {"AjouterAuProgrammeContenu", "ANumeroProgrammeContenu", TTL::ProgrammeContenu},
    {"EnleverAuProgrammeContenu", "ANumeroDocumentJoint"},
    {"EnleverAuProgrammeContenu", "ANumeroProgrammeContenu", TTL::ProgrammeContenu},
    {"SupprimerTableau", "ATableauDocumentJoints.Elements"},
};

void FabriquerServiceDocumentJoint(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDocumentJoint>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Being noreturn, it lets callers treat the lines after a failed test as unreachable: past the
// test on AStream, the pointer is not null.
template <class R>
[[noreturn]] void LeverDocumentJoint() {
  Nouveau<R>()->CreerException()->Declencher();
}

}  // namespace

TServiceDocumentJoint::TServiceDocumentJoint(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiDocumentJoint(),
                          IServiceDocumentJoint::IID, LiaisonsDocumentJoint) {}

std::span<const TypeLiaisonParametre> TServiceDocumentJoint::LiaisonsDeclarees() { return LiaisonsDocumentJoint; }

// Adds a second proxy for the server interface to those the base class declares, so the base call
// has to stay.
void TServiceDocumentJoint::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceDocumentJointServeur::IID)->Declaration);
  // Used for both lookups below, so it has to match the method's name in the interface's
  // declaration.
  const QString methode = QStringLiteral("RecupererDocumentJointClient");
  // Ties the parameter to the documents table by hand, as the link table does for the main
  // interface.
  SetSerialisateurNumeroArticle(description.get(), methode, QStringLiteral("ANumeroDocumentJoint"),
                                BaseXiKS()->XiDocumentJoint());
  description->GetInfoMethodeDeNom(methode)->AutorisationsSpeciales = 12;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  // Listed last, once the description is complete, so no call can arrive through a half-configured
  // proxy.
  RecenserProxy(proxy.get());
}

Ptr<IServiceFichierExterne> TServiceDocumentJoint::Fichiers() {
  // Tested before GetService, so a base without the file service gives a wrong-context error.
  // Callers chain directly on the returned pointer.
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID))
    LeverDocumentJoint<TResultatBaseContexteIncorrect>();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

void TServiceDocumentJoint::Creer(uint32_t ANumeroProfesseur, const QString& ANom,
                                  const QString& APathOriginalSurClient, TFluxSerialisable* AStream,
                                  uint32_t ANumeroProgrammeContenu, uint32_t& ANumeroCree) {
  // Stays 0 until the transaction has ended, so a caller never gets the number of a document whose
  // creation failed.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  TXiDocumentJoint& documents = *base.XiDocumentJoint();
  // Every refusal before the file is written.
  if (!AStream) LeverDocumentJoint<TResultatBaseContexteIncorrect>();
  base.XiRessource()->ControlerArticleExiste(ANumeroProfesseur);
  // Existence is not enough: the resources table holds other kinds too, and only a teacher may own
  // a document.
  if (base.XiRessource()->Lire(ANumeroProfesseur).Genre != TypeGenreRessource::Professeur)
    LeverDocumentJoint<TResultatBaseContexteIncorrect>();
  // Whatever its name suggests, the check is asked here about the teacher, not about a room.
  if (SalleProtegeeContreUtilisateurCourant(base, ANumeroProfesseur)) LeverDocumentJoint<TResultatBaseArticleProtege>();
  base.XiProgrammeContenu()->ControlerArticleExiste(ANumeroProgrammeContenu, true);
  QString chemin;
  // The path comes from the teacher and the name. It is worked out before the transaction opens,
  // so a refusal here has nothing to undo.
  documents.CheminRelatifDuFichier(ANumeroProfesseur, ANom, chemin);
  TTransactionService transaction(*this);
  uint32_t fichier = 0;
  // The file comes first because the article has to store its number.
  Fichiers()->CreerFichier(chemin, cGenreFichierExterneDocumentJoint, AStream, fichier);
  TypeDocumentJoint document;
  documents.InitialiserNouvelArticle(document);
  document.NumeroRessource = ANumeroProfesseur;
  document.NumeroFichierExterne = fichier;
  document.PathOriginalSurClient = APathOriginalSurClient;
  const uint32_t cree = documents.CreerArticle(document);
  // A content number of 0 means that the document starts without a link. Otherwise the link is
  // made inside the same transaction, and a failure there also prevents the document from being
  // kept.
  if (ANumeroProgrammeContenu != 0) AjouterAuProgrammeContenu(cree, ANumeroProgrammeContenu);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

void TServiceDocumentJoint::Modifier(uint32_t ANumeroDocumentJoint, const QString& APathOriginalSurClient,
                                     TFluxSerialisable* AStream) {
  TXiDocumentJoint& documents = *BaseXiKS()->XiDocumentJoint();
  documents.ControlerArticleExiste(ANumeroDocumentJoint);
  if (!AStream) LeverDocumentJoint<TResultatBaseContexteIncorrect>();
  TTransactionService transaction(*this);
  // Replaces the content only: the file keeps its number, and the document's name is untouched.
  Fichiers()->ModifierFichier(documents.Lire(ANumeroDocumentJoint).NumeroFichierExterne, AStream, false);
  // Read after the file step, so the write below starts from the article as it stands at that
  // point.
  TypeDocumentJoint document = documents.Lire(ANumeroDocumentJoint);
  document.PathOriginalSurClient = APathOriginalSurClient;
  documents.ModifierArticle(ANumeroDocumentJoint, document);
  transaction.Terminer(nullptr);
}

void TServiceDocumentJoint::ModifierNom(uint32_t ANumeroDocumentJoint, const QString& ANomDocumentJoint) {
  TXiDocumentJoint& documents = *BaseXiKS()->XiDocumentJoint();
  documents.ControlerArticleExiste(ANumeroDocumentJoint);
  const TypeDocumentJoint document = documents.Lire(ANumeroDocumentJoint);
  // The same teacher's folder, a new last part (refused before the rename).
  QString chemin;
  documents.CheminRelatifDuFichier(document.NumeroRessource, ANomDocumentJoint, chemin);
  // The document's name lives in the file's path, so the article itself is not written. With a
  // single write, no transaction is opened here.
  Fichiers()->ModifierNomFichier(document.NumeroFichierExterne, chemin, true);
}

void TServiceDocumentJoint::AjouterAuProgrammeContenu(uint32_t ANumeroDocumentJoint, uint32_t ANumeroProgrammeContenu) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiDocumentJoint()->ControlerArticleExiste(ANumeroDocumentJoint);
  base.XiProgrammeContenu()->ControlerArticleExiste(ANumeroProgrammeContenu);
  TXiRelationDocumentJoint& liens = *base.XiRelationDocumentJoint();
  // An ident of 0 means no link yet. Linking document 7 to content 3 finds 0 and creates the link;
  // doing it again finds that link and raises, so a pair is never linked twice here.
  if (liens.IdentParDocumentEtContenu(ANumeroDocumentJoint, ANumeroProgrammeContenu) != 0)
    LeverDocumentJoint<TResultatBaseCreationImpossible>();
  TypeRelationDocumentJoint lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroDocumentJoint = ANumeroDocumentJoint;
  lien.NumeroProgrammeContenu = ANumeroProgrammeContenu;
  liens.CreerArticle(lien);
}

void TServiceDocumentJoint::EnleverAuProgrammeContenu(uint32_t ANumeroDocumentJoint, uint32_t ANumeroProgrammeContenu) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiDocumentJoint()->ControlerArticleExiste(ANumeroDocumentJoint);
  base.XiProgrammeContenu()->ControlerArticleExiste(ANumeroProgrammeContenu);
  TXiRelationDocumentJoint& liens = *base.XiRelationDocumentJoint();
  const uint32_t lien = liens.IdentParDocumentEtContenu(ANumeroDocumentJoint, ANumeroProgrammeContenu);
  // Removing a link that does not exist is an error, not a silent success.
  if (lien == 0) LeverDocumentJoint<TResultatBaseArticleInexistant>();
  // Only the link goes. The document and its file stay, even when this was its last content.
  liens.SupprimerArticle(lien);
}

Ptr<IResultat> TServiceDocumentJoint::SupprimerTableau(std::span<const uint32_t> ATableauDocumentJoints,
                                                       TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  TXiDocumentJoint& documents = *base.XiDocumentJoint();
  // No transaction covers the whole array: the one opened for each document groups its links,
  // article and file. The option still goes to the common loop.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &documents,
                                  ATableauDocumentJoints, AOption, [&](uint32_t ADocument) -> Ptr<IResultat> {
                                    TTransactionService transaction(*this);
                                    documents.ControlerArticleExiste(ADocument);
                                    // Noted now, because the article that holds the number is gone
                                    // by the time the file is deleted.
                                    const uint32_t fichier = documents.Lire(ADocument).NumeroFichierExterne;
                                    TXiRelationDocumentJoint& liens = *base.XiRelationDocumentJoint();
                                    // Links go before the document, so none is left pointing to a
                                    // missing article.
                                    for (const uint32_t l : liens.IdentsParDocumentJoint(ADocument))
                                      liens.SupprimerArticle(l);
                                    documents.SupprimerArticle(ADocument);
                                    // The file goes last, once no article of this document refers
                                    // to it.
                                    Fichiers()->SupprimerFichier(fichier, true);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

bool TServiceDocumentJoint::RecupererDocumentJointClient(uint32_t ANumeroDocumentJoint, TFluxSerialisable*& AStream) {
  // Null until the content has been read, so an exception leaves the caller with no half-filled
  // stream.
  AStream = nullptr;
  TXiDocumentJoint& documents = *BaseXiKS()->XiDocumentJoint();
  documents.ControlerArticleExiste(ANumeroDocumentJoint);
  // Held locally so that an exception while the file is being read frees the stream.
  Detenu<TFluxSerialisable> flux = NouveauDetenu<TFluxSerialisable>(false);
  Fichiers()->GetStreamFichier(documents.Lire(ANumeroDocumentJoint).NumeroFichierExterne, flux.get());
  // Filling the stream leaves the position at its end; without the rewind a reader would start
  // after the data.
  flux->Flux().SetPosition(0);
  // From here the caller owns the stream.
  AStream = flux.release();
  // Failures are raised, so false is never returned.
  return true;
}

// The name given here must be the one used by RetirerServiceDocumentJoint, or the factory would
// stay registered.
void EnregistrerServiceDocumentJoint() {
  EnregistrerFabriqueServiceKS("TServiceDocumentJoint", &FabriquerServiceDocumentJoint);
}

void RetirerServiceDocumentJoint() { RetirerFabriqueServiceKS("TServiceDocumentJoint"); }

KS_CLASSE_DEFINIE(TServiceDocumentJoint)

}  // namespace ks
