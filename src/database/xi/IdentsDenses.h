// The idents of the rows read from one flat array per table, for the time of
// a whole write of a base.
//
// A whole write turns every reference of every row into the Ident of the
// row it names (TXiClientServeur_::IdentDepuisNumero): one read of that row,
// and rows named at random are each a miss of the processor's caches. While
// a TPlageIdentsDenses lives on a thread, a table asked on that thread for
// the idents of about a quarter of its rows or more is read once, in number
// order, into an array of its idents (4 bytes a row), which answers from
// then on; the arrays go with the last range.
//
// The contract: the tables are not changed while a range lives (a write of
// the base reads them only). An array whose table no longer has the rows it
// was made from (a number more or less, rows created or deleted) is made
// again when next asked.
//
// Threads: a range covers the thread that opens it only. Ownership: the
// arrays belong to the thread's ranges.
#pragma once

namespace ks {

class TPlageIdentsDenses {
 public:
  TPlageIdentsDenses();
  ~TPlageIdentsDenses();
  TPlageIdentsDenses(const TPlageIdentsDenses&) = delete;
  TPlageIdentsDenses& operator=(const TPlageIdentsDenses&) = delete;
};

}  // namespace ks
