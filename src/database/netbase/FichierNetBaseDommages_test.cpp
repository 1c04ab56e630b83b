// A base file and its commit file, damaged, cut or forged, opened as the
// server opens a base (LireBaseDepuisFichiers and its locked-file provider):
// first for reading only (nothing written, the same answer of damage), then
// for writing, then a commit. Each pair gets its answer, and no reported
// commit is lost, replayed in part, or cut from the disk by an opening:
//  - a commit file cut by a crash inside its last record: that record cut
//    off and said, the commit it was writing absent (never reported);
//  - a base file that lost bytes of its journal: given back from the records;
//  - anything else the two files disagree on: damage, answered, the base
//    marked for verification, both files left as they are, and no commit
//    taken until the base is saved whole;
//  - a journal without its commit file: said, read as the format allows,
//    and taken up by a new commit file when it reads whole.
//
// The seeded test: KS_DOMMAGES_JOURNAL_GRAINE replays one seed,
// KS_DOMMAGES_JOURNAL_ESSAIS sets the number of damaged pairs (150).
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <optional>
#include <random>

#include "core/system/Fichiers.h"
#include "core/system/Mathematique.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/netbase/NetBaseFichiers.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace fichier_net_base_dommages_test {

using essai::CoteTransDisque;
using essai::OuvertureEssai;
using M = TypeModeOuvertureFichier;

constexpr int cCommitsDommages = 6;

QByteArray LireDommages(const QString& ANom) {
  QFile f(ANom);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ANom holds AOctets (AExiste false: ANom removed).
void EcrireDommages(const QString& ANom, const QByteArray& AOctets, bool AExiste = true) {
  QFile::remove(ANom);
  if (!AExiste) return;
  QFile f(ANom);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AOctets);
}

// The rooms of a base: "Sauvee<j>" saved, "C<k>/<n>/<i>" of commit k (n
// rooms). The last of the commits 1..m when each is whole and the saved
// rooms are there; -1 otherwise (a commit in part, a gap, a stray room).
int CommitsEntiers(const CoteTransDisque& ACote) {
  QMap<int, QPair<int, int>> commits;
  int sauvees = 0;
  for (const QString& nom : ACote.Noms()) {
    if (nom.startsWith(QStringLiteral("Sauvee"))) {
      ++sauvees;
      continue;
    }
    const QStringList champs = nom.split(QLatin1Char('/'));
    if (champs.size() != 3 || !champs[0].startsWith(QLatin1Char('C'))) return -1;
    auto& c = commits[champs[0].mid(1).toInt()];
    c.first = champs[1].toInt();
    ++c.second;
  }
  if (sauvees != 3) return -1;
  int dernier = 0;
  for (auto it = commits.cbegin(); it != commits.cend(); ++it) {
    if (it.key() != dernier + 1 || it.value().first != it.value().second) return -1;
    dernier = it.key();
  }
  return dernier;
}

// A base saved with three rooms, then cCommitsDommages commits of 1 to 4
// rooms (commit k holds 1 + 5k mod 4): the bytes of its base file and of its
// commit file, where the journal starts, where each commit ends in the base
// file (Fins[k - 1]) and where its record ends in the commit file.
struct BaseDommages {
  QByteArray Fichier;
  QByteArray Commits;
  int64_t Debut = 0;
  std::vector<int64_t> Fins;
  std::vector<int64_t> FinsEnregistrements;
  int64_t Fin(int k) const { return k ? Fins[size_t(k - 1)] : Debut; }
  int64_t FinEnregistrement(int k) const { return k ? FinsEnregistrements[size_t(k - 1)] : 28; }
};

BaseDommages FaireBaseDommages(const QString& AChemin, const QString& APrefixeSauvees = QStringLiteral("Sauvee")) {
  BaseDommages base;
  CoteTransDisque cote(AChemin);
  Ptr<IResultat> erreur;
  cote.fichier->Creer(M::GOF_LectureEcriture, erreur);
  for (int j = 0; j < 3; ++j) {
    essai::TypeSalle s{0, APrefixeSauvees + QString::number(j), j};
    static_cast<TNetXi*>(cote.base->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&s);
  }
  cote.fichier->Ecrire(nullptr, nullptr, erreur);
  base.Debut = TFile::GetSize(AChemin);
  cote.Charger();
  for (int k = 1; k <= cCommitsDommages; ++k) {
    const int n = 1 + (k * 5) % 4;
    cote.Commit(QStringLiteral("C%1/%2/").arg(k).arg(n), n);
    base.Fins.push_back(TFile::GetSize(AChemin));
    base.FinsEnregistrements.push_back(TFile::GetSize(TFichierNetBase::NomFichierCommits(AChemin)));
  }
  cote.fichier->Fermer();
  base.Fichier = LireDommages(AChemin);
  base.Commits = LireDommages(TFichierNetBase::NomFichierCommits(AChemin));
  return base;
}

