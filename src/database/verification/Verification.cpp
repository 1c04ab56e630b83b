/*
 * Checks the tables of an in-memory base, can correct what fails, and gathers the findings as text
 * in a single error per pass, null when nothing was found. Checks and correctors are registered on
 * a table's verifier, which binds them to its base and table. The reference pass lists the records
 * with invalid references, and the specific pass takes such a list to skip them, then runs the
 * record checks and after them the table checks. The per-run options carry the stop flag, the
 * continue flag and the count of corrections that steer these loops. Reports travel as stable
 * idents, not record numbers.
 */
#include "database/verification/Verification.h"

#include <algorithm>
#include <utility>

#include "core/application/BouclePrincipale.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/InfosChamps.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/donnees/NetXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// The placeholders are filled by position, so a reworded text must keep their kinds and order.
// LigneArticle, for instance, takes the check's class, the table's class, the record number and
// then the text.
KS_CHAINE_RESSOURCE(Verification, RapportIntrouvable, "Rapport de vérification introuvable : %s")
KS_CHAINE_RESSOURCE(Verification, TableSansPersistance, "Table sans persistance : %s")
KS_CHAINE_RESSOURCE(Verification, SuppressionEffectuee, "Suppression article effectuée")
KS_CHAINE_RESSOURCE(Verification, SuppressionImpossible, "Suppression article impossible (%s)")
KS_CHAINE_RESSOURCE(Verification, ModificationEffectuee, "Modification article effectuée")
KS_CHAINE_RESSOURCE(Verification, ModificationImpossible, "Modification article impossible (%s)")
KS_CHAINE_RESSOURCE(Verification, ModificationNumeroInvalide, "Modification article impossible - Numero invalide")
KS_CHAINE_RESSOURCE(Verification, ExceptionTest, "EXCEPTION SUR TEST VÉRIFICATEUR : ")
KS_CHAINE_RESSOURCE(Verification, ExceptionCorrection, "EXCEPTION SUR CORRECTION VÉRIFICATEUR : ")
KS_CHAINE_RESSOURCE(Verification, CorrectionSansEffet, "Correction sans effet après %d tentatives")
KS_CHAINE_RESSOURCE(Verification, LigneArticle, "%s>%s>%d> %s¤")
KS_CHAINE_RESSOURCE(Verification, SeparateurTable, "---------------------------")
KS_CHAINE_RESSOURCE(Verification, EnteteTable, "TABLE ")
KS_CHAINE_RESSOURCE(Verification, ArticleNumero, "Article numéro %d : ")
KS_CHAINE_RESSOURCE(Verification, LigneCorrection, "   %s - %s")
KS_CHAINE_RESSOURCE(Verification, LigneExceptionCorrection, "   %s - Exception sur correction = %s")
KS_CHAINE_RESSOURCE(Verification, ArticleNonVerifie,
                    "%s - Article n°%d non vérifié à cause d'erreurs de référencements")

namespace verification {

const QString cFinLigneVerification = QStringLiteral("\r\n");

// One common bit is enough: a mask of several bits answers True as soon as one of them is set.
bool OptionVerif(uint8_t AOptions, uint8_t ABit) { return (AOptions & ABit) != 0; }

// The table-level counters of the per-run options, from any options.
TOptionsVerificationArticle* OptionsArticle(IOptionsVerification* AOptions) {
  // Null when AOptions is null or of another class, which is why the default Corriger methods test
  // the answer before lowering the flag.
  return dynamic_cast<TOptionsVerificationArticle*>(AOptions);
}

Ptr<IErreur> ErreurVerification(const QString& AMessage) { return Nouveau<TErreur>(AMessage); }

// After a failed test that neither stopped the run nor raised: True when a
// correction is to be tried, the count of corrections then one more. Without
// cOptionVerifCorriger the check is done (its continue flag goes down); once
// the corrections ran out the check is given up with a line saying so,
// rather than loop for ever on a correction that changes nothing.
bool CorrectionSuivante(TOptionsVerificationArticle* AOptions, QString& ATexte) {
  if (!OptionVerif(AOptions->GetOptions(), cOptionVerifCorriger)) {
    AOptions->FContinuer = false;
    return false;
  }
  // The limit is tested before the count goes up, so exactly cNbMaxCorrectionsVerification
  // corrections can be tried. The failed test after the last of them ends here, and the line gives
  // that count.
  if (AOptions->FCorrections >= cNbMaxCorrectionsVerification) {
    Ptr<IErreur> sansEffet = ErreurVerification(Format(Verification_RS_CorrectionSansEffet(), AOptions->FCorrections));
    TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(ATexte, sansEffet);
    return false;
  }
  ++AOptions->FCorrections;
  return true;
}

}  // namespace verification

