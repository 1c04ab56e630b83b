// The internships' tables (companies, masters, internships) exported and
// imported on planning bases with the real companies', masters', internships'
// and students' services.
#include "importexport/tables/Stages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/RoutinesTexte.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/parametres/TypesParametres.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {
namespace stages_test {
using test::TPlanningImportEssai;

struct TStagesEssai {
  TPlanningImportEssai& P;
  uint32_t Entreprise(const QString& ANom, const QString& ACodePostal = {}) {
    uint32_t n = 0;
    P.Service<IServiceEntreprise>()->Creer(ANom, n);
    if (!ACodePostal.isEmpty()) P.Service<IServiceEntreprise>()->ModifierCodePostal(n, ACodePostal);
    return n;
  }
  uint32_t Maitre(const QString& ANom, const QString& APrenoms, uint32_t AEntreprise) {
    uint32_t n = 0;
    P.Service<IServiceMaitreDeStage>()->Creer(ANom, APrenoms, AEntreprise, n);
    return n;
  }
  uint32_t Stage(uint32_t AEleve, uint32_t AEntreprise, uint32_t AMaitre) {
    uint32_t n = 0;
    P.Service<IServiceStage>()->CreerStage(AEleve, AEntreprise, AMaitre, n);
    return n;
  }
  uint32_t Avantage(const QString& ALibelle) {
    uint32_t n = 0;
    P.Service<IServiceAvantageEnNature>()->Creer(ALibelle, n);
    return n;
  }
  uint32_t Eleve(const QString& ANom, const QString& APrenom, TDateTime ANaissance = 0) {
    uint32_t n = 0;
    P.Service<IServiceEleve>()->Creer(ANom, APrenom, ANaissance, false, n);
    return n;
  }
  TypeEntreprise LireEntreprise(uint32_t A) { return P.B.XiEntreprise()->Lire(A); }
  TypeStage LireStage(uint32_t A) { return P.B.XiStage()->Lire(A); }
  int32_t NbEntreprises() { return P.B.XiEntreprise()->NombreArticles(); }
  int32_t NbMaitres() { return P.B.XiMaitreDeStage()->NombreArticles(); }
  int32_t NbStages() { return P.B.XiStage()->NombreArticles(); }
  TCardinalDynArray Entreprises() { return P.B.XiEntreprise()->Index(0)->TousLesNumeros(); }
  QStringList LibellesAvantages(uint32_t AStage) {
    QStringList libelles;
    for (const uint32_t a : P.B.XiRelationStageAvantageEnNature()->NumerosAvantagesDuStage(AStage))
      libelles << P.B.XiAvantageEnNature()->Lire(a).Libelle;
    libelles.sort();
    return libelles;
  }
};

using ExportEntreprises = essai::TExportTableEssai<TExportEntreprise>;
using ExportMaitres = essai::TExportTableEssai<TExportMaitreDeStage>;
using ExportStages = essai::TExportTableEssai<TExportStagiaire>;

TEST(Stages, VuesDesTables) {
  const auto vue = VueChampsStages();
  ASSERT_EQ(vue.size(), 53u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'enregistrement"));
  EXPECT_EQ(vue[33].NomRef, QStringLiteral("E_Adr4"));
  EXPECT_EQ(vue[52].NomRef, QStringLiteral("R_Email"));
  const auto avec = [](const std::vector<TypeViewImportExportChamp>& AVue, const char* ANom) {
    return std::any_of(AVue.begin(), AVue.end(), [&](const auto& v) { return v.NomRef == QLatin1String(ANom); });
  };
  const auto exportStages = TExportStagiaire::ConstruireListeViewChamps();
  EXPECT_TRUE(avec(exportStages, "NOM_ETU"));
  EXPECT_TRUE(avec(exportStages, "UID_TUT"));
  EXPECT_TRUE(avec(exportStages, "NOM_RES"));
  // The fourth address column is named as the exports always named it.
  TPlanningImportEssai p;
  ExportEntreprises e(p.B, {"E_Adr4"});
  EXPECT_EQ(e.Export->GetChampParPath(QStringLiteral("E_Adr4"))->GetNomColonne(), QStringLiteral("ENT_EDR4"));
}

// Companies in name order, one line per family line numbered n.001, n.002
// with the company's columns repeated; no company, no line.
TEST(Stages, ExportDesEntreprisesEtDesMaitres) {
  TPlanningImportEssai p;
  TStagesEssai s{p};
  EXPECT_TRUE(ExportEntreprises(p.B, {"NUMERO", "RaisonSoc"}).Lignes().empty());
  const uint32_t zeta = s.Entreprise(QStringLiteral("Zeta"), QStringLiteral("75001"));
  const uint32_t acme = s.Entreprise(QStringLiteral("Acme"), QStringLiteral("69002"));
  p.Service<IServiceEntreprise>()->ModifierNomResponsable(acme, QStringLiteral("Durand"));
  const uint32_t secteur = p.Famille(QStringLiteral("Secteur"), {TypeGenreFamilles::GF_Entreprises});
  const uint32_t taille = p.Famille(QStringLiteral("Taille"), {TypeGenreFamilles::GF_Entreprises});
  uint32_t lien = 0;
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(p.SousFamille(secteur, QStringLiteral("Chimie")),
                                                          TypeGenreFamilles::GF_Entreprises, acme, lien);
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(p.SousFamille(taille, QStringLiteral("PME")),
                                                          TypeGenreFamilles::GF_Entreprises, acme, lien);
  ExportEntreprises e(p.B, {"NUMERO", "RaisonSoc", "E_CP", "RESPONSABLE~R_Nom", "E_FAMILLES"});
  e.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0].mid(0, 4), (QStringList{"1.001", "Acme", "69002", "Durand"}));
  EXPECT_EQ(lignes[1].mid(0, 4), (QStringList{"1.002", "Acme", "69002", "Durand"}));
  EXPECT_NE(lignes[0][4], lignes[1][4]);
  EXPECT_EQ(lignes[2].mid(0, 4), (QStringList{"2.001", "Zeta", "75001", ""}));

