/*
 * Edits the availability intervals of courses and resources, deletes course relations and
 * recolours the partitions of a class, working on the tables of the planning base. Courses and
 * resources share one set of templates, and a small access structure tells each template which
 * table, index and owner column to use. Adding and removing pass a store of one owner's rows to
 * the interval algebra, which reads and writes through it; the calculating variant only reads and
 * returns the changes, which the caller can write in a second step. Operations that write several
 * rows group them in a service transaction that ends with Terminer.
 */
#include "model/services/ServiceDonnee.h"

#include <QVarLengthArray>
#include <span>

#include "core/serialisation/Resultat.h"
#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/services/IntervallesDisponibilite.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {
namespace {

// The two availability tables as the store of one owner sees them.
struct TAccesDisponibilitesCours {
  using Table = TXiDisponibiliteCours;
  using Ligne = TypeDisponibiliteCours;
  static Table* De(TBaseXiKS& ABase) { return ABase.XiDisponibiliteCours(); }
  // Zero stands for no owner and is answered without looking in the table. The edits below return
  // without writing anything when this is false.
  static bool ProprietaireExiste(TBaseXiKS& ABase, uint32_t ANumero) {
    return ANumero != 0 && ABase.XiCours()->ArticleExiste(ANumero);
  }
  static TCardinalDynArray Lignes(Table& ATable, uint32_t AProprietaire, TypeGenreDisponibilite AGenre) {
    return ATable.IdentsParCoursEtGenre(AProprietaire, AGenre);
  }
  static TCardinalDynArray Toutes(Table& ATable, uint32_t AProprietaire) { return ATable.IdentsParCours(AProprietaire); }
  // The owner column is the one field whose name differs between the two kinds of row, so the
  // templates set it through here.
  static void DefinirProprietaire(Ligne& ALigne, uint32_t AProprietaire) { ALigne.NumeroCours = AProprietaire; }
};

// Must offer the same names as the course version: the templates are compiled against both, so a
// function added to one and used by a template is needed in the other.
struct TAccesDisponibilitesRessource {
  using Table = TXiDisponibiliteRessource;
  using Ligne = TypeDisponibiliteRessource;
  static Table* De(TBaseXiKS& ABase) { return ABase.XiDisponibiliteRessource(); }
  static bool ProprietaireExiste(TBaseXiKS& ABase, uint32_t ANumero) {
    return ANumero != 0 && ABase.XiRessource()->ArticleExiste(ANumero);
  }
  static TCardinalDynArray Lignes(Table& ATable, uint32_t AProprietaire, TypeGenreDisponibilite AGenre) {
    return ATable.IdentsParRessourceEtGenre(AProprietaire, AGenre);
  }
  static TCardinalDynArray Toutes(Table& ATable, uint32_t AProprietaire) {
    return ATable.IdentsParRessource(AProprietaire);
  }
  static void DefinirProprietaire(Ligne& ALigne, uint32_t AProprietaire) { ALigne.NumeroRessource = AProprietaire; }
};

// Creates ALigne; a refusal of the table is skipped.
template <class X, class T>
void CreerLigneSaufRefusDispo(X& ATable, T ALigne) {
  // Only EOperationImpossibleCS is absorbed, so one refused row does not stop the rows that
  // follow; any other exception goes on to the caller.
  try {
    ATable.CreerArticle(ALigne);
  } catch (const EOperationImpossibleCS&) {
  }
}

// The rows of one owner in its table, as the interval algebra works on them:
// read through the index on owner then kind; the writes of an edit in one
// transaction of the service.
template <class A>
class TMagasinDisponibilitesXi {
 public:
  // Keeps references to the service and the table, so it must not outlive the operation that
  // creates it. It does not check that the owner exists; the templates do so before building it.
  TMagasinDisponibilitesXi(TServiceDonnee& AService, typename A::Table& ATable, uint32_t AProprietaire)
      : FService(AService), FTable(ATable), FProprietaire(AProprietaire) {}