// Polled by VerifierSpecifiques between records, so that a long check can give way to messages
// waiting in the main loop.
bool MessageEnAttenteVerification() { return !TBouclePrincipale::FileVide(); }

void DeclarerMetaInfoVerification() { TRapportVerificationListeNumeros::Class().DeclarerMetaInfoClasse(); }

// ---------------------------------------------------------------------------
// Reports

void TRapportVerificationListeNumeros::Consolider() {
  // Built aside, then swapped in. With numbers 5, 3, 5, 9 and no record 9 in the table, the list
  // becomes 3, 5; without a table it becomes empty.
  TCardinalDynArray numeros;
  numeros.reserve(FNumeros.size());
  for (uint32_t n : FNumeros)
    if (FXi && FXi->ArticleExiste(n)) numeros.push_back(n);
  std::sort(numeros.begin(), numeros.end());
  // std::unique only drops equal neighbours, so the sort has to come first.
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  FNumeros = std::move(numeros);
}

void TRapportVerificationListeNumeros::Serialiser(IFormatter* AFormateur,
                                                  const TCustomFormatSerialisationClass& AFormat) {
  // The inherited part comes first, as in Deserialiser. Without a table that has a persistence the
  // method raises, since the stream names the table through it; a null FXi ends up there too.
  TRapportVerification::Serialiser(AFormateur, AFormat);
  auto* table = dynamic_cast<TXiClientServeur_*>(FXi);
  const Ptr<IPersistanceXi> persistance = table ? table->GetPersistance() : Ptr<IPersistanceXi>();
  if (!persistance)
    throw Exception(Format(Verification_RS_TableSansPersistance(), FXi ? FXi->ClassName() : QStringLiteral("nil")));
  // Every ident is looked up before anything is written.
  TCardinalDynArray idents;
  idents.reserve(FNumeros.size());
  for (uint32_t n : FNumeros) {
    // Number 0 is no record: it would be written as ident 0, which names none.
    if (n == 0) throw EExceptionArticleInexistant(table, n);
    idents.push_back(table->IdentDepuisNumeroExistant(n));
  }
  // Written after all the lookups, so an unknown number raises before the name or the count is in
  // the stream. Deserialiser reads the same order: name, signed count, then one cardinal per
  // ident.
  AFormateur->EcrireString(persistance->Nom());
  AFormateur->EcrireInteger(int32_t(idents.size()));
  for (uint32_t ident : idents) AFormateur->EcrireCardinal(ident);
}

void TRapportVerificationListeNumeros::Deserialiser(IFormatter* AFormateur,
                                                    const TCustomFormatSerialisationClass& AFormat) {
  // FXi and FNumeros are assigned together at the very end: a failed read, an unknown name or an
  // unknown ident leaves both as they were, though the inherited part has already been read.
  TRapportVerification::Deserialiser(AFormateur, AFormat);
  QString nom;
  if (AFormateur->LireString(nom) < 0) return;
  const Ptr<IContexteSerialisation> contexte = Supports<IContexteSerialisation>(AFormateur->GetContexteSerialisation());
  if (!contexte) throw EIntfCastError();
  // The name is looked up in the context carried by the formatter, so the table's descriptor must
  // be registered there under the name that Serialiser took from the persistence. Another kind of
  // object, or a descriptor without a table, raises.
  auto* descripteur = dynamic_cast<TNetXi*>(contexte->GetObjet(nom));
  if (!descripteur || !descripteur->Table()) throw EInvalidCast();
  TXiClientServeur_* table = descripteur->Table();
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0) return;
  // An ident takes 4 bytes, so a count of 3 needs 12 more. The product is made in 64 bits:
  // 1073741824 times 4 would not fit in 32. The test stands before the reserve, so a corrupt count
  // cannot ask for a huge allocation.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * 4)) {
    if (AFormateur->GetAvecExceptions()) throw EReadError(Exception_RS_ErreurLectureFlux());
    return;
  }
  TCardinalDynArray numeros;
  numeros.reserve(size_t(nombre));
  for (int32_t i = 0; i < nombre; ++i) {
    uint32_t ident = 0;
    if (AFormateur->LireCardinal(ident) < 0) return;
    // Ident 0 is no record's: refused like any unknown ident, never read as number 0.
    if (ident == 0) throw EExceptionArticleInexistant(table, ident);
    // The ident is turned into the number that the record has in this table, which may differ from
    // its number where the report was written.
    numeros.push_back(table->NumeroDepuisIdentExistant(ident));
  }
  FXi = table;
  FNumeros = std::move(numeros);
}

