// The planning base as the model's tests build it: TBaseXiKS with stand-in
// parameter sets (every slot; the time parameters with a grid of 4 places an
// hour, 10 hours a day, from Monday 5 January 2015), a connected-user manager
// and a users base the test fills, a clock fixed at a date the test chooses,
// and French texts (the built-in resource texts, the French locale).
// Helpers make rows with their defaults. Only tests and benchmarks include
// this folder.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <utility>
#include <set>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Formatter.h"
#include "core/testing/SystemeTest.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/CompagnonsStockageKS.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/utilisateurs/ListesBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/parametres/TempsGrille.h"
#include "model/parametres/TypesParametres.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/calendrier/Calendrier.h"

namespace ks::test {

// What the stand-in sets write down: "<class> defaut" when put to their defaults.
using TJournalParametresKS = QStringList;

// A parameter set standing for the real set of a slot: one integer value.
class TParametresKSTest : public TParametresBase {
  KS_CLASSE(TParametresKSTest, TParametresBase)
 public:
  TParametresKSTest(TypeParametresKS AGenre, TJournalParametresKS* AJournal) : FGenre(AGenre), FJournal(AJournal) {}

  TypeParametresKS Genre() const { return FGenre; }
  int32_t Valeur() const { return FValeur; }
  void SetValeur(int32_t AValeur) {
    ModifierValeur<TParametreInteger>(FValeur, AValeur, 0, QStringLiteral("AValeur"), QStringLiteral("VALEUR"));
  }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodesInteger::Serialiser(FValeur, AFormateur, AFormat);
  }
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodesInteger::Deserialiser(FValeur, AFormateur, AFormat);
  }
  void InitialiserValeursParDefaut() override {
    if (FJournal) FJournal->append(NomClasseParametresKS(FGenre) + QStringLiteral(" defaut"));
    SetValeur(0);
  }
  void AppliquerModification(uint32_t ANumeroModification, const TDictionnaireParametres& AParametres) override {
    if (ANumeroModification == 0) SetValeur(AParametres.GetInteger(QStringLiteral("AValeur")));
  }

 private:
  TypeParametresKS FGenre;
  TJournalParametresKS* FJournal;
  int32_t FValeur = 0;
};

// The time parameters' stand-in: the grid the model reads.
class TParametresTempsKSTest : public TParametresKSTest, public virtual ITempsGrille, public virtual IParametresTemps {
  KS_CLASSE(TParametresTempsKSTest, TParametresKSTest)
  KS_INTERFACES(ITempsGrille, IParametresTemps)
 public:
  explicit TParametresTempsKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkTemps, AJournal), FJournalTemps(AJournal) {}

  TDateTime PremiereDate() override { return FPremiereDate; }
  TJoursOuvres& JoursOuvres() override { return FJoursOuvres; }
  int32_t GetPlacesParHeure() override { return FPlacesParHeure; }
  int32_t GetPlacesParJour() override { return FPlacesParHeure * FHeuresParJour; }
  int32_t GetNonPlace() override { return GetNbPlacesSemaine(); }
  int32_t GetNbPlacesSemaine() const override { return FPlacesParHeure * FHeuresParJour * FJoursOuvres.Count(); }
  // The values the time parameters' interface reads (the locked weeks a test sets).
  TDateTime GetPremiereDate() override { return FPremiereDate; }
  TypeDomaine GetDomaineVerrouillage() override { return FDomaineVerrouillage; }
  bool GetClotureAutomatique() override { return false; }
  TDateTime GetDateMajSMS() override { return 0; }
  int32_t GetHeuresParJour() override { return FHeuresParJour; }
  void ReinitialiserParDefaut() override {
    if (FJournalTemps) FJournalTemps->append(QStringLiteral("TParametresTemps ReinitialiserParDefaut"));
    Appliquer(ParametresCreationParDefaut());
  }
  void InitialiserDepuisParametresCreation(const TypeParametresCreationTemps& AParametres) override {
    if (FJournalTemps) FJournalTemps->append(QStringLiteral("TParametresTemps InitialiserDepuisParametresCreation"));
    Appliquer(AParametres);
  }
  void Appliquer(const TypeParametresCreationTemps& AParametres) {
    FPremiereDate = AParametres.PremiereDate;
    FJoursOuvres.SetValeur(AParametres.JoursOuvres);
    FPlacesParHeure = AParametres.PlacesParHeure;
    FHeuresParJour = AParametres.HeuresParJour;
  }

  TDateTime FPremiereDate;
  TJoursOuvres FJoursOuvres;
  int32_t FPlacesParHeure = 2;
  int32_t FHeuresParJour = 10;
  TypeDomaine FDomaineVerrouillage;
  TJournalParametresKS* FJournalTemps;
};

