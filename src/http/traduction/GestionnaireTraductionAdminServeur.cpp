/*
 * Builds the translated texts of the administration console's pages, each stored under a
 * "group.key" name. The two .def lists are included twice with different macros: first to declare
 * the resource strings, then to fill tables that point to them, which keeps both in step.
 * ConstruirePage leads to ConstruireTraductions, which adds the component texts, then the
 * console's, then the product window's. The kind of a console entry decides whether its text is
 * used as it stands, formatted with a name, or requested from the product through
 * TraductionProduit. The HTTP server's name is worked out once, in the constructor, and reused for
 * each page.
 */
#include "http/traduction/GestionnaireTraductionAdminServeur.h"

#include "core/application/InformationApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// Message of the ENotImplemented raised by DemanderTraductionProduit when TraductionProduit finds
// no text for a key.
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, SurchargeAbsente,
                    "Surcharge traduction absente, aurait dû être redéfinie au niveau produit")

// The console's texts and the product window's.
#define KS_TEXTE_CONSOLE(Groupe_, Cle_, Nom_, Genre_, Texte_) \
  KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Nom_, Texte_)
#define KS_CLE_CONSOLE(Groupe_, Cle_, Genre_)
#define KS_TEXTE_FENETRE_PRODUIT KS_TEXTE_CONSOLE
#include "http/traduction/TextesConsoleAdminServeur.def"
#include "http/traduction/TextesFenetreProduit.def"
#undef KS_TEXTE_CONSOLE
#undef KS_CLE_CONSOLE
#undef KS_TEXTE_FENETRE_PRODUIT

// The start-of-year message: its three sentences, the first with the
// product's name, joined by the script's line breaks.
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, zoneBase_messagePreparerRentree1,
                    "%s stocke dans un seul fichier toutes les données nécessaires pour compléter la base de la "
                    "prochaine année scolaire.")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, zoneBase_messagePreparerRentree2,
                    "Ces données pourront être exploitées par tous les utilisateurs au travers de nouvelles commandes.")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, zoneBase_messagePreparerRentree3,
                    "Selon le contenu de votre base, cette opération peut prendre plusieurs minutes.")

// The product layer's texts.
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_fenetreSaisieMdpSPR_labelExplicatif,
                    "La mise en service de la base nécessite la définition d'un mot de passe permettant au SPR de se "
                    "connecter à la base via un client Kalostrennium.")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_pageDemarrage_instructionRecupererBase6Deb,
                    "Sur le client Kalostrennium, activez la commande ")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_zoneBaseCouranteDetail_professeurs, "enseignants")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_zoneBaseCouranteDetail_classes, "promotions")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_zoneBaseCouranteDetail_groupes, "regroupements")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_zoneBaseCouranteDetail_eleves, "étudiants")
KS_CHAINE_RESSOURCE(GestionnaireTraductionAdminServeur, Produit_zoneBaseCouranteDetail_absences,
                    "absences d'étudiants")

