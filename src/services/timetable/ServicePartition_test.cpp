// The partitions' service and the services of a class's parts (TDs and
// options): creation, colours, renaming and its right, deletion with the
// parts (the unnamed partition kept while its class lives), the copy of a
// class's partitions with their parts and links, the bulk creations over
// partitions. A refused call leaves the base as it was.
#include "services/timetable/ServicePartition.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <utility>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServicesPartiesClasse.h"

namespace ks {
namespace service_partition_test {
using G = TypeGenreRessource;
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;

constexpr TColor cJaune = 65535, cSarcelle = 8421376, cPourpre = 8388736;

// The class of the result AAppel raised (or "<class>: <message>" of another
// exception); empty when nothing was raised.
// The resources' service as the partitions' service calls it: duplicates a
// part into a partition (a row "<name>*", put into it), deletes parts (the
// part named Refusee refuses, and the whole bulk with it); the calls written.
class TServiceRessourcePartitionEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessource> {
  KS_CLASSE(TServiceRessourcePartitionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource)
 public:
  explicit TServiceRessourcePartitionEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  void Dupliquer(uint32_t ANumeroRessource, uint32_t ANumeroPartition, uint32_t& ANumeroCree) override {
    const TypeRessource source = FBase->XiRessource()->Lire(ANumeroRessource);
    if (source.Nom == Refusee) throw Exception(QStringLiteral("copie refusée"));
    TypeRessource r;
    FBase->XiRessource()->InitialiserArticle(r, source.Genre);
    r.Nom = source.Nom + QLatin1Char('*');
    ANumeroCree = FBase->XiRessource()->CreerArticle(r);
    TypeRelationRessourcePartition lien;
    FBase->XiRelationRessourcePartition()->InitialiserNouvelArticle(lien);
    lien.NumeroRessource = ANumeroCree;
    lien.NumeroPartition = ANumeroPartition;
    FBase->XiRelationRessourcePartition()->CreerArticle(lien);
    Appels << QStringLiteral("Dupliquer %1 %2").arg(source.Nom).arg(FBase->XiPartition()->Lire(ANumeroPartition).Nom);
  }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau) override {
    QStringList noms;
    for (const uint32_t r : ATableauRessources) {
      const QString nom = FBase->XiRessource()->Lire(r).Nom;
      if (nom == Refusee) throw Exception(QStringLiteral("suppression refusée"));
      FBase->XiRelationRessourcePartition()->SupprimerArticle(
          FBase->XiRelationRessourcePartition()->IdentParRessource(r));
      TCardinalDynArray relations;
      for (const uint32_t rel : FBase->XiRelationRessources()->Numeros()) {
        const TypeRelationRessources& l = FBase->XiRelationRessources()->Lire(rel);
        if (l.NumeroRessource1 == r || l.NumeroRessource2 == r) relations.push_back(rel);
      }
      for (const uint32_t rel : relations) FBase->XiRelationRessources()->SupprimerArticle(rel);
      FBase->XiRessource()->SupprimerArticle(r);
      noms << nom;
    }
    Appels << QStringLiteral("SupprimerTableau ") + noms.join(QLatin1Char(','));
    return nullptr;
  }
  QString Refusee;
  QStringList Appels;

 private:
  TBaseXiKS* FBase;
};

// A planning base with its services and a user (7) connected with the rights
// of classes and of TDs and options; resources and partitions journalled.
struct TStandPartitions {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;

