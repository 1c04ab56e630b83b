/*
 * Keeps a table of links between pairs of resources: manual ones taken from the part links,
 * automatic ones from the students two resources share, each with its dates. ActualiserTout fills
 * the whole table when the base file has been read and on a change of mode or of a followed
 * parameter. Between those, events on memberships and resources take resources out of a computed
 * set, and AssurerCalcul, called by the questions before they read, brings back the rows of a
 * resource missing from it. Part link events change manual rows at once. The table and the
 * computed set must agree, so a rollback restores both.
 */
#include "model/caches/CacheLiens.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/InfosChamps.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/NetBase.h"
#include "database/xi/IndexXi.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLienCalcule, NumeroRessource1, NumeroRessource2, IntervallesDates, EstLienAuto)

KS_CHAINE_RESSOURCE(CacheLiens, CalculEnCours, "Calcul en cours...")

namespace {

// The key of a link row.
TypeLienCalcule CleLienCalcule(uint32_t ARessource1, uint32_t ARessource2, bool AEstLienAuto) {
  TypeLienCalcule cle;
  // The smaller number goes first, so (7, 3) and (3, 7) give the same key and a pair has one row
  // per kind. The dates stay empty: a caller that creates a row from the key fills them in.
  cle.NumeroRessource1 = std::min(ARessource1, ARessource2);
  cle.NumeroRessource2 = std::max(ARessource1, ARessource2);
  cle.EstLienAuto = AEstLienAuto;
  return cle;
}

// The kinds whose links are computed at all. An option belongs here for its manual links only.
TypeGenresRessources GenresCalculesLiens() {
  return TypeGenresRessources{TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option};
}

// The kinds that may stand at either end of an automatic link. The full computation and the
// computation of one resource both use this set, so they agree on which pairs can be linked.
TypeGenresRessources GenresLiensAutos() {
  return TypeGenresRessources{TypeGenreRessource::Classe, TypeGenreRessource::TD};
}

// Sorted without repeats.
void TrierSansDoublonsLiens(TCardinalDynArray& ANumeros) {
  // std::unique drops only neighbours that are equal, hence the sort first: 5, 3, 5 becomes 3, 5,
  // 5, then 3, 5.
  std::sort(ANumeros.begin(), ANumeros.end());
  ANumeros.erase(std::unique(ANumeros.begin(), ANumeros.end()), ANumeros.end());
}

// On the way out of a failing full computation: the pair index made unique
// again (when it can be; the failure goes on either way).
struct TGardeUnicitePairesLiens {
  TXiLiensCalcules& Table;
  // The number of exceptions in flight at construction. Comparing with it, and not with zero,
  // keeps the guard right when the computation itself runs during the unwinding of another
  // exception.
  int Exceptions = std::uncaught_exceptions();
  ~TGardeUnicitePairesLiens() {
    // On a normal exit the guard does nothing: ActualiserTout restores the index itself, outside a
    // destructor, where a failure can still reach the caller.
    if (std::uncaught_exceptions() <= Exceptions) return;
    try {
      Table.RetablirUnicitePaires();
    } catch (const Exception&) {  // the computation's own failure is the one reported
    }
  }
};

// The progress display closed however the full computation ends.
struct TGardeProgressionLiens {
  // Stays nil when there is no display to create, hence the test in the destructor.
  Ptr<IProgression> Progression;
  ~TGardeProgressionLiens() {
    if (Progression) Progression->Masquer();
  }
};

// The transaction info of the links cache: a level of its table and the
// computed set as it stood when the transaction began.
class TInfosTransactionCacheLiens : public TInfosTransactionSupplementaire {
  KS_CLASSE(TInfosTransactionCacheLiens, TInfosTransactionSupplementaire)
 public:
  // ACacheLiens nil: the info does nothing.
  explicit TInfosTransactionCacheLiens(TCacheLiens* ACacheLiens)
      : TInfosTransactionSupplementaire(QStringLiteral("TInfosTransactionCacheLiens")), FCacheLiens(ACacheLiens) {
    if (!FCacheLiens) return;
    // Opens the level on the links table as soon as the info is built, so later changes to the
    // rows belong to it.
    FTransaction.FTable = FCacheLiens->XiLiensCalcules()->InitTrans();
    FRessourcesCalculeesSauvees = FCacheLiens->XiLiensCalcules()->RessourcesCalculees();
  }
  // AEtaitSimulation is not read: both cases are undone in the same way.
  void Rollback(bool AEtaitSimulation) override {
    if (!FCacheLiens) return;
    FTransaction.Rollback();
    // The computed set is not made of rows, so the table's rollback does not bring it back. Left
    // alone, a resource computed during the transaction would stay marked while its rows were
    // gone, and AssurerCalcul would skip it.
    FCacheLiens->XiLiensCalcules()->RessourcesCalculees() = FRessourcesCalculeesSauvees;
  }
  // The set needs nothing here: its current content stands and the saved copy goes with the info.
  void Commit() override {
    if (FCacheLiens) FTransaction.Commit();
  }

