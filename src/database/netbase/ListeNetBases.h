// The list of the open bases of the program, and the globals that follow it.
//
// TListeNetBases keeps each persisted base (TNetBase) with its in-memory base
// (TBaseXi) at a rank: rank 0 is the planning the server serves, the other
// ranks hold auxiliary or temporary bases. An empty rank holds nothing. The
// list makes the couple of a rank through a base instanciator, frees it, and
// answers questions about the base of a rank. It is registered in the
// extension dictionary under IListeNetBases.
//
// Every creation and removal is published on the list's publisher
// (TPublisherListeBases): a path of one element, the name of the event
// ("ELB_AjoutCreation", "ELB_AjoutManuel", "ELB_Suppression"), with the
// couple (TypeCoupleBaseXiNetBase) as argument. A removal is published
// before the objects are freed. TAbonneurEvenementListeNetBase follows the
// base of one rank (or of every rank): it hears the list's events and keeps a
// component's handlers attached to that base's own events while it exists.
//
// The globals of the program that point to the in-memory base of a rank are
// kept up to date by the list's global-table updater (IMajGlobalesTablesXi,
// TMajGlobalesTablesXi): they are set when a base is created at the rank and
// cleared when it is removed or closed.
//
// Threads: the main thread only (as the bases and the publishers).
// Ownership: the list owns every base and in-memory base it holds (the base
// is freed first) and its publisher; it holds its instanciator and its
// updater counted. Freeing the list frees the bases that remain, without
// publishing anything.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TBaseXi;
class TNetBase;
struct IInstanciateurBase;
enum class TypeEvenementNetBase : uint8_t;  // database/netbase/NetBase.h
struct ISessionDeTravail;

// A base and its in-memory base, as they stand at a rank (both nil for an
// empty rank).
struct TypeCoupleBaseXiNetBase {
  TNetBase* NetBase = nullptr;
  TBaseXi* BaseXi = nullptr;
};

enum class TypeEvenementListeBase : uint8_t {
  ELB_AjoutCreation,  // a base was created in the list
  ELB_AjoutManuel,    // a base was added otherwise (published by no code of the server)
  ELB_Suppression,    // a base is being removed (it still exists)
};

// A component's handler of the list's events.
using TEvenementListeNetBase = TMethode<void(TypeEvenementListeBase, TNetBase*)>;
// The handlers a subscriber attaches to a base (NetBase.h, NetDonnee.h).
using TEvenementNetBaseAbonne = TMethode<void(TNetBase*, TypeEvenementNetBase)>;
using TSessionDeTravailAbonne = TMethode<void(ISessionDeTravail*)>;

// ---------------------------------------------------------------------------

class TPublisherListeBases : public TPublisher {
  KS_CLASSE_DECLAREE(TPublisherListeBases, TPublisher)
 public:
  // The path element of AEvenement: the name of its value ("ELB_Suppression").
  static QString EvenementListeBases(TypeEvenementListeBase AEvenement);
  // The value named exactly AMorceau; false when no value has that name.
  static bool QuelEvenementListeBases(const QString& AMorceau, TypeEvenementListeBase& AEvenement);
  // Publishes AEvenement with ACouple as argument.
  void NotifierEvenementListeBases(TypeEvenementListeBase AEvenement, TypeCoupleBaseXiNetBase& ACouple);
};

// ---------------------------------------------------------------------------
// The globals that point to the in-memory base of a rank.

struct IMajGlobalesTablesXi : virtual IInterface {
  KS_INTERFACE(IMajGlobalesTablesXi, "{E1F29CD6-6FCB-44D3-84C3-F215672EEDD6}")
  // Every global following ARang gets AValeur (nil when the base goes).
  virtual void MettreAJour(int32_t ARang, TBaseXi* AValeur) = 0;

 protected:
  ~IMajGlobalesTablesXi() = default;
};

// Infos of a global that is an array, one element per rank.
inline constexpr int32_t cGlobaleXiTableauParRang = -2;

struct TypeGlobaleXi {
  int32_t Infos = 0;               // the rank followed, or cGlobaleXiTableauParRang
  const TClass* ClasseXi = nullptr;  // a table class; left nil by the registrations here
  TBaseXi** Pointeur = nullptr;    // the global, or the first element of the array
  int32_t Nombre = 1;              // the elements of the array (1 for a single global)
};

