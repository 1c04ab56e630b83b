// The lunch-break rule of a planning base and the breaks of its day.
//
// The rule: for the resource kinds concerned, a free time of Duree places
// must remain in the range Debut..Fin of the day. The breaks (1 to 4) are
// boundaries: an active break at place p stops a course that starts before p
// from ending at p or later; the placement reads them through IPausesGrille
// (TempsGrille.h). PlaceDemiJournee is the first place of the afternoon.
//
// The set reads the time parameters and the hour labels it is made with
// (plain references: the base owns all three) for its computed defaults.
//
// Values, in declaration, image and setter order (number, recorded argument,
// event key): 0 Activation ("AActivation", "ACTIVATIONDP"), 1 Debut ("ADebut",
// "DEBUTDP"), 2 Fin ("AFin", "FINDP"), 3 Duree ("ADuree", none), 4
// GenresRessources ("AGenresRessources" as a Cardinal, "GENRERESS"), 5
// RegroupementAutourDP (none), 6 EspacementMinimumClasse (none), 7
// EspacementMinimumProfesseur (none), 8 PlaceDemiJournee ("PLACEDJ"), 9
// PauseActive per break ("APausePauseActive" Integer, "APauseActive";
// "PAUSEACTIVE"), 10 PausePlace per break ("APausePausePlace",
// "APausePlace"; "PAUSEPLACE"). A break outside 1..4 (caller or replay) raises
// EIndiceParametreInvalide with nothing changed.
//
// Image bytes: Activation Boolean (1), Debut, Fin, Duree Integers (4 each),
// GenresRessources Cardinal (4), RegroupementAutourDP Boolean (1), the two
// spacings and PlaceDemiJournee Integers (4 each), the four PauseActive
// Booleans (1 each), the four PausePlace Integers (4 each). The rollback
// image is the same.
//
// Threads: the base's (main) thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/TempsGrille.h"

namespace ks {

class TParametresTemps;
class TParametresLibelleHeure;

struct IParametresDemiPension : virtual IInterface {
  KS_INTERFACE(IParametresDemiPension, "{8E4B2D07-C1F5-4A93-B6E8-2D0A9F5C1B73}")
  virtual bool GetActivation() = 0;
  virtual int32_t GetDebut() = 0;
  virtual int32_t GetFin() = 0;
  virtual int32_t GetDuree() = 0;
  virtual TypeGenresRessourcesEx GetGenresRessources() = 0;
  virtual bool GetRegroupementAutourDP() = 0;
  virtual int32_t GetEspacementMinimumClasse() = 0;
  virtual int32_t GetEspacementMinimumProfesseur() = 0;
  virtual int32_t GetPlaceDemiJournee() = 0;
  // APause from 1 to 4.
  virtual bool GetPauseActive(int32_t APause) = 0;
  virtual int32_t GetPausePlace(int32_t APause) = 0;

 protected:
  ~IParametresDemiPension() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresDemiPensionRW : virtual IParametresDemiPension {
  KS_INTERFACE(IParametresDemiPensionRW, "{D29A6F41-5E0B-4C78-9A13-E7C4B08F2D56}")
  virtual void SetActivation(bool AActivation) = 0;
  virtual void SetDebut(int32_t ADebut) = 0;
  virtual void SetFin(int32_t AFin) = 0;
  virtual void SetDuree(int32_t ADuree) = 0;
  virtual void SetGenresRessources(const TypeGenresRessourcesEx& AGenresRessources) = 0;
  virtual void SetRegroupementAutourDP(bool ARegroupementAutourDP) = 0;
  virtual void SetEspacementMinimumClasse(int32_t AEspacementMinimumClasse) = 0;
  virtual void SetEspacementMinimumProfesseur(int32_t AEspacementMinimumProfesseur) = 0;
  virtual void SetPlaceDemiJournee(int32_t APlaceDemiJournee) = 0;
  virtual void SetPauseActive(int32_t APause, bool APauseActive) = 0;
  virtual void SetPausePlace(int32_t APause, int32_t APausePlace) = 0;

 protected:
  ~IParametresDemiPensionRW() = default;
};

class TParametresDemiPension_ : public TParametresBaseKS, public virtual IParametresDemiPensionRW {
  KS_CLASSE_DECLAREE(TParametresDemiPension_, TParametresBaseKS)
  KS_INTERFACES(IParametresDemiPension, IParametresDemiPensionRW)
 public:
  enum : uint32_t {
    cSetActivation,
    cSetDebut,
    cSetFin,
    cSetDuree,
    cSetGenresRessources,
    cSetRegroupementAutourDP,
    cSetEspacementMinimumClasse,
    cSetEspacementMinimumProfesseur,
    cSetPlaceDemiJournee,
    cSetPauseActive,
    cSetPausePlace,
    cNombreSettersDemiPension
  };

