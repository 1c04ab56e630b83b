/*
 * Collects the outcome of an operation on an array of articles: a count of successes, the numbers
 * in error, the numbers cancelled, and the detailed results. Outcomes enter through
 * AjouterException or AjouterErreur, and GetResultat then decides whether there is anything to
 * hand back. When the result is sent, its numbers are turned into idents of the table and turned
 * back on arrival, provided that the table has a name the reader can find. The functions at the
 * end check the option and create the result class that fits the operation.
 */
#include "database/distant/ResultatsTableau.h"

#include <algorithm>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Formatter.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/donnees/NetXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// The names of these texts are the keys the language modules translate them under.
KS_CHAINE_RESSOURCE(ResultatBase, ErreurSuppressionPartielle, "Erreur(s) lors de la suppression d'un tableau d'articles")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurModificationPartielle,
                    "Erreur(s) lors de la modification d'un tableau d'articles")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurCreationPartielle, "Erreur(s) lors de la création d'un tableau d'articles")

bool TResultatOperationTableau::EstAnnulation() {
  // The whole operation counts as cancelled only if nothing succeeded, at least one number was
  // cancelled, and every number in error was cancelled too. With no success, errors {4} and
  // cancelled {4, 7} give true, while errors {4, 5} give false because 5 failed for another
  // reason.
  if (FNombreSucces != 0 || FNumerosAnnules.empty()) return false;
  return std::all_of(FNumerosEnErreur.begin(), FNumerosEnErreur.end(), [this](uint32_t n) {
    return std::find(FNumerosAnnules.begin(), FNumerosAnnules.end(), n) != FNumerosAnnules.end();
  });
}

bool TResultatOperationTableau::AjouterException(const Exception& AException, uint32_t ANumero,
                                                 TypeOptionOperationTableau AOption) {
  Ptr<IResultat> resultat;
  if (Ptr<IExceptionAvecResultat> avec = Supports<IExceptionAvecResultat>(const_cast<Exception*>(&AException)))
    resultat = avec->GetResultat();
  // An exception carrying no result still failed: it must not count as a success.
  if (!resultat) resultat = Nouveau<TErreur>(AException.Message());
  // With OOT_AnnulerSiErreur an error makes this call raise, so control does not come back here.
  AjouterErreur(resultat.get(), ANumero, AOption);
  return true;
}

bool TResultatOperationTableau::AjouterErreur(IResultat* AResultat, uint32_t ANumero,
                                              TypeOptionOperationTableau AOption) {
  // A null result means that the article raised no objection, so it counts as a success.
  if (!AResultat) {
    AjouterSucces();
    return true;
  }
  // The caller may pass this very object; adding it to its own results would make it contain
  // itself.
  if (AResultat != static_cast<IResultat*>(this)) AjouterResultat(AResultat);
  const bool annulation = AResultat->EstAnnulation();
  const bool erreur = AResultat->EstErreur();
  // A result can be both a cancellation and an error, and its number then goes into both lists.
  // EstAnnulation depends on this when it looks for each error among the cancelled numbers.
  if (annulation) AjouterNumeroAnnule(ANumero);
  if (erreur) {
    AjouterNumeroEnErreur(ANumero);
    // Raised after the number is recorded, so the exception made from this result already accounts
    // for the article that stopped the operation.
    if (AOption == TypeOptionOperationTableau::OOT_AnnulerSiErreur) CreerException()->Declencher();
  }
  // A result that is neither, such as a simple message, stays in the list of results but its
  // article counts as a success.
  if (annulation || erreur) return false;
  AjouterSucces();
  return true;
}

bool TResultatOperationTableau::GetResultat(Ptr<IResultat>& AResultat, TypeOptionOperationTableau AOption) {
  // Null tells the caller that there is nothing to report. Only OOT_ContinuerSiErreurRetourSucces
  // gets the object back even when it holds no result, for the sake of the success count.
  if (AOption == TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces || NbResultats() > 0)
    AResultat = static_cast<IResultat*>(this);
  else
    AResultat = nullptr;
  return bool(AResultat);
}

uint32_t TResultatOperationTableau::IdentPourEcriture(uint32_t ANumero, bool AParIdent) const {
  // Zero designates no article and is not looked up. AParIdent also protects FTable: it is true
  // only when the table has a name, so a null table is never used below.
  if (!AParIdent || ANumero == 0) return ANumero;
  if (FTolerance) return FTable->IdentDepuisNumero(ANumero);
  return FTable->IdentDepuisNumeroExistant(ANumero);
}

void TResultatOperationTableau::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The inherited part goes first. After it come the table name, the success count, then the
  // errors and the cancelled numbers, each list preceded by its length; Deserialiser must read in
  // exactly this order.
  TResultat::Serialiser(AFormateur, AFormat);
  // A table the reader cannot name (none, or one without persistence) sends the numbers as they are.
  const QString nom = TSerialisateurTable::NomPersistance(FTable);
  const bool parIdent = !nom.isEmpty();
  // Every ident first: a number without article refuses the write before a byte of this part goes.
  TCardinalDynArray erreurs(FNumerosEnErreur.size()), annules(FNumerosAnnules.size());
  std::transform(FNumerosEnErreur.begin(), FNumerosEnErreur.end(), erreurs.begin(),
                 [&](uint32_t n) { return IdentPourEcriture(n, parIdent); });
  std::transform(FNumerosAnnules.begin(), FNumerosAnnules.end(), annules.begin(),
                 [&](uint32_t n) { return IdentPourEcriture(n, parIdent); });
  AFormateur->EcrireString(nom);
  AFormateur->EcrireInteger(FNombreSucces);
  for (const TCardinalDynArray* liste : {&erreurs, &annules}) {
    AFormateur->EcrireInteger(int32_t(liste->size()));
    for (const uint32_t ident : *liste) AFormateur->EcrireCardinal(ident);
  }
}

