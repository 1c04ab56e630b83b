// The news feed of the maker's information service: its cache file, the
// request that asks for it, the news page with the read marks of each user,
// and the state the manager keeps (audience, priorities seen).
//
// The cache "CacheInfosDyn.xml" (UTF-8): root "cache_infosdyn", then the
// "InfosDynamiques" element as the service sent it ("LastBuiltDate",
// "channel" with one "style" and the "item" elements, "menus" beside it),
// then "users": one "user" (attribute "login", the login's hexadecimal text
// form) per user, one "item_guid" per item read. Read lists are keyed by the
// login's clear text as logins compare (without case and accents), so equal
// logins share one list. The cache is replaced whole, owner-only: a crash
// leaves the previous one or the new one.
//
// Reading the cache drops the items without guid, description or a known
// audience, and the menu entries without title, without link nor sub-entries,
// or whose link is not an http or https URL. libxml2 reads with no DTD, no
// entity and no network; feeds above 8 MiB are refused.
//
// Threads: TInfosDynamiques and the merge run on the fetch thread or the main
// one (each its own objects); TEtatInfosDynamiques belongs to the main thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

class TDocumentXml;
class TThreadInfosDynamiques;

inline constexpr char16_t cNomFichierCacheInfosDyn[] = u"CacheInfosDyn.xml";
inline constexpr qint64 cTailleMaxFluxInfosDyn = qint64(8) << 20;

enum TypeCibleInfosDyn : uint8_t {
  CID_Tous = 1,
  CID_Professeur = 2,
  CID_Administrateur = 4,
  CID_SPR = 8,
  CID_Consultant = 16,
  CID_Autre = 32
};
using TypeEnsCibleInfosDyn = uint8_t;  // one bit per TypeCibleInfosDyn
// The words "tous", "prof", "admin", "spr", "consultant", "autre", comma
// separated, without regard to case; unknown ones ignored.
TypeEnsCibleInfosDyn LireCiblesInfosDyn(const QString& ATexte);

using TypeEnsPrioritesInfosDyn = std::set<int32_t>;

struct TypeDemandeInfosDynamiques {
  QString Produit;
  QString Composant;
  QString IDLangue;
  QString PaysDistribution;
  bool Vs = false;
  TypeVersion Version;
};

struct TFeuilleDeStyle {
  QString FVersion;
  QString Texte;
};

struct TMessageRSS {
  QString Guid;
  QString Description;
  QString FCategorie;
  int32_t FPriorite = 0;
  TypeEnsCibleInfosDyn FCibles = 0;
};

struct TMenuRSS {
  QString FCaption;
  QString Lien;                   // empty for a sub-menu
  std::vector<TMenuRSS> FMenus;   // the sub-entries
  TypeEnsCibleInfosDyn FCibles = CID_Tous;
  // Whether the entry (a sub-menu through its children) is for AAudience.
  bool PourAudience(TypeEnsCibleInfosDyn AAudience) const;
};

// One user's read items.
struct TUserMessagesLus {
  TypeLoginChiffre FLogin;
  QStringList Guids;
};

// The window that shows the news page.
struct IHTMLAffichable {
  virtual ~IHTMLAffichable() = default;
  virtual void Afficher() = 0;
  virtual void SetHTML(const QString& AHTML) = 0;
  virtual QString StyleSupplementaire() = 0;
  virtual void SetAvecPriorites(bool AAvecPriorites) = 0;
  virtual bool MarquerCommeLus() = 0;
};

class TInfosDynamiques : public TObject {
  KS_CLASSE_DECLAREE(TInfosDynamiques, TObject)
 public:
  explicit TInfosDynamiques(const QString& ANomFichierCache);
  ~TInfosDynamiques() override;

  // Reads the cache: false (nothing read) when it is absent or unreadable.
  bool ChargerCache();
  const TFeuilleDeStyle& FeuilleDeStyle() const { return FFeuilleDeStyle; }
  const std::vector<TMessageRSS>& Messages() const { return FMessages; }
  const std::vector<TMenuRSS>& Menus() const { return FMenus; }
  // The read list of ALogin; nullptr when it has none.
  const TUserMessagesLus* MessagesLus(const TypeLoginChiffre& ALogin) const;

