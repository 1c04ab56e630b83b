// The messages the data server keeps for people who are not connected when
// something happens (a failed backup or archive, an SMS contract about to
// end, a client program to update, administrative users removed), stored
// per recipient and per context in the application's configuration store
// until the recipient asks for them.
//
// Message classes: serialisable results (core/serialisation/Resultat.h),
// declared with the meta-information registry when a message store is made
// (DeclarerMetaInfoMessagesAEnvoyer); their texts are resource texts,
// formatted when asked for.
//
// A recipient is a kind (a byte) and an ident (32 bits), keyed "%.2x_%.8x"
// ("00_0000002a"); a message key is the context, "|", then that key.
//
// Stored form (TListeMessagesAEnvoyer), under the store's root element:
// "MESSAGES", one "MESSAGE" per key with the text elements "CLE" (the key)
// and "LISTE" (the key's list written by TFormateurTexteMessages with the
// field selection TFSElements: the count, then each message as an object:
// its class's name, then its fields, each value's text followed by "|"; the
// byte-order mark the formatter writes in front is the UTF-8 text's and is
// not part of the element's text). No key, no "MESSAGES" element. Every change
// rewrites the whole "MESSAGES" element (the caller saves the store).
//
// Loading (Charger) reads every "MESSAGE" into a new table first and takes
// it only when all of them read: a "CLE" empty ("Clé non renseignée"), a
// "LISTE" missing ("Noeud manquant :LISTE"), a key twice ("Double
// désérialisation des messages d'une même clé", all
// ExceptionListeMessagesAEnvoyer), a list text that does not read ("Erreur
// de lecture du flux" or the value's conversion error) raise and leave the
// messages in memory as they were. A list reads only results: a class name
// that is no result is refused before anything of it is made.
//
// A value holding "|" cannot be written in a list's text (it would read as
// two): the writing raises EWriteError; a key or a value holding a character
// XML cannot hold raises EXmlErreur. Either way the message is not added,
// the messages and the store as they were.
//
// Threads: the main thread. Ownership: the table owns its lists; a list
// holds its messages counted; the store's node is borrowed.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <span>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/serialisation/Resultat.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(MessagesAEnvoyer, CleNonRenseignee)
KS_CHAINE_RESSOURCE_EXTERNE(MessagesAEnvoyer, NoeudManquant)
KS_CHAINE_RESSOURCE_EXTERNE(MessagesAEnvoyer, DoubleDeserialisation)

// A message with a text of information (a date, a base's name).
class TMessageAvecInfo : public TResultatAvecTitre {
  KS_CLASSE_DECLAREE(TMessageAvecInfo, TResultatAvecTitre)
 public:
  explicit TMessageAvecInfo(bool AutoLiberation = true) : TResultatAvecTitre(true) {}
  explicit TMessageAvecInfo(const QString& AInfo) : TResultatAvecTitre(true), FInfo(AInfo) {}

  const QString& Info() const { return FInfo; }
  // The result's part, then FInfo.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  QString FInfo;
};

// "Echec de l'archivage du %s" with the info.
class TMessageEchecArchivage : public TMessageAvecInfo {
  KS_CLASSE_DECLAREE(TMessageEchecArchivage, TMessageAvecInfo)
 public:
  using TMessageAvecInfo::TMessageAvecInfo;
  QString GetMessage() override;
};

// "Echec de la sauvegarde de %s" with the info.
class TMessageEchecSauvegarde : public TMessageAvecInfo {
  KS_CLASSE_DECLAREE(TMessageEchecSauvegarde, TMessageAvecInfo)
 public:
  using TMessageAvecInfo::TMessageAvecInfo;
  QString GetMessage() override;
};

// The SMS contract ends on the info's date: a title and what to do.
class TMessageAvertissementSMS : public TMessageAvecInfo {
  KS_CLASSE_DECLAREE(TMessageAvertissementSMS, TMessageAvecInfo)
 public:
  using TMessageAvecInfo::TMessageAvecInfo;
  QString GetTitre() override;
  QString GetMessage() override;
};

// A client program older than the server connected.
class TMessageMiseAJourClient : public TResultat {
  KS_CLASSE_DECLAREE(TMessageMiseAJourClient, TResultat)
 public:
  explicit TMessageMiseAJourClient(bool AutoLiberation = true) : TResultat(true) {}
  TMessageMiseAJourClient(const QString& ANomApplication, const QString& AVersionClient,
                          const QString& AVersionServeur, const QString& APoste, TDateTime ADateConnexion)
      : TResultat(true),
        FNomApplication(ANomApplication),
        FVersionClient(AVersionClient),
        FVersionServeur(AVersionServeur),
        FPoste(APoste),
        FDateConnexion(ADateConnexion) {}

  // The result's part, then the application, the two versions, the
  // machine and the connection's date, in this order.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  QString FNomApplication;
  QString FVersionClient;
  QString FVersionServeur;
  QString FPoste;
  TDateTime FDateConnexion = 0;
};

// The client installed on a network drive (the machine) is older than the server.
class TMessageMiseAJourClientSurDisqueDistant : public TMessageMiseAJourClient {
  KS_CLASSE_DECLAREE(TMessageMiseAJourClientSurDisqueDistant, TMessageMiseAJourClient)
 public:
  using TMessageMiseAJourClient::TMessageMiseAJourClient;
  QString GetMessage() override;
};

