/*
 * Checks the descriptors against hand-written bytes and XML, then reads them back to see which
 * fields survive each layout. The server cases start from one filled descriptor, and the binary
 * ones compare whole buffers, so a moved offset or a stray byte in a gap shows up. Other cases
 * cover cut texts, missing elements, the count and size limits, and the server layout that answers
 * each client layout. The display version case registers a service in a shared dictionary and must
 * remove it again.
 */
#include "network/acces/EnvoiHost.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/formats/NetDatabaseFormatter.h"

namespace ks {
namespace {

using VHS = TypeVersionHostServeur;
using VHC = TypeVersionHostClient;

// Bytes of ATaille zeros with AMorceaux (offset, hexadecimal bytes) in place.
QByteArray Octets(int ATaille, std::initializer_list<std::pair<int, const char*>> AMorceaux) {
  // Starting from zeros means that the gaps between the pieces are checked too. The replacement
  // has the length of the piece, so the total size stays ATaille as long as the piece fits.
  QByteArray o(ATaille, '\0');
  for (const auto& [position, hexa] : AMorceaux) {
    const QByteArray b = QByteArray::fromHex(hexa);
    o.replace(position, b.size(), b);
  }
  return o;
}

// "Planning.kal", "serveur-é" (é is E9 in the ANSI code page), "KALOSTRENNIUM", "{AB}"
constexpr const char* NomFichierHexa = "0c506c616e6e696e672e6b616c";
// Nine characters make nine bytes, hence the length 09. In UTF-8 the last letter would take two
// bytes, so this text also shows that the code page is applied.
constexpr const char* HostHexa = "09736572766575722de9";
// 0d is 13, the number of letters that follow.
constexpr const char* ApplicationHexa = "0d4b414c4f535452454e4e49554d";
constexpr const char* IdentifiantHexa = "047b41427d";
// The components 7, 1, 2, 3 as four little-endian integers, 16 bytes in all.
constexpr const char* VersionHexa = "07000000010000000200000003000000";

// Every field gets a value other than its default, so one that is lost on the way cannot pass
// unnoticed.
TEnvoiHostServeur Serveur() {
  TEnvoiHostServeur s;
  s.FNomFichier = QStringLiteral("Planning.kal");
  s.FHost = QStringLiteral("serveur-é");
  s.FPortTCP = 8080;  // 90 1F
  s.FNomApplication = QStringLiteral("KALOSTRENNIUM");
  s.FVersion = TypeVersion{7, 1, 2, 3};
  // Four different bytes reveal the byte order: 04030201 in the binary layouts, 16909060 in the
  // XML.
  s.FIdentServeurDonnees = 0x01020304;
  s.FIdentifiantBase = QStringLiteral("{AB}");
  s.FGenreProcess = TypeGenreProcess::GP_Serveur;
  // Must agree with the application name above, since the binary reads find the product again from
  // that name.
  s.FGenreProduit = TypeProduitQuarnSolvane::PQS_KS;
  s.FStrVersion = QStringLiteral("2024 (7.1)");
  s.FPaysDeDistribution = TypePaysDistribution::BELGIQUE;
  return s;
}

// Each case holds the complete expected buffer and says which optional fields its layout carries;
// the others must come back at their defaults.
TEST(EnvoiHostServeur, DispositionsBinairesOctetParOctet) {
  struct Cas {
    VHS Version;
    QByteArray Attendu;
    bool AvecApplication, AvecIdent, AvecIdentifiantBase;
  } const cas[] = {
      {VHS::VHS_HostServeurOldVM1, Octets(108, {{0, NomFichierHexa}, {51, HostHexa}, {84, "901f"}, {92, VersionHexa}}),
       false, false, false},
      {VHS::VHS_HostServeur1,
       Octets(360, {{0, NomFichierHexa}, {51, HostHexa}, {84, "901f"}, {88, ApplicationHexa}, {344, VersionHexa}}), true,
       false, false},
      {VHS::VHS_HostServeurOldVM,
       Octets(109, {{0, NomFichierHexa}, {51, HostHexa}, {83, "901f"}, {89, VersionHexa}, {105, "04030201"}}), false, true,
       false},
      {VHS::VHS_HostServeur2,
       Octets(361, {{0, NomFichierHexa}, {51, HostHexa}, {83, "901f"}, {85, ApplicationHexa}, {341, VersionHexa},
                    {357, "04030201"}}),
       true, true, false},
      {VHS::VHS_HostServeur3,
       Octets(402, {{0, NomFichierHexa}, {51, HostHexa}, {83, "901f"}, {85, ApplicationHexa}, {341, VersionHexa},
                    {357, "04030201"}, {361, IdentifiantHexa}}),
       true, true, true},
  };
  const TEnvoiHostServeur source = Serveur();
  for (const Cas& c : cas) {
    QByteArray octets;
    source.Serialiser(c.Version, octets);
    // Hexadecimal text makes a difference readable in the failure message, and a wrong size fails
    // as well.
    EXPECT_EQ(octets.toHex(), c.Attendu.toHex()) << int(c.Version);
    TEnvoiHostServeur lu;
    lu.FStrVersion = QStringLiteral("déjà");  // a display version known stays
    // Starts at a layout that none of the cases uses, so the comparison below proves that the read
    // has set it.
    VHS version = VHS::VHS_HostServeur;
    ASSERT_TRUE(lu.Deserialiser(octets, version)) << int(c.Version);
    EXPECT_EQ(version, c.Version);
    EXPECT_EQ(lu.FNomFichier, source.FNomFichier);
    EXPECT_EQ(lu.FHost, source.FHost);
    EXPECT_EQ(lu.FPortTCP, 8080);
    EXPECT_EQ(lu.FVersion, source.FVersion);
    // A layout without the name must leave the field empty, and the product then stays unassigned.
    EXPECT_EQ(lu.FNomApplication, c.AvecApplication ? source.FNomApplication : QString());
    // The product comes from the application name.
    EXPECT_EQ(lu.FGenreProduit, c.AvecApplication ? TypeProduitQuarnSolvane::PQS_KS : TypeProduitQuarnSolvane::PQS_NONASSIGNE);
    EXPECT_EQ(lu.FIdentServeurDonnees, c.AvecIdent ? 0x01020304u : 0u);
    EXPECT_EQ(lu.FIdentifiantBase, c.AvecIdentifiantBase ? source.FIdentifiantBase : QString());
  }
  QByteArray rien;
  // The listed layouts are 0 to 5, so 9 matches neither the XML branch nor a table entry and must
  // give no bytes.
  source.Serialiser(VHS(9), rien);
  EXPECT_TRUE(rien.isEmpty());
}

TEST(EnvoiHostServeur, TextesCoupesEtVersionAffichee) {
  TEnvoiHostServeur s = Serveur();
  // Both texts are longer than their slots: 40 characters for 31 and 45 for 40.
  s.FHost = QString(40, u'h');
  s.FIdentifiantBase = QString(45, u'i');
  for (VHS v : {VHS::VHS_HostServeurOldVM1, VHS::VHS_HostServeur1, VHS::VHS_HostServeurOldVM, VHS::VHS_HostServeur2,
                VHS::VHS_HostServeur3}) {
    QByteArray octets;
    s.Serialiser(v, octets);
    TEnvoiHostServeur lu;
    // The read writes the layout it found into v, which is a copy of the loop's value; it has to
    // be the same one, as the later test on v relies on it.
    ASSERT_TRUE(lu.Deserialiser(octets, v));
    EXPECT_EQ(lu.FHost, QString(31, u'h')) << int(v);
    // The one layout that has a slot for the base identifier.
    if (v == VHS::VHS_HostServeur3) {
      EXPECT_EQ(lu.FIdentifiantBase, QString(40, u'i'));
    }
  }
  // Without the application-information service the display version stays
  // empty; with it, it is that service's text for the version, product and kind.
  QByteArray octets;
  // This layout carries the application name, so the product is known when the label is requested.
  s.Serialiser(VHS::VHS_HostServeur2, octets);
  TEnvoiHostServeur sans;
  VHS v{};
  ASSERT_TRUE(sans.Deserialiser(octets, v));
  // Holds provided that no earlier test has left the service registered.
  EXPECT_TRUE(sans.FStrVersion.isEmpty());
  Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0}));
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
  TEnvoiHostServeur avec;
  // The kind has to be set by hand before the read, because a binary server descriptor does not
  // contain it. GP_Serveur leads to the data server kind expected below.
  avec.FGenreProcess = TypeGenreProcess::GP_Serveur;
  ASSERT_TRUE(avec.Deserialiser(octets, v));
  // 4 is the number of components read from the version block.
  EXPECT_EQ(avec.FStrVersion, information->LibelleVersionAutre(TypeVersion{7, 1, 2, 3}, 4, 0,
                                                               TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeProduitQuarnSolvane::PQS_KS));
  EXPECT_FALSE(avec.FStrVersion.isEmpty());
  // The dictionary is shared by the whole process, so the service must go before other tests rely
  // on an empty display version.
  TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
}

