// Internships and their documents through their services: the bindings; a
// creation or a change refused (a missing student, company or supervisor, a
// supervisor of another company, a period that ends before it starts) with
// nothing written; the periods replaced in array order; the benefits' links
// (removed, then added); a document's file in its internship's folder (kind
// 9), its name one bare file name, refused as a table before any file is
// touched; the deletion of internships with their periods, links and
// documents, no file left behind (nor a rollback copy once the base is
// saved whole), and taken back whole with the call. A
// temporary folder per test.
#include "services/people/ServicesStage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <limits>
#include <set>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/interfaces/ServiceKS_ActiviteEntreprise.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_FonctionDansEntreprise.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_stage_test {

using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

Ptr<TFluxSerialisable> FluxDocument(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

TypeIntervalDateTime Periode(double ADebut, double AFin) {
  TypeIntervalDateTime p;
  p.DateDebut = ADebut;
  p.DateFin = AFin;
  return p;
}

// A base whose external files live in a temporary folder; two students, two
// companies with a supervisor each, two benefits.
struct TStandStages {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceStage> Stages = Stand.Local<IServiceStage>();
  Ptr<IServiceDocumentDeStage> Documents = Stand.Local<IServiceDocumentDeStage>();
  uint32_t Eleve = 0, Eleve2 = 0, Entreprise = 0, Entreprise2 = 0, Maitre = 0, Maitre2 = 0, Repas = 0, Logement = 0;

  TStandStages() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Martin"; });
    Eleve2 = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Durand"; });
    EXPECT_EQ(Appel([&] {
                Stand.Local<IServiceEntreprise>()->Creer("Alpes", Entreprise);
                Stand.Local<IServiceEntreprise>()->Creer("Rhône", Entreprise2);
                Stand.Local<IServiceMaitreDeStage>()->Creer("Roux", "Anne", Entreprise, Maitre);
                Stand.Local<IServiceMaitreDeStage>()->Creer("Blanc", "Paul", Entreprise2, Maitre2);
              }),
              "");
    Repas = TBaseKSTest::CreerDepuisDefauts(B.XiAvantageEnNature(), [](TypeAvantageEnNature& a) { a.Libelle = "Repas"; });
    Logement =
        TBaseKSTest::CreerDepuisDefauts(B.XiAvantageEnNature(), [](TypeAvantageEnNature& a) { a.Libelle = "Logement"; });
    Stand.Journaliser(B.XiStage(), QStringLiteral("s"));
    Stand.Journaliser(B.XiDatesDeStage(), QStringLiteral("d"));
    Stand.Journaliser(B.XiRelationStageAvantageEnNature(), QStringLiteral("l"));
    Stand.Journaliser(B.XiDocumentDeStage(), QStringLiteral("doc"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Stage(uint32_t AEleve, uint32_t AEntreprise = 0, uint32_t AMaitre = 0) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Stages->CreerStage(AEleve, AEntreprise, AMaitre, cree); }), "");
    return cree;
  }
  uint32_t Document(uint32_t AStage, const QString& ANom, const QByteArray& AOctets) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Documents->Creer(AStage, ANom, "C:\\stages\\" + ANom, FluxDocument(AOctets).get(), cree); }),
              "");
    return cree;
  }
  // Every file under the folder, relative; with ACopies, the rollback
  // copies too (kept until the base is saved whole).
  QStringList Fichiers(bool ACopies = false) const {
    QStringList r;
    QDirIterator it(Dossier.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      if (ACopies || !chemin.contains(QStringLiteral("/_SysTransaction/"))) r << QDir(Dossier.path()).relativeFilePath(chemin);
    }
    r.sort();
    return r;
  }
  QString Dans(uint32_t AStage) const {
    return QStringLiteral("planning/DocStage/%1/").arg(B.XiStage()->Lire(AStage).Ident);
  }
  QByteArray Contenu(uint32_t ADocument) {
    TFluxSerialisable* lu = nullptr;
    bool ok = false;
    EXPECT_EQ(Appel([&] { ok = Stand.Distant<IServiceDocumentDeStageServeur>()->RecupererDocumentDeStageClient(ADocument, lu); }),
              "");
    const Detenu<TFluxSerialisable> flux(lu);
    EXPECT_TRUE(ok);
    if (!flux) return {};
    return QByteArray(reinterpret_cast<const char*>(flux->Flux().Memory()), int(flux->Flux().Size()));
  }
  std::vector<std::pair<double, double>> Periodes(uint32_t AStage) {
    std::vector<std::pair<double, double>> r;
    for (const uint32_t d : B.XiDatesDeStage()->IdentsParStage(AStage))
      r.emplace_back(B.XiDatesDeStage()->Lire(d).DateDebut, B.XiDatesDeStage()->Lire(d).DateFin);
    return r;
  }
};

