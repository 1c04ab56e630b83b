// The web console's settings as the program's store holds them: read at
// creation, the idle time of a session among them, and written again whole
// (what a setter writes, another store reads).
#include "programme/ParametresServiceWebAdmin.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"

namespace ks {
namespace {

// Each test gets its own temporary directory, so the stores work on a real file and what was saved
// can be read back from disk.
class ParametresServiceWebAdminTest : public ::testing::Test {
 protected:
  // A store whose file holds AContenu under ROOT.
  Ptr<IPersistanceParametresApplicatif> Stockage(const QByteArray& AContenu) {
    // WriteOnly truncates, so a second call in the same test starts from AContenu alone. The file
    // must be closed before Relire, or the new store could read it before the buffered text is
    // written.
    QFile fichier(Fichier);
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT>" + AContenu + "</ROOT>");
    fichier.close();
    return Relire();
  }
  // A new store over the same file: it knows only what was saved, not what an earlier store held
  // in memory.
  Ptr<IPersistanceParametresApplicatif> Relire() { return Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr); }

  QTemporaryDir Temp;
  // Initialised from Temp, so it must stay declared after it.
  QString Fichier = Temp.path() + QStringLiteral("/KsServeur.xcfg");
};

TEST_F(ParametresServiceWebAdminTest, LuALaCreation) {
  // The delays cover both ends of the range (1440 kept, 0 and 1441 refused) and text that is no
  // unsigned 32-bit number: -3, and 4294967297, which is 2^32 + 1 and would pass as 1 if it were
  // merely cut to 32 bits. " 7 " shows that spaces are trimmed and that a non-zero value other
  // than 1 means on.
  const struct {
    const char* Noeud;
    bool Administrable;
    const char* Port;
    uint32_t DelaiMinutes;
  } cas[] = {
      {"", false, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN/>", false, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN><ADMINISTRABLE>1</ADMINISTRABLE><PORTTCP>8080</PORTTCP>"
       "</PARAMETRESSERVICEWEBADMIN>",
       true, "8080", 20},
      {"<PARAMETRESSERVICEWEBADMIN><ADMINISTRABLE> 7 </ADMINISTRABLE></PARAMETRESSERVICEWEBADMIN>", true, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN><ADMINISTRABLE>oui</ADMINISTRABLE></PARAMETRESSERVICEWEBADMIN>", false, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>5</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false, "", 5},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>1440</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false, "",
       1440},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>0</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>1441</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false, "",
       20},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>-3</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false, "", 20},
      {"<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>4294967297</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>", false,
       "", 20},
  };
  for (const auto& c : cas) {
    // The Ptr that Stockage returns lasts only to the end of this statement; the settings object's
    // own counted reference keeps the store alive after it.
    const Ptr<TParametresServiceWebAdmin> parametres = Nouveau<TParametresServiceWebAdmin>(Stockage(c.Noeud).get());
    EXPECT_EQ(parametres->GetAdministrable(), c.Administrable) << c.Noeud;
    EXPECT_EQ(parametres->GetPortTcp(), QString::fromLatin1(c.Port)) << c.Noeud;
    EXPECT_EQ(parametres->GetDelaiInactiviteMs(), c.DelaiMinutes * 60000u) << c.Noeud;
  }
}

// A setter writes the node whole and saves: the idle time read stays, and
// the default is not written.
TEST_F(ParametresServiceWebAdminTest, UnSetterReecritLeNoeudEtLeSauvegarde) {
  {
    // Starts with a delay other than 20, since the default would come back even if the setters
    // lost it. The inner scope releases this object before the file is read again.
    const Ptr<TParametresServiceWebAdmin> parametres = Nouveau<TParametresServiceWebAdmin>(
        Stockage("<PARAMETRESSERVICEWEBADMIN><DELAIINACTIVITE>7</DELAIINACTIVITE></PARAMETRESSERVICEWEBADMIN>").get());
    parametres->SetAdministrable(true);
    // This second save rewrites the whole section, so it must also carry the ADMINISTRABLE set
    // just before.
    parametres->SetPortTcp(QStringLiteral("8443"));
  }
  const Ptr<TParametresServiceWebAdmin> relu = Nouveau<TParametresServiceWebAdmin>(Relire().get());
  EXPECT_TRUE(relu->GetAdministrable());
  EXPECT_EQ(relu->GetPortTcp(), QStringLiteral("8443"));
  EXPECT_EQ(relu->GetDelaiInactiviteMs(), 7u * 60000u);

  const Ptr<TParametresServiceWebAdmin> defaut = Nouveau<TParametresServiceWebAdmin>(Stockage("").get());
  // Sets the value it already has: the setter does not compare, it writes and saves all the same.
  defaut->SetAdministrable(false);
  QFile fichier(Fichier);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QByteArray texte = fichier.readAll();
  // The port's element is written even when empty, which shows that the save took place and gives
  // the two absences below their meaning.
  EXPECT_TRUE(texte.contains("PORTTCP")) << texte.constData();
  // The section's own name ends in ADMIN, not ADMINISTRABLE, so this plain text search cannot
  // match it by accident.
  EXPECT_FALSE(texte.contains("ADMINISTRABLE")) << texte.constData();
  EXPECT_FALSE(texte.contains("DELAIINACTIVITE")) << texte.constData();
}

}  // namespace
}  // namespace ks