 private:
  TypeTransactionXi FTransaction;
  TCacheLiens* FCacheLiens;
  TypeEnsembleCardinal FRessourcesCalculeesSauvees;  // shared with the set until one of them changes
};

}  // namespace

// ---------------------------------------------------------------------------
// TXiLiensCalcules

void TXiLiensCalcules::AfterConstruction() {
  TXiCourantT<TypeLienCalcule>::AfterConstruction();
  // Makes an index comparing the named fields in the order given. That order decides which
  // searches on the first one, two or three fields are possible.
  auto index = [this](const QStringList& AChamps, bool AUnique) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps(AChamps, *GetInfosChamps());
    return NouveauHook<TIndexComparaison<TypeLienCalcule>>(nullptr, GetDeclIndexStandard(AUnique),
                                                           std::move(comparateur));
  };
  // The kind comes last, so the same index finds one exact link (three fields) or a link of the
  // pair whatever its kind (two fields). A pair may hold a manual row and an automatic row at the
  // same time.
  FIndexPaire = index(
      {QStringLiteral("NumeroRessource1"), QStringLiteral("NumeroRessource2"), QStringLiteral("EstLienAuto")}, true);
  // A resource is the first or the second of a row depending on the other's number, so finding its
  // links takes one index per position.
  FIndexRessource1 = index({QStringLiteral("NumeroRessource1"), QStringLiteral("EstLienAuto")}, false);
  FIndexRessource2 = index({QStringLiteral("NumeroRessource2"), QStringLiteral("EstLienAuto")}, false);
  FIndexGenre = index({QStringLiteral("EstLienAuto")}, false);
}

// Returns the article number of the row, or 0 when there is none. The 3 is the number of leading
// key fields compared; the two resources may come in either order.
uint32_t TXiLiensCalcules::NumeroLien(uint32_t ARessource1, uint32_t ARessource2, bool AEstLienAuto) {
  return FIndexPaire->Premier(CleLienCalcule(ARessource1, ARessource2, AEstLienAuto), 3);
}

// Only two fields are compared, so the false in the key plays no part. When the pair has both a
// manual and an automatic row, the first in index order is returned.
uint32_t TXiLiensCalcules::PremierLienDePaire(uint32_t ARessource1, uint32_t ARessource2) {
  return FIndexPaire->Premier(CleLienCalcule(ARessource1, ARessource2, false), 2);
}

TCardinalDynArray TXiLiensCalcules::LiensDeRessource(uint32_t ARessource) {
  TypeLienCalcule cle;
  // Both fields get the resource so that one key serves both indexes, each search comparing only
  // the first field of its own index.
  cle.NumeroRessource1 = cle.NumeroRessource2 = ARessource;
  TCardinalDynArray liens = FIndexRessource1->Numeros(cle, 1);
  const TCardinalDynArray seconds = FIndexRessource2->Numeros(cle, 1);
  // The rows where the resource is second follow those where it is first, so the result is not in
  // article order. Callers that need an order sort it.
  liens.insert(liens.end(), seconds.begin(), seconds.end());
  return liens;
}

TCardinalDynArray TXiLiensCalcules::LiensDeRessourceDuGenre(uint32_t ARessource, bool AEstLienAuto) {
  TypeLienCalcule cle;
  cle.NumeroRessource1 = cle.NumeroRessource2 = ARessource;
  cle.EstLienAuto = AEstLienAuto;
  // Two fields are compared here, the resource and the kind, where LiensDeRessource stops at the
  // resource.
  TCardinalDynArray liens = FIndexRessource1->Numeros(cle, 2);
  const TCardinalDynArray seconds = FIndexRessource2->Numeros(cle, 2);
  liens.insert(liens.end(), seconds.begin(), seconds.end());
  return liens;
}

TCardinalDynArray TXiLiensCalcules::LiensDuGenre(bool AEstLienAuto) {
  TypeLienCalcule cle;
  cle.EstLienAuto = AEstLienAuto;
  return FIndexGenre->Numeros(cle, 1);
}

// While the index is not unique it no longer refuses a second row for a pair and kind, so whoever
// fills the table has to avoid repeats. The test makes a second call harmless.
void TXiLiensCalcules::RelacherUnicitePaires() {
  if (FIndexPaire->EstUnique()) RendreIndexNonUnique(*FIndexPaire);
}

// Does nothing when the index is already unique. It can fail, which is why the guard of the full
// computation catches exceptions around it.
void TXiLiensCalcules::RetablirUnicitePaires() {
  if (!FIndexPaire->EstUnique()) RendreIndexUnique(*FIndexPaire);
}

// ---------------------------------------------------------------------------
// TCacheLiens

