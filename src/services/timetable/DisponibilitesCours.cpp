// The wishes and unavailabilities of courses (a child's are held by its
// father) and the lessons made again from a cancellation: a recovery
// lesson, grouped with its course when that still exists, and a cancelled
// lesson re-established at its former place.
//
// Rights: a change of availabilities needs the course modification right
// and a course not protected against the caller; a lesson made again needs
// the creation right (and the changes it makes check theirs).
//
// What survives a crash: each method runs in a nested transaction of the
// base (one per course in the bulk forms, the whole loop in one more under
// the all-or-nothing option), committed at its end and rolled back when
// anything raises.
#include <map>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using OD = TypeOperationUtilisateur;
using RD = TypeResultatModificationDisponibilite;

// The kinds asked of the cancellation query when a lesson is made again. A kind missing from this
// set is not carried over to the new course.
TypeGenresRessources GenresAnnulation() {
  TypeGenresRessources g;
  for (const TypeGenreRessource r : {TypeGenreRessource::Professeur, TypeGenreRessource::Groupe,
                                     TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option,
                                     TypeGenreRessource::Salle})
    g.Inclure(r);
  return g;
}

// The resources of cancellation AAnnulation with their weeks within
// ASemaines; a mobile course that still exists gives each resource it still
// has the weeks it has for it.
void ListeRessourcesAnnulation(TBaseXiKS& ABase, uint32_t AAnnulation, const TypeDomaine& ASemaines,
                               std::vector<uint32_t>& ARessources, TDomaineDynArray& ADomaines) {
  ARessources.clear();
  ADomaines.clear();
  // The copy is read once for its course number, which may be 0 or name a course deleted since;
  // the && chain below tests both before it reads the course.
  const TypeAnnulationCours a = ABase.XiAnnulationCours()->Lire(AAnnulation);
  const TypeCardinalDomaineDynArray liste =
      ABase.Requetes().AnnulationCours->ListeRessourcesEtDomainesDeCoursAnnule(AAnnulation, ASemaines,
                                                                              GenresAnnulation());
  const bool mobile = a.NumeroCours != 0 && ABase.XiCours()->ArticleExiste(a.NumeroCours) &&
                      ABase.XiCours()->Lire(a.NumeroCours).CoursMobile;
  // One entry per resource: the weeks of its ranks together.
  std::map<uint32_t, std::size_t> rang;
  // Example: entries (7, weeks 1-2), (9, week 1), (7, week 4) give resources {7, 9} with weeks {1,
  // 2, 4} and {1}. The two output arrays stay parallel and of equal length, which Creer requires
  // of its resources and week sets.
  for (const TypeCardinalDomaine& e : liste) {
    TypeDomaine semaines = e.Domaine;
    // The weeks added here are not cut to ASemaines: the lesson made again from a mobile course
    // may land on any of that course's potential weeks, so its resources need theirs too.
    if (mobile)
      for (const uint32_t l : ABase.XiRelationCours()->IdentsParCoursEtRessource(a.NumeroCours, e.Numero))
        semaines = semaines + ABase.XiRelationCours()->Lire(l).DomaineRelation;
    // The size is taken before the push_back, so it is the index the new resource is about to get.
    // For a resource already seen, emplace changes nothing and hands back the entry with its first
    // index.
    const auto [it, nouveau] = rang.emplace(e.Numero, ARessources.size());
    if (nouveau) {
      ARessources.push_back(e.Numero);
      ADomaines.push_back(semaines);
    } else {
      ADomaines[it->second] = ADomaines[it->second] + semaines;
    }
  }
}

}  // namespace

// --- availabilities -----------------------------------------------------------------------

void TServiceCours::AjouterUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo,
                                            const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                            int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                            TypeResultatModificationDisponibilite& AResultat) {
  ModifierUneDisponibilite(true, ANumeroCours, AGenreDispo, ADomaine, APremierJour, ADernierJour, APlaceJourDebut,
                           APlaceJourFin, AResultat);
}

