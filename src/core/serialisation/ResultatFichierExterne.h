// The outcome of an operation on an external file (a document stored on disk
// beside the base and described by a row), as a result that crosses the
// network: a code and a detail (a path...). Its message is the code's, with
// the detail in brackets when there is one; any code but CRFEX_OK is an
// error. A code read from a stream that names no outcome is kept as it is and
// reads "Erreur indéterminée".
//
// Stored form: the result's part (its children), the code (one byte), the
// detail (string).
//
// Ownership and threads: a counted, self-freeing result of one thread.
#pragma once

#include <cstdint>

#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeCompteRenduActionFichierExterne : uint8_t {
  CRFEX_OK,
  CRFEX_ErreurIndetermine,
  CRFEX_FichierInexistant,
  CRFEX_FichierVerrouille,
  CRFEX_FichierDesynchroniseBase,
  CRFEX_ErreurCopieFlux,
  CRFEX_ArticleInexistant,
  CRFEX_ErreurCreationRepertoire,
  CRFEX_ErreurRenommageFichierPhysique,
  CRFEX_ErreurSuppressionFichierPhysique
};
KS_TYPE_ENUM(TypeCompteRenduActionFichierExterne, CRFEX_OK, CRFEX_ErreurIndetermine, CRFEX_FichierInexistant,
             CRFEX_FichierVerrouille, CRFEX_FichierDesynchroniseBase, CRFEX_ErreurCopieFlux, CRFEX_ArticleInexistant,
             CRFEX_ErreurCreationRepertoire, CRFEX_ErreurRenommageFichierPhysique,
             CRFEX_ErreurSuppressionFichierPhysique)

// The message of a code; "Erreur indéterminée" for a value that names none.
QString MessageCompteRenduActionFichierExterne(TypeCompteRenduActionFichierExterne ACode);

struct IResultatFichierExterne : virtual IInterface {
  KS_INTERFACE(IResultatFichierExterne, "{6F1D2B84-3C57-4E90-A1B6-58D07E2C9F43}")
  // The outcome.
  virtual TypeCompteRenduActionFichierExterne GetCode() = 0;

 protected:
  ~IResultatFichierExterne() = default;
};

class TResultatFichierExterne : public TResultat, public virtual IResultatFichierExterne {
  KS_CLASSE_DECLAREE(TResultatFichierExterne, TResultat)
  KS_INTERFACES(IResultatFichierExterne)
 public:
  explicit TResultatFichierExterne(bool AutoLiberation = true) : TResultat(true) {}
  TResultatFichierExterne(TypeCompteRenduActionFichierExterne ACode, const QString& AComplement)
      : TResultat(true), FCode(ACode), FComplement(AComplement) {}

  TypeCompteRenduActionFichierExterne GetCode() override { return FCode; }
  const QString& Complement() const { return FComplement; }
  // "message" or "message (complement)".
  QString GetMessage() override;
  bool EstErreur() override { return FCode != TypeCompteRenduActionFichierExterne::CRFEX_OK; }

  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  // Raises the EResultat that carries a new result of that code and detail.
  [[noreturn]] static void Lever(TypeCompteRenduActionFichierExterne ACode, const QString& AComplement = {});

 private:
  TypeCompteRenduActionFichierExterne FCode = TypeCompteRenduActionFichierExterne::CRFEX_OK;
  QString FComplement;
};

}  // namespace ks
