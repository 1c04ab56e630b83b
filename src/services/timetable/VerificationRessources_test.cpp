// The checks of the unavailability rows and of the resources: the overlap
// pass as a table of row sets of one teacher (reported without repair, cut
// with it), the pass over the course rows and its stop; the resource pass as
// a table of one anomaly each (reported without repair, nothing written;
// repaired with it, through the services where it goes through them).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "core/objects/Exception.h"
#include "core/testing/RefusEssai.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "model/testing/StockageEssai.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/VerificationCours.h"

namespace ks {
namespace verification_ressources_test {
using test::Semaines;
using test::TStandServicesKS;
using C = TypeCauseReparation;
using G = TypeGenreRessource;
using GD = TypeGenreDisponibilite;
using M = TypeGenreVerification;

// The resources' service of these tests: the deletions and protection
// removals written down; a removal takes the room's rows away, as the
// service does.
class TServiceRessourceVerificationEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessource> {
  KS_CLASSE(TServiceRessourceVerificationEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource)
 public:
  explicit TServiceRessourceVerificationEssai(TBaseXiKS& ABase) : TObjetInterfacable(true), FBase(ABase) {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override {
    for (const uint32_t r : ATableauRessources)
      Appels << QStringLiteral("Supprimer %1 %2").arg(r).arg(int(AOption));
    return {};
  }
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                             std::span<const uint32_t> ATableauGroupes,
                                             std::span<const uint32_t> ATableauUsers,
                                             TypeOptionOperationTableau) override {
    for (const uint32_t r : ATableauRessources) {
      Appels << QStringLiteral("Enlever %1 g%2 u%3").arg(r).arg(ATableauGroupes.size()).arg(ATableauUsers.size());
      if (Efficace)
        for (const uint32_t p : FBase.XiProtectionRessource()->IdentsParGenreEtRessource(G::Salle, r))
          FBase.XiProtectionRessource()->SupprimerArticle(p);
    }
    return {};
  }
  QStringList Appels;
  bool Efficace = true;

 private:
  TBaseXiKS& FBase;
};

// Refuses the rows its test names (the table's checks raising).
class THookRefusSi : public THookXi {
  KS_CLASSE(THookRefusSi, THookXi)
 public:
  THookRefusSi(TCustomXi* ATable, std::function<bool(const void*)> ARefuser)
      : THookXi(ATable), FRefuser(std::move(ARefuser)) {}
  bool AvantModification(uint32_t, const void*, const void* ANouveau) override {
    if (FRefuser(ANouveau)) throw Exception(QStringLiteral("refus"));
    return true;
  }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}

 private:
  std::function<bool(const void*)> FRefuser;
};

// The resources' rows refused when ARefuser says so.
void RefuserRessources(TBaseXiKS& ABase, std::function<bool(const TypeRessource&)> ARefuser) {
  ABase.XiRessource()->NouveauHook<THookRefusSi>(
      [f = std::move(ARefuser)](const void* ANouveau) { return f(*static_cast<const TypeRessource*>(ANouveau)); });
}

// A planning base with its services (the resources' one a fake), a user
// connected with the rights of resources, courses and classes.
struct TStandRessources {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TServiceRessourceVerificationEssai> Service;
  int32_t NPS = 0;
  uint32_t Groupe = 0, Utilisateur = 0;  // the connected user's copy and its group's

