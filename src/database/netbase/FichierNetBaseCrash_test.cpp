// The base file against a writer killed at any moment: a child process saves
// a base and appends committed commands in a loop, reporting each save and
// each command once they returned; it is killed (SIGKILL) at a random moment
// (after a random number of its reports, then a random delay),
// and the file is opened after each kill as the server opens a base, for
// reading only (nothing to say), then for writing (a commit cut by the kill
// cut off, or given back, said). It always opens, and it holds the last
// complete save plus a prefix of the commands appended after it: every
// command reported written, at most the one being written besides, never a
// mix of two saves.
//
// Seeded: the seed is printed; KS_CRASH_FICHIER_GRAINE replays one,
// KS_CRASH_FICHIER_ARRETS sets the number of kills (30).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "core/system/Fichiers.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace ks {
namespace fichier_net_base_crash_test {

using essai::CoteFichierDisque;

constexpr int cSallesParSauvegarde = 20;
constexpr int cCommandesParSauvegarde = 10;

// What a base file holds: the generation of its save, the commands after it.
struct EtatFichierCrash {
  int Generation = -1;
  int Commandes = 0;
  QString Defaut;  // empty when the file is sound
};

// Reads ACote's rooms: "S<g>-<j>" (capacity g) for the save, "C<g>-<i>" after it.
EtatFichierCrash EtatDe(CoteFichierDisque& ACote) {
  EtatFichierCrash etat;
  QList<int> sauvees, commandes;
  static const QRegularExpression forme(QStringLiteral("^([SC])(\\d+)-(\\d+)$"));
  for (uint32_t n : ACote.baseXi->Salles->Numeros()) {
    const essai::TypeSalle salle = ACote.baseXi->Salles->Lire(n);
    const QRegularExpressionMatch m = forme.match(salle.Nom);
    if (!m.hasMatch()) return {-1, 0, "nom " + salle.Nom};
    const int g = m.captured(2).toInt();
    if (etat.Generation < 0) etat.Generation = g;
    if (g != etat.Generation || salle.Capacite != g) return {-1, 0, "mélange " + salle.Nom};
    (m.captured(1) == "S" ? sauvees : commandes) << m.captured(3).toInt();
  }
  std::sort(sauvees.begin(), sauvees.end());
  std::sort(commandes.begin(), commandes.end());
  for (int j = 0; j < sauvees.size(); ++j)
    if (sauvees[j] != j + 1) return {-1, 0, "sauvegarde incomplète"};
  if (etat.Generation >= 0 && sauvees.size() != cSallesParSauvegarde) return {-1, 0, "sauvegarde incomplète"};
  for (int i = 0; i < commandes.size(); ++i)
    if (commandes[i] != i + 1) return {-1, 0, "commandes sans leur préfixe"};
  etat.Commandes = int(commandes.size());
  return etat;
}

// The child: goes on from what the file holds, forever. Reports "S g" after
// each save and "C g i" after each command, once written and flushed.
// (The program's version is the parent's, inherited.)
void EcrivainCrash(const QString& ANom, int ATube) {
  CoteFichierDisque cote(ANom);
  Ptr<IResultat> erreur;
  int generation = 0;
  if (cote.fichier->Existe() && TFile::GetSize(ANom) > 0) {
    if (cote.OuvrirCommeLeServeur(TypeModeOuvertureFichier::GOF_LectureEcriture).Levee) ::_exit(2);
    generation = EtatDe(cote).Generation + 1;
  } else {
    cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  }
  auto rapport = [&](const QByteArray& ATexte) { (void)!::write(ATube, ATexte.constData(), size_t(ATexte.size())); };
  for (;; ++generation) {
    for (uint32_t n : cote.baseXi->Salles->Numeros()) cote.Salles()->Supprimer(n);
    for (int j = 1; j <= cSallesParSauvegarde; ++j) cote.Ajouter(QStringLiteral("S%1-%2").arg(generation).arg(j), generation);
    cote.fichier->Ecrire(nullptr, nullptr, erreur);
    rapport(QByteArray("S ") + QByteArray::number(generation) + "\n");
    for (int i = 1; i <= cCommandesParSauvegarde; ++i) {
      cote.AjouterParCommande(QStringLiteral("C%1-%2").arg(generation).arg(i), generation);
      cote.fichier->ForcerEcriture();
      rapport("C " + QByteArray::number(generation) + " " + QByteArray::number(i) + "\n");
    }
  }
}

int EntierEnvironnement(const char* ANom, int ADefaut) {
  const QByteArray valeur = qgetenv(ANom);
  return valeur.isEmpty() ? ADefaut : valeur.toInt();
}

TEST(FichierNetBaseCrash, UnEcrivainTueNImporteQuandLaisseUneSauvegardeEntiereEtUnPrefixeDeSesCommandes) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString nom = dossier.filePath(QStringLiteral("Crash.kal"));
  const uint32_t graine = uint32_t(EntierEnvironnement("KS_CRASH_FICHIER_GRAINE", int(std::random_device()() & 0x7FFFFFFF)));
  const int arrets = EntierEnvironnement("KS_CRASH_FICHIER_ARRETS", 30);
  std::mt19937 aleatoire(graine);
  std::printf("graine %u (KS_CRASH_FICHIER_GRAINE)\n", graine);
  int generationPrecedente = -1;
  for (int arret = 1; arret <= arrets; ++arret) {
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", arrêt " << arret);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      ::close(tube[0]);
      // The child never returns into the test program: whatever it raises ends it.
      try {
        EcrivainCrash(nom, tube[1]);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(4);
    }
    ::close(tube[1]);
    // The moment of the kill is counted in the writer's progress (a random
    // number of its reports), then a random delay: a slow machine or a
    // sanitizer slows the writer, not the test's reach.
    QByteArray rapports;
    char tampon[4096];
    const int attendus = int(aleatoire() % (2 * (cCommandesParSauvegarde + 1)));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rapports.count('\n') < attendus && std::chrono::steady_clock::now() < limite) {
      pollfd attente{tube[0], POLLIN, 0};
      if (::poll(&attente, 1, 100) <= 0) continue;
      const ssize_t lu = ::read(tube[0], tampon, sizeof tampon);
      if (lu <= 0) break;  // the writer ended by itself: seen below
      rapports.append(tampon, lu);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(aleatoire() % 20000));
    ::kill(enfant, SIGKILL);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    ASSERT_TRUE(WIFSIGNALED(statut)) << "the writer stopped by itself: " << WEXITSTATUS(statut);
    for (ssize_t lu; (lu = ::read(tube[0], tampon, sizeof tampon)) > 0;) rapports.append(tampon, lu);
    ::close(tube[0]);
    if (!essai::CoteFichierDisque(nom).fichier->Existe()) continue;  // killed before its first file

    // What the writer reported last.
    int generationRapportee = -1, commandesRapportees = 0;
    for (const QByteArray& ligne : rapports.split('\n')) {
      const QList<QByteArray> champs = ligne.split(' ');
      if (champs.size() == 2 && champs[0] == "S") generationRapportee = champs[1].toInt(), commandesRapportees = 0;
      if (champs.size() == 3 && champs[0] == "C") commandesRapportees = champs[2].toInt();
    }

    // Killed between the creation of the file and its first save: the file is
    // still the empty one the creation made.
    if (generationRapportee < 0 && generationPrecedente < 0 && TFile::GetSize(nom) == 0) continue;
    EtatFichierCrash etat;
    {
      CoteFichierDisque lecture(nom);
      const essai::OuvertureEssai o = lecture.OuvrirCommeLeServeur(TypeModeOuvertureFichier::GOF_LectureSeule);
      ASSERT_FALSE(o.Levee) << qPrintable(o.Reponse);
      EXPECT_TRUE(o.Reponse.isEmpty()) << qPrintable(o.Reponse);
      etat = EtatDe(lecture);
      ASSERT_TRUE(etat.Defaut.isEmpty()) << qPrintable(etat.Defaut);
    }
    {
      CoteFichierDisque ecriture(nom);
      const essai::OuvertureEssai o = ecriture.OuvrirCommeLeServeur(TypeModeOuvertureFichier::GOF_LectureEcriture);
      ASSERT_FALSE(o.Levee) << qPrintable(o.Reponse);
      EXPECT_TRUE(o.Reponse.isEmpty() || o.Reponse.contains(QStringLiteral("coupé par un arrêt")) ||
                  o.Reponse.contains(QStringLiteral("validations rétablies")))
          << qPrintable(o.Reponse);
      const EtatFichierCrash relu = EtatDe(ecriture);
      EXPECT_EQ(relu.Generation, etat.Generation);
      EXPECT_EQ(relu.Commandes, etat.Commandes);
    }
    if (etat.Generation < 0) continue;  // the empty file of the creation
    EXPECT_GE(etat.Generation, generationPrecedente);
    generationPrecedente = etat.Generation;
    if (generationRapportee < 0) continue;
    // The save reported, or the next one that ended before its report.
    if (etat.Generation == generationRapportee) {
      EXPECT_GE(etat.Commandes, commandesRapportees);
      EXPECT_LE(etat.Commandes, commandesRapportees + 1);
    } else {
      EXPECT_EQ(etat.Generation, generationRapportee + 1);
      EXPECT_LE(etat.Commandes, 1);
    }
  }
  EXPECT_GE(generationPrecedente, 1) << "the writer never got past its first save";
}

}  // namespace fichier_net_base_crash_test
}  // namespace ks