void PoserEntier32(QByteArray& AOctets, int64_t APosition, uint32_t AValeur) {
  qToLittleEndian<uint32_t>(AValeur, AOctets.data() + APosition);
}

QByteArray Inverse(QByteArray AOctets, int64_t APosition) {
  AOctets[qsizetype(APosition)] = char(AOctets[qsizetype(APosition)] ^ 0x5A);
  return AOctets;
}

// The words of an answer that say damage.
bool DitDommage(const QString& AReponse) {
  for (const char* mot : {"illisible", "n'est pas celui des validations", "version inconnue", "endommagée", "ne couvre pas"})
    if (AReponse.contains(QString::fromUtf8(mot))) return true;
  return false;
}

// A pair opened for reading only, then for writing, both as the server
// does; then commits made, saved if refused. What it found at each step.
struct Parcours {
  OuvertureEssai Lecture, Ecriture;
  int CommitsLecture = -1, CommitsEcriture = -1;
  bool MarqueeLecture = false, MarqueeEcriture = false;
  bool FichiersIntactsApresLecture = false, FichiersIntactsApresEcriture = false;
  QByteArray FichierApresEcriture;  // the base file after the writing opening
  bool CommitRefuse = false;   // the commit after the writing opening: EExceptionJournalEndommage
  bool NomsInchanges = false;  // the base as it was after the refused commit
  QString Suite;               // the answer of the opening after the next commit (empty: nothing)
  int CommitsSuite = -1;
};

Parcours Parcourir(const QString& AChemin, const QByteArray& AFichier, const QByteArray* ACommits) {
  Parcours p;
  const QString nomCommits = TFichierNetBase::NomFichierCommits(AChemin);
  EcrireDommages(AChemin, AFichier);
  EcrireDommages(nomCommits, ACommits ? *ACommits : QByteArray(), ACommits != nullptr);
  const auto intacts = [&] {
    return LireDommages(AChemin) == AFichier && QFile::exists(nomCommits) == (ACommits != nullptr) &&
           (!ACommits || LireDommages(nomCommits) == *ACommits);
  };
  {
    CoteTransDisque lecture(AChemin);
    p.Lecture = lecture.OuvrirCommeLeServeur(M::GOF_LectureSeule);
    p.CommitsLecture = CommitsEntiers(lecture);
    p.MarqueeLecture = lecture.baseXi->MarqueePourVerification();
  }
  p.FichiersIntactsApresLecture = intacts();
  CoteTransDisque cote(AChemin);
  p.Ecriture = cote.OuvrirCommeLeServeur(M::GOF_LectureEcriture);
  if (p.Ecriture.Levee) return p;
  p.CommitsEcriture = CommitsEntiers(cote);
  p.MarqueeEcriture = cote.baseXi->MarqueePourVerification();
  p.FichiersIntactsApresEcriture = intacts();
  p.FichierApresEcriture = LireDommages(AChemin);
  cote.Charger();
  const QStringList avant = cote.Noms();
  const QString suivant = QStringLiteral("C%1/1/").arg(p.CommitsEcriture + 1);
  try {
    cote.Commit(suivant);
  } catch (const EExceptionJournalEndommage&) {
    p.CommitRefuse = true;
    p.NomsInchanges = cote.Noms() == avant;
    // Saved whole, the base takes commits again.
    Ptr<IResultat> erreur;
    cote.base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
    cote.Commit(suivant);
  }
  cote.base->Fermer();
  CoteTransDisque suite(AChemin);
  const OuvertureEssai o = suite.OuvrirCommeLeServeur(M::GOF_LectureEcriture);
  p.Suite = o.Levee ? QStringLiteral("levée : ") + o.Reponse : o.Reponse;
  p.CommitsSuite = CommitsEntiers(suite);
  return p;
}

