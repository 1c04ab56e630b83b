/*
 * Refuses the places where a teacher, class, TD or option would change site without enough travel
 * time, without a break in between, or too many times in a day. Each rule has a generator that
 * finds the sites of the evaluated course and builds one constraint per resource concerned. For
 * each cousin course, AccepterCousinage leaves its sites in FSitesDuCousin, then the contribution
 * turns them into tables by place and week or into forbidden ranges, which CalculerDiagnostic
 * reads for one place. Weeks run from 1 to 52, so arrays are indexed by week - 1. The two travel
 * constraints keep the addresses of the cousinages, which must outlive them.
 */
#include "placement/catalogue/ContraintesSites.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Objet.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/moteur/Semaines.h"

namespace ks {

// Takes the two maxima in the order teachers, then pupils; GenererSiteNbChangements formats it.
KS_CHAINE_RESSOURCE(ContraintesSites, TraceMaxChangementsNegatif,
                    "Sites : maximum de changements négatif (professeurs %d, élèves %d), lu comme aucun maximum")

namespace {

const QString cTracePlacementSites = QStringLiteral("Placement");

// The resources that travel between sites. Both the generators and AccepterCousinage rely on this
// list, so a kind added here takes effect in both.
bool EstRessourceDeSite(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Professeur || AGenre == TypeGenreRessource::Classe ||
         AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

// The groups to which the pupils' maximum of changes applies; teachers have their own.
bool EstGroupeEnseignementSite(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// The sites of ACours over ADomaine, pairs with no week left out.
TypeCardinalDomaineDynArray SitesDeCours(TBaseXiKS& ABase, uint32_t ACours, const TypeDomaine& ADomaine,
                                         bool AHorsPotentiel) {
  TypeCardinalDomaineDynArray paires;
  ABase.Requetes().Sites->ListeSitesEtDomainesDeCoursPourContrainte(ACours, ADomaine, AHorsPotentiel, paires);
  // Callers take an empty list to mean that the course has no site, so a pair without weeks must
  // not remain in it.
  std::erase_if(paires, [](const TypeCardinalDomaine& p) { return p.Domaine.EstVide(); });
  return paires;
}

}  // namespace

// Returns null when the base has no site parameters; callers test for it and then behave as if
// sites were not in use, or keep their defaults.
IParametresSite* ParametresSiteDe(TBaseXiKS& ABase) {
  TParametresBase* p = ABase.Parametres(TypeParametresKS::pkSite);
  // Parameter sets are not counted (the engine frees them): the answer outlives the Ptr.
  return p ? Supports<IParametresSite>(p).get() : nullptr;
}

// --- TContrainteSite ---

TContrainteSite::TContrainteSite(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                 const TypeCardinalDomaineDynArray& ASites, bool AContrainteMemeJour,
                                 const TypeDependancesCousinages& ADependancesGerees)
    : TContrainteCousins(AContexte, ARessource, AContrainteMemeJour, ADependancesGerees),
      FSitesConcernes(ASites.empty() ? GetSitesConcernesCoursEvalue(AContexte) : ASites) {}

// The cast holds because the constructor accepts nothing but a TContexteEvalCours.
TContexteEvalCours& TContrainteSite::ContexteCours() const { return static_cast<TContexteEvalCours&>(*FContexte); }

// An empty result covers both sites that are not activated and a course without a site. The
// generators then build no constraint at all.
TypeCardinalDomaineDynArray TContrainteSite::GetSitesConcernesCoursEvalue(TContexteEvalCours& AContexte) {
  IParametresSite* parametres = ParametresSiteDe(AContexte.BaseXi());
  if (!parametres || parametres->GetGenreActivation() == TypeGenreActivation::Aucune) return {};
  return SitesDeCours(AContexte.BaseXi(), AContexte.CoursEvalue(), AContexte.DomaineEvalue(), true);
}

// Gives for each week 0 without a site, the site number when there is one, and -1 when there are
// several. With site 5 on weeks 1 to 3 and site 8 on weeks 3 and 4, the array starts 5, 5, -1, 8.
std::array<int32_t, 52> TContrainteSite::SiteParSemaine() const {
  std::array<int32_t, 52> sites{};
  for (const TypeCardinalDomaine& p : FSitesConcernes)
    ParcourirSemaines(p.Domaine, [&](int32_t w) {
      // A week that reached -1 stays there, since no site number equals -1 and the last branch
      // writes -1 again.
      int32_t& s = sites[std::size_t(w - 1)];
      if (s == 0)
        s = int32_t(p.Numero);
      else if (s != int32_t(p.Numero))
        s = -1;
    });
  return sites;
}

// Besides its answer, this const method fills FSitesDuCousin, which the contribution of the same
// cousin reads next. It must therefore run just before that contribution, once per cousin.
bool TContrainteSite::AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const {
  // Cleared before the first test, so that a cousin refused below does not leave the sites of the
  // previous one behind.
  FSitesDuCousin.clear();
  if (!TContrainteCousins::AccepterCousinage(ACousinage, ADependance)) return false;
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  if (!r || !EstRessourceDeSite(r->FContenu.Genre)) return false;
  // A rule within the day only looks at the weeks when both courses fall on the same day; the long
  // travels need the weeks of all days.
  const TypeDomaine& semaines =
      FContrainteMemeJour ? ACousinage.DomaineCousinageMemeJour : ACousinage.DomaineCousinageTousJours;
  FSitesDuCousin = SitesDeCours(ContexteCours().BaseXi(), NumeroCousin(ACousinage), semaines, false);
  // A cousin without a site in these weeks cannot cause a change of site, so it is not worth a
  // contribution.
  return !FSitesDuCousin.empty();
}

// --- TContrainteSiteTrajet ---

TContrainteSiteTrajet::TContrainteSiteTrajet(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                             const TypeCardinalDomaineDynArray& ASites)
    : TContrainteSite(AContexte, ARessource, ASites, true) {}

// Marks the start places too close to the cousin for the travel. The travel before the cousin and
// the one after it are looked up separately, because the duration may depend on the direction.
void TContrainteSiteTrajet::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TRequetesSites& requetes = *ContexteCours().BaseXi().Requetes().Sites;
  // Travel in slots for each week, from the course to the cousin and from the cousin to the
  // course. 0 means no travel and forbids no place.
  std::array<int32_t, 52> avant{}, apres{};
  TypeDomaine concernees;
  for (const TypeCardinalDomaine& c : FSitesDuCousin)
    for (const TypeCardinalDomaine& e : FSitesConcernes) {
      if (c.Numero == e.Numero) continue;
      // Two sites only meet in the weeks when the cousin is on one and the course on the other.
      const TypeDomaine communes = c.Domaine * e.Domaine;
      if (communes.EstVide()) continue;
      uint8_t genreAvant = 0, genreApres = 0;
      int32_t valeurAvant = 0, valeurApres = 0;
      requetes.GetDureeTrajet(e.Numero, c.Numero, genreAvant, valeurAvant);
      requetes.GetDureeTrajet(c.Numero, e.Numero, genreApres, valeurApres);
      // Only kind 1, a number of slots, matters within the day; kinds 2 and 3 are dealt with by
      // TContrainteSiteTrajetLong. One direction may be of kind 1 without the other.
      if (genreAvant != 1 && genreApres != 1) continue;
      ParcourirSemaines(communes, [&](int32_t w) {
        if (genreAvant == 1) avant[std::size_t(w - 1)] = valeurAvant;
        if (genreApres == 1) apres[std::size_t(w - 1)] = valeurApres;
      });
      concernees.AjouterDomaine(communes);
    }
  if (concernees.EstVide()) return;

  const TypeGrille& grille = FContexte->GrilleEval();
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  const int32_t fin = h0 + ACousinage.DureeCousin;
  const int32_t d = FContexte->DureeEvaluee();
  // The address of the cousinage serves as its reference in the table, and CalculerDiagnostic
  // casts it back.
  const auto reference = reinterpret_cast<intptr_t>(&ACousinage);
  // The weeks of equal travels go together, one record per place.
  while (!concernees.EstVide()) {
    // The first remaining week sets the pair of travels to look for. It always belongs to its own
    // group, so each turn removes at least one week and the loop ends.
    const auto premiere = int32_t(concernees.PremiereSemaine());
    const int32_t b = avant[std::size_t(premiere - 1)];
    const int32_t a = apres[std::size_t(premiere - 1)];
    TypeDomaine memes;
    ParcourirSemaines(concernees, [&](int32_t w) {
      if (avant[std::size_t(w - 1)] == b && apres[std::size_t(w - 1)] == a) memes.AjouterSemaine(w);
    });
    concernees.EnleverDomaine(memes);
    if (!FGenantsParPlace) continue;
    // With a cousin at slot 10, a course of 2 slots and a travel of 3, the starts 6 to 8 are
    // forbidden. A start at 5 ends with slot 6 and leaves 7, 8 and 9 for the travel.
    for (int32_t h = std::max(h0 - d - b + 1, grille.FCoordDebut.Horaire); h <= h0 - d; ++h)
      FGenantsParPlace->AjouterReferenceSurDomaine({jour, h}, reference, memes);
    // The same rule after the cousin: if it ends before slot 12 and the travel takes 3, the starts
    // 12 to 14 are forbidden and 15 is free.
    for (int32_t h = fin; h <= std::min(fin + a - 1, grille.FCoordFin.Horaire); ++h)
      FGenantsParPlace->AjouterReferenceSurDomaine({jour, h}, reference, memes);
  }
}

void TContrainteSiteTrajet::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FGenantsParPlace || ADiagCible.FDomaineDiag.EstVide()) return;
  // Several records may hang on one place, one per cousin and group of weeks. Each is reported
  // with its own cousin, limited to the weeks under diagnosis.
  for (const TInfoPlace* n = FGenantsParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante) {
    const TypeDomaine d = n->Domaine * ADiagCible.FDomaineDiag;
    if (!d.EstVide())
      ADiagCible.AjouterCousinageSurDomaine(TypeSymptome::_DSitesDureeTrajet,
                                            *reinterpret_cast<const TCousinage*>(n->Reference), d);
  }
}

