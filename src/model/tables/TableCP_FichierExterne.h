// External files: documents of a planning base stored on disk beside it
// (attached documents, letter templates, sent letters, print formats,
// internship documents, photos, import reports), one row each: its kind, its
// path relative to the kind's folder ("\" separators, as stored), its size
// and its MD5 digest. Rows of other tables point to these rows.
//
// The folders come from a configuration of the kinds that the product
// supplies through an instantiator given to the table by whoever builds the
// base; the table asks for one on first use and keeps it.
//
// Every path leaves the table through one routine (core/system/CheminsSousRacine.h):
// a stored path that would leave its kind's root, or a kind without root,
// resolves to nothing and is never opened. Loading compares the size on disk
// with the row before reading the file whole, then the digest; failures are
// TResultatFichierExterne raised through EResultat.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps (counted) its instantiator and its configuration; a configuration
// owns its kinds.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ResultatFichierExterne.h"
#include "model/tables/SchemaTable.h"

namespace ks {

class TAssociationCardinalObjet;
class TFluxSerialisable;

// --- kinds and their configuration ----------------------------------------------------

enum class TypeOptionGenreFichierExterne : uint8_t {
  OGFEX_ASynchroniser,               // the files of the kind are to be synchronised
  OGFEX_SuppressionFichiersObsoletes,  // files of the kind that no row describes are deleted
  OGFEX_APublier                     // the files of the kind are to be published
};
KS_TYPE_ENUM(TypeOptionGenreFichierExterne, OGFEX_ASynchroniser, OGFEX_SuppressionFichiersObsoletes, OGFEX_APublier)
using TypeOptionsGenreFichierExterne = TSet<TypeOptionGenreFichierExterne, 0, 2>;

// One kind of external file: its number, main root folder, sub-folder and options.
class TInfosGenreFichierExterne : public TObject {
  KS_CLASSE_DECLAREE(TInfosGenreFichierExterne, TObject)
 public:
  uint32_t Genre() const { return FGenre; }
  void SetGenre(uint32_t AGenre) { FGenre = AGenre; }
  const QString& RepertoireRacinePrincipal() const { return FRepertoireRacinePrincipal; }
  void SetRepertoireRacinePrincipal(const QString& ARepertoire) { FRepertoireRacinePrincipal = ARepertoire; }
  const QString& SousRepertoireGenre() const { return FSousRepertoireGenre; }
  void SetSousRepertoireGenre(const QString& ARepertoire) { FSousRepertoireGenre = ARepertoire; }
  TypeOptionsGenreFichierExterne Options() const { return FOptions; }
  void SetOptions(TypeOptionsGenreFichierExterne AOptions) { FOptions = AOptions; }
  // The main root folder joined with the sub-folder.
  QString RepertoireRacine() const;

 private:
  uint32_t FGenre = 0;
  QString FRepertoireRacinePrincipal{};
  QString FSousRepertoireGenre{};
  TypeOptionsGenreFichierExterne FOptions{};
};

// The product's configuration of the kinds of a base.
struct IConfigurationFichierExterne : virtual IInterface {
  KS_INTERFACE(IConfigurationFichierExterne, "{2B7E51C9-84A0-4F3D-9C16-E05A7B3D21F8}")
  // The kind AGenre; nil for an undeclared kind. Owned by the configuration.
  virtual TInfosGenreFichierExterne* InfosGenre(uint32_t AGenre) = 0;
  // Kind number to TInfosGenreFichierExterne. Owned by the configuration.
  virtual TAssociationCardinalObjet* Genres() = 0;
  // Computes the root folders from the base's file name and declares the kinds.
  virtual void Initialiser(const QString& ANomBase) = 0;
  // The folder where file operations are prepared inside a transaction.
  virtual void RepertoireTransaction(QString& ARepertoire) = 0;

 protected:
  ~IConfigurationFichierExterne() = default;
};

struct IInstanciateurConfigurationFichierExterne : virtual IInterface {
  KS_INTERFACE(IInstanciateurConfigurationFichierExterne, "{9D04C6E2-1F7B-4A85-B3E9-6C28D1F047A5}")
  // A new configuration.
  virtual Ptr<IConfigurationFichierExterne> CreerConfiguration() = 0;

