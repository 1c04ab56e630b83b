/*
 * Checks the query objects for mark averages, grading periods and services, orals, subjects and
 * curricula against small bases that the tests build row by row. Those tests create rows from
 * their defaults, keep the returned numbers and use them as links in later rows, so a parent is
 * made before its children. They then take a query object by reference from R() and compare its
 * answers with values worked out by hand. Some rows are added or changed after that reference is
 * taken, so the queries must answer from the current rows. 999 serves as a number without a row.
 */
#include "model/requetes/RequetesNotation.h"

#include <gtest/gtest.h>

#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/valeurs/TypeArrondiNote.h"

namespace ks {
namespace {

using test::SemainesRequetes;
using test::TBaseRequetesTest;

TEST(RequetesCalculMoyenne, LibellesDesArrondis) {
  EXPECT_EQ(LibelleArrondi(TypeArrondiNote::PasDArrondi), "Pas d'arrondi");
  EXPECT_EQ(LibelleArrondi(TypeArrondiNote::DixiemePointSuperieur), "Dixième de point supérieur");
  EXPECT_EQ(LibelleArrondi(TypeArrondiNote::DixiemePointLePlusProche), "Dixième de point le plus proche");
  // A value outside the named roundings gives an empty text, not a failure. QString() equals any
  // empty string, so the check does not tell null from empty.
  EXPECT_EQ(LibelleArrondi(TypeArrondiNote(7)), QString());
}

TEST(RequetesCalculMoyenne, BaremeFixe) {
  TBaseRequetesTest b;
  // The scale comes back multiplied by 256, with eight bits for the fraction: 20 * 256 = 5120 =
  // 0x1400.
  EXPECT_EQ(b.R().CalculMoyenne->GetBaremeFixe(), 0x1400);  // a scale of 20
  b.Notation()->FBaremeNotation = 30;
  // Asked again after the parameter changed: 30 * 256 = 7680. An answer kept from the first call
  // would still be 5120.
  EXPECT_EQ(b.R().CalculMoyenne->GetBaremeFixe(), 30 << 8);
}

// Builders for the grading rows on top of the common test base. Each one sets only the fields the
// queries depend on and leaves the rest at the table's defaults; those whose row is referred to
// later return its number.
struct BaseNotation : TBaseRequetesTest {
  uint32_t Calendrier() {
    return CreerDepuisDefauts(Base->XiCalendrierNotation(), [](TypeCalendrierNotation& c) { c.Libelle = "Annee"; });
  }
  // A calendar number of 0 makes a period outside any calendar, which the date checks treat
  // differently from the periods of a calendar.
  uint32_t Periode(uint32_t ACalendrier, const QString& ALibelle, TDateTime ADebut, TDateTime AFin) {
    return CreerDepuisDefauts(Base->XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrierNotation = ACalendrier;
      p.DateDebut = ADebut;
      p.DateFin = AFin;
    });
  }
  // The dates and the closing of a period for one resource. Closing is held here and not in the
  // period, so the same period can be closed for one class and open for another.
  uint32_t RangeePeriode(uint32_t ARessource, uint32_t APeriode, TDateTime ADebut, TDateTime AFin, bool ACloture) {
    return CreerDepuisDefauts(Base->XiRelationRessourcePeriodeNotation(), [&](TypeRelationRessourcePeriodeNotation& r) {
      r.NumeroRessource = ARessource;
      r.NumeroPeriodeNotation = APeriode;
      r.DateDebut = ADebut;
      r.DateFin = AFin;
      r.EstCloture = ACloture;
    });
  }
  uint32_t Service() {
    // Subject 1: the one the fixture makes.
    return CreerDepuisDefauts(Base->XiServiceNotation(), [](TypeServiceNotation& s) { s.NumeroMatiere = 1; });
  }
  // Teachers and groups of students are attached through the same table; only the kind of the
  // resource tells a service's teacher from its public.
  void AuService(uint32_t AService, uint32_t ARessource) {
    CreerDepuisDefauts(Base->XiRelationRessourceServiceNotation(), [&](TypeRelationRessourceServiceNotation& r) {
      r.NumeroServiceNotation = AService;
      r.NumeroRessource = ARessource;
    });
  }
  void PeriodeDuService(uint32_t AService, uint32_t APeriode, bool AActive) {
    CreerDepuisDefauts(Base->XiRelationPeriodeNotationServiceNotation(),
                       [&](TypeRelationPeriodeNotationServiceNotation& r) {
                         r.NumeroServiceNotation = AService;
                         r.NumeroPeriodeNotation = APeriode;
                         r.PeriodeActive = AActive;
                       });
  }
  // Assessments of one fixture share a single genre, so they differ only by service and date.
  uint32_t Devoir(uint32_t AService, TDateTime ADate) {
    // 0 means the genre has not been made yet; the first call creates it and later calls reuse its
    // number.
    if (FGenreNotation == 0)
      FGenreNotation = CreerDepuisDefauts(Base->XiGenreNotation(), [](TypeGenreNotation& g) { g.Libelle = "Devoir"; });
    return CreerDepuisDefauts(Base->XiDevoir(), [&](TypeDevoir& d) {
      d.NumeroServiceNotation = AService;
      d.NumeroGenreNotation = FGenreNotation;
      d.DateDevoir = ADate;
    });
  }
  // Records that the assessment is noted for a resource in a period. No mark is set: the existence
  // of the row is enough for the queries on closed periods.
  void NoteDevoir(uint32_t ADevoir, uint32_t ARessource, uint32_t APeriode) {
    CreerDepuisDefauts(Base->XiRelationDevoirRessourcePeriodeNotation(),
                       [&](TypeRelationDevoirRessourcePeriodeNotation& r) {
                         r.NumeroDevoir = ADevoir;
                         r.NumeroRessource = ARessource;
                         r.NumeroPeriodeNotation = APeriode;
                       });
  }
  uint32_t FGenreNotation = 0;
};

// Period dates are closed intervals: ending on the next period's first day overlaps it.
TEST(RequetesNotation, DatesDesPeriodes) {
  BaseNotation b;
  const uint32_t calendrier = b.Calendrier();
  const uint32_t t1 = b.Periode(calendrier, "T1", EncodeDate(2015, 1, 5), EncodeDate(2015, 3, 31));
  const uint32_t t2 = b.Periode(calendrier, "T2", EncodeDate(2015, 4, 1), EncodeDate(2015, 6, 30));
  // This period covers both T1 and T2, which is allowed since it shares no calendar with them.
  const uint32_t horsCalendrier = b.Periode(0, "Libre", EncodeDate(2015, 1, 1), EncodeDate(2015, 12, 31));
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  b.RangeePeriode(classe, t1, 0, 0, false);
  // The class starts T2 nine days after the period's own first day of 1 April, and this later
  // start is the one that bounds T1 for the class.
  b.RangeePeriode(classe, t2, EncodeDate(2015, 4, 10), 0, false);
  const TRequetesNotation& r = *b.R().Notation;

  EXPECT_FALSE(r.DatesPeriodeValides(t1, EncodeDate(2015, 1, 5), EncodeDate(2015, 4, 1)));
  EXPECT_TRUE(r.DatesPeriodeValides(t1, EncodeDate(2015, 1, 5), EncodeDate(2015, 3, 31)));
  // The start must not come after the end for a period that belongs to a calendar.
  EXPECT_FALSE(r.DatesPeriodeValides(t1, EncodeDate(2015, 3, 1), EncodeDate(2015, 2, 1)));
  // The same reversed dates pass here: without a calendar this check refuses nothing, whereas the
  // check for a resource further down still refuses them.
  EXPECT_TRUE(r.DatesPeriodeValides(horsCalendrier, EncodeDate(2015, 3, 1), EncodeDate(2015, 2, 1)));
  // The class's own start in T2 leaves room until 9 April.
  EXPECT_TRUE(r.DatesPeriodePourRessourceValides(t1, classe, 0, EncodeDate(2015, 4, 9)));
  // The class's T2 row begins on 10 April, so T1 ending that day shares it. Ending on 9 April
  // passes although the general T2 has begun by then.
  EXPECT_FALSE(r.DatesPeriodePourRessourceValides(t1, classe, 0, EncodeDate(2015, 4, 10)));
  // An unknown period is an exception and not a plain false, so a caller cannot mistake it for
  // dates that overlap.
  EXPECT_THROW(r.DatesPeriodePourRessourceValides(999, classe, 0, 0), EExceptionArticleInexistant);
  // The row's dates, the period's where the row has 0; nothing without a row.
  EXPECT_EQ(double(r.GetDateFinPeriodePourRessource(classe, t2)), double(EncodeDate(2015, 6, 30)));
  EXPECT_EQ(double(r.GetDateDebutPeriodePourRessource(classe, t2)), double(EncodeDate(2015, 4, 10)));
  // This must come before the class gets its row for that period below; with the row, the period's
  // own end would answer instead of 0.
  EXPECT_EQ(double(r.GetDateFinPeriodePourRessource(classe, horsCalendrier)), 0.0);
  // Outside any calendar: another such period of the class may overlap, the order of the dates still counts.
  const uint32_t examens = b.Periode(0, "Examens", EncodeDate(2015, 3, 1), EncodeDate(2015, 3, 31));
  b.RangeePeriode(classe, horsCalendrier, 0, 0, false);
  b.RangeePeriode(classe, examens, 0, 0, false);
  EXPECT_TRUE(r.DatesPeriodePourRessourceValides(horsCalendrier, classe, EncodeDate(2015, 2, 1), EncodeDate(2015, 5, 1)));
  // Swapping the two dates accepted just above is enough to be refused.
  EXPECT_FALSE(r.DatesPeriodePourRessourceValides(horsCalendrier, classe, EncodeDate(2015, 5, 1), EncodeDate(2015, 2, 1)));
}

// Closing: a period closed for the class of a service's TD stops its
// teacher from grading there; an assessment noted in it is in a closed period.
TEST(RequetesNotation, ServicesEtClotures) {
  BaseNotation b;
  const uint32_t calendrier = b.Calendrier();
  const uint32_t t1 = b.Periode(calendrier, "T1", EncodeDate(2015, 1, 5), EncodeDate(2015, 3, 31));
  const uint32_t t2 = b.Periode(calendrier, "T2", EncodeDate(2015, 4, 1), EncodeDate(2015, 6, 30));
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t td = b.PartieDeClasse(classe, TypeGenreRessource::TD, "TD1");
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "P");
  const uint32_t service = b.Service();
  // The sub-service gets no resource and no period of its own; what is learned about it comes
  // through its parent.
  const uint32_t sousService = b.Service();
  b.CreerDepuisDefauts(b->XiRelationServicesNotation(), [&](TypeRelationServicesNotation& l) {
    l.NumeroPere = service;
    l.NumeroFils = sousService;
  });
  // Only the TD is attached, not its class, so each answer below about the class has to climb from
  // the part to the class.
  b.AuService(service, td);
  b.AuService(service, prof);
  b.PeriodeDuService(service, t1, true);
  b.PeriodeDuService(service, t2, true);
  // T1 is closed on the class's row while the service knows only the TD: the closing must be
  // looked up through the class.
  b.RangeePeriode(classe, t1, 0, 0, true);
  // Made before the T1 assessment though dated later, so the order of creation and the order of
  // dates disagree and the list can prove which one it follows.
  const uint32_t devoirT2 = b.Devoir(service, EncodeDate(2015, 5, 1));
  const uint32_t devoirT1 = b.Devoir(sousService, EncodeDate(2015, 2, 1));
  // Only the T2 assessment is noted for now. The T1 one stays without a note until later, which
  // keeps the service free of notes in a closed period.
  b.NoteDevoir(devoirT2, td, t2);
  const TRequetesNotation& r = *b.R().Notation;

