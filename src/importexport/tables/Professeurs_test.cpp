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
using Import = essai::TImportTableEssai<TImportProfesseur>;
using OOT = TypeOptionOperationTableau;

// Shortcuts shared by the tests: writes go through the services, while reads go straight to the
// tables and queries, so an expectation checks what is stored and not what an import says it did.
// It holds a reference, so the planning must be declared before it and outlive it.
struct TProfsEssai {
  TPlanningImportEssai& P;
  // The service hands the new cost's number back through its second argument. Since n starts at 0,
  // a creation that fills nothing in gives 0 to the caller.
  uint32_t Cout(double AValeur) {
    uint32_t n = 0;
    P.Service<IServiceCoutHoraire>()->Creer(AValeur, n);
    return n;
  }
  void CoutDefaut(uint32_t AProf, uint32_t ACout) { P.Service<IServiceProfesseur>()->ModifierCoutParDefaut(AProf, ACout); }
  // The service takes two parallel arrays, the cost at an index going with the promotion at the
  // same index; one element in each makes a single pair.
  void CoutPromo(uint32_t AProf, uint32_t APromo, uint32_t ACout) {
    const uint32_t promos[] = {APromo}, couts[] = {ACout};
    P.Service<IServiceProfesseur>()->AffecterCoutPromo(AProf, promos, couts);
  }
  // Here the array holds teachers and the promotion is the single value, the reverse of
  // Coordinateur below. The cost test also passes a TD's number as APromo.
  void Diplome(uint32_t AProf, uint32_t APromo) {
    const uint32_t profs[] = {AProf};
    P.Service<IServiceProfesseur>()->AjouterDiplomePreferentielTableau(profs, APromo, OOT::OOT_AnnulerSiErreur);
  }
  // The array holds the promotions and the teacher is the single value.
  void Coordinateur(uint32_t AProf, uint32_t APromo) {
    const uint32_t promos[] = {APromo};
    P.Service<IServiceClasse>()->ModifierCoordinateurDuTableau(promos, AProf, OOT::OOT_AnnulerSiErreur);
  }
  // Callers compare this list as a whole, order included, which is why Coordinations sorts its
  // expected numbers first.
  TCardinalDynArray Coordonnees(uint32_t AProf) {
    return P.B.XiRelationCoordinateurPromotion()->NumerosPromotionsDuCoordinateur(AProf);
  }
  QString CAS(uint32_t AProf) { return P.B.RequetesVisu().Professeur->GetIdentifiantCAS(AProf); }
  // Counts the stored teachers. Taken before and after an import, the difference tells whether a
  // line created a teacher or found one.
  int32_t Nombre() { return int32_t(P.B.XiRessource()->IdentsParGenre(TypeGenreRessource::Professeur).size()); }
  // The teacher's (promotion, cost) relations, as "promotion=cost".
  QStringList RelationsCout(uint32_t AProf) {
    // Each relation gives a cost's number, which is looked up to print its value, so an expected
    // text such as "12.5" doesn't depend on numbering. QString's arg writes a double with a point
    // whatever decimal separator the fields' settings hold.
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
  // One line for each report, as code@line: texts, the texts being joined by a bar.
  QStringList texte;
  for (const essai::TCodeEssai& c : ACodes)
    texte.append(QStringLiteral("%1@%2: %3").arg(c.Code).arg(c.Tuple).arg(c.Textes.join(u'|')));
  return texte.join(u'\n').toStdString();
}

// Keeps the order and the blank names of the view, so an index in the result is also the row's
// index in the view.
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
  // The rows are checked by position because their order is part of what is expected. Row 1 is a
  // root: it has a reference name but no display name, its sub-field rows being inserted later by
  // ConstruireListeViewChamps.
  EXPECT_EQ(brute[0].NomAffichage, QStringLiteral("N° d'enseignant"));
  EXPECT_EQ(brute[1].NomRef, QStringLiteral("PROF"));
  EXPECT_TRUE(brute[1].NomAffichage.isEmpty());
  EXPECT_EQ(brute[57].NomRef, QStringLiteral("T3REALPER"));
  const QStringList vue = Noms(TExportProfesseur::ConstruireListeViewChamps(false));
  for (const char* nom : {"NOM_ENS", "CAS_ENS", "Code_ENS", "NOM_MAT", "Code_MAT", "NOMO_DIP", "CHDefo", "CHCout"})
    EXPECT_TRUE(vue.contains(QString::fromLatin1(nom))) << nom;
  // Two further than the root means that exactly one sub-field row stands between PROF and
  // NOM_ENS; CHDefo, checked next, follows its own root directly.
  EXPECT_EQ(vue.indexOf(QStringLiteral("NOM_ENS")), vue.indexOf(QStringLiteral("PROF")) + 2);
  EXPECT_EQ(vue.indexOf(QStringLiteral("CHDefo")), vue.indexOf(QStringLiteral("CoutH")) + 1);
  const auto automatique = TExportProfesseur::ConstruireListeViewChamps(true);
  // Blanking a row empties it without removing it, so both views have the same number of rows and
  // their positions still correspond.
  ASSERT_EQ(int32_t(automatique.size()), vue.size());
  int32_t blancs = 0;
  // A blanked row has neither a name nor a width. Testing both keeps a row that merely has a width
  // of 0, as a root may, out of the count.
  for (const TypeViewImportExportChamp& l : automatique) blancs += l.NomRef.isEmpty() && l.TailleFixe == 0 ? 1 : 0;
  EXPECT_EQ(blancs, 11);
  for (const char* nom : {"AN_TAUX", "PER_VOL", "CAnnuel", "CPeriode", "TOTAL", "POND", "ECART"})
    EXPECT_FALSE(Noms(automatique).contains(QString::fromLatin1(nom))) << nom;
  const QStringList import = Noms(TImportProfesseur::ConstruireListeViewChamps());
  EXPECT_EQ(import.indexOf(QStringLiteral("MATIERE")) + 1, import.indexOf(QStringLiteral("NomUid_MAT")));
  const auto categories = CategoriesProfesseurs();
  // Categorie points to a resource string, hence the dereference followed by a call to get the
  // text. The count is asserted first because indexes 14 and 17 are read below.
  ASSERT_EQ(categories.size(), 18u);
  EXPECT_EQ(categories[14].NomRef, QStringLiteral("AvecSMS"));
  EXPECT_EQ((*categories[14].Categorie)(), QStringLiteral("Coordonnées"));
  EXPECT_EQ((*categories[17].Categorie)(), QStringLiteral("Coût horaire"));

