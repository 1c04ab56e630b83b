/*
 * Maintains curricula and modules, the subjects they carry, the quotas of those subjects per
 * course type, and the assignment of curricula to resources, through four services over one shared
 * base. A subject row serves curricula and modules alike: its genre and element number tell which
 * one owns it. The curriculum and module services handle their own rows and call on the subject
 * and family services to copy or delete what hangs on them. Deletions go from the dependent rows
 * up to the owner inside a transaction. Bulk methods apply an operation entry by entry and gather
 * the failures in a result.
 */
#include "services/timetable/ServicesCursus.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServicesCursus, HorsLimites, "Valeur hors limites")

namespace {

using TTL = TypeTableLiaison;
using OCur = TypeOptionOperationTableau;
using GApp = TypeGenreApport;
using NApp = TypeNatureApport;
using GRCur = TypeGenreRessource;

// The copies' labels: at most 100 characters, 50 candidates.
constexpr int32_t cLongueurCopieCursus = 100;
// Bounds the search in LibelleCopieCursus, which may read the whole table again for every
// candidate name.
constexpr int32_t cEssaisCopieCursus = 50;

// A row ties a parameter, found by method and parameter name, to the table its numbers refer to.
// Rows without a table stand for this service's own table, the subject rows. Where the table is
// ParGenreApport, the last field names the parameter whose value decides between curriculum and
// module. The names are plain text, so a renamed method or parameter in the interface must be
// renamed here too.
constexpr TypeLiaisonParametre LiaisonsMatiereCursus[] = {
    {"CreerLibelle", "ANumeroCree", TTL::LibelleMatiereCursus},
    {"CreerPourLElementDuGenre", "ANumeroMatiere", TTL::Matiere},
    {"CreerPourLElementDuGenre", "ANumeroElement", TTL::ParGenreApport, false, "AGenre"},
    {"CreerPourLElementDuGenre", "ANumeroLibelle", TTL::LibelleMatiereCursus},
    {"CreerPourLElementDuGenre", "ANumeroCree"},
    {"AjouterMatieresPourElementsDuGenre", "ATableauMatieres.Elements", TTL::Matiere},
    {"AjouterMatieresPourElementsDuGenre", "ATableauElements.Elements", TTL::ParGenreApport, false, "AGenre"},
    {"ModifierMatieresDesLibelles", "ATableauMatieresAjoutees.Elements", TTL::Matiere},
    {"ModifierMatieresDesLibelles", "ATableauMatieresEnlevees.Elements", TTL::Matiere},
    {"ModifierMatieresDesLibelles", "ATableauLibelles.Elements", TTL::LibelleMatiereCursus},
    {"DupliquerLesMatieresDeLElementDuGenre", "ANumeroElementADupliquer", TTL::ParGenreApport, false, "AGenre"},
    {"DupliquerLesMatieresDeLElementDuGenre", "ANumeroNouvelElement", TTL::ParGenreApport, false, "AGenre"},
    {"ModifierNature", "ANumeroMatiereCursus"},
    {"ModifierQuotite", "ANumeroMatiereCursus"},
    {"ModifierQuotite", "ANumeroType", TTL::TypologieCours},
    {"ModifierQuotite", "ANumeroCree", TTL::ApportCursus},
    {"ModifierQuotitesPourTableau", "ATableauMatieresCursus.Elements"},
    {"ModifierQuotitesPourTableau", "ANumeroType", TTL::TypologieCours},
    {"ModifierTableauLibelles", "ATableauLibelles.Elements", TTL::LibelleMatiereCursus},
    {"ModifierNaturePourTableau", "ATableauMatieresCursus.Elements"},
    {"Supprimer", "ANumeroMatiereCursus"},
    {"SupprimerTableau", "ATableauMatieresCursus.Elements"},
    {"SupprimerMatieresPourTableau", "ATableauMatieresCursus.Elements"},
    {"SupprimerMatieresPourTableau", "ATableauLibelles.Elements", TTL::LibelleMatiereCursus},
    {"SupprimerApportsDeLElementDuGenre", "ANumeroElement", TTL::ParGenreApport, false, "AGenre"},
    {"SupprimerApportDeLElementDuGenreEtMatiere", "ANumeroElement", TTL::ParGenreApport, false, "AGenre"},
    {"SupprimerApportDeLElementDuGenreEtMatiere", "ANumeroMatiere", TTL::Matiere},
    {"SupprimerApportsDeLElementDuGenreEtTableauMatieres", "ATableauMatieres.Elements", TTL::Matiere},
    {"SupprimerApportsDeLElementDuGenreEtTableauMatieres", "ANumeroElement", TTL::ParGenreApport, false, "AGenre"},
    {"EnleverApportCursus", "ANumeroApportCursus", TTL::ApportCursus},
    {"EnleverTableauApportsCursus", "ATableauApportsCursus.Elements", TTL::ApportCursus},
};

// Rows without a table mean curricula here, which is why Dupliquer lists both its source and its
// copy that way. Enlever takes numbers of four different tables, so its arrays must not be mixed
// up: curricula, modules, subject rows and labels.
constexpr TypeLiaisonParametre LiaisonsCursus[] = {
    {"Creer", "ANumeroCree"},
    {"AjouterModule", "ANumeroCursus"},
    {"AjouterModule", "ANumeroModule", TTL::Module},
    {"AjouterModule", "ANumeroCree", TTL::RelationCursusModule},
    {"AjouterModules", "ANumeroCursus"},
    {"AjouterModules", "ATableauModules.Elements", TTL::Module},
    {"AjouterModulesPourTableau", "ATableauCursus.Elements"},
    {"AjouterModulesPourTableau", "ATableauModules.Elements", TTL::Module},
    {"Dupliquer", "ANumeroCursusADupliquer"},
    {"Dupliquer", "ANumeroCree"},
    {"DupliquerTableau", "ATableauCursus.Elements"},
    {"DupliquerTableau", "ACursusCrees.Elements"},
    {"ModifierLibelle", "ANumeroCursus"},
    {"ModifierCode", "ANumeroCursus"},
    {"ModifierProprio", "ANumeroCursus"},
    {"ModifierProprio", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"ModifierProprioTableau", "ATableauCursus.Elements"},
    {"ModifierProprioTableau", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"Supprimer", "ANumeroCursus"},
    {"SupprimerTableau", "ATableauCursus.Elements"},
    {"EnleverModule", "ANumeroCursus"},
    {"EnleverModule", "ANumeroModule", TTL::Module},
    {"EnleverTableauModules", "ANumeroCursus"},
    {"EnleverTableauModules", "ATableauModules.Elements", TTL::Module},
    {"Enlever", "ATableauCursus.Elements"},
    {"Enlever", "ATableauModules.Elements", TTL::Module},
    {"Enlever", "ATableauMatieresCursus.Elements", TTL::MatiereCursus},
    {"Enlever", "ATableauLibelles.Elements", TTL::LibelleMatiereCursus},
};

// Rows without a table mean assignments, the rows that join a resource to a curriculum.
// ANumeroRessourceCursus is such a number, while ANumeroCursus is the number of the curriculum
// itself; the two are not interchangeable.
constexpr TypeLiaisonParametre LiaisonsRessourceCursus[] = {
    {"AffecterUnCursusALaRessource", "ANumeroRessource", TTL::Ressource},
    {"AffecterUnCursusALaRessource", "ANumeroCursus", TTL::Cursus},
    {"AffecterUnCursusALaRessource", "ANumeroPeriode", TTL::Periode},
    {"AffecterUnCursusALaRessource", "ANumeroCree"},
    {"AffecterUnCursusAuxRessources", "ATableauRessources.Elements", TTL::Ressource},
    {"AffecterUnCursusAuxRessources", "ANumeroCursus", TTL::Cursus},
    {"AffecterUnCursusAuxRessources", "ANumeroPeriode", TTL::Periode},
    {"AffecterLesCursusDeLaRessource", "ANumeroRessourceInit", TTL::Ressource},
    {"AffecterLesCursusDeLaRessource", "ANumeroRessourceDest", TTL::Ressource},
    {"AffecterLesNumerosCursusParPeriode", "ANumeroRessource", TTL::Ressource},
    {"AffecterLesNumerosCursusParPeriode", "ANumerosPeriodes.Elements", TTL::Periode},
    {"AffecterLesNumerosCursusParPeriode", "ANumerosCursus.Elements", TTL::Cursus},
    {"PersonnaliserLeCursus", "ANumeroRessourceCursus"},
    {"PersonnaliserLeCursus", "ANumeroMatiereCursus", TTL::MatiereCursus},
    {"PersonnaliserLeCursus", "ANumeroType", TTL::TypologieCours},
    {"PersonnaliserTableauCursus", "ATableauRessourceCursus.Elements"},
    {"PersonnaliserTableauCursus", "ANumeroMatiereCursus", TTL::MatiereCursus},
    {"PersonnaliserTableauCursus", "ANumeroType", TTL::TypologieCours},
    {"PersonnaliserCursusDeRessourcesEtTypeTableau", "ATableauRessources.Elements", TTL::Ressource},
    {"PersonnaliserCursusDeRessourcesEtTypeTableau", "ANumeroType", TTL::TypologieCours},
    {"EnleverCursusAuxRessourcesTableau", "ATableauRessources.Elements", TTL::Ressource},
    {"EnleverCursusAuxRessourcesTableau", "ANumeroCursus", TTL::Cursus},
    {"EnleverTousLesCursusDeLaRessource", "ANumeroRessource", TTL::Ressource},
    {"EnleverTousLesCursusAuTableau", "ATableauRessources.Elements", TTL::Ressource},
    {"EnleverToutesLesPersonnalisationsDApportCursus", "ANumeroApportCursus", TTL::ApportCursus},
    {"ModifierCursusDeRessourcePourPeriode", "ANumeroRessource", TTL::Ressource},
    {"ModifierCursusDeRessourcePourPeriode", "ANumeroCursus", TTL::Cursus},
    {"ModifierCursusDeRessourcePourPeriode", "ANumeroPeriode", TTL::Periode},
};

// Rows without a table mean modules. The owner given to ModifierProprio and ModifierProprioTableau
// is the one kind of number here that belongs to another table.
constexpr TypeLiaisonParametre LiaisonsModule[] = {
    {"Creer", "ANumeroCree"},
    {"CreerAvecCode", "ANumeroCree"},
    {"Dupliquer", "ANumeroModuleADupliquer"},
    {"Dupliquer", "ANumeroCree"},
    {"DupliquerTableau", "ATableauModules.Elements"},
    {"DupliquerTableau", "AModulesCrees.Elements"},
    {"ModifierLibelle", "ANumeroModule"},
    {"ModifierCode", "ANumeroModule"},
    {"ModifierProprio", "ANumeroModule"},
    {"ModifierProprio", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"ModifierProprioTableau", "ATableauModules.Elements"},
    {"ModifierProprioTableau", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"Supprimer", "ANumeroModule"},
    {"SupprimerTableau", "ATableauModules.Elements"},
};

// Builds a result of type R and raises the exception made from it. Callers count on this never
// returning: the statements after a failed test have no other protection.
template <class R>
[[noreturn]] void LeverCursus() {
  Nouveau<R>()->CreerException()->Declencher();
}

// An enum filled from a received number can hold a value outside its named members. Without this
// test TableDuGenre would take any such value for a module, since it compares with the curriculum
// genre alone.
void VerifierGenreApport(GApp AGenre) {
  if (AGenre != GApp::ApportCursus && AGenre != GApp::ApportModule) throw ERangeError(ServicesCursus_RS_HorsLimites());
}

// The code below compares a nature with NA_AuChoix only, so an unknown value would pass for a
// compulsory subject if it were not refused here.
void VerifierNatureApport(NApp ANature) {
  if (ANature != NApp::NA_Obligatoire && ANature != NApp::NA_AuChoix)
    throw ERangeError(ServicesCursus_RS_HorsLimites());
}

// The count of failures of a bulk result (0 for nil).
int32_t EchecsTableauCursus(const Ptr<IResultat>& AResultat) {
  // A result that exists but is not a bulk result also counts as 0 failures, because the interface
  // query then gives null.
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(AResultat.get());
  return tableau ? tableau->NombreErreurs() : 0;
}

// The first candidate of the copy names of ALibelle that no row of ATable
// holds with ACode (the last one when the tries run out).
template <class TTable>
QString LibelleCopieCursus(TTable& ATable, const QString& ALibelle, const QString& ACode) {
  TNomCopie noms;
  noms.Init(ALibelle, QString(), QString(), cLongueurCopieCursus, cEssaisCopieCursus, false);
  // The numbers are read once, before the loop, while the rows are compared again for each
  // candidate. Nothing is created in between, so the list stays valid.
  const TCardinalDynArray numeros = ATable.GetNumerosArticles();
  QString candidat;
  for (;;) {
    candidat = noms.ProchainNomDestination();
    const bool pris = std::any_of(numeros.begin(), numeros.end(), [&](uint32_t n) {
      const auto& r = ATable.Lire(n);
      // Label and code must both match for a name to count as taken. A row with the same label
      // under code "S2" does not block a copy that keeps code "S1".
      return r.Libelle == candidat && r.Code == ACode;
    });
    if (!pris || noms.NombreMaximalEssaiAtteint()) return candidat;
  }
}

// The numbers of the copies made, ascending without duplicates.
void TrierCreesCursus(const std::set<uint32_t>& ACrees, TCardinalDynArray& ANumeros) {
  ANumeros.assign(ACrees.begin(), ACrees.end());
}

// The four factories share one signature so that EnregistrerServicesCursus can pass their
// addresses to the creation table.
void FabriquerServiceMatiereCursus(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMatiereCursus>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceCursus(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCursus>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceRessourceCursus(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceRessourceCursus>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceModule(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceModule>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- subjects of curricula and modules -------------------------------------------------------

TServiceMatiereCursus::TServiceMatiereCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMatiereCursus(),
                          IServiceMatiereCursus::IID, LiaisonsMatiereCursus) {}

// This is the same array that the constructor hands to the base class; a change of table must be
// made in both places.
std::span<const TypeLiaisonParametre> TServiceMatiereCursus::LiaisonsDeclarees() { return LiaisonsMatiereCursus; }

// The genre is checked before the choice, so the last return can only mean a module. Methods that
// call this first therefore need no genre test of their own.
TXiClientServeur_* TServiceMatiereCursus::TableDuGenre(TypeGenreApport AGenre) {
  VerifierGenreApport(AGenre);
  if (AGenre == GApp::ApportCursus) return BaseXiKS()->XiCursus();
  return BaseXiKS()->XiModule();
}

void TServiceMatiereCursus::CreerLibelle(const QString& ALibelle, uint32_t& ANumeroCree) {
  // Zeroed before anything can raise, so a caller that catches the exception reads 0 and not an
  // older number. The other creating methods follow the same rule.
  ANumeroCree = 0;
  // An empty text is refused, so an optional subject cannot be put under a new label that has no
  // name.
  if (ALibelle.isEmpty()) LeverCursus<TResultatBaseCreationImpossible>();
  TXiLibelleMatiereCursus& libelles = *BaseXiKS()->XiLibelleMatiereCursus();
  TypeLibelleMatiereCursus libelle;
  libelles.InitialiserNouvelArticle(libelle);
  libelle.Libelle = ALibelle;
  ANumeroCree = libelles.CreerArticle(libelle);
}

// Creates one subject row for a curriculum or a module. The bulk methods that add subjects come
// through here, so the checks on right, genre, nature and references apply to each of their
// entries as well.
void TServiceMatiereCursus::CreerPourLElementDuGenre(uint32_t ANumeroMatiere, TypeGenreApport AGenre,
                                                     uint32_t ANumeroElement, TypeNatureApport ANature,
                                                     uint32_t ANumeroLibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  VerifierGenreApport(AGenre);
  VerifierNatureApport(ANature);
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  TypeMatiereCursus apport;
  apports.InitialiserNouvelArticle(apport);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  // The element number has a meaning only together with its genre: 12 may exist both as a
  // curriculum and as a module, so the table must be chosen by genre before the number is checked.
  TableDuGenre(AGenre)->ControlerArticleExiste(ANumeroElement);
  // The second argument lets 0 through. A compulsory subject is created with label 0, as
  // AjouterMatieresPourElementsDuGenre does.
  base.XiLibelleMatiereCursus()->ControlerArticleExiste(ANumeroLibelle, true);
  apport.GenreApport = AGenre;
  apport.NumeroElement = ANumeroElement;
  apport.NumeroMatiere = ANumeroMatiere;
  apport.Nature = ANature;
  apport.NumeroLibelle = ANumeroLibelle;
  ANumeroCree = apports.CreerArticle(apport);
  transaction.Terminer(nullptr);
}

// Creates a row for each pair of element and subject. For an optional nature the label is found or
// made once per element and then shared by all its subjects. With 3 elements and 4 subjects the
// result receives 12 records; if one element fails at its label and the option lets the run go on,
// that element gives one record instead of four, which makes 9.
Ptr<IResultat> TServiceMatiereCursus::AjouterMatieresPourElementsDuGenre(std::span<const uint32_t> ATableauMatieres,
                                                                         TypeGenreApport AGenre,
                                                                         std::span<const uint32_t> ATableauElements,
                                                                         TypeNatureApport ANature,
                                                                         const QString& ALibelle,
                                                                         TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  VerifierGenreApport(AGenre);
  VerifierNatureApport(ANature);
  Exiger(Droit::ModifierCursus);
  // Tested after the right, so a user without it is refused even when there is nothing to add. The
  // caller must expect a null result here.
  if (ATableauMatieres.empty()) return nullptr;
  TBaseXiKS& base = *BaseXiKS();
  const TRequetesCursus& requetes = *base.Requetes().Cursus;
  // Under option 0 the first failure takes every element back.
  std::optional<TTransactionService> transaction;
  // Under the other options no outer transaction is opened. Each creation then ends its own
  // transaction in CreerPourLElementDuGenre, and the rows already made stay when a later one
  // fails.
  if (AOption == OCur::OOT_AnnulerSiErreur) transaction.emplace(*this);
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Creation, false, TableDuGenre(AGenre));
  for (const uint32_t element : ATableauElements) {
    uint32_t libelle = 0;
    bool libelleCree = false;
    if (ANature == NApp::NA_AuChoix) {
      try {
        // A label with this text that the element already has is reused, so the new subjects join
        // the existing choice group. 0 means that none was found.
        libelle = requetes.ChercherLibelleDeElement(element, AGenre, ALibelle);
        if (libelle == 0) {
          // CreerPourLElementDuGenre also checks the element, but only after the label would have
          // been written. Checking here keeps a label from being made for an element that does not
          // exist.
          TableDuGenre(AGenre)->ControlerArticleExiste(element);
          TCardinalDynArray cursus;
          // A label text must be unique throughout a curriculum, modules included. For a module
          // the search therefore covers every curriculum that contains it; a module linked to none
          // gives an empty list and needs no search.
          if (AGenre == GApp::ApportCursus)
            cursus = {element};
          else
            cursus = base.XiRelationCursusModule()->NumerosCursusDuModule(element);
          // The last argument is 0 because the label has no row yet. ModifierTableauLibelles
          // passes the number of the label being renamed instead.
          if (!cursus.empty() && requetes.LibelleDejaUtilise(ALibelle, cursus, 0))
            LeverCursus<TResultatBaseLibelleMatiereExisteDansCursus>();
          CreerLibelle(ALibelle, libelle);
          libelleCree = true;
        }
      } catch (const Exception& e) {
        // Without its label none of the element's subjects can be created, so the failure is
        // recorded once, against the element, and the loop moves on to the next one.
        resultat->AjouterException(e, element, AOption);
        continue;
      }
    }
    // Together with libelleCree this decides the clean-up after the subject loop: a label goes
    // only if this call made it and not one subject was added under it.
    bool unSucces = false;
    for (const uint32_t matiere : ATableauMatieres) {
      try {
        uint32_t cree = 0;
        CreerPourLElementDuGenre(matiere, AGenre, element, ANature, libelle, cree);
      } catch (const Exception& e) {
        resultat->AjouterException(e, element, AOption);
        continue;
      }
      unSucces = true;
      // A null error records this pair as done. It stands after the catch, so a pair is recorded
      // either as a failure or as a success, not both.
      resultat->AjouterErreur(nullptr, element, AOption);
    }
    // A label this call made for the element and that no subject joined
    // goes again; an existing choice group is never touched here.
    if (!unSucces && libelleCree && base.XiLibelleMatiereCursus()->ArticleExiste(libelle))
      base.XiLibelleMatiereCursus()->SupprimerArticle(libelle);
  }
  // Reached only when no exception has left the loop. If AjouterException raises under the
  // cancelling option, the guard is destroyed without this call and the whole addition is taken
  // back.
  if (transaction) transaction->Terminer(nullptr);
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

// Adds subjects to each label, then removes others from the label's element. The order matters:
// deleting the last subject of a label makes Supprimer delete the label too. To replace subject A
// by B under a label that holds only A, B joins first, then A goes and the label survives; the
// other way round B would find no label to join.
Ptr<IResultat> TServiceMatiereCursus::ModifierMatieresDesLibelles(std::span<const uint32_t> ATableauMatieresAjoutees,
                                                                  std::span<const uint32_t> ATableauMatieresEnlevees,
                                                                  TypeGenreApport AGenre,
                                                                  std::span<const uint32_t> ATableauLibelles,
                                                                  TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  VerifierGenreApport(AGenre);
  Exiger(Droit::ModifierCursus);
  if (ATableauMatieresAjoutees.empty() && ATableauMatieresEnlevees.empty()) return nullptr;
  TBaseXiKS& base = *BaseXiKS();
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, base.XiMatiere());
  for (const uint32_t libelle : ATableauLibelles) {
    // The owner is read before any change to the label, since the removals below can delete the
    // label itself. Both inner loops work on this one element.
    const uint32_t element = base.Requetes().Cursus->NumeroElementDuLibelle(libelle);
    for (const uint32_t matiere : ATableauMatieresAjoutees) {
      try {
        uint32_t cree = 0;
        // The nature is fixed rather than asked for: a subject that joins a label belongs to a
        // choice group and is optional.
        CreerPourLElementDuGenre(matiere, AGenre, element, NApp::NA_AuChoix, libelle, cree);
      } catch (const Exception& e) {
        resultat->AjouterException(e, matiere, AOption);
        continue;
      }
      resultat->AjouterErreur(nullptr, matiere, AOption);
    }
    for (const uint32_t matiere : ATableauMatieresEnlevees) {
      try {
        SupprimerApportDeLElementDuGenreEtMatiere(element, AGenre, matiere);
      } catch (const Exception& e) {
        resultat->AjouterException(e, matiere, AOption);
        continue;
      }
      resultat->AjouterErreur(nullptr, matiere, AOption);
    }
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

// Copies the subjects of one element to another of the same genre, with their labels and quotas.
// Labels are copied, not shared, because renaming or deleting a shared one would reach the
// original as well. Personalisations are left out: they belong to the assignments of resources,
// and the new element has none through this copy.
void TServiceMatiereCursus::DupliquerLesMatieresDeLElementDuGenre(uint32_t ANumeroElementADupliquer,
                                                                  TypeGenreApport AGenre,
                                                                  uint32_t ANumeroNouvelElement) {
  TXiClientServeur_* elements = TableDuGenre(AGenre);
  elements->ControlerArticleExiste(ANumeroElementADupliquer);
  elements->ControlerArticleExiste(ANumeroNouvelElement);
  TBaseXiKS& base = *BaseXiKS();
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  TXiApportCursus& quotas = *base.XiApportCursus();
  TTransactionService transaction(*this);
  // Maps each source label to its copy so that the grouping is kept. If two subjects share label 7
  // and the first makes label 12, the second finds 12 here and joins it; a subject under label 8
  // gets a new label of its own.
  std::map<uint32_t, uint32_t> nouveauxLibelles;
  for (const uint32_t numero : apports.IdentsParElementEtGenreApport(ANumeroElementADupliquer, AGenre)) {
    // A copy of the row and not a reference, as rows are added to this same table while it is
    // still in use.
    const TypeMatiereCursus source = apports.Lire(numero);
    uint32_t libelle = 0;
    // Both conditions are needed. A subject that is not optional loses its label in the copy and
    // gets 0, even if the source row still carries a number.
    if (source.NumeroLibelle != 0 && source.Nature == NApp::NA_AuChoix) {
      auto trouve = nouveauxLibelles.find(source.NumeroLibelle);
      if (trouve == nouveauxLibelles.end()) {
        CreerLibelle(base.XiLibelleMatiereCursus()->Lire(source.NumeroLibelle).Libelle, libelle);
        trouve = nouveauxLibelles.emplace(source.NumeroLibelle, libelle).first;
      }
      libelle = trouve->second;
    }
    TypeMatiereCursus copie;
    apports.InitialiserNouvelArticle(copie);
    copie.NumeroMatiere = source.NumeroMatiere;
    copie.GenreApport = AGenre;
    copie.NumeroElement = ANumeroNouvelElement;
    copie.Nature = source.Nature;
    copie.NumeroLibelle = libelle;
    const uint32_t cree = apports.CreerArticle(copie);
    TTransactionService transactionQuotas(*this);
    // The copied quotas hang on the new subject row, with the same course type and the same
    // amount. Keeping the source number in NumeroMatiereCursus would give the original a second
    // quota per type.
    for (const uint32_t q : quotas.IdentsParMatiereCursus(numero)) {
      const TypeApportCursus quota = quotas.Lire(q);
      TypeApportCursus nouveau;
      quotas.InitialiserNouvelArticle(nouveau);
      nouveau.NumeroMatiereCursus = cree;
      nouveau.NumeroType = quota.NumeroType;
      nouveau.QuotiteMatiere = quota.QuotiteMatiere;
      quotas.CreerArticle(nouveau);
    }
    transactionQuotas.Terminer(nullptr);
  }
  transaction.Terminer(nullptr);
}

void TServiceMatiereCursus::ModifierNature(uint32_t ANumeroMatiereCursus, TypeNatureApport ANature) {
  VerifierNatureApport(ANature);
  Exiger(Droit::ModifierCursus);
  TXiMatiereCursus& apports = *BaseXiKS()->XiMatiereCursus();
  VerifierArticleModifiable(&apports, ANumeroMatiereCursus);
  TypeMatiereCursus apport = apports.Lire(ANumeroMatiereCursus);
  // The nature alone changes and NumeroLibelle stays as it was. A compulsory subject can therefore
  // still carry a label number, which is why the copy of an element's subjects tests both fields.
  apport.Nature = ANature;
  apports.ModifierArticle(ANumeroMatiereCursus, apport);
}

Ptr<IResultat> TServiceMatiereCursus::ModifierNaturePourTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                                                TypeNatureApport ANature,
                                                                TypeOptionOperationTableau AOption) {
  // This is the form the simple bulk methods take: the table the numbers belong to, the numbers,
  // the option, and a function for one entry. Returning null means success and raising means
  // failure, so the single-item method keeps its checks and needs no knowledge of the bulk call.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiMatiereCursus(), ATableauMatieresCursus, AOption,
                                  [&](uint32_t AApport) -> Ptr<IResultat> {
                                    ModifierNature(AApport, ANature);
                                    return nullptr;
                                  });
}

// Sets the quota of one subject for one course type; a duration of 0 means no quota and is not
// stored. With an existing row, 60 updates it and returns its number, while 0 removes it and
// returns 0. Without a row, 60 creates one and returns the new number, while 0 does nothing and
// returns 0.
void TServiceMatiereCursus::ModifierQuotite(uint32_t ANumeroMatiereCursus, uint32_t ANumeroType, int32_t ADuree,
                                            uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  base.XiMatiereCursus()->ControlerArticleExiste(ANumeroMatiereCursus);
  base.XiTypologieCours()->ControlerArticleExiste(ANumeroType);
  TXiApportCursus& quotas = *base.XiApportCursus();
  // The search by subject and type comes before any creation, which keeps this method from adding
  // a second quota for the same pair.
  const uint32_t quota = quotas.IdentParMatiereCursusEtType(ANumeroMatiereCursus, ANumeroType);
  if (quota != 0) {
    // The removal goes through EnleverApportCursus and not straight to the table, because
    // personalisations may point at this quota and must leave with it.
    if (ADuree == 0) return EnleverApportCursus(quota);
    TypeApportCursus rangee = quotas.Lire(quota);
    rangee.QuotiteMatiere = ADuree;
    quotas.ModifierArticle(quota, rangee);
    // The number of the updated row is returned although nothing was created, so a caller gets the
    // quota's number in both cases.
    ANumeroCree = quota;
    return;
  }
  if (ADuree == 0) return;
  TypeApportCursus rangee;
  quotas.InitialiserNouvelArticle(rangee);
  rangee.NumeroMatiereCursus = ANumeroMatiereCursus;
  rangee.NumeroType = ANumeroType;
  rangee.QuotiteMatiere = ADuree;
  ANumeroCree = quotas.CreerArticle(rangee);
}

Ptr<IResultat> TServiceMatiereCursus::ModifierQuotitesPourTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                                                  uint32_t ANumeroType, int32_t ADuree,
                                                                  TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiMatiereCursus(), ATableauMatieresCursus, AOption,
                                  [&](uint32_t AApport) -> Ptr<IResultat> {
                                    // Needed only to receive the quota's number, which the bulk
                                    // call does not pass on.
                                    uint32_t cree = 0;
                                    ModifierQuotite(AApport, ANumeroType, ADuree, cree);
                                    return nullptr;
                                  });
}

// Renames labels while keeping each text unique within a curriculum and its modules. The genre
// applies to the whole list, so one call should hold labels of curricula or labels of modules, not
// both: it decides how the owner's number is read.
Ptr<IResultat> TServiceMatiereCursus::ModifierTableauLibelles(std::span<const uint32_t> ATableauLibelles,
                                                              const QString& ALibelle, TypeGenreApport AGenreApport,
                                                              TypeOptionOperationTableau AOption) {
  VerifierGenreApport(AGenreApport);
  TBaseXiKS& base = *BaseXiKS();
  TXiLibelleMatiereCursus& libelles = *base.XiLibelleMatiereCursus();
  const TRequetesCursus& requetes = *base.Requetes().Cursus;
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, &libelles, ATableauLibelles, AOption,
      [&](uint32_t ALibelleNumero) -> Ptr<IResultat> {
        // Asked inside the entry's function, so a missing right is treated under AOption like any
        // other failure of an entry.
        Exiger(Droit::ModifierCursus);
        libelles.ControlerArticleExiste(ALibelleNumero);
        TypeLibelleMatiereCursus libelle = libelles.Lire(ALibelleNumero);
        // An unchanged text counts as a success without a search or a write.
        if (libelle.Libelle == ALibelle) return nullptr;
        const uint32_t element = requetes.NumeroElementDuLibelle(ALibelleNumero);
        TCardinalDynArray cursus;
        if (AGenreApport == GApp::ApportModule) {
          // The module is searched by itself first. One that is linked to no curriculum gives an
          // empty list below, the second search is then skipped, and a clash inside the module
          // would otherwise go unnoticed.
          if (requetes.LibelleDejaUtiliseDansModule(ALibelle, element, ALibelleNumero))
            LeverCursus<TResultatBaseLibelleMatiereExisteDansCursus>();
          cursus = base.XiRelationCursusModule()->NumerosCursusDuModule(element);
        } else if (element != 0) {
          // With owner 0 there is no curriculum to search; the list stays empty and the label is
          // renamed without the uniqueness test.
          cursus = {element};
        }
        if (!cursus.empty() && requetes.LibelleDejaUtilise(ALibelle, cursus, ALibelleNumero))
          LeverCursus<TResultatBaseLibelleMatiereExisteDansCursus>();
        VerifierArticleModifiable(&libelles, ALibelleNumero);
        libelle.Libelle = ALibelle;
        libelles.ModifierArticle(ALibelleNumero, libelle);
        return nullptr;
      });
}

