// Fuzz target of the reading of declarations over any bytes, in resource
// mode: the input is the main declaration and one file declaration,
// separated by the first NUL byte (the second alone when there is none,
// under a fixed main declaration), each file it names being served with its
// right value. A load either raises one of the program's exceptions or gives
// a table whose every entry is found again by its name (in any case) and
// numbered in declaration order; loading the same bytes again gives the same
// table.
#include <map>
#include <memory>

#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "http/webfiles/DeclarationFichiersInternet.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace {

class TDeclarationRessourcesFuzz : public ks::TDeclarationFichiersInternet {
  KS_CLASSE(TDeclarationRessourcesFuzz, ks::TDeclarationFichiersInternet)
 public:
  TDeclarationRessourcesFuzz(const QByteArray& APrincipale, const QByteArray& ADeclaration)
      : ks::TDeclarationFichiersInternet(QStringLiteral("main.xml"), QString(), QStringLiteral("F")),
        FPrincipale(APrincipale),
        FDeclaration(ADeclaration) {}

 protected:
  bool LireRessource(const QString& ANomRessource, QByteArray& AOctets) const override {
    if (ANomRessource == QLatin1String("F_MAIN_XML"))
      AOctets = FPrincipale;
    else if (ANomRessource == QLatin1String("F_D_XML"))
      AOctets = FDeclaration;
    else if (ANomRessource.endsWith(QLatin1String("_ABSENT")))
      return false;
    else
      AOctets = ANomRessource.toUtf8();
    return true;
  }
  void VerifierFichiers() override {}

 private:
  QByteArray FPrincipale;
  QByteArray FDeclaration;
};

QStringList TableFuzz(const QByteArray& APrincipale, const QByteArray& ADeclaration, bool& ALue) {
  using namespace ks;
  QStringList table;
  ALue = false;
  try {
    auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationRessourcesFuzz>(APrincipale, ADeclaration);
    uint32_t precedent = 0;
    for (const auto& fichier : declarations->Fichiers()) {
      KS_FUZZ_VERIFIER(declarations->TrouverFichier(fichier->NomFichier()) == fichier.get());
      KS_FUZZ_VERIFIER(declarations->TrouverFichier(fichier->NomFichier().toUpper()) == fichier.get() ||
                       fichier->NomFichier().toUpper().toLower() != fichier->NomFichier().toLower());
      KS_FUZZ_VERIFIER(fichier->Numero() > precedent);
      precedent = fichier->Numero();
      table << fichier->NomFichier() + u'|' + fichier->CRC() + u'|' + QString::number(fichier->Numero());
    }
    table << declarations->ListeFichiersManquants() << declarations->ListeFichiersAlteres();
    ALue = true;
  } catch (const Exception&) {
    // Refused: a malformed value, a declaration that is not XML, a space twice.
  }
  return table;
}

}  // namespace

KS_FUZZ(DeclarationFichiersInternet) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const qsizetype nul = octets.indexOf('\0');
  const QByteArray declaration = nul < 0 ? octets : octets.mid(nul + 1);
  const QByteArray principale =
      nul < 0 ? "<declarations><espace valeur=\"1\" groupe=\"G\">A</espace><espace valeur=\"2\">B</espace>"
                "<declaration CRC=\"" +
                    TProtectionCRCFichierRessource::CRC32ProtegeOctets(declaration).toUtf8() +
                    "\">D.xml</declaration></declarations>"
              : octets.left(nul);
  bool lue = false;
  const QStringList table = TableFuzz(principale, declaration, lue);
  bool relue = false;
  KS_FUZZ_VERIFIER(TableFuzz(principale, declaration, relue) == table && relue == lue);
}

KS_FUZZ_GRAINES(DeclarationFichiersInternet) {
  using ks::TProtectionCRCFichierRessource;
  const QByteArray valeur = TProtectionCRCFichierRessource::CRC32ProtegeOctets("F_F_JS").toUtf8();
  Graines.append("<fichiers regroupementJS=\"g.js\"><fichier espace=\"TOUS - B\"><nom CRC=\"" + valeur +
                 "\">f.js</nom></fichier><fichier espace=\"G + B\" debug=\"false\"><pour produit=\"P\" espace=\"A\"/>"
                 "<nom CRC=\"" + valeur + "\">F.JS</nom></fichier></fichiers>");
  Graines.append("<fichiers commande=\"regrouper\"><fichier espace=\"A\"><nom>g_PLUS_h.js</nom><nom CRC=\"" +
                 valeur.toLower() + "\">x.css</nom></fichier></fichiers>");
  Graines.append(QByteArray("<declarations><produit nom=\"P\"/><espace valeur=\"x\">A</espace>"
                            "<declaration>D.xml</declaration></declarations>\0<fichiers><fichier produit=\"P\">"
                            "<nom CRC=\"00\">y_ABSENT</nom></fichier></fichiers>",
                            189));
  Graines.append("<fichiers><fichier");
}
