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
                                         public virtual IServiceClasse,
                                         public virtual IServiceSalle {
  KS_CLASSE(TServiceRessourceConversionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceClasse, IServiceSalle)
 public:
  explicit TServiceRessourceConversionEssai(const QString& ANom) : TObjetInterfacable(true), Nom(ANom) {}
  QString Nom;
  QStringList Appels;
  void ModifierLibelleLong(uint32_t ANumeroRessource, const QString& ALibelle) override {
    Appels << QStringLiteral("%1 %2:%3").arg(Nom).arg(ANumeroRessource).arg(ALibelle);
  }
  void CreerRessource(TypeGenreRessource AGenre, const QString& ACode, const QString& ANom, const QString& APrenom, const TColor& ACouleur, uint32_t ANumeroPartition, bool ACreerRelationsTDs, uint32_t AEffectif, int32_t AApportAnnuel, bool APourDuplication, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  void Dupliquer(uint32_t ANumeroRessource, uint32_t ANumeroPartition, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> CreationAutomatiqueTDOptions(const TColor& ACouleur, bool AAvecCodePromo, bool AAvecNomPromo, bool AAvecNomPartition, const QString& AModeLeCode, const QString& AModeLeNom, uint32_t ANombreACreer, std::span<const uint32_t> ATableauPartitions, bool ACreerTD, int32_t ATailleMaxDiplEtPart, TypeOptionOperationTableau AOption, TCardinalDynArray& ATableauResultat) override { ServiceNonUtiliseEssai(); }
  void AjouterLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource, int32_t& ANbLiensCrees, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void AjouterMatiere(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, TypeGenreRessource AGenreRessource, uint32_t& ANumeroRelationCreee, uint32_t ANumeroMatierePerso) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterMatieresAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauMatieres, TypeGenreRessource AGenreRessource, uint32_t ANumeroMatierePerso, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterProtectionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void Modifier(uint32_t ANumeroRessource, TypeRessource& ARessource) override { ServiceNonUtiliseEssai(); }
  void ModifierNom(uint32_t ANumeroRessource, const QString& ANom) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t> ATableauRessources, const QString& ANom, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierCode(uint32_t ANumeroRessource, const QString& ACode) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCodeTableau(std::span<const uint32_t> ATableauRessources, const QString& ACode, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauRessources, TColor ACouleur, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierMaxHeuresJour(uint32_t ANumeroRessource, int32_t AMaxHeuresJour) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresJour, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresHebdo, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierMaxHeuresHebdo(uint32_t ANumeroRessource, int32_t AMaxHeuresHebdo) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierEffectifDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AEffectif, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierEffectifSaisi(uint32_t ANumeroRessource, int32_t AEffectif) override { ServiceNonUtiliseEssai(); }
  void ModifierPublication(uint32_t ANumeroRessource, bool AEstPublie) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauRessources, bool AEstPublie, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierAccesLimite(uint32_t ANumeroRessource, TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierAccesLimiteTableau(std::span<const uint32_t> ATableauRessources, TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierCalendrier(uint32_t ANumeroRessource, uint32_t ANumeroCalendrier) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCalendrierDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCalendrier, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierEmail(uint32_t ANumeroRessource, const QString& AEmail) override { ServiceNonUtiliseEssai(); }
  void ModifierProprio(uint32_t ANumeroRessource, uint32_t ANumeroCopieUtilisateur) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierIdentifiant(uint32_t ANumeroRessource, const QString& AIdentifiant) override { ServiceNonUtiliseEssai(); }
  void MettreAJourDomaineModifie(uint32_t ANumeroRessource, bool AAjout, const TypeDomaine& ADomaine) override { ServiceNonUtiliseEssai(); }
  void ModifierMatierePerso(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso, bool AUniquement) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMatierePersoDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso, bool AUniquement, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterUneDisponibiliteAuTableau(std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RecupererDisponibilitesDeClasseMere(std::span<const uint32_t> ATableauRessource, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr, uint32_t ANumeroRessourceDest) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> AjouterPartitionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauPartition, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void Supprimer(uint32_t ANumeroRessource) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void SupprimerRelationsEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override { ServiceNonUtiliseEssai(); }
  void SupprimerLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTousLesLiens(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void EnleverMatiere(uint32_t ANumeroRessource, TypeGenreRessource AGenreRessource, uint32_t ANumeroMatiere) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverToutesLesMatieres(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverMatieresAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauMatieres, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverProtections(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverUneDisponibiliteDuTableau(std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EnleverToutesLesProtections(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void SupprimerProtection(uint32_t ANumeroProtectionRessource) override { ServiceNonUtiliseEssai(); }
  void ModifierIdentifiantConnexion(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiant) override { ServiceNonUtiliseEssai(); }
  void ModifierMotDePasse(uint32_t ANumeroRessource, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauRessources, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierPeriodeZOLDeporte(uint32_t ANumeroRessource, const TypePeriodeZOLDeporte& APeriodeZOLDeporte) override { ServiceNonUtiliseEssai(); }
  void ModifierECTSAttributionParModule(uint32_t ANumeroRessource, bool AECTSAttributionParModule) override { ServiceNonUtiliseEssai(); }
  void ModifierECTSAvecRattrapage(uint32_t ANumeroRessource, bool AECTSAvecRattrapage) override { ServiceNonUtiliseEssai(); }
  void ModifierECTSNoteSeuilRattrapage(uint32_t ANumeroRessource, uint16_t AECTSNoteSeuilRattrapage) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t> ATableau, const QString& AMemo, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephoneTableau(std::span<const uint32_t> ATableau, const QString& ATelephone, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void RepartirTDDePartitionDansRegroupement(std::span<const uint32_t> ATableauPartition, TColor ACouleurRegroupementParDefaut, TCardinalDynArray& ATableauRegroupement) override { ServiceNonUtiliseEssai(); }
  void Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, const TColor& ACouleur, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierLiensSelonEleves(uint32_t ANumeroRessource, bool ALiensSelonEleves) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierLiensSelonElevesDuTableau(std::span<const uint32_t> ATableauClasses, bool ALiensSelonEleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMaquetteBulletinDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroMaquette, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMaquetteReleveDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroMaquette, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCoordinateurDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroProfesseur, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RepartirLesEtudiants(std::span<const uint32_t> ATableauClasses, const TypeRepartitionEtudiantDansTD& AParametresRepartition, const TColor& ACouleur, TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RepartirLesEtudiantsDansLesPartitions(std::span<const uint32_t> ATableauPartitions, bool AAlphabetiquement, TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) override { ServiceNonUtiliseEssai(); }
  void Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierNBSalleDuTableau(std::span<const uint32_t> ATableauRessources, int32_t ANbSalle, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierNombreSalles(uint32_t ANumeroRessource, int32_t ANombreSalles) override { ServiceNonUtiliseEssai(); }
  void ModifierSite(uint32_t ANumeroRessource, uint32_t ANumeroSite) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierSiteDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroSite, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierGroupeDeSalleDuTableau(std::span<const uint32_t> ATableauSalles, uint32_t ANumeroGroupe, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void DissocierLesSallesDuGroupe(uint32_t ANumeroRessource) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierAccessibleALaReservationTableau(std::span<const uint32_t> ATableauRessources, bool AAccessible, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCoutHoraire(uint32_t ANumeroRessource, uint32_t ANumeroCout) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCoutHoraireTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroCout, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
};

// The students' service: records "<student>:<file>".
class TServiceEleveConversionEssai : public TObjetInterfacable, public virtual IServiceEleve {
  KS_CLASSE(TServiceEleveConversionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceEleveConversionEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  void AffecterPhoto(uint32_t ANumeroEleve, uint32_t ANumeroPhoto) override {
    Appels << QStringLiteral("%1:%2").arg(ANumeroEleve).arg(ANumeroPhoto);
  }
  void Creer(const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  void InsererDansLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, TDateTime ADateEntree, uint32_t& ANumeroCree) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> InsererTableauDansLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource, TDateTime ADateEntree, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> InsererTableauDansTableauRessource(std::span<const uint32_t> ATableauEleves, std::span<const uint32_t> ATableauRessources, TDateTime ADateEntree, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCivilite, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierNom(uint32_t ANumeroEleve, const QString& ANom) override { ServiceNonUtiliseEssai(); }
  void ModifierNomJF(uint32_t ANumeroEleve, const QString& ANom) override { ServiceNonUtiliseEssai(); }
  void ModifierPrenom(uint32_t ANumeroEleve, const QString& APrenom) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroNational(uint32_t ANumeroEleve, const QString& ANumeroNational) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroSecuriteS(uint32_t ANumeroEleve, const QString& ANumeroSecuriteS) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCleSecuriteS(uint32_t ANumeroEleve, const QString& ACleSecuriteS) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCommentaire(uint32_t ANumeroEleve, const QString& ACommentaire) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierCotisation(uint32_t ANumeroEleve, const TypeCotisation& ACotisation) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroContrat(uint32_t ANumeroEleve, const QString& ANumeroContrat) override { ServiceNonUtiliseEssai(); }
  void ModifierAssurance(uint32_t ANumeroEleve, uint32_t ANumeroAssurance) override { ServiceNonUtiliseEssai(); }
  void ModifierMutuelle(uint32_t ANumeroEleve, uint32_t ANumeroMutuelle) override { ServiceNonUtiliseEssai(); }
  void ModifierMotifCotisation(uint32_t ANumeroEleve, uint32_t ANumeroMotifCotisation) override { ServiceNonUtiliseEssai(); }
  void ModifierDate(uint32_t ANumeroEleve, TDateTime ADate) override { ServiceNonUtiliseEssai(); }
  void ModifierLieu(uint32_t ANumeroEleve, uint32_t ANumeroLieu) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierLieuTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroLieu, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierPays(uint32_t ANumeroEleve, uint32_t ANumeroPays) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroPays, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierSexe(uint32_t ANumeroEleve, bool ASexe) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierSexeTableau(std::span<const uint32_t> ATableauEleves, bool ASexe, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierCursus(uint32_t ANumeroEleve, const QString& ACursus) override { ServiceNonUtiliseEssai(); }
  void ModifierRedoublant(uint32_t ANumeroEleve, bool ARedoublant) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierRedoublantTableau(std::span<const uint32_t> ATableauEleves, bool ARedoublant, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierModaliteAdmission(uint32_t ANumeroEleve, uint32_t ANumeroModaliteAdmission) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierModaliteAdmissionTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroModalite, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierEmail(uint32_t ANumeroEleve, const QString& AEmail) override { ServiceNonUtiliseEssai(); }
  void ModifierAdresse1(uint32_t ANumeroEleve, const QString& AAdresse1) override { ServiceNonUtiliseEssai(); }
  void ModifierAdresse2(uint32_t ANumeroEleve, const QString& AAdresse2) override { ServiceNonUtiliseEssai(); }
  void ModifierAdresse3(uint32_t ANumeroEleve, const QString& AAdresse3) override { ServiceNonUtiliseEssai(); }
  void ModifierAdresse4(uint32_t ANumeroEleve, const QString& AAdresse4) override { ServiceNonUtiliseEssai(); }
  void ModifierCodePostal(uint32_t ANumeroEleve, const QString& ACodePostal) override { ServiceNonUtiliseEssai(); }
  void ModifierVille(uint32_t ANumeroEleve, uint32_t ANumeroVille) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroVille, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierPaysAdresse(uint32_t ANumeroEleve, uint32_t ANumeroPays) override { ServiceNonUtiliseEssai(); }
  void ModifierProvinceAdresse(uint32_t ANumeroEleve, uint32_t ANumeroProvince) override { ServiceNonUtiliseEssai(); }
  void ModifierTelephoneFixe(uint32_t ANumeroEleve, const QString& ATelephone) override { ServiceNonUtiliseEssai(); }
  void ModifierTelephonePortable(uint32_t ANumeroEleve, const QString& ATelephone) override { ServiceNonUtiliseEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroEleve, const QString& AIndicatif) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauEleves, const QString& AIndicatif, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierProprio(uint32_t ANumeroEleve, uint32_t ANumeroCopieUtilisateur) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMS(uint32_t ANumeroEleve, bool AAvecReceptionSMS) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauEleves, bool AAvecReceptionSMS, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierDestinataireEnvoiInfo(uint32_t ANumeroEleve, bool ADestinataireEnvoiInfo) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDestinataireEnvoiInfoEleveTabeauPourTableau(std::span<const uint32_t> ATableauEleves, bool ADestinataireEnvoiInfo, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierIdentifiant(uint32_t ANumeroEleve, const QString& AIdentifiant) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierIdentifiantConnexion(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiant) override { ServiceNonUtiliseEssai(); }
  void ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauEleves, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierDateEntreeDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate, bool AAvecSuppressionNote) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDateEntreeDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierDateSortieDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate, bool AAvecSuppressionNote) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierDateSortieDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void SupprimerPromotionsAffecteesHorsDate(const TDateTime& ADateDebut, const TDateTime& ADateFin) override { ServiceNonUtiliseEssai(); }
  void ModifierIdentifiantCAS(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiantCAS) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void ModifierPublication(uint32_t ANumeroEleve, bool AEstPublie) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauEleves, bool AEstPublie, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> ModifierPromotionsTableau(std::span<const uint32_t> ATableauEleves, TDateTime ADateChangement, std::span<const uint32_t> ATabPromosAAjouterSurAnnee, std::span<const uint32_t> ATabPromosASupprimerSurAnnee, std::span<const uint32_t> ATabPromosEntree, std::span<const uint32_t> ATabPromosSortie, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> TransfererTableauVersLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessourceOrigine, uint32_t ANumeroRessourceDest, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  void Supprimer(uint32_t ANumeroEleve) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTous(TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RetirerDeLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RetirerTableauDeLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> RetirerTableauDuTableauRessources(std::span<const uint32_t> ATableauEleves, std::span<const uint32_t> ATableauRessources, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTousDesRessourcesTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerToutesLesPromosDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerToutesLesNotesInutilesDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableauRelationsRessourceEleve(std::span<const uint32_t> ATableauRelationsRessourceEleve, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { ServiceNonUtiliseEssai(); }
};

// The kinds of establishment: created in the table; refuses the labels in Refuses.
class TServiceGenreEtablissementEssai : public TObjetInterfacable, public virtual IServiceGenreEtablissement {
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
  void Supprimer(uint32_t) override { ServiceNonUtiliseEssai(); }

 private:
  TXiGenreEtablissement* FTable;
};

// The absence reasons: the row created as given; refuses the labels in Refuses.
class TServiceMotifAbsenceEssai : public TObjetInterfacable, public virtual IServiceMotifAbsence {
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
class TServiceMotifAnnulationEssai : public TObjetInterfacable, public virtual IServiceMotifAnnulation {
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