  TStandPartitions() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::CreerDiplome, Droit::ModifierDiplome, Droit::CreerTD, Droit::ModifierTD}));
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
    Stand.Journaliser(B.XiPartition(), QStringLiteral("part"));
    Stand.Journaliser(B.XiLiensPartie(), QStringLiteral("lien"));
  }
  TServicePartition& Service() { return *dynamic_cast<TServicePartition*>(Stand.Local<IServicePartition>().get()); }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Installs the resources' service of these tests.
  Ptr<TServiceRessourcePartitionEssai> RessourcesEssai() {
    Ptr<TServiceRessourcePartitionEssai> r = Nouveau<TServiceRessourcePartitionEssai>(&B);
    essai::InstallerServiceEssai<IServiceRessource>(*Stand.Proxies, r.get());
    return r;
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
  // A part of AClasse in APartition (its composition relation with the class).
  uint32_t Partie(uint32_t AClasse, uint32_t APartition, const QString& ANom, G AGenre = G::TD) {
    const uint32_t partie = Ressource(AGenre, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = partie;
      l.NumeroPartition = APartition;
    });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = G::Classe;
      r.NumeroRessource1 = AClasse;
      r.GenreRessource2 = AGenre;
      r.NumeroRessource2 = partie;
      r.EstVisualisable = true;
    });
    return partie;
  }
  uint32_t Lien(uint32_t A, uint32_t B_) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = A;
      l.NumeroRessource2 = B_;
    });
  }
  // The class's partitions as "name:colour" in name order.
  QStringList Partitions(uint32_t AClasse) {
    QStringList liste;
    for (const uint32_t p : B.XiPartition()->IdentsParClasse(AClasse)) {
      const TypePartition& partition = B.XiPartition()->Lire(p);
      liste << QStringLiteral("%1:%2").arg(partition.Nom).arg(partition.CouleurParties);
    }
    return liste;
  }
  // The names of the parts of APartition, in number order.
  QStringList Parties(uint32_t APartition) {
    QStringList noms;
    for (const uint32_t r : B.XiRelationRessourcePartition()->NumerosRessourcesDePartition(APartition))
      noms << B.XiRessource()->Lire(r).Nom;
    return noms;
  }
};

// The free name of a copy: the name itself, else the first suffix from 2 on,
// the name cut to keep the whole within the length.
TEST(ServicePartition, NomLibreDUneCopie) {
  const QString trente = QString(30, QLatin1Char('x'));
  struct Cas {
    QString Nom;
    QStringList Pris;
    QString Attendu;
  };
  const Cas cas[] = {
      {"Groupes", {}, "Groupes"},
      {"Groupes", {"Groupes"}, "Groupes2"},
      {"Groupes", {"Groupes", "Groupes2", "Groupes3"}, "Groupes4"},
      {trente, {trente}, QString(29, QLatin1Char('x')) + "2"},
      {trente, {trente, QString(29, QLatin1Char('x')) + "2"}, QString(29, QLatin1Char('x')) + "3"},
      {QString(29, QLatin1Char('y')) + "9",
       [&] {
         QStringList pris{QString(29, QLatin1Char('y')) + "9"};
         for (int i = 2; i <= 9; ++i) pris << QString(29, QLatin1Char('y')) + QString::number(i);
         return pris;
       }(),
       QString(28, QLatin1Char('y')) + "10"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom.toStdString());
    EXPECT_EQ(NomPartitionLibre(c.Nom, cLongueurMaxNomPartitionCopiee, [&](const QString& n) { return c.Pris.contains(n); }),
              c.Attendu);
  }
}

