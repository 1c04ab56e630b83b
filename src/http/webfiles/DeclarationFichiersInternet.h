// The declared web files of one web application: XML declarations list the
// files (scripts, style sheets, pictures, the loader), the spaces each is
// published in, its group and its integrity value; the files are read from
// the program's resources (resource mode, each checked against its value)
// or, for development, from the folders the main declaration names (disk
// mode, scripts and style sheets minified on the way out).
//
// Declarations are UTF-8 XML; element and attribute names are matched as
// written. The main declaration ("wwwroot\" + its relative name), root
// "declarations": `produit nom=...` (the product), `chemin` (a folder of disk
// mode, joined to the base folder), `espace valeur=n groupe="a, b"` (a space
// and its groups), `declaration CRC=...` (a file declaration). A file
// declaration, root "fichiers": `fichier` elements holding `nom` (a file,
// with its CRC), `espace` and `pour produit=... espace=...`; inside a
// debug-only `fichier`, nested `fichier` elements list further names. The
// attributes media, progression, commande, regroupement, regroupementJS,
// regroupementCSS, offuscation and debug are inherited down declaration,
// fichiers and fichier. A space expression is terms joined by "+", each a
// first item minus the following ones ("TOUS - B"), an item being "TOUS", a
// space, a group, or anything else for no space.
//
// Relative names keep the "\" of the declarations; they meet the disk only
// through TListeChemins, which refuses a name that could leave its folder.
// "_PLUS_" and "_MOINS_" in a name stand for "+" and "-".
//
// Missing and altered files do not stop a load: they are listed, and a
// served file whose bytes do not match its value is not served. A malformed
// integrity value (absent, not 64 upper-case hexadecimal digits) raises
// EConvertError, a declaration that is not well-formed XML EXmlErreur naming
// it; both leave the table half filled, and the object is not to be used.
//
// Threads: the main thread. Ownership: the table owns its entries; streams
// returned belong to the caller.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/text/Xml.h"
#include "core/types/TypeInfo.h"
#include "http/webfiles/UtilitairesFichiersWeb.h"
#include "http/webfiles/XmlUtilitaire.h"

namespace ks {

class TStream;
class TTraceSimple;

KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersInternet, FichiersManquants)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersInternet, FichiersAlteres)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersInternet, FichiersCorrompus)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersInternet, FichierManquant)
KS_CHAINE_RESSOURCE_EXTERNE(DeclarationFichiersInternet, DeclarationIncorrecte)

// Space numbers 0..255.
using TypeGenresEspace = TSet<uint8_t, 0, 255>;

enum class TypeGenreCommandeFichierInternet : uint8_t {
  CommandeFichierInternet_Numeroter,
  CommandeFichierInternet_NePasNumeroter,
  CommandeFichierInternet_Ignorer,    // served inside its group when grouping is on for its type
  CommandeFichierInternet_Regrouper,  // a group file: its members one after the other
};
KS_TYPE_ENUM(TypeGenreCommandeFichierInternet, CommandeFichierInternet_Numeroter,
             CommandeFichierInternet_NePasNumeroter, CommandeFichierInternet_Ignorer,
             CommandeFichierInternet_Regrouper)

// A file of a web root (no operation).
struct IEstUnFichierWwwroot : virtual IInterface {
  KS_INTERFACE(IEstUnFichierWwwroot, "{53C9824B-24E6-486F-BF30-B33DB2ABDF36}")
 protected:
  ~IEstUnFichierWwwroot() = default;
};

struct IEstUnFichierJsCss : virtual IInterface {
  KS_INTERFACE(IEstUnFichierJsCss, "{9F9D5D30-E408-4AA1-81F5-C7E8FCC979B3}")
  // A script or style sheet published in the space AEspace.
  virtual bool EstDansEspace(uint8_t AEspace) = 0;

 protected:
  ~IEstUnFichierJsCss() = default;
};

