// The regional settings of the user: the names of days and months and the
// separators that texts for people are written with, taken from a locale.
//
// The settings of a locale are read from Qt's own locale data (CLDR), never
// from the machine, so the same locale gives the same texts everywhere. The
// user's settings are those of one locale for the whole process: French
// (France) until DefinirLocaleUtilisateur chooses another.
//
// Threads: everything may run on any thread.
#pragma once

#include <QLocale>

#include "core/objects/ClasseFinalisable.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The settings of ALocale: its decimal, thousand, date and time separators
// and its names of days and months (the format forms: "janvier", "janv.",
// "lundi", "lun."). The date and time formats stay the defaults of
// TFormatSettings.
TFormatSettings FormatSettingsDeLocale(const QLocale& ALocale);

// The user's settings (a copy), and the locale they come from.
TFormatSettings FormatSettingsUtilisateur();
QLocale LocaleUtilisateur();
// AText in capitals under the user's locale (its case rules, not the
// machine's).
QString MajusculesUtilisateur(const QString& ATexte);
// The same in small letters.
QString MinusculesUtilisateur(const QString& ATexte);
// Makes ALocale the user's locale from now on.
void DefinirLocaleUtilisateur(const QLocale& ALocale);

// The holder of the user's settings (made on first use).
class TReglagesRegionaux : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TReglagesRegionaux, TClasseFinalisable)
 public:
  static void Finaliser();
};

}  // namespace ks