QString Nom(const TypeLiaisonParametre& ALiaison) {
  QString table;
  switch (ALiaison.Table) {
    case TypeTableLiaison::Service: break;
    case TypeTableLiaison::Eleve: table = "@eleve"; break;
    case TypeTableLiaison::Entreprise: table = "@entreprise"; break;
    case TypeTableLiaison::MaitreDeStage: table = "@maitre"; break;
    case TypeTableLiaison::Ressource: table = "@ressource"; break;
    case TypeTableLiaison::AvantageEnNature: table = "@avantage"; break;
    case TypeTableLiaison::Stage: table = "@stage"; break;
    default: table = "@?"; break;
  }
  return QString::fromLatin1(ALiaison.Methode) + '.' + QString::fromLatin1(ALiaison.Parametre) + table;
}

// The article-number parameters of both services, with their tables.
TEST(ServicesStage, LiaisonsDeclarees) {
  std::set<QString> stage{"CreerStage.ANumeroEtudiant@eleve", "CreerStage.ANumeroEntreprise@entreprise",
                          "CreerStage.ANumeroMaitreDeStage@maitre", "CreerStage.ANumeroCree",
                          "CreerStageEtudiant.ANumeroEtudiant@eleve", "CreerStageEtudiant.ANumeroCree",
                          "CreerStageEtudiantEntreprise.ANumeroEtudiant@eleve",
                          "CreerStageEtudiantEntreprise.ANumeroEntreprise@entreprise",
                          "CreerStageEtudiantEntreprise.ANumeroCree", "ModifierEtudiant.ANumeroEtudiant@eleve",
                          "ModifierEntreprise.ANumeroEntreprise@entreprise",
                          "ModifierEntrepriseTableau.ANumerosEntreprise@entreprise",
                          "ModifierMaitreDeStage.ANumeroMaitreDeStage@maitre",
                          "ModifierMaitreDeStageTableau.ANumeroMaitreDeStage@maitre"};
  for (const char* m : {"Supprimer", "ModifierEtudiant", "ModifierDates", "ModifierEntreprise", "ModifierMaitreDeStage",
                        "ModifierSujet", "ModifierEnseignantResponsable", "ModifierEnseignantTuteur",
                        "ModifierRemuneration", "ModifierDevise", "ModifierAvantagesEnNature"})
    stage.insert(QString::fromLatin1(m) + ".ANumeroStage");
  for (const char* m : {"SupprimerTableau", "ModifierDatesTableau", "ModifierEntrepriseTableau",
                        "ModifierMaitreDeStageTableau", "ModifierEnseignantResponsableTableau",
                        "ModifierEnseignantTuteurTableau", "ModifierRemunerationTableau", "ModifierDeviseTableau",
                        "ModifierAvantagesEnNatureTableau"})
    stage.insert(QString::fromLatin1(m) + ".ANumerosStage.Elements");
  for (const char* m : {"ModifierEnseignantResponsable", "ModifierEnseignantResponsableTableau",
                        "ModifierEnseignantTuteur", "ModifierEnseignantTuteurTableau"})
    stage.insert(QString::fromLatin1(m) + ".ANumeroEnseignant@ressource");
  for (const char* m : {"ModifierAvantagesEnNature", "ModifierAvantagesEnNatureTableau"}) {
    stage.insert(QString::fromLatin1(m) + ".AAvantagesAjoutes.Elements@avantage");
    stage.insert(QString::fromLatin1(m) + ".AAvantagesSupprimes.Elements@avantage");
  }
  const std::set<QString> document{"Creer.ANumeroStage@stage", "Creer.ANumeroCree", "Modifier.ANumeroDocumentDeStage",
                                   "ModifierNom.ANumeroDocumentDeStage",
                                   "SupprimerTableau.ATableauDocumentsDeStage.Elements"};
  for (const auto& [liaisons, attendu] : {std::pair{TServiceStage::LiaisonsDeclarees(), stage},
                                          std::pair{TServiceDocumentDeStage::LiaisonsDeclarees(), document}}) {
    std::set<QString> declare;
    for (const TypeLiaisonParametre& l : liaisons) declare.insert(Nom(l));
    EXPECT_EQ(declare, attendu);
    EXPECT_EQ(declare.size(), liaisons.size());
  }
}

