/*
 * Checks the AES-128 and RC4 ciphers and the client/server block built on AES. Such a block is a
 * 40-byte header (vector, MD5 digest of the clear text, total size, clear size) followed by CBC
 * cipher text. Small helpers convert keys to bytes, make predictable clear texts and size the
 * output buffers. Results are compared with the starting text, with published vectors or with the
 * openssl command. For client/server blocks two refusals are told apart: inconsistent sizes raise
 * EExceptionChiffrement, while altered content gives a plain false.
 */
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "network/transport/ChiffrementClientServeur.h"
#include "network/transport/ChiffrementQuarn.h"

namespace ks {
namespace {

// Copies the 16 bytes in memory order, which is what a digest or a cipher vector is compared with;
// the printed form of a GUID orders them differently.
QByteArray OctetsDeCle(const TGUID& ACle) { return QByteArray(reinterpret_cast<const char*>(&ACle), 16); }

// AOctets must hold at least 16 bytes, as the copy does not check.
TGUID GuidDeOctets(const QByteArray& AOctets) {
  TGUID g;
  std::memcpy(&g, AOctets.constData(), 16);
  return g;
}

// The pattern depends only on the position, so a test can call this again with the same size
// instead of keeping the clear text: the bytes run 3, 10, 17 and so on, modulo 256.
QByteArray Clair(int ATaille) {
  QByteArray clair(ATaille, Qt::Uninitialized);
  for (int i = 0; i < ATaille; ++i) clair[i] = char(i * 7 + 3);
  return clair;
}

// Gives the cipher a buffer of exactly the size it announces, since one that is too small raises.
QByteArray ChiffrerCS(TChiffreurClientServeur& AChiffreur, const QByteArray& AClair) {
  QByteArray bloc(TChiffreurClientServeur::TailleApresChiffrement(int32_t(AClair.size())), '\0');
  AChiffreur.Chiffrer(AClair.constData(), int32_t(AClair.size()), bloc.data(), int32_t(bloc.size()));
  return bloc;
}

// Runs the openssl command with AArguments over AEntree; false when it failed.
bool Openssl(const QStringList& AArguments, const QByteArray& AEntree, QByteArray& ASortie) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), AArguments);
  if (!p.waitForStarted()) return false;
  p.write(AEntree);
  // Without the end of input openssl would go on waiting for data, and waitForFinished would run
  // into its timeout.
  p.closeWriteChannel();
  if (!p.waitForFinished()) return false;
  // Filled before the exit code is looked at, so ASortie may hold partial output when the result
  // is false.
  ASortie = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(Chiffrement, TaillesDesBlocs) {
  // Padding goes to the next multiple of 16, a full 16 bytes more when the size is already one,
  // and the header adds 40: 122 gives 128, then 168; 48 gives 64, then 104.
  struct Cas {
    int32_t Clair, Padding, Bloc;
  } const cas[] = {{0, 16, 56}, {15, 16, 56}, {16, 32, 72}, {48, 64, 104}, {122, 128, 168}};
  for (const Cas& c : cas) {
    EXPECT_EQ(TChiffreurAES128::TailleAvecPadding(c.Clair), c.Padding) << c.Clair;
    EXPECT_EQ(TChiffreurClientServeur::TailleApresChiffrement(c.Clair), c.Bloc) << c.Clair;
  }
}

TEST(Chiffrement, ExceptionEtSesDeuxMessages) {
  EXPECT_EQ(EExceptionChiffrement(0).Message(), QStringLiteral("Échec de l'opération de chiffrement"));
  // Only the start is compared: the code on eight hexadecimal digits. The description after the
  // colon is left free.
  const QString avecCode = EExceptionChiffrement(0x12345).Message();
  EXPECT_TRUE(avecCode.startsWith(QStringLiteral("Échec de l'opération de chiffrement (0x00012345) : "))) << avecCode.toStdString();
}