// The configuration parameters' stand-in: the options the model reads, and
// the configuration's options as the engines read them (every one off or
// empty but those the tests set).
class TParametresConfigurationKSTest : public TParametresKSTest,
                                       public virtual IConfigurationModele,
                                       public virtual IParametresConfiguration {
  KS_CLASSE(TParametresConfigurationKSTest, TParametresKSTest)
  KS_INTERFACES(IConfigurationModele, IParametresConfiguration)
 public:
  explicit TParametresConfigurationKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkConfiguration, AJournal) {}

  bool CFAActive() override { return FCFAActive; }
  QString IndicatifSMSDefaut() override { return FIndicatifSMSDefaut; }
  TypeDevise DeviseCoutHoraire() override { return FDeviseCoutHoraire; }
  bool ConserverTrace() override { return FConserverTrace; }
  uint32_t JoursConservationJournaux() override { return FJoursConservationJournaux; }

  bool GetLienSelonElevesAutresClasses() override { return false; }
  bool GetModulesEtCursusActives() override { return FModulesEtCursusActives; }
  bool GetSuiviModificationPageHTML() override { return FSuiviModificationPageHTML; }
  bool GetCFAActive() override { return FCFAActive; }
  QString GetNomEtablissementSPR() override { return {}; }
  QString GetNomFichierHTML() override { return {}; }
  bool GetGestionParEleves() override { return false; }
  bool GetGestionEffectif() override { return false; }
  bool GetConserverTrace() override { return FConserverTrace; }
  uint32_t GetJoursConservationJournaux() override { return FJoursConservationJournaux; }
  QString GetIndicatifSMSDefaut() override { return FIndicatifSMSDefaut; }
  bool GetGestionDesStages() override { return false; }
  TypeDevise GetDeviseCoutHoraire() override { return FDeviseCoutHoraire; }
  TypeGenreLibelleGrille GetGenreLibelleGrille() override { return TypeGenreLibelleGrille::glg_Horaire; }
  int32_t GetTailleMaximalePieceJointe() override { return 0; }
  bool GetOldEffectifDesCoursCalcule() override { return false; }
  bool GetBaseConsultable() override { return false; }

  bool FSuiviModificationPageHTML = false;  // each resource's modified weeks kept
  bool FCFAActive = false;
  bool FModulesEtCursusActives = false;
  QString FIndicatifSMSDefaut = QStringLiteral("+33");
  TypeDevise FDeviseCoutHoraire = TypeDevise::DCH_Euro;
  bool FConserverTrace = false;
  uint32_t FJoursConservationJournaux = 5;
};

// The grading parameters' stand-in: the scale, the appraisal per sub-service.
class TParametresNotationKSTest : public TParametresKSTest, public virtual INotationModele {
  KS_CLASSE(TParametresNotationKSTest, TParametresKSTest)
  KS_INTERFACES(INotationModele)
 public:
  explicit TParametresNotationKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkNotation, AJournal) {}

  int32_t BaremeNotation() override { return FBaremeNotation; }
  bool AppreciationSousService() override { return FAppreciationSousService; }

  int32_t FBaremeNotation = 20;
  bool FAppreciationSousService = false;
};

// The teacher-status parameters' stand-in: the months of a new teacher, the T3 minimum.
class TParametresStatutProfesseurKSTest : public TParametresKSTest, public virtual IStatutProfesseurModele {
  KS_CLASSE(TParametresStatutProfesseurKSTest, TParametresKSTest)
  KS_INTERFACES(IStatutProfesseurModele)
 public:
  explicit TParametresStatutProfesseurKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkStatutProfesseur, AJournal) {}

  int32_t NbMoisParDefaut() override { return FNbMoisParDefaut; }
  int32_t T3MinParDefaut() override { return FT3MinParDefaut; }

  int32_t FNbMoisParDefaut = 12;
  int32_t FT3MinParDefaut = 0;
};

