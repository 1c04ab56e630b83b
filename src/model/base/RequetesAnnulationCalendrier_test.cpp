/*
 * Builds small planning bases row by row and checks what the query objects answer about cancelled
 * courses, calendar periods, reservation requests and course grouping, and what a key cursor reads
 * from an index. Each test declares its own base struct as a local, so no row passes from one test
 * to the next. Rows go in through helpers that start from default values and set a few fields. The
 * queries are then read through b.R() and compared with exact week sets, row numbers or flags. The
 * helpers return row numbers, so a course, resource or user has to be created before the rows that
 * refer to it.
 */
#include "model/requetes/RequetesAnnulationCalendrier.h"

#include <gtest/gtest.h>

#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;
using test::TBaseRequetesTest;

struct BaseAnnulations : TBaseRequetesTest {
  // A cancellation of ACours over ASemaines at APlace, linked to the resources.
  uint32_t Annulation(uint32_t ACours, int32_t APlace, const TypeDomaine& ASemaines,
                      std::initializer_list<uint32_t> ARessources) {
    // The course has to exist already, since its row supplies the subject, typology and weighting
    // numbers that the cancellation repeats.
    const TypeCours cours = Base->XiCours()->Lire(ACours);
    const uint32_t annulation = CreerDepuisDefauts(Base->XiAnnulationCours(), [&](TypeAnnulationCours& a) {
      a.NumeroCours = ACours;
      a.NumeroMatiere = cours.NumeroMatiere;
      a.NumeroTypologie = cours.NumeroTypologie;
      a.NumeroPonderationAvantApport = cours.NumeroPonderationAvantApport;
      a.NumeroPonderationApresApport = cours.NumeroPonderationApresApport;
      a.NumeroPonderationT2 = cours.NumeroPonderationT2;
      a.Place = APlace;
      a.Duree = 4;
      a.DomaineAnnulation = ASemaines;
    });
    // One link row per resource, over the same weeks as the cancellation itself, so each resource
    // is concerned for its whole length. An empty list would give a cancellation that no resource
    // leads to.
    for (uint32_t ressource : ARessources) {
      CreerDepuisDefauts(Base->XiRelationAnnulationCoursRessource(), [&](TypeRelationAnnulationCoursRessource& l) {
        l.NumeroAnnulationCours = annulation;
        l.NumeroRessource = ressource;
        l.NumeroOrdre = 1;
        l.DomaineRelation = ASemaines;
      });
    }
    return annulation;
  }
  // The value that stands for "no place" comes from the time parameters of the base, so a test has
  // to ask for it rather than write a number.
  int32_t NonPlace() const { return Base->ParametresTemps()->GetNonPlace(); }
};

