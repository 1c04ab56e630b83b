// The checks of the course-resource links (see VerificationsCours.h).
#include <memory>
#include <span>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/verification/EvaluationVerification.h"
#include "model/verification/VerificateurBaseKS.h"
#include "model/verification/VerificationsCours.h"

namespace ks {

// Checks the rows that link a course to a resource, each carrying the weeks of the link and an
// order number, and repairs the rows that fail. Each check is a small class whose Tester returns
// an empty pointer for an acceptable link and a formatted error otherwise, while its Corriger
// changes the stored data. Clashes in time and overfull room groups are settled by unplacing the
// whole course; the other checks rewrite the link's weeks or order, or delete the link. The two
// corrections that go through EcrireDomaineLienVerif then have the father course rebuild its
// links. The checks keep no results between calls and reread the tables each time, so a correction
// made on one row is seen when the next row is tested.
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, Superposition, "Problème de superposition cours n° %d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, PicGroupeDeSalles,
                    "Problème de pic d'occupation supérieur au nombre de salles pour le cours n° %d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, ClasseEtSonTD,
                    "Problème présence simultanée d'une classe et d'un de ses TD dans le cours n° %d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, ComposanteAbsente,
                    "Dans le cours n°%d, on a le regroupement n°%d mais pas la composante n°%d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, ComposanteMoinsPresente,
                    "Dans le cours n°%d, le regroupement n°%d a un domaine de présence plus important que la "
                    "composante n°%d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, DomainePere,
                    "Problème de domaine avec la relation cours n°%d sur le cours n°%d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, NumeroOrdre,
                    "Problème de numéro d'ordre (%d) avec la relation cours n°%d sur le cours n°%d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, NumeroOrdreImpossible,
                    "Impossible de corriger le numéro d'ordre (%d) avec la relation cours n°%d sur le cours n°%d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, OrdrePrecedentAbsent,
                    "Il y a une relation cours d'ordre (%d) mais pas d'ordre (%d) entre le cours n° %d et la "
                    "ressource n° %d")
KS_CHAINE_RESSOURCE(VerificationsRelationsCours, RemplissageDomaine,
                    "Il y a un problème de remplissage du domaine relation des relations d'ordre (%d) et d'ordre "
                    "(%d) entre le cours n° %d et la ressource n° %d")

namespace verifications_relations_cours {

// The cast is unchecked, so only a verification attached to the link table may call this. The
// result refers to the row's data rather than to a copy: a correction that writes or deletes the
// row first copies what it still needs.
const TypeRelationCours& LienVerif(const TVerificationArticle& AVerification, uint32_t ANumero) {
  return *static_cast<const TypeRelationCours*>(AVerification.XiObj()->GetDonneesArticle(ANumero));
}

// The course row of the link when it exists and is placed; nil otherwise.
const TypeCours* CoursPlaceDuLien(TBaseXiKS& ABase, const TypeRelationCours& ALien) {
  const TypeCours* cours = ABase.Requetes().Cours->RangeeCours(ALien.NumeroCours);
  return cours && CoursEstPlaceVerification(*cours) ? cours : nullptr;
}

// The places AP..AP+AD-1 and AQ..AQ+AE-1 share one (an empty range shares none).
bool PlacesSeRencontrentVerif(int32_t AP, int32_t AD, int32_t AQ, int32_t AE) {
  // Two ranges meet when each one starts no later than the other ends. For 4..5 (AP 4, AD 2) and
  // 5..7 (AQ 5, AE 3), 4 <= 7 and 5 <= 5 hold, so they meet; with AQ 6 the second test is 6 <= 5
  // and they only touch. The sums are done in 64 bits so that a large place plus a duration cannot
  // overflow.
  return AD > 0 && AE > 0 && int64_t(AP) <= int64_t(AQ) + AE - 1 && int64_t(AQ) <= int64_t(AP) + AD - 1;
}

// After a link changed: the father of its course rebuilds its own links.
void MettreAJourPereVerif(const TVerificationArticleKS& AVerification, uint32_t ACours) {
  // Zero means the course has no father, and nothing is left to rebuild. Without a course service
  // the father is left as it is.
  const uint32_t pere = AVerification.BaseXiKS()->XiRelationParenteCours()->NumeroCoursPere(ACours);
  if (pere == 0) return;
  if (const Ptr<IServiceCours> service = AVerification.Service<IServiceCours>())
    service->MAJRelationsCoursPourPere(pere);
}

// Deletes the link when AD is empty, else writes AD as its weeks when they differ.
void EcrireDomaineLienVerif(TXiRelationCours& ALiens, uint32_t ANumero, const TypeDomaine& AD) {
  // Works on a copy of the row, so the comparison below is against the stored weeks and the other
  // fields are written back unchanged. Equal weeks cause no write at all.
  TypeRelationCours lien = ALiens.Lire(ANumero);
  if (AD.EstVide()) {
    ALiens.SupprimerArticle(ANumero);
  } else if (!(AD == lien.DomaineRelation)) {
    lien.DomaineRelation = AD;
    ALiens.ModifierArticle(ANumero, lien);
  }
}

// A check of the links; Evaluation() is that of its base verifier.
class TVerificationLienKS : public TVerificationArticleKS {
  KS_CLASSE(TVerificationLienKS, TVerificationArticleKS)
 public:
  // The argument defaults to null so that a check which does not need the evaluation can be built
  // without one. Such a check gets null from Evaluation().
  explicit TVerificationLienKS(const TVerificateurBase* AVerificateurBase = nullptr)
      : FVerificateurBase(AVerificateurBase) {}

