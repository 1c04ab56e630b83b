// The files of a persisted base: its companion files listed, copied, moved,
// renamed and zipped (see NetBaseFichiers.h).
#include "database/netbase/NetBaseFichiers.h"

#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/fichier/FichierNetBase.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// These messages keep the names under which the base raised them.
KS_CHAINE_RESSOURCE(NetBase, ErreurCopieFichier, "Erreur de copie du fichier %s en %s")
KS_CHAINE_RESSOURCE(NetBase, ErreurRenommageFichier, "Erreur de renommage du fichier %s en %s")
KS_CHAINE_RESSOURCE(NetBase, EchecRenommageRepertoireAssocie, "Echec lors du renommage du répertoire associé à la base")

namespace netbasefichiers {

// The folder part of a path, with its final '/' (empty without one).
QString DossierDuCheminNetBase(const QString& AChemin) { return AChemin.left(AChemin.lastIndexOf(u'/') + 1); }

// AFichier with the first occurrence of the source's companion folder
// replaced by the destination's (case-sensitive); unchanged without it.
QString CheminDestinationNetBase(const QString& AFichier, const QString& ARepertoireSource,
                                 const QString& ARepertoireDestination) {
  const qsizetype position = AFichier.indexOf(ARepertoireSource);
  if (ARepertoireSource.isEmpty() || position < 0) return AFichier;
  QString resultat = AFichier;
  return resultat.replace(position, ARepertoireSource.size(), ARepertoireDestination);
}

// Makes the folder of AChemin when missing; false when it cannot be made.
bool CreerDossierDeNetBase(const QString& AChemin) {
  const QString dossier = DossierDuCheminNetBase(AChemin);
  return dossier.isEmpty() || TDirectory::Exists(dossier) || TDirectory::CreateDirectory(dossier);
}

}  // namespace netbasefichiers

QStringList TFichiersNetBase::ExtensionsFichiersAnnexes() {
  return {QStringLiteral(".sem"),  QStringLiteral(".bak"), QStringLiteral(".tmp"),  QStringLiteral(".zip"),
          QStringLiteral(".sav"),  QStringLiteral(".ivb"), QStringLiteral(".arch"), QStringLiteral(".cfg"),
          QStringLiteral(".sauv"), QStringLiteral(".~kal")};
}

QStringList TFichiersNetBase::ListerFichiersBase(const QString& ANomFichier, IFichierNetBase* AFichier,
                                                 bool AAvecUtilisateurs) {
  QStringList fichiers;
  if (!AFichier) {
    fichiers.append(ANomFichier);
    // The commit file goes wherever its base file goes (its journal stays checked).
    const QString commits = TFichierNetBase::NomFichierCommits(ANomFichier);
    if (TFile::Exists(commits)) fichiers.append(commits);
  }
  if (AAvecUtilisateurs) {
    const QString dossier = RepertoireAssocieBase(ANomFichier) + QStringLiteral("/UTILISATEURS");
    for (const QString& nom : TDirectory::GetFiles(dossier, QStringLiteral("*.*"), true))
      fichiers.append(dossier + u'/' + nom);
  }
  return fichiers;
}

void TFichiersNetBase::CopierFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                          bool ADepuisDisque, const QStringList& AFichiers, IFichierNetBase* AFichier) {
  AErreur = nullptr;
  try {
    if (AFichier) {
      // Emptying the destination first would empty the base itself.
      if (TPath::Make(QString(), ADestination, true) == TPath::Make(QString(), AFichier->GetNomFichier(), true))
        throw EInOutError(Format(NetBase_RS_ErreurCopieFichier(), AFichier->GetNomFichier(), ADestination));
      AFichier->RemplacerParFichierVide(ADestination, AErreur);
      if (AErreur) return;
      AFichier->Copier(ADestination, ADepuisDisque, AErreur);
      if (AErreur) return;
    }
    const QString repertoireSource = RepertoireAssocieBase(ASource);
    const QString repertoireDestination = RepertoireAssocieBase(ADestination);
    for (const QString& fichier : AFichiers) {
      if (!TFile::Exists(fichier)) continue;
      const QString cible = netbasefichiers::CheminDestinationNetBase(fichier, repertoireSource, repertoireDestination);
      if (cible == fichier) continue;
      // Each copy is whole or absent: CopierFichier writes beside the target and renames.
      if (!netbasefichiers::CreerDossierDeNetBase(cible) || !CopierFichier(fichier, cible, true))
        throw EInOutError(Format(NetBase_RS_ErreurCopieFichier(), fichier, cible));
    }
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
  }
}

