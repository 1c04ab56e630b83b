/*
 * Moves streams between the server and its connected clients in pieces, each stream being held
 * whole in memory meanwhile. To send, DemanderInfosFlux has a manager produce the stream and files
 * it under an ident, and DemanderFlux hands out its pieces. To receive, EnvoyerInfosFlux files an
 * empty transfer, EnvoyerFlux fills it, and SignalerTransfertTermine gives the result to the
 * manager. FTransferts is the shared table: an entry leaves it at the end signal, when its client
 * disconnects, or when the manager is destroyed or the connections end. The two zlib streams sit
 * between manager and memory unless the description asks for no compression.
 */
#include "network/flux/TransfertFlux.h"

#include <zlib.h>

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"

namespace ks {

// TInfosFlux hands out the first two texts; the others are messages of exceptions raised below,
// whose arg calls must follow the numbering of the placeholders.
KS_CHAINE_RESSOURCE(TransfertFlux, InitialisationTransfert, "Initialisation du transfert ...")
KS_CHAINE_RESSOURCE(TransfertFlux, TransfertEnCours, "Transfert en cours...")
KS_CHAINE_RESSOURCE(TransfertFlux, PasDeGestionnaire, "Erreur interne : Pas de gestionnaire de transfert de flux")
KS_CHAINE_RESSOURCE(TransfertFlux, GestionFluxNonTrouve, "GestionFlux non trouvé")
KS_CHAINE_RESSOURCE(TransfertFlux, ClientNonTrouve, "Client non trouvé")
KS_CHAINE_RESSOURCE(TransfertFlux, TransfertNonTrouve, "Transfert de flux %1 non trouvé")
KS_CHAINE_RESSOURCE(TransfertFlux, MorceauTropGrand, "Morceau de flux refusé : %1 octets (au plus %2)")
KS_CHAINE_RESSOURCE(TransfertFlux, PositionHorsFlux, "Position %1 hors du flux de %2 octets")
KS_CHAINE_RESSOURCE(TransfertFlux, EcritureHorsFlux,
                    "Écriture refusée : %1 octets à la position %2 d'un flux de %3 octets sur %4 annoncés")
KS_CHAINE_RESSOURCE(TransfertFlux, TailleAnnonceeRefusee, "Taille de flux annoncée refusée : %1 octets")
KS_CHAINE_RESSOURCE(TransfertFlux, FluxIncomplet, "Flux incomplet : %1 octets reçus sur %2 annoncés")
KS_CHAINE_RESSOURCE(TransfertFlux, FluxCompresseIllisible, "Flux compressé illisible")

// --- Descriptions -------------------------------------------------------------------

void TInfosFlux::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The inherited part goes first, then the flag. Deserialiser reads in this same order, so a
  // field added to one must be added at the same place in the other.
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireBoolean(FSansCompression);
}

void TInfosFlux::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  AFormateur->LireBoolean(FSansCompression);
}

QString TInfosFlux::TexteDebut() const { return TransfertFlux_RS_InitialisationTransfert(); }
QString TInfosFlux::TexteProgression() const { return TransfertFlux_RS_TransfertEnCours(); }

// --- zlib streams ---------------------------------------------------------------------

namespace {
// Size of the staging buffer for compressed bytes, 65536 in either direction. It sets how often
// the other stream is called, not how long a stream may be.
constexpr int32_t cTailleTamponZlibFlux = 64 * 1024;
}

// Kept behind a pointer because zlib holds the address of its z_stream: the structure must not
// move between init and end. The zeroed Flux also selects zlib's default allocators.
struct TFluxCompressionZlib::TEtatZlib {
  z_stream Flux{};
  TStream* Cible = nullptr;
  std::vector<uint8_t> Tampon = std::vector<uint8_t>(cTailleTamponZlibFlux);
  int64_t Ecrits = 0;
  bool Termine = false;