// Deletes one subject row with everything that depends on it: the quotas, their personalisations,
// and the label when no other subject carries it. All of it shares one transaction, so a failure
// part-way leaves the subject whole.
void TServiceMatiereCursus::Supprimer(uint32_t ANumeroMatiereCursus) {
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(&apports, ANumeroMatiereCursus);
  // Copied before the deletion, because the label number is still needed once the row is gone.
  const TypeMatiereCursus apport = apports.Lire(ANumeroMatiereCursus);
  const TCardinalDynArray quotas = base.XiApportCursus()->IdentsParMatiereCursus(ANumeroMatiereCursus);
  // The bulk call reports failures in its result, so that result has to be turned into an
  // exception here. Otherwise the subject would be deleted while some of its quotas remained.
  if (!quotas.empty()) LeverSiErreurHoraire(EnleverTableauApportsCursus(quotas, OCur::OOT_AnnulerSiErreur));
  // Counted while the row still exists, so 1 means that this subject is the last one. With two
  // subjects under a label, the first deletion counts 2 and keeps the label, and the second counts
  // 1 and removes it.
  const bool dernier = apport.NumeroLibelle != 0 && apports.IdentsParLibelle(apport.NumeroLibelle).size() == 1;
  apports.SupprimerArticle(ANumeroMatiereCursus);
  // This must follow the deletion of the row. SupprimerLibelle deletes the subjects it still finds
  // under the label, so calling it earlier would lead straight back to this subject.
  if (dernier) SupprimerLibelle(apport.NumeroLibelle);
  transaction.Terminer(nullptr);
}

