// Where the program keeps its own files, and its XML configuration stores.
//
// Every file the program keeps for itself (configuration stores, traces,
// journals, backups of settings, the folders of each planning it serves)
// lives under a few special folders, all computed here from two roots, the
// maker and product names, the kind of application, the version and the
// execution context.
//
// The roots. One setting, the data root (TRacineDonnees), says where the
// program's data lives; by default the application data folder of the
// account running it. The common root is its folder "Commun", the user's
// root its folder "Utilisateur". Administrators can move either root with
// the string values "CSIDL_COMMON_APPDATA" and "CSIDL_APPDATA" of the
// machine's registry key "SOFTWARE\Quarn Solvane\SurchargeRepertoiresWindows".
// The third root is the temporary folder (TMPDIR, else /tmp).
//
// Below a root a folder is, one level after the other:
//   QuarnSolvane / product name / application folder name /
//   "TOUTES VERSIONS" or "VERSION 13-0 (2015)" / country / sub-folder /
// each level present or not as the level, the flags and the sub-folder say.
// Without a root (no data folder known), the folder of the program's
// executable is used instead, with none of the named levels.
//
// Folders are created with mode 2770 (set-group-ID, so that what they hold
// keeps the service's group; CreerDossierProtege) and files with 0660: only
// the service's own user and group reach them, and nothing is ever
// world-writable.
//
// A configuration store is an XML file (".xcfg") whose document element is
// ROOT (read in any letter case), each child of which is a section that may
// carry an integer attribute VERSION of its own; ROOT's VERSION is the
// version of the program that saved it. Processes that open the same store
// take turns on every read and write of its file, through a lock file beside
// it (TVerrouFichier), named after the store's path whatever its letter case.
//
// Threads: the objects belong to the main thread; the data root may be read
// from any.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/application/InformationApplication.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/system/Fichiers.h"
#include "core/text/Xml.h"
#include "core/types/TypeInfo.h"

namespace ks {

// The folder levels, from the maker's folder down to this version's.
enum class TypeNiveauDossierSpecial : uint8_t {
  NDS_Societe,            // the maker
  NDS_Produit,            // the product
  NDS_Application,        // the application
  NDS_ApplicationCommun,  // the application, all versions
  NDS_AppliVersionnee     // the application, this version
};
KS_TYPE_ENUM(TypeNiveauDossierSpecial, NDS_Societe, NDS_Produit, NDS_Application, NDS_ApplicationCommun,
             NDS_AppliVersionnee)

// The roots (a byte).
inline constexpr uint8_t cRacineDonneesCommunes = 0;
inline constexpr uint8_t cRacineDonneesUtilisateur = 1;
inline constexpr uint8_t cRacineTemporaire = 2;

// The flags (a byte set).
inline constexpr uint8_t cDossierCreer = 1;  // create the folder with its missing parents
inline constexpr uint8_t cDossierPays = 2;   // add the distribution country's level

// The data root setting.
class TRacineDonnees : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TRacineDonnees, TClasseFinalisable)
 public:
  // The data root, without final '/': the one set, else the writable
  // application data folder of the standard locations. Empty when none is
  // known.
  static QString Racine();
  // Sets it; std::nullopt puts the default back; an empty text stands for a
  // system that knows no data folder.
  static void Definir(std::optional<QString> ARacine);
  // The common root (Racine/Commun) and the user's root
  // (Racine/Utilisateur); empty when Racine is.
  static QString RacineCommune();
  static QString RacineUtilisateur();
  // Back to the default.
  static void Finaliser();
};

struct IDossierSpecial : virtual IInterface {
  KS_INTERFACE(IDossierSpecial, "{4FF315FC-A2B7-4D41-BDE9-50B4C2F34283}")
  // The folder of this application at ANiveau: DossierApplication with the
  // component name of the kind of application as the application folder name.
  virtual QString Dossier(uint8_t ARacine, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                          const QString& ASousDossier) = 0;
  // The folder at ANiveau under ARacine (cRacine...), as the unit's header
  // describes it, ending with '/'. The flags (cDossier...) add the country
  // level and create the folder (a folder that cannot be created leaves the
  // path computed but absent). A root other than the three known ones counts
  // as a root that is not known.
  virtual QString DossierApplication(const QString& ANomDossierApplication, uint8_t ARacine,
                                     TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                                     const QString& ASousDossier) = 0;
  // The folder of an execution context: this version's folder with the
  // country level (created), then "Serveurs", "Plannings" or "Installations"
  // for a server, a planning or an installation, then the context's name,
  // ending with '/' (these last two are not created). For GCE_Aucun, this
  // version's folder without the country level, created.
  //
  // The name is reduced to one folder name: each '/' becomes '_', and "."
  // or ".." become "_" or "__".
  virtual QString DossierContexte(IContexteExecution* AContexte) = 0;
  // The application's data folder.
  virtual QString GetDossierDonneesApplication() = 0;
  // Sets it and creates it with its parents; false when it could not be
  // created (the new path is kept all the same).
  virtual bool SetDossierDonneesApplication(const QString& ADossier) = 0;

