/*
 * Copies bytes between streams and keeps the in-memory ones in a byte vector with a position. By
 * default a stream's size comes from Seek alone, and CopyFrom turns a short Read or Write into an
 * exception. A memory stream's position may stand past the end: reading there gives nothing, and
 * writing first fills the gap with zeros. The failing variant trims Count, then hands over to the
 * memory stream.
 */
#include "core/system/Stream.h"

#include <algorithm>
#include <cstring>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

int64_t TStream::Size() {
  const int64_t position = Position();
  const int64_t taille = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return taille;
}

int64_t TStream::Restant() { return std::max<int64_t>(0, Size() - Position()); }

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    // Size() puts the position back, so the copy still starts at the beginning.
    Count = Source.Size();
  }
  const int64_t total = Count;
  uint8_t tampon[64 * 1024];
  while (Count > 0) {
    const int32_t n = int32_t(std::min<int64_t>(Count, sizeof tampon));
    // When a later block fails, the blocks already written stay in the destination and both
    // positions stay advanced.
    if (Source.Read(tampon, n) != n) throw EReadError(Exception_RS_ErreurLectureFlux());
    if (Write(tampon, n) != n) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    Count -= n;
  }
  return total;
}

int32_t TMemoryStream::Read(void* Buffer, int32_t Count) {
  if (Count <= 0 || FPosition >= int64_t(FData.size())) return 0;
  const int32_t n = int32_t(std::min<int64_t>(Count, int64_t(FData.size()) - FPosition));
  std::memcpy(Buffer, FData.data() + FPosition, std::size_t(n));
  FPosition += n;
  return n;
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  const int64_t fin = FPosition + Count;
  const int64_t taille = int64_t(FData.size());
  if (fin <= taille) {
    std::memcpy(FData.data() + FPosition, Buffer, std::size_t(Count));
  } else {
    // The bytes past the end are appended, not zero-filled first and then
    // copied over: an image built by appends is written once.
    if (FPosition > taille) FData.resize(std::size_t(FPosition));
    // With 10 bytes held, position 8 and Count 5, 2 bytes are overwritten and 3 appended. After a
    // gap was filled, the old size gives 0 and everything is appended.
    const int64_t recouvrement = std::max<int64_t>(0, taille - FPosition);
    const auto* octets = static_cast<const uint8_t*>(Buffer);
    if (recouvrement > 0) std::memcpy(FData.data() + FPosition, octets, std::size_t(recouvrement));
    FData.insert(FData.end(), octets + recouvrement, octets + Count);
  }
  FPosition = fin;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case TSeekOrigin::soBeginning: FPosition = Offset; break;
    case TSeekOrigin::soCurrent: FPosition += Offset; break;
    case TSeekOrigin::soEnd: FPosition = int64_t(FData.size()) + Offset; break;
  }
  if (FPosition < 0) FPosition = 0;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  FData.resize(std::size_t(std::max<int64_t>(0, NewSize)));
  if (FPosition > NewSize) FPosition = std::max<int64_t>(0, NewSize);
}

int32_t TFluxDefaillant::Read(void* Buffer, int32_t Count) {
  // The limit counts bytes over the stream's whole life, whatever Seek does: with a limit of 10
  // and 8 already read, a request for 5 gets 2, the next one 0.
  if (FLimiteLecture >= 0) Count = int32_t(std::min<int64_t>(Count, std::max<int64_t>(0, FLimiteLecture - FLus)));
  const int32_t n = TMemoryStream::Read(Buffer, Count);
  FLus += n;
  return n;
}

int32_t TFluxDefaillant::Write(const void* Buffer, int32_t Count) {
  if (FLimiteEcriture >= 0)
    Count = int32_t(std::min<int64_t>(Count, std::max<int64_t>(0, FLimiteEcriture - FEcrits)));
  const int32_t n = TMemoryStream::Write(Buffer, Count);
  FEcrits += n;
  return n;
}

KS_CLASSE_DEFINIE(TStream)
KS_CLASSE_DEFINIE(TMemoryStream)
KS_CLASSE_DEFINIE(TFluxDefaillant)

}  // namespace ks
