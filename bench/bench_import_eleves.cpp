// A students import of 100,000 lines (NOM, PRENOM, DATEDENAIS, SEXE,
// NUMERONATI, UID, EMAIL, VILLE, PROMOTION, DtINPROMO), a CSV written once in
// a temporary folder, read by the text source and imported by LancerImport of
// the students support as an automatic import does: every check, each line's
// student found (the first 10,000 already present, found by UID and updated)
// or created, its town looked up, and its assignment to one of 40 existing
// promotions, in the run's one transaction. The base (40 promotions, 10,000
// students) is made again, untimed, before each run.
//
// Beside it the peer: the sqlite3 program importing the same file
// (".import --csv --skip 1") into an empty table with an index on (NOM,
// PRENOM) and unique ones on NUMERONATI and UID, timed as a whole process.
// Both lines are wall-clock times (the peer is another process).
// Goal: the import within 10 times the peer.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/system/FluxFichier.h"
#include "core/text/Chaines.h"
#include "database/base/BaseXi.h"
#include "importexport/Importexport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/Eleves.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/tables/TableKS_Eleve.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cLignes = 100000;
constexpr int cPresents = 10000;
constexpr int cPromotions = 40;

const QStringList cColonnes{"IDOUNOM~NOM",         "PRENOM",      "DATEDENAIS", "SEXE",
                            "IDOUNOM~NUMERONATI",  "IDOUNOM~UID", "EMAIL",      "VILLE",
                            "DIPLOME~IDDIPLOME~PROMOTION", "DIPLOME~DtINPROMO"};

struct TBancImportEleves {
  QTemporaryDir Dossier;
  QString Fichier;
  std::unique_ptr<test::TStandServicesKS> Stand;

  TBancImportEleves() {
    Fichier = Dossier.filePath(QStringLiteral("eleves.csv"));
    QFile f(Fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream t(&f);
    t << "NOM,PRENOM,DATEDENAIS,SEXE,NUMERONATI,UID,EMAIL,VILLE,PROMOTION,DtINPROMO\n";
    for (int i = 0; i < cLignes; ++i) {
      t << QStringLiteral("Nom%1,Prenom%2,%3/%4/2005,%5,N%6,U%6,e%6@ecole.fr,Ville%7,P%8,01/10/2024\n")
               .arg(i, 6, 10, QChar(u'0'))
               .arg(i % 97)
               .arg(1 + i % 28, 2, 10, QChar(u'0'))
               .arg(1 + i % 12, 2, 10, QChar(u'0'))
               .arg(i % 2 ? u'F' : u'M')
               .arg(i, 7, 10, QChar(u'0'))
               .arg(i % 500)
               .arg(i % cPromotions, 2, 10, QChar(u'0'));
    }
  }

  // A new base: the 40 promotions, the 10,000 students present (untimed).
  void Refaire() {
    Stand.reset();
    Stand = std::make_unique<test::TStandServicesKS>(TypeVersion{12, 0, 2, 0});
    TBaseXiKS& base = *Stand->Base;
    for (int p = 0; p < cPromotions; ++p) {
      uint32_t n = 0;
      Stand->Local<IServiceClasse>()->Creer(QString(), QStringLiteral("P%1").arg(p, 2, 10, QChar(u'0')), 0, 0x0000FF, n);
    }
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (int i = 0; i < cPresents; ++i) {
      TypeEleve e;
      base.XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("Nom%1").arg(i, 6, 10, QChar(u'0'));
      e.Prenom = QStringLiteral("Prenom%1").arg(i % 97);
      e.Identifiant = QStringLiteral("U%1").arg(i, 7, 10, QChar(u'0'));
      e.NumeroNational = QStringLiteral("N%1").arg(i, 7, 10, QChar(u'0'));
      base.XiEleve()->CreerArticle(e);
    }
    transaction.Commit();
  }
};

std::unique_ptr<TBancImportEleves>& BancPartage() { return ks::bench::BancPartage<TBancImportEleves>(); }
TBancImportEleves& Banc() { return ks::bench::Banc<TBancImportEleves>(); }

void Import_LancerImport(benchmark::State& AEtat) {
  TBancImportEleves& b = Banc();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Refaire();
    auto import = CreerImportExportPrepare<TImportEleve>(
        [](TImportEleve& AImport) { AImport.SetSurImportAutomatique(true); }, &*b.Stand->Base);
    import->SetSurImportAutomatique(true);
    TOptionsFormatImportKS options;
    options.SetSeparateurListe(u'|');
    import->PreparerImport(options);
    AEtat.ResumeTiming();
    TFileStream flux(b.Fichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture);
    TSourceImportTxt source(flux, u',', 1, options, TEncodage::UTF8());
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    for (qsizetype i = 0; i < cColonnes.size(); ++i)
      correspondance->Associer(QString::number(i + 1), import->ChercherChampParPath(cColonnes[i]));
    const int32_t acceptees = import->LancerImport(source, *correspondance, {});
    if (acceptees != cLignes || b.Stand->Base->XiEleve()->NombreArticles() != cLignes)
      AEtat.SkipWithError("lines refused");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLignes);
}
BENCHMARK(Import_LancerImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void Pair_Sqlite3(benchmark::State& AEtat) {
  TBancImportEleves& b = Banc();
  const QString baseSqlite = b.Dossier.filePath(QStringLiteral("eleves.db"));
  const QString script = b.Dossier.filePath(QStringLiteral("import.sql"));
  {
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream t(&f);
    t << "CREATE TABLE eleves(NOM TEXT, PRENOM TEXT, DATEDENAIS TEXT, SEXE TEXT, NUMERONATI TEXT, UID TEXT, "
         "EMAIL TEXT, VILLE TEXT, PROMOTION TEXT, DtINPROMO TEXT);\n"
         "CREATE INDEX eleves_nom ON eleves(NOM, PRENOM);\n"
         "CREATE UNIQUE INDEX eleves_nni ON eleves(NUMERONATI);\n"
         "CREATE UNIQUE INDEX eleves_uid ON eleves(UID);\n"
      << ".import --csv --skip 1 '" << b.Fichier << "' eleves\n";
  }
  const QByteArray commande =
      QStringLiteral("sqlite3 '%1' < '%2' > /dev/null").arg(baseSqlite, script).toLocal8Bit();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    QFile::remove(baseSqlite);
    AEtat.ResumeTiming();
    if (std::system(commande.constData()) != 0) AEtat.SkipWithError("sqlite3 failed");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLignes);
}
BENCHMARK(Pair_Sqlite3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::InitialiserImportExport();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto nous = rapporteur.MedianeReelle("Import_LancerImport");
    const auto pair = rapporteur.MedianeReelle("Pair_Sqlite3");
    if (nous && pair)
      std::printf("\nWall time, median of the runs: import %.0f ms, sqlite3 %.0f ms, ratio %.2fx (goal 10)\n",
                  *nous, *pair, *nous / *pair);
  }
  BancPartage().reset();
  ks::FinaliserImportExport();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
