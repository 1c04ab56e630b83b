// The classes' service: the distribution of a class's students among TDs
// (quotas in display order, TDs made by number or per student with names
// tried again, the error kinds of a failed class and the next class still
// handled, a seeded random order, the students' periods carried into the
// TDs) and the class properties (coordinator, templates, links by students)
// with their refusals per element. A failed class keeps nothing.
#include "services/timetable/ServiceClasse.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_classe_test {

using G = TypeGenreRessource;
using ORE = TypeOptionRepartitionEtudiantsDansTD;
using ERE = TypeErreurRepartitionEtudiantsDansTD;
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;

// The students' service as the distribution calls it: a link row made per
// insertion, its leaving date written.
class TServiceEleveClasseEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceEleveClasseEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  explicit TServiceEleveClasseEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  void InsererDansLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, TDateTime ADateEntree,
                              uint32_t& ANumeroCree) override {
    TypeRelationRessourceEleve r;
    FBase->XiRelationRessourceEleve()->InitialiserNouvelArticle(r);
    r.NumeroEleve = ANumeroEleve;
    r.NumeroRessource = ANumeroRessource;
    r.GenreRessource = FBase->XiRessource()->Lire(ANumeroRessource).Genre;
    r.DateEntree = ADateEntree;
    ANumeroCree = FBase->XiRelationRessourceEleve()->CreerArticle(r);
  }
  void ModifierDateSortieDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate, bool) override {
    TypeRelationRessourceEleve r = FBase->XiRelationRessourceEleve()->Lire(ANumeroRelationRessourceEleve);
    r.DateSortie = ADate;
    FBase->XiRelationRessourceEleve()->ModifierArticle(ANumeroRelationRessourceEleve, r);
  }

 private:
  TBaseXiKS* FBase;
};

// A base with its services, the students' fake, and user 7 with the rights
// of classes and of TDs.
struct TStandClasses {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TServiceEleveClasseEssai> Eleves = Nouveau<TServiceEleveClasseEssai>(&B);
  int FEleves = 0;

  TStandClasses() {
    essai::InstallerServiceEssai<IServiceEleve>(*Stand.Proxies, Eleves.get());
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::CreerDiplome, Droit::ModifierDiplome, Droit::CreerTD, Droit::ModifierTD}));
  }
  TServiceClasse& Service() { return *dynamic_cast<TServiceClasse*>(Stand.Local<IServiceClasse>().get()); }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Ressource(G AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  uint32_t Partition(uint32_t AClasse, const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom;
      p.NumeroClasse = AClasse;
    });
  }
  uint32_t TD(uint32_t APartition, const QString& ANom) {
    const uint32_t td = Ressource(G::TD, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = td;
      l.NumeroPartition = APartition;
    });
    return td;
  }
  // ANombre students in AClasse, named "Eleve<k>" with k descending (so
  // that the alphabetical order is not the order of their numbers).
  std::vector<uint32_t> Eleves_(uint32_t AClasse, int ANombre) {
    std::vector<uint32_t> eleves;
    for (int i = 0; i < ANombre; ++i) {
      const uint32_t e = test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [&](TypeEleve& x) {
        x.Nom = QStringLiteral("Eleve%1").arg(900 - FEleves++);
        x.Prenom = QStringLiteral("P");
      });
      Lien(e, AClasse, 0, 0);
      eleves.push_back(e);
    }
    return eleves;
  }
  void Lien(uint32_t AEleve, uint32_t AClasse, double AEntree, double ASortie) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceEleve(), [&](TypeRelationRessourceEleve& r) {
      r.NumeroEleve = AEleve;
      r.NumeroRessource = AClasse;
      r.GenreRessource = G::Classe;
      r.DateEntree = AEntree;
      r.DateSortie = ASortie;
    });
  }
  // The students put into ATD, ascending.
  std::vector<uint32_t> ElevesDe(uint32_t ATD) {
    std::vector<uint32_t> e;
    for (const uint32_t l : B.XiRelationRessourceEleve()->IdentsParRessource(ATD))
      e.push_back(B.XiRelationRessourceEleve()->Lire(l).NumeroEleve);
    std::sort(e.begin(), e.end());
    return e;
  }
  // The TDs of a partition by name, with their headcounts of students.
  std::map<QString, size_t> Repartition(uint32_t APartition) {
    std::map<QString, size_t> r;
    for (const uint32_t td : B.XiRelationRessourcePartition()->NumerosRessourcesDePartition(APartition))
      r[B.XiRessource()->Lire(td).Nom] = ElevesDe(td).size();
    return r;
  }
};

