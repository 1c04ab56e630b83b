// The stored user and group copies and the stored credentials: the bytes of
// each layout (written by hand from the field tables), the sources looked
// up in the users base and the copies detached, the person of a credential
// by its connection kind, the enciphered blocks passed through, the
// synchronisations asked after a file of another version and for an empty
// table, and the SQL declarations and values (a whole older file read and
// synchronised: services/people, with the real users' administration).
#include "model/stockage/NetTableKS_CopieUtilisateur.h"

#include <gtest/gtest.h>


#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace copie_utilisateur_stockee_test {

using essai::TStandStockage;

// A base at a data version whose users base holds, by Ident then number:
// user 0x22 / 2 "Dupont" "Léa", user 0x23 / 3 "Martin" "" and group 0x21 / 1
// "Profs"; group copy 5 and resource 10 in the planning.
struct TStandCopies : TStandStockage {
  Ptr<essai::TBaseUtilisateursIdentsEssai> Utilisateurs = Nouveau<essai::TBaseUtilisateursIdentsEssai>();
  uint32_t GroupeCopie = 0;
  uint32_t Ressource = 0;

  explicit TStandCopies(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    Base.Gestion->Utilisateurs = Utilisateurs;
    Utilisateurs->AjouterUtilisateur(0x22, 2, QStringLiteral("Dupont"), QStringLiteral("Léa"));
    Utilisateurs->AjouterUtilisateur(0x23, 3, QStringLiteral("Martin"), QString());
    Utilisateurs->AjouterGroupe(0x21, 1, QStringLiteral("Profs"));
    GroupeCopie = essai::AjouterBrutEssai(Base->XiCopieGroupeUtilisateur(), 5,
                                          [](TypeCopieGroupeUtilisateur& r) { r.Nom = QStringLiteral("Profs"); });
    Ressource = essai::AjouterBrutEssai(Base->XiRessource(), 10, [](auto&) {});
  }
  TypeCopieUtilisateur Copie(uint32_t AIdent) const {
    const uint32_t n = Base->XiCopieUtilisateur()->NumeroDepuisIdent(AIdent);
    if (n == 0) ADD_FAILURE() << "no user copy " << AIdent;
    return n ? Base->XiCopieUtilisateur()->Lire(n) : TypeCopieUtilisateur{};
  }
  TypeCopieGroupeUtilisateur CopieGroupe(uint32_t AIdent) const {
    const uint32_t n = Base->XiCopieGroupeUtilisateur()->NumeroDepuisIdent(AIdent);
    if (n == 0) ADD_FAILURE() << "no group copy " << AIdent;
    return n ? Base->XiCopieGroupeUtilisateur()->Lire(n) : TypeCopieGroupeUtilisateur{};
  }
};

QStringList LireBlocNCUT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// The head of a block of one row of ident 7 and its marker.
const QString cTeteNCUT = QStringLiteral("07000000 01000000 41725469");

// The rows, written by hand.
const QString cGroupeNCUT = QStringLiteral("07000000 21000000 05000000 50726F6673");  // 7, source 0x21, "Profs"
const QString cCopieNCUT = QStringLiteral(
    "07000000 22000000"     // Ident 7, source 0x22
    "06000000 4475706F6E74"  // "Dupont"
    "04000000 4CC3A961"      // "Léa"
    "05000000");             // group copy 5
const QString cCopieAvant10NCUT = QStringLiteral("07000000 22000000 06000000 4475706F6E74 05000000");
const QString cAuthentifiantNCUT = QStringLiteral(
    "07000000 0A000000"                   // Ident 7, person: resource 10
    "03 01"                               // GConnex_Salle, GAut_CAS
    "03000000 DEADBE 01000000"            // login: its block, mode without case
    "02000000 0102 00000000"              // password: its block, mode exact
    "000102030405060708090A0B0C0D0E0F"    // the digest's 16 bytes
    "01 01"                               // masked, set by the user
    "0000000000000040");                  // DateModifMDP 2.0

