// The hour labels of the day grid: for each place of a day the text of its
// start and of its end ("08h00", "08h30"), and for each text whether it is
// shown on timetable screens, printed on timetables, shown on planning
// screens and printed on plannings. A day holds at most 144 places and the
// labels go one place further: 2 x 145 entries of each value.
//
// The set reads the places of a day and of an hour from the time parameters
// it is made with (a plain reference: the base owns both).
//
// Values (each per position H_Debut / H_Fin and place 0..144), setter order
// and recorded arguments (none publishes an event): 0 Horaire
// ("APositionHoraire", "APlaceHoraire", "AHoraire"), 1 VisibleEcranZol, 2
// VisibleImpressionZol, 3 VisibleEcranPlanning, 4 VisibleImpressionPlanning
// (each "APosition<V>", "APlace<V>" as Integers, then "A<V>" as a Boolean).
// A position or place out of bounds (getters, setters, replay) raises
// EIndiceParametreInvalide with nothing changed.
//
// Image bytes: five blocks in order Horaire (290 strings), then the four flag
// arrays (290 Booleans each); within a block H_Debut then H_Fin, places 0 to
// 144. The rollback image is the same.
//
// SQL: "KAL_PARAM_BASES_LIBELHEURE", one row per place of the day (place r - 1
// on row r): H_PLACE, then the start's label and four flags, the end's.
//
// Threads: the base's (main) thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/parametres/CadreParametresKS.h"

namespace ks {

class TParametresTemps;

// The start or the end of a place.
enum class TypePositionPlage : uint8_t { H_Debut, H_Fin };
KS_TYPE_ENUM(TypePositionPlage, H_Debut, H_Fin)

// Places 0 to 144 (TypePlaceLibelleHeure).
inline constexpr int32_t cNombrePlacesLibelleHeure = 145;

struct IParametresLibelleHeure : virtual IInterface {
  KS_INTERFACE(IParametresLibelleHeure, "{A3D07F52-1B6C-4E89-9C2A-57E1F04B8D36}")
  virtual QString GetHoraire(TypePositionPlage APosition, int32_t APlace) = 0;
  virtual bool GetVisibleEcranZol(TypePositionPlage APosition, int32_t APlace) = 0;
  virtual bool GetVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace) = 0;
  virtual bool GetVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace) = 0;
  virtual bool GetVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace) = 0;

 protected:
  ~IParametresLibelleHeure() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresLibelleHeureRW : virtual IParametresLibelleHeure {
  KS_INTERFACE(IParametresLibelleHeureRW, "{6F18C2B9-D4A0-4731-8E5D-0B9A3C7E2F14}")
  virtual void SetHoraire(TypePositionPlage APosition, int32_t APlace, const QString& AHoraire) = 0;
  virtual void SetVisibleEcranZol(TypePositionPlage APosition, int32_t APlace, bool AVisibleEcranZol) = 0;
  virtual void SetVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace, bool AVisibleImpressionZol) = 0;
  virtual void SetVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace, bool AVisibleEcranPlanning) = 0;
  virtual void SetVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace,
                                            bool AVisibleImpressionPlanning) = 0;

 protected:
  ~IParametresLibelleHeureRW() = default;
};

class TParametresLibelleHeure_ : public TParametresBaseKS, public virtual IParametresLibelleHeureRW {
  KS_CLASSE_DECLAREE(TParametresLibelleHeure_, TParametresBaseKS)
  KS_INTERFACES(IParametresLibelleHeure, IParametresLibelleHeureRW)
 public:
  enum : uint32_t {
    cSetHoraire,
    cSetVisibleEcranZol,
    cSetVisibleImpressionZol,
    cSetVisibleEcranPlanning,
    cSetVisibleImpressionPlanning,
    cNombreSettersLibelleHeure
  };
  // The four flags, in setter order (flag k has setter k + 1).
  static constexpr int cNombreVisibilites = 4;

  QString GetHoraire(TypePositionPlage APosition, int32_t APlace) override;
  bool GetVisibleEcranZol(TypePositionPlage APosition, int32_t APlace) override { return Visible(0, APosition, APlace); }
  bool GetVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace) override {
    return Visible(1, APosition, APlace);
  }
  bool GetVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace) override {
    return Visible(2, APosition, APlace);
  }
  bool GetVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace) override {
    return Visible(3, APosition, APlace);
  }

  void SetHoraire(TypePositionPlage APosition, int32_t APlace, const QString& AHoraire) override;
  void SetVisibleEcranZol(TypePositionPlage APosition, int32_t APlace, bool AVisibleEcranZol) override {
    SetVisible(0, APosition, APlace, AVisibleEcranZol);
  }
  void SetVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace, bool AVisibleImpressionZol) override {
    SetVisible(1, APosition, APlace, AVisibleImpressionZol);
  }
  void SetVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace, bool AVisibleEcranPlanning) override {
    SetVisible(2, APosition, APlace, AVisibleEcranPlanning);
  }
  void SetVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace,
                                    bool AVisibleImpressionPlanning) override {
    SetVisible(3, APosition, APlace, AVisibleImpressionPlanning);
  }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  template <class T>
  using TParPlace = std::array<std::array<T, cNombrePlacesLibelleHeure>, 2>;

  bool Visible(int AGenre, TypePositionPlage APosition, int32_t APlace);
  void SetVisible(int AGenre, TypePositionPlage APosition, int32_t APlace, bool AValeur);
  // EIndiceParametreInvalide unless the position and the place are in bounds.
  static void VerifierPlaceLibelle(int64_t APosition, int64_t APlace);

  TParPlace<QString> FHoraire;
  std::array<TParPlace<bool>, cNombreVisibilites> FVisible{};
};

class TParametresLibelleHeure : public TParametresLibelleHeure_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresLibelleHeure, TParametresLibelleHeure_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  explicit TParametresLibelleHeure(TParametresTemps& ATemps);

  // Fills the labels and flags of places AFirst to PlacesParJour (both
  // included) from the start time AStart ("8h"): the step is 60 div places an
  // hour minutes; start flags on places that begin an hour, end flags on the
  // places before them. Assigned directly (no command, no event). Refused
  // with nothing changed (EIndiceParametreInvalide, EGrilleTempsInvalide) for
  // a first place out of 0..144 or an unsound grid.
  void InitialiserLibelles(int32_t AFirst, const QString& AStart);
  // InitialiserLibelles(0, "8h").
  void InitialiserValeursParDefaut() override;
  // After reading: the start of place 0 and the end of the day's last place
  // visible in the four kinds; each end flag of a place takes the start flag
  // of the next place. Refused (EGrilleTempsInvalide) for an unsound grid.
  void NormaliserVisibilites();
  // The places of the day whose start is shown on timetable / planning screens, ascending.
  std::vector<int32_t> GetPlacesVisiblesEcranZol();
  std::vector<int32_t> GetPlacesVisiblesEcranPlanning();

  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // PlacesParJour (kept within the 145 places).
  int32_t NombreLignesSQL() override;

 private:
  std::vector<int32_t> PlacesVisibles(int AGenre);
  // PlacesParJour kept within 0..145.
  int32_t PlacesDuJourBornees() const;
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TParametresTemps& FTemps;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
