// The open base file: one binary formatter over a stream, answered as that
// formatter (IFormatter and IBinaryFormatter are the contained formatter's).
//
// Opening over a file name (see the constructor): with ARemplacer, an
// existing file that the sharing of the mode admits (else EFCreateError) is
// first set aside under a temporary name in its folder and
// an empty file made in its place; the old file is deleted once the new one
// is open, and put back under its name when the new one cannot be opened.
// With ACreerSiAbsent a missing file is created (with its folders); else a
// missing file raises EFCreateError "Impossible de créer le fichier %s". The
// stream is opened with the access and sharing of the lock mode
// (OuvertureFichierBase.h: open-file-description locks, held between
// processes). With AReessai, an opening the sharing of another refuses is
// tried again, bounded (cTentativesOuvertureFichierBase tries).
//
// Threads: the main thread. Ownership: self-freeing (Nouveau); the
// formatter, and through it the file stream it owns, go with it.
#pragma once

#include <QString>
#include <memory>

#include "core/objects/ObjetInterfacable.h"
#include "database/fichier/FichierNetBase.h"

namespace ks {

class TBinaryFormatter;
class TFileStream;
class TStream;

// Raises EFCreateError "Impossible de créer le fichier %s" (the expanded name) with ACode.
[[noreturn]] void LeverCreationFichierImpossible(const QString& ANomFichier, int32_t ACode);

class TFichierReseau : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TFichierReseau, TObjetInterfacable)
 public:
  // Over AFlux, not owned: a formatter of AFabrique (nil: TBinaryFormatter).
  explicit TFichierReseau(TStream* AFlux, TFabriqueFormateurFichier AFabrique = nullptr);
  // The same over AFlux, which the formatter owns from now on.
  explicit TFichierReseau(std::unique_ptr<TStream> AFlux, TFabriqueFormateurFichier AFabrique = nullptr);
  // Over the file ANomFichier opened in AMode (see above); the formatter owns
  // the file stream.
  TFichierReseau(const QString& ANomFichier, TypeModeOuvertureFichier AMode, TFabriqueFormateurFichier AFabrique,
                 bool ACreerSiAbsent, bool ARemplacer, bool AReessai);
  // ACible opened as above, with ASource's formatter when AFabrique is nil,
  // then the whole stream of ASource copied into it (when not empty).
  TFichierReseau(TFichierReseau* ASource, const QString& ACible, TypeModeOuvertureFichier AMode, bool ACreerSiAbsent,
                 bool ARemplacer, bool AReessai, TFabriqueFormateurFichier AFabrique = nullptr);
  ~TFichierReseau() override;

  // True when the stream is a file stream whose handle the system still answers for.
  bool EstValide() const;
  // The contained formatter and its stream.
  TBinaryFormatter* Formateur() const { return FFormateur.get(); }
  IBinaryFormatter* FormateurBinaire() const;
  TStream* Flux() const;
  // The file stream; nil over another stream.
  TFileStream* FluxFichier() const;
  TFabriqueFormateurFichier Fabrique() const { return FFabrique; }

  // IFormatter, IBinaryFormatter and IFormatterTypesSimples are answered by the formatter.
  using TObjetInterfacable::QueryInterface;
  bool QueryInterface(const TGUID& IID, void*& Obj) override;

 private:
  void OuvrirFichier(const QString& ANomFichier, TypeModeOuvertureFichier AMode, bool ACreerSiAbsent,
                     bool ARemplacer, bool AReessai);

  TFabriqueFormateurFichier FFabrique;
  Detenu<TBinaryFormatter> FFormateur;
};

}  // namespace ks