TypeAuthentifiant AuthentifiantNCUT(uint32_t ARessource) {
  TypeAuthentifiant a;
  a.NumeroIndividu = ARessource;
  a.GenreConnexion = TypeGenreConnexion::GConnex_Salle;
  a.GenreAuthentifiant = TypeGenreAuthentifiant::GAut_CAS;
  a.Login.FValeurChiffree = QByteArray::fromHex("DEADBE");
  a.Login.FModeComparaison = ModeComparaisonSansCasse;
  a.MotDePasse.FValeurChiffree = QByteArray::fromHex("0102");
  a.MotDePasse.FModeComparaison = ModeComparaisonExact;
  for (uint8_t i = 0; i < 16; ++i) a.MD5MotDePasse.Valeur[i] = i;
  a.MasquerMDP = true;
  a.GenreModifMDP = TypeModificationMotDePasse::TMMDP_Utilisateur;
  a.DateModifMDP = 2.0;
  return a;
}

// Each current layout writes the bytes of its field table, reads them back
// into a fresh base without error, and writes them again unchanged; the
// enciphered blocks and the digest come back byte for byte, never deciphered
// (no cipher is installed here).
TEST(NetTableKS_CopieUtilisateur, EnregistrementsCourants) {
  TStandCopies s({12, 0, 1, 0});
  essai::AjouterBrutEssai(s.Base->XiCopieGroupeUtilisateur(), 7, [](TypeCopieGroupeUtilisateur& r) {
    r.NoOriginal = 1;
    r.Nom = QStringLiteral("Profs");
  });
  // The group copies' table holds copy 5 too: only copy 7 is compared.
  s.Base->XiCopieGroupeUtilisateur()->SupprimerArticle(s.GroupeCopie);
  const uint32_t groupe7 = s.Base->XiCopieGroupeUtilisateur()->NumeroDepuisIdent(7);
  essai::AjouterBrutEssai(s.Base->XiCopieUtilisateur(), 7, [&](TypeCopieUtilisateur& r) {
    r.NoOriginal = 2;
    r.Nom = QStringLiteral("Dupont");
    r.Prenom = QStringLiteral("Léa");
    r.NoCopieGroupe = groupe7;
  });
  essai::AjouterBrutEssai(s.Base->XiAuthentifiant(), 7, [&](TypeAuthentifiant& r) { r = AuthentifiantNCUT(s.Ressource); });
  QString copie = cCopieNCUT;
  copie.replace(QStringLiteral("05000000"), QStringLiteral("07000000"));
  const struct {
    const char* Nom;
    QString Ligne;
  } cas[] = {{"CopieGroupeUtilisateur", cGroupeNCUT}, {"COPIEUTILISATEUR", copie}, {"AUTHENTIFIANT", cAuthentifiantNCUT}};
  TStandCopies relu({12, 0, 1, 0});
  relu.Base->XiCopieGroupeUtilisateur()->SupprimerArticle(relu.GroupeCopie);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString attendu = essai::HexaEssai(cTeteNCUT + c.Ligne);
    EXPECT_EQ(essai::EcrireBlocEssai(s, c.Nom), attendu);
    EXPECT_EQ(LireBlocNCUT(relu, c.Nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, c.Nom), attendu);
  }
  const TypeCopieUtilisateur lue = relu.Copie(7);
  EXPECT_EQ(lue.NoOriginal, 2u);
  EXPECT_EQ(lue.Prenom, QStringLiteral("Léa"));
  EXPECT_EQ(lue.NoCopieGroupe, relu.Base->XiCopieGroupeUtilisateur()->NumeroDepuisIdent(7));
  EXPECT_EQ(relu.CopieGroupe(7).NoOriginal, 1u);
  const TypeAuthentifiant a = relu.Base->XiAuthentifiant()->Lire(essai::PremierNumeroEssai(relu.Base->XiAuthentifiant()));
  const TypeAuthentifiant attendu = AuthentifiantNCUT(relu.Ressource);
  EXPECT_EQ(a.NumeroIndividu, relu.Ressource);
  EXPECT_EQ(a.Login, attendu.Login);
  EXPECT_EQ(a.MotDePasse, attendu.MotDePasse);
  EXPECT_EQ(a.MD5MotDePasse, attendu.MD5MotDePasse);
  EXPECT_TRUE(bool(a.MasquerMDP));
  EXPECT_EQ(a.DateModifMDP, 2.0);
}

