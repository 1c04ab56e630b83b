// Files an export produces, each held whole in a stream, and the collection
// that gathers several of them under their names (an export of a set of
// tables writes one file per table, then the caller writes each one into a
// folder or an archive).
//
// A collection's key of a name is the name with the ASCII capitals A to Z
// made lower case and every other character unchanged ("É.dbf" and "é.dbf"
// are two files, "A.dbf" and "a.dbf" one). It keeps its files in the order
// they were added.
//
// Threads: the main thread. Ownership: the interfaces are counted; a
// collection holds a reference to each file it holds.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TStream;

struct IFluxImportExport : virtual IInterface {
  KS_INTERFACE(IFluxImportExport, "{A9C9A44A-169C-404E-9308-19D6B2341A71}")
  // What the file holds, in the user's words.
  virtual QString GetDescription() = 0;
  // The file name, with its extension.
  virtual QString GetNom() = 0;
  // The stream holding the whole file, kept alive by the interface; nil
  // while the file is not made yet.
  virtual TStream* GetFlux() = 0;
  // A date and time attached to the file (0 for none).
  virtual TDateTime GetDate() = 0;

 protected:
  ~IFluxImportExport() = default;
};

// The files of a collection in their order; it holds its own references.
class TEnumerateurFluxImportExport {
 public:
  explicit TEnumerateurFluxImportExport(std::vector<Ptr<IFluxImportExport>> AFlux) : FFlux(std::move(AFlux)) {}
  bool MoveNext() { return ++FIndex < int32_t(FFlux.size()); }
  // REQUIRES: the last MoveNext answered true.
  const Ptr<IFluxImportExport>& Current() const { return FFlux[std::size_t(FIndex)]; }

 private:
  std::vector<Ptr<IFluxImportExport>> FFlux;
  int32_t FIndex = -1;
};

struct ICollectionFluxImportExport : virtual IInterface {
  KS_INTERFACE(ICollectionFluxImportExport, "{EFB9927B-E96F-4776-9C38-3660B27B00F2}")
  virtual int32_t Count() = 0;
  // The files in the order of addition (the caller owns the enumerator).
  virtual std::unique_ptr<TEnumerateurFluxImportExport> GetEnumerator() = 0;
  // The file at APosition (from 0); nil out of range.
  virtual Ptr<IFluxImportExport> GetElement(int32_t APosition) = 0;
  // The file whose key is ANom's; nil when none.
  virtual Ptr<IFluxImportExport> Chercher(const QString& ANom) = 0;
  // Adds AFlux under the key of its name; false, with nothing changed, when
  // a file of that key is there already, or for nil.
  virtual bool Ajouter(IFluxImportExport* AFlux) = 0;
  virtual bool Contient(const QString& ANom) = 0;

 protected:
  ~ICollectionFluxImportExport() = default;
};

class TCollectionFluxImportExport : public TObjetInterfacable, public virtual ICollectionFluxImportExport {
  KS_CLASSE_DECLAREE(TCollectionFluxImportExport, TObjetInterfacable)
  KS_INTERFACES(ICollectionFluxImportExport)
 public:
  TCollectionFluxImportExport() : TObjetInterfacable(true) {}

  // The key of a name (see the header).
  static QString CleFlux(const QString& ANom);

  int32_t Count() override { return int32_t(FListe.size()); }
  std::unique_ptr<TEnumerateurFluxImportExport> GetEnumerator() override;
  Ptr<IFluxImportExport> GetElement(int32_t APosition) override;
  Ptr<IFluxImportExport> Chercher(const QString& ANom) override;
  bool Ajouter(IFluxImportExport* AFlux) override;
  bool Contient(const QString& ANom) override;

 protected:
  void Destroy() override;

 private:
  std::vector<Ptr<IFluxImportExport>> FListe;
  QHash<QString, IFluxImportExport*> FDictionnaire;  // the references are FListe's
};

}  // namespace ks
