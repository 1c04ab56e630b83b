// The filters that make request values harmless before they are written
// into a journal or a setting: each replaces every character outside an
// allowed class with a replacement text the caller gives (QRegularExpression,
// ASCII classes).
//
//   AutoriserAlphabetique                    letters
//   FiltrerURIPourLog                        digits, letters, ".", backslash
//                                            (each "/" first written as two
//                                            backslashes)
//   FiltrerXForwardedForPourLog              digits, ".", white space, "[" and "]"
//   FiltrePourParametreSecuriteClientServeur digits, letters, ".", ";", ":"
//
// A character outside the Basic Multilingual Plane counts as one character;
// a text that is not valid UTF-16 (a lone surrogate) loses every character
// outside the class one by one all the same.
//
// Threads: any.
#pragma once

#include <QString>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

class TFiltreFailleXSS : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TFiltreFailleXSS, TClasseNonInstanciable)
 public:
  static QString AutoriserAlphabetique(const QString& ATexte, const QString& ARemplacement);
  static QString FiltrerURIPourLog(const QString& ATexte, const QString& ARemplacement);
  static QString FiltrerXForwardedForPourLog(const QString& ATexte, const QString& ARemplacement);
  static QString FiltrePourParametreSecuriteClientServeur(const QString& ATexte, const QString& ARemplacement);
};

}  // namespace ks