// The whole root element is compared as one string, which fixes the order of the elements as well
// as their values.
TEST(EnvoiHostServeur, XmlAllerRetourEtElementsRequis) {
  const TEnvoiHostServeur source = Serveur();
  QByteArray xml;
  source.Serialiser(VHS::VHS_HostServeur, xml);
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<Root><GenreProcess>GP_Serveur</GenreProcess><GenreProduit>PQS_KS</GenreProduit>"
                           "<NumeroVersion>7</NumeroVersion><NumeroVersion>1</NumeroVersion><NumeroVersion>2</"
                           "NumeroVersion><NumeroVersion>3</NumeroVersion><StrVersion>2024 (7.1)</StrVersion>"
                           "<PaysDistribution>BELGIQUE</PaysDistribution><NomFichier>Planning.kal</NomFichier>"
                           "<Host>serveur-\xc3\xa9</Host><PortTcp>8080</PortTcp><IdentServeurDonnees>16909060</"
                           "IdentServeurDonnees><IdentifiantBase>{AB}</IdentifiantBase></Root>"))
      << xml.constData();
  TEnvoiHostServeur lu;
  // A binary layout to begin with, so the check after the read shows that XML was recognised.
  VHS v = VHS::VHS_HostServeurOldVM1;
  ASSERT_TRUE(lu.Deserialiser(xml, v));
  EXPECT_EQ(v, VHS::VHS_HostServeur);
  QByteArray relu;
  lu.Serialiser(VHS::VHS_HostServeur, relu);
  // Equal bytes after a second writing show that no value present in the XML was lost or altered
  // by the read.
  EXPECT_EQ(relu, xml);

  // Missing required elements answer false, the present values kept.
  const QByteArray sansPort =
      "<?xml version=\"1.0\"?><Root><GenreProcess>GP_Serveur</GenreProcess><GenreProduit>PQS_KS</GenreProduit>"
      "<NomFichier>a</NomFichier><Host>h</Host><IdentServeurDonnees>1</IdentServeurDonnees>"
      "<IdentifiantBase>x</IdentifiantBase></Root>";
  TEnvoiHostServeur partiel;
  // The port is the one required element left out. The absence of version numbers is no reason for
  // refusal, as the second read shows.
  EXPECT_FALSE(partiel.Deserialiser(sansPort, v));
  EXPECT_EQ(partiel.FHost, QStringLiteral("h"));
  QByteArray avecPort = sansPort;
  avecPort.replace("<Host>", "<PortTcp>99</PortTcp><Host>");
  // Reads into the same object again; the only change is the added port, which turns the answer to
  // true.
  EXPECT_TRUE(partiel.Deserialiser(avecPort, v));  // PaysDistribution and StrVersion are optional
  EXPECT_EQ(partiel.FPortTCP, 99);
}