// The lunch-break parameters' stand-in, as the placement reads them: the
// rule off, no spacing, no active break; each value a field the test sets.
class TParametresDemiPensionKSTest : public TParametresKSTest, public virtual IParametresDemiPensionRW {
  KS_CLASSE(TParametresDemiPensionKSTest, TParametresKSTest)
  KS_INTERFACES(IParametresDemiPension, IParametresDemiPensionRW)
 public:
  explicit TParametresDemiPensionKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkDemiPension, AJournal) {}
  bool GetActivation() override { return Activation; }
  int32_t GetDebut() override { return Debut; }
  int32_t GetFin() override { return Fin; }
  int32_t GetDuree() override { return Duree; }
  TypeGenresRessourcesEx GetGenresRessources() override { return GenresRessources; }
  bool GetRegroupementAutourDP() override { return RegroupementAutourDP; }
  int32_t GetEspacementMinimumClasse() override { return EspacementMinimumClasse; }
  int32_t GetEspacementMinimumProfesseur() override { return EspacementMinimumProfesseur; }
  int32_t GetPlaceDemiJournee() override { return PlaceDemiJournee; }
  bool GetPauseActive(int32_t APause) override { return APause >= 1 && APause <= 4 && PauseActive[std::size_t(APause - 1)]; }
  int32_t GetPausePlace(int32_t APause) override {
    return APause >= 1 && APause <= 4 ? PausePlace[std::size_t(APause - 1)] : 0;
  }
  // The setters store the value; a break outside 1..4 is refused as the real set refuses it.
  void SetActivation(bool AActivation) override { Activation = AActivation; }
  void SetDebut(int32_t ADebut) override { Debut = ADebut; }
  void SetFin(int32_t AFin) override { Fin = AFin; }
  void SetDuree(int32_t ADuree) override { Duree = ADuree; }
  void SetGenresRessources(const TypeGenresRessourcesEx& AGenres) override { GenresRessources = AGenres; }
  void SetRegroupementAutourDP(bool ARegroupement) override { RegroupementAutourDP = ARegroupement; }
  void SetEspacementMinimumClasse(int32_t AValeur) override { EspacementMinimumClasse = AValeur; }
  void SetEspacementMinimumProfesseur(int32_t AValeur) override { EspacementMinimumProfesseur = AValeur; }
  void SetPlaceDemiJournee(int32_t APlace) override { PlaceDemiJournee = APlace; }
  void SetPauseActive(int32_t APause, bool AActive) override { PauseActive[Pause(APause)] = AActive; }
  void SetPausePlace(int32_t APause, int32_t APlace) override { PausePlace[Pause(APause)] = APlace; }
  static std::size_t Pause(int32_t APause) {
    VerifierIndiceParametre(APause, 1, 4, QStringLiteral("APause"));
    return std::size_t(APause - 1);
  }
  bool Activation = false;
  int32_t Debut = 0, Fin = 0, Duree = 0;
  TypeGenresRessourcesEx GenresRessources;
  bool RegroupementAutourDP = false;
  int32_t EspacementMinimumClasse = 0, EspacementMinimumProfesseur = 0;
  int32_t PlaceDemiJournee = 20;
  std::array<bool, 4> PauseActive{};
  std::array<int32_t, 4> PausePlace{};
};

// The site parameters' stand-in: sites not managed, three inactive breaks,
// 3 changes a day; each value a field the test sets, or the setters.
class TParametresSiteKSTest : public TParametresKSTest, public virtual IParametresSiteRW {
  KS_CLASSE(TParametresSiteKSTest, TParametresKSTest)
  KS_INTERFACES(IParametresSite, IParametresSiteRW)
 public:
  explicit TParametresSiteKSTest(TJournalParametresKS* AJournal) : TParametresKSTest(TypeParametresKS::pkSite, AJournal) {}
  TypeGenreActivation GetGenreActivation() override { return GenreActivation; }
  bool GetActivationPause(TypeGenrePauseSite AGenre) override { return ActivationPause[std::size_t(AGenre) % 3]; }
  int32_t GetPositionPause(TypeGenrePauseSite AGenre) override { return PositionPause[std::size_t(AGenre) % 3]; }
  int32_t GetMaxChangements(TypeGenreRessourceSite AGenre) override { return MaxChangements[std::size_t(AGenre) % 2]; }
  int32_t GetMaxChangementsHebdo(TypeGenreRessourceSite AGenre) override {
    return MaxChangementsHebdo[std::size_t(AGenre) % 2];
  }
  void SetGenreActivation(TypeGenreActivation AGenreActivation) override { GenreActivation = AGenreActivation; }
  void SetActivationPause(TypeGenrePauseSite AGenre, bool AActivation) override {
    ActivationPause[std::size_t(AGenre) % 3] = AActivation;
  }
  void SetPositionPause(TypeGenrePauseSite AGenre, int32_t APosition) override {
    PositionPause[std::size_t(AGenre) % 3] = APosition;
  }
  void SetMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMax) override {
    MaxChangements[std::size_t(AGenre) % 2] = AMax;
  }
  void SetMaxChangementsHebdo(TypeGenreRessourceSite AGenre, int32_t AMax) override {
    MaxChangementsHebdo[std::size_t(AGenre) % 2] = AMax;
  }
  TypeGenreActivation GenreActivation = TypeGenreActivation::Aucune;
  std::array<bool, 3> ActivationPause{};
  std::array<int32_t, 3> PositionPause{};
  std::array<int32_t, 2> MaxChangements{3, 3};
  std::array<int32_t, 2> MaxChangementsHebdo{};
};