TypeRepartitionEtudiantDansTD Parametres(std::initializer_list<ORE> AOptions, int32_t ANombre = 0,
                                         uint32_t APartition = 0) {
  TypeRepartitionEtudiantDansTD p;
  for (const ORE o : AOptions) p.OptionsRepartition.Inclure(o);
  p.NombreARespecter = ANombre;
  p.NumeroPartition = APartition;
  p.NomPartition = QStringLiteral("Groupes");
  p.NomTDs = QStringLiteral("TD##");
  p.CodeTDs = QStringLiteral("T##");
  return p;
}

// 23 students into the 4 TDs of a partition: 6, 6, 6 and 5, the first three
// TDs in display order (by name, not by creation) taking 6; alphabetically
// the first TD takes the first names.
TEST(ServiceClasse, RepartitionDansUnePartitionExistante) {
  TStandClasses s;
  const uint32_t classe = s.Ressource(G::Classe, QStringLiteral("1A"));
  const uint32_t partition = s.Partition(classe, QStringLiteral("Groupes"));
  const uint32_t d = s.TD(partition, QStringLiteral("D")), b = s.TD(partition, QStringLiteral("B"));
  const uint32_t a = s.TD(partition, QStringLiteral("A")), c = s.TD(partition, QStringLiteral("C"));
  const std::vector<uint32_t> eleves = s.Eleves_(classe, 23);
  TypeEnsembleErreursRepartitionEtudiantsDansTD erreurs;
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service().RepartirLesEtudiants(
                  TCardinalDynArray{classe},
                  Parametres({ORE::ORE_PartitionExistante, ORE::ORE_RepartitionAlphabetique}, 0, partition), 0,
                  erreurs);
            }),
            "");
  EXPECT_FALSE(resultat && resultat->EstErreur());
  EXPECT_TRUE(erreurs.EstVide());
  EXPECT_EQ(s.ElevesDe(a).size(), 6u);
  EXPECT_EQ(s.ElevesDe(b).size(), 6u);
  EXPECT_EQ(s.ElevesDe(c).size(), 6u);
  EXPECT_EQ(s.ElevesDe(d).size(), 5u);
  // Names descend with the numbers: the last six made come first by name.
  EXPECT_EQ(s.ElevesDe(a), std::vector<uint32_t>(eleves.end() - 6, eleves.end()));
}