  TPlanningImportEssai p;
  // No column is asked for: the lookups concern the fields the export declares by itself. A nested
  // field is reached by its path, with a tilde between the levels.
  Export e(p.B, {});
  EXPECT_EQ(e.Export->GetChampParPath(QStringLiteral("T1PERIODE")), nullptr);
  EXPECT_NE(e.Export->GetChampParPath(QStringLiteral("CoutH~CHCout")), nullptr);
  // The same names are looked up in both modes. Comparing "found" with the mode checks in one
  // expectation that the reserved fields are there for an automatic import and absent otherwise.
  for (const bool automatiqueImport : {false, true}) {
    Import i(p.B, automatiqueImport);
    for (const char* reserve : {"NEW_CAS", "NEW_UID", "IDCnX", "MDP"})
      EXPECT_EQ(i.Import->ChercherChampParPath(QString::fromLatin1(reserve)) != nullptr, automatiqueImport) << reserve;
    EXPECT_NE(i.Import->ChercherChampParPath(QStringLiteral("CoutH~CHComplet~CHPromo")), nullptr);
  }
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
  // TD1 belongs to a partition of P1, so that the export must also name a part of a promotion,
  // written "Groupes - P1 - TD1" in the expected lists.
  const uint32_t td = p.TD(p.Partition(p1, QStringLiteral("Groupes")), QStringLiteral("TD1"));
  // The default cost of 42.5 has to appear for P1, for TD1 and for no promotion at all. P2 gets
  // its own cost of 30 below and must then not be repeated with the default one.
  e.CoutDefaut(prof, e.Cout(42.5));
  e.Diplome(prof, p1);
  e.Diplome(prof, p2);
  e.Diplome(prof, td);
  e.CoutPromo(prof, p2, e.Cout(30));
  // The two lists go together by position. In the first case "P2; ; P1; Groupes - P1 - TD1"
  // matches "30,00; 42,50; 42,50; 42,50": the empty second name is the default cost without a
  // promotion, and P2 comes first because 30 is below 42.5. The default cost on its own isn't a
  // list, so it keeps the decimal separator even where that is also the list separator. The last
  // teacher has no cost and gives three empty texts.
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
    // The separator is changed on a local copy of the French settings, which pose then puts in
    // place for this case; a new pair is made at each turn of the loop.
    TFormatSettings reglages = essai::ReglagesFrancaisEssai();
    reglages.DecimalSeparator = c.Decimal;
    essai::TReglagesChampsEssai pose(reglages);
    TOptionsFormatImportExport format;
    format.SetSeparateurListe(c.Liste);
    // The field is used alone, without an export around it: it only needs the base, the teacher
    // and the format given to SetValeursPourLeProf.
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
  // The town is found or created first because the service takes its number. The output flag is
  // required by the call and its value isn't used here.
  service->ModifierVille(prof, ChercherOuCreerLieu(p.B, QStringLiteral("Lyon"), cree));
  service->ModifierTelephoneBureau(prof, QStringLiteral("0102030405"));
  // The contribution is in minutes: 630 = 10 × 60 + 30, expected as "10h30" in the row. The daily
  // limit on the next line is in slots: 4 of them are expected as "1h00", so a slot lasts 15
  // minutes on this base.
  service->ModifierQuotiteService(prof, 630);
  service->ModifierMaxHeuresJour(prof, 4);
  p.LoginCAS(prof, QStringLiteral("cas.paul"));
  p.AjouterMatiere(prof, p.Matiere(QStringLiteral("Maths"), QStringLiteral("MA")));
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  e.Diplome(prof, p1);
  e.Coordinateur(prof, p1);
  // Checks the preparation itself: without this relation the CoordPeda column would be empty, and
  // the failure would seem to come from the export.
  ASSERT_EQ(e.Coordonnees(prof), (TCardinalDynArray{p1}));
  const QStringList colonnes{"NUMERO", "PROF~Civ_ENS", "PROF~NOM_ENS", "PROF~PRENOM_ENS", "PROF~CAS_ENS",
                             "PROF~Code_ENS", "ADRESSE1", "VILLE", "TELBuro", "APPORT", "MHJ", "MATIERE~NOM_MAT",
                             "Diplomes~NOMO_DIP", "CoordPeda"};
  // The same columns and teachers with a non-automatic export give no row at all, whereas the next
  // export, made without that false, gives two.
  EXPECT_TRUE(Export(p.B, colonnes, false).Lignes().empty());
  const auto lignes = Export(p.B, colonnes).Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  // Durand was created after Martin but comes out first, so the rows follow the names and the
  // number follows the rows. The empty second value is the civility he was not given.
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "", "Durand"}));
  EXPECT_EQ(lignes[1], (QStringList{"2", "M.", "Martin", "Paul", "cas.paul", "MP", "1 rue A", "Lyon", "0102030405",
                                    "10h30", "1h00", "Maths", "P1", "P1"}));
}

