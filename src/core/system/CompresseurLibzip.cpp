/*
 * Builds a zip archive through libzip and delivers it to a file or into a TStream. An opening call
 * sets FArchive, each added entry passes through AjouterSource, and Fermer ends the work.
 * FSourceMemoire tells the two destinations apart: it is set only for an archive bound for a
 * stream. Abandonner puts the pointers back to null; the opening calls, the destructor and a
 * failed zip_close rely on it, so one object can write several archives in turn.
 */
#include "core/system/CompresseurLibzip.h"

#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {

// The values of a text are given in a single arg call, which replaces the markers in one pass: a
// "%2" inside a file name given as %1 stays as it is.
KS_CHAINE_RESSOURCE(CompresseurLibzip, CreationArchiveImpossible, "Impossible de créer l'archive %1 : %2")
KS_CHAINE_RESSOURCE(CompresseurLibzip, AucuneArchiveOuverte, "Aucune archive n'est ouverte")
KS_CHAINE_RESSOURCE(CompresseurLibzip, AjoutImpossible, "Impossible d'ajouter le fichier %1 à l'archive %2 : %3")
KS_CHAINE_RESSOURCE(CompresseurLibzip, EcritureArchiveImpossible, "Impossible d'écrire l'archive %1 : %2")
KS_CHAINE_RESSOURCE(CompresseurLibzip, ArchiveEnMemoire, "archive en mémoire")

namespace compresseur_libzip {

QString TexteErreur(zip_error_t* AErreur) { return QString::fromUtf8(zip_error_strerror(AErreur)); }

// The suffix is what follows the last dot: "b.v1.ksb" has 8 characters, less 3 for "ksb" leaves
// "b.v1.", and "zip" goes behind it. A name that already ends in .zip keeps its own capitals, as
// "a.ZIP" does.
QString NomAvecExtensionZip(const QString& ANom) {
  const QFileInfo info(ANom);
  const QString suffixe = info.suffix();
  if (suffixe.compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0) return ANom;
  if (suffixe.isEmpty()) return ANom + QStringLiteral(".zip");
  return ANom.left(ANom.size() - suffixe.size()) + QStringLiteral("zip");
}

}  // namespace compresseur_libzip

TCompresseurLibzip::TCompresseurLibzip(const QString& ANomZip, bool AForcerExtension) {
  OuvrirArchive(ANomZip, AForcerExtension);
}

TCompresseurLibzip::~TCompresseurLibzip() { Abandonner(); }

// zip_discard drops the archive with its own reference to the memory source, then zip_source_free
// drops the one kept by OuvrirArchiveDansFlux. Null pointers are skipped, so it can run with
// nothing open. The archive's name and the count of files stay as they were.
void TCompresseurLibzip::Abandonner() {
  if (FArchive) zip_discard(FArchive);
  FArchive = nullptr;
  if (FSourceMemoire) zip_source_free(FSourceMemoire);
  FSourceMemoire = nullptr;
  FFluxCible = nullptr;
}

void TCompresseurLibzip::OuvrirArchiveDansFlux(TStream* AFlux) {
  Abandonner();
  FNombreFichiersArchives = 0;
  FNomArchive.clear();
  zip_error_t erreur;
  zip_error_init(&erreur);
  FSourceMemoire = zip_source_buffer_create(nullptr, 0, 0, &erreur);
  // The source outlives the archive's close: the bytes are read from it then.
  if (FSourceMemoire) zip_source_keep(FSourceMemoire);
  FArchive = FSourceMemoire ? zip_open_from_source(FSourceMemoire, ZIP_TRUNCATE, &erreur) : nullptr;
  if (!FArchive) {
    const QString texte = compresseur_libzip::TexteErreur(&erreur);
    zip_error_fini(&erreur);
    Abandonner();
    throw EInOutError(CompresseurLibzip_RS_CreationArchiveImpossible().arg(CompresseurLibzip_RS_ArchiveEnMemoire(),
                                                                           texte));
  }
  zip_error_fini(&erreur);
  FFluxCible = AFlux;
}