// Creation: a class's partition, coloured; another kind refused, nothing
// made; the bulk form over classes keeps the others (or none under the
// cancel option); a class made by the resources' service gets its unnamed
// partition through here.
TEST(ServicePartition, CreationEtCouleurs) {
  TStandPartitions s;
  const uint32_t classe = s.Ressource(G::Classe, "3A");
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  const Ptr<IServicePartition> distant = s.Stand.Distant<IServicePartition>();
  uint32_t cree = 0;
  s.Stand.Journal.clear();
  EXPECT_EQ(test::ClasseLevee([&] { distant->Creer("Groupes", prof, cree); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(cree, 0u);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer(QString(), classe, cree); }), "");
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(s.B.XiPartition()->Lire(cree).NumeroClasse, classe);
  // Named partitions with parts alternate teal and purple; one without parts keeps its colour.
  uint32_t langues = 0, groupes = 0, vide = 0;
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("Langues", classe, langues); }), "");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("Groupes", classe, groupes); }), "");
  s.Partie(classe, langues, "Anglais");
  s.Partie(classe, groupes, "G1");
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("Vide", classe, vide); }), "");
  EXPECT_EQ(s.Partitions(classe),
            (QStringList{QStringLiteral(":%1").arg(cJaune), QStringLiteral("Groupes:%1").arg(cSarcelle),
                         QStringLiteral("Langues:%1").arg(cPourpre), "Vide:0"}));

  // Bulk: the teacher fails, the other class gets its partition.
  const uint32_t classe2 = s.Ressource(G::Classe, "3B");
  const uint32_t tableau[] = {classe2, prof};
  Ptr<IResultat> resultat;
  ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->CreerPourTableauClasse("Demi", tableau, O::OOT_ContinuerSiErreur); }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_NE(s.B.XiPartition()->NumeroParClasseEtNom(classe2, "Demi"), 0u);
  const uint32_t classe3 = s.Ressource(G::Classe, "3C");
  const uint32_t tableau3[] = {classe3, prof};
  EXPECT_NE(test::ClasseLevee([&] { distant->CreerPourTableauClasse("Demi", tableau3, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.B.XiPartition()->NumeroParClasseEtNom(classe3, "Demi"), 0u);

  // A class made through the resources' service starts with its unnamed, yellow partition.
  uint32_t nouvelle = 0;
  ASSERT_EQ(s.Appel([&] {
              s.Stand.Local<IServiceRessource>()->CreerRessource(G::Classe, "4A", "4A", QString(), 0, 0, true, 0, 0,
                                                                 false, nouvelle);
            }),
            "");
  EXPECT_EQ(s.Partitions(nouvelle), QStringList{QStringLiteral(":%1").arg(cJaune)});
}

// Renaming needs the classes' modification right (nothing changes without
// it); an empty name makes the partition yellow; the bulk form travels with
// the partitions' numbers.
TEST(ServicePartition, RenommageEtSonDroit) {
  TStandPartitions s;
  const uint32_t classe = s.Ressource(G::Classe, "3A");
  const uint32_t groupes = s.Partition(classe, "Groupes"), langues = s.Partition(classe, "Langues");
  s.Partie(classe, groupes, "G1");
  s.Partie(classe, langues, "Anglais");
  const Ptr<IServicePartition> distant = s.Stand.Distant<IServicePartition>();
  s.Stand.Base.Gestion->Refuser(Droit::ModifierDiplome);
  s.Stand.Journal.clear();
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierNom(groupes, "Demi"); }), "TResultatBaseDroitsInsuffisants");
  const uint32_t deux[] = {groupes, langues};
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierNomTableau(deux, "Demi", O::OOT_ContinuerSiErreur); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_EQ(s.B.XiPartition()->Lire(groupes).Nom, "Groupes");

  s.Stand.Base.Gestion->Accorder(Droit::ModifierDiplome);
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierNom(groupes, QString()); }), "");
  EXPECT_EQ(s.B.XiPartition()->Lire(groupes).CouleurParties, cJaune);
  EXPECT_EQ(s.B.XiPartition()->Lire(langues).CouleurParties, cSarcelle);
  // The bulk form: a missing partition fails alone.
  const uint32_t avecAbsente[] = {langues, 9999};
  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] { resultat = s.Service().ModifierNomTableau(avecAbsente, "LV", O::OOT_ContinuerSiErreur); }), "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.B.XiPartition()->Lire(langues).Nom, "LV");

  // A new name that moves a partition before the others swaps the colours:
  // the renamed row written once, the other whose colour changes once, the
  // rows whose colour stays not at all.
  const uint32_t demi = s.Partition(classe, "Demi");
  s.Partie(classe, demi, "D1");
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierNom(groupes, "Groupes"); }), "");
  EXPECT_EQ(s.Partitions(classe), (QStringList{QStringLiteral("Demi:%1").arg(cSarcelle),
                                               QStringLiteral("Groupes:%1").arg(cPourpre),
                                               QStringLiteral("LV:%1").arg(cSarcelle)}));
  s.Stand.Journal.clear();
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierNom(langues, "Anglais"); }), "");
  EXPECT_EQ(s.Partitions(classe), (QStringList{QStringLiteral("Anglais:%1").arg(cSarcelle),
                                               QStringLiteral("Demi:%1").arg(cPourpre),
                                               QStringLiteral("Groupes:%1").arg(cSarcelle)}));
  EXPECT_EQ(s.Stand.Journal, (QStringList{QStringLiteral("part~%1").arg(langues), QStringLiteral("part~%1").arg(demi),
                              QStringLiteral("part~%1").arg(groupes)}));
}