// Each refused creation or change raises its result and writes nothing; the
// accepted forms around them.
TEST(ServicesStage, RefusSansRienEcrire) {
  TStandStages s;
  const uint32_t st = s.Stage(s.Eleve, s.Entreprise, s.Maitre);
  const uint32_t sansEntreprise = s.Stage(s.Eleve2);
  EXPECT_EQ(s.B.XiStage()->Lire(sansEntreprise).NumeroEntreprise, 0u);
  ASSERT_EQ(s.Appel([&] { s.Stages->ModifierDates(st, {Periode(45500, 45510)}); }), "");
  const QStringList journal = s.Stand.Journal;
  uint32_t cree = 77;
  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    const char* Refus;
  };
  const Cas cas[] = {
      {"élève 0", [&] { s.Stages->CreerStageEtudiant(0, cree); }, "EExceptionArticleInexistant"},
      {"élève absent", [&] { s.Stages->CreerStage(999, s.Entreprise, 0, cree); }, "EExceptionArticleInexistant"},
      {"entreprise absente", [&] { s.Stages->CreerStageEtudiantEntreprise(s.Eleve2, 999, cree); },
       "EExceptionArticleInexistant"},
      {"maître absent", [&] { s.Stages->CreerStage(s.Eleve2, s.Entreprise, 999, cree); }, "EExceptionArticleInexistant"},
      {"maître d'une autre entreprise", [&] { s.Stages->CreerStage(s.Eleve2, s.Entreprise, s.Maitre2, cree); },
       "TResultatBaseMaitreDeStageAutreEntreprise"},
      {"même élève, entreprise et maître", [&] { s.Stages->CreerStage(s.Eleve, s.Entreprise, s.Maitre, cree); },
       "TResultatBaseCreationImpossible"},
      {"changer pour l'élève 0", [&] { s.Stages->ModifierEtudiant(st, 0); }, "EExceptionArticleInexistant"},
      {"changer de maître pour un d'une autre entreprise", [&] { s.Stages->ModifierMaitreDeStage(st, s.Maitre2); },
       "TResultatBaseMaitreDeStageAutreEntreprise"},
      {"changer d'entreprise loin du maître", [&] { s.Stages->ModifierEntreprise(st, s.Entreprise2); },
       "TResultatBaseMaitreDeStageAutreEntreprise"},
      {"stage absent", [&] { s.Stages->ModifierSujet(999, "x"); }, "EExceptionArticleInexistant"},
      {"période inversée",
       [&] { s.Stages->ModifierDates(st, {Periode(45600, 45610), Periode(45620, 45619)}); },
       "TResultatBasePeriodeDeStageInversee"},
      {"date qui n'est pas un nombre",
       [&] { s.Stages->ModifierDates(st, {Periode(std::numeric_limits<double>::quiet_NaN(), 45619)}); },
       "TResultatBasePeriodeDeStageInversee"},
      {"avantage absent", [&] { s.Stages->ModifierAvantagesEnNature(st, std::vector<uint32_t>{s.Repas, 999}, {}); },
       "EExceptionArticleInexistant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(s.Appel(c.Appel).section(':', 0, 0), c.Refus);
    EXPECT_EQ(s.Stand.Journal, journal);
  }
  EXPECT_EQ(cree, 0u);
  EXPECT_EQ(s.Periodes(st), (std::vector<std::pair<double, double>>{{45500, 45510}}));
  // The same changes where they agree: the supervisor follows the company.
  EXPECT_EQ(s.Appel([&] {
              s.Stages->ModifierMaitreDeStage(st, 0);
              s.Stages->ModifierEntreprise(st, s.Entreprise2);
              s.Stages->ModifierMaitreDeStage(st, s.Maitre2);
            }),
            "");
  EXPECT_EQ(s.B.XiStage()->Lire(st).NumeroMaitreDeStage, s.Maitre2);
  // A supervisor without the internship's company stays allowed while none is chosen.
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierMaitreDeStage(sansEntreprise, s.Maitre); }), "");
}

