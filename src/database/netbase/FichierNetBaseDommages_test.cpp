// A damaged base file or commit file, opened for writing through the real
// base file object: cut points, flipped bytes, damaged sizes and tags of the
// command blocks. After each, the opening raises or answers an error, or the
// base holds exactly the whole commits before the damage and the answer says
// that a cut commit was cut off (then the base goes on committing), or it
// holds every commit with nothing answered; never a commit in part, a room
// made of two blocks or a commit lost in silence.
//
// Seeded: the seed is printed; KS_DOMMAGES_JOURNAL_GRAINE replays one,
// KS_DOMMAGES_JOURNAL_ESSAIS sets the number of damaged files (150).
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cstring>
#include <random>

#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace fichier_net_base_dommages_test {

constexpr int cCommitsDommages = 8;

QString MessagesDommages(IResultat* AErreur) {
  if (!AErreur) return {};
  QStringList textes{AErreur->GetMessage()};
  for (const Ptr<IResultat>& r : AErreur->GetTousLesResultats()) textes << r->GetMessage();
  return textes.join(QStringLiteral(" | "));
}

QByteArray LireDommages(const QString& ANom) {
  QFile f(ANom);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireDommages(const QString& ANom, const QByteArray& AOctets, bool AExiste = true) {
  QFile::remove(ANom);
  if (!AExiste) return;
  QFile f(ANom);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AOctets);
}