  template <class F>
  void Parcourir(const TypeGenresDisponibilite& AGenres, F&& AVoir) {
    // With both kinds wanted, all the owner's rows are read in one search. With a single kind, the
    // search is narrowed to it: GRVoeu if the set contains it, otherwise GRDisponibilite. An empty
    // set visits nothing.
    const bool deux = AGenres.Contient(TypeGenreDisponibilite::GRVoeu) &&
                      AGenres.Contient(TypeGenreDisponibilite::GRDisponibilite);
    if (!deux && AGenres.EstVide()) return;
    // The row numbers are gathered before the first visit, so the loop does not walk the index
    // itself.
    const TCardinalDynArray numeros =
        deux ? A::Toutes(FTable, FProprietaire)
             : A::Lignes(FTable, FProprietaire,
                         AGenres.Contient(TypeGenreDisponibilite::GRVoeu) ? TypeGenreDisponibilite::GRVoeu
                                                                          : TypeGenreDisponibilite::GRDisponibilite);
    for (uint32_t numero : numeros) {
      const typename A::Ligne& l = FTable.Lire(numero);
      // The visitor receives the interval as a separate value built from the row's two places and
      // its domain, along with the number needed to change or delete that row later.
      AVoir(numero, l.Genre, TypeIntervalleDisponibilite{l.PlaceDebut, l.PlaceFin, l.DomaineDisponibilite});
    }
  }
  // A refusal is not absorbed here, unlike in Creer and Modifier: it leaves the edit as an
  // exception.
  void Supprimer(uint32_t ANumero) { FTable.SupprimerArticle(ANumero); }
  void Creer(TypeGenreDisponibilite AGenre, const TypeIntervalleDisponibilite& AIntervalle) {
    typename A::Ligne ligne;
    // Comes before the assignments, so that preparing the new row cannot overwrite the kind, owner
    // and interval set below.
    FTable.InitialiserNouvelArticle(ligne);
    ligne.Genre = AGenre;
    A::DefinirProprietaire(ligne, FProprietaire);
    ligne.PlaceDebut = AIntervalle.PlaceDebut;
    ligne.PlaceFin = AIntervalle.PlaceFin;
    ligne.DomaineDisponibilite = AIntervalle.Domaine;
    CreerLigneSaufRefusDispo(FTable, ligne);
  }
  void Modifier(uint32_t ANumero, const TypeIntervalleDisponibilite& AIntervalle) {
    // Works on a copy of the stored row, so the kind, the owner and the remaining columns are
    // written back as they were and only the interval changes.
    typename A::Ligne ligne = FTable.Lire(ANumero);
    ligne.PlaceDebut = AIntervalle.PlaceDebut;
    ligne.PlaceFin = AIntervalle.PlaceFin;
    ligne.DomaineDisponibilite = AIntervalle.Domaine;
    try {
      // A refused change leaves the row with its former interval and the edit carries on with the
      // next one.
      FTable.ModifierArticle(ANumero, ligne);
    } catch (const EOperationImpossibleCS&) {
    }
  }
  template <class F>
  void Imbriquer(F&& AFaire) {
    // The transaction surrounds the whole of AFaire. If AFaire raises, Terminer is not reached.
    TTransactionService transaction(FService);
    AFaire();
    transaction.Terminer(nullptr);
  }

