// The single-file stream of a persisted base: its file object's name, then
// the whole base or the sub-file without the excluded items.
#include "database/netbase/NetBase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace ks {

namespace fluxmonofichier_test {

// A single-file stream read back: the name, then the block.
std::pair<QString, QByteArray> LireFluxMonoFichier(TMemoryStream& AFlux) {
  const QByteArray o(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Size()));
  const qsizetype n = qsizetype(qFromLittleEndian<uint32_t>(o.constData()));
  const QString nom = QString::fromUtf8(o.mid(4, n));
  const qsizetype taille = qsizetype(qFromLittleEndian<uint32_t>(o.constData() + 4 + n));
  EXPECT_EQ(o.size(), 8 + n + taille);
  return {nom, o.mid(8 + n, taille)};
}

// The rooms of a base file of ANom holding AOctets, read by a new base; its
// read errors in AErreurs.
QStringList SallesDuFichier(const QString& ANom, const QByteArray& AOctets, QString& AErreurs) {
  QFile f(ANom);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size());
  f.close();
  essai::CoteFichierDisque cote(ANom);
  Ptr<IResultat> erreur;
  cote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
  if (!erreur) cote.fichier->Lire(nullptr, nullptr, erreur);
  AErreurs = erreur ? MessageResultatComplet(erreur.get(), false, QStringLiteral(" | ")) : QString();
  return cote.Noms();
}

}  // namespace fluxmonofichier_test

// The base file object itself, on disk: the whole base (its memory image,
// the room added since included), or the file without AMPHIS (its command
// journal kept), each read back by a new base.
TEST(FluxMonoFichierDisque, BaseEntiereOuFichierSansUneDonneeSeRelisent) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  essai::CoteFichierDisque cote(dossier.filePath("Base.kal"));
  cote.Ajouter(QStringLiteral("A"), 10);
  cote.Ajouter(QStringLiteral("Bé"), 20);
  Ptr<IResultat> erreur;
  cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  cote.fichier->Ecrire(nullptr, nullptr, erreur);
  ASSERT_FALSE(erreur);
  cote.AjouterParCommande(QStringLiteral("C"), 30);
  const QStringList salles = {"1:A:10", "2:Bé:20", "3:C:30"};
  ASSERT_EQ(cote.Noms(), salles);

  TMemoryStream entier;
  EcrireFluxMonoFichier(cote.base.get(), {}, &entier);
  const auto [nomEntier, baseEntiere] = fluxmonofichier_test::LireFluxMonoFichier(entier);
  EXPECT_EQ(nomEntier, cote.fichier->GetNomFichier());
  QString erreurs;
  EXPECT_EQ(fluxmonofichier_test::SallesDuFichier(dossier.filePath("Entier.kal"), baseEntiere, erreurs), salles);
  EXPECT_EQ(erreurs, QString());

  TMemoryStream sans;
  EcrireFluxMonoFichier(cote.base.get(), {"AMPHIS"}, &sans);
  const auto [nomSans, sousFichier] = fluxmonofichier_test::LireFluxMonoFichier(sans);
  EXPECT_EQ(nomSans, cote.fichier->GetNomFichier());
  EXPECT_NE(sousFichier, baseEntiere);
  EXPECT_EQ(fluxmonofichier_test::SallesDuFichier(dossier.filePath("Sans.kal"), sousFichier, erreurs), salles);
  // Its journal, written to a file of its own, has no commit file: read as the format allows, and said.
  EXPECT_EQ(erreurs, "TNetFichier.Lire : Erreur de lecture " + dossier.filePath("Sans.kal") +
                         " | Pas de fichier des validations " + dossier.filePath("Sans.kal.commits") +
                         " : journal du fichier " + dossier.filePath("Sans.kal") + " relu sans ses contrôles");
}

// A base that is not there: nothing raised.
TEST(FluxMonoFichierDisque, SansBaseNeLevePas) {
  TFluxDefaillant court(10);
  EXPECT_NO_THROW(EcrireFluxMonoFichier(static_cast<TNetBase*>(nullptr), {"SALLES"}, &court));
}

}  // namespace ks
