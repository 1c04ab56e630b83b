// Comparison of texts as a user of the product expects: the one configured
// collation (French) used wherever texts are sorted or compared "under the
// user's locale". Server and clients compare the same way, so index orders
// built from it agree everywhere.
//
// Threads: safe from any thread (each thread has its own collator).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

// -1, 0 or 1. Without case sensitivity, "abc" and "ABC" are equal while
// accents still count ("e" and "é" differ).
int32_t ComparerTextes(const QString& A, const QString& B, bool SensibleCasse = false);
// The same, always through the collator (ComparerTextes takes a shortcut for
// plain letters, digits and spaces, and for the characters two texts share at
// the same places, which gives the same answers).
int32_t ComparerTextesParCollateur(const QString& A, const QString& B, bool SensibleCasse = false);

// The collation's variants, each with its own collator (one per thread and
// variant, opened on first use; the ones above are two of them): case
// ignored or not, accents ignored or not (case then still counts, above the
// accents), and the word sort, where spaces and punctuation count only once
// everything else is equal (ICU's "shifted" handling; without case or
// accents ignored they decide last, so that only identical texts are equal).
// -1, 0 or 1; -2 when the system can open no collator at all.
int32_t ComparerTextesVariante(const QString& A, const QString& B, bool ASansCasse, bool ASansAccents,
                               bool ATriMots);

}  // namespace ks
