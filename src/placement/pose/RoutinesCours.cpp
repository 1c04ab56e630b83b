/*
 * Answers questions about courses (longest possible duration, headcount, display texts, fathers
 * and subjects) and marks the weeks in which their resources changed. Routines that work on the
 * current course, link or resource read the table cursors; their counterparts taking a number
 * check that the row exists, set guards, move the cursors and then call them. Marking goes from
 * course to links to resources and ends in MarquerDomaineModifieRessourcesConcernees, which needs
 * both the link and the resource cursor in place. Its service call is made per resource concerned,
 * and a failure is traced without stopping the rest.
 */
#include "placement/pose/RoutinesCours.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <set>

#include "core/diagnostics/Traces.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/IndexXi.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/requetes/RequetesKS.h"
#include "model/services/DroitsServiceKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ParenteCours.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/moteur/GardeCurseur.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/ProtectionSalles.h"

namespace ks {

KS_CHAINE_RESSOURCE(RoutinesCours, TraceMarquageRefuse,
                    "Semaines modifiées de la ressource %u non marquées : %s")

namespace {

const QString cTracePlacementRoutines = QStringLiteral("Placement");

// Accumulator for one or several courses: Haut and Bas start at the places of a day and can only
// shrink, so the tightest course decides. Strict selects the test for a free place, and D limits
// the weeks looked at.
struct TypeDureeMaximale {
  bool Strict;
  TypeDomaine D;
  int32_t Haut;
  int32_t Bas;
};

// The largest durations of the current course (not a father) folded into AEtat.
void DureeMaximaleCoursCourant(TBaseXiKS& ABaseXi, TypeDureeMaximale& AEtat) {
  const uint32_t numero = ABaseXi.XiCours()->GestionCourant()->NumeroArticleCourant();
  const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), numero);
  // A missing or unplaced course sets no limit and leaves the accumulator as it is.
  if (!cours || !EtatPlace(cours->Etat)) return;
  const int32_t d = cours->Duree;
  const int32_t p = cours->Place;
  const TypeDomaine semaines = cours->DomaineCours * AEtat.D;
  // With no week in common there is nothing to evaluate, and the course is held to its present
  // duration in both directions.
  if (semaines.EstVide()) {
    AEtat.Haut = std::min(AEtat.Haut, d);
    AEtat.Bas = std::min(AEtat.Bas, d);
    return;
  }
  const TypeDomaine domaineCours = cours->DomaineCours;
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  // At least 1, because the start of the day is found by dividing by it.
  const int32_t placesParJour = std::max(temps.GetPlacesParJour(), 1);
  TValPlaces valeurs(temps.GetNbPlacesSemaine());
  TDiagnostics diagnostics(ABaseXi, uint32_t(temps.GetNbPlacesSemaine()));
  TypeEvaluationCours resultat;
  // The diagnostics are collected only when not strict; the strict test reads just the impossible
  // weeks in valeurs.
  EvaluerCoursDiagnostics(ABaseXi, numero, semaines, resultat, cPonderationsCalculateurParDefaut, cDomaineVide, false,
                          false, false, false, AEtat.Strict ? nullptr : &diagnostics, &valeurs);
  // Strict refuses a place that is impossible in any week of the course. Otherwise only occupation
  // and a saturated group refuse it, so other causes, such as an unavailability, do not stop the
  // extension.
  auto libre = [&](int32_t APlace) {
    if (AEtat.Strict) return valeurs.DomaineImpossible(APlace).EstDisjoint(domaineCours);
    const TypeDiagnostics causes = diagnostics.DiagnosticsCumulSurDomainePlaceParDomaine(APlace, semaines);
    for (TypeDiagnostic c : {TypeDiagnostic::DOccupe, TypeDiagnostic::DOccupeVerrouille,
                             TypeDiagnostic::DOccupeVerrouilleSouple, TypeDiagnostic::DOccupeProtege,
                             TypeDiagnostic::DGroupeSature})
      if (causes.Contient(c)) return false;
    return true;
  };
  // Rounds down to the first place of the day: with 10 places per day, place 24 gives 20. Growth
  // never leaves that day.
  const int32_t debutJour = (p / placesParJour) * placesParJour;
  int32_t haut = 0;
  for (int32_t q = p - 1; q >= debutJour && libre(q); --q) ++haut;
  int32_t bas = 0;
  // The bound is the last start that keeps d places within the day. For a course of 3 at place 24
  // in the day 20 to 29, q runs from 25 to 27, so Bas is at most 6; upwards, places 23 to 20 give
  // Haut at most 7. The first place that is not free ends the count.
  for (int32_t q = p + 1; q <= debutJour + placesParJour - d && libre(q); ++q) ++bas;
  AEtat.Haut = std::min(AEtat.Haut, d + haut);
  AEtat.Bas = std::min(AEtat.Bas, d + bas);
}