  explicit TStandRessources(bool AServiceEssai = true) {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::ModifierCours, Droit::CreerCours, Droit::SupprimerCours, Droit::ModifierProf,
                                Droit::ModifierDiplome, Droit::CreerDiplome, Droit::ModifierTD, Droit::ModifierSalle}));
    Groupe = Stand.CopieGroupe(1007);
    Utilisateur = Stand.CopieUtilisateur(7, Groupe);
    Service = Nouveau<TServiceRessourceVerificationEssai>(B);
    if (AServiceEssai) essai::InstallerServiceEssai<IServiceRessource>(*Stand.Proxies, Service.get());
    NPS = B.ParametresTemps()->GetNbPlacesSemaine();
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
    Stand.Journaliser(B.XiDisponibiliteRessource(), QStringLiteral("dispo"));
    Stand.Journaliser(B.XiPartition(), QStringLiteral("part"));
    Stand.Journaliser(B.XiRelationRessources(), QStringLiteral("lien"));
  }
  uint32_t Ressource(G AGenre, const QString& ANom, const QString& ACode = {},
                     const std::function<void(TypeRessource&)>& AModifier = {}) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.Code = ACode;
    r.EffectifSaisi = 0;
    r.Proprietaire = 0;  // the creating user's copy otherwise
    if (AModifier) AModifier(r);
    return B.XiRessource()->CreerArticle(r);
  }
  // A class with its unnamed partition.
  uint32_t Classe(const QString& ANom, const QString& ACode = {}) {
    const uint32_t c = Ressource(G::Classe, ANom, ACode);
    Partition(c, QString());
    return c;
  }
  uint32_t Partition(uint32_t AClasse, const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom;
      p.NumeroClasse = AClasse;
    });
  }
  uint32_t Lier(G AGenre1, uint32_t AR1, G AGenre2, uint32_t AR2) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = AGenre1;
      r.NumeroRessource1 = AR1;
      r.GenreRessource2 = AGenre2;
      r.NumeroRessource2 = AR2;
    });
  }
  // A TD of a partition of AClasse, tied to it.
  uint32_t TD(uint32_t AClasse, const QString& ANom) {
    const uint32_t td = Ressource(G::TD, ANom);
    const uint32_t p = Partition(AClasse, QStringLiteral("P ") + ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = td;
      l.NumeroPartition = p;
    });
    Lier(G::Classe, AClasse, G::TD, td);
    return td;
  }
  uint32_t Dispo(uint32_t ARessource, GD AGenre, int32_t ADebut, int32_t AFin,
                 const TypeDomaine& ASemaines = Semaines({1, -5})) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = AGenre;
      d.NumeroRessource = ARessource;
      d.PlaceDebut = ADebut;
      d.PlaceFin = AFin;
      d.DomaineDisponibilite = ASemaines;
    });
  }
  // The rows of a resource as "<kind> <first>-<last>", sorted.
  QStringList Dispos(uint32_t ARessource) {
    QStringList l;
    for (const uint32_t n : B.XiDisponibiliteRessource()->IdentsParRessource(ARessource)) {
      const TypeDisponibiliteRessource& d = B.XiDisponibiliteRessource()->Lire(n);
      l << QStringLiteral("%1 %2-%3").arg(d.Genre == GD::GRVoeu ? "V" : "I").arg(d.PlaceDebut).arg(d.PlaceFin);
    }
    l.sort();
    return l;
  }
  TVerificationCoursKS Verification(M AGenre) {
    TVerificationCoursKS v(B);
    EtatDeGenreVerification(AGenre, v.Etat);
    return v;
  }
};

