// The relations between courses and their resources: creating, changing and
// removing them, a father's relations rebuilt from its children's, and the
// ranks of a room group's relations kept in decreasing week sets.
//
// What survives a crash: each interface method runs in one nested
// transaction (committed at its end, rolled back when anything raises); the
// routines without a transaction of their own write inside their caller's.
#include <QString>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/DroitsServiceKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/ProtectionSalles.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

// Turns a result into its exception and raises it; noreturn lets callers use it as a guard without
// a return after it.
[[noreturn]] void LeverResultatRelation(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

// A call that comes from a client (the body of a remote call), not from the
// server's own work.
bool RelationAppelDistant() { return TInstantaneDroitsAppel::Courant() != nullptr; }

// True for a room resource standing for more than one room, which may hold several ranked
// relations in the same course. A missing resource answers false, so it falls under the rules of
// ordinary resources.
bool RelationGroupeDeSallesMultiple(TBaseXiKS& ABase, uint32_t ARessource) {
  if (!ABase.XiRessource()->ArticleExiste(ARessource)) return false;
  const TypeRessource r = ABase.XiRessource()->Lire(ARessource);
  return r.Genre == TypeGenreRessource::Salle && r.NombreSalles > 1;
}

}  // namespace

// --- creating ---------------------------------------------------------------------------

void TServiceCours::CreerRelationCours(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaine,
                                       bool ATesterSiRessourceProtegee, uint32_t& ANumeroCree) {
  // A client may neither skip the protected-room test nor change a course it may not change.
  const bool distant = RelationAppelDistant();
  // Declared before the transaction and so destroyed after it: the operation is still open when
  // the transaction ends, whether by commit or by unwinding.
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(TypeOperationUtilisateur::TO_CoursPeriode);
  TTransactionService transaction(*this);
  if (distant) ExigerModificationCours(ANumeroCours);
  const uint32_t creee =
      CreerRelationCoursInterne(ANumeroCours, ANumeroRessource, ADomaine, ATesterSiRessourceProtegee || distant);
  transaction.Terminer(nullptr);
  // A zero return means that none of the requested weeks belongs to the course. Nothing was
  // created, and ANumeroCree keeps the value the caller gave it, so the caller should initialise
  // it.
  if (creee != 0) ANumeroCree = creee;
}

// Checks the resource, clips the weeks to those the course can have, then writes the relation with
// the next rank. It opens no transaction, so a raise must be undone by the caller's. Returns 0,
// without writing, when clipping leaves no week.
uint32_t TServiceCours::CreerRelationCoursInterne(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                                                  bool ATesterSalleProtegee) {
  TBaseXiKS& base = *BaseXiKS();
  if (ATesterSalleProtegee && SalleProtegeeContreUtilisateurCourant(base, ARessource)) LeverDroitsInsuffisants();
  const TypeCours k = base.XiCours()->Lire(ACours);
  base.XiRessource()->ControlerArticleExiste(ARessource);
  TXiRelationCours& relations = *base.XiRelationCours();
  const bool pere = k.ParenteCours == TypeParenteCours::CoursPere;
  // An ordinary resource may have a single relation per course, and its weeks may not meet those
  // in which it is already present there. A father escapes the overlap test, since its relations
  // are unions of its children's. A group of several rooms skips both tests because its ranks
  // overlap by design.
  if (!RelationGroupeDeSallesMultiple(base, ARessource)) {
    if (!relations.IdentsParCoursEtRessource(ACours, ARessource).empty())
      LeverResultatRelation(Nouveau<TResultatBaseContexteIncorrect>());
    const uint32_t ressource = ARessource;
    if (!pere &&
        !(ADomaine * DomaineRessourcesDansCours(base, std::span<const uint32_t>(&ressource, 1), ACours, true, false,
                                                false, false))
             .EstVide())
      LeverResultatRelation(Nouveau<TResultatBaseModificationElementImpossible>());
  }
  // The limit depends on the course: its own weeks when it is fixed, the father's potential weeks
  // for a mobile child, its own potential weeks for another mobile course. Asking for 1-6 on a
  // fixed course held in 1-4 gives 1-4; asking for 5-6 gives nothing.
  TypeDomaine semaines;
  if (!k.CoursMobile) {
    semaines = ADomaine * k.DomaineCours;
  } else if (k.ParenteCours == TypeParenteCours::CoursFils) {
    const uint32_t numeroPere = base.Requetes().Cours->GetCoursPere(ACours);
    semaines = ADomaine * base.XiCours()->Lire(numeroPere).DomainePotentiel;
  } else {
    semaines = ADomaine * k.DomainePotentiel;
  }
  if (semaines.EstVide()) return 0;
  TypeRelationCours r;
  relations.InitialiserNouvelArticle(r);
  r.NumeroCours = ACours;
  r.NumeroRessource = ARessource;
  // Ranks count from 1 in order of creation: with two relations already there, the new one gets
  // rank 3. For an ordinary resource the result is 1, as an existing relation was refused above.
  r.NumeroOrdre = int32_t(relations.IdentsParCoursEtRessource(ACours, ARessource).size()) + 1;
  r.DomaineRelation = semaines;
  const uint32_t creee = relations.CreerArticle(r);
  // Marking takes the relation's number, so it has to follow the creation.
  MarquerDomaineModifieRelation(base, creee, TypeMarquageDomaine{1, {}}, false);
  return creee;
}

