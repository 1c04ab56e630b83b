/*
 * Checks certificate objects and folder-backed stores against the openssl command, which makes the
 * test certificates and also supplies the expected DER form, thumbprint and signature. Three
 * certificates and their keys are generated once per suite into a shared temporary folder. Tests
 * read them from there through their DER form, or copy them into a store under a temporary root of
 * their own, where modes and files can be changed freely. Refusals are checked by the text of the
 * exception raised, mostly by its prefix with the error code.
 */
#include "core/system/Certificats.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "core/objects/Exception.h"
#include "core/system/Hachage.h"

namespace ks {
namespace {

// Runs the openssl command; its standard output, or nothing when it failed.
bool OpensslCertificats(const QStringList& AArguments, QByteArray* ASortie = nullptr) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), AArguments);
  // A program that cannot be started, as when openssl is not on the PATH, ends here with false;
  // one that hangs is given up after 60 seconds.
  if (!p.waitForStarted() || !p.waitForFinished(60000)) return false;
  // The output is copied before the exit code is looked at, so callers must go by the returned
  // bool and not by what ASortie holds.
  if (ASortie) *ASortie = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray LireFichierCertificatEssai(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mask keeps the permission bits, at most 07777, so the 0xFFFFFFFF given when stat fails can
// never equal an expected mode and a missing file fails the comparison.
uint32_t ModeFichierCertificat(const QString& AChemin) {
  struct stat etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? uint32_t(etat.st_mode & 07777) : 0xFFFFFFFF;
}

// Certificates made once by the openssl command: an authority without
// extended key usage, a client's certificate, one with both usages, each with
// its PEM key.
class Certificats : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dossier = new QTemporaryDir;
    const QString d = Dossier->path();
    struct TCasCertificat {
      const char* Nom;
      const char* Sujet;
      const char* Usages;  // nullptr: no extended key usage
    };
    // The organisation of "double" contains a comma, which the subject tests need to see a value
    // put between quotes.
    for (const TCasCertificat& c : {TCasCertificat{"autorite", "/C=FR/O=Quarn Solvane/CN=Autorite essai", nullptr},
                                    TCasCertificat{"client", "/C=FR/O=Quarn Solvane/CN=client.ks", "clientAuth"},
                                    TCasCertificat{"double", "/C=FR/O=Quarn, Solvane/CN=double.ks",
                                                   "clientAuth,serverAuth"}}) {
      QStringList arguments{"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", c.Sujet,
                            "-keyout", d + "/" + c.Nom + ".key", "-out", d + "/" + c.Nom + ".pem"};
      if (c.Usages) arguments << "-addext" << QStringLiteral("extendedKeyUsage=%1").arg(c.Usages);
      // The call stands to the left of && so that each certificate is attempted even after a
      // failure, while one failure is enough to keep Pret false.
      Pret = OpensslCertificats(arguments) && Pret;
    }
  }
  static void TearDownTestSuite() {
    // Destroying the QTemporaryDir also removes the folder from the disk, with the certificates
    // and keys in it.
    delete Dossier;
    Dossier = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test works on certificates
  // that were not made.
  void SetUp() override { ASSERT_TRUE(Pret) << "openssl could not make the test certificates"; }

  static QString Fichier(const QString& ANom) { return Dossier->path() + u'/' + ANom; }
  // The certificate ANom (PEM file), read through its DER form.
  static Ptr<ICertificat> Charger(const QString& ANom) {
    QByteArray der;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failure der may be empty, which Deserialiser refuses with an exception.
    EXPECT_TRUE(OpensslCertificats({"x509", "-in", Fichier(ANom + ".pem"), "-outform", "der"}, &der));
    Ptr<ICertificat> certificat;
    CreerCertificat(certificat);
    certificat->Deserialiser(der);
    return certificat;
  }
  // A store folder holding the certificate ANom and its key, as an
  // administrator installs them (the files copied, the PEM form kept).
  static QString MagasinInstalle(QTemporaryDir& ARacine, const QString& ANomMagasin, const QString& ANom) {
    const QString magasin = ARacine.path() + u'/' + ANomMagasin;
    QDir().mkpath(magasin);
    // Both copies keep the same base name, ANom.cer beside ANom.key; the signing test expects the
    // store to give the certificate its key from such a pair.
    QFile::copy(Fichier(ANom + ".pem"), magasin + u'/' + ANom + ".cer");
    QFile::copy(Fichier(ANom + ".key"), magasin + u'/' + ANom + ".key");
    return magasin;
  }

  static QTemporaryDir* Dossier;
  static bool Pret;
};
QTemporaryDir* Certificats::Dossier = nullptr;
// Must start true, since SetUpTestSuite only combines results into it with &&.
bool Certificats::Pret = true;

