// Stream transfers on the data server: idents never given twice and the
// transfers of a closed connection dropped unused, the choice of a manager
// by description and direction, downloads and uploads reassembled (compressed
// or not), the requests the server refuses without touching any stream, the
// list and the statistics, and the five orders over a connection of the
// TCP server (an answer, and the exception order of a refusal).
#include "network/flux/TransfertFlux.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <functional>
#include <optional>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {
namespace transfert_flux_test {

using test::TSocketEvenementsScripte;

// Two kinds of description: one only produced, one moved both ways.
class TInfosFluxProduitEssai : public TInfosFlux {
  KS_CLASSE(TInfosFluxProduitEssai, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
};
// Returned by Produire as the produced description, whatever class was asked for, so a test can
// recognise the manager's answer by its type.
class TInfosFluxDeuxSensEssai : public TInfosFlux {
  KS_CLASSE(TInfosFluxDeuxSensEssai, TInfosFlux)
 public:
  using TInfosFlux::TInfosFlux;
};
// Has no manager of its own: it is accepted through its parent class, which tells a test on
// inheritance from one on the exact class.
class TInfosFluxSousClasseEssai : public TInfosFluxDeuxSensEssai {
  KS_CLASSE(TInfosFluxSousClasseEssai, TInfosFluxDeuxSensEssai)
 public:
  using TInfosFluxDeuxSensEssai::TInfosFluxDeuxSensEssai;
};

// A manager of one description class in the directions given, that
// produces Contenu and keeps what it is given to use.
class TGestionFluxEssai : public TGestionFlux, public virtual IStatistiquesFlux {
  KS_CLASSE(TGestionFluxEssai, TGestionFlux)
  KS_INTERFACES(IStatistiquesFlux)
 public:
  // The class descriptor is kept by address, not copied, so it has to outlive the manager; the
  // tests pass what Class() returns.
  TGestionFluxEssai(const TClass& AClasse, bool AProduction, bool AExploitation)
      : FClasse(&AClasse), FProduction(AProduction), FExploitation(AExploitation) {}

  // The direction picks one of the two flags, then the description must be of FClasse or derive
  // from it. A production-only manager thus refuses its own class when the direction is
  // TF_Exploitation.
  bool Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) override {
    const bool sens = ATraitement == TypeTraitementFlux::TF_Production ? FProduction : FExploitation;
    return sens && AInfos->InheritsFrom(*FClasse);
  }
  // Writes Contenu in blocks of 5000 bytes, the last one cut to what remains: 200000 bytes take 40
  // writes, 70000 take 14. The stream therefore has to join successive writes, compressed or not.
  void Produire(TInfosFlux*, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) override {
    // Raised before the first write and before AInfosProduit is set, so a failed production leaves
    // the caller with nothing to file.
    if (Echec) throw Exception(QStringLiteral("production impossible"));
    for (qsizetype debut = 0; debut < Contenu.size(); debut += 5000) {
      const int32_t n = int32_t(std::min<qsizetype>(5000, Contenu.size() - debut));
      AFlux->Write(Contenu.constData() + debut, n);
    }
    AInfosProduit = Nouveau<TInfosFluxDeuxSensEssai>(true);
  }
  // Keeps the byte count alone; the tests compare it with what the client really read, repeated
  // reads included.
  void EnregistrerTransfert(uint32_t, TInfosFlux*, int64_t AOctets, TDateTime) override {
    Enregistres.push_back(AOctets);
  }
  // Reads until the stream returns 0 or less, so the bytes kept are those the manager sees, after
  // any inflation. They are stored with the client's ident to check who sent them.
  Ptr<TInfosFlux> Exploiter(uint32_t AIdentClient, TInfosFlux*, TStream* AFlux) override {
    QByteArray recus;
    char tampon[4096];
    for (int32_t n; (n = AFlux->Read(tampon, sizeof tampon)) > 0;) recus.append(tampon, n);
    Exploites.push_back({AIdentClient, recus});
    // A class other than the one uploaded, so the caller can tell this result from the description
    // it sent.
    return Nouveau<TInfosFluxProduitEssai>(true);
  }
  // Adds one Essai element holding the number of transfers recorded so far.
  void EcrireStatistiques(TNoeudXml& ANoeud) override {
    ANoeud.AjouterElement(QStringLiteral("Essai")).SetTexte(QString::number(Enregistres.size()));
  }

  QByteArray Contenu;
  // When true, Produire throws instead of writing.
  bool Echec = false;
  std::vector<int64_t> Enregistres;
  // The client's ident and the whole content, one pair for each call of Exploiter.
  std::vector<std::pair<uint32_t, QByteArray>> Exploites;