  // Runs deflate until it leaves room in the buffer, since a full buffer may mean more output is
  // waiting. For 150000 bytes of output the passes write 65536, 65536 and 18928, and the third
  // ends the loop. With Z_FINISH it also goes on until zlib reports the end of the stream.
  void Vider(int AFlush) {
    int code = Z_OK;
    do {
      Flux.next_out = Tampon.data();
      Flux.avail_out = uInt(Tampon.size());
      code = deflate(&Flux, AFlush);
      const int32_t produits = int32_t(Tampon.size() - Flux.avail_out);
      // A short write would leave a hole in the compressed data, so it raises at once.
      if (produits > 0 && Cible->Write(Tampon.data(), produits) != produits)
        throw EWriteError(Exception_RS_ErreurEcritureFlux());
    } while (Flux.avail_out == 0 || (AFlush == Z_FINISH && code != Z_STREAM_END));
  }
};

TFluxCompressionZlib::TFluxCompressionZlib(TStream* ACible) : FEtat(std::make_unique<TEtatZlib>()) {
  FEtat->Cible = ACible;
  if (deflateInit(&FEtat->Flux, Z_DEFAULT_COMPRESSION) != Z_OK) throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

// Frees zlib's memory but does not finish the stream. After an exception in a manager, the target
// therefore holds no valid end.
TFluxCompressionZlib::~TFluxCompressionZlib() { deflateEnd(&FEtat->Flux); }

int32_t TFluxCompressionZlib::Write(const void* ABuffer, int32_t ACount) {
  // Nothing can follow the end mark, so a write after Terminer takes no bytes and returns 0.
  if (FEtat->Termine || ACount <= 0) return 0;
  // The zlib interface takes a non-const pointer, but deflate only reads its input.
  FEtat->Flux.next_in = static_cast<Bytef*>(const_cast<void*>(ABuffer));
  FEtat->Flux.avail_in = uInt(ACount);
  while (FEtat->Flux.avail_in > 0) FEtat->Vider(Z_NO_FLUSH);
  // Counts the bytes before compression; how many reached the target is not kept.
  FEtat->Ecrits += ACount;
  return ACount;
}

// Does not move: both arguments are ignored and the count of bytes written so far comes back, 150
// after writes of 100 and 50. Asking for the position works, going back does not.
int64_t TFluxCompressionZlib::Seek(int64_t, TSeekOrigin) { return FEtat->Ecrits; }

// Must be called once the last byte is written, because deflate keeps data back until Z_FINISH. A
// second call does nothing. Termine is set last, so a failed write leaves the stream unfinished.
void TFluxCompressionZlib::Terminer() {
  if (FEtat->Termine) return;
  FEtat->Flux.next_in = nullptr;
  FEtat->Flux.avail_in = 0;
  FEtat->Vider(Z_FINISH);
  FEtat->Termine = true;
}

// Flux.next_in points into Tampon between calls, so compressed bytes that one Read did not need
// wait there for the next.
struct TFluxDecompressionZlib::TEtatZlib {
  z_stream Flux{};
  TStream* Source = nullptr;
  std::vector<uint8_t> Tampon = std::vector<uint8_t>(cTailleTamponZlibFlux);
  int64_t Lus = 0;
  int64_t TailleMax = 0;
  bool Fini = false;
};

// ATailleMax bounds the decompressed bytes. The size of the source says little about them, as a
// small deflate stream can expand about a thousandfold.
TFluxDecompressionZlib::TFluxDecompressionZlib(TStream* ASource, int64_t ATailleMax)
    : FEtat(std::make_unique<TEtatZlib>()) {
  FEtat->Source = ASource;
  FEtat->TailleMax = ATailleMax;
  if (inflateInit(&FEtat->Flux) != Z_OK) throw EReadError(Exception_RS_ErreurLectureFlux());
}

TFluxDecompressionZlib::~TFluxDecompressionZlib() { inflateEnd(&FEtat->Flux); }

// Fills ABuffer completely unless the stream ends first. With 100 bytes left, a request for 4096
// returns 100 and the next one returns 0.
int32_t TFluxDecompressionZlib::Read(void* ABuffer, int32_t ACount) {
  if (FEtat->Fini || ACount <= 0) return 0;
  z_stream& flux = FEtat->Flux;
  flux.next_out = static_cast<Bytef*>(ABuffer);
  flux.avail_out = uInt(ACount);
  while (flux.avail_out > 0) {
    if (flux.avail_in == 0) {
      const int32_t lus = FEtat->Source->Read(FEtat->Tampon.data(), int32_t(FEtat->Tampon.size()));
      // The source ran dry before zlib saw its end mark: a cut stream raises instead of passing
      // for a short one.
      if (lus <= 0) throw EReadError(TransfertFlux_RS_FluxCompresseIllisible());
      flux.next_in = FEtat->Tampon.data();
      flux.avail_in = uInt(lus);
    }
    const int code = inflate(&flux, Z_NO_FLUSH);
    if (code == Z_STREAM_END) {
      FEtat->Fini = true;
      break;
    }
    // Z_BUF_ERROR only says that no progress was possible with the present buffers; the loop then
    // fetches more input.
    if (code != Z_OK && code != Z_BUF_ERROR) throw EReadError(TransfertFlux_RS_FluxCompresseIllisible());
  }
  const int32_t lus = ACount - int32_t(flux.avail_out);
  FEtat->Lus += lus;
  // Checked after each piece, so the total passes the limit by less than one request before it
  // raises. A stream of exactly TailleMax bytes is accepted.
  if (FEtat->Lus > FEtat->TailleMax) throw EReadError(TransfertFlux_RS_FluxCompresseIllisible());
  return lus;
}

int64_t TFluxDecompressionZlib::Seek(int64_t, TSeekOrigin) { return FEtat->Lus; }

// --- Transfers -----------------------------------------------------------------------

using TTransfertFS = TGestionnaireTransfertFluxServeur::TTransfert;

TTransfertFS::TTransfert(TypeTraitementFlux ATraitement, uint32_t AIdentClient, const TypeVersion& AVersionClient,
                         IGestionFlux* AGestionFlux)
    : FTraitement(ATraitement), FIdentClient(AIdentClient), FVersionClient(AVersionClient), FGestionFlux(AGestionFlux),
      FDateCreation(Now()) {}

// TEnvoi calls this after its own production, so the duration recorded later covers the transfer
// and not the making of the stream.
void TTransfertFS::Produire() { FDebutTransfert = Now(); }

// Reports the bytes moved and the time since FDebutTransfert to the manager that owns this kind of
// stream.
void TTransfertFS::Exploiter() {
  FGestionFlux->EnregistrerTransfert(FIdentClient, FInfosProductionFlux.get(), FNbOctetsTansferes,
                                     Now() - FDebutTransfert);
}

TGestionnaireTransfertFluxServeur::TEnvoi::TEnvoi(uint32_t AIdentClient, const TypeVersion& AVersionClient,
                                                  IGestionFlux* AGestionFlux, TInfosFlux* AInfos)
    : TTransfert(TypeTraitementFlux::TF_Production, AIdentClient, AVersionClient, AGestionFlux) {
  FInfosProductionFlux = AInfos;
}

void TGestionnaireTransfertFluxServeur::TEnvoi::Produire() {
  Ptr<TInfosFlux> produit;
  // The manager writes to an ordinary stream in both cases and need not know whether it is
  // compressed.
  if (FInfosProductionFlux->FSansCompression) {
    FGestionFlux->Produire(FInfosProductionFlux.get(), &FFlux, produit);
  } else {
    TFluxCompressionZlib compression(&FFlux);
    FGestionFlux->Produire(FInfosProductionFlux.get(), &compression, produit);
    // Needed before the stream's size is read: without it the last compressed bytes and the end
    // mark would be missing, and the client could not decompress.
    compression.Terminer();
  }
  FInfosFluxProduit = produit;
  FGestionFlux->ApresProduction(FIdentClient, FInfosProductionFlux.get());
  TTransfert::Produire();
}

TGestionnaireTransfertFluxServeur::TReception::TReception(uint32_t AIdentClient, const TypeVersion& AVersionClient,
                                                          IGestionFlux* AGestionFlux, TInfosFlux* AInfos,
                                                          int64_t ATailleAnnoncee)
    : TTransfert(TypeTraitementFlux::TF_Exploitation, AIdentClient, AVersionClient, AGestionFlux) {
  FInfosFluxProduit = AInfos;
  FTailleAnnoncee = ATailleAnnoncee;
  // A reception starts when it is filed, as there is no production to wait for.
  FDebutTransfert = FDateCreation;
}

void TGestionnaireTransfertFluxServeur::TReception::Exploiter() {
  // Statistics come first, so a transfer is recorded even when the manager then fails to use it.
  TTransfert::Exploiter();
  if (!FInfosFluxProduit) return;
  // The last piece written left the position behind it; the manager has to read from the first
  // byte.
  FFlux.SetPosition(0);
  if (FInfosFluxProduit->FSansCompression) {
    FInfosFluxExploite = FGestionFlux->Exploiter(FIdentClient, FInfosFluxProduit.get(), &FFlux);
  } else {
    TFluxDecompressionZlib decompression(&FFlux);
    FInfosFluxExploite = FGestionFlux->Exploiter(FIdentClient, FInfosFluxProduit.get(), &decompression);
  }
  // Reached only when Exploiter did not raise.
  FGestionFlux->ApresExploitation(FIdentClient, FInfosFluxProduit.get());
}

// --- The manager ---------------------------------------------------------------------

namespace {

QString TexteVersionTransfertFlux(const TypeVersion& AVersion) {
  QStringList numeros;
  // Each number is an 8-bit integer and is written in decimal digits: 7, 0 and 12 in turn give
  // 7.0.12.
  for (uint8_t numero : AVersion.Numeros) numeros << QString::number(numero);
  return numeros.join(QLatin1Char('.'));
}

}  // namespace

TGestionnaireTransfertFluxServeur::TGestionnaireTransfertFluxServeur(TQsServeur* AServeur)
    : TObjetInterfacable(true), FServeur(AServeur) {
  // Without a server there is nothing to subscribe to, and VersionClient then refuses each new
  // transfer.
  if (FServeur) Abonner(true);
}

void TGestionnaireTransfertFluxServeur::Destroy() {
  // Detached first, so that no connection event arrives while the tables are being emptied. The
  // transfers go before the managers they use.
  Detacher();
  FTransferts.clear();
  FGestionsFlux.clear();
  TObjetInterfacable::Destroy();
}

// May be called more than once. Afterwards new transfers are refused for want of a client, while
// those already filed can still go on.
void TGestionnaireTransfertFluxServeur::Detacher() {
  if (!FServeur) return;
  Abonner(false);
  FServeur = nullptr;
}

// FServeur must not be null; both callers test it first. The same method value is built for adding
// and removing, which is how the subscription is found again.
void TGestionnaireTransfertFluxServeur::Abonner(bool AAbonner) {
  auto& surClients =
      FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementsClientsConnectes>();
  const auto methode = Methode<&TGestionnaireTransfertFluxServeur::SurChangementsClientsConnectes>(this);
  if (AAbonner)
    surClients.Ajouter(methode);
  else
    surClients.Enlever(methode);
}

void TGestionnaireTransfertFluxServeur::SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement) {
  switch (AEvenement.Changement) {
    case TypeGenreChangementTableCommunication::GCTC_Suppression:
      if (!AEvenement.InfosConnexions) return;
      for (const TypeInfosConnexion& info : *AEvenement.InfosConnexions)
        AnnulerTransfertsClient(uint32_t(info.IdentConnexion));
      break;
    case TypeGenreChangementTableCommunication::GCTC_Finalisation:
      // The table of connections is gone: no transfer has its client any more.
      FTransferts.clear();
      break;
    default:
      break;
  }
}

