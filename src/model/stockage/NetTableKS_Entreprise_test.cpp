// The stored companies and internship masters: the bytes of the current and
// older layouts (written by hand from the field tables), the layout each data
// version reads, the references, the SQL declarations and values.
#include "model/stockage/NetTableKS_Entreprise.h"

#include <gtest/gtest.h>

#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace entreprise_stockee_test {

using essai::TStandStockage;

// A base at a data version with place 4, country 5, province 6, activity 7,
// civility 3, function 8 and user copy 12.
struct TStandEntreprise : TStandStockage {
  // Row numbers, not Idents: Lieu is the number of the row whose Ident is 4. Rows are compared
  // with these numbers, stored bytes with the Idents.
  uint32_t Lieu, Pays, Province, Activite, Civilite, Fonction, Copie;

  explicit TStandEntreprise(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    // Emptied first, so that Ident 3 can belong to no other civility than the one added below.
    b.XiCivilite()->Vider();
    // The seven Idents all differ. A reference looked up in the wrong table therefore finds no
    // row, and two references exchanged on writing change the bytes.
    Lieu = essai::AjouterBrutEssai(b.XiLieu(), 4, [](auto& r) { r.Libelle = QStringLiteral("Paris"); });
    Pays = essai::AjouterBrutEssai(b.XiPays(), 5, [](auto& r) { r.Nom = QStringLiteral("France"); });
    Province = essai::AjouterBrutEssai(b.XiProvince(), 6, [](auto& r) { r.Nom = QStringLiteral("IDF"); });
    Activite = essai::AjouterBrutEssai(b.XiActiviteEntreprise(), 7, [](auto& r) { r.Nom = QStringLiteral("Info"); });
    Civilite = essai::AjouterBrutEssai(b.XiCivilite(), 3, [](auto& r) { r.Nom = QStringLiteral("M."); });
    Fonction = essai::AjouterBrutEssai(b.XiFonctionDansEntreprise(), 8, [](auto& r) { r.Nom = QStringLiteral("DRH"); });
    Copie = essai::AjouterBrutEssai(b.XiCopieUtilisateur(), 12, [](auto& r) { r.Nom = QStringLiteral("U"); });
  }
  TXiEntreprise* Entreprises() const { return Base->XiEntreprise(); }
  TXiMaitreDeStage* Maitres() const { return Base->XiMaitreDeStage(); }
  // The row with this Ident, by value. A missing row is reported as a failure and a default row is
  // returned, so the caller's checks still run.
  template <class X>
  auto Ligne(X* ATable, uint32_t AIdent) const {
    const uint32_t n = ATable->NumeroDepuisIdent(AIdent);
    // EXPECT, because the fatal ASSERT can be used only in functions that return void.
    EXPECT_NE(n, 0u) << "no row " << AIdent;
    // The call inside decltype is not executed; it only gives the row type, stripped of const and
    // reference so that a default row can be built.
    return n ? ATable->Lire(n) : std::remove_cvref_t<decltype(ATable->Lire(0))>{};
  }
};

// Reads a block into the stand and gives its messages, one per element. The empty case is handled
// apart because splitting an empty string gives a list with one empty element, which would differ
// from the QStringList() the tests expect.
QStringList LireNTET(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, essai::HexaEssai(AHexa));
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// Company 9 "ACME", "1 rue", "75001" in place 4, country 5, province 6,
// landline "01", fax "02", mobile "+33" "6", activity 7, APE "62", manager
// civility 3 "Roy" with function 8, owner 12.
const char* const cEntrepriseNTET =
    "09000000 01000000 41725469"
    "09000000 04000000 41434D45"
    "05000000 3120727565 00000000 00000000 00000000 05000000 3735303031 04000000 05000000 06000000"
    "02000000 3031 02000000 3032 03000000 2B3333 01000000 36"
    "07000000 02000000 3632"
    "03000000 03000000 526F79 00000000 08000000 00000000 00000000 00000000 00000000 00000000"
    "0C000000";