// The service of interface I in the base's list; nil when none.
template <class I>
Ptr<I> ServiceDeLaBase(TBaseXiKS& ABaseXi) {
  const TListeProxiesServicesInvocables* liste = ABaseXi.ListeProxies();
  // The list is asked whether it holds the interface before the service is fetched; callers must
  // test the result for nil.
  return liste && liste->ProxyRecense(I::IID) ? liste->GetService<I>() : Ptr<I>();
}

}  // namespace

TCardinalDynArray TCours::ListeRangRessourcesDeCoursNumero(TBaseXiKS& ABaseXi, uint32_t ANoCours,
                                                           const TypeGenresRessources& AListeGenre,
                                                           const TypeDomaine& ADomaineTraitement) {
  TCardinalDynArray rangs =
      ABaseXi.Requetes().Cours->ListeRessourcesDeCoursDeGenres(ANoCours, AListeGenre, ADomaineTraitement);
  TIndexXi& index = *ABaseXi.XiRessource()->IndexGenreNomPrenomCode();
  // Each number is replaced in place by its rank in the kind, name, first name and code index, so
  // the sort that follows yields that index's order and not the order of numbers.
  for (uint32_t& ressource : rangs) ressource = uint32_t(index.RangDeNumero(ressource));
  std::sort(rangs.begin(), rangs.end());
  rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
  return rangs;
}

TypeRessourceEx TCours::GetRessourcePourCouleurPersonnalisee(TBaseXiKS& ABaseXi, const TypeRessourceEx& ARessourceEx,
                                                             uint32_t ANumeroCours, const TypeDomaine& ADomaine) {
  if (ARessourceEx.Genre != TypeGenreRessourceEx::ClasseEx && ARessourceEx.Genre != TypeGenreRessourceEx::PartieEx &&
      ARessourceEx.Genre != TypeGenreRessourceEx::PartitionEx)
    return ARessourceEx;
  const TCardinalDynArray publics = ABaseXi.Requetes().Cours->ListeRessourcesDeCoursDansDomaine(
      ANumeroCours, ADomaine,
      TypeGenresRessources{TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option}, false);
  // The binary search relies on the list being in ascending order. A resource that attends the
  // course keeps its own colour; otherwise the first public stands in: with publics 4 and 9,
  // resource 9 stays 9 and resource 6 becomes 4.
  if (publics.empty() || std::binary_search(publics.begin(), publics.end(), ARessourceEx.Numero)) return ARessourceEx;
  return ABaseXi.XiRessource()->RessourceEx(publics.front());
}