TCacheLiens::TCacheLiens(TGestionnaireInvocateursMultiples* AGestionnaireEvenements, const TSourcesCacheLiens& ASources,
                         TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
                         IInstanciateurProgression* AInstanciateurProgression)
    : FXiLiensCalcules(NouveauDetenu<TXiLiensCalcules>()),
      FSources(ASources),
      FGestionnaireEvenements(AGestionnaireEvenements),
      FGestEvenementsAppli(AGestEvenementsAppli),
      FInstanciateurProgression(AInstanciateurProgression) {}

TCacheLiens* TCacheLiens::Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                const TSourcesCacheLiens& ASources,
                                TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
                                IInstanciateurProgression* AInstanciateurProgression) {
  // Held by a unique_ptr until the base has accepted it, so a failure of the registration frees
  // the cache.
  std::unique_ptr<TCacheLiens> cache(
      new TCacheLiens(AGestionnaireEvenements, ASources, AGestEvenementsAppli, AInstanciateurProgression));
  if (ASources.Base) ASources.Base->AjouterCompagnon(TCacheLiens::Class(), cache.get(), true);
  // Released only after the registration, which made the base the owner. With no base, nobody else
  // owns the object and it is the caller's to free.
  TCacheLiens* resultat = cache.release();
  resultat->Abonner();
  return resultat;
}

TCacheLiens::~TCacheLiens() { Desabonner(); }

void TCacheLiens::Abonner() {
  // Set before the first subscription, so that after a failure part of the way through the
  // destructor still goes through the removals.
  FAbonne = true;
  if (FGestEvenementsAppli)
    FGestEvenementsAppli->GetInvocateurMultiple<TEvenementChangementModeExclusif>().Ajouter(
        Methode<&TCacheLiens::SurChangementModeExclusif>(this));
  // Each source is optional: with no base or publisher, or a nil table, the subscriptions
  // concerned are left out and the others are still made.
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr) {
    if (FSources.RelationsEleves)
      publisher->AbonnerTable(FSources.RelationsEleves, TypeOperation::cNotifGenerique, 0,
                              Methode<&TCacheLiens::SurEvenementRelationsEleves>(this));
    if (FSources.LiensPartie)
      publisher->AbonnerTable(FSources.LiensPartie, TypeOperation::cNotifGenerique, 0,
                              Methode<&TCacheLiens::SurEvenementLiensPartie>(this));
    if (FSources.Ressources)
      publisher->AbonnerTable(FSources.Ressources, TypeOperation::cNotifGenerique, 0,
                              Methode<&TCacheLiens::SurEvenementRessources>(this));
    // One handler serves the three keys because it computes everything again without looking at
    // which one changed. The event is the one after the modification, so the computation reads the
    // new values.
    const auto parametres = Methode<&TCacheLiens::SurEvenementParametres>(this);
    for (const auto& [classe, cle] : {std::pair{FSources.ClasseConfiguration, QStringLiteral("LIENSAUTRESCLASSES")},
                                      std::pair{FSources.ClasseConfiguration, QStringLiteral("GESTELEVES")},
                                      std::pair{FSources.ClasseTemps, QStringLiteral("PREMDATE")}})
      publisher->Abonner(parametres,
                         {cFamilleEvenementsParametresBase, classe, QStringLiteral("ApresModification"), cle});
  }
  if (FGestionnaireEvenements)
    InvocateurEvenementNetBase(*FGestionnaireEvenements).Ajouter(Methode<&TCacheLiens::SurEvenementFichierBase>(this));
}

// The mirror of Abonner: same tables, keys and methods, under the same conditions. A subscription
// added to one must be added to the other, or it would outlive the cache and call a destroyed
// object. FAbonne makes a second call do nothing.
void TCacheLiens::Desabonner() {
  if (!FAbonne) return;
  FAbonne = false;
  if (FGestEvenementsAppli)
    FGestEvenementsAppli->GetInvocateurMultiple<TEvenementChangementModeExclusif>().Enlever(
        Methode<&TCacheLiens::SurChangementModeExclusif>(this));
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr) {
    if (FSources.RelationsEleves)
      publisher->DesabonnerTable(FSources.RelationsEleves, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TCacheLiens::SurEvenementRelationsEleves>(this));
    if (FSources.LiensPartie)
      publisher->DesabonnerTable(FSources.LiensPartie, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TCacheLiens::SurEvenementLiensPartie>(this));
    if (FSources.Ressources)
      publisher->DesabonnerTable(FSources.Ressources, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TCacheLiens::SurEvenementRessources>(this));
    const auto parametres = Methode<&TCacheLiens::SurEvenementParametres>(this);
    for (const auto& [classe, cle] : {std::pair{FSources.ClasseConfiguration, QStringLiteral("LIENSAUTRESCLASSES")},
                                      std::pair{FSources.ClasseConfiguration, QStringLiteral("GESTELEVES")},
                                      std::pair{FSources.ClasseTemps, QStringLiteral("PREMDATE")}})
      publisher->Desabonner(parametres,
                            {cFamilleEvenementsParametresBase, classe, QStringLiteral("ApresModification"), cle});
  }
  DesabonnerFichierBase();
}

