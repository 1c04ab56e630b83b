// The splitting of a course along its weeks (Fractionner) and the routines
// that give a new course its father, resources and protections.
#include <QString>
#include <algorithm>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/ParenteCours.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/ProtectionSalles.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using FracF = TypeGenreFractionnement;

// The three states in which a course counts as placed; any other state is treated as still to be
// placed.
bool FractionEtatPlace(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

[[noreturn]] void LeverResultatFraction(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

[[noreturn]] void LeverContexteFraction() { LeverResultatFraction(Nouveau<TResultatBaseContexteIncorrect>()); }

// The memo on one line: its line breaks as blanks.
QString MemoSurUneLigne(QString AMemo) {
  // The pair goes first: replaced one character at a time, "a\r\nb" would get two blanks instead
  // of one.
  AMemo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  AMemo.replace(QLatin1Char('\n'), QLatin1Char(' '));
  AMemo.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return AMemo;
}

}  // namespace

// --- a new course's father, resources and protections ----------------------------------

void TServiceCours::CreerRelationParente(uint32_t APere, uint32_t AFils) {
  TBaseXiKS& base = *BaseXiKS();
  // Both courses must exist before the link is written, which is why CreerFractionCours inserts
  // the new course before calling this.
  base.XiCours()->ControlerArticleExiste(APere);
  base.XiCours()->ControlerArticleExiste(AFils);
  TypeRelationParenteCours parente;
  base.XiRelationParenteCours()->InitialiserNouvelArticle(parente);
  parente.NumeroCoursPere = APere;
  parente.NumeroCoursFils = AFils;
  base.XiRelationParenteCours()->CreerArticle(parente);
}

// Replaces the copy's resource relations by the source's. The copy's own relations are deleted
// first, even when the source turns out to have none.
void TServiceCours::CopierRelationsCours(uint32_t ASource, uint32_t ACopie, bool ATesterSallesProtegees,
                                         const TypeDomaine& ADomaine) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t numero : relations.IdentsParCours(ACopie))
    if (relations.ArticleExiste(numero)) SupprimerRelationCours(numero, true);
  const TCardinalDynArray sources = relations.IdentsParCours(ASource);
  if (sources.empty()) return;
  for (const uint32_t numero : sources) {
    const TypeRelationCours q = relations.Lire(numero);
    if (ATesterSallesProtegees && SalleProtegeeContreUtilisateurCourant(base, q.NumeroRessource)) continue;
    // A relation on weeks 1 to 10 with ADomaine 3 to 12 is recreated on weeks 3 to 10; one with no
    // week in common is not copied.
    const TypeDomaine semaines = q.DomaineRelation * ADomaine;
    if (semaines.EstVide()) continue;
    CreerRelationCoursInterne(ACopie, q.NumeroRessource, semaines, ATesterSallesProtegees);
  }
}

void TServiceCours::CopierProtectionsCours(uint32_t ASource, uint32_t ACopie) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours source = base.XiCours()->Lire(ASource);
  const uint32_t proprietaireCopie = base.XiCours()->Lire(ACopie).Proprietaire;
  for (const uint32_t numero : base.XiProtectionCours()->IdentsParCours(ASource)) {
    const TypeAdministre administre = base.XiProtectionCours()->Lire(numero).Administre;
    if (administre.Genre == TypeGenreAdministre::User && administre.NumeroAdministre == proprietaireCopie) continue;
    try {
      CreerProtection(ACopie, administre.Genre, administre.NumeroAdministre);
    } catch (const Exception&) {
      // a grant that is refused or changes nothing is left out
    }
  }
  // Tested after the grants are copied, since one of them may already give the source's owner
  // access. An owner number of 0 is passed over.
  if (source.Proprietaire != 0 && CoursInaccessibleAUtilisateur(base, ACopie, source.Proprietaire)) {
    try {
      CreerProtection(ACopie, TypeGenreAdministre::User, source.Proprietaire);
    } catch (const Exception&) {
    }
  }
}

// --- splitting ------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::VerifierFractionnement(uint32_t ACours, const TypeDomaine& ASemaines,
                                                     int32_t ALecons) {
  const TypeCours k = BaseXiKS()->XiCours()->Lire(ACours);
  const bool superposable = k.Fractionnement == FracF::Superposable;
  // A fixed or placed course is measured against the weeks it occupies, a mobile one still to be
  // placed against the weeks it could take.
  const TypeDomaine c = !k.CoursMobile || FractionEtatPlace(k.Etat) ? k.DomaineCours : k.DomainePotentiel;
  // At least one lesson must be taken and at least one must stay: 3 of 10 passes, 4 of 4 is
  // refused. A fixed course must also keep a week. Superposable lifts the conditions on weeks, not
  // those on lessons.
  const bool refus = ALecons <= 0 || (ASemaines.EstVide() && !superposable) ||
                     ((ASemaines * c).EstVide() && !superposable) ||
                     (!k.CoursMobile && !superposable && (c - ASemaines).EstVide()) || ALecons >= k.NombreSemaines;
  if (refus) return Nouveau<TResultatBaseFractionnementImpossible>();
  return {};
}

