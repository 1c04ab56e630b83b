// Information panels: the rows of a new panel and its login, groups moved
// whole (the hidden site group jumped over, a kind that opens no group and
// a target outside the groups refused), the right, links to resources made
// once, and a deletion that takes the panel's rows and login with it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServicePanneauLumineux.h"

namespace ks {
namespace panneau_lumineux_test {
using test::ClasseLevee;
using GA = TypeGenreAffichePanneau;
using O = TypeOptionOperationTableau;

// A fresh base for a test, with a connected profile and shortcuts to read what the service wrote.
// B refers into Stand, so Stand has to stay declared first: members are initialised in the order
// of their declaration.
struct TStandPanneaux {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  explicit TStandPanneaux(bool ADroit = true) {
    // With ADroit false the profile has an empty set of rights, which is what the refusal test
    // needs; otherwise it holds the one right that the service asks for.
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, ADroit ? TypeEnsembleDroits::De({Droit::GererPanneauLumineux}) : TypeEnsembleDroits{});
  }
  TServicePanneauLumineux& Service() {
    // The interface is a virtual base of the service, so static_cast cannot go down to the class;
    // only dynamic_cast can.
    return *dynamic_cast<TServicePanneauLumineux*>(Stand.Local<IServicePanneauLumineux>().get());
  }
  uint32_t Creer(const QString& ANom) {
    uint32_t cree = 0;
    Service().Creer(ANom, cree);
    return cree;
  }
  // The panel's rows as "kind:level1.level2[+ shown]", in display order.
  QString Infos(uint32_t APanneau) {
    // Read straight from the table, not through the service, so the text shows what is stored and
    // two texts can be compared as snapshots of the panel.
    QStringList l;
    TXiInfoAfficheePanneauLumineux& infos = *B.XiInfoAfficheePanneauLumineux();
    for (const uint32_t i : infos.IdentsParPanneau(APanneau)) {
      const TypeInfoAfficheePanneauLumineux r = infos.Lire(i);
      // For example "6:2.4+" is kind 6, fourth row of the group in second position, shown; a row
      // without the plus sign is hidden.
      l << QStringLiteral("%1:%2.%3%4").arg(int(r.GenreAffiche)).arg(r.OrdreNiveau1).arg(r.OrdreNiveau2).arg(r.Visible ? "+" : "");
    }
    return l.join(' ');
  }
  int32_t Groupe(uint32_t APanneau, GA AGenre) {
    TXiInfoAfficheePanneauLumineux& infos = *B.XiInfoAfficheePanneauLumineux();
    // One row speaks for its group here, since the rows of a group share their first-level
    // position.
    return infos.Lire(infos.IdentParPanneauEtGenre(APanneau, AGenre)).OrdreNiveau1;
  }
  QString Login(uint32_t APanneau) {
    // Number 0 means that the panel has no identity; the null string returned then differs from
    // any login the tests expect.
    const uint32_t a = B.XiAuthentifiant()->NumeroNetParIndividu(APanneau, TypeGenreConnexion::GConnex_PanneauLumineux);
    return a == 0 ? QString() : B.XiAuthentifiant()->Lire(a).Login.GetValeurEnClair();
  }
};

// A null result counts as a success, so the caller needs no test of its own before asking.
bool Erreur(const Ptr<IResultat>& R) { return R && R->EstErreur(); }

TEST(PanneauLumineux, CreationEtLogins) {
  TStandPanneaux s;
  const uint32_t a = s.Creer(QStringLiteral("Hall A"));
  // Names are unique; two that give the same login.
  const uint32_t b = s.Creer(QStringLiteral("HallA"));
  // The 17 default rows: kinds 0 to 16 in groups of 3, 4, 3, 5, 1 and 1 rows, at first-level
  // positions 1 to 6. A change of the defaults shows up here first.
  EXPECT_EQ(s.Infos(a), QStringLiteral("0:1.1+ 1:1.2 2:1.3+ 3:2.1+ 4:2.2 5:2.3 6:2.4+ 7:3.1+ 8:3.2 9:3.3+ 10:4.1+ "
                                       "11:4.2 12:4.3 13:4.4+ 14:4.5 15:5.1 16:6.1"));
  EXPECT_EQ(s.Login(a), QStringLiteral("HallA"));
  // "Hall A" was created first and took HallA once its blank was dropped, so the second panel gets
  // the suffix 2. The name itself keeps its blank.
  EXPECT_EQ(s.Login(b), QStringLiteral("HallA2"));
  EXPECT_EQ(s.B.XiPanneauLumineux()->Lire(a).Nom, QStringLiteral("Hall A"));
}

// Moving a group by case: the groups' first-level positions after the move,
// or the refusal with nothing changed.
TEST(PanneauLumineux, DeplacementDesGroupes) {
  struct Cas {
    const char* Quoi;
    bool Sites;
    GA Genre;
    int32_t Differentiel;
    std::vector<int32_t> Groupes;  // salle, matiere, enseignant, public, site, type
    bool Refus;
  };
  // Positions are listed by group, not by display order. Public stands at 4: without sites a step
  // of +1 jumps over the site at 5 and swaps with type at 6, giving 1 2 3 6 5 4; with sites it
  // swaps with the site, giving 1 2 3 5 4 6. The last case adds INT32_MAX to position 1, a sum
  // that does not fit in 32 bits and must still be refused.
  const Cas cas[] = {
      {"matiere +1", false, GA::gap_Matiere, 1, {1, 3, 2, 4, 5, 6}, false},
      {"public +1 sans sites: saute le site", false, GA::gap_Public, 1, {1, 2, 3, 6, 5, 4}, false},
      {"public +1 avec sites", true, GA::gap_Public, 1, {1, 2, 3, 5, 4, 6}, false},
      {"type -1 sans sites: saute le site", false, GA::gap_Type, -1, {1, 2, 3, 6, 5, 4}, false},
      {"pas le premier de son groupe", false, GA::gap_SalleNom, 1, {1, 2, 3, 4, 5, 6}, true},
      {"hors des groupes vers le bas", false, GA::gap_Salle, -1, {1, 2, 3, 4, 5, 6}, true},
      {"hors des groupes vers le haut", false, GA::gap_Type, 1, {1, 2, 3, 4, 5, 6}, true},
      {"differentiel immense", false, GA::gap_Salle, INT32_MAX, {1, 2, 3, 4, 5, 6}, true},
  };
  const GA premiers[] = {GA::gap_Salle, GA::gap_Matiere, GA::gap_EnseignantNom, GA::gap_Public, GA::gap_Site,
                         GA::gap_Type};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A new base for each case, so that a move or the activation of sites does not carry over to
    // the next one.
    TStandPanneaux s;
    // The cases without sites rely on the default state of the parameter, in which sites are not
    // in use.
    if (c.Sites)
      dynamic_cast<IParametresSiteRW*>(s.B.Parametres(TypeParametresKS::pkSite))
          ->SetGenreActivation(TypeGenreActivation::ToutMoment);
    const uint32_t p = s.Creer(QStringLiteral("P"));
    const QString avant = s.Infos(p);
    const Ptr<IResultat> r =
        s.Service().ModifierOrdreInfoAffiche(std::vector<uint32_t>{p}, c.Genre, c.Differentiel, O::OOT_ContinuerSiErreur);
    // With this option the refusal comes back as an error result; it is not thrown at the caller
    // as in the tests of the right.
    EXPECT_EQ(Erreur(r), c.Refus);
    std::vector<int32_t> groupes;
    for (const GA g : premiers) groupes.push_back(s.Groupe(p, g));
    EXPECT_EQ(groupes, c.Groupes);
    // The group positions look at one row per group; after a refusal the whole text is compared,
    // so that a change to another row, an order or a visibility is caught too.
    if (c.Refus) EXPECT_EQ(s.Infos(p), avant);
    // The level-2 order inside the groups stays.
    if (!c.Refus) EXPECT_EQ(s.B.XiInfoAfficheePanneauLumineux()
                                ->Lire(s.B.XiInfoAfficheePanneauLumineux()->IdentParPanneauEtGenre(p, GA::gap_MatiereLibelle))
                                .OrdreNiveau2,
                            4);
  }
}

