/*
 * Turns client calls into row operations on three tables of a planning base: web publication
 * settings, web addresses and replaced interface texts. Each service takes its table from the base
 * at construction and keeps it in FTable. An edit reads the row whole, changes a few fields and
 * hands the whole record back, so unassigned columns keep their values. The replacement service
 * also tells subscribers, through the base's multicast invoker, that texts may have changed. The
 * makers at the end must be registered before the creation table can build any of these services.
 */
#include "services/administration/ServicesPublication.h"

#include "core/application/InvocateursMultiples.h"
#include "database/services/ServiceBase.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_PublicationSurInternet.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;

// Pairs a method with the parameter that carries its article number; for Creer that is the output
// parameter. The names are plain strings the C++ compiler does not check, so renaming a method or
// parameter has to be repeated here.
constexpr LP LiaisonsPublicationSurInternet[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierValeur", "ANumeroPublicationSurInternet"},
    {"ModifierIndice", "ANumeroPublicationSurInternet"},
    {"ModifierPublie", "ANumeroPublicationSurInternet"},
    {"Supprimer", "ANumeroPublicationSurInternet"},
};

// SupprimerTableau carries many numbers, so its entry points at the elements of the array
// parameter instead of a single number. TServiceModificationTraduction has no such table and
// passes an empty list: its methods take a switch and texts, not article numbers.
constexpr LP LiaisonsURL[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroURL"},
    {"SupprimerTableau", "ATableauURL.Elements"},
};

// One template serves the three classes, which works only while they share the constructor
// signature (list, net base, base). The new object is not returned to the caller of the maker.
template <class S>
void FabriquerServicePublication(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- publication settings ---------------------------------------------------------------

TServicePublicationSurInternet::TServicePublicationSurInternet(TListeProxiesServicesInvocables* AListeProxies,
                                                               TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPublicationSurInternet(),
                         IServicePublicationSurInternet::IID, LiaisonsPublicationSurInternet,
                         TypeDeClientAdministration),
      FTable(ABaseXiKS->XiPublicationSurInternet()) {}

// Returns the same table the constructor gives to the base class. It has static storage, so the
// span stays valid without an instance.
std::span<const TypeLiaisonParametre> TServicePublicationSurInternet::LiaisonsDeclarees() {
  return LiaisonsPublicationSurInternet;
}

void TServicePublicationSurInternet::Creer(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice,
                                           const QString& AValeur, TypeHttpVariable ATypeVariable,
                                           uint32_t& ANumeroCree, bool APublie, bool AModifie) {
  // Cleared before the checks, so that a refused or failed creation leaves 0 in the output rather
  // than a number the caller passed in.
  ANumeroCree = 0;
  ExigerAdministrateur();
  // Checked before the record is built, because an enumeration parameter can hold an integer that
  // matches no enumerator.
  VerifierEnumeration(ATypeVariable);
  TypePublicationSurInternet r;
  FTable->InitialiserNouvelArticle(r);
  r.IdentPere = AIdentPere;
  r.Nom = ANom;
  r.Indice = AIndice;
  r.Valeur = AValeur;
  r.ValeurParDefaut = AValeur;
  r.TypeVariable = ATypeVariable;
  r.Publie = APublie;
  r.Modifie = AModifie;
  ANumeroCree = FTable->CreerArticle(r);
}

void TServicePublicationSurInternet::ModifierValeur(uint32_t ANumeroPublicationSurInternet, const QString& AValeur,
                                                    bool AModifie) {
  ExigerAdministrateur();
  TypePublicationSurInternet r;
  FTable->LireArticle(ANumeroPublicationSurInternet, r);
  // The flag is compared as well as the value, since confirming an unchanged value can still move
  // the default. Take value and default "80". A call ("90", true) gives value "90", default "80".
  // A following ("90", false) has an equal value but a different flag, so it goes on and makes the
  // default "90".
  if (r.Valeur == AValeur && bool(r.Modifie) == AModifie) return;
  r.Valeur = AValeur;
  if (!AModifie) r.ValeurParDefaut = AValeur;
  r.Modifie = AModifie;
  FTable->ModifierArticle(ANumeroPublicationSurInternet, r);
}

void TServicePublicationSurInternet::ModifierIndice(uint32_t ANumeroPublicationSurInternet, uint32_t AIndice) {
  ExigerAdministrateur();
  TypePublicationSurInternet r;
  FTable->LireArticle(ANumeroPublicationSurInternet, r);
  if (r.Indice == AIndice) return;
  r.Indice = AIndice;
  FTable->ModifierArticle(ANumeroPublicationSurInternet, r);
}

void TServicePublicationSurInternet::ModifierPublie(uint32_t ANumeroPublicationSurInternet, bool APublie,
                                                    bool AModifie) {
  ExigerAdministrateur();
  TypePublicationSurInternet r;
  FTable->LireArticle(ANumeroPublicationSurInternet, r);
  // Only the published state decides. With Publie true and Modifie true, a call (true, false)
  // returns here and Modifie stays true. Unlike ModifierValeur, the default value is never
  // touched.
  if (bool(r.Publie) == APublie) return;
  r.Publie = APublie;
  r.Modifie = AModifie;
  FTable->ModifierArticle(ANumeroPublicationSurInternet, r);
}

void TServicePublicationSurInternet::Supprimer(uint32_t ANumeroPublicationSurInternet) {
  ExigerAdministrateur();
  FTable->ControlerArticleExiste(ANumeroPublicationSurInternet);
  FTable->SupprimerArticle(ANumeroPublicationSurInternet);
}

// --- URLs ---------------------------------------------------------------------------------

TServiceURL::TServiceURL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiURL(), IServiceURL::IID, LiaisonsURL),
      FTable(ABaseXiKS->XiURL()) {}

