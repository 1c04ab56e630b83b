// Service descriptions: what marshalling, forwarding and fan-out know of a
// service interface.
//
// A description lists, for every method of an interface (the three counting
// methods of IInterface first, then the declared ones, the parents' first),
// its parameters in frame order with their 32-bit offsets, their modes and
// the serialiser of each value. TInfoServiceInvocableAuto builds it from the
// interface's generated declaration table (Invocable.h); the description then
// travels to the peer, which reads it back into a plain TInfoServiceInvocable,
// so that both sides use the same method numbers, offsets and serialisers.
//
// The 32-bit frame that descriptions carry: TaillePile + 8 bytes, a 4-byte
// slot for the register result and one for the return address, then the
// arguments; a parameter's slot starts at its Offset and holds the value, or
// its address when mpParReference; the interface pointer sits at
// OffsetInterface. In this process a call uses the neutral frame of
// Invocable.h (one slot per parameter, each the address of a C++ value):
// the result's slot first when there is one, then the interface, then the
// declared parameters; each description knows its slot (IndiceTrame).
//
// Binary form (each value as the formatter writes it):
//   service:    GUID, name (String), method count (Integer), each method
//   method:     Nom (String), TaillePile (Integer), ResultatDansEax (Boolean),
//               AutorisationsSpeciales (Integer), OffsetInterface (Integer),
//               parameter count (Integer), each parameter (SerialisateurParametre.h)
// Reading refuses counts that the rest of the stream cannot hold, makes
// serialiser classes only, and replaces the whole description.
//
// Threads: the owner's. A description is built once per interface, changed
// only while its service declares itself (special authorisations, table-bound
// serialisers), then shared by reference.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/invocation/Invocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/SerialisateurParametre.h"

namespace ks {

class TInfoMethodeServiceInvocable;

struct IInfoServiceInvocable : virtual IInterface {
  KS_INTERFACE(IInfoServiceInvocable, "{4B1F6C2E-8A37-4D95-B0E2-6C9D1F3A7E58}")
  virtual TGUID GetGuidService() = 0;
  // Method AIndice (from 0); no range check: callers pass valid numbers.
  virtual TInfoMethodeServiceInvocable* GetInfoMethodeDIndice(int32_t AIndice) = 0;
  // The first method, in method order, named ANom ignoring case; nil when none.
  virtual TInfoMethodeServiceInvocable* GetInfoMethodeDeNom(const QString& ANom) = 0;
  // 3 plus the number of declared methods.
  virtual int32_t GetNombreMethodes() = 0;
  virtual QString GetNomService() = 0;
  // AStrict: no parameter of any method (results included) comes back;
  // otherwise: every parameter that comes back also goes.
  virtual bool MethodesSansSortie(bool AStrict) = 0;
  virtual void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;

 protected:
  ~IInfoServiceInvocable() = default;
};

// An object that works from a description (proxies, multicast invokers).
struct IAvecInfoServiceInvocable : virtual IInterface {
  KS_INTERFACE(IAvecInfoServiceInvocable, "{9C3E5A17-2F4B-4E86-A1D9-7B0C8E2F4A63}")
  virtual Ptr<IInfoServiceInvocable> GetInfoServiceInvocable() = 0;

 protected:
  ~IAvecInfoServiceInvocable() = default;
};

class TInfoMethodeServiceInvocable : public TObject {
  KS_CLASSE_DECLAREE(TInfoMethodeServiceInvocable, TObject)
 public:
  QString Nom;
  int32_t TaillePile = 0;
  bool ResultatDansEax = false;
  uint32_t AutorisationsSpeciales = 0;
  int32_t OffsetInterface = 0;
  TypeListeInfoParametresServiceInvocable InfoParametres{true};

  int32_t NombreParametres() const { return InfoParametres.Nombre(); }
  TInfoParametreServiceInvocable* GetIEmeInfoParametre(int32_t AIndice) const { return InfoParametres[AIndice]; }
  // Appends ANombre empty descriptions; the position of the first.
  int32_t CreerInfoParametres(int32_t ANombre) { return InfoParametres.Creer(ANombre); }
  // The interface pointer comes next in the frame.
  void NoterParametreInterface();

