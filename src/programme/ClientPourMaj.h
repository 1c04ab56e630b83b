// The update mode's own pieces ("-maj", "-testmaj"): the compatibility test
// of the data server it connects to, with the texts it traces, and the
// server remembered per executable in the mode's configuration store.
//
// TesterCompatibilitePourMaj: the server's descriptor against this
// program's version, at a depth of numbers (4 in the update mode):
//  1. a product kind above 15 or outside the compatible set: 5, reason 5;
//  2. with the country check, another distribution country (except a server
//     of kind 3 for a program distributed in SUISSE): 5, reason 7;
//  3. the first two numbers differ: 5, reason 6;
//  4. equal versions: 0;
//  5. the program older: 1 when the first numbers up to the depth are
//     equal, else 2 with reason 6;
//  6. the program newer: 3 when they are equal, else 4 with reason 6.
// The versions are cut or padded with zeros to the depth (or 2) before their
// prefixes are compared.
//
// TStockageConnexionServeurPourMaj (IStockageConnexionServeurPourMaj): the
// section "PARAMETRESCONNEXIONCLIENTPOURMAJ" (version 2) of the store, one
// element "EXECUTABLE" per executable (attribute "Localisation": its full
// path, lower-cased) with "INFOSMEMORISEES", "ADRESSESERVEUR" and
// "PORTTCPSERVEUR". Read at creation, only from the store's own file (never
// from its defaults); the element is found by comparing the attribute, so a
// path holding quotes or brackets finds its own element and only it.
// Memoriser keeps the address and the port, replaces this executable's
// element (the others stay as they are) and saves the store: the file is
// written whole by the store, so a crash leaves the former file or the new
// one.
//
// TGestionMemorisationServeurPourMaj: made beside the program's client
// connection; on each login reply that concerns this program as a client
// (TypeReponseLogin::Client) while that connection is active over TCP, the
// connection's remote address and port are remembered.
//
// StorePourMaj: the store both sides use, "config.xcfg" of the folder of
// NDS_AppliVersionnee (the registered list's store of that kind, else one made
// over the special folders; nil without them or when it cannot be made).
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IPersistanceParametresApplicatif;
class TGestionnaireInvocateursMultiples;
class TQsClient;
struct TypeReponseLogin;
class TEnvoiHostServeur;
struct TypeVersion;
enum class TypeCompatibiliteApplications : uint8_t;
enum class TypeModeDeconnexionApplicatif : uint8_t;
enum class TypePaysDistribution : uint8_t;

// The set of product kinds accepted (bit n: kind n, 0 to 15).
using TypeProduitsCompatibles = uint16_t;

TypeCompatibiliteApplications TesterCompatibilitePourMaj(const TEnvoiHostServeur& AHost,
                                                         const TypeVersion& AVersionProgramme,
                                                         TypeProduitsCompatibles AProduitsCompatibles,
                                                         bool AControlerPays, TypePaysDistribution APaysProgramme,
                                                         int32_t AProfondeur, TypeModeDeconnexionApplicatif& ARaison);
// "Mise à jour inutile" ... "Applications incompatibles", "???" for another value.
QString TexteCompatibilitePourMaj(TypeCompatibiliteApplications AResultat);
// The reason's text for results 2, 4 and 5 ("(Produits incompatibles)",
// "(Versions incompatibles)", "(Distributions incompatibles)", "(%d)");
// empty for the others.
Ptr<IPersistanceParametresApplicatif> StorePourMaj();

QString TexteRaisonPourMaj(TypeCompatibiliteApplications AResultat, TypeModeDeconnexionApplicatif ARaison);

struct IStockageConnexionServeurPourMaj : virtual IInterface {
  KS_INTERFACE(IStockageConnexionServeurPourMaj, "{4D7A2C91-E05B-4F38-B6A1-93C8E2F05D17}")
  virtual QString GetAdresseServeur() = 0;
  virtual QString GetPortServeur() = 0;
  virtual void Memoriser(const QString& AAdresse, const QString& APort) = 0;

 protected:
  ~IStockageConnexionServeurPourMaj() = default;
};

class TStockageConnexionServeurPourMaj : public TObjetInterfacable, public virtual IStockageConnexionServeurPourMaj {
  KS_CLASSE_DECLAREE(TStockageConnexionServeurPourMaj, TObjetInterfacable)
  KS_INTERFACES(IStockageConnexionServeurPourMaj)
 public:
  // AStore: counted. AExecutable: the executable's full path (empty: this
  // program's).
  explicit TStockageConnexionServeurPourMaj(IPersistanceParametresApplicatif* AStore, const QString& AExecutable = {});

  QString GetAdresseServeur() override { return FAdresseServeur; }
  QString GetPortServeur() override { return FPortServeur; }
  void Memoriser(const QString& AAdresse, const QString& APort) override;
  bool InfosMemorisees() const { return FInfosMemorisees; }

 private:
  void Lire();
  void Ecrire();

  Ptr<IPersistanceParametresApplicatif> FStore;
  QString FExecutable;  // lower-cased
  bool FInfosMemorisees = false;
  QString FAdresseServeur;
  QString FPortServeur;
};

class TGestionMemorisationServeurPourMaj : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TGestionMemorisationServeurPourMaj, TObjetInterfacable)
 public:
  // AClient: the program's client connection (outlives this). AStockage:
  // counted. AEvenements: where TEvenementReponseLogin fires (outlives this).
  TGestionMemorisationServeurPourMaj(TQsClient* AClient, IStockageConnexionServeurPourMaj* AStockage,
                                     TGestionnaireInvocateursMultiples* AEvenements);

 protected:
  void Destroy() override;

 private:
  void SurReponseLogin(const TypeReponseLogin& AReponse);

  TQsClient* FClient;
  Ptr<IStockageConnexionServeurPourMaj> FStockage;
  TGestionnaireInvocateursMultiples* FEvenements;
};

}  // namespace ks