  EXPECT_EQ(r.ListeClassesDuService(service), (TCardinalDynArray{classe}));
  EXPECT_TRUE(r.ServiceConcerneRessource(service, classe));
  EXPECT_EQ(r.ListeDevoirsDeServiceEtSousServices(service), (TCardinalDynArray{devoirT1, devoirT2}));  // by date
  EXPECT_TRUE(r.EstSousService(sousService));
  EXPECT_TRUE(r.AServicesFils(service));
  EXPECT_FALSE(r.PeriodeNonClotureePourService(service, t1));
  EXPECT_TRUE(r.PeriodeNonClotureePourService(service, t2));
  // Two separate questions: the service has a closed period, T1, but its only note so far lies in
  // T2, which is open.
  EXPECT_FALSE(r.ServiceSansPeriodeCloturee(service));
  EXPECT_FALSE(r.ServiceADesNotesEnPeriodeCloturee(service));
  // The teacher needs to be attached to the service, to be a teacher, and to ask for a period that
  // is open; the next two checks break one condition each.
  EXPECT_TRUE(r.ProfesseurPeutNoterService(service, prof, t2));
  EXPECT_FALSE(r.ProfesseurPeutNoterService(service, prof, t1));
  EXPECT_FALSE(r.ProfesseurPeutNoterService(service, td, t2));  // not a teacher
  // After the assessment come the calendar, the period and the resource, and 0 leaves a criterion
  // out. The note belongs to the TD, yet it counts for the class.
  EXPECT_TRUE(r.DevoirDansPeriodePourRessource(devoirT2, 0, t2, classe));
  EXPECT_FALSE(r.DevoirDansPeriodePourRessource(devoirT2, 0, t1, 0));
  EXPECT_TRUE(r.DevoirDansPeriodePourRessource(devoirT2, calendrier, 0, 0));
  EXPECT_EQ(r.ListeDevoirsDeServicePourPeriodeEtRessource(service, 0, t2, 0), (TCardinalDynArray{devoirT2}));
  EXPECT_FALSE(r.DevoirDansPeriodeCloturee(devoirT2));