int32_t DureeMaximaleCours(TBaseXiKS& ABaseXi, bool AParLeHaut, bool AStrict, const TypeDomaine& AD) {
  const int32_t placesParJour = ABaseXi.ParametresTemps()->GetPlacesParJour();
  // Both limits start at a full day, which is also the answer when no placed course narrows them.
  TypeDureeMaximale etat{AStrict, AD, placesParJour, placesParJour};
  const uint32_t courant = ABaseXi.XiCours()->GestionCourant()->NumeroArticleCourant();
  if (ABaseXi.XiCours()->EstCoursPere(courant)) {
    // Walking the sons moves the course cursor; the guard brings it back to the father. All sons
    // fold into the same accumulator, so the father can grow no more than its most hindered son.
    TGardeCurseur garde(*ABaseXi.XiCours());
    ParcourirCoursFils(
        ABaseXi,
        [&](TBaseXiKS& b) {
          DureeMaximaleCoursCourant(b, etat);
          return false;
        },
        false);
  } else {
    DureeMaximaleCoursCourant(ABaseXi, etat);
  }
  return AParLeHaut ? etat.Haut : etat.Bas;
}

int32_t VerifierModificationDuree(TBaseXiKS& ABaseXi, uint32_t ACours, int32_t ANouvelleDuree, const TypeDomaine& AD,
                                  bool AAutoriseSurIndisp, bool AParLeHaut) {
  // The tests run in a fixed order and the first to fail gives the code, so a course that is both
  // protected and blocked is reported as protected.
  if (!ABaseXi.XiCours()->ArticleExiste(ACours)) return cDureeCoursInexistant;
  const Ptr<TDroitsServiceKS> droits = Nouveau<TDroitsServiceKS>(ABaseXi.GestionUtilisateurConnecte(), &ABaseXi);
  if (!droits->DroitModifierCours()) return cDureeDroitsInsuffisants;
  // Accepts 1 up to the places of a day, as a course cannot run over into the next day.
  if (ANouvelleDuree <= 0 || ANouvelleDuree > ABaseXi.ParametresTemps()->GetPlacesParJour()) return cDureeHorsJournee;
  if (CoursProtegeContreUtilisateurCourant(ABaseXi, ACours)) return cDureeCoursProtege;
  TGardeCurseur garde(*ABaseXi.XiCours());
  // DureeMaximaleCours works on the current course, so the cursor has to be on ACours before the
  // call.
  ABaseXi.XiCours()->GestionCourant()->Acceder(ACours);
  // Allowing unavailabilities means the non-strict test. With a largest duration of 4, asking for
  // 4 is authorised and 5 is blocked.
  if (DureeMaximaleCours(ABaseXi, AParLeHaut, !AAutoriseSurIndisp, AD) < ANouvelleDuree) return cDureeCoursBloque;
  return cDureeAutorisee;
}

int32_t EffectifCalculeDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                               std::span<const uint32_t> ARessourcesExclues) {
  const TypeDomaine e = ABaseXi.XiCours()->DomaineDuCours(ACours) * AD;
  const TRequetesCours& requetes = *ABaseXi.Requetes().Cours;
  // Excluding a group also excludes its components; otherwise they would be counted again as
  // classes or parts attending the course in their own right.
  std::set<uint32_t> exclues(ARessourcesExclues.begin(), ARessourcesExclues.end());
  for (uint32_t r : ARessourcesExclues) {
    const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), r);
    if (ressource && ressource->Genre == TypeGenreRessource::Groupe)
      for (uint32_t c : ABaseXi.Requetes().Ressources->ListeComposantesDeRessource(r)) exclues.insert(c);
  }
  TCacheEffectifCalcule* cache = ABaseXi.GetCacheEffectifCalcule();
  int32_t valeur = 0;
  // Each week is counted afresh with its own sets, because the resources of a course may differ
  // from week to week.
  for (int32_t w = 1; w <= 52; ++w) {
    if (!e.Contient(w)) continue;
    TypeDomaine semaine;
    semaine.AjouterIntervalle(w, w);
    int32_t somme = 0;
    std::set<uint32_t> etudiants;
    std::set<uint32_t> composantesDesGroupes;
    // An entered headcount above 0 is added as a number; otherwise the students are collected by
    // identity, so one who belongs to two resources counts once. Without a cache the resource adds
    // nothing.
    auto compter = [&](uint32_t ARessource) {
      int32_t saisi = 0;
      TCardinalDynArray liste;
      if (cache) cache->EffectifRessourceASommerPourCours(ARessource, semaine, saisi, liste);
      if (saisi > 0)
        somme += saisi;
      else
        etudiants.insert(liste.begin(), liste.end());
    };
    // Groups must come first: this loop fills composantesDesGroupes, which the next one uses to
    // skip classes and parts already covered by a group.
    for (uint32_t g : requetes.ListeRessourcesDeCoursDansDomaine(ACours, semaine, {TypeGenreRessource::Groupe}, false)) {
      if (exclues.count(g)) continue;
      compter(g);
      for (uint32_t c : ABaseXi.Requetes().Ressources->ListeComposantesDeRessource(g)) composantesDesGroupes.insert(c);
    }
    for (uint32_t r : requetes.ListeRessourcesDeCoursDansDomaine(
             ACours, semaine, {TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option},
             false)) {
      if (exclues.count(r) || composantesDesGroupes.count(r)) continue;
      compter(r);
    }
    // With 25 entered for one resource and students 3, 8 and 8, 11 for two others, the week gives
    // 25 + 3 = 28. Each week replaces the value before it, so the last week of e remains, and an
    // empty e gives 0.
    valeur = somme + int32_t(etudiants.size());
  }
  return valeur;
}

