// Sites (their trips, the default site and who may change it, deletion with
// its courses and rooms), the site settings, weightings (their bounds, the
// courses that keep one), course groupings (kept while a course names them)
// and course typologies ("Aucun", names, use).
// A refused call leaves the base as it was.
#include "services/timetable/ServicesSite.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <functional>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Cours_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_site_test {
using G = TypeGenreRessource;
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;

// The course service as a site's deletion calls it: the courses given the
// site asked, the call written.
class TServiceCoursSiteEssai : public TObjetInterfacable, public TRefusEssai<IServiceCours> {
  KS_CLASSE(TServiceCoursSiteEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  explicit TServiceCoursSiteEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  Ptr<IResultat> ModifierSiteTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroSite,
                                     const TypeDomaine&, TCardinalDynArray&, TypeOptionOperationTableau AOption) override {
    QStringList cours;
    for (const uint32_t c : ATableauCours) {
      TypeCours ligne = FBase->XiCours()->Lire(c);
      ligne.NumeroSite = ANumeroSite;
      FBase->XiCours()->ModifierArticle(c, ligne);
      cours << QString::number(c);
    }
    Appels << QStringLiteral("ModifierSiteTableau %1 -> %2 option %3")
                  .arg(cours.join(QLatin1Char(',')))
                  .arg(ANumeroSite)
                  .arg(int(AOption));
    return nullptr;
  }
  QStringList Appels;

 private:
  TBaseXiKS* FBase;
};

// A planning base with its services and an administrator (7) of this data
// server connected; sites and trips journalled.
struct TStandSites {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;

  TStandSites() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Admin, TypeEnsembleDroits::De({Droit::ModifierSalle}));
    Stand.Base.Gestion->Utilisateurs->Administrateurs = {7};
    Stand.Journaliser(B.XiSite(), QStringLiteral("site"));
    Stand.Journaliser(B.XiTrajetSite(), QStringLiteral("trajet"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Site(const QString& ANom) {
    uint32_t cree = 0;
    Stand.AppelDistant([&] { Stand.Local<IServiceSite>()->Creer(ANom, 0x10, cree); });
    return cree;
  }
  uint32_t Trajet(uint32_t A, uint32_t B_) { return B.XiTrajetSite()->IdentsParSiteASiteB(A, B_); }
  uint32_t Salle(const QString& ANom, uint32_t ASite) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, G::Salle);
    r.Nom = ANom;
    r.NumeroSite = ASite;
    r.NombreSalles = 1;
    return B.XiRessource()->CreerArticle(r);
  }
  int32_t Matieres = 0;
  uint32_t Cours(uint32_t ASite) {
    const uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(
        B.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = QStringLiteral("M%1").arg(++Matieres); });
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = matiere;
      c.NumeroSite = ASite;
    });
  }
};