// --- TContrainteSiteTrajetLong ---

TContrainteSiteTrajetLong::TContrainteSiteTrajetLong(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                                     const TypeCardinalDomaineDynArray& ASites)
    : TContrainteSite(AContexte, ARessource, ASites, false,
                      {TypeDependanceCousinage::cFixe, TypeDependanceCousinage::cSynchrone,
                       TypeDependanceCousinage::cHorsDomaine, TypeDependanceCousinage::cHorsDomaineSelf}) {}

TContrainteSiteTrajetLong::~TContrainteSiteTrajetLong() = default;

// Finds the day that lies AEcart days from the cousin's day, as a day of the grid and a shift in
// weeks. If that day is off, the nearest open day on the way back to the cousin is taken.
void TContrainteSiteTrajetLong::DecalerJour(int32_t AJour, int32_t AEcart, int32_t& AJourGrille,
                                            int32_t& ADecalageSemaines) const {
  const TJoursOuvres& ouvres = ContexteCours().BaseXi().ParametresTemps()->JoursOuvres();
  // Days of the week from 0 (Monday).
  const int32_t jourCousin = ouvres.IJourDansLaGrilleEnIJourKS(AJour) - 1;
  const int64_t t = int64_t(jourCousin) + AEcart;
  // Division rounded down, also below zero: t = -1 gives week -1 and day 6, t = -7 gives week -1
  // and day 0. A plain division would give week 0 and a negative day for t = -1.
  const int64_t semaines = t >= 0 ? t / 7 : -((-t + 6) / 7);
  int32_t jour = int32_t(t - semaines * 7);
  // From any week between 1 and 52, a shift of 60 already leaves the year, so the limit changes no
  // result.
  int32_t decalage = int32_t(std::clamp<int64_t>(semaines, -60, 60));
  // A day off moves towards the cousin's day, which ends the walk in any case.
  const int32_t pas = AEcart > 0 ? -1 : 1;
  // From a Friday cousin with a gap of 2 the target is Sunday; if the weekend is off, the walk
  // goes back through Saturday and stops on Friday. The second condition ends it there even when
  // that day is itself off.
  while (!ouvres.EstUnJourOuvre(jour + 1) && !(decalage == 0 && jour == jourCousin)) {
    jour += pas;
    if (jour < 0) {
      jour = 6;
      --decalage;
    } else if (jour > 6) {
      jour = 0;
      ++decalage;
    }
  }
  AJourGrille = ouvres.IJourKSEnIJourDansLaGrille(jour + 1, ouvres.RecupererLePremierJour());
  ADecalageSemaines = decalage;
}

