/*
 * Edits the periods of calendars and the public holidays of a planning base. Public changes check
 * the right and their input before they write; the SansDroit methods do the work without the
 * right's check, so array operations and deletions can reuse them after a single one. Changes to
 * spans of holidays take three steps: Jours copies the table, a free function works out a list of
 * changes without touching the base, and Appliquer writes that list in one transaction. Deleting a
 * period relies on the exchange of ranks to close the gap it would leave.
 */
#include "services/timetable/ServicesPeriodes.h"

#include <algorithm>

#include "database/distant/ResultatsTableau.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Periode.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// Ties each number parameter to its table; the entries without a third field keep the default of
// TypeLiaisonParametre. The strings repeat method and parameter names, so the compiler won't
// notice a rename that leaves one behind.
constexpr TypeLiaisonParametre LiaisonsPeriode[] = {
    {"Creer", "ANumeroCalendrier", TTL::Calendrier},
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroPeriode"},
    {"ModifierDomaine", "ANumeroPeriode"},
    {"ModifierOrdre", "ANumeroPeriode"},
    {"ModifierCouleur", "ANumeroPeriode"},
    {"ModifierCouleurTableau", "ATableauPeriodes.Elements"},
    {"Supprimer", "ANumeroPeriode"},
    {"SupprimerTableau", "ATableauPeriodes.Elements"},
};

constexpr TypeLiaisonParametre LiaisonsJourFerie[] = {
    {"Ajouter", "ANumeroCree"},
    {"Supprimer", "ANumeroJourFerie"},
};

