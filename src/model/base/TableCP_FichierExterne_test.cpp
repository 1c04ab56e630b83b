/*
 * Checks how a row of the external file table becomes a path on disk, and how the file found there
 * is compared with the size and digest kept in the row. The folders come from a configuration that
 * an instantiator makes on demand and that is made again when the base file is named. The fixture
 * sets the instantiator, names the base file, then creates rows with or without their files, so
 * that a test can make row and disk disagree. Failures to load arrive as exceptions carrying a
 * result code, which the fixture turns back into a plain code.
 */
#include "model/tables/TableCP_FichierExterne.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "core/testing/Affichage.h"
#include "core/testing/FichiersTest.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/conteneurs/Associations.h"
#include "model/objets/FluxSerialisable.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/ConfigurationFichierExterneEssai.h"

namespace ks {
namespace {

using enum TypeCompteRenduActionFichierExterne;

// Gives the digest as hexadecimal text, the form kept in the Checksum field of a row. Its letters
// are not in lower case, which the tests of case below rely on.
QString EmpreinteDe(const QByteArray& AContenu) { return OctetsEnHexa(HacherMD5Tampon(AContenu.data(), AContenu.size())); }

// A base in a temporary folder, its external files in its companion folder,
// the program's in "Programme".
struct BaseFichiers {
  // The members are initialised in the order of their declaration: fichiers and instanciateur use
  // base and dossier, so these two must stay first.
  test::TBaseKSTest base;
  QTemporaryDir dossier;
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  Ptr<TInstanciateurConfigurationFichierExterneKS> instanciateur =
      Nouveau<TInstanciateurConfigurationFichierExterneKS>(&*base, dossier.filePath(QStringLiteral("Programme")));

