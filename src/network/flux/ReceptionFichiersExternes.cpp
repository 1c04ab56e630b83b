/*
 * Applies a received stream of external files to the folders of a base: every deletion first, then
 * every creation, so that a rewritten file can take the place its old copy has just left. Commit
 * drives the work. It reads each record through the two helpers at the top, turns its relative
 * path into a disk path with CheminFichier, then deletes the file or hands its content to
 * CreerFichierPhysique. A failure on one file becomes a text in the result and the loop goes on,
 * while a failure in reading the stream ends the loop and keeps what was done before it.
 */
#include "network/flux/ReceptionFichiersExternes.h"

#include <QFileInfo>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ResultatFichierExterne.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

// The tests build the refusal and already-present texts literally, so a change of wording here has
// to be made there too.
KS_CHAINE_RESSOURCE(ReceptionFichiersExternes, CheminRefuse, "Fichier externe refusé : %1 (genre %2)")
KS_CHAINE_RESSOURCE(ReceptionFichiersExternes, DejaPresent, "Fichier externe déjà présent : %1")
KS_CHAINE_RESSOURCE(ReceptionFichiersExternes, EcritureImpossible, "Écriture du fichier externe impossible : %1")
KS_CHAINE_RESSOURCE(ReceptionFichiersExternes, SuppressionImpossible, "Suppression du fichier externe impossible : %1")
KS_CHAINE_RESSOURCE(ReceptionFichiersExternes, FluxInterrompu, "Fichiers externes reçus interrompus : %1")

namespace {

// The smallest record of each list: the record (kind 8, path 4, actions 5)
// and the path (4); a creation adds its block's count (4).
constexpr int64_t cTailleMinSuppressionRFE = 21;
constexpr int64_t cTailleMinCreationRFE = 25;

// A record of either list and the relative path after it.
void LireActionRFE(IFormatter* AFormateur, TypeValeurMemoActionFichierExterneClient& AAction, QString& ARelatif) {
  // The order of these reads is the wire order. The actions byte is a bit set: 5 (binary 101)
  // gives AFXC_Creer and AFXC_Supprimer, and bits above the third are ignored.
  AFormateur->LireCardinal(AAction.Genre);
  AFormateur->LireString(AAction.CheminRelatif);
  uint8_t actions = 0;
  AFormateur->LireByte(actions);
  AAction.Actions = TypeActionsFichierExterneClient{};
  for (auto action : {TypeActionFichierExterneClient::AFXC_Creer, TypeActionFichierExterneClient::AFXC_Modifier,
                      TypeActionFichierExterneClient::AFXC_Supprimer})
    if (actions & (1u << uint8_t(action))) AAction.Actions.Inclure(action);
  AFormateur->LireString(ARelatif);
}

// Reads a list's count and refuses it before the loop starts. With 21 bytes per deletion, a count
// of 1000000 needs 21000000 bytes still to read. The product is made in 64 bits because a large
// count times the record size would overflow 32.
int32_t LireNombreRFE(IFormatter* AFormateur, int64_t ATailleMin) {
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * ATailleMin)) throw EReadError(Exception_RS_ErreurLectureFlux());
  return nombre;
}

}  // namespace

// A null base leaves the table null. CheminFichier then finds no root and refuses each path, so a
// commit reports one failure per record instead of stopping.
TGestionTransactionnelFichierExterne::TGestionTransactionnelFichierExterne(TBaseXiKS* ABase)
    : FBaseXi(ABase), FTableFichierExterne(ABase ? ABase->XiFichierExterne() : nullptr) {}

QString TGestionTransactionnelFichierExterneServeur::CheminFichier(const QString& ANomFichierRelatif, uint32_t AGenre,
                                                                   QString& AErreur) {
  // The root stays empty without a table or for a kind that has none, and ResoudreSousRacine then
  // refuses. Callers test the returned path for emptiness, so AErreur is filled on that branch
  // only.
  QString racine;
  if (FTableFichierExterne) FTableFichierExterne->RepertoireRacineDuGenre(AGenre, racine);
  QString chemin;
  if (!ResoudreSousRacine(racine, ANomFichierRelatif, chemin)) {
    AErreur = ReceptionFichiersExternes_RS_CheminRefuse().arg(ANomFichierRelatif).arg(AGenre);
    return QString();
  }
  return chemin;
}

