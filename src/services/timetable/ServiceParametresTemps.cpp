/*
 * Changes the time parameters of a base: the first date of the year, the locked weeks and their
 * automatic closing. A new first date is the heavy case: in one transaction the date is written,
 * then the rows numbered by week are shifted and cleaned, or, with a shift of 0, the dated data is
 * reset. Rows that other services look after are deleted through those services, looked up in the
 * proxies' list when there is work for them. An exception before the transaction's Terminer takes
 * the whole change back, except for the refusals that the reset chooses to ignore.
 */
#include "services/timetable/ServiceParametresTemps.h"

#include <algorithm>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Appel.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_JourFerie.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/services/DerniereOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

using OTemps = TypeOptionOperationTableau;
using ETemps = TypeEtatCours;

void FabriquerServiceParametresTemps(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceParametresTemps>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Being noreturn, it lets a caller test a pointer, raise, and use the pointer on the next line
// without an else.
template <class R>
[[noreturn]] void LeverTemps() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The service of I in the list; nil when the base has none.
template <class I>
Ptr<I> ServiceTemps(TListeProxiesServicesInvocables* AListe) {
  // A nil list counts as a list without the service, so callers can pass ListeProxies() without
  // testing it.
  return AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
}

// The service of I, needed for rows of the base: refused when missing.
template <class I>
Ptr<I> ServiceTempsRequis(TListeProxiesServicesInvocables* AListe) {
  Ptr<I> service = ServiceTemps<I>(AListe);
  if (!service) LeverTemps<TResultatBaseContexteIncorrect>();
  return service;
}

// The weeks stored in a week set (1 to 55).
constexpr uint64_t cSemainesStockees = 0x00FFFFFFFFFFFFFEull;

// The rows of ATable in the order of its index AIndex.
template <class T, class Index>
std::vector<uint32_t> NumerosDansLOrdre(Index* AIndex) {
  // The numbers are copied before the caller changes a row: a change of key moves the row in the
  // index, and a walk still under way could skip it or meet it twice.
  std::vector<uint32_t> numeros;
  TParcoursIndexXi<T> parcours;
  AIndex->PositionnerAuDebut(parcours);
  for (TArticle<T>* article : parcours) numeros.push_back(article->Entete.FNumero);
  return numeros;
}

// Runs AAppel in a transaction of its own; its refusal (an exception of the
// Exception family) is ignored and takes back only what it changed.
template <class F>
void IgnorerRefus(TServiceBaseTransactionnel& AService, F&& AAppel) {
  // The guard is built before the try and Terminer comes after it, so the return in the catch
  // leaves the transaction unfinished and only this part is taken back. An exception of another
  // family goes through and ends the whole change. An error that AAppel merely returns is not
  // looked at: what the call did then stays.
  TTransactionService transaction(AService);
  try {
    AAppel();
  } catch (const Exception&) {
    // A neighbour's refusal does not stop the reset; the guard takes back its part.
    return;
  }
  transaction.Terminer(nullptr);
}

// A bulk deletion's result that reports a failed element refuses the whole
// change with it (an element left would keep the old year's weeks).
void LeverSiErreurTemps(const Ptr<IResultat>& AResultat) {
  // A null result counts as a success. Raising the result's own exception gives the client the
  // neighbour's reason for the refusal.
  if (AResultat && AResultat->EstErreur()) AResultat->CreerException()->Declencher();
}

// The states in which a course counts as placed: its number of weeks is then that of the weeks it
// occupies.
bool EstPoseDecale(ETemps AEtat) { return AEtat == ETemps::Impose || AEtat == ETemps::TjsPose || AEtat == ETemps::Pose; }

}  // namespace

// Renumbers a set of weeks after the first date has moved by ANombreSemaines weeks: bit w stands
// for week w, and week w becomes w - N. With N = 2, weeks 3 to 5 become 1 to 3; with N = -3, week
// 10 becomes 13. The mask is applied before the shift so that bit 0, which is no week, cannot turn
// into one when N is negative.
TypeDomaine DecalerDomaine(const TypeDomaine& ADomaine, int32_t ANombreSemaines) {
  const uint64_t semaines = ADomaine.Valeur() & cSemainesStockees;
  // Shifting a 64-bit value by 64 or more is undefined in C++, so these counts give the empty set
  // directly. The test also keeps the smallest int32_t away from the negation below, which would
  // overflow.
  if (ANombreSemaines >= 64 || ANombreSemaines <= -64) return TypeDomaine();
  const uint64_t decale = ANombreSemaines >= 0 ? semaines >> ANombreSemaines : semaines << -ANombreSemaines;
  return TypeDomaine::DepuisValeur(decale);
}

// Cuts an interval to the year. A date of 0 means not set and stays so, leaving that side open. In
// a year going from day 100 to day 400, 90 to 150 becomes 100 to 150, while 50 to 90 returns
// false. False means that nothing usable is left, and the caller must then not write the dates
// back.
bool ClipperDates(TDateTime& ADebut, TDateTime& AFin, TDateTime APremiere, TDateTime ADerniere) {
  const bool debut = double(ADebut) != 0, fin = double(AFin) != 0;
  if (debut && double(ADebut) > double(ADerniere)) return false;
  if (fin && double(AFin) < double(APremiere)) return false;
  if (debut && double(ADebut) < double(APremiere)) ADebut = APremiere;
  if (fin && double(AFin) > double(ADerniere)) AFin = ADerniere;
  // An interval whose end comes before its start is treated like one outside the year; with one
  // side not set there is no order to check.
  return !(debut && fin && double(AFin) < double(ADebut));
}