void FabriquerServicePeriode(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePeriode>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceJourFerie(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceJourFerie>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- the interval arithmetic of holidays -------------------------------------------------

TypeListeModifsJours ModifsAjoutJourFerie(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                          TDateTime AFin) {
  TypeListeModifsJours modifs;
  double debut = ADebut, fin = AFin;
  // Every holiday that overlaps the span or touches it (a day apart) joins it.
  for (const TypeJourFerieModifie& j : AJours) {
    // Dates count in days, so the margin of 1 makes neighbours join: adding 10 to 12 next to a
    // holiday 13 to 15 passes (13 <= 13) and gives 10 to 15, while adding 10 to 11 fails (13 <=
    // 12). The test uses the span as given, not the one grown so far, so a holiday that touches
    // only an absorbed one stays apart and the table's order doesn't matter.
    if (j.DateDebut <= double(AFin) + 1 && j.DateFin >= double(ADebut) - 1) {
      debut = std::min(debut, double(j.DateDebut));
      fin = std::max(fin, double(j.DateFin));
      modifs.ASupprimer.push_back(j.Numero);
    }
  }
  // Number 0 asks Appliquer to create. There is exactly one such entry even when nothing was
  // absorbed, so Ajouter always gets the number of a new holiday and the absorbed ones lose
  // theirs.
  modifs.AModifier.push_back({0, debut, fin});
  return modifs;
}

TypeListeModifsJours ModifsSuppressionPeriode(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                              TDateTime AFin) {
  TypeListeModifsJours modifs;
  const double debut = ADebut, fin = AFin;
  for (const TypeJourFerieModifie& j : AJours) {
    const double jd = j.DateDebut, jf = j.DateFin;
    if (jd > fin || jf < debut) continue;  // apart
    // The order of the tests matters. Once "apart" and "inside" are excluded, a holiday that
    // starts before the span either goes past its end or stops within it, and the last branch can
    // only be one that starts within the span and ends after it.
    if (debut <= jd && jf <= fin) {
      modifs.ASupprimer.push_back(j.Numero);  // inside
    } else if (jd < debut && fin < jf) {  // around: cut in two
      // The first piece keeps the holiday's number and the second is created. Taking 12 to 13 out
      // of 10 to 15 leaves 10 to 11 (12 - 1) under the old number and 14 to 15 (13 + 1) under a
      // new one. The shortened piece comes first, so the two never overlap while the list is
      // applied.
      modifs.AModifier.push_back({j.Numero, jd, debut - 1});
      modifs.AModifier.push_back({0, fin + 1, jf});
    } else if (jd < debut) {
      modifs.AModifier.push_back({j.Numero, jd, debut - 1});  // across the start
    } else {
      modifs.AModifier.push_back({j.Numero, fin + 1, jf});  // across the end
    }
  }
  return modifs;
}

TypeListeModifsJours ModifsSuppressionHorsDates(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                                TDateTime AFin) {
  TypeListeModifsJours modifs;
  const double debut = ADebut, fin = AFin;
  for (const TypeJourFerieModifie& j : AJours) {
    const double jd = j.DateDebut, jf = j.DateFin;
    // A holiday already within the dates gets no entry and is not rewritten. Keeping 1 to 20 turns
    // 18 to 25 into 18 to 20 and deletes 30 to 31.
    if (jf < debut || jd > fin)
      modifs.ASupprimer.push_back(j.Numero);
    else if (jd < debut || jf > fin)
      modifs.AModifier.push_back({j.Numero, std::max(jd, debut), std::min(jf, fin)});
  }
  return modifs;
}

// --- periods -----------------------------------------------------------------------------

TServicePeriode::TServicePeriode(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPeriode(), IServicePeriode::IID,
                          LiaisonsPeriode) {}

// The span views a constexpr array at namespace scope, so it stays valid after the call.
std::span<const TypeLiaisonParametre> TServicePeriode::LiaisonsDeclarees() { return LiaisonsPeriode; }

void TServicePeriode::Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrier, const TypeDomaine& ADomaine,
                            const uint32_t& AOrdre, uint32_t& ANumeroCree) {
  // Set before any check, so a caller's old value can't pass for a new period when the calendar is
  // full.
  ANumeroCree = 0;
  Exiger(Droit::ModifierCalendriers);
  VerifierLibelleSaisi(ALibelle);
  TBaseXiKS& base = *BaseXiKS();
  // Number 0 stands for no calendar and skips the existence check. Such periods are still counted
  // together by the limit below, under calendar 0.
  if (ANumeroCalendrier != 0) base.XiCalendrier()->ControlerArticleExiste(ANumeroCalendrier);
  TXiPeriode& periodes = *base.XiPeriode();
  // A full calendar takes no more (and says so by the number 0).
  if (periodes.IdentsParCalendrier(ANumeroCalendrier).size() >= std::size_t(cMaxPeriodesCalendrier)) return;
  TypePeriode periode;
  // Fills the fields that Creer has no parameter for, such as the colour, before the given values
  // are set over the defaults.
  periodes.InitialiserNouvelArticle(periode);
  periode.Libelle = ALibelle;
  periode.NumeroCalendrier = ANumeroCalendrier;
  periode.Domaine = ADomaine;
  periode.Ordre = AOrdre;
  // Within the call's transaction: a crash before its commit keeps nothing.
  ANumeroCree = periodes.CreerArticle(periode);
}

void TServicePeriode::ModifierLibelle(uint32_t ANumeroPeriode, const QString& ALibelle) {
  Exiger(Droit::ModifierCalendriers);
  VerifierLibelleSaisi(ALibelle);
  TXiPeriode& periodes = *BaseXiKS()->XiPeriode();
  VerifierArticleModifiable(&periodes, ANumeroPeriode);
  // The whole record is read, changed in one field and written back, so the other fields keep
  // their values.
  TypePeriode periode = periodes.Lire(ANumeroPeriode);
  periode.Libelle = ALibelle;
  periodes.ModifierArticle(ANumeroPeriode, periode);
}

void TServicePeriode::ModifierDomaine(uint32_t ANumeroPeriode, const TypeDomaine& ADomaine) {
  Exiger(Droit::ModifierCalendriers);
  TXiPeriode& periodes = *BaseXiKS()->XiPeriode();
  VerifierArticleModifiable(&periodes, ANumeroPeriode);
  TypePeriode periode = periodes.Lire(ANumeroPeriode);
  periode.Domaine = ADomaine;
  periodes.ModifierArticle(ANumeroPeriode, periode);
}

void TServicePeriode::ModifierOrdre(uint32_t ANumeroPeriode, const uint32_t& AOrdre) {
  Exiger(Droit::ModifierCalendriers);
  ModifierOrdreSansDroit(ANumeroPeriode, AOrdre);
}

// Exchanges ranks without checking the right: the caller must have done so. SupprimerSansDroit
// calls it repeatedly.
void TServicePeriode::ModifierOrdreSansDroit(uint32_t ANumeroPeriode, uint32_t AOrdre) {
  TXiPeriode& periodes = *BaseXiKS()->XiPeriode();
  VerifierArticleModifiable(&periodes, ANumeroPeriode);
  TypePeriode periode = periodes.Lire(ANumeroPeriode);
  // Without this test the search below would find the period itself and exchange it with itself.
  if (periode.Ordre == AOrdre) return;
  const uint32_t autre = periodes.NumeroParCalendrierEtOrdre(periode.NumeroCalendrier, AOrdre);
  if (autre == 0) return;
  // The two ranks exchanged, the other parked meanwhile (ranks are unique in a calendar).
  TTransactionService transaction(*this);
  TypePeriode echangee = periodes.Lire(autre);
  // The old rank is saved before it is overwritten. For A at 1 and C at 3, asking 3 for A parks C,
  // writes A at 3, then gives C rank 1; at no step do two periods of the calendar share a rank.
  const uint32_t ancien = periode.Ordre;
  echangee.Ordre = cOrdrePeriodeEchange;
  periodes.ModifierArticle(autre, echangee);
  periode.Ordre = AOrdre;
  periodes.ModifierArticle(ANumeroPeriode, periode);
  echangee.Ordre = ancien;
  periodes.ModifierArticle(autre, echangee);
  transaction.Terminer(nullptr);
}

void TServicePeriode::ModifierCouleur(uint32_t ANumeroPeriode, TColor ACouleur) {
  Exiger(Droit::ModifierCalendriers);
  VerifierCouleurSaisie(ACouleur);
  ModifierCouleurSansDroit(ANumeroPeriode, ACouleur);
}

void TServicePeriode::ModifierCouleurSansDroit(uint32_t ANumeroPeriode, TColor ACouleur) {
  TXiPeriode& periodes = *BaseXiKS()->XiPeriode();
  VerifierArticleModifiable(&periodes, ANumeroPeriode);
  TypePeriode periode = periodes.Lire(ANumeroPeriode);
  periode.Couleur = ACouleur;
  periodes.ModifierArticle(ANumeroPeriode, periode);
}

Ptr<IResultat> TServicePeriode::ModifierCouleurTableau(std::span<const uint32_t> ATableauPeriodes, TColor ACouleur,
                                                       TypeOptionOperationTableau AOption) {
  // Option, right and colour are checked once for the whole array, before any period is touched.
  // The lambda therefore calls the variant that checks only the period itself.
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCalendriers);
  VerifierCouleurSaisie(ACouleur);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiPeriode(), ATableauPeriodes, AOption,
                                  [&](uint32_t APeriode) -> Ptr<IResultat> {
                                    ModifierCouleurSansDroit(APeriode, ACouleur);
                                    return nullptr;
                                  });
}