void TGestionnaireTransfertFluxServeur::AjouterGestionFlux(IGestionFlux* AGestion) {
  // The order of addition is the order of choice in ChoisirGestionFlux; null is ignored.
  if (AGestion) FGestionsFlux.emplace_back(AGestion);
}

// The first manager that accepts the description for this direction wins, so a broad one added
// early hides later ones. A null description is refused like one that nobody accepts.
Ptr<IGestionFlux> TGestionnaireTransfertFluxServeur::ChoisirGestionFlux(TInfosFlux* AInfos,
                                                                        TypeTraitementFlux ATraitement) {
  if (AInfos)
    for (const Ptr<IGestionFlux>& gestion : FGestionsFlux)
      if (gestion->Accepte(AInfos, ATraitement)) return gestion;
  throw ETransfertFluxRefuse(TransfertFlux_RS_GestionFluxNonTrouve());
}

TypeVersion TGestionnaireTransfertFluxServeur::VersionClient(uint32_t AIdentClient) {
  TypeClientIP client;
  // Also serves as the check that the client is connected. The bound comes before the cast:
  // 4294967295 would otherwise become -1 and be looked up as such.
  if (!FServeur || AIdentClient > uint32_t(INT32_MAX) || !FServeur->LireClientConnecte(int32_t(AIdentClient), client))
    throw ETransfertFluxRefuse(TransfertFlux_RS_ClientNonTrouve());
  return client.Version;
}