// The rows of one teacher in the order they are met; the second and later
// rows lose the places that earlier rows of their group hold.
TEST(VerificationRessources, LesChevauchementsDIndisponibilites) {
  struct TLigne {
    GD Genre;
    int32_t Debut, Fin;
    TypeDomaine Semaines = test::Semaines({1, -5});
  };
  struct TCas {
    const char* Nom;
    std::vector<TLigne> Lignes;
    std::vector<int> Signalees;  // ranks in Lignes
    QStringList Reparees;
  };
  const TCas cas[] = {
      {"trois lignes d'un professeur",
       {{GD::GRDisponibilite, 10, 20}, {GD::GRDisponibilite, 15, 25}, {GD::GRDisponibilite, 12, 13}},
       {1, 2},
       {"I 10-20", "I 21-25"}},
      {"une ligne sur une plus ancienne", {{GD::GRDisponibilite, 10, 12}, {GD::GRDisponibilite, 5, 30}}, {1},
       {"I 10-12", "I 13-30", "I 5-9"}},
      // Every place no earlier row holds stays unavailable, one row per run.
      {"une ligne sur deux plus anciennes",
       {{GD::GRDisponibilite, 10, 12}, {GD::GRDisponibilite, 16, 18}, {GD::GRDisponibilite, 5, 30}},
       {2},
       {"I 10-12", "I 13-15", "I 16-18", "I 19-30", "I 5-9"}},
      {"couverte aux deux bouts", {{GD::GRDisponibilite, 10, 12}, {GD::GRDisponibilite, 18, 20}, {GD::GRDisponibilite, 10, 20}},
       {2}, {"I 10-12", "I 13-17", "I 18-20"}},
      {"un voeu a cote d'une indisponibilite", {{GD::GRVoeu, 10, 20}, {GD::GRDisponibilite, 10, 20}}, {},
       {"I 10-20", "V 10-20"}},
      // The weeks play no part.
      {"sur d'autres semaines",
       {{GD::GRDisponibilite, 10, 20, Semaines({1})}, {GD::GRDisponibilite, 20, 22, Semaines({2})}},
       {1},
       {"I 10-20", "I 21-22"}},
      {"bout a bout", {{GD::GRDisponibilite, 10, 20}, {GD::GRDisponibilite, 21, 22}}, {}, {"I 10-20", "I 21-22"}},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TStandRessources s;
    const uint32_t prof = s.Ressource(G::Professeur, QStringLiteral("Prof"));
    std::vector<uint32_t> lignes;
    for (const TLigne& l : k.Lignes) lignes.push_back(s.Dispo(prof, l.Genre, l.Debut, l.Fin, l.Semaines));
    std::vector<uint32_t> signalees;
    for (const int i : k.Signalees) signalees.push_back(lignes[std::size_t(i)]);
    const QStringList avant = s.Dispos(prof);
    s.Stand.Journal.clear();
    TVerificationCoursKS v = s.Verification(M::AvecExtraction);
    s.Stand.AppelDistant([&] { EXPECT_EQ(v.ControlerIndisposRessources(), signalees.empty()); });
    EXPECT_EQ(v.Rapport.IndisposRessourcesSignalees, signalees);
    EXPECT_EQ(v.Etat.CausesTrouvees.Contient(C::IndisponibiliteInvalide), !signalees.empty());
    EXPECT_EQ(s.Stand.Journal, QStringList{});
    TVerificationCoursKS r = s.Verification(M::AvecReparation);
    s.Stand.AppelDistant([&] { r.ControlerIndisposRessources(); });
    EXPECT_EQ(s.Dispos(prof), k.Reparees);
    if (signalees.empty()) EXPECT_EQ(s.Dispos(prof), avant);
    TVerificationCoursKS encore = s.Verification(M::AvecExtraction);
    s.Stand.AppelDistant([&] { EXPECT_TRUE(encore.ControlerIndisposRessources()); });
  }
}

// The pass over the courses' rows; a row outside the week is neither checked
// nor taken; without exhaustiveness the pass stops after the first group in
// anomaly; a refused cut leaves the row and answers false.
TEST(VerificationRessources, LesIndisponibilitesDeCoursEtLArret) {
  TStandRessources s;
  const uint32_t matiere =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  const auto cours = [&] {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = matiere;
      c.Duree = 2;
    });
  };
  const auto dispo = [&](uint32_t ACours, int32_t ADebut, int32_t AFin) {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
      d.Genre = GD::GRDisponibilite;
      d.NumeroCours = ACours;
      d.PlaceDebut = ADebut;
      d.PlaceFin = AFin;
      d.DomaineDisponibilite = Semaines({1, -5});
    });
  };
  const uint32_t c1 = cours(), c2 = cours();
  dispo(c1, 0, 4);
  const uint32_t d12 = dispo(c1, 3, 6);
  dispo(c2, s.NPS + 2, s.NPS + 9);
  dispo(c2, s.NPS + 2, s.NPS + 9);
  dispo(c2, 1, 2);
  const uint32_t d22 = dispo(c2, 2, 3);
  TVerificationCoursKS exhaustive = s.Verification(M::AvecExtraction);
  s.Stand.AppelDistant([&] { EXPECT_FALSE(exhaustive.ControlerIndisposCours()); });
  EXPECT_EQ(exhaustive.Rapport.IndisposCoursSignalees, (std::vector<uint32_t>{d12, d22}));
  TVerificationCoursKS arret = s.Verification(M::AvecArret);
  s.Stand.AppelDistant([&] { EXPECT_FALSE(arret.ControlerIndisposCours()); });
  EXPECT_EQ(arret.Rapport.IndisposCoursSignalees, std::vector<uint32_t>{d12});
  // The table refuses the cut: the row stays, the pass goes on and says so.
  s.B.XiDisponibiliteCours()->NouveauHook<THookRefusSi>([](const void*) { return true; });
  TVerificationCoursKS refusee = s.Verification(M::AvecReparation);
  s.Stand.AppelDistant([&] { EXPECT_FALSE(refusee.ControlerIndisposCours()); });
  EXPECT_EQ(refusee.Rapport.IndisposCoursSignalees, (std::vector<uint32_t>{d12, d22}));
  EXPECT_EQ(s.B.XiDisponibiliteCours()->Lire(d12).PlaceDebut, 3);
}

