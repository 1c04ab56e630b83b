/*
 * Filters request text by replacing what lies outside an ASCII class with the caller's text. The
 * four public filters differ only in their pattern, compiled once at first call and kept in a
 * static. Each passes it to RemplacerHorsClasseXSS, which first repairs lone surrogates and then
 * replaces on that copy, so the caller's string is untouched.
 */
#include "http/journals/FiltreFailleXSS.h"

#include <QRegularExpression>

namespace ks {

namespace {

// The regular expression refuses a subject that is not valid UTF-16 (it
// would leave it whole): a lone surrogate becomes U+FFFD first, which no
// class allows.
QString SansSurrogatIsoleXSS(const QString& ATexte) {
  QString resultat = ATexte;
  const qsizetype taille = resultat.size();
  for (qsizetype i = 0; i < taille; ++i) {
    const char16_t c = resultat[i].unicode();
    // The extra step jumps over the low half of a valid pair, which the next turn would otherwise
    // take for a lone surrogate. A high half in last position has no partner and is replaced.
    if (QChar::isHighSurrogate(c) && i + 1 < taille && QChar::isLowSurrogate(resultat[i + 1].unicode()))
      ++i;
    else if (QChar::isSurrogate(c))
      resultat[i] = QChar(QChar::ReplacementCharacter);
  }
  return resultat;
}

QString RemplacerHorsClasseXSS(const QRegularExpression& AHorsClasse, const QString& ATexte,
                               const QString& ARemplacement) {
  return SansSurrogatIsoleXSS(ATexte).replace(AHorsClasse, ARemplacement);
}

}  // namespace

QString TFiltreFailleXSS::AutoriserAlphabetique(const QString& ATexte, const QString& ARemplacement) {
  static const QRegularExpression horsClasse(QStringLiteral("[^a-zA-Z]"));
  return RemplacerHorsClasseXSS(horsClasse, ATexte, ARemplacement);
}

QString TFiltreFailleXSS::FiltrerURIPourLog(const QString& ATexte, const QString& ARemplacement) {
  static const QRegularExpression horsClasse(QStringLiteral("[^0-9a-zA-Z.\\\\]"));
  // Slashes are doubled before filtering, since "/" is outside the class and would otherwise
  // become ARemplacement: "/a b" gives two backslashes, "a", the replacement, "b". A backslash
  // already in the text stays single.
  return RemplacerHorsClasseXSS(horsClasse, QString(ATexte).replace(u'/', QStringLiteral("\\\\")), ARemplacement);
}

QString TFiltreFailleXSS::FiltrerXForwardedForPourLog(const QString& ATexte, const QString& ARemplacement) {
  static const QRegularExpression horsClasse(QStringLiteral("[^0-9.\\s\\[\\]]"));
  return RemplacerHorsClasseXSS(horsClasse, ATexte, ARemplacement);
}

QString TFiltreFailleXSS::FiltrePourParametreSecuriteClientServeur(const QString& ATexte,
                                                                   const QString& ARemplacement) {
  static const QRegularExpression horsClasse(QStringLiteral("[^0-9a-zA-Z.;:]"));
  return RemplacerHorsClasseXSS(horsClasse, ATexte, ARemplacement);
}

KS_CLASSE_DEFINIE(TFiltreFailleXSS)

}  // namespace ks
