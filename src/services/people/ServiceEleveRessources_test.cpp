// The students' memberships over periods: insertion merging with the
// periods before and after (and its refusals), the links inside, straddling
// and outside the dates kept (as a table), the date changes merging, refused
// or running the clean-ups, leaving at a date, the clash of TD groups
// linked through their students, a bulk removal rolled back whole, the
// transfer taking the destination's kind, the marks' right.
#include "services/people/ServiceEleve.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_eleve_ressources_test {
using O = TypeOptionOperationTableau;
using G = TypeGenreRessource;
using test::Semaines;
using test::TStandServicesKS;

// Service calls are run against a small in-memory school, and the stored links are then compared
// with short texts such as "10..50". A test builds a StandAppartenances, writes links straight
// into the table with Lien, calls the service through Appel, then reads the table back with Etat.
// Days are counted from the year's first date, and Jour and EnJour convert both ways, with -1
// standing for an open end. Refusals are compared by exception class name, an empty text meaning
// the call went through. The bulk calls also hand back a result object, which can carry an error
// although nothing was thrown.
struct TLien {
  int32_t Entree;  // days after the year's first date; -1: 0 (open)
  int32_t Sortie;
};

// Holds one student, one class with two TD groups, and a subject for the courses. Tests change
// these rows and even the connected profile, so a case that needs a clean state builds its own
// stand.
struct StandAppartenances {
  // Members are initialised in declaration order: Stand must stay before the two references, which
  // are bound through its Base.
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  TXiRelationRessourceEleve& Liens = *B.XiRelationRessourceEleve();
  double Debut = 0;  // the year's first date
  uint32_t Eleve = 0, Classe = 0, TD1 = 0, TD2 = 0, Maths = 0;

  // The order matters: TD needs the class number to attach its partition and relation, and Debut
  // must be known before a link is dated through Jour.
  StandAppartenances() {
    Debut = B.ParametresTemps()->PremiereDate();
    Eleve = CreerEleve(QStringLiteral("Martin"));
    Classe = Ressource(G::Classe, QStringLiteral("6A"));
    TD1 = TD(Classe, QStringLiteral("G1"));
    TD2 = TD(Classe, QStringLiteral("G2"));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  }
  Ptr<IServiceEleve> Service() { return Stand.Local<IServiceEleve>(); }
  TServiceEleve& Concret() { return *dynamic_cast<TServiceEleve*>(Service().get()); }
  uint32_t CreerEleve(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [&](TypeEleve& e) { e.Nom = ANom; });
  }
  // A negative day gives date 0, the open end, whereas day 0 gives the year's first date. The two
  // must not be confused: Jour(0) is a real date.
  TDateTime Jour(int32_t AJour) const { return AJour < 0 ? TDateTime(0) : TDateTime(Debut + AJour); }
  // The reverse of Jour. Date 0 has to be caught first, or subtracting Debut would give a large
  // negative number instead of -1.
  int32_t EnJour(TDateTime ADate) const { return ADate == 0 ? -1 : int32_t(double(ADate) - Debut); }
  uint32_t Ressource(G AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // A TD group takes four rows: a partition of the class, the resource itself, the row joining
  // these two, and a class-to-TD relation. The number returned is the resource's, which is the one
  // links and courses use, not the partition's.
  uint32_t TD(uint32_t AClasse, const QString& ANom) {
    const uint32_t partition = test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom;
      p.NumeroClasse = AClasse;
    });
    const uint32_t td = Ressource(G::TD, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = td;
      l.NumeroPartition = partition;
    });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = G::Classe;
      r.NumeroRessource1 = AClasse;
      r.GenreRessource2 = G::TD;
      r.NumeroRessource2 = td;
      r.EstVisualisable = true;
    });
    return td;
  }
  // Places a course of length 2 in weeks 1 and 2 and attaches the resource for the same weeks.
  // Started at places 0 and 1, two such courses cover 0-1 and 1-2 and so share place 1.
  void Cours(uint32_t ARessource, int32_t APlace) {
    const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = Maths;
      c.Etat = TypeEtatCours::Pose;
      c.Place = APlace;
      c.Duree = 2;
      c.DomaineCours = Semaines({1, 2});
      c.DomainePotentiel = Semaines({1, 2});
    });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = cours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = 1;
      l.DomaineRelation = Semaines({1, 2});
    });
  }
  // Writes the row directly, without the service, so nothing is merged or refused and a test can
  // set up the exact periods it wants. The kind is read from the resource, so it matches at the
  // start. AEleve 0 means the stand's own student.
  uint32_t Lien(uint32_t ARessource, TLien AL, uint32_t AEleve = 0) {
    return test::TBaseKSTest::CreerDepuisDefauts(&Liens, [&](TypeRelationRessourceEleve& l) {
      l.NumeroEleve = AEleve ? AEleve : Eleve;
      l.NumeroRessource = ARessource;
      l.GenreRessource = B.XiRessource()->Genre(ARessource);
      l.DateEntree = Jour(AL.Entree);
      l.DateSortie = Jour(AL.Sortie);
    });
  }
  // The student's links with the resource, by entry: "entry..exit" in days, "-" open.
  QString Etat(uint32_t ARessource, uint32_t AEleve = 0) {
    std::vector<std::pair<double, QString>> l;
    for (const uint32_t n : Liens.IdentsParEleveEtRessource(AEleve ? AEleve : Eleve, ARessource)) {
      const TypeRelationRessourceEleve& r = Liens.Lire(n);
      const auto texte = [&](TDateTime D) { return D == 0 ? QStringLiteral("-") : QString::number(EnJour(D)); };
      // The raw entry date is the sort key, not the text, which would put "100" before "20". An
      // open entry is 0 and so comes first.
      l.emplace_back(double(r.DateEntree), texte(r.DateEntree) + QStringLiteral("..") + texte(r.DateSortie));
    }
    std::sort(l.begin(), l.end());
    QStringList t;
    for (const auto& [d, s] : l) t << s;
    return t.join(QLatin1Char(' '));
  }
  // Keeps what comes before the first colon, so tests compare the exception's class and do not
  // depend on its message.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); }).section(QLatin1Char(':'), 0, 0);
  }
};

