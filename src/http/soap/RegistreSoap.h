// The SOAP registry: what the SOAP layer publishes of service interfaces
// declared in definition files, and how it reaches their implementations.
//
// A port is one interface (its generated declaration table and dispatcher,
// core/invocation/ConcentrateurDInterface.h) under its interface namespace,
// port name and service name, with the factory that makes an implementing
// object for each call. Its operations are the interface's methods, the
// parents' first (those declared without signature are left out): their
// parameters by name (const and plain parameters in, var in and out, out
// out), their result "return", the fault classes they declare. The SOAP
// action of an operation is the interface namespace, "#" and its name.
//
// Every type a port uses is registered with it, once, under the types
// namespace of the registry (or XML Schema's):
//   Boolean  xsd:boolean        Integer xsd:int      Cardinal xsd:unsignedInt
//   Word     xsd:unsignedShort  string  xsd:string   TByteDynArray xsd:base64Binary
//   TXSDateTime xsd:dateTime    TXSTime xsd:time
//   an enumeration, by its value names; a described record (a remotable
//   class: its fields are its properties, in order); a dynamic array of any
//   of these, SOAP-encoded, named with NommerTableau (else "ArrayOf" and its
//   element's name); a fault class (http/soap/TypesSoap.h) with the record
//   of its properties.
// A method with any other parameter or result (an open array, an interface,
// an object, a real...) makes the registration of its port fail
// (ESoapErreur naming it): SOAP cannot carry it.
//
// Ownership: the registry owns ports, types and faults; what it answers lives
// as long as it. Threads: filled, then read, on the main thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/objects/Interface.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct TCodeInterface;

enum class TypeGenreSoap : uint8_t {
  gsBooleen, gsEntier, gsCardinal, gsMot, gsTexte, gsOctets, gsDateHeure, gsHeure, gsEnumeration, gsRecord, gsTableau
};

struct TTypeSoap {
  TypeGenreSoap Genre;
  const TTypeInfo* Type;
  // Its name in XML Schema's namespace ("int") or in the types namespace.
  QString Nom;
  bool EspaceXsd = false;
  std::string Nom8;  // the name in UTF-8
  // gsTableau: the element type.
  const TTypeSoap* Element = nullptr;
  struct TChamp {
    QString Nom;
    std::string Nom8;
    std::size_t Offset;
    const TTypeSoap* Type;
  };
  // gsRecord: the fields in order.
  std::vector<TChamp> Champs;
  // gsEnumeration: the value names in UTF-8.
  std::vector<std::string> Valeurs8;
};

struct TFauteSoap {
  QString Nom;  // the class name ("REFichierDejaExistant")
  const TClass* Classe;
  // The record of its published properties; nil when it has none.
  const TTypeSoap* Proprietes;
};

struct TParametreSoap {
  QString Nom;
  std::string Nom8;
  const TTypeSoap* Type;
  bool Entree;
  bool Sortie;
};

struct TOperationSoap {
  QString Nom;
  std::string Nom8;
  // Its method number (ConcentrateurDInterface.h).
  int32_t Numero;
  // Nil for a procedure.
  const TTypeSoap* Resultat;
  std::vector<TParametreSoap> Parametres;
  std::vector<const TFauteSoap*> Fautes;
  // Its request body and its answer carry secrets (passwords, whole bases,
  // logins): they never reach the text trace (MarquerSensible).
  bool Sensible = false;
};

// An implementing object made for one call: the object kept alive and its
// interface as the dispatcher takes it.
struct TInstanceServiceSoap {
  Ptr<IInterface> Objet;
  void* Interface = nullptr;
};
using TFabriqueServiceSoap = std::function<TInstanceServiceSoap()>;