// One declared file. Not self-freeing: its table owns it.
class TInfosPublicationFichierEspaces : public TInfosPublicationFichierServeurHttp,
                                        public virtual IEstUnFichierWwwroot,
                                        public virtual IEstUnFichierJsCss {
  KS_CLASSE_DECLAREE(TInfosPublicationFichierEspaces, TInfosPublicationFichierServeurHttp)
  KS_INTERFACES(IEstUnFichierWwwroot, IEstUnFichierJsCss)
 public:
  TInfosPublicationFichierEspaces(const QString& ANomFichier, const QString& ACRC,
                                  TypeGenreCommandeFichierInternet ACommande, const QString& ARegroupement,
                                  uint32_t ANumero, const QString& AMedia, const QString& AProgression,
                                  const TypeGenresEspace& AGenresEspace, bool AIgnorerOffuscation);

  // Its extension is ".js" or ".css".
  bool EstUnFichierJsCss() const;
  // It may be served on its own: with grouping on for its type
  // (ActiverRegroupementJS, ActiverRegroupementCss), every command but
  // Ignorer; otherwise every command but Regrouper.
  bool EstPubliable() const;
  bool EstDansEspace(uint8_t AEspace) override;

  TypeGenreCommandeFichierInternet Commande() const { return FCommande; }
  const QString& Regroupement() const { return FRegroupement; }
  uint32_t Numero() const { return FNumero; }
  const QString& Media() const { return FMedia; }
  const QString& Progression() const { return FProgression; }
  const TypeGenresEspace& GenresEspace() const { return FGenresEspace; }
  bool IgnorerOffuscation() const { return FIgnorerOffuscation; }
  // Adds AGenres to its spaces.
  void AjouterGenresEspace(const TypeGenresEspace& AGenres);

 private:
  TypeGenreCommandeFichierInternet FCommande;
  QString FRegroupement;
  uint32_t FNumero;
  QString FMedia;
  QString FProgression;
  TypeGenresEspace FGenresEspace;
  bool FIgnorerOffuscation;
};

// Reads the declarations; what a declared file becomes is its subclasses'.
class TUtilitaireDeclarationFichiersInternet : public TObject {
  KS_CLASSE_DECLAREE(TUtilitaireDeclarationFichiersInternet, TObject)
 public:
  enum class TypeInclusionDebug : uint8_t { TID_Debug, TID_Prod };
  using TypeInclusionsDebug = TSet<TypeInclusionDebug, 0, 1>;

  // What is inherited down the declaration tree.
  struct TypeFiltreInfosFichier {
    QString Media;
    QString Progression;
    QString Regroupement;
    QString RegroupementJS;
    QString RegroupementCSS;
    bool IgnorerOffuscation = false;
    TypeGenreCommandeFichierInternet Commande = TypeGenreCommandeFichierInternet::CommandeFichierInternet_Ignorer;
    TypeInclusionsDebug InclusionsDebug{TypeInclusionDebug::TID_Debug, TypeInclusionDebug::TID_Prod};
    TypeGenresEspace GenresEspace;
  };

  // ANomFichier: the main declaration, relative to AChemin + "wwwroot\";
  // AChemin: the base folder (empty: the program's folder); ANomInstance: the
  // resource names' prefix. Loads nothing.
  TUtilitaireDeclarationFichiersInternet(const QString& ANomFichier, const QString& AChemin,
                                         const QString& ANomInstance);
  ~TUtilitaireDeclarationFichiersInternet() override;

  // The spaces of a space expression.
  TypeGenresEspace GenresEspaceDeExpression(const QString& AExpression) const;
  // ANoeud's attribute "produit" names this product (always true without it).
  bool ProduitApplicable(const TNoeudXml& ANoeud) const;
  // AFiltre with ANoeud's inheritable attributes applied (its spaces apart).
  static void AppliquerAttributs(const TNoeudXml& ANoeud, TypeFiltreInfosFichier& AFiltre);

