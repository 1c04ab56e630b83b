#pragma once

// The zip writer of the server, over libzip: the only unit that talks to
// libzip.

#include <QString>

#include "core/objects/Objet.h"

struct zip;

namespace ks {

class TStream;

// The zip writer the base's files are added to (made over a zip library by
// the server).
class TCompresseurZip : public TObject {
  KS_CLASSE(TCompresseurZip, TObject)
 public:
  TCompresseurZip() = default;
  TCompresseurZip(const TCompresseurZip&) = delete;
  TCompresseurZip& operator=(const TCompresseurZip&) = delete;

  // Opens (creates) the archive ANomZip, with the zip extension forced when AForcerExtension.
  virtual void OuvrirArchive(const QString& ANomZip, bool AForcerExtension) = 0;
  // Adds the file ANom (read from ANomSurDisque when not empty) to the
  // archive, with its folder when AAvecRepertoireBase; whether it was added.
  virtual bool AjouterFichier(const QString& ANom, bool AAvecRepertoireBase, const QString& ANomSurDisque) = 0;
  // Adds the content of AFlux (from its beginning) under the name ANom;
  // whether it was added (False at this level).
  virtual bool AjouterFichierDepuisStream(const QString& ANom, TStream* AFlux, bool AAvecRepertoireBase) {
    return false;
  }
};

// Writes one archive. Nothing reaches the disk before Fermer: libzip builds
// the archive in a temporary file beside it and renames it over the target
// when it closes, so a crash (or a failed Fermer) leaves either no archive,
// or the one that was there before, never a partial one. The files added are
// read at Fermer, so they must still be there then.
class TCompresseurLibzip final : public TCompresseurZip {
  KS_CLASSE(TCompresseurLibzip, TCompresseurZip)
 public:
  // No archive yet: OuvrirArchive names it.
  TCompresseurLibzip() = default;
  // Opens (creates) the archive ANomZip at once.
  explicit TCompresseurLibzip(const QString& ANomZip, bool AForcerExtension = true);
  // An archive still open is dropped (not written).
  ~TCompresseurLibzip() override;

  // Opens the archive ANomZip, emptied (its extension replaced by ".zip"
  // when AForcerExtension); an archive still open is dropped first. Raises
  // EInOutError when the archive cannot be made.
  void OuvrirArchive(const QString& ANomZip, bool AForcerExtension) override;
  // False when the disk file (ANomSurDisque, else ANom) does not exist. The
  // entry is named ANom, without the base folder in front when
  // AAvecRepertoireBase. Raises EInOutError when no archive is open or when
  // the entry cannot be added (a name already in the archive).
  bool AjouterFichier(const QString& ANom, bool AAvecRepertoireBase, const QString& ANomSurDisque) override;
  // The content of AFlux (read whole now, from its beginning; its position
  // given back) as the entry ANom (named as above), dated like the disk file
  // ANom when there is one. False for a nil stream; raises EInOutError when
  // no archive is open, the stream cannot be read or the entry is refused.
  bool AjouterFichierDepuisStream(const QString& ANom, TStream* AFlux, bool AAvecRepertoireBase) override;
  // Writes the archive; raises EInOutError when it cannot be written (a file
  // added that can no longer be read, a missing folder, a full disk), and then
  // the disk is as it was. An archive with nothing added is no file: one of
  // that name is removed.
  void Fermer();

  // The folder entries' names are made relative to.
  const QString& RepertoireBase() const { return FRepertoireBase; }
  void SetRepertoireBase(const QString& AValeur) { FRepertoireBase = AValeur; }
  // The archive's file name (extension forced), empty before OuvrirArchive.
  const QString& NomArchive() const { return FNomArchive; }
  // Files added since the archive was opened.
  int NombreFichiersArchives() const { return FNombreFichiersArchives; }

 private:
  void Abandonner();
  // The entry name of ANom (relative to the base folder when asked).
  QString NomEntree(const QString& ANom, bool AAvecRepertoireBase) const;

  zip* FArchive = nullptr;
  QString FNomArchive;
  QString FRepertoireBase;
  int FNombreFichiersArchives = 0;
};

}  // namespace ks