// Splits a simple course or a child within one transaction. What VerifierFractionnement refuses is
// returned; a wrong context, a missing right or weeks outside the course are raised. An empty
// result means that the split was made.
Ptr<IResultat> TServiceCours::Fractionner(uint32_t ANumeroCours, const TypeDomaine& ADomaineScission,
                                          int32_t ANbSemainesScission, uint32_t& ANumeroCoursDansFraction,
                                          uint32_t& ANumeroCoursHorsFraction) {
  ANumeroCoursDansFraction = 0;
  ANumeroCoursHorsFraction = 0;
  // Weeks outside the year, or none at all, are no fraction.
  if (ADomaineScission.NombreSemaines() == 0 || (ADomaineScission.Valeur() & ~TypeDomaine::cMasque) != 0)
    LeverContexteFraction();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(TypeOperationUtilisateur::TO_CoursFractionnement);
  TTransactionService transaction(*this);
  ExigerModificationCours(ANumeroCours);
  const TypeCours k = BaseXiKS()->XiCours()->Lire(ANumeroCours);
  // A father is split only through its children, so a second split must name one of them.
  if (k.ParenteCours == TypeParenteCours::CoursPere) LeverContexteFraction();
  const bool place = FractionEtatPlace(k.Etat);
  const bool superposable = k.Fractionnement == FracF::Superposable;
  // Weeks the course cannot take are dropped: on a course of weeks 1 to 10, {9, 20} goes on as
  // {9}, while {20} leaves nothing and raises below.
  TypeDomaine fraction = ADomaineScission * k.DomainePotentiel;
  int32_t lecons = fraction.NombreSemaines();
  // Elsewhere the weeks alone decide the number of lessons. Here the caller's count is a ceiling:
  // 10 weeks with a request for 4 give 4.
  if (k.CoursMobile && !place) lecons = std::min(lecons, ANbSemainesScission);
  // Only lessons standing on the requested weeks count: a course placed on 1 and 2 and split on 1
  // to 5 yields 2.
  if (k.CoursMobile && place) lecons = (ADomaineScission * k.DomaineCours).NombreSemaines();
  if (fraction.EstVide()) LeverResultatFraction(Nouveau<TResultatBaseModificationHorsDomaine>());
  // The weeks that the split must use up entirely, checked once it is done. It stays empty for a
  // mobile superposable course, for which that check cannot fail.
  TypeDomaine reference;
  if (!k.CoursMobile)
    reference = k.DomainePotentiel;
  else if (!superposable)
    reference = k.DomaineCours;
  if (Ptr<IResultat> refus = VerifierFractionnement(ANumeroCours, fraction, lecons)) {
    transaction.Terminer(refus.get());
    return refus;
  }
  {
    // No compaction while the split is made.
    const TNiveauPlacementEleve niveau;
    Ptr<IResultat> refus;
    // fraction and lecons come back reduced by what the split took; the check against reference
    // below relies on this.
    FractionnerCoursCourant(ANumeroCours, fraction, refus, ANumeroCoursHorsFraction, ANumeroCoursDansFraction, lecons);
    if (refus) {
      ANumeroCoursDansFraction = 0;
      ANumeroCoursHorsFraction = 0;
      transaction.Terminer(refus.get());
      return refus;
    }
    // For a fixed course a week is left over when it belongs to the potential weeks but not to the
    // weeks of the course, since only the latter are taken.
    if (!(fraction * reference).EstVide()) LeverContexteFraction();
  }
  Journaliser(TypeOperationUtilisateur::TO_CoursFractionnement, ANumeroCours);
  transaction.Terminer(nullptr);
  return {};
}

