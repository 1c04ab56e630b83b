// What the base and its formatters see of the base file: its name and
// extension, the open file as a binary formatter, the operations the base
// asks of it (naming, checking, copying, emptying and zipping the file,
// announcing its data items), the reading and writing of the base's
// parameters, and, through the file, what the format reads of the base and
// gives it (INetBaseFichier). The base file object itself (opening modes,
// reading and writing the whole base, the command journal) implements this
// interface; it also answers INetEnvoiPartiel (NetDonnee.h) for partial
// sending.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/Objet.h"

namespace ks {

class TCompresseurZip;
class TCustomNetDonnee;
class TNetBase;
struct IBinaryFormatter;
struct IResultat;
struct TypeVersion;

// The lock modes a base file is opened with.
enum class TypeModeOuvertureFichier : uint8_t {
  GOF_Aucun,
  GOF_LectureSeule,
  GOF_LectureEcriture,
  GOF_LectureEcritureExclusive,
  GOF_LectureSeuleExclusive,
};

// What the base-file format reads of the base a file holds, and gives it
// back when the file is read.
struct INetBaseFichier : virtual IInterface {
  KS_INTERFACE(INetBaseFichier, "{3E8C5A17-2B94-4D6F-A1C8-5F07E9D2B463}")
  // The format version of the running program (written in the head).
  virtual TypeVersion VersionProgramme() = 0;
  // The base identifier (a GUID text), its flag word, and the number of data
  // items registered (as many DATA blocks are written).
  virtual QString GetIdentifiantBase() = 0;
  virtual uint32_t GetFlagsBase() = 0;
  virtual int32_t NombreNetDonnees() = 0;
  // The data item registered under ANom (a name read from a file, translated
  // for the file's version when the base has a translator); nil when none.
  virtual TCustomNetDonnee* GetNetDonneeParNom(const QString& ANom) = 0;
  // The state set, one bit per state number (EtatNetBaseFluxRecu...).
  virtual uint32_t EtatsBase() = 0;
  // What the head of a file gives the base before its parameters are read:
  // its identifier, its flag word, the product kind of the file.
  virtual void SetIdentifiantBase(const QString& AIdentifiant) = 0;
  virtual void SetFlagsBase(uint32_t AFlags) = 0;
  virtual void SetProduitFichier(uint8_t AProduit) = 0;
  // The file's version handed to the base (converters made for an older one).
  virtual void SetVersions(const TypeVersion& AVersion, bool ACreerConvertisseurs) = 0;
  // Empties every table and resets the parameters to their defaults.
  virtual void ViderBase() = 0;

 protected:
  ~INetBaseFichier() = default;
};

struct IFichierNetBase : virtual IInterface {
  KS_INTERFACE(IFichierNetBase, "{9D2B6E41-3C7A-4F18-B5E0-7A4C1D8F2E63}")
  // The extension, with its dot (".kal").
  virtual QString GetExtension() = 0;
  // The full file name.
  virtual QString GetNomFichier() = 0;
  // Nothing for an empty name; with APrendreExtension the name's own
  // extension (if any) becomes the file's; the file name becomes ANom with
  // the file's extension. May raise when the file cannot take the name.
  virtual void SetNomFichier(const QString& ANom, bool APrendreExtension) = 0;
  // True while a file is open and its handle still valid.
  virtual bool EstOuvert() = 0;
  // The file exists on disk.
  virtual bool Existe() = 0;
  // The open file as a binary formatter; nil when the file is not open.
  virtual IBinaryFormatter* GetFichierOuvert() = 0;
  // When the file ANom exists, replaces it by an empty file; a failure is answered in AErreur.
  virtual void RemplacerParFichierVide(const QString& ANom, Ptr<IResultat>& AErreur) = 0;
  // Copies the base file to ACible (from the disk when ADepuisDisque, else
  // from the open file); a failure is answered in AErreur.
  virtual void Copier(const QString& ACible, bool ADepuisDisque, Ptr<IResultat>& AErreur) = 0;
  // Adds the open file to AZip; whether the file exists and was added.
  virtual bool AjouterAZip(TCompresseurZip* AZip) = 0;
  // Reopens an open file whose handle became invalid (when AAutorise), else raises.
  virtual void Reouvrir(bool AAutorise) = 0;
  // Registers a data item to be written (the format announces it).
  virtual void DeclarerNetDonnee(TCustomNetDonnee* ADonnee) = 0;
  // The base held in the file, as the format sees it; nil for a file that
  // serves no base (AccesNetBaseFichier gives it for a TNetBase).
  virtual INetBaseFichier* GetNetBaseFichier() = 0;
  // The base's parameters written to (read from) the PARAM section through
  // AFormateur; a file whose base has no parameters writes (reads) nothing.
  virtual void EcrireParametresBase(IBinaryFormatter* AFormateur) = 0;
  virtual void LireParametresBase(IBinaryFormatter* AFormateur) = 0;

 protected:
  ~IFichierNetBase() = default;
};

// The zip writer the base's files are added to (made over a zip library by
// the server).
class TCompresseurZip : public TObject {
  KS_CLASSE(TCompresseurZip, TObject)
 public:
  TCompresseurZip() = default;
  TCompresseurZip(const TCompresseurZip&) = delete;
  TCompresseurZip& operator=(const TCompresseurZip&) = delete;

  // Opens (creates) the archive ANomZip, with the zip extension forced when AForcerExtension.
  virtual void OuvrirArchive(const QString& ANomZip, bool AForcerExtension) = 0;
  // Adds the file ANom (read from ANomSurDisque when not empty) to the
  // archive, with its folder when AAvecRepertoireBase; whether it was added.
  virtual bool AjouterFichier(const QString& ANom, bool AAvecRepertoireBase, const QString& ANomSurDisque) = 0;
};

}  // namespace ks