// Sources and detaching, reading a user copy (current and older layouts)
// or a group copy from the file: the copy keeps its source only when the
// users base holds it and its names are the copy's.
TEST(NetTableKS_CopieUtilisateur, SourcesEtDetachement) {
  const auto copie = [](uint32_t AOriginal, const char* ANom, const char* APrenom) {
    const QByteArray nom = QByteArray(ANom), prenom = QByteArray(APrenom);
    auto entier = [](uint32_t v) { return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&v), 4).toHex()); };
    return entier(7) + entier(AOriginal) + entier(uint32_t(nom.size())) + QString::fromLatin1(nom.toHex()) +
           entier(uint32_t(prenom.size())) + QString::fromLatin1(prenom.toHex()) + entier(5);
  };
  const struct {
    const char* Cas;
    QString Ligne;
    bool AvecBase;
    uint32_t Original;
  } cas[] = {
      {"same names", copie(0x22, "Dupont", "L\xC3\xA9" "a"), true, 2},
      {"first name differs", copie(0x22, "Dupont", "Lea"), true, 0},
      {"name differs", copie(0x22, "DUPONT", "L\xC3\xA9" "a"), true, 0},
      {"source unknown", copie(0x99, "Dupont", "L\xC3\xA9" "a"), true, 0},
      {"no source", copie(0, "Dupont", "L\xC3\xA9" "a"), true, 0},
      {"no users base", copie(0x22, "Dupont", "L\xC3\xA9" "a"), false, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    TStandCopies s({12, 0, 1, 0});
    s.Base.Gestion->AvecBaseUtilisateurs = c.AvecBase;
    EXPECT_EQ(LireBlocNCUT(s, "COPIEUTILISATEUR", cTeteNCUT + c.Ligne), QStringList());
    EXPECT_EQ(s.Copie(7).NoOriginal, c.Original);
    EXPECT_EQ(s.Copie(7).NoCopieGroupe, s.GroupeCopie);
  }
  // A copy of 9.x has no first name: attached only to a user without one.
  for (const auto& [source, original] : {std::pair{0x22u, 0u}, std::pair{0x23u, 3u}}) {
    TStandCopies s({9, 5, 0, 0});
    ASSERT_NE(dynamic_cast<TNetCopieUtilisateurAvant10_0_0*>(s.Descripteur("COPIEUTILISATEUR")), nullptr);
    const QString nom = source == 0x22 ? QStringLiteral("06000000 4475706F6E74") : QStringLiteral("06000000 4D617274696E");
    const QString source32 = source == 0x22 ? QStringLiteral("22000000") : QStringLiteral("23000000");
    EXPECT_EQ(LireBlocNCUT(s, "COPIEUTILISATEUR", cTeteNCUT + "07000000" + source32 + nom + "05000000"),
              QStringList());
    EXPECT_EQ(s.Copie(7).NoOriginal, original);
    EXPECT_EQ(s.Copie(7).Prenom, QString());
  }
  // A group copy whose source group now has another name.
  for (const auto& [nom, original] : {std::pair{"50726F6673", 1u}, std::pair{"4175747265", 0u}}) {
    TStandCopies s({12, 0, 1, 0});
    EXPECT_EQ(LireBlocNCUT(s, "CopieGroupeUtilisateur", cTeteNCUT + "07000000 21000000 05000000" + nom), QStringList());
    EXPECT_EQ(s.CopieGroupe(7).NoOriginal, original);
  }
  // An unknown group copy: no group, no error.
  TStandCopies s({12, 0, 1, 0});
  EXPECT_EQ(LireBlocNCUT(s, "COPIEUTILISATEUR", cTeteNCUT + "07000000 00000000 00000000 00000000 63000000"),
            QStringList());
  EXPECT_EQ(s.Copie(7).NoCopieGroupe, 0u);
}

