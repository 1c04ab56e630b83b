/*
 * Gives the declared files of a space their content, the values in their URLs and the HTML that
 * loads them. ComposeCssEtScriptDEspace writes the tags, with values from GetCRC32Fichier; the
 * requests that follow reach GetStreamFichier, and for a group GetStreamFichierRegroupe and
 * CorpsGroupe. Both sides take a group's members from MembresGroupe, so the value and the body
 * cover the same files. Made bodies stay in FGroupesGardes under a signature of their sources,
 * within a size bound. TypeParametresStartHtml separately builds a script object from named
 * values.
 */
#include "http/webfiles/DeclarationFichiersHttp.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>

#include "core/application/OptionsWrapper.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "http/server/CompresseursHttp.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace ks {

// These texts are written as they are between double quotes in a script, so neither they nor their
// translations may hold a double quote, a backslash or a line break.
KS_CHAINE_RESSOURCE(DeclarationFichiersHttp, VeuillezPatienter, "Veuillez patienter...")
KS_CHAINE_RESSOURCE(DeclarationFichiersHttp, Chargement, "chargement...")
KS_CHAINE_RESSOURCE(DeclarationFichiersHttp, RecuperationParametres, "récupération des paramètres d'affichage")

namespace {

const QLatin1String cCrLf("\r\n");

// The byte order mark is put in front even of an empty text, which therefore gives a stream of
// three bytes.
std::unique_ptr<TStream> FluxTexteUtf8(const QString& ATexte) {
  const QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF") + ATexte.toUtf8();
  return std::make_unique<TMemoryStream>(std::vector<uint8_t>(octets.cbegin(), octets.cend()));
}

// Goes back to the start first, so the result doesn't depend on how far the stream was already
// read.
QByteArray LireTout(TStream& AFlux) {
  QByteArray octets(qsizetype(AFlux.Size()), Qt::Uninitialized);
  AFlux.Seek(0, TSeekOrigin::soBeginning);
  if (!octets.isEmpty()) AFlux.Read(octets.data(), int32_t(octets.size()));
  return octets;
}

// A script served with "use strict" before it.
bool EstEnModeStrict(const TInfosPublicationFichierEspaces& AInfos) {
  // Scripts marked to be left out of the minifier are also left without the directive; style
  // sheets never get it.
  return OptionsCommunProduitsFichiersInternet.ActiverStrictMode && AInfos.Extension() == QLatin1String(".js") &&
         !AInfos.IgnorerOffuscation();
}

}  // namespace

void TListeFichiersEspaces::Ajouter(TInfosPublicationFichierEspaces* AFichier) {
  // upper_bound places the file after those with the same number, so equals keep the order in
  // which they were added: 20 added to 10, 20, 30 goes between the first 20 and 30.
  const auto place = std::upper_bound(
      FFichiers.begin(), FFichiers.end(), AFichier,
      [](const TInfosPublicationFichierEspaces* a, const TInfosPublicationFichierEspaces* b) {
        return a->Numero() < b->Numero();
      });
  FFichiers.insert(place, AFichier);
}

bool TFiltreFichiersServeurHttpPourCssEtScript::Passe(TInfosPublicationFichierEspaces* AFichier) const {
  // Every declared entry is a IEstUnFichierJsCss.
  return !FControlerEspace || AFichier->EstDansEspace(FEspace);
}

std::unique_ptr<TListeFichiersServeurHttp> TDeclarationFichiersHttp::GetListeFichiers(
    const TFiltreFichiersServeurHttp& AFiltre, bool AVerifierPublie) const {
  // The filter supplies the list, and so decides the order in which it holds the files. The list
  // has bare pointers to entries that FFichiers owns.
  std::unique_ptr<TListeFichiersServeurHttp> liste = AFiltre.CreerListe();
  for (const Detenu<TInfosPublicationFichierEspaces>& fichier : FFichiers)
    if (AFiltre.Passe(fichier.get()) && (!AVerifierPublie || fichier->EstPubliable())) liste->Ajouter(fichier.get());
  return liste;
}

