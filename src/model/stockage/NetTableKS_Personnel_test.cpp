// The stored staff: the bytes of the current and older layouts (written by
// hand from the field table), the references, the logins of an older
// file's staff, the staff synchronisation after a read and in a new base,
// the SQL declaration and values.
#include "model/stockage/NetTableKS_Personnel.h"

#include <gtest/gtest.h>

#include "core/testing/ChiffreurValeursEssai.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace personnel_stocke_test {

using essai::TStandStockage;

// A base at a data version with a cipher, the authenticators' and the
// users-administration services, civility 3 and user copy 12.
struct TStandPersonnel : TStandStockage {
  test::TChiffreurValeursEssai Chiffreur;
  Ptr<essai::TServiceAuthentifiantEssai> Authentifiants;
  Ptr<essai::TServiceSynchronisationPersonnelEssai> Administration = Nouveau<essai::TServiceSynchronisationPersonnelEssai>();
  uint32_t Civilite, Copie;

  explicit TStandPersonnel(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    Authentifiants = Nouveau<essai::TServiceAuthentifiantEssai>(b.XiAuthentifiant());
    essai::InstallerServiceEssai<IServiceAuthentifiant>(*this, Authentifiants.get());
    essai::InstallerServiceEssai<IServiceAdministreUtilisateur>(*this, Administration.get());
    b.XiCivilite()->Vider();
    b.XiPersonnel()->Vider();
    Civilite = essai::AjouterBrutEssai(b.XiCivilite(), 3, [](auto& r) { r.Nom = QStringLiteral("M."); });
    Copie = essai::AjouterBrutEssai(b.XiCopieUtilisateur(), 12, [](auto& r) { r.Nom = QStringLiteral("U"); });
  }
  TXiPersonnel* Personnel() const { return Base->XiPersonnel(); }
  TypePersonnel Ligne(uint32_t AIdent) const {
    const uint32_t n = Personnel()->NumeroDepuisIdent(AIdent);
    EXPECT_NE(n, 0u) << "no staff " << AIdent;
    return n ? Personnel()->Lire(n) : TypePersonnel{};
  }
};

QStringList LireNTPT(TStandStockage& AStand, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, "PERSONNEL", essai::HexaEssai(AHexa));
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// A user copy's staff row, written by hand: Ident 7, GP_CopieUtilisateur,
// copy 12, the secretariat, civility 3, "Dupont", no first names, e-mail or
// landline, "+33" "6" as they stand.
const char* const cPersonnelNTPT =
    "07000000 01000000 41725469"
    "07000000 01 0C000000 01 03000000 06000000 4475706F6E74 00000000 00000000 00000000 03000000 2B3333 01000000 36";

TEST(NetTableKS_Personnel, EnregistrementCourant) {
  TStandPersonnel s({12, 0, 1, 0});
  essai::AjouterBrutEssai(s.Personnel(), 7, [&s](TypePersonnel& r) {
    r.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    r.NoTableExterne = s.Copie;
    r.EspacePNet = TypeEspaceDuruvOvo::EPN_Secretariat;
    r.NumeroCivilite = s.Civilite;
    r.Nom = QStringLiteral("Dupont");
    r.Prenoms.clear();
    r.Email.clear();
    r.TelephoneFixe.clear();
    r.TelephonePortable = {QStringLiteral("+33"), QStringLiteral("6")};
  });
  const QString ecrit = essai::EcrireBlocEssai(s, "PERSONNEL");
  EXPECT_EQ(ecrit, essai::HexaEssai(QString::fromLatin1(cPersonnelNTPT)));

  TStandPersonnel t({12, 0, 1, 0});
  ASSERT_EQ(LireNTPT(t, QString::fromLatin1(cPersonnelNTPT)), QStringList());
  const TypePersonnel r = t.Ligne(7);
  EXPECT_EQ(r.Genre, TypeGenrePersonnel::GP_CopieUtilisateur);
  EXPECT_EQ(r.NoTableExterne, t.Copie);
  EXPECT_EQ(r.EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);
  EXPECT_EQ(r.NumeroCivilite, t.Civilite);
  EXPECT_EQ(r.TelephonePortable.Indicatif, "+33");
  EXPECT_EQ(essai::EcrireBlocEssai(t, "PERSONNEL"), ecrit);
}

