// The grading services' service: creation of services and sub-services (their
// publics, periods, modules and kinds), the order in a module, the removal of
// publics, the deletion of services, the settings of services, their periods,
// their ECTS values, the students' bonuses and the kinds of assessment.
#include "services/grading/ServiceServiceNotation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Appreciation_Refus.h"
#include "model/testing/ServiceKS_Devoir_Refus.h"
#include "model/testing/ServiceKS_ModuleNotation_Refus.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/testing/StandNotationEssai.h"

namespace ks {
namespace service_service_notation_test {
using O = TypeOptionOperationTableau;
using test::MessageLeve;
using test::ResultatLeve;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The assessments' service: moves assessments to another service.
class TDevoirsEssai : public TObjetInterfacable, public TRefusEssai<IServiceDevoir> {
  KS_CLASSE(TDevoirsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceDevoir)
 public:
  // ATable is a plain pointer that this class does not delete, so the base that owns the table
  // must outlive the fake. The stand passes it B.XiDevoir(), the same table the tests read.
  explicit TDevoirsEssai(TXiDevoir* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  // One "assessment->service" entry per assessment moved, in call order. With assessments 1 and 2
  // moved to service 5 the list reads "1->5", "2->5", so a test can check the order as well as the
  // targets.
  QStringList Appels;
  // Carries the move out in the table as well as noting it, because later steps read the table
  // back: a deletion or a merge is checked through the assessment's own NumeroServiceNotation.
  Ptr<IResultat> ModifierService(std::span<const uint32_t> ADevoirs, uint32_t AService,
                                 TypeOptionOperationTableau) override {
    for (const uint32_t d : ADevoirs) {
      Appels << QStringLiteral("%1->%2").arg(d).arg(AService);
      // The record is copied, one field is changed and the whole copy is written back, so the
      // assessment keeps its kind and its other fields.
      TypeDevoir devoir = FTable->Lire(d);
      devoir.NumeroServiceNotation = AService;
      FTable->ModifierArticle(d, devoir);
    }
    // An empty result stands for success here: the creations, deletions and merges that go through
    // this fake finish normally after receiving it.
    return {};
  }

 private:
  TXiDevoir* FTable;
};

// The appraisals' service: deletes appraisals.
class TAppreciationsEssai : public TObjetInterfacable, public TRefusEssai<IServiceAppreciation> {
  KS_CLASSE(TAppreciationsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAppreciation)
 public:
  explicit TAppreciationsEssai(TXiAppreciation* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  int32_t Supprimees = 0;
  // Deletes straight from the table without checking any right, and answers an empty result as the
  // assessments' fake does. Whatever refusal a test sees therefore comes from the grading service
  // itself.
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> AAppreciations, TypeOptionOperationTableau) override {
    for (const uint32_t a : AAppreciations) {
      FTable->SupprimerArticle(a);
      ++Supprimees;
    }
    return {};
  }

 private:
  TXiAppreciation* FTable;
};

// Whether AResultat is a result of class AClasse.
bool EstResultat(const char* AClasse, const Ptr<IResultat>& AResultat) {
  // The cast goes from the interface to the object behind it, and gives null for an empty pointer.
  // A missing result thus answers false instead of crashing, so EXPECT_TRUE on this function also
  // proves that a result was there. The class name must match exactly.
  const TObject* objet = dynamic_cast<const TObject*>(AResultat.get());
  return objet && objet->ClassName() == QLatin1String(AClasse);
}

// A base with the subject Maths; a grading calendar of two periods T1 and T2
// given to the classes C1 and C2 (T2 closed for C2); a class Vide without
// periods; a TD of C1; a group G of C1 and C2; a teacher, a room; two kinds
// of assessment (Ecrit first); a student. The connected user holds every
// grading right. The fakes of the modules', assessments' and appraisals'
// services are in the base's proxy list.
struct TStandNotation : test::TBaseNotationEssai {
  // Held here as well as in the proxy list, so that a test can read Appels after the service has
  // called the fake.
  Ptr<TDevoirsEssai> Devoirs;
  Ptr<TAppreciationsEssai> Appreciations;
  // Record numbers, filled in by the constructor. Zero is kept for "none": the tests pass 0 as the
  // parent of a root service, and period 0 is the row of the year.
  uint32_t Maths = 0, Physique = 0, T1 = 0, T2 = 0;
  uint32_t C1 = 0, C2 = 0, Vide = 0, TD1 = 0, G = 0, Prof = 0, Prof2 = 0, Salle = 0, Ecrit = 0, Oral = 0, Eleve = 0;