// The period cuts its first and last weeks by the day of the cancellation's
// place; a cancellation without place is in any period meeting its weeks.
TEST(RequetesAnnulationCours, PeriodesEtListes) {
  BaseAnnulations b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t salle = b.Salle("S1");
  // The day in Place(3, 2) counts from 1, as in Date(10, 3): both mean Wednesday. The day
  // arguments of AnnulationDansPeriode count from 0, so there Wednesday is 2 and Thursday is 3.
  const uint32_t cours = b.CoursPose(b.Place(3, 2), 4, SemainesRequetes({10}));
  const uint32_t mercredi = b.Annulation(cours, b.Place(3, 2), SemainesRequetes({10}), {classe, salle});
  const uint32_t sansPlace = b.Annulation(cours, b.NonPlace(), SemainesRequetes({10, 11}), {classe});
  const TRequetesAnnulationCours& r = *b.R().AnnulationCours;
  const TypeDomaine annee = cDomaineComplet;

  EXPECT_FALSE(r.AvecPlace(b.NonPlace()));
  // Wednesday of week 10 against a period from Thursday of week 10: out.
  EXPECT_FALSE(r.AnnulationDansPeriode(mercredi, annee, 10, 12, 3, 5));
  // Starting one day earlier is enough: day 2 is Wednesday itself, so the first day of the period
  // is included.
  EXPECT_TRUE(r.AnnulationDansPeriode(mercredi, annee, 10, 12, 2, 5));
  EXPECT_FALSE(r.AnnulationDansPeriode(mercredi, annee, 8, 10, 0, 1));  // ends on Tuesday of week 10
  // The period is a single day, day 5 of week 10. The cancellation has no day to compare with it,
  // so sharing week 10 is enough.
  EXPECT_TRUE(r.AnnulationDansPeriode(sansPlace, annee, 10, 10, 5, 5));
  // The week set is a filter of its own: the period covers the whole year, but {12} shares nothing
  // with weeks 10 and 11.
  EXPECT_FALSE(r.AnnulationDansPeriode(sansPlace, SemainesRequetes({12}), 1, 52, 0, 6));

  // The same through dates.
  const auto paires = r.ListeAnnulationsDeCours(cours, annee, b.Date(10, 4), b.Date(12, 1));
  // An ASSERT rather than an EXPECT, because the next lines index element 0 and must not run on an
  // empty list.
  ASSERT_EQ(paires.size(), 1u);
  EXPECT_EQ(paires[0].Numero, sansPlace);
  // Week 10 stays in the answer although the period starts on its Thursday, because without a
  // place there is no day by which to cut that week.
  EXPECT_EQ(paires[0].Domaine, SemainesRequetes({10, 11}));
  // A period of one day, Wednesday of week 10: the placed cancellation falls on it and the one
  // without place meets its week, so both come back.
  EXPECT_EQ(r.ListeAnnulationsDeCours(cours, annee, b.Date(10, 3), b.Date(10, 3)).size(), 2u);

  // Both the class and the room are linked to this cancellation; the set of kinds lets only the
  // room through.
  EXPECT_EQ(r.ListeRessourcesDeCoursAnnuleDansDomaine(mercredi, annee, TypeGenresRessources{TypeGenreRessource::Salle}),
            (TCardinalDynArray{salle}));
  // The class is linked to both cancellations, but only the one without place covers week 11.
  const auto deRessource = r.ListeAnnulationsDeRessource(classe, SemainesRequetes({11}), b.Date(1, 1), b.Date(52, 6));
  ASSERT_EQ(deRessource.size(), 1u);
  EXPECT_EQ(deRessource[0].Numero, sansPlace);
  const uint32_t ressources[] = {salle, classe};
  // Three links lead from these two resources to cancellations, two of them to the Wednesday one.
  // The answer is 2, so a cancellation reached through several resources is listed once.
  EXPECT_EQ(r.ListeAnnulationsDeRessourcesDansDomaine(ressources, annee).size(), 2u);

  const TIntervalDatetimeDynArray dates = r.ListeDatesAnnulationAvecRessource(mercredi, salle);
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(double(dates[0].DateDebut), double(b.Date(10, 3)));
  // With no place there is no day to turn into a date, so the list is empty although the
  // cancellation covers two weeks.
  EXPECT_TRUE(r.ListeDatesAnnulationAvecRessource(sansPlace, classe).empty());
  // The intervals just computed are given back to the opposite query, which has to find the
  // cancellation in them.
  EXPECT_TRUE(r.AnnulationAvecRessourceDansIntervalles(mercredi, salle, dates));
}

// A student sees the cancellations of its classes for the weeks it is in them.
TEST(RequetesAnnulationCours, AnnulationsDUnEleve) {
  BaseAnnulations b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t eleve = b.Eleve("Alice");
  b.Inscrire(eleve, classe, b.Date(11, 1));  // enters in week 11
  const uint32_t cours = b.CoursPose(b.Place(2), 4, SemainesDeA(10, 12));
  const uint32_t annulation = b.Annulation(cours, b.Place(2), SemainesDeA(10, 12), {classe});
  const TRequetesAnnulationCours& r = *b.R().AnnulationCours;
  // The class is concerned in weeks 10 to 12 and the student is in it from week 11, which leaves
  // 11 and 12. SemainesDeA includes both of its ends.
  EXPECT_EQ(r.DomaineEleveDansAnnulation(eleve, classe, annulation), SemainesDeA(11, 12));
  const auto paires = r.ListeAnnulationsDEleve(eleve, cDomaineComplet, b.Date(1, 1), b.Date(52, 6));
  ASSERT_EQ(paires.size(), 1u);
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(11, 12));
  // The class has the cancellation in week 10, but the student was not yet in the class, so
  // nothing is listed rather than a pair with an empty week set.
  EXPECT_TRUE(r.ListeAnnulationsDEleve(eleve, SemainesRequetes({10}), b.Date(1, 1), b.Date(52, 6)).empty());
}

