/*
 * Turns a tree of XML declarations into a table of publishable web files, then finds, opens and
 * checks those files on request. Charger reads the product, folders and spaces of the main
 * declaration, then passes each file declaration kept for the current mode down through
 * TraiterDeclaration, TraiterFichiers and TraiterFichier to AjouterFichier, with an inherited
 * filter that is copied and narrowed at each level. Two mode flags, resource or disk and debug or
 * production, are set before a load and steer both the reading and the later serving. Requests go
 * through GetFichier, which may first reload everything when those modes have changed.
 */
#include "http/webfiles/DeclarationFichiersInternet.h"

#include <QFile>

#include "core/application/OptionsWrapper.h"
#include "core/diagnostics/SortieDebogueur.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/FluxFichier.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "http/webfiles/OffuscateurJavascript.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace ks {

// DeclarationIncorrecte takes its two arguments in order: the declaration's name, then the
// parser's message.
KS_CHAINE_RESSOURCE(DeclarationFichiersInternet, FichiersManquants, "Fichiers manquants :")
KS_CHAINE_RESSOURCE(DeclarationFichiersInternet, FichiersAlteres, "Fichiers altérés :")
KS_CHAINE_RESSOURCE(DeclarationFichiersInternet, FichiersCorrompus, "Fichiers corrompus")
KS_CHAINE_RESSOURCE(DeclarationFichiersInternet, FichierManquant, "Fichier manquant : %s")
KS_CHAINE_RESSOURCE(DeclarationFichiersInternet, DeclarationIncorrecte, "Déclaration %s incorrecte : %s")

namespace {

using TCommandeDeclaration = TypeGenreCommandeFichierInternet;
using TInclusionDeclaration = TUtilitaireDeclarationFichiersInternet::TypeInclusionDebug;
using TInclusionsDeclaration = TUtilitaireDeclarationFichiersInternet::TypeInclusionsDebug;

// Works on the raw bytes of the set, one bit per space number. A is taken by value, so it is the
// caller's copy that is changed and returned; the two functions below do the same.
TypeGenresEspace UnionGenresEspace(TypeGenresEspace A, const TypeGenresEspace& B) {
  for (int i = 0; i < TypeGenresEspace::NombreOctets; ++i) A.Octets()[i] |= B.Octets()[i];
  return A;
}

TypeGenresEspace IntersectionGenresEspace(TypeGenresEspace A, const TypeGenresEspace& B) {
  for (int i = 0; i < TypeGenresEspace::NombreOctets; ++i) A.Octets()[i] &= B.Octets()[i];
  return A;
}

TypeGenresEspace DifferenceGenresEspace(TypeGenresEspace A, const TypeGenresEspace& B) {
  // ~ promotes the byte to int, so the cast brings it back to eight bits before the AND. With A =
  // {0, 1, 2} (byte 0x07) and B = {1} (0x02), the result is 0x05, that is {0, 2}.
  for (int i = 0; i < TypeGenresEspace::NombreOctets; ++i) A.Octets()[i] &= uint8_t(~B.Octets()[i]);
  return A;
}

// The result may be empty, which means "read in neither mode": {Debug} with {Prod} gives nothing.
TInclusionsDeclaration IntersectionInclusions(const TInclusionsDeclaration& A, const TInclusionsDeclaration& B) {
  TInclusionsDeclaration resultat;
  for (TInclusionDeclaration i : {TInclusionDeclaration::TID_Debug, TInclusionDeclaration::TID_Prod})
    if (A.Contient(i) && B.Contient(i)) resultat.Inclure(i);
  return resultat;
}

// Lower-cased extension with its dot, or empty. A dot that lies before the last separator belongs
// to a folder: "js\App.JS" gives ".js", but "v1.2\readme" has its dot at 2 and its separator at 4,
// and gives nothing.
QString ExtensionDeclaree(const QString& ANom) {
  const qsizetype point = ANom.lastIndexOf(u'.');
  if (point < 0 || point < ANom.lastIndexOf(u'\\') || point < ANom.lastIndexOf(u'/')) return {};
  return MinusculesUtilisateur(ANom.mid(point));
}

// Every insertion into and lookup in FListeFichiers must use this key. It makes "Js/App.js" and
// "js\app.js" the same file.
QString CleFichierDeclare(const QString& ANom) {
  return MinusculesUtilisateur(QString(ANom).replace(u'/', u'\\'));
}

}  // namespace

// ---------------------------------------------------------------------------
// TInfosPublicationFichierEspaces

TInfosPublicationFichierEspaces::TInfosPublicationFichierEspaces(
    const QString& ANomFichier, const QString& ACRC, TypeGenreCommandeFichierInternet ACommande,
    const QString& ARegroupement, uint32_t ANumero, const QString& AMedia, const QString& AProgression,
    const TypeGenresEspace& AGenresEspace, bool AIgnorerOffuscation)
    : TInfosPublicationFichierServeurHttp(ANomFichier, {}, ACRC),
      FCommande(ACommande),
      FRegroupement(ARegroupement),
      FNumero(ANumero),
      FMedia(AMedia),
      FProgression(AProgression),
      FGenresEspace(AGenresEspace),
      FIgnorerOffuscation(AIgnorerOffuscation) {}

