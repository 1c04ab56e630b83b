/*
 * Works out which resources' courses a timetable grid gathers, and keeps them in a copy-on-write
 * list. The grid builders adjust the options to the resource's kind and go through CollecterPour
 * to the recursive Collecter, which takes the resource to expand from the table's cursor and not
 * from a parameter. That shared cursor is why a record is made current before a collection, under
 * a TGardeCurseur. Collection appends repeats freely; RendreSansDoublons then keeps first
 * occurrences, so the order of appending decides the final order.
 */
#include "impression/rendu/ListeRessourceImp.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "database/xi/XiCourant.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisu.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

// The capacity is 0 or at least 8, which growth by half relies on: from 1 it would stay at 1 and
// the loop would not end. Appending one by one takes it through 8, 12, 18 and 27.
void TypeListeRessourceImp::PreparerAjout(int32_t ANombre) {
  int32_t capacite = Capacite();
  // Copies share the array but have their own FCount, so the array is duplicated before a write;
  // otherwise an append here could overwrite places another list counts as items.
  if (FItems && FItems.use_count() > 1) FItems = std::make_shared<std::vector<TypeRessourceImp>>(*FItems);
  while (FCount + ANombre > capacite) capacite = FCount <= 7 && capacite < 8 ? 8 : capacite + capacite / 2;
  if (!FItems) FItems = std::make_shared<std::vector<TypeRessourceImp>>();
  if (int32_t(FItems->size()) < capacite) FItems->resize(size_t(capacite));
}

void TypeListeRessourceImp::Append(const TypeRessourceImp& AItem) {
  PreparerAjout(1);
  (*FItems)[size_t(FCount++)] = AItem;
}

void TypeListeRessourceImp::Append(const TypeListeRessourceImp& AListe) {
  // The items first: AListe may be this list.
  const std::vector<TypeRessourceImp> items = AListe.Items();
  Append(std::span<const TypeRessourceImp>(items));
}

void TypeListeRessourceImp::Append(std::span<const TypeRessourceImp> AItems) {
  for (const TypeRessourceImp& item : AItems) Append(item);
}

// The items are copied before Clear because AItems may view this list's own array, which the
// appends refill from place 0.
void TypeListeRessourceImp::Assign(std::span<const TypeRessourceImp> AItems) {
  const std::vector<TypeRessourceImp> items(AItems.begin(), AItems.end());
  Clear();
  Append(std::span<const TypeRessourceImp>(items));
}

// The one's complement keeps a miss negative even for an empty list: ~0 is -1 and ~3 is -4, so
// Contains can test for >= 0. A negative ADebut searches from the start.
int32_t TypeListeRessourceImp::Chercher(const TypeRessourceImp& AItem, int32_t ADebut) const {
  for (int32_t i = std::max(0, ADebut); i < FCount; ++i)
    if ((*FItems)[size_t(i)] == AItem) return i;
  return ~FCount;
}

std::vector<TypeRessourceImp> TypeListeRessourceImp::Items() const { return std::vector<TypeRessourceImp>(begin(), end()); }

const TypeRessourceImp& TypeListeRessourceImp::operator[](int32_t APosition) const {
  // With 5 items, -1 becomes 4 and -5 becomes 0, while -6 becomes -1 and raises, as position 5
  // does.
  const int32_t position = APosition < 0 ? APosition + FCount : APosition;
  if (position < 0 || position >= FCount) throw std::out_of_range("Erreur de vérification d'étendue");
  return (*FItems)[size_t(position)];
}

// Equality covers number and kind, so 12 as ClasseImp and 12 as TDImp both stay. The cost is
// quadratic when few items repeat.
std::vector<TypeRessourceImp> ListeSansDoublons(std::span<const TypeRessourceImp> AItems) {
  std::vector<TypeRessourceImp> sans;
  for (const TypeRessourceImp& item : AItems)
    if (std::find(sans.begin(), sans.end(), item) == sans.end()) sans.push_back(item);
  return sans;
}

void RendreSansDoublons(TypeListeRessourceImp& AListe) {
  const std::vector<TypeRessourceImp> items = AListe.Items();
  AListe.Assign(ListeSansDoublons(items));
}