// The same company in a file below 11.0.0: no owner.
const char* const cEntrepriseAvant11_0_0NTET =
    "09000000 01000000 41725469"
    "09000000 04000000 41434D45"
    "05000000 3120727565 00000000 00000000 00000000 05000000 3735303031 04000000 05000000 06000000"
    "02000000 3031 02000000 3032 03000000 2B3333 01000000 36"
    "07000000 02000000 3632"
    "03000000 03000000 526F79 00000000 08000000 00000000 00000000 00000000 00000000 00000000";

// Master 11, civility 3, "Martin" "Léa", no e-mail, landline, mobile or
// fax, company 9, function 8, owner 12.
const char* const cMaitreNTET =
    "0B000000 01000000 41725469"
    "0B000000 03000000 06000000 4D617274696E 04000000 4CC3A961 00000000 00000000 00000000 00000000 00000000"
    "09000000 08000000 0C000000";
// The same master in a file below 11.0.4: the record ends with the function, without an owner.
const char* const cMaitreAvant11_0_4NTET =
    "0B000000 01000000 41725469"
    "0B000000 03000000 06000000 4D617274696E 04000000 4CC3A961 00000000 00000000 00000000 00000000 00000000"
    "09000000 08000000";

// Fills the row that corresponds to cEntrepriseNTET. The references are taken from the stand as
// row numbers, and writing has to turn them into the Idents of the bytes. The Ident 9 is not set
// here: the caller gives it to AjouterBrutEssai.
void RemplirEntrepriseNTET(const TStandEntreprise& s, TypeEntreprise& r) {
  r.Nom = QStringLiteral("ACME");
  // Positional: the four address lines, the postal code, then place, country and province. The
  // last three are all numbers, so exchanging two of them would compile.
  r.Adresse = {QStringLiteral("1 rue"), {}, {}, {}, QStringLiteral("75001"), s.Lieu, s.Pays, s.Province};
  r.TelephoneFixe = QStringLiteral("01");
  r.TelephonePortable = {QStringLiteral("+33"), QStringLiteral("6")};
  r.Fax = QStringLiteral("02");
  r.NumeroActiviteEntreprise = s.Activite;
  r.APE = QStringLiteral("62");
  // Reset first, so that the manager's first names, e-mail and telephones, which are not set
  // below, are empty as in the expected bytes.
  r.Responsable = {};
  r.Responsable.NumeroCivilite = s.Civilite;
  r.Responsable.Nom = QStringLiteral("Roy");
  r.Responsable.NumeroFonction = s.Fonction;
  r.Proprietaire = s.Copie;
}

