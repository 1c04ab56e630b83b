// Serialisers of parameter values: how a value of a described type is kept in
// a container, cleared, written to a formatter and read back.
//
// ISerialisateurParametre is the contract; the service-call layer adds its
// parameter descriptions and serialisers of other kinds on top of it. The
// stored tables use the record serialiser below: one value buffer per table
// descriptor, the stored record written and read field by field through the
// formatter's generic Write/Read of the record's type description.
//
// Threads: the thread of the owner. Ownership: a serialiser is counted
// (Nouveau); a container is freed by the serialiser that made it
// (DetruireConteneur), never directly.
#pragma once

#include <QString>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Formatter.h"
#include "core/types/TypeInfo.h"

namespace ks {

// The container of one parameter value: its name and the address of its value.
class TConteneurParametre : public TObject {
  KS_CLASSE(TConteneurParametre, TObject)
 public:
  TConteneurParametre(const QString& ANom, void* AAdresseValeur) : FNom(ANom), FAdresseValeur(AAdresseValeur) {}
  const QString& Nom() const { return FNom; }
  void* AdresseValeur() const { return FAdresseValeur; }

 protected:
  QString FNom;
  void* FAdresseValeur;
};

struct ISerialisateurParametre : virtual IInterface {
  KS_INTERFACE(ISerialisateurParametre, "{2A43E748-0D95-43BB-B714-E356A9057AB7}")
  // A new container under ANom whose value is one empty value of the layout.
  virtual TConteneurParametre* CreerConteneur(const QString& ANom) = 0;
  // Frees a container made by CreerConteneur (nil is ignored); its value is
  // cleared first when ALibererValeur.
  virtual void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) = 0;
  // Releases what the value holds and leaves the empty value.
  virtual void ViderValeur(void* AValeur) = 0;
  // Writes, then reads, the value; the bytes moved (or -1, as the formatter answers).
  virtual int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) = 0;
  virtual int32_t LireValeur(IFormatter* AFormateur, void* AValeur) = 0;
  // The byte size of the value's layout.
  virtual int32_t TailleMemoire() = 0;

 protected:
  ~ISerialisateurParametre() = default;
};

// A described record written, then read, field by field in declaration
// order, each field as the formatter writes its type (records inside are
// walked the same way). The bytes moved, or -1 when the formatter refused.
int32_t EcrireRecordParChamps(IFormatter* AFormateur, const void* AValeur, const TTypeInfo* AType);
int32_t LireRecordParChamps(IFormatter* AFormateur, void* AValeur, const TTypeInfo* AType);

// The serialiser of a value of the record type T (a described record).
template <class T>
class TSerialisateurParametreRecord : public TObjetInterfacable, public virtual ISerialisateurParametre {
  KS_CLASSE(TSerialisateurParametreRecord, TObjetInterfacable)
  KS_INTERFACES(ISerialisateurParametre)
 public:
  TSerialisateurParametreRecord() : TObjetInterfacable(true) {}

  TConteneurParametre* CreerConteneur(const QString& ANom) override { return new TConteneurValeur(ANom); }
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override {
    if (!AConteneur) return;
    if (ALibererValeur) ViderValeur(AConteneur->AdresseValeur());
    delete static_cast<TConteneurValeur*>(AConteneur);
  }
  void ViderValeur(void* AValeur) override { *static_cast<T*>(AValeur) = T{}; }
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override {
    return EcrireRecordParChamps(AFormateur, AValeur, TypeInfo<T>());
  }
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override {
    return LireRecordParChamps(AFormateur, AValeur, TypeInfo<T>());
  }
  int32_t TailleMemoire() override { return int32_t(sizeof(T)); }

 private:
  class TConteneurValeur : public TConteneurParametre {
   public:
    explicit TConteneurValeur(const QString& ANom) : TConteneurParametre(ANom, nullptr) { FAdresseValeur = &FValeur; }

   private:
    T FValeur{};
  };
};

// The serialiser of the stored record type T, as the serialiser factory builds it.
template <class T>
Ptr<ISerialisateurParametre> SerialisateurEnregistrement() {
  static_assert(std::is_standard_layout_v<T>, "a stored record is a standard-layout record");
  return Nouveau<TSerialisateurParametreRecord<T>>();
}

}  // namespace ks
