// The grading history's services over a base with all of them real: the
// averages that are not created, a module's ranks, the cascades of a
// student link (a year's periods off the class, the archived class and
// student with their last link, a live student never), of a module, a
// period, a year of a resource and an archived resource, the former
// students' bulk deletion, and bad input refused with nothing written
// (values out of range, kinds of the wrong side, unknown idents from a client).
#include "services/grading/ServicesNotationHistorique.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotationHistorique.h"
#include "model/interfaces/ServiceKS_EleveHistorique.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceKS_MoyenneHistorique_Refus.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_notation_historique_test {
using O = TypeOptionOperationTableau;
using TH = TypeGenreTableHistorique;
using test::ClasseLevee;
using test::TBaseKSTest;
using test::TStandServicesKS;

constexpr uint16_t Note(int AEntier, int ACentiemes = 0) { return uint16_t(AEntier * 256 + ACentiemes); }

// The history's averages refusing every call.
class TMoyennesRefusees : public TObjetInterfacable, public TRefusEssai<IServiceMoyenneHistorique> {
  KS_CLASSE(TMoyennesRefusees, TObjetInterfacable)
  KS_INTERFACES(IServiceMoyenneHistorique)
 public:
  TMoyennesRefusees() : TObjetInterfacable(true) {}
};

// A base whose history services are all real, nobody's rights (the history
// asks none), the history's tables journalled.
struct TStandHistorique {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceEleveHistorique> Eleves = Stand.Local<IServiceEleveHistorique>();
  Ptr<IServiceServiceNotationHistorique> Services = Stand.Local<IServiceServiceNotationHistorique>();
  Ptr<IServicePeriodeNotationHistorique> Periodes = Stand.Local<IServicePeriodeNotationHistorique>();
  Ptr<IServiceModuleNotationHistorique> Modules = Stand.Local<IServiceModuleNotationHistorique>();
  Ptr<IServiceRelationHistoriquePeriodeNotationModuleNotation> PeriodesModules =
      Stand.Local<IServiceRelationHistoriquePeriodeNotationModuleNotation>();
  Ptr<IServiceRelationHistoriquePeriodeNotationServiceNotation> PeriodesServices =
      Stand.Local<IServiceRelationHistoriquePeriodeNotationServiceNotation>();
  Ptr<IServiceRelationHistoriqueServiceNotationModuleNotation> ServicesModules =
      Stand.Local<IServiceRelationHistoriqueServiceNotationModuleNotation>();
  Ptr<IServiceRelationHistoriqueRessourcePeriodeNotation> RessourcesPeriodes =
      Stand.Local<IServiceRelationHistoriqueRessourcePeriodeNotation>();
  Ptr<IServiceRelationHistoriqueRessourceEleve> RessourcesEleves =
      Stand.Local<IServiceRelationHistoriqueRessourceEleve>();
  Ptr<IServiceRessourceHistorique> Ressources = Stand.Local<IServiceRessourceHistorique>();
  Ptr<IServiceMoyenneHistorique> Moyennes = Stand.Local<IServiceMoyenneHistorique>();

