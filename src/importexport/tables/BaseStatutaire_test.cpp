// The statutory base and the calendars, exported and imported on planning
// bases with their real services.
#include "importexport/tables/BaseStatutaire.h"

#include <gtest/gtest.h>

#include "importexport/tables/Calendriers.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {
namespace base_statutaire_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportBaseStatutaire>;
using Import = essai::TImportTableEssai<TImportBaseStatutaire>;

// A status of 300 hours: T1 200 h, T3 20 h, so a ratio of 80 / 200; at most
// 10 h of T1 a week and 20 h a cycle.
uint32_t Certifie(TPlanningImportEssai& p) {
  uint32_t statut = 0;
  auto service = p.Service<IServiceStatutProfesseur>();
  service->Creer(QStringLiteral("Certifié"), 18000, 12000, 1200, statut);
  service->ModifierMaxT1ParSemaine(statut, 600);
  service->ModifierMaxT1ParCycle(statut, 1200);
  return statut;
}

TEST(BaseStatutaire, VueAvecLesColonnesDeLEnseignant) {
  const auto vue = TExportBaseStatutaire::ConstruireListeViewChamps();
  ASSERT_GE(vue.size(), 16u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'enseignant"));
  EXPECT_EQ(vue[1].NomRef, QStringLiteral("Profs"));
  EXPECT_EQ(vue.back().NomRef, QStringLiteral("T1CYCLE"));
  EXPECT_EQ(vue.back().NomAffichage, QStringLiteral("Maximum cyclique"));
  EXPECT_GT(vue.size(), 16u);  // the teacher's sub-columns follow "Profs"
}

// An unknown teacher is refused with 201 and nothing is made; APPORT and
// STATUT alone recompute T1, T2, T3 and the maxima from the status; the same
// line again is refused with 200; "T3 réel" sets the real calculation; an
// unknown status is refused with its message, in a simulation too.
TEST(BaseStatutaire, ImportSurLesEnseignantsExistants) {
  TPlanningImportEssai p;
  const uint32_t statut = Certifie(p);
  const uint32_t durand = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Jean"));
  const int32_t ressources = TPlanningImportEssai::Nombre(p.B.XiRessource());
  const QStringList chemins{"NOM", "PRENOM", "APPORT", "STATUT", "MODE"};

  Import i(p.B);
  EXPECT_EQ(i.Importer(chemins, {{"Dupont", "Jean", "300h", "Certifié", ""},
                                 {"Durand", "Jean", "300h", "Certifié", ""},
                                 {"Durand", "Jean", "300h", "Certifié", ""},
                                 {"Durand", "Jean", "", "Inconnu", ""}}),
            1);
  EXPECT_EQ(i.CodesDe(1), (std::vector<int32_t>{cCodeEnseignantInconnu, CIE_TupleRefuse}));
  EXPECT_TRUE(i.CodesDe(2).empty());
  EXPECT_EQ(i.CodesDe(3), (std::vector<int32_t>{cCodeBaseStatutaireInchangee, CIE_TupleRefuse}));
  EXPECT_EQ(i.CodesDe(4), (std::vector<int32_t>{cCodeMessageLigne, CIE_TupleRefuse}));
  for (const essai::TCodeEssai& c : i.Codes)
    if (c.Code == cCodeMessageLigne)
      EXPECT_EQ(c.Textes, QStringList{QStringLiteral("Le statut \"Inconnu\" n'existe pas")});
  EXPECT_EQ(TPlanningImportEssai::Nombre(p.B.XiRessource()), ressources);

  const TypeRessource r = p.Ressource(durand);
  EXPECT_EQ(r.NumeroStatut, statut);
  EXPECT_EQ(r.QuotiteService, 18000);
  EXPECT_EQ(r.QuotiteT1, 12000);
  EXPECT_EQ(r.QuotiteT2, 4800);  // 12000 x (18000 - 12000 - 1200) / 12000
  EXPECT_EQ(r.QuotiteT3, 1200);
  EXPECT_EQ(r.QuotiteT1MaxHebdo, 600);
  EXPECT_EQ(r.QuotiteT1MaxCycle, 1200);
  EXPECT_EQ(r.NombreMoisDeTravail, p.B.StatutProfesseurModele()->NbMoisParDefaut());
  EXPECT_EQ(r.ModeCalculHS, TypeModeCalculHS::AvecT3Min);

  Import mode(p.B);
  EXPECT_EQ(mode.Importer({"NOM", "PRENOM", "MODE", "T1"}, {{"Durand", "Jean", "T3 réel", "150h"}}), 1);
  const TypeRessource apres = p.Ressource(durand);
  EXPECT_EQ(apres.ModeCalculHS, TypeModeCalculHS::CalculReel);
  EXPECT_EQ(apres.QuotiteT1, 9000);
  EXPECT_EQ(apres.QuotiteT2, 3600);
  // Without STATUT the service falls back on the default status's.
  TXiStatutProfesseur& statuts = *p.B.XiStatutProfesseur();
  EXPECT_EQ(apres.QuotiteService, statuts.Lire(statuts.NumeroStatutParDefaut()).Quotite);
  EXPECT_EQ(apres.QuotiteT3, apres.QuotiteService - 9000 - 3600);

  Import simulation(p.B);
  simulation.Import->SetEnSimulation(true);
  EXPECT_EQ(simulation.Importer({"NOM", "STATUT"}, {{"Personne", ""}, {"Durand", "Inconnu"}}), 1);
  EXPECT_EQ(simulation.CodesDe(2), (std::vector<int32_t>{cCodeMessageLigne, CIE_TupleRefuse}));
}

// Exported in the person index's order, then imported into another base
// holding the same teachers and statuses: the same lines come out.
TEST(BaseStatutaire, AllerRetourDansUneAutreBase) {
  const QStringList colonnes{"NUMERO", "Profs~NOM_ENS", "Profs~PRENOM_ENS", "APPORT", "NBMOIS",
                             "APPORTMOI", "MODE", "STATUT", "COEFF", "T1HEBDO", "T1CYCLE"};
  TPlanningImportEssai source;
  Certifie(source);
  source.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"));
  source.Professeur(QStringLiteral("Durand"), QStringLiteral("Jean"));
  Import preparation(source.B);
  ASSERT_EQ(preparation.Importer({"NOM", "PRENOM", "APPORT", "STATUT", "MODE", "NBMOIS", "APPORTMOI"},
                                 {{"Durand", "Jean", "300h", "Certifié", "T3 réel", "10", "30h"},
                                  {"Martin", "Paul", "250h", "Certifié", "", "9", ""}}),
            2);
  Export e(source.B, colonnes);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "Durand", "Jean"}));
  EXPECT_EQ(lignes[0][6], QStringLiteral("CalculReel"));
  EXPECT_EQ(lignes[0][7], QStringLiteral("Certifié"));
  EXPECT_EQ(lignes[0][8], QStringLiteral("40,00"));
  EXPECT_EQ(lignes[1][6], QStringLiteral("AvecT3Min"));
  // A manual export lists nobody.
  EXPECT_TRUE(Export(source.B, colonnes, false).Lignes().empty());

  TPlanningImportEssai cible;
  Certifie(cible);
  cible.Professeur(QStringLiteral("Durand"), QStringLiteral("Jean"));
  cible.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"));
  std::vector<QStringList> tuples;
  for (const QStringList& l : lignes) tuples.push_back({l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[9], l[10]});
  Import i(cible.B);
  EXPECT_EQ(i.Importer({"NOM", "PRENOM", "APPORT", "NBMOIS", "APPORTMOI", "MODE", "STATUT", "T1HEBDO", "T1CYCLE"},
                       tuples),
            2);
  EXPECT_EQ(Export(cible.B, colonnes).Lignes(), lignes);
}