// A new site has a trip of duration 0 to and from each other site; one
// direction's duration changes alone. Through a client's proxy.
TEST(ServicesSite, TrajetsDUnNouveauSite) {
  TStandSites s;
  const Ptr<IServiceSite> distant = s.Stand.Distant<IServiceSite>();
  uint32_t a = 0, b = 0, c = 0;
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("A", 0x10, a); }), "");
  const int trajetsAvant = s.B.XiTrajetSite()->NombreArticles();
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("B", 0x20, b); }), "");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("C", 0x30, c); }), "");
  EXPECT_EQ(s.B.XiTrajetSite()->NombreArticles(), trajetsAvant + 6);
  for (const auto& [depart, arrivee] : {std::pair{a, c}, std::pair{c, a}, std::pair{b, c}, std::pair{c, b}}) {
    const uint32_t t = s.Trajet(depart, arrivee);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(s.B.XiTrajetSite()->Lire(t).DureeTrajet, 0);
  }
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierDureeTrajet(s.Trajet(a, b), 3); }), "");
  EXPECT_EQ(s.B.XiTrajetSite()->Lire(s.Trajet(a, b)).DureeTrajet, 3);
  EXPECT_EQ(s.B.XiTrajetSite()->Lire(s.Trajet(b, a)).DureeTrajet, 0);
  // A name another site has: nothing is made, not even a trip.
  s.Stand.Journal.clear();
  uint32_t double_ = 0;
  EXPECT_NE(test::ClasseLevee([&] { distant->Creer("A", 0, double_); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

// The default site: an administrator only; the current one again refused;
// a base without a default gets one; the former default loses its flag.
TEST(ServicesSite, SiteParDefaut) {
  TStandSites s;
  const uint32_t a = s.Site("A"), b = s.Site("B");
  for (const uint32_t site : s.B.XiSite()->Numeros()) {
    TypeSite ligne = s.B.XiSite()->Lire(site);
    ligne.EstParDefaut = false;
    s.B.XiSite()->ModifierArticle(site, ligne);
  }
  struct Cas {
    const char* Quoi;
    uint8_t Profil;
    uint32_t Site;
    const char* Leve;
    uint32_t DefautApres;
  };
  const Cas cas[] = {
      {"pas administrateur", GA_Modif, a, "TResultatBaseDroitsInsuffisants", 0},
      {"aucun défaut encore", GA_Admin, a, "", a},
      {"le défaut actuel", GA_Admin, a, "TResultatBaseAffectationSiteParDefaut", a},
      {"un autre", GA_Admin, b, "", b},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, c.Profil, TypeEnsembleDroits::De({Droit::ModifierSalle}));
    s.Stand.Base.Gestion->Utilisateurs->Administrateurs.clear();
    if (c.Profil == GA_Admin) s.Stand.Base.Gestion->Utilisateurs->Administrateurs = {7};
    EXPECT_EQ(s.Appel([&] { s.Stand.Local<IServiceSite>()->ModifierParDefaut(c.Site); }), c.Leve);
    EXPECT_EQ(s.B.XiSite()->IdentsParEstParDefaut(true).size(), c.DefautApres ? 1u : 0u);
    EXPECT_EQ(s.B.XiSite()->NumeroSiteParDefaut(TypeSitePour::spSalle), c.DefautApres);
  }
}

// Deleting a site: its courses lose their site (the course service, in one
// bulk), its rooms go to the default site, its trips go; the default site
// cannot be deleted.
TEST(ServicesSite, SuppressionDUnSite) {
  TStandSites s;
  const Ptr<TServiceCoursSiteEssai> cours = Nouveau<TServiceCoursSiteEssai>(&s.B);
  essai::InstallerServiceEssai<IServiceCours>(*s.Stand.Proxies, cours.get());
  const uint32_t defaut = s.Site("Principal"), annexe = s.Site("Annexe"), autre = s.Site("Autre");
  ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceSite>()->ModifierParDefaut(defaut); }), "");
  const uint32_t salle1 = s.Salle("S1", annexe), salle2 = s.Salle("S2", annexe), ailleurs = s.Salle("S3", autre);
  const uint32_t c1 = s.Cours(annexe), c2 = s.Cours(autre);
  const Ptr<IServiceSite> distant = s.Stand.Distant<IServiceSite>();
  EXPECT_NE(test::ClasseLevee([&] { distant->Supprimer(defaut); }), "");
  EXPECT_TRUE(s.B.XiSite()->ArticleExiste(defaut));

  ASSERT_EQ(test::ClasseLevee([&] { distant->Supprimer(annexe); }), "");
  EXPECT_FALSE(s.B.XiSite()->ArticleExiste(annexe));
  EXPECT_EQ(cours->Appels, QStringList{QStringLiteral("ModifierSiteTableau %1 -> 0 option 0").arg(c1)});
  EXPECT_EQ(s.B.XiCours()->Lire(c1).NumeroSite, 0u);
  EXPECT_EQ(s.B.XiCours()->Lire(c2).NumeroSite, autre);
  EXPECT_EQ(s.B.XiRessource()->Lire(salle1).NumeroSite, defaut);
  EXPECT_EQ(s.B.XiRessource()->Lire(salle2).NumeroSite, defaut);
  EXPECT_EQ(s.B.XiRessource()->Lire(ailleurs).NumeroSite, autre);
  EXPECT_TRUE(s.B.XiTrajetSite()->IdentsParSite(annexe).empty());
  EXPECT_NE(s.Trajet(defaut, autre), 0u);
}