class FichierNetBaseDommages : public ::testing::Test {
 protected:
  void SetUp() override { Base = FaireBaseDommages(Dossier.filePath(QStringLiteral("Origine.kal"))); }
  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }

  essai::InformationApplicationEssai Information;
  QTemporaryDir Dossier;
  BaseDommages Base;
};

TEST_F(FichierNetBaseDommages, ChaquePaireEndommageeASaReponseEtNePerdRienDeRapporte) {
  const BaseDommages& b = Base;
  ASSERT_EQ(b.Commits.size(), b.FinEnregistrement(cCommitsDommages));
  // The commit file of another base (other saved rooms, the same commits).
  const QByteArray autre = FaireBaseDommages(Chemin(QStringLiteral("Autre.kal")), QStringLiteral("Autre")).Commits;
  // The commit file of the older format, made for this base file.
  QByteArray ancien(24, '\0');
  std::memcpy(ancien.data(), "KSCF", 4);
  PoserEntier32(ancien, 4, 1);
  qToLittleEndian<uint64_t>(uint64_t(b.Debut), ancien.data() + 8);
  const int64_t fenetre = std::min<int64_t>(b.Debut, 65536);
  PoserEntier32(ancien, 16, TMethodesMathematique::Crc32Suite(0, b.Fichier.constData() + b.Debut - fenetre, fenetre));
  PoserEntier32(ancien, 20, TMethodesMathematique::Crc32Suite(0, ancien.constData(), 20));
  // Record 3 put one byte further, its check made again: a record that reads, out of its place.
  QByteArray deplace = b.Commits;
  {
    char* e = deplace.data() + b.FinEnregistrement(2);
    qToLittleEndian<uint64_t>(qFromLittleEndian<uint64_t>(e) + 1, e);
    // The check of record 2, which record 3 carries on.
    const uint32_t chaine = qFromLittleEndian<uint32_t>(b.Commits.constData() + b.FinEnregistrement(1) + 20);
    PoserEntier32(deplace, b.FinEnregistrement(2) + 20, TMethodesMathematique::Crc32c(chaine, e, 20));
  }
  QByteArray inconnue = b.Commits;
  PoserEntier32(inconnue, 4, 3);
  QByteArray tailleForgee = b.Fichier;
  PoserEntier32(tailleForgee, b.Debut + 7, 0x7FFFFFFF);
  const QByteArray vide;

  enum Issue { Intacte, Avis, Dommage };
  const struct Cas {
    const char* Nom;
    QByteArray Fichier;
    std::optional<QByteArray> Validations;  // none: no commit file
    Issue Attendue;
    const char* Reponse;     // what the writing opening answers (a part of it)
    int Commits;             // the commits it replays
    bool AvisEnLecture;      // the reading opening says it too
    bool Complete;           // the writing opening gives the base file back all its journal
  } cas[] = {
      {"intacte", b.Fichier, b.Commits, Intacte, "", 6, false, false},
      {"sans fichier des validations", b.Fichier, std::nullopt, Avis, "Pas de fichier des validations", 6, true, false},
      {"fichier des validations d'un format antérieur", b.Fichier, ancien, Avis, "format antérieur", 6, true, false},
      {"fichier des validations vide", b.Fichier, vide, Dommage, "n'est pas celui des validations", 6, true, false},
      {"fichier des validations d'une autre base", b.Fichier, autre, Dommage, "n'est pas celui des validations", 6,
       true, false},
      {"fichier des validations d'une version inconnue", b.Fichier, inconnue, Dommage, "version inconnue (3)", 6, true,
       false},
      {"fichier des validations plus ancien que la base", b.Fichier, b.Commits.left(b.FinEnregistrement(3)), Dommage,
       "ne couvre pas", 6, true, false},
      {"fichier des validations coupé dans un enregistrement", b.Fichier, b.Commits.left(b.FinEnregistrement(3) + 30),
       Dommage, "ne couvre pas", 6, true, false},
      {"en-tête d'un enregistrement changé", b.Fichier, Inverse(b.Commits, b.FinEnregistrement(2) + 3), Dommage,
       "ne couvre pas", 6, true, false},
      {"enregistrement hors de sa place", b.Fichier, deplace, Dommage, "Validation n° 3 du journal endommagée", 2,
       true, false},
      {"validation endommagée dans les deux fichiers", Inverse(b.Fichier, b.Fin(2) + 12),
       Inverse(b.Commits, b.FinEnregistrement(2) + 24 + 12), Dommage, "Validation n° 3 du journal endommagée", 2,
       true, false},
      {"taille forgée d'un bloc sans fichier des validations", tailleForgee, std::nullopt, Dommage,
       "Commande n° 1 illisible", 0, true, false},
      {"dernier bloc coupé sans fichier des validations", b.Fichier.left(b.Fin(4) - 3), std::nullopt, Dommage,
       "Commande n° 10 illisible", 3, true, false},
      {"enregistrement inachevé (arrêt pendant son écriture)", b.Fichier.left(b.Fin(5)),
       b.Commits.left(b.FinEnregistrement(5) + 30), Avis, "coupé par un arrêt : 30 octets", 5, false, false},
      {"enregistrement inachevé, son en-tête seul", b.Fichier.left(b.Fin(5)), b.Commits.left(b.FinEnregistrement(5) + 24),
       Avis, "coupé par un arrêt : 24 octets", 5, false, false},
      {"enregistrement inachevé, en-tête coupé", b.Fichier.left(b.Fin(5)), b.Commits.left(b.FinEnregistrement(5) + 9),
       Avis, "coupé par un arrêt : 9 octets", 5, false, false},
      {"base coupée dans son journal (courant coupé)", b.Fichier.left(b.Fin(2) + 5), b.Commits, Avis,
       "4 validations rétablies", 6, false, true},
      {"base sans son journal", b.Fichier.left(b.Debut), b.Commits, Avis, "6 validations rétablies", 6, false,
       true},
      {"octet changé dans une validation de la base", Inverse(b.Fichier, b.Fin(2) + 12), b.Commits, Avis,
       "1 validations rétablies", 6, false, true},
      {"taille forgée d'un bloc", tailleForgee, b.Commits, Avis, "1 validations rétablies", 6, false,
       true},
  };
  const QString chemin = Chemin(QStringLiteral("Paire.kal"));
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const Parcours p = Parcourir(chemin, c.Fichier, c.Validations ? &*c.Validations : nullptr);
    // For reading only: the same base, nothing written, damage answered alike.
    EXPECT_FALSE(p.Lecture.Levee) << p.Lecture.Reponse.toStdString();
    EXPECT_TRUE(p.FichiersIntactsApresLecture);
    EXPECT_EQ(p.CommitsLecture, c.Commits);
    EXPECT_EQ(p.MarqueeLecture, c.Attendue == Dommage);
    if (c.Attendue == Intacte || !c.AvisEnLecture)
      EXPECT_TRUE(p.Lecture.Reponse.isEmpty()) << p.Lecture.Reponse.toStdString();
    else
      EXPECT_TRUE(p.Lecture.Reponse.contains(QString::fromUtf8(c.Reponse))) << p.Lecture.Reponse.toStdString();
    // For writing.
    ASSERT_FALSE(p.Ecriture.Levee) << p.Ecriture.Reponse.toStdString();
    EXPECT_EQ(p.CommitsEcriture, c.Commits);
    EXPECT_TRUE(p.Ecriture.Reponse.contains(QString::fromUtf8(c.Reponse))) << p.Ecriture.Reponse.toStdString();
    EXPECT_EQ(DitDommage(p.Ecriture.Reponse), c.Attendue == Dommage) << p.Ecriture.Reponse.toStdString();
    if (c.Attendue == Intacte) {
      EXPECT_TRUE(p.Ecriture.Reponse.isEmpty()) << p.Ecriture.Reponse.toStdString();
    }
    EXPECT_EQ(p.MarqueeEcriture, c.Attendue == Dommage);
    // Damage: nothing cut nor written, no commit until the base is saved whole.
    EXPECT_EQ(p.FichiersIntactsApresEcriture, c.Attendue != Avis);
    EXPECT_EQ(p.CommitRefuse, c.Attendue == Dommage);
    if (p.CommitRefuse) {
      EXPECT_TRUE(p.NomsInchanges);
    }
    if (c.Complete) {
      EXPECT_TRUE(p.FichierApresEcriture == b.Fichier);
    }
    // Then the next commit, and an opening that has nothing to say.
    EXPECT_TRUE(p.Suite.isEmpty()) << p.Suite.toStdString();
    EXPECT_EQ(p.CommitsSuite, c.Commits + 1);
  }
}