 private:
  TServiceDonnee& FService;
  typename A::Table& FTable;
  uint32_t FProprietaire;
};

template <class A>
void AjouterDisponibiliteDe(TServiceDonnee& AService, uint32_t AProprietaire, int32_t APlaceDebut,
                            TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin) {
  TBaseXiKS& base = *AService.BaseXiKS();
  if (!A::ProprietaireExiste(base, AProprietaire)) return;
  // The writes run in a transaction of their own (the store's Imbriquer).
  TMagasinDisponibilitesXi<A> magasin(AService, *A::De(base), AProprietaire);
  // The algebra decides which rows to delete, change or create; the store carries out each
  // decision on this owner's rows only.
  AjouterIntervalleDisponibilite(magasin, AGenre, APlaceDebut, APlaceFin, ADomaine);
}

template <class A>
void EnleverDisponibiliteDe(TServiceDonnee& AService, uint32_t AProprietaire, int32_t APlaceDebut,
                            TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin) {
  TBaseXiKS& base = *AService.BaseXiKS();
  // Removing from an unknown owner is a silent no-op, as adding is.
  if (!A::ProprietaireExiste(base, AProprietaire)) return;
  TMagasinDisponibilitesXi<A> magasin(AService, *A::De(base), AProprietaire);
  EnleverIntervalleDisponibilite(magasin, AGenre, APlaceDebut, APlaceFin, ADomaine);
}

// Works out what an addition or a removal would change without writing anything, using the same
// store for reading as the real edits.
template <class A>
void CalculerDisponibiliteDe(TServiceDonnee& AService, bool AAjout, uint32_t AProprietaire, int32_t APlaceDebut,
                             TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine, int32_t APlaceFin,
                             std::vector<TypeChangementDisponibilite>& AChangements) {
  TBaseXiKS& base = *AService.BaseXiKS();
  // A reversed range, such as places 12 to 10, or an empty domain yields no change, so nothing is
  // read for it. A single place, 10 to 10, is valid.
  if (!A::ProprietaireExiste(base, AProprietaire) || APlaceDebut > APlaceFin || ADomaine.EstVide()) return;
  TMagasinDisponibilitesXi<A> magasin(AService, *A::De(base), AProprietaire);
  const TCalculDisponibilites::TEmprunt calcul;
  // The kinds to load depend on the operation as well as on AGenre, so the calculator is asked for
  // them; loading those of the other operation would make the result below start from the wrong
  // rows.
  detail::LireDisponibilites(magasin, *calcul,
                             AAjout ? TCalculDisponibilites::GenresLusParAjout(AGenre)
                                    : TCalculDisponibilites::GenresLusParRetrait(AGenre));
  const std::vector<TypeChangementDisponibilite>& changements =
      AAjout ? calcul->Ajout(AGenre, APlaceDebut, APlaceFin, ADomaine)
             : calcul->Retrait(AGenre, APlaceDebut, APlaceFin, ADomaine);
  // Appended without clearing, so a caller can gather several calculations in one vector. The copy
  // is made while calcul is still in scope, since changements is only a reference.
  AChangements.insert(AChangements.end(), changements.begin(), changements.end());
}

template <class A>
void SupprimerDisponibilitesDe(TBaseXiKS& ABase, uint32_t AProprietaire) {
  if (!A::ProprietaireExiste(ABase, AProprietaire)) return;
  typename A::Table& table = *A::De(ABase);
  // The numbers are listed in full first and deleted in one request, whatever their kind.
  table.SupprimerArticles(A::Toutes(table, AProprietaire));
}

template <class A>
void CopierDisponibilitesDe(TBaseXiKS& ABase, uint32_t ASource, uint32_t ADestination) {
  typename A::Table& table = *A::De(ABase);
  // Listed first: a course copied onto itself gets each row once more.
  for (uint32_t numero : A::Toutes(table, ASource)) {
    // A copy, since the row is about to be given a new owner and must stay intact in the source.
    typename A::Ligne ligne = table.Lire(numero);
    // The source row's identifier must not travel with the copy, which is created as a row of its
    // own.
    ligne.Ident = 0;
    A::DefinirProprietaire(ligne, ADestination);
    CreerLigneSaufRefusDispo(table, ligne);
  }
}

// The colour bytes run blue, green, red from high to low: 0x00FFFF is full green and red, hence
// yellow, while 0x808000 is half blue and half green.
constexpr TColor cCouleurPartitionSansNom = 0xFFFF;  // yellow
constexpr TColor cCouleurPartitionSarcelle = 0x808000;
constexpr TColor cCouleurPartitionPourpre = 0x800080;

}  // namespace

void TServiceDonnee::AjouterDisponibiliteCours(uint32_t ANumeroCours, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                               TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                                               int32_t APlaceFin) {
  // Cleared before any work, so the caller finds no earlier result in it even when the course does
  // not exist and nothing is done.
  AResultat = nullptr;
  AjouterDisponibiliteDe<TAccesDisponibilitesCours>(*this, ANumeroCours, APlaceDebut, AGenre, ADomaine, APlaceFin);
}

