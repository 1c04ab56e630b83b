/*
 * Walks the links between courses and resources in both directions, and works out which resources
 * are concerned by another one through groups, class parts, rooms and dated links. The walks that
 * call a function first collect row numbers, then guard the cursors and place them for each call,
 * so the function may change rows without upsetting an index scan in progress. The list and domain
 * functions rest on the same index scans and return their result directly. The last functions
 * compare two courses for compacting and recompute the potential weeks of a father's children.
 */
#include "placement/cours/RequetesCoursRessources.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

#include "core/serialisation/TableauxSerialisables.h"
#include "core/text/Collation.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/valeurs/TexteMultiLigne.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

// The buffers of link numbers the walks collect before they call out: one
// per nesting depth (a walk's function may start another walk), kept from
// call to call so that a walk allocates nothing once they have grown.
class TTamponLiens {
 public:
  // Takes the buffer of the current depth and raises the depth; the destructor lowers it again.
  // Buffers must therefore be released in the reverse order of their taking, which holds while
  // they are local variables. An outer walk uses the first buffer, and a walk started by its
  // function uses the second. Clearing drops the old numbers but keeps the memory.
  TTamponLiens() : FTampon(Reserve()) { FTampon.clear(); }
  ~TTamponLiens() { --Profondeur(); }
  // A copy would lower the depth a second time for one reservation, and the next walk would then
  // share a buffer still in use.
  TTamponLiens(const TTamponLiens&) = delete;
  TTamponLiens& operator=(const TTamponLiens&) = delete;
  std::vector<uint32_t>& operator*() { return FTampon; }

 private:
  // The pile and the depth are shared by all walks without a lock, so the walks must stay on one
  // thread.
  static std::deque<std::vector<uint32_t>>& Pile() {
    static std::deque<std::vector<uint32_t>> pile;
    return pile;
  }
  static std::size_t& Profondeur() {
    static std::size_t profondeur = 0;
    return profondeur;
  }
  static std::vector<uint32_t>& Reserve() {
    auto& pile = Pile();
    // A deque: a deeper walk growing the pile leaves the shallower
    // walks' buffers where they are.
    if (Profondeur() == pile.size()) pile.emplace_back();
    // Gives the buffer at the old depth, then counts it as taken.
    return pile[Profondeur()++];
  }
  std::vector<uint32_t>& FTampon;
};

// 0 means no current row, and is also the answer for a table that has no cursor manager.
uint32_t Courant(TXiCourant& ATable) {
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}
bool Acceder(TXiCourant& ATable, uint32_t ANumero) { return ATable.GestionCourant()->Acceder(ANumero); }

// A missing resource is accepted and is simply not a room group.
bool EstGroupeDeSalles(const TypeRessource* ARessource) {
  return ARessource && TRequetesSalles::EstGroupeDeSallesArticle(*ARessource);
}

// The key serves two indexes. The field count given with it says how much of it is compared: with
// 1 on the index by resource and course, the course left at 0 plays no part.
TypeRelationCours CleLien(uint32_t ARessource, uint32_t ACours) {
  TypeRelationCours cle;
  cle.NumeroRessource = ARessource;
  cle.NumeroCours = ACours;
  return cle;
}

TypeRelationRessources CleRelation(TypeGenreRessource AGenre1, uint32_t ARessource1) {
  TypeRelationRessources cle;
  cle.GenreRessource1 = AGenre1;
  cle.NumeroRessource1 = ARessource1;
  return cle;
}

// The relations whose first resource is (AGenre1, ARessource1), in index order.
template <class F>
void ParcourirRelationsDePremiere(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre1, uint32_t ARessource1, F&& AFaire) {
  ParcourirCle(ABaseXi.XiRelationRessources()->Index(0), CleRelation(AGenre1, ARessource1), 2, AFaire);
}

// The links of the current course, in the order of the index by (course,
// resource, order), meeting AD unless ATout, filtered by AGarder(link);
// a room group's run reduced to its last row unless AChaqueRangee.
template <class G>
void CollecterLiensDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD, bool ATout, bool AChaqueRangee,
                           G&& AGarder, std::vector<uint32_t>& ALiens) {
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TypeRelationCours cle;
  cle.NumeroCours = ACours;
  // The last link kept. The index puts the rows of one resource side by side, so comparing with
  // this one is enough to recognise a run.
  uint32_t ressourcePrecedente = 0;
  bool groupePrecedent = false;
  ParcourirCle(liens.IndexCoursRessourceOrdre(), cle, 1, [&](uint32_t ANumero, const TypeRelationCours& ALien) {
    // A row dropped here leaves the previous link as it was: if the second of a room group's three
    // rows misses AD, the third still replaces the first.
    if (!ATout && ALien.DomaineRelation.EstDisjoint(AD)) return;
    if (!AGarder(ALien)) return;
    const bool groupe = EstGroupeDeSalles(RangeeOuNil(ressources, ALien.NumeroRessource));
    // The next row of one room group's run takes the place of the previous.
    if (groupe && !AChaqueRangee && groupePrecedent && ressourcePrecedente == ALien.NumeroRessource &&
        !ALiens.empty()) {
      // Only the number changes, not the length: rows 4, 7 and 9 of one room group leave just 9 in
      // the list.
      ALiens.back() = ANumero;
    } else {
      ALiens.push_back(ANumero);
    }
    ressourcePrecedente = ALien.NumeroRessource;
    groupePrecedent = groupe;
  });
}

void AjouterLiens(TypeCardinalArrayOfTIntervalDynArray& AResultat, const TypeListeCardinalArrayOfInterval& ALiens) {
  // Items is a copy already: its entries move in.
  TypeCardinalArrayOfTIntervalDynArray liens = ALiens.Items();
  AResultat.insert(AResultat.end(), std::make_move_iterator(liens.begin()), std::make_move_iterator(liens.end()));
}

}  // namespace

// One interval covering the whole year, or an empty array when the base has no time parameters.
TIntervalDatetimeDynArray IntervallesAnnee(TBaseXiKS& ABaseXi) {
  // From the first date to the last working day of week 52, read through
  // the grid's interface (whatever set stands behind it).
  ITempsGrille* temps = ABaseXi.ParametresTemps();
  if (!temps) return {};
  const TDateTime premiere = temps->PremiereDate();
  return {CreerIntervalleDateTime(
      premiere, TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, temps->JoursOuvres().RecupererLeDernierJour(), 52))};
}