  TStandHistorique() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({}));
    const std::pair<TCustomXi*, const char*> tables[] = {
        {B.XiEleveHistorique(), "E"},
        {B.XiRessourceHistorique(), "R"},
        {B.XiCalendrierNotationHistorique(), "C"},
        {B.XiPeriodeNotationHistorique(), "P"},
        {B.XiServiceNotationHistorique(), "S"},
        {B.XiModuleNotationHistorique(), "M"},
        {B.XiRelationHistoriqueRessourceEleve(), "RE"},
        {B.XiRelationHistoriqueRessourcePeriodeNotation(), "RP"},
        {B.XiRelationHistoriquePeriodeNotationModuleNotation(), "PM"},
        {B.XiRelationHistoriquePeriodeNotationServiceNotation(), "PS"},
        {B.XiRelationHistoriqueServiceNotationModuleNotation(), "SM"},
        {B.XiMoyenneHistorique(), "Moy"},
    };
    for (const auto& [table, nom] : tables) Stand.Journaliser(table, QString::fromLatin1(nom));
  }
  QString Journal() const { return Stand.Journal.join(' '); }

  uint32_t EleveActuel(const char* ANom) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [&](TypeEleve& e) { e.Nom = ANom; });
  }
  uint32_t ClasseActuelle(const char* ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  uint32_t AncienEleve(const char* ANom) {
    uint32_t n = 0;
    Eleves->Creer(QString::fromLatin1(ANom), QStringLiteral("Anne"), 36000, n);
    return n;
  }
  uint32_t Ressource(const char* ANom, TypeGenreRessource AGenre = TypeGenreRessource::Classe) {
    uint32_t n = 0;
    Ressources->Creer(AGenre, QString::fromLatin1(ANom), {}, {}, false, false, 0, n);
    return n;
  }
  uint32_t Calendrier(int32_t AAnnee, const char* ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotationHistorique(),
                                           [&](TypeCalendrierNotationHistorique& c) {
                                             c.Annee = AAnnee;
                                             c.Libelle = ALibelle;
                                           });
  }
  uint32_t Periode(int32_t AAnnee, const char* ALibelle, uint32_t ACalendrier = 0) {
    uint32_t n = 0;
    Periodes->Creer(AAnnee, QString::fromLatin1(ALibelle), TDateTime(45000), ACalendrier, n);
    return n;
  }
  uint32_t Service(const char* ALibelle) {
    uint32_t n = 0;
    Services->Creer(QString::fromLatin1(ALibelle), false, Note(1), ValeurNoteAucune, 0, ValeurNoteAucune, n);
    return n;
  }
  uint32_t Module(int32_t AAnnee, const char* ALibelle, uint32_t ARessource, TH AGenre = TH::TH_PromoHistorique,
                  uint32_t AOrdre = 0) {
    uint32_t n = 0;
    Modules->Creer(AAnnee, QString::fromLatin1(ALibelle), ARessource, AGenre, Note(1), AOrdre, 0, ValeurNoteAucune, n);
    return n;
  }
  uint32_t RessourcePeriode(uint32_t ARessource, uint32_t APeriode, TH AGenre = TH::TH_PromoHistorique) {
    uint32_t n = 0;
    RessourcesPeriodes->Creer(ARessource, AGenre, APeriode, Note(1), TypeArrondiNote::PasDArrondi, n);
    return n;
  }
  uint32_t Lien(int32_t AAnnee, uint32_t ARessource, uint32_t AEleve, TH AGenreEleve = TH::TH_EleveHistorique,
                TH AGenreRessource = TH::TH_PromoHistorique) {
    uint32_t n = 0;
    RessourcesEleves->Creer(AAnnee, ARessource, AGenreRessource, AEleve, AGenreEleve, n);
    return n;
  }
  uint32_t Moyenne(int32_t AAnnee, uint32_t AService, uint32_t APeriode, uint32_t ALien, uint16_t AValeur = Note(12)) {
    uint32_t n = 0;
    Moyennes->Creer(AAnnee, AService, APeriode, ALien, AValeur, n);
    return n;
  }
  uint32_t ServiceModule(uint32_t AService, uint32_t AModule) {
    uint32_t n = 0;
    ServicesModules->Creer(AService, AModule, n);
    return n;
  }
  bool Existe(TXiClientServeur_* ATable, uint32_t ANumero) { return ATable->ArticleExiste(ANumero); }
};

// An average of "no mark" or one already kept answers 0 and creates nothing.
TEST(ServiceMoyenneHistorique, AucuneNoteEtDoublonNeCreentRien) {
  TStandHistorique t;
  const uint32_t eleve = t.AncienEleve("Martin"), classe = t.Ressource("6A"), periode = t.Periode(2023, "T1"),
                 service = t.Service("Maths"), lien = t.Lien(2023, classe, eleve);
  EXPECT_EQ(t.Moyenne(2023, service, periode, lien, ValeurNoteAucune), 0u);
  EXPECT_EQ(t.B.XiMoyenneHistorique()->NombreArticles(), 0);
  const uint32_t premiere = t.Moyenne(2023, service, periode, lien);
  EXPECT_NE(premiere, 0u);
  EXPECT_EQ(t.Moyenne(2023, service, periode, lien, Note(15)), 0u);
  EXPECT_EQ(t.B.XiMoyenneHistorique()->NombreArticles(), 1);
  EXPECT_EQ(t.B.XiMoyenneHistorique()->Lire(premiere).Moyenne, Note(12));
  // Another year of the same link is another average.
  EXPECT_NE(t.Moyenne(2024, service, periode, lien), 0u);
}