void TServiceCours::EnleverUneDisponibilite(uint32_t ANumeroCours, TypeGenreDisponibilite AGenreDispo,
                                            const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                            int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                            TypeResultatModificationDisponibilite& AResultat) {
  ModifierUneDisponibilite(false, ANumeroCours, AGenreDispo, ADomaine, APremierJour, ADernierJour, APlaceJourDebut,
                           APlaceJourFin, AResultat);
}

// Shared by the adding and removing forms, AAjout choosing between them. Days and places count
// from 0 and both ends of each range are included. A refusal leaves as an exception, and AResultat
// then tells the caller which sort it was.
void TServiceCours::ModifierUneDisponibilite(bool AAjout, uint32_t ACours, TypeGenreDisponibilite AGenre,
                                             const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                             int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                             TypeResultatModificationDisponibilite& AResultat) {
  // Declared before the transaction and therefore destroyed after it: the operation ends once the
  // base has been committed or rolled back.
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OD::TO_CoursIndispoSaisie);
  // Set first so that a refusal further down reads as an error unless it says otherwise, as the
  // protected case does.
  AResultat = RD::RMI_Erreur;
  TBaseXiKS& base = *BaseXiKS();
  // What the grid cannot hold is refused before anything.
  ControlerSemainesAnnee(ADomaine);
  // Example: 50 places a week at 10 a day give 5 days, so days 0 to 4 and places 0 to 9 are
  // accepted. With no places per day, the day count is 0 and the range test below refuses every
  // request instead of dividing by zero.
  const int32_t parJour = base.ParametresTemps()->GetPlacesParJour();
  const int32_t jours = parJour > 0 ? base.ParametresTemps()->GetNbPlacesSemaine() / parJour : 0;
  if (AGenre != TypeGenreDisponibilite::GRVoeu && AGenre != TypeGenreDisponibilite::GRDisponibilite)
    LeverContexteOperationCours();
  if (APremierJour < 0 || ADernierJour >= jours || APremierJour > ADernierJour || APlaceJourDebut < 0 ||
      APlaceJourFin >= parJour || APlaceJourDebut > APlaceJourFin)
    LeverContexteOperationCours();
  TTransactionService transaction(*this);
  Exiger(Droit::ModifierCours);
  base.XiCours()->ControlerArticleExiste(ACours);
  // Without a connected user, or with user number 0, the protection test is skipped. AResultat
  // must be set before the raise, since the bulk form reads it while the exception passes through.
  IGestionUtilisateurConnecte* gestion = base.GestionUtilisateurConnecte();
  if (gestion && gestion->NumeroUtilisateurConnecte() != 0 && CoursProtegeContreUtilisateurCourant(base, ACours)) {
    AResultat = RD::RMI_Protege;
    LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
  }
  const TypeCours k = base.XiCours()->Lire(ACours);
  // Refused when no potential week of the course is left open: potential weeks 1-2 with weeks 1-3
  // locked leave nothing, while potential weeks 1-4 leave week 4 and go on. The test bears on the
  // course's own weeks, not on ADomaine.
  if ((k.DomainePotentiel - SemainesVerrouillees(base)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  // For a child the writes below go to its father, so they bear on what the whole family shares.
  const uint32_t porteur =
      k.ParenteCours == TypeParenteCours::CoursFils ? base.Requetes().Cours->GetCoursPere(ACours) : ACours;
  // ADebut and AFin are places counted from the start of the week, both included: day * places per
  // day + place in the day.
  const auto appliquer = [&](int32_t ADebut, int32_t AFin) {
    Ptr<IResultat> ignore;
    if (AAjout)
      AjouterDisponibiliteCours(porteur, ADebut, ignore, AGenre, ADomaine, AFin);
    else
      EnleverDisponibiliteCours(porteur, ADebut, ignore, AGenre, ADomaine, AFin);
  };
  // One unbroken run is written in a single call. With 10 places a day, days 1 to 3 taken whole
  // (places 0 to 9) become the one run 10 to 39.
  if (APremierJour == ADernierJour || (APlaceJourDebut == 0 && APlaceJourFin == parJour - 1)) {
    appliquer(APremierJour * parJour + APlaceJourDebut, ADernierJour * parJour + APlaceJourFin);
  } else {
    // A part of the day over several days must be cut by day: with 10 places a day, days 1 to 3
    // and places 2 to 4 give 12-14, 22-24 and 32-34. A single run from 12 to 34 would also take
    // the hours between.
    for (int32_t j = APremierJour; j <= ADernierJour; ++j)
      appliquer(j * parJour + APlaceJourDebut, j * parJour + APlaceJourFin);
  }
  AResultat = RD::RMI_OK;
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCours::AjouterUneDisponibiliteTableau(
    std::span<const uint32_t> ATableauCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  return ModifierUneDisponibiliteTableau(true, ATableauCours, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                         APlaceJourDebut, APlaceJourFin, ANbTotalementTraites,
                                         ANbTraitesPartiellement, ANbProteges, AOption);
}

Ptr<IResultat> TServiceCours::EnleverUneDisponibiliteTableau(
    std::span<const uint32_t> ATableauCours, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  return ModifierUneDisponibiliteTableau(false, ATableauCours, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                         APlaceJourDebut, APlaceJourFin, ANbTotalementTraites,
                                         ANbTraitesPartiellement, ANbProteges, AOption);
}

// Each course goes through ModifierUneDisponibilite, which checks and commits it on its own. The
// three counts sort the courses by outcome; they are plain variables, which a rollback of the base
// does not touch.
Ptr<IResultat> TServiceCours::ModifierUneDisponibiliteTableau(
    bool AAjout, std::span<const uint32_t> ACours, TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  ANbTotalementTraites = ANbTraitesPartiellement = ANbProteges = 0;
  // RMI_Erreur falls in none of the counts, so their sum can be lower than the number of courses.
  // Under the continue option, one course changed, one protected and one missing give 1, 0 and 1.
  const auto compter = [&](RD AResultat) {
    if (AResultat == RD::RMI_OK) ++ANbTotalementTraites;
    if (AResultat == RD::RMI_Partielle) ++ANbTraitesPartiellement;
    if (AResultat == RD::RMI_Protege) ++ANbProteges;
  };
  // The bulk frame: under the all-or-nothing option the first refusal leaves nothing of the call.
  return ExecuterTableauCours(OD::TO_CoursIndispoSaisie, ACours, AOption, nullptr, false, false,
                              [&](uint32_t ACoursEtape) {
                                // Needs its own starting value: ModifierUneDisponibilite opens the
                                // operation before it writes its result, and a raise at that point
                                // would leave this variable as it is here.
                                RD resultat = RD::RMI_Erreur;
                                try {
                                  ModifierUneDisponibilite(AAjout, ACoursEtape, AGenre, ADomaine, APremierJour,
                                                           ADernierJour, APlaceJourDebut, APlaceJourFin, resultat);
                                } catch (const Exception&) {
                                  // Counted here because the exception itself does not say whether
                                  // the course was protected. It must then be raised again, or the
                                  // bulk frame would take the refused course for a changed one.
                                  compter(resultat);
                                  throw;
                                }
                                compter(resultat);
                                return ACoursEtape;
                              });
}

// A missing course is passed over in silence, unlike in ModifierUneDisponibilite, which raises for
// it. The rights are checked inside the transaction, before anything is removed.
void TServiceCours::SupprimerDisponibilitesDuGenre(uint32_t ANumeroCours, TypeGenreDisponibilite AGenre) {
  TBaseXiKS& base = *BaseXiKS();
  if (!base.XiCours()->ArticleExiste(ANumeroCours)) return;
  TTransactionService transaction(*this);
  ExigerModificationCours(ANumeroCours);
  Ptr<IResultat> ignore;
  SupprimerDisponibilitesDeGenre(ANumeroCours, AGenre, ignore);
  transaction.Terminer(nullptr);
}

// --- lessons made again from a cancellation -----------------------------------------------------

uint32_t TServiceCours::CreerCoursDepuisAnnulation(uint32_t AAnnulation, const TypeDomaine& ASemaines) {
  // Works in stages: gather the resources and weeks from the cancellation, create a course, carry
  // over its properties, then try to group it with the course it came from. The number returned
  // can therefore differ from the one Creer gave. The callers hold the transaction around all of
  // it, so a raise at any stage undoes the earlier ones.
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiAnnulationCours(), AAnnulation);
  const TypeAnnulationCours a = base.XiAnnulationCours()->Lire(AAnnulation);
  std::vector<uint32_t> ressources;
  TDomaineDynArray domaines;
  ListeRessourcesAnnulation(base, AAnnulation, ASemaines, ressources, domaines);
  // When the course is gone, c is a default record; it is read only where existe holds.
  const bool existe = a.NumeroCours != 0 && base.XiCours()->ArticleExiste(a.NumeroCours);
  const TypeCours c = existe ? base.XiCours()->Lire(a.NumeroCours) : TypeCours();
  // Only weeks both cancelled and asked for, and not locked, are made again: cancelled 3-5, asked
  // 4-6, locked 5 leave week 4, hence one lesson.
  const TypeDomaine annulees = (a.DomaineAnnulation * ASemaines) - SemainesVerrouillees(base);
  bool mobile = false, variable = false, cumulable = false;
  TypeDomaine semainesCours = annulees, potentiel = annulees;
  if (existe) {
    mobile = bool(c.CoursMobile);
    variable = c.Fractionnement != TypeGenreFractionnement::NonFractionnable;
    cumulable = c.Fractionnement == TypeGenreFractionnement::Superposable;
    // A mobile course has no fixed weeks: it gets an empty week set and a potential widened to
    // that of its source. The number of lessons still comes from the cancelled weeks, so one lost
    // lesson gives one lesson to place, even with ten potential weeks.
    if (mobile) {
      semainesCours = TypeDomaine();
      potentiel = annulees + c.DomainePotentiel;
    }
  }
  const int32_t lecons = annulees.NombreSemaines();
  // Raised before Creer, so an empty choice of weeks makes no course.
  if (lecons == 0) LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
  uint32_t nouveau = 0;
  // The options are left empty, and without the matching option Creer refuses a course that has no
  // resource: a cancellation whose resource list comes out empty ends here with an exception.
  Creer(a.NumeroMatiere, a.Duree, ressources, domaines, variable, semainesCours, potentiel, lecons, mobile, cumulable,
        TypeOptionsOrdreCours(), nouveau);
  // The bulk forms are used on this single course with the continue option, and their results are
  // not read: a property that is refused does not stop the lesson from being made.
  const uint32_t un = nouveau;
  const std::span<const uint32_t> seul(&un, 1);
  constexpr TypeOptionOperationTableau continuer = TypeOptionOperationTableau::OOT_ContinuerSiErreur;
  TCardinalDynArray ignore;
  ModifierTypologieTableau(seul, a.NumeroTypologie, cDomaineComplet, ignore, continuer);
  ModifierPonderationAvantApportTableau(seul, a.NumeroPonderationAvantApport, cDomaineComplet, ignore, continuer);
  ModifierPonderationApresApportTableau(seul, a.NumeroPonderationApresApport, cDomaineComplet, ignore, continuer);
  ModifierPonderationT2Tableau(seul, a.NumeroPonderationT2, cDomaineComplet, ignore, continuer);
  ModifierSiteTableau(seul, a.NumeroSite, cDomaineComplet, ignore, continuer);
  // The properties above are kept in the cancellation itself and so outlive the course; those
  // below can only be read from the course.
  if (!existe) return nouveau;
  ModifierMemoTableau(seul, c.Memo, cDomaineComplet, ignore, continuer);
  ModifierAppelOblig(nouveau, bool(c.AppelOblig));
  // Creer makes the caller the owner; this gives the new course the protection and the owner of
  // its source. It comes after the property changes, which a course protected against the caller
  // would refuse.
  ModifierProtection(nouveau, c.Protection, c.Proprietaire);
  CopierProtectionsCours(a.NumeroCours, nouveau);
  const uint32_t deux[] = {a.NumeroCours, nouveau};
  // Grouping may put a course under another number; the map leads from the number before it to the
  // number after.
  TCorrespondancesCours carte;
  uint32_t pere = 0;
  try {
    RegrouperDansPereAvecCorrespondance(deux, pere, &carte);
  } catch (const Exception&) {
    // Courses that cannot be grouped: the new one stays apart.
    return nouveau;
  }
  // A simple course as the result means both were joined into one, with no children to search.
  // Otherwise the new lesson is one of the children, found through the map.
  if (base.XiCours()->Lire(pere).ParenteCours == TypeParenteCours::CoursSimple) return pere;
  const auto trouve = carte.find(nouveau);
  return trouve != carte.end() ? trouve->second : 0;
}

Ptr<IResultat> TServiceCours::CreerAPartirAnnulationSeanceRattrapage(uint32_t ANumeroAnnulationCours,
                                                                     const TypeDomaine& ADomaineCreation,
                                                                     uint32_t& ANumeroCours) {
  ControlerSemainesAnnee(ADomaineCreation);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OD::TO_CoursSeanceRattrapper);
  try {
    Exiger(Droit::CreerCours);
    TTransactionService transaction(*this);
    // Kept in a local until the commit has succeeded, so that ANumeroCours never names a course
    // that was rolled back.
    const uint32_t cree = CreerCoursDepuisAnnulation(ANumeroAnnulationCours, ADomaineCreation);
    transaction.Terminer(nullptr);
    ANumeroCours = cree;
  } catch (...) {
    // By now the transaction, local to the try block, has been destroyed and its work undone; the
    // number is cleared and the same exception goes on to the caller.
    ANumeroCours = 0;
    throw;
  }
  // Refusals leave as exceptions, so a normal return has nothing to report.
  return {};
}

