// The grading parameters' service over a base with its real grading set (its
// changes recorded as parameter commands): the scale and the ECTS thresholds
// it lowers, the refused scales, the seven switches; and the kinds of
// assessment's service.
#include "services/grading/ServiceParametresNotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/ParametresKSEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_parametres_notation_test {
using P = TypeParametresKS;
using test::ClasseLevee;
using test::TBaseKSTest;

// A base, its proxy list and both services; the loops over scales and switches build one per case
// so that nothing carries over. Member order matters: members are initialised as declared, and
// Parametres, Genres and B need Cote.base, the two services also the address of Liste.
struct TStandParametres {
  test::CoteParametresKS Cote;
  TListeProxiesServicesInvocables Liste;
  Ptr<IServiceParametresNotation> Parametres =
      Supports<IServiceParametresNotation>(Nouveau<TServiceParametresNotation>(&Liste, nullptr, Cote.base.get()));
  Ptr<IServiceGenreNotation> Genres =
      Supports<IServiceGenreNotation>(Nouveau<TServiceGenreNotation>(&Liste, nullptr, Cote.base.get()));
  TBaseXiKS& B = *Cote.base;
  uint32_t Matiere = 0, Classe = 0;

  TStandParametres() {
    Cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    // The scale starts at 20 in each stand, and clearing the recorded changes afterwards leaves
    // the tests to count just what their own calls record.
    Jeu().SetBaremeNotation(20);
    Cote.Modifications(P::pkNotation).clear();
    Matiere = TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = "C1";
    Classe = B.XiRessource()->CreerArticle(r);
  }
  IParametresNotationRW& Jeu() { return *dynamic_cast<IParametresNotationRW*>(B.Parametres(P::pkNotation)); }
  // Writes the raw threshold straight into the table without consulting the scale, so a test can
  // start from 25 * 256 under a scale of 20.
  uint32_t Service(uint16_t ASeuil) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotation(), [&](TypeServiceNotation& s) {
      s.NumeroMatiere = Matiere;
      s.MoyenneEliminatoireECTS = ASeuil;
    });
  }
  uint32_t Module(uint16_t ASeuil) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiModuleNotation(), [&](TypeModuleNotation& m) {
      // Label and order come from the number of modules present, so that several modules in one
      // base would not share them.
      m.Libelle = QStringLiteral("M%1").arg(B.XiModuleNotation()->GetNumerosArticles().size());
      m.NumeroRessource = Classe;
      m.Ordre = uint32_t(B.XiModuleNotation()->GetNumerosArticles().size());
      m.MoyenneSeuilECTS = ASeuil;
    });
  }
};

// The thresholds a new scale leaves or lowers: a service's above it becomes
// "no mark", a module's half the scale; equal ones and the codes stay.
TEST(ServiceParametresNotation, LeBaremeAbaisseLesSeuilsQuIlNAdmetPlus) {
  struct Cas {
    int32_t Bareme;
    uint16_t Seuil;
    uint16_t Service;
    uint16_t Module;
  };
  // First row traced: the limit is 20 * 256 = 5120 and the threshold 6400 is above it, so the
  // service's becomes 65534 (0xFFFE) and the module's 2560, which is 10.00.
  const Cas cas[] = {
      {20, 25 * 256, 0xFFFE, 10 * 256},
      {20, 20 * 256, 20 * 256, 20 * 256},          // equal: kept
      {20, 20 * 256 + 1, 0xFFFE, 10 * 256},        // a hundredth above: changed
      {15, 16 * 256, 0xFFFE, 7 * 256 + 50},        // half of 15 is 7.50
      {20, 0xFFFE, 0xFFFE, 0xFFFE},                // no mark
      {4, 0xFFFD, 0xFFFD, 0xFFFD},                 // absent: a code, never touched
      {100, 100 * 256, 100 * 256, 100 * 256},
      {4, 0x8100, 0xFFFE, 2 * 256},                // -1.00 is above as an unsigned word
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Bareme);
    SCOPED_TRACE(c.Seuil);
    // The stand is already at 20, so the cases with scale 20 set an unchanged value; they show
    // that thresholds are lowered even then.
    TStandParametres t;
    const uint32_t s = t.Service(c.Seuil), m = t.Module(c.Seuil);
    t.Parametres->ModifierBaremeNotation(c.Bareme);
    EXPECT_EQ(t.Jeu().GetBaremeNotation(), c.Bareme);
    EXPECT_EQ(t.B.XiServiceNotation()->Lire(s).MoyenneEliminatoireECTS, c.Service);
    EXPECT_EQ(t.B.XiModuleNotation()->Lire(m).MoyenneSeuilECTS, c.Module);
  }
}

// A scale outside 4 to 100 is refused, and neither the scale nor any
// threshold changes.
TEST(ServiceParametresNotation, UnBaremeHorsDe4A100EstRefuseSansRienChanger) {
  // 3 and 101 lie one step outside the bounds. The threshold of 50.00 would be lowered under a
  // scale of 3 (12800 is above 768), so finding it intact shows that the refusal came before the
  // rows were touched.
  for (const int32_t bareme : {3, 101, 0, -20}) {
    SCOPED_TRACE(bareme);
    TStandParametres t;
    const uint32_t s = t.Service(50 * 256), m = t.Module(50 * 256);
    EXPECT_EQ(ClasseLevee([&] { t.Parametres->ModifierBaremeNotation(bareme); }),
              "TResultatBaseModificationImpossible");
    EXPECT_EQ(t.Jeu().GetBaremeNotation(), 20);
    EXPECT_EQ(t.B.XiServiceNotation()->Lire(s).MoyenneEliminatoireECTS, 50 * 256);
    EXPECT_EQ(t.B.XiModuleNotation()->Lire(m).MoyenneSeuilECTS, 50 * 256);
    EXPECT_TRUE(t.Cote.Modifications(P::pkNotation).empty());
  }
}