// --- courses of a resource ---

bool ParcourirCoursDeRessourceCourante(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData,
                                       const TypeDomaine& AD, bool ASepares, bool ATout) {
  // With no weeks asked for, no link can meet them, so the scan is spared.
  if (!ATout && AD.EstVide()) return false;
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  TXiCours& cours = *ABaseXi.XiCours();
  TXiRessource& ressources = *ABaseXi.XiRessource();
  // Kept by number, since the function may move the resource cursor.
  const uint32_t ressource = Courant(ressources);
  // Only a room group's links to the same course are merged into one call, and only if the caller
  // did not ask for them separately.
  const bool fusion = !ASepares && EstGroupeDeSalles(RangeeOuNil(ressources, ressource));

  // The rows to call, as (link, course) pairs, chosen before any call: the
  // function may move the cursors. A merged run is settled when the next
  // course comes (the pending pair and its weeks so far).
  TTamponLiens tampon;
  std::vector<uint32_t>& appels = *tampon;
  uint32_t lienEnCours = 0, coursEnCours = 0;
  TypeDomaine wEnCours;
  // Settles the pending run. Its weeks must meet AD, and the run, AD and the course's potential
  // weeks must also share at least one week: a run on 1-4 with AD 3-6 passes the first test
  // through 3-4, but fails the second when the course's potential is 5-10.
  auto garder = [&]() {
    if (lienEnCours == 0) return;
    if (!ATout && wEnCours.EstDisjoint(AD)) return;
    const TypeCours* rangee = RangeeOuNil(cours, coursEnCours);
    if (!rangee) return;
    if (!ATout && (wEnCours * AD * rangee->DomainePotentiel).EstVide()) return;
    // Two entries for each call, the link and then its course, which is why the loop below steps
    // by 2.
    appels.push_back(lienEnCours);
    appels.push_back(coursEnCours);
  };
  ParcourirCle(liens.IndexRessourceCours(), CleLien(ressource, 0), 1,
               [&](uint32_t ANumero, const TypeRelationCours& ALien) {
                 // Merging gathers the weeks but leaves the link at the first row of the run, so
                 // that row is current when the function is called.
                 if (fusion && lienEnCours != 0 && ALien.NumeroCours == coursEnCours) {
                   wEnCours.AjouterDomaine(ALien.DomaineRelation);
                   return;
                 }
                 // Reading a new course settles the previous run; without merging, each new row
                 // settles the row before it.
                 garder();
                 lienEnCours = ANumero;
                 coursEnCours = ALien.NumeroCours;
                 wEnCours = ALien.DomaineRelation;
               });
  // No later row comes to settle the last run. After an empty scan the pending link is 0 and
  // nothing is added.
  garder();

  // Taken after the scan, so that the cursors go back to where the caller had them, however the
  // loop ends.
  TGardeCurseur gardeLiens(liens), gardeCours(cours), gardeRessources(ressources);
  bool reponse = false;
  for (std::size_t i = 0; i + 1 < appels.size() && !reponse; i += 2) {
    // A row the function deleted or moved to another resource meanwhile is skipped.
    const TypeRelationCours* lien = RangeeOuNil(liens, appels[i]);
    if (!lien || lien->NumeroRessource != ressource) continue;
    // Both cursors must reach their rows before the call; a course that has gone since the scan is
    // skipped as well.
    if (!Acceder(liens, appels[i]) || !Acceder(cours, appels[i + 1])) continue;
    reponse = AFonction(ABaseXi, AData);
    // The resource made current again when the function moved it (its row
    // is the largest of the three: not reloaded for nothing).
    if (Courant(ressources) != ressource) Acceder(ressources, ressource);
  }
  return reponse;
}

TCardinalDynArray ListeCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource, bool ASepares, bool APlacesSeuls,
                                        const TypeDomaine& AD, bool ATout) {
  // No student is given, so the weeks of the links are taken as they are.
  return ListeCoursDeRessource(ABaseXi, ARessource, ASepares, false, 0, APlacesSeuls, AD, ATout);
}

TCardinalDynArray ListeCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource, bool ASepares, bool APresenceEleve,
                                        uint32_t AEleve, bool APlacesSeuls, const TypeDomaine& AD, bool ATout) {
  TCardinalDynArray resultat;
  if (!ATout && AD.EstVide()) return resultat;
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ARessource);
  if (!ressource) return resultat;
  // A student's presence is read link by link: a room group's run is not merged then.
  const bool fusion = !ASepares && !APresenceEleve && EstGroupeDeSalles(ressource);
  const int32_t nonPlace = ABaseXi.ParametresTemps()->GetNonPlace();
  TXiCours& cours = *ABaseXi.XiCours();
  // Null when no student is asked for; the test on this pointer below also stands for that choice.
  const TRequetesElevesCours* elevesCours = APresenceEleve ? ABaseXi.Requetes().ElevesCours : nullptr;
  uint32_t coursPrecedent = 0;
  TypeDomaine wPrecedent;
  // A merged run is decided once its last row is read: the pending course
  // (with its weeks so far) is settled when another course comes.
  auto garder = [&](uint32_t ACours, TypeDomaine AW) {
    // Narrowed to the student's weeks before AD is looked at: a link on 1-10 with a student
    // present on 1-5 does not meet an AD of 6-8.
    if (elevesCours) AW.Intersecter(elevesCours->DomainePresenceEleveAuCours(AEleve, ARessource, ACours));
    if (!ATout && AW.EstDisjoint(AD)) return;
    const TypeCours* rangee = RangeeOuNil(cours, ACours);
    if (!rangee) return;
    if (!ATout && (AW * AD * rangee->DomainePotentiel).EstVide()) return;
    if (APlacesSeuls && rangee->Place == nonPlace) return;
    resultat.push_back(ACours);
  };
  ParcourirCle(ABaseXi.XiRelationCours()->IndexRessourceCours(), CleLien(ARessource, 0), 1,
               [&](uint32_t, const TypeRelationCours& ALien) {
                 // Unmerged, each link is decided alone, so a course held through two links can
                 // come twice in the list.
                 if (!fusion) return garder(ALien.NumeroCours, ALien.DomaineRelation);
                 if (coursPrecedent == ALien.NumeroCours) return wPrecedent.AjouterDomaine(ALien.DomaineRelation);
                 // 0 marks that nothing is pending yet, as on the first row.
                 if (coursPrecedent != 0) garder(coursPrecedent, wPrecedent);
                 coursPrecedent = ALien.NumeroCours;
                 wPrecedent = ALien.DomaineRelation;
               });
  // Settles the last run. With rows for course 5 on weeks 1-2, course 5 on 3-4 and course 8 on
  // week 1, course 5 is decided on weeks 1-4 when course 8 is read, and course 8 is decided here.
  if (fusion && coursPrecedent != 0) garder(coursPrecedent, wPrecedent);
  return resultat;
}

