/*
 * Converts texts between plain characters and their entities, and escapes, breaks and wraps them.
 * The entity conversions share one scanner, RemplacerEntites, which finds each entity and lets a
 * callback append what replaces it, while CodeEntiteNumerique checks and reads the numbers.
 * Decoding first brings named entities to numeric form through the table, then turns the numbers
 * into characters; encoding goes the other way, one code point at a time. The wrapping functions
 * all end in CouperLignes, which hands each line to CouperLigne. Apart from the two dictionaries
 * of a table, no state is kept between calls.
 */
#include "core/text/EntitesCaracteres.h"

#include <QHash>
#include <QStringView>
#include <algorithm>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(EntitesCaracteres, EntiteNonTerminee,
                    "Une entité n'est pas terminée dans la chaîne '%0:s' à la position %1:d")
KS_CHAINE_RESSOURCE(EntitesCaracteres, EntiteNumeriqueInvalide,
                    "L'entité '&#%0:s;' est invalide, chaîne '%1:s', position %2:d")
KS_CHAINE_RESSOURCE(EntitesCaracteres, EntiteInconnue, "L'entité '%s' est inconnue")

namespace {

[[noreturn]] void ErreurEntiteNonTerminee(const QString& AChaine, qsizetype AEt) {
  throw EConvertError(Format(EntitesCaracteres_RS_EntiteNonTerminee(),
                             AChaine, int64_t(AEt + 1)));
}

// The code of the numeric entity whose "&" is at AEt and ";" at
// APointVirgule; EConvertError when it is not an integer from 0 to 65535.
// The integer is read as StrToInt reads it, "x" also announcing hexadecimal.
uint32_t CodeEntiteNumerique(const QString& AChaine, qsizetype AEt, qsizetype APointVirgule) {
  // Takes what lies between "&#" and ";". In "x&#60;" the "&" is at 1 and the ";" at 5, so two
  // characters are read from 3: "60".
  const QString nombre = AChaine.mid(AEt + 2, APointVirgule - AEt - 2);
  // Changes go into a copy, so that the error message shows the number as it was written.
  QString lu = nombre;
  qsizetype i = 0;
  while (i < lu.size() && lu[i] == u' ') ++i;
  // An "x" counts as the hexadecimal mark only as the first character after leading spaces and one
  // sign: "x3C" becomes "$3C", which reads as 60.
  if (i < lu.size() && (lu[i] == u'+' || lu[i] == u'-')) ++i;
  if (i < lu.size() && (lu[i] == u'x' || lu[i] == u'X')) lu[i] = u'$';
  int32_t code = -1;
  // Any code point: the encoding routines write a character beyond FFFF as
  // one entity of its code, which must read back.
  if (!TryStrToInt(lu, code) || code < 0 || code > 0x10FFFF)
    throw EConvertError(Format(EntitesCaracteres_RS_EntiteNumeriqueInvalide(), nombre,
                               AChaine, int64_t(AEt + 1)));
  return uint32_t(code);
}

// The ";" that ends the entity whose "&" is at AEt.
qsizetype FinEntite(const QString& AChaine, qsizetype AEt) {
  // What lies between is not looked at, so a stray "&" takes in plain text up to the next ";":
  // "Tom & Jerry;" gives the entity "& Jerry;", left to the caller to judge.
  const qsizetype pointVirgule = AChaine.indexOf(u';', AEt + 1);
  if (pointVirgule < 0) ErreurEntiteNonTerminee(AChaine, AEt);
  return pointVirgule;
}

// AChaine with each entity beginning with ADebut replaced: the text between
// entities is kept, and ARemplacer(resultat, et, pointVirgule) appends what
// stands for the entity whose "&" is at et and ";" at pointVirgule.
// EConvertError for an entity without ";".
template <class F>
QString RemplacerEntites(const QString& AChaine, QStringView ADebut, F ARemplacer) {
  QString resultat;
  resultat.reserve(AChaine.size());
  qsizetype i = 0;
  // The search runs on AChaine and never on the result, so a replacement that itself holds "&" is
  // not read again. In "a&lt;b" the entity spans 1 to 4, the search resumes at 5, and the "b" left
  // over is added after the loop.
  for (qsizetype et; (et = AChaine.indexOf(ADebut, i)) >= 0;) {
    resultat += QStringView(AChaine).mid(i, et - i);
    const qsizetype pointVirgule = FinEntite(AChaine, et);
    i = pointVirgule + 1;
    ARemplacer(resultat, et, pointVirgule);
  }
  resultat += QStringView(AChaine).mid(i);
  return resultat;
}

void AjouterCaractere(QString& ATexte, uint32_t ACode) {
  // A surrogate code (D800 to DFFF) also comes this way and is appended as one unit, so two
  // entities that follow each other can form a pair.
  if (ACode <= 0xFFFF) {
    ATexte += QChar(char16_t(ACode));
  } else if (ACode <= 0x10FFFF) {
    // 128512 (1F600 in hexadecimal) becomes the two units D83D and DE00.
    ATexte += QChar(QChar::highSurrogate(ACode));
    ATexte += QChar(QChar::lowSurrogate(ACode));
  } else {
    ATexte += QChar(QChar::ReplacementCharacter);
  }
}

// The character at AIndex: its code and its length (2 for a surrogate pair).
uint32_t CaractereEn(const QString& ATexte, qsizetype AIndex, qsizetype& ALongueur) {
  const QChar c = ATexte[AIndex];
  // A surrogate without its partner, or a high one ending the text, falls through and counts as
  // one character whose code is the unit itself.
  if (c.isHighSurrogate() && AIndex + 1 < ATexte.size() && ATexte[AIndex + 1].isLowSurrogate()) {
    ALongueur = 2;
    return QChar::surrogateToUcs4(c, ATexte[AIndex + 1]);
  }
  ALongueur = 1;
  return c.unicode();
}

QString Separateur(TTextLineBreakStyle AStyle) {
  return AStyle == TTextLineBreakStyle::tlbsLF ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

bool EstEspaceOuTabulation(QChar ACaractere) { return ACaractere == u' ' || ACaractere == u'\t'; }

// One line without separator, cut at ALargeur (>= 1).
void CouperLigne(QStringView ALigne, const QString& ASeparateur, qsizetype ALargeur, QString& AResultat) {
  while (ALigne.size() > ALargeur) {
    // The width serves as the cut when no blank is found. The cut is at least 1 in every case, so
    // each turn shortens the line and the loop ends.
    qsizetype coupe = ALargeur;
    // Looks backwards for the last blank among the first ALargeur characters. "ab abcdefgh" at
    // width 5 finds the blank at 2 and cuts at 3, giving "ab "; the rest has no blank and gives
    // "abcde", then "fgh".
    for (qsizetype j = ALargeur - 1; j >= 0; --j)
      if (EstEspaceOuTabulation(ALigne[j])) {
        coupe = j + 1;
        break;
      }
    // A cut at the width never parts a surrogate pair.
    if (coupe == ALargeur && ALigne[coupe - 1].isHighSurrogate() && ALigne[coupe].isLowSurrogate())
      coupe = coupe > 1 ? coupe - 1 : coupe + 1;
    AResultat += ALigne.left(coupe);
    AResultat += ASeparateur;
    ALigne = ALigne.mid(coupe);
  }
  AResultat += ALigne;
}

}  // namespace

// ---------------------------------------------------------------------------
// TEntitesSgml

TEntitesSgml::TEntitesSgml() {
  SetVal(34, QStringLiteral("&quot;"));
  SetVal(38, QStringLiteral("&amp;"));
  SetVal(60, QStringLiteral("&lt;"));
  SetVal(62, QStringLiteral("&gt;"));
}

void TEntitesSgml::SetVal(uint32_t ACaractere, const QString& AValeur) {
  // The two insertions are independent, so the dictionaries need not mirror each other. After
  // SetVal(8804, "&lt;") on a new table, 60 is still written "&lt;", but "&lt;" now reads back as
  // 8804.
  FDict.insert(ACaractere, AValeur);
  FRevDict.insert(AValeur, ACaractere);
}

QString TEntitesSgml::EntiteDuCaractere(uint32_t ACaractere) const {
  const auto it = FDict.constFind(ACaractere);
  if (it != FDict.constEnd()) return *it;
  return QStringLiteral("&#%1;").arg(ACaractere);
}

QString TEntitesSgml::RemplacerNomsEntitesParCodes(const QString& AChaine) const {
  return RemplacerEntites(AChaine, u"&", [&](QString& AResultat, qsizetype AEt, qsizetype APointVirgule) {
    if (AEt + 1 < AChaine.size() && AChaine[AEt + 1] == u'#') {
      // Called only for its check: the code is dropped and the entity copied as written, so
      // "&#x3C;" stays hexadecimal, but a bad number still raises the exception.
      CodeEntiteNumerique(AChaine, AEt, APointVirgule);
      AResultat += QStringView(AChaine).mid(AEt, APointVirgule - AEt + 1);
    } else {
      const QString entite = AChaine.mid(AEt, APointVirgule - AEt + 1);
      // The key includes "&" and ";" and must match exactly, case included: "&LT;" is not "&lt;".
      const auto it = FRevDict.constFind(entite);
      if (it == FRevDict.constEnd())
        throw EConvertError(Format(EntitesCaracteres_RS_EntiteInconnue(), entite));
      AResultat += QStringLiteral("&#%1;").arg(*it);
    }
  });
}

QString TEntitesSgml::RemplacerCodesEntitesParNoms(const QString& AChaine) const {
  return RemplacerEntites(AChaine, u"&#", [&](QString& AResultat, qsizetype AEt, qsizetype APointVirgule) {
    // The lookup goes by value and not by spelling, so "&#x3C;" and "&#0060;" both become "&lt;".
    const auto it = FDict.constFind(CodeEntiteNumerique(AChaine, AEt, APointVirgule));
    if (it != FDict.constEnd())
      AResultat += *it;
    else
      AResultat += QStringView(AChaine).mid(AEt, APointVirgule - AEt + 1);
  });
}

// ---------------------------------------------------------------------------
// TEntitesXml

TEntitesXml::TEntitesXml() { SetVal(39, QStringLiteral("&apos;")); }

// ---------------------------------------------------------------------------
// Layout routines

QString EchapperCaracteresXml(const QString& ATexte, bool AAvecGuillemets) {
  QString resultat;
  resultat.reserve(ATexte.size());
  // Each source character is handled once, so the "&" of an entity just written is not escaped
  // again. Text that is already escaped is, however: "&amp;" becomes "&amp;amp;".
  for (const QChar c : ATexte) {
    switch (c.unicode()) {
      case u'&': resultat += QStringLiteral("&amp;"); break;
      case u'<': resultat += QStringLiteral("&lt;"); break;
      case u'>': resultat += QStringLiteral("&gt;"); break;
      case u'"':
        if (AAvecGuillemets)
          resultat += QStringLiteral("&quot;");
        else
          resultat += c;
        break;
      default: resultat += c;
    }
  }
  return resultat;
}

QString EchapperValeurAttributXml(const QString& ATexte) {
  QString resultat;
  resultat.reserve(ATexte.size());
  const qsizetype taille = ATexte.size();
  for (qsizetype i = 0; i < taille; ++i) {
    const char16_t c = ATexte[i].unicode();
    switch (c) {
      case u'&': resultat += QStringLiteral("&amp;"); continue;
      case u'<': resultat += QStringLiteral("&lt;"); continue;
      case u'>': resultat += QStringLiteral("&gt;"); continue;
      case u'"': resultat += QStringLiteral("&quot;"); continue;
      // An XML parser turns a literal tab or line break in an attribute value into a space;
      // written as numeric references, they survive the reading.
      case u'\t': resultat += QStringLiteral("&#9;"); continue;
      case u'\n': resultat += QStringLiteral("&#10;"); continue;
      case u'\r': resultat += QStringLiteral("&#13;"); continue;
      default: break;
    }
    // Whole pairs must be recognised before the next test, which refuses any surrogate. The
    // increment below steps over the low half, so that it is not then taken for a lone one.
    if (QChar::isHighSurrogate(c) && i + 1 < taille && QChar::isLowSurrogate(ATexte[i + 1].unicode())) {
      resultat += ATexte[i];
      resultat += ATexte[++i];
    } else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c)) {
      resultat += u'?';
    } else {
      resultat += QChar(c);
    }
  }
  return resultat;
}

