// The SMTP client: one session from the server to a mail server of the
// institution, on libcurl (one handle kept for the session, so the
// connection, its TLS and its authentication serve every mail).
//
// The session: greeting, EHLO naming the local host (HELO only when EHLO is
// refused), TLS from the first byte ("smtps://", TLSImplicite) or through
// STARTTLS (the default choice: it fails when the server does not offer it,
// before any AUTH), then AUTH (PLAIN or LOGIN, whichever the server offers;
// PLAIN when both), then any number of mails and QUIT. Credentials go in
// clear only with the explicit "Communication non chiffrée" choice
// (IgnorerStartTls without TLSImplicite); with AvecAuthentification, a
// server that offers no AUTH ends the session before any mail.
//
// The server's certificate is always verified (system authorities and the
// host name); one PEM certificate may be trusted for that server instead:
// the value "CertificatServeur" stored beside the mail settings (the key
// cCleParametresSmtp of the user's registry, not the record mail profiles
// carry), read when the client is made for the server those settings name
// (their "NomServeur", when stored), or DefinirCertificatServeur. The
// certificate may be the server's own (a self-signed one) or its authority.
// A server asking a client certificate gets one of the user's store "MY"
// for client authentication, issued by an authority it names.
//
// Traces (when a tracer is given): ">> " the lines sent, "<< " the answers
// read whole, "  [TLS] >> %d octets" / "  [TLS] << %d octets" the TLS
// bytes, "(Négociation TLS)" and "Info TLS : " the session's description.
// The lines of AUTH (the command, LOGIN's two lines, PLAIN's blob) are traced
// ">> *****": no secret ever reaches a trace.
//
// With a waiting object the exchanges run on the main loop (the
// asynchronous HTTP session's multi handle), the caller handling messages;
// without one they block. Main thread only when a waiting object is given.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Objet.h"
#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

struct IAttenteRetourAsynchrone;
class TCustomTraceur;

// "Les paramètres d'envoi des e-mails sont incomplets."
KS_CHAINE_RESSOURCE_EXTERNE(ClientSmtp, ParametresIncomplets)

struct TypeParametresSmtp {
  bool Confirmes = false;
  QString NomServeur;
  uint16_t PortTcpServeur = 0;
  QString NomExpediteur;
  QString AdresseExpediteur;
  QString AdresseReponse;
  bool ConserverUneCopie = false;
  QString AdresseDesCopies;  // ';'-separated
  bool TousEnCopieCachee = false;
  bool AvecAuthentification = false;
  TypeLoginChiffre Identifiant;
  TypeMotDePasseChiffre MotDePasse;
  bool TLSImplicite = false;
  bool IgnorerStartTls = false;
  uint32_t TimeOut = 0;  // milliseconds for one answer; 0: no limit

  // True unless the settings are complete enough to send (see the .cpp).
  bool SontIncomplets() const;
};

class TClientSmtp : public TObject {
  KS_CLASSE_DECLAREE(TClientSmtp, TObject)
 public:
  // Raises "Les paramètres d'envoi des e-mails sont incomplets." when
  // AParametres.SontIncomplets(). ATraceur and AAttente are not owned.
  TClientSmtp(const TypeParametresSmtp& AParametres, TCustomTraceur* ATraceur, IAttenteRetourAsynchrone* AAttente);
  // Closes the connection (with QUIT when it is alive).
  ~TClientSmtp() override;

  // The key of the user's registry the mail settings are kept under, and the
  // value beside them naming the PEM certificate trusted for the server: a
  // file's path, or the PEM text itself.
  static constexpr char cCleParametresSmtp[] = "Software\\Quarn Solvane\\Parametres SMTP";
  static constexpr char cValeurCertificatServeur[] = "CertificatServeur";
  // The stored value for the server ANomServeur; empty when none, or when
  // the stored settings name another server.
  static QString LireCertificatServeurStocke(const QString& ANomServeur);

  // The one certificate trusted for the server, instead of the system's
  // authorities (a PEM file's path or the PEM text); empty: those. The
  // stored value until then.
  void DefinirCertificatServeur(const QString& APem);
  // The folder of the stores the client certificate is looked for in, "MY"
  // under it; empty (the default): the user's stores.
  void DefinirRacineMagasinsCertificats(const QString& ARacine);

  // Opens the session: connection, greeting, EHLO, TLS, AUTH.
  void DebutSessionSmtp();
  // Sends one mail: ADonnees, headers and body ending with CR LF;
  // ADestinataires, bare addresses.
  void Envoyer(const QByteArray& ADonnees, const QStringList& ADestinataires);
  // QUIT and the connection closed; never raises.
  void FinSessionSmtp();
  // How the last Envoyer ended: sent; refused by the server (its answer in
  // the exception); not sent (never tried, or cut before its data ended);
  // uncertain (its data ended, no answer came: the server may hold it).
  enum class TypeIssueEnvoi : uint8_t { ieEnvoye, ieRefuse, ieNonEnvoye, ieIncertain };
  TypeIssueEnvoi GetIssueDernierEnvoi() const;
  // True when the last Envoyer failed with the session itself (connection,
  // TLS, authentication, a 421, the link lost, an interruption): the next
  // mails would meet the same.
  bool GetEchecDeSession() const;

  // A whole session up to MAIL FROM, without a mail.
  void Tester();
  // The next command or wait ends with EAbort. Any thread.
  void Interrompre();

  // The mail domains of the sender guard ("@domain", none by default) and
  // the domain's name its question shows. Main thread.
  static void DefinirDomainesInternes(const QStringList& ADomaines, const QString& ANom);

  // One line describing the established TLS session; empty without TLS.
  QString GetInfoTLS() const;

  // The steps of a mail's data, exposed for the tests and the fuzz target:
  // every lone CR or LF becomes CR LF (a text always ends with CR LF then).
  static QByteArray NormaliserFinsDeLigne(const QByteArray& ADonnees);
  // True when AAdresse can stand between "<" and ">" of a command: not empty,
  // no control character, blank, "<" or ">".
  static bool AdresseAcceptable(const QString& AAdresse);

  struct TEtat;

 private:
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace ks
