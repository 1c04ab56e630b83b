// The compaction of a base file that the reader cannot take as it stands (a
// file of an older version that was never properly compacted): a conversion
// library rewrites the whole file, a copy of the file as it was is kept
// beside it, and the reader reads the file again.
//
// Conversion libraries are shared objects named "libConvBase*.so" in the
// program's own library folder (RepertoireBibliothequesProgramme: the
// folder "lib/ksserveur" beside the program's folder, installed read-only),
// each with three C exports:
//   uint8_t VersionEstGeree(uint32_t AProduit, uint32_t AV1, uint32_t AV2,
//                           uint32_t AV3, uint32_t AV4)
//       whether it converts files of that product kind and version (the four
//       numbers most significant first, each 0..255);
//   int32_t Convertir(const void* AOctets, int64_t ATaille, void** ASortie,
//                     int32_t* ATailleSortie)
//       the whole converted file in *ASortie (0: failure);
//   void LibererMemoire(void* ASortie)
//       frees what Convertir answered.
//
// Compacter tries the candidates in name order, then the one the command
// line names with "DllConvBase" (honoured only when it names a library of
// that same folder, by bare name or full path). A candidate that is not a
// trusted file (BibliothequeDeConfiance: a regular file owned by the
// superuser or the program's user, it and its folder writable by no one
// else), that cannot be loaded, or that lacks one of the three exports, is
// passed over; so is one whose VersionEstGeree answers False. The first that
// accepts is used and no other is tried, whatever the outcome:
//   1. with a progress display: its options saved, set to 2 ("infinite"),
//      the text "Compactage en cours..." shown;
//   2. the whole file read and converted;
//   3. on success the backup copy: in the file's folder, its name without
//      extension followed by "_CMD", then nothing, 1, 2 ..., and ".bak" (the
//      first free name, created exclusively, written whole and flushed to
//      disk), then the converted bytes written in place of the file;
//   4. in every case the converted bytes freed, the display hidden and its
//      options restored, the library released.
// A failure (file unreadable, conversion refused, copy or rewrite failed)
// raises EExceptionAbandonLecture of cause ErreurInconnue; no library for the
// version raises it with cause CausePreRenseignee, the title "Ouverture
// impossible" and two lines: "La base n'est pas correctement compactée." and
// "Veuillez l'enregistrer à nouveau avec <the file's version on three numbers
// with ".x"> pour pouvoir l'ouvrir dans <the program's version on four>."
// (labels of the application information, without it the numbers).
//
// Crashes: the copy is on disk before the file is touched; the converted
// file is written beside the file and renamed over it, so after a crash the
// base file is either as it was or wholly converted, and the copy exists
// whenever the file was converted.
//
// Threads: main thread, while a base is read. Ownership: stateless, one per
// base, freed with it; a library stays loaded for one Compacter call.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(CompactageNetBase, OuvertureImpossible)
KS_CHAINE_RESSOURCE_EXTERNE(CompactageNetBase, BaseNonCompactee)
KS_CHAINE_RESSOURCE_EXTERNE(CompactageNetBase, EnregistrerAvec)
KS_CHAINE_RESSOURCE_EXTERNE(CompactageNetBase, CompactageEnCours)

// The folder the program loads its own libraries from, with its final '/'.
QString RepertoireBibliothequesProgramme();

class TCompactageNetBase : public TObjetInterfacable, public virtual ICompactageNetBase {
  KS_CLASSE_DECLAREE(TCompactageNetBase, TObjetInterfacable)
  KS_INTERFACES(ICompactageNetBase)
 public:
  // Self-freeing. ADossierBibliotheques: where the libraries are looked for
  // (empty: RepertoireBibliothequesProgramme()).
  explicit TCompactageNetBase(const QString& ADossierBibliotheques = QString());

  bool Compacter(const QString& ANomFichier, uint8_t AProduit, IProgression* AProgression,
                 const TypeVersion& AVersionFichier) override;

  // The candidates' full paths, in the order they are tried.
  QStringList Candidats() const;
  // The backup copy's name for ANomFichier: the first of "<name>_CMD.bak",
  // "<name>_CMD1.bak" ... that does not exist.
  static QString NomCopieAvantCompactage(const QString& ANomFichier);

 private:
  QString FDossier;
};

}  // namespace ks