// Avant holds the links before the call, Date the insertion day (-1 passes date 0), and Apres the
// expected Etat text. Refus stays empty when the insertion must succeed.
struct CasInsertion {
  const char* Nom;
  std::vector<TLien> Avant;
  int32_t Date;
  const char* Apres;
  const char* Refus = "";
};

TEST(ServiceEleveRessources, LInsertionJointLesPeriodesVoisinesOuEstRefusee) {
  // In the first row, day 51 follows the exit on day 50 and the next period starts on day 90: the
  // gap is filled and one period, open at both ends, remains. In the fourth, inserting at day 20
  // before 60..100 moves the entry back and keeps the exit, giving 20..100.
  const CasInsertion cas[] = {
      {"entre deux périodes", {{-1, 50}, {90, -1}}, 51, "-..-"},
      {"après une période", {{10, 50}}, 51, "10..-"},
      {"avant une période, date 0", {{60, -1}}, -1, "-..-"},
      {"avant une période", {{60, 100}}, 20, "20..100"},
      {"sans période", {}, 20, "20..-"},
      {"une période active", {{10, 50}}, 30, "10..50", "TResultatBaseCreationImpossible"},
      {"hors de l'année", {}, 400, "", "TResultatBaseCreationImpossible"},
  };
  for (const CasInsertion& c : cas) {
    SCOPED_TRACE(c.Nom);
    StandAppartenances s;
    for (const TLien& l : c.Avant) s.Lien(s.Classe, l);
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] { s.Service()->InsererDansLaRessource(s.Eleve, s.Classe, s.Jour(c.Date), cree); }),
              QString::fromUtf8(c.Refus));
    EXPECT_EQ(s.Etat(s.Classe), QString::fromUtf8(c.Apres));
    // A number comes back only when a new row is made. A merge extends an existing link and leaves
    // cree at 0, as a refusal does.
    EXPECT_EQ(cree != 0, c.Avant.empty() && !*c.Refus);
  }
}

// Avant is the student's single link before the call, Apres the Etat text expected after it.
struct CasHorsDate {
  const char* Nom;
  TLien Avant;
  const char* Apres;
};

// One call handles the whole table, since each row has its own student in the same class.
TEST(ServiceEleveRessources, LesAppartenancesHorsDesDatesSontCoupeesOuSupprimees) {
  // The dates kept: days 30 to 200.
  const CasHorsDate cas[] = {
      {"dedans", {40, 100}, "40..100"},     {"ouverte", {-1, -1}, "-..-"},
      {"à cheval sur le début", {10, 100}, "-..100"}, {"à cheval sur la fin", {40, 250}, "40..-"},
      {"sur les deux", {10, 250}, "-..-"},   {"finie avant", {5, 20}, ""},
      {"commencée après", {220, 250}, "220..-"},
  };
  StandAppartenances s;
  std::vector<uint32_t> eleves;
  for (const CasHorsDate& c : cas) {
    eleves.push_back(s.CreerEleve(QString::fromUtf8(c.Nom)));
    s.Lien(s.Classe, c.Avant, eleves.back());
  }
  // A period ending before it starts is refused, nothing changed.
  EXPECT_EQ(s.Appel([&] { s.Service()->SupprimerPromotionsAffecteesHorsDate(s.Jour(200), s.Jour(30)); }),
            "TResultatBaseContexteIncorrect");
  // Index 5 is the "finie avant" row, the one a successful call deletes, so its survival shows
  // that nothing ran. Reordering the table would break this index.
  EXPECT_EQ(s.Etat(s.Classe, eleves[5]), "5..20");
  EXPECT_EQ(s.Appel([&] { s.Service()->SupprimerPromotionsAffecteesHorsDate(s.Jour(30), s.Jour(200)); }), "");
  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(cas[i].Nom);
    EXPECT_EQ(s.Etat(s.Classe, eleves[i]), QString::fromUtf8(cas[i].Apres));
  }
}

