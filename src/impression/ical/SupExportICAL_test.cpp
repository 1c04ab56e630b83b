#include "impression/ical/SupExportICAL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/testing/SystemeTest.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "impression/testing/LecteurICalEssai.h"
#include "model/testing/BaseRequetesTest.h"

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
};

class ExportIcalKSEssai : public ::testing::Test {
 protected:
  ExportIcalKSEssai() { DefinirHorloge(&Horloge); }
  ~ExportIcalKSEssai() override { DefinirHorloge(nullptr); }

  TExportIcalKSEssai Export(bool AAvecDate = false, bool AIgnorerVide = false) {
    return TExportIcalKSEssai(*F.Base, TypeDomaine(), Dossier.path(), AAvecDate, true, false, AIgnorerVide,
                              QTimeZone("Europe/Paris"));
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

}  // namespace
}  // namespace ks
