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

// The tests build small plannings, run the exports and imports of companies, masters and
// internships on them, and compare the rows, the reports and the stored records. TStagesEssai
// creates the data through the services and reads it back straight from the base's tables, so a
// check on an import does not depend on the export. It holds only a reference, so the planning has
// to be declared before it and outlive it. Exports give their rows through Lignes(), and imports
// take a list of column paths and rows in the same order through Importer, whose result is
// compared with the number of rows given. Plannings are not shared between tests, and a table of
// cases either builds a new one per case or uses a fresh company name.
struct TStagesEssai {
  TPlanningImportEssai& P;
  uint32_t Entreprise(const QString& ANom, const QString& ACodePostal = {}) {
    uint32_t n = 0;
    // The number comes back through n, which starts at 0, so a creation that sets no number hands
    // 0 to the test.
    P.Service<IServiceEntreprise>()->Creer(ANom, n);
    // An empty code skips the write altogether. The "ACME|" entries of EntrepriseTrouveeOuCreee
    // count on this to get a company without an address.
    if (!ACodePostal.isEmpty()) P.Service<IServiceEntreprise>()->ModifierCodePostal(n, ACodePostal);
    return n;
  }
  uint32_t Maitre(const QString& ANom, const QString& APrenoms, uint32_t AEntreprise) {
    uint32_t n = 0;
    P.Service<IServiceMaitreDeStage>()->Creer(ANom, APrenoms, AEntreprise, n);
    return n;
  }
  // The three numbers come from Eleve, Entreprise and Maitre, so those rows have to be made first.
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
  // ANaissance stays 0 for students whose birth date plays no part in the test.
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
  // The tests take front() of this list only once they have checked that the base holds a single
  // company.
  TCardinalDynArray Entreprises() { return P.B.XiEntreprise()->Index(0)->TousLesNumeros(); }
  // Goes through the relation table to get the benefits' numbers, then reads the label of each
  // one.
  QStringList LibellesAvantages(uint32_t AStage) {
    QStringList libelles;
    for (const uint32_t a : P.B.XiRelationStageAvantageEnNature()->NumerosAvantagesDuStage(AStage))
      libelles << P.B.XiAvantageEnNature()->Lire(a).Libelle;
    // Sorted so that the expected list does not depend on the order in which the relation gives
    // its rows.
    libelles.sort();
    return libelles;
  }
};

using ExportEntreprises = essai::TExportTableEssai<TExportEntreprise>;
using ExportMaitres = essai::TExportTableEssai<TExportMaitreDeStage>;
using ExportStages = essai::TExportTableEssai<TExportStagiaire>;
using ImportEntreprises = essai::TImportTableEssai<TImportEntreprise>;
using ImportMaitres = essai::TImportTableEssai<TIMportMaitreDeStage>;
using ImportStages = essai::TImportTableEssai<TImportStagiaire>;

// The columns of an internship line naming its student by name.
const QStringList cCheminsStage{"IDOUNOM~NomELEVE", "PrenomELEVE", "ENTREPRISE~RaisonSoc", "MDS~M_NOM",
                                "MDS~M_PRENOM"};