// Gives the message of the Exception raised by AAction, or an empty string when nothing is raised,
// so a startsWith check on a prefix also fails when the refusal did not happen. Exceptions of
// other types pass through and fail the test.
QString MessageDeCertificat(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const Exception& E) {
    return E.Message();
  }
  return {};
}

TEST_F(Certificats, UsagesSujetsEtDatesDesCertificats) {
  struct TCas {
    const char* Nom;
    uint8_t Usages;
    const char* X500;
    const char* Simple;
  };
  for (const TCas& c : {TCas{"autorite", 0, "C=FR, O=Quarn Solvane, CN=Autorite essai", "FR, Quarn Solvane, Autorite essai"},
                        TCas{"client", cUsageAuthentificationClient, "C=FR, O=Quarn Solvane, CN=client.ks",
                             "FR, Quarn Solvane, client.ks"},
                        TCas{"double", cUsageAuthentificationClient | cUsageAuthentificationServeur,
                             "C=FR, O=\"Quarn, Solvane\", CN=double.ks", "FR, \"Quarn, Solvane\", double.ks"}}) {
    SCOPED_TRACE(c.Nom);
    const Ptr<ICertificat> certificat = Charger(c.Nom);
    EXPECT_EQ(certificat->GetUsages(), c.Usages);
    QString sujet;
    // The returned length counts one more than the characters of the text, so an empty subject
    // answers 1, as the empty certificate below shows.
    EXPECT_EQ(certificat->GetSujet(CERT_X500_NAME_STR, sujet), int32_t(sujet.size()) + 1);
    EXPECT_EQ(sujet, c.X500);
    certificat->GetSujet(CERT_SIMPLE_NAME_STR, sujet);
    EXPECT_EQ(sujet, c.Simple);
    certificat->GetSujet(CERT_OID_NAME_STR, sujet);
    EXPECT_TRUE(sujet.startsWith("2.5.4.6=FR, 2.5.4.10=")) << sujet.toStdString();
    // Two days of validity from now (UTC).
    const double maintenant = 25569.0 + double(QDateTime::currentSecsSinceEpoch()) / 86400.0;
    // Dates are counted in days, with the Unix epoch at 25569; 120.0 / 86400.0 therefore allows
    // two minutes between the making of the certificate and this check.
    EXPECT_NEAR(certificat->GetDateDebutValidite().Valeur, maintenant, 120.0 / 86400.0);
    // One second is about 1.2e-5 day, so a tolerance of 1e-6 requires the two days to be exact to
    // the second.
    EXPECT_NEAR(certificat->GetDateFinValidite().Valeur - certificat->GetDateDebutValidite().Valeur, 2.0, 1e-6);
  }
  Ptr<ICertificat> vide;
  CreerCertificat(vide);
  // Filled beforehand so that the empty result below proves the call overwrote it.
  QString sujet = "x";
  EXPECT_EQ(vide->GetSujet(CERT_X500_NAME_STR, sujet), 1);
  EXPECT_EQ(sujet, "");
  EXPECT_EQ(vide->GetUsages(), 0);
}

TEST_F(Certificats, EmpreinteEtFormeDerCommeOpenssl) {
  const Ptr<ICertificat> certificat = Charger("double");
  TypeEmpreinteSha1 empreinte;
  certificat->GetEmpreinteSha1(empreinte);
  QByteArray sortie;
  ASSERT_TRUE(OpensslCertificats({"x509", "-in", Fichier("double.pem"), "-noout", "-fingerprint", "-sha1"}, &sortie));
  // openssl prints a label, "=", then pairs of digits separated by ":"; taking what follows "="
  // and dropping the colons leaves the 40 digits of a 20-byte SHA-1.
  const QString attendue = QString::fromLatin1(sortie.trimmed()).section(u'=', 1).remove(u':');
  EXPECT_EQ(EmpreinteSha1EnHexa(empreinte), attendue);
  EXPECT_EQ(HexaEnEmpreinteSha1(attendue), empreinte);

  QByteArray der, attenduDer;
  certificat->Serialiser(der);
  ASSERT_TRUE(OpensslCertificats({"x509", "-in", Fichier("double.pem"), "-outform", "der"}, &attenduDer));
  EXPECT_EQ(der, attenduDer);
}

