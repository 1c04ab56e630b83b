// The teachers' sessions: for a teacher (by article number), the dated
// sessions of the courses the teacher gives, one row a session, kept in the
// in-memory table TXiSeanceProfesseur and found through its one sorted path
// (by teacher, then by date and time; a search by teacher compares the first
// key only).
//
// Nothing fills the table here: a reader that needs a teacher's sessions
// computes and stores them on demand. What the cache keeps in step is the
// purge: once made (Creer), it follows three tables of the base, and on an
// event after a creation, after a modification or before a deletion it
// forgets every row of the teachers concerned:
//  - a course: every teacher of the course over all its weeks;
//  - a course relation: the relation's resource;
//  - a resource: that resource.
// Every other event (before a creation or a modification, the generic
// notifications, a batch's before-deletion event) leaves the table as it is.
//
// Threads: the base's (main) thread; events arrive synchronously inside the
// changes. Ownership: the base owns the cache (a companion under its class,
// freed with it); the cache owns its table; the rest is borrowed.
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "database/xi/XiCourant.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

class TBaseXi;
class TPublisher;
class TRequetesCours;
class TXiCours;
class TXiRelationCours;
class TXiRessource;
template <class T>
class TIndexComparaison;

// One row: a teacher and one of the teacher's sessions (TypeSeanceAvecDate, a
// dated occurrence of a course; 24 bytes).
struct TypeSeanceProfesseur {
  uint32_t NumeroProfesseur = 0;
  TypeSeanceAvecDate SeanceAvecDate;
};
KS_TYPE_RECORD_DECLAREE(TypeSeanceProfesseur)

// What the cache reads of the base (borrowed).
struct TSourcesCacheSeancesProfesseur {
  TBaseXi* Base = nullptr;
  TXiCours* Cours = nullptr;
  TXiRelationCours* RelationsCours = nullptr;
  TXiRessource* Ressources = nullptr;
  TRequetesCours* RequetesCours = nullptr;
};

class TXiSeanceProfesseur : public TXiCourantT<TypeSeanceProfesseur> {
  KS_CLASSE_DECLAREE(TXiSeanceProfesseur, TXiCourantT<TypeSeanceProfesseur>)
 public:
  TXiSeanceProfesseur() = default;
  // Makes the sorted path (teacher, then date and time).
  void AfterConstruction() override;

  // The rows of ANumeroProfesseur, by date and time.
  TCardinalDynArray SeancesDuProfesseur(uint32_t ANumeroProfesseur);
  // Deletes every row of ANumeroProfesseur.
  void OublierProfesseur(uint32_t ANumeroProfesseur);

 private:
  TIndexComparaison<TypeSeanceProfesseur>* FIndexProfesseur = nullptr;
};

class TCacheSeancesProfesseur : public TObject {
  KS_CLASSE_DECLAREE(TCacheSeancesProfesseur, TObject)
 public:
  // Makes the cache and its table over ASources, registers it in the base
  // under its class (owned by the base) and subscribes to the three tables.
  static TCacheSeancesProfesseur* Creer(const TSourcesCacheSeancesProfesseur& ASources);
  // The cache registered in ABase; nil when it has none.
  static TCacheSeancesProfesseur* De(const TBaseXi* ABase);
  TCacheSeancesProfesseur(const TCacheSeancesProfesseur&) = delete;
  TCacheSeancesProfesseur& operator=(const TCacheSeancesProfesseur&) = delete;
  // Unsubscribes, then frees the table.
  ~TCacheSeancesProfesseur() override;

  TXiSeanceProfesseur* XiSeanceProfesseur() const { return FXiSeanceProfesseur.get(); }

 private:
  explicit TCacheSeancesProfesseur(const TSourcesCacheSeancesProfesseur& ASources);
  void Abonner(bool AAbonner);
  void SurEvenementCours(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRelationCours(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRessource(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);

  Detenu<TXiSeanceProfesseur> FXiSeanceProfesseur;
  TSourcesCacheSeancesProfesseur FSources;
  bool FAbonne = false;
};

}  // namespace ks
