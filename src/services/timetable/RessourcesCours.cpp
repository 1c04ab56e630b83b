// The resources of courses: adding and removing a resource on weeks (a
// family kept whole: a child's change rebuilds its father's relations rank
// by rank), replacing one resource by others, replacing rooms by their room
// group, and naming the public of a course as a group.
//
// Rights: every client change needs the course modification right (a room
// excepted: the room right of protected courses decides through the
// protection tests) and passes the protection tests of the resource.
//
// What survives a crash: each method runs in nested transactions of the
// base (one per course in the replacements), committed at their end and
// rolled back when anything raises; nothing is written outside them.
#include <QString>
#include <algorithm>
#include <optional>
#include <set>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using OR = TypeOperationUtilisateur;
using GR = TypeGenreRessource;

GR GenreRessource(TBaseXiKS& ABase, uint32_t ARessource) { return ABase.XiRessource()->Lire(ARessource).Genre; }

// A room entry can stand for several rooms: it counts as a group once NombreSalles is above 1, yet
// its genre stays Salle. Tests on GR::Groupe, a separate genre, therefore do not catch it.
bool GroupeDeSallesMultiple(TBaseXiKS& ABase, uint32_t ARessource) {
  const TypeRessource r = ABase.XiRessource()->Lire(ARessource);
  return r.Genre == GR::Salle && r.NombreSalles > 1;
}

// The potential weeks of the family of ACours: its father's for a child.
TypeDomaine PotentielFamille(TBaseXiKS& ABase, uint32_t ACours) {
  // A simple course and a father answer with their own potential weeks. Callers thus cut the weeks
  // asked on a child to the range of the family, not to the child's narrower one.
  const TypeCours k = ABase.XiCours()->Lire(ACours);
  if (k.ParenteCours != TypeParenteCours::CoursFils) return k.DomainePotentiel;
  return ABase.XiCours()->Lire(ABase.Requetes().Cours->GetCoursPere(ACours)).DomainePotentiel;
}

// The union of the weeks of ARessource's own relations with ACours.
TypeDomaine SemainesRelationsPropres(TBaseXiKS& ABase, uint32_t ACours, uint32_t ARessource) {
  // Starts empty, so a resource without a relation of its own gives the empty domain. Several
  // relations with the same course add up: 1 to 2 and 4 to 5 give 1, 2, 4, 5.
  TypeDomaine d;
  for (const uint32_t r : ABase.XiRelationCours()->IdentsParCoursEtRessource(ACours, ARessource))
    d = d + ABase.XiRelationCours()->Lire(r).DomaineRelation;
  return d;
}

// The placement level raised while it lives: compaction waits.
struct TNiveauPlacement {
  // Held as a local variable, the level comes down on an exception too. Copying is deleted because
  // a copy would lower the level a second time for a single raise.
  TNiveauPlacement() { EtatMoteurPlacement().IncrementerNiveauPlacement(); }
  ~TNiveauPlacement() { EtatMoteurPlacement().DecrementerNiveauPlacement(); }
  TNiveauPlacement(const TNiveauPlacement&) = delete;
  TNiveauPlacement& operator=(const TNiveauPlacement&) = delete;
};

}  // namespace

// --- adding and removing --------------------------------------------------------------------

void TServiceCours::ExigerDroitRessourceCours(uint32_t ARessource) {
  // "Modifier des cours (sauf les salles)": a room is judged by the protection tests alone.
  if (GenreRessource(*BaseXiKS(), ARessource) != GR::Salle) Exiger(Droit::ModifierCours);
}

void TServiceCours::AjouterRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource,
                                     const TypeDomaine& ADomaineAAjouter,
                                     const TypeParametresDiagnostic& AParametresDiagnostic) {
  // The final true marks a client call: the rights are asked and the addition opens its own
  // operation and transaction.
  AjouterRessourceCours(ANumeroCours, ANumeroRessource, ADomaineAAjouter, AParametresDiagnostic, true);
}