// Carries out the split without checking rights or opening a transaction, both left to the caller.
// When AResultat holds a refusal, nothing has been written.
void TServiceCours::FractionnerCoursCourant(uint32_t ACours, TypeDomaine& ASemaines, Ptr<IResultat>& AResultat,
                                            uint32_t& ACoursHorsFraction, uint32_t& ACoursDansFraction,
                                            int32_t& ALecons) {
  TBaseXiKS& base = *BaseXiKS();
  TypeCours k = base.XiCours()->Lire(ACours);
  AResultat = VerifierFractionnement(ACours, ASemaines, ALecons);
  if (AResultat) return;
  const bool superposable = k.Fractionnement == FracF::Superposable;
  const TypeDomaine x = (k.CoursMobile ? k.DomainePotentiel : k.DomaineCours) * ASemaines;
  if (x.EstVide()) LeverContexteFraction();
  int32_t a = ALecons;
  if (!superposable) {
    a = std::min(ALecons, x.NombreSemaines());
    if (a > k.NombreSemaines) LeverContexteFraction();
  }
  const TypeDomaine potentiel = k.DomainePotentiel;
  const int32_t lecons = k.NombreSemaines;
  if (k.ParenteCours == TypeParenteCours::CoursSimple) {
    k.ParenteCours = TypeParenteCours::CoursPere;
    // Saved before the children are made: CreerFractionCours reads the course again, and it moves
    // the roll calls of a father but copies those of another source.
    base.XiCours()->ModifierArticle(ACours, k);
    // CreerFractionCours takes away the weeks and lessons it is given. With 10 lessons and x = {2,
    // 5, 8}, this child has 7 lessons on the other weeks; the next call takes away the complement
    // and 7 lessons, leaving 3 on x.
    ACoursHorsFraction = CreerFractionCours(ACours, ACours, x, a);
    ACoursDansFraction = CreerFractionCours(ACours, ACours, potentiel - x, lecons - a);
    // The father holds no curriculum link and no family membership of its own.
    TXiRelationCoursCursus& cursus = *base.XiRelationCoursCursus();
    // Deleted only after both children exist, because CreerFractionCours copies these links, and
    // the memberships below, from the father.
    for (const uint32_t lien : cursus.IdentsParCours(ACours)) cursus.SupprimerArticle(lien);
    TXiRelationFamille& familles = *base.XiRelationFamille();
    for (const uint32_t lien : familles.IdentsParElementEtGenre(ACours, TypeGenreFamilles::GF_Cours))
      familles.SupprimerArticle(lien);
  } else {
    const uint32_t pere = base.Requetes().Cours->GetCoursPere(ACours);
    if (pere == 0 || pere == ACours) LeverContexteFraction();
    // Requests and room links move to the father before the child is reduced, since the reduction
    // can delete the relations those links hang on.
    TransfererDemandesReservation(ACours, pere);
    TransfererLiensReservation(ACours, pere);
    // The sibling is made while the child still has all its weeks. A child of 7 lessons on 1, 3,
    // 4, 6, 7, 9, 10 split on {1, 3} gives a sibling of 5 on the last five weeks and keeps 2.
    // Reducing the child first would leave the sibling without weeks.
    ACoursHorsFraction = CreerFractionCours(ACours, pere, x, a);
    ReduireCoursFils(ACours, lecons - a, potentiel - x);
    ACoursDansFraction = ACours;
  }
  ALecons -= a;
  ASemaines = ASemaines - x;
}

uint32_t TServiceCours::CreerFractionCours(uint32_t ASource, uint32_t APere, const TypeDomaine& ASemaines,
                                           int32_t ALecons) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ASource);
  const TypeCours p = base.XiCours()->Lire(APere);
  if (k.NombreSemaines < ALecons) LeverContexteFraction();
  TypeCours copie = k;
  copie.Ident = 0;
  copie.ParenteCours = TypeParenteCours::CoursFils;
  copie.NombreSemaines = k.NombreSemaines - ALecons;
  copie.DomaineCours = k.DomaineCours - ASemaines;
  // The new course may use its own weeks and the potential weeks the father does not occupy. With
  // potential weeks 1 to 10 and a father on 1 and 2, a child without weeks gets 3 to 10, a child
  // on 1 and 2 gets 1 to 10.
  if (copie.Fractionnement != FracF::Superposable)
    copie.DomainePotentiel = (k.DomainePotentiel - p.DomaineCours) + copie.DomaineCours;
  // A part that has lost all its weeks cannot keep a placed state, so it waits to be placed again.
  if (copie.DomaineCours.EstVide() && FractionEtatPlace(copie.Etat)) copie.Etat = TypeEtatCours::APoser;
  copie.Memo = MemoSurUneLigne(k.Memo);
  const uint32_t nouveau = base.XiCours()->CreerArticle(copie);
  CreerRelationParente(APere, nouveau);
  CopierRelationsCours(ASource, nouveau, false, p.DomainePotentiel);
  Ptr<IResultat> ignore;
  DupliquerDisponibilitesCours(ASource, nouveau, ignore);
  TXiRelationCoursCursus& cursus = *base.XiRelationCoursCursus();
  for (const uint32_t lien : cursus.IdentsParCours(ASource)) {
    TypeRelationCoursCursus r = cursus.Lire(lien);
    r.Ident = 0;
    r.NumeroCours = nouveau;
    cursus.CreerArticle(r);
  }
  TXiAppel& appels = *base.XiAppel();
  for (const uint32_t appel : appels.IdentsParCours(ASource)) {
    TypeAppel r = appels.Lire(appel);
    if (k.ParenteCours == TypeParenteCours::CoursPere) {
      // A father's roll calls go to the new course (one it already has is dropped).
      if (appels.NumeroParCoursEtSemaine(nouveau, r.Semaine) != 0) {
        appels.SupprimerArticle(appel);
      } else {
        r.NumeroCours = nouveau;
        appels.ModifierArticle(appel, r);
      }
      continue;
    }
    try {
      r.Ident = 0;
      r.NumeroCours = nouveau;
      appels.CreerArticle(r);
    } catch (const Exception&) {
      // a copy the table refuses is left out
    }
  }
  // The memberships in families, through the families' service (none to copy: nothing asked of it).
  if (!base.XiRelationFamille()->IdentsParElementEtGenre(ASource, TypeGenreFamilles::GF_Cours).empty())
    ListeProxies()->GetService<IServiceFamille>()->DupliquerPourLElementDuGenre(ASource, TypeGenreFamilles::GF_Cours,
                                                                                nouveau);
  return nouveau;
}