// A command that modifies an existing copy keeps its source whatever its
// names; a command that creates one is checked as a row read.
TEST(NetTableKS_CopieUtilisateur, CommandesDeModification) {
  TStandCopies s({12, 0, 1, 0});
  TNetXi* descripteur = s.Descripteur("COPIEUTILISATEUR");
  TypeNetCopieUtilisateur e{7, 0x22, QStringLiteral("Dupont"), QStringLiteral("Autre"), 0};
  for (const auto& [action, original] :
       {std::pair{TypeActionNetXi::Modification, 2u}, std::pair{TypeActionNetXi::Creation, 0u}}) {
    TypeCopieUtilisateur r;
    Ptr<IResultat> erreur;
    descripteur->ConvertirEnArticle(&e, &r, erreur, action);
    EXPECT_EQ(r.NoOriginal, original);
    EXPECT_FALSE(erreur);
  }
  TNetXi* groupes = s.Descripteur("CopieGroupeUtilisateur");
  TypeNetCopieGroupeUtilisateur g{7, 0x21, QStringLiteral("Autre")};
  TypeCopieGroupeUtilisateur r;
  Ptr<IResultat> erreur;
  groupes->ConvertirEnArticle(&g, &r, erreur, TypeActionNetXi::Modification);
  EXPECT_EQ(r.NoOriginal, 1u);
}

// Writing: the source's Ident, 0 for a number the users base cannot name
// or without users base; an unknown group copy is the optional reference's error.
TEST(NetTableKS_CopieUtilisateur, Ecriture) {
  TStandCopies s({12, 0, 1, 0});
  essai::AjouterBrutEssai(s.Base->XiCopieUtilisateur(), 7, [&](TypeCopieUtilisateur& r) {
    r.NoOriginal = 3;
    r.Nom = QStringLiteral("Martin");
  });
  EXPECT_EQ(essai::EcrireBlocEssai(s, "COPIEUTILISATEUR"),
            essai::HexaEssai(cTeteNCUT + "07000000 23000000 06000000 4D617274696E 00000000 00000000"));
  s.Base.Gestion->AvecBaseUtilisateurs = false;
  EXPECT_EQ(essai::EcrireBlocEssai(s, "COPIEUTILISATEUR"),
            essai::HexaEssai(cTeteNCUT + "07000000 00000000 06000000 4D617274696E 00000000 00000000"));
  TNetXi* descripteur = s.Descripteur("COPIEUTILISATEUR");
  TypeCopieUtilisateur r;
  r.Ident = 8;
  r.NoCopieGroupe = 999;
  TypeNetCopieUtilisateur e;
  Ptr<IResultat> erreur;
  descripteur->ConvertirEnEnregistrement(&r, &e, erreur, 0, false);
  ASSERT_TRUE(erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("Numero = 999"))) << messages.join('\n').toStdString();
  EXPECT_EQ(e.IdentCopieGroupe, 0u);
}

