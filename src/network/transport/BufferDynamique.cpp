#include "network/transport/BufferDynamique.h"

#include <algorithm>
#include <cstring>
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

bool TBufferDynamique::LireSocket(TCustomSocketFlux& ASocket, int64_t AMaximum) {
  const int64_t attente = std::min(ASocket.OctetsEnAttente(), AMaximum);
  if (attente <= 0) return false;
  TypeBufferAvecEntete* bloc = NouveauBloc(uint32_t(std::min<int64_t>(attente, UINT32_MAX)));
  const int64_t recus = ASocket.Recevoir(bloc->Donnees(), bloc->TailleDonnees);
  if (recus <= 0) {
    LibererBloc(bloc);
    return true;
  }
  // Fewer bytes than announced: the block keeps its allocation, and its size says what it holds.
  bloc->TailleDonnees = uint32_t(recus);
  Chainer(bloc);
  return true;
}

bool TBufferDynamique::EcrireSocket(TCustomSocketFlux& ASocket) {
  uint8_t piece[TaillePieceEcriture];
  for (;;) {
    const int64_t taille = std::min<int64_t>(FTaille, TaillePieceEcriture);
    if (taille == 0) return true;
    Sauver();
    Get(piece, taille);
    const int64_t pris = ASocket.Envoyer(piece, taille);
    if (pris == taille) {
      ReInitSauvegarde();
      continue;
    }
    Restaurer();
    if (pris > 0) {
      Sauver();
      Get(piece, pris);
      ReInitSauvegarde();
    }
    return true;
  }
}

}  // namespace ks