// Compares the asked weeks with those the resource already holds in the course, then takes one of
// three ways: write the missing weeks, refuse, or leave the relations alone when its own relation
// covers exactly the asked weeks. Refusals leave as exceptions, so the caller must not commit
// after one.
void TServiceCours::AjouterRessourceCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                                          const TypeParametresDiagnostic& AParametres, bool AExigerDroit) {
  ControlerSemainesAnnee(ADomaine);
  // Within a creation (no right asked: the creation's was), the creation's
  // operation and transaction hold the addition: a refusal undoes the
  // whole creation, as a nested one would.
  std::optional<TNotifieurDebutFinOperationCours> operation;
  std::optional<TTransactionService> transaction;
  if (AExigerDroit) {
    // The operation opens before the transaction and, being declared first, is destroyed after it:
    // on a refusal the rollback happens while the operation is still open.
    operation.emplace(OuvrirOperation(OR::To_CoursAjoutRessource));
    transaction.emplace(*this);
  }
  TBaseXiKS& base = *BaseXiKS();
  base.XiCours()->ControlerArticleExiste(ACours);
  base.XiRessource()->ControlerArticleExiste(ARessource);
  if (AExigerDroit) ExigerDroitRessourceCours(ARessource);
  if (AjoutRessourceInterdite(base, ARessource, ACours)) LeverDroitsInsuffisants();
  const uint32_t ressource = ARessource;
  const TypeDomaine presente =
      DomaineRessourcesDansCours(base, std::span<const uint32_t>(&ressource, 1), ACours, true, false, false, false);
  const TypeDomaine propres = SemainesRelationsPropres(base, ACours, ARessource);
  // Three requests are applied: no week at all, at least one week not yet held, or a Groupe
  // whatever it holds. With 1 to 3 held and 1 to 5 asked, the common part 1 to 3 differs from the
  // request, so it is applied. With 1 to 5 held by its own relation and 2 to 3 asked, the common
  // part equals the request, and the next branch refuses since propres is 1 to 5.
  if (ADomaine.EstVide() || !((ADomaine * presente) == ADomaine) || GenreRessource(base, ARessource) == GR::Groupe) {
    TypeParamModifDomaineRessource demande;
    demande.Clear();
    // Weeks already held are left out and the rest is cut to the family's potential: with 1 to 3
    // held, 2 to 8 asked and a potential of 1 to 5, the request carries 4 and 5.
    demande.DRCAAjouter = (ADomaine - presente) * PotentielFamille(base, ACours);
    demande.CreerSiInexistante = true;
    demande.ParametresDiagnostic = AParametres;
    if (!AppliquerModifDomaineRessourceFamille(ARessource, ACours, demande))
      LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
  } else if (GroupeDeSallesMultiple(base, ARessource) || !(propres == ADomaine)) {
    // Already there on every asked week, through something else than its own relation on exactly them.
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
  }
  // Also reached when the relation already matched the asked weeks: the operation is then
  // journalled although no relation was changed.
  Journaliser(OR::To_CoursAjoutRessource, ACours);
  // Without a transaction of its own, the addition is committed or undone by the caller's.
  if (transaction) transaction->Terminer(nullptr);
}

void TServiceCours::SoustraireRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource,
                                        const TypeDomaine& ADomaineASoustraire, const TypeDomaine& ADomaineTraitement,
                                        bool ARemplacementRess) {
  SoustraireRessourceCours(ANumeroCours, ANumeroRessource, ADomaineASoustraire, ADomaineTraitement,
                           ARemplacementRess, true);
}

// Unlike the addition, a removal opens its operation and transaction even when AExigerDroit is
// false. That flag lifts the course modification right alone: the protection test on the resource
// applies in both cases.
void TServiceCours::SoustraireRessourceCours(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ADomaine,
                                             const TypeDomaine& ATraitement, bool ARemplacement, bool AExigerDroit) {
  ControlerSemainesAnnee(ADomaine);
  ControlerSemainesAnnee(ATraitement);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OR::TO_CoursRetraitRessources);
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  base.XiCours()->ControlerArticleExiste(ACours);
  base.XiRessource()->ControlerArticleExiste(ARessource);
  if (AExigerDroit) ExigerDroitRessourceCours(ARessource);
  if (RetraitRessourceInterdit(base, ARessource, ACours)) LeverDroitsInsuffisants();
  TypeParamModifDomaineRessource demande;
  demande.Clear();
  // A week must be in the asked weeks, the family's potential and the treatment weeks to be
  // removed. With 3 to 5 asked and a treatment of 1 to 4, weeks 3 and 4 go; a resource held on 1
  // to 5 keeps 1, 2 and 5.
  demande.DRCAEnlever = ADomaine * PotentielFamille(base, ACours) * ATraitement;
  // Tells the lower layer that this removal is one half of a replacement, so that it can be told
  // apart from a plain removal, where taking the last resource of a course is refused.
  demande.RemplacementRessource = ARemplacement;
  if (!AppliquerModifDomaineRessourceFamille(ARessource, ACours, demande))
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
  Journaliser(OR::TO_CoursRetraitRessources, ACours);
  transaction.Terminer(nullptr);
}