// The same deletion through the base's own course service: the courses
// lose the site with the caller's course right; without it the course
// service's refusal (its bulk result) refuses the deletion, and the site, its
// courses, rooms and trips stay.
TEST(ServicesSite, SuppressionDUnSiteParLeServiceDesCours) {
  struct Cas {
    const char* Quoi;
    bool DroitCours;
    const char* Leve;
  };
  const Cas cas[] = {
      {"avec le droit des cours", true, ""},
      {"sans le droit des cours", false, "TResultatBaseModificationTableauPartielle"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSites s;
    const uint32_t defaut = s.Site("Principal"), annexe = s.Site("Annexe");
    ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceSite>()->ModifierParDefaut(defaut); }), "");
    const uint32_t salle = s.Salle("S1", annexe);
    s.Stand.CopieUtilisateur(7);  // the caller's copy, owner of the courses made now
    const uint32_t cours = s.Cours(annexe), ailleurs = s.Cours(defaut);
    // Placed on weeks 1 to 10, as the course service changes them.
    for (const uint32_t k : {cours, ailleurs}) {
      TypeCours ligne = s.B.XiCours()->Lire(k);
      ligne.Etat = TypeEtatCours::Pose;
      ligne.Place = 4;
      ligne.Duree = 4;
      ligne.DomaineCours = test::Semaines({1, -10});
      ligne.DomainePotentiel = test::Semaines({1, -10});
      ligne.NombreSemaines = 10;
      s.B.XiCours()->ModifierArticle(k, ligne);
    }
    const TypeEnsembleDroits droits = c.DroitCours ? TypeEnsembleDroits::De({Droit::ModifierSalle, Droit::ModifierCours})
                                                   : TypeEnsembleDroits::De({Droit::ModifierSalle});
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Admin, droits);
    const int trajets = s.B.XiTrajetSite()->NombreArticles();
    EXPECT_EQ(s.Appel([&] { s.Stand.Local<IServiceSite>()->Supprimer(annexe); }), c.Leve);
    const bool fait = c.Leve[0] == 0;
    EXPECT_EQ(s.B.XiSite()->ArticleExiste(annexe), !fait);
    EXPECT_EQ(s.B.XiCours()->Lire(cours).NumeroSite, fait ? 0u : annexe);
    EXPECT_EQ(s.B.XiCours()->Lire(ailleurs).NumeroSite, defaut);
    EXPECT_EQ(s.B.XiRessource()->Lire(salle).NumeroSite, fait ? defaut : annexe);
    EXPECT_EQ(s.B.XiTrajetSite()->NombreArticles(), fait ? trajets - 2 : trajets);
  }
}