bool TInfosPublicationFichierEspaces::EstUnFichierJsCss() const {
  return Extension() == QLatin1String(".js") || Extension() == QLatin1String(".css");
}

// The options are read at each call, so switching grouping takes effect without a reload. For a
// ".js" with grouping on, a Regrouper entry is served and an Ignorer one is not; with grouping off
// it is the reverse, so a group and its Ignorer members are not both served. Other extensions,
// such as ".png", take the second rule.
bool TInfosPublicationFichierEspaces::EstPubliable() const {
  const TypeOptionsCommunProduitsFichiersInternet& options = OptionsCommunProduitsFichiersInternet;
  const bool regroupement = (Extension() == QLatin1String(".js") && options.ActiverRegroupementJS) ||
                            (Extension() == QLatin1String(".css") && options.ActiverRegroupementCss);
  if (regroupement) return FCommande != TCommandeDeclaration::CommandeFichierInternet_Ignorer;
  return FCommande != TCommandeDeclaration::CommandeFichierInternet_Regrouper;
}

// A picture answers false here even when its declaration gives it spaces.
bool TInfosPublicationFichierEspaces::EstDansEspace(uint8_t AEspace) {
  return EstUnFichierJsCss() && FGenresEspace.Contient(AEspace);
}

void TInfosPublicationFichierEspaces::AjouterGenresEspace(const TypeGenresEspace& AGenres) {
  FGenresEspace = UnionGenresEspace(FGenresEspace, AGenres);
}

// ---------------------------------------------------------------------------
// TUtilitaireDeclarationFichiersInternet

TUtilitaireDeclarationFichiersInternet::TUtilitaireDeclarationFichiersInternet(const QString& ANomFichier,
                                                                               const QString& AChemin,
                                                                               const QString& ANomInstance)
    : FChemin(AChemin.isEmpty() ? RepertoireExecutable() : AChemin),
      FNomInstance(ANomInstance),
      FNomFichier(ANomFichier) {}

TUtilitaireDeclarationFichiersInternet::~TUtilitaireDeclarationFichiersInternet() = default;

// Splits on "+" first, then on "-", so a subtraction reaches only the items of its own term. With
// A = 1, B = 2 and C = 3, "A + TOUS - A - B" is {1} joined with {3}, hence {1, 3}. Names are
// matched with their case, and a space hides a group of the same name.
TypeGenresEspace TUtilitaireDeclarationFichiersInternet::GenresEspaceDeExpression(const QString& AExpression) const {
  TypeGenresEspace resultat;
  for (const QString& terme : AExpression.split(u'+')) {
    const QStringList elements = terme.split(u'-');
    TypeGenresEspace genres;
    for (qsizetype i = 0; i < elements.size(); ++i) {
      const QString nom = elements[i].trimmed();
      TypeGenresEspace element;
      if (nom == QLatin1String("TOUS")) {
        for (uint8_t valeur : FListeEspaces) element.Inclure(valeur);
      } else if (const auto espace = FListeEspaces.constFind(nom); espace != FListeEspaces.cend()) {
        element.Inclure(*espace);
      } else if (const auto groupe = FListeGroupes.constFind(nom); groupe != FListeGroupes.cend()) {
        element = *groupe;
      }
      // The first item starts the term and each later one is taken away. An unknown name leaves
      // element empty: it yields nothing in first place and removes nothing afterwards.
      genres = i == 0 ? element : DifferenceGenresEspace(genres, element);
    }
    resultat = UnionGenresEspace(resultat, genres);
  }
  return resultat;
}

// The attribute is a comma-separated list whose items are trimmed and compared whole, with their
// case: "P1, P2" applies to P2 but not to P. When the main declaration names no product, a node
// carrying the attribute never applies.
bool TUtilitaireDeclarationFichiersInternet::ProduitApplicable(const TNoeudXml& ANoeud) const {
  QString produits;
  if (!TXmlUtilitaire::GetAttribut(produits, ANoeud, QStringLiteral("produit"))) return true;
  if (FIdProduit.isEmpty()) return false;
  for (const QString& produit : produits.split(u','))
    if (produit.trimmed() == FIdProduit) return true;
  return false;
}

