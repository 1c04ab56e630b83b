// The servers of the users base: their stored rows (file and transfer
// stream), the stream of server states and its count check; a user's row
// with its enciphered login and password, and the login index.
#include "model/utilisateurs/BaseUtilisateurs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include <sys/stat.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ComparaisonLoginsChiffres.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/base/TransactionBase.h"
#include "database/donnees/NetXi.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "database/testing/JournauxEssai.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks {
namespace baseutilisateurs_test {

// A users-base manager over "U.profils" in a folder of its own, opened.
struct CoteServeursUTI {
  explicit CoteServeursUTI(const QString& ADossier) {
    gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, QStringLiteral("U.profils"), &application);
    gestion->Creer();
    gestion->Ouvrir(false);
  }
  ~CoteServeursUTI() { gestion->Liberer(); }
  TBaseXiUTI& Base() { return *gestion->GetBaseXiUTI(); }
  TNetBaseUTI& NetBase() { return *gestion->GetNetBaseUTI(); }

  // A data server "Lycee" published, in service, with logged users, and its
  // HTTP server; answers the data server's number.
  uint32_t AjouterServeurs() {
    TypeServeurDonnees s{};
    s.GUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    s.NomSysteme = QStringLiteral("Lycee");
    s.NomPublie = QStringLiteral("Lycée Hugo");
    s.FichierBase = QStringLiteral("/srv/lycee.base");
    s.ParametresPublication.AdresseIPEcoute = QStringLiteral("10.0.0.2");
    s.ParametresPublication.PortTcpEcoute = QStringLiteral("49300");
    s.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.2"), QStringLiteral("192.168.1.4")};
    s.ParametresPublication.NomMachineLocal = QStringLiteral("serveur1");
    s.ParametresPublication.DateDerniereUtilisation = TDateTime(46000.5);
    s.Etat = TypeEtatServeur::ES_EnService;
    for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) s.NbUtilisateursLogues[i] = i + 1;
    const uint32_t serveur = Base().ServeursDonnees()->CreerArticle(s);
    TypeServeurSecondaire h{};
    h.GUID = QStringLiteral("{AAAAAAAA-2222-3333-4444-555555555555}");
    h.NomPublie = QStringLiteral("Web");
    h.Genre = TypeGenreServeurSecondaire::GSS_Relais;
    h.NumeroServeurDonnees = serveur;
    h.ParametresPublication.Chiffre = true;
    h.ParametresPublication.Racine = QStringLiteral("edt");
    h.Etat = TypeEtatServeur::ES_Lance;
    Base().ServeursSecondaires()->CreerArticle(h);
    return serveur;
  }

  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion;
};

class BaseUtilisateursServeursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    ASSERT_TRUE(DossierRecepteur.isValid());
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  test::TChiffreurValeursEssai Chiffreur;
  essai::InformationApplicationEssai Information;
  QTemporaryDir Dossier;
  QTemporaryDir DossierRecepteur;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

// The states of every server of a base, in number order.
QStringList EtatsUTI(TBaseXiUTI& ABase) {
  QStringList t;
  for (uint32_t n : ABase.ServeursDonnees()->Numeros()) {
    const TypeServeurDonnees& s = ABase.ServeursDonnees()->Lire(n);
    QString nombres;
    for (int32_t v : s.NbUtilisateursLogues) nombres += QString::number(v) + u',';
    t << QStringLiteral("%1:%2:%3").arg(s.NomSysteme).arg(int(s.Etat)).arg(nombres);
  }
  for (uint32_t n : ABase.ServeursSecondaires()->Numeros()) {
    const TypeServeurSecondaire& s = ABase.ServeursSecondaires()->Lire(n);
    t << QStringLiteral("%1:%2").arg(s.NomPublie).arg(int(s.Etat));
  }
  return t;
}


}  // namespace baseutilisateurs_test

using namespace baseutilisateurs_test;

