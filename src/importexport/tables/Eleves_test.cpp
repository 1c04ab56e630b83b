// The students table's export and import on planning bases with the real
// students' services.
#include "importexport/tables/Eleves.h"

#include <gtest/gtest.h>

#include <QDate>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/Parents.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Responsable.h"

namespace ks {
namespace eleves_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportEleve>;
using Import = essai::TImportTableEssai<TImportEleve>;

// Taken before and after an import, the count tells a line that updated a student from one that
// created a student, since both are accepted as one line.
int32_t NombreEleves(TPlanningImportEssai& P) { return TPlanningImportEssai::Nombre(P.B.XiEleve()); }

// Creates a student with a birth date, which the P.Eleve calls in these tests do not give. The
// date is a day count from 30/12/1899, so 38384 is 01/02/2005. n starts at 0, so 0 comes back if
// the service sets no number.
uint32_t EleveNe(TPlanningImportEssai& P, const QString& ANom, const QString& APrenom, TDateTime ADate) {
  uint32_t n = 0;
  P.Service<IServiceEleve>()->Creer(ANom, APrenom, ADate, false, n);
  return n;
}

TEST(Eleves, TroisEtats) {
  // The field turns a cell into 1 for yes, 2 for no and 0 for the rest. The list covers
  // surrounding blanks, mixed case, digits, an empty cell and a word that is neither yes nor no.
  TChampImport3Etats champ(QStringLiteral("Cotisation"), false);
  TOptionsFormatImportExport texte;
  const std::pair<const char*, int> cas[] = {{" o ", 1}, {"Oui", 1}, {"vrai", 1}, {"1", 1}, {"n", 2},
                                             {"FAUX", 2}, {"0", 2},  {"", 0},     {"peut-être", 0}};
  for (const auto& [mot, etat] : cas) {
    // The literals are UTF-8 because of the accents in the last word, so fromLatin1 would give
    // another text here.
    champ.SetFrom(QString::fromUtf8(mot), texte, false);
    EXPECT_EQ(champ.Val(), etat) << mot;
  }
  // another format leaves the value, and the export writes nothing
  champ.SetFrom(QStringLiteral("O"), texte, false);
  // The value is 1 from the "O" just read as text. Reading "N" as text would make it 2, so a value
  // still at 1 proves the native format was ignored.
  TOptionsFormatImportExport natif;
  natif.SetTypeFormat(TypeFormatImportExport::ieFormatNatif);
  champ.SetFrom(QStringLiteral("N"), natif, false);
  EXPECT_EQ(champ.Val(), 1);
  TChampExport3Etats sortie(QStringLiteral("Cotisation"), QStringLiteral("COTISATION"), false);
  // 7 is outside the three states and must come out as empty text, exactly like 0.
  const std::pair<uint8_t, const char*> textes[] = {{1, "O"}, {2, "N"}, {0, ""}, {7, ""}};
  for (const auto& [etat, attendu] : textes) {
    sortie.SetVal(etat);
    QVariant v;
    sortie.GetAs(v, texte);
    EXPECT_EQ(v.toString(), QString::fromLatin1(attendu));
  }
  // The variant starts as "x" rather than empty, so that a GetAs writing even an empty string
  // would be noticed.
  QVariant inchange(QStringLiteral("x"));
  sortie.SetVal(1);
  sortie.GetAs(inchange, natif);
  EXPECT_EQ(inchange.toString(), QStringLiteral("x"));
}

TEST(Eleves, VueDesEleves) {
  const auto vue = VueChampsEleves();
  // ASSERT stops the test on a wrong size, before the fixed indexes up to 48 below could read past
  // the end. Adding or removing a column means updating this count and perhaps those indexes.
  ASSERT_EQ(vue.size(), 51u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° d'étudiant"));
  EXPECT_EQ(vue[10].NomRef, QStringLiteral("Assure"));
  EXPECT_EQ(vue[48].NomAffichage, QStringLiteral("Mot de passe"));
  const auto complete = TExportEleve::ConstruireListeViewChamps();
  // The export and import lists must both be strictly longer than the 51 shared rows, so returning
  // the shared view alone would fail.
  EXPECT_GT(complete.size(), vue.size());
  const auto import = TImportEleve::ConstruireListeViewChamps();
  EXPECT_GT(import.size(), vue.size());
}

// Guardians in the order of the links (one: R2 empty; a third dropped), and
// the one-family-per-line numbering.
TEST(Eleves, ExportResponsablesEtFamilles) {
  TPlanningImportEssai p;
  const uint32_t seul = p.Eleve(QStringLiteral("Albert"), QStringLiteral("Anne"));
  const uint32_t trois = p.Eleve(QStringLiteral("Bernard"), QStringLiteral("Brice"));
  // Creates a guardian from a model record and returns its number. The first name is the same for
  // all of them, so the rows are told apart by surname.
  const auto parent = [&](const char* ANom) {
    TypeResponsable r;
    r.Nom = QString::fromLatin1(ANom);
    r.Prenoms = QStringLiteral("P");
    uint32_t n = 0;
    p.Service<IServiceResponsable>()->CreerSurModele(r, n);
    return n;
  };
  // Links go through the service here. The third guardian further down is written straight into
  // the table instead, as the service would not take it.
  const auto lien = [&](uint32_t AEleve, uint32_t AParent, uint32_t ANiveau) {
    TypeRelationEleveResponsable r;
    r.NumeroEleve = AEleve;
    r.NumeroResponsable = AParent;
    r.Niveau = ANiveau;
    uint32_t n = 0;
    p.Service<IServiceRelationEleveResponsable>()->CreerSurModele(r, n);
  };
  lien(seul, parent("Pa"), 1);
  // Pa2 is created before Pb, but Pb is linked first, at level 1, and Pa2 second, at level 2. The
  // expected row still has Pa2 in R1 and Pb in R2, so the columns follow neither the level passed
  // nor the order in which the links were made.
  const uint32_t p1 = parent("Pa2"), p2 = parent("Pb"), p3 = parent("Pc");
  lien(trois, p2, 1);
  lien(trois, p1, 2);
  // a third guardian, as an older base may hold it (the service takes two)
  TypeRelationEleveResponsable troisieme;
  troisieme.NumeroEleve = trois;
  troisieme.NumeroResponsable = p3;
  troisieme.Niveau = 3;
  p.B.XiRelationEleveResponsable()->CreerArticle(troisieme);
  Export e(p.B, {"NUMERO", "Eleve~NOM", "R1_Nom~Nom1", "R2_Nom~Nom2"});
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  // A student with one guardian still fills four cells, the last one empty, so rows keep the same
  // width.
  EXPECT_EQ(lignes[0], (QStringList{"1", "Albert", "Pa", ""}));
  EXPECT_EQ(lignes[1], (QStringList{"2", "Bernard", "Pa2", "Pb"}));

  for (const char* nom : {"Sport", "Langue", "Club"}) {
    const uint32_t famille = p.Famille(QString::fromLatin1(nom), {TypeGenreFamilles::GF_Eleves});
    // Within the loop this number hides the lambda of the same name. It only receives the number
    // of the new attachment.
    uint32_t lien = 0;
    p.Service<IServiceFamille>()->AjouterSousFamilleAElement(p.SousFamille(famille, QStringLiteral("x")),
                                                             TypeGenreFamilles::GF_Eleves, trois, lien);
  }
  Export f(p.B, {"NUMERO", "Eleve~NOM", "FAMILLE"});
  // Anne has no family and Brice has three. One family per line therefore gives one row for her,
  // 1.001, and three for him, 2.001 to 2.003: the part before the point is the student and the
  // part after it restarts at 001.
  f.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  const auto parLigne = f.Lignes();
  QStringList numeros;
  for (const QStringList& ligne : parLigne) numeros << ligne[0];
  EXPECT_EQ(numeros, (QStringList{"1.001", "2.001", "2.002", "2.003"}));
  // The last of Brice's rows still bears his surname, so student columns are repeated on the extra
  // lines and not left blank.
  EXPECT_EQ(parLigne[3][1], QStringLiteral("Bernard"));

  // With the last argument false, a NUMERO column alone yields no row, although the base holds two
  // students.
  Export pasAuto(p.B, {"NUMERO"}, false);
  EXPECT_TRUE(pasAuto.Lignes().empty());
}

// The cells of the cases below follow this order. The email has index 3 and serves as the marker
// showing which student received the line.
const QStringList cCheminsNom{"IDOUNOM~NOM", "PRENOM", "DATEDENAIS", "EMAIL"};

// The six name rules: the student the line stands for, or a new one (a
// homonym when namesakes exist).
TEST(Eleves, IdentificationParNom) {
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    int Attendu;  // index of the existing student, -1: new as "Eleve", -2: new homonym
  };
  // Emails are the same in all the cases and no student has one at the start, so finding it on a
  // student proves that the line was written there.
  const Cas cas[] = {
      {"surname unknown", {"Inconnu", "", "", "a@x.fr"}, -1},
      {"two namesakes, nothing else", {"Durand", "", "", "a@x.fr"}, -2},
      {"rule 3: surname and date", {"Martin", "", "01/02/2005", "a@x.fr"}, 2},
      {"rule 3: the only one with a date", {"Petit", "", "03/03/2003", "a@x.fr"}, 4},
      {"rule 4: surname and first name", {"Durand", "Luc", "", "a@x.fr"}, 1},
      {"rule 4: the only one without first name", {"Moreau", "Zoé", "", "a@x.fr"}, 5},
      {"rule 5: all three", {"Martin", "Paul", "01/02/2005", "a@x.fr"}, 2},
      {"rule 5: no fit", {"Martin", "Jean", "09/09/2009", "a@x.fr"}, -2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    // A new base for each case, since an import leaves its mark: a homonym created by one case
    // would change the number of namesakes the next one has to choose from.
    TPlanningImportEssai p;
    // Attendu indexes this array, so its order matters. Durand has two bearers without a date,
    // Martin two with different dates, Petit one with a date and Moreau one without a first name.
    // Day 37000 is 19/04/2001, not the 03/03/2003 of the Petit line: that match rests on Eve being
    // the only dated Petit, not on equal dates.
    const uint32_t eleves[] = {
        p.Eleve(QStringLiteral("Durand"), QStringLiteral("Léa")),
        p.Eleve(QStringLiteral("Durand"), QStringLiteral("Luc")),
        EleveNe(p, QStringLiteral("Martin"), QStringLiteral("Paul"), 38384),  // 01/02/2005
        EleveNe(p, QStringLiteral("Martin"), QStringLiteral("Pierre"), 38000),
        EleveNe(p, QStringLiteral("Petit"), QStringLiteral("Eve"), 37000),
        p.Eleve(QStringLiteral("Moreau"), QString()),
    };
    const int32_t avant = NombreEleves(p);
    Import i(p.B);
    // An accepted line gives 1 whether it finds or creates a student, hence the count and the
    // report checked afterwards.
    ASSERT_EQ(i.Importer(cCheminsNom, {c.Ligne}), 1);
    if (c.Attendu >= 0) {
      EXPECT_EQ(NombreEleves(p), avant);
      EXPECT_EQ(p.B.XiEleve()->Lire(eleves[c.Attendu]).Email, c.Ligne[3]);
    } else {
      // Both negative codes add exactly one student. Only the report tells a plain creation (-1)
      // from a homonym (-2).
      EXPECT_EQ(NombreEleves(p), avant + 1);
      const QString attendu = c.Attendu == -1 ? QStringLiteral("Un étudiant a été ajouté")
                                              : QStringLiteral("Un étudiant homonyme a été créé");
      EXPECT_TRUE(i.Rapport().contains(attendu)) << i.Rapport().toStdString();
    }
  }
  // two namesakes: the first line a new homonym; the second would be its
  // exact twin (name, first name, birth date and number), which the base
  // never holds: refused, nothing lost
  TPlanningImportEssai p;
  p.Eleve(QStringLiteral("Durand"), QStringLiteral("Léa"));
  p.Eleve(QStringLiteral("Durand"), QStringLiteral("Luc"));
  Import i(p.B);
  // One line of the two is accepted: the base goes from two Durands to three, not four.
  EXPECT_EQ(i.Importer({"IDOUNOM~NOM"}, {{"Durand"}, {"Durand"}}), 1);
  EXPECT_EQ(NombreEleves(p), 3);
  EXPECT_FALSE(i.CodesDe(2).empty());
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un étudiant homonyme a été créé"))) << i.Rapport().toStdString();
}

// Identifiers: a UID whose student bears another CAS login refuses the line;
// a NEW_UID or a national number another student holds is counted, not
// applied, and the line goes on.
TEST(Eleves, IdentifiantsEnConflit) {
  TPlanningImportEssai p;
  const uint32_t a = p.Eleve(QStringLiteral("Alpha"), QStringLiteral("A"));
  const uint32_t b = p.Eleve(QStringLiteral("Beta"), QStringLiteral("B"));
  p.Service<IServiceEleve>()->ModifierIdentifiant(a, QStringLiteral("uid-a"));
  p.Service<IServiceEleve>()->ModifierIdentifiant(b, QStringLiteral("uid-b"));
  TypeLoginChiffre cas;
  cas.SetValeurEnClair(QStringLiteral("cas.a"));
  p.Service<IServiceEleve>()->ModifierIdentifiantCAS(a, cas);
  // From here Alpha holds uid-a and cas.a, and Beta holds uid-b and NNI-B. The three blocks below
  // share this base and depend on it.
  p.Service<IServiceEleve>()->ModifierNumeroNational(b, QStringLiteral("NNI-B"));
  {
    Import i(p.B);
    // uid-a finds Alpha, whose CAS login is cas.a and not cas.z. The email column is there to show
    // that the refusal came before anything was written.
    EXPECT_EQ(i.Importer({"IDOUNOM~UID", "IDOUNOM~CAS", "EMAIL"}, {{"uid-a", "cas.z", "z@x.fr"}}), 0);
    EXPECT_TRUE(p.B.XiEleve()->Lire(a).Email.isEmpty());
  }
  {
    Import i(p.B);
    // uid-b belongs to Beta, so Alpha keeps uid-a. The line still counts as accepted and its email
    // is stored.
    EXPECT_EQ(i.Importer({"IDOUNOM~UID", "NEW_UID", "EMAIL"}, {{"uid-a", "uid-b", "a@x.fr"}}), 1);
    EXPECT_EQ(p.B.XiEleve()->Lire(a).Identifiant, QStringLiteral("uid-a"));
    EXPECT_EQ(p.B.XiEleve()->Lire(a).Email, QStringLiteral("a@x.fr"));
    EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Identifiant UID existe déjà"))) << i.Rapport().toStdString();
  }
  {
    // a number another student holds designates that one: the line's UID conflicts
    Import i(p.B);
    EXPECT_EQ(i.Importer({"IDOUNOM~UID", "IDOUNOM~NUMERONATI", "EMAIL"}, {{"uid-a", "NNI-B", "b@x.fr"}}), 0);
    // Beta is the one to look at: Alpha already has an email from the previous block, which would
    // tell nothing about this line.
    EXPECT_TRUE(p.B.XiEleve()->Lire(b).Email.isEmpty());
  }
}

// The real service refusing the connection login (another student's): the
// later steps are not called, the insurance still is, the line refused.
TEST(Eleves, ChaineDeTransfert) {
  TPlanningImportEssai p;
  const uint32_t a = p.Eleve(QStringLiteral("Alpha"), QStringLiteral("A"));
  const uint32_t b = p.Eleve(QStringLiteral("Beta"), QStringLiteral("B"));
  TypeLoginChiffre login;
  login.SetValeurEnClair(QStringLiteral("pris"));
  p.Service<IServiceEleve>()->ModifierIdentifiantConnexion(b, login);
  // Starting from TC_Oui makes the last check meaningful: the empty contribution cell must turn it
  // into TC_Sans, which only happens if the insurance step runs after the refusal.
  p.Service<IServiceEleve>()->ModifierCotisation(a, TypeCotisation::TC_Oui);
  Import i(p.B);
  const QStringList chemins{"IDOUNOM~NOM", "IdCnx", "EMAIL", "Assure~NoSS", "Assure~Cotisation"};
  // The result is 0 although part of the line reaches the base. The login "pris" is Beta's, so the
  // email is not written, while the insurance number 1234 is.
  EXPECT_EQ(i.Importer(chemins, {{"Alpha", "pris", "a@x.fr", "1234", ""}}), 0);
  const TypeEleve e = p.B.XiEleve()->Lire(a);
  EXPECT_TRUE(e.Email.isEmpty());
  EXPECT_EQ(e.NumeroSecuriteS, QStringLiteral("1234"));
  EXPECT_EQ(e.Cotisation, TypeCotisation::TC_Sans);
}

// A password is written through its enciphered form, compared with the stored
// one (the same password twice changes nothing), and never shown by a status.
TEST(Eleves, MotDePasse) {
  TPlanningImportEssai p;
  const uint32_t a = p.Eleve(QStringLiteral("Alpha"), QStringLiteral("A"));
  const QStringList chemins{"IDOUNOM~NOM", "MDP"};
  {
    Import i(p.B);
    EXPECT_EQ(i.Importer(chemins, {{"Alpha", "court7"}}), 0);
    // Without at least one code the loop below would check nothing and pass, so an empty list has
    // to stop the test.
    ASSERT_FALSE(i.Codes.empty());
    for (const essai::TCodeEssai& c : i.Codes)
      for (const QString& t : c.Textes) EXPECT_FALSE(t.contains(QStringLiteral("court7"))) << t.toStdString();
  }
  // The same line is imported twice and accepted both times. Only the first pass may report a
  // modification; a second report would mean that the stored password was not recognised as equal.
  for (int fois = 0; fois < 2; ++fois) {
    Import i(p.B);
    EXPECT_EQ(i.Importer(chemins, {{"Alpha", "k7Hq2mPx9"}}), 1);
    EXPECT_EQ(i.Rapport().contains(QStringLiteral("Une modification a été réalisée sur un étudiant")), fois == 0)
        << i.Rapport().toStdString();
  }
  const uint32_t login = p.B.Requetes().Eleves->GetAuthentifiantDEleve(a);
  // 0 would mean that Alpha has no login record, and the read on the next line needs a real
  // number.
  ASSERT_NE(login, 0u);
  EXPECT_TRUE(p.B.XiAuthentifiant()->Lire(login).MotDePasse.EgalAValeurEnClair(QStringLiteral("k7Hq2mPx9")));
}

// The two facts of an assignment that the tests compare: the promotion or group joined and the
// date of entry.
struct TAffectation {
  uint32_t Ressource;
  TDateTime Entree;
};
// Reads the assignments back from the link table, in the order its student index gives them. The
// tests compare by position, so they rely on that order.
std::vector<TAffectation> Affectations(TPlanningImportEssai& P, uint32_t AEleve) {
  std::vector<TAffectation> r;
  TXiRelationRessourceEleve& liens = *P.B.XiRelationRessourceEleve();
  for (const uint32_t l : liens.IdentsParEleve(AEleve)) r.push_back({liens.Lire(l).NumeroRessource, liens.Lire(l).DateEntree});
  return r;
}

TEST(Eleves, Affectations) {
  TPlanningImportEssai p;
  const TDateTime premiere = TImportEleve::PremiereDateAnnee(p.B);
  const uint32_t l1 = p.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  const uint32_t l2 = p.Promotion(QStringLiteral("L2"), QStringLiteral("C2"));
  p.Identifiant(l1, QStringLiteral("p-l1"));
  p.Identifiant(l2, QStringLiteral("p-l2"));
  const QStringList chemins{"IDOUNOM~NOM", "DIPLOME~IDDIPLOME~ID_EXT_PRO", "DIPLOME~IDDIPLOME~PROMOTION",
                            "DIPLOME~DtINPROMO"};
  // Ten days before the first date of the year, written as a cell would hold it. The day count is
  // added to 30/12/1899 to get a calendar date: 38384 would give 01/02/2005.
  const QString avant = QDate(1899, 12, 30).addDays(int64_t(premiere) - 10).toString(QStringLiteral("dd/MM/yyyy"));
  // the year ends on the last working day of its week 52
  const TDateTime derniere = TImportEleve::DerniereDateAnnee(p.B);
  // Week 52 covers days 357 to 363 after the first date, so the last date must fall from 51 * 7
  // inclusive to 52 * 7 exclusive.
  EXPECT_GE(derniere, premiere + 51 * 7);
  EXPECT_LT(derniere, premiere + 52 * 7);
  // An empty Attendues means that the student is created without any assignment, not that the line
  // is refused.
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    std::vector<uint32_t> Attendues;
  } const cas[] = {
      {"three UIDs and two names", {"E1", "p-l1,p-l2,p-l1", "L1,L2", ""}, {}},
      {"a UID whose promotion differs in name and code", {"E2", "p-l1", "L2", ""}, {}},
      {"by UID", {"E3", "p-l2", "", ""}, {l2}},
      {"by name, entry before the year", {"E4", "", "L1", avant}, {l1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Import i(p.B);
    // Accepted even for E1 and E2, whose promotion cells disagree: the assignment is dropped and
    // the student kept.
    ASSERT_EQ(i.Importer(chemins, {c.Ligne}), 1);
    TypeEleve cle;
    cle.Nom = c.Ligne[0];
    // The key holds the surname only. The surnames E1 to E4 are unique, so exactly one number is
    // expected and the base can be shared by the cases.
    const TCardinalDynArray trouves = p.B.XiEleve()->IndexNomPrenom()->Numeros(cle, 1);
    ASSERT_EQ(trouves.size(), 1u);
    const auto affectations = Affectations(p, trouves[0]);
    ASSERT_EQ(affectations.size(), c.Attendues.size());
    for (std::size_t k = 0; k < affectations.size(); ++k) {
      EXPECT_EQ(affectations[k].Ressource, c.Attendues[k]);
      // 0 is expected both for the blank date of E3 and for the date of E4, which lies before the
      // year and is not kept as written.
      EXPECT_EQ(affectations[k].Entree, 0);
    }
  }
  // a TD path on an empty base creates promotion, partition and TD
  TPlanningImportEssai vide;
  Import i(vide.B);
  // M1 is the promotion, Groupes the partition and TD1 the TD. The report must announce all three
  // creations.
  ASSERT_EQ(i.Importer({"IDOUNOM~NOM", "DIPLOME~IDDIPLOME~PROMOTION"}, {{"Neuf", "<M1><Groupes>TD1"}}), 1);
  for (const char* texte : {"Une promotion a été ajoutée", "Une partition a été ajoutée", "Un TD a été ajouté"})
    EXPECT_TRUE(i.Rapport().contains(QString::fromUtf8(texte))) << i.Rapport().toStdString();
}

// Removing previous assignments: a refused line keeps its old ones, an
// accepted one has only the line's.
TEST(Eleves, AnciennesAffectationsRetireesApresTransfert) {
  TPlanningImportEssai p;
  const uint32_t l1 = p.Promotion(QStringLiteral("L1"));
  const uint32_t l2 = p.Promotion(QStringLiteral("L2"));
  const uint32_t a = p.Eleve(QStringLiteral("Alpha"), QStringLiteral("A"));
  const uint32_t b = p.Eleve(QStringLiteral("Beta"), QStringLiteral("B"));
  p.Inscrire(a, l1);
  TypeLoginChiffre login;
  login.SetValeurEnClair(QStringLiteral("pris"));
  p.Service<IServiceEleve>()->ModifierIdentifiantConnexion(b, login);
  const QStringList chemins{"IDOUNOM~NOM", "IdCnx", "DIPLOME~IDDIPLOME~PROMOTION"};
  // Options go to PreparerImport before the lines are imported. A new import object for each call
  // keeps the two runs apart, while the base carries over from one to the next.
  const auto importer = [&](const QStringList& ALigne) {
    Import i(p.B);
    TOptionsFormatImportKS options;
    options.SetDetruireAffectationEtudiant(true);
    i.Import->PreparerImport(options);
    return i.Importer(chemins, {ALigne});
  };
  // Beta already holds "pris", so the line is refused and Alpha stays in L1 alone. Removing the
  // old assignments before the outcome is known would leave Alpha with none.
  EXPECT_EQ(importer({"Alpha", "pris", "L2"}), 0);
  ASSERT_EQ(Affectations(p, a).size(), 1u);
  EXPECT_EQ(Affectations(p, a)[0].Ressource, l1);
  // The same line with a free login passes: L1 is removed and L2 is the only assignment left.
  EXPECT_EQ(importer({"Alpha", "libre", "L2"}), 1);
  ASSERT_EQ(Affectations(p, a).size(), 1u);
  EXPECT_EQ(Affectations(p, a)[0].Ressource, l2);
}

// Exported students, imported into a base holding only the promotions: the same students.
TEST(Eleves, AllerRetour) {
  TPlanningImportEssai source;
  const uint32_t l1 = source.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  // Anne has a birth date and an email, Bob has neither, so empty cells make the round trip too.
  const uint32_t a = EleveNe(source, QStringLiteral("Alpha"), QStringLiteral("Anne"), 38000);
  const uint32_t b = source.Eleve(QStringLiteral("Beta"), QStringLiteral("Bob"));
  source.Inscrire(a, l1);
  source.Inscrire(b, l1);
  source.Service<IServiceEleve>()->ModifierEmail(a, QStringLiteral("a@x.fr"));
  // The import names these columns by other paths, such as IDOUNOM~NOM for Eleve~NOM. Cells are
  // matched by position, so both lists must keep the same order.
  const QStringList colonnes{"Eleve~NOM", "Eleve~PRENOM", "DATEDENAIS", "EMAIL", "Promotions~NOMO_DIP"};
  Export e(source.B, colonnes);
  auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);

  TPlanningImportEssai cible;
  const uint32_t l1c = cible.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  Import i(cible.B);
  ASSERT_EQ(i.Importer({"IDOUNOM~NOM", "PRENOM", "DATEDENAIS", "EMAIL", "DIPLOME~IDDIPLOME~PROMOTION"}, lignes), 2);
  Export retour(cible.B, colonnes);
  const auto relu = retour.Lignes();
  // Compares whole rows and their order, so losing a cell or swapping the two students fails.
  EXPECT_EQ(relu, lignes);
  // Checks the enrolment in the target's own promotion, beyond the text of the exported column.
  EXPECT_EQ(cible.B.Requetes().Eleves->ListeElevesDeRessource(l1c, 0).size(), 2u);
}

// A simulation creates and changes nothing.
TEST(Eleves, SimulationSansEffet) {
  TPlanningImportEssai p;
  Import i(p.B);
  i.Import->SetEnSimulation(true);
  // The line counts as accepted, as in a real import, yet the base still holds no student.
  EXPECT_EQ(i.Importer({"IDOUNOM~NOM"}, {{"Nouveau"}}), 1);
  EXPECT_EQ(NombreEleves(p), 0);
}

}  // namespace eleves_test
}  // namespace ks
