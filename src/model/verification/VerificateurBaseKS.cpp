/*
 * Builds the verifiers of a planning base, one for each listed table it finds, and the corrections
 * they apply. The lists name a verifier and a table class, some with a function that adds row
 * checks; DeclarerVerificateurs turns them into TVerificateurTableKS objects, and Initialiser
 * gives each one the correctors of its table's schema, then those checks. A schema corrector
 * either writes a replacement value or deletes the row. A deletion first corrects the rows that
 * refer to it through the verifiers of their own tables, found in the base verifier, which must
 * therefore outlive its table verifiers.
 */
#include "model/verification/VerificateurBaseKS.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"
#include "database/xi/Xi.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/verification/VerificationsCours.h"
#include "model/verification/VerificationsEmploiDuTemps.h"
#include "model/verification/VerificationsNotation.h"
#include "model/verification/VerificationsPersonnes.h"
#include "model/verification/VerificationsRessources.h"

namespace ks {

// ---------------------------------------------------------------------------
// Row checks

TBaseXiKS* TVerificationArticleKS::BaseXiKS() const { return dynamic_cast<TBaseXiKS*>(FBaseXi); }

void TVerificationArticleKS::TerminerArticle(IOptionsVerification* AOptions) {
  // The engine leaves the row's remaining checks on its stop flag and clears
  // it before the next row (the run stops only when asked to stop at the first error).
  if (AOptions) AOptions->SetArret(true);
}

// The remaining checks are skipped whatever the deletion answered, since the row they would read
// may be gone.
Ptr<IErreur> TVerificationArticleKSCorrectionSuppression::Corriger(uint32_t ANumeroArticle,
                                                                   IOptionsVerification* AOptions) {
  Ptr<IErreur> resultat = SuppressionArticle(ANumeroArticle);
  TerminerArticle(AOptions);
  return resultat;
}

// Mends the row if it can, otherwise deletes it. Mending takes an existing row, options of class
// TOptionsVerificationArticle, FCorrections equal to 1 and a CorrigerArticleNumero that answers
// true; when one of these fails, control falls through to the deletion, which ends the row's
// checks.
Ptr<IErreur> TVerificationArticleKSCorrectionModificationAvecNumero::Corriger(uint32_t ANumeroArticle,
                                                                              IOptionsVerification* AOptions) {
  auto* options = dynamic_cast<TOptionsVerificationArticle*>(AOptions);
  const void* actuel = FXiObj->GetDonneesArticle(ANumeroArticle);
  if (actuel && options && options->FCorrections == 1) {
    // The change is made on a copy, so a refusal by CorrigerArticleNumero leaves the stored row as
    // it was.
    TTamponRecord copie(*FXiObj);
    FXiObj->Description().Copier(actuel, copie.Record());
    if (CorrigerArticleNumero(copie.Record(), ANumeroArticle)) {
      Ptr<IErreur> resultat = ModificationArticle(ANumeroArticle, copie.Record());
      options->FContinuer = true;  // tested again
      return resultat;
    }
  }
  Ptr<IErreur> resultat = SuppressionArticle(ANumeroArticle);
  TerminerArticle(AOptions);
  return resultat;
}

// For corrections that do not depend on the row's number: the constant true means the changed copy
// goes on to ModificationArticle.
bool TVerificationArticleKSCorrectionModification::CorrigerArticleNumero(void* ARecord, uint32_t) {
  CorrigerArticle(ARecord);
  return true;
}

// ---------------------------------------------------------------------------
// Table verifiers

const std::vector<TypeDeclarationVerificateurKS>& VerificateursBaseCP() {
  // Built on the first call and kept. The second text is looked up at run time, and a table class
  // that is not found is passed over without a message, so its spelling matters.
  static const std::vector<TypeDeclarationVerificateurKS> liste{
      {"TVerificateurEnteteCP", "TXiEnteteCP"},
      {"TVerificateurFichierExterne", "TXiFichierExterne"},
      {"TVerificateurLettreEnvoyeeCP", "TXiLettreEnvoyeeCP"},
      {"TVerificateurLettreTypeCP", "TXiLettreTypeCP"},
      {"TVerificateurRapportDImport", "TXiRapportDImport"},
      {"TVerificateurSignatureCP", "TXiSignatureCP"},
      {"TVerificateurSMSEnvoyeCP", "TXiSMSEnvoyeCP"},
  };
  return liste;
}

namespace {

// The verification column of a line of the planning's list: whether the
// table has a verifier here, and the function that adds its row checks.
struct TLigneVerificationKS {
  const char* Nom;
  const char* ClasseTable;
  bool Verifiee;
  TypeAjoutVerificationsKS AjouterVerifications;
};

bool AvantSansCasse(const char* A, const char* B) {
  return std::lexicographical_compare(A, A + std::strlen(A), B, B + std::strlen(B), [](char x, char y) {
    // std::tolower is undefined for a negative char, hence the cast.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// The verified lines of the planning's list (model/base/ListeTablesKS.def),
// in the alphabetical order of their tables, case aside: the order the
// verifier has always run and reported the tables in.
const std::vector<TypeDeclarationVerificateurKS>& VerificateursBaseKS() {
  static const std::vector<TypeDeclarationVerificateurKS> liste = [] {
// Each of these four macros fills two members of TLigneVerificationKS from one column of the list:
// the comma appears after KS_LIGNE_TABLE has split its arguments. A table X marked
// KS_VERIFIEE_PAR(F) becomes {"TVerificateurX", "TXiX", true, F}.
#define KS_VERIFIEE true, nullptr
#define KS_VERIFIEE_PAR(Ajouter) true, Ajouter
#define KS_VERIFIEE_CP false, nullptr
#define KS_NON_VERIFIEE false, nullptr
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, Verification, Creation, Service) \
  {"TVerificateur" #Nom, "TXi" #Nom, Verification},
// Expands to nothing, so these lines of the list give no verifier.
#define KS_LIGNE_TABLE_ANCIENNE(...)
    const TLigneVerificationKS lignes[] = {
#include "model/base/ListeTablesKS.def"
    };
#undef KS_VERIFIEE
#undef KS_VERIFIEE_PAR
#undef KS_VERIFIEE_CP
#undef KS_NON_VERIFIEE
    std::vector<TypeDeclarationVerificateurKS> declarations;
    for (const TLigneVerificationKS& ligne : lignes)
      if (ligne.Verifiee) declarations.push_back({ligne.Nom, ligne.ClasseTable, ligne.AjouterVerifications});
    std::stable_sort(declarations.begin(), declarations.end(),
                     [](const TypeDeclarationVerificateurKS& a, const TypeDeclarationVerificateurKS& b) {
                       return AvantSansCasse(a.ClasseTable, b.ClasseTable);
                     });
    return declarations;
  }();
  return liste;
}

// Answers the value a corrector writes into a reference field: 0, or the number of a default row
// that the matching table supplies. ccSuppression has nothing to write and simply shares the 0; a
// null base or a missing table gives 0 as well.
uint32_t ValeurCorrectionSchema(TBaseXi* ABase, TypeCorrectionSchema ACorrection) {
  if (!ABase) return 0;
  switch (ACorrection) {
    case TypeCorrectionSchema::ccSuppression:
    case TypeCorrectionSchema::ccZero:
      return 0;
    case TypeCorrectionSchema::ccPonderationInitiale: {
      auto* ponderations = ABase->GetTableDeClasse<TXiPonderation>();
      return ponderations ? ponderations->NumeroPonderationParDefaut() : 0;
    }
    case TypeCorrectionSchema::ccTypologieInitiale: {
      auto* typologies = ABase->GetTableDeClasse<TXiTypologieCours>();
      return typologies ? typologies->NumeroTypologieParDefaut() : 0;
    }
    case TypeCorrectionSchema::ccEnteteInitial: {
      auto* entetes = ABase->GetTableDeClasse<TXiEntete>();
      return entetes ? entetes->NumeroEntetePrincipal() : 0;
    }
    case TypeCorrectionSchema::ccAutorisationPredefinie: {
      auto* autorisations = ABase->GetTableDeClasse<TXiAutorisationProfesseur>();
      return autorisations ? autorisations->NumeroProfilPredefini() : 0;
    }
  }
  return 0;
}

KS_CHAINE_RESSOURCE(VerificateurBaseKS, SuppressionEnCascade, "%s, après correction de %d articles qui y renvoyaient")

namespace verificateur_base_ks {

// The depth of the cascade under way (main thread only).
int32_t profondeurCascade = 0;

// Deletes the row, after correcting the rows that still refer to it with
// the correctors of their own tables (see the top of VerificateurBaseKS.h).
class TCorrecteurSuppressionEnCascade : public TCorrecteurSuppression {
  KS_CLASSE(TCorrecteurSuppressionEnCascade, TCorrecteurSuppression)
 public:
  TCorrecteurSuppressionEnCascade(const QString& AChamp, const TVerificateurBase* AVerificateurBase)
      : TCorrecteurSuppression(AChamp), FVerificateurBase(AVerificateurBase) {}

  Ptr<IResultat> Corriger(uint32_t ANumeroArticle) override {
    int32_t corriges = 0;
    // Correcting a referring row can delete it and start a cascade of its own, so the depth bounds
    // long chains and rows that refer to each other in a circle. At the bound the referring rows
    // are left alone and just the plain deletion is tried.
    if (FVerificateurBase && FXi && FXi->ArticleExiste(ANumeroArticle) && FXi->ArticleEstReference(ANumeroArticle) &&
        profondeurCascade < cProfondeurCascadeVerification) {
      ++profondeurCascade;
      try {
        corriges = CorrigerReferencants(ANumeroArticle);
      } catch (...) {
        // Without this, an exception would leave the counter raised and later cascades would reach
        // the bound sooner.
        --profondeurCascade;
        throw;
      }
      --profondeurCascade;
    }
    // Comes last, once the referring rows have had their correction; it runs even when none was
    // corrected.
    Ptr<IResultat> resultat = TCorrecteurSuppression::Corriger(ANumeroArticle);
    // The report says what else changed.
    if (corriges > 0 && resultat)
      resultat = Nouveau<TErreur>(
          Format(VerificateurBaseKS_RS_SuppressionEnCascade(), resultat->GetMessage(), corriges));
    return resultat;
  }

 private:
  // The count of rows corrected: none when one of the referring rows has no
  // corrector (the deletion is then refused, nothing else changed).
  int32_t CorrigerReferencants(uint32_t ANumeroArticle) {
    struct TCorrectionReferencant {
      ICorrecteurArticle* Correcteur;
      TXiClientServeur_* Table;
      uint32_t Numero;
    };
    // The correctors are all found before the first change, so one missing corrector abandons the
    // cascade with the rows untouched.
    std::vector<TCorrectionReferencant> corrections;
    for (TReferencement* reference : FXi->ReferencementsEntrants()) {
      TypeListeCardinal numeros;
      reference->ListeNumerosReferencant(FXi, ANumeroArticle, numeros, true);
      // A reference that no row uses needs no corrector, so it cannot block the cascade.
      if (numeros.Count() == 0) continue;
      ICorrecteurArticle* correcteur = nullptr;
      try {
        if (auto* verificateur =
                dynamic_cast<TVerificateurTableKS*>(FVerificateurBase->GetVerificateurTable(reference->Owner())))
          correcteur = verificateur->CorrecteurDuChamp(reference->Champ());
      } catch (const EListError&) {
        // a table without verifier
      }
      if (!correcteur) return 0;
      for (uint32_t numero : numeros) corrections.push_back({correcteur, reference->Owner(), numero});
    }
    int32_t corriges = 0;
    // Two references can list the same row, and an earlier correction can delete a later row
    // through its own cascade, hence the existence test at each turn.
    for (const TCorrectionReferencant& c : corrections)
      if (c.Table->ArticleExiste(c.Numero)) {
        c.Correcteur->Corriger(c.Numero);
        ++corriges;
      }
    return corriges;
  }

  const TVerificateurBase* FVerificateurBase;  // not owned
};

}  // namespace verificateur_base_ks

TVerificateurTableKS::TVerificateurTableKS(TBaseXi* ABaseXi, TXiClientServeur_* AXi,
                                           const TypeDeclarationVerificateurKS& ADeclaration,
                                           const TVerificateurBase* AVerificateurBase)
    : TVerificateurTable(ABaseXi, AXi), FDeclaration(ADeclaration), FVerificateurBase(AVerificateurBase) {
  // FValeurs is indexed by the correction's enum value and filled when the verifier is built, so
  // the default rows must exist by then to be found.
  for (std::size_t c = 0; c < FValeurs.size(); ++c)
    FValeurs[c] = ValeurCorrectionSchema(ABaseXi, TypeCorrectionSchema(c));
}

void TVerificateurTableKS::Initialiser() {
  TVerificateurTable::Initialiser();
  // Emptied first, so that a second initialisation does not list the schema's correctors twice.
  FCorrecteurs.clear();
  AjouterVerificateurs();
}

void TVerificateurTableKS::AjouterVerificateurs() {
  if (const TSchemaTable* schema = SchemaDeTable(FXiObj)) {
    for (const TCorrecteurSchema& c : schema->Correcteurs) {
      Ptr<ICorrecteurArticle> correcteur;
      if (c.Correction == TypeCorrectionSchema::ccSuppression)
        correcteur = Nouveau<verificateur_base_ks::TCorrecteurSuppressionEnCascade>(c.Champ, FVerificateurBase);
      else
        correcteur = Nouveau<TCorrecteurModification>(c.Champ, ValeurCorrection(c.Correction));
      // The declaration may add nothing; the size of the map tells, and FCorrecteurs keeps just
      // the schema lines that enlarged it.
      const std::size_t avant = FCorrecteursArticles.size();
      DeclarerCorrecteurReference(correcteur.get());
      if (FCorrecteursArticles.size() > avant) FCorrecteurs.push_back(c);
    }
  }
  if (FDeclaration.AjouterVerifications) FDeclaration.AjouterVerifications(*this);
}

// The verifier keeps ownership of the corrector. Null for a field without one, which makes
// CorrigerReferencants give up the cascade.
ICorrecteurArticle* TVerificateurTableKS::CorrecteurDuChamp(const TInfoChamp* AChamp) const {
  const auto it = FCorrecteursArticles.find(AChamp);
  return it == FCorrecteursArticles.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------
// Base verifiers

TVerificateurTableKS* TVerificateurBaseCP::VerificateurNomme(const QString& ANom) const {
  for (TVerificateurTableKS* verificateur : FVerificateursKS)
    if (verificateur->Nom() == ANom) return verificateur;
  return nullptr;
}

void TVerificateurBaseCP::DeclarerVerificateursTables() { DeclarerVerificateurs(VerificateursBaseCP()); }

void TVerificateurBaseCP::DeclarerVerificateurs(const std::vector<TypeDeclarationVerificateurKS>& ADeclarations) {
  for (const TypeDeclarationVerificateurKS& declaration : ADeclarations) {
    // Every table of the lists is in a planning base; a smaller base (tests) skips the others.
    TXiClientServeur_* table = TableDeNomClasse(BaseXi(), QString::fromLatin1(declaration.ClasseTable));
    if (!table) continue;
    // Passing this gives the table verifier a way to the others, which a cascade needs to correct
    // rows of other tables.
    std::unique_ptr<TVerificateurTableKS> verificateur =
        NouveauVerificateurTable<TVerificateurTableKS>(BaseXi(), true, table, declaration, this);
    // Taken before the move: ownership goes to AjouterVerificateurTable, and FVerificateursKS only
    // observes.
    TVerificateurTableKS* v = verificateur.get();
    AjouterVerificateurTable(std::move(verificateur));
    FVerificateursKS.push_back(v);
  }
}

void TVerificateurBaseKS::DeclarerVerificateursTables() {
  TVerificateurBaseCP::DeclarerVerificateursTables();
  DeclarerVerificateurs(VerificateursBaseKS());
}

void TVerificateurBaseKS::DeclarerAutresVerificateurs() {
  TVerificateurBaseCP::DeclarerAutresVerificateurs();
  const char* const tables[] = {"TXiLettreEnvoyee", "TXiSMSEnvoye"};
  for (int i = 0; i < 2; ++i) {
    // The index picks the kind of message, 0 for letters and 1 for SMS, in step with the table
    // names above.
    std::vector<std::unique_ptr<TVerificationArticle>> verifications = VerificationsLettresEtSMS(i == 1);
    if (verifications.empty()) continue;
    TXiClientServeur_* table = TableDeNomClasse(BaseXi(), QString::fromLatin1(tables[i]));
    // The class must match exactly: a table found under this name but whose ClassName differs gets
    // no message checks.
    if (!table || table->ClassName() != QString::fromLatin1(tables[i])) continue;
    // The table's verifier must have been declared before this point, since the lookup raises
    // EListError for a table without one.
    TVerificateurTable* verificateur = GetVerificateurTable(table);
    for (auto& verification : verifications) verificateur->AjouterVerificationArticle(std::move(verification));
  }
}

std::vector<std::unique_ptr<TVerificationArticle>> TVerificateurBaseKS::VerificationsLettresEtSMS(bool ASMS) {
  return VerificationsIndividusDeMessages(ASMS);
}

KS_CLASSE_DEFINIE(TVerificationArticleKS)
KS_CLASSE_DEFINIE(TVerificationArticleKSCorrectionSuppression)
KS_CLASSE_DEFINIE(TVerificationArticleKSCorrectionModificationAvecNumero)
KS_CLASSE_DEFINIE(TVerificationArticleKSCorrectionModification)
KS_CLASSE_DEFINIE(TVerificateurTableKS)
KS_CLASSE_DEFINIE(TVerificateurBaseCP)
KS_CLASSE_DEFINIE(TVerificateurBaseKS)

}  // namespace ks