// A size of -1 marks the XML answer, whose length depends on its texts and is not checked.
TEST(EnvoiHostServeur, ReponseAuxDispositionsDuClient) {
  struct Cas {
    VHC Client;
    VHS Serveur;
    int Taille;
  } const cas[] = {{VHC::VHC_HostClientOldVM, VHS::VHS_HostServeurOldVM, 109},
                   {VHC::VHC_HostClientAvant2012, VHS::VHS_HostServeur2, 361},
                   {VHC::VHC_HostClientAvant2013, VHS::VHS_HostServeur2, 361},
                   {VHC::VHC_HostClient, VHS::VHS_HostServeur, -1}};
  for (const Cas& c : cas) {
    EXPECT_EQ(TEnvoiHostServeur::GetVersionDepuisClient(c.Client), c.Serveur);
    QByteArray reponse;
    Serveur().Serialiser(TEnvoiHostServeur::GetVersionDepuisClient(c.Client), reponse);
    if (c.Taille > 0) {
      EXPECT_EQ(reponse.size(), c.Taille);
    }
  }
}

TEST(EnvoiHostClient, DispositionsBinairesEtXml) {
  TEnvoiHostClient source;
  source.FGenreProcess = TypeGenreProcess::GP_Client;
  source.FGenreProduit = TypeProduitQuarnSolvane::PQS_KS;
  source.FHost = QStringLiteral("poste-01");
  // Two components, so the binary block must be completed with zeros while the XML keeps just two
  // elements.
  source.FVersion = TypeVersion{7, 1};
  // Written as unsigned decimals in the XML: 0x0100007F gives 16777343.
  source.FAdressesIpLocales = {0x0100007F, 0x0A01A8C0};
  source.FOptions.Inclure(TypeOptionLancement::OL_MiseAJour);
  // Length 08, then the eight characters of the host.
  const char* host = "08706f7374652d3031";
  const char* version = "07000000010000000000000000000000";
  struct Cas {
    VHC Version;
    QByteArray Attendu;
  } const cas[] = {
      {VHC::VHC_HostClientOldVM, Octets(53, {{0, "03"}, {1, host}, {37, version}})},
      {VHC::VHC_HostClientAvant2012, Octets(305, {{0, "03"}, {1, host}, {289, version}})},
      {VHC::VHC_HostClientAvant2013, Octets(306, {{0, "03"}, {1, "04"}, {2, host}, {290, version}})},
  };
  for (const Cas& c : cas) {
    QByteArray octets;
    source.Serialiser(c.Version, octets);
    EXPECT_EQ(octets.toHex(), c.Attendu.toHex()) << int(c.Version);
    TEnvoiHostClient lu;
    // Begins at the XML layout, which no binary case expects, so the read has to change it.
    VHC v = VHC::VHC_HostClient;
    ASSERT_TRUE(lu.Deserialiser(octets, v));
    EXPECT_EQ(v, c.Version);
    EXPECT_EQ(lu.FGenreProcess, TypeGenreProcess::GP_Client);
    EXPECT_EQ(lu.FGenreProduit, TypeProduitQuarnSolvane::PQS_NONASSIGNE);  // not taken back
    EXPECT_EQ(lu.FHost, source.FHost);
    // The zeros added by the writer come back as components.
    EXPECT_EQ(lu.FVersion, (TypeVersion{7, 1, 0, 0}));
  }
  QByteArray xml;
  source.Serialiser(VHC::VHC_HostClient, xml);
  EXPECT_TRUE(xml.contains("<Host>poste-01</Host><AdresseIpLocale>16777343</AdresseIpLocale>"
                           "<AdresseIpLocale>167880896</AdresseIpLocale><Options>;MAJ;</Options></Root>"))
      << xml.constData();
  TEnvoiHostClient lu;
  VHC v{};
  ASSERT_TRUE(lu.Deserialiser(xml, v));
  EXPECT_EQ(v, VHC::VHC_HostClient);
  EXPECT_EQ(lu.FAdressesIpLocales, source.FAdressesIpLocales);
  EXPECT_TRUE(lu.FOptions.Contient(TypeOptionLancement::OL_MiseAJour));
  // Unlike the binary layouts, the XML gives back the two components as they were.
  EXPECT_EQ(lu.FVersion, source.FVersion);
}