// Reached from Desabonner and from the destruction event of the base file, whichever comes first.
void TCacheLiens::DesabonnerFichierBase() {
  if (!FGestionnaireEvenements) return;
  InvocateurEvenementNetBase(*FGestionnaireEvenements).Enlever(Methode<&TCacheLiens::SurEvenementFichierBase>(this));
  // Forgotten at once, so the destructor does not go back to a manager that may be gone by then.
  FGestionnaireEvenements = nullptr;
}

// --- rules ---------------------------------------------------------------------------------

uint32_t TCacheLiens::ClasseDe(uint32_t ARessource) const {
  // A class stands for itself; another resource gives the one it is attached to. Callers must not
  // assume that the result is a class: LienAutoAutorise checks for 0 and for the kind.
  if (FSources.Ressources->Genre(ARessource) == TypeGenreRessource::Classe) return ARessource;
  return FSources.RequetesRessources->GetRessourceDeRattachement(ARessource);
}

bool TCacheLiens::EstCalculable(uint32_t ARessource) const {
  // Number 0 is turned away before its kind is asked for.
  return ARessource != 0 && GenresCalculesLiens().Contient(FSources.Ressources->Genre(ARessource));
}

bool TCacheLiens::LienAutoAutorise(uint32_t A, uint32_t B) const {
  const uint32_t classeA = ClasseDe(A);
  // A class is not linked to its own groups. With group 11 attached to class 10, the pair (10, 11)
  // stops at A == ClasseDe(B), and (11, 10) at B == classeA.
  if (B == classeA || A == ClasseDe(B)) return false;
  // Two groups of one class follow that class's own setting: for groups 11 and 12 of class 10,
  // LiensSelonEleves of 10 decides.
  if (classeA != 0 && FSources.Ressources->Genre(classeA) == TypeGenreRessource::Classe &&
      FSources.RequetesClasses->ListeTDDeClasse(classeA).Contains(B))
    return bool(FSources.Ressources->Lire(classeA).LiensSelonEleves);
  // What is left crosses classes and follows the switch common to the whole base.
  return FSources.LienSelonElevesAutresClasses();
}

void TCacheLiens::AjouterLienManuel(uint32_t X, uint32_t Y) {
  // Without management by students, a manual link is kept only between resources of the same
  // class. CalculerLiensManuels applies the same rule to rows that already exist.
  if (!FSources.GestionParEleves() && ClasseDe(X) != ClasseDe(Y)) return;
  // Also during the full computation: part links (X, Y) and (Y, X) give one link.
  if (FXiLiensCalcules->NumeroLien(X, Y, false) != 0) return;
  TypeLienCalcule lien = CleLienCalcule(X, Y, false);
  // A manual link gets the intervals of the whole year, whereas an automatic one gets the dates on
  // which students are shared.
  lien.IntervallesDates = FSources.IntervallesAnnee();
  FXiLiensCalcules->Creer(lien);
}

// Removes the manual row only: an automatic link of the same pair stays. Does nothing when there
// is no such row.
void TCacheLiens::SupprimerLienManuel(uint32_t X, uint32_t Y) {
  if (const uint32_t lien = FXiLiensCalcules->NumeroLien(X, Y, false)) FXiLiensCalcules->Supprimer(lien);
}

// --- computations --------------------------------------------------------------------------

void TCacheLiens::ActualiserTout() {
  // Declared first and therefore destroyed last: the display is hidden after the index has been
  // dealt with, on success as on failure.
  TGardeProgressionLiens progression;
  if (FInstanciateurProgression) {
    progression.Progression = FInstanciateurProgression->CreerProgression(CacheLiens_RS_CalculEnCours(), 2);
    if (progression.Progression) progression.Progression->Afficher();
  }
  TXiLiensCalcules& table = *FXiLiensCalcules;
  // Lets the rows be created without the index refusing a pair. Repeats are avoided by
  // CalculerTout: AjouterLienManuel looks for the row first, and the shared pairs come once each.
  table.RelacherUnicitePaires();
  {
    // The inner block ends the guard before the normal restoration below, so the two never act on
    // the same run.
    TGardeUnicitePairesLiens unicite{table};
    CalculerTout();
  }
  table.RetablirUnicitePaires();
}