int32_t EffectifDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD) {
  const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), ACours);
  if (!cours) return 0;
  // A headcount stored on the course takes precedence and ignores AD; 0 stands for none entered
  // and leads to the computation.
  if (cours->EffectifCours != 0) return int32_t(cours->EffectifCours);
  return EffectifCalculeDuCours(ABaseXi, ACours, AD, {});
}

QString TexteEffectifDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD) {
  const int32_t effectif = EffectifDuCours(ABaseXi, ACours, AD);
  // The dash covers a missing course as well as a headcount of 0.
  return effectif == 0 ? QStringLiteral("-") : QString::number(effectif);
}

QString TexteProfesseursDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                                const TypeParamsChampTri& ATri, const TypeParametresAffichage& AOptions) {
  if (!ABaseXi.XiCours()->ArticleExiste(ACours)) return {};
  const TRequetesVisuProfesseur& visu = *ABaseXi.RequetesVisu().Professeur;
  QStringList libelles;
  // Sorting is done on the numbers, before the labels are built; ATri therefore fixes the order of
  // the text. The dash joins the fields within one label, the comma joins the labels.
  for (uint32_t p : visu.TrierProfesseurs(ABaseXi.Requetes().Cours->ListeRessourcesDeCoursDansDomaine(
                                              ACours, AD, {TypeGenreRessource::Professeur}, false),
                                          ATri))
    libelles << visu.Libelle(p, AOptions, QStringLiteral(" - "));
  return libelles.join(QStringLiteral(", "));
}

