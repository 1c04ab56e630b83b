/*
 * Builds throwaway courses in two ways, from an existing course or from a subject, and gives them
 * their resources through one shared routine. Both makers put the new number in their output
 * argument as soon as the row exists, so a refused link and a raised exception end in the same
 * deletion, after which the number goes back to 0. The deletion takes availability rows and links
 * before the course row and touches only rows marked local. A row created here without that mark
 * would be left behind by it.
 */
#include "services/timetable/CoursLocaux.h"

#include <exception>

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using GR = TypeGenreRessource;
constexpr TypePersistance cLocale = TypePersistance::epLocale;

// Existence is tested first, so a missing number answers false and its row is never read.
bool EstLocal(TBaseXiKS& ABase, uint32_t ACours) {
  return ABase.XiCours()->ArticleExiste(ACours) && ABase.XiCours()->Lire(ACours).Persistance == cLocale;
}

// Stops at the first refusal and leaves the links already made; both callers then delete the whole
// course, which removes them.
bool AjouterRessources(TBaseXiKS& ABase, uint32_t ACoursLocal, const TRessourcesCoursLocal& ARessources) {
  for (const auto& [ressource, semaines] : ARessources)
    if (!AjouterRessourceCoursLocal(ABase, ACoursLocal, ressource, semaines)) return false;
  return true;
}

// The course's own wishes and unavailabilities (its father's for a child)
// as local availability rows of the copy, on every week.
void CopierDisponibilites(TBaseXiKS& ABase, uint32_t ACours, uint32_t ACopie) {
  TXiDisponibiliteCours& dispos = *ABase.XiDisponibiliteCours();
  for (const uint32_t d : dispos.IdentsParCours(ACours)) {
    // Works on a copy of the row, so the source course keeps its own availability unchanged.
    TypeDisponibiliteCours ligne = dispos.Lire(d);
    ligne.Ident = 0;
    ligne.NumeroCours = ACopie;
    ligne.DomaineDisponibilite = cDomaineComplet;
    ligne.Persistance = cLocale;
    dispos.CreerArticle(ligne);
  }
}

}  // namespace

bool AjouterRessourceCoursLocal(TBaseXiKS& ABase, uint32_t ACoursLocal, uint32_t ARessource,
                                const TypeDomaine& ASemaines) {
  TXiRessource& ressources = *ABase.XiRessource();
  if (!ABase.XiCours()->ArticleExiste(ACoursLocal) || !ressources.ArticleExiste(ARessource)) return false;
  TXiRelationCours& liens = *ABase.XiRelationCours();
  const GR genre = ressources.Lire(ARessource).Genre;
  // The count of existing links decides both the widening and the rank: with exactly one, a class,
  // TD or option is widened; with none or several, a new link is added, and two existing links
  // give it rank 3.
  const TCardinalDynArray existants = liens.IdentsParCoursEtRessource(ACoursLocal, ARessource);
  if ((genre == GR::Classe || genre == GR::TD || genre == GR::Option) && existants.size() == 1) {
    TypeRelationCours l = liens.Lire(existants.front());
    const TypeDomaine union_ = l.DomaineRelation + ASemaines;
    // Writes only when the weeks really grow: a link on weeks 1 to 5 given 4 to 8 becomes 1 to 8,
    // while 2 to 3 changes nothing and still answers true.
    if (!(union_ == l.DomaineRelation)) {
      l.DomaineRelation = union_;
      liens.ModifierArticle(existants.front(), l);
    }
    return true;
  }
  TypeRelationCours l;
  liens.InitialiserNouvelArticle(l);
  l.NumeroRessource = ARessource;
  l.NumeroCours = ACoursLocal;
  l.NumeroOrdre = int32_t(existants.size()) + 1;
  l.DomaineRelation = ASemaines;
  l.Persistance = cLocale;
  if (liens.CreerArticle(l) == 0) return false;
  if (genre != GR::Groupe) return true;
  const uint32_t groupe = ARessource;
  // Each component goes through this same method, so its own existing links count. The group
  // itself is skipped, as a list that contained it would make the call repeat without end.
  for (const uint32_t composante :
       ABase.Requetes().Ressources->ListeComposantesDeRessources(std::span<const uint32_t>(&groupe, 1)))
    if (composante != ARessource && !AjouterRessourceCoursLocal(ABase, ACoursLocal, composante, ASemaines)) return false;
  return true;
}

