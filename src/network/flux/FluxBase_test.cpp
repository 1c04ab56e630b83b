// The streams of a base: which manager takes which description in which
// direction; the published base downloaded over the loopback through the
// data server's listening socket, compressed or not, reassembled to the
// stream the server produced; the reduced stream and its fallback with the
// statistics; the parameter files of the connected user only; the whole
// base received only from the exclusive-use holder; archived bases named by
// coded paths under their folders only.
#include "network/flux/FluxBase.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/serialisation/Resultat.h"
#include "core/system/CompresseurLibzip.h"
#include "core/testing/ApplicationTest.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "core/diagnostics/SortieDebogueur.h"
#include "core/diagnostics/Traces.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/netbase/NetBase.h"
#include "database/testing/SqueletteEssai.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/BasesAnneesPrecedentes.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/SqueletteNetBase.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"

namespace ks {
namespace flux_base_test {

// Returns the SHA-256 digest of AOctets. Comparing two digests proves the streams equal as well as
// comparing the bytes would, and a failure then prints 32 bytes a side instead of two whole bases.
QByteArray EmpreinteFB(const QByteArray& AOctets) { return QCryptographicHash::hash(AOctets, QCryptographicHash::Sha256); }

// Inflates a zlib stream held in memory. The output grows by what each read returns, so the caller
// need not know the inflated size; the size the server announces for a compressed transfer is that
// of the compressed bytes.
QByteArray InflerFB(const QByteArray& AOctets) {
  TMemoryStream source(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  TFluxDecompressionZlib flux(&source);
  QByteArray sortie;
  char tampon[8192];
  // Read gives the number of bytes put in tampon, at most 8192. Zero or a negative value ends the
  // loop, so the last, shorter read is still appended with its own count.
  for (int32_t n; (n = flux.Read(tampon, sizeof tampon)) > 0;) sortie.append(tampon, n);
  return sortie;
}

// Copies the stream's content from its first byte up to Size, wherever its current position is.
// The array owns its copy, so it may outlive the stream, as it does when a helper returns the
// bytes of a local one.
QByteArray OctetsFB(TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Size()));
}

// A maker of reduced streams that answers what the test says.
class TFabriqueFluxMinimalEssai : public TObjetInterfacable, public virtual IFabriqueFluxMinimalNetBase {
  KS_CLASSE(TFabriqueFluxMinimalEssai, TObjetInterfacable)
  KS_INTERFACES(IFabriqueFluxMinimalNetBase)
 public:
  TFabriqueFluxMinimalEssai() : TObjetInterfacable(true) {}
  // Ignores the base, the fingerprints, the items left out and the trace, and plays back the
  // fields set by the test. An empty Reponse stands for "nothing made"; Echec takes precedence
  // over the two other fields.
  QByteArray FabriquerFluxMinimal(TNetBase*, const QByteArray&, const QStringList&, TCustomTraceur*,
                                  bool& AComplet) override {
    // Thrown before AComplet is written, so the producer gets neither bytes nor an answer about
    // completeness and has to fall back on its own.
    if (Echec) throw Exception(QStringLiteral("squelette illisible"));
    AComplet = Complet;
    return Reponse;
  }
  // Keeps the pointers in call order, duplicates included, so a test can check both that the
  // published base was the one named and that it was named exactly once.
  void ReconstruireSquelette(TNetBase* ABase) override { Reconstruits.push_back(ABase); }
  QByteArray Reponse;
  bool Complet = false;
  bool Echec = false;
  // Empty as long as no received base has been saved whole. The refusal tests check this to show
  // that nothing went past the reading.
  std::vector<TNetBase*> Reconstruits;
};

// The planning (rank 0) saved in its file, the data server on the loopback
// (scripted connections and its listening socket) registered as the
// server, the exclusive-use state, the folder manager, and the transfer
// manager with the four managers of a base.
class FluxBaseTest : public ::testing::Test {
 protected:
  // Builds from the bottom up: the base first, since Planning() goes through Stand, then the
  // server, then the exclusive-use state and the transfer manager, which both take the server's
  // pointer. Changing the order would hand out null pointers. The server is activated last, when
  // all it may ask for is registered.
  FluxBaseTest() {
    Stand.emplace(Donnees.path() + u'/');
    QDir().mkpath(Donnees.filePath("plannings"));
    Stand->CreerBase(0);
    // A fatal assertion cannot be used in a constructor, so a failed creation is recorded with its
    // full message and the set-up goes on. Later failures in the same test may then be
    // consequences of this one.
    try {
      Planning()->CreerBase(Donnees.filePath("plannings/Plan.kal"), {TypeModeOuvertureFichier::GOF_LectureEcriture},
                            nullptr, nullptr);
    } catch (const EResultat& e) {
      ADD_FAILURE() << MessageResultatComplet(e.ResultatPorte().get(), true, " / ").toStdString();
    }
    // Three hundred rooms give the base enough content to exceed one 4096-byte piece, which the
    // download test asserts before it relies on reassembly.
    for (int i = 0; i < 300; ++i) Stand->AjouterSalle(0, QStringLiteral("Salle %1").arg(i));
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    // The registrations are held in optionals, not as plain members, so that the destructor can
    // end them at a chosen moment, before the objects they point to are detached or released.
    ServeurRecense.emplace(static_cast<IServeur*>(Serveur.get()));
    Etat = Nouveau<TGestionEtatModeExclusifServeur>(Serveur.get(), &Evenements);
    Manipulation.emplace(static_cast<IManipulationEtatModeExclusif*>(Etat.get()));
    Consultation.emplace(static_cast<IConsultationDetailleeModeExclusif*>(Etat.get()));
    Transferts = Nouveau<TGestionnaireTransfertFluxServeur>(Serveur.get());
    TransfertsRecense.emplace(static_cast<IGestionnaireTransfertFluxServeur*>(Transferts.get()));
    // The producer is kept in a member besides being added to the transfer manager, because its
    // statistics are read directly by the tests.
    Production = Nouveau<TGestionProductionFluxNetBase>(Fabrique.get());
    Transferts->AjouterGestionFlux(Production.get());
    // The receiver shares the producer's Fabrique, so a rebuild asked after a save shows up in
    // Reconstruits. The managers are added in their normal order, which matters since the first
    // one to accept a description takes it.
    Transferts->AjouterGestionFlux(Nouveau<TGestionExploitationFluxNetBaseKS>(Fabrique.get()).get());
    Transferts->AjouterGestionFlux(Nouveau<TGestionFluxParametresUtilisateur>().get());
    Transferts->AjouterGestionFlux(Nouveau<TGestionFluxBaseArchivee>().get());
    // These two folders are where |SAUVEGARDE| and |ARCHIVAGE| lead. Both lie under the temporary
    // folder, so a file written directly in that folder is outside both and serves as the target
    // of the refused paths.
    Repertoires.Gestionnaire->Repertoires.insert(cClefRepertoireSauvegarde, Donnees.filePath("sauvegardes"));
    Repertoires.Gestionnaire->Repertoires.insert(cClefRepertoireArchivage, Donnees.filePath("archives"));
    QDir().mkpath(Donnees.filePath("sauvegardes"));
    QDir().mkpath(Donnees.filePath("archives"));
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
  }
  // Undoes the constructor: an object is unregistered before it is detached, and detached before
  // its pointer is dropped. The server is freed after the state and the transfer manager, which
  // were given its pointer, and Stand goes last because it holds the published base. Leaving this
  // to member destruction would lose the Detacher calls.
  ~FluxBaseTest() override {
    TransfertsRecense.reset();
    Transferts->Detacher();
    Transferts = nullptr;
    Production = nullptr;
    Manipulation.reset();
    Consultation.reset();
    Etat->Detacher();
    Etat = nullptr;
    ServeurRecense.reset();
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
    Stand.reset();
  }

  TNetBase* Planning() { return Stand->Planning(); }

