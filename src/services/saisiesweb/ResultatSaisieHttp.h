// The exceptions by which the handlers of web-space entries refuse or stop
// an entry; the entry service turns them into its report.
//  - EErreurCritiqueSaisieHttp: the request itself is wrong (a required JSON
//    value missing or malformed): "Erreur_Critique" G 1 with its message.
//  - EErreurSaisieHttp: a right or a check refuses the entry: "Erreur_Saisie"
//    and the messages the handler added.
//  - EAnnulationSaisieHttp: the entry stops without error (its changes kept).
// Each carries only its message. Threads: any.
#pragma once

#include <QString>

#include "core/objects/Exception.h"

namespace ks {

class EExceptionSaisieHttp : public Exception {
  KS_CLASSE_DECLAREE(EExceptionSaisieHttp, Exception)
 public:
  using Exception::Exception;
  // Raises a new exception of this class with AMessage.
  [[noreturn]] static void Declencher(const QString& AMessage) { throw EExceptionSaisieHttp(AMessage); }
};

class EErreurCritiqueSaisieHttp : public EExceptionSaisieHttp {
  KS_CLASSE_DECLAREE(EErreurCritiqueSaisieHttp, EExceptionSaisieHttp)
 public:
  using EExceptionSaisieHttp::EExceptionSaisieHttp;
  [[noreturn]] static void Declencher(const QString& AMessage) { throw EErreurCritiqueSaisieHttp(AMessage); }
};

class EErreurSaisieHttp : public EExceptionSaisieHttp {
  KS_CLASSE_DECLAREE(EErreurSaisieHttp, EExceptionSaisieHttp)
 public:
  using EExceptionSaisieHttp::EExceptionSaisieHttp;
  [[noreturn]] static void Declencher(const QString& AMessage) { throw EErreurSaisieHttp(AMessage); }
};

class EAnnulationSaisieHttp : public EExceptionSaisieHttp {
  KS_CLASSE_DECLAREE(EAnnulationSaisieHttp, EExceptionSaisieHttp)
 public:
  using EExceptionSaisieHttp::EExceptionSaisieHttp;
  [[noreturn]] static void Declencher(const QString& AMessage) { throw EAnnulationSaisieHttp(AMessage); }
};

}  // namespace ks