// Deletes a label and the subjects under it. This method and Supprimer call each other: for label
// 7 with subjects 20 and 21, deleting 20 leaves the label, and deleting 21 calls back here. That
// inner call finds no subject left and deletes the label, which ends the recursion.
void TServiceMatiereCursus::SupprimerLibelle(uint32_t ALibelle) {
  TXiLibelleMatiereCursus& libelles = *BaseXiKS()->XiLibelleMatiereCursus();
  Exiger(Droit::ModifierCursus);
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(&libelles, ALibelle);
  const TCardinalDynArray porteurs = BaseXiKS()->XiMatiereCursus()->IdentsParLibelle(ALibelle);
  if (!porteurs.empty()) LeverSiErreurHoraire(SupprimerTableau(porteurs, OCur::OOT_AnnulerSiErreur));
  // The last subject's deletion may have taken the label with it.
  if (libelles.ArticleExiste(ALibelle)) libelles.SupprimerArticle(ALibelle);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceMatiereCursus::SupprimerTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                                       TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiMatiereCursus(), ATableauMatieresCursus, AOption,
                                  [&](uint32_t AApport) -> Ptr<IResultat> {
                                    Supprimer(AApport);
                                    return nullptr;
                                  });
}

// Works in two passes, first the given subjects and then those of the given labels that are left.
// ANombreEchecs counts subjects in both: one failure in the first pass, plus a label that could
// not be deleted and still holds 3 subjects, gives 4.
void TServiceMatiereCursus::SupprimerMatieresPourTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                                         std::span<const uint32_t> ATableauLibelles,
                                                         int32_t& ANombreEchecs, TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCursus);
  ANombreEchecs = 0;
  TBaseXiKS& base = *BaseXiKS();
  ANombreEchecs = EchecsTableauCursus(SupprimerTableau(ATableauMatieresCursus, AOption));
  TXiLibelleMatiereCursus& libelles = *base.XiLibelleMatiereCursus();
  // Filtered after the first pass and not before it, because deleting the last subject of a label
  // removes the label as well. Such a label has met the request and must not come out as a
  // failure.
  TCardinalDynArray restants;
  for (const uint32_t l : ATableauLibelles)
    if (libelles.ArticleExiste(l)) restants.push_back(l);
  const Ptr<IResultat> resultat =
      ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &libelles,
                               restants, AOption, [&](uint32_t ALibelle) -> Ptr<IResultat> {
                                 SupprimerLibelle(ALibelle);
                                 return nullptr;
                               });
  // When no label failed, the count of the first pass stands as it is.
  if (EchecsTableauCursus(resultat) == 0) return;
  // A failed label is counted by the subjects it still carries; a label that is gone adds nothing.
  for (const uint32_t l : restants)
    if (libelles.ArticleExiste(l)) ANombreEchecs += int32_t(base.XiMatiereCursus()->IdentsParLibelle(l).size());
}