// The reference stays valid while the entry is in the table: each transfer is held by pointer, so
// adding others does not move it.
TTransfertFS& TGestionnaireTransfertFluxServeur::TrouverTransfert(uint32_t AIdentClient, uint32_t AIdent) {
  const auto trouve = FTransferts.find(AIdent);
  // Another connection's transfer answers as one that does not exist.
  if (trouve == FTransferts.end() || trouve->second->FIdentClient != AIdentClient)
    throw ETransfertFluxRefuse(TransfertFlux_RS_TransfertNonTrouve().arg(AIdent));
  return *trouve->second;
}

uint32_t TGestionnaireTransfertFluxServeur::Classer(std::unique_ptr<TTransfert> ATransfert) {
  // Production leaves the position at the end. ListerTransferts shows it as progress, so it has to
  // start from 0.
  ATransfert->FFlux.SetPosition(0);
  const uint32_t ident = ++FDernierIdent;
  FTransferts.emplace(ident, std::move(ATransfert));
  return ident;
}

uint32_t TGestionnaireTransfertFluxServeur::DemanderInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos,
                                                              Ptr<TInfosFlux>& AInfosProduit, int64_t& ATaille) {
  // Holds the description for the whole call, also when an exception leaves before a transfer has
  // taken its own hold.
  Ptr<TInfosFlux> garde(AInfos);
  Ptr<IGestionFlux> gestion = ChoisirGestionFlux(AInfos, TypeTraitementFlux::TF_Production);
  const TypeVersion version = VersionClient(AIdentClient);
  // The manager may refuse the client here, before the cost of producing the stream.
  gestion->VerifierDemandeur(AIdentClient, AInfos, TypeTraitementFlux::TF_Production);
  auto envoi = std::make_unique<TEnvoi>(AIdentClient, version, gestion.get(), AInfos);
  // A manager's failure goes to the client; nothing is filed then.
  envoi->Produire();
  // The size is known only after production. A stream over the limit is freed with envoi and gets
  // no ident.
  if (envoi->FFlux.Size() > TailleMaxFluxTransfere)
    throw ETransfertFluxRefuse(TransfertFlux_RS_TailleAnnonceeRefusee().arg(envoi->FFlux.Size()));
  // Both results are read before Classer takes envoi away.
  ATaille = envoi->FFlux.Size();
  AInfosProduit = envoi->FInfosFluxProduit;
  return Classer(std::move(envoi));
}