// The rooms of a base: "Sauvee<j>" saved, "C<k>/<n>/<i>" of commit k (n rooms).
// Answers the last of the commits 1..m when each is whole and "Sauvee0..2"
// are there, else -1.
int CommitsEntiers(const essai::CoteTransDisque& ACote) {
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
// rooms; its bytes, its commit file's, where the journal starts and where each
// commit ends.
struct BaseDommages {
  QByteArray Fichier;
  QByteArray Commits;
  int64_t Debut = 0;
  std::vector<int64_t> Fins;
};

BaseDommages FaireBaseDommages(const QString& AChemin, bool AAvecCommits) {
  BaseDommages base;
  essai::CoteTransDisque cote(AChemin);
  Ptr<IResultat> erreur;
  cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  for (int j = 0; j < 3; ++j) {
    essai::TypeSalle s{0, QStringLiteral("Sauvee%1").arg(j), j};
    static_cast<TNetXi*>(cote.base->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&s);
  }
  cote.fichier->Ecrire(nullptr, nullptr, erreur);
  base.Debut = TFile::GetSize(AChemin);
  cote.Charger();
  for (int k = 1; k <= cCommitsDommages; ++k) {
    const int n = 1 + (k * 5) % 4;
    cote.Commit(QStringLiteral("C%1/%2/").arg(k).arg(n), n);
    base.Fins.push_back(TFile::GetSize(AChemin));
  }
  cote.fichier->Fermer();
  base.Fichier = LireDommages(AChemin);
  base.Commits = LireDommages(TFichierNetBase::NomFichierCommits(AChemin));
  if (!AAvecCommits) QFile::remove(TFichierNetBase::NomFichierCommits(AChemin));
  return base;
}

// The offsets of the CMD blocks' tags in the journal (after ADebut).
std::vector<int64_t> TagsCommandes(const QByteArray& AFichier, int64_t ADebut) {
  static const QByteArray tag("\x03\x00\x00\x00" "CMD", 7);
  std::vector<int64_t> tags;
  for (qsizetype p = AFichier.indexOf(tag, qsizetype(ADebut)); p >= 0; p = AFichier.indexOf(tag, p + 1))
    tags.push_back(p);
  return tags;
}

void PoserEntier32(QByteArray& AOctets, int64_t APosition, int32_t AValeur) {
  std::memcpy(AOctets.data() + APosition, &AValeur, 4);
}

// What an opening for writing gave: raised, its answer, the commits read.
struct Ouverture {
  bool Levee = false;
  QString Reponse;
  int Commits = -1;
};

Ouverture OuvrirDommages(essai::CoteTransDisque& ACote) {
  Ouverture o;
  Ptr<IResultat> erreur;
  ACote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
  if (erreur) return {true, MessagesDommages(erreur.get()), -1};
  try {
    ACote.fichier->Lire(nullptr, nullptr, erreur);
  } catch (const Exception& e) {
    return {true, e.Message(), -1};
  }
  o.Reponse = MessagesDommages(erreur.get());
  o.Commits = CommitsEntiers(ACote);
  return o;
}

bool DitCoupe(const QString& AReponse) { return AReponse.contains(QStringLiteral("coupé par un arrêt")); }
bool DitErreur(const QString& AReponse) {
  return AReponse.contains(QStringLiteral("illisible")) || AReponse.contains(QStringLiteral("validations du fichier"));
}

int EntierEnvironnementDommages(const char* ANom, int ADefaut) {
  const QByteArray valeur = qgetenv(ANom);
  return valeur.isEmpty() ? ADefaut : valeur.toInt();
}


TEST(FichierNetBaseDommages, UnFichierEndommageAuHasardDonneUneErreurOuSesCommitsEntiersDits) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const BaseDommages base = FaireBaseDommages(dossier.filePath(QStringLiteral("Origine.kal")), true);
  ASSERT_FALSE(base.Commits.isEmpty());
  const std::vector<int64_t> tags = TagsCommandes(base.Fichier, base.Debut);
  ASSERT_GE(tags.size(), size_t(cCommitsDommages));
  const uint32_t graine =
      uint32_t(EntierEnvironnementDommages("KS_DOMMAGES_JOURNAL_GRAINE", int(std::random_device()() & 0x7FFFFFFF)));
  const int essais = EntierEnvironnementDommages("KS_DOMMAGES_JOURNAL_ESSAIS", 150);
  std::printf("graine %u (KS_DOMMAGES_JOURNAL_GRAINE)\n", graine);
  std::mt19937 aleatoire(graine);
  const auto auHasard = [&](int64_t ADebut, int64_t AFin) { return ADebut + int64_t(aleatoire() % uint64_t(AFin - ADebut)); };
  QMap<QString, int> issues;
  for (int essai = 0; essai < essais; ++essai) {
    QByteArray fichier = base.Fichier;
    QByteArray commits = base.Commits;
    QString dommage;
    switch (aleatoire() % 6) {
      case 0: {  // the base file cut inside its journal (a power loss during an append)
        const int64_t p = auHasard(base.Debut, fichier.size());
        fichier.truncate(qsizetype(p));
        dommage = QStringLiteral("fichier coupé à %1").arg(p);
        break;
      }
      case 1: {  // a byte of the journal changed
        const int64_t p = auHasard(base.Debut, fichier.size());
        fichier[qsizetype(p)] = char(fichier[qsizetype(p)] ^ (1 + aleatoire() % 255));
        dommage = QStringLiteral("octet %1 du fichier changé").arg(p);
        break;
      }
      case 2: {  // a byte of the commit file changed
        const int64_t p = auHasard(0, commits.size());
        commits[qsizetype(p)] = char(commits[qsizetype(p)] ^ (1 + aleatoire() % 255));
        dommage = QStringLiteral("octet %1 des validations changé").arg(p);
        break;
      }
      case 3: {  // the commit file cut
        const int64_t p = auHasard(0, commits.size());
        commits.truncate(qsizetype(p));
        dommage = QStringLiteral("validations coupées à %1").arg(p);
        break;
      }
      case 4: {  // a block's size damaged
        const int64_t tag = tags[aleatoire() % tags.size()];
        const int32_t tailles[] = {-1, INT32_MIN, 0, 1 << 30, 5};
        const int32_t taille = tailles[aleatoire() % 5];
        PoserEntier32(fichier, tag + 7, taille);
        dommage = QStringLiteral("taille %1 au bloc %2").arg(taille).arg(tag);
        break;
      }
      default: {  // a block's tag length forged
        const int64_t tag = tags[aleatoire() % tags.size()];
        const int32_t longueur = int32_t(aleatoire() % 9) - 1;
        if (longueur == 3) continue;
        PoserEntier32(fichier, tag, longueur);
        dommage = QStringLiteral("longueur de tag %1 au bloc %2").arg(longueur).arg(tag);
        break;
      }
    }
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", essai " << essai << " : " << dommage.toStdString());
    const QString chemin = dossier.filePath(QStringLiteral("D%1.kal").arg(essai));
    EcrireDommages(chemin, fichier);
    EcrireDommages(TFichierNetBase::NomFichierCommits(chemin), commits);
    essai::CoteTransDisque cote(chemin);
    const Ouverture o = OuvrirDommages(cote);
    if (o.Levee) {
      ++issues[QStringLiteral("levée")];
      continue;
    }
    // Never a commit in part nor a room of two blocks, whatever was answered.
    ASSERT_GE(o.Commits, 0) << o.Reponse.toStdString();
    if (DitErreur(o.Reponse)) {
      ++issues[QStringLiteral("erreur")];
      continue;
    }
    if (o.Reponse.isEmpty()) {
      // Nothing said: nothing lost.
      EXPECT_EQ(o.Commits, cCommitsDommages);
      ++issues[QStringLiteral("intact")];
      continue;
    }
    // A cut commit, said so: the whole commits before the damage, then the base goes on.
    ASSERT_TRUE(DitCoupe(o.Reponse)) << o.Reponse.toStdString();
    EXPECT_LT(o.Commits, cCommitsDommages);
    ++issues[QStringLiteral("coupé")];
    cote.Charger();
    cote.Commit(QStringLiteral("C%1/1/").arg(o.Commits + 1));
    cote.fichier->Fermer();
    essai::CoteTransDisque suite(chemin);
    const Ouverture s = OuvrirDommages(suite);
    EXPECT_FALSE(s.Levee);
    EXPECT_TRUE(s.Reponse.isEmpty()) << s.Reponse.toStdString();
    EXPECT_EQ(s.Commits, o.Commits + 1);
  }
  for (auto it = issues.cbegin(); it != issues.cend(); ++it)
    std::printf("%s : %d\n", qPrintable(it.key()), it.value());
}