// Applies the request to the course itself when it is simple or a child, and to the children in
// turn when it is a father. The father's relations are not written from the request: they are
// derived again once the children have changed. A father without children answers false.
bool TServiceCours::AppliquerModifDomaineRessourceFamille(uint32_t ARessource, uint32_t ACours,
                                                         const TypeParamModifDomaineRessource& AParam) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OR::TO_CoursPeriodeRessource);
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  bool reponse = false;
  if (k.ParenteCours != TypeParenteCours::CoursPere) {
    reponse = AppliquerModifDomaineRessourceCours(ARessource, ACours, AParam, false);
  } else {
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
      reponse = AppliquerModifDomaineRessourceCours(ARessource, fils, AParam, false);
  }
  // A simple course has no father to rebuild and no family to compact.
  if (k.ParenteCours == TypeParenteCours::CoursSimple) return reponse;
  const uint32_t pere =
      k.ParenteCours == TypeParenteCours::CoursPere ? ACours : base.Requetes().Cours->GetCoursPere(ACours);
  const GR genre = GenreRessource(base, ARessource);
  // A Groupe has the father's relations brought up to date as a whole. For another genre, the
  // relations of that resource alone are rebuilt, which costs less but leaves the groups
  // containing it to be handled below.
  if (genre == GR::Groupe) {
    MAJRelationsCoursPourPere(pere);
  } else {
    ReconstruireRelationsPere(ARessource, pere);
    // A class, TD or option can belong to groups, so the father's relations with those groups are
    // rebuilt along with its own.
    if (genre == GR::Classe || genre == GR::TD || genre == GR::Option)
      for (const uint32_t groupe : base.Requetes().Ressources->ListeGroupesDeRessource(ARessource))
        ReconstruireRelationsPere(groupe, pere);
  }
  // During a replacement the placement level is raised, so the compaction waits here and is asked
  // again by RemplacerRessourceDansCours or RemplacerRessourcesEtModifierPlace. Otherwise it may
  // happen now, and ACours should not be assumed to exist afterwards.
  CompacterSiFamille(*this, ACours);
  return reponse;
}

// --- replacing ------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::RemplacerRessourcesPourTableau(
    std::span<const uint32_t> ATableauCoursSource, TCardinalDynArray& ATableauCoursDest,
    uint32_t ANumeroAncienneRessource, uint32_t ANumeroAncienRelationCours,
    std::span<const uint32_t> ATableauNouvellesRessources, const TypeDomaine& ADomaineTraitement,
    const TypeParametresDiagnostic& AParametresDiagnostic, TypeOptionOperationTableau AOption) {
  ATableauCoursDest.clear();
  VerifierOptionOperationTableau(AOption);
  ControlerSemainesAnnee(ADomaineTraitement);
  Ptr<IEditionResultatOperationTableau> bilan =
      CreerResultatTableau(TypeOperationTableau::Modification, true, TableCours());
  // Encloses the transactions of the single courses. Under OOT_AnnulerSiErreur a refusal raises
  // past this point and undoes the courses already done; under OOT_ContinuerSiErreur the refused
  // course alone is rolled back and the others are committed below.
  TTransactionService transaction(*this);
  TCardinalDynArray sortie;
  // No new resource means a plain removal, passed on as the new resource 0.
  if (ATableauNouvellesRessources.empty()) {
    RemplacerRessourceDansCours(ANumeroAncienneRessource, ANumeroAncienRelationCours, AParametresDiagnostic,
                                ADomaineTraitement, sortie, ATableauCoursSource, 0, bilan.get(), AOption);
  } else {
    for (const uint32_t nouvelle : ATableauNouvellesRessources) {
      sortie.clear();
      RemplacerRessourceDansCours(ANumeroAncienneRessource, ANumeroAncienRelationCours, AParametresDiagnostic,
                                  ADomaineTraitement, sortie, ATableauCoursSource, nouvelle, bilan.get(), AOption);
    }
  }
  transaction.Terminer(nullptr);
  GarderCoursExistants(sortie, ATableauCoursDest);
  Ptr<IResultat> reponse;
  bilan->GetResultat(reponse, AOption);
  return reponse;
}