  // The descriptions a (dotted) name designates, innermost first, the
  // top-level parameter last ("AParam.Elements.Champ": Champ, Elements,
  // AParam); a part that matches nothing gives a nil entry.
  void GetListeInfoParametreDeNom(const QString& ANom, TypeListeInfoParametresServiceInvocable& AListe);
  // The first entry of that list (nil when the name matches nothing).
  TInfoParametreServiceInvocable* GetInfoParametre(const QString& ANom);
  // Replaces the serialiser of GetInfoParametre(ANom); false when nothing matches.
  bool SetSerialisateurParametre(const QString& ANom, Ptr<ISerialisateurParametre> ASerialisateur);

  // The slots of the neutral frame: the parameters and the interface.
  int32_t NombreEmplacementsTrame() const { return NombreParametres() + 1; }
  // The interface's slot: after the result's when there is one.
  int32_t IndiceTrameInterface() const;
  // Gives each parameter its slot (after building or reading).
  void CalculerIndicesTrame();

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const;
};

class TInfoServiceInvocable : public TObjetSerialisable, public virtual IInfoServiceInvocable, public virtual IFSPourTrace {
  KS_CLASSE_DECLAREE(TInfoServiceInvocable, TObjetSerialisable)
  KS_INTERFACES(IInfoServiceInvocable, IFSPourTrace)
 public:
  explicit TInfoServiceInvocable(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}

  TGUID GetGuidService() override { return FGuidService; }
  TInfoMethodeServiceInvocable* GetInfoMethodeDIndice(int32_t AIndice) override {
    return FMethodes[std::size_t(AIndice)].get();
  }
  TInfoMethodeServiceInvocable* GetInfoMethodeDeNom(const QString& ANom) override;
  int32_t GetNombreMethodes() override { return int32_t(FMethodes.size()); }
  QString GetNomService() override { return FNomService; }
  bool MethodesSansSortie(bool AStrict) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 protected:
  TGUID FGuidService;
  QString FNomService;
  std::vector<std::unique_ptr<TInfoMethodeServiceInvocable>> FMethodes;
};

KS_CHAINE_RESSOURCE_EXTERNE(InfoServiceInvocable, InterfaceSansDescription)
KS_CHAINE_RESSOURCE_EXTERNE(InfoServiceInvocable, ParametreSansDescription)
KS_CHAINE_RESSOURCE_EXTERNE(InfoServiceInvocable, ParametreInconnu)

// The description built from an interface's declaration table.
class TInfoServiceInvocableAuto : public TInfoServiceInvocable {
  KS_CLASSE_DECLAREE(TInfoServiceInvocableAuto, TInfoServiceInvocable)
 public:
  TInfoServiceInvocableAuto() = default;
  // A method or parameter without a type raises Exception naming the
  // interface, the method and the parameter; a nil table, the interface.
  explicit TInfoServiceInvocableAuto(const TDeclarationInterface* ADeclaration);
};

// The serialiser of a value of AType (records field by field, arrays over
// their elements' serialisers); nil for a kind that has none (short and ANSI
// strings, variants, method and class references, pointers, procedures).
Ptr<ISerialisateurParametre> SerialisateurDeType(const TTypeInfo* AType);

// Binds a parameter of a method of a description to a serialiser (the
// table-bound serialisers of the base's services): the method named AMethode,
// the parameter (dotted name) AParametre. An unknown method or parameter
// raises Exception naming them.
void SetSerialisateurParametre(IInfoServiceInvocable* ADescription, const QString& AMethode, const QString& AParametre,
                               Ptr<ISerialisateurParametre> ASerialisateur);

// The generation of what proxies describe: a number that changes whenever
// a proxy list gains, loses or replaces a proxy or its envelope, a proxy's
// implementation or description is set or read from a stream, a
// description is read or one of its serialisers replaced, or a table that
// table-bound serialisers name gets its persistence. Whoever keeps bytes
// made from proxies (an answer that describes them) keeps them for one
// generation. A description's fields written directly (special
// authorisations, a parameter's serialiser) are written while its service
// declares itself, before its proxy joins a list (which changes the number).
uint64_t GenerationDescriptionsProxies();
void ChangerGenerationDescriptionsProxies();

// Declares the description classes under their names (start-up of the core).
void DeclarerMetaInfoDescriptions();

}  // namespace ks
