// The teaching-service sessions. A teaching service is the set of courses
// that one subject gives to one audience with the same teachers. For every
// placed course and every week it takes place in, TXiSeanceDeService holds a
// row with three keys naming its service; rows with equal keys are the
// sessions of one service, week by week:
//  - ClefService: "M" and the subject's ident, then the teachers, classes,
//    TD and option groups of the course that week;
//  - ClefMemesProfsMemesPublics: "M0", then the same resources (any subject);
//  - ClefMemeMatiereMemesPublics: "M" and the subject's ident, then the
//    classes, TD and option groups only (any teachers).
// Each resource is written as its kind's short name and its ident
// ("Professeu12", "Class3", "T40", "Optio7"), in ascending ident order,
// once. A father course, or one that is not placed (failed, to be placed,
// cannot be placed), has no session.
//
// The table is built once after the base file has been read: the end of
// the read only marks it to be built, and the first look at the table
// (XiSeanceDeService) builds it from the courses as they stand then, so
// that a base is served without waiting for sessions nobody has asked for
// yet. After the build a changed course is only recorded (CoursModifies)
// and keeps its rows: no reader of the sessions exists yet to say when they
// are brought back. Before it, a change is not recorded: the build reads
// the course as it is.
//
// The build reads each course's links once (not once per week), makes the
// keys again only for a week whose resources differ from the week before,
// and reserves the table's rows and index entries before the first; outside
// a transaction it loads the emptied table (the indexes take the rows in
// one pass at their next read).
//
// Transactions. The table, the set of changed courses and the mark of a
// build to come follow the base's transactions through the info each new
// transaction receives (TInfosTransactionGestionSeanceDeService): a level
// of the table's own transactions, the set as it stood (a shared copy) and
// the mark; a rollback gives all three back (a build made inside the
// transaction is undone and made again at the next look), so nested
// transactions roll back level by level.
//
// Threads: the base's (main) thread; events arrive synchronously inside the
// changes. Ownership: the base owns the manager (a companion under its
// class, freed with it); the manager owns its table; the rest is borrowed.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "core/application/Progression.h"
#include "database/xi/ListesValeurs.h"
#include "database/xi/ObjetTransactionnel.h"
#include "database/xi/XiCourant.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiples;
class TNetBase;
class TPublisher;
class TRequetesCours;
class TXiClientServeur_;
class TXiCours;
class TXiRessource;
template <class T>
class TIndexComparaison;
enum class TypeEvenementNetBase : uint8_t;

// One session: the course in one week and the keys of its service.
struct TypeSeanceDeService {
  QString ClefService;
  QString ClefMemesProfsMemesPublics;
  QString ClefMemeMatiereMemesPublics;
  uint32_t NumeroCours = 0;
  int32_t NumeroSemaine = 0;  // 1 to 52
};
KS_TYPE_RECORD_DECLAREE(TypeSeanceDeService)

// What the manager reads of the base: its tables and the course queries (borrowed).
struct TSourcesGestionSeanceDeService {
  TBaseXi* Base = nullptr;
  TXiCours* Cours = nullptr;
  TXiRessource* Ressources = nullptr;
  TXiClientServeur_* Matieres = nullptr;
  TRequetesCours* RequetesCours = nullptr;
};

// The sessions table: four non-unique indexes, one on each key and one on the course.
class TXiSeanceDeService : public TXiCourantT<TypeSeanceDeService> {
  KS_CLASSE_DECLAREE(TXiSeanceDeService, TXiCourantT<TypeSeanceDeService>)
 public:
  TXiSeanceDeService() = default;
  // Makes the indexes.
  void AfterConstruction() override;

  // The sessions of the course, in index order.
  TCardinalDynArray SeancesDuCours(uint32_t ANumeroCours);
  // The sessions of the service key (ClefService), in index order.
  TCardinalDynArray SeancesDuService(const QString& AClefService);

