// The base-file formatters and the list of their classes.
//
// A base file is read and written by a NetBase formatter: a binary formatter
// that knows the sections of a base file (head, parameters, one section per
// data item, the journal of commands). TNetFormatter gives every such
// operation with a neutral answer (nothing read, nothing follows, nothing
// written); the formatter of the current file format and those of older
// formats override them. Their class-level operations (the file encoding,
// the recognition of a file by its first word, the product kind) are class
// methods of TNetFormatterClass.
//
// TListeNetFormatterClass holds the class that writes and the classes that
// are tried, in order, on a file to open: the first that recognises the
// file's first word (2 bytes, little-endian; 0 for a file shorter than that)
// reads it. ExaminerFichier / ExaminerFormatter answer a code:
//    1  the head was read (version and product kind filled)
//   -1  no class recognises the file, or its head cannot be read
//   -2  the file exists but cannot be opened for shared reading (another
//       process holds it exclusively, or the system refuses it)
//   -3  the file does not exist
//
// Threads: the main thread. Ownership: formatters are explicitly freed
// objects (NouveauDetenu); one made over a base file or over another
// formatter uses that stream without owning it. Lists are self-freeing.
#pragma once

#include <QString>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"

namespace ks {

class TCustomNetDonnee;
class TCommandeModification;
class TNetFormatter;
struct IFichierNetBase;

// What a formatter of the current format reads and writes, past the binary
// formatter's operations.
struct INetFormatter : virtual IBinaryFormatter {
  KS_INTERFACE(INetFormatter, "{C3F1A2B4-5D6E-4F70-8A9B-0C1D2E3F4A5B}")
  // Reads the parameters section.
  virtual void LireParametres(Ptr<IResultat>& AErreur) = 0;
  // Whether a data-item section follows.
  virtual bool NetDonneeSuit() = 0;
  // Reads the next data-item section (the item stays the base's).
  virtual void LireNetDonnee(TCustomNetDonnee*& ANetDonnee, Ptr<IResultat>& AErreur) = 0;
  // Whether a command follows in the journal.
  virtual bool CommandeSuit() = 0;
  // Reads the next command (nil when none was read).
  virtual void LireCommande(Ptr<TCommandeModification>& ACommande, Ptr<IResultat>& AErreur) = 0;
  virtual void EcrireEnteteFichier(Ptr<IResultat>& AErreur) = 0;
  virtual void EcrireNetDonnee(TCustomNetDonnee* ANetDonnee, Ptr<IResultat>& AErreur) = 0;
  // Appends one command to the journal.
  virtual void EcrireCommande(TCommandeModification* ACommande, Ptr<IResultat>& AErreur) = 0;

 protected:
  ~INetFormatter() = default;
};

struct INetTranslateurNomNetDonnee : virtual IInterface {
  KS_INTERFACE(INetTranslateurNomNetDonnee, "{8E2D4C6A-1B3F-4A5D-9C7E-F0A1B2C3D4E5}")
  // The name under which an item of an older version AVersion is known now.
  virtual void TraduireNomNetDonnee(const QString& ANom, const TypeVersion& AVersion, QString& ANomTraduit) = 0;

 protected:
  ~INetTranslateurNomNetDonnee() = default;
};

// Class reference of the base-file formatters.
class TNetFormatterClass : public TClass {
 public:
  using TClass::TClass;

  // The encoding of a file of this format.
  TypeEncodageFormateur EncodageFichier() const { return FEncodageFichier(*this); }
  // Whether a file whose first word is AMot (0 for a file of fewer than 2
  // bytes), of extension AExtension (".kal"), open in AFormateur, is of this format.
  bool ReconnaitFichier(uint16_t AMot, const QString& AExtension, IBinaryFormatter* AFormateur) const {
    return FReconnaitFichier(*this, AMot, AExtension, AFormateur);
  }
  // The product kind of this format.
  uint8_t ProduitFormatter() const { return FProduitFormatter(*this); }

  // A formatter of this class on AFormateur's stream and encoding (not owned);
  // nullptr for an abstract class.
  Detenu<TNetFormatter> CreerSurFormateur(IBinaryFormatter* AFormateur) const;
  // A formatter of this class for ABase: the class's encoding is given to the
  // base file's own formatter, and the new one works on its stream (not owned);
  // nullptr while the file is closed.
  Detenu<TNetFormatter> CreerSurFichier(IFichierNetBase* AFichier) const;

  template <class T>
  static void Lier(TNetFormatterClass& m) {
    TClass::Lier<T>(m);
    if constexpr (!std::is_abstract_v<T>)
      m.FCreer = [](TypeEncodageFormateur AEncodage, TStream* AFlux, IFichierNetBase* AFichier) -> TNetFormatter* {
        return NouveauDetenu<T>(AEncodage, AFlux, AFichier).release();
      };
    m.FEncodageFichier = &T::EncodageFichier;
    m.FReconnaitFichier = &T::ReconnaitFichier;
    m.FProduitFormatter = &T::ProduitFormatter;
  }

 private:
  TNetFormatter* (*FCreer)(TypeEncodageFormateur, TStream*, IFichierNetBase*) = nullptr;
  TypeEncodageFormateur (*FEncodageFichier)(const TNetFormatterClass&) = nullptr;
  bool (*FReconnaitFichier)(const TNetFormatterClass&, uint16_t, const QString&, IBinaryFormatter*) = nullptr;
  uint8_t (*FProduitFormatter)(const TNetFormatterClass&) = nullptr;
};

class TNetFormatter : public TBinaryFormatter, public virtual INetFormatter, public virtual INetTranslateurNomNetDonnee {
  KS_CLASSE_META(TNetFormatter, TBinaryFormatter, TNetFormatterClass)
  KS_INTERFACES(INetFormatter, INetTranslateurNomNetDonnee)
 public:
  // Over AFlux (not owned), serving AFichier (nil when over another formatter).
  TNetFormatter(TypeEncodageFormateur AEncodage, TStream* AFlux, IFichierNetBase* AFichier);

