// Cancellation reasons (codes, one default at most, what keeps a reason),
// subject incompatibilities (both directions made and removed together, the
// bulk creation's result) and hourly costs (finite values).
// A refused call leaves the base as it was.
#include "services/timetable/ServicesReferencesHoraire.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_references_horaire_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

struct TStandReferences {
  TStandServicesKS Stand;
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceMotifAnnulation> Motifs = Stand.Local<IServiceMotifAnnulation>();
  Ptr<IServiceIncompatibiliteMatieres> Incompatibilites = Stand.Local<IServiceIncompatibiliteMatieres>();
  Ptr<IServiceCoutHoraire> Couts = Stand.Local<IServiceCoutHoraire>();

  TStandReferences() {
    Stand.Journaliser(B.XiMotifAnnulation(), QStringLiteral("motif"));
    Stand.Journaliser(B.XiRelationMatieres(), QStringLiteral("incompatibilite"));
    Stand.Journaliser(B.XiCoutHoraire(), QStringLiteral("cout"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Motif(const QString& ALibelle, bool ADefaut = false) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Motifs->Creer(ALibelle, ADefaut, cree); }), "");
    return cree;
  }
  // The reasons that are the default.
  std::vector<uint32_t> Defauts() {
    std::vector<uint32_t> defauts;
    for (const uint32_t m : B.XiMotifAnnulation()->Numeros())
      if (bool(B.XiMotifAnnulation()->Lire(m).EstDefaut)) defauts.push_back(m);
    return defauts;
  }
  // A subject made directly (no incompatibility of its own).
  uint32_t Matiere(const QString& ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
};

// A new reason: its text as every label, its first 4 characters as every code.
TEST(ServicesReferencesHoraire, CodesDUnNouveauMotif) {
  TStandReferences s;
  const TypeMotifAnnulation m = s.B.XiMotifAnnulation()->Lire(s.Motif("Grève"));
  EXPECT_EQ(m.Libelle, "Grève");
  for (const QString& libelle : {m.LibelleProf, m.LibellePublic, m.LibelleSalle}) EXPECT_EQ(libelle, "Grève");
  const uint32_t sortie = s.Motif("Sortie");
  const TypeMotifAnnulation n = s.B.XiMotifAnnulation()->Lire(sortie);
  for (const QString& code : {n.CodeProf, n.CodePublic, n.CodeSalle}) EXPECT_EQ(code, "Sort");
  // A code may be emptied; a label may not.
  EXPECT_EQ(s.Appel([&] { s.Motifs->ModifierCodePublic(sortie, ""); }), "");
  EXPECT_EQ(s.B.XiMotifAnnulation()->Lire(sortie).CodePublic, "");
  s.Stand.Journal.clear();
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { s.Motifs->Creer("", false, cree); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Appel([&] { s.Motifs->ModifierLibelleSalle(sortie, ""); }), "TResultatBaseContexteIncorrect");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

// One default at most, whichever way it is set; setting one in a table
// without a default works; the current default again is refused.
TEST(ServicesReferencesHoraire, UnSeulMotifParDefaut) {
  TStandReferences s;
  for (const uint32_t m : s.B.XiMotifAnnulation()->Numeros()) {
    TypeMotifAnnulation r = s.B.XiMotifAnnulation()->Lire(m);
    r.EstDefaut = false;
    s.B.XiMotifAnnulation()->ModifierArticle(m, r);
  }
  const uint32_t a = s.Motif("A"), b = s.Motif("B");
  struct Cas {
    const char* Quoi;
    std::function<uint32_t()> Faire;  // answers the reason that must be the default
    const char* Refus;
  };
  uint32_t c = 0;
  const Cas cas[] = {
      {"a default where there is none", [&] { s.Motifs->ModifierEstDefaut(a); return a; }, ""},
      {"another one", [&] { s.Motifs->ModifierEstDefaut(b); return b; }, ""},
      {"the same again", [&] { s.Motifs->ModifierEstDefaut(b); return b; },
       "TResultatBaseModificationElementParDefautImpossible"},
      {"a new default", [&] { s.Motifs->Creer("C", true, c); return c; }, ""},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Quoi);
    uint32_t attendu = 0;
    EXPECT_EQ(s.Appel([&] { attendu = k.Faire(); }), QString::fromLatin1(k.Refus));
    if (attendu == 0) attendu = b;
    EXPECT_EQ(s.Defauts(), std::vector<uint32_t>{attendu});
  }
}

// What keeps a reason: being the default, or a cancellation naming it.
TEST(ServicesReferencesHoraire, SuppressionDUnMotif) {
  TStandReferences s;
  const uint32_t defaut = s.Motif("Défaut", true), utilise = s.Motif("Utilisé"), libre = s.Motif("Libre");
  // A cancelled course of a subject, with the default typology and weightings a course takes.
  const uint32_t cours = TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& c) { c.NumeroMatiere = s.Matiere("M"); });
  const TypeCours c = s.B.XiCours()->Lire(cours);
  TBaseKSTest::CreerDepuisDefauts(s.B.XiAnnulationCours(), [&](TypeAnnulationCours& a) {
    a.NumeroMatiere = c.NumeroMatiere;
    a.NumeroTypologie = c.NumeroTypologie;
    a.NumeroPonderationAvantApport = c.NumeroPonderationAvantApport;
    a.NumeroPonderationApresApport = c.NumeroPonderationApresApport;
    a.NumeroPonderationT2 = c.NumeroPonderationT2;
    a.NumeroMotifAnnulation = utilise;
  });
  struct Cas {
    uint32_t Motif;
    const char* Refus;
  };
  for (const Cas& c : {Cas{defaut, "TResultatBaseArticleParDefaut"},
                       Cas{utilise, "TResultatBaseSuppressionElementImpossible"}, Cas{libre, ""}}) {
    SCOPED_TRACE(c.Refus);
    EXPECT_EQ(s.Appel([&] { s.Motifs->Supprimer(c.Motif); }), QString::fromLatin1(c.Refus));
    EXPECT_EQ(s.B.XiMotifAnnulation()->ArticleExiste(c.Motif), *c.Refus != 0);
  }
  // In bulk under option 0 the first refusal undoes the whole call.
  const uint32_t autre = s.Motif("Autre");
  EXPECT_NE(s.Appel([&] { s.Motifs->SupprimerTableau(std::vector<uint32_t>{autre, utilise}, O::OOT_AnnulerSiErreur); }),
            "");
  EXPECT_TRUE(s.B.XiMotifAnnulation()->ArticleExiste(autre));
}