namespace {

using G = TypeGenreRessource;
using GI = TypeGenreRessourceImp;
using O = TypeOptionFiltreCours;

uint32_t Courant(TXiCourant& ATable) {
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}

// Moves the table's shared cursor without putting it back, so a caller up the chain must hold a
// TGardeCurseur. False also when the table has no cursor object.
bool Acceder(TXiCourant& ATable, uint32_t ANumero) {
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion && gestion->Acceder(ANumero);
}

TypeRessourceImp RessourceImp(uint32_t ANumero, G AGenre) {
  TypeRessourceImp ressource;
  ressource.Init(ANumero, TConvertGenreImp::GenreRessourceToGenreImp(AGenre));
  return ressource;
}

// The resources given, each with its print kind (those that do not exist left out).
template <class C>
void AjouterAvecGenres(TXiRessource& ARessources, const C& ANumeros, TypeListeRessourceImp& AListe) {
  for (uint32_t numero : ANumeros)
    if (const TypeRessource* ressource = RangeeOuNil(ARessources, numero))
      AListe.Append(RessourceImp(numero, ressource->Genre));
}

// The kind comes from the caller without a look-up in the table, so unlike AjouterAvecGenres this
// leaves no number out.
template <class C>
void AjouterDuGenre(const C& ANumeros, GI AGenre, TypeListeRessourceImp& AListe) {
  for (uint32_t numero : ANumeros) {
    TypeRessourceImp ressource;
    ressource.Init(numero, AGenre);
    AListe.Append(ressource);
  }
}

void AjouterLiees(TBaseXiKS& ABase, uint32_t ARessource, bool ADansDiplome, bool AHorsDiplome,
                  TypeListeRessourceImp& AListe) {
  TCacheLiens* cache = ABase.GetCacheLiens();
  if (!cache) return;
  AjouterAvecGenres(*ABase.XiRessource(),
                    cache->ListeRessourcesLieesDeRessourceNumero(ARessource, ADansDiplome, AHorsDiplome), AListe);
}

// The collection for the current resource; AEnCours holds the resources
// whose collection is under way (a group met again is not walked again).
void Collecter(TBaseXiKS& ABase, TypeListeRessourceImp& AListe, const TypeOptionsFiltreCours& AOptions,
               std::vector<uint32_t>& AEnCours) {
  TXiRessource& ressources = *ABase.XiRessource();
  const uint32_t numero = Courant(ressources);
  const TypeRessource* ressource = RangeeOuNil(ressources, numero);
  if (!ressource) return;
  const G genre = ressource->Genre;
  const TRequetesKS& requetes = ABase.Requetes();
  // What this resource brings is kept apart from AListe, which may already hold other resources,
  // so that the group walk below covers this group's components alone.
  TypeListeRessourceImp temporaire;
  const auto partie = [&](O AAvecClasse, O AAvecParties, O AAvecLiees) {
    AListe.Append(RessourceImp(numero, genre));
    if (AOptions.Contient(AAvecClasse))
      if (const uint32_t classe = requetes.Ressources->GetRessourceDeRattachement(numero); classe && classe != numero)
        AjouterDuGenre(std::initializer_list<uint32_t>{classe}, GI::ClasseImp, temporaire);
    if (AOptions.Contient(AAvecParties)) AjouterLiees(ABase, numero, true, false, temporaire);
    if (AOptions.Contient(AAvecLiees)) AjouterLiees(ABase, numero, false, true, temporaire);
  };
  try {
    switch (genre) {
      case G::Groupe:
        AListe.Append(RessourceImp(numero, genre));
        if (AOptions.Contient(O::impAvecComposantePourGroupe))
          AjouterAvecGenres(ressources, requetes.Ressources->ListeComposantesDeRessource(numero), temporaire);
        break;
      case G::Classe:
        // Unlike the other kinds, a promotion needs an option to list itself; with none of these
        // four set it contributes nothing.
        if (AOptions.Contient(O::impAvecClassePourClasse)) AListe.Append(RessourceImp(numero, genre));
        if (AOptions.Contient(O::impAvecPartiePourClasse))
          AjouterDuGenre(requetes.Classes->ListeTDDeClasse(numero), GI::TDImp, temporaire);
        if (AOptions.Contient(O::impAvecOptionPourClasse))
          AjouterDuGenre(requetes.Classes->ListeOptionsDeClasse(numero), GI::OptionImp, temporaire);
        if (AOptions.Contient(O::impAvecClasseLieePourClasse)) AjouterLiees(ABase, numero, false, true, temporaire);
        break;
      case G::TD:
        partie(O::impAvecClassePourPartie, O::impAvecPartiePourPartie, O::impAvecClasseLieePourPartie);
        break;
      case G::Option:
        partie(O::impAvecClassePourOption, O::impAvecPartiePourOption, O::impAvecClasseLieePourOption);
        break;
      default:
        AListe.Append(RessourceImp(numero, genre));
        break;
    }
    // Direct components go in before their expansion: group 5 with components 6 and 7 gives 5, 6,
    // 7, then what 6 and 7 bring. A promotion that is a component is thus listed even without
    // impAvecClassePourClasse.
    AListe.Append(temporaire);
    // Linked resources and parts are not expanded further, groups' components are. AEnCours is the
    // path down to this group, not a record of all groups seen: if 5 contains 6 and 6 contains 5,
    // the walk enters 6, finds 5 on the path and skips it. A group reached by two separate
    // branches is walked twice and its repeats are removed.
    if (genre == G::Groupe && temporaire.Count() > 0) {
      AEnCours.push_back(numero);
      TGardeCurseur garde(ressources);
      for (const TypeRessourceImp& item : temporaire) {
        if (std::find(AEnCours.begin(), AEnCours.end(), item.Numero) != AEnCours.end()) continue;
        if (!Acceder(ressources, item.Numero)) continue;
        Collecter(ABase, AListe, AOptions, AEnCours);
      }
      AEnCours.pop_back();
    }
  } catch (...) {
    // What was appended before the failure stays in AListe, without duplicates; items still
    // waiting in temporaire are lost.
    RendreSansDoublons(AListe);
    throw;
  }
  RendreSansDoublons(AListe);
}

// The options of a grid of a resource: with AAvecPartiesDesClasses, a
// promotion not shown apart brings its TD groups and options.
TypeOptionsFiltreCours OptionsDeGrille(TBaseXiKS& ABase, uint32_t ARessource, G AGenre,
                                       const TypeOptionsFiltreCours& AOptions, bool AAvecPartiesDesClasses) {
  // Works on a copy, because the parts added for one promotion must not carry over to the next
  // item of the same call.
  TypeOptionsFiltreCours options = AOptions;
  if (AAvecPartiesDesClasses && AGenre == G::Classe &&
      !ABase.RequetesVisu().Ressources->EstExtraite(ARessource, false, {})) {
    options.Inclure(O::impAvecPartiePourClasse);
    options.Inclure(O::impAvecOptionPourClasse);
  }
  return options;
}

// The resources collected for ARessource made current.
TypeListeRessourceImp CollecterPour(TBaseXiKS& ABase, uint32_t ARessource, const TypeOptionsFiltreCours& AOptions) {
  // A resource that cannot be made current gives an empty list. The cursor is left moved; both
  // grid builders guard it.
  TypeListeRessourceImp liste;
  if (Acceder(*ABase.XiRessource(), ARessource)) CollecterRessourcesUtiles(ABase, liste, AOptions);
  return liste;
}

// The TD groups and options of a partition, with their kinds.
void AjouterPartiesDePartition(TBaseXiKS& ABase, uint32_t APartition, TypeListeRessourceImp& AListe) {
  TXiRessource& ressources = *ABase.XiRessource();
  for (uint32_t partie : ABase.XiRelationRessourcePartition()->NumerosRessourcesDePartition(APartition))
    if (const TypeRessource* ressource = RangeeOuNil(ressources, partie))
      if (ressource->Genre == G::TD || ressource->Genre == G::Option)
        AListe.Append(RessourceImp(partie, ressource->Genre));
}

}  // namespace