 private:
  const TClass* FClasse;
  bool FProduction;
  bool FExploitation;
};

// A manager without statistics.
class TGestionFluxSansStatistiquesEssai : public TGestionFlux {
  // Does not implement IStatistiquesFlux and refuses both directions. The fixture registers it
  // between the two others, so the search for a manager and the statistics both have to pass over
  // it.
  KS_CLASSE(TGestionFluxSansStatistiquesEssai, TGestionFlux)
 public:
  bool Accepte(TInfosFlux*, TypeTraitementFlux) override { return false; }
};

// Pseudo-random bytes from a linear congruential generator: the same size and seed give the same
// bytes, so a failure can be replayed. Masking with 0x3F leaves 64 possible values, six useful
// bits out of eight, which gives zlib something to gain.
QByteArray OctetsEssaiTF(int32_t ATaille, uint32_t AGraine) {
  QByteArray octets(ATaille, Qt::Uninitialized);
  uint32_t x = AGraine;
  for (int32_t i = 0; i < ATaille; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; with a signed type the
    // overflow would be undefined.
    x = x * 1103515245u + 12345u;
    octets[i] = char((x >> 16) & 0x3F);  // compressible, not trivial
  }
  return octets;
}

QByteArray CompresserEssaiTF(const QByteArray& AOctets) {
  // The largest size zlib may need for this input, so the buffer is wide enough even if the data
  // does not shrink.
  uLongf taille = compressBound(uLong(AOctets.size()));
  QByteArray sortie(qsizetype(taille), Qt::Uninitialized);
  compress(reinterpret_cast<Bytef*>(sortie.data()), &taille, reinterpret_cast<const Bytef*>(AOctets.constData()),
           uLong(AOctets.size()));
  // compress has replaced taille with the length really written; without this cut the
  // uninitialised tail would be sent as part of the stream.
  sortie.resize(qsizetype(taille));
  return sortie;
}

// Inflates through the class under test, in reads of 8192 bytes. The source is declared before the
// stream that points to it, so it is destroyed after it.
QByteArray DecompresserEssaiTF(const QByteArray& AOctets) {
  TMemoryStream source(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  TFluxDecompressionZlib flux(&source);
  QByteArray sortie;
  char tampon[8192];
  for (int32_t n; (n = flux.Read(tampon, sizeof tampon)) > 0;) sortie.append(tampon, n);
  return sortie;
}

// Lets two buffers of up to 200000 bytes be compared through 32-byte digests.
QByteArray EmpreinteEssaiTF(const QByteArray& AOctets) {
  return QCryptographicHash::hash(AOctets, QCryptographicHash::Sha256);
}

// The data server on its scripted connections, the transfer manager
// registered with a production-only manager (first) and a two-way one.
class TransfertFluxTest : public ::testing::Test {
 protected:
  // Builds the server first, since the transfer manager receives it, then registers the stream
  // managers and activates the server last. The order of registration matters: it is the order in
  // which the managers are asked whether they accept a description.
  TransfertFluxTest() {
    TInfosFluxProduitEssai::Class().DeclarerMetaInfoClasse();
    TInfosFluxDeuxSensEssai::Class().DeclarerMetaInfoClasse();
    TInfosFluxSousClasseEssai::Class().DeclarerMetaInfoClasse();
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    Transferts = Nouveau<TGestionnaireTransfertFluxServeur>(Serveur.get());
    Production = Nouveau<TGestionFluxEssai>(TInfosFluxProduitEssai::Class(), true, false);
    DeuxSens = Nouveau<TGestionFluxEssai>(TInfosFluxDeuxSensEssai::Class(), true, true);
    Transferts->AjouterGestionFlux(Production.get());
    Transferts->AjouterGestionFlux(Nouveau<TGestionFluxSansStatistiquesEssai>().get());
    Transferts->AjouterGestionFlux(DeuxSens.get());
    Production->Contenu = OctetsEssaiTF(200000, 1);
    DeuxSens->Contenu = OctetsEssaiTF(70000, 2);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
  }
  // Undoes the set-up in order: the registration goes before the manager it points to, and the
  // manager is detached and released while the server still exists. The server is freed last.
  ~TransfertFluxTest() override {
    Recense.reset();
    Transferts->Detacher();
    Transferts = nullptr;
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
  }

  // A logged client connection (its ident in AIdent).
  TSocketEvenementsScripte* Client(int32_t& AIdent) {
    auto socket = std::make_unique<TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    // Ownership passes to the server below, so the test keeps a plain pointer to script the
    // socket. It is valid as long as the server keeps the connection.
    TSocketEvenementsScripte* brut = socket.get();
    // Read before the connection is accepted, as this is the ident that the acceptance will give;
    // the lookup below confirms it.
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    int32_t numero = 0;
    TypeClientIP client;
    EXPECT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    // The connection is marked as logged by writing its record directly, without going through a
    // login exchange.
    client.Statut = TypeStatutConnexion::AutoriseModif;
    client.GenreClient = TypeGenreProcess::GP_Client;
    client.Version = TypeVersion{4, 1, 2, 7};
    Serveur->ModifierClientConnecte(numero, client, true);
    // Drops whatever was sent while connecting, so that a later reading of Sortant finds just the
    // answer to the test's own order.
    brut->Sortant.clear();
    return brut;
  }

  // A new description of class T, with the one setting that matters to these tests: whether the
  // content travels uncompressed.
  template <class T>
  static Ptr<T> Infos(bool ASansCompression) {
    Ptr<T> infos = Nouveau<T>(true);
    infos->FSansCompression = ASansCompression;
    return infos;
  }

  // Reads a whole download in pieces of APiece bytes.
  QByteArray Telecharger(uint32_t AClient, uint32_t AIdent, int64_t ATaille, uint32_t APiece) {
    // The position advances by APiece, not by the length received, so each piece but the last must
    // come back full. For 200000 bytes by 65536, the reads start at 0, 65536, 131072 and 196608,
    // and the last one brings 3392 bytes.
    QByteArray tout;
    for (int64_t position = 0; position < ATaille; position += APiece) {
      QByteArray morceau;
      Transferts->DemanderFlux(AClient, AIdent, uint32_t(position), morceau, APiece);
      tout += morceau;
    }
    return tout;
  }

  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  // Declared after Gestionnaire because its initialiser uses that pointer; members are built in
  // the order of declaration.
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TGestionnaireTransfertFluxServeur> Transferts;
  // Starts with a null manager, so in this fixture the orders find none. The fixture for the
  // orders puts the real one here.
  std::optional<test::TExtensionEssai<IGestionnaireTransfertFluxServeur>> Recense{
      std::in_place, static_cast<IGestionnaireTransfertFluxServeur*>(nullptr)};
  // Both managers stay reachable so that the tests can change their content and look at what they
  // recorded.
  Ptr<TGestionFluxEssai> Production;
  Ptr<TGestionFluxEssai> DeuxSens;
};

// Idents follow from 1 and are never given again; a closed connection's
// transfers go without being used or recorded, the others' stay.
TEST_F(TransfertFluxTest, IdentsJamaisRedonnesEtTransfertsDUneConnexionFermee) {
  int32_t a = 0, b = 0;
  TSocketEvenementsScripte* socketA = Client(a);
  Client(b);
  Ptr<TInfosFlux> produit;
  int64_t taille = 0;
  EXPECT_EQ(Transferts->DemanderInfosFlux(a, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille), 1u);
  // Uploads and downloads draw from the same counter, and so do the different connections.
  EXPECT_EQ(Transferts->EnvoyerInfosFlux(a, Infos<TInfosFluxDeuxSensEssai>(true).get(), 10), 2u);
  EXPECT_EQ(Transferts->DemanderInfosFlux(b, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille), 3u);
  // Counts the bytes held, not those announced: two downloads of 200000, and nothing for the
  // upload whose 10 bytes have not arrived.
  EXPECT_EQ(Transferts->TailleTotaleTransferts(), 2 * 200000);
  EXPECT_EQ(Transferts->SignalerTransfertTermine(b, 3, true), nullptr);  // a download makes nothing
  // The download was ended before a single byte was read, so it is recorded with 0 bytes.
  EXPECT_EQ(Production->Enregistres, std::vector<int64_t>{0});
  EXPECT_EQ(Transferts->NombreTransferts(), 2);

  const uint8_t octets[4] = {1, 2, 3, 4};
  // Four bytes out of ten: the upload is under way when its connection closes.
  Transferts->EnvoyerFlux(a, 2, 0, octets, 4);
  socketA->FermetureDistante();
  // Transfer 3 was already ended, so closing the first connection removes 1 and 2 and empties the
  // table.
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
  EXPECT_TRUE(DeuxSens->Exploites.empty());
  EXPECT_EQ(Production->Enregistres.size(), 1u);
  // The table is empty at this point, yet the counter goes on to 4 instead of starting again.
  EXPECT_EQ(Transferts->DemanderInfosFlux(b, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille), 4u);
  // The whole table goes with the server's connections.
  TypeContexteDesactivation contexte;
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false);
  Serveur->Desactiver(contexte, true);
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

// The first manager in registration order that accepts the description
// (its class or a subclass) in the direction asked.
TEST_F(TransfertFluxTest, ChoixDuGestionnaireParDescriptionEtSens) {
  int32_t a = 0;
  Client(a);
  // Each case holds a function rather than an object, so its description is created when the case
  // runs.
  const struct {
    std::function<Ptr<TInfosFlux>()> Infos;
    TypeTraitementFlux Sens;
    TGestionFluxEssai* Attendu;  // nil: "GestionFlux non trouvé"
  } cas[] = {
      {[] { return Infos<TInfosFluxProduitEssai>(true); }, TypeTraitementFlux::TF_Production, Production.get()},
      {[] { return Infos<TInfosFluxProduitEssai>(true); }, TypeTraitementFlux::TF_Exploitation, nullptr},
      {[] { return Infos<TInfosFluxDeuxSensEssai>(true); }, TypeTraitementFlux::TF_Production, DeuxSens.get()},
      {[] { return Infos<TInfosFluxDeuxSensEssai>(true); }, TypeTraitementFlux::TF_Exploitation, DeuxSens.get()},
      {[] { return Infos<TInfosFluxSousClasseEssai>(true); }, TypeTraitementFlux::TF_Exploitation, DeuxSens.get()},
      {[] { return Infos<TInfosFlux>(true); }, TypeTraitementFlux::TF_Production, nullptr},
  };
  for (const auto& c : cas) {
    // The address of the case minus the start of the array gives its index, shown if an
    // expectation fails.
    SCOPED_TRACE(int(&c - cas));
    TypeTableauInfosTransferts lignes;
    try {
      Ptr<TInfosFlux> produit;
      int64_t taille = 0;
      if (c.Sens == TypeTraitementFlux::TF_Production)
        Transferts->DemanderInfosFlux(a, c.Infos().get(), produit, taille);
      else
        Transferts->EnvoyerInfosFlux(a, c.Infos().get(), 0);
      // Reached when the request was accepted, which is a failure for a case that expects no
      // manager.
      ASSERT_NE(c.Attendu, nullptr);
      // A date in the future, so that the transfer opened a moment ago falls before it and is
      // listed.
      ASSERT_EQ(Transferts->ListerTransferts(lignes, Now() + 1), 1);
      EXPECT_EQ(lignes[0].NomGestionFlux, QStringLiteral("TGestionFluxEssai"));
      EXPECT_EQ(lignes[0].Traitement, c.Sens);
      EXPECT_EQ(lignes[0].VersionClient, QStringLiteral("4.1.2.7"));
      EXPECT_EQ(lignes[0].IdentClient, uint32_t(a));
      // Empties the table so that the next case again finds exactly one line.
      Transferts->AnnulerTransfertsClient(a);
    } catch (const ETransfertFluxRefuse& e) {
      EXPECT_EQ(c.Attendu, nullptr);
      EXPECT_EQ(e.Message(), QStringLiteral("GestionFlux non trouvé"));
    }
  }
  // A connection the server does not hold, and a manager that fails: nothing filed.
  Ptr<TInfosFlux> produit;
  int64_t taille = 0;
  try {
    // An ident 50 above the one just given belongs to no connection of this test. The description
    // itself would be accepted, so the refusal comes from the client alone.
    Transferts->DemanderInfosFlux(uint32_t(a) + 50, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille);
    ADD_FAILURE();
  } catch (const ETransfertFluxRefuse& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Client non trouvé"));
  }
  // From here on the production itself throws, after the manager has been chosen.
  Production->Echec = true;
  EXPECT_THROW(Transferts->DemanderInfosFlux(a, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille),
               Exception);
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

// Downloads in pieces reassemble to what the manager produced, compressed
// or not; uploads reach the manager whole, inflated when compressed; a
// piece may be read again.
TEST_F(TransfertFluxTest, TelechargementsEtEnvoisReconstituesCompressesOuNon) {
  int32_t a = 0;
  Client(a);
  for (bool sansCompression : {true, false}) {
    SCOPED_TRACE(sansCompression);
    Ptr<TInfosFlux> produit;
    int64_t taille = 0;
    const uint32_t ident =
        Transferts->DemanderInfosFlux(a, Infos<TInfosFluxProduitEssai>(sansCompression).get(), produit, taille);
    ASSERT_NE(produit, nullptr);
    QByteArray recu = Telecharger(a, ident, taille, 65536);
    QByteArray encore;
    // Reads the start again once the end has been reached: a read works from the position given
    // and does not consume the stream.
    Transferts->DemanderFlux(a, ident, 0, encore, 100);
    EXPECT_EQ(encore, recu.left(100));
    if (!sansCompression) {
      // The size announced for a compressed download is that of the compressed stream, the one the
      // client must read up to.
      EXPECT_LT(taille, Production->Contenu.size());
      recu = DecompresserEssaiTF(recu);
    }
    EXPECT_EQ(EmpreinteEssaiTF(recu), EmpreinteEssaiTF(Production->Contenu));
    EXPECT_EQ(Transferts->SignalerTransfertTermine(a, ident, true), nullptr);
    // Counts the bytes sent to the client, including the 100 read twice: 200100 for the
    // uncompressed pass.
    EXPECT_EQ(Production->Enregistres.back(), taille + 100);

    // The client compresses by itself when its description says so, and announces the compressed
    // length, not that of the original content.
    const QByteArray envoye = sansCompression ? DeuxSens->Contenu : CompresserEssaiTF(DeuxSens->Contenu);
    const uint32_t reception =
        Transferts->EnvoyerInfosFlux(a, Infos<TInfosFluxDeuxSensEssai>(sansCompression).get(), envoye.size());
    // Pieces must follow one another without a gap; 70000 uncompressed bytes go as 30000, 30000
    // and 10000.
    for (qsizetype debut = 0; debut < envoye.size(); debut += 30000) {
      const QByteArray morceau = envoye.mid(debut, 30000);
      Transferts->EnvoyerFlux(a, reception, uint32_t(debut), reinterpret_cast<const uint8_t*>(morceau.constData()),
                              uint32_t(morceau.size()));
    }
    Ptr<TInfosFlux> exploite = Transferts->SignalerTransfertTermine(a, reception, true);
    // This is the class Exploiter returns, which shows that the result comes from the manager.
    EXPECT_NE(dynamic_cast<TInfosFluxProduitEssai*>(exploite.get()), nullptr);
    ASSERT_FALSE(DeuxSens->Exploites.empty());
    EXPECT_EQ(DeuxSens->Exploites.back().first, uint32_t(a));
    // Compared with the original content in both passes, so a compressed upload must have been
    // inflated before the manager read it.
    EXPECT_EQ(EmpreinteEssaiTF(DeuxSens->Exploites.back().second), EmpreinteEssaiTF(DeuxSens->Contenu));
  }
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

// An upload ended without completion, or before every announced byte
// arrived, is never used.
TEST_F(TransfertFluxTest, EnvoiInacheveOuAnnuleJamaisExploite) {
  int32_t a = 0;
  Client(a);
  const uint8_t octets[10] = {};
  for (bool complet : {false, true}) {
    // Twenty bytes are announced and ten sent; the two passes differ in whether the client claims
    // to have finished.
    const uint32_t ident = Transferts->EnvoyerInfosFlux(a, Infos<TInfosFluxDeuxSensEssai>(true).get(), 20);
    Transferts->EnvoyerFlux(a, ident, 0, octets, 10);
    if (complet) {
      try {
        Transferts->SignalerTransfertTermine(a, ident, true);
        ADD_FAILURE();
      } catch (const ETransfertFluxRefuse& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Flux incomplet : 10 octets reçus sur 20 annoncés"));
      }
    } else {
      // Giving up is a normal end: no exception, and no description in return.
      EXPECT_EQ(Transferts->SignalerTransfertTermine(a, ident, false), nullptr);
    }
    // The transfer is gone in both passes, even when its termination was refused with an
    // exception.
    EXPECT_EQ(Transferts->NombreTransferts(), 0);
  }
  EXPECT_TRUE(DeuxSens->Exploites.empty());
  EXPECT_TRUE(DeuxSens->Enregistres.empty());
}

// Every hostile request is refused with its reason, and no byte of any
// transfer is read or written: the streams, their positions and the
// counts stay as they were.
TEST_F(TransfertFluxTest, RequetesHostilesRefuseesSansRienToucher) {
  int32_t a = 0, b = 0;
  Client(a);
  Client(b);
  Ptr<TInfosFlux> produit;
  int64_t taille = 0;
  // Each connection gets one download and one upload, so a request can name a transfer that really
  // exists but belongs to the other.
  const uint32_t envoiB = Transferts->DemanderInfosFlux(b, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille);
  const uint32_t receptionB = Transferts->EnvoyerInfosFlux(b, Infos<TInfosFluxDeuxSensEssai>(true).get(), 100);
  const uint32_t envoiA = Transferts->DemanderInfosFlux(a, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille);
  const uint32_t receptionA = Transferts->EnvoyerInfosFlux(a, Infos<TInfosFluxDeuxSensEssai>(true).get(), 100);
  // Larger than the biggest write tried below, 1048577 bytes, so even a write wrongly accepted
  // would read inside this buffer.
  const QByteArray donnees(2 * 1024 * 1024, 'x');
  const auto* d = reinterpret_cast<const uint8_t*>(donnees.constData());
  Transferts->EnvoyerFlux(b, receptionB, 0, d, 40);
  // With 40 bytes out of 100, the next write must start at 40 and hold at most 60: starting at 41
  // leaves a gap, and 61 bytes would reach 101.
  Transferts->EnvoyerFlux(a, receptionA, 0, d, 40);
  // A snapshot of the size and position of each transfer, compared before and after each refused
  // request.
  const auto etat = [&] {
    TypeTableauInfosTransferts lignes;
    Transferts->ListerTransferts(lignes, Now() + 1);
    std::vector<std::pair<int64_t, int64_t>> e;
    for (const auto& l : lignes) e.push_back({l.Taille, l.Position});
    return e;
  };
  QByteArray lu;
  // Returns the request without running it. The arguments are captured by value because they end
  // with this call, while lu is captured by reference to receive the bytes.
  const auto lire = [&](uint32_t AClient, uint32_t AIdent, uint32_t APosition, uint32_t ANombre) {
    return [=, &lu, this] { Transferts->DemanderFlux(AClient, AIdent, APosition, lu, ANombre); };
  };
  const auto ecrire = [&](uint32_t AClient, uint32_t AIdent, uint32_t APosition, uint32_t ANombre) {
    return [=, this] { Transferts->EnvoyerFlux(AClient, AIdent, APosition, d, ANombre); };
  };
  // An unknown ident and a transfer of another connection get the same text, so the answer does
  // not reveal which idents are in use.
  const QString nonTrouveB = QStringLiteral("Transfert de flux %1 non trouvé");
  const struct {
    const char* Cas;
    std::function<void()> Requete;
    QString Message;
  } cas[] = {
      {"lire le transfert d'une autre connexion", lire(a, envoiB, 0, 10), nonTrouveB.arg(envoiB)},
      {"écrire dans celui d'une autre", ecrire(a, receptionB, 40, 10), nonTrouveB.arg(receptionB)},
      {"ident inconnu", lire(a, 999, 0, 10), nonTrouveB.arg(999)},
      {"4 Gio en lecture", lire(a, envoiA, 0, 0xFFFFFFFFu),
       QStringLiteral("Morceau de flux refusé : 4294967295 octets (au plus 1048576)")},
      {"1 Mio et un octet en écriture", ecrire(a, receptionA, 40, 1024 * 1024 + 1),
       QStringLiteral("Morceau de flux refusé : 1048577 octets (au plus 1048576)")},
      {"position au-delà de la fin", lire(a, envoiA, 200001, 10),
       QStringLiteral("Position 200001 hors du flux de 200000 octets")},
      {"écriture après un trou", ecrire(a, receptionA, 41, 1),
       QStringLiteral("Écriture refusée : 1 octets à la position 41 d'un flux de 40 octets sur 100 annoncés")},
      {"écriture au-delà de l'annonce", ecrire(a, receptionA, 40, 61),
       QStringLiteral("Écriture refusée : 61 octets à la position 40 d'un flux de 40 octets sur 100 annoncés")},
      {"écriture dans un téléchargement", ecrire(a, envoiA, 0, 1),
       QStringLiteral("Écriture refusée : 1 octets à la position 0 d'un flux de 200000 octets sur 0 annoncés")},
      {"taille annoncée au-delà de 4 Gio",
       [&] { Transferts->EnvoyerInfosFlux(a, Infos<TInfosFluxDeuxSensEssai>(true).get(), int64_t(1) << 32); },
       QStringLiteral("Taille de flux annoncée refusée : 4294967296 octets")},
  };
  const auto avant = etat();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // A known content put back before each case, so that bytes delivered despite the refusal would
    // show.
    lu = QByteArray("intact");
    try {
      c.Requete();
      ADD_FAILURE() << "accepté";
    } catch (const ETransfertFluxRefuse& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refusal may empty the caller's buffer or leave it alone, but must not put stream bytes in
    // it.
    EXPECT_TRUE(lu.isEmpty() || lu == QByteArray("intact"));
    EXPECT_EQ(etat(), avant);
  }
  // Another connection's termination ends nothing; a read never goes past the end.
  EXPECT_EQ(Transferts->SignalerTransfertTermine(a, receptionB, true), nullptr);
  EXPECT_EQ(Transferts->NombreTransferts(), 4);
  // Ten bytes remain after position 199990, so the request for 100 is shortened rather than
  // refused.
  EXPECT_EQ(Transferts->DemanderFlux(a, envoiA, 199990, lu, 100), 10u);
  EXPECT_EQ(lu.size(), 10);
  // The end itself is a valid position that yields 0 bytes; 200001, one further, was refused
  // above.
  EXPECT_EQ(Transferts->DemanderFlux(a, envoiA, 200000, lu, 100), 0u);
  EXPECT_TRUE(DeuxSens->Exploites.empty());
}

// The list leaves out a transfer opened at the date given; the statistics
// hold one element per manager that keeps some.
TEST_F(TransfertFluxTest, ListeEtStatistiques) {
  int32_t a = 0;
  Client(a);
  Ptr<TInfosFlux> produit;
  int64_t taille = 0;
  Transferts->DemanderInfosFlux(a, Infos<TInfosFluxProduitEssai>(true).get(), produit, taille);
  TypeTableauInfosTransferts lignes;
  ASSERT_EQ(Transferts->ListerTransferts(lignes, Now() + 1), 1);
  const TDateTime ouverture = lignes[0].DateCreation;
  EXPECT_EQ(lignes[0].Taille, 200000);
  // Given the transfer's own opening date, the list leaves it out: the comparison is strict.
  EXPECT_EQ(Transferts->ListerTransferts(lignes, ouverture), 0);
  // The array still held the line of the previous call, so the list replaces its content instead
  // of adding to it.
  EXPECT_TRUE(lignes.empty());

  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(QStringLiteral("Racine"));
  Transferts->EcrireStatistiques(racine);
  TNoeudXml statistiques = racine.PremierElementEnfant(QStringLiteral("StatistiquesTransfertsFlux"));
  ASSERT_FALSE(statistiques.EstNul());
  const auto enfants = statistiques.ElementsEnfants();
  ASSERT_EQ(enfants.size(), 2u);  // the production and the two-way managers, not the one without
  EXPECT_EQ(enfants[0].Nom(), QStringLiteral("TGestionFluxEssai"));
}

// --- The orders --------------------------------------------------------------------

class TransfertFluxOrdresTest : public TransfertFluxTest {
 protected:
  // Replaces the null registration of the parent fixture, so the orders executed by the server
  // find this manager.
  TransfertFluxOrdresTest() { Recense.emplace(static_cast<IGestionnaireTransfertFluxServeur*>(Transferts.get())); }

  // Plays the client's side: serialises the order, puts in front of it a header with its class
  // name and length, frames the message and hands the bytes to the socket as if they had just
  // arrived.
  static void Envoyer(TSocketEvenementsScripte* ASocket, int32_t AIdent, TOrdreReseau* AOrdre) {
    const QByteArray octets = EcrireOrdreRequete(AOrdre);
    const TypeInfosEchange infos{AIdent, TypeGenreEchange::GE_Unique};
    std::vector<QByteArray> pieces{
        EnteteEnvoyerOrdreReseau(infos, AOrdre->ClassName(), 0, 1, uint32_t(octets.size())) + octets};
    TEncodeurTrames encodeur;
    ASocket->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
  }
  // The one answer received: read into AOrdre, or the exception's message.
  static QString Repondu(TSocketEvenementsScripte* ASocket, TOrdreReseau* AOrdre) {
    const auto ordres = test::OrdresDesTrames(ASocket->Sortant);
    // Cleared once decoded, so the next call does not find this answer again.
    ASocket->Sortant.clear();
    EXPECT_EQ(ordres.size(), 1u);
    // Stops here because the code below reads ordres[0], which may not exist.
    if (ordres.size() != 1) return QStringLiteral("?");
    TypeEnteteRepondreOrdreReseau entete;
    const auto* octets = reinterpret_cast<const uint8_t*>(ordres[0].Parametres.constData());
    EXPECT_EQ(LireEnteteRepondreOrdreReseau(octets, uint32_t(ordres[0].Parametres.size()), entete),
              TypeLectureEnteteOrdre::LEO_Valide);
    // The serialised order starts right after the fixed-size header.
    const QByteArray corps = ordres[0].Parametres.mid(int(sizeof entete));
    // Null means that the answer was read into AOrdre. Otherwise the server sent another order,
    // which raises the refusal when executed, and its message becomes the result.
    Detenu<TOrdreReseau> autre = LireOrdreReponse(corps, nullptr, AOrdre);
    if (!autre) return QString();
    try {
      Ptr<IResultat> resultat;
      autre->Traiter(resultat);
    } catch (const Exception& e) {
      return e.Message();
    }
    // Reached if the other order raised nothing; this text matches none of the expected answers.
    return QStringLiteral("?");
  }
};

// A download and its end through the orders a connection sends; another
// connection naming that transfer is answered with the refusal.
TEST_F(TransfertFluxOrdresTest, LesOrdresParUneConnexion) {
  int32_t a = 0, b = 0;
  TSocketEvenementsScripte* socketA = Client(a);
  TSocketEvenementsScripte* socketB = Client(b);
  // The production-only manager refuses this class, so the two-way one serves the download, here
  // compressed.
  Detenu<TCommandeDemanderInfosFlux> ouvrir =
      NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, Infos<TInfosFluxDeuxSensEssai>(false).get());
  Envoyer(socketA, a, ouvrir.get());
  ASSERT_EQ(Repondu(socketA, ouvrir.get()), QString());
  EXPECT_EQ(ouvrir->FIdentTransfert, 1u);
  EXPECT_NE(dynamic_cast<TInfosFluxDeuxSensEssai*>(ouvrir->FInfosProduit.get()), nullptr);
  QByteArray recu;
  for (int64_t position = 0; position < ouvrir->FTaille; position += 4096) {
    // The order is both question and answer: its reply is read back into the same object, which
    // then holds the bytes.
    Detenu<TCommandeDemanderFlux> piece = NouveauDetenu<TCommandeDemanderFlux>(nullptr, 1u, uint32_t(position), 4096u);
    Envoyer(socketA, a, piece.get());
    ASSERT_EQ(Repondu(socketA, piece.get()), QString());
    recu += piece->FDonnees;
  }
  EXPECT_EQ(EmpreinteEssaiTF(DecompresserEssaiTF(recu)), EmpreinteEssaiTF(DeuxSens->Contenu));
  // Sent while transfer 1 is still open, so the refusal comes from the connection that asks and
  // not from a transfer already ended.
  Detenu<TCommandeDemanderFlux> volee = NouveauDetenu<TCommandeDemanderFlux>(nullptr, 1u, 0u, 4096u);
  Envoyer(socketB, b, volee.get());
  EXPECT_EQ(Repondu(socketB, volee.get()), QStringLiteral("Transfert de flux 1 non trouvé"));
  Detenu<TCommandeSignalerTransfertFluxTermine> fin =
      NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, 1u, true);
  Envoyer(socketA, a, fin.get());
  EXPECT_EQ(Repondu(socketA, fin.get()), QString());
  EXPECT_EQ(fin->FInfosExploite, nullptr);
  EXPECT_EQ(DeuxSens->Enregistres.size(), 1u);
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

// An upload that is no zlib stream, or inflates beyond what a stream may
// hold, is refused while it is read.
TEST(FluxZlib, DecompressionBornee) {
  const QByteArray clair = OctetsEssaiTF(5000, 3);
  const QByteArray compresse = CompresserEssaiTF(clair);
  // Inflates through a small buffer of 512 bytes, so the limit has to hold across many reads and
  // not just within one.
  const auto lire = [](const QByteArray& AOctets, int64_t ATailleMax) {
    TMemoryStream source(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
    TFluxDecompressionZlib flux(&source, ATailleMax);
    QByteArray sortie;
    char tampon[512];
    for (int32_t n; (n = flux.Read(tampon, sizeof tampon)) > 0;) sortie.append(tampon, n);
    return sortie;
  };
  // The limit is inclusive: 5000 bytes pass with a limit of 5000, and with 4999 the same stream
  // raises an error.
  EXPECT_EQ(lire(compresse, 5000), clair);
  EXPECT_THROW(lire(compresse, 4999), EReadError);
  // A stream cut in the middle is an error, not a shorter result, so a truncated upload cannot
  // pass for a complete one.
  EXPECT_THROW(lire(compresse.left(compresse.size() / 2), 5000), EReadError);
  EXPECT_THROW(lire(QByteArray("pas du zlib"), 5000), EReadError);
}

// Without a registered manager the orders raise the internal error.
TEST_F(TransfertFluxTest, SansGestionnaireLOrdreLeve) {
  // The transfer manager exists in this fixture but is not registered, and the order looks for the
  // registered one.
  Detenu<TCommandeSignalerTransfertFluxTermine> fin =
      NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, 1u, true);
  Ptr<IResultat> resultat;
  try {
    fin->Traiter(resultat);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur interne : Pas de gestionnaire de transfert de flux"));
  }
}

// A piece's count read from a peer is bounded before anything is allocated;
// a description of another family is refused.
TEST(CommandesTransfertFlux, LectureBorneeDesOrdres) {
  // There is no fixture here to declare the class, which must be known before a description of it
  // is read back.
  TInfosFluxDeuxSensEssai::Class().DeclarerMetaInfoClasse();
  Detenu<TCommandeEnvoyerFlux> envoi =
      NouveauDetenu<TCommandeEnvoyerFlux>(nullptr, 3u, 0u, QByteArray(16, 'z'));
  const QByteArray bon = EcrireOrdreRequete(envoi.get());
  Detenu<TOrdreReseau> relu = LireOrdreRequete(bon, nullptr);
  auto* lu = dynamic_cast<TCommandeEnvoyerFlux*>(relu.get());
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->FDonnees, QByteArray(16, 'z'));
  EXPECT_EQ(lu->FIdentTransfert, 3u);
  // The count (the last Cardinal before the bytes) says 4 GiB - 1, then 2 MiB.
  for (uint32_t nombre : {0xFFFFFFFFu, 2u * 1024u * 1024u}) {
    // Keeps all but the last 20 bytes, the 4 of the count and the 16 of data, then puts back a
    // false count and the same data. The second count, 2 MiB, is twice the 1048576 bytes a piece
    // may hold.
    QByteArray faux = bon.left(bon.size() - 16 - 4);
    faux.append(reinterpret_cast<const char*>(&nombre), 4);
    faux.append(QByteArray(16, 'z'));
    EXPECT_THROW(LireOrdreRequete(faux, nullptr), Exception);
  }
  Ptr<TInfosFluxDeuxSensEssai> infos = Nouveau<TInfosFluxDeuxSensEssai>(true);
  Detenu<TCommandeDemanderInfosFlux> ouvrir = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, infos.get());
  QByteArray octets = EcrireOrdreRequete(ouvrir.get());
  // The untouched bytes must read, so the failure expected below can come from the changed name
  // alone.
  ASSERT_NE(LireOrdreRequete(octets, nullptr), nullptr);
  // The description's name (a counted string) becomes that of an order.
  const QByteArray nom = QByteArrayLiteral("TINFOSFLUXDEUXSENSESSAI");
  const QByteArray autre = QByteArrayLiteral("TCOMMANDEENVOYERFLUX");
  const qsizetype ou = octets.indexOf(nom);
  // The 4 bytes of the count come before the name. This also stops the test if the name is absent,
  // as indexOf then returns -1.
  ASSERT_GE(ou, 4);
  const uint32_t longueur = uint32_t(autre.size());
  // The name is replaced first; as the count lies before it, its place does not move. The count
  // goes from 23 to 20, so the string stays well formed and the refusal is about the class it
  // names.
  octets.replace(ou, nom.size(), autre);
  octets.replace(ou - 4, 4, QByteArray(reinterpret_cast<const char*>(&longueur), 4));
  EXPECT_THROW(LireOrdreRequete(octets, nullptr), Exception);
}

}  // namespace transfert_flux_test
}  // namespace ks
