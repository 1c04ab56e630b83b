// The translation dictionary: for every resource string of the program, the
// text to show, found by its name (any case) or by its number and module.
//
// The dictionary joins two sources. A language module carries, as its
// resource "CHAINES", the translated texts keyed by name (the format is
// stated at LireChaines). The program carries the list of its resource
// strings, each with its built-in text (ChainesRessources.h); numbered here,
// it is the program's "DRC": a name the module translates takes the
// program's number, a name it lacks keeps the built-in text.
//
// A language switch is two steps, driven by the language change
// (ChangementDeLangue.h): the new module's table is prepared, and replaces
// the current one only when applied, so a refused or failed preparation
// leaves the current language in place.
//
// Threads: the dictionary is made on the main thread, on first request, and
// lives until the finalisation pass. Each operation holds its lock, so the
// texts may be read from any thread once it exists; reading a resource string
// on another thread before it exists gives the built-in text. Counts are not
// shared between threads: other threads reach the dictionary only through the
// loader of resource strings, never through a counted reference.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/system/ModulesRessources.h"
#include "core/translation/ChangementDeLangue.h"

namespace ks {

struct TChaineRessource;

// A customisation of the texts (the product's own vocabulary).
struct IPersonnalisationTraductions : virtual IInterface {
  KS_INTERFACE(IPersonnalisationTraductions, "{3C8F1B52-6F0E-4D55-9C3E-5B1E8A2D7F41}")
  // May change AValeur, the text of one translation.
  virtual void PersonnaliserTraduction(QString& AValeur) = 0;

 protected:
  ~IPersonnalisationTraductions() = default;
};

// One resource string's text.
class TTraduction : public TObject {
  KS_CLASSE_DECLAREE(TTraduction, TObject)
 public:
  QString FCle;                // the name
  int32_t FIdRessource = 0;    // its number, 0 when unknown
  THandleModule FModule = 0;   // the module of its number, 0 when unknown
  QString FValeur;             // the text
};

struct TypeCleParIdRessourceEtModule {
  int32_t IdRessource = 0;
  THandleModule Module = 0;
  friend bool operator==(const TypeCleParIdRessourceEtModule&, const TypeCleParIdRessourceEtModule&) = default;
};
size_t qHash(const TypeCleParIdRessourceEtModule& ACle, size_t AGraine = 0) noexcept;

// The translations of one language, owned, in creation order.
class TTableTraductions : public TObject {
  KS_CLASSE_DECLAREE(TTableTraductions, TObject)
 public:
  // Adds a translation and answers True; False, nothing changed, when one of
  // that name (any case) exists: the first text given for a name wins. Filed
  // under number and module too when either is not 0.
  bool CreerTraduction(const QString& ACle, int32_t AIdRessource, const QString& AValeur, THandleModule AModule);
  // Gives a translation of the table a new number and module (filed again).
  void ModifierTraduction(TTraduction* AArticleTraduction, int32_t AIdRessource, THandleModule AModule);
  // By name, any case; nil when absent.
  TTraduction* ChercherTraduction(const QString& ACle) const;
  // By number and module; nil when absent.
  TTraduction* ChercherTraduction(int32_t AIdRessource, THandleModule AModule) const;
  int32_t NombreArticles() const { return int32_t(FTraductions.size()); }
  // The translations, in creation order.
  const std::vector<std::unique_ptr<TTraduction>>& Articles() const { return FTraductions; }
  // Hands the text of every translation, in creation order, to APersonnalisation.
  void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation);

 private:
  std::vector<std::unique_ptr<TTraduction>> FTraductions;
  QHash<QString, TTraduction*> FDictParCle;  // name in lower case
  QHash<TypeCleParIdRessourceEtModule, TTraduction*> FDictParIdRessource;
};

// One resource string of a program's list, numbered.
struct TypeChaineDrc {
  QString Nom;
  int32_t Numero = 0;
  QString Texte;
};

// The numbers resource strings get: from the highest down.
inline constexpr int32_t cNumeroPremiereChaineRessource = 65535;

// The program's resource strings (ChainesRessourcesDuProgramme), sorted by
// name (ignoring case, then as written) and numbered from 65535 down.
std::vector<TypeChaineDrc> DrcDuProgramme();

// Reads a "CHAINES" document (UTF-8) into ATable. It is scanned for each
// attribute opening cle=" : the name runs to the next double quote; when the
// character after that quote is "/" (an element closed on itself), the text
// is empty; otherwise it runs from after the next ">" to the next
// "</chaine>". Name and text have their XML entities decoded, the text's line
// breaks made CR LF first; each becomes CreerTraduction(name, 0, text, 0).
// Nothing else of the document is read: an element whose text has no end
// ends the reading. Raises EConvertError on an entity that is not one of
// XML's or a number.
//   <chaines>
//     <chaine cle="Unite_RS_Nom">Texte &amp; suite</chaine>
//     <chaine cle="Unite_RS_Vide"/>
//   </chaines>
void LireChaines(TTableTraductions& ATable, const QByteArray& AChaines);

