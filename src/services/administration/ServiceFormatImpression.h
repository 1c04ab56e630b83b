// The print formats' service (TServiceFormatImpression,
// IServiceFormatImpression): each saved layout of a printed report is a row
// and an external file of the base (ServicesFichierExterne.h), of kind 4
// named "<name>.mimp" for a shared model, of kind 5 named "<name>" for a
// personal format, so that every client of the base shares it.
//
// Names. A format's name comes from the client and becomes a file name: it
// is one bare file name (no "\", "/", ":", "..", control character, not
// empty: core/system/CheminsSousRacine.h) or ENomFichierRefuse naming it,
// before any file or row is touched; the external-file service then keeps
// the path under the kind's root. A kind outside the two is ERangeError
// "Valeur hors limites"; a missing stream TResultatBaseContexteIncorrect; a
// name another format of the kind holds, the table's unique key.
//
// Rights: "Impressions" for every change (creation, name, content,
// deletions); reading a format and comparing it with its file need none.
//
// Transactions and crashes. Creer, ModifierNom, ModifierStreamFichier and
// the deletions run in one transaction of their own with the external-file
// service's changes (nested, so the call's rollback undoes the file too):
// what survives a crash is what ServicesFichierExterne.h says of its files
// (a file rewritten whole or not at all, its former content copied aside
// first) with the row as the base's journal holds it.
//
// Dates. DateModification is the time of the last change of a model's name
// or content, and of a personal format's name; replacing a personal
// format's content keeps it.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_FormatImpression.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IServiceFichierExterne;

class TServiceFormatImpression : public TServiceReferenceKS, public virtual IServiceFormatImpression {
  KS_CLASSE_DECLAREE(TServiceFormatImpression, TServiceReferenceKS)
  KS_INTERFACES(IServiceFormatImpression, IInvokable)
 public:
  TServiceFormatImpression(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANomDuFormat, TypeGenreFormatImpression AGenreFormat,
             TFluxSerialisable* AStreamFichier) override;
  void ModifierNom(uint32_t ANumeroFormatImpression, const QString& ANomDuFormat) override;
  void RecupererStreamFichier(uint32_t ANumeroFormatImpression, TFluxSerialisable* AStreamFichier) override;
  void ModifierStreamFichier(uint32_t ANumeroFormatImpression, TFluxSerialisable* AStreamFichier) override;
  void Supprimer(uint32_t ANumeroFormatImpression) override;
  void SupprimerArticle(uint32_t ANumeroFormatImpression) override;
  void VerifierStreamFichier(uint32_t ANumeroFormatImpression, bool& AFichierSynchrone) override;

 protected:
  // The reads may run whatever connection holds the exclusive use.
  void CompleterDescription(IInfoServiceInvocable* ADescription) override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();
  void Supprimer(uint32_t ANumeroFormatImpression, bool AAvecFichierPhysique);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServiceFormatImpression();
void RetirerServiceFormatImpression();

}  // namespace ks