// One anomaly per resource: the cause reported without repair (nothing
// written, no service called), the repair with it.
TEST(VerificationRessources, LesControlesDeRessources) {
  const QString nomLong = QStringLiteral("Salle au nom bien plus long que quarante-six lettres");
  struct TCas {
    const char* Nom;
    // Makes the base; answers the resource examined.
    std::function<uint32_t(TStandRessources&)> Preparer;
    QStringList Causes;        // on the resource
    bool LiensInvalides;       // RelationRessourceInvalide found (no target)
    std::function<void(TStandRessources&, uint32_t)> Repare;
    QStringList Appels;        // the resources' service, "%1" the resource
  };
  const TCas cas[] = {
      {"classe nommee par son seul code", [](TStandRessources& s) { return s.Classe(QString(), "3A"); },
       {"NomRessourceVide"}, false,
       [](TStandRessources& s, uint32_t r) { EXPECT_EQ(s.B.XiRessource()->Lire(r).Nom, QStringLiteral("3A")); }, {}},
      {"nom du code refuse",
       [](TStandRessources& s) {
         const uint32_t r = s.Classe(QString(), "3A");
         RefuserRessources(s.B, [](const TypeRessource& n) { return n.Nom == n.Code; });
         return r;
       },
       {"NomRessourceVide"}, false,
       [](TStandRessources& s, uint32_t r) {
         EXPECT_EQ(s.B.XiRessource()->Lire(r).Nom, QStringLiteral("##Récupération§§"));
       },
       {}},
      {"groupe vide sans nom", [](TStandRessources& s) { return s.Ressource(G::Groupe, QString(), "G1"); },
       {"NomRessourceVide"}, false, [](TStandRessources&, uint32_t) {}, {"Supprimer %1 1"}},
      {"groupe sans nom avec un cours",
       [](TStandRessources& s) {
         const uint32_t g = s.Ressource(G::Groupe, QString(), "G1");
         const uint32_t m =
             test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& x) { x.Libelle = "Maths"; });
         const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& k) {
           k.NumeroMatiere = m;
           k.Duree = 2;
         });
         test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
           l.NumeroCours = c;
           l.NumeroRessource = g;
           l.NumeroOrdre = 1;
           l.DomaineRelation = Semaines({1});
         });
         return g;
       },
       {"NomRessourceVide"}, false,
       [](TStandRessources& s, uint32_t r) { EXPECT_EQ(s.B.XiRessource()->Lire(r).Nom, QStringLiteral("G1")); }, {}},
      {"classe sans partition sans nom", [](TStandRessources& s) { return s.Ressource(G::Classe, "3B"); },
       {"PartitionOptionManquante"}, false,
       [](TStandRessources& s, uint32_t r) { EXPECT_NE(s.B.XiPartition()->NumeroParClasseEtNom(r, QString()), 0u); },
       {}},
      {"salle avec un prenom",
       [](TStandRessources& s) {
         return s.Ressource(G::Salle, "S1", {}, [](TypeRessource& r) { r.Prenom = QStringLiteral("Jean"); });
       },
       {"PrenomInvalide"}, false,
       [](TStandRessources& s, uint32_t r) {
         EXPECT_TRUE(s.B.XiRessource()->Lire(r).Prenom.isEmpty());
         EXPECT_EQ(s.B.XiRessource()->Lire(r).Nom, QStringLiteral("S1"));
       },
       {}},
      // The cleared row refused until its name is numbered 3.
      {"prenom efface refuse",
       [&](TStandRessources& s) {
         const uint32_t r = s.Ressource(G::Salle, nomLong, {}, [](TypeRessource& x) { x.Prenom = QStringLiteral("J"); });
         RefuserRessources(
             s.B, [](const TypeRessource& n) { return n.Prenom.isEmpty() && !n.Nom.endsWith(QStringLiteral("_3")); });
         return r;
       },
       {"PrenomInvalide"}, false,
       [&](TStandRessources& s, uint32_t r) {
         EXPECT_EQ(s.B.XiRessource()->Lire(r).Nom, nomLong.left(46) + QStringLiteral("_3"));
         EXPECT_TRUE(s.B.XiRessource()->Lire(r).Prenom.isEmpty());
       },
       {}},
      {"salle protegee sans proprietaire",
       [](TStandRessources& s) {
         return s.Ressource(G::Salle, "S2", {}, [](TypeRessource& r) { r.Protection = TypeProtectionAcces::AccesProtege; });
       },
       {"ProtectionInvalide"}, false,
       [](TStandRessources& s, uint32_t r) {
         EXPECT_EQ(s.B.XiRessource()->Lire(r).Protection, TypeProtectionAcces::AccesLibre);
       },
       {}},
      {"salle sans proprietaire avec des protections",
       [](TStandRessources& s) {
         const uint32_t r = s.Ressource(G::Salle, "S3");
         for (const TypeAdministre a : {TypeAdministre{TypeGenreAdministre::User, s.Utilisateur},
                                        TypeAdministre{TypeGenreAdministre::Grp, s.Groupe}})
           test::TBaseKSTest::CreerDepuisDefauts(s.B.XiProtectionRessource(), [&](TypeProtectionRessource& p) {
             p.GenreRessource = G::Salle;
             p.NumeroRessource = r;
             p.Administre = a;
           });
         return r;
       },
       {"ProtectionInvalide"}, false,
       [](TStandRessources& s, uint32_t r) {
         EXPECT_TRUE(s.B.XiProtectionRessource()->IdentsParGenreEtRessource(G::Salle, r).empty());
       },
       {"Enlever %1 g0 u1"}},
      {"genre hors des six", [](TStandRessources& s) {
         return s.Ressource(G::Groupe, "X", {}, [](TypeRessource& r) { r.Genre = TypeGenreRessource(7); });
       },
       {"GenreInvalide"}, false, [](TStandRessources&, uint32_t) {}, {"Supprimer %1 1"}},
      {"TD lie a deux classes",
       [](TStandRessources& s) {
         const uint32_t td = s.TD(s.Classe("3C"), "TD1");
         s.Lier(G::Classe, s.Classe("3D"), G::TD, td);
         return td;
       },
       {}, true,
       [](TStandRessources& s, uint32_t r) {
         const TCardinalDynArray liens = s.B.XiRelationRessources()->IdentsParSecondeEtGenrePremiere(G::TD, r, G::Classe);
         ASSERT_EQ(liens.size(), 1u);
         EXPECT_EQ(s.B.XiRessource()->Lire(s.B.XiRelationRessources()->NumeroRessource1De(liens[0])).Nom,
                   QStringLiteral("3C"));
       },
       {}},
      {"TD d'une classe sans nom",
       [](TStandRessources& s) { return s.TD(s.Classe(QString()), "TD2"); },
       {}, true,
       [](TStandRessources& s, uint32_t r) {
         EXPECT_TRUE(s.B.XiRelationRessources()->IdentsParSecondeEtGenrePremiere(G::TD, r, G::Classe).empty());
       },
       {"Supprimer %1 1"}},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TStandRessources s;
    uint32_t r = 0;
    ASSERT_NO_THROW(r = k.Preparer(s));
    s.Stand.Journal.clear();
    TVerificationCoursKS v = s.Verification(M::AvecExtraction);
    s.Stand.AppelDistant([&] { v.ControlerRessources(); });
    QStringList causes;
    const auto it = v.Rapport.CausesParRessource.find(r);
    if (it != v.Rapport.CausesParRessource.end())
      for (int i = 0; i < TypeInfo<C>()->NomsEnum.size(); ++i)
        if (it->second.Contient(C(i))) causes << TypeInfo<C>()->NomsEnum[i];
    EXPECT_EQ(causes, k.Causes);
    EXPECT_EQ(v.Rapport.CausesParRessource.size(), k.Causes.isEmpty() ? 0u : 1u);
    EXPECT_EQ(v.Etat.CausesTrouvees.Contient(C::RelationRessourceInvalide), k.LiensInvalides);
    EXPECT_EQ(s.Stand.Journal, QStringList{});
    EXPECT_EQ(s.Service->Appels, QStringList{});
    TVerificationCoursKS repare = s.Verification(M::AvecReparation);
    s.Stand.AppelDistant([&] { repare.ControlerRessources(); });
    k.Repare(s, r);
    QStringList appels;
    for (const QString& a : k.Appels) appels << a.arg(r);
    EXPECT_EQ(s.Service->Appels, appels);
    if (!k.Causes.isEmpty() && s.B.XiRessource()->ArticleExiste(r))
      for (const QString& c : k.Causes)
        EXPECT_TRUE(s.B.XiRessource()->Lire(r).CauseReparation.Contient(C(TypeInfo<C>()->NomsEnum.indexOf(c))));
  }
}