// Written to the file and read back: the same rows, every server stopped,
// every count 0, every row synchronised.
TEST_F(BaseUtilisateursServeursTest, LesServeursRelusOntLesMemesLignesArretesEtSansConnectes) {
  {
    CoteServeursUTI cote(Dossier.path());
    cote.AjouterServeurs();
    ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  }
  CoteServeursUTI cote(Dossier.path());
  TBaseXiUTI& base = cote.Base();
  const uint32_t numero = base.ServeursDonnees()->ChercherParGUID(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  ASSERT_NE(numero, 0u);
  const TypeServeurDonnees& s = base.ServeursDonnees()->Lire(numero);
  EXPECT_EQ(s.NomSysteme, "Lycee");
  EXPECT_EQ(s.NomPublie, "Lycée Hugo");
  EXPECT_EQ(s.FichierBase, "/srv/lycee.base");
  EXPECT_EQ(s.ParametresPublication.AdresseIPEcoute, "10.0.0.2");
  EXPECT_EQ(s.ParametresPublication.PortTcpEcoute, "49300");
  EXPECT_EQ(s.ParametresPublication.AdressesIPLocale, (std::vector<QString>{"10.0.0.2", "192.168.1.4"}));
  EXPECT_EQ(s.ParametresPublication.NomMachineLocal, "serveur1");
  EXPECT_EQ(s.ParametresPublication.DateDerniereUtilisation.Valeur, 46000.5);
  EXPECT_EQ(s.Etat, TypeEtatServeur::ES_Arrete);
  for (int32_t v : s.NbUtilisateursLogues) EXPECT_EQ(v, 0);
  EXPECT_TRUE(s.Synchronise);
  const std::vector<uint32_t> secondaires = base.ServeursSecondaires()->ServeursSecondairesDuServeurDonnees(numero);
  ASSERT_EQ(secondaires.size(), 1u);
  const TypeServeurSecondaire& h = base.ServeursSecondaires()->Lire(secondaires[0]);
  EXPECT_EQ(h.NomPublie, "Web");
  EXPECT_EQ(h.Genre, TypeGenreServeurSecondaire::GSS_Relais);
  EXPECT_TRUE(h.ParametresPublication.Chiffre);
  EXPECT_EQ(h.ParametresPublication.Racine, "edt");
  EXPECT_EQ(h.Etat, TypeEtatServeur::ES_Arrete);
  EXPECT_TRUE(h.Synchronise);
  EXPECT_EQ(base.ServeursSecondaires()->ChercherServeurSecondaire(numero, TypeGenreServeurSecondaire::GSS_Relais,
                                                                  QStringLiteral("Web")),
            secondaires[0]);
}

// The transfer stream carries the states after the base: the receiving copy
// gets the rows and their states and counts.
TEST_F(BaseUtilisateursServeursTest, LeFluxDeTransfertPorteLesEtatsDesServeurs) {
  CoteServeursUTI emetteur(Dossier.path());
  emetteur.AjouterServeurs();
  CoteServeursUTI recepteur(DossierRecepteur.path());
  for (bool sansUtilisateurs : {false, true}) {
    TMemoryStream flux;
    emetteur.gestion->EcrireDansFlux(&flux, sansUtilisateurs);
    recepteur.gestion->LireDepuisFlux(&flux, sansUtilisateurs);
    EXPECT_EQ(EtatsUTI(recepteur.Base()), EtatsUTI(emetteur.Base())) << sansUtilisateurs;
  }
  EXPECT_EQ(EtatsUTI(recepteur.Base()),
            (QStringList{"MonoServeur:0:0,0,0,0,0,0,0,0,0,0,", "Lycee:2:1,2,3,4,5,6,7,8,9,10,", "Web:1"}));
}

// The layout of the states stream: per data server its Ident, the state
// (one byte), ten counts and thirty-seven reserved Integers; per secondary
// server its Ident and the state; each table behind its count check.
TEST_F(BaseUtilisateursServeursTest, LeFluxDesEtatsALaFormeAttendue) {
  CoteServeursUTI cote(Dossier.path());
  const uint32_t serveur = cote.AjouterServeurs();
  TMemoryStream flux;
  {
    Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
    cote.NetBase().EcrireEtatsServeurs(f.get());
  }
  // Read back value by value with the formatter of the transfer stream.
  flux.SetPosition(0);
  Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
  auto cardinal = [&] {
    uint32_t v = 0;
    EXPECT_GE(f->LireCardinal(v), 0);
    return v;
  };
  auto octet = [&] {
    uint8_t v = 0;
    EXPECT_GE(f->LireByte(v), 0);
    return v;
  };
  auto entier = [&] {
    int32_t v = 0;
    EXPECT_GE(f->LireInteger(v), 0);
    return v;
  };
  EXPECT_EQ(cardinal(), 0x01020304u);
  ASSERT_EQ(cardinal(), 2u);
  for (uint32_t n : cote.Base().ServeursDonnees()->Numeros()) {
    const bool lycee = n == serveur;
    EXPECT_EQ(cardinal(), cote.Base().ServeursDonnees()->IdentDepuisNumero(n));
    EXPECT_EQ(octet(), lycee ? 2 : 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(entier(), lycee ? i + 1 : 0);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(entier(), 0);
  }
  EXPECT_EQ(cardinal(), 0x01020304u);
  ASSERT_EQ(cardinal(), 1u);
  EXPECT_EQ(cardinal(), cote.Base().ServeursSecondaires()->IdentDepuisNumero(*cote.Base().ServeursSecondaires()->Numeros().begin()));
  EXPECT_EQ(octet(), 1);
  EXPECT_EQ(flux.Position(), flux.Size());
}

// States streams written by hand against a base of two data servers and one
// secondary server: what each does to the states, or how it is refused.
TEST_F(BaseUtilisateursServeursTest, UnFluxDesEtatsEstAppliqueOuRefuseSansRienChanger) {
  CoteServeursUTI cote(Dossier.path());
  cote.AjouterServeurs();
  TBaseXiUTI& base = cote.Base();
  std::vector<uint32_t> idents;
  for (uint32_t n : base.ServeursDonnees()->Numeros()) idents.push_back(base.ServeursDonnees()->IdentDepuisNumero(n));
  const uint32_t identSecondaire = base.ServeursSecondaires()->IdentDepuisNumero(*base.ServeursSecondaires()->Numeros().begin());
  const QStringList avant = EtatsUTI(base);
  struct Ligne {
    uint32_t Ident;
    uint8_t Etat;
    int32_t Compte;  // every count of the row
  };
  struct Cas {
    const char* Nom;
    uint32_t Marqueur;
    int32_t EcartNombre;  // added to the true number of data servers
    std::vector<Ligne> Serveurs;
    Ligne Secondaire;
    bool Tronque;
    const char* Erreur;  // nullptr: applied
    QStringList Apres;
  };
  const QString mono = QStringLiteral("MonoServeur:1:7,7,7,7,7,7,7,7,7,7,");
  const std::vector<Cas> cas = {
      {"applique", 0x01020304, 0, {{idents[0], 1, 7}, {idents[1], 0, 0}}, {identSecondaire, 2, 0}, false, nullptr,
       {mono, "Lycee:0:0,0,0,0,0,0,0,0,0,0,", "Web:2"}},
      {"ident inconnu", 0x01020304, 0, {{999, 1, 5}, {idents[0], 1, 7}}, {12345, 2, 0}, false, nullptr,
       {mono, avant[1], avant[2]}},
      {"mauvais marqueur", 0x04030201, 0, {{idents[0], 1, 7}, {idents[1], 0, 0}}, {identSecondaire, 2, 0}, false,
       "décalage", avant},
      {"mauvais nombre", 0x01020304, 1, {{idents[0], 1, 7}, {idents[1], 0, 0}}, {identSecondaire, 2, 0}, false,
       "décalage entre nombre d'articles", avant},
      {"tronque", 0x01020304, 0, {{idents[0], 1, 7}, {idents[1], 0, 0}}, {identSecondaire, 2, 0}, true, "", avant},
  };
  for (const Cas& c : cas) {
    // Every case starts from the states of the base as built.
    for (uint32_t n : base.ServeursDonnees()->Numeros()) {
      TypeServeurDonnees s = base.ServeursDonnees()->Lire(n);
      s.Etat = s.NomSysteme == QLatin1String("Lycee") ? TypeEtatServeur::ES_EnService : TypeEtatServeur::ES_Arrete;
      for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) s.NbUtilisateursLogues[i] = s.NomSysteme == QLatin1String("Lycee") ? i + 1 : 0;
      base.ServeursDonnees()->ModifierArticle(n, s);
    }
    for (uint32_t n : base.ServeursSecondaires()->Numeros()) {
      TypeServeurSecondaire s = base.ServeursSecondaires()->Lire(n);
      s.Etat = TypeEtatServeur::ES_Lance;
      base.ServeursSecondaires()->ModifierArticle(n, s);
    }
    ASSERT_EQ(EtatsUTI(base), avant);
    TMemoryStream flux;
    {
      Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
      f->EcrireCardinal(c.Marqueur);
      f->EcrireCardinal(uint32_t(int32_t(c.Serveurs.size()) + c.EcartNombre));
      for (const Ligne& l : c.Serveurs) {
        f->EcrireCardinal(l.Ident);
        f->EcrireByte(l.Etat);
        for (int i = 0; i < 10; ++i) f->EcrireInteger(l.Compte);
        for (int i = 0; i < 37; ++i) f->EcrireInteger(i == 3 ? 99 : 0);  // reserved values change nothing
      }
      f->EcrireCardinal(0x01020304);
      f->EcrireCardinal(1);
      f->EcrireCardinal(c.Secondaire.Ident);
      if (!c.Tronque) f->EcrireByte(c.Secondaire.Etat);
    }
    flux.SetPosition(0);
    Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
    QString erreur;
    bool refuse = false;
    try {
      cote.NetBase().LireEtatsServeurs(f.get());
    } catch (const Exception& e) {
      refuse = true;
      erreur = e.Message();
    }
    EXPECT_EQ(refuse, c.Erreur != nullptr) << c.Nom;
    if (c.Erreur && *c.Erreur) {
      EXPECT_EQ(erreur, QString::fromUtf8(c.Erreur)) << c.Nom;
    }
    EXPECT_EQ(EtatsUTI(base), c.Apres) << c.Nom;
  }
}

// A transfer stream whose states part is refused leaves the copy as it was
// (rows and states).
TEST_F(BaseUtilisateursServeursTest, UnFluxDeTransfertAuxEtatsRefusesLaisseLaCopieIntacte) {
  CoteServeursUTI emetteur(Dossier.path());
  emetteur.AjouterServeurs();
  CoteServeursUTI recepteur(DossierRecepteur.path());
  const QStringList avant = EtatsUTI(recepteur.Base());
  TMemoryStream flux;
  emetteur.gestion->EcrireDansFlux(&flux, false);
  // The last byte (the secondary server's state) cut off.
  TMemoryStream coupe(std::vector<uint8_t>(static_cast<const uint8_t*>(flux.Memory()),
                                           static_cast<const uint8_t*>(flux.Memory()) + flux.Size() - 1));
  EXPECT_ANY_THROW(recepteur.gestion->LireDepuisFlux(&coupe, false));
  EXPECT_EQ(EtatsUTI(recepteur.Base()), avant);
}

namespace baseutilisateurs_test {

// The inode of a file: a whole save renames a new file over it.
uint64_t InodeUTI(const QString& AChemin) {
  struct stat etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? uint64_t(etat.st_ino) : 0;
}

uint32_t CreerServeurNomme(TBaseXiUTI& ABase, const char* ANom) {
  TypeServeurDonnees s{};
  s.NomSysteme = QString::fromLatin1(ANom);
  return ABase.ServeursDonnees()->CreerArticle(s);
}

}  // namespace baseutilisateurs_test

// Every change outside a transaction is saved at once (another opening of
// the file finds it without any explicit save); the changes of a
// transaction are saved once, at its commit; a rollback saves nothing.
TEST_F(BaseUtilisateursServeursTest, ChaqueChangementEstEnregistreEtUneTransactionUneFoisAuCommit) {
  const QString chemin = Dossier.path() + QStringLiteral("/U.profils");
  {
    CoteServeursUTI cote(Dossier.path());
    uint64_t inode = InodeUTI(chemin);
    ASSERT_NE(inode, 0u);
    CreerServeurNomme(cote.Base(), "Seul");
    EXPECT_NE(InodeUTI(chemin), inode) << "a change outside a transaction is saved";
    inode = InodeUTI(chemin);

    Ptr<ITransactionBase> transaction;
    cote.NetBase().CreerTransaction(false, transaction);
    CreerServeurNomme(cote.Base(), "Premier");
    CreerServeurNomme(cote.Base(), "Second");
    EXPECT_EQ(InodeUTI(chemin), inode) << "nothing is saved inside the transaction";
    transaction->Commit();
    EXPECT_NE(InodeUTI(chemin), inode) << "the commit saves";
    inode = InodeUTI(chemin);

    Ptr<ITransactionBase> annulee;
    cote.NetBase().CreerTransaction(false, annulee);
    CreerServeurNomme(cote.Base(), "Annule");
    annulee->Rollback();
    EXPECT_EQ(InodeUTI(chemin), inode) << "a rollback saves nothing";
    // The file is owner-only: it holds the users' recoverable passwords.
    EXPECT_EQ(QFile::permissions(chemin) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
  }
  // Read again by another opening: everything committed, nothing rolled back.
  CoteServeursUTI relu(Dossier.path());
  QStringList noms;
  for (uint32_t n : relu.Base().ServeursDonnees()->Numeros()) noms << relu.Base().ServeursDonnees()->Lire(n).NomSysteme;
  EXPECT_EQ(noms, (QStringList{"MonoServeur", "Seul", "Premier", "Second"}));
}

// A users file found readable by others is narrowed to its owner at the next save.
TEST_F(BaseUtilisateursServeursTest, UnFichierTropOuvertEstReserveAuProprietaireAuProchainEnregistrement) {
  const QString chemin = Dossier.path() + QStringLiteral("/U.profils");
  { CoteServeursUTI cote(Dossier.path()); }
  ASSERT_TRUE(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::WriteGroup | QFile::ReadOther));
  CoteServeursUTI cote(Dossier.path());
  CreerServeurNomme(cote.Base(), "Autre");
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600u);
}

// A save after a change that fails is journalled and readable from the
// base; the change stays in memory; the next save that goes through clears it.
TEST_F(BaseUtilisateursServeursTest, UnEnregistrementImmediatQuiEchoueEstSignale) {
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                     static_cast<IJournauxEvenements*>(journaux.get()));
  struct TRetirerJournauxUTI {
    ~TRetirerJournauxUTI() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  } retirer;
  CoteServeursUTI cote(Dossier.path());
  EXPECT_TRUE(cote.NetBase().ErreurEnregistrement().isEmpty());
  // The folder is gone: the file cannot be written again beside itself.
  ASSERT_TRUE(QDir(Dossier.path()).removeRecursively());
  const uint32_t numero = CreerServeurNomme(cote.Base(), "Perdu");
  EXPECT_TRUE(cote.Base().ServeursDonnees()->ArticleExiste(numero));
  EXPECT_TRUE(cote.NetBase().ErreurEnregistrement().contains(QStringLiteral("n'a pas pu être enregistrée")))
      << cote.NetBase().ErreurEnregistrement().toStdString();
  ASSERT_EQ(journaux->Evenements.size(), 1);
  EXPECT_TRUE(journaux->Evenements[0].startsWith(QStringLiteral("Base | Anomalie | ")));
  EXPECT_FALSE(cote.NetBase().EnregistrerApresChangement());
  ASSERT_TRUE(QDir().mkpath(Dossier.path()));
  EXPECT_TRUE(cote.NetBase().EnregistrerApresChangement());
  EXPECT_TRUE(cote.NetBase().ErreurEnregistrement().isEmpty());
}

TEST(BaseUtilisateurs, LUrlDEcouteSuitLAdresseLePortEtLaRacine) {
  const struct {
    const char* Adresse;
    const char* Port;
    bool Chiffre;
    const char* Racine;
    const char* Url;
  } cas[] = {
      {"0.0.0.0", "8080", false, "", "http://+:8080/"},
      {"", "80", false, "", "http://+:80/"},
      {"10.1.2.3", "443", true, "edt", "https://10.1.2.3:443/edt/"},
  };
  for (const auto& c : cas) {
    TypeParametresPublication p;
    p.AdresseIPEcoute = QString::fromLatin1(c.Adresse);
    p.PortTcpEcoute = QString::fromLatin1(c.Port);
    p.Chiffre = c.Chiffre;
    p.Racine = QString::fromLatin1(c.Racine);
    EXPECT_EQ(p.GetUrlEcoute(), QString::fromLatin1(c.Url)) << c.Url;
  }
}

