/*
 * Shows simple messages through a stack of handlers, of which the top one does the work. The free
 * functions look for the published stack and forward the call to it; off the main thread, or with
 * no stack published, they return a fixed answer without showing anything. The stack forwards to
 * its top handler, so pushing one redirects later messages until it is popped. A published stack
 * that is empty is an error, not a case for the fixed answer: the call throws EListError.
 */
#include "core/application/MessagesSimples.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/ThreadPrincipal.h"

namespace ks {

KS_CHAINE_RESSOURCE(MessagesSimples, IndexHorsLimites, "Index de liste hors limites (-1)")
KS_CHAINE_RESSOURCE(MessagesSimples, GestionnaireAbsent, "Gestionnaire de messages absent")

int32_t ReponseParDefautMessageSimple(TypeMessageSimple AType) {
  // Types that only inform are answered OK; the others, questions among them, get No, so that
  // nothing is agreed to when nobody could be asked.
  switch (AType) {
    case TypeMessageSimple::tmsInformation:
    case TypeMessageSimple::tmsErreur:
    case TypeMessageSimple::tmsAssistant:
      return ResultatModalOK;
    default:
      return ResultatModalNon;
  }
}

// ---------------------------------------------------------------------------

TPileGestionMessageSimple::TPileGestionMessageSimple(IGestionMessageSimple* APremier) : TObjetInterfacable(true) {
  // A null first handler is accepted here and gives an empty stack, whereas Empiler throws on
  // null.
  if (APremier) Empiler(APremier);
}

Ptr<IGestionMessageSimple> TPileGestionMessageSimple::Sommet() const {
  if (FPile.empty()) throw EListError(MessagesSimples_RS_IndexHorsLimites());
  // Returned by value, not as a reference into the vector: a handler may push or pop while it
  // shows its message, and that would leave such a reference dangling.
  return FPile.back();
}

int32_t TPileGestionMessageSimple::AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                                   TypeMessageSimple AType, TypeBoutonsMessage ABoutons,
                                                   QObject* AControle, bool AAjusterLargeur, bool ALibererApres,
                                                   uint8_t AOptionCaseACocher) {
  return Sommet()->AfficherMessage(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, AAjusterLargeur,
                                   ALibererApres, AOptionCaseACocher);
}

int32_t TPileGestionMessageSimple::AfficherMessageTemporise(bool AAfficher, const QString& ATexte,
                                                            const QString& ATitre, TypeMessageSimple AType,
                                                            TypeBoutonsMessage ABoutons, QObject* AControle,
                                                            bool AAjusterLargeur, bool ALibererApres,
                                                            uint8_t AOptionCaseACocher, uint32_t ADelaiMs) {
  return Sommet()->AfficherMessageTemporise(AAfficher, ATexte, ATitre, AType, ABoutons, AControle,
                                            AAjusterLargeur, ALibererApres, AOptionCaseACocher, ADelaiMs);
}

// Answers for the stack itself, without asking the top handler, so it works on an empty stack too.
bool TPileGestionMessageSimple::GetOption() { return false; }

void TPileGestionMessageSimple::Empiler(IGestionMessageSimple* AGestion) {
  // Refused at once, so that Sommet never gives a null handler to the forwarding methods.
  if (!AGestion) throw EListError(MessagesSimples_RS_GestionnaireAbsent());
  FPile.emplace_back(AGestion);
}

void TPileGestionMessageSimple::Depiler() {
  if (FPile.empty()) throw EListError(MessagesSimples_RS_IndexHorsLimites());
  // Released after it left the stack: its release may call back into it.
  Ptr<IGestionMessageSimple> sommet = std::move(FPile.back());
  FPile.pop_back();
}

void TPileGestionMessageSimple::Destroy() {
  // The handlers move to a local vector before they are released, so a handler that calls back
  // during its release finds an empty stack, not one being cleared. The inherited Destroy comes
  // last, while the members are no longer needed.
  std::vector<Ptr<IGestionMessageSimple>> pile;
  pile.swap(FPile);
  pile.clear();
  TObjetInterfacable::Destroy();
}

// ---------------------------------------------------------------------------

namespace {

// The published stack; nil off the main thread (the dictionary is not asked)
// and when none is published.
Ptr<IPileGestionMessageSimple> TrouverGestion() {
  Ptr<IPileGestionMessageSimple> pile;
  // The thread test comes first and short-circuits the lookup; in both failing cases the pointer
  // stays null, which is what the callers test.
  if (EstThreadPrincipal()) TSingletonDictionnaireExtensions::TryGetParTypeInfo(pile);
  return pile;
}

constexpr TypeBoutonsMessage BoutonsOuiNon{TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon};
// The single button of information and error messages is the cancel one.
constexpr TypeBoutonsMessage BoutonFermer{TypeBoutonMessage::bmAnnuler};

}  // namespace

int32_t AfficherMessageSimple(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                              TypeBoutonsMessage ABoutons, QObject* AControle, bool AAjusterLargeur,
                              bool ALibererApres, uint8_t AOptionCaseACocher) {
  // Held for the whole call, so the stack stays referenced while the message is shown, even if it
  // is withdrawn from the dictionary meanwhile.
  const Ptr<IPileGestionMessageSimple> gestion = TrouverGestion();
  if (!gestion) return ReponseParDefautMessageSimple(AType);
  return gestion->AfficherMessage(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, AAjusterLargeur,
                                  ALibererApres, AOptionCaseACocher);
}

// With no stack to ask, the answer is ResultatModalNon: a caller that tests for yes does nothing
// in a worker thread.
int32_t AfficherQuestionOuiNon(const QString& ATexte, const QString& ATitre) {
  return AfficherMessageSimple(true, ATexte, ATitre, TypeMessageSimple::tmsQuestion, BoutonsOuiNon, nullptr, false,
                               true, 0);
}

// With no stack to ask, the text is dropped and the answer is ResultatModalOK, the same as for
// AfficherErreur, so the result does not prove that the message was seen.
int32_t AfficherInformation(const QString& ATexte, const QString& ATitre) {
  return AfficherMessageSimple(true, ATexte, ATitre, TypeMessageSimple::tmsInformation, BoutonFermer, nullptr,
                               false, true, 0);
}

int32_t AfficherErreur(const QString& ATexte, const QString& ATitre) {
  return AfficherMessageSimple(true, ATexte, ATitre, TypeMessageSimple::tmsErreur, BoutonFermer, nullptr, false,
                               true, 0);
}

int32_t AfficherErreurSansTitre(const QString& ATexte) { return AfficherErreur(ATexte, QString()); }

int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre,
                                 TypeMessageSimple AType, TypeBoutonsMessage ABoutons, QObject* AControle,
                                 bool AAjusterLargeur, bool ALibererApres, uint8_t AOptionCaseACocher,
                                 uint32_t ADelaiMs) {
  const Ptr<IPileGestionMessageSimple> gestion = TrouverGestion();
  // Unlike AfficherMessageSimple, the type plays no part here: even an information message gives
  // ResultatModalAucun, which tells the caller that no button was chosen.
  if (!gestion) return ResultatModalAucun;
  return gestion->AfficherMessageTemporise(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, AAjusterLargeur,
                                           ALibererApres, AOptionCaseACocher, ADelaiMs);
}

KS_CLASSE_DEFINIE(TPileGestionMessageSimple)

}  // namespace ks