 protected:
  ~IInstanciateurConfigurationFichierExterne() = default;
};

// The base of the product's instantiators: keeps the base (not counted).
class TInstanciateurConfigurationFichierExterne : public TObjetInterfacable,
                                                  public virtual IInstanciateurConfigurationFichierExterne {
  KS_CLASSE_DECLAREE(TInstanciateurConfigurationFichierExterne, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurConfigurationFichierExterne)
 public:
  explicit TInstanciateurConfigurationFichierExterne(TBaseXi* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  TBaseXi* Base() const { return FBase; }

 private:
  TBaseXi* FBase;
};

// What the persisted base asks of the table when the base's file takes a new
// name (a base created, saved under another name).
struct IFichiersExternesBaseKS : virtual IInterface {
  KS_INTERFACE(IFichiersExternesBaseKS, "{8F21C6D4-3E7B-4A90-9C58-B16D0E4F7A23}")
  // Rebuilds the files configuration and takes ANomBase (the base file's path).
  virtual void ChangerNomBase(const QString& ANomBase) = 0;

 protected:
  ~IFichiersExternesBaseKS() = default;
};

// --- the table -------------------------------------------------------------------------

struct TypeFichierExterne {
  uint32_t Ident = 0;
  uint32_t Genre = 0;     // kind of the file
  QString CheminRelatif{};  // under the kind's root folder, "\" separators, sub-folders included
  int64_t Taille = 0;     // bytes
  QString Checksum{};       // MD5 digest, 32 hexadecimal characters
};
KS_TYPE_RECORD_DECLAREE(TypeFichierExterne)

KS_TABLE_EXTERNE(TypeFichierExterne)
class TXiFichierExterne_Base : public TXiSchema<TypeFichierExterne> {
  KS_TABLE_SCHEMA(TXiFichierExterne_Base, TypeFichierExterne)
  // The files of kind AGenre, in CheminRelatif order.
  TCardinalDynArray IdentsParGenre(uint32_t AGenre) { return TrouverNumeros(IndexGenreChemin(), AGenre); }
  // The file of that kind and path; 0 when none.
  uint32_t NumeroParGenreChemin(uint32_t AGenre, const QString& ACheminRelatif) {
    return TrouverPremier(IndexGenreChemin(), AGenre, ACheminRelatif);
  }

  TIndexComparaison<TypeFichierExterne>* IndexGenreChemin() const { return Index(0); }
};

class TXiFichierExterne : public TXiFichierExterne_Base, public virtual IFichiersExternesBaseKS {
  KS_TABLE(TXiFichierExterne, TXiFichierExterne_Base)
  KS_INTERFACES(IFichiersExternesBaseKS)
 public:
  // Set by the builder of the base; nil until then.
  const Ptr<IInstanciateurConfigurationFichierExterne>& InstanciateurConfiguration() const {
    return FInstanciateurConfiguration;
  }
  void SetInstanciateurConfiguration(Ptr<IInstanciateurConfigurationFichierExterne> AInstanciateur) {
    FInstanciateurConfiguration = std::move(AInstanciateur);
  }
  // The kept configuration, made by the instantiator on first use; nil without either.
  IConfigurationFichierExterne* Configuration();
  // Drops the kept configuration, makes a new one and initialises it for ANomBase.
  void InitialiserConfiguration(const QString& ANomBase);
  // The same, when the base's file takes the name ANomBase.
  void ChangerNomBase(const QString& ANomBase) override { InitialiserConfiguration(ANomBase); }

  // The kinds of the configuration; nil without configuration.
  TAssociationCardinalObjet* GenresFichiers();
  // Folder operations: empty without configuration or for an undeclared kind.
  void RepertoireTransaction(QString& ARepertoire);
  void RepertoireRacineDuGenre(uint32_t AGenre, QString& ARepertoire);
  void SousRepertoireDuGenre(uint32_t AGenre, QString& ARepertoire);
  void RepertoireRacinePrincipalDuGenre(uint32_t AGenre, QString& ARepertoire);

  // The last component of CheminRelatif (after the last "\", "/" or ":");
  // empty when the article does not exist.
  void NomFichier(uint32_t ANumero, QString& ANom);
  // The file on disk: CheminRelatif under the root of its kind. Empty when
  // the article does not exist, the kind has no root, or the stored path
  // would leave the root. The extended-length prefix has no meaning here:
  // AAvecPrefixeEtendu changes nothing.
  void CheminComplet(uint32_t ANumero, bool AAvecPrefixeEtendu, QString& AChemin);
  // With AAvecSousRepertoire, the kind's sub-folder, "\", CheminRelatif (the
  // relative path alone behind an empty sub-folder); without, CheminRelatif.
  // Empty when the article does not exist.
  void CheminRelatifDuFichier(uint32_t ANumero, bool AAvecSousRepertoire, QString& AChemin);
  // The stored relative path of AChemin under ARacine; false, empty, when
  // AChemin is not under ARacine.
  static bool CheminRelatifDepuisRacine(const QString& AChemin, const QString& ARacine, QString& ARelatif);

  // Whether ADescription (Taille, Checksum) asks for the file of ANumero to be
  // written again: True for a missing article; False for the same size and
  // exactly the same digest; else True only for a size above 0 and a digest.
  bool FichierAMettreAJour(uint32_t ANumero, const TypeFichierExterne& ADescription);

  // The file of ANumero in a new stream, position 0. Raises EResultat with a
  // TResultatFichierExterne: CRFEX_ArticleInexistant; CRFEX_FichierInexistant
  // (no file, or no path under the root); CRFEX_FichierVerrouille (a file is
  // there but cannot be opened); CRFEX_FichierDesynchroniseBase (size or
  // digest differs from the row); CRFEX_ErreurCopieFlux (a short read);
  // CRFEX_ErreurIndetermine for anything else.
  Ptr<TFluxSerialisable> ChargerFichier(uint32_t ANumero);
  // AValide: a file is there and matches its row's size and digest. Answers
  // whether the check could be made: False on a failure while reading, and
  // for a stored path that would leave its root (AValide False then).
  bool VerifierFichierPhysique(uint32_t ANumero, bool& AValide);

 private:
  TInfosGenreFichierExterne* InfosGenre(uint32_t AGenre);

  Ptr<IInstanciateurConfigurationFichierExterne> FInstanciateurConfiguration;
  Ptr<IConfigurationFichierExterne> FConfiguration;
};

}  // namespace ks