// A removal of protections that takes nothing away: the room is reported
// once and the removal asked once, not for ever.
TEST(VerificationRessources, UneProtectionQuiResteNeBouclePas) {
  TStandRessources s;
  s.Service->Efficace = false;
  const uint32_t r = s.Ressource(G::Salle, "S");
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiProtectionRessource(), [&](TypeProtectionRessource& p) {
    p.GenreRessource = G::Salle;
    p.NumeroRessource = r;
    p.Administre = TypeAdministre{TypeGenreAdministre::User, s.Utilisateur};
  });
  ASSERT_EQ(s.B.XiProtectionRessource()->IdentsParGenreEtRessource(G::Salle, r).size(), 1u);
  EXPECT_EQ(s.B.XiRessource()->Lire(r).Proprietaire, 0u);
  TVerificationCoursKS v = s.Verification(M::AvecReparation);
  s.Stand.AppelDistant([&] { v.ControlerRessources(); });
  EXPECT_EQ(s.Service->Appels, QStringList{QStringLiteral("Enlever %1 g0 u1").arg(r)});
}

// The base's own resources' service refuses to delete a row of no known kind
// (no right exists for it): the refusal is reported, the resource stays, and
// the run goes on to the next one.
TEST(VerificationRessources, UneSuppressionRefuseeNArretePasLaVerification) {
  TStandRessources s(false);
  const uint32_t x = s.Ressource(G::Groupe, "X", {}, [](TypeRessource& r) { r.Genre = TypeGenreRessource(7); });
  const uint32_t salle = s.Ressource(G::Salle, "S", {}, [](TypeRessource& r) { r.Protection = TypeProtectionAcces::AccesProtege; });
  TVerificationCoursKS v = s.Verification(M::AvecReparation);
  s.Stand.AppelDistant([&] { v.ControlerRessources(); });
  EXPECT_TRUE(s.B.XiRessource()->ArticleExiste(x));
  EXPECT_EQ(v.Rapport.ReparationsRefusees.size(), 1);
  EXPECT_EQ(s.B.XiRessource()->Lire(salle).Protection, TypeProtectionAcces::AccesLibre);
}

}  // namespace verification_ressources_test
}  // namespace ks
