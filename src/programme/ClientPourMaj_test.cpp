#include "programme/ClientPourMaj.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/ContextesActivation.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "network/acces/EnvoiHost.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {
namespace client_pour_maj_test {

using C = TypeCompatibiliteApplications;
using R = TypeModeDeconnexionApplicatif;
using P = TypePaysDistribution;

TEST(ClientPourMaj, TestDeCompatibilite) {
  struct Cas {
    uint8_t Produit;
    TypeVersion Serveur;
    bool ControlerPays;
    P PaysServeur, PaysProgramme;
    C Attendu;
    R Raison;
  };
  const TypeVersion programme{12, 3, 1, 4};
  const R aucune = R::MDA_Aucun;
  const Cas cas[] = {
      {16, {12, 3, 1, 4}, false, P::FRANCE, P::FRANCE, C::CA_ApplicationsIncompatibles, R::MDA_ProduitsIncompatibles},
      {5, {12, 3, 1, 4}, false, P::FRANCE, P::FRANCE, C::CA_ApplicationsIncompatibles, R::MDA_ProduitsIncompatibles},
      {4, {12, 3, 1, 4}, true, P::ITALIE, P::FRANCE, C::CA_ApplicationsIncompatibles,
       R::MDA_DistributionsIncompatibles},
      {4, {12, 3, 1, 4}, false, P::ITALIE, P::FRANCE, C::CA_MiseAJourInutile, aucune},
      {3, {12, 3, 1, 4}, true, P::FRANCE, P::SUISSE, C::CA_MiseAJourInutile, aucune},
      {4, {12, 4, 1, 4}, false, P::FRANCE, P::FRANCE, C::CA_ApplicationsIncompatibles, R::MDA_VersionsIncompatibles},
      {4, {13, 3}, false, P::FRANCE, P::FRANCE, C::CA_ApplicationsIncompatibles, R::MDA_VersionsIncompatibles},
      {4, {12, 3, 1, 4}, false, P::FRANCE, P::FRANCE, C::CA_MiseAJourInutile, aucune},
      {4, {12, 3, 1, 4, 9}, false, P::FRANCE, P::FRANCE, C::CA_MiseAJourPossible, aucune},      // newer server, past 4
      {4, {12, 3, 1}, false, P::FRANCE, P::FRANCE, C::CA_VersionsIncompatibles, R::MDA_VersionsIncompatibles},
      {4, {12, 3, 2, 0}, false, P::FRANCE, P::FRANCE, C::CA_MiseAJourObligatoire, R::MDA_VersionsIncompatibles},
      {4, {12, 3, 1, 5}, false, P::FRANCE, P::FRANCE, C::CA_MiseAJourObligatoire, R::MDA_VersionsIncompatibles},
      {4, {12, 3, 0, 9}, false, P::FRANCE, P::FRANCE, C::CA_VersionsIncompatibles, R::MDA_VersionsIncompatibles},
  };
  for (const Cas& c : cas) {
    TEnvoiHostServeur host;
    host.FGenreProduit = TypeProduitQuarnSolvane(c.Produit);
    host.FVersion = c.Serveur;
    host.FPaysDeDistribution = c.PaysServeur;
    SCOPED_TRACE(testing::Message() << int(c.Produit) << " " << c.Serveur.EnChaine(QStringLiteral("."), 0).toStdString());
    R raison = aucune;
    const C resultat = TesterCompatibilitePourMaj(host, programme, TypeProduitsCompatibles(1u << 4 | 1u << 3),
                                                  c.ControlerPays, c.PaysProgramme, 4, raison);
    EXPECT_EQ(resultat, c.Attendu);
    EXPECT_EQ(raison, c.Raison);
  }
  {  // an older server that differs past the fourth number
    TEnvoiHostServeur host;
    host.FGenreProduit = TypeProduitQuarnSolvane::PQS_KS;
    host.FVersion = TypeVersion{12, 3, 1, 4};
    R raison = aucune;
    EXPECT_EQ(TesterCompatibilitePourMaj(host, TypeVersion{12, 3, 1, 4, 5}, TypeProduitsCompatibles(1u << 4), false,
                                         P::FRANCE, 4, raison),
              C::CA_VersionsCompatibles);
    EXPECT_EQ(raison, aucune);
  }
  EXPECT_EQ(TexteCompatibilitePourMaj(C::CA_MiseAJourObligatoire), QStringLiteral("Mise à jour obligatoire"));
  EXPECT_EQ(TexteCompatibilitePourMaj(C(9)), QStringLiteral("???"));
  EXPECT_EQ(TexteRaisonPourMaj(C::CA_ApplicationsIncompatibles, R::MDA_ProduitsIncompatibles),
            QStringLiteral("(Produits incompatibles)"));
  EXPECT_EQ(TexteRaisonPourMaj(C::CA_VersionsIncompatibles, R(9)), QStringLiteral("(9)"));
  EXPECT_EQ(TexteRaisonPourMaj(C::CA_MiseAJourPossible, R::MDA_VersionsIncompatibles), QString());
}

// Two executables keep their own server in one store; a path holding quotes
// finds its own element only; the section of the defaults is not read.
TEST(ClientPourMaj, ServeurMemoriseParExecutable) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  const QString un = QStringLiteral("/opt/Ks/KsServeur");
  const QString deux = QStringLiteral("/opt/Ks\"] | //*[@x=\"/KsServeur");
  {
    auto store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    auto premier = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), un);
    EXPECT_FALSE(premier->InfosMemorisees());
    EXPECT_TRUE(premier->GetAdresseServeur().isEmpty());
    premier->Memoriser(QStringLiteral("192.0.2.7"), QStringLiteral("49500"));
    auto second = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), deux);
    EXPECT_FALSE(second->InfosMemorisees());
    second->Memoriser(QStringLiteral("192.0.2.8"), QStringLiteral("49600"));
    premier->Memoriser(QStringLiteral("192.0.2.9"), QStringLiteral("49501"));
  }
  auto store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  auto premier = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), un.toUpper());  // the path lower-cased
  EXPECT_TRUE(premier->InfosMemorisees());
  EXPECT_EQ(premier->GetAdresseServeur(), QStringLiteral("192.0.2.9"));
  EXPECT_EQ(premier->GetPortServeur(), QStringLiteral("49501"));
  auto second = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), deux);
  EXPECT_EQ(second->GetAdresseServeur(), QStringLiteral("192.0.2.8"));
  EXPECT_EQ(second->GetPortServeur(), QStringLiteral("49600"));
  TNoeudXml section;
  int32_t version = 0;
  bool defauts = true;
  ASSERT_TRUE(store->GetSection(QStringLiteral("PARAMETRESCONNEXIONCLIENTPOURMAJ"), section, version, defauts));
  EXPECT_EQ(version, 2);
  EXPECT_FALSE(defauts);
  EXPECT_EQ(section.ElementsEnfants(QStringLiteral("EXECUTABLE")).size(), 2u);
}

}  // namespace client_pour_maj_test
}  // namespace ks