void TServicePeriode::Supprimer(uint32_t ANumeroPeriode) {
  Exiger(Droit::ModifierCalendriers);
  SupprimerSansDroit(ANumeroPeriode);
}

void TServicePeriode::SupprimerSansDroit(uint32_t ANumeroPeriode) {
  TXiPeriode& periodes = *BaseXiKS()->XiPeriode();
  // Checked before the ranks move, so a period that can't be deleted is refused with the
  // calendar's order unchanged.
  VerifierArticleSupprimable(&periodes, ANumeroPeriode);
  TTransactionService transaction(*this);
  const TypePeriode periode = periodes.Lire(ANumeroPeriode);
  // To the last rank, the later periods moving up one.
  const uint64_t nombre = periodes.IdentsParCalendrier(periode.NumeroCalendrier).size();
  // The bound counts the period itself, which is still in the table. With A 1, B 2, C 3, deleting
  // A exchanges it with B (B 1, A 2), then with C (C 2, A 3), and A goes last. The 64-bit counter
  // keeps the + 1 from wrapping to 0 at the highest 32-bit rank.
  for (uint64_t ordre = uint64_t(periode.Ordre) + 1; ordre <= nombre; ++ordre)
    ModifierOrdreSansDroit(ANumeroPeriode, uint32_t(ordre));
  periodes.SupprimerArticle(ANumeroPeriode);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePeriode::SupprimerTableau(std::span<const uint32_t> ATableauPeriodes,
                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCalendriers);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiPeriode(), ATableauPeriodes, AOption,
                                  [this](uint32_t APeriode) -> Ptr<IResultat> {
                                    // Rank and count are read again for each period, so the shifts
                                    // caused by earlier deletions of the same array are taken into
                                    // account.
                                    SupprimerSansDroit(APeriode);
                                    return nullptr;
                                  });
}