void TCompresseurLibzip::OuvrirArchive(const QString& ANomZip, bool AForcerExtension) {
  Abandonner();
  FNombreFichiersArchives = 0;
  FNomArchive = AForcerExtension ? compresseur_libzip::NomAvecExtensionZip(ANomZip) : ANomZip;
  int code = 0;
  // ZIP_TRUNCATE makes libzip ignore the entries of an archive already there without touching the
  // file yet. A target in a folder that does not exist is therefore noticed at Fermer, not here.
  FArchive = zip_open(QFile::encodeName(FNomArchive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!FArchive) {
    zip_error_t erreur;
    zip_error_init_with_code(&erreur, code);
    const QString texte = compresseur_libzip::TexteErreur(&erreur);
    zip_error_fini(&erreur);
    throw EInOutError(CompresseurLibzip_RS_CreationArchiveImpossible().arg(FNomArchive, texte));
  }
}

// With the base "/d/Base", "/d/Base/UTILISATEURS/u1.dat" becomes "UTILISATEURS/u1.dat". The slash
// added to the base keeps "/d/Base2/x" from being cut in the middle of a folder name. A file
// outside the base keeps its full path, less the leading slashes.
QString TCompresseurLibzip::NomEntree(const QString& ANom, bool AAvecRepertoireBase) const {
  QString entree = ANom;
  if (AAvecRepertoireBase && !FRepertoireBase.isEmpty()) {
    QString base = FRepertoireBase;
    if (!base.endsWith(u'/')) base += u'/';
    if (entree.startsWith(base)) entree = entree.mid(base.size());
  }
  while (entree.startsWith(u'/')) entree = entree.mid(1);
  return entree;
}

int64_t TCompresseurLibzip::AjouterSource(zip_source_t* ASource, const QString& AEntree, const QString& ANom) {
  // A null source means that its creation failed just before; that call left its reason in the
  // archive's error.
  if (!ASource)
    throw EInOutError(CompresseurLibzip_RS_AjoutImpossible().arg(ANom, FNomArchive,
                             compresseur_libzip::TexteErreur(zip_get_error(FArchive))));
  // libzip takes the source over only when the add succeeds, so after a refusal, such as a name
  // already present, it is still ours to free.
  const zip_int64_t index = zip_file_add(FArchive, AEntree.toUtf8().constData(), ASource, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(ASource);
    throw EInOutError(CompresseurLibzip_RS_AjoutImpossible().arg(ANom, FNomArchive,
                             compresseur_libzip::TexteErreur(zip_get_error(FArchive))));
  }
  // A level above 9 is brought down to 9, and a negative one counts as 0.
  if (FNiveauCompression > 0)
    zip_set_file_compression(FArchive, zip_uint64_t(index), ZIP_CM_DEFLATE,
                             zip_uint32_t(std::min<int32_t>(FNiveauCompression, 9)));
  return index;
}

bool TCompresseurLibzip::AjouterFichier(const QString& ANom, bool AAvecRepertoireBase, const QString& ANomSurDisque) {
  if (!FArchive) throw EInOutError(CompresseurLibzip_RS_AucuneArchiveOuverte());
  const QString disque = ANomSurDisque.isEmpty() ? ANom : ANomSurDisque;
  if (!TFile::Exists(disque)) return false;
  const QString entree = NomEntree(ANom, AAvecRepertoireBase);
  AjouterSource(zip_source_file(FArchive, QFile::encodeName(disque).constData(), 0, -1), entree, disque);
  ++FNombreFichiersArchives;
  return true;
}

int32_t TCompresseurLibzip::AjouterFichiersAvecFiltre(const QString& ADossier, const QString& AFiltre,
                                                     const QStringList& AExclus, bool AAvecRepertoireBase) {
  if (!FArchive) throw EInOutError(CompresseurLibzip_RS_AucuneArchiveOuverte());
  int32_t nombre = 0;
  for (const QString& fichier : TDirectory::GetFilesRecursif(ADossier, AFiltre, AExclus)) {
    if (!AjouterFichier(fichier, AAvecRepertoireBase, QString())) continue;
    ++nombre;
    if (FProgression) FProgression();
  }
  return nombre;
}

bool TCompresseurLibzip::AjouterFichierDepuisStream(const QString& ANom, TStream* AFlux, bool AAvecRepertoireBase) {
  if (!FArchive) throw EInOutError(CompresseurLibzip_RS_AucuneArchiveOuverte());
  if (!AFlux) return false;
  // The content is taken now, whole (the stream may change before Fermer).
  const int64_t position = AFlux->Position();
  const int64_t taille = AFlux->Size();
  // At least one byte is asked for, because malloc(0) may return null and would then pass for a
  // lack of memory.
  void* contenu = std::malloc(size_t(std::max<int64_t>(taille, 1)));
  if (!contenu) throw std::bad_alloc();
  AFlux->SetPosition(0);
  int64_t lus = 0;
  while (lus < taille) {
    // The count is an int32_t, so one call asks for at most 1 << 30 bytes: a stream of 2.5 GiB
    // takes at least three.
    const int32_t n = AFlux->Read(static_cast<char*>(contenu) + lus, int32_t(std::min<int64_t>(taille - lus, 1 << 30)));
    if (n <= 0) break;
    lus += n;
  }
  AFlux->SetPosition(position);
  if (lus != taille) {
    std::free(contenu);
    throw EInOutError(CompresseurLibzip_RS_AjoutImpossible().arg(ANom, FNomArchive, Exception_RS_ErreurLectureFlux()));
  }
  // An empty buffer is not taken over by libzip: it is ours to free.
  if (taille == 0) {
    std::free(contenu);
    contenu = nullptr;
  }
  // The last argument hands the buffer to libzip, which releases it with free, hence malloc above
  // and not new. When no source could be made the buffer is still ours, and AjouterSource then
  // raises the error.
  zip_source_t* source = zip_source_buffer(FArchive, contenu, zip_uint64_t(taille), contenu ? 1 : 0);
  if (!source) std::free(contenu);
  const int64_t index = AjouterSource(source, NomEntree(ANom, AAvecRepertoireBase), ANom);
  // The entry carries the file's own date when ANom names a file on disk (a
  // bare name is no path: the current folder has nothing to say).
  const QFileInfo info(ANom);
  if (info.isAbsolute() && info.exists())
    zip_file_set_mtime(FArchive, zip_uint64_t(index), time_t(info.lastModified().toSecsSinceEpoch()), 0);
  ++FNombreFichiersArchives;
  return true;
}

void TCompresseurLibzip::Fermer() {
  if (!FArchive) throw EInOutError(CompresseurLibzip_RS_AucuneArchiveOuverte());
  const QString nom = FSourceMemoire ? CompresseurLibzip_RS_ArchiveEnMemoire() : FNomArchive;
  // A failed zip_close leaves the archive open. The error text is read before Abandonner, which
  // destroys the archive that holds it.
  if (zip_close(FArchive) < 0) {
    const QString texte = compresseur_libzip::TexteErreur(zip_get_error(FArchive));
    Abandonner();
    throw EInOutError(CompresseurLibzip_RS_EcritureArchiveImpossible().arg(nom, texte));
  }
  FArchive = nullptr;
  if (FSourceMemoire) {
    // The archive's bytes, now in the memory source, become the stream's content.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> source(FSourceMemoire, &zip_source_free);
    // The members are cleared before the copy, so a write that fails leaves the object closed, and
    // the unique_ptr alone releases the source.
    FSourceMemoire = nullptr;
    TStream* flux = FFluxCible;
    FFluxCible = nullptr;
    zip_stat_t etat;
    zip_stat_init(&etat);
    bool reussi = zip_source_stat(source.get(), &etat) == 0 && zip_source_open(source.get()) == 0;
    if (reussi) {
      flux->SetSize(0);
      flux->SetPosition(0);
      char tampon[1 << 16];
      for (;;) {
        const zip_int64_t lus = zip_source_read(source.get(), tampon, sizeof tampon);
        if (lus <= 0) {
          reussi = lus == 0;
          break;
        }
        if (flux->Write(tampon, int32_t(lus)) != int32_t(lus)) {
          reussi = false;
          break;
        }
      }
      zip_source_close(source.get());
      flux->SetPosition(0);
    }
    if (!reussi)
      throw EInOutError(CompresseurLibzip_RS_EcritureArchiveImpossible().arg(nom, Exception_RS_ErreurEcritureFlux()));
    return;
  }
  if (FSynchroniser) {
    // The renamed archive, then its folder's entry, through to the disk.
    bool synchronise = false;
    if (TFile::Exists(FNomArchive)) {
      TFileStream archive(FNomArchive, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
      synchronise = archive.Flush() && SynchroniserDossier(QFileInfo(FNomArchive).absolutePath());
    } else {
      // Nothing added: no archive, and its absence must last too.
      synchronise = SynchroniserDossier(QFileInfo(FNomArchive).absolutePath());
    }
    if (!synchronise)
      throw EInOutError(CompresseurLibzip_RS_EcritureArchiveImpossible().arg(nom, Exception_RS_ErreurEcritureFlux()));
  }
}

KS_CLASSE_DEFINIE(TCompresseurZip)
KS_CLASSE_DEFINIE(TCompresseurLibzip)

}  // namespace ks