// A service added to a module comes last: the third gets rank 2; after one
// from the middle goes, the next still comes last (no rank taken twice).
TEST(ServiceRelationHistoriqueServiceNotationModuleNotation, LeNouveauServiceVientEnDernier) {
  TStandHistorique t;
  const uint32_t classe = t.Ressource("6A"), module = t.Module(2023, "Sciences", classe);
  std::vector<uint32_t> liens;
  for (const char* s : {"Maths", "Physique", "SVT"}) liens.push_back(t.ServiceModule(t.Service(s), module));
  TXiRelationHistoriqueServiceNotationModuleNotation& table = *t.B.XiRelationHistoriqueServiceNotationModuleNotation();
  EXPECT_EQ(table.Lire(liens[2]).Ordre, 2u);
  const TCardinalDynArray milieu{liens[1]};
  t.ServicesModules->Supprimer(milieu, O::OOT_AnnulerSiErreur);
  const uint32_t quatrieme = t.ServiceModule(t.Service("Chimie"), module);
  ASSERT_NE(quatrieme, 0u);
  EXPECT_EQ(table.Lire(quatrieme).Ordre, 3u);
}

// The year 2023 of the archived class 6A: periods T1 (shared with 6B) and T2
// of calendar C, T0 of 2022; the former students Martin and Durand and the
// live student Live in 6A, Martin's average in Maths for T1.
struct TStandClasse : TStandHistorique {
  uint32_t Classe = Ressource("6A"), Autre = Ressource("6B"), C = Calendrier(2023, "C");
  uint32_t T1 = Periode(2023, "T1", C), T2 = Periode(2023, "T2", C), T0 = Periode(2022, "T0");
  uint32_t Martin = AncienEleve("Martin"), Durand = AncienEleve("Durand"), Live = EleveActuel("Live");
  uint32_t LienMartin = Lien(2023, Classe, Martin), LienDurand = Lien(2023, Classe, Durand),
           LienLive = Lien(2023, Classe, Live, TH::TH_Eleve);
  uint32_t Maths = Service("Maths");
  uint32_t MoyenneMartin = Moyenne(2023, Maths, T1, LienMartin);
  TStandClasse() {
    for (const uint32_t p : {T1, T2, T0}) RessourcePeriode(Classe, p);
    RessourcePeriode(Autre, T1);
    Stand.Journal.clear();
  }
};