// The person of a credential is found in the table of its connection kind;
// a kind out of range gives no person and its error both ways, the row
// still read; an unknown person is the required reference's error.
TEST(NetTableKS_CopieUtilisateur, PersonneDesAuthentifiants) {
  TStandCopies s({12, 0, 1, 0});
  TBaseXiKS* b = s.Base.Base.get();
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_Eleve), b->XiEleve());
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_Personnel), b->XiPersonnel());
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_Professeur), b->XiRessource());
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_Salle), b->XiRessource());
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_PanneauLumineux), b->XiPanneauLumineux());
  EXPECT_EQ(TableIndividuAuthentifiant(b, TypeGenreConnexion::GConnex_Responsable), b->XiResponsable());

  QString ligne = cAuthentifiantNCUT;
  ligne.replace(QStringLiteral("03 01"), QStringLiteral("06 01"));
  const QStringList erreurs = LireBlocNCUT(s, "AUTHENTIFIANT", cTeteNCUT + ligne);
  ASSERT_FALSE(erreurs.isEmpty());
  EXPECT_EQ(erreurs.last(), QStringLiteral("Le genre connexion n'est pas pris en charge"));
  ASSERT_EQ(b->XiAuthentifiant()->NombreArticles(), 1);
  const TypeAuthentifiant lu = b->XiAuthentifiant()->Lire(essai::PremierNumeroEssai(b->XiAuthentifiant()));
  EXPECT_EQ(lu.NumeroIndividu, 0u);
  EXPECT_EQ(lu.Login.FValeurChiffree, QByteArray::fromHex("DEADBE"));

  TNetXi* descripteur = s.Descripteur("AUTHENTIFIANT");
  TypeAuthentifiant r = AuthentifiantNCUT(s.Ressource);
  r.GenreConnexion = TypeGenreConnexion(6);
  TypeNetAuthentifiant e;
  Ptr<IResultat> erreur;
  descripteur->ConvertirEnEnregistrement(&r, &e, erreur, 0, false);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Le genre connexion n'est pas pris en charge"));
  EXPECT_EQ(e.IdentIndividu, 0u);

  // A student 12 that the students' table does not hold.
  TStandCopies t({12, 0, 1, 0});
  ligne = cAuthentifiantNCUT;
  ligne.replace(QStringLiteral("0A000000"), QStringLiteral("0C000000")).replace(QStringLiteral("03 01"), QStringLiteral("00 00"));
  const QStringList messages = LireBlocNCUT(t, "AUTHENTIFIANT", cTeteNCUT + ligne);
  EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("IDENT = 12"))) << messages.join('\n').toStdString();
}

// Below 11.0.0.0 the credentials' table is not in the file.
TEST(NetTableKS_CopieUtilisateur, DescripteursSelonLaVersion) {
  EXPECT_EQ(TStandCopies({10, 5, 0, 0}).Descripteur("AUTHENTIFIANT"), nullptr);
  TStandCopies s({11, 0, 0, 0});
  EXPECT_NE(dynamic_cast<TNetAuthentifiant*>(s.Descripteur("AUTHENTIFIANT")), nullptr);
  EXPECT_NE(dynamic_cast<TNetCopieUtilisateur*>(s.Descripteur("COPIEUTILISATEUR")), nullptr);
  EXPECT_NE(dynamic_cast<TNetCopieUtilisateurAvant10_0_0*>(TStandCopies({9, 0, 0, 0}).Descripteur("COPIEUTILISATEUR")),
            nullptr);
}

