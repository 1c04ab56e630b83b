// The automatic text runs of the rooms table on a planning over a base file
// with the server's services and the product's own settings of automatic
// exports and imports: gating and causes as the journal states them, the
// export written whole under the export roots, the import history (fixed
// clock, file times set with utimensat), the forced failures a screen shows,
// and the files refused.
#include "importexport/tables/ImportsExportsAutomatiques.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include "core/text/RoutinesTexte.h"
#include "database/base/ParametresBase.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/JournauxImport.h"
#include "importexport/tables/RegistreTables.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_SourceImportAuto.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ArchivesEssai.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace imports_exports_automatiques_test {

using E = TypeExportAsciiAutomatique;
using I = TypeImportAsciiAutomatique;
using F = TypeFrequenceImportExport;
using P = TypeParametresKS;

struct TStandRunsAuto {
  QTemporaryDir Dossier;
  QString CheminBase = Dossier.filePath(QStringLiteral("Lycee.kal"));
  QString Exports = Dossier.filePath(QStringLiteral("Exports"));
  QString Imports = Dossier.filePath(QStringLiteral("Imports"));
  essai::TBaseFichierImportEssai Fichier{CheminBase, {P::pkExportTexte, P::pkImportTexte}};
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  QStringList Messages;
  TypeInteractionRunAuto Ecran{{}, [this](const QString& AMessage) { Messages << AMessage; }};

  TStandRunsAuto() {
    Fichier.Creer();
    QDir().mkpath(Exports);
    QDir().mkpath(Imports);
  }
  TBaseXiKS& Base() { return Fichier.Base(); }
  // The clock a minute further (two runs are never at the same instant).
  void Minute() {
    test::THorlogeTest& horloge = Fichier.Stand.Base.Horloge;
    horloge.FMaintenant = horloge.FMaintenant.addSecs(60);
  }
  IParametresExportTexteRW& Export() { return *Supports<IParametresExportTexteRW>(Base().Parametres(P::pkExportTexte)); }
  IParametresImportTexteRW& Import() { return *Supports<IParametresImportTexteRW>(Base().Parametres(P::pkImportTexte)); }
  void Salle(const QString& ANom, const QString& ACode) {
    uint32_t n = 0;
    ServiceDeBase<IServiceSalle>(Base())->Creer(ACode, ANom, 0, n);
  }
  QStringList Salles() {
    QStringList noms;
    for (uint32_t id : Base().XiRessource()->IdentsParGenre(TypeGenreRessource::Salle))
      noms << Base().XiRessource()->Lire(id).Nom + u'|' + Base().XiRessource()->Lire(id).Code;
    noms.sort();
    return noms;
  }
  QStringList Evenements() {
    QStringList e = Journaux->Evenements;
    Journaux->Evenements.clear();
    return e;
  }
  // The rows of the history: "label|ok|lines|cause|folder|name".
  QStringList Historique() {
    QStringList lignes;
    TXiSourceImportAuto& sources = *Base().XiSourceImportAuto();
    for (uint32_t id : sources.IdentsParTypeDonnees(QStringLiteral("Salles"))) {
      const TypeSourceImportAuto& l = sources.Lire(id);
      lignes << QStringList{l.TypeDonnees, l.SansErreur ? "1" : "0", QString::number(l.LignesOK), l.CauseErreur,
                            l.CheminFichier, l.NomFichier}
                    .join(u'|');
    }
    return lignes;
  }
  // A rooms text format (";", a header line) mapping its first column to
  // the name (unless not ANom) and its second to the code.
  bool FormatImport(const QString& AChemin, bool ANom = true) {
    auto vueBase = CreerViewBase<TViewImportBaseKS>(&Base(), true);
    if (!vueBase->SetTableActivePourImportAutomatique(I::tiaSalle)) return false;
    TViewImportSimulationKS vue(TypeSourceImport::tsiTexteAvecSeparateur);
    vue.GetViewSourceTxt()->SetSeparateur(u';');
    TCorrespondanceImport correspondance(false);
    if (ANom) correspondance.Associer(QStringLiteral("1"), vueBase->Table()->ChercherChampParPath(QStringLiteral("CLE~NOM")));
    correspondance.Associer(QStringLiteral("2"), vueBase->Table()->ChercherChampParPath(QStringLiteral("CODE")));
    TImportExportSauvegardeFormat format;
    return format.EcrireLesParametresDImport(AChemin, vueBase.get(), &correspondance, &vue);
  }
};

