// The parties that network orders and remote service calls are exchanged
// with (the interface IInterlocuteur is the core's: core/application/
// InterfaceInterlocuteur.h).
//
//   TInterlocuteur            the lists of proxies it serves, local dispatch
//   < TInterlocuteurDistant   packs a remote call, unpacks one received
//   < TInterlocuteurReseau    sends through a client/server object
//     < TInterlocuteurClient  one communicant
//       < TInterlocuteurClientUnique   to one connection
//       < TInterlocuteurDiffusionTCP   to the connections the authorisations choose
//     < TInterlocuteurServeur  the first of its communicants that is active over
//                              TCP; follows the connection of its communicants
//
// A remote call is one request block, all integers 32-bit little-endian,
// GUIDs in their binary layout (D1, D2, D3 little-endian, then D4):
//   0   16  key of the proxy list on the receiving side
//   16  16  GUID of the service interface
//   32   4  method number
//   36   4  length P of the parameter bytes
//   40   4  length A of the annex bytes
//   44   P  parameter bytes
//   44+P A  annex bytes
// and, for a synchronous call, one answer block:
//   0    4  length L of the payload
//   4    1  0 = the output bytes, 1 = an exception
//   5    3  zero
//   8    L  payload: the output bytes, or the exception as an object (its
//           meta-information name, then its fields: the binary formatter's
//           object section, UTF-8, the party's serialisation context)
// The lengths are unsigned: a block whose lengths do not add up to its size
// is refused as a whole.
//
// Identifiers of the parties registered in the interlocutor manager: 1 the
// data server's TCP diffusion party; 2, 4 and 8 the controller's; 16 the
// one-connection party towards a relay; 0 a party without communicant that
// only gives an exception order a context.
//
// Threads: the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

// A party on the other side of a link: carries request blocks there and
// processes those that come from there.
struct IInterlocuteurDistant : virtual IInterface {
  KS_INTERFACE(IInterlocuteurDistant, "{0F4A8C63-7B2E-4D19-A5C7-3E91D2B6F804}")
  // Carries ARequete (taken) with the special authorisations AAutorisations;
  // AReponse is the answer block of a synchronous call, nothing otherwise.
  virtual void Transporter(TByteDynArray& ARequete, int32_t AAutorisations, TByteDynArray& AReponse,
                           bool AAsynchrone) = 0;
  // Runs the call of a request block received (taken) and answers its
  // answer block. A malformed block raises; a failure of the call is
  // answered as an exception, except one that stops the server, which is
  // raised again with no answer.
  virtual void TraiterRequeteDistante(TByteDynArray& ARequete, TByteDynArray& AReponse) = 0;

 protected:
  ~IInterlocuteurDistant() = default;
};

struct IInterlocuteurReseau : virtual IInterface {
  KS_INTERFACE(IInterlocuteurReseau, "{A2C75E18-94D3-4B6F-8E0A-1D7F3C92B5E4}")
  // A communicant exists and is active on the party's protocol (UDP for 0,
  // TCP for 1; False for any other).
  virtual bool Actif() = 0;
  // The communicant that carries its orders; nil when none.
  virtual void Communiquant(Ptr<ICommuniquantReseau>& ACommuniquant) = 0;

 protected:
  ~IInterlocuteurReseau() = default;
};

struct IInterlocuteurServeur : virtual IInterface {
  KS_INTERFACE(IInterlocuteurServeur, "{5E93B1D7-2A64-4F08-B3C5-97E0D4A81F2C}")
  // Its connection's ident on the server.
  virtual int32_t GetIdentConnexion() = 0;
  virtual void SetIdentConnexion(int32_t AIdent) = 0;
  // The server-side ident.
  virtual int32_t GetIdentServeur() = 0;
  virtual void SetIdentServeur(int32_t AIdent) = 0;

 protected:
  ~IInterlocuteurServeur() = default;
};

