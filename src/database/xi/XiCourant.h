// Cursor tables: an Xi table read the way a record file is read.
//
// A cursor table (TXiCourant) has a current-record manager (TGestionCourant_):
// a window holding a copy of one record of the table, the number of that
// article (the current one, 0 when none), the index of the last positioning
// and a stack of saved current numbers. Business code fills the window with a
// key, searches an index, reads the record found in the window, steps to the
// next or previous article, edits the window and writes it back.
//
// Every positioning loads an article number into the window and leaves its
// result in the table's Statut() and in the calling thread's
// ResultatDerniereOperationXi(): 0 no current article (the window is the
// empty record), 1 positioned (the window holds the article's record), 2
// positioned through an index on an article whose key differs from the key
// that was in the window. Positioning never raises.
//
// The table keeps its cursor in step with its changes: deleting the current
// article or emptying the table empties the window, modifying the current
// article through the table refreshes it, a rollback reloads it.
//
// The manager is made on first use (GestionCourant()) by the virtual
// CreerGestionCourant: called from the table's constructor, a virtual would
// not reach the subclass that defines it. Until then there is no current
// article, so nothing is lost.
//
// Threads: cursors are used on the table's thread (the main thread); the last
// result is kept per thread. Ownership: the table owns its manager, the typed
// manager its window; the current index is one of the table's hooks.
#pragma once

#include <memory>
#include <vector>

#include "database/xi/IndexXi.h"
#include "database/xi/Xi.h"

namespace ks {

class TXiCourant;

// The result of the calling thread's last cursor operation, or of its last
// change through a cursor table (0, 1, 2, or the table's status code).
int32_t ResultatDerniereOperationXi();

// A stack of article numbers: room for 10 at first, growing by half plus one when full.
struct TypePile {
  TCardinalDynArray FItems = TCardinalDynArray(10);
  int32_t FCount = 0;

  void Empiler(uint32_t ANumero);
  // Pops the top into ANumero; false, with ANumero unchanged, when empty.
  bool Depiler(uint32_t& ANumero);
  int32_t Count() const { return FCount; }
  int32_t Capacite() const { return int32_t(FItems.size()); }
};

// The current record of a cursor table and the operations that move it.
class TGestionCourant_ : public TObject {
  KS_CLASSE_DECLAREE(TGestionCourant_, TObject)
 public:
  // Over ATable; AFenetre is the window, a record of the table owned by the subclass.
  TGestionCourant_(TXiCourant* ATable, void* AFenetre) : FXi(ATable), FPointeurFenetre(AFenetre) {}
  TGestionCourant_(const TGestionCourant_&) = delete;
  TGestionCourant_& operator=(const TGestionCourant_&) = delete;

  // Positions on the article ANumeroArticle (no index); true when it exists.
  bool Acceder(uint32_t ANumeroArticle);
  // Positions on the article at ARang (1-based) in AIndex; true when there is one.
  bool AccederParRang(TIndexXi* AIndex, int32_t ARang);
  // Rank 1 of AIndex.
  bool AccederAuPremier(TIndexXi* AIndex);
  // Rank NombreArticles() of the table: an index holding fewer entries has nothing there.
  bool AccederAuDernier(TIndexXi* AIndex);
  // The rank after the current article's in AIndex (rank 1 when it is not in AIndex).
  bool Avancer(TIndexXi* AIndex);
  // The rank before the current article's in AIndex: nothing before rank 1,
  // AccederAuDernier when it is not in AIndex.
  bool Reculer(TIndexXi* AIndex);
  // Positions on the first entry of AIndex not below the window's key (all
  // key fields) and answers its rank; beyond the last entry, nothing is current.
  int32_t Chercher(TIndexComparaison_* AIndex);
  // Creates an article from the window; the new number (current from now on),
  // or 0 when the table refused it (the current article stays).
  uint32_t CreerEtAcceder();
  // Reloads the current article into the window; true when it still exists.
  bool AnnulerModifications();
  // Pushes the current number.
  void Sauver();
  // Pops a number and positions on it (no index); false, changing nothing, when
  // the stack is empty. A popped article that has gone leaves nothing current.
  bool Restaurer();

