/*
 * Checks where named certificate stores are placed and when opening one is refused, using a
 * temporary folder as the data root so that the real stores are not touched.
 */
#include "network/plateforme/MagasinsCertificats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/objects/Exception.h"

namespace ks {
namespace {

TEST(MagasinsCertificats, LesMagasinsNommesSontDesDossiersDesRacinesDeDonnees) {
  QTemporaryDir racine;
  TRacineDonnees::Definir(racine.path());
  Ptr<IMagasinCertificats> machine, utilisateur;
  OuvrirMagasinCertificats("My", true, machine);
  OuvrirMagasinCertificats("Root", false, utilisateur);
  // The folder takes the spelling "MY" although "My" was requested, while Nom keeps the caller's
  // spelling.
  EXPECT_EQ(machine->GetHandle()->Dossier, racine.path() + "/Commun/Certificats/MY");
  EXPECT_EQ(machine->GetHandle()->Nom, "My");
  EXPECT_EQ(utilisateur->GetHandle()->Dossier, racine.path() + "/Utilisateur/Certificats/Root");
  EXPECT_TRUE(QDir(racine.path() + "/Commun/Certificats/MY").exists());

  Ptr<IMagasinCertificats> inconnu;
  try {
    OuvrirMagasinCertificats("Inconnu", true, inconnu);
    // Without this line the test would pass silently if the opening raised nothing, since the
    // message is checked only in the catch block.
    ADD_FAILURE() << "an unknown store opened";
  } catch (const Exception& E) {
    EXPECT_TRUE(E.Message().startsWith("Impossible d'ouvrir le magasin de certificats \"Inconnu\" [0x00000002] : "))
        << E.Message().toStdString();
  }
  TRacineDonnees::Definir(QString());  // a system without data folder
  EXPECT_THROW(OuvrirMagasinCertificats("MY", true, inconnu), Exception);
  EXPECT_FALSE(inconnu);
  TRacineDonnees::Definir(std::nullopt);
}

}  // namespace
}  // namespace ks