// Makes a stand-in set for every slot, in order, and writes the order down
// ("<class> cree").
// The properties set as the storage refreshes it before a write.
class TParametresProprietesKSTest : public TParametresKSTest, public virtual IProprietesStockeesKS {
  KS_CLASSE(TParametresProprietesKSTest, TParametresKSTest)
  KS_INTERFACES(IProprietesStockeesKS)
 public:
  explicit TParametresProprietesKSTest(TJournalParametresKS* AJournal)
      : TParametresKSTest(TypeParametresKS::pkProprietes, AJournal) {}

  void SetDateDerniereModification(TDateTime AValeur) override { DateDerniereModification = AValeur; }
  void SetCarteIdentite(const QString& AValeur) override { CarteIdentite = AValeur; }

  TDateTime DateDerniereModification = -1;
  QString CarteIdentite;
};

class TFabriqueParametresKSTest : public TObjetInterfacable, public virtual IFabriqueParametresKS {
  KS_CLASSE(TFabriqueParametresKSTest, TObjetInterfacable)
  KS_INTERFACES(IFabriqueParametresKS)
 public:
  TFabriqueParametresKSTest() : TObjetInterfacable(true) {}

  Detenu<TParametresBase> CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) override {
    Journal.append(NomClasseParametresKS(AParametres) + QStringLiteral(" cree"));
    if (Reels.count(AParametres)) return Nouveau<TFabriqueParametresKS>()->CreerParametres(AParametres, ABase);
    if (AParametres == TypeParametresKS::pkConfiguration) return NouveauDetenu<TParametresConfigurationKSTest>(&Journal);
    if (AParametres == TypeParametresKS::pkProprietes) return NouveauDetenu<TParametresProprietesKSTest>(&Journal);
    if (AParametres == TypeParametresKS::pkNotation) return NouveauDetenu<TParametresNotationKSTest>(&Journal);
    if (AParametres == TypeParametresKS::pkDemiPension) return NouveauDetenu<TParametresDemiPensionKSTest>(&Journal);
    if (AParametres == TypeParametresKS::pkSite) return NouveauDetenu<TParametresSiteKSTest>(&Journal);
    if (AParametres == TypeParametresKS::pkStatutProfesseur)
      return NouveauDetenu<TParametresStatutProfesseurKSTest>(&Journal);
    // The real lists: a service that changes them reads and writes them as the base does.
    if (AParametres == TypeParametresKS::pkIndispoParDefaut)
      return Detenu<TParametresBase>(NouveauDetenu<TParametresIndispoParDefaut>().release());
    if (AParametres == TypeParametresKS::pkLibelleHeure && LibellesHeureReels) {
      // The product's labels over the product's time parameters: "8h00" onwards, a quarter of an hour a place.
      auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
      if (temps) {
        Detenu<TParametresLibelleHeure> libelles = NouveauDetenu<TParametresLibelleHeure>(*temps);
        libelles->InitialiserValeursParDefaut();
        return Detenu<TParametresBase>(libelles.release());
      }
    }
    if (AParametres == TypeParametresKS::pkExportICAL && ExportICALReel)
      return Detenu<TParametresBase>(NouveauDetenu<TParametresExportICAL>().release());
    if (AParametres != TypeParametresKS::pkTemps) return NouveauDetenu<TParametresKSTest>(AParametres, &Journal);
    TypeParametresCreationTemps grille;
    grille.PremiereDate = EncodeDate(2015, 1, 5);
    grille.PlacesParHeure = 4;
    grille.HeuresParJour = 10;
    if (TempsReels) {
      // The product's set, on the same grid.
      Detenu<TParametresTemps> temps = NouveauDetenu<TParametresTemps>();
      temps->InitialiserDepuisParametresCreation(grille);
      return Detenu<TParametresBase>(temps.release());
    }
    Detenu<TParametresTempsKSTest> temps = NouveauDetenu<TParametresTempsKSTest>(&Journal);
    temps->Appliquer(grille);
    return Detenu<TParametresBase>(temps.release());
  }
  // The product's time parameters in place of the stand-in (set before the base is made).
  bool TempsReels = false;
  // The slots whose set is the product's (set before the base is made).
  std::set<TypeParametresKS> Reels;
  // The product's hour labels too (with TempsReels).
  bool LibellesHeureReels = false;
  // The product's iCalendar export parameters (their values as the test sets them).
  bool ExportICALReel = false;

  TJournalParametresKS Journal;
};