bool CreerCopieLocaleCours(TBaseXiKS& ABase, uint32_t ACours, const TypeDomaine& AW, uint32_t& ACoursLocal,
                           const TRessourcesCoursLocal& ARessources, bool ACopierRelations) {
  ACoursLocal = 0;
  try {
    TXiCours& cours = *ABase.XiCours();
    if (!cours.ArticleExiste(ACours)) return false;
    TypeCours copie = cours.Lire(ACours);
    copie.Ident = 0;
    copie.Persistance = cLocale;
    copie.NumeroCoursCopie = ACours;
    copie.DomainePotentiel = AW * copie.DomainePotentiel;
    // Counted before the next line replaces the course's weeks, or a mobile course would get 0.
    // Weeks 3 to 12 met with AW 1 to 6 give 4.
    copie.NombreSemaines = (AW * copie.DomaineCours).NombreSemaines();
    copie.DomaineCours = copie.CoursMobile ? TypeDomaine() : AW * copie.DomaineCours;
    copie.ParenteCours = TypeParenteCours::CoursSimple;
    copie.Compactabilite = {};
    copie.Place = ABase.ParametresTemps()->GetNonPlace();
    copie.Etat = TypeEtatCours::APoser;
    ACoursLocal = cours.CreerArticle(copie);
    bool fait = true;
    if (ACopierRelations) {
      TXiRelationCours& liens = *ABase.XiRelationCours();
      // A link that shares no week with AW is still copied, with empty weeks. A refused link does
      // not stop the loop, but it keeps the resources from being added.
      for (const uint32_t n : liens.IdentsParCours(ACours)) {
        TypeRelationCours l = liens.Lire(n);
        l.Ident = 0;
        l.NumeroCours = ACoursLocal;
        l.DomaineRelation = AW * l.DomaineRelation;
        l.Persistance = cLocale;
        if (liens.CreerArticle(l) == 0) fait = false;
      }
    }
    fait = fait && AjouterRessources(ABase, ACoursLocal, ARessources);
    if (fait) CopierDisponibilites(ABase, ACours, ACoursLocal);
    if (fait) return true;
  } catch (const std::exception&) {
    // A refused row: the copy is not usable, and goes below.
  }
  // The number is still 0 when the course row itself was not created, and there is then nothing to
  // delete.
  if (ACoursLocal != 0) SupprimerCoursLocal(ABase, ACoursLocal);
  ACoursLocal = 0;
  return false;
}

bool CreerCoursLocalMatiere(TBaseXiKS& ABase, uint32_t AMatiere, int32_t ADuree, uint32_t& ACoursLocal,
                            const TRessourcesCoursLocal& ARessources, const TypeDomaine& AW) {
  ACoursLocal = 0;
  if (ADuree == 0) return false;
  try {
    TXiCours& cours = *ABase.XiCours();
    TypeCours c;
    cours.InitialiserNouvelArticle(c);
    c.NumeroMatiere = AMatiere;
    c.Duree = ADuree;
    c.CoursMobile = false;
    // The course is fixed, so its possible weeks and its own weeks are the same set, and the
    // number of weeks is the size of that set.
    c.DomainePotentiel = AW;
    c.DomaineCours = AW;
    c.NombreSemaines = AW.NombreSemaines();
    c.Persistance = cLocale;
    ACoursLocal = cours.CreerArticle(c);
    if (AjouterRessources(ABase, ACoursLocal, ARessources)) return true;
  } catch (const std::exception&) {
    // A refused row: as a refused resource, the course goes below.
  }
  if (ACoursLocal != 0) SupprimerCoursLocal(ABase, ACoursLocal);
  ACoursLocal = 0;
  return false;
}

bool SupprimerCoursLocal(TBaseXiKS& ABase, uint32_t ACoursLocal) {
  try {
    if (!EstLocal(ABase, ACoursLocal)) return false;
    TXiDisponibiliteCours& dispos = *ABase.XiDisponibiliteCours();
    // Rows that point at the course go first, since one left pointing at it makes the last
    // deletion fail.
    for (const uint32_t d : dispos.IdentsParCours(ACoursLocal))
      if (dispos.Lire(d).Persistance == cLocale) dispos.SupprimerArticle(d);
    TXiRelationCours& liens = *ABase.XiRelationCours();
    for (const uint32_t l : liens.IdentsParCours(ACoursLocal))
      if (liens.Lire(l).Persistance == cLocale) liens.SupprimerArticle(l);
    return ABase.XiCours()->SupprimerArticle(ACoursLocal);
  } catch (const std::exception&) {
    return false;  // a row still pointing at the course keeps it
  }
}

}  // namespace ks
