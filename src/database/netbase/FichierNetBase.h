// What the base-file formatters see of the base file they serve: its name,
// its extension, the open file as a binary formatter, the reading and writing
// of the base's parameters, and, through the file, the base itself. The base
// file object (opening modes, reading and writing the whole base, the command
// journal) builds on this interface.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IBinaryFormatter;
struct TypeVersion;
class TCustomNetDonnee;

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
  // The open file as a binary formatter; nil when the file is not open.
  virtual IBinaryFormatter* GetFichierOuvert() = 0;
  // The base held in the file; nil for a file that serves no base.
  virtual INetBaseFichier* GetNetBaseFichier() = 0;
  // The base's parameters written to (read from) the PARAM section through
  // AFormateur; a file whose base has no parameters writes (reads) nothing.
  virtual void EcrireParametresBase(IBinaryFormatter* AFormateur) = 0;
  virtual void LireParametresBase(IBinaryFormatter* AFormateur) = 0;

 protected:
  ~IFichierNetBase() = default;
};

}  // namespace ks