  // Masters in the order of their company's name.
  s.Maitre(QStringLiteral("Petit"), QStringLiteral("Léa"), zeta);
  s.Maitre(QStringLiteral("Grand"), QStringLiteral("Jean"), acme);
  const auto maitres = ExportMaitres(p.B, {"NUMERO", "M_NOM", "M_PRENOM", "RaisonSoc"}).Lignes();
  ASSERT_EQ(maitres.size(), 2u);
  EXPECT_EQ(maitres[0], (QStringList{"1", "Grand", "Jean", "Acme"}));
  EXPECT_EQ(maitres[1], (QStringList{"2", "Petit", "Léa", "Zeta"}));
}

// An internship's student, periods, pay, currency, benefits and groups.
TEST(Stages, ExportDesStages) {
  TPlanningImportEssai p;
  TStagesEssai s{p};
  const uint32_t eleve = s.Eleve(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const uint32_t autre = s.Eleve(QStringLiteral("Durand"), QStringLiteral("Luc"));
  const uint32_t acme = s.Entreprise(QStringLiteral("Acme"));
  const uint32_t mds = s.Maitre(QStringLiteral("Grand"), QStringLiteral("Jean"), acme);
  const uint32_t stage = s.Stage(eleve, acme, mds);
  const uint32_t nu = s.Stage(autre, acme, mds);
  const Ptr<IServiceStage> service = p.Service<IServiceStage>();
  service->ModifierSujet(stage, QStringLiteral("Chimie fine"));
  service->ModifierRemuneration(stage, 600);
  service->ModifierDevise(stage, TypeDevise::DCH_EuroEnLettres);
  const uint32_t avantages[] = {s.Avantage(QStringLiteral("Repas")), s.Avantage(QStringLiteral("Logement"))};
  service->ModifierAvantagesEnNature(stage, avantages, {});
  service->ModifierDates(stage, {CreerIntervalleDateTime(EncodeDate(2024, 9, 1), EncodeDate(2024, 9, 15))});
  service->ModifierDevise(nu, TypeDevise::DCH_Dollar);
  const auto lignes = ExportStages(p.B, {"NUMERO", "S_Eleve~NOM_ETU", "SUJET", "Dates", "Paye", "Devise", "Avantages",
                                         "ENTREPRISE~RaisonSoc", "MDS~M_NOM"})
                          .Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  const QStringList& l = lignes[0][1] == QStringLiteral("Martin") ? lignes[0] : lignes[1];
  const QStringList& m = lignes[0][1] == QStringLiteral("Martin") ? lignes[1] : lignes[0];
  EXPECT_EQ(l.mid(1), (QStringList{"Martin", "Chimie fine", "du 01/09/24 au 15/09/24", "600,00", "euros",
                                   "Repas, Logement", "Acme", "Grand"}));
  EXPECT_EQ(m[5], QStringLiteral("$"));
  EXPECT_EQ(m[6], QString());
}

}  // namespace stages_test
}  // namespace ks