// The bulk renaming recolours as renamings one by one do (the same rows
// written, the same colours), whether it finds the partitions holding parts
// in one pass over the links (many partitions renamed) or asks each (few
// renamed among many links): each case on twin bases, one call against one
// call per partition.
TEST(ServicePartition, RenommageEnNombreCommeUnParUn) {
  struct Base {
    TStandPartitions S;
    uint32_t A = 0, B = 0, Langues = 0, Vide = 0, Demi = 0, Tiers = 0;
    Base() {
      A = S.Ressource(G::Classe, "3A");
      B = S.Ressource(G::Classe, "3B");
      S.Partition(A, QString());
      const uint32_t groupes = S.Partition(A, "Groupes");
      Langues = S.Partition(A, "Langues");
      Vide = S.Partition(A, "Vide");
      S.Partie(A, groupes, "G1");
      S.Partie(A, Langues, "Anglais");
      Demi = S.Partition(B, "Demi");
      Tiers = S.Partition(B, "Tiers");
      S.Partie(B, Demi, "D1");
      for (int i = 0; i < 20; ++i) S.Partie(B, Tiers, QStringLiteral("T%1").arg(i));
      // The colours as the service gives them.
      for (const uint32_t c : {A, B}) EXPECT_EQ(S.Appel([&] { S.Service().RecalculerCouleursPartitions(c); }), "");
      S.Stand.Journal.clear();
    }
  };
  struct Cas {
    const char* Titre;
    std::vector<uint32_t Base::*> Partitions;
    QString Nom;
  };
  const Cas cas[] = {
      {"deux classes, en une passe", {&Base::Langues, &Base::Tiers}, "A"},
      {"une partition sans partie, parmi bien des liens", {&Base::Vide}, "Aa"},
      {"un nom vide", {&Base::Demi}, QString()},
  };
  for (const Cas& c : cas) {
    Base enNombre, unParUn;
    std::vector<uint32_t> partitions;
    for (const auto p : c.Partitions) partitions.push_back(enNombre.*p);
    Ptr<IResultat> resultat;
    EXPECT_EQ(enNombre.S.Appel([&] {
      resultat = enNombre.S.Service().ModifierNomTableau(partitions, c.Nom, O::OOT_AnnulerSiErreur);
    }),
              "")
        << c.Titre;
    EXPECT_FALSE(resultat && resultat->EstErreur()) << c.Titre;
    for (const uint32_t p : partitions)
      EXPECT_EQ(unParUn.S.Appel([&] { unParUn.S.Service().ModifierNom(p, c.Nom); }), "") << c.Titre;
    for (const auto classe : {&Base::A, &Base::B})
      EXPECT_EQ(enNombre.S.Partitions(enNombre.*classe), unParUn.S.Partitions(unParUn.*classe)) << c.Titre;
    EXPECT_EQ(enNombre.S.Stand.Journal, unParUn.S.Stand.Journal) << c.Titre;
  }
}