// Records one forbidden range of one week, from ADebut to AFin inclusive. ASemaineCousin may
// differ from ASemaine, because a long travel can reach into other weeks.
void TContrainteSiteTrajetLong::AjouterInterdiction(int32_t ASemaine, const TypeCoordGrille& ADebut,
                                                    const TypeCoordGrille& AFin, const TCousinage& ACousinage,
                                                    int32_t ASemaineCousin) {
  TypeInterdiction interdiction;
  interdiction.Semaine = ASemaine;
  interdiction.Debut = ADebut;
  interdiction.Fin = AFin;
  interdiction.Cousin = &ACousinage;
  const auto* evaluee = static_cast<const TRessourceEvalueeKS*>(FRessource);
  const auto* cousine = static_cast<const TRessourceKS*>(ACousinage.RessourceCousine);
  // When the two resources are not linked all the time, the days on which they have no link are
  // exempted: nobody has to make the travel then.
  if (evaluee && cousine) {
    const TContexteMasterKS& master = ContexteCours().ContexteMasterKS();
    if (!master.SontToujoursLiees(evaluee->FNumero, cousine->FNumero)) {
      // The exempted days are the bits of a 32-bit mask, so no day beyond 31 may be shifted into
      // it.
      const int32_t jours = std::min(FContexte->GrilleMaster().FNbJours, 32);
      for (int32_t d = std::max(ADebut.Jour, 0); d <= std::min(AFin.Jour, jours - 1); ++d)
        if (!master.SontLiees(evaluee->FNumero, d, ASemaine, cousine->FNumero, ACousinage.CoordCousin.Jour,
                              ASemaineCousin))
          interdiction.JoursExemptes |= 1u << d;
    }
  }
  if (FInterdictions.size() == FInterdictions.capacity()) FInterdictions.reserve(FInterdictions.size() + 30);
  FInterdictions.push_back(interdiction);
  // The table by place no longer matches the ranges; the next diagnostic rebuilds it.
  FSemainesParPlaceAJour = false;
}

// Sums up all the ranges as the set of forbidden weeks of each place, so that a diagnostic can
// dismiss a place with one lookup instead of walking the whole list.
void TContrainteSiteTrajetLong::FaireSemainesParPlace() {
  const TypeGrille& grille = FContexte->GrilleEval();
  FSemainesParPlace.assign(std::size_t(std::max(grille.NbCases(), 0)), TypeDomaine());
  // Set before the test for an empty grid, otherwise such a grid would be processed again at each
  // diagnostic.
  FSemainesParPlaceAJour = true;
  if (grille.EstVide()) return;
  for (const TypeInterdiction& interdiction : FInterdictions) {
    TypeDomaine semaine;
    semaine.AjouterSemaine(interdiction.Semaine);
    // The places from Debut to Fin in day-then-slot order, within the grid.
    const int32_t premierJour = std::max(interdiction.Debut.Jour, grille.FCoordDebut.Jour);
    const int32_t dernierJour = std::min(interdiction.Fin.Jour, grille.FCoordFin.Jour);
    for (int32_t j = premierJour; j <= dernierJour; ++j) {
      if (j >= 0 && j < 32 && (interdiction.JoursExemptes & (1u << j)) != 0) continue;
      // The start slot only limits the first day and the end slot only the last one. A range from
      // day 1 slot 10 to day 3 slot 5 takes day 1 from slot 10, all of day 2, and day 3 up to slot
      // 5.
      const int32_t premier =
          std::max(j == interdiction.Debut.Jour ? interdiction.Debut.Horaire : INT32_MIN, grille.FCoordDebut.Horaire);
      const int32_t dernier =
          std::min(j == interdiction.Fin.Jour ? interdiction.Fin.Horaire : INT32_MAX, grille.FCoordFin.Horaire);
      for (int32_t h = premier; h <= dernier; ++h) {
        int32_t i = 0;
        if (grille.Lineariser_({j, h}, i)) FSemainesParPlace[std::size_t(i)].AjouterDomaine(semaine);
      }
    }
  }
}

