// Comparison of texts as a user of the product expects: the one configured
// collation (French) used wherever texts are sorted or compared "under the
// user's locale". Server and clients compare the same way, so index orders
// built from it agree everywhere.
//
// Threads: safe from any thread (each thread has its own collator).
#pragma once

#include <QByteArray>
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

// The abbreviated key of a text under ComparerTextes without case: the first
// ATaille bytes of its sort key, zeros past its end. Keys compare as bytes
// (unsigned, the first difference decides): a text whose key is below
// another's is below that text. Equal keys whose last byte is zero (the
// whole sort key fits) are equal texts; other equal keys tell nothing.
// A text made of plain letters, digits and spaces is keyed without the
// collator, from the weights the collator gave for those characters (read
// and checked once); the bytes are the same. False (and nothing written)
// when no collator can be opened.
bool CleTriTexte(const QString& A, uint8_t* ACle, int32_t ATaille);
// The same, always through the collator.
bool CleTriTexteParCollateur(const QString& A, uint8_t* ACle, int32_t ATaille);

// The collation's variants, each with its own collator (one per thread and
// variant, opened on first use; the ones above are two of them): case
// ignored or not, accents ignored or not (case then still counts, above the
// accents), and the word sort, where spaces and punctuation count only once
// everything else is equal (ICU's "shifted" handling; without case or
// accents ignored they decide last, so that only identical texts are equal).
// -1, 0 or 1; -2 when the system can open no collator at all.
int32_t ComparerTextesVariante(const QString& A, const QString& B, bool ASansCasse, bool ASansAccents,
                               bool ATriMots);
// The whole sort key of A under that variant: two keys compare as bytes
// (unsigned, the first difference decides, a key that is the start of
// another first) as their texts compare. Empty when the system can open no
// collator.
QByteArray CleTriTexteVariante(const QString& A, bool ASansCasse, bool ASansAccents, bool ATriMots);
// The same key written into ACle up to ATaille bytes; answers its whole
// length (above ATaille: ask again with that room), 0 (nothing written) when
// no collator can be opened. Without case nor accents, a text of printable
// US-ASCII characters is keyed without the collator, from the weights it
// gave for those characters (read and checked once); the bytes are the same.
int32_t CleTriTexteVarianteDans(const QString& A, bool ASansCasse, bool ASansAccents, bool ATriMots, uint8_t* ACle,
                                int32_t ATaille);

}  // namespace ks