// Adds the resource strings of ADrc, attributed to AModule, to ATable: a name
// ATable has gets the number and module, unless it has a number already,
// which raises Exception "Chaîne de ressource dupliquée " + name; another
// name is created with its text, when that is not empty.
void AjouterTextesDrc(TTableTraductions& ATable, std::span<const TypeChaineDrc> ADrc, THandleModule AModule);

// A table as the dictionary loads it: the "CHAINES" of AModuleRessources
// (none: an empty start), then the program's resource strings.
std::unique_ptr<TTableTraductions> ChargerTableTraductions(THandleModule AModuleRessources);

struct IDictionnaireTraductions : virtual INotifiableChangementDeLangue {
  KS_INTERFACE(IDictionnaireTraductions, "{9A0F5C3D-2B7E-4C18-8E61-4D2A7B9C0E53}")
  // The text of the name ACle (any case); empty when unknown.
  virtual QString GetTraduction(const QString& ACle) = 0;
  // The text of a resource string by number and module; empty when unknown.
  virtual QString GetTraductionRessource(int32_t AIdRessource, THandleModule AModule) = 0;
  // PersonnaliserTraductions on the current table.
  virtual void Personnaliser(IPersonnalisationTraductions* APersonnalisation) = 0;
  // False while the current module is the program's own (no language module
  // loaded); otherwise True when the text of number 65535 of the program
  // and that of "ChangementDeLangue_RS_LocaleModuleDeRessources" are both
  // non-empty.
  virtual bool ModuleRessourcesValide() = 0;

 protected:
  ~IDictionnaireTraductions() = default;
};

class TDictionnaireTraductions : public TObjetInterfacable, public virtual IDictionnaireTraductions {
  KS_CLASSE_DECLAREE(TDictionnaireTraductions, TObjetInterfacable)
  KS_INTERFACES(IDictionnaireTraductions, INotifiableChangementDeLangue)
 public:
  // Self-freeing, over ATraductions, the table of AModule.
  TDictionnaireTraductions(std::unique_ptr<TTableTraductions> ATraductions, THandleModule AModule);

  // INotifiableChangementDeLangue. Prepares: the "CHAINES" of AModule read
  // into a new table; none (or an empty one): False, nothing pending; else
  // the program's strings added and the table held pending with AModule.
  // Raises (nothing pending) when the module's texts cannot be read.
  bool PreparerChangementDeLangue(THandleModule AModule) override;
  // The pending table replaces the current one (nothing when none is pending).
  void ChangerDeLangue() override;

  QString GetTraduction(const QString& ACle) override;
  QString GetTraductionRessource(int32_t AIdRessource, THandleModule AModule) override;
  void Personnaliser(IPersonnalisationTraductions* APersonnalisation) override;
  bool ModuleRessourcesValide() override;

  // The text of the name ACle (any case) into ATexte; false, ATexte
  // unchanged, when the current table has no such name.
  bool ChercherTexte(const QString& ACle, QString& ATexte);
  // The module of the current table.
  THandleModule Module();

 private:
  std::recursive_mutex FSectionCritique;
  std::unique_ptr<TTableTraductions> FTraductions;
  std::unique_ptr<TTableTraductions> FNouvellesTraductions;
  THandleModule FModule;
  THandleModule FNouveauModule = 0;
};

// The process-wide dictionary.
class TSingletonDictionnaireTraductions : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonDictionnaireTraductions, TClasseFinalisable)
 public:
  // The dictionary (not counted: it lives until the finalisation pass). When
  // there is none, the main thread makes it (its table from the resource
  // module of the program), registers it for language switches and for the
  // finalisation pass; another thread, a request made while it is being
  // made, or one during the finalisation pass answers nil. Raises what its
  // making raised (duplicate names, a module's unreadable texts); the next
  // request tries again.
  static IDictionnaireTraductions* GetDictionnaire();
  // The text of AChaine from the dictionary, with ADonne set; ADonne false
  // when there is no dictionary to ask (see GetDictionnaire; a failure to make
  // it counts as none). Any thread; never raises. The loader of resource
  // strings.
  static QString TexteChaineRessource(const TChaineRessource& AChaine, bool& ADonne);
  // Unregisters the dictionary and frees it.
  static void Finaliser();
};

// Makes the dictionary the loader of every resource string (InitialiserCore).
void InstallerDictionnaireTraductions();

// The start-up check of the installation: raises Exception "Installation
// incorrecte : impossible de charger le module de ressources." when there is
// no dictionary or its resource module is not valid (ModuleRessourcesValide).
// What the dictionary's making raised is raised instead.
void VerifierModuleDeRessources();

}  // namespace ks