 protected:
  IEvaluationVerification* Evaluation() const {
    // The cast gives null both for a null base verifier and for one of another class, so callers
    // have one case to test.
    const auto* base = dynamic_cast<const TVerificateurBaseKS*>(FVerificateurBase);
    return base ? base->Evaluation() : nullptr;
  }
  TXiRelationCours& Liens() const { return *BaseXiKS()->XiRelationCours(); }
  const TRequetesKS& Requetes() const { return BaseXiKS()->Requetes(); }
  // The unplacing correction of the link's course.
  Ptr<IErreur> DeplacerCoursDuLien(uint32_t ANumero, IOptionsVerification* AOptions) {
    // Unplacing needs the course service; without it the inherited correction answers instead.
    // With it, the whole course is unplaced and not just this link, and the empty result reports
    // no error.
    if (!Service<IServiceCours>()) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    DeplacerCoursVerification(*this, LienVerif(*this, ANumero).NumeroCours, AOptions);
    return {};
  }

 private:
  const TVerificateurBase* FVerificateurBase;  // not owned
};

// Looks for another placed course that uses a linked resource at the same dates as this link's
// course. The candidates come from the evaluation, which gives each linked resource with the date
// intervals during which the link between the two holds.
class TVerificateurChevauchementMethode2 : public TVerificationLienKS {
  KS_CLASSE(TVerificateurChevauchementMethode2, TVerificationLienKS)
 public:
  using TVerificationLienKS::TVerificationLienKS;
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    IEvaluationVerification* evaluation = Evaluation();
    // With no evaluation the linked resources cannot be known, and the link passes untested.
    if (!evaluation) return {};
    TBaseXiKS& base = *BaseXiKS();
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    const TRequetesCours& requetes = *Requetes().Cours;
    // Groups and room groups are left out of this check; the occupation of room groups is measured
    // by the peak check instead.
    if (requetes.GenreDe(lien.NumeroRessource) == TypeGenreRessource::Groupe ||
        Requetes().Salles->EstGroupeDeSalles(lien.NumeroRessource))
      return {};
    const TypeCours* cours = CoursPlaceDuLien(base, lien);
    if (!cours) return {};
    // The resource is present only in weeks that belong to both the course and the link. With a
    // course on weeks 1 to 10 and a link on weeks 8 to 12, weeks 8 to 10 are examined.
    const TypeDomaine semaines = cours->DomaineCours * lien.DomaineRelation;
    if (semaines.EstVide()) return {};  // no lesson, no date to share
    const TypeCardinalArrayOfTIntervalDynArray liees = evaluation->RessourcesLieesParIntervalles(
        base, lien.NumeroRessource, cModeRessourcesLieesVerification,
        TMethodesDomaineKS::DomaineEnIntervallesDeDates(Requetes().ParametresTemps->Temps().PremiereDate(), semaines));
    // The cheap conditions first (the weeks of the other link, then its
    // course's places and weeks); the dates only for a course that passes them.
    TIntervalDatetimeDynArray dates;
    // A separate flag is needed because an empty list is a possible result: testing dates.empty()
    // alone would read the dates again for each candidate.
    bool datesLues = false;
    bool trouve = false;
    for (const TypeCardinalArrayOfTInterval& liee : liees) {
      requetes.ParcourirLiensDeRessource(liee.Numero, [&](uint32_t, const TypeRelationCours& AAutre) {
        // The callback returns nothing, so it cannot ask the walk to stop; once a clash is found,
        // the remaining calls leave here at once. Links of the same course are skipped because a
        // course does not clash with itself.
        if (trouve || AAutre.NumeroCours == lien.NumeroCours || (semaines * AAutre.DomaineRelation).EstVide()) return;
        const TypeCours* coursAutre = requetes.RangeeCours(AAutre.NumeroCours);
        if (!coursAutre || !CoursEstPlaceVerification(*coursAutre) ||
            !PlacesSeRencontrentVerif(cours->Place, cours->Duree, coursAutre->Place, coursAutre->Duree) ||
            (semaines * coursAutre->DomaineCours).EstVide())
          return;
        if (!datesLues) {
          dates = requetes.ListeDatesDeCoursAvecRessourceDansDomaine(lien.NumeroCours, lien.NumeroRessource, semaines);
          datesLues = true;
        }
        if (dates.empty()) return;
        // The other course's dates are asked for with the linked resource and within this link's
        // weeks, so both lists cover the same period.
        const TIntervalDatetimeDynArray communes = IntersecterIntervallesDates(
            dates, requetes.ListeDatesDeCoursAvecRessourceDansDomaine(AAutre.NumeroCours, liee.Numero, semaines));
        // Shared dates are not enough: they must also fall in the intervals during which the two
        // resources are linked. If the lessons coincide only in March and the link holds only in
        // May, nothing is reported.
        trouve = !communes.empty() && !IntersecterIntervallesDates(communes, liee.Intervals).empty();
      });
      if (trouve)
        return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_Superposition(), lien.NumeroCours),
                                        ANumero);
    }
    return {};
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    return DeplacerCoursDuLien(ANumero, AOptions);
  }
};

