#include "model/services/FonctionsClientServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/diagnostics/Traces.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Partition.h"
#include "model/testing/ServiceKS_Partition_Refus.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

// A partition service answering a number no row bears.
class TServicePartitionFantome : public TObjetInterfacable, public TRefusEssai<IServicePartition> {
  KS_CLASSE(TServicePartitionFantome, TObjetInterfacable)
  KS_INTERFACES(IServicePartition)
 public:
  TServicePartitionFantome() : TObjetInterfacable(true) {}
  void Creer(const QString&, uint32_t, uint32_t& ANumeroCree) override { ANumeroCree = 9999; }
};

// The stand's list holds the civilities' service (refusing the names it is
// told) and a partition service; the "Services" trace is written to a file.
class FonctionsClientServicesTest : public ::testing::Test {
 protected:
  FonctionsClientServicesTest() {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePartition::IID);
    proxy->SetImplementation(static_cast<IServicePartition*>(Partitions.get()));
    S.Proxies.AjouterProxy(proxy.get());
    Trace.Activer(1);
  }
  QString Traces() const {
    QFile f(Dossier.filePath(QStringLiteral("services.traces")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  essai::TStandStockage S{{12, 0, 0, 0}};
  Ptr<TServicePartitionFantome> Partitions = Nouveau<TServicePartitionFantome>();
  QTemporaryDir Dossier;
  TTraceSimple Trace{QStringLiteral("Services"), Dossier.filePath(QStringLiteral("services.traces")), false, 3, false};
};

TEST_F(FonctionsClientServicesTest, UnEchecDevientLaReponseSimpleEtLaTraceLeDit) {
  S.ServiceCivilite->Refuses << QStringLiteral("Refusée");
  const int32_t avant = S.Base->XiCivilite()->NombreArticles();
  EXPECT_TRUE(CreerCiviliteClient(*S.Base, QStringLiteral("Mme")));
  EXPECT_EQ(S.Base->XiCivilite()->NombreArticles(), avant + 1);
  EXPECT_EQ(Traces(), QString());

  struct Cas {
    const char* Nom;
    bool (*Appeler)(TBaseXiKS&);
    const char* Fonction;
    const char* Raison;
  };
  const Cas cas[] = {
      {"le service refuse", [](TBaseXiKS& b) { return CreerCiviliteClient(b, QStringLiteral("Refusée")); },
       "CreerCivilite", "refusé"},
      {"service non recensé",
       [](TBaseXiKS& b) { return CreerPaysClient(b, QStringLiteral("France"), QStringLiteral("française"), QStringLiteral("FR")); },
       "CreerPays", "Service non recensé"},
      {"numéro créé introuvable",
       [](TBaseXiKS& b) { return CreerPartitionClient(b, QStringLiteral("Groupes"), 1); }, nullptr, nullptr},
      {"lieu sans service", [](TBaseXiKS& b) { return CreerLieuClient(b, QStringLiteral("Lyon")) != 0; }, "CreerLieu",
       "Service non recensé"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_FALSE(c.Appeler(*S.Base));
    if (c.Fonction) {
      EXPECT_TRUE(Traces().contains(QString::fromLatin1(c.Fonction))) << qPrintable(Traces());
      EXPECT_TRUE(Traces().contains(QString::fromUtf8(c.Raison))) << qPrintable(Traces());
    }
  }
  uint32_t province = 7;
  EXPECT_FALSE(CreerProvinceClient(*S.Base, QStringLiteral("Savoie"), province));
  EXPECT_EQ(province, 0u);
}

}  // namespace
}  // namespace ks
