// The generators of a course's constraints, in the order the course
// evaluator instantiates them, and the running of a list of generators over
// a context. Each generator decides itself, from the context, the
// evaluated resources and the base's parameters, which constraints of its
// kind apply (none when the kind does not apply).
//
// The twenty kinds of the course evaluator, from overlaps to breaks; the
// overlap-only evaluator keeps the first two.
//
// Threads: the main thread. Ownership: the list returned owns its constraints.
#pragma once

#include <span>

#include "placement/contraintes/Contraintes.h"

namespace ks {

class TContexteEval;

// Every generator of the complete course evaluator, in its order.
std::span<const TMetaContrainteClass> GenerateursCours();
// The generators of the overlap-only evaluator: overlaps and room-group peaks.
std::span<const TMetaContrainteClass> GenerateursSuperposition();
// The constraints of each generator in order, appended to one list.
TypeListeContraintes GenererContraintes(std::span<const TMetaContrainteClass> AGenerateurs, TContexteEval& AContexte);

}  // namespace ks
