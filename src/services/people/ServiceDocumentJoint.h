// The attached documents' service (TServiceDocumentJoint): the documents a
// teacher attaches to the planning, each a row and an external file of kind 1
// named "<the teacher's Ident>\<name>" (ServicesFichierExterne.h), linked to
// programme contents; IServiceDocumentJoint for the clients' changes,
// IServiceDocumentJointServeur for a client's read of a document's bytes
// (whatever connection holds the exclusive use).
//
// Names. A document's name comes from the client and becomes the last part
// of a path: it is one bare file name (no "\", "/", ":", "..", NUL or other
// control character, not empty: core/system/CheminsSousRacine.h) or
// ENomFichierRefuse naming it, before any file or row is touched; so every
// document stays in its teacher's folder under the kind's root. The stream
// is required (TResultatBaseContexteIncorrect), the owner is a teacher
// (TResultatBaseContexteIncorrect for another kind of resource) that the
// connected user may change ("Article protégé" otherwise).
//
// Links. Linking a pair already linked is TResultatBaseCreationImpossible,
// unlinking a pair that is not, TResultatBaseArticleInexistant.
//
// Transactions and crashes. A creation (file, row, link), a new content, a
// rename and each deletion (links, row, file) run in one transaction of
// their own, nested in the call's: a refusal or a rollback takes the file
// back with the rows. What survives a crash is what ServicesFichierExterne.h
// says of its files (written whole or not at all, the former content copied
// aside first) with the rows as the base's journal holds them.
//
// Rights: none beyond the teacher's protection (a teacher's working files).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IServiceFichierExterne;

class TServiceDocumentJoint : public TServiceReferenceKS,
                              public virtual IServiceDocumentJoint,
                              public virtual IServiceDocumentJointServeur {
  KS_CLASSE_DECLAREE(TServiceDocumentJoint, TServiceReferenceKS)
  KS_INTERFACES(IServiceDocumentJoint, IServiceDocumentJointServeur, IInvokable)
 public:
  TServiceDocumentJoint(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroProfesseur, const QString& ANom, const QString& APathOriginalSurClient,
             TFluxSerialisable* AStream, uint32_t ANumeroProgrammeContenu, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroDocumentJoint, const QString& APathOriginalSurClient,
                TFluxSerialisable* AStream) override;
  void ModifierNom(uint32_t ANumeroDocumentJoint, const QString& ANomDocumentJoint) override;
  void AjouterAuProgrammeContenu(uint32_t ANumeroDocumentJoint, uint32_t ANumeroProgrammeContenu) override;
  void EnleverAuProgrammeContenu(uint32_t ANumeroDocumentJoint, uint32_t ANumeroProgrammeContenu) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauDocumentJoints,
                                  TypeOptionOperationTableau AOption) override;
  // AStream: a new stream (the caller frees it) holding the document's bytes.
  bool RecupererDocumentJointClient(uint32_t ANumeroDocumentJoint, TFluxSerialisable*& AStream) override;

 protected:
  // The clients' proxy, then the read's (its number bound, special authorisations 12).
  void DeclarerProxies() override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceDocumentJoint();
void RetirerServiceDocumentJoint();

}  // namespace ks
