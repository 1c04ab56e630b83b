// The zip reader of the server, over libzip (with CompresseurLibzip.h, the
// only units that talk to libzip). Archives come from outside (a file an
// administrator picks, an upload), so the reader trusts nothing in them.
//
// Opening reads the central directory and checks every entry before anything
// can be written; one bad entry refuses the whole archive (EArchiveRefusee,
// naming it):
//  - its name, "\" taken as "/", must stay under any folder it is extracted
//    to (the rules of CheminsSousRacine.h: no rooted path, no drive, no "."
//    or "..", no empty component, no control character);
//  - it is a file or a folder, never a link or another special file, and not
//    enciphered;
//  - at most cMaxElementsArchive entries, names of at most
//    cMaxLongueurNomElement bytes, each declared size at most cMaxTailleElement.
// Extraction then checks what it writes: the bytes of an entry must be its
// declared size (and its checksum, which libzip checks), an entry does not
// start when the disk lacks the room for its declared size, and an entry
// read into memory is at most cMaxTailleEnMemoire bytes.
//
// Names: an entry's name is answered with "/" between folders, whatever the
// archive stored. Masks (CorrespondAuMasque) ignore the letter case and take
// "\" as "/": "*" any run of characters, "?" one, "*.*" every name. A mask
// with a folder part matches entries whose folder matches it ("*" crossing
// folders there) and whose name matches its name part; a mask without folder
// part matches entries at the top of the archive only. Folder entries match
// no mask.
//
// Extraction to folders is a transaction: the entries go to a hidden folder
// (".ks-extraction-<random>") made in the first destination folder, and only
// ValiderExtraction moves them to their places, each file a rename (a file it
// replaces is kept until every move is done; a failure puts every replaced
// file back and removes every file and folder the extraction made).
// AnnulerExtraction, or any failure, leaves the destinations as they were.
// What survives a crash: the destination's files as they were, or for a
// crash during the moves each file old or new, whole, the replaced ones in
// the hidden folder; the files are not forced to the disk (the archive,
// untouched, can be extracted again). A destination path that goes through a
// link on disk is refused.
//
// Threads: a reader belongs to one thread. Ownership: the stream an archive
// is opened on is not owned and must live while the archive is open.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"

struct zip;

namespace ks {

class TStream;

// An archive that is not a zip libzip can read, or that the checks refuse.
class EArchiveRefusee : public Exception {
  KS_CLASSE_DECLAREE(EArchiveRefusee, Exception)
 public:
  using Exception::Exception;
};

inline constexpr int32_t cMaxElementsArchive = 200000;
inline constexpr int32_t cMaxLongueurNomElement = 1024;
inline constexpr int64_t cMaxTailleElement = int64_t(16) << 30;
inline constexpr int64_t cMaxTailleEnMemoire = int64_t(256) << 20;

// What is done to an entry (the numbers the confirmation carries).
enum class TypeTraitementElementZip : uint8_t {
  ttzAjout = 0,
  ttzSuppression = 1,
  ttzExtraction = 2,
  ttzRafraichissement = 3,
  ttzDeplacement = 4,
  ttzRemplacement = 5,
  ttzTrouveNonTraite = 6
};

struct TypeElementZip {
  QString Nom;              // "/" between folders, no final "/"
  int64_t Taille = 0;       // declared, uncompressed
  int64_t Date = 0;         // seconds since 1970, 0 when unknown
  bool EstRepertoire = false;
  bool Marque = false;
};

class TDecompresseurLibzip final : public TObject {
  KS_CLASSE_DECLAREE(TDecompresseurLibzip, TObject)
 public:
  TDecompresseurLibzip();
  // Closes the archive; an extraction still pending is cancelled.
  ~TDecompresseurLibzip() override;
  TDecompresseurLibzip(const TDecompresseurLibzip&) = delete;
  TDecompresseurLibzip& operator=(const TDecompresseurLibzip&) = delete;

  // Opens the archive held by AFlux (from its beginning), closing any open
  // one first. Raises EArchiveRefusee for an empty stream, a stream that is
  // no zip archive, or an entry the checks refuse (the reader is then closed).
  void OuvrirArchiveDepuisStream(TStream* AFlux);
  // Cancels a pending extraction and forgets the archive.
  void Fermer();
  bool EstOuverte() const { return FArchive != nullptr; }

  const std::vector<TypeElementZip>& Elements() const { return FElements; }
  // The entry of that name ("/" or "\" between folders, exact case); -1 when none.
  int32_t IndexElement(const QString& ANom) const;
  void EffacerMarques();
  // Marks every entry (not a folder) matching AMasque; answers how many.
  int32_t MarquerElements(const QString& AMasque);
  static bool CorrespondAuMasque(const QString& ANom, const QString& AMasque);

  // The folder entries are extracted under. Empty: no extraction to a folder.
  const QString& RepertoireBase() const { return FRepertoireBase; }
  void SetRepertoireBase(const QString& ARepertoire) { FRepertoireBase = ARepertoire; }

  // Starts a transaction: the entries extracted until ValiderExtraction or
  // AnnulerExtraction are held aside. A transaction already open goes on.
  void DebuterExtraction();
  // Moves every entry held aside to its place (see the header); raises
  // EInOutError, every destination as it was, when a move fails.
  void ValiderExtraction();
  // Drops what the transaction holds aside; the destinations stay as they were.
  void AnnulerExtraction();
  bool ExtractionEnCours() const { return FTransaction != nullptr; }

  // Extracts the entry AIndex as the file ANom under the base folder (in its
  // own transaction when none is open). Nothing when the confirmation
  // declines it, or for a folder entry. A failure is reported (SurEchec) and
  // raised: EInOutError, or EArchiveRefusee for a name that would leave the
  // base folder or bytes that are not the entry's.
  void ExtraireElement(int32_t AIndex, const QString& ANom);
  // Extracts the entry AIndex into AFlux (emptied first, position 0 after).
  // Same confirmation, report and failures.
  void ExtraireElementDansFlux(int32_t AIndex, TStream* AFlux);

  // Asked before each entry is processed: whether to go on (true when unset).
  std::function<bool(const QString& ANom, TypeTraitementElementZip ATraitement)> SurConfirmation;
  // Told when an entry's processing failed, with the reason.
  std::function<void(const QString& ANom, const QString& AMessage)> SurEchec;

 private:
  struct TSourceFlux;
  struct TTransaction;

  void VerifierElements();
  // Reads the entry AIndex into AEcrire(bytes, count), checking its size.
  void LireElement(int32_t AIndex, const std::function<bool(const char*, int64_t)>& AEcrire);
  [[noreturn]] void Echouer(int32_t AIndex, const QString& AMessage, bool ARefus);

  zip* FArchive = nullptr;
  std::unique_ptr<TSourceFlux> FSource;
  std::vector<TypeElementZip> FElements;
  QString FRepertoireBase;
  std::unique_ptr<TTransaction> FTransaction;
};

// The first entry (in the archive's order, folders left out) of the zip
// file AFichier whose name ends with AExtension, letter case ignored; only
// the central directory is read. False when the file is no zip libzip can
// read or holds no such entry.
bool PremierElementZipParExtension(const QString& AFichier, const QString& AExtension, TypeElementZip& AElement);

}  // namespace ks
