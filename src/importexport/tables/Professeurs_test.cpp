// The teachers table's export and import on planning bases with the real
// teachers', subjects', promotions' and hourly costs' services.
#include "importexport/tables/Professeurs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_CoutHoraire.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace professeurs_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportProfesseur>;
using OOT = TypeOptionOperationTableau;

struct TProfsEssai {
  TPlanningImportEssai& P;
  uint32_t Cout(double AValeur) {
    uint32_t n = 0;
    P.Service<IServiceCoutHoraire>()->Creer(AValeur, n);
    return n;
  }
  void CoutDefaut(uint32_t AProf, uint32_t ACout) { P.Service<IServiceProfesseur>()->ModifierCoutParDefaut(AProf, ACout); }
  void CoutPromo(uint32_t AProf, uint32_t APromo, uint32_t ACout) {
    const uint32_t promos[] = {APromo}, couts[] = {ACout};
    P.Service<IServiceProfesseur>()->AffecterCoutPromo(AProf, promos, couts);
  }
  void Diplome(uint32_t AProf, uint32_t APromo) {
    const uint32_t profs[] = {AProf};
    P.Service<IServiceProfesseur>()->AjouterDiplomePreferentielTableau(profs, APromo, OOT::OOT_AnnulerSiErreur);
  }
  void Coordinateur(uint32_t AProf, uint32_t APromo) {
    const uint32_t promos[] = {APromo};
    P.Service<IServiceClasse>()->ModifierCoordinateurDuTableau(promos, AProf, OOT::OOT_AnnulerSiErreur);
  }
  TCardinalDynArray Coordonnees(uint32_t AProf) {
    return P.B.XiRelationCoordinateurPromotion()->NumerosPromotionsDuCoordinateur(AProf);
  }
  QString CAS(uint32_t AProf) { return P.B.RequetesVisu().Professeur->GetIdentifiantCAS(AProf); }
  int32_t Nombre() { return int32_t(P.B.XiRessource()->IdentsParGenre(TypeGenreRessource::Professeur).size()); }
  // The teacher's (promotion, cost) relations, as "promotion=cost".
  QStringList RelationsCout(uint32_t AProf) {
    QStringList relations;
    TXiRelationCoutProfesseur& r = *P.B.XiRelationCoutProfesseur();
    for (const uint32_t n : r.IdentsParProfesseur(AProf)) {
      const TypeRelationCoutProfesseur c = r.Lire(n);
      relations.append(QStringLiteral("%1=%2").arg(c.NumeroPromotion).arg(P.B.XiCoutHoraire()->Lire(c.NumeroCout).Valeur));
    }
    return relations;
  }
};

// The codes a run reported, for a failure's message.
std::string CodesRapportes(const std::vector<essai::TCodeEssai>& ACodes) {
  QStringList texte;
  for (const essai::TCodeEssai& c : ACodes)
    texte.append(QStringLiteral("%1@%2: %3").arg(c.Code).arg(c.Tuple).arg(c.Textes.join(u'|')));
  return texte.join(u'\n').toStdString();
}

QStringList Noms(const std::vector<TypeViewImportExportChamp>& AVue) {
  QStringList noms;
  for (const TypeViewImportExportChamp& l : AVue) noms.append(l.NomRef);
  return noms;
}

// The 58 rows, the sub-field rows after their roots, the computed rows
// blanked for an automatic export, the reserved columns declared only for an
// administrator's or an automatic import.
TEST(Professeurs, VuesEtChampsDeclares) {
  const auto brute = VueChampsProfesseurs();
  ASSERT_EQ(brute.size(), 58u);
  EXPECT_EQ(brute[0].NomAffichage, QStringLiteral("N° d'enseignant"));
  EXPECT_EQ(brute[1].NomRef, QStringLiteral("PROF"));
  EXPECT_TRUE(brute[1].NomAffichage.isEmpty());
  EXPECT_EQ(brute[57].NomRef, QStringLiteral("T3REALPER"));
  const QStringList vue = Noms(TExportProfesseur::ConstruireListeViewChamps(false));
  for (const char* nom : {"NOM_ENS", "CAS_ENS", "Code_ENS", "NOM_MAT", "Code_MAT", "NOMO_DIP", "CHDefo", "CHCout"})
    EXPECT_TRUE(vue.contains(QString::fromLatin1(nom))) << nom;
  EXPECT_EQ(vue.indexOf(QStringLiteral("NOM_ENS")), vue.indexOf(QStringLiteral("PROF")) + 2);
  EXPECT_EQ(vue.indexOf(QStringLiteral("CHDefo")), vue.indexOf(QStringLiteral("CoutH")) + 1);
  const auto automatique = TExportProfesseur::ConstruireListeViewChamps(true);
  ASSERT_EQ(int32_t(automatique.size()), vue.size());
  int32_t blancs = 0;
  for (const TypeViewImportExportChamp& l : automatique) blancs += l.NomRef.isEmpty() && l.TailleFixe == 0 ? 1 : 0;
  EXPECT_EQ(blancs, 11);
  for (const char* nom : {"AN_TAUX", "PER_VOL", "CAnnuel", "CPeriode", "TOTAL", "POND", "ECART"})
    EXPECT_FALSE(Noms(automatique).contains(QString::fromLatin1(nom))) << nom;
  const auto categories = CategoriesProfesseurs();
  ASSERT_EQ(categories.size(), 18u);
  EXPECT_EQ(categories[14].NomRef, QStringLiteral("AvecSMS"));
  EXPECT_EQ((*categories[14].Categorie)(), QStringLiteral("Coordonnées"));
  EXPECT_EQ((*categories[17].Categorie)(), QStringLiteral("Coût horaire"));

  TPlanningImportEssai p;
  Export e(p.B, {});
  EXPECT_EQ(e.Export->GetChampParPath(QStringLiteral("T1PERIODE")), nullptr);
  EXPECT_NE(e.Export->GetChampParPath(QStringLiteral("CoutH~CHCout")), nullptr);
}

