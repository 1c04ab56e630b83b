/*
 * Checks the command-line reader through small tables of parameter lists, then two readers of
 * settings built on switches: the TCP listening settings and the pipe channel's key. The fixture
 * keeps the installed list in a member, because the reader holds only a pointer to it.
 * Reinstalling a list also clears the cached count, which lets one test go through many command
 * lines.
 */
#include "core/application/LigneDeCommande.h"

#include "core/application/ReglagesCanalTubes.h"
#include "core/application/ReglagesEcouteTcp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/objects/Exception.h"

namespace ks {
namespace {

// Each test installs its own command line and puts the process's back.
class LigneDeCommande : public ::testing::Test {
 protected:
  void Installer(const QStringList& AParametres) {
    // Copied into the member first: the argument is often a temporary that dies with the calling
    // statement, while the installed pointer is used until TearDown.
    FParametres = AParametres;
    TLigneDeCommande::DefinirParametres(&FParametres);
  }
  // Runs before the fixture and its FParametres are destroyed, so the reader is not left with a
  // dangling pointer.
  void TearDown() override { TLigneDeCommande::DefinirParametres(nullptr); }

  QStringList FParametres;
};

// Only a parameter equal to "--" stops the count: "---", "--x" and "-" are counted like others,
// which gives 5 in the longest row. The first "--" decides, so {"prog", "a", "--", "--"} gives 1.
TEST_F(LigneDeCommande, ParamCountSArreteAuPremierDoubleTiretExact) {
  const struct {
    QStringList Parametres;
    int32_t Attendu;
  } cas[] = {
      {{}, 0},
      {{"prog"}, 0},
      {{"prog", "a", "b"}, 2},
      {{"prog", "-Serveur", "A", "--", "-Serveur", "C"}, 2},
      {{"prog", "--", "x"}, 0},
      {{"prog", "a", "--", "--"}, 1},
      {{"prog", "a", "---", "--x", "-", "b"}, 5},
      // The program's path is not a parameter: "--" there ends nothing.
      {{"--", "a"}, 1},
  };
  for (const auto& c : cas) {
    // Without this reinstall, the first non-zero count would answer for the rows after it.
    Installer(c.Parametres);
    EXPECT_EQ(TLigneDeCommande::ParamCount(), c.Attendu) << ::testing::PrintToString(c.Parametres);
  }
}

TEST_F(LigneDeCommande, ParamStrNeRendQueLesParametresLus) {
  Installer({"/chemin/prog", "-Port", "--", "x"});
  EXPECT_EQ(TLigneDeCommande::ParamStr(0), "/chemin/prog");
  EXPECT_EQ(TLigneDeCommande::ParamStr(1), "-Port");
  // Position 2 holds "--" and 3 holds "x" in the list, but ParamCount() is 1, so both read as
  // empty, just like position 4, which is past the end of the list.
  EXPECT_EQ(TLigneDeCommande::ParamStr(2), "");
  EXPECT_EQ(TLigneDeCommande::ParamStr(3), "");
  EXPECT_EQ(TLigneDeCommande::ParamStr(4), "");
  EXPECT_EQ(TLigneDeCommande::ParamStr(-1), "");
}

TEST_F(LigneDeCommande, UnCommutateurEstUnTiretOuUneBarreSuiviDuNomExact) {
  // Positions run from 1 to 8. "--Serveur" at 5 is not the end mark, since it is longer than "--";
  // it reads as a switch named "-Serveur". The lone "-" at 8 is the switch with the empty name,
  // while 9 and -1 are out of range and match nothing, not even that name.
  Installer({"prog", "-Serveur", "/Serveur", "-serveur", "Serveur", "--Serveur", "-Serveur2", "\\Serveur", "-"});
  const struct {
    int32_t Position;
    QString Commutateur;
    bool Attendu;
  } cas[] = {
      {1, "Serveur", true},   {2, "Serveur", true},  {3, "Serveur", false}, {3, "serveur", true},
      {4, "Serveur", false},  {5, "Serveur", false}, {5, "-Serveur", true}, {6, "Serveur", false},
      {7, "Serveur", false},  {8, "", true},         {1, "Serv", false},    {9, "", false},
      {-1, "", false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TLigneDeCommande::IemeParametreEst(c.Position, c.Commutateur), c.Attendu)
        << c.Position << " " << c.Commutateur.toStdString();
}

TEST_F(LigneDeCommande, ValeurParamRendLeParametreQuiSuitLaPremiereOccurrence) {
  const struct {
    QStringList Parametres;
    QString Commutateur;
    bool Present;
    QString Valeur;
  } cas[] = {
      // A switch after "--" is invisible.
      {{"prog", "-Serveur", "A", "--", "-Serveur", "C"}, "Serveur", true, "A"},
      {{"prog", "--", "-x", "y"}, "x", false, "inchangée"},
      // The last parameter read has no value; "--" is never one.
      {{"prog", "/Port"}, "Port", true, ""},
      {{"prog", "-Port", "--", "8080"}, "Port", true, ""},
      {{"prog", "-serveur", "X"}, "Serveur", false, "inchangée"},
      {{"prog", "-Port", "1", "/Port", "2"}, "Port", true, "1"},
      {{"prog", "x", "-Plannings", "/srv/p", "-svc"}, "Plannings", true, "/srv/p"},
      // The program's path is searched too.
      {{"/Port", "8080"}, "Port", true, "8080"},
  };
  for (const auto& c : cas) {
    Installer(c.Parametres);
    // A value the reader cannot produce from these rows, so a row without the switch shows that
    // ValeurParam left the variable alone, and a switch without value shows that it was emptied.
    QString valeur = "inchangée";
    EXPECT_EQ(TLigneDeCommande::ValeurParam(c.Commutateur, valeur), c.Present) << ::testing::PrintToString(c.Parametres);
    EXPECT_EQ(valeur, c.Valeur) << ::testing::PrintToString(c.Parametres);
    EXPECT_EQ(TLigneDeCommande::ParametrePresent(c.Commutateur), c.Present) << ::testing::PrintToString(c.Parametres);
  }
}

TEST_F(LigneDeCommande, UnNombreNonNulEstGardeUnNombreNulEstRecalcule) {
  Installer({"prog", "--", "a"});
  EXPECT_EQ(TLigneDeCommande::ParamCount(), 0);
  // Changes the installed list in place, without DefinirParametres, so the cache is not cleared.
  // The count was 0 and thus not kept: it is computed again and becomes 2, which is now cached.
  FParametres = {"prog", "a", "b"};
  EXPECT_EQ(TLigneDeCommande::ParamCount(), 2);
  FParametres = {"prog", "a", "b", "c", "d"};
  EXPECT_EQ(TLigneDeCommande::ParamCount(), 2);
  // "c" is at position 3 of the list, but ParamStr checks the position against the cached count of
  // 2.
  EXPECT_EQ(TLigneDeCommande::ParamStr(3), "");
  // Installing a list forgets the count.
  TLigneDeCommande::DefinirParametres(&FParametres);
  EXPECT_EQ(TLigneDeCommande::ParamCount(), 4);
}

TEST_F(LigneDeCommande, SansListeInstalleeCeSontLesArgumentsDuProcessus) {
  TLigneDeCommande::DefinirParametres(nullptr);
  const QStringList arguments = QCoreApplication::arguments();
  ASSERT_FALSE(arguments.isEmpty());
  EXPECT_EQ(TLigneDeCommande::ParamStr(0), arguments[0]);
  // The search starts at 1 to leave out the path, as ParamCount does. With "--" at index 3,
  // parameters 1 and 2 are read, hence the - 1; without it, the size takes the place of the index.
  const int32_t fin = int32_t(arguments.indexOf("--", 1));
  EXPECT_EQ(TLigneDeCommande::ParamCount(), (fin < 0 ? int32_t(arguments.size()) : fin) - 1);
}

TEST_F(LigneDeCommande, ReglagesEcouteTcpDesCommutateurs) {
  const struct {
    QStringList Parametres;
    const char* Port;
    const char* Adresse;
    // Rows that stop after the address take these defaults: level 3, not given by the switch.
    int32_t Niveau = 3;
    bool NiveauDonne = false;
  } cas[] = {
      {{"prog"}, "49500", ""},
      {{"prog", "-PortTcp", "50123"}, "50123", ""},
      {{"prog", "/AdresseTcp", " 127.0.0.1 ", "-PortTcp", "ks"}, "ks", "127.0.0.1"},
      {{"prog", "-PortTcp"}, "49500", ""},
      {{"prog", "-porttcp", "1"}, "49500", ""},
      {{"prog", "--", "-PortTcp", "1"}, "49500", ""},
      {{"prog", "-NiveauSecurite", "1"}, "49500", "", 1, true},
      {{"prog", "-NiveauSecurite", " 4 "}, "49500", "", 4, true},
      {{"prog", "-NiveauSecurite", "5"}, "49500", "", 3},
      {{"prog", "-NiveauSecurite", "deux"}, "49500", "", 3},
      {{"prog", "-NiveauSecurite"}, "49500", "", 3},
  };
  // The rows show that the port is kept as text ("ks" is accepted), that blanks around the address
  // and the level are dropped, and that a switch without value leaves the default port. A level of
  // 5, one that is not a number and a missing one all give 3 and count as not given.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Parametres.join(' ').toStdString());
    Installer(c.Parametres);
    const TReglagesEcouteTcp reglages = LireReglagesEcouteTcp();
    EXPECT_EQ(reglages.PortTcp, QString::fromLatin1(c.Port));
    EXPECT_EQ(reglages.AdresseTcp, QString::fromLatin1(c.Adresse));
    EXPECT_EQ(reglages.NombreMaxRelayes, 256);
    EXPECT_EQ(reglages.TailleMaxTrameNonLogue, 1048576);
    EXPECT_TRUE(reglages.DeconnecterClientsMorts);
    EXPECT_EQ(reglages.NiveauSecurite, c.Niveau);
    // Only a level read from the switch rules over the stored one.
    EXPECT_EQ(reglages.NiveauSecuriteDonne, c.NiveauDonne);
    // Widened before the shift, so the product is computed in 64 bits: 16 × 1048576 = 16777216.
    EXPECT_EQ(reglages.TailleMaxEmissionEnAttente, int64_t(16) << 20);
  }
}

TEST_F(LigneDeCommande, CleCanalTubesLueDansSonFichierOuRefusee) {
  // Owns the key files: they are removed with the folder when the test ends, so they exist for
  // each read below.
  QTemporaryDir dossier;
  // Writes a file and answers its path. The QFile is closed when the lambda returns, which flushes
  // the content before the settings reader opens it.
  const auto fichier = [&dossier](const char* ANom, const QByteArray& AContenu) {
    const QString chemin = dossier.filePath(QLatin1String(ANom));
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContenu);
    return chemin;
  };
  Installer({"prog"});
  EXPECT_EQ(LireReglagesCanalTubes().CleFixe, cCleFixeCanalTubesDefaut);
  Installer({"prog", "-CleCanalTubes"});
  // The switch without a value gives the default key, as if it were absent, and is not an error.
  EXPECT_EQ(LireReglagesCanalTubes().CleFixe, cCleFixeCanalTubesDefaut);
  // The second line of the file does not prevent the key on the first from being read.
  Installer({"prog", "-CleCanalTubes", fichier("bonne", "{8F6E6D5A-8A1A-4BAC-85A3-2CB09A93DF25}\nautre\n")});
  EXPECT_EQ(LireReglagesCanalTubes().CleFixe, TGUID::Lire("{8F6E6D5A-8A1A-4BAC-85A3-2CB09A93DF25}"));
  // A file without a key and a file that does not exist must both be refused with an exception,
  // not replaced by the default key.
  for (const QString& mauvais : {fichier("texte", "pas une clé\n"), dossier.filePath(QStringLiteral("absent"))}) {
    Installer({"prog", "-CleCanalTubes", mauvais});
    try {
      LireReglagesCanalTubes();
      // Reached only when the call above did not throw.
      ADD_FAILURE() << "accepted " << mauvais.toStdString();
    } catch (const Exception& e) {
      // The message must end with the path, so that the user can tell which file was refused.
      EXPECT_TRUE(e.Message().endsWith(mauvais)) << e.Message().toStdString();
    }
  }
}

}  // namespace
}  // namespace ks
