/*
 * Turns courses into rows, one per course and placed week, each with three text keys, and keeps
 * the table in step with the base's transactions. The end-of-read event only raises
 * FConstructionAttendue; the next call of the accessor XiSeanceDeService runs Construire, which
 * empties the table and passes the sorted course numbers to AjouterSeancesDesCours. Later course
 * events add numbers to CoursModifies and leave the rows alone. The table, that set and the flag
 * are one shared state: the transaction info saves the three when it is made and gives them back
 * together on a rollback.
 */
#include "model/caches/GestionSeanceDeService.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/InfosChamps.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/NetBase.h"
#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSeanceDeService, ClefService, ClefMemesProfsMemesPublics, ClefMemeMatiereMemesPublics, NumeroCours,
               NumeroSemaine)

KS_CHAINE_RESSOURCE(GestionSeanceDeService, GestionEnCours, "Gestion des séances des services en cours...")

namespace {

// The kinds of the resources written in the keys.
TypeGenresRessources GenresClefsSeances() {
  // The set only filters the links; its order has no effect on the keys, which follow the idents.
  // A kind added here would enter all three keys, because whatever is not Professeur is written as
  // audience.
  return TypeGenresRessources{TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::TD,
                              TypeGenreRessource::Option};
}

// Used both to count the rows to reserve and to create them, so the two passes of
// AjouterSeancesDesCours agree on which courses count.
bool CoursASeances(const TypeCours& ACours) {
  if (ACours.ParenteCours == TypeParenteCours::CoursPere) return false;
  return ACours.Etat == TypeEtatCours::Impose || ACours.Etat == TypeEtatCours::TjsPose ||
         ACours.Etat == TypeEtatCours::Pose;
}

// The progress display closed however the build ends.
struct TGardeProgressionSeances {
  // Stays nil when there is no progress factory or when it returns nothing; the destructor then
  // does nothing.
  Ptr<IProgression> Progression;
  ~TGardeProgressionSeances() {
    if (Progression) Progression->Masquer();
  }
};

// A load of the table ended however the build ends.
struct TGardeChargementSeances {
  // Actif holds the answer of DebuterChargement: when no load was begun, none is ended.
  TXiSeanceDeService& Table;
  bool Actif;
  ~TGardeChargementSeances() {
    if (Actif) Table.TerminerChargement();
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// TXiSeanceDeService

void TXiSeanceDeService::AfterConstruction() {
  TXiCourantT<TypeSeanceDeService>::AfterConstruction();
  // Each index compares one field, looked up by name in the record's description, so the names
  // below must be those listed in KS_TYPE_RECORD_DEFINIE.
  auto index = [this](const QString& AChamp) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps({AChamp}, *GetInfosChamps());
    return NouveauHook<TIndexComparaison<TypeSeanceDeService>>(nullptr, GetDeclIndexStandard(false),
                                                               std::move(comparateur));
  };
  FIndexClefService = index(QStringLiteral("ClefService"));
  FIndexClefMemesProfs = index(QStringLiteral("ClefMemesProfsMemesPublics"));
  FIndexClefMemeMatiere = index(QStringLiteral("ClefMemeMatiereMemesPublics"));
  FIndexCours = index(QStringLiteral("NumeroCours"));
}

// The probe row needs only the field its index compares; the other fields keep their defaults.
TCardinalDynArray TXiSeanceDeService::SeancesDuCours(uint32_t ANumeroCours) {
  TypeSeanceDeService cle;
  cle.NumeroCours = ANumeroCours;
  return FIndexCours->Numeros(cle, 1);
}

// The key must be the exact text that AjouterSeancesDesCours writes, with the resources in
// ascending ident order.
TCardinalDynArray TXiSeanceDeService::SeancesDuService(const QString& AClefService) {
  TypeSeanceDeService cle;
  cle.ClefService = AClefService;
  return FIndexClefService->Numeros(cle, 1);
}

// Only adds rows: a course that already has some would get them a second time, which is why
// Construire empties the table first. Cours, Ressources and RequetesCours must be set; Matieres
// may be nil. Numbers without a course are skipped.
void TXiSeanceDeService::AjouterSeancesDesCours(const TSourcesGestionSeanceDeService& ASources,
                                                std::span<const uint32_t> ACours) {
  const TypeGenresRessources genres = GenresClefsSeances();
  // The rows to come, reserved at once: a week placed of a course that has sessions.
  int64_t prevues = 0;
  // First pass, counting only: courses placed in 10 and 36 weeks reserve 46 rows. The sum is kept
  // in 64 bits and capped before it is narrowed for PrevoirCreations.
  for (const uint32_t numero : ACours)
    if (const TypeCours* cours = RangeeOuNil(*ASources.Cours, numero); cours && CoursASeances(*cours))
      prevues += cours->DomaineCours.NombreSemaines();
  if (prevues > 0) PrevoirCreations(int32_t(std::min<int64_t>(prevues, INT32_MAX)));

  // The short names of the kinds, made once.
  std::array<QString, 256> nomsCourts;
  // A null string marks a name not asked for yet. The array has a slot for every value of a
  // uint8_t, so the index needs no test.
  auto nomCourt = [&nomsCourts](TypeGenreRessource AGenre) -> const QString& {
    QString& nom = nomsCourts[uint8_t(AGenre)];
    if (nom.isNull()) nom = NomCourtGenreRessource(AGenre);
    return nom;
  };
  // The course's links of the keys' kinds, read once per course, in the
  // order of the keys (ascending ident; one resource linked twice is written once).
  struct TLienSeance {
    uint32_t Ident;
    TypeGenreRessource Genre;
    TypeDomaine Semaines;
  };
  std::vector<TLienSeance> liens;
  // The links present in a week, and in the week before (the keys are made
  // again only when they change).
  std::vector<uint32_t> presents, presentsAvant;
  // One row serves for all courses and weeks: its keys carry over from one week to the next until
  // they are made again below.
  TypeSeanceDeService seance;
  for (const uint32_t numero : ACours) {
    const TypeCours* cours = RangeeOuNil(*ASources.Cours, numero);
    if (!cours || !CoursASeances(*cours)) continue;
    const TypeDomaine semaines = cours->DomaineCours;
    if (semaines.EstVide()) continue;
    // Without a subjects table the ident is 0, and the prefix is then "M0", the same as that of
    // the any-subject key.
    const QString matiere =
        QStringLiteral("M") +
        QString::number(ASources.Matieres ? ASources.Matieres->IdentDepuisNumero(cours->NumeroMatiere) : 0);
    liens.clear();
    ASources.RequetesCours->ParcourirLiensDeCours(numero, [&](uint32_t, const TypeRelationCours& ALien) {
      // A link that shares no week with the course can never be present in the loop below, so it
      // is dropped before its resource is looked up.
      if (ALien.DomaineRelation.EstDisjoint(semaines)) return;
      const TypeGenreRessource genre = ASources.Ressources->Genre(ALien.NumeroRessource);
      if (!genres.Contient(genre)) return;
      liens.push_back({ASources.Ressources->IdentDepuisNumero(ALien.NumeroRessource), genre, ALien.DomaineRelation});
    });
    // Sorting makes two courses with the same resources produce the same text, whatever the order
    // of their links. It also puts the links of one resource side by side, which the duplicate
    // test below relies on.
    std::sort(liens.begin(), liens.end(), [](const TLienSeance& A, const TLienSeance& B) {
      return A.Ident != B.Ident ? A.Ident < B.Ident : A.Genre < B.Genre;
    });
    // This value equals no list of positions, not even the empty one, so the first placed week
    // always makes the keys. Without it, a course with no links could keep the keys of the course
    // before.
    presentsAvant.assign(1, UINT32_MAX);  // no week before
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      // A week that is not placed leaves presentsAvant as it is: for a course placed in weeks 3
      // and 5, week 5 is compared with week 3.
      if (!semaines.Contient(semaine)) continue;
      presents.clear();
      // Keeps the first link present for each ident. If a resource is linked for weeks 1 to 10 and
      // again for 5 to 20, week 7 keeps the first link alone and week 12 the second; the keys are
      // then made again, with the same text.
      for (uint32_t i = 0; i < liens.size(); ++i)
        if (liens[i].Semaines.Contient(semaine) && (presents.empty() || liens[presents.back()].Ident != liens[i].Ident))
          presents.push_back(i);
      // With subject ident 5, class 3 and teacher 12, the keys are "M5Class3Professeu12",
      // "M0Class3Professeu12" and "M5Class3".
      if (presents != presentsAvant) {
        QString publics, profsEtPublics;
        for (const uint32_t i : presents) {
          const QString texte = nomCourt(liens[i].Genre) + QString::number(liens[i].Ident);
          profsEtPublics += texte;
          if (liens[i].Genre != TypeGenreRessource::Professeur) publics += texte;
        }
        seance.ClefService = matiere + profsEtPublics;
        seance.ClefMemesProfsMemesPublics = QStringLiteral("M0") + profsEtPublics;
        seance.ClefMemeMatiereMemesPublics = matiere + publics;
        // Comes after the last use of presents: the current list becomes the one to compare with,
        // and the old one is cleared at the next placed week.
        std::swap(presents, presentsAvant);
      }
      seance.NumeroCours = numero;
      seance.NumeroSemaine = semaine;
      Creer(seance);
    }
  }
}

// ---------------------------------------------------------------------------
// TGestionSeanceDeService

TGestionSeanceDeService::TGestionSeanceDeService(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                 const TSourcesGestionSeanceDeService& ASources,
                                                 IInstanciateurProgression* AInstanciateurProgression)
    : FXiSeanceDeService(NouveauDetenu<TXiSeanceDeService>()),
      FSources(ASources),
      FGestionnaireEvenements(AGestionnaireEvenements),
      FInstanciateurProgression(AInstanciateurProgression) {}

// The unique_ptr frees the manager if the registration throws; after that the base owns it.
// Without a base nothing registers it, and the returned pointer is the only hold on it.
TGestionSeanceDeService* TGestionSeanceDeService::Creer(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                        const TSourcesGestionSeanceDeService& ASources,
                                                        IInstanciateurProgression* AInstanciateurProgression) {
  std::unique_ptr<TGestionSeanceDeService> gestion(
      new TGestionSeanceDeService(AGestionnaireEvenements, ASources, AInstanciateurProgression));
  if (ASources.Base) ASources.Base->AjouterCompagnon(TGestionSeanceDeService::Class(), gestion.get(), true);
  TGestionSeanceDeService* resultat = gestion.release();
  resultat->Abonner();
  return resultat;
}

TGestionSeanceDeService::~TGestionSeanceDeService() { Desabonner(); }

// The subscription names no precise operation; SurEvenementCours does the sorting. Desabonner must
// pass the same table, operation and method.
void TGestionSeanceDeService::Abonner() {
  FAbonne = true;
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr)
    if (FSources.Cours)
      publisher->AbonnerTable(FSources.Cours, TypeOperation::cNotifGenerique, 0,
                              Methode<&TGestionSeanceDeService::SurEvenementCours>(this));
  if (FGestionnaireEvenements)
    InvocateurEvenementNetBase(*FGestionnaireEvenements)
        .Ajouter(Methode<&TGestionSeanceDeService::SurEvenementFichierBase>(this));
}

