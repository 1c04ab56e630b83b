// The options tests' view of a property tree: its leaves as "path=value" in
// the tree's order (names sorted), each value written with its kind (3u a
// Cardinal, 3L an Int64, "x" a string, vrai/faux a Boolean). Only tests
// include this folder.
#pragma once

#include <QStringList>

#include "core/options/Proprietes.h"

namespace ks::test {

inline QStringList FeuillesOptions(const TProprietes& AProps) {
  QStringList feuilles;
  for (const TypeCoupleEnumere& c : AProps) {
    const TypeValeurProp& v = c.ValeurProp;
    QString texte;
    switch (v.TypeProp) {
      case TypeTypeProp::tvInteger:
        texte = QString::number(v.VInteger);
        break;
      case TypeTypeProp::tvCardinal:
        texte = QString::number(v.VCardinal) + u'u';
        break;
      case TypeTypeProp::tvInt64:
        texte = QString::number(v.VInt64) + QStringLiteral("L");
        break;
      case TypeTypeProp::tvExtended:
        texte = QString::number(double(v.VExtended));
        break;
      case TypeTypeProp::tvString:
        texte = u'"' + QString::fromUtf8(v.VString) + u'"';
        break;
      case TypeTypeProp::tvBoolean:
        texte = v.VBoolean ? QStringLiteral("vrai") : QStringLiteral("faux");
        break;
      default:
        texte = QStringLiteral("?");
    }
    feuilles << c.PathProp + u'=' + texte;
  }
  return feuilles;
}

}  // namespace ks::test
