// What the program and the update service exchange besides their calls
// (IntfSvcMaj.ksi): the automatic-update options, the client's settings and
// their stored element, the identity of the calling program, and the marker
// of a program the service relaunched.
//
// The update service is a separate service of the machine that finds,
// downloads and installs the new versions; the program reaches it over its
// pipe (ClientBasNiveauSvcMaj.h).
//
// Stored form of the settings: the element "TypeParamClientSvcMajV1"
// directly under the root of a configuration store, with the attributes
// "MajAutomatique", "MajHeureFixe", "MajDerniereVersion" ("-1" when the
// option is set, else "0"), "HeureMaj" (decimal minutes after midnight) and
// "MajDemarrage" ("-1" or "0"). Read back, a Boolean is "0" (False), any
// other integer (True), "True" or "False" in any case; an integer is
// decimal. Anything else raises EConvertError ("'%s' n'est pas une valeur
// booléenne", "'%s' n'est pas une valeur entière correcte").
//
// Threads: the values and functions may be used from any thread, except the
// identity (IdentiteSvcMaj), which reads the registered application.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/InformationApplication.h"
#include "core/text/Xml.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeOptionSvcMaj : uint8_t { osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion };
KS_TYPE_ENUM(TypeOptionSvcMaj, osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion)
// One byte, bits 0 to 2.
using TypeOptionsSvcMaj = TSet<TypeOptionSvcMaj, 0, 2>;

// The client's settings, in this order.
struct TypeParamClientSvcMaj {
  TypeOptionsSvcMaj Options;
  // The fixed update time: minutes after midnight (60 is 01:00).
  int32_t HeureMaj = 0;
  // An update at every start (or connection).
  bool MajDemarrage = false;

  friend bool operator==(const TypeParamClientSvcMaj&, const TypeParamClientSvcMaj&) = default;
};
KS_TYPE_RECORD(TypeParamClientSvcMaj, Options, HeureMaj, MajDemarrage)

// The modes whose update client has settings of its own.
enum class TypeModeClientSvcMaj : uint8_t {
  mcmServeurOuLanceur,       // the data server and the launcher
  mcmModeMaj,                // the update mode
  mcmConfigurationSysteme,   // the system-configuration mode
};
// The settings a mode starts from when its store holds none: the data
// server and the launcher update automatically at 01:00 and at start, the
// update mode automatically at start, the system-configuration mode never.
TypeParamClientSvcMaj ParamClientSvcMajParDefaut(TypeModeClientSvcMaj AMode);

// The element's name.
inline constexpr char16_t cElementParamClientSvcMaj[] = u"TypeParamClientSvcMajV1";
// Reads the five attributes of AElement (see the top of this file); raises
// EConvertError on the first one that does not read, AParam then unchanged.
void LireParamClientSvcMaj(const TNoeudXml& AElement, TypeParamClientSvcMaj& AParam);
// Writes them.
void EcrireParamClientSvcMaj(TNoeudXml AElement, const TypeParamClientSvcMaj& AParam);

// The options and the fixed time the service is told: the settings' own
// when osmMajAutomatique is set, else none and 0.
struct TypeOptionsEffectivesSvcMaj {
  TypeOptionsSvcMaj Options;
  int32_t HeureMaj = 0;
  friend bool operator==(const TypeOptionsEffectivesSvcMaj&, const TypeOptionsEffectivesSvcMaj&) = default;
};
TypeOptionsEffectivesSvcMaj OptionsEffectivesSvcMaj(const TypeParamClientSvcMaj& AParam);

// The calling program as the service sees it (the result of GetInfoMaj), in
// this order.
struct TypeInfoMajSvcMaj {
  uint32_t IdProcessus = 0;
  QString NomProduit;         // CodeProduitSvcMaj of the application's product
  QString NomComposant;       // CodeComposantSvcMaj of the application's kind
  QString PaysDistrib;        // the application's distribution country
  QString NomCommercial;      // the application's full name (product and version name)
  QString NomExecutable;      // the running program (or the remote one it was copied from)
  QString LigneDeCommande;    // its command line (or the remote one's)
  QString CheminDemarrage;    // the current folder at the client's construction
  QString NomServiceNT;       // the system service it runs as; empty when none
  TypeVersion Version;
  TypeOptionsSvcMaj OptionsMaj;  // effective options
  int32_t HeureMaj = 0;          // effective fixed time
};
KS_TYPE_RECORD(TypeInfoMajSvcMaj, IdProcessus, NomProduit, NomComposant, PaysDistrib, NomCommercial, NomExecutable,
               LigneDeCommande, CheminDemarrage, NomServiceNT, Version, OptionsMaj, HeureMaj)

// The service's code of a product kind (its low seven bits select the
// entry): "KAL" for this product, empty for kind 0 and for kinds without
// a code.
QString CodeProduitSvcMaj(uint8_t AGenreProduit);
// The service's code of a kind of application (its low seven bits select the
// entry): "monoposte", "client", "serveur", "relais", "net", "controleur"
// (kind 5), "serviceweb"; empty for the administration kinds and the others.
QString CodeComposantSvcMaj(uint8_t AGenreApplication);

// The identity of this process for the service, without the effective
// options (OptionsMaj and HeureMaj left empty), from the application
// information AInformation: the executable and command line are those of
// the remote start when the program runs as the local copy of a program on
// a remote disk; the service name is the system unit "ksserveur@<planning>"
// when the switch "svc" is set.
TypeInfoMajSvcMaj IdentiteSvcMaj(IInformationApplication* AInformation);

// A Boolean and an integer as the stored forms read them (above): EConvertError
// for any other text.
bool LireBooleenSvcMaj(const QString& ATexte);
int32_t LireEntierSvcMaj(const QString& ATexte);

// The marker the update service sets when it starts the program again after
// an installation: the environment variable "RelanceParSvcMaj" not empty.
bool EstRelanceParSvcMaj();
// Sets it to the empty text.
void EffacerRelanceParSvcMaj();

}  // namespace ks
