// Fuzz target of the commit file's reader: any bytes as the commit file of a
// fixed base file (saved with three rooms, then three commits of one to
// three rooms, its last commit lost by the base file: only a record gives it
// back), a copy of them opened as the server opens a base, for writing. Any
// bytes end in an answer or in the base, never a crash, a hang or a huge
// allocation; the answer of damage leaves both files as they were; with
// nothing answered, the base holds its saved rooms and exactly the commits
// the base file holds, 1 and 2, each whole (giving the third back is said).
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "core/system/Fichiers.h"
#include "core/testing/Fuzz.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace {

using namespace ks;

QByteArray LireCommitsFuzz(const QString& ANom) {
  QFile f(ANom);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixed base (made once): its file's name, and its bytes without the last commit.
struct BaseCommitsFuzz {
  QString Nom;
  QByteArray SansDernier;
};

const BaseCommitsFuzz& BaseFuzz() {
  static QTemporaryDir dossier;
  static const BaseCommitsFuzz base = [] {
    BaseCommitsFuzz b;
    b.Nom = dossier.filePath(QStringLiteral("Base.kal"));
    essai::CoteTransDisque cote(b.Nom);
    Ptr<IResultat> erreur;
    cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    for (int j = 0; j < 3; ++j) {
      essai::TypeSalle s{0, QStringLiteral("S%1").arg(j), j};
      static_cast<TNetXi*>(cote.base->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&s);
    }
    cote.fichier->Ecrire(nullptr, nullptr, erreur);
    cote.Charger();
    for (int k = 1; k <= 2; ++k) cote.Commit(QStringLiteral("C%1/%1/").arg(k), k);
    const int64_t avantDernier = TFile::GetSize(b.Nom);
    cote.Commit(QStringLiteral("C3/3/"), 3);
    cote.fichier->Fermer();
    b.SansDernier = LireCommitsFuzz(b.Nom).left(qsizetype(avantDernier));
    return b;
  }();
  return base;
}

}  // namespace

KS_FUZZ(FichierNetBaseCommits) {
  essai::InformationApplicationEssai information;
  const BaseCommitsFuzz& base = BaseFuzz();
  const QString chemin = base.Nom + QStringLiteral(".copie.kal");
  const QString commits = TFichierNetBase::NomFichierCommits(chemin);
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  {
    QFile f(chemin);
    KS_FUZZ_VERIFIER(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(base.SansDernier);
  }
  {
    QFile f(commits);
    KS_FUZZ_VERIFIER(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
  }
  essai::CoteTransDisque cote(chemin);
  const essai::OuvertureEssai o = cote.OuvrirCommeLeServeur(TypeModeOuvertureFichier::GOF_LectureEcriture);
  KS_FUZZ_VERIFIER(!o.Levee);
  const bool dommage = cote.baseXi->MarqueePourVerification();
  if (dommage) KS_FUZZ_VERIFIER(LireCommitsFuzz(chemin) == base.SansDernier && LireCommitsFuzz(commits) == octets);
  if (!o.Reponse.isEmpty()) return;
  QMap<int, int> lus;
  int sauvees = 0;
  for (const QString& nom : cote.Noms()) {
    if (nom.startsWith(QLatin1Char('S'))) {
      ++sauvees;
      continue;
    }
    const QStringList champs = nom.split(QLatin1Char('/'));
    KS_FUZZ_VERIFIER(champs.size() == 3);
    ++lus[champs[0].mid(1).toInt()];
  }
  KS_FUZZ_VERIFIER(sauvees == 3);
  KS_FUZZ_VERIFIER(lus.size() == 2 && lus.value(1) == 1 && lus.value(2) == 2);
}

KS_FUZZ_GRAINES(FichierNetBaseCommits) {
  essai::InformationApplicationEssai information;
  const QByteArray commits = LireCommitsFuzz(TFichierNetBase::NomFichierCommits(BaseFuzz().Nom));
  Graines.append(commits);
  Graines.append(commits.left(commits.size() - 5));
  Graines.append(commits.left(28));
  Graines.append(commits.left(40));
}