// Attributes present on the node replace the inherited values, with two exceptions:
// IgnorerOffuscation can be turned on but not off again lower down, and InclusionsDebug can only
// shrink.
void TUtilitaireDeclarationFichiersInternet::AppliquerAttributs(const TNoeudXml& ANoeud,
                                                                TypeFiltreInfosFichier& AFiltre) {
  QString valeur;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("media"))) AFiltre.Media = valeur;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("progression"))) AFiltre.Progression = valeur;
  bool debugSeul = false;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("commande"))) {
    // Any value other than the three tested, "debug" included, gives Ignorer. "debug" also limits
    // the node to debug mode, which is remembered here and applied once the attribute debug has
    // been read.
    const QString commande = valeur.trimmed().toLower();
    if (commande == QLatin1String("numeroter"))
      AFiltre.Commande = TCommandeDeclaration::CommandeFichierInternet_Numeroter;
    else if (commande == QLatin1String("nepasnumeroter"))
      AFiltre.Commande = TCommandeDeclaration::CommandeFichierInternet_NePasNumeroter;
    else if (commande == QLatin1String("regrouper"))
      AFiltre.Commande = TCommandeDeclaration::CommandeFichierInternet_Regrouper;
    else
      AFiltre.Commande = TCommandeDeclaration::CommandeFichierInternet_Ignorer;
    debugSeul = commande == QLatin1String("debug");
  }
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("regroupement"))) AFiltre.Regroupement = valeur;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("regroupementJS"))) AFiltre.RegroupementJS = valeur;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("regroupementCSS")))
    AFiltre.RegroupementCSS = valeur;
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("offuscation")) &&
      valeur.trimmed().toLower() == QLatin1String("ignorer"))
    AFiltre.IgnorerOffuscation = true;
  // Starts with both modes, so an absent debug attribute, or a value other than true and false,
  // narrows nothing.
  TInclusionsDeclaration niveau{TInclusionDeclaration::TID_Debug, TInclusionDeclaration::TID_Prod};
  if (TXmlUtilitaire::GetAttribut(valeur, ANoeud, QStringLiteral("debug"))) {
    const QString debug = valeur.trimmed().toLower();
    if (debug == QLatin1String("true"))
      niveau = {TInclusionDeclaration::TID_Debug};
    else if (debug == QLatin1String("false"))
      niveau = {TInclusionDeclaration::TID_Prod};
  }
  if (debugSeul) niveau = IntersectionInclusions(niveau, {TInclusionDeclaration::TID_Debug});
  // Intersecting with the inherited set keeps a child from reopening a mode its parent closed. A
  // parent with debug="false" holds {Prod}; a child with debug="true" brings {Debug}, the result
  // is empty and the child is skipped in both modes.
  AFiltre.InclusionsDebug = IntersectionInclusions(AFiltre.InclusionsDebug, niveau);
}

// Adds up the three sources; none of them replaces another. A node with no space at all gives an
// empty set, and TraiterFichier then declares its files in no space.
TypeGenresEspace TUtilitaireDeclarationFichiersInternet::GenresEspaceDeFichier(const TNoeudXml& ANoeud) const {
  TypeGenresEspace genres;
  QString texte;
  if (TXmlUtilitaire::GetAttribut(texte, ANoeud, QStringLiteral("espace")))
    genres = GenresEspaceDeExpression(texte);
  for (const TNoeudXml& espace : ANoeud.ElementsEnfants(QStringLiteral("espace")))
    genres = UnionGenresEspace(genres, GenresEspaceDeExpression(espace.Texte()));
  for (const TNoeudXml& pour : ANoeud.ElementsEnfants(QStringLiteral("pour")))
    if (ProduitApplicable(pour) && TXmlUtilitaire::GetAttribut(texte, pour, QStringLiteral("espace")))
      genres = UnionGenresEspace(genres, GenresEspaceDeExpression(texte));
  return genres;
}

std::unique_ptr<TXmlUtilitaireDonnee> TUtilitaireDeclarationFichiersInternet::OuvrirDocumentDisque(
    const QString& ANomFichier) {
  return std::make_unique<TXmlUtilitaireDonnee>(TPath::Make(FChemin, QString(ANomFichier).replace(u'\\', u'/')),
                                                true);
}

// The integrity value is ignored for a file read from disk. The parser's error is raised again
// with the declaration's name in it, since the parser's message alone need not tell which document
// failed.
std::unique_ptr<TXmlUtilitaireDonnee> TUtilitaireDeclarationFichiersInternet::LireRacine(
    const QString& ANom, const std::optional<QString>&, TNoeudXml& ARacine) {
  std::unique_ptr<TXmlUtilitaireDonnee> document;
  try {
    document = OuvrirDocumentDisque(ANom);
  } catch (const EXmlErreur& e) {
    throw EXmlErreur(Format(DeclarationFichiersInternet_RS_DeclarationIncorrecte(), ANom, e.Message()));
  }
  document->GetRacine(ARacine);
  return document;
}

// Needed before a second Charger: names left in FListeEspaces would be refused as duplicates, and
// the file numbers would not restart at 1. The base folder, instance and main declaration name
// stay, as the next load needs them.
void TUtilitaireDeclarationFichiersInternet::ViderDeclaration() {
  FIdProduit.clear();
  FListeChemins.Chemins().clear();
  FListeEspaces.clear();
  FListeGroupes.clear();
  FNombreFichiers = 0;
}