// Pins the size of the internships' view and three of its positions, the last being 52. A column
// added, removed or moved in that view shows up here.
TEST(Stages, VuesDesTables) {
  const auto vue = VueChampsStages();
  // An ASSERT, because the fixed indexes below would read past the end of a shorter view.
  ASSERT_EQ(vue.size(), 53u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'enregistrement"));
  EXPECT_EQ(vue[33].NomRef, QStringLiteral("E_Adr4"));
  EXPECT_EQ(vue[52].NomRef, QStringLiteral("R_Email"));
  // Looks for the reference name, the one used in column paths, and not for the displayed name.
  const auto avec = [](const std::vector<TypeViewImportExportChamp>& AVue, const char* ANom) {
    return std::any_of(AVue.begin(), AVue.end(), [&](const auto& v) { return v.NomRef == QLatin1String(ANom); });
  };
  const auto exportStages = TExportStagiaire::ConstruireListeViewChamps();
  EXPECT_TRUE(avec(exportStages, "NOM_ETU"));
  EXPECT_TRUE(avec(exportStages, "UID_TUT"));
  EXPECT_TRUE(avec(exportStages, "NOM_RES"));
  // The import has its own column list: NOM_ETU belongs to the export alone, and the import names
  // the student through paths such as IDOUNOM~NomELEVE.
  const auto importStages = TImportStagiaire::ConstruireListeViewChamps();
  EXPECT_TRUE(avec(importStages, "Libelle_TUT"));
  EXPECT_FALSE(avec(importStages, "NOM_ETU"));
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
  // Zeta is made before Acme, so the order expected below cannot come from the order of creation.
  const uint32_t zeta = s.Entreprise(QStringLiteral("Zeta"), QStringLiteral("75001"));
  const uint32_t acme = s.Entreprise(QStringLiteral("Acme"), QStringLiteral("69002"));
  p.Service<IServiceEntreprise>()->ModifierNomResponsable(acme, QStringLiteral("Durand"));
  // Two families with one subfamily each give Acme two values in E_FAMILLES, hence its two lines.
  // Zeta gets none.
  const uint32_t secteur = p.Famille(QStringLiteral("Secteur"), {TypeGenreFamilles::GF_Entreprises});
  const uint32_t taille = p.Famille(QStringLiteral("Taille"), {TypeGenreFamilles::GF_Entreprises});
  uint32_t lien = 0;
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(p.SousFamille(secteur, QStringLiteral("Chimie")),
                                                          TypeGenreFamilles::GF_Entreprises, acme, lien);
  p.Service<IServiceFamille>()->AjouterSousFamilleAElement(p.SousFamille(taille, QStringLiteral("PME")),
                                                          TypeGenreFamilles::GF_Entreprises, acme, lien);
  ExportEntreprises e(p.B, {"NUMERO", "RaisonSoc", "E_CP", "RESPONSABLE~R_Nom", "E_FAMILLES"});
  // Has to be set before Lignes() runs, since it turns the two family values into two lines, 1.001
  // and 1.002.
  e.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0].mid(0, 4), (QStringList{"1.001", "Acme", "69002", "Durand"}));
  EXPECT_EQ(lignes[1].mid(0, 4), (QStringList{"1.002", "Acme", "69002", "Durand"}));
  // Only the difference between the two family cells is checked, so the order of the families is
  // left free.
  EXPECT_NE(lignes[0][4], lignes[1][4]);
  // A company without a family still gives one line, numbered 2.001, and its missing manager gives
  // an empty cell.
  EXPECT_EQ(lignes[2].mid(0, 4), (QStringList{"2.001", "Zeta", "75001", ""}));

  // Masters in the order of their company's name.
  s.Maitre(QStringLiteral("Petit"), QStringLiteral("Léa"), zeta);
  s.Maitre(QStringLiteral("Grand"), QStringLiteral("Jean"), acme);
  // Petit was made first but comes second, because Acme sorts before Zeta.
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
  // This second internship gets neither subject, periods nor benefits, only a currency, to show
  // how missing values are exported.
  const uint32_t nu = s.Stage(autre, acme, mds);
  const Ptr<IServiceStage> service = p.Service<IServiceStage>();
  service->ModifierSujet(stage, QStringLiteral("Chimie fine"));
  service->ModifierRemuneration(stage, 600);
  service->ModifierDevise(stage, TypeDevise::DCH_EuroEnLettres);
  const uint32_t avantages[] = {s.Avantage(QStringLiteral("Repas")), s.Avantage(QStringLiteral("Logement"))};
  service->ModifierAvantagesEnNature(stage, avantages, {});
  // The exported text writes the year on two digits: 1 to 15 September 2024 becomes "du 01/09/24
  // au 15/09/24".
  service->ModifierDates(stage, {CreerIntervalleDateTime(EncodeDate(2024, 9, 1), EncodeDate(2024, 9, 15))});
  service->ModifierDevise(nu, TypeDevise::DCH_Dollar);
  const auto lignes = ExportStages(p.B, {"NUMERO", "S_Eleve~NOM_ETU", "SUJET", "Dates", "Paye", "Devise", "Avantages",
                                         "ENTREPRISE~RaisonSoc", "MDS~M_NOM"})
                          .Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  // The order of the two internships is not assumed. Martin's line is l wherever it stands, and
  // the other one is m.
  const QStringList& l = lignes[0][1] == QStringLiteral("Martin") ? lignes[0] : lignes[1];
  const QStringList& m = lignes[0][1] == QStringLiteral("Martin") ? lignes[1] : lignes[0];
  // mid(1) drops the line number, which depends on that order. The pay of 600 comes out with two
  // decimals as "600,00", and the currency spelled in letters as "euros".
  EXPECT_EQ(l.mid(1), (QStringList{"Martin", "Chimie fine", "du 01/09/24 au 15/09/24", "600,00", "euros",
                                   "Repas, Logement", "Acme", "Grand"}));
  // Cells 5 and 6 are "Devise" and "Avantages", counted from NUMERO at 0, so a column added before
  // them in the path list shifts both.
  EXPECT_EQ(m[5], QStringLiteral("$"));
  EXPECT_EQ(m[6], QString());
}