// No civility and no user copy: no error either way; an unknown one: 0 and
// an error either way.
TEST(NetTableKS_Personnel, References) {
  TStandPersonnel s({12, 0, 1, 0});
  TypeNetPersonnel sans;
  sans.Ident = 7;
  sans.Nom = QStringLiteral("A");
  TypeNetPersonnel inconnus = sans;
  inconnus.Ident = 8;
  inconnus.Nom = QStringLiteral("B");
  inconnus.IdentCivilite = 90;
  inconnus.IdentTableExterne = 91;
  const QStringList lu = LireNTPT(s, essai::BlocEnregistrementsEssai(std::vector{sans, inconnus}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 90")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 91")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 0) << lu.join(u'\n').toStdString();
  EXPECT_EQ(s.Ligne(8).NumeroCivilite, 0u);
  Ptr<IResultat> erreur;
  s.Descripteur("PERSONNEL")->ConvertirNumeroEnIdent(s.Personnel()->NumeroDepuisIdent(7), erreur);
  EXPECT_FALSE(erreur);
  // A row whose civility and copy are gone: both refused on writing.
  const uint32_t perdu = essai::AjouterBrutEssai(s.Personnel(), 20, [](TypePersonnel& r) {
    r.Nom = QStringLiteral("C");
    r.NumeroCivilite = 999;
    r.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    r.NoTableExterne = 998;
  });
  s.Descripteur("PERSONNEL")->ConvertirNumeroEnIdent(perdu, erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_EQ(messages.filter(QStringLiteral("Numero = 99")).size(), 2) << messages.join(u'\n').toStdString();
}

// Staff of a 10.x file. The first written by hand: an attendant of the
// attendants' space, "Du Pont", CAS "c", no login, password "p": login
// "DuPont" with "p", hidden, and a CAS login. A second "Du Pont" gets
// "DuPont2"; a stored login with blanks loses them; no login and no name:
// no password login, but the CAS one.
TEST(NetTableKS_Personnel, IdentifiantsAvant11_0_0) {
  TStandPersonnel s({12, 0, 1, 0});
  s.NetBase->SetVersions({10, 5, 0, 0}, true);
  ASSERT_NE(dynamic_cast<TNetPersonnelAvant11_0_0*>(s.Descripteur("PERSONNEL")), nullptr);
  const QString premier = QStringLiteral(
      "08000000 01000000 41725469"
      "08000000 00 00000000 02 00000000 07000000 447520506F6E74 00000000 00000000 00000000 00000000 00000000"
      "01000000 63 00000000 01000000 70");
  ASSERT_EQ(LireNTPT(s, premier), QStringList());
  const TypePersonnel r = s.Ligne(8);
  EXPECT_EQ(r.Nom, "Du Pont");
  EXPECT_EQ(r.EspacePNet, TypeEspaceDuruvOvo::EPN_Appariteur);
  ASSERT_EQ(s.Authentifiants->Appels.size(), 2u);
  EXPECT_EQ(s.Authentifiants->Appels[0].Individu, s.Personnel()->NumeroDepuisIdent(8));
  EXPECT_EQ(s.Authentifiants->Appels[0].Connexion, TypeGenreConnexion::GConnex_Personnel);
  EXPECT_EQ(s.Authentifiants->Appels[0].Genre, TypeGenreAuthentifiant::GAut_Net);
  EXPECT_EQ(s.Authentifiants->Appels[0].Login, "DuPont");
  EXPECT_EQ(s.Authentifiants->Appels[0].MotDePasse, "p");
  EXPECT_EQ(s.Authentifiants->Appels[1].Genre, TypeGenreAuthentifiant::GAut_CAS);
  EXPECT_EQ(s.Authentifiants->Appels[1].Login, "c");
  EXPECT_EQ(s.Authentifiants->Masques.size(), 1u);

  TypeNetPersonnelAvant11_0_0 homonyme, espaces, anonyme;
  homonyme.Ident = 9;
  homonyme.Nom = QStringLiteral("Du Pont");
  homonyme.Prenoms = QStringLiteral("B");
  espaces.Ident = 10;
  espaces.Nom = QStringLiteral("Z");
  espaces.IdentifiantConnexion = QStringLiteral("du pont");
  anonyme.Ident = 11;
  anonyme.IdentifiantCAS = QStringLiteral("cas11");
  ASSERT_EQ(LireNTPT(s, essai::BlocEnregistrementsEssai(std::vector{homonyme, espaces, anonyme})), QStringList());
  QStringList logins;
  for (std::size_t i = 2; i < s.Authentifiants->Appels.size(); ++i)
    logins << QStringLiteral("%1 %2").arg(int(s.Authentifiants->Appels[i].Genre)).arg(s.Authentifiants->Appels[i].Login);
  // "du pont" is taken by the second "Du Pont" (logins differing by case count as taken).
  EXPECT_EQ(logins, (QStringList{"0 DuPont2", "0 dupont3", "1 cas11"}));
}

// The synchronisation after the staff table of another version's file is
// read; none when the file is of this version.
TEST(NetTableKS_Personnel, SynchronisationApresLecture) {
  for (const bool autreVersion : {true, false}) {
    SCOPED_TRACE(autreVersion);
    TStandPersonnel s({12, 0, 1, 0});
    s.NetBase->SetVersions(autreVersion ? TypeVersion{11, 0, 0, 0} : TypeVersion{12, 0, 1, 0}, autreVersion);
    TDictionnaireConvertisseurs* convertisseurs = s.NetBase->Convertisseurs();
    ASSERT_EQ(convertisseurs != nullptr, autreVersion);
    if (!convertisseurs) continue;
    EXPECT_TRUE(convertisseurs->ContainsKey(QStringLiteral("SynchronisationPersonnel")));
    Ptr<IResultat> erreur;
    convertisseurs->TraiterPostTable(&TXiPersonnel::Class(), erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(s.Administration->Appels, QStringList{"SynchroniserPersonnel 0"});
  }
}

// A new base whose staff table is created empty asks for one
// synchronisation; a table with rows asks for none; a refusal is ignored.
TEST(NetTableKS_Personnel, ArticlesInitiaux) {
  TStandPersonnel s({12, 0, 1, 0});
  s.Base->CreerArticlesInitiaux(&TXiPersonnel::Class(), false);
  EXPECT_EQ(s.Administration->Appels, QStringList{"SynchroniserPersonnel 0"});
  essai::AjouterBrutEssai(s.Personnel(), 7, [](TypePersonnel& r) { r.Nom = QStringLiteral("A"); });
  s.Base->CreerArticlesInitiaux(&TXiPersonnel::Class(), false);
  EXPECT_EQ(s.Administration->Appels.size(), 1);

  TStandPersonnel t({12, 0, 1, 0});
  t.Administration->Refuser = true;
  EXPECT_NO_THROW(t.Base->CreerArticlesInitiaux(&TXiPersonnel::Class(), false));
  EXPECT_EQ(t.Administration->Appels.size(), 1);
}

TEST(NetTableKS_Personnel, SQL) {
  TStandPersonnel s({12, 0, 1, 0});
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("PERSONNEL"), {"TXiCivilite", "TXiCopieUtilisateur"}),
            "TABLE KAL_PERSONNEL\n"
            "IDENT INTEGER NOT NULL\nNOM VARCHAR (30)\nPRENOMS VARCHAR (30)\nIDENTCIVILITE INTEGER\n"
            "IDENTCUTILISATEUR INTEGER\nGENRE VARCHAR (50)\nESPACEPNET VARCHAR (50)\nMAIL VARCHAR (60)\n"
            "TELFIXE VARCHAR (20)\nTELPORTINDICATIF VARCHAR (20)\nTELPORTNUMERO VARCHAR (20)\n"
            "PK PK_KAL_PERSONNEL (IDENT)\n"
            "INDEX IX_KAL_PERSONNEL (NOM, PRENOMS)\n"
            "FK FK_PERSONNELCIV (IDENTCIVILITE) T_Civilite\n"
            "FK FK_PERSONNELCUTIL (IDENTCUTILISATEUR) T_CopieUtilisateur");
  ASSERT_EQ(LireNTPT(s, QString::fromLatin1(cPersonnelNTPT)), QStringList());
  essai::AjouterBrutEssai(s.Personnel(), 8, [](TypePersonnel& r) {
    r.Genre = TypeGenrePersonnel::GP_Appariteur;
    r.EspacePNet = TypeEspaceDuruvOvo::EPN_Appariteur;
    r.Nom = QStringLiteral("B");
  });
  essai::AjouterBrutEssai(s.Personnel(), 9, [](TypePersonnel& r) {
    r.Genre = TypeGenrePersonnel::GP_Appariteur;
    r.EspacePNet = TypeEspaceDuruvOvo::EPN_Aucun;
    r.Nom = QStringLiteral("C");
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("PERSONNEL")),
            (QStringList{"7, 'Dupont', '', 3, 12, 'Utilisateur', 'Secrétariat', '', '', '+33', '6'",
                         "8, 'B', '', NULL, NULL, 'Appariteur', 'Appariteur', '', '', '', ''",
                         "9, 'C', '', NULL, NULL, 'Appariteur', '', '', '', '', ''"}));
}

}  // namespace personnel_stocke_test
}  // namespace ks