// One data-server row as the stored form holds it (the file's and the
// transfer stream's), byte by byte: the row marker "ArTi", Ident, the four
// strings (32-bit length, UTF-8), the two reserved blocks of ten Integers (0),
// then the publication settings field by field (an enumeration, Chiffre
// included, on 32 bits; the addresses behind their 32-bit count; the date as
// a double); neither the state nor the counts. Read back, the same row.
TEST_F(BaseUtilisateursServeursTest, UneLigneDeServeurDeDonneesALesOctetsAttendus) {
  QByteArray attendu("ArTi");
  const auto cardinal = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) attendu.append(char((v >> (8 * i)) & 0xFF));
  };
  const auto chaine = [&](const char* ATexte) {
    const QByteArray utf8 = QByteArray(ATexte);
    cardinal(uint32_t(utf8.size()));
    attendu.append(utf8);
  };
  TypeServeurDonnees s{};
  s.GUID = QStringLiteral("{0A1B2C3D-0000-0000-0000-00000000000E}");
  s.NomSysteme = QStringLiteral("Lycee");
  s.NomPublie = QStringLiteral("Lycée Hugo");
  s.FichierBase = QStringLiteral("/srv/l.base");
  TypeParametresPublication& p = s.ParametresPublication;
  p.AdresseIPEcoute = QStringLiteral("10.0.0.2");
  p.PortTcpEcoute = QStringLiteral("49300");
  p.AdresseIPEcouteAdmin = QStringLiteral("10.0.0.3");
  p.PortTcpAdmin = QStringLiteral("49301");
  p.Chiffre = true;
  p.Racine = QStringLiteral("edt");
  p.AdressesIPLocale = {QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.9")};
  p.NomMachineLocal = QStringLiteral("serveur1");
  p.AdressePublique = QStringLiteral("edt.example.org");
  p.PortTcpPublic = QStringLiteral("443");
  p.DateDerniereUtilisation = TDateTime(46000.5);
  s.Etat = TypeEtatServeur::ES_EnService;
  for (int i = 0; i < NombreGenresUtilisateurLogue; ++i) s.NbUtilisateursLogues[i] = 7;

  CoteServeursUTI cote(Dossier.path());
  const uint32_t numero = cote.Base().ServeursDonnees()->CreerArticle(s);
  const uint32_t ident = cote.Base().ServeursDonnees()->IdentDepuisNumero(numero);
  cardinal(ident);
  chaine("{0A1B2C3D-0000-0000-0000-00000000000E}");
  chaine("Lycee");
  chaine("Lyc\xC3\xA9" "e Hugo");
  chaine("/srv/l.base");
  attendu.append(QByteArray(20 * 4, '\0'));
  chaine("10.0.0.2");
  chaine("49300");
  chaine("10.0.0.3");
  chaine("49301");
  cardinal(1);  // Chiffre
  chaine("edt");
  cardinal(2);
  chaine("10.0.0.2");
  chaine("10.0.0.9");
  chaine("serveur1");
  chaine("edt.example.org");
  chaine("443");
  attendu.append(QByteArray::fromHex("0000000010 76e640").replace(' ', ""));  // 46000.5
  ASSERT_EQ(attendu.size(), 4 + 4 + (4 + 38) + (4 + 5) + (4 + 11) + (4 + 11) + 80 + 12 + 9 + 12 + 9 + 4 + 7 + 4 +
                                12 + 12 + 12 + 19 + 7 + 8);

  TMemoryStream flux;
  cote.gestion->EcrireDansFlux(&flux, false);
  QByteArray octets(int(flux.Size()), '\0');
  flux.SetPosition(0);
  flux.Read(octets.data(), int32_t(octets.size()));
  ASSERT_EQ(octets.count(attendu), 1) << octets.toHex(' ').toStdString();

  // Read back into another copy: the same row, stopped, with no count.
  CoteServeursUTI recepteur(DossierRecepteur.path());
  flux.SetPosition(0);
  recepteur.gestion->LireDepuisFlux(&flux, false);
  TXiServeurDonnees& lus = *recepteur.Base().ServeursDonnees();
  const uint32_t lu = lus.ChercherParGUID(s.GUID);
  ASSERT_NE(lu, 0u);
  const TypeServeurDonnees& r = lus.Lire(lu);
  EXPECT_EQ(r.Ident, ident);
  EXPECT_EQ(r.NomPublie, s.NomPublie);
  EXPECT_EQ(r.FichierBase, s.FichierBase);
  EXPECT_EQ(r.ParametresPublication.AdresseIPEcouteAdmin, p.AdresseIPEcouteAdmin);
  EXPECT_EQ(r.ParametresPublication.PortTcpAdmin, p.PortTcpAdmin);
  EXPECT_TRUE(r.ParametresPublication.Chiffre);
  EXPECT_EQ(r.ParametresPublication.Racine, p.Racine);
  EXPECT_EQ(r.ParametresPublication.AdressesIPLocale, p.AdressesIPLocale);
  EXPECT_EQ(r.ParametresPublication.AdressePublique, p.AdressePublique);
  EXPECT_EQ(r.ParametresPublication.PortTcpPublic, p.PortTcpPublic);
  EXPECT_EQ(r.ParametresPublication.DateDerniereUtilisation.Valeur, 46000.5);
  // The transfer stream carries the states after the rows; the file does not.
  ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  QFile fichier(QDir(Dossier.path()).filePath(QStringLiteral("U.profils")));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll().count(attendu), 1);
}

// The stored bytes of the transfer stream of a base (the file holds the same rows).
QByteArray OctetsFluxUTI(CoteServeursUTI& ACote) {
  TMemoryStream flux;
  ACote.gestion->EcrireDansFlux(&flux, false);
  QByteArray octets(int(flux.Size()), '\0');
  flux.SetPosition(0);
  flux.Read(octets.data(), int32_t(octets.size()));
  return octets;
}

// One user's row as the stored form holds it, byte by byte: Ident, the kind
// (one byte), the three names, the login and the password each as its record
// (the block behind its 32-bit length, then the mode on 32 bits), the two
// flags (32 bits each), the five texts and the account's ident. The test cipher makes fixed blocks
// (0xC5, then the UTF-8 bytes each XORed with 0x5A). Read back into another
// copy: the same records, modes included.
TEST_F(BaseUtilisateursServeursTest, UneLigneDUtilisateurALesOctetsAttendus) {
  QByteArray attendu("ArTi");
  const auto cardinal = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) attendu.append(char((v >> (8 * i)) & 0xFF));
  };
  const auto chaine = [&](const QByteArray& AOctets) {
    cardinal(uint32_t(AOctets.size()));
    attendu.append(AOctets);
  };
  TypeUtilisateur u{};
  u.GenreUtilisateur = GenreUtilisateurStandard;
  u.Civilite = QStringLiteral("Mme");
  u.Nom = QStringLiteral("Lefèvre");
  u.Prenom = QStringLiteral("Zoé");
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("  zlefevre "));
  u.MotDePasse.SetValeurEnClair(QStringLiteral("Pa55!"));
  u.MDPModifiable = true;
  u.AdminPotentiel = false;
  u.Email = QStringLiteral("z@l.fr");
  u.IdentifiantCAS = QStringLiteral("zl");
  ASSERT_EQ(u.LoginUtilisateur.FModeComparaison, ModeComparaisonSansCasse);
  ASSERT_EQ(u.MotDePasse.FModeComparaison, ModeComparaisonExact);

  CoteServeursUTI cote(Dossier.path());
  const uint32_t numero = cote.Base().Utilisateurs()->CreerArticle(u);
  const uint32_t ident = cote.Base().Utilisateurs()->IdentDepuisNumero(numero);
  cardinal(ident);
  attendu.append(char(GenreUtilisateurStandard));
  chaine("Mme");
  chaine("Lef\xC3\xA8vre");
  chaine("Zo\xC3\xA9");
  chaine(test::TChiffreurValeursEssai::Bloc(QStringLiteral("zlefevre")));
  cardinal(1);
  chaine(test::TChiffreurValeursEssai::Bloc(QStringLiteral("Pa55!")));
  cardinal(0);
  cardinal(1);  // MDPModifiable
  cardinal(0);  // AdminPotentiel
  chaine("z@l.fr");
  chaine("");
  chaine("");
  chaine("");
  chaine("zl");
  cardinal(0);  // no account
  const QByteArray octets = OctetsFluxUTI(cote);
  ASSERT_EQ(octets.count(attendu), 1) << octets.toHex(' ').toStdString();
  // Neither clear text is written.
  EXPECT_EQ(octets.indexOf("zlefevre"), -1);
  EXPECT_EQ(octets.indexOf("Pa55!"), -1);

  CoteServeursUTI recepteur(DossierRecepteur.path());
  TMemoryStream flux;
  flux.Write(octets.constData(), int32_t(octets.size()));
  flux.SetPosition(0);
  recepteur.gestion->LireDepuisFlux(&flux, false);
  TXiUtilisateur& lus = *recepteur.Base().Utilisateurs();
  const uint32_t lu = lus.NumeroDepuisIdent(ident);
  ASSERT_NE(lu, 0u);
  EXPECT_EQ(lus.Lire(lu).LoginUtilisateur, cote.Base().Utilisateurs()->Lire(numero).LoginUtilisateur);
  EXPECT_EQ(lus.Lire(lu).MotDePasse, cote.Base().Utilisateurs()->Lire(numero).MotDePasse);
  EXPECT_EQ(lus.ChercherParLogin(QStringLiteral("ZLefevre")), lu);
  EXPECT_EQ(lus.GetNomAffichage(lu), QStringLiteral("Mme Lefèvre Zoé"));
}

