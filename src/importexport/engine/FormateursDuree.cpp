/*
 * Turns durations into text and text back into durations, in two notations: hours with minutes,
 * and decimal hours. Both go through a count of days held in a double: writing scales it by 1440
 * or 24 and reading divides by the same figure, so the two directions must change together. The
 * readers replace the null duration only once the whole text is accepted. The duration symbols are
 * shared by the process, made on demand and dropped by the finaliser class.
 */
#include "importexport/engine/FormateursDuree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "core/text/ReglagesRegionaux.h"

namespace ks {

KS_CHAINE_RESSOURCE(FormateursDuree, ConversionImpossible, "Impossible de convertir en durée la chaîne \"%s\".")
KS_CHAINE_RESSOURCE(FormateursDuree, CaractereInattendu, "Caractère inattendu \"%0:s\" après \"%1:s\".")
KS_CHAINE_RESSOURCE(FormateursDuree, NombreMinutesIncorrect, "Nombre de minutes incorrect \"%d\".")
KS_CHAINE_RESSOURCE(FormateursDuree, UniteInconnue,
                    "Unité inconnue \"%0:s\", les unités connues sont \"%1:s\" et \"%2:s\".")
KS_CHAINE_RESSOURCE(FormateursDuree, SeparateurHoraireInconnu, "Séparateur horaire inconnu \"%0:s\" au lieu de \"%1:s\".")
KS_CHAINE_RESSOURCE(FormateursDuree, DureeNegative, "- %s")
KS_CHAINE_RESSOURCE(FormateursDuree, MotifHeuresDecimales, "0.00")

// ---------------------------------------------------------------------------
// Durations and symbols

TypeDuree DureeNulle() { return TypeDuree(std::numeric_limits<double>::quiet_NaN()); }

TypeDuree DureeInfinie() { return TypeDuree(std::numeric_limits<double>::infinity()); }

TypeDuree DureeEnMinutes(double ANombre) { return TypeDuree(ANombre / 1440.0); }

namespace {

// The pointer is a static inside a function, so it exists before its first use and both
// SymbolesDuree and Finaliser reach the same one.
std::unique_ptr<TSymbolesDuree>& SymbolesDureeProgramme() {
  static std::unique_ptr<TSymbolesDuree> symboles;
  return symboles;
}

bool EstBlancDuree(QChar AC) { return AC.unicode() <= 0x20; }

bool EstChiffreDuree(QChar AC) { return AC >= u'0' && AC <= u'9'; }

bool MemeUniteDuree(const QString& AUnite, const QString& ASymbole) {
  return MajusculesUtilisateur(AUnite) == MajusculesUtilisateur(ASymbole);
}

// The hours in decimal, grouped by three digits from the right.
QString HeuresGroupees(int64_t AHeures, const QString& ASeparateur) {
  // AHeures must not be negative: a minus sign would count as a digit in the size test. 1234567
  // splits into 1234 and "567", then 1 and "234".
  const QString chiffres = QString::number(AHeures);
  if (chiffres.size() < 4) return chiffres;
  return HeuresGroupees(AHeures / 1000, ASeparateur) + ASeparateur + chiffres.right(3);
}

}  // namespace

const TSymbolesDuree& SymbolesDuree() {
  std::unique_ptr<TSymbolesDuree>& symboles = SymbolesDureeProgramme();
  if (!symboles) {
    symboles = std::make_unique<TSymbolesDuree>(TSymbolesDuree{
        QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral("s"), FormatSettingsUtilisateur().DecimalSeparator});
    TClasseFinalisable::EnregistrerFinalisation(TSymbolesDureeProgramme::Class());
  }
  return *symboles;
}

// References handed out by SymbolesDuree dangle after this; a later call would make a new set from
// the settings of that moment.
void TSymbolesDureeProgramme::Finaliser() { SymbolesDureeProgramme().reset(); }

// ---------------------------------------------------------------------------
// Error

TErreurChaineEnDuree::TErreurChaineEnDuree(const QString& AChaine, const QString& ADetail)
    : TErreur(Format(FormateursDuree_RS_ConversionImpossible(), AChaine) +
              (ADetail.isEmpty() ? QString() : u' ' + ADetail)) {}

// ---------------------------------------------------------------------------
// Hours and minutes

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures,
                                                                   const QString& AUniteMinutes,
                                                                   const QString& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures),
      FUniteMinutes(AUniteMinutes),
      FSeparateurMilliers(ASeparateurMilliers),
      FMasqueSeparateurMilliers(MajusculesUtilisateur(ASeparateurMilliers) +
                                LocaleUtilisateur().toLower(ASeparateurMilliers)) {}

