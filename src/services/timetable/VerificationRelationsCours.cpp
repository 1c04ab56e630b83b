// The checks of a course's kinship rows and resource links (see VerificationCours.h).
//
// Kinship rows are repaired by deleting them from their table; links through
// the course service, except the merge of duplicate links, which rewrites
// links in their table before the surplus ones are deleted through the service.
#include <algorithm>
#include <vector>

#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

namespace {
using C = TypeCauseReparation;
using P = TypeParenteCours;
}  // namespace

// --- kinship rows ---

void TVerificationCoursKS::InvaliderRelationParente(uint32_t ACours, uint32_t ARelation) {
  // The cause is recorded before the mode is tested, so a row whose deletion is refused still
  // appears in the report.
  SignalerCauseCours(C::RelationParenteInvalide, ACours);
  if (!Etat.Reparer) return;
  try {
    FBase.XiRelationParenteCours()->SupprimerArticle(ARelation);
  } catch (const Exception&) {
    // A row the table keeps stays; the check goes on.
  }
}

// Judges a row from the side of ACours: a child looks at the father number, a father at the child
// number. A row already deleted earlier in the caller's walk is skipped.
void TVerificationCoursKS::TesterRelationParente(uint32_t ACours, TypeParenteCours AParente, uint32_t ARelation) {
  TXiRelationParenteCours& parentes = *FBase.XiRelationParenteCours();
  if (!parentes.ArticleExiste(ARelation)) return;
  const TypeRelationParenteCours r = parentes.Lire(ARelation);
  const bool fils = AParente == P::CoursFils;
  const uint32_t autre = fils ? r.NumeroCoursPere : r.NumeroCoursFils;
  // Covers a row joining the course to itself and a row holding it in the wrong role. For father
  // 10 in the row (7, 10), the child number read is 10, so the row is rejected.
  if (autre == ACours) {
    InvaliderRelationParente(ACours, ARelation);
    return;
  }
  TCoursVerifie c;
  // The other end must exist and have the opposite kind; the cause is filed under that course, not
  // under ACours.
  if (!Lire(autre, c) || c.R.ParenteCours != (fils ? P::CoursPere : P::CoursFils))
    InvaliderRelationParente(autre, ARelation);
}

void TVerificationCoursKS::ControlerRelationsParente(uint32_t ACours) {
  TCoursVerifie c;
  if (!Lire(ACours, c)) return;
  TXiRelationParenteCours& parentes = *FBase.XiRelationParenteCours();
  if (c.R.ParenteCours == P::CoursSimple) {
    // Mostly none: looked for without making the lists.
    TypeRelationParenteCours pere, fils;
    pere.NumeroCoursPere = ACours;
    fils.NumeroCoursFils = ACours;
    if (parentes.NombreArticles() == 0 ||
        (parentes.IndexPereFils()->Premier(pere, 1) == 0 && parentes.IndexFils()->Premier(fils, 1) == 0))
      return;
  }
  TCardinalDynArray lignes = parentes.IdentsParPere(ACours);
  if (c.R.ParenteCours == P::CoursSimple) {
    // Father rows first, then child rows.
    for (const uint32_t l : parentes.IdentsParFils(ACours)) lignes.push_back(l);
    // A simple course may stand in no row, so the other end is not read. A row naming it at both
    // ends is in both lists; once deleted, its second occurrence is skipped.
    for (const uint32_t l : lignes)
      if (parentes.ArticleExiste(l)) InvaliderRelationParente(ACours, l);
    return;
  }
  for (const uint32_t l : parentes.IdentsParFils(ACours)) lignes.push_back(l);
  std::sort(lignes.begin(), lignes.end());
  for (const uint32_t l : lignes) TesterRelationParente(ACours, c.R.ParenteCours, l);
  if (!Lire(ACours, c)) return;
  // With repair, a child whose father is itself a child has lost its row above; PereExistant then
  // finds no father and the course becomes simple.
  if (c.R.ParenteCours == P::CoursPere) {
    if (FBase.Requetes().Cours->NombreCoursFils(ACours) == 0) FixerParente(c, P::CoursSimple);
  } else if (PereExistant(ACours) == 0) {
    FixerParente(c, P::CoursSimple);
  }
}

