// Modification commands: every change made to a persisted base, as a small
// serialisable object that names the data item it applies to and carries
// what redoes the change elsewhere (a client, a base replaying its journal).
//
//  - TCommandeModification: the base class (target item, actions); Traiter
//    asks the target item to apply the command (AppliquerCommande).
//  - "MA" (TCommandeModificationArticleElementaire): one record created,
//    modified or deleted, with the record's stored snapshot (a deletion
//    carries the record as it was before).
//  - "SB" (TCommandeSuppressionArticlesBatch): several records deleted.
//  - commands to byte blocks and back, through an instance of the current
//    base-file formatter class: TLectureEcritureCommandesModifications
//    (database/formats/LectureEcritureCommandes.h).
//
// Bytes of the command fields (the one place that states them; what frames a
// command in the journal belongs to the base-file formatter):
//   every command:  target item name (string: 4-byte count + UTF-8)
//   "MA":           action (Integer, 4 bytes: 0 creation, 1 modification,
//                   2 deletion), then the snapshot as one block (4-byte count,
//                   then the bytes the snapshot wrote through the journal's
//                   field selection): ident (Cardinal), byte size of the
//                   stored layout (Integer, ignored when read), the stored
//                   record as the descriptor writes it.
//   "SB":           count (Integer), then one ident (Cardinal) per record.
// A snapshot written through the ordinary selection (Serialiser) starts with
// a Boolean False, then the same fields.
//
// Short names: each command class has a second meta-information, registered
// under a fixed GUID and its short name ("MA", "SB"), linked with the class's
// meta-information both ways (IAvecAliasCommande on the class side,
// IAliasCommande on the alias side), so that a writer may put the short name
// in place of the class name and a reader resolve it back.
//
// Deferred decoding: an "MA" read from bytes keeps its snapshot's bytes and
// decodes them on the first need (applying the command, asking its ident or
// stored record); a command never applied never decodes them.
//
// Threads: the main thread, like the base. Ownership: commands are counted
// objects; a command holds its target item without owning it.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <span>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"
#include "database/donnees/NetDonnee.h"

namespace ks {

class TNetXi;
class TBaseXi;
class TConteneurParametre;

// The journal's field selection: an object answering IFSFichierCommandes
// writes (reads) itself through it; any other as TFSTout.
struct IFSFichierCommandes : virtual IInterface {
  KS_INTERFACE(IFSFichierCommandes, "{6B0C4F7E-2A1D-4C8B-9E35-81D7A4F2C610}")
  virtual void SerialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void DeserialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;