bool TGestionTransactionnelFichierExterneServeur::CreerFichierPhysique(const QString& ANomFichierRelatif,
                                                                       uint32_t AGenre, TStream* AStream,
                                                                       QString& AErreur) {
  const QString chemin = CheminFichier(ANomFichierRelatif, AGenre, AErreur);
  if (chemin.isEmpty()) return false;
  // The folder is made before the file is tried, subfolders of the relative path included; it
  // stays if a later step fails.
  const QString dossier = QFileInfo(chemin).absolutePath();
  if (!TDirectory::Exists(dossier) && !TDirectory::CreateDirectory(dossier)) {
    AErreur = TResultatFichierExterne(TypeCompteRenduActionFichierExterne::CRFEX_ErreurCreationRepertoire, dossier)
                  .GetMessage();
    return false;
  }
  // Created only where no file (nor link, nor folder) stands.
  if (QFileInfo(chemin).exists() || QFileInfo(chemin).isSymLink()) {
    // QFileInfo::exists follows links and answers false for one whose target is missing, hence the
    // separate question about links.
    AErreur = ReceptionFichiersExternes_RS_DejaPresent().arg(chemin);
    return false;
  }
  // Beside its name, on the disk, then renamed: absent or whole after a crash.
  if (!EcrireFichierEntier(chemin, *AStream)) {
    AErreur = ReceptionFichiersExternes_RS_EcritureImpossible().arg(chemin);
    return false;
  }
  return true;
}

TypeBilanFichiersExternesRecus TGestionTransactionnelFichierExterneServeur::Commit(TStream* AFlux) {
  // Declared outside the try block so that the count and failures gathered before an exception are
  // still returned.
  TypeBilanFichiersExternesRecus bilan;
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, AFlux);
  try {
    const int32_t suppressions = LireNombreRFE(formateur.get(), cTailleMinSuppressionRFE);
    for (int32_t i = 0; i < suppressions; ++i) {
      TypeValeurMemoActionFichierExterneClient action;
      QString relatif;
      LireActionRFE(formateur.get(), action, relatif);
      QString erreur;
      // The record has been read to its end by now, so skipping a refused path leaves the stream
      // at the next record. What is done depends on the list the record stands in, not on its
      // actions.
      const QString chemin = CheminFichier(relatif, action.Genre, erreur);
      if (chemin.isEmpty()) {
        bilan.Echecs << erreur;
        continue;
      }
      // A file already absent is neither counted nor reported: three deletions with one absent
      // file add 2 to Nombre and nothing to Echecs.
      if (!TFile::Exists(chemin)) continue;
      if (TFile::Delete(chemin) && !TFile::Exists(chemin))
        ++bilan.Nombre;
      else
        bilan.Echecs << ReceptionFichiersExternes_RS_SuppressionImpossible().arg(chemin);
    }
    const int32_t creations = LireNombreRFE(formateur.get(), cTailleMinCreationRFE);
    for (int32_t i = 0; i < creations; ++i) {
      TypeValeurMemoActionFichierExterneClient action;
      QString relatif;
      LireActionRFE(formateur.get(), action, relatif);
      TMemoryStream contenu;
      // The content is read before the path is judged. Left unread for a refused file, its bytes
      // would be taken for the next record.
      formateur->LireFlux(&contenu);
      contenu.SetPosition(0);
      QString erreur;
      if (CreerFichierPhysique(relatif, action.Genre, &contenu, erreur))
        ++bilan.Nombre;
      else
        bilan.Echecs << erreur;
    }
  } catch (const Exception& e) {
    bilan.Echecs << ReceptionFichiersExternes_RS_FluxInterrompu().arg(e.Message());
  }
  return bilan;
}

KS_CLASSE_DEFINIE(TGestionTransactionnelFichierExterne)
KS_CLASSE_DEFINIE(TGestionTransactionnelFichierExterneServeur)

}  // namespace ks