QString TFormateurDureeEnHeuresEtMinutes::DureeEnChaine(const TypeDuree& ADuree) const {
  if (ADuree.EstNAN() || ADuree.EstInfinie()) return {};
  const double minutesReelles = DureeEnUnitesReel(ADuree, 1440.0);
  // Beyond what whole minutes can count, as for an infinite duration.
  if (!(std::fabs(minutesReelles) < 9.0e18)) return {};
  // The bound above keeps the rounded value inside int64_t, whose limit is about 9.22e18. The
  // absolute value avoids negative remainders: -90 becomes 90, so 1 hour and 30 minutes, and the
  // sign is added at the end.
  const int64_t minutes = std::llabs(ArrondirAuPlusProche(minutesReelles));
  const int64_t resteMinutes = minutes % 60;
  QString texte = HeuresGroupees(minutes / 60, FSeparateurMilliers) + FUniteHeures +
                  (resteMinutes < 10 ? QStringLiteral("0") : QString()) + QString::number(resteMinutes) +
                  FUniteMinutes;
  // The reader skips blanks after the sign, so "- 1h30" reads back. A translated pattern has to
  // keep a form TryChaineEnDuree accepts.
  if (ADuree < 0.0) texte = Format(FormateursDuree_RS_DureeNegative(), texte);
  return texte;
}

Ptr<TErreurChaineEnDuree> TFormateurDureeEnHeuresEtMinutes::TryChaineEnDuree(const QString& AChaine,
                                                                           TypeDuree& ADuree) const {
  // Set before any parsing, so that all the error returns below leave the null duration behind.
  ADuree = DureeNulle();
  const qsizetype longueur = AChaine.size();
  qsizetype i = 0;
  const auto estBlancOuOuvrante = [](QChar AC) { return EstBlancDuree(AC) || AC == u'('; };
  const auto estSeparateur = [this](QChar AC) { return FMasqueSeparateurMilliers.contains(AC); };
  const auto erreur = [&AChaine](const QString& ADetail) { return Nouveau<TErreurChaineEnDuree>(AChaine, ADetail); };

  while (i < longueur && estBlancOuOuvrante(AChaine[i])) ++i;
  // The whole run of signs is kept and compared at the end with a single "-": "-1h" is -60
  // minutes, while "--1h" and "+-1h" are positive.
  const qsizetype debutSigne = i;
  while (i < longueur && (AChaine[i] == u'+' || AChaine[i] == u'-')) ++i;
  const QString signe = AChaine.mid(debutSigne, i - debutSigne);
  while (i < longueur && estBlancOuOuvrante(AChaine[i])) ++i;

  constexpr int64_t cHeuresMax = std::numeric_limits<int32_t>::max();
  int64_t heures = -1;  // -1: not given yet
  int64_t minutes = -1;
  // Each turn reads one number and its unit. Any character left fits one of the scans below, so a
  // turn consumes at least one and the loop ends. A missing number counts as 0: "h5" gives 0
  // hours, then 5 minutes.
  while (i < longueur) {
    // A number, its digits grouped or not.
    int64_t nombre = 0;
    // Position of the first thousands separator in this number. It is not an error yet: only the
    // unit read afterwards tells hours, which may be grouped, from minutes, which may not.
    qsizetype separateur = -1;
    while (i < longueur && (EstChiffreDuree(AChaine[i]) || estSeparateur(AChaine[i]))) {
      if (EstChiffreDuree(AChaine[i])) {
        // Digits past the limit are consumed but no longer added, so a number of any length fits
        // in int64_t. "99999999999h" stops at 9999999999, which the hours check then refuses.
        if (nombre <= cHeuresMax) nombre = nombre * 10 + (AChaine[i].unicode() - u'0');
      } else if (separateur < 0) {
        separateur = i;
      }
      ++i;
    }
    while (i < longueur && EstBlancDuree(AChaine[i])) ++i;
    // Its unit: the characters up to the next number, blank or ")", so that
    // an unknown unit is named whole.
    const qsizetype debutUnite = i;
    while (i < longueur && !EstChiffreDuree(AChaine[i]) && !estSeparateur(AChaine[i]) && !EstBlancDuree(AChaine[i]) &&
           AChaine[i] != u')')
      ++i;
    const QString unite = AChaine.mid(debutUnite, i - debutUnite);
    qsizetype fermante = -1;
    while (i < longueur && (EstBlancDuree(AChaine[i]) || AChaine[i] == u')')) {
      if (AChaine[i] == u')' && fermante < 0) fermante = i;
      ++i;
    }

    // After a closing parenthesis only blanks and further closing ones may come. The message
    // quotes the text before the first, so "1h) 2" reports ")" after "1h".
    if (fermante >= 0 && i < longueur)
      return erreur(Format(FormateursDuree_RS_CaractereInattendu(), QStringLiteral(")"), AChaine.left(fermante)));
    // Hours are tested first because theirs is the only unit that may come with a separator; the
    // next branch can then treat any separator as misplaced.
    if (MemeUniteDuree(unite, FUniteHeures)) {
      // Hours come once, and before the minutes.
      if (heures >= 0 || minutes >= 0 || nombre > cHeuresMax) return erreur({});
      heures = nombre;
    } else if (separateur >= 0) {
      return erreur(
          Format(FormateursDuree_RS_CaractereInattendu(), AChaine.mid(separateur, 1), AChaine.left(separateur)));
    } else if (unite.isEmpty() || MemeUniteDuree(unite, FUniteMinutes)) {
      if (minutes >= 0) return erreur({});
      // This applies without hours too: "75" alone is refused, as is "1h75".
      if (nombre >= 60) return erreur(Format(FormateursDuree_RS_NombreMinutesIncorrect(), nombre));
      minutes = nombre;
    } else if (!FUniteMinutes.isEmpty()) {
      return erreur(Format(FormateursDuree_RS_UniteInconnue(), unite, FUniteHeures, FUniteMinutes));
    } else {
      return erreur(Format(FormateursDuree_RS_SeparateurHoraireInconnu(), unite, FUniteHeures));
    }
  }
  if (heures < 0 && minutes < 0) return erreur({});
  // A part not given counts as 0: "2h" is 120 minutes, "45" is 45.
  const double total = double(std::max<int64_t>(heures, 0) * 60 + std::max<int64_t>(minutes, 0));
  ADuree = DureeEnMinutes(signe == u"-" ? -total : total);
  return {};
}