 protected:
  ~IFSFichierCommandes() = default;
};

class TFSFichierCommandes : public TFSTout {
  KS_CLASSE_DECLAREE(TFSFichierCommandes, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// The alias link: on a command class's meta-information, its short-name
// meta-information; on the short-name meta-information, the class's.
struct IAvecAliasCommande : virtual IInterface {
  KS_INTERFACE(IAvecAliasCommande, "{0E4D7B21-95C3-4F6A-8D2E-3B7A1C9F5E84}")
  virtual Ptr<IMetaInfo> GetMetaInfoAlias() = 0;

 protected:
  ~IAvecAliasCommande() = default;
};

struct IAliasCommande : virtual IInterface {
  KS_INTERFACE(IAliasCommande, "{5A9E2C13-7D48-4B0F-A6C1-E2F830B94D57}")
  virtual Ptr<IMetaInfo> GetMetaInfoCommande() = 0;

 protected:
  ~IAliasCommande() = default;
};

// Where a command is sent: written to the base file, broadcast to the clients.
enum class TypeActionCommandeSerialisee : uint8_t { ACS_EcritureDansFichier, ACS_DiffusionClient };
KS_TYPE_ENUM(TypeActionCommandeSerialisee, ACS_EcritureDansFichier, ACS_DiffusionClient)
using TypeActionsCommandeSerialisee = TSet<TypeActionCommandeSerialisee, 0, 1>;
inline constexpr TypeActionsCommandeSerialisee ActionsCommandeToutes{
    TypeActionCommandeSerialisee::ACS_EcritureDansFichier, TypeActionCommandeSerialisee::ACS_DiffusionClient};

// ---------------------------------------------------------------------------

// Class reference of the commands: adds the short-name meta-information.
class TCommandeModificationClass : public TObjetSerialisableClass {
 public:
  using TObjetSerialisableClass::TObjetSerialisableClass;

  // The class's short-name meta-information; nil for an abstract class.
  Ptr<IMetaInfo> MetaInfoAlias() const { return FMetaInfoAlias(*this); }

  template <class T>
  static void Lier(TCommandeModificationClass& m) {
    TObjetSerialisableClass::Lier<T>(m);
    m.FMetaInfoAlias = &T::MetaInfoAlias;
  }

 private:
  Ptr<IMetaInfo> (*FMetaInfoAlias)(const TCommandeModificationClass&) = nullptr;
};

class TCommandeModification : public TObjetSerialisable, public virtual IFSFichierCommandes {
  KS_CLASSE_META(TCommandeModification, TObjetSerialisable, TCommandeModificationClass)
  KS_INTERFACES(IFSFichierCommandes)
 public:
  // The virtual constructor (a command being read: no target yet).
  explicit TCommandeModification(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}
  TCommandeModification(TCustomNetDonnee* ACible, TypeActionsCommandeSerialisee AActions);

  TCustomNetDonnee* Cible() const { return FCible; }
  TypeActionsCommandeSerialisee Actions() const { return FActions; }

  // Asks the target item to apply the command; an error without a target.
  void Traiter(Ptr<IResultat>& AErreur);

  // The command's fields: here the target's name; reading resolves it through
  // the formatter's serialisation context (EListError for an unknown name).
  virtual void EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  virtual void LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);

  // The ordinary selection writes the same fields.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    EcrireChamps(AFormateur, AFormat);
  }
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    LireChamps(AFormateur, AFormat);
  }
  void SerialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    EcrireChamps(AFormateur, AFormat);
  }
  void DeserialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    LireChamps(AFormateur, AFormat);
  }

  // Class methods.
  // The class's meta-information, linked the first time with its short-name one.
  static Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self);
  static Ptr<IMetaInfo> MetaInfoAlias(const TCommandeModificationClass& Self) { return {}; }

 protected:
  void SetCible(TCustomNetDonnee* ACible, TypeActionsCommandeSerialisee AActions) {
    FCible = ACible;
    FActions = AActions;
  }

 private:
  TCustomNetDonnee* FCible = nullptr;  // not owned
  TypeActionsCommandeSerialisee FActions;
};

// The class that a short name (or a class name) read from a stream stands
// for: the class of the meta-information, or the class linked with a short
// name's; nullptr when the name is unknown.
const TClass* ClasseCommandeDeNom(const QString& ANom);

class TCommandeModificationArticle : public TCommandeModification {
  KS_CLASSE_DECLAREE(TCommandeModificationArticle, TCommandeModification)
 public:
  using TCommandeModification::TCommandeModification;
  virtual void AppliquerSurTable(TNetXi* ANetXi, Ptr<IResultat>& AErreur) = 0;
};

// ---------------------------------------------------------------------------

// The snapshot of one record in its stored layout.
class TArticleNetXiSerialise : public TObjetSerialisable, public virtual IFSFichierCommandes {
  KS_CLASSE_DECLAREE(TArticleNetXiSerialise, TObjetSerialisable)
  KS_INTERFACES(IFSFichierCommandes)
 public:
  // A buffer of ANetXi's stored layout; with ANumero (not 0), the ident and
  // the stored form of that record (a conversion error in AErreur).
  TArticleNetXiSerialise(TNetXi* ANetXi, uint32_t ANumero, Ptr<IResultat>& AErreur);