// Runs the replacement over the courses, then compacts the families it touched. ASortie receives
// the numbers the compaction answers, which may differ from those in ACours; skipped and refused
// courses are absent from it.
void TServiceCours::RemplacerRessourceDansCours(uint32_t AAncienne, uint32_t AAncienLien,
                                                const TypeParametresDiagnostic& AParametres,
                                                const TypeDomaine& ASemaines, TCardinalDynArray& ASortie,
                                                std::span<const uint32_t> ACours, uint32_t ANouvelle,
                                                IEditionResultatOperationTableau* ABilan,
                                                TypeOptionOperationTableau AOption) {
  // The operation follows from which number is 0: no old resource is an addition, an old and a new
  // one a replacement, an old one alone a removal.
  const OR genre = AAncienne == 0   ? OR::To_CoursAjoutRessource
                   : ANouvelle != 0 ? OR::TO_CoursRemplacementRessources
                                    : OR::TO_CoursRetraitRessources;
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(genre);
  std::set<uint32_t> changes;
  {
    // The inner block ends the raised level before the compaction loop. Without it the compactions
    // below would wait as well, and those asked during the loop could alter courses still to be
    // treated.
    const TNiveauPlacement niveau;
    RemplacerRessourceCours(ACours, AAncienne, AAncienLien, ANouvelle != 0, AParametres, ASemaines, ANouvelle,
                            changes, ABilan, AOption);
  }
  // The placement level down again: the changed courses' families compacted.
  std::set<uint32_t> compactes;
  for (const uint32_t c : changes) {
    // Compacting one course may have erased another of the same family that comes later in the
    // set.
    if (!BaseXiKS()->XiCours()->ArticleExiste(c)) continue;
    // The set keeps one entry when several changed courses are answered with the same number, and
    // leaves ASortie in ascending order.
    compactes.insert(CompacterSiFamille(*this, c));
  }
  ASortie.assign(compactes.begin(), compactes.end());
}