std::vector<TInfosPublicationFichierEspaces*> TDeclarationFichiersHttp::MembresGroupe(
    const TInfosPublicationFichierEspaces& AGroupe, uint8_t AEspace) const {
  std::vector<TInfosPublicationFichierEspaces*> membres;
  // A group that isn't itself in the space has no members there, even if files of its group are.
  if (!AGroupe.GenresEspace().Contient(AEspace)) return membres;
  for (const Detenu<TInfosPublicationFichierEspaces>& fichier : FFichiers)
    if (fichier->Commande() == TypeGenreCommandeFichierInternet::CommandeFichierInternet_Ignorer &&
        fichier->Regroupement() == AGroupe.Regroupement() && fichier->GenresEspace().Contient(AEspace))
      membres.push_back(fichier.get());
  // The order decides both the body and the group's value. A stable sort keeps files with equal
  // numbers in declaration order, so both come out the same each time.
  std::stable_sort(membres.begin(), membres.end(),
                   [](const TInfosPublicationFichierEspaces* a, const TInfosPublicationFichierEspaces* b) {
                     return a->Numero() < b->Numero();
                   });
  return membres;
}

// Sums up in a text all that the group's body is made from; CorpsGroupe makes the body again when
// the text differs. Anything new that affects the body must be added here, or an old body would go
// on being served.
QString TDeclarationFichiersHttp::SignatureGroupe(const TInfosPublicationFichierEspaces& AGroupe,
                                                  const std::vector<TInfosPublicationFichierEspaces*>& AMembres) const {
  // A control character that file names don't normally hold, so that neighbouring fields can't run
  // together and make two different states look alike.
  const QChar separateur(0x1F);
  // Starts with the mode and the directive: "RS" for resources in strict mode, "D-" for disk
  // without it.
  QString signature = QLatin1String(DeclarationsEnRessource() ? "R" : "D") + (EstEnModeStrict(AGroupe) ? u'S' : u'-');
  if (!DeclarationsEnRessource()) {
    // What the minifier does to the members read from disk.
    const TypeOptionsCommunProduitsFichiersInternetOffuscateur& o = OptionsCommunProduitsFichiersInternet.Offuscateur;
    for (const bool option : {o.ActiverOffuscateurJs, o.ActiverOffuscateurCss, o.SupprimerCommentaires,
                              o.SupprimerCaracteresInutile, o.SupprimerAssert, o.SupprimerZonesDebug})
      signature += option ? u'1' : u'0';
    signature += QString::number(o.MaxCaracteresLigne);
  }
  for (const TInfosPublicationFichierEspaces* membre : AMembres) {
    signature += separateur + membre->NomFichier() + separateur + TDeclarationFichiersInternet::GetCRC32Fichier(membre, 0);
    // Resources can't change while the program runs, so the name and value are enough for them.
    if (DeclarationsEnRessource()) continue;
    // On disk the file itself: which one, and whether it was written since.
    QString chemin;
    struct stat etat {};
    // A member not found, or gone before stat, gets a mark of its own, so both its disappearance
    // and its return change the signature.
    if (!ListeChemins().TrouverFichier(membre->NomFichier(), chemin) ||
        ::stat(QFile::encodeName(chemin).constData(), &etat) != 0) {
      signature += separateur + QLatin1String("absent");
      continue;
    }
    // The size alone would miss an edit of equal length, which the modification time shows. The
    // inode and the status change time also catch a file replaced by another that was given the
    // old date.
    signature += separateur + chemin + separateur + QString::number(int64_t(etat.st_size)) + u' ' +
                 QString::number(int64_t(etat.st_mtim.tv_sec)) + u'.' + QString::number(int64_t(etat.st_mtim.tv_nsec)) +
                 u' ' + QString::number(uint64_t(etat.st_ino)) + u' ' +
                 QString::number(int64_t(etat.st_ctim.tv_sec)) + u'.' + QString::number(int64_t(etat.st_ctim.tv_nsec));
  }
  return signature;
}