  // The news page (see the implementation's steps): true when it was handed
  // to AAffichage. The window is not shown under the switch "UnitTests".
  bool AfficheNewsStd(TypeEnsCibleInfosDyn AAudience, bool ATous, const TypeLoginChiffre& ALogin,
                      const TypeEnsPrioritesInfosDyn& APriorites, IHTMLAffichable& AAffichage);

  // The feed status in the session values: 0 not fetched, 1 fetched and
  // shown at start, 2 fetched only; anything else reads 2 and is written 2.
  static int32_t LireStatut();
  static void EcrireStatut(int32_t AStatut);

  // The key of a login's read list: its clear text as logins compare.
  static QByteArray CleLogin(const TypeLoginChiffre& ALogin);

 private:
  void Sauver();

  QString FNomFichierCache;
  std::unique_ptr<TDocumentXml> FDocument;
  std::map<QByteArray, TUserMessagesLus> FMessagesLus;
  TFeuilleDeStyle FFeuilleDeStyle;
  std::vector<TMessageRSS> FMessages;
  std::vector<TMenuRSS> FMenus;
};

// The request document's text ("Demande"): the cached style version and
// date, empty without a cache; AMagicKey, the access token of the settings.
QByteArray DocumentDemandeInfosDynamiques(const TypeDemandeInfosDynamiques& ADemande,
                                          const QString& AVersionStyle, const QString& ALastBuiltDate,
                                          const QString& AMagicKey);
// What the cache says for the next request: false without a usable cache
// (an unreadable one is deleted).
bool LireCacheInfosDynamiques(const QString& ANomFichierCache, QString& AVersionStyle, QString& ALastBuiltDate);
// Replaces the cache by the feed AReponse (its style kept from the previous
// cache when it sends none; read marks kept for the items still there).
// False, the cache unchanged, when AReponse is not an XML feed.
bool RemplacerCacheInfosDynamiques(const QString& ANomFichierCache, const QByteArray& AReponse);

// The state the manager keeps for the program's lifetime.
class TEtatInfosDynamiques : public TObject {
  KS_CLASSE_DECLAREE(TEtatInfosDynamiques, TObject)
 public:
  explicit TEtatInfosDynamiques(const QString& ANomFichierCache) : FNomFichierCache(ANomFichierCache) {}
  // A fetch still running is let go of (ThreadInfosDynamiques.h).
  ~TEtatInfosDynamiques() override;

  const QString& NomFichierCache() const { return FNomFichierCache; }
  // No fetch running and a cache present.
  bool InformationsDisponibles() const;
  void NotificationUtilisateurChange(TypeEnsCibleInfosDyn ACibles, const TypeLoginChiffre& ALogin);
  // Priorities 1 and 3: anonymous; 2: the identified user's. Removes from
  // APriorites those already seen; true when some remain to be shown.
  bool IlYaDesMessagesAAfficher(TypeEnsPrioritesInfosDyn& APriorites) const;
  void MarquerLesMessagesPrioritairesVus(const TypeEnsPrioritesInfosDyn& APriorites);

  TypeLoginChiffre FLoginUserConnecte;
  TypeEnsCibleInfosDyn FCibles = CID_Tous;
  bool FMenusBaseChargee = false;
  bool FMenusBaseNonChargee = false;
  bool FMessagesPrioritairesVusParUtilisateurIdentifie = false;
  bool FMessagesPrioritairesVusParUtilisateurAnonyme = false;
  // The fetch (ThreadInfosDynamiques.h): the thread, running or ended, or
  // nil; the section it shares with the state.
  std::shared_ptr<TThreadInfosDynamiques> Thread;
  std::shared_ptr<std::mutex> CriticalSection = std::make_shared<std::mutex>();

 private:
  QString FNomFichierCache;
};

}  // namespace ks