QString DecoderEntites(const QString& ATexte, const TEntitesSgml& AEntites, bool AGarderAscii) {
  // Every "&" left begins a valid numeric entity.
  const QString numerique = AEntites.RemplacerNomsEntitesParCodes(ATexte);
  // Set once an entity below 128 has been kept; only then is there a number that may need its name
  // back.
  bool gardee = false;
  const QString resultat =
      RemplacerEntites(numerique, u"&#", [&](QString& AResultat, qsizetype AEt, qsizetype APointVirgule) {
        // A code given by the table may pass FFFF; one written in the text may not.
        const QString nombre = numerique.mid(AEt + 2, APointVirgule - AEt - 2);
        bool lu = false;
        // Plain decimals are read here; other spellings such as "x3C" fail and go to
        // CodeEntiteNumerique. A table code above 10FFFF also passes here, and AjouterCaractere
        // then writes the replacement character for it.
        const uint32_t code = nombre.toUInt(&lu);
        const uint32_t caractere = lu ? code : CodeEntiteNumerique(numerique, AEt, APointVirgule);
        if (AGarderAscii && caractere < 128) {
          AResultat += QStringView(numerique).mid(AEt, APointVirgule - AEt + 1);
          gardee = true;
        } else {
          AjouterCaractere(AResultat, caractere);
        }
      });
  // Without kept entities the result must not be scanned again: "&amp;#233;" decodes to the text
  // "&#233;", whose "&#" is now ordinary characters. With kept ones, a decoded character is 128 or
  // above and cannot form a new "&".
  return gardee ? AEntites.RemplacerCodesEntitesParNoms(resultat) : resultat;
}