std::shared_ptr<TCorpsReponsePartage> TDeclarationFichiersHttp::CorpsGroupe(
    const TInfosPublicationFichierEspaces& AGroupe, uint8_t AEspace) {
  const std::vector<TInfosPublicationFichierEspaces*> membres = MembresGroupe(AGroupe, AEspace);
  // Taken before the members are read: if one is written during the reading, the body is stored
  // under the older signature and the next request makes it again.
  const QString signature = SignatureGroupe(AGroupe, membres);
  // Lower case, so that requests differing only in the name's letter case share one body.
  const std::pair<QString, uint8_t> cle{AGroupe.NomFichier().toLower(), AEspace};
  const auto garde = FGroupesGardes.find(cle);
  if (garde != FGroupesGardes.end() && garde->second.Signature == signature) {
    garde->second.Usage = ++FUsage;
    LimiterGroupesGardes();
    return garde->second.Corps;
  }
  QString contenu;
  bool complet = true;
  for (TInfosPublicationFichierEspaces* membre : membres) {
    QString texte;
    // The reading stands first in the condition so that it happens for every member; the other way
    // round, one failure would skip all the members after it.
    complet = LireTexteFichier(*membre, texte) && complet;
    // The line end keeps a member that finishes on a "//" comment from swallowing the start of the
    // next one.
    contenu += texte + cCrLf;
  }
  QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF");
  // A directive counts only ahead of the script's first statement, so it is written once for the
  // whole group, right after the mark.
  if (EstEnModeStrict(AGroupe)) octets += QByteArrayLiteral("\"use strict\";\r\n");
  octets += contenu.toUtf8();
  // Shared between the store and the responses, so a body removed from the store lives on until
  // the last response using it is done.
  auto corps = std::make_shared<TCorpsReponsePartage>(std::move(octets));
  if (complet) {
    // Only a body with all its members is stored. Otherwise the older entry is removed, so the
    // next request tries the files again.
    FGroupesGardes[cle] = TGroupeGarde{signature, corps, ++FUsage};
  } else if (garde != FGroupesGardes.end()) {
    FGroupesGardes.erase(garde);
  }
  LimiterGroupesGardes();
  return corps;
}

// Removes the entry with the lowest use number until the total fits. With a bound of 100 and
// bodies of 60 (use 1) and 50 (use 2), the total of 110 loses the first and ends at 50.
void TDeclarationFichiersHttp::LimiterGroupesGardes() {
  int64_t taille = TailleGroupesGardes();
  while (taille > FTailleMaxGroupesGardes && !FGroupesGardes.empty()) {
    auto ancien = std::min_element(FGroupesGardes.begin(), FGroupesGardes.end(),
                                   [](const auto& a, const auto& b) { return a.second.Usage < b.second.Usage; });
    // The size must be taken off before the erase, which destroys the entry.
    taille -= ancien->second.Corps->Taille();
    FGroupesGardes.erase(ancien);
  }
}

int64_t TDeclarationFichiersHttp::TailleGroupesGardes() const {
  int64_t taille = 0;
  for (const auto& [cle, garde] : FGroupesGardes) taille += garde.Corps->Taille();
  return taille;
}

void TDeclarationFichiersHttp::SetTailleMaxGroupesGardes(int64_t ATaille) {
  FTailleMaxGroupesGardes = ATaille;
  // A lower bound takes effect at once, without waiting for the next request.
  LimiterGroupesGardes();
}

std::unique_ptr<TStream> TDeclarationFichiersHttp::GetStreamFichierRegroupe(const QString& ANom, uint8_t AEspace) {
  TInfosPublicationFichierEspaces* groupe = nullptr;
  // An unknown name gives an empty text with its mark, not a null stream.
  if (!GetFichier(ANom, groupe)) return FluxTexteUtf8({});
  return std::make_unique<TFluxCorpsPartage>(CorpsGroupe(*groupe, AEspace));
}

std::unique_ptr<TStream> TDeclarationFichiersHttp::GetStreamFichier(const QString& ANomFichier, uint8_t AEspace) {
  // The base checks for a reload, refuses what is not publishable (so a
  // member of an active group) and hands group files to
  // GetStreamFichierRegroupe.
  // GetStreamFichierRegroupe, whose groups come with their "use strict".
  std::unique_ptr<TStream> flux = TDeclarationFichiersInternet::GetStreamFichier(ANomFichier, AEspace);
  if (!flux || !OptionsCommunProduitsFichiersInternet.ActiverStrictMode) return flux;
  const TInfosPublicationFichierEspaces* infos = TrouverFichier(ANomFichier);
  // A group is returned as it is because CorpsGroupe has already written its directive, and a
  // second one would be added here.
  if (!infos || infos->Commande() == TypeGenreCommandeFichierInternet::CommandeFichierInternet_Regrouper ||
      !EstEnModeStrict(*infos))
    return flux;
  QByteArray octets = LireTout(*flux);
  // The old mark is taken off because FluxTexteUtf8 writes a new one; left in place, it would end
  // up in the middle of the text, after the directive.
  if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
  return FluxTexteUtf8(QStringLiteral("\"use strict\";") + cCrLf + QString::fromUtf8(octets));
}