 protected:
  ~IDossierSpecial() = default;
};

// The special folders of the running program. Self-freeing.
class TDossierSpecial : public TObjetInterfacable, public virtual IDossierSpecial {
  KS_CLASSE_DECLAREE(TDossierSpecial, TObjetInterfacable)
  KS_INTERFACES(IDossierSpecial)
 public:
  // Fixes the two roots: the registry's overrides when set (an absolute
  // path; anything else is ignored, as is a registry that cannot be read),
  // else TRacineDonnees. Then the application's data folder: the context's
  // folder when AContexte is given; else this version's folder with the
  // country level for every product but PQS_OUTIL, whose data folder is the
  // application's, without version or country; created in either case.
  explicit TDossierSpecial(IInformationApplication* AInformation, IContexteExecution* AContexte = nullptr);

  QString Dossier(uint8_t ARacine, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                  const QString& ASousDossier) override;
  QString DossierApplication(const QString& ANomDossierApplication, uint8_t ARacine,
                             TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                             const QString& ASousDossier) override;
  QString DossierContexte(IContexteExecution* AContexte) override;
  QString GetDossierDonneesApplication() override { return FDossierDonneesApplication; }
  bool SetDossierDonneesApplication(const QString& ADossier) override;

  // The roots fixed at construction; empty when not known.
  const QString& RacineCommune() const { return FRacineCommune; }
  const QString& RacineUtilisateur() const { return FRacineUtilisateur; }

 private:
  Ptr<IInformationApplication> FInformation;
  QString FRacineCommune;
  QString FRacineUtilisateur;
  QString FDossierDonneesApplication;
};

// ---------------------------------------------------------------------------
// Configuration stores.

// Where a store's sections come from when the store lacks them, and who
// learns of each save.
struct ISourceConfiguration : virtual IInterface {
  KS_INTERFACE(ISourceConfiguration, "{C2AE6E83-C7DA-4831-88C7-323E6904DF77}")
  // The document whose document element's children are looked up for a
  // section missing from a store; nullptr when there is none.
  virtual TDocumentXml* DocumentSource() = 0;
  // Called after each successful save of a store, with its document; what it
  // raises is ignored.
  virtual void DocumentEnregistre(TDocumentXml& ADocument) = 0;

 protected:
  ~ISourceConfiguration() = default;
};

// A configuration store, in slot order.
struct IPersistanceParametresApplicatif : virtual IInterface {
  KS_INTERFACE(IPersistanceParametresApplicatif, "{120FB542-E318-4269-A18A-7F4076B9ACD0}")
  // Stamps ROOT's attribute VERSION with the program's version (its numbers
  // joined by "."; when the application information is published), creates
  // the folder when missing and writes the file whole, holding the store's
  // lock; then hands the document to the configuration source (what it
  // raises is ignored). False, with the source not told and the former file
  // left whole, when the file could not be written.
  virtual bool Sauvegarder() = 0;
  // Reads the file again (see the class).
  virtual void Charger() = 0;
  // The document's root element.
  virtual TNoeudXml GetRacine() = 0;
  // The first node AXPath selects under the root; else, when the
  // configuration source has a document, under its root (ADepuisDefauts
  // then True: a section of the defaults, not of the store). AVersion: the
  // node's attribute VERSION, 1 when absent or not an integer. False, with a
  // null section, when neither has one.
  virtual bool GetSection(const QString& AXPath, TNoeudXml& ASection, int32_t& AVersion, bool& ADepuisDefauts) = 0;
  // The root's child element ABalise, deleted first when ARemplacer; a new
  // one appended as the root's last child when there is none (or it was
  // deleted). A version other than 0 is written in its attribute VERSION;
  // 0 leaves that attribute as it is.
  virtual void AjouterSection(const QString& ABalise, int32_t AVersion, TNoeudXml& ASection, bool ARemplacer) = 0;
  // The version the root's attribute VERSION holds (numbers joined by ".";
  // empty without the attribute); a part that is not an integer raises
  // EConvertError.
  virtual void GetVersionFichier(TypeVersion& AVersion) = 0;
  // Empties the document and saves it.
  virtual void Reinitialiser() = 0;
  // The folder level the store stands for.
  virtual TypeNiveauDossierSpecial GetGenre() = 0;

 protected:
  ~IPersistanceParametresApplicatif() = default;
};