  BaseFichiers() {
    // The instantiator must be set before the base file is named, because naming the file makes
    // the configuration through it. With planning.kal the companion folder is "planning" in the
    // temporary folder.
    fichiers->SetInstanciateurConfiguration(instanciateur);
    fichiers->InitialiserConfiguration(dossier.filePath(QStringLiteral("planning.kal")));
  }
  // Returns an empty text for a kind without root, such as kind 7, so a file of that kind must not
  // be written through this path.
  QString Racine(uint32_t AGenre) {
    QString racine;
    fichiers->RepertoireRacineDuGenre(AGenre, racine);
    return racine;
  }
  // A row of kind AGenre describing AContenu, and the file on disk unless AEcrire is off.
  uint32_t Fichier(uint32_t AGenre, const QString& ARelatif, const QByteArray& AContenu, bool AEcrire = true) {
    if (AEcrire) {
      // The row keeps the path as given, while the disk needs slashes: "12\convocation.doc" of
      // kind 2 is written as 12/convocation.doc under the root of kind 2.
      QString disque = ARelatif;
      disque.replace(u'\\', u'/');
      test::EcrireFichier(Racine(AGenre) + u'/' + disque, AContenu);
    }
    // Size and digest come from AContenu even when nothing is written. A test gets a mismatch by
    // writing other bytes to the same path afterwards.
    TypeFichierExterne f{.Genre = AGenre, .CheminRelatif = ARelatif, .Taille = AContenu.size(),
                         .Checksum = EmpreinteDe(AContenu)};
    return fichiers->CreerArticle(f);
  }
  // Loads the file, drops the stream and returns the code of the outcome. A carried result of
  // another type gives 200, which equals none of the codes expected here, so the check fails
  // visibly; other exceptions pass through to the test.
  TypeCompteRenduActionFichierExterne CodeDuChargement(uint32_t ANumero) {
    try {
      fichiers->ChargerFichier(ANumero);
    } catch (const EResultat& e) {
      const Ptr<IResultatFichierExterne> r = Supports<IResultatFichierExterne>(e.ResultatPorte());
      return r ? r->GetCode() : TypeCompteRenduActionFichierExterne(200);
    }
    return CRFEX_OK;
  }
};

TEST(TableCP_FichierExterne, LaConfigurationEstDemandeeUneFoisPuisGardee) {
  test::TBaseKSTest base;
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  // The text is filled beforehand, so an empty text later proves that the call cleared it.
  QString texte = QStringLiteral("avant");
  // A planning base has the product's configuration from the start.
  EXPECT_NE(dynamic_cast<TInstanciateurConfigurationFichierExterneKS*>(fichiers->InstanciateurConfiguration().get()),
            nullptr);
  // Without instantiator: no configuration, every folder empty.
  fichiers->SetInstanciateurConfiguration(nullptr);
  EXPECT_EQ(fichiers->Configuration(), nullptr);
  fichiers->RepertoireRacineDuGenre(2, texte);
  EXPECT_EQ(texte, "");
  EXPECT_EQ(fichiers->GenresFichiers(), nullptr);

  const auto instanciateur = Nouveau<test::TInstanciateurConfigurationFichierExterneCompteur>(&*base, QStringLiteral("/donnees/Programme"));
  fichiers->SetInstanciateurConfiguration(instanciateur);
  IConfigurationFichierExterne* premiere = fichiers->Configuration();
  ASSERT_NE(premiere, nullptr);
  // The second request returns the same object: the configuration is kept, not made at each call.
  EXPECT_EQ(fichiers->Configuration(), premiere);
  // Made before any base file: the kinds are not declared yet.
  fichiers->RepertoireRacineDuGenre(2, texte);
  EXPECT_EQ(texte, "");
  fichiers->InitialiserConfiguration("/bases/planning.kal");
  // One configuration was made by the first request and one by InitialiserConfiguration. The
  // second has received the base name once, and it is asked for again here because the first
  // pointer designates the replaced one.
  EXPECT_EQ(instanciateur->NombreCreees, 2);
  EXPECT_EQ(dynamic_cast<test::TConfigurationFichierExterneCompteur*>(fichiers->Configuration())->NomsBase,
            QStringList{"/bases/planning.kal"});

  struct Cas {
    uint32_t genre;
    const char* racine;
    const char* sous;
    const char* principal;
  };
  // The base's folder is its file name without extension, so /bases/planning.kal gives
  // /bases/planning. Kind 2 adds a subfolder; kind 5 has none and its root keeps a final slash,
  // unlike its main root. Kind 11 lives under the program's folder, and kind 7 gives empty texts
  // throughout.
  for (const Cas& c : {Cas{2, "/bases/planning/LettreType", "LettreType", "/bases/planning"},
                       Cas{5, "/bases/planning/", "", "/bases/planning"},
                       Cas{11, "/donnees/Programme/Originaux", "Originaux", "/donnees/Programme"},
                       Cas{7, "", "", ""}}) {
    fichiers->RepertoireRacineDuGenre(c.genre, texte);
    EXPECT_EQ(texte, c.racine) << c.genre;
    fichiers->SousRepertoireDuGenre(c.genre, texte);
    EXPECT_EQ(texte, c.sous) << c.genre;
    fichiers->RepertoireRacinePrincipalDuGenre(c.genre, texte);
    EXPECT_EQ(texte, c.principal) << c.genre;
  }
  fichiers->RepertoireTransaction(texte);
  EXPECT_EQ(texte, "/bases/planning/_SysTransaction");
  EXPECT_EQ(fichiers->GenresFichiers()->NombreCouples(), 9);
}

TEST(TableCP_FichierExterne, NomsEtChemins) {
  BaseFichiers b;
  // These rows have no file on disk: names and paths are worked out from the row and the
  // configuration alone.
  const uint32_t lettre = b.Fichier(2, "a\\b\\c.doc", "x", false);
  const uint32_t personnel = b.Fichier(5, "modele.imp", "x", false);
  const uint32_t sansRacine = b.Fichier(7, "rapport.txt", "x", false);
  QString texte = QStringLiteral("avant");
  b.fichiers->NomFichier(lettre, texte);
  EXPECT_EQ(texte, "c.doc");
  b.fichiers->NomFichier(99, texte);
  EXPECT_EQ(texte, "");
  // With the flag on, the subfolder of the kind is put before the stored path. Kind 5 has no
  // subfolder, so its path comes out unchanged below, without a leading separator.
  b.fichiers->CheminRelatifDuFichier(lettre, true, texte);
  EXPECT_EQ(texte, "LettreType\\a\\b\\c.doc");
  b.fichiers->CheminRelatifDuFichier(lettre, false, texte);
  EXPECT_EQ(texte, "a\\b\\c.doc");
  b.fichiers->CheminRelatifDuFichier(personnel, true, texte);
  EXPECT_EQ(texte, "modele.imp");
  b.fichiers->CheminComplet(lettre, true, texte);
  EXPECT_EQ(texte, b.Racine(2) + "/a/b/c.doc");
  // The flag changes nothing in a complete path: the subfolder is already part of the root.
  b.fichiers->CheminComplet(lettre, false, texte);
  EXPECT_EQ(texte, b.Racine(2) + "/a/b/c.doc");
  b.fichiers->CheminComplet(99, true, texte);
  EXPECT_EQ(texte, "");
  // A kind without root resolves to nothing (not to the current folder).
  b.fichiers->CheminComplet(sansRacine, true, texte);
  EXPECT_EQ(texte, "");
  EXPECT_EQ(b.fichiers->IdentsParGenre(2), TCardinalDynArray{lettre});
  EXPECT_EQ(b.fichiers->NumeroParGenreChemin(5, "modele.imp"), personnel);
  // A second row of the same kind and path is refused.
  EXPECT_THROW(b.Fichier(2, "a\\b\\c.doc", "y", false), EExceptionCreationImpossible);

  // This is the way back from a complete path to a stored one: the root is removed and slashes
  // become backslashes. A path outside the root gives false and clears the text.
  EXPECT_TRUE(TXiFichierExterne::CheminRelatifDepuisRacine(b.Racine(2) + "/12/d.doc", b.Racine(2), texte));
  EXPECT_EQ(texte, "12\\d.doc");
  EXPECT_FALSE(TXiFichierExterne::CheminRelatifDepuisRacine("/etc/passwd", b.Racine(2), texte));
  EXPECT_EQ(texte, "");
}

// Stored paths that would leave their kind's folder are never opened: the
// victim file beside the base's folder stays out of reach.
TEST(TableCP_FichierExterne, UnCheminQuiSortDeLaRacineNEstJamaisOuvert) {
  BaseFichiers b;
  const QByteArray secret = "secret";
  test::EcrireFichier(b.dossier.path() + "/secret.txt", secret);
  // From planning/LettreType, two steps up reach the folder that holds secret.txt, so the first
  // two paths designate a file that exists. The row also has its true size and digest, hence only
  // the check of the path can explain the refusal. The last two forms are a rooted path and a
  // drive path.
  for (const char* chemin : {"..\\..\\secret.txt", "../../secret.txt", "\\secret.txt", "C:\\secret.txt"}) {
    TypeFichierExterne f{.Genre = 2, .CheminRelatif = chemin, .Taille = secret.size(), .Checksum = EmpreinteDe(secret)};
    const uint32_t numero = b.fichiers->CreerArticle(f);
    QString complet = QStringLiteral("avant");
    b.fichiers->CheminComplet(numero, true, complet);
    EXPECT_EQ(complet, "") << chemin;
    EXPECT_EQ(b.CodeDuChargement(numero), CRFEX_FichierInexistant) << chemin;
    bool valide = true;
    // The return value tells whether the check could be made, and valide tells what it found. A
    // refused path gives false for both, whereas a file that is merely missing gives true with
    // valide false.
    EXPECT_FALSE(b.fichiers->VerifierFichierPhysique(numero, valide)) << chemin;
    EXPECT_FALSE(valide);
    b.fichiers->Supprimer(numero);
  }
}

TEST(TableCP_FichierExterne, ChargerFichierVerifieTailleEtEmpreinte) {
  BaseFichiers b;
  const QByteArray contenu = "Madame, Monsieur,\r\n";
  const uint32_t bon = b.Fichier(2, "12\\convocation.doc", contenu);
  const Ptr<TFluxSerialisable> flux = b.fichiers->ChargerFichier(bon);
  ASSERT_TRUE(flux);
  // The stream comes back at its start, so a caller can read it without moving it first.
  EXPECT_EQ(flux->Flux().Position(), 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flux->Flux().Memory()), qsizetype(flux->Flux().Size())), contenu);
  bool valide = false;
  EXPECT_TRUE(b.fichiers->VerifierFichierPhysique(bon, valide));
  EXPECT_TRUE(valide);

