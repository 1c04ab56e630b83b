#include "network/flux/FichiersExternes.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "core/application/ApplicationCommune.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/services/ServicesFichierExterne.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/StockageEssai.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"

namespace ks {

namespace {

constexpr int64_t cTailleFEX = 300000;
constexpr int64_t cPieceFEX = 65536;

using enum TypeCompteRenduActionFichierExterne;

// A planning base with one stored file of cTailleFEX bytes in a temporary
// folder, its real external-file service, the data server on scripted
// connections and the base's provider following both.
class FichiersExternesTest : public ::testing::Test {
 protected:
  FichiersExternesTest() {
    TXiFichierExterne* table = Table();
    table->SetInstanciateurConfiguration(
        Nouveau<TInstanciateurConfigurationFichierExterneKS>(Base(), Dossier.filePath(QStringLiteral("Prog"))));
    table->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    // The persisted base's own list: real transactions, not a client's simulations.
    auto liste = std::make_unique<TListeProxiesServicesInvocables>();
    Liste = liste.get();
    Stand.NetBase->SetProxiesLocaux(std::move(liste));
    Nouveau<TServiceFichierExterne>(Liste, Base(), nullptr);
    Contenu = QByteArray(qsizetype(cTailleFEX), Qt::Uninitialized);
    std::mt19937 aleas(7);
    for (char& c : Contenu) c = char(aleas());
    uint32_t numero = 0;
    Service()->CreerFichier(QStringLiteral("doc.bin"), GenreDocumentJoint, FluxDe(Contenu).get(), numero);
    Numero = numero;
    Ident = table->Lire(numero).Ident;
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Fournisseur = TFournisseurFichiersExternes::Creer(*Base(), Serveur.get());
  }
  ~FichiersExternesTest() override {
    Fournisseur->Detacher();
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
  }

  TBaseXiKS* Base() { return Stand.Base.Base.get(); }
  TXiFichierExterne* Table() { return Base()->XiFichierExterne(); }
  Ptr<IServiceFichierExterne> Service() { return Liste->GetService<IServiceFichierExterne>(); }
  static Ptr<TFluxSerialisable> FluxDe(const QByteArray& AOctets) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
    return flux;
  }

  // A logged client connection (its ident in AIdent).
  test::TSocketEvenementsScripte* Client(uint32_t& AIdent) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    test::TSocketEvenementsScripte* brut = socket.get();
    const int32_t ident = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    AIdent = uint32_t(ident);
    return brut;
  }

  // One piece for AConnexion at APosition; its code in ACode.
  QByteArray Piece(uint32_t AConnexion, int64_t APosition, uint8_t& ACode, int64_t ATaille = cPieceFEX,
                   uint32_t ACle = 0) {
    TMemoryStream flux;
    Fournisseur->GetStream(AConnexion, ACle ? ACle : Ident, ACode, &flux, ATaille, APosition);
    return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
  }

  QTemporaryDir Dossier;
  essai::TStandStockage Stand{{12, 0, 2, 0}};
  TListeProxiesServicesInvocables* Liste = nullptr;
  QByteArray Contenu;
  uint32_t Numero = 0, Ident = 0;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IInterlocuteur> Diffusion;
  TFournisseurFichiersExternes* Fournisseur = nullptr;
};

}  // namespace

// Two connections download the same file: it is loaded once, served whole
// to both, and kept until both have read their last piece.
TEST_F(FichiersExternesTest, DeuxConnexionsUnSeulChargement) {
  uint32_t a = 0, b = 0;
  Client(a);
  Client(b);
  QByteArray lusA, lusB;
  uint8_t code = 0;
  for (int64_t p = 0; p < cTailleFEX; p += cPieceFEX) {
    lusA += Piece(a, p, code);
    ASSERT_EQ(code, 0);
    if (p < 2 * cPieceFEX) lusB += Piece(b, p, code);
  }
  EXPECT_EQ(lusA, Contenu);
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 1);
  EXPECT_EQ(Fournisseur->NombreConnexions(Ident), 1);
  for (int64_t p = 2 * cPieceFEX; p < cTailleFEX; p += cPieceFEX) lusB += Piece(b, p, code);
  EXPECT_EQ(lusB, Contenu);
  EXPECT_EQ(Fournisseur->NombreChargements(), 1);
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
}

// A connection that closes mid-way leaves the file to the others; the last
// one closing drops it.
TEST_F(FichiersExternesTest, UneConnexionFermeeEnCoursDeRoute) {
  uint32_t a = 0, b = 0;
  test::TSocketEvenementsScripte* socketA = Client(a);
  test::TSocketEvenementsScripte* socketB = Client(b);
  uint8_t code = 0;
  Piece(a, 0, code);
  Piece(b, 0, code);
  EXPECT_EQ(Fournisseur->NombreConnexions(Ident), 2);
  socketA->FermetureDistante();
  EXPECT_EQ(Fournisseur->NombreConnexions(Ident), 1);
  EXPECT_EQ(Piece(b, cPieceFEX, code), Contenu.mid(cPieceFEX, cPieceFEX));
  socketB->FermetureDistante();
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
}

