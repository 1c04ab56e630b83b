#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/testing/InterlocuteurEssai.h"

namespace ks {
namespace ordresbaseutilisateurs_test {

// A copy of the users base in memory (no file), registered as this
// program's users base, with a data server "Lycee" (ident kept in
// IdentLycee), a group and a user.
class OrdresBaseUtilisateursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
    Gestion->Creer();
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                       static_cast<IGestionNetBaseUtilisateurs*>(Gestion.get()));
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("Lycee");
    Base().ServeursDonnees()->CreerArticle(s);
    IdentLycee = s.Ident;
    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("Profs");
    g.Autorisations = 1;
    Base().Groupes()->CreerArticle(g);
    IdentGroupe = g.Ident;
    TypeUtilisateur u{};
    u.Nom = QStringLiteral("Dupont");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("dupont"));
    Base().Utilisateurs()->CreerArticle(u);
    IdentUtilisateur = u.Ident;
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
    Gestion->Liberer();
  }
  TBaseXiUTI& Base() { return *Gestion->GetBaseXiUTI(); }

  // AOrdre sent over the wire, read back and run as the copy runs it.
  Ptr<IResultat> Transmettre(TOrdreReseau* AOrdre) {
    const QByteArray octets = EcrireOrdreRequete(AOrdre);
    Detenu<TOrdreReseau> lu = LireOrdreRequete(octets, Interlocuteur.get());
    Ptr<IResultat> resultat;
    static_cast<TOrdreModificationBaseUtilisateurs*>(lu.get())->Traiter(resultat);
    return resultat;
  }

  essai::InformationApplicationEssai Information;
  Ptr<test::TInterlocuteurEssai> Interlocuteur = Nouveau<test::TInterlocuteurEssai>();
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
  uint32_t IdentLycee = 0;
  uint32_t IdentGroupe = 0;
  uint32_t IdentUtilisateur = 0;
};

TypeServeurDonnees ServeurEnvoye(uint32_t AIdent) {
  TypeServeurDonnees s{};
  s.Ident = AIdent;
  s.GUID = QStringLiteral("{G}");
  s.NomSysteme = QStringLiteral("College");
  s.NomPublie = QStringLiteral("Collège");
  s.FichierBase = QStringLiteral("c.base");
  s.Etat = TypeEtatServeur::ES_EnService;
  for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) s.NbUtilisateursLogues[i] = 10 + i;
  s.ParametresPublication.PortTcpEcoute = QStringLiteral("49300");
  s.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.1")};
  s.ParametresPublication.Chiffre = true;  // does not travel
  s.ParametresPublication.Racine = QStringLiteral("r");
  s.ParametresPublication.DateDerniereUtilisation = TDateTime(45000.25);
  return s;
}

}  // namespace ordresbaseutilisateurs_test

using namespace ordresbaseutilisateurs_test;

TEST_F(OrdresBaseUtilisateursTest, LesOrdresDeModificationSontReservesAuControleur) {
  for (const TClass* classe : {&TOrdreModificationServeurDonnees::Class(), &TOrdreModificationServeurSecondaire::Class(),
                               &TOrdreModificationAffectationUtilisateur::Class(),
                               &TOrdreModificationGroupeUtilisateurs::Class(), &TOrdreModificationUtilisateur::Class()})
    EXPECT_TRUE(TDescriptionsOrdresReseau::ReserveAuControleur(*classe)) << classe->ClassName().toStdString();
}