TEST(ServiceEleveRessources, LesDatesSeJoignentSontRefuseesOuNettoient) {
  StandAppartenances s;
  const uint32_t premier = s.Lien(s.Classe, {-1, 50});
  const uint32_t second = s.Lien(s.Classe, {80, 120});
  // An entry on the day after the other's exit merges the two.
  EXPECT_EQ(s.Appel([&] { s.Service()->ModifierDateEntreeDansLaPromoEleve(second, s.Jour(51), false); }), "");
  EXPECT_EQ(s.Etat(s.Classe), "-..120");
  // The link being modified survives the merge and the neighbour's row is deleted, so second can
  // still be used below.
  EXPECT_FALSE(s.Liens.ArticleExiste(premier));
  // Leaves a gap from day 121 to 199, so the two periods stay separate until an exit on day 199
  // closes it.
  const uint32_t tardif = s.Lien(s.Classe, {200, -1});
  const auto sortie = [&](int32_t AJour) {
    return s.Appel([&] { s.Service()->ModifierDateSortieDansLaPromoEleve(second, s.Jour(AJour), false); });
  };
  EXPECT_EQ(s.Appel([&] { s.Service()->ModifierDateSortieDansLaPromoEleve(tardif, s.Jour(150), false); }),
            "TResultatBaseModificationImpossible");  // before its entry
  EXPECT_EQ(sortie(-1), "TResultatBaseModificationImpossible");  // a later link exists
  EXPECT_EQ(sortie(500), "TResultatBaseModificationImpossible");  // outside the year
  // The three refusals above must leave both periods as they were.
  EXPECT_EQ(s.Etat(s.Classe), "-..120 200..-");
  // The exit on the day before the later link's entry merges them.
  EXPECT_EQ(sortie(199), "");
  EXPECT_EQ(s.Etat(s.Classe), "-..-");

  // Setting an exit date runs the clean-ups, clearing it does not: a period
  // row of a resource the student is not in goes with the first alone.
  const uint32_t periode = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiPeriodeNotation(), [](TypePeriodeNotation& p) { p.Libelle = QStringLiteral("T1"); });
  // The student has no link with TD2, which makes the row one for the clean-ups to remove. It is a
  // lambda because the first call deletes the row and the second needs a new one.
  const auto ligne = [&] {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationEleveRessourcePeriodeNotation(),
                                                 [&](TypeRelationEleveRessourcePeriodeNotation& r) {
                                                   r.NumeroEleve = s.Eleve;
                                                   r.NumeroRessource = s.TD2;
                                                   r.NumeroPeriodeNotation = periode;
                                                 });
  };
  // Looked up again rather than assumed, since nothing above checks which of the two rows the last
  // merge kept.
  const uint32_t seul = s.Liens.IdentsParEleveEtRessource(s.Eleve, s.Classe)[0];
  uint32_t l = ligne();
  EXPECT_EQ(s.Appel([&] { s.Service()->ModifierDateSortieDansLaPromoEleve(seul, s.Jour(0), false); }), "");
  EXPECT_FALSE(s.B.XiRelationEleveRessourcePeriodeNotation()->ArticleExiste(l));
  l = ligne();
  // The plain 0 clears the exit, while Jour(0) above set it to the year's first date.
  EXPECT_EQ(s.Appel([&] { s.Service()->ModifierDateSortieDansLaPromoEleve(seul, 0, false); }), "");
  EXPECT_TRUE(s.B.XiRelationEleveRessourcePeriodeNotation()->ArticleExiste(l));
}