// Goes both ways: rows filled by hand are written and compared with the bytes, then the bytes are
// read into a second base, checked, and written again.
TEST(NetTableKS_Entreprise, EnregistrementsCourants) {
  TStandEntreprise s({12, 0, 1, 0});
  essai::AjouterBrutEssai(s.Entreprises(), 9, [&s](TypeEntreprise& r) { RemplirEntrepriseNTET(s, r); });
  // A master refers to its company by row number, so the number behind Ident 9 is needed before
  // the master is made.
  const uint32_t entreprise = s.Entreprises()->NumeroDepuisIdent(9);
  essai::AjouterBrutEssai(s.Maitres(), 11, [&s, entreprise](TypeMaitreDeStage& r) {
    r.NumeroCivilite = s.Civilite;
    r.Nom = QStringLiteral("Martin");
    r.Prenoms = QStringLiteral("Léa");
    // The texts are cleared explicitly, so the expected empty fields do not depend on what a new
    // row contains.
    r.Email.clear();
    r.TelephoneFixe.clear();
    r.TelephonePortable = {};
    r.Fax.clear();
    r.NumeroEntreprise = entreprise;
    r.NumeroFonction = s.Fonction;
    r.Proprietaire = s.Copie;
  });
  EXPECT_EQ(essai::EcrireBlocEssai(s, "ENTREPRISE"), essai::HexaEssai(QString::fromLatin1(cEntrepriseNTET)));
  EXPECT_EQ(essai::EcrireBlocEssai(s, "MAITREDESTAGE"), essai::HexaEssai(QString::fromLatin1(cMaitreNTET)));

  // A second stand without companies or masters: whatever is found there comes from the bytes. Its
  // references are compared with t's own row numbers, not with those of s.
  TStandEntreprise t({12, 0, 1, 0});
  // Companies before masters: the master refers to company 9, which must exist for its Ident to be
  // resolved.
  ASSERT_EQ(LireNTET(t, "ENTREPRISE", QString::fromLatin1(cEntrepriseNTET)), QStringList());
  ASSERT_EQ(LireNTET(t, "MAITREDESTAGE", QString::fromLatin1(cMaitreNTET)), QStringList());
  const TypeEntreprise e = t.Ligne(t.Entreprises(), 9);
  EXPECT_EQ(e.Adresse.Adresse1, "1 rue");
  EXPECT_EQ(e.Adresse.CodePostal, "75001");
  EXPECT_EQ(e.Adresse.Ville, t.Lieu);
  EXPECT_EQ(e.Adresse.NumeroPays, t.Pays);
  EXPECT_EQ(e.Adresse.NumeroProvince, t.Province);
  EXPECT_EQ(e.Fax, "02");
  EXPECT_EQ(e.TelephonePortable.Indicatif, "+33");
  EXPECT_EQ(e.NumeroActiviteEntreprise, t.Activite);
  EXPECT_EQ(e.Responsable.NumeroCivilite, t.Civilite);
  EXPECT_EQ(e.Responsable.NumeroFonction, t.Fonction);
  EXPECT_EQ(e.Proprietaire, t.Copie);
  const TypeMaitreDeStage m = t.Ligne(t.Maitres(), 11);
  EXPECT_EQ(m.Prenoms, "Léa");
  EXPECT_EQ(m.NumeroEntreprise, t.Entreprises()->NumeroDepuisIdent(9));
  EXPECT_EQ(m.Proprietaire, t.Copie);
  // Writing again what was read covers the fields not checked one by one above, such as the
  // landline and the APE code.
  EXPECT_EQ(essai::EcrireBlocEssai(t, "ENTREPRISE"), essai::HexaEssai(QString::fromLatin1(cEntrepriseNTET)));
  EXPECT_EQ(essai::EcrireBlocEssai(t, "MAITREDESTAGE"), essai::HexaEssai(QString::fromLatin1(cMaitreNTET)));
}

// The layout each data version reads: a company of a 10.x file has no
// owner; a master of 11.0.3 has none either, one of 11.0.4 keeps it.
TEST(NetTableKS_Entreprise, DispositionSelonLaVersion) {
  // One data version, the bytes such a file holds for each table, and whether each of the two
  // layouts has an owner.
  struct Cas {
    TypeVersion Version;
    const char* Entreprise;
    const char* Maitre;
    bool ProprietaireEntreprise, ProprietaireMaitre;
  };
  // The two layouts change at different versions, so 11.0.3 has the company with an owner and the
  // master without. 11.0.3 and 11.0.4 stand on either side of the master's change.
  const Cas cas[] = {
      {{10, 5, 0, 0}, cEntrepriseAvant11_0_0NTET, cMaitreAvant11_0_4NTET, false, false},
      {{11, 0, 3, 0}, cEntrepriseNTET, cMaitreAvant11_0_4NTET, true, false},
      {{11, 0, 4, 0}, cEntrepriseNTET, cMaitreNTET, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.Version.Numeros));
    // The base is made as a current one and then told to read data of the case's version. The rows
    // of the stand are thus the same in each case, and the layout alone varies.
    TStandEntreprise s({12, 0, 1, 0});
    s.NetBase->SetVersions(c.Version, true);
    // The cast is null when the descriptor is not the older one, which must be the case exactly
    // when the layout has an owner.
    EXPECT_EQ(dynamic_cast<TNetEntrepriseAvant11_0_0*>(s.Descripteur("ENTREPRISE")) == nullptr,
              c.ProprietaireEntreprise);
    EXPECT_EQ(dynamic_cast<TNetMaitreDeStageAvant11_0_4*>(s.Descripteur("MAITREDESTAGE")) == nullptr,
              c.ProprietaireMaitre);
    // A layout that does not match the bytes would show here, as messages, or below, as fields
    // with other values.
    ASSERT_EQ(LireNTET(s, "ENTREPRISE", QString::fromLatin1(c.Entreprise)), QStringList());
    ASSERT_EQ(LireNTET(s, "MAITREDESTAGE", QString::fromLatin1(c.Maitre)), QStringList());
    const TypeEntreprise e = s.Ligne(s.Entreprises(), 9);
    EXPECT_EQ(e.Responsable.Nom, "Roy");
    EXPECT_EQ(e.APE, "62");
    // Without an owner in the file the row gets 0, although user copy 12 exists in the base.
    EXPECT_EQ(e.Proprietaire, c.ProprietaireEntreprise ? s.Copie : 0u);
    const TypeMaitreDeStage m = s.Ligne(s.Maitres(), 11);
    EXPECT_EQ(m.Nom, "Martin");
    EXPECT_EQ(m.NumeroFonction, s.Fonction);
    EXPECT_EQ(m.Proprietaire, c.ProprietaireMaitre ? s.Copie : 0u);
  }
  // Below 10.0.0 neither table is in the file.
  TStandEntreprise s({12, 0, 1, 0});
  // 9.5.0 precedes 10.0.0, the first version with these tables, so no descriptor is given for
  // either name.
  s.NetBase->SetVersions({9, 5, 0, 0}, true);
  EXPECT_EQ(s.Descripteur("ENTREPRISE"), nullptr);
  EXPECT_EQ(s.Descripteur("MAITREDESTAGE"), nullptr);
}