struct TPortSoap {
  QString EspaceInterface;  // "urn:KSSvcAdminServeur-PortAntiVirus"
  std::string EspaceInterface8;
  QString NomPort;          // "PortAntiVirus"
  QString NomService;       // "AntiVirus"
  QString NomInterface;     // "ISWAntiVirus"
  const TCodeInterface* Code;
  std::vector<TOperationSoap> Operations;
  TFabriqueServiceSoap Fabrique;

  QString ActionSoap(const TOperationSoap& AOperation) const { return EspaceInterface + u'#' + AOperation.Nom; }
  // The operation named ANom (exactly, else without regard to ASCII case); nil when none.
  const TOperationSoap* Operation(std::string_view ANom) const;
};

class TRegistreSoap {
 public:
  explicit TRegistreSoap(QString AEspaceTypes);
  ~TRegistreSoap();
  TRegistreSoap(const TRegistreSoap&) = delete;
  TRegistreSoap& operator=(const TRegistreSoap&) = delete;

  const QString& EspaceTypes() const { return FEspaceTypes; }

  // The name of the dynamic array type AType in the types namespace;
  // REQUIRES: before the first port that uses it.
  void NommerTableau(const TTypeInfo* AType, const QString& ANom);

  // Registers interface I (its generated code registered) as a port, AFabrique
  // making an implementing object (a Ptr<I>) for each call; raises
  // ESoapErreur for an interface without generated code, a port or
  // namespace already registered, or a method SOAP cannot carry (nothing is
  // then registered).
  template <class I, class F>
  const TPortSoap& EnregistrerPort(const QString& AEspaceInterface, const QString& ANomPort, const QString& ANomService,
                                   F AFabrique) {
    return EnregistrerPort(I::IID, AEspaceInterface, ANomPort, ANomService,
                           [fabrique = std::move(AFabrique)]() -> TInstanceServiceSoap {
                             Ptr<I> objet = fabrique();
                             void* interface = static_cast<I*>(objet.get());
                             return {Ptr<IInterface>(std::move(objet)), interface};
                           });
  }
  const TPortSoap& EnregistrerPort(const TGUID& AGuid, const QString& AEspaceInterface, const QString& ANomPort,
                                   const QString& ANomService, TFabriqueServiceSoap AFabrique);

  // Marks the operation AOperation of the port ANomPort sensitive; raises
  // ESoapErreur naming them when there is no such operation.
  void MarquerSensible(const QString& ANomPort, std::string_view AOperation);
  // Whether a call may carry secrets: AAction (a SOAP action, as
  // PortParAction takes it) names a sensitive operation, or, when the
  // message could not be read into a call (AOperation nil), its bytes
  // AOctets name any sensitive operation of the registry.
  bool AppelSensible(const QString& AAction, const TOperationSoap* AOperation, const QByteArray& AOctets) const;

  // The ports in the order registered.
  const std::vector<std::unique_ptr<TPortSoap>>& Ports() const { return FPorts; }
  // The port whose interface namespace is AEspace; nil when none.
  const TPortSoap* PortParEspace(std::string_view AEspace) const;
  // The port of a SOAP action: its interface namespace, "#" and an operation
  // name (or the namespace alone); nil when none.
  const TPortSoap* PortParAction(const QString& AAction) const;

  // The types and faults in the order first met.
  const std::vector<std::unique_ptr<TTypeSoap>>& Types() const { return FTypes; }
  const std::vector<std::unique_ptr<TFauteSoap>>& Fautes() const { return FFautes; }
  // The registered type described by AType; nil when none.
  const TTypeSoap* TypeSoap(const TTypeInfo* AType) const;

 private:
  struct TEnregistrement;

  QString FEspaceTypes;
  std::vector<std::unique_ptr<TPortSoap>> FPorts;
  std::vector<std::unique_ptr<TTypeSoap>> FTypes;
  std::vector<std::unique_ptr<TFauteSoap>> FFautes;
  std::unordered_map<const TTypeInfo*, const TTypeSoap*> FParType;
  std::unordered_map<const TTypeInfo*, QString> FNomsTableaux;
};

}  // namespace ks