  bool GetActivation() override { return FActivation; }
  int32_t GetDebut() override { return FDebut; }
  int32_t GetFin() override { return FFin; }
  int32_t GetDuree() override { return FDuree; }
  TypeGenresRessourcesEx GetGenresRessources() override { return FGenresRessources; }
  bool GetRegroupementAutourDP() override { return FRegroupementAutourDP; }
  int32_t GetEspacementMinimumClasse() override { return FEspacementMinimumClasse; }
  int32_t GetEspacementMinimumProfesseur() override { return FEspacementMinimumProfesseur; }
  int32_t GetPlaceDemiJournee() override { return FPlaceDemiJournee; }
  bool GetPauseActive(int32_t APause) override;
  int32_t GetPausePlace(int32_t APause) override;

  void SetActivation(bool AActivation) override;
  void SetDebut(int32_t ADebut) override;
  void SetFin(int32_t AFin) override;
  void SetDuree(int32_t ADuree) override;
  void SetGenresRessources(const TypeGenresRessourcesEx& AGenresRessources) override;
  void SetRegroupementAutourDP(bool ARegroupementAutourDP) override;
  void SetEspacementMinimumClasse(int32_t AEspacementMinimumClasse) override;
  void SetEspacementMinimumProfesseur(int32_t AEspacementMinimumProfesseur) override;
  void SetPlaceDemiJournee(int32_t APlaceDemiJournee) override;
  void SetPauseActive(int32_t APause, bool APauseActive) override;
  void SetPausePlace(int32_t APause, int32_t APausePlace) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  // The slot of break APause (1 to 4); EIndiceParametreInvalide otherwise.
  static std::size_t RangPause(int64_t APause);

  bool FActivation = false;
  int32_t FDebut = 0;
  int32_t FFin = 0;
  int32_t FDuree = 0;
  TypeGenresRessourcesEx FGenresRessources;
  bool FRegroupementAutourDP = false;
  int32_t FEspacementMinimumClasse = 0;
  int32_t FEspacementMinimumProfesseur = 0;
  int32_t FPlaceDemiJournee = 0;
  std::array<bool, cNombrePausesGrille> FPauseActive{};
  std::array<int32_t, cNombrePausesGrille> FPausePlace{};
};

class TParametresDemiPension : public TParametresDemiPension_,
                               public virtual IPausesGrille,
                               public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresDemiPension, TParametresDemiPension_)
  KS_INTERFACES(IPausesGrille, IGestionStructureParam)
 public:
  TParametresDemiPension(TParametresLibelleHeure& ALibellesHeure, TParametresTemps& ATemps);

  // The kinds of a new base: teachers, groups, classes, parts, students (47).
  static TypeGenresRessourcesEx GenresRessourcesParDefaut();
  // With P places a day and H places an hour: one hour before the middle of
  // the day (P div 2 - H when H < P div 2, else P div 2).
  int32_t DebutParDefaut();
  // P div 2 + H, or Debut + H when Debut reaches it; Debut + 1 when that is not below P.
  int32_t FinParDefaut();
  // H, or (Fin - Debut) div 2 when the range is shorter than an hour; at least 1.
  int32_t DureeParDefaut();
  // The first place before P whose start label begins with "12"; else P div 2.
  int32_t PlaceDemiJourneeParDefaut();
  // Grouping on, rule off, the default kinds, then Debut, Fin, Duree (each
  // from those before), PlaceDemiJournee, no spacing, four inactive breaks at
  // place 0. Assigned directly.
  void InitialiserValeursParDefaut() override;
  // The base was read with another grid (ANouvelles places an hour, were
  // AAnciennes): every place and spacing scaled by ANouvelles / AAnciennes,
  // values that leave the day back to their defaults, spacings capped at an
  // hour, the breaks still in the day moved up to the first slots. Assigned
  // directly. EIndiceParametreInvalide, nothing changed, for a count below 1.
  void ConvertirGrille(int32_t ANouvelles, int32_t AAnciennes);

  bool PauseGrilleActive(int32_t APause) override { return GetPauseActive(APause); }
  int32_t PlacePauseGrille(int32_t APause) override { return GetPausePlace(APause); }

  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TParametresLibelleHeure& FLibellesHeure;
  TParametresTemps& FTemps;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