// Each case a class of its own: the TDs made, or the error kinds of the
// failed class (which keeps nothing) while the next class is handled.
TEST(ServiceClasse, TableDesRepartitions) {
  struct Cas {
    const char* Quoi;
    int Eleves;
    TypeRepartitionEtudiantDansTD Parametres;
    std::vector<ERE> Erreurs;
    std::map<QString, size_t> TDs;  // of the partition made
    bool SuivanteFaite;             // the next class (3 students) distributed
  };
  const Cas cas[] = {
      {"au plus 10 pour 23", 23, Parametres({ORE::ORE_PartitionACreer, ORE::ORE_NombreEtudiantsMax}, 10), {},
       {{"TD01", 8}, {"TD02", 8}, {"TD03", 7}}, true},
      {"au plus 10 pour 20", 20, Parametres({ORE::ORE_PartitionACreer, ORE::ORE_NombreEtudiantsMax}, 10), {},
       {{"TD01", 10}, {"TD02", 10}}, true},
      {"4 TD pour 9", 9, Parametres({ORE::ORE_PartitionACreer, ORE::ORE_NombreTDsACreer}, 4), {},
       {{"TD01", 3}, {"TD02", 2}, {"TD03", 2}, {"TD04", 2}}, true},
      {"au plus 0", 23, Parametres({ORE::ORE_PartitionACreer, ORE::ORE_NombreEtudiantsMax}, 0),
       {ERE::ERE_PasDeTDACreer}, {}, false},
      {"aucun TD à créer", 23, Parametres({ORE::ORE_PartitionACreer}, 0), {ERE::ERE_PasDeTDACreer}, {}, false},
      {"sans étudiant", 0, Parametres({ORE::ORE_PartitionACreer}, 2), {ERE::ERE_PasDEtudiantDansClasse}, {}, true},
      {"sans option de partition", 5, Parametres({ORE::ORE_NombreTDsACreer}, 2),
       {ERE::ERE_CreationPartitionImpossible}, {}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandClasses s;
    const uint32_t classe = s.Ressource(G::Classe, QStringLiteral("1A"));
    const uint32_t suivante = s.Ressource(G::Classe, QStringLiteral("1B"));
    s.Eleves_(classe, c.Eleves);
    s.Eleves_(suivante, 3);
    const int32_t partitionsAvant = s.B.XiPartition()->NombreArticles();
    const int32_t ressourcesAvant = s.B.XiRessource()->NombreArticles();
    TypeEnsembleErreursRepartitionEtudiantsDansTD erreurs;
    Ptr<IResultat> resultat;
    TypeRepartitionEtudiantDansTD p = c.Parametres;
    ASSERT_EQ(s.Appel([&] {
                resultat = s.Service().RepartirLesEtudiants(TCardinalDynArray{classe, suivante}, p, 0, erreurs);
              }),
              "");
    TypeEnsembleErreursRepartitionEtudiantsDansTD attendues;
    for (const ERE e : c.Erreurs) attendues.Inclure(e);
    EXPECT_EQ(erreurs, attendues);
    EXPECT_EQ(bool(resultat && resultat->EstErreur()), !c.Erreurs.empty());
    const uint32_t faite = s.B.XiPartition()->NumeroParClasseEtNom(classe, QStringLiteral("Groupes"));
    if (c.Erreurs.empty()) {
      ASSERT_NE(faite, 0u);
      EXPECT_EQ(s.Repartition(faite), c.TDs);
    } else {
      EXPECT_EQ(faite, 0u) << "the failed class keeps nothing";
      EXPECT_EQ(s.B.XiPartition()->NombreArticles() - partitionsAvant, c.SuivanteFaite ? 1 : 0);
      EXPECT_EQ(s.B.XiRessource()->NombreArticles() - ressourcesAvant, c.SuivanteFaite ? 2 : 0);
    }
    const uint32_t suivanteFaite = s.B.XiPartition()->NumeroParClasseEtNom(suivante, QStringLiteral("Groupes"));
    EXPECT_EQ(suivanteFaite != 0, c.SuivanteFaite);
  }
}

// A seeded random order: every draw 0 takes the students in number order,
// so the first TD takes the first made; the same draws give the same TDs.
TEST(ServiceClasse, OrdreAleatoireReproductible) {
  TStandClasses s;
  const uint32_t classe = s.Ressource(G::Classe, QStringLiteral("1A"));
  const uint32_t partition = s.Partition(classe, QStringLiteral("Groupes"));
  const uint32_t a = s.TD(partition, QStringLiteral("A")), b = s.TD(partition, QStringLiteral("B"));
  const std::vector<uint32_t> eleves = s.Eleves_(classe, 5);
  s.Service().SetTirageRepartition([](int32_t) { return 0; });
  TypeEnsembleErreursRepartitionEtudiantsDansTD erreurs;
  ASSERT_EQ(s.Appel([&] {
              s.Service().RepartirLesEtudiantsDansLesPartitions(TCardinalDynArray{partition}, false, erreurs);
            }),
            "");
  EXPECT_EQ(s.ElevesDe(a), std::vector<uint32_t>(eleves.begin(), eleves.begin() + 3));
  EXPECT_EQ(s.ElevesDe(b), std::vector<uint32_t>(eleves.begin() + 3, eleves.end()));
}

// One TD per student, named after him; a name the partition has is tried
// again with " (1)" ...; after the twentieth refusal the class fails with
// ERE_CreationTDImpossible. Each period of a student in the class becomes a
// period in his TD.
TEST(ServiceClasse, UnTDParEtudiant) {
  for (const int pris : {2, 20}) {
    SCOPED_TRACE(pris);
    TStandClasses s;
    const uint32_t classe = s.Ressource(G::Classe, QStringLiteral("1A"));
    const uint32_t partition = s.Partition(classe, QStringLiteral("Groupes"));
    const uint32_t eleve = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& x) {
      x.Nom = QStringLiteral("Martin");
      x.Prenom = QStringLiteral("Léa");
    });
    s.Lien(eleve, classe, 45000, 45100);
    s.Lien(eleve, classe, 45200, 0);
    TypeParametresAffichage affichage;
    affichage.Inclure(TypeParametreAffichage::PAI_Nom);
    affichage.Inclure(TypeParametreAffichage::PAI_Prenom);
    const QString libelle = s.B.RequetesVisu().Eleve->Libelle(eleve, affichage);
    for (int k = 0; k < pris; ++k) s.TD(partition, k == 0 ? libelle : libelle + QStringLiteral(" (%1)").arg(k));
    TypeEnsembleErreursRepartitionEtudiantsDansTD erreurs;
    ASSERT_EQ(s.Appel([&] {
                s.Service().RepartirLesEtudiants(
                    TCardinalDynArray{classe},
                    Parametres({ORE::ORE_PartitionExistante, ORE::ORE_TDAuNomDeLEtudiant}, 0, partition), 0, erreurs);
              }),
              "");
    uint32_t td = 0;
    for (const uint32_t t : s.B.XiRelationRessourcePartition()->NumerosRessourcesDePartition(partition))
      if (s.B.XiRessource()->Lire(t).Nom == libelle + QStringLiteral(" (%1)").arg(pris)) td = t;
    if (pris == 20) {
      TypeEnsembleErreursRepartitionEtudiantsDansTD attendues;
      attendues.Inclure(ERE::ERE_CreationTDImpossible);
      EXPECT_EQ(erreurs, attendues);
      EXPECT_EQ(td, 0u);
      continue;
    }
    EXPECT_TRUE(erreurs.EstVide());
    ASSERT_NE(td, 0u);
    QStringList periodes;
    for (const uint32_t l : s.B.XiRelationRessourceEleve()->IdentsParRessource(td)) {
      const TypeRelationRessourceEleve& r = s.B.XiRelationRessourceEleve()->Lire(l);
      periodes << QStringLiteral("%1-%2").arg(double(r.DateEntree)).arg(double(r.DateSortie));
    }
    periodes.sort();
    EXPECT_EQ(periodes, (QStringList{QStringLiteral("45000-45100"), QStringLiteral("45200-0")}));
  }
}