// Compares the greatest number of simultaneous courses in a room group with the number of its
// rooms, over the weeks and places of the link's course.
class TVerificateurPicGroupeDeSalle : public TVerificationLienKS {
  KS_CLASSE(TVerificateurPicGroupeDeSalle, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    const TRequetesSalles& salles = *Requetes().Salles;
    if (Requetes().Cours->GenreDe(lien.NumeroRessource) != TypeGenreRessource::Salle) return {};
    // A link may name the group itself or one of its rooms; both lead to the same group. A room
    // without a group gives 0 and has no peak to check.
    const uint32_t groupe = salles.EstGroupeDeSalles(lien.NumeroRessource)
                                ? lien.NumeroRessource
                                : salles.GetGroupeDeSalles(lien.NumeroRessource);
    if (groupe == 0) return {};
    const TypeCours* cours = CoursPlaceDuLien(*BaseXiKS(), lien);
    if (!cours) return {};
    // The last place is inclusive, hence the - 1: a course at place 10 lasting 4 covers 10 to 13.
    // A peak equal to the number of rooms is accepted, so 3 courses for 3 rooms pass and 4 are
    // reported.
    const int32_t pic = Requetes().RessourcesCours->NombreMaxCoursDansGroupeDeSalles(
        groupe, cours->DomaineCours * lien.DomaineRelation, cours->Place, cours->Place + cours->Duree - 1, {});
    if (pic <= salles.GetNombreSalles(groupe)) return {};
    return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_PicGroupeDeSalles(), lien.NumeroCours),
                                    ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    return DeplacerCoursDuLien(ANumero, AOptions);
  }
};