void CollecterRessourcesUtiles(TBaseXiKS& ABase, TypeListeRessourceImp& AListe,
                               const TypeOptionsFiltreCours& AOptions) {
  TGardeCurseur garde(*ABase.XiRessource());
  std::vector<uint32_t> enCours;
  Collecter(ABase, AListe, AOptions, enCours);
}

void RessourcesParGrilleDeRessources(TBaseXiKS& ABase, std::span<const TypeRessourceImp> AItems,
                                     const TypeOptionsFiltreCours& AOptions, TypeRessourcesParGrille& AGrilles,
                                     bool AAvecPartiesDesClasses) {
  TXiRessource& ressources = *ABase.XiRessource();
  TGardeCurseur garde(ressources);
  // Entries already present keep their contents through the resize, so an item skipped below
  // leaves the earlier grid at its position, or a default one if the entry is new.
  AGrilles.resize(AItems.size());
  for (std::size_t i = 0; i < AItems.size(); ++i) {
    const TypeRessource* ressource = RangeeOuNil(ressources, AItems[i].Numero);
    if (!ressource) continue;
    // The kind read from the table picks the options, not the kind in the item, which is passed on
    // unchanged as the main resource.
    const TypeOptionsFiltreCours options =
        OptionsDeGrille(ABase, AItems[i].Numero, ressource->Genre, AOptions, AAvecPartiesDesClasses);
    TypeRessourceGrille& grille = AGrilles[i];
    grille.RangRelationRessource = 0;
    grille.NumGenreRessourcePrincipale = AItems[i];
    grille.RessourcesUtiles = CollecterPour(ABase, AItems[i].Numero, options);
  }
}