void TServiceMatiereCursus::SupprimerApportsDeLElementDuGenre(TypeGenreApport AGenre, uint32_t ANumeroElement,
                                                              TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TableDuGenre(AGenre)->ControlerArticleExiste(ANumeroElement);
  SupprimerTableau(BaseXiKS()->XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroElement, AGenre), AOption);
}

// Finds the row that joins the subject to the element, then deletes it through Supprimer, so that
// its quotas and a label left without subjects go too.
void TServiceMatiereCursus::SupprimerApportDeLElementDuGenreEtMatiere(uint32_t ANumeroElement, TypeGenreApport AGenre,
                                                                      uint32_t ANumeroMatiere) {
  TableDuGenre(AGenre)->ControlerArticleExiste(ANumeroElement);
  Supprimer(BaseXiKS()->XiMatiereCursus()->IdentParGenreElementMatiere(AGenre, ANumeroElement, ANumeroMatiere));
}

// The entries are subject numbers, hence the subject table in the bulk call, even though the rows
// deleted are those that join the subjects to the element.
Ptr<IResultat> TServiceMatiereCursus::SupprimerApportsDeLElementDuGenreEtTableauMatieres(
    std::span<const uint32_t> ATableauMatieres, uint32_t ANumeroElement, TypeGenreApport AGenre,
    TypeOptionOperationTableau AOption) {
  VerifierGenreApport(AGenre);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiMatiere(), ATableauMatieres, AOption,
                                  [&](uint32_t AMatiere) -> Ptr<IResultat> {
                                    SupprimerApportDeLElementDuGenreEtMatiere(ANumeroElement, AGenre, AMatiere);
                                    return nullptr;
                                  });
}

// Deletes a quota after the personalisations that refer to it. Taken the other way round, or
// without the common transaction, a failure could leave personalisations that name a quota no
// longer there.
void TServiceMatiereCursus::EnleverApportCursus(uint32_t ANumeroApportCursus) {
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  TXiApportCursus& quotas = *base.XiApportCursus();
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(&quotas, ANumeroApportCursus);
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  for (const uint32_t p : personnalisations.IdentsParApportCursus(ANumeroApportCursus))
    personnalisations.SupprimerArticle(p);
  quotas.SupprimerArticle(ANumeroApportCursus);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceMatiereCursus::EnleverTableauApportsCursus(std::span<const uint32_t> ATableauApportsCursus,
                                                                  TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiApportCursus(), ATableauApportsCursus, AOption,
                                  [&](uint32_t AQuota) -> Ptr<IResultat> {
                                    EnleverApportCursus(AQuota);
                                    return nullptr;
                                  });
}

// --- curricula and modules: what they share --------------------------------------------------

namespace {

// The common rows and operations of curricula (TypeCursus) and modules
// (TypeModule): the same fields, the same rules.
template <class TTable, class TRangee>
uint32_t CreerCursusOuModule(TTable& ATable, const QString& ALibelle, const QString& ACode) {
  // Only label and code are set here; the other fields keep what InitialiserNouvelArticle gives
  // them. That call comes first so that it cannot overwrite the two values.
  TRangee rangee;
  ATable.InitialiserNouvelArticle(rangee);
  rangee.Libelle = ALibelle;
  rangee.Code = ACode;
  return ATable.CreerArticle(rangee);
}

// Reads a copy of the row, lets AChangement alter it and writes it back whole, so fields the
// function does not touch keep their values and an exception in it leaves the table unchanged. The
// right is not checked here: the callers ask for it beforehand.
template <class TTable, class F>
void ModifierCursusOuModule(TTable& ATable, uint32_t ANumero, F&& AChangement) {
  ATable.ControlerArticleExiste(ANumero);
  auto rangee = ATable.Lire(ANumero);
  AChangement(rangee);
  ATable.ModifierArticle(ANumero, rangee);
}

}  // namespace

