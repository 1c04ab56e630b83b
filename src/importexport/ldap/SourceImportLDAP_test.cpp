/*
 * Runs the directory source against a real slapd started for the tests, then checks how the LDAP
 * import views store their options. TAnnuaireEssai writes certificates, schema, configuration and
 * entries into a temporary folder, loads them with slapadd and only then starts the server. The
 * Annuaire fixture shares one such server between its tests, which only read from it. Its Source
 * builds a source bound to that server, and its Importer runs a whole import and returns the rows
 * as text. The test that kills its server starts one of its own, and the view tests need none.
 */
#include "importexport/ldap/SourceImportLDAP.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/testing/ProgressionTest.h"
#include "core/testing/ServeurHttpTest.h"
#include "core/options/Proprietes.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/ldap/ViewsImportLDAP.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace source_import_ldap_test {

using essai::TImportEssai;
using test::TChiffreurValeursEssai;

// A slapd of its own, on free loopback ports (ldap:// and ldaps://), from a
// temporary folder: the core, cosine, inetorgperson and nis schemas and a
// small one of ours (a Boolean attribute), an mdb database loaded with
// slapadd, a test authority and the server's certificate made here.
class TAnnuaireEssai {
 public:
  // Builds everything in order: the files first, then the database, then the server. The
  // constructor does not throw for a failed load or a silent server, so a caller checks Erreur()
  // before using the object.
  explicit TAnnuaireEssai(int32_t ANombreComptes, int32_t ATailleDescription = 0) {
    EcrireCertificats();
    QFile schema(Chemin("ks.schema"));
    schema.open(QIODevice::WriteOnly);
    schema.write(
        "attributetype ( 1.3.6.1.4.1.99999.1.1 NAME 'ksActif' EQUALITY booleanMatch "
        "SYNTAX 1.3.6.1.4.1.1466.115.121.1.7 SINGLE-VALUE )\n"
        "objectclass ( 1.3.6.1.4.1.99999.2.1 NAME 'ksCompte' SUP top AUXILIARY MAY ( ksActif $ cn ) )\n");
    schema.close();
    // The mdb backend does not create its directory, so it has to exist before slapadd runs.
    QDir().mkpath(Chemin("db"));
    QFile configuration(Chemin("slapd.conf"));
    configuration.open(QIODevice::WriteOnly);
    QString texte;
    // The order matters: inetorgperson and nis build on definitions from the schemas included
    // before them.
    for (const char* s : {"core", "cosine", "inetorgperson", "nis"})
      texte += QStringLiteral("include /etc/ldap/schema/%1.schema\n").arg(QString::fromUtf8(s));
    texte += QStringLiteral("include %1\n").arg(Chemin("ks.schema"));
    // One arg() call fills every %1 with the folder's path. "sizelimit unlimited" lifts slapd's
    // default limit, which would otherwise cut the search over 3000 entries short, and the read
    // access given to everyone is what lets the anonymous case find its entry.
    texte += QStringLiteral(
                 "modulepath /usr/lib/ldap\nmoduleload back_mdb\npidfile %1/slapd.pid\n"
                 "TLSCACertificateFile %1/autorite.pem\nTLSCertificateFile %1/serveur.pem\n"
                 "TLSCertificateKeyFile %1/serveur.key\nsizelimit unlimited\naccess to * by * read\n"
                 "database mdb\nmaxsize 104857600\nsuffix \"dc=essai,dc=test\"\n"
                 "rootdn \"cn=admin,dc=essai,dc=test\"\nrootpw secret\ndirectory %1/db\n"
                 "access to * by * read\n")
                 .arg(FDossier.path());
    configuration.write(texte.toUtf8());
    // Closing flushes the text to disk, where slapadd and slapd, being separate processes, read
    // it.
    configuration.close();

    QByteArray ldif =
        "dn: dc=essai,dc=test\nobjectClass: dcObject\nobjectClass: organization\ndc: essai\no: Essai\n\n"
        "dn: ou=people,dc=essai,dc=test\nobjectClass: organizationalUnit\nou: people\n\n"
        "dn: uid=lecteur,ou=people,dc=essai,dc=test\nobjectClass: inetOrgPerson\nuid: lecteur\ncn: Lecteur\n"
        "sn: Lecteur\nuserPassword: motdepasse\n\n";
    // Padding that makes the result of a search large: 3000 entries of 4000 characters carry
    // 12,000,000 bytes of descriptions. With the default 0 no description is written at all.
    const QByteArray description(ATailleDescription, 'x');
    for (int32_t i = 1; i <= ANombreComptes; ++i) {
      // Padded to three digits but never cut: 1 gives "a001", 12 gives "a012" and 3000 gives
      // "a3000". Every name starts with "a", so "uid=a*" selects these accounts and leaves
      // "lecteur" out.
      const QByteArray uid = "a" + QByteArray::number(i).rightJustified(3, '0');
      // uidNumber is put above 2^32 so that the conversion to the low 32 bits shows: account 2
      // holds 4294967298 and is read as 2. ksActif is TRUE for odd numbers and FALSE for even
      // ones, so a001 gives "VRAI" and a002 "FAUX".
      ldif += "dn: uid=" + uid + ",ou=people,dc=essai,dc=test\nobjectClass: inetOrgPerson\nobjectClass: "
              "posixAccount\nobjectClass: ksCompte\nuid: " + uid + "\ncn: Compte " + uid + "\nsn: Nom" + uid +
              "\nuidNumber: " + QByteArray::number(4294967296LL + i) + "\ngidNumber: 100\nhomeDirectory: /home/" +
              uid + "\nksActif: " + (i % 2 ? "TRUE" : "FALSE") + "\n";
      // Only the first account has several values for one attribute and a binary one; the double
      // colon marks a base64 value in LDIF.
      if (i == 1) ldif += "mail: premier@essai.test\nmail: deuxieme@essai.test\nmail: troisieme@essai.test\n"
                          "jpegPhoto:: /9j/4AAQ\n";
      if (ATailleDescription > 0) ldif += "description: " + description + "\n";
      // A blank line ends an LDIF record; without it the next "dn:" would fall inside this entry.
      ldif += "\n";
    }
    QFile fichierLdif(Chemin("donnees.ldif"));
    fichierLdif.open(QIODevice::WriteOnly);
    fichierLdif.write(ldif);
    fichierLdif.close();
    QProcess slapadd;
    slapadd.start(QStringLiteral("/usr/sbin/slapadd"),
                  {QStringLiteral("-f"), Chemin("slapd.conf"), QStringLiteral("-l"), Chemin("donnees.ldif")});
    // waitForFinished also returns false when slapadd cannot be started or runs longer than 60
    // seconds. In these cases the server is not started, and Arreter later finds nothing to end.
    if (!slapadd.waitForFinished(60000) || slapadd.exitCode() != 0) {
      FErreur = QString::fromUtf8(slapadd.readAllStandardError());
      return;
    }
    FPort = PortLibre();
    FPortTls = PortLibre();
    // Both settings must come before start(). The merged output goes to a file, so nobody has to
    // read a pipe while the server runs.
    FServeur.setProcessChannelMode(QProcess::MergedChannels);
    FServeur.setStandardOutputFile(Chemin("slapd.log"));
    // The -d option, even at level 0, keeps slapd in the foreground. It would otherwise fork away,
    // and FServeur.kill() would no longer reach the process that serves the connections.
    FServeur.start(QStringLiteral("/usr/sbin/slapd"),
                   {QStringLiteral("-f"), Chemin("slapd.conf"), QStringLiteral("-h"),
                    QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(FPort).arg(FPortTls),
                    QStringLiteral("-d"), QStringLiteral("0")});
    // At most 200 tries with a pause of 50 ms, so about 10 seconds. The return on the first answer
    // leaves FErreur empty, and leaving the loop any other way sets it.
    for (int essai = 0; essai < 200; ++essai) {
      if (Repond(FPort)) return;
      if (FServeur.state() == QProcess::NotRunning) break;
      QThread::msleep(50);
    }
    FErreur = QStringLiteral("slapd ne répond pas");
  }
  ~TAnnuaireEssai() { Arreter(); }
  TAnnuaireEssai(const TAnnuaireEssai&) = delete;
  TAnnuaireEssai& operator=(const TAnnuaireEssai&) = delete;