bool PremiereDateAcceptable(TDateTime ADate) {
  if (double(ADate) != double(int64_t(double(ADate)))) return false;  // a whole day
  if (double(ADate) < double(EncodeDate(1980, 1, 1)) || double(ADate) > double(EncodeDate(2099, 12, 31)))
    return false;
  // DayOfWeek counts from Sunday as 1. Weeks are numbered in steps of seven days from the first
  // date, so its weekday is the one on which each week starts.
  return DayOfWeek(ADate) == 2;  // Monday
}

void TServiceParametresTemps::DeclarerProxies() {
  // No parameter is an article number: nothing to bind.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceParametresTemps::IID)->Declaration);
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

// For calls that cannot work without the time parameters: it raises where
// CloturerLesSemainesEcoulees quietly returns, so the reference it gives is valid.
TParametresTemps& TServiceParametresTemps::Temps() {
  auto* temps = dynamic_cast<TParametresTemps*>(BaseXiKS()->Parametres(TypeParametresKS::pkTemps));
  if (!temps) LeverTemps<TResultatBaseContexteIncorrect>();
  return *temps;
}

void TServiceParametresTemps::ExigerAdministrateur() {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // User number 0 stands for the server's own work, which passes without being an administrator.
  // Without user management there is no such exemption and the administrator test decides.
  const bool travailServeur = gestion && gestion->NumeroUtilisateurConnecte() == 0;
  if (!travailServeur && !EstAdministrateurServeur()) LeverDroitsInsuffisants();
}

// The right and the parameters are checked before the transaction opens, so a refusal has nothing
// to take back. Without the final Terminer the new value would be rolled back when the guard goes.
void TServiceParametresTemps::ModifierDomaineVerrouillage(const TypeDomaine& ADomaine) {
  ExigerAdministrateur();
  TParametresTemps& temps = Temps();
  TTransactionService transaction(*this);
  temps.SetDomaineVerrouillage(ADomaine);
  transaction.Terminer(nullptr);
}

void TServiceParametresTemps::ModifierClotureAutomatique(bool AClotureAutomatique) {
  ExigerAdministrateur();
  TParametresTemps& temps = Temps();
  TTransactionService transaction(*this);
  temps.SetClotureAutomatique(AClotureAutomatique);
  transaction.Terminer(nullptr);
}

// Adds the weeks before the current one to the locked set: in week 10, weeks 1 to 9. Weeks already
// locked stay so, because the interval is added to the set. No right is asked here, and a base
// without time parameters is left alone. Called while the first date changes, its transaction is
// nested in that one.
void TServiceParametresTemps::CloturerLesSemainesEcoulees() {
  auto* temps = dynamic_cast<TParametresTemps*>(BaseXiKS()->Parametres(TypeParametresKS::pkTemps));
  if (!temps) return;
  const int32_t semaine = TMethodesCalendrier::NumeroSemaine(Today(), temps->GetPremiereDate());
  // In week 1, or before the year has begun, no week has gone by yet.
  if (semaine <= 1) return;
  TypeDomaine verrouillees = temps->GetDomaineVerrouillage();
  // Once the year is over the week number can pass 52, and the interval stops at 52.
  verrouillees.AjouterIntervalle(1, std::min(semaine - 1, 52));
  // Nothing is written when the elapsed weeks are already locked, so repeated calls cost no
  // transaction.
  if (verrouillees == temps->GetDomaineVerrouillage()) return;
  TTransactionService transaction(*this);
  temps->SetDomaineVerrouillage(verrouillees);
  transaction.Terminer(nullptr);
}

// Moves the first date of the year. With a shift other than 0 the data follows its calendar weeks
// and the three booleans are not used; with 0 the dated data is deleted or reset, and the booleans
// say how much of the timetable goes with it.
void TServiceParametresTemps::ModifierPremiereDate(TDateTime APremiereDate, int32_t ANombreSemainesDecalage,
                                                   bool ADepositionnerCours, bool ASupprimerCoursEtService,
                                                   bool ASupprimerStage) {
  ExigerAdministrateur();
  TParametresTemps& temps = Temps();
  const int32_t N = ANombreSemainesDecalage;
  // The shift is the clients' count of weeks between the two first dates: a
  // count that is not would renumber every dated row wrongly.
  if (!PremiereDateAcceptable(APremiereDate)) LeverTemps<TResultatBaseContexteIncorrect>();
  // Compared with the old first date, so it must run before SetPremiereDate. A first date 14 days
  // later needs N = 2, one 7 days earlier N = -1. With N = 0 any acceptable Monday passes, since
  // no row is renumbered. The factor 7.0 makes the product a double, which a huge count cannot
  // overflow.
  if (N != 0 && double(APremiereDate) - double(temps.GetPremiereDate()) != 7.0 * N)
    LeverTemps<TResultatBaseContexteIncorrect>();
  TTransactionService transaction(*this);
  temps.SetPremiereDate(APremiereDate);
  const TypeDomaine verrouillees = temps.GetDomaineVerrouillage();
  // The locked weeks are kept aside and the lock is emptied, so the shift and the course cleaning
  // run with no week locked. The shift branch sets a lock again afterwards; the reset branch
  // leaves it empty.
  temps.SetDomaineVerrouillage(TypeDomaine());
  // Read after the new date is written, so these are the limits of the new year that the cleaning
  // steps below work with.
  const TDateTime premiere = temps.GetPremiereDate(), derniere = temps.GetDerniereDate();
  SupprimerJoursFeriesHorsDates(premiere, derniere);
  TBaseXiKS& b = *BaseXiKS();
  // The students' memberships outside the new year, when there are any: a
  // base without memberships needs nothing of the students' service.
  if (b.XiRelationRessourceEleve()->NombreArticles() > 0) {
    const Ptr<IServiceEleve> eleves = ServiceTemps<IServiceEleve>(ListeProxies());
    if (!eleves) LeverTemps<TResultatBaseContexteIncorrect>();
    eleves->SupprimerPromotionsAffecteesHorsDate(premiere, derniere);
  }
  if (N != 0) {
    // The order matters: DecalerTables can leave courses without weeks and does not touch the
    // fathers; NettoyerCours then deletes the first and recomputes the second from their shifted
    // children.
    DecalerTables(N);
    NettoyerCours();
    // With automatic closing the lock is worked out again from today's date and the new first
    // date, starting from the emptied set; otherwise the old locked weeks are renumbered like the
    // rest of the data.
    if (temps.GetClotureAutomatique())
      CloturerLesSemainesEcoulees();
    else
      temps.SetDomaineVerrouillage(DecalerDomaine(verrouillees, N));
    NettoyerDates(premiere, derniere);
    DecalerAnnulations(N);
  } else {
    RemettreAZero(premiere, ADepositionnerCours, ASupprimerCoursEtService, ASupprimerStage);
  }
  transaction.Terminer(nullptr);
}

void TServiceParametresTemps::SupprimerJoursFeriesHorsDates(TDateTime APremiere, TDateTime ADerniere) {
  // A base without public holidays needs nothing of their service.
  if (BaseXiKS()->XiJourFerie()->NombreArticles() == 0) return;
  ServiceTempsRequis<IServiceJourFerie>(ListeProxies())->SupprimerHorsDates(APremiere, ADerniere);
}

void TServiceParametresTemps::SupprimerDemandes(std::span<const uint32_t> ADemandes) {
  if (ADemandes.empty()) return;
  const Ptr<IServiceDemandeReservation> service = ServiceTempsRequis<IServiceDemandeReservation>(ListeProxies());
  // Held until the function returns, so the deletion on the next line runs under it. Every
  // deletion of requests in this class comes through here, for the shift as for the reset.
  const TForcageServeur forcage(*BaseXiKS());
  LeverSiErreurTemps(service->SupprimerTableau(ADemandes, true, OTemps::OOT_ContinuerSiErreur));
}

// Week w becomes w - N in each table that stores week numbers or sets of weeks; what falls outside
// is deleted, cut or kept depending on the table. N is not 0 here. It must be followed by
// NettoyerCours, which puts the courses back in a consistent state.
void TServiceParametresTemps::DecalerTables(int32_t N) {
  TBaseXiKS& b = *BaseXiKS();
  // a. Absences, in their key's order (reversed going back) so that a row
  // never takes the key of one not moved yet.
  {
    TXiAbsenceEleve& absences = *b.XiAbsenceEleve();
    // With N = 1, an absence ending in week 6 moves to 5, so one of the same student ending in 5
    // must already have gone to 4. With N = -1 the later one has to move first, hence the
    // reversal.
    std::vector<uint32_t> ordre = NumerosDansLOrdre<TypeAbsenceEleve>(absences.IndexEleveFin());
    if (N < 0) std::reverse(ordre.begin(), ordre.end());
    // Looked up at the first row to delete and then reused, so a shift that drops no absence works
    // in a base without this service.
    Ptr<IServiceAbsenceEleve> serviceAbsences;
    for (const uint32_t n : ordre) {
      TypeAbsenceEleve a = absences.Lire(n);
      // Computed in 64 bits because the stored weeks are unsigned and a plain subtraction could
      // wrap. With N = 3, weeks 2 to 5 become -1 to 2 and are cut to 1 to 2; weeks 1 to 3 end at 0
      // and the absence is deleted.
      const int64_t debut = std::max<int64_t>(1, int64_t(a.SemaineDebut) - N);
      const int64_t fin = std::min<int64_t>(52, int64_t(a.SemaineFin) - N);
      if (debut > 52 || fin <= 0) {
        if (!serviceAbsences) serviceAbsences = ServiceTempsRequis<IServiceAbsenceEleve>(ListeProxies());
        serviceAbsences->Supprimer(n);
        continue;
      }
      if (uint32_t(debut) == a.SemaineDebut && uint32_t(fin) == a.SemaineFin) continue;
      a.SemaineDebut = uint32_t(debut);
      a.SemaineFin = uint32_t(fin);
      absences.ModifierArticle(n, a);
    }
  }
  // b. Roll calls, in their key's order likewise.
  {
    TXiAppel& appels = *b.XiAppel();
    std::vector<uint32_t> ordre = NumerosDansLOrdre<TypeAppel>(appels.Index(0));
    if (N < 0) std::reverse(ordre.begin(), ordre.end());
    Ptr<IServiceAppel> serviceAppels;
    for (const uint32_t n : ordre) {
      TypeAppel a = appels.Lire(n);
      const int64_t semaine = int64_t(a.Semaine) - N;
      // A roll call has a single week, so there is nothing to cut: with N = 2, week 5 becomes 3
      // and week 2 falls out and is deleted.
      if (semaine < 1 || semaine > 52) {
        if (!serviceAppels) serviceAppels = ServiceTempsRequis<IServiceAppel>(ListeProxies());
        serviceAppels->Supprimer(n);
        continue;
      }
      a.Semaine = uint32_t(semaine);
      appels.ModifierArticle(n, a);
    }
  }
  // c. Calendars: their periods shifted; one whose periods all end empty
  // goes back to the table's defaults but for what names it.
  {
    TXiCalendrier& calendriers = *b.XiCalendrier();
    TXiPeriode& periodes = *b.XiPeriode();
    for (const uint32_t c : calendriers.GetNumerosArticles()) {
      // Stays true until a period with weeks left is found, so a calendar that has no periods at
      // all is reset as well.
      bool vide = true;
      for (const uint32_t p : periodes.IdentsParCalendrier(c)) {
        TypePeriode periode = periodes.Lire(p);
        const TypeDomaine d = DecalerDomaine(periode.Domaine, N);
        if (!d.EstVide()) vide = false;
        if (d == periode.Domaine) continue;
        periode.Domaine = d;
        periodes.ModifierArticle(p, periode);
      }
      if (!vide) continue;
      const TypeCalendrier ancien = calendriers.Lire(c);
      TypeCalendrier calendrier;
      // The defaults are filled in first and the four kept fields copied over them afterwards; the
      // other way round they would be lost.
      calendriers.InitialiserNouvelArticle(calendrier);
      calendrier.Ident = ancien.Ident;
      calendrier.Libelle = ancien.Libelle;
      calendrier.Proprietaire = ancien.Proprietaire;
      calendrier.EstParDefaut = ancien.EstParDefaut;
      calendriers.ModifierArticle(c, calendrier);
    }
  }
  // d. Courses that are not fathers, as one user operation.
  {
    TypeModifiant auteur;
    b.XiCopieUtilisateur()->ModifiantCourant(auteur);
    // Kept in a local variable until the end of the block, so that all the course changes below
    // fall inside the same operation.
    const TNotifieurDebutFinOperationCours operation =
        TOperationUtilisateur::SetOperation(TypeOperationUtilisateur::TO_CoursDecalageSemaine, b, auteur);
    TXiCours& cours = *b.XiCours();
    for (const uint32_t n : cours.GetNumerosArticles()) {
      const TypeCours& lu = cours.Lire(n);
      // A father's weeks follow from its children, so shifting it here would be wasted:
      // NettoyerCours recomputes it.
      if (lu.ParenteCours == TypeParenteCours::CoursPere) continue;
      TypeCours c = lu;
      c.DomaineCours = DecalerDomaine(c.DomaineCours, N);
      c.DomainePotentiel = DecalerDomaine(c.DomainePotentiel, N);
      // A fixed or placed course counts the weeks it still occupies. A movable one not yet placed
      // keeps the number it asks for, up to what its potential weeks allow: asking for 10 with 15
      // possible, of which a shift drops 8, it goes down to 7. Superposable courses keep their
      // number unchanged.
      if (!bool(c.CoursMobile) || EstPoseDecale(c.Etat))
        c.NombreSemaines = c.DomaineCours.NombreSemaines();
      else if (c.Fractionnement != TypeGenreFractionnement::Superposable)
        c.NombreSemaines = std::min(c.NombreSemaines, c.DomainePotentiel.NombreSemaines());
      // Compared with the stored row before writing, so a course that the shift leaves alone is
      // not recorded as modified.
      if (c.DomaineCours == lu.DomaineCours && c.DomainePotentiel == lu.DomainePotentiel &&
          c.NombreSemaines == lu.NombreSemaines)
        continue;
      cours.ModifierArticle(n, c);
    }
  }
  // e. Booking requests: the emptied ones deleted together through their
  // service, forced (with their recipients, rooms and history).
  {
    TXiDemandeReservation& demandes = *b.XiDemandeReservation();
    TCardinalDynArray videes;
    for (const uint32_t n : demandes.GetNumerosArticles()) {
      TypeDemandeReservation d = demandes.Lire(n);
      d.DomaineDemande = DecalerDomaine(d.DomaineDemande, N);
      if (d.DomaineDemande.EstVide())
        videes.push_back(n);
      else
        demandes.ModifierArticle(n, d);
    }
    SupprimerDemandes(videes);
  }
  // f. g. The resources of the booking histories, the availabilities: an
  // emptied row deleted.
  const auto decalerOuSupprimer = [N](auto& ATable, auto AChamp) {
    // These rows are deleted directly in their table, without a service, and after the walk, so
    // that the table does not lose rows while it is gone through.
    std::vector<uint32_t> videes;
    for (const uint32_t n : ATable.GetNumerosArticles()) {
      auto r = ATable.Lire(n);
      const TypeDomaine d = DecalerDomaine(r.*AChamp, N);
      if (d.EstVide()) {
        videes.push_back(n);
        continue;
      }
      if (d == r.*AChamp) continue;
      r.*AChamp = d;
      ATable.ModifierArticle(n, r);
    }
    for (const uint32_t n : videes) ATable.SupprimerArticle(n);
  };
  decalerOuSupprimer(*b.XiRelationDemandeReservationHistoriqueCoursRessource(),
                     &TypeRelationDemandeReservationHistoriqueCoursRessource::DomaineRessource);
  decalerOuSupprimer(*b.XiDisponibiliteRessource(), &TypeDisponibiliteRessource::DomaineDisponibilite);
  // h. The teachers' weekly quotas: week w's value to week w - N.
  {
    TXiQuotitesProfesseur& quotites = *b.XiQuotitesProfesseur();
    for (const uint32_t n : quotites.GetNumerosArticles()) {
      TypeQuotitesProfesseur q = quotites.Lire(n);
      TypeFixedArrayOfValeurHebdomadaire valeurs;
      valeurs.Vider();
      // The values go into a new, emptied array, so no week is overwritten before it has been
      // read. With N = 2, week 3's value goes to week 1, those of weeks 1 and 2 are dropped, and
      // weeks 51 and 52 keep the emptied value.
      for (int32_t w = 1; w <= 52; ++w)
        if (w - N >= 1 && w - N <= 52) valeurs.SetValeur(w - N, q.Quotites.GetValeur(w));
      q.Quotites = valeurs;
      quotites.ModifierArticle(n, q);
    }
  }
  // i. Course links: an emptied one removed through the course service.
  {
    TXiRelationCours& relations = *b.XiRelationCours();
    std::vector<uint32_t> videes;
    for (const uint32_t n : relations.GetNumerosArticles()) {
      const TypeRelationCours& lue = relations.Lire(n);
      const TypeDomaine d = DecalerDomaine(lue.DomaineRelation, N);
      if (d.EstVide()) {
        videes.push_back(n);
        continue;
      }
      if (d == lue.DomaineRelation) continue;
      TypeRelationCours r = lue;
      r.DomaineRelation = d;
      relations.ModifierArticle(n, r);
    }
    if (!videes.empty()) {
      const Ptr<IServiceCours> service = ServiceTempsRequis<IServiceCours>(ListeProxies());
      // A father's removal takes its children's along: skip what went with it.
      for (const uint32_t n : videes)
        if (relations.ArticleExiste(n)) service->SupprimerRelationCours(n, true);
    }
  }
  // j. k. The resources' modified weeks and the teacher statuses: left as
  // they were when nothing would be left.
  const auto decalerSiNonVide = [N](auto& ATable, auto AChamp) {
    for (const uint32_t n : ATable.GetNumerosArticles()) {
      const TypeDomaine avant = ATable.Lire(n).*AChamp;
      const TypeDomaine d = DecalerDomaine(avant, N);
      // For example, a status applied to weeks 1 and 2 keeps these weeks under a shift of 3, where
      // an availability would have been deleted.
      if (d.EstVide() || d == avant) continue;
      auto r = ATable.Lire(n);
      r.*AChamp = d;
      ATable.ModifierArticle(n, r);
    }
  };
  decalerSiNonVide(*b.XiRessource(), &TypeRessource::DomaineModifie);
  decalerSiNonVide(*b.XiStatutProfesseur(), &TypeStatutProfesseur::DomaineApplication);
}

// Puts the courses in order after DecalerTables, relying on the weeks and counts it has written.
// Children come before fathers, since a father is judged by the children it has left. A deletion,
// a compaction or a coherence check that fails raises, and the whole change of date goes back.
void TServiceParametresTemps::NettoyerCours() {
  TBaseXiKS& b = *BaseXiKS();
  TXiCours& cours = *b.XiCours();
  TypeModifiant auteur;
  b.XiCopieUtilisateur()->ModifiantCourant(auteur);
  const TNotifieurDebutFinOperationCours operation =
      TOperationUtilisateur::SetOperation(TypeOperationUtilisateur::TO_CoursDecalageSemaine, b, auteur);
  // 1. The courses left without weeks.
  std::vector<uint32_t> vides, peres;
  for (const uint32_t n : cours.GetNumerosArticles()) {
    const TypeCours& c = cours.Lire(n);
    // Fathers still carry their weeks from before the shift, so they are set aside and not judged
    // on them.
    if (c.ParenteCours == TypeParenteCours::CoursPere) {
      peres.push_back(n);
      continue;
    }
    // A movable course is judged by the weeks it could take, a fixed one by those it occupies. A
    // count of 0 is enough to delete either.
    if (c.NombreSemaines == 0 || (bool(c.CoursMobile) ? c.DomainePotentiel.EstVide() : c.DomaineCours.EstVide()))
      vides.push_back(n);
  }
  Ptr<IServiceCours> service;
  const auto serviceCours = [&]() -> IServiceCours& {
    if (!service) service = ServiceTempsRequis<IServiceCours>(ListeProxies());
    return *service;
  };
  // Supprimer can report its failure in the result without throwing; left unread, a course without
  // weeks would stay in the base.
  const auto supprimer = [&](uint32_t ACours) {
    const Ptr<IResultat> resultat = serviceCours().Supprimer(ACours);
    if (resultat && resultat->EstErreur()) resultat->CreerException()->Declencher();
  };
  for (const uint32_t n : vides)
    if (cours.ArticleExiste(n)) supprimer(n);
  // 2. Fathers: recomputed from their children, or deleted without any.
  TCardinalDynArray restants;
  for (const uint32_t p : peres) {
    if (!cours.ArticleExiste(p)) continue;
    // Its children may all have gone in the first step; such a father is deleted, as nothing is
    // left to recompute it from.
    if (b.XiRelationParenteCours()->NumerosCoursFils(p).empty()) {
      supprimer(p);
      continue;
    }
    RecalculerCoursPere(p, true);
    restants.push_back(p);
  }
  // 3. Their families compacted.
  if (!restants.empty()) {
    TCardinalDynArray destination;
    // All or nothing, unlike the bulk calls that go on after an error: a family that cannot be
    // compacted raises on the next line.
    const Ptr<IResultat> resultat = serviceCours().CompacterTableau(restants, destination, OTemps::OOT_AnnulerSiErreur);
    if (resultat && resultat->EstErreur()) resultat->CreerException()->Declencher();
  }
  // 4. Every course coherent, else the whole change goes back.
  if (FControleCoherence)
    for (const uint32_t n : cours.GetNumerosArticles())
      if (!FControleCoherence(n)) LeverTemps<TResultatBaseAnnulationTraitementAvecErreur>();
}

// Handles the rows that hold real dates. These do not move when weeks are renumbered, so they are
// only compared with the limits of the new year and cut or removed.
void TServiceParametresTemps::NettoyerDates(TDateTime APremiere, TDateTime ADerniere) {
  TBaseXiKS& b = *BaseXiKS();
  // 1. Assignments outside the year.
  std::vector<uint32_t> devoirs;
  for (const uint32_t n : b.XiDevoir()->GetNumerosArticles()) {
    const double d = b.XiDevoir()->Lire(n).DateDevoir;
    if (d < double(APremiere) || d > double(ADerniere)) devoirs.push_back(n);
  }
  if (!devoirs.empty()) {
    const Ptr<IServiceDevoir> service = ServiceTempsRequis<IServiceDevoir>(ListeProxies());
    for (const uint32_t n : devoirs)
      if (b.XiDevoir()->ArticleExiste(n)) service->Supprimer(n, false);
  }
  // 2. Grading periods clipped to the year; one left outside deleted.
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  TCardinalDynArray horsAnnee;
  for (const uint32_t n : periodes.GetNumerosArticles()) {
    TypePeriodeNotation p = periodes.Lire(n);
    const TypePeriodeNotation avant = p;
    // A period running over the first date keeps its part inside the year. One returned as false
    // is set aside: its copy is not written, and the loop below removes it with what depends on
    // it.
    if (!ClipperDates(p.DateDebut, p.DateFin, APremiere, ADerniere)) {
      horsAnnee.push_back(n);
      continue;
    }
    if (double(p.DateDebut) != double(avant.DateDebut) || double(p.DateFin) != double(avant.DateFin))
      periodes.ModifierArticle(n, p);
  }
  Ptr<IServicePeriodeNotation> servicePeriodes;
  for (const uint32_t n : horsAnnee) {
    // Its assignments, then the appraisals of the services graded in it, then the period.
    std::vector<uint32_t> siens;
    // The links join an assignment, a resource and a period, so an assignment given to two classes
    // can be listed twice. That is why its existence is tested again before each deletion.
    for (const uint32_t l : b.XiRelationDevoirRessourcePeriodeNotation()->GetNumerosArticles()) {
      const TypeRelationDevoirRessourcePeriodeNotation& r = b.XiRelationDevoirRessourcePeriodeNotation()->Lire(l);
      if (r.NumeroPeriodeNotation == n) siens.push_back(r.NumeroDevoir);
    }
    if (!siens.empty()) {
      const Ptr<IServiceDevoir> service = ServiceTempsRequis<IServiceDevoir>(ListeProxies());
      for (const uint32_t d : siens)
        if (b.XiDevoir()->ArticleExiste(d)) service->Supprimer(d, false);
    }
    std::vector<uint32_t> liensServices, appreciations;
    for (const uint32_t l : b.XiRelationPeriodeNotationServiceNotation()->GetNumerosArticles())
      if (b.XiRelationPeriodeNotationServiceNotation()->Lire(l).NumeroPeriodeNotation == n) liensServices.push_back(l);
    // An appraisal does not name its period but the link between the period and a graded service,
    // so the links of the period are collected first and the appraisals then matched against them.
    for (const uint32_t a : b.XiAppreciation()->GetNumerosArticles()) {
      const uint32_t lien = b.XiAppreciation()->Lire(a).NumeroRelationPeriodeNotationServiceNotation;
      if (std::find(liensServices.begin(), liensServices.end(), lien) != liensServices.end()) appreciations.push_back(a);
    }
    if (!appreciations.empty()) {
      const Ptr<IServiceAppreciation> service = ServiceTempsRequis<IServiceAppreciation>(ListeProxies());
      for (const uint32_t a : appreciations)
        if (b.XiAppreciation()->ArticleExiste(a)) service->Supprimer(a, false);
    }
    if (!servicePeriodes) servicePeriodes = ServiceTempsRequis<IServicePeriodeNotation>(ListeProxies());
    servicePeriodes->Supprimer(TCardinalDynArray{n}, OTemps::OOT_ContinuerSiErreur);
  }
  // 3. The classes' own dates of a period, clipped; cleared when left outside.
  TXiRelationRessourcePeriodeNotation& liens = *b.XiRelationRessourcePeriodeNotation();
  for (const uint32_t n : liens.GetNumerosArticles()) {
    if (!liens.ArticleExiste(n)) continue;
    TypeRelationRessourcePeriodeNotation r = liens.Lire(n);
    const TypeRelationRessourcePeriodeNotation avant = r;
    if (ClipperDates(r.DateDebut, r.DateFin, APremiere, ADerniere)) {
      if (double(r.DateDebut) != double(avant.DateDebut) || double(r.DateFin) != double(avant.DateFin))
        liens.ModifierArticle(n, r);
      continue;
    }
    if (!servicePeriodes) servicePeriodes = ServiceTempsRequis<IServicePeriodeNotation>(ListeProxies());
    // Clearing goes through the service, with 0 as the date that means not set. The start and the
    // end have a call each, and both are needed to leave no half-open interval.
    const TCardinalDynArray ressource{r.NumeroRessource};
    servicePeriodes->ModifierDateDebutDeRessources(r.NumeroPeriodeNotation, ressource, TDateTime(0),
                                                   OTemps::OOT_ContinuerSiErreur);
    servicePeriodes->ModifierDateFinDeRessources(r.NumeroPeriodeNotation, ressource, TDateTime(0),
                                                 OTemps::OOT_ContinuerSiErreur);
  }
}

// Shifts the cancelled weeks of the courses, then those of each resource linked to a cancellation.
// With N = 4, a cancellation of weeks 3 to 6 keeps weeks 1 and 2, and a resource link covering
// week 3 alone is deleted.
void TServiceParametresTemps::DecalerAnnulations(int32_t N) {
  TBaseXiKS& b = *BaseXiKS();
  TXiAnnulationCours& annulations = *b.XiAnnulationCours();
  TXiRelationAnnulationCoursRessource& liens = *b.XiRelationAnnulationCoursRessource();
  std::vector<uint32_t> videes;
  for (const uint32_t n : annulations.GetNumerosArticles()) {
    TypeAnnulationCours a = annulations.Lire(n);
    a.DomaineAnnulation = DecalerDomaine(a.DomaineAnnulation, N);
    if (a.DomaineAnnulation.EstVide()) {
      // Neither the row nor its resource links are touched here: the whole cancellation is left to
      // its service after the walk.
      videes.push_back(n);
      continue;
    }
    annulations.ModifierArticle(n, a);
    std::vector<uint32_t> liensVides;
    for (const uint32_t l : liens.IdentsParAnnulation(n)) {
      TypeRelationAnnulationCoursRessource r = liens.Lire(l);
      r.DomaineRelation = DecalerDomaine(r.DomaineRelation, N);
      if (r.DomaineRelation.EstVide())
        liensVides.push_back(l);
      else
        liens.ModifierArticle(l, r);
    }
    for (const uint32_t l : liensVides) liens.SupprimerArticle(l);
  }
  if (videes.empty()) return;
  const Ptr<IServiceAnnulationCours> service = ServiceTempsRequis<IServiceAnnulationCours>(ListeProxies());
  TypeDomaine toutes;
  // The service takes the weeks to remove. The stored row still has its old numbers, so the whole
  // year is passed and not a shifted set.
  toutes.AjouterIntervalle(1, 52);
  for (const uint32_t n : videes) service->Supprimer(n, toutes);
}

// The new year starts without its dated data. Requests, absences, roll calls, assignments and
// appraisals go first, and an error there refuses the whole change; the grading periods are then
// dated again. The timetable and the internships are emptied last and on request, and a refusal
// from their services is ignored.
void TServiceParametresTemps::RemettreAZero(TDateTime APremiere, bool ADepositionnerCours,
                                            bool ASupprimerCoursEtService, bool ASupprimerStage) {
  TBaseXiKS& b = *BaseXiKS();
  // a. What was dated, deleted through the services that keep it.
  SupprimerDemandes(b.XiDemandeReservation()->GetNumerosArticles());
  if (const TCardinalDynArray absences = b.XiAbsenceEleve()->GetNumerosArticles(); !absences.empty())
    LeverSiErreurTemps(ServiceTempsRequis<IServiceAbsenceEleve>(ListeProxies())
                           ->SupprimerTableau(absences, OTemps::OOT_ContinuerSiErreur));
  if (const TCardinalDynArray appels = b.XiAppel()->GetNumerosArticles(); !appels.empty())
    LeverSiErreurTemps(
        ServiceTempsRequis<IServiceAppel>(ListeProxies())->SupprimerTableau(appels, OTemps::OOT_ContinuerSiErreur));
  if (b.XiDevoir()->NombreArticles() > 0) {
    const Ptr<IServiceDevoir> devoirs = ServiceTempsRequis<IServiceDevoir>(ListeProxies());
    // The existence test covers a row that an earlier deletion in the same loop may have taken
    // along.
    for (const uint32_t n : b.XiDevoir()->GetNumerosArticles())
      if (b.XiDevoir()->ArticleExiste(n)) devoirs->Supprimer(n, false);
  }
  if (b.XiAppreciation()->NombreArticles() > 0) {
    const Ptr<IServiceAppreciation> appreciations = ServiceTempsRequis<IServiceAppreciation>(ListeProxies());
    for (const uint32_t n : b.XiAppreciation()->GetNumerosArticles())
      if (b.XiAppreciation()->ArticleExiste(n)) appreciations->Supprimer(n, false);
  }
  // b. The classes' own dates of the grading periods, reset.
  TXiRelationRessourcePeriodeNotation& liens = *b.XiRelationRessourcePeriodeNotation();
  for (const uint32_t n : liens.GetNumerosArticles()) {
    TypeRelationRessourcePeriodeNotation r = liens.Lire(n);
    r.DateDebut = TDateTime(0);
    r.DateFin = TDateTime(0);
    // The closing is reset with the dates: a class closed in the old year would otherwise start
    // the new one closed.
    r.EstCloture = false;
    r.EstClotureAuto = true;
    liens.ModifierArticle(n, r);
  }
  // c. d. The grading periods: undated outside a calendar; laid end to end
  // from the first date inside one (39 div k weeks each; a calendar
  // without periods has nothing to lay).
  TXiPeriodeNotation& periodes = *b.XiPeriodeNotation();
  const std::vector<uint32_t> ordre = NumerosDansLOrdre<TypePeriodeNotation>(periodes.Index(1));
  std::vector<std::vector<uint32_t>> parCalendrier;
  uint32_t calendrierCourant = 0;
  for (const uint32_t n : ordre) {
    TypePeriodeNotation p = periodes.Lire(n);
    if (p.NumeroCalendrierNotation == 0) {
      if (double(p.DateDebut) == 0 && double(p.DateFin) == 0) continue;
      p.DateDebut = TDateTime(0);
      p.DateFin = TDateTime(0);
      periodes.ModifierArticle(n, p);
      continue;
    }
    // A new group starts when the calendar differs from that of the row before, so the index must
    // give the periods of a calendar one after the other. Split in two groups, a calendar would
    // have both parts laid from the first date. Calendar 0 has been dealt with above and does not
    // reach this line.
    if (parCalendrier.empty() || p.NumeroCalendrierNotation != calendrierCourant) parCalendrier.emplace_back();
    calendrierCourant = p.NumeroCalendrierNotation;
    parCalendrier.back().push_back(n);
  }
  for (const std::vector<uint32_t>& siennes : parCalendrier) {
    // A group is created together with its first period, so the divisor is at least 1. Three
    // periods get 13 weeks each; two get 19, the division dropping the remainder. Beyond 39
    // periods the result is 0, and each one starts and ends on the same day.
    const int32_t semaines = 39 / int32_t(siennes.size());
    double debut = APremiere;
    for (const uint32_t n : siennes) {
      TypePeriodeNotation p = periodes.Lire(n);
      p.DateDebut = TDateTime(debut);
      p.DateFin = TDateTime(debut + 7.0 * semaines);
      periodes.ModifierArticle(n, p);
      // The next period starts the day after this one ends, so that no day belongs to two. With 13
      // weeks, the first goes from day D to D + 91 and the second starts at D + 92.
      debut = double(p.DateFin) + 1;
    }
  }
  // e. The elapsed grading periods closed.
  if (Ptr<IServicePeriodeNotation> service = ServiceTemps<IServicePeriodeNotation>(ListeProxies()))
    service->CloturerPeriodesEcoulees();
  // f. g. h. On request, the timetable emptied; a neighbour's refusal is let go.
  const TCardinalDynArray tousCours = b.XiCours()->GetNumerosArticles();
  TypeDomaine toutes;
  toutes.AjouterIntervalle(1, 52);
  if (ADepositionnerCours && !tousCours.empty()) {
    // Looked up outside IgnorerRefus: a missing service refuses the whole change, while a refusal
    // by the service itself is ignored.
    const Ptr<IServiceCours> service = ServiceTempsRequis<IServiceCours>(ListeProxies());
    TCardinalDynArray verrouilles;
    for (const uint32_t n : tousCours) {
      // Courses in these two states are unlocked before the attempt to take them off the
      // timetable.
      const ETemps etat = b.XiCours()->Lire(n).Etat;
      if (etat == ETemps::Impose || etat == ETemps::TjsPose) verrouilles.push_back(n);
    }
    // Unlocking and un-placing have a transaction each, so a refusal of one does not undo the
    // other, and un-placing is tried even when unlocking was refused.
    IgnorerRefus(*this, [&] {
      if (!verrouilles.empty()) service->DeverrouillerTableau(verrouilles, OTemps::OOT_ContinuerSiErreurRetourSucces);
    });
    IgnorerRefus(*this, [&] {
      TCardinalDynArray destination;
      service->DepositionnerTableau(tousCours, true, toutes, 0, destination, OTemps::OOT_ContinuerSiErreurRetourSucces);
    });
  }
  if (ASupprimerCoursEtService) {
    if (!tousCours.empty()) {
      const Ptr<IServiceCours> service = ServiceTempsRequis<IServiceCours>(ListeProxies());
      IgnorerRefus(*this, [&] {
        // The numbers are read again here and not taken from tousCours, since the un-placing above
        // may have changed which courses exist.
        service->SupprimerTableau(b.XiCours()->GetNumerosArticles(), toutes, false, true, false, 0,
                                  OTemps::OOT_ContinuerSiErreur);
      });
    }
    // The grading services go after the courses and in a transaction of their own, so that a
    // refusal there does not bring the deleted courses back.
    const TCardinalDynArray services = b.XiServiceNotation()->GetNumerosArticles();
    if (!services.empty()) {
      const Ptr<IServiceServiceNotation> service = ServiceTempsRequis<IServiceServiceNotation>(ListeProxies());
      IgnorerRefus(*this, [&] { service->Supprimer(services, OTemps::OOT_ContinuerSiErreur); });
    }
  }
  if (ASupprimerStage) {
    const TCardinalDynArray stages = b.XiStage()->GetNumerosArticles();
    if (!stages.empty()) {
      const Ptr<IServiceStage> service = ServiceTempsRequis<IServiceStage>(ListeProxies());
      IgnorerRefus(*this, [&] { service->SupprimerTableau(stages, OTemps::OOT_ContinuerSiErreur); });
    }
  }
}

void EnregistrerServiceParametresTemps() {
  EnregistrerFabriqueServiceKS("TServiceParametresTemps", &FabriquerServiceParametresTemps);
}

// Uses the same name as the registration, which is the key under which the maker was stored.
void RetirerServiceParametresTemps() { RetirerFabriqueServiceKS("TServiceParametresTemps"); }

KS_CLASSE_DEFINIE(TServiceParametresTemps)

}  // namespace ks
