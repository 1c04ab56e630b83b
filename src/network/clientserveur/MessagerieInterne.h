// Internal messaging: the data server puts a message in front of the users
// of its clients.
//
//  - IServiceMessagerieInterne: a titled message (TMessageInterne) sent to one
//    connection (TCommandeEnvoyerMessage, waited for) and shown there at once
//    in a box with one button. Sending needs the administrator right of the
//    connected user (IGestionUtilisateurConnecte::EstAdministrateur): without
//    it TransmettreMessageInterne raises and sends nothing.
//  - IMessagerieInterne: a typed message broadcast to every connected program
//    (TCommandeEnvoiMessage, through the diffusion party 1) and shown as a
//    message that closes itself after 10000 ms: kind 0 a text, 1 the link with
//    the controller lost (the minutes left before the service stops), 2 the
//    link back.
//
// Both orders go from the data server to its clients only: a data server
// never runs them from its own clients (reserved to the controller link,
// DescriptionsOrdres.h); the one that waits for an answer gets the exception
// order back.
//
// Request fields (after the order's own), integers little-endian, strings as
// the binary formatter writes them (32-bit length, UTF-8):
//   TCommandeEnvoyerMessage  the message as an object instance: its class
//                            name (only "TMessageInterne" is read), FTitre,
//                            FTexte, two bytes, two strings (0 and empty)
//   TCommandeEnvoiMessage    FGenre (16-bit), FGenreAuteur (byte),
//                            FIdentAuteur (32-bit), FNomAuteur (empty),
//                            FUtilisateur (byte Genre, 32-bit Ident, Nom),
//                            FDate (TDateTime, 8 bytes), FTexte, FValeur (32-bit)
//
// Threads: the main thread. Ownership: an order owns its message; the
// services are self-freeing and counted.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

struct ICommuniquantReseau;

// The kinds of a broadcast message.
inline constexpr uint8_t GenreMessageTexte = 0;
inline constexpr uint8_t GenreMessageControleurPerdu = 1;
inline constexpr uint8_t GenreMessageControleurRetabli = 2;
// How long a broadcast message stays on screen.
inline constexpr uint32_t DelaiAffichageMessageDiffuseMs = 10000;

struct TypeUtilisateurEtendu {
  uint8_t Genre = 0;
  uint32_t Ident = 0;
  QString Nom;

  friend bool operator==(const TypeUtilisateurEtendu&, const TypeUtilisateurEtendu&) = default;
};

class TMessageInterne : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TMessageInterne, TObjetSerialisable)
 public:
  explicit TMessageInterne(bool AutoLiberation = false) : TObjetSerialisable(AutoLiberation) {}

  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  QString FTitre;
  QString FTexte;
  // Left at 0 and empty by every sender of this program; carried as they come.
  uint8_t FReserve1 = 0;
  uint8_t FReserve2 = 0;
  QString FReserve3;
  QString FReserve4;
};

class TCommandeEnvoyerMessage : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeEnvoyerMessage, TCommandeReseau)
 public:
  explicit TCommandeEnvoyerMessage(bool AutoLiberation = false);
  // Sending: AMessage is taken (freed with the order); an answer is expected.
  TCommandeEnvoyerMessage(IInterlocuteur* AContexte, TMessageInterne* AMessage);
  ~TCommandeEnvoyerMessage() override;

  // AfficherMessageInterne of the registered IServiceMessagerieInterne
  // (raises when none is registered).
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TMessageInterne* Message() const { return FMessage.get(); }

 protected:
  void Destroy() override;

 private:
  Detenu<TMessageInterne> FMessage;
};

class TCommandeEnvoiMessage : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeEnvoiMessage, TCommandeReseau)
 public:
  explicit TCommandeEnvoiMessage(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  // Sending: the author is the connected user at this moment (nobody when
  // no holder is registered), the date now.
  TCommandeEnvoiMessage(IInterlocuteur* AContexte, uint32_t AValeur, const QString& ATexte,
                        const TypeUtilisateurEtendu& AUtilisateur, uint8_t AGenre);

  // AfficherMessageDiffuse of the registered IMessagerieInterne (raises
  // when none is registered).
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  uint8_t FGenre = 0;
  uint8_t FGenreAuteur = 0;
  uint32_t FIdentAuteur = 0;
  QString FNomAuteur;
  TypeUtilisateurEtendu FUtilisateur;
  TDateTime FDate = 0;
  QString FTexte;
  uint32_t FValeur = 0;
};