// The login index compares without case and accents: a login that differs
// from another only so is refused, the table left as it was. A search of
// mode 1 finds a login in another letter case, not with another accent; one
// of mode 3 finds both.
TEST_F(BaseUtilisateursServeursTest, LesLoginsSeComparentSelonLeurMode) {
  CoteServeursUTI cote(Dossier.path());
  TXiUtilisateur& table = *cote.Base().Utilisateurs();
  TypeUtilisateur u{};
  u.Nom = QStringLiteral("Hélène");
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("Hélène"));
  const uint32_t helene = table.CreerArticle(u);
  ASSERT_NE(helene, 0u);
  const uint32_t nombre = table.NombreArticles();
  for (const char* doublon : {"HELENE", "hélène", "Helene", " hélène  "}) {
    TypeUtilisateur d{};
    d.Nom = QString::fromUtf8(doublon) + QStringLiteral("bis");
    d.LoginUtilisateur.SetValeurEnClair(QString::fromUtf8(doublon));
    EXPECT_ANY_THROW(table.CreerArticle(d)) << doublon;
    EXPECT_EQ(table.NombreArticles(), nombre) << doublon;
  }

  const struct {
    const char* Login;
    uint32_t Mode;
    bool Trouve;
  } cas[] = {
      {"Hélène", 1, true},  {"HÉLÈNE", 1, true}, {"hélène", 0, true},  {"Helene", 1, false},
      {"HELENE", 1, false}, {"Helene", 3, true}, {"HELENE", 3, true},  {"Hélène", 0, true},
      {"Hélèna", 3, false},
  };
  for (const auto& c : cas) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(QString::fromUtf8(c.Login));
    login.FModeComparaison = c.Mode;
    EXPECT_EQ(table.ChercherParLogin(login), c.Trouve ? helene : 0u) << c.Login << " mode " << c.Mode;
  }
  // The clear-text search is mode 1.
  EXPECT_EQ(table.ChercherParLogin(QStringLiteral(" HÉLÈNE ")), helene);
  EXPECT_EQ(table.ChercherParLogin(QStringLiteral("Helene")), 0u);

  // The login of a user, by number and by ident; the empty login of none.
  TypeLoginChiffre login;
  table.GetLoginParIdent(table.IdentDepuisNumero(helene), login);
  EXPECT_EQ(login, table.Lire(helene).LoginUtilisateur);
  table.GetLogin(0, login);
  EXPECT_TRUE(login.FValeurChiffree.isEmpty());
  EXPECT_EQ(login.FModeComparaison, ModeComparaisonSansCasse);
  // The displayed name: the three names trimmed, else the clear login.
  EXPECT_EQ(table.GetNomAffichage(helene), QStringLiteral("Hélène"));
  EXPECT_EQ(table.GetNomAffichage(table.NumeroSuperviseur), QStringLiteral("Superviseur"));
  u = table.Lire(helene);
  u.Nom.clear();
  table.ModifierArticle(helene, u);
  EXPECT_EQ(table.GetNomAffichage(helene), QStringLiteral("Hélène"));
  EXPECT_EQ(table.GetNomAffichage(9999), QString());
}


namespace baseutilisateurs_test {

// A base's rows by ident, references as idents, with the built-in rows' idents.
QStringList ContenuParIdentsUTI(TBaseXiUTI& ABase) {
  const auto ident = [](TXiClientServeur_* ATable, uint32_t ANumero) {
    return ANumero == 0 ? 0u : ATable->IdentDepuisNumero(ANumero);
  };
  QStringList t;
  for (uint32_t n : ABase.Solamir()->Numeros()) {
    const TypeSolamir& s = ABase.Solamir()->Lire(n);
    t << QStringLiteral("S %1 %2").arg(s.Ident).arg(s.Email);
  }
  for (uint32_t n : ABase.Groupes()->Numeros()) {
    const TypeGroupeUtilisateurs& g = ABase.Groupes()->Lire(n);
    t << QStringLiteral("G %1 %2 %3 %4").arg(g.Ident).arg(g.Nom).arg(g.Autorisations).arg(ident(ABase.Solamir(), g.NumeroSolamir));
  }
  for (uint32_t n : ABase.ServeursDonnees()->Numeros()) {
    const TypeServeurDonnees& s = ABase.ServeursDonnees()->Lire(n);
    t << QStringLiteral("D %1 %2").arg(s.Ident).arg(s.NomSysteme);
  }
  for (uint32_t n : ABase.Utilisateurs()->Numeros()) {
    const TypeUtilisateur& u = ABase.Utilisateurs()->Lire(n);
    t << QStringLiteral("U %1 %2 %3 %4 %5")
             .arg(u.Ident)
             .arg(u.Nom, u.LoginUtilisateur.EnChaineHexa(), u.MotDePasse.EnChaineHexa())
             .arg(ident(ABase.Solamir(), u.NumeroSolamir));
  }
  for (uint32_t n : ABase.Affectations()->Numeros()) {
    const TypeAffectationUtilisateur& a = ABase.Affectations()->Lire(n);
    t << QStringLiteral("A %1 %2 %3 %4")
             .arg(a.Ident)
             .arg(ident(ABase.ServeursDonnees(), a.NumeroServeurDonnees))
             .arg(ident(ABase.Groupes(), a.NumeroGroupeUtilisateurs))
             .arg(ident(ABase.Utilisateurs(), a.NumeroUtilisateur));
  }
  t << QStringLiteral("superviseur %1, invité %2, administration %3, monoserveur %4")
           .arg(ident(ABase.Utilisateurs(), ABase.Utilisateurs()->NumeroSuperviseur))
           .arg(ident(ABase.Utilisateurs(), ABase.Utilisateurs()->NumeroInvite))
           .arg(ident(ABase.Groupes(), ABase.Groupes()->NumeroAdministration))
           .arg(ident(ABase.ServeursDonnees(), ABase.ServeursDonnees()->NumeroMonoServeur));
  t.sort();
  return t;
}

// Fills a base at random (seeded): accounts, servers, groups, users, their
// assignments; with AAvecTrous, rows of every table deleted on the way.
void RemplirAuHasardUTI(TBaseXiUTI& ABase, uint32_t AGraine, bool AAvecTrous) {
  std::mt19937 alea(AGraine);
  std::vector<uint32_t> comptes, serveurs, groupes, utilisateurs;
  // An account and a group nobody refers to, made first: deleted, they leave holes.
  TypeSolamir libre{};
  libre.Email = QStringLiteral("libre@ecole.fr");
  const uint32_t compteLibre = ABase.Solamir()->CreerArticle(libre);
  TypeGroupeUtilisateurs groupeLibre{};
  groupeLibre.Nom = QStringLiteral("Libre");
  const uint32_t numeroGroupeLibre = ABase.Groupes()->CreerArticle(groupeLibre);
  for (int i = 0; i < 4; ++i) {
    TypeSolamir s{};
    s.Email = QStringLiteral("compte%1@ecole.fr").arg(i);
    comptes.push_back(ABase.Solamir()->CreerArticle(s));
  }
  for (int i = 0; i < 6; ++i) serveurs.push_back(CreerServeurNomme(ABase, QStringLiteral("Plan%1").arg(i).toLatin1()));
  for (int i = 0; i < 15; ++i) {
    TypeGroupeUtilisateurs g{};
    g.Nom = QStringLiteral("Profil %1").arg(i);
    g.Autorisations = uint8_t(1 + alea() % 3);
    g.NumeroSolamir = alea() % 3 == 0 ? comptes[alea() % comptes.size()] : 0;
    groupes.push_back(ABase.Groupes()->CreerArticle(g));
  }
  for (int i = 0; i < 250; ++i) {
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Nom = QStringLiteral("Nom %1").arg(alea() % 1000);
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("Login%1").arg(i * 7919 % 1009));
    u.MotDePasse.SetValeurEnClair(QStringLiteral("mdp%1").arg(alea() % 97));
    u.NumeroSolamir = alea() % 5 == 0 ? comptes[alea() % comptes.size()] : 0;
    utilisateurs.push_back(ABase.Utilisateurs()->CreerArticle(u));
  }
  std::vector<uint32_t> affectations;
  for (uint32_t u : utilisateurs)
    for (uint32_t k = 0, nombre = alea() % 4; k < nombre; ++k) {
      TypeAffectationUtilisateur a{};
      a.NumeroUtilisateur = u;
      a.NumeroServeurDonnees = serveurs[(u + 2 * k) % serveurs.size()];
      a.NumeroGroupeUtilisateurs = groupes[alea() % groupes.size()];
      affectations.push_back(ABase.Affectations()->CreerArticle(a));
    }
  if (!AAvecTrous) return;
  std::vector<uint32_t> supprimes;
  for (uint32_t a : affectations)
    if (alea() % 9 == 0 || ABase.Affectations()->Lire(a).NumeroUtilisateur % 11 == 0) ABase.Affectations()->SupprimerArticle(a);
  for (uint32_t u : utilisateurs)
    if (u % 11 == 0) ABase.Utilisateurs()->SupprimerArticle(u);
  ABase.Groupes()->SupprimerArticle(numeroGroupeLibre);
  ABase.Solamir()->SupprimerArticle(compteLibre);
}

}  // namespace baseutilisateurs_test

// The copy takes a received base's content, in one move per table when the
// tables pair (the rows moved with their numbers and indexes) or row by row
// (a base with holes): the same rows by ident, the same references, the
// same built-in rows, and the indexes answer (logins, assignments).
TEST_F(BaseUtilisateursServeursTest, LeContenuPrisRepondCommeLaBaseDonneeDUnCoupOuLigneALigne) {
  for (const bool avecTrous : {false, true})
    for (const uint32_t graine : {3u, 17u}) {
      SCOPED_TRACE(testing::Message() << (avecTrous ? "with holes (row by row)" : "in one move") << ", seed " << graine);
      QTemporaryDir dossierSource, dossierCopie;
      CoteServeursUTI source(dossierSource.path());
      CoteServeursUTI copie(dossierCopie.path());
      {
        TSuspensionEnregistrementUTI suspension(&source.NetBase());
        RemplirAuHasardUTI(source.Base(), graine, avecTrous);
      }
      ASSERT_EQ(source.Base().Utilisateurs()->NombreTrous() != 0, avecTrous);
      const QStringList attendu = ContenuParIdentsUTI(source.Base());
      const int32_t utilisateurs = source.Base().Utilisateurs()->NombreArticles();
      copie.Base().PrendreContenu(source.Base());
      EXPECT_EQ(ContenuParIdentsUTI(copie.Base()), attendu);
      EXPECT_EQ(copie.Base().Utilisateurs()->NombreArticles(), utilisateurs);
      // In one move the source's tables are left empty; row by row they keep their rows.
      EXPECT_EQ(source.Base().Utilisateurs()->NombreArticles() == 0, !avecTrous);
      TXiUtilisateur& u = *copie.Base().Utilisateurs();
      for (uint32_t n : u.Numeros()) {
        EXPECT_EQ(u.ChercherParLogin(u.Lire(n).LoginUtilisateur), n);
        EXPECT_EQ(u.NumeroDepuisIdent(u.Lire(n).Ident), n);
      }
      TXiAffectationUtilisateur& a = *copie.Base().Affectations();
      for (uint32_t n : a.Numeros()) {
        const TypeAffectationUtilisateur& ligne = a.Lire(n);
        EXPECT_EQ(a.GroupeDeLUtilisateur(ligne.NumeroUtilisateur, ligne.NumeroServeurDonnees), ligne.NumeroGroupeUtilisateurs);
      }
      // A login already there is refused, a new one taken.
      TypeUtilisateur doublon{};
      doublon.LoginUtilisateur = u.Lire(*u.Numeros().begin()).LoginUtilisateur;
      EXPECT_ANY_THROW(u.CreerArticle(doublon));
      doublon.LoginUtilisateur.SetValeurEnClair(QStringLiteral("nouveau"));
      EXPECT_NE(u.CreerArticle(doublon), 0u);
    }
}

}  // namespace ks