// The order matters: the product must be known before ProduitApplicable is asked, the folders
// before TraiterDeclaration looks for files, and the spaces and groups before an expression is
// evaluated.
void TUtilitaireDeclarationFichiersInternet::Charger() {
  TNoeudXml racine;
  // The document is held for the whole walk over its nodes. LireRacine is virtual, so resource
  // mode reads the main declaration from the resources; it has no integrity value to compare.
  const std::unique_ptr<TXmlUtilitaireDonnee> document =
      LireRacine(QStringLiteral("wwwroot\\") + FNomFichier, std::nullopt, racine);
  // Without a root the load ends quietly with an empty table. In resource mode the missing
  // declaration has been listed, and VerifierFichiers reports it.
  if (!racine) return;

  TNoeudXml noeud;
  FXmlUtilitaire.GetFirst(noeud, racine, QStringLiteral("produit"));
  if (noeud) TXmlUtilitaire::GetAttribut(FIdProduit, noeud, QStringLiteral("nom"));
  for (const TNoeudXml& chemin : racine.ElementsEnfants(QStringLiteral("chemin"))) {
    QString dossier = TPath::Make(FChemin, chemin.Texte().trimmed().replace(u'\\', u'/'));
    while (dossier.size() > 1 && dossier.endsWith(u'/')) dossier.chop(1);
    FListeChemins.Chemins() << dossier;
  }
  for (const TNoeudXml& espace : racine.ElementsEnfants(QStringLiteral("espace"))) {
    const QString nom = espace.Texte().trimmed();
    // QHash::insert would silently replace the earlier number, so a repeated name is refused
    // outright.
    if (FListeEspaces.contains(nom)) throw EListError(Exception_RS_DoublonsNonAutorises());
    bool nombre = false;
    const uint8_t valeur = uint8_t(espace.Attribut(QStringLiteral("valeur")).trimmed().toInt(&nombre));
    // A value that does not parse as a number counts as space 0, for the space and its groups
    // alike.
    FListeEspaces.insert(nom, nombre ? valeur : 0);
    QString groupes;
    if (TXmlUtilitaire::GetAttribut(groupes, espace, QStringLiteral("groupe")))
      for (const QString& groupe : groupes.split(u',')) {
        const QString nomGroupe = groupe.trimmed();
        // operator[] creates the group at its first mention. A space with valeur="3" and
        // groupe="a, b" puts 3 into both groups.
        if (!nomGroupe.isEmpty()) FListeGroupes[nomGroupe].Inclure(nombre ? valeur : 0);
      }
  }

  TypeFiltreInfosFichier depart;
  // The inherited spaces are only ever intersected on the way down, so the start must hold every
  // declared space; starting empty would leave every file without one.
  for (uint8_t valeur : FListeEspaces) depart.GenresEspace.Inclure(valeur);
  for (const TNoeudXml& declaration : racine.ElementsEnfants(QStringLiteral("declaration"))) {
    TypeFiltreInfosFichier filtre = depart;
    AppliquerAttributs(declaration, filtre);
    if (!filtre.InclusionsDebug.Contient(FModeFichiersDebug)) continue;
    TraiterDeclaration(declaration, declaration.Texte().trimmed(), filtre);
  }
}

void TUtilitaireDeclarationFichiersInternet::TraiterFichiers(const TNoeudXml& ARacine,
                                                             const TypeFiltreInfosFichier& AFiltre) {
  // A private copy, so the attributes of this root do not reach the next declaration.
  TypeFiltreInfosFichier filtre = AFiltre;
  AppliquerAttributs(ARacine, filtre);
  for (const TNoeudXml& fichier : ARacine.ElementsEnfants(QStringLiteral("fichier"))) {
    if (ProduitApplicable(fichier))
      TraiterFichier(fichier, filtre);
    else
      FichierIgnore(fichier);
  }
}

// ---------------------------------------------------------------------------
// TDeclarationFichiersInternet

TDeclarationFichiersInternet::TDeclarationFichiersInternet(const QString& ANomFichier, const QString& AChemin,
                                                           const QString& ANomInstance)
    : TUtilitaireDeclarationFichiersInternet(ANomFichier, AChemin, ANomInstance) {
  // These record the modes the next load will use; VerifierRechargement later compares them with
  // the options. FDeclarationsEnRessource and FModeFichiersDebug must describe the table as it was
  // loaded, so serving reads them and not the options.
  FDeclarationsEnRessource = ResourceModeCourant();
  FModeFichiersDebug = ModeFichiersDebugCourant();
}

// Defined here because the header only forward-declares TTraceSimple, and the unique_ptr needs the
// full type to destroy it.
TDeclarationFichiersInternet::~TDeclarationFichiersInternet() = default;

bool TDeclarationFichiersInternet::ResourceModeCourant() const {
  return !FNomInstance.isEmpty() && OptionsCommunProduitsFichiersInternet.ActiverLectureRessource;
}