// A data server created, modified and deleted by the owner: the counts
// reach the copy's row, Chiffre and Racine do not travel, the reserved
// Integers change nothing; a change for a row the copy lacks changes nothing.
TEST_F(OrdresBaseUtilisateursTest, UnServeurDeDonneesCreeModifieEtSupprime) {
  Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Creation;
  ordre->FIdent = 500;
  ordre->FLigne = ServeurEnvoye(500);
  EXPECT_FALSE(Transmettre(ordre.get()));
  TXiServeurDonnees& serveurs = *Base().ServeursDonnees();
  uint32_t numero = serveurs.NumeroDepuisIdent(500);
  ASSERT_NE(numero, 0u);
  {
    const TypeServeurDonnees& s = serveurs.Lire(numero);
    EXPECT_EQ(s.NomSysteme, "College");
    EXPECT_EQ(s.NomPublie, "Collège");
    EXPECT_EQ(s.Etat, TypeEtatServeur::ES_EnService);
    for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) EXPECT_EQ(s.NbUtilisateursLogues[i], 10 + i);
    EXPECT_FALSE(s.ParametresPublication.Chiffre);
    EXPECT_TRUE(s.ParametresPublication.Racine.isEmpty());
    EXPECT_EQ(s.ParametresPublication.AdressesIPLocale, std::vector<QString>{QStringLiteral("10.0.0.1")});
    EXPECT_EQ(s.ParametresPublication.DateDerniereUtilisation.Valeur, 45000.25);
    EXPECT_FALSE(s.Synchronise);
  }
  // Later creations here do not reuse the ident received.
  EXPECT_GE(serveurs.DernierIdent(), 500u);

  ordre->FGenreModif = TypeGenreModifBU::GM_Modification;
  ordre->FLigne.NomPublie = QStringLiteral("Nouveau");
  Transmettre(ordre.get());
  EXPECT_EQ(serveurs.Lire(numero).NomPublie, "Nouveau");

  const int32_t avant = serveurs.NombreArticles();
  ordre->FIdent = 999;  // no such row here
  ordre->FLigne.Ident = 999;
  Transmettre(ordre.get());
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  Transmettre(ordre.get());
  EXPECT_EQ(serveurs.NombreArticles(), avant);

  ordre->FIdent = 500;
  Transmettre(ordre.get());
  EXPECT_EQ(serveurs.NumeroDepuisIdent(500), 0u);
}

// The wire form of a data-server order: 20 + 10 + 37 Integers between the
// base file and the state; a deletion carries the kind and ident alone.
TEST_F(OrdresBaseUtilisateursTest, LaFormeDUnOrdreDeServeurDeDonnees) {
  Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Modification;
  ordre->FIdent = 7;
  ordre->FLigne = ServeurEnvoye(7);
  const QByteArray complet = EcrireOrdreRequete(ordre.get());
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  const QByteArray suppression = EcrireOrdreRequete(ordre.get());
  // Beyond the kind and the ident: the row; its ten counts sit 80 bytes
  // after the base file, followed by 148 zero bytes and the state.
  QByteArray compte;
  for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) {
    const int32_t v = 10 + i;
    compte.append(reinterpret_cast<const char*>(&v), 4);
  }
  const qsizetype position = complet.indexOf(compte);
  ASSERT_GT(position, 80);
  EXPECT_EQ(complet.mid(position - 80, 80), QByteArray(80, '\0'));
  EXPECT_EQ(complet.mid(position + 40, 148), QByteArray(148, '\0'));
  EXPECT_EQ(uint8_t(complet[position + 188]), 2);
  EXPECT_LT(suppression.size(), complet.size() - 268);
  EXPECT_EQ(suppression.indexOf(compte), -1);
}