  // Gives connection AIdent a granted status and a user, as a login does.
  void Loguer(int32_t AIdent, uint32_t AUtilisateur, TypeStatutConnexion AStatut = TypeStatutConnexion::AutoriseModif) {
    // Finds the connection's row, changes a copy of it and writes it back by its number. AIdent
    // must already be connected. The assertion leaves only this helper when it fails, so the
    // calling test goes on with a connection that has no user.
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    // The default status may modify, which the receiver of a whole base requires besides the
    // exclusive use. The user number is what the parameter files' check compares with the
    // description.
    client.Statut = AStatut;
    client.GenreClient = TypeGenreProcess::GP_Client;
    client.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
    client.IdentUtilisateur = AUtilisateur;
    client.Version = TypeVersion{4, 1};
    Serveur->ModifierClientConnecte(numero, client, true);
  }
  // Makes a connection without a real socket: a scripted one is accepted by the server and then
  // given its user. Returns the ident that the transfer manager's calls take as the client.
  int32_t Client(uint32_t AUtilisateur, TypeStatutConnexion AStatut = TypeStatutConnexion::AutoriseModif) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    // Read before the connection is accepted, because it gives the ident of the next one. Read
    // afterwards, it would name a connection that does not exist yet and Loguer would not find it.
    const int32_t ident = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    Loguer(ident, AUtilisateur, AStatut);
    return ident;
  }
  // Runs a whole download straight on the transfer manager: open, read piece after piece, signal
  // the end. AProduit receives the description the producer answers. The bytes come back as
  // transferred, so callers ask for no compression. A refusal at the opening leaves as an
  // exception.
  QByteArray Telecharger(uint32_t AClient, TInfosFlux* AInfos, Ptr<TInfosFlux>& AProduit) {
    int64_t taille = 0;
    const uint32_t ident = Transferts->DemanderInfosFlux(AClient, AInfos, AProduit, taille);
    QByteArray tout;
    // Steps by the largest piece allowed; the last request may ask beyond the end and gets what is
    // left. A stream of two and a half pieces takes three requests, and an empty one takes none.
    for (int64_t position = 0; position < taille; position += TailleMaxMorceauFlux) {
      QByteArray morceau;
      Transferts->DemanderFlux(AClient, ident, uint32_t(position), morceau, TailleMaxMorceauFlux);
      tout += morceau;
    }
    // The end is signalled even for an empty stream, since the opening already created a transfer;
    // the tests that count transfers afterwards expect zero.
    Transferts->SignalerTransfertTermine(AClient, ident, true);
    return tout;
  }
  // Runs a whole upload: the size is announced, the bytes go in a single piece at position 0, and
  // the end signal has them used. Returns what the manager answers, which is nil for the uploads
  // that succeed here.
  Ptr<TInfosFlux> Envoyer(uint32_t AClient, TInfosFlux* AInfos, const QByteArray& AOctets) {
    const uint32_t ident = Transferts->EnvoyerInfosFlux(AClient, AInfos, AOctets.size());
    // With nothing to send no piece goes out, and the end signal alone hands an empty stream to
    // the manager. The "vide" case of the unreadable bytes depends on this path.
    if (!AOctets.isEmpty())
      Transferts->EnvoyerFlux(AClient, ident, 0, reinterpret_cast<const uint8_t*>(AOctets.constData()),
                              uint32_t(AOctets.size()));
    // The manager uses the bytes during this call, so a failed reading, a failed write or a second
    // check of the sender comes out of here as an exception, not out of the calls above.
    return Transferts->SignalerTransfertTermine(AClient, ident, true);
  }
  // The stream a client sends of a whole base holding these rooms (a base of
  // its own, written whole), then AFichiers as the block that follows it.
  QByteArray BaseEnvoyee(const QStringList& ASalles, const QByteArray* AFichiers = nullptr) {
    // Rank 4 keeps this base apart from the planning at rank 0 and from rank 5, used by
    // SallesDuFichier. It is removed again before returning, because later checks expect the ranks
    // above 0 to be empty.
    TNetBase* base = Stand->CreerBase(4);
    for (const QString& salle : ASalles) Stand->AjouterSalle(4, salle);
    TMemoryStream flux;
    {
      // The inner block destroys the formatter before the bytes are taken from the stream. The
      // stream is a local of this function, so the formatter is not given its ownership.
      Detenu<TBinaryFormatterWithSize> formateur =
          NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
      Ptr<IResultat> erreur;
      base->EcrireBase(formateur.get(), nullptr, erreur);
      EXPECT_EQ(erreur, nullptr);
      if (AFichiers) {
        // The files go through the same sized formatter as the base, directly after it, which
        // gives the second counted block the receiver looks for when the description announces
        // external files.
        TMemoryStream fichiers(std::vector<uint8_t>(AFichiers->begin(), AFichiers->end()));
        formateur->EcrireFlux(&fichiers);
      }
    }
    Stand->Liste().SupprimerNetBase(4);
    return OctetsFB(flux);
  }
  // Answers an empty array when the file cannot be opened, so an absent file and an empty one look
  // alike. Comparisons of before and after therefore mean something only where the file is known
  // to hold a base.
  static QByteArray LireFichierFB(const QString& AChemin) {
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The rooms of the base that the published base's file holds, read into a
  // base of its own.
  QStringList SallesDuFichier() {
    // Reads the file from the disk into rank 5 instead of looking at the planning in memory, which
    // separates "received" from "saved". The file is opened for reading only, and the rank is
    // emptied before returning.
    TNetBase* base = Stand->CreerBase(5);
    Ptr<IResultat> erreur;
    base->LireBaseDepuisFichiers(Planning()->NomFichier(), {TypeModeOuvertureFichier::GOF_LectureSeule}, erreur,
                                 nullptr, nullptr, nullptr);
    const QStringList salles = Stand->Salles(5);
    Stand->Liste().SupprimerNetBase(5);
    return salles;
  }
  // Asks for no compression, so the bytes given to Envoyer are exactly those the receiver reads.
  // The external files flag keeps its default, false.
  static Ptr<TInfosExploitationFluxNetBase> InfosBase() {
    Ptr<TInfosExploitationFluxNetBase> infos = Nouveau<TInfosExploitationFluxNetBase>(true);
    infos->FSansCompression = true;
    return infos;
  }
  // The reference for downloads of the whole base: the planning as it is in memory at the time of
  // the call, with no item left out. It must be taken after the last change to the base, or the
  // comparison is with an earlier state.
  QByteArray FluxEntier() {
    TMemoryStream flux;
    EcrireFluxMonoFichier(Planning(), {}, &flux);
    return OctetsFB(flux);
  }
  // ANumero counts for kind 0 and ANumeroBis for the other kinds: (0, 7, 0) and (2, 99, 7) both
  // choose user 7, while (1, 7, 8) chooses 8. The product is fixed to the one the tests use when
  // they compute the expected file name.
  static Ptr<TInfosFluxParametresUtilisateur> Parametres(uint8_t AGenre, uint32_t ANumero, uint32_t ANumeroBis,
                                                         TypeGenreBaseDemandee ABase = TypeGenreBaseDemandee::GBD_BasePubliee) {
    Ptr<TInfosFluxParametresUtilisateur> infos = Nouveau<TInfosFluxParametresUtilisateur>(true);
    infos->FSansCompression = true;
    infos->FGenre = AGenre;
    infos->FNumero = ANumero;
    infos->FNumeroBis = ANumeroBis;
    infos->FProduit = TypeProduitQuarnSolvane::PQS_KS;
    infos->FGenreBase = ABase;
    return infos;
  }
  // Carries AChemin unchanged. The kind of base makes it read as a coded path; the test of
  // previous years overwrites the kind so that the same field is read as a base name.
  static Ptr<TInfosProductionFluxBaseArchivee> Archivee(const QString& AChemin) {
    Ptr<TInfosProductionFluxBaseArchivee> infos = Nouveau<TInfosProductionFluxBaseArchivee>(true);
    infos->FSansCompression = true;
    infos->FChemin = AChemin;
    infos->FGenreBase = TypeGenreBaseDemandee::GBD_BaseSauvegarde;
    return infos;
  }
  // Runs ARequete and returns the refusal's message, or an empty string when nothing was refused.
  // An exception of another type is not caught here and fails the test, so it cannot pass for a
  // refusal.
  static QString Refus(const std::function<void()>& ARequete) {
    try {
      ARequete();
    } catch (const ETransfertFluxRefuse& e) {
      return e.Message();
    }
    return QString();
  }

  // Declared first and therefore destroyed last: the folder is deleted once the members that may
  // still use files in it are gone.
  QTemporaryDir Donnees;
  std::optional<test::TStandEnregistrementBase> Stand;
  test::TEnregistrementGestionnaireRepertoireTest Repertoires;
  TGestionnaireInvocateursMultiples Evenements;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  // Takes the pointer from Gestionnaire in its initializer, so it has to stay declared after it.
  // Being destroyed first, it also ends the registration while the object still exists.
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IInterlocuteur> Diffusion;
  std::optional<test::TExtensionEssai<IServeur>> ServeurRecense;
  Ptr<TGestionEtatModeExclusifServeur> Etat;
  std::optional<test::TExtensionEssai<IManipulationEtatModeExclusif>> Manipulation;
  std::optional<test::TExtensionEssai<IConsultationDetailleeModeExclusif>> Consultation;
  // Created by its initializer, hence before the constructor's body passes it to the producer and
  // to the receiver. Without that it would be null there and no reduced stream would be asked of
  // it.
  Ptr<TFabriqueFluxMinimalEssai> Fabrique = Nouveau<TFabriqueFluxMinimalEssai>();
  Ptr<TGestionnaireTransfertFluxServeur> Transferts;
  std::optional<test::TExtensionEssai<IGestionnaireTransfertFluxServeur>> TransfertsRecense;
  Ptr<TGestionProductionFluxNetBase> Production;
};

// The manager each description reaches in each direction (the first that
// accepts it in the order of registration).
TEST_F(FluxBaseTest, TableDesSens) {
  // One description of each kind, and at the end a plain TInfosFlux. The last one shows that a
  // manager wants its own description class and does not take whatever derives from the common
  // base.
  const Ptr<TInfosFlux> infos[] = {Nouveau<TInfosProductionFluxNetBase>(true), Nouveau<TInfosExploitationFluxNetBase>(true),
                                   Nouveau<TInfosFluxParametresUtilisateur>(true),
                                   Nouveau<TInfosProductionFluxBaseArchivee>(true), Nouveau<TInfosFlux>(true)};
  const Ptr<IGestionFlux> managers[] = {Nouveau<TGestionProductionFluxNetBase>(), Nouveau<TGestionExploitationFluxNetBaseKS>(),
                                        Nouveau<TGestionFluxParametresUtilisateur>(), Nouveau<TGestionFluxBaseArchivee>()};
  // Gives the class name of the first manager that accepts, as the transfer manager would choose,
  // or an empty string when none does. An overlap between two managers would show as the earlier
  // name.
  const auto choix = [&](TInfosFlux* AInfos, TypeTraitementFlux ASens) {
    for (const Ptr<IGestionFlux>& g : managers)
      if (g->Accepte(AInfos, ASens)) return g->GetNom();
    return QString();
  };
  // Row i goes with infos[i]. An empty name means no manager in that direction; the parameter
  // files are the one row filled on both sides.
  const struct {
    const char* Production;
    const char* Exploitation;
  } attendus[] = {
      {"TGestionProductionFluxNetBase", ""},
      {"", "TGestionExploitationFluxNetBaseKS"},
      {"TGestionFluxParametresUtilisateur", "TGestionFluxParametresUtilisateur"},
      {"TGestionFluxBaseArchivee", ""},
      {"", ""},
  };
  for (size_t i = 0; i < std::size(infos); ++i) {
    SCOPED_TRACE(infos[i]->ClassName().toStdString());
    EXPECT_EQ(choix(infos[i].get(), TypeTraitementFlux::TF_Production), QString::fromLatin1(attendus[i].Production));
    EXPECT_EQ(choix(infos[i].get(), TypeTraitementFlux::TF_Exploitation),
              QString::fromLatin1(attendus[i].Exploitation));
  }
}

// Over the loopback through the listening socket: a client downloads the
// published base in pieces, compressed and not; both reassemble to the
// stream the server produces; the connection is recorded as asking for the
// published base, and the statistics count both.
TEST_F(FluxBaseTest, TelechargementDeLaBasePublieeParLaBoucleLocale) {
  Ptr<test::TQsClientEssai> client = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(client->Connecter(Serveur->ServeurTcp()->GetPortNum()));
  Loguer(client->Ident(), 7);
  Ptr<IInterlocuteur> partie = client->PartieServeur();
  // The order is sent synchronously, so its result fields are filled when Envoyer returns and can
  // be read on the next line. A nil result means that neither the sending nor the server's
  // handling failed.
  const auto envoyer = [&](TOrdreReseau* AOrdre) {
    AOrdre->SetContexte(partie.get());
    Ptr<IResultat> resultat;
    AOrdre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    EXPECT_EQ(resultat, nullptr);
  };
  // Taken before the two downloads, which do not change the base, so one reference serves both.
  // More than 4096 bytes makes the uncompressed round need at least two pieces.
  const QByteArray attendu = FluxEntier();
  ASSERT_GT(attendu.size(), 4096);
  for (bool sansCompression : {true, false}) {
    SCOPED_TRACE(sansCompression);
    Ptr<TInfosProductionFluxNetBase> demande = Nouveau<TInfosProductionFluxNetBase>(true);
    demande->FSansCompression = sansCompression;
    // The order object is kept through the round because the answer sits in it: the produced
    // description, the size and the transfer's ident that the following orders must quote.
    Detenu<TCommandeDemanderInfosFlux> ouvrir = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, demande.get());
    envoyer(ouvrir.get());
    auto* produit = dynamic_cast<TInfosFluxNetBaseProduit*>(ouvrir->FInfosProduit.get());
    ASSERT_NE(produit, nullptr);
    EXPECT_EQ(produit->FNomBase, Planning()->NomFichier());
    EXPECT_FALSE(produit->FPartiel);
    EXPECT_EQ(produit->FSansCompression, sansCompression);
    QByteArray recu;
    // FTaille counts the bytes on the wire, compressed ones in the second round. The loop and the
    // size check below therefore work on the stream before it is inflated.
    for (int64_t position = 0; position < ouvrir->FTaille; position += 4096) {
      Detenu<TCommandeDemanderFlux> piece =
          NouveauDetenu<TCommandeDemanderFlux>(nullptr, ouvrir->FIdentTransfert, uint32_t(position), 4096u);
      envoyer(piece.get());
      recu += piece->FDonnees;
    }
    ASSERT_EQ(recu.size(), ouvrir->FTaille);
    // Done only after the size has been checked, since inflating changes the length. From here on
    // both rounds are compared with the same uncompressed reference.
    if (!sansCompression) recu = InflerFB(recu);
    EXPECT_EQ(EmpreinteFB(recu), EmpreinteFB(attendu));
    // Closes the transfer on the server. Without this order in each round, NombreTransferts would
    // not be back to zero at the end.
    Detenu<TCommandeSignalerTransfertFluxTermine> fin =
        NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, ouvrir->FIdentTransfert, true);
    envoyer(fin.get());
  }
  TypeClientIP ligne;
  ASSERT_TRUE(Serveur->LireClientConnecte(client->Ident(), ligne));
  EXPECT_EQ(ligne.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BasePubliee);
  EXPECT_EQ(ligne.StrBaseDemandee, Planning()->NomFichier());
  EXPECT_EQ(Production->Statistiques().NbTransferts, 2);
  EXPECT_GT(Production->Statistiques().TailleTotaleTransferts, 0);
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
  client->Free();
}

