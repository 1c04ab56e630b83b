// The deletion of 1,000 internships (one per student, each with two periods,
// one benefit in kind and one document of 2 KiB in its folder) through the
// internships' service in one remote call (SupprimerTableau: per internship
// its checks and its transaction, the periods and the link, the document
// through the documents' service: the row, then the external-file service's
// deletion of the record with the file moved aside as its rollback copy;
// then the internship), beside the floor: the same rows deleted straight
// from their tables in one transaction of the base and the same files
// removed. A second line adds the dropping of the rollback copies (what the
// commit of a served base does; the test base keeps them for its next whole
// save, and drops them untimed). Every iteration starts from the same
// internships and files, put back untimed (hence eight iterations a run,
// the setting up being the long part). Goal: the call within 2 times
// the floor.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/system/Fichiers.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Stage.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cStages = 1000;
constexpr int cTailleDocument = 2048;

struct TBancStages {
  QTemporaryDir Dossier;
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceStage> Service = Stand.Local<IServiceStage>();
  std::vector<uint32_t> Eleves;
  uint32_t Avantage = 0;
  QByteArray Octets = QByteArray(cTailleDocument, 'c');
  QString Checksum;
  QString Racine;
  std::vector<uint32_t> Stages;

  TBancStages() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    fichiers->RepertoireRacineDuGenre(cGenreFichierExterneDocumentDeStage, Racine);
    for (int i = 0; i < cStages; ++i)
      Eleves.push_back(test::TBaseKSTest::CreerDepuisDefauts(
          B.XiEleve(), [&](TypeEleve& e) { e.Nom = QStringLiteral("Eleve%1").arg(i); }));
    Avantage = test::TBaseKSTest::CreerDepuisDefauts(B.XiAvantageEnNature(),
                                                      [](TypeAvantageEnNature& a) { a.Libelle = QStringLiteral("Repas"); });
    Checksum = OctetsEnHexa(HacherMD5Tampon(reinterpret_cast<const uint8_t*>(Octets.constData()), Octets.size()));
  }

  // Untimed: the internships with their rows and files.
  void Remplir() {
    Stages.clear();
    Stand.AppelDistant([&] {
      for (int i = 0; i < cStages; ++i) {
        const uint32_t stage = test::TBaseKSTest::CreerDepuisDefauts(
            B.XiStage(), [&](TypeStage& s) { s.NumeroEtudiant = Eleves[size_t(i)]; });
        Stages.push_back(stage);
        for (int p = 0; p < 2; ++p)
          test::TBaseKSTest::CreerDepuisDefauts(B.XiDatesDeStage(), [&](TypeDatesDeStage& d) {
            d.NumeroStage = stage;
            d.DateDebut = 46000 + 10 * p;
            d.DateFin = 46005 + 10 * p;
          });
        test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationStageAvantageEnNature(),
                                              [&](TypeRelationStageAvantageEnNature& l) {
                                                l.NumeroStage = stage;
                                                l.NumeroAvantageEnNature = Avantage;
                                              });
        const uint32_t ident = B.XiStage()->Lire(stage).Ident;
        const QString relatif = TXiDocumentDeStage::CheminDocumentDeStage(ident, QStringLiteral("Convention.pdf"));
        const QString dossier = Racine + QStringLiteral("/%1").arg(ident);
        TDirectory::CreateDirectory(dossier);
        QFile f(dossier + QStringLiteral("/Convention.pdf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(Octets) != Octets.size()) throw Exception(QStringLiteral("écriture"));
        const uint32_t fichier = test::TBaseKSTest::CreerDepuisDefauts(B.XiFichierExterne(), [&](TypeFichierExterne& x) {
          x.Genre = cGenreFichierExterneDocumentDeStage;
          x.CheminRelatif = relatif;
          x.Taille = Octets.size();
          x.Checksum = Checksum;
        });
        test::TBaseKSTest::CreerDepuisDefauts(B.XiDocumentDeStage(), [&](TypeDocumentDeStage& d) {
          d.NumeroStage = stage;
          d.NumeroFichierExterne = fichier;
        });
      }
    });
  }

  // The floor: the same rows straight from their tables, the files removed.
  void SupprimerDirect() {
    Stand.AppelDistant([&] {
      TXiDatesDeStage& dates = *B.XiDatesDeStage();
      TXiRelationStageAvantageEnNature& liens = *B.XiRelationStageAvantageEnNature();
      TXiDocumentDeStage& documents = *B.XiDocumentDeStage();
      TXiFichierExterne& fichiers = *B.XiFichierExterne();
      for (const uint32_t stage : Stages) {
        for (const uint32_t d : dates.IdentsParStage(stage)) dates.SupprimerArticle(d);
        for (const uint32_t l : liens.IdentsParStage(stage)) liens.SupprimerArticle(l);
        for (const uint32_t d : documents.IdentsParStage(stage)) {
          const uint32_t fichier = documents.Lire(d).NumeroFichierExterne;
          const QString chemin = Racine + u'/' + QString(fichiers.Lire(fichier).CheminRelatif).replace(u'\\', u'/');
          documents.SupprimerArticle(d);
          fichiers.SupprimerArticle(fichier);
          if (!TFile::Delete(chemin)) throw Exception(QStringLiteral("suppression"));
        }
        B.XiStage()->SupprimerArticle(stage);
      }
    });
  }

  void SupprimerService() {
    Stand.AppelDistant([&] {
      const Ptr<IResultat> r = Service->SupprimerTableau(Stages, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
      if (r && r->EstErreur()) throw Exception(r->GetMessage());
    });
  }
  // The rollback copies of the deleted files dropped, as the commit of a
  // served base does (the test base keeps them for the next whole save).
  void SupprimerCopies() { Stand.Local<IServiceFichierExterne>()->SupprimerRollBackInformations(); }

  // Nothing left: no row, no file (the empty folders aside).
  bool Vide() const {
    if (B.XiStage()->NombreArticles() != 0 || B.XiDatesDeStage()->NombreArticles() != 0 ||
        B.XiRelationStageAvantageEnNature()->NombreArticles() != 0 || B.XiDocumentDeStage()->NombreArticles() != 0 ||
        B.XiFichierExterne()->NombreArticles() != 0)
      return false;
    QDirIterator it(Dossier.path(), QDir::Files, QDirIterator::Subdirectories);
    return !it.hasNext();
  }
};

std::unique_ptr<TBancStages>& BancPartage() {
  static std::unique_ptr<TBancStages> banc;
  return banc;
}
TBancStages& Banc() {
  if (!BancPartage()) BancPartage() = std::make_unique<TBancStages>();
  return *BancPartage();
}

template <class F>
void Mesurer(benchmark::State& AEtat, F&& ASupprimer) {
  TBancStages& b = Banc();
  bool vide = true;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    try {
      b.Remplir();
    } catch (const Exception& e) {
      AEtat.SkipWithError(e.Message().toStdString().c_str());
      break;
    }
    AEtat.ResumeTiming();
    try {
      ASupprimer(b);
    } catch (const Exception& e) {
      AEtat.SkipWithError(e.Message().toStdString().c_str());
      break;
    }
    AEtat.PauseTiming();
    b.SupprimerCopies();
    vide = vide && b.Vide();
    AEtat.ResumeTiming();
  }
  if (!vide) AEtat.SkipWithError("rows or files left");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cStages);
}