TEST(Chiffrement, AES128CleDeTexteAleatoireEtModes) {
  // The key of a text is the MD5 digest of its UTF-8 bytes.
  TChiffreurAES128 deTexte(QStringLiteral("clé"), CRYPT_MODE_CBC);
  EXPECT_EQ(OctetsDeCle(deTexte.Cle()), HacherMD5Chaine(QStringLiteral("clé")));
  EXPECT_EQ(deTexte.Mode(), CRYPT_MODE_CBC);
  // Built without a key or a text, each object draws its own key, so the two must differ.
  TChiffreurAES128 a(CRYPT_MODE_CBC), b(CRYPT_MODE_CBC);
  EXPECT_NE(a.Cle(), b.Cle());
  EXPECT_THROW(TChiffreurAES128(QStringLiteral("k"), 7), EExceptionChiffrement);

  for (uint32_t mode : {CRYPT_MODE_CBC, CRYPT_MODE_ECB}) {
    TChiffreurAES128 c(a.Cle(), mode);
    // Set once for the six lengths: Dechiffrer, called right after Chiffrer, has to start from
    // this vector again and not from a chaining state left by the enciphering.
    c.SetVecteurInitialisation(TChiffreurAES128::GenererVecteurInitialisation());
    for (int n : {0, 1, 15, 16, 17, 100}) {
      const QByteArray clair = Clair(n);
      const QByteArray chiffre = c.Chiffrer(clair);
      ASSERT_EQ(chiffre.size(), TChiffreurAES128::TailleAvecPadding(n));
      EXPECT_EQ(c.Dechiffrer(chiffre), clair) << mode << " " << n;
    }
    // 3 bytes are padded to 16, so a buffer of 15 is one byte short.
    QByteArray petit(15, '\0');
    EXPECT_THROW(c.Chiffrer("abc", 3, petit.data(), 15), EExceptionChiffrement);
  }
  // A wrong key or a truncated cipher text is refused.
  const QByteArray chiffre = a.Chiffrer(Clair(40));
  QByteArray sortie(chiffre.size(), '\0');
  // 40 bytes are enciphered into 48; 47 is no longer a whole number of 16-byte blocks.
  int32_t taille = int32_t(chiffre.size()) - 1;
  EXPECT_FALSE(a.TryDechiffrer(chiffre.constData(), sortie.data(), taille));
  // Under a wrong key the padding check refuses the text, except for the
  // chance in about 256 that the last block ends in valid padding: either
  // way the clear text never comes back.
  try {
    EXPECT_NE(b.Dechiffrer(chiffre), Clair(40));
  } catch (const EExceptionChiffrement&) {
  }
}

TEST(Chiffrement, VecteursDInitialisationJamaisRepetes) {
  // Drawn in pools: across several refills, and in a forked child, which
  // must not hand out the vectors its parent still holds.
  std::set<QByteArray> vus;
  for (int i = 0; i < 200; ++i) {
    const QByteArray v = OctetsDeCle(TChiffreurAES128::GenererVecteurInitialisation());
    EXPECT_NE(v, QByteArray(16, '\0'));
    EXPECT_TRUE(vus.insert(v).second) << i;
  }
  // After fork the child's memory is its own, so its vector has to come back through a pipe.
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    const TGUID v = TChiffreurAES128::GenererVecteurInitialisation();
    // _exit leaves without running the exit handlers or flushing the buffers inherited from the
    // parent, and keeps the child from going on with the remaining tests.
    _exit(write(tube[1], &v, sizeof v) == sizeof v ? 0 : 1);
  }
  // With its own write end closed, the parent's read returns at once if the child dies without
  // writing, instead of blocking.
  close(tube[1]);
  // Drawn after the fork, from the same pool position the child inherited: a plain copy of the
  // pool would give both the same vector.
  const QByteArray duParent = OctetsDeCle(TChiffreurAES128::GenererVecteurInitialisation());
  TGUID v{};
  const bool lu = read(tube[0], &v, sizeof v) == sizeof v;
  close(tube[0]);
  int etat = 0;
  // The child is reaped before the assertion, which returns from the test when it fails.
  waitpid(enfant, &etat, 0);
  ASSERT_TRUE(lu && WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  EXPECT_NE(OctetsDeCle(v), duParent);
  EXPECT_EQ(vus.count(OctetsDeCle(v)), 0u);
}

