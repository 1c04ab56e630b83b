// A published file's name, extension and URL; the list of folders in one
// text and back, and the search of a file in its folders in order.
#include "http/webfiles/UtilitairesFichiersWeb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ks {
namespace {

TEST(UtilitairesFichiersWeb, NomExtensionEtUrlDUnFichierPublie) {
  const struct {
    const char* Nom;
    const char* Url;
    const char* NomAttendu;
    const char* Extension;
    const char* UrlAttendue;
  } cas[] = {
      {"Scripts/Outils.JS", "", "Scripts\\Outils.JS", ".js", "scripts/outils.js"},
      {"Images\\Été.PNG", "", "Images\\Été.PNG", ".png", "images/été.png"},
      {"a.b\\Lisez-moi", "", "a.b\\Lisez-moi", "", "a.b/lisez-moi"},
      {"Styles/Main.css", "Themes\\Main.CSS", "Styles\\Main.css", ".css", "themes/main.css"},
  };
  for (const auto& c : cas) {
    auto infos = NouveauDetenu<TInfosPublicationFichierServeurHttp>(QString::fromUtf8(c.Nom), QString::fromUtf8(c.Url),
                                                                    QStringLiteral("CRC-1"));
    EXPECT_EQ(infos->NomFichier(), QString::fromUtf8(c.NomAttendu)) << c.Nom;
    EXPECT_EQ(infos->Extension(), QString::fromUtf8(c.Extension)) << c.Nom;
    EXPECT_EQ(infos->Url(), QString::fromUtf8(c.UrlAttendue)) << c.Nom;
    EXPECT_EQ(infos->CRC(), QStringLiteral("CRC-1"));
  }
}

TEST(UtilitairesFichiersWeb, ListeDeCheminsEnUnTexteEtRecherche) {
  QTemporaryDir temp;
  const QString premier = temp.path() + QStringLiteral("/Mes sources");
  const QString second = temp.path() + QStringLiteral("/autres");
  ASSERT_TRUE(QDir().mkpath(premier + QStringLiteral("/Scripts")));
  ASSERT_TRUE(QDir().mkpath(second + QStringLiteral("/Scripts")));
  for (const QString& dossier : {premier, second}) {
    QFile fichier(dossier + QStringLiteral("/Scripts/Outils.js"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  }
  {
    QFile fichier(second + QStringLiteral("/seul.xml"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  }

  TListeChemins liste;
  liste.SetEnChaine(premier + u';' + second);
  ASSERT_EQ(liste.Chemins(), (QStringList{premier, second}));
  EXPECT_EQ(liste.GetEnChaine(), u'"' + premier + QStringLiteral("\";") + second);
  TListeChemins relue;
  relue.SetEnChaine(liste.Chemins().join(u';'));
  EXPECT_EQ(relue.Chemins(), liste.Chemins());

  QString trouve;
  EXPECT_TRUE(liste.TrouverFichier(QStringLiteral("Scripts\\Outils.js"), trouve));
  EXPECT_EQ(trouve, premier + QStringLiteral("/Scripts/Outils.js"));
  EXPECT_TRUE(liste.TrouverFichier(QStringLiteral("seul.xml"), trouve));
  EXPECT_EQ(trouve, second + QStringLiteral("/seul.xml"));
  // A folder is not a file; a name nowhere empties the answer.
  EXPECT_FALSE(liste.TrouverFichier(QStringLiteral("Scripts"), trouve));
  EXPECT_TRUE(trouve.isEmpty());
  // A name that climbs out of its folder or is rooted finds nothing, even
  // when the file it names exists.
  for (const QString& sortant : {QStringLiteral("Scripts\\..\\seul.xml"), QStringLiteral("..\\") +
                                     QFileInfo(second).fileName() + QStringLiteral("\\seul.xml"),
                                 second + QStringLiteral("/seul.xml")}) {
    EXPECT_FALSE(liste.TrouverFichier(sortant, trouve)) << sortant.toStdString();
    EXPECT_TRUE(trouve.isEmpty());
  }

  liste.SetEnChaine(QString());
  EXPECT_TRUE(liste.Chemins().isEmpty());
}

}  // namespace
}  // namespace ks
