// The result of a bulk operation over an array of articles (the service
// methods whose names end in "Tableau"), and the one frame every such method
// runs its elements through (ExecuterOperationTableau).
//
// A bulk result is a TResultat whose children are the results of the failed
// elements; it counts the successes and lists, in the order recorded, the
// article numbers in error and the cancelled ones. The option of the call
// decides what a failure does:
//   OOT_AnnulerSiErreur                the first error raises the exception
//                                      carrying the bulk result (the call's
//                                      transaction then undoes everything);
//   OOT_ContinuerSiErreur              the loop goes on; the bulk result is
//                                      answered only when something failed;
//   OOT_ContinuerSiErreurRetourSucces  the loop goes on; the bulk result is
//                                      always answered, with its success count.
// It is an error when one number is in error, and a cancellation when nothing
// succeeded, something was cancelled and every number in error was cancelled.
//
// Wire form (after the TResultat part: the children), little-endian:
//   table name     String: the persistence name of the table; "" for none (or
//                  a table without persistence), the numbers then sent as they are
//   successes      Integer
//   errors         Integer count, then each number as its article's ident (Cardinal)
//   cancellations  Integer count, then each as an ident
// Idents go through the table's ident index (0 stays 0). Writing a number
// without article raises EExceptionArticleInexistant unless the result was
// made tolerant (it then writes 0); the tolerance is not written. Reading
// finds the table by its name in the formatter's serialisation context and
// turns idents back into local numbers; a name the context does not hold, a
// negative count or a count beyond what the stream still holds is refused
// before anything is sized, and the result is left as it was.
//
// Threads: the main thread, like the tables. Ownership: the result points at
// its table without owning it (the table outlives the call).
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TXiClientServeur_;

// What a bulk operation does when an element fails (one byte).
enum class TypeOptionOperationTableau : uint8_t {
  OOT_AnnulerSiErreur,
  OOT_ContinuerSiErreur,
  OOT_ContinuerSiErreurRetourSucces,
};
KS_TYPE_ENUM(TypeOptionOperationTableau, OOT_AnnulerSiErreur, OOT_ContinuerSiErreur, OOT_ContinuerSiErreurRetourSucces)

struct IResultatOperationTableau : virtual IResultat {
  KS_INTERFACE(IResultatOperationTableau, "{7A3E51C2-9D04-4B8F-A6E1-3C52D80F19B7}")
  virtual int32_t NombreSucces() = 0;
  // A copy, in the order recorded.
  virtual TCardinalDynArray NumerosEnErreur() = 0;
  virtual TCardinalDynArray NumerosAnnules() = 0;
  virtual int32_t NombreErreurs() = 0;

 protected:
  ~IResultatOperationTableau() = default;
};

struct IEditionResultatOperationTableau : virtual IInterface {
  KS_INTERFACE(IEditionResultatOperationTableau, "{C58D0F3A-1E72-4D96-B4A0-6F29E8B7C315}")
  // Records the failure of ANumero: the result the exception carries (a new
  // TErreur with its message when it carries none), then as AjouterErreur.
  // Answers true whenever it returns.
  virtual bool AjouterException(const Exception& AException, uint32_t ANumero, TypeOptionOperationTableau AOption) = 0;
  // Records the outcome of ANumero: nil is a success (true); otherwise the
  // result becomes a child, the number joins the cancelled ones and/or those
  // in error (false), and an error under OOT_AnnulerSiErreur raises the
  // bulk result's exception. A result neither error nor cancellation is a
  // success (true).
  virtual bool AjouterErreur(IResultat* AResultat, uint32_t ANumero, TypeOptionOperationTableau AOption) = 0;
  // The bulk result itself under OOT_ContinuerSiErreurRetourSucces or when it
  // has a child, nil otherwise; answers whether one was given.
  virtual bool GetResultat(Ptr<IResultat>& AResultat, TypeOptionOperationTableau AOption) = 0;
  virtual void AjouterSucces() = 0;
  virtual void AjouterNumeroEnErreur(uint32_t ANumero) = 0;
  virtual void AjouterNumeroAnnule(uint32_t ANumero) = 0;
  // A child result (the same operation as IResultat's).
  virtual void AjouterResultat(IResultat* AResultat) = 0;
  virtual void SetTolerance(bool ATolerance) = 0;
  virtual void SetTable(TXiClientServeur_* ATable) = 0;

 protected:
  ~IEditionResultatOperationTableau() = default;
};