// Treats the courses one by one, each in its own transaction: find the old relation, compute the
// weeks where the new resource is free, take the old one off those weeks, add the new one on them.
// ARemplacement is separate from ANouvelle so that a replacement can be split into two calls, as
// RemplacerRessourcesEtModifierPlace does: the first removes with ANouvelle at 0 but ARemplacement
// true.
void TServiceCours::RemplacerRessourceCours(std::span<const uint32_t> ACours, uint32_t AAncienne,
                                            uint32_t AAncienLien, bool ARemplacement,
                                            const TypeParametresDiagnostic& AParametres,
                                            const TypeDomaine& ASemaines, uint32_t ANouvelle,
                                            std::set<uint32_t>& AChanges, IEditionResultatOperationTableau* ABilan,
                                            TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t cours : ACours) {
    bool change = false;
    try {
      TTransactionService transaction(*this);
      base.XiCours()->ControlerArticleExiste(cours);
      const TypeCours k = base.XiCours()->Lire(cours);
      const TypeDomaine famille = PotentielFamille(base, cours);
      // The full domain is neutral in the intersections below: without a new resource, no week is
      // dropped for lack of freedom.
      TypeDomaine libres = cDomaineComplet;
      // A copy for this course, so that the symptoms accepted below do not leak into the next
      // course or the caller's parameters.
      TypeParametresDiagnostic parametres = AParametres;
      bool libreSurTout = true;
      if (ANouvelle != 0) {
        base.XiRessource()->ControlerArticleExiste(ANouvelle);
        // A new resource is not given to a father here. A removal, with ANouvelle at 0, passes
        // this block by and reaches the children through AppliquerModifDomaineRessourceFamille.
        if (k.ParenteCours == TypeParenteCours::CoursPere) LeverContexteOperationCours();
        uint32_t lien = 0;
        TypeDomaine semainesLien = cDomaineComplet;
        if (AAncienne != 0) {
          // One link number serves for the whole list of courses, so it is kept only where it
          // still exists and joins this very course to the old resource. Elsewhere the relation of
          // rank 1 is taken.
          if (AAncienLien != 0 && relations.ArticleExiste(AAncienLien)) {
            const TypeRelationCours r = relations.Lire(AAncienLien);
            if (r.NumeroCours == cours && r.NumeroRessource == AAncienne) lien = AAncienLien;
          }
          if (lien == 0) lien = relations.NumeroParCoursRessourceEtOrdre(cours, AAncienne, 1);
          // The course does not hold the old resource: it is refused, not skipped, and appears
          // among the courses in error.
          if (lien == 0) LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
          semainesLien = relations.Lire(lien).DomaineRelation;
        }
        // The weeks where freedom matters: with a link on 1 to 5, a treatment of 3 to 8 and a
        // potential of 1 to 10, weeks 3 to 5 are examined. Without an old resource the link's part
        // is the full domain.
        const TypeDomaine recherche = semainesLien * ASemaines * famille;
        // For a room replacing another resource, these symptoms no longer stop the addition. They
        // go into the local copy that the addition receives; the search for free weeks keeps the
        // caller's parameters.
        if (ARemplacement && GenreRessource(base, ANouvelle) == GR::Salle)
          for (const TypeSymptome s : {TypeSymptome::_DAucune, TypeSymptome::_DVoeuCours,
                                       TypeSymptome::_DVoeuRessource, TypeSymptome::_DSitesHeureTransition,
                                       TypeSymptome::_DSitesDureeTrajet, TypeSymptome::_DSitesNbTransitions})
            parametres.FSymptomesAcceptes.Inclure(s);
        libres = DomaineLibertePourRessourceDansCours(ANouvelle, lien, AParametres, recherche, cours);
        libreSurTout = libres == recherche;
        // Not free on every week while it must be: the course is left as it is.
        if (AParametres.TotalementLibres && !libreSurTout) continue;
      }
      // When partial freedom is accepted, the exchange covers the free weeks alone. With a link on
      // 1 to 5 and a new resource free on 1, 3, 4 and 5, the old one leaves those four weeks and
      // keeps week 2.
      const TypeDomaine a = ASemaines * famille * libres;
      if (AAncienne != 0) {
        // With no week left to exchange, the course is refused before anything is written.
        if (a.EstVide()) LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
        // The old resource leaves first, and the addition then uses the same weeks. Both steps
        // share the course's transaction, so a refused addition brings the old resource back.
        SoustraireRessourceCours(cours, AAncienne, a, ASemaines, ARemplacement, true);
        if (ANouvelle == 0) change = true;
      }
      // A plain removal must leave the course at least one relation. In a replacement the course
      // may be empty at this point, since the new resource is still to come.
      if (!ARemplacement && ANouvelle == 0 && relations.IdentsParCours(cours).empty())
        LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
      if (ANouvelle != 0 && (libreSurTout || !AParametres.TotalementLibres)) {
        AjouterRessourceCours(cours, ANouvelle, a, parametres, true);
        change = true;
      }
      transaction.Terminer(nullptr);
    } catch (const Exception& e) {
      // The course is rolled back alone; its refusal goes to the caller's result under its number.
      if (ABilan) ABilan->AjouterException(e, cours, AOption);
      // Reached when AjouterException returns. Under OOT_AnnulerSiErreur it raises instead, which
      // ends the loop and passes the refusal to the enclosing transaction.
      continue;
    }
    // Counted after the commit, so a course whose transaction failed to end is not reported as a
    // success.
    if (change) {
      AChanges.insert(cours);
      if (ABilan) ABilan->AjouterSucces();
    }
  }
}