// A crash inside the append of a commit, at cut points of every commit (at
// its start, in its first tag and size, in its middle, at its last byte;
// every byte with KS_COUPES_JOURNAL_TOUTES=1): the base file cut there, the
// commit file holding the records of the commits before (and the record
// being written, cut short, or not). The commits whole before the cut are
// read, the rest is cut off and said; the file ends at the last whole commit
// and the base goes on committing.
TEST(FichierNetBaseDommages, ChaquePointDeCoupeDUnAjoutGardeLesCommitsEntiersAvantLui) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const BaseDommages base = FaireBaseDommages(dossier.filePath(QStringLiteral("Origine.kal")), true);
  ASSERT_EQ(base.Commits.size(), 24 + 24 * cCommitsDommages);
  const QString chemin = dossier.filePath(QStringLiteral("Coupe.kal"));
  std::vector<int64_t> coupes;
  if (EntierEnvironnementDommages("KS_COUPES_JOURNAL_TOUTES", 0)) {
    for (int64_t p = base.Debut; p < base.Fichier.size(); ++p) coupes.push_back(p);
  } else {
    for (int k = 0; k < cCommitsDommages; ++k) {
      const int64_t debut = k ? base.Fins[size_t(k - 1)] : base.Debut;
      const int64_t fin = base.Fins[size_t(k)];
      for (const int64_t p : {debut, debut + 1, debut + 6, debut + 9, (debut + fin) / 2, fin - 1}) coupes.push_back(p);
    }
  }
  for (const int64_t p : coupes) {
    int entiers = 0;
    while (entiers < cCommitsDommages && base.Fins[size_t(entiers)] <= p) ++entiers;
    const int64_t finEntiere = entiers ? base.Fins[size_t(entiers - 1)] : base.Debut;
    for (const int inscriptionCoupee : {0, 11}) {
      SCOPED_TRACE(testing::Message() << "coupe " << p << ", inscription coupée " << inscriptionCoupee);
      EcrireDommages(chemin, base.Fichier.left(qsizetype(p)));
      EcrireDommages(TFichierNetBase::NomFichierCommits(chemin),
                     base.Commits.left(24 + 24 * entiers + (entiers < cCommitsDommages ? inscriptionCoupee : 0)));
      essai::CoteTransDisque cote(chemin);
      const Ouverture o = OuvrirDommages(cote);
      ASSERT_FALSE(o.Levee) << o.Reponse.toStdString();
      EXPECT_EQ(o.Commits, entiers);
      if (p == finEntiere)
        EXPECT_TRUE(o.Reponse.isEmpty()) << o.Reponse.toStdString();
      else
        EXPECT_TRUE(DitCoupe(o.Reponse) && !DitErreur(o.Reponse)) << o.Reponse.toStdString();
      EXPECT_EQ(TFile::GetSize(chemin), finEntiere);
      if (inscriptionCoupee) continue;
      cote.Charger();
      cote.Commit(QStringLiteral("C%1/1/").arg(entiers + 1));
      cote.fichier->Fermer();
      essai::CoteTransDisque suite(chemin);
      const Ouverture s = OuvrirDommages(suite);
      EXPECT_TRUE(s.Reponse.isEmpty()) << s.Reponse.toStdString();
      EXPECT_EQ(s.Commits, entiers + 1);
    }
  }
}