// ---------------------------------------------------------------------------
// Options

TImplOptionsVerification::TImplOptionsVerification(uint8_t AOptions, TRapportsVerification ARapports)
    : TObjetInterfacable(true), FOptions(AOptions) {
  // Without reports the option bits stay exactly as given and no index is made; GetRapport then
  // answers null, even if the caller set cOptionVerifAvecRapports.
  if (ARapports.empty()) return;
  // The index holds plain pointers, kept alive by FRapports, so the two must change together. Two
  // reports of the same name raise before either member is set.
  auto parNom = std::make_unique<std::map<QString, TRapportVerification*>>();
  for (const Ptr<TRapportVerification>& rapport : ARapports)
    if (!parNom->emplace(rapport->Nom(), rapport.get()).second) throw EListError(Exception_RS_DoublonsNonAutorises());
  FRapportsParNom = std::move(parNom);
  FRapports = std::move(ARapports);
  FOptions |= cOptionVerifAvecRapports;
}

Ptr<TRapportVerification> TImplOptionsVerification::GetRapport(const QString& ANom) {
  // Null means that the run has no reports at all; asking a run that has some for a name it lacks
  // raises instead.
  if (!verification::OptionVerif(FOptions, cOptionVerifAvecRapports) || !FRapportsParNom) return {};
  const auto it = FRapportsParNom->find(ANom);
  if (it == FRapportsParNom->end()) throw EListError(Format(Verification_RS_RapportIntrouvable(), ANom));
  return Ptr<TRapportVerification>(it->second);
}

Ptr<IOptionsVerification> CreerOptionsVerification(uint8_t AOptions, TRapportsVerification ARapports) {
  return Nouveau<TImplOptionsVerification>(AOptions, std::move(ARapports));
}

// ---------------------------------------------------------------------------
// Correctors

bool TCorrecteurArticle::Accepter(TBaseXi* ABaseXi, TXiClientServeur_* AXi) {
  // The base and table are stored even when the corrector is then refused. A field already known
  // is kept, and the search by name is skipped.
  FBaseXi = ABaseXi;
  FXi = AXi;
  if (FChamp) return true;
  const TInfosChamps* champs = AXi ? AXi->GetInfosChamps() : nullptr;
  TInfoChamp* champ = champs ? champs->GetInfoChamp(FNomChamp) : nullptr;
  // Only an unsigned 32-bit field is accepted, because TCorrecteurModification writes a whole
  // cardinal at the field's offset: in a narrower field the write would spill over its neighbours.
  if (!champ || !champ->FTypeInfo || champ->FTypeKind != TTypeKind::tkInteger ||
      champ->FTypeInfo->OrdType != TOrdType::otULong)
    return false;
  FChamp = champ;
  return true;
}

Ptr<IResultat> TCorrecteurSuppression::Corriger(uint32_t ANumeroArticle) {
  // Success and failure both answer a TErreur, and only the message tells them apart. The caller
  // puts that message in its text, so the answer must not be read as a failure flag.
  try {
    FXi->SupprimerArticle(ANumeroArticle);
  } catch (const Exception& e) {
    return Nouveau<TErreur>(Format(Verification_RS_SuppressionImpossible(), e.Message()));
  }
  return Nouveau<TErreur>(Verification_RS_SuppressionEffectuee());
}

Ptr<IResultat> TCorrecteurModification::Corriger(uint32_t ANumeroArticle) {
  // No data means that the record is gone or the number is wrong, which gives a message rather
  // than an exception. A corrector never accepted has no field and ends here too.
  const void* actuel = FXi && FChamp ? FXi->GetDonneesArticle(ANumeroArticle) : nullptr;
  if (!actuel) return Nouveau<TErreur>(Verification_RS_ModificationNumeroInvalide());
  // The new value goes into a copy of the whole record, and the table only sees it through
  // ModifierArticle. If that raises, the copy is dropped and the reason becomes the message.
  TTamponRecord copie(*FXi);
  FXi->Description().Copier(actuel, copie.Record());
  EcrireCardinalA(copie.Record(), FChamp->FOffset, FValeur);
  try {
    FXi->ModifierArticle(ANumeroArticle, copie.Record());
  } catch (const Exception& e) {
    return Nouveau<TErreur>(Format(Verification_RS_ModificationImpossible(), e.Message()));
  }
  return Nouveau<TErreur>(Verification_RS_ModificationEffectuee());
}

