/*
 * Keeps one locale and the text settings derived from it for the whole process, behind a single
 * lock. The first access builds the state with French (France) and registers its cleanup. Readers
 * get copies, so nobody holds a reference into the shared state once the lock is released, and
 * choosing a locale replaces both halves together.
 */
#include "core/text/ReglagesRegionaux.h"

#include <memory>
#include <mutex>
#include <utility>

namespace ks {

namespace {

// The two fields change together: Reglages is what FormatSettingsDeLocale yields for Locale.
struct TEtatReglages {
  QLocale Locale;
  TFormatSettings Reglages;
};

std::mutex& VerrouReglages() {
  static std::mutex verrou;
  return verrou;
}

std::unique_ptr<TEtatReglages>& EtatReglages() {
  static std::unique_ptr<TEtatReglages> etat;
  return etat;
}

// The first character of a text that is neither a letter nor a quote: the
// separator of a Qt date or time pattern ("dd/MM/yyyy" gives '/').
QChar SeparateurDuMotif(const QString& AMotif, QChar ADefaut) {
  for (const QChar c : AMotif)
    if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
  return ADefaut;
}

// The state, made with the French settings on first use. Called under the lock.
TEtatReglages& ReglagesEnVigueur() {
  std::unique_ptr<TEtatReglages>& etat = EtatReglages();
  if (!etat) {
    const QLocale francais(QLocale::French, QLocale::France);
    etat = std::make_unique<TEtatReglages>(TEtatReglages{francais, FormatSettingsDeLocale(francais)});
    // Runs again when the state is rebuilt after Finaliser, since the pointer is then empty.
    TClasseFinalisable::EnregistrerFinalisation(TReglagesRegionaux::Class());
  }
  return *etat;
}

}  // namespace

TFormatSettings FormatSettingsDeLocale(const QLocale& ALocale) {
  TFormatSettings reglages;
  const QString decimal = ALocale.decimalPoint();
  const QString milliers = ALocale.groupSeparator();
  // A separator of several characters cannot fit the single QChar, so the default stays.
  if (decimal.size() == 1) reglages.DecimalSeparator = decimal[0];
  if (milliers.size() == 1) reglages.ThousandSeparator = milliers[0];
  reglages.DateSeparator = SeparateurDuMotif(ALocale.dateFormat(QLocale::ShortFormat), reglages.DateSeparator);
  reglages.TimeSeparator = SeparateurDuMotif(ALocale.timeFormat(QLocale::ShortFormat), reglages.TimeSeparator);
  for (int m = 1; m <= 12; ++m) {
    reglages.ShortMonthNames[std::size_t(m - 1)] = ALocale.monthName(m, QLocale::ShortFormat);
    reglages.LongMonthNames[std::size_t(m - 1)] = ALocale.monthName(m, QLocale::LongFormat);
  }
  // Qt counts the days from Monday (1) to Sunday (7); the settings from Sunday.
  for (int j = 1; j <= 7; ++j) {
    // Sunday, 7, lands in slot 0 and Monday in slot 1.
    const std::size_t i = std::size_t(j % 7);
    reglages.ShortDayNames[i] = ALocale.dayName(j, QLocale::ShortFormat);
    reglages.LongDayNames[i] = ALocale.dayName(j, QLocale::LongFormat);
  }
  return reglages;
}

TFormatSettings FormatSettingsUtilisateur() {
  std::lock_guard verrou(VerrouReglages());
  return ReglagesEnVigueur().Reglages;
}

QLocale LocaleUtilisateur() {
  std::lock_guard verrou(VerrouReglages());
  return ReglagesEnVigueur().Locale;
}

// Works on a copy of the locale, so the conversion runs outside the lock.
QString MajusculesUtilisateur(const QString& ATexte) { return LocaleUtilisateur().toUpper(ATexte); }

QString MinusculesUtilisateur(const QString& ATexte) { return LocaleUtilisateur().toLower(ATexte); }

void DefinirLocaleUtilisateur(const QLocale& ALocale) {
  // Computed before locking, which keeps the locale queries out of the critical section.
  TFormatSettings reglages = FormatSettingsDeLocale(ALocale);
  std::lock_guard verrou(VerrouReglages());
  // The mutex is not recursive: nothing called from here may take it again.
  TEtatReglages& etat = ReglagesEnVigueur();
  etat.Locale = ALocale;
  etat.Reglages = std::move(reglages);
}

void TReglagesRegionaux::Finaliser() {
  std::lock_guard verrou(VerrouReglages());
  EtatReglages().reset();
}

KS_CLASSE_DEFINIE(TReglagesRegionaux)

}  // namespace ks
