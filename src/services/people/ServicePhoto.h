// The photos' service (TServicePhoto): the photo of a teacher or a student,
// an external file of kind 10 named "Enseignants\<Ident>.jpg" or
// "Etudiants\<Ident>.jpg" (TRequetesPhoto::CheminPhoto) whose number the
// person's row keeps (NumeroPhoto, set through the teachers' or students'
// service, with their rights); IServicePhoto for the changes,
// IServicePhotoServeur for the clients' reads (whatever connection holds the
// exclusive use: special authorisations 12). Other kinds of people have no
// photo.
//
// Pictures. A photo is a picture the platform's codecs decode (JPEG, PNG,
// GIF or BMP, model/stockage/ImagesJPEG.h), stored as a JPEG (a JPEG as it
// came); anything else, or no stream, is refused with
// TResultatBaseContexteIncorrect before any file or row is touched. A new
// photo for a teacher is refused the same way when the resource is not a
// teacher, or for a kind of person without photos. A new photo for a person
// who has one takes its place: the former file and its row are deleted
// first, in the same transaction (a refusal keeps the former).
//
// Reads. LirePhotoIndividu gives the photo's bytes (no stream without a
// photo; an empty one when the file cannot be read). LirePhotosIndividus
// gives one stream: a 4-byte count, then per individual with a photo, in
// the order asked, its Ident (4 bytes) and the photo as a byte count
// (4 bytes) and its bytes, all little-endian. FiltrerIndividusAvecPhoto
// tells, number by number, who has a photo whose file is on the disk.
//
// Transactions and crashes. A creation (file, then the row's number), a new
// content and a deletion (the number, then the file) each run in a
// transaction of their own nested in the call's: a refusal or a rollback
// takes the file back with the row. What survives a crash is what
// ServicesFichierExterne.h says of its files (written whole or not at all,
// the former content copied aside first) with the rows as the base's
// journal holds them.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"

#include "model/interfaces/ServiceKS_Photo.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IServiceFichierExterne;

class TServicePhoto : public TServiceReferenceKS, public virtual IServicePhoto, public virtual IServicePhotoServeur {
  KS_CLASSE_DECLAREE(TServicePhoto, TServiceReferenceKS)
  KS_INTERFACES(IServicePhoto, IServicePhotoServeur, IInvokable)
 public:
  TServicePhoto(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerEtAffecterPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                                    TFluxSerialisable* AStream) override;
  void MettreAJourPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                                TFluxSerialisable* AStream) override;
  void SupprimerPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu) override;
  Ptr<IResultat> SupprimerPhotosTableauIndividus(std::span<const uint32_t> ATableauIndividus,
                                                 TypeGenreIndividu AGenreIndividu,
                                                 TypeOptionOperationTableau AOption) override;
  // AStream: a new stream (the caller frees it), nil without a photo.
  void LirePhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                         TFluxSerialisable*& AStream) override;
  // AStream: a new stream (the caller frees it).
  void LirePhotosIndividus(std::span<const uint32_t> AListeIndividus, TypeGenreIndividu AGenreIndividu,
                           TFluxSerialisable*& AStream) override;
  // One value per number, in order: the individual exists (teachers: a
  // resource that is a teacher), has a photo number and its file is on the
  // disk; false for a kind without photos.
  TBooleanDynArray FiltrerIndividusAvecPhoto(std::span<const uint32_t> ANumerosIndividus,
                                             TypeGenreIndividu AGenreIndividu) override;

 protected:
  // The clients' proxy of the changes, then the reads' (special authorisations 12).
  void DeclarerProxies() override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();
  // The photo's file number of the individual (teachers: any resource); 0 when none.
  uint32_t NumeroPhoto(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu);
  void AffecterPhoto(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu, uint32_t ANumeroPhoto);
};

// The photo bytes AOctets are stored as: the JPEG itself, or the JPEG of a
// bitmap, GIF or PNG the codecs decode; false (AJPEG emptied) for anything else.
bool PhotoEnJPEG(const TByteDynArray& AOctets, QByteArray& AJPEG);

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServicePhoto();
void RetirerServicePhoto();

}  // namespace ks