// A company is told apart from its namesakes by its address: ignoring case
// and accents, the only one of the name matches when it has no address; with
// several, the first with the same four values.
TEST(Stages, EntrepriseTrouveeOuCreee) {
  // The fifth case shows the limit of the address-less match: with ACME at 75001 and ACME without
  // an address, a line for 13001 takes neither, and a third company is made. In the second case
  // the address-less ACME is the only one of the name, so it is taken. In the last case the line
  // gives no postal code, and the first namesake is expected although it has 75001.
  struct Cas {
    const char* Nom;
    const char* CodePostal;
    QStringList Base;  // "name|postal code" of the companies made first
    int32_t Trouvee;   // its position in Base, -1: a new company
  } const cas[] = {
      {"ACME", "69002", {"ACME|75001"}, -1},
      {"Acme", "69002", {"ACME|"}, 0},
      {"Âcme", "69002", {"ACME|69002"}, 0},
      {"ACME", "69002", {"ACME|75001", "ACME|69002", "ACME|69002"}, 1},
      {"ACME", "13001", {"ACME|75001", "ACME|"}, -1},
      {"ACME", "", {"Acme|75001", "ACME|"}, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom + std::string(" ") + c.CodePostal);
    TPlanningImportEssai p;
    TStagesEssai s{p};
    std::vector<uint32_t> faites;
    // "ACME|75001" is cut into a name and a code, and "ACME|" gives an empty code. The numbers are
    // kept in the order of Base, so Trouvee can index them.
    for (const QString& e : c.Base)
      faites.push_back(s.Entreprise(e.section(u'|', 0, 0), e.section(u'|', 1, 1)));
    // Taken before the import, to be compared with the records after it. When Trouvee is -1 no
    // company is left out of that comparison, so a new company may not alter a namesake.
    const std::vector<TypeEntreprise> avant = [&] {
      std::vector<TypeEntreprise> v;
      for (const uint32_t n : faites) v.push_back(s.LireEntreprise(n));
      return v;
    }();
    ImportEntreprises i(p.B);
    // The line counts as imported whether its company was found or created, so only the number of
    // companies tells the two apart.
    EXPECT_EQ(i.Importer({"RaisonSoc", "E_CP"}, {{QString::fromUtf8(c.Nom), QString::fromUtf8(c.CodePostal)}}), 1);
    // For example, 69002 against the single ACME at 75001 expects 1 + 1 = 2 companies, while a
    // match keeps the size of Base.
    const int32_t attendues = int32_t(c.Base.size()) + (c.Trouvee < 0 ? 1 : 0);
    EXPECT_EQ(s.NbEntreprises(), attendues);
    if (c.Trouvee >= 0) {
      const TypeEntreprise e = s.LireEntreprise(faites[std::size_t(c.Trouvee)]);
      // In the second case the company found had no postal code, so this checks that it received
      // 69002 from the line. A line without a code has nothing to compare.
      if (*c.CodePostal) EXPECT_EQ(e.Adresse.CodePostal, QString::fromLatin1(c.CodePostal));
    }
    // Trimmed, in the find-or-create itself.
    if (c.Trouvee >= 0) {
      // Starts at true, so the check for false below passes only if the call has written it.
      bool cree = true;
      // This runs after the import, so the company found may have gained its postal code by then
      // and has to be found again with it. The spaces around the name must not matter.
      EXPECT_EQ(i.Import->TrouverOuCreerEntreprise(QStringLiteral("  ") + QString::fromUtf8(c.Nom) + QStringLiteral(" "),
                                                   {}, {}, QString::fromUtf8(c.CodePostal), 0, cree),
                faites[std::size_t(c.Trouvee)]);
      EXPECT_FALSE(cree);
    }
    // The others keep their postal code.
    for (std::size_t k = 0; k < faites.size(); ++k)
      if (int32_t(k) != c.Trouvee)
        EXPECT_EQ(s.LireEntreprise(faites[k]).Adresse.CodePostal, avant[k].Adresse.CodePostal);
  }
}