// --- changing ---------------------------------------------------------------------------

void TServiceCours::ModifierRelationCours(uint32_t ANumeroRelationCours, const TypeDomaine& ADomaine) {
  // ADomaine is the complete new week set of the relation, not a change to it: weeks left out are
  // lost, and an empty set removes the relation.
  const bool distant = RelationAppelDistant();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(TypeOperationUtilisateur::TO_CoursPeriode);
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  TypeRelationCours q = relations.Lire(ANumeroRelationCours);
  const TypeCours k = base.XiCours()->Lire(q.NumeroCours);
  base.XiRessource()->ControlerArticleExiste(q.NumeroRessource);
  if (distant) ExigerModificationCours(q.NumeroCours);
  const bool pere = k.ParenteCours == TypeParenteCours::CoursPere;
  const bool salle = base.XiRessource()->Lire(q.NumeroRessource).Genre == TypeGenreRessource::Salle;
  // The ranks of a room group hold nested week sets: they are not each other's overlap.
  if (!pere && !RelationGroupeDeSallesMultiple(base, q.NumeroRessource)) {
    const uint32_t ressource = q.NumeroRessource;
    // The relation's own weeks are subtracted so that it does not conflict with itself. If the
    // resource is present in 1-4 and this relation accounts for 1-2, then 3-4 remain; new weeks
    // 1-3 are refused because of week 3.
    const TypeDomaine presente =
        DomaineRessourcesDansCours(base, std::span<const uint32_t>(&ressource, 1), q.NumeroCours, true, false, false,
                                   false) -
        q.DomaineRelation;
    if (!(ADomaine * presente).EstVide())
      LeverResultatRelation(Nouveau<TResultatBaseModificationElementImpossible>());
  }
  // Relations to rooms and relations of a father can be changed without the ModifierCours right;
  // for the rest it is required, even when the call comes from the server's own work.
  if (!Possede(Droit::ModifierCours) && !salle && !pere) LeverDroitsInsuffisants();
  // A fixed course clips the weeks to its own. For a mobile course they are taken as given, so
  // callers must have limited them beforehand.
  const TypeDomaine semaines = k.CoursMobile ? ADomaine : ADomaine * k.DomaineCours;
  if (semaines.EstVide()) {
    SupprimerRelationCoursInterne(ANumeroRelationCours, false);
  } else {
    q.DomaineRelation = semaines;
    relations.ModifierArticle(ANumeroRelationCours, q);
  }
  // Done after the write, so that the father is rebuilt from the new weeks. The course number
  // comes from the copy q, which remains usable when the relation has just been removed.
  if (k.ParenteCours == TypeParenteCours::CoursFils)
    MAJRelationsCoursPourPere(base.Requetes().Cours->GetCoursPere(q.NumeroCours));
  transaction.Terminer(nullptr);
}

// --- removing ---------------------------------------------------------------------------

void TServiceCours::SupprimerRelationCours(uint32_t ANumeroRelationCours, bool AAussiLesFils) {
  const bool distant = RelationAppelDistant();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(TypeOperationUtilisateur::TO_CoursPeriode);
  TTransactionService transaction(*this);
  // The right is checked on the course that owns the relation, which has to be read while the
  // relation still exists.
  if (distant) ExigerModificationCours(BaseXiKS()->XiRelationCours()->Lire(ANumeroRelationCours).NumeroCours);
  SupprimerRelationCoursInterne(ANumeroRelationCours, AAussiLesFils);
  transaction.Terminer(nullptr);
}

// Marks the relation's weeks, optionally removes its counterparts in the children, then deletes
// it. The preparation is guarded: if it raises an Exception, the deletion goes ahead. It opens no
// transaction of its own.
void TServiceCours::SupprimerRelationCoursInterne(uint32_t ARelation, bool AAussiLesFils) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  uint32_t cours = 0;
  try {
    const TypeRelationCours q = relations.Lire(ARelation);
    cours = q.NumeroCours;
    // Marking comes before the deletion because it needs the relation still in the table.
    MarquerDomaineModifieRelation(base, ARelation, TypeMarquageDomaine{1, {}}, true);
    if (AAussiLesFils && base.XiCours()->EstCoursPere(cours))
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(cours)) SupprimerRelationFilsHomologue(fils, q);
  } catch (const Exception&) {
    // the relation goes all the same
  }
  // The qualified call goes straight to the data service's deletion, without passing through this
  // class's method of the same name, which would check rights and open another transaction.
  TServiceDonnee::SupprimerRelationCours(ARelation);
  // Compactability is not refreshed while a compaction is under way, that is when the level is not
  // 0. The other two tests cover a relation that could not be read, leaving cours at 0, and a
  // course that no longer exists.
  if (FNiveauCompactage == 0 && cours != 0 && base.XiCours()->ArticleExiste(cours)) MettreAJourCompactabilite(cours);
}