// --- public holidays ---------------------------------------------------------------------

TServiceJourFerie::TServiceJourFerie(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiJourFerie(), IServiceJourFerie::IID,
                          LiaisonsJourFerie) {}

std::span<const TypeLiaisonParametre> TServiceJourFerie::LiaisonsDeclarees() { return LiaisonsJourFerie; }

// Returns copies of the numbers and dates, so the changes can be worked out from a fixed picture
// of the table.
std::vector<TypeJourFerieModifie> TServiceJourFerie::Jours() {
  TXiJourFerie& jours = *BaseXiKS()->XiJourFerie();
  std::vector<TypeJourFerieModifie> liste;
  for (const uint32_t n : jours.Numeros()) {
    const TypeJourFerie& j = jours.Lire(n);
    liste.push_back({n, j.DateDebut, j.DateFin});
  }
  return liste;
}

uint32_t TServiceJourFerie::Appliquer(const TypeListeModifsJours& AModifs) {
  TXiJourFerie& jours = *BaseXiKS()->XiJourFerie();
  uint32_t cree = 0;
  TTransactionService transaction(*this);
  // Deletions come first, so a merged holiday is not created beside those it replaces.
  for (const uint32_t n : AModifs.ASupprimer) jours.SupprimerArticle(n);
  for (const TypeJourFerieModifie& m : AModifs.AModifier) {
    // A new holiday starts from the table's defaults, an existing one from its stored record; only
    // the two dates are then replaced.
    TypeJourFerie jour;
    if (m.Numero == 0)
      jours.InitialiserNouvelArticle(jour);
    else
      jour = jours.Lire(m.Numero);
    jour.DateDebut = m.DateDebut;
    jour.DateFin = m.DateFin;
    if (m.Numero == 0)
      cree = jours.CreerArticle(jour);
    else
      jours.ModifierArticle(m.Numero, jour);
  }
  transaction.Terminer(nullptr);
  return cree;
}

void TServiceJourFerie::Ajouter(TDateTime ADebut, TDateTime AFin, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierCalendriers);
  // Has to come before the arithmetic, which relies on ordered, finite dates: with a NaN, the
  // comparisons that sort holidays into cases would all be false.
  VerifierDatesSaisies(ADebut, AFin);
  ANumeroCree = Appliquer(ModifsAjoutJourFerie(Jours(), ADebut, AFin));
}

void TServiceJourFerie::Supprimer(uint32_t ANumeroJourFerie) {
  Exiger(Droit::ModifierCalendriers);
  TXiJourFerie& jours = *BaseXiKS()->XiJourFerie();
  // A single deletion needs no list of changes, so it goes straight to the table once the number
  // is known to exist.
  jours.ControlerArticleExiste(ANumeroJourFerie);
  jours.SupprimerArticle(ANumeroJourFerie);
}

void TServiceJourFerie::SupprimerPeriode(TDateTime ADebut, TDateTime AFin) {
  Exiger(Droit::ModifierCalendriers);
  VerifierDatesSaisies(ADebut, AFin);
  // The number Appliquer returns is dropped, so the caller isn't told the number of the second
  // piece when a holiday is cut in two.
  Appliquer(ModifsSuppressionPeriode(Jours(), ADebut, AFin));
}

void TServiceJourFerie::SupprimerHorsDates(TDateTime ADebut, TDateTime AFin) {
  Exiger(Droit::ModifierCalendriers);
  VerifierDatesSaisies(ADebut, AFin);
  Appliquer(ModifsSuppressionHorsDates(Jours(), ADebut, AFin));
}

// The names given here are the keys that RetirerServicesPeriodes must repeat to remove the same
// makers.
void EnregistrerServicesPeriodes() {
  EnregistrerFabriqueServiceKS("TServicePeriode", &FabriquerServicePeriode);
  EnregistrerFabriqueServiceKS("TServiceJourFerie", &FabriquerServiceJourFerie);
}

void RetirerServicesPeriodes() {
  RetirerFabriqueServiceKS("TServiceJourFerie");
  RetirerFabriqueServiceKS("TServicePeriode");
}

KS_CLASSE_DEFINIE(TServicePeriode)
KS_CLASSE_DEFINIE(TServiceJourFerie)

}  // namespace ks
