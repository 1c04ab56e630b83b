#include "model/services/AccesseursServices.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

// The stand's list holds the civilities' service only.
TEST(AccesseursServices, ServiceRecenseOuRefusNommantLInterface) {
  essai::TStandStockage s({12, 0, 0, 0});
  EXPECT_EQ(ServiceCivilite(*s.Base).get(), static_cast<IServiceCivilite*>(s.ServiceCivilite.get()));
  EXPECT_EQ(ServiceCivilite(s.Proxies).get(), static_cast<IServiceCivilite*>(s.ServiceCivilite.get()));
  const QString attendu = QStringLiteral("Service non recensé ") + IServiceEleve::IID.ToString();
  for (int forme = 0; forme < 2; ++forme) {
    try {
      if (forme == 0)
        ServiceEleve(*s.Base);
      else
        ServiceEleve(s.Proxies);
      ADD_FAILURE() << "an unregistered interface must raise";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), attendu);
      EXPECT_TRUE(attendu.endsWith(u'}'));
    }
  }
  // A base without a proxy list refuses as well.
  test::TBaseKSTest seule;
  EXPECT_THROW(ServiceCivilite(*seule.Base), Exception);
}

}  // namespace
}  // namespace ks