// Turns travels counted in days or weeks into a span around the cousin, then cuts that span into
// one range per calendar week.
void TContrainteSiteTrajetLong::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TRequetesSites& requetes = *ContexteCours().BaseXi().Requetes().Sites;
  const TypeGrille& grille = FContexte->GrilleEval();
  if (grille.EstVide()) return;
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  // A cousin with a negative day has no position from which a span could be measured.
  if (jour < 0) return;
  for (const TypeCardinalDomaine& c : FSitesDuCousin)
    for (const TypeCardinalDomaine& e : FSitesConcernes) {
      if (c.Numero == e.Numero) continue;
      uint8_t genreAvant = 0, genreApres = 0;
      int32_t valeurAvant = 0, valeurApres = 0;
      requetes.GetDureeTrajet(e.Numero, c.Numero, genreAvant, valeurAvant);
      requetes.GetDureeTrajet(c.Numero, e.Numero, genreApres, valeurApres);
      // Kind 2 gives a number of days directly; kind 3 gives weeks, which are converted to days
      // from the position of the cousin in its week.
      int64_t pd = genreAvant == 2 ? valeurAvant : 0;
      const int64_t pw = genreAvant == 3 ? valeurAvant : 0;
      int64_t qd = genreApres == 2 ? valeurApres : 0;
      const int64_t qw = genreApres == 3 ? valeurApres : 0;
      // For a cousin on day 2 and one week of travel, pd = 2 + 7 - 6 = 3, which goes back 2 days
      // to day 0. On the other side qd = 7 - 2 - 1 = 4, which goes forward 3 days to day 5.
      if (pw > 0) pd = std::max<int64_t>(pd, jour + 7 * pw - 6);
      if (qw > 0) qd = std::max<int64_t>(qd, 7 * qw - jour - 1);
      if (pd <= 0 && qd <= 0) continue;
      // Beyond a year, a span covers every week the evaluation can see.
      pd = std::min<int64_t>(pd, 400);
      qd = std::min<int64_t>(qd, 400);
      // These two bounds form an empty range around the cousin's first slot. Each direction with a
      // travel then pushes its own bound outwards, and the other bound stays at the cousin.
      TypeCoordGrille debut{jour, h0};
      TypeCoordGrille fin{jour, h0 - 1};
      int32_t semainesDebut = 0, semainesFin = 0;
      // The span includes the cousin's own day, hence the - 1: a travel of one day forbids the
      // rest of that day and no other.
      if (qd > 0) {
        DecalerJour(jour, int32_t(qd - 1), fin.Jour, semainesFin);
        fin.Horaire = grille.FCoordFin.Horaire;
      }
      if (pd > 0) {
        DecalerJour(jour, -int32_t(pd - 1), debut.Jour, semainesDebut);
        debut.Horaire = grille.FCoordDebut.Horaire;
      }
      // Here i is a week of the cousin, and both shifts count from it. For week 10 with shifts of
      // -1 and 0, week 9 is forbidden from debut to its end, and week 10 from its start to fin.
      ParcourirSemaines(c.Domaine, [&](int32_t i) {
        const int32_t premiere = i + semainesDebut;
        const int32_t derniere = i + semainesFin;
        if (premiere == derniere) {
          // The forbidden week must be one in which the evaluated course is on site e, not merely
          // one in which the cousin takes place.
          if (premiere >= 1 && premiere <= 52 && e.Domaine.Contient(premiere))
            AjouterInterdiction(premiere, debut, fin, ACousinage, i);
          return;
        }
        for (int32_t k = std::max(premiere, 1); k <= std::min(derniere, 52); ++k) {
          if (!e.Domaine.Contient(k)) continue;
          // Days 0 to 6 cover any week in full; FaireSemainesParPlace cuts them down to the days
          // of the grid.
          const TypeCoordGrille de = k == premiere ? debut : TypeCoordGrille{0, grille.FCoordDebut.Horaire};
          const TypeCoordGrille a = k == derniere ? fin : TypeCoordGrille{6, grille.FCoordFin.Horaire};
          AjouterInterdiction(k, de, a, ACousinage, i);
        }
      });
    }
}

// A cousin outside the evaluated weeks is treated like a fixed one, because its travel of several
// days may spill over into weeks that are evaluated.
void TContrainteSiteTrajetLong::ContribuerCousinageHorsDomaine(const TCousinage& ACousinage, bool) {
  ContribuerCousinageFixe(ACousinage);
}

