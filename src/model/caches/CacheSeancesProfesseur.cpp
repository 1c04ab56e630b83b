/*
 * Keeps a table of dated teacher sessions in step with the base by dropping rows, not by
 * correcting them. Creer registers the cache as a companion of the base and subscribes it to the
 * tables of courses, course relations and resources. Each handler passes its event through one
 * shared filter, works out which teachers the changed row concerns and has the table forget their
 * rows. Nothing here computes sessions again.
 */
#include "model/caches/CacheSeancesProfesseur.h"

#include <memory>

#include "core/events/Publisher.h"
#include "core/serialisation/InfosChamps.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/xi/IndexXi.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSeanceProfesseur, NumeroProfesseur, SeanceAvecDate)

namespace {

// The operations after which (or before which, for a deletion) the rows of
// the teachers concerned are forgotten; 0 for any other.
uint32_t ArticleAPurgerSeancesProfesseur(std::span<const QString> AEvenement) {
  uint32_t numero = 0;
  // OpEtArticle fills numero as it returns the operation. Deletions are caught beforehand because
  // the handlers still need the row, or its links, to find the teachers.
  switch (TPublisherStd::OpEtArticle(AEvenement, numero)) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
    case TypeOperation::cNotifAvantSuppression:
      return numero;
    default:
      return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TXiSeanceProfesseur

void TXiSeanceProfesseur::AfterConstruction() {
  TXiCourantT<TypeSeanceProfesseur>::AfterConstruction();
  // The teacher comes first so that a search on that field alone finds all the teacher's rows; the
  // date orders them within it.
  auto comparateur = std::make_unique<TComparateurChamps>();
  comparateur->CreerDepuisChamps({QStringLiteral("NumeroProfesseur"), QStringLiteral("SeanceAvecDate.DateEtHeure")},
                                 *GetInfosChamps());
  FIndexProfesseur = NouveauHook<TIndexComparaison<TypeSeanceProfesseur>>(nullptr, GetDeclIndexStandard(false),
                                                                          std::move(comparateur));
}

TCardinalDynArray TXiSeanceProfesseur::SeancesDuProfesseur(uint32_t ANumeroProfesseur) {
  TypeSeanceProfesseur cle;
  cle.NumeroProfesseur = ANumeroProfesseur;
  // The 1 limits the comparison to the first index field, so the date left at its default in the
  // key plays no part.
  return FIndexProfesseur->Numeros(cle, 1);
}

void TXiSeanceProfesseur::OublierProfesseur(uint32_t ANumeroProfesseur) {
  // Zero is also what the event filter returns for an operation not followed, so a caller may pass
  // its result unchecked.
  if (ANumeroProfesseur == 0 || NombreArticles() == 0) return;
  const TCardinalDynArray numeros = SeancesDuProfesseur(ANumeroProfesseur);
  if (!numeros.empty()) SupprimerListe(numeros);
}

// ---------------------------------------------------------------------------
// TCacheSeancesProfesseur

TCacheSeancesProfesseur::TCacheSeancesProfesseur(const TSourcesCacheSeancesProfesseur& ASources)
    : FXiSeanceProfesseur(NouveauDetenu<TXiSeanceProfesseur>()), FSources(ASources) {}

TCacheSeancesProfesseur* TCacheSeancesProfesseur::Creer(const TSourcesCacheSeancesProfesseur& ASources) {
  std::unique_ptr<TCacheSeancesProfesseur> cache(new TCacheSeancesProfesseur(ASources));
  // The unique_ptr still holds the cache here, so it is freed if the registration throws. Without
  // a base nothing is registered and the caller alone has the pointer.
  if (ASources.Base) ASources.Base->AjouterCompagnon(TCacheSeancesProfesseur::Class(), cache.get(), true);
  TCacheSeancesProfesseur* resultat = cache.release();
  resultat->Abonner(true);
  return resultat;
}

TCacheSeancesProfesseur* TCacheSeancesProfesseur::De(const TBaseXi* ABase) {
  return ABase ? static_cast<TCacheSeancesProfesseur*>(ABase->GetCompagnon(TCacheSeancesProfesseur::Class()))
               : nullptr;
}

// The callbacks are bound to this object, so they must end before it goes.
TCacheSeancesProfesseur::~TCacheSeancesProfesseur() { Abonner(false); }

void TCacheSeancesProfesseur::Abonner(bool AAbonner) {
  // A repeated call does nothing. The flag records the state asked for, even when there is no
  // publisher to subscribe to.
  if (FAbonne == AAbonner) return;
  FAbonne = AAbonner;
  TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr;
  if (!publisher) return;
  auto suivre = [&](const TCustomXi* ATable, TypeCallbackNotification AMethode) {
    if (!ATable) return;
    if (AAbonner)
      publisher->AbonnerTable(ATable, TypeOperation::cNotifGenerique, 0, AMethode);
    else
      publisher->DesabonnerTable(ATable, TypeOperation::cNotifGenerique, 0, AMethode);
  };
  suivre(FSources.Cours, Methode<&TCacheSeancesProfesseur::SurEvenementCours>(this));
  suivre(FSources.RelationsCours, Methode<&TCacheSeancesProfesseur::SurEvenementRelationCours>(this));
  suivre(FSources.Ressources, Methode<&TCacheSeancesProfesseur::SurEvenementRessource>(this));
}

void TCacheSeancesProfesseur::SurEvenementCours(TPublisher*, std::span<const QString> AEvenement, void*) {
  const uint32_t cours = ArticleAPurgerSeancesProfesseur(AEvenement);
  if (cours == 0 || !FSources.RequetesCours) return;
  // One course may concern several teachers, so each one found over the complete domain loses its
  // rows.
  for (const uint32_t professeur : FSources.RequetesCours->ListeRessourcesDeCoursDansDomaine(
           cours, cDomaineComplet, TypeGenresRessources{TypeGenreRessource::Professeur}, false))
    FXiSeanceProfesseur->OublierProfesseur(professeur);
}

void TCacheSeancesProfesseur::SurEvenementRelationCours(TPublisher*, std::span<const QString> AEvenement, void*) {
  const uint32_t relation = ArticleAPurgerSeancesProfesseur(AEvenement);
  if (relation == 0 || !FSources.RelationsCours) return;
  // The resource is not checked to be a teacher: one without session rows gives an empty list, and
  // nothing is deleted.
  if (const TypeRelationCours* ligne = RangeeOuNil(*FSources.RelationsCours, relation))
    FXiSeanceProfesseur->OublierProfesseur(ligne->NumeroRessource);
}

void TCacheSeancesProfesseur::SurEvenementRessource(TPublisher*, std::span<const QString> AEvenement, void*) {
  // The event's row number is itself the key to forget, so no lookup is needed.
  FXiSeanceProfesseur->OublierProfesseur(ArticleAPurgerSeancesProfesseur(AEvenement));
}

KS_CLASSE_DEFINIE(TXiSeanceProfesseur)
KS_CLASSE_DEFINIE(TCacheSeancesProfesseur)

}  // namespace ks