TEST(RequetesCalendrier, PeriodesDUnCalendrier) {
  BaseAnnulations b;
  const uint32_t calendrier = b.CreerDepuisDefauts(b->XiCalendrier(), [](TypeCalendrier& c) { c.Libelle = "Annee"; });
  const auto periode = [&](const QString& ALibelle, const TypeDomaine& ASemaines) {
    return b.CreerDepuisDefauts(b->XiPeriode(), [&](TypePeriode& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrier = calendrier;
      p.Domaine = ASemaines;
      // The rank is the length of the label: 2 for "S1" and 4 for "Vide". The ranks therefore
      // differ and rise in the order of creation, which is the order the list is expected in.
      p.Ordre = uint32_t(ALibelle.size());
    });
  };
  const uint32_t p1 = periode("S1", SemainesDeA(1, 20));
  const uint32_t p2 = periode("Vide", TypeDomaine());
  const TRequetesCalendrier& r = *b.R().Calendrier;
  // The list keeps the period that has no week; only the count below can leave it out.
  EXPECT_EQ(r.ListePeriodesDeCalendrier(calendrier), (TCardinalDynArray{p1, p2}));
  EXPECT_EQ(r.NombrePeriodesDeCalendrier(calendrier, true), 2);
  EXPECT_EQ(r.NombrePeriodesDeCalendrier(calendrier, false), 1);  // a period with no week is not counted
}

struct BaseDemandes : BaseAnnulations {
  // Passing 0 as ACours makes a request tied to no course. The state is pending unless the caller
  // says otherwise.
  uint32_t Demande(TypeDemandeurDemandeReservation AGenre, uint32_t ADemandeur, uint32_t ACours,
                   TypeEtatDemandeReservation AEtat = TypeEtatDemandeReservation::tdrDemandeAttente) {
    return CreerDepuisDefauts(Base->XiDemandeReservation(), [&](TypeDemandeReservation& d) {
      d.GenreDemandeur = AGenre;
      d.NumeroDemandeur = ADemandeur;
      d.NumeroCours = ACours;
      d.EtatDemande = AEtat;
      // The request covers the whole year whatever the weeks of its course, so any narrower answer
      // in the tests has to come from the course or from its links.
      d.DomaineDemande = SemainesDeA(1, 52);
    });
  }
  // ALienCours is the number of a link between a course and a resource, as b.Lier returns it, and
  // not the number of a course or a room.
  void LierDemande(uint32_t ADemande, uint32_t ALienCours) {
    CreerDepuisDefauts(Base->XiRelationDemandeReservationRelationCours(),
                       [&](TypeRelationDemandeReservationRelationCours& l) {
                         l.NumeroDemandeReservation = ADemande;
                         l.NumeroRelationCours = ALienCours;
                       });
  }
  // A recipient is a kind together with a number, so it can name a whole group as well as a single
  // user.
  void Destinataire(uint32_t ADemande, TypeAdministre AAdministre) {
    CreerDepuisDefauts(Base->XiRelationDemandeReservationDestinataire(),
                       [&](TypeRelationDemandeReservationDestinataire& d) {
                         d.NumeroDemandeReservation = ADemande;
                         d.Destinataire = AAdministre;
                       });
  }
};