namespace ks {
namespace baseutilisateurs_test {

// A table's numbers, in order.
std::vector<uint32_t> NumerosUTI(const TCustomXi& ATable) {
  std::vector<uint32_t> numeros;
  for (uint32_t n : ATable.Numeros()) numeros.push_back(n);
  return numeros;
}

// Writes down the numbers its table creates, modifies and deletes.
class THookTemoinUTI : public THookXi {
  KS_CLASSE(THookTemoinUTI, THookXi)
 public:
  using THookXi::THookXi;
  void ApresCreation(uint32_t ANumero) override { Crees.push_back(ANumero); }
  void ApresModification(uint32_t ANumero) override { Modifies.push_back(ANumero); }
  void ApresSuppression(uint32_t ANumero) override { Supprimes.push_back(ANumero); }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
  std::vector<uint32_t> Crees, Modifies, Supprimes;
};

// The owner's changes between two fetches (seeded): users renamed, given
// another password or account, assignments moved to another group, a
// group renamed, users removed with their assignments, users and
// assignments added, an account added; the rest left as it was.
void ChangerAuHasardUTI(TBaseXiUTI& ABase, uint32_t AGraine) {
  std::mt19937 alea(AGraine);
  TXiUtilisateur& u = *ABase.Utilisateurs();
  TXiAffectationUtilisateur& a = *ABase.Affectations();
  TypeSolamir compte{};
  compte.Email = QStringLiteral("nouveau@ecole.fr");
  const uint32_t nouveauCompte = ABase.Solamir()->CreerArticle(compte);
  const std::vector<uint32_t> utilisateurs = NumerosUTI(u);
  for (uint32_t n : utilisateurs) {
    if (n == u.NumeroSuperviseur || n == u.NumeroInvite) continue;
    TypeUtilisateur ligne = u.Lire(n);
    switch (alea() % 10) {
      case 0: ligne.Nom += QStringLiteral(" bis"); break;
      case 1: ligne.MotDePasse.SetValeurEnClair(QStringLiteral("autre%1").arg(alea() % 50)); break;
      case 2: ligne.NumeroSolamir = nouveauCompte; break;
      case 3: {
        std::vector<uint32_t> siennes;
        for (uint32_t m : a.Numeros())
          if (a.Lire(m).NumeroUtilisateur == n) siennes.push_back(m);
        for (uint32_t m : siennes) a.SupprimerArticle(m);
        u.SupprimerArticle(n);
        continue;
      }
      default: continue;
    }
    u.ModifierArticle(n, ligne);
  }
  const std::vector<uint32_t> groupes = NumerosUTI(*ABase.Groupes());
  for (uint32_t m : NumerosUTI(a))
    if (alea() % 8 == 0) {
      TypeAffectationUtilisateur ligne = a.Lire(m);
      ligne.NumeroGroupeUtilisateurs = groupes[alea() % groupes.size()];
      a.ModifierArticle(m, ligne);
    }
  TypeGroupeUtilisateurs groupe = ABase.Groupes()->Lire(groupes[1]);
  groupe.Nom += QStringLiteral(" (renommé)");
  ABase.Groupes()->ModifierArticle(groupes[1], groupe);
  const uint32_t serveur = NumerosUTI(*ABase.ServeursDonnees()).front();
  for (int i = 0; i < 20; ++i) {
    TypeUtilisateur nouveau{};
    nouveau.Nom = QStringLiteral("Nouveau %1").arg(i);
    nouveau.LoginUtilisateur.SetValeurEnClair(QStringLiteral("nouveau%1").arg(i));
    nouveau.NumeroSolamir = i % 4 == 0 ? nouveauCompte : 0;
    TypeAffectationUtilisateur affectation{};
    affectation.NumeroUtilisateur = u.CreerArticle(nouveau);
    affectation.NumeroServeurDonnees = serveur;
    affectation.NumeroGroupeUtilisateurs = groupes[alea() % groupes.size()];
    a.CreerArticle(affectation);
  }
}

// Every row as a read gives it (Synchronise set), but one assignment in
// seventeen (a received row the merge deletes).
template <class T>
void MarquerSynchronisesUTI(TXiClientServeur<T>& ATable, uint32_t AUnSur) {
  for (uint32_t n : NumerosUTI(ATable)) {
    T ligne = ATable.Lire(n);
    ligne.Synchronise = AUnSur == 0 || n % AUnSur != 0;
    ATable.MettreAJour(n, ligne);
  }
}

void CommeLuUTI(TBaseXiUTI& ABase) {
  MarquerSynchronisesUTI(*ABase.Solamir(), 0);
  MarquerSynchronisesUTI(*ABase.Utilisateurs(), 0);
  MarquerSynchronisesUTI(*ABase.Groupes(), 0);
  MarquerSynchronisesUTI(*ABase.ServeursDonnees(), 0);
  MarquerSynchronisesUTI(*ABase.ServeursSecondaires(), 0);
  MarquerSynchronisesUTI(*ABase.Affectations(), 17);
}

// The copy's own changes between two fetches: a user of its own, a received
// user renamed, a received assignment with Synchronise clear (all undone or
// removed by the next merge).
void ChangerLaCopieUTI(TBaseXiUTI& ABase) {
  TypeUtilisateur local{};
  local.LoginUtilisateur.SetValeurEnClair(QStringLiteral("local"));
  ABase.Utilisateurs()->CreerArticle(local);
  const uint32_t premier = NumerosUTI(*ABase.Utilisateurs()).front();
  TypeUtilisateur renomme = ABase.Utilisateurs()->Lire(premier);
  renomme.Nom = QStringLiteral("Renommé ici");
  ABase.Utilisateurs()->MettreAJour(premier, renomme);
  const uint32_t affectation = NumerosUTI(*ABase.Affectations()).front();
  TypeAffectationUtilisateur a = ABase.Affectations()->Lire(affectation);
  a.Synchronise = false;
  ABase.Affectations()->MettreAJour(affectation, a);
}

// Every row of every table under its number, with the tables' last idents
// and built-in numbers, for two bases that must be alike to the number.
template <class T>
void ComparerTableUTI(const TXiClientServeur<T>& A, const TXiClientServeur<T>& B) {
  ASSERT_EQ(NumerosUTI(A), NumerosUTI(B)) << A.ClassName().toStdString();
  for (uint32_t n : A.Numeros()) EXPECT_TRUE(A.Lire(n) == B.Lire(n)) << A.ClassName().toStdString() << " row " << n;
  EXPECT_EQ(A.DernierIdent(), B.DernierIdent()) << A.ClassName().toStdString();
}

void ComparerBasesUTI(TBaseXiUTI& A, TBaseXiUTI& B) {
  ComparerTableUTI(*A.Solamir(), *B.Solamir());
  ComparerTableUTI(*A.Utilisateurs(), *B.Utilisateurs());
  ComparerTableUTI(*A.Groupes(), *B.Groupes());
  ComparerTableUTI(*A.ServeursDonnees(), *B.ServeursDonnees());
  ComparerTableUTI(*A.ServeursSecondaires(), *B.ServeursSecondaires());
  ComparerTableUTI(*A.Affectations(), *B.Affectations());
  EXPECT_EQ(A.Utilisateurs()->NumeroSuperviseur, B.Utilisateurs()->NumeroSuperviseur);
  EXPECT_EQ(A.Utilisateurs()->NumeroInvite, B.Utilisateurs()->NumeroInvite);
  EXPECT_EQ(A.Groupes()->NumeroAdministration, B.Groupes()->NumeroAdministration);
  EXPECT_EQ(A.ServeursDonnees()->NumeroMonoServeur, B.ServeursDonnees()->NumeroMonoServeur);
  EXPECT_EQ(ContenuParIdentsUTI(A), ContenuParIdentsUTI(B));
  TXiUtilisateur& u = *B.Utilisateurs();
  for (uint32_t n : u.Numeros()) {
    EXPECT_EQ(u.ChercherParLogin(u.Lire(n).LoginUtilisateur), n);
    EXPECT_EQ(u.NumeroDepuisIdent(u.Lire(n).Ident), n);
  }
}

}  // namespace baseutilisateurs_test

// The merge in one pass (FusionnerDepuis) gives what the three steps give
// (desynchronise every row, copy the received rows by ident, delete the rows
// left unsynchronised): the same rows under the same numbers, the same
// built-in rows and indexes, over seeded bases with and without holes,
// fetched into a new copy and again after changes on both sides; and it
// writes only the rows that differ (those left as they were are not touched).
TEST_F(BaseUtilisateursServeursTest, LaFusionEnUnePasseDonneCeQueDonnentLesTroisEtapes) {
  for (const bool avecTrous : {false, true})
    for (const uint32_t graine : {5u, 23u, 101u}) {
      SCOPED_TRACE(testing::Message() << (avecTrous ? "with holes" : "without holes") << ", seed " << graine);
      QTemporaryDir dossiers[5];
      // Owners alike (the one-pass merge takes its source's values: each of
      // its fetches has an owner of its own) and two copies alike.
      CoteServeursUTI proprietaire(dossiers[0].path()), proprietaireBis(dossiers[1].path());
      CoteServeursUTI proprietaireTer(dossiers[4].path());
      CoteServeursUTI etapes(dossiers[2].path()), unePasse(dossiers[3].path());
      auto suspendu = [](CoteServeursUTI& ACote, auto AChangement) {
        TSuspensionEnregistrementUTI suspension(&ACote.NetBase());
        AChangement(ACote.Base());
      };
      for (CoteServeursUTI* p : {&proprietaire, &proprietaireBis, &proprietaireTer})
        suspendu(*p, [&](TBaseXiUTI& ABase) {
          RemplirAuHasardUTI(ABase, graine, avecTrous);
          CommeLuUTI(ABase);
        });
      auto fusionner = [&](CoteServeursUTI& ASource) {
        suspendu(etapes, [&](TBaseXiUTI& ABase) {
          ABase.DesynchroniserTout();
          ABase.SynchroniserDepuis(proprietaire.Base());
          ABase.SupprimerNonSynchronises();
        });
        suspendu(unePasse, [&](TBaseXiUTI& ABase) { ABase.FusionnerDepuis(ASource.Base()); });
      };
      fusionner(proprietaireBis);
      ComparerBasesUTI(etapes.Base(), unePasse.Base());
      ASSERT_GT(unePasse.Base().Affectations()->NombreArticles(), 100);
      for (CoteServeursUTI* p : {&proprietaire, &proprietaireTer})
        suspendu(*p, [&](TBaseXiUTI& ABase) {
          ChangerAuHasardUTI(ABase, graine);
          CommeLuUTI(ABase);
        });
      for (CoteServeursUTI* c : {&etapes, &unePasse}) suspendu(*c, ChangerLaCopieUTI);
      // What the second merge must write into the users table: the rows that differ.
      TXiUtilisateur& u = *unePasse.Base().Utilisateurs();
      std::map<uint32_t, TypeUtilisateur> avant;
      for (uint32_t n : u.Numeros()) avant.emplace(n, u.Lire(n));
      THookTemoinUTI* temoin = u.NouveauHook<THookTemoinUTI>();
      fusionner(proprietaireTer);
      ComparerBasesUTI(etapes.Base(), unePasse.Base());
      std::vector<uint32_t> modifies, crees, supprimes;
      for (const auto& [n, ligne] : avant)
        if (!u.ArticleExiste(n))
          supprimes.push_back(n);
        else if (!(u.Lire(n) == ligne))
          modifies.push_back(n);
      for (uint32_t n : u.Numeros())
        if (!avant.count(n)) crees.push_back(n);
      EXPECT_FALSE(modifies.empty());
      EXPECT_LT(modifies.size(), avant.size() / 2) << "most rows are left as they were";
      // Written in the received rows' order.
      std::sort(temoin->Modifies.begin(), temoin->Modifies.end());
      EXPECT_EQ(temoin->Modifies, modifies);
      EXPECT_EQ(temoin->Crees, crees);
      EXPECT_EQ(temoin->Supprimes, supprimes);
    }
}

}  // namespace ks