void TServiceCours::ReduireCoursFils(uint32_t AFils, int32_t ALecons, const TypeDomaine& ASemaines) {
  TBaseXiKS& base = *BaseXiKS();
  TypeCours k = base.XiCours()->Lire(AFils);
  if (k.Fractionnement != FracF::Superposable) k.DomainePotentiel = k.DomainePotentiel - DomaineFreresPlaces(base, AFils);
  // ALecons and ASemaines are what leaves the child, not what it keeps: 7 lessons less 5 leave 2.
  k.NombreSemaines -= ALecons;
  k.DomaineCours = k.DomaineCours - ASemaines;
  if (!k.CoursMobile) k.DomainePotentiel = k.DomaineCours;
  base.XiCours()->ModifierArticle(AFils, k);
  // Called after the row is saved, because the restriction reads the weeks of the course back from
  // the base.
  if (!k.CoursMobile) RestreindreRelationsAuCours(AFils);
}

void TServiceCours::RestreindreRelationsAuCours(uint32_t ACours) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  if (k.CoursMobile && k.ParenteCours == TypeParenteCours::CoursFils) LeverContexteFraction();
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t numero : relations.IdentsParCours(ACours)) {
    const TypeRelationCours r = relations.Lire(numero);
    if ((r.DomaineRelation - k.DomaineCours).EstVide()) continue;
    const TypeDomaine semaines = r.DomaineRelation * k.DomaineCours;
    // For a course left on weeks 1 and 3, a relation on 1 to 10 is cut to 1 and 3, and one on 5
    // alone is deleted, through TServiceDonnee's own version of the routine.
    if (semaines.EstVide())
      TServiceDonnee::SupprimerRelationCours(numero);
    else
      ModifierRelationCours(numero, semaines);
  }
}

void TServiceCours::TransfererDemandesReservation(uint32_t AAbsorbe, uint32_t AGarde) {
  TXiDemandeReservation& demandes = *BaseXiKS()->XiDemandeReservation();
  if (demandes.NombreArticles() == 0) return;  // no request names the course
  for (const uint32_t numero : demandes.IdentsParCours(AAbsorbe)) {
    TypeDemandeReservation d = demandes.Lire(numero);
    d.NumeroCours = AGarde;
    demandes.ModifierArticle(numero, d);
  }
}

// A link points to a course's relation with a room, not to the course, so it is re-aimed at the
// kept course's relation with the same room.
void TServiceCours::TransfererLiensReservation(uint32_t AAbsorbe, uint32_t AGarde) {
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationCours& relations = *base.XiRelationCours();
  TXiRelationDemandeReservationRelationCours& liens = *base.XiRelationDemandeReservationRelationCours();
  if (liens.NombreArticles() == 0) return;  // no link to move
  for (const uint32_t numero : relations.IdentsParCours(AAbsorbe)) {
    const TypeRelationCours q = relations.Lire(numero);
    if (!base.XiRessource()->ArticleExiste(q.NumeroRessource) ||
        base.XiRessource()->Lire(q.NumeroRessource).Genre != TypeGenreRessource::Salle)
      continue;
    // Without a relation to that room on the kept course, the links stay where they are; with
    // several, the first one takes them all.
    const TCardinalDynArray siennes = relations.IdentsParCoursEtRessource(AGarde, q.NumeroRessource);
    if (siennes.empty()) continue;
    for (const uint32_t lien : liens.IdentsParRelationCours(numero)) {
      TypeRelationDemandeReservationRelationCours l = liens.Lire(lien);
      l.NumeroRelationCours = siennes.front();
      liens.ModifierArticle(lien, l);
    }
  }
}

}  // namespace ks