// --- resource links ---

void TVerificationCoursKS::ControlerRelationsCours(uint32_t ACours) {
  TCoursVerifie c;
  if (!Lire(ACours, c)) return;
  TXiRelationCours& liens = *FBase.XiRelationCours();
  TCardinalDynArray lignes = liens.IdentsParCours(ACours);
  const bool aDesLiens = !lignes.empty();
  // Duplicate links are merged before the weeks are checked, so with repair the walk below sees
  // the rewritten links.
  if (aDesLiens) ControlerRelationsRessource(ACours, lignes);
  const bool pere = c.R.ParenteCours == P::CoursPere;
  if (pere) ControlerRelationsPere(ACours);
  // Without repair no link was written: the list holds.
  if (Etat.Reparer) lignes = liens.IdentsParCours(ACours);
  const bool fils = c.R.ParenteCours == P::CoursFils;
  const uint32_t pereExistant = fils ? PereExistant(ACours) : 0;
  // Without repair the row read above holds.
  if (aDesLiens && !pere && (!Etat.Reparer || Lire(ACours, c))) {
    // Links are held to the course's own potential weeks, but those of a mobile child to its
    // father's when that father can be read.
    TypeDomaine reference = c.R.DomainePotentiel;
    if (fils && bool(c.R.CoursMobile)) {
      TCoursVerifie p;
      if (Lire(pereExistant, p)) reference = p.R.DomainePotentiel;
    }
    bool dehors = false;
    TypeDomaine union_;
    const C cause = fils ? C::DomaineRelationFilsInvalide : C::DomaineRelationInvalide;
    for (const uint32_t l : lignes) {
      const TypeRelationCours* r = RangeeOuNil(liens, l);
      if (!r) continue;
      const TypeDomaine d = r->DomaineRelation;  // the row may be rewritten below
      dehors = dehors || !(d - reference).EstVide();
      const TypeDomaine x = d * reference;
      // With reference and course weeks 1 to 5, a link on 10 to 12 is dropped, while one on 4 to 8
      // is cut to 4 and 5 by the next branch.
      if (x.EstVide() || (!bool(c.R.CoursMobile) && (x * c.R.DomaineCours).EstVide())) {
        SignalerCause(cause, c);
        if (Etat.Reparer) {
          try {
            ServiceCours()->SupprimerRelationCours(l, false);
          } catch (const Exception&) {
            // The link the service keeps stays; the check goes on.
          }
        }
      } else if (d != x) {
        SignalerCause(cause, c);
        if (Etat.Reparer) ServiceCours()->ModifierRelationCours(l, x);
      }
      union_ = union_ + d;
      // Tested after the link is examined, so one link is still checked when the cause that stops
      // the walk was found earlier.
      if (Arreter()) break;
    }
    if (Etat.Reparer && (dehors || union_.EstVide()) && pereExistant != 0)
      ServiceCours()->MAJRelationsCoursPourPere(pereExistant);
  }
  if (Etat.Reparer && pereExistant != 0) ServiceCours()->MAJRelationsCoursPourPere(pereExistant);
}

void TVerificationCoursKS::ControlerRelationsRessource(uint32_t ACours) {
  ControlerRelationsRessource(ACours, FBase.XiRelationCours()->IdentsParCours(ACours));
}

