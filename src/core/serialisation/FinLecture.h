// The end of the piece of a stream being read, for readers that check a
// count or a length read from the stream before they allocate for it: a
// formatter that reads one piece of a larger stream (a data item of a base
// file) answers where that piece ends, and such readers bound what they
// accept by it instead of by the end of the stream.
//
// Threads: the formatter's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/serialisation/Formatter.h"
#include "core/system/Stream.h"

namespace ks {

class IFinLecture {
 public:
  // A position in the formatter's stream; -1 when no piece is being read.
  virtual int64_t FinLecture() const = 0;

 protected:
  ~IFinLecture() = default;
};

// The same given the formatter's bound found once (nil: the stream's end),
// for readers that read many values under one formatter.
inline int64_t FinLectureBorne(const IFinLecture* ABorne, TStream* AFlux) {
  const int64_t taille = AFlux->Size();
  const int64_t fin = ABorne ? ABorne->FinLecture() : -1;
  return fin < 0 ? taille : std::min(fin, taille);
}

// The end of what AFormateur may read from AFlux (its stream): the end of the
// piece being read when the formatter answers one, else the stream's end.
inline int64_t FinLectureFormateur(IFormatter* AFormateur, TStream* AFlux) {
  return FinLectureBorne(dynamic_cast<const IFinLecture*>(AFormateur), AFlux);
}

}  // namespace ks
