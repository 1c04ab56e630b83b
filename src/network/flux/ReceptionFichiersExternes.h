// The external files that travel with a whole base a client sends
// (FluxBase.h): the files the client deleted, then the files it created or
// rewrote, applied to the folders of the received base's kinds.
//
// Wire form (a sized binary formatter, TBinaryFormatterWithSize, UTF-8, over
// the block that follows the base in the received stream):
//   deletions   Integer count, then per file: the action record, the
//               relative path (string)
//   creations   Integer count, then per file: the action record, the
//               relative path (string), the content (a counted block)
//   action record: kind (Cardinal), stored relative path (string), actions
//               (Byte: bit 0 created, bit 1 modified, bit 2 deleted)
// The relative path that follows a record names the file: "\" or "/"
// separators under the root folder of its kind (TXiFichierExterne). A path
// that could leave that root (rooted, "..", ".", an empty component, a
// drive, a control character: core/system/CheminsSousRacine.h) or a kind
// without root names no file: it is refused, and nothing is deleted or
// written for it. A negative count, a count the bytes left cannot hold, or
// bytes that end early stop the commit where it is.
//
// A deletion counts when the file was there and is gone; a creation counts
// when the file is written. A file is created only where none exists (a
// client that rewrote one sends its deletion first). Every file that could
// not be deleted or written, and a stream that stops early, is reported in
// the answer's failures (never passed over in silence): the caller writes
// them where the administrator reads them.
//
// What survives a crash: each file is written beside its name, reaches the
// disk and then takes its name (EcrireFichierEntier): a crash leaves it
// absent or whole, never a part of it under its name. A deletion is one
// unlink. A crash in the middle of a commit leaves the files applied before
// it; nothing else is undone (Rollback does nothing).
//
// Threads: the main thread (the base's). Ownership: the base is not owned.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

class TBaseXiKS;
class TStream;
class TXiFichierExterne;

enum class TypeActionFichierExterneClient : uint8_t { AFXC_Creer, AFXC_Modifier, AFXC_Supprimer };
using TypeActionsFichierExterneClient = TSet<TypeActionFichierExterneClient, 0, 2>;

// What a client did to one external file.
struct TypeValeurMemoActionFichierExterneClient {
  uint32_t Genre = 0;        // kind of external file
  QString CheminRelatif{};   // the stored relative path
  TypeActionsFichierExterneClient Actions{};
};

// What a commit did.
struct TypeBilanFichiersExternesRecus {
  int32_t Nombre = 0;       // files deleted and files written
  QStringList Echecs{};     // one text per file refused or failed, and a stream that stopped early
};

class TGestionTransactionnelFichierExterne : public TObject {
  KS_CLASSE_DECLAREE(TGestionTransactionnelFichierExterne, TObject)
 public:
  // ABase may be nil, or have no external-file table: nothing is applied then.
  explicit TGestionTransactionnelFichierExterne(TBaseXiKS* ABase);

  TBaseXiKS* BaseXi() const { return FBaseXi; }
  TXiFichierExterne* TableFichierExterne() const { return FTableFichierExterne; }

 protected:
  TBaseXiKS* FBaseXi;
  TXiFichierExterne* FTableFichierExterne;
};

class TGestionTransactionnelFichierExterneServeur : public TGestionTransactionnelFichierExterne {
  KS_CLASSE_DECLAREE(TGestionTransactionnelFichierExterneServeur, TGestionTransactionnelFichierExterne)
 public:
  using TGestionTransactionnelFichierExterne::TGestionTransactionnelFichierExterne;

  // Applies the files of AFlux (from its position; see the top of this file).
  TypeBilanFichiersExternesRecus Commit(TStream* AFlux);
  // Nothing to undo.
  void Rollback() {}
  // Writes AStream whole as the file ANomFichierRelatif under the root of
  // AGenre; false (AErreur says why) for a path that leaves the root, a kind
  // without root, a folder that cannot be made, a file already there or a
  // write that fails.
  bool CreerFichierPhysique(const QString& ANomFichierRelatif, uint32_t AGenre, TStream* AStream, QString& AErreur);

 private:
  // The file of ANomFichierRelatif under the root of AGenre; empty (AErreur
  // says why) when it names none.
  QString CheminFichier(const QString& ANomFichierRelatif, uint32_t AGenre, QString& AErreur);
};

}  // namespace ks