class TMajGlobalesTablesXi : public TObjetInterfacable, public virtual IMajGlobalesTablesXi {
  KS_CLASSE_DECLAREE(TMajGlobalesTablesXi, TObjetInterfacable)
  KS_INTERFACES(IMajGlobalesTablesXi)
 public:
  // Self-freeing; the globals are declared once the object is whole (DeclarerGlobales).
  TMajGlobalesTablesXi() : TObjetInterfacable(true) {}
  void AfterConstruction() override;

  // Registers the global APointeur, which follows the rank AInfos (with
  // cGlobaleXiTableauParRang, an array of one element).
  void Ajouter(int32_t AInfos, TBaseXi** APointeur);
  // Registers an array of globals, its element number r following rank r;
  // a rank beyond the array leaves it alone.
  void AjouterTableau(std::span<TBaseXi*> ATableau);
  const std::vector<TypeGlobaleXi>& Globales() const { return FGlobales; }

  // In registration order: a global following ARang gets AValeur, so does the
  // element ARang of an array; the others are left alone.
  void MettreAJour(int32_t ARang, TBaseXi* AValeur) override;

 protected:
  // Where a product registers its globals (nothing here).
  virtual void DeclarerGlobales() {}

 private:
  std::vector<TypeGlobaleXi> FGlobales;
};

// ---------------------------------------------------------------------------

struct IListeNetBases : virtual IInterfaceExtensible {
  KS_INTERFACE(IListeNetBases, "{22394B99-43F5-44A4-8515-72662B726BCC}")
  // The base published by the default instanciator; nil when none.
  virtual TNetBase* GetNetBasePubliee() = 0;
  // The default instanciator.
  virtual Ptr<IInstanciateurBase> GetInstanciateur() = 0;
  virtual TPublisherListeBases* GetPublisher() = 0;
  // Creates the couple of ARang through AInstanciateur (nil: the default
  // one), sets the globals of the rank, publishes ELB_AjoutCreation and
  // answers the base. A negative rank raises ERangeError, a rank that holds a
  // base EListError; either leaves the list as it was, as does an
  // instanciator that raises or makes no base (nil is answered then).
  virtual TNetBase* CreerNetBase(int32_t ARang, IInstanciateurBase* AInstanciateur) = 0;
  // The base of ARang; nil for an empty rank or one outside the list.
  virtual TNetBase* GetNetBase(int32_t ARang) = 0;
  virtual TBaseXi* GetBaseXi(int32_t ARang) = 0;
  // Nothing for a rank without a base. Otherwise the globals of the rank are
  // cleared, ELB_Suppression is published, then the base and the in-memory
  // base are freed and the rank left empty. Asked again while that removal
  // is being published, it does nothing (the removal under way frees the base).
  virtual void SupprimerNetBase(int32_t ARang) = 0;
  // The rank of ANetBase; -1 for nil or a base not in the list.
  virtual int32_t RangNetBase(TNetBase* ANetBase) = 0;
  virtual bool ExisteNetBase(int32_t ARang) = 0;
  // The base exists and is loaded.
  virtual bool EstChargee(int32_t ARang) = 0;
  // The base exists and its work session is marked.
  virtual bool EstModifiee(int32_t ARang) = 0;
  // For a loaded base: its file name without folder; its displayed name; its
  // file's folder with the final '/'. Empty otherwise.
  virtual QString NomFichierNetBase(int32_t ARang) = 0;
  virtual QString NomNetBase(int32_t ARang) = 0;
  virtual QString DossierNetBase(int32_t ARang) = 0;
  // The first empty rank other than ARangExclu; when none, the list's length,
  // plus one when ARangExclu is that length.
  virtual int32_t PremierRangLibre(int32_t ARangExclu) = 0;
  // Frees every base and in-memory base (globals cleared, nothing published)
  // and empties the list.
  virtual void FermerToutes() = 0;

 protected:
  ~IListeNetBases() = default;
};

class TListeNetBases : public TObjetInterfacableExtensible, public virtual IListeNetBases {
  KS_CLASSE_DECLAREE(TListeNetBases, TObjetInterfacableExtensible)
  KS_INTERFACES(IListeNetBases)
 public:
  // Self-freeing. AInstanciateur: the default instanciator; AMajGlobales: the
  // global-table updater (may be nil).
  TListeNetBases(IInstanciateurBase* AInstanciateur, IMajGlobalesTablesXi* AMajGlobales);
  ~TListeNetBases() override;

