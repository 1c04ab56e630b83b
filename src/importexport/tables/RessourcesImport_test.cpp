// The resources an import finds or creates, the room counters and the
// resource-subject probes, on a planning base with its real services.
#include "importexport/tables/RessourcesImport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "importexport/testing/PlanningImportEssai.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {
namespace ressources_import_test {
using test::TPlanningImportEssai;
using G = TypeGenreRessource;

// The teacher a line names, in the base the case builds: which teacher is
// taken ("" none, a name for an existing one, "+" a new one), and whether
// the new one is flagged a namesake.
TEST(RessourcesImport, LesEnseignants) {
  struct Cas {
    const char* Quoi;
    std::vector<std::array<const char*, 3>> Existants;  // name, first name, code
    bool Herites = false;  // rows as an older base holds them (the service refuses exact namesakes)
    const char* Nom;
    const char* Prenom;
    const char* Code;
    bool Autorisee;
    const char* Attendu;  // "Nom/Prenom/Code" of the existing one, "+" for a new one, "" for none
    bool Homonyme;
  };
  const Cas cas[] = {
      {"nouveau nom", {}, false, "Martin", "", "", true, "+", false},
      {"nouveau nom sans creation", {}, false, "Martin", "", "", false, "", false},
      // The third namesake the routine asks for is refused by the teachers'
      // service, which makes no exact namesake: nothing is guessed nor made.
      {"deux homonymes sans prenom ni code", {{"Martin", "", ""}, {"Martin", "", ""}}, true, "Martin", "", "", true, "",
       false},
      {"deux homonymes, un prenom", {{"Martin", "", ""}, {"Martin", "", ""}}, true, "Martin", "Ada", "", true, "+", true},
      {"un seul homonyme", {{"Martin", "", ""}}, false, "Martin", "", "", true, "Martin//", false},
      {"prenom inconnu, seul homonyme sans prenom", {{"Durand", "", ""}}, false, "Durand", "Paul", "", true, "Durand//",
       false},
      {"prenom inconnu, homonyme avec prenom", {{"Durand", "Anne", ""}}, false, "Durand", "Paul", "", true, "+", true},
      {"prenom connu", {{"Durand", "Anne", ""}, {"Durand", "Paul", ""}}, false, "Durand", "Paul", "", true, "Durand/Paul/",
       false},
      {"prenom et code connus", {{"Petit", "Luc", "PL"}, {"Petit", "Luc", "LP"}}, false, "Petit", "Luc", "LP", true,
       "Petit/Luc/LP", false},
      {"prenom et code, seul homonyme nu", {{"Petit", "", ""}}, false, "Petit", "Luc", "PL", true, "Petit//", false},
      {"prenom et code, homonyme au meme code", {{"Petit", "Eve", "PL"}}, false, "Petit", "Luc", "PL", true, "+", true},
      {"prenom et code, homonyme sans rapport", {{"Petit", "Eve", "XX"}}, false, "Petit", "Luc", "PL", true, "+", false},
      {"prenom et code sans creation", {{"Petit", "Eve", "XX"}}, false, "Petit", "Luc", "PL", false, "", false},
      {"code connu", {{"Roux", "", "R1"}, {"Roux", "", "R2"}}, false, "Roux", "", "R2", true, "Roux//R2", false},
      {"code, seul homonyme sans code", {{"Roux", "Ana", ""}}, false, "Roux", "", "R2", true, "Roux/Ana/", false},
      {"code inconnu", {{"Roux", "", "R1"}}, false, "Roux", "", "R2", true, "+", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TPlanningImportEssai p;
    for (const auto& e : c.Existants) {
      const QString nom = QString::fromUtf8(e[0]), prenom = QString::fromUtf8(e[1]), code = QString::fromUtf8(e[2]);
      if (c.Herites)
        p.ProfesseurHerite(nom, prenom, code);
      else
        p.Professeur(nom, prenom, code);
    }
    const int32_t avant = p.B.XiRessource()->NombreArticles();
    bool homonyme = !c.Homonyme, cree = false;
    const uint32_t prof =
        ChercherOuCreerProfesseurParNom(p.B, QString::fromUtf8(c.Nom), QString::fromUtf8(c.Code), c.Autorisee, 0,
                                        QString::fromUtf8(c.Prenom), homonyme, cree);
    const QString attendu = QString::fromUtf8(c.Attendu);
    EXPECT_EQ(homonyme, c.Homonyme);
    if (attendu.isEmpty()) {
      EXPECT_EQ(prof, 0u);
      EXPECT_FALSE(cree);
      EXPECT_EQ(p.B.XiRessource()->NombreArticles(), avant);
      continue;
    }
    ASSERT_NE(prof, 0u);
    const TypeRessource r = p.Ressource(prof);
    EXPECT_EQ(r.Genre, G::Professeur);
    EXPECT_EQ(cree, attendu == QStringLiteral("+"));
    if (attendu == QStringLiteral("+")) {
      EXPECT_EQ(p.B.XiRessource()->NombreArticles(), avant + 1);
      EXPECT_EQ(r.Nom, QString::fromUtf8(c.Nom));
    } else {
      EXPECT_EQ(r.Nom + '/' + r.Prenom + '/' + r.Code, attendu);
    }
  }
}

// The CAS login and the identifier of a line: the teacher bearing them is
// taken; one found by name but bound to another login or identifier is
// refused, and nothing is created.
TEST(RessourcesImport, LesEnseignantsLiesAUnAutreCASOuUID) {
  TPlanningImportEssai p;
  const uint32_t lie = p.Professeur(QStringLiteral("Blanc"));
  p.LoginCAS(lie, QStringLiteral("cas.blanc"));
  const uint32_t uid = p.Professeur(QStringLiteral("Noir"));
  p.Identifiant(uid, QStringLiteral("U-NOIR"));
  const int32_t avant = p.B.XiRessource()->NombreArticles();
  struct Cas {
    const char* Quoi;
    const char* CAS;
    const char* UID;
    const char* Nom;
    uint32_t Attendu;
  };
  const Cas cas[] = {
      {"par le login", "cas.blanc", "", "Autre", lie},
      {"par l'identifiant", "", "U-NOIR", "Autre", uid},
      {"par le nom, meme login", "cas.blanc", "", "Blanc", lie},
      {"par le nom, autre login", "cas.autre", "", "Blanc", 0},
      {"par le nom, autre identifiant", "", "U-AUTRE", "Noir", 0},
      {"login porte par un autre", "cas.blanc", "U-NOIR", "Noir", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    bool homonyme = false, cree = false;
    EXPECT_EQ(ChercherOuCreerProfesseur(p.B, QString::fromUtf8(c.CAS), QString::fromUtf8(c.UID), true, 0, QString(),
                                        QString(), QString::fromUtf8(c.Nom), homonyme, cree),
              c.Attendu);
    EXPECT_FALSE(cree);
  }
  EXPECT_EQ(p.B.XiRessource()->NombreArticles(), avant);
  // A new name with a fresh login is created.
  bool homonyme = false, cree = false;
  EXPECT_NE(ChercherOuCreerProfesseur(p.B, QStringLiteral("cas.vert"), QString(), true, 0, QString(), QString(),
                                      QStringLiteral("Vert"), homonyme, cree),
            0u);
  EXPECT_TRUE(cree);
}

// A TD names its partition, which is created when missing; an option whose
// partition does not exist is found or created without partition. All of
// them grey with a head count of 0.
TEST(RessourcesImport, PromotionsPartitionsTDEtOptions) {
  TPlanningImportEssai p;
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  const uint32_t groupes = p.Partition(p1, QStringLiteral("Groupes"));
  const uint32_t td1 = p.TD(groupes, QStringLiteral("TD1"));
  const auto partitionDe = [&](uint32_t R) { return p.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(R); };

  bool tdCree = true, partitionCree = true, promoCree = true;
  EXPECT_EQ(ChercherOuCreerRessourcePromotion(p.B, G::TD, QStringLiteral("P1"), QString(), QStringLiteral("Groupes"),
                                              QStringLiteral("TD1"), QString(), tdCree, partitionCree, promoCree),
            td1);
  EXPECT_FALSE(tdCree || partitionCree || promoCree);

  const uint32_t td2 =
      ChercherOuCreerRessourcePromotion(p.B, G::TD, QStringLiteral("P1"), QString(), QStringLiteral("Langues"),
                                        QStringLiteral("Anglais"), QString(), tdCree, partitionCree, promoCree);
  ASSERT_NE(td2, 0u);
  EXPECT_TRUE(tdCree);
  EXPECT_TRUE(partitionCree);
  EXPECT_FALSE(promoCree);
  const uint32_t langues = ChercherPartition(p.B, QStringLiteral("Langues"), p1);
  ASSERT_NE(langues, 0u);
  EXPECT_EQ(partitionDe(td2), langues);

  // An option names a partition only when it exists: none is created for
  // it. The options' service makes no option outside a partition, so the
  // option of a missing partition is refused (0), never put elsewhere.
  const int32_t partitions = p.B.XiPartition()->NombreArticles();
  EXPECT_EQ(ChercherOuCreerRessourcePromotion(p.B, G::Option, QStringLiteral("P1"), QString(), QStringLiteral("Absente"),
                                              QStringLiteral("Latin"), QString(), tdCree, partitionCree, promoCree),
            0u);
  EXPECT_FALSE(tdCree || partitionCree || promoCree);
  EXPECT_EQ(p.B.XiPartition()->NombreArticles(), partitions);
  const uint32_t option =
      ChercherOuCreerRessourcePromotion(p.B, G::Option, QStringLiteral("P1"), QString(), QStringLiteral("Groupes"),
                                        QStringLiteral("Latin"), QString(), tdCree, partitionCree, promoCree);
  ASSERT_NE(option, 0u);
  EXPECT_TRUE(tdCree);
  EXPECT_FALSE(partitionCree);
  EXPECT_EQ(p.B.XiPartition()->NombreArticles(), partitions);
  EXPECT_EQ(partitionDe(option), groupes);
  EXPECT_EQ(ChercherOuCreerRessourcePromotion(p.B, G::Option, QStringLiteral("P1"), QString(), QStringLiteral("Groupes"),
                                              QStringLiteral("Latin"), QString(), tdCree, partitionCree, promoCree),
            option);
  EXPECT_FALSE(tdCree);

  const uint32_t p2 = ChercherOuCreerRessourcePromotion(p.B, G::Classe, QStringLiteral("P2"), QStringLiteral("C2"),
                                                        QString(), QString(), QString(), tdCree, partitionCree,
                                                        promoCree);
  ASSERT_NE(p2, 0u);
  EXPECT_TRUE(promoCree);
  bool cree = false;
  const uint32_t groupe = ChercherOuCreerGroupe(p.B, QStringLiteral("G1"), QString(), cree);
  ASSERT_NE(groupe, 0u);
  EXPECT_TRUE(cree);
  for (const uint32_t r : {td2, option, p2, groupe}) {
    EXPECT_EQ(p.Ressource(r).Couleur, cCouleurRessourceImportee);
    EXPECT_EQ(p.Ressource(r).EffectifSaisi, 0);
  }
  EXPECT_EQ(cCouleurRessourceImportee, 8421504);

  // Missing names and other genres give nothing.
  EXPECT_EQ(ChercherOuCreerRessourcePromotion(p.B, G::TD, QStringLiteral("P1"), QString(), QString(),
                                              QStringLiteral("X"), QString(), tdCree, partitionCree, promoCree),
            0u);
  EXPECT_EQ(ChercherOuCreerRessourcePromotion(p.B, G::Salle, QStringLiteral("P1"), QString(), QString(),
                                              QStringLiteral("X"), QString(), tdCree, partitionCree, promoCree),
            0u);

  // Without creation.
  EXPECT_EQ(ChercherTDOptionDansPartition(p.B, G::TD, QStringLiteral("P1"), QStringLiteral("Groupes"),
                                          QStringLiteral("TD1")),
            td1);
  EXPECT_EQ(ChercherTDOptionDansPartition(p.B, G::TD, QStringLiteral("P1"), QStringLiteral("Absente"),
                                          QStringLiteral("TD1")),
            0u);
  EXPECT_EQ(ChercherTDOptionDansPartition(p.B, G::Option, QStringLiteral("P1"), QStringLiteral("Groupes"),
                                          QStringLiteral("Latin")),
            option);
  EXPECT_EQ(ChercherTDOptionDansPartition(p.B, G::Option, QStringLiteral("P1"), QStringLiteral("Absente"),
                                          QStringLiteral("Latin")),
            0u);

  // Identifiers.
  p.Identifiant(td1, QStringLiteral("ID-TD1"));
  EXPECT_EQ(ChercherTDOuOptionParIdentifiant(p.B, QStringLiteral("ID-TD1")), td1);
  EXPECT_EQ(ChercherRessourcePromotionParIdentifiant(p.B, QStringLiteral("ID-TD1")), td1);
  EXPECT_EQ(ChercherPromotionParIdentifiant(p.B, QStringLiteral("ID-TD1")), 0u);

  // Components of a group: added once.
  bool ajoute = false;
  EXPECT_EQ(AjouterComposanteAuGroupe(p.B, groupe, p1, ajoute), 0u);
  EXPECT_TRUE(ajoute);
  EXPECT_NE(AjouterComposanteAuGroupe(p.B, groupe, p1, ajoute), 0u);
  EXPECT_FALSE(ajoute);
}

// A room group created by an import stands for 2 rooms; a room attached to a
// group already full raises its number first.
TEST(RessourcesImport, LesSallesEtGroupesDeSalles) {
  TPlanningImportEssai p;
  bool cree = false;
  const uint32_t nouveau = ChercherOuCreerGroupeDeSalles(p.B, QStringLiteral("Amphis"), QString(), cree);
  ASSERT_NE(nouveau, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(p.Ressource(nouveau).NombreSalles, 2);

  const uint32_t a = p.Salle(QStringLiteral("A")), b = p.Salle(QStringLiteral("B")), c = p.Salle(QStringLiteral("C"));
  const uint32_t groupe = p.GroupeDeSalles(QStringLiteral("Labo"), 3, {a, b, c});
  ASSERT_EQ(NombreSallesDuGroupe(p.B, groupe), 3);
  const uint32_t d = p.Salle(QStringLiteral("D"));
  bool attachee = false;
  EXPECT_EQ(RattacherSalleAuGroupe(p.B, groupe, d, attachee), 0u);
  EXPECT_TRUE(attachee);
  EXPECT_EQ(p.Ressource(groupe).NombreSalles, 4);
  EXPECT_EQ(NombreSallesDuGroupe(p.B, groupe), 4);
  EXPECT_NE(RattacherSalleAuGroupe(p.B, groupe, d, attachee), 0u);
  EXPECT_FALSE(attachee);
  EXPECT_EQ(p.Ressource(groupe).NombreSalles, 4);

  // Rooms by identifier, name and code; one bearing another identifier is refused.
  p.Identifiant(a, QStringLiteral("SAL-A"));
  EXPECT_EQ(ChercherOuCreerSalle(p.B, QStringLiteral("Autre"), QString(), false, QStringLiteral("SAL-A"), cree), a);
  EXPECT_FALSE(cree);
  EXPECT_EQ(ChercherOuCreerSalle(p.B, QStringLiteral("A"), QString(), false, QStringLiteral("SAL-X"), cree), 0u);
  EXPECT_EQ(ChercherOuCreerSalle(p.B, QStringLiteral("B"), QString(), false, QStringLiteral("SAL-B"), cree), b);
  EXPECT_EQ(ChercherOuCreerSalle(p.B, QString(), QString(), false, QString(), cree), 0u);
  const uint32_t e = ChercherOuCreerSalle(p.B, QStringLiteral("E"), QStringLiteral("E1"), false, QString(), cree);
  ASSERT_NE(e, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(p.Ressource(e).NombreSalles, 1);

  // A room's group by name: created, the room attached.
  const uint32_t batiment = ChercherOuCreerGroupeDeSallesDeLaSalle(p.B, e, QStringLiteral("Batiment"), QString(), cree);
  ASSERT_NE(batiment, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(p.B.Requetes().Salles->GetGroupeDeSalles(e), batiment);
}

// The rooms a course holds in a group, how many a group needs, how often a
// course uses a resource in one week; the resource-subject probes.
TEST(RessourcesImport, CompteursEtSondes) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t prof = p.Professeur(QStringLiteral("Prof"));
  const uint32_t a = p.Salle(QStringLiteral("A")), b = p.Salle(QStringLiteral("B"));
  const uint32_t groupe = p.GroupeDeSalles(QStringLiteral("G"), 3, {a, b});
  const uint32_t cours = p.Cours(maths, {prof, a, b}, test::Semaines({1, -4}));
  ASSERT_NE(cours, 0u);
  ASSERT_TRUE(p.B.XiCours()->GestionCourant()->Acceder(cours));
  EXPECT_EQ(NombreSallesDuCoursDansGroupe(p.B, groupe), 2);
  ASSERT_TRUE(p.B.XiRessource()->GestionCourant()->Acceder(prof));
  EXPECT_EQ(NombreMaxRelationsCoursRessourceParSemaine(p.B, test::Semaines({1, -52})), 1);
  EXPECT_EQ(NombreMaxRelationsCoursRessourceParSemaine(p.B, test::Semaines({10})), 0);
  ASSERT_TRUE(p.B.XiRessource()->GestionCourant()->Acceder(groupe));
  int32_t maximum = 0;
  EXPECT_EQ(MaxSallesDuCoursCourant(p.B, maximum), 0);
  EXPECT_EQ(maximum, 2);
  EXPECT_EQ(NombreSallesNecessaires(p.B), 2);
  EXPECT_EQ(p.B.XiCours()->GestionCourant()->NumeroArticleCourant(), cours);

  p.AjouterMatiere(prof, maths);
  EXPECT_TRUE(RelationRessourceMatiereExiste(p.B, maths, G::Professeur, prof));
  EXPECT_TRUE(RelationRessourceMatiereExisteAvecGenre(p.B, maths, G::Professeur, prof));
  EXPECT_TRUE(RelationRessourceMatiereExistePourRessource(p.B, maths, prof));
  TGestionCourant_* courant = p.B.XiRelationRessourceMatiere()->GestionCourant();
  const uint32_t lien = courant->NumeroArticleCourant();
  EXPECT_NE(lien, 0u);
  EXPECT_FALSE(RelationRessourceMatiereExiste(p.B, maths, G::Salle, a));
  EXPECT_FALSE(RelationRessourceMatiereExistePourRessource(p.B, maths, a));
  EXPECT_EQ(courant->NumeroArticleCourant(), lien);
}

}  // namespace ressources_import_test
}  // namespace ks