// Works in two stages: the table by place rejects free places quickly, then the list of ranges is
// walked to name the cousins responsible.
void TContrainteSiteTrajetLong::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (ADiagCible.FDomaineDiag.EstVide()) return;
  // Rebuilding here rather than at each contribution means that a series of cousins costs a single
  // rebuild.
  if (!FSemainesParPlaceAJour) FaireSemainesParPlace();
  // A place that the evaluation grid does not hold skips the shortcut and is compared with the
  // ranges directly.
  if (int32_t i = 0; FContexte->GrilleEval().Lineariser_(ACoord, i) && std::size_t(i) < FSemainesParPlace.size()) {
    const TypeDomaine interdites = FSemainesParPlace[std::size_t(i)] * ADiagCible.FDomaineDiag;
    if (interdites.EstVide()) return;
    // When symptoms are enough, the weeks from the table already answer and the list need not be
    // walked.
    if (ADiagCible.FSymptomesSeulement) {
      ADiagCible.AjouterSymptome(TypeSymptome::_DSitesDureeTrajet, FRessource, interdites);
      return;
    }
  }
  // Outside the 32 days of the mask no bit is set, so no exemption applies, as in
  // FaireSemainesParPlace.
  const uint32_t bitJour = ACoord.Jour >= 0 && ACoord.Jour < 32 ? 1u << ACoord.Jour : 0;
  for (const TypeInterdiction& interdiction : FInterdictions) {
    if (!ADiagCible.FDomaineDiag.Contient(interdiction.Semaine) || (interdiction.JoursExemptes & bitJour) != 0)
      continue;
    // Both ends belong to the range; places compare by day first, then by slot.
    if (ACoord.Comparer(interdiction.Debut) < 0 || ACoord.Comparer(interdiction.Fin) > 0) continue;
    TypeDomaine semaine;
    semaine.AjouterSemaine(interdiction.Semaine);
    ADiagCible.AjouterCousinageSurDomaine(TypeSymptome::_DSitesDureeTrajet, *interdiction.Cousin, semaine);
  }
}

// --- TContrainteSitePauses ---

TContrainteSitePauses::TContrainteSitePauses(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                             const TypeCardinalDomaineDynArray& ASites)
    : TContrainteSite(AContexte, ARessource, ASites, true) {}

TContrainteSitePauses::~TContrainteSitePauses() = default;

// The site of each week must be known before the first contribution, since MettreAJour compares
// every cousin with it. Only the activated breaks are kept.
void TContrainteSitePauses::Initialiser() {
  FSiteParSemaine = SiteParSemaine();
  FPauses.clear();
  if (IParametresSite* parametres = ParametresSiteDe(ContexteCours().BaseXi()))
    for (TypeGenrePauseSite pause :
         {TypeGenrePauseSite::gpsPause1, TypeGenrePauseSite::gpsPause2, TypeGenrePauseSite::gpsPause3})
      if (parametres->GetActivationPause(pause)) FPauses.push_back(parametres->GetPositionPause(pause));
}

// Keeps in each cell, week by week, the distance to the nearest cousin on one side. The value is
// negative when that cousin is on another site, and 0 when there is none.
void TContrainteSitePauses::MettreAJour(std::unique_ptr<TIntegerParSemaineParPlace>& ATable,
                                        const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                        int32_t ADistance, uint32_t ASite) {
  const TypeGrille& grille = FContexte->GrilleEval();
  if (!grille.Contient(ACoord) || ADomaine.EstVide()) return;
  // The table is created with the first cousin on its side, so a missing table means that there is
  // nothing to diagnose there.
  if (!ATable) ATable = std::make_unique<TIntegerParSemaineParPlace>(grille);
  TypeIntegerParSemaine valeurs;
  std::copy_n(ATable->GetVals(ACoord), 52, valeurs);
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    int32_t& v = valeurs[w - 1];
    // A nearer cousin already decides for this week, whatever the site of the new one.
    if (v != 0 && std::abs(v) < ADistance) return;
    const int32_t site = FSiteParSemaine[std::size_t(w - 1)];
    // With several sites in the same week (-1), no cousin can be taken as being on the same site.
    const bool autreSite = site == -1 || site != int32_t(ASite);
    // At equal distance the other site wins: 3 becomes -3 when a cousin of another site is also at
    // 3, and a cousin of the same site does not turn it back.
    if (ADistance < std::abs(v) || v == 0 || autreSite) v = autreSite ? -ADistance : ADistance;
  });
  ATable->SetVals(ACoord, valeurs);
}

// Distances are counted from 1 for adjacent courses. With a cousin at slot 10 and a course of 2
// slots, a start at 8 is at distance 1 and a start at 6 at distance 3.
void TContrainteSitePauses::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TypeGrille& grille = FContexte->GrilleEval();
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  const int32_t fin = h0 + ACousinage.DureeCousin;
  const int32_t d = FContexte->DureeEvaluee();
  for (const TypeCardinalDomaine& s : FSitesDuCousin) {
    const TypeDomaine semaines = ACousinage.DomaineCousinageMemeJour * s.Domaine;
    if (semaines.EstVide()) continue;
    // The course wholly before the cousin, then wholly after it.
    for (int32_t h = grille.FCoordDebut.Horaire; h <= std::min(grille.FCoordFin.Horaire, h0 - d); ++h)
      MettreAJour(FDistancesCousinHaut, {jour, h}, semaines, h0 - h - d + 1, s.Numero);
    for (int32_t h = std::max(grille.FCoordDebut.Horaire, fin); h <= grille.FCoordFin.Horaire; ++h)
      MettreAJour(FDistancesCousinBas, {jour, h}, semaines, h - fin + 1, s.Numero);
  }
}