// The order matters: each line of the next test gives its values in this order, and the test reads
// the expected address as Ligne[5], the last column.
const QStringList cCheminsIdentite{"IDOUNOM~CAS", "IDOUNOM~UID", "IDOUNOM~NOM", "PRENOM", "CODE", "EMAIL"};

// The teacher of a line: by CAS login, UID, then name refined by first name
// and code; a new namesake is counted apart; a teacher whose CAS login
// contradicts the line's is refused.
TEST(Professeurs, TrouverLEnseignantDUneLigne) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t a = p.Professeur(QStringLiteral("Arnaud"), QStringLiteral("Anne"));
  const uint32_t b = p.Professeur(QStringLiteral("Blanc"), QStringLiteral("Bruno"));
  p.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("MP"));
  p.Professeur(QStringLiteral("Martin"), QStringLiteral("Pierre"));
  const uint32_t luc = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Luc"));
  p.Professeur(QStringLiteral("Durand"), QStringLiteral("Marc"));
  const uint32_t bernard = p.Professeur(QStringLiteral("Bernard"));
  p.LoginCAS(a, QStringLiteral("cas.a"));
  p.Identifiant(b, QStringLiteral("uid.b"));
  p.LoginCAS(luc, QStringLiteral("cas.luc"));
  // The cases run one after the other on the same base, so a teacher created by one is there for
  // the next. "Martin" alone fits both Paul and Pierre, so a third one is created. "Martin,
  // Jacques, MP" has Paul's code but nobody's first name, and creates another. "Durand" with "Luc"
  // leaves one candidate out of two. "cas.autre" contradicts Luc's "cas.luc", so that line is
  // refused. Bernard has no login and no namesake: he is found by name and receives both
  // identifiers.
  struct Cas {
    QStringList Ligne;
    uint32_t Attendu;  // 0: a new teacher
    int32_t Acceptes;
    QString Rapport;
  } const cas[] = {
      {{"cas.a", "", "", "", "", "a@x.fr"}, a, 1, "Une modification a été réalisée sur un enseignant"},
      {{"", "uid.b", "", "", "", "b@x.fr"}, b, 1, "Une modification a été réalisée sur un enseignant"},
      {{"", "", "Martin", "", "", ""}, 0, 1, "Un enseignant homonyme a été créé"},
      {{"", "", "Durand", "Luc", "", "l@x.fr"}, luc, 1, "Une modification a été réalisée sur un enseignant"},
      {{"", "", "Martin", "Jacques", "MP", ""}, 0, 1, "Un enseignant homonyme a été créé"},
      {{"", "", "Nouveau", "", "", ""}, 0, 1, "Un enseignant a été ajouté"},
      {{"cas.autre", "", "Durand", "Luc", "", "z@x.fr"}, luc, 0, ""},
      {{"cas.bernard", "uid.bernard", "Bernard", "", "", "be@x.fr"}, bernard, 1,
       "Une modification a été réalisée sur un enseignant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Ligne.join(u'|').toStdString());
    // Counted again for each case, because the teachers created by the earlier cases stay in the
    // base.
    const int32_t avant = e.Nombre();
    Import i(p.B);
    EXPECT_EQ(i.Importer(cCheminsIdentite, {c.Ligne}), c.Acceptes);
    // The refused case expects an empty text, which any report contains, so this line checks
    // nothing for it; the count of accepted lines does.
    EXPECT_TRUE(i.Rapport().contains(c.Rapport)) << i.Rapport().toStdString();
    EXPECT_EQ(e.Nombre(), avant + (c.Attendu ? 0 : 1));
    // The address is the witness that the right teacher was written to. It is skipped for a new
    // teacher, whose number isn't known here, and for a refused line.
    if (c.Attendu && c.Acceptes) EXPECT_EQ(p.Ressource(c.Attendu).Email, c.Ligne[5]);
  }
  EXPECT_EQ(p.Ressource(luc).Email, QStringLiteral("l@x.fr"));
  EXPECT_EQ(e.CAS(bernard), QStringLiteral("cas.bernard"));
  EXPECT_EQ(p.Ressource(bernard).Identifiant, QStringLiteral("uid.bernard"));
}