  // The rows of the courses given that are placed and not fathers, one per
  // week placed (the rows reserved first).
  void AjouterSeancesDesCours(const TSourcesGestionSeanceDeService& ASources, std::span<const uint32_t> ACours);

  // The courses changed since the table was built.
  TypeEnsembleCardinal& CoursModifies() { return FCoursModifies; }

 private:
  TIndexComparaison<TypeSeanceDeService>* FIndexClefService = nullptr;
  TIndexComparaison<TypeSeanceDeService>* FIndexClefMemesProfs = nullptr;
  TIndexComparaison<TypeSeanceDeService>* FIndexClefMemeMatiere = nullptr;
  TIndexComparaison<TypeSeanceDeService>* FIndexCours = nullptr;
  TypeEnsembleCardinal FCoursModifies;
};

class TGestionSeanceDeService : public TObject {
  KS_CLASSE_DECLAREE(TGestionSeanceDeService, TObject)
 public:
  // Makes the manager and its table over ASources, registers it in the base
  // under its class (owned by the base) and subscribes: the course table's
  // events, the base file's (AGestionnaireEvenements, may be nil). Builds
  // nothing yet. AInstanciateurProgression may be nil.
  static TGestionSeanceDeService* Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                        const TSourcesGestionSeanceDeService& ASources,
                                        IInstanciateurProgression* AInstanciateurProgression);
  TGestionSeanceDeService(const TGestionSeanceDeService&) = delete;
  TGestionSeanceDeService& operator=(const TGestionSeanceDeService&) = delete;
  // Ends every subscription still standing, then frees the table.
  ~TGestionSeanceDeService() override;

  // The build: the table emptied, the rows of every course (ascending), the
  // changed courses forgotten, the mark of a build to come cleared; the
  // progress display closed however it ends.
  void Construire();
  // True from the end of a read of the base file until the build.
  bool ConstructionAttendue() const { return FConstructionAttendue; }

  // The info a new transaction of the base receives (see the header).
  std::unique_ptr<TInfosTransactionSupplementaire> NouvellesInfosTransaction();

  // The table, built first when a build is awaited.
  TXiSeanceDeService* XiSeanceDeService() {
    if (FConstructionAttendue) Construire();
    return FXiSeanceDeService.get();
  }

 private:
  TGestionSeanceDeService(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                          const TSourcesGestionSeanceDeService& ASources,
                          IInstanciateurProgression* AInstanciateurProgression);
  void Abonner();
  void Desabonner();
  void DesabonnerFichierBase();

  void SurEvenementCours(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementFichierBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  friend class TInfosTransactionGestionSeanceDeService;

  Detenu<TXiSeanceDeService> FXiSeanceDeService;
  bool FConstructionAttendue = false;
  TSourcesGestionSeanceDeService FSources;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;  // the base file's; nil once it is destroyed
  Ptr<IInstanciateurProgression> FInstanciateurProgression;
  bool FAbonne = false;
};

// The transaction info of the sessions: a level of the table and the changed courses as they stood.
class TInfosTransactionGestionSeanceDeService : public TInfosTransactionSupplementaire {
  KS_CLASSE_DECLAREE(TInfosTransactionGestionSeanceDeService, TInfosTransactionSupplementaire)
 public:
  // AGestionSeanceDeService nil: the info does nothing.
  explicit TInfosTransactionGestionSeanceDeService(TGestionSeanceDeService* AGestionSeanceDeService);
  // AEtaitSimulation is not read.
  void Rollback(bool AEtaitSimulation) override;
  void Commit() override;

 private:
  TypeTransactionXi FTransaction;
  TGestionSeanceDeService* FGestionSeanceDeService;
  TypeEnsembleCardinal FCoursModifiesSauves;  // shared with the set until one of them changes
  bool FConstructionAttendueSauvee = false;
};

// The sessions manager registered in ABase; nil when it has none.
TGestionSeanceDeService* GetGestionSeanceDeService(const TBaseXi* ABase);

}  // namespace ks