// What this side's own descriptions say of a call it would run: a server
// decides on a call a peer sent from them, never from what the peer declared.
struct IAutorisationsAppelsLocaux : virtual IInterface {
  KS_INTERFACE(IAutorisationsAppelsLocaux, "{C1E47B09-5D3A-4F62-8B1E-94A0D7C63F25}")
  // The special authorisations that the description of method
  // AIndiceMethode of the service AGuidService, in the proxy list of AClef
  // (as InvoquerLocal finds it), gives; false when this side holds no such
  // method (the notification key included).
  virtual bool AutorisationsAppelLocal(const TGUID& AClef, const TGUID& AGuidService, int32_t AIndiceMethode,
                                       uint32_t& AAutorisations) = 0;

 protected:
  ~IAutorisationsAppelsLocaux() = default;
};

// ---------------------------------------------------------------------------

class TInterlocuteur : public TObjetInterfacable, public virtual IInterlocuteur,
                       public virtual IAutorisationsAppelsLocaux {
  KS_CLASSE_DECLAREE(TInterlocuteur, TObjetInterfacable)
  KS_INTERFACES(IInterlocuteur, IAutorisationsAppelsLocaux)
 public:
  // No list, no multicast manager.
  explicit TInterlocuteur(uint32_t AIdentifiant);

  Ptr<IInterface> GetContexteSerialisation() override { return FContexteSerialisation; }
  void SetContexteSerialisation(IInterface* AContexte) override { FContexteSerialisation = AContexte; }
  TListeProxiesServicesInvocables* ListeProxies() override { return FListeProxies.get(); }
  TGestionnaireInvocateursMultiplesCS* GestionnaireInvocateursMultiplesCS() override {
    return FGestionnaireInvocateursMultiplesCS.get();
  }
  uint32_t Identifiant() override { return FIdentifiant; }
  void AjouterListeProxies(TListeProxiesServicesInvocables* AListe) override;
  void RetirerListeProxies(TListeProxiesServicesInvocables* AListe) override;
  // Runs the call on the list of AClef: the multicast manager for
  // ClefInvocateursMultiples, the own list for ClefListeProxiesServeur, else
  // the list added under that identifier. A key without list raises
  // "Liste proxies non recensée %s" (the key in its braced form), also for
  // the two fixed keys when the party has no such list or manager.
  void InvoquerLocal(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                     const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                     int32_t AIndiceMethode) override;
  bool AutorisationsAppelLocal(const TGUID& AClef, const TGUID& AGuidService, int32_t AIndiceMethode,
                               uint32_t& AAutorisations) override;

 protected:
  // The list of AClef as InvoquerLocal finds it (nil for the notification
  // key and for a key without list).
  TListeProxiesServicesInvocables* ListeLocaleDeClef(const TGUID& AClef);
  // Frees the multicast manager, the own list and the dictionary.
  void Destroy() override;

  Ptr<IInterface> FContexteSerialisation;
  uint32_t FIdentifiant;
  std::unique_ptr<TListeProxiesServicesInvocables> FListeProxies;
  std::unique_ptr<TGestionnaireInvocateursMultiplesCS> FGestionnaireInvocateursMultiplesCS;
  // The lists added, by network identifier (not owned).
  std::unordered_map<TGUID, TListeProxiesServicesInvocables*> FListesProxies;
};

class TInterlocuteurDistant : public TInterlocuteur, public virtual IInterlocuteurDistant {
  KS_CLASSE_DECLAREE(TInterlocuteurDistant, TInterlocuteur)
  KS_INTERFACES(IInterlocuteurDistant)
 public:
  using TInterlocuteur::TInterlocuteur;