  // Builds the data in dependency order, since each link needs the numbers of the records it
  // joins. The tests rely on what is made here and on its order, for instance on Ecrit coming
  // before Oral.
  TStandNotation() {
    Connecter({Droit::GererServiceNotation, Droit::GererSousServiceNotation, Droit::ModifierCalculMoyenne});
    Devoirs = Nouveau<TDevoirsEssai>(B.XiDevoir());
    Appreciations = Nouveau<TAppreciationsEssai>(B.XiAppreciation());
    // The fakes must be in the proxy list before a test makes a sub-service or deletes a service,
    // as those operations hand assessments to IServiceDevoir.
    essai::InstallerServiceEssai<IServiceDevoir>(*Stand.Proxies, Devoirs.get());
    essai::InstallerServiceEssai<IServiceAppreciation>(*Stand.Proxies, Appreciations.get());
    Maths = Matiere("Maths");
    Physique = Matiere("Physique");
    Calendrier = TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotation(),
                                                 [](TypeCalendrierNotation& c) { c.Libelle = "Semestres"; });
    T1 = Periode("T1", 45000, 45100);
    T2 = Periode("T2", 45101, 45200);
    C1 = Ressource(TypeGenreRessource::Classe, "C1");
    C2 = Ressource(TypeGenreRessource::Classe, "C2");
    Vide = Ressource(TypeGenreRessource::Classe, "Vide");
    // Four links, of which the third argument closes only one: C2 with T2. C1 keeps both periods
    // open, which gives the tests an open and a closed class for the same period.
    for (const uint32_t c : {C1, C2})
      for (const uint32_t p : {T1, T2}) DonnerPeriode(c, p, c == C2 && p == T2);
    TD1 = Ressource(TypeGenreRessource::TD, "TD1");
    const uint32_t partition = TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.NumeroClasse = C1;
      p.Nom = "P";
    });
    // TD1 belongs to C1 in two ways: through the partition P, whose class is C1, and through the
    // direct link made just after. Both are set so that the class can be reached from the TD and
    // the TD from the class.
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = TD1;
      l.NumeroPartition = partition;
    });
    Relier(C1, TD1);
    G = Ressource(TypeGenreRessource::Groupe, "G");
    // The containing resource is the first argument, as with C1 and TD1 above. G thus holds both
    // classes, and giving G alone to a service is enough to bring in C1 and C2.
    Relier(G, C1);
    Relier(G, C2);
    Prof = Ressource(TypeGenreRessource::Professeur, "Durand");
    Prof2 = Ressource(TypeGenreRessource::Professeur, "Martin");
    Salle = Ressource(TypeGenreRessource::Salle, "S1");
    // Ecrit has to be made first: a new root service takes the first kind as its default, and the
    // expected text "Ecrit/256*" depends on it.
    Ecrit = Genre("Ecrit");
    Oral = Genre("Oral");
    Eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Petit"; });
  }

  uint32_t Matiere(const char* ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
  // Writes the assessment directly in the table, so none of the service's checks run and no call
  // reaches the fake. AGenre left at 0 means Ecrit.
  uint32_t Devoir(uint32_t AService, uint32_t AGenre = 0) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiDevoir(), [&](TypeDevoir& d) {
      d.NumeroServiceNotation = AService;
      d.NumeroGenreNotation = AGenre != 0 ? AGenre : Ecrit;
    });
  }

  // A course of the subject on weeks 1 to 10 with the resources.
  uint32_t Cours(uint32_t AMatiere, std::initializer_list<uint32_t> ARessources) {
    const uint32_t c = TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& x) {
      x.ParenteCours = TypeParenteCours::CoursSimple;
      x.NumeroMatiere = AMatiere;
      x.DomaineCours = test::Semaines({1, -10});
      x.DomainePotentiel = test::Semaines({1, -10});
    });
    // Raised before each use, so the resources are numbered from 1 in the order of the list.
    int32_t ordre = 0;
    for (const uint32_t r : ARessources)
      TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = c;
        l.NumeroRessource = r;
        l.NumeroOrdre = ++ordre;
        l.DomaineRelation = test::Semaines({1, -10});
      });
    return c;
  }
  // "<resources>[^<parent's resources>]" of each service of the subject, sorted.
  QString ServicesDe(uint32_t AMatiere) {
    // The text for a class service with one sub-service held by Durand is "C1 | C1 Durand^C1": the
    // part after ^ is the parent's resources, and a root service has none.
    QStringList l;
    for (const uint32_t s : B.XiServiceNotation()->IdentsParMatiere(AMatiere)) {
      const uint32_t pere = B.XiRelationServicesNotation()->NumeroPere(s);
      l << Ressources(s) + (pere != 0 ? QStringLiteral("^") + Ressources(pere) : QString());
    }
    // Sorting by text keeps the expected strings free of record numbers and of the order in which
    // services were made.
    l.sort();
    return l.join(" | ");
  }

  IServiceServiceNotation& S() { return *Service; }
  // This initialiser runs before the constructor's body, so the service exists before the fakes
  // are installed. It still reaches them, as the assessments' moves show, so the proxies are
  // looked up at the time of the call and not when the service is made.
  Ptr<IServiceServiceNotation> Service = Stand.Local<IServiceServiceNotation>();

  // Creer as a remote call's body; the service made.
  uint32_t Creer(uint32_t AMatiere, uint32_t APere, std::vector<uint32_t> APublics, std::vector<uint32_t> AProfs = {}) {
    // Stays 0 when no service is made without an error, as for a class without periods; tests
    // therefore check the number for 0 before using it. A refusal raises an exception, which
    // passes out of the remote call's body and of this function.
    uint32_t cree = 0;
    Stand.AppelDistant([&] { S().Creer(AMatiere, APere, APublics, AProfs, cree); });
    return cree;
  }

  // --- what a service holds, as text ---
  QString Ressources(uint32_t AService) {
    // Teachers and publics are mixed and sorted by name, since both are linked to the service in
    // the same table: a service of C1 taught by Durand gives "C1 Durand", one of TD1 taught by him
    // "Durand TD1".
    QStringList l;
    for (const uint32_t r : B.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(AService))
      l << B.XiRessource()->Lire(r).Nom;
    l.sort();
    return l.join(' ');
  }
  // "<period label or year>:<a if active>" of each row, by period number.
  QString Periodes(uint32_t AService) {
    // A new service of C1 gives "an T1:a T2:a": the year's row has number 0 and so comes first,
    // and it does not carry the active mark. A period without a row is missing from the text,
    // which differs from a row that is there but inactive.
    QStringList l;
    TXiRelationPeriodeNotationServiceNotation& lignes = *B.XiRelationPeriodeNotationServiceNotation();
    for (const uint32_t q : lignes.NumerosPeriodesDuService(AService)) {
      const auto& r = lignes.Lire(lignes.NumeroParPeriodeEtService(q, AService));
      l << (q == 0 ? QStringLiteral("an") : B.XiPeriodeNotation()->Lire(q).Libelle) +
               (bool(r.PeriodeActive) ? QStringLiteral(":a") : QString());
    }
    return l.join(' ');
  }
  // "<kind>/<coefficient>[*]" of each kind of the service (* the default).
  QString Genres(uint32_t AService) {
    // The coefficient is printed as the stored number, whose high byte holds the units and low
    // byte the hundredths: 256 is 0x0100, that is 1.00, and 512 is 2.00.
    QStringList l;
    TXiRelationServiceNotationGenreNotation& genres = *B.XiRelationServiceNotationGenreNotation();
    for (const uint32_t g : genres.NumerosGenresDuService(AService)) {
      const auto& r = genres.Lire(genres.NumeroParServiceEtGenre(AService, g));
      l << QStringLiteral("%1/%2%3")
               .arg(B.XiGenreNotation()->Lire(g).Libelle)
               .arg(r.Coefficient)
               .arg(bool(r.Defaut) ? "*" : "");
    }
    return l.join(' ');
  }
  // "<service>/<parent>/<order>" of each service in the module, in order.
  QString Placements(uint32_t AModule) {
    // Order is counted apart under each parent, from 0. A root service 1 with one sub-service 2
    // gives "1/0/0 2/1/0": both have order 0, the first at the module's root, the second under
    // service 1.
    QStringList l;
    TXiRelationServiceNotationModuleNotation& p = *B.XiRelationServiceNotationModuleNotation();
    for (const uint32_t n : p.IdentsParModule(AModule))
      l << QStringLiteral("%1/%2/%3")
               .arg(p.Lire(n).NumeroServiceNotation)
               .arg(p.Lire(n).NumeroServicePere)
               .arg(p.Lire(n).Ordre);
    return l.join(' ');
  }
  uint32_t ModuleDe(uint32_t AClasse, const char* ALibelle) {
    // Gives 0 when the class has no module of that name, which the tests use to check that a
    // module was made.
    return B.XiModuleNotation()->NumeroParRessourceEtLibelle(AClasse, ALibelle);
  }
  // The first child result of a bulk result (what its first failure carried).
  static Ptr<IResultat> PremierEchec(const Ptr<IResultat>& ABulk) {
    // Null when the call returned no result or no failure. EstResultat then answers false, so a
    // call that wrongly succeeds fails the test instead of reading past an empty list.
    return ABulk && ABulk->NbResultats() > 0 ? ABulk->GetResultats()[0] : nullptr;
  }
};

// --- creation ------------------------------------------------------------------------------------

TEST(ServiceServiceNotation, UnServiceRacinePrendSesPublicsSesPeriodesSonModuleEtLePremierGenre) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
  ASSERT_NE(s, 0u);
  // The teacher is given apart from the publics but ends up in the same list of resources.
  EXPECT_EQ(t.Ressources(s), "C1 Durand");
  EXPECT_EQ(t.Periodes(s), "an T1:a T2:a");
  EXPECT_EQ(t.Genres(s), "Ecrit/256*");
  EXPECT_EQ(t.B.XiModuleNotation()->IdentsParRessource(t.C1).size(), 1u) << "the module made for the class";
  EXPECT_EQ(t.Placements(t.ModuleDe(t.C1, "Maths")), QStringLiteral("%1/0/0").arg(s));
  // A second service of the class goes last in the same module.
  const uint32_t s2 = t.Creer(t.Maths, 0, {t.C1});
  // Orders 0 and 1 show that the new service is added after the one already there, and the count
  // below that the existing module is used again and no second one made.
  EXPECT_EQ(t.Placements(t.ModuleDe(t.C1, "Maths")), QStringLiteral("%1/0/0 %2/0/1").arg(s).arg(s2));
  EXPECT_EQ(t.B.XiModuleNotation()->IdentsParRessource(t.C1).size(), 1u);
}

TEST(ServiceServiceNotation, UnGroupeAmeneSesClassesEtUnePeriodeClotureeResteInactive) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Physique, 0, {t.G});
  EXPECT_EQ(t.Ressources(s), "C1 C2 G");
  // C1 came first and made T2 active; C2, for which T2 is closed, leaves it so.
  EXPECT_EQ(t.Periodes(s), "an T1:a T2:a");
  // Each class brought in by the group gets a module of its own, though only G was given.
  EXPECT_NE(t.ModuleDe(t.C1, "Physique"), 0u);
  EXPECT_NE(t.ModuleDe(t.C2, "Physique"), 0u);
  // For C2 alone, T2 is not open: it is not made active.
  EXPECT_EQ(t.Periodes(t.Creer(t.Maths, 0, {t.C2})), "an T1:a T2");
}