// The counterpart is the child's relation with the same resource and the same rank: removing the
// father's rank 2 touches the child's rank 2 and leaves its rank 1. A child without one is left as
// it is.
void TServiceCours::SupprimerRelationFilsHomologue(uint32_t AFils, const TypeRelationCours& ARelationPere) {
  const uint32_t homologue = BaseXiKS()->XiRelationCours()->NumeroParCoursRessourceEtOrdre(
      AFils, ARelationPere.NumeroRessource, ARelationPere.NumeroOrdre);
  if (homologue != 0) SupprimerRelationCoursInterne(homologue, false);
}

void TServiceCours::SupprimerRelationCoursPourRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource) {
  const bool distant = RelationAppelDistant();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(TypeOperationUtilisateur::TO_CoursPeriode);
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  base.XiCours()->ControlerArticleExiste(ANumeroCours);
  base.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  if (distant) ExigerModificationCours(ANumeroCours);
  // Goes through all the ranks the course has for this resource. Existence is tested again at each
  // step, in case removing one relation has taken a later one with it.
  for (const uint32_t relation : base.XiRelationCours()->IdentsParCoursEtRessource(ANumeroCours, ANumeroRessource))
    if (base.XiRelationCours()->ArticleExiste(relation)) SupprimerRelationCoursInterne(relation, false);
  transaction.Terminer(nullptr);
}

// --- a father's relations ---------------------------------------------------------------

void TServiceCours::MAJRelationsCoursPourPere(uint32_t ANumeroCoursPere) {
  // Rebuilds the father's relations resource by resource from the children. Raises the incorrect
  // context if the course is not a father, so callers that are unsure test it first.
  TBaseXiKS& base = *BaseXiKS();
  if (!base.XiCours()->EstCoursPere(ANumeroCoursPere)) LeverResultatRelation(Nouveau<TResultatBaseContexteIncorrect>());
  std::set<uint32_t> ressources;
  TXiRelationCours& relations = *base.XiRelationCours();
  const auto recenser = [&](uint32_t ACours) {
    for (const uint32_t numero : relations.IdentsParCours(ACours))
      ressources.insert(relations.Lire(numero).NumeroRessource);
  };
  // The father's own resources are gathered too, not just the children's. If it still holds a
  // resource that no child has any more, the rebuild finds no weeks for it and the stale relation
  // disappears.
  recenser(ANumeroCoursPere);
  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ANumeroCoursPere)) recenser(fils);
  // The set is complete before the first rebuild, so deleting and creating relations cannot
  // disturb the gathering.
  for (const uint32_t ressource : ressources) ReconstruireRelationsPere(ressource, ANumeroCoursPere);
}

void TServiceCours::ReconstruireRelationsPere(uint32_t ARessource, uint32_t APere) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  // The old relations must go first: CreerRelationCoursInterne refuses a second relation for an
  // ordinary resource and numbers ranks by counting those present.
  for (const uint32_t numero : relations.IdentsParCoursEtRessource(APere, ARessource))
    if (relations.ArticleExiste(numero)) SupprimerRelationCoursInterne(numero, false);
  int32_t rangs = 1;
  // At least one rank is kept, even when NombreSalles is 0, so that ordinary resources go through
  // the same code with a vector of one element.
  if (base.XiRessource()->ArticleExiste(ARessource))
    rangs = std::max(base.XiRessource()->Lire(ARessource).NombreSalles, 1);
  std::vector<TypeDomaine> semaines(static_cast<std::size_t>(rangs));
  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(APere))
    for (const uint32_t numero : relations.IdentsParCoursEtRessource(fils, ARessource)) {
      const TypeRelationCours r = relations.Lire(numero);
      // Weeks are united rank by rank: children holding a resource at rank 1 in 1-2 and in 3-4
      // give the father 1-4 at rank 1. Ranks beyond the size of the resource are left out.
      if (r.NumeroOrdre >= 1 && r.NumeroOrdre <= rangs)
        semaines[std::size_t(r.NumeroOrdre - 1)] = semaines[std::size_t(r.NumeroOrdre - 1)] + r.DomaineRelation;
    }
  // The order matters because the new rank number is the count of relations already created plus
  // one. An empty rank creates nothing. The weeks are clipped once more to those of the father,
  // and the room protection is not tested since the children already hold these rooms.
  for (const TypeDomaine& rang : semaines) CreerRelationCoursInterne(APere, ARessource, rang, false);
}