// Identity changes: a CAS login another teacher holds is counted and not
// set, the line accepted; each change journalled without its value; the
// password compared through its enciphered form, too short refused by its
// field, never in the report nor the journal.
TEST(Professeurs, IdentifiantsEtMotDePasse) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t a = p.Professeur(QStringLiteral("Arnaud"));
  const uint32_t b = p.Professeur(QStringLiteral("Blanc"));
  p.LoginCAS(a, QStringLiteral("cas.a"));
  p.LoginCAS(b, QStringLiteral("cas.b"));
  // The journal is declared before its registration, which receives a bare pointer to it. Locals
  // are destroyed in reverse order, so the registration ends while the journal still exists.
  const Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  const essai::TInscriptionJournauxArchiveEssai inscription(journaux.get());
  const QStringList chemins{"IDOUNOM~NOM", "NEW_CAS", "IDCnX", "MDP"};
  {
    Import i(p.B);
    // cas.b belongs to Blanc. The line still counts as accepted, hence 1, while Arnaud keeps cas.a
    // and the journal stays empty.
    EXPECT_EQ(i.Importer(chemins, {{"Arnaud", "cas.b", "", ""}}), 1);
    EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une erreur en modification : Id CAS existe déjà")))
        << i.Rapport().toStdString();
    EXPECT_EQ(e.CAS(a), QStringLiteral("cas.a"));
    EXPECT_TRUE(journaux->Evenements.isEmpty());
  }
  {
    Import i(p.B);
    EXPECT_EQ(i.Importer(chemins, {{"Arnaud", "cas.a2", "login.a", "motdepasse1"}}), 1);
    EXPECT_EQ(e.CAS(a), QStringLiteral("cas.a2"));
    EXPECT_EQ(p.B.RequetesVisu().Professeur->GetLogin(a), QStringLiteral("login.a"));
    // The credentials are in a record of their own, found from the teacher. The assertion stops
    // the test before a read with number 0.
    const uint32_t ligne = p.B.Requetes().Professeurs->GetAuthentifiantDeProfesseur(a);
    ASSERT_NE(ligne, 0u);
    // The stored password is an object that is asked whether it equals a clear text; the test
    // doesn't read the clear text from it.
    EXPECT_TRUE(p.B.XiAuthentifiant()->Lire(ligne).MotDePasse.EgalAValeurEnClair(QStringLiteral("motdepasse1")));
    EXPECT_FALSE(i.Rapport().contains(QStringLiteral("motdepasse1")));
    // Three columns changed, so three events: the login for CAS, the connection login and the
    // password. This is an assertion because Evenements[2] is read below.
    ASSERT_EQ(journaux->Evenements.size(), 3);
    for (const QString& ligneJournal : journaux->Evenements) {
      EXPECT_FALSE(ligneJournal.contains(QStringLiteral("motdepasse1"))) << ligneJournal.toStdString();
      EXPECT_FALSE(ligneJournal.contains(QStringLiteral("cas.a2"))) << ligneJournal.toStdString();
      EXPECT_FALSE(ligneJournal.contains(QStringLiteral("login.a"))) << ligneJournal.toStdString();
    }
    // The password's event comes last and names the column, which tells what changed without
    // giving the value.
    EXPECT_TRUE(journaux->Evenements[2].contains(QStringLiteral("colonne MDP"))) << journaux->Evenements[2].toStdString();
  }
  {
    // the same values again: nothing written, nothing journalled
    Import i(p.B);
    EXPECT_EQ(i.Importer(chemins, {{"Arnaud", "cas.a2", "login.a", "motdepasse1"}}), 1);
    EXPECT_FALSE(i.Rapport().contains(QStringLiteral("modification"))) << i.Rapport().toStdString();
    // The journal is shared by all the blocks of this test, so the total stays at the three events
    // of the block before.
    EXPECT_EQ(journaux->Evenements.size(), 3);
  }
  {
    // a password shorter than the publication's length (8 when it is 0)
    Import i(p.B);
    // The two empty columns ask for no change, so the refusal comes from "court" alone: 5
    // characters, under the minimum of 8.
    EXPECT_EQ(i.Importer(chemins, {{"Arnaud", "", "", "court"}}), 0);
    EXPECT_FALSE(i.Rapport().contains(QStringLiteral("court")));
    // The texts given to the error handler are checked as well as the report, since a field's
    // refusal could quote the value it refuses.
    for (const essai::TCodeEssai& c : i.Codes)
      for (const QString& t : c.Textes) EXPECT_FALSE(t.contains(QStringLiteral("court"))) << t.toStdString();
    const uint32_t ligne = p.B.Requetes().Professeurs->GetAuthentifiantDeProfesseur(a);
    EXPECT_TRUE(p.B.XiAuthentifiant()->Lire(ligne).MotDePasse.EgalAValeurEnClair(QStringLiteral("motdepasse1")));
  }
}