// --- calendars ---

using ExportCal = essai::TExportTableEssai<TExportCalendrier>;
using ImportCal = essai::TImportTableEssai<TImportCalendrier>;

// A new calendar comes without its default periods, its periods in the
// order of the lines; an existing period keeps its label and order and
// takes the new weeks; a simulation makes nothing.
TEST(Calendriers, ImportDesPeriodes) {
  TPlanningImportEssai p;
  const uint32_t annuel = p.Calendrier(QStringLiteral("Annuel"));
  const uint32_t s1 = p.Periode(annuel, QStringLiteral("S1"), test::Semaines({1, 2}), 7);
  const QStringList chemins{"NOM", "PERIODE", "DOMAINE"};

  ImportCal simulation(p.B);
  simulation.Import->SetEnSimulation(true);
  EXPECT_EQ(simulation.Importer(chemins, {{"Trimestres", "T1", "[1..4]"}}), 1);
  EXPECT_EQ(ChercherCalendrier(p.B, QStringLiteral("Trimestres")), 0u);

  ImportCal i(p.B);
  EXPECT_EQ(i.Importer(chemins, {{"Trimestres", "T1", "[1..4]"},
                                 {"Trimestres", "T2", "[5..8]"},
                                 {"Annuel", "S1", "[3,4]"}}),
            3);
  const uint32_t trimestres = ChercherCalendrier(p.B, QStringLiteral("Trimestres"));
  ASSERT_NE(trimestres, 0u);
  TXiPeriode& periodes = *p.B.XiPeriode();
  const TCardinalDynArray siennes = periodes.IdentsParCalendrier(trimestres);
  ASSERT_EQ(siennes.size(), 2u);
  EXPECT_EQ(periodes.Lire(siennes[0]).Libelle, QStringLiteral("T1"));
  EXPECT_EQ(periodes.Lire(siennes[0]).Ordre, 1u);
  EXPECT_EQ(periodes.Lire(siennes[1]).Ordre, 2u);
  EXPECT_TRUE(periodes.Lire(siennes[1]).Domaine == test::Semaines({5, 6, 7, 8}));
  const TypePeriode modifiee = periodes.Lire(s1);
  EXPECT_EQ(modifiee.Libelle, QStringLiteral("S1"));
  EXPECT_EQ(modifiee.Ordre, 7u);
  EXPECT_TRUE(modifiee.Domaine == test::Semaines({3, 4}));
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un calendrier a été ajoutée"))) << i.Rapport().toStdString();
}