// The manager and the references of a company: created when missing, each
// value written when it differs; the same line again changes nothing.
TEST(Stages, ImportDesEntreprisesEtDesMaitres) {
  TPlanningImportEssai p;
  TStagesEssai s{p};
  const QStringList chemins{"RaisonSoc", "E_Ville", "E_ACTIVITE", "RESPONSABLE~R_Nom", "RESPONSABLE~R_Fonction",
                            "E_FAMILLES"};
  // The last cell names the family between angle brackets, then the subfamily. "Chimie" also
  // stands in the activity column, as a separate value.
  const QStringList ligne{"Acme", "Lyon", "Chimie", "Durand", "Directeur", "<Secteur>Chimie"};
  ImportEntreprises i(p.B);
  EXPECT_EQ(i.Importer(chemins, {ligne}), 1);
  ASSERT_EQ(s.NbEntreprises(), 1);
  const TypeEntreprise e = s.LireEntreprise(s.Entreprises().front());
  EXPECT_EQ(e.Responsable.Nom, QStringLiteral("Durand"));
  // The city, the activity and the function are stored as numbers of other rows, and 0 would mean
  // that nothing was linked.
  EXPECT_NE(e.Adresse.Ville, 0u);
  EXPECT_NE(e.NumeroActiviteEntreprise, 0u);
  EXPECT_NE(e.Responsable.NumeroFonction, 0u);
  // One message is expected for each row the line had to create, besides the company itself.
  for (const char* texte : {"Une entreprise a été ajoutée", "Une ville a été ajoutée", "Un domaine professionnel a été ajouté",
                            "Une fonction en entreprise a été ajoutée"})
    EXPECT_TRUE(i.Rapport().contains(QString::fromUtf8(texte))) << texte << "\n" << i.Rapport().toStdString();
  // A second import object starts with its own report, so the text checked covers this run alone.
  // Looking for "entreprise" also catches the message about a function in a company.
  ImportEntreprises encore(p.B);
  EXPECT_EQ(encore.Importer(chemins, {ligne}), 1);
  EXPECT_FALSE(encore.Rapport().contains(QStringLiteral("entreprise"))) << encore.Rapport().toStdString();
  EXPECT_EQ(s.NbEntreprises(), 1);

  // A master within the company of the line's key.
  ImportMaitres m(p.B);
  // The key is written "ACME" while the base holds "Acme" in Lyon. The company has to be found, so
  // the count stays at 1 and the master is attached to it.
  EXPECT_EQ(m.Importer({"M_NOM", "M_PRENOM", "M_Mail", "ENTREPRISE~RaisonSoc", "ENTREPRISE~E_Ville"},
                       {{"Grand", "Jean", "jean@acme.fr", "ACME", "Lyon"}}),
            1);
  EXPECT_EQ(s.NbEntreprises(), 1);
  ASSERT_EQ(s.NbMaitres(), 1);
  EXPECT_TRUE(m.Rapport().contains(QStringLiteral("Un maître de stage a été ajouté"))) << m.Rapport().toStdString();
  const TypeMaitreDeStage mds = p.B.XiMaitreDeStage()->Lire(p.B.XiMaitreDeStage()->Index(0)->TousLesNumeros().front());
  EXPECT_EQ(mds.Email, QStringLiteral("jean@acme.fr"));
  EXPECT_EQ(mds.NumeroEntreprise, s.Entreprises().front());
}