// With fingerprints: the reduced stream when one is made, the whole one when
// the maker gives nothing or fails (counted, unseen by the peer); a reduced
// stream above 60 % of the whole base counts as inefficient, at 60 % not.
TEST_F(FluxBaseTest, FluxReduitEtRepliSurLaBaseEntiere) {
  const int32_t client = Client(7);
  const QByteArray entier = FluxEntier();
  // The efficiency limit is measured against the size of the base's file, not against the whole
  // stream held in entier, so the answers below are sized from this value.
  const int64_t tailleFichier = Planning()->TailleFichier();
  // The three counters are running totals, since one producer serves all the rows. An empty answer
  // adds an error, an exception adds none, and a reduced stream that is in fact the whole base
  // adds neither a partial transfer nor an error. The sizes stand on both sides of the limit: for
  // a file of 1001 bytes they are 600 and 601, the limit being 600.6.
  const struct {
    const char* Cas;
    QByteArray Reponse;
    bool Complet, Echec;
    bool Partiel;
    int32_t Erreurs, Partiels, PeuEfficaces;
  } cas[] = {
      {"rien de fabriqué", {}, false, false, false, 1, 0, 0},
      {"échec (non compté)", {}, false, true, false, 1, 0, 0},
      {"réduit à 60 % au plus", QByteArray(qsizetype(tailleFichier * 60 / 100), 'r'), false, false, true, 1, 1, 0},
      {"réduit au-delà", QByteArray(qsizetype(tailleFichier * 60 / 100 + 1), 'r'), false, false, true, 1, 2, 1},
      {"réduit mais complet", QByteArray(10, 'c'), true, false, false, 1, 2, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    Fabrique->Reponse = c.Reponse;
    Fabrique->Complet = c.Complet;
    Fabrique->Echec = c.Echec;
    Ptr<TInfosProductionFluxNetBase> demande = Nouveau<TInfosProductionFluxNetBase>(true);
    demande->FSansCompression = true;
    // Any fingerprints make the producer turn to the maker; the content does not matter here
    // because the test's maker does not read it.
    demande->FEmpreintes = QByteArray("empreintes");
    Ptr<TInfosFlux> produit;
    const QByteArray recu = Telecharger(client, demande.get(), produit);
    // Where the maker gave nothing or threw, Reponse is empty and the peer must have the whole
    // stream. In the other rows the maker's bytes go through unchanged, even those that stand for
    // a whole base.
    EXPECT_EQ(recu, c.Reponse.isEmpty() ? entier : c.Reponse);
    EXPECT_EQ(static_cast<TInfosFluxNetBaseProduit*>(produit.get())->FPartiel, c.Partiel);
    EXPECT_EQ(Production->Statistiques().NbErreursFluxMinimal, c.Erreurs);
    EXPECT_EQ(Production->Statistiques().NbTransfertsPartiels, c.Partiels);
    EXPECT_EQ(Production->Statistiques().NbTransfertsPartielsPeuEfficaces, c.PeuEfficaces);
  }
  // All five rows sent fingerprints, so all count as asked, whether a reduced stream came of it or
  // not. Only two of them count as partial transfers.
  EXPECT_EQ(Production->Statistiques().NbDemandesTransfertsPartiels, 5);
  EXPECT_EQ(Production->Statistiques().NbTransferts, 5);
}

// The skeleton of a file held as bytes (pieces of 32,768 bytes), as a peer
// makes it of its copy.
std::unique_ptr<TSqueletteNetFichier> SqueletteFB(const QByteArray& AFichier) {
  // The formatter is told that it owns this stream, so it is not deleted here. The skeleton is
  // returned by its own pointer and used after the formatter and the stream are gone.
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AFichier.begin(), AFichier.end()));
  Detenu<TBinaryFormatter> brut = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  // Built on top of brut, which must outlive it. Being declared later, it is destroyed first, so
  // these two lines cannot be swapped.
  Detenu<TNetFormatter> formateur = TNetDatabaseFormatter::Class().CreerSurFormateur(brut.get());
  // The pieces must have the server's size. Ranges are recognised by comparing fingerprints piece
  // by piece, and pieces cut elsewhere would give different fingerprints for the same bytes.
  Ptr<TDecoupeurDonneesBrutesStandard> decoupeur =
      Nouveau<TDecoupeurDonneesBrutesStandard>(TDecoupeurDonneesBrutesStandard::TailleBlocServeur);
  return static_cast<TNetDatabaseFormatter*>(formateur.get())->FabriquerSquelette(decoupeur.get());
}