  uint32_t Ident() const { return FIdent; }
  TNetXi* NetXi() const { return FNetXi; }
  // The stored record.
  void* Enregistrement() const;
  // Takes the snapshot of ANumero again, in the same buffer (cleared first):
  // one snapshot object serves every change of a table. 0 or a missing
  // record: ident 0 and an empty record.
  void Prendre(uint32_t ANumero, Ptr<IResultat>& AErreur);

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserFichierCommandes(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // Snapshots decoded from bytes since the start (the deferred decoding's witness).
  static int64_t NombreDecodages();

 protected:
  void Destroy() override;

 private:
  // The ident and stored form of ANumero into the buffer (nothing for 0 or a missing record).
  void Convertir(uint32_t ANumero, Ptr<IResultat>& AErreur);

  TNetXi* FNetXi;                           // not owned
  TConteneurParametre* FTampon = nullptr;   // given back to the descriptor
  uint32_t FIdent = 0;
};

// "MA": one record created, modified or deleted.
class TCommandeModificationArticleElementaire : public TCommandeModificationArticle {
  KS_CLASSE_DECLAREE(TCommandeModificationArticleElementaire, TCommandeModificationArticle)
 public:
  explicit TCommandeModificationArticleElementaire(bool AutoLiberation = true);
  // The snapshot of ANumero taken now (before a deletion: the record as it
  // was); a record that cannot be converted leaves its error in ErreurInstantane.
  TCommandeModificationArticleElementaire(TNetXi* ANetXi, uint32_t ANumero, TypeActionNetXi AAction);

  TypeActionNetXi Action() const { return TypeActionNetXi(FAction); }
  // The snapshot, decoded first when it was read and not yet decoded.
  uint32_t Ident();
  void* Enregistrement();
  bool SnapshotDecode() const { return bool(FArticle); }
  IResultat* ErreurInstantane() const { return FErreurInstantane.get(); }

  // Becomes the command of the change AAction whose snapshot is AInstantane
  // (shared, not copied: it must stay as it is until the command is written;
  // its table is the target); nil lets the snapshot go. One object then
  // writes the commands of many changes.
  void Recibler(TArticleNetXiSerialise* AInstantane, TypeActionNetXi AAction);
  // The class's meta-information, looked up once per object (a reused
  // object is written many times).
  Ptr<IMetaInfoClasse> GetMetaInfoClasse() override;

  void AppliquerSurTable(TNetXi* ANetXi, Ptr<IResultat>& AErreur) override;
  void EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // The snapshot's block is kept as read, decoded on first need.
  void LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  static Ptr<IMetaInfo> MetaInfoAlias(const TCommandeModificationClass& Self);

 protected:
  void Destroy() override;

 private:
  TArticleNetXiSerialise* Article();

  uint8_t FAction = 0;
  // Where the snapshot's block is made before it is written, kept from one
  // writing to the next (its stream emptied each time).
  Detenu<TBinaryFormatter> FFormateurBloc;
  TMemoryStream* FFluxBloc = nullptr;  // FFormateurBloc's
  Ptr<IMetaInfoClasse> FMetaInfoClasse;
  // The snapshot's bytes as read, their formatter and selection (deferred decoding).
  Detenu<TBinaryFormatter> FFormateurDiffere;
  const TCustomFormatSerialisationClass* FFormatDiffere = nullptr;
  Ptr<TArticleNetXiSerialise> FArticle;
  Ptr<IResultat> FErreurInstantane;
};

// "SB": several records deleted in one batch.
class TCommandeSuppressionArticlesBatch : public TCommandeModificationArticle {
  KS_CLASSE_DECLAREE(TCommandeSuppressionArticlesBatch, TCommandeModificationArticle)
 public:
  using TCommandeModificationArticle::TCommandeModificationArticle;
  // The numbers are copied.
  TCommandeSuppressionArticlesBatch(TNetXi* ANetXi, std::span<const uint32_t> ANumeros);

  // Record numbers (idents when written; numbers again once read).
  const TCardinalDynArray& Numeros() const { return FNumeros; }

  void AppliquerSurTable(TNetXi* ANetXi, Ptr<IResultat>& AErreur) override;
  void EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // Idents without a record in the target's table are dropped.
  void LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  static Ptr<IMetaInfo> MetaInfoAlias(const TCommandeModificationClass& Self);

 private:
  TCardinalDynArray FNumeros;
};

// ---------------------------------------------------------------------------

// A command as bytes, and where they go.
// Commands of a journal that could not be read or applied (AErreurs, may be
// nil): ABaseXi (may be nil) is marked for verification and the errors are
// written to the "Base" journal.
void SignalerCommandesNonRejouees(TBaseXi* ABaseXi, IResultat* AErreurs);

struct TypeCommandeSerialisee {
  TByteDynArray Flux;
  TypeActionsCommandeSerialisee Actions;
};

// Declares the command classes and their short names (start of the library).
void DeclarerMetaInfoCommandesModifications();

}  // namespace ks
