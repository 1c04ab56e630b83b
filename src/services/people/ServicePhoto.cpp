/*
 * Stores, replaces, deletes and reads the photos of teachers and pupils, the two kinds of person
 * that can have one. A photo is a row and a file held by the external file service, and the
 * person's own row keeps just its number, 0 meaning none. Incoming pictures are converted to JPEG
 * before anything is written. Changes run in a service transaction that is finished once both the
 * file and the person's number have been dealt with, the number being written through the teacher
 * or pupil service. Reads go through a proxy declared separately, and the bulk read packs several
 * photos into one binary stream.
 */
#include "services/people/ServicePhoto.h"

#include <QString>
#include <memory>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/types/TypeInfo.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/objets/FluxSerialisable.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// Ties each person number to the table given by the kind passed beside it: the same number may be
// a resource or a pupil, so AGenreIndividu must go with it. The strings have to match the method
// and parameter names of the declared interface.
constexpr TypeLiaisonParametre LiaisonsPhoto[] = {
    {"CreerEtAffecterPhotoIndividu", "ANumeroIndividu", TTL::ParGenreIndividu, false, "AGenreIndividu"},
    {"MettreAJourPhotoIndividu", "ANumeroIndividu", TTL::ParGenreIndividu, false, "AGenreIndividu"},
    {"SupprimerPhotoIndividu", "ANumeroIndividu", TTL::ParGenreIndividu, false, "AGenreIndividu"},
    {"SupprimerPhotosTableauIndividus", "ATableauIndividus.Elements", TTL::ParGenreIndividu, false, "AGenreIndividu"},
};

// Raises the result class R as an exception. Being noreturn, it lets the callers go on after their
// test without an else, the refused case never reaching the next line.
template <class R>
[[noreturn]] void LeverPhoto() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The gate for every kind-dependent choice below: several helpers treat whatever is not a teacher
// as a pupil, which holds only once this test has passed.
bool AvecPhotos(TypeGenreIndividu AGenre) {
  return AGenre == TypeGenreIndividu::GI_Enseignant || AGenre == TypeGenreIndividu::GI_Etudiant;
}

// Falls back to the pupil kind for anything but a teacher, so callers test AvecPhotos first.
int32_t GenreRequetePhoto(TypeGenreIndividu AGenre) {
  return AGenre == TypeGenreIndividu::GI_Enseignant ? TRequetesPhoto::GenrePhotoProfesseur
                                                     : TRequetesPhoto::GenrePhotoEleve;
}

// The picture of AStream as the JPEG to store; refused when there is no
// stream or its bytes are no picture the codecs decode.
Detenu<TFluxSerialisable> PhotoDuFlux(TFluxSerialisable* AStream) {
  if (!AStream) LeverPhoto<TResultatBaseContexteIncorrect>();
  // Takes the whole content of the stream, wherever its current position stands.
  const std::vector<uint8_t>& octets = AStream->Flux().Contenu();
  QByteArray jpeg;
  if (!PhotoEnJPEG(TByteDynArray(octets.begin(), octets.end()), jpeg)) LeverPhoto<TResultatBaseContexteIncorrect>();
  Detenu<TFluxSerialisable> flux = NouveauDetenu<TFluxSerialisable>(false);
  flux->Flux().Write(jpeg.constData(), int32_t(jpeg.size()));
  // Writing leaves the position at the end; it goes back to 0 so that a sequential read finds the
  // picture from its first byte.
  flux->Flux().SetPosition(0);
  return flux;
}

// Writes four bytes, lowest first, whatever the machine's own byte order: 300 (0x0000012C) gives
// 2C 01 00 00. LirePhotosIndividus builds its count, idents and sizes with it, so a change here
// changes the format its readers receive.
void EcrireCardinalPhoto(TMemoryStream& AFlux, uint32_t AValeur) {
  const uint8_t octets[4] = {uint8_t(AValeur), uint8_t(AValeur >> 8), uint8_t(AValeur >> 16), uint8_t(AValeur >> 24)};
  AFlux.Write(octets, 4);
}