// ---------------------------------------------------------------------------
// Checks

Ptr<IErreur> TVerificationUnitaire::GenerationErreurStandard(const QString& AInfos, uint32_t) {
  return verification::ErreurVerification(AInfos);
}

// AjouterVerificationArticle and AjouterVerificationTable call this before they keep the check;
// SuppressionArticle and ModificationArticle go through FXiObj and cannot work earlier.
void TVerificationUnitaire::Init(TBaseXi* ABaseXi, TXiClientServeur_* AXi) {
  FBaseXi = ABaseXi;
  FXiObj = AXi;
}

Ptr<IErreur> TVerificationUnitaire::SuppressionArticle(uint32_t ANumeroArticle) {
  // Like the correctors, answers an error in both cases: a check that returns it from Corriger
  // gets the outcome written in the report, whether the deletion worked or not.
  try {
    FXiObj->SupprimerArticle(ANumeroArticle);
  } catch (const Exception& e) {
    return verification::ErreurVerification(Format(Verification_RS_SuppressionImpossible(), e.Message()));
  }
  return verification::ErreurVerification(Verification_RS_SuppressionEffectuee());
}

Ptr<IErreur> TVerificationUnitaire::ModificationArticle(uint32_t ANumeroArticle, const void* ARecord) {
  try {
    FXiObj->ModifierArticle(ANumeroArticle, ARecord);
  } catch (const Exception& e) {
    return verification::ErreurVerification(Format(Verification_RS_ModificationImpossible(), e.Message()));
  }
  return verification::ErreurVerification(Verification_RS_ModificationEffectuee());
}

void TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(QString& AStrErreur, Ptr<IErreur>& AErreurFille) {
  if (!AErreurFille) return;
  // The line end goes between texts only: adding "B" to "A" gives two lines, while adding it to an
  // empty text gives no blank first line.
  if (!AStrErreur.isEmpty()) AStrErreur += verification::cFinLigneVerification;
  AStrErreur += MessageResultatComplet(AErreurFille.get(), false, verification::cFinLigneVerification);
  // Cleared so that the caller's loop can reuse the variable without adding the same message
  // twice.
  AErreurFille = nullptr;
}

Ptr<IErreur> TVerificationArticle::GenerationErreurStandard(const QString& AInfos, uint32_t ANumeroArticle) {
  // Number 0 is no record, so no error is made for it, and a Tester that returns this answer
  // counts as passed.
  if (ANumeroArticle == 0) return {};
  return TVerificationUnitaire::GenerationErreurStandard(AInfos, ANumeroArticle);
}

Ptr<IErreur> TVerificationArticle::Tester(uint32_t, IOptionsVerification*) { return {}; }

Ptr<IErreur> TVerificationArticle::Corriger(uint32_t, IOptionsVerification* AOptions) {
  // Nothing was corrected, so the flag goes down to end the caller's loop; left up, the same test
  // would fail again until the corrections ran out.
  if (TOptionsVerificationArticle* options = verification::OptionsArticle(AOptions)) options->FContinuer = false;
  return {};
}

Ptr<IErreur> TVerificationTable::Tester(IOptionsVerification*) { return {}; }

Ptr<IErreur> TVerificationTable::Corriger(IOptionsVerification* AOptions) {
  // Same rule as for records: a table check without a correction of its own is tested once.
  if (TOptionsVerificationArticle* options = verification::OptionsArticle(AOptions)) options->FContinuer = false;
  return {};
}

