// The types of the SOAP layer's test interfaces (soap/InterfacesEssaiSoap.ksi):
// a record with every kind of value the layer carries (TFicheSoapEssai),
// a record of ten fields (TEtatSoapEssai, the benchmark's small answer),
// arrays of them and of strings, an enumeration and two fault classes.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "http/soap/TypesSoap.h"

namespace ks {

// EtatSoapEssai casts k % 3 to this type, so the values must stay 0 to 2 without a gap: k = 4
// gives 1, cseVert.
enum class TypeCouleurSoapEssai : uint8_t { cseRouge, cseVert, cseBleu };
KS_TYPE_ENUM(TypeCouleurSoapEssai, cseRouge, cseVert, cseBleu)

struct TAdresseSoapEssai {
  QString Rue;
  uint16_t CodePostal = 0;
  // TFicheSoapEssai's defaulted comparison includes its Adresse; without this operator it would be
  // deleted.
  friend bool operator==(const TAdresseSoapEssai&, const TAdresseSoapEssai&) = default;
};
KS_TYPE_RECORD(TAdresseSoapEssai, Rue, CodePostal)

struct TFicheSoapEssai {
  QString Nom;
  // The scalar fields have initial values so that a default-built record can be compared and
  // written without reading indeterminate memory.
  bool Actif = false;
  int32_t Entier = 0;
  uint32_t Numero = 0;
  uint16_t Petit = 0;
  TXSDateTime Naissance;
  TXSDateTime Modification;
  TXSTime Heure;
  TByteDynArray Photo;
  TypeCouleurSoapEssai Couleur = TypeCouleurSoapEssai::cseRouge;
  TAdresseSoapEssai Adresse;
  friend bool operator==(const TFicheSoapEssai&, const TFicheSoapEssai&) = default;
};
// The fields are named again by hand, so one added to the struct must be added here too.
KS_TYPE_RECORD(TFicheSoapEssai, Nom, Actif, Entier, Numero, Petit, Naissance, Modification, Heure, Photo, Couleur,
               Adresse)
using TArrayOfFicheSoapEssai = std::vector<TFicheSoapEssai>;
using TListeTextesSoapEssai = std::vector<QString>;

// Has no equality operator, unlike TFicheSoapEssai: a test compares its fields one by one.
struct TEtatSoapEssai {
  QString NomServeur;
  QString Version;
  QString Base;
  QString Dossier;
  uint32_t NombreClients = 0;
  int32_t Charge = 0;
  bool EnService = false;
  TXSDateTime Depuis;
  TypeCouleurSoapEssai Couleur = TypeCouleurSoapEssai::cseRouge;
  uint16_t Port = 0;
};
KS_TYPE_RECORD(TEtatSoapEssai, NomServeur, Version, Base, Dossier, NombreClients, Charge, EnService, Depuis, Couleur,
               Port)
using TArrayOfEtatSoapEssai = std::vector<TEtatSoapEssai>;

// The inherited constructors let a service raise the fault from its message alone.
class REEssaiSimple : public ERemotableException {
  KS_CLASSE(REEssaiSimple, ERemotableException)
 public:
  using ERemotableException::ERemotableException;
};
KS_TYPE_FAUTE(REEssaiSimple)

struct TProprietesEssaiAvecDate {
  TXSDateTime DateFichier;
};
KS_TYPE_RECORD(TProprietesEssaiAvecDate, DateFichier)

class REEssaiAvecDate : public ERemotableException {
  KS_CLASSE(REEssaiAvecDate, ERemotableException)
  KS_PROPRIETES_FAUTE(Proprietes)
 public:
  using ERemotableException::ERemotableException;
  // Filled after construction and before the throw, because throwing an object by name makes a new
  // exception object from its state at that moment.
  TProprietesEssaiAvecDate Proprietes;
};
KS_TYPE_FAUTE(REEssaiAvecDate)

}  // namespace ks