// Resource mode wins over InclureFichiersDebug, so TID_Debug implies disk mode. TraiterFichier
// relies on this when it declares debug files without an integrity value.
TUtilitaireDeclarationFichiersInternet::TypeInclusionDebug TDeclarationFichiersInternet::ModeFichiersDebugCourant()
    const {
  return !FNomInstance.isEmpty() && !ResourceModeCourant() && OptionsCommunProduitsFichiersInternet.InclureFichiersDebug
             ? TypeInclusionDebug::TID_Debug
             : TypeInclusionDebug::TID_Prod;
}

void TDeclarationFichiersInternet::ChargerEtVerifier() {
  Charger();
  VerifierFichiers();
}

// Entry pointers obtained earlier from GetFichier or TrouverFichier are dangling after a reload,
// so they must not be kept between requests.
void TDeclarationFichiersInternet::VerifierRechargement() {
  if (!OptionsLibrairies.debug) return;
  const bool ressource = ResourceModeCourant();
  const TypeInclusionDebug mode = ModeFichiersDebugCourant();
  if (ressource == FDeclarationsEnRessource && mode == FModeFichiersDebug) return;
  // The index holds plain pointers into FFichiers, so it is emptied before the entries it points
  // to are destroyed.
  FListeFichiers.clear();
  FFichiers.clear();
  FListeFichiersManquants.clear();
  FListeFichiersAlteres.clear();
  ViderDeclaration();
  // Set before Charger, which reads both flags to choose its source and to filter the
  // declarations.
  FDeclarationsEnRessource = ressource;
  FModeFichiersDebug = mode;
  Charger();
}

// AOctets is left untouched on failure. A resource that exists but is empty is a success with zero
// bytes.
bool TDeclarationFichiersInternet::LireRessource(const QString& ANomRessource, QByteArray& AOctets) const {
  QFile ressource(CheminRessourceFichierInternet(ANomRessource));
  if (!ressource.open(QIODevice::ReadOnly)) return false;
  AOctets = ressource.readAll();
  return true;
}

std::unique_ptr<TXmlUtilitaireDonnee> TDeclarationFichiersInternet::LireRacine(const QString& ANom,
                                                                               const std::optional<QString>& ACRC,
                                                                               TNoeudXml& ARacine) {
  if (!FDeclarationsEnRessource) return TUtilitaireDeclarationFichiersInternet::LireRacine(ANom, ACRC, ARacine);
  QByteArray octets;
  std::unique_ptr<TXmlUtilitaireDonnee> document;
  // A missing declaration does not stop the load: its name is listed, and an empty document gives
  // the callers a null root to skip.
  if (!LireRessource(NomRessourceFichierInternet(FNomInstance, ANom), octets)) {
    FListeFichiersManquants << ANom;
    document = std::make_unique<TXmlUtilitaireDonnee>();
  } else {
    // A mismatch is only listed, and the declaration is still parsed so that its files are checked
    // too. ChargerEtVerifier then raises with the whole list.
    if (ACRC && !TProtectionCRCFichierRessource::ComparerCRC32Protege(
                    *ACRC, TProtectionCRCFichierRessource::Crc32Octets(octets)))
      FListeFichiersAlteres << ANom;
    try {
      document = std::make_unique<TXmlUtilitaireDonnee>(QString::fromUtf8(octets));
    } catch (const EXmlErreur& e) {
      throw EXmlErreur(Format(DeclarationFichiersInternet_RS_DeclarationIncorrecte(), ANom, e.Message()));
    }
  }
  document->GetRacine(ARacine);
  return document;
}

void TDeclarationFichiersInternet::TraiterDeclaration(const TNoeudXml& ANoeud, const QString& ANomRelatif,
                                                      const TypeFiltreInfosFichier& AFiltre) {
  TNoeudXml racine;
  std::unique_ptr<TXmlUtilitaireDonnee> document;
  if (FDeclarationsEnRessource) {
    // An absent value is read as an empty one, which the comparison refuses.
    document = LireRacine(ANomRelatif, ANoeud.Attribut(QStringLiteral("CRC")), racine);
  } else {
    QString complet;
    // On disk, each declaration is searched for in the declared folders, unlike the main one,
    // which has a fixed place under the base folder.
    if (!FListeChemins.TrouverFichier(ANomRelatif, complet)) {
      FListeFichiersManquants << ANomRelatif;
      return;
    }
    // The qualified call bypasses any override of LireRacine. An XML error here names the path
    // found on disk, while resource mode names the relative one.
    document = TUtilitaireDeclarationFichiersInternet::LireRacine(complet, std::nullopt, racine);
  }
  if (racine) TraiterFichiers(racine, AFiltre);
}

