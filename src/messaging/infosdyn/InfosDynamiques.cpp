/*
 * Turns the cached news feed into messages, menus and read lists, and builds the news page from
 * them. A feed enters through RemplacerCacheInfosDynamiques, which wraps it in a new cache
 * document and carries over the old style and read marks. ChargerCache parses that file into the
 * object's fields; AfficheNewsStd calls it first, filters the messages, hands the HTML to the
 * window and writes new marks back through Sauver. The file on disk is the link between these
 * halves: it is read through ChargerDocumentCache, which deletes what it cannot use, and written
 * through EcrireCache. TEtatInfosDynamiques separately tracks what the connected user has already
 * been shown.
 */
#include "messaging/infosdyn/InfosDynamiques.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "core/application/LigneDeCommande.h"
#include "core/application/RegistreApplication.h"
#include "core/serialisation/ComparaisonLoginsChiffres.h"
#include "core/text/Xml.h"
#include "messaging/infosdyn/ThreadInfosDynamiques.h"

namespace ks {

KS_CLASSE_DEFINIE(TInfosDynamiques)
KS_CLASSE_DEFINIE(TEtatInfosDynamiques)

namespace {

// One definition of the session value's name, so that LireStatut and EcrireStatut cannot drift
// apart.
const QString& ValeurStatut() {
  static const QString valeur = QStringLiteral("Infos Dynamiques");
  return valeur;
}

// A missing child and an empty one both come back as empty text, so callers need a single
// isEmpty() test for the two.
QString Enfant(const TNoeudXml& ANoeud, const char* ANom) {
  return ANoeud.PremierElementEnfant(QString::fromLatin1(ANom)).Texte();
}

// The cache document of AChemin; nullptr when absent or unreadable (an
// unreadable one, or one of another root, is deleted).
std::unique_ptr<TDocumentXml> ChargerDocumentCache(const QString& AChemin) {
  if (!QFile::exists(AChemin)) return nullptr;
  std::unique_ptr<TDocumentXml> document;
  try {
    QFile fichier(AChemin);
    // The limit is twice the feed's (16 MiB) because the cache holds the feed plus the read lists.
    // A file that does not open or is larger leaves document null, and is then removed below like
    // one that does not parse.
    if (fichier.open(QIODevice::ReadOnly) && fichier.size() <= 2 * cTailleMaxFluxInfosDyn)
      document = TDocumentXml::ChargerOctets(fichier.readAll());
  } catch (const EXmlErreur&) {
    document.reset();
  }
  if (!document || document->ElementDocument().Nom() != QLatin1String("cache_infosdyn")) {
    QFile::remove(AChemin);
    return nullptr;
  }
  return document;
}

// In the cache the feed sits one level below the root, hence two steps down to "channel". In a
// feed just received "InfosDynamiques" is itself the root, so RemplacerCacheInfosDynamiques looks
// "channel" up directly instead of calling this.
TNoeudXml Canal(const TDocumentXml& ACache) {
  return ACache.ElementDocument().PremierElementEnfant(QStringLiteral("InfosDynamiques")).PremierElementEnfant(
      QStringLiteral("channel"));
}

bool LienAdmis(const QString& ALien) {
  const QUrl url(ALien, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  return url.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// The entries of a "menus" element, those with missing data or a link
// elsewhere than the web dropped.
std::vector<TMenuRSS> LireMenus(const TNoeudXml& AMenus, int AProfondeur = 0) {
  std::vector<TMenuRSS> menus;
  // Bounds the recursion on a deeply nested feed: the top level is 0, so levels 0 to 16 are read.
  // A sub-menu whose entries would be at level 17 gets an empty list and is itself dropped by the
  // test on FMenus below.
  if (AProfondeur > 16) return menus;
  for (const TNoeudXml& element : AMenus.ElementsEnfants(QStringLiteral("menu"))) {
    TMenuRSS menu;
    menu.FCaption = Enfant(element, "title").trimmed();
    menu.Lien = Enfant(element, "link").trimmed();
    const TypeEnsCibleInfosDyn cibles = LireCiblesInfosDyn(Enfant(element, "target"));
    // No target, or only unknown words, means everybody here, whereas ChargerCache drops a message
    // in the same case.
    menu.FCibles = cibles ? cibles : TypeEnsCibleInfosDyn(CID_Tous);
    // A link wins over sub-entries: an entry that has both keeps its link and its "menus" element
    // is not read.
    if (const TNoeudXml sous = element.PremierElementEnfant(QStringLiteral("menus")); sous && menu.Lien.isEmpty())
      menu.FMenus = LireMenus(sous, AProfondeur + 1);
    if (menu.FCaption.isEmpty()) continue;
    // Has to come after the recursion: a sub-menu is judged by the children that were kept, so one
    // whose links were all refused disappears too.
    if (menu.Lien.isEmpty() ? menu.FMenus.empty() : !LienAdmis(menu.Lien)) continue;
    menus.push_back(std::move(menu));
  }
  return menus;
}

// The read lists of a cache, by login key.
std::map<QByteArray, TUserMessagesLus> LireMessagesLus(const TDocumentXml& ACache) {
  std::map<QByteArray, TUserMessagesLus> lus;
  const TNoeudXml users = ACache.ElementDocument().PremierElementEnfant(QStringLiteral("users"));
  for (const TNoeudXml& user : users.ElementsEnfants(QStringLiteral("user"))) {
    TypeLoginChiffre login;
    try {
      // A login that does not decode loses only its own list; the other users are still read.
      login.DepuisChaineHexa(user.Attribut(QStringLiteral("login")));
    } catch (const Exception&) {
      continue;
    }
    const QByteArray cle = TInfosDynamiques::CleLogin(login);
    // Two "user" elements whose logins compare equal fall on the same key and are merged here. The
    // first one's login is kept, an empty enciphered value marking a list just created.
    TUserMessagesLus& liste = lus[cle];
    if (liste.FLogin.FValeurChiffree.isEmpty()) liste.FLogin = login;
    for (const TNoeudXml& guid : user.ElementsEnfants(QStringLiteral("item_guid")))
      if (!liste.Guids.contains(guid.Texte())) liste.Guids.append(guid.Texte());
  }
  return lus;
}

// Appends a "users" element without looking for an existing one. Since LireMessagesLus reads only
// the first, a caller reusing a document must remove the old element beforehand, as Sauver does.
void EcrireMessagesLus(TNoeudXml ARacine, const std::map<QByteArray, TUserMessagesLus>& ALus) {
  TNoeudXml users = ARacine.AjouterElement(QStringLiteral("users"));
  for (const auto& [cle, liste] : ALus) {
    TNoeudXml user = users.AjouterElement(QStringLiteral("user"));
    user.SetAttribut(QStringLiteral("login"), liste.FLogin.EnChaineHexa());
    for (const QString& guid : liste.Guids) user.AjouterElement(QStringLiteral("item_guid")).SetTexte(guid);
  }
}

// ADocument replaces AChemin whole, readable by the owner alone.
bool EcrireCache(const TDocumentXml& ADocument, const QString& AChemin) {
  // QSaveFile writes to a temporary file and renames it on commit(), so returning before that
  // leaves the previous cache in place. The permissions are set before any content is written, and
  // a short write skips the commit.
  QSaveFile fichier(AChemin);
  if (!fichier.open(QIODevice::WriteOnly)) return false;
  fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray octets = ADocument.EnOctets();
  return fichier.write(octets) == octets.size() && fichier.commit();
}

}  // namespace

// Gives 0 when no word is known, and the caller decides what that means. " Tous ,admin,x" gives 1
// | 4 = 5.
TypeEnsCibleInfosDyn LireCiblesInfosDyn(const QString& ATexte) {
  static const std::pair<const char*, TypeCibleInfosDyn> mots[] = {
      {"tous", CID_Tous},  {"prof", CID_Professeur},     {"admin", CID_Administrateur},
      {"spr", CID_SPR},    {"consultant", CID_Consultant}, {"autre", CID_Autre}};
  TypeEnsCibleInfosDyn cibles = 0;
  for (const QString& mot : ATexte.split(u',')) {
    const QString m = mot.trimmed();
    for (const auto& [texte, cible] : mots)
      if (m.compare(QLatin1String(texte), Qt::CaseInsensitive) == 0) cibles |= cible;
  }
  return cibles;
}

// A sub-menu's own FCibles is not consulted. One left at CID_Tous whose only child is for "prof"
// answers false to CID_Administrateur: 2 & (4 | 1) = 0.
bool TMenuRSS::PourAudience(TypeEnsCibleInfosDyn AAudience) const {
  if (Lien.isEmpty()) {
    for (const TMenuRSS& sous : FMenus)
      if (sous.PourAudience(AAudience)) return true;
    return false;
  }
  return (FCibles & (AAudience | CID_Tous)) != 0;
}

// ---------------------------------------------------------------------------
// TInfosDynamiques

TInfosDynamiques::TInfosDynamiques(const QString& ANomFichierCache) : FNomFichierCache(ANomFichierCache) {}

// Defined here because the header only declares TDocumentXml, and the unique_ptr needs the
// complete type to destroy it.
TInfosDynamiques::~TInfosDynamiques() = default;

// The leading letter keeps the two kinds of key apart: 'L' for a login that can be read, compared
// by its sort key, 'B' for one that cannot, matched on its exact enciphered bytes. Without it, raw
// bytes could coincide with another login's sort key.
QByteArray TInfosDynamiques::CleLogin(const TypeLoginChiffre& ALogin) {
  const TCleTriLogin& cle = CleTriLogin(ALogin);
  if (cle.Lisible) return QByteArray(1, 'L') + QByteArray(cle.Cle.constData(), cle.Cle.size());
  return QByteArray(1, 'B') + ALogin.FValeurChiffree;
}

// The fields are emptied before the result is tested, so a failed load does not leave the previous
// feed visible. FDocument is kept after parsing because Sauver edits and rewrites that same
// document.
bool TInfosDynamiques::ChargerCache() {
  FDocument = ChargerDocumentCache(FNomFichierCache);
  FMessages.clear();
  FMenus.clear();
  FMessagesLus.clear();
  FFeuilleDeStyle = {};
  if (!FDocument) return false;
  const TNoeudXml canal = Canal(*FDocument);
  const TNoeudXml style = canal.PremierElementEnfant(QStringLiteral("style"));
  FFeuilleDeStyle.FVersion = style.Attribut(QStringLiteral("version"));
  FFeuilleDeStyle.Texte = style.Texte();
  for (const TNoeudXml& item : canal.ElementsEnfants(QStringLiteral("item"))) {
    TMessageRSS message;
    message.Guid = Enfant(item, "guid").trimmed();
    message.Description = Enfant(item, "description");
    message.FCategorie = Enfant(item, "category");
    bool ok = false;
    message.FPriorite = Enfant(item, "priority").trimmed().toInt(&ok);
    if (!ok) message.FPriorite = 0;
    message.FCibles = LireCiblesInfosDyn(Enfant(item, "target"));
    // The guid is what read marks refer to. The description is not trimmed, so one made of blanks
    // counts as present; a target such as "inconnu" gives 0 and drops the message.
    if (message.Guid.isEmpty() || message.Description.isEmpty() || !message.FCibles) continue;
    FMessages.push_back(std::move(message));
  }
  FMenus = LireMenus(
      FDocument->ElementDocument().PremierElementEnfant(QStringLiteral("InfosDynamiques")).PremierElementEnfant(
          QStringLiteral("menus")));
  FMessagesLus = LireMessagesLus(*FDocument);
  return true;
}

// The pointer leads into FMessagesLus and becomes invalid at the next ChargerCache, hence also at
// the next AfficheNewsStd.
const TUserMessagesLus* TInfosDynamiques::MessagesLus(const TypeLoginChiffre& ALogin) const {
  const auto it = FMessagesLus.find(CleLogin(ALogin));
  return it == FMessagesLus.end() ? nullptr : &it->second;
}

bool TInfosDynamiques::AfficheNewsStd(TypeEnsCibleInfosDyn AAudience, bool ATous, const TypeLoginChiffre& ALogin,
                                      const TypeEnsPrioritesInfosDyn& APriorites, IHTMLAffichable& AAffichage) {
  // Read again at each call, so that a feed replaced since the last one is taken into account.
  // References obtained earlier from Messages() or Menus() must not be used across this call.
  if (!ChargerCache()) return false;
  const TUserMessagesLus* lus = ATous ? nullptr : MessagesLus(ALogin);
  QString corps;
  QStringList notes;
  for (const TMessageRSS& message : FMessages) {
    // For a teacher the mask is 2 | 1 = 3: a message for "prof" (2) passes, one for "spr,autre" (8
    // | 32 = 40) does not.
    if (!(message.FCibles & (AAudience | CID_Tous))) continue;
    // An empty set of priorities means no filter, not no message.
    if (!APriorites.empty() && !APriorites.contains(message.FPriorite)) continue;
    if (lus && lus->Guids.contains(message.Guid)) continue;
    if (!corps.isEmpty()) corps += QStringLiteral("<BR><BR><HR>");
    corps += message.Description;
    notes.append(message.Guid);
  }
  // With ATous an empty page is still shown; otherwise the window is left untouched.
  if (!ATous && corps.isEmpty()) return false;
  // The three texts go through a single arg() call, which substitutes in one pass: a "%1" or "%2"
  // inside the feed's style or description stays as it is.
  AAffichage.SetHTML(QStringLiteral("<HTML><STYLE>%1 %2</STYLE><BODY>%3</BODY></HTML>")
                         .arg(FFeuilleDeStyle.Texte, AAffichage.StyleSupplementaire(), corps));
  AAffichage.SetAvecPriorites(!APriorites.empty());
  if (!TLigneDeCommande::ParametrePresent(QStringLiteral("UnitTests"))) AAffichage.Afficher();
  if (AAffichage.MarquerCommeLus() && !notes.isEmpty()) {
    // Creates the list at the user's first mark; the login must then be stored, since it is what
    // Sauver writes. With ATous the page may hold messages already read, hence the test for
    // duplicates.
    TUserMessagesLus& liste = FMessagesLus[CleLogin(ALogin)];
    if (liste.FLogin.FValeurChiffree.isEmpty()) liste.FLogin = ALogin;
    for (const QString& guid : notes)
      if (!liste.Guids.contains(guid)) liste.Guids.append(guid);
    Sauver();
  }
  return true;
}

void TInfosDynamiques::Sauver() {
  if (!FDocument) return;
  TNoeudXml racine = FDocument->ElementDocument();
  // The first "users" is looked up again after each removal, because the removed node cannot be
  // used to move on.
  for (TNoeudXml users = racine.PremierElementEnfant(QStringLiteral("users")); users;
       users = racine.PremierElementEnfant(QStringLiteral("users")))
    users.Supprimer();
  EcrireMessagesLus(racine, FMessagesLus);
  EcrireCache(*FDocument, FNomFichierCache);
}

int32_t TInfosDynamiques::LireStatut() {
  bool ok = false;
  const int32_t statut = LireValeurSession(ValeurStatut()).trimmed().toInt(&ok);
  return ok && statut >= 0 && statut <= 2 ? statut : 2;
}

void TInfosDynamiques::EcrireStatut(int32_t AStatut) {
  EcrireValeurSession(ValeurStatut(), QString::number(AStatut >= 0 && AStatut <= 2 ? AStatut : 2));
}

// ---------------------------------------------------------------------------
// The request and the cache's replacement

QByteArray DocumentDemandeInfosDynamiques(const TypeDemandeInfosDynamiques& ADemande, const QString& AVersionStyle,
                                          const QString& ALastBuiltDate, const QString& AMagicKey) {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(QStringLiteral("Demande"));
  // Each number goes through QString::number: 13, 0, 2 gives "13.0.2".
  QStringList version;
  for (const uint8_t numero : ADemande.Version.Numeros) version.append(QString::number(numero));
  const std::pair<const char*, QString> enfants[] = {
      {"Produit", ADemande.Produit},
      {"Version", version.join(u'.')},
      {"Composant", ADemande.Composant},
      {"VS", ADemande.Vs ? QStringLiteral("1") : QStringLiteral("0")},
      {"ID_Langue", ADemande.IDLangue},
      {"PaysDistribution", ADemande.PaysDistribution},
      {"StyleSheetVersion", AVersionStyle},
      {"MagicKey", AMagicKey},
      {"LastBuiltDate", ALastBuiltDate}};
  for (const auto& [nom, valeur] : enfants) racine.AjouterElement(QString::fromLatin1(nom)).SetTexte(valeur);
  return document.EnOctets();
}

bool LireCacheInfosDynamiques(const QString& ANomFichierCache, QString& AVersionStyle, QString& ALastBuiltDate) {
  // Cleared before the cache is read, so that false comes with empty values even when the caller
  // reuses its variables.
  AVersionStyle.clear();
  ALastBuiltDate.clear();
  const std::unique_ptr<TDocumentXml> cache = ChargerDocumentCache(ANomFichierCache);
  if (!cache) return false;
  AVersionStyle = Canal(*cache).PremierElementEnfant(QStringLiteral("style")).Attribut(QStringLiteral("version"));
  ALastBuiltDate =
      Enfant(cache->ElementDocument().PremierElementEnfant(QStringLiteral("InfosDynamiques")), "LastBuiltDate");
  return true;
}

// The answer is checked for size, syntax and root before the old cache is opened, and the file is
// written last.
bool RemplacerCacheInfosDynamiques(const QString& ANomFichierCache, const QByteArray& AReponse) {
  if (AReponse.size() > cTailleMaxFluxInfosDyn) return false;
  std::unique_ptr<TDocumentXml> recu;
  try {
    recu = TDocumentXml::ChargerOctets(AReponse);
  } catch (const EXmlErreur&) {
    return false;  // "Xml reçu invalide": the previous cache stays
  }
  TNoeudXml infos = recu->ElementDocument();
  if (infos.Nom() != QLatin1String("InfosDynamiques")) return false;
  const std::unique_ptr<TDocumentXml> ancien = ChargerDocumentCache(ANomFichierCache);

  TNoeudXml canal = infos.PremierElementEnfant(QStringLiteral("channel"));
  // The old style is copied only when the feed has a channel without a "style" element; one that
  // is present but empty counts as sent and replaces it.
  if (ancien && canal && !canal.PremierElementEnfant(QStringLiteral("style"))) {
    const TNoeudXml style = Canal(*ancien).PremierElementEnfant(QStringLiteral("style"));
    if (style) canal.AjouterCopie(style);
  }
  QStringList guids;
  // Trimmed as in ChargerCache, from which the stored marks come; otherwise a guid surrounded by
  // blanks would lose its marks at each feed.
  for (const TNoeudXml& item : canal.ElementsEnfants(QStringLiteral("item"))) guids.append(Enfant(item, "guid").trimmed());
  std::map<QByteArray, TUserMessagesLus> lus;
  if (ancien) {
    lus = LireMessagesLus(*ancien);
    for (auto it = lus.begin(); it != lus.end();) {
      // Marks on "a" and "b" with a feed of "b" and "c" leave "b". A user with no mark left is
      // removed, which keeps the lists from growing with old feeds; erase() returns the next
      // position, so the loop goes on from there.
      it->second.Guids.removeIf([&guids](const QString& AGuid) { return !guids.contains(AGuid); });
      it = it->second.Guids.isEmpty() ? lus.erase(it) : std::next(it);
    }
  }
  TDocumentXml cache;
  TNoeudXml racine = cache.CreerElementDocument(QStringLiteral("cache_infosdyn"));
  racine.AjouterCopie(infos);
  EcrireMessagesLus(racine, lus);
  return EcrireCache(cache, ANomFichierCache);
}

// ---------------------------------------------------------------------------
// TEtatInfosDynamiques

TEtatInfosDynamiques::~TEtatInfosDynamiques() { TThreadInfosDynamiques::TermineEtFree(*this); }

bool TEtatInfosDynamiques::InformationsDisponibles() const {
  return (!Thread || Thread->Termine()) && QFile::exists(FNomFichierCache);
}

void TEtatInfosDynamiques::NotificationUtilisateurChange(TypeEnsCibleInfosDyn ACibles, const TypeLoginChiffre& ALogin) {
  // CID_Tous is added before comparing because FCibles is stored with it; comparing ACibles as
  // given would see a change each time it came without that bit.
  const TypeEnsCibleInfosDyn cibles = ACibles | CID_Tous;
  bool memeLogin = false;
  try {
    // A comparison that raises counts as another user, so the flags are reset rather than
    // inherited.
    memeLogin = FLoginUserConnecte.ComparerSelonMode(ALogin, 0) == 0;
  } catch (const Exception&) {
    memeLogin = false;
  }
  if (cibles == FCibles && memeLogin) return;
  FMenusBaseChargee = FMenusBaseNonChargee = false;
  // Only the identified user's flag is reset; the anonymous one covers priorities 1 and 3 and
  // outlives a change of user.
  FMessagesPrioritairesVusParUtilisateurIdentifie = false;
  FLoginUserConnecte = ALogin;
  FLoginUserConnecte.FModeComparaison = 0;
  FCibles = cibles;
}

// With the anonymous flag set, {1, 2} becomes {2} and the answer is true. Priorities other than 1,
// 2 and 3 stay in the set but do not make the answer true: {0} gives false.
bool TEtatInfosDynamiques::IlYaDesMessagesAAfficher(TypeEnsPrioritesInfosDyn& APriorites) const {
  bool resultat = false;
  if (APriorites.contains(1) || APriorites.contains(3)) {
    if (FMessagesPrioritairesVusParUtilisateurAnonyme) {
      APriorites.erase(1);
      APriorites.erase(3);
    } else {
      resultat = true;
    }
  }
  if (APriorites.contains(2)) {
    if (!FMessagesPrioritairesVusParUtilisateurIdentifie)
      resultat = true;
    else
      APriorites.erase(2);
  }
  return resultat;
}

// Priorities 1 and 3 share one flag, so showing either silences both.
void TEtatInfosDynamiques::MarquerLesMessagesPrioritairesVus(const TypeEnsPrioritesInfosDyn& APriorites) {
  if (APriorites.contains(1) || APriorites.contains(3)) FMessagesPrioritairesVusParUtilisateurAnonyme = true;
  if (APriorites.contains(2)) FMessagesPrioritairesVusParUtilisateurIdentifie = true;
}

}  // namespace ks
