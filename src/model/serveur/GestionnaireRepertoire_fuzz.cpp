// Fuzz target of the folder manager's outside bytes: the stored node of any
// configuration file gives a table of valid codes and absolute paths that
// reads back the same once written, and any bytes as a zip of a registered
// folder give a statistics document that parses.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "model/serveur/GestionnaireRepertoire.h"

namespace ks::gestionnaire_repertoire_fuzz {

// The store has to be set before Charger, which reads the table from it; with a null store the
// table lives in memory only.
Ptr<TGestionnaireRepertoire> GestionnaireFuzzGR(IPersistanceParametresApplicatif* AStore) {
  Ptr<TGestionnaireRepertoire> g = Nouveau<TGestionnaireRepertoire>(
      QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal"), QStringLiteral(".zip")},
      QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
  g->SetPersistance(AStore);
  g->Charger();
  return g;
}

// Compares position by position, so two tables with the same folders in another order are
// different. The size check comes first because the loop indexes B by A's size.
bool MemesTablesGR(const std::vector<TInfosRepertoire>& A, const std::vector<TInfosRepertoire>& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i].FCode != B[i].FCode || A[i].FCategorie != B[i].FCategorie || A[i].FPathAbsolu != B[i].FPathAbsolu)
      return false;
  return true;
}

}  // namespace ks::gestionnaire_repertoire_fuzz

// The first seed holds one entry the table takes and one it refuses twice over (code "A|B", path
// "D:\Sauv"), so mutations start near both outcomes.
KS_FUZZ_GRAINES(GestionnaireRepertoire) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><REPERTOIRES VERSION=\"1\"><REPERTOIRE><CODE>SAUVEGARDE</CODE>"
      "<CATEGORIE>CATSAUVEGARDE</CATEGORIE><CHEMIN>/srv/sauv/</CHEMIN></REPERTOIRE><REPERTOIRE><CODE>A|B</CODE>"
      "<CATEGORIE>X</CATEGORIE><CHEMIN>D:\\Sauv</CHEMIN></REPERTOIRE></REPERTOIRES></ROOT>"));
  Graines.append(QByteArrayLiteral("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"));
}

KS_FUZZ(GestionnaireRepertoire) {
  using namespace ks;
  using namespace ks::gestionnaire_repertoire_fuzz;
  // One temporary folder serves all the inputs of the process; each input truncates the files left
  // by the one before.
  static QTemporaryDir dossier;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  {
    // The inner scope closes the file, which writes out what QFile still buffers, before the store
    // reads it.
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(octets);
  }
  std::vector<TInfosRepertoire> lus;
  {
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TGestionnaireRepertoire> g = GestionnaireFuzzGR(store.get());
    lus = g->Repertoires();
    for (const TInfosRepertoire& r : lus) {
      KS_FUZZ_VERIFIER(!r.FCode.isEmpty() && !r.FCode.contains(u'|'));
      KS_FUZZ_VERIFIER(r.FPathAbsolu.startsWith(u'/') && !r.FPathAbsolu.endsWith(u'/'));
    }
    // Written back as it stands.
    if (!lus.empty()) {
      // A copy, not a reference: AjouterRepertoire works on the table this entry comes from.
      // Adding the first folder again with its own values leaves order and content alone but makes
      // the manager write the whole table.
      const TInfosRepertoire premier = lus.front();
      g->AjouterRepertoire(premier.FCode, premier.FCategorie, false, premier.FPathAbsolu);
    }
  }
  if (!lus.empty()) {
    // A second store over the same file, opened once the first pair is gone, so the comparison
    // rests on the disk.
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    KS_FUZZ_VERIFIER(MemesTablesGR(GestionnaireFuzzGR(store.get())->Repertoires(), lus));
  }
  // The same bytes as an archive of a registered folder.
  const QString archives = dossier.filePath(QStringLiteral("archives"));
  QDir().mkpath(archives);
  {
    QFile f(archives + QStringLiteral("/Lycee.zip"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(octets);
  }
  // Without a store, the archive half cannot touch the configuration file.
  Ptr<TGestionnaireRepertoire> g = GestionnaireFuzzGR(nullptr);
  g->AjouterRepertoire(QStringLiteral("ARCHIVAGE"), QStringLiteral("CATARCHIVAGE"), true, archives);
  const std::unique_ptr<TDocumentXml> document =
      TDocumentXml::ChargerOctets(g->StatistiquesRepertoires({QStringLiteral("CATARCHIVAGE")}).toUtf8());
  KS_FUZZ_VERIFIER(document->ElementDocument().Nom() == QStringLiteral("ROOT"));
}