// The student of a line: by UID alone when one is given, else by national
// number, else the only student fitting the name, first name and birth
// date given. An unknown student counts "ErrStage" and writes nothing.
TEST(Stages, EtudiantDUneLigne) {
  TPlanningImportEssai p;
  TStagesEssai s{p};
  // Paul and Pierre share their name and birth date, so "Martin" alone or with 01/03/2004 fits two
  // students and finds none. Luc is the only Durand, so his name is enough.
  const uint32_t paul = s.Eleve(QStringLiteral("Martin"), QStringLiteral("Paul"), EncodeDate(2004, 3, 1));
  const uint32_t pierre = s.Eleve(QStringLiteral("Martin"), QStringLiteral("Pierre"), EncodeDate(2004, 3, 1));
  const uint32_t luc = s.Eleve(QStringLiteral("Durand"), QStringLiteral("Luc"));
  // The UID goes to Paul and the national number to Pierre, so that each key can be tried against
  // a name that belongs to Luc.
  p.Service<IServiceEleve>()->ModifierIdentifiant(paul, QStringLiteral("uid-paul"));
  p.Service<IServiceEleve>()->ModifierNumeroNational(pierre, QStringLiteral("1234567890A"));
  const QStringList chemins{"IDOUNOM~UID", "IDOUNOM~NoNat", "IDOUNOM~NomELEVE", "PrenomELEVE", "DDNELEVE",
                            "ENTREPRISE~RaisonSoc", "MDS~M_NOM", "MDS~M_PRENOM"};
  // The first case gives Paul's UID with Luc's name and finds Paul. The second gives an unknown
  // UID with Luc's full name and finds nobody, since the name is not tried after a UID. The last
  // one has the right name and first name, but a birth date one day off rules Paul out.
  struct Cas {
    QStringList Etudiant;  // UID, national number, name, first name, birth date
    uint32_t Attendu;      // 0: not found
  } const cas[] = {
      {{"uid-paul", "", "Durand", "", ""}, paul},
      {{"uid-inconnu", "", "Durand", "Luc", ""}, 0},
      {{"", "1234567890A", "Durand", "", ""}, pierre},
      {{"", "", "Durand", "", ""}, luc},
      {{"", "", "Martin", "", ""}, 0},
      {{"", "", "Martin", "Pierre", ""}, pierre},
      {{"", "", "Martin", "", "01/03/2004"}, 0},
      {{"", "", "Martin", "Paul", "01/03/2004"}, paul},
      {{"", "", "Martin", "Paul", "02/03/2004"}, 0},
  };
  int32_t numero = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Etudiant.join(u'|').toStdString());
    // Each case names its own company, E1 to E9, so the internship it creates can be found through
    // that company without mixing with those of earlier cases.
    const QString entreprise = QStringLiteral("E%1").arg(++numero);
    const int32_t entreprises = s.NbEntreprises();
    const int32_t maitres = s.NbMaitres();
    // The simulation tells a student not found, and writes nothing.
    ImportStages simulation(p.B);
    // Has to be set before Importer, which would otherwise write to the base.
    simulation.Import->SetEnSimulation(true);
    // The result is 1 even when the student is unknown: the failure is told by the codes or the
    // report, not by this count.
    EXPECT_EQ(simulation.Importer(chemins, {c.Etudiant + QStringList{entreprise, "Grand", "Jean"}}), 1);
    const std::vector<int32_t> codes = simulation.CodesDe(1);
    // Code 35 is expected once when the student is not found, and not at all otherwise.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 35), c.Attendu ? 0 : 1);
    // Checked for found students too, as their company would be created in a real run.
    EXPECT_EQ(s.NbEntreprises(), entreprises);
    // The real run uses a new import object, so nothing is carried over from the simulation but
    // the unchanged base.
    ImportStages i(p.B);
    EXPECT_EQ(i.Importer(chemins, {c.Etudiant + QStringList{entreprise, "Grand", "Jean"}}), 1);
    if (c.Attendu) {
      ASSERT_EQ(s.NbEntreprises(), entreprises + 1);
      const TCardinalDynArray nommees = p.B.XiEntreprise()->IdentsParNom(entreprise);
      ASSERT_EQ(nommees.size(), 1u);
      // The company is new, so its only internship is the one this line created, and its student
      // shows which one was picked.
      const TCardinalDynArray crees = p.B.XiStage()->IdentsParEntreprise(nommees.front());
      ASSERT_EQ(crees.size(), 1u);
      const uint32_t cree = crees.front();
      ASSERT_NE(cree, 0u);
      EXPECT_EQ(s.LireStage(cree).NumeroEtudiant, c.Attendu);
    } else {
      EXPECT_TRUE(i.Rapport().contains(
          QStringLiteral("Une ligne n'a pas pu être importée car l'étudiant n'existe pas dans la base")))
          << i.Rapport().toStdString();
      // An unknown student must stop the line before its company and master are made, otherwise
      // they would stay behind without an internship.
      EXPECT_EQ(s.NbEntreprises(), entreprises);
      EXPECT_EQ(s.NbMaitres(), maitres);
    }
  }
}