// RC4 keystreams of the published test vectors (key 0x0102...10, offsets 0,
// 16, 240, 256 and 4096), enciphering zeros.
TEST(Chiffrement, RC4VecteursPublies) {
  const TGUID cle = GuidDeOctets(QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));
  TChiffreurRC4 rc4(cle);
  EXPECT_EQ(rc4.Cle(), cle);
  // RC4 combines the text with its keystream by exclusive or, so zeros bring out the keystream
  // itself. 4112 is 4096 + 16, just enough for the last vector.
  const QByteArray zeros(4112, '\0');
  QByteArray flux(zeros.size(), '\0');
  rc4.Chiffrer(zeros.constData(), int32_t(zeros.size()), flux.data(), int32_t(flux.size()));
  struct Cas {
    int Position;
    const char* Hexa;
  } const cas[] = {{0, "9ac7cc9a609d1ef7b2932899cde41b97"},
                   {16, "5248c4959014126a6e8a84f11d1a9e1c"},
                   {240, "065902e4b620f6cc36c8589f66432f2b"},
                   {256, "d39d566bc6bce3010768151549f3873f"},
                   {4096, "a36a4c301ae8ac13610ccbc12256cacc"}};
  for (const Cas& c : cas) EXPECT_EQ(flux.mid(c.Position, 16).toHex(), QByteArray(c.Hexa)) << c.Position;
  // Each call starts again from the key; deciphering is the same operation.
  QByteArray retour(flux.size(), '\0');
  ASSERT_TRUE(rc4.TryDechiffrer(flux.constData(), retour.data(), int32_t(flux.size())));
  EXPECT_EQ(retour, zeros);
  // Input and output sizes must be equal: even a larger output is refused.
  EXPECT_THROW(rc4.Chiffrer(zeros.constData(), 4, retour.data(), 5), EExceptionChiffrement);
  TChiffreurRC4 deTexte(QStringLiteral("clé"));
  EXPECT_EQ(OctetsDeCle(deTexte.Cle()), HacherMD5Chaine(QStringLiteral("clé")));
}

TEST(ChiffrementClientServeur, EnteteOctetParOctetEtAllerRetour) {
  TChiffreurClientServeur c(QStringLiteral("clé de session"));
  const QByteArray clair = Clair(122);
  const QByteArray bloc = ChiffrerCS(c, clair);
  ASSERT_EQ(bloc.size(), 168);
  // The digest is that of the clear text, not of the cipher text. The two sizes after it are
  // little-endian: 168 is a8 and 122 is 7a.
  EXPECT_EQ(bloc.mid(16, 16), HacherMD5Tampon(clair.constData(), clair.size()));
  EXPECT_EQ(bloc.mid(32, 4), QByteArray::fromHex("a8000000"));
  EXPECT_EQ(bloc.mid(36, 4), QByteArray::fromHex("7a000000"));
  // The clear size is read from the header without any key, so a caller can size its buffer before
  // deciphering.
  EXPECT_EQ(TChiffreurClientServeur::TailleApresDechiffrement(bloc.constData(), int32_t(bloc.size())), 122);

  // A fresh vector each time: two different blocks that both decipher.
  const QByteArray autre = ChiffrerCS(c, clair);
  EXPECT_NE(autre.left(16), bloc.left(16));
  EXPECT_NE(autre.mid(40), bloc.mid(40));
  for (const QByteArray& b : {bloc, autre}) {
    QByteArray sortie(122, '\0');
    ASSERT_TRUE(c.TryDechiffrer(b.constData(), int32_t(b.size()), sortie.data(), 122));
    EXPECT_EQ(sortie, clair);
    // Read into a buffer made by the cipher: the same bytes, the padding's room kept.
    QByteArray fait;
    ASSERT_TRUE(c.TryDechiffrer(b.constData(), int32_t(b.size()), fait));
    EXPECT_EQ(fait, clair);
    EXPECT_GE(fait.capacity(), 128);
  }
  // Another object of the same key text reads it; another key text does not.
  TChiffreurClientServeur meme(QStringLiteral("clé de session"));
  // Differs by one capital letter: the key text is taken exactly as given.
  TChiffreurClientServeur autreCle(QStringLiteral("clé de Session"));
  QByteArray sortie(122, 'z');
  EXPECT_TRUE(meme.TryDechiffrer(bloc.constData(), int32_t(bloc.size()), sortie.data(), 122));
  sortie.fill('z');
  EXPECT_FALSE(autreCle.TryDechiffrer(bloc.constData(), int32_t(bloc.size()), sortie.data(), 122));
  EXPECT_EQ(sortie, QByteArray(122, 'z'));  // untouched

  QByteArray vide = ChiffrerCS(c, QByteArray());
  EXPECT_EQ(vide.size(), 56);
  // An empty text still has one block of padding, 40 + 16 = 56 bytes, and deciphers into an output
  // of size 0.
  EXPECT_TRUE(c.TryDechiffrer(vide.constData(), 56, sortie.data(), 0));
}

