// Test fakes of what the time-grid conversion and the stored reference lists
// call: the course placement (overlaps answered from a table the test
// fills, the tracking switches and the running placement recorded), the
// course service (ModifierPlace and CompacterTableau recorded), the
// resource services of classes and rooms (ModifierLibelleLong recorded),
// the students' service (AffecterPhoto recorded) and the services of the
// kinds of establishment, absence reasons and cancellation reasons (rows
// created in their tables). Any other operation raises.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QStringList>
#include <unordered_map>

#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "model/interfaces/ServiceKS_MotifAnnulation.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/testing/ServiceKS_Classe_Refus.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_GenreEtablissement_Refus.h"
#include "model/testing/ServiceKS_MotifAbsence_Refus.h"
#include "model/testing/ServiceKS_MotifAnnulation_Refus.h"
#include "model/testing/ServiceKS_Salle_Refus.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/testing/ServiceCoursEssai.h"

namespace ks::essai {

// The placement: overlaps by course number, constant time.
class TPlacementConversionEssai : public TObjetInterfacable, public virtual IPlacementConversionGrille {
  KS_CLASSE(TPlacementConversionEssai, TObjetInterfacable)
  KS_INTERFACES(IPlacementConversionGrille)
 public:
  TPlacementConversionEssai() : TObjetInterfacable(true) {}
  std::unordered_map<uint32_t, TypeDomaine> Superpositions;  // course number -> weeks overlapped
  bool EnCours = false;
  QStringList Suivi;  // "off" / "on" in call order
  QStringList Evaluations;  // "course@place/places per day/days"
  bool Journaliser = true;
  bool Lever = false;  // the evaluation raises
  bool PlacementCoursEnCours() override { return EnCours; }
  void ActiverDerniereOperationCours(TBaseXiKS*, bool AActiver) override {
    if (Journaliser) Suivi << (AActiver ? QStringLiteral("on") : QStringLiteral("off"));
  }
  TypeDomaine DomaineDeSuperposition(TBaseXiKS*, uint32_t ACours, int32_t APlace, int32_t APlacesParJour,
                                     int32_t ANombreJours) override {
    if (Lever) throw Exception(QStringLiteral("évaluation impossible"));
    if (Journaliser) Evaluations << QStringLiteral("%1@%2/%3/%4").arg(ACours).arg(APlace).arg(APlacesParJour).arg(ANombreJours);
    const auto it = Superpositions.find(ACours);
    return it == Superpositions.end() ? TypeDomaine{} : it->second;
  }
};

// The course service: records its two operations; Refuser makes ModifierPlace raise.
class TServiceCoursConversionEssai : public TServiceCoursRefusantEssai {
  KS_CLASSE(TServiceCoursConversionEssai, TServiceCoursRefusantEssai)
  KS_INTERFACES(IServiceCours)
 public:
  TServiceCoursConversionEssai() = default;
  struct TAppelModifierPlace {
    uint32_t Cours;
    int32_t Place;
    TypeEtatCours Etat;
    TypeDomaine Domaine;
    bool ForcerSurBleu, ForcerSurRouge, PlacementSurJourFerie, Verrouillage;
    TypeDomaine DomaineTraitement, DomaineSelfGenantFixe;
    bool SupprimerHorsFraction;
  };
  std::vector<TAppelModifierPlace> ModifierPlaceAppels;
  std::vector<TCardinalDynArray> Compactages;
  bool Refuser = false;
  bool Journaliser = true;
  uint64_t Nombre = 0;
  void ModifierPlace(uint32_t ANumeroCours, uint32_t& ANumeroCoursDest, uint32_t& ANumeroCoursHorsPlacement,
                     int32_t APlace, TypeEtatCours AEtat, const TypeDomaine& ADomaine, bool AForcerSurBleu,
                     bool AForcerSurRouge, bool APlacementSurJourFerie, bool ALeVerrouillageEstActif,
                     const TypeDomaine& ADomaineTraitement, const TypeDomaine& ADomaineSelfGenantFixe,
                     bool ASupprimerCoursHorsFraction) override {
    ++Nombre;
    ANumeroCoursDest = ANumeroCours;
    ANumeroCoursHorsPlacement = 0;
    if (Journaliser)
      ModifierPlaceAppels.push_back({ANumeroCours, APlace, AEtat, ADomaine, AForcerSurBleu, AForcerSurRouge,
                                     APlacementSurJourFerie, ALeVerrouillageEstActif, ADomaineTraitement,
                                     ADomaineSelfGenantFixe, ASupprimerCoursHorsFraction});
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
  Ptr<IResultat> CompacterTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                  TypeOptionOperationTableau) override {
    if (Journaliser) Compactages.emplace_back(ATableauCours.begin(), ATableauCours.end());
    ATableauCoursDest.clear();
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    return {};
  }
};

// The services of classes and rooms, as one resource service: records
// "<Nom> <resource>:<label>".
class TServiceRessourceConversionEssai : public TObjetInterfacable,
                                         public TRefusEssai<IServiceClasse>,
                                         public TRefusEssai<IServiceSalle> {
  KS_CLASSE(TServiceRessourceConversionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceClasse, IServiceSalle)
 public:
  explicit TServiceRessourceConversionEssai(const QString& ANom) : TObjetInterfacable(true), Nom(ANom) {}
  QString Nom;
  QStringList Appels;
  void ModifierLibelleLong(uint32_t ANumeroRessource, const QString& ALibelle) override {
    Appels << QStringLiteral("%1 %2:%3").arg(Nom).arg(ANumeroRessource).arg(ALibelle);
  }
};

// The students' service: records "<student>:<file>".
class TServiceEleveConversionEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceEleveConversionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceEleveConversionEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  void AffecterPhoto(uint32_t ANumeroEleve, uint32_t ANumeroPhoto) override {
    Appels << QStringLiteral("%1:%2").arg(ANumeroEleve).arg(ANumeroPhoto);
  }
};