// The limits and the contribution: "APPORT" compared in minutes, "MHJ" over
// the slots of a day refused by its field, the line then writing nothing.
TEST(Professeurs, ApportEtMaximaHoraires) {
  TPlanningImportEssai p;
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"));
  p.Service<IServiceProfesseur>()->ModifierQuotiteService(prof, 600);
  const QStringList chemins{"IDOUNOM~NOM", "APPORT", "MHJ"};
  {
    Import i(p.B);
    // 10h00 is 10 × 60 = 600 minutes, the stored value: the line is accepted and no modification
    // is counted. The empty MHJ column leaves the limit alone.
    EXPECT_EQ(i.Importer(chemins, {{"Martin", "10h00", ""}}), 1);
    EXPECT_FALSE(i.Rapport().contains(QStringLiteral("modification"))) << i.Rapport().toStdString();
  }
  {
    Import i(p.B);
    EXPECT_EQ(i.Importer(chemins, {{"Martin", "10h30", "3h"}}), 1);
    EXPECT_EQ(p.Ressource(prof).QuotiteService, 630);
    // The exact number of slots depends on the time grid, so this expects no more than a limit
    // above 0.
    EXPECT_GT(p.Ressource(prof).MaxHeuresJour, 0);
  }
  // Kept so that the refused line can be compared with whatever number of slots "3h" gave.
  const int32_t mhj = p.Ressource(prof).MaxHeuresJour;
  Import i(p.B);
  // 20h00 would be a valid contribution, but 99h can't fit in a day. The contribution still being
  // 630 shows that one refused field stops the whole line.
  EXPECT_EQ(i.Importer(chemins, {{"Martin", "20h00", "99h"}}), 0);
  EXPECT_EQ(p.Ressource(prof).MaxHeuresJour, mhj);
  EXPECT_EQ(p.Ressource(prof).QuotiteService, 630);
}

