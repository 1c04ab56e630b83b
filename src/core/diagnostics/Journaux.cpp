/*
 * Keeps an event journal in two places, an HTML page that a browser sorts and filters by itself,
 * and the system log. An event goes from TJournaux to each journal that exists and is switched on;
 * the journal looks up the category, drops the event if it is unknown or inactive at that level,
 * and otherwise writes it. The HTML journal opens its file on demand, appends one script call per
 * event and, past a size limit, copies the file to a backup and starts it again. The system
 * journal turns the priority into an event type and hands the text to TEventLogger. Categories
 * live in each journal, so they must be declared after the journals are created. Writing an event
 * catches standard exceptions at the file or log, and the event is then lost.
 */
#include "core/diagnostics/Journaux.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/containers/AssociationMaps.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(Journaux, TailleMaximaleAtteinte, "Taille maximale atteinte")
KS_CHAINE_RESSOURCE(Journaux, SauvegardeDansFichier, "Sauvegarde dans le fichier : ")

QString RS_PrioriteInfo() { return QStringLiteral("Informations"); }
// The priority texts serve twice: they are shown and filtered in the page's priority column, and
// TypeEvenementDePriorite compares them for exact equality. Callers should pass the result of
// these functions, since a reworded text would be logged as an error.
QString RS_PrioriteWarning() { return QStringLiteral("Avertissement"); }
QString RS_PrioriteErreur() { return QStringLiteral("Anomalie"); }
QString RS_PrioriteSuccesSecurite() { return QStringLiteral("SuccesSecurite"); }
QString RS_PrioriteEchecSecurite() { return QStringLiteral("EchecSecurite"); }

