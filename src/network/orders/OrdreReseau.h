// Network orders: the serialisable objects the programs of the suite send to
// each other. The receiver re-creates an order by its class name, executes it
// and, when the sender waits for it, sends the same order back in answer mode
// with its result.
//
// Wire layout of an order (the parameter block of an order message), written
// by a binary formatter in UTF-8 with the serialisation context of the order's
// interlocutor, integers little-endian:
//
//   request: [answer expected: Boolean, 1 byte]
//            [meta-information name of the class: formatter string]
//            [request fields: SerialiserRequete, ancestors first]
//   answer:  [meta-information name of the class: formatter string]
//            [FReponse as an object section: its name, "NIL" for none, its fields]
//            [answer fields: SerialiserReponse of the descendants, ancestors first]
//
// An answer may be of another class than its request: a TOrdreDeclencherException
// answers any request whose execution failed, and its execution raises the
// remote exception on the side that reads it.
//
// Reading bytes from a peer (LireOrdreRequete, LireOrdreReponse) accepts only
// names the registry holds for TOrdreReseau descendants that can be made, and
// only EExceptionSerialisable descendants for the exception an exception order
// carries; every length is bounded by the bytes left, and bytes left over after
// the order are refused. A refusal raises EOrdreReseauRefuse and leaves nothing
// allocated.
//
// Ownership: an order is not self-freeing; whoever makes it (NouveauDetenu, or
// a reader, which answers a Detenu) frees it. Main thread only, like the
// interlocutors it holds.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ObjetSerialisable.h"

namespace ks {

struct IInterlocuteur;
struct IResultat;
class EExceptionSerialisable;
class TOrdreReseau;

// ---------------------------------------------------------------------------
// Field selections of the orders: what an object writes in request mode and in
// answer mode. An object without the interface is written and read as TFSTout
// does.

struct IFSModeRequete : virtual IInterface {
  KS_INTERFACE(IFSModeRequete, "{6F2A8C41-B3D7-4E19-9A05-C84E1D7B3F62}")
  virtual void SerialiserRequete(IFormatter* AFormateur) = 0;
  virtual void DeserialiserRequete(IFormatter* AFormateur) = 0;

 protected:
  ~IFSModeRequete() = default;
};

struct IFSModeReponse : virtual IInterface {
  KS_INTERFACE(IFSModeReponse, "{0B7D4E95-2A6C-4F83-B1E8-5D39C6A27F14}")
  virtual void SerialiserReponse(IFormatter* AFormateur) = 0;
  virtual void DeserialiserReponse(IFormatter* AFormateur) = 0;

 protected:
  ~IFSModeReponse() = default;
};

class TFSModeRequete : public TFSTout {
  KS_CLASSE_DECLAREE(TFSModeRequete, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

class TFSModeReponse : public TFSTout {
  KS_CLASSE_DECLAREE(TFSModeReponse, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// ---------------------------------------------------------------------------
// The two ways an interlocutor sends an order (implemented by the network
// interlocutors). Each answers nil on success, or the error result.

struct IComportementSynchrone : virtual IInterface {
  KS_INTERFACE(IComportementSynchrone, "{A43E7C16-95B2-4D0F-8E6A-1F27C9B5D803}")
  // Sends AOrdre and waits for its answer, read back into AOrdre (or, for an
  // answer of another class, executed: an exception order raises here).
  virtual Ptr<IResultat> EnvoyerSynchrone(TOrdreReseau* AOrdre, int32_t AAutorisationsSpeciales) = 0;

 protected:
  ~IComportementSynchrone() = default;
};

struct IComportementAsynchrone : virtual IInterface {
  KS_INTERFACE(IComportementAsynchrone, "{D1596B3A-7E04-4C2D-B8F7-36A0E94C1B25}")
  // Sends AOrdre without waiting.
  virtual Ptr<IResultat> EnvoyerAsynchrone(TOrdreReseau* AOrdre, int32_t AAutorisationsSpeciales) = 0;

 protected:
  ~IComportementAsynchrone() = default;
};

// ---------------------------------------------------------------------------
// Sending behaviours: a class method Traiter, chosen by class reference
// (TComportementSynchrone::Class() or TComportementAsynchrone::Class()).

class TComportementCSClass : public TClass {
 public:
  using TClass::TClass;

  Ptr<IResultat> Traiter(TOrdreReseau* AOrdreReseau, IInterlocuteur* AInterlocuteur,
                         int32_t AAutorisationsSpeciales) const;

  template <class T>
  static void Lier(TComportementCSClass& m) {
    TClass::Lier<T>(m);
    m.FTraiter = &T::Traiter;
  }

 private:
  Ptr<IResultat> (*FTraiter)(const TComportementCSClass&, TOrdreReseau*, IInterlocuteur*, int32_t) = nullptr;
};

class TComportementCS : public TObject {
  KS_CLASSE_META(TComportementCS, TObject, TComportementCSClass)
 public:
  // Abstract: raises EAbstractError.
  static Ptr<IResultat> Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales);
};

// The interlocutor, as IComportementSynchrone, sends and waits. An
// interlocutor without that interface (or none) answers an error result.
class TComportementSynchrone : public TComportementCS {
  KS_CLASSE_DECLAREE(TComportementSynchrone, TComportementCS)
 public:
  static Ptr<IResultat> Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales);
};

// The interlocutor, as IComportementAsynchrone, sends without waiting.
class TComportementAsynchrone : public TComportementCS {
  KS_CLASSE_DECLAREE(TComportementAsynchrone, TComportementCS)
 public:
  static Ptr<IResultat> Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales);
};

// ---------------------------------------------------------------------------

// The base of every network order. A subclass has two constructors: one
// taking bool AutoLiberation (its virtual constructor, used when the order is
// re-created by name; pass false) and one taking the interlocutor (to send
// it). It writes and reads its own request and answer fields in
// SerialiserRequete / SerialiserReponse (and the readers), after calling the
// inherited ones.
class TOrdreReseau : public TObjetSerialisable, public virtual IFSModeRequete, public virtual IFSModeReponse {
  KS_CLASSE_DECLAREE(TOrdreReseau, TObjetSerialisable)
  KS_INTERFACES(IFSModeRequete, IFSModeReponse)
 public:
  // The virtual constructor: expects an answer, no interlocutor.
  explicit TOrdreReseau(bool AutoLiberation = false);
  // Sending: the virtual constructor's state, exchanged with AContexte.
  explicit TOrdreReseau(IInterlocuteur* AContexte);
  // Out of line: the header only forward-declares what the fields point to.
  ~TOrdreReseau() override;