// The cost pairs of a line: lists of different lengths assign nothing; a
// cost read with the other separator through a copy; an unknown promotion
// skipped; the pairs assigned in one call.
TEST(Professeurs, CoutsHorairesImportes) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"));
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  const uint32_t p2 = p.Promotion(QStringLiteral("P2"));
  e.Diplome(prof, p1);
  e.Diplome(prof, p2);
  const QStringList chemins{"IDOUNOM~NOM", "CoutH~CHDefo", "CoutH~CHComplet~CHPromo", "CoutH~CHComplet~CHCout"};
  {
    Import i(p.B);
    // Two promotions for three costs: nothing says which cost goes with which promotion, so no
    // relation is made, yet the line itself is accepted.
    EXPECT_EQ(i.Importer(chemins, {{"Martin", "", "P1,P2", "12,13,14"}}), 1) << CodesRapportes(i.Codes);
    EXPECT_TRUE(e.RelationsCout(prof).isEmpty());
  }
  Import i(p.B);
  // The decimal separator is now the point and the list separator the semicolon, so "12,5" has to
  // be read with the separator that is neither of them.
  TFormatSettings point = essai::ReglagesFrancaisEssai();
  point.DecimalSeparator = u'.';
  const essai::TReglagesChampsEssai pose(point);
  i.Options.SetSeparateurListe(u';');
  // The pairs are P1 with 12,5, Inconnue with 20 and P2 with abc. The second has no promotion and
  // the third no readable cost, so one relation remains. The default cost, 40, is a column of its
  // own and is set all the same.
  EXPECT_EQ(i.Importer(chemins, {{"Martin", "40", "P1;Inconnue;P2", "12,5;20;abc"}}), 1);
  EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, QChar(u'.'));
  EXPECT_EQ(e.RelationsCout(prof), (QStringList{QStringLiteral("%1=12.5").arg(p1)}));
  EXPECT_DOUBLE_EQ(p.B.XiCoutHoraire()->Lire(p.Ressource(prof).CoutHoraire).Valeur, 40.0);
  // A skipped pair must not leave its cost behind: 0 means that no cost of 20 was created.
  EXPECT_EQ(p.B.XiCoutHoraire()->NumeroParValeur(20), 0u);
}