// Returns false only when the node is excluded from the current mode. The node's spaces are cut
// down to those inherited, so a `fichier` cannot be published in a space its ancestors do not
// have.
bool TDeclarationFichiersInternet::TraiterFichier(const TNoeudXml& ANoeud, const TypeFiltreInfosFichier& AFiltre) {
  TypeFiltreInfosFichier filtre = AFiltre;
  AppliquerAttributs(ANoeud, filtre);
  filtre.GenresEspace = IntersectionGenresEspace(filtre.GenresEspace, GenresEspaceDeFichier(ANoeud));
  if (!filtre.InclusionsDebug.Contient(FModeFichiersDebug)) return false;

  // True only when production is excluded. As the current mode passed the test above, it must be
  // debug here, and so disk mode.
  if (filtre.InclusionsDebug == TypeInclusionsDebug{TypeInclusionDebug::TID_Debug}) {
    // The files of a debug list: plain files, or more spaces for one declared.
    for (const TNoeudXml& liste : ANoeud.ElementsEnfants(QStringLiteral("fichier")))
      for (const TNoeudXml& nom : liste.ElementsEnfants(QStringLiteral("nom"))) {
        const QString relatif = nom.Texte().trimmed()
                                    .replace(QLatin1String("_PLUS_"), QLatin1String("+"))
                                    .replace(QLatin1String("_MOINS_"), QLatin1String("-"));
        // A file already declared keeps its command and number and only gains spaces: with {1}
        // before and {2} on this list, it ends in {1, 2}.
        if (TInfosPublicationFichierEspaces* existant = TrouverFichier(relatif)) {
          existant->AjouterGenresEspace(filtre.GenresEspace);
          continue;
        }
        ++FNombreFichiers;
        // The empty integrity value is never compared, because the table is in disk mode here.
        AjouterFichier(NouveauDetenu<TInfosPublicationFichierEspaces>(
            relatif, QString(), TypeGenreCommandeFichierInternet::CommandeFichierInternet_Ignorer, QString(),
            uint32_t(FNombreFichiers), QString(), QString(), filtre.GenresEspace, false));
      }
  }

  for (const TNoeudXml& nom : ANoeud.ElementsEnfants(QStringLiteral("nom"))) {
    TypeFiltreInfosFichier filtreNom = filtre;
    QString relatif = nom.Texte().trimmed();
    const QString extension = ExtensionDeclaree(relatif);
    const bool jsCss = extension == QLatin1String(".js") || extension == QLatin1String(".css");
    // An explicit regroupement takes priority over the two per-type ones. With only
    // regroupementJS="g.js" and regroupementCSS="g.css" in force, "a.js" goes to g.js and "b.css"
    // to g.css.
    if (filtreNom.Regroupement.isEmpty()) {
      if (extension == QLatin1String(".js"))
        filtreNom.Regroupement = filtreNom.RegroupementJS;
      else if (extension == QLatin1String(".css"))
        filtreNom.Regroupement = filtreNom.RegroupementCSS;
    }
    // A group makes sense only for a member (Ignorer) or the group file itself (Regrouper). A
    // picture, or a script with command Numeroter, loses the group it inherited.
    const bool groupeGarde = jsCss && (filtreNom.Commande == TCommandeDeclaration::CommandeFichierInternet_Ignorer ||
                                       filtreNom.Commande == TCommandeDeclaration::CommandeFichierInternet_Regrouper);
    if (!groupeGarde) filtreNom.Regroupement.clear();
    // Counted before AjouterFichier drops repeated names, so numbers follow declaration order but
    // may have gaps: a.js, a.js, b.js gives 1 and 3.
    ++FNombreFichiers;
    relatif.replace(QLatin1String("_PLUS_"), QLatin1String("+")).replace(QLatin1String("_MOINS_"), QLatin1String("-"));
    AjouterFichier(NouveauDetenu<TInfosPublicationFichierEspaces>(
        relatif, nom.Attribut(QStringLiteral("CRC")), filtreNom.Commande, filtreNom.Regroupement,
        uint32_t(FNombreFichiers), filtreNom.Media, filtreNom.Progression, filtreNom.GenresEspace,
        filtreNom.IgnorerOffuscation));
  }
  return true;
}

// The entry is registered before its content is looked for, so a missing or altered file stays in
// the table and can still be found by name.
void TDeclarationFichiersInternet::AjouterFichier(Detenu<TInfosPublicationFichierEspaces> AInfos) {
  const QString cle = CleFichierDeclare(AInfos->NomFichier());
  if (FListeFichiers.contains(cle)) return;
  // Taken before the move below, which leaves AInfos without the entry.
  TInfosPublicationFichierEspaces* infos = AInfos.get();
  FListeFichiers.insert(cle, infos);
  FFichiers.push_back(std::move(AInfos));
  // A group file is put together from its members, so there is no content under its own name to
  // look for.
  if (infos->Commande() == TCommandeDeclaration::CommandeFichierInternet_Regrouper) return;
  if (FDeclarationsEnRessource) {
    QByteArray octets;
    if (!LireRessource(NomRessourceFichierInternet(FNomInstance, infos->NomFichier()), octets))
      FListeFichiersManquants << infos->NomFichier();
    else if (!TProtectionCRCFichierRessource::ComparerCRC32Protege(
                 infos->CRC(), TProtectionCRCFichierRessource::Crc32Octets(octets)))
      FListeFichiersAlteres << infos->NomFichier();
  } else {
    QString complet;
    if (!FListeChemins.TrouverFichier(infos->NomFichier(), complet)) FListeFichiersManquants << infos->NomFichier();
  }
}

