// The recording of a mailing: 2,000 sent letters (a document of 4 KiB each,
// its own file name, the same student as recipient and target) recorded
// through the sent letters' service in one remote call by the server's own
// work (each letter: its checks, its transaction, the external-file
// service's creation of the file with its rollback record, the rows),
// beside the floor: the same rows inserted directly in one transaction of
// the base (each file written whole the same crash-safe way, its size and
// MD5 digest into its external-file row, then the letter's row). Both sides
// write into the same folder of the base's companion; every iteration is put
// back untimed (rows deleted, files removed). Goal: the service within 2
// times the floor.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Eleve.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cLettres = 2000;
constexpr int cTailleDocument = 4096;

struct TBancLettres {
  QTemporaryDir Dossier;
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceLettreEnvoyee> Service = Stand.Local<IServiceLettreEnvoyee>();
  uint32_t Eleve = 0;
  std::vector<QString> Noms;
  std::vector<Ptr<TFluxSerialisable>> Documents;
  QString Racine;

  TBancLettres() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    fichiers->RepertoireRacineDuGenre(cGenreFichierExterneLettreEnvoyee, Racine);
    Eleve = test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Durand"); });
    for (int i = 0; i < cLettres; ++i) {
      Noms.push_back(QStringLiteral("Convocation-%1.odt").arg(i));
      QByteArray octets(cTailleDocument, char('a' + i % 26));
      octets.replace(0, 8, QByteArray::number(i).rightJustified(8, '0'));
      Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
      flux->Flux().Write(octets.constData(), int32_t(octets.size()));
      flux->Flux().Seek(0, TSeekOrigin::soBeginning);
      Documents.push_back(flux);
    }
  }

  void RemplirService() {
    Stand.AppelDistant([&] {
      for (int i = 0; i < cLettres; ++i) {
        uint32_t n = 0;
        Service->Creer(Noms[size_t(i)], Documents[size_t(i)].get(), TypeGenreIndividu::GI_Parent,
                       QStringLiteral("M. Durand"), 0, TypeGenreIndividu::GI_Etudiant, QStringLiteral("Durand"),
                       QStringLiteral("6A"), Eleve, TypeCategorieMessage::CM_Absence, 46000, QStringLiteral("Absence"),
                       0, 0, {TypeMediaMessage::MLE_Lettre}, n);
      }
    });
  }

  // The same rows and files, straight into the tables, in one transaction of the base.
  void RemplirDirect() {
    Stand.AppelDistant([&] {
      TXiFichierExterne& fichiers = *B.XiFichierExterne();
      TXiLettreEnvoyee& lettres = *B.XiLettreEnvoyee();
      TDirectory::CreateDirectory(Racine);
      for (int i = 0; i < cLettres; ++i) {
        TMemoryStream& flux = Documents[size_t(i)]->Flux();
        const QString& nom = Noms[size_t(i)];
        flux.SetPosition(0);
        if (!EcrireFichierEntier(Racine + QLatin1Char('/') + nom, flux)) throw Exception(QStringLiteral("écriture"));
        TypeFichierExterne f;
        fichiers.InitialiserNouvelArticle(f);
        f.Genre = cGenreFichierExterneLettreEnvoyee;
        f.CheminRelatif = nom;
        f.Taille = flux.Size();
        f.Checksum = OctetsEnHexa(HacherMD5Tampon(flux.Memory(), flux.Size()));
        TypeLettreEnvoyee l;
        lettres.InitialiserNouvelArticle(l);
        l._GenreDestinataire = int32_t(TypeGenreIndividu::GI_Parent);
        l.NomDestinataire = QStringLiteral("M. Durand");
        l._GenreCible = int32_t(TypeGenreIndividu::GI_Etudiant);
        l.NomCible = QStringLiteral("Durand");
        l.NomClasseCible = QStringLiteral("6A");
        l.NumeroCible = Eleve;
        l._Categorie = int32_t(TypeCategorieMessage::CM_Absence);
        l.DateEnvoi = 46000;
        l.NumeroFichierExterne = fichiers.CreerArticle(f);
        l.LibelleLettreType = QStringLiteral("Absence");
        l.ProduitEnvoyeur = TypeProduitMessage::PQS_KS;
        l.Media = {TypeMediaMessage::MLE_Lettre};
        lettres.CreerArticle(l);
      }
    });
  }

  bool Complet() const {
    return B.XiLettreEnvoyee()->NombreArticles() == cLettres && B.XiFichierExterne()->NombreArticles() == cLettres &&
           QDir(Racine).entryList(QDir::Files).size() == cLettres;
  }

  // Untimed: back to no letter and no file.
  void Vider() {
    Stand.AppelDistant([&] {
      std::vector<uint32_t> numeros;
      for (const uint32_t n : B.XiLettreEnvoyee()->Numeros()) numeros.push_back(n);
      for (const uint32_t n : numeros) B.XiLettreEnvoyee()->SupprimerArticle(n);
      numeros.clear();
      for (const uint32_t n : B.XiFichierExterne()->Numeros()) numeros.push_back(n);
      for (const uint32_t n : numeros) B.XiFichierExterne()->SupprimerArticle(n);
    });
    QDir(Racine).removeRecursively();
  }
};

std::unique_ptr<TBancLettres>& BancPartage() {
  static std::unique_ptr<TBancLettres> banc;
  return banc;
}
TBancLettres& Banc() {
  if (!BancPartage()) BancPartage() = std::make_unique<TBancLettres>();
  return *BancPartage();
}

void Plancher_LignesDirectes(benchmark::State& AEtat) {
  TBancLettres& b = Banc();
  bool complet = true;
  for (auto _ : AEtat) {
    b.RemplirDirect();
    AEtat.PauseTiming();
    complet = complet && b.Complet();
    b.Vider();
    AEtat.ResumeTiming();
  }
  if (!complet) AEtat.SkipWithError("the rows or files are not all there");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLettres);
}
BENCHMARK(Plancher_LignesDirectes)->Unit(benchmark::kMillisecond);

void Service_PublipostageDeLettres(benchmark::State& AEtat) {
  TBancLettres& b = Banc();
  bool complet = true;
  for (auto _ : AEtat) {
    try {
      b.RemplirService();
    } catch (const Exception& e) {
      AEtat.SkipWithError(e.Message().toStdString().c_str());
      break;
    }
    AEtat.PauseTiming();
    complet = complet && b.Complet();
    b.Vider();
    AEtat.ResumeTiming();
  }
  if (!complet) AEtat.SkipWithError("the rows or files are not all there");
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cLettres);
}
BENCHMARK(Service_PublipostageDeLettres)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"Service_PublipostageDeLettres", "Plancher_LignesDirectes",
         "2,000 sent letters recorded in one call (service / direct rows)"},
    });
  }
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