// Coordinations: only promotions; an option is ignored in a real import and
// reported (code 33) in a simulation, with an unknown promotion; those the
// teacher has stay; a simulation writes nothing.
TEST(Professeurs, Coordinations) {
  TPlanningImportEssai p;
  TProfsEssai e{p};
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"));
  const uint32_t p1 = p.Promotion(QStringLiteral("P1"));
  const uint32_t p2 = p.Promotion(QStringLiteral("P2"));
  e.Coordinateur(prof, p2);
  const QStringList chemins{"IDOUNOM~NOM", "CoordPeda"};
  // Three kinds of names in one list: a promotion, an option written with its promotion in angle
  // brackets, and a promotion that doesn't exist.
  const QStringList ligne{"Martin", "P1,<P1>Latin,P9"};
  {
    Import simulation(p.B);
    simulation.Import->SetEnSimulation(true);
    // A simulation accepts the line although it reports messages about it. The mode is set before
    // the run, as it decides whether the run writes.
    EXPECT_EQ(simulation.Importer(chemins, {ligne}), 1);
    const auto trouve = std::find_if(simulation.Codes.begin(), simulation.Codes.end(),
                                     [](const essai::TCodeEssai& c) { return c.Code == 33; });
    ASSERT_NE(trouve, simulation.Codes.end());
    // Both messages come in a single report of code 33, in the order of the names in the list.
    EXPECT_EQ(trouve->Textes, (QStringList{"Seules les promotions ont un coordinateur pédagogique",
                                           "La promotion P9 n'existe pas"}));
    EXPECT_EQ(e.Coordonnees(prof), (TCardinalDynArray{p2}));
  }
  Import i(p.B);
  EXPECT_EQ(i.Importer(chemins, {ligne}), 1);
  // P2 isn't in the line but was coordinated before, so it is expected beside P1: the import adds
  // coordinations without removing any. Sorting avoids relying on the order in which the two
  // numbers were given out.
  TCardinalDynArray attendues{p1, p2};
  std::sort(attendues.begin(), attendues.end());
  EXPECT_EQ(e.Coordonnees(prof), attendues);
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une modification a été réalisée sur un enseignant")));
}