TEST_F(Certificats, DesOctetsQuiNeSontPasUnCertificatSontRefuses) {
  const Ptr<ICertificat> certificat = Charger("client");
  QByteArray der;
  certificat->Serialiser(der);
  // Covers empty input, plain text, a DER form one byte short, one with a byte too many, and PEM.
  // The extra byte shows that the whole input must be consumed; PEM is refused here although a
  // store accepts it in its .cer files.
  for (const QByteArray& mauvais : {QByteArray(), QByteArray("pas un certificat"), der.left(der.size() - 1),
                                    der + QByteArray("\0", 1), LireFichierCertificatEssai(Fichier("client.pem"))}) {
    const QString message = MessageDeCertificat([&] { certificat->Deserialiser(mauvais); });
    EXPECT_TRUE(message.startsWith("Erreur de désérialisation d'un certificat [0x")) << message.toStdString();
  }
  QByteArray encore;
  certificat->Serialiser(encore);
  EXPECT_EQ(encore, der) << "a refused read keeps the certificate held";

  Ptr<ICertificat> vide;
  CreerCertificat(vide);
  EXPECT_TRUE(MessageDeCertificat([&] { vide->Serialiser(der); }).startsWith("Erreur de sérialisation d'un certificat [0x"));
  TypeEmpreinteSha1 empreinte;
  EXPECT_TRUE(MessageDeCertificat([&] { vide->GetEmpreinteSha1(empreinte); })
                  .startsWith("Erreur d'évaluation de l'empreinte numérique d'un certificat [0x"));
  // A thumbprint's text of the wrong size.
  EXPECT_EQ(MessageDeCertificat([] { HexaEnEmpreinteSha1(QString(38, u'A')); }), "Valeur héxadécimale incorrecte");
}