namespace ks {

// Within a range of logins' keys (the merge's read of a received base), a
// login with no key takes the key the next given login (or one a few
// further on) holds for the same block: the same key as deciphering makes,
// over its own block; blocks out of the range's order, past its window, new
// or unreadable are deciphered as outside a range (seeded).
TEST_F(BaseUtilisateursServeursTest, UnePlageDeClesDonneLesClesQueDonneLeDechiffrement) {
  std::mt19937 alea(7);
  const QStringList textes = {QStringLiteral("dupont"), QStringLiteral("Élodie"), QStringLiteral("MARTIN"),
                              QStringLiteral("léa.b"), QStringLiteral("x")};
  std::vector<TypeLoginChiffre> copie(300);
  for (std::size_t i = 0; i < copie.size(); ++i) {
    copie[i].SetValeurEnClair(textes[qsizetype(i % std::size_t(textes.size()))] + QString::number(i));
    CleTriLogin(copie[i]);  // held, as the copy's index holds them
  }
  // The received blocks (bytes of their own, no key): the copy's in order,
  // some gone (a few or more than the window), some moved back, some new,
  // one unreadable.
  std::vector<QByteArray> recus;
  for (std::size_t i = 0; i < copie.size(); ++i) {
    if (i % 37 == 5) i += 1 + alea() % 3;       // within the window
    if (i == 270) i += 20;                       // past it: the rest deciphered
    if (i >= copie.size()) break;
    recus.emplace_back(copie[i].FValeurChiffree.constData(), copie[i].FValeurChiffree.size());
    if (i % 41 == 7) {
      TypeLoginChiffre nouveau;
      nouveau.SetValeurEnClair(QStringLiteral("nouveau%1").arg(i));
      recus.push_back(nouveau.FValeurChiffree);
    }
    if (i % 53 == 11) recus.emplace_back(copie[i / 2].FValeurChiffree.constData(), copie[i / 2].FValeurChiffree.size());
  }
  recus.push_back(QByteArray(48, '\x5a'));
  auto cle = [](const QByteArray& ABloc) {
    TypeLoginChiffre login;
    login.FValeurChiffree = ABloc;
    const TCleTriLogin& c = CleTriLogin(login);
    EXPECT_EQ(c.Bloc.constData(), login.FValeurChiffree.constData()) << "over the login's own block";
    return std::make_pair(c.Lisible, QByteArray(c.Cle.constData(), qsizetype(c.Cle.size())));
  };
  std::vector<std::pair<bool, QByteArray>> attendues;
  for (const QByteArray& b : recus) attendues.push_back(cle(b));
  std::vector<const TypeLoginChiffre*> donnes;
  for (const TypeLoginChiffre& l : copie) donnes.push_back(&l);
  std::vector<std::pair<bool, QByteArray>> prises;
  const auto avant = Chiffreur.Dechiffrements.load();
  {
    TPlageClesLogins plage(std::move(donnes));
    for (const QByteArray& b : recus) prises.push_back(cle(b));
  }
  EXPECT_EQ(prises, attendues);
  // Only the blocks the range did not give are deciphered.
  const auto dechiffres = Chiffreur.Dechiffrements.load() - avant;
  EXPECT_GT(dechiffres, 0);
  EXPECT_LT(dechiffres, decltype(dechiffres)(recus.size() / 4));
  EXPECT_FALSE(attendues.back().first) << "the unreadable block";
}

}  // namespace ks

