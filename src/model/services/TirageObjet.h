// Random article-like numbers that avoid given values (TRandomObjet): the
// identifiers of the SMS sent, unique among those already given.
//
// A draw is uniform over 1..AMaxElement (the system's cryptographic
// generator, rejection sampling), drawn again while it is a forbidden value.
// When the forbidden values cover every value of 1..AMaxElement (or
// AMaxElement is 0) there is none to give: an Exception is raised at once
// rather than drawing for ever.
//
// Threads: any.
#pragma once

#include <cstdint>
#include <span>

namespace ks {

class TRandomObjet {
 public:
  static uint32_t GetCardinal(uint32_t AMaxElement, std::span<const uint32_t> AInterdits);
};

}  // namespace ks