  // Packs the request block, has it carried, and for a synchronous call
  // reads the answer block (ReponseDistante): the output bytes into
  // AReponse, or the remote exception raised. AParametres and
  // ADonneesAnnexes are emptied.
  void InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse, bool AAsynchrone,
                       int32_t AAutorisations, TByteDynArray& ADonneesAnnexes, TByteDynArray& AParametres,
                       int32_t AIndiceMethode) override;
  void TraiterRequeteDistante(TByteDynArray& ARequete, TByteDynArray& AReponse) override;

  // The blocks (see the top of this file).
  // The request block of a call; the parameter and annex bytes are emptied.
  static void ConstruireRequete(const TGUID& AClef, const TGUID& AGuidService, int32_t AIndiceMethode,
                                TByteDynArray& AParametres, TByteDynArray& ADonneesAnnexes, TByteDynArray& ARequete);
  // Reads a request block; false, the outputs untouched, when its size is
  // below 44 or is not 44 + P + A.
  static bool LireRequete(const TByteDynArray& ARequete, TGUID& AClef, TGUID& AGuidService, int32_t& AIndiceMethode,
                          TByteDynArray& AParametres, TByteDynArray& ADonneesAnnexes);
  // The same checks, reading only the key, the service and the method.
  static bool LireEnteteRequete(const TByteDynArray& ARequete, TGUID& AClef, TGUID& AGuidService,
                                int32_t& AIndiceMethode);
  // The answer block of a payload, of kind 0 (outputs) or 1 (exception).
  static void ConstruireReponse(const TByteDynArray& ADonnees, bool AException, TByteDynArray& AReponse);
  // Reads an answer block: the outputs into ADonnees, or the exception it
  // carries raised (read with AContexte as serialisation context). A block
  // shorter than 8 bytes, of a kind other than 0 or 1, of a size other than
  // L + 8, or whose exception cannot be read raises "La réponse du processus
  // distant a un format incorrect".
  static void ReponseDistante(const TByteDynArray& AReponse, IInterface* AContexte, TByteDynArray& ADonnees);
};

class TInterlocuteurReseau : public TInterlocuteurDistant,
                             public virtual IInterlocuteurReseau,
                             public virtual IComportementSynchrone,
                             public virtual IComportementAsynchrone {
  KS_CLASSE_DECLAREE(TInterlocuteurReseau, TInterlocuteurDistant)
  KS_INTERFACES(IInterlocuteurReseau, IComportementSynchrone, IComportementAsynchrone)
 public:
  TInterlocuteurReseau(uint32_t AIdentifiant, uint8_t AProtocole);

  // The connections its orders go to, given the special authorisations.
  virtual void InfosEchange(int32_t AAutorisations, TypeInfosEchange& AInfos) = 0;
  bool Actif() override;
  // Carries the request in a TOrdreInvocationService of this party: sent
  // without waiting (no answer) or waiting for its answer block; a result
  // of the sending raises its exception. The order is freed in every case.
  void Transporter(TByteDynArray& ARequete, int32_t AAutorisations, TByteDynArray& AReponse,
                   bool AAsynchrone) override;

  // Sends AOrdre (kept by the caller) through the communicant, waiting for
  // its answer or not; the result is the communicant's, or TErreur
  // "Tentative d'envoi sur connexion close" (nothing sent) when there is no
  // communicant or its TCP side is not active.
  Ptr<IResultat> EnvoyerSynchrone(TOrdreReseau* AOrdre, int32_t AAutorisations) override;
  Ptr<IResultat> EnvoyerAsynchrone(TOrdreReseau* AOrdre, int32_t AAutorisations) override;

  uint8_t Protocole() const { return FProtocole; }

 protected:
  uint8_t FProtocole;

 private:
  Ptr<IResultat> Envoyer(TOrdreReseau* AOrdre, int32_t AAutorisations, bool ASynchrone);
};

class TInterlocuteurClient : public TInterlocuteurReseau {
  KS_CLASSE_DECLAREE(TInterlocuteurClient, TInterlocuteurReseau)
 public:
  TInterlocuteurClient(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant, uint8_t AProtocole);

  void Communiquant(Ptr<ICommuniquantReseau>& ACommuniquant) override { ACommuniquant = FCommuniquant; }

 protected:
  void Destroy() override;

  Ptr<ICommuniquantReseau> FCommuniquant;
};

class TInterlocuteurClientUnique : public TInterlocuteurClient {
  KS_CLASSE_DECLAREE(TInterlocuteurClientUnique, TInterlocuteurClient)
 public:
  TInterlocuteurClientUnique(uint32_t AIdentifiant, int32_t AIdentConnexion, uint8_t AProtocole,
                             ICommuniquantReseau* ACommuniquant);

  // GE_Unique to its connection.
  void InfosEchange(int32_t AAutorisations, TypeInfosEchange& AInfos) override;

 private:
  int32_t FIdentConnexion;
};

void CreerInterlocuteurClientUnique(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant, uint8_t AProtocole,
                                    Ptr<IInterlocuteur>& AInterlocuteur, int32_t AIdentConnexion);