// Teachers with contact details, families, subjects and costs, exported to
// delimited text and imported into an empty base, give the same rows.
TEST(Professeurs, AllerRetourParTexte) {
  // These 22 columns and the 22 import paths below go together by position: the text has no
  // header, so the third column is the first name just because both lists have it third. A column
  // added to one list must be added at the same place in the other.
  const QStringList colonnes{"PROF~Civ_ENS", "PROF~NOM_ENS", "PROF~PRENOM_ENS", "PROF~Code_ENS", "EMAIL",
                             "ADRESSE1", "VILLE", "PROVINCE", "PAYS", "TEL", "TELBuro", "DATENAIS", "AvecSMS",
                             "FAMILLES", "APPORT", "MHJ", "MHH", "MATIERE~NOM_MAT", "MATIERE~Code_MAT",
                             "CoutH~CHDefo", "CoutH~CHPromo", "CoutH~CHCout"};
  const QStringList chemins{"CIVILITE", "IDOUNOM~NOM", "PRENOM", "CODE", "EMAIL", "ADRESSE1", "VILLE", "PROVINCE",
                            "PAYS", "TEL", "TELBuro", "DATENAIS", "AvecSMS", "FAMILLES", "APPORT", "MHJ", "MHH",
                            "MATIERE~NomUid_MAT~Libelle_MAT", "MATIERE~Code_MAT", "CoutH~CHDefo",
                            "CoutH~CHComplet~CHPromo", "CoutH~CHComplet~CHCout"};
  // The rows and the stream are declared outside the block, so they survive the source planning,
  // which is gone before the target one is created.
  std::vector<QStringList> lignes;
  TMemoryStream flux;
  {
    TPlanningImportEssai source;
    TProfsEssai e{source};
    const uint32_t prof = source.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("MP"));
    source.Professeur(QStringLiteral("Durand"), QStringLiteral("Luc"));
    const Ptr<IServiceProfesseur> service = source.Service<IServiceProfesseur>();
    bool cree = false;
    service->ModifierCivilite(prof, source.Civilite(QStringLiteral("M.")));
    service->ModifierVille(prof, ChercherOuCreerLieu(source.B, QStringLiteral("Lyon"), cree));
    service->ModifierProvince(prof, ChercherOuCreerProvince(source.B, QStringLiteral("Rhône"), cree));
    service->ModifierPays(prof, ChercherOuCreerPays(source.B, QStringLiteral("France"), cree));
    // The address contains the delimiter of the text, a semicolon, and quotation marks, so the
    // file can be read back properly just if the writer and the reader agree on quoting.
    service->ModifierAdresse1(prof, QStringLiteral("1 rue; \"A\""));
    service->ModifierTelephoneFixe(prof, QStringLiteral("0102030405"));
    service->ModifierDate(prof, 36000);
    service->ModifierReceptionSMS(prof, true);
    service->ModifierQuotiteService(prof, 630);
    service->ModifierMaxHeuresJour(prof, 4);
    const uint32_t famille = source.Famille(QStringLiteral("Statut"), {TypeGenreFamilles::GF_Professeurs});
    ChercherOuCreerRelationFamille(source.B, famille, source.SousFamille(famille, QStringLiteral("Titulaire")), prof,
                                   cree, TypeGenreFamilles::GF_Professeurs);
    source.AjouterMatiere(prof, source.Matiere(QStringLiteral("Maths"), QStringLiteral("MA")));
    source.AjouterMatiere(prof, source.Matiere(QStringLiteral("Physique"), QStringLiteral("PH")));
    e.CoutDefaut(prof, e.Cout(42.5));

    Export ex(source.B, colonnes);
    {
      TCibleExportTxt cible(flux, TEncodage::UTF8(), u';', ex.Options);
      // Without a header the columns are known by their numbers, which the associations below rely
      // on.
      cible.SetAvecEntete(false);
      ASSERT_EQ(ex.Export->LancerExport(cible, *ex.Correspondance, {}, nullptr), 2);
    }
    // Taken from the same export as the text, these rows are the reference for the comparison at
    // the end.
    lignes = ex.Lignes();
  }
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[1][1], QStringLiteral("Martin"));
  // The last three columns are the default cost, the promotions and the costs. The single pair is
  // the default cost without a promotion, hence the empty name. The list writes 42.50 with a point
  // because the comma separates its elements.
  EXPECT_EQ(lignes[1].mid(lignes[1].size() - 3),
            (QStringList{QStringLiteral("42,50"), QString(), QStringLiteral("42.50")}));

  // The target base starts without these teachers, places, families, subjects and costs, so the
  // import has to create whatever the rows name.
  TPlanningImportEssai cible;
  Import i(cible.B);
  // Writing left the position at the end of the stream; reading from there would find no line.
  flux.SetPosition(0);
  TSourceImportTxt texte(flux, u';', 0, i.Options, TEncodage::UTF8());
  std::unique_ptr<TCorrespondanceImport> correspondance;
  texte.InitialiserCorrespondance(correspondance);
  correspondance->SetAutoCorrection(false);
  // Column numbers start at 1 and the paths at 0: chemins[0], the civility, is associated with
  // column "1".
  for (qsizetype c = 0; c < chemins.size(); ++c)
    correspondance->Associer(QString::number(c + 1), i.Import->ChercherChampParPath(chemins[c]));
  std::vector<essai::TCodeEssai> codes;
  // The handler collects each report, so that a wrong number of accepted lines comes with its
  // reasons in the failure message.
  EXPECT_EQ(i.Import->LancerImport(texte, *correspondance,
                                   [&](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*,
                                       int32_t ATuple, const QStringList& ATextes) {
                                     codes.push_back({ACode, ATuple, ATextes});
                                   }),
            2)
      << CodesRapportes(codes);
  // Exporting the target with the same columns compares the two bases through what they show,
  // without depending on the numbers given to the records.
  EXPECT_EQ(Export(cible.B, colonnes).Lignes(), lignes);
}

}  // namespace professeurs_test
}  // namespace ks