// A file rewritten during a download is dropped and the next piece reads
// the new one; a new name alone keeps the copy.
TEST_F(FichiersExternesTest, LaCopieSuitSaLigne) {
  uint32_t a = 0;
  Client(a);
  uint8_t code = 0;
  Piece(a, 0, code);
  Service()->ModifierNomFichier(Numero, QStringLiteral("renomme.bin"), true);
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 1);
  const QByteArray nouveau(qsizetype(cTailleFEX), 'n');
  Service()->ModifierFichier(Numero, FluxDe(nouveau).get(), false);
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
  EXPECT_EQ(Piece(a, cPieceFEX, code), nouveau.mid(cPieceFEX, cPieceFEX));
  EXPECT_EQ(Fournisseur->NombreChargements(), 2);
  Service()->SupprimerFichier(Numero, false);
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
}

// Every failure is a code with no byte, and nothing stays in memory.
TEST_F(FichiersExternesTest, ChaqueEchecEstUnCode) {
  uint32_t a = 0;
  Client(a);
  struct Cas {
    const char* Titre;
    int64_t Position, Taille;
    uint32_t Cle;  // 0: the file's
    uint8_t Code;
  };
  const Cas cas[] = {
      {"ident inconnu", 0, cPieceFEX, 987654, uint8_t(CRFEX_ArticleInexistant)},
      {"position au-delà", cTailleFEX + 1, cPieceFEX, 0, uint8_t(CRFEX_ErreurCopieFlux)},
      {"position négative", -1, cPieceFEX, 0, uint8_t(CRFEX_ErreurCopieFlux)},
      {"nombre négatif", 0, -5, 0, uint8_t(CRFEX_ErreurCopieFlux)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    uint8_t code = 99;
    EXPECT_EQ(Piece(a, c.Position, code, c.Taille, c.Cle), QByteArray());
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
  }
  // A piece asked beyond the largest one gets the largest one.
  uint8_t code = 99;
  EXPECT_EQ(Piece(a, 0, code, int64_t(1) << 40).size(), qsizetype(std::min<int64_t>(cTailleFEX, 1 << 20)));

  // A kind whose rule refuses the caller: as if there were no row, nothing loaded.
  const int32_t chargements = Fournisseur->NombreChargements();
  DeclarerRegleLectureFichierExterne(GenreDocumentJoint, [](TBaseXiKS&, const TypeFichierExterne&) { return false; });
  EXPECT_EQ(Piece(a, 0, code), QByteArray());
  EXPECT_EQ(code, uint8_t(CRFEX_ArticleInexistant));
  DeclarerRegleLectureFichierExterne(GenreDocumentJoint, nullptr);
  EXPECT_EQ(Fournisseur->NombreChargements(), chargements);

  // A file changed behind the base's back, then gone: its row is marked empty.
  QString chemin;
  Table()->CheminComplet(Numero, false, chemin);
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("autre");
  }
  EXPECT_EQ(Piece(a, 0, code), QByteArray());
  EXPECT_EQ(code, uint8_t(CRFEX_FichierDesynchroniseBase));
  ASSERT_TRUE(QFile::remove(chemin));
  EXPECT_EQ(Piece(a, 0, code), QByteArray());
  EXPECT_EQ(code, uint8_t(CRFEX_FichierInexistant));
  EXPECT_EQ(Table()->Lire(Numero).Taille, 0);
  EXPECT_EQ(Table()->Lire(Numero).Checksum, QString());
  EXPECT_EQ(Fournisseur->NombreFichiersEnMemoire(), 0);
}

// The order on a slot that holds no loaded base: code 0 and no byte.
TEST_F(FichiersExternesTest, OrdreSansBaseChargee) {
  Detenu<TOrdreTelechargementFichierExterne> ordre =
      NouveauDetenu<TOrdreTelechargementFichierExterne>(nullptr, 5u, Ident, QStringLiteral("doc.bin"), 0, cPieceFEX);
  Ptr<IResultat> resultat;
  ordre->Traiter(resultat);
  EXPECT_EQ(resultat, nullptr);
  EXPECT_EQ(ordre->FCompteRendu, 0);
  EXPECT_EQ(ordre->FFlux.Size(), 0);
  EXPECT_EQ(Fournisseur->NombreChargements(), 0);
}

}  // namespace ks