TEST(RequetesDemandeReservation, SemainesEtEtats) {
  BaseDemandes b;
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "P");
  const uint32_t salle = b.Salle("S1");
  const uint32_t place = b.CoursPose(b.Place(1), 4, SemainesDeA(1, 4));
  const uint32_t lien = b.Lier(place, salle, SemainesRequetes({1, 2}));
  const uint32_t demande = b.Demande(TypeDemandeurDemandeReservation::ddrProfesseur, prof, place);
  b.LierDemande(demande, lien);
  const TRequetesDemandeReservation& r = *b.R().DemandeReservation;
  using R = TypeResultatChangementEtatDemande;

  // The satisfied weeks are those of the room link attached to the request. Without the call to
  // LierDemande the link would exist on the course but not for this request.
  EXPECT_EQ(r.DomaineSatisfaitDeDemande(demande), SemainesRequetes({1, 2}));
  // The request runs over weeks 1 to 52, yet only 3 and 4 remain: the course is limited to 1 to 4,
  // and the link already covers 1 and 2.
  EXPECT_EQ(r.DomaineNonSatisfaitDeDemande(demande), SemainesRequetes({3, 4}));
  // The weeks passed in narrow the unsatisfied ones: 4 to 10 against {3, 4} leaves 4.
  EXPECT_EQ(r.DomaineNonSatisfaitHorsVerrouillage(SemainesDeA(4, 10), demande), SemainesRequetes({4}));
  // An unknown request raises an exception, whereas an unknown course, a few lines below, simply
  // gives an empty list.
  EXPECT_THROW(r.DomaineNonSatisfaitDeDemande(999), EExceptionArticleInexistant);
  EXPECT_EQ(r.ListeDemandesDeCours(place, SemainesRequetes({2}), false, true, true), (TCardinalDynArray{demande}));
  // Week 9 belongs to the request but not to its course, so the request is not listed.
  EXPECT_TRUE(r.ListeDemandesDeCours(place, SemainesRequetes({9}), false, true, true).empty());
  EXPECT_TRUE(r.ListeDemandesDeCours(999, cDomaineComplet, false, false, false).empty());

  // Validating a request whose course is placed and which has links: allowed.
  const uint32_t un[] = {demande};
  EXPECT_TRUE(r.ControlerChangementEtatDemandes(un, TypeEtatDemandeReservation::tdrDemandeValidee, false).empty());
  // The attached room blocks the cancelling of the request. The next call differs only in its last
  // argument, and true lifts that error.
  EXPECT_EQ(r.ControlerChangementEtatDemandes(un, TypeEtatDemandeReservation::tdrDemandeAnnulee, false),
            (TResultatChangementEtatDemandeDynArray{R::ece_ErreurAnnulation_SallePresenteReponse}));
  EXPECT_TRUE(r.ControlerChangementEtatDemandes(un, TypeEtatDemandeReservation::tdrDemandeAnnulee, true).empty());
  // A course not placed and no room given.
  const uint32_t nonPlace = b.Cours([](TypeCours&) {});
  const uint32_t sansSalle[] = {b.Demande(TypeDemandeurDemandeReservation::ddrProfesseur, prof, nonPlace)};
  // Both errors are reported in one answer, and the comparison also fixes their order: the missing
  // place first, then the missing room.
  EXPECT_EQ(r.ControlerChangementEtatDemandes(sansSalle, TypeEtatDemandeReservation::tdrDemandeValidee, false),
            (TResultatChangementEtatDemandeDynArray{R::ece_ErreurValidation_CoursNonPlacer,
                                                     R::ece_ErreurValidation_AucuneSalle}));
}