// A group's value is computed from those of its members, joined in their order: "12" and "34" give
// the checksum of "1234", which is then protected. A changed, added or moved member thus gives the
// group a new URL, and browsers drop the copy they hold for a year.
QString TDeclarationFichiersHttp::GetCRC32Fichier(const TInfosPublicationFichierEspaces* AFichier,
                                                  uint8_t AEspace) const {
  if (!AFichier || AFichier->Commande() != TypeGenreCommandeFichierInternet::CommandeFichierInternet_Regrouper)
    return TDeclarationFichiersInternet::GetCRC32Fichier(AFichier, AEspace);
  QString valeurs;
  for (const TInfosPublicationFichierEspaces* membre : MembresGroupe(*AFichier, AEspace))
    valeurs += TDeclarationFichiersInternet::GetCRC32Fichier(membre, AEspace);
  return TProtectionCRCFichierRessource::CalculerCRC32Protege(TMethodesMathematique::Crc32(valeurs));
}

QStringList TDeclarationFichiersHttp::GetListeFichiersJs(uint8_t AGenreEspace) const {
  QStringList noms;
  const std::unique_ptr<TListeFichiersServeurHttp> liste =
      GetListeFichiers(TFiltreFichiersServeurHttpPourCssEtScript(AGenreEspace, true), false);
  for (const TInfosPublicationFichierEspaces* fichier : liste->Fichiers()) {
    if (fichier->Commande() == TypeGenreCommandeFichierInternet::CommandeFichierInternet_Regrouper ||
        fichier->Extension() != QLatin1String(".js"))
      continue;
    // Keeps the last part of the path up to its first dot: "Essai\script\Un.min.js" gives "Un".
    // Files of the same name in two folders therefore appear once.
    QString nom = fichier->NomFichier().section(u'\\', -1);
    noms << nom.section(u'.', 0, 0);
  }
  noms.sort();
  noms.removeDuplicates();
  return noms;
}

QString TDeclarationFichiersHttp::ComposeCssEtScriptDEspace(uint8_t AGenreEspace, int32_t AEtatMessageChargement) {
  // Comes before the list is taken, because the list points straight to the entries declared at
  // that time.
  VerifierRechargement();
  const std::unique_ptr<TListeFichiersServeurHttp> liste =
      GetListeFichiers(TFiltreFichiersServeurHttpPourCssEtScript(AGenreEspace, true), true);
  QString declarations;
  int32_t nombre = 0;
  for (TInfosPublicationFichierEspaces* fichier : liste->Fichiers()) {
    // Any text but "false" counts, an empty one included. The progress script is written just
    // before the file's own tag, so it runs before the browser gets to that file.
    if (fichier->Progression() != QLatin1String("false")) {
      ++nombre;
      declarations += QLatin1String("<script type=\"text/javascript\">GMessageInformatifChargement.Progresser (\"") +
                      fichier->Url() + QLatin1String("\");</script>");
    }
    const QString crc = GetCRC32Fichier(fichier, AGenreEspace);
    if (fichier->Extension() == QLatin1String(".css"))
      declarations += TGenerationPageHtml::GetDeclarationFichierCss(AGenreEspace, crc, fichier->Media(), fichier->Url());
    else if (fichier->Extension() == QLatin1String(".js"))
      declarations += TGenerationPageHtml::GetDeclarationFichierJs(AGenreEspace, crc, fichier->Url());
  }
  // Written ahead of the declarations but composed after them, because the count is known only
  // once the loop is done. One is added to it: three files with progress give nbFichiersSources:4.
  return QLatin1String("<script type=\"text/javascript\">\nvar GOptionsMsgChargement = {etat:") +
         QString::number(AEtatMessageChargement) + QLatin1String(",nbFichiersSources:") + QString::number(nombre + 1) +
         QLatin1String(",traductionsVeuillezPatienter:\"") + DeclarationFichiersHttp_RS_VeuillezPatienter() +
         QLatin1String("\",traductionsChargementSources:\"") + DeclarationFichiersHttp_RS_Chargement() +
         QLatin1String("\",traductionsParametres:\"") + DeclarationFichiersHttp_RS_RecuperationParametres() +
         QLatin1String("\"};\n</script> \n") + declarations;
}