  // Ends the server by its process id.
  void Arreter() {
    // May be called more than once: the interrupted search calls it in mid-run and the destructor
    // calls it again, when the state is already NotRunning. kill() gives slapd no chance to end
    // its connections in an orderly way, and the wait of up to 5 seconds lets the process be gone
    // before the caller goes on.
    if (FServeur.state() != QProcess::NotRunning) {
      FServeur.kill();
      FServeur.waitForFinished(5000);
    }
  }
  const QString& Erreur() const { return FErreur; }
  QString Url(bool ATls = false) const {
    return ATls ? QStringLiteral("LDAPS://127.0.0.1:%1/").arg(FPortTls) : QStringLiteral("LDAP://127.0.0.1:%1/").arg(FPort);
  }
  QString Autorite() const { return Chemin("autorite.pem"); }
  QString Chemin(const char* ANom) const { return FDossier.filePath(QString::fromUtf8(ANom)); }

 private:
  // Listens for a moment to obtain a port number, then closes the socket so that slapd can bind
  // the port itself.
  static uint16_t PortLibre() {
    uint16_t port = 0;
    const int ecoute = test::EcouterBoucleLocale(1, port);
    if (ecoute >= 0) close(ecoute);
    return port;
  }
  // Tells whether something accepts TCP connections on the port; no LDAP message is sent. On
  // loopback a port without a listener refuses at once, so the caller sets the pace of the tries.
  static bool Repond(uint16_t APort) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse = {};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adresse.sin_port = htons(APort);
    const bool connecte = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    if (s >= 0) close(s);
    return connecte;
  }
  // Writes the test authority, the server's certificate and key, and an unrelated authority. It
  // has to run before slapd starts, since slapd.conf names three of these files.
  void EcrireCertificats() {
    EVP_PKEY* cleAutorite = EVP_EC_gen("P-256");
    EVP_PKEY* cleServeur = EVP_EC_gen("P-256");
    // Makes a signed certificate, which the caller frees. With a null AEmetteur the certificate is
    // its own issuer, and ACleEmetteur must then be its own key.
    auto certificat = [](EVP_PKEY* ACle, const char* ANom, X509* AEmetteur, EVP_PKEY* ACleEmetteur,
                         std::initializer_list<std::pair<int, const char*>> AExtensions) {
      X509* c = X509_new();
      // The field counts from zero, so 2 means X.509 version 3, the version that allows
      // extensions.
      X509_set_version(c, 2);
      // An issuer must not reuse a serial number: the self-issued authority takes 1 and the
      // certificate it signs takes 2.
      ASN1_INTEGER_set(X509_get_serialNumber(c), AEmetteur ? 2 : 1);
      // Valid from one hour ago to one hour ahead. The certificates are made anew for each server,
      // so a short life is enough.
      X509_gmtime_adj(X509_getm_notBefore(c), -3600);
      X509_gmtime_adj(X509_getm_notAfter(c), 3600);
      X509_set_pubkey(c, ACle);
      // This pointer belongs to the certificate, so adding an entry changes the subject in place
      // and nothing is freed here.
      X509_NAME* nom = X509_get_subject_name(c);
      X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ANom), -1, -1, 0);
      // The name is copied, so the subject must already hold its CN; otherwise a self-issued
      // certificate would get an empty issuer.
      X509_set_issuer_name(c, AEmetteur ? X509_get_subject_name(AEmetteur) : nom);
      X509V3_CTX contexte;
      X509V3_set_ctx_nodb(&contexte);
      X509V3_set_ctx(&contexte, AEmetteur ? AEmetteur : c, c, nullptr, nullptr, 0);
      for (const auto& [nid, valeur] : AExtensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &contexte, nid, valeur);
        // X509_add_ext stores a copy, which is why the extension is freed right after.
        X509_add_ext(c, extension, -1);
        X509_EXTENSION_free(extension);
      }
      // Signing comes last because the signature covers all the fields above; a later change would
      // make it invalid.
      X509_sign(c, ACleEmetteur, EVP_sha256());
      return c;
    };
    X509* autorite = certificat(cleAutorite, "Autorite essai", nullptr, cleAutorite,
                                {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "keyCertSign"}});
    X509* serveur = certificat(cleServeur, "127.0.0.1", autorite, cleAutorite,
                               {{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "CA:FALSE"}});
    auto ecrire = [this](const char* ANom, auto AEcrire) {
      if (FILE* f = std::fopen(QFile::encodeName(Chemin(ANom)).constData(), "w")) {
        AEcrire(f);
        std::fclose(f);
      }
    };
    ecrire("autorite.pem", [&](FILE* f) { PEM_write_X509(f, autorite); });
    // An authority that signed nothing here.
    X509* autre = certificat(cleServeur, "Autre autorite", nullptr, cleServeur,
                             {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "keyCertSign"}});
    // A well-formed authority whose name is not the issuer's name in serveur.pem, so no chain
    // leads from the server's certificate to it.
    ecrire("autre.pem", [&](FILE* f) { PEM_write_X509(f, autre); });
    X509_free(autre);
    ecrire("serveur.pem", [&](FILE* f) { PEM_write_X509(f, serveur); });
    // Without a cipher the key is written unencrypted, so slapd can load it without asking for a
    // passphrase.
    ecrire("serveur.key", [&](FILE* f) { PEM_write_PrivateKey(f, cleServeur, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(autorite);
    X509_free(serveur);
    EVP_PKEY_free(cleAutorite);
    EVP_PKEY_free(cleServeur);
  }

  // Declared first and so destroyed last: the folder is removed only after the process object that
  // uses its files is gone.
  QTemporaryDir FDossier;
  QProcess FServeur;
  uint16_t FPort = 0;
  uint16_t FPortTls = 0;
  QString FErreur;
};

const QString kRacine = QStringLiteral("ou=people,dc=essai,dc=test");
// This account lies under kRacine itself, so a search without a filter finds it too, along with
// the root entry.
const QString kLecteur = QStringLiteral("uid=lecteur,ou=people,dc=essai,dc=test");

// One server with accounts a001 to a012 serves all the tests of the fixture, so a test must not
// stop it or change its data. SetUp fails each test with the server's own message if it did not
// start.
struct Annuaire : ::testing::Test {
  static void SetUpTestSuite() { annuaire = new TAnnuaireEssai(12); }
  static void TearDownTestSuite() {
    delete annuaire;
    annuaire = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(annuaire->Erreur().isEmpty()) << annuaire->Erreur().toStdString(); }

  // A source that binds as kLecteur with the right password and trusts the test authority; ATls
  // chooses LDAPS, otherwise the connection goes through StartTLS.
  static std::unique_ptr<TSourceImportLDAP> Source(const QString& AFiltre, bool ATls = false) {
    auto source = std::make_unique<TSourceImportLDAP>(kLecteur, AFiltre, kRacine, annuaire->Url(ATls),
                                                      QStringLiteral("motdepasse"));
    source->SetFichierAutorites(annuaire->Autorite());
    return source;
  }
  // The rows of a run over ACorrespondance's columns, through a test import
  // with a text field per column.
  static std::vector<QStringList> Importer(TSourceImportLDAP& ASource, const QStringList& AColonnes,
                                           IProgression* AProgression = nullptr) {
    QStringList journal;
    std::vector<QStringList> lignes;
    // Creates one text field per column, named after the attribute, so that the pairing below can
    // find each field by its column's name.
    auto import = CreerImportExport<TImportEssai>(nullptr, journal, [&](TImportEssai& AImport) {
      for (const QString& c : AColonnes) AImport.AjouterChamp(std::make_unique<TChampImportString>(c, false));
    });
    TCorrespondanceImport correspondance(true);
    for (const QString& c : AColonnes) correspondance.Associer(c, import->ChercherChampParNomRef(c));
    import->SurValiderTuple = [&](int32_t) {
      QStringList ligne;
      // Values are taken in the order of AColonnes, so index i of a row belongs to column i
      // whatever order the import uses.
      for (const QString& c : AColonnes)
        ligne.append(static_cast<TChampImportString*>(import->ChercherChampParNomRef(c))->Val());
      lignes.push_back(ligne);
    };
    // Set before the run, null included, so a source does not keep the progress object of an
    // earlier call. An exception from the run passes through to the test, and the rows gathered so
    // far are lost.
    ASource.SetProgression(AProgression);
    import->LancerImport(ASource, correspondance, {});
    return lignes;
  }

  static TAnnuaireEssai* annuaire;
  essai::TReglagesChampsEssai reglages;
};
TAnnuaireEssai* Annuaire::annuaire = nullptr;

TEST_F(Annuaire, EntriesAreImportedOverStartTlsWithTheirValuesConverted) {
  auto source = Source(QStringLiteral("(uid=a001)"));
  const auto lignes = Importer(*source, {"uid", "mail", "ksActif", "uidNumber", "jpegPhoto", "createTimestamp",
                                         "telephoneNumber"});
  ASSERT_EQ(lignes.size(), 1u);
  const QStringList& l = lignes[0];
  EXPECT_EQ(l[0], "a001");
  EXPECT_EQ(l[1], "premier@essai.test");  // the first of three values
  EXPECT_EQ(l[2], "VRAI");
  EXPECT_EQ(l[3], "1");  // 2^32 + 1: its low 32 bits
  EXPECT_EQ(l[4], "Chaine d'octets.");
  // slapadd stamps createTimestamp on each entry as it loads it, and the load has just taken
  // place, hence today's date.
  EXPECT_EQ(l[5], DateToStr(Today(), TChampImportExport::FormatSettings()));
  EXPECT_EQ(l[6], "");  // missing from the entry
}

TEST_F(Annuaire, TheConnectionIsSecuredUnlessClearIsAsked) {
  struct TCas {
    const char* Nom;
    bool Tls;
    bool Anonyme;
    bool Clair;
    const char* MotDePasse;
    bool Reussit;
  };
  // Each row changes one aspect of the connection. The anonymous row keeps a login but an empty
  // password, and the last row goes through StartTLS correctly, so that only the bind can refuse
  // it.
  const TCas cas[] = {
      {"LDAPS", true, false, false, "motdepasse", true},
      {"anonymous over StartTLS", false, true, false, "", true},
      {"clear, allowed", false, false, true, "motdepasse", true},
      {"wrong password", false, false, false, "faux", false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TSourceImportLDAP source(kLecteur, QStringLiteral("uid=a002"), kRacine, annuaire->Url(c.Tls),
                             QString::fromUtf8(c.MotDePasse));
    source.SetFichierAutorites(annuaire->Autorite());
    source.SetConnexionAnonyme(c.Anonyme);
    source.SetSansChiffrement(c.Clair);
    if (c.Reussit) {
      const auto lignes = Importer(source, {"ksActif"});
      ASSERT_EQ(lignes.size(), 1u);
      EXPECT_EQ(lignes[0][0], "FAUX");
    } else {
      EXPECT_THROW(Importer(source, {"uid"}), EErreurRechercheLDAP);
    }
  }
  // Without the authority, the server's certificate is refused.
  TSourceImportLDAP inconnu(kLecteur, {}, kRacine, annuaire->Url(true), QStringLiteral("motdepasse"));
  // A valid file with the wrong authority. LDAPS and StartTLS are both tried because they verify
  // the certificate at different moments: on connecting, or when the clear connection is upgraded.
  inconnu.SetFichierAutorites(annuaire->Chemin("autre.pem"));
  EXPECT_THROW(Importer(inconnu, {"uid"}), EErreurRechercheLDAP);
  TSourceImportLDAP inconnuStartTls(kLecteur, {}, kRacine, annuaire->Url(false), QStringLiteral("motdepasse"));
  inconnuStartTls.SetFichierAutorites(annuaire->Chemin("autre.pem"));
  EXPECT_THROW(Importer(inconnuStartTls, {"uid"}), EErreurRechercheLDAP);
}

TEST_F(Annuaire, TheFilterIsCheckedAndASizeLimitEndsNormally) {
  EXPECT_EQ(TSourceImportLDAP::FiltreSource("(uid=a*)"), "(&(objectclass=*)(uid=a*))");
  EXPECT_EQ(TSourceImportLDAP::FiltreSource("uid=a*"), "(&(objectclass=*)(uid=a*))");
  // The backslash has to be escaped as well, since it introduces the escapes themselves; each
  // special character becomes a backslash and its two hexadecimal digits.
  EXPECT_EQ(TSourceImportLDAP::EchapperValeurFiltre("a*(b)\\"), "a\\2A\\28b\\29\\5C");
  for (const char* filtre : {"(uid=a*)", "uid=a*"}) {
    SCOPED_TRACE(filtre);
    auto source = Source(QString::fromUtf8(filtre));
    EXPECT_EQ(Importer(*source, {"uid"}).size(), 12u);
  }
  // It starts with "(", so no parentheses are put around it: the source filter becomes
  // "(&(objectclass=*)(uid=a*)", with three opening and two closing ones.
  auto invalide = Source(QStringLiteral("(uid=a*"));
  EXPECT_THROW(Importer(*invalide, {"uid"}), EErreurRechercheLDAP);

  auto limitee = Source(QStringLiteral("(uid=a*)"));
  // Ten of the twelve matching accounts: the import must end without an error, and the progress
  // maximum must be 10 rather than 12.
  limitee->SetNombreLignes(10);
  Ptr<test::TProgressionTest> progression = Nouveau<test::TProgressionTest>();
  EXPECT_EQ(Importer(*limitee, {"uid"}, progression.get()).size(), 10u);
  EXPECT_EQ(progression->Max, 10u);
  // No limit is set here, so the default 0 reads everything. The same progress object is reused,
  // and its maximum has to move from 10 to 12.
  auto toutes = Source(QStringLiteral("(uid=a*)"));
  Importer(*toutes, {"uid"}, progression.get());
  EXPECT_EQ(progression->Max, 12u);
}

TEST_F(Annuaire, ClassesAndTheirAttributesComeFromTheSchema) {
  auto source = Source({});
  QStringList classes;
  // The classes come from the entries found, the root included: organizationalUnit is there only
  // because "ou=people" is itself part of the subtree.
  source->ListerObjectClasses(classes);
  for (const char* c : {"inetOrgPerson", "posixAccount", "ksCompte", "organizationalUnit"})
    EXPECT_TRUE(classes.contains(QString::fromUtf8(c), Qt::CaseInsensitive)) << c;
  // Thirteen entries have this class, the twelve accounts and the reader, yet it is listed once.
  EXPECT_EQ(classes.count(QStringLiteral("inetOrgPerson")), 1);

  source->InitialiserListeChamps({QStringLiteral("posixAccount"), QStringLiteral("ksCompte")});
  const QStringList champs = source->GetListeChamps();
  // Required first, then optional; "cn" once, paired with the first class.
  EXPECT_EQ(champs.mid(0, 5), (QStringList{"cn", "uid", "uidNumber", "gidNumber", "homeDirectory"}));
  // Both classes have "cn", required in posixAccount and optional in ksCompte. The order of the
  // list passed in decides which one it is paired with.
  EXPECT_EQ(champs.count(QStringLiteral("cn")), 1);
  EXPECT_TRUE(champs.contains(QStringLiteral("ksActif")));
  for (const TypeChampSelection& s : source->TousChampsSource())
    if (s.Champs == u"cn") EXPECT_EQ(s.Table, "posixAccount");

  TSourceImportLDAP refuse(kLecteur, {}, kRacine, annuaire->Url(), QStringLiteral("faux"));
  refuse.SetFichierAutorites(annuaire->Autorite());
  try {
    refuse.ListerObjectClasses(classes);
    // Reached only if the refused bind raised nothing; the test must not pass silently in that
    // case.
    ADD_FAILURE();
  } catch (const EErreurRechercheLDAP& e) {
    EXPECT_EQ(e.Message(), "Connexion impossible, vérifier les informations saisies.");
  }
}

TEST(AnnuaireArrete, AServerKilledDuringTheSearchEndsTheRunWithAnError) {
  // This test does not use the fixture, so it creates for itself the settings object that Annuaire
  // holds as a member.
  essai::TReglagesChampsEssai reglages;
  TAnnuaireEssai annuaire(3000, 4000);
  ASSERT_TRUE(annuaire.Erreur().isEmpty()) << annuaire.Erreur().toStdString();
  class TProgressionArret : public test::TProgressionTest {
    KS_CLASSE(TProgressionArret, test::TProgressionTest)
   public:
    explicit TProgressionArret(TAnnuaireEssai& AAnnuaire) : FAnnuaire(AAnnuaire) {}
    void SetValeur(uint32_t AValeur) override {
      Valeur = AValeur;
      // Stops the server from inside the import, at progress 5 of 3000, while the source still has
      // entries to read.
      if (AValeur == 5) FAnnuaire.Arreter();
    }
    TAnnuaireEssai& FAnnuaire;
  };
  Ptr<TProgressionArret> progression = Nouveau<TProgressionArret>(annuaire);
  TSourceImportLDAP source(kLecteur, QStringLiteral("(uid=a*)"), kRacine, annuaire.Url(),
                           QStringLiteral("motdepasse"));
  source.SetFichierAutorites(annuaire.Autorite());
  // The limit equals the number of accounts, so it cannot end the search normally before the
  // server is lost.
  source.SetNombreLignes(3000);
  EXPECT_THROW(Annuaire::Importer(source, {"uid"}, progression.get()), EErreurRechercheLDAP);
  // Shows that the run got as far as the kill, so the error is not one raised earlier, by the
  // connection or the bind.
  EXPECT_GE(progression->Valeur, 5u);
}

TEST(ViewsImportLDAP, AVersionOneFormatIsReadAndWrittenAsVersionTwo) {
  // Declared outside the block because the later steps write over the same properties, which shows
  // what is replaced and what is removed.
  TProprietes ecrit;
  {
    // The older password form is the test cipher's.
    TChiffreurValeursEssai chiffreur;
    // No VERSION is set in these properties, unlike in those EcrireOptions writes.
    TProprietes general;
    general.Affecter(QStringLiteral("URL"), TypeValeurProp(QStringLiteral("LDAP://annuaire/")));
    general.Affecter(QStringLiteral("LOGIN"), TypeValeurProp(QStringLiteral("cn=lecteur")));
    general.Affecter(QStringLiteral("MEMORISERMDP"), TypeValeurProp(true));
    const QByteArray ancien = TChiffreurValeursEssai::BlocAncien(QStringLiteral("secret"), 28);
    general.SetValeur(QStringLiteral("PWD"), TValeurProp::CreateBlob(ancien.constData(), int32_t(ancien.size())),
                      true);
    TViewImportSimulationLDAP vue;
    vue.LireOptions(general);
    EXPECT_EQ(vue.ViewSourceLDAP().FLogin.GetValeurEnClair(), "cn=lecteur");
    EXPECT_EQ(vue.ViewSourceLDAP().FPwd.GetValeurEnClair(), "secret");
    // The properties say nothing about anonymity or encryption, so these two lines fix what their
    // absence means: anonymous is true and a connection in clear is false.
    EXPECT_TRUE(vue.ViewSourceLDAP().FAnonyme);
    EXPECT_FALSE(vue.ViewSourceLDAP().FSansChiffrement);
    vue.EcrireOptions(ecrit);
    EXPECT_EQ(ecrit.Get(QStringLiteral("VERSION"), int32_t(0)), 2);
    // The login too is no longer stored as plain text, although the view gives it back in clear.
    EXPECT_NE(ecrit.Get(QStringLiteral("LOGIN"), QString()), "cn=lecteur");
    EXPECT_TRUE(ecrit.ProprieteExiste(QStringLiteral("PWD")));
  }
  // Version 2 with the program's cipher: read back as written.
  TViewImportSimulationLDAP vue;
  vue.ViewSourceLDAP().FLogin.SetValeurEnClair(QStringLiteral("cn=lecteur"));
  vue.ViewSourceLDAP().FPwd.SetValeurEnClair(QStringLiteral("secret"));
  vue.ViewSourceLDAP().FMemoPwd = true;
  vue.EcrireOptions(ecrit);
  EXPECT_FALSE(ecrit.Get(QStringLiteral("PWD"), QString()).contains(QStringLiteral("secret")));
  TViewImportSimulationLDAP relue;
  relue.LireOptions(ecrit);
  EXPECT_EQ(relue.ViewSourceLDAP().FLogin.GetValeurEnClair(), "cn=lecteur");
  EXPECT_EQ(relue.ViewSourceLDAP().FPwd.GetValeurEnClair(), "secret");

  // Not remembered: no password written, an old one removed.
  relue.ViewSourceLDAP().FMemoPwd = false;
  // Writes into properties that still hold PWD from the previous write, so leaving the password
  // out is not enough: the key must be deleted.
  relue.EcrireOptions(ecrit);
  EXPECT_FALSE(ecrit.ProprieteExiste(QStringLiteral("PWD")));
  TViewImportSimulationLDAP sansMotDePasse;
  sansMotDePasse.LireOptions(ecrit);
  EXPECT_TRUE(sansMotDePasse.ViewSourceLDAP().FPwd.FValeurChiffree.isEmpty());
}

TEST(ViewsImportLDAP, TheClassesOfATableAreNumberedFromZero) {
  TViewImportSimulationLDAP vue;
  TProprietes format;
  vue.ViewSourceLDAP().FObjet = {"inetOrgPerson", "posixAccount", "ksCompte"};
  vue.ViewSourceLDAP().FFiltre = QStringLiteral("uid=a*");
  vue.EcrireOptionsTable(format, QStringLiteral("ELEVES"));
  // The second write has one class where the first had three, so keys _1 and _2 must be removed;
  // left in place, they would be read back as classes of the table.
  vue.ViewSourceLDAP().FObjet = {"posixAccount"};
  vue.EcrireOptionsTable(format, QStringLiteral("ELEVES"));
  EXPECT_EQ(format.Get(QStringLiteral("REQUETES.OBJET_ELEVES_0"), QString()), "posixAccount");
  EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("REQUETES.OBJET_ELEVES_1")));
  EXPECT_FALSE(format.ProprieteExiste(QStringLiteral("REQUETES.OBJET_ELEVES_2")));

  TViewImportSimulationLDAP relue;
  TSourceImportLDAP& source = relue.ViewSourceLDAP().CreerSource();
  // The source is given three selectable columns before the options are read; the format then
  // pairs only two of them, uid and mail.
  source.AjouterChampSelectionnable(QStringLiteral("posixAccount"), QStringLiteral("uid"));
  source.AjouterChampSelectionnable(QStringLiteral("posixAccount"), QStringLiteral("cn"));
  source.AjouterChampSelectionnable(QStringLiteral("posixAccount"), QStringLiteral("mail"));
  format.Affecter(QStringLiteral("ELEVES.mail"), TypeValeurProp(QStringLiteral("EMAIL")));
  format.Affecter(QStringLiteral("ELEVES.uid"), TypeValeurProp(QStringLiteral("IDENTIFIANT")));
  relue.LireOptionsTable(format, QStringLiteral("ELEVES"));
  EXPECT_EQ(relue.ViewSourceLDAP().FObjet, QStringList{"posixAccount"});
  EXPECT_EQ(relue.ViewSourceLDAP().FFiltre, "uid=a*");
  // "cn" has no pairing in the format and is left out. The result follows the order in which the
  // columns were made selectable, not the order of the two assignments above, where mail came
  // first.
  EXPECT_EQ(source.GetListeChamps(), (QStringList{"uid", "mail"}));
}

}  // namespace source_import_ldap_test
}  // namespace ks
