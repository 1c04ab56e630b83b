// The files of a persisted base, usable on a base that is not open: the base
// file (Nom.kal in a folder F), its commit file (Nom.kal.commits, which goes
// wherever the base file goes) and its companion folder F/Nom (the users'
// settings in F/Nom/UTILISATEURS), listed, copied, moved, renamed and zipped.
// TNetBase offers these operations as its own and calls these.
//
// What survives a crash: each file copied is whole or absent (written beside
// its target and renamed); a move is a rename, or a copy that reached the
// disk before the source goes; a move or a rename that fails puts back what
// it had already moved.
//
// Threads: any; nothing is shared. Ownership: nothing is kept.
#pragma once

#include <QString>
#include <QStringList>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"

namespace ks {

class TCompresseurZip;
struct IFichierNetBase;
struct IResultat;

class TFichiersNetBase : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TFichiersNetBase, TClasseNonInstanciable)
 public:
  // The ten extensions of companion files, in order.
  static QStringList ExtensionsFichiersAnnexes();
  // ANomFichier itself and its commit file (when there is one) when AFichier
  // is nil (a given base file copies itself and its commit file); with
  // AAvecUtilisateurs, every file of the companion folder's UTILISATEURS folder.
  static QStringList ListerFichiersBase(const QString& ANomFichier, IFichierNetBase* AFichier, bool AAvecUtilisateurs);
  // AFichier, when given, first empties an existing destination and copies
  // itself there (from the disk when ADepuisDisque); then each listed file
  // that exists is copied to its path with the source's companion folder
  // replaced by the destination's (unchanged paths skipped, folders made,
  // existing files overwritten). The first failure stops and is answered in
  // AErreur ("Erreur de copie du fichier %s en %s"). A destination that is
  // the source base file itself is refused before anything is touched.
  static void CopierFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                 bool ADepuisDisque, const QStringList& AFichiers, IFichierNetBase* AFichier);
  // The base file and its commit file (and with AAvecUtilisateurs its users' files) moved when
  // ADeplacer (the base file takes the destination's path, extension
  // included; failure "Erreur de renommage du fichier %s en %s", the files
  // already moved put back), else copied.
  static void DeplacerFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                   bool ADeplacer, bool AAvecUtilisateurs);
  // AFichier (when given) then every listed file added to AZip; the AND of
  // the additions. Any exception raises EExceptionNet with its message.
  static bool ZipperFichiersBase(TCompresseurZip* AZip, const QStringList& AFichiers, IFichierNetBase* AFichier);
  // Moves the base file, its commit file, then its companion folder, when
  // there are, to the new base's names. Raises EInOutError; a refusal leaves
  // them where they were.
  static void RenommerBase(const QString& AAncienNom, const QString& ANouveauNom);
};

}  // namespace ks