// A configuration store. Self-freeing.
//
// Creation loads the file (Charger), holding the lock. A missing file gives
// a new document: version "1.0", encoding "UTF-8", an empty ROOT. A file
// that is not well-formed XML ("Erreur Lecture Fichier XML"), or whose
// document element is not ROOT in any letter case ("root invalide"), gives a
// new document too, and is never deleted: it is moved aside under its name
// followed by ".illisible-" and the date and time of now
// ("config.xcfg.illisible-20240315-083000", a number added when that name is
// taken), and the fault goes to the event journal (Anomalies.h). A file that
// cannot be opened gives a new document and is left in place.
//
// What survives a crash: a save writes a new hidden file beside the store,
// flushes it, renames it over the store and flushes the folder
// (EcrireFichierEntier): the store is the former one or the new one, whole.
class TPersistanceParametresApplicatif : public TObjetInterfacable, public virtual IPersistanceParametresApplicatif {
  KS_CLASSE_DECLAREE(TPersistanceParametresApplicatif, TObjetInterfacable)
  KS_INTERFACES(IPersistanceParametresApplicatif)
 public:
  // The store of a file (ACheminOuDossier names it), of the file named after
  // the program in a folder (ACheminOuDossier ends with '/'), or of the file
  // beside the program, named after it (ACheminOuDossier empty); the
  // program's name takes the extension ".xcfg". Level NDS_Societe.
  TPersistanceParametresApplicatif(const QString& ACheminOuDossier, ISourceConfiguration* ASource);
  // The store "config.xcfg" of the common folder at ANiveau, with the
  // country level and ASousDossier (the folder is created).
  TPersistanceParametresApplicatif(IDossierSpecial* ADossiers, ISourceConfiguration* ASource,
                                   const QString& ASousDossier, TypeNiveauDossierSpecial ANiveau);
  // The store in the application's data folder, named after the program.
  // Level NDS_Application.
  TPersistanceParametresApplicatif(IDossierSpecial* ADossiers, ISourceConfiguration* ASource);

  bool Sauvegarder() override;
  void Charger() override;
  TNoeudXml GetRacine() override;
  bool GetSection(const QString& AXPath, TNoeudXml& ASection, int32_t& AVersion, bool& ADepuisDefauts) override;
  void AjouterSection(const QString& ABalise, int32_t AVersion, TNoeudXml& ASection, bool ARemplacer) override;
  void GetVersionFichier(TypeVersion& AVersion) override;
  void Reinitialiser() override;
  TypeNiveauDossierSpecial GetGenre() override { return FNiveau; }

  // The store's file.
  const QString& NomFichier() const { return FNomFichier; }
  // The store's document; its document element is ROOT.
  TDocumentXml& Document() { return *FDocument; }
  // The lock file that processes opening this store share: in the store's
  // folder, named after the MD5 digest of the store's path in lower case.
  const QString& CheminVerrou() const { return FCheminVerrou; }
  // Why the last load gave a new document ("Erreur Lecture Fichier XML",
  // "root invalide"); empty when the file was read or was missing.
  const QString& ErreurChargement() const { return FErreurChargement; }
  // Where the last load moved an unreadable file; empty when it moved none.
  const QString& FichierMisDeCote() const { return FFichierMisDeCote; }

 private:
  TPersistanceParametresApplicatif(TypeNiveauDossierSpecial ANiveau, QString ANomFichier,
                                   ISourceConfiguration* ASource);
  void MettreDeCote();

  TypeNiveauDossierSpecial FNiveau;
  QString FNomFichier;
  QString FCheminVerrou;
  Ptr<ISourceConfiguration> FSource;
  std::unique_ptr<TDocumentXml> FDocument;
  QString FErreurChargement;
  QString FFichierMisDeCote;
};

// The path of a store given as a file, a folder ending with '/', or nothing.
QString CheminPersistanceParametres(const QString& ACheminOuDossier);

// The stores of the application, one per folder level.
struct IListePersistanceParametresApplicatif : virtual IInterface {
  KS_INTERFACE(IListePersistanceParametresApplicatif, "{42A29089-ADB9-4C9B-966B-112687CDC1DF}")
  // The store of ANiveau; false and nil when there is none.
  virtual bool Get(TypeNiveauDossierSpecial ANiveau, Ptr<IPersistanceParametresApplicatif>& APersistance) = 0;
  // Files APersistance under its own level; EListError when that level has one.
  virtual void Ajouter(IPersistanceParametresApplicatif* APersistance) = 0;

 protected:
  ~IListePersistanceParametresApplicatif() = default;
};

// Self-freeing.
class TListePersistanceParametresApplicatif : public TObjetInterfacable,
                                              public virtual IListePersistanceParametresApplicatif {
  KS_CLASSE_DECLAREE(TListePersistanceParametresApplicatif, TObjetInterfacable)
  KS_INTERFACES(IListePersistanceParametresApplicatif)
 public:
  TListePersistanceParametresApplicatif() : TObjetInterfacable(true) {}

  bool Get(TypeNiveauDossierSpecial ANiveau, Ptr<IPersistanceParametresApplicatif>& APersistance) override;
  void Ajouter(IPersistanceParametresApplicatif* APersistance) override;

 private:
  std::map<TypeNiveauDossierSpecial, Ptr<IPersistanceParametresApplicatif>> FPersistances;
};

}  // namespace ks