void RessourcesParGrilleDeRelations(TBaseXiKS& ABase, std::span<const TypeRessourceImp> AItems,
                                    const TypeOptionsFiltreCours& AOptions, TypeRessourcesParGrille& AGrilles,
                                    bool AAvecPartiesDesClasses) {
  TXiRessource& ressources = *ABase.XiRessource();
  TXiRelationRessources& relations = *ABase.XiRelationRessources();
  TXiPartition& partitions = *ABase.XiPartition();
  TGardeCurseur gardeRessources(ressources), gardeRelations(relations);
  const bool regrouper = AOptions.Contient(O::impRegrouperRessourcesMemeClasse);
  // Maps a promotion's number to a position in AGrilles. A position stays valid when push_back
  // reallocates the grids; a pointer would not.
  std::map<uint32_t, std::size_t> grillesDesClasses;
  // The grid of APromotion, made with ARang and APrincipale when new, receives AListe.
  const auto regrouperDans = [&](uint32_t APromotion, uint32_t ARang, const TypeRessourceImp& APrincipale,
                                 const TypeListeRessourceImp& AListe) {
    const auto trouvee = grillesDesClasses.find(APromotion);
    // Rank and main resource stay those of the first item met: if a partition of promotion 12
    // comes first and a relation of rank 4 with first resource 12 follows, the grid keeps the
    // partition and rank 0 and gains the relation's resources.
    if (trouvee != grillesDesClasses.end()) {
      TypeListeRessourceImp& utiles = AGrilles[trouvee->second].RessourcesUtiles;
      utiles.Append(AListe);
      RendreSansDoublons(utiles);
      return;
    }
    grillesDesClasses.emplace(APromotion, AGrilles.size());
    AGrilles.push_back({ARang, APrincipale, AListe});
  };
  // Grouping appends grids and so starts from none; otherwise grid i answers item i, and the array
  // needs its full size before the loop writes by position.
  if (regrouper)
    AGrilles.clear();
  else
    AGrilles.resize(AItems.size());
  for (std::size_t i = 0; i < AItems.size(); ++i) {
    const TypeRessourceImp& item = AItems[i];
    if (item.Genre == GI::PartitionImp) {
      const TypePartition* partition = RangeeOuNil(partitions, item.Numero);
      if (!partition) continue;
      TypeListeRessourceImp liste;
      TypeRessourceImp classe;
      classe.Init(partition->NumeroClasse, GI::ClasseImp);
      // Grouping brings the promotion and its parts whatever impAvecClassePourPartition and
      // impAvecTDPourPartition say; ungrouped with neither set, the grid gets an empty list.
      if (regrouper) {
        liste.Append(classe);
        AjouterPartiesDePartition(ABase, item.Numero, liste);
        regrouperDans(partition->NumeroClasse, 0, item, liste);
        continue;
      }
      if (AOptions.Contient(O::impAvecClassePourPartition)) liste.Append(classe);
      if (AOptions.Contient(O::impAvecTDPourPartition)) AjouterPartiesDePartition(ABase, item.Numero, liste);
      AGrilles[i] = {0, item, liste};
      continue;
    }
    TGestionCourant_* gestion = relations.GestionCourant();
    // The rank is checked before the cursor moves: with 3 relations, 0 and 4 are skipped, and an
    // ungrouped grid at that position stays as it was.
    if (!gestion || item.Numero == 0 || item.Numero > uint32_t(relations.NombreArticles()) ||
        !gestion->AccederParRang(relations.Index(0), int32_t(item.Numero)))
      continue;
    // A rank is a position in the index, not an article number, so the number is read back from
    // the cursor AccederParRang has just placed.
    const TypeRelationRessources* relation = RangeeOuNil(relations, Courant(relations));
    if (!relation) continue;
    const TypeRessource* seconde = RangeeOuNil(ressources, relation->NumeroRessource2);
    if (!seconde) continue;
    // Numbers and kind are copied out here; the row pointers are not read again once CollecterPour
    // has moved the resources cursor and run its queries.
    const uint32_t premiere = relation->NumeroRessource1, numeroSeconde = relation->NumeroRessource2;
    const G genreSeconde = seconde->Genre;
    const TypeListeRessourceImp liste = CollecterPour(
        ABase, numeroSeconde, OptionsDeGrille(ABase, numeroSeconde, genreSeconde, AOptions, AAvecPartiesDesClasses));
    if (regrouper) {
      regrouperDans(premiere, item.Numero, RessourceImp(premiere, ressources.Genre(premiere)), liste);
      continue;
    }
    AGrilles[i] = {item.Numero, RessourceImp(numeroSeconde, genreSeconde), liste};
  }
}

