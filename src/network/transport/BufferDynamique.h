// The byte queue of one direction of one connection.
//
// Received bytes wait in it until a whole frame can be read; bytes a socket
// did not take wait in it until the socket can take more. It is a chain of
// blocks, one per arrival, so that appending never copies what is queued;
// reading can be undone until it is confirmed, so that a frame is consumed
// only once it is whole:
//
//   Sauver(); if (Get(entete) && Get(donnees)) ReInitSauvegarde(); else Restaurer();
//
// Blocks read but not confirmed stay held until ReInitSauvegarde (or Clear,
// or the end); Sauver is called only when none is pending, which every user
// guarantees by confirming or undoing each read.
//
// Ownership: counted by its holders (the connection entry and whoever uses
// it for the length of a send or a read): AddRef, ReleaseRef; the last
// ReleaseRef frees it, nobody deletes it directly.
//
// Threads: main thread only; the count is a plain counter.
#pragma once

#include <cstdint>

#include "core/objects/Objet.h"

namespace ks {

class TCustomSocketFlux;

// One block of the chain: its header, then its bytes in the same allocation.
struct TypeBufferAvecEntete {
  TypeBufferAvecEntete* Suivant;
  uint32_t TailleDonnees;
  uint8_t* Donnees() { return reinterpret_cast<uint8_t*>(this + 1); }
};
using TypePtrBufferAvecEntete = TypeBufferAvecEntete*;

class TBufferDynamique : public TObject {
  KS_CLASSE_DECLAREE(TBufferDynamique, TObject)
 public:
  // The largest size a caller may plan to queue (the free space reported).
  static constexpr int32_t TailleLibre = 134217726;

  // A new empty buffer with one holder. The size hint is not used.
  static TBufferDynamique* Create(int32_t ATailleIndicative = 512);
  TBufferDynamique(const TBufferDynamique&) = delete;
  TBufferDynamique& operator=(const TBufferDynamique&) = delete;

  void AddRef() { ++FRefCount; }
  // One holder less; frees the buffer when it was the last.
  void ReleaseRef();
  int32_t RefCount() const { return FRefCount; }

  // The unread size.
  int64_t Size() const { return FTaille; }
  int32_t FreeSize() const { return TailleLibre; }
  // True when nothing is left to read.
  bool EstVide() const { return FPremier == nullptr; }

  // Appends a copy of ACount bytes as a new block (nothing for 0). True.
  bool Put(const void* ABuf, int64_t ACount);
  // Reads ACount bytes into ABuf (nil: not copied), across blocks; false,
  // nothing read, when fewer are queued. Read blocks stay held until confirmed.
  bool Get(void* ABuf, int64_t ACount);
  // Reads ACount bytes without copying them (as Get does otherwise).
  bool Sauter(int64_t ACount) { return Get(nullptr, ACount); }
  // The next ACount unread bytes when they lie in one block, without reading
  // them (nil otherwise): valid until they are confirmed read or the buffer
  // cleared.
  const uint8_t* Consulter(int64_t ACount) const {
    if (!FPremier || ACount <= 0 || int64_t(FPremier->TailleDonnees) - FSrc < ACount) return nullptr;
    return FPremier->Donnees() + FSrc;
  }
  // Remembers the read position.
  void Sauver();
  // Goes back to the remembered position and forgets it (nothing when none is remembered).
  void Restaurer();
  // Confirms what was read: frees the read blocks and forgets the position.
  void ReInitSauvegarde();
  // Frees every block.
  void Clear();

  // Appends what the socket has waiting (at most AMaximum bytes), one block
  // per receive, without asking the socket first how much waits; false when
  // nothing was waiting (0 received, or a failure with EAGAIN). Any other
  // receive failure leaves the chain as it was (true).
  bool LireSocket(TCustomSocketFlux& ASocket, int64_t AMaximum = INT64_MAX);
  // Sends the queued bytes, each block in one send, until the socket takes
  // fewer than offered; what it took is consumed, the rest stays in order. True.
  bool EcrireSocket(TCustomSocketFlux& ASocket);

  // How many blocks the chain holds (read ones included): tests and measures.
  int32_t NombreBlocs() const;

 protected:
  TBufferDynamique() = default;
  ~TBufferDynamique() override;

 private:
  // A new block of ATaille bytes (one allocation), not linked.
  static TypeBufferAvecEntete* NouveauBloc(uint32_t ATaille);
  static void LibererBloc(TypeBufferAvecEntete* ABloc);
  void Chainer(TypeBufferAvecEntete* ABloc);
  // Frees the blocks from the head up to FPremier (excluded).
  void LibererBlocsLus();

  TypeBufferAvecEntete* FPremier = nullptr;      // holds the next byte to read; nil when nothing is left
  TypeBufferAvecEntete* FDernier = nullptr;      // the last block; nil when the chain is empty
  TypeBufferAvecEntete* FSauvePremier = nullptr; // the head: the first block still held
  int32_t FSauveSrc = -1;                        // the remembered offset; -1 when none
  uint32_t FSrc = 0;                             // offset of the next byte in FPremier
  int32_t FRefCount = 1;
  int64_t FTaille = 0;                           // unread bytes
  int64_t FLusDepuisSauvegarde = 0;              // bytes read since the position was remembered
};

}  // namespace ks
