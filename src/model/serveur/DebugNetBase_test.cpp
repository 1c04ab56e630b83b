/*
 * Runs one scenario twice, with the show flag on and off, and compares what reaches the traces,
 * the journals and the log file. The command line and the journal extension are process-wide, so
 * the test installs them first and withdraws them at the end.
 */
#include "model/serveur/DebugNetBase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/LigneDeCommande.h"
#include "core/serialisation/Resultat.h"
#include "database/testing/JournauxEssai.h"

namespace ks {

// Each error kept (the traces handed over once, then empty), written to the
// journals when shown, and appended in UTF-8 to the file "logerreurbase"
// names, created owner-only; nothing for no result or an empty text.
TEST(DebugNetBase, LesErreursGardeesMontreesEtAjouteesAuFichier) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("erreurs base.log"));
  QStringList ligne{QStringLiteral("KsServeur"), QStringLiteral("-logerreurbase"), fichier};
  TLigneDeCommande::DefinirParametres(&ligne);
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, journaux.get());

  for (const bool afficher : {true, false}) {
    SCOPED_TRACE(afficher);
    journaux->Evenements.clear();
    // The log is opened in append mode, so a file left by the first pass would add its two lines
    // to the second pass's expected content.
    QFile::remove(fichier);
    Detenu<TDebugNetBase> debug = NouveauDetenu<TDebugNetBase>(afficher);
    debug->SignalerErreurBase(nullptr);
    debug->SignalerErreurBase(Nouveau<TErreur>(QString()).get());
    // Checked before any real error is reported: an empty text must return before the file is even
    // created.
    EXPECT_FALSE(QFile::exists(fichier));
    debug->SignalerErreurBase(Nouveau<TErreur>(QStringLiteral("Table « COURS » illisible")).get());
    debug->SignalerErreurBase(Nouveau<TErreur>(QStringLiteral("Seconde")).get());
    EXPECT_EQ(debug->RecupererTraces(), QStringLiteral("Table « COURS » illisible\r\nSeconde"));
    EXPECT_EQ(debug->RecupererTraces(), QString());
    // Only this expectation depends on the flag; the traces and the file must be the same in both
    // passes.
    const QStringList attendus = afficher ? QStringList{QStringLiteral("Base | Anomalie | Erreur Base de données | "
                                                                       "Table « COURS » illisible"),
                                                        QStringLiteral("Base | Anomalie | Erreur Base de données | Seconde")}
                                          : QStringList{};
    EXPECT_EQ(journaux->Evenements, attendus);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("Table « COURS » illisible\r\nSeconde\r\n"));
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0);
    // The mask drops the file type bits of st_mode. Permissions given at opening count only when
    // the file is created, which the removal above ensures for each pass.
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
  }
  // Both registrations refer to locals of this test, ligne by its address, so they are undone
  // before those go out of scope.
  TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
  TLigneDeCommande::DefinirParametres(nullptr);
}

}  // namespace ks
