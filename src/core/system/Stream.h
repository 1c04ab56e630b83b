// Byte streams: the contract every reader and writer of stored or
// transmitted bytes relies on.
//
// Read and Write move at most Count bytes and answer how many moved; a short
// answer is how a stream refuses. Seek answers the new position. A stream
// belongs to one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

enum class TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
  KS_CLASSE_DECLAREE(TStream, TObject)
 public:
  // Answers the bytes read (0 at the end).
  virtual int32_t Read(void* Buffer, int32_t Count) = 0;
  // Answers the bytes written.
  virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
  // Answers the new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }
  // Bytes between the position and the end.
  int64_t Restant();
  // Copies Count bytes of Source from its position (Count 0: all of Source
  // from its beginning). Raises EReadError or EWriteError on a short copy.
  int64_t CopyFrom(TStream& Source, int64_t Count);
};

// Gives a stream its position back however the work ends.
class TPositionFluxRendue {
 public:
  explicit TPositionFluxRendue(TStream* AFlux) : FFlux(AFlux), FPosition(AFlux->Position()) {}
  ~TPositionFluxRendue() { FFlux->SetPosition(FPosition); }
  TPositionFluxRendue(const TPositionFluxRendue&) = delete;
  TPositionFluxRendue& operator=(const TPositionFluxRendue&) = delete;

 private:
  TStream* FFlux;
  int64_t FPosition;
};

// A stream in memory. Emptying it (SetSize(0), Clear) keeps its capacity,
// so a reused memory stream does not allocate again.
class TMemoryStream : public TStream {
  KS_CLASSE_DECLAREE(TMemoryStream, TStream)
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> Contenu) : FData(std::move(Contenu)) {}

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FData.size()); }
  void SetSize(int64_t NewSize) override;

  void Clear() { SetSize(0); }
  const uint8_t* Memory() const { return FData.data(); }
  // The bytes to fill in place (after SetSize), for readers that would
  // otherwise copy them through a buffer.
  uint8_t* MemoireModifiable() { return FData.data(); }
  const std::vector<uint8_t>& Contenu() const { return FData; }
  std::size_t Capacite() const { return FData.capacity(); }

 private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// A memory stream that refuses bytes past a limit, for failure tests: writes
// stop after LimiteEcriture bytes in all, reads after LimiteLecture (-1: no limit).
class TFluxDefaillant : public TMemoryStream {
  KS_CLASSE_DECLAREE(TFluxDefaillant, TMemoryStream)
 public:
  TFluxDefaillant(int64_t LimiteEcriture, int64_t LimiteLecture = -1)
      : FLimiteEcriture(LimiteEcriture), FLimiteLecture(LimiteLecture) {}
  using TMemoryStream::TMemoryStream;

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;

 private:
  int64_t FLimiteEcriture = -1;
  int64_t FLimiteLecture = -1;
  int64_t FEcrits = 0;
  int64_t FLus = 0;
};

}  // namespace ks