uint32_t TGestionnaireTransfertFluxServeur::DemanderFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition,
                                                         QByteArray& ATampon, uint32_t ANombre) {
  // Cleared first, so a refused request leaves no bytes from an earlier one.
  ATampon.clear();
  TTransfert& transfert = TrouverTransfert(AIdentClient, AIdent);
  if (ANombre > TailleMaxMorceauFlux)
    throw ETransfertFluxRefuse(TransfertFlux_RS_MorceauTropGrand().arg(ANombre).arg(TailleMaxMorceauFlux));
  const int64_t taille = transfert.FFlux.Size();
  // A position equal to the size is accepted and yields 0 bytes, which is how a reader finds the
  // end.
  if (int64_t(APosition) > taille)
    throw ETransfertFluxRefuse(TransfertFlux_RS_PositionHorsFlux().arg(APosition).arg(taille));
  // Cut to what is left: with 100 bytes in the stream, 50 asked at position 80 give 20.
  const uint32_t nombre = uint32_t(std::min<int64_t>(ANombre, taille - int64_t(APosition)));
  ATampon.resize(qsizetype(nombre));
  // Copied by the position given, not by the stream's own, so a client may ask for the same piece
  // again.
  if (nombre > 0) std::memcpy(ATampon.data(), transfert.FFlux.Memory() + APosition, nombre);
  // Kept up to date for ListerTransferts only.
  transfert.FFlux.SetPosition(int64_t(APosition) + nombre);
  transfert.OctetsTransferes(nombre);
  return nombre;
}