// A users base holding the civilities the test gives.
class TBaseUtilisateursTest : public TObjetInterfacable,
                              public virtual IBaseUtilisateurs,
                              public virtual IListesBaseUtilisateurs {
  KS_CLASSE(TBaseUtilisateursTest, TObjetInterfacable)
  KS_INTERFACES(IBaseUtilisateurs, IListesBaseUtilisateurs)
 public:
  TBaseUtilisateursTest() : TObjetInterfacable(true) {}
  QString CiviliteUtilisateur(uint32_t ANumero) override {
    const auto it = Civilites.find(ANumero);
    return it == Civilites.end() ? QString() : it->second;
  }
  bool NomEtPrenomUtilisateur(uint32_t ANumero, QString& ANom, QString& APrenom) override {
    const auto it = NomsEtPrenoms.find(ANumero);
    ANom = it == NomsEtPrenoms.end() ? QString() : it->second.first;
    APrenom = it == NomsEtPrenoms.end() ? QString() : it->second.second;
    return it != NomsEtPrenoms.end();
  }
  bool UtilisateurExiste(uint32_t ANumero) override { return Utilisateurs.contains(ANumero); }
  bool GroupeUtilisateursExiste(uint32_t ANumero) override { return Groupes.contains(ANumero); }
  uint32_t NumeroSuperviseur() override { return Superviseur; }
  uint32_t GroupeDUtilisateurSurServeurCourant(uint32_t AUtilisateur) override {
    const auto it = Affectations.find(AUtilisateur);
    return it == Affectations.end() ? 0 : it->second;
  }
  bool EstAdministrateurServeurCourant(uint32_t AUtilisateur) override {
    return AUtilisateur != 0 && (AUtilisateur == Superviseur || Administrateurs.contains(AUtilisateur));
  }
  uint32_t NumeroUtilisateurCourant() override { return UtilisateurCourant; }
  bool NomGroupeUtilisateurs(uint32_t ANumero, QString& ANom) override {
    const auto it = NomsGroupes.find(ANumero);
    ANom = it == NomsGroupes.end() ? QString() : it->second;
    return it != NomsGroupes.end();
  }
  bool ServeurDonneesCourantConnu() override { return ServeurCourantConnu; }
  // The super-user works under the group AdministrationGroupe (0: none),
  // the others under their group of Affectations; a group's kind and stored
  // rights are those of GenresGroupes and DroitsGroupes (GA_Modif and no
  // right when absent); administrators as EstAdministrateurServeurCourant says.
  bool ProfilUtilisateurServeurCourant(uint32_t AUtilisateur, TypeProfilUtilisateur& AProfil) override {
    ++LecturesProfils;
    if (AUtilisateur == 0 || !Utilisateurs.contains(AUtilisateur)) return false;
    AProfil = TypeProfilUtilisateur{};
    AProfil.SuperUtilisateur = AUtilisateur == Superviseur;
    AProfil.AdministrateurServeur = EstAdministrateurServeurCourant(AUtilisateur);
    const uint32_t groupe = AProfil.SuperUtilisateur ? AdministrationGroupe : GroupeDUtilisateurSurServeurCourant(AUtilisateur);
    if (groupe == 0 || !Groupes.contains(groupe)) return true;
    AProfil.Profil = groupe;
    const auto genre = GenresGroupes.find(groupe);
    AProfil.Genre = genre == GenresGroupes.end() ? uint8_t(GA_Modif) : genre->second;
    const auto droits = DroitsGroupes.find(groupe);
    const TByteDynArray octets = droits == DroitsGroupes.end() ? TByteDynArray() : droits->second;
    AProfil.DroitsLisibles = OctetsDroitsLisibles(octets);
    AProfil.Droits = OctetsVersEnsembleDroits(octets);
    return true;
  }
  // Read afresh at every question (no cache).
  TypeDroitsUtilisateur DroitsUtilisateurServeurCourant(uint32_t AUtilisateur) override {
    TypeProfilUtilisateur profil;
    return ProfilUtilisateurServeurCourant(AUtilisateur, profil) ? DroitsSelonProfil(&profil) : DroitsSelonProfil(nullptr);
  }
  // The users and groups in number order (their Idents' order here).
  TCardinalDynArray NumerosUtilisateurs() override { return {Utilisateurs.begin(), Utilisateurs.end()}; }
  TCardinalDynArray NumerosGroupesUtilisateurs() override { return {Groupes.begin(), Groupes.end()}; }
  QString LoginUtilisateur(uint32_t ANumero) override {
    const auto it = Logins.find(ANumero);
    return it == Logins.end() ? QString() : it->second;
  }
  uint32_t NumeroInvite() override { return Invite; }
  bool UtilisateurAMotDePasse(uint32_t ANumero) override {
    return Utilisateurs.contains(ANumero) && !SansMotDePasse.contains(ANumero);
  }
  std::map<uint32_t, QString> Civilites;
  std::map<uint32_t, std::pair<QString, QString>> NomsEtPrenoms;
  // The logins in clear, the guest, the users without a password.
  std::map<uint32_t, QString> Logins;
  uint32_t Invite = 0;
  std::set<uint32_t> SansMotDePasse;
  // The users and groups of the users base, its supervisor, the group of
  // each user on the current data server, the users who administer it.
  std::set<uint32_t> Utilisateurs;
  std::set<uint32_t> Groupes;
  uint32_t Superviseur = 0;
  std::map<uint32_t, uint32_t> Affectations;
  std::set<uint32_t> Administrateurs;
  // The user the users table marks as current.
  uint32_t UtilisateurCourant = 0;
  // The names of the groups; whether the current data server has its row.
  std::map<uint32_t, QString> NomsGroupes;
  bool ServeurCourantConnu = true;
  // The kinds and stored rights of the groups, the super-user's group.
  std::map<uint32_t, uint8_t> GenresGroupes;
  std::map<uint32_t, TByteDynArray> DroitsGroupes;
  uint32_t AdministrationGroupe = 0;
  // How many times ProfilUtilisateurServeurCourant was asked.
  int32_t LecturesProfils = 0;
};

