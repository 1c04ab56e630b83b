/*
 * Exercises the backup purge at two levels: the name check and the choice of files run directly on
 * values in memory, then whole runs work on real files in temporary folders. The two helpers serve
 * the second level, one giving each file an explicit write time, since age decides what goes, the
 * other listing what is left. A run follows a fixed order: settings, LancerPurge,
 * AttendreFinPurge, and only then a look at the folder or a change of settings. The last test
 * leaves out the wait, so that the agent's destructor has to end the purge.
 */
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace ks {
namespace {

// A file of ADossier named ANom, last written ASecondes after a fixed instant.
void CreerFichierPurgeEssai(const QString& ADossier, const QString& ANom, int ASecondes) {
  QFile fichier(ADossier + u'/' + ANom);
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly)) << ANom.toStdString();
  fichier.write("sauvegarde");
  // setFileTime works on an open file, so it comes before the destructor closes it.
  ASSERT_TRUE(fichier.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(ASecondes),
                                  QFileDevice::FileModificationTime));
}

QStringList ContenuPurgeEssai(const QString& ADossier) {
  // QDir::System also lists links whose target is gone.
  QStringList noms = QDir(ADossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  // Sorts by character code, so capitals come before small letters whatever order the folder gave;
  // the expected lists rely on it.
  noms.sort();
  return noms;
}

TEST(AgentPurgeRepertoireSauvegarde, NomsDesSauvegardesDeLaBase) {
  struct Cas {
    const char* Fichier;
    bool Sienne;
  };
  // For "Planning" a match is 8 + 2 + 5 = 15 characters long. "Planning1.sauv" (14) and
  // "Planning001.sauv" (16) fail on length alone, while "PlanningA1.sauv" and the digits of
  // another script have the right length and fall at the '0' to '9' test.
  const Cas cas[] = {
      {"Planning01.sauv", true},   {"Planning99.sauv", true},    {"Planning00.sauv", true},
      {"Planning1.sauv", false},   {"Planning001.sauv", false},  {"Planning101.sauv", false},
      {"planning01.sauv", false},  {"PLANNING01.sauv", false},   {"Planning01.SAUV", false},
      {"PlanningA1.sauv", false},  {"Planning0A.sauv", false},   {"Planning01.sauv.bak", false},
      {"Planning01", false},       {"Ancien01.sauv", false},     {"XPlanning01.sauv", false},
      {"Planning 01.sauv", false}, {"Planning١٢.sauv", false},  // digits of another script
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TAgentPurgeRepertoireSauvegarde::EstSauvegardeDe(QString::fromUtf8(c.Fichier), QStringLiteral("Planning")),
              c.Sienne)
        << c.Fichier;
  // With an empty name the length, prefix, ending and digit tests would all pass (0 + 2 + 5 = 7),
  // so only the early return for an empty name refuses this file.
  EXPECT_FALSE(TAgentPurgeRepertoireSauvegarde::EstSauvegardeDe(QStringLiteral("01.sauv"), QString()));
}

TEST(AgentPurgeRepertoireSauvegarde, ChoixDesPlusAnciennes) {
  std::vector<TypeInfoSauvegarde> liste = {
      {"P03.sauv", "P", 3}, {"P01.sauv", "P", 1}, {"P04.sauv", "P", 4}, {"P02.sauv", "P", 2}, {"P05.sauv", "P", 4},
  };
  // Sorted, the list reads P05, P04, P03, P02, P01; the names from index 2 on are returned, newest
  // first. The list is passed by value, so the calls below start from the same order.
  EXPECT_EQ(TAgentPurgeRepertoireSauvegarde::ChoisirSauvegardesASupprimer(liste, 2),
            (QStringList{"P03.sauv", "P02.sauv", "P01.sauv"}))
      << "of two of the same date, the greater name stays";
  // 0 is raised to 1, which leaves 5 - 1 = 4 names to delete.
  EXPECT_EQ(TAgentPurgeRepertoireSauvegarde::ChoisirSauvegardesASupprimer(liste, 0).size(), 4) << "one at least stays";
  EXPECT_TRUE(TAgentPurgeRepertoireSauvegarde::ChoisirSauvegardesASupprimer(liste, 5).isEmpty());
}

TEST(AgentPurgeRepertoireSauvegarde, SeulesLesAnciennesSauvegardesDeCetteBaseSontSupprimees) {
  QTemporaryDir temporaire;
  ASSERT_TRUE(temporaire.isValid());
  const QString dossier = temporaire.path();
  // This base's backups, oldest first.
  CreerFichierPurgeEssai(dossier, "Planning01.sauv", 10);
  CreerFichierPurgeEssai(dossier, "Planning02.sauv", 20);
  CreerFichierPurgeEssai(dossier, "Planning03.sauv", 30);
  CreerFichierPurgeEssai(dossier, "Planning04.sauv", 40);
  // What the purge never touches: other bases' backups (old and new), names
  // that only look alike, and folders, one named as a backup.
  CreerFichierPurgeEssai(dossier, "Ancien01.sauv", 0);
  // Newer than every "Planning" backup: if it were counted among them, it would take one of the
  // two kept places and Planning03.sauv would go.
  CreerFichierPurgeEssai(dossier, "Ancien02.sauv", 50);
  CreerFichierPurgeEssai(dossier, "planning05.sauv", 0);
  CreerFichierPurgeEssai(dossier, "Planning1.sauv", 0);
  CreerFichierPurgeEssai(dossier, "Planning101.sauv", 0);  // "Planning1", run 01
  CreerFichierPurgeEssai(dossier, "Planning06.sauv.bak", 0);
  CreerFichierPurgeEssai(dossier, "notes.txt", 0);
  ASSERT_TRUE(QDir(dossier).mkdir("Planning01"));
  CreerFichierPurgeEssai(dossier + "/Planning01", "dedans.txt", 0);
  ASSERT_TRUE(QDir(dossier).mkdir("Planning07.sauv"));
  // Bears a valid backup name but lies one level down, where the purge does not look.
  CreerFichierPurgeEssai(dossier + "/Planning07.sauv", "Planning08.sauv", 0);
  // A link named as a backup is nothing the backup wrote: left as it is.
  ASSERT_TRUE(QFile::link(dossier + "/Ancien01.sauv", dossier + "/Planning09.sauv"));

  TAgentPurgeRepertoireSauvegarde agent;
  agent.SetRepertoirePurge(dossier);
  agent.SetNomSauvegarde("Planning");
  agent.SetNombreSauvegardesConservees(2);
  ASSERT_TRUE(agent.LancerPurge());
  agent.AttendreFinPurge();
  // Purger clears the running flag as it returns, before its thread ends, so the flag is down once
  // the wait is over.
  EXPECT_FALSE(agent.PurgeEnCours());

  // Of the four candidates, dated 10, 20, 30 and 40, the two newest stay, so only Planning01.sauv
  // and Planning02.sauv are gone.
  EXPECT_EQ(ContenuPurgeEssai(dossier),
            (QStringList{"Ancien01.sauv", "Ancien02.sauv", "Planning01", "Planning03.sauv", "Planning04.sauv",
                         "Planning06.sauv.bak", "Planning07.sauv", "Planning09.sauv", "Planning1.sauv", "Planning101.sauv", "notes.txt",
                         "planning05.sauv"}));
  EXPECT_TRUE(QFile::exists(dossier + "/Planning01/dedans.txt"));
  EXPECT_TRUE(QFile::exists(dossier + "/Planning07.sauv/Planning08.sauv"));

  // Another run keeps what stays; another base's name purges its own only.
  ASSERT_TRUE(agent.LancerPurge());
  // Without this wait the setters below could find the purge still running and be ignored.
  agent.AttendreFinPurge();
  agent.SetNomSauvegarde("Ancien");
  agent.SetNombreSauvegardesConservees(1);
  ASSERT_TRUE(agent.LancerPurge());
  agent.AttendreFinPurge();
  const QStringList reste = ContenuPurgeEssai(dossier);
  EXPECT_FALSE(reste.contains("Ancien01.sauv"));
  EXPECT_TRUE(reste.contains("Ancien02.sauv"));
  EXPECT_TRUE(reste.contains("Planning03.sauv"));
  EXPECT_TRUE(reste.contains("Planning04.sauv"));
}

TEST(AgentPurgeRepertoireSauvegarde, RienSansNomNiDossier) {
  QTemporaryDir temporaire;
  CreerFichierPurgeEssai(temporaire.path(), "01.sauv", 0);
  CreerFichierPurgeEssai(temporaire.path(), "02.sauv", 10);
  TAgentPurgeRepertoireSauvegarde agent;
  // With two files and one kept, a deletion would show if either were taken for a backup.
  agent.SetNombreSauvegardesConservees(1);
  agent.SetRepertoirePurge(temporaire.path());
  ASSERT_TRUE(agent.LancerPurge());  // no name: nothing is a backup of it
  agent.AttendreFinPurge();
  agent.SetRepertoirePurge(temporaire.path() + "/absent");
  agent.SetNomSauvegarde("Planning");
  // The start succeeds even for an absent folder: LancerPurge refuses only while a purge runs and
  // does not look at the settings.
  ASSERT_TRUE(agent.LancerPurge());
  agent.AttendreFinPurge();
  EXPECT_EQ(ContenuPurgeEssai(temporaire.path()), (QStringList{"01.sauv", "02.sauv"}));
}

TEST(AgentPurgeRepertoireSauvegarde, LaFinDeLAgentArreteEtAttendLaPurge) {
  QTemporaryDir temporaire;
  // Padding to two digits makes each name a valid backup name, and the dates rise with the number,
  // so Base99.sauv is the newest.
  for (int i = 0; i < 100; ++i)
    CreerFichierPurgeEssai(temporaire.path(), QStringLiteral("Base%1.sauv").arg(i, 2, 10, QLatin1Char('0')), i);
  CreerFichierPurgeEssai(temporaire.path(), "Autre01.sauv", 0);
  {
    // Declared after the temporary folder and in an inner scope, so the thread has ended before
    // the folder is read or removed.
    TAgentPurgeRepertoireSauvegarde agent;
    agent.SetRepertoirePurge(temporaire.path());
    agent.SetNomSauvegarde("Base");
    agent.SetNombreSauvegardesConservees(1);
    ASSERT_TRUE(agent.LancerPurge());
  }  // asked to stop, waited for: whatever it reached, the newest and the other base's stay
  const QStringList reste = ContenuPurgeEssai(temporaire.path());
  // Holds wherever the stop falls: a listing cut short either lacks Base99.sauv or has it as its
  // newest, and the newest one found is kept. How many others are gone depends on timing, so it is
  // not checked.
  EXPECT_TRUE(reste.contains("Base99.sauv"));
  EXPECT_TRUE(reste.contains("Autre01.sauv"));
}

}  // namespace
}  // namespace ks
