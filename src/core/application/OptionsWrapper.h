// Options pages: named, typed settings with their defaults and descriptions,
// bound to program variables, shown and edited by the option editor and
// saved to an XML file beside the program.
//
// A page (TOptionsWrapper) keeps two property trees keyed by dotted option
// paths: the current values and the defaults, and beside them one
// TAutreInfo per option (its description, and for enumerations and sets the
// names of the values). A subclass binds its variables in BindOptions, one
// Bind per option: in mode mlInitWrapper the page takes the variables'
// values (Initialiser), in mode mlValidWrapper the variables take the page's
// (Valider). Options are numbered from 0 in the order of the value tree's
// leaves (names sorted at each level, depth first), not in binding order.
//
// TOptionsWrapperRTTI<T> binds every option of an option record T to the
// program's global record of that type, from the record's options
// description (TDescriptionOptions, declared beside the record): the page's
// name, and for each field its position, type and option declarations, a
// nested record being a group whose fields' paths are "group.field".
// The three pages of the developer and diagnostic options are
// TOptionsWrapperLibrairies, TOptionsWrapperCommunProduits and
// TOptionsWrapperCommunProduitsFichiersInternet, over the records of the same
// names below (the library record is in OptionsLibrairies.h).
//
// The saved file of a page is FichierSauvegarde: the program's folder, then
// the page's name, "_", the program's file name without extension, "_POD"
// and ".xml"; its root element "Options" holds the value tree as
// TSauvegardeurXML writes it. Saving never reports a failure; a file that
// cannot be read or applied is deleted, and the variables keep the values
// they had (reading is all or nothing). The two options that allow empty
// passwords ("autoriser_mdpSPR_vide" and "autoriser_motdepasseadminvide")
// are written to the file but never taken from it: a file beside the
// program must not be able to weaken password checks.
//
// Ownership: a page owns its trees and its TAutreInfo; it does not own its
// value-entry service (IOptionSaisiesDiverses, set by the editor showing it)
// nor the variables it binds, which must outlive it.
//
// Threads: the main thread (pages, the global option records, the editor).
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/options/OptionsLibrairies.h"
#include "core/options/Proprietes.h"
#include "core/text/Chaines.h"
#include "core/types/TypeInfo.h"

class QObject;

namespace ks {

// The direction of a binding: the page takes the variables' values
// (mlInitWrapper), or the variables take the page's (mlValidWrapper).
enum class TypeModeLiaison : uint8_t { mlInitWrapper, mlValidWrapper };

// The value-entry service of the editor showing a page.
struct IOptionSaisiesDiverses : virtual IInterface {
  KS_INTERFACE(IOptionSaisiesDiverses, "{5D850EDC-C8C3-41B8-AD36-1D1CB1D8A234}")
  // Lets the user edit AValeur (kept as it is unless validated) under
  // ATitre; AMinEnum and AListeEnum name the values of an enumeration or a
  // set (empty otherwise); AParent is the form to show over. True when the
  // user validated.
  virtual bool SaisirValeur(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum,
                            const TypeListeString& AListeEnum, QObject* AParent) = 0;

 protected:
  ~IOptionSaisiesDiverses() = default;
};

// What a page knows of an option beside its values.
struct TAutreInfo {
  QString Description;
  QString StrDuType;          // the type's name for enumerations and sets; empty otherwise
  TypeListeString ListeEnum;  // the names of the values, the first being the value MinEnum
  int32_t MinEnum = 0;
};

class TOptionsWrapper;

// The class reference of the pages: their virtual constructor.
class TOptionsWrapperClass : public TClass {
 public:
  using TClass::TClass;

  // A new page of this class; nullptr for an abstract class.
  std::unique_ptr<TOptionsWrapper> Create() const { return FCreate ? FCreate() : nullptr; }
  // Applies the class's saved file to its variables: a new page of the
  // class runs FromFile, then goes.
  void ChargerDepuisFichier() const;