namespace ks {
namespace baseutilisateurs_test {

// The merge of a received stream as it ran before the received content:
// the stream read whole into a temporary base (its rows filed, its errors
// and refusals), then merged from that base in one transaction.
void FusionnerParBaseLueUTI(CoteServeursUTI& ACopie, TStream& AFlux) {
  AFlux.SetPosition(0);
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &AFlux);
  QString nom;
  if (formateur->LireString(nom) < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  ACopie.gestion->CreerCoupleTemporaire(baseXi, netBase);
  Ptr<IResultat> erreur;
  netBase->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
  static_cast<TNetBaseUTI&>(*netBase).LireAdditions(formateur.get());
  Ptr<ITransactionBase> transaction;
  ACopie.NetBase().CreerTransaction(false, transaction);
  try {
    ACopie.Base().FusionnerDepuis(static_cast<TBaseXiUTI&>(*baseXi));
  } catch (...) {
    transaction->Rollback();
    throw;
  }
  transaction->Commit();
}

// The owner's transfer stream (its file saved first: the stream copies it).
std::vector<uint8_t> FluxTransfertUTI(CoteServeursUTI& AProprietaire) {
  EXPECT_TRUE(AProprietaire.NetBase().EnregistrerApresChangementHorsTransaction());
  TMemoryStream flux;
  AProprietaire.gestion->EcrireDansFlux(&flux, false);
  const auto* octets = static_cast<const uint8_t*>(flux.Memory());
  return {octets, octets + flux.Size()};
}

// Where the bytes AMotif first stand in AOctets; -1 when nowhere.
std::ptrdiff_t ChercherOctetsUTI(const std::vector<uint8_t>& AOctets, const QByteArray& AMotif) {
  const auto it = std::search(AOctets.begin(), AOctets.end(), AMotif.begin(), AMotif.end(),
                              [](uint8_t a, char b) { return a == uint8_t(b); });
  return it == AOctets.end() ? -1 : it - AOctets.begin();
}

QByteArray OctetsCardinauxUTI(std::initializer_list<uint32_t> AValeurs) {
  QByteArray octets;
  for (uint32_t v : AValeurs) octets.append(reinterpret_cast<const char*>(&v), 4);
  return octets;
}

// Both merges of one stream into two copies alike: both refuse it, leaving
// their copy as it was, or both merge it, leaving the same rows.
void FusionnerDesDeuxFaconsUTI(CoteServeursUTI& AParFlux, CoteServeursUTI& AParBase, const std::vector<uint8_t>& AOctets,
                               bool* ARefuse = nullptr) {
  const QStringList avant = ContenuParIdentsUTI(AParFlux.Base());
  TMemoryStream fluxA(AOctets), fluxB(AOctets);
  bool refuseA = false, refuseB = false;
  try {
    AParFlux.gestion->FusionnerDepuisFlux(&fluxA);
  } catch (const std::exception&) {
    refuseA = true;
  }
  try {
    FusionnerParBaseLueUTI(AParBase, fluxB);
  } catch (const std::exception&) {
    refuseB = true;
  }
  ASSERT_EQ(refuseA, refuseB);
  if (ARefuse) *ARefuse = refuseA;
  if (refuseA) EXPECT_EQ(ContenuParIdentsUTI(AParFlux.Base()), avant);
  ComparerBasesUTI(AParBase.Base(), AParFlux.Base());
  EXPECT_EQ(EtatsUTI(AParBase.Base()), EtatsUTI(AParFlux.Base()));
}

}  // namespace baseutilisateurs_test

// The fetch of a whole base reads its stream into plain rows and merges
// them (FusionnerDepuisFlux): the same rows, numbers, built-in rows, states
// and indexes as the merge of the base the stream is read into, over seeded
// owners with and without holes, into a new copy and again after changes on
// both sides; only the rows that differ are written.
TEST_F(BaseUtilisateursServeursTest, LaFusionDuFluxDonneCeQueDonneLaFusionDeLaBaseLue) {
  for (const bool avecTrous : {false, true})
    for (const uint32_t graine : {5u, 23u}) {
      SCOPED_TRACE(testing::Message() << (avecTrous ? "with holes" : "without holes") << ", seed " << graine);
      QTemporaryDir dossiers[3];
      CoteServeursUTI proprietaire(dossiers[0].path()), parFlux(dossiers[1].path()), parBase(dossiers[2].path());
      {
        TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
        RemplirAuHasardUTI(proprietaire.Base(), graine, avecTrous);
        proprietaire.AjouterServeurs();
      }
      FusionnerDesDeuxFaconsUTI(parFlux, parBase, FluxTransfertUTI(proprietaire));
      ASSERT_GT(parFlux.Base().Affectations()->NombreArticles(), 100);
      EXPECT_EQ(ContenuParIdentsUTI(parFlux.Base()), ContenuParIdentsUTI(proprietaire.Base()));
      {
        TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
        ChangerAuHasardUTI(proprietaire.Base(), graine);
      }
      for (CoteServeursUTI* c : {&parFlux, &parBase}) {
        TSuspensionEnregistrementUTI suspension(&c->NetBase());
        ChangerLaCopieUTI(c->Base());
      }
      TXiUtilisateur& u = *parFlux.Base().Utilisateurs();
      std::map<uint32_t, TypeUtilisateur> avant;
      for (uint32_t n : u.Numeros()) avant.emplace(n, u.Lire(n));
      THookTemoinUTI* temoin = u.NouveauHook<THookTemoinUTI>();
      FusionnerDesDeuxFaconsUTI(parFlux, parBase, FluxTransfertUTI(proprietaire));
      std::vector<uint32_t> modifies;
      for (const auto& [n, ligne] : avant)
        if (u.ArticleExiste(n) && !(u.Lire(n) == ligne)) modifies.push_back(n);
      EXPECT_FALSE(modifies.empty());
      EXPECT_LT(modifies.size(), avant.size() / 2) << "most rows are left as they were";
      std::sort(temoin->Modifies.begin(), temoin->Modifies.end());
      EXPECT_EQ(temoin->Modifies, modifies);
    }
}

// Damaged streams, merged through the fetch and through the base they are
// read into: a login or an ident held twice, a reference to an ident no row
// carries, a wrong count marker of the server states, then bytes flipped
// and streams cut short at random (seeded). Each is refused by both, the
// copy left as it was, or merged by both into the same rows.
TEST_F(BaseUtilisateursServeursTest, UnFluxAbimeFusionneCommeLaBaseLueOuLaisseLaCopieIntacte) {
  QTemporaryDir dossiers[3];
  CoteServeursUTI proprietaire(dossiers[0].path()), parFlux(dossiers[1].path()), parBase(dossiers[2].path());
  TXiUtilisateur& u = *proprietaire.Base().Utilisateurs();
  TypeUtilisateur a{}, b{};
  a.LoginUtilisateur.SetValeurEnClair(QStringLiteral("aa1"));
  b.LoginUtilisateur.SetValeurEnClair(QStringLiteral("bb1"));
  const uint32_t numeroA = u.CreerArticle(a), numeroB = u.CreerArticle(b);
  const uint32_t serveur = proprietaire.AjouterServeurs();
  TypeAffectationUtilisateur affectation{};
  affectation.NumeroUtilisateur = numeroB;
  affectation.NumeroServeurDonnees = serveur;
  affectation.NumeroGroupeUtilisateurs = proprietaire.Base().Groupes()->NumeroAdministration;
  TypeAffectationUtilisateur autre = affectation;
  autre.NumeroUtilisateur = numeroA;
  proprietaire.Base().Affectations()->CreerArticle(autre);
  proprietaire.Base().Affectations()->CreerArticle(affectation);
  const std::vector<uint8_t> sain = FluxTransfertUTI(proprietaire);
  FusionnerDesDeuxFaconsUTI(parFlux, parBase, sain);
  ASSERT_NE(parFlux.Base().Utilisateurs()->ChercherParLogin(QStringLiteral("bb1")), 0u);

  std::vector<std::vector<uint8_t>> abimes;
  auto remplacer = [&](const QByteArray& ACherche, const QByteArray& APar) {
    std::vector<uint8_t> octets = sain;
    const std::ptrdiff_t place = ChercherOctetsUTI(octets, ACherche);
    EXPECT_GE(place, 0) << "damage " << abimes.size();
    if (place >= 0) std::copy(APar.begin(), APar.end(), octets.begin() + place);
    abimes.push_back(std::move(octets));
  };
  // The second user's login block made the first's (the same length).
  const QByteArray blocA = u.Lire(numeroA).LoginUtilisateur.FValeurChiffree;
  const QByteArray blocB = u.Lire(numeroB).LoginUtilisateur.FValeurChiffree;
  ASSERT_EQ(blocA.size(), blocB.size());
  remplacer(blocB, blocA);
  // And the first's made the second's: the row that differs from the copy's
  // comes before the one received as the copy holds it.
  remplacer(blocA, blocB);
  // The assignment's stored idents: its own, the data server's, the user's, the group's.
  const TypeAffectationUtilisateur& lue = proprietaire.Base().Affectations()->Lire(
      proprietaire.Base().Affectations()->NumeroDepuisIdent(affectation.Ident));
  TBaseXiUTI& p = proprietaire.Base();
  const uint32_t identServeur = p.ServeursDonnees()->IdentDepuisNumero(lue.NumeroServeurDonnees);
  const uint32_t identUtilisateur = u.IdentDepuisNumero(lue.NumeroUtilisateur);
  const uint32_t identGroupe = p.Groupes()->IdentDepuisNumero(lue.NumeroGroupeUtilisateurs);
  const QByteArray stockee = OctetsCardinauxUTI({lue.Ident, identServeur, identUtilisateur, identGroupe});
  // A user no row carries; the ident of another assignment (the first one).
  remplacer(stockee, OctetsCardinauxUTI({lue.Ident, identServeur, 999999u, identGroupe}));
  const uint32_t premiere = p.Affectations()->Lire(*p.Affectations()->Numeros().begin()).Ident;
  ASSERT_NE(premiere, lue.Ident);
  remplacer(stockee, OctetsCardinauxUTI({premiere, identServeur, identUtilisateur, identGroupe}));
  // The server states' count marker.
  remplacer(OctetsCardinauxUTI({0x01020304u}), OctetsCardinauxUTI({0x01020305u}));
  // The users' block: its count one beyond its rows (the next marker read
  // from the next block's bytes) and one short of them; the first user's
  // marker made the unwritten row's; the second user's login cut inside
  // its row (a length beyond the bytes left).
  const uint32_t premierUtilisateur = u.Lire(*u.Numeros().begin()).Ident;
  const auto nombreUtilisateurs = uint32_t(u.NombreArticles());
  const QByteArray teteUtilisateurs =
      OctetsCardinauxUTI({u.DernierIdent(), nombreUtilisateurs, MarqueurArticleEcrit, premierUtilisateur});
  remplacer(teteUtilisateurs,
            OctetsCardinauxUTI({u.DernierIdent(), nombreUtilisateurs + 1, MarqueurArticleEcrit, premierUtilisateur}));
  remplacer(teteUtilisateurs,
            OctetsCardinauxUTI({u.DernierIdent(), nombreUtilisateurs - 1, MarqueurArticleEcrit, premierUtilisateur}));
  remplacer(teteUtilisateurs,
            OctetsCardinauxUTI({u.DernierIdent(), nombreUtilisateurs, MarqueurArticleNonEcrit, premierUtilisateur}));
  remplacer(OctetsCardinauxUTI({uint32_t(blocB.size())}) + blocB, OctetsCardinauxUTI({0x7FFFFFF0u}));
  std::mt19937 alea(41);
  for (int i = 0; i < 40; ++i) {
    std::vector<uint8_t> octets = sain;
    if (i % 4 == 3) {
      octets.resize(alea() % octets.size());
    } else {
      for (uint32_t k = 0, nombre = 1 + alea() % 3; k < nombre; ++k) octets[alea() % octets.size()] ^= uint8_t(1 + alea() % 255);
    }
    abimes.push_back(std::move(octets));
  }
  int refuses = 0;
  for (std::size_t i = 0; i < abimes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "stream " << i);
    bool refuse = false;
    FusionnerDesDeuxFaconsUTI(parFlux, parBase, abimes[i], &refuse);
    refuses += refuse ? 1 : 0;
    // Back to the sound stream's rows for the next one.
    FusionnerDesDeuxFaconsUTI(parFlux, parBase, sain);
  }
  EXPECT_GT(refuses, 0);
  EXPECT_LT(refuses, int(abimes.size()));
}


namespace baseutilisateurs_test {

// One change of the owner's rows between two fetches: a single field of a
// user or an assignment (AUtilisateur, AAffectation: the owner's numbers).
struct ChangementChampUTI {
  const char* Nom;
  std::function<void(TBaseXiUTI&, TypeUtilisateur&, TypeAffectationUtilisateur&)> Changer;
};

// A stream read into a received content against a copy (ComparerA), as the
// fetch reads it: the content, complete or not.
bool LireContenuUTI(CoteServeursUTI& ACopie, const std::vector<uint8_t>& AOctets, TContenuRecuUTI& AContenu) {
  TMemoryStream flux(AOctets);
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
  QString nom;
  if (formateur->LireString(nom) < 0) return false;
  AContenu.Prevoir(ACopie.Base());
  AContenu.ComparerA(ACopie.Base());
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  ACopie.gestion->CreerCoupleTemporaire(baseXi, netBase);
  auto* lue = static_cast<TBaseXiUTI*>(baseXi.get());
  lue->SetContenuRecu(&AContenu);
  Ptr<IResultat> erreur;
  netBase->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
  lue->SetContenuRecu(nullptr);
  AContenu.Terminer(*lue);
  return AContenu.Complet();
}

}  // namespace baseutilisateurs_test