// --- curricula --------------------------------------------------------------------------------

TServiceCursus::TServiceCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                               TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCursus(), IServiceCursus::IID,
                          LiaisonsCursus) {}

std::span<const TypeLiaisonParametre> TServiceCursus::LiaisonsDeclarees() { return LiaisonsCursus; }

void TServiceCursus::Creer(const QString& ALibelle, const QString& ACode, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Creating has a right of its own, apart from ModifierCursus. Dupliquer passes through here and
  // then through AjouterModule, so copying a curriculum that has modules takes both rights.
  Exiger(Droit::CreerCursus);
  ANumeroCree = CreerCursusOuModule<TXiCursus, TypeCursus>(*BaseXiKS()->XiCursus(), ALibelle, ACode);
}

// Links a module to a curriculum, provided that no label of the module repeats the text of another
// label already in that curriculum. The link shares the module: its subjects are not copied.
void TServiceCursus::AjouterModule(uint32_t ANumeroCursus, uint32_t ANumeroModule, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  base.XiCursus()->ControlerArticleExiste(ANumeroCursus);
  base.XiModule()->ControlerArticleExiste(ANumeroModule);
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  // LibelleDejaUtilise takes a list of curricula, so the single number is put in an array of one.
  const uint32_t cursus[] = {ANumeroCursus};
  for (const uint32_t n : apports.IdentsParElementEtGenreApport(ANumeroModule, GApp::ApportModule)) {
    const uint32_t libelle = apports.Lire(n).NumeroLibelle;
    // A subject without a label belongs to no choice group and cannot clash.
    if (libelle == 0) continue;
    const QString texte = base.XiLibelleMatiereCursus()->Lire(libelle).Libelle;
    // The module's own label number is passed with the text. If the module has a group "LV2" and
    // the curriculum holds another label "LV2", the link is refused before anything is written.
    if (base.Requetes().Cursus->LibelleDejaUtilise(texte, cursus, libelle))
      LeverCursus<TResultatBaseLibelleMatiereExisteDansCursus>();
  }
  TXiRelationCursusModule& liens = *base.XiRelationCursusModule();
  TypeRelationCursusModule lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroCursus = ANumeroCursus;
  lien.NumeroModule = ANumeroModule;
  ANumeroCree = liens.CreerArticle(lien);
}

Ptr<IResultat> TServiceCursus::AjouterModules(uint32_t ANumeroCursus, std::span<const uint32_t> ATableauModules,
                                              TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                  BaseXiKS()->XiModule(), ATableauModules, AOption,
                                  [&](uint32_t AModule) -> Ptr<IResultat> {
                                    uint32_t lien = 0;
                                    AjouterModule(ANumeroCursus, AModule, lien);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceCursus::AjouterModulesPourTableau(std::span<const uint32_t> ATableauCursus,
                                                         std::span<const uint32_t> ATableauModules,
                                                         TypeOptionOperationTableau AOption) {
  // Each curriculum gets a bulk operation of its own, whose result is returned as the outcome of
  // the entry, so failures of modules are found under their curriculum. Two curricula and three
  // modules lead to as many as six links.
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation, BaseXiKS()->XiCursus(), ATableauCursus,
      AOption, [&](uint32_t ACursus) -> Ptr<IResultat> { return AjouterModules(ACursus, ATableauModules, AOption); });
}

// Copies a curriculum with its links and its subjects. Modules are shared and not copied: the new
// curriculum points to the same ones, so a later change to a module shows in both. The
// curriculum's own subjects are copied and can then be changed separately.
void TServiceCursus::Dupliquer(uint32_t ANumeroCursusADupliquer, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  TXiCursus& cursus = *base.XiCursus();
  TTransactionService transaction(*this);
  cursus.ControlerArticleExiste(ANumeroCursusADupliquer);
  const TypeCursus source = cursus.Lire(ANumeroCursusADupliquer);
  // The name is chosen against rows with the same code, because the copy keeps the source's code.
  // The new number is needed by every step that follows.
  Creer(LibelleCopieCursus(cursus, source.Libelle, source.Code), source.Code, ANumeroCree);
  const TCardinalDynArray modules = base.XiRelationCursusModule()->NumerosModulesDuCursus(ANumeroCursusADupliquer);
  // Modules are linked while the copy has no subjects of its own, so the label test in
  // AjouterModule sees only the modules already linked to it.
  if (!modules.empty()) LeverSiErreurHoraire(AjouterModules(ANumeroCree, modules, OCur::OOT_AnnulerSiErreur));
  // The subject service is asked for only when there are subjects to copy; a curriculum without
  // any does not depend on it.
  if (!base.XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroCursusADupliquer, GApp::ApportCursus).empty())
    ServiceRequis<IServiceMatiereCursus>(ListeProxies())
        ->DupliquerLesMatieresDeLElementDuGenre(ANumeroCursusADupliquer, GApp::ApportCursus, ANumeroCree);
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ANumeroCursusADupliquer, TypeGenreFamilles::GF_Cursus).empty())
    ServiceRequis<IServiceFamille>(ListeProxies())
        ->DupliquerPourLElementDuGenre(ANumeroCursusADupliquer, TypeGenreFamilles::GF_Cursus, ANumeroCree);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCursus::DupliquerTableau(std::span<const uint32_t> ATableauCursus,
                                                TCardinalDynArray& ACursusCrees, TypeOptionOperationTableau AOption) {
  ACursusCrees.clear();
  std::set<uint32_t> crees;
  Ptr<IResultat> resultat;
  try {
    resultat = ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                        BaseXiKS()->XiCursus(), ATableauCursus, AOption,
                                        [&](uint32_t ACursus) -> Ptr<IResultat> {
                                          uint32_t cree = 0;
                                          Dupliquer(ACursus, cree);
                                          // Reached only after Dupliquer has returned normally, so
                                          // a failed copy puts no number in the set.
                                          crees.insert(cree);
                                          return nullptr;
                                        });
  } catch (const Exception&) {
    // The output is filled before the exception goes on, so the caller still learns the numbers of
    // the copies made up to the failure.
    TrierCreesCursus(crees, ACursusCrees);
    throw;
  }
  TrierCreesCursus(crees, ACursusCrees);
  return resultat;
}

void TServiceCursus::ModifierLibelle(uint32_t ANumeroCursus, const QString& ALibelle) {
  Exiger(Droit::ModifierCursus);
  ModifierCursusOuModule(*BaseXiKS()->XiCursus(), ANumeroCursus, [&](TypeCursus& c) { c.Libelle = ALibelle; });
}

void TServiceCursus::ModifierCode(uint32_t ANumeroCursus, const QString& ACode) {
  Exiger(Droit::ModifierCursus);
  ModifierCursusOuModule(*BaseXiKS()->XiCursus(), ANumeroCursus, [&](TypeCursus& c) { c.Code = ACode; });
}

void TServiceCursus::ModifierProprio(uint32_t ANumeroCursus, uint32_t ANumeroCopieUtilisateur) {
  Exiger(Droit::ModifierCursus);
  VerifierArticleModifiable(BaseXiKS()->XiCursus(), ANumeroCursus);
  // The second argument accepts 0, which leaves the curriculum without an owner; any other number
  // must exist.
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
  ModifierCursusOuModule(*BaseXiKS()->XiCursus(), ANumeroCursus,
                         [&](TypeCursus& c) { c.Proprietaire = ANumeroCopieUtilisateur; });
}

Ptr<IResultat> TServiceCursus::ModifierProprioTableau(std::span<const uint32_t> ATableauCursus,
                                                      uint32_t ANumeroCopieUtilisateur,
                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiCursus(), ATableauCursus, AOption,
                                  [&](uint32_t ACursus) -> Ptr<IResultat> {
                                    ModifierProprio(ACursus, ANumeroCopieUtilisateur);
                                    return nullptr;
                                  });
}

// Deletes a curriculum that nothing uses any longer. The refusal comes before the first deletion,
// and the dependent rows then go ahead of the curriculum: its own subjects, its links to modules
// and its family links.
void TServiceCursus::Supprimer(uint32_t ANumeroCursus) {
  Exiger(Droit::SupprimerCursus);
  TBaseXiKS& base = *BaseXiKS();
  TXiCursus& cursus = *base.XiCursus();
  TTransactionService transaction(*this);
  cursus.ControlerArticleExiste(ANumeroCursus);
  // Followed by a resource or named by a course: it stays, whole.
  if (base.XiRessourceCursus()->NombreParCursus(ANumeroCursus) > 0 ||
      !base.XiRelationCoursCursus()->IdentsParCursus(ANumeroCursus).empty())
    LeverCursus<TResultatBaseSuppressionImpossible>();
  if (!base.XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroCursus, GApp::ApportCursus).empty())
    ServiceRequis<IServiceMatiereCursus>(ListeProxies())
        ->SupprimerApportsDeLElementDuGenre(GApp::ApportCursus, ANumeroCursus, OCur::OOT_AnnulerSiErreur);
  const TCardinalDynArray modules = base.XiRelationCursusModule()->NumerosModulesDuCursus(ANumeroCursus);
  // Only the links are removed; the modules stay, as other curricula may contain them.
  // EnleverModule asks for ModifierCursus, so a curriculum with modules takes that right as well
  // as SupprimerCursus.
  if (!modules.empty()) LeverSiErreurHoraire(EnleverTableauModules(ANumeroCursus, modules, OCur::OOT_AnnulerSiErreur));
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ANumeroCursus, TypeGenreFamilles::GF_Cursus).empty())
    LeverSiErreurHoraire(ServiceRequis<IServiceFamille>(ListeProxies())
                             ->EnleverSousFamillesAElementDuGenre(TypeGenreFamilles::GF_Cursus, ANumeroCursus,
                                                                  OCur::OOT_AnnulerSiErreur));
  cursus.SupprimerArticle(ANumeroCursus);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCursus::SupprimerTableau(std::span<const uint32_t> ATableauCursus,
                                                TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiCursus(), ATableauCursus, AOption,
                                  [&](uint32_t ACursus) -> Ptr<IResultat> {
                                    Supprimer(ACursus);
                                    return nullptr;
                                  });
}