// The base file cut while its commit file records the commits after the cut:
// bytes that were on the disk are gone (no crash does that), an error.
TEST(FichierNetBaseDommages, UnFichierPlusCourtQueSesValidationsEstUneErreur) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const BaseDommages base = FaireBaseDommages(dossier.filePath(QStringLiteral("Origine.kal")), true);
  const QString chemin = dossier.filePath(QStringLiteral("Coupe.kal"));
  for (const int64_t p : {base.Fins[2], base.Fins[2] + 3, base.Fins[cCommitsDommages - 1] - 1}) {
    SCOPED_TRACE(p);
    EcrireDommages(chemin, base.Fichier.left(qsizetype(p)));
    EcrireDommages(TFichierNetBase::NomFichierCommits(chemin), base.Commits);
    essai::CoteTransDisque cote(chemin);
    const Ouverture o = OuvrirDommages(cote);
    ASSERT_FALSE(o.Levee) << o.Reponse.toStdString();
    EXPECT_TRUE(DitErreur(o.Reponse)) << o.Reponse.toStdString();
    EXPECT_GE(o.Commits, 0);
    EXPECT_TRUE(cote.baseXi->MarqueePourVerification());
    // The damaged file is kept as it is, for whoever looks into it.
    EXPECT_EQ(TFile::GetSize(chemin), p);
  }
}

// Without a commit file (a file of an older writer, or a copy), the journal
// holds only what the format shows: a block cut at the very end is a crash,
// cut off and said; any other damage answers the unreadable command, with the
// commands before it replayed.
TEST(FichierNetBaseDommages, SansFichierDesValidationsUneTailleOuUnTagEndommageEstUneCommandeIllisible) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const BaseDommages base = FaireBaseDommages(dossier.filePath(QStringLiteral("Origine.kal")), false);
  const std::vector<int64_t> tags = TagsCommandes(base.Fichier, base.Debut);
  // The second commit's first block, the third command (the first commit has two).
  ASSERT_GE(tags.size(), 3u);
  ASSERT_EQ(tags[2], base.Fins[0]);
  const int64_t bloc = tags[2];
  const struct {
    const char* Cas;
    int64_t Position;
    int32_t Valeur;
    const char* Attendu;
  } cas[] = {
      {"taille négative", bloc + 7, -1, "Commande n° 3 illisible"},
      {"taille trop courte", bloc + 7, 5, "Commande n° 3 illisible"},
      {"longueur de tag", bloc, 4, "Commande n° 3 illisible"},
      {"longueur de tag négative", bloc, -7, "Commande n° 3 illisible"},
  };
  const QString chemin = dossier.filePath(QStringLiteral("Ancien.kal"));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    QByteArray fichier = base.Fichier;
    PoserEntier32(fichier, c.Position, c.Valeur);
    EcrireDommages(chemin, fichier);
    EcrireDommages(TFichierNetBase::NomFichierCommits(chemin), {}, false);
    essai::CoteTransDisque cote(chemin);
    const Ouverture o = OuvrirDommages(cote);
    ASSERT_FALSE(o.Levee) << o.Reponse.toStdString();
    EXPECT_TRUE(o.Reponse.contains(QString::fromUtf8(c.Attendu))) << o.Reponse.toStdString();
    EXPECT_EQ(o.Commits, 1);
    EXPECT_TRUE(cote.baseXi->MarqueePourVerification());
  }
  // The last block (the last commit's only one) cut: a crash, cut off and said.
  ASSERT_EQ(tags.back(), base.Fins[cCommitsDommages - 2]);
  for (const int coupe : {1, 3, 9}) {
    SCOPED_TRACE(coupe);
    EcrireDommages(chemin, base.Fichier.left(base.Fichier.size() - coupe));
    essai::CoteTransDisque cote(chemin);
    const Ouverture o = OuvrirDommages(cote);
    EXPECT_TRUE(DitCoupe(o.Reponse)) << o.Reponse.toStdString();
    EXPECT_EQ(o.Commits, cCommitsDommages - 1);
    EXPECT_EQ(TFile::GetSize(chemin), tags.back());
  }
}

}  // namespace fichier_net_base_dommages_test
}  // namespace ks