TInfosPublicationFichierEspaces* TDeclarationFichiersInternet::TrouverFichier(const QString& ANom) const {
  return FListeFichiers.value(CleFichierDeclare(ANom), nullptr);
}

// AInfos is set even when the result is false: it then points to an entry that is declared but not
// served on its own, or is null for an unknown name.
bool TDeclarationFichiersInternet::GetFichier(const QString& ANom, TInfosPublicationFichierEspaces*& AInfos) {
  VerifierRechargement();
  AInfos = TrouverFichier(ANom);
  return AInfos && AInfos->EstPubliable();
}

// A subclass that serves groups overrides this; until then a request for a group file gets no
// stream.
std::unique_ptr<TStream> TDeclarationFichiersInternet::GetStreamFichierRegroupe(const QString&, uint8_t) {
  return nullptr;
}

// Called before each minification, so the option can be switched while the program runs: off
// closes the trace, on creates it once. Effacer runs only at creation, so later files do not clear
// what earlier ones wrote.
void TDeclarationFichiersInternet::MettreAJourTraceOffuscation() {
  if (!OptionsCommunProduitsFichiersInternet.Offuscateur.ActiverTrace) {
    FTraceOffuscation.reset();
    return;
  }
  if (FTraceOffuscation) return;
  FTraceOffuscation = std::make_unique<TTraceSimple>(
      QStringLiteral("Offuscation"), TPath::Make(FChemin, QStringLiteral("Journaux/LogOffuscation.log")), true, 1,
      false);
  FTraceOffuscation->Activer(1);
  FTraceOffuscation->Effacer();
}