// Detaches a module from one curriculum. Resources that follow the curriculum may have
// personalised quotas of the module, and these choices lose their basis with the link, so they are
// deleted in the same transaction.
void TServiceCursus::EnleverModule(uint32_t ANumeroCursus, uint32_t ANumeroModule) {
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  base.XiCursus()->ControlerArticleExiste(ANumeroCursus);
  base.XiModule()->ControlerArticleExiste(ANumeroModule);
  TXiRelationCursusModule& liens = *base.XiRelationCursusModule();
  uint32_t lien = 0;
  // Goes through the links of the module in search of the one to this curriculum. lien stays 0
  // when they are not linked, and the call is then refused rather than passed over in silence.
  for (const uint32_t l : liens.IdentsParModule(ANumeroModule))
    if (liens.Lire(l).NumeroCursus == ANumeroCursus) lien = l;
  if (lien == 0) LeverCursus<TResultatBaseSuppressionImpossible>();
  // The personalisations of the curriculum's assignments that take the module's quotas.
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  TXiRessourceCursus& affectations = *base.XiRessourceCursus();
  // Goes down from the module's subjects to their quotas and on to the personalisations of each
  // quota.
  for (const uint32_t apport : base.XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroModule, GApp::ApportModule))
    for (const uint32_t quota : base.XiApportCursus()->IdentsParMatiereCursus(apport))
      for (const uint32_t p : personnalisations.IdentsParApportCursus(quota)) {
        const uint32_t affectation = personnalisations.Lire(p).NoRessourceCursus;
        // A quota of the module may be personalised by followers of other curricula that contain
        // it. If module 5 is in curricula 1 and 2, detaching it from 1 keeps the choices of those
        // who follow 2. The existence test comes first because the assignment is read right after
        // it.
        if (affectations.ArticleExiste(affectation) && affectations.Lire(affectation).NumeroCursus == ANumeroCursus)
          personnalisations.SupprimerArticle(p);
      }
  liens.SupprimerArticle(lien);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCursus::EnleverTableauModules(uint32_t ANumeroCursus, std::span<const uint32_t> ATableauModules,
                                                     TypeOptionOperationTableau AOption) {
  // The option is checked ahead of the empty list, so an invalid one is refused even when there is
  // nothing to remove. Enlever relies on the null result when it is called without modules.
  VerifierOptionOperationTableau(AOption);
  if (ATableauModules.empty()) return nullptr;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiModule(), ATableauModules, AOption,
                                  [&](uint32_t AModule) -> Ptr<IResultat> {
                                    EnleverModule(ANumeroCursus, AModule);
                                    return nullptr;
                                  });
}

// Removes from each given curriculum the given modules and those of the given subjects that it
// holds, directly or through a module. A label stands for all the subjects under it.
Ptr<IResultat> TServiceCursus::Enlever(std::span<const uint32_t> ATableauCursus,
                                       std::span<const uint32_t> ATableauModules,
                                       std::span<const uint32_t> ATableauMatieresCursus,
                                       std::span<const uint32_t> ATableauLibelles, TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  TXiMatiereCursus& apports = *base.XiMatiereCursus();
  // A set, so that a subject given both by its own number and through its label is handled once.
  std::set<uint32_t> tous(ATableauMatieresCursus.begin(), ATableauMatieresCursus.end());
  for (const uint32_t l : ATableauLibelles)
    for (const uint32_t a : apports.IdentsParLibelle(l)) tous.insert(a);
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, base.XiCursus(), ATableauCursus,
      AOption, [&](uint32_t ACursus) -> Ptr<IResultat> {
        // The subjects of this curriculum and of its modules among those given.
        const TCardinalDynArray modules = base.XiRelationCursusModule()->NumerosModulesDuCursus(ACursus);
        TCardinalDynArray siens;
        for (const uint32_t a : tous) {
          // An earlier curriculum in the list may have deleted this subject already, as happens
          // when both contain the same module.
          if (!apports.ArticleExiste(a)) continue;
          const TypeMatiereCursus& apport = apports.Lire(a);
          // A module's subject is a single row shared by the curricula that contain the module, so
          // deleting it here takes it away from all of them.
          if ((apport.GenreApport == GApp::ApportCursus && apport.NumeroElement == ACursus) ||
              (apport.GenreApport == GApp::ApportModule &&
               std::find(modules.begin(), modules.end(), apport.NumeroElement) != modules.end()))
            siens.push_back(a);
        }
        Ptr<IResultat> matieres;
        if (!siens.empty()) matieres = ServiceRequis<IServiceMatiereCursus>(ListeProxies())->SupprimerTableau(siens, AOption);
        // Runs even when subjects have failed, unless the call above raised, so that one entry can
        // report both kinds of failure.
        Ptr<IResultat> liens = EnleverTableauModules(ACursus, ATableauModules, AOption);
        const bool erreurMatieres = matieres && matieres->EstErreur(), erreurLiens = liens && liens->EstErreur();
        // Null results, from an empty list or a plain success, count as no error. Otherwise one
        // failure is built for the curriculum and only the results that hold errors are attached
        // to it.
        if (!erreurMatieres && !erreurLiens) return nullptr;
        Ptr<IResultat> echec = Nouveau<TResultatBaseSuppressionElementImpossible>();
        if (erreurMatieres) echec->AjouterResultat(matieres.get());
        if (erreurLiens) echec->AjouterResultat(liens.get());
        return echec;
      });
}

// --- the curricula of resources ---------------------------------------------------------------

TServiceRessourceCursus::TServiceRessourceCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiRessourceCursus(),
                          IServiceRessourceCursus::IID, LiaisonsRessourceCursus) {}

std::span<const TypeLiaisonParametre> TServiceRessourceCursus::LiaisonsDeclarees() { return LiaisonsRessourceCursus; }

// The right depends on the kind of resource whose curricula change, not on the curriculum. The
// first two kinds share ModifierTD, a class needs ModifierDiplome, and any other kind falls back
// on ModifierCursus.
void TServiceRessourceCursus::ExigerDroitRessource(uint32_t ARessource) {
  TXiRessource& ressources = *BaseXiKS()->XiRessource();
  ressources.ControlerArticleExiste(ARessource);
  switch (ressources.Lire(ARessource).Genre) {
    case GRCur::TD:
    case GRCur::Option: return Exiger(Droit::ModifierTD);
    case GRCur::Classe: return Exiger(Droit::ModifierDiplome);
    default: return Exiger(Droit::ModifierCursus);
  }
}

// The common gate for giving a curriculum to a resource. It raises when a number, a kind, a
// calendar or a right does not fit, and otherwise returns a copy of the resource row.
TypeRessource TServiceRessourceCursus::VerifierAffectation(uint32_t ARessource, uint32_t ACursus, uint32_t APeriode) {
  TBaseXiKS& base = *BaseXiKS();
  // 0 passes here, and so does period 0 below, which stands for the whole year.
  base.XiCursus()->ControlerArticleExiste(ACursus, true);
  base.XiRessource()->ControlerArticleExiste(ARessource);
  const TypeRessource ressource = base.XiRessource()->Lire(ARessource);
  base.XiPeriode()->ControlerArticleExiste(APeriode, true);
  // Only these three kinds of resource can follow a curriculum. The test runs before the right is
  // asked for, so the fallback right of ExigerDroitRessource does not come into play here.
  if (ressource.Genre != GRCur::Classe && ressource.Genre != GRCur::TD && ressource.Genre != GRCur::Option)
    LeverCursus<TResultatBaseContexteIncorrect>();
  // A period belongs to a calendar, which must be the resource's own. Period 0 has no row to read
  // and skips the test.
  if (APeriode != 0 && base.XiPeriode()->Lire(APeriode).NumeroCalendrier != ressource.NumeroCalendrier)
    LeverCursus<TResultatBaseContexteIncorrect>();
  ExigerDroitRessource(ARessource);
  return ressource;
}

// Deletes an assignment after the personalisations that refer to it. It does not check the right
// on the resource: the methods that call it do so first, and a new caller must do the same.
void TServiceRessourceCursus::SupprimerAffectation(uint32_t AAffectation) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleSupprimable(base.XiRessourceCursus(), AAffectation);
  TTransactionService transaction(*this);
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  for (const uint32_t p : personnalisations.IdentsParRessourceCursus(AAffectation)) personnalisations.SupprimerArticle(p);
  base.XiRessourceCursus()->SupprimerArticle(AAffectation);
  transaction.Terminer(nullptr);
}