// Returns the weeks in which the nearest cousin on this side is on another site and no activated
// break separates the two courses.
TypeDomaine TContrainteSitePauses::SansPause(const TIntegerParSemaineParPlace& ATable, bool AHaut,
                                             const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) const {
  const TypeIntegerParSemaine& valeurs = ATable.GetVals(ACoord);
  const int32_t h = ACoord.Horaire;
  const int32_t d = FContexte->DureeEvaluee();
  // Every week compared without a branch, then kept to ADomaine.
  uint64_t autreSite = 0;
  // Index s holds week s + 1, and a domain stores week w in bit w, hence the shift by s + 1.
  for (int32_t s = 0; s < 52; ++s) autreSite |= uint64_t(valeurs[s] <= -1) << (s + 1);
  TypeDomaine w = TypeDomaine::DepuisValeur(autreSite) * ADomaine;
  for (int32_t r : FPauses) {
    if (w.EstVide()) break;
    // The break lies between the course and the cousin when the cousin is far enough.
    int32_t distance = 0;
    // A break at r counts as the boundary just before slot r. With a course at 6 lasting 2 slots
    // and r = 9, the distance needed is 2: a cousin starting at 9 reaches it, one starting at 8 is
    // only at 1 and is refused.
    if (AHaut && h + d - 1 < r)
      distance = r - h - d + 1;
    else if (!AHaut && h >= r)
      distance = h - r + 1;
    else
      continue;
    uint64_t traversees = 0;
    for (int32_t s = 0; s < 52; ++s) traversees |= uint64_t(std::abs(valeurs[s]) >= distance) << (s + 1);
    // One break in between is enough, so a week crossed by any of them leaves the set for good.
    w.EnleverDomaine(TypeDomaine::DepuisValeur(traversees));
  }
  return w;
}

void TContrainteSitePauses::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (ADiagCible.FDomaineDiag.EstVide()) return;
  // The two sides are judged separately, so a course between two cousins on other sites may add
  // two elements.
  for (bool haut : {true, false}) {
    const TIntegerParSemaineParPlace* table = haut ? FDistancesCousinHaut.get() : FDistancesCousinBas.get();
    if (!table) continue;
    const TypeDomaine w = SansPause(*table, haut, ACoord, ADiagCible.FDomaineDiag);
    if (w.EstVide()) continue;
    TypeElementDiagnostic e;
    e.InitPourRessource(TypeSymptome::_DSitesHeureTransition, FRessource, w);
    ADiagCible.Ajouter(e);
  }
}

// --- TContrainteSiteNbChangements ---

TContrainteSiteNbChangements::TContrainteSiteNbChangements(TContexteEvalCours& AContexte,
                                                           TRessourceEvalueeKS* ARessource,
                                                           const TypeCardinalDomaineDynArray& ASites)
    : TContrainteSite(AContexte, ARessource, ASites, true) {}

TContrainteSiteNbChangements::~TContrainteSiteNbChangements() = default;

namespace {

// AValeur merged into the weeks AMasque (bit w: week w) of a cell: a cell
// without a site takes it, a cell with another one holds several (-1).
template <class TSite>
void FusionnerSiteNbChangements(std::array<TSite, 52>& ACellule, uint64_t AMasque, TSite AValeur) {
  // Visits the set bits one at a time, lowest first. The mask keeps bits 1 to 52 only, so the
  // index stays within the 52 weeks of the cell.
  for (uint64_t reste = AMasque & TypeDomaine::cMasque; reste != 0; reste &= reste - 1) {
    TSite& v = ACellule[std::size_t(std::countr_zero(reste) - 1)];
    if (v == 0)
      v = AValeur;
    else if (v != AValeur)
      v = -1;
  }
}

// Per week, the changes of site along the AHoraires cells of a start place:
// the slots in order, the 52 weeks side by side without a branch; a change
// is a site other than the last one seen that week.
template <class TSite>
std::array<TSite, 52> ChangementsNbChangements(const std::array<TSite, 52>* ACellules, int32_t AHoraires) {
  // A week starts at 0, no site seen yet, so its first site is not a change. The slots 0, 5, 5, 0,
  // 8, 5 give 2 changes: the empty slot keeps the 5 in memory, then come 5 to 8 and 8 to 5.
  std::array<TSite, 52> precedent{}, changements{};
  for (int32_t k = 0; k < AHoraires; ++k) {
    const std::array<TSite, 52>& cellule = ACellules[k];
    for (std::size_t w = 0; w < 52; ++w) {
      const TSite v = cellule[w];
      const TSite p = precedent[w];
      changements[w] = TSite(changements[w] + (TSite(v != 0) & TSite(p != 0) & TSite(v != p)));
      precedent[w] = v != 0 ? v : p;
    }
  }
  return changements;
}

}  // namespace

// The cells of one start place follow each other slot by slot. CalculerDiagnostic counts on this
// when it passes the address of the first one to ChangementsNbChangements.
bool TContrainteSiteNbChangements::IndiceCellule(const TypeCoordGrille& APlace, int32_t AHoraire,
                                                 std::size_t& AIndice) const {
  int32_t i;
  if (AHoraire < 0 || AHoraire >= FHorairesParJour || !FContexte->GrilleEval().Lineariser_(APlace, i)) return false;
  AIndice = std::size_t(i) * std::size_t(FHorairesParJour) + std::size_t(AHoraire);
  return true;
}