TEST(ChiffrementClientServeur, BlocsRefuses) {
  TChiffreurClientServeur c(QStringLiteral("k"));
  const QByteArray bloc = ChiffrerCS(c, Clair(50));  // 104 bytes
  // Header refusals raise.
  EXPECT_THROW(TChiffreurClientServeur::TailleApresDechiffrement(bloc.constData(), 39), EExceptionChiffrement);
  EXPECT_THROW(TChiffreurClientServeur::TailleApresDechiffrement(bloc.constData(), 103), EExceptionChiffrement);
  // The block is 104 bytes, 0x68, for 50 clear bytes. A total of 0x69 disagrees with the real
  // length; a clear size of 0x40 would need 80 bytes of cipher text, not 64; the last two are -1
  // and the largest int32_t, where adding the padding would overflow.
  struct CasEntete {
    int Position;
    const char* Octets;
  } const entetes[] = {{32, "69000000"}, {36, "40000000"}, {36, "ffffffff"}, {36, "ffffff7f"}};
  for (const CasEntete& e : entetes) {
    QByteArray faux = bloc;
    faux.replace(e.Position, 4, QByteArray::fromHex(e.Octets));
    EXPECT_THROW(TChiffreurClientServeur::TailleApresDechiffrement(faux.constData(), int32_t(faux.size())),
                 EExceptionChiffrement)
        << e.Octets;
  }
  QByteArray sortie(50, '\0');
  // The output must have room for the 50 bytes the header states; 49 raises and does not return
  // false.
  EXPECT_THROW(c.TryDechiffrer(bloc.constData(), int32_t(bloc.size()), sortie.data(), 49), EExceptionChiffrement);
  QByteArray rien;
  EXPECT_THROW(c.TryDechiffrer(bloc.constData(), 103, rien), EExceptionChiffrement);
  QByteArray petit(10, '\0');
  EXPECT_THROW(c.Chiffrer("abc", 3, petit.data(), 10), EExceptionChiffrement);

  // One changed byte anywhere but the sizes: a plain false, the output untouched.
  for (int i : {0, 15, 16, 31, 40, 60, 87, 88, 103}) {
    QByteArray faux = bloc;
    faux[i] = char(faux[i] ^ 0x01);
    sortie.fill('u');
    EXPECT_FALSE(c.TryDechiffrer(faux.constData(), int32_t(faux.size()), sortie.data(), 50)) << i;
    EXPECT_EQ(sortie, QByteArray(50, 'u')) << i;
    // Unlike the caller's fixed buffer, which keeps its content, this form empties the array on
    // failure.
    QByteArray fait("reste");
    EXPECT_FALSE(c.TryDechiffrer(faux.constData(), int32_t(faux.size()), fait)) << i;
    EXPECT_TRUE(fait.isEmpty()) << i;
  }
}

TEST(ChiffrementClientServeur, TextesDeCle) {
  const QString logins = TChiffreurClientServeur::TexteCleLogins(QStringLiteral("Éric.Dupont"), QStringLiteral("ADMIN"));
  // The literals are split because a hexadecimal escape takes all the hex digits that follow:
  // "\x1F" directly before "admin" would swallow the a and the d.
  EXPECT_EQ(logins, QStringLiteral("\x02") + QStringLiteral("eric.dupont\x1F") + QStringLiteral("admin\x02"));
  EXPECT_EQ(TChiffreurClientServeur::TexteCleLogins(QStringLiteral("éric.dupont"), QStringLiteral("admin")), logins);
  const QString quatre = TChiffreurClientServeur::TexteCleIdentifiants(
      QStringLiteral("Éric"), QStringLiteral("Secret"), QStringLiteral("Ext"), QStringLiteral("mdp"));
  EXPECT_EQ(quatre, QStringLiteral("\x02Éric\x1ESecret\x1F") + QStringLiteral("Ext\x1Emdp\x02"));
  // The four-part text keeps case and accents, unlike the login text above, so "éric" and "Éric"
  // lead to different keys.
  EXPECT_NE(TChiffreurClientServeur::TexteCleIdentifiants(QStringLiteral("éric"), QStringLiteral("Secret"),
                                                         QStringLiteral("Ext"), QStringLiteral("mdp")),
            quatre);

  // The credential forms build the same ciphers as their key texts.
  TypeLoginChiffre login, loginEtendu;
  ChiffrerChaine(QStringLiteral("Éric.Dupont"), login.FValeurChiffree);
  ChiffrerChaine(QStringLiteral("ADMIN"), loginEtendu.FValeurChiffree);
  // mdpEtendu is never set and must count as an empty text, the QString() passed below.
  TypeMotDePasseChiffre mdp, mdpEtendu;
  mdp.SetValeurEnClair(QStringLiteral("Secret"));
  TChiffreurClientServeur parLogins(login, loginEtendu);
  TChiffreurClientServeur parTexte(logins);
  const QByteArray bloc = ChiffrerCS(parLogins, Clair(20));
  QByteArray sortie(20, '\0');
  EXPECT_TRUE(parTexte.TryDechiffrer(bloc.constData(), int32_t(bloc.size()), sortie.data(), 20));
  TChiffreurClientServeur parQuatre(login, mdp, loginEtendu, mdpEtendu);
  TChiffreurClientServeur quatreTexte(TChiffreurClientServeur::TexteCleIdentifiants(
      QStringLiteral("Éric.Dupont"), QStringLiteral("Secret"), QStringLiteral("ADMIN"), QString()));
  const QByteArray bloc4 = ChiffrerCS(parQuatre, Clair(20));
  EXPECT_TRUE(quatreTexte.TryDechiffrer(bloc4.constData(), int32_t(bloc4.size()), sortie.data(), 20));
  EXPECT_FALSE(parTexte.TryDechiffrer(bloc4.constData(), int32_t(bloc4.size()), sortie.data(), 20));
}