// A crash at any point of a commit, as the commit file and the base file
// are written (the record, cut anywhere, then the blocks, cut anywhere),
// for every commit: the commits before it whole, the one being written
// whole or absent, said; then the base goes on committing.
TEST_F(FichierNetBaseDommages, UnArretAChaquePointDUneValidationGardeSesValidationsEntieres) {
  const BaseDommages& b = Base;
  const QString chemin = Chemin(QStringLiteral("Arret.kal"));
  for (int k = 1; k <= cCommitsDommages; ++k) {
    const int64_t debutEnregistrement = b.FinEnregistrement(k - 1);
    const int64_t longueur = b.Fin(k) - b.Fin(k - 1);
    // The record cut (the base file without the commit): the commit absent.
    for (const int64_t coupe : {int64_t(0), int64_t(1), int64_t(20), int64_t(24), 24 + longueur / 2, 24 + longueur - 1}) {
      SCOPED_TRACE(testing::Message() << "validation " << k << ", enregistrement coupé à " << coupe);
      const QByteArray commits = b.Commits.left(qsizetype(debutEnregistrement + coupe));
      const Parcours p = Parcourir(chemin, b.Fichier.left(qsizetype(b.Fin(k - 1))), &commits);
      EXPECT_TRUE(p.Lecture.Reponse.isEmpty()) << p.Lecture.Reponse.toStdString();
      EXPECT_EQ(p.CommitsLecture, k - 1);
      ASSERT_FALSE(p.Ecriture.Levee) << p.Ecriture.Reponse.toStdString();
      EXPECT_EQ(p.CommitsEcriture, k - 1);
      if (coupe == 0)
        EXPECT_TRUE(p.Ecriture.Reponse.isEmpty()) << p.Ecriture.Reponse.toStdString();
      else
        EXPECT_TRUE(p.Ecriture.Reponse.contains(QStringLiteral("coupé par un arrêt")) && !DitDommage(p.Ecriture.Reponse))
            << p.Ecriture.Reponse.toStdString();
      EXPECT_FALSE(p.MarqueeEcriture);
      EXPECT_FALSE(p.CommitRefuse);
      EXPECT_TRUE(p.Suite.isEmpty()) << p.Suite.toStdString();
      EXPECT_EQ(p.CommitsSuite, k);
    }
    // The record whole and flushed, the blocks cut: the commit given back.
    for (const int64_t coupe : {int64_t(0), int64_t(1), longueur / 2, longueur}) {
      SCOPED_TRACE(testing::Message() << "validation " << k << ", blocs coupés à " << coupe);
      const QByteArray commits = b.Commits.left(qsizetype(b.FinEnregistrement(k)));
      const Parcours p = Parcourir(chemin, b.Fichier.left(qsizetype(b.Fin(k - 1) + coupe)), &commits);
      EXPECT_TRUE(p.Lecture.Reponse.isEmpty()) << p.Lecture.Reponse.toStdString();
      EXPECT_EQ(p.CommitsLecture, k);
      ASSERT_FALSE(p.Ecriture.Levee) << p.Ecriture.Reponse.toStdString();
      EXPECT_EQ(p.CommitsEcriture, k);
      if (coupe == longueur)
        EXPECT_TRUE(p.Ecriture.Reponse.isEmpty()) << p.Ecriture.Reponse.toStdString();
      else
        EXPECT_TRUE(p.Ecriture.Reponse.contains(QStringLiteral("1 validations rétablies"))) << p.Ecriture.Reponse.toStdString();
      EXPECT_FALSE(p.CommitRefuse);
      EXPECT_TRUE(p.Suite.isEmpty()) << p.Suite.toStdString();
      EXPECT_EQ(p.CommitsSuite, k + 1);
    }
  }
}