// Every reference is optional: 0 reads as none without error; an Ident no
// row holds reads as 0 with one error each; a number no row holds is
// refused on writing.
TEST(NetTableKS_Entreprise, References) {
  TStandEntreprise s({12, 0, 1, 0});
  // Every reference keeps its default of 0; this record must load without a message.
  TypeNetEntreprise sans;
  sans.Ident = 9;
  sans.Nom = QStringLiteral("A");
  TypeNetEntreprise inconnus = sans;
  inconnus.Ident = 10;
  inconnus.Nom = QStringLiteral("B");
  // Seven Idents that no row of the stand holds, all different, so that each message can be traced
  // to one field.
  inconnus.Adresse.IdentLieu = 90;
  inconnus.Adresse.IdentPays = 91;
  inconnus.Adresse.IdentProvince = 92;
  inconnus.IdentActiviteEntreprise = 93;
  inconnus.Responsable.IdentCivilite = 94;
  inconnus.Responsable.IdentFonction = 95;
  inconnus.IdentProprietaire = 96;
  // Both records are in one block, so the messages of the two come back together and are told
  // apart by the Ident they mention.
  QStringList lu = LireNTET(s, "ENTREPRISE", essai::BlocEnregistrementsEssai(std::vector{sans, inconnus}));
  // filter() keeps the messages containing the text. Exactly one is required for each Ident: none
  // would mean a reference dropped silently, two a field converted twice.
  for (int ident = 90; ident <= 96; ++ident)
    EXPECT_EQ(lu.filter(QStringLiteral("IDENT = %1").arg(ident)).size(), 1) << ident << lu.join(u'\n').toStdString();
  // No message may mention Ident 0, which stands for no reference.
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 0) << lu.join(u'\n').toStdString();
  // The faulty references do not cost the company its row: it is loaded, with 0 in their place.
  const TypeEntreprise b = s.Ligne(s.Entreprises(), 10);
  EXPECT_EQ(b.Adresse.Ville, 0u);
  EXPECT_EQ(b.Responsable.NumeroFonction, 0u);
  EXPECT_EQ(b.Proprietaire, 0u);

  TypeNetMaitreDeStage maitre;
  maitre.Ident = 11;
  maitre.Nom = QStringLiteral("M");
  // The members are called Numero but hold Idents, so the messages must quote 97 and 98 as Idents.
  maitre.NumeroEntreprise = 97;
  maitre.NumeroCivilite = 98;
  lu = LireNTET(s, "MAITREDESTAGE", essai::BlocEnregistrementsEssai(std::vector{maitre}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 97")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 98")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(s.Ligne(s.Maitres(), 11).NumeroEntreprise, 0u);

  Ptr<IResultat> erreur;
  // Company 9 has no references, and converting its number leaves the error pointer null.
  s.Descripteur("ENTREPRISE")->ConvertirNumeroEnIdent(s.Entreprises()->NumeroDepuisIdent(9), erreur);
  EXPECT_FALSE(erreur);
  // This time the row is put into the table directly, with two numbers that no row holds, since
  // reading would have turned them into 0.
  const uint32_t perdu = essai::AjouterBrutEssai(s.Entreprises(), 20, [](TypeEntreprise& r) {
    r.Nom = QStringLiteral("C");
    r.Adresse.NumeroPays = 999;
    r.Proprietaire = 998;
  });
  s.Descripteur("ENTREPRISE")->ConvertirNumeroEnIdent(perdu, erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  // The text "Numero = 99" is contained in both "Numero = 999" and "Numero = 998", so two messages
  // are expected: one for the country and one for the owner.
  EXPECT_EQ(messages.filter(QStringLiteral("Numero = 99")).size(), 2) << messages.join(u'\n').toStdString();
}

TEST(NetTableKS_Entreprise, SQL) {
  TStandEntreprise s({12, 0, 1, 0});
  // The second argument lists the tables the foreign keys point to; TXiLieu appears in the result
  // as T_Lieu. The whole text is compared, so the order of the columns counts: the mobile number
  // comes before the fax, unlike in the stored record. The index on NOM is declared without
  // UNIQUE.
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("ENTREPRISE"),
                                            {"TXiLieu", "TXiPays", "TXiProvince", "TXiActiviteEntreprise",
                                             "TXiCivilite", "TXiFonctionDansEntreprise", "TXiCopieUtilisateur"}),
            "TABLE KAL_ENTREPRISE\n"
            "IDENT INTEGER NOT NULL\nNOM VARCHAR (30)\n"
            "ADRESSE1 VARCHAR (60)\nADRESSE2 VARCHAR (60)\nADRESSE3 VARCHAR (60)\nADRESSE4 VARCHAR (60)\n"
            "CODEPOSTAL VARCHAR (5)\nIDENTLIEU INTEGER\nIDENTPAYS INTEGER\nIDENTPROVINCE INTEGER\n"
            "TELEPHONEFIXE VARCHAR (20)\nTELEPHONEPORTABLEINDICATIF VARCHAR (20)\nTELEPHONEPORTABLENUMERO VARCHAR (20)\n"
            "FAX VARCHAR (20)\nIDENTACTIVITEENTREPRISE INTEGER\nAPE VARCHAR (5)\n"
            "IDENTRESPONSABLECIVILITE INTEGER\nRESPONSABLENOM VARCHAR (30)\nRESPONSABLEPRENOMS VARCHAR (30)\n"
            "IDENTRESPONSABLEFONCTION INTEGER\nRESPONSABLEMAIL VARCHAR (30)\nRESPONSABLETELEPHONEFIXE VARCHAR (20)\n"
            "RESPONSABLETELPORTINDICATIF VARCHAR (20)\nRESPONSABLETELPORTNUMERO VARCHAR (20)\n"
            "RESPONSABLEFAX VARCHAR (20)\nIDENTPROPRIETAIRE INTEGER\n"
            "PK PK_KAL_ENTREPRISE (IDENT)\n"
            "INDEX IX_KAL_ENTREPRISE (NOM)\n"
            "FK FK_ENTREPRISELIEU (IDENTLIEU) T_Lieu\n"
            "FK FK_ENTREPRISEPAYS (IDENTPAYS) T_Pays\n"
            "FK FK_ENTREPRISEPROVINCE (IDENTPROVINCE) T_Province\n"
            "FK FK_ENTREPRISEACTIVITE (IDENTACTIVITEENTREPRISE) T_ActiviteEntreprise\n"
            "FK FK_RESPONSABLEENTREPRISECIV (IDENTRESPONSABLECIVILITE) T_Civilite\n"
            "FK FK_RESPONSABLEENTREPRISEFONCT (IDENTRESPONSABLEFONCTION) T_FonctionDansEntreprise\n"
            "FK FK_ENTREPRISEPROPRIO (IDENTPROPRIETAIRE) T_CopieUtilisateur");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("MAITREDESTAGE"),
                                            {"TXiCivilite", "TXiEntreprise", "TXiFonctionDansEntreprise",
                                             "TXiCopieUtilisateur"}),
            "TABLE KAL_MAITREDESTAGE\n"
            "IDENT INTEGER NOT NULL\nIDENTCIVILITE INTEGER\nNOM VARCHAR (30)\nPRENOMS VARCHAR (30)\n"
            "EMAIL VARCHAR (30)\nTELEPHONEFIXE VARCHAR (20)\nTELEPHONEPORTABLEINDICATIF VARCHAR (20)\n"
            "TELEPHONEPORTABLENUMERO VARCHAR (20)\nFAX VARCHAR (20)\nIDENTENTREPRISE INTEGER\nIDENTFONCTION INTEGER\n"
            "IDENTPROPRIETAIRE INTEGER\n"
            "PK PK_KAL_MAITREDESTAGE (IDENT)\n"
            "INDEX IX_KAL_MAITREDESTAGE (NOM)\n"
            "FK FK_MAITREDESTAGECIVILITE (IDENTCIVILITE) T_Civilite\n"
            "FK FK_MAITREDESTAGEENTREPRISE (IDENTENTREPRISE) T_Entreprise\n"
            "FK FK_MAITREDESTAGEFONCTION (IDENTFONCTION) T_FonctionDansEntreprise\n"
            "FK FK_MAITREDESTAGEPROPRIO (IDENTPROPRIETAIRE) T_CopieUtilisateur");

  // Two companies of one name and two masters of one name are exported.
  ASSERT_EQ(LireNTET(s, "ENTREPRISE", QString::fromLatin1(cEntrepriseNTET)), QStringList());
  // A second "ACME" under another Ident. Its other fields stay empty, which also shows how empty
  // values are exported.
  essai::AjouterBrutEssai(s.Entreprises(), 10, [](TypeEntreprise& r) {
    r.Nom = QStringLiteral("ACME");
    r.Proprietaire = 0;
  });
  ASSERT_EQ(LireNTET(s, "MAITREDESTAGE", QString::fromLatin1(cMaitreNTET)), QStringList());
  essai::AjouterBrutEssai(s.Maitres(), 12, [&s](TypeMaitreDeStage& r) {
    r.Nom = QStringLiteral("Martin");
    // The row holds the number of company 10, while the export below must show its Ident, 10.
    r.NumeroEntreprise = s.Entreprises()->NumeroDepuisIdent(10);
    r.Proprietaire = 0;
  });
  // References are exported as Idents: company 9 gives 4, 5, 6 for its address and 12 for its
  // owner. Company 10 shows the difference between kinds of empty value: a reference at 0 becomes
  // NULL, an empty text becomes ''. A 0 in a foreign key column would point to a row that does not
  // exist.
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("ENTREPRISE")),
            (QStringList{"9, 'ACME', '1 rue', '', '', '', '75001', 4, 5, 6, '01', '+33', '6', '02', 7, '62', 3, "
                         "'Roy', '', 8, '', '', '', '', '', 12",
                         "10, 'ACME', '', '', '', '', '', NULL, NULL, NULL, '', '', '', '', NULL, '', NULL, '', '', "
                         "NULL, '', '', '', '', '', NULL"}));
  // Master 12 has a company but no civility, function or owner, hence a 10 among the NULLs. Both
  // rows named "Martin" are present, as the index on NOM allows.
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("MAITREDESTAGE")),
            (QStringList{"11, 3, 'Martin', 'Léa', '', '', '', '', '', 9, 8, 12",
                         "12, NULL, 'Martin', '', '', '', '', '', '', 10, NULL, NULL"}));
}

}  // namespace entreprise_stockee_test
}  // namespace ks