// --- resources of a course ---

bool ParcourirRessourcesDuCoursCourant(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData,
                                       const TypeDomaine& AD, bool ATout, bool AChaqueRangee) {
  if (!ATout && AD.EstVide()) return false;
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  TXiCours& cours = *ABaseXi.XiCours();
  TXiRessource& ressources = *ABaseXi.XiRessource();
  // Kept by number: the function may move the course cursor, and each call must find this course
  // current.
  const uint32_t numeroCours = Courant(cours);
  TTamponLiens tampon;
  std::vector<uint32_t>& numeros = *tampon;
  CollecterLiensDuCours(ABaseXi, numeroCours, AD, ATout, AChaqueRangee, [](const TypeRelationCours&) { return true; },
                        numeros);
  TGardeCurseur gardeLiens(liens), gardeRessources(ressources);
  bool reponse = false;
  for (std::size_t i = 0; i < numeros.size() && !reponse; ++i) {
    // Looked up again because an earlier call may have deleted the link; it is then skipped.
    const TypeRelationCours* lien = RangeeOuNil(liens, numeros[i]);
    if (!lien) continue;
    Acceder(liens, numeros[i]);
    Acceder(ressources, lien->NumeroRessource);
    reponse = AFonction(ABaseXi, AData);
    // The course cursor has no guard in this walk: it is put back by hand after each call.
    Acceder(cours, numeroCours);
  }
  return reponse;
}

bool ParcourirRessourcesDeGenreDuCoursCourant(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre,
                                              TFonctionParcoursCours AFonction, void* AData, const TypeDomaine& AD,
                                              bool ATout) {
  if (!ATout && AD.EstVide()) return false;
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  TXiCours& cours = *ABaseXi.XiCours();
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const uint32_t numeroCours = Courant(cours);
  TTamponLiens tampon;
  std::vector<uint32_t>& numeros = *tampon;
  // Asks for each row, so the merging of room groups is left out here. The filter also drops links
  // whose resource no longer exists.
  CollecterLiensDuCours(
      ABaseXi, numeroCours, AD, ATout, true,
      [&](const TypeRelationCours& ALien) {
        const TypeRessource* r = RangeeOuNil(ressources, ALien.NumeroRessource);
        return r && r->Genre == AGenre;
      },
      numeros);
  TGardeCurseur gardeLiens(liens), gardeRessources(ressources);
  bool reponse = false;
  for (std::size_t i = 0; i < numeros.size() && !reponse; ++i) {
    const TypeRelationCours* lien = RangeeOuNil(liens, numeros[i]);
    if (!lien) continue;
    uint32_t rangee = numeros[i];
    // A room group's call stands on the last row of its run.
    if (AGenre == TypeGenreRessource::Salle && EstGroupeDeSalles(RangeeOuNil(ressources, lien->NumeroRessource))) {
      // Goes through the rows of this resource in the course and keeps the last number seen. The
      // weeks of AD are not looked at here, so the last row may lie outside them.
      ParcourirCle(liens.IndexCoursRessourceOrdre(), CleLien(lien->NumeroRessource, numeroCours), 2,
                   [&](uint32_t ANumero, const TypeRelationCours&) { rangee = ANumero; });
    }
    Acceder(liens, rangee);
    Acceder(ressources, lien->NumeroRessource);
    reponse = AFonction(ABaseXi, AData);
    Acceder(cours, numeroCours);
  }
  return reponse;
}

bool ParcourirSallesLieesASalleCourante(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const uint32_t salle = Courant(ressources);
  TCardinalDynArray salles;
  ParcourirRelationsDePremiere(ABaseXi, TypeGenreRessource::Salle, salle, [&](uint32_t, const TypeRelationRessources& R) {
    // A false answer ends the scan, so the relations read stop at the first one whose second
    // resource is not a room.
    if (R.GenreRessource2 != TypeGenreRessource::Salle) return false;
    // A relation of the room with itself does not make it a linked room.
    if (R.NumeroRessource2 != salle) salles.push_back(R.NumeroRessource2);
    return true;
  });
  TGardeCurseur gardeRelations(*ABaseXi.XiRelationRessources()), gardeRessources(ressources);
  bool reponse = false;
  for (std::size_t i = 0; i < salles.size() && !reponse; ++i) {
    // A room that can no longer be reached is passed over. While the function runs, the linked
    // room is the current resource, not the one the walk started from.
    if (!Acceder(ressources, salles[i])) continue;
    reponse = AFonction(ABaseXi, AData);
  }
  return reponse;
}

bool ParcourirComposantesDeGroupe(TBaseXiKS& ABaseXi, uint32_t AGroupe, TFonctionParcoursCours AFonction,
                                  void* AData) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TCardinalDynArray composantes;
  ParcourirRelationsDePremiere(ABaseXi, TypeGenreRessource::Groupe, AGroupe,
                               [&](uint32_t, const TypeRelationRessources& R) {
                                 // Groups among the components are left out, and their own
                                 // components are not looked for.
                                 if (R.GenreRessource2 != TypeGenreRessource::Groupe)
                                   composantes.push_back(R.NumeroRessource2);
                               });
  TGardeCurseur gardeRelations(*ABaseXi.XiRelationRessources()), gardeRessources(ressources);
  bool reponse = false;
  for (std::size_t i = 0; i < composantes.size() && !reponse; ++i) {
    if (!Acceder(ressources, composantes[i])) continue;
    reponse = AFonction(ABaseXi, AData);
  }
  return reponse;
}