// The references of the rows received turn into the copy's numbers; a row
// whose required reference names a row the copy lacks is refused (the
// order raises, nothing is made).
TEST_F(OrdresBaseUtilisateursTest, LesReferencesRecuesDeviennentDesNumerosOuLeChangementEstRefuse) {
  Detenu<TOrdreModificationServeurSecondaire> secondaire = NouveauDetenu<TOrdreModificationServeurSecondaire>(false);
  secondaire->FIdent = 40;
  secondaire->FLigne.Ident = 40;
  secondaire->FLigne.NomPublie = QStringLiteral("Relais");
  secondaire->FLigne.Genre = TypeGenreServeurSecondaire::GSS_Relais;
  secondaire->FLigne.ParametresPublication.Chiffre = true;
  secondaire->FLigne.ParametresPublication.Racine = QStringLiteral("edt");
  secondaire->FIdentServeurDonnees = IdentLycee;
  Transmettre(secondaire.get());
  const uint32_t numeroSecondaire = Base().ServeursSecondaires()->NumeroDepuisIdent(40);
  ASSERT_NE(numeroSecondaire, 0u);
  const TypeServeurSecondaire& s = Base().ServeursSecondaires()->Lire(numeroSecondaire);
  EXPECT_EQ(s.NumeroServeurDonnees, Base().ServeursDonnees()->NumeroDepuisIdent(IdentLycee));
  EXPECT_TRUE(s.ParametresPublication.Chiffre);
  EXPECT_EQ(s.ParametresPublication.Racine, "edt");
  EXPECT_EQ(s.Genre, TypeGenreServeurSecondaire::GSS_Relais);
  secondaire->FIdent = secondaire->FLigne.Ident = 41;
  secondaire->FIdentServeurDonnees = 779;
  EXPECT_THROW(Transmettre(secondaire.get()), Exception);
  EXPECT_EQ(Base().ServeursSecondaires()->NumeroDepuisIdent(41), 0u);

  const struct {
    const char* Quoi;
    uint32_t Serveur, Groupe, Utilisateur;
    bool Refuse;
  } cas[] = {
      {"toutes", IdentLycee, IdentGroupe, IdentUtilisateur, false},
      {"utilisateur absent", IdentLycee, IdentGroupe, 777, true},
      {"serveur absent", 778, IdentGroupe, IdentUtilisateur, true},
  };
  uint32_t ident = 60;
  for (const auto& c : cas) {
    Detenu<TOrdreModificationAffectationUtilisateur> a = NouveauDetenu<TOrdreModificationAffectationUtilisateur>(false);
    a->FIdent = a->FIdentLigne = ++ident;
    a->FIdentServeurDonnees = c.Serveur;
    a->FIdentGroupe = c.Groupe;
    a->FIdentUtilisateur = c.Utilisateur;
    if (c.Refuse) {
      EXPECT_THROW(Transmettre(a.get()), Exception) << c.Quoi;
      EXPECT_EQ(Base().Affectations()->NumeroDepuisIdent(ident), 0u) << c.Quoi;
      continue;
    }
    Transmettre(a.get());
    const uint32_t numero = Base().Affectations()->NumeroDepuisIdent(ident);
    ASSERT_NE(numero, 0u) << c.Quoi;
    const TypeAffectationUtilisateur& l = Base().Affectations()->Lire(numero);
    EXPECT_EQ(l.NumeroServeurDonnees, Base().ServeursDonnees()->NumeroDepuisIdent(IdentLycee));
    EXPECT_EQ(l.NumeroGroupeUtilisateurs, Base().Groupes()->NumeroDepuisIdent(IdentGroupe));
    EXPECT_EQ(l.NumeroUtilisateur, Base().Utilisateurs()->NumeroDepuisIdent(IdentUtilisateur));
  }
}

// A group modification replaces the copy's row with the one received: the
// connection and rights of both kinds of client, the automatic
// disconnection, no account.
TEST_F(OrdresBaseUtilisateursTest, UneModificationDeGroupeRemplaceLaLigne) {
  Detenu<TOrdreModificationGroupeUtilisateurs> g = NouveauDetenu<TOrdreModificationGroupeUtilisateurs>(false);
  g->FGenreModif = TypeGenreModifBU::GM_Modification;
  g->FIdent = g->FIdentLigne = IdentGroupe;
  g->FNom = QStringLiteral("Enseignants");
  g->FAutorisations = 3;
  g->FDroits[0] = TByteDynArray(32, 0x0F);
  g->FDroits[1] = TByteDynArray(32, 0xF0);
  g->FConnexionAutorisee[0] = true;
  g->FDeconnexionAuto = true;
  g->FDelaiDeconnexion = 900;
  {
    // The copy's group had an account: the received row has none.
    const uint32_t numero = Base().Groupes()->NumeroDepuisIdent(IdentGroupe);
    TypeSolamir compte{};
    compte.Email = QStringLiteral("profs@lycee.example");
    TypeGroupeUtilisateurs avecCompte = Base().Groupes()->Lire(numero);
    avecCompte.NumeroSolamir = Base().Solamir()->CreerArticle(compte);
    Base().Groupes()->ModifierArticle(numero, avecCompte);
  }
  Transmettre(g.get());
  const TypeGroupeUtilisateurs& l = Base().Groupes()->Lire(Base().Groupes()->NumeroDepuisIdent(IdentGroupe));
  EXPECT_EQ(l.Nom, "Enseignants");
  EXPECT_EQ(l.Autorisations, 3);
  EXPECT_EQ(l.Droits, TByteDynArray(32, 0x0F));
  EXPECT_EQ(l.DroitsVieScolaire, TByteDynArray(32, 0xF0));
  EXPECT_TRUE(l.ConnexionAutorisee[0]);
  EXPECT_FALSE(l.ConnexionAutorisee[1]);
  EXPECT_TRUE(l.DeconnexionAuto);
  EXPECT_EQ(l.DelaiDeconnexion, 900u);
  EXPECT_EQ(l.NumeroSolamir, 0u);
}