TEST_F(Certificats, SignerDonneLaSignatureDOpensslRetournee) {
  QTemporaryDir racine;
  MagasinInstalle(racine, "Perso", "double");
  Ptr<IMagasinCertificats> magasin;
  OuvrirMagasinCertificatsDans(racine.path(), "Perso", magasin);
  std::vector<Ptr<ICertificat>> certificats;
  magasin->GetCertificats(certificats);
  // Fatal, because the element at index 0 is used right after.
  ASSERT_EQ(certificats.size(), 1u);
  bool cle = false;
  EXPECT_TRUE(certificats[0]->AClePrivee(cle));
  EXPECT_TRUE(cle);

  const QByteArray donnees("Les données à signer\n");
  QFile f(racine.filePath("donnees"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(donnees);
  // Closing writes out the buffered bytes; the openssl process started next reads this file from
  // the disk.
  f.close();
  QByteArray attendue;
  // An RSA signature made this way has no random part, so the two results can be compared byte for
  // byte.
  ASSERT_TRUE(OpensslCertificats({"dgst", "-sha1", "-sign", Fichier("double.key"), racine.filePath("donnees")}, &attendue));
  // openssl writes the most significant byte first, while Signer is expected to give the opposite
  // order.
  std::reverse(attendue.begin(), attendue.end());
  QByteArray signature;
  certificats[0]->Signer(donnees, signature);
  // A 2048-bit RSA key gives signatures of 2048 / 8 = 256 bytes.
  EXPECT_EQ(signature.size(), 256);
  EXPECT_EQ(signature, attendue);

  // Without key, or with the key of another certificate.
  const Ptr<ICertificat> sansCle = Charger("client");
  EXPECT_TRUE(MessageDeCertificat([&] { sansCle->Signer(donnees, signature); })
                  .startsWith("Impossible d'accéder à la clé privée du certificat (0x00000002) : "));
  // This key file exists but belongs to another certificate, so the refusal must come from the
  // mismatch and not from an absent file.
  sansCle->GetContexte()->FichierClePrivee = Fichier("double.key");
  EXPECT_TRUE(MessageDeCertificat([&] { sansCle->Signer(donnees, signature); })
                  .startsWith("Impossible d'accéder à la clé privée du certificat (0x"));
}

TEST_F(Certificats, UnMagasinAjouteEnumereEtTrouve) {
  QTemporaryDir racine;
  MagasinInstalle(racine, "Import", "double");
  Ptr<IMagasinCertificats> import, mien;
  OuvrirMagasinCertificatsDans(racine.path(), "Import", import);
  // The lower-case name must lead to the folder "MY", which does not exist yet under this root.
  OuvrirMagasinCertificatsDans(racine.path(), "my", mien);
  ASSERT_EQ(mien->GetHandle()->Dossier, racine.path() + "/MY") << "a store of the platform is made on first opening";
  EXPECT_EQ(ModeFichierCertificat(racine.path() + "/MY"), 0700u);
  // MagasinInstalle made this folder with default rights, so 0700 shows that opening a store also
  // tightens an existing folder.
  EXPECT_EQ(ModeFichierCertificat(racine.path() + "/Import"), 0700u) << "a store is made its owner's alone";

  std::vector<Ptr<ICertificat>> importes;
  import->GetCertificats(importes);
  ASSERT_EQ(importes.size(), 1u);
  Ptr<ICertificat> double_, autorite;
  // This text grants read access to a further group, yet the key and certificate files are
  // expected at 0600 below.
  mien->AjouterCertificat(importes[0].get(), "D:AI(A;;GA;;;SY)(A;;GA;;;BA)(A;;GR;;;BU)", double_);
  mien->AjouterCertificat(Charger("autorite").get(), "", autorite);
  // The same certificate again replaces it.
  Ptr<ICertificat> encore;
  mien->AjouterCertificat(importes[0].get(), "", encore);

  TypeEmpreinteSha1 empreinteDouble, empreinteAutorite;
  double_->GetEmpreinteSha1(empreinteDouble);
  autorite->GetEmpreinteSha1(empreinteAutorite);
  const QString nomDouble = EmpreinteSha1EnHexa(empreinteDouble), nomAutorite = EmpreinteSha1EnHexa(empreinteAutorite);
  // Files are named after the thumbprint. Three are expected after three additions: "double" was
  // added twice under the same name, and "autorite" came without a key, so it has no .key file.
  QStringList attendus{nomDouble + ".cer", nomDouble + ".key", nomAutorite + ".cer"};
  attendus.sort();
  EXPECT_EQ(QDir(racine.path() + "/MY").entryList(QDir::Files, QDir::Name), attendus);
  EXPECT_EQ(ModeFichierCertificat(racine.path() + "/MY/" + nomDouble + ".key"), 0600u);
  EXPECT_EQ(ModeFichierCertificat(racine.path() + "/MY/" + nomDouble + ".cer"), 0600u);

  std::vector<Ptr<ICertificat>> tous;
  mien->GetCertificats(tous);
  ASSERT_EQ(tous.size(), 2u);
  // Keys are generated anew on each run, so the order of the two thumbprints varies; the
  // certificates are expected in the order of their file names.
  const bool doublePremier = nomDouble < nomAutorite;
  const Ptr<ICertificat>& avecCle = tous[doublePremier ? 0 : 1];
  const Ptr<ICertificat>& sansCle = tous[doublePremier ? 1 : 0];
  bool cle = false;
  EXPECT_TRUE(avecCle->AClePrivee(cle));
  EXPECT_TRUE(cle);
  // Preset to true so that the false expected below can only come from the call.
  cle = true;
  EXPECT_TRUE(sansCle->AClePrivee(cle)) << "a certificate without key answers true";
  EXPECT_FALSE(cle);

  Ptr<ICertificat> trouve;
  mien->ChercherParEmpreinte(empreinteAutorite, trouve);
  ASSERT_TRUE(trouve);
  TypeEmpreinteSha1 e;
  trouve->GetEmpreinteSha1(e);
  EXPECT_EQ(e, empreinteAutorite);
  // The search must ignore case and match a part of the subject; trouve still holds the other
  // certificate, which has to be replaced.
  mien->ChercherParSujet("DOUBLE.KS", trouve);
  ASSERT_TRUE(trouve);
  trouve->GetEmpreinteSha1(e);
  EXPECT_EQ(e, empreinteDouble);
  // trouve holds a certificate from the search before, so a search that finds nothing must clear
  // it.
  mien->ChercherParEmpreinte(TypeEmpreinteSha1{}, trouve);
  EXPECT_FALSE(trouve);
  mien->ChercherParSujet("absent.ks", trouve);
  EXPECT_FALSE(trouve);

  // A file that is no certificate is left out; an empty store object finds nothing.
  QFile bruit(racine.path() + "/MY/bruit.cer");
  ASSERT_TRUE(bruit.open(QIODevice::WriteOnly));
  bruit.write("bruit");
  bruit.close();
  // tous already holds two certificates; a size of 2 afterwards shows that the list is replaced
  // and not appended to.
  mien->GetCertificats(tous);
  EXPECT_EQ(tous.size(), 2u);
  Ptr<IMagasinCertificats> vide;
  CreerMagasinCertificats(vide);
  vide->GetCertificats(tous);
  EXPECT_TRUE(tous.empty());
  EXPECT_TRUE(MessageDeCertificat([&] { vide->AjouterCertificat(autorite.get(), "", trouve); })
                  .startsWith("Échec de l'ajout d'un certificat dans un magasin de certificats [0x00000016] : "));
}

TEST_F(Certificats, UnMagasinInconnuOuUnNomDeCheminNeSOuvrePas) {
  QTemporaryDir racine;
  Ptr<IMagasinCertificats> magasin;
  // An unknown name gets a code of its own; a name with a path in it, an empty one and one
  // starting with a dot share the other.
  for (const auto& [nom, code] : {std::pair{"Inconnu", "00000002"}, std::pair{"../MY", "00000016"},
                                  std::pair{"", "00000016"}, std::pair{".cache", "00000016"}}) {
    // nom is copied by an init capture because a structured binding cannot be captured directly
    // before C++20.
    const QString message =
        MessageDeCertificat([&, nom = nom] { OuvrirMagasinCertificatsDans(racine.path(), nom, magasin); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible d'ouvrir le magasin de certificats \"%1\" [0x%2] : ")
                                       .arg(nom, code)))
        << message.toStdString();
    EXPECT_FALSE(magasin);
  }
  // Unlike "MY", a name the platform does not know must not create a folder when it is opened.
  EXPECT_FALSE(QDir(racine.path() + "/Inconnu").exists());
}

TEST_F(Certificats, DroitsDesTextesDeSecurite) {
  struct TCas {
    const char* Sddl;
    uint32_t Mode;  // 0: refused
  };
  // Mode 0 can mark a refusal because no accepted text in this table gives it.
  for (const TCas& c : {TCas{"D:NO_ACCESS_CONTROL", 0660}, TCas{"D:(D;;GA;;;NU)(A;;GA;;;WD)", 0660},
                        TCas{"D:AI(A;;GA;;;SY)(A;;GA;;;BA)(A;;GR;;;BU)", 0600}, TCas{"D:(A;;GX;;;BU)", 0},
                        TCas{"D:", 0}, TCas{"", 0}}) {
    SCOPED_TRACE(c.Sddl);
    Ptr<IDroitsWindows> droits;
    const QString message = MessageDeCertificat([&] { CreerDroitsWindows(c.Sddl, true, droits); });
    if (!c.Mode) {
      EXPECT_TRUE(message.startsWith("Le descripteur de sécurité n'a pas pu être créé [0x00000016] : "))
          << message.toStdString();
      EXPECT_FALSE(droits);
      continue;
    }
    ASSERT_TRUE(droits);
    EXPECT_EQ(droits->GetDescripteurSecurite()->Mode, c.Mode);
    EXPECT_EQ(droits->GetDescripteurSecurite()->Proprietaire, ::geteuid());
    EXPECT_EQ(droits->GetAttributsSecurite()->Descripteur, droits->GetDescripteurSecurite());
    EXPECT_TRUE(droits->GetAttributsSecurite()->HeriterHandle);
  }

  // A private key never gets more than its owner's rights.
  QTemporaryDir racine;
  MagasinInstalle(racine, "Perso", "double");
  Ptr<IMagasinCertificats> magasin;
  OuvrirMagasinCertificatsDans(racine.path(), "Perso", magasin);
  std::vector<Ptr<ICertificat>> certificats;
  magasin->GetCertificats(certificats);
  ASSERT_EQ(certificats.size(), 1u);
  const QString cle = certificats[0]->GetContexte()->FichierClePrivee;
  ::chmod(QFile::encodeName(cle).constData(), 0400);
  // The same text gives 0660 in the table above; a key file must end at 0600 instead. Starting
  // from 0400 shows that the call really changed the mode.
  certificats[0]->AffecterDroitsClePrivee("D:NO_ACCESS_CONTROL");
  EXPECT_EQ(ModeFichierCertificat(cle), 0600u);
  EXPECT_TRUE(MessageDeCertificat([&] { certificats[0]->AffecterDroitsClePrivee("D:(A;;GX;;;BU)"); })
                  .startsWith("Impossible de modifier les droits du conteneur de la clé privée du certificat importé "
                              "[0x00000016] : "));
  EXPECT_TRUE(MessageDeCertificat([&] { Charger("client")->AffecterDroitsClePrivee("D:NO_ACCESS_CONTROL"); })
                  .startsWith("Impossible de modifier les droits du conteneur de la clé privée du certificat importé "
                              "[0x00000002] : "));
}

}  // namespace
}  // namespace ks
