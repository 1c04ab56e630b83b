#include "model/caches/GestionSeanceDeService.h"

#include <algorithm>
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
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionSeanceDeService, GestionEnCours, "Gestion des séances des services en cours...")

namespace {

// The kinds of the resources written in the keys.
TypeGenresRessources GenresClefsSeances() {
  return TypeGenresRessources{TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::TD,
                              TypeGenreRessource::Option};
}

bool CoursASeances(const TypeCours& ACours) {
  if (ACours.ParenteCours == TypeParenteCours::CoursPere) return false;
  return ACours.Etat == TypeEtatCours::Impose || ACours.Etat == TypeEtatCours::TjsPose ||
         ACours.Etat == TypeEtatCours::Pose;
}

// The progress display closed however the build ends.
struct TGardeProgressionSeances {
  Ptr<IProgression> Progression;
  ~TGardeProgressionSeances() {
    if (Progression) Progression->Masquer();
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// TXiSeanceDeService

void TXiSeanceDeService::AfterConstruction() {
  TXiCourantT<TypeSeanceDeService>::AfterConstruction();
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

TCardinalDynArray TXiSeanceDeService::SeancesDuCours(uint32_t ANumeroCours) {
  TypeSeanceDeService cle;
  cle.NumeroCours = ANumeroCours;
  return FIndexCours->Numeros(cle, 1);
}

TCardinalDynArray TXiSeanceDeService::SeancesDuService(const QString& AClefService) {
  TypeSeanceDeService cle;
  cle.ClefService = AClefService;
  return FIndexClefService->Numeros(cle, 1);
}

void TXiSeanceDeService::AjouterSeancesDesCours(const TSourcesGestionSeanceDeService& ASources,
                                                std::span<const uint32_t> ACours) {
  // (ident, kind) of the course's resources in one week.
  std::vector<std::pair<uint32_t, TypeGenreRessource>> ressources;
  TypeSeanceDeService seance;
  for (const uint32_t numero : ACours) {
    const TypeCours* cours = RangeeOuNil(*ASources.Cours, numero);
    if (!cours || !CoursASeances(*cours)) continue;
    const QString matiere =
        QStringLiteral("M") +
        QString::number(ASources.Matieres ? ASources.Matieres->IdentDepuisNumero(cours->NumeroMatiere) : 0);
    const TypeDomaine semaines = cours->DomaineCours;
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      if (!semaines.Contient(semaine)) continue;
      TypeDomaine cetteSemaine;
      cetteSemaine.AjouterSemaine(semaine);
      ressources.clear();
      for (const uint32_t r :
           ASources.RequetesCours->ListeRessourcesDeCoursDansDomaine(numero, cetteSemaine, GenresClefsSeances(), false))
        ressources.emplace_back(ASources.Ressources->IdentDepuisNumero(r), ASources.Ressources->Genre(r));
      std::sort(ressources.begin(), ressources.end());
      ressources.erase(
          std::unique(ressources.begin(), ressources.end(), [](auto& a, auto& b) { return a.first == b.first; }),
          ressources.end());
      QString publics, profsEtPublics;
      for (const auto& [ident, genre] : ressources) {
        const QString texte = NomCourtGenreRessource(genre) + QString::number(ident);
        profsEtPublics += texte;
        if (genre != TypeGenreRessource::Professeur) publics += texte;
      }
      seance.ClefService = matiere + profsEtPublics;
      seance.ClefMemesProfsMemesPublics = QStringLiteral("M0") + profsEtPublics;
      seance.ClefMemeMatiereMemesPublics = matiere + publics;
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

void TGestionSeanceDeService::Desabonner() {
  if (!FAbonne) return;
  FAbonne = false;
  if (TPublisherBaseXi* publisher = FSources.Base ? FSources.Base->Publisher() : nullptr)
    if (FSources.Cours)
      publisher->DesabonnerTable(FSources.Cours, TypeOperation::cNotifGenerique, 0,
                                 Methode<&TGestionSeanceDeService::SurEvenementCours>(this));
  DesabonnerFichierBase();
}

void TGestionSeanceDeService::DesabonnerFichierBase() {
  if (!FGestionnaireEvenements) return;
  InvocateurEvenementNetBase(*FGestionnaireEvenements)
      .Enlever(Methode<&TGestionSeanceDeService::SurEvenementFichierBase>(this));
  FGestionnaireEvenements = nullptr;
}

void TGestionSeanceDeService::Construire() {
  TGardeProgressionSeances progression;
  if (FInstanciateurProgression) {
    progression.Progression =
        FInstanciateurProgression->CreerProgression(GestionSeanceDeService_RS_GestionEnCours(), 2);
    if (progression.Progression) progression.Progression->Afficher();
  }
  TXiSeanceDeService& table = *FXiSeanceDeService;
  table.Vider();
  TCardinalDynArray cours = FSources.Cours->GetNumerosArticles();
  std::sort(cours.begin(), cours.end());
  table.AjouterSeancesDesCours(FSources, cours);
  table.CoursModifies().Clear();
}

std::unique_ptr<TInfosTransactionSupplementaire> TGestionSeanceDeService::NouvellesInfosTransaction() {
  return std::make_unique<TInfosTransactionGestionSeanceDeService>(this);
}

void TGestionSeanceDeService::SurEvenementCours(TPublisher*, std::span<const QString> AEvenement, void*) {
  uint32_t numero = 0;
  switch (TPublisherStd::OpEtArticle(AEvenement, numero)) {
    case TypeOperation::cNotifApresCreation:
    case TypeOperation::cNotifApresModification:
    case TypeOperation::cNotifAvantSuppression:
      if (numero != 0) FXiSeanceDeService->CoursModifies().Add(numero);
      break;
    default:
      break;
  }
}

void TGestionSeanceDeService::SurEvenementFichierBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase) Construire();
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) DesabonnerFichierBase();
}

// ---------------------------------------------------------------------------
// TInfosTransactionGestionSeanceDeService

TInfosTransactionGestionSeanceDeService::TInfosTransactionGestionSeanceDeService(
    TGestionSeanceDeService* AGestionSeanceDeService)
    : TInfosTransactionSupplementaire(QStringLiteral("TInfosTransactionGestionSeanceDeService")),
      FGestionSeanceDeService(AGestionSeanceDeService) {
  if (!FGestionSeanceDeService) return;
  FTransaction.FTable = FGestionSeanceDeService->XiSeanceDeService()->InitTrans();
  FCoursModifiesSauves = FGestionSeanceDeService->XiSeanceDeService()->CoursModifies();
}

void TInfosTransactionGestionSeanceDeService::Rollback(bool) {
  if (!FGestionSeanceDeService) return;
  FTransaction.Rollback();
  FGestionSeanceDeService->XiSeanceDeService()->CoursModifies() = FCoursModifiesSauves;
}

void TInfosTransactionGestionSeanceDeService::Commit() {
  if (FGestionSeanceDeService) FTransaction.Commit();
}

// ---------------------------------------------------------------------------

TGestionSeanceDeService* GetGestionSeanceDeService(const TBaseXi* ABase) {
  return ABase ? static_cast<TGestionSeanceDeService*>(ABase->GetCompagnon(TGestionSeanceDeService::Class()))
               : nullptr;
}

}  // namespace ks