// Keeps a lower rank from holding weeks that the rank above lacks. Returns silently for a missing
// course, a father or a resource that is not a group of several rooms, so callers need not test
// for these.
void TServiceCours::RegrouperRelationsSalles(uint32_t ACours, uint32_t ASalle) {
  TBaseXiKS& base = *BaseXiKS();
  if (!base.XiCours()->ArticleExiste(ACours) || base.XiCours()->EstCoursPere(ACours)) return;
  if (!RelationGroupeDeSallesMultiple(base, ASalle)) return;
  TXiRelationCours& relations = *base.XiRelationCours();
  const TCardinalDynArray rangs = relations.IdentsParCoursEtRessource(ACours, ASalle);
  if (rangs.empty()) return;
  // The last rank kept, with which the next one is compared. With rank 1 in 1-2 and rank 2 in 2-4,
  // weeks 3-4 move up: rank 1 becomes 1-4 and rank 2 keeps week 2.
  uint32_t precedente = rangs.front();
  for (std::size_t i = 1; i < rangs.size(); ++i) {
    TypeRelationCours p = relations.Lire(precedente);
    TypeRelationCours suivante = relations.Lire(rangs[i]);
    // The weeks of a later rank outside the previous one move up to it.
    const TypeDomaine montees = suivante.DomaineRelation - p.DomaineRelation;
    if (!montees.EstVide()) {
      suivante.DomaineRelation = suivante.DomaineRelation - montees;
      p.DomaineRelation = p.DomaineRelation + montees;
      relations.ModifierArticle(precedente, p);
      if (suivante.DomaineRelation.EstVide()) {
        // A rank that has given up all its weeks is deleted. precedente is not advanced, so the
        // following rank is compared with the last one that still exists.
        TServiceDonnee::SupprimerRelationCours(rangs[i]);
        continue;
      }
      relations.ModifierArticle(rangs[i], suivante);
    }
    precedente = rangs[i];
  }
}

// --- a relation following its course's new weeks --------------------------------------

void TServiceCours::ModifierDomaineRelationSelonCours(uint32_t ARelation, const TypeParamModifExistenceCours& AParam,
                                                      bool AToutMarquer) {
  // Translates a change of the course's weeks into weeks to add to and withdraw from one relation.
  // Additions reach only a relation with a week in the displayed period; withdrawals apply in all
  // cases.
  TBaseXiKS& base = *BaseXiKS();
  const TypeRelationCours q = base.XiRelationCours()->Lire(ARelation);
  const TypeCours k = base.XiCours()->Lire(q.NumeroCours);
  const bool affichee = !(q.DomaineRelation * AParam.PeriodeAffichage).EstVide();
  TypeDomaine ajout, retrait;
  // A mobile course follows the DPA pair of the parameters and ignores the DCA pair; a fixed one
  // does the reverse. Callers must fill the pair that matches the course.
  if (k.CoursMobile) {
    if (affichee) ajout = AParam.DPAAjouter;
    retrait = AParam.DPAEnlever;
  } else {
    // When the change is a move, a relation gains the new weeks only if it held some of the
    // removed ones. For a course moved from week 3 to week 8, a relation in 3 follows to 8, while
    // one in 1-2 gains nothing.
    if (affichee && (!(q.DomaineRelation * AParam.DCAEnlever).EstVide() ||
                     !AParam.DeplacementDomaineAEnleverVersDomaineAJouter))
      ajout = AParam.DCAAjouter;
    retrait = AParam.DCAEnlever;
  }
  ModifierDomaineRelationCourante(ARelation, ajout, retrait, AParam.ParametresDiagnostic, AToutMarquer);
}