// The kinds of establishment: created in the table; refuses the labels in Refuses.
class TServiceGenreEtablissementEssai : public TObjetInterfacable, public TRefusEssai<IServiceGenreEtablissement> {
  KS_CLASSE(TServiceGenreEtablissementEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceGenreEtablissement)
 public:
  explicit TServiceGenreEtablissementEssai(TXiGenreEtablissement* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override {
    Appels << ALibelle;
    ANumeroCree = 0;
    if (Refuses.contains(ALibelle)) throw Exception(QStringLiteral("refusé"));
    TypeGenreEtablissement r;
    FTable->InitialiserNouvelArticle(r);
    r.Libelle = ALibelle;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiGenreEtablissement* FTable;
};

// The absence reasons: the row created as given; refuses the labels in Refuses.
class TServiceMotifAbsenceEssai : public TObjetInterfacable, public TRefusEssai<IServiceMotifAbsence> {
  KS_CLASSE(TServiceMotifAbsenceEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMotifAbsence)
 public:
  explicit TServiceMotifAbsenceEssai(TXiMotifAbsence* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void CreerSurModele(TypeMotifAbsence& AMotifAbsence, uint32_t& ANumeroCree) override {
    Appels << AMotifAbsence.Libelle;
    ANumeroCree = 0;
    if (Refuses.contains(AMotifAbsence.Libelle)) throw Exception(QStringLiteral("refusé"));
    ANumeroCree = FTable->CreerArticle(AMotifAbsence);
  }

 private:
  TXiMotifAbsence* FTable;
};

// The cancellation reasons: created in the table.
class TServiceMotifAnnulationEssai : public TObjetInterfacable, public TRefusEssai<IServiceMotifAnnulation> {
  KS_CLASSE(TServiceMotifAnnulationEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMotifAnnulation)
 public:
  explicit TServiceMotifAnnulationEssai(TXiMotifAnnulation* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Appels;
  void Creer(const QString& ALibelle, bool AEstDefaut, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("%1:%2").arg(ALibelle).arg(AEstDefaut ? 1 : 0);
    TypeMotifAnnulation r;
    FTable->InitialiserNouvelArticle(r);
    r.Libelle = ALibelle;
    r.EstDefaut = AEstDefaut;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiMotifAnnulation* FTable;
};

}  // namespace ks::essai
