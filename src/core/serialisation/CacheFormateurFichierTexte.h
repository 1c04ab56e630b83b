// One text formatter kept open on a journal file until the file's name
// changes: consecutive writes to the same file share one open file, and a new
// name (a new day) closes the previous file.
//
// The formatter is a TFormateurTexte (UTF-8, indentation of two blanks,
// owning its file stream) over the file opened for writing, created empty
// when missing, with the others allowed to read it only, positioned at its
// end; the header given at the making goes in front of the first text written
// into an empty file.
//
// Failures: a file that cannot be made or opened raises its EFileStreamError
// to the caller of GetFormateur; the previous formatter is closed then, and
// the next call tries again.
//
// Threads: one thread. Ownership: owns the formatter and, through it, the file.
#pragma once

#include <QString>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TFormateurTexte;
struct IFormatter;

class TCacheFormateurFichierTexte {
 public:
  // AEntete: the header of every new file.
  explicit TCacheFormateurFichierTexte(const QString& AEntete);
  ~TCacheFormateurFichierTexte();
  TCacheFormateurFichierTexte(const TCacheFormateurFichierTexte&) = delete;
  TCacheFormateurFichierTexte& operator=(const TCacheFormateurFichierTexte&) = delete;

  // The formatter of ANomFichier (exact comparison with the current name):
  // the current one, else a new one over that file, the current one closed
  // first. Borrowed: valid until the next call or the cache's end.
  IFormatter* GetFormateur(const QString& ANomFichier);

  // The file of the current formatter; empty when none is open.
  QString NomFichier() const;
  const QString& Entete() const { return FEntete; }

 private:
  QString FEntete;
  QString FNomFichier;
  Detenu<TFormateurTexte> FFormateur;
};

}  // namespace ks