// Keeps a class and its own parts from being in one course during the same weeks. The test and the
// correction share DomaineSansParties: the link is at fault when that removes something, and the
// correction stores what remains.
class TVerificateurClasseEtSesPartiesDansMemeCours : public TVerificationLienKS {
  KS_CLASSE(TVerificateurClasseEtSesPartiesDansMemeCours, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    const TypeDomaine domaine = DomaineSansParties(lien);
    if (domaine == lien.DomaineRelation) return {};
    return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_ClasseEtSonTD(), lien.NumeroCours),
                                    ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification*) override {
    // Copied before the write, which may delete the link when no week remains; the father's update
    // below still needs the course number.
    const uint32_t cours = LienVerif(*this, ANumero).NumeroCours;
    const TypeDomaine domaine = DomaineSansParties(LienVerif(*this, ANumero));
    EcrireDomaineLienVerif(Liens(), ANumero, domaine);
    MettreAJourPereVerif(*this, cours);
    return {};
  }

 private:
  // The link's weeks less those of the class's parts in the course (a
  // class), or of its class (a TD or option group); the link's weeks for a
  // father course or another kind.
  TypeDomaine DomaineSansParties(const TypeRelationCours& ALien) {
    TypeDomaine domaine = ALien.DomaineRelation;
    // The weeks come back unchanged for a father course, so the test finds them equal and passes.
    if (BaseXiKS()->XiCours()->EstCoursPere(ALien.NumeroCours)) return domaine;
    const TRequetesRessources& ressources = *Requetes().Ressources;
    switch (Requetes().Cours->GenreDe(ALien.NumeroRessource)) {
      case TypeGenreRessource::Classe:
        // Each part's weeks in this course are taken away in turn. A class on weeks 1 to 10 with a
        // TD on weeks 5 to 10 keeps weeks 1 to 4. The TD's own link would fail in the same way, so
        // the link corrected first loses the shared weeks, and the other one then passes.
        for (uint32_t partie : ressources.ListeComposantesDeRessource(ALien.NumeroRessource))
          domaine = domaine - Liens().DomaineParCoursEtRessource(ALien.NumeroCours, partie);
        break;
      case TypeGenreRessource::TD:
      case TypeGenreRessource::Option: {
        const uint32_t classe = ressources.GetRessourceDeRattachement(ALien.NumeroRessource);
        // Zero means that the part is attached to no class, so there is nothing to subtract.
        if (classe != 0) domaine = domaine - Liens().DomaineParCoursEtRessource(ALien.NumeroCours, classe);
        break;
      }
      default:
        break;
    }
    return domaine;
  }
};

// Requires that a group present in a course has all its components there, during at least the
// group's weeks. The test stops at the first component that breaks the rule; the correction takes
// all of them into account.
class TVerificateurGroupeEtComposantesDuCours : public TVerificationLienKS {
  KS_CLASSE(TVerificateurGroupeEtComposantesDuCours, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    if (!EstLienDeGroupe(lien) || BaseXiKS()->XiCours()->EstCoursPere(lien.NumeroCours)) return {};
    for (uint32_t composante : Composantes(lien)) {
      const uint32_t autre = Liens().NumeroParCoursEtRessource(lien.NumeroCours, composante);
      if (autre == 0)
        return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_ComposanteAbsente(), lien.NumeroCours,
                                               lien.NumeroRessource, composante),
                                        ANumero);
      // The intersection equals the group's weeks only when the component covers them all. For a
      // group on weeks 1 to 8 and a component on weeks 1 to 6, it is weeks 1 to 6, which differs,
      // and the link is reported.
      if (!(lien.DomaineRelation * Liens().Lire(autre).DomaineRelation == lien.DomaineRelation))
        return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_ComposanteMoinsPresente(),
                                               lien.NumeroCours, lien.NumeroRessource, composante),
                                        ANumero);
    }
    return {};
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification*) override {
    // A copy, because the course number is used again after a write that may have deleted the row.
    const TypeRelationCours lien = LienVerif(*this, ANumero);
    if (!EstLienDeGroupe(lien)) return {};
    // Starts from the full domain so that the first intersection yields the first component's
    // weeks. The result is therefore the weeks common to the components, whatever the group's link
    // held: components on weeks 1 to 6 and 3 to 10 give weeks 3 to 6.
    TypeDomaine domaine = cDomaineComplet;
    for (uint32_t composante : Composantes(lien)) {
      const uint32_t autre = Liens().NumeroParCoursEtRessource(lien.NumeroCours, composante);
      // One absent component empties the domain, and it stays empty through the later
      // intersections. EcrireDomaineLienVerif then deletes the group's link.
      domaine = autre ? domaine * Liens().Lire(autre).DomaineRelation : cDomaineVide;
    }
    EcrireDomaineLienVerif(Liens(), ANumero, domaine);
    MettreAJourPereVerif(*this, lien.NumeroCours);
    return {};
  }

 private:
  bool EstLienDeGroupe(const TypeRelationCours& ALien) const {
    return Requetes().Cours->GenreDe(ALien.NumeroRessource) == TypeGenreRessource::Groupe;
  }
  TCardinalDynArray Composantes(const TypeRelationCours& ALien) const {
    // The query takes a span of resources, so the single number is wrapped in a one-element array.
    const uint32_t groupe[] = {ALien.NumeroRessource};
    return Requetes().Ressources->ListeComposantesDeRessources(std::span<const uint32_t>(groupe));
  }
};