// The periods replaced whole in array order (an empty array removes them);
// a benefit both removed and added ends linked, one removed that is not
// linked changes nothing; the bulk setters apply one value to each.
TEST(ServicesStage, PeriodesAvantagesEtTableaux) {
  TStandStages s;
  const uint32_t a = s.Stage(s.Eleve), b = s.Stage(s.Eleve2);
  ASSERT_EQ(s.Appel([&] { s.Stages->ModifierDates(a, {Periode(1, 2), Periode(3, 4), Periode(5, 5)}); }), "");
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierDates(a, {Periode(20, 30), Periode(10, 12)}); }), "");
  EXPECT_EQ(s.Periodes(a), (std::vector<std::pair<double, double>>{{20, 30}, {10, 12}}));
  EXPECT_EQ(s.B.XiDatesDeStage()->NombreArticles(), 2);
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierDates(a, {}); }), "");
  EXPECT_TRUE(s.Periodes(a).empty());
  EXPECT_TRUE(s.B.XiStage()->ArticleExiste(a));

  const std::vector<uint32_t> repas{s.Repas}, logement{s.Logement};
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierAvantagesEnNature(a, repas, repas); }), "");
  EXPECT_EQ(s.B.XiRelationStageAvantageEnNature()->NumerosAvantagesDuStage(a), TCardinalDynArray{s.Repas});
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierAvantagesEnNature(a, repas, logement); }), "");
  EXPECT_EQ(s.Stand.Journal, journal);

  const std::vector<uint32_t> deux{a, b};
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
              r = s.Stages->ModifierEntrepriseTableau(deux, s.Entreprise, O::OOT_AnnulerSiErreur);
              s.Stages->ModifierAvantagesEnNatureTableau(deux, logement, {}, O::OOT_AnnulerSiErreur);
              s.Stages->ModifierDatesTableau(deux, {Periode(7, 8)}, O::OOT_AnnulerSiErreur);
              s.Stages->ModifierRemunerationTableau(deux, 550.5, O::OOT_AnnulerSiErreur);
              s.Stages->ModifierDeviseTableau(deux, TypeDevise::DCH_FrancSuisse, O::OOT_AnnulerSiErreur);
            }),
            "");
  for (const uint32_t n : deux) {
    const TypeStage st = s.B.XiStage()->Lire(n);
    EXPECT_EQ(st.NumeroEntreprise, s.Entreprise);
    EXPECT_EQ(st.RemunerationMensuelle, 550.5);
    EXPECT_EQ(st.Devise, TypeDevise::DCH_FrancSuisse);
    EXPECT_EQ(s.Periodes(n), (std::vector<std::pair<double, double>>{{7, 8}}));
    EXPECT_NE(s.B.XiRelationStageAvantageEnNature()->NumeroParStageEtAvantage(n, s.Logement), 0u);
  }
  // One refused element under option 0 takes the whole call back.
  const QStringList avant = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Stages->ModifierDatesTableau(std::vector<uint32_t>{a, 999}, {Periode(1, 1)}, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationTableauPartielle");
  EXPECT_EQ(s.Stand.Journal, avant);
}