namespace {

// The clock's present moment as a TDateTime.
TDateTime Maintenant() {
  // The clock is read once and both parts come from that reading. Two readings around midnight
  // could join the old date to a time of 00:00 and put the event a day early.
  const QDateTime maintenant = Horloge().Maintenant();
  const QDate jour = maintenant.date();
  const QTime heure = maintenant.time();
  // The date gives the whole days and the time the fraction of a day, so noon adds 0.5 to the
  // day's number.
  return TDateTime(double(EncodeDate(jour.year(), jour.month(), jour.day())) +
                   double(EncodeTime(heure.hour(), heure.minute(), heure.second(), heure.msec())));
}

QString Processus() { return QString::number(QCoreApplication::applicationPid()); }

// The byte-order mark, then the page: what a journal file starts with.
bool EcrirePage(TStream& AFlux) {
  // The mark and the page are joined as bytes, because the accented letters take more than one
  // byte in UTF-8 and the length checked below must count bytes, not characters.
  const QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF") + TJournalEvenementsHTML::PageFixe().toUtf8();
  // A short write answers false, which Ouvrir reports to its caller as a journal that cannot be
  // used.
  return AFlux.Write(octets.constData(), int32_t(octets.size())) == int32_t(octets.size());
}

// The fixed page. The script builds the whole display with text nodes, never
// with markup made from the events, so that no event text is read as HTML.
const char* const cPageFixe = R"PAGE(<!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Journal d'évènements</title>
<style type="text/css">
body { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 11px; background-color: #FFFFFF; }
.hide { display: none; }
.information { font-size: 11px; color: #555555; margin: 4px 0px; }
.saisie { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 11px; width: 22px; text-align: center; }
.saisietexte { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 11px; }
.bouton { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 11px; margin-left: 8px; }
.case { font-size: 10px; padding: 2px 6px 2px 0px; white-space: nowrap; }
.contenu { font-size: 11px; padding: 2px 4px; vertical-align: top; white-space: pre-wrap; }
.contenuborddroit { font-size: 11px; padding: 2px 4px; vertical-align: top; border-right: 1px solid #C8C8C8; }
.contenubordgauche { font-size: 11px; padding: 2px 4px; vertical-align: top; border-left: 1px solid #C8C8C8; }
.contenuvide { font-size: 11px; color: #999999; padding: 6px; }
.titre { font-size: 13px; font-weight: bold; margin: 6px 0px; }
.titrebord { font-size: 12px; font-weight: bold; border-bottom: 2px solid #7F8FA9; }
.titretableau { font-size: 12px; font-weight: bold; background-color: #DDE4EE; padding: 3px 4px; cursor: pointer; text-align: left; white-space: nowrap; }
.recapitulatif { font-size: 11px; margin: 4px 0px; }
.recapitulatiftitre { font-size: 11px; font-weight: bold; }
.recapitulatifvaleur { font-size: 11px; }
</style>
<script type="text/javascript">
var Evenements = [];
var Titres = ["Processus", "Catégorie", "Priorité", "Infos", "Détail", "Date", "Heure"];
var ColonneTri = 5;
var TriDecroissant = true;

function Instant (ADate, AHeure) {
  var d = String (ADate).split ("/"), h = String (AHeure).split (":");
  var annee = parseInt (d[2], 10);
  if (annee < 100) annee += 2000;
  var t = new Date (annee, parseInt (d[1], 10) - 1, parseInt (d[0], 10),
                    parseInt (h[0], 10) || 0, parseInt (h[1], 10) || 0, parseInt (h[2], 10) || 0, parseInt (h[3], 10) || 0);
  return isNaN (t.getTime ()) ? 0 : t.getTime ();
}

function AjouterEvenement (AProcessus, ACategorie, APriorite, AInfos, ADetail, ADate, AHeure) {
  Evenements.push ({rang: Evenements.length, valeurs: [AProcessus, ACategorie, APriorite, AInfos, ADetail, ADate, AHeure],
                    instant: Instant (ADate, AHeure)});
}

function Element (ANom, AClasse, ATexte) {
  var e = document.createElement (ANom);
  if (AClasse) e.className = AClasse;
  if (ATexte !== undefined) e.appendChild (document.createTextNode (ATexte));
  return e;
}

function Deux (n) { return (n < 10 ? "0" : "") + n; }

function Saisie (AId, AValeur) {
  var e = Element ("input", "saisie");
  e.type = "text"; e.id = AId; e.maxLength = 2; e.value = AValeur;
  return e;
}

function ChampsInstant (AConteneur, APrefixe, AInstant) {
  var d = new Date (AInstant);
  var champs = [["J", Deux (d.getDate ()), "/"], ["M", Deux (d.getMonth () + 1), "/"], ["A", Deux (d.getFullYear () % 100), " "],
                ["H", Deux (d.getHours ()), ":"], ["N", Deux (d.getMinutes ()), ""]];
  for (var i = 0; i < champs.length; i++) {
    AConteneur.appendChild (Saisie (APrefixe + champs[i][0], champs[i][1]));
    if (champs[i][2]) AConteneur.appendChild (document.createTextNode (champs[i][2]));
  }
}

function LireInstant (APrefixe, AFin) {
  function v (c) { return parseInt (document.getElementById (APrefixe + c).value, 10); }
  var t = new Date (2000 + v ("A"), v ("M") - 1, v ("J"), v ("H"), v ("N"), AFin ? 59 : 0, AFin ? 999 : 0).getTime ();
  return isNaN (t) ? null : t;
}

function Choix (AConteneur, AId, ALibelle, AColonne) {
  var valeurs = [], vues = {};
  for (var i = 0; i < Evenements.length; i++) {
    var x = Evenements[i].valeurs[AColonne];
    if (!Object.prototype.hasOwnProperty.call (vues, x)) { vues[x] = true; valeurs.push (x); }
  }
  valeurs.sort ();
  AConteneur.appendChild (Element ("span", "case", ALibelle));
  var s = Element ("select", "saisietexte");
  s.id = AId;
  s.appendChild (Element ("option", "", "(tous)"));
  s.options[0].value = "";
  for (var j = 0; j < valeurs.length; j++) {
    var o = Element ("option", "", valeurs[j]);
    o.value = valeurs[j];
    s.appendChild (o);
  }
  AConteneur.appendChild (s);
}

function Initialisation () {
  var filtres = document.getElementById ("DescriptionFiltres");
  var premier = Infinity, dernier = -Infinity;
  for (var i = 0; i < Evenements.length; i++) {
    premier = Math.min (premier, Evenements[i].instant);
    dernier = Math.max (dernier, Evenements[i].instant);
  }
  if (!Evenements.length) premier = dernier = new Date ().getTime ();
  filtres.appendChild (Element ("div", "titre", "Journal d'évènements"));
  var ligne = Element ("div", "information");
  ligne.appendChild (Element ("span", "case", "Du"));
  ChampsInstant (ligne, "Du", premier);
  ligne.appendChild (Element ("span", "case", " au"));
  ChampsInstant (ligne, "Au", dernier);
  filtres.appendChild (ligne);
  ligne = Element ("div", "information");
  Choix (ligne, "ChoixProcessus", "Processus", 0);
  Choix (ligne, "ChoixCategorie", " Catégorie", 1);
  Choix (ligne, "ChoixPriorite", " Priorité", 2);
  var bouton = Element ("input", "bouton");
  bouton.type = "button"; bouton.value = "Valider"; bouton.onclick = Afficher;
  ligne.appendChild (bouton);
  filtres.appendChild (ligne);
  Afficher ();
}

function Comparer (A, B) {
  var c;
  if (ColonneTri == 5 || ColonneTri == 6) c = A.instant - B.instant;
  else if (ColonneTri == 0) c = (parseInt (A.valeurs[0], 10) || 0) - (parseInt (B.valeurs[0], 10) || 0);
  else c = String (A.valeurs[ColonneTri]).localeCompare (String (B.valeurs[ColonneTri]));
  if (TriDecroissant) c = -c;
  return c != 0 ? c : A.rang - B.rang;
}

function Trier (AColonne) {
  if (AColonne == ColonneTri) TriDecroissant = !TriDecroissant;
  else { ColonneTri = AColonne; TriDecroissant = AColonne == 5 || AColonne == 6; }
  Afficher ();
}

function Afficher () {
  var du = LireInstant ("Du", false), au = LireInstant ("Au", true);
  var processus = document.getElementById ("ChoixProcessus").value;
  var categorie = document.getElementById ("ChoixCategorie").value;
  var priorite = document.getElementById ("ChoixPriorite").value;
  var liste = [];
  for (var i = 0; i < Evenements.length; i++) {
    var e = Evenements[i];
    if (du !== null && e.instant < du) continue;
    if (au !== null && e.instant > au) continue;
    if (processus && e.valeurs[0] != processus) continue;
    if (categorie && e.valeurs[1] != categorie) continue;
    if (priorite && e.valeurs[2] != priorite) continue;
    liste.push (e);
  }
  liste.sort (Comparer);
  var table = Element ("table");
  table.cellSpacing = 0;
  var entete = Element ("tr");
  for (var c = 0; c < Titres.length; c++) {
    var th = Element ("th", "titretableau", Titres[c] + (c == ColonneTri ? (TriDecroissant ? " \u25BC" : " \u25B2") : ""));
    th.onclick = (function (k) { return function () { Trier (k); }; }) (c);
    entete.appendChild (th);
  }
  table.appendChild (entete);
  var couleur = "#F3F3F3", precedente = null;
  for (var n = 0; n < liste.length; n++) {
    var cle = ColonneTri == 6 ? liste[n].instant : liste[n].valeurs[ColonneTri];
    if (cle !== precedente) { couleur = couleur == "#FFFFFF" ? "#F3F3F3" : "#FFFFFF"; precedente = cle; }
    var tr = Element ("tr");
    tr.style.backgroundColor = couleur;
    for (var k = 0; k < 7; k++) tr.appendChild (Element ("td", k == 0 ? "contenuborddroit" : "contenu", liste[n].valeurs[k]));
    table.appendChild (tr);
  }
  var tab = document.getElementById ("TabReq");
  while (tab.firstChild) tab.removeChild (tab.firstChild);
  if (liste.length) tab.appendChild (table);
  else tab.appendChild (Element ("div", "contenuvide", "Aucun évènement"));
  var recap = document.getElementById ("DescriptionAffichage");
  while (recap.firstChild) recap.removeChild (recap.firstChild);
  var r = Element ("div", "recapitulatif");
  r.appendChild (Element ("span", "recapitulatiftitre", "Évènements affichés : "));
  r.appendChild (Element ("span", "recapitulatifvaleur", liste.length + " sur " + Evenements.length));
  recap.appendChild (r);
}
</script>
</head>
<body onload="Initialisation ()">
<noscript>Pour afficher le journal d'évènements vous devez activer le Javascript.</noscript>
<div id="DescriptionFiltres"></div>
<div id="DescriptionAffichage"></div>
<div id="TabReq"></div>
<div id="Page" class="hide"></div>
)PAGE";

}  // namespace

// --- categories ----------------------------------------------------------------

TCustomJournalEvenements::TCustomJournalEvenements()
    : TObjetInterfacable(true), FCategories(NouveauDetenu<TAssociationStringObject>(true)) {
  // Declared here so that Rotation finds a category for its own message before the application has
  // declared any. The map must already exist, which the initialiser list ensures.
  DeclarerCategorie(cCategorieInterne, cCategorieInterne, cCategorieInterne, 1, true, 1, 1);
}

TCustomJournalEvenements::~TCustomJournalEvenements() = default;

void TCustomJournalEvenements::Destroy() {
  // From here on a category lookup would go through an empty holder, so no event may be written
  // once destruction has begun. Derived journals release their own resources first and call this
  // last.
  FCategories.reset();
  TObjetInterfacable::Destroy();
}

// Declaring an identifier again replaces the whole category, including a level given since by
// SetNiveauActivation. A TCategorie pointer obtained earlier for that identifier is then no longer
// valid.
void TCustomJournalEvenements::DeclarerCategorie(const QString& AIdent, const QString& ANom,
                                                 const QString& ADescription, int32_t AIDMessages, bool AObligatoire,
                                                 uint32_t ANiveauActivationMax, uint32_t ANiveauActivation) {
  auto* categorie = new TCategorie;
  categorie->FIdent = AIdent;
  categorie->FNom = ANom;
  categorie->FDescription = ADescription;
  categorie->FIDMessages = AIDMessages;
  categorie->FObligatoire = AObligatoire;
  categorie->FNiveauActivationMax = ANiveauActivationMax;
  categorie->FNiveauActivation = ANiveauActivation;
  // The map does not free a value it replaces.
  TObject* ancienne = FCategories->GetValeur(AIdent);
  // The old value is read before the replacement and deleted after it, so the map never holds a
  // freed pointer. On a first declaration the old value is null and the delete does nothing.
  FCategories->SetValeur(AIdent, categorie);
  delete ancienne;
}

// Answers null for an unknown identifier and creates nothing: the level of a category can be set
// only once it has been declared.
TCategorie* TCustomJournalEvenements::SetNiveauActivation(const QString& AIdent, uint32_t ANiveau) {
  TCategorie* categorie = Categorie(AIdent);
  if (categorie) categorie->FNiveauActivation = ANiveau;
  return categorie;
}

TCategorie* TCustomJournalEvenements::Categorie(const QString& AIdent) const {
  // The cast is unchecked and relies on DeclarerCategorie storing TCategorie objects. The pointer
  // stays the journal's property, and the caller must not free it.
  return static_cast<TCategorie*>(FCategories->GetValeur(AIdent));
}

// Unknown and inactive both answer null, so the writers need one test before they use the
// category.
TCategorie* TCustomJournalEvenements::CategorieActive(const QString& AIdent, uint32_t ANiveau) const {
  TCategorie* categorie = Categorie(AIdent);
  return categorie && categorie->EstActive(ANiveau) ? categorie : nullptr;
}

// --- HTML journal -----------------------------------------------------------------

QString EncoderLitteralJavaScript(const QString& ATexte) {
  QString resultat = QStringLiteral("\"");
  // Room for the text and its two quotes; escapes make the string grow beyond it.
  resultat.reserve(ATexte.size() + 2);
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    // The loop works on UTF-16 units. The halves of a surrogate pair match no case and are copied
    // one after the other, so the pair stays whole.
    const char16_t c = ATexte[i].unicode();
    switch (c) {
      // Each source character is read once and the output is never read again, so the backslashes
      // added here are not escaped a second time: a\b gives a\\b.
      case u'\\': resultat += QStringLiteral("\\\\"); continue;
      case u'"': resultat += QStringLiteral("\\\""); continue;
      case u'\'': resultat += QStringLiteral("\\'"); continue;
      case u'\r':
        // A CR LF pair makes one line break: the four characters a, CR, LF, b give a\nb. The extra
        // increment skips the LF, which would otherwise add a second break.
        if (i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') {
          resultat += QStringLiteral("\\n");
          ++i;
          continue;
        }
        break;
      default: break;
    }
    // "<", ">" and "&" could end the SCRIPT element or start markup; control
    // characters and the two line separators would end the literal.
    if (c < 0x20 || c == 0x7F || c == u'<' || c == u'>' || c == u'&' || c == 0x2028 || c == 0x2029)
      resultat += QStringLiteral("\\u") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    else
      resultat += QChar(c);
  }
  resultat += u'"';
  return resultat;
}

// The page deliberately ends without closing BODY and HTML: events are appended after it as SCRIPT
// elements, which the browser runs while loading. Initialisation, called by onload, therefore
// finds the Evenements array complete.
QString TJournalEvenementsHTML::PageFixe() { return QString::fromUtf8(cPageFixe); }

QString TJournalEvenementsHTML::TexteEvenement(const QString& AProcessus, const QString& ACategorie,
                                               const QString& APriorite, const QString& ATitre,
                                               const QString& ADetail, const QString& ADate, const QString& AHeure) {
  // The order is a contract with the page's script, which takes these as the parameters of
  // AjouterEvenement and then by index: 0 is compared as a number, 5 and 6 are sorted by the
  // instant computed from both. Moving a value here means changing Titres, Comparer and Choix's
  // callers too.
  const QString valeurs[] = {AProcessus, ACategorie, APriorite, ATitre, ADetail, ADate, AHeure};
  QString texte = QStringLiteral("<SCRIPT>AjouterEvenement (");
  for (const QString& valeur : valeurs) {
    // Addresses are compared, not contents, because a later value may equal the first and must
    // still get its comma.
    if (&valeur != &valeurs[0]) texte += QStringLiteral(", ");
    texte += EncoderLitteralJavaScript(valeur);
  }
  texte += QStringLiteral(");</SCRIPT>");
  return texte;
}

TJournalEvenementsHTML::~TJournalEvenementsHTML() = default;

TJournalEvenementsHTML::TJournalEvenementsHTML(const QString& ADossier, const QString& ANomBase,
                                               const QString& ASousDossier)
    : FNomBase(ANomBase.isEmpty() ? QStringLiteral("Journal") : ANomBase), FDossierTemporaire(RepertoireTemporaire()) {
  // With no folder given, the special folders extension must already be registered when the
  // journal is constructed.
  const QString base = ADossier.isEmpty()
                           ? TSingletonDictionnaireExtensions::GetParTypeInfo<IDossierSpecial>()->GetDossierDonneesApplication()
                           : ADossier;
  FDossier = TPath::Make(base, ASousDossier.isEmpty() ? QStringLiteral("JournalEvenements") : ASousDossier);
  // File names are made by plain concatenation to FDossier, so it must end with a slash. For a
  // base of /d and no sub-folder it becomes /d/JournalEvenements/.
  if (!FDossier.endsWith(u'/')) FDossier += u'/';
  CreerDossierProtege(FDossier);
}

void TJournalEvenementsHTML::Destroy() {
  // The file is closed before the base class drops the categories. Fermer may be called on a
  // journal that is already closed.
  Fermer();
  TCustomJournalEvenements::Destroy();
}

QString TJournalEvenementsHTML::NomFichier() { return FDossier + FNomBase + FExtension; }

QString TJournalEvenementsHTML::NomCopieAffichage() const {
  // The extension is fixed to .html whatever FExtension holds. The temporary folder is joined as
  // it stands, so it has to end with a separator.
  return FDossierTemporaire + FNomBase + QStringLiteral(".html");
}

void TJournalEvenementsHTML::Fermer() {
  // Freeing the formatter frees the file stream it owns as well, so a pointer obtained from Flux
  // is dead after this call.
  FFormateur.reset();
}

bool TJournalEvenementsHTML::Ouvrir() {
  // Called before each use of the file, not just the first, so a journal deleted while the program
  // runs is made again at the next event. False means that the page could not be written whole;
  // the file classes may also throw, which is why the callers wrap this in a try.
  const QString nom = NomFichier();
  if (!TFile::Exists(nom)) {
    // Deleted while open: what is open is no longer the journal.
    Fermer();
    // The folder may have gone with the file, although the constructor made it.
    if (!TDirectory::Exists(FDossier)) CreerDossierProtege(FDossier);
    // A file another process has just made (with its page) is kept.
    TFileStream page(nom, TypeOuvertureFichier::ofOuvertureOuCreation, TypePartageFichier::pfAucunRefus);
    // Only an empty file receives the page. The stream is local to this block, so it is closed
    // before the file is opened again for the formatter.
    if (page.Size() == 0 && !EcrirePage(page)) return false;
  }
  if (FFormateur) return true;
  // Opened without refusing other processes, so several can write to one journal. The unique_ptr
  // frees the stream if building the formatter throws; it lets go only once FFormateur holds the
  // formatter, as two owners would free the stream twice.
  auto flux = std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus);
  FFormateur = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, QStringLiteral("  "), QString(), true, flux.get());
  flux.release();  // the formatter owns it now
  return true;
}

TStream* TJournalEvenementsHTML::Flux() {
  // The stream stays the journal's, and null means that it could not be opened. A caller may move
  // its position without harm to later events, since Ajouter returns to the end first.
  try {
    if (Ouvrir()) return FFormateur->GetFlux();
  } catch (const std::exception&) {
  }
  return nullptr;
}

void TJournalEvenementsHTML::Ajouter(const QString& ATexte) {
  // The end is sought for each text, because another process may have lengthened the file or a
  // user of Flux may have moved the position. The formatter must be open.
  FFormateur->GetFlux()->Seek(0, TSeekOrigin::soEnd);
  // One text, no line break: the base class's writing, without indent or CR LF.
  FFormateur->TCustomFormateurTexte::EcrireTexte(ATexte);
}

void TJournalEvenementsHTML::EcrireEvenement(const QString& ACategorie, const QString& APriorite,
                                             const QString& ATitre, const QString& ADetail, uint32_t ANiveau) {
  // The category is tested before the file is touched, so an inactive event causes no disk access
  // and does not create the journal.
  const TCategorie* categorie = CategorieActive(ACategorie, ANiveau);
  if (!categorie) return;
  try {
    if (!Ouvrir()) return;
    // One moment serves for both date and time, for the same reason as in Maintenant.
    const TDateTime maintenant = Maintenant();
    const TFormatSettings format;
    const QString processus = Processus();
    // The page's Instant function splits this on "/" and reads day, month, year in that order, so
    // the format must keep to it or the sort and the date filter go wrong.
    const QString date = DateToStr(maintenant, format);
    // Milliseconds are not padded: 42 ms past 09:05:07 gives 09:05:07:42. Instant reads the fourth
    // field as a number, so 42 is understood as 42 ms.
    const QString heure = FormatDateTime(QStringLiteral("hh:nn:ss:z"), maintenant, format);
    // The size is tested before the event is added, so the file can pass the limit by one event.
    // It is the next active event that starts the rotation and then becomes the second entry of
    // the emptied journal.
    if (FFormateur->GetFlux()->Size() > FTailleMax) Rotation(processus, date, heure);
    Ajouter(TexteEvenement(processus, categorie->FNom, APriorite, ATitre, ADetail, date, heure));
  } catch (const std::exception&) {
    // A journal never stops its caller: the event is lost.
  }
}

void TJournalEvenementsHTML::Rotation(const QString& AProcessus, const QString& ADate, const QString& AHeure) {
  // The moment down to the millisecond keeps backup names apart: 17 December 2026 at 09:05:07.042
  // gives the prefix followed by _17_12_26__09_05_07_042. Day comes first, so the names do not
  // sort by age.
  const QString nomSauvegarde = FPrefixeSauvegarde + u'_' +
                                FormatDateTime(QStringLiteral("dd_mm_yy__hh_nn_ss_zzz"), Maintenant(), TFormatSettings()) +
                                FExtension;
  // Without a complete copy the journal is not emptied: it grows rather than loses events.
  if (!CopierFichier(NomFichier(), FDossier + nomSauvegarde, true)) return;
  // The open file is emptied in place instead of being renamed, so this stream, and those of other
  // processes on the same journal, still point at the current file.
  TStream* flux = FFormateur->GetFlux();
  flux->SetSize(0);
  // The page must start at byte 0; from the old position it would leave a gap before its
  // byte-order mark.
  flux->SetPosition(0);
  EcrirePage(*flux);
  const TCategorie* interne = Categorie(cCategorieInterne);
  // Written directly and not through EcrireEvenement, which would test the size and the category's
  // level again. The notice carries the date and time of the event that caused it; at equal
  // instants the page keeps the order of arrival, so the notice comes first.
  Ajouter(TexteEvenement(AProcessus, interne ? interne->FNom : cCategorieInterne, RS_PrioriteInfo(),
                         Journaux_RS_TailleMaximaleAtteinte(),
                         Journaux_RS_SauvegardeDansFichier() + nomSauvegarde, ADate, AHeure));
  // Last, so that an old backup is removed only when the new one is complete.
  SupprimerSauvegardeAncienne();
}

void TJournalEvenementsHTML::SupprimerSauvegardeAncienne() {
  const QStringList sauvegardes = TDirectory::GetFiles(FDossier, FPrefixeSauvegarde + u'*', true);
  // One file at most is removed per call, matching the one backup that each rotation adds. If
  // FNombreSauvegardes were 5, five backups would all stay and a sixth would cost the oldest one.
  if (sauvegardes.size() <= FNombreSauvegardes) return;
  // A backup's age is its modification time: the copy keeps the journal's,
  // the moment of its last event just before the backup was made; every
  // file system records it, and a move of the folder keeps it. Birth times cannot serve: many file
  // systems do not record them, a coarse clock gives one birth time to
  // files made in the same few milliseconds, and a move renews them all.
  // The birth time, then the name, decide between equal modification times.
  using TAge = std::tuple<double, double, QString>;
  // Tuples compare member by member from the left. Among (10, 12, b), (10, 11, c) and (11, 1, a),
  // the second is the smallest: it ties on the modification time and wins on the birth time, and
  // the third's early birth never counts.
  auto age = [this](const QString& ANom) {
    return TAge(double(TFile::LastWriteTime(FDossier + ANom)), double(TFile::CreationTime(FDossier + ANom)), ANom);
  };
  // The size test above ensures a first element as long as FNombreSauvegardes is not negative.
  TAge plusAncien = age(sauvegardes.first());
  for (const QString& nom : sauvegardes) plusAncien = std::min(plusAncien, age(nom));
  TFile::Delete(FDossier + std::get<2>(plusAncien));
}

void TJournalEvenementsHTML::Afficher() {
  try {
    // Opening first makes sure that there is a journal to copy, even before any event. The copy is
    // a snapshot: later events reach it only at the next call.
    if (!Ouvrir()) return;
    CopierFichier(NomFichier(), NomCopieAffichage(), true);
  } catch (const std::exception&) {
  }
}

// --- system log ----------------------------------------------------------------

QString NomSourceEvenements(const QString& ACheminProgramme) {
  // The last extension is dropped and a space added: /opt/serveur.exe gives "serveur ", app.v2.exe
  // gives "app.v2 ", and a name without a dot is kept whole before the space.
  const QString nom = QFileInfo(ACheminProgramme).fileName();
  const qsizetype point = nom.lastIndexOf(u'.');
  return (point >= 0 ? nom.left(point) : nom) + u' ';
}

uint32_t TypeEvenementDePriorite(const QString& APriorite) {
  if (APriorite == RS_PrioriteInfo()) return cTypeEvenementInformation;
  if (APriorite == RS_PrioriteWarning()) return cTypeEvenementAvertissement;
  if (APriorite == RS_PrioriteSuccesSecurite()) return cTypeEvenementSuccesAudit;
  if (APriorite == RS_PrioriteEchecSecurite()) return cTypeEvenementEchecAudit;
  // RS_PrioriteErreur has no line of its own because it ends here, together with any text that
  // matches none of the four above.
  return cTypeEvenementErreur;
}

TEventLogger::TEventLogger(const QString& ANomSource, ISortieJournalSysteme* ASortie)
    : FNomSource(ANomSource), FSortie(ASortie) {
  // An output is put in place when none is given, so the other methods can call FSortie without
  // testing it.
  if (!FSortie) FSortie = Nouveau<TSortieSyslog>();
}

TEventLogger::~TEventLogger() {
  // FHandleMessage is true only between a successful Ouvrir and the matching Fermer, so an output
  // that was never opened is not closed.
  if (FHandleMessage) FSortie->Fermer();
}

void TEventLogger::LogMessage(const QString& AMessage, uint32_t AEventType, uint32_t AMessageID,
                              uint16_t ACategorie) {
  try {
    // The log is opened at the first message, not at construction. While opening fails the flag
    // stays false, so each new message tries again.
    if (!FHandleMessage) FHandleMessage = FSortie->Ouvrir(FNomSource);
    if (!FHandleMessage) return;
    // A refused event may mean the log went away (a restarted daemon):
    // the next event reaches it again.
    if (!FSortie->Rapporter(AEventType, AMessageID, ACategorie, AMessage)) {
      // Closing and clearing the flag together is what makes the next message reopen the log. The
      // refused message itself is not sent again.
      FSortie->Fermer();
      FHandleMessage = false;
    }
  } catch (const std::exception&) {
  }
}

void TEventLogger::EcrireMessageErreur(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie) {
  // This method and the four after it differ in the event type alone. LogMessage takes that type
  // second, before the message number, and both are uint32_t, so the compiler would not notice
  // them swapped.
  LogMessage(AMessage, cTypeEvenementErreur, AMessageID, ACategorie);
}
void TEventLogger::EcrireMessageAvertissement(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie) {
  LogMessage(AMessage, cTypeEvenementAvertissement, AMessageID, ACategorie);
}
void TEventLogger::EcrireMessageInformation(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie) {
  LogMessage(AMessage, cTypeEvenementInformation, AMessageID, ACategorie);
}
void TEventLogger::EcrireMessageSuccesSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie) {
  LogMessage(AMessage, cTypeEvenementSuccesAudit, AMessageID, ACategorie);
}
void TEventLogger::EcrireMessageEchecSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie) {
  LogMessage(AMessage, cTypeEvenementEchecAudit, AMessageID, ACategorie);
}

TJournalEvenementsWindows::TJournalEvenementsWindows(ISortieJournalSysteme* ASortie)
    : FLogger(new TEventLogger(NomSourceEvenements(CheminExecutable()), ASortie)) {}

void TJournalEvenementsWindows::Destroy() {
  // The field is cleared before the logger is deleted, so a second call would delete null.
  // Deleting the logger closes the system log if it was opened.
  delete std::exchange(FLogger, nullptr);
  TCustomJournalEvenements::Destroy();
}

void TJournalEvenementsWindows::EcrireEvenement(const QString& ACategorie, const QString& APriorite,
                                                const QString& ATitre, const QString& ADetail, uint32_t ANiveau) {
  const TCategorie* categorie = CategorieActive(ACategorie, ANiveau);
  if (!categorie) return;
  // The category's identifier is written here, whereas the HTML journal shows its name. Each part
  // ends with a line feed: Base, Titre and Detail give "Base\nTitre\nDetail\n".
  const QString texte = ACategorie + u'\n' + ATitre + u'\n' + ADetail + u'\n';
  // FIDMessages becomes the event's message number, and the system category is always 0.
  FLogger->LogMessage(texte, TypeEvenementDePriorite(APriorite), uint32_t(categorie->FIDMessages), 0);
}

// --- both journals ---------------------------------------------------------------

TJournaux::TJournaux(ISortieJournalSysteme* ASortieSysteme)
    : TObjetInterfacable(true), FSortieSysteme(ASortieSysteme) {}

void TJournaux::Destroy() {
  // The journals go before the output that the system journal was given, so its logger can still
  // close the log through it.
  for (auto& journal : FJournaux) journal = nullptr;
  FSortieSysteme = nullptr;
  TObjetInterfacable::Destroy();
}

void TJournaux::CreerJournauxParDefaut() {
  // New journals know only the internal category. Declarations and levels given before this call,
  // or to journals that it replaces, do not carry over, so the application must declare its
  // categories afterwards.
  FJournaux[int(TypeGenreJournalEvenement::GJE_HTML)] = Nouveau<TJournalEvenementsHTML>();
  FJournaux[int(TypeGenreJournalEvenement::GJE_Windows)] = Nouveau<TJournalEvenementsWindows>(FSortieSysteme.get());
}

void TJournaux::EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                                        const QString& ADetail, uint32_t ANiveau) {
  // The genre's value indexes both FJournaux and FActifs, and the bound 2 covers the HTML and the
  // system journal. A further genre would need this bound raised.
  for (int genre = 0; genre < 2; ++genre)
    if (FJournaux[genre] && FActifs[genre]) FJournaux[genre]->EcrireEvenement(ACategorie, APriorite, ATitre, ADetail, ANiveau);
}

