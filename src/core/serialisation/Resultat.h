// Results and errors: how an operation reports its outcome.
//
// An IResultat has a message, says whether it is an error and whether it is
// a cancellation, and carries a tree of child results. Results are
// serialisable and self-freeing (whatever their instantiator asks), so one
// read from a stream goes with its last reference. EResultat carries a result
// inside an exception, so a refusal raised deep inside a service reaches the
// caller, and the other side of a connection, with its whole tree.
#pragma once

#include <memory>
#include <vector>

#include "core/serialisation/ExceptionSerialisable.h"

namespace ks {

struct IResultat;
class EResultat;
using TListeResultats = std::vector<Ptr<IResultat>>;

struct IResultat : virtual IInterface {
  KS_INTERFACE(IResultat, "{C4A1E9B7-5D3F-4A28-9E06-1B7F3D8C2A95}")
  virtual QString GetMessage() = 0;
  virtual bool EstErreur() = 0;
  virtual bool EstAnnulation() = 0;
  // Direct children.
  virtual int32_t NbResultats() = 0;
  virtual TListeResultats GetResultats() = 0;
  // Every descendant, depth first: each child followed by its own descendants.
  virtual TListeResultats GetTousLesResultats() = 0;
  // An EResultatAnnulation for a cancellation, else an EResultat, carrying
  // this result; not raised (the caller raises it).
  virtual std::unique_ptr<EResultat> CreerException() = 0;
  // Appends R to the children (nil is ignored).
  virtual void AjouterResultat(IResultat* R) = 0;
  // Parent->AjouterResultat(this) (nil is ignored).
  virtual void AjouterDans(IResultat* Parent) = 0;

 protected:
  ~IResultat() = default;
};

struct IResultatAvecTitre : virtual IInterface {
  KS_INTERFACE(IResultatAvecTitre, "{D5B2FAC8-6E40-4B39-AF17-2C804E9D3BA6}")
  virtual QString GetTitre() = 0;

 protected:
  ~IResultatAvecTitre() = default;
};

struct IErreur : virtual IResultat {
  KS_INTERFACE(IErreur, "{E6C30BD9-7F51-4C4A-B028-3D915FAE4CB7}")
  // When Resultat is nil it first becomes a TErreur with Message; then this
  // error is added to Resultat's children.
  virtual void AjouterDansOuCreer(Ptr<IResultat>& Resultat, const QString& Message) = 0;

 protected:
  ~IErreur() = default;
};

class TResultat : public TObjetSerialisable, public virtual IResultat {
  KS_CLASSE_DECLAREE(TResultat, TObjetSerialisable)
  KS_INTERFACES(IResultat)
 public:
  // Always self-freeing, whatever AutoLiberation says.
  explicit TResultat(bool AutoLiberation = true) : TObjetSerialisable(true) {}

  QString GetMessage() override { return {}; }
  bool EstErreur() override { return false; }
  bool EstAnnulation() override { return false; }
  int32_t NbResultats() override { return int32_t(FResultats.size()); }
  TListeResultats GetResultats() override { return FResultats; }
  TListeResultats GetTousLesResultats() override;
  std::unique_ptr<EResultat> CreerException() override;
  void AjouterResultat(IResultat* R) override;
  void AjouterDans(IResultat* Parent) override;

  // The number of children, then each child as an object.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  void Destroy() override;

 private:
  TListeResultats FResultats;
};

class TResultatAvecTitre : public TResultat, public virtual IResultatAvecTitre {
  KS_CLASSE_DECLAREE(TResultatAvecTitre, TResultat)
  KS_INTERFACES(IResultatAvecTitre)
 public:
  using TResultat::TResultat;
  QString GetTitre() override { return {}; }
};

// The base of every refusal.
class TErreur_ : public TResultat, public virtual IErreur {
  KS_CLASSE_DECLAREE(TErreur_, TResultat)
  KS_INTERFACES(IErreur)
 public:
  using TResultat::TResultat;
  bool EstErreur() override { return true; }
  void AjouterDansOuCreer(Ptr<IResultat>& Resultat, const QString& Message) override;
};

class TErreur : public TErreur_ {
  KS_CLASSE_DECLAREE(TErreur, TErreur_)
 public:
  explicit TErreur(bool AutoLiberation = true) : TErreur_(true) {}
  explicit TErreur(const QString& Message) : TErreur_(true), FMessage(Message) {}
  explicit TErreur(const char* Message) : TErreur(QString::fromUtf8(Message)) {}