// Periods, subject, pay and currency, benefits of an internship line.
TEST(Stages, ValeursDUnStage) {
  TPlanningImportEssai p;
  TStagesEssai s{p};
  const uint32_t eleve = s.Eleve(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const QStringList chemins = cCheminsStage + QStringList{"SUJET", "Dates", "Paye", "Devise", "Avantages"};
  // The third period has no end, so it is refused alone and the two others are kept.
  const QString dates = QStringLiteral("du 01/09/2024 au 15/09/2024;du 01/10/2024 au 31/10/2024;du 04/11/2024");
  const QStringList base{"Martin", "Paul", "Acme", "Grand", "Jean"};
  {
    ImportStages simulation(p.B);
    simulation.Import->SetEnSimulation(true);
    EXPECT_EQ(simulation.Importer(chemins, {base + QStringList{"", dates, "0", "€", ""}}), 1);
    // The refused period is the only thing reported, under code 33. The ASSERT also protects the
    // read of Codes[0] on the next line.
    ASSERT_EQ(simulation.CodesDe(1), std::vector<int32_t>{33});
    EXPECT_TRUE(simulation.Codes[0].Textes.join(QString()).contains(QStringLiteral("du 04/11/2024")));
    // Neither the internship nor the company it needs may exist after a simulation.
    EXPECT_EQ(s.NbStages(), 0);
    EXPECT_EQ(s.NbEntreprises(), 0);
  }
  ImportStages i(p.B);
  EXPECT_EQ(i.Importer(chemins, {base + QStringList{"", dates, "0", "$", ""}}), 1);
  ASSERT_EQ(s.NbStages(), 1);
  const uint32_t stage = p.B.XiStage()->IdentsParEtudiant(eleve).front();
  TypeStage st = s.LireStage(stage);
  // An empty subject on creation: the default, with the run's start.
  EXPECT_TRUE(st.Sujet.startsWith(QStringLiteral("stage importée sans sujet ("))) << st.Sujet.toStdString();
  // Only the beginning and the final bracket are compared, since the text between them changes
  // with each run.
  EXPECT_TRUE(st.Sujet.endsWith(u')'));
  // "Devise" without "Paye": unchanged.
  EXPECT_EQ(st.Devise, TypeDevise::DCH_Euro);
  // The line gave three periods, and the one without an end is missing here.
  const TIntervalDatetimeDynArray periodes = p.B.Requetes().Stage->ListeIntervallesDeStage(stage);
  ASSERT_EQ(periodes.size(), 2u);
  EXPECT_TRUE(std::find(periodes.begin(), periodes.end(),
                        CreerIntervalleDateTime(EncodeDate(2024, 10, 1), EncodeDate(2024, 10, 31))) != periodes.end());

  // Benefits replaced by the line's, a missing one created, in one call.
  s.Avantage(QStringLiteral("Repas"));
  // The internship holds only Logement before the next import, so its absence afterwards proves a
  // replacement and not an addition.
  const uint32_t logement = s.Avantage(QStringLiteral("Logement"));
  const uint32_t avec[] = {logement};
  p.Service<IServiceStage>()->ModifierAvantagesEnNature(stage, avec, {});
  ImportStages j(p.B);
  // The same student, company and master lead back to the existing internship, which is modified
  // instead of doubled. "repas" finds the stored Repas despite its case, and Transport is created.
  EXPECT_EQ(j.Importer(chemins, {base + QStringList{"Chimie", "", "750", "CHF", "repas,Transport"}}), 1);
  EXPECT_EQ(s.LibellesAvantages(stage), (QStringList{"Repas", "Transport"}));
  // LireStage returns its record by value, so st has to be read again to see the import's changes.
  st = s.LireStage(stage);
  EXPECT_EQ(st.Sujet, QStringLiteral("Chimie"));
  EXPECT_EQ(st.RemunerationMensuelle, 750);
  // The currency changes this time because the pay is 750. With a pay of "0" the first import left
  // it at the euro.
  EXPECT_EQ(st.Devise, TypeDevise::DCH_FrancSuisse);
  EXPECT_TRUE(j.Rapport().contains(QStringLiteral("Un stage a été modifié"))) << j.Rapport().toStdString();
  // An empty subject on an existing internship keeps its subject.
  ImportStages k(p.B);
  EXPECT_EQ(k.Importer(chemins, {base + QStringList{"", "", "0", "€", ""}}), 1);
  EXPECT_EQ(s.LireStage(stage).Sujet, QStringLiteral("Chimie"));
  EXPECT_EQ(s.NbStages(), 1);
}

// Companies, masters and internships exported, then imported into a base
// holding the same students, give the same rows.
TEST(Stages, AllerRetour) {
  TPlanningImportEssai source;
  TStagesEssai s{source};
  const uint32_t eleve = s.Eleve(QStringLiteral("Martin"), QStringLiteral("Paul"));
  const uint32_t acme = s.Entreprise(QStringLiteral("Acme"), QStringLiteral("69002"));
  source.Service<IServiceEntreprise>()->ModifierAdresse1(acme, QStringLiteral("1 rue Haute"));
  source.Service<IServiceEntreprise>()->ModifierNomResponsable(acme, QStringLiteral("Durand"));
  const uint32_t mds = s.Maitre(QStringLiteral("Grand"), QStringLiteral("Jean"), acme);
  source.Service<IServiceMaitreDeStage>()->ModifierEmail(mds, QStringLiteral("jean@acme.fr"));
  const uint32_t stage = s.Stage(eleve, acme, mds);
  source.Service<IServiceStage>()->ModifierSujet(stage, QStringLiteral("Chimie fine"));
  source.Service<IServiceStage>()->ModifierRemuneration(stage, 600);
  const uint32_t avantages[] = {s.Avantage(QStringLiteral("Repas"))};
  source.Service<IServiceStage>()->ModifierAvantagesEnNature(stage, avantages, {});
  // Two periods, so that the cell holding several of them is also read back.
  source.Service<IServiceStage>()->ModifierDates(
      stage, {CreerIntervalleDateTime(EncodeDate(2024, 9, 1), EncodeDate(2024, 9, 15)),
              CreerIntervalleDateTime(EncodeDate(2024, 10, 1), EncodeDate(2024, 10, 31))});

  // These lists and the import paths further down use different names for some fields, such as
  // S_Eleve~NOM_ETU and IDOUNOM~NomELEVE. The rows are passed on unchanged, so both lists have to
  // keep the same column order.
  const QStringList colonnesEntreprises{"RaisonSoc", "E_Adr1", "E_CP", "RESPONSABLE~R_Nom"};
  const QStringList colonnesMaitres{"M_NOM", "M_PRENOM", "M_Mail", "RaisonSoc"};
  const QStringList colonnesStages{"S_Eleve~NOM_ETU", "S_Eleve~PRENOM_ETU", "ENTREPRISE~RaisonSoc",
                                   "ENTREPRISE~E_Adr1", "ENTREPRISE~E_CP", "MDS~M_NOM", "MDS~M_PRENOM",
                                   "SUJET", "Dates", "Paye", "Devise", "Avantages"};
  const auto entreprises = ExportEntreprises(source.B, colonnesEntreprises).Lignes();
  const auto maitres = ExportMaitres(source.B, colonnesMaitres).Lignes();
  const auto stages = ExportStages(source.B, colonnesStages).Lignes();
  ASSERT_EQ(stages.size(), 1u);

  TPlanningImportEssai cible;
  TStagesEssai t{cible};
  // The student is made by hand, because an internship line with an unknown student is refused.
  t.Eleve(QStringLiteral("Martin"), QStringLiteral("Paul"));
  // Companies come first, then masters, then internships, so each import meets the rows made by
  // the one before it.
  EXPECT_EQ(ImportEntreprises(cible.B).Importer({"RaisonSoc", "E_Adr1", "E_CP", "RESPONSABLE~R_Nom"}, entreprises), 1);
  EXPECT_EQ(ImportMaitres(cible.B).Importer({"M_NOM", "M_PRENOM", "M_Mail", "ENTREPRISE~RaisonSoc"}, maitres), 1);
  EXPECT_EQ(ImportStages(cible.B).Importer({"IDOUNOM~NomELEVE", "PrenomELEVE", "ENTREPRISE~RaisonSoc",
                                            "ENTREPRISE~E_Adr1", "ENTREPRISE~E_CP", "MDS~M_NOM", "MDS~M_PRENOM",
                                            "SUJET", "Dates", "Paye", "Devise", "Avantages"},
                                           stages),
            1);
  // A count above 1 would mean that the masters' or internships' import had made its own company.
  // The masters' lines give only the name, which is enough with a single Acme.
  EXPECT_EQ(t.NbEntreprises(), 1);
  EXPECT_EQ(t.NbMaitres(), 1);
  EXPECT_EQ(ExportEntreprises(cible.B, colonnesEntreprises).Lignes(), entreprises);
  EXPECT_EQ(ExportMaitres(cible.B, colonnesMaitres).Lignes(), maitres);
  // The comparison covers the dates, written with two-digit years and read back, as well as the
  // pay, the currency and the benefits.
  EXPECT_EQ(ExportStages(cible.B, colonnesStages).Lignes(), stages);
}

}  // namespace stages_test
}  // namespace ks