void TJournaux::DeclarerCategorieJournaux(const QString& AIdent, const QString& ANom, const QString& ADescription,
                                          int32_t AIDMessages, bool AObligatoire, uint32_t ANiveauActivationMax,
                                          uint32_t ANiveauActivation) {
  // Journals that are switched off receive the declaration as well; otherwise they would drop the
  // events of that category once switched on. Each keeps its own TCategorie.
  for (auto& journal : FJournaux)
    if (journal)
      journal->DeclarerCategorie(AIdent, ANom, ADescription, AIDMessages, AObligatoire, ANiveauActivationMax,
                                 ANiveauActivation);
}

void TJournaux::SetNiveauActivationJournaux(const QString& AIdent, uint32_t ANiveau) {
  for (auto& journal : FJournaux)
    if (journal) journal->SetNiveauActivation(AIdent, ANiveau);
}

// The switch is stored apart from the journal, so it can be set before CreerJournauxParDefaut and
// survives that call. It stops events alone: declarations, levels and display still reach the
// journal.
void TJournaux::ActiverJournal(TypeGenreJournalEvenement AGenre, bool AActif) { FActifs[int(AGenre)] = AActif; }

Ptr<IJournalEvenements> TJournaux::Journal(TypeGenreJournalEvenement AGenre) { return FJournaux[int(AGenre)]; }