void TVerificationArticles::VerifierLArticleNumero(TVerificationArticle* AVerificateur, uint32_t ANumeroArticle,
                                                   QString& AStrErreur, TOptionsVerificationArticle* AOptions) {
  // Test, correct, test again, until the test passes or a stop applies. When the first correction
  // works, the texts of the failed test and of the correction are kept, and the second test
  // answers null and ends the loop.
  const uint8_t options = AOptions->GetOptions();
  AOptions->FCorrections = 0;
  AOptions->FContinuer = true;
  QString texte;
  while (AOptions->FContinuer) {
    // Looked at on every turn, because the correction just made may have deleted the record, and
    // the check itself may have asked to stop.
    if (AOptions->GetArret() || !AVerificateur->XiObj()->ArticleExiste(ANumeroArticle)) break;
    Ptr<IErreur> erreur;
    bool exceptionAuTest = false;
    try {
      erreur = AVerificateur->Tester(ANumeroArticle, AOptions);
    } catch (const Exception& e) {
      erreur = verification::ErreurVerification(Verification_RS_ExceptionTest() + e.Message());
      exceptionAuTest = true;
    }
    if (!erreur) break;
    TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(texte, erreur);
    // Tested before the exception case, so with cOptionVerifArret a test that raised also stops
    // the whole run.
    if (verification::OptionVerif(options, cOptionVerifArret)) {
      AOptions->SetArret(true);
      break;
    }
    // A test that raised tells nothing about the record, so no correction is tried on it.
    if (exceptionAuTest) break;
    if (!verification::CorrectionSuivante(AOptions, texte)) break;
    try {
      erreur = AVerificateur->Corriger(ANumeroArticle, AOptions);
    } catch (const Exception& e) {
      erreur = verification::ErreurVerification(Verification_RS_ExceptionCorrection() + e.Message());
      // The exception's text is still added below; the lowered flag then keeps the loop from
      // testing again.
      AOptions->FContinuer = false;
    }
    TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(texte, erreur);
  }
  // A record that passes leaves AStrErreur untouched. Otherwise all its texts go into one entry,
  // ended by the sign that LigneArticle carries.
  if (texte.isEmpty()) return;
  if (!AStrErreur.isEmpty()) AStrErreur += verification::cFinLigneVerification;
  AStrErreur += Format(Verification_RS_LigneArticle(), AVerificateur->ClassName(),
                       AVerificateur->XiObj()->ClassName(), ANumeroArticle, texte);
}

// ---------------------------------------------------------------------------
// The verifier of one table

TVerificateurTable::~TVerificateurTable() = default;

// The correctors are emptied with the checks: a corrector declared again for a field still in the
// map would raise as a duplicate.
void TVerificateurTable::Initialiser() {
  FVerificateursArticles.clear();
  FVerificateursTable.clear();
  FCorrecteursArticles.clear();
}

QString TVerificateurTable::GetClassXi() const { return FXiObj->ClassName(); }

void TVerificateurTable::AjouterVerificationArticle(std::unique_ptr<TVerificationArticle> AVerificationArticle) {
  // Bound before the move, which leaves the parameter empty. Checks run in the order in which they
  // were added.
  AVerificationArticle->Init(FBaseXi, FXiObj);
  FVerificateursArticles.push_back(std::move(AVerificationArticle));
}

void TVerificateurTable::AjouterVerificationTable(std::unique_ptr<TVerificationTable> AVerificationTable) {
  AVerificationTable->Init(FBaseXi, FXiObj);
  FVerificateursTable.push_back(std::move(AVerificationTable));
}

void TVerificateurTable::DeclarerCorrecteurReference(ICorrecteurArticle* ACorrecteur) {
  const Ptr<ICorrecteurArticle> correcteur(ACorrecteur);  // dropped here when refused
  // Accepter comes first because it finds the field that serves as key below. A refusal is silent,
  // whereas a second accepted corrector for the same field raises.
  if (!correcteur->Accepter(FBaseXi, FXiObj)) return;
  if (!FCorrecteursArticles.emplace(correcteur->GetChamp(), correcteur).second)
    throw EListError(Exception_RS_DoublonsNonAutorises());
}