bool Ecrire(const QString& AChemin, const QByteArray& AContenu) {
  QFile f(AChemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return f.write(AContenu) == AContenu.size();
}

// A UTF-16 LE text file with its mark, as the default text target writes it.
QString TexteUTF16(const QString& AChemin) {
  QFile f(AChemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray octets = f.readAll();
  if (!octets.startsWith("\xff\xfe")) return {};
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(octets.constData() + 2), (octets.size() - 2) / 2);
}

// The last-write time of a file set to the second ASecondes and AMs ms.
void Toucher(const QString& AChemin, int64_t ASecondes, int64_t AMs) {
  struct timespec temps[2] = {{ASecondes, AMs * 1000000}, {ASecondes, AMs * 1000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(AChemin).constData(), temps, 0), 0);
}

QString EchecExport(const QString& ACause) {
  return QStringLiteral("Export | Anomalie | Export automatique | Echec de l'opération:") + ACause;
}
QString EchecImport(const QString& ACause) {
  return QStringLiteral("Import | Anomalie | Import automatique | Echec de l'opération:") + ACause;
}
const QString cExportReussi = QStringLiteral("Export | Informations | Export automatique : Salles | Succès de l'opération");
const QString cImportReussi = QStringLiteral("Import | Informations | Import automatique : Salles | Succès de l'opération");
const QString cImportRate = QStringLiteral("Import | Anomalie | Import automatique : Salles | Echec de l'opération");

TEST(RunsAutomatiques, ExportDesSallesSelonSonHoraire) {
  TStandRunsAuto s;
  s.Salle(QStringLiteral("A101"), QStringLiteral("A1"));
  s.Salle(QStringLiteral("B12"), QString());
  IParametresExportTexteRW& p = s.Export();
  p.SetRepertoire(E::teaSalle, s.Exports + u'/');
  p.SetNomFichier(E::teaSalle, QStringLiteral("Salles"));
  p.SetExtension(E::teaSalle, QStringLiteral(".txt"));
  p.SetFrequence(E::teaSalle, F::FE_HeureFixe);
  const QString sortie = s.Exports + QStringLiteral("/Salles.txt");

  // Not active, or another frequency: nothing and no word.
  p.SetActif(E::teaSalle, false);
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_HeureFixe, false);
  p.SetActif(E::teaSalle, true);
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_IntervalleRegulier, false);
  EXPECT_TRUE(s.Evenements().isEmpty());
  // Set to run at closing, unforced: refused; forced, exported.
  p.SetFrequence(E::teaSalle, F::FE_Fermeture);
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_Fermeture, false);
  EXPECT_EQ(s.Evenements(), QStringList{EchecExport(QStringLiteral("Horaire d'export incohérent"))});
  EXPECT_FALSE(QFile::exists(sortie));
  p.SetActif(E::teaSalle, false);
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_HeureFixe, true);
  EXPECT_EQ(s.Evenements(), QStringList{cExportReussi});
  const QString premier = TexteUTF16(sortie);
  EXPECT_TRUE(premier.contains(QStringLiteral("\r\n1;A1;A101;"))) << qPrintable(premier);
  EXPECT_TRUE(premier.contains(QStringLiteral(";B12;")));

  // Recreated at each run, whole: no temporary file left beside.
  s.Salle(QStringLiteral("C3"), QString());
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_HeureFixe, true);
  EXPECT_TRUE(TexteUTF16(sortie).contains(QStringLiteral(";C3;")));
  EXPECT_EQ(QDir(s.Exports).entryList(QDir::Files), QStringList{QStringLiteral("Salles.txt")});
  s.Evenements();

  // A folder that does not exist, or outside the export roots: refused,
  // the previous file as it was.
  p.SetRepertoire(E::teaSalle, s.Exports + QStringLiteral("/absent/"));
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_HeureFixe, true);
  EXPECT_EQ(s.Evenements(), QStringList{EchecExport(QStringLiteral("Répertoire d'export introuvable"))});
  EXPECT_TRUE(s.Messages.isEmpty()) << "no sink, nothing shown";
  p.SetRepertoire(E::teaSalle, s.Dossier.path() + u'/');
  LancerExportAutomatique(s.Base(), E::teaSalle, F::FE_HeureFixe, true, s.Ecran);
  EXPECT_EQ(s.Evenements(), QStringList{EchecExport(QStringLiteral("Emplacement hors des dossiers des tâches automatiques : ") +
                                                    s.Dossier.path() + u'/')});
  EXPECT_EQ(s.Messages.size(), 1);
  EXPECT_FALSE(QFile::exists(s.Dossier.filePath(QStringLiteral("Salles.txt"))));
}

