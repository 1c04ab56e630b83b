// The deletion of courses over a treatment period (SupprimerTableau): a
// course wholly inside the period goes with everything attached to it, a
// course partly inside only loses those weeks, and the weeks the time
// parameters lock are never touched. Supprimer deletes one course outright.
//
// Every deletion needs the course deletion right: the caller's flag that
// would skip it counts only through ForcageAccorde, so neither a client nor
// a placement asking to delete the rest of a course goes around it. A course
// protected against the caller, or locked (Impose, TjsPose), is never
// deleted. Each course runs in its own nested transaction: a refusal leaves
// its rows (and the cancellation its history would record) as they were.
//
// A whole deletion unplaces the course, destroys it with every row that
// names it (DetruireCours) and makes a child's father again from the
// children left; Supprimer keeps a family whole the same way (a father goes
// with its children, a father left without children goes too).
//
// What survives a crash: each course's deletion writes inside its nested
// transaction (the history's cancellation included), within the call's;
// the base commits them as one, so a crash keeps the course with all its
// rows or none of them, never a course without its relations.
//
// A partial deletion is a week change (ModifierDomainesCours): the course
// keeps its other weeks, its relations follow, and with the history the
// removed weeks are recorded as a cancellation for the reason given.
#include <algorithm>

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(SuppressionCours, SuccesSuppression, "Succès de la suppression")
KS_CHAINE_RESSOURCE(SuppressionCours, EchecSuppression, "Echec de la suppression")

namespace {

using ES = TypeEtatCours;
using OS = TypeOperationUtilisateur;

[[noreturn]] void RefuserSuppressionCours() {
  LeverResultatOperationCours(Nouveau<TResultatBaseSuppressionElementImpossible>());
}

// The text AText for course ACours in the base's course-operation journal.
void JournaliserTexteSuppression(TBaseXiKS& ABaseXi, const QString& ATexte, uint32_t ACours) {
  if (TJournalisationOperationCours* journal = JournalOperationCours(ABaseXi))
    journal->JournaliserOperationGenre(ATexte, TypeGenreJournal::Cours, ACours);
}

bool SuppressionEtatPlace(ES AEtat) { return AEtat == ES::Impose || AEtat == ES::TjsPose || AEtat == ES::Pose; }

// A change of existence that would change nothing.
bool ParamSuppressionVide(const TypeParamModifExistenceCours& G) {
  return G.DPAAjouter.EstVide() && G.DPAEnlever.EstVide() && G.DCAAjouter.EstVide() && G.DCAEnlever.EstVide() &&
         G.NouvNbSeances <= 0;
}

}  // namespace

namespace {

// The checks every deletion makes of course ACours (read as AK): the
// deletion right, a course not protected against the caller (the server's
// own work, with nobody connected, passes), not locked.
void ExigerSuppressionPossible(TServiceCours& AService, uint32_t ACours, const TypeCours& AK, bool AForcer) {
  if (!AService.ForcageAccorde(AForcer, int32_t(Droit::SupprimerCours))) AService.Exiger(Droit::SupprimerCours);
  TBaseXiKS& base = *AService.BaseXiKS();
  IGestionUtilisateurConnecte* gestion = base.GestionUtilisateurConnecte();
  if (gestion && gestion->NumeroUtilisateurConnecte() != 0 && CoursProtegeContreUtilisateurCourant(base, ACours))
    RefuserSuppressionCours();
  if (AK.Etat == ES::Impose || AK.Etat == ES::TjsPose) RefuserSuppressionCours();
}

}  // namespace