QByteArray FichierFB(const QString& AChemin) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The maker of reduced streams over the planning's own file: a peer holding
// the file receives none of its ranges; after a save (the skeleton of the
// old file dropped), the ranges that changed, and rebuilds the new file from
// its old copy; a peer whose fingerprints have another size, or that sends
// none, gets the whole stream, told complete.
TEST_F(FluxBaseTest, FluxReduitFabriqueDuSqueletteDuFichier) {
  using S = TypeStatutFluxElementSquelette;
  Ptr<IResultat> erreur;
  // The real maker works from the file, not from the base in memory, so the rooms added by the
  // fixture are saved first. The file read below is then both the server's state and the peer's
  // copy.
  Planning()->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  ASSERT_FALSE(erreur);
  const QByteArray avant = FichierFB(Planning()->NomFichier());
  std::unique_ptr<TSqueletteNetFichier> copie = SqueletteFB(avant);
  ASSERT_TRUE(copie);
  const std::vector<TypeEmpreinteElementSquelette> empreintes = essai::EmpreintesDe(*copie);
  // The first argument is the length of one fingerprint, 32 bytes here. The last part of the test
  // sends 16 instead, to meet the case where the two sides do not agree on it.
  const QByteArray octetsEmpreintes = essai::OctetsEmpreintes(32, empreintes);
  constexpr int32_t piece = TDecoupeurDonneesBrutesStandard::TailleBlocServeur;
  Ptr<TGestionSqueletteNetBase> fabrique = Nouveau<TGestionSqueletteNetBase>();

  // Starts at the opposite of the expected answer, so the check shows that the maker really wrote
  // it. The same is done before the other calls.
  bool complet = true;
  essai::TypeFluxMinimalLu lu =
      essai::LireFluxMinimal(fabrique->FabriquerFluxMinimal(Planning(), octetsEmpreintes, {}, nullptr, complet));
  EXPECT_FALSE(complet);
  ASSERT_TRUE(lu.Fini);
  ASSERT_FALSE(lu.Elements.empty());
  // This status on all elements says that the peer already holds the data. The rebuilding below
  // confirms it: the old copy and this stream give back the same file.
  for (const auto& e : lu.Elements) EXPECT_EQ(e.Statut, S::SFES_CompletClient) << e.Nom.toStdString();
  EXPECT_EQ(essai::ReconstituerEssai(avant, *copie, piece, lu), avant);
  // The maker has kept the skeleton it made of the file, which the next part needs: the save must
  // find something to drop.
  ASSERT_TRUE(fabrique->Squelette());

  // The names differ from those of the fixture, so the new file cannot equal the old one; the test
  // asserts this before going on.
  for (int i = 0; i < 2000; ++i) Stand->AjouterSalle(0, QStringLiteral("Nouvelle salle %1").arg(i));
  Planning()->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  ASSERT_FALSE(erreur);
  // Saving has dropped the skeleton kept of the old file. Had it stayed, the next stream would
  // describe ranges that the file no longer holds at those places.
  EXPECT_FALSE(fabrique->Squelette());
  const QByteArray apres = FichierFB(Planning()->NomFichier());
  ASSERT_NE(apres, avant);
  complet = true;
  // The peer still sends the fingerprints of its old copy, now out of date against the file.
  // Rebuilding from that old copy and this stream must give the new file, byte for byte.
  lu = essai::LireFluxMinimal(fabrique->FabriquerFluxMinimal(Planning(), octetsEmpreintes, {}, nullptr, complet));
  EXPECT_FALSE(complet);
  ASSERT_TRUE(lu.Fini);
  EXPECT_EQ(essai::ReconstituerEssai(avant, *copie, piece, lu), apres);

  // Fingerprints of 16 bytes, then none: the whole base.
  std::vector<TypeEmpreinteElementSquelette> courtes = empreintes;
  // Every fingerprint is cut to 16 bytes, and the shorter length is announced too. Such
  // fingerprints cannot be compared with the server's, so no range can be taken as already held.
  for (auto& e : courtes)
    for (QByteArray& empreinte : e.Empreintes) empreinte.truncate(16);
  // Computed after the 2000 rooms were added, so it is the stream of the base as it now stands.
  const QByteArray entier = FluxEntier();
  for (const QByteArray& autres : {essai::OctetsEmpreintes(16, courtes), QByteArray()}) {
    complet = false;
    TTraceurTexte trace;
    EXPECT_EQ(fabrique->FabriquerFluxMinimal(Planning(), autres, {}, &trace, complet), entier);
    EXPECT_TRUE(complet);
    const QString traces = QString::fromUtf8(OctetsFB(*static_cast<TMemoryStream*>(trace.Stream())));
    // The trace tells the two causes apart: the message about different sizes appears for the cut
    // fingerprints, and not for a peer that sent none, although both receive the same stream.
    EXPECT_EQ(traces.contains(QStringLiteral("Tailles empreintes client et serveur différentes")), !autres.isEmpty());
  }
}