// Orders whose bytes name a value nothing stands for, or hold less than
// they count, are refused as they are read: the copy stays as it was.
TEST_F(OrdresBaseUtilisateursTest, UnOrdreMalFormeEstRefuseSansRienChanger) {
  Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Creation;
  ordre->FIdent = 300;
  ordre->FLigne = ServeurEnvoye(300);
  const QByteArray bon = EcrireOrdreRequete(ordre.get());
  // Where the state sits: just after the 67 Integers that follow the base file.
  QByteArray compte;
  for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) {
    const int32_t v = 10 + i;
    compte.append(reinterpret_cast<const char*>(&v), 4);
  }
  const qsizetype etat = bon.indexOf(compte) + 188;
  ASSERT_EQ(uint8_t(bon[etat]), 2);
  QByteArray etatInconnu = bon;
  etatInconnu[etat] = char(9);
  QByteArray tronque = bon.left(bon.size() - 3);
  // The kind of change is the first Integer after the order's own fields:
  // found as the bytes of 0 followed by the ident 300.
  QByteArray genreInconnu = bon;
  const QByteArray genreEtIdent = QByteArray::fromHex("000000002c010000");
  const qsizetype genre = bon.indexOf(genreEtIdent);
  ASSERT_GE(genre, 0);
  genreInconnu[genre] = char(3);
  const int32_t avant = Base().ServeursDonnees()->NombreArticles();
  for (const QByteArray& octets : {etatInconnu, tronque, genreInconnu}) {
    EXPECT_THROW(LireOrdreRequete(octets, Interlocuteur.get()), EOrdreReseauRefuse);
    EXPECT_EQ(Base().ServeursDonnees()->NombreArticles(), avant);
  }
  EXPECT_NO_THROW(LireOrdreRequete(bon, Interlocuteur.get()));
}

// A user sent by the owner: the login travels enciphered and the copy keeps
// it in clear, the password's block is the copy's protected form (the local
// check accepts it), the account's ident becomes the copy's number; the
// users' registry hears of each change; modified, then deleted.
TEST_F(OrdresBaseUtilisateursTest, UnUtilisateurCreeModifieEtSupprime) {
  TypeSolamir compte{};
  compte.Email = QStringLiteral("a@b.fr");
  Base().Solamir()->CreerArticle(compte);
  std::vector<std::pair<TypeGenreModifBU, uint32_t>> entendus;
  struct TEcouteUtilisateursOBU {
    std::vector<std::pair<TypeGenreModifBU, uint32_t>>* Entendus;
    void Sur(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur*) { Entendus->emplace_back(AGenre, AIdent); }
  } ecoute{&entendus};
  const auto routine = Methode<&TEcouteUtilisateursOBU::Sur>(&ecoute);
  AbonnerChangementsUtilisateurs(routine);

  Detenu<TOrdreModificationUtilisateur> ordre = NouveauDetenu<TOrdreModificationUtilisateur>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Creation;
  ordre->FIdent = ordre->FLigne.Ident = 700;
  ordre->FLigne.GenreUtilisateur = GenreUtilisateurStandard;
  ordre->FLigne.Civilite = QStringLiteral("Mme");
  ordre->FLigne.Nom = QStringLiteral("Durand");
  ordre->FLigne.Prenom = QStringLiteral("Anne");
  ordre->FLigne.MDPModifiable = true;
  ordre->FLigne.Email = QStringLiteral("anne@lycee.fr");
  ordre->FLigne.IdentifiantCAS = QStringLiteral("a.durand");
  ordre->FLogin.SetValeurEnClair(QStringLiteral("  adurand "));
  ordre->FMotDePasse.SetValeurEnClair(QStringLiteral("s3cret"));
  ordre->FIdentSolamir = compte.Ident;
  // The clear texts never travel.
  const QByteArray octets = EcrireOrdreRequete(ordre.get());
  EXPECT_EQ(octets.indexOf("adurand"), -1);
  EXPECT_EQ(octets.indexOf("s3cret"), -1);
  EXPECT_FALSE(Transmettre(ordre.get()));
  TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
  const uint32_t numero = utilisateurs.NumeroDepuisIdent(700);
  ASSERT_NE(numero, 0u);
  {
    const TypeUtilisateur& u = utilisateurs.Lire(numero);
    EXPECT_EQ(u.LoginUtilisateur.GetValeurEnClair(), QStringLiteral("adurand"));
    EXPECT_EQ(u.Civilite, QStringLiteral("Mme"));
    EXPECT_EQ(u.Prenom, QStringLiteral("Anne"));
    EXPECT_EQ(u.IdentifiantCAS, QStringLiteral("a.durand"));
    EXPECT_TRUE(u.MDPModifiable);
    EXPECT_EQ(u.NumeroSolamir, Base().Solamir()->NumeroDepuisIdent(compte.Ident));
    // The records as the order carried them, their modes with them.
    EXPECT_EQ(u.MotDePasse, ordre->FMotDePasse);
    EXPECT_EQ(u.LoginUtilisateur, ordre->FLogin);
    EXPECT_TRUE(u.MotDePasse.EgalAValeurEnClair(QStringLiteral("s3cret")));
    EXPECT_FALSE(u.MotDePasse.EgalAValeurEnClair(QStringLiteral("S3CRET")));
  }
  ordre->FGenreModif = TypeGenreModifBU::GM_Modification;
  ordre->FLigne.Nom = QStringLiteral("Durand-Martin");
  ordre->FIdentSolamir = 0;
  ordre->FMotDePasse = TypeMotDePasseChiffre{};  // no password any more
  Transmettre(ordre.get());
  EXPECT_EQ(utilisateurs.Lire(numero).Nom, QStringLiteral("Durand-Martin"));
  EXPECT_EQ(utilisateurs.Lire(numero).NumeroSolamir, 0u);
  EXPECT_TRUE(utilisateurs.Lire(numero).MotDePasse.FValeurChiffree.isEmpty());
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  Transmettre(ordre.get());
  EXPECT_EQ(utilisateurs.NumeroDepuisIdent(700), 0u);
  DesabonnerChangementsUtilisateurs(routine);
  EXPECT_EQ(entendus, (std::vector<std::pair<TypeGenreModifBU, uint32_t>>{{TypeGenreModifBU::GM_Creation, 700},
                                                                        {TypeGenreModifBU::GM_Modification, 700},
                                                                        {TypeGenreModifBU::GM_Suppression, 700}}));
}