// The site settings are the base's, set as asked.
TEST(ServicesSite, ReglagesDesSites) {
  TStandSites s;
  const Ptr<IServiceSite> distant = s.Stand.Distant<IServiceSite>();
  ASSERT_EQ(test::ClasseLevee([&] {
              distant->ModifierGenreActivation(TypeGenreActivation::SurPauses);
              distant->ModifierActivationPause(TypeGenrePauseSite::gpsPause2, true);
              distant->ModifierPositionPause(TypeGenrePauseSite::gpsPause3, 17);
              distant->ModifierMaxChangements(TypeGenreRessourceSite::grsEleve, 1);
            }),
            "");
  test::TParametresSiteKSTest& p = *s.Stand.Base.ParametresSite();
  EXPECT_EQ(p.GenreActivation, TypeGenreActivation::SurPauses);
  EXPECT_EQ(p.ActivationPause, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(p.PositionPause[2], 17);
  EXPECT_EQ(p.MaxChangements, (std::array<int32_t, 2>{3, 1}));
}

// The bounds of a weighting, the same for a creation and a change; the
// default weighting stays as it is; one a course keeps (in any of its three
// places) is not deleted.
TEST(ServicesSite, Ponderations) {
  struct Cas {
    int32_t Numerateur;
    int32_t Denominateur;
    bool Acceptee;
  };
  const Cas cas[] = {
      {21, 2, false}, {20, 2, true},  {1000000, 1, false}, {999999, 100000, true}, {10, 1000000, false},
      {-3, 1, true},  {5, 0, false},  {0, 0, false},       {1, 1, true},
  };
  TStandSites s;
  const Ptr<IServicePonderation> distant = s.Stand.Distant<IServicePonderation>();
  uint32_t modifiee = 0;
  ASSERT_EQ(test::ClasseLevee([&] { distant->CreerPonderation(1, 2, modifiee); }), "");
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.Numerateur).arg(c.Denominateur).toStdString());
    EXPECT_EQ(PonderationAcceptable(c.Numerateur, c.Denominateur), c.Acceptee);
    uint32_t cree = 77;
    const int avant = s.B.XiPonderation()->NombreArticles();
    const QString leve = test::ClasseLevee([&] { distant->CreerPonderation(c.Numerateur, c.Denominateur, cree); });
    EXPECT_EQ(leve, c.Acceptee ? "" : "TResultatBaseAnnulationTraitementAvecErreur");
    EXPECT_EQ(s.B.XiPonderation()->NombreArticles(), avant + (c.Acceptee ? 1 : 0));
    if (c.Acceptee) ASSERT_EQ(test::ClasseLevee([&] { distant->SupprimerPonderation(cree); }), "");
    const QString leveModif = test::ClasseLevee([&] { distant->ModifierPonderation(modifiee, c.Numerateur, c.Denominateur); });
    EXPECT_EQ(leveModif, c.Acceptee ? "" : "TResultatBaseAnnulationTraitementAvecErreur");
    const TypePonderation& p = s.B.XiPonderation()->Lire(modifiee);
    EXPECT_EQ(p.Numerateur == c.Numerateur && p.Denominateur == c.Denominateur, c.Acceptee);
  }
  // The default weighting: neither changed nor deleted.
  const uint32_t defautInitial = s.B.XiPonderation()->NumeroPonderationParDefaut();
  s.B.XiPonderation()->SetNumeroPonderationParDefaut(modifiee);
  EXPECT_NE(test::ClasseLevee([&] { distant->ModifierPonderation(modifiee, 2, 3); }), "");
  EXPECT_NE(test::ClasseLevee([&] { distant->SupprimerPonderation(modifiee); }), "");
  s.B.XiPonderation()->SetNumeroPonderationParDefaut(defautInitial);

  // Kept by a course in each of its three places.
  using Champ = uint32_t TypeCours::*;
  int32_t n = 0;
  for (const Champ champ :
       {&TypeCours::NumeroPonderationAvantApport, &TypeCours::NumeroPonderationApresApport, &TypeCours::NumeroPonderationT2}) {
    ++n;
    uint32_t p = 0;
    ASSERT_EQ(test::ClasseLevee([&] { distant->CreerPonderation(n, 7, p); }), "");
    const uint32_t c = s.Cours(0);
    TypeCours ligne = s.B.XiCours()->Lire(c);
    ligne.*champ = p;
    s.B.XiCours()->ModifierArticle(c, ligne);
    EXPECT_EQ(test::ClasseLevee([&] { distant->SupprimerPonderation(p); }), "TResultatBaseAnnulationElementAffecteAAutreElement");
    EXPECT_TRUE(s.B.XiPonderation()->ArticleExiste(p));
    // In bulk beside a free one: the free one goes, the kept one fails alone.
    uint32_t libre = 0;
    ASSERT_EQ(test::ClasseLevee([&] { distant->CreerPonderation(n, 9, libre); }), "");
    const uint32_t deux[] = {p, libre};
    Ptr<IResultat> resultat;
    ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->SupprimerTableauPonderations(deux, O::OOT_ContinuerSiErreur); }), "");
    ASSERT_TRUE(resultat);
    EXPECT_TRUE(resultat->EstErreur());
    EXPECT_TRUE(s.B.XiPonderation()->ArticleExiste(p));
    EXPECT_FALSE(s.B.XiPonderation()->ArticleExiste(libre));
  }
}