void TCacheLiens::CalculerTout() {
  TXiLiensCalcules& table = *FXiLiensCalcules;
  table.Vider();
  // Marks the resources of the three kinds as computed, options included, so that later questions
  // read the rows directly until an event invalidates one of them.
  table.RessourcesCalculees().Assign(FSources.Ressources->IdentsParGenres(GenresCalculesLiens()));
  for (const uint32_t n : FSources.LiensPartie->GetNumerosArticles()) {
    TypeLiensPartie partie;
    if (FSources.LiensPartie->TryLireArticle(n, &partie))
      AjouterLienManuel(partie.NumeroRessource1, partie.NumeroRessource2);
  }
  // Automatic links come from shared students, so without management by students the manual links
  // are the whole result.
  if (!FSources.GestionParEleves()) return;
  // The pairs of resources sharing a student over some dates, each once, in
  // ascending order, with their common dates: one walk of the memberships
  // instead of two per pair.
  std::vector<bool> sources;
  for (const uint32_t r : FSources.Ressources->IdentsParGenres(GenresLiensAutos())) {
    // The vector is indexed by resource number, so it grows to hold the number itself: resource 9
    // needs a size of 10.
    if (r >= sources.size()) sources.resize(std::size_t(r) + 1);
    sources[r] = true;
  }
  auto paires = FSources.RequetesEleves->IntervallesEnCommunDesPaires(sources);
  // An upper estimate, since some pairs may be refused below. It is capped because the parameter
  // is a signed 32-bit number.
  table.PrevoirCreations(int32_t(std::min<std::size_t>(paires.size(), INT32_MAX)));
  for (auto& [paire, intervalles] : paires) {
    // The key packs the two numbers, the first in the high 32 bits: (3 << 32) | 7 gives p = 3 and
    // q = 7.
    const uint32_t p = uint32_t(paire >> 32), q = uint32_t(paire);
    if (!LienAutoAutorise(p, q)) continue;
    TypeLienCalcule lien = CleLienCalcule(p, q, true);
    // Moved, not copied: the list of pairs is not read again after this loop.
    lien.IntervallesDates = std::move(intervalles);
    table.Creer(lien);
  }
}

// Brings the rows of one resource up to date before they are read, and costs one set lookup when
// they already are. A resource of another kind is never marked: the call leaves the table as it
// is.
void TCacheLiens::AssurerCalcul(uint32_t ARessource) {
  if (FXiLiensCalcules->RessourcesCalculees().Contains(ARessource) || !EstCalculable(ARessource)) return;
  FXiLiensCalcules->RessourcesCalculees().Add(ARessource);
  CalculerLiensManuels(ARessource);
  // An option stops at its manual links, in keeping with GenresLiensAutos.
  if (FSources.GestionParEleves() && FSources.Ressources->Genre(ARessource) != TypeGenreRessource::Option)
    CalculerLiensAutos(ARessource);
}

void TCacheLiens::CalculerLiensManuels(uint32_t ARessource) {
  // Starts from the manual rows present, strikes out those a part link still justifies and deletes
  // the rest. With rows 4 and 9, and part links for the pair of row 4 and for a new pair, row 4
  // stays, a row is created and row 9 goes.
  TCardinalDynArray candidats = FXiLiensCalcules->LiensDeRessourceDuGenre(ARessource, false);
  const bool parEleves = FSources.GestionParEleves();
  for (const uint32_t n : FSources.LiensPartie->IdentsLiensDeRessource(ARessource)) {
    TypeLiensPartie partie;
    if (!FSources.LiensPartie->TryLireArticle(n, &partie)) continue;
    // Tested here as well as in AjouterLienManuel: otherwise a row that is no longer allowed would
    // be struck off the candidates and survive.
    if (!parEleves && ClasseDe(partie.NumeroRessource1) != ClasseDe(partie.NumeroRessource2)) continue;
    if (const uint32_t lien = FXiLiensCalcules->NumeroLien(partie.NumeroRessource1, partie.NumeroRessource2, false))
      std::erase(candidats, lien);
    else
      AjouterLienManuel(partie.NumeroRessource1, partie.NumeroRessource2);
  }
  if (!candidats.empty()) FXiLiensCalcules->SupprimerListe(candidats);
}

void TCacheLiens::CalculerLiensAutos(uint32_t ARessource) {
  // The same method as for manual links, except that a row still justified is also rewritten, as
  // its dates depend on the memberships.
  TCardinalDynArray candidats = FXiLiensCalcules->LiensDeRessourceDuGenre(ARessource, true);
  // The classes and TD groups sharing a student with it over some dates,
  // ascending, with the dates in common: one walk of its students' rows.
  for (auto& [s, intervalles] :
       FSources.RequetesEleves->IntervallesEnCommunAvecLesAutres(ARessource, GenresLiensAutos())) {
    // A refused pair stays among the candidates, so a row it had from before is deleted at the
    // end.
    if (!LienAutoAutorise(ARessource, s)) continue;
    TypeLienCalcule lien = CleLienCalcule(ARessource, s, true);
    lien.IntervallesDates = std::move(intervalles);
    if (const uint32_t existant = FXiLiensCalcules->NumeroLien(ARessource, s, true)) {
      // Modified in place, so the link keeps its article number.
      FXiLiensCalcules->Modifier(existant, lien);
      std::erase(candidats, existant);
    } else {
      FXiLiensCalcules->Creer(lien);
    }
  }
  if (!candidats.empty()) FXiLiensCalcules->SupprimerListe(candidats);
}