// A user order whose login does not decipher, whose login is not the text
// form of a value, or whose kind of user names nothing, is refused as it is
// read: the users stay as they were.
TEST_F(OrdresBaseUtilisateursTest, UnUtilisateurMalFormeEstRefuseSansRienChanger) {
  Detenu<TOrdreModificationUtilisateur> ordre = NouveauDetenu<TOrdreModificationUtilisateur>(false);
  ordre->FIdent = ordre->FLigne.Ident = 710;
  ordre->FLigne.Nom = QStringLiteral("Martin");
  ordre->FLigne.GenreUtilisateur = GenreUtilisateurStandard;
  ordre->FLogin.SetValeurEnClair(QStringLiteral("martin"));
  const QByteArray bon = EcrireOrdreRequete(ordre.get());
  std::vector<QByteArray> mauvais;
  {
    // A block of the right length that is not an enciphered value.
    Detenu<TOrdreModificationUtilisateur> faux = NouveauDetenu<TOrdreModificationUtilisateur>(false);
    faux->FIdent = faux->FLigne.Ident = 710;
    faux->FLigne.GenreUtilisateur = GenreUtilisateurStandard;
    faux->FLogin.FValeurChiffree = QByteArray(ordre->FLogin.FValeurChiffree.size(), char(0x5A));
    mauvais.push_back(EcrireOrdreRequete(faux.get()));
    // A login text that is no text form (odd length).
    QByteArray impair = bon;
    const QByteArray hexa = TypeMotDePasseChiffre{ordre->FLogin.FValeurChiffree, 1}.EnChaineHexa().toLatin1();
    const qsizetype position = impair.indexOf(hexa);
    ASSERT_GE(position, 0);
    impair[position] = 'Z';
    mauvais.push_back(impair);
    faux->FLogin = ordre->FLogin;
    faux->FLigne.GenreUtilisateur = 5;
    mauvais.push_back(EcrireOrdreRequete(faux.get()));
  }
  const int32_t avant = Base().Utilisateurs()->NombreArticles();
  for (const QByteArray& octets : mauvais) {
    EXPECT_THROW(LireOrdreRequete(octets, Interlocuteur.get()), EOrdreReseauRefuse);
    EXPECT_EQ(Base().Utilisateurs()->NombreArticles(), avant);
  }
  EXPECT_FALSE(Transmettre(ordre.get()));
  EXPECT_EQ(Base().Utilisateurs()->NombreArticles(), avant + 1);
}

}  // namespace ks