// The cost pairs: the default cost for no promotion and for each promotion
// linked to the teacher, a specific cost apart, in the costs' order; the
// costs written with the separator that is not the list separator, through a
// copy of the settings.
TEST(Professeurs, CoutsHorairesExportes) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const uint32_t sans = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Luc"));
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  const uint32_t p2 = p.Promotion(QStringLiteral("P2"));
  const uint32_t td = p.TD(p.Partition(p1, QStringLiteral("Groupes")), QStringLiteral("TD1"));
  e.CoutDefaut(prof, e.Cout(42.5));
  e.Diplome(prof, p1);
  e.Diplome(prof, p2);
  e.Diplome(prof, td);
  e.CoutPromo(prof, p2, e.Cout(30));
  struct Cas {
    QChar Decimal, Liste;
    uint32_t Prof;
    QString Defaut, Promos, Couts;
  } const cas[] = {
      {u',', u';', prof, "42,50", "P2; ; P1; Groupes - P1 - TD1", "30,00; 42,50; 42,50; 42,50"},
      {u',', u',', prof, "42,50", "P2, , P1, Groupes - P1 - TD1", "30.00, 42.50, 42.50, 42.50"},
      {u'.', u'.', prof, "42.50", "P2. . P1. Groupes - P1 - TD1", "30,00. 42,50. 42,50. 42,50"},
      {u'.', u';', prof, "42.50", "P2; ; P1; Groupes - P1 - TD1", "30.00; 42.50; 42.50; 42.50"},
      {u',', u',', sans, "", "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Decimal).arg(c.Liste).arg(c.Prof).toStdString());
    TFormatSettings reglages = essai::ReglagesFrancaisEssai();
    reglages.DecimalSeparator = c.Decimal;
    essai::TReglagesChampsEssai pose(reglages);
    TOptionsFormatImportExport format;
    format.SetSeparateurListe(c.Liste);
    TChampExportCoutHoraire champ(QStringLiteral("CoutH"));
    champ.SetValeursPourLeProf(p.B, c.Prof, format);
    EXPECT_EQ(champ.Val(), int32_t(c.Prof));
    QVariant v;
    champ.Defaut()->GetAs(v, format);
    EXPECT_EQ(v.toString(), c.Defaut);
    champ.Promotions()->GetAs(v, format);
    EXPECT_EQ(v.toString(), c.Promos);
    champ.Couts()->GetAs(v, format);
    EXPECT_EQ(v.toString(), c.Couts);
    // nothing shared was switched
    EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, c.Decimal);
  }
}

// The export's rows: identity, contact details, limits in slots, the
// contribution from minutes, subjects, linked and coordinated promotions;
// only an automatic export lists the teachers.
TEST(Professeurs, LignesExportees) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("MP"));
  p.Professeur(QStringLiteral("Durand"), QStringLiteral("Luc"));
  const Ptr<IServiceProfesseur> service = p.Service<IServiceProfesseur>();
  service->ModifierCivilite(prof, p.Civilite(QStringLiteral("M.")));
  service->ModifierAdresse1(prof, QStringLiteral("1 rue A"));
  bool cree = false;
  service->ModifierVille(prof, ChercherOuCreerLieu(p.B, QStringLiteral("Lyon"), cree));
  service->ModifierTelephoneBureau(prof, QStringLiteral("0102030405"));
  service->ModifierQuotiteService(prof, 630);
  service->ModifierMaxHeuresJour(prof, 4);
  p.LoginCAS(prof, QStringLiteral("cas.paul"));
  p.AjouterMatiere(prof, p.Matiere(QStringLiteral("Maths"), QStringLiteral("MA")));
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  e.Diplome(prof, p1);
  e.Coordinateur(prof, p1);
  ASSERT_EQ(e.Coordonnees(prof), (TCardinalDynArray{p1}));
  const QStringList colonnes{"NUMERO", "PROF~Civ_ENS", "PROF~NOM_ENS", "PROF~PRENOM_ENS", "PROF~CAS_ENS",
                             "PROF~Code_ENS", "ADRESSE1", "VILLE", "TELBuro", "APPORT", "MHJ", "MATIERE~NOM_MAT",
                             "Diplomes~NOMO_DIP", "CoordPeda"};
  EXPECT_TRUE(Export(p.B, colonnes, false).Lignes().empty());
  const auto lignes = Export(p.B, colonnes).Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "", "Durand"}));
  EXPECT_EQ(lignes[1], (QStringList{"2", "M.", "Martin", "Paul", "cas.paul", "MP", "1 rue A", "Lyon", "0102030405",
                                    "10h30", "1h00", "Maths", "P1", "P1"}));
}

}  // namespace professeurs_test
}  // namespace ks