QString TextePublicsDuCoursCourant(TBaseXiKS& ABaseXi, const TypeDomaine& AD,
                                   const TypeParametresAffichage& AOptionsClasse, TypeGenresRessources& AGenres,
                                   const TypeParamsChampTri& ATriClasses, const TypeParamsChampTri& ATriGroupes,
                                   const TypeParametresAffichage& AOptionsGroupe) {
  const uint32_t cours = ABaseXi.XiCours()->GestionCourant()->NumeroArticleCourant();
  const TypeCours* c = RangeeOuNil(*ABaseXi.XiCours(), cours);
  if (!c) return {};
  // The weeks asked for are cut down to the potential weeks of the course before its publics are
  // looked up.
  const TypeDomaine d = AD * c->DomainePotentiel;
  const TRequetesCours& requetes = *ABaseXi.Requetes().Cours;
  TCardinalDynArray publics = requetes.ListeRessourcesDeCoursDansDomaine(cours, d, {TypeGenreRessource::Groupe}, false);
  // Groups take precedence: classes, TD and options are listed only when no group attends in these
  // weeks, so the two levels never mix in the text.
  if (publics.empty())
    publics = requetes.ListeRessourcesDeCoursDansDomaine(
        cours, d, {TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option}, false);
  const TRequetesVisuKS& visu = ABaseXi.RequetesVisu();
  QStringList libelles;
  for (uint32_t r : visu.Ressources->TrierPublics(publics, ATriClasses, ATriGroupes)) {
    const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), r);
    if (!ressource) continue;
    const bool partie = ressource->Genre == TypeGenreRessource::Classe || ressource->Genre == TypeGenreRessource::TD ||
                        ressource->Genre == TypeGenreRessource::Option;
    libelles << (partie ? visu.Classe->Libelle(r, AOptionsClasse, QStringLiteral(" - "))
                        : visu.Groupe->Libelle(r, AOptionsGroupe, QStringLiteral(" - ")));
    // Kinds are only added, never cleared, so a caller reusing the set gets the union over its
    // calls; one who wants this course alone must pass an empty set.
    AGenres.Inclure(ressource->Genre);
  }
  return libelles.join(QStringLiteral(", "));
}

QString TextePublicsDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD,
                            const TypeParametresAffichage& AOptionsClasse, TypeGenresRessources& AGenres,
                            const TypeParamsChampTri& ATriClasses, const TypeParamsChampTri& ATriGroupes,
                            const TypeParametresAffichage& AOptionsGroupe) {
  // Existence is checked before the cursor is moved, and a missing course leaves AGenres
  // untouched.
  if (!ABaseXi.XiCours()->ArticleExiste(ACours)) return {};
  TGardeCurseur garde(*ABaseXi.XiCours());
  ABaseXi.XiCours()->GestionCourant()->Acceder(ACours);
  return TextePublicsDuCoursCourant(ABaseXi, AD, AOptionsClasse, AGenres, ATriClasses, ATriGroupes, AOptionsGroupe);
}

QString TexteSallesDuCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeDomaine& AD, TypeParamChampTri ATri,
                           const TypeParametresAffichage& AOptions) {
  if (!ABaseXi.XiCours()->ArticleExiste(ACours)) return {};
  const TRequetesVisuSalle& visu = *ABaseXi.RequetesVisu().Salle;
  const TCardinalDynArray salles = visu.TrierSalles(
      ABaseXi.Requetes().Cours->ListeRessourcesDeCoursDansDomaine(ACours, AD, {TypeGenreRessource::Salle}, true), ATri);
  QStringList libelles;
  // Counts runs of equal neighbours, so a room present twice is written once with its count: rooms
  // 5, 5, 8 give the label of 5 followed by (2), then the label of 8. This relies on the sort
  // keeping equal numbers together.
  for (std::size_t i = 0; i < salles.size();) {
    std::size_t n = 1;
    while (i + n < salles.size() && salles[i + n] == salles[i]) ++n;
    QString libelle = visu.Libelle(salles[i], AOptions, QStringLiteral(" - "));
    // A room without a label is left out of the text, but its whole run is still stepped over
    // below.
    if (!libelle.isEmpty()) {
      if (n > 1) libelle += QStringLiteral("(%1)").arg(n);
      libelles << libelle;
    }
    i += n;
  }
  return libelles.join(QStringLiteral(", "));
}

TCardinalDynArray CoursOuPeres(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours, bool AEnsemble) {
  TCardinalDynArray resultat;
  resultat.reserve(ACours.size());
  // Without AEnsemble, entry i of the result answers entry i of ACours, repeats included. With
  // sons 11 and 12 of father 10, the input 11, 4, 12 gives 10, 4, 10, and as a set 4, 10.
  for (uint32_t c : ACours)
    resultat.push_back(ABaseXi.XiCours()->EstCoursFils(c) ? ABaseXi.Requetes().Cours->GetCoursPere(c) : c);
  if (AEnsemble) {
    std::sort(resultat.begin(), resultat.end());
    resultat.erase(std::unique(resultat.begin(), resultat.end()), resultat.end());
  }
  return resultat;
}