// Who may treat requests: as requester, reasons 4 (someone else's) and 2
// (no longer pending); as recipient, the recipients' code; the first
// allowed request ends the walk.
TEST(RequetesDemandeReservation, DroitsDeTraitement) {
  BaseDemandes b;
  // These numbers match the NoOriginal field of the user copies below, not their row numbers. User
  // 3 is also an administrator.
  b.Gestion->Utilisateurs->Utilisateurs = {1, 2, 3};
  b.Gestion->Utilisateurs->Administrateurs = {3};
  const uint32_t groupe = b.CreerDepuisDefauts(b->XiCopieGroupeUtilisateur(), [](TypeCopieGroupeUtilisateur& g) {
    g.Nom = "G";
    g.NoOriginal = 8;
  });
  const auto copie = [&](const QString& ANom, uint32_t ANoOriginal, uint32_t AGroupe) {
    return b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) {
      c.Nom = ANom;
      c.NoOriginal = ANoOriginal;
      // The group is given by the row number of its copy, not by its NoOriginal of 8; 0 means no
      // group, as for Zoe and the administrator.
      c.NoCopieGroupe = AGroupe;
    });
  };
  const uint32_t paul = copie("Paul", 1, groupe);
  const uint32_t zoe = copie("Zoe", 2, 0);
  const uint32_t admin = copie("Admin", 3, 0);
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "P");
  const uint32_t deZoe = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, zoe, 0);
  const uint32_t dePaulRefusee = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, paul, 0,
                                           TypeEtatDemandeReservation::tdrDemandeRefusee);
  const uint32_t dePaul = b.Demande(TypeDemandeurDemandeReservation::ddrUtilisateur, paul, 0);
  // The recipient is the group and not Paul himself, so he can qualify only through his
  // membership. The other two requests have no recipient.
  b.Destinataire(deZoe, {TypeGenreAdministre::Grp, groupe});
  const TRequetesDemandeReservation& r = *b.R().DemandeReservation;

  uint8_t raison = 0;
  const uint32_t deux[] = {deZoe, dePaulRefusee};
  EXPECT_FALSE(r.PeutTraiterDemandesAvecRaison(false, deux, paul, prof, raison));
  EXPECT_EQ(raison, 2);  // the last one examined: Paul's, no longer pending
  const uint32_t zoeSeule[] = {deZoe};
  EXPECT_FALSE(r.PeutTraiterDemandesAvecRaison(false, zoeSeule, paul, prof, raison));
  EXPECT_EQ(raison, 4);
  // The order matters: Zoe's request is refused with reason 4, Paul's pending one is allowed and
  // ends the walk, and his refused one is not reached. The reason is therefore 0 and not 2.
  const uint32_t trois[] = {deZoe, dePaul, dePaulRefusee};
  EXPECT_TRUE(r.PeutTraiterDemandesAvecRaison(false, trois, paul, prof, raison));
  EXPECT_EQ(raison, 0);
  // As recipient: Paul through his group; Zoe is no recipient; the administrator always is.
  EXPECT_TRUE(r.PeutTraiterDemandes(true, zoeSeule, paul, 0));
  // Zoe made this request, but that does not help her when she acts as recipient.
  EXPECT_FALSE(r.PeutTraiterDemandesAvecRaison(true, zoeSeule, zoe, 0, raison));
  EXPECT_EQ(raison, 1);
  EXPECT_TRUE(r.PeutTraiterDemandes(true, zoeSeule, admin, 0));
  EXPECT_EQ(r.CodeDroitDestinataire({}, TypeEtatDemandeReservation::tdrDemandeValidee, zoe), 3);
}

TEST(RequetesCoursProtectionDemande, RegroupementDeCours) {
  BaseDemandes b;
  const TRequetesCoursProtectionDemande& r = *b.R().CoursProtectionDemande;
  namespace M = RegroupementCours;
  const uint32_t a = b.CoursPose(b.Place(1), 4, SemainesRequetes({1}));
  const uint32_t c = b.CoursPose(b.Place(2), 4, SemainesRequetes({2}));
  // Starts at a value that is no answer, so that the check for 0 below shows the call resets it
  // even when the set is refused.
  uint32_t pere = 99;
  const uint32_t seul[] = {a};
  EXPECT_EQ(r.ControlerRegroupementCours(seul, pere), M::EnsembleInvalide);
  EXPECT_EQ(pere, 0u);
  const uint32_t deux[] = {a, c};
  // The two courses lie in weeks 1 and 2, so they share none and nothing stands against grouping
  // them.
  EXPECT_EQ(r.ControlerRegroupementCours(deux, pere), M::Possible);

  // Overlapping weeks, another owner, a protection row, an oral.
  const uint32_t d = b.Cours([&](TypeCours& x) {
    x.Etat = TypeEtatCours::Pose;
    x.Place = b.Place(3);
    x.Duree = 4;
    x.DomaineCours = SemainesRequetes({1});
    x.Proprietaire = b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& u) { u.Nom = "U"; });
  });
  b.CreerDepuisDefauts(b->XiOral(), [&](TypeOral& o) { o.NumeroCours = d; });
  const uint32_t avecD[] = {a, d};
  // An exact comparison, so no other flag may be raised. Course d shares week 1 with a, has an
  // owner of its own and carries the oral row created just above.
  EXPECT_EQ(r.ControlerRegroupementCours(avecD, pere),
            M::SemainesCommunes | M::ProprietaireDifferent | M::AvecOral);
  // A father stands for its children; two children of it share it.
  const uint32_t p = b.Cours([](TypeCours& x) { x.ParenteCours = TypeParenteCours::CoursPere; });
  const uint32_t f1 = b.Cours([](TypeCours& x) {
    x.ParenteCours = TypeParenteCours::CoursFils;
    x.DomaineCours = SemainesRequetes({5});
  });
  const uint32_t f2 = b.Cours([](TypeCours& x) {
    x.ParenteCours = TypeParenteCours::CoursFils;
    x.DomaineCours = SemainesRequetes({6});
  });
  b.Parente(p, f1);
  b.Parente(p, f2);
  const uint32_t lePere[] = {p};
  // One simple course was an invalid set earlier, but a father alone is accepted because its two
  // children stand for it. The flag says that no simple course is in the set, and the father is
  // handed back.
  EXPECT_EQ(r.ControlerRegroupementCours(lePere, pere), M::AucunCoursSimple);
  EXPECT_EQ(pere, p);
}