void Plancher_SuppressionDirecte(benchmark::State& AEtat) {
  Mesurer(AEtat, [](TBancStages& b) { b.SupprimerDirect(); });
}
BENCHMARK(Plancher_SuppressionDirecte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void Service_SupprimerTableauStages(benchmark::State& AEtat) {
  Mesurer(AEtat, [](TBancStages& b) { b.SupprimerService(); });
}
BENCHMARK(Service_SupprimerTableauStages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The same call, then its copies dropped (what the commit of a served base adds).
void Service_SupprimerTableauStagesEtCopies(benchmark::State& AEtat) {
  Mesurer(AEtat, [](TBancStages& b) {
    b.SupprimerService();
    b.SupprimerCopies();
  });
}
BENCHMARK(Service_SupprimerTableauStagesEtCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto plancher = rapporteur.MedianeReelle("Plancher_SuppressionDirecte");
    const auto service = rapporteur.MedianeReelle("Service_SupprimerTableauStages");
    if (plancher && service && *plancher > 0)
      std::printf("\nReal time of 1,000 internships deleted with their documents, median of the runs (ms): floor (rows "
                  "and files directly) %.1f, call %.1f, ratio %.2fx (goal 2x)\n",
                  *plancher, *service, *service / *plancher);
    const auto copies = rapporteur.MedianeReelle("Service_SupprimerTableauStagesEtCopies");
    if (plancher && copies && *plancher > 0)
      std::printf("With the rollback copies dropped as a served base's commit drops them: call %.1f, ratio %.2fx\n",
                  *copies, *copies / *plancher);
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
