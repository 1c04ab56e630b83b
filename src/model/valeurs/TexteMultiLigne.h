// A text of several lines (the memo of a course or a resource) in the form a
// list or a cell shows. Lines are separated by CR, LF or CR LF; a line break
// that ends the text opens no further line, and an empty text has no line.
//
// Threads: pure functions.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ks {

// The lines of ATexte (split at CR LF, CR or LF).
QStringList LignesTexte(const QString& ATexte);

// ATexte in form AForme into AResultat:
//   1  every line break replaced by ASeparateur (LF CR pairs first, then
//      CR LF pairs, then lone LF, then lone CR);
//   2  the first line: cut before the first CR or LF, ATronque then set; a
//      text without line break stays whole;
//   3  the line of 0-based number ANumeroLigne; the whole text when the
//      number (taken as unsigned) is not below the number of lines;
//   any other form: the text unchanged.
// ATronque is false unless form 2 cut the text.
void TexteMultiLigne(const QString& ATexte, int32_t AForme, bool& ATronque, QString& AResultat,
                     const QString& ASeparateur, int32_t ANumeroLigne);

}  // namespace ks