// Whether a set holds an oral, and the place marks a child takes from its
// father, against what each course alone answers.
TEST(RequetesCoursProtectionDemande, RegroupementOrauxEtMarquesDuPere) {
  BaseDemandes b;
  const TRequetesCoursProtectionDemande& r = *b.R().CoursProtectionDemande;
  namespace M = RegroupementCours;
  std::vector<uint32_t> c;
  // Course i lies in week i + 1, so no two of the eight share a week.
  for (int32_t i = 0; i < 8; ++i) c.push_back(b.CoursPose(b.Place(1), 4, SemainesRequetes({i + 1})));
  // Orals on the 2nd to 4th and on the last course.
  for (int32_t i : {1, 2, 3, 7}) b.CreerDepuisDefauts(b->XiOral(), [&](TypeOral& o) { o.NumeroCours = c[i]; });
  // Sets with fewer courses than orals between their ends (a descent per
  // course), with as many or more (one walk), with orals past their ends.
  const std::vector<std::vector<int32_t>> ensembles = {
      {0, 4}, {0, 1}, {0, 3, 4}, {4, 5, 6}, {0, 4, 5, 6}, {5, 7}, {0, 7}, {6, 7}, {2, 3}, {0, 5, 6},
  };
  // The expected answer asks for each course separately. In {0, 4} three orals lie between the
  // ends but on no member, so the flag must stay down; {0, 3, 4} contains course 3, which raises
  // it.
  for (const auto& ensemble : ensembles) {
    std::vector<uint32_t> numeros;
    bool oral = false;
    for (int32_t i : ensemble) {
      numeros.push_back(c[std::size_t(i)]);
      oral = oral || b->XiOral()->IdentParCours(c[std::size_t(i)]) != 0;
    }
    uint32_t pere = 0;
    EXPECT_EQ((r.ControlerRegroupementCours(numeros, pere) & M::AvecOral) != 0, oral) << ::testing::PrintToString(ensemble);
  }
  TCardinalDynArray oraux;
  // Four orals lie between the ends. A limit of 3 is too small and gives false; a limit of 4
  // succeeds, and the list then includes the oral on the last course itself, in ascending order of
  // courses.
  EXPECT_FALSE(b->XiOral()->CoursOrauxEntre(c[0], c[7], 3, oraux));
  EXPECT_TRUE(b->XiOral()->CoursOrauxEntre(c[0], c[7], 4, oraux));
  EXPECT_EQ(oraux, (TCardinalDynArray{c[1], c[2], c[3], c[7]}));
  // Finding nothing counts as success, even with a limit of 0, and the list still holding four
  // courses from the call before is emptied.
  EXPECT_TRUE(b->XiOral()->CoursOrauxEntre(c[4], c[6], 0, oraux));
  EXPECT_TRUE(oraux.empty());

  // A child carries its father's wishes: equal to a simple course with the
  // same wish, different from one without.
  const auto voeu = [&](uint32_t ACours, int32_t APlace) {
    b.CreerDepuisDefauts(b->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
      d.NumeroCours = ACours;
      d.Genre = TypeGenreDisponibilite::GRVoeu;
      d.PlaceDebut = d.PlaceFin = APlace;
      d.DomaineDisponibilite = SemainesRequetes({1, 2});
    });
  };
  const uint32_t p = b.Cours([](TypeCours& x) { x.ParenteCours = TypeParenteCours::CoursPere; });
  const uint32_t f = b.Cours([](TypeCours& x) {
    x.ParenteCours = TypeParenteCours::CoursFils;
    x.DomaineCours = SemainesRequetes({20});
  });
  b.Parente(p, f);
  // Only the father gets the wish; the child has no row of its own, so any equality found below
  // must come through the parent link.
  voeu(p, 3);
  const uint32_t avecVoeu = b.CoursPose(b.Place(1), 4, SemainesRequetes({21}));
  voeu(avecVoeu, 3);
  const uint32_t sansVoeu = b.CoursPose(b.Place(1), 4, SemainesRequetes({22}));
  uint32_t pere = 0;
  const uint32_t memes[] = {f, avecVoeu};
  EXPECT_EQ(r.ControlerRegroupementCours(memes, pere) & M::DisponibilitesDifferentes, 0);
  const uint32_t autres[] = {f, sansVoeu};
  EXPECT_NE(r.ControlerRegroupementCours(autres, pere) & M::DisponibilitesDifferentes, 0);
  // The same pair reversed: the difference has to be seen whichever of the two courses comes
  // first.
  const uint32_t autresDansLAutreSens[] = {sansVoeu, f};
  EXPECT_NE(r.ControlerRegroupementCours(autresDansLAutreSens, pere) & M::DisponibilitesDifferentes, 0);
}