void TServiceDonnee::AjouterDisponibiliteRessource(uint32_t ANumeroRessource, int32_t APlaceDebut,
                                                   Ptr<IResultat>& AResultat, TypeGenreDisponibilite AGenre,
                                                   const TypeDomaine& ADomaine, int32_t APlaceFin) {
  AResultat = nullptr;
  AjouterDisponibiliteDe<TAccesDisponibilitesRessource>(*this, ANumeroRessource, APlaceDebut, AGenre, ADomaine,
                                                        APlaceFin);
}

void TServiceDonnee::EnleverDisponibiliteCours(uint32_t ANumeroCours, int32_t APlaceDebut, Ptr<IResultat>& AResultat,
                                               TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                                               int32_t APlaceFin) {
  AResultat = nullptr;
  EnleverDisponibiliteDe<TAccesDisponibilitesCours>(*this, ANumeroCours, APlaceDebut, AGenre, ADomaine, APlaceFin);
}

void TServiceDonnee::EnleverDisponibiliteRessource(uint32_t ANumeroRessource, int32_t APlaceDebut,
                                                   Ptr<IResultat>& AResultat, TypeGenreDisponibilite AGenre,
                                                   const TypeDomaine& ADomaine, int32_t APlaceFin) {
  AResultat = nullptr;
  EnleverDisponibiliteDe<TAccesDisponibilitesRessource>(*this, ANumeroRessource, APlaceDebut, AGenre, ADomaine,
                                                        APlaceFin);
}

// Only reads: the changes are added to AChangements, and EcrireDisponibiliteRessource can write
// them afterwards for the same resource.
void TServiceDonnee::CalculerDisponibiliteRessource(bool AAjout, uint32_t ANumeroRessource, int32_t APlaceDebut,
                                                    TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                                                    int32_t APlaceFin,
                                                    std::vector<TypeChangementDisponibilite>& AChangements) {
  CalculerDisponibiliteDe<TAccesDisponibilitesRessource>(*this, AAjout, ANumeroRessource, APlaceDebut, AGenre,
                                                         ADomaine, APlaceFin, AChangements);
}

void TServiceDonnee::EcrireDisponibiliteRessource(uint32_t ANumeroRessource, const TypeChangementDisponibilite* ADebut,
                                                  std::size_t ACompte) {
  // An empty list opens no transaction and touches no table.
  if (ACompte == 0) return;
  TMagasinDisponibilitesXi<TAccesDisponibilitesRessource> magasin(*this, *BaseXiKS()->XiDisponibiliteRessource(),
                                                                  ANumeroRessource);
  const std::span<const TypeChangementDisponibilite> changements(ADebut, ACompte);
  // A single change is written directly, without a transaction opened here. From two changes on,
  // they share one, so that they are completed together.
  if (ACompte == 1) return detail::EcrireChangementsDisponibilite(magasin, changements);
  magasin.Imbriquer([&] { detail::EcrireChangementsDisponibilite(magasin, changements); });
}

// Adds the source's rows to those the destination already has; nothing is deleted first, unlike in
// the version for resources.
void TServiceDonnee::DupliquerDisponibilitesCours(uint32_t ASource, uint32_t ADestination, Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  TTransactionService transaction(*this);
  CopierDisponibilitesDe<TAccesDisponibilitesCours>(*BaseXiKS(), ASource, ADestination);
  transaction.Terminer(nullptr);
}

void TServiceDonnee::DupliquerDisponibilitesRessource(uint32_t ASource, uint32_t ADestination,
                                                      Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  // Replacing a resource's rows by copies of its own would lose them all.
  if (ASource == ADestination) return;
  TTransactionService transaction(*this);
  // The deletion must come before the copy: the other way round it would take away the rows just
  // copied. Both are in one transaction because the destination has no rows in between.
  SupprimerDisponibilitesDe<TAccesDisponibilitesRessource>(*BaseXiKS(), ADestination);
  CopierDisponibilitesDe<TAccesDisponibilitesRessource>(*BaseXiKS(), ASource, ADestination);
  transaction.Terminer(nullptr);
}