  // An assessment noted in the closed period.
  b.NoteDevoir(devoirT1, td, t1);
  // The note is on the sub-service's assessment but the parent is asked: the search goes down to
  // the sub-services.
  EXPECT_TRUE(r.ServiceADesNotesEnPeriodeCloturee(service));
  EXPECT_FALSE(r.ProfesseurPeutNoterService(service, prof, 0));
  // A sub-service's appraisal follows its parent's options.
  EXPECT_TRUE(r.AppreciationSaisissableSurService(service));
  EXPECT_FALSE(r.AppreciationSaisissableSurService(sousService));
  // Two settings work together: the general parameter allows appraisals on sub-services, and the
  // parent must be told to follow the general parameters. Both are set before the next checks.
  b.Notation()->FAppreciationSousService = true;
  TypeServiceNotation s = b->XiServiceNotation()->Lire(service);
  s.AvecParamParDefaut = true;
  // The row is written back whole, hence the read just before; fields not meant to change keep
  // their values.
  b->XiServiceNotation()->ModifierArticle(service, s);
  // The teacher is attached to the parent only, and that does not make him a teacher of the
  // sub-service.
  EXPECT_TRUE(r.ProfesseurPeutSaisirAppreciation(sousService, prof) == false);  // not its teacher
  EXPECT_TRUE(r.AppreciationSaisissableSurService(sousService));
  EXPECT_FALSE(r.AppreciationSaisissableSurService(999));
}