class TInterlocuteurDiffusionTCP : public TInterlocuteurClient {
  KS_CLASSE_DECLAREE(TInterlocuteurDiffusionTCP, TInterlocuteurClient)
 public:
  // Over TCP; takes the server-level list and the multicast manager given
  // (each may be nil).
  TInterlocuteurDiffusionTCP(uint32_t AIdentifiant, std::unique_ptr<TGestionnaireInvocateursMultiplesCS> AGestionnaireCS,
                             std::unique_ptr<TListeProxiesServicesInvocables> AListeServeur,
                             ICommuniquantReseau* ACommuniquant);

  // Ident 0 and the kind the authorisations choose: 32 gives every
  // connection; else 64 every logged one; else 512 the logged HTTP servers
  // that asked for the published base; else 128 the logged connections that
  // asked for it; none of them every connection.
  void InfosEchange(int32_t AAutorisations, TypeInfosEchange& AInfos) override;
};

void CreerInterlocuteurDiffusionTcp(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant,
                                    std::unique_ptr<TListeProxiesServicesInvocables> AListeServeur,
                                    Ptr<IInterlocuteur>& AInterlocuteur,
                                    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> AGestionnaireCS);

class TInterlocuteurServeur : public TInterlocuteurReseau, public virtual IInterlocuteurServeur {
  KS_CLASSE_DECLAREE(TInterlocuteurServeur, TInterlocuteurReseau)
  KS_INTERFACES(IInterlocuteurServeur)
 public:
  // Over TCP, keeping the first ADernier + 1 communicants given (nil ones
  // left out), with a multicast manager of its own; AGenreInvocateur is for
  // the invoker of its remote proxies.
  TInterlocuteurServeur(uint32_t AIdentifiant, int32_t AGenreInvocateur, int32_t ADernier,
                        std::span<ICommuniquantReseau* const> ACommuniquants);

  // The proxies of the other side's own list, fetched on first use while a
  // communicant is active (a network invoker for every kind but the top bit,
  // the party's invoker kind as extra authorisations, the notification
  // proxies bound to the party's multicast manager); nil when none is active
  // or the fetch failed. Freed at disconnection, fetched again after.
  TListeProxiesServicesInvocables* ListeProxies() override;
  // The first communicant whose TCP side is active; nil when none.
  void Communiquant(Ptr<ICommuniquantReseau>& ACommuniquant) override;
  // GE_Unique to its connection.
  void InfosEchange(int32_t AAutorisations, TypeInfosEchange& AInfos) override;

  int32_t GetIdentConnexion() override { return FIdentConnexion; }
  void SetIdentConnexion(int32_t AIdent) override { FIdentConnexion = AIdent; }
  int32_t GetIdentServeur() override { return FIdentServeur; }
  void SetIdentServeur(int32_t AIdent) override { FIdentServeur = AIdent; }
  int32_t GenreInvocateur() const { return FGenreInvocateur; }

  // Subscribes to the disconnection and ident events of every communicant.
  void AfterConstruction() override;

 protected:
  // Unsubscribes from every communicant.
  void Destroy() override;

 private:
  // Subscribes to (or unsubscribes from) the events of every communicant.
  void Abonner(bool AAbonner);
  // A connection closed: the multicast manager's list emptied, the own list
  // freed, both idents 0.
  void SurDeconnexionServeur(const TypeDeconnexionServeur& AEvenement);
  // The communicant's own connection (local ident 0) got its idents: the
  // direct one; the server-side one is the data server's for parties 2, 4
  // and 8, the fourth for parties 1 and 16, unchanged for the others.
  void SurIdentConnexionAttribue(const TypeIdentConnexionAttribue& AEvenement);

  std::vector<Ptr<ICommuniquantReseau>> FCommuniquants;
  int32_t FIdentConnexion = 0;
  int32_t FIdentServeur = 0;
  int32_t FGenreInvocateur;
  bool FAbonne = false;
};

void CreerInterlocuteurServeur(uint32_t AIdentifiant, std::span<ICommuniquantReseau* const> ACommuniquants,
                               int32_t ADernier, Ptr<IInterlocuteur>& AInterlocuteur, int32_t AGenreInvocateur);

}  // namespace ks