// Every way a base file is opened reads its commit file: the base file lost
// its last commit (a power cut), which only the commit file holds. A way
// that skipped the commit file would read five commits.
TEST_F(FichierNetBaseDommages, ChaqueOuvertureLitLeFichierDesValidations) {
  const BaseDommages& b = Base;
  const QByteArray perdu = b.Fichier.left(qsizetype(b.Fin(cCommitsDommages - 1)));
  const auto preparer = [&](const QString& ANom) {
    EcrireDommages(Chemin(ANom), perdu);
    EcrireDommages(TFichierNetBase::NomFichierCommits(Chemin(ANom)), b.Commits);
    return Chemin(ANom);
  };
  const struct {
    const char* Nom;
    std::function<int()> Ouvrir;  // the commits read
  } chemins[] = {
      {"le serveur, pour lire", [&] {
         CoteTransDisque cote(preparer(QStringLiteral("L.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         return CommitsEntiers(cote);
       }},
      {"le serveur, pour écrire", [&] {
         CoteTransDisque cote(preparer(QStringLiteral("E.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureEcriture);
         return CommitsEntiers(cote);
       }},
      {"la base relue", [&] {
         CoteTransDisque cote(preparer(QStringLiteral("R.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         cote.base->RelireBase(nullptr);
         return CommitsEntiers(cote);
       }},
      {"l'objet fichier", [&] {
         CoteTransDisque cote(preparer(QStringLiteral("F.kal")));
         Ptr<IResultat> erreur;
         cote.fichier->Ouvrir(M::GOF_LectureSeule, false, erreur);
         cote.fichier->Lire(nullptr, nullptr, erreur);
         return CommitsEntiers(cote);
       }},
      {"une copie", [&] {
         CoteTransDisque source(preparer(QStringLiteral("S.kal")));
         Ptr<IResultat> erreur;
         source.fichier->Copier(Chemin(QStringLiteral("Copie.sauv")), true, erreur);
         CoteTransDisque copie(Chemin(QStringLiteral("Copie.sauv")));
         copie.fichier->SetNomFichier(Chemin(QStringLiteral("Copie.sauv")), true);
         copie.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         return CommitsEntiers(copie);
       }},
      {"un déplacement", [&] {
         Ptr<IResultat> erreur;
         TFichiersNetBase::DeplacerFichiersBase(preparer(QStringLiteral("D.kal")), Chemin(QStringLiteral("D2.kal")),
                                                erreur, true, false);
         CoteTransDisque cote(Chemin(QStringLiteral("D2.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         return CommitsEntiers(cote);
       }},
      {"une copie des fichiers", [&] {
         Ptr<IResultat> erreur;
         TFichiersNetBase::DeplacerFichiersBase(preparer(QStringLiteral("C.kal")), Chemin(QStringLiteral("C2.kal")),
                                                erreur, false, false);
         CoteTransDisque cote(Chemin(QStringLiteral("C2.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         return CommitsEntiers(cote);
       }},
      {"un renommage", [&] {
         TFichiersNetBase::RenommerBase(preparer(QStringLiteral("N.kal")), Chemin(QStringLiteral("N2.kal")));
         CoteTransDisque cote(Chemin(QStringLiteral("N2.kal")));
         cote.OuvrirCommeLeServeur(M::GOF_LectureSeule);
         return CommitsEntiers(cote);
       }},
  };
  for (const auto& c : chemins) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(c.Ouvrir(), cCommitsDommages);
  }
}

int EntierEnvironnementDommages(const char* ANom, int ADefaut) {
  const QByteArray valeur = qgetenv(ANom);
  return valeur.isEmpty() ? ADefaut : valeur.toInt();
}

// Damage at random in either file (the commit file there): never a commit in part, a room made of
// two blocks, a commit lost in silence, or a reported commit cut from the
// disk; damage answered leaves both files as they were.
TEST_F(FichierNetBaseDommages, UnDommageAuHasardDonneSaReponseSansRienPerdre) {
  const BaseDommages& b = Base;
  static const QByteArray tag("\x03\x00\x00\x00" "CMD", 7);
  std::vector<int64_t> tags;
  for (qsizetype p = b.Fichier.indexOf(tag, qsizetype(b.Debut)); p >= 0; p = b.Fichier.indexOf(tag, p + 1))
    tags.push_back(p);
  ASSERT_GE(tags.size(), size_t(cCommitsDommages));
  const uint32_t graine =
      uint32_t(EntierEnvironnementDommages("KS_DOMMAGES_JOURNAL_GRAINE", int(std::random_device()() & 0x7FFFFFFF)));
  const int essais = EntierEnvironnementDommages("KS_DOMMAGES_JOURNAL_ESSAIS", 150);
  std::printf("graine %u (KS_DOMMAGES_JOURNAL_GRAINE)\n", graine);
  std::mt19937 aleatoire(graine);
  const auto auHasard = [&](int64_t ADebut, int64_t AFin) {
    return ADebut + int64_t(aleatoire() % uint64_t(AFin - ADebut));
  };
  QMap<QString, int> issues;
  const QString chemin = Chemin(QStringLiteral("Hasard.kal"));
  for (int essai = 0; essai < essais; ++essai) {
    QByteArray fichier = b.Fichier;
    QByteArray commits = b.Commits;
    QString dommage;
    switch (aleatoire() % 6) {
      case 0: {
        const int64_t p = auHasard(b.Debut, fichier.size());
        fichier.truncate(qsizetype(p));
        dommage = QStringLiteral("fichier coupé à %1").arg(p);
        break;
      }
      case 1: {
        const int64_t p = auHasard(b.Debut, fichier.size());
        fichier[qsizetype(p)] = char(fichier[qsizetype(p)] ^ (1 + aleatoire() % 255));
        dommage = QStringLiteral("octet %1 du fichier changé").arg(p);
        break;
      }
      case 2: {
        const int64_t p = auHasard(0, commits.size());
        commits[qsizetype(p)] = char(commits[qsizetype(p)] ^ (1 + aleatoire() % 255));
        dommage = QStringLiteral("octet %1 des validations changé").arg(p);
        break;
      }
      case 3: {
        const int64_t p = auHasard(0, commits.size());
        commits.truncate(qsizetype(p));
        dommage = QStringLiteral("validations coupées à %1").arg(p);
        break;
      }
      case 4: {
        const int64_t t = tags[aleatoire() % tags.size()];
        const uint32_t tailles[] = {0xFFFFFFFF, 0x80000000, 0, 1 << 30, 5, 0x7FFFFFFF};
        const uint32_t taille = tailles[aleatoire() % 6];
        PoserEntier32(fichier, t + 7, taille);
        dommage = QStringLiteral("taille %1 au bloc %2").arg(taille).arg(t);
        break;
      }
      default: {
        const int64_t t = tags[aleatoire() % tags.size()];
        const uint32_t longueur = uint32_t(int32_t(aleatoire() % 9) - 1);
        if (longueur == 3) continue;
        PoserEntier32(fichier, t, longueur);
        dommage = QStringLiteral("longueur de tag %1 au bloc %2").arg(int32_t(longueur)).arg(t);
        break;
      }
    }
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", essai " << essai << " : " << dommage.toStdString());
    const Parcours p = Parcourir(chemin, fichier, &commits);
    ASSERT_FALSE(p.Lecture.Levee) << p.Lecture.Reponse.toStdString();
    ASSERT_FALSE(p.Ecriture.Levee) << p.Ecriture.Reponse.toStdString();
    // Never a commit in part nor a room of two blocks, whatever was answered.
    ASSERT_GE(p.CommitsEcriture, 0) << p.Ecriture.Reponse.toStdString();
    EXPECT_TRUE(p.FichiersIntactsApresLecture);
    if (DitDommage(p.Ecriture.Reponse)) {
      ++issues[QStringLiteral("dommage")];
      EXPECT_TRUE(p.MarqueeEcriture);
      EXPECT_TRUE(p.FichiersIntactsApresEcriture);
      EXPECT_TRUE(p.CommitRefuse);
    } else {
      // Said or not, every commit reported is there.
      ++issues[p.Ecriture.Reponse.isEmpty() ? QStringLiteral("intacte") : QStringLiteral("avis")];
      EXPECT_EQ(p.CommitsEcriture, cCommitsDommages) << p.Ecriture.Reponse.toStdString();
      EXPECT_FALSE(p.CommitRefuse);
    }
    EXPECT_TRUE(p.Suite.isEmpty()) << p.Suite.toStdString();
    EXPECT_EQ(p.CommitsSuite, p.CommitsEcriture + 1);
  }
  for (auto it = issues.cbegin(); it != issues.cend(); ++it) std::printf("%s : %d\n", qPrintable(it.key()), it.value());
}

}  // namespace fichier_net_base_dommages_test
}  // namespace ks