// A file of another version: the copies read (one detached by its first
// name), then the synchronisations after their tables (the read runs each
// after its table); the same version registers no converter. An empty table's
// initial rows ask the same synchronisations; a table with rows, none.
TEST(NetTableKS_CopieUtilisateur, Synchronisations) {
  TStandCopies s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
  EXPECT_TRUE(s.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("SynchronisationCopieUtilisteur")));
  EXPECT_TRUE(s.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("SynchronisationCopieGroupeUtilisteur")));
  auto service = Nouveau<essai::TServiceAdministreUtilisateurEssai>();
  essai::InstallerServiceEssai<IServiceAdministreUtilisateur>(s, service.get());
  // Copy 7 of "Dupont" "Lea" (its source's first name is "Léa"), copy 8 of "Martin".
  EXPECT_EQ(LireBlocNCUT(s, "COPIEUTILISATEUR",
                         "08000000 02000000"
                         "41725469 07000000 22000000 06000000 4475706F6E74 03000000 4C6561 00000000"
                         "41725469 08000000 23000000 06000000 4D617274696E 00000000 00000000"),
            QStringList());
  // The read ran the user copies' synchronisation after the table; the group copies' one follows their table.
  EXPECT_EQ(service->Appels, QStringList{"Utilisateurs 11.0.0.0"});
  EXPECT_EQ(s.Copie(8).NoOriginal, 3u);
  Ptr<IResultat> erreur;
  s.NetBase->Convertisseurs()->TraiterPostTable(&TXiCopieGroupeUtilisateur::Class(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(service->Appels, (QStringList{"Utilisateurs 11.0.0.0", "Groupes"}));
  // Copy 7 read detached (what the synchronisations then do is the users'
  // administration's, tested with it).
  EXPECT_EQ(s.Copie(7).NoOriginal, 0u);

  TStandCopies memeVersion({12, 0, 1, 0});
  EXPECT_TRUE(!memeVersion.NetBase->Convertisseurs() ||
              !memeVersion.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("SynchronisationCopieUtilisteur")));

  for (const bool vide : {true, false}) {
    SCOPED_TRACE(vide ? "empty" : "with rows");
    TStandCopies n({12, 0, 1, 0});
    auto synchro = Nouveau<essai::TServiceAdministreUtilisateurEssai>();
    essai::InstallerServiceEssai<IServiceAdministreUtilisateur>(n, synchro.get());
    if (vide) n.Base->XiCopieGroupeUtilisateur()->Vider();
    else essai::AjouterBrutEssai(n.Base->XiCopieUtilisateur(), 4, [](auto&) {});
    n.Base->CreerArticlesInitiaux(&TXiCopieGroupeUtilisateur::Class(), false);
    n.Base->CreerArticlesInitiaux(&TXiCopieUtilisateur::Class(), false);
    EXPECT_EQ(synchro->Appels, vide ? (QStringList{"Groupes", "Utilisateurs 12.0.1.0"}) : QStringList());
  }
}

// --- SQL -------------------------------------------------------------------------------------

TEST(NetTableKS_CopieUtilisateur, SQL) {
  TStandCopies s({12, 0, 1, 0});
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("CopieGroupeUtilisateur"), {}),
            "TABLE KAL_CopieGroupeUtilisateur\nIDENT INTEGER NOT NULL\nNOM VARCHAR (80)\n"
            "PK PK_KAL_CopieGroupeUtilisateur (IDENT)\nINDEX IX_KAL_CopieGroupeUtilisateur UNIQUE (NOM)");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("COPIEUTILISATEUR"), {"TXiCopieGroupeUtilisateur"}),
            "TABLE KAL_COPIEUTILISATEUR\nIDENT INTEGER NOT NULL\nNOM VARCHAR (80)\nPRENOM VARCHAR (80)\n"
            "IDENTCOPIEGROUPEUTILISATEUR INTEGER\nPK PK_KAL_COPIEUTILISATEUR (IDENT)\n"
            "INDEX IX_KAL_COPIEUTILISATEUR (NOM)");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("AUTHENTIFIANT"), {}), "non exportée");
  essai::AjouterBrutEssai(s.Base->XiCopieUtilisateur(), 7, [&](TypeCopieUtilisateur& r) {
    r.NoOriginal = 2;
    r.Nom = QStringLiteral("Dupont");
    r.Prenom = QStringLiteral("Léa");
    r.NoCopieGroupe = s.GroupeCopie;
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("COPIEUTILISATEUR")), QStringList{"7, 'Dupont', 'Léa', 5"});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("CopieGroupeUtilisateur")), QStringList{"5, 'Profs'"});
}

}  // namespace copie_utilisateur_stockee_test
}  // namespace ks