// The date given is the first day out, so the last day in is the one before: leaving on day 60
// closes 40..100 at 59. Leaving on the entry day would leave no day at all, so the link is
// removed.
TEST(ServiceEleveRessources, SortirALaDateSupprimeOuFermeLaPeriode) {
  struct Cas {
    const char* Nom;
    int32_t Date;
    const char* Apres;
  } cas[] = {{"le jour de l'entrée", 40, ""}, {"plus tard", 60, "40..59"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    StandAppartenances s;
    s.Lien(s.Classe, {40, 100});
    Ptr<IResultat> r;
    EXPECT_EQ(s.Appel([&] {
      r = s.Service()->ModifierPromotionsTableau(std::vector<uint32_t>{s.Eleve}, s.Jour(c.Date), {}, {}, {},
                                                 std::vector<uint32_t>{s.Classe}, false, O::OOT_AnnulerSiErreur);
    }),
              "");
    EXPECT_EQ(s.Etat(s.Classe), QString::fromUtf8(c.Apres));
  }
}

// The same clash is tried with both values of the class's LiensSelonEleves. The setting is on the
// class, not on the TD groups, and reaches them through the relation made by TD.
TEST(ServiceEleveRessources, DeuxTDQuiSeChevauchentSontRefusesSelonLaClasse) {
  for (const bool liesSelonEleves : {true, false}) {
    SCOPED_TRACE(liesSelonEleves);
    StandAppartenances s;
    TypeRessource classe = s.B.XiRessource()->Lire(s.Classe);
    classe.LiensSelonEleves = liesSelonEleves;
    s.B.XiRessource()->ModifierArticle(s.Classe, classe);
    s.Cours(s.TD1, 0);
    s.Cours(s.TD2, 1);  // the same week, overlapping places
    // Open at both ends, so the student is in TD1 during the weeks when the courses meet.
    s.Lien(s.TD1, {-1, -1});
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] { s.Service()->InsererDansLaRessource(s.Eleve, s.TD2, 0, cree); }),
              liesSelonEleves ? "TResultatBaseCreationImpossible" : "");
    EXPECT_EQ(s.Etat(s.TD2), liesSelonEleves ? "" : "-..-");
  }
}

// The profile may change TD1 but not the class. Even with OOT_ContinuerSiErreur, the TD1 link must
// still be there afterwards: the removal is not kept in part.
TEST(ServiceEleveRessources, UnRetraitEnBlocQuiEchoueLaisseToutEnPlace) {
  StandAppartenances s;
  s.Lien(s.TD1, {-1, -1});
  s.Lien(s.Classe, {-1, -1});
  // The TD groups' right, not the classes': the class's removal fails.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierTD}));
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
    r = s.Service()->RetirerTableauDuTableauRessources(std::vector<uint32_t>{s.Eleve},
                                                       std::vector<uint32_t>{s.TD1, s.Classe}, false,
                                                       O::OOT_ContinuerSiErreur);
  }),
            "");
  // Stops the test before r is dereferenced if no result came back. The failure is read from r,
  // since the call itself throws nothing.
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(s.Etat(s.TD1), "-..-");
  EXPECT_EQ(s.Etat(s.Classe), "-..-");
  // Deleting marks needs the marks' right.
  EXPECT_EQ(s.Appel([&] {
    s.Service()->SupprimerToutesLesNotesInutilesDesEtudiantsTableau(std::vector<uint32_t>{s.Eleve},
                                                                    O::OOT_AnnulerSiErreur);
  }),
            "TResultatBaseDroitsInsuffisants");
}

// The moved period 10..100 overlaps the destination's 50..150, and the two become the single
// period 10..150.
TEST(ServiceEleveRessources, LeTransfertPrendLeGenreDeLaDestinationEtAbsorbe) {
  StandAppartenances s;
  const uint32_t autreClasse = s.Ressource(G::Classe, QStringLiteral("6B"));
  s.Lien(s.TD1, {10, 100});
  s.Lien(autreClasse, {50, 150});
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
    r = s.Service()->TransfererTableauVersLaRessource(std::vector<uint32_t>{s.Eleve}, s.TD1, autreClasse,
                                                      O::OOT_AnnulerSiErreur);
  }),
            "");
  EXPECT_EQ(s.Etat(s.TD1), "");
  EXPECT_EQ(s.Etat(autreClasse), "10..150");
  const uint32_t lien = s.Liens.IdentsParEleveEtRessource(s.Eleve, autreClasse)[0];
  // The TD1 link was stored with the TD kind, so a row moved with only its resource number changed
  // would fail here.
  EXPECT_EQ(s.Liens.Lire(lien).GenreRessource, G::Classe);
  // Read from the resource's side, the student must be listed once, with no duplicate left by the
  // merge.
  EXPECT_EQ(s.Liens.NumerosElevesDeRessource(autreClasse), TCardinalDynArray{s.Eleve});
}

}  // namespace service_eleve_ressources_test
}  // namespace ks