// Course groupings: made by name (a name taken refused), deleted only when
// no course names them; a missing one refused. Through a client's proxy.
TEST(ServicesSite, RegroupementsDeCours) {
  TStandSites s;
  const Ptr<IServiceRegroupementCours> distant = s.Stand.Distant<IServiceRegroupementCours>();
  uint32_t libre = 0, utilise = 0, double_ = 0;
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("Libre", libre); }), "");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("Utilisé", utilise); }), "");
  EXPECT_EQ(s.B.XiRegroupementCours()->Lire(utilise).Nom, "Utilisé");
  const int avant = s.B.XiRegroupementCours()->NombreArticles();
  EXPECT_NE(test::ClasseLevee([&] { distant->Creer("Libre", double_); }), "");
  EXPECT_EQ(s.B.XiRegroupementCours()->NombreArticles(), avant);
  const uint32_t c = s.Cours(0);
  TypeCours ligne = s.B.XiCours()->Lire(c);
  ligne.NumeroRegroupement = utilise;
  s.B.XiCours()->ModifierArticle(c, ligne);

  struct Cas {
    const char* Quoi;
    uint32_t Regroupement;
    bool Refuse;
    const char* Leve;
  };
  const Cas cas[] = {
      {"nommé par un cours", utilise, true, "TResultatBaseElementAffecteAAutreElement"},
      {"aucun", 0, true, nullptr},
      {"libre", libre, false, ""},
      {"déjà supprimé", libre, true, nullptr},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Quoi);
    const int nombre = s.B.XiRegroupementCours()->NombreArticles();
    const QString leve = test::ClasseLevee([&] { distant->Supprimer(k.Regroupement); });
    if (k.Leve) EXPECT_EQ(leve, k.Leve);
    if (k.Refuse) EXPECT_NE(leve, "");
    EXPECT_EQ(s.B.XiRegroupementCours()->NombreArticles(), nombre - (k.Refuse ? 0 : 1));
  }
  EXPECT_TRUE(s.B.XiRegroupementCours()->ArticleExiste(utilise));
  EXPECT_EQ(s.B.XiCours()->Lire(c).NumeroRegroupement, utilise);
}

// Typologies: a name to be made (not to be renamed); "Aucun" and one that
// a course has stay; a free one goes.
TEST(ServicesSite, TypologiesDeCours) {
  TStandSites s;
  const Ptr<IServiceTypologieCours> distant = s.Stand.Distant<IServiceTypologieCours>();
  uint32_t vide = 0, aucun = 0, cm = 0, td = 0;
  EXPECT_EQ(test::ClasseLevee([&] { distant->Creer(QString(), vide); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(vide, 0u);
  aucun = s.B.XiTypologieCours()->NumeroParNom(TXiTypologieCours::NomAucun());
  if (aucun == 0) ASSERT_EQ(test::ClasseLevee([&] { distant->Creer(TXiTypologieCours::NomAucun(), aucun); }), "");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("CM", cm); }), "");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("TD", td); }), "");
  EXPECT_EQ(s.B.XiTypologieCours()->Lire(cm).Couleur, TXiTypologieCours::CouleurParDefaut());
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierCouleur(cm, 0x123456); }), "");
  EXPECT_EQ(s.B.XiTypologieCours()->Lire(cm).Couleur, 0x123456);
  const uint32_t c = s.Cours(0);
  TypeCours ligne = s.B.XiCours()->Lire(c);
  ligne.NumeroTypologie = cm;
  s.B.XiCours()->ModifierArticle(c, ligne);

  EXPECT_NE(test::ClasseLevee([&] { distant->Supprimer(aucun); }), "");
  EXPECT_EQ(test::ClasseLevee([&] { distant->Supprimer(cm); }), "TResultatBaseAnnulationElementAffecteAAutreElement");
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierNom(td, QString()); }), "");
  EXPECT_EQ(s.B.XiTypologieCours()->Lire(td).Nom, "");
  const uint32_t trois[] = {aucun, cm, td};
  Ptr<IResultat> resultat;
  ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->SupprimerTableau(trois, O::OOT_ContinuerSiErreur); }), "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_TRUE(s.B.XiTypologieCours()->ArticleExiste(aucun));
  EXPECT_TRUE(s.B.XiTypologieCours()->ArticleExiste(cm));
  EXPECT_FALSE(s.B.XiTypologieCours()->ArticleExiste(td));
}

}  // namespace services_site_test
}  // namespace ks
