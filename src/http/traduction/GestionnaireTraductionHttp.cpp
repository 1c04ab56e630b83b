/*
 * Composes, escapes and keeps the translations script of each space. GetPage and GetCRC32 both go
 * through Valeur, which returns the kept script or has the derived class fill FPage by calls of
 * Ajouter, then stores the result with its CRC-32. FPage is the one buffer of a manager, so a
 * build must not ask the same manager for another space's script. The shared components' table is
 * included twice, first for the resource strings, then for the rows that tie each string to a key
 * and a script.
 */
#include "http/traduction/GestionnaireTraductionHttp.h"

#include "core/objects/ChainesRessources.h"
#include "core/system/Mathematique.h"

namespace ks {

// This first pass must come before the table below, which takes the addresses of the strings it
// makes.
#define KS_TEXTE_COMPOSANT(Composant_, Cle_, Nom_, Texte_) KS_CHAINE_RESSOURCE(GestionnaireTraductionHttp, Nom_, Texte_)
#include "http/traduction/TextesComposantsWeb.def"
#undef KS_TEXTE_COMPOSANT

namespace {

// Which script brings a component's entries in.
enum class TComposantWeb : uint8_t {
  ObjetApplicationConsoles,
  ObjetMessageOuConfirmation,  // ObjetMessage, or else FenetreModale_InformationConfirmation
  ObjetListe,
  ObjetTreeView,
  ObjetFenetre,
  ObjetFenetre_Impression,
  ObjetFenetre_SelecteurCouleur,
  ObjetFenetre_GenerationPdf,
  ObjetScroll,
  ObjetWAI,
  ObjetInputFile,
  ObjetInterface,
  // Kept apart from ObjetMessageOuConfirmation for the rows that
  // FenetreModale_InformationConfirmation alone must not bring in.
  ObjetMessage,
  ObjetConnexionConsole,
  Toujours,
};

struct TEntreeComposantWeb {
  TComposantWeb Composant;
  const char16_t* Cle;
  // The address of the resource string, not its text: the text is read when a script is built.
  const TChaineRessource* Texte;
};

// The empty u"" joined to the key's literal makes the whole a UTF-16 literal. The first column
// must be the name of a TComposantWeb value.
#define KS_TEXTE_COMPOSANT(Composant_, Cle_, Nom_, Texte_) \
  {TComposantWeb::Composant_, u"" Cle_, &GestionnaireTraductionHttp_RS_##Nom_},
const TEntreeComposantWeb cTextesComposantsWeb[] = {
#include "http/traduction/TextesComposantsWeb.def"
};
#undef KS_TEXTE_COMPOSANT

bool ComposantPresent(TComposantWeb AComposant, const QStringList& AListe) {
  switch (AComposant) {
    case TComposantWeb::Toujours: return true;
    case TComposantWeb::ObjetMessageOuConfirmation:
      return AListe.contains(QLatin1String("ObjetMessage")) ||
             AListe.contains(QLatin1String("FenetreModale_InformationConfirmation"));
    case TComposantWeb::ObjetApplicationConsoles: return AListe.contains(QLatin1String("ObjetApplicationConsoles"));
    case TComposantWeb::ObjetListe: return AListe.contains(QLatin1String("ObjetListe"));
    case TComposantWeb::ObjetTreeView: return AListe.contains(QLatin1String("ObjetTreeView"));
    case TComposantWeb::ObjetFenetre: return AListe.contains(QLatin1String("ObjetFenetre"));
    case TComposantWeb::ObjetFenetre_Impression: return AListe.contains(QLatin1String("ObjetFenetre_Impression"));
    case TComposantWeb::ObjetFenetre_SelecteurCouleur:
      return AListe.contains(QLatin1String("ObjetFenetre_SelecteurCouleur"));
    case TComposantWeb::ObjetFenetre_GenerationPdf: return AListe.contains(QLatin1String("ObjetFenetre_GenerationPdf"));
    case TComposantWeb::ObjetScroll: return AListe.contains(QLatin1String("ObjetScroll"));
    case TComposantWeb::ObjetWAI: return AListe.contains(QLatin1String("ObjetWAI"));
    case TComposantWeb::ObjetInputFile: return AListe.contains(QLatin1String("ObjetInputFile"));
    case TComposantWeb::ObjetInterface: return AListe.contains(QLatin1String("ObjetInterface"));
    case TComposantWeb::ObjetMessage: return AListe.contains(QLatin1String("ObjetMessage"));
    case TComposantWeb::ObjetConnexionConsole: return AListe.contains(QLatin1String("ObjetConnexionConsole"));
  }
  // Reached only for a value outside the enumeration; a new component needs its own case above, or
  // its rows never appear.
  return false;
}

}  // namespace

QString EchapperTexteTraduction(const QString& ATexte) {
  QString texte = ATexte;
  // The pair goes first: taken one by one, its two characters would give two line breaks.
  texte.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
  // A line break of one character would end the script's string as well.
  texte.replace(u'\r', QLatin1String("\\n"));
  texte.replace(u'\n', QLatin1String("\\n"));
  // Every quote gets a backslash, even one that had it: \" becomes \\" here, and the next
  // replacement brings it back to \".
  texte.replace(u'"', QLatin1String("\\\""));
  // A quote the text had escaped already keeps its one backslash.
  texte.replace(QLatin1String("\\\\\""), QLatin1String("\\\""));
  return texte;
}

TGestionnaireTraductionHttp::TGestionnaireTraductionHttp(TListeFichiersJs AListeFichiersJs)
    : FListeFichiersJs(std::move(AListeFichiersJs)) {}

QString TGestionnaireTraductionHttp::GetPage(uint8_t AEspace) {
  const TypeValeurTraduction* valeur = Valeur(AEspace);
  return valeur ? valeur->Valeur : QString();
}

QString TGestionnaireTraductionHttp::GetCRC32(uint8_t AEspace) {
  const TypeValeurTraduction* valeur = Valeur(AEspace);
  return valeur ? valeur->CRC32 : QString();
}

const TGestionnaireTraductionHttp::TypeValeurTraduction* TGestionnaireTraductionHttp::Valeur(uint8_t AEspace) {
  // Asked at each request and before the search, so a refused space never gets an entry in the
  // map.
  if (!EspaceTraduit(AEspace)) return nullptr;
  const auto trouvee = FValeursTraductions.find(AEspace);
  if (trouvee != FValeursTraductions.end()) return &trouvee->second;
  // A build that raises keeps nothing: the next request builds the script again.
  FPage.clear();
  ConstruirePage(AEspace);
  // The value is computed once, on the finished script, so that the two stay in step.
  TypeValeurTraduction valeur{FPage, QString::number(TMethodesMathematique::Crc32(FPage))};
  FPage.clear();
  // The pointer stays good when other spaces are added, since a std::map does not move its
  // elements.
  return &FValeursTraductions.emplace(AEspace, std::move(valeur)).first->second;
}

void TGestionnaireTraductionHttp::Ajouter(const QString& ACle, const QString& ATexte) {
  // Only the text is escaped; the key is written as it is and must hold no double quote.
  FPage += QLatin1String("GTraductions.add(\"") + ACle + QLatin1String("\", \"") + EchapperTexteTraduction(ATexte) +
           QLatin1String("\");\r\n");
}

QStringList TGestionnaireTraductionHttp::GetListeFichiersJs(uint8_t AEspace) const {
  // Calling an empty std::function would raise, hence the test.
  return FListeFichiersJs ? FListeFichiersJs(AEspace) : QStringList();
}

// The space plays no part here: the list alone decides. One pass over the table gives its order
// and adds a row at most once.
void TGestionnaireTraductionHttp::AjouterTraductionsComposants(uint8_t, const QStringList& AListe) {
  for (const TEntreeComposantWeb& entree : cTextesComposantsWeb)
    if (ComposantPresent(entree.Composant, AListe)) Ajouter(QString::fromUtf16(entree.Cle), (*entree.Texte)());
}

KS_CLASSE_DEFINIE(TGestionnaireTraductionHttp)

}  // namespace ks