void TServiceDonnee::SupprimerDisponibilitesCours(uint32_t ANumeroCours, Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  SupprimerDisponibilitesDe<TAccesDisponibilitesCours>(*BaseXiKS(), ANumeroCours);
}

void TServiceDonnee::SupprimerDisponibilitesRessource(uint32_t ANumeroRessource, Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  SupprimerDisponibilitesDe<TAccesDisponibilitesRessource>(*BaseXiKS(), ANumeroRessource);
}

void TServiceDonnee::SupprimerDisponibilitesDeGenre(uint32_t ANumeroCours, TypeGenreDisponibilite AGenre,
                                                    Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  TBaseXiKS& base = *BaseXiKS();
  // Leaves the course's rows of the other kind in place, where SupprimerDisponibilitesCours
  // removes them all.
  if (!TAccesDisponibilitesCours::ProprietaireExiste(base, ANumeroCours)) return;
  TXiDisponibiliteCours& table = *base.XiDisponibiliteCours();
  table.SupprimerArticles(table.IdentsParCoursEtGenre(ANumeroCours, AGenre));
}

void TServiceDonnee::SupprimerRelationCours(uint32_t ANumeroRelationCours) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationDemandeReservationRelationCours& liens = *base.XiRelationDemandeReservationRelationCours();
  // An empty link table is recognised by its count, which spares the index search.
  const TCardinalDynArray siens =
      liens.NombreArticles() == 0 ? TCardinalDynArray{} : liens.IdentsParRelationCours(ANumeroRelationCours);
  // Without links the relation's deletion is one row's, refused before it
  // changes anything: inside the caller's transaction it needs no level.
  if (siens.empty() && base.TransactionBase()) {
    // The short path needs a transaction already under way; with none, the code falls through and
    // opens its own below.
    Ptr<ITransactionBase> courante;
    base.TransactionBase()->GetTransactionCourante(courante);
    if (courante) {
      base.XiRelationCours()->SupprimerArticle(ANumeroRelationCours);
      return;
    }
  }
  TTransactionService transaction(*this);
  // Links go before the relation they refer to, so no link points to a deleted relation between
  // the two steps, and the transaction covers both.
  liens.SupprimerArticles(siens);
  base.XiRelationCours()->SupprimerArticle(ANumeroRelationCours);
  transaction.Terminer(nullptr);
}

void TServiceDonnee::RecalculerCouleursPartitions(uint32_t ANumeroClasse) {
  // Partition number 0 means that no row is pending: the stored rows alone are recoloured and the
  // empty TypePartition is never used.
  RecalculerCouleursPartitions(ANumeroClasse, 0, TypePartition{});
}

// Tells, by partition number, which partitions have at least one part, in a single pass over the
// table. Parts in partitions 2 and 5 give six entries, true at 2 and 5. A number past the end
// means no part, so readers must check the size first, as the recolouring does.
std::vector<bool> TServiceDonnee::PartitionsAvecParties() {
  TXiRelationRessourcePartition& parties = *BaseXiKS()->XiRelationRessourcePartition();
  std::vector<bool> avecParties;
  for (const uint32_t n : parties.Numeros()) {
    const uint32_t partition = parties.Lire(n).NumeroPartition;
    // The number is widened before 1 is added, so that the largest 32-bit value does not wrap to 0
    // where size_t is wider.
    if (partition >= avecParties.size()) avecParties.resize(std::size_t(partition) + 1, false);
    avecParties[partition] = true;
  }
  return avecParties;
}

