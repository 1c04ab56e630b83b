/*
 * Keeps a table of directories, each with a code, a category and an absolute path, and translates
 * between native paths and the coded form "|CODE|\rest". Charger fills the table from the
 * application's parameters. A change made afterwards goes through Enregistrer, which writes the
 * whole section back and restores the previous table when the save fails. The decoding methods
 * look the code up, then resolve the rest under that directory's path. StatistiquesRepertoires
 * walks the directories of the requested categories and returns an XML text describing the base
 * files and archives found, their paths in coded form.
 */
#include "model/serveur/GestionnaireRepertoire.h"

#include <algorithm>
#include <cstring>

#include "core/application/DossiersSpeciaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/FormateurXml.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionnaireRepertoire, CodeInvalide, "Code de répertoire invalide : \"%1\"")
KS_CHAINE_RESSOURCE(GestionnaireRepertoire, CheminNonAbsolu,
                    "Le répertoire %1 doit être donné par un chemin absolu : \"%2\"")
KS_CHAINE_RESSOURCE(GestionnaireRepertoire, SauvegardeImpossible,
                    "La liste des répertoires n'a pu être enregistrée : rien n'a été changé")

namespace gestionnaire_repertoire {

const QString cRepertoire = QStringLiteral("REPERTOIRE");
const QString cCode = QStringLiteral("CODE");
const QString cCategorie = QStringLiteral("CATEGORIE");
// Used for two elements: in the stored table it holds the native absolute path, in the statistics
// the coded path of a file.
const QString cChemin = QStringLiteral("CHEMIN");
// Written with the section; Charger reads the entries without comparing it.
constexpr int32_t cVersionNoeud = 1;

// The bar closes the code in "|CODE|\rest" and the slashes begin the rest, so a code holding one
// of them could not be cut out again. Spaces and accented letters are accepted.
bool CodeValide(const QString& ACode) {
  if (ACode.isEmpty()) return false;
  for (QChar c : ACode)
    if (c == u'|' || c == u'\\' || c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// An absolute path without its final separators; empty when AChemin is not
// absolute or holds "." or ".." or an empty part.
QString CheminAbsoluNormalise(const QString& AChemin) {
  if (!AChemin.startsWith(u'/')) return {};
  QString chemin = AChemin;
  while (chemin.endsWith(u'/')) chemin.chop(1);
  // A path made of slashes alone ends up empty here, so "/" itself cannot be registered.
  if (chemin.isEmpty()) return {};
  // Receives the resolved path but is not used: the call serves as a check, and the answer is the
  // path as given less its final slashes. "/data/bases//" gives "/data/bases"; a backslash
  // anywhere gives an empty answer.
  QString relatif;
  // The path under "/" must be made of plain parts.
  return ResoudreSousRacine(QStringLiteral("/"), chemin.mid(1), relatif) && !chemin.contains(u'\\') ? chemin : QString();
}

// An element name the XML layer will take: a letter or "_" first, then
// letters, digits, ".", "-" or "_" (no prefix).
// Whether ATexte can stand in the document as a name: no control character,
// nothing XML cannot hold.
bool TexteXmlPossible(const QString& ATexte) {
  // Stricter than XML, which allows tab, line feed and carriage return: these are below 0x20 and
  // refused here, as is 0x7F.
  return TexteXmlPermis(ATexte) &&
         std::none_of(ATexte.begin(), ATexte.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Guards the categories that StatistiquesRepertoires writes directly as tags: a space, "<" or ":"
// would break the markup. "_2024" passes, "2024" does not, and names beginning with "xml" in any
// case are refused because XML reserves them.
bool EstNomElementXml(const QString& ANom) {
  if (ANom.isEmpty() || !(ANom[0].isLetter() || ANom[0] == u'_')) return false;
  if (ANom.startsWith(QLatin1String("xml"), Qt::CaseInsensitive)) return false;
  return std::all_of(ANom.begin(), ANom.end(),
                     [](QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'; });
}

// Keeps the dot and takes the last extension: "Base.KAL" gives ".kal", "a.tar.gz" gives ".gz", a
// name without a dot an empty string. The lists given to the constructor must therefore carry the
// dot too.
QString ExtensionMinuscule(const QString& ANom) {
  const qsizetype point = ANom.lastIndexOf(u'.');
  return point < 0 ? QString() : ANom.mid(point).toLower();
}

QStringList Minuscules(const QStringList& AListe) {
  QStringList liste;
  for (const QString& e : AListe) liste << e.toLower();
  liste.sort();
  liste.removeDuplicates();
  return liste;
}

}  // namespace gestionnaire_repertoire

using namespace gestionnaire_repertoire;

// The extensions are put in lower case once, because the later lookups compare them exactly with
// the result of ExtensionMinuscule.
TGestionnaireRepertoire::TGestionnaireRepertoire(const QString& AExtensionBase, const QStringList& AExtensionsArchives,
                                                 const QStringList& AExtensionsFichiers)
    : TObjetInterfacable(true),
      FExtensionBase(AExtensionBase.toLower()),
      FExtensionsFichiers(Minuscules(AExtensionsFichiers)),
      FExtensionsArchives(Minuscules(AExtensionsArchives)) {}

// Shared by Charger and EcrireNoeud: changing it would leave the tables already stored unread.
const QString& TGestionnaireRepertoire::NomNoeud() {
  static const QString nom = QStringLiteral("REPERTOIRES");
  return nom;
}

// Loads nothing by itself; Charger has to be called afterwards. Without a persistence, changes to
// the table stay in memory.
void TGestionnaireRepertoire::SetPersistance(IPersistanceParametresApplicatif* APersistance) {
  FPersistance = APersistance;
}

// Exact case, unlike the decoding lookup. The pointer aims into the vector, so adding or removing
// an entry can invalidate it.
TInfosRepertoire* TGestionnaireRepertoire::Trouver(const QString& ACode) {
  const auto it = std::find_if(FRepertoires.begin(), FRepertoires.end(),
                               [&](const TInfosRepertoire& r) { return r.FCode == ACode; });
  return it == FRepertoires.end() ? nullptr : &*it;
}

// Used for decoding, so "|kal|" finds the code "KAL". If codes differ by case alone, the first in
// the table answers.
const TInfosRepertoire* TGestionnaireRepertoire::TrouverSansCasse(const QString& ACode) const {
  const auto it = std::find_if(FRepertoires.begin(), FRepertoires.end(), [&](const TInfosRepertoire& r) {
    return r.FCode.compare(ACode, Qt::CaseInsensitive) == 0;
  });
  return it == FRepertoires.end() ? nullptr : &*it;
}

// Adds an entry, or replaces the category and path of the one bearing exactly this code, which
// keeps its rank. Rank matters, since several lookups stop at the first match.
void TGestionnaireRepertoire::AjouterRepertoire(const QString& ACode, const QString& ACategorie, bool ASansSauvegarde,
                                                const QString& AChemin) {
  if (!CodeValide(ACode)) throw ENomFichierRefuse(GestionnaireRepertoire_RS_CodeInvalide().arg(ACode));
  const QString chemin = CheminAbsoluNormalise(AChemin);
  if (chemin.isEmpty()) throw ENomFichierRefuse(GestionnaireRepertoire_RS_CheminNonAbsolu().arg(ACode, AChemin));
  // Copied after both checks and before the change: a refused argument leaves the table untouched,
  // and a failed save has a state to return to.
  const std::vector<TInfosRepertoire> avant = FRepertoires;
  if (TInfosRepertoire* present = Trouver(ACode)) {
    present->FCategorie = ACategorie;
    present->FPathAbsolu = chemin;
  } else {
    FRepertoires.push_back({ACode, ACategorie, chemin});
  }
  if (!ASansSauvegarde) Enregistrer(avant);
}

// An unknown code removes nothing, yet the section is still written and saved.
void TGestionnaireRepertoire::SupprimerRepertoire(const QString& ACode) {
  const std::vector<TInfosRepertoire> avant = FRepertoires;
  std::erase_if(FRepertoires, [&](const TInfosRepertoire& r) { return r.FCode == ACode; });
  Enregistrer(avant);
}

QString TGestionnaireRepertoire::GetCheminRepertoire(const QString& ACode) {
  const TInfosRepertoire* repertoire = Trouver(ACode);
  return repertoire ? repertoire->FPathAbsolu : QString();
}

// Answers the first match in table order with its bars, as in "|KAL|", ready to stand at the head
// of a coded path; empty when no directory has the category.
QString TGestionnaireRepertoire::GetCodeRepertoireCategorie(const QString& ACategorie) {
  for (const TInfosRepertoire& r : FRepertoires)
    if (r.FCategorie.compare(ACategorie, Qt::CaseInsensitive) == 0) return u'|' + r.FCode + u'|';
  return {};
}

// The search starts at 1 to step over the opening bar: "|KAL|\a.kal" gives "KAL". Without a second
// bar the answer is empty.
QString TGestionnaireRepertoire::ExtraireCode(const QString& ACheminCode) {
  const qsizetype fin = ACheminCode.indexOf(u'|', 1);
  return fin < 0 ? QString() : ACheminCode.mid(1, fin - 1);
}

// Splits "|CODE|rest" and answers False for a missing bar, an unknown code or a rest that cannot
// be resolved. With KAL on /data/bases, "|KAL|\2023\a.kal" has "2023\a.kal" resolved under
// /data/bases.
bool TGestionnaireRepertoire::DecoderCode(const QString& AChemin, QString& ANatif) const {
  ANatif.clear();
  if (!AChemin.startsWith(u'|')) return false;
  const qsizetype fin = AChemin.indexOf(u'|', 1);
  if (fin < 0) return false;
  const TInfosRepertoire* repertoire = TrouverSansCasse(AChemin.mid(1, fin - 1));
  if (!repertoire) return false;
  QString reste = AChemin.mid(fin + 1);
  // The code alone, or followed by one separator, means the directory itself, so there is nothing
  // to resolve.
  if (reste.isEmpty() || reste == u"\\" || reste == u"/") {
    ANatif = repertoire->FPathAbsolu;
    return true;
  }
  // Text stuck to the closing bar, as in "|KAL|abc", is refused rather than taken as a relative
  // path.
  if (reste[0] != u'\\' && reste[0] != u'/') return false;
  return ResoudreSousRacine(repertoire->FPathAbsolu, reste.mid(1), ANatif);
}

// A path that cannot be decoded comes back unchanged, so the caller cannot tell a failure from a
// native path; DecoderCheminSousRepertoire reports it instead.
QString TGestionnaireRepertoire::DecoderChemin(const QString& AChemin) {
  QString natif;
  return DecoderCode(AChemin, natif) ? natif : AChemin;
}

// The first directory containing the path gives the code, so with nested directories the table
// order decides. A path outside them all is returned as it is.
QString TGestionnaireRepertoire::CoderChemin(const QString& AChemin) {
  for (const TInfosRepertoire& r : FRepertoires) {
    QString relatif;
    if (CheminRelatifSousRacine(AChemin, r.FPathAbsolu, relatif)) return u'|' + r.FCode + QStringLiteral("|\\") + relatif;
  }
  return AChemin;
}

// Accepts a coded path or an absolute one and answers True when it leads to a registered directory
// or below it; a relative path is refused.
bool TGestionnaireRepertoire::DecoderCheminSousRepertoire(const QString& AChemin, QString& ACheminNatif) {
  ACheminNatif.clear();
  if (AChemin.startsWith(u'|')) return DecoderCode(AChemin, ACheminNatif);
  if (!AChemin.startsWith(u'/')) return false;
  for (const TInfosRepertoire& r : FRepertoires) {
    // The directory itself, with or without a final slash, is matched before looking for a path
    // below it.
    if (AChemin == r.FPathAbsolu || AChemin == r.FPathAbsolu + u'/') {
      ACheminNatif = r.FPathAbsolu;
      return true;
    }
    QString relatif;
    if (CheminRelatifSousRacine(AChemin, r.FPathAbsolu, relatif))
      return ResoudreSousRacine(r.FPathAbsolu, relatif, ACheminNatif);
  }
  return false;
}

void TGestionnaireRepertoire::Charger() {
  if (!FPersistance) return;
  const TNoeudXml racine = FPersistance->GetRacine();
  const TNoeudXml noeud = racine ? racine.PremierElementEnfant(NomNoeud()) : TNoeudXml();
  if (!noeud) return;
  // Cleared once the section is known to exist: without it the entries already in the table stay,
  // while an empty section empties the table.
  FRepertoires.clear();
  for (const TNoeudXml& element : noeud.ElementsEnfants(cRepertoire)) {
    const TNoeudXml code = element.PremierElementEnfant(cCode);
    const TNoeudXml categorie = element.PremierElementEnfant(cCategorie);
    const TNoeudXml chemin = element.PremierElementEnfant(cChemin);
    // Code and path are required; a missing category becomes an empty one.
    if (!code || !chemin) continue;
    try {
      // True means no save: saving here would rewrite the section while its elements are being
      // read. A code stored twice keeps the later values.
      AjouterRepertoire(code.Texte(), categorie ? categorie.Texte() : QString(), true, chemin.Texte());
    } catch (const ENomFichierRefuse&) {
      // A stored entry that the table would refuse is passed over.
    }
  }
}

// Needs a persistence; Enregistrer returns before calling it when there is none.
void TGestionnaireRepertoire::EcrireNoeud() {
  TNoeudXml noeud;
  FPersistance->AjouterSection(NomNoeud(), cVersionNoeud, noeud, true);
  for (const TInfosRepertoire& r : FRepertoires) {
    TNoeudXml element = noeud.AjouterElement(cRepertoire);
    element.AjouterElement(cCode).SetTexte(r.FCode);
    element.AjouterElement(cCategorie).SetTexte(r.FCategorie);
    element.AjouterElement(cChemin).SetTexte(r.FPathAbsolu);
  }
}

void TGestionnaireRepertoire::Enregistrer(const std::vector<TInfosRepertoire>& AAvant) {
  if (!FPersistance) return;
  EcrireNoeud();
  if (FPersistance->Sauvegarder()) return;
  // The table goes back first, then the section is written again from it, so that a later save of
  // the parameters does not carry the refused change.
  FRepertoires = AAvant;
  EcrireNoeud();
  throw ESauvegardeRepertoiresImpossible(GestionnaireRepertoire_RS_SauvegardeImpossible());
}

// ---------------------------------------------------------------------------
// Statistics

void TGestionnaireRepertoire::DecrireFichier(const QString& AChemin, const QString& AExtension,
                                             const TypeFaitsFichier& AFaits, TFormateurXml& AFormateur) {
  // A name with a control character, or a character XML cannot hold, cannot
  // stand in the document's text.
  const QString code = CoderChemin(AChemin);
  if (!TexteXmlPossible(AChemin) || !TexteXmlPossible(code)) return;
  TDateTime modification = AFaits.DateModification;
  int64_t taille = AFaits.Taille;
  // An extension outside the plain files' list is an archive's. The size and modification date are
  // then those of the first base found inside, while the creation date remains the archive's; an
  // archive without a base is not listed.
  if (!FExtensionsFichiers.contains(AExtension)) {
    TypeElementZip element;
    if (!PremierElementZipParExtension(AChemin, FExtensionBase, element)) return;
    modification = element.Date ? DateLocaleFichier(element.Date) : TDateTime(0);
    taille = element.Taille;
  }
  AFormateur.DebutSectionEcriture(QStringLiteral("BASE"));
  AFormateur.DebutSectionEcriture(cChemin);
  AFormateur.EcrireString(code);
  AFormateur.FinSectionEcriture();
  AFormateur.DebutSectionEcriture(QStringLiteral("DATECREATION"));
  AFormateur.EcrireDateTime(AFaits.DateCreation);
  AFormateur.FinSectionEcriture();
  AFormateur.DebutSectionEcriture(QStringLiteral("DATEMODIFICATION"));
  AFormateur.EcrireDateTime(modification);
  AFormateur.FinSectionEcriture();
  AFormateur.DebutSectionEcriture(QStringLiteral("TAILLE"));
  AFormateur.EcrireInt64(taille);
  AFormateur.FinSectionEcriture();
  AFormateur.FinSectionEcriture();
}

void TGestionnaireRepertoire::ParcourirRepertoire(const QString& ARepertoire, TFormateurXml& AFormateur) {
  // Name order stands for the listing's order (the system's is arbitrary).
  QStringList noms = TDirectory::GetFiles(ARepertoire, QStringLiteral("*.*"), false);
  noms.sort();
  for (const QString& nom : noms) {
    const QString chemin = ARepertoire + u'/' + nom;
    TypeFaitsFichier faits;
    if (!LireFaitsFichier(chemin, faits)) continue;
    if (faits.EstRepertoire) {
      // Linked folders are not entered, which keeps a link to a parent from making the recursion
      // endless; folders beginning with a dot are skipped too.
      if (!faits.EstLien && !nom.startsWith(u'.')) ParcourirRepertoire(chemin, AFormateur);
      continue;
    }
    const QString extension = ExtensionMinuscule(nom);
    if (FExtensionsFichiers.contains(extension) || FExtensionsArchives.contains(extension))
      DecrireFichier(chemin, extension, faits, AFormateur);
  }
}

namespace {

// An element that holds nothing: "<name/>" in place of its two tags written
// since ADebut, as the XML layer writes it.
void FermerElementVide(TMemoryStream& AFlux, int64_t ADebut, const QString& ANom) {
  const QByteArray vide = (u'<' + ANom + QStringLiteral("/>")).toUtf8();
  // Cuts everything from ADebut on, so the element must already be closed and be the last thing in
  // the stream.
  AFlux.SetSize(ADebut);
  AFlux.SetPosition(ADebut);
  AFlux.Write(vide.constData(), int32_t(vide.size()));
}

}  // namespace

// A requested category matching no directory gets no element; one whose directories hold nothing
// to list gets an empty element, spelled as requested.
QString TGestionnaireRepertoire::StatistiquesRepertoires(const QStringList& ACategories) {
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateurXml> formateur = NouveauDetenu<TFormateurXml>(flux, QString(), true);
  const QString racine = QStringLiteral("ROOT");
  formateur->DebutSectionEcriture(racine);
  // Counted back from the end because other bytes may precede the root: "<ROOT>" is 4 + 2 = 6
  // bytes long, so this is the position of its "<".
  const int64_t debutRacine = flux->Size() - (racine.size() + 2);
  bool racineVide = true;
  for (const QString& categorie : ACategories) {
    if (!EstNomElementXml(categorie)) continue;
    std::vector<const TInfosRepertoire*> repertoires;
    for (const TInfosRepertoire& r : FRepertoires)
      if (r.FCategorie.compare(categorie, Qt::CaseInsensitive) == 0) repertoires.push_back(&r);
    if (repertoires.empty()) continue;
    racineVide = false;
    const int64_t debut = flux->Size();
    formateur->DebutSectionEcriture(categorie);
    const int64_t contenu = flux->Size();
    for (const TInfosRepertoire* r : repertoires) ParcourirRepertoire(r->FPathAbsolu, *formateur);
    // Judged before the closing tag is written, which would itself make the stream grow.
    const bool vide = flux->Size() == contenu;
    formateur->FinSectionEcriture();
    if (vide) FermerElementVide(*flux, debut, categorie);
  }
  formateur->FinSectionEcriture();
  if (racineVide) FermerElementVide(*flux, debutRacine, racine);
  // The document's text as the XML layer writes a document: without the
  // byte-order mark, its declaration on a line, a line end after the root.
  // Every text in it is one XML holds (the names are checked as they are
  // written), so it is not parsed again.
  QByteArray octets(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  // The mark goes first, otherwise the declaration would not be found at the start and would get
  // no line end.
  if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
  const qsizetype entete = qsizetype(std::strlen(cEnteteDocumentXml));
  if (octets.startsWith(cEnteteDocumentXml)) octets.insert(entete, '\n');
  octets.append('\n');
  return QString::fromUtf8(octets);
}

KS_CLASSE_DEFINIE(ESauvegardeRepertoiresImpossible)
KS_CLASSE_DEFINIE(TGestionnaireRepertoire)

}  // namespace ks