// Links of one resource must be adjacent in ALiens: a change of resource number opens a new group,
// whose first link is the reference for the following ones.
void TVerificationCoursKS::ControlerRelationsRessource(uint32_t ACours, const TCardinalDynArray& ALiens) {
  TXiRelationCours& liens = *FBase.XiRelationCours();
  std::vector<uint32_t> aSupprimer;
  uint32_t ressource = 0, premier = 0;
  TypeDomaine domainePremier;
  int32_t permis = 0;
  bool ouvert = false;
  for (const uint32_t l : ALiens) {
    const TypeRelationCours* lu = RangeeOuNil(liens, l);
    if (!lu) continue;
    if (!ouvert || lu->NumeroRessource != ressource) {
      ouvert = true;
      ressource = lu->NumeroRessource;
      premier = l;
      domainePremier = lu->DomaineRelation;
      const TypeRessource* res = RangeeOuNil(*FBase.XiRessource(), ressource);
      const bool salle = res && res->Genre == TypeGenreRessource::Salle;
      // Counts the links allowed after the first: a group of three rooms accepts four rows, a
      // teacher two.
      permis = salle ? res->NombreSalles : 1;
      continue;
    }
    TypeRelationCours r = *lu;  // a repair writes it back
    const TypeDomaine d = r.DomaineRelation;
    if (permis > 0) {
      if ((d * domainePremier) != d) {
        SignalerCauseCours(C::RelationCoursInvalide, ACours);
        // A father's links are only reported here; ControlerRelationsPere sets them from its
        // children's weeks.
        if (Etat.Reparer && !FBase.XiCours()->EstCoursPere(ACours)) {
          // Weeks outside the first link move to it. With the first on 1 to 3 and this one on 2 to
          // 5, this one keeps 2 and 3 and the first becomes 1 to 5.
          const TypeDomaine hors = d - domainePremier;
          r.DomaineRelation = d - hors;
          if (r.DomaineRelation.EstVide())
            aSupprimer.push_back(l);
          else
            liens.ModifierArticle(l, r);
          // Read again from the table, as an earlier link of the group may already have widened
          // it.
          TypeRelationCours f = liens.Lire(premier);
          f.DomaineRelation = f.DomaineRelation + hors;
          liens.ModifierArticle(premier, f);
        }
      }
      --permis;
    } else {
      SignalerCauseCours(C::DoublonRelationCours, ACours);
      if (Etat.Reparer) {
        // The surplus link absorbs the first link's weeks, then the first goes: teacher links on 1
        // to 5, 2 to 3 and 4 end as 2 to 3 and 1 to 5.
        r.DomaineRelation = d + domainePremier;
        liens.ModifierArticle(l, r);
        aSupprimer.push_back(premier);
      }
    }
  }
  // Deletions wait for the end of the walk, when the moved weeks are already written to another
  // link. Several surplus links note the same first link, hence the removal of repeats.
  std::sort(aSupprimer.begin(), aSupprimer.end());
  aSupprimer.erase(std::unique(aSupprimer.begin(), aSupprimer.end()), aSupprimer.end());
  for (const uint32_t l : aSupprimer)
    if (liens.ArticleExiste(l)) ServiceCours()->SupprimerRelationCours(l, true);
}

// Starts from the father's own resources, so one held by children alone is not examined here.
void TVerificationCoursKS::ControlerRelationsPere(uint32_t APere) {
  TXiRelationCours& liens = *FBase.XiRelationCours();
  const TCardinalDynArray fils = FBase.XiRelationParenteCours()->NumerosCoursFils(APere);
  for (const uint32_t x : FBase.Requetes().Cours->ListeRessourcesDeCours(APere, false)) {
    TypeDomaine u;
    // Stays empty when no child holds the resource, which makes a father's link with weeks a
    // mismatch.
    for (const uint32_t f : fils) u = u + liens.DomaineParCoursEtRessource(f, x);
    const TCardinalDynArray lignes = liens.IdentsParCoursEtRessource(APere, x);
    const bool egale = std::any_of(lignes.begin(), lignes.end(),
                                   [&](uint32_t l) { return liens.Lire(l).DomaineRelation == u; });
    // A listed resource has a row of the father's (the list comes from them).
    if (egale || lignes.empty()) continue;
    SignalerCauseCours(C::RelationCoursInvalide, APere);
    // One row equal to the union is enough to pass; otherwise the first row alone receives it.
    if (Etat.Reparer) ServiceCours()->ModifierRelationCours(lignes.front(), u);
  }
}

}  // namespace ks