// A fresh producer's statistics hold no average and no speed; the duration
// texts.
TEST_F(FluxBaseTest, StatistiquesDuProducteur) {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(QStringLiteral("R"));
  Nouveau<TGestionProductionFluxNetBase>()->EcrireStatistiques(racine);
  QStringList noms;
  for (const TNoeudXml& e : racine.ElementsEnfants()) noms << e.Nom();
  // The comparison covers names and order together, so a node added, removed or moved fails it.
  // The names of averages and speeds are missing because no transfer has been recorded yet.
  EXPECT_EQ(noms, (QStringList{"NbTransferts", "NbDemandesTransfertsPartiels", "NbTransfertsPartiels",
                               "NbTransfertsPartielsPeuEfficaces", "TailleMaxTransfertsComplets",
                               "TailleMaxTransfertsPartiels", "DureeTransfertLePlusLong", "TailleTransfertLePlusLong",
                               "TailleTotaleTransferts", "DureeTotaleTransferts"}));
  // Durations are fractions of a day. 3900 seconds give "1 h., 5 m." and 127 seconds "2 m., 7 s.";
  // units that are zero are left out, as in "1 j.". Below a minute the seconds take three decimals
  // after a comma, so 59.5 gives "59,500 s.".
  const struct {
    TDateTime Duree;
    const char* Texte;
  } durees[] = {
      {1.0, "1 j."},
      {2.0 + 3.0 / 24, "2 j., 3 h."},
      {(3600.0 + 300.0) / 86400, "1 h., 5 m."},
      {127.0 / 86400, "2 m., 7 s."},
      {59.5 / 86400, "59,500 s."},
  };
  for (const auto& d : durees) {
    // A new producer for each duration: the statistics keep the longest transfer, and the first
    // row, a whole day, would hide the shorter ones that follow.
    Ptr<TGestionProductionFluxNetBase> producteur = Nouveau<TGestionProductionFluxNetBase>();
    producteur->EnregistrerTransfert(1, nullptr, 1000, d.Duree);
    TDocumentXml doc;
    TNoeudXml r = doc.CreerElementDocument(QStringLiteral("R"));
    producteur->EcrireStatistiques(r);
    EXPECT_EQ(r.PremierElementEnfant(QStringLiteral("DureeTransfertLePlusLong")).Texte(), QString::fromUtf8(d.Texte));
    // One recorded transfer with a duration above zero is enough for a speed to be written; the
    // fresh producer above had none.
    EXPECT_FALSE(r.PremierElementEnfant(QStringLiteral("VitesseTransfertLePlusLong")).EstNul());
  }
}

// A user's parameter file: only the connected user's, both ways; nothing
// for a kind of base this server does not hold; a file that cannot be
// written is an error and the earlier one stays.
TEST_F(FluxBaseTest, ParametresDeLUtilisateurConnecteSeulement) {
  const int32_t client = Client(7);
  // Computed from the same parts as the description: the published base's file, kind 0, user 7 and
  // the product. The test can thus read the disk without asking the server.
  const QString fichier =
      NomFichierParametresUtilisateur(Planning()->NomFichier(), 0, 7, uint8_t(TypeProduitQuarnSolvane::PQS_KS));
  Ptr<TInfosFlux> produit;
  EXPECT_TRUE(Telecharger(client, Parametres(0, 7, 0).get(), produit).isEmpty());  // no file yet
  EXPECT_EQ(Envoyer(client, Parametres(0, 7, 0).get(), QByteArray("reglages 1")), nullptr);
  QFile lu(fichier);
  ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
  EXPECT_EQ(lu.readAll(), QByteArray("reglages 1"));
  lu.close();
  EXPECT_EQ(Telecharger(client, Parametres(0, 7, 0).get(), produit), QByteArray("reglages 1"));
  // Accepted because kind 2 chooses the second number, 7, and the 99 is not looked at. The stream
  // is empty since this kind has a file of its own, not yet written; what was stored for kind 0
  // must not come out.
  EXPECT_EQ(Telecharger(client, Parametres(2, 99, 7).get(), produit), QByteArray());  // kind 2: its own file
  EXPECT_TRUE(Telecharger(client, Parametres(0, 7, 0, TypeGenreBaseDemandee::GBD_Nul).get(), produit).isEmpty());

  const QString refus = QStringLiteral("Paramètres utilisateur refusés : ils ne sont pas ceux de l'utilisateur connecté");
  // Both choose user 8 while the connection is user 7. Each also carries 7 in the number that is
  // not chosen, so a check made on the wrong field would let it through.
  const Ptr<TInfosFluxParametresUtilisateur> autres[] = {Parametres(0, 8, 7), Parametres(1, 7, 8)};
  for (const auto& autre : autres) {
    Ptr<TInfosFlux> p;
    int64_t taille = 0;
    // Refused at the opening, in both directions, before a transfer exists. The size 4 given for
    // the upload plays no part, and the count of transfers below stays at zero.
    EXPECT_EQ(Refus([&] { Transferts->DemanderInfosFlux(client, autre.get(), p, taille); }), refus);
    EXPECT_EQ(Refus([&] { Transferts->EnvoyerInfosFlux(client, autre.get(), 4); }), refus);
  }
  EXPECT_EQ(Transferts->NombreTransferts(), 0);

  // The folder cannot take a new file: an error, the earlier file whole.
  if (::geteuid() != 0) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(fichier).absolutePath());
    // Reading and traversing stay allowed, creating a file does not. The write fails although the
    // existing file is itself untouched by the change of mode. The rights are given back before
    // the file is read and before the temporary folder has to be deleted.
    ASSERT_EQ(::chmod(dossier.constData(), 0500), 0);
    EXPECT_EQ(Refus([&] { Envoyer(client, Parametres(0, 7, 0).get(), QByteArray("reglages 2")); }),
              QStringLiteral("Écriture des paramètres utilisateur impossible (%1)").arg(fichier));
    ::chmod(dossier.constData(), 0700);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), QByteArray("reglages 1"));
  }
}

// A whole base is received only from the exclusive-use holder with a status
// that may modify; read into the published base, saved to its file, the
// skeleton made again and the state told the changes are validated.
TEST_F(FluxBaseTest, BaseEntiereRecueDuSeulDetenteurDuModeExclusif) {
  const int32_t detenteur = Client(7);
  const int32_t autre = Client(8);
  const QString refus =
      QStringLiteral("Envoi de la base refusé : la connexion ne détient pas le mode exclusif avec le droit de modifier");
  Ptr<TInfosExploitationFluxNetBase> infos = InfosBase();
  // Prepared before the exclusive use is taken, in a base of its own, so the published base still
  // has its initial rooms, which the next line records for comparison.
  const QByteArray envoyee = BaseEnvoyee({QStringLiteral("Reçue A"), QStringLiteral("Reçue B")});
  const QStringList salles = Stand->Salles(0);
  // Nobody holds the exclusive use yet, so even a user whose status may modify is refused. The
  // announced size of 3 is arbitrary: the refusal comes before any byte.
  EXPECT_EQ(Refus([&] { Transferts->EnvoyerInfosFlux(detenteur, infos.get(), 3); }), refus);
  ASSERT_TRUE(Etat->ChangerModeExclusif(true, TypeGenreProcess::GP_Client, detenteur));
  EXPECT_EQ(Refus([&] { Transferts->EnvoyerInfosFlux(autre, infos.get(), 3); }), refus);
  EXPECT_EQ(Transferts->NombreTransferts(), 0);

  // The holder gives the mode back while its base arrives: nothing is used.
  const uint32_t ident = Transferts->EnvoyerInfosFlux(detenteur, infos.get(), envoyee.size());
  Transferts->EnvoyerFlux(detenteur, ident, 0, reinterpret_cast<const uint8_t*>(envoyee.constData()),
                          uint32_t(envoyee.size()));
  ASSERT_TRUE(Etat->ChangerModeExclusif(false, TypeGenreProcess::GP_Client, detenteur));
  // The sender is checked again before the bytes are used. With the check at the opening alone, a
  // base could be replaced by a client that has already given the mode up, while another one takes
  // it.
  EXPECT_EQ(Refus([&] { Transferts->SignalerTransfertTermine(detenteur, ident, true); }), refus);
  EXPECT_EQ(Stand->Salles(0), salles);

  ASSERT_TRUE(Etat->ChangerModeExclusif(true, TypeGenreProcess::GP_Client, detenteur));
  // Checked as false beforehand, so that the true found after the upload can be put down to the
  // upload.
  EXPECT_FALSE(Etat->GetModificationsValidees());
  EXPECT_EQ(Envoyer(detenteur, infos.get(), envoyee), nullptr);
  // The two sent rooms alone: the received base replaces the content, it is not merged with the
  // three hundred rooms that were there.
  const QStringList recues{QStringLiteral("Reçue A:70"), QStringLiteral("Reçue B:70")};
  EXPECT_EQ(Stand->Salles(0), recues);
  EXPECT_TRUE(Planning()->EstChargee());
  EXPECT_EQ(SallesDuFichier(), recues);
  // Exactly one rebuild, and for the published base, not for the temporary one in which the bytes
  // were first read.
  EXPECT_EQ(Fabrique->Reconstruits, std::vector<TNetBase*>{Planning()});
  EXPECT_TRUE(Etat->GetModificationsValidees());
  // The fresh base the bytes were checked in is gone.
  EXPECT_EQ(Stand->Liste().GetNetBase(1), nullptr);
}