// Gives yellow to unnamed partitions and, in index order, alternates teal and purple over the
// named ones that have parts. ANouvelle is a change not yet stored for row ANumeroPartition: it
// takes part in the order with its new values and is written here too. APartiesConnues, when
// given, replaces one table query per named partition and must reflect the current parts.
void TServiceDonnee::RecalculerCouleursPartitions(uint32_t ANumeroClasse, uint32_t ANumeroPartition,
                                                  const TypePartition& ANouvelle,
                                                  const std::vector<bool>* APartiesConnues) {
  TBaseXiKS& base = *BaseXiKS();
  TXiPartition& partitions = *base.XiPartition();
  TXiRelationRessourcePartition& parties = *base.XiRelationRessourcePartition();
  // The class's partitions in index order, the pending row in its new place;
  // the rows are read in place (nothing is written before the colours are known).
  struct Ligne {
    uint32_t Numero;
    // Points into the table for stored rows and to ANouvelle for the pending one, so it is used
    // only before the first write.
    const TypePartition* Partition;
    TColor Couleur;
    bool Ecrire;  // the pending row is written whatever its colour
  };
  // Up to eight partitions fit without a heap allocation.
  QVarLengthArray<Ligne, 8> lignes;
  // One walk of the class's entries in the index, the rows given in place.
  TIndexComparaison<TypePartition>& index = *partitions.IndexClasseNom();
  TypePartition cle;
  cle.NumeroClasse = ANumeroClasse;
  index.ParcourirCle(
      &cle, 1,
      [&](const void* ARecord) { return static_cast<const TypePartition*>(ARecord)->NumeroClasse == ANumeroClasse; },
      [&](uint32_t ANumero, const void* ARecord) {
        // The stored version of the pending row is left out, or the partition would count twice,
        // once under its old place in the order.
        if (ANumero == ANumeroPartition) return true;
        const auto* partition = static_cast<const TypePartition*>(ARecord);
        lignes.push_back({ANumero, partition, partition->CouleurParties, false});
        return true;
      });
  if (ANumeroPartition != 0) {
    // Moves past every row that sorts before the pending one or equal to it. If the comparisons
    // give -1, 0, 1, the pending row goes in third, just before the last.
    auto place = lignes.begin();
    while (place != lignes.end() && index.Comparer(place->Partition, &ANouvelle) <= 0) ++place;
    lignes.insert(place, {ANumeroPartition, &ANouvelle, ANouvelle.CouleurParties, true});
  }
  // Starting from a colour other than teal makes the first named partition with parts teal. Three
  // of them in a row become teal, purple, teal.
  TColor etat = cCouleurPartitionSansNom;
  for (const bool nommees : {true, false}) {
    for (Ligne& ligne : lignes) {
      // The first pass skips unnamed rows, the second skips named ones.
      if (ligne.Partition->Nom.isEmpty() == nommees) continue;
      const TColor avant = ligne.Couleur;
      // An unnamed partition becomes yellow whether it has parts or not. A named one without parts
      // falls through both branches: it keeps its colour and does not advance the alternation.
      if (!nommees) {
        ligne.Couleur = cCouleurPartitionSansNom;
        etat = cCouleurPartitionSarcelle;
      } else if (APartiesConnues ? ligne.Numero < APartiesConnues->size() && (*APartiesConnues)[ligne.Numero]
                                 : parties.PartitionAvecRessources(ligne.Numero)) {
        ligne.Couleur = etat == cCouleurPartitionSarcelle ? cCouleurPartitionPourpre : cCouleurPartitionSarcelle;
        etat = ligne.Couleur;
      }
      // A colour that stays writes nothing (no change for the clients either).
      if (ligne.Couleur != avant) ligne.Ecrire = true;
    }
  }
  // The pending row first: a refusal of its change leaves the others as they were.
  if (ANumeroPartition != 0) {
    // ANouvelle is constant, so the computed colour is put in a copy, which is then written with
    // the caller's other changes.
    TypePartition partition = ANouvelle;
    for (const Ligne& ligne : lignes)
      if (ligne.Numero == ANumeroPartition) partition.CouleurParties = ligne.Couleur;
    partitions.ModifierArticle(ANumeroPartition, partition);
  }
  for (const Ligne& ligne : lignes) {
    // Skips rows whose colour did not change and the pending row, already written above.
    if (!ligne.Ecrire || ligne.Numero == ANumeroPartition) continue;
    // Read again by number instead of through the pointer kept earlier, since the table may have
    // been written to since then.
    TypePartition partition = partitions.Lire(ligne.Numero);
    partition.CouleurParties = ligne.Couleur;
    try {
      partitions.ModifierArticle(ligne.Numero, partition);
    } catch (const EOperationImpossibleCS&) {
      // A row this base may not change keeps its colour.
    }
  }
}

KS_CLASSE_DEFINIE(TServiceDonnee)

}  // namespace ks