TEST(EnvoiHostClient, LecturesRefuseesEtOptions) {
  // Holds the elements a client read requires, so a case built on it is refused for what it adds
  // and not for a gap.
  const QByteArray tete = "<?xml version=\"1.0\"?><Root><GenreProcess>GP_Client</GenreProcess>"
                          "<GenreProduit>PQS_KS</GenreProduit><Host>p</Host>";
  // The pairs around a limit matter most: 64 addresses pass and 65 do not, and 256 version numbers
  // are one too many. 54 zeros lie one byte above the smallest binary layout. ";MAJX;" must not
  // count as the option, while ";X;MAJ;" must. In the last case the text alone fills the size
  // limit, so its tags carry it over.
  struct Cas {
    QByteArray Octets;
    bool Accepte;
    bool MiseAJour;
  } const cas[] = {
      {tete + "<Options>;X;MAJ;</Options></Root>", true, true},
      {tete + "<Options>;MAJX;</Options></Root>", true, false},
      {tete + "</Root>", true, false},
      {tete + "<NumeroVersion>x</NumeroVersion></Root>", false, false},
      {tete + "<AdresseIpLocale>-1</AdresseIpLocale></Root>", false, false},
      {tete + QByteArray("<NumeroVersion>1</NumeroVersion>").repeated(256) + "</Root>", false, false},
      {tete + QByteArray("<AdresseIpLocale>1</AdresseIpLocale>").repeated(65) + "</Root>", false, false},
      {tete + QByteArray("<AdresseIpLocale>1</AdresseIpLocale>").repeated(64) + "</Root>", true, false},
      {"<?xml version=\"1.0\"?><Root><GenreProcess>GP_Client</GenreProcess><Host>p</Host></Root>", false, false},
      {"<?xml version=\"1.0\"?><Root><Host>p</Root>", false, false},
      {"<?", false, false},
      {QByteArray(54, '\0'), false, false},
      {tete + "<StrVersion>" + QByteArray(102400, 'v') + "</StrVersion></Root>", false, false},
  };
  // Printed on failure to tell which case broke, as the cases have no names.
  int i = 0;
  for (const Cas& c : cas) {
    TEnvoiHostClient lu;
    VHC v{};
    EXPECT_EQ(lu.Deserialiser(c.Octets, v), c.Accepte) << i;
    // The option is compared for accepted buffers alone, since a refused read may stop before it
    // reaches the options.
    if (c.Accepte) {
      EXPECT_EQ(lu.FOptions.Contient(TypeOptionLancement::OL_MiseAJour), c.MiseAJour) << i;
    }
    ++i;
  }
  // A server does not read a client's sizes.
  TEnvoiHostServeur s;
  VHS vs{};
  // 306 is the size of a client layout and of no server layout, so the lookup finds nothing.
  EXPECT_FALSE(s.Deserialiser(QByteArray(306, '\0'), vs));
}

}  // namespace
}  // namespace ks