// Replaces a site by a small code so that the table fits in 16-bit cells. Codes start at 1, which
// leaves 0 and -1 their meaning of no site and several sites.
int32_t TContrainteSiteNbChangements::CodeSite(int32_t ASite) {
  if (ASite == 0 || ASite == -1) return ASite;
  for (std::size_t k = 0; k < FSitesCodes.size(); ++k)
    if (FSitesCodes[k] == ASite) return int32_t(k + 1);
  if (FSitesCodes.size() < std::size_t(FCodesSitesMax)) {
    FSitesCodes.push_back(ASite);
    return int32_t(FSitesCodes.size());
  }
  // No code left: the cells hold the sites themselves from now on.
  FOccupationLarge.resize(FOccupation.size());
  // Codes are translated back into sites, while 0 and -1 are copied as they are.
  for (std::size_t c = 0; c < FOccupation.size(); ++c)
    for (std::size_t w = 0; w < 52; ++w) {
      const int16_t code = FOccupation[c][w];
      FOccupationLarge[c][w] = code > 0 ? FSitesCodes[std::size_t(code - 1)] : code;
    }
  // The narrow table is released; from here on a filled FOccupationLarge tells the other methods
  // which of the two to use.
  FOccupation = {};
  return ASite;
}

// Writes into whichever table is in use. The second test is needed because CodeSite may just have
// switched to the wide one, in which case it returned the site itself and not a code.
void TContrainteSiteNbChangements::EcrireSite(std::size_t AIndice, uint64_t ASemaines, int32_t ASite) {
  if (FOccupationLarge.empty()) {
    const int32_t code = CodeSite(ASite);
    if (FOccupationLarge.empty()) {
      FusionnerSiteNbChangements(FOccupation[AIndice], ASemaines, int16_t(code));
      return;
    }
  }
  FusionnerSiteNbChangements(FOccupationLarge[AIndice], ASemaines, ASite);
}

// Prepares, for each possible start place, a picture of the whole day as it would be with the
// course there. The cousins are added to it later.
void TContrainteSiteNbChangements::Initialiser() {
  FHorairesParJour = std::max(FContexte->GrilleMaster().FNbHoraires, 0);
  FSiteParSemaine = SiteParSemaine();
  FDomaineAvecSite.Vider();
  for (const TypeCardinalDomaine& p : FSitesConcernes) FDomaineAvecSite.AjouterDomaine(p.Domaine);
  const TypeGrille& grille = FContexte->GrilleEval();
  FSitesCodes.clear();
  // The wide table has to be emptied before the first EcrireSite, which picks its table by that
  // test.
  FOccupationLarge = {};
  FOccupation.assign(std::size_t(std::max(grille.NbCases(), 0)) * std::size_t(FHorairesParJour), {});
  TypeParcoursGrille parcours;
  parcours.Init(grille);
  // Only the start slot of the course is filled. Its other slots stay empty without harm, since
  // empty cells do not affect the count and overlapping cousins are never written.
  while (parcours.MoveNext())
    if (std::size_t indice = 0; IndiceCellule(parcours.Courant, parcours.Courant.Horaire, indice))
      ParcourirSemaines(FDomaineAvecSite, [&](int32_t w) {
        EcrireSite(indice, TypeDomaine::BitSemaine(w), FSiteParSemaine[std::size_t(w - 1)]);
      });
  // Remains 0 without parameters, which means that any change is refused.
  FSeuil = 0;
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  if (IParametresSite* parametres = ParametresSiteDe(ContexteCours().BaseXi()); parametres && r)
    FSeuil = parametres->GetMaxChangements(r->FContenu.Genre == TypeGenreRessource::Professeur
                                               ? TypeGenreRessourceSite::grsProfesseur
                                               : TypeGenreRessourceSite::grsEleve);
}

// Adds the cousin to the picture of every start place of its day, since each of them keeps its own
// copy of the day.
void TContrainteSiteNbChangements::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t h0 = ACousinage.CoordCousin.Horaire;
  const int32_t l = ACousinage.DureeCousin;
  const int32_t d = FContexte->DureeEvaluee();
  // The last start is the one that lets the course end with the day: with 10 slots and a duration
  // of 2, h goes up to 8.
  for (int32_t h = 0; h <= FHorairesParJour - d; ++h) {
    // The places where the course would overlap the cousin are left out.
    if (h >= h0 - d + 1 && h <= h0 + l - 1) continue;
    const TypeCoordGrille place{jour, h};
    if (!FContexte->GrilleEval().Contient(place)) continue;
    for (const TypeCardinalDomaine& s : FSitesDuCousin)
      for (int32_t k = h0; k <= h0 + l - 1; ++k)
        if (std::size_t indice = 0; IndiceCellule(place, k, indice))
          EcrireSite(indice, s.Domaine.Valeur(), int32_t(s.Numero));
  }
}

void TContrainteSiteNbChangements::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (!FContexte->GrilleEval().Contient(ACoord)) return;
  // Weeks in which the course has no site are left out, as it causes no change of site in them.
  const TypeDomaine semaines = FContexte->DomaineEvalue() * FDomaineAvecSite;
  if (semaines.EstVide() || FHorairesParJour <= 0) return;
  std::size_t indice = 0;
  if (!IndiceCellule(ACoord, 0, indice)) return;
  std::array<int32_t, 52> changements;
  if (FOccupationLarge.empty())
    std::ranges::copy(ChangementsNbChangements(&FOccupation[indice], FHorairesParJour), changements.begin());
  else
    changements = ChangementsNbChangements(&FOccupationLarge[indice], FHorairesParJour);
  // A week with no change is never refused, whatever the maximum.
  const int32_t seuil = std::max(FSeuil, 0);
  TypeDomaine refusees;
  // The maximum itself is still allowed: with 2, a day with 2 changes passes and one with 3 is
  // refused.
  ParcourirSemaines(semaines, [&](int32_t w) {
    if (changements[std::size_t(w - 1)] > seuil) refusees.AjouterSemaine(w);
  });
  if (refusees.EstVide()) return;
  TypeElementDiagnostic e;
  e.InitPourRessource(TypeSymptome::_DSitesNbTransitions, FRessource, refusees);
  ADiagCible.Ajouter(e);
}