TEST(RequetesNotation, ModulesEtRangs) {
  BaseNotation b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t td = b.PartieDeClasse(classe, TypeGenreRessource::TD, "TD1");
  const uint32_t service = b.Service();
  const auto module = [&](const QString& ALibelle, uint32_t ARessource, uint32_t AOrdre) {
    return b.CreerDepuisDefauts(b->XiModuleNotation(), [&](TypeModuleNotation& m) {
      m.Libelle = ALibelle;
      m.NumeroRessource = ARessource;
      m.Ordre = AOrdre;
    });
  };
  const uint32_t m1 = module("M1", classe, 1);
  const uint32_t m2 = module("M2", classe, 2);
  // The same service goes into both modules of the class, so the query has to choose between them.
  for (uint32_t m : {m1, m2}) {
    b.CreerDepuisDefauts(b->XiRelationServiceNotationModuleNotation(),
                         [&](TypeRelationServiceNotationModuleNotation& l) {
                           l.NumeroServiceNotation = service;
                           l.NumeroModuleNotation = m;
                         });
  }
  const TRequetesNotation& r = *b.R().Notation;
  EXPECT_EQ(r.GetModuleNotationDeServicePourRessource(td, service), m2);  // the last, through the TD's class
  // 0 means that the service is in no module.
  EXPECT_EQ(r.GetModuleNotationDeServicePourRessource(td, 999), 0u);
  // The links were made without giving a rank, and the last rank found is 0.
  EXPECT_EQ(r.DernierRangServiceDansModuleSansPere(m1), 0);
  EXPECT_EQ(r.DernierRangServiceDansModule(m1, 5), 0);
}