// (A, B) makes two rows and removing either removes both; (A, A) one row;
// a direction missing refuses the removal; a pair already stored is refused.
TEST(ServicesReferencesHoraire, IncompatibilitesDansLesDeuxSens) {
  TStandReferences s;
  const uint32_t a = s.Matiere("A"), b = s.Matiere("B");
  TXiRelationMatieres& rel = *s.B.XiRelationMatieres();
  uint32_t ab = 0, aa = 0, encore = 0;
  ASSERT_EQ(s.Appel([&] { s.Incompatibilites->Creer(a, b, ab); }), "");
  EXPECT_EQ(rel.Lire(ab).NumeroMatiere1, a);
  EXPECT_NE(rel.IdentParMatieres(b, a), 0u);
  ASSERT_EQ(s.Appel([&] { s.Incompatibilites->Creer(a, a, aa); }), "");
  EXPECT_EQ(rel.NombreArticles(), 3);
  s.Stand.Journal.clear();
  EXPECT_NE(s.Appel([&] { s.Incompatibilites->Creer(b, a, encore); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  // Removing the reverse row removes both.
  ASSERT_EQ(s.Appel([&] { s.Incompatibilites->Supprimer(rel.IdentParMatieres(b, a)); }), "");
  EXPECT_EQ(rel.IdentParMatieres(a, b), 0u);
  ASSERT_EQ(s.Appel([&] { s.Incompatibilites->RendreCompatible(a, a); }), "");
  EXPECT_EQ(rel.NombreArticles(), 0);

  // A row stored one way only: refused, nothing removed.
  TBaseKSTest::CreerDepuisDefauts(&rel, [&](TypeRelationMatieres& r) {
    r.NumeroMatiere1 = a;
    r.NumeroMatiere2 = b;
  });
  EXPECT_EQ(s.Appel([&] { s.Incompatibilites->RendreCompatible(a, b); }), "TResultatBaseSuppressionImpossible");
  EXPECT_EQ(rel.NombreArticles(), 1);
}

// The bulk creation answers its result over the subjects of the first list:
// a subject whose pairs cannot all be made is listed and keeps none of them.
TEST(ServicesReferencesHoraire, CreationEnMasseRendSonResultat) {
  TStandReferences s;
  const uint32_t a = s.Matiere("A"), b = s.Matiere("B"), c = s.Matiere("C");
  uint32_t deja = 0;
  ASSERT_EQ(s.Appel([&] { s.Incompatibilites->Creer(b, c, deja); }), "");
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Incompatibilites->CreerTableau(std::vector<uint32_t>{a, b}, std::vector<uint32_t>{a, c},
                                                          O::OOT_ContinuerSiErreurRetourSucces);
            }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 1);
  EXPECT_EQ(tableau->NumerosEnErreur(), TCardinalDynArray{b});
  TXiRelationMatieres& rel = *s.B.XiRelationMatieres();
  EXPECT_NE(rel.IdentParMatieres(a, a), 0u);
  EXPECT_NE(rel.IdentParMatieres(c, a), 0u);
  // b's pair with a was taken back with its failure.
  EXPECT_EQ(rel.IdentParMatieres(b, a), 0u);
  // Both rows of one pair in one bulk deletion: the second goes with the first.
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Incompatibilites->SupprimerTableau(
                  std::vector<uint32_t>{rel.IdentParMatieres(a, c), rel.IdentParMatieres(c, a)}, O::OOT_AnnulerSiErreur);
            }),
            "");
  EXPECT_EQ(rel.IdentParMatieres(c, a), 0u);
}

// Costs: a finite value; the right asked.
TEST(ServicesReferencesHoraire, CoutsHoraires) {
  TStandReferences s;
  uint32_t cout = 0;
  ASSERT_EQ(s.Appel([&] { s.Couts->Creer(42.5, cout); }), "");
  s.Stand.Journal.clear();
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    uint32_t cree = 0;
    EXPECT_TRUE(s.Appel([&] { s.Couts->Creer(v, cree); }).startsWith("ERangeError"));
    EXPECT_TRUE(s.Appel([&] { s.Couts->Modifier(cout, v); }).startsWith("ERangeError"));
  }
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierProf}));
  EXPECT_EQ(s.Appel([&] { s.Couts->Modifier(cout, 10); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  s.Stand.Base.Gestion->Accorder(Droit::ModifierCoutHoraire);
  ASSERT_EQ(s.Appel([&] { s.Couts->Modifier(cout, 10); }), "");
  EXPECT_EQ(s.B.XiCoutHoraire()->Lire(cout).Valeur, 10);
  ASSERT_EQ(s.Appel([&] { s.Couts->Supprimer(cout); }), "");
  EXPECT_FALSE(s.B.XiCoutHoraire()->ArticleExiste(cout));
}

}  // namespace services_references_horaire_test
}  // namespace ks
