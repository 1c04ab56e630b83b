// Fuzz target of the administration journal's reading: any bytes as the
// current journal's file are read (or replaced by a new journal), take one
// event and answer extracts of the current journal and of an archive, never
// failing towards the caller; what the journal wrote back reads again.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "programme/AdminServeurJournalEvenement.h"

KS_FUZZ_GRAINES(AdminServeurJournalEvenement) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><NBEVENTS>998</NBEVENTS><JOURNAUXPRECEDENTS>"
      "<JOURNAL>JournalAdmin_1.xml</JOURNAL><JOURNAL>../../etc/passwd</JOURNAL></JOURNAUXPRECEDENTS><EVENTS><EVENT>"
      "<CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT><MESSAGE>m</MESSAGE><DATE>d</DATE></EVENT></EVENTS></ROOT>"));
  Graines.append(QByteArrayLiteral("<ROOT><NBEVENTS/><EVENTS/></ROOT>"));
}

KS_FUZZ(AdminServeurJournalEvenement) {
  using namespace ks;
  static QTemporaryDir dossier;
  const QString journaux = QDir(dossier.path()).filePath(QStringLiteral("JournauxAdmin"));
  QDir(journaux).removeRecursively();
  QDir().mkpath(journaux);
  {
    QFile f(QDir(journaux).filePath(QStringLiteral("JournalAdmin.xml")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(fuzz::Octets(Donnees, Taille));
  }
  const Ptr<TAdminServeurJournalEvenement> journal = Nouveau<TAdminServeurJournalEvenement>(dossier.path());
  journal->AjouterEvenement(QStringLiteral("TRACE"), 2, QStringLiteral("essai"));
  (void)journal->GetJournal({QStringLiteral("HIST"), QStringLiteral("a\".b/")}, 0);
  (void)journal->GetJournal({}, 1);
  (void)journal->GetJournal({}, 2);
  try {
    KS_FUZZ_VERIFIER(TDocumentXml::ChargerFichier(journal->CheminJournal())->ElementDocument());
  } catch (const EXmlErreur&) {
    KS_FUZZ_VERIFIER(false);
  }
}