// Three students of 20 minutes on a one-hour course pass at 0, 20 and 40;
// a fourth would end after the course.
TEST(RequetesOral, PassagesEtEtats) {
  TBaseRequetesTest b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  // The course sits in week 3 only, and the class is linked for that same week; the oral takes its
  // weeks from the course.
  const uint32_t cours = b.CoursPose(b.Place(1), 4, SemainesRequetes({3}));  // 4 places of 15 minutes
  b.Lier(cours, classe, SemainesRequetes({3}));
  const uint32_t oral = b.CreerDepuisDefauts(b->XiOral(), [&](TypeOral& o) {
    o.NumeroCours = cours;
    o.DureeOralParEleve = 20;
  });
  const TRequetesOral& r = *b.R().Oral;
  EXPECT_EQ(r.EtatGlobalOral(oral), 16);  // no student at all
  TCardinalDynArray eleves;
  for (const char* nom : {"A", "B", "C", "D", "E"}) eleves.push_back(b.Eleve(nom));
  // A to D join the class, E does not: E will pass the oral without attending the course.
  for (int i = 0; i < 4; ++i) b.Inscrire(eleves[size_t(i)], classe);
  for (int i : {0, 1, 2, 3, 4}) {
    if (i == 3) continue;  // D attends the course, not the oral
    b.CreerDepuisDefauts(b->XiRelationOralEleve(), [&](TypeRelationOralEleve& e) {
      e.NumeroOral = oral;
      e.NumeroEleve = eleves[size_t(i)];
      // E takes rank 3, left free by D, so the ranks run 0, 1, 2, 3 without a gap. The start is
      // the rank times the duration.
      e.NumeroOrdreOral = i == 4 ? 3 : i;
    });
  }
  EXPECT_EQ(r.DebutPassageEleveOral(oral, eleves[0]), 0);
  EXPECT_EQ(r.DebutPassageEleveOral(oral, eleves[1]), 20);
  EXPECT_EQ(r.DebutPassageEleveOral(oral, eleves[2]), 40);
  // Rank 3 would start at 3 * 20 = 60, the very end of the hour, so there is no slot. An unknown
  // oral also answers -1.
  EXPECT_EQ(r.DebutPassageEleveOral(oral, eleves[4]), -1);
  EXPECT_EQ(r.DebutPassageEleveOral(999, eleves[0]), -1);
  using E = TypeEtatEleveOral;
  // Those who pass come first, in order of passage, then those who only attend the course. E has
  // no slot either, but absence from the course takes precedence.
  EXPECT_EQ(r.ListeElevesOralAvecEtat(oral),
            (TEleveOralAvecEtatDynArray{{eleves[0], E::eeo_OK},
                                        {eleves[1], E::eeo_OK},
                                        {eleves[2], E::eeo_OK},
                                        {eleves[4], E::eeo_PresentOralAbsentCours},
                                        {eleves[3], E::eeo_PresentCoursAbsentOral}}));
  // One bit per kind of problem met: bit 1 for D, bit 2 for E, which makes 6. The three students
  // in order add nothing as soon as a problem exists.
  EXPECT_EQ(r.EtatGlobalOral(oral), (1 << 1) | (1 << 2));
  EXPECT_FALSE(r.OralSansProbleme(oral));
  EXPECT_TRUE(r.CoursAOral(cours));
  EXPECT_EQ(r.DomaineCoursDeOral(oral), SemainesRequetes({3}));
  // Unlike the start of a passage, this query refuses an unknown oral with an exception.
  EXPECT_THROW(r.OralPubliable(999), EExceptionArticleInexistant);

  EXPECT_EQ(r.ControlerCreationOral(cours, true), 8);  // already has one
  const uint32_t vide = b.Cours([](TypeCours& c) { c.DomainePotentiel = SemainesRequetes({4, 5}); });
  // The obstacles add up instead of stopping at the first: 1 + 2 + 4 = 7 for a course that is not
  // placed, has two potential weeks and has no students.
  EXPECT_EQ(r.ControlerCreationOral(vide, true), 1 | 2 | 4);
  EXPECT_EQ(r.ControlerCreationOral(999, false), 16);
}

