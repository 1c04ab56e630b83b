// Examining, opening, reading and creating a persisted base: the work behind
// those operations of TNetBase, which makes a TLectureNetBase over itself for
// each call. Every step that a derived base may redefine (OuvrirFichier,
// LireBase, AccepterExamen, the hooks before and after reading...) is called
// through the base, so a redefinition is honoured wherever the step comes
// from. Opening never leaves a half-read base behind: any failure after the
// file was taken closes the file and the base.
//
// Where a persisted base reads its data from (TNetBase::LireBase): a read
// provider prepares the base file object for the time of the reading and
// restores it afterwards.
//  - TFournisseurFluxLectureFichiersVerrouilles: the base file opened (and
//    locked) by the base, read by the file object itself (whole, into
//    memory, with its commit file beside it: FichierNetBase.h), so that the
//    server's opening checks and restores its journal as every other does;
//  - TFournisseurFluxLectureFluxAgglomere: one whole stream read from a
//    binary formatter (a base received in one piece), copied into memory
//    and installed in the file object in place of its open file.
//
// Threads: the main thread. Ownership: a TLectureNetBase is made on the
// stack for one operation, the base not owned; providers are self-freeing;
// the formatter of an agglomerated stream is not owned.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/fichier/FichierReseau.h"
#include "database/netbase/NetBase.h"

namespace ks {


// The open file of AFichier as its object (nil when closed, or for a file
// object that is not a TFichierNetBase).
Ptr<TFichierReseau> FichierReseauDe(IFichierNetBase* AFichier);

// The base of the read providers.
class TFournisseurFluxLecture : public TObjetInterfacable, public virtual IFournisseurFluxLecture {
  KS_CLASSE_DECLAREE(TFournisseurFluxLecture, TObjetInterfacable)
  KS_INTERFACES(IFournisseurFluxLecture)
 public:
  TFournisseurFluxLecture() : TObjetInterfacable(true) {}
  ~TFournisseurFluxLecture() override;
};

class TFournisseurFluxLectureFichiersVerrouilles : public TFournisseurFluxLecture {
  KS_CLASSE_DECLAREE(TFournisseurFluxLectureFichiersVerrouilles, TFournisseurFluxLecture)
 public:
  // The base file must be open: it then reads its own open file (whole,
  // into memory, its journal checked by its commit file). A file that is not
  // open raises EExceptionLectureFichier "Fichier %s non verrouillé"; a
  // short read raises EExceptionLectureFichier from the reading.
  void Preparer(IFichierNetBase* AFichier) override;
  // Nothing to put back.
  void Restaurer(IFichierNetBase*) override {}
};

class TFournisseurFluxLectureFluxAgglomere : public TFournisseurFluxLecture {
  KS_CLASSE_DECLAREE(TFournisseurFluxLectureFluxAgglomere, TFournisseurFluxLecture)
 public:
  explicit TFournisseurFluxLectureFluxAgglomere(IBinaryFormatter* AFormateur) : FFormateur(AFormateur) {}

  // One whole stream read from the formatter (a sized block) into a memory
  // stream, rewound; the file's open file kept and an open file over the
  // stream installed in its place.
  void Preparer(IFichierNetBase* AFichier) override;
  // The kept open file put back; the one over the stream freed.
  void Restaurer(IFichierNetBase* AFichier) override;

 private:
  IBinaryFormatter* FFormateur;  // not owned
  Ptr<TFichierReseau> FAncien;
  Ptr<TFichierReseau> FTemporaire;
};

class TLectureNetBase {
 public:
  explicit TLectureNetBase(TNetBase& ABase) : FBase(ABase) {}
  TLectureNetBase(const TLectureNetBase&) = delete;
  TLectureNetBase& operator=(const TLectureNetBase&) = delete;

