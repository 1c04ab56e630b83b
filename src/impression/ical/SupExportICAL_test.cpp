#include "impression/ical/SupExportICAL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/testing/SystemeTest.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "impression/testing/LecteurICalEssai.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/testing/BaseRequetesTest.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

using G = TypeGenreRessource;
using GI = TypeGenreRessourceImp;

class TExportIcalKSEssai : public TExportIcalKS {
 public:
  using TExportIcalKS::TExportIcalKS;
  using TExportIcalKS::CoursDejaExporte;
  using TExportIcalKS::CreerTableCours;
  using TExportIcalKS::EcrireCalendrier;
  using TExportIcalKS::AjouterEvenementFerie;
  using TExportIcalKS::ExporterRessource;
  void SetPrincipale(const TypeRessourceImp& ARessource) { FNumGenreRessourcePrincipale = ARessource; }
};

class ExportIcalKSEssai : public ::testing::Test {
 protected:
  ExportIcalKSEssai() { DefinirHorloge(&Horloge); }
  ~ExportIcalKSEssai() override { DefinirHorloge(nullptr); }

  TExportIcalKSEssai Export(bool AAvecDate = false, bool AIgnorerVide = false,
                            const TypeDomaine& ADomaine = test::SemainesDeA(2, 4)) {
    return TExportIcalKSEssai(*F.Base, ADomaine, Dossier.path(), AAvecDate, true, false, AIgnorerVide,
                              QTimeZone("Europe/Paris"));
  }
  uint32_t Ferie(int AMoisDebut, int AJourDebut, int AMoisFin, int AJourFin) {
    TypeJourFerie f{.DateDebut = EncodeDate(2015, AMoisDebut, AJourDebut), .DateFin = EncodeDate(2015, AMoisFin, AJourFin)};
    return F.Base->XiJourFerie()->CreerArticle(f);
  }
  QString Cle(uint32_t ARessource) { return TCleUnique::StrRessource(*F.Base, ARessource, QStringLiteral(" ")); }

  test::THorlogeTest Horloge{QDateTime(QDate(2015, 2, 2), QTime(9, 0))};
  QTemporaryDir Dossier;
  test::TBaseRequetesTest F;
  uint32_t prof = F.Ressource(G::Professeur, QStringLiteral("Dupont"), [](TypeRessource& r) {
    r.Identifiant = QStringLiteral("P42");
  });
  uint32_t salle = F.Salle(QStringLiteral("Labo <A>/1: x, \"y\""));
};

TEST_F(ExportIcalKSEssai, NomFichierGenere) {
  const TypeRessourceImp p{prof, GI::ProfesseurImp}, s{salle, GI::SalleImp};
  ASSERT_FALSE(Cle(prof).isEmpty());
  auto ex = Export();
  // By default: the key text alone.
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), Cle(prof) + QStringLiteral(".ics"));
  // Angle brackets as square ones; / : , " dropped.
  const QString nomSalle = ex.NomFichierGenere(s, QStringLiteral(" "));
  EXPECT_TRUE(nomSalle.contains(QStringLiteral("Labo [A]1 x y"))) << nomSalle.toStdString();
  for (const QChar c : QStringView(u"<>/:,\"")) EXPECT_FALSE(nomSalle.contains(c)) << nomSalle.toStdString();
  // The identifier alone; the key text when there is none.
  ex.SetNomFichierAvecUID(true);
  ex.SetNomFichierAvecCleUnique(false);
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), QStringLiteral("P42.ics"));
  EXPECT_EQ(ex.NomFichierGenere(s, QStringLiteral(" ")), nomSalle);
  // Both.
  ex.SetNomFichierAvecCleUnique(true);
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), QStringLiteral("P42_") + Cle(prof) + QStringLiteral(".ics"));
  // The creation date.
  auto avecDate = Export(true);
  EXPECT_TRUE(avecDate.NomFichierGenere(p, QStringLiteral(" ")).endsWith(QStringLiteral("_02-02-2015.ics")));
  EXPECT_EQ(TexteProgressionExport(GI::SalleImp), QStringLiteral("Export des emplois du temps des salles au format iCal en cours"));
  EXPECT_EQ(TexteProgressionExport(GI::PartitionImp), QStringLiteral("Export des emplois du temps au format ical"));
}

TEST_F(ExportIcalKSEssai, CalendriersEcritsVidesEtHomonymes) {
  const TypeRessourceImp p{prof, GI::ProfesseurImp};
  const uint32_t homonyme = F.Ressource(G::Professeur, QStringLiteral("Dupont"));
  const TypeRessourceImp h{homonyme, GI::ProfesseurImp};
  ASSERT_EQ(Cle(homonyme), Cle(prof));
  const QString texte = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nEND:VCALENDAR\r\n");

  // Empty calendars skipped: nothing written until a course is.
  auto ex = Export(false, true);
  ex.CreerTableCours();
  EXPECT_FALSE(ex.EcrireCalendrier(p, texte));
  EXPECT_TRUE(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 3));
  EXPECT_TRUE(ex.CoursDejaExporte(p, 7, 3));
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 4));
  EXPECT_TRUE(ex.EcrireCalendrier(p, texte));
  // The namesake does not take the first one's file.
  EXPECT_TRUE(ex.EcrireCalendrier(h, texte));
  const QStringList fichiers = QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(fichiers, (QStringList{Cle(prof) + QStringLiteral(".ics"), Cle(prof) + QStringLiteral("_2.ics")}));
  for (const QString& f : fichiers) {
    const QJsonObject lu = test::LireCalendriers({Dossier.filePath(f)}, true).value(Dossier.filePath(f)).toObject();
    EXPECT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  }
  // A fresh table for the next calendar.
  ex.CreerTableCours();
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 3));
}