// Holds the links of a father course to what its children's links say: for a given resource and
// order, the father's weeks are the union of the children's. Children on weeks 1 to 4 and 5 to 8
// require weeks 1 to 8 on the father.
class TVerificateurRelationCoursPere : public TVerificationLienKS {
  KS_CLASSE(TVerificateurRelationCoursPere, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    // The children are read only when the course is a father, thanks to the short circuit; links
    // of other courses pass here.
    if (!BaseXiKS()->XiCours()->EstCoursPere(lien.NumeroCours) || DomaineDesFils(lien) == lien.DomaineRelation)
      return {};
    return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_DomainePere(), ANumero, lien.NumeroCours),
                                    ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification*) override {
    TypeRelationCours lien = LienVerif(*this, ANumero);
    lien.DomaineRelation = DomaineDesFils(lien);
    Liens().ModifierArticle(ANumero, lien);
    return {};
  }

 private:
  // The union of the weeks of the children's links to the resource with the same order.
  TypeDomaine DomaineDesFils(const TypeRelationCours& ALien) {
    TypeDomaine domaine;
    for (uint32_t fils : Requetes().Cours->ListeCoursFils(ALien.NumeroCours))
      for (uint32_t autre : Liens().IdentsParCoursEtRessource(fils, ALien.NumeroRessource)) {
        const TypeRelationCours& lienFils = Liens().Lire(autre);
        // Only links of the same order are joined, since a course may have several links to one
        // resource and each order is compared separately.
        if (lienFils.NumeroOrdre == ALien.NumeroOrdre) domaine = domaine + lienFils.DomaineRelation;
      }
    return domaine;
  }
};