Ptr<IErreur> TVerificateurTable::VerifierReferencements(IOptionsVerification* AOptions,
                                                        TArticlesEnErreur* AArticlesEnErreur) {
  if (!AOptions) return {};
  const uint8_t options = AOptions->GetOptions();
  QString texte;
  TCardinalDynArray enErreur;
  // The numbers are taken first: a correction may delete the record it corrects.
  for (uint32_t numero : FXiObj->GetNumerosArticles()) {
    // Read again for each number, as the record may have gone since the list was taken.
    const void* record = FXiObj->GetDonneesArticle(numero);
    if (!record) continue;
    const TReferencements invalides = FXiObj->ReferencementsInvalides(record);
    if (invalides.empty()) continue;
    // Noted before any correction, so a record that is then repaired stays in the list, and
    // VerifierSpecifiques skips it if given that list.
    if (AArticlesEnErreur) enErreur.push_back(numero);
    // The table's heading is written once, with the first faulty record; a table without fault
    // gives no text and a null answer.
    if (texte.isEmpty())
      texte = Verification_RS_SeparateurTable() + verification::cFinLigneVerification + Verification_RS_EnteteTable() +
              GetClassXi() + verification::cFinLigneVerification + Verification_RS_SeparateurTable() + verification::cFinLigneVerification;
    QString references;
    if (OptionsLibrairies.debug) {
      references = QStringLiteral(" :");
      for (size_t i = 0; i < invalides.size(); ++i)
        references += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + invalides[i]->ToString();
    }
    texte += Format(Verification_RS_ArticleNumero(), numero) + references + verification::cFinLigneVerification;
    // Stopping wins over correcting: with both bits set, the first faulty record is reported and
    // left as it is.
    if (verification::OptionVerif(options, cOptionVerifArret)) {
      AOptions->SetArret(true);
      break;
    }
    if (!verification::OptionVerif(options, cOptionVerifCorriger) || FCorrecteursArticles.empty()) continue;
    for (TReferencement* reference : invalides) {
      // A deleting corrector may have removed the record on an earlier reference, which leaves
      // nothing to correct for the next ones.
      if (!FXiObj->ArticleExiste(numero)) break;
      const auto it = FCorrecteursArticles.find(reference->Champ());
      if (it == FCorrecteursArticles.end()) continue;
      try {
        // Each invalid reference gets one correction at most, with no new test after it, unlike
        // the loops of the specific checks. An exception becomes a line of text and the next
        // reference is still handled.
        const Ptr<IResultat> resultat = it->second->Corriger(numero);
        texte += Format(Verification_RS_LigneCorrection(), reference->ToString(),
                        resultat ? resultat->GetMessage() : QString());
      } catch (const Exception& e) {
        texte += Format(Verification_RS_LigneExceptionCorrection(), reference->ToString(), e.Message());
      }
      texte += verification::cFinLigneVerification;
    }
  }
  if (AArticlesEnErreur && !enErreur.empty()) {
    // The entry is only created when there is something to add, and it merges with earlier
    // findings: 2, 5 joined by 5, 7 gives 2, 5, 7.
    TCardinalDynArray& liste = (*AArticlesEnErreur)[GetClassXi()];
    liste.insert(liste.end(), enErreur.begin(), enErreur.end());
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  }
  if (texte.isEmpty()) return {};
  return verification::ErreurVerification(texte);
}

// The same test and correct loop as for a record, once per table check, but an exception from
// Tester or Corriger goes on to the caller. The answer is True only when cOptionVerifArret ended
// the run.
bool TVerificateurTable::VerifierTable(TOptionsVerificationArticle* AOptions, QString& ATexte) {
  const uint8_t options = AOptions->GetOptions();
  for (const auto& verificateur : FVerificateursTable) {
    AOptions->FCorrections = 0;
    AOptions->FContinuer = true;
    while (AOptions->FContinuer && !AOptions->GetArret()) {
      Ptr<IErreur> erreur = verificateur->Tester(AOptions);
      if (!erreur) break;
      TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(ATexte, erreur);
      if (verification::OptionVerif(options, cOptionVerifArret)) {
        AOptions->SetArret(true);
        break;
      }
      if (!verification::CorrectionSuivante(AOptions, ATexte)) break;
      erreur = verificateur->Corriger(AOptions);
      TVerificationUnitaire::ChainerErreurEtDetruireErreurFille(ATexte, erreur);
    }
    if (AOptions->GetArret() && verification::OptionVerif(options, cOptionVerifArret)) return true;
  }
  return false;
}