// A cursor answers each key as a descent would, whatever the order of the
// keys: ascending, repeated, behind, far ahead, missing, or a walk stopped
// early.
TEST(CurseurCle, CommeUneDescenteParCle) {
  BaseDemandes b;
  // Course k has k % 5 rows (none for some); course 40 has 30, more than a
  // cursor steps before it descends.
  std::vector<uint32_t> cours;
  for (int32_t k = 0; k < 60; ++k) cours.push_back(b.Cours([](TypeCours&) {}));
  // For example course 7 has 2 rows, course 10 has none and course 40 has 30.
  const auto lignes = [&](std::size_t k) { return k == 40 ? 30 : int32_t(k % 5); };
  for (std::size_t k = 0; k < cours.size(); ++k)
    for (int32_t i = 0; i < lignes(k); ++i)
      b.CreerDepuisDefauts(b->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
        d.NumeroCours = cours[k];
        d.PlaceDebut = d.PlaceFin = i;
      });
  TIndexComparaison<TypeDisponibiliteCours>* index = b->XiDisponibiliteCours()->Index(1);
  // In {0, 40, 42} a walk stopped early reads 2 of the 30 rows of course 40, and the cursor must
  // then pass the remaining 28 to reach course 42. {10, 50} asks only for courses without rows,
  // and {9, 2, 8} goes backwards.
  const std::vector<std::vector<std::size_t>> suites = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 3, 4}, {9, 2, 8}, {1, 39, 40, 41, 59}, {0, 40, 42},
      {10, 50}, {2, 4, 6, 8, 4, 6}, {58, 59, 59},
  };
  for (const auto& suite : suites) {
    for (const bool arretTot : {false, true}) {
      SCOPED_TRACE(::testing::PrintToString(suite) + (arretTot ? " arrêt tôt" : ""));
      // One cursor serves the whole sequence, since the position it keeps from one key to the next
      // is what is being tested. A new one per key would check only the first read.
      TCurseurCle<TypeDisponibiliteCours> curseur(index, 1);
      TypeDisponibiliteCours cle;
      for (std::size_t k : suite) {
        cle.NumeroCours = cours[k];
        std::vector<uint32_t> attendus, lus;
        ParcourirCle(index, cle, 1, [&](uint32_t ANumero, const TypeDisponibiliteCours&) {
          attendus.push_back(ANumero);
          // Returning false ends the walk. The size is tested after the row is added, so an early
          // stop keeps two rows, or fewer if the course has fewer.
          return !arretTot || attendus.size() < 2;
        });
        curseur.Parcourir(cle, [&](uint32_t ANumero, const TypeDisponibiliteCours& ARangee) {
          // Shows a cursor that runs on into the rows of the next course, even if the count of
          // rows happened to match.
          EXPECT_EQ(ARangee.NumeroCours, cours[k]);
          lus.push_back(ANumero);
          return !arretTot || lus.size() < 2;
        });
        EXPECT_EQ(lus, attendus) << k;
      }
    }
  }
}

}  // namespace
}  // namespace ks
