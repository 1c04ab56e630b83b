/*
 * Checks the reading of IPv4 texts, the network facts of the machine, the exception messages and
 * the sharing of one cryptographic context. Several tests work on the real machine: its
 * interfaces, its services table and a listening socket on the loopback address. The cache test
 * replaces the global clock and the global reader, and must put both back before it ends. Expected
 * system error texts come from SysErrorMessage itself, so their wording on a given machine does
 * not matter.
 */
#include "network/transport/UtilitairesReseau.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cerrno>

#include "core/serialisation/Resultat.h"
#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"
#include "core/system/Fichiers.h"
#include "network/plateforme/CryptographieMS.h"
#include "network/plateforme/ExceptionSysteme.h"
#include "network/plateforme/Sockets.h"
#include "network/transport/AdresseIP.h"

namespace ks {
namespace {

// Each text goes through both Parse and TryParse, which must agree; for a refused text TryParse
// must also deliver a result carrying the message.
TEST(AdresseIP, Lectures) {
  struct Cas {
    const char* Texte;
    const char* Attendu;  // nil: no address
  } const cas[] = {
      {"192.168.1.20", "192.168.1.20"}, {" 10 . 0 .0. 7 ", "10.0.0.7"}, {"255.255.255.255", "255.255.255.255"},
      {"0.0.0.0", "0.0.0.0"},           {"1.2.3.256", nullptr},       {"1.2.3.4.5", nullptr},
      {"abc", nullptr},                 {"", nullptr},                {"1.2.3.4x", nullptr},
  };
  for (const Cas& c : cas) {
    const auto adresse = TIPAddress::Parse(QString::fromLatin1(c.Texte));
    // A text no row expects, so the comparison further down proves that TryParse wrote the
    // variable.
    QString formattee = "avant";
    Ptr<IResultat> erreur;
    const bool lue = TIPAddress::TryParse(QString::fromLatin1(c.Texte), formattee, erreur);
    if (!c.Attendu) {
      EXPECT_FALSE(adresse) << c.Texte;
      EXPECT_FALSE(lue);
      ASSERT_TRUE(erreur);
      EXPECT_EQ(erreur->GetMessage(), QStringLiteral("la chaîne %1 n'est pas une adresse valide").arg(c.Texte));
      continue;
    }
    ASSERT_TRUE(adresse) << c.Texte;
    EXPECT_EQ(adresse->ToString(), c.Attendu);
    EXPECT_TRUE(lue);
    EXPECT_EQ(formattee, c.Attendu);
    EXPECT_FALSE(erreur);
  }
  const auto bouclage = TIPAddress::Loopback();
  EXPECT_TRUE(bouclage->IsLoopback());
  EXPECT_EQ(bouclage->GetAddressBytes(), htonl(INADDR_LOOPBACK));
  EXPECT_EQ(bouclage->GetAddressBytes() & 0xFF, 127u);  // the first octet in the low byte
  EXPECT_FALSE(TIPAddress::Any()->IsLoopback());
  // Differs from INADDR_LOOPBACK on purpose: the other addresses of the 127 block must count as
  // loopback too.
  EXPECT_TRUE(TIPAddress::Parse("127.1.2.3")->IsLoopback());
  EXPECT_EQ(TIPAddress::HostToNetworkOrder(0x1234), htons(0x1234));
  EXPECT_EQ(TIPAddress::NetworkToHostOrder(TIPAddress::HostToNetworkOrder(80)), 80);
}

TEST(UtilitairesReseau, ConversionDesPorts) {
  struct Cas {
    const char* Texte;
    uint8_t Protocole;
    int32_t Code;
    int32_t Port;  // -1: not set
  } const cas[] = {
      {"http", ProtocoleTcp, PortUtilisable, 80},   {"80", ProtocoleTcp, PortUtilisable, 80},
      {"49151", ProtocoleUdp, PortUtilisable, 49151}, {"50000", ProtocoleTcp, PortDynamique, 50000},
      {"65535", ProtocoleTcp, PortDynamique, 65535}, {"0", ProtocoleTcp, PasUnNumeroDePort, 0},
      {"65536", ProtocoleTcp, PasUnNumeroDePort, 65536}, {"-5", ProtocoleUdp, PasUnNumeroDePort, -5},
      {"service-inconnu-ks", ProtocoleTcp, ServiceNonTrouve, -1},
  };
  for (const Cas& c : cas) {
    // No row that finds a number expects -1, so the last row proves that ConvertirPort leaves the
    // variable alone when the service is unknown.
    int32_t port = -1;
    EXPECT_EQ(ConvertirPort(QString::fromLatin1(c.Texte), c.Protocole, port), c.Code) << c.Texte;
    EXPECT_EQ(port, c.Port) << c.Texte;
  }
  // Relies, like the "http" row above, on the system's services table giving 80 for http over TCP.
  EXPECT_EQ(ChercherService("http", "tcp"), 80);
  EXPECT_EQ(ChercherService("service-inconnu-ks", "tcp"), -1);
}

TEST(UtilitairesReseau, AdressesLocales) {
  const QStringList adresses = GetAdressesIPLocales();
  // A machine whose loopback interface is not configured stops here, since the checks below build
  // on this address.
  ASSERT_TRUE(adresses.contains("127.0.0.1"));
  // Loopback addresses come last.
  const auto premiereBouclage = std::find_if(adresses.begin(), adresses.end(),
                                             [](const QString& a) { return a.startsWith("127."); });
  EXPECT_TRUE(std::all_of(premiereBouclage, adresses.end(), [](const QString& a) { return a.startsWith("127."); }));
  // The two lists come from separate readings of the interfaces, so an address gained or lost
  // between the calls would make the sizes differ.
  EXPECT_EQ(GetAdressesIPLocalesNumeriques().size(), std::size_t(adresses.size()));
  EXPECT_EQ(GetAdressesIPLocalesEnTexte(), adresses.join(", "));
  EXPECT_TRUE(EstUneAdresseIPLocale(" 127.0.0.1"));
  EXPECT_FALSE(EstUneAdresseIPLocale("192.0.2.254x"));
  // This address belongs to a block reserved for documentation, which no interface is expected to
  // carry.
  EXPECT_FALSE(EstUneAdresseIPLocale("203.0.113.77"));
  EXPECT_TRUE(SontDesAdressesIPLocales({}));
  EXPECT_TRUE(SontDesAdressesIPLocales(adresses));
  EXPECT_FALSE(SontDesAdressesIPLocales({"127.0.0.1", "203.0.113.77"}));
  EXPECT_FALSE(GetNomCompletMachine().isEmpty());
}

// The machine's name and addresses are kept between reads: a change shows
// once the period has passed on the clock, or at once after the change signal.
TEST(UtilitairesReseau, InfosMachineGardeesPuisRelues) {
  test::THorlogeTest horloge;
  DefinirHorloge(&horloge);
  int lectures = 0;
  TypeInfosMachineLocale machine{QStringLiteral("poste.exemple"), {0x0100007F}};
  // The reader captures lectures and machine by reference, so it has to be removed before this
  // function returns.
  DefinirReleveMachineLocale([&] {
    ++lectures;
    return machine;
  });
  EXPECT_EQ(InfosMachineLocale().NomComplet, QStringLiteral("poste.exemple"));
  // Changed without a signal: the old name must still come out at an age of 1999 ticks and the new
  // one at 2000.
  machine = {QStringLiteral("poste2.exemple"), {0x0A00000A, 0x0100007F}};
  horloge.FTicks += PeriodeRelectureMachineLocale - 1;
  EXPECT_EQ(InfosMachineLocale().NomComplet, QStringLiteral("poste.exemple"));
  EXPECT_EQ(lectures, 1);
  horloge.FTicks += 1;
  TypeInfosMachineLocale lue = InfosMachineLocale();
  EXPECT_EQ(lue.NomComplet, QStringLiteral("poste2.exemple"));
  EXPECT_EQ(lue.Adresses, (std::vector<uint32_t>{0x0A00000A, 0x0100007F}));
  machine.Adresses = {0x0100007F};
  OublierInfosMachineLocale();
  EXPECT_EQ(InfosMachineLocale().Adresses, std::vector<uint32_t>{0x0100007F});
  // The three readings are the first call, the one at age 2000 and the one after the signal, for
  // which the clock did not move.
  EXPECT_EQ(lectures, 3);
  // The ticks wrap around at 2^32.
  horloge.FTicks = 0xFFFFFFFFu;
  // Forces the fourth reading, which dates the kept values at 0xFFFFFFFF, the last tick before the
  // wrap.
  OublierInfosMachineLocale();
  InfosMachineLocale();
  // 1998 minus 0xFFFFFFFF is 1999 in 32-bit unsigned arithmetic, one short of the period; one more
  // tick gives 2000 and the fifth reading.
  horloge.FTicks = PeriodeRelectureMachineLocale - 2;
  InfosMachineLocale();
  EXPECT_EQ(lectures, 4);
  horloge.FTicks += 1;
  InfosMachineLocale();
  EXPECT_EQ(lectures, 5);
  // Removing the reader also drops its kept values, so the checks below get a new reading from the
  // system. The clock is given back for the same reason as the reader: it lives on this function's
  // stack.
  DefinirReleveMachineLocale(nullptr);
  DefinirHorloge(nullptr);
  // The system's own: what the direct reads give.
  EXPECT_EQ(InfosMachineLocale().NomComplet, GetNomCompletMachine());
  EXPECT_EQ(InfosMachineLocale().Adresses, GetAdressesIPLocalesNumeriques());
}

TEST(UtilitairesReseau, ProprietaireDUnPortEtMessagesDActivation) {
  // Port 0 lets the system pick a free port, so the test does not depend on a given one being
  // available.
  TSocketPosix ecoute = TSocketPosix::EcouterTcp(htonl(INADDR_LOOPBACK), 0);
  ASSERT_TRUE(ecoute.EstOuvert()) << errno;
  const uint16_t port = ecoute.PortLocal();
  const QString programme = QFileInfo(CheminExecutable()).fileName();
  QString nom;
  ASSERT_TRUE(ApplicationUtilisantPortTcp(port, nom));
  EXPECT_EQ(nom, programme);
  EXPECT_EQ(EActivationImpossible(ProtocoleTcp, port).Message(),
            QStringLiteral("Impossible d'activer l'application sur le port TCP %1 car l'application %2 utilise ce port.")
                .arg(port)
                .arg(programme));
  // A port nobody holds: the owner is not found, a normal answer.
  ecoute.Fermer();
  // Assumes that no other program is given this port right after the close.
  EXPECT_FALSE(ApplicationUtilisantPortTcp(port, nom));
  EXPECT_FALSE(ApplicationUtilisantPortUdp(port, nom));
  EXPECT_EQ(EActivationImpossible(ProtocoleUdp, port).Message(),
            QStringLiteral("Impossible d'activer l'application sur le port UDP %1. Vérifier qu'il n'est pas déjà "
                           "utilisé par une autre application.")
                .arg(port));
  EXPECT_EQ(EConversionPortImpossible("truc").Message(),
            "Impossible d'activer l'application sur le port 'truc'. Vérifier votre configuration réseau ou essayer "
            "avec le n° de port correspondant.");
}

TEST(UtilitairesReseau, ErreursReseauEtSysteme) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(4242);
  // Address and port are stored in network order, as a socket call would give them; 0x0A000001 is
  // 10.0.0.1.
  adresse.sin_addr.s_addr = htonl(0x0A000001);
  const EErreurReseau avecAdresse(ECONNREFUSED, &adresse);
  EXPECT_EQ(avecAdresse.AdrDistant(), "10.0.0.1:4242");
  EXPECT_EQ(avecAdresse.Message(), QStringLiteral("Une erreur réseau est survenue (%1, 10.0.0.1:4242) : %2")
                                       .arg(ECONNREFUSED)
                                       .arg(SysErrorMessage(ECONNREFUSED)));
  // With the address left out, FAdrDistant stays empty and the shorter message is expected.
  EXPECT_EQ(EErreurReseau(EPIPE).Message(),
            QStringLiteral("Une erreur réseau est survenue (%1) : %2").arg(EPIPE).arg(SysErrorMessage(EPIPE)));
  EXPECT_FALSE(SysErrorMessage(ENOENT).isEmpty());
  EXPECT_EQ(CreerExceptionSysteme("Échec (0x%0:.8x) : %1:s", 2).Message(),
            QStringLiteral("Échec (0x00000002) : %1").arg(SysErrorMessage(2)));
}

TEST(CryptographieMS, AlgorithmesChargesUneFois) {
  const TAlgorithmesCryptographie& a = TSingletonCryptographieMS::GetContexte();
  EXPECT_TRUE(a.MD5 && a.SHA1 && a.SHA256 && a.AES128CBC);
  // Comparing the addresses of the member shows that both calls return the same object and not two
  // equal copies.
  EXPECT_EQ(&TSingletonCryptographieMS::GetContexte().MD5, &a.MD5);
  EXPECT_EQ(TSingletonCryptographieMS::GetContexte().SHA256, a.SHA256);
}

}  // namespace
}  // namespace ks