std::span<const TypeLiaisonParametre> TServiceURL::LiaisonsDeclarees() { return LiaisonsURL; }

void TServiceURL::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeURL r;
  // Initialises the record before the name is set, so the fields not assigned here hold the
  // table's starting values.
  FTable->InitialiserNouvelArticle(r);
  r.Nom = ANom;
  ANumeroCree = FTable->CreerArticle(r);
}

void TServiceURL::ModifierNom(uint32_t ANumeroURL, const QString& ANom) {
  // Comes before the read, so a refused change stops before the row is loaded. There is no
  // comparison with the old name: a call with the same name still reaches ModifierArticle.
  VerifierArticleModifiable(FTable, ANumeroURL);
  TypeURL r;
  FTable->LireArticle(ANumeroURL, r);
  r.Nom = ANom;
  FTable->ModifierArticle(ANumeroURL, r);
}

// The lambda handles one element: the existence check comes first, so an unknown number raises
// before a nested transaction is opened for it. Terminer is reached only once SupprimerArticle has
// returned. The null result means the element has nothing to report.
Ptr<IResultat> TServiceURL::SupprimerTableau(std::span<const uint32_t> ATableauURL, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  FTable, ATableauURL, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    FTable->ControlerArticleExiste(ANumero);
                                    TTransactionService transaction(*this);
                                    FTable->SupprimerArticle(ANumero);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

// --- replacements of interface texts -----------------------------------------------------

TServiceModificationTraduction::TServiceModificationTraduction(TListeProxiesServicesInvocables* AListeProxies,
                                                               TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiModificationTraduction(),
                         IServiceModificationTraduction::IID, {}),
      FTable(ABaseXiKS->XiModificationTraduction()) {}

void TServiceModificationTraduction::NotifierModificationsTraduction() {
  // Both the manager and the invoker may be null; the notification is then skipped silently and
  // the caller's change still stands.
  if (TGestionnaireInvocateursMultiples* gestionnaire = BaseXiKS()->GestionnaireInvocateurs())
    if (Ptr<TObjInvocateurMultipleInterface> invocateur =
            gestionnaire->GetInvocateurMultiple<INotifieurModificationTraduction>())
      invocateur->InvocateurDe<INotifieurModificationTraduction>()->ApresModificationsTraduction();
}

void TServiceModificationTraduction::ModifierAvecRemplacement(bool AAvecRemplacement) {
  // The switch is set before the notification, so a subscriber that reads it back finds the new
  // value. If the setter raises, nobody is told.
  JeuParametres<IParametresModificationTraductionRW>(TypeParametresKS::pkModificationTraduction)
      .SetAvecRemplacement(AAvecRemplacement);
  NotifierModificationsTraduction();
}

void TServiceModificationTraduction::ModifierOuAjouterTraductions(std::span<const QString> AValeursDefauts,
                                                                  std::span<const QString> AValeursModifiees) {
  // Protects the indexing of AValeursModifiees in the loop below. Extra new texts are accepted and
  // ignored: with 2 default texts and 3 new ones, the third is never read.
  if (AValeursModifiees.size() < AValeursDefauts.size()) LeverContexteIncorrectReglages();
  TTransactionService transaction(*this);
  for (std::size_t i = 0; i < AValeursDefauts.size(); ++i) {
    const QString& defaut = AValeursDefauts[i];
    const QString& modifiee = AValeursModifiees[i];
    // Looked up again for each pair, so a default text given twice is handled in order, against
    // the table as the earlier pair left it. Example: "Salle" (no row) with "Room" creates a row;
    // "Cours" (row 7) with an empty text deletes row 7; "Prof" (no row) with an empty text is
    // skipped.
    const uint32_t numero = FTable->ArticleParValeurDefaut(defaut);
    // Number 0 means that no replacement exists for this default text.
    if (numero == 0) {
      if (modifiee.isEmpty()) continue;
      TypeModificationTraduction r;
      FTable->InitialiserNouvelArticle(r);
      r.ValeurDefaut = defaut;
      r.ValeurModifiee = modifiee;
      FTable->CreerArticle(r);
    } else if (modifiee.isEmpty()) {
      FTable->SupprimerArticle(numero);
    } else {
      TypeModificationTraduction r;
      FTable->LireArticle(numero, r);
      r.ValeurModifiee = modifiee;
      FTable->ModifierArticle(numero, r);
    }
  }
  // Subscribers run while the transaction is still open, and one that raises prevents Terminer
  // from being reached. They are called even when the loop changed nothing, for instance with
  // empty lists.
  NotifierModificationsTraduction();
  transaction.Terminer(nullptr);
}

// --- registration ------------------------------------------------------------------------

namespace {
struct TypeFabriquePublication {
  const char* Classe;
  TFabriqueServiceKS Fabrique;
};
// The single list behind both registration and removal, so the two cannot drift apart. A new
// service of this group needs a line here; its name is the key under which the maker is later
// withdrawn.
constexpr TypeFabriquePublication FabriquesPublication[] = {
    {"TServicePublicationSurInternet", &FabriquerServicePublication<TServicePublicationSurInternet>},
    {"TServiceURL", &FabriquerServicePublication<TServiceURL>},
    {"TServiceModificationTraduction", &FabriquerServicePublication<TServiceModificationTraduction>},
};
}  // namespace

void EnregistrerServicesPublication() {
  for (const TypeFabriquePublication& f : FabriquesPublication) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

void RetirerServicesPublication() {
  for (const TypeFabriquePublication& f : FabriquesPublication) RetirerFabriqueServiceKS(f.Classe);
}

KS_CLASSE_DEFINIE(TServicePublicationSurInternet)
KS_CLASSE_DEFINIE(TServiceURL)
KS_CLASSE_DEFINIE(TServiceModificationTraduction)

}  // namespace ks