TEST(ChiffrementClientServeur, BlocsDePreuve) {
  uint8_t a[16], b[16];
  GenererBlocAleatoire16(a);
  GenererBlocAleatoire16(b);
  EXPECT_NE(std::memcmp(a, b, 16), 0);
  uint8_t valeur[16], positions[16], bloc[32];
  for (int i = 0; i < 16; ++i) {
    // The positions come out as 31, 29, down to 1, all different, so no value overwrites another:
    // i = 0 has 0xFF, whose low five bits are 31, and puts 0xA0 in bloc[31].
    valeur[i] = uint8_t(0xA0 + i);
    positions[i] = uint8_t(0xE0 | (31 - 2 * i));  // only the low five bits count
  }
  GenererBlocPreuve32(bloc, valeur, positions);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[31 - 2 * i], valeur[i]) << i;
}

// Interoperability with another implementation of the same algorithms: the
// openssl command deciphers the cipher text of a block with the block's key
// and vector, and a cipher text it makes, behind a header written here,
// deciphers with our cipher.
TEST(ChiffrementClientServeur, InteroperabiliteOpenssl) {
  if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) GTEST_SKIP() << "no openssl command";
  const QString texteCle = QStringLiteral("clé de session 42");
  const QString cleHexa = QString::fromLatin1(HacherMD5Chaine(texteCle).toHex());
  TChiffreurClientServeur c(texteCle);
  const QByteArray clair = Clair(1000);
  const QByteArray bloc = ChiffrerCS(c, clair);
  QByteArray sortie;
  // openssl receives the raw key, the MD5 digest of the key text, and the vector from the block's
  // first 16 bytes; the cipher text starts after the 40-byte header. It also strips the padding,
  // which must therefore follow its convention.
  ASSERT_TRUE(Openssl({QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"),
                       cleHexa, QStringLiteral("-iv"), QString::fromLatin1(bloc.left(16).toHex())},
                      bloc.mid(40), sortie));
  EXPECT_EQ(sortie, clair);

  const QByteArray vecteur = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  const QByteArray clair2 = Clair(333);
  QByteArray chiffre;
  ASSERT_TRUE(Openssl({QStringLiteral("enc"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"), cleHexa,
                       QStringLiteral("-iv"), QString::fromLatin1(vecteur.toHex())},
                      clair2, chiffre));
  ASSERT_EQ(chiffre.size(), 336);
  // Sizes worked out by hand: 333 is 0x14d, and the total is 40 + 336 = 376, 0x178, both written
  // low byte first.
  QByteArray bloc2 = vecteur + HacherMD5Tampon(clair2.constData(), clair2.size()) +
                     QByteArray::fromHex("78010000") + QByteArray::fromHex("4d010000") + chiffre;
  QByteArray relu(333, '\0');
  ASSERT_TRUE(c.TryDechiffrer(bloc2.constData(), int32_t(bloc2.size()), relu.data(), 333));
  EXPECT_EQ(relu, clair2);
}

}  // namespace
}  // namespace ks