void FabriquerServicePhoto(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePhoto>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// The bytes come without a file name, so the extensions are tried in turn and the first giving a
// non-empty JPEG wins. AJPEG is emptied first: on false it holds nothing left from the caller.
bool PhotoEnJPEG(const TByteDynArray& AOctets, QByteArray& AJPEG) {
  AJPEG.clear();
  for (const char* extension : {".jpg", ".png", ".gif", ".bmp"}) {
    const std::unique_ptr<TJPEGImageConvertie> image = ConvertirOctetsEnJPEG(AOctets, QString::fromLatin1(extension));
    if (!image || image->Octets().isEmpty()) continue;
    AJPEG = image->Octets();
    return true;
  }
  return false;
}

// The pupils' table is the service's reference table even though teachers are handled too;
// LiaisonsPhoto directs each call to the right table by kind.
TServicePhoto::TServicePhoto(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEleve(), IServicePhoto::IID, LiaisonsPhoto) {}

std::span<const TypeLiaisonParametre> TServicePhoto::LiaisonsDeclarees() { return LiaisonsPhoto; }

// Keeps the inherited proxies and adds one for the server interface IServicePhotoServeur, which
// carries the reading methods.
void TServicePhoto::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServicePhotoServeur::IID)->Declaration);
  const auto tables = BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>());
  const QString genre = QStringLiteral("AGenreIndividu");
  // The two reads need the kind to translate a person number between client and server, as in
  // LiaisonsPhoto; here the serialiser is set by hand because this description is built apart from
  // the inherited declaration.
  SetSerialisateurNumeroEtGenreArticle(description.get(), QStringLiteral("LirePhotoIndividu"),
                                       QStringLiteral("ANumeroIndividu"), genre, tables);
  SetSerialisateurNumeroEtGenreArticle(description.get(), QStringLiteral("LirePhotosIndividus"),
                                       QStringLiteral("AListeIndividus.Elements"), genre, tables);
  for (const char* methode : {"LirePhotoIndividu", "LirePhotosIndividus", "FiltrerIndividusAvecPhoto"})
    description->GetInfoMethodeDeNom(QString::fromLatin1(methode))->AutorisationsSpeciales = 12;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

// Checks that the file service is registered before asking for it, so its absence gives an
// incorrect context result instead of a null pointer for the callers to test.
Ptr<IServiceFichierExterne> TServicePhoto::Fichiers() {
  if (!ListeProxies() || !ListeProxies()->ProxyRecense(IServiceFichierExterne::IID))
    LeverPhoto<TResultatBaseContexteIncorrect>();
  return ListeProxies()->GetService<IServiceFichierExterne>();
}

// Returns 0 alike for a person without a photo, a missing row and a kind that has no photos;
// callers need only test for 0. For a teacher any existing resource is read, its own kind not
// being checked here.
uint32_t TServicePhoto::NumeroPhoto(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu) {
  TBaseXiKS& base = *BaseXiKS();
  if (AGenreIndividu == TypeGenreIndividu::GI_Enseignant)
    return base.XiRessource()->ArticleExiste(ANumeroIndividu) ? base.XiRessource()->Lire(ANumeroIndividu).NumeroPhoto : 0;
  if (AGenreIndividu == TypeGenreIndividu::GI_Etudiant)
    return base.XiEleve()->ArticleExiste(ANumeroIndividu) ? base.XiEleve()->Lire(ANumeroIndividu).NumeroPhoto : 0;
  return 0;
}

// Goes through the teacher or pupil service rather than writing the row directly. ANumeroPhoto 0
// detaches the photo. Any kind but teacher goes to the pupils, so the kind must have been checked,
// or a non-zero NumeroPhoto obtained, beforehand.
void TServicePhoto::AffecterPhoto(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu, uint32_t ANumeroPhoto) {
  TListeProxiesServicesInvocables* liste = ListeProxies();
  if (AGenreIndividu == TypeGenreIndividu::GI_Enseignant) {
    const Ptr<IServiceProfesseur> professeurs = liste ? liste->GetService<IServiceProfesseur>() : nullptr;
    if (!professeurs) LeverPhoto<TResultatBaseContexteIncorrect>();
    professeurs->AffecterPhoto(ANumeroIndividu, ANumeroPhoto);
  } else {
    const Ptr<IServiceEleve> eleves = liste ? liste->GetService<IServiceEleve>() : nullptr;
    if (!eleves) LeverPhoto<TResultatBaseContexteIncorrect>();
    eleves->AffecterPhoto(ANumeroIndividu, ANumeroPhoto);
  }
}

