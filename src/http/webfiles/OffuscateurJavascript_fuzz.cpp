// Fuzz target of the tokenizer and the minifier over any bytes: the first
// byte gives the longest line of the line breaking (its low six bits, 0: no
// breaking), the rest is the file. Without options the tokens and the text
// written give the file back, its line ends as CR LF, up to an unfinished
// string, comment or regular expression at the end (dropped, and only it);
// with every option nothing breaks, and a style sheet without comments only
// gains line breaks.
#include <memory>

#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "core/text/Chaines.h"
#include "core/text/FluxTexte.h"
#include "http/webfiles/OffuscateurJavascript.h"
#include "http/webfiles/ParseurCodeJs.h"

namespace {

// The text's lines joined by CR LF, without a final break.
QString LignesCrLfFuzz(QString ATexte) {
  ATexte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (ATexte.endsWith(u'\n')) ATexte.chop(1);
  return ATexte.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// AEcrit is AAttendu, or its beginning when what follows is blanks and line
// ends, then the opening of a string, a comment or a regular expression.
bool EstAttenduOuTronque(const QString& AEcrit, const QString& AAttendu) {
  if (AEcrit == AAttendu) return true;
  if (!AAttendu.startsWith(AEcrit)) return false;
  qsizetype i = AEcrit.size();
  while (i < AAttendu.size() && QStringView(u" \t\r\n").contains(AAttendu[i])) ++i;
  return i < AAttendu.size() && QStringView(u"\"'/").contains(AAttendu[i]);
}

}  // namespace

KS_FUZZ(OffuscateurJavascript) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const int32_t maximum = octets.isEmpty() ? 0 : uint8_t(octets[0]) & 0x3F;
  const QByteArray fichier = octets.mid(1);

  // The tokenizer over the file's bytes (Windows-1252 without a mark).
  for (const bool doubleBarre : {true, false}) {
    TParseurCodeJs parseur(true);
    parseur.DoubleSlashEstCommentaire = doubleBarre;
    TMemoryStream flux;
    flux.Write(fichier.constData(), int32_t(fichier.size()));
    parseur.SetFichier(QStringLiteral("fuzz.js"), &flux);
    QString ecrit;
    for (bool lu = parseur.AllerAuDebut(); lu; lu = parseur.Avancer()) {
      KS_FUZZ_VERIFIER(parseur.GenreToken() != TypeGenreTokenJs::FIN);
      KS_FUZZ_VERIFIER(parseur.NbPreLignes() <= 1);
      KS_FUZZ_VERIFIER(!parseur.Token().isEmpty() || parseur.GenreToken() == TypeGenreTokenJs::VIDE);
      if (parseur.NbPreLignes() > 0) ecrit += QStringLiteral("\r\n");
      ecrit += parseur.PreToken() + parseur.Token();
    }
    KS_FUZZ_VERIFIER(parseur.GenreToken() == TypeGenreTokenJs::FIN);
    QString lu;
    LireTexteFlux(flux, lu, nullptr);
    KS_FUZZ_VERIFIER(EstAttenduOuTronque(ecrit, LignesCrLfFuzz(lu)));
  }

  // The minifier over the file read as UTF-8.
  TMemoryStream entree;
  entree.Write(fichier.constData(), int32_t(fichier.size()));
  QString texte;
  {
    TOffuscateurJavascript offuscateur(TypeLangageOffuscation::TLO_Javascript, nullptr);
    const std::unique_ptr<TMemoryStream> sortie = offuscateur.OffuscerStream(QStringLiteral("fuzz.js"), entree, 0, {});
    const QByteArray ecrit(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size()));
    KS_FUZZ_VERIFIER(ecrit.startsWith("\xEF\xBB\xBF"));
    LireTexteFlux(entree, texte, TEncodage::UTF8());
    // Compared as UTF-8 both ways: a lone surrogate has no UTF-8 form.
    KS_FUZZ_VERIFIER(EstAttenduOuTronque(QString::fromUtf8(ecrit.mid(3)),
                                         QString::fromUtf8(TEncodage::UTF8()->GetBytes(LignesCrLfFuzz(texte)))));
  }
  const TypeOptionsOffuscation toutes{
      TypeOptionOffuscation::TOO_SupprimerCommentaires, TypeOptionOffuscation::TOO_SupprimerCaracteresInutile,
      TypeOptionOffuscation::TOO_SupprimerAssert, TypeOptionOffuscation::TOO_SupprimerZoneDEBUG};
  for (const TypeLangageOffuscation langage :
       {TypeLangageOffuscation::TLO_Javascript, TypeLangageOffuscation::TLO_Css}) {
    TOffuscateurJavascript offuscateur(langage, nullptr);
    QString identique, resultat;
    offuscateur.OffuscerChaine(texte, QStringLiteral("fuzz"), identique, 0, {});
    KS_FUZZ_VERIFIER(EstAttenduOuTronque(identique, LignesCrLfFuzz(texte)));
    offuscateur.OffuscerChaine(texte, QStringLiteral("fuzz"), resultat, maximum, toutes);
    if (langage == TypeLangageOffuscation::TLO_Css && !texte.contains(QStringLiteral("/*")))
      KS_FUZZ_VERIFIER(QString(resultat).remove(QStringLiteral("\r\n")) ==
                       QString(identique).remove(QStringLiteral("\r\n")));
  }
}

KS_FUZZ_GRAINES(OffuscateurJavascript) {
  const auto graine = [&](char AMaximum, const QByteArray& AFichier) { Graines.append(AMaximum + AFichier); };
  graine(20, "function f(a) {\n  assert(a > 0);\n  var s = 'x\\'y' + \"z\"; // c\n  return a / 2;\n}\n");
  graine(0, "/*[IF DEBUG]*/trace();/*[ENDIF DEBUG]*//*[IF DEBUG]*/x();/*[ENDIF DEBUG]*/\r\nvar r = /a\\/b/g;\r\n");
  graine(30, "a { background: url(//x/y.png); }\n/* c */ b  {  color : red ; }\n");
  graine(8, "if (a) b(); else if (c) {\n\td(x.assert(1), assert(2)\n}\n0xFFgh 1..2 3.toString 1.5e-3 'abc");
  graine(0, "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9 = 1; /* non ferm\xC3\xA9");
  graine(12, QByteArray("\xFF\xFE", 2) + QByteArray("a\0=\0/\0b\0", 8));
  graine(1, QByteArray("x = '\\\\\\'\0\r\r\n\n", 13));
}