// The move is the result, so no guard is taken. The scan ends on its first row; when the genre has
// none, number 0 is what is asked for.
void PositionnerSurPremiereRessourceDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TypeRessource cle;
  cle.Genre = AGenre;
  uint32_t premiere = 0;
  ParcourirCle(ressources.IndexGenre(), cle, 1, [&](uint32_t ANumero, const TypeRessource&) {
    premiere = ANumero;
    return false;
  });
  Acceder(ressources, premiere);
}

// --- resource relations ---

uint32_t IdentRelationRessources(TBaseXiKS& ABaseXi, uint32_t ARessource1, uint32_t ARessource2) {
  // The relation is searched by genre and number of both resources, so both rows are needed; 0
  // when either is missing. The order counts: the relation from 1 to 2 is not the one from 2 to 1.
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const TypeRessource* r1 = RangeeOuNil(ressources, ARessource1);
  const TypeRessource* r2 = RangeeOuNil(ressources, ARessource2);
  if (!r1 || !r2) return 0;
  return ABaseXi.XiRelationRessources()->IdentParRessources(r1->Genre, ARessource1, r2->Genre, ARessource2);
}

// Both directions are looked up even when the first is found, so the caller gets both numbers,
// each 0 when there is no relation that way.
bool RelationsEntreRessources(TBaseXiKS& ABaseXi, uint32_t ARessourceA, uint32_t ARessourceB, uint32_t& AIdentAB,
                              uint32_t& AIdentBA) {
  AIdentAB = IdentRelationRessources(ABaseXi, ARessourceA, ARessourceB);
  AIdentBA = IdentRelationRessources(ABaseXi, ARessourceB, ARessourceA);
  return AIdentAB != 0 || AIdentBA != 0;
}

int32_t NombreComposantesDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  return int32_t(ABaseXi.Requetes().Ressources->ListeComposantesDeRessource(ARessource).size());
}

int32_t NombreComposantesRessourceCourante(TBaseXiKS& ABaseXi) {
  return NombreComposantesDeRessource(ABaseXi, Courant(*ABaseXi.XiRessource()));
}

bool AccederRessourceDeRattachement(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  // Each return before the end puts the resource cursor back, so a failure leaves the caller's
  // current resource unchanged.
  TGardeCurseur garde(ressources);
  if (!Acceder(ressources, ARessource)) return false;
  const uint32_t rattachement = ABaseXi.Requetes().Ressources->GetRessourceDeRattachement(ARessource);
  if (rattachement == 0 || !Acceder(ressources, rattachement)) return false;
  // Success keeps the new position; without this the guard would undo the move on return.
  garde.Garder();
  return true;
}

bool AccederRessourceDeRattachementCourante(TBaseXiKS& ABaseXi) {
  return AccederRessourceDeRattachement(ABaseXi, Courant(*ABaseXi.XiRessource()));
}

// Expects the link cursor on a link of one course and the course cursor already on the other
// course. It then moves the link cursor to the row of the current course with the same resource
// and order; when there is none it answers false and does not move.
bool AccederRelationHomologue(TBaseXiKS& ABaseXi) {
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  const TypeRelationCours* courant = RangeeOuNil(liens, Courant(liens));
  if (!courant) return false;
  const uint32_t homologue =
      liens.NumeroParCoursRessourceEtOrdre(Courant(*ABaseXi.XiCours()), courant->NumeroRessource, courant->NumeroOrdre);
  return homologue != 0 && Acceder(liens, homologue);
}

bool RessourcePresenteDansCours(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours, bool APlaces,
                                const TypeDomaine& AD) {
  const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), ACours);
  if (!cours || !RangeeOuNil(*ABaseXi.XiRessource(), ARessource)) return false;
  // A resource held several times (a room group): the weeks of all its links.
  bool lie = false;
  TypeDomaine w;
  ParcourirCle(ABaseXi.XiRelationCours()->IndexRessourceCours(), CleLien(ARessource, ACours), 2,
               [&](uint32_t, const TypeRelationCours& ALien) {
                 lie = true;
                 w.AjouterDomaine(ALien.DomaineRelation);
               });
  if (!lie) return false;
  // A course that is not mobile is present only on its own weeks, whatever APlaces says.
  if (!cours->CoursMobile) w.Intersecter(cours->DomaineCours);
  w.Intersecter(AD);
  // A link on weeks 1-10 of a mobile course placed on week 4, with AD 1-3, is present without
  // APlaces and absent with it. If the state is not a placed one, APlaces changes nothing.
  if (APlaces && cEtatsCoursPoses.Contient(cours->Etat)) w.Intersecter(cours->DomaineCours);
  return !w.EstVide();
}

bool RessourceNonGroupePresenteDansCours(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t ACours, bool APlaces,
                                         const TypeDomaine& AD) {
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ARessource);
  return ressource && ressource->Genre != TypeGenreRessource::Groupe &&
         RessourcePresenteDansCours(ABaseXi, ARessource, ACours, APlaces, AD);
}

bool RessourceLieeUnique(TBaseXiKS& ABaseXi, uint32_t ARessource, TypeGenreRessource AGenre, uint32_t& AAutre) {
  // Set first, so each false answer leaves 0 in it.
  AAutre = 0;
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ARessource);
  if (!ressource || ressource->Genre != AGenre) return false;
  int32_t autres = 0;
  uint32_t autre = 0;
  ParcourirRelationsDePremiere(ABaseXi, AGenre, ARessource, [&](uint32_t, const TypeRelationRessources& R) {
    // A relation to itself or to a resource of another genre does not count against uniqueness.
    if (R.GenreRessource2 != AGenre || R.NumeroRessource2 == ARessource) return;
    ++autres;
    autre = R.NumeroRessource2;
  });
  // Exactly one is wanted: with none, or with two or more, there is no single other resource to
  // give.
  if (autres != 1) return false;
  AAutre = autre;
  return true;
}