QString TJournaux::NomFichierJournal(TypeGenreJournalEvenement AGenre) {
  // Asking for the interface avoids naming the HTML class here: a journal that does not offer it
  // has no file and answers an empty name.
  Ptr<IJournalEvenementsFichier> fichier = Supports<IJournalEvenementsFichier>(FJournaux[int(AGenre)]);
  return fichier ? fichier->NomFichier() : QString();
}

TStream* TJournaux::FluxJournal(TypeGenreJournalEvenement AGenre) {
  Ptr<IJournalEvenementsFichier> fichier = Supports<IJournalEvenementsFichier>(FJournaux[int(AGenre)]);
  // The stream belongs to the journal and must not be freed by the caller. Null stands both for a
  // journal without a file and for a file that could not be opened.
  return fichier ? fichier->Flux() : nullptr;
}

void TJournaux::AfficherJournal(TypeGenreJournalEvenement AGenre) {
  if (FJournaux[int(AGenre)]) FJournaux[int(AGenre)]->Afficher();
}

void EcrireAnomalieJournaux(const QString& ATitre, const QString& ADetail) {
  Ptr<IJournauxEvenements> journaux;
  // With no journals registered the anomaly is dropped silently. With them, "Application" must
  // have been declared and be active at level 1, or each journal's category test discards the
  // event.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Application"), RS_PrioriteWarning(), ATitre, ADetail, 1);
}

KS_CLASSE_DEFINIE(TCategorie)
KS_CLASSE_DEFINIE(TCustomJournalEvenements)
KS_CLASSE_DEFINIE(TJournalEvenementsHTML)
KS_CLASSE_DEFINIE(TEventLogger)
KS_CLASSE_DEFINIE(TJournalEvenementsWindows)
KS_CLASSE_DEFINIE(TJournaux)

}  // namespace ks
