#include "network/outils/CommandeFichierProfils.h"

#include <gtest/gtest.h>

#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "network/testing/OrdresEssai.h"

namespace ks {

namespace {

QByteArray ContenuProfils(const TCommandeFichierProfils& ACommande) {
  TMemoryStream* flux = ACommande.Contenu();
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

}  // namespace

// Written as the order's fields, the file name, then the whole content as a
// sized block; read back into a stream at 0; a cut block is refused. The
// server answers "Pas supporté" and keeps nothing.
TEST(CommandeFichierProfils, LeFilLaRelectureEtLaReponseDuServeur) {
  const QByteArray contenu("profil\0binaire\xff", 15);
  Detenu<TCommandeFichierProfils> commande =
      NouveauDetenu<TCommandeFichierProfils>(nullptr, QStringLiteral("profils é.xml"), contenu);
  EXPECT_TRUE(commande->GetReponseAttendue());
  const QByteArray octets = EcrireOrdreRequete(commande.get());
  EXPECT_EQ(octets, test::BooleenFil(true) + test::ChaineFil("TCOMMANDEFICHIERPROFILS") +
                        test::ChaineFil("profils é.xml") + test::EntierFil(int32_t(contenu.size())) + contenu);

  Detenu<TOrdreReseau> lue = LireOrdreRequete(octets, nullptr);
  auto* relue = dynamic_cast<TCommandeFichierProfils*>(lue.get());
  ASSERT_NE(relue, nullptr);
  EXPECT_EQ(relue->NomFichier(), QStringLiteral("profils é.xml"));
  EXPECT_EQ(ContenuProfils(*relue), contenu);
  EXPECT_EQ(relue->Contenu()->Position(), 0);
  EXPECT_EQ(EcrireOrdreRequete(relue), octets);

  EXPECT_THROW(LireOrdreRequete(octets.left(octets.size() - 1), nullptr), EOrdreReseauRefuse);

  Ptr<IResultat> reponse;
  relue->Traiter(reponse);
  ASSERT_TRUE(reponse);
  EXPECT_TRUE(reponse->EstErreur());
  EXPECT_EQ(reponse->GetMessage(), QStringLiteral("Pas supporté"));
}

}  // namespace ks