// The class properties in bulk: a TD answers the context error for its
// element and stays; a template 0 fails for every class; coordinator 0
// removes the class's, a second time nothing.
TEST(ServiceClasse, ProprietesDesClasses) {
  TStandClasses s;
  const uint32_t classe = s.Ressource(G::Classe, QStringLiteral("1A"));
  const uint32_t autre = s.Ressource(G::Classe, QStringLiteral("1B"));
  const uint32_t td = s.Ressource(G::TD, QStringLiteral("TD"));
  const uint32_t prof = s.Ressource(G::Professeur, QStringLiteral("Prof"));
  s.Stand.Journaliser(s.B.XiRessource(), QStringLiteral("res"));
  s.Stand.Journaliser(s.B.XiRelationCoordinateurPromotion(), QStringLiteral("coord"));
  const bool liensTD = bool(s.B.XiRessource()->Lire(td).LiensSelonEleves);
  const bool liens = !bool(s.B.XiRessource()->Lire(classe).LiensSelonEleves);
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service().ModifierLiensSelonElevesDuTableau(TCardinalDynArray{td, classe}, liens,
                                                                       O::OOT_ContinuerSiErreur);
            }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.Stand.Journal, QStringList{QStringLiteral("res~%1").arg(classe)});
  EXPECT_EQ(bool(s.B.XiRessource()->Lire(td).LiensSelonEleves), liensTD);
  EXPECT_EQ(bool(s.B.XiRessource()->Lire(classe).LiensSelonEleves), liens);

  s.Stand.Journal.clear();
  ASSERT_EQ(s.Appel([&] {
              resultat = s.Service().ModifierMaquetteBulletinDuTableau(TCardinalDynArray{classe, autre}, 0,
                                                                       O::OOT_ContinuerSiErreur);
            }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->GetTousLesResultats().size(), 2u);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  const auto coordinateur = [&](uint32_t AProf) {
    return s.Appel([&] {
      resultat = s.Service().ModifierCoordinateurDuTableau(TCardinalDynArray{classe}, AProf, O::OOT_AnnulerSiErreur);
    });
  };
  ASSERT_EQ(coordinateur(prof), "");
  EXPECT_EQ(s.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(classe), prof);
  ASSERT_EQ(coordinateur(0), "");
  EXPECT_EQ(s.B.XiRelationCoordinateurPromotion()->NumeroParPromotion(classe), 0u);
  s.Stand.Journal.clear();
  ASSERT_EQ(coordinateur(0), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerDiplome}));
  EXPECT_EQ(s.Appel([&] { s.Service().ModifierLiensSelonEleves(classe, !liens); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(bool(s.B.XiRessource()->Lire(classe).LiensSelonEleves), liens);
}

}  // namespace service_classe_test
}  // namespace ks