void TServiceCours::ModifierDomaineRelationCourante(uint32_t ARelation, TypeDomaine AAjout,
                                                    const TypeDomaine& ARetrait,
                                                    const TypeParametresDiagnostic& AParametres, bool AToutMarquer) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  TypeRelationCours q = relations.Lire(ARelation);
  const TypeCours k = base.XiCours()->Lire(q.NumeroCours);
  // Additions are reduced to the weeks in which the resource is free, so the relation may gain
  // fewer weeks than asked. Callers that need the real gain must compare the relation before and
  // after.
  if (!AAjout.EstVide())
    AAjout = DomaineLibertePourRessourceDansCours(q.NumeroRessource, 0, AParametres, AAjout, q.NumeroCours);
  // A room protected against the caller gains no week.
  if (SalleProtegeeContreUtilisateurCourant(base, q.NumeroRessource)) AAjout = TypeDomaine();
  // The weeks to mark are those in just one of the two sets: adding 3-5 and withdrawing 5-6 gives
  // 3, 4 and 6.
  const TypeDomaine change = (AAjout + ARetrait) - (AAjout * ARetrait);
  // Withdrawn weeks are marked before the change, while the relation still holds them; added weeks
  // are marked after it, once they are there.
  if (!ARetrait.EstVide()) MarquerDomaineModifieRelation(base, ARelation, TypeMarquageDomaine{0, change}, AToutMarquer);
  // The withdrawal is applied last, so a week both added and withdrawn ends up absent.
  const TypeDomaine semaines = (q.DomaineRelation + AAjout) - ARetrait;
  // For these courses an emptied relation is deleted directly. A father or a fixed child goes
  // through ModifierRelationCours, which also removes an emptied relation and, for a child,
  // rebuilds the father's relations.
  const bool supprimable = k.CoursMobile || k.ParenteCours == TypeParenteCours::CoursSimple;
  if (semaines.EstVide() && supprimable) {
    TServiceDonnee::SupprimerRelationCours(ARelation);
  } else {
    ModifierRelationCours(ARelation, semaines);
    // The relation may be gone by now: ModifierRelationCours clips the weeks to the course and
    // removes the relation if none is left.
    if (!AAjout.EstVide() && relations.ArticleExiste(ARelation))
      MarquerDomaineModifieRelation(base, ARelation, TypeMarquageDomaine{0, change}, AToutMarquer);
  }
  if (ARetrait.EstVide()) return;
  // A class, TD or option may also be present through a group of the same course. The weeks
  // withdrawn from it are then withdrawn from that group's relation as well; other kinds of
  // resources stop here.
  const TypeGenreRessource genre = base.XiRessource()->Lire(q.NumeroRessource).Genre;
  if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::TD && genre != TypeGenreRessource::Option)
    return;
  // Stops at the first group that contains the resource, so a second group containing it is not
  // changed by this call.
  for (const uint32_t autre : relations.IdentsParCours(q.NumeroCours))
    if (relations.ArticleExiste(autre) && RetirerSemainesRelationComposante(autre, q.NumeroRessource, ARetrait)) break;
}

// Returns true when the relation belongs to a group that has AComposante among its components, and
// the weeks were withdrawn from it. False means that nothing was touched and the caller may try
// the next relation.
bool TServiceCours::RetirerSemainesRelationComposante(uint32_t ARelation, uint32_t AComposante,
                                                      const TypeDomaine& ARetrait) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  const TypeRelationCours q = relations.Lire(ARelation);
  if (!base.XiRessource()->ArticleExiste(q.NumeroRessource) ||
      base.XiRessource()->Lire(q.NumeroRessource).Genre != TypeGenreRessource::Groupe)
    return false;
  const TCardinalDynArray composantes = base.Requetes().Ressources->ListeComposantesDeRessource(q.NumeroRessource);
  if (std::find(composantes.begin(), composantes.end(), AComposante) == composantes.end()) return false;
  const TypeCours k = base.XiCours()->Lire(q.NumeroCours);
  const TypeDomaine semaines = q.DomaineRelation - ARetrait;
  // An emptied relation is deleted directly for mobile and simple courses; otherwise
  // ModifierRelationCours handles it, with the father's rebuild for a child.
  if (semaines.EstVide() && (k.CoursMobile || k.ParenteCours == TypeParenteCours::CoursSimple))
    TServiceDonnee::SupprimerRelationCours(ARelation);
  else
    ModifierRelationCours(ARelation, semaines);
  return true;
}

// Mind the argument order: the withdrawal comes last here but third in the method called.
// AToutMarquer is passed as true.
void TServiceCours::ModifierDomaineRelationPourRessource(uint32_t ARelation, const TypeDomaine& AAjout,
                                                         const TypeParametresDiagnostic& AParametres,
                                                         const TypeDomaine& ARetrait) {
  ModifierDomaineRelationCourante(ARelation, AAjout, ARetrait, AParametres, true);
}

// --- one resource's weeks in courses ---------------------------------------------------

