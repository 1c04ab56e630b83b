// Fuzz target of the reading of a language module's texts ("CHAINES"): any
// bytes read into a table or are refused with an exception; the table holds
// each name once (any case), and its translations, written back as elements,
// read again to the same names and texts.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/EntitesCaracteres.h"
#include "core/translation/Traduction.h"

KS_FUZZ(Traduction) {
  using namespace ks;
  TTableTraductions table;
  try {
    LireChaines(table, fuzz::Octets(Donnees, Taille));
  } catch (const Exception&) {
    return;
  }
  QByteArray ecrit = "<chaines>\n";
  for (const auto& traduction : table.Articles()) {
    KS_FUZZ_VERIFIER(table.ChercherTraduction(traduction->FCle) == traduction.get());
    // Texts that UTF-8 cannot carry (a lone surrogate from an entity) do not
    // come back; nor does a line break given as an entity stay alone.
    if (!traduction->FCle.isValidUtf16() || !traduction->FValeur.isValidUtf16()) return;
    ecrit += (QStringLiteral("  <chaine cle=\"") + traduction->FCle.toHtmlEscaped() + QStringLiteral("\">") +
              traduction->FValeur.toHtmlEscaped() + QStringLiteral("</chaine>\n"))
                 .toUtf8();
  }
  TTableTraductions relue;
  LireChaines(relue, ecrit);
  KS_FUZZ_VERIFIER(relue.NombreArticles() == table.NombreArticles());
  for (int32_t i = 0; i < table.NombreArticles(); ++i) {
    const TTraduction& lue = *table.Articles()[size_t(i)];
    const TTraduction& encore = *relue.Articles()[size_t(i)];
    KS_FUZZ_VERIFIER(encore.FCle == lue.FCle);
    KS_FUZZ_VERIFIER(encore.FValeur == AjusterSautsDeLigneDefaut(lue.FValeur));
  }
}

KS_FUZZ_GRAINES(Traduction) {
  Graines.append(QByteArray("<chaines>\n  <chaine cle=\"A_RS_B\">Texte &amp; suite</chaine>\n  <chaine cle=\"A_RS_Vide\"/>\n"
                            "  <chaine cle=\"A_RS_Lignes\">un\r\ndeux</chaine>\n</chaines>\n"));
  Graines.append(QByteArray("<chaine cle=\"x\">&#233;&#x20AC;&lt;&gt;&quot;&apos;&#10;</chaine><chaine cle=\"X\">doublon</chaine>"));
  Graines.append(QByteArray("<chaine cle=\"sans fin\">texte <chaine cle=\"autre\"/>"));
}