// Which period rows come in active, for a service being made and for one that takes a public: a
// period the parent does not grade or a closed one stays inactive, a row already there (a TD of
// the class given with it) stays active.
TEST(ServiceServiceNotation, LesPeriodesActivesDUnNouveauServiceEtDUnPublicAjoute) {
  // Each case makes its service on a stand of its own, so what one case closes or adds cannot
  // reach the next.
  struct Cas {
    const char* Nom;
    std::function<uint32_t(TStandNotation&)> Faire;  // the service to look at
    const char* Attendu;
  };
  // Gives back the number it received, so that a case can create a service, add a public to it and
  // answer it in a single expression.
  const auto ajouter = [](TStandNotation& t, uint32_t AService, uint32_t ARessource) {
    t.Stand.AppelDistant([&] {
      t.S().AjouterRessources(std::vector<uint32_t>{AService}, std::vector<uint32_t>{ARessource},
                              O::OOT_AnnulerSiErreur);
    });
    return AService;
  };
  // The two last cases answer opposite questions. Adding TD1 to C1's service must not switch off
  // T2, which is already active. Adding C1, whose T2 is open, to C2's service must not switch on
  // T2, whose row is already there and inactive. In both, an existing row keeps its state.
  const Cas cas[] = {
      {"the parent does not grade T2",
       [](TStandNotation& t) {
         // T2 is made inactive on the root before the sub-service is created. C1 has T2 open, so
         // the inactive T2 found on the sub-service can only come from the parent.
         const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
         t.Stand.AppelDistant([&] {
           t.S().ModifierPeriodesActives(std::vector<uint32_t>{racine}, std::vector<uint32_t>{t.T2}, false,
                                         O::OOT_AnnulerSiErreur);
         });
         return t.Creer(t.Maths, racine, {t.C1});
       },
       "an T1:a T2"},
      {"a sub-service of a class whose T2 is closed",
       [](TStandNotation& t) { return t.Creer(t.Maths, t.Creer(t.Maths, 0, {t.C2}), {t.C2}); }, "an T1:a T2"},
      {"a class and its TD", [](TStandNotation& t) { return t.Creer(t.Maths, 0, {t.C1, t.TD1}, {t.Prof}); },
       "an T1:a T2:a"},
      {"a TD added to its class's service",
       [&](TStandNotation& t) { return ajouter(t, t.Creer(t.Maths, 0, {t.C1}), t.TD1); }, "an T1:a T2:a"},
      {"an open class added to a service of a class whose T2 is closed",
       [&](TStandNotation& t) { return ajouter(t, t.Creer(t.Maths, 0, {t.C2}), t.C1); }, "an T1:a T2"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandNotation t;
    const uint32_t s = c.Faire(t);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(t.Periodes(s), c.Attendu);
  }
}

TEST(ServiceServiceNotation, UneCreationRefuseeNeCreeRien) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  // The valid parent and sub-service must be made before the journal is started, otherwise their
  // own writes would appear in it.
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  ASSERT_NE(sous, 0u);
  // Both tables are watched, since a refused creation could leave a service, or only its links to
  // resources, behind.
  t.Stand.Journaliser(t.B.XiServiceNotation(), "service");
  t.Stand.Journaliser(t.B.XiRelationRessourceServiceNotation(), "lien");
  struct Cas {
    const char* Nom;
    uint32_t Matiere, Pere;
    std::vector<uint32_t> Publics;
    QString Attendu;
  };
  // In the rows with a room or a missing public, a valid class comes first. A service that checked
  // each public just before linking it would already have written C1's link, and the journal would
  // show it.
  const Cas cas[] = {
      {"parent sub-service", t.Maths, sous, {t.C1}, "Modification impossible"},
      {"room as a public", t.Maths, 0, {t.C1, t.Salle}, "Modification impossible"},
      {"missing subject", 999, 0, {t.C1}, "EExceptionArticleInexistant"},
      {"missing public", t.Maths, 0, {t.C1, 999}, "EExceptionArticleInexistant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A value other than 0 is put in beforehand, so the check after the call proves that Creer
    // itself sets the number to 0 even when it refuses.
    uint32_t cree = 77;
    // MessageLeve is outside and the remote call inside, so the exception crosses the call's whole
    // body, with whatever it undoes, before its message is read.
    const QString m = MessageLeve([&] { t.Stand.AppelDistant([&] { t.S().Creer(c.Matiere, c.Pere, c.Publics, {}, cree); }); });
    EXPECT_TRUE(m.contains(c.Attendu)) << m.toStdString();
    EXPECT_EQ(cree, 0u);
  }
  // Only publics without periods: nothing made, no error.
  EXPECT_EQ(t.Creer(t.Maths, 0, {t.Vide}), 0u);
  // Covers the four refusals and the class without periods together: neither a refusal nor an
  // empty creation may write in the watched tables.
  EXPECT_TRUE(t.Stand.Journal.isEmpty()) << t.Stand.Journal.join(' ').toStdString();
}

TEST(ServiceServiceNotation, UnSousServiceCopieLesGenresDuParentEtPrendSesDevoirs) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
  // Oral arrives with a coefficient of 256 and is then raised to 512, so that the copy in the
  // sub-service can be told from a kind added afresh with the usual value.
  t.Stand.AppelDistant([&] { t.S().AjouterGenresDeNotation(std::vector<uint32_t>{racine}, std::vector<uint32_t>{t.Oral}, O::OOT_AnnulerSiErreur); });
  t.Stand.AppelDistant([&] { t.S().ModifierCoefficientDeGenreNotation(std::vector<uint32_t>{racine}, t.Oral, 512, O::OOT_AnnulerSiErreur); });
  // The assessments must exist before the sub-service: it is the creation that moves them, and
  // there would be nothing to take over afterwards.
  const uint32_t d1 = t.Devoir(racine), d2 = t.Devoir(racine);
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1}, {t.Prof2});
  ASSERT_NE(sous, 0u);
  // The copy keeps both the coefficients and the default mark, not just the list of kinds.
  EXPECT_EQ(t.Genres(sous), "Ecrit/256* Oral/512");
  EXPECT_EQ(t.Devoirs->Appels, (QStringList{QStringLiteral("%1->%2").arg(d1).arg(sous), QStringLiteral("%1->%2").arg(d2).arg(sous)}));
  EXPECT_EQ(t.Placements(t.ModuleDe(t.C1, "Maths")), QStringLiteral("%1/0/0 %2/%1/0").arg(racine).arg(sous));
  // Kinds are managed on the root service, and reach its sub-services.
  const Ptr<IResultat> r = t.S().AjouterGenresDeNotation(std::vector<uint32_t>{sous}, std::vector<uint32_t>{t.Oral},
                                                        O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(r)));
}

// --- rights ---------------------------------------------------------------------------------------

TEST(ServiceServiceNotation, SansLeDroitRienNeChange) {
  TStandNotation t;
  // Made while every right is still held, so that there is a service to try to change once they
  // are reduced.
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1});
  // Replaces the rights given by the stand, it does not add to them: only the one for the
  // calculation of averages is left.
  t.Connecter({Droit::ModifierCalculMoyenne});
  uint32_t cree = 0;
  EXPECT_TRUE(EstResultat("TResultatBaseDroitsInsuffisants", 
      ResultatLeve([&] { t.S().Creer(t.Maths, 0, std::vector<uint32_t>{t.C2}, {}, cree); })));
  // Two ways to meet a refusal: Creer raises it as an exception, while a bulk call under
  // OOT_ContinuerSiErreur returns it inside its result, so no ResultatLeve is needed here.
  const Ptr<IResultat> r = t.S().ModifierMatiere(std::vector<uint32_t>{s}, t.Physique, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseDroitsInsuffisants", TStandNotation::PremierEchec(r)));
  EXPECT_EQ(t.B.XiServiceNotation()->NumeroMatiere(s), t.Maths);
  // The opposite set of rights: managing services alone does not allow the report options to be
  // changed. Under OOT_AnnulerSiErreur the bulk result is raised, and the refusal is still its
  // first child.
  t.Connecter({Droit::GererServiceNotation});
  EXPECT_TRUE(EstResultat("TResultatBaseDroitsInsuffisants", TStandNotation::PremierEchec(ResultatLeve([&] {
    t.S().ModifierOptionsBulletin(std::vector<uint32_t>{s}, {}, {}, O::OOT_AnnulerSiErreur);
  }))));
}

// --- order in a module ----------------------------------------------------------------------------