  TNetBase* GetNetBasePubliee() override;
  Ptr<IInstanciateurBase> GetInstanciateur() override;
  TPublisherListeBases* GetPublisher() override { return FPublisher.get(); }
  TNetBase* CreerNetBase(int32_t ARang, IInstanciateurBase* AInstanciateur) override;
  TNetBase* GetNetBase(int32_t ARang) override;
  TBaseXi* GetBaseXi(int32_t ARang) override;
  void SupprimerNetBase(int32_t ARang) override;
  int32_t RangNetBase(TNetBase* ANetBase) override;
  bool ExisteNetBase(int32_t ARang) override;
  bool EstChargee(int32_t ARang) override;
  bool EstModifiee(int32_t ARang) override;
  QString NomFichierNetBase(int32_t ARang) override;
  QString NomNetBase(int32_t ARang) override;
  QString DossierNetBase(int32_t ARang) override;
  int32_t PremierRangLibre(int32_t ARangExclu) override;
  void FermerToutes() override;

  // The number of ranks (empty ones included).
  int32_t Nombre() const;

 protected:
  // Frees the remaining bases (FermerToutes).
  void Destroy() override;

 private:
  struct TCoupleDetenu;
  // The base of ARang when it is loaded; nil otherwise.
  TNetBase* NetBaseChargee(int32_t ARang);

  std::vector<TCoupleDetenu> FCouples;  // position = rank
  Ptr<IInstanciateurBase> FInstanciateur;
  std::unique_ptr<TPublisherListeBases> FPublisher;
  Ptr<IMajGlobalesTablesXi> FMajGlobales;
};

// The slots of the list of open bases registered in the extension dictionary
// (under IListeNetBases), for callers that hold no reference to the list.
// The base of ARang; nil for an empty rank, or when no list is registered.
TNetBase* GetNetBaseOuverte(int32_t ARang);
// Removes the base of ARang from that list (SupprimerNetBase: published, then
// freed); nothing for an empty rank, or when no list is registered.
void SupprimerNetBaseOuverte(int32_t ARang);
// The list registered; nil when none.
Ptr<IListeNetBases> ListeNetBasesOuvertes();
// The base of ARang in that list has unsaved modifications (False without
// the base or the list).
bool NetBaseOuverteModifiee(int32_t ARang);
// For a loaded base of that list: its file's full path, its file name, its
// folder (with the final '/'); empty otherwise.
QString CheminNetBaseOuverte(int32_t ARang);
QString NomFichierNetBaseOuverte(int32_t ARang);
QString DossierNetBaseOuverte(int32_t ARang);
// The first free rank of that list (0 without a list).
int32_t PremierRangNetBaseOuverteLibre();

// ---------------------------------------------------------------------------

// Follows the base of one rank (-1: of every rank) for a component: hears the
// list's events (the list registered in the extension dictionary under
// IListeNetBases) and, while that base is in the list, keeps the component's
// handlers attached to the base's own events and to its work-session changes.
// Freeing it unsubscribes from the list and takes the handlers it attached
// off the bases that still exist. Not copied.
class TAbonneurEvenementListeNetBase : public TObject {
  KS_CLASSE_DECLAREE(TAbonneurEvenementListeNetBase, TObject)
 public:
  // AFctEvenementListeNetBase and AFctSessionTravail may be empty. Raises
  // "Extension non recensée %s" when no list is registered (nothing subscribed then).
  TAbonneurEvenementListeNetBase(int32_t ARangBase, TEvenementListeNetBase AFctEvenementListeNetBase,
                                 TEvenementNetBaseAbonne AFctEvenementNetBase,
                                 TSessionDeTravailAbonne AFctSessionTravail);
  TAbonneurEvenementListeNetBase(const TAbonneurEvenementListeNetBase&) = delete;
  TAbonneurEvenementListeNetBase& operator=(const TAbonneurEvenementListeNetBase&) = delete;
  ~TAbonneurEvenementListeNetBase() override;

  int32_t RangBase() const { return FRangBase; }
  // The bases the handlers are attached to now.
  const std::vector<TNetBase*>& BasesSuivies() const { return FBasesSuivies; }

 private:
  // The list's events.
  void SurEvenementListe(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  // Forgets a base that is being destroyed (attached with the handlers).
  void SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  void Attacher(TNetBase* ANetBase);
  void Detacher(TNetBase* ANetBase);

  int32_t FRangBase;
  TEvenementNetBaseAbonne FFctEvenementNetBase;
  TSessionDeTravailAbonne FFctSessionTravail;
  TEvenementListeNetBase FFctEvenementListeNetBase;
  std::vector<TNetBase*> FBasesSuivies;  // not owned; each forgets itself at its destruction
};

}  // namespace ks