QString EncoderCaracteresHorsEncodage(const QString& ATexte, const TEncodage* AEncodage,
                                      const TEntitesSgml& AEntites) {
  const TEncodage* encodage = AEncodage ? AEncodage : TEncodage::ANSI();
  // One pass, left to right. A character the encoding does not give back is
  // replaced by its entity wherever it stands, as is every later occurrence;
  // a character whose entity would hold it again stops the encoding of new
  // characters (those already met are still replaced). Each distinct
  // character is converted once.
  QHash<uint32_t, QString> remplaces;
  QHash<uint32_t, bool> representables;
  bool arrete = false;
  QString resultat;
  resultat.reserve(ATexte.size());
  for (qsizetype i = 0; i < ATexte.size();) {
    qsizetype longueur;
    const uint32_t code = CaractereEn(ATexte, i, longueur);
    const QStringView caractere = QStringView(ATexte).mid(i, longueur);
    i += longueur;
    // Looked up before the stop flag is tested, because characters already replaced go on being
    // replaced after the stop.
    if (const auto remplace = remplaces.constFind(code); remplace != remplaces.constEnd()) {
      resultat += *remplace;
      continue;
    }
    if (!arrete) {
      auto representable = representables.constFind(code);
      if (representable == representables.constEnd()) {
        const QString seul = caractere.toString();
        // The encoding can carry the character if converting it alone gives it back unchanged. The
        // answer is stored by code, so a repeated character costs only a lookup.
        representable = representables.insert(code, ConvertirParEncodage(seul, encodage) == seul);
      }
      if (!*representable) {
        const QString entite = AEntites.EntiteDuCaractere(code);
        // If the table gives "é" itself as the entity of "é", "àé à€" in ASCII becomes "&#224;é
        // &#224;€": "é" sets the stop, the second "à" is already known, and "€" is no longer
        // examined.
        if (entite.contains(caractere)) {
          arrete = true;
        } else {
          remplaces.insert(code, entite);
          resultat += entite;
          continue;
        }
      }
    }
    resultat += caractere;
  }
  return resultat;
}