// The history: a success records its row; the same file unchanged is not
// imported again unforced (no row); touched to another millisecond, or
// forced, it is; an import that accepts no line is a failure row, imported
// again next time; a success purges the kind's rows older than a day.
TEST(RunsAutomatiques, ImportDesSallesEtSonHistorique) {
  TStandRunsAuto s;
  ASSERT_TRUE(s.FormatImport(s.Imports + QStringLiteral("/DefautImportAuto.xml")));
  const QString fichier = s.Imports + QStringLiteral("/salles.csv");
  ASSERT_TRUE(Ecrire(fichier, "NOM;CODE\r\nA101;A1\r\nB12;\r\n"));
  Toucher(fichier, 1700000000, 123);
  IParametresImportTexteRW& p = s.Import();
  p.SetNomFormat(I::tiaSalle, QString());  // the default beside the file
  p.SetRepertoire(I::tiaSalle, fichier);
  p.SetActif(I::tiaSalle, true);
  p.SetFrequence(I::tiaSalle, F::FE_IntervalleRegulier);
  // An old row of the kind and a row of another kind, both two days back.
  Ptr<IServiceSourceImportAuto> service = ServiceSourceImportAuto(s.Base());
  ASSERT_TRUE(service);
  uint32_t n = 0;
  const TDateTime avantHier(double(Now()) - 2.0);
  service->Creer(QStringLiteral("Salles"), avantHier, true, 3, QString(), s.Imports + u'/', QStringLiteral("vieux.csv"),
                 avantHier, TypeProduitsMessage{TypeProduitQuarnSolvane::PQS_KS}, n);
  service->Creer(QStringLiteral("Enseignants"), avantHier, true, 3, QString(), s.Imports + u'/', QStringLiteral("p.csv"),
                 avantHier, TypeProduitsMessage{TypeProduitQuarnSolvane::PQS_KS}, n);

  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_IntervalleRegulier, false);
  EXPECT_EQ(s.Evenements(), QStringList{cImportReussi});
  EXPECT_EQ(s.Salles(), (QStringList{"A101|A1", "B12|"}));
  const QString succes = QStringLiteral("Salles|1|2||") + s.Imports + QStringLiteral("/|salles.csv");
  EXPECT_EQ(s.Historique(), QStringList{succes}) << "the old row of the kind purged";
  EXPECT_EQ(s.Base().XiSourceImportAuto()->IdentsParTypeDonnees(QStringLiteral("Enseignants")).size(), 1u);
  EXPECT_TRUE(FichierDejaImporte(s.Base(), I::tiaSalle, fichier));

  // Unchanged: refused, no row.
  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_IntervalleRegulier, false);
  EXPECT_EQ(s.Evenements(), QStringList{EchecImport(QStringLiteral("Fichier déjà traité"))});
  EXPECT_EQ(s.Historique().size(), 1);
  // One millisecond later: imported again.
  Toucher(fichier, 1700000000, 124);
  EXPECT_FALSE(FichierDejaImporte(s.Base(), I::tiaSalle, fichier));
  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_IntervalleRegulier, false);
  EXPECT_EQ(s.Evenements(), QStringList{cImportReussi});
  EXPECT_EQ(s.Historique().size(), 2);
  // Forced: imported whatever the history.
  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_HeureFixe, true, s.Ecran);
  EXPECT_EQ(s.Evenements(), QStringList{cImportReussi});
  EXPECT_TRUE(s.Messages.isEmpty());

  // Nothing accepted (a line without name): a failure with an empty cause, shown
  // forced with its blank, and its row; the file is not "already imported".
  ASSERT_TRUE(Ecrire(fichier, "NOM;CODE\r\n;X9\r\n"));
  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_HeureFixe, true, s.Ecran);
  EXPECT_EQ(s.Evenements(), (QStringList{cImportRate, EchecImport(QString())})) << qPrintable(s.Salles().join(u','));
  EXPECT_EQ(s.Messages, QStringList{QStringLiteral("Echec de l'opération: ")});
  EXPECT_EQ(s.Historique().first(), QStringLiteral("Salles|0|0||") + s.Imports + QStringLiteral("/|salles.csv"));
  EXPECT_FALSE(FichierDejaImporte(s.Base(), I::tiaSalle, fichier));
}