  // The order's work on the receiving side.
  virtual void Traiter(Ptr<IResultat>& AResultat) = 0;
  // Request fields: nothing here.
  void SerialiserRequete(IFormatter* AFormateur) override {}
  void DeserialiserRequete(IFormatter* AFormateur) override {}
  // Answer fields: FReponse as an object section ("NIL" for none).
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;
  // Hooks around Traiter; empty here.
  virtual void AvantTraitement() {}
  virtual void ApresTraitement() {}
  // Sends the order with a behaviour: AComportement's Traiter with this
  // order, its interlocutor and the special authorisations.
  virtual void Envoyer(const TComportementCSClass& AComportement, int32_t AAutorisationsSpeciales,
                       Ptr<IResultat>& AResultat);
  // Run on the client for the answer of an asynchronous order; nil here.
  virtual void TraiterReponse(Ptr<IResultat>& AResultat);
  // The order's name: its class name.
  virtual QString Nom() const { return ClassName(); }

  // AvantTraitement, Traiter, FReponse := the result, ApresTraitement. An
  // exception from Traiter leaves FReponse as it was and skips ApresTraitement.
  void Executer(Ptr<IResultat>& AResultat);

  IInterlocuteur* GetContexte() const { return FContexte.get(); }
  void SetContexte(IInterlocuteur* AContexte);
  int32_t GetIdentEmetteur() const { return FIdentEmetteur; }
  void SetIdentEmetteur(int32_t AIdentEmetteur) { FIdentEmetteur = AIdentEmetteur; }
  bool GetReponseAttendue() const { return FReponseAttendue; }
  void SetReponseAttendue(bool AReponseAttendue) { FReponseAttendue = AReponseAttendue; }
  const Ptr<IResultat>& GetReponse() const { return FReponse; }
  void SetReponse(IResultat* AReponse);

  // Declares a TInstanciateurOrdreReseau of Self under IInstanciateur.
  static void DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo);

 protected:
  void Destroy() override;

 private:
  Ptr<IInterlocuteur> FContexte;  // the party the order is exchanged with
  int32_t FIdentEmetteur = 0;     // receiving side: the sender's connection ident
  bool FReponseAttendue = true;
  Ptr<IResultat> FReponse;        // the result of the execution; nil until executed
};

// Makes an order of its class with its virtual constructor (not self-freeing,
// answer expected); nil for an abstract class.
class TInstanciateurOrdreReseau : public TCustomInstanciateur {
  KS_CLASSE_DECLAREE(TInstanciateurOrdreReseau, TCustomInstanciateur)
 public:
  explicit TInstanciateurOrdreReseau(const TObjetSerialisableClass* Classe)
      : TCustomInstanciateur(Classe), FClasseOrdre(Classe) {}
  TObject* Instancier() override;

 private:
  const TObjetSerialisableClass* FClasseOrdre;
};

// An order that expects no answer.
class TCommandeReseau : public TOrdreReseau {
  KS_CLASSE_DECLAREE(TCommandeReseau, TOrdreReseau)
 public:
  explicit TCommandeReseau(bool AutoLiberation = false) : TOrdreReseau(AutoLiberation) {}
  // Sending: no answer expected.
  explicit TCommandeReseau(IInterlocuteur* AContexte);
};

// What an order that carries changes of the published base says of itself:
// a data client holds such orders back while its base updates are locked
// and replays them, in their order, when the lock ends.
struct ICommandeModification : virtual IInterface {
  KS_INTERFACE(ICommandeModification, "{7980C3D7-858E-4184-95E3-F434C6481C25}")