// One student link of the class goes: its average, the class's links with
// that year's periods (whatever its other students), T2 left without
// resource (and not T1, which 6B keeps), the former student with its last
// link; 6A stays while it has links; its last one takes it; the live
// student is never deleted.
TEST(ServiceRelationHistoriqueRessourceEleve, UnLienEmporteLesPeriodesDeLAnneeEtLesOrphelins) {
  TStandClasse t;
  const TCardinalDynArray martin{t.LienMartin};
  EXPECT_EQ(ClasseLevee([&] { t.RessourcesEleves->Supprimer(martin, O::OOT_AnnulerSiErreur); }), "");
  TXiRelationHistoriqueRessourcePeriodeNotation& rp = *t.B.XiRelationHistoriqueRessourcePeriodeNotation();
  EXPECT_FALSE(t.Existe(t.B.XiMoyenneHistorique(), t.MoyenneMartin));
  EXPECT_EQ(rp.ArticleRelation(TH::TH_PromoHistorique, t.Classe, t.T1), 0u);
  EXPECT_EQ(rp.ArticleRelation(TH::TH_PromoHistorique, t.Classe, t.T2), 0u);
  EXPECT_NE(rp.ArticleRelation(TH::TH_PromoHistorique, t.Classe, t.T0), 0u) << "another year";
  EXPECT_TRUE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T1)) << "6B still has it";
  EXPECT_FALSE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T2));
  EXPECT_TRUE(t.Existe(t.B.XiCalendrierNotationHistorique(), t.C)) << "T1 is left in it";
  EXPECT_FALSE(t.Existe(t.B.XiEleveHistorique(), t.Martin));
  EXPECT_TRUE(t.Existe(t.B.XiEleveHistorique(), t.Durand));
  EXPECT_TRUE(t.Existe(t.B.XiRessourceHistorique(), t.Classe));

  const TCardinalDynArray autres{t.LienDurand, t.LienLive};
  EXPECT_EQ(ClasseLevee([&] { t.RessourcesEleves->Supprimer(autres, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(t.Existe(t.B.XiRessourceHistorique(), t.Classe)) << "its last link took it";
  EXPECT_FALSE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T0)) << "with the class's other periods";
  EXPECT_FALSE(t.Existe(t.B.XiEleveHistorique(), t.Durand));
  EXPECT_TRUE(t.Existe(t.B.XiEleve(), t.Live));
  // A link already gone, from the server's own code, is passed over.
  EXPECT_EQ(ClasseLevee([&] { t.RessourcesEleves->Supprimer(martin, O::OOT_AnnulerSiErreur); }), "");
}

// Deleting the archived class itself: its links with their averages, the
// former students left without a link (one linked to 6B stays), its
// periods as above, its modules; a group that is no class keeps the
// periods it is linked with.
TEST(ServiceRessourceHistorique, SuppressionEnCascade) {
  TStandClasse t;
  t.Lien(2023, t.Autre, t.Durand);
  const uint32_t module = t.Module(2023, "Sciences", t.Classe);
  t.ServiceModule(t.Maths, module);
  EXPECT_EQ(ClasseLevee([&] { t.Ressources->Supprimer(t.Classe); }), "");
  EXPECT_FALSE(t.Existe(t.B.XiRessourceHistorique(), t.Classe));
  EXPECT_FALSE(t.Existe(t.B.XiMoyenneHistorique(), t.MoyenneMartin));
  EXPECT_FALSE(t.Existe(t.B.XiEleveHistorique(), t.Martin));
  EXPECT_TRUE(t.Existe(t.B.XiEleveHistorique(), t.Durand));
  EXPECT_TRUE(t.Existe(t.B.XiEleve(), t.Live));
  EXPECT_FALSE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T2));
  EXPECT_TRUE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T1));
  EXPECT_FALSE(t.Existe(t.B.XiModuleNotationHistorique(), module));
  EXPECT_FALSE(t.Existe(t.B.XiServiceNotationHistorique(), t.Maths)) << "its only module went";

  TStandHistorique g;
  const uint32_t groupe = g.Ressource("G1", TypeGenreRessource::Groupe), periode = g.Periode(2023, "T1");
  const uint32_t lien = g.RessourcePeriode(groupe, periode);
  // Its periods are not looked up, so the link it keeps refuses the row: nothing goes.
  EXPECT_NE(ClasseLevee([&] { g.Ressources->Supprimer(groupe); }), "");
  EXPECT_TRUE(g.Existe(g.B.XiRelationHistoriqueRessourcePeriodeNotation(), lien));
  EXPECT_TRUE(g.Existe(g.B.XiRessourceHistorique(), groupe));
  const uint32_t seul = g.Ressource("G2", TypeGenreRessource::Groupe);
  EXPECT_EQ(ClasseLevee([&] { g.Ressources->Supprimer(seul); }), "");
  EXPECT_TRUE(g.Existe(g.B.XiPeriodeNotationHistorique(), periode));
}