Ptr<IResultat> TServiceCours::CreerAPartirAnnulationRetablirSeance(uint32_t ANumeroAnnulationCours,
                                                                   const TypeDomaine& ADomaineCreation,
                                                                   TypeEtatCours AEtat, bool APlacementSurJourFerie,
                                                                   bool ALeVerrouillageEstActif,
                                                                   uint32_t& ANumeroCours) {
  ControlerSemainesAnnee(ADomaineCreation);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OD::TO_CoursRetablirSeance);
  try {
    Exiger(Droit::CreerCours);
    TTransactionService transaction(*this);
    TBaseXiKS& base = *BaseXiKS();
    const TypeAnnulationCours a = base.XiAnnulationCours()->Lire(ANumeroAnnulationCours);
    // The state of the course, when it still exists, wins over AEtat. It is read before the lesson
    // is made again, because the grouping in that step may change or replace the course.
    const TypeEtatCours etat = a.NumeroCours != 0 && base.XiCours()->ArticleExiste(a.NumeroCours)
                                   ? base.XiCours()->Lire(a.NumeroCours).Etat
                                   : AEtat;
    const uint32_t v = CreerCoursDepuisAnnulation(ANumeroAnnulationCours, ADomaineCreation);
    uint32_t dest = 0, hors = 0;
    // Puts the lesson back at the place noted in the cancellation, for the cancelled weeks among
    // those asked. The move reports in dest the course that now holds the lesson, which need not
    // be v.
    ModifierPlace(v, dest, hors, a.Place, etat, a.DomaineAnnulation * ADomaineCreation, false, false,
                  APlacementSurJourFerie, ALeVerrouillageEstActif, ADomaineCreation, TypeDomaine(), false);
    // Last of the changes, since CreerCoursDepuisAnnulation reads the cancellation from the base.
    // It shares the transaction with the creation and the move: if either fails, the cancellation
    // stays.
    ListeProxies()->GetService<IServiceAnnulationCours>()->Supprimer(ANumeroAnnulationCours, ADomaineCreation);
    transaction.Terminer(nullptr);
    ANumeroCours = dest;
  } catch (...) {
    ANumeroCours = 0;
    throw;
  }
  return {};
}

}  // namespace ks