TEST(ServiceServiceNotation, ModifierOrdreDeplaceDansLeModule) {
  TStandNotation t;
  // The three services start at orders 0, 1 and 2 in the module of C1.
  const uint32_t a = t.Creer(t.Maths, 0, {t.C1}), b = t.Creer(t.Maths, 0, {t.C1}), c = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t m = t.ModuleDe(t.C1, "Maths");
  auto ordre = [&](uint32_t AService) { return t.B.XiRelationServiceNotationModuleNotation()->Ordre(m, AService); };
  // Moving a from 0 to 2 closes the gap behind it: b goes from 1 to 0 and c from 2 to 1, so the
  // orders stay 0 to 2 without holes or duplicates.
  t.Stand.AppelDistant([&] { t.S().ModifierOrdre(a, t.C1, 2); });
  EXPECT_EQ(ordre(a), 2u);
  EXPECT_EQ(ordre(b), 0u);
  EXPECT_EQ(ordre(c), 1u);
  t.Stand.AppelDistant([&] { t.S().ModifierOrdre(a, t.C1, 0); });
  EXPECT_EQ(ordre(a), 0u);
  EXPECT_EQ(ordre(b), 1u);
  EXPECT_EQ(ordre(c), 2u);
  // A position at or beyond the count, or a class without module: nothing.
  t.Stand.AppelDistant([&] { t.S().ModifierOrdre(a, t.C1, 3); });
  // C2 has no module for the subject here, as the three services were given to C1 only. The call
  // must neither fail nor touch the order in C1's module.
  t.Stand.AppelDistant([&] { t.S().ModifierOrdre(a, t.C2, 1); });
  EXPECT_EQ(ordre(a), 0u);
  EXPECT_EQ(ordre(c), 2u);
}

// --- removal of publics and deletion ---------------------------------------------------------------