// Takes the resource and those linked to it out of the computed set; the rows stay until the next
// computation unless ASupprimerLiens is set. If 5 is linked to 8, both lose their mark, because a
// question on 8 alone would otherwise read the old row without computing anything.
void TCacheLiens::Invalider(uint32_t ARessource, bool ASupprimerLiens) {
  TypeEnsembleCardinal& calculees = FXiLiensCalcules->RessourcesCalculees();
  calculees.Remove(ARessource);
  // The rows may already be out of date, but they are what leads to the linked resources, so they
  // are read before any deletion.
  const TCardinalDynArray liens = FXiLiensCalcules->LiensDeRessource(ARessource);
  for (const uint32_t n : liens) {
    const TypeLienCalcule& lien = FXiLiensCalcules->Lire(n);
    // One of the two ends is ARessource itself, already removed; taking out both avoids working
    // out which.
    calculees.Remove(lien.NumeroRessource1);
    calculees.Remove(lien.NumeroRessource2);
  }
  if (ASupprimerLiens && !liens.empty()) FXiLiensCalcules->SupprimerListe(liens);
}

// --- questions -----------------------------------------------------------------------------

bool TCacheLiens::IlExisteUnLienAutoEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  // Both ends are brought up to date before the search. The order of the arguments does not change
  // the answer, since the key sorts them.
  AssurerCalcul(ANumeroRessource1);
  AssurerCalcul(ANumeroRessource2);
  return FXiLiensCalcules->NumeroLien(ANumeroRessource1, ANumeroRessource2, true) != 0;
}

bool TCacheLiens::IlExisteUnLienManuelEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  AssurerCalcul(ANumeroRessource1);
  AssurerCalcul(ANumeroRessource2);
  return FXiLiensCalcules->NumeroLien(ANumeroRessource1, ANumeroRessource2, false) != 0;
}

bool TCacheLiens::LesRessourcesSuivantesSontLiees(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  AssurerCalcul(ANumeroRessource1);
  AssurerCalcul(ANumeroRessource2);
  // A link of either kind is enough.
  return FXiLiensCalcules->PremierLienDePaire(ANumeroRessource1, ANumeroRessource2) != 0;
}

TIntervalDatetimeDynArray TCacheLiens::GetIntervallesPartiesLiees(uint32_t ANumeroRessource1,
                                                                  uint32_t ANumeroRessource2) {
  AssurerCalcul(ANumeroRessource1);
  AssurerCalcul(ANumeroRessource2);
  const uint32_t lien = FXiLiensCalcules->PremierLienDePaire(ANumeroRessource1, ANumeroRessource2);
  // The dates are those of one row, the first of the pair, not a union of the manual and automatic
  // dates. Without a link the result is empty.
  return lien ? FXiLiensCalcules->Lire(lien).IntervallesDates : TIntervalDatetimeDynArray{};
}

TIntervalDatetimeDynArray TCacheLiens::DatesValiditeDuLienAuto(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) {
  AssurerCalcul(ANumeroRessource1);
  AssurerCalcul(ANumeroRessource2);
  // Looks for the automatic row only: a pair with just a manual link gives an empty result.
  const uint32_t lien = FXiLiensCalcules->NumeroLien(ANumeroRessource1, ANumeroRessource2, true);
  return lien ? FXiLiensCalcules->Lire(lien).IntervallesDates : TIntervalDatetimeDynArray{};
}

TCardinalDynArray TCacheLiens::ListeRessourcesLieesDeRessourceNumero(uint32_t ANumeroRessource,
                                                                     bool AUniquementDansDiplome,
                                                                     bool AUniquementHorsDiplome) {
  AssurerCalcul(ANumeroRessource);
  const TIntervalDatetimeDynArray annee = FSources.IntervallesAnnee();
  const uint32_t classe = ClasseDe(ANumeroRessource);
  TCardinalDynArray liees;
  for (const uint32_t n : FXiLiensCalcules->LiensDeRessource(ANumeroRessource)) {
    const TypeLienCalcule& lien = FXiLiensCalcules->Lire(n);
    // The resource asked about may be at either end of the row; the other end is the linked one.
    const uint32_t autre = lien.NumeroRessource1 == ANumeroRessource ? lien.NumeroRessource2 : lien.NumeroRessource1;
    const bool memeClasse = classe == ClasseDe(autre);
    // Each flag drops one side of the class boundary. With both set, nothing passes and the list
    // is empty.
    if ((AUniquementDansDiplome && !memeClasse) || (AUniquementHorsDiplome && memeClasse)) continue;
    // A link whose dates do not meet the year is left out.
    if (!IntersecterIntervallesDates(lien.IntervallesDates, annee).empty()) liees.push_back(autre);
  }
  // A resource linked both manually and automatically has been added twice and must appear once.
  TrierSansDoublonsLiens(liees);
  return liees;
}