int32_t ListeRessourcesLieesDeGenre(TBaseXiKS& ABaseXi, uint32_t ARessource, TypeGenreRessource AGenre,
                                    TArrayOfCardinal& AListe, uint32_t APartitionExclue) {
  // Emptied before the checks, so an answer of 0 comes with an empty list and not with what a
  // former call left there.
  AListe.Vider();
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ARessource);
  // Only a class, or a resource of the genre asked for, has its relations read; anything else
  // gives 0.
  if (!ressource || (ressource->Genre != TypeGenreRessource::Classe && ressource->Genre != AGenre)) return 0;
  TXiRelationRessourcePartition& partitions = *ABaseXi.XiRelationRessourcePartition();
  ParcourirRelationsDePremiere(ABaseXi, ressource->Genre, ARessource, [&](uint32_t, const TypeRelationRessources& R) {
    if (R.GenreRessource2 != AGenre) return;
    // A partition of 0 excludes nothing, so the lookup is then not made at all.
    if (APartitionExclue != 0 && partitions.NumeroPartitionDeRessource(R.NumeroRessource2) == APartitionExclue) return;
    AListe.Ajouter(R.NumeroRessource2);
  });
  return AListe.GetNombreElements();
}

TCardinalDynArray NumerosDeRessourcesEx(std::span<const TypeRessourceEx> ARessources) {
  TCardinalDynArray numeros;
  numeros.reserve(ARessources.size());
  for (const TypeRessourceEx& ressource : ARessources) numeros.push_back(ressource.Numero);
  return numeros;
}

// --- resources concerned by a resource ---

TCardinalDynArray EnsembleSallesDeRessource(TBaseXiKS& ABaseXi, uint32_t ASalle, uint32_t AOptions) {
  // The room asked for is in the answer from the start, even when it has no row.
  TCardinalDynArray salles{ASalle};
  const TypeRessource* salle = RangeeOuNil(*ABaseXi.XiRessource(), ASalle);
  if (!salle) return salles;
  const bool groupe = EstGroupeDeSalles(salle);
  // Each option counts for one kind only: the one on a group's rooms for a group, the one on
  // linked rooms for a plain room. The list itself comes from the same request in both cases.
  if ((groupe && (AOptions & cConcerneSallesDuGroupe)) || (!groupe && (AOptions & cConcerneSallesLiees))) {
    const TCardinalDynArray autres = ABaseXi.Requetes().Salles->ListeSallesDuGroupe(ASalle);
    salles.insert(salles.end(), autres.begin(), autres.end());
  }
  // The list may repeat a room; after the sort the room asked for is not necessarily first.
  TrierSansDoublons(salles);
  return salles;
}

void RessourcesLiees(TBaseXiKS& ABaseXi, uint32_t ARessource, bool AAvecRattachements, bool ALiensDans,
                     bool ALiensHors, TCardinalDynArray& ARessources) {
  // With no option set, the caller's list is left as it is, not emptied: a caller that reuses a
  // list must clear it itself.
  if (!AAvecRattachements && !ALiensDans && !ALiensHors) return;
  ARessources.clear();
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const TypeRessource* ressource = RangeeOuNil(ressources, ARessource);
  if (!ressource) return;
  const TRequetesKS& requetes = ABaseXi.Requetes();
  TCacheLiens* cache = ABaseXi.GetCacheLiens();
  // Takes one side at a time, links within or links outside, since the two flags passed are
  // opposites. Without a link cache nothing is added.
  auto ajouterLiens = [&](uint32_t APartie, bool ADans) {
    if (!cache) return;
    const TCardinalDynArray liees = cache->ListeRessourcesLieesDeRessourceNumero(APartie, ADans, !ADans);
    ARessources.insert(ARessources.end(), liees.begin(), liees.end());
  };
  auto ajouterParties = [&](uint32_t AClasse) {
    for (uint32_t partie : requetes.Classes->ListeTDEtOptionsDeClasse(AClasse)) ARessources.push_back(partie);
  };
  switch (ressource->Genre) {
    case TypeGenreRessource::Groupe: {
      if (AAvecRattachements) {
        for (uint32_t composante : requetes.Ressources->ListeComposantesDeRessource(ARessource)) {
          if (ressources.Genre(composante) == TypeGenreRessource::Groupe) continue;
          // A class brings its parts, another component the resource it is attached to; the
          // component itself is not added by this step.
          if (ressources.Genre(composante) == TypeGenreRessource::Classe)
            ajouterParties(composante);
          else
            ARessources.push_back(requetes.Ressources->GetRessourceDeRattachement(composante));
        }
      }
      if (ALiensDans) {
        // A copy is walked because adding links makes the list grow: the loop's iterators could
        // become invalid, and the links just added would be followed in turn. The list is filled
        // by the attachments step, so without that option there is nothing to follow here.
        const TCardinalDynArray jusquIci = ARessources;
        for (uint32_t r : jusquIci) {
          const TypeGenreRessource genre = ressources.Genre(r);
          if (genre == TypeGenreRessource::TD || genre == TypeGenreRessource::Option) ajouterLiens(r, true);
        }
      }
      break;
    }
    // For a class only the links outside count; ALiensDans has no effect here.
    case TypeGenreRessource::Classe:
      if (AAvecRattachements) ajouterParties(ARessource);
      if (ALiensHors) ajouterLiens(ARessource, false);
      break;
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      if (AAvecRattachements) ARessources.push_back(requetes.Ressources->GetRessourceDeRattachement(ARessource));
      if (ALiensDans) ajouterLiens(ARessource, true);
      if (ALiensHors) ajouterLiens(ARessource, false);
      break;
    case TypeGenreRessource::Salle:
      if (AAvecRattachements && EstGroupeDeSalles(ressource)) {
        const TCardinalDynArray salles = requetes.Salles->ListeSallesDuGroupe(ARessource);
        ARessources.insert(ARessources.end(), salles.begin(), salles.end());
      }
      break;
    default:
      break;
  }
  // 0 stands for no attachment and is no resource, so it is taken out before the sort.
  std::erase(ARessources, 0u);
  TrierSansDoublons(ARessources);
}