Ptr<IResultat> TServiceCours::ModifierDomaineRessourceTableau(std::span<const uint32_t> ATableauCours,
                                                              uint32_t ANumeroRessource,
                                                              const TypeParamModifDomaineRessource& AParamModif,
                                                              int32_t& ANbCoursModifies,
                                                              TypeOptionOperationTableau AOption) {
  // Fathers are never changed directly: each is replaced by its children, the change is applied to
  // those, and the fathers are rebuilt and compacted once at the end.
  ANbCoursModifies = 0;
  TBaseXiKS& base = *BaseXiKS();
  // Sets ensure that a course is handled once even if it is reached twice. For father 10 with
  // children 11 and 12, the list {10, 11} gives targets 11 and 12 and a single father to rebuild.
  std::set<uint32_t> cibles, peres;
  for (const uint32_t cours : ATableauCours) {
    if (!base.XiCours()->ArticleExiste(cours)) {
      cibles.insert(cours);  // fails as its element
      continue;
    }
    const TypeParenteCours parente = base.XiCours()->Lire(cours).ParenteCours;
    if (parente == TypeParenteCours::CoursPere) {
      peres.insert(cours);
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(cours)) cibles.insert(fils);
    } else {
      cibles.insert(cours);
      if (parente == TypeParenteCours::CoursFils) peres.insert(base.Requetes().Cours->GetCoursPere(cours));
    }
  }
  const TCardinalDynArray tries(cibles.begin(), cibles.end());
  Ptr<IResultat> resultat = ExecuterTableauCours(TypeOperationUtilisateur::TO_CoursPeriodeRessource, tries, AOption,
                                                 nullptr, false, false, [&](uint32_t ACours) {
                                                   ModifierDomaineRessourceCours(ANumeroRessource, ACours, false,
                                                                                 AParamModif);
                                                   // Reached only when the change did not raise, so
                                                   // failures are not counted. Children are counted,
                                                   // not their father: one father with three children
                                                   // can add 3.
                                                   ++ANbCoursModifies;
                                                   return ACours;
                                                 });
  // MAJRelationsCoursPourPere raises on a course that is not a father, hence the test. Rebuilding
  // is finished for all fathers before the first compaction, which may merge courses.
  for (const uint32_t pere : peres)
    if (base.XiCours()->ArticleExiste(pere) && base.XiCours()->EstCoursPere(pere)) MAJRelationsCoursPourPere(pere);
  for (const uint32_t pere : peres) CompacterCours(pere);
  return resultat;
}

void TServiceCours::ModifierDomaineRessourceCours(uint32_t ARessource, uint32_t ACours, bool APermettreDernier,
                                                  const TypeParamModifDomaineRessource& AParam) {
  const TNotifieurDebutFinOperationCours operation =
      OuvrirOperation(TypeOperationUtilisateur::TO_CoursPeriodeRessource);
  TTransactionService transaction(*this);
  // A false answer can come after some resources have already been changed. Raising here, before
  // Terminer, rolls those changes back, so the course is changed as a whole or not at all.
  if (!AppliquerModifDomaineRessourceCours(ARessource, ACours, AParam, APermettreDernier))
    LeverResultatRelation(Nouveau<TResultatBaseModificationImpossible>());
  transaction.Terminer(nullptr);
}

// Narrows AParam in place to the weeks that may really be added and withdrawn. Returns false when
// nothing is left to do, or when the resource had to be free in all the weeks asked and is not; in
// that last case the weeks to add are left in AParam.
bool TServiceCours::PreparerModifDomaineRessource(uint32_t ARessource, uint32_t ACours,
                                                  TypeParamModifDomaineRessource& AParam, bool APermettreDernier) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  // A forbidden direction is emptied rather than refused, so the other half of the request can
  // still go through.
  if (AjoutRessourceInterdite(base, ARessource, ACours)) AParam.DRCAAjouter = TypeDomaine();
  if (RetraitRessourceInterdit(base, ARessource, ACours)) AParam.DRCAEnlever = TypeDomaine();
  TXiRelationCours& relations = *base.XiRelationCours();
  // The guard on the last resource does not apply to a replacement, where another resource takes
  // over, nor when the caller allows it explicitly.
  if (!AParam.DRCAEnlever.EstVide() && !AParam.RemplacementRessource && !APermettreDernier) {
    const uint32_t premier = relations.NumeroParCoursRessourceEtOrdre(ACours, ARessource, 1);
    if (premier != 0) {
      TypeDomaine reste = relations.Lire(premier).DomaineRelation - AParam.DRCAEnlever;
      // For a fixed course, only the weeks it still has count: a relation that would keep nothing
      // but weeks outside the course is treated as emptied.
      if (!k.CoursMobile) reste = reste * k.DomaineCours;
      if (reste.EstVide()) {
        // The last resource of a course is not removed this way.
        std::set<uint32_t> siens{ARessource};
        // A group's components do not count as other resources, since withdrawing the group
        // withdraws them too. A course holding just a group and its classes therefore keeps them.
        for (const uint32_t c : base.Requetes().Ressources->ListeComposantesDeRessource(ARessource)) siens.insert(c);
        bool autre = false;
        for (const uint32_t r : relations.IdentsParCours(ACours))
          if (!siens.count(relations.Lire(r).NumeroRessource)) autre = true;
        if (!autre) AParam.DRCAEnlever = TypeDomaine();
      }
    }
  }
  TypeDomaine potentiel = k.DomainePotentiel;
  // A mobile child is bounded by its father's potential weeks, the same limit
  // CreerRelationCoursInterne uses.
  if (k.CoursMobile && k.ParenteCours == TypeParenteCours::CoursFils)
    potentiel = base.XiCours()->Lire(base.Requetes().Cours->GetCoursPere(ACours)).DomainePotentiel;
  AParam.DRCAAjouter = AParam.DRCAAjouter * potentiel;
  AParam.DRCAEnlever = AParam.DRCAEnlever * potentiel;
  if (AParam.DRCAAjouter.EstVide() && AParam.DRCAEnlever.EstVide()) return false;
  ITempsGrille* temps = base.ParametresTemps();
  // Locked weeks can be neither added nor withdrawn. Without grid parameters nothing is considered
  // locked.
  const TypeDomaine verrou = temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
  AParam.DRCAAjouter = AParam.DRCAAjouter - verrou;
  AParam.DRCAEnlever = AParam.DRCAEnlever - verrou;
  if (!AParam.DRCAAjouter.EstVide()) {
    const TypeDomaine libres =
        DomaineLibertePourRessourceDansCours(ARessource, 0, AParam.ParametresDiagnostic, AParam.DRCAAjouter, ACours);
    // Asked for 1-4 with the resource free in 1-3, the call fails if it must be totally free;
    // otherwise the addition is cut down to 1-3.
    if (AParam.ParametresDiagnostic.TotalementLibres && !(libres == AParam.DRCAAjouter)) return false;
    AParam.DRCAAjouter = libres;
  }
  return !AParam.DRCAAjouter.EstVide() || !AParam.DRCAEnlever.EstVide();
}