// A name not found and a failure to open both give null; other exceptions pass through. No
// integrity value is checked on this path.
std::unique_ptr<TStream> TDeclarationFichiersInternet::OuvrirFichierDisque(const TInfosPublicationFichierEspaces& AInfos) {
  QString complet;
  if (!FListeChemins.TrouverFichier(AInfos.NomFichier(), complet)) return nullptr;
  std::unique_ptr<TStream> flux;
  try {
    flux = std::make_unique<TFileStream>(complet, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  } catch (const EFOpenError&) {
    return nullptr;
  }
  const TypeOptionsCommunProduitsFichiersInternetOffuscateur& options = OptionsCommunProduitsFichiersInternet.Offuscateur;
  const bool js = AInfos.Extension() == QLatin1String(".js") && options.ActiverOffuscateurJs;
  const bool css = AInfos.Extension() == QLatin1String(".css") && options.ActiverOffuscateurCss;
  // Pictures, files marked offuscation="ignorer" and types whose minifier is off leave as they are
  // on disk.
  if (AInfos.IgnorerOffuscation() || (!js && !css)) return flux;
  // Must come before the minifier is built, since that takes the trace pointer, null when tracing
  // is off.
  MettreAJourTraceOffuscation();
  TypeOptionsOffuscation optionsOffuscation;
  if (options.SupprimerCommentaires) optionsOffuscation.Inclure(TypeOptionOffuscation::TOO_SupprimerCommentaires);
  if (options.SupprimerCaracteresInutile)
    optionsOffuscation.Inclure(TypeOptionOffuscation::TOO_SupprimerCaracteresInutile);
  if (options.SupprimerAssert) optionsOffuscation.Inclure(TypeOptionOffuscation::TOO_SupprimerAssert);
  if (options.SupprimerZonesDebug) optionsOffuscation.Inclure(TypeOptionOffuscation::TOO_SupprimerZoneDEBUG);
  TOffuscateurJavascript offuscateur(js ? TypeLangageOffuscation::TLO_Javascript : TypeLangageOffuscation::TLO_Css,
                                     FTraceOffuscation.get());
  // The source stream is closed when this returns; the caller owns only the converted one.
  return offuscateur.OffuscerStream(AInfos.NomFichier(), *flux, options.MaxCaracteresLigne, optionsOffuscation);
}

// GetFichier comes first because it may reload the table and change FDeclarationsEnRessource,
// which is tested below.
std::unique_ptr<TStream> TDeclarationFichiersInternet::GetStreamFichier(const QString& ANomFichier, uint8_t AEspace) {
  TInfosPublicationFichierEspaces* infos = nullptr;
  if (!GetFichier(ANomFichier, infos)) return nullptr;
  if (infos->Commande() == TCommandeDeclaration::CommandeFichierInternet_Regrouper)
    return GetStreamFichierRegroupe(ANomFichier, AEspace);
  if (!FDeclarationsEnRessource) return OuvrirFichierDisque(*infos);
  QByteArray octets;
  // The bytes are read and checked again at each request; the check made at load only fills the
  // lists.
  if (!LireRessource(NomRessourceFichierInternet(FNomInstance, infos->NomFichier()), octets)) return nullptr;
  // Compared as texts: a malformed value is simply not the right one here.
  if (TProtectionCRCFichierRessource::CRC32ProtegeOctets(octets) != GetCRC32Fichier(infos, AEspace)) return nullptr;
  return std::make_unique<TMemoryStream>(std::vector<uint8_t>(octets.cbegin(), octets.cend()));
}

// GetStreamFichier compares resource bytes with this value, so an override also decides which
// bytes are accepted. LireTexteFichier uses the entry's own value instead.
QString TDeclarationFichiersInternet::GetCRC32Fichier(const TInfosPublicationFichierEspaces* AFichier, uint8_t) const {
  return AFichier ? AFichier->CRC() : QStringLiteral("0");
}

// Drops the success flag, so an unreadable file and an empty one look the same; LireTexteFichier
// tells them apart.
QString TDeclarationFichiersInternet::GetTexteFichier(TInfosPublicationFichierEspaces& AInfos) {
  QString texte;
  LireTexteFichier(AInfos, texte);
  return texte;
}

bool TDeclarationFichiersInternet::LireTexteFichier(TInfosPublicationFichierEspaces& AInfos, QString& ATexte) {
  ATexte.clear();
  std::unique_ptr<TStream> flux;
  if (FDeclarationsEnRessource) {
    QByteArray octets;
    // Bytes that do not match their value leave flux null, so an altered resource is reported with
    // the same message as a missing one.
    if (LireRessource(NomRessourceFichierInternet(FNomInstance, AInfos.NomFichier()), octets) &&
        TProtectionCRCFichierRessource::CRC32ProtegeOctets(octets) == AInfos.CRC())
      flux = std::make_unique<TMemoryStream>(std::vector<uint8_t>(octets.cbegin(), octets.cend()));
  } else {
    flux = OuvrirFichierDisque(AInfos);
  }
  if (!flux) {
    EnvoyerSortieDebogueur(Format(DeclarationFichiersInternet_RS_FichierManquant(), AInfos.NomFichier()));
    return false;
  }
  QByteArray octets(qsizetype(flux->Size()), Qt::Uninitialized);
  flux->Seek(0, TSeekOrigin::soBeginning);
  flux->Read(octets.data(), int32_t(octets.size()));
  // The UTF-8 byte order mark is removed because this text may be placed after another file's,
  // where the mark would be a stray character.
  if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
  ATexte = QString::fromUtf8(octets);
  // Keeps the script from running into the next one of its group: "a = b" followed by
  // "(function(){})()" would otherwise be parsed as a call of b.
  if (AInfos.Extension() == QLatin1String(".js") && AInfos.IgnorerOffuscation()) ATexte += u';';
  return true;
}

bool TDeclarationFichiersInternet::ExisteFichiersIncorrects() const {
  return !FListeFichiersManquants.isEmpty() || !FListeFichiersAlteres.isEmpty();
}

// In debug, a missing a.js and an altered b.js for instance "app" give five lines: app, the
// missing heading, a.js, the altered heading, b.js.
QString TDeclarationFichiersInternet::GetMessageFichiersIncorrects() const {
  if (!OptionsLibrairies.debug) return DeclarationFichiersInternet_RS_FichiersCorrompus();
  const QString crlf = QStringLiteral("\r\n");
  QString message = FNomInstance + crlf;
  if (!FListeFichiersManquants.isEmpty())
    message += DeclarationFichiersInternet_RS_FichiersManquants() + crlf + FListeFichiersManquants.join(crlf);
  // join puts no line break after its last name, so one is added only when both lists follow each
  // other.
  if (!FListeFichiersManquants.isEmpty() && !FListeFichiersAlteres.isEmpty()) message += crlf;
  if (!FListeFichiersAlteres.isEmpty())
    message += DeclarationFichiersInternet_RS_FichiersAlteres() + crlf + FListeFichiersAlteres.join(crlf);
  return message;
}

// Runs after the whole load, so that one exception names every faulty file. VerifierRechargement
// does not call it: after a reload the lists are filled but nothing is raised.
void TDeclarationFichiersInternet::VerifierFichiers() {
  if (ExisteFichiersIncorrects()) throw Exception(GetMessageFichiersIncorrects());
}

KS_CLASSE_DEFINIE(TInfosPublicationFichierEspaces)
KS_CLASSE_DEFINIE(TUtilitaireDeclarationFichiersInternet)
KS_CLASSE_DEFINIE(TDeclarationFichiersInternet)

}  // namespace ks