class TResultatOperationTableau : public TResultat,
                                  public virtual IResultatOperationTableau,
                                  public virtual IEditionResultatOperationTableau {
  KS_CLASSE_DECLAREE(TResultatOperationTableau, TResultat)
  KS_INTERFACES(IResultatOperationTableau, IEditionResultatOperationTableau)
 public:
  explicit TResultatOperationTableau(bool AutoLiberation = true) : TResultat(AutoLiberation) {}

  bool EstErreur() override { return !FNumerosEnErreur.empty(); }
  bool EstAnnulation() override;

  int32_t NombreSucces() override { return FNombreSucces; }
  TCardinalDynArray NumerosEnErreur() override { return FNumerosEnErreur; }
  TCardinalDynArray NumerosAnnules() override { return FNumerosAnnules; }
  int32_t NombreErreurs() override { return int32_t(FNumerosEnErreur.size()); }

  bool AjouterException(const Exception& AException, uint32_t ANumero, TypeOptionOperationTableau AOption) override;
  bool AjouterErreur(IResultat* AResultat, uint32_t ANumero, TypeOptionOperationTableau AOption) override;
  bool GetResultat(Ptr<IResultat>& AResultat, TypeOptionOperationTableau AOption) override;
  void AjouterSucces() override { ++FNombreSucces; }
  void AjouterNumeroEnErreur(uint32_t ANumero) override { FNumerosEnErreur.push_back(ANumero); }
  void AjouterNumeroAnnule(uint32_t ANumero) override { FNumerosAnnules.push_back(ANumero); }
  void AjouterResultat(IResultat* AResultat) override { TResultat::AjouterResultat(AResultat); }
  void SetTolerance(bool ATolerance) override { FTolerance = ATolerance; }
  void SetTable(TXiClientServeur_* ATable) override { FTable = ATable; }

  TXiClientServeur_* Table() const { return FTable; }
  bool Tolerance() const { return FTolerance; }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  // What ANumero is sent as: its ident when AParIdent (see the header comment), else itself.
  uint32_t IdentPourEcriture(uint32_t ANumero, bool AParIdent) const;

  TXiClientServeur_* FTable = nullptr;  // not owned
  bool FTolerance = false;
  int32_t FNombreSucces = 0;
  TCardinalDynArray FNumerosEnErreur;
  TCardinalDynArray FNumerosAnnules;
};

// "Erreur(s) lors de la suppression d'un tableau d'articles".
class TResultatBaseSuppressionTableauPartielle : public TResultatOperationTableau {
  KS_CLASSE_DECLAREE(TResultatBaseSuppressionTableauPartielle, TResultatOperationTableau)
 public:
  using TResultatOperationTableau::TResultatOperationTableau;
  QString GetMessage() override;
};

// "Erreur(s) lors de la modification d'un tableau d'articles".
class TResultatBaseModificationTableauPartielle : public TResultatOperationTableau {
  KS_CLASSE_DECLAREE(TResultatBaseModificationTableauPartielle, TResultatOperationTableau)
 public:
  using TResultatOperationTableau::TResultatOperationTableau;
  QString GetMessage() override;
};

// "Erreur(s) lors de la création d'un tableau d'articles".
class TResultatBaseCreationTableauPartielle : public TResultatOperationTableau {
  KS_CLASSE_DECLAREE(TResultatBaseCreationTableauPartielle, TResultatOperationTableau)
 public:
  using TResultatOperationTableau::TResultatOperationTableau;
  QString GetMessage() override;
};

// A new bulk result of the kind (no child, counts 0) with its tolerance set;
// the caller sets the table.
void CreerResultatSuppressionTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat);
void CreerResultatModificationTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat);
void CreerResultatCreationTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat);

// Which bulk result a bulk operation makes.
enum class TypeOperationTableau : uint8_t { Suppression, Modification, Creation };

// Raises the exception carrying TResultatBaseContexteIncorrect when AOption
// is none of the three options (a byte a peer sent).
void VerifierOptionOperationTableau(TypeOptionOperationTableau AOption);

// The bulk-operation frame: an option outside the three is refused first
// (VerifierOptionOperationTableau), nothing run; then it makes the bulk result of AOperation (tolerance
// ATolerance) over ATable, runs AEtape(number) for each element of ANumeros
// in order and records what it answers (a Ptr<IResultat>, nil for success)
// with AjouterErreur, or the exception of the Exception family it raised with
// AjouterException (anything else goes on to the caller); answers what
// GetResultat gives for AOption. Under OOT_AnnulerSiErreur the first error
// leaves with the exception carrying the bulk result.
Ptr<IEditionResultatOperationTableau> CreerResultatTableau(TypeOperationTableau AOperation, bool ATolerance,
                                                           TXiClientServeur_* ATable);

template <class FEtape>
Ptr<IResultat> ExecuterOperationTableau(TypeOperationTableau AOperation, TXiClientServeur_* ATable,
                                        std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                        FEtape&& AEtape, bool ATolerance = false) {
  VerifierOptionOperationTableau(AOption);
  Ptr<IEditionResultatOperationTableau> resultat = CreerResultatTableau(AOperation, ATolerance, ATable);
  for (const uint32_t numero : ANumeros) {
    Ptr<IResultat> element;
    try {
      element = AEtape(numero);
    } catch (const Exception& e) {
      resultat->AjouterException(e, numero, AOption);
      continue;
    }
    // A success is AjouterErreur's answer to nil, counted without its checks.
    if (!element)
      resultat->AjouterSucces();
    else
      resultat->AjouterErreur(element.get(), numero, AOption);
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

// Declares the bulk results for reading (start-up of the library).
void DeclarerMetaInfoResultatsTableau();

}  // namespace ks
