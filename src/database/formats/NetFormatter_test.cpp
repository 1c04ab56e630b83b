/*
 * Checks the neutral formatter, the recognition of a format by its first word, and the codes
 * returned when a file is examined. Most tests load a few bytes into an in-memory bench and look
 * at the class found, the head values and the stream position afterwards. The file codes need real
 * files in a temporary folder, and the exclusive case needs a second process, run by
 * TDetenteurExclusif.
 */
#include "database/formats/NetFormatter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "core/system/FluxFichier.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/FormateursTest.h"
#include "database/testing/FichierNetBaseEssai.h"
#include "database/testing/NetFormatterEssai.h"

namespace ks {
namespace netformatter_test {
using essai::TNetFormatterEssai;
using essai::TNetFormatterEssaiRival;
using essai::TNetFormatterEssaiVide;

// A formatter that keeps every neutral answer of the base class.
class TNetFormatterNeutre : public TNetFormatter {
  KS_CLASSE(TNetFormatterNeutre, TNetFormatter)
 public:
  using TNetFormatter::TNetFormatter;
  // The one operation TNetFormatter leaves pure. Overriding it makes the class concrete, so that
  // CreerSurFormateur has something to create.
  int32_t LireEnteteFichier(TypeVersion&, uint8_t&) override { return -1; }
};

// Comparing names rather than pointers makes a failed check readable, and a null class can be
// compared too.
const char* NomDe(const TNetFormatterClass* AClasse) { return AClasse ? AClasse->ClassNameAscii() : "nil"; }

// A file of the test format: head of product 7, version 1.4.
QByteArray FichierEssai() { return QByteArray("SK\x07\x02\x01\x04", 6); }

// Holds AChemin open exclusively in another process until the object goes.
class TDetenteurExclusif {
 public:
  // Two pipes join the processes: FPret carries the child's report to the parent, FFin the
  // parent's order to finish. If either pipe or the fork fails, FTenu stays false.
  explicit TDetenteurExclusif(const QString& AChemin) {
    if (::pipe(FPret) != 0 || ::pipe(FFin) != 0) return;
    FEnfant = ::fork();
    if (FEnfant == 0) {
      // Stays 'x' unless the open succeeds, so the parent can tell a refusal from a held file.
      // After reporting 'o' the child blocks on FFin, which keeps its stream, and so the exclusive
      // hold, alive.
      char c = 'x';
      try {
        TFileStream flux(AChemin, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif);
        c = 'o';
        (void)!::write(FPret[1], &c, 1);
        (void)!::read(FFin[0], &c, 1);
      } catch (...) {
        // The child reports any failure to open through the pipe.
        (void)!::write(FPret[1], &c, 1);
      }
      ::_exit(0);
    }
    char c = 0;
    // The read blocks until the child has reported, so the file is already held when the
    // constructor returns with FTenu true.
    FTenu = FEnfant > 0 && ::read(FPret[0], &c, 1) == 1 && c == 'o';
  }
  ~TDetenteurExclusif() {
    if (FEnfant > 0) {
      // The byte is what wakes the child: closing the parent's end would not do it, since the
      // child inherited a write end of the same pipe. Waiting for its exit then ensures the file
      // is released before the destructor returns.
      const char c = 'f';
      (void)!::write(FFin[1], &c, 1);
      int statut = 0;
      ::waitpid(FEnfant, &statut, 0);
    }
    // Descriptors still at -1 were never opened.
    for (int fd : {FPret[0], FPret[1], FFin[0], FFin[1]})
      if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptors and wait for the same child a second time.
  TDetenteurExclusif(const TDetenteurExclusif&) = delete;
  TDetenteurExclusif& operator=(const TDetenteurExclusif&) = delete;
  bool Tenu() const { return FTenu; }

 private:
  int FPret[2] = {-1, -1};
  int FFin[2] = {-1, -1};
  pid_t FEnfant = -1;
  bool FTenu = false;
};

}  // namespace netformatter_test

using netformatter_test::NomDe;
using essai::TNetFormatterEssai;
using essai::TNetFormatterEssaiRival;
using essai::TNetFormatterEssaiVide;

TEST(NetFormatter, LaClasseDeBaseDonneLesReponsesNeutres) {
  test::Banc<TBinaryFormatter> banc;
  Detenu<TNetFormatter> f = netformatter_test::TNetFormatterNeutre::Class().CreerSurFormateur(banc.formateur);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetFlux(), banc.flux) << "the given formatter's stream, not owned";
  EXPECT_EQ(f->FichierNetBase(), nullptr);
  Ptr<IResultat> erreur;
  f->LireParametres(erreur);
  EXPECT_FALSE(f->NetDonneeSuit());
  // A non-null marker, never dereferenced: finding nullptr afterwards proves that LireNetDonnee
  // wrote to it.
  TCustomNetDonnee* donnee = reinterpret_cast<TCustomNetDonnee*>(1);
  f->LireNetDonnee(donnee, erreur);
  EXPECT_EQ(donnee, nullptr);
  EXPECT_FALSE(f->CommandeSuit());
  Ptr<TCommandeModification> commande;
  f->LireCommande(commande, erreur);
  EXPECT_FALSE(commande);
  f->EcrireEnteteFichier(erreur);
  f->EcrireNetDonnee(nullptr, erreur);
  f->EcrireCommande(nullptr, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(banc.flux->Size(), 0) << "nothing written";
  Ptr<INetTranslateurNomNetDonnee> traducteur = Supports<INetTranslateurNomNetDonnee>(f.get());
  ASSERT_TRUE(traducteur);
  QString nom;
  traducteur->TraduireNomNetDonnee(QStringLiteral("SALLES"), TypeVersion{1, 2}, nom);
  EXPECT_EQ(nom, "SALLES");
  EXPECT_TRUE(Supports<INetFormatter>(f.get()));
  EXPECT_EQ(f->ValeurFormatter(), 0);
  const TNetFormatterClass& classe = TNetFormatter::Class();
  EXPECT_EQ(classe.EncodageFichier(), TypeEncodageFormateur::UTF8);
  // 0x4B53 is the word of a file starting with "SK", which the test format accepts; the base class
  // refuses even that.
  EXPECT_FALSE(classe.ReconnaitFichier(0x4B53, QStringLiteral(".kal"), banc.formateur));
  EXPECT_FALSE(classe.CreerSurFormateur(banc.formateur)) << "an abstract class makes nothing";
}

TEST(NetFormatter, UnFormateurSurUnFichierPrendSonFluxEtLuiDonneSonEncodage) {
  test::Banc<TBinaryFormatter> ouvert;
  // Starts from another encoding, so that finding UTF8 below shows CreerSurFichier changed it.
  ouvert.formateur->SetEncodage(TypeEncodageFormateur::UTF16LE);
  auto fichier = Nouveau<essai::TFichierNetBaseEssai>(QStringLiteral("/tmp/a.kal"), ouvert.formateur);
  Detenu<TNetFormatter> f = TNetFormatterEssai::Class().CreerSurFichier(fichier.get());
  EXPECT_EQ(ouvert.formateur->GetEncodage(), TypeEncodageFormateur::UTF8);
  EXPECT_EQ(f->GetEncodage(), TypeEncodageFormateur::UTF8);
  EXPECT_EQ(f->GetFlux(), ouvert.flux);
  EXPECT_EQ(f->FichierNetBase(), fichier.get());

  ouvert.Charger(netformatter_test::FichierEssai());
  Ptr<IListeNetFormatterClass> liste = essai::ListeNetFormatterEssai();
  EXPECT_EQ(liste->ReconnaitreFichierNetBase(fichier.get()), &TNetFormatterEssai::Class());
}

TEST(NetFormatter, LeFormatEstReconnuParSonPremierMot) {
  struct Cas {
    QByteArray contenu;
    bool rivalEnPremier;
    const TNetFormatterClass* attendue;
  };
  // "SK" reads as 0x4B53 and "KS" as 0x534B, so swapping the bytes is enough to lose recognition.
  // Contents under two bytes and contents starting with two zero bytes all give the word 0 and
  // reach the same class.
  const Cas cas[] = {
      {netformatter_test::FichierEssai(), false, &TNetFormatterEssai::Class()},
      {netformatter_test::FichierEssai(), true, &TNetFormatterEssaiRival::Class()},  // the first listed wins
      {QByteArray("S"), false, &TNetFormatterEssaiVide::Class()},                    // 1 byte: the word 0
      {QByteArray(), false, &TNetFormatterEssaiVide::Class()},
      {QByteArray("\0\0zz", 4), false, &TNetFormatterEssaiVide::Class()},
      {QByteArray("KS"), false, nullptr},  // the word is little-endian
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.contenu.toHex().toStdString() + (c.rivalEnPremier ? " rival first" : ""));
    Ptr<IListeNetFormatterClass> liste =
        c.rivalEnPremier
            ? Ptr<IListeNetFormatterClass>(Nouveau<essai::TListeNetFormatterEssai>(
                  std::initializer_list<const TNetFormatterClass*>{&TNetFormatterEssaiRival::Class(),
                                                                   &TNetFormatterEssai::Class()}))
            : essai::ListeNetFormatterEssai();
    test::Banc<TBinaryFormatter> banc;
    banc.Charger(c.contenu);
    // Recognition starts with the stream at its end, so it succeeds only if the first word is read
    // from position 0.
    banc.flux->SetPosition(c.contenu.size());
    EXPECT_STREQ(NomDe(liste->ReconnaitreFormatter(banc.formateur, QStringLiteral(".kal"))), NomDe(c.attendue));
    EXPECT_EQ(banc.flux->Position(), c.contenu.size()) << "the position is given back";
  }
}

TEST(NetFormatter, ExaminerUnFormateurLitLEnteteEtRendLaPosition) {
  Ptr<IListeNetFormatterClass> liste = essai::ListeNetFormatterEssai();
  EXPECT_EQ(liste->ClasseCourante(), &TNetFormatterEssai::Class());
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(netformatter_test::FichierEssai() + "suite");
  // Position 3 lies inside the head. The head must still be read correctly and the position must
  // come back to 3, not to 0 or to the end of the head.
  banc.flux->SetPosition(3);
  uint8_t produit = 0;
  TypeVersion version;
  const TNetFormatterClass* classe = nullptr;
  EXPECT_EQ(liste->ExaminerFormatter(banc.formateur, QStringLiteral(".kal"), produit, version, classe), 1);
  EXPECT_EQ(classe, &TNetFormatterEssai::Class());
  EXPECT_EQ(produit, 7);
  // After "SK" come the product 7, the count 2, then the numbers 1 and 4.
  EXPECT_EQ(version.Numeros, std::vector<uint8_t>({1, 4}));
  EXPECT_EQ(banc.flux->Position(), 3);

  banc.Charger(QByteArray("SK\x07\x05\x01", 5));  // five numbers announced, one there
  EXPECT_EQ(liste->ExaminerFormatter(banc.formateur, QStringLiteral(".kal"), produit, version, classe), -1);
  EXPECT_EQ(classe, &TNetFormatterEssai::Class()) << "recognised, but its head cannot be read";
  banc.Charger(QByteArray("ZZZZ"));
  EXPECT_EQ(liste->ExaminerFormatter(banc.formateur, QStringLiteral(".kal"), produit, version, classe), -1);
  EXPECT_EQ(classe, nullptr);
}

TEST(NetFormatter, ExaminerUnFichierDonneLesCodesDeSonEtat) {
  QTemporaryDir dossier;
  Ptr<IListeNetFormatterClass> liste = essai::ListeNetFormatterEssai();
  // The class and the version start with values, so the checks after the missing file show that
  // they were cleared.
  const TNetFormatterClass* classe = &TNetFormatterEssai::Class();
  uint8_t produit = 0;
  TypeVersion version{9, 9};

  EXPECT_EQ(liste->ExaminerFichier(dossier.filePath("absent.kal"), classe, produit, version), -3);
  EXPECT_EQ(classe, nullptr);
  EXPECT_TRUE(version.Numeros.empty()) << "the version is emptied first";

  const QString base = dossier.filePath("base.kal");
  test::EcrireFichier(base, netformatter_test::FichierEssai());
  EXPECT_EQ(liste->ExaminerFichier(base, classe, produit, version), 1);
  EXPECT_EQ(classe, &TNetFormatterEssai::Class());
  EXPECT_EQ(produit, 7);
  EXPECT_EQ(version.Numeros, std::vector<uint8_t>({1, 4}));
  {
    // Open elsewhere for shared reading and writing: still examined.
    TFileStream ouvert(base, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus);
    EXPECT_EQ(liste->ExaminerFichier(base, classe, produit, version), 1);
  }

  // One byte is too short for a word, so 0 is used and the class accepting it reads the head,
  // giving product 9.
  const QString court = dossier.filePath("court.kal");
  test::EcrireFichier(court, "S");
  EXPECT_EQ(liste->ExaminerFichier(court, classe, produit, version), 1);
  EXPECT_EQ(classe, &TNetFormatterEssaiVide::Class());
  EXPECT_EQ(produit, 9);

  const QString inconnu = dossier.filePath("inconnu.kal");
  test::EcrireFichier(inconnu, "ZZZZ");
  EXPECT_EQ(liste->ExaminerFichier(inconnu, classe, produit, version), -1);

  // Declared after the folder, hence destroyed first: the child has let go of the file before the
  // folder is removed.
  netformatter_test::TDetenteurExclusif detenteur(base);
  // Without a confirmed hold, the -2 expected below would prove nothing.
  ASSERT_TRUE(detenteur.Tenu());
  // Filled again so that the final check shows the version is also emptied when the open is
  // refused.
  version = TypeVersion{9};
  EXPECT_EQ(liste->ExaminerFichier(base, classe, produit, version), -2)
      << "held exclusively by another process: not even shared reading";
  EXPECT_EQ(classe, nullptr);
  EXPECT_TRUE(version.Numeros.empty());
}

}  // namespace ks