  template <class T>
  static void Lier(TOptionsWrapperClass& m) {
    TClass::Lier<T>(m);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      m.FCreate = []() -> std::unique_ptr<TOptionsWrapper> { return std::make_unique<T>(); };
  }

 private:
  std::unique_ptr<TOptionsWrapper> (*FCreate)() = nullptr;
};

class TOptionsWrapper : public TObject {
  KS_CLASSE_META(TOptionsWrapper, TObject, TOptionsWrapperClass)
 public:
  // Empty trees, no option information.
  TOptionsWrapper();
  ~TOptionsWrapper() override;
  TOptionsWrapper(const TOptionsWrapper&) = delete;
  TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

  // Binds every option of the page, in the direction AMode.
  virtual void BindOptions(TypeModeLiaison AMode) = 0;

  // Binds a variable to APath. mlValidWrapper: the variable takes the value
  // at APath (left alone when absent; EExceptionProprieteTypeMismatch when of
  // another kind). mlInitWrapper: the variable's value and ADefaut are added
  // at APath to the values and the defaults (EListError when APath is
  // already bound), and ADescription is kept for the path.
  void Bind(const QString& APath, int32_t& AVariable, int32_t ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, uint32_t& AVariable, uint32_t ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, int64_t& AVariable, int64_t ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, Extended& AVariable, Extended ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  // A date and time (a 64-bit real).
  void Bind(const QString& APath, double& AVariable, double ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, TDateTime& AVariable, TDateTime ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, QString& AVariable, const QString& ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  void Bind(const QString& APath, bool& AVariable, bool ADefaut, const QString& ADescription,
            TypeModeLiaison AMode);
  // A byte-sized enumeration, kept as an Integer. With its description
  // ATypeInfo (or nullptr), mlInitWrapper also keeps the type's name, its
  // minimum and the names of its values from minimum to maximum.
  void BindEnum(const QString& APath, uint8_t& AVariable, uint8_t ADefaut, const QString& ADescription,
                const TTypeInfo* ATypeInfo, TypeModeLiaison AMode);
  template <class E>
    requires(std::is_enum_v<E> && sizeof(E) == 1)
  void BindEnum(const QString& APath, E& AVariable, E ADefaut, const QString& ADescription,
                const TTypeInfo* ATypeInfo, TypeModeLiaison AMode) {
    BindEnum(APath, reinterpret_cast<uint8_t&>(AVariable), uint8_t(ADefaut), ADescription, ATypeInfo, AMode);
  }
  // A set of ATaille bytes (0..32) at AVariable, its default at ADefaut.
  // With the set's description ATypeInfo (or nullptr), mlInitWrapper also
  // keeps the element type's name and minimum, and the names of its values
  // when it is an enumeration.
  void BindSet(const QString& APath, void* AVariable, const void* ADefaut, const QString& ADescription,
               int32_t ATaille, const TTypeInfo* ATypeInfo, TypeModeLiaison AMode);
  void BindSet(const QString& APath, void* AVariable, const void* ADefaut, const QString& ADescription,
               int32_t ATaille, TypeModeLiaison AMode) {
    BindSet(APath, AVariable, ADefaut, ADescription, ATaille, nullptr, AMode);
  }

  // Adds an empty sub-tree at APath in each tree that lacks it.
  void AddSubTree(const QString& APath);
  // Empties both trees and the option information.
  void Vider();
  // Vider, then BindOptions(mlInitWrapper): the page shows the variables.
  void Initialiser();
  // BindOptions(mlValidWrapper): the variables take the page's values.
  void Valider();

  // The number of options (leaves of the value tree).
  int32_t NbOptions() const;
  // The path and a copy of the value of option ANumero; false, an empty path
  // and an empty value outside 0..NbOptions()-1.
  bool TrouverOption(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const;
  // The path of option ANumero.
  QString StrIdentifiant(int32_t ANumero) const;
  // Its description (empty for a value that no binding described).
  QString StrDescription(int32_t ANumero) const;
  // Its type: the name kept for an enumeration or a set, else by kind
  // "Integer", "Cardinal", "Int64", "Extended", "STRING", "Boolean",
  // "Proprietes", "Set", "Blob" or "TDateTime".
  QString StrType(int32_t ANumero) const;
  // Its value as text (an enumeration by its name, a set as "[a, b]" or by
  // ranges "[1..3,5]", "TRUE"/"FALSE", a date alone, reals in the product's
  // format).
  QString StrValeur(int32_t ANumero) const;
  // True when its value equals its default; EExceptionProprieteInexistante
  // when the default is absent.
  bool EstValeurParDefaut(int32_t ANumero) const;
  // Edits option ANumero: a Boolean is inverted at once; any other value goes
  // to the value-entry service (when there is one) under the title
  // "Modification de <path> (<type>)" and replaces the option's value when
  // the user validates. Answers True.
  bool EditerOptionNumero(int32_t ANumero, QObject* AParent);
  // The value of option ANumero becomes its default. Answers True.
  bool AffecterValeurParDefautAOptionNumero(int32_t ANumero);

  // The page's saved file (see the unit's header).
  QString FichierSauvegarde() const;
  // Writes the values to the saved file; a failure is ignored.
  void ToFile();
  // Applies the saved file to the variables, when it exists. When the program
  // has no command-line parameter, asks first (a yes/no question that nobody
  // saw is a no). A file that cannot be read or applied is deleted silently,
  // and the variables keep their values.
  void FromFile();
  // Deletes the saved file.
  void DeleteFile();

  const QString& NomOptions() const { return FNomOptions; }
  // The value-entry service (not counted here: the editor clears it before
  // it goes).
  void SetOptionSaisiesDiverses(IOptionSaisiesDiverses* AService) { FOptionSaisiesDiverses = AService; }
  IOptionSaisiesDiverses* OptionSaisiesDiverses() const { return FOptionSaisiesDiverses; }
  const TProprietes& ValeurOptions() const { return *FValeurOptions; }
  const TProprietes& ValeursParDefaut() const { return *FValeursParDefaut; }
  // The information kept for APath (letter case ignored); nullptr when none.
  const TAutreInfo* AutreInfo(const QString& APath) const;

 protected:
  // The paths whose values FromFile never takes from a file (none here).
  virtual QStringList OptionsNonLuesDepuisFichier() const { return {}; }
  // Keeps ADescription for APath (mlInitWrapper); answers the information.
  TAutreInfo& AjouterAutreInfo(const QString& APath, const QString& ADescription);

  QString FNomOptions;
  std::unique_ptr<TProprietes> FValeurOptions;
  std::unique_ptr<TProprietes> FValeursParDefaut;
  // Option path to its information, in binding order.
  std::vector<std::pair<QString, std::unique_ptr<TAutreInfo>>> FAutresInfos;
  IOptionSaisiesDiverses* FOptionSaisiesDiverses = nullptr;

 private:
  // The variables take ALues; when a value cannot be applied, they get back
  // the values they had and the error goes on.
  void AppliquerValeurs(std::unique_ptr<TProprietes> ALues);
};

// Where the saved options files are: the program's path, which names them
// and whose folder holds them. By default the running program's; tests set
// another.
class TEmplacementFichiersOptions : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TEmplacementFichiersOptions, TClasseFinalisable)
 public:
  // The program's path: the one set, else the running program's.
  static QString CheminProgramme();
  // Sets it; std::nullopt puts the running program's back.
  static void Definir(std::optional<QString> ACheminProgramme);
  static void Finaliser();
};

// ---------------------------------------------------------------------------
// Options descriptions of records
//
// Declared beside an option record, as the hook
//   const TDescriptionOptions* DescriptionOptions(TypeMonRecord*);
// (found by argument-dependent lookup), with the macros below:
//   static const TDescriptionOptions groupe{{}, {KS_CHAMP_OPTION(TypeGroupe, actif, "activation")}};
//   static const TDescriptionOptions info{{"Mes Options"},
//       {KS_CHAMP_OPTION(TypeMonRecord, debug, "mode de debug"), KS_GROUPE_OPTIONS(TypeMonRecord, trace, groupe)}};

struct TDescriptionOptions;

// One field of an option record.
struct TChampOptions {
  QString Nom;              // as declared
  std::size_t Offset = 0;   // in the record
  std::size_t Taille = 0;   // in bytes
  const TTypeInfo* Type = nullptr;  // nullptr for a group
  // The descriptions of the field's option declarations, in order: each
  // makes it an option; none, a plain field.
  QStringList Declarations;
  // A group (a nested record): that record's description.
  const TDescriptionOptions* Groupe = nullptr;
};

struct TDescriptionOptions {
  // The page names declared on the record; the last one names the page.
  QStringList NomsOptions;
  // The fields, in declaration order.
  std::vector<TChampOptions> Champs;
};

namespace detail {
template <class R>
constexpr std::size_t PositionChampOptions(std::size_t AOffset) {
  static_assert(std::is_standard_layout_v<R>, "an option record is standard-layout");
  return AOffset;
}
}  // namespace detail

// A field of record R that is an option for each description given.
#define KS_CHAMP_OPTION(R, Champ, ...)                                                                   \
  ::ks::TChampOptions {                                                                                  \
    QStringLiteral(#Champ), ::ks::detail::PositionChampOptions<R>(offsetof(R, Champ)), sizeof(R::Champ), \
        ::ks::TypeInfo<decltype(R::Champ)>(), QStringList{__VA_ARGS__}, nullptr                          \
  }
// A field of record R that is a group described by DescriptionGroupe.
#define KS_GROUPE_OPTIONS(R, Champ, DescriptionGroupe)                                                   \
  ::ks::TChampOptions {                                                                                  \
    QStringLiteral(#Champ), ::ks::detail::PositionChampOptions<R>(offsetof(R, Champ)), sizeof(R::Champ), \
        nullptr, {}, &(DescriptionGroupe)                                                                \
  }

// One option of a record page.
struct TypeInfoOpt {
  QString Name;       // the dotted path
  QString Descr;
  int32_t Offset = 0;  // in the record
  int32_t Taille = 0;  // the field's size
  const TTypeInfo* TypeInf = nullptr;
};

// What the record pages share, whatever their record.
class TOptionsWrapperRTTIBase : public TOptionsWrapper {
  KS_CLASSE_DECLAREE(TOptionsWrapperRTTIBase, TOptionsWrapper)
 public:
  // The options listed from the record's description, in declaration order
  // (options of a type the page cannot bind included).
  const std::vector<TypeInfoOpt>& Opts() const { return FOpts; }

 protected:
  // Names the page and lists the options of ADescription.
  void InitialiserDescription(const TDescriptionOptions& ADescription);
  // Binds each listed option: the variable in AGlobal, the default in
  // ADefaut, at the option's offset. Booleans, Cardinals, Integers and
  // strings by their own Bind, byte-sized enumerations by BindEnum, sets by
  // BindSet, 8-byte reals by the date-time Bind and Extended by its own;
  // any other type is not bound.
  void BindOptionsRecord(void* AGlobal, const void* ADefaut, TypeModeLiaison AMode);

  std::vector<TypeInfoOpt> FOpts;

 private:
  void AjouterChamps(const TDescriptionOptions& ADescription, std::size_t APosition, const QString& APrefixe);
};

// The page of an option record T, bound to the program's global record of
// that type.
template <class T>
class TOptionsWrapperRTTI : public TOptionsWrapperRTTIBase {
  KS_CLASSE(TOptionsWrapperRTTI, TOptionsWrapperRTTIBase)
 public:
  // AAddrGlobale: the global record (not owned; it must outlive the page);
  // AOptionsDef: the defaults, copied.
  void InitialiserRTTI(T* AAddrGlobale, const T& AOptionsDef) {
    FAddrGlobale = AAddrGlobale;
    FOptionsDef = AOptionsDef;
    InitialiserDescription(*DescriptionOptions(static_cast<T*>(nullptr)));
  }

  void BindOptions(TypeModeLiaison AMode) override { BindOptionsRecord(FAddrGlobale, &FOptionsDef, AMode); }

 protected:
  T* FAddrGlobale = nullptr;
  T FOptionsDef{};
};

// ---------------------------------------------------------------------------
// The library options page (its record is in OptionsLibrairies.h).

const TDescriptionOptions* DescriptionOptions(TypeOptionsLibrairies*);

// "Options Librairies", over OptionsLibrairies.
class TOptionsWrapperLibrairies : public TOptionsWrapperRTTI<TypeOptionsLibrairies> {
  KS_CLASSE_DECLAREE(TOptionsWrapperLibrairies, TOptionsWrapperRTTI<TypeOptionsLibrairies>)
 public:
  TOptionsWrapperLibrairies();
};

// ---------------------------------------------------------------------------
// The product-common options: switches of the server and of its services.

struct TypeOptionsCommunProduitsTraceTacheAuto {
  bool compactagebase = false;
  int32_t niveauarchivagebase = 1;
  int32_t niveausauvegardebase = 1;
};

struct TypeOptionsCommunProduitsDemandeExportSTS {
  bool urltestactive = false;
  QString urltest = QStringLiteral("https://recette.quarnsolvane.example/sts/demandeexport");
};

struct TypeOptionsCommunProduitsDemandeExportENT {
  bool urltestactive = false;
  QString urltest = QStringLiteral("https://recette.quarnsolvane.example/ent/demandeexport");
};

struct TypeOptionsCommunProduitsInfosDynServiceWeb {
  bool urltestactive = false;
  QString urltest = QStringLiteral("https://recette.quarnsolvane.example/infosdyn/service");
  // The maker's information service (empty: none configured), over HTTPS.
  QString url;
  // The access token the service expects in every request, shared with it
  // (empty: the feed is not fetched). Not a secret of the users.
  QString MagicKey;
};

struct TypeOptionsCommunProduitsEspaceClientTest {
  bool urlactive = false;
  QString url = QStringLiteral("https://recette.quarnsolvane.example/espaceclient/");
};

struct TypeOptionsCommunProduitsRapportErreurTest {
  bool urlactive = false;
  QString url = QStringLiteral("https://recette.quarnsolvane.example/rapporterreur/");
};

struct TypeOptionsCommunProduitsSMS {
  bool Envoyer = true;
  bool TracerEnvoi = false;
  bool TracerReponse = false;
  bool ModeTest = false;
  QString NomServeurTest;  // empty: none
  int32_t PortServeurTest = 443;
  int32_t VersionGestionnaireSMS = 0;
  int32_t NbSMSEnvoyesParPaquet = 100;
  int32_t NbSMSIDEnvoyesParPaquet = 50;
  // The gateway (empty: none configured), over HTTPS.
  QString NomServeur;
  int32_t PortServeur = 443;
  // The PEM file of the authorities trusted for the test gateway alone
  // (empty: the system's).
  QString AutoriteServeurTest;
  // The gateway's pages of the statuses and of the invoices (paths).
  QString PageEtats;
  QString PageFacture;
};

struct TypeOptionsCommunProduitsNotifiantReseau {
  int32_t Seuil = 20;
  int32_t NbNotifications = 10;
};

struct TypeOptionsCommunProduitsServeurHttp {
  bool TracesThreadEcoute = false;
  bool SddlListeReservationsUrl = false;
};

struct TypeOptionsCommunProduitsSauvegardeServeur {
  bool changementinterdit = false;
  bool enminutes = false;
};

struct TypeOptionsCommunProduits {
  bool debug = false;
  bool autoriserlancementserveursansservicent = false;
  bool autoriser_mdpSPR_vide = false;
  TypeOptionsCommunProduitsTraceTacheAuto tracetacheauto;
  bool autoriser_motdepasseadminvide = false;
  TypeOptionsCommunProduitsDemandeExportSTS demandeexportsts;
  TypeOptionsCommunProduitsDemandeExportENT demandeexportent;
  TypeOptionsCommunProduitsInfosDynServiceWeb infosdynserviceweb;
  TypeOptionsCommunProduitsEspaceClientTest EspaceClientTest;
  TypeOptionsCommunProduitsRapportErreurTest RapportErreurTest;
  TypeOptionsCommunProduitsSMS SMS;
  bool VerifRegistreMenuQuarn = true;
  TypeOptionsCommunProduitsNotifiantReseau NotifiantReseau;
  TypeOptionsCommunProduitsServeurHttp serveurhttp;
  TypeOptionsCommunProduitsSauvegardeServeur sauvegardeserveur;
  bool ActiverMaileva = false;
  QString UrlExportAutoHebergement;  // empty: the production address
  bool BackupAutoActif = true;
};

// The defaults, bound by the page as its default values.
extern const TypeOptionsCommunProduits OptionsCommunProduitsParDefaut;
// The process-wide record.
extern TypeOptionsCommunProduits OptionsCommunProduits;
// Gives the record its defaults again (start-up, and tests that changed it).
void InitialiserOptionsCommunProduits();

const TDescriptionOptions* DescriptionOptions(TypeOptionsCommunProduits*);

// "Options CommunProduits", over OptionsCommunProduits.
class TOptionsWrapperCommunProduits : public TOptionsWrapperRTTI<TypeOptionsCommunProduits> {
  KS_CLASSE_DECLAREE(TOptionsWrapperCommunProduits, TOptionsWrapperRTTI<TypeOptionsCommunProduits>)
 public:
  TOptionsWrapperCommunProduits();

 protected:
  // The options that allow empty passwords.
  QStringList OptionsNonLuesDepuisFichier() const override;
};

// ---------------------------------------------------------------------------
// The web-file options: how the files of the web console are gathered.

struct TypeOptionsCommunProduitsFichiersInternetOffuscateur {
  bool ActiverOffuscateurJs = false;
  bool ActiverOffuscateurCss = false;
  bool ActiverTrace = false;
  bool SupprimerCommentaires = false;
  bool SupprimerCaracteresInutile = false;
  bool SupprimerAssert = false;
  bool SupprimerZonesDebug = false;
  int32_t MaxCaracteresLigne = 0;
};

struct TypeOptionsCommunProduitsFichiersInternet {
  bool ActiverRegroupementJS = true;
  bool ActiverRegroupementCss = true;
  bool ActiverLectureRessource = true;
  bool InclureFichiersDebug = false;
  bool ActiverStrictMode = false;
  TypeOptionsCommunProduitsFichiersInternetOffuscateur Offuscateur;
};

inline constexpr TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternetParDefaut{};
extern TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternet;
void InitialiserOptionsCommunProduitsFichiersInternet();

const TDescriptionOptions* DescriptionOptions(TypeOptionsCommunProduitsFichiersInternet*);

// "Options CommunProduits Fichiers Internet", over
// OptionsCommunProduitsFichiersInternet.
class TOptionsWrapperCommunProduitsFichiersInternet
    : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet> {
  KS_CLASSE_DECLAREE(TOptionsWrapperCommunProduitsFichiersInternet, TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet>)
 public:
  TOptionsWrapperCommunProduitsFichiersInternet();
};

}  // namespace ks