// Keeps the order number between 1 and the number of links joining the same course and resource.
class TVerificateurNumeroOrdre : public TVerificationLienKS {
  KS_CLASSE(TVerificateurNumeroOrdre, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    const int32_t nombre = Liens().NombreParCoursEtRessource(lien.NumeroCours, lien.NumeroRessource);
    // With two links ordered 1 and 3, the count is 2 and the second is reported because 3 > 2.
    if (lien.NumeroOrdre > 0 && lien.NumeroOrdre <= nombre) return {};
    return GenerationErreurStandard(
        Format(VerificationsRelationsCours_RS_NumeroOrdre(), lien.NumeroOrdre, ANumero, lien.NumeroCours), ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    TypeRelationCours lien = LienVerif(*this, ANumero);
    const int32_t nombre = Liens().NombreParCoursEtRessource(lien.NumeroCours, lien.NumeroRessource);
    // Takes the lowest free order. In the example of orders 1 and 3, order 1 is taken and 2 is
    // free, so 3 becomes 2. When this link's order is outside the range, at most count - 1 other
    // links can occupy it, which leaves a place.
    for (int32_t ordre = 1; ordre <= nombre; ++ordre)
      if (Liens().NumeroParCoursRessourceEtOrdre(lien.NumeroCours, lien.NumeroRessource, ordre) == 0) {
        lien.NumeroOrdre = ordre;
        Liens().ModifierArticle(ANumero, lien);
        return {};
      }
    // Every order taken: reported, and the row's corrections end.
    TVerificationArticleKS::Corriger(ANumero, AOptions);
    // The number shown is the first one past the range just searched, not the order stored in the
    // link.
    return GenerationErreurStandard(
        Format(VerificationsRelationsCours_RS_NumeroOrdreImpossible(), nombre + 1, ANumero, lien.NumeroCours),
        ANumero);
  }
};

// Makes the orders fill from the bottom: a link of order n needs a link of order n - 1 for the
// same course and resource, and its weeks must be contained in that link's weeks.
class TVerificateurNumeroOrdreEtRemplissageDomaine : public TVerificationLienKS {
  KS_CLASSE(TVerificateurNumeroOrdreEtRemplissageDomaine, TVerificationLienKS)
 public:
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    const TypeRelationCours& lien = LienVerif(*this, ANumero);
    // Order 1 is the start of the sequence and has no predecessor to compare with.
    if (lien.NumeroOrdre == 1) return {};
    const uint32_t precedent = Precedent(lien);
    if (precedent == 0)
      return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_OrdrePrecedentAbsent(), lien.NumeroOrdre,
                                             lien.NumeroOrdre - 1, lien.NumeroCours, lien.NumeroRessource),
                                      ANumero);
    // An empty difference means that the previous order covers all of this link's weeks. It may
    // cover more, so equality is not required.
    if ((lien.DomaineRelation - Liens().Lire(precedent).DomaineRelation).EstVide()) return {};
    return GenerationErreurStandard(Format(VerificationsRelationsCours_RS_RemplissageDomaine(), lien.NumeroOrdre,
                                           lien.NumeroOrdre - 1, lien.NumeroCours, lien.NumeroRessource),
                                    ANumero);
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification*) override {
    TypeRelationCours lien = LienVerif(*this, ANumero);
    const uint32_t precedent = Precedent(lien);
    if (precedent == 0) {
      // Moves down a single step per call: an order 4 without an order 3 becomes 3. If order 2 is
      // missing too, the next test of this link reports it again.
      lien.NumeroOrdre = lien.NumeroOrdre - 1;
      Liens().ModifierArticle(ANumero, lien);
      return {};
    }
    TypeRelationCours lienPrecedent = Liens().Lire(precedent);
    // Computed before either link changes, because once this link is narrowed the difference would
    // be empty and the previous link would gain nothing.
    const TypeDomaine manquant = lien.DomaineRelation - lienPrecedent.DomaineRelation;
    lien.DomaineRelation = lien.DomaineRelation - manquant;
    Liens().ModifierArticle(ANumero, lien);
    // The weeks removed above are given to the previous order, so the resource loses no week in
    // the course. Order 2 on weeks 1 to 6 over order 1 on weeks 1 to 4 has 5 and 6 missing: order
    // 2 ends on 1 to 4 and order 1 on 1 to 6.
    lienPrecedent.DomaineRelation = lienPrecedent.DomaineRelation + manquant;
    Liens().ModifierArticle(precedent, lienPrecedent);
    return {};
  }

 private:
  // Returns 0 when no link holds the order just below, which both callers treat as a missing
  // predecessor.
  uint32_t Precedent(const TypeRelationCours& ALien) {
    return Liens().NumeroParCoursRessourceEtOrdre(ALien.NumeroCours, ALien.NumeroRessource, ALien.NumeroOrdre - 1);
  }
};

}  // namespace verifications_relations_cours

// Registers the checks with the table's verifier, handing over each one through a unique_ptr. The
// overlap check alone receives the base verifier, being the one that calls Evaluation(); a new
// check that needs the evaluation must be given it in the same way, or it will see null.
void AjouterVerificationsRelationCours(TVerificateurTableKS& AVerificateur) {
  using namespace verifications_relations_cours;
  AVerificateur.AjouterVerificationArticle(
      std::make_unique<TVerificateurChevauchementMethode2>(AVerificateur.VerificateurBase()));
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurPicGroupeDeSalle>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurClasseEtSesPartiesDansMemeCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurGroupeEtComposantesDuCours>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurRelationCoursPere>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurNumeroOrdre>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurNumeroOrdreEtRemplissageDomaine>());
}

}  // namespace ks