 protected:
  ~ICommandeModification() = default;
};

// An order that asks the server for data or for a service. Its descendants
// write byte arrays as a 32-bit length followed by the bytes (an empty array
// is the length 0 alone).
class TRequeteReseau : public TOrdreReseau {
  KS_CLASSE_DECLAREE(TRequeteReseau, TOrdreReseau)
 public:
  using TOrdreReseau::TOrdreReseau;

  static void EcrireTableauOctets(IFormatter* AFormateur, const TByteDynArray& ATableau);
  // A negative length, or one beyond the bytes left, is a read error
  // (EReadError) and leaves ATableau as it was.
  static void LireTableauOctets(IFormatter* AFormateur, TByteDynArray& ATableau);
};

// The order that carries an exception back. Its request and answer fields
// (after the inherited ones) are the exception as an object instance: its
// meta-information name, then its own fields.
class TOrdreDeclencherException : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TOrdreDeclencherException, TCommandeReseau)
 public:
  // The virtual constructor: no exception yet. (It and the destructor are
  // out of line: the exception's class is only declared here.)
  explicit TOrdreDeclencherException(bool AutoLiberation = false);
  // No answer expected. An EExceptionSerialisable is used itself and not
  // owned (it must outlive the order: the handler that caught it); any other
  // exception becomes a new EExceptionSerialisable with its message, owned.
  TOrdreDeclencherException(Exception* AException, IInterlocuteur* AContexte);
  ~TOrdreDeclencherException() override;

  // Raise (a copy of) the exception with its own class. The order keeps what
  // it owns, freed with it.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void TraiterReponse(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  EExceptionSerialisable* GetException() const { return FException; }
  // True when the exception is not the order's own (the handler's, given at construction).
  bool GetExceptionCedee() const { return FException && FException != FExceptionPossedee.get(); }

 protected:
  void Destroy() override;

 private:
  [[noreturn]] void DeclencherException();
  void EcrireException(IFormatter* AFormateur);
  void LireException(IFormatter* AFormateur);

  std::unique_ptr<EExceptionSerialisable> FExceptionPossedee;  // the order's own exception, when it has one
  EExceptionSerialisable* FException = nullptr;                // the one carried: its own, or not owned
};

// ---------------------------------------------------------------------------
// Reading and writing orders on the wire.

// Bytes from a peer that are not an order this program can read.
class EOrdreReseauRefuse : public Exception {
  KS_CLASSE_DECLAREE(EOrdreReseauRefuse, Exception)
 public:
  using Exception::Exception;
};

// The class of a registered order name (the registry's lookup, under its
// lock; a name that found a class keeps it while the registry's generation
// stays); nil when the name is unknown or not that of a TOrdreReseau.
const TObjetSerialisableClass* ClasseOrdreReseauParNom(const QString& ANom);

// Request mode: the answer flag, then the order with TFSModeRequete. The
// formatter is given the serialisation context of the order's interlocutor.
void EcrireOrdreRequete(IFormatter* AFormateur, TOrdreReseau* AOrdre);
QByteArray EcrireOrdreRequete(TOrdreReseau* AOrdre);
// Answer mode: the order with TFSModeReponse (its name, FReponse, its answer
// fields), with the same context.
void EcrireOrdreReponse(IFormatter* AFormateur, TOrdreReseau* AOrdre);
QByteArray EcrireOrdreReponse(TOrdreReseau* AOrdre);

// A request from a peer: the order re-created by its name, its answer flag
// taken from the bytes, its context AContexte (whose serialisation context
// the reading formatter is given), its request fields read. Owned by the
// caller. Raises EOrdreReseauRefuse.
Detenu<TOrdreReseau> LireOrdreRequete(const QByteArray& AOctets, IInterlocuteur* AContexte);

// An answer from a peer, read with the serialisation context of AContexte.
// When AOrdre is given and the name read is that of its class, the answer is
// read into AOrdre and the answer is nil. Otherwise the order of the name is
// re-created, with AContexte as its context, and answered (owned by the
// caller; as a rule an exception order, to be executed). Raises
// EOrdreReseauRefuse; AOrdre may then be partly read.
Detenu<TOrdreReseau> LireOrdreReponse(const QByteArray& AOctets, IInterlocuteur* AContexte,
                                      TOrdreReseau* AOrdre = nullptr);

// An exception read from a peer's bytes keeps its class unless the class asks
// this program to stop (IArretServeurNecessaire): only this program decides
// that, so such an exception is replaced by a plain EExceptionSerialisable with
// its message (AException is then freed). Answers the exception to keep.
std::unique_ptr<EExceptionSerialisable> ExceptionRecueSansArret(std::unique_ptr<EExceptionSerialisable> AException);

// Declares the meta-information of the order classes and interfaces that a
// peer may name (called by InitialiserNetwork).
void DeclarerMetaInfoOrdresReseau();

}  // namespace ks