// --- generators ---

namespace {

// The frame of the site generators (TMetaContrainteSite, which no generator
// of the catalogue is by itself): the sites of the evaluated course; when
// it has some, one constraint per resource of AGenres (not a room group).
template <class TContrainteDuGenre, class TGenres>
TypeListeContraintes GenererContraintesSite(TContexteEvalCours& AContexte, TGenres&& AGenres) {
  TypeListeContraintes liste;
  // Looked up once here and handed to each constraint, which would otherwise query the base again
  // for itself.
  const TypeCardinalDomaineDynArray sites = TContrainteSite::GetSitesConcernesCoursEvalue(AContexte);
  if (sites.empty()) return liste;
  for (std::size_t i = 0; i < AContexte.RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = AContexte.RessourceEvalueeKS(i);
    if (r->GetCategorie() == TypeCategorieCousinage::cParSuperposition && AGenres(r->FContenu.Genre))
      AjouterContrainteALaListe(std::make_unique<TContrainteDuGenre>(AContexte, r, sites), liste);
  }
  return liste;
}

// Like the other generators, it answers with an empty list when the context does not evaluate a
// course.
TypeListeContraintes GenererSiteTrajet(TContexteEval& AContexte) {
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return {};
  return GenererContraintesSite<TContrainteSiteTrajet>(*contexte, &EstRessourceDeSite);
}

TypeListeContraintes GenererSiteTrajetLong(TContexteEval& AContexte) {
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  // The long travels are only worth a constraint when the base holds at least one; this test
  // spares the other bases its cost.
  if (!contexte || !contexte->BaseXi().Requetes().Sites->IlExisteUnTrajetNegatif()) return {};
  return GenererContraintesSite<TContrainteSiteTrajetLong>(*contexte, &EstRessourceDeSite);
}

TypeListeContraintes GenererSitePauses(TContexteEval& AContexte) {
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return {};
  IParametresSite* parametres = ParametresSiteDe(contexte->BaseXi());
  // Breaks matter in a single activation mode, whereas the other site rules apply as soon as sites
  // are activated.
  if (!parametres || parametres->GetGenreActivation() != TypeGenreActivation::SurPauses) return {};
  return GenererContraintesSite<TContrainteSitePauses>(*contexte, &EstRessourceDeSite);
}

TypeListeContraintes GenererSiteNbChangements(TContexteEval& AContexte) {
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return {};
  IParametresSite* parametres = ParametresSiteDe(contexte->BaseXi());
  if (!parametres || parametres->GetGenreActivation() == TypeGenreActivation::Aucune) return {};
  const int32_t horaires = contexte->GrilleMaster().FNbHoraires;
  const int32_t maxProfesseurs = parametres->GetMaxChangements(TypeGenreRessourceSite::grsProfesseur);
  const int32_t maxEleves = parametres->GetMaxChangements(TypeGenreRessourceSite::grsEleve);
  // A negative maximum is traced and then disables the rule for its group only; the other group
  // keeps its own.
  if (maxProfesseurs < 0 || maxEleves < 0)
    TTraceSimple::Tracer(cTracePlacementSites,
                         Format(ContraintesSites_RS_TraceMaxChangementsNegatif(), maxProfesseurs, maxEleves), 1);
  // A day of n slots has at most n - 1 changes, so a maximum of n or more can never be exceeded
  // and needs no constraint. With 10 slots, a maximum of 10 builds nothing.
  const bool professeurs = maxProfesseurs >= 0 && horaires > maxProfesseurs;
  const bool eleves = maxEleves >= 0 && horaires > maxEleves;
  if (!professeurs && !eleves) return {};
  // Each kind of resource follows its own maximum, so teachers may be checked while pupils are
  // not, or the reverse.
  return GenererContraintesSite<TContrainteSiteNbChangements>(*contexte, [&](TypeGenreRessource AGenre) {
    return (AGenre == TypeGenreRessource::Professeur && professeurs) || (EstGroupeEnseignementSite(AGenre) && eleves);
  });
}

}  // namespace

// Entry points of the four rules: each ties a name to the function that generates its constraints.
const TMetaContrainte TMetaContrainteSiteTrajet{"TMetaContrainteSiteTrajet", &GenererSiteTrajet};
const TMetaContrainte TMetaContrainteSiteTrajetLong{"TMetaContrainteSiteTrajetLong", &GenererSiteTrajetLong};
const TMetaContrainte TMetaContrainteSitePauses{"TMetaContrainteSitePauses", &GenererSitePauses};
const TMetaContrainte TMetaContrainteSiteNbChangements{"TMetaContrainteSiteNbChangements", &GenererSiteNbChangements};

KS_CLASSE_DEFINIE(TContrainteSite)
KS_CLASSE_DEFINIE(TContrainteSiteTrajet)
KS_CLASSE_DEFINIE(TContrainteSiteTrajetLong)
KS_CLASSE_DEFINIE(TContrainteSitePauses)
KS_CLASSE_DEFINIE(TContrainteSiteNbChangements)

}  // namespace ks