// A student in two classes of a course whose personalised subjects differ
// gets the one of its main class.
TEST(RequetesMatieres, MatieresPersonnalisees) {
  TBaseRequetesTest b;
  // The course is made only to learn which subject the fixture gives to its courses; the course
  // built later gets the same one.
  const uint32_t maths = b->XiCours()->Lire(b.CoursPose(0, 4, SemainesRequetes({1}))).NumeroMatiere;
  const auto matiere = [&](const QString& ALibelle) {
    return b.CreerDepuisDefauts(b->XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  };
  const uint32_t algebre = matiere("Algebre");
  const uint32_t analyse = matiere("Analyse");
  const uint32_t c1 = b.Ressource(TypeGenreRessource::Classe, "C1");
  const uint32_t c2 = b.Ressource(TypeGenreRessource::Classe, "C2");
  // One row says that for this class the subject maths is replaced by a subject of its own.
  const auto personnaliser = [&](uint32_t AClasse, uint32_t APerso) {
    b.CreerDepuisDefauts(b->XiRelationRessourceMatiere(), [&](TypeRelationRessourceMatiere& r) {
      r.GenreRessource = TypeGenreRessource::Classe;
      r.NumeroRessource = AClasse;
      r.NumeroMatiere = maths;
      r.NumeroMatierePerso = APerso;
    });
  };
  personnaliser(c1, algebre);
  personnaliser(c2, analyse);
  const uint32_t eleve = b.Eleve("A");
  // Joining C2 before C1 keeps the order of enrolment from explaining why C1 wins.
  b.Inscrire(eleve, c2);
  b.Inscrire(eleve, c1);
  const uint32_t cours = b.CoursPose(0, 4, SemainesRequetes({1}));
  b.Lier(cours, c1, SemainesRequetes({1}));
  b.Lier(cours, c2, SemainesRequetes({1}));
  const TRequetesMatieres& r = *b.R().Matieres;
  EXPECT_EQ(r.GetMatierePersonnalisee(c1, maths, false), algebre);
  // The last argument decides what happens to a number that is already a personalised subject:
  // false finds no replacement and gives 0, true returns it as it is.
  EXPECT_EQ(r.GetMatierePersonnalisee(c1, algebre, false), 0u);
  EXPECT_EQ(r.GetMatierePersonnalisee(c1, algebre, true), algebre);
  // Its main class is the lowest: C1.
  EXPECT_EQ(r.GetMatierePersonnaliseeDeCours(true, eleve, cours, SemainesRequetes({1})), algebre);
  // The first argument tells how to read the second: false for a class, true for a student. A
  // class gets its own replacement directly.
  EXPECT_EQ(r.GetMatierePersonnaliseeDeCours(false, c2, cours, SemainesRequetes({1})), analyse);
  EXPECT_EQ(r.GetMatierePersonnaliseeDeCours(true, eleve, 999, SemainesRequetes({1})), 0u);
  const uint32_t seul = b.Eleve("B");
  b.Inscrire(seul, c2);
  // With C2 as the only class, there is no choice to make and its subject applies.
  EXPECT_EQ(r.GetMatierePersonnaliseeDeCours(true, seul, cours, SemainesRequetes({1})), analyse);
}

TEST(RequetesCursus, ApportsEtLibelles) {
  TBaseRequetesTest b;
  const uint32_t maths = b->XiCours()->Lire(b.CoursPose(0, 4, SemainesRequetes({1}))).NumeroMatiere;
  const uint32_t cursus = b.CreerDepuisDefauts(b->XiCursus(), [](TypeCursus& c) { c.Libelle = "L1"; });
  const uint32_t module = b.CreerDepuisDefauts(b->XiModule(), [](TypeModule& m) { m.Libelle = "M1"; });
  b.CreerDepuisDefauts(b->XiRelationCursusModule(), [&](TypeRelationCursusModule& l) {
    l.NumeroCursus = cursus;
    l.NumeroModule = module;
  });
  const uint32_t libelle = b.CreerDepuisDefauts(b->XiLibelleMatiereCursus(),
                                                [](TypeLibelleMatiereCursus& l) { l.Libelle = "Options"; });
  // The element's number is read according to the kind of contribution: here it is a curriculum,
  // in the next row a module. The subject is thus brought twice to the same curriculum.
  const uint32_t apportCursus = b.CreerDepuisDefauts(b->XiMatiereCursus(), [&](TypeMatiereCursus& a) {
    a.NumeroMatiere = maths;
    a.GenreApport = TypeGenreApport::ApportCursus;
    a.NumeroElement = cursus;
  });
  const uint32_t apportModule = b.CreerDepuisDefauts(b->XiMatiereCursus(), [&](TypeMatiereCursus& a) {
    a.NumeroMatiere = maths;
    a.GenreApport = TypeGenreApport::ApportModule;
    a.NumeroElement = module;
    a.Nature = TypeNatureApport::NA_AuChoix;
    // The label is tied to the module only through this contribution; the label row itself names
    // no element.
    a.NumeroLibelle = libelle;
  });
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  // The contributions are asked for by the number of this row, which joins the class to the
  // curriculum, and not by the class's number.
  const uint32_t suivi = b.CreerDepuisDefauts(b->XiRessourceCursus(), [&](TypeRessourceCursus& r) {
    r.NumeroRessource = classe;
    r.NumeroCursus = cursus;
  });
  const TRequetesCursus& r = *b.R().Cursus;
  // The curriculum's own contribution comes first, then the one of its module.
  EXPECT_EQ(r.ListeApportsDeRessourceCursus(suivi), (TCardinalDynArray{apportCursus, apportModule}));
  EXPECT_TRUE(r.ListeApportsDeRessourceCursus(999).empty());
  EXPECT_EQ(r.ListeModulesDeCursusAvecMatiere(cursus, maths), (TCardinalDynArray{module}));
  EXPECT_EQ(r.ChercherLibelleDeElement(module, TypeGenreApport::ApportModule, "Options"), libelle);
  EXPECT_EQ(r.ChercherLibelleDeElement(module, TypeGenreApport::ApportModule, "Autre"), 0u);
  // The way back from a label to its element, through the contribution that uses it.
  EXPECT_EQ(r.NumeroElementDuLibelle(libelle), module);
  const uint32_t lesCursus[] = {cursus};
  EXPECT_TRUE(r.LibelleDejaUtilise("Options", lesCursus, 0));  // through the curriculum's module
  // The last argument is a label to ignore, so that a label does not clash with itself; 0 ignores
  // none.
  EXPECT_FALSE(r.LibelleDejaUtilise("Options", lesCursus, libelle));
  EXPECT_TRUE(r.LibelleDejaUtiliseDansModule("Options", module, 0));
}

}  // namespace
}  // namespace ks
