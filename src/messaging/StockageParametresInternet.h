// The settings of outgoing mail, kept in the current user's registry under
// TClientSmtp::cCleParametresSmtp, one value per field (the login and the
// password as their enciphered bytes only), beside "CertificatServeur".
//
// The values are written in one replacement of the user's hive file (all or
// none survive a crash); the file is the owner's alone. A key stored by an
// older version ("Identifiant" in clear, "MotDePasseCrypte" in the older
// form) is read, the values enciphered again, and left unconfirmed so that
// the user validates them before the first mail. Other mail programs'
// stores do not exist here: without the key, the defaults.
#pragma once

#include <functional>

#include "core/objects/Objet.h"
#include "messaging/ClientSmtp.h"

namespace ks {

class TStockageParametresInternet : public TObject {
  KS_CLASSE_DECLAREE(TStockageParametresInternet, TObject)
 public:
  // The settings editor the screens register (true: validated, the
  // settings changed in place); none by default.
  using TypeEditeurParametres = std::function<bool(TypeParametresSmtp&)>;
  static void DefinirEditeurParametres(TypeEditeurParametres AEditeur);

  static TypeParametresSmtp ParametresParDefaut();
  // Never raises: a key that does not read gives the defaults.
  static void ChargerParametresSmtp(TypeParametresSmtp& AParametres);
  // Raises Exception with the registry's message when the key cannot be written.
  static void EnregistrerParametresSmtp(const TypeParametresSmtp& AParametres);
  // Loaded; when incomplete, edited (EAbort "Les paramètres d'envoi des
  // e-mails sont incomplets." when cancelled or without editor), then
  // written (a failure shown in an error box, the settings kept).
  static void ObtenirParametresSmtpComplets(TypeParametresSmtp& AParametres);
};

}  // namespace ks