  const QString& IdProduit() const { return FIdProduit; }
  const TListeChemins& ListeChemins() const { return FListeChemins; }
  // The spaces by name, the groups by name.
  const QHash<QString, uint8_t>& ListeEspaces() const { return FListeEspaces; }
  const QHash<QString, TypeGenresEspace>& ListeGroupes() const { return FListeGroupes; }
  TypeInclusionDebug ModeFichiersDebug() const { return FModeFichiersDebug; }
  const QString& Chemin() const { return FChemin; }
  const QString& NomInstance() const { return FNomInstance; }
  const QString& NomFichier() const { return FNomFichier; }

 protected:
  // The document of the file ANomFichier (joined to FChemin unless absolute).
  virtual std::unique_ptr<TXmlUtilitaireDonnee> OuvrirDocumentDisque(const QString& ANomFichier);
  // The whole load.
  virtual void Charger();
  // The document of one declaration and its root (null when it has none);
  // ACRC: its integrity value, none for the main declaration.
  virtual std::unique_ptr<TXmlUtilitaireDonnee> LireRacine(const QString& ANom, const std::optional<QString>& ACRC,
                                                           TNoeudXml& ARacine);
  virtual void TraiterDeclaration(const TNoeudXml& ANoeud, const QString& ANomRelatif,
                                  const TypeFiltreInfosFichier& AFiltre) = 0;
  // Each `fichier` of ARacine whose product applies, once the root's
  // attributes are applied.
  virtual void TraiterFichiers(const TNoeudXml& ARacine, const TypeFiltreInfosFichier& AFiltre);
  // A `fichier` skipped for its product.
  virtual void FichierIgnore(const TNoeudXml& ANoeud) {}
  virtual bool TraiterFichier(const TNoeudXml& ANoeud, const TypeFiltreInfosFichier& AFiltre) = 0;

  // Forgets what a load read (product, folders, spaces, groups).
  void ViderDeclaration();
  // The spaces a `fichier` names (attribute, `espace` children, `pour` whose
  // product applies).
  TypeGenresEspace GenresEspaceDeFichier(const TNoeudXml& ANoeud) const;

  QString FIdProduit;
  TListeChemins FListeChemins;
  QHash<QString, uint8_t> FListeEspaces;
  QHash<QString, TypeGenresEspace> FListeGroupes;
  TXmlUtilitaire FXmlUtilitaire;
  TypeInclusionDebug FModeFichiersDebug = TypeInclusionDebug::TID_Prod;
  QString FChemin;
  QString FNomInstance;
  QString FNomFichier;
  int32_t FNombreFichiers = 0;
};

// The table of the declared files of one web application, loaded at
// construction.
class TDeclarationFichiersInternet : public TUtilitaireDeclarationFichiersInternet {
  KS_CLASSE_DECLAREE(TDeclarationFichiersInternet, TUtilitaireDeclarationFichiersInternet)
 public:
  // Resource mode when ANomInstance is given and ActiverLectureRessource is
  // on; the debug declarations are read instead of the production ones only
  // in disk mode with InclureFichiersDebug. Loads nothing: Creer does.
  TDeclarationFichiersInternet(const QString& ANomFichier, const QString& AChemin, const QString& ANomInstance);
  ~TDeclarationFichiersInternet() override;

  // Makes T (this class or a subclass), loads it (Charger), then verifies it
  // (VerifierFichiers): the steps that call virtual operations run once the
  // object is whole.
  template <class T, class... A>
  static std::unique_ptr<T> Creer(A&&... AArguments) {
    auto declaration = std::make_unique<T>(std::forward<A>(AArguments)...);
    declaration->ChargerEtVerifier();
    return declaration;
  }

