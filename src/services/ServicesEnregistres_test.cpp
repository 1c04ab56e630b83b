// The base's proxy list as the services library makes it: every row of the
// creation table that has a maker registers, in the table's order, a proxy
// for each interface of its row, through which GetService answers the
// service object; the rows without one are named (and the whole table's
// count checked once none is left). The server's list adds the proxy
// management (never handed to a client) and the verification service, whose
// proxy is for the planning's clients only when the server opens it.
#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/Invocable.h"
#include "database/services/GestionProxies.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_enregistres_test {

// The interface names of the proxies of AListe, in order, with their GUIDs.
QHash<QString, TGUID> InterfacesDeLaListe(const TListeProxiesServicesInvocables& AListe, QStringList& AOrdre) {
  QHash<QString, TGUID> guids;
  for (const Ptr<IProxyServiceInvocable>& p : AListe.TableauProxies(0xFFFFFFFFu)) {
    const TCodeInterface* code = TrouverCodeInterface(p->GetGuidService());
    const QString nom = code ? QString::fromLatin1(code->Declaration->Nom) : QStringLiteral("?");
    AOrdre << nom;
    guids.insert(nom, p->GetGuidService());
  }
  return guids;
}

TEST(ServicesEnregistres, LaListeSuitLaTableDeCreation) {
  test::TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  QStringList ordre;
  const QHash<QString, TGUID> guids = InterfacesDeLaListe(*stand.Proxies, ordre);
  QStringList attendus, absents;
  int32_t pourLePlanning = 0;
  const std::vector<const TypeServiceLocalKS*> sansFabrique = ServicesLocauxSansFabrique();
  for (const TypeServiceLocalKS& ligne : ServicesLocauxKS()) {
    const bool absent = std::find(sansFabrique.begin(), sansFabrique.end(), &ligne) != sansFabrique.end();
    if (absent) {
      absents << QString::fromLatin1(ligne.Classe);
      continue;
    }
    for (const char* i : ligne.Interfaces) {
      if (!i) continue;
      const QString nom = QString::fromLatin1(i);
      SCOPED_TRACE(nom.toStdString());
      attendus << nom;
      ASSERT_TRUE(guids.contains(nom));
      // The service object itself, no marshalling between.
      const Ptr<IInterface> objet = stand.Proxies->ObjetService(guids.value(nom));
      ASSERT_NE(objet, nullptr);
      EXPECT_EQ(dynamic_cast<IProxyServiceInvocable*>(objet.get()), nullptr);
      if (ligne.TypesDeClient & TypeDeClientPlanning) ++pourLePlanning;
    }
  }
  // The table's services first, in its order (the server's own after them;
  // the local-only interfaces a service adds for the server's code beside
  // its row's, such as the common layers of the letters, left out).
  QStringList tete;
  for (const QString& nom : ordre)
    if (attendus.contains(nom)) tete << nom;
  EXPECT_EQ(tete, attendus);
  EXPECT_LT(ordre.indexOf(attendus.back()), ordre.indexOf(QStringLiteral("IServiceGestionProxies")));
  EXPECT_TRUE(ordre.contains(QStringLiteral("IServiceGestionProxies")));
  for (const Ptr<IProxyServiceInvocable>& p : stand.Proxies->TableauProxies(TypeDeClientPlanning))
    EXPECT_NE(p->GetGuidService(), IServiceGestionProxies::IID);
  RecordProperty("ServicesSansFabrique", absents.join(QLatin1Char(' ')).toStdString());
  if (!absents.isEmpty()) GTEST_SKIP() << "sans fabrique : " << absents.join(QLatin1Char(' ')).toStdString();
  // Every service linked: each proxy of the table for the planning's clients is handed to them.
  int32_t proxiesPlanning = 0;
  for (const Ptr<IProxyServiceInvocable>& p : stand.Proxies->TableauProxies(TypeDeClientPlanning))
    if (attendus.contains(QString::fromLatin1(TrouverCodeInterface(p->GetGuidService())->Declaration->Nom)))
      ++proxiesPlanning;
  EXPECT_EQ(proxiesPlanning, pourLePlanning);
}

// Closed by default: the service is there for the server's own callers, its
// proxy handed to no client, and a remote call refused before anything runs.
TEST(ServicesEnregistres, LeServiceDeVerificationFermeParDefaut) {
  for (const bool ouvert : {false, true}) {
    SCOPED_TRACE(ouvert);
    ForcerServiceTestsOuvertAuxClients(ouvert);
    {
      test::TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
      EXPECT_NE(stand.Proxies->GetService<IServiceTests>(), nullptr);
      const auto pourClients = stand.Proxies->TableauProxies(TypeDeClientPlanning);
      EXPECT_EQ(std::any_of(pourClients.begin(), pourClients.end(),
                            [](const auto& p) { return p->GetGuidService() == IServiceTests::IID; }),
                ouvert);
      TCardinalDynArray cours;
      bool resultat = true;
      const QString leve =
          test::MessageLeve([&] { stand.Distant<IServiceTests>()->VerifierBase(TypeGenreVerification::AvecArret, cours, resultat); });
      if (ouvert)
        EXPECT_EQ(leve, QString());
      else
        EXPECT_EQ(leve, QStringLiteral("Exception: Le service de vérification n'est pas ouvert aux clients de ce serveur"));
    }
    ForcerServiceTestsOuvertAuxClients(std::nullopt);
  }
}

}  // namespace services_enregistres_test
}  // namespace ks