void TServiceCours::SupprimerCoursSurDomaine(uint32_t ACours, TypeDomaine ADomaine, bool AForcer, bool AVerrouillage,
                                             bool ARecursif, bool AHistorique, uint32_t AMotif,
                                             Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  const TypeCours k = table.Lire(ACours);
  ExigerSuppressionPossible(*this, ACours, k, AForcer);
  const TypeDomaine recu = ADomaine;
  const TypeDomaine verrouillees = SemainesVerrouillees(base);
  const bool pere = k.ParenteCours == TypeParenteCours::CoursPere;
  const TCardinalDynArray fils = pere ? base.Requetes().Cours->ListeCoursFils(ACours) : TCardinalDynArray{};

  // The locked weeks are never removed.
  if (pere) {
    for (const uint32_t f : fils) {
      const TypeCours c = table.Lire(f);
      if (SuppressionEtatPlace(c.Etat) && !c.DomainePotentiel.EstDisjoint(ADomaine))
        ADomaine = ADomaine - (c.DomainePotentiel * verrouillees);
    }
  } else if (SuppressionEtatPlace(k.Etat) || k.Etat == ES::NonPlacable) {
    ADomaine = ADomaine - verrouillees;
  }

  bool entier = ARecursif;
  if (!ARecursif) {
    if (pere) {
      bool filsImpose = false;
      for (const uint32_t f : fils) filsImpose = filsImpose || table.Lire(f).Etat == ES::Impose;
      entier = (!AVerrouillage || !filsImpose) && (k.DomainePotentiel - ADomaine).EstVide() &&
               (k.DomaineCours * verrouillees).EstVide();
    } else if (k.CoursMobile && !SuppressionEtatPlace(k.Etat)) {
      entier = (k.DomainePotentiel - ADomaine).EstVide();
    } else {
      entier = (k.DomaineCours - ADomaine).EstVide();
    }
  }

  if (entier) {
    if (AHistorique) EnregistrerAnnulationCours(ACours, recu, AMotif);
    uint32_t detruit = ACours;
    uint32_t pereDuFils = 0;
    if (!pere) {
      {
        const TNiveauPlacementEleve niveau;
        TypeResultatPose pose;
        PoserCours(base, ACours, ES::APoser, pose, false, false, ADomaine, AVerrouillage, TypeOptionsPose{},
                   k.DomainePotentiel, uint32_t(base.ParametresTemps()->GetNonPlace()));
        LeverRefusPose(base, pose);
        if (pose.NumCoursPose != 0 && table.ArticleExiste(pose.NumCoursPose)) detruit = pose.NumCoursPose;
      }
      if (k.ParenteCours == TypeParenteCours::CoursFils) pereDuFils = base.Requetes().Cours->GetCoursPere(detruit);
    } else {
      for (const uint32_t f : fils) {
        Ptr<IResultat> resultatFils;
        SupprimerCoursSurDomaine(f, ADomaine, AForcer, AVerrouillage, true, AHistorique, AMotif, resultatFils);
      }
    }
    DetruireCours(detruit, true);
    // A child's father is made again from the children left.
    if (pereDuFils != 0 && pereDuFils != detruit && table.ArticleExiste(pereDuFils)) {
      RecalculerCoursPere(pereDuFils, true);
      if (!table.Lire(pereDuFils).CoursMobile) {
        RestreindreRelationsAuCours(pereDuFils);
        for (const uint32_t f : base.Requetes().Cours->ListeCoursFils(pereDuFils)) RestreindreRelationsAuCours(f);
      }
      if (!ARecursif) CompacterCours(pereDuFils);
    }
    transaction.Terminer(nullptr);
    return;
  }

  TypeParamModifExistenceCours g;
  g.Clear();
  if (pere) {
    // A father loses the weeks through its children, then, when mobile,
    // its potential weeks; a child that cannot lose them keeps them. A
    // father of which nothing was removed is refused, not a success.
    int32_t changes = 0;
    for (const uint32_t f : fils) {
      if (!table.ArticleExiste(f)) continue;
      try {
        Ptr<IResultat> resultatFils;
        SupprimerCoursSurDomaine(f, ADomaine, AForcer, AVerrouillage, false, AHistorique, AMotif, resultatFils);
        ++changes;
      } catch (const Exception&) {
        // Rolled back on its own: the child keeps its weeks.
      }
    }
    if (!table.ArticleExiste(ACours) || table.Lire(ACours).ParenteCours != TypeParenteCours::CoursPere) {
      transaction.Terminer(nullptr);
      return;
    }
    const TypeCours relu = table.Lire(ACours);
    if (relu.CoursMobile) g.DPAEnlever = ADomaine * relu.DomainePotentiel;
    if (ParamSuppressionVide(g)) {
      if (changes == 0) RefuserSuppressionCours();
      transaction.Terminer(nullptr);
      return;
    }
  } else {
    const bool mobileNonPlace = k.CoursMobile && !SuppressionEtatPlace(k.Etat);
    const bool recompter = mobileNonPlace && k.Fractionnement != TypeGenreFractionnement::Superposable;
    g.DCAEnlever = ADomaine * k.DomaineCours;
    if (recompter) g.NouvNbSeances = std::min(k.NombreSemaines, (k.DomainePotentiel - ADomaine).NombreSemaines());
    if (k.ParenteCours == TypeParenteCours::CoursFils) {
      if (g.DCAEnlever.EstVide() && (g.NouvNbSeances == 0 || g.NouvNbSeances == k.NombreSemaines))
        RefuserSuppressionCours();
    } else {
      if (k.CoursMobile) g.DPAEnlever = ADomaine * k.DomainePotentiel;
      if (ParamSuppressionVide(g)) RefuserSuppressionCours();
    }
  }
  // The week change removes G from the course, with the history and reason
  // asked; a family is compacted again.
  g.PlaceFutur = base.ParametresTemps()->GetNonPlace();
  uint32_t reste = 0;
  ModifierDomainesCours(ACours, g, reste, AMotif, AHistorique);
  if (k.ParenteCours != TypeParenteCours::CoursSimple && !ARecursif && table.ArticleExiste(ACours))
    CompacterCours(ACours);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCours::SupprimerTableau(std::span<const uint32_t> ATableauCours,
                                               const TypeDomaine& ADomaineTraitement, bool AForcerLesDroits,
                                               bool ALeVerrouillageEstActif, bool AAvecHistorique,
                                               uint32_t ANumeroMotifAnnulation, TypeOptionOperationTableau AOption) {
  ControlerSemainesAnnee(ADomaineTraitement);
  VerifierOptionOperationTableau(AOption);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OS::TO_CoursSuppression);
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, TableCours());
  const auto boucle = [&] {
    const TCardinalDynArray familles = [&] {
      TCardinalDynArray existants;
      for (const uint32_t c : ATableauCours)
        if (table.ArticleExiste(c)) existants.push_back(c);
      return CoursOuPeres(base, existants, true);
    }();
    {
      const TNiveauPlacementEleve niveau;
      for (const uint32_t cours : ATableauCours) {
        Journaliser(OS::TO_CoursSuppression, cours);
        uint32_t famille = cours;
        Ptr<IResultat> etape;
        try {
          ControlerCoursExiste(cours);
          if (table.Lire(cours).ParenteCours == TypeParenteCours::CoursFils)
            famille = base.Requetes().Cours->GetCoursPere(cours);
          SupprimerCoursSurDomaine(cours, ADomaineTraitement, AForcerLesDroits, ALeVerrouillageEstActif, false,
                                   AAvecHistorique, ANumeroMotifAnnulation, etape);
        } catch (const Exception& e) {
          JournaliserTexteSuppression(base, SuppressionCours_RS_EchecSuppression(), cours);
          resultat->AjouterException(e, famille, AOption);
          continue;
        }
        resultat->AjouterErreur(etape.get(), famille, AOption);
        JournaliserTexteSuppression(base, SuppressionCours_RS_SuccesSuppression(), cours);
      }
      // A father left without children goes too.
      for (const uint32_t f : familles) {
        if (!table.ArticleExiste(f) || table.Lire(f).ParenteCours != TypeParenteCours::CoursPere ||
            !base.Requetes().Cours->ListeCoursFils(f).empty())
          continue;
        Ptr<IResultat> ignore;
        SupprimerCoursSurDomaine(f, cDomaineComplet, AForcerLesDroits, true, false, AAvecHistorique,
                                 ANumeroMotifAnnulation, ignore);
      }
    }
    CompacterEnFin(*this, familles, nullptr);
  };
  if (AOption == TypeOptionOperationTableau::OOT_AnnulerSiErreur) {
    TTransactionService transaction(*this);
    boucle();
    transaction.Terminer(nullptr);
  } else {
    boucle();
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

Ptr<IResultat> TServiceCours::Supprimer(uint32_t ANumeroCours) {
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  const TypeCours k = table.Lire(ANumeroCours);
  ExigerSuppressionPossible(*this, ANumeroCours, k, false);
  // The family stays whole: a father goes with its children (each checked
  // as it is), a child's father is made again from the children left and
  // goes when none is left.
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    for (const uint32_t f : base.Requetes().Cours->ListeCoursFils(ANumeroCours)) {
      ExigerSuppressionPossible(*this, f, table.Lire(f), false);
      DetruireCours(f, false);
    }
    DetruireCours(ANumeroCours, false);
  } else {
    const uint32_t pere =
        k.ParenteCours == TypeParenteCours::CoursFils ? base.Requetes().Cours->GetCoursPere(ANumeroCours) : 0;
    DetruireCours(ANumeroCours, false);
    if (pere != 0 && pere != ANumeroCours && table.ArticleExiste(pere)) {
      if (base.Requetes().Cours->ListeCoursFils(pere).empty()) {
        DetruireCours(pere, false);
      } else {
        RecalculerCoursPere(pere, true);
        CompacterCours(pere);
      }
    }
  }
  transaction.Terminer(nullptr);
  return {};
}

}  // namespace ks