// ---------------------------------------------------------------------------
// Decimal hours

QString TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(const TypeDuree& ADuree) const {
  if (ADuree.EstNAN() || ADuree.EstInfinie()) return {};
  // The pattern's places after its point are the decimals.
  const QString motif = FormateursDuree_RS_MotifHeuresDecimales();
  const qsizetype point = motif.indexOf(u'.');
  // With "0.00" the point is at 1 and the size is 4, so 4 - 1 - 1 = 2 decimals; a pattern without
  // a point gives none.
  const int32_t decimales = point < 0 ? 0 : int32_t(std::min<qsizetype>(motif.size() - point - 1, 18));
  return FloatToStrF(DureeEnUnitesReel(ADuree, 24.0), TFloatFormat::ffFixed, 15, decimales,
                     FormatSettingsUtilisateur());
}

Ptr<TErreurChaineEnDuree> TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(const QString& AChaine,
                                                                                TypeDuree& ADuree) const {
  ADuree = DureeNulle();
  double heures = 0;
  // With a decimal comma in the settings, "1,5" is 1.5 hours, stored as 0.0625 day.
  if (!TryStrToFloat(AChaine, heures, FormatSettingsUtilisateur())) return Nouveau<TErreurChaineEnDuree>(AChaine, QString());
  ADuree = TypeDuree(heures / 24.0);
  return {};
}

KS_CLASSE_DEFINIE(TSymbolesDureeProgramme)
KS_CLASSE_DEFINIE(TErreurChaineEnDuree)
KS_CLASSE_DEFINIE(TCustomFormateurDuree)
KS_CLASSE_DEFINIE(TFormateurDureeEnHeuresEtMinutes)
KS_CLASSE_DEFINIE(TFormateurDureeEnNombreDecimalDHeures)

}  // namespace ks