// FAbonne makes a second call harmless.
void TGestionSeanceDeService::Desabonner() {
  if (!FAbonne) return;
  FAbonne = false;
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr)
    if (FSources.Cours)
      publisher->DesabonnerTable(FSources.Cours, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TGestionSeanceDeService::SurEvenementCours>(this));
  DesabonnerFichierBase();
}

// Reached from the base file's destruction event and from Desabonner. Clearing the pointer makes
// the later call do nothing, while FAbonne stays set so that the course subscription is still
// ended.
void TGestionSeanceDeService::DesabonnerFichierBase() {
  if (!FGestionnaireEvenements) return;
  InvocateurEvenementNetBase(*FGestionnaireEvenements)
      .Enlever(Methode<&TGestionSeanceDeService::SurEvenementFichierBase>(this));
  FGestionnaireEvenements = nullptr;
}

void TGestionSeanceDeService::Construire() {
  // Declared first, so destroyed last: the display is hidden after the load has ended, even on an
  // exception.
  TGardeProgressionSeances progression;
  if (FInstanciateurProgression) {
    progression.Progression =
        FInstanciateurProgression->CreerProgression(GestionSeanceDeService_RS_GestionEnCours(), 2);
    if (progression.Progression) progression.Progression->Afficher();
  }
  TXiSeanceDeService& table = *FXiSeanceDeService;
  // Cleared before the rows are made, so that a call of XiSeanceDeService during the build would
  // not start another one.
  FConstructionAttendue = false;
  table.Vider();
  // Sorted so that the rows are created by ascending course, whatever order the numbers come in.
  TCardinalDynArray cours = FSources.Cours->GetNumerosArticles();
  std::sort(cours.begin(), cours.end());
  {
    // Outside any transaction the emptied table is loaded: its indexes take
    // the rows in one pass at their next read instead of one by one.
    TGardeChargementSeances chargement{table, table.DebuterChargement()};
    table.AjouterSeancesDesCours(FSources, cours);
  }
  // The new rows already reflect every change recorded so far.
  table.CoursModifies().Clear();
}