void TServicePhoto::CreerEtAffecterPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                                                 TFluxSerialisable* AStream) {
  // Every refusal before the file is written.
  if (!AvecPhotos(AGenreIndividu)) LeverPhoto<TResultatBaseContexteIncorrect>();
  // The existence check comes first so that an unknown number is reported as a missing row, and
  // the empty path below is left to mean a resource of the wrong kind.
  TBaseXiKS& base = *BaseXiKS();
  if (AGenreIndividu == TypeGenreIndividu::GI_Enseignant)
    base.XiRessource()->ControlerArticleExiste(ANumeroIndividu);
  else
    base.XiEleve()->ControlerArticleExiste(ANumeroIndividu);
  const QString chemin = base.Requetes().Photo->CheminPhoto(ANumeroIndividu, GenreRequetePhoto(AGenreIndividu));
  if (chemin.isEmpty()) LeverPhoto<TResultatBaseContexteIncorrect>();  // a resource that is no teacher
  const Detenu<TFluxSerialisable> photo = PhotoDuFlux(AStream);
  const Ptr<IServiceFichierExterne> fichiers = Fichiers();
  TTransactionService transaction(*this);
  // A person who has a photo already: the new one takes its place, the
  // former file and its row deleted first (as SupprimerPhotoIndividu does),
  // never left behind without a person, nor holding the name the new file
  // takes.
  const uint32_t ancienne = NumeroPhoto(ANumeroIndividu, AGenreIndividu);
  // A photo number whose file row no longer exists is skipped: there is nothing to delete, and the
  // number is overwritten below.
  if (ancienne != 0 && base.XiFichierExterne()->ArticleExiste(ancienne)) {
    VerifierArticleSupprimable(base.XiFichierExterne(), ancienne);
    // The person lets go of the former photo before its row is deleted, so no moment leaves him
    // pointing at a deleted row.
    AffecterPhoto(ANumeroIndividu, AGenreIndividu, 0);
    fichiers->SupprimerFichier(ancienne, true);
  }
  uint32_t fichier = 0;
  fichiers->CreerFichier(chemin, GenrePhoto, photo.get(), fichier);
  AffecterPhoto(ANumeroIndividu, AGenreIndividu, fichier);
  // Reached only when file and number are both written; an exception before it leaves the
  // transaction unfinished.
  transaction.Terminer(nullptr);
}

void TServicePhoto::MettreAJourPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                                             TFluxSerialisable* AStream) {
  // The picture is checked before the photo number, so a bad stream is refused even for a person
  // who has no photo.
  const Detenu<TFluxSerialisable> photo = PhotoDuFlux(AStream);
  const uint32_t fichier = NumeroPhoto(ANumeroIndividu, AGenreIndividu);
  if (fichier == 0) return;  // no photo: none is made here
  const Ptr<IServiceFichierExterne> fichiers = Fichiers();
  TTransactionService transaction(*this);
  // The file keeps its number, so the person's row needs no change, unlike in
  // CreerEtAffecterPhotoIndividu.
  fichiers->ModifierFichier(fichier, photo.get(), false);
  transaction.Terminer(nullptr);
}

// Does nothing for a person without a photo, so repeating the call is harmless.
void TServicePhoto::SupprimerPhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu) {
  const uint32_t fichier = NumeroPhoto(ANumeroIndividu, AGenreIndividu);
  if (fichier == 0) return;
  const Ptr<IServiceFichierExterne> fichiers = Fichiers();
  TTransactionService transaction(*this);
  // Tested before the detachment, so that a file that may not be deleted is refused while the
  // person still holds it.
  VerifierArticleSupprimable(BaseXiKS()->XiFichierExterne(), fichier);
  AffecterPhoto(ANumeroIndividu, AGenreIndividu, 0);
  fichiers->SupprimerFichier(fichier, true);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePhoto::SupprimerPhotosTableauIndividus(std::span<const uint32_t> ATableauIndividus,
                                                              TypeGenreIndividu AGenreIndividu,
                                                              TypeOptionOperationTableau AOption) {
  if (!AvecPhotos(AGenreIndividu)) LeverPhoto<TResultatBaseContexteIncorrect>();
  TXiClientServeur_* table = AGenreIndividu == TypeGenreIndividu::GI_Enseignant
                                 ? static_cast<TXiClientServeur_*>(BaseXiKS()->XiRessource())
                                 : static_cast<TXiClientServeur_*>(BaseXiKS()->XiEleve());
  // No transaction for the whole table: SupprimerPhotoIndividu opens one for each person who has a
  // photo.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, table,
                                  ATableauIndividus, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    SupprimerPhotoIndividu(n, AGenreIndividu);
                                    return nullptr;
                                  });
}

// Two outcomes to tell apart: a null AStream means no photo, an empty stream means a photo that
// could not be read. A stream given back belongs to the caller.
void TServicePhoto::LirePhotoIndividu(uint32_t ANumeroIndividu, TypeGenreIndividu AGenreIndividu,
                                      TFluxSerialisable*& AStream) {
  AStream = nullptr;
  if (!AvecPhotos(AGenreIndividu) ||
      !BaseXiKS()->Requetes().Photo->AUnePhoto(ANumeroIndividu, GenreRequetePhoto(AGenreIndividu)))
    return;
  Detenu<TFluxSerialisable> flux = NouveauDetenu<TFluxSerialisable>(false);
  try {
    Fichiers()->GetStreamFichier(NumeroPhoto(ANumeroIndividu, AGenreIndividu), flux.get());
    flux->Flux().SetPosition(0);
  } catch (const Exception&) {  // a photo that cannot be read comes as an empty stream
    // Drops any bytes read before the failure, so a truncated picture is never returned.
    flux->Flux().Clear();
  }
  AStream = flux.release();
}