Ptr<IErreur> TVerificateurTable::VerifierSpecifiques(IOptionsVerification* AOptions,
                                                     const TCardinalDynArray& AArticlesEnErreur) {
  if ((FVerificateursArticles.empty() && FVerificateursTable.empty()) || !AOptions) return {};
  const uint8_t options = AOptions->GetOptions();
  // Options without a single bit mean no specific check at all, not a check without corrections.
  if (options == 0) return {};
  // A sorted copy: the binary search below needs the order, and the caller's list is const and may
  // come unsorted.
  TCardinalDynArray aIgnorer = AArticlesEnErreur;
  std::sort(aIgnorer.begin(), aIgnorer.end());
  const Ptr<TOptionsVerificationArticle> optionsArticle =
      Nouveau<TOptionsVerificationArticle>(options, AOptions->GetRapports());
  QString texte;
  bool finDeTout = false;
  if (!FVerificateursArticles.empty()) {
    // Timing is optional. The counters restart at zero here, so ChercherCoutMaximum reads the
    // costs of the latest timed run.
    const bool cout = OptionsLibrairies.database.coutVerificateurs;
    if (cout)
      for (const auto& verificateur : FVerificateursArticles) verificateur->FTickCount = 0;
    int32_t appels = 0;
    for (uint32_t numero : FXiObj->GetNumerosArticles()) {
      // The numbers were listed before the loop, and a correction on one record may have deleted
      // another.
      if (!FXiObj->ArticleExiste(numero)) continue;
      // A record with invalid references is not given to the specific checks; a line says so, lest
      // its absence pass for success.
      if (std::binary_search(aIgnorer.begin(), aIgnorer.end(), numero)) {
        texte += Format(Verification_RS_ArticleNonVerifie(), ClassName(), numero) + verification::cFinLigneVerification;
        continue;
      }
      // The stop flag is lowered for each record: raised without cOptionVerifArret, it only ends
      // the remaining checks of that record. With the bit it ends everything, table checks
      // included.
      optionsArticle->SetArret(false);
      for (const auto& verificateur : FVerificateursArticles) {
        const uint32_t debut = cout ? Horloge().Ticks() : 0;
        TVerificationArticles::VerifierLArticleNumero(verificateur.get(), numero, texte, optionsArticle.get());
        if (cout) verificateur->FTickCount += Horloge().Ticks() - debut;
        ++appels;
        if (optionsArticle->GetArret()) {
          finDeTout = verification::OptionVerif(options, cOptionVerifArret);
          break;
        }
      }
      // Lowering FContinuerArticles ends the walk through the records, but the table checks below
      // still run.
      if (finDeTout || !optionsArticle->FContinuerArticles) break;
      // The message queue is only looked at between two records, once more calls than the limit
      // were made since the last look. A waiting message ends the walk unless the run corrects or
      // is forced; the table checks still follow.
      if (appels > cNbAppelsVerificationEntreInterruptions) {
        appels = 0;
        if (MessageEnAttenteVerification() && !verification::OptionVerif(options, cOptionVerifCorriger) &&
            !verification::OptionVerif(options, cOptionVerifForcee))
          break;
      }
    }
  }
  if (!finDeTout) VerifierTable(optionsArticle.get(), texte);
  if (texte.isEmpty()) return {};
  return verification::ErreurVerification(texte);
}

void TVerificateurTable::ChercherCoutMaximum(TVerificationArticle*& AVerificateur, uint32_t& AValeurMax,
                                             int32_t& ARang) const {
  // AValeurMax is both the bar to beat and the answer, so one search can go on over several
  // verifiers; the caller sets the starting values. The comparison is strict: costs 4, 9, 9 from a
  // bar of 0 give rank 1, and from a bar of 9 change nothing.
  for (size_t i = 0; i < FVerificateursArticles.size(); ++i) {
    TVerificationArticle* verificateur = FVerificateursArticles[i].get();
    if (verificateur->FTickCount > AValeurMax) {
      AVerificateur = verificateur;
      AValeurMax = verificateur->FTickCount;
      ARang = int32_t(i);
    }
  }
}

KS_CLASSE_DEFINIE(TRapportVerification)
KS_CLASSE_DEFINIE(TRapportVerificationListeNumeros)
KS_CLASSE_DEFINIE(TImplOptionsVerification)
KS_CLASSE_DEFINIE(TOptionsVerificationArticle)
KS_CLASSE_DEFINIE(TCorrecteurArticle)
KS_CLASSE_DEFINIE(TCorrecteurSuppression)
KS_CLASSE_DEFINIE(TCorrecteurModification)
KS_CLASSE_DEFINIE(TVerificationUnitaire)
KS_CLASSE_DEFINIE(TVerificationArticle)
KS_CLASSE_DEFINIE(TVerificationTable)
KS_CLASSE_DEFINIE(TVerificationArticles)
KS_CLASSE_DEFINIE(TVerificateurTable)

}  // namespace ks
