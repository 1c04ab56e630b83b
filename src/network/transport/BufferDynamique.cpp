#include "network/transport/BufferDynamique.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "network/plateforme/Sockets.h"

namespace ks {

TBufferDynamique* TBufferDynamique::Create(int32_t) { return new TBufferDynamique(); }

TBufferDynamique::~TBufferDynamique() { Clear(); }

void TBufferDynamique::ReleaseRef() {
  if (--FRefCount == 0) delete this;
}

TypeBufferAvecEntete* TBufferDynamique::NouveauBloc(uint32_t ATaille) {
  auto* bloc = static_cast<TypeBufferAvecEntete*>(::operator new(sizeof(TypeBufferAvecEntete) + ATaille));
  bloc->Suivant = nullptr;
  bloc->TailleDonnees = ATaille;
  return bloc;
}

void TBufferDynamique::LibererBloc(TypeBufferAvecEntete* ABloc) { ::operator delete(ABloc); }

void TBufferDynamique::Chainer(TypeBufferAvecEntete* ABloc) {
  if (FDernier)
    FDernier->Suivant = ABloc;
  else
    FSauvePremier = ABloc;
  FDernier = ABloc;
  // Everything before was read (or the chain was empty): the new block holds the next byte.
  if (!FPremier) {
    FPremier = ABloc;
    FSrc = 0;
  }
  FTaille += ABloc->TailleDonnees;
}

bool TBufferDynamique::Put(const void* ABuf, int64_t ACount) {
  if (ACount <= 0) return true;
  TypeBufferAvecEntete* bloc = NouveauBloc(uint32_t(ACount));
  std::memcpy(bloc->Donnees(), ABuf, std::size_t(ACount));
  Chainer(bloc);
  return true;
}

bool TBufferDynamique::Get(void* ABuf, int64_t ACount) {
  if (ACount < 0 || ACount > FTaille) return false;
  auto* sortie = static_cast<uint8_t*>(ABuf);
  int64_t reste = ACount;
  while (reste > 0) {
    const int64_t disponibles = int64_t(FPremier->TailleDonnees) - FSrc;
    const int64_t pris = std::min(reste, disponibles);
    if (sortie) {
      std::memcpy(sortie, FPremier->Donnees() + FSrc, std::size_t(pris));
      sortie += pris;
    }
    reste -= pris;
    FSrc += uint32_t(pris);
    if (FSrc == FPremier->TailleDonnees) {
      FPremier = FPremier->Suivant;
      FSrc = 0;
    }
  }
  FTaille -= ACount;
  FLusDepuisSauvegarde += ACount;
  return true;
}

void TBufferDynamique::Sauver() {
  // Users confirm or undo each read before remembering again; should one
  // not, the blocks already read go now rather than being lost from the chain.
  if (FSauvePremier != FPremier) LibererBlocsLus();
  FSauveSrc = int32_t(FSrc);
  FLusDepuisSauvegarde = 0;
}

void TBufferDynamique::Restaurer() {
  if (FSauveSrc < 0) return;
  FPremier = FSauvePremier;
  FSrc = uint32_t(FSauveSrc);
  FTaille += FLusDepuisSauvegarde;
  FLusDepuisSauvegarde = 0;
  FSauveSrc = -1;
}

void TBufferDynamique::LibererBlocsLus() {
  while (FSauvePremier && FSauvePremier != FPremier) {
    TypeBufferAvecEntete* suivant = FSauvePremier->Suivant;
    LibererBloc(FSauvePremier);
    FSauvePremier = suivant;
  }
  if (!FSauvePremier) FDernier = nullptr;
}

void TBufferDynamique::ReInitSauvegarde() {
  LibererBlocsLus();
  FSauveSrc = -1;
  FLusDepuisSauvegarde = 0;
}

void TBufferDynamique::Clear() {
  FPremier = FSauvePremier;
  FSauvePremier = nullptr;
  while (FPremier) {
    TypeBufferAvecEntete* suivant = FPremier->Suivant;
    LibererBloc(FPremier);
    FPremier = suivant;
  }
  FDernier = nullptr;
  FSrc = 0;
  FSauveSrc = -1;
  FTaille = 0;
  FLusDepuisSauvegarde = 0;
}

int32_t TBufferDynamique::NombreBlocs() const {
  int32_t n = 0;
  for (const TypeBufferAvecEntete* b = FSauvePremier; b; b = b->Suivant) ++n;
  return n;
}

namespace {

// What one receive may take: the bytes land here, then go to a block of
// their own size (a connection's chain holds what arrived, never a full
// area per read). One per thread, made on its first read.
constexpr int64_t cTailleZoneReception = 65536;

uint8_t* ZoneReceptionBuffer() {
  thread_local std::unique_ptr<uint8_t[]> zone;
  if (!zone) zone = std::make_unique<uint8_t[]>(std::size_t(cTailleZoneReception));
  return zone.get();
}

}  // namespace

bool TBufferDynamique::LireSocket(TCustomSocketFlux& ASocket, int64_t AMaximum) {
  // Received at once, without asking first how much waits: a receive that
  // fills less than it offered emptied the socket, one that filled it all
  // is followed by another while the maximum allows.
  uint8_t* zone = ZoneReceptionBuffer();
  int64_t total = 0;
  while (total < AMaximum) {
    const int64_t offert = std::min(AMaximum - total, cTailleZoneReception);
    const int64_t recus = ASocket.Recevoir(zone, offert);
    if (recus <= 0) {
      // Nothing waiting (or the end of the stream, which the socket reports
      // itself) answers false when nothing came before; a failure leaves
      // the chain as it was.
      if (total > 0) return true;
      return recus < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
    }
    Put(zone, recus);
    total += recus;
    if (recus < offert) return true;
  }
  return true;
}

bool TBufferDynamique::EcrireSocket(TCustomSocketFlux& ASocket) {
  // Each block is offered whole, straight from the chain (no copy): a
  // block is the rest of a frame or a frame queued behind it.
  while (FPremier) {
    const int64_t reste = int64_t(FPremier->TailleDonnees) - FSrc;
    const int64_t pris = ASocket.Envoyer(FPremier->Donnees() + FSrc, reste);
    if (pris > 0) {
      Sauver();
      Sauter(pris);
      ReInitSauvegarde();
    }
    if (pris < reste) return true;
  }
  return true;
}

KS_CLASSE_DEFINIE(TBufferDynamique)

}  // namespace ks