// Refusals, each journalled with its cause and recorded as a failure row
// (the frequency's included); the base unchanged.
TEST(RunsAutomatiques, ImportsRefuses) {
  TStandRunsAuto s;
  ASSERT_TRUE(s.FormatImport(s.Imports + QStringLiteral("/DefautImportAuto.xml")));
  IParametresImportTexteRW& p = s.Import();
  p.SetNomFormat(I::tiaSalle, QString());
  p.SetActif(I::tiaSalle, true);
  p.SetFrequence(I::tiaSalle, F::FE_Enregistrement);
  const QString fichier = s.Imports + QStringLiteral("/salles.csv");
  ASSERT_TRUE(Ecrire(fichier, "NOM;CODE\r\nA101;A1\r\n"));
  p.SetRepertoire(I::tiaSalle, fichier);
  s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_Enregistrement, false, s.Ecran);
  EXPECT_EQ(s.Evenements(), QStringList{EchecImport(QStringLiteral("Horaire d'import incohérent"))});
  EXPECT_TRUE(s.Messages.isEmpty()) << "unforced runs show nothing";

  const QString dehors = s.Dossier.filePath(QStringLiteral("salles.csv"));
  ASSERT_TRUE(Ecrire(dehors, "NOM;CODE\r\nA101;A1\r\n"));
  const QString partage = s.Imports + QStringLiteral("/partage.csv");
  ASSERT_TRUE(Ecrire(partage, "NOM;CODE\r\nA101;A1\r\n"));
  QFile::setPermissions(partage, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
  ASSERT_TRUE(QDir().mkpath(s.Imports + QStringLiteral("/codes")));
  ASSERT_TRUE(s.FormatImport(s.Imports + QStringLiteral("/codes/DefautImportAuto.xml"), false));
  const QString sansCle = s.Imports + QStringLiteral("/codes/salles.csv");
  ASSERT_TRUE(Ecrire(sansCle, "NOM;CODE\r\nA101;A1\r\n"));
  const struct {
    QString Fichier;
    QString Cause;
  } cas[] = {
      {s.Imports + QStringLiteral("/absent.csv"), QStringLiteral("Répertoire d'import introuvable")},
      {dehors, QStringLiteral("Emplacement hors des dossiers des tâches automatiques : ") + dehors},
      {partage, QStringLiteral("Fichier refusé (il doit appartenir au compte du serveur et n'être modifiable que par lui) : ") + partage},
      {sansCle, QStringLiteral("Le champ obligatoire ")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(qPrintable(c.Fichier));
    p.SetRepertoire(I::tiaSalle, c.Fichier);
    s.Messages.clear();
    s.Minute();
  LancerImportAutomatique(s.Base(), I::tiaSalle, F::FE_HeureFixe, true, s.Ecran);
    const QStringList evenements = s.Evenements();
    ASSERT_FALSE(evenements.isEmpty());
    EXPECT_TRUE(evenements.last().startsWith(EchecImport(c.Cause))) << qPrintable(evenements.last());
    ASSERT_EQ(s.Messages.size(), 1);
    EXPECT_TRUE(s.Messages[0].startsWith(QStringLiteral("Echec de l'opération: ") + c.Cause));
    const QStringList lignes = s.Historique();
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                            [&](const QString& ALigne) { return ALigne.startsWith(QStringLiteral("Salles|0|0|") + c.Cause); }),
              1)
        << qPrintable(lignes.join(u'\n'));
  }
  EXPECT_TRUE(s.Salles().isEmpty());
}

}  // namespace imports_exports_automatiques_test
}  // namespace ks