std::unique_ptr<TInfosTransactionSupplementaire> TGestionSeanceDeService::NouvellesInfosTransaction() {
  return std::make_unique<TInfosTransactionGestionSeanceDeService>(this);
}

// OpEtArticle returns the operation and fills numero. The set holds a course once however often it
// changes, and a deleted course is recorded too, its rows staying in place.
void TGestionSeanceDeService::SurEvenementCours(TPublisher*, std::span<const QString> AEvenement, void*) {
  uint32_t numero = 0;
  switch (TPublisherStd::OpEtArticle(AEvenement, numero)) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
    case TypeOperation::cNotifAvantSuppression:
      // Before the build, the build reads the course as it is then.
      if (numero != 0 && !FConstructionAttendue) FXiSeanceDeService->CoursModifies().Add(numero);
      break;
    default:
      break;
  }
}

// Every end of a read raises the mark, so a second read leads to a complete rebuild. On
// destruction the subscription is dropped at once, so that the destructor no longer uses the event
// manager.
void TGestionSeanceDeService::SurEvenementFichierBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  // The build waits for the first look at the table.
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) FConstructionAttendue = true;
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) DesabonnerFichierBase();
}

// ---------------------------------------------------------------------------
// TInfosTransactionGestionSeanceDeService

TInfosTransactionGestionSeanceDeService::TInfosTransactionGestionSeanceDeService(
    TGestionSeanceDeService* AGestionSeanceDeService)
    : TInfosTransactionSupplementaire(QStringLiteral("TInfosTransactionGestionSeanceDeService")),
      FGestionSeanceDeService(AGestionSeanceDeService) {
  // Rollback and Commit make the same test, so an info made on nil stays inert.
  if (!FGestionSeanceDeService) return;
  // The table as it is: opening a transaction never builds it.
  TXiSeanceDeService& table = *FGestionSeanceDeService->FXiSeanceDeService;
  FTransaction.FTable = table.InitTrans();
  FCoursModifiesSauves = table.CoursModifies();
  FConstructionAttendueSauvee = FGestionSeanceDeService->FConstructionAttendue;
}