  // The digest is compared without regard to case.
  TypeFichierExterne minuscules = b.fichiers->Lire(bon);
  minuscules.Checksum = minuscules.Checksum.toLower();
  ASSERT_TRUE(b.fichiers->ModifierArticle(bon, minuscules));
  EXPECT_EQ(b.CodeDuChargement(bon), CRFEX_OK);

  // Replaced by a file of the same size and other bytes; of another size.
  const uint32_t remplace = b.Fichier(2, "remplace.doc", "abcd");
  test::EcrireFichier(b.Racine(2) + "/remplace.doc", "abce");
  EXPECT_EQ(b.CodeDuChargement(remplace), CRFEX_FichierDesynchroniseBase);
  EXPECT_TRUE(b.fichiers->VerifierFichierPhysique(remplace, valide));
  EXPECT_FALSE(valide);
  const uint32_t allonge = b.Fichier(2, "allonge.doc", "abcd");
  test::EcrireFichier(b.Racine(2) + "/allonge.doc", "abcdef");
  EXPECT_EQ(b.CodeDuChargement(allonge), CRFEX_FichierDesynchroniseBase);
  EXPECT_TRUE(b.fichiers->VerifierFichierPhysique(allonge, valide));
  EXPECT_FALSE(valide);

  // Deleted; a missing article.
  const uint32_t supprime = b.Fichier(2, "supprime.doc", "abcd");
  QFile::remove(b.Racine(2) + "/supprime.doc");
  EXPECT_EQ(b.CodeDuChargement(supprime), CRFEX_FichierInexistant);
  // Set to true again so that the false expected next is known to come from the call.
  valide = true;
  EXPECT_TRUE(b.fichiers->VerifierFichierPhysique(supprime, valide));
  EXPECT_FALSE(valide);
  EXPECT_EQ(b.CodeDuChargement(99), CRFEX_ArticleInexistant);
  EXPECT_TRUE(b.fichiers->VerifierFichierPhysique(99, valide));
  EXPECT_FALSE(valide);