// A module takes the services linked only to it, keeps one also elsewhere,
// and its period links; a period takes its links, its averages and, last of
// its calendar, the calendar; a module or period already gone is a success.
TEST(ServiceModuleNotationHistorique, SuppressionDesModulesEtDesPeriodes) {
  TStandClasse t;
  const uint32_t m1 = t.Module(2023, "M1", t.Classe), m2 = t.Module(2023, "M2", t.Classe, TH::TH_PromoHistorique, 1);
  const uint32_t seul = t.Service("Seul"), partage = t.Service("Partagé");
  t.ServiceModule(seul, m1);
  t.ServiceModule(partage, m1);
  t.ServiceModule(partage, m2);
  uint32_t pm = 0, ps = 0;
  t.PeriodesModules->Creer(2023, m1, t.T2, TypeArrondiNote::PasDArrondi, TypeArrondiNote::PointSuperieur, pm);
  t.PeriodesServices->Creer(seul, t.T2, ps);
  EXPECT_EQ(t.B.XiRelationHistoriquePeriodeNotationServiceNotation()->Lire(ps).NumeroCalendrierNotationHistorique, t.C);
  const TCardinalDynArray modules{m1};
  EXPECT_EQ(ClasseLevee([&] { t.Modules->Supprimer(modules, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(t.Existe(t.B.XiModuleNotationHistorique(), m1));
  EXPECT_FALSE(t.Existe(t.B.XiServiceNotationHistorique(), seul));
  EXPECT_FALSE(t.Existe(t.B.XiRelationHistoriquePeriodeNotationServiceNotation(), ps)) << "with its service";
  EXPECT_TRUE(t.Existe(t.B.XiServiceNotationHistorique(), partage));
  EXPECT_FALSE(t.Existe(t.B.XiRelationHistoriquePeriodeNotationModuleNotation(), pm));

  const TCardinalDynArray periodes{t.T1, t.T2};
  EXPECT_EQ(ClasseLevee([&] { t.Periodes->Supprimer(periodes, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(t.Existe(t.B.XiMoyenneHistorique(), t.MoyenneMartin));
  EXPECT_FALSE(t.Existe(t.B.XiCalendrierNotationHistorique(), t.C)) << "its last period went";
  t.Stand.Journal.clear();
  EXPECT_EQ(ClasseLevee([&] {
              t.Stand.AppelDistant([&] {
                t.Periodes->Supprimer(periodes, O::OOT_AnnulerSiErreur);
                t.Modules->Supprimer(modules, O::OOT_AnnulerSiErreur);
              });
            }),
            "");
  EXPECT_EQ(t.Journal(), "");
}

// An archived calendar goes with its periods through the real periods' service.
TEST(ServiceCalendrierNotationHistorique, AvecLesPeriodesHistoriques) {
  TStandClasse t;
  const TCardinalDynArray calendrier{t.C};
  EXPECT_EQ(ClasseLevee([&] {
              t.Stand.Distant<IServiceCalendrierNotationHistorique>()->Supprimer(calendrier, O::OOT_AnnulerSiErreur);
            }),
            "");
  EXPECT_FALSE(t.Existe(t.B.XiCalendrierNotationHistorique(), t.C));
  EXPECT_FALSE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T1));
  EXPECT_FALSE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T2));
  EXPECT_TRUE(t.Existe(t.B.XiPeriodeNotationHistorique(), t.T0));
  EXPECT_FALSE(t.Existe(t.B.XiMoyenneHistorique(), t.MoyenneMartin));
  EXPECT_TRUE(t.Existe(t.B.XiRelationHistoriqueRessourceEleve(), t.LienMartin)) << "the links stay";
}

// Under OOT_ContinuerSiErreur the service whose averages are refused keeps
// all of itself (its links too), the other goes.
TEST(ServiceServiceNotationHistorique, UnElementRefuseGardeToutDeLui) {
  TStandClasse t;
  const uint32_t sansMoyenne = t.Service("Physique"), module = t.Module(2023, "M1", t.Classe);
  const uint32_t lien = t.ServiceModule(t.Maths, module);
  const Ptr<TMoyennesRefusees> refus = Nouveau<TMoyennesRefusees>();
  essai::InstallerServiceEssai<IServiceMoyenneHistorique>(*t.Stand.Proxies, refus.get());
  Ptr<IResultat> r;
  const TCardinalDynArray services{t.Maths, sansMoyenne};
  EXPECT_EQ(ClasseLevee([&] { r = t.Services->Supprimer(services, O::OOT_ContinuerSiErreur); }), "");
  auto* bulk = dynamic_cast<IResultatOperationTableau*>(r.get());
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{t.Maths});
  EXPECT_TRUE(t.Existe(t.B.XiServiceNotationHistorique(), t.Maths));
  EXPECT_TRUE(t.Existe(t.B.XiRelationHistoriqueServiceNotationModuleNotation(), lien));
  EXPECT_FALSE(t.Existe(t.B.XiServiceNotationHistorique(), sansMoyenne));
}

// A year of a resource: its modules, then its student links of that year
// (with their cascade); a year without history is True and changes nothing.
TEST(ServiceModuleNotationHistorique, SupprimerAnneeDeRessource) {
  TStandClasse t;
  const uint32_t module = t.Module(2023, "M1", t.Classe), ancien = t.Module(2022, "M0", t.Classe);
  t.Stand.Journal.clear();
  EXPECT_TRUE(t.Modules->SupprimerAnneeDeRessource(2021, t.Classe, TH::TH_PromoHistorique));
  EXPECT_EQ(t.Journal(), "");
  EXPECT_TRUE(t.Modules->SupprimerAnneeDeRessource(2023, t.Classe, TH::TH_PromoHistorique));
  EXPECT_FALSE(t.Existe(t.B.XiModuleNotationHistorique(), module));
  EXPECT_FALSE(t.Existe(t.B.XiRelationHistoriqueRessourceEleve(), t.LienMartin));
  EXPECT_FALSE(t.Existe(t.B.XiRelationHistoriqueRessourceEleve(), t.LienLive));
  EXPECT_FALSE(t.Existe(t.B.XiRessourceHistorique(), t.Classe)) << "its last link took it";
  EXPECT_FALSE(t.Existe(t.B.XiModuleNotationHistorique(), ancien)) << "with every module of it";
  EXPECT_TRUE(t.Existe(t.B.XiEleve(), t.Live));
}

// A module of the year that cannot go (its service's averages refused)
// stays, and the answer is False rather than a success.
TEST(ServiceModuleNotationHistorique, SupprimerAnneeDeRessourceAvecUnEchec) {
  TStandClasse t;
  const uint32_t module = t.Module(2024, "M1", t.Classe), histoire = t.Service("Histoire");
  t.ServiceModule(histoire, module);
  t.Moyenne(2024, histoire, t.T1, t.LienMartin);
  const Ptr<TMoyennesRefusees> refus = Nouveau<TMoyennesRefusees>();
  essai::InstallerServiceEssai<IServiceMoyenneHistorique>(*t.Stand.Proxies, refus.get());
  bool fait = true;
  EXPECT_EQ(ClasseLevee([&] { fait = t.Modules->SupprimerAnneeDeRessource(2024, t.Classe, TH::TH_PromoHistorique); }),
            "");
  EXPECT_FALSE(fait);
  EXPECT_TRUE(t.Existe(t.B.XiModuleNotationHistorique(), module));
  EXPECT_TRUE(t.Existe(t.B.XiServiceNotationHistorique(), histoire));
}

// Former students: NomJF and the national number left empty; a bulk
// deletion under option 0 whose second number is no row deletes nothing.
TEST(ServiceEleveHistorique, CreerEtSupprimer) {
  TStandHistorique t;
  const uint32_t a = t.AncienEleve("Martin"), b = t.AncienEleve("Durand");
  EXPECT_EQ(t.B.XiEleveHistorique()->Lire(a).NomJF, "");
  EXPECT_EQ(t.B.XiEleveHistorique()->Lire(a).NumeroNational, "");
  EXPECT_EQ(t.B.XiEleveHistorique()->Lire(a).DateNaissance, TDateTime(36000));
  // The same identity again: refused by the table.
  uint32_t n = 0;
  EXPECT_NE(ClasseLevee([&] { t.Eleves->Creer(QStringLiteral("Martin"), QStringLiteral("Anne"), 36000, n); }), "");
  t.Stand.Journal.clear();
  const TCardinalDynArray deux{a, 999, b};
  EXPECT_NE(ClasseLevee([&] { t.Stand.AppelDistant([&] { t.Eleves->Supprimer(deux, O::OOT_AnnulerSiErreur); }); }),
            "");
  EXPECT_EQ(t.Journal(), "");
  // One still linked fails alone under the other options.
  t.Lien(2023, t.Ressource("6A"), a);
  Ptr<IResultat> r;
  const TCardinalDynArray les2{a, b};
  EXPECT_EQ(ClasseLevee([&] { r = t.Eleves->Supprimer(les2, O::OOT_ContinuerSiErreur); }), "");
  auto* bulk = dynamic_cast<IResultatOperationTableau*>(r.get());
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{a});
  EXPECT_FALSE(t.Existe(t.B.XiEleveHistorique(), b));
}

// Bad input: a value outside its enumeration, a kind of the wrong side, a
// grading value that is neither a mark nor a code, is refused before
// anything is written, as a client's unknown ident is.
TEST(ServicesNotationHistorique, MauvaisesValeursRefusees) {
  TStandClasse t;
  const QString horsLimites = QStringLiteral("ERangeError: Valeur hors limites");
  uint32_t n = 0;
  const auto arrondi = TypeArrondiNote(7);
  const auto genre = TypeGenreTableHistorique(4);
  struct Cas {
    const char* Nom;
    std::function<void()> Appel;
  } cas[] = {
      {"arrondi", [&] { t.RessourcesPeriodes->Creer(t.Classe, TH::TH_PromoHistorique, t.T1, Note(1), arrondi, n); }},
      {"arrondi élève", [&] { t.PeriodesModules->Creer(2023, 0, t.T1, arrondi, TypeArrondiNote::PasDArrondi, n); }},
      {"genre hors type", [&] { t.Modules->Creer(2023, "M", t.Classe, genre, Note(1), 0, 0, Note(10), n); }},
      {"module d'un élève", [&] { t.Modules->Creer(2023, "M", t.Live, TH::TH_Eleve, Note(1), 0, 0, Note(10), n); }},
      {"élève du côté ressource", [&] { t.RessourcesEleves->Creer(2024, t.Martin, TH::TH_EleveHistorique, t.Martin,
                                                                  TH::TH_EleveHistorique, n); }},
      {"ressource du côté élève", [&] { t.RessourcesEleves->Creer(2024, t.Classe, TH::TH_PromoHistorique, t.Classe,
                                                                  TH::TH_PromoHistorique, n); }},
      {"changement de côté", [&] { t.RessourcesEleves->ModifierRessource(t.LienMartin, t.Live, TH::TH_Eleve); }},
      {"année d'un élève", [&] { t.Modules->SupprimerAnneeDeRessource(2023, t.Live, TH::TH_Eleve); }},
      {"centièmes", [&] { t.Moyenne(2024, t.Maths, t.T1, t.LienMartin, Note(12, 100)); }},
      {"code réservé", [&] { t.Moyenne(2024, t.Maths, t.T1, t.LienMartin, 0xFFFF); }},
      {"coefficient", [&] { t.Services->Creer("X", false, Note(1, 150), 0, 0, 0, n); }},
      {"genre de ressource", [&] { t.Ressources->Creer(TypeGenreRessource(6), "X", {}, {}, false, false, 0, n); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(ClasseLevee([&] { t.Stand.AppelDistant(c.Appel); }), horsLimites);
    EXPECT_EQ(t.Journal(), "");
  }
  // The codes are values too.
  EXPECT_NE(t.Moyenne(2024, t.Maths, t.T1, t.LienMartin, 0xFFFD), 0u);

  // From a client, numbers travel as idents: an ident of no row is refused
  // by the binding, by kind as well; a known one becomes the base's number.
  t.Stand.Journal.clear();
  const Ptr<IServiceRelationHistoriqueRessourceEleve> distant = t.Stand.Distant<IServiceRelationHistoriqueRessourceEleve>();
  EXPECT_NE(ClasseLevee([&] { distant->Creer(2024, 999, TH::TH_PromoHistorique, t.Martin, TH::TH_EleveHistorique, n); }),
            "");
  EXPECT_NE(ClasseLevee([&] { distant->Creer(2024, t.Classe, TH::TH_PromoHistorique, 999, TH::TH_Eleve, n); }), "");
  const Ptr<IServiceMoyenneHistorique> moyennes = t.Stand.Distant<IServiceMoyenneHistorique>();
  EXPECT_NE(ClasseLevee([&] { moyennes->Creer(2024, 999, t.T1, t.LienMartin, Note(10), n); }), "");
  EXPECT_EQ(t.Journal(), "");
  EXPECT_EQ(ClasseLevee([&] { distant->Creer(2024, t.Classe, TH::TH_PromoHistorique, t.Live, TH::TH_Eleve, n); }), "");
  ASSERT_TRUE(t.Existe(t.B.XiRelationHistoriqueRessourceEleve(), n));
  EXPECT_EQ(t.B.XiRelationHistoriqueRessourceEleve()->Lire(n).NumeroEleve, t.Live);
}

}  // namespace services_notation_historique_test
}  // namespace ks