TEST(PanneauLumineux, LeDroit) {
  TStandPanneaux s(false);
  uint32_t cree = 0;
  // Creer returns nothing, so its refusal can only be seen as an exception; the row count below
  // then shows that no panel was left behind.
  EXPECT_EQ(ClasseLevee([&] { s.Service().Creer(QStringLiteral("P"), cree); }),
            QStringLiteral("TResultatBaseDroitsInsuffisants"));
  EXPECT_EQ(s.B.XiPanneauLumineux()->NombreArticles(), 0);
  // Empty arrays: nothing done, no right asked.
  EXPECT_EQ(s.Service().SupprimerRelationPanneauxRessource({}, std::vector<uint32_t>{1}, O::OOT_ContinuerSiErreur),
            nullptr);
}

TEST(PanneauLumineux, RessourcesEtSuppression) {
  TStandPanneaux s;
  const uint32_t p = s.Creer(QStringLiteral("Hall"));
  TypeRessource salle;
  s.B.XiRessource()->InitialiserArticle(salle, TypeGenreRessource::Salle);
  salle.Nom = QStringLiteral("S");
  const uint32_t r = s.B.XiRessource()->CreerArticle(salle);
  TCardinalDynArray crees;
  // The same resource is given twice: the answer keeps one number per element asked for, both
  // naming the single link made.
  s.Service().CreerRelationPanneauxRessource(p, std::vector<uint32_t>{r, r}, crees, O::OOT_ContinuerSiErreur);
  ASSERT_EQ(crees.size(), 2u);
  EXPECT_EQ(crees[0], crees[1]);
  EXPECT_EQ(s.B.XiRelationPanneauLumineuxRessource()->NombreArticles(), 1);
  // The site row is hidden by default (15:5.1 above), so finding it shown proves that the call
  // wrote it.
  s.Service().ModifierVisibiliteInfoAffiche(std::vector<uint32_t>{p}, GA::gap_Site, true, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(bool(s.B.XiInfoAfficheePanneauLumineux()
                       ->Lire(s.B.XiInfoAfficheePanneauLumineux()->IdentParPanneauEtGenre(p, GA::gap_Site))
                       .Visible));
  // The login of another panel is refused; an empty one too.
  const uint32_t q = s.Creer(QStringLiteral("Quai"));
  TypeLoginChiffre login;
  login.SetValeurEnClair(QStringLiteral("Quai"));
  EXPECT_EQ(ClasseLevee([&] { s.Service().ModifierIdentifiantConnexion(p, login); }),
            QStringLiteral("TResultatBaseLoginDejaUtilise"));
  // Nothing is left of this login once its blanks are dropped, and it is refused with another
  // class than a login already taken.
  login.SetValeurEnClair(QStringLiteral("  "));
  EXPECT_EQ(ClasseLevee([&] { s.Service().ModifierIdentifiantConnexion(p, login); }),
            QStringLiteral("TResultatBaseModificationImpossible"));
  login.SetValeurEnClair(QStringLiteral("Grand Hall"));
  s.Service().ModifierIdentifiantConnexion(p, login);
  EXPECT_EQ(s.Login(p), QStringLiteral("GrandHall"));
  EXPECT_FALSE(Erreur(s.Service().SupprimerTableau(std::vector<uint32_t>{p}, O::OOT_ContinuerSiErreur)));
  EXPECT_FALSE(s.B.XiPanneauLumineux()->ArticleExiste(p));
  // Only p was linked to a resource, so the whole table must be empty once p is gone.
  EXPECT_EQ(s.B.XiRelationPanneauLumineuxRessource()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiInfoAfficheePanneauLumineux()->IdentsParPanneau(p).size(), 0u);
  EXPECT_EQ(s.B.XiAuthentifiant()->NumeroIndividuParLogin(QStringLiteral("GrandHall"),
                                                           TypeGenreConnexion::GConnex_PanneauLumineux),
            0u);
  // The other panel keeps its login: the deletion takes the identity of its own panel alone.
  EXPECT_EQ(s.Login(q), QStringLiteral("Quai"));
}

}  // namespace panneau_lumineux_test
}  // namespace ks