void TFichiersNetBase::DeplacerFichiersBase(const QString& ASource, const QString& ADestination,
                                            Ptr<IResultat>& AErreur, bool ADeplacer, bool AAvecUtilisateurs) {
  AErreur = nullptr;
  const QStringList fichiers = ListerFichiersBase(ASource, nullptr, AAvecUtilisateurs);
  if (!ADeplacer) {
    CopierFichiersBase(ASource, ADestination, AErreur, true, fichiers, nullptr);
    return;
  }
  std::vector<std::pair<QString, QString>> deplaces;
  try {
    const QString repertoireSource = RepertoireAssocieBase(ASource);
    const QString repertoireDestination = RepertoireAssocieBase(ADestination);
    for (const QString& fichier : fichiers) {
      // The base file takes the destination's path, its extension included,
      // and its commit file the name that follows from it.
      const QString cible =
          fichier == ASource ? ADestination
          : fichier == TFichierNetBase::NomFichierCommits(ASource)
              ? TFichierNetBase::NomFichierCommits(ADestination)
              : netbasefichiers::CheminDestinationNetBase(fichier, repertoireSource, repertoireDestination);
      if (cible == fichier) continue;
      // A move is a rename, or a copy that reached the disk before the source goes.
      if (!netbasefichiers::CreerDossierDeNetBase(cible) || !DeplacerFichier(fichier, cible))
        throw EInOutError(Format(NetBase_RS_ErreurRenommageFichier(), fichier, cible));
      deplaces.emplace_back(fichier, cible);
    }
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
    // The files already moved go back: a refused move leaves the base where it was.
    for (auto it = deplaces.rbegin(); it != deplaces.rend(); ++it) DeplacerFichier(it->second, it->first);
  }
}

bool TFichiersNetBase::ZipperFichiersBase(TCompresseurZip* AZip, const QStringList& AFichiers,
                                          IFichierNetBase* AFichier) {
  try {
    bool resultat = true;
    if (AFichier) resultat = AFichier->AjouterAZip(AZip);
    for (const QString& fichier : AFichiers) resultat = AZip->AjouterFichier(fichier, true, QString()) && resultat;
    return resultat;
  } catch (const Exception& e) {
    throw EExceptionNet(Nouveau<TErreur>(e.Message()).get());
  }
}

void TFichiersNetBase::RenommerBase(const QString& AAncienNom, const QString& ANouveauNom) {
  if (AAncienNom == ANouveauNom) return;
  const QString ancienRepertoire = RepertoireAssocieBase(AAncienNom);
  const QString nouveauRepertoire = RepertoireAssocieBase(ANouveauNom);
  const bool avecRepertoire = TDirectory::Exists(ancienRepertoire) && ancienRepertoire != nouveauRepertoire;
  // Refused before anything moves: the companion folder could not take its new name.
  if (avecRepertoire && TPath::Exists(nouveauRepertoire))
    throw EInOutError(NetBase_RS_EchecRenommageRepertoireAssocie());
  if (!DeplacerFichier(AAncienNom, ANouveauNom))
    throw EInOutError(Format(NetBase_RS_ErreurRenommageFichier(), AAncienNom, ANouveauNom));
  // The commit file follows its base file, or both stay.
  const QString ancienCommits = TFichierNetBase::NomFichierCommits(AAncienNom);
  const QString nouveauCommits = TFichierNetBase::NomFichierCommits(ANouveauNom);
  const bool avecCommits = TFile::Exists(ancienCommits);
  if (avecCommits && !DeplacerFichier(ancienCommits, nouveauCommits)) {
    DeplacerFichier(ANouveauNom, AAncienNom);
    throw EInOutError(Format(NetBase_RS_ErreurRenommageFichier(), ancienCommits, nouveauCommits));
  }
  if (avecRepertoire && !TDirectory::Rename(ancienRepertoire, nouveauRepertoire)) {
    // The base file goes back beside its companion folder.
    if (avecCommits) DeplacerFichier(nouveauCommits, ancienCommits);
    DeplacerFichier(ANouveauNom, AAncienNom);
    throw EInOutError(NetBase_RS_EchecRenommageRepertoireAssocie());
  }
}

KS_CLASSE_DEFINIE(TFichiersNetBase)

}  // namespace ks
