/*
 * Keeps programmes and their ordered contents as rows of the tables reached through BaseXiKS(),
 * which are the state the two services share. A call checks that the rows it names exist, copies a
 * row out, changes the copy and writes it back. Copying or deleting a programme goes down to its
 * contents through the IServiceProgrammeContenu found in the proxies' list, and from there to the
 * attached documents' service. Bulk calls hand ExecuterOperationTableau a function that treats one
 * element inside its own transaction. The makers at the top are entered in the creation table by
 * EnregistrerServicesProgramme.
 */
#include "services/timetable/ServicesProgramme.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

// Read back as ServicesProgramme_RS_HorsLimites(), the text ModifierNoOrdre raises for a position
// below 1.
KS_CHAINE_RESSOURCE(ServicesProgramme, HorsLimites, "Valeur hors limites")

namespace {

using TTL = TypeTableLiaison;
using OPro = TypeOptionOperationTableau;

// Each entry ties a method and one of its parameters, both written as text, to a table;
// ".Elements" marks an array parameter, and an entry without a third value takes the type's
// default. The compiler does not compare these texts with the signatures, so renaming a method or
// parameter means changing its entry too.
constexpr TypeLiaisonParametre LiaisonsProgramme[] = {
    {"Creer", "ANumeroRessource", TTL::Ressource},
    {"Creer", "ANumeroCree"},
    {"DupliquerTableau", "ATableauProgramme.Elements"},
    {"DupliquerTableau", "ATableauProgrammeDupliques.Elements"},
    {"ModifierNom", "ANumeroProgramme"},
    {"SupprimerTableau", "ATableauProgrammes.Elements"},
    {"AssocierUnService", "ANumeroProgramme"},
    {"AssocierUnService", "ATableauRessource.Elements", TTL::Ressource},
    {"AssocierUnService", "ATableauProf.Elements", TTL::Ressource},
    {"AssocierUnService", "ANumeroMatiere", TTL::Matiere},
    {"EnleverLeServiceAssocie", "ANumeroProgramme"},
};

// Same layout as LiaisonsProgramme. Creer and CreerXNouveaux name TTL::Programme because their
// first number is a programme, while the numbers they answer are left at the default.
constexpr TypeLiaisonParametre LiaisonsProgrammeContenu[] = {
    {"Creer", "ANumeroProgramme", TTL::Programme},
    {"Creer", "ANumeroCree"},
    {"CreerXNouveaux", "ANumeroProgramme", TTL::Programme},
    {"CreerXNouveaux", "ANumerosCrees.Elements"},
    {"DupliquerTableau", "ATableauProgrammeContenu.Elements"},
    {"DupliquerTableau", "ATableauProgrammeContenuDupliques.Elements"},
    {"ModifierNom", "ANumeroProgrammeContenu"},
    {"ModifierDescription", "ANumeroProgrammeContenu"},
    {"ModifierNoOrdre", "ANumeroProgrammeContenu"},
    {"ModifierNbSeance", "ANumeroProgrammeContenu"},
    {"ModifierDelai", "ANumeroProgrammeContenu"},
    {"SupprimerTableau", "ATableauProgrammeContenus.Elements"},
    {"AjouterURLs", "ANumeroContenu"},
    {"AjouterURLs", "ATableauURL.Elements", TTL::URL},
    {"EnleverURLs", "ANumeroContenu"},
    {"EnleverURLs", "ATableauURL.Elements", TTL::URL},
};

// The new service is not returned: the maker only passes on the list and the two bases that the
// constructor expects.
void FabriquerServiceProgramme(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceProgramme>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceProgrammeContenu(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceProgrammeContenu>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// The bulk copy of AElements by ACopier (one transaction each), the numbers
// made ascending in ACrees also when the loop is stopped.
template <class FCopie>
Ptr<IResultat> DupliquerChaqueProgramme(TServiceBaseTransactionnel& AService, TXiClientServeur_* ATable,
                                        std::span<const uint32_t> AElements, TCardinalDynArray& ACrees,
                                        TypeOptionOperationTableau AOption, FCopie&& ACopier) {
  // Emptied first, so numbers left by an earlier call never mix with this one's.
  ACrees.clear();
  // A set rather than an array: it gives the ascending order with no separate sort.
  std::set<uint32_t> crees;
  Ptr<IResultat> resultat;
  try {
    // Aucune goes with the transaction opened inside the function: each element stands or falls
    // alone, so a failing copy does not undo those finished before it.
    resultat = ExecuterOperationTableau(AService, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                        ATable, AElements, AOption, [&](uint32_t AElement) -> Ptr<IResultat> {
                                          TTransactionService transaction(AService);
                                          const uint32_t cree = ACopier(AElement);
                                          transaction.Terminer(nullptr);
                                          // Noted only after Terminer. If ACopier or Terminer
                                          // throws, this line is not reached and the number of an
                                          // undone copy is not answered.
                                          crees.insert(cree);
                                          return nullptr;
                                        });
  } catch (const Exception&) {
    // The caller gets the exception and still learns which copies exist, since those transactions
    // are already finished.
    ACrees.assign(crees.begin(), crees.end());
    throw;
  }
  ACrees.assign(crees.begin(), crees.end());
  return resultat;
}

}  // namespace

// --- programmes -------------------------------------------------------------------------------

TServiceProgramme::TServiceProgramme(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiProgramme(), IServiceProgramme::IID,
                          LiaisonsProgramme) {}

// The array has static storage, so the span stays valid for the whole run.
std::span<const TypeLiaisonParametre> TServiceProgramme::LiaisonsDeclarees() { return LiaisonsProgramme; }

void TServiceProgramme::Creer(uint32_t ANumeroRessource, const QString& ANom, uint32_t& ANumeroCree) {
  // Set to 0 before the checks, so a call that throws leaves 0 and not an old number.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  base.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  TXiProgramme& programmes = *base.XiProgramme();
  TypeProgramme programme;
  // The row is initialised by the table first and the known fields are set after it; in the other
  // order the initialisation could overwrite them.
  programmes.InitialiserNouvelArticle(programme);
  programme.NoRessource = ANumeroRessource;
  programme.Nom = ANom;
  ANumeroCree = programmes.CreerArticle(programme);
}

// Copies one programme with its contents and answers the new number. It opens no transaction
// itself: DupliquerChaqueProgramme wraps the call, so a failure halfway also undoes the programme
// row made by Creer.
uint32_t TServiceProgramme::Dupliquer(uint32_t AProgramme) {
  TBaseXiKS& base = *BaseXiKS();
  TXiProgramme& programmes = *base.XiProgramme();
  programmes.ControlerArticleExiste(AProgramme);
  // Held by value, because rows are added to the same table further down while the source's owner
  // is still needed.
  const TypeProgramme source = programmes.Lire(AProgramme);
  // The first copy name no programme of the owner carries.
  TNomCopie noms;
  noms.Init(source.Nom, QString(), QString(), cLongueurCopieProgramme, cEssaisCopieProgramme, false);
  // The owner's programmes are listed once, before the copy exists; only the candidate name
  // changes from one turn to the next.
  const TCardinalDynArray siens = programmes.IdentsParRessource(source.NoRessource);
  QString nom;
  for (;;) {
    nom = noms.ProchainNomDestination();
    const bool pris = std::any_of(siens.begin(), siens.end(), [&](uint32_t p) { return programmes.Lire(p).Nom == nom; });
    // Two ways out: a name none of the owner's programmes has, or the last permitted candidate,
    // which is then kept as it is. The second exit guarantees that the loop ends.
    if (!pris || noms.NombreMaximalEssaiAtteint()) break;
  }
  uint32_t copie = 0;
  Creer(source.NoRessource, nom, copie);
  // Each content through the contents' service, its links and documents with it.
  TXiProgrammeContenu& contenus = *base.XiProgrammeContenu();
  // Contents of the source, not of the copy; the copy starts with none and is filled below.
  const TCardinalDynArray sources = contenus.IdentsParProgramme(AProgramme);
  if (sources.empty()) return copie;
  const Ptr<IServiceProgrammeContenu> service = ServiceRequis<IServiceProgrammeContenu>(ListeProxies());
  for (const uint32_t c : sources) {
    const TypeProgrammeContenu contenu = contenus.Lire(c);
    uint32_t nouveau = 0;
    // Creer puts the new content last in the copy and gives it default values, so the fields of
    // the source are set one by one afterwards.
    service->Creer(copie, contenu.Nom, nouveau);
    service->ModifierDescription(nouveau, contenu.Description);
    service->ModifierNbSeance(nouveau, contenu.NbSeance);
    // Restores the source's position without exchange. If the contents come in the order 3, 1, 2,
    // the first is created at 1 and set to 3, the second created at 4 and set to 1, the third
    // created at 4 and set to 2. With exchange the first would stay at 1, as nobody holds position
    // 3 yet.
    service->ModifierNoOrdre(nouveau, contenu.NoOrdre, false);
    service->ModifierDelai(nouveau, contenu.Delai);
    TCardinalDynArray urls;
    base.XiRelationURLProgrammeContenu()->NumerosURLsDuContenu(c, urls);
    for (const uint32_t u : urls) {
      // AjouterURLs takes a span, hence the array of one element.
      const uint32_t une[] = {u};
      service->AjouterURLs(nouveau, une);
    }
    TCardinalDynArray documents;
    base.XiRelationDocumentJoint()->DocumentsJointsDuProgrammeContenu(c, documents);
    if (!documents.empty()) {
      const Ptr<IServiceDocumentJoint> joints = ServiceRequis<IServiceDocumentJoint>(ListeProxies());
      // The same document number is attached to the new content as well; no new document is
      // created here.
      for (const uint32_t d : documents) joints->AjouterAuProgrammeContenu(d, nouveau);
    }
  }
  return copie;
}

Ptr<IResultat> TServiceProgramme::DupliquerTableau(std::span<const uint32_t> ATableauProgramme,
                                                   TCardinalDynArray& ATableauProgrammeDupliques,
                                                   TypeOptionOperationTableau AOption) {
  return DupliquerChaqueProgramme(*this, BaseXiKS()->XiProgramme(), ATableauProgramme, ATableauProgrammeDupliques,
                                  AOption, [&](uint32_t AProgramme) { return Dupliquer(AProgramme); });
}

void TServiceProgramme::ModifierNom(uint32_t ANumeroProgramme, const QString& ANomProgramme) {
  TXiProgramme& programmes = *BaseXiKS()->XiProgramme();
  programmes.ControlerArticleExiste(ANumeroProgramme);
  // A copy of the whole row is changed and written back, so the fields other than Nom keep the
  // values just read.
  TypeProgramme programme = programmes.Lire(ANumeroProgramme);
  programme.Nom = ANomProgramme;
  programmes.ModifierArticle(ANumeroProgramme, programme);
}

Ptr<IResultat> TServiceProgramme::SupprimerTableau(std::span<const uint32_t> ATableauProgrammes,
                                                   TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  base.XiProgramme(), ATableauProgrammes, AOption,
                                  [&](uint32_t AProgramme) -> Ptr<IResultat> {
                                    // Covers the associations, the contents and the programme
                                    // together. An exception in one of these steps leaves before
                                    // Terminer, and the transactions opened by the nested calls
                                    // are part of this one.
                                    TTransactionService transaction(*this);
                                    base.XiProgramme()->ControlerArticleExiste(AProgramme);
                                    // Must come before SupprimerArticle below: it checks that the
                                    // programme still exists, and would throw once the row is
                                    // gone.
                                    EnleverLeServiceAssocie(AProgramme);
                                    const TCardinalDynArray contenus =
                                        base.XiProgrammeContenu()->IdentsParProgramme(AProgramme);
                                    // The contents go before their programme, through their own
                                    // service, so that their links and documents are detached too.
                                    // The nested call answers its outcome as a result, which goes
                                    // through LeverSiErreurHoraire before the programme row is
                                    // touched.
                                    if (!contenus.empty())
                                      LeverSiErreurHoraire(ServiceRequis<IServiceProgrammeContenu>(ListeProxies())
                                                               ->SupprimerTableau(contenus, OPro::OOT_AnnulerSiErreur));
                                    base.XiProgramme()->SupprimerArticle(AProgramme);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

// Writes one relation row per distinct resource, all with the same IdentRPR. The programme and the
// subject must exist. The call returns quietly, with nothing written, when ATableauRessource is
// empty, when the programme's owner is not in ATableauProf, or when the owner already has this
// service.
void TServiceProgramme::AssocierUnService(uint32_t ANumeroProgramme, std::span<const uint32_t> ATableauRessource,
                                          std::span<const uint32_t> ATableauProf, uint32_t ANumeroMatiere) {
  TBaseXiKS& base = *BaseXiKS();
  TXiProgramme& programmes = *base.XiProgramme();
  programmes.ControlerArticleExiste(ANumeroProgramme);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  if (ATableauRessource.empty()) return;
  const uint32_t proprietaire = programmes.Lire(ANumeroProgramme).NoRessource;
  if (std::find(ATableauProf.begin(), ATableauProf.end(), proprietaire) == ATableauProf.end()) return;
  // Teachers and other resources are merged into one set, as the relation rows do not tell them
  // apart. Teachers {3} and resources {7, 3} give {3, 7}.
  std::set<uint32_t> voulues(ATableauProf.begin(), ATableauProf.end());
  voulues.insert(ATableauRessource.begin(), ATableauRessource.end());
  TXiRelationProgrammeRessource& relations = *base.XiRelationProgrammeRessource();
  // The same service already associated with one of the owner's programmes.
  for (const uint32_t p : programmes.IdentsParRessource(proprietaire)) {
    // Rebuilt for each programme: its rows for this subject are grouped by IdentRPR, one group
    // being one service. Rows of another subject are left out before grouping.
    std::map<uint32_t, std::set<uint32_t>> services;
    for (const uint32_t r : relations.IdentsParProgramme(p)) {
      const TypeRelationProgrammeRessource& relation = relations.Lire(r);
      if (relation.NumeroMatiere == ANumeroMatiere) services[relation.IdentRPR].insert(relation.NumeroRessource);
    }
    // The sets must be equal, not merely overlap. For wanted {3, 7}, a group {3, 7} stops the
    // call, while {3, 7, 9} or {3} does not.
    for (const auto& [identRPR, ressources] : services)
      if (ressources == voulues) return;
  }
  // Takes the first gap, not the highest plus one: with 1, 2 and 4 in use the answer is 3. A
  // number whose rows were all removed can therefore serve again for another service, so it should
  // not be kept as a lasting reference.
  uint32_t identRPR = 1;
  while (!relations.IdentsParIdentRPR(identRPR).empty()) ++identRPR;
  std::set<uint32_t> faites;
  auto associer = [&](uint32_t ARessource) {
    // A resource present in both lists, or twice in one, gets a single row. The duplicate test
    // above relies on sets too, so both treat repeats alike.
    if (!faites.insert(ARessource).second) return;
    TypeRelationProgrammeRessource relation;
    relations.InitialiserNouvelArticle(relation);
    relation.NumeroProgramme = ANumeroProgramme;
    relation.NumeroMatiere = ANumeroMatiere;
    relation.NumeroRessource = ARessource;
    relation.IdentRPR = identRPR;
    relations.CreerArticle(relation);
  };
  for (const uint32_t r : ATableauRessource) associer(r);
  for (const uint32_t t : ATableauProf) associer(t);
}

// Removes the relation rows of the programme whatever their IdentRPR, so several associated
// services go at once. Having none is no error. The resources and subjects themselves are not
// touched.
void TServiceProgramme::EnleverLeServiceAssocie(uint32_t ANumeroProgramme) {
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  base.XiProgramme()->ControlerArticleExiste(ANumeroProgramme);
  TXiRelationProgrammeRessource& relations = *base.XiRelationProgrammeRessource();
  for (const uint32_t r : relations.IdentsParProgramme(ANumeroProgramme)) relations.SupprimerArticle(r);
  transaction.Terminer(nullptr);
}

// Removes one service by the number its rows share, without naming a programme. Nothing is checked
// beforehand: a number no row uses deletes nothing and raises nothing.
void TServiceProgramme::EnleverLeServiceAssocieI(uint32_t AIdentRPR) {
  TXiRelationProgrammeRessource& relations = *BaseXiKS()->XiRelationProgrammeRessource();
  TTransactionService transaction(*this);
  for (const uint32_t r : relations.IdentsParIdentRPR(AIdentRPR)) relations.SupprimerArticle(r);
  transaction.Terminer(nullptr);
}

// --- contents ---------------------------------------------------------------------------------

TServiceProgrammeContenu::TServiceProgrammeContenu(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiProgrammeContenu(),
                          IServiceProgrammeContenu::IID, LiaisonsProgrammeContenu) {}

std::span<const TypeLiaisonParametre> TServiceProgrammeContenu::LiaisonsDeclarees() { return LiaisonsProgrammeContenu; }

void TServiceProgrammeContenu::Creer(uint32_t ANumeroProgramme, const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  base.XiProgramme()->ControlerArticleExiste(ANumeroProgramme);
  TXiProgrammeContenu& contenus = *base.XiProgrammeContenu();
  // Starting from 0 gives the first content position 1. The highest position is used and not the
  // number of contents, so with positions 1, 2 and 5 the new one gets 6 and cannot collide.
  int32_t dernier = 0;
  for (const uint32_t c : contenus.IdentsParProgramme(ANumeroProgramme)) dernier = std::max(dernier, contenus.NoOrdreDe(c));
  TypeProgrammeContenu contenu;
  contenus.InitialiserNouvelArticle(contenu);
  contenu.NoProgramme = ANumeroProgramme;
  contenu.Nom = ANom;
  contenu.Description.clear();
  contenu.Delai = -1;
  contenu.NbSeance = 1;
  contenu.NoOrdre = dernier + 1;
  ANumeroCree = contenus.CreerArticle(contenu);
}

// Creates ANombre unnamed contents. Each goes through Creer, which looks up the last position
// again, so they follow one another: after 1 and 2, three new ones get 3, 4 and 5. With ANombre at
// 0 the programme is still checked and the list comes back empty.
void TServiceProgrammeContenu::CreerXNouveaux(uint32_t ANumeroProgramme, uint32_t ANombre,
                                              TCardinalDynArray& ANumerosCrees) {
  ANumerosCrees.clear();
  BaseXiKS()->XiProgramme()->ControlerArticleExiste(ANumeroProgramme);
  for (uint32_t i = 0; i < ANombre; ++i) {
    uint32_t cree = 0;
    Creer(ANumeroProgramme, QString(), cree);
    ANumerosCrees.push_back(cree);
  }
  // Orders the answer by number, without relying on how the table hands numbers out.
  std::sort(ANumerosCrees.begin(), ANumerosCrees.end());
}

uint32_t TServiceProgrammeContenu::Copier(uint32_t AContenu) {
  TBaseXiKS& base = *BaseXiKS();
  TXiProgrammeContenu& contenus = *base.XiProgrammeContenu();
  contenus.ControlerArticleExiste(AContenu);
  const TypeProgrammeContenu source = contenus.Lire(AContenu);
  uint32_t copie = 0;
  Creer(source.NoProgramme, QString(), copie);
  // The row is read again after Creer to keep the position and programme it was given. Writing the
  // source row here instead would give two contents the same position.
  TypeProgrammeContenu rangee = contenus.Lire(copie);
  rangee.Description = source.Description;
  rangee.NbSeance = source.NbSeance;
  rangee.Delai = source.Delai;
  contenus.ModifierArticle(copie, rangee);
  TCardinalDynArray urls;
  base.XiRelationURLProgrammeContenu()->NumerosURLsDuContenu(AContenu, urls);
  // Adds all the links in one call; the copy points to the same URL numbers as the source.
  if (!urls.empty()) AjouterURLs(copie, urls);
  TCardinalDynArray documents;
  base.XiRelationDocumentJoint()->DocumentsJointsDuProgrammeContenu(AContenu, documents);
  if (!documents.empty()) {
    const Ptr<IServiceDocumentJoint> joints = ServiceRequis<IServiceDocumentJoint>(ListeProxies());
    for (const uint32_t d : documents) joints->AjouterAuProgrammeContenu(d, copie);
  }
  return copie;
}

Ptr<IResultat> TServiceProgrammeContenu::DupliquerTableau(std::span<const uint32_t> ATableauProgrammeContenu,
                                                          TCardinalDynArray& ATableauProgrammeContenuDupliques,
                                                          TypeOptionOperationTableau AOption) {
  // The shared loop opens the transaction around Copier, so the row, its links and its documents
  // appear together or not at all.
  return DupliquerChaqueProgramme(*this, BaseXiKS()->XiProgrammeContenu(), ATableauProgrammeContenu,
                                  ATableauProgrammeContenuDupliques, AOption,
                                  [&](uint32_t AContenu) { return Copier(AContenu); });
}

namespace {
// Common path of the one-field changes: check, copy the row, let AChangement alter the copy, write
// it back. A missing number throws before AChangement runs. The values are not checked here, so a
// range rule belongs in the caller, as in ModifierNoOrdre.
template <class F>
void ModifierContenuProgramme(TXiProgrammeContenu& AContenus, uint32_t ANumero, F&& AChangement) {
  AContenus.ControlerArticleExiste(ANumero);
  TypeProgrammeContenu contenu = AContenus.Lire(ANumero);
  AChangement(contenu);
  AContenus.ModifierArticle(ANumero, contenu);
}
}  // namespace

void TServiceProgrammeContenu::ModifierNom(uint32_t ANumeroProgrammeContenu, const QString& ANomProgrammeContenu) {
  ModifierContenuProgramme(*BaseXiKS()->XiProgrammeContenu(), ANumeroProgrammeContenu,
                           [&](TypeProgrammeContenu& c) { c.Nom = ANomProgrammeContenu; });
}

void TServiceProgrammeContenu::ModifierDescription(uint32_t ANumeroProgrammeContenu,
                                                   const QString& ADescriptionProgrammeContenu) {
  ModifierContenuProgramme(*BaseXiKS()->XiProgrammeContenu(), ANumeroProgrammeContenu,
                           [&](TypeProgrammeContenu& c) { c.Description = ADescriptionProgrammeContenu; });
}

// With AAvecInversion two contents swap positions: for A, B, C at 1, 2, 3, moving C to 1 gives A 3
// and leaves B at 2. Without it only this content's position is written, and nothing prevents
// another from holding the same one. Copying and deletion use that plain form, because they pass
// through such states before the order is complete.
void TServiceProgrammeContenu::ModifierNoOrdre(uint32_t ANumeroProgrammeContenu, int32_t ANoOrdreProgrammeContenu,
                                               bool AAvecInversion) {
  if (ANoOrdreProgrammeContenu < 1) throw ERangeError(ServicesProgramme_RS_HorsLimites());
  TXiProgrammeContenu& contenus = *BaseXiKS()->XiProgrammeContenu();
  contenus.ControlerArticleExiste(ANumeroProgrammeContenu);
  // A copy, so the old position is still at hand for the other content once rows start changing.
  const TypeProgrammeContenu contenu = contenus.Lire(ANumeroProgrammeContenu);
  if (AAvecInversion) {
    // The content at that position takes this one's; none there: nothing changes.
    uint32_t autre = 0;
    for (const uint32_t c : contenus.IdentsParProgramme(contenu.NoProgramme))
      if (c != ANumeroProgrammeContenu && contenus.NoOrdreDe(c) == ANoOrdreProgrammeContenu) autre = c;
    // Also the way out when the content already holds the requested position, as it is excluded
    // from the search itself.
    if (autre == 0) return;
    // Joins the two writes: after the first alone, both contents would hold the same position.
    TTransactionService transaction(*this);
    ModifierContenuProgramme(contenus, autre, [&](TypeProgrammeContenu& c) { c.NoOrdre = contenu.NoOrdre; });
    ModifierContenuProgramme(contenus, ANumeroProgrammeContenu,
                             [&](TypeProgrammeContenu& c) { c.NoOrdre = ANoOrdreProgrammeContenu; });
    transaction.Terminer(nullptr);
    return;
  }
  ModifierContenuProgramme(contenus, ANumeroProgrammeContenu,
                           [&](TypeProgrammeContenu& c) { c.NoOrdre = ANoOrdreProgrammeContenu; });
}

void TServiceProgrammeContenu::ModifierNbSeance(uint32_t ANumeroProgrammeContenu, int32_t ANbSeanceProgrammeContenu) {
  ModifierContenuProgramme(*BaseXiKS()->XiProgrammeContenu(), ANumeroProgrammeContenu,
                           [&](TypeProgrammeContenu& c) { c.NbSeance = ANbSeanceProgrammeContenu; });
}

void TServiceProgrammeContenu::ModifierDelai(uint32_t ANumeroProgrammeContenu, int32_t ADelaiProgrammeContenu) {
  ModifierContenuProgramme(*BaseXiKS()->XiProgrammeContenu(), ANumeroProgrammeContenu,
                           [&](TypeProgrammeContenu& c) { c.Delai = ADelaiProgrammeContenu; });
}

Ptr<IResultat> TServiceProgrammeContenu::SupprimerTableau(std::span<const uint32_t> ATableauProgrammeContenus,
                                                          TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  TXiProgrammeContenu& contenus = *base.XiProgrammeContenu();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &contenus, ATableauProgrammeContenus,
      AOption, [&](uint32_t AContenu) -> Ptr<IResultat> {
        // One transaction per content covers detaching, deleting and renumbering, so a failure
        // cannot leave a gap in the positions.
        TTransactionService transaction(*this);
        contenus.ControlerArticleExiste(AContenu);
        // Taken before the deletion, as the programme and the old position are needed afterwards.
        // It is read for each element in turn: when contents 2 and 3 are deleted together, the
        // second has already moved to 2 and is read there.
        const TypeProgrammeContenu contenu = contenus.Lire(AContenu);
        TCardinalDynArray documents;
        base.XiRelationDocumentJoint()->DocumentsJointsDuProgrammeContenu(AContenu, documents);
        if (!documents.empty()) {
          const Ptr<IServiceDocumentJoint> joints = ServiceRequis<IServiceDocumentJoint>(ListeProxies());
          for (const uint32_t d : documents) joints->EnleverAuProgrammeContenu(d, AContenu);
        }
        TCardinalDynArray urls;
        base.XiRelationURLProgrammeContenu()->NumerosURLsDuContenu(AContenu, urls);
        // Must precede SupprimerArticle, since EnleverURLs throws if the content no longer exists.
        if (!urls.empty()) EnleverURLs(AContenu, urls);
        contenus.SupprimerArticle(AContenu);
        // The later contents move back by one: positions stay consecutive.
        for (const uint32_t c : contenus.IdentsParProgramme(contenu.NoProgramme)) {
          // Deleting position 2 out of 1 to 4 turns 3 into 2 and 4 into 3, while 1 stays. The
          // plain form of ModifierNoOrdre is needed: with exchange, moving 3 to the now empty
          // position 2 would change nothing.
          const int32_t ordre = contenus.NoOrdreDe(c);
          if (ordre > contenu.NoOrdre) ModifierNoOrdre(c, ordre - 1, false);
        }
        transaction.Terminer(nullptr);
        return nullptr;
      });
}

// Links the content to each URL, and throws at the first URL that does not exist. The answer is
// null in every case that returns; failures come as exceptions.
Ptr<IResultat> TServiceProgrammeContenu::AjouterURLs(uint32_t ANumeroContenu, std::span<const uint32_t> ATableauURL) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiProgrammeContenu()->ControlerArticleExiste(ANumeroContenu);
  TXiRelationURLProgrammeContenu& liens = *base.XiRelationURLProgrammeContenu();
  for (const uint32_t u : ATableauURL) {
    base.XiURL()->ControlerArticleExiste(u);
    // 0 means that no link exists yet. A URL already linked, or repeated in the array, is passed
    // over, so a pair gets one row and the call can be repeated.
    if (liens.IdentParContenuEtURL(ANumeroContenu, u) != 0) continue;
    TypeRelationURLProgrammeContenu lien;
    liens.InitialiserNouvelArticle(lien);
    lien.NumeroProgrammeContenu = ANumeroContenu;
    lien.NumeroURL = u;
    liens.CreerArticle(lien);
  }
  return nullptr;
}

// Deletes the link rows and leaves the URLs themselves in place. A URL that is not linked to this
// content is skipped, and its existence is not checked.
Ptr<IResultat> TServiceProgrammeContenu::EnleverURLs(uint32_t ANumeroContenu, std::span<const uint32_t> ATableauURL) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiProgrammeContenu()->ControlerArticleExiste(ANumeroContenu);
  TXiRelationURLProgrammeContenu& liens = *base.XiRelationURLProgrammeContenu();
  for (const uint32_t u : ATableauURL)
    if (const uint32_t lien = liens.IdentParContenuEtURL(ANumeroContenu, u)) liens.SupprimerArticle(lien);
  return nullptr;
}

// The texts are the keys of the creation table: RetirerServicesProgramme must use exactly the same
// ones, or a maker stays registered.
void EnregistrerServicesProgramme() {
  EnregistrerFabriqueServiceKS("TServiceProgramme", &FabriquerServiceProgramme);
  EnregistrerFabriqueServiceKS("TServiceProgrammeContenu", &FabriquerServiceProgrammeContenu);
}

// Withdraws the makers in the reverse order of their registration.
void RetirerServicesProgramme() {
  RetirerFabriqueServiceKS("TServiceProgrammeContenu");
  RetirerFabriqueServiceKS("TServiceProgramme");
}

KS_CLASSE_DEFINIE(TServiceProgramme)
KS_CLASSE_DEFINIE(TServiceProgrammeContenu)

}  // namespace ks