// The connected user is UtilisateurConnecte (the administrator while
// Administrateur holds); the users base is
// BaseUtilisateurs while AvecBaseUtilisateurs holds.
class TGestionUtilisateurConnecteTest : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
  KS_CLASSE(TGestionUtilisateurConnecteTest, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte)
 public:
  TGestionUtilisateurConnecteTest() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return UtilisateurConnecte; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return AvecBaseUtilisateurs ? Utilisateurs.get() : nullptr; }
  bool EstAdministrateur() override { return Administrateur; }
  QString LoginUtilisateurConnecte() override { return Login; }

  // Connects user AUtilisateur (not the super-user) under a group of its
  // own (numbered 1000 + AUtilisateur) of kind AGenre holding ADroits in the
  // current format: a test then grants and refuses rights one by one.
  void ConnecterAvecProfil(uint32_t AUtilisateur, uint8_t AGenre, TypeEnsembleDroits ADroits = {}) {
    const uint32_t groupe = 1000 + AUtilisateur;
    UtilisateurConnecte = AUtilisateur;
    Utilisateurs->Utilisateurs.insert(AUtilisateur);
    Utilisateurs->Groupes.insert(groupe);
    Utilisateurs->Affectations[AUtilisateur] = groupe;
    Utilisateurs->GenresGroupes[groupe] = AGenre;
    ADroits.Ajouter(Droit::FormatDroitsActuel);
    Utilisateurs->DroitsGroupes[groupe] = EnsembleDroitsVersOctets(ADroits);
  }
  // Grants, or refuses, ADroit in the connected user's group.
  void Accorder(Droit ADroit) { ChangerDroit(ADroit, true); }
  void Refuser(Droit ADroit) { ChangerDroit(ADroit, false); }

  uint32_t UtilisateurConnecte = 0;
  bool Administrateur = false;
  QString Login;
  bool AvecBaseUtilisateurs = true;
  Ptr<TBaseUtilisateursTest> Utilisateurs = Nouveau<TBaseUtilisateursTest>();

 private:
  void ChangerDroit(Droit ADroit, bool AAccorde) {
    TByteDynArray& octets = Utilisateurs->DroitsGroupes[Utilisateurs->Affectations[UtilisateurConnecte]];
    TypeEnsembleDroits droits = OctetsVersEnsembleDroits(octets);
    if (AAccorde)
      droits.Ajouter(ADroit);
    else
      droits.Retirer(ADroit);
    octets = EnsembleDroitsVersOctets(droits);
  }
};

// What the initial rows of a new base give these tables, standing for the
// managers of the stored tables: the default weighting 60 / 60 (an existing
// weighting of that value is taken) and the default typology "Aucun" (found
// by name first), each made the table's default. Both answer the number.
inline uint32_t ArticlesInitiauxPonderation(TXiPonderation& ATable) {
  uint32_t numero = ATable.NumeroParValeur(60, 60);
  if (numero == 0) {
    TypePonderation p{.Numerateur = 60, .Denominateur = 60};
    numero = ATable.CreerArticle(p);
  }
  ATable.SetNumeroPonderationParDefaut(numero);
  return numero;
}
inline uint32_t ArticlesInitiauxTypologieCours(TXiTypologieCours& ATable) {
  uint32_t numero = ATable.NumeroParNom(TXiTypologieCours::NomAucun());
  if (numero == 0) {
    TypeTypologieCours t;
    ATable.InitialiserNouvelArticle(t);
    t.Nom = TXiTypologieCours::NomAucun();
    numero = ATable.CreerArticle(t);
  }
  ATable.SetNumeroTypologieParDefaut(numero);
  return numero;
}