// Calls each setter twice, first with the value already held and then with its opposite, and
// afterwards compares all seven getters. A setter that wrote its neighbour's field would show up
// as two wrong values.
TEST(ServiceParametresNotation, ChaqueInterrupteurEcritLeSien) {
  struct Cas {
    const char* Nom;
    std::function<void(IServiceParametresNotation&, bool)> Modifier;
    std::function<bool(IParametresNotation&)> Lire;
  };
  const Cas cas[] = {
      {"ProfService", [](auto& s, bool v) { s.ModifierProfService(v); }, [](auto& j) { return j.GetProfService(); }},
      {"MoyenneMatiere", [](auto& s, bool v) { s.ModifierMoyenneMatiere(v); },
       [](auto& j) { return j.GetMoyenneMatiere(); }},
      {"AvecSousService", [](auto& s, bool v) { s.ModifierAvecSousService(v); },
       [](auto& j) { return j.GetAvecSousService(); }},
      {"MoyenneSousService", [](auto& s, bool v) { s.ModifierMoyenneSousService(v); },
       [](auto& j) { return j.GetMoyenneSousService(); }},
      {"AppreciationSousService", [](auto& s, bool v) { s.ModifierAppreciationSousService(v); },
       [](auto& j) { return j.GetAppreciationSousService(); }},
      {"ProfSousService", [](auto& s, bool v) { s.ModifierProfSousService(v); },
       [](auto& j) { return j.GetProfSousService(); }},
      {"MatiereSousService", [](auto& s, bool v) { s.ModifierMatiereSousService(v); },
       [](auto& j) { return j.GetMatiereSousService(); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandParametres t;
    std::vector<bool> avant;
    // Filled in the order of cas, which is what lets avant[i] be compared with cas[i] further
    // down.
    for (const Cas& x : cas) avant.push_back(x.Lire(t.Jeu()));
    const bool valeur = c.Lire(t.Jeu());
    c.Modifier(*t.Parametres, valeur);
    EXPECT_TRUE(t.Cote.Modifications(P::pkNotation).empty()) << "an unchanged value records nothing";
    c.Modifier(*t.Parametres, !valeur);
    EXPECT_EQ(t.Cote.Modifications(P::pkNotation).size(), 1u);
    // The address test finds the row under test; it works because c is a reference into cas, and a
    // copy would match none. bool(avant[i]) turns the proxy of std::vector<bool> into a plain
    // bool, giving both branches one type.
    for (std::size_t i = 0; i < std::size(cas); ++i)
      EXPECT_EQ(cas[i].Lire(t.Jeu()), &cas[i] == &c ? !avant[i] : bool(avant[i])) << cas[i].Nom;
  }
}

TEST(ServiceGenreNotation, LibelleCouleurEtAbreviation) {
  TStandParametres t;
  const uint32_t g =
      TBaseKSTest::CreerDepuisDefauts(t.B.XiGenreNotation(), [](TypeGenreNotation& x) { x.Libelle = "Ecrit"; });
  struct Cas {
    const char* Saisie;
    const char* Gardee;
  };
  // Longer than, exactly and shorter than 5 characters, then empty; the last also shows that an
  // abbreviation can be cleared.
  const Cas abreviations[] = {{"ABCDEFG", "ABCDE"}, {"ABCDE", "ABCDE"}, {"Oral", "Oral"}, {"", ""}};
  for (const Cas& c : abreviations) {
    t.Genres->ModifierAbreviation(g, c.Saisie);
    EXPECT_EQ(t.B.XiGenreNotation()->Lire(g).Abreviation, c.Gardee);
  }
  t.Genres->ModifierLibelle(g, "Ecrit long");
  t.Genres->ModifierCouleur(g, 0x123456);
  EXPECT_EQ(t.B.XiGenreNotation()->Lire(g).Libelle, "Ecrit long");
  EXPECT_EQ(t.B.XiGenreNotation()->Lire(g).Couleur, TColor(0x123456));
  // One kind was created, and neither 0 nor 999 is expected to be its number. startsWith leaves
  // room for more text after the class name.
  for (const uint32_t inconnu : {0u, 999u}) {
    SCOPED_TRACE(inconnu);
    EXPECT_TRUE(ClasseLevee([&] { t.Genres->ModifierLibelle(inconnu, "X"); }).startsWith("EExceptionArticleInexistant"));
    EXPECT_TRUE(ClasseLevee([&] { t.Genres->ModifierAbreviation(inconnu, "X"); })
                    .startsWith("EExceptionArticleInexistant"));
  }
  // Still one row: the refused calls did not create the kind they failed to find.
  EXPECT_EQ(t.B.XiGenreNotation()->GetNumerosArticles().size(), 1u);
}

}  // namespace service_parametres_notation_test
}  // namespace ks