uint32_t TGestionnaireTransfertFluxServeur::EnvoyerInfosFlux(uint32_t AIdentClient, TInfosFlux* AInfos,
                                                             int64_t ATailleAnnoncee) {
  Ptr<TInfosFlux> garde(AInfos);
  Ptr<IGestionFlux> gestion = ChoisirGestionFlux(AInfos, TypeTraitementFlux::TF_Exploitation);
  const TypeVersion version = VersionClient(AIdentClient);
  // The announced size is only stored here, no memory is taken for it. EnvoyerFlux keeps the
  // writes within it and SignalerTransfertTermine requires it to be reached exactly.
  if (ATailleAnnoncee < 0 || ATailleAnnoncee > TailleMaxFluxTransfere)
    throw ETransfertFluxRefuse(TransfertFlux_RS_TailleAnnonceeRefusee().arg(ATailleAnnoncee));
  gestion->VerifierDemandeur(AIdentClient, AInfos, TypeTraitementFlux::TF_Exploitation);
  return Classer(std::make_unique<TReception>(AIdentClient, version, gestion.get(), AInfos, ATailleAnnoncee));
}

uint32_t TGestionnaireTransfertFluxServeur::EnvoyerFlux(uint32_t AIdentClient, uint32_t AIdent, uint32_t APosition,
                                                        const uint8_t* ADonnees, uint32_t ANombre) {
  TTransfert& transfert = TrouverTransfert(AIdentClient, AIdent);
  if (ANombre > TailleMaxMorceauFlux)
    throw ETransfertFluxRefuse(TransfertFlux_RS_MorceauTropGrand().arg(ANombre).arg(TailleMaxMorceauFlux));
  // With 300 bytes held of 1000 announced, 700 bytes at position 300 pass. One byte more goes past
  // the announced size, and position 301 would leave a hole. Position 100 is allowed and
  // overwrites. The sum is made in 64 bits so that it cannot wrap.
  const int64_t taille = transfert.FFlux.Size();
  // Writes only where the stream already reaches, and never past the size announced.
  if (transfert.FTraitement != TypeTraitementFlux::TF_Exploitation || int64_t(APosition) > taille ||
      int64_t(APosition) + ANombre > transfert.FTailleAnnoncee)
    throw ETransfertFluxRefuse(TransfertFlux_RS_EcritureHorsFlux()
                                   .arg(ANombre)
                                   .arg(APosition)
                                   .arg(taille)
                                   .arg(transfert.FTailleAnnoncee));
  transfert.FFlux.SetPosition(APosition);
  // A piece of 0 bytes is accepted without touching ADonnees.
  if (ANombre > 0 && transfert.FFlux.Write(ADonnees, int32_t(ANombre)) != int32_t(ANombre))
    throw EWriteError(Exception_RS_ErreurEcritureFlux());
  transfert.OctetsTransferes(ANombre);
  return ANombre;
}