// Callback of the course walk in RessourcesUtilesEleve, where the cursor is first set on the
// resource to walk. The cast is unchecked, so AListe must really point to a TypeListeRessourceImp.
bool AjouterRessourceCourante(TBaseXiKS& ABase, void* AListe) {
  TXiRessource& ressources = *ABase.XiRessource();
  const uint32_t numero = Courant(ressources);
  if (const TypeRessource* ressource = RangeeOuNil(ressources, numero))
    static_cast<TypeListeRessourceImp*>(AListe)->Append(RessourceImp(numero, ressource->Genre));
  return false;
}

void RessourcesUtilesEleve(TBaseXiKS& ABase, const TypeDomaine& ASemaines, TypeListeRessourceImp& AListe) {
  // Cleared ahead of the early return, so without a current student the caller gets an empty list.
  AListe.Clear();
  TXiRessource& ressources = *ABase.XiRessource();
  TGardeCurseur garde(ressources);
  try {
    const uint32_t eleve = Courant(*ABase.XiEleve());
    if (eleve == 0) return;
    TCardinalDynArray siennes =
        ABase.Requetes().Eleves->ListeRessourcesDEleve(eleve, {G::Classe, G::TD, G::Option}, 0);
    TIndexXi* tri = ressources.IndexGenreNomPrenomCode();
    // This order reaches the result, since removing duplicates keeps first occurrences.
    std::stable_sort(siennes.begin(), siennes.end(),
                     [&](uint32_t A, uint32_t B) { return tri->RangDeNumero(A) < tri->RangDeNumero(B); });
    const TRequetesAnnulationCours& annulations = *ABase.Requetes().AnnulationCours;
    for (uint32_t ressource : siennes) {
      if (!Acceder(ressources, ressource)) continue;
      // The callback adds the resource again for each course the walk reports, so five courses
      // give five equal items until the duplicates are removed at the end.
      ParcourirCoursDeRessourceCourante(ABase, AjouterRessourceCourante, &AListe, ASemaines, false, false);
      const uint32_t une[] = {ressource};
      // Queried apart from the walk, so a resource with nothing but cancelled courses in these
      // weeks is still kept.
      if (!annulations.ListeAnnulationsDeRessourcesDansDomaine(une, ASemaines).empty())
        AListe.Append(RessourceImp(ressource, ressources.Genre(ressource)));
    }
  } catch (...) {
    RendreSansDoublons(AListe);
    throw;
  }
  RendreSansDoublons(AListe);
}

}  // namespace ks
