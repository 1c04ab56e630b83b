// The staff table's export and import on planning bases with the real staff
// and rooms services.
#include "importexport/tables/Logisticiens.h"

#include <gtest/gtest.h>

#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {
namespace logisticiens_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportLogisticien>;
using Import = essai::TImportTableEssai<TImportLogisticien>;

// Writes go through the staff service while reads go to the tables and queries, so a check sees
// what is stored and not what an import reports. P is only a reference: the planning must be
// declared before this helper and outlive it.
struct TPersonnelEssai {
  TPlanningImportEssai& P;
  uint32_t Membre(const QString& ANom, const QString& APrenom) {
    uint32_t n = 0;
    P.Service<IServicePersonnel>()->Creer(ANom, APrenom, n);
    return n;
  }
  // The service takes the login in its enciphered type, so the clear text is wrapped here first.
  void CAS(uint32_t AMembre, const QString& ALogin) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(ALogin);
    P.Service<IServicePersonnel>()->ModifierIdentifiantCAS(AMembre, login);
  }
  QString CASDe(uint32_t AMembre) { return P.B.RequetesVisu().Personnel->GetIdentifiantCAS(AMembre); }
  // Counts the attendants of the whole base; comparing it before and after an import tells a
  // created member from a found one.
  int32_t Nombre() { return int32_t(P.B.XiPersonnel()->NumerosAppariteurs().size()); }
  TCardinalDynArray Salles(uint32_t AMembre) {
    return P.B.XiRelationLogisticienSalle()->NumerosSallesDeLogisticien(AMembre);
  }
};

// The tests index lines by this order: 0 is the CAS login that finds the member, 1 and 2 the
// names, 3 the CAS login to set, 4 the email.
const QStringList cChemins{"IdOuNom~CAS", "IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM", "NewCAS",
                           "EMAIL"};