TypeListeCardinalArrayOfInterval TCacheLiens::ListeRessourcesIntervallesDatesLiensDeRessource(
    uint32_t ANumeroRessource, std::span<const TypeIntervalDateTime> AIntervallesDates, bool AUniquementDansDiplome,
    bool AUniquementHorsDiplome) {
  AssurerCalcul(ANumeroRessource);
  const uint32_t classe = ClasseDe(ANumeroRessource);
  TCardinalDynArray liens = FXiLiensCalcules->LiensDeRessource(ANumeroRessource);
  // Puts the elements in article order, since the list received is two index results end to end.
  std::sort(liens.begin(), liens.end());
  TypeListeCardinalArrayOfInterval liste;
  for (const uint32_t n : liens) {
    const TypeLienCalcule& lien = FXiLiensCalcules->Lire(n);
    const uint32_t autre = lien.NumeroRessource1 == ANumeroRessource ? lien.NumeroRessource2 : lien.NumeroRessource1;
    const bool memeClasse = classe == ClasseDe(autre);
    if ((AUniquementDansDiplome && !memeClasse) || (AUniquementHorsDiplome && memeClasse)) continue;
    // One element per link, not per resource: a resource with a manual and an automatic link can
    // appear twice, each time with its own dates.
    TypeCardinalArrayOfTInterval element;
    element.Numero = autre;
    element.Intervals = IntersecterIntervallesDates(lien.IntervallesDates, AIntervallesDates);
    if (!element.Intervals.empty()) liste.Append(element);
  }
  return liste;
}

void TCacheLiens::ListeRessourcesIntervallesDatesLiensDeRessourceDansEtHors(
    uint32_t ANumeroRessource, std::span<const TypeIntervalDateTime> AIntervallesDates,
    TypeListeCardinalArrayOfInterval& ADans, TypeListeCardinalArrayOfInterval& AHors) {
  AssurerCalcul(ANumeroRessource);
  const uint32_t classe = ClasseDe(ANumeroRessource);
  TCardinalDynArray liens = FXiLiensCalcules->LiensDeRessource(ANumeroRessource);
  std::sort(liens.begin(), liens.end());
  for (const uint32_t n : liens) {
    const TypeLienCalcule& lien = FXiLiensCalcules->Lire(n);
    const uint32_t autre = lien.NumeroRessource1 == ANumeroRessource ? lien.NumeroRessource2 : lien.NumeroRessource1;
    TypeCardinalArrayOfTInterval element;
    element.Numero = autre;
    element.Intervals = IntersecterIntervallesDates(lien.IntervallesDates, AIntervallesDates);
    // Added to the end of the caller's lists, which are not emptied here. The same class goes to
    // ADans, the rest to AHors, and a link with no date in the intervals goes to neither.
    if (!element.Intervals.empty()) (classe == ClasseDe(autre) ? ADans : AHors).Append(element);
  }
}

bool TCacheLiens::TryGetLienCalcule(uint32_t ANumeroLienCalcule, TypeLienCalcule& ALienCalcule) {
  if (FXiLiensCalcules->TryLireArticle(ANumeroLienCalcule, &ALienCalcule)) return true;
  // On failure the caller gets a record with default values, whatever it held before the call.
  ALienCalcule = TypeLienCalcule{};
  return false;
}

TCardinalDynArray TCacheLiens::NumerosArticlesLiensAutos() {
  // Rows are computed on demand, so the resources that can have automatic links are brought up to
  // date before the table is read.
  for (const uint32_t r : FSources.Ressources->IdentsParGenres(GenresLiensAutos())) AssurerCalcul(r);
  return FXiLiensCalcules->LiensDuGenre(true);
}

TCardinalDynArray TCacheLiens::NumerosArticlesLiensCalcules() {
  // Options are included here, for their manual links.
  for (const uint32_t r : FSources.Ressources->IdentsParGenres(GenresCalculesLiens())) AssurerCalcul(r);
  return FXiLiensCalcules->GetNumerosArticles();
}

TCardinalDynArray TCacheLiens::NumerosArticlesLiensCalculesDeRessourceNumero(std::span<const uint32_t> ATabRessources,
                                                                             bool AUniquementLiensAuto) {
  TCardinalDynArray liens;
  for (const uint32_t r : ATabRessources) {
    AssurerCalcul(r);
    const TCardinalDynArray deR = AUniquementLiensAuto ? FXiLiensCalcules->LiensDeRessourceDuGenre(r, true)
                                                       : FXiLiensCalcules->LiensDeRessource(r);
    liens.insert(liens.end(), deR.begin(), deR.end());
  }
  // A link between two of the resources asked for is found from each end: if row 12 links 5 and 8,
  // asking for both gives 12 twice, then once after this.
  TrierSansDoublonsLiens(liens);
  return liens;
}

// The info keeps a plain pointer to this cache, which must therefore outlive the transaction.
std::unique_ptr<TInfosTransactionSupplementaire> TCacheLiens::NouvellesInfosTransaction() {
  return std::make_unique<TInfosTransactionCacheLiens>(this);
}

// --- events --------------------------------------------------------------------------------

