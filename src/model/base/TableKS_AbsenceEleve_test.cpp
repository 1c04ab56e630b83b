// The tables of absences, roll calls, orals and course cancellations.
#include "model/tables/TableKS_AbsenceEleve.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::TBaseKSTest;

// Adds the tables of reasons and absences to the common fixture. Base is inherited, so it is
// already built when these members are initialised.
struct BaseAbsences : test::TBaseRequetesTest {
  TXiMotifAbsence* motifs = Base->XiMotifAbsence();
  TXiAbsenceEleve* absences = Base->XiAbsenceEleve();

  // Starts from the default record, so a reason made here keeps the default colour and counts as
  // justified.
  uint32_t Motif(const char* ALibelle, bool AParDefaut = false) {
    return CreerDepuisDefauts(motifs, [&](TypeMotifAbsence& m) {
      m.Libelle = ALibelle;
      m.EstParDefaut = AParDefaut;
    });
  }
  // An absence runs from one pair of week and place to another, both ends included. The reason and
  // the author keep their default values.
  uint32_t Absence(uint32_t AEleve, uint32_t ASemaineDebut, int32_t APlaceDebut, uint32_t ASemaineFin,
                   int32_t APlaceFin, bool AReglee = false) {
    return CreerDepuisDefauts(absences, [&](TypeAbsenceEleve& a) {
      a.NumeroEleve = AEleve;
      a.SemaineDebut = ASemaineDebut;
      a.PlaceDebut = APlaceDebut;
      a.SemaineFin = ASemaineFin;
      a.PlaceFin = APlaceFin;
      a.Reglee = AReglee;
    });
  }
  // An absence of AEleve in week 40 (at a new end each time) changed by AModifiant for AMotif.
  uint32_t AbsenceModifiee(uint32_t AEleve, TypeModifiant AModifiant, uint32_t AMotif) {
    return CreerDepuisDefauts(absences, [&](TypeAbsenceEleve& a) {
      a.NumeroEleve = AEleve;
      a.SemaineDebut = a.SemaineFin = 40;
      // A student can have only one absence with a given end, so each call takes the next place of
      // week 40: 1, then 2, and so on. The number advances even when the creation is refused.
      a.PlaceFin = ++FinSuivante;
      a.Modifiant = AModifiant;
      a.NumeroMotifAbsence = AMotif;
    });
  }
  int32_t FinSuivante = 0;
};

// The two initial reasons are recognised by their names, not by fixed numbers. That is why the end
// of the test renames one and watches the search lose it.
TEST(TableKS_MotifAbsence, NouveauMotifEtMotifsInitiaux) {
  BaseAbsences b;
  TypeMotifAbsence m;
  b.motifs->InitialiserNouvelArticle(m);
  EXPECT_EQ(m.Couleur, TColor(0x0080FF80)) << "light green";
  EXPECT_TRUE(bool(m.EstJustifie));
  EXPECT_FALSE(bool(m.EstParDefaut));

  // The base's initial reasons are found by their names in the program's language.
  const uint32_t justifie = b.motifs->NumeroMotifJustifie();
  const uint32_t injustifie = b.motifs->NumeroMotifInjustifie();
  ASSERT_NE(justifie, 0u);
  ASSERT_NE(injustifie, 0u);
  EXPECT_EQ(b.motifs->Lire(justifie).Libelle, "Justifié");
  EXPECT_EQ(b.motifs->Lire(injustifie).Libelle, "Injustifié");
  EXPECT_TRUE(b.motifs->EstJustifie(justifie));
  EXPECT_FALSE(b.motifs->EstJustifie(injustifie));
  // An unknown number counts as not justified and raises no exception.
  EXPECT_FALSE(b.motifs->EstJustifie(999)) << "no such reason";
  EXPECT_EQ(test::ArticlesInitiauxMotifAbsence(*b.motifs), (std::vector<uint32_t>{justifie, injustifie}))
      << "the initial reasons are not made twice";

  // Renamed, the reason is no longer the justified one; a second reason of the same name is refused.
  TypeMotifAbsence r = b.motifs->Lire(justifie);
  // The row still exists under the same number, but the search by name no longer finds it and
  // answers 0.
  r.Libelle = "Certificat médical";
  b.motifs->ModifierArticle(justifie, r);
  EXPECT_EQ(b.motifs->NumeroMotifJustifie(), 0u);
  EXPECT_THROW(b.Motif("Injustifié"), EExceptionCreationImpossible);
}