// Over the loopback through the listening socket: the holder uploads a base
// in pieces, compressed, and it becomes the published base and its file;
// then bytes that are no base: the sender is disconnected, the published
// base and its file stay as they were.
TEST_F(FluxBaseTest, EnvoiDUneBaseParLaBoucleLocalePuisDOctetsIllisibles) {
  Ptr<test::TQsClientEssai> client = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(client->Connecter(Serveur->ServeurTcp()->GetPortNum()));
  Loguer(client->Ident(), 7);
  ASSERT_TRUE(Etat->ChangerModeExclusif(true, TypeGenreProcess::GP_Client, client->Ident()));
  Ptr<IInterlocuteur> partie = client->PartieServeur();
  // Returns the result instead of checking it, unlike the download test, since the caller has to
  // tell the steps that must succeed from the final one.
  const auto envoyer = [&](TOrdreReseau* AOrdre) {
    AOrdre->SetContexte(partie.get());
    Ptr<IResultat> resultat;
    AOrdre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    return resultat;
  };
  // Uploads AOctets by network orders, in pieces of 4096 bytes. The opening and the pieces are
  // checked here; the result of the end order goes back to the caller, because the received base
  // is read at that point.
  const auto televerser = [&](const QByteArray& AOctets, bool ASansCompression) {
    Ptr<TInfosExploitationFluxNetBase> infos = InfosBase();
    infos->FSansCompression = ASansCompression;
    QByteArray flux = AOctets;
    if (!ASansCompression) {
      TMemoryStream compresse;
      {
        // The compressor must be ended before the bytes are taken, or the tail it still holds
        // would be missing from the stream. The block then destroys it ahead of the stream it
        // writes to.
        TFluxCompressionZlib compression(&compresse);
        compression.Write(AOctets.constData(), int32_t(AOctets.size()));
        compression.Terminer();
      }
      flux = OctetsFB(compresse);
    }
    // The announced size is the size of what is sent, so that of the compressed bytes when
    // compression is on. The server sees the uncompressed size only while reading.
    Detenu<TCommandeEnvoyerInfosFlux> ouvrir = NouveauDetenu<TCommandeEnvoyerInfosFlux>(nullptr, infos.get(), flux.size());
    EXPECT_EQ(envoyer(ouvrir.get()), nullptr);
    for (qsizetype position = 0; position < flux.size(); position += 4096) {
      Detenu<TCommandeEnvoyerFlux> piece = NouveauDetenu<TCommandeEnvoyerFlux>(
          nullptr, ouvrir->FIdentTransfert, uint32_t(position), flux.mid(position, 4096));
      EXPECT_EQ(envoyer(piece.get()), nullptr);
    }
    Detenu<TCommandeSignalerTransfertFluxTermine> fin =
        NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, ouvrir->FIdentTransfert, true);
    return envoyer(fin.get());
  };
  QStringList salles;
  for (int i = 0; i < 400; ++i) salles << QStringLiteral("Envoyée %1").arg(i);
  const QByteArray envoyee = BaseEnvoyee(salles);
  ASSERT_GT(envoyee.size(), 8192);
  EXPECT_EQ(televerser(envoyee, false), nullptr);
  const QStringList recues = Stand->Salles(0);
  ASSERT_EQ(recues.size(), 400);
  EXPECT_EQ(recues.front(), QStringLiteral("Envoyée 0:90"));
  EXPECT_EQ(SallesDuFichier(), recues);
  EXPECT_TRUE(Etat->GetModificationsValidees());

  // Put back to false after the good upload, so that the last check of this flag speaks about the
  // failed upload alone.
  Etat->SetModificationsValidees(false);
  // The file as the first upload left it. It is the reference for the failed one: the bytes must
  // be identical, not merely the rooms.
  const QByteArray fichier = LireFichierFB(Planning()->NomFichier());
  // Kept now because the connection is gone by the time the server is asked whether it still knows
  // this ident.
  const int32_t ident = client->Ident();
  // Half of a good stream begins like a base and stops on the way, so the failure comes during the
  // reading and not at the first bytes. It is sent uncompressed, which leaves inflating out of the
  // matter.
  QByteArray illisible = envoyee;
  illisible.truncate(envoyee.size() / 2);
  // The server answers by closing the connection.
  EXPECT_THROW(televerser(illisible, true), Exception);
  // The closing of a real connection is seen by the server a little later, so the test waits for
  // the row to disappear instead of looking once.
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] {
    TypeClientIP ligne;
    return !Serveur->LireClientConnecte(ident, ligne);
  }));
  EXPECT_TRUE(Planning()->EstChargee());
  EXPECT_EQ(Stand->Salles(0), recues);
  EXPECT_EQ(LireFichierFB(Planning()->NomFichier()), fichier);
  EXPECT_FALSE(Etat->GetModificationsValidees());
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
  client->Free();
}

// Received bytes that are no base: refused, the sender disconnected (reason
// 2), the published base, its file and the open bases as they were.
TEST_F(FluxBaseTest, OctetsRecusQuiNeSontPasUneBaseRefusesSansRienToucher) {
  const QByteArray base = BaseEnvoyee({QStringLiteral("Reçue A")});
  QByteArray bloc(8, '\0');
  bloc[0] = char(0x7f);  // a block that announces more than there is
  // The cases fail at different depths: no byte at all, too few, a block larger than the data, a
  // base cut 10 bytes before its end, and one without its first 4 bytes. The one cut near its end
  // matters most: nearly everything reads well, and still nothing may reach the published base.
  const struct {
    const char* Cas;
    QByteArray Octets;
  } cas[] = {
      {"vide", QByteArray()},
      {"quelques octets", QByteArray("abc")},
      {"bloc tronqué", bloc},
      {"base tronquée", base.left(base.size() - 10)},
      {"base sans sa tête", base.mid(4)},
  };
  const QStringList salles = Stand->Salles(0);
  const QByteArray fichier = LireFichierFB(Planning()->NomFichier());
  QStringList sortie;
  // Diverts the debugger output into a list and keeps the earlier output, which is put back at the
  // end because the setting outlives this test.
  const TSortieDebogueur avant = DefinirSortieDebogueur([&](const QString& ALigne) { sortie << ALigne; });
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // Each case needs a new connection, since the previous sender was disconnected. The exclusive
    // use must also be obtainable again, which the next line asserts.
    const int32_t client = Client(7);
    ASSERT_TRUE(Etat->ChangerModeExclusif(true, TypeGenreProcess::GP_Client, client));
    // Only the fact that something was thrown is checked, since the depth of the failure, and with
    // it the exception's type, may change from case to case.
    bool leve = false;
    try {
      Envoyer(client, InfosBase().get(), c.Octets);
    } catch (const Exception&) {
      leve = true;
    }
    EXPECT_TRUE(leve);
    TypeClientIP ligne;
    EXPECT_FALSE(Serveur->LireClientConnecte(client, ligne));
    EXPECT_TRUE(Planning()->EstChargee());
    EXPECT_EQ(Stand->Salles(0), salles);
    EXPECT_EQ(LireFichierFB(Planning()->NomFichier()), fichier);
    EXPECT_FALSE(Etat->GetModificationsValidees());
    EXPECT_TRUE(Fabrique->Reconstruits.empty());
    // The bytes are first read into a base at a free rank. On failure that rank must be emptied
    // too, or each bad upload would leave an open base behind.
    for (int32_t rang = 1; rang < Stand->Liste().Nombre(); ++rang) EXPECT_EQ(Stand->Liste().GetNetBase(rang), nullptr);
    // The comparison is with the whole list, so exactly one line is expected for each case. The
    // list is emptied afterwards to keep the cases apart.
    EXPECT_EQ(sortie, QStringList{QStringLiteral("ERR: Base reçue du client en erreur => déconnexion ")});
    sortie.clear();
  }
  DefinirSortieDebogueur(avant);
}