// Six teacher statuses, each a system status, standing for the initial rows
// of a new base: "Statut 1" to "Statut 6" with the services below (an
// existing status of that name is taken), the first made the default when
// no status is. "Statut 1": Quotite 19200, T1 12800, T3 3200, so a ratio of
// 0.25. Answers their numbers.
inline std::vector<uint32_t> ArticlesInitiauxStatutProfesseur(TXiStatutProfesseur& ATable) {
  struct TStatutInitialEssai {
    const char* Nom;
    int32_t Quotite, T1, T2Forfait, T3;
  };
  static const TStatutInitialEssai statuts[] = {{"Statut 1", 19200, 12800, 0, 3200}, {"Statut 2", 38400, 19200, 0, 6400},
                                                {"Statut 3", 9600, 9600, 0, 0},       {"Statut 4", 28800, 0, 0, 0},
                                                {"Statut 5", 38400, 12800, 6400, 0},  {"Statut 6", 0, 0, 0, 0}};
  const bool sansDefaut = ATable.NumeroStatutParDefaut() == 0;
  std::vector<uint32_t> numeros;
  for (const TStatutInitialEssai& s : statuts) {
    uint32_t numero = ATable.NumeroParNom(QString::fromUtf8(s.Nom));
    if (numero == 0) {
      TypeStatutProfesseur statut;
      ATable.InitialiserNouvelArticle(statut);
      statut.Nom = QString::fromUtf8(s.Nom);
      statut.Quotite = s.Quotite;
      statut.T1 = s.T1;
      statut.T2Forfait = s.T2Forfait;
      statut.T3 = s.T3;
      statut.Defaut = sansDefaut && numeros.empty();
      numero = ATable.CreerArticle(statut);
    }
    ATable.AjouterStatutSysteme(numero);
    numeros.push_back(numero);
  }
  return numeros;
}

// The predefined main letterhead (found by its origin first), made the
// table's main letterhead; answers its number.
inline uint32_t ArticlesInitiauxEntete(TXiEnteteCP& ATable) {
  uint32_t numero = ATable.NumeroParOrigineCreation();
  if (numero == 0) {
    TypeEntete e;
    ATable.InitialiserNouvelArticle(e);
    e.OrigineCreation = TypeOrigineCreationEntete::OCE_Pre_Principal;
    e.Libelle = QStringLiteral("En-tête principal");
    numero = ATable.CreerArticle(e);
  }
  ATable.SetNumeroEntetePrincipal(numero);
  return numero;
}

// The initial establishment: the first establishment of rank 0 (first
// index), else, when ACreer, a new one from the table's defaults named
// ANomConfigure when one is given; made the table's default establishment
// (0 when none). Answers its number.
inline uint32_t ArticlesInitiauxEtablissement(TXiEtablissement& ATable, bool ACreer = true,
                                              const QString& ANomConfigure = QString()) {
  const TCardinalDynArray principaux = ATable.IdentsParRang(0);
  uint32_t numero = principaux.empty() ? 0 : principaux.front();
  if (numero == 0 && ACreer) {
    TypeEtablissement e;
    ATable.InitialiserNouvelArticle(e);
    if (!ANomConfigure.isEmpty()) e.Nom = ANomConfigure;
    numero = ATable.CreerArticle(e);
  }
  ATable.SetNumeroEtablissementParDefaut(numero);
  return numero;
}

// The initial absence reasons, standing for the initial rows of a new
// base: "Justifié" (justifying) and "Injustifié" (not), in the program's
// language (an existing reason of that name is taken). Answers their numbers.
inline std::vector<uint32_t> ArticlesInitiauxMotifAbsence(TXiMotifAbsence& ATable) {
  std::vector<uint32_t> numeros;
  for (const bool justifie : {true, false}) {
    const QString libelle = justifie ? TXiMotifAbsence::LibelleJustifie() : TXiMotifAbsence::LibelleInjustifie();
    uint32_t numero = justifie ? ATable.NumeroMotifJustifie() : ATable.NumeroMotifInjustifie();
    if (numero == 0) {
      TypeMotifAbsence m;
      ATable.InitialiserNouvelArticle(m);
      m.Libelle = libelle;
      m.EstJustifie = justifie;
      numero = ATable.CreerArticle(m);
    }
    numeros.push_back(numero);
  }
  return numeros;
}