// Works in three steps within one transaction: remove the old resource, move the course, add the
// new one. The order matters: the new resource's freedom is examined at the new place, not at the
// one the course is leaving.
Ptr<IResultat> TServiceCours::RemplacerRessourcesEtModifierPlace(
    uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t ANumeroAncienneRessource,
    uint32_t ANumeroNouvellesRessources, const TypeDomaine& ADomaineTraitement, int32_t APlace,
    bool /*APlacementSurJourFerie*/, bool ALeVerrouillageEstActif,
    const TypeParametresDiagnostic& AParametresDiagnostic) {
  ControlerSemainesAnnee(ADomaineTraitement);
  TBaseXiKS& base = *BaseXiKS();
  // The move may answer another course number. The addition must use that one, while ANumeroCours
  // still names the source.
  uint32_t deplace = ANumeroCours;
  {
    const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OR::TO_CoursRemplRessourcesPlacement);
    TTransactionService transaction(*this);
    const TNiveauPlacement niveau;
    const TypeCours k = base.XiCours()->Lire(ANumeroCours);
    // Locked weeks are left out of all three steps: a course on 1 to 5, a treatment of 3 to 8 and
    // week 4 locked give 3 and 5.
    const TypeDomaine d = (k.DomaineCours * ADomaineTraitement) - SemainesVerrouillees(base);
    Ptr<IEditionResultatOperationTableau> bilan =
        CreerResultatTableau(TypeOperationTableau::Modification, true, TableCours());
    const uint32_t cours = ANumeroCours;
    std::set<uint32_t> changes;
    // Each refusal raises: nothing of the call is kept.
    RemplacerRessourceCours(std::span<const uint32_t>(&cours, 1), ANumeroAncienneRessource, 0,
                            ANumeroNouvellesRessources != 0, AParametresDiagnostic, d, 0, changes, bilan.get(),
                            TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    uint32_t hors = 0;
    ModifierPlace(ANumeroCours, deplace, hors, APlace, TypeEtatCours::Pose, d, false, false, true,
                  ALeVerrouillageEstActif, ADomaineTraitement, TypeDomaine(), false);
    // The second half is a pure addition: with the old resource at 0, no link is looked up and the
    // weeks are limited by d, the potential and the new resource's freedom.
    changes.clear();
    RemplacerRessourceCours(std::span<const uint32_t>(&deplace, 1), 0, 0, false, AParametresDiagnostic, d,
                            ANumeroNouvellesRessources, changes, bilan.get(),
                            TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    transaction.Terminer(nullptr);
  }
  // Placed after the block because compaction waits while the level is raised. If the moved course
  // no longer exists, the source is compacted instead.
  ANumeroCoursDest = CompacterSiFamille(*this, base.XiCours()->ArticleExiste(deplace) ? deplace : ANumeroCours);
  // No report is returned: a refusal has already left as an exception.
  return {};
}

Ptr<IResultat> TServiceCours::RemplacerSallesParGroupeDeSalle(std::span<const uint32_t> ATableauCours,
                                                              std::span<const uint32_t> ATableauSalles,
                                                              const TypeDomaine& ADomaine,
                                                              const TypeParametresDiagnostic& AParametresDiagnostic,
                                                              TypeOptionOperationTableau AOption) {
  // Weeks outside the year are refused for the whole call, before a single course is treated.
  ControlerSemainesAnnee(ADomaine);
  TBaseXiKS& base = *BaseXiKS();
  return ExecuterTableauCours(OR::TO_CoursRemplacementRessources, ATableauCours, AOption, nullptr, false, false,
                              [&](uint32_t ACours) {
    const TypeCours k = base.XiCours()->Lire(ACours);
    if (k.ParenteCours == TypeParenteCours::CoursPere)
      LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
    for (const uint32_t salle : ATableauSalles) {
      // A room that no longer exists gets group 0 and is passed over like a room without a group.
      const uint32_t groupe = base.XiRessource()->ArticleExiste(salle)
                                  ? base.Requetes().Salles->GetGroupeDeSalles(salle)
                                  : 0;
      if (groupe == 0) continue;  // a room outside any group stays
      TTransactionService transaction(*this);
      const TCardinalDynArray liens = base.XiRelationCours()->IdentsParCoursEtRessource(ACours, salle);
      // A link is named when exactly one relation joins the room to the course. With none or
      // several, 0 lets RemplacerRessourceCours look for the relation of rank 1.
      const uint32_t lien = liens.size() == 1 ? liens.front() : 0;
      // This inner result is not returned. With OOT_AnnulerSiErreur below, a refusal raises out to
      // ExecuterTableauCours, which handles it under the course's number according to AOption.
      Ptr<IEditionResultatOperationTableau> bilan =
          CreerResultatTableau(TypeOperationTableau::Modification, true, TableCours());
      TCardinalDynArray sortie;
      const uint32_t cours = ACours;
      RemplacerRessourceDansCours(salle, lien, AParametresDiagnostic, ADomaine, sortie,
                                  std::span<const uint32_t>(&cours, 1), groupe, bilan.get(),
                                  TypeOptionOperationTableau::OOT_AnnulerSiErreur);
      // The replacement ends with a compaction that may have erased the course, hence the
      // existence test before its relations are counted. A surviving course left without relations
      // is refused and this room's change undone.
      if (base.XiCours()->ArticleExiste(ACours) && base.XiRelationCours()->IdentsParCours(ACours).empty())
        LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
      transaction.Terminer(nullptr);
    }
    // For a child, the father's relations are brought up to date as a whole once the rooms are
    // done.
    if (base.XiCours()->ArticleExiste(ACours) &&
        base.XiCours()->Lire(ACours).ParenteCours == TypeParenteCours::CoursFils)
      MAJRelationsCoursPourPere(base.Requetes().Cours->GetCoursPere(ACours));
    return ACours;
  });
}

// --- naming a course's public ---------------------------------------------------------------

void TServiceCours::NommerRegroupement(uint32_t ANumeroCours, const TypeDomaine& ADomaine, const QString& ALibelle,
                                       const TColor& ACouleur, uint32_t& ANumeroGroupe) {
  // The steps are ordered so that refusals come before the group is created: the weeks, the right
  // to modify the course, the number of publics, then their common weeks.
  ControlerSemainesAnnee(ADomaine);
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  ExigerModificationCours(ANumeroCours);
  TypeGenresRessources genres;
  genres.Inclure(GR::Classe);
  genres.Inclure(GR::TD);
  genres.Inclure(GR::Option);
  const TypeCardinalDomaineDynArray publics =
      base.Requetes().Cours->ListeRessourcesEtDomainesDeCours(ANumeroCours, ADomaine, genres);
  // Counts the entries found on the asked weeks: a single class, TD or option has nothing to be
  // grouped with.
  if (publics.size() < 2) LeverResultatOperationCours(Nouveau<TResultatBaseNommerRegroupementImpossiblePasPublics>());
  TypeDomaine w = ADomaine;
  // Keeps the weeks where the publics are present together: one on 1 to 5 and another on 3 to 5
  // give 3 to 5. Without a common week the refusal is a distinct one.
  for (const auto& p : publics) w = w * p.Domaine;
  if (w.EstVide()) LeverResultatOperationCours(Nouveau<TResultatBaseNommerRegroupementImpossibleCauseDomaine>());
  const Ptr<IServiceGroupe> groupes = ListeProxies()->GetService<IServiceGroupe>();
  uint32_t groupe = 0;
  // Created inside the transaction opened above, so a refusal while adding the components or the
  // group removes the new group too.
  groupes->Creer(QString(), ALibelle, 0, ACouleur, groupe);
  std::set<uint32_t> ajoutes;
  // The same resource may come back with several domains; the set adds it to the group once.
  for (const auto& p : publics)
    if (ajoutes.insert(p.Numero).second) groupes->AjouterComposante(p.Numero, groupe);
  TypeParametresDiagnostic parametres;
  parametres.Clear();
  // The group goes on the common weeks alone, through the client's entry with its rights and
  // protection tests. Being a Groupe, it is applied even if those weeks already count as held.
  ListeProxies()->GetService<IServiceCours>()->AjouterRessource(ANumeroCours, groupe, w, parametres);
  transaction.Terminer(nullptr);
  // Written after the commit, so a refusal leaves the caller's variable as it was.
  ANumeroGroupe = groupe;
}

}  // namespace ks