// Deletion: the parts through the resources' service, then the row unless
// it is the unnamed partition of a class that stays; a part that refuses
// keeps everything.
TEST(ServicePartition, SuppressionAvecSesParties) {
  TStandPartitions s;
  const Ptr<TServiceRessourcePartitionEssai> ressources = s.RessourcesEssai();
  const uint32_t classe = s.Ressource(G::Classe, "3A");
  const uint32_t sansNom = s.Partition(classe, QString()), groupes = s.Partition(classe, "Groupes");
  s.Partie(classe, sansNom, "Latin", G::Option);
  s.Partie(classe, groupes, "G1");
  s.Partie(classe, groupes, "G2");
  struct Cas {
    const char* Quoi;
    bool Nommee;
    bool SurSuppressionPromotion;
    QString Refusee;
    const char* Leve;
    bool RangeeRestante;
    int PartiesRestantes;
  };
  const Cas cas[] = {
      {"une partie refuse", true, false, "G2", "Exception: suppression refusée", true, 2},
      {"sans nom, la classe reste", false, false, "", "", true, 0},
      {"nommée", true, false, "", "", false, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const uint32_t partition = c.Nommee ? groupes : sansNom;
    ressources->Refusee = c.Refusee;
    EXPECT_EQ(s.Appel([&] { s.Service().Supprimer(partition, c.SurSuppressionPromotion); }), c.Leve);
    EXPECT_EQ(s.B.XiPartition()->ArticleExiste(partition), c.RangeeRestante);
    EXPECT_EQ(s.Parties(partition).size(), c.PartiesRestantes);
  }
  EXPECT_EQ(ressources->Appels, (QStringList{"SupprimerTableau Latin", "SupprimerTableau G1,G2"}));
  // With its class going, the unnamed partition goes too (in bulk, through the client's numbers).
  const Ptr<IServicePartition> distant = s.Stand.Distant<IServicePartition>();
  const uint32_t un[] = {sansNom};
  Ptr<IResultat> resultat;
  ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->SupprimerTableau(un, true, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_FALSE(s.B.XiPartition()->ArticleExiste(sansNom));
}

// The copy of a class's partitions: names made free in the target (the
// unnamed partition into the target's), each part duplicated into its new
// partition, the links between copied parts made again (not those with a
// part of another class); a part that cannot be copied leaves the target
// as it was.
TEST(ServicePartition, CopieDesPartitionsDUneClasse) {
  TStandPartitions s;
  const Ptr<TServiceRessourcePartitionEssai> ressources = s.RessourcesEssai();
  const uint32_t source = s.Ressource(G::Classe, "3A"), cible = s.Ressource(G::Classe, "3B");
  const uint32_t autreClasse = s.Ressource(G::Classe, "3C");
  const QString trente = QString(30, QLatin1Char('L'));
  const uint32_t sSansNom = s.Partition(source, QString()), sGroupes = s.Partition(source, "Groupes");
  const uint32_t sLongue = s.Partition(source, trente);
  const uint32_t latin = s.Partie(source, sSansNom, "Latin", G::Option);
  const uint32_t g1 = s.Partie(source, sGroupes, "G1");
  const uint32_t anglais = s.Partie(source, sLongue, "Anglais");
  const uint32_t ailleurs = s.Partie(autreClasse, s.Partition(autreClasse, "X"), "Ailleurs");
  s.Lien(g1, anglais);
  s.Lien(latin, g1);
  s.Lien(g1, ailleurs);
  const uint32_t cSansNom = s.Partition(cible, QString());
  s.Partition(cible, "Groupes");
  s.Partition(cible, trente);

  // A refused part: nothing is left in the target.
  ressources->Refusee = "Anglais";
  const QStringList avant = s.Partitions(cible);
  const int liensAvant = s.B.XiLiensPartie()->NombreArticles();
  EXPECT_EQ(s.Appel([&] { s.Service().DupliquerDeLaPromotion(source, cible); }), "Exception: copie refusée");
  EXPECT_EQ(s.Partitions(cible), avant);
  EXPECT_TRUE(s.Parties(cSansNom).isEmpty());
  EXPECT_EQ(s.B.XiLiensPartie()->NombreArticles(), liensAvant);

  ressources->Refusee.clear();
  ressources->Appels.clear();
  const Ptr<IServicePartition> distant = s.Stand.Distant<IServicePartition>();
  ASSERT_EQ(test::ClasseLevee([&] { distant->DupliquerDeLaPromotion(source, cible); }), "");
  const uint32_t nGroupes = s.B.XiPartition()->NumeroParClasseEtNom(cible, "Groupes2");
  const uint32_t nLongue = s.B.XiPartition()->NumeroParClasseEtNom(cible, QString(29, QLatin1Char('L')) + "2");
  ASSERT_NE(nGroupes, 0u);
  ASSERT_NE(nLongue, 0u);
  EXPECT_EQ(s.Parties(cSansNom), QStringList{"Latin*"});
  EXPECT_EQ(s.Parties(nGroupes), QStringList{"G1*"});
  EXPECT_EQ(s.Parties(nLongue), QStringList{"Anglais*"});
  EXPECT_EQ(s.B.XiPartition()->IdentsParClasse(cible).size(), 5u);  // no second unnamed partition
  // The copies' links: G1*-Anglais* and Latin*-G1*, not with the other class's part.
  const auto copie = [&](const QString& ANom) {
    for (const uint32_t r : s.B.XiRessource()->Numeros())
      if (s.B.XiRessource()->Lire(r).Nom == ANom) return r;
    return 0u;
  };
  EXPECT_TRUE(s.B.XiLiensPartie()->SontLiees(copie("G1*"), copie("Anglais*")));
  EXPECT_TRUE(s.B.XiLiensPartie()->SontLiees(copie("Latin*"), copie("G1*")));
  EXPECT_EQ(s.B.XiLiensPartie()->RessourcesLiees(copie("G1*")).size(), 2u);
  EXPECT_EQ(s.B.XiLiensPartie()->NombreArticles(), liensAvant + 2);
}

// TDs and options in several partitions at once: one per partition, in
// order; the partition that refuses (a homonym) counts as a failure and the
// others are made, or, under the cancel option, nothing is. A TD follows
// its caller on links with the TDs of the class's other partitions.
TEST(ServicesPartiesClasse, CreationDansPlusieursPartitions) {
  TStandPartitions s;
  const uint32_t classe = s.Ressource(G::Classe, "3A");
  const uint32_t p1 = s.Partition(classe, "P1"), p2 = s.Partition(classe, "P2"), p3 = s.Partition(classe, "P3");
  const uint32_t dejaLa = s.Partie(classe, p2, "TD");
  TypeRessource ligneDejaLa = s.B.XiRessource()->Lire(dejaLa);
  ligneDejaLa.Code = "C";  // the same name and code: a homonym in its partition
  s.B.XiRessource()->ModifierArticle(dejaLa, ligneDejaLa);
  const uint32_t options = s.Partition(classe, QString());
  s.Partie(classe, options, "Opt");
  const uint32_t trois[] = {p1, p2, p3};
  const Ptr<IServiceTD> tds = s.Stand.Distant<IServiceTD>();
  struct Cas {
    const char* Quoi;
    O Option;
    bool Leve;
    int Crees;
  };
  const Cas cas[] = {
      {"annuler si erreur", O::OOT_AnnulerSiErreur, true, 0},
      {"continuer si erreur", O::OOT_ContinuerSiErreur, false, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const int avant = s.B.XiRessource()->NombreArticles();
    TCardinalDynArray crees{77};
    Ptr<IResultat> resultat;
    const QString leve =
        test::ClasseLevee([&] { resultat = tds->CreerPourTableauPartition("C", "TD", 0x10, trois, false, 12, c.Option, crees); });
    EXPECT_EQ(!leve.isEmpty(), c.Leve) << leve.toStdString();
    EXPECT_EQ(s.B.XiRessource()->NombreArticles(), avant + c.Crees);
    if (c.Leve) continue;
    ASSERT_EQ(crees.size(), 2u);
    EXPECT_EQ(s.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(crees[0]), p1);
    EXPECT_EQ(s.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(crees[1]), p3);
    ASSERT_TRUE(resultat);
    EXPECT_TRUE(resultat->EstErreur());
    // Made without links to the other partitions' TDs, as asked.
    EXPECT_FALSE(s.B.XiLiensPartie()->SontLiees(crees[0], dejaLa));
  }
  // One TD asking its links: linked with the TDs of the other partitions.
  uint32_t lie = 0;
  const uint32_t p4 = s.Partition(classe, "P4");
  ASSERT_EQ(test::ClasseLevee([&] { tds->Creer("L", "Lie", 0x10, p4, true, 0, lie); }), "");
  EXPECT_TRUE(s.B.XiLiensPartie()->SontLiees(lie, dejaLa));
  // An option: in the unnamed partition, without partition refused.
  const Ptr<IServiceOption> opts = s.Stand.Distant<IServiceOption>();
  uint32_t option = 0;
  EXPECT_EQ(test::ClasseLevee([&] { opts->Creer("O", "Grec", 0x20, 0, 0, option); }), "TResultatBaseCreationImpossible");
  ASSERT_EQ(test::ClasseLevee([&] { opts->Creer("O", "Grec", 0x20, options, 0, option); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(option).Genre, G::Option);
  EXPECT_EQ(s.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(option), options);
  // Without the right to create TDs and options, nothing.
  s.Stand.Base.Gestion->Refuser(Droit::CreerTD);
  TCardinalDynArray crees;
  EXPECT_NE(test::ClasseLevee([&] { opts->CreerPourTableauPartition("O", "Russe", 0, std::span<const uint32_t>(&options, 1), 0,
                                                                 O::OOT_AnnulerSiErreur, crees); }),
            "");
  EXPECT_TRUE(crees.empty());
}

}  // namespace service_partition_test
}  // namespace ks