// Prepares the change, works out which resources it touches, then updates, creates or shortens
// their relations one by one. It writes inside its caller's transaction and returns false when the
// change is not fully possible, leaving the undoing to the caller.
bool TServiceCours::AppliquerModifDomaineRessourceCours(uint32_t ARessource, uint32_t ACours,
                                                        const TypeParamModifDomaineRessource& AParam,
                                                        bool APermettreDernier) {
  TBaseXiKS& base = *BaseXiKS();
  // Works on a copy because the preparation narrows the weeks, while the caller may use the same
  // parameters for other courses.
  TypeParamModifDomaineRessource prepare = AParam;
  bool reponse = PreparerModifDomaineRessource(ARessource, ACours, prepare, APermettreDernier);
  // Stops only when there are no weeks left to handle. A false answer with weeks remaining goes
  // on, and is still what the method returns at the end.
  if (prepare.DRCAAjouter.EstVide() && prepare.DRCAEnlever.EstVide()) return reponse;
  const TypeCours k = base.XiCours()->Lire(ACours);
  const bool place = EtatPlace(k.Etat);
  TXiRelationCours& relations = *base.XiRelationCours();
  TRequetesRessources& requetes = *base.Requetes().Ressources;
  const auto genre = [&](uint32_t ARes) { return base.XiRessource()->Lire(ARes).Genre; };
  // A group brings its components along. Another resource brings the groups of this course that
  // contain it: for a class held in the course through group G, both the class and G are touched.
  std::set<uint32_t> touchees{ARessource};
  bool dansGroupe = false;
  if (genre(ARessource) == TypeGenreRessource::Groupe) {
    for (const uint32_t c : requetes.ListeComposantesDeRessource(ARessource)) touchees.insert(c);
  } else {
    for (const uint32_t r : relations.IdentsParCours(ACours)) {
      const uint32_t g = relations.Lire(r).NumeroRessource;
      if (genre(g) != TypeGenreRessource::Groupe) continue;
      const TCardinalDynArray composantes = requetes.ListeComposantesDeRessource(g);
      if (std::find(composantes.begin(), composantes.end(), ARessource) == composantes.end()) continue;
      touchees.insert(g);
      dansGroupe = true;
    }
  }
  // Builds the parameters ModifierDomaineRelationSelonCours expects, filling the pair it reads for
  // this kind of course. The displayed period is the complete set, so that a relation with at
  // least one week is not excluded from additions.
  const auto parametre = [&](const TypeDomaine& AAjout, const TypeDomaine& ARetrait) {
    TypeParamModifExistenceCours g;
    g.ParametresDiagnostic = prepare.ParametresDiagnostic;
    g.PeriodeAffichage = cDomaineComplet;
    if (k.CoursMobile) {
      g.DPAAjouter = AAjout;
      g.DPAEnlever = ARetrait;
      if (place) g.DCAAjouter = AAjout;
    } else {
      g.DCAAjouter = AAjout;
      g.DCAEnlever = ARetrait;
    }
    return g;
  };
  // A deleted relation counts as having no weeks, which lets the differences taken before and
  // after a change work even when the change removes the relation.
  const auto semainesDe = [&](uint32_t ARelation) {
    return relations.ArticleExiste(ARelation) ? relations.Lire(ARelation).DomaineRelation : TypeDomaine();
  };
  for (const uint32_t x : touchees) {
    if (RelationGroupeDeSallesMultiple(base, ARessource)) {
      TypeDomaine aAjouter = prepare.DRCAAjouter;
      if (!aAjouter.EstVide()) {
        // The weeks are offered to the ranks in turn, and each passes on what it could not take.
        // Of weeks 1-4, if rank 1 gains 1-2, rank 2 is offered 3-4.
        for (const uint32_t rang : relations.IdentsParCoursEtRessource(ACours, x)) {
          if (aAjouter.EstVide()) break;
          const TypeDomaine avant = semainesDe(rang);
          ModifierDomaineRelationSelonCours(rang, parametre(aAjouter, TypeDomaine()), false);
          aAjouter = aAjouter - (semainesDe(rang) - avant);
        }
        // Weeks that no rank could take go to a new rank, if creation is allowed. For a placed
        // course they are first reduced to those in which the resource is free.
        if (!aAjouter.EstVide() && prepare.CreerSiInexistante) {
          if (place) aAjouter = DomaineLibertePourRessourceDansCours(x, 0, prepare.ParametresDiagnostic, aAjouter, ACours);
          if (!aAjouter.EstVide()) CreerRelationCoursInterne(ACours, x, aAjouter, true);
        }
      }
      TypeDomaine aEnlever = prepare.DRCAEnlever;
      if (!aEnlever.EstVide()) {
        const TCardinalDynArray rangs = relations.IdentsParCoursEtRessource(ACours, x);
        // Withdraws from the last rank upwards, so the lower ranks shrink first. Of weeks 1-2, if
        // the last rank holds only week 1, the rank above is asked for week 2. The decrement
        // inside the test lets the unsigned index reach 0 without wrapping into the body.
        for (std::size_t i = rangs.size(); i-- > 0 && !aEnlever.EstVide();) {
          const TypeDomaine avant = semainesDe(rangs[i]);
          ModifierDomaineRelationSelonCours(rangs[i], parametre(TypeDomaine(), aEnlever), false);
          aEnlever = aEnlever - (avant - semainesDe(rangs[i]));
        }
      }
      // Adding and withdrawing rank by rank can leave a lower rank with weeks the one above lacks,
      // so the order is restored before going on.
      RegrouperRelationsSalles(ACours, x);
      continue;
    }
    // A fresh copy for each resource: the adjustments below concern x alone and must not carry
    // over to the next one.
    TypeParamModifDomaineRessource p = prepare;
    const uint32_t relation = relations.NumeroParCoursRessourceEtOrdre(ACours, x, 1);
    if (relation != 0) {
      const TypeGenreRessource gx = genre(x);
      const bool composante =
          gx == TypeGenreRessource::Classe || gx == TypeGenreRessource::TD || gx == TypeGenreRessource::Option;
      // Withdrawing G1 in 1-4 from a course where G2 holds the same class in 3-4 takes only 1-2
      // from the class.
      if (genre(ARessource) == TypeGenreRessource::Groupe && composante && !p.DRCAEnlever.EstVide()) {
        // X keeps the weeks another group of the course holds it in.
        for (const uint32_t r : relations.IdentsParCours(ACours)) {
          const TypeRelationCours autre = relations.Lire(r);
          if (autre.NumeroRessource == ARessource || autre.NumeroRessource == x) continue;
          const TCardinalDynArray composantes = requetes.ListeComposantesDeRessource(autre.NumeroRessource);
          if (std::find(composantes.begin(), composantes.end(), x) != composantes.end())
            p.DRCAEnlever = p.DRCAEnlever - autre.DomaineRelation;
        }
      }
      // Adding weeks to a component does not extend the groups containing it, since that would
      // bring in their other components; a withdrawal does reach them.
      if (dansGroupe && genre(x) == TypeGenreRessource::Groupe) p.DRCAAjouter = TypeDomaine();
      ModifierDomaineRelationSelonCours(relation, parametre(p.DRCAAjouter, p.DRCAEnlever), false);
    } else if (p.CreerSiInexistante && !p.DRCAAjouter.EstVide()) {
      TypeDomaine semaines = p.DRCAAjouter;
      // The weeks were already reduced to those in which ARessource is free. Components may be
      // busy at other times, so each is checked for itself before its relation is created.
      if (genre(x) != TypeGenreRessource::Groupe)
        semaines = DomaineLibertePourRessourceDansCours(x, 0, p.ParametresDiagnostic, semaines, ACours);
      if (!semaines.EstVide()) CreerRelationCoursInterne(ACours, x, semaines, true);
    } else if (!p.DRCAAjouter.EstVide()) {
      // The resource has no relation here and creating one is not allowed. The loop goes on with
      // the other resources, but the false answer tells the caller that the request was not met.
      reponse = false;
    }
  }
  return reponse;
}

}  // namespace ks
