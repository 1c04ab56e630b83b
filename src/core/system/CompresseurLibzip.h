#pragma once

// The zip writer of the server, over libzip. With DecompresseurLibzip.h, the
// only units that talk to libzip.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/objects/Objet.h"

struct zip;
struct zip_source;

namespace ks {

class TStream;

// The zip writer the base's files are added to (made over a zip library by
// the server).
class TCompresseurZip : public TObject {
  KS_CLASSE_DECLAREE(TCompresseurZip, TObject)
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

// Writes one archive, into a file or into a stream. Nothing reaches the disk
// before Fermer: libzip builds the archive in a temporary file beside it and
// renames it over the target when it closes, so a failed Fermer leaves either
// no archive, or the one that was there before, never a partial one; with
// SetSynchroniser the archive and its folder then reach the disk before
// Fermer answers, so that a crash after it keeps the archive whole. The files
// added are read at Fermer, so they must still be there then.
class TCompresseurLibzip final : public TCompresseurZip {
  KS_CLASSE_DECLAREE(TCompresseurLibzip, TCompresseurZip)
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
  // Opens an empty archive built in memory, which Fermer writes into AFlux
  // (its content replaced, position 0). AFlux is not owned and must live
  // until Fermer.
  void OuvrirArchiveDansFlux(TStream* AFlux);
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
  // Adds every file matching AFiltre in ADossier and below it, each named as
  // by AjouterFichier (TDirectory::GetFilesRecursif: sub-folders named in
  // AExclus and links to folders are not entered); the progress step runs
  // once per file added. Answers the number of files added.
  int32_t AjouterFichiersAvecFiltre(const QString& ADossier, const QString& AFiltre, const QStringList& AExclus,
                                    bool AAvecRepertoireBase);
  // Writes the archive; raises EInOutError when it cannot be written (a file
  // added that can no longer be read, a missing folder, a full disk), and then
  // the disk is as it was. An archive with nothing added is no file: one of
  // that name is removed.
  void Fermer();
  // Drops the archive under way: nothing is written, the target stays as it was.
  void Abandonner();

  // The folder entries' names are made relative to.
  const QString& RepertoireBase() const { return FRepertoireBase; }
  void SetRepertoireBase(const QString& AValeur) { FRepertoireBase = AValeur; }
  // The archive's file name (extension forced), empty before OuvrirArchive.
  const QString& NomArchive() const { return FNomArchive; }
  // Files added since the archive was opened.
  int NombreFichiersArchives() const { return FNombreFichiersArchives; }
  // The deflate level of the entries added from now on: 1 (fastest) to 9;
  // 0 leaves libzip's default.
  void SetNiveauCompression(int32_t ANiveau) { FNiveauCompression = ANiveau; }
  // Called once per file AjouterFichiersAvecFiltre adds (none: nothing).
  void SetProgression(std::function<void()> AProgression) { FProgression = std::move(AProgression); }
  // With True, Fermer writes an archive file through to the disk, and its
  // folder, before it answers.
  void SetSynchroniser(bool AValeur) { FSynchroniser = AValeur; }

 private:
  // The entry name of ANom (relative to the base folder when asked).
  QString NomEntree(const QString& ANom, bool AAvecRepertoireBase) const;
  // Adds ASource under AEntree (the source freed on failure) and applies the
  // compression level; answers its index. Raises EInOutError naming ANom.
  int64_t AjouterSource(::zip_source* ASource, const QString& AEntree, const QString& ANom);

  zip* FArchive = nullptr;
  // The memory source an archive in memory is built in (kept past the close), and its stream.
  ::zip_source* FSourceMemoire = nullptr;
  TStream* FFluxCible = nullptr;
  QString FNomArchive;
  QString FRepertoireBase;
  int FNombreFichiersArchives = 0;
  int32_t FNiveauCompression = 0;
  std::function<void()> FProgression;
  bool FSynchroniser = false;
};

}  // namespace ks
