#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"

#include <QFileInfo>
#include <algorithm>

#include "core/system/Fichiers.h"

namespace ks {

namespace {

const QString ExtensionSauvegardePurge = QStringLiteral(".sauv");

}  // namespace

// The purge's job thread: runs the agent's purge, stopping when asked.
class TAgentPurgeRepertoireSauvegarde::TThreadAgentPurge : public TThreadTraitementLongBloquant {
  KS_CLASSE(TThreadAgentPurge, TThreadTraitementLongBloquant)
 public:
  explicit TThreadAgentPurge(TAgentPurgeRepertoireSauvegarde* AAgent) : FAgent(AAgent) {}

 protected:
  void Executer() override { FAgent->Purger(FAgent->FArret); }

 private:
  TAgentPurgeRepertoireSauvegarde* FAgent;
};

TAgentPurgeRepertoireSauvegarde::TAgentPurgeRepertoireSauvegarde() = default;

TAgentPurgeRepertoireSauvegarde::~TAgentPurgeRepertoireSauvegarde() {
  // The fields outlive the thread: asked to stop, then waited for.
  FArret = true;
  FThreadAgent.reset();
}

void TAgentPurgeRepertoireSauvegarde::SetRepertoirePurge(const QString& AValeur) {
  const std::lock_guard verrou(FSectionCritique);
  if (!PurgeEnCours()) FRepertoirePurge = AValeur;
}

void TAgentPurgeRepertoireSauvegarde::SetNomSauvegarde(const QString& AValeur) {
  const std::lock_guard verrou(FSectionCritique);
  if (!PurgeEnCours()) FNomSauvegarde = AValeur;
}

void TAgentPurgeRepertoireSauvegarde::SetNombreSauvegardesConservees(int32_t AValeur) {
  const std::lock_guard verrou(FSectionCritique);
  if (!PurgeEnCours()) FNombreSauvegardesConservees = std::max<int32_t>(AValeur, 1);
}

bool TAgentPurgeRepertoireSauvegarde::LancerPurge() {
  const std::lock_guard verrou(FSectionCritique);
  if (PurgeEnCours()) return false;
  FThreadAgent.reset();  // the previous purge's thread, ended: joined at once
  FArret = false;
  FLock = true;
  FThreadAgent = TThreadTraitementLongBloquant::Lancer<TThreadAgentPurge>(this);
  return true;
}

void TAgentPurgeRepertoireSauvegarde::AttendreFinPurge() {
  if (FThreadAgent) FThreadAgent->Attendre();
}

bool TAgentPurgeRepertoireSauvegarde::EstSauvegardeDe(const QString& AFichier, const QString& ANomSauvegarde) {
  if (ANomSauvegarde.isEmpty()) return false;
  const qsizetype longueur = ANomSauvegarde.size() + 2 + ExtensionSauvegardePurge.size();
  if (AFichier.size() != longueur || !AFichier.startsWith(ANomSauvegarde) ||
      !AFichier.endsWith(ExtensionSauvegardePurge))
    return false;
  const QChar c1 = AFichier[ANomSauvegarde.size()];
  const QChar c2 = AFichier[ANomSauvegarde.size() + 1];
  return c1 >= u'0' && c1 <= u'9' && c2 >= u'0' && c2 <= u'9';
}

std::vector<TypeInfoSauvegarde> TAgentPurgeRepertoireSauvegarde::ChercherSauvegardesASupprimer(
    const QString& ARepertoire, const QString& ANomSauvegarde, const std::atomic<bool>& AArret) {
  std::vector<TypeInfoSauvegarde> sauvegardes;
  if (ARepertoire.isEmpty() || ANomSauvegarde.isEmpty()) return sauvegardes;
  // Files only (a folder, or a link to one, is never listed).
  const QStringList fichiers =
      TDirectory::GetFiles(ARepertoire, QStringLiteral("*") + ExtensionSauvegardePurge, true);
  for (const QString& nom : fichiers) {
    if (AArret.load(std::memory_order_relaxed)) break;
    if (!EstSauvegardeDe(nom, ANomSauvegarde)) continue;
    const QString chemin = TPath::Make(ARepertoire, nom);
    // A link is nothing the backup wrote: neither counted nor deleted.
    if (QFileInfo(chemin).isSymLink()) continue;
    TypeInfoSauvegarde info;
    info.FNom = nom;
    info.FRadical = nom.left(nom.size() - ExtensionSauvegardePurge.size() - 2);
    info.FDateModification = TFile::LastWriteTime(chemin);
    sauvegardes.push_back(std::move(info));
  }
  return sauvegardes;
}

QStringList TAgentPurgeRepertoireSauvegarde::ChoisirSauvegardesASupprimer(std::vector<TypeInfoSauvegarde> ASauvegardes,
                                                                         int32_t ANombreConserves) {
  // Newest first; of two of the same date, the greater name counts as newer.
  std::sort(ASauvegardes.begin(), ASauvegardes.end(), [](const TypeInfoSauvegarde& a, const TypeInfoSauvegarde& b) {
    if (a.FDateModification != b.FDateModification) return a.FDateModification > b.FDateModification;
    return a.FNom > b.FNom;
  });
  QStringList noms;
  const std::size_t conserves = std::size_t(std::max<int32_t>(ANombreConserves, 1));
  for (std::size_t i = conserves; i < ASauvegardes.size(); ++i) noms.append(ASauvegardes[i].FNom);
  return noms;
}

void TAgentPurgeRepertoireSauvegarde::Purger(const std::atomic<bool>& AArret) {
  // Released in every case, also when the purge ends by an exception.
  struct TFinPurge {
    std::atomic<bool>& Lock;
    ~TFinPurge() { Lock.store(false, std::memory_order_release); }
  } fin{FLock};
  QString repertoire, nom;
  int32_t conserves;
  {
    const std::lock_guard verrou(FSectionCritique);
    repertoire = FRepertoirePurge;
    nom = FNomSauvegarde;
    conserves = FNombreSauvegardesConservees;
  }
  const QStringList aSupprimer =
      ChoisirSauvegardesASupprimer(ChercherSauvegardesASupprimer(repertoire, nom, AArret), conserves);
  for (const QString& fichier : aSupprimer) {
    if (AArret.load(std::memory_order_relaxed)) break;
    // A file that cannot be deleted is passed over; TFile::Delete never
    // deletes a folder, nor what a link leads to.
    TFile::Delete(TPath::Make(repertoire, fichier));
  }
}

KS_CLASSE_DEFINIE(TAgentPurgeRepertoireSauvegarde)

}  // namespace ks