  // An empty file described as empty loads.
  const uint32_t vide = b.Fichier(1, "vide.txt", "");
  EXPECT_EQ(b.CodeDuChargement(vide), CRFEX_OK);
}

// A file that is there but cannot be opened reads as used by another process.
TEST(TableCP_FichierExterne, UnFichierPresentQuiNeSOuvrePasEstVerrouille) {
  BaseFichiers b;
  // A folder where the file should be.
  const uint32_t dossier = b.Fichier(2, "dossier.doc", "", false);
  ASSERT_TRUE(QDir().mkpath(b.Racine(2) + "/dossier.doc"));
  EXPECT_EQ(b.CodeDuChargement(dossier), CRFEX_FichierVerrouille);
  // Another opening that keeps it for itself.
  const uint32_t pris = b.Fichier(2, "pris.doc", "abcd");
  {
    TFileStream exclusif(b.Racine(2) + "/pris.doc", TypeOuvertureFichier::ofLectureEcriture,
                         TypePartageFichier::pfExclusif);
    EXPECT_EQ(b.CodeDuChargement(pris), CRFEX_FichierVerrouille);
    // Starts at false, so the true checked below proves that the call reported the file as
    // present.
    bool valide = false;
    EXPECT_FALSE(b.fichiers->VerifierFichierPhysique(pris, valide));
    EXPECT_TRUE(valide);  // it is there: the check could not be made
  }
  EXPECT_EQ(b.CodeDuChargement(pris), CRFEX_OK);
  // No right to read it (root reads anything: not checked then).
  if (geteuid() != 0) {
    const uint32_t interdit = b.Fichier(2, "interdit.doc", "abcd");
    QFile(b.Racine(2) + "/interdit.doc").setPermissions(QFileDevice::Permissions());
    EXPECT_EQ(b.CodeDuChargement(interdit), CRFEX_FichierVerrouille);
  }
}

// The description is compared with the row alone, and no file is written. True means that the
// caller has to fetch the file again.
TEST(TableCP_FichierExterne, FichierAMettreAJour) {
  BaseFichiers b;
  const uint32_t existant = b.Fichier(1, "a.txt", "abcd", false);
  const QString empreinte = EmpreinteDe("abcd");
  struct Cas {
    uint32_t numero;
    int64_t taille;
    QString checksum;
    bool attendu;
  };
  // A size of 0 or an empty digest makes the description incomplete, and an existing row is then
  // left as it is: size 5 with no digest gives false, and so does size 0 with "ABC". A missing row
  // gives true even for an empty description. Unlike loading, this comparison heeds the case of
  // the digest, so the lower-case one asks for an update.
  for (const Cas& c : {Cas{existant, 4, empreinte, false}, Cas{existant, 4, empreinte.toLower(), true},
                       Cas{existant, 0, "", false}, Cas{99, 0, "", true}, Cas{existant, 5, empreinte, true},
                       Cas{existant, 5, "", false}, Cas{existant, 0, "ABC", false}}) {
    TypeFichierExterne description{.Taille = c.taille, .Checksum = c.checksum};
    EXPECT_EQ(b.fichiers->FichierAMettreAJour(c.numero, description), c.attendu) << c.taille << c.checksum.toStdString();
  }
}

}  // namespace
}  // namespace ks