TEST_F(ExportIcalKSEssai, CalendrierDUneRessource) {
  Ferie(1, 20, 1, 20);
  auto ex = Export();
  EXPECT_TRUE(ex.ExporterRessource({prof, GI::ProfesseurImp}, {}));
  const QString chemin = Dossier.filePath(Cle(prof) + QStringLiteral(".ics"));
  const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  const QJsonObject calendrier = lu.value(QStringLiteral("calendrier")).toObject();
  const QString periode = QStringLiteral("du 12 au 31 janvier 2015");
  EXPECT_EQ(calendrier.value(QStringLiteral("nom")).toString(), QStringLiteral("KAL - ") + Cle(prof) + QStringLiteral(" - ") + periode);
  const QString description = calendrier.value(QStringLiteral("description")).toString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Emploi du temps de ") + QRegularExpression::escape(Cle(prof)) +
                                 QStringLiteral(" généré par le logiciel KS \\(Quarn-Solvane\\) le 02 \\S+ 2015 - .+ - "
                                                "valable sur la période ") +
                                 periode + QStringLiteral(" - Semaines : .+$"))
                  .match(description)
                  .hasMatch())
      << description.toStdString();
  EXPECT_EQ(lu.value(QStringLiteral("evenements")).toArray().size(), 1);
}

TEST(ExportIcalKS, TextesDesHeures) {
  const TDateTime lundi = EncodeDate(2015, 2, 2);
  const struct {
    const char* Libelle;
    bool Fin;
    const char* Texte;  // nullptr: refused
  } cas[] = {
      {"8h30", false, "20150202T083000"}, {"10h00", true, "20150202T100000"}, {"00h00", true, "20150203T000000"},
      {"0h00", true, "20150203T000000"},  {"0h00", false, "20150202T000000"}, {" 9h05 ", false, "20150202T090500"},
      {"h", false, nullptr},              {"8h3x", true, nullptr},            {"midi", false, nullptr},
  };
  for (const auto& c : cas) {
    const QString libelle = QString::fromLatin1(c.Libelle);
    if (c.Texte) {
      EXPECT_EQ(TExportIcalKS::TexteHeure(lundi, libelle, c.Fin, 12), QString::fromLatin1(c.Texte)) << c.Libelle;
      continue;
    }
    try {
      TExportIcalKS::TexteHeure(lundi, libelle, c.Fin, 12);
      ADD_FAILURE() << c.Libelle << " accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Libellé horaire invalide pour la place 12 : \"") + libelle + u'"');
    }
  }
}

// Weeks 2 to 4: Monday 12 to Saturday 31 January 2015.
TEST_F(ExportIcalKSEssai, JoursFeriesCoupesALaPeriode) {
  const uint32_t avant = Ferie(1, 1, 1, 14), seul = Ferie(1, 20, 1, 20), apres = Ferie(2, 1, 2, 3),
                 aCheval = Ferie(1, 28, 2, 5), endommage = Ferie(1, 22, 1, 21);
  const uint32_t enDehors = Ferie(1, 2, 1, 3);
  auto ex = Export(false, true);
  ex.SetPrincipale({prof, GI::ProfesseurImp});
  ex.CreerTableCours();
  ex.AjouterEntete(QStringLiteral("Kalostrennium"), QStringLiteral("KAL"), EncodeDate(2015, 1, 12),
                   EncodeDate(2015, 1, 31), QStringLiteral("Emploi du temps"));
  for (const uint32_t f : {avant, seul, apres, aCheval, endommage, enDehors, 999u}) ex.AjouterEvenementFerie(f);
  QString texte;
  ex.TerminerCalendrier(texte);
  // Holidays alone: an empty calendar, no file.
  EXPECT_FALSE(ex.EcrireCalendrier({prof, GI::ProfesseurImp}, texte));
  const QString chemin = Dossier.filePath(QStringLiteral("feries.ics"));
  test::EcrireFichierEssai(chemin, texte.toUtf8());
  const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  const QJsonArray ev = lu.value(QStringLiteral("evenements")).toArray();
  ASSERT_EQ(ev.size(), 3) << texte.toStdString();
  const struct {
    const char* Debut;
    const char* Fin;
    const char* Sommaire;
    uint32_t Ferie;
  } attendus[] = {{"2015-01-12", "2015-01-15", "Vacances", avant},
                  {"2015-01-20", "2015-01-21", "Férié", seul},
                  {"2015-01-28", "2015-02-01", "Vacances", aCheval}};
  for (int i = 0; i < 3; ++i) {
    const QJsonObject e = ev[i].toObject();
    EXPECT_EQ(e.value(QStringLiteral("debut")).toString(), QString::fromLatin1(attendus[i].Debut));
    EXPECT_EQ(e.value(QStringLiteral("fin")).toString(), QString::fromLatin1(attendus[i].Fin));
    EXPECT_EQ(e.value(QStringLiteral("sommaire")).toString(), QString::fromUtf8(attendus[i].Sommaire));
    EXPECT_EQ(e.value(QStringLiteral("uid")).toString(),
              QStringLiteral("Férié-%1-Dupont -Quarn-Solvane").arg(attendus[i].Ferie));  // name, blank, no first name
    EXPECT_FALSE(e.contains(QStringLiteral("emplacement")) && !e.value(QStringLiteral("emplacement")).isNull());
  }
}

}  // namespace
}  // namespace ks
