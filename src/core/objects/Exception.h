// Exception: the root of every exception the program raises on purpose.
//
// It carries a message (a QString, usually a translated resource string) and
// belongs to the class tree, so its class can be named and found again.
// Anything thrown that does not derive from Exception is a programming error
// and is left to propagate.
#pragma once

#include <exception>
#include <string>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Objet.h"

namespace ks {

// The platform's messages, raised by many units.
KS_CHAINE_RESSOURCE_EXTERNE(Exception, TranstypageIncorrect)
KS_CHAINE_RESSOURCE_EXTERNE(Exception, InterfaceNonSupportee)
KS_CHAINE_RESSOURCE_EXTERNE(Exception, DoublonsNonAutorises)
KS_CHAINE_RESSOURCE_EXTERNE(Exception, ErreurLectureFlux)
KS_CHAINE_RESSOURCE_EXTERNE(Exception, ErreurEcritureFlux)
KS_CHAINE_RESSOURCE_EXTERNE(Exception, VerificationEtendue)

class Exception : public TObject, public std::exception {
  KS_CLASSE_DECLAREE(Exception, TObject)
 public:
  explicit Exception(QString AMessage = {}) : FMessage(std::move(AMessage)) {}

  const QString& Message() const { return FMessage; }
  void SetMessage(const QString& AMessage) {
    FMessage = AMessage;
    FWhat.clear();
  }
  // The message in UTF-8.
  const char* what() const noexcept override;

 private:
  QString FMessage;
  mutable std::string FWhat;
};

// The silent exception: it stops what is under way and is shown to nobody
// (an interrupted wait, a cancelled command).
class EAbort : public Exception {
  KS_CLASSE_DECLAREE(EAbort, Exception)
 public:
  using Exception::Exception;
};

// An object converted to a class it does not belong to.
class EInvalidCast : public Exception {
  KS_CLASSE_DECLAREE(EInvalidCast, Exception)
 public:
  explicit EInvalidCast(QString AMessage = Exception_RS_TranstypageIncorrect())
      : Exception(std::move(AMessage)) {}
};

// An interface asked of an object that lacks it (a checked interface cast).
class EIntfCastError : public Exception {
  KS_CLASSE_DECLAREE(EIntfCastError, Exception)
 public:
  explicit EIntfCastError(QString AMessage = Exception_RS_InterfaceNonSupportee())
      : Exception(std::move(AMessage)) {}
};

// A container refused an operation (a duplicate key, a missing key).
class EListError : public Exception {
  KS_CLASSE_DECLAREE(EListError, Exception)
 public:
  using Exception::Exception;
};

// An operation a class leaves to its descendants, called on one that did not
// redefine it.
class ENotImplemented : public Exception {
  KS_CLASSE_DECLAREE(ENotImplemented, Exception)
 public:
  using Exception::Exception;
};

}  // namespace ks

namespace ks {

// Stream failures: a stream that refused bytes, in either direction.
class EStreamError : public Exception {
  KS_CLASSE_DECLAREE(EStreamError, Exception)
 public:
  using Exception::Exception;
};
class EReadError : public EStreamError {
  KS_CLASSE_DECLAREE(EReadError, EStreamError)
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  KS_CLASSE_DECLAREE(EWriteError, EStreamError)
 public:
  using EStreamError::EStreamError;
};

// A text that does not convert to the value asked for.
class EConvertError : public Exception {
  KS_CLASSE_DECLAREE(EConvertError, Exception)
 public:
  using Exception::Exception;
};

// A value outside the range of its type.
class ERangeError : public Exception {
  KS_CLASSE_DECLAREE(ERangeError, Exception)
 public:
  using Exception::Exception;
  // The runtime's range-check error: a position outside its list.
  static ERangeError VerificationEtendue() { return ERangeError(Exception_RS_VerificationEtendue()); }
};

}  // namespace ks