// Assigns a curriculum to a resource for a period, or for the year with period 0. Repeating the
// call creates nothing and returns the number of the row that is already there.
void TServiceRessourceCursus::AffecterUnCursusALaRessource(uint32_t ANumeroRessource, uint32_t ANumeroCursus,
                                                           uint32_t ANumeroPeriode, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TXiRessourceCursus& affectations = *BaseXiKS()->XiRessourceCursus();
  TTransactionService transaction(*this);
  VerifierAffectation(ANumeroRessource, ANumeroCursus, ANumeroPeriode);
  // For the year or per period, never both.
  if (ANumeroPeriode != 0) {
    // The year's row gives way to the period's, along with its personalisations. If curriculum 4
    // is held for the year, assigning it for period 2 leaves it for period 2 alone, and the other
    // periods have to be assigned one by one.
    if (const uint32_t annee = affectations.IdentParRessourceCursusPeriode(ANumeroRessource, ANumeroCursus, 0))
      SupprimerAffectation(annee);
  } else {
    // In the other direction every period row of this curriculum goes, since the year covers them
    // all. Other curricula of the resource are not touched.
    for (const uint32_t a : affectations.IdentsParRessourceEtCursus(ANumeroRessource, ANumeroCursus))
      if (affectations.Lire(a).NumeroPeriode != 0) SupprimerAffectation(a);
  }
  // Searched after the clean-up. An existing row is kept with its number, so the personalisations
  // that point to it remain valid.
  ANumeroCree = affectations.IdentParRessourceCursusPeriode(ANumeroRessource, ANumeroCursus, ANumeroPeriode);
  if (ANumeroCree == 0) {
    TypeRessourceCursus affectation;
    affectations.InitialiserNouvelArticle(affectation);
    affectation.NumeroRessource = ANumeroRessource;
    affectation.NumeroCursus = ANumeroCursus;
    affectation.NumeroPeriode = ANumeroPeriode;
    ANumeroCree = affectations.CreerArticle(affectation);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessourceCursus::AffecterUnCursusAuxRessources(std::span<const uint32_t> ATableauRessources,
                                                                      uint32_t ANumeroCursus, uint32_t ANumeroPeriode,
                                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t ARessource) -> Ptr<IResultat> {
                                    uint32_t cree = 0;
                                    AffecterUnCursusALaRessource(ARessource, ANumeroCursus, ANumeroPeriode, cree);
                                    return nullptr;
                                  });
}

// Gives the destination every curriculum of the source, for the same periods, with the same
// personalisations. For the source only its existence is checked; the right is asked on the
// destination, by AffecterUnCursusALaRessource.
Ptr<IResultat> TServiceRessourceCursus::AffecterLesCursusDeLaRessource(uint32_t ANumeroRessourceInit,
                                                                       uint32_t ANumeroRessourceDest,
                                                                       TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiRessource()->ControlerArticleExiste(ANumeroRessourceInit);
  TXiRessourceCursus& affectations = *base.XiRessourceCursus();
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation, &affectations,
      affectations.IdentsParRessource(ANumeroRessourceInit), AOption, [&](uint32_t ASource) -> Ptr<IResultat> {
        // Held as a copy, because the next step may add rows to this same table.
        const TypeRessourceCursus source = affectations.Lire(ASource);
        uint32_t copie = 0;
        AffecterUnCursusALaRessource(ANumeroRessourceDest, source.NumeroCursus, source.NumeroPeriode, copie);
        TTransactionService transaction(*this);
        for (const uint32_t p : personnalisations.IdentsParRessourceCursus(ASource)) {
          const uint32_t quota = personnalisations.Lire(p).NoApportCursus;
          // copie may be an assignment the destination already had. Its own personalisations are
          // kept, and only those it lacks are added.
          if (personnalisations.IdentParRessourceCursusEtApport(copie, quota) != 0) continue;
          TypePersonnalisationCursus nouvelle;
          personnalisations.InitialiserNouvelArticle(nouvelle);
          nouvelle.NoRessourceCursus = copie;
          nouvelle.NoApportCursus = quota;
          personnalisations.CreerArticle(nouvelle);
        }
        transaction.Terminer(nullptr);
        return nullptr;
      });
}

// The two arrays run in parallel: entry i of the second is the curriculum wanted in period i of
// the first, with 0 for none.
void TServiceRessourceCursus::AffecterLesNumerosCursusParPeriode(const uint32_t& ANumeroRessource,
                                                                 std::span<const uint32_t> ANumerosPeriodes,
                                                                 std::span<const uint32_t> ANumerosCursus) {
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  if (ANumerosPeriodes.size() != ANumerosCursus.size()) LeverCursus<TResultatBaseModificationElementImpossible>();
  base.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  const TypeRessource ressource = base.XiRessource()->Lire(ANumeroRessource);
  // The size is tested first because the element at index 1 is read next, to compare its calendar
  // with that of the resource. These tests come before any removal.
  if (ANumerosPeriodes.size() < 2) LeverCursus<TResultatBaseContexteIncorrect>();
  const uint32_t seconde = ANumerosPeriodes[1];
  if (!base.XiPeriode()->ArticleExiste(seconde) ||
      base.XiPeriode()->Lire(seconde).NumeroCalendrier != ressource.NumeroCalendrier)
    LeverCursus<TResultatBaseContexteIncorrect>();
  TXiRessourceCursus& affectations = *base.XiRessourceCursus();
  std::vector<uint32_t> voulus(ANumerosPeriodes.size(), 0);
  for (std::size_t i = 0; i < ANumerosPeriodes.size(); ++i) {
    const uint32_t actuel = affectations.CursusDeRessourceEnPeriode(ANumeroRessource, ANumerosPeriodes[i]);
    if (actuel == ANumerosCursus[i]) continue;
    if (actuel != 0) {
      const uint32_t une[] = {ANumeroRessource};
      // The bulk removal is reused with a list of one resource. It takes the curriculum away by
      // number, without regard to the period.
      EnleverCursusAuxRessourcesTableau(une, actuel, OCur::OOT_ContinuerSiErreur);
    }
    voulus[i] = ANumerosCursus[i];
  }
  // Assignments wait until the removals are over. If periods 1 and 2 hold A and B and the two are
  // to be swapped, assigning B to period 1 straight away would be undone when B is removed for
  // period 2.
  for (std::size_t i = 0; i < ANumerosPeriodes.size(); ++i) {
    // 0 means that the first loop found nothing to change for this period, or that no curriculum
    // is wanted there.
    if (voulus[i] == 0) continue;
    uint32_t cree = 0;
    AffecterUnCursusALaRessource(ANumeroRessource, voulus[i], ANumerosPeriodes[i], cree);
  }
  transaction.Terminer(nullptr);
}

// A personalisation is just a row that joins an assignment to a quota: present means ticked,
// absent means not. The call sets the state rather than switching it, so repeating it with the
// same AEstCoche changes nothing.
void TServiceRessourceCursus::PersonnaliserLeCursus(uint32_t ANumeroRessourceCursus, uint32_t ANumeroMatiereCursus,
                                                    uint32_t ANumeroType, bool AEstCoche) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRessourceCursus& affectations = *base.XiRessourceCursus();
  affectations.ControlerArticleExiste(ANumeroRessourceCursus);
  // The right is that of the resource behind the assignment, so the assignment has to be checked
  // and read first.
  ExigerDroitRessource(affectations.Lire(ANumeroRessourceCursus).NumeroRessource);
  const uint32_t quota = base.XiApportCursus()->IdentParMatiereCursusEtType(ANumeroMatiereCursus, ANumeroType);
  // Without a quota for this subject and course type there is nothing to tick. It leaves as an
  // exception, which the bulk callers handle entry by entry.
  if (quota == 0) LeverCursus<TResultatBaseAnnulationTraitementSansErreur>();
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  const uint32_t existante = personnalisations.IdentParRessourceCursusEtApport(ANumeroRessourceCursus, quota);
  if (AEstCoche && existante == 0) {
    TypePersonnalisationCursus nouvelle;
    personnalisations.InitialiserNouvelArticle(nouvelle);
    nouvelle.NoRessourceCursus = ANumeroRessourceCursus;
    nouvelle.NoApportCursus = quota;
    personnalisations.CreerArticle(nouvelle);
  } else if (!AEstCoche && existante != 0) {
    personnalisations.SupprimerArticle(existante);
  }
}

Ptr<IResultat> TServiceRessourceCursus::PersonnaliserTableauCursus(std::span<const uint32_t> ATableauRessourceCursus,
                                                                   uint32_t ANumeroMatiereCursus, uint32_t ANumeroType,
                                                                   bool AEstCoche, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessourceCursus(), ATableauRessourceCursus, AOption,
                                  [&](uint32_t AAffectation) -> Ptr<IResultat> {
                                    PersonnaliserLeCursus(AAffectation, ANumeroMatiereCursus, ANumeroType, AEstCoche);
                                    return nullptr;
                                  });
}

// Sets one course type for all the subjects of all the curricula that the given resources follow.
// Outcomes are recorded against the subject row, so a subject may appear several times: two
// resources that follow the same curriculum of 3 subjects, once each, give 6 records.
Ptr<IResultat> TServiceRessourceCursus::PersonnaliserCursusDeRessourcesEtTypeTableau(
    std::span<const uint32_t> ATableauRessources, uint32_t ANumeroType, bool AEstCoche,
    TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TBaseXiKS& base = *BaseXiKS();
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, base.XiMatiereCursus());
  for (const uint32_t ressource : ATableauRessources)
    for (const uint32_t affectation : base.XiRessourceCursus()->IdentsParRessource(ressource))
      for (const uint32_t apport : base.Requetes().Cursus->ListeApportsDeRessourceCursus(affectation)) {
        try {
          PersonnaliserLeCursus(affectation, apport, ANumeroType, AEstCoche);
        } catch (const Exception& e) {
          resultat->AjouterException(e, apport, AOption);
          // Skips the success record below, so a failed subject is entered once.
          continue;
        }
        resultat->AjouterErreur(nullptr, apport, AOption);
      }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