// With the switch "traces" on the command line, each production of the base
// writes its steps in a file of its own under "Journaux/FabricationFluxMinimal"
// of the data folder (named by its time); without it, nothing is written.
TEST_F(FluxBaseTest, TraceDeLaFabricationDuFluxDeLaBase) {
  const int32_t client = Client(7);
  const QString dossier = Donnees.filePath("Journaux/FabricationFluxMinimal");
  Ptr<IResultat> erreur;
  // The traced sizes come from the file, so the base is saved first. Above 2048 bytes the file
  // counts at least 2 Ko, which cannot be confused with the 0 Ko of the small reduced stream.
  Planning()->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  ASSERT_EQ(erreur, nullptr);
  ASSERT_GT(Planning()->TailleFichier(), 2048);
  Ptr<TInfosProductionFluxNetBase> demande = Nouveau<TInfosProductionFluxNetBase>(true);
  demande->FSansCompression = true;
  Ptr<TInfosFlux> produit;
  // The control run without the switch: the folder must not even be created.
  Telecharger(client, demande.get(), produit);
  EXPECT_FALSE(QDir(dossier).exists());

  // From here on the test's command line holds the switch. Four productions follow: whole, reduced
  // to 1000 bytes, reduced to the file's full size, and asked reduced with nothing made.
  test::TLigneDeCommandeTest ligne({"KsServeur", "-traces"});
  Telecharger(client, demande.get(), produit);
  demande->FEmpreintes = QByteArray("empreintes");
  Fabrique->Reponse = QByteArray(1000, 'r');
  Telecharger(client, demande.get(), produit);
  Fabrique->Reponse = QByteArray(qsizetype(Planning()->TailleFichier()), 'r');
  Telecharger(client, demande.get(), produit);
  Fabrique->Reponse.clear();
  Telecharger(client, demande.get(), produit);

  // Names begin with the day and go down to the millisecond, so within one day sorting by name
  // gives the order of the productions. Their number is left open, as two may fall in the same
  // millisecond.
  const QStringList fichiers = QDir(dossier).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(fichiers.isEmpty());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d{3}\\.txt$"))
                  .match(fichiers.front())
                  .hasMatch())
      << fichiers.front().toStdString();
  QString texte;
  for (const QString& nom : fichiers) texte += QString::fromUtf8(LireFichierFB(QDir(dossier).filePath(nom)));
  const QString etoiles(65, QLatin1Char('*'));
  // Whole division, as in the trace: the 1000 bytes of the small reduced stream give 0 Ko, and a
  // reduced stream as large as the file gives the same figure twice.
  const QString taille = QString::number(Planning()->TailleFichier() / 1024);
  // The four productions in order. A request with fingerprints begins with the line saying a
  // partial transfer was asked, and a stream as large as the file adds the line about the cache.
  // In the last one the failure is followed by the same lines as a whole production, which shows
  // the fallback.
  const QStringList attendues = {
      etoiles, QStringLiteral("Production flux complet"),
      QStringLiteral("TransfertPartiel demandé"), etoiles,
      QStringLiteral("Fabrication flux minimal Taille complète = %1 Ko; Taille minimale = 0 Ko").arg(taille),
      QStringLiteral("TransfertPartiel demandé"), etoiles,
      QStringLiteral("Fabrication flux minimal Taille complète = %1 Ko; Taille minimale = %1 Ko").arg(taille),
      QStringLiteral("CACHE NON EFFICACE"),
      QStringLiteral("TransfertPartiel demandé"), QStringLiteral("Erreur de fabrication du flux minimal"), etoiles,
      QStringLiteral("Production flux complet")};
  QStringList lignes;
  for (QString l : texte.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
    // A byte order mark at the head of a file ends up inside the text once the files are joined.
    // It would make the line differ from the expected one although both look the same.
    l.remove(QChar(0xFEFF));
    if (!l.trimmed().isEmpty()) lignes << l.trimmed();
  }
  EXPECT_EQ(lignes, attendues);
}