void TCacheLiens::SurEvenementRelationsEleves(TPublisher*, std::span<const QString> AEvenement, void*) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  TypeRelationRessourceEleve relation;
  switch (operation) {
    case TypeOperation::cNotifAvantModification:
      // Remembered because after the modification the row gives only the new resource, while the
      // former one must be invalidated too.
      if (FSources.RelationsEleves->TryLireArticle(numero, &relation)) FAncienNoRessource = relation.NumeroRessource;
      break;
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
    // A deletion is handled before it happens, while the row can still be read. Nothing is
    // computed here: the next question does it.
    case TypeOperation::cNotifAvantSuppression: {
      if (!FSources.RelationsEleves->TryLireArticle(numero, &relation)) break;
      Invalider(relation.NumeroRessource, false);
      if (FAncienNoRessource != relation.NumeroRessource && FSources.Ressources->ArticleExiste(FAncienNoRessource))
        Invalider(FAncienNoRessource, false);
      // Cleared so that the next event does not invalidate a resource left over from this one.
      FAncienNoRessource = 0;
      // A new membership can create links that have no row yet, which Invalider could not follow.
      // The other resources of the student are therefore invalidated one by one.
      if (operation == TypeOperation::cNotifApresCreation)
        for (const uint32_t r : FSources.RelationsEleves->NumerosRessourcesDeEleve(relation.NumeroEleve))
          Invalider(r, false);
      break;
    }
    default:
      break;
  }
}

void TCacheLiens::SurEvenementLiensPartie(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  TypeLiensPartie partie;
  switch (operation) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
      if (FSources.LiensPartie->TryLireArticle(numero, &partie))
        AjouterLienManuel(partie.NumeroRessource1, partie.NumeroRessource2);
      break;
    // The two ends are noted now because the row can no longer be read once the deletion is done;
    // the event that follows uses them.
    case TypeOperation::cNotifAvantSuppression:
      if (FSources.LiensPartie->TryLireArticle(numero, &partie)) {
        FNumeroRessource1 = partie.NumeroRessource1;
        FNumeroRessource2 = partie.NumeroRessource2;
      }
      break;
    case TypeOperation::cNotifApresSuppression:
      SupprimerLienManuel(FNumeroRessource1, FNumeroRessource2);
      FNumeroRessource1 = FNumeroRessource2 = 0;
      break;
    // A batch is handled before the deletion, while the part links can still be read to find their
    // pairs.
    case TypeOperation::cNotifAvantSuppressionBatch: {
      if (!AArg) break;
      // The event's numbers are read, never changed: later subscribers get them whole.
      const auto& numeros = *static_cast<const std::span<const uint32_t>*>(AArg);
      const TCardinalDynArray lignes(numeros.begin(), numeros.end());
      TCardinalDynArray liens;
      for (const uint32_t n : lignes)
        if (FSources.LiensPartie->TryLireArticle(n, &partie))
          if (const uint32_t lien =
                  FXiLiensCalcules->NumeroLien(partie.NumeroRessource1, partie.NumeroRessource2, false))
            liens.push_back(lien);
      // Several part links can lead to the same link row, which must be in the list to delete only
      // once.
      TrierSansDoublonsLiens(liens);
      if (!liens.empty()) FXiLiensCalcules->SupprimerListe(liens);
      break;
    }
    default:
      break;
  }
}

void TCacheLiens::SurEvenementRessources(TPublisher*, std::span<const QString> AEvenement, void*) {
  uint32_t numero = 0;
  const TypeOperation operation = TPublisherStd::OpEtArticle(AEvenement, numero);
  switch (operation) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
      Invalider(numero, false);
      // The setting of a class decides the links between its groups, so a change of the class
      // reaches its groups and options as well.
      for (const uint32_t partie : FSources.RequetesClasses->ListeTDEtOptionsDeClasse(numero)) Invalider(partie, false);
      break;
    case TypeOperation::cNotifAvantSuppression:
      // A simulation leaves the links and the computed set as they are.
      if (!FSources.Base || !FSources.Base->EnSimulation()) Invalider(numero, true);
      break;
    default:
      break;
  }
}

// The event is not examined: whichever of the followed keys changed, everything is computed again.
void TCacheLiens::SurEvenementParametres(TPublisher*, std::span<const QString>, void*) { ActualiserTout(); }

void TCacheLiens::SurChangementModeExclusif(TypeChangementModeExclusif) { ActualiserTout(); }

void TCacheLiens::SurEvenementFichierBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  // Reading has just ended, so the tables the computation walks are complete.
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) ActualiserTout();
  // The manager is left now, while it still exists; the destructor will then find the pointer nil.
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) DesabonnerFichierBase();
}

// ---------------------------------------------------------------------------

TCacheLiens* GetCacheLiens(const TBaseXi* ABase) {
  // The cast relies on Creer registering the cache under this same class.
  return ABase ? static_cast<TCacheLiens*>(ABase->GetCompagnon(TCacheLiens::Class())) : nullptr;
}

KS_CLASSE_DEFINIE(TXiLiensCalcules)
KS_CLASSE_DEFINIE(TCacheLiens)

}  // namespace ks