// A document: its file "<internship's Ident>\<name>" of kind 9 in the
// internship's folder, its row with the client's path, its bytes read back
// by a client; a new content; a rename that moves the file within the
// folder and keeps the number, the path and the bytes.
TEST(ServicesStage, DocumentDansLeDossierDuStage) {
  TStandStages s;
  const uint32_t st = s.Stage(s.Eleve);
  const uint32_t d = s.Document(st, "Convention.pdf", "%PDF-1");
  const TypeDocumentDeStage document = s.B.XiDocumentDeStage()->Lire(d);
  EXPECT_EQ(document.NumeroStage, st);
  EXPECT_EQ(document.PathOriginalSurClient, "C:\\stages\\Convention.pdf");
  const TypeFichierExterne fichier = s.B.XiFichierExterne()->Lire(document.NumeroFichierExterne);
  EXPECT_EQ(fichier.Genre, 9u);
  EXPECT_EQ(fichier.CheminRelatif, QStringLiteral("%1\\Convention.pdf").arg(s.B.XiStage()->Lire(st).Ident));
  EXPECT_EQ(s.Fichiers(), QStringList{s.Dans(st) + "Convention.pdf"});
  EXPECT_EQ(s.Contenu(d), "%PDF-1");

  EXPECT_EQ(s.Appel([&] { s.Documents->Modifier(d, "D:\\neuf.pdf", FluxDocument("%PDF-2").get()); }), "");
  EXPECT_EQ(s.Contenu(d), "%PDF-2");
  EXPECT_EQ(s.B.XiDocumentDeStage()->Lire(d).PathOriginalSurClient, "D:\\neuf.pdf");
  EXPECT_EQ(s.Appel([&] { s.Documents->ModifierNom(d, "Avenant.pdf"); }), "");
  EXPECT_EQ(s.Fichiers(), QStringList{s.Dans(st) + "Avenant.pdf"});
  EXPECT_EQ(s.B.XiDocumentDeStage()->Lire(d).PathOriginalSurClient, "D:\\neuf.pdf");
  EXPECT_EQ(s.Contenu(d), "%PDF-2");
}

// Names that are not one bare file name, a missing stream, a missing
// internship (0 too): refused, no file, no row; a refused rename leaves the
// file where it was.
TEST(ServicesStage, NomsDeDocumentsRefuses) {
  TStandStages s;
  const uint32_t st = s.Stage(s.Eleve);
  const uint32_t d = s.Document(st, "a.txt", "a");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  const QString noms[] = {"..", ".", "../x", "..\\..\\x", "sous/x", "sous\\x", "C:x", "",
                          QStringLiteral("a") + QChar(0) + "b", QStringLiteral("a") + QChar(1) + "b", "/etc/passwd"};
  for (const QString& nom : noms) {
    SCOPED_TRACE(nom.toStdString());
    uint32_t cree = 77;
    EXPECT_TRUE(s.Appel([&] { s.Documents->Creer(st, nom, "", FluxDocument("x").get(), cree); })
                    .startsWith("ENomFichierRefuse"));
    EXPECT_EQ(cree, 0u);
    EXPECT_TRUE(s.Appel([&] { s.Documents->ModifierNom(d, nom); }).startsWith("ENomFichierRefuse"));
  }
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { s.Documents->Creer(st, "b", "", nullptr, cree); }), "TResultatBaseContexteIncorrect");
  for (const uint32_t absent : {0u, 999u})
    EXPECT_TRUE(s.Appel([&] { s.Documents->Creer(absent, "b", "", FluxDocument("x").get(), cree); })
                    .startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Documents->Modifier(d, "", nullptr); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Contenu(d), "a");
}