int32_t NombreCoursDeMatiereDeRessource(TBaseXiKS& ABaseXi, uint32_t AMatiere, uint32_t ARessource) {
  const TRequetesCours& requetes = *ABaseXi.Requetes().Cours;
  int32_t nombre = 0;
  for (uint32_t c : ABaseXi.XiCours()->IdentsParMatiere(AMatiere)) {
    const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), c);
    if (!cours || cours->NumeroMatiere != AMatiere) continue;
    // A father counts only when its sons share its subject; otherwise its own subject does not
    // speak for them.
    if (cours->ParenteCours == TypeParenteCours::CoursPere && !requetes.FilsOntMemeMatiereQuePere(c)) continue;
    // Presence is tested over the complete domain, so attending in a single week is enough, and a
    // course adds 1 whatever its duration or number of weeks.
    if (RessourceNonGroupePresenteDansCours(ABaseXi, ARessource, c, false, cDomaineComplet)) ++nombre;
  }
  return nombre;
}

void MarquerDomaineModifieRessourcesConcernees(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage) {
  // Both cursors are input here: the caller must have set the link and its resource, and nothing
  // is marked if either row is missing.
  const TypeRelationCours* lien =
      RangeeOuNil(*ABaseXi.XiRelationCours(), ABaseXi.XiRelationCours()->GestionCourant()->NumeroArticleCourant());
  const uint32_t ressource = ABaseXi.XiRessource()->GestionCourant()->NumeroArticleCourant();
  if (!lien || !ABaseXi.XiRessource()->ArticleExiste(ressource)) return;
  // Kind 1 takes all weeks of the link and ignores AMarquage.Domaine; kind 0 keeps only the weeks
  // common to both. Link weeks 1 to 10 with domain 8 to 12 give 8 to 10. Other kinds leave w
  // empty.
  TypeDomaine w;
  if (AMarquage.Genre == 1) w = lien->DomaineRelation;
  if (AMarquage.Genre == 0) w = lien->DomaineRelation * AMarquage.Domaine;
  if (!SuiviModificationsActif(ABaseXi)) return;
  const TIntervalDatetimeDynArray intervalles =
      TMethodesDomaineKS::DomaineEnIntervallesDeDates(ABaseXi.ParametresTemps()->PremiereDate(), w);
  // A resource can turn up in several intervals; the set makes sure it is updated once.
  std::set<uint32_t> concernees;
  for (const TypeCardinalArrayOfTInterval& r :
       IntervallesRessourcesConcernees(ABaseXi, ressource, cConcerneLiensDansPromotion, intervalles))
    concernees.insert(r.Numero);
  const Ptr<IServiceRessource> service = ServiceDeLaBase<IServiceRessource>(ABaseXi);
  for (uint32_t r : concernees) {
    // The try stands inside the loop so that one refused resource is traced and the next still
    // gets its turn. A missing service is thrown here too, to be reported the same way for each
    // resource.
    try {
      if (!service) throw Exception(QStringLiteral("IServiceRessource"));
      service->MettreAJourDomaineModifie(r, true, w);
    } catch (const std::exception& e) {
      TTraceSimple::Tracer(cTracePlacementRoutines,
                           Format(RoutinesCours_RS_TraceMarquageRefuse(), r, QString::fromUtf8(e.what())), 1);
    }
  }
}