namespace {

// The macros below paste the kind written in the .def lists after TGenreTexteConsole::, so
// renaming a value here means renaming it in those lists. AjouterTraductionsConsole needs a case
// for each kind; an entry whose kind has none would be left out of the page.
enum class TGenreTexteConsole : uint8_t { Texte, FormatProduit, FormatServeurHttp, Produit, ServeurHttp, PreparerRentree };

// One line of a .def list. Texte, FormatProduit and FormatServeurHttp entries dereference the
// Texte pointer, so they must be written with KS_TEXTE_CONSOLE; KS_CLE_CONSOLE leaves it null.
struct TEntreeTexteConsole {
  const char16_t* Groupe;
  const char16_t* Cle;
  TGenreTexteConsole Genre;
  const TChaineRessource* Texte;  // nil for the kinds without text
};

// The empty u"" joined to the stringised argument makes the whole literal UTF-16, as the char16_t
// pointers require. The name is pasted after _RS_ to reach the resource declared by the first
// inclusion, so the same Nom_ must serve in both passes.
#define KS_TEXTE_CONSOLE(Groupe_, Cle_, Nom_, Genre_, Texte_) \
  {u"" #Groupe_, u"" #Cle_, TGenreTexteConsole::Genre_, &GestionnaireTraductionAdminServeur_RS_##Nom_},
#define KS_CLE_CONSOLE(Groupe_, Cle_, Genre_) {u"" #Groupe_, u"" #Cle_, TGenreTexteConsole::Genre_, nullptr},
#define KS_TEXTE_FENETRE_PRODUIT KS_TEXTE_CONSOLE
const TEntreeTexteConsole cTextesConsoleAdminServeur[] = {
#include "http/traduction/TextesConsoleAdminServeur.def"
};
// These entries go through no switch on their kind: ConstruireTraductions reads the text of each
// one directly, so each needs a text, and a %s in it would stay as written.
const TEntreeTexteConsole cTextesFenetreProduit[] = {
#include "http/traduction/TextesFenetreProduit.def"
};
#undef KS_TEXTE_CONSOLE
#undef KS_CLE_CONSOLE
#undef KS_TEXTE_FENETRE_PRODUIT

// The dot makes the key the page looks up: group zoneBaseCouranteDetail and key classes give
// "zoneBaseCouranteDetail.classes". The keys of cTextesProduitConsole must be spelled in this same
// joined form.
QString CleTexteConsole(const TEntreeTexteConsole& AEntree) {
  return QString::fromUtf16(AEntree.Groupe) + u'.' + QString::fromUtf16(AEntree.Cle);
}

struct TTexteProduitConsole {
  const char16_t* Cle;
  const TChaineRessource* Texte;
};
// Answers for the console entries of kind Produit. An entry of that kind with no line here makes
// the building of the page fail with ENotImplemented.
const TTexteProduitConsole cTextesProduitConsole[] = {
    {u"fenetreSaisieMdpSPR.labelExplicatif", &GestionnaireTraductionAdminServeur_RS_Produit_fenetreSaisieMdpSPR_labelExplicatif},
    {u"pageDemarrage.instructionRecupererBase6Deb",
     &GestionnaireTraductionAdminServeur_RS_Produit_pageDemarrage_instructionRecupererBase6Deb},
    {u"zoneBaseCouranteDetail.professeurs", &GestionnaireTraductionAdminServeur_RS_Produit_zoneBaseCouranteDetail_professeurs},
    {u"zoneBaseCouranteDetail.classes", &GestionnaireTraductionAdminServeur_RS_Produit_zoneBaseCouranteDetail_classes},
    {u"zoneBaseCouranteDetail.groupes", &GestionnaireTraductionAdminServeur_RS_Produit_zoneBaseCouranteDetail_groupes},
    {u"zoneBaseCouranteDetail.eleves", &GestionnaireTraductionAdminServeur_RS_Produit_zoneBaseCouranteDetail_eleves},
    {u"zoneBaseCouranteDetail.absences", &GestionnaireTraductionAdminServeur_RS_Produit_zoneBaseCouranteDetail_absences},
};

}  // namespace

// Without application information FNomServeurHttp stays empty, and the texts that quote it are
// still added, with nothing in the name's place.
TGestionnaireTraductionAdminServeur::TGestionnaireTraductionAdminServeur(TListeFichiersJs AListeFichiersJs,
                                                                         IInformationApplication* AInformationApplication)
    : TGestionnaireTraductionHttp(std::move(AListeFichiersJs)), FInformationApplication(AInformationApplication) {
  // The product's HTTP server, by the title the application information gives it.
  if (FInformationApplication)
    FNomServeurHttp = FInformationApplication->LibelleVersionAutre(
        FInformationApplication->Version(), 0, cLibelleAvecTitre, TypeGenreApplicationQuarn::GAQ_ServeurHttp,
        FInformationApplication->GenreProduit());
}

TGestionnaireTraductionAdminServeur::~TGestionnaireTraductionAdminServeur() = default;

bool TGestionnaireTraductionAdminServeur::EspaceTraduit(uint8_t AEspace) {
  return AEspace == uint8_t(TypeAccesAdminServeur::Console_AdminServeur);
}

// The same number selects the space and its script files, so the component texts added match the
// page being built.
void TGestionnaireTraductionAdminServeur::ConstruirePage(uint8_t AEspace) {
  ConstruireTraductions(TypeAccesAdminServeur(AEspace), GetListeFichiersJs(AEspace));
}

// Default answer for a class that brings no product texts: the result is emptied and false makes
// DemanderTraductionProduit raise.
bool TGestionnaireTraductionAdminServeur::TraductionProduit(const QString&, QString& ATexte) {
  ATexte.clear();
  return false;
}

// Raises rather than returning an empty text, so a forgotten product key stops the page instead of
// leaving a blank label. AjouterTraductionsConsole does not catch it, and the entries after that
// key are not added.
QString TGestionnaireTraductionAdminServeur::DemanderTraductionProduit(const QString& ACle) {
  QString texte;
  if (!TraductionProduit(ACle, texte)) throw ENotImplemented(GestionnaireTraductionAdminServeur_RS_SurchargeAbsente());
  return texte;
}

void TGestionnaireTraductionAdminServeur::AjouterTraductionsConsole() {
  // Read again at each build, unlike FNomServeurHttp; empty when there is no application
  // information.
  const QString produit = FInformationApplication ? FInformationApplication->NomProduit() : QString();
  for (const TEntreeTexteConsole& entree : cTextesConsoleAdminServeur) {
    const QString cle = CleTexteConsole(entree);
    switch (entree.Genre) {
      // The resource is called here, while the page is built, and not when the table is
      // initialised; the table holds only its address.
      case TGenreTexteConsole::Texte: Ajouter(cle, (*entree.Texte)()); break;
      case TGenreTexteConsole::FormatProduit: Ajouter(cle, Format((*entree.Texte)(), produit)); break;
      case TGenreTexteConsole::FormatServeurHttp: Ajouter(cle, Format((*entree.Texte)(), FNomServeurHttp)); break;
      // The joined key serves twice, to find the product's text and to name the entry.
      case TGenreTexteConsole::Produit: Ajouter(cle, DemanderTraductionProduit(cle)); break;
      case TGenreTexteConsole::ServeurHttp: Ajouter(cle, FNomServeurHttp); break;
      case TGenreTexteConsole::PreparerRentree:
        Ajouter(cle, Format(GestionnaireTraductionAdminServeur_RS_zoneBase_messagePreparerRentree1(), produit) +
                         QLatin1String(" \\n ") + GestionnaireTraductionAdminServeur_RS_zoneBase_messagePreparerRentree2() +
                         QLatin1String(" \\n ") + GestionnaireTraductionAdminServeur_RS_zoneBase_messagePreparerRentree3());
        break;
    }
  }
}

// ---------------------------------------------------------------------------

void TKSGestionnaireTraductionAdminServeur::ConstruireTraductions(TypeAccesAdminServeur AGenreEspace,
                                                                  const QStringList& AListeFichiers) {
  AjouterTraductionsComposants(uint8_t(AGenreEspace), AListeFichiers);
  AjouterTraductionsConsole();
  for (const TEntreeTexteConsole& entree : cTextesFenetreProduit) Ajouter(CleTexteConsole(entree), (*entree.Texte)());
}

bool TKSGestionnaireTraductionAdminServeur::TraductionProduit(const QString& ACle, QString& ATexte) {
  // The comparison is exact, case included: "zoneBaseCouranteDetail.eleves" gives "étudiants",
  // while "eleves" alone finds nothing.
  for (const TTexteProduitConsole& texte : cTextesProduitConsole)
    if (ACle == QStringView(texte.Cle)) {
      ATexte = (*texte.Texte)();
      return true;
    }
  // Emptied on a miss so that the caller's string does not keep an earlier text beside the false
  // result.
  ATexte.clear();
  return false;
}

KS_CLASSE_DEFINIE(TGestionnaireTraductionAdminServeur)
KS_CLASSE_DEFINIE(TKSGestionnaireTraductionAdminServeur)

}  // namespace ks
