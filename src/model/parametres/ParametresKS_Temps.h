// The time parameters of a planning base: the week grid (working days,
// places per day, hours per day), the year (week 1 begins on PremiereDate,
// weeks 1 to 52), the closed weeks and whether elapsed weeks close by
// themselves, and the date of the last SMS update.
//
// The grid: grid day 0 is the first working day, and so on in day order; a
// place of the week is grid day x PlacesParJour + place in the day, from 0 to
// GetDernierePlaceSemaine; GetNonPlace (one past the last) marks a course
// that is not placed. GetPlacesParHeure places make an hour.
//
// A sound grid has 1 to 24 hours a day and from that many to 144 places a
// day (VerifierGrilleTemps): the creation parameters and the replay of the
// two grid setters are refused otherwise, with nothing changed, since the
// hour and sequence labels and the division of GetPlacesParHeure rely on it.
//
// Values, in declaration, image and setter order (setter number, argument,
// event key): 0 PremiereDate ("APremiereDate", "PREMDATE"), 1
// DomaineVerrouillage ("ADomaineVerrouillage", "DOMAINEVERROU"), 2
// ClotureAutomatique ("AClotureAutomatique", "CLOTUREAUTO"), 3 DateMajSMS
// ("ADateMajSMS", no event), 4 PlacesParJour ("APlacesParJour", no event), 5
// HeuresParJour ("AHeuresParJour", no event). The working days have no
// setter: they are set directly and travel in the rollback image after the
// values, as a Cardinal.
//
// Image bytes (binary formatter, little-endian): PremiereDate Double (8),
// DomaineVerrouillage Int64 (8), ClotureAutomatique Boolean (1), DateMajSMS
// Double (8), PlacesParJour Integer (4), HeuresParJour Integer (4); the
// rollback image adds the working days, Cardinal (4).
//
// Threads: the base's (main) thread. Ownership: the base owns the set; the
// set owns its working days.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/objects/Exception.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/TempsGrille.h"

namespace ks {

// The bounds of a sound grid.
inline constexpr int32_t cHeuresParJourMax = 24;
inline constexpr int32_t cPlacesParJourMax = 144;

// A grid refused: hours per day outside 1 to 24, or places per day outside
// hours per day to 144.
class EGrilleTempsInvalide : public Exception {
  KS_CLASSE_DECLAREE(EGrilleTempsInvalide, Exception)
 public:
  using Exception::Exception;
};

// True for 1 to 24 hours a day and from that many to 144 places a day.
bool GrilleTempsValide(int64_t APlacesParJour, int64_t AHeuresParJour);
// Raises EGrilleTempsInvalide, naming both values, unless the grid is sound.
void VerifierGrilleTemps(int64_t APlacesParJour, int64_t AHeuresParJour);
// The creation parameters: the grid they give (places an hour x hours a day).
void VerifierParametresCreationTemps(const TypeParametresCreationTemps& AParametres);

struct IParametresTemps : virtual IInterface {
  KS_INTERFACE(IParametresTemps, "{C4E1A7B2-5D38-4F96-8B0C-2A7E9D1F3B64}")
  virtual TDateTime GetPremiereDate() = 0;
  virtual TypeDomaine GetDomaineVerrouillage() = 0;
  virtual bool GetClotureAutomatique() = 0;
  virtual TDateTime GetDateMajSMS() = 0;
  virtual int32_t GetPlacesParJour() = 0;
  virtual int32_t GetHeuresParJour() = 0;

 protected:
  ~IParametresTemps() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresTempsRW : virtual IParametresTemps {
  KS_INTERFACE(IParametresTempsRW, "{9A2F6C1D-7E43-4B58-A0D9-3C5B8E2F1A76}")
  virtual void SetPremiereDate(TDateTime APremiereDate) = 0;
  virtual void SetDomaineVerrouillage(const TypeDomaine& ADomaineVerrouillage) = 0;
  virtual void SetClotureAutomatique(bool AClotureAutomatique) = 0;
  virtual void SetDateMajSMS(TDateTime ADateMajSMS) = 0;
  virtual void SetPlacesParJour(int32_t APlacesParJour) = 0;
  virtual void SetHeuresParJour(int32_t AHeuresParJour) = 0;

 protected:
  ~IParametresTempsRW() = default;
};

// The values, their setters, their image and their replay.
class TParametresTemps_ : public TParametresBaseKS, public virtual IParametresTempsRW {
  KS_CLASSE_DECLAREE(TParametresTemps_, TParametresBaseKS)
  KS_INTERFACES(IParametresTemps, IParametresTempsRW)
 public:
  enum : uint32_t {
    cSetPremiereDate,
    cSetDomaineVerrouillage,
    cSetClotureAutomatique,
    cSetDateMajSMS,
    cSetPlacesParJour,
    cSetHeuresParJour,
    cNombreSettersTemps
  };