  // After the reload check, the entry of ANom (any case): true when it is
  // declared and publishable.
  bool GetFichier(const QString& ANom, TInfosPublicationFichierEspaces*& AInfos);
  // The bytes of ANomFichier; nil unless GetFichier succeeds, and nil for a
  // resource whose bytes do not match its value or a file that cannot be
  // opened. AEspace: the space asking (for group files).
  virtual std::unique_ptr<TStream> GetStreamFichier(const QString& ANomFichier, uint8_t AEspace);
  // The integrity value of AFichier, "0" for nil.
  virtual QString GetCRC32Fichier(const TInfosPublicationFichierEspaces* AFichier, uint8_t AEspace) const;
  // The text of a file for its group: its bytes as UTF-8, with ";" after a
  // script not minified; empty (and "Fichier manquant : " on the debugger
  // output) when it cannot be opened.
  QString GetTexteFichier(TInfosPublicationFichierEspaces& AInfos);
  // The same text; false (ATexte empty) when the file cannot be opened.
  bool LireTexteFichier(TInfosPublicationFichierEspaces& AInfos, QString& ATexte);

  // Some file is missing or altered.
  bool ExisteFichiersIncorrects() const;
  // With the library option debug: the instance, then the missing and the
  // altered files by name; without it, "Fichiers corrompus".
  QString GetMessageFichiersIncorrects() const;
  const QStringList& ListeFichiersManquants() const { return FListeFichiersManquants; }
  const QStringList& ListeFichiersAlteres() const { return FListeFichiersAlteres; }
  bool DeclarationsEnRessource() const { return FDeclarationsEnRessource; }
  // The entries in declaration order.
  const std::vector<Detenu<TInfosPublicationFichierEspaces>>& Fichiers() const { return FFichiers; }
  // The entry of ANom whatever its publication; nil when not declared.
  TInfosPublicationFichierEspaces* TrouverFichier(const QString& ANom) const;

  // With the library option debug: when the mode (resource or disk, debug
  // or production declarations) changed since the last load, everything is
  // forgotten and the declarations read again (no verification).
  void VerifierRechargement();

  void ChargerEtVerifier();

 protected:
  std::unique_ptr<TXmlUtilitaireDonnee> LireRacine(const QString& ANom, const std::optional<QString>& ACRC,
                                                   TNoeudXml& ARacine) override;
  void TraiterDeclaration(const TNoeudXml& ANoeud, const QString& ANomRelatif,
                          const TypeFiltreInfosFichier& AFiltre) override;
  bool TraiterFichier(const TNoeudXml& ANoeud, const TypeFiltreInfosFichier& AFiltre) override;

  // A group file's content; nil here.
  virtual std::unique_ptr<TStream> GetStreamFichierRegroupe(const QString& ANom, uint8_t AEspace);
  // Raises Exception with GetMessageFichiersIncorrects when files are missing
  // or altered.
  virtual void VerifierFichiers();
  // The resource ANomRessource into AOctets; false when absent. The
  // program's compiled-in resources here.
  virtual bool LireRessource(const QString& ANomRessource, QByteArray& AOctets) const;

  // Registers AInfos (its key is its lower-cased name): a name already
  // declared keeps its first entry. Lists the file as missing or altered.
  void AjouterFichier(Detenu<TInfosPublicationFichierEspaces> AInfos);

  std::vector<Detenu<TInfosPublicationFichierEspaces>> FFichiers;
  QHash<QString, TInfosPublicationFichierEspaces*> FListeFichiers;  // lower-cased name to entry
  QStringList FListeFichiersManquants;
  QStringList FListeFichiersAlteres;
  bool FDeclarationsEnRessource = false;
  std::unique_ptr<TTraceSimple> FTraceOffuscation;

 private:
  // Resource mode and the declarations to read, from the options.
  bool ResourceModeCourant() const;
  TypeInclusionDebug ModeFichiersDebugCourant() const;
  void MettreAJourTraceOffuscation();
  std::unique_ptr<TStream> OuvrirFichierDisque(const TInfosPublicationFichierEspaces& AInfos);
};

}  // namespace ks