QString TGenerationPageHtml::GetDoctype(TypeDoctypeHttp ADoctype) {
  switch (ADoctype) {
    case TypeDoctypeHttp::HTML_401_Transitionnal:
      return QStringLiteral(
          "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
          "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");
    case TypeDoctypeHttp::XHTML_10_Transitionnal:
      return QStringLiteral(
          "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n");
    case TypeDoctypeHttp::XHTML_10_Strict:
      return QStringLiteral(
          "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n");
    case TypeDoctypeHttp::HTML_5: return QStringLiteral("<!DOCTYPE html>\r\n");
  }
  // Reached only by a value outside the four listed, which gives no doctype.
  return {};
}

// Space 3 with the value "123" gives "E_3_C_123", the form that the filter and DecomposerUrl take
// apart again; a change here has to be made there too. There is no leading slash, so the links
// stay relative to the page.
QString TGenerationPageHtml::GetPrefixeDeclarationTraductions(uint8_t ANumeroEspace, const QString& ACRC) {
  return QLatin1String("E_") + QString::number(ANumeroEspace) + QLatin1String("_C_") + ACRC;
}

QString TGenerationPageHtml::GetDeclarationFichierJs(uint8_t ANumeroEspace, const QString& ACRC, const QString& AUrl) {
  return QLatin1String("<script type=\"text/javascript\" src=\"") +
         GetPrefixeDeclarationTraductions(ANumeroEspace, ACRC) + u'/' + AUrl + QLatin1String("\"></script>") + cCrLf;
}

QString TGenerationPageHtml::GetDeclarationFichierCss(uint8_t ANumeroEspace, const QString& ACRC,
                                                      const QString& AMedia, const QString& AUrl) {
  QString lien = QLatin1String("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
                 GetPrefixeDeclarationTraductions(ANumeroEspace, ACRC) + u'/' + AUrl + u'"';
  // Without a media the attribute is left out altogether, and the style sheet applies to all of
  // them.
  if (!AMedia.isEmpty()) lien += QLatin1String(" media=\"") + AMedia + u'"';
  return lien + QLatin1String("/>") + cCrLf;
}

void TypeParametresStartHtml::Clear() {
  // Both lists are filled together by Add, so they are emptied together.
  FParametres.clear();
  FCommentaireParametres.clear();
}

void TypeParametresStartHtml::Add(const QString& ANom, const QString& AValeur, const QString& ACommentaire) {
  QString valeur = AValeur;
  // The backslash first, so that the escapes below keep their meaning.
  valeur.replace(u'\\', QLatin1String("\\\\"));
  // The pair goes before the single characters; otherwise one Windows line end would become two
  // "\n".
  valeur.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
  valeur.replace(u'\r', QLatin1String("\\n"));
  valeur.replace(u'\n', QLatin1String("\\n"));
  // An HTML reference and not a script escape, so that the object can stand inside an attribute in
  // double quotes, where the browser turns it back into a quote.
  valeur.replace(u'"', QLatin1String("&#34;"));
  valeur.replace(u'\'', QLatin1String("\\'"));
  // The value stands between single quotes, hence the escaped apostrophe above: l'eau is written
  // 'l\'eau'.
  FParametres << ANom + u':' + u'\'' + valeur + u'\'';
  FCommentaireParametres << ANom + QLatin1String(" : ") + ACommentaire + cCrLf;
}

// Writes true or false without quotes. In C++ a plain character pointer converts to bool in
// preference to QString, so a text value has to be passed as a QString.
void TypeParametresStartHtml::Add(const QString& ANom, bool AValeur, const QString& ACommentaire) {
  FParametres << ANom + u':' + (AValeur ? QLatin1String("true") : QLatin1String("false"));
  FCommentaireParametres << ANom + QLatin1String(" : ") + ACommentaire + cCrLf;
}

QString TypeParametresStartHtml::GetParametres() const {
  // Two entries give {a:'x',b:true}, and none gives {}.
  return u'{' + FParametres.join(u',') + u'}';
}

QString TypeParametresStartHtml::GetCommentaireParametres() const {
  return QLatin1String("<!-- Commentaires debug : detail des parametres : ") + cCrLf +
         FCommentaireParametres.join(QString()) + QLatin1String("-->") + cCrLf;
}

KS_CLASSE_DEFINIE(TDeclarationFichiersHttp)

}  // namespace ks