// Format: a count, then for each photo the person's ident, its size and its bytes. Two photos of
// 100 and 200 bytes make 4 + (8 + 100) + (8 + 200) = 320 bytes. People without a readable photo
// are left out, so readers must match by ident and not by position; a number given twice is
// written twice.
void TServicePhoto::LirePhotosIndividus(std::span<const uint32_t> AListeIndividus, TypeGenreIndividu AGenreIndividu,
                                        TFluxSerialisable*& AStream) {
  AStream = nullptr;
  Detenu<TFluxSerialisable> flux = NouveauDetenu<TFluxSerialisable>(false);
  TMemoryStream& sortie = flux->Flux();
  // Holds the place of the count, known only after the loop. If nobody has a photo it stays, and
  // the caller gets four zero bytes rather than a null stream.
  EcrireCardinalPhoto(sortie, 0);
  uint32_t nombre = 0;
  TBaseXiKS& base = *BaseXiKS();
  for (const uint32_t individu : AListeIndividus) {
    if (!AvecPhotos(AGenreIndividu)) break;
    uint32_t ident = 0;
    // Ident stays 0 for a missing row or a resource that is no teacher, and the person is then
    // skipped.
    if (AGenreIndividu == TypeGenreIndividu::GI_Etudiant && base.XiEleve()->ArticleExiste(individu))
      ident = base.XiEleve()->Lire(individu).Ident;
    else if (AGenreIndividu == TypeGenreIndividu::GI_Enseignant && base.XiRessource()->ArticleExiste(individu) &&
             base.XiRessource()->Lire(individu).Genre == TypeGenreRessource::Professeur)
      ident = base.XiRessource()->Lire(individu).Ident;
    if (ident == 0) continue;
    TFluxSerialisable* photo = nullptr;
    LirePhotoIndividu(individu, AGenreIndividu, photo);
    // LirePhotoIndividu hands over ownership; this holder frees the stream on every way out of the
    // turn, the continue below included.
    const Detenu<TFluxSerialisable> tenue(photo);
    if (!photo || photo->Flux().Size() == 0) continue;
    const std::vector<uint8_t>& octets = photo->Flux().Contenu();
    EcrireCardinalPhoto(sortie, ident);
    EcrireCardinalPhoto(sortie, uint32_t(octets.size()));
    sortie.Write(octets.data(), int32_t(octets.size()));
    ++nombre;
  }
  // Overwrites the four reserved bytes in place, then returns to the end, where the stream is
  // left; unlike LirePhotoIndividu, it is not rewound.
  if (nombre > 0) {
    sortie.SetPosition(0);
    EcrireCardinalPhoto(sortie, nombre);
    sortie.Seek(0, TSeekOrigin::soEnd);
  }
  AStream = flux.release();
}

// The answer has one entry for each number, in the same order, false by default; a kind without
// photos gives all false rather than a refusal.
TBooleanDynArray TServicePhoto::FiltrerIndividusAvecPhoto(std::span<const uint32_t> ANumerosIndividus,
                                                          TypeGenreIndividu AGenreIndividu) {
  TBooleanDynArray resultat(ANumerosIndividus.size(), false);
  if (!AvecPhotos(AGenreIndividu)) return resultat;
  TRequetesPhoto& requetes = *BaseXiKS()->Requetes().Photo;
  TXiFichierExterne* fichiers = BaseXiKS()->XiFichierExterne();
  for (std::size_t i = 0; i < ANumerosIndividus.size(); ++i) {
    const uint32_t individu = ANumerosIndividus[i];
    // A teacher of kind Professeur only (AUnePhoto), with a photo number.
    if (!requetes.AUnePhoto(individu, GenreRequetePhoto(AGenreIndividu))) continue;
    QString chemin;
    // A photo number is not enough: the file itself must be on disk, so a person whose file has
    // disappeared is answered false.
    fichiers->CheminComplet(NumeroPhoto(individu, AGenreIndividu), false, chemin);
    resultat[i] = !chemin.isEmpty() && TFile::Exists(chemin);
  }
  return resultat;
}

// The name is the key under which RetirerServicePhoto removes the factory; both must stay
// identical.
void EnregistrerServicePhoto() { EnregistrerFabriqueServiceKS("TServicePhoto", &FabriquerServicePhoto); }

void RetirerServicePhoto() { RetirerFabriqueServiceKS("TServicePhoto"); }

KS_CLASSE_DEFINIE(TServicePhoto)

}  // namespace ks
