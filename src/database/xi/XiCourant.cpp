/*
 * Keeps a table's current record in step with its positionings and changes. Positioning by number,
 * rank or key ends in Charger, which copies the record into the window and leaves 0, 1 or 2 both
 * in the table's status and in a thread-local result. Callers set FIndexCourant before Charger,
 * because it reads that index to choose between 1 and 2. The table's overrides run the inherited
 * change first, then bring the manager into line with what the table now holds.
 */
#include "database/xi/XiCourant.h"

#include <algorithm>

namespace ks {

namespace {
// Starts at 0 in a new thread, so a thread that has done nothing yet reads "no current article".
thread_local int32_t ResultatThread = 0;

void Publier(int32_t AResultat) { ResultatThread = AResultat; }

// The creation order has no key: a positioning through it cannot find a different one.
bool AUneCle(const TIndexXi* AIndex) { return !AIndex->InheritsFrom(TIndexCreation_::Class()); }
}  // namespace

int32_t ResultatDerniereOperationXi() { return ResultatThread; }

// --- the stack ------------------------------------------------------------------------

void TypePile::Empiler(uint32_t ANumero) {
  // A full stack of 10 grows to 10 + 5 + 1 = 16; the plus one lets even a size of 0 grow.
  if (std::size_t(FCount) == FItems.size()) FItems.resize(FItems.size() + FItems.size() / 2 + 1);
  FItems[std::size_t(FCount++)] = ANumero;
}

bool TypePile::Depiler(uint32_t& ANumero) {
  if (FCount == 0) return false;
  ANumero = FItems[std::size_t(--FCount)];
  return true;
}

// --- the manager ----------------------------------------------------------------------

bool TGestionCourant_::Charger(uint32_t ANumero) {
  FNumeroArticleCourant = ANumero;
  const void* record = FXi->GetDonneesArticle(ANumero);
  int32_t resultat = 0;
  if (record) {
    // The comparison has to come before Copier: the window still holds the key sought, and once
    // the copy is made the two keys can no longer differ. With "c" in the window and "d" found,
    // the result is 2.
    resultat = FIndexCourant && AUneCle(FIndexCourant) && FIndexCourant->Comparer(FPointeurFenetre, record, 0) != 0
                   ? 2
                   : 1;
    FXi->Description().Copier(record, FPointeurFenetre);
  } else {
    // An article that has gone is not remembered: a later reload finds 0, not the old number.
    FNumeroArticleCourant = 0;
    FXi->ViderDonnees(FPointeurFenetre);
  }
  FXi->DefinirStatut(resultat);
  Publier(resultat);
  return record != nullptr;
}

void TGestionCourant_::Quitter() {
  FNumeroArticleCourant = 0;
  FXi->ViderDonnees(FPointeurFenetre);
}

bool TGestionCourant_::Acceder(uint32_t ANumeroArticle) {
  // Without an index Charger skips the key comparison, so the result is 1 or 0, never 2.
  FIndexCourant = nullptr;
  return Charger(ANumeroArticle);
}

bool TGestionCourant_::AccederParRang(TIndexXi* AIndex, int32_t ARang) {
  // The index is kept even when the rank holds nothing and the current number falls to 0.
  FIndexCourant = AIndex;
  return Charger(AIndex->NumeroDeRang(ARang));
}

bool TGestionCourant_::AccederAuPremier(TIndexXi* AIndex) { return AccederParRang(AIndex, 1); }

bool TGestionCourant_::AccederAuDernier(TIndexXi* AIndex) { return AccederParRang(AIndex, FXi->NombreArticles()); }

bool TGestionCourant_::Avancer(TIndexXi* AIndex) {
  // RangDeNumero answers 0 for an article outside the index, which makes the next rank 1. So
  // stepping past the last entry leaves nothing current, and the step after that starts again at
  // rank 1.
  return AccederParRang(AIndex, AIndex->RangDeNumero(FNumeroArticleCourant) + 1);
}

bool TGestionCourant_::Reculer(TIndexXi* AIndex) {
  const int32_t rang = AIndex->RangDeNumero(FNumeroArticleCourant);
  // From rank 1 this asks for rank 0, which holds nothing; only an article outside the index wraps
  // to the end.
  return rang == 0 ? AccederAuDernier(AIndex) : AccederParRang(AIndex, rang - 1);
}

int32_t TGestionCourant_::Chercher(TIndexComparaison_* AIndex) {
  bool egal;
  // The rank is taken first, since the positioning overwrites the key in the window. The same rank
  // can answer an exact or a following key; Charger's result tells them apart.
  const int32_t rang = AIndex->RangCle(FPointeurFenetre, 0, egal);
  AccederParRang(AIndex, rang);
  return rang;
}

uint32_t TGestionCourant_::CreerEtAcceder() {
  const uint32_t numero = FXi->Creer(FPointeurFenetre);
  // On refusal the number stays, so AnnulerModifications can still bring back the article that was
  // current. The index is forgotten either way, by TXiCourant::Creer.
  if (numero) {
    FNumeroArticleCourant = numero;
    FIndexCourant = nullptr;
  }
  Publier(FXi->Statut());
  return numero;
}

bool TGestionCourant_::AnnulerModifications() {
  // The window may hold an edited key; with an index still set, the reload could answer 2 instead
  // of 1.
  FIndexCourant = nullptr;
  return Charger(FNumeroArticleCourant);
}

void TGestionCourant_::Sauver() { FPileSauvegarde.Empiler(FNumeroArticleCourant); }

bool TGestionCourant_::Restaurer() {
  uint32_t numero;
  if (!FPileSauvegarde.Depiler(numero)) return false;
  FIndexCourant = nullptr;
  Charger(numero);
  return true;
}

// --- the table ----------------------------------------------------------------------

TXiCourant::~TXiCourant() {
  // The inherited destructor destroys the table as a plain one: the manager goes first.
  FGestionDemandee = true;
  FGestionCourant.reset();
}

void TXiCourant::Destroy() {
  // Set before the inherited Destroy, so that an override it reaches, such as Rollback, gets nil
  // from GestionCourant and does not build a new manager on a table being torn down.
  FGestionDemandee = true;
  FGestionCourant.reset();
  TCustomXi::Destroy();
}

TGestionCourant_* TXiCourant::GestionCourant() {
  // A flag rather than a test of the pointer: a table whose CreerGestionCourant answers nil is
  // asked only once. It is set after the call, so a creation that throws is tried again.
  if (!FGestionDemandee) {
    FGestionCourant = CreerGestionCourant();
    FGestionDemandee = true;
  }
  return FGestionCourant.get();
}

uint32_t TXiCourant::Creer(const void* ARecord) {
  const uint32_t numero = TCustomXi::Creer(ARecord);
  if (TGestionCourant_* gestion = GestionCourant()) {
    gestion->FIndexCourant = nullptr;
    Publier(FStatut);
  }
  return numero;
}

bool TXiCourant::Modifier(uint32_t ANumero, const void* ARecord) {
  const bool fait = TCustomXi::Modifier(ANumero, ARecord);
  if (TGestionCourant_* gestion = GestionCourant()) {
    // A refused change must not reach the window, and a record that is the window itself needs no
    // copy.
    if (fait && ANumero == gestion->FNumeroArticleCourant && ARecord != gestion->FPointeurFenetre)
      FDescription.Copier(ARecord, gestion->FPointeurFenetre);
    gestion->FIndexCourant = nullptr;
    Publier(FStatut);
  }
  return fait;
}

void TXiCourant::OterCourantSiSupprime(const uint32_t* ANumeros, std::size_t ANombre) {
  TGestionCourant_* gestion = GestionCourant();
  if (!gestion || gestion->FNumeroArticleCourant == 0) return;
  const uint32_t courant = gestion->FNumeroArticleCourant;
  // Being listed is not enough: a list deletion can stop early. With {9, 2} and no article 9,
  // article 2 survives and stays current.
  if (std::find(ANumeros, ANumeros + ANombre, courant) != ANumeros + ANombre && !ArticleExiste(courant))
    gestion->Quitter();
}

bool TXiCourant::Supprimer(uint32_t ANumero) {
  const bool fait = TCustomXi::Supprimer(ANumero);
  OterCourantSiSupprime(&ANumero, 1);
  // Published after the cursor is adjusted; Quitter leaves the status alone, so callers read the
  // deletion's own status.
  Publier(FStatut);
  return fait;
}

uint32_t TXiCourant::SupprimerListe(const TCardinalDynArray& ANumeros) {
  const uint32_t echec = TCustomXi::SupprimerListe(ANumeros);
  OterCourantSiSupprime(ANumeros.data(), ANumeros.size());
  Publier(FStatut);
  return echec;
}

void TXiCourant::Vider() {
  TCustomXi::Vider();
  // Charger(0) rather than Quitter: the status and the thread's result become 0 as well.
  if (TGestionCourant_* gestion = GestionCourant()) gestion->Charger(0);
}

bool TXiCourant::PrendreLignesDe(TCustomXi& ASource) {
  if (!TCustomXi::PrendreLignesDe(ASource)) return false;
  // Both classes are the same (checked by the table).
  if (TGestionCourant_* gestion = FGestionCourant.get()) gestion->FIndexCourant = nullptr;
  // The pointer is read directly, so a source that never had a manager does not get one here.
  if (TGestionCourant_* gestion = static_cast<TXiCourant&>(ASource).FGestionCourant.get()) gestion->Charger(0);
  return true;
}

void TXiCourant::Rollback() {
  TCustomXi::Rollback();
  if (TGestionCourant_* gestion = GestionCourant()) {
    gestion->FIndexCourant = nullptr;
    // An article created in the undone level is gone, leaving nothing current; one modified there
    // shows its earlier content again.
    gestion->Charger(gestion->FNumeroArticleCourant);
  }
}

KS_CLASSE_DEFINIE(TGestionCourant_)
KS_CLASSE_DEFINIE(TXiCourant)

}  // namespace ks