QString SautsDeLigneEnBr(const QString& ATexte) {
  // The replacement works in place, hence the copy. A lone CR or LF gets no "<br>".
  QString resultat = ATexte;
  return resultat.replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
}

QString AjusterSautsDeLigne(const QString& ATexte, TTextLineBreakStyle AStyle) {
  const QString saut = Separateur(AStyle);
  QString resultat;
  resultat.reserve(ATexte.size() + ATexte.size() / 8);
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte[i];
    if (c == u'\r') {
      resultat += saut;
      // Skips the LF of a CR LF so that it counts as one break. "a\r\r\nb" still gives two: the
      // first CR stands alone, the second takes the LF.
      if (i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      resultat += saut;
    } else {
      resultat += c;
    }
  }
  return resultat;
}

QString AjusterSautsDeLigneDefaut(const QString& ATexte) {
  return AjusterSautsDeLigne(ATexte, TTextLineBreakStyle::tlbsCRLF);
}

QString CouperLignes(const QString& ATexte, const QString& ASeparateur, int32_t ALargeur) {
  // The length is that of the whole text, separators included; the test also keeps a zero width
  // away from the division below.
  if (ALargeur < 1 || ATexte.size() <= ALargeur) return ATexte;
  // Cut line by line, without recursion: a long text has many lines.
  QString resultat;
  resultat.reserve(ATexte.size() + ATexte.size() / ALargeur * (ASeparateur.size() + 1));
  qsizetype debut = 0;
  for (;;) {
    // An empty separator would be found at debut each time without moving forward, so the loop
    // would never end. Instead the whole text is taken as one line, and the cuts insert nothing.
    const qsizetype fin = ASeparateur.isEmpty() ? -1 : ATexte.indexOf(ASeparateur, debut);
    const QStringView ligne = QStringView(ATexte).mid(debut, fin < 0 ? -1 : fin - debut);
    CouperLigne(ligne, ASeparateur, ALargeur, resultat);
    // Leaving before the separator is added means the separators of the text are copied exactly,
    // neither added nor lost. After a final separator, one last empty line is handled and adds
    // nothing.
    if (fin < 0) break;
    resultat += ASeparateur;
    debut = fin + ASeparateur.size();
  }
  return resultat;
}

QString CouperLignesStyle(const QString& ATexte, int32_t ALargeur, TTextLineBreakStyle AStyle) {
  return CouperLignes(ATexte, Separateur(AStyle), ALargeur);
}

QString CouperLignesDefaut(const QString& ATexte, int32_t ALargeur) {
  return CouperLignes(ATexte, QStringLiteral("\r\n"), ALargeur);
}

KS_CLASSE_DEFINIE(TEntitesSgml)
KS_CLASSE_DEFINIE(TEntitesXml)

}  // namespace ks