// A received row that differs from the copy's in a single field, whichever
// (each text with accents or a character beyond 16 bits, of the same length
// in UTF-16 or in UTF-8, emptied or filled; each flag, the kind, the login's
// and the password's blocks and modes, the account, each reference of an
// assignment), is merged as the merge of the base read gives it: the same
// rows, and only the row changed is written.
TEST_F(BaseUtilisateursServeursTest, UnSeulChampQuiDiffereDeLaCopieEstRepris) {
  QTemporaryDir dossiers[3];
  CoteServeursUTI proprietaire(dossiers[0].path()), parFlux(dossiers[1].path()), parBase(dossiers[2].path());
  TBaseXiUTI& p = proprietaire.Base();
  {
    TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
    RemplirAuHasardUTI(p, 7, false);
  }
  // The user and assignment the cases change: texts in every field.
  TypeUtilisateur cible{};
  cible.GenreUtilisateur = GenreUtilisateurStandard;
  cible.Civilite = QStringLiteral("Mme");
  cible.Nom = QStringLiteral("Hélène Müller");
  cible.Prenom = QStringLiteral("Zoé \U0001F600");
  cible.LoginUtilisateur.SetValeurEnClair(QStringLiteral("helene"));
  cible.MotDePasse.SetValeurEnClair(QStringLiteral("secret"));
  cible.Email = QStringLiteral("helene@ecole.fr");
  cible.NumTelephoneFixe = QStringLiteral("0102030405");
  cible.NumTelephonePortable = QStringLiteral("0607080910");
  cible.IdentifiantLDAP = QStringLiteral("cn=helene");
  cible.IdentifiantCAS = QStringLiteral("hmuller");
  const uint32_t numeroCible = p.Utilisateurs()->CreerArticle(cible);
  const std::vector<uint32_t> serveurs = NumerosUTI(*p.ServeursDonnees()), groupes = NumerosUTI(*p.Groupes()),
                              comptes = NumerosUTI(*p.Solamir()), utilisateurs = NumerosUTI(*p.Utilisateurs());
  TypeAffectationUtilisateur affectation{};
  affectation.NumeroUtilisateur = numeroCible;
  affectation.NumeroServeurDonnees = serveurs[0];
  affectation.NumeroGroupeUtilisateurs = groupes[0];
  const uint32_t numeroAffectation = p.Affectations()->CreerArticle(affectation);
  FusionnerDesDeuxFaconsUTI(parFlux, parBase, FluxTransfertUTI(proprietaire));

  using U = TypeUtilisateur;
  using A = TypeAffectationUtilisateur;
  const auto texte = [](QString U::*AChamp, QString AValeur) {
    return [=](TBaseXiUTI&, U& u, A&) { u.*AChamp = AValeur; };
  };
  const std::vector<ChangementChampUTI> cas = {
      {"title emptied", texte(&U::Civilite, QString())},
      {"title filled", texte(&U::Civilite, QStringLiteral("M."))},
      {"name, an accent moved (same UTF-16 length)", texte(&U::Nom, QStringLiteral("Hélene Müllér"))},
      {"name, one letter (same UTF-8 length)", texte(&U::Nom, QStringLiteral("Hélène Müllor"))},
      {"first name, the character beyond 16 bits", texte(&U::Prenom, QStringLiteral("Zoé \U0001F601"))},
      {"first name, accent dropped", texte(&U::Prenom, QStringLiteral("Zoe \U0001F601"))},
      {"e-mail", texte(&U::Email, QStringLiteral("helene@ecole.fi"))},
      {"landline", texte(&U::NumTelephoneFixe, QStringLiteral("0102030406"))},
      {"mobile", texte(&U::NumTelephonePortable, QString())},
      {"LDAP", texte(&U::IdentifiantLDAP, QStringLiteral("cn=hélène"))},
      {"CAS", texte(&U::IdentifiantCAS, QStringLiteral("hmüller"))},
      {"kind", [](TBaseXiUTI&, U& u, A&) { u.GenreUtilisateur = GenreUtilisateurInvite; }},
      {"password changeable", [](TBaseXiUTI&, U& u, A&) { u.MDPModifiable = !u.MDPModifiable; }},
      {"potential administrator", [](TBaseXiUTI&, U& u, A&) { u.AdminPotentiel = !u.AdminPotentiel; }},
      {"login's mode, same block", [](TBaseXiUTI&, U& u, A&) { u.LoginUtilisateur.FModeComparaison = 3; }},
      {"login", [](TBaseXiUTI&, U& u, A&) { u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("helene2")); }},
      {"password", [](TBaseXiUTI&, U& u, A&) { u.MotDePasse.SetValeurEnClair(QStringLiteral("autre")); }},
      {"password's mode, same block", [](TBaseXiUTI&, U& u, A&) { u.MotDePasse.FModeComparaison = 1; }},
      {"account given", [&](TBaseXiUTI&, U& u, A&) { u.NumeroSolamir = comptes[1]; }},
      {"account changed", [&](TBaseXiUTI&, U& u, A&) { u.NumeroSolamir = comptes[2]; }},
      {"account taken away", [](TBaseXiUTI&, U& u, A&) { u.NumeroSolamir = 0; }},
      {"assignment's data server", [&](TBaseXiUTI&, U&, A& a) { a.NumeroServeurDonnees = serveurs[1]; }},
      {"assignment's group", [&](TBaseXiUTI&, U&, A& a) { a.NumeroGroupeUtilisateurs = groupes[2]; }},
      {"assignment's user", [&](TBaseXiUTI&, U&, A& a) { a.NumeroUtilisateur = utilisateurs[3]; }},
  };
  for (const ChangementChampUTI& c : cas) {
    SCOPED_TRACE(c.Nom);
    TypeUtilisateur u = p.Utilisateurs()->Lire(numeroCible);
    TypeAffectationUtilisateur a = p.Affectations()->Lire(numeroAffectation);
    c.Changer(p, u, a);
    const bool utilisateurChange = !(u == p.Utilisateurs()->Lire(numeroCible));
    ASSERT_NE(utilisateurChange, !(a == p.Affectations()->Lire(numeroAffectation))) << "one row changed";
    {
      TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
      if (utilisateurChange)
        p.Utilisateurs()->ModifierArticle(numeroCible, u);
      else
        p.Affectations()->ModifierArticle(numeroAffectation, a);
    }
    const uint32_t identChange = utilisateurChange ? u.Ident : a.Ident;
    THookTemoinUTI* temoinU = parFlux.Base().Utilisateurs()->NouveauHook<THookTemoinUTI>();
    THookTemoinUTI* temoinA = parFlux.Base().Affectations()->NouveauHook<THookTemoinUTI>();
    FusionnerDesDeuxFaconsUTI(parFlux, parBase, FluxTransfertUTI(proprietaire));
    EXPECT_EQ(ContenuParIdentsUTI(parFlux.Base()), ContenuParIdentsUTI(p));
    const std::vector<uint32_t> attendu = {utilisateurChange
                                               ? parFlux.Base().Utilisateurs()->NumeroDepuisIdent(identChange)
                                               : parFlux.Base().Affectations()->NumeroDepuisIdent(identChange)};
    EXPECT_EQ(utilisateurChange ? temoinU->Modifies : temoinA->Modifies, attendu);
    EXPECT_TRUE((utilisateurChange ? temoinA : temoinU)->Modifies.empty());
    EXPECT_TRUE(temoinU->Crees.empty() && temoinA->Crees.empty());
    parFlux.Base().Utilisateurs()->RetirerHook(temoinU);
    parFlux.Base().Affectations()->RetirerHook(temoinA);
  }
}

// A stream read beside the copy that holds its rows: the users and
// assignments equal to the copy's rows are not decoded (their places give
// the copy's rows), the others are; the built-in rows are found through
// them. A row changed, one removed and one added by the owner: exactly
// those are decoded.
TEST_F(BaseUtilisateursServeursTest, UneLigneRecueCommeLaCopieNestPasDecodee) {
  QTemporaryDir dossiers[3];
  CoteServeursUTI proprietaire(dossiers[0].path()), copie(dossiers[1].path()), autre(dossiers[2].path());
  TBaseXiUTI& p = proprietaire.Base();
  {
    TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
    RemplirAuHasardUTI(p, 11, true);
  }
  FusionnerDesDeuxFaconsUTI(copie, autre, FluxTransfertUTI(proprietaire));
  TBaseXiUTI& c = copie.Base();
  const std::size_t utilisateurs = std::size_t(c.Utilisateurs()->NombreArticles());
  const std::size_t affectations = std::size_t(c.Affectations()->NombreArticles());
  {
    TContenuRecuUTI recu;
    ASSERT_TRUE(LireContenuUTI(copie, FluxTransfertUTI(proprietaire), recu));
    EXPECT_EQ(recu.NombreCommeLaCopie(), utilisateurs + affectations);
    EXPECT_TRUE(recu.Utilisateurs.empty());
    EXPECT_TRUE(recu.Affectations.empty());
    ASSERT_EQ(recu.NombreUtilisateurs(), utilisateurs);
    ASSERT_EQ(recu.NombreAffectations(), affectations);
    std::size_t place = 0;
    for (uint32_t n : c.Utilisateurs()->Numeros()) EXPECT_EQ(&recu.Utilisateur(uint32_t(++place)), &c.Utilisateurs()->Lire(n));
    place = 0;
    for (uint32_t n : c.Affectations()->Numeros()) EXPECT_EQ(&recu.Affectation(uint32_t(++place)), &c.Affectations()->Lire(n));
    TrouverArticlesInitiauxRecus(recu);
    EXPECT_EQ(recu.IdentSuperviseur, c.Utilisateurs()->IdentDepuisNumero(c.Utilisateurs()->NumeroSuperviseur));
    EXPECT_EQ(recu.IdentInvite, c.Utilisateurs()->IdentDepuisNumero(c.Utilisateurs()->NumeroInvite));
    EXPECT_NE(recu.IdentSuperviseur, 0u);
  }
  // Received as the copy holds it, into another base: refused, nothing changed.
  {
    TContenuRecuUTI recu;
    ASSERT_TRUE(LireContenuUTI(copie, FluxTransfertUTI(proprietaire), recu));
    const QStringList avant = ContenuParIdentsUTI(autre.Base());
    EXPECT_ANY_THROW(autre.Base().FusionnerDepuis(recu));
    EXPECT_EQ(ContenuParIdentsUTI(autre.Base()), avant);
  }
  const std::vector<uint32_t> numeros = NumerosUTI(*p.Utilisateurs());
  TypeUtilisateur change = p.Utilisateurs()->Lire(numeros[5]);
  {
    TSuspensionEnregistrementUTI suspension(&proprietaire.NetBase());
    change.Prenom = QStringLiteral("Renommé");
    p.Utilisateurs()->ModifierArticle(numeros[5], change);
    TypeUtilisateur nouveau{};
    nouveau.LoginUtilisateur.SetValeurEnClair(QStringLiteral("nouveau"));
    p.Utilisateurs()->CreerArticle(nouveau);
    for (uint32_t n : NumerosUTI(*p.Affectations()))
      if (p.Affectations()->Lire(n).NumeroUtilisateur == numeros[9]) p.Affectations()->SupprimerArticle(n);
    p.Utilisateurs()->SupprimerArticle(numeros[9]);
  }
  TContenuRecuUTI recu;
  ASSERT_TRUE(LireContenuUTI(copie, FluxTransfertUTI(proprietaire), recu));
  ASSERT_EQ(recu.Utilisateurs.size(), 2u);
  EXPECT_EQ(recu.Utilisateurs[0].Ident, change.Ident);
  EXPECT_EQ(recu.Utilisateurs[0].Prenom, QStringLiteral("Renommé"));
  EXPECT_TRUE(recu.Affectations.empty());
  EXPECT_EQ(recu.NombreUtilisateurs(), utilisateurs + 1 - 1);
  EXPECT_EQ(recu.NombreCommeLaCopie(), recu.NombreUtilisateurs() - 2 + recu.NombreAffectations());
}

}  // namespace ks