// The bases of previous years: the base files beside the published one,
// named by their bare name; a user's parameter file of such a base, and the
// base itself through the archived-base stream; any other name names none.
TEST_F(FluxBaseTest, BasesDesAnneesPrecedentesParLeurNom) {
  Ptr<IGestionBasesAnneesPrecedentes> annees = Nouveau<TGestionBasesAnneesPrecedentes>();
  test::TExtensionEssai<IGestionBasesAnneesPrecedentes> recense(annees.get());
  const QString ancienne = Donnees.filePath("plannings/Plan 2025.kal");
  {
    QFile f(ancienne);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("base 2025");
  }
  // A folder with a base's extension: the name matches, but it is not a regular file and must not
  // resolve.
  QDir().mkpath(Donnees.filePath("plannings/Dossier.kal"));
  {
    QFile f(Donnees.filePath("secret.kal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secret");
  }
  // A link that lies in the right folder under a right name but leads to a file outside it. It
  // must be refused as the direct path is.
  ASSERT_EQ(::symlink(QFile::encodeName(Donnees.filePath("secret.kal")).constData(),
                      QFile::encodeName(Donnees.filePath("plannings/Lien.kal")).constData()),
            0);
  EXPECT_EQ(annees->CheminBaseAnneePrecedente(QStringLiteral("Plan 2025")), ancienne);
  EXPECT_EQ(annees->CheminBaseAnneePrecedente(QStringLiteral("Plan 2025.kal")), ancienne);
  // "Plan" is the published base itself, which does not count as one of a previous year. The
  // others climb out, contain a separator or a drive, name a folder, a link or nothing, or have
  // another extension. All must give an empty path, not an exception.
  for (const char* nom : {"", "Plan", "Plan.kal", "../secret", "../secret.kal", "plannings/Plan 2025", "/etc/passwd",
                          "Dossier", "Lien", "Absente", "Plan 2025.txt", "C:Plan 2025"}) {
    SCOPED_TRACE(nom);
    EXPECT_EQ(annees->CheminBaseAnneePrecedente(QString::fromUtf8(nom)), QString());
  }

  // The user's parameter file of the base of 2025, written then read back.
  const int32_t client = Client(7);
  Ptr<TInfosFluxParametresUtilisateur> parametres =
      Parametres(0, 7, 0, TypeGenreBaseDemandee::GBD_BaseAnneePrecedente);
  parametres->FNomBase = QStringLiteral("Plan 2025");
  EXPECT_EQ(Envoyer(client, parametres.get(), QByteArray("reglages 2025")), nullptr);
  const QString fichier = NomFichierParametresUtilisateur(ancienne, 0, 7, uint8_t(TypeProduitQuarnSolvane::PQS_KS));
  // The file lies in a folder named after the old base without its extension, not in the published
  // base's one, so the same user's settings for two years do not mix.
  EXPECT_TRUE(fichier.startsWith(Donnees.filePath("plannings/Plan 2025/UTILISATEURS/")));
  EXPECT_EQ(LireFichierFB(fichier), QByteArray("reglages 2025"));
  Ptr<TInfosFlux> produit;
  EXPECT_EQ(Telecharger(client, parametres.get(), produit), QByteArray("reglages 2025"));
  // A name that resolves to nothing: nothing written, nothing read.
  parametres->FNomBase = QStringLiteral("../secret");
  // The sender gets the same nil as for a success; the upload is dropped without an error. The
  // checks that follow are what shows that nothing was written.
  EXPECT_EQ(Envoyer(client, parametres.get(), QByteArray("ailleurs")), nullptr);
  EXPECT_TRUE(Telecharger(client, parametres.get(), produit).isEmpty());
  // By the layout seen above, this is the folder that would have appeared beside secret.kal had
  // the name been followed.
  EXPECT_FALSE(QDir(Donnees.filePath("secret")).exists());

  // The base itself, by its name.
  Ptr<TInfosProductionFluxBaseArchivee> demande = Archivee(QStringLiteral("Plan 2025"));
  // Changes how FChemin is read: a name to look up among the previous years, no longer a coded
  // path.
  demande->FGenreBase = TypeGenreBaseDemandee::GBD_BaseAnneePrecedente;
  // The content is not a real base, yet it arrives unchanged: the file is sent as it lies, without
  // being read as a base.
  EXPECT_EQ(Telecharger(client, demande.get(), produit), QByteArray("base 2025"));
  TypeClientIP ligne;
  ASSERT_TRUE(Serveur->LireClientConnecte(client, ligne));
  EXPECT_EQ(ligne.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BaseAnneePrecedente);
  // The last name is a coded path. With this kind of base it is looked up as a name and refused,
  // so the two ways of naming a file cannot be combined.
  for (const char* nom : {"../secret", "Lien", "Plan", "|SAUVEGARDE|\\Plan 2025.kal"}) {
    SCOPED_TRACE(nom);
    demande->FChemin = QString::fromUtf8(nom);
    Ptr<TInfosFlux> p;
    int64_t taille = 0;
    EXPECT_EQ(Refus([&] { Transferts->DemanderInfosFlux(client, demande.get(), p, taille); }),
              QStringLiteral("Chemin de base archivée refusé : %1").arg(demande->FChemin));
  }
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

// An archived base: a coded path under the backup or archive folder, of a
// base, backup or archive extension; the first base entry of a zip; anything
// else refused before any file is opened.
TEST_F(FluxBaseTest, BaseArchiveeParCheminCodeSousSesDossiers) {
  const int32_t client = Client(7);
  // Writes a file at a path relative to the temporary folder. The assertion leaves the lambda
  // only, so a file that could not be written shows again in the checks below.
  const auto ecrire = [&](const QString& AChemin, const QByteArray& AOctets) {
    QFile f(Donnees.filePath(AChemin));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
  };
  ecrire(QStringLiteral("sauvegardes/Plan01.sauv"), QByteArray("sauvegarde"));
  ecrire(QStringLiteral("sauvegardes/notes.txt"), QByteArray("notes"));
  ecrire(QStringLiteral("secret.kal"), QByteArray("secret"));
  // This folder and the link below have an accepted extension and lie under the backup folder, so
  // the extension and the location alone would let them through.
  QDir().mkpath(Donnees.filePath("sauvegardes/dossier.kal"));
  ASSERT_EQ(::symlink(QFile::encodeName(Donnees.filePath("secret.kal")).constData(),
                      QFile::encodeName(Donnees.filePath("sauvegardes/lien.kal")).constData()),
            0);
  {
    // The text entry comes first and is passed over. "Base/PLAN.KAL" is then chosen over
    // "plan.kal" because it comes earlier, which shows that case does not matter and that an entry
    // may sit in a folder inside the zip.
    TCompresseurLibzip zip(Donnees.filePath("archives/Plan.zip"), false);
    TMemoryStream premier(std::vector<uint8_t>{'P', 'R'});
    TMemoryStream second(std::vector<uint8_t>{'S', 'E'});
    TMemoryStream texte(std::vector<uint8_t>{'t'});
    zip.AjouterFichierDepuisStream(QStringLiteral("lisez.txt"), &texte, false);
    zip.AjouterFichierDepuisStream(QStringLiteral("Base/PLAN.KAL"), &premier, false);
    zip.AjouterFichierDepuisStream(QStringLiteral("plan.kal"), &second, false);
    zip.Fermer();
    TCompresseurLibzip vide(Donnees.filePath("archives/Vide.zip"), false);
    vide.AjouterFichierDepuisStream(QStringLiteral("lisez.txt"), &texte, false);
    vide.Fermer();
  }
  Ptr<TInfosFlux> produit;
  EXPECT_EQ(Telecharger(client, Archivee(QStringLiteral("|SAUVEGARDE|\\Plan01.sauv")).get(), produit),
            QByteArray("sauvegarde"));
  auto* decrit = dynamic_cast<TInfosFluxBaseArchiveProduit*>(produit.get());
  ASSERT_NE(decrit, nullptr);
  // The answer repeats the coded path as asked, not the resolved one, so the peer does not learn
  // where the server keeps the file.
  EXPECT_EQ(decrit->FChemin, QStringLiteral("|SAUVEGARDE|\\Plan01.sauv"));
  // "dd/mm/yyyy hh:mm" takes 10 + 1 + 5 characters. Only the length is checked, since the date
  // depends on when the test runs.
  EXPECT_EQ(decrit->FDate.size(), 16);
  EXPECT_EQ(Telecharger(client, Archivee(QStringLiteral("|ARCHIVAGE|\\Plan.zip")).get(), produit), QByteArray("PR"));
  EXPECT_EQ(static_cast<TInfosFluxBaseArchiveProduit*>(produit.get())->FNomFichier, QStringLiteral("Base/PLAN.KAL"));
  // A zip with no base entry is not refused: the path is good, so the transfer opens, but the
  // stream is empty and no description is produced. The nil below also shows that the one left
  // from the previous download was cleared.
  EXPECT_TRUE(Telecharger(client, Archivee(QStringLiteral("|ARCHIVAGE|\\Vide.zip")).get(), produit).isEmpty());
  EXPECT_EQ(produit, nullptr);
  TypeClientIP ligne;
  ASSERT_TRUE(Serveur->LireClientConnecte(client, ligne));
  EXPECT_EQ(ligne.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BaseSauvegarde);

  // In order: climbing out with either separator, a rooted path after the code, a rooted path
  // alone, a code other than the two accepted, no separator after the code, another extension, an
  // absent file, a folder, a link, and a code that is not closed.
  const QString chemins[] = {
      QStringLiteral("|SAUVEGARDE|\\..\\secret.kal"),
      QStringLiteral("|SAUVEGARDE|/../secret.kal"),
      QStringLiteral("|SAUVEGARDE|\\") + Donnees.filePath("secret.kal"),
      Donnees.filePath("secret.kal"),
      QStringLiteral("|RESTORE|\\Plan01.sauv"),
      QStringLiteral("|SAUVEGARDE|Plan01.sauv"),
      QStringLiteral("|SAUVEGARDE|\\notes.txt"),
      QStringLiteral("|SAUVEGARDE|\\absent.sauv"),
      QStringLiteral("|SAUVEGARDE|\\dossier.kal"),
      QStringLiteral("|SAUVEGARDE|\\lien.kal"),
      QStringLiteral("|SAUVEGARDE"),
  };
  for (const QString& chemin : chemins) {
    SCOPED_TRACE(chemin.toStdString());
    Ptr<TInfosFlux> p;
    int64_t taille = 0;
    // The message is the same for all causes and quotes the path as it was sent, so the peer
    // cannot tell an absent file from a forbidden one.
    EXPECT_EQ(Refus([&] { Transferts->DemanderInfosFlux(client, Archivee(chemin).get(), p, taille); }),
              QStringLiteral("Chemin de base archivée refusé : %1").arg(chemin));
  }
  // The refusals came at the opening and the earlier downloads signalled their end, so no transfer
  // may be left.
  EXPECT_EQ(Transferts->NombreTransferts(), 0);
}

}  // namespace flux_base_test
}  // namespace ks