  QString GetMessage() override { return FMessage; }
  // The result part, then the message.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 private:
  QString FMessage;
};

class TErreurAnnulation : public TErreur {
  KS_CLASSE_DECLAREE(TErreurAnnulation, TErreur)
 public:
  using TErreur::TErreur;
  bool EstAnnulation() override { return true; }
};

// ---------------------------------------------------------------------------

class EResultatClass : public EExceptionSerialisableClass {
 public:
  using EExceptionSerialisableClass::EExceptionSerialisableClass;

  // The virtual constructor of the result-carrying exceptions.
  EResultat* CreateResultat(IResultat* AResultat) const { return FCreateResultat(AResultat); }

  template <class T>
  static void Lier(EResultatClass& m) {
    EExceptionSerialisableClass::Lier<T>(m);
    m.FCreateResultat = [](IResultat* AResultat) -> EResultat* { return new T(AResultat); };
  }

 private:
  EResultat* (*FCreateResultat)(IResultat*) = nullptr;
};

struct IExceptionAvecResultat : virtual IInterface {
  KS_INTERFACE(IExceptionAvecResultat, "{F7D41CEA-8062-4D5B-8139-4EA260BF5DC8}")
  virtual Ptr<IResultat> GetResultat() = 0;

 protected:
  ~IExceptionAvecResultat() = default;
};

class EResultat : public EExceptionSerialisable, public virtual IExceptionAvecResultat {
  KS_CLASSE_META(EResultat, EExceptionSerialisable, EResultatClass)
  KS_INTERFACES(IExceptionAvecResultat)
 public:
  // Carries AResultat; the message is its message (empty without one).
  explicit EResultat(IResultat* AResultat = nullptr);

  Ptr<IResultat> GetResultat() override { return FResultat; }
  // The same, for a caught exception (handlers hold it const).
  const Ptr<IResultat>& ResultatPorte() const { return FResultat; }
  // AResultat receives the carried result as a child and becomes the
  // carried result; its message becomes the exception's.
  void AjouterResultatParent(IResultat* AResultat);

  // The message, then the carried result as an object ("NIL" when none).
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  // Declares a TInstanciateurEResultat under IInstanciateur.
  static void DeclarerInstanciateurs(const EExceptionSerialisableClass& Self, IMetaInfoClasse* MetaInfo);

 private:
  Ptr<IResultat> FResultat;
};

// A cancellation: its class tells it from an error.
class EResultatAnnulation : public EResultat {
  KS_CLASSE_DECLAREE(EResultatAnnulation, EResultat)
 public:
  using EResultat::EResultat;
};

// Makes a result-carrying exception of its class with no result.
class TInstanciateurEResultat : public TCustomInstanciateur {
  KS_CLASSE_DECLAREE(TInstanciateurEResultat, TCustomInstanciateur)
 public:
  explicit TInstanciateurEResultat(const EResultatClass* Classe)
      : TCustomInstanciateur(Classe), FClasseResultat(Classe) {}
  TObject* Instancier() override { return FClasseResultat->CreateResultat(nullptr); }

 private:
  const EResultatClass* FClasseResultat;
};

// The message of Resultat, then for each descendant (depth first) the
// separator, its title and CR LF when AvecTitres and it has one, and its message.
QString MessageResultatComplet(IResultat* Resultat, bool AvecTitres, const QString& Separateur);

// Declares the meta-information of the result and exception classes that
// must be readable before any has been written.
void DeclarerMetaInfoResultats();

}  // namespace ks