TypeCardinalArrayOfTIntervalDynArray IntervallesRessourcesConcernees(
    TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t AOptions, std::span<const TypeIntervalDateTime> AIntervalles) {
  TypeCardinalArrayOfTIntervalDynArray resultat;
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const TypeRessource* ressource = RangeeOuNil(ressources, ARessource);
  if (!ressource) return resultat;
  const TRequetesKS& requetes = ABaseXi.Requetes();
  TCacheLiens* cache = ABaseXi.GetCacheLiens();
  const TIntervalDatetimeDynArray annee = IntervallesAnnee(ABaseXi);
  // These entries carry the whole year and take no account of AIntervalles, which limits only the
  // entries made from links.
  auto surAnnee = [&](uint32_t ANumero) {
    TypeCardinalArrayOfTInterval entree;
    entree.Init(ANumero, annee);
    resultat.push_back(std::move(entree));
  };
  auto liens = [&](uint32_t APartie, bool ADans) {
    if (cache) AjouterLiens(resultat, cache->ListeRessourcesIntervallesDatesLiensDeRessource(APartie, AIntervalles, ADans, !ADans));
  };
  // The class itself comes first, then each of its parts, all on the whole year.
  auto classeEtParties = [&](uint32_t AClasse) {
    surAnnee(AClasse);
    for (uint32_t partie : requetes.Classes->ListeTDEtOptionsDeClasse(AClasse)) surAnnee(partie);
  };
  const bool dans = AOptions & cConcerneLiensDansPromotion;
  const bool hors = AOptions & cConcerneLiensHorsPromotion;
  switch (ressource->Genre) {
    case TypeGenreRessource::Professeur:
      surAnnee(ARessource);
      break;
    case TypeGenreRessource::Groupe: {
      surAnnee(ARessource);
      const TCardinalDynArray composantes = requetes.Ressources->ListeComposantesDeRessources(std::span(&ARessource, 1));
      // Without this option a group gives only itself, plus the links outside if those are asked
      // for.
      if (dans) {
        for (uint32_t composante : composantes) {
          if (ressources.Genre(composante) == TypeGenreRessource::Classe) {
            classeEtParties(composante);
          } else {
            surAnnee(composante);
            // Entries are not merged: two components attached to the same class each add that
            // class.
            surAnnee(requetes.Ressources->GetRessourceDeRattachement(composante));
            liens(composante, true);
          }
        }
      }
      // Applies to each component, classes included, and whether or not the links within were
      // asked for.
      if (hors)
        for (uint32_t composante : composantes) liens(composante, false);
      break;
    }
    case TypeGenreRessource::Classe:
      classeEtParties(ARessource);
      if (hors) liens(ARessource, false);
      break;
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      surAnnee(ARessource);
      surAnnee(requetes.Ressources->GetRessourceDeRattachement(ARessource));
      // The single pass needs the cache and both options. Otherwise the two lines after this block
      // take each side on its own.
      if (dans && hors && cache) {
        // Both in one pass over the links, those within the class first.
        TypeListeCardinalArrayOfInterval liensDans, liensHors;
        cache->ListeRessourcesIntervallesDatesLiensDeRessourceDansEtHors(ARessource, AIntervalles, liensDans,
                                                                         liensHors);
        AjouterLiens(resultat, liensDans);
        AjouterLiens(resultat, liensHors);
        // Leaves the switch, so the same links are not added a second time below.
        break;
      }
      if (dans) liens(ARessource, true);
      if (hors) liens(ARessource, false);
      break;
    case TypeGenreRessource::Salle:
      // The room options are applied by EnsembleSallesDeRessource, which has already removed
      // duplicates.
      for (uint32_t salle : EnsembleSallesDeRessource(ABaseXi, ARessource, AOptions)) surAnnee(salle);
      break;
    default:
      break;
  }
  return resultat;
}

// The whole year is used as the limit on links, so a link at any date of the year counts; of the
// entries only the numbers are kept.
TCardinalDynArray RessourcesConcerneesSurAnnee(TBaseXiKS& ABaseXi, uint32_t ARessource, uint32_t AOptions) {
  return NumerosDesIntervalles(
      IntervallesRessourcesConcernees(ABaseXi, ARessource, AOptions, IntervallesAnnee(ABaseXi)));
}

TypeDomaine DomaineRessourcesDansCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ARessources, uint32_t ACours,
                                       bool AAvecRattachements, bool ALiensDans, bool ALiensHors, bool APlaces) {
  const TypeCours& cours = ABaseXi.XiCours()->Lire(ACours);
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  TypeDomaine resultat;
  // Adds the weeks of all the resource's links to this course; a resource the course does not hold
  // adds nothing.
  auto ajouter = [&](uint32_t ARessource) {
    ParcourirCle(liens.IndexRessourceCours(), CleLien(ARessource, ACours), 2,
                 [&](uint32_t, const TypeRelationCours& ALien) { resultat.AjouterDomaine(ALien.DomaineRelation); });
  };
  for (uint32_t ressource : ARessources) {
    ajouter(ressource);
    // A new list for each resource: RessourcesLiees returns without clearing it when no option is
    // set, and an older content would then be counted again.
    TCardinalDynArray liees;
    RessourcesLiees(ABaseXi, ressource, AAvecRattachements, ALiensDans, ALiensHors, liees);
    for (uint32_t liee : liees) ajouter(liee);
  }
  // The limit is applied once to the sum. Links covering 1-10 on a course placed on week 3 with
  // potential 2-6 give week 3 with APlaces, and 2-6 without it.
  resultat.Intersecter(APlaces ? cours.DomaineCours : cours.DomainePotentiel);
  return resultat;
}