  TDateTime GetPremiereDate() override { return FPremiereDate; }
  TypeDomaine GetDomaineVerrouillage() override { return FDomaineVerrouillage; }
  bool GetClotureAutomatique() override { return FClotureAutomatique; }
  TDateTime GetDateMajSMS() override { return FDateMajSMS; }
  int32_t GetPlacesParJour() override { return FPlacesParJour; }
  int32_t GetHeuresParJour() override { return FHeuresParJour; }

  void SetPremiereDate(TDateTime APremiereDate) override;
  void SetDomaineVerrouillage(const TypeDomaine& ADomaineVerrouillage) override;
  void SetClotureAutomatique(bool AClotureAutomatique) override;
  void SetDateMajSMS(TDateTime ADateMajSMS) override;
  void SetPlacesParJour(int32_t APlacesParJour) override;
  void SetHeuresParJour(int32_t AHeuresParJour) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // The grid setters are refused (EGrilleTempsInvalide, nothing changed) when
  // the grid they would leave is not sound.
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  TDateTime FPremiereDate;
  TypeDomaine FDomaineVerrouillage;
  bool FClotureAutomatique = false;
  TDateTime FDateMajSMS;
  int32_t FPlacesParJour = 0;
  int32_t FHeuresParJour = 0;
};

class TParametresTemps : public TParametresTemps_,
                         public virtual ITempsGrille,
                         public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresTemps, TParametresTemps_)
  KS_INTERFACES(ITempsGrille, IGestionStructureParam)
 public:
  TParametresTemps();

  // --- the grid as the model reads it ------------------------------------------------
  TDateTime PremiereDate() override { return FPremiereDate; }
  TJoursOuvres& JoursOuvres() override { return FJoursOuvres; }
  // PlacesParJour div HeuresParJour; 0 while HeuresParJour is below 1 (a set
  // not yet given its grid).
  int32_t GetPlacesParHeure() override;
  // The value PlacesParJour (for both interfaces).
  int32_t GetPlacesParJour() override { return FPlacesParJour; }
  // Every value assigned directly (no setter): the first date, no closed
  // week, no automatic closing, now as DateMajSMS, places an hour x hours a
  // day, hours a day, the working days. EGrilleTempsInvalide, nothing
  // changed, for an unsound grid.
  void InitialiserDepuisParametresCreation(const TypeParametresCreationTemps& AParametres) override;
  // InitialiserDepuisParametresCreation with ParametresCreationParDefaut.
  void ReinitialiserParDefaut() override;

  // Nothing: a new base takes its time parameters from its creation parameters.
  void InitialiserValeursParDefaut() override {}

  // --- computed values ---------------------------------------------------------------
  // PlacesParJour x working days.
  int32_t GetNbPlacesSemaine() const override { return FPlacesParJour * FJoursOuvres.Count(); }
  int32_t GetNonPlace() override { return GetNbPlacesSemaine(); }
  int32_t GetDernierePlaceSemaine() const { return GetNbPlacesSemaine() - 1; }
  int32_t GetDernierePlaceJour() const { return FPlacesParJour - 1; }
  // One sequence per hour.
  int32_t GetNbSequencesParJour() const { return FHeuresParJour; }
  int32_t GetDernierMotOccupation() const { return GetNbPlacesSemaine() / 32; }
  int32_t GetNbMotsOccupation() const { return GetDernierMotOccupation() + 1; }
  // The date of day AJourKS (1 Monday to 7 Sunday) of week ANoSemaine: a
  // lookup in the dates of week 1, kept until the first date changes.
  TDateTime DateDuJourEtDeLaSemaine(int32_t AJourKS, int32_t ANoSemaine);
  // The last working day of week 52.
  TDateTime GetDerniereDate();
  // One interval, from PremiereDate to GetDerniereDate.
  void GetIntervallesAnnee(TIntervalDatetimeDynArray& AIntervalles);

  // --- the rollback image: the values, then the working days -----------------------
  void SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // --- SQL: "KAL_PARAM_BASES_TEMPS", one row ---------------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TJoursOuvres FJoursOuvres;
  // The dates of days 1 to 7 of week 1 (index 0 unused), for FDateCache.
  std::array<double, 8> FDatesSemaine1{};
  double FDateCache = 0;
  bool FCacheValide = false;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
