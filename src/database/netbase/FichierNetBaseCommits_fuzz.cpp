// Fuzz target of the commit file's reader: any bytes as the commit file of a
// fixed base file (saved with three rooms, then three commits of one to three
// rooms), a copy of it opened for writing and read. Whatever the bytes, the
// base holds its saved rooms and the commits 1..m, each whole; with nothing
// answered, all three.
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

// The fixed base (made once): its file's name.
const QString& BaseCommitsFuzz() {
  static QTemporaryDir dossier;
  static const QString chemin = [] {
    const QString nom = dossier.filePath(QStringLiteral("Base.kal"));
    essai::CoteTransDisque cote(nom);
    Ptr<IResultat> erreur;
    cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    for (int j = 0; j < 3; ++j) {
      essai::TypeSalle s{0, QStringLiteral("S%1").arg(j), j};
      static_cast<TNetXi*>(cote.base->GetNetDonneeParNom(QStringLiteral("SALLES")))->Creer(&s);
    }
    cote.fichier->Ecrire(nullptr, nullptr, erreur);
    cote.Charger();
    for (int k = 1; k <= 3; ++k) cote.Commit(QStringLiteral("C%1/%1/").arg(k), k);
    return nom;
  }();
  return chemin;
}

QByteArray CommitsFuzz() {
  QFile f(TFichierNetBase::NomFichierCommits(BaseCommitsFuzz()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

KS_FUZZ(FichierNetBaseCommits) {
  essai::InformationApplicationEssai information;
  const QString chemin = BaseCommitsFuzz() + QStringLiteral(".copie.kal");
  QFile::remove(chemin);
  KS_FUZZ_VERIFIER(QFile::copy(BaseCommitsFuzz(), chemin));
  {
    QFile f(TFichierNetBase::NomFichierCommits(chemin));
    KS_FUZZ_VERIFIER(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(fuzz::Octets(Donnees, Taille));
  }
  essai::CoteTransDisque cote(chemin);
  Ptr<IResultat> erreur;
  cote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
  KS_FUZZ_VERIFIER(!erreur);
  cote.fichier->Lire(nullptr, nullptr, erreur);
  QMap<int, int> commits;
  int sauvees = 0;
  for (const QString& nom : cote.Noms()) {
    if (nom.startsWith(QLatin1Char('S'))) {
      ++sauvees;
      continue;
    }
    const QStringList champs = nom.split(QLatin1Char('/'));
    KS_FUZZ_VERIFIER(champs.size() == 3);
    ++commits[champs[0].mid(1).toInt()];
  }
  KS_FUZZ_VERIFIER(sauvees == 3);
  int dernier = 0;
  for (auto it = commits.cbegin(); it != commits.cend(); ++it) {
    KS_FUZZ_VERIFIER(it.key() == dernier + 1 && it.value() == it.key());
    dernier = it.key();
  }
  if (!erreur) KS_FUZZ_VERIFIER(dernier == 3);
}

KS_FUZZ_GRAINES(FichierNetBaseCommits) {
  essai::InformationApplicationEssai information;
  const QByteArray commits = CommitsFuzz();
  Graines.append(commits);
  Graines.append(commits.left(commits.size() - 5));
  Graines.append(commits.left(24));
}