namespace {

// Reads one count of idents and turns them into numbers of ATable (none: as they are).
TCardinalDynArray LireNumerosResultatTableau(IFormatter* AFormateur, TXiClientServeur_* ATable) {
  // The count comes from the stream, so it is checked twice before any memory is reserved for it:
  // it must not be negative, and the stream must still hold that much data.
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0 || nombre < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  // Each ident takes 4 bytes, so a count of 1000 needs 4000 more. The product is computed on 64
  // bits because a large 32-bit count times 4 would overflow.
  if (!AFormateur->VerifierReste(int64_t(nombre) * 4)) throw EReadError(Exception_RS_ErreurLectureFlux());
  TCardinalDynArray numeros(static_cast<size_t>(nombre));
  for (uint32_t& numero : numeros) {
    if (AFormateur->LireCardinal(numero) < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
    // Converted as it is read, so the list returned holds numbers of this end's table. An ident
    // with no article here refuses the whole read.
    if (ATable) numero = ATable->NumeroDepuisIdentExistant(numero);
  }
  return numeros;
}

}  // namespace

void TResultatOperationTableau::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TResultat::Deserialiser(AFormateur, AFormat);
  QString nom;
  if (AFormateur->LireString(nom) < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  // The table first: an unknown name is refused before any count is read.
  TXiClientServeur_* table = nom.isEmpty() ? nullptr : TSerialisateurTable::NetXiDuContexte(AFormateur, nom)->Table();
  int32_t succes = 0;
  if (AFormateur->LireInteger(succes) < 0 || succes < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  // Errors first, then cancelled numbers, as they were written; the two lists look alike in the
  // stream and only their order tells them apart.
  TCardinalDynArray erreurs = LireNumerosResultatTableau(AFormateur, table);
  TCardinalDynArray annules = LireNumerosResultatTableau(AFormateur, table);
  // Everything has been read and checked by now. A failure further up leaves these four fields as
  // they were, instead of pairing a new table with old numbers.
  FTable = table;
  FNombreSucces = succes;
  FNumerosEnErreur = std::move(erreurs);
  FNumerosAnnules = std::move(annules);
}

QString TResultatBaseSuppressionTableauPartielle::GetMessage() { return ResultatBase_RS_ErreurSuppressionPartielle(); }
QString TResultatBaseModificationTableauPartielle::GetMessage() { return ResultatBase_RS_ErreurModificationPartielle(); }
QString TResultatBaseCreationTableauPartielle::GetMessage() { return ResultatBase_RS_ErreurCreationPartielle(); }

namespace {

template <class T>
void CreerResultatTableauDe(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat) {
  Ptr<T> resultat = Nouveau<T>();
  resultat->SetTolerance(ATolerance);
  // Takes its own hold on the object before the local one is released, so the caller ends up as
  // the owner and sees only the interface.
  AResultat = resultat.get();
}

}  // namespace

void CreerResultatSuppressionTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat) {
  CreerResultatTableauDe<TResultatBaseSuppressionTableauPartielle>(ATolerance, AResultat);
}

void CreerResultatModificationTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat) {
  CreerResultatTableauDe<TResultatBaseModificationTableauPartielle>(ATolerance, AResultat);
}

void CreerResultatCreationTableau(bool ATolerance, Ptr<IEditionResultatOperationTableau>& AResultat) {
  CreerResultatTableauDe<TResultatBaseCreationTableauPartielle>(ATolerance, AResultat);
}

void VerifierOptionOperationTableau(TypeOptionOperationTableau AOption) {
  // Relies on OOT_ContinuerSiErreurRetourSucces being the last option: any higher value, which a
  // cast from a raw byte can produce, is refused.
  if (uint8_t(AOption) <= uint8_t(TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces)) return;
  Ptr<IResultat> refus = Nouveau<TResultatBaseContexteIncorrect>();
  refus->CreerException()->Declencher();
}

Ptr<IEditionResultatOperationTableau> CreerResultatTableau(TypeOperationTableau AOperation, bool ATolerance,
                                                           TXiClientServeur_* ATable) {
  Ptr<IEditionResultatOperationTableau> resultat;
  switch (AOperation) {
    case TypeOperationTableau::Suppression:
      CreerResultatSuppressionTableau(ATolerance, resultat);
      break;
    case TypeOperationTableau::Modification:
      CreerResultatModificationTableau(ATolerance, resultat);
      break;
    case TypeOperationTableau::Creation:
      CreerResultatCreationTableau(ATolerance, resultat);
      break;
  }
  // The creators receive only the tolerance, so the table is attached here. A null table makes the
  // numbers travel unconverted.
  resultat->SetTable(ATable);
  return resultat;
}

void DeclarerMetaInfoResultatsTableau() {
  TResultatOperationTableau::Class().DeclarerMetaInfoClasse();
  TResultatBaseSuppressionTableauPartielle::Class().DeclarerMetaInfoClasse();
  TResultatBaseModificationTableauPartielle::Class().DeclarerMetaInfoClasse();
  TResultatBaseCreationTableauPartielle::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TResultatOperationTableau)
KS_CLASSE_DEFINIE(TResultatBaseSuppressionTableauPartielle)
KS_CLASSE_DEFINIE(TResultatBaseModificationTableauPartielle)
KS_CLASSE_DEFINIE(TResultatBaseCreationTableauPartielle)

}  // namespace ks