Ptr<TInfosFlux> TGestionnaireTransfertFluxServeur::SignalerTransfertTermine(uint32_t AIdentClient, uint32_t AIdent,
                                                                            bool AComplet) {
  const auto trouve = FTransferts.find(AIdent);
  // An unknown ident gives null and no exception, unlike TrouverTransfert: the transfer may
  // already have gone with its connection.
  if (trouve == FTransferts.end() || trouve->second->FIdentClient != AIdentClient) return nullptr;
  // Taken out of the table first: whatever its use does, the transfer ends here.
  std::unique_ptr<TTransfert> transfert = std::move(trouve->second);
  FTransferts.erase(trouve);
  transfert->FTransfertComplet = AComplet;
  // A transfer given up is dropped without statistics and without reaching the manager.
  if (!AComplet) return nullptr;
  // Only a reception has an announced size to meet. With 900 bytes of 1000 the call raises, and as
  // the transfer has already left the table the client must start again from EnvoyerInfosFlux.
  if (transfert->FTraitement == TypeTraitementFlux::TF_Exploitation &&
      transfert->FFlux.Size() != transfert->FTailleAnnoncee)
    throw ETransfertFluxRefuse(
        TransfertFlux_RS_FluxIncomplet().arg(transfert->FFlux.Size()).arg(transfert->FTailleAnnoncee));
  transfert->Exploiter();
  // The transfer dies on return, so its result is moved out rather than shared.
  return std::move(transfert->FInfosFluxExploite);
}

void TGestionnaireTransfertFluxServeur::AnnulerTransfertsClient(uint32_t AIdentClient) {
  // No increment in the loop header: erase invalidates the current iterator and returns the next
  // one.
  for (auto it = FTransferts.begin(); it != FTransferts.end();) {
    if (it->second->FIdentClient == AIdentClient)
      it = FTransferts.erase(it);
    else
      ++it;
  }
}

void TGestionnaireTransfertFluxServeur::EcrireStatistiques(TNoeudXml& ANoeud) {
  TNoeudXml statistiques = ANoeud.AjouterElement(QStringLiteral("StatistiquesTransfertsFlux"));
  for (const Ptr<IGestionFlux>& gestion : FGestionsFlux) {
    Ptr<IStatistiquesFlux> avecStatistiques = Supports<IStatistiquesFlux>(gestion.get());
    // A manager that keeps no statistics is left out; each of the others gets an element bearing
    // its own name.
    if (!avecStatistiques) continue;
    TNoeudXml element = statistiques.AjouterElement(gestion->GetNom());
    avecStatistiques->EcrireStatistiques(element);
  }
}

int32_t TGestionnaireTransfertFluxServeur::ListerTransferts(TypeTableauInfosTransferts& ATableau, TDateTime ADate) {
  ATableau.clear();
  for (auto& [ident, transfert] : FTransferts) {
    // Strictly older: a transfer created exactly at ADate is not listed. Size and position
    // together show how far each one has got.
    if (!(transfert->FDateCreation < ADate)) continue;
    ATableau.push_back({transfert->FGestionFlux->GetNom(), transfert->FIdentClient,
                        TexteVersionTransfertFlux(transfert->FVersionClient), transfert->FTraitement,
                        transfert->FDateCreation, transfert->FFlux.Size(), transfert->FFlux.Position()});
  }
  return int32_t(ATableau.size());
}

// Bytes as held in memory, so compressed streams count at their compressed size and receptions at
// what has arrived so far.
int64_t TGestionnaireTransfertFluxServeur::TailleTotaleTransferts() {
  int64_t total = 0;
  for (auto& [ident, transfert] : FTransferts) total += transfert->FFlux.Size();
  return total;
}

Ptr<IGestionnaireTransfertFluxServeur> GestionnaireTransfertFlux() {
  Ptr<IGestionnaireTransfertFluxServeur> gestionnaire;
  // Raises when no manager is registered, so callers can use the result without testing it.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) || !gestionnaire)
    throw Exception(TransfertFlux_RS_PasDeGestionnaire());
  return gestionnaire;
}

KS_CLASSE_DEFINIE(ETransfertFluxRefuse)
KS_CLASSE_DEFINIE(TInfosFlux)
KS_CLASSE_DEFINIE(TGestionFlux)
KS_CLASSE_DEFINIE(TGestionnaireTransfertFluxServeur)
KS_CLASSE_DEFINIE(TFluxCompressionZlib)
KS_CLASSE_DEFINIE(TFluxDecompressionZlib)

}  // namespace ks