struct IServiceMessagerieInterne : virtual IInterface {
  KS_INTERFACE(IServiceMessagerieInterne, "{3F8B2C61-7D14-4A9E-B05C-E2A96D4F1873}")
  // Shows AMessage's text under its title, with one button.
  virtual void AfficherMessageInterne(TMessageInterne* AMessage) = 0;
  // Sends AMessage (taken, freed once sent or refused) to the connection
  // AIdentConnexion and waits; the send's result is not looked at.
  // EExceptionMessagerieRefusee when the connected user is not an
  // administrator.
  virtual void TransmettreMessageInterne(TMessageInterne* AMessage, int32_t AIdentConnexion) = 0;

 protected:
  ~IServiceMessagerieInterne() = default;
};

struct IMessagerieInterne : virtual IInterface {
  KS_INTERFACE(IMessagerieInterne, "{A7D05E39-1C62-4B8F-9E4D-35F1B8C2A906}")
  // A TCommandeEnvoiMessage through the interlocutor manager's party 1 with
  // the behaviour given and special authorisations 0.
  virtual void DiffuserMessage(uint8_t AGenre, const TypeUtilisateurEtendu& AUtilisateur,
                               const TComportementCSClass& AComportement, uint32_t AValeur,
                               const QString& ATexte) = 0;
  virtual void AfficherMessageDiffuse(uint8_t AGenre, const QString& AAuteur, uint32_t AValeur, const QString& ATexte,
                                      TDateTime ADate, const TypeUtilisateurEtendu& AUtilisateur) = 0;

 protected:
  ~IMessagerieInterne() = default;
};

// A message the rights of the connected user do not allow.
class EExceptionMessagerieRefusee : public Exception {
  KS_CLASSE_DECLAREE(EExceptionMessagerieRefusee, Exception)
 public:
  using Exception::Exception;
};

class TServiceMessagerieInterne : public TObjetInterfacable, public virtual IServiceMessagerieInterne {
  KS_CLASSE_DECLAREE(TServiceMessagerieInterne, TObjetInterfacable)
  KS_INTERFACES(IServiceMessagerieInterne)
 public:
  // ACommuniquant: the data server's communicant (nil where messages are only shown).
  explicit TServiceMessagerieInterne(ICommuniquantReseau* ACommuniquant);
  ~TServiceMessagerieInterne() override;

  void AfficherMessageInterne(TMessageInterne* AMessage) override;
  void TransmettreMessageInterne(TMessageInterne* AMessage, int32_t AIdentConnexion) override;

 private:
  Ptr<ICommuniquantReseau> FCommuniquant;
};

class TMessagerieInterne : public TObjetInterfacable, public virtual IMessagerieInterne {
  KS_CLASSE_DECLAREE(TMessagerieInterne, TObjetInterfacable)
  KS_INTERFACES(IMessagerieInterne)
 public:
  TMessagerieInterne() : TObjetInterfacable(true) {}

  void DiffuserMessage(uint8_t AGenre, const TypeUtilisateurEtendu& AUtilisateur,
                       const TComportementCSClass& AComportement, uint32_t AValeur, const QString& ATexte) override;
  // The text of TexteMessageDiffuse under "Message du serveur", closing by
  // itself after 10000 ms.
  void AfficherMessageDiffuse(uint8_t AGenre, const QString& AAuteur, uint32_t AValeur, const QString& ATexte,
                              TDateTime ADate, const TypeUtilisateurEtendu& AUtilisateur) override;
};

// The text a broadcast message shows: kind 0 ATexte; kind 1 the loss of the
// controller with AValeur minutes and the time ADate + AValeur minutes
// ("h:nn"); kind 2 the link back; any other kind an empty text.
QString TexteMessageDiffuse(uint8_t AGenre, uint32_t AValeur, const QString& ATexte, TDateTime ADate);

// Declares the message and the two orders, and reserves the orders to the
// controller link (the network library's start-up).
void DeclarerMetaInfoMessagerieInterne();

}  // namespace ks