// The planning base of a test, with the initial rows of a new base
// (ArticlesInitiaux...). The clock stands at AAujourdhui (a Thursday
// by default) while the object lives.
class TBaseKSTest {
 public:
  // ATempsReels: the product's time parameters (TParametresTemps) in place
  // of the stand-in; ALibellesHeure: those and the product's hour labels;
  // AExportICAL: the product's iCalendar export parameters; AReels: the
  // slots whose set is the product's.
  explicit TBaseKSTest(QDate AAujourdhui = QDate(2024, 3, 14), bool ATempsReels = false, bool ALibellesHeure = false,
                       bool AExportICAL = false, std::set<TypeParametresKS> AReels = {})
      : Horloge(QDateTime(AAujourdhui, QTime(8, 30))) {
    Fabrique->ExportICALReel = AExportICAL;
    Fabrique->TempsReels = ATempsReels || ALibellesHeure;
    Fabrique->LibellesHeureReels = ALibellesHeure;
    Fabrique->Reels = std::move(AReels);
    DefinirHorloge(&Horloge);
    DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
    Base = NouvelleBaseXiKS(0, Gestion.get(), Fabrique.get());
    ArticlesInitiauxPonderation(*Base->XiPonderation());
    ArticlesInitiauxTypologieCours(*Base->XiTypologieCours());
    ArticlesInitiauxStatutProfesseur(*Base->XiStatutProfesseur());
    ArticlesInitiauxEntete(*Base->XiEntete());
    ArticlesInitiauxEtablissement(*Base->XiEtablissement());
    ArticlesInitiauxMotifAbsence(*Base->XiMotifAbsence());
  }
  ~TBaseKSTest() {
    Base.reset();
    DefinirHorloge(nullptr);
  }
  TBaseKSTest(const TBaseKSTest&) = delete;
  TBaseKSTest& operator=(const TBaseKSTest&) = delete;

  TBaseXiKS* operator->() const { return Base.get(); }
  TBaseXiKS& operator*() const { return *Base; }

  // The stand-in of a slot.
  TParametresKSTest* Parametres(TypeParametresKS AParametres) const {
    return static_cast<TParametresKSTest*>(Base->Parametres(AParametres));
  }
  TParametresDemiPensionKSTest* ParametresDemiPension() const {
    return static_cast<TParametresDemiPensionKSTest*>(Base->Parametres(TypeParametresKS::pkDemiPension));
  }
  TParametresSiteKSTest* ParametresSite() const {
    return static_cast<TParametresSiteKSTest*>(Base->Parametres(TypeParametresKS::pkSite));
  }
  TParametresConfigurationKSTest* Configuration() const {
    return static_cast<TParametresConfigurationKSTest*>(Base->Parametres(TypeParametresKS::pkConfiguration));
  }
  TParametresNotationKSTest* Notation() const {
    return static_cast<TParametresNotationKSTest*>(Base->Parametres(TypeParametresKS::pkNotation));
  }
  TParametresStatutProfesseurKSTest* StatutProfesseur() const {
    return static_cast<TParametresStatutProfesseurKSTest*>(Base->Parametres(TypeParametresKS::pkStatutProfesseur));
  }
  TParametresTempsKSTest* Temps() const {
    return static_cast<TParametresTempsKSTest*>(Base->Parametres(TypeParametresKS::pkTemps));
  }
  // What the sets wrote down since the base was made (or Journal was cleared).
  TJournalParametresKS& Journal() const { return Fabrique->Journal; }

  // A row of table X made from its defaults (InitialiserNouvelArticle),
  // changed by AModifier, created; answers its number.
  template <class X, class F>
  static uint32_t CreerDepuisDefauts(X* ATable, F&& AModifier) {
    using T = std::remove_cvref_t<decltype(ATable->Lire(0))>;
    T r;
    ATable->InitialiserNouvelArticle(r);
    AModifier(r);
    return ATable->CreerArticle(r);
  }

  // A row of table X created as given; answers its number.
  template <class X, class T>
  static uint32_t Creer(X* ATable, T ARecord) {
    return ATable->CreerArticle(ARecord);
  }

  THorlogeTest Horloge;
  Ptr<TGestionUtilisateurConnecteTest> Gestion = Nouveau<TGestionUtilisateurConnecteTest>();
  Ptr<TFabriqueParametresKSTest> Fabrique = Nouveau<TFabriqueParametresKSTest>();
  std::unique_ptr<TBaseXiKS> Base;
};

}  // namespace ks::test