  // The base file served; nil for a formatter made over another formatter.
  IFichierNetBase* FichierNetBase() const { return FFichierNetBase; }

  // The neutral answers of the operations.
  void LireParametres(Ptr<IResultat>& AErreur) override {}
  bool NetDonneeSuit() override { return false; }
  void LireNetDonnee(TCustomNetDonnee*& ANetDonnee, Ptr<IResultat>& AErreur) override { ANetDonnee = nullptr; }
  bool CommandeSuit() override { return false; }
  void LireCommande(Ptr<TCommandeModification>& ACommande, Ptr<IResultat>& AErreur) override;
  void EcrireEnteteFichier(Ptr<IResultat>& AErreur) override {}
  void EcrireNetDonnee(TCustomNetDonnee* ANetDonnee, Ptr<IResultat>& AErreur) override {}
  void EcrireCommande(TCommandeModification* ACommande, Ptr<IResultat>& AErreur) override {}
  // The name unchanged.
  void TraduireNomNetDonnee(const QString& ANom, const TypeVersion& AVersion, QString& ANomTraduit) override {
    ANomTraduit = ANom;
  }
  // Reads the file's head from the stream: 1 when read (AVersion and
  // AProduit filled), -1 when it cannot be read.
  virtual int32_t LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) = 0;
  // An integer of the format; 0 here (the base does not use it).
  virtual int32_t ValeurFormatter() { return 0; }

  // Class methods.
  static TypeEncodageFormateur EncodageFichier(const TNetFormatterClass& Self) { return TypeEncodageFormateur::UTF8; }
  static bool ReconnaitFichier(const TNetFormatterClass& Self, uint16_t AMot, const QString& AExtension,
                               IBinaryFormatter* AFormateur) {
    return false;
  }
  // 0 here: every concrete format states its own product kind.
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self) { return 0; }

 private:
  IFichierNetBase* FFichierNetBase;  // not counted: the base file owns its formatters
};

// ---------------------------------------------------------------------------

struct IListeNetFormatterClass : virtual IInterface {
  KS_INTERFACE(IListeNetFormatterClass, "{4F7A9C2E-6B1D-4E83-A5F0-D2C8B7E61A39}")
  // The class that writes.
  virtual const TNetFormatterClass* ClasseCourante() = 0;
  // The class that recognises the open base file AFichier; nullptr when none does.
  virtual const TNetFormatterClass* ReconnaitreFichierNetBase(IFichierNetBase* AFichier) = 0;
  // The class that recognises the stream of AFormateur (AExtension: ".kal"); nullptr when none.
  virtual const TNetFormatterClass* ReconnaitreFormatter(IBinaryFormatter* AFormateur, const QString& AExtension) = 0;
  // The file ANomFichier examined: the code (see above), the class that
  // recognised it, the product kind and the version of its head.
  virtual int32_t ExaminerFichier(const QString& ANomFichier, const TNetFormatterClass*& AClasse, uint8_t& AProduit,
                                  TypeVersion& AVersion) = 0;
  // The stream of AFormateur examined; its position is given back.
  virtual int32_t ExaminerFormatter(IBinaryFormatter* AFormateur, const QString& AExtension, uint8_t& AProduit,
                                    TypeVersion& AVersion, const TNetFormatterClass*& AClasse) = 0;

 protected:
  ~IListeNetFormatterClass() = default;
};

class TListeNetFormatterClass : public TObjetInterfacable, public virtual IListeNetFormatterClass {
  KS_CLASSE_DECLAREE(TListeNetFormatterClass, TObjetInterfacable)
  KS_INTERFACES(IListeNetFormatterClass)
 public:
  // Self-freeing; filled once whole (Remplir).
  TListeNetFormatterClass() : TObjetInterfacable(true) {}
  void AfterConstruction() override;

  const TNetFormatterClass* ClasseCourante() override { return FClasseCourante; }
  const TNetFormatterClass* ReconnaitreFichierNetBase(IFichierNetBase* AFichier) override;
  const TNetFormatterClass* ReconnaitreFormatter(IBinaryFormatter* AFormateur, const QString& AExtension) override;
  int32_t ExaminerFichier(const QString& ANomFichier, const TNetFormatterClass*& AClasse, uint8_t& AProduit,
                          TypeVersion& AVersion) override;
  int32_t ExaminerFormatter(IBinaryFormatter* AFormateur, const QString& AExtension, uint8_t& AProduit,
                            TypeVersion& AVersion, const TNetFormatterClass*& AClasse) override;

  const std::vector<const TNetFormatterClass*>& Classes() const { return FClasses; }

 protected:
  // Fills the current class and the classes tried (the product's list does).
  virtual void Remplir(const TNetFormatterClass*& AClasseCourante,
                       std::vector<const TNetFormatterClass*>& AClasses) = 0;

 private:
  const TNetFormatterClass* FClasseCourante = nullptr;
  std::vector<const TNetFormatterClass*> FClasses;
};

// The first word of AFormateur's stream (little-endian), its position given
// back; 0 when the stream holds fewer than 2 bytes.
uint16_t PremierMotFlux(IBinaryFormatter* AFormateur);

}  // namespace ks