// The three go back together: rows undone without their mark would leave an empty table that
// passes for a built one.
void TInfosTransactionGestionSeanceDeService::Rollback(bool) {
  if (!FGestionSeanceDeService) return;
  FTransaction.Rollback();
  FGestionSeanceDeService->FXiSeanceDeService->CoursModifies() = FCoursModifiesSauves;
  FGestionSeanceDeService->FConstructionAttendue = FConstructionAttendueSauvee;
}

// Only the table has a level to close; the current set and mark simply stand, and the saved copies
// go with the info.
void TInfosTransactionGestionSeanceDeService::Commit() {
  if (FGestionSeanceDeService) FTransaction.Commit();
}

// ---------------------------------------------------------------------------

TGestionSeanceDeService* GetGestionSeanceDeService(const TBaseXi* ABase) {
  // The cast relies on Creer being what registers an object under this class.
  return ABase ? static_cast<TGestionSeanceDeService*>(ABase->GetCompagnon(TGestionSeanceDeService::Class()))
               : nullptr;
}

KS_CLASSE_DEFINIE(TXiSeanceDeService)
KS_CLASSE_DEFINIE(TGestionSeanceDeService)
KS_CLASSE_DEFINIE(TInfosTransactionGestionSeanceDeService)

}  // namespace ks