TEST(ServiceServiceNotation, LeDernierPublicResteEtLaSuppressionEnleveTout) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
  // C1 is the only public, as the teacher does not count as one. The call leaves it in place
  // without an error: under OOT_AnnulerSiErreur an error would be raised and would stop the test.
  t.Stand.AppelDistant([&] {
    t.S().EnleverRessources(std::vector<uint32_t>{s}, std::vector<uint32_t>{t.C1}, O::OOT_AnnulerSiErreur);
  });
  EXPECT_EQ(t.Ressources(s), "C1 Durand");
  // A student's bonus in T1 goes with its period row.
  t.Stand.AppelDistant([&] {
    t.S().ModifierBonusMalusDEleve(std::vector<uint32_t>{s}, t.T1, t.Eleve, 0x0150, O::OOT_AnnulerSiErreur);
  });
  // Makes sure there is a bonus row before the deletion; without it, finding the table empty
  // afterwards would prove nothing.
  EXPECT_EQ(t.B.XiRelationEleveServiceNotation()->GetNumerosArticles().size(), 1u);
  // Read before the deletion, since the module can no longer be found by its class and name once
  // it is gone.
  const uint32_t m = t.ModuleDe(t.C1, "Maths");
  t.Stand.AppelDistant([&] { t.S().Supprimer(std::vector<uint32_t>{s}, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(t.B.XiServiceNotation()->ArticleExiste(s));
  // Only one service was ever made on this stand, so its deletion must leave each of these tables
  // entirely empty. The class name in the message tells which one still holds rows.
  for (TXiClientServeur_* table :
       std::initializer_list<TXiClientServeur_*>{t.B.XiRelationRessourceServiceNotation(), t.B.XiRelationPeriodeNotationServiceNotation(),
        t.B.XiRelationServiceNotationModuleNotation(), t.B.XiRelationServiceNotationGenreNotation(),
        t.B.XiRelationEleveServiceNotation()})
    EXPECT_TRUE(table->GetNumerosArticles().empty()) << table->ClassName().toStdString();
  EXPECT_FALSE(t.B.XiModuleNotation()->ArticleExiste(m)) << "the module named after the subject goes with it";
}

TEST(ServiceServiceNotation, SupprimerUnParentEtSonSousServiceLeSupprimeUneFois) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  Ptr<IResultat> r;
  // The sub-service is listed before its parent, though deleting the parent already takes it
  // along. It must be neither deleted twice nor reported as missing.
  t.Stand.AppelDistant([&] { r = t.S().Supprimer(std::vector<uint32_t>{sous, racine}, O::OOT_ContinuerSiErreurRetourSucces); });
  const Ptr<IResultatOperationTableau> bulk = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(bulk);
  // Two numbers were asked for and one success is counted, because the family is one deletion. The
  // check on errors below rules out that the other number was turned into a failure.
  EXPECT_EQ(bulk->NombreSucces(), 1);
  EXPECT_EQ(bulk->NombreErreurs(), 0);
  EXPECT_TRUE(t.B.XiServiceNotation()->GetNumerosArticles().empty());
}

TEST(ServiceServiceNotation, LesDevoirsDUnSousServiceUniqueVontAuParent) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  // Made on the sub-service itself, after its creation, so this assessment was not moved there
  // from the parent.
  const uint32_t d = t.Devoir(sous);
  const uint32_t autre = t.Creer(t.Maths, racine, {t.C1});
  // Two sub-services: the assessments stop the deletion.
  const Ptr<IResultat> refus = t.S().Supprimer(std::vector<uint32_t>{sous}, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseSuppressionElementImpossible", TStandNotation::PremierEchec(refus)));
  EXPECT_TRUE(t.B.XiServiceNotation()->ArticleExiste(sous));
  // Once the other sub-service is gone, the remaining one is alone under its parent, and its
  // assessment has one clear place to go. The same deletion that was refused above now passes.
  t.Stand.AppelDistant([&] { t.S().Supprimer(std::vector<uint32_t>{autre}, O::OOT_AnnulerSiErreur); });
  t.Stand.AppelDistant([&] { t.S().Supprimer(std::vector<uint32_t>{sous}, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(t.B.XiServiceNotation()->ArticleExiste(sous));
  // Read from the table, which the fake changed when the service asked it to move the assessment.
  EXPECT_EQ(t.B.XiDevoir()->Lire(d).NumeroServiceNotation, racine);
}

// --- a refused element --------------------------------------------------------------------------

// Each service is one element: a refusal inside it takes back what it had
// done, the other services go on under OOT_ContinuerSiErreur.
TEST(ServiceServiceNotation, UnElementRefuseRestePareilEtLesAutresPassent) {
  TStandNotation t;
  const uint32_t a = t.Creer(t.Maths, 0, {t.C1}), b = t.Creer(t.Physique, 0, {t.C1});
  t.Devoir(b);  // a new public is refused on b
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] {
    // The teacher comes before the class on purpose: on b he is accepted and linked first, then C2
    // is refused because of the assessment. Only in this order does the test show that work
    // already done on the element is undone.
    r = t.S().AjouterRessources(std::vector<uint32_t>{a, b}, std::vector<uint32_t>{t.Prof, t.C2}, O::OOT_ContinuerSiErreur);
  });
  EXPECT_EQ(t.Ressources(a), "C1 C2 Durand");
  EXPECT_EQ(t.Ressources(b), "C1");  // Durand, added before the refusal, taken back
  const Ptr<IResultatOperationTableau> bulk = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(bulk);
  // Only b is named, so the refusal is counted once for the service and not once for each
  // resource, and a is not affected by it.
  EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{b});
  // A room is no public of a service.
  const Ptr<IResultat> salle =
      t.S().AjouterRessources(std::vector<uint32_t>{a}, std::vector<uint32_t>{t.Salle}, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationImpossible", TStandNotation::PremierEchec(salle)));
}

// --- settings ---------------------------------------------------------------------------------------

TEST(ServiceServiceNotation, OptionsBulletinSelonLeMasque) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1});
  // A copy taken before any change, with which the later reads are compared.
  const TypeOptionsAffichageServicesPourBulletin avant = t.B.XiServiceNotation()->Lire(s).OptionsBulletin;
  TypeOptionsAffichageServicesPourBulletin tout{}, masque{}, rien{};
  // The seven options get the opposite of the current AfficherProfService, so that this one is
  // sure to change if the mask lets it through, whatever the defaults are.
  tout.AfficherSousServices = tout.AfficherMoyennesSousServices = tout.AfficherMoyenneMatiere =
      tout.AppreciationParSousService = tout.AfficherProfService = tout.AfficherProfsSousServices =
          tout.AfficherMatieresSousServices = !bool(avant.AfficherProfService);
  // The empty mask selects nothing, so the values given must be ignored altogether; the comparison
  // of the whole structure that follows covers each of its options at once.
  t.Stand.AppelDistant([&] { t.S().ModifierOptionsBulletin(std::vector<uint32_t>{s}, tout, rien, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(std::memcmp(&t.B.XiServiceNotation()->Lire(s).OptionsBulletin, &avant, sizeof avant), 0);
  masque.AfficherProfService = true;
  // With one bit in the mask, only AfficherProfService may follow the new values. The others keep
  // what they had, as the last two checks sample.
  t.Stand.AppelDistant([&] { t.S().ModifierOptionsBulletin(std::vector<uint32_t>{s}, tout, masque, O::OOT_AnnulerSiErreur); });
  const TypeOptionsAffichageServicesPourBulletin apres = t.B.XiServiceNotation()->Lire(s).OptionsBulletin;
  EXPECT_EQ(bool(apres.AfficherProfService), !bool(avant.AfficherProfService));
  EXPECT_EQ(bool(apres.AfficherSousServices), bool(avant.AfficherSousServices));
  EXPECT_EQ(bool(apres.AppreciationParSousService), bool(avant.AppreciationParSousService));
}

TEST(ServiceServiceNotation, PointsECTSBornesEtUnSeulNiveauParFamille) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  auto points = [&](uint32_t AService) { return t.B.XiServiceNotation()->Lire(AService).NombrePointsECTS; };
  struct Cas {
    int32_t Points;
    bool Accepte;
  };
  // The accepted range is 0 to 500, both ends included, and each bound is tried with its neighbour
  // outside. The cases run on the same service, and 0 comes last, which also clears the 500
  // written by the first.
  for (const Cas c : {Cas{500, true}, Cas{501, false}, Cas{-1, false}, Cas{0, true}}) {
    SCOPED_TRACE(c.Points);
    const Ptr<IResultat> r = t.S().ModifierNombrePointECTS(std::vector<uint32_t>{racine}, c.Points, O::OOT_ContinuerSiErreur);
    if (c.Accepte) {
      EXPECT_EQ(points(racine), c.Points);
    } else {
      EXPECT_TRUE(EstResultat("TResultatBaseModificationImpossible", TStandNotation::PremierEchec(r)));
    }
  }
  // The root's 30 points must fall to 0 when its sub-service takes 6, and the 6 in turn when the
  // root takes 12. Points are thus held either by the root or below it, and the last one written
  // wins.
  t.Stand.AppelDistant([&] { t.S().ModifierNombrePointECTS(std::vector<uint32_t>{racine}, 30, O::OOT_AnnulerSiErreur); });
  t.Stand.AppelDistant([&] { t.S().ModifierNombrePointECTS(std::vector<uint32_t>{sous}, 6, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(points(sous), 6);
  EXPECT_EQ(points(racine), 0);
  t.Stand.AppelDistant([&] { t.S().ModifierNombrePointECTS(std::vector<uint32_t>{racine}, 12, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(points(sous), 0);
  EXPECT_EQ(points(racine), 12);
}

TEST(ServiceServiceNotation, SeuilsEtCoefficientsHorsBornesRefuses) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  const std::vector<uint32_t> s{racine};
  struct Cas {
    const char* Nom;
    // Each call is wrapped so that it runs inside the loop, under its own trace, and not while the
    // table of cases is being built.
    std::function<Ptr<IResultat>()> Appel;
  };
  // Values hold units in the high byte, hundredths in the low byte and the sign in the top bit.
  // 0x0A64 is 10 units and 100 hundredths, one past the limit of 99; 0x0196 is 1 and 150; 0x8100
  // is -1.00. The eliminatory mark 0x0800 is a proper 8.00 and is refused only because the service
  // is a sub-service.
  const Cas refuses[] = {
      {"threshold with 100 hundredths", [&] { return t.S().ModifierMoyenneSeuilECTS(s, 0x0A64, O::OOT_ContinuerSiErreur); }},
      {"threshold as the code Abs", [&] { return t.S().ModifierMoyenneSeuilECTS(s, 0xFFFD, O::OOT_ContinuerSiErreur); }},
      {"eliminatory of a sub-service", [&] { return t.S().ModifierMoyenneEliminatoireECTS(std::vector<uint32_t>{sous}, 0x0800, O::OOT_ContinuerSiErreur); }},
      {"negative coefficient", [&] { return t.S().ModifierCoefficientDePeriodeNotation(s, t.T1, 0x8100, O::OOT_ContinuerSiErreur); }},
      {"bonus as a code", [&] { return t.S().ModifierBonusMalusDEleve(s, t.T1, t.Eleve, 0xFFFC, O::OOT_ContinuerSiErreur); }},
      {"kind coefficient with 150 hundredths", [&] { return t.S().ModifierCoefficientDeGenreNotation(s, t.Ecrit, 0x0196, O::OOT_ContinuerSiErreur); }},
  };
  // Taken after the services are made and before the refused calls, so that the threshold can be
  // compared with its untouched value.
  const TypeServiceNotation avant = t.B.XiServiceNotation()->Lire(racine);
  for (const Cas& c : refuses) {
    SCOPED_TRACE(c.Nom);
    EXPECT_TRUE(EstResultat("TResultatBaseModificationImpossible", TStandNotation::PremierEchec(c.Appel())));
  }
  EXPECT_EQ(t.B.XiServiceNotation()->Lire(racine).MoyenneSeuilECTS, avant.MoyenneSeuilECTS);
  EXPECT_EQ(t.Genres(racine), "Ecrit/256*");
  // The refused bonus must not leave an empty row for the student behind.
  EXPECT_TRUE(t.B.XiRelationEleveServiceNotation()->GetNumerosArticles().empty());
  // "No mark" is a threshold.
  t.Stand.AppelDistant([&] { t.S().ModifierMoyenneSeuilECTS(s, 0xFFFE, O::OOT_AnnulerSiErreur); });
  // 0xFFFE is accepted although its low byte is far above 99: this code is recognised as a whole,
  // unlike 0xFFFD, which was refused above.
  EXPECT_EQ(t.B.XiServiceNotation()->Lire(racine).MoyenneSeuilECTS, 0xFFFE);
}

TEST(ServiceServiceNotation, CoefficientsDesPeriodes) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  TXiRelationPeriodeNotationServiceNotation& lignes = *t.B.XiRelationPeriodeNotationServiceNotation();
  // Reads the row afresh at each use, so it shows the state after the latest call. The lookup
  // takes the period first and the service second, the reverse of this helper's own arguments.
  auto coefficient = [&](uint32_t AService, uint32_t APeriode) {
    return lignes.Lire(lignes.NumeroParPeriodeEtService(APeriode, AService)).CoefficientService;
  };
  // A root service: every row, whatever the period given.
  t.Stand.AppelDistant([&] { t.S().ModifierCoefficientDePeriodeNotation(std::vector<uint32_t>{racine}, t.T2, 0x0300, O::OOT_AnnulerSiErreur); });
  // Only T2 was given, yet the row of the year and that of T1 must also hold 0x0300, that is 3.00.
  for (const uint32_t q : {0u, t.T1, t.T2}) EXPECT_EQ(coefficient(racine, q), 0x0300) << q;
  // A sub-service: a real period only, written where averaged by sub-subject
  // (T1, set on the root and its sub-services).
  t.Stand.AppelDistant([&] { t.S().ModifierMoyenneParSousMatiereDePeriodeNotation(std::vector<uint32_t>{racine}, t.T1, true, O::OOT_AnnulerSiErreur); });
  // The setting was given to the root alone; finding it on the sub-service shows that it goes
  // down, and the coefficient written below in T1 depends on it.
  EXPECT_TRUE(bool(lignes.Lire(lignes.NumeroParPeriodeEtService(t.T1, sous)).MoyenneParSousMatiere));
  // Period 0 is the year's row, which a sub-service may not set directly. The value 2.00 is itself
  // valid, so the refusal comes from the period.
  const Ptr<IResultat> annee = t.S().ModifierCoefficientDePeriodeNotation(std::vector<uint32_t>{sous}, 0, 0x0200, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(annee)));
  t.Stand.AppelDistant([&] { t.S().ModifierCoefficientDePeriodeNotation(std::vector<uint32_t>{sous}, t.T1, 0x0200, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(coefficient(sous, t.T1), 0x0200);
  // T2 is left alone: the sub-service's coefficient is written for the given period, whereas the
  // root's went to all its rows.
  EXPECT_NE(coefficient(sous, t.T2), 0x0200);
  // High mark's coefficient: a root with sub-services averaged by sub-subject is refused.
  const Ptr<IResultat> haute = t.S().ModifierCoefficientNoteHauteDePeriodeNotation(std::vector<uint32_t>{racine}, t.T1, 0x0100, O::OOT_ContinuerSiErreur);
  // T1 is averaged by sub-subject since the call above and this root has a sub-service, the two
  // conditions that together lead to the refusal. The same root is accepted for T2 at the end of
  // the test, once that period is no longer averaged so.
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(haute)));
  // The same for a sub-service whose row is not averaged by sub-subject (T2,
  // cleared on the root and its sub-services); allowed in T1.
  t.Stand.AppelDistant([&] { t.S().ModifierMoyenneParSousMatiereDePeriodeNotation(std::vector<uint32_t>{racine}, t.T2, false, O::OOT_AnnulerSiErreur); });
  const Ptr<IResultat> basse = t.S().ModifierCoefficientNoteBasseDePeriodeNotation(std::vector<uint32_t>{sous}, t.T2, 0x0100, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(basse)));
  t.Stand.AppelDistant([&] { t.S().ModifierCoefficientNoteBasseDePeriodeNotation(std::vector<uint32_t>{sous}, t.T1, 0x0132, O::OOT_AnnulerSiErreur); });
  // 0x0132 is 1 unit and 50 hundredths, so a fraction passes through unchanged.
  EXPECT_EQ(lignes.Lire(lignes.NumeroParPeriodeEtService(t.T1, sous)).CoefficientNoteBasse, 0x0132);
  // A root whose row is not averaged by sub-subject takes it.
  t.Stand.AppelDistant([&] { t.S().ModifierCoefficientNoteHauteDePeriodeNotation(std::vector<uint32_t>{racine}, t.T2, 0x0200, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(lignes.Lire(lignes.NumeroParPeriodeEtService(t.T2, racine)).CoefficientNoteHaute, 0x0200);
}

// The roundings of a period row: a service whose period is closed is refused and left as it was,
// the others written; a rounding outside the seven refused; the year's row allowed.
TEST(ServiceServiceNotation, ArrondisDesPeriodes) {
  TStandNotation t;
  // Both services have a row for T2, active for the first and inactive for the second, so one call
  // on the same period meets both outcomes.
  const uint32_t ouvert = t.Creer(t.Maths, 0, {t.C1}), clos = t.Creer(t.Physique, 0, {t.C2});  // T2 closed for C2
  TXiRelationPeriodeNotationServiceNotation& lignes = *t.B.XiRelationPeriodeNotationServiceNotation();
  // Returns a copy of the row and not a reference, so each check reads what the table holds at
  // that moment.
  auto ligne = [&](uint32_t AService, uint32_t APeriode) {
    return lignes.Lire(lignes.NumeroParPeriodeEtService(APeriode, AService));
  };
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] {
    // The open service is listed first and the closed one second. Under OOT_ContinuerSiErreur the
    // refusal of the second must not undo what was written for the first.
    r = t.S().ModifierArrondiEleveDePeriodeNotation(std::vector<uint32_t>{ouvert, clos}, t.T2,
                                                    TypeArrondiNote::PointSuperieur, O::OOT_ContinuerSiErreur);
  });
  const Ptr<IResultatOperationTableau> bulk = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(bulk);
  EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{clos});
  EXPECT_EQ(ligne(ouvert, t.T2).Arrondi, TypeArrondiNote::PointSuperieur);
  EXPECT_EQ(ligne(clos, t.T2).Arrondi, TypeArrondiNote::PasDArrondi);
  // The cast makes a value just beyond the seven roundings, numbered 0 to 6, as a remote client
  // could send one. The period is open, so the value alone explains the refusal.
  const Ptr<IResultat> horsBornes = t.S().ModifierArrondiClasseDePeriodeNotation(
      std::vector<uint32_t>{ouvert}, t.T1, TypeArrondiNote(7), O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationImpossible", TStandNotation::PremierEchec(horsBornes)));
  EXPECT_EQ(ligne(ouvert, t.T1).ArrondiMoyClasseGroupe, TypeArrondiNote::PasDArrondi);
  // Period 0 is the row of the year. The service whose T2 is closed accepts it too: a closed
  // period blocks its own row, not the year's. An error on either service would be raised here.
  t.Stand.AppelDistant([&] {
    t.S().ModifierArrondiClasseDePeriodeNotation(std::vector<uint32_t>{ouvert, clos}, 0,
                                                 TypeArrondiNote::DixiemePointLePlusProche, O::OOT_AnnulerSiErreur);
  });
  for (const uint32_t s : {ouvert, clos})
    EXPECT_EQ(ligne(s, 0).ArrondiMoyClasseGroupe, TypeArrondiNote::DixiemePointLePlusProche) << s;
}

TEST(ServiceServiceNotation, BonusDUnEleve) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1});
  TXiRelationEleveServiceNotation& bonus = *t.B.XiRelationEleveServiceNotation();
  const std::vector<uint32_t> v{s};
  // 0x0150 is 1 unit and 80 hundredths, a bonus of 1.80. No row exists yet for this student, so
  // the call has to make one.
  t.Stand.AppelDistant([&] { t.S().ModifierBonusMalusDEleve(v, t.T1, t.Eleve, 0x0150, O::OOT_AnnulerSiErreur); });
  ASSERT_EQ(bonus.GetNumerosArticles().size(), 1u);
  EXPECT_EQ(bonus.Lire(bonus.GetNumerosArticles()[0]).Bonus, 0x0150);
  // The same amount with the sign bit set is a penalty of 1.80. It replaces the value in the
  // existing row, the first row of the table being read again below.
  t.Stand.AppelDistant([&] { t.S().ModifierBonusMalusDEleve(v, t.T1, t.Eleve, 0x8150, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(bonus.Lire(bonus.GetNumerosArticles()[0]).Bonus, 0x8150);
  // "No mark" removes the row instead of storing the code in it.
  t.Stand.AppelDistant([&] { t.S().ModifierBonusMalusDEleve(v, t.T1, t.Eleve, 0xFFFE, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(bonus.GetNumerosArticles().empty());
  // A row has to be put back first, or the next call with 0 would have nothing to remove and the
  // final check would pass without testing it.
  t.Stand.AppelDistant([&] { t.S().ModifierBonusMalusDEleve(v, t.T1, t.Eleve, 0x0100, O::OOT_AnnulerSiErreur); });
  t.Stand.AppelDistant([&] { t.S().ModifierBonusMalusDEleve(v, t.T1, t.Eleve, 0, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(bonus.GetNumerosArticles().empty());
}

TEST(ServiceServiceNotation, GenresDUnService) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  const std::vector<uint32_t> v{racine};
  // The only kind stays.
  const Ptr<IResultat> seul = t.S().EnleverGenresDeNotation(v, std::vector<uint32_t>{t.Ecrit}, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(seul)));
  // Given to the root only. Both services must then show Oral with 1.00, and Ecrit must still be
  // the default, as a kind added later does not take the mark over.
  t.Stand.AppelDistant([&] { t.S().AjouterGenresDeNotation(v, std::vector<uint32_t>{t.Oral}, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.Genres(racine), "Ecrit/256* Oral/256");
  EXPECT_EQ(t.Genres(sous), "Ecrit/256* Oral/256");
  // A kind used by an assessment stays; the default removed, the first remaining one takes its place.
  const uint32_t d = t.Devoir(racine, t.Oral);
  // A second kind is now present, so the rule on the last one no longer applies, and the refusal
  // comes from the assessment made just before.
  const Ptr<IResultat> utilise = t.S().EnleverGenresDeNotation(v, std::vector<uint32_t>{t.Oral}, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(utilise)));
  t.B.XiDevoir()->SupprimerArticle(d);
  t.Stand.AppelDistant([&] { t.S().EnleverGenresDeNotation(v, std::vector<uint32_t>{t.Ecrit}, O::OOT_AnnulerSiErreur); });
  // Oral was not the default until now; the star shows that the mark passed to it, so the service
  // is not left without a default kind. The sub-service follows in the same way.
  EXPECT_EQ(t.Genres(racine), "Oral/256*");
  EXPECT_EQ(t.Genres(sous), "Oral/256*");
  // The default kind of a service not linked to the kind is refused.
  const Ptr<IResultat> absent = t.S().ModifierGenreParDefautDeService(v, t.Ecrit, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(absent)));
}

// --- generation, merging, parents ------------------------------------------------------------

TEST(ServiceServiceNotation, GenerationDepuisLesCours) {
  TStandNotation t;
  // The three courses cover a plain class, a class without periods and a group given along with
  // its own classes.
  const uint32_t k1 = t.Cours(t.Maths, {t.C1, t.Prof});
  const uint32_t k2 = t.Cours(t.Physique, {t.Vide, t.Prof});  // no period: skipped
  const uint32_t k3 = t.Cours(t.Physique, {t.G, t.C1, t.C2, t.Prof2});
  const std::vector<uint32_t> cours{k1, k2, k3};
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] {
    r = t.S().GenerationAutomatique(cours, TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD,
                                    O::OOT_ContinuerSiErreurRetourSucces);
  });
  // Counts the courses of C1 and of the group. The skipped course adds no success, and it does not
  // stop the one that follows it.
  EXPECT_EQ(Supports<IResultatOperationTableau>(r)->NombreSucces(), 2);
  EXPECT_EQ(t.ServicesDe(t.Maths), "C1 Durand");
  EXPECT_EQ(t.ServicesDe(t.Physique), "C1 C2 G Martin");
  // Again: an identical service exists for each course.
  t.Stand.AppelDistant([&] {
    r = t.S().GenerationAutomatique(cours, TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD,
                                    O::OOT_ContinuerSiErreurRetourSucces);
  });
  // No success and still two services in all: running the generation again on the same courses
  // changes nothing.
  EXPECT_EQ(Supports<IResultatOperationTableau>(r)->NombreSucces(), 0);
  EXPECT_EQ(t.B.XiServiceNotation()->GetNumerosArticles().size(), 2u);
  // The same class by another teacher: both services go under a parent of the class.
  const uint32_t k4 = t.Cours(t.Maths, {t.C1, t.Prof2});
  t.Stand.AppelDistant([&] {
    t.S().GenerationAutomatique(std::vector<uint32_t>{k4}, TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD,
                                O::OOT_AnnulerSiErreur);
  });
  // One course leads to two new services: a parent holding C1 without a teacher, and Martin's own.
  // Durand's earlier service is kept and moved under the parent.
  EXPECT_EQ(t.ServicesDe(t.Maths), "C1 | C1 Durand^C1 | C1 Martin^C1");
  const uint32_t m = t.ModuleDe(t.C1, "Maths");
  // Found again by its resources, since the generation does not give the numbers of what it makes.
  // "C1" alone fits the parent only, as the two others also hold a teacher.
  uint32_t pere = 0;
  for (const uint32_t s : t.B.XiServiceNotation()->IdentsParMatiere(t.Maths))
    if (t.Ressources(s) == "C1") pere = s;
  // The parent alone at the root of the module, its two sub-services under it.
  QStringList racines;
  // Each piece reads service/parent/order and section 1 is the parent, counted from 0. Keeping the
  // pieces whose parent is 0 leaves the services at the module's root.
  for (const QString& p : t.Placements(m).split(' '))
    if (p.section('/', 1, 1) == "0") racines << p;
  // The parent has order 0, the place Durand's service held before it was moved below.
  EXPECT_EQ(racines, QStringList{QStringLiteral("%1/0/0").arg(pere)});
  // Without the right nothing is made.
  t.Connecter({Droit::GererSousServiceNotation, Droit::ModifierCalculMoyenne});
  // Only the right to manage services is missing from the new set. Holding the one for
  // sub-services is not enough, since a generation may have to make a root service.
  EXPECT_TRUE(EstResultat("TResultatBaseDroitsInsuffisants", ResultatLeve([&] {
    t.S().GenerationAutomatique(std::vector<uint32_t>{t.Cours(t.Physique, {t.C1})},
                                TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD, O::OOT_AnnulerSiErreur);
  })));
}

// The services a course meets: the existing services of the subject reached through its classes, TD
// and groups, a TD's class, or (for a class service) the TD of the class; those of another subject
// left out.
TEST(ServiceServiceNotation, GenerationSelonLesServicesExistants) {
  using G = TypeOptionGenerationServicesNotation;
  struct Cas {
    const char* Nom;
    G Option;
    // Makes the existing services and answers the course.
    std::function<uint32_t(TStandNotation&)> Preparer;
    // Counts the courses that led to a creation, not the services made or moved: a single course
    // may give 1 here and add both a parent and a sub-service.
    int32_t Succes;
    const char* Maths;  // the services of Maths after the generation
  };
  const Cas cas[] = {
      {"un service d'une autre matiere ne compte pas", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) {
         // Same class and same teacher, so only the subject tells this service from the course. It
         // must not count as identical, and the Maths service is made.
         t.Creer(t.Physique, 0, {t.C1}, {t.Prof});
         return t.Cours(t.Maths, {t.C1, t.Prof});
       },
       1, "C1 Durand"},
      {"un sous-service identique sous les memes publics", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) {
         // The inner call makes the root and its number becomes the parent of the outer one. The
         // identical service is therefore found one level down, and nothing is added.
         t.Creer(t.Maths, t.Creer(t.Maths, 0, {t.C1}), {t.C1}, {t.Prof});
         return t.Cours(t.Maths, {t.C1, t.Prof});
       },
       0, "C1 | C1 Durand^C1"},
      {"un TD seul sous le service de sa classe", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) {
         // The class service has no teacher, so it can serve as the parent as it stands. Martin's
         // TD service, until then at the root, is moved under it beside the new one for Durand.
         t.Creer(t.Maths, 0, {t.C1});
         t.Creer(t.Maths, 0, {t.TD1}, {t.Prof2});
         return t.Cours(t.Maths, {t.TD1, t.Prof});
       },
       1, "C1 | Durand TD1^C1 | Martin TD1^C1"},
      {"le service d'un TD de la classe rattache au parent", G::TOGSN_CreerSousServiceTD,
       [](TStandNotation& t) {
         // C1 with Martin has a teacher and so does not serve as the parent: a new one is made for
         // C1 alone. Martin's two services, of the class and of its TD, go under it with Durand's
         // new one, which gives four services for one success.
         t.Creer(t.Maths, 0, {t.C1}, {t.Prof2});
         t.Creer(t.Maths, 0, {t.TD1}, {t.Prof2});
         return t.Cours(t.Maths, {t.C1, t.Prof});
       },
       1, "C1 | C1 Durand^C1 | C1 Martin^C1 | Martin TD1^C1"},
      {"sans service de classe un TD seul n'est pas fait", G::TOGSN_CreerSousServiceTD,
       [](TStandNotation& t) {
         // With this option a TD is made only as a sub-service, and here no service of C1 exists
         // to hold it. Martin's service stays at the root, as it was, and no error is reported.
         t.Creer(t.Maths, 0, {t.TD1}, {t.Prof2});
         return t.Cours(t.Maths, {t.TD1, t.Prof});
       },
       0, "Martin TD1"},
      {"le TD compte par sa classe", G::TOGSN_NePasCreerServiceTD,
       [](TStandNotation& t) {
         // The option leaves the TD out of the course, which comes down to C1 with Durand. That
         // service is already there, so nothing is made.
         t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
         return t.Cours(t.Maths, {t.C1, t.TD1, t.Prof});
       },
       0, "C1 Durand"},
      {"sans classe rien n'est fait", G::TOGSN_NePasCreerServiceTD,
       [](TStandNotation& t) { return t.Cours(t.Maths, {t.TD1, t.Prof}); }, 0, ""},
      {"deux groupes partageant une classe", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) {
         const uint32_t c3 = t.Ressource(TypeGenreRessource::Classe, "C3");
         // C3 needs a period of its own to count as a public, as a class without any is left out.
         // T1 alone is enough.
         t.DonnerPeriode(c3, t.T1, false);
         const uint32_t g2 = t.Ressource(TypeGenreRessource::Groupe, "G2");
         t.Relier(g2, t.C1);
         t.Relier(g2, c3);
         // G holds C1 and C2, the new group C1 and C3. Sharing C1 does not make them the same
         // public, so the second service stands at the root beside the first, without a common
         // parent.
         t.Creer(t.Maths, 0, {t.G}, {t.Prof2});
         return t.Cours(t.Maths, {g2, t.C1, c3, t.Prof});
       },
       1, "C1 C2 G Martin | C1 C3 Durand G2"},
      {"le meme groupe par un autre professeur", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) {
         // The publics are the same and only the teacher differs, so a parent with the group and
         // its classes is made over Martin's service and Durand's, as happens for a single class.
         t.Creer(t.Maths, 0, {t.G}, {t.Prof2});
         return t.Cours(t.Maths, {t.G, t.C1, t.C2, t.Prof});
       },
       1, "C1 C2 Durand G^C1 C2 G | C1 C2 G | C1 C2 G Martin^C1 C2 G"},
      {"le meme groupe, services de classe", G::TOGSN_CreerSousServiceTD,
       [](TStandNotation& t) {
         // Same data as the case before with the other option: no TD is involved, so the outcome
         // must be the same.
         t.Creer(t.Maths, 0, {t.G}, {t.Prof2});
         return t.Cours(t.Maths, {t.G, t.C1, t.C2, t.Prof});
       },
       1, "C1 C2 Durand G^C1 C2 G | C1 C2 G | C1 C2 G Martin^C1 C2 G"},
      {"un professeur seul n'est pas un public", G::TOGSN_CreerServiceTD,
       [](TStandNotation& t) { return t.Cours(t.Maths, {t.Prof}); }, 0, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandNotation t;
    const std::vector<uint32_t> cours{c.Preparer(t)};
    Ptr<IResultat> r;
    t.Stand.AppelDistant(
        [&] { r = t.S().GenerationAutomatique(cours, c.Option, O::OOT_ContinuerSiErreurRetourSucces); });
    const auto bilan = Supports<IResultatOperationTableau>(r);
    // Stops the test when the result is not a bulk one, as the following lines use it without a
    // check.
    ASSERT_NE(bilan, nullptr);
    EXPECT_EQ(bilan->NombreSucces(), c.Succes);
    // Holds for the cases that make nothing too: a course left out is neither a success nor an
    // error.
    EXPECT_EQ(bilan->NombreErreurs(), 0);
    EXPECT_EQ(t.ServicesDe(t.Maths), c.Maths);
  }
}

TEST(ServiceServiceNotation, FusionnerRassembleDansLePremier) {
  TStandNotation t;
  // Starts at 9 so that the 0 read after the empty call can only have been written by Fusionner.
  uint32_t fusionne = 9;
  EXPECT_FALSE(t.S().Fusionner({}, fusionne));
  EXPECT_EQ(fusionne, 0u);
  const uint32_t a = t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
  const uint32_t b = t.Creer(t.Maths, 0, {t.C2}, {t.Prof2});
  // A list of one is a success that changes nothing and answers that same service, unlike the
  // empty list, which answers false.
  EXPECT_TRUE(t.S().Fusionner(std::vector<uint32_t>{a}, fusionne));
  EXPECT_EQ(fusionne, a);
  EXPECT_EQ(t.Ressources(a), "C1 Durand");
  // Placed on the service that will disappear, to check that its assessments are moved before it
  // is deleted.
  const uint32_t d = t.Devoir(b);
  bool fait = false;
  t.Stand.AppelDistant([&] { fait = t.S().Fusionner(std::vector<uint32_t>{a, b}, fusionne); });
  EXPECT_TRUE(fait);
  EXPECT_EQ(fusionne, a);
  // The first service of the list is the one that stays. It gathers the classes and the teachers
  // of both, and keeps its own number.
  EXPECT_EQ(t.Ressources(a), "C1 C2 Durand Martin");
  EXPECT_EQ(t.B.XiDevoir()->Lire(d).NumeroServiceNotation, a);
  EXPECT_FALSE(t.B.XiServiceNotation()->ArticleExiste(b));
}

TEST(ServiceServiceNotation, ModifierPereRefusEtDeplacement) {
  TStandNotation t;
  const uint32_t racine = t.Creer(t.Maths, 0, {t.C1});
  const uint32_t sous = t.Creer(t.Maths, racine, {t.C1});
  const uint32_t autre = t.Creer(t.Maths, 0, {t.C1}, {t.Prof});
  struct Cas {
    const char* Nom;
    uint32_t Service, Pere;
  };
  // The three refusals keep the tree at two levels: a service cannot be its own parent, a
  // sub-service cannot have children, and a service that has children cannot become a child.
  for (const Cas c : {Cas{"onto itself", autre, autre}, Cas{"onto a sub-service", autre, sous},
                      Cas{"a service with sub-services", racine, autre}}) {
    SCOPED_TRACE(c.Nom);
    const Ptr<IResultat> r = t.S().ModifierPere(std::vector<uint32_t>{c.Service}, c.Pere, O::OOT_ContinuerSiErreur);
    EXPECT_TRUE(EstResultat("TResultatBaseModificationElementImpossible", TStandNotation::PremierEchec(r)));
  }
  // Watched only from here, so the journal shows just the next call. Giving a sub-service the
  // parent it already has must not rewrite the link, and must not fail either.
  t.Stand.Journaliser(t.B.XiRelationServicesNotation(), "filiation");
  t.Stand.AppelDistant([&] { t.S().ModifierPere(std::vector<uint32_t>{sous}, racine, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(t.Stand.Journal.isEmpty());
  // Under the root, then back to the root level.
  const uint32_t m = t.ModuleDe(t.C1, "Maths");
  t.Stand.AppelDistant([&] { t.S().ModifierPere(std::vector<uint32_t>{autre}, racine, O::OOT_AnnulerSiErreur); });
  // The service moved in goes after the existing sub-service, with order 1 under the root, while
  // the root keeps order 0 at its own level.
  EXPECT_EQ(t.Placements(m), QStringLiteral("%1/0/0 %2/%1/0 %3/%1/1").arg(racine).arg(sous).arg(autre));
  t.Stand.AppelDistant([&] { t.S().ModifierPere(std::vector<uint32_t>{autre}, 0, O::OOT_AnnulerSiErreur); });
  // Back at the top level it takes order 1, after the root service, and the sub-service that
  // stayed keeps order 0 under its parent.
  EXPECT_EQ(t.Placements(m), QStringLiteral("%1/0/0 %2/0/1 %3/%1/0").arg(racine).arg(autre).arg(sous));
  EXPECT_EQ(t.B.XiRelationServicesNotation()->NumeroPere(autre), 0u);
}

// --- a client's call -------------------------------------------------------------------------------

TEST(ServiceServiceNotation, UnClientAppelleParLeReseau) {
  TStandNotation t;
  const uint32_t s = t.Creer(t.Maths, 0, {t.C1});
  // Same interface as the local service, but obtained as a client would. The calls below need no
  // AppelDistant around them, since they are remote calls themselves.
  Ptr<IServiceServiceNotation> distant = t.Stand.Distant<IServiceServiceNotation>();
  distant->ModifierMatiere(std::vector<uint32_t>{s}, t.Physique, O::OOT_AnnulerSiErreur);
  EXPECT_EQ(t.B.XiServiceNotation()->NumeroMatiere(s), t.Physique);
  uint32_t cree = 0;
  // The number of the new service is an output argument, so it has to travel back to the client; a
  // value other than 0 that leads to the right resources shows that it did.
  distant->Creer(t.Maths, 0, std::vector<uint32_t>{t.C2}, std::vector<uint32_t>{t.Prof}, cree);
  EXPECT_NE(cree, 0u);
  EXPECT_EQ(t.Ressources(cree), "C2 Durand");
}

}  // namespace service_service_notation_test
}  // namespace ks