// Pins the positions as well as the count: the number comes first, the rooms are row 10 and the
// password closes the table at row 12.
TEST(Logisticiens, VueDeLaTable) {
  const auto vue = TExportLogisticien::ConstruireListeViewChamps();
  ASSERT_EQ(vue.size(), 13u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'appariteur"));
  EXPECT_EQ(vue[10].NomRef, QStringLiteral("Salles"));
  EXPECT_EQ(vue[10].TailleFixe, 255);
  EXPECT_EQ(vue[12].NomRef, QStringLiteral("MDP"));
}

// The member of a line: by CAS login, else the namesake (the base holds one
// staff member of a name and first name at most); none gives a new member;
// a CAS login another member holds is never set.
TEST(Logisticiens, TrouverEtModifierLeMembreDUneLigne) {
  TPlanningImportEssai p;
  TPersonnelEssai e{p};
  const uint32_t m1 = e.Membre(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const uint32_t m2 = e.Membre(QStringLiteral("Martin"), QStringLiteral("Pierre"));
  const uint32_t d = e.Membre(QStringLiteral("Durand"), QStringLiteral("Luc"));
  e.CAS(m1, QStringLiteral("cas.m1"));
  e.CAS(m2, QStringLiteral("cas.m2"));
  // The cases share one base and run in order, so each one sees what the earlier ones wrote. Two
  // members are named Martin, so the first name has to decide between them.
  struct Cas {
    QStringList Ligne;
    uint32_t Attendu;  // 0: a new member
    QString Rapport;
  } const cas[] = {
      {{"", "Martin", "Jean", "", "x@x.fr"}, 0, "Un appariteur a été ajouté"},
      {{"", "Martin", "Paul", "", "m1@x.fr"}, m1, "Une modification a été réalisée sur un appariteur"},
      {{"", "Durand", "Luc", "", "d@x.fr"}, d, "Une modification a été réalisée sur un appariteur"},
      {{"cas.m2", "", "", "", "m2@x.fr"}, m2, "Une modification a été réalisée sur un appariteur"},
      {{"cas.m1", "", "", "cas.m2", ""}, m1, "Une erreur en modification : Id CAS existe déjà"},
      {{"", "Durand", "Luc", "cas.d", ""}, d, "Une modification a été réalisée sur un appariteur"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Ligne.join(u'|').toStdString());
    const int32_t avant = e.Nombre();
    // A fresh import for each case keeps its report to that single line.
    Import i(p.B);
    // Each case is accepted, even the one asking for a CAS login already held: that conflict shows
    // in the report, not in the count returned.
    EXPECT_EQ(i.Importer(cChemins, {c.Ligne}), 1);
    EXPECT_TRUE(i.Rapport().contains(c.Rapport)) << i.Rapport().toStdString();
    EXPECT_EQ(e.Nombre(), avant + (c.Attendu ? 0 : 1));
    if (c.Attendu && !c.Ligne[4].isEmpty()) EXPECT_EQ(p.B.XiPersonnel()->Lire(c.Attendu).Email, c.Ligne[4]);
  }
  // After the conflict m1 keeps "cas.m1" and m2 keeps "cas.m2", while "cas.d", held by nobody, did
  // reach Durand.
  EXPECT_EQ(e.CASDe(m1), QStringLiteral("cas.m1"));
  EXPECT_EQ(e.CASDe(m2), QStringLiteral("cas.m2"));
  EXPECT_EQ(e.CASDe(d), QStringLiteral("cas.d"));
  // A line naming nobody is refused and writes nothing.
  Import vide(p.B);
  const int32_t avant = e.Nombre();
  // A name without a first name and without a CAS login identifies nobody, so the email given has
  // no member to go to.
  EXPECT_EQ(vide.Importer(cChemins, {{"", "Martin", "", "", "z@x.fr"}}), 0);
  EXPECT_EQ(e.Nombre(), avant);
}

// Unknown rooms and room groups are created, and the rooms attached in the
// line's order; a simulation writes nothing.
TEST(Logisticiens, SallesAttitrees) {
  TPlanningImportEssai p;
  TPersonnelEssai e{p};
  const uint32_t b2 = p.Salle(QStringLiteral("B2"));
  const QStringList chemins{"IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM", "Salles"};
  {
    // The simulation runs first on the same base: had it created the member, the room or the
    // group, the counts and the report of the real import below would differ.
    Import simulation(p.B);
    simulation.Import->SetEnSimulation(true);
    EXPECT_EQ(simulation.Importer(chemins, {{"Martin", "Paul", "B2,<Bât>A1"}}), 1);
    EXPECT_EQ(e.Nombre(), 0);
  }
  Import i(p.B);
  EXPECT_EQ(i.Importer(chemins, {{"Martin", "Paul", "B2,<Bât>A1"}}), 1);
  ASSERT_EQ(e.Nombre(), 1);
  const uint32_t membre = p.B.XiPersonnel()->NumerosAppariteurs().front();
  const TCardinalDynArray salles = e.Salles(membre);
  ASSERT_EQ(salles.size(), 2u);
  EXPECT_TRUE(std::find(salles.begin(), salles.end(), b2) != salles.end());
  // The order of the relation is not assumed: whichever of the two rooms is not B2 has to be A1.
  const uint32_t a1 = salles[0] == b2 ? salles[1] : salles[0];
  EXPECT_EQ(p.B.XiRessource()->Lire(a1).Nom, QStringLiteral("A1"));
  const uint32_t groupe = p.B.Requetes().Salles->GetGroupeDeSalles(a1);
  // Zero means the room has no group; stopping here avoids reading a record that does not exist.
  ASSERT_NE(groupe, 0u);
  EXPECT_EQ(p.B.XiRessource()->Lire(groupe).Nom, QStringLiteral("Bât"));
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un groupe de salles a été ajouté"))) << i.Rapport().toStdString();
}

// The password is compared through its enciphered form: the same password
// again changes nothing.
TEST(Logisticiens, MotDePasse) {
  TPlanningImportEssai p;
  TPersonnelEssai e{p};
  const uint32_t m = e.Membre(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const QStringList chemins{"IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM", "MDP"};
  Import i(p.B);
  EXPECT_EQ(i.Importer(chemins, {{"Martin", "Paul", "motdepasse1"}}), 1);
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une modification a été réalisée"))) << i.Rapport().toStdString();
  EXPECT_FALSE(i.Rapport().contains(QStringLiteral("motdepasse1")));
  // The password is not in the staff record but in an authentication record linked to it, 0 when
  // there is none.
  const uint32_t ligne = p.B.Requetes().Personnel->GetAuthentifiantDePersonnel(m);
  ASSERT_NE(ligne, 0u);
  EXPECT_TRUE(p.B.XiAuthentifiant()->Lire(ligne).MotDePasse.EgalAValeurEnClair(QStringLiteral("motdepasse1")));
  // The second import runs on the same base with the same password: the line is accepted, yet the
  // report must not speak of a modification.
  Import encore(p.B);
  EXPECT_EQ(encore.Importer(chemins, {{"Martin", "Paul", "motdepasse1"}}), 1);
  EXPECT_FALSE(encore.Rapport().contains(QStringLiteral("modification"))) << encore.Rapport().toStdString();
}

// A line whose writes are all refused (here a user without the right to
// change staff) is accepted, changes nothing, and counts among the lines not
// processed correctly.
TEST(Logisticiens, LigneDontToutesLesEcrituresEchouent) {
  TPlanningImportEssai p;
  TPersonnelEssai e{p};
  const uint32_t m = e.Membre(QStringLiteral("Martin"), QStringLiteral("Paul"));
  // The member is created before this profile is connected, because creating one goes through the
  // staff service too.
  p.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Consult, {});
  Import i(p.B, false);
  // Two values differ from the stored ones, so two writes are tried and both refused; with one
  // success the line would not count as badly processed.
  EXPECT_EQ(i.Importer({"IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM", "EMAIL", "FIXE"},
                       {{"Martin", "Paul", "paul@x.fr", "0102030405"}}),
            1);
  EXPECT_TRUE(p.B.XiPersonnel()->Lire(m).Email.isEmpty());
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une ligne n'a pas été traitée correctement")))
      << i.Rapport().toStdString();
  // A line with nothing to write is no line in error.
  Import rien(p.B, false);
  EXPECT_EQ(rien.Importer({"IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM"}, {{"Martin", "Paul"}}), 1);
  EXPECT_FALSE(rien.Rapport().contains(QStringLiteral("traitée"))) << rien.Rapport().toStdString();
}

// Exports a base, imports the result into an empty one and exports that again: the two exports
// must be identical.
TEST(Logisticiens, ExportEtAllerRetour) {
  TPlanningImportEssai source;
  TPersonnelEssai e{source};
  const uint32_t m = e.Membre(QStringLiteral("Martin"), QStringLiteral("Paul"));
  source.Service<IServicePersonnel>()->ModifierEmail(m, QStringLiteral("paul@x.fr"));
  source.Service<IServicePersonnel>()->ModifierTelephonePortableNumero(m, QStringLiteral("0612345678"));
  e.CAS(m, QStringLiteral("cas.paul"));
  const uint32_t a1 = source.Salle(QStringLiteral("A1"));
  // A1 belongs to a group and B2 to none, which covers both written forms in one cell: "<Bât>A1,
  // B2".
  source.GroupeDeSalles(QStringLiteral("Bât"), 2, {a1});
  const uint32_t b2 = source.Salle(QStringLiteral("B2"));
  const uint32_t salles[] = {a1, b2};
  source.Service<IServicePersonnel>()->AssocierLesSalles(m, salles);
  // Durand is created after Martin and comes out second: the export does not sort by name.
  e.Membre(QStringLiteral("Durand"), QStringLiteral("Luc"));
  const QStringList colonnes{"NUMERO", "NOM", "PRENOM", "CAS", "EMAIL", "MOBILE", "Salles"};
  const auto lignes = Export(source.B, colonnes).Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], (QStringList{"1", "Martin", "Paul", "cas.paul", "paul@x.fr", "0612345678", "<Bât>A1, B2"}));
  EXPECT_EQ(lignes[1].mid(0, 3), (QStringList{"2", "Durand", "Luc"}));

  TPlanningImportEssai cible;
  std::vector<QStringList> tuples;
  // Drops NUMERO, which is a position and not a value to import; the remaining cells follow the
  // order of the paths below.
  for (const QStringList& l : lignes) tuples.push_back(l.mid(1));
  Import i(cible.B);
  // There is no NewCAS column here, yet the final comparison expects "cas.paul": the login used
  // for the search is also given to the member created.
  EXPECT_EQ(i.Importer({"IdOuNom~NomEtPrenom~NOM", "IdOuNom~NomEtPrenom~PRENOM", "IdOuNom~CAS", "EMAIL", "MOBILE",
                        "Salles"},
                       tuples),
            2);
  // NUMERO is compared too, so the import must also keep the order of the lines.
  EXPECT_EQ(Export(cible.B, colonnes).Lignes(), lignes);
}

}  // namespace logisticiens_test
}  // namespace ks