namespace {

// The genres whose links are looked up in the cache below; a resource of another genre concerns
// the course by its presence alone.
bool EstPartie(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

}  // namespace

// Goes through the resources the course holds on AD and looks at those also in ARessources. One
// that is not linked to the reference settles the answer as true at once; one that is linked
// counts only if the course has it on the dates of the link.
bool CoursConcerneRessourcesParLiens(TBaseXiKS& ABaseXi, bool AAnnule, uint32_t APartieReference,
                                     std::span<const uint32_t> ARessources, const TypeDomaine& AD, uint32_t ACours) {
  const TRequetesKS& requetes = ABaseXi.Requetes();
  const TypeGenresRessources tousGenres{TypeGenreRessource::Professeur, TypeGenreRessource::Groupe,
                                        TypeGenreRessource::Classe,     TypeGenreRessource::TD,
                                        TypeGenreRessource::Option,     TypeGenreRessource::Salle};
  TCardinalDynArray ressourcesDuCours;
  if (AAnnule) {
    // Without this request object the list stays empty and the loop below does not run, so its use
    // of the same pointer is not reached.
    if (requetes.AnnulationCours)
      ressourcesDuCours = requetes.AnnulationCours->ListeRessourcesDeCoursAnnuleDansDomaine(ACours, AD, tousGenres);
  } else {
    ressourcesDuCours = requetes.Cours->ListeRessourcesDeCoursDansDomaine(ACours, AD, tousGenres, false);
  }
  TrierSansDoublons(ressourcesDuCours);
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const TypeRessource* reference = RangeeOuNil(ressources, APartieReference);
  const bool referencePartie = reference && EstPartie(reference->Genre);
  TCacheLiens* cache = ABaseXi.GetCacheLiens();
  TIntervalDatetimeDynArray datesDeD;
  bool datesDeDFaites = false;
  for (uint32_t numero : ressourcesDuCours) {
    if (std::find(ARessources.begin(), ARessources.end(), numero) == ARessources.end()) continue;
    const TypeRessource* ressource = RangeeOuNil(ressources, numero);
    // If any of these conditions fails to make a dated link, such as a teacher, a missing
    // reference or an absent cache, presence in the list is enough.
    if (!ressource || !EstPartie(ressource->Genre) || !referencePartie || !cache ||
        !cache->LesRessourcesSuivantesSontLiees(numero, APartieReference))
      return true;
    // The weeks are turned into dates only when the first linked pair is met, then reused for the
    // next ones.
    if (!datesDeDFaites) {
      // Without time parameters the weeks have no dates: nothing met.
      if (ITempsGrille* temps = ABaseXi.ParametresTemps())
        datesDeD = TMethodesDomaineKS::DomaineEnIntervallesDeDates(temps->PremiereDate(), AD);
      datesDeDFaites = true;
    }
    // Only the dates on which the two parts are linked and which also fall in AD are kept.
    const TIntervalDatetimeDynArray liees =
        IntersecterIntervallesDates(cache->GetIntervallesPartiesLiees(numero, APartieReference), datesDeD);
    const bool rencontre =
        AAnnule ? requetes.AnnulationCours->AnnulationAvecRessourceDansIntervalles(ACours, numero, liees)
                : requetes.Cours->CoursAvecRessourceDansIntervalles(ACours, numero, liees);
    // A linked resource that misses these dates does not settle the matter: the next ones may
    // still meet them.
    if (rencontre) return true;
  }
  return false;
}

bool CoursConcerneRessourcesParLiens(TBaseXiKS& ABaseXi, bool AAnnule, uint32_t APartieReference,
                                     std::span<const TypeRessourceEx> ARessources, const TypeDomaine& AD,
                                     uint32_t ACours) {
  // A named variable, because the span only refers to the numbers and they must last until the
  // call has returned.
  const TCardinalDynArray numeros = NumerosDeRessourcesEx(ARessources);
  return CoursConcerneRessourcesParLiens(ABaseXi, AAnnule, APartieReference, std::span<const uint32_t>(numeros), AD,
                                         ACours);
}

// --- courses ---

namespace {

QString MemoSurUneLigne(const QString& AMemo) {
  QString texte;
  bool tronque = false;
  // The call needs somewhere to say whether the text was cut; only the text is used here.
  TexteMultiLigne(AMemo, 1, tronque, texte, QStringLiteral(" "), 0);
  return texte;
}

// Course 2's links: as many as course 1's, each with a homologue (same
// resource and order) of the same weeks.
bool MemesRessources(TBaseXiKS& ABaseXi, uint32_t ACours1, uint32_t ACours2) {
  TXiRelationCours& liens = *ABaseXi.XiRelationCours();
  int32_t nombre1 = 0, nombre2 = 0;
  bool memes = true;
  TypeRelationCours cle;
  cle.NumeroCours = ACours2;
  ParcourirCle(liens.IndexCoursRessourceOrdre(), cle, 1, [&](uint32_t, const TypeRelationCours&) { ++nombre2; });
  cle.NumeroCours = ACours1;
  ParcourirCle(liens.IndexCoursRessourceOrdre(), cle, 1, [&](uint32_t, const TypeRelationCours& ALien) {
    ++nombre1;
    const uint32_t homologue = liens.NumeroParCoursRessourceEtOrdre(ACours2, ALien.NumeroRessource, ALien.NumeroOrdre);
    // The same resource at the same order is not enough: the two links must also cover the same
    // weeks.
    if (homologue == 0 || liens.Lire(homologue).DomaineRelation != ALien.DomaineRelation) memes = false;
    // A false answer ends the scan at the first difference. The count is then incomplete, but the
    // result is already settled.
    return memes;
  });
  // The count catches links that only course 2 has: if course 1 holds A and course 2 holds A and
  // B, each link of course 1 finds its homologue, but 1 is not 2.
  return memes && nombre1 == nombre2;
}

}  // namespace

TypeEnsembleCompactabilite CompactabiliteEntreCours(TBaseXiKS& ABaseXi, uint32_t ACours1, uint32_t ACours2,
                                                    uint16_t AMasque) {
  using G = TypeGenreCompactabilite;
  // An empty set means that nothing compared was found to differ; it is also the answer when
  // either course is missing.
  TypeEnsembleCompactabilite resultat;
  const TypeCours* p1 = RangeeOuNil(*ABaseXi.XiCours(), ACours1);
  const TypeCours* p2 = RangeeOuNil(*ABaseXi.XiCours(), ACours2);
  if (!p1 || !p2) return resultat;
  // Read in place: nothing below writes a course.
  const TypeCours& c1 = *p1;
  const TypeCours& c2 = *p2;
  // Only the second course's state decides whether the place and the weeks are compared.
  const bool place2 = cEtatsCoursPoses.Contient(c2.Etat);
  // What a differing property gives.
  enum class TypeVerdict : uint8_t { NonEvaluable, NonCompactable, NonIdentique };
  struct TPropriete {
    uint16_t Bit;
    TypeVerdict Verdict;
  };
  // In the order they are compared; only the first that differs counts, and
  // none after it is looked at.
  static constexpr TPropriete cProprietes[] = {
      {cCompactDuree, TypeVerdict::NonEvaluable},
      {cCompactMatiere, TypeVerdict::NonEvaluable},
      {cCompactTypologie, TypeVerdict::NonCompactable},
      {cCompactPonderationAvantApport, TypeVerdict::NonCompactable},
      {cCompactPonderationApresApport, TypeVerdict::NonCompactable},
      {cCompactPonderationT2, TypeVerdict::NonCompactable},
      {cCompactProtection, TypeVerdict::NonCompactable},
      {cCompactProprietaire, TypeVerdict::NonCompactable},
      {cCompactMemo, TypeVerdict::NonCompactable},
      {cCompactSite, TypeVerdict::NonCompactable},
      {cCompactMobilite, TypeVerdict::NonCompactable},
      {cCompactFractionnement, TypeVerdict::NonCompactable},
      {cCompactEtat, TypeVerdict::NonIdentique},
      {cCompactPlace, TypeVerdict::NonIdentique},
      {cCompactDomaine, TypeVerdict::NonIdentique},
  };
  // Tells whether one property separates the two courses. Most are plain inequalities; the state,
  // the place and the weeks have their own rules, and a bit not listed here never differs.
  const auto differe = [&](uint16_t ABit) {
    switch (ABit) {
      case cCompactDuree: return c1.Duree != c2.Duree;
      case cCompactMatiere: return c1.NumeroMatiere != c2.NumeroMatiere;
      case cCompactTypologie: return c1.NumeroTypologie != c2.NumeroTypologie;
      case cCompactPonderationAvantApport: return c1.NumeroPonderationAvantApport != c2.NumeroPonderationAvantApport;
      case cCompactPonderationApresApport: return c1.NumeroPonderationApresApport != c2.NumeroPonderationApresApport;
      case cCompactPonderationT2: return c1.NumeroPonderationT2 != c2.NumeroPonderationT2;
      case cCompactProtection: return c1.Protection != c2.Protection;
      case cCompactProprietaire: return c1.Proprietaire != c2.Proprietaire;
      // Two equal memos are the same on one line: no text made for them.
      case cCompactMemo:
        return c1.Memo != c2.Memo && ComparerTextes(MemoSurUneLigne(c1.Memo), MemoSurUneLigne(c2.Memo), false) != 0;
      case cCompactSite: return c1.NumeroSite != c2.NumeroSite;
      case cCompactMobilite: return bool(c1.CoursMobile) != bool(c2.CoursMobile);
      case cCompactFractionnement: return c1.Fractionnement != c2.Fractionnement;
      case cCompactEtat: {
        // States are compared by family: EnEchec against APoser does not differ, nor do two placed
        // states, whereas APoser against Pose does.
        const TypeEtatsCours nonPlaces{TypeEtatCours::EnEchec, TypeEtatCours::APoser};
        return c1.Etat != c2.Etat && (!nonPlaces.Contient(c1.Etat) || !nonPlaces.Contient(c2.Etat)) &&
               !(cEtatsCoursPoses.Contient(c1.Etat) && place2);
      }
      case cCompactPlace: return place2 && c1.Place != c2.Place;
      // Here it is overlap that counts, not inequality: weeks 1-4 against 3-6 differ in this
      // sense, 1-4 against 5-8 do not.
      case cCompactDomaine: return place2 && !c1.DomaineCours.EstDisjoint(c2.DomaineCours);
      default: return false;
    }
  };
  for (const TPropriete& p : cProprietes) {
    // A property outside the mask is passed over without being compared, and so cannot be the
    // first difference.
    if (!(AMasque & p.Bit) || !differe(p.Bit)) continue;
    switch (p.Verdict) {
      // What cannot be evaluated is also reported as not compactable, so a caller testing for that
      // value alone sees both cases.
      case TypeVerdict::NonEvaluable: resultat = {G::NonCompactable, G::NonEvaluable}; break;
      case TypeVerdict::NonCompactable: resultat = {G::NonCompactable}; break;
      case TypeVerdict::NonIdentique: resultat = {G::NonIdentique}; break;
    }
    // Outside the switch, so it ends the loop over the properties at the first difference.
    break;
  }
  // Compared last, and only when course 2 is mobile and the result is not already NonEvaluable,
  // since the comparison would add nothing then. The values are added to the set, so a
  // NonIdentique found above stays in it.
  if ((AMasque & cCompactRessources) && c2.CoursMobile && !resultat.Contient(G::NonEvaluable) &&
      !MemesRessources(ABaseXi, ACours1, ACours2)) {
    resultat.Inclure(G::NonCompactable);
    resultat.Inclure(G::NonEvaluable);
  }
  return resultat;
}

void ActualiserDomainesPotentielsDesFils(TBaseXiKS& ABaseXi, uint32_t ACours) {
  TXiCours& tableCours = *ABaseXi.XiCours();
  // The search for the father moves the course cursor; the guard brings it back to the caller's
  // course on each return.
  TGardeCurseur gardeCours(tableCours);
  if (!Acceder(tableCours, ACours) || !tableCours.Lire(ACours).CoursMobile) return;
  // Given a child, the work is done for the whole family from its father; a child whose father is
  // not found changes nothing.
  if (tableCours.Lire(ACours).ParenteCours == TypeParenteCours::CoursFils && !PositionnerSurCoursPere(ABaseXi)) return;
  const uint32_t pere = Courant(tableCours);
  // The father's weeks and the weeks its placed children take are both held as copies, so the
  // writes in the loop do not change them halfway.
  const TypeDomaine dp = tableCours.Lire(pere).DomainePotentiel;
  const TypeDomaine df = DomaineFilsPlaces(ABaseXi, pere);
  for (uint32_t fils : ABaseXi.XiRelationParenteCours()->NumerosCoursFils(pere)) {
    const TypeCours* rangee = RangeeOuNil(tableCours, fils);
    if (!rangee) continue;
    // A child may go on the weeks its placed siblings leave free, plus its own. With a father's
    // potential of 1-10 and children placed on 1-4 and 8-10, the free weeks are 5-7: a child with
    // no weeks gets 5-7, the one on 1-4 gets 1-7.
    const TypeDomaine nouveau = (dp - df) + rangee->DomaineCours;
    // A row that would not change is not written.
    if (nouveau == rangee->DomainePotentiel) continue;
    // The row is read-only through the pointer, so the change is made on a copy and written back
    // whole.
    TypeCours modifie = *rangee;
    modifie.DomainePotentiel = nouveau;
    tableCours.ModifierArticle(fils, modifie);
  }
}

}  // namespace ks