TEST(Calendriers, AllerRetourDansUneBaseVide) {
  TPlanningImportEssai source;
  const uint32_t annuel = source.Calendrier(QStringLiteral("Annuel"));
  source.Periode(annuel, QStringLiteral("P1"), test::Semaines({1, 2}), 81);
  source.Periode(annuel, QStringLiteral("P2"), test::Semaines({3, 5}), 82);
  const QStringList colonnes{"NUMERO", "NOM", "PERIODE", "DOMAINE"};
  const auto lignes = ExportCal(source.B, colonnes).Lignes();
  ASSERT_GE(lignes.size(), 2u);
  std::vector<QStringList> annuelles;
  for (const QStringList& l : lignes)
    if (l[2].startsWith(u'P')) annuelles.push_back(l);
  ASSERT_EQ(annuelles.size(), 2u);
  EXPECT_EQ(annuelles[0].mid(1), (QStringList{"Annuel", "P1", "[1..2]"}));
  EXPECT_EQ(annuelles[1].mid(1), (QStringList{"Annuel", "P2", "[3,5]"}));

  TPlanningImportEssai cible;
  std::vector<QStringList> tuples;
  for (const QStringList& l : annuelles) tuples.push_back(l.mid(1));
  ImportCal i(cible.B);
  EXPECT_EQ(i.Importer({"NOM", "PERIODE", "DOMAINE"}, tuples), 2);
  std::vector<QStringList> relues;
  for (const QStringList& l : ExportCal(cible.B, colonnes).Lignes())
    if (l[1] == QStringLiteral("Annuel")) relues.push_back(l.mid(1));
  // Made here, the calendar holds the imported periods alone, in order.
  EXPECT_EQ(relues, (std::vector<QStringList>{annuelles[0].mid(1), annuelles[1].mid(1)}));
}

}  // namespace base_statutaire_test
}  // namespace ks
