// Where a persisted base reads its data from (TNetBase::LireBase): a read
// provider copies the content into memory and installs, in the base file
// object, an open file over that copy for the time of the reading; the
// file's own open file is put back afterwards.
//  - TFournisseurFluxLectureFichiersVerrouilles: the content of the base
//    file opened (and locked) by the base;
//  - TFournisseurFluxLectureFluxAgglomere: one whole stream read from a
//    binary formatter (a base received in one piece).
//
// Threads: the main thread. Ownership: providers are self-freeing; the
// formatter of an agglomerated stream is not owned.
#pragma once

#include "database/fichier/FichierReseau.h"
#include "database/netbase/NetBase.h"

namespace ks {

class TMemoryStream;

// The open file of AFichier as its object (nil when closed, or for a file
// object that is not a TFichierNetBase).
Ptr<TFichierReseau> FichierReseauDe(IFichierNetBase* AFichier);

class TFournisseurFluxLecture : public TObjetInterfacable, public virtual IFournisseurFluxLecture {
  KS_CLASSE(TFournisseurFluxLecture, TObjetInterfacable)
  KS_INTERFACES(IFournisseurFluxLecture)
 public:
  TFournisseurFluxLecture() : TObjetInterfacable(true) {}
  ~TFournisseurFluxLecture() override;

  // A memory stream filled (RemplirFlux) and rewound; the file's open file
  // kept and an open file over the stream installed in its place.
  void Preparer(IFichierNetBase* AFichier) override;
  // The kept open file put back; the one over the stream freed.
  void Restaurer(IFichierNetBase* AFichier) override;

 protected:
  virtual void RemplirFlux(TMemoryStream* AFlux, IFichierNetBase* AFichier) = 0;

 private:
  Ptr<TFichierReseau> FAncien;
  Ptr<TFichierReseau> FTemporaire;
};

class TFournisseurFluxLectureFichiersVerrouilles : public TFournisseurFluxLecture {
  KS_CLASSE(TFournisseurFluxLectureFichiersVerrouilles, TFournisseurFluxLecture)
 protected:
  // The whole content of the opened base file. A file that is not open
  // raises EExceptionLectureFichier "Fichier %s non verrouillé"; a short copy
  // EExceptionLectureFichier without detail.
  void RemplirFlux(TMemoryStream* AFlux, IFichierNetBase* AFichier) override;
};

class TFournisseurFluxLectureFluxAgglomere : public TFournisseurFluxLecture {
  KS_CLASSE(TFournisseurFluxLectureFluxAgglomere, TFournisseurFluxLecture)
 public:
  explicit TFournisseurFluxLectureFluxAgglomere(IBinaryFormatter* AFormateur) : FFormateur(AFormateur) {}

 protected:
  // One whole stream read from the formatter (a sized block).
  void RemplirFlux(TMemoryStream* AFlux, IFichierNetBase* AFichier) override;

 private:
  IBinaryFormatter* FFormateur;  // not owned
};

}  // namespace ks