// Deleting internships takes their periods, links, document rows, file
// records and files: nothing is left in the folder once the call commits,
// nor a rollback copy once the base is saved whole. Under option 0 a
// missing internship in the same call takes everything back, the files
// with their bytes. A document whose file is already gone from the disk
// still goes.
TEST(ServicesStage, SuppressionSansFichierRestant) {
  TStandStages s;
  const uint32_t a = s.Stage(s.Eleve), b = s.Stage(s.Eleve2, s.Entreprise, s.Maitre);
  ASSERT_EQ(s.Appel([&] {
              s.Stages->ModifierDates(a, {Periode(1, 2), Periode(3, 4)});
              s.Stages->ModifierAvantagesEnNature(a, std::vector<uint32_t>{s.Repas, s.Logement}, {});
              s.Stages->ModifierDates(b, {Periode(5, 6)});
            }),
            "");
  const uint32_t da = s.Document(a, "Convention.pdf", "conv"), da2 = s.Document(a, "Rapport.odt", "rapport");
  const uint32_t db = s.Document(b, "Convention.pdf", "autre");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Stages->SupprimerTableau(std::vector<uint32_t>{a, b, 999}, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseSuppressionTableauPartielle");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Contenu(da), "conv");
  EXPECT_EQ(s.Contenu(db), "autre");

  // The file of one document gone from the disk beforehand.
  ASSERT_TRUE(QFile::remove(s.Dossier.filePath(s.Dans(a) + "Rapport.odt")));
  // The entry point of a student's deletion: the student's internships.
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] { r = s.Stages->SupprimerTableau(s.B.XiStage()->IdentsParEtudiant(s.Eleve), O::OOT_AnnulerSiErreur); }),
            "");
  EXPECT_FALSE(s.B.XiDocumentDeStage()->ArticleExiste(da2));
  EXPECT_EQ(s.Appel([&] { s.Stages->Supprimer(b); }), "");
  for (TXiClientServeur_* table : std::initializer_list<TXiClientServeur_*>{
           s.B.XiStage(), s.B.XiDatesDeStage(), s.B.XiRelationStageAvantageEnNature(), s.B.XiDocumentDeStage(),
           s.B.XiFichierExterne()})
    EXPECT_EQ(table->NombreArticles(), 0);
  EXPECT_TRUE(s.Fichiers().isEmpty()) << s.Fichiers().join(' ').toStdString();
  // The copies a rollback would need go once the base is saved whole.
  s.Stand.Local<IServiceFichierExterne>()->SupprimerRollBackInformations();
  EXPECT_TRUE(s.Fichiers(true).isEmpty()) << s.Fichiers(true).join(' ').toStdString();
  EXPECT_EQ(s.B.XiAvantageEnNature()->NombreArticles(), 2);
  EXPECT_EQ(s.B.XiEleve()->NombreArticles(), 2);
}

// Every numbered parameter of these seven interfaces as a client sends it is
// bound to a table (a number left unbound would travel as it is and land on
// another row of the peer's base); the read of a document runs whatever
// connection holds the exclusive use (special authorisations 12).
TEST(ServicesStage, ChaqueNumeroEstLie) {
  TStandStages s;
  const auto description = [&](const TGUID& AInterface) {
    Ptr<IAvecInfoServiceInvocable> avec = Supports<IAvecInfoServiceInvocable>(s.Stand.Proxies->GetProxy(AInterface));
    return avec ? avec->GetInfoServiceInvocable() : Ptr<IInfoServiceInvocable>();
  };
  const TGUID interfaces[] = {IServiceEntreprise::IID,      IServiceActiviteEntreprise::IID,
                              IServiceFonctionDansEntreprise::IID, IServiceMaitreDeStage::IID,
                              IServiceStage::IID,           IServiceDocumentDeStage::IID,
                              IServiceDocumentDeStageServeur::IID};
  for (const TGUID& i : interfaces) {
    const Ptr<IInfoServiceInvocable> d = description(i);
    ASSERT_TRUE(d);
    for (int32_t m = 0; m < d->GetNombreMethodes(); ++m) {
      TInfoMethodeServiceInvocable* methode = d->GetInfoMethodeDIndice(m);
      for (int32_t k = 0; k < methode->NombreParametres(); ++k) {
        TInfoParametreServiceInvocable* p = methode->GetIEmeInfoParametre(k);
        if (!p->Nom.startsWith("ANumero") && !p->Nom.startsWith("ATableau") && !p->Nom.startsWith("AAvantages")) continue;
        TInfoParametreServiceInvocable* element = methode->GetInfoParametre(p->Nom + QStringLiteral(".Elements"));
        TInfoParametreServiceInvocable* lie = element ? element : p;
        EXPECT_TRUE(dynamic_cast<TSerialisateurTable*>(lie->Serialisateur.get()))
            << (methode->Nom + "." + p->Nom).toStdString();
      }
    }
  }
  EXPECT_EQ(description(IServiceDocumentDeStageServeur::IID)
                ->GetInfoMethodeDeNom(QStringLiteral("RecupererDocumentDeStageClient"))
                ->AutorisationsSpeciales,
            12);
}

}  // namespace services_stage_test
}  // namespace ks