  TXiCourant* Table() const { return FXi; }
  // The index of the last positioning; nil after a positioning by number or a change.
  TIndexXi* IndexCourant() const { return FIndexCourant; }
  uint32_t NumeroArticleCourant() const { return FNumeroArticleCourant; }
  void* PointeurFenetre() const { return FPointeurFenetre; }
  const TypePile& PileSauvegarde() const { return FPileSauvegarde; }

 private:
  friend class TXiCourant;
  // Loads ANumero into the window (the empty record when it is 0 or absent)
  // and leaves the result; true when it exists.
  bool Charger(uint32_t ANumero);
  // No current article: the window becomes the empty record (the status is left).
  void Quitter();

  TypePile FPileSauvegarde;
  TXiCourant* FXi;
  TIndexXi* FIndexCourant = nullptr;
  uint32_t FNumeroArticleCourant = 0;
  void* FPointeurFenetre;
};

// An Xi table with a current record.
class TXiCourant : public TCustomXi {
  KS_CLASSE_DECLAREE(TXiCourant, TCustomXi)
 public:
  explicit TXiCourant(const TDescriptionArticle& ADescription) : TCustomXi(ADescription) {}
  ~TXiCourant() override;

  // The current-record manager, made on first use; nil when the table has none.
  TGestionCourant_* GestionCourant();

  // As the table's; the manager's index is forgotten.
  uint32_t Creer(const void* ARecord) override;
  // As the table's; a successful change of the current article from another
  // record than the window is copied into the window.
  bool Modifier(uint32_t ANumero, const void* ARecord) override;
  // As the table's; the current article, once deleted, leaves the window.
  bool Supprimer(uint32_t ANumero) override;
  uint32_t SupprimerListe(const TCardinalDynArray& ANumeros) override;
  // As the table's; nothing is current any more.
  void Vider() override;
  // As the table's; nothing is current in ASource any more.
  bool PrendreLignesDe(TCustomXi& ASource) override;
  // As the table's, then reloads the current article (which may have gone).
  void Rollback() override;

 protected:
  // The manager of this table (nil here: no current record).
  virtual std::unique_ptr<TGestionCourant_> CreerGestionCourant() { return nullptr; }
  // Frees the manager, then the table.
  void Destroy() override;

 private:
  friend class TGestionCourant_;
  void DefinirStatut(int32_t AStatut) { FStatut = AStatut; }
  // After a deletion of ANumeros: the current article, when among them and gone, leaves the window.
  void OterCourantSiSupprime(const uint32_t* ANumeros, std::size_t ANombre);

  std::unique_ptr<TGestionCourant_> FGestionCourant;
  bool FGestionDemandee = false;  // CreerGestionCourant was called, or the table is going
};

// The manager of a table of records T: the window is a T.
template <class T>
class TGestionCourant : public TGestionCourant_ {
  KS_CLASSE(TGestionCourant, TGestionCourant_)
 public:
  explicit TGestionCourant(TXiCourant* ATable) : TGestionCourant_(ATable, &FFenetre) {}
  T& Fenetre() { return FFenetre; }

 private:
  T FFenetre{};
};

// A cursor table of records T: the typed accessors and window.
template <class T>
class TXiCourantT : public TXiCourant {
  KS_CLASSE(TXiCourantT, TXiCourant)
 public:
  TXiCourantT() : TXiCourant(DecrireArticle<T>()) {}

  uint32_t Creer(const T& ARecord) { return TXiCourant::Creer(&ARecord); }
  bool Modifier(uint32_t ANumero, const T& ARecord) { return TXiCourant::Modifier(ANumero, &ARecord); }
  using TXiCourant::Creer;
  using TXiCourant::Modifier;
  void InitialiserNouvelArticle(void* ARecord) override { *static_cast<T*>(ARecord) = T{}; }
  // The record of an existing article; raises EExceptionArticleInexistant otherwise.
  const T& Lire(uint32_t ANumero) const {
    return *static_cast<const T*>(Contenu(GetArticle(ANumero, TypeModeRecherche::rmException)));
  }
  // The window.
  T& Fenetre() { return *static_cast<T*>(GestionCourant()->PointeurFenetre()); }

 protected:
  std::unique_ptr<TGestionCourant_> CreerGestionCourant() override {
    return std::make_unique<TGestionCourant<T>>(this);
  }
};

}  // namespace ks