  // --- examining ----------------------------------------------------------------------
  // 0: no decision; -1: refused (AErreur says why); above 0: accepted. Here:
  // -1 "Lecture de base ultérieure impossible" for a head (code 1) whose
  // version, on its first 3 numbers, is later than the program's; else 0.
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion);
  // The file ANomFichier examined by the formatter-class list, then the
  // base's AccepterExamen: a refusal, or no decision on a file that cannot
  // be read, raises EExceptionNet ("Le fichier n'existe pas !", "Le fichier
  // est utilisé par un autre processus", "Fichier invalide", or the
  // refusal's error). The product kind and the version of its head are answered.
  void ExaminerFichier(const QString& ANomFichier, uint8_t& AProduit, TypeVersion& AVersion);

  // --- opening and reading ------------------------------------------------------------
  // Tries AModes in order until one opens the file (a missing file is left
  // unopened unless the base is being created or fully saved); the handler
  // (AGestion, else the base's) is told of each failure and of the mode
  // obtained. With AQuestionBackup, a writable opening asks it; True raises
  // EExceptionAbandonPourRecuperationBackup with the backup chosen. No mode
  // raises EExceptionVerrouillageFichier with the last refusal.
  void OuvrirFichier(const std::vector<TypeModeOuvertureFichier>& AModes, IGestionResultatVerrouillageFichier* AGestion,
                     IQuestionBackupNetBase* AQuestionBackup);
  // Reads the data items through AFournisseur into the in-memory base, its
  // events silenced, then the initial records, the converters' post-read,
  // the verifier, Etape(EtapeNetBaseApresLecture), the patches and ApresLectureBase. Any failure
  // raises EExceptionAbandonLecture (the gathered errors as its result,
  // message and title set by its cause), except
  // EExceptionLectureCommandesSurConversion, which passes as it is.
  void LireBase(IFournisseurFluxLecture* AFournisseur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  // Reads the opened file again; the errors answered are dropped.
  void RelireBase(IProgression* AProgression);
  // Opens the base of ANomFichier: examined, taken with the first lock mode
  // that works (AModes, else the instanciator's), read, converted, patched,
  // verified and announced. A failed reading closes the file and the base;
  // a journal that cannot be replayed after conversion is compacted (the
  // compaction service) and the base opened again, once. The base file keeps
  // the file's own extension (a base read from "Nom.ancien" stays on it), and
  // the version last written to it stays the file's until the base is saved
  // whole (an older file read is converted in memory only). The users'
  // settings loaded are those of the user kind AGenre, number ANumero,
  // variant AVariante.
  void LireBaseDepuisFichiers(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                              Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestion,
                              IQuestionBackupNetBase* AQuestionBackup, IProgression* AProgression,
                              uint8_t AGenre = 1, uint32_t ANumero = 0, uint8_t AVariante = 0);
  // Reads a base received whole as one stream from AFormateur (its users'
  // settings from AFormateurParametres when given); a failed reading closes the base.
  void LireBaseDepuisStream(IBinaryFormatter* AFormateur, IBinaryFormatter* AFormateurParametres,
                            Ptr<IResultat>& AErreur, IProgression* AProgression);
  // Reads only the parameters of the file ANomFichier (opened read-only);
  // False when the file is missing or anything fails.
  bool LireParametresSeuls(const QString& ANomFichier);

  // --- creating -----------------------------------------------------------------------
  // A new base in memory at the program's version (ARemplir, when given,
  // fills it); with AComplete it is loaded and announced. A failure closes it.
  void CreerNouvelleBase(TRemplissageNetBase ARemplir, bool AComplete);
  // The base file created on ANomFichier: saved, read back and saved again.
  void CreerFichierBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                        IProgression* AProgression);
  // CreerNouvelleBase then CreerFichierBase; any failure closes the base
  // without saving and propagates.
  void CreerBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                 TRemplissageNetBase ARemplir, IProgression* AProgression);

 private:
  TNetBase& FBase;
};

}  // namespace ks