// The client of a machine, older than the server, connected on a date.
class TMessageMiseAJourClientSpecifique : public TMessageMiseAJourClient {
  KS_CLASSE_DECLAREE(TMessageMiseAJourClientSpecifique, TMessageMiseAJourClient)
 public:
  using TMessageMiseAJourClient::TMessageMiseAJourClient;
  // The date's part in the short date format, its time in the short time
  // format, of the user's locale.
  QString GetMessage() override;
};

// The administrative users had to be removed.
class TMessageReinitialisationProfils : public TResultat {
  KS_CLASSE_DECLAREE(TMessageReinitialisationProfils, TResultat)
 public:
  explicit TMessageReinitialisationProfils(bool AutoLiberation = true) : TResultat(true) {}
  QString GetMessage() override;
};

// The messages of one recipient and context. Self-freeing.
class TListeMessagesParDestinataire : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TListeMessagesParDestinataire, TObjetSerialisable)
 public:
  explicit TListeMessagesParDestinataire(bool AutoLiberation = true) : TObjetSerialisable(true) {}

  const TListeResultats& Messages() const { return FMessages; }
  void Ajouter(IResultat* AMessage);
  // Whether one of the messages has the text of AMessage.
  bool ContientMessage(const QString& AMessage) const;

  // The count, then each message as an object; a read takes only results.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  void Destroy() override;

 private:
  TListeResultats FMessages;
};

// The text formatter of the stored lists: UTF-8, a byte-order mark in front
// of the first text written on an empty stream, each value's text followed
// by "|", no section mark. Reading takes the stream's whole text at the
// first read (a byte-order mark in front skipped) and splits it at each "|":
// the values in order. Strict, a text after the last "|" and a read past the
// last value raise EReadError "Erreur de lecture du flux"; not strict, the
// text after the last "|" is a last value and a read past it takes an empty
// text. A value holding "|" raises EWriteError. Made not self-freeing, as
// the formatters are.
class TFormateurTexteMessages : public TCustomFormateurTexte {
  KS_CLASSE_DECLAREE(TFormateurTexteMessages, TCustomFormateurTexte)
 public:
  TFormateurTexteMessages(TStream* Flux, bool PossedeFlux, bool AStrict = true);

  int32_t EcrireTexte(const QString& ATexte) override;
  int32_t LireTexte(QString& ATexte) override;
  int32_t DebutSectionEcriture(const QString&) override { return 0; }
  int32_t DebutSectionLecture(const QString&) override { return 0; }
  int32_t FinSectionEcriture() override { return 0; }
  int32_t FinSectionLecture() override { return 0; }
  // Against the bytes of the values not yet read (their "|" counted).
  bool VerifierReste(int64_t Octets) override;

  bool Strict() const { return FStrict; }

  // A list's text and back (reading strict): the text raises as the
  // formatter does.
  static QString EcrireListe(TListeMessagesParDestinataire* AListe);
  static Ptr<TListeMessagesParDestinataire> LireListe(const QString& ATexte);

 private:
  void Decouper();

  bool FStrict;
  bool FDecoupe = false;
  QByteArray FTexte;                             // the whole text read, without its mark
  std::vector<std::pair<qsizetype, qsizetype>> FValeurs;  // start and length of each value
  bool FDernierSansSeparateur = false;           // the last value has no "|" after it
  std::size_t FPosition = 0;                     // the next value read
};

class ExceptionListeMessagesAEnvoyer : public Exception {
  KS_CLASSE_DECLAREE(ExceptionListeMessagesAEnvoyer, Exception)
 public:
  using Exception::Exception;
};

// A recipient's key: "%.2x_%.8x" of its kind and ident.
QString CleDestinataireMessage(uint8_t AGenre, int32_t AIdent);

// The message classes and the list, readable by name (once is enough).
void DeclarerMetaInfoMessagesAEnvoyer();

class TListeMessagesAEnvoyer : public TObject {
  KS_CLASSE_DECLAREE(TListeMessagesAEnvoyer, TObject)
 public:
  // Declares the message classes.
  TListeMessagesAEnvoyer();
  ~TListeMessagesAEnvoyer() override;
  TListeMessagesAEnvoyer(const TListeMessagesAEnvoyer&) = delete;
  TListeMessagesAEnvoyer& operator=(const TListeMessagesAEnvoyer&) = delete;

  // The store's root element (null: in memory only).
  void SetRacinePersistance(const TNoeudXml& ARacine) { FRacinePersistance = ARacine; }
  const TNoeudXml& RacinePersistance() const { return FRacinePersistance; }
  // Reads the messages under the root (see the top of the file); raises, the
  // messages as they were.
  void Charger();

  // Adds AMessage under AContexte "|" ADestinataire unless one of that key
  // has the same text; true when added (the "MESSAGES" element rewritten).
  // A message whose text cannot be written raises, nothing changed.
  bool AjouterMessage(const QString& AContexte, const QString& ADestinataire, IResultat* AMessage);
  // The messages of ADestinataire under each context, in the contexts'
  // order, in one new list, their keys removed (the element rewritten
  // when one was); nil when there is none.
  Ptr<TListeMessagesParDestinataire> ExtraireMessages(std::span<const QString> AContextes,
                                                      const QString& ADestinataire);

  const std::map<QString, Ptr<TListeMessagesParDestinataire>>& Messages() const { return FListeMessages; }

  // The names of the stored form.
  static const QString& NomNoeud();

 private:
  // The texts of the lists, then the "MESSAGES" element made anew from them.
  void Ecrire(const std::map<QString, QString>& ATextes);
  std::map<QString, QString> TextesListes() const;

  std::map<QString, Ptr<TListeMessagesParDestinataire>> FListeMessages;
  TNoeudXml FRacinePersistance;
};

}  // namespace ks