// Removes one curriculum from each resource for the year and for every period alike, since the
// search takes resource and curriculum but no period.
Ptr<IResultat> TServiceRessourceCursus::EnleverCursusAuxRessourcesTableau(std::span<const uint32_t> ATableauRessources,
                                                                          uint32_t ANumeroCursus,
                                                                          TypeOptionOperationTableau AOption) {
  TXiRessourceCursus& affectations = *BaseXiKS()->XiRessourceCursus();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t ARessource) -> Ptr<IResultat> {
                                    // Asked for each resource, because the right depends on its
                                    // kind and the list may mix kinds.
                                    ExigerDroitRessource(ARessource);
                                    for (const uint32_t a :
                                         affectations.IdentsParRessourceEtCursus(ARessource, ANumeroCursus))
                                      SupprimerAffectation(a);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceRessourceCursus::EnleverTousLesCursusDeLaRessource(uint32_t ANumeroRessource,
                                                                          TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // Asked once for the whole list, as all the assignments deleted below belong to this one
  // resource.
  ExigerDroitRessource(ANumeroRessource);
  TXiRessourceCursus& affectations = *BaseXiKS()->XiRessourceCursus();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Toujours, TypeOperationTableau::Suppression,
                                  &affectations, affectations.IdentsParRessource(ANumeroRessource), AOption,
                                  [&](uint32_t AAffectation) -> Ptr<IResultat> {
                                    SupprimerAffectation(AAffectation);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceRessourceCursus::EnleverTousLesCursusAuTableau(std::span<const uint32_t> ATableauRessources,
                                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t ARessource) -> Ptr<IResultat> {
                                    // The inner result is returned as the outcome of the entry, so
                                    // failed assignments are found under their resource.
                                    return EnleverTousLesCursusDeLaRessource(ARessource, AOption);
                                  });
}

// Clears what resources have personalised on one quota and leaves the quota in place, unlike
// EnleverApportCursus, which removes both. It asks for the right on curricula and not on each
// resource concerned.
Ptr<IResultat> TServiceRessourceCursus::EnleverToutesLesPersonnalisationsDApportCursus(
    uint32_t ANumeroApportCursus, TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCursus);
  TBaseXiKS& base = *BaseXiKS();
  base.XiApportCursus()->ControlerArticleExiste(ANumeroApportCursus);
  TXiPersonnalisationCursus& personnalisations = *base.XiPersonnalisationCursus();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Toujours, TypeOperationTableau::Suppression,
                                  &personnalisations, personnalisations.IdentsParApportCursus(ANumeroApportCursus),
                                  AOption, [&](uint32_t APersonnalisation) -> Ptr<IResultat> {
                                    VerifierArticleSupprimable(&personnalisations, APersonnalisation);
                                    personnalisations.SupprimerArticle(APersonnalisation);
                                    return nullptr;
                                  });
}

void TServiceRessourceCursus::ModifierCursusDeRessourcePourPeriode(uint32_t ANumeroRessource, uint32_t ANumeroCursus,
                                                                   uint32_t ANumeroPeriode) {
  VerifierAffectation(ANumeroRessource, ANumeroCursus, ANumeroPeriode);
  TXiRessourceCursus& affectations = *BaseXiKS()->XiRessourceCursus();
  const TCardinalDynArray lignes = affectations.IdentsParRessourceEtPeriode(ANumeroRessource, ANumeroPeriode);
  // The change is made in the existing row, so there must be exactly one for this resource and
  // period. With none there is nothing to change, and with several the method could not tell which
  // is meant.
  if (lignes.size() != 1) LeverCursus<TResultatBaseContexteIncorrect>();
  TypeRessourceCursus affectation = affectations.Lire(lignes[0]);
  affectation.NumeroCursus = ANumeroCursus;
  affectations.ModifierArticle(lignes[0], affectation);
}

// --- modules ----------------------------------------------------------------------------------

TServiceModule::TServiceModule(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                               TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiModule(), IServiceModule::IID,
                          LiaisonsModule) {}

std::span<const TypeLiaisonParametre> TServiceModule::LiaisonsDeclarees() { return LiaisonsModule; }

// A module created this way has an empty code, and the right is checked in CreerAvecCode.
void TServiceModule::Creer(const QString& ALibelle, uint32_t& ANumeroCree) { CreerAvecCode(ALibelle, QString(), ANumeroCree); }

void TServiceModule::CreerAvecCode(const QString& ALibelle, const QString& ACode, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::CreerCursus);
  ANumeroCree = CreerCursusOuModule<TXiModule, TypeModule>(*BaseXiKS()->XiModule(), ALibelle, ACode);
}

// Copies a module with its subjects and family links. The copy belongs to no curriculum, so its
// labels may repeat those of the source; a clash matters only when AjouterModule links it.
void TServiceModule::Dupliquer(uint32_t ANumeroModuleADupliquer, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  TXiModule& modules = *base.XiModule();
  TTransactionService transaction(*this);
  modules.ControlerArticleExiste(ANumeroModuleADupliquer);
  const TypeModule source = modules.Lire(ANumeroModuleADupliquer);
  // Passing through CreerAvecCode brings in its check of the right to create. Should a later step
  // fail, the transaction takes the new row back too.
  CreerAvecCode(LibelleCopieCursus(modules, source.Libelle, source.Code), source.Code, ANumeroCree);
  if (!base.XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroModuleADupliquer, GApp::ApportModule).empty())
    ServiceRequis<IServiceMatiereCursus>(ListeProxies())
        ->DupliquerLesMatieresDeLElementDuGenre(ANumeroModuleADupliquer, GApp::ApportModule, ANumeroCree);
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ANumeroModuleADupliquer, TypeGenreFamilles::GF_Modules).empty())
    ServiceRequis<IServiceFamille>(ListeProxies())
        ->DupliquerPourLElementDuGenre(ANumeroModuleADupliquer, TypeGenreFamilles::GF_Modules, ANumeroCree);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceModule::DupliquerTableau(std::span<const uint32_t> ATableauModules,
                                                TCardinalDynArray& AModulesCrees, TypeOptionOperationTableau AOption) {
  AModulesCrees.clear();
  std::set<uint32_t> crees;
  Ptr<IResultat> resultat;
  try {
    resultat = ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                        BaseXiKS()->XiModule(), ATableauModules, AOption,
                                        [&](uint32_t AModule) -> Ptr<IResultat> {
                                          uint32_t cree = 0;
                                          Dupliquer(AModule, cree);
                                          crees.insert(cree);
                                          return nullptr;
                                        });
  } catch (const Exception&) {
    // As for curricula, the copies made before the failure are handed over before the exception
    // goes on.
    TrierCreesCursus(crees, AModulesCrees);
    throw;
  }
  TrierCreesCursus(crees, AModulesCrees);
  return resultat;
}

void TServiceModule::ModifierLibelle(uint32_t ANumeroModule, const QString& ALibelle) {
  Exiger(Droit::ModifierCursus);
  ModifierCursusOuModule(*BaseXiKS()->XiModule(), ANumeroModule, [&](TypeModule& m) { m.Libelle = ALibelle; });
}

void TServiceModule::ModifierCode(uint32_t ANumeroModule, const QString& ACode) {
  Exiger(Droit::ModifierCursus);
  ModifierCursusOuModule(*BaseXiKS()->XiModule(), ANumeroModule, [&](TypeModule& m) { m.Code = ACode; });
}

void TServiceModule::ModifierProprio(uint32_t ANumeroModule, uint32_t ANumeroCopieUtilisateur) {
  Exiger(Droit::ModifierCursus);
  VerifierArticleModifiable(BaseXiKS()->XiModule(), ANumeroModule);
  // 0 is accepted and leaves the module without an owner.
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur, true);
  ModifierCursusOuModule(*BaseXiKS()->XiModule(), ANumeroModule,
                         [&](TypeModule& m) { m.Proprietaire = ANumeroCopieUtilisateur; });
}

Ptr<IResultat> TServiceModule::ModifierProprioTableau(std::span<const uint32_t> ATableauModules,
                                                      uint32_t ANumeroCopieUtilisateur,
                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiModule(), ATableauModules, AOption,
                                  [&](uint32_t AModule) -> Ptr<IResultat> {
                                    ModifierProprio(AModule, ANumeroCopieUtilisateur);
                                    return nullptr;
                                  });
}

void TServiceModule::Supprimer(uint32_t ANumeroModule) {
  Exiger(Droit::SupprimerCursus);
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  base.XiModule()->ControlerArticleExiste(ANumeroModule);
  // A module still linked to a curriculum is refused. It has to be detached first with
  // EnleverModule, which also clears the personalisations that depend on the link.
  if (!base.XiRelationCursusModule()->IdentsParModule(ANumeroModule).empty())
    LeverCursus<TResultatBaseSuppressionImpossible>();
  // From here the dependent rows go first, subjects and then family links, and the module row
  // last, so that none of them is left naming a module that no longer exists.
  if (!base.XiMatiereCursus()->IdentsParElementEtGenreApport(ANumeroModule, GApp::ApportModule).empty())
    ServiceRequis<IServiceMatiereCursus>(ListeProxies())
        ->SupprimerApportsDeLElementDuGenre(GApp::ApportModule, ANumeroModule, OCur::OOT_AnnulerSiErreur);
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ANumeroModule, TypeGenreFamilles::GF_Modules).empty())
    LeverSiErreurHoraire(ServiceRequis<IServiceFamille>(ListeProxies())
                             ->EnleverSousFamillesAElementDuGenre(TypeGenreFamilles::GF_Modules, ANumeroModule,
                                                                  OCur::OOT_AnnulerSiErreur));
  base.XiModule()->SupprimerArticle(ANumeroModule);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceModule::SupprimerTableau(std::span<const uint32_t> ATableauModules,
                                                TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiModule(), ATableauModules, AOption,
                                  [&](uint32_t AModule) -> Ptr<IResultat> {
                                    Supprimer(AModule);
                                    return nullptr;
                                  });
}

// The text given for each factory is the key by which RetirerServicesCursus withdraws it, so a
// service added here needs its line there as well.
void EnregistrerServicesCursus() {
  EnregistrerFabriqueServiceKS("TServiceMatiereCursus", &FabriquerServiceMatiereCursus);
  EnregistrerFabriqueServiceKS("TServiceCursus", &FabriquerServiceCursus);
  EnregistrerFabriqueServiceKS("TServiceRessourceCursus", &FabriquerServiceRessourceCursus);
  EnregistrerFabriqueServiceKS("TServiceModule", &FabriquerServiceModule);
}

// Withdraws the factories in the reverse of the order in which they were registered.
void RetirerServicesCursus() {
  RetirerFabriqueServiceKS("TServiceModule");
  RetirerFabriqueServiceKS("TServiceRessourceCursus");
  RetirerFabriqueServiceKS("TServiceCursus");
  RetirerFabriqueServiceKS("TServiceMatiereCursus");
}

KS_CLASSE_DEFINIE(TServiceMatiereCursus)
KS_CLASSE_DEFINIE(TServiceCursus)
KS_CLASSE_DEFINIE(TServiceRessourceCursus)
KS_CLASSE_DEFINIE(TServiceModule)

}  // namespace ks