void MarquerDomaineModifieCoursCourant(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage, bool ATout) {
  const TypeCours* cours =
      RangeeOuNil(*ABaseXi.XiCours(), ABaseXi.XiCours()->GestionCourant()->NumeroArticleCourant());
  // Unplaced courses are skipped unless ATout asks for them.
  if (!cours || !(ATout || EtatPlace(cours->Etat))) return;
  ParcourirRessourcesDuCoursCourant(
      ABaseXi,
      [&](TBaseXiKS& b) {
        // This reads the current link and the current resource, which the walk is relied on to
        // have set for each resource of the course.
        MarquerDomaineModifieRessourcesConcernees(b, AMarquage);
        return false;
      },
      cDomaineComplet, true, true);
}

void MarquerDomaineModifieCours(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeMarquageDomaine& AMarquage, bool ATout) {
  // Without the tracking nothing is marked: the cursors are not moved for nothing.
  if (!ABaseXi.XiCours()->ArticleExiste(ACours) || !SuiviModificationsActif(ABaseXi)) return;
  // Three guards, since the walk over the course's resources uses the link and resource cursors
  // besides the course cursor moved here.
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  TGardeCurseur gardeLiens(*ABaseXi.XiRelationCours());
  TGardeCurseur gardeRessources(*ABaseXi.XiRessource());
  ABaseXi.XiCours()->GestionCourant()->Acceder(ACours);
  MarquerDomaineModifieCoursCourant(ABaseXi, AMarquage, ATout);
}

void MarquerDomaineModifieRelationCourante(TBaseXiKS& ABaseXi, const TypeMarquageDomaine& AMarquage, bool ATout) {
  const TypeRelationCours* lien =
      RangeeOuNil(*ABaseXi.XiRelationCours(), ABaseXi.XiRelationCours()->GestionCourant()->NumeroArticleCourant());
  if (!lien) return;
  // The course comes from the link and not from the course cursor, which may be standing elsewhere
  // at this point.
  const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), lien->NumeroCours);
  if (!cours || !ABaseXi.XiRessource()->ArticleExiste(lien->NumeroRessource)) return;
  if (!(ATout || EtatPlace(cours->Etat))) return;
  // Only these two cursors are moved here. The link cursor already stands on the right row and has
  // no guard of its own; a caller that moved it must restore it.
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  TGardeCurseur gardeRessources(*ABaseXi.XiRessource());
  ABaseXi.XiCours()->GestionCourant()->Acceder(lien->NumeroCours);
  ABaseXi.XiRessource()->GestionCourant()->Acceder(lien->NumeroRessource);
  MarquerDomaineModifieRessourcesConcernees(ABaseXi, AMarquage);
}

void MarquerDomaineModifieRelation(TBaseXiKS& ABaseXi, uint32_t ARelation, const TypeMarquageDomaine& AMarquage,
                                   bool ATout) {
  const TypeRelationCours* lien = RangeeOuNil(*ABaseXi.XiRelationCours(), ARelation);
  if (!lien || !SuiviModificationsActif(ABaseXi)) return;
  // An unplaced course marks nothing unless every course is asked: the cursor stays.
  if (!ATout) {
    const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), lien->NumeroCours);
    if (!cours || !EtatPlace(cours->Etat)) return;
  }
  // Guards only the link cursor, as MarquerDomaineModifieRelationCourante protects the course and
  // resource cursors itself.
  TGardeCurseur gardeLiens(*ABaseXi.XiRelationCours());
  ABaseXi.XiRelationCours()->GestionCourant()->Acceder(ARelation);
  MarquerDomaineModifieRelationCourante(ABaseXi, AMarquage, ATout);
}

void MarquerDomaineModifieTableauCours(TBaseXiKS& ABaseXi, std::span<const uint32_t> ACours) {
  // Kind 1 does not read the domain, so the empty one passed here still marks all weeks of each
  // link; false limits the marking to placed courses. Each course sets and releases its own
  // guards, and missing numbers are skipped.
  for (uint32_t c : ACours) MarquerDomaineModifieCours(ABaseXi, c, TypeMarquageDomaine{1, cDomaineVide}, false);
}

KS_CLASSE_DEFINIE(TCours)

}  // namespace ks