TEST(TableKS_MotifAbsence, MotifParDefaut) {
  BaseAbsences b;
  // The base already has its two initial reasons here, so 0 means that neither carries the default
  // mark.
  EXPECT_EQ(b.motifs->NumeroMotifParDefaut(), 0u) << "none is the default";
  b.Motif("Retard");
  const uint32_t premier = b.Motif("Maladie", true);
  // A second default is accepted: the table does not keep the mark unique, and the search settles
  // the choice by taking the first.
  b.Motif("Transport", true);
  EXPECT_EQ(b.motifs->NumeroMotifParDefaut(), premier) << "the first of the index EstParDefaut";
}

// One student's absences, and another student's absence that the walk must not read.
TEST(TableKS_AbsenceEleve, AbsencesDUnEleveSurUnIntervalle) {
  BaseAbsences b;
  const uint32_t eleve = b.Eleve("Durand");
  const uint32_t autre = b.Eleve("Martin");
  // The ends rise with the order of creation: 2/20, 3/5, 4/2, then 5/0. The last absence starts at
  // 1/0 and so covers the three others, which shows whether a search stops too early on long
  // absences.
  const uint32_t a1 = b.Absence(eleve, 2, 10, 2, 20);
  const uint32_t a2 = b.Absence(eleve, 3, 0, 3, 5, true);
  const uint32_t a3 = b.Absence(eleve, 3, 30, 4, 2);
  const uint32_t a4 = b.Absence(eleve, 1, 0, 5, 0);  // starts first, ends last
  // This absence overlaps many of the spans below, so it would appear in the results if the walk
  // went on to the next student.
  b.Absence(autre, 2, 0, 4, 0);
  using V = TCardinalDynArray;
  struct Cas {
    uint32_t SemaineDebut;
    int32_t PlaceDebut;
    uint32_t SemaineFin;
    int32_t PlaceFin;
    // Each flag lets one group through, the settled or the unsettled absences; with both off
    // nothing is returned.
    bool Reglees, NonReglees;
    V Attendu;
  };
  // An absence matches when its end is not before the start of the span and its start is not after
  // the end, weeks compared first and places next. For 3/6 to 3/29, the second absence ended at
  // 3/5 and the third starts at 3/30, so only the fourth, from 1/0 to 5/0, remains.
  const Cas cas[] = {
      {2, 15, 2, 15, true, true, V{a1, a4}},  // one place inside
      {2, 20, 2, 25, true, true, V{a1, a4}},  // an absence ending at the span's start
      {2, 0, 2, 10, true, true, V{a1, a4}},   // an absence starting at the span's end
      {3, 6, 3, 29, true, true, V{a4}},       // between two absences
      {4, 0, 4, 0, true, true, V{a3, a4}},    // an absence over two weeks
      {5, 0, 5, 0, true, true, V{a4}},
      {5, 1, 6, 0, true, true, V{}},  // after every end
      {0, 0, 1, 0, true, true, V{a4}},
      {1, 0, 52, 0, true, true, V{a1, a2, a3, a4}},  // in the order of the ends
      {1, 0, 52, 0, true, false, V{a2}},             // settled
      {1, 0, 52, 0, false, true, V{a1, a3, a4}},     // unsettled
      {1, 0, 52, 0, false, false, V{}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(b.absences->IdentsParEleveSurIntervalle(eleve, c.SemaineDebut, c.PlaceDebut, c.SemaineFin, c.PlaceFin,
                                                      c.Reglees, c.NonReglees),
              c.Attendu)
        << c.SemaineDebut << "/" << c.PlaceDebut << " - " << c.SemaineFin << "/" << c.PlaceFin;
  EXPECT_EQ(b.absences->IdentsParEleve(eleve), (V{a1, a2, a3, a4}));
  EXPECT_TRUE(b.absences->IdentsParEleveSurIntervalle(99, 1, 0, 52, 0, true, true).empty()) << "no such student";
}

TEST(TableKS_AbsenceEleve, UneFinParEleveEtReferences) {
  BaseAbsences b;
  const uint32_t eleve = b.Eleve("Durand");
  const uint32_t autre = b.Eleve("Martin");
  b.Absence(eleve, 2, 10, 2, 20);
  // The key is the student and the end, here 2/20. The start is not part of it, so an earlier
  // start does not help, while another student may have the same end.
  EXPECT_THROW(b.Absence(eleve, 1, 0, 2, 20), EExceptionCreationImpossible) << "the same end, whatever the start";
  EXPECT_NE(b.Absence(autre, 1, 0, 2, 20), 0u) << "another student";
  // The student is required: 0 is refused just as an unknown number is.
  EXPECT_THROW(b.Absence(0, 1, 0, 1, 1), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Absence(99, 1, 0, 1, 1), EExceptionReferencementInvalide);

  // The author is a user copy or a resource, chosen by its kind; 0 is no author.
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Dupont");
  const uint32_t motif = b.Motif("Maladie");
  // The kind in Modifiant selects the table in which the number is looked up. The teacher's number
  // is valid as a resource; the next creation asks for a user with a number that does not exist.
  const uint32_t parProf = b.AbsenceModifiee(eleve, TypeModifiant{TypeGenreModifiant::dmRessource, prof}, motif);
  EXPECT_EQ(b.absences->Lire(parProf).NumeroMotifAbsence, motif);
  EXPECT_THROW(b.AbsenceModifiee(eleve, TypeModifiant{TypeGenreModifiant::dmUtilisateur, prof + 50}, 0),
               EExceptionReferencementInvalide);
  // Finds by template.
  EXPECT_TRUE(b.absences->IdentsParLettreTypeEleve(1).empty());
  // Searching for 0 lists the absences without SMS template. Three creations succeeded above, two
  // for Durand and one for Martin; the refused ones left no row.
  EXPECT_EQ(b.absences->IdentsParSMSTypeResponsable(0).size(), 3u);
}

TEST(TableKS_Appel, UnAppelParCoursEtSemaine) {
  BaseAbsences b;
  TXiAppel* appels = b->XiAppel();
  const uint32_t cours = b.CoursPose(0, 2, test::SemainesDeA(1, 10));
  const auto appel = [&](uint32_t ACours, uint32_t ASemaine) {
    return TBaseKSTest::Creer(appels, TypeAppel{.NumeroCours = ACours, .Semaine = ASemaine});
  };
  // Week 5 is created before week 2, so the list at the end can only be in week order through the
  // index, not through the order of creation.
  const uint32_t s5 = appel(cours, 5);
  const uint32_t s2 = appel(cours, 2);
  EXPECT_THROW(appel(cours, 5), EExceptionCreationImpossible);
  EXPECT_THROW(appel(0, 3), EExceptionReferencementInvalide);
  EXPECT_EQ(appels->NumeroParCoursEtSemaine(cours, 5), s5);
  // A week without roll call gives 0, even though the course takes place in it.
  EXPECT_EQ(appels->NumeroParCoursEtSemaine(cours, 6), 0u);
  EXPECT_EQ(appels->IdentsParCours(cours), (TCardinalDynArray{s2, s5})) << "in week order";
}

TEST(TableKS_Oral, UnOralParCoursEtUnRangParEleve) {
  BaseAbsences b;
  TXiOral* orals = b->XiOral();
  TXiRelationOralEleve* eleves = b->XiRelationOralEleve();
  const uint32_t c1 = b.CoursPose(0, 2, test::SemainesDeA(1, 10));
  const uint32_t c2 = b.CoursPose(4, 2, test::SemainesDeA(1, 10));
  // The third course never gets an oral, so the searches can be tried on a course that exists but
  // has none.
  const uint32_t c3 = b.CoursPose(8, 2, test::SemainesDeA(1, 10));
  TypeOral nouveau;
  orals->InitialiserNouvelArticle(nouveau);
  EXPECT_EQ(nouveau.Repartition, TypeRepartitionOral::ro_alphabetique);
  EXPECT_FALSE(bool(nouveau.EstPublie));
  // The oral of the second course is created first and has the lower number. Sorting by oral and
  // sorting by course thus give different lists.
  const uint32_t o2 =
      TBaseKSTest::Creer(orals, TypeOral{.NumeroCours = c2, .DureeOralParEleve = 15, .EstPublie = true});
  const uint32_t o1 = TBaseKSTest::Creer(orals, TypeOral{.NumeroCours = c1});
  EXPECT_THROW(TBaseKSTest::Creer(orals, TypeOral{.NumeroCours = c1}), EExceptionCreationImpossible);
  EXPECT_EQ(orals->IdentParCours(c2), o2);
  EXPECT_EQ(orals->IdentParCours(c3), 0u);
  EXPECT_TRUE(orals->EstPublieDe(o2));
  // An unknown oral reads as not published, and below as having no course. Neither case throws, so
  // these answers do not prove that the oral exists.
  EXPECT_FALSE(orals->EstPublieDe(99));
  EXPECT_EQ(orals->NumeroCoursDe(o1), c1);
  EXPECT_EQ(orals->NumeroCoursDe(99), 0u);
  // The 77 must disappear: the list is replaced, not extended. The second course is asked for
  // twice and the third has no oral, so four courses give two orals.
  TCardinalDynArray numeros{77};
  orals->IdentsParCours(TCardinalDynArray{c2, c3, c1, c2}, numeros);
  EXPECT_EQ(numeros, (TCardinalDynArray{o2, o1})) << "each once, in ascending number order";
  EXPECT_THROW(b->XiCours()->SupprimerArticle(c1), Exception) << "the course of an oral stays";

  const uint32_t durand = b.Eleve("Durand");
  const uint32_t martin = b.Eleve("Martin");
  const auto placer = [&](uint32_t AOral, uint32_t AEleve, int32_t ARang) {
    return TBaseKSTest::Creer(
        eleves, TypeRelationOralEleve{.NumeroOral = AOral, .NumeroEleve = AEleve, .NumeroOrdreOral = ARang});
  };
  // Rank 2 is placed before rank 1, so that the order of passage differs from the order of
  // creation.
  const uint32_t martin2 = placer(o2, martin, 2);
  const uint32_t durand1 = placer(o2, durand, 1);
  // Two keys are at work: oral with student, and oral with rank. Rank 3 is free, so this refusal
  // comes from the first key; below, Petit is new to the oral but rank 1 is taken, so that one
  // comes from the second.
  EXPECT_THROW(placer(o2, durand, 3), EExceptionCreationImpossible) << "a student once per oral";
  EXPECT_THROW(placer(o1, 0, 3), EExceptionReferencementInvalide);
  const uint32_t autre = b.Eleve("Petit");
  EXPECT_THROW(placer(o2, autre, 1), EExceptionCreationImpossible) << "one student per rank";
  EXPECT_NE(placer(o1, autre, 1), 0u) << "the same rank in another oral";
  // The oral may be 0 but the student may not, as the refusal above shows.
  EXPECT_NE(placer(0, autre, 0), 0u) << "no oral";
  const uint32_t durand0 = placer(o1, durand, 0);
  EXPECT_EQ(eleves->IdentsParOral(o2), (TCardinalDynArray{durand1, martin2})) << "in order of passage";
  EXPECT_EQ(eleves->IdentParOralEtEleve(o2, martin), martin2);
  // The link of rank 1 comes before the one of rank 0, so this list does not follow the ranks.
  EXPECT_EQ(eleves->IdentsParEleve(durand), (TCardinalDynArray{durand1, durand0}));
  EXPECT_EQ(eleves->NumeroOrdreOralDe(o2, martin), 2);
  // A result of 0 has two meanings: a student placed at rank 0, or one who is not in the oral. A
  // caller who must tell them apart has to look for the link with IdentParOralEtEleve.
  EXPECT_EQ(eleves->NumeroOrdreOralDe(o1, durand), 0) << "rank 0";
  EXPECT_EQ(eleves->NumeroOrdreOralDe(o1, martin), 0) << "not in the oral";
  EXPECT_THROW(orals->SupprimerArticle(o2), Exception) << "an oral with students stays";
}

TEST(TableKS_AnnulationCours, MotifsAnnulationsEtRessources) {
  BaseAbsences b;
  TXiMotifAnnulation* motifs = b->XiMotifAnnulation();
  EXPECT_EQ(motifs->NumeroMotifParDefaut(), 0u);
  TBaseKSTest::Creer(motifs, TypeMotifAnnulation{.Libelle = "Grève"});
  const uint32_t maladie = TBaseKSTest::Creer(motifs, TypeMotifAnnulation{.Libelle = "Maladie", .EstDefaut = true});
  TBaseKSTest::Creer(motifs, TypeMotifAnnulation{.Libelle = "Travaux", .EstDefaut = true});
  // Two reasons carry the default mark and the first one created is returned. "Grève" comes before
  // them without the mark, so the search does not simply take the first row.
  EXPECT_EQ(motifs->NumeroMotifParDefaut(), maladie);
  EXPECT_THROW(TBaseKSTest::Creer(motifs, TypeMotifAnnulation{.Libelle = "Maladie"}), EExceptionCreationImpossible);
  EXPECT_EQ(motifs->LibelleMotif(maladie), "Maladie");
  EXPECT_EQ(motifs->LibelleMotif(99), "");

  // A cancellation may have no course, reason, site or author.
  TXiAnnulationCours* annulations = b->XiAnnulationCours();
  const uint32_t ponderation = b->XiPonderation()->NumeroPonderationParDefaut();
  // The subject, the typology and the three weightings name existing rows; the record leaves out
  // the optional references.
  TypeAnnulationCours a{.NumeroMatiere = 1,
                        .NumeroTypologie = b->XiTypologieCours()->NumeroTypologieParDefaut(),
                        .NumeroPonderationAvantApport = ponderation,
                        .NumeroPonderationApresApport = ponderation,
                        .NumeroPonderationT2 = ponderation};
  const uint32_t sansCours = annulations->CreerArticle(a);
  // The same record is used again with a reason. Cancellations have no uniqueness that would
  // refuse it, so both rows stay.
  a.NumeroMotifAnnulation = maladie;
  const uint32_t pourMaladie = annulations->CreerArticle(a);
  // 0 is searched like another value and finds the cancellations without course.
  EXPECT_EQ(annulations->IdentsParCours(0), (TCardinalDynArray{sansCours, pourMaladie}));
  EXPECT_EQ(annulations->IdentsParMotifAnnulation(maladie), (TCardinalDynArray{pourMaladie}));
  EXPECT_EQ(annulations->IdentsParMatiere(1).size(), 2u);
  // Only the subject changes before this creation, so the refusal shows that it is required.
  a.NumeroMatiere = 0;
  EXPECT_THROW(annulations->CreerArticle(a), EExceptionReferencementInvalide);

  // A resource linked twice to one cancellation: no single link.
  TXiRelationAnnulationCoursRessource* liens = b->XiRelationAnnulationCoursRessource();
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Dupont");
  const uint32_t salle = b.Salle("B12");
  const auto lier = [&](uint32_t AAnnulation, uint32_t ARessource, int32_t AOrdre) {
    return TBaseKSTest::Creer(
        liens, TypeRelationAnnulationCoursRessource{
                   .NumeroAnnulationCours = AAnnulation, .NumeroRessource = ARessource, .NumeroOrdre = AOrdre});
  };
  // The links are created in an order that matches neither the resources nor the order numbers, so
  // the sorted lists below prove that the index does the sorting.
  const uint32_t salle1 = lier(sansCours, salle, 1);
  const uint32_t prof2 = lier(sansCours, prof, 2);
  const uint32_t prof1 = lier(sansCours, prof, 1);
  // The key is cancellation, resource and order number together. The teacher could be linked twice
  // with orders 2 and 1, but order 1 cannot come back.
  EXPECT_THROW(lier(sansCours, prof, 1), EExceptionCreationImpossible);
  EXPECT_EQ(liens->IdentsParAnnulation(sansCours), (TCardinalDynArray{prof1, prof2, salle1}))
      << "by resource, then order number";
  EXPECT_EQ(liens->IdentsParAnnulationEtRessource(sansCours, prof), (TCardinalDynArray{prof1, prof2}));
  // 0 stands for no link as well as for several. IdentsParAnnulationEtRessource tells the two
  // cases apart.
  EXPECT_EQ(liens->IdentUniqueParAnnulationEtRessource(sansCours, prof), 0u) << "two links";
  EXPECT_EQ(liens->IdentUniqueParAnnulationEtRessource(sansCours, salle), salle1);
  EXPECT_EQ(liens->IdentUniqueParAnnulationEtRessource(pourMaladie, salle), 0u) << "none";
  // Seen from the resource, the links come in the order of their creation, not of their order
  // numbers: the link with order 2 was made first.
  EXPECT_EQ(liens->IdentsParRessource(prof), (TCardinalDynArray{prof2, prof1}));
}

TEST(TableKS_RelationLogisticienSalle, LogisticiensEtSalles) {
  BaseAbsences b;
  TXiRelationLogisticienSalle* liens = b->XiRelationLogisticienSalle();
  TXiPersonnel* personnel = b->XiPersonnel();
  const uint32_t p1 = TBaseKSTest::Creer(personnel, TypePersonnel{.Nom = "Bernard"});
  const uint32_t p2 = TBaseKSTest::Creer(personnel, TypePersonnel{.Nom = "Leroy"});
  const uint32_t s1 = b.Salle("A1");
  const uint32_t s2 = b.Salle("A2");
  const auto lier = [&](uint32_t ALogisticien, uint32_t ASalle) {
    return TBaseKSTest::Creer(liens,
                              TypeRelationLogisticienSalle{.NumeroLogisticien = ALogisticien, .NumeroSalle = ASalle});
  };
  // The second person is linked to the second room before the first person is, so the lists in
  // number order at the end differ from the order of creation.
  lier(p2, s2);
  const uint32_t p1s2 = lier(p1, s2);
  lier(p1, s1);
  EXPECT_THROW(lier(p1, s2), EExceptionCreationImpossible) << "the same pair twice";
  // A link needs a real person: 0 is not accepted as an absent one.
  EXPECT_THROW(lier(0, s1), EExceptionReferencementInvalide);
  EXPECT_EQ(liens->IdentParLogisticienEtSalle(p1, s2), p1s2);
  // Both the person and the room exist, but no link joins them, so the result is 0.
  EXPECT_EQ(liens->IdentParLogisticienEtSalle(p2, s1), 0u);
  // These two searches return the numbers at the other end of the links, rooms or people, and not
  // the numbers of the link rows.
  EXPECT_EQ(liens->NumerosSallesDeLogisticien(p1), (TCardinalDynArray{s1, s2}));
  EXPECT_EQ(liens->NumerosLogisticiensDeSalle(s2), (TCardinalDynArray{p1, p2}));
}

}  // namespace
}  // namespace ks
