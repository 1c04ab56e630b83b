/*
 * Puts a course at a place for given weeks, or takes it off the grid, and brings the related rows
 * into line: blocking courses, split parts, the father's state and the siblings' weeks.
 * PoserCoursInterne checks the request, opens a transaction and hands over to PoserCoursControle,
 * whose TPlacementCours treats a father child by child and any other course directly. Unseating a
 * blocking course goes back through the same method. The engine's placement level, shared by the
 * whole program, delays compaction until the outermost placement ends, and the course table's
 * current row carries the course number from step to step.
 */
#include "placement/pose/PoseCours.h"

#include <exception>
#include <span>
#include <vector>

#include "core/diagnostics/SortieDebogueur.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "core/serialisation/Resultat.h"
#include "database/base/TransactionBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/DroitsServiceKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/moteur/GardeCurseur.h"
#include "placement/moteur/OptionsDebug.h"

namespace ks {

KS_CHAINE_RESSOURCE(PoseCours, TracePose, "Pose cours %u place %d dom %s")
KS_CHAINE_RESSOURCE(PoseCours, TraceApresPlacement, "    -> après placement %u")

namespace {

// The course service of the base's list; nil when the base has none.
Ptr<IServiceCours> ServiceCoursDePose(TBaseXiKS& ABaseXi) {
  const TListeProxiesServicesInvocables* liste = ABaseXi.ListeProxies();
  return liste && liste->ProxyRecense(IServiceCours::IID) ? liste->GetService<IServiceCours>() : Ptr<IServiceCours>();
}

// The courses ACours compact into (the first is what follows it); empty when
// the service is missing or fails: compaction is a tidying, never a reason
// for a pose to fail.
TCardinalDynArray CompacterPourPose(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours) {
  TCardinalDynArray resultat;
  if (ACours.empty()) return resultat;
  try {
    if (Ptr<IServiceCours> service = ServiceCoursDePose(ABaseXi))
      service->CompacterTableau(ACours, resultat, TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
  } catch (const std::exception&) {
    // A partly filled answer is discarded, because callers take the first entry as the course to
    // follow.
    resultat.clear();
  }
  return resultat;
}

bool EtatNonPlace(TypeEtatCours AEtat) { return !EtatPlace(AEtat); }

}  // namespace

bool EtatPlace(TypeEtatCours AEtat) {
  // These three states count as placed and any other, such as APoser or EnEchec, as off the grid.
  // The poses below derive their kind of move from this test on the old and the new state.
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

// The number of exceptions already in flight is noted so that the destructor can tell one raised
// during this placement from one that was under way before it. Raising the level here is matched
// by the destructor, so the object's lifetime marks the extent of the placement.
TPlacementCours::TPlacementCours(bool AAutoriserModifCoursVerrouilles, TBaseXiKS& ABaseXiKS,
                                 const TypeDomaine& ADomaineTraitement)
    : FAutoriserModificationCoursVerrouilles(AAutoriserModifCoursVerrouilles),
      FBaseXiKS(ABaseXiKS),
      FDomaineTraitement(ADomaineTraitement),
      FExceptionsEnCours(std::uncaught_exceptions()) {
  EtatMoteurPlacement().IncrementerNiveauPlacement();
}

TPlacementCours::~TPlacementCours() {
  // The level has to drop before it is tested, otherwise this placement would see itself as still
  // running. An inner placement then finds the outer one active and compacts nothing.
  EtatMoteurPlacement().DecrementerNiveauPlacement();
  // A pose that raised is being undone: nothing of it to compact.
  if (EtatMoteurPlacement().PlacementEnCours() || std::uncaught_exceptions() > FExceptionsEnCours) return;
  const std::vector<uint32_t> deposes(FCoursDeposes.begin(), FCoursDeposes.end());
  // CompacterPourPose absorbs standard exceptions, which matters here because an exception leaving
  // a destructor would end the program.
  CompacterPourPose(FBaseXiKS, deposes);
}

// ADomaineChoisi goes in as the weeks wanted and comes out as the weeks kept after the cap and the
// intersection below. The early refusals for a missing, protected or locked course leave it
// untouched. The number posed can differ from ANumeroCours once a split has taken place.
TypeResultatPose TPlacementCours::PoserCoursSimpleOuFils(uint32_t ANumeroCours, TypeEtatCours AEtatChoisi,
                                                         uint32_t ANP, TypeDomaine& ADomaineChoisi,
                                                         TypeOptionsPose AOptions, bool ADeposerGenants,
                                                         bool APourPlacementManuel,
                                                         const TypeDomaine& ADomaineSelfGenantFixe) {
  TypeResultatPose resultat;
  TXiCours& table = *FBaseXiKS.XiCours();
  if (!table.ArticleExiste(ANumeroCours)) {
    resultat.Refus = TypeRefusPose::rpCoursInexistant;
    return resultat;
  }
  if (CoursProtegeContreUtilisateurCourant(FBaseXiKS, ANumeroCours)) {
    resultat.NumCoursPose = ANumeroCours;
    resultat.Refus = TypeRefusPose::rpCoursProtege;
    return resultat;
  }
  TypeCours c = table.Lire(ANumeroCours);
  // Without the right to change locked courses, an Impose course refuses every pose, while a
  // TjsPose course refuses just those that would take it off the grid: it may still move to
  // another place.
  if (!FAutoriserModificationCoursVerrouilles &&
      (c.Etat == TypeEtatCours::Impose || (c.Etat == TypeEtatCours::TjsPose && EtatNonPlace(AEtatChoisi)))) {
    resultat.NumCoursPose = ANumeroCours;
    resultat.Refus = TypeRefusPose::rpCoursVerrouille;
    return resultat;
  }

  uint32_t numero = ANumeroCours;
  resultat.NumCours = numero;
  table.GestionCourant()->Acceder(numero);
  TypeDomaine d = ADomaineChoisi;
  const bool nouveauPlace = EtatPlace(AEtatChoisi);
  const bool ancienPlace = EtatPlace(c.Etat);
  // The two bits encode the move: 0 stays off the grid, 1 is put on it, 2 is taken off it, 3 goes
  // from one placed state to another.
  const int32_t e = (nouveauPlace ? 1 : 0) + (ancienPlace ? 2 : 0);
  // Kept from before any unseating or split, since the mark set at the end compares the final
  // weeks with these.
  const TypeDomaine domaineAvant = c.DomaineCours;

  // A course cannot be put on more weeks than it has: asked for weeks 1 to 10 with 6 weeks to
  // give, it keeps 1 to 6.
  if (nouveauPlace && d.NombreSemaines() > c.NombreSemaines)
    d = TMethodesDomaine::PremieresSemaines(d, c.NombreSemaines);

  if (e == 0 && c.Etat == AEtatChoisi) {
    resultat.NumCoursPose = ANumeroCours;
    ADomaineChoisi = d;
    return resultat;
  }
  if (e != 0) {
    // Taking a course off can touch only weeks it holds, and putting it on only weeks it may take.
    // If nothing is common to both sets, the pose is refused before any row is written.
    d = d * (e == 2 ? c.DomaineCours : c.DomainePotentiel);
    if (d.EstVide()) {
      resultat.NumCoursPose = ANumeroCours;
      resultat.Refus = TypeRefusPose::rpAucuneSemaine;
      ADomaineChoisi = d;
      return resultat;
    }
    if (nouveauPlace) {
      const TypeNumerosEtDomaines genants = TEvaluateurCours::GetGenantsDirects(
          FBaseXiKS, numero, d, int32_t(ANP), ADomaineSelfGenantFixe, OptionsContrainte(false, APourPlacementManuel, false));
      if (!genants.empty()) {
        // The blocking courses are moved away only if the caller allowed it. The refusal covers
        // both cases: not allowed, or allowed but at least one of them may not be moved.
        if (!ADeposerGenants || !DeposerGenants(numero, genants, APourPlacementManuel, ADomaineSelfGenantFixe)) {
          resultat.NumCoursPose = ANumeroCours;
          resultat.Refus = TypeRefusPose::rpGenants;
          ADomaineChoisi = d;
          return resultat;
        }
        // DeposerGenants can change numero, when the course stood in its own way and was split,
        // and can rewrite rows. The copy and the current row are therefore read again before the
        // split is computed.
        c = table.Lire(numero);
        table.GestionCourant()->Acceder(numero);
      }
    }

    // The weeks split off and how many of them the course holds now.
    TypeDomaine f = d;
    int32_t q = d.NombreSemaines();
    if (nouveauPlace && c.CoursMobile && EtatPlace(c.Etat)) {
      // A placed mobile course changes only as many weeks as are asked. Held on 1 to 10 with 1 to
      // 20 usable and asked on 9 to 12, it has r = 2 of the s = 4 weeks already, so k gives up the
      // first two others, 1 and 2. The part split off gets f = 1, 2 and 9 to 20, of which the
      // course holds q = 4, and the rest keeps 3 to 8.
      const TypeDomaine t = c.DomainePotentiel * FDomaineTraitement;
      const int32_t r = (c.DomaineCours * d).NombreSemaines();
      const int32_t s = d.NombreSemaines();
      const TypeDomaine k = TMethodesDomaine::PremieresSemaines((c.DomaineCours - d) * t, s - r);
      f = d + (t - c.DomaineCours) + k;
      // A superposable course with self-fixed weeks puts every usable week in the part instead,
      // and q then counts all the held weeks among them.
      if (c.Fractionnement == TypeGenreFractionnement::Superposable && !ADomaineSelfGenantFixe.EstVide()) f = t;
      q = (f * c.DomaineCours).NombreSemaines();
    }
    if (q > 0) {
      if (Ptr<IServiceCours> service = ServiceCoursDePose(FBaseXiKS)) {
        try {
          // Both numbers start at 0 so that a service that reports no part is read as no split,
          // and the pose goes on with the whole course.
          uint32_t dans = 0, hors = 0;
          const Ptr<IResultat> r = service->Fractionner(numero, f, q, dans, hors);
          if ((!r || !r->EstErreur()) && dans != 0) {
            numero = dans;
            resultat.NumCoursDansFraction = dans;
            resultat.NumCoursHorsFraction = hors;
            resultat.NumCours = FBaseXiKS.Requetes().Cours->GetCoursPere(dans);
          }
        } catch (const std::exception&) {
          // The course stays whole and is posed as it is.
        }
      }
      // From here on the work is on the part split off, or on the whole course if there was no
      // split; its row is read afresh because the split may have changed it.
      table.GestionCourant()->Acceder(numero);
      c = table.Lire(numero);
    }
    // A mobile course taken off the grid gives up all its weeks; one that is not mobile keeps the
    // weeks d, so that it can later be put back on them.
    c.DomaineCours = (!nouveauPlace && c.CoursMobile) ? cDomaineVide : d;
  }

  c.Etat = AEtatChoisi;
  c.Place = int32_t(ANP);
  c.RaisonEchec = TypeRaisonEchec::Indetermine;
  table.ModifierArticle(numero, c);
  // The father's state is derived from its children's, so this has to follow the write of the
  // child's new state.
  if (e != 3 && c.ParenteCours == TypeParenteCours::CoursFils)
    ActualiserEtatPere(FBaseXiKS, FBaseXiKS.Requetes().Cours->GetCoursPere(numero));

  // Moved, or re-posed at its place on other weeks: the course is marked.
  c = table.Lire(numero);
  const bool marque =
      c.Place != c.AnciennePlace || (EtatPlace(c.Etat) && !(c.DomaineCours == domaineAvant));
  // The row is written again only when the mark changes. Weeks count as well as place: a course
  // held on 1 to 10 and posed again at the same place on 9 to 12 differs from domaineAvant.
  if (marque != c.Familles.Contient(5)) {
    if (marque)
      c.Familles.Inclure(5);
    else
      c.Familles.Exclure(5);
    table.ModifierArticle(numero, c);
  }
  if (e != 0 && c.ParenteCours == TypeParenteCours::CoursFils && c.CoursMobile &&
      c.Fractionnement != TypeGenreFractionnement::Superposable)
    ActualiserDomainesPotentielsDesFils(FBaseXiKS, numero);

  table.GestionCourant()->Acceder(numero);
  if (!EtatMoteurPlacement().PlacementEnCours()) {
    const uint32_t courant = table.GestionCourant()->NumeroArticleCourant();
    const TCardinalDynArray compactes = CompacterPourPose(FBaseXiKS, std::span<const uint32_t>(&courant, 1));
    if (!compactes.empty()) {
      table.GestionCourant()->Acceder(compactes.front());
      if (resultat.NumCoursDansFraction == 0) resultat.NumCours = compactes.front();
    }
  }
  resultat.NumCoursPose = table.GestionCourant()->NumeroArticleCourant();
  // Hands back the weeks really used, which may be fewer than those asked.
  ADomaineChoisi = d;
  (void)AOptions;
  return resultat;
}

// Works in two passes: the first checks every blocking course and writes nothing, the second
// unseats them. A refusal therefore leaves them all in place, where a single pass could stop with
// some already moved.
bool TPlacementCours::DeposerGenants(uint32_t& ANumeroCours, const TypeNumerosEtDomaines& AGenants,
                                     bool APourPlacementManuel, const TypeDomaine& ADomaineSelfGenantFixe) {
  TXiCours& table = *FBaseXiKS.XiCours();
  for (const TypeNumeroEtDomaine& g : AGenants) {
    // The course may be its own obstacle, through weeks it already holds; this is accepted only
    // when self-fixed weeks were given.
    if (g.Numero == ANumeroCours && ADomaineSelfGenantFixe.EstVide()) return false;
    if (table.EstImposeOuTjsPose(g.Numero)) return false;
    // A course the user may not change would stay where it is, under the posed one.
    if (CoursProtegeContreUtilisateurCourant(FBaseXiKS, g.Numero)) return false;
  }
  const uint32_t nonPlace = uint32_t(FBaseXiKS.ParametresTemps()->GetNonPlace());
  for (const TypeNumeroEtDomaine& g : AGenants) {
    // Checked again because unseating one course can change rows that a later entry of the list
    // refers to.
    if (!table.ArticleExiste(g.Numero)) continue;
    // Recorded for the compaction done by the destructor once the whole placement is over.
    FCoursDeposes.insert(FBaseXiKS.Requetes().Cours->GetCoursPere(g.Numero));
    // Only the conflicting weeks are taken away: a blocking course on 1 to 10 that conflicts on 3
    // and 4 is asked to leave those two.
    TypeDomaine semaines = table.Lire(g.Numero).DomaineCours * g.Domaine;
    // Going back into the pose ends after one level, because a target state off the grid never
    // looks for blocking courses.
    const TypeResultatPose r =
        PoserCoursSimpleOuFils(g.Numero, TypeEtatCours::APoser, nonPlace, semaines,
                               TypeOptionsPose{TypeOptionPose::cExtraireCours}, false, APourPlacementManuel,
                               ADomaineSelfGenantFixe);
    // If the posed course was itself split, the part left outside the unseated weeks is the one
    // the caller goes on with.
    if (g.Numero == ANumeroCours && r.NumCoursHorsFraction != 0) ANumeroCours = r.NumCoursHorsFraction;
  }
  return true;
}

void TPlacementCours::DeposerFils(uint32_t ANumeroCours, const TypeDomaine& ADomaine, bool APourPlacementManuel) {
  const TypeCours* fils = RangeeOuNil(*FBaseXiKS.XiCours(), ANumeroCours);
  // A child that is missing, off the grid or without a week in ADomaine has nothing to give up.
  // The weeks passed below may exceed those it holds, since the pose cuts them down to its own.
  if (!fils || !EtatPlace(fils->Etat) || fils->DomaineCours.EstDisjoint(ADomaine)) return;
  TypeDomaine semaines = fils->DomainePotentiel * ADomaine;
  PoserCoursSimpleOuFils(ANumeroCours, TypeEtatCours::APoser, uint32_t(FBaseXiKS.ParametresTemps()->GetNonPlace()),
                         semaines, TypeOptionsPose{TypeOptionPose::cExtraireCours}, true, APourPlacementManuel,
                         cDomaineVide);
}

TypeResultatPose TPlacementCours::PoserCoursPere(uint32_t ANumeroCours, TypeEtatCours AEtatChoisi, uint32_t ANP,
                                                 TypeDomaine& ADomaineChoisi, TypeOptionsPose AOptions,
                                                 bool ADeposerGenants, bool APourPlacementManuel) {
  TypeResultatPose resultat;
  const TypeCours* pere = RangeeOuNil(*FBaseXiKS.XiCours(), ANumeroCours);
  if (!pere || pere->ParenteCours != TypeParenteCours::CoursPere) return resultat;
  // Copied out before any child is posed, so the father's row is not needed again once the table
  // starts to change.
  const TypeDomaine t = pere->DomainePotentiel * FDomaineTraitement;
  const TRequetesCours& requetes = *FBaseXiKS.Requetes().Cours;
  for (uint32_t fils : requetes.ListeCoursFils(ANumeroCours)) DeposerFils(fils, t, APourPlacementManuel);

  // This list must be read after the unseating above, which puts children in the APoser state and
  // can create new ones by splitting.
  const TCardinalDynArray aPoser = requetes.ListeCoursFilsDansDomaine(
      ANumeroCours, TypeEtatsCours{TypeEtatCours::EnEchec, TypeEtatCours::APoser, TypeEtatCours::NonPlacable},
      ADomaineChoisi);
  if (aPoser.empty()) {
    resultat.NumCoursPose = ANumeroCours;
    return resultat;
  }
  TypeDomaine reste = ADomaineChoisi;
  for (uint32_t fils : aPoser) {
    const TypeCours* f = RangeeOuNil(*FBaseXiKS.XiCours(), fils);
    if (!f) continue;
    TypeDomaine semaines;
    // Mobile children share the chosen weeks in list order: with 1 to 10 chosen and children of 4
    // and 6 weeks, the first gets 1 to 4 and the second 5 to 10. A child that is not mobile keeps
    // its own weeks among those chosen and takes nothing from the others' share.
    if (f->CoursMobile) {
      if (reste.EstVide()) break;
      semaines = TMethodesDomaine::PremieresSemaines(reste, f->NombreSemaines);
      reste = reste - semaines;
    } else {
      semaines = f->DomaineCours * ADomaineChoisi;
    }
    resultat = PoserCoursSimpleOuFils(fils, AEtatChoisi, ANP, semaines, AOptions, ADeposerGenants,
                                      APourPlacementManuel, cDomaineVide);
  }
  return resultat;
}

void ActualiserEtatPere(TBaseXiKS& ABaseXi, uint32_t APere) {
  const TypeCours* pere = RangeeOuNil(*ABaseXi.XiCours(), APere);
  if (!pere || pere->ParenteCours != TypeParenteCours::CoursPere) return;
  // NonPlacable is the starting value that each child's state is weighed against, so a father
  // without children ends up with it. The row is written only if the outcome differs from the
  // present state.
  TypeEtatCours etat = TypeEtatCours::NonPlacable;
  for (uint32_t fils : ABaseXi.Requetes().Cours->ListeCoursFils(APere))
    if (const TypeCours* f = RangeeOuNil(*ABaseXi.XiCours(), fils)) etat = EtatCoursPrioritaire(etat, f->Etat);
  if (etat == pere->Etat) return;
  TypeCours c = *pere;
  c.Etat = etat;
  ABaseXi.XiCours()->ModifierArticle(APere, c);
}

namespace {

// What may refuse a pose before anything is read or written.
TypeRefusPose RefusAvantPose(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi,
                             const TypeDomaine& ADomaineChoisi, uint32_t ANP) {
  if (!ABaseXi.XiCours()->ArticleExiste(ANumeroCours)) return TypeRefusPose::rpCoursInexistant;
  // Bits outside the mask are no week of the year and are refused here, before set operations
  // could work on them.
  if ((ADomaineChoisi.Valeur() & ~TypeDomaine::cMasque) != 0) return TypeRefusPose::rpSemainesHorsAnnee;
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  const bool dansGrille = ANP < uint32_t(temps.GetNbPlacesSemaine());
  // A placed state needs a place inside the week, so 0 to 59 for a week of 60 places. A state off
  // the grid also accepts the special number for no place.
  if (EtatPlace(AEtatChoisi) ? !dansGrille : (!dansGrille && ANP != uint32_t(temps.GetNonPlace())))
    return TypeRefusPose::rpPlaceHorsGrille;
  const Ptr<TDroitsServiceKS> droits = Nouveau<TDroitsServiceKS>(ABaseXi.GestionUtilisateurConnecte(), &ABaseXi);
  if (!droits->DroitModifierCours()) return TypeRefusPose::rpDroitsInsuffisants;
  return TypeRefusPose::rpAucun;
}

// The pose itself, once the checks passed, inside the pose's transaction.
void PoserCoursControle(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi,
                        TypeResultatPose& AResultat, bool APourPlacementManuel, bool ADeposerGenants,
                        const TypeDomaine& ADomaineTraitement, bool ALeVerrouillageEstActif, TypeOptionsPose AOptions,
                        TypeDomaine ADomaineChoisi, uint32_t ANP, const TypeDomaine& ADomaineSelfGenantFixe) {
  AResultat.Init();
  {
    // The inner block matters: its end destroys the placement, which lowers the level and compacts
    // the unseated courses, and only then can the compaction below see that no placement is
    // running. Locked courses may be changed only in a manual pose with locking inactive.
    TPlacementCours placement(APourPlacementManuel && !ALeVerrouillageEstActif, ABaseXi, ADomaineTraitement);
    if (!ABaseXi.XiCours()->EstCoursPere(ANumeroCours)) {
      TGardeCurseur garde(*ABaseXi.XiCours());
      ABaseXi.XiCours()->GestionCourant()->Acceder(ANumeroCours);
      AResultat = placement.PoserCoursSimpleOuFils(ANumeroCours, AEtatChoisi, ANP, ADomaineChoisi, AOptions,
                                                   ADeposerGenants, APourPlacementManuel, ADomaineSelfGenantFixe);
    } else {
      const TypeResultatPose pere = placement.PoserCoursPere(ANumeroCours, AEtatChoisi, ANP, ADomaineChoisi,
                                                             AOptions, ADeposerGenants, APourPlacementManuel);
      (void)pere;
      // For a father the answer names the father itself, whichever children were posed.
      AResultat.NumCoursPose = ANumeroCours;
    }
  }
  // A refused pose changed nothing: nothing to compact.
  if (!EtatMoteurPlacement().PlacementEnCours() && AResultat.NumCoursPose != 0 &&
      AResultat.Refus == TypeRefusPose::rpAucun) {
    // A separate copy, because NumCoursPose is overwritten by the compacted course and the trace
    // below compares the two.
    const uint32_t pose = AResultat.NumCoursPose;
    const TCardinalDynArray compactes = CompacterPourPose(ABaseXi, std::span<const uint32_t>(&pose, 1));
    if (!compactes.empty()) {
      AResultat.NumCoursPose = compactes.front();
      ABaseXi.XiCours()->GestionCourant()->Acceder(compactes.front());
    }
    if (OptionsDebug.TracerPoseCours && AResultat.NumCoursPose != pose)
      EnvoyerSortieDebogueur(Format(PoseCours_RS_TraceApresPlacement(), AResultat.NumCoursPose));
  }
  // Compaction can absorb a part that was split off, so the two numbers are reported as a pair or
  // not at all; if either row is gone, both become 0.
  if (!ABaseXi.XiCours()->ArticleExiste(AResultat.NumCoursDansFraction) ||
      !ABaseXi.XiCours()->ArticleExiste(AResultat.NumCoursHorsFraction)) {
    AResultat.NumCoursDansFraction = 0;
    AResultat.NumCoursHorsFraction = 0;
  }
}

}  // namespace

void PoserCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi, TypeResultatPose& AResultat,
                bool APourPlacementManuel, bool ADeposerGenants, const TypeDomaine& ADomaineTraitement,
                bool ALeVerrouillageEstActif, TypeOptionsPose AOptions, const TypeDomaine& ADomaineChoisi,
                uint32_t ANP) {
  // With no self-fixed weeks, a course that turns out to block itself is refused rather than
  // split.
  PoserCoursInterne(ABaseXi, ANumeroCours, AEtatChoisi, AResultat, APourPlacementManuel, ADeposerGenants,
                    ADomaineTraitement, ALeVerrouillageEstActif, AOptions, ADomaineChoisi, ANP, cDomaineVide);
}

void PoserCoursInterne(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi,
                       TypeResultatPose& AResultat, bool APourPlacementManuel, bool ADeposerGenants,
                       const TypeDomaine& ADomaineTraitement, bool ALeVerrouillageEstActif, TypeOptionsPose AOptions,
                       const TypeDomaine& ADomaineChoisi, uint32_t ANP, const TypeDomaine& ADomaineSelfGenantFixe) {
  AResultat.Init();
  // Traced before the checks, so a refused pose shows up too, as long as the course exists.
  if (OptionsDebug.TracerPoseCours && ABaseXi.XiCours()->ArticleExiste(ANumeroCours))
    EnvoyerSortieDebogueur(Format(PoseCours_RS_TracePose(), ANumeroCours, int32_t(ANP), ADomaineChoisi.ToString()));
  AResultat.Refus = RefusAvantPose(ABaseXi, ANumeroCours, AEtatChoisi, ADomaineChoisi, ANP);
  if (AResultat.Refus != TypeRefusPose::rpAucun) {
    AResultat.NumCoursPose = ANumeroCours;
    return;
  }
  // One nested transaction per pose when the base has a manager: what
  // survives a crash is the caller's business (the envelope commits or not);
  // here a failure rolls back every row the pose wrote.
  Ptr<ITransactionBase> transaction;
  if (ABaseXi.TransactionBase()) ABaseXi.DebuterTransaction(false, transaction);
  try {
    PoserCoursControle(ABaseXi, ANumeroCours, AEtatChoisi, AResultat, APourPlacementManuel, ADeposerGenants,
                       ADomaineTraitement, ALeVerrouillageEstActif, AOptions, ADomaineChoisi, ANP,
                       ADomaineSelfGenantFixe);
  } catch (...) {
    // By now the placement object has been destroyed by the unwinding, and its destructor skipped
    // compaction because of the exception, so no tidying is done on rows about to be undone.
    if (transaction) transaction->Rollback();
    throw;
  }
  // A refusal found during the pose returns normally and so reaches this commit as well; the
  // rollback is for exceptions.
  if (transaction) transaction->Commit();
}

}  // namespace ks
